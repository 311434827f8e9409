// The program's own windows under the main window: a payer chosen in the list window of a form type,
// then a transmittal by the Tax Forms menu. The transmittal is the payer's: his years and figures,
// a Save that stores into his row, nothing of another payer's; and a list window whose payer box the
// form type before left empty shows no payer's transmittal at all.
#include "ProgramWindowsFixture.h"

#include "common/DbRoutines.h"
#include "formlist/ListCommands.h"
#include "formlist/ui/frmDataList.h"
#include "platform/ui/ComboText.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"
#include "transmittals/ui/frmW3C.h"

#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

const QString ames = u"Ames Supply"_s;
const QString birch = u"Birch Mill"_s;

class TransmittalPayerMainCommands : public ProgramWindowsFixture {
protected:
    // Two payers, each with a W-3C of his own year and the W-2C it sums: Ames (listed first) 2012,
    // Birch 2011.
    void storePayers()
    {
        ASSERT_FALSE(dbObj().Execute(
            u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode, Telephone, CONTACTNAME) VALUES "
            "(1, '04-5550117', 'Ames Supply', '0001', '(217) 555-0134', 'DANA EXAMPLE'), "
            "(2, '36-5550242', 'Birch Mill', '0001', '(217) 555-0188', 'LEE EXAMPLE')"_s,
            u"test"_s));
        ASSERT_FALSE(dbObj().Execute(
            u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CONTACT) VALUES "
            "(1, '2012', 'Ames Supply', '47-1234567', 1, '1200.00', ''), "
            "(2, '2011', 'Birch Mill', '36-5550242', 1, '900.00', 'Lee Example')"_s,
            u"test"_s));
        ASSERT_FALSE(dbObj().Execute(u"INSERT INTO W2C (COMPFEDID, PERSID, YR_CORR, YEAR, WAGES) VALUES "
                                     "(1, 1, '2012', 'X', '1200.00'), (2, 1, '2011', 'X', '900.00')"_s,
            u"test"_s));
    }
    static QStringList w3cRows()
    {
        QStringList rows;
        DbRoutines::readSnap(
            u"SELECT COMPFEDID, YR_CORR, E_NAME, WAGES, CONTACT FROM W3C ORDER BY COMPFEDID, YR_CORR"_s, {},
            [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    rows << u"%1 %2 %3 %4 %5"_s.arg(rs.value(0).toString(), rs.value(1).toString(),
                        rs.value(2).toString(), rs.value(3).toString(), rs.value(4).toString());
            });
        return rows;
    }
    static frmDataList* list() { return qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s)); }
    // The form type opened by its Tax Forms item, as the user opens it.
    void openByMenu(const vexa::forms::FormDescriptor& form)
    {
        chooseFromMenu(u"mnuTaxForm"_s, form.menuControl);
        settle();
    }
    void choosePayer(const QString& name)
    {
        frmDataList* l = list();
        ASSERT_TRUE(l);
        // The user goes to the list window to choose there.
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(l->parentWidget()));
        settle();
        const int index = l->cboCompany->findText(name, Qt::MatchContains);
        ASSERT_GE(index, 0) << name.toStdString();
        pick(l->cboCompany, index);
        ASSERT_TRUE(l->txtCompany->text().contains(name));
    }
    frmW3C* activeW3C()
    {
        auto* w3c = qobject_cast<frmW3C*>(Forms::loaded(u"frmW3C"_s));
        if (w3c)
            main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w3c->parentWidget()));
        settle();
        return w3c;
    }
};

// From every form type's list window, the payer chosen there is the W-3C's: the year list holds his
// years only, his year shows his W-3C, and a contact typed on it is saved into his row.
TEST_F(TransmittalPayerMainCommands, TheW3CKeepsThePayerOfEveryFormTypesListWindow)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storePayers());
    const vexa::forms::FormDescriptor* w3cForm = vexa::forms::findForm(u"W3C"_s);
    ASSERT_TRUE(w3cForm);
    int contacts = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        ASSERT_NO_FATAL_FAILURE(openByMenu(form));
        ASSERT_NO_FATAL_FAILURE(choosePayer(ames));
        const QString chosen = list()->txtCompany->text();

        ASSERT_NO_FATAL_FAILURE(openByMenu(*w3cForm));
        frmW3C* w3c = activeW3C();
        ASSERT_TRUE(w3c);
        EXPECT_EQ(list()->formKey(), u"W3C"_s);
        EXPECT_EQ(list()->txtCompany->text(), chosen) << "the list window keeps the payer";
        EXPECT_TRUE(list()->txtCompany->isVisible());
        EXPECT_EQ(vexa::ui::itemsOf(w3c->cboYear), (QStringList { QString(), u"2012"_s }));

        pick(w3c->cboYear, w3c->cboYear->findText(u"2012"_s));
        EXPECT_EQ(w3c->txtPayer->text(), ames);
        EXPECT_EQ(w3c->txt1a->text(), u"1,200.00"_s);
        const QString contact = u"Quinn %1"_s.arg(++contacts);
        enter(w3c->txtContact);
        erase();
        keys(contact);
        tab();
        click(list()->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(w3cRows(),
            (QStringList {
                u"1 2012 Ames Supply 1200.00 "_s + contact, u"2 2011 Birch Mill 900.00 Lee Example"_s }));
    }
}

