// Stored forms of every form type saved and deleted through the tax form list window and the form's
// own entry screen, on the demonstration file, as a user does it: a click on the form's line, the
// list window's buttons, the answers to its questions.
#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/FormValues.h"
#include "forms/records/StoredForms.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Forms.h"
#include "transmittals/mod1096.h"

#include "StoredFormList.h"

#include "support/ListWindowTest.h"
#include "support/OtherProgram.h"
#include "support/SmallDisk.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

const QString deleteQuestion = u"Are you sure you want to delete this tax transaction?"_s;
class StoredForms : public vexa::test::StoredFormList {
protected:
    // A finished form of the type stored for a recipient of its own under the payer, as an import
    // leaves it: the payer, the TIN, the names (a last name alone unless `firstName` is given), the
    // amounts the form needs, its dates and the boxes it requires.
    void storeForm(const FormDescriptor& form, int persId, const QString& tin, const QString& firstName)
    {
        const vexa::forms::PartyColumns& p = form.party;
        Row row = formRow(form, persId, tin);
        row.append({ p.lastName, u"Lastonly"_s });
        if (!firstName.isEmpty())
            row.append({ p.firstName, firstName });
        if (p.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0)
            setColumn(row, p.finished, -1);
        else
            setColumn(row, p.finished, u"X"_s);
        insertForm(form, row);
        insertRecipient(form, persId, tin, firstName, u"Lastonly"_s, -1);
    }

    // Each recipient form type's form stored for a recipient of its own (with a first name where the
    // type's stored copies need one), its screen opened beside the list window and given to `step`
    // with the recipient's key and TIN; every window but the list unloaded after it.
    template <class Step>
    void onEveryStoredForm(Step step, const std::function<void(const FormDescriptor&)>& first = {})
    {
        // The forms whose stored copies need a first name as well as a last name.
        static const QStringList bothNames { u"W2"_s, u"W2C"_s, u"W2G"_s, u"1098E"_s, u"1098T"_s };
        int persId = 900;
        for (const FormDescriptor& form : vexa::forms::allForms()) {
            if (form.transmittal)
                continue;
            SCOPED_TRACE(form.key.toStdString());
            ++persId;
            const QString tin = u"803-46-%1"_s.arg(persId + 1000);
            if (first)
                first(form);
            storeForm(form, persId, tin, bothNames.contains(form.key) ? u"Firstname"_s : QString());
            EntryScreen* screen = openScreen(form);
            ASSERT_TRUE(screen);
            ASSERT_NO_FATAL_FAILURE(step(form, persId, tin, screen));
            Forms::unloadAllExcept({});
            input::settle();
        }
    }

