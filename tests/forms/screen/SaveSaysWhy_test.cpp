// The list window's Save on every form type's screen: a Save that can store nothing says why and
// leaves the typing as it is (no payer chosen, no recipient shown, a new form typed for a recipient
// the payer keeps already), and after the save of the last line of the left list the payer stays on
// the screen for the next form, as after any other save.
#include "StoredFormList.h"

#include "forms/screen/EntryScreenBase.h"
#include "support/ScreenBoxes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;

namespace {

class SaveSaysWhy : public StoredFormList {
protected:
    static inline const QString keptTin = u"899-99-9999"_s; // sorts after every line of the demonstration

    // Tax Forms > the form type, its screen beside the list window, no payer chosen yet.
    EntryScreenBase* openWithoutPayer(const FormDescriptor& form)
    {
        openForm(form.key);
        auto* screen = qobject_cast<EntryScreenBase*>(Forms::load(form.windowName));
        if (screen) {
            shell.showWindow(screen);
            QCoreApplication::sendPostedEvents();
        }
        return screen;
    }
    void choosePayer()
    {
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
    }

    std::vector<TableSnapshot> tables(const FormDescriptor& form)
    {
        return { snapshot(u"PERSON"_s), snapshot(form.table), snapshot(u"ControlID"_s) };
    }
    void expectUnchanged(const std::vector<TableSnapshot>& before)
    {
        for (const TableSnapshot& t : before)
            EXPECT_TRUE(sameRows(t, snapshot(t.table))) << t.table.toStdString();
    }
    // A click on Save that is told `message` and stores nothing.
    void saveTold(const QString& message, const FormDescriptor& form)
    {
        const auto before = tables(form);
        prompts.expectMsgBox(message, vbOK, u"Vexa for 2013"_s);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_FALSE(sharedState().FormSaved);
        expectUnchanged(before);
    }
    static QString role(const FormDescriptor& form)
    {
        return form.roleNoun.isEmpty() ? u"recipient"_s : form.roleNoun;
    }
};

// No payer chosen, a form of nobody, and a new form typed as the window opens for a recipient the payer
// keeps: each Save says what to do, stores nothing and leaves the screen as typed.
TEST_F(SaveSaysWhy, ASaveThatStoresNothingSaysWhyOnEveryScreen)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2) "
         "VALUES (1, 901, ?, -1, 'Hedda', 'Keptwell', '')"_s,
        { keptTin });
    loadList();
    ASSERT_TRUE(list);
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        EntryScreenBase* screen = openWithoutPayer(*form);
        ASSERT_TRUE(screen);
        saveTold(u"No payer is chosen. Please choose the payer in the payer box first. Nothing was saved."_s,
            *form);

        ASSERT_NO_FATAL_FAILURE(choosePayer());
        QLineEdit* amount = amountBox(screen);
        ASSERT_TRUE(amount);
        input::type(amount, u"1500"_s);
        input::tab();
        const QString typed = amount->text();
        ASSERT_FALSE(typed.isEmpty());
        saveTold(u"The %1 form shows no %2. Please pick one in a list, or type the %3, then save. Nothing "
                 "was saved."_s.arg(form->shownName, role(*form), form->listing.entryCheck.tinNoun),
            *form);
        EXPECT_EQ(amount->text(), typed);

        QLineEdit* tin = vexa::test::tinBox(screen);
        ASSERT_TRUE(tin);
        input::type(tin, QString(keptTin).remove(u'-'));
        input::tab();
        ASSERT_EQ(tin->text(), keptTin);
        saveTold(u"This %1 is kept for the payer already. Please pick the %1 in a list to enter the %2 form. "
                 "Nothing was saved."_s.arg(role(*form), form->shownName),
            *form);
        EXPECT_EQ(tin->text(), keptTin);
        EXPECT_EQ(amount->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), tin);

        // The screen closed, the refused form is let go.
        prompts.expectMsgBox(u"Save the new %1 form of %2 first?"_s.arg(form->shownName, keptTin), vbNo);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
        prompts.verify();
    }
}

// The last line of the left list saved: the recipient goes to the right list as on any line, and the
// screen keeps the payer, so the next recipient's TIN, typed as fast as the Save is clicked, lands in
// its box under it without the hint for a screen that shows none.
TEST_F(SaveSaysWhy, AfterTheLastLeftLineIsSavedThePayerStaysForTheNextForm)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, ADDRESS1, CITY, STATE, "
         "ZIP) VALUES (1, 902, ?, -1, 'Lena', 'Lastline', '', '5 Low Rd', 'Peoria', 'IL', '61602')"_s,
        { keptTin });
    loadList();
    ASSERT_TRUE(list);
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        Row row = formRow(*form, 902, keptTin);
        setColumn(row, form->party.firstName, u"Lena"_s);
        setColumn(row, form->party.lastName, u"Lastline"_s);
        insertForm(*form, row);
        EntryScreenBase* screen = openWithoutPayer(*form);
        ASSERT_TRUE(screen);
        ASSERT_NO_FATAL_FAILURE(choosePayer());
        ASSERT_EQ(input::lineOf(list->lstEmployee, keptTin), list->lstEmployee->count() - 1);
        input::clickLine(list->lstEmployee, keptTin);
        ASSERT_EQ(screen->shownTIN(), keptTin);
        if (form->savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        // The next TIN typed as fast as the Save is clicked.
        input::KeysAhead next(u"81"_s);
        input::click(list->cmdSave);
        next.handled();
        prompts.verify();
        ASSERT_TRUE(sharedState().FormSaved);
        EXPECT_GE(input::lineOf(list->lstFinishedW2, keptTin), 0);

        EXPECT_EQ(screen->companyID(), u"1"_s);
        EXPECT_EQ(screen->values().value(form->party.payer.name), payerName);
        QLineEdit* tin = vexa::test::tinBox(screen);
        ASSERT_TRUE(tin);
        // The screen puts the focus in its TIN box and the keys land there; a form saved on its own row
        // (the W-2C, which starts from a pick or New) leaves the focus on the button clicked.
        if (!form->savesOwnRowOnly) {
            EXPECT_EQ(QApplication::focusWidget(), tin);
            EXPECT_TRUE(tin->text().startsWith(u"81"_s)) << tin->text().toStdString();
        } else {
            EXPECT_EQ(QApplication::focusWidget(), list->cmdSave);
        }

        // The screen closed, the next TIN's beginning is let go.
        if (!form->savesOwnRowOnly)
            prompts.expectMsgBox(u"Save the new %1 form of 81 first?"_s.arg(form->shownName), vbNo);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
}

} // namespace
