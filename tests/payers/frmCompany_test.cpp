#include "PayerFixture.h"

#include "payers/PayerPropagation.h"
#include "payers/ui/frmCompNotes.h"
#include "payers/ui/frmCompany.h"
#include "payers/ui/frmStateID.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

class PayerWindow : public vexa::test::PayerFixture {
protected:
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        w = new frmCompany;
        w->newPayerPause = 0;
        w->show();
    }
    void TearDown() override
    {
        delete w.data();
        Forms::reset();
        vexa::test::PayerFixture::TearDown();
    }
    void type(QWidget* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
    // Types a complete payer into the window after the first press of New.
    void fillPayer(const QString& name, const QString& ein, const QString& ssn)
    {
        type(w->txtCoName, name);
        type(w->txtAddress1, u"1 Main St"_s);
        type(w->txtCity, u"Greenville"_s);
        w->cboState->setEditText(u"SC"_s);
        type(w->txtZip, u"29601"_s);
        type(w->txtPhone, u"8642097351"_s);
        if (!ein.isEmpty())
            type(w->txtFedID, ein);
        if (!ssn.isEmpty())
            type(w->txtSSN, ssn);
        type(w->txtContactName, u"Pat Doe"_s);
    }
    void choose(int companyId)
    {
        const int index = w->cboCompany->findData(companyId);
        ASSERT_GE(index, 0);
        w->cboCompany->setCurrentIndex(index);
        w->cboCompany_Click();
    }
    QPointer<frmCompany> w;
    vexa::test::TestPrompts prompts;
};

TEST_F(PayerWindow, OpensEmptyWithTheUsaLayout)
{
    EXPECT_EQ(w->windowTitle(), u"Company/Payer Information"_s);
    EXPECT_EQ(w->cboCountryList->currentText(), u"USA"_s);
    EXPECT_FALSE(w->cboCountry->isEnabled());
    EXPECT_TRUE(w->cboCountry->currentText().isEmpty());
    EXPECT_EQ(w->fraUSA->y(), vexa::ui::twipsToPixels(1960));
    EXPECT_EQ(w->cboType->currentText(), u"Type (For W2 Only)"_s);
    EXPECT_TRUE(w->cboState->itemText(0).isEmpty());
    EXPECT_FALSE(w->cboProvince->itemText(0).isEmpty());

    // Typing into the chooser of an empty window, or into a box, is refused.
    prompts.expectMsgBox(u"Please click the New button to create new payer."_s, vbOK);
    QTest::keyClicks(w->cboCompany->lineEdit(), u"a"_s);
    EXPECT_TRUE(w->cboCompany->currentText().isEmpty());
    prompts.expectMsgBox(u"Please click the New button to create a new company/payer."_s, vbOK);
    QTest::keyClicks(w->txtCity, u"x"_s);
    EXPECT_TRUE(w->txtCity->text().isEmpty());
    QTest::keyClicks(w->txtLocale, u"x"_s);
    EXPECT_EQ(w->txtLocale->text(), u"x"_s);

    prompts.expectMsgBox(u"Please select a company/payer first."_s, vbOK);
    w->cmdStateID->click();
    prompts.expectMsgBox(u"Please select a payer first."_s, vbOK);
    w->cmdImport->click();
}

TEST_F(PayerWindow, AddressGroupCarriesThePostalCode)
{
    w->txtZip->setText(u"97538"_s);
    w->cboCountryList->setCurrentIndex(1);
    w->cboCountryList_Click();
    EXPECT_EQ(w->txtCanadaPostal->text(), u"97538"_s);
    EXPECT_EQ(w->lblCountryCode->text(), u"CA"_s);
    EXPECT_EQ(w->fraCanada->y(), vexa::ui::twipsToPixels(1960));
    w->txtCanadaPostal->setText(u"K1A 0B1 EXTRA LONG"_s);
    w->cboCountryList->setCurrentIndex(2);
    w->cboCountryList_Click();
    EXPECT_EQ(w->lblCountryName->text(), u"Canada"_s) << "kept until a country is chosen";
    EXPECT_TRUE(w->cboCountry->isEnabled());
    EXPECT_EQ(w->txtLocale->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->cboState->focusPolicy(), Qt::ClickFocus);
    w->txtZip->clear();
    w->txtPostal->clear();
    w->cboCountryList->setCurrentIndex(0);
    w->cboCountryList_Click();
    EXPECT_EQ(w->txtZip->text(), u"K1A 0B1 EX"_s);
    EXPECT_TRUE(w->lblCountryName->text().isEmpty());
}