    // The forms the payer's paper 1096 counts for the type (0 without a row).
    int paperCount(const FormDescriptor& form)
    {
        return value(u"SELECT COALESCE(SUM(totCount), 0) FROM [1096] WHERE COMPFEDID = 1 AND %1 = 'X' "
                     "AND FILING = 'P'"_s.arg(vexa::db::quoteIdent(form.key)))
            .toInt();
    }
    // The type made the payer's only one (his other forms of it gone) and the transmittal row that
    // counts it stored with what its screen types there. What the question before the form's removal
    // says of that row, after its line break; empty for a type no transmittal counts.
    QString onlyFormWithItsTransmittal(const FormDescriptor& form)
    {
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1"_s.arg(vexa::db::quoteIdent(form.table)));
        const FormDescriptor* transmittal = vexa::forms::transmittalOf(form);
        if (!transmittal)
            return {};
        if (transmittal->table == u"W3"_s) {
            exec(u"DELETE FROM W3 WHERE COMPFEDID = 1"_s);
            exec(u"INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS, CTRL_NO, OTHER_EIN) VALUES "
                 "(1, 'P', 1, '77', '12-3456789')"_s);
            return u"\r\nThe paper W-3 goes with it, with its control number 77 and other EIN 12-3456789."_s;
        }
        if (transmittal->table == u"W3C"_s) {
            exec(u"DELETE FROM W3C WHERE COMPFEDID = 1"_s);
            exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT, DESC1, FAX) VALUES "
                 "(1, '2012', 1, 'WAGES OVERSTATED', '(217) 555-0199')"_s);
            return u"\r\nThe W-3C of 2012 goes with it, with its explanation WAGES OVERSTATED and fax "
                   "(217) 555-0199."_s;
        }
        const QString mark = vexa::db::quoteIdent(form.key);
        exec(u"DELETE FROM [1096] WHERE COMPFEDID = 1 AND %1 = 'X'"_s.arg(mark));
        exec(u"INSERT INTO [1096] (COMPFEDID, %1, FILING, totCount, CHKFINAL) VALUES (1, 'X', 'P', 1, 'X')"_s
                 .arg(mark));
        return u"\r\nThe paper 1096 of the %1 forms goes with it, with its final return mark."_s.arg(
            form.shownName);
    }
    // The screen's Void box of the type, where it shows one.
    static QLineEdit* shownVoidBox(const FormDescriptor& form, EntryScreen* screen)
    {
        const vexa::forms::Box* voidBox = form.findBox(form.party.voidMark);
        QWidget* window = dynamic_cast<QWidget*>(screen);
        QLineEdit* mark = voidBox && voidBox->kind == vexa::forms::BoxKind::Mark && window
            ? window->findChild<QLineEdit*>(voidBox->control)
            : nullptr;
        return mark && mark->isVisible() ? mark : nullptr;
    }
    // After a removal answered Yes: the form gone and, once the list window has closed, the transmittal
    // row that counted it alone (`others` are the rows taken before it).
    void expectGoneWithItsRow(
        const FormDescriptor& form, int persId, const std::vector<vexa::test::TableSnapshot>& others)
    {
        EXPECT_EQ(storedForms(form, persId), 0);
        input::click(list->cmdClose);
        input::settle();
        EXPECT_EQ(transmittalRows(form), 0);
        expectSame(others, otherTransmittals(form));
    }
    // The payer's rows of the transmittal that counts the type.
    int transmittalRows(const FormDescriptor& form)
    {
        const FormDescriptor* transmittal = vexa::forms::transmittalOf(form);
        if (!transmittal)
            return 0;
        const QString kind = transmittal->table == u"1096"_s
            ? u" AND %1 = 'X'"_s.arg(vexa::db::quoteIdent(form.key))
            : QString();
        return value(
            u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1"_s.arg(vexa::db::quoteIdent(transmittal->table))
            + kind)
            .toInt();
    }
    // Every table a form's removal could reach: PERSON, the form tables, the transmittals and the
    // account numbers.
    std::vector<vexa::test::TableSnapshot> everyTable()
    {
        std::vector<vexa::test::TableSnapshot> all = tables();
        for (const QString& table : { u"W3"_s, u"W3C"_s, u"1096"_s, u"ControlID"_s })
            all.push_back(snapshot(table));
        return all;
    }
    // The other payers' transmittal rows, and the payer's of the other types: what a removal of one
    // form leaves.
    std::vector<vexa::test::TableSnapshot> otherTransmittals(const FormDescriptor& form)
    {
        const vexa::forms::FormDescriptor* transmittal = vexa::forms::transmittalOf(form);
        std::vector<vexa::test::TableSnapshot> all;
        for (const QString& table : { u"W3"_s, u"W3C"_s, u"1096"_s }) {
            QString other = u"COMPFEDID <> 1"_s;
            if (!transmittal || transmittal->table != table)
                other = u"1"_s;
            else if (table == u"1096"_s)
                other += u" OR COALESCE(%1, '') <> 'X'"_s.arg(vexa::db::quoteIdent(form.key));
            all.push_back(snapshot(table, other));
        }
        return all;
    }

    int formSwitch(const FormDescriptor& form, int persId)
    {
        return value(u"SELECT %1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s.arg(
                         vexa::db::quoteIdent(form.switchColumn)),
            { persId })
            .toInt();
    }
};