// A form type's list window whose payer box was left empty keeps no payer for a transmittal: the
// W-3C offers no year and shows nothing, and the W-3 offers no filing method, until a payer is chosen
// there; then the payer chosen is the one shown.
TEST_F(TransmittalPayerMainCommands, AnEmptyPayerBoxShowsNoPayersTransmittal)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storePayers());
    const auto* misc = vexa::forms::findForm(u"1099MISC"_s);
    const auto* interest = vexa::forms::findForm(u"1099INT"_s);
    const auto* f1096 = vexa::forms::findForm(u"1096"_s);
    const auto* w3 = vexa::forms::findForm(u"W3"_s);
    const auto* w3cForm = vexa::forms::findForm(u"W3C"_s);
    ASSERT_TRUE(misc && interest && f1096 && w3 && w3cForm);

    // Ames chosen for the 1099-MISC, then the 1099-INT opened and no payer chosen for it.
    ASSERT_NO_FATAL_FAILURE(openByMenu(*misc));
    ASSERT_NO_FATAL_FAILURE(choosePayer(ames));
    ASSERT_NO_FATAL_FAILURE(openByMenu(*interest));
    ASSERT_TRUE(list()->txtCompany->text().isEmpty());

    ASSERT_NO_FATAL_FAILURE(openByMenu(*f1096));
    auto* w1096 = qobject_cast<frm1096*>(Forms::loaded(u"frm1096"_s));
    ASSERT_TRUE(w1096);
    EXPECT_TRUE(list()->txtCompany->text().isEmpty());
    EXPECT_TRUE(w1096->txtPayer->text().isEmpty());
    EXPECT_FALSE(w1096->cboMethod->isEnabled()) << "no filing method without a payer";

    ASSERT_NO_FATAL_FAILURE(openByMenu(*w3));
    auto* w3w = qobject_cast<frmW3*>(Forms::loaded(u"frmW3"_s));
    ASSERT_TRUE(w3w);
    EXPECT_TRUE(list()->txtCompany->text().isEmpty());
    EXPECT_FALSE(w3w->cboMethod->isEnabled()) << "no filing method without a payer";

    ASSERT_NO_FATAL_FAILURE(openByMenu(*w3cForm));
    frmW3C* w3c = activeW3C();
    ASSERT_TRUE(w3c);
    EXPECT_TRUE(list()->txtCompany->text().isEmpty());
    EXPECT_EQ(w3c->cboYear->count(), 0) << "no payer's years";
    EXPECT_TRUE(w3c->txtPayer->text().isEmpty());
    const QStringList before = w3cRows();
    enter(w3c->txtContact);
    keys(u"Quinn"_s);
    tab();
    prompts.expectMsgBox(vexa::formlist::noPayerChosenMessage(), vbOK);
    click(list()->cmdSave);
    settle();
    prompts.verify();
    EXPECT_EQ(w3cRows(), before);

    // Birch chosen now: the typing is let go, and his own year is offered.
    prompts.expectMsgBox(u"Save the changes to the W-3C form first?"_s, vbNo);
    ASSERT_NO_FATAL_FAILURE(choosePayer(birch));
    prompts.verify();
    ASSERT_EQ(activeW3C(), w3c);
    EXPECT_EQ(vexa::ui::itemsOf(w3c->cboYear), (QStringList { QString(), u"2011"_s }));
    pick(w3c->cboYear, w3c->cboYear->findText(u"2011"_s));
    EXPECT_EQ(w3c->txtPayer->text(), birch);
    EXPECT_EQ(w3cRows(), before);
}

} // namespace