// Two payers (one with an EIN, one with only an SSN), an edit, refusals, state IDs, notes and the
// deletion of one payer, as a new user would go through them.
TEST_F(PayerWindow, NewUserScript)
{
    vexa::ui::BlinkService& blink = vexa::ui::BlinkService::instance();

    // First payer, with an EIN.
    w->cmdNew->click();
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
    EXPECT_EQ(w->lblCo->text(), u"1"_s);
    fillPayer(u"Acme Farms"_s, u"471234567"_s, {});
    EXPECT_EQ(w->txtPhone->text(), u"(864) 209-7351"_s);
    EXPECT_EQ(w->txtFedID->text(), u"47-1234567"_s);
    w->cmdNew->click();
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->pnlStatus->text(), u"New Company/Payer added."_s);
    ASSERT_EQ(w->cboCompany->count(), 1);
    EXPECT_EQ(w->txtOfficeCode->text(), u"0001"_s);

    // Second payer: the empty name is refused first, then an SSN-only payer goes in.
    w->cmdNew->click();
    prompts.expectMsgBox(u"Please enter a name for the payer."_s, vbOK, u"Payer Name Required"_s);
    w->cmdNew->click();
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1->stop();
    fillPayer(u"Solo Consulting"_s, {}, u"212456788"_s);
    EXPECT_EQ(w->txtSSN->text(), u"212-45-6788"_s);
    w->cmdNew->click();
    ASSERT_EQ(w->cboCompany->count(), 2);
    EXPECT_EQ(text(u"SELECT E_SSN || '/' || COALESCE(Type, '') FROM COMPANY WHERE COMPANYID = 2"_s),
        u"212-45-6788/"_s);

    // Edit the first payer: the chooser follows the new second name.
    choose(1);
    EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);
    EXPECT_TRUE(w->pnlStatus->text().endsWith(u"of 2 payer(s)"_s));
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), (2, 1, '1')"_s);
    w->txtName2->setText(u"North Branch"_s);
    w->cmdSave->click();
    EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
    EXPECT_TRUE(w->cboCompany->currentText().contains(u"North Branch"_s));
    EXPECT_EQ(text(u"SELECT P_NAME2 FROM [1099MISC] WHERE COMPFEDID = 1"_s), u"North Branch"_s);
    EXPECT_EQ(text(u"SELECT COALESCE(P_NAME2, '-') FROM [1099MISC] WHERE COMPFEDID = 2"_s), u"-"_s);

    // The status blinks red for five ticks and is normal from the sixth.
    EXPECT_EQ(blink.ticks(), 0);
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    const bool startsOn = blink.isOn();
    QList<bool> red;
    for (int i = 0; i < 6; ++i) {
        w->Timer1->tick();
        red << (w->pnlStatus->palette().color(QPalette::WindowText) == QColor(255, 0, 0));
    }
    EXPECT_EQ(red.count(true), startsOn ? 3 : 2);
    EXPECT_EQ(w->pnlStatus->palette().color(QPalette::WindowText), normal);
    w->Timer1->tick();
    EXPECT_FALSE(w->Timer1->isActive());

    // A required box left empty: Save refuses and the blink marks the first empty box.
    w->txtContactName->clear();
    w->txtCity->clear();
    prompts.expectMsgBox(u"Please fill in full address for the payer."_s, vbOK, u"City Required"_s)
        .expectMsgBox(u"Please enter Contact name for the payer."_s, vbOK, u"Contact Name Required"_s)
        .expectMsgBox(u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
    w->cmdSave->click();
    blink.setOn(true);
    w->Timer1->tick();
    EXPECT_EQ(w->txtCity->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(w->txtContactName->palette().color(QPalette::Base), QColor(Qt::white));
    w->Timer1->stop();

    // Choosing a payer with a missing item says so and starts the blink.
    exec(u"UPDATE COMPANY SET CONTACTNAME = '' WHERE COMPANYID = 2"_s);
    choose(2);
    EXPECT_EQ(w->pnlStatus->text(), u"Incomplete Information."_s);
    EXPECT_TRUE(w->Timer1->isActive());
    exec(u"UPDATE COMPANY SET CONTACTNAME = 'Pat Doe' WHERE COMPANYID = 2"_s);
    choose(1);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->cboType->isEnabled());

    // State ID and notes of the first payer.
    w->cmdStateID->click();
    QPointer<frmStateID> sid = w->stateIdWindow();
    ASSERT_TRUE(sid);
    EXPECT_EQ(sid->lblFedID->text(), u"47-1234567"_s);
    sid->cboState->setEditText(u"s"_s);
    sid->cboState_LostFocus();
    EXPECT_EQ(sid->cboState->currentText().left(1), u"S"_s);
    sid->cboState->setEditText(u"SC"_s);
    sid->cboState_LostFocus();
    EXPECT_EQ(sid->cmdSave->text(), u"&Save"_s);
    sid->txtStateID->setText(u"SC-0042"_s);
    sid->cmdSave->click();
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|SC|SC-0042|<null>"_s });
    sid->close();

    w->cmdNotes->click();
    QPointer<frmCompNotes> notes = w->notesWindow();
    ASSERT_TRUE(notes);
    notes->txtNotes->setPlainText(u"Call Pat's office"_s);
    notes->cmdSave->click();
    EXPECT_EQ(text(u"SELECT Notes FROM CompanyNotes WHERE CompanyID = 1"_s), u"Call Pat\"s office"_s);
    notes->close();

    // Data File hands the payer to the import preparation window (a stand-in here).
    Forms::registerFactory(u"frmDataImportPrep"_s, [] {
        auto* prep = new QWidget;
        for (const char16_t* name : { u"txtCompID", u"txtPayerTIN", u"txtPayerCity" })
            (new QLineEdit(prep))->setObjectName(QString::fromUtf16(name));
        (new QLabel(prep))->setObjectName(u"lblCompany"_s);
        return prep;
    });
    exec(u"INSERT INTO TempPayeeErr (CompanyID) VALUES (1)"_s);
    w->cmdImport->click();
    QWidget* prep = Forms::loaded(u"frmDataImportPrep"_s);
    ASSERT_TRUE(prep);
    EXPECT_EQ(prep->findChild<QLineEdit*>(u"txtCompID"_s)->text(), u"1"_s);
    EXPECT_EQ(prep->findChild<QLineEdit*>(u"txtPayerTIN"_s)->text(), u"47-1234567"_s);
    EXPECT_EQ(prep->findChild<QLineEdit*>(u"txtPayerCity"_s)->text(), u"Greenville, SC 29601"_s);
    EXPECT_EQ(prep->findChild<QLabel*>(u"lblCompany"_s)->text(), u"Acme Farms North Branch"_s);
    EXPECT_EQ(count(u"TempPayeeErr"_s), 0);

    // Delete the second payer.
    choose(2);
    prompts.expectMsgBox(u"Do you want to DELETE this payer?"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    w->cmdDelete->click();
    ASSERT_EQ(w->cboCompany->count(), 1);
    EXPECT_EQ(w->cboCompany->itemData(0).toInt(), 1);
    EXPECT_TRUE(w->txtCoName->text().isEmpty());
    EXPECT_EQ(count(u"COMPANY"_s), 1);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 2"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1"_s), 1);
    EXPECT_EQ(count(u"StateID"_s), 1);
    EXPECT_EQ(count(u"LogDeleted"_s), 1);
}

TEST_F(PayerWindow, CancelLeavesAnEmptyWindowAndStateIsChecked)
{
    w->cmdNew->click();
    type(w->txtCoName, u"Abandoned"_s);
    w->cmdDelete->click();
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
    EXPECT_TRUE(w->lblCo->text().isEmpty());
    EXPECT_EQ(count(u"COMPANY"_s), 0);

    w->cboState->setEditText(u"sc"_s);
    w->cboState_LostFocus();
    EXPECT_EQ(w->cboState->currentText(), u"SC"_s);
    w->cboState->setEditText(u"QQ"_s);
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    w->cboState_LostFocus();
}

} // namespace