// Every form type: a stored form is saved as it was stored, with a last name alone where the form
// lets a stored form go without a first name. Delete then asks its question even after New has
// cleared the lists' selection (and its own question was cancelled), and removes the form: the
// recipient's switch is reset, its line goes back to the left list, and the paper 1096 counts one
// form less once the window closes.
TEST_F(StoredForms, AreSavedAndDeletedWithTheQuestionAskedForEveryFormType)
{
    onEveryStoredForm([&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* screen) {
        const bool on1096 = mod1096::formOf1096(form.key) != nullptr;
        const int paperBefore = on1096 ? paperCount(form) : 0;
        if (on1096) {
            EXPECT_GE(paperBefore, 1);
        }

        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        if (form.key == u"W2C")
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(storedForms(form, persId), 1);
        EXPECT_EQ(formSwitch(form, persId), -1);

        input::clickLine(list->lstFinishedW2, tin);
        if (form.asksNewForSameRecipient()) {
            prompts.expectMsgBox(u"Would you like to create new \r\n"_s + form.newQuestionLine(), vbCancel,
                form.newQuestionTitle());
            input::click(list->cmdNew);
            ASSERT_TRUE(list->lstFinishedW2->selectedItems().isEmpty());
            ASSERT_EQ(screen->shownTIN(), tin);
        }
        prompts.expectMsgBox(deleteQuestion, vbYes, u"Transaction Deletion"_s);
        if (form.key == u"W2C")
            prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes);
        input::click(list->cmdDelete);
        // The question names the form that goes, and the transmittal that then counts the forms left.
        const auto asked = std::find_if(prompts.records().crbegin(), prompts.records().crend(),
            [](const vexa::prompts::PromptRecord& r) { return r.title == u"Transaction Deletion"_s; });
        ASSERT_NE(asked, prompts.records().crend());
        EXPECT_TRUE(asked->text.startsWith(deleteQuestion + u"\r\nThe %1 form"_s.arg(form.shownName)))
            << asked->text.toStdString();
        EXPECT_TRUE(asked->text.contains(u"(TIN %1) goes."_s.arg(tin))) << asked->text.toStdString();
        // The payer's only form of its type takes his paper 1096 of the type with it.
        if (on1096) {
            EXPECT_TRUE(asked->text.endsWith(paperBefore > 1
                    ? u"\r\nThe 1096 then counts only the forms left."_s
                    : u"\r\nThe paper 1096 of the %1 forms goes with it."_s.arg(form.shownName)))
                << asked->text.toStdString();
        }
        EXPECT_EQ(storedForms(form, persId), 0);
        EXPECT_EQ(formSwitch(form, persId), 0);
        EXPECT_LT(input::lineOf(list->lstFinishedW2, tin), 0);
        EXPECT_GE(input::lineOf(list->lstEmployee, tin), 0);
        EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);

        input::click(list->cmdClose);
        input::settle();
        if (on1096) {
            EXPECT_EQ(paperCount(form), paperBefore - 1);
        }
    });
}

// Every form type whose screen has a Void box: the box clicked and Save asks before the form goes,
// naming its type, number and recipient, and the transmittal that follows. No (its box closed by No as
// well) stores nothing, says why, and leaves the screen as typed; Yes deletes the form alone, its switch
// goes off, and the paper 1096 counts one form less.
TEST_F(StoredForms, AVoidBoxAndSaveAskBeforeTheFormGoesOnEveryFormType)
{
    int asked = 0;
    onEveryStoredForm([&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* screen) {
        QLineEdit* mark = shownVoidBox(form, screen);
        if (!mark)
            return;
        ++asked;
        const bool on1096 = mod1096::formOf1096(form.key) != nullptr;
        const int paperBefore = on1096 ? paperCount(form) : 0;
        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        QTest::mouseClick(mark, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(mark->text(), u"X"_s);
        // A type that keeps a dated void form with its mark stores it so, and asks nothing.
        if (form.voidPolicy == vexa::forms::VoidPolicy::DeleteUndatedVoidRow) {
            input::click(list->cmdSave);
            EXPECT_TRUE(sharedState().FormSaved);
            EXPECT_EQ(value(u"SELECT VOID FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                                vexa::db::quoteIdent(form.table)),
                          { persId })
                          .toString(),
                u"X"_s);
            return;
        }
        const QStringList shown = screen->shownBoxes();
        const auto tables = [&] {
            return std::vector { snapshot(form.table), snapshot(u"ControlID"_s), snapshot(u"PERSON"_s),
                snapshot(u"1096"_s), snapshot(u"W3"_s) };
        };
        const auto before = tables();
        const QString named
            = u"This %1 form%2 of "_s.arg(form.shownName, form.onePerRecipient ? u""_s : u" 1"_s);
        const QString goes = u" (TIN %1) is marked VOID: this Save deletes it from the database."_s.arg(tin);
        const QString follows = !on1096
            ? (form.listing.listWindow.filedWithSsa ? u"\r\nThe W-3 then counts only the forms left."_s
                                                    : QString())
            : paperBefore > 1 ? u"\r\nThe 1096 then counts only the forms left."_s
                              : u"\r\nThe paper 1096 of the %1 forms goes with it."_s.arg(form.shownName);
        prompts.expectMsgBox(goes + follows + u"\r\n\r\nDelete it?"_s, vbNo, u"Vexa for 2013 - Delete"_s);
        prompts.expectMsgBox(u"Nothing was saved: the %1 form is marked VOID"_s.arg(form.shownName), vbOK);
        input::click(list->cmdSave);
        prompts.verify();
        ASSERT_GE(prompts.records().size(), 2);
        EXPECT_TRUE(prompts.records()[prompts.records().size() - 2].text.startsWith(named));
        EXPECT_FALSE(sharedState().FormSaved);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], tables()[i])) << i;
        EXPECT_EQ(screen->shownBoxes(), shown);
        EXPECT_EQ(mark->text(), u"X"_s);

        prompts.expectMsgBox(goes, vbYes, u"Vexa for 2013 - Delete"_s);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_EQ(storedForms(form, persId), 0);
        EXPECT_EQ(formSwitch(form, persId), 0);
        input::click(list->cmdClose);
        input::settle();
        if (on1096) {
            EXPECT_EQ(paperCount(form), paperBefore - 1) << "the 1096 counts the forms left";
        }
    });
    EXPECT_GT(asked, 0);
}

