#pragma once
// The main window with the program's own windows behind its commands (no stand-ins) and no steps of
// its own run when it is activated.
#include "MainFixture.h"

#include "app/RegisterWindows.h"
#include "common/DbRoutines.h"
#include "formlist/ui/frmDataList.h"
#include "import/ui/frmDataImportPrep.h"
#include "payers/ui/frmCompany.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace vexa::test {

class ProgramWindowsFixture : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        steps.activationSteps.clear();
        RegisterWindows();
    }
    template <class W> static W* loaded(const QString& name) { return qobject_cast<W*>(Forms::loaded(name)); }
    // A statement of the test's own on the program's database; the test stops where it fails.
    void run(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_FALSE(dbObj().Execute(sql, u"test"_s, params)) << sql.toStdString();
    }
    // The rows of a query on the program's database, each as its values joined by '|'.
    static QStringList rows(const QString& sql)
    {
        QStringList out;
        DbRoutines::readSnap(sql, {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList values;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    values << rs.value(i).toString();
                out << values.join(u'|');
            }
        });
        return out;
    }
    // Every window under the main window closed.
    void closeAll()
    {
        ASSERT_TRUE(main->UnloadChildForms());
        settle();
    }
    static frmDataList* list() { return loaded<frmDataList>(u"frmDataList"_s); }
    // The window made the active one of the work area, as the user's click on it makes it.
    void activate(QWidget* window)
    {
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        settle();
    }
    // The form type's list window (and entry screen) by the Tax Forms menu.
    void openByMenu(const QString& key)
    {
        chooseFromMenu(u"mnuTaxForm"_s, vexa::forms::findForm(key)->menuControl);
        settle();
    }
    // The payer picked in the list window's payer box.
    void choosePayer(const QString& name)
    {
        frmDataList* l = list();
        ASSERT_TRUE(l);
        activate(l);
        const int index = l->cboCompany->findText(name, Qt::MatchContains);
        ASSERT_GE(index, 0) << name.toStdString();
        input::pick(l->cboCompany, index);
    }
    // The list window's Delete of the payer's form of the type on the right list's line naming `who`.
    void listWindowDeletes(const QString& key, const QString& payer, const QString& who)
    {
        openByMenu(key);
        ASSERT_NO_FATAL_FAILURE(choosePayer(payer));
        input::clickLine(list()->lstFinishedW2, who);
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vexa::prompts::vbYes,
            u"Transaction Deletion"_s);
        input::click(list()->cmdDelete);
        prompts.verify();
        closeAll();
    }
    // The void mark clicked on that form's screen (`screenName`) and the list window's Save, answered Yes.
    void voidMarkSaved(
        const QString& key, const QString& payer, const QString& who, const QString& screenName)
    {
        openByMenu(key);
        ASSERT_NO_FATAL_FAILURE(choosePayer(payer));
        input::clickLine(list()->lstFinishedW2, who);
        QWidget* screen = Forms::loaded(screenName);
        ASSERT_TRUE(screen);
        auto* mark = screen->findChild<QLineEdit*>(u"txtVoid"_s);
        ASSERT_TRUE(mark);
        QTest::mouseClick(mark, Qt::LeftButton);
        settle();
        ASSERT_EQ(mark->text(), u"X"_s);
        prompts.expectMsgBox(u" is marked VOID: this Save deletes it from the database"_s,
            vexa::prompts::vbYes, vexa::prompts::programTitle() + u" - Delete"_s);
        input::click(list()->cmdSave);
        prompts.verify();
        closeAll();
    }
    // The payer window's Import of the form type's one form from `workbook`: by Overwrite (vbYes) or
    // by Add (vbNo). The import window stays open.
    void importOneForm(frmCompany* payers, const QString& key, const QString& workbook, int overwrite)
    {
        input::click(payers->cmdImport);
        auto* w = loaded<frmDataImportPrep>(u"frmDataImportPrep"_s);
        ASSERT_TRUE(w);
        input::pick(w->cboTaxForm, w->cboTaxForm->findText(key));
        input::keys(u"1"_s);
        prompts.expectCustomMessageBox(u"You are about to import a list of tax data of "_s + key, overwrite);
        prompts.expectShowOpen(u"Open Tax File"_s, workbook);
        input::click(w->cmdImport);
        prompts.verify();
    }
    // The payer Ames Supply, stored under key 1.
    void storeAmesSupply()
    {
        ASSERT_FALSE(
            dbObj().Execute(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Telephone, CONTACTNAME) "
                            "VALUES (1, '04-5550117', 'Ames Supply', '(217) 555-0134', 'DANA EXAMPLE')"_s,
                u"test"_s));
    }
};

} // namespace vexa::test