// Every form type as the payer's only one, its transmittal row holding what its screen typed: Delete
// names the row that goes with the form and what was typed on it. No keeps every row of every table;
// Yes takes the form, and with it that row alone (the paper 1096 once the window closes).
TEST_F(StoredForms, TheLastFormsDeleteNamesTheTransmittalRowThatGoesWithItOnEveryFormType)
{
    QString goes;
    onEveryStoredForm(
        [&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* screen) {
            const auto before = everyTable();
            input::clickLine(list->lstFinishedW2, tin);
            ASSERT_EQ(screen->shownTIN(), tin);
            prompts.expectMsgBox(deleteQuestion, vbNo, u"Transaction Deletion"_s);
            input::click(list->cmdDelete);
            prompts.verify();
            const QString asked = prompts.records().last().text;
            EXPECT_TRUE(asked.contains(u"(TIN %1) goes"_s.arg(tin))) << asked.toStdString();
            if (goes.isEmpty()) {
                EXPECT_FALSE(asked.contains(u"goes with it"_s)) << asked.toStdString();
            } else {
                EXPECT_TRUE(asked.endsWith(goes)) << asked.toStdString();
                EXPECT_FALSE(asked.contains(u"counts only the forms left"_s)) << asked.toStdString();
            }
            expectSame(before, everyTable());

            const auto others = otherTransmittals(form);
            input::clickLine(list->lstFinishedW2, tin);
            prompts.expectMsgBox(deleteQuestion, vbYes, u"Transaction Deletion"_s);
            if (form.key == u"W2C")
                prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes);
            input::click(list->cmdDelete);
            prompts.verify();
            expectGoneWithItsRow(form, persId, others);
        },
        [&](const FormDescriptor& form) { goes = onlyFormWithItsTransmittal(form); });
}

// The same through the Void box: the question of its Save names the row that goes too. No stores
// nothing, Yes takes the form and the row.
TEST_F(StoredForms, AVoidBoxOnTheLastFormNamesTheTransmittalRowThatGoesWithIt)
{
    QString goes;
    onEveryStoredForm(
        [&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* screen) {
            QLineEdit* mark = shownVoidBox(form, screen);
            if (!mark || form.voidPolicy == vexa::forms::VoidPolicy::DeleteUndatedVoidRow)
                return;
            const auto before = everyTable();
            input::clickLine(list->lstFinishedW2, tin);
            QTest::mouseClick(mark, Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            const QString question = u" is marked VOID: this Save deletes it from the database."_s + goes
                + u"\r\n\r\nDelete it?"_s;
            prompts.expectMsgBox(question, vbNo, u"Vexa for 2013 - Delete"_s);
            prompts.expectMsgBox(
                u"Nothing was saved: the %1 form is marked VOID"_s.arg(form.shownName), vbOK);
            input::click(list->cmdSave);
            prompts.verify();
            EXPECT_TRUE(prompts.records()[prompts.records().size() - 2].text.endsWith(question));
            expectSame(before, everyTable());
            EXPECT_EQ(mark->text(), u"X"_s);

            const auto others = otherTransmittals(form);
            prompts.expectMsgBox(question, vbYes, u"Vexa for 2013 - Delete"_s);
            input::click(list->cmdSave);
            prompts.verify();
            expectGoneWithItsRow(form, persId, others);
        },
        [&](const FormDescriptor& form) { goes = onlyFormWithItsTransmittal(form); });
}

// The same by the recipient's delete in the recipient window: its question names the row that goes with
// his forms. Cancel keeps every row; OK takes him, his form and the row.
TEST_F(StoredForms, ARecipientsDeleteNamesTheTransmittalRowThatGoesWithHisForms)
{
    QString goes;
    onEveryStoredForm(
        [&](const FormDescriptor& form, int persId, const QString&, EntryScreen*) {
            Forms::unloadAllExcept({});
            input::settle();
            frmEmployees* w = openRecipient(persId);
            ASSERT_TRUE(w);
            const QString words
                = QString(goes).replace(u"\r\n"_s, u"\r"_s).replace(u"goes with it"_s, u"goes with them"_s);
            const auto before = everyTable();
            prompts.expectMsgBox(u"Are you sure to delete this person?"_s, vbCancel);
            input::click(w->cmdDelete);
            prompts.verify();
            const QString asked = prompts.records().last().text;
            if (words.isEmpty()) {
                EXPECT_FALSE(asked.contains(u"goes with them"_s)) << asked.toStdString();
            } else {
                EXPECT_TRUE(asked.endsWith(words)) << asked.toStdString();
            }
            expectSame(before, everyTable());

            const auto others = otherTransmittals(form);
            prompts.expectMsgBox(u"Are you sure to delete this person?"_s, vbOK);
            input::click(w->cmdDelete);
            prompts.verify();
            EXPECT_EQ(storedForms(form, persId), 0);
            EXPECT_EQ(transmittalRows(form), 0);
            expectSame(others, otherTransmittals(form));
        },
        [&](const FormDescriptor& form) { goes = onlyFormWithItsTransmittal(form); });
}

// Every type whose Void box removes the form: a new form typed, marked void and saved says that nothing
// of it is stored, and stores nothing (no recipient either); the screen keeps it as typed.
TEST_F(StoredForms, AVoidFormNeverSavedSaysNothingIsStored)
{
    int told = 0;
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || form.savesOwnRowOnly
            || form.voidPolicy == vexa::forms::VoidPolicy::DeleteUndatedVoidRow)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(form));
        ASSERT_TRUE(screen);
        if (QLineEdit* mark = shownVoidBox(form, screen)) {
            ++told;
            input::click(list->cmdNew);
            ASSERT_NO_FATAL_FAILURE(typeNewForm(*screen, form, u"802310299"_s));
            QTest::mouseClick(mark, Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
            ASSERT_EQ(mark->text(), u"X"_s);
            const auto before = everyTable();
            const QStringList shown = screen->shownBoxes();
            prompts.expectMsgBox(u"Nothing was saved: this %1 form"_s.arg(form.shownName), vbOK);
            input::click(list->cmdSave);
            prompts.verify();
            EXPECT_TRUE(prompts.records().last().text.contains(
                u" is marked VOID and was never saved, so nothing of it is stored and nothing is deleted."_s))
                << prompts.records().last().text.toStdString();
            EXPECT_FALSE(sharedState().FormSaved);
            expectSame(before, everyTable());
            EXPECT_EQ(screen->shownBoxes(), shown);
        }
        done();
    }
    EXPECT_GT(told, 0);
}

// Every exportable type: an amount of a stored form already exported retyped and saved asks first,
// saying the export holds its old figures. No stores nothing and keeps the typing; Yes stores the
// change, and the form stays marked exported with the 1096 rows as they were.
TEST_F(StoredForms, AChangeToAnExportedFormSaysTheExportHoldsItsOldFigures)
{
    const QString question = u" has already been exported for electronic filing: the export already made "
                             "holds its old figures"_s;
    onEveryStoredForm([&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* shown) {
        auto* screen = dynamic_cast<::EntryScreenBase*>(shown);
        ASSERT_TRUE(screen);
        const vexa::forms::Box* amount = nullptr;
        for (const auto& [column, v] : neededBoxes(form))
            if (const vexa::forms::Box* b = form.findBox(column);
                !amount && b && b->kind == vexa::forms::BoxKind::Amount && screen->box(b->control))
                amount = b;
        if (!form.exportable || !amount)
            return;
        const QString row
            = u"FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table));
        exec(u"UPDATE %1 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                 vexa::db::quoteIdent(form.table)),
            { persId });
        // The e-file 1096 as the export left it.
        if (mod1096::formOf1096(form.key))
            exec(u"INSERT INTO [1096] (COMPFEDID, %1, FILING, totCount, TotalAmt) VALUES (1, 'X', 'E', 1, "
                 "'100.00')"_s.arg(vexa::db::quoteIdent(form.key)));
        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        ASSERT_NO_FATAL_FAILURE(typeInto(*screen, amount->control, u"98.10"_s));
        const auto before = everyTable();
        prompts.expectMsgBox(question, vbNo);
        prompts.expectMsgBox(u"Nothing was saved: the change stays on the screen."_s, vbOK);
        input::click(list->cmdSave);
        prompts.verify();
        expectSame(before, everyTable());
        EXPECT_EQ(screen->box(amount->control)->text(), u"98.10"_s);

        const auto transmittals = snapshot(u"1096"_s);
        prompts.expectMsgBox(question, vbYes);
        if (form.key == u"W2C")
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(
            value(u"SELECT %1 "_s.arg(vexa::db::quoteIdent(amount->column)) + row, { persId }).toDouble(),
            98.10);
        EXPECT_EQ(value(u"SELECT EFILE "_s + row, { persId }).toString(), u"Y"_s);
        EXPECT_TRUE(vexa::test::sameRows(transmittals, snapshot(u"1096"_s)));
    });
}

// Delete answered No keeps the stored form and its switch, also once New has cleared the selection.
TEST_F(StoredForms, DeleteAnsweredNoKeepsTheForm)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099R"_s);
    storeForm(form, 901, u"803-46-1901"_s, {});
    EntryScreen* screen = openScreen(form);
    ASSERT_TRUE(screen);
    input::clickLine(list->lstFinishedW2, u"803-46-1901"_s);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbCancel);
    input::click(list->cmdNew);
    prompts.expectMsgBox(deleteQuestion, vbNo, u"Transaction Deletion"_s);
    input::click(list->cmdDelete);
    EXPECT_EQ(storedForms(form, 901), 1);
    EXPECT_EQ(formSwitch(form, 901), -1);
    EXPECT_FALSE(screen->voidMarked());
}

// A screen's save that the database cannot take says why: the file is read-only, another program
// holds it locked, or its disk is full. The stored form keeps what it had, and the question as the
// list window closes still asks of it as stored; No reads it again, which another program's lock on
// the whole file keeps from happening, and that is said too.
TEST_F(StoredForms, ASaveTheDatabaseCannotTakeSaysWhy)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    const QString tin = u"803-46-1901"_s;
    storeForm(form, 901, tin, {});
    // The form picked and a new account number typed; `refuse` makes the database refuse the save.
    // The database still refuses writes as the list window closes: the paper 1096 it brings up to date
    // is already its forms' own (the save stored nothing), so it writes nothing and says nothing, but
    // where the file cannot even be read (another program's lock on the whole file) it says why it
    // keeps its figures.
    const auto save = [&](const QString& why, const std::function<void()>& refuse, bool readRefused = false) {
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        input::clickLine(list->lstFinishedW2, tin);
        auto* account = dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(u"txtAcct"_s);
        ASSERT_TRUE(account);
        input::type(account, u"ACC-9"_s);
        refuse();
        prompts.expectMsgBox(why, vbOK);
        input::click(list->cmdSave);
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_TRUE(prompts.records().last().text.endsWith(u" Nothing was saved."_s))
            << prompts.records().last().text.toStdString();
        // Closed as the user closes it, with the form still on its screen: its typing let go.
        prompts.expectMsgBox(u"Save the changes to the 1099-MISC form of Lastonly first?"_s, vbNo);
        if (readRefused) {
            prompts.expectMsgBox(vexa::test::lockedRead(demo, u"the form could not be read."_s), vbOK);
            prompts.expectMsgBox(why, vbOK);
        }
        input::click(list->cmdClose);
        input::settle();
        prompts.verify();
        if (readRefused) {
            EXPECT_TRUE(prompts.records().last().text.endsWith(u" The 1096 keeps the figures last stored."_s))
                << prompts.records().last().text.toStdString();
        }
        Forms::unloadAllExcept({});
        input::settle();
    };
    const auto account = [&] {
        return value(u"SELECT COALESCE(ACCT_NO, '') FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 901"_s)
            .toString();
    };

    // Another program holds the database locked.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(demo).constData(), &other), SQLITE_OK);
        save(
            u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo)),
            [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); },
            true);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(account(), QString());
    }

    // A connection that may not write: SQLite refuses the change as it does a read-only file.
    save(u"The database %1 is read-only"_s.arg(QDir::toNativeSeparators(demo)),
        [&] { exec(u"PRAGMA query_only = ON"_s); });
    exec(u"PRAGMA query_only = OFF"_s);
    EXPECT_EQ(account(), QString());

    // Another copy of the program put a file of its own in place of the open one (its Compact or its
    // Restore), at the path or where the link the database was opened through points.
    for (const bool throughLink : { false, true }) {
        SCOPED_TRACE(throughLink ? "through a link" : "at the path");
        const QString link = dir.filePath(u"linked.mdb"_s);
        if (throughLink) {
            QFile::remove(link);
            ASSERT_TRUE(QFile::link(demo, link));
            open(link);
        }
        save(u"The database %1 was replaced by another program (a Compact or a Restore elsewhere): close "
             "and start the program again."_s.arg(QDir::toNativeSeparators(throughLink ? link : demo)),
            [&] {
                const QString other = dir.filePath(u"compacted.tmp"_s);
                QFile::remove(other);
                ASSERT_TRUE(QFile::copy(demo, other));
                ASSERT_EQ(
                    ::rename(QFile::encodeName(other).constData(), QFile::encodeName(demo).constData()), 0);
            });
        open(demo);
        EXPECT_EQ(account(), QString());
    }

    // A full disk.
    {
        const QString folder = dir.filePath(u"full"_s);
        vexa::test::SmallDisk disk(folder, QFileInfo(demo).size() + (256 << 10));
        if (!disk.mounted)
            GTEST_SKIP() << "no small disk to fill: " << disk.why;
        const QString copy = QDir(folder).filePath(u"Demow2013.mdb"_s);
        ASSERT_TRUE(QFile::copy(demo, copy));
        open(copy);
        save(u"The disk that holds the database %1 is full"_s.arg(QDir::toNativeSeparators(copy)),
            [&] { disk.fill(); });
        EXPECT_EQ(account(), QString());
        dbObject.CloseDB();
    }
}

// A save whose state box is checked while another program holds the database: the state lookup
// that cannot be read is no verdict on the state, and the save names the lock. Let go while the save
// waits, the lock only delays it.
TEST_F(StoredForms, ASaveWithAStateNamesALockNotTheState)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    ASSERT_FALSE(form.stateLines.empty());
    const QString tin = u"803-46-1902"_s;
    storeForm(form, 902, tin, {});
    exec(u"UPDATE [1099MISC] SET %1 = 'SC', %2 = 'SC-1' WHERE COMPFEDID = 1 AND PERSID = 902"_s.arg(
        vexa::db::quoteIdent(form.stateLines.front().state),
        vexa::db::quoteIdent(form.stateLines.front().stateId)));
    const auto account = [&] {
        return value(u"SELECT COALESCE(ACCT_NO, '') FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 902"_s)
            .toString();
    };
    EntryScreen* screen = openScreen(form);
    ASSERT_TRUE(screen);
    input::clickLine(list->lstFinishedW2, tin);
    auto* box = dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(u"txtAcct"_s);
    ASSERT_TRUE(box);
    input::type(box, u"ACC-7"_s);

    vexa::test::OtherProgram other(demo);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(
        u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo)), vbOK);
    input::click(list->cmdSave);
    other.release();
    EXPECT_GE(other.waits, 1);
    EXPECT_FALSE(sharedState().FormSaved);
    EXPECT_TRUE(prompts.records().last().text.endsWith(u" Nothing was saved."_s))
        << prompts.records().last().text.toStdString();
    EXPECT_EQ(account(), QString());
    EXPECT_TRUE(list->cmdSave->isEnabled());

    other.lock();
    other.releaseWhenWaitedFor();
    input::click(list->cmdSave);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(account(), u"ACC-7"_s);
}

// Delete while another program holds the database (in the middle of a change, or the whole file),
// for every form type: the deletion waits for the lock, names one that outlasts the wait, says that
// nothing was deleted and keeps the form, its switch and its line; the list window stays usable. A
// lock let go while the deletion waits only delays it.
TEST_F(StoredForms, ADeleteWaitsForAnotherProgramsLockAndNamesIt)
{
    using vexa::test::Lock;
    const QString locked
        = u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo));
    onEveryStoredForm([&](const FormDescriptor& form, int persId, const QString& tin, EntryScreen* screen) {
        const auto answer = [&] {
            prompts.expectMsgBox(deleteQuestion, vbYes, u"Transaction Deletion"_s);
            if (form.key == u"W2C")
                prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes);
        };
        for (const Lock kind : { Lock::Write, Lock::Exclusive }) {
            SCOPED_TRACE(vexa::test::lockName(kind));
            input::clickLine(list->lstFinishedW2, tin);
            ASSERT_EQ(screen->shownTIN(), tin);
            {
                vexa::test::OtherProgram other(demo);
                take(other, kind);
                other.holdPastTheWait();
                answer();
                prompts.expectMsgBox(locked, vbOK);
                input::click(list->cmdDelete);
                other.release();
                EXPECT_EQ(other.waits, 1);
            }
            prompts.verify();
            ASSERT_FALSE(prompts.records().isEmpty());
            EXPECT_TRUE(prompts.records().last().text.endsWith(u" Nothing was deleted."_s))
                << prompts.records().last().text.toStdString();
            EXPECT_EQ(storedForms(form, persId), 1);
            EXPECT_EQ(formSwitch(form, persId), -1);
            EXPECT_GE(input::lineOf(list->lstFinishedW2, tin), 0);
            EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);
            EXPECT_TRUE(list->cmdDelete->isEnabled());
            EXPECT_TRUE(list->cmdSave->isEnabled());
            EXPECT_TRUE(list->cmdClose->isEnabled());
        }

        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        {
            vexa::test::OtherProgram other(demo);
            other.lock();
            other.releaseWhenWaitedFor();
            answer();
            input::click(list->cmdDelete);
            EXPECT_GE(other.waits, 1);
        }
        prompts.verify();
        EXPECT_EQ(storedForms(form, persId), 0);
        EXPECT_EQ(formSwitch(form, persId), 0);
        EXPECT_LT(input::lineOf(list->lstFinishedW2, tin), 0);
    });
}

// Opening a stored form only reads, for every form type: beside another program's change it opens
// at once; while another program holds the whole file it waits once and says why.
TEST_F(StoredForms, OpeningAStoredFormReadsBesideAnotherProgramsChange)
{
    onEveryStoredForm([&](const FormDescriptor& form, int, const QString& tin, EntryScreen* screen) {
        {
            vexa::test::OtherProgram other(demo);
            other.write(u"PERSON"_s);
            other.holdPastTheWait();
            input::clickLine(list->lstFinishedW2, tin);
            EXPECT_EQ(other.waits, 0);
            EXPECT_EQ(screen->shownTIN(), tin);
        }
        // The payer chosen again: the lists filled anew, no line picked.
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
        screen->Clear();
        vexa::test::OtherProgram other(demo);
        other.lock();
        other.holdPastTheWait();
        prompts.expectMsgBox(vexa::test::lockedRead(demo, u"the form could not be read."_s), vbOK);
        input::clickLine(list->lstFinishedW2, tin);
        prompts.verify();
        EXPECT_EQ(other.waits, 1);
        EXPECT_NE(screen->shownTIN(), tin) << form.key.toStdString();
    });
}

} // namespace
