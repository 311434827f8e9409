// What the tax form list window does by itself after a save, on the demonstration file: it moves the
// left list on to the next recipient and shows his form, but stores no row for him; his first save
// does, numbered as a picked recipient's first form. Driven as a user drives it: clicks on lines and
// buttons, keys typed into the focus box, Tab.
#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/FormValues.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Forms.h"

#include "StoredFormList.h"

#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

class WindowMoves : public vexa::test::StoredFormList {
protected:
    // A form of the type that its save takes as it stands, stored for a recipient of his own whose
    // switch is off, so that he heads the left list (his TIN sorts first): the form an earlier version
    // or an import left unfinished.
    void storeUnfinished(const FormDescriptor& form, int persId, const QString& tin)
    {
        Row row = formRow(form, persId, tin);
        row.append({ form.party.firstName, u"Alma"_s });
        row.append({ form.party.lastName, u"Aberdeen"_s });
        insertForm(form, row);
        insertRecipient(form, persId, tin, u"Alma"_s, u"Aberdeen"_s, 0);
    }

    // The unfinished form picked at the head of the left list and saved: the window moves on to the
    // next recipient, whose number this gives (0 when it did not move).
    int saveAndMove(const FormDescriptor& form, const QString& tin, EntryScreen* screen)
    {
        input::clickLine(list->lstEmployee, tin);
        EXPECT_EQ(screen->shownTIN(), tin);
        if (form.key == u"W2C")
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_GE(input::lineOf(list->lstFinishedW2, tin), 0);
        if (list->lstEmployee->currentRow() < 0 || screen->shownTIN().isEmpty() || screen->shownTIN() == tin)
            return 0;
        return screen->persID().toInt();
    }

    // The rows of the type in the file itself, as a program killed now would leave it.
    int rowsOnFile(const FormDescriptor& form)
    {
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(demo).constData(), &file, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = u"SELECT COUNT(*) FROM %1"_s.arg(vexa::db::quoteIdent(form.table)).toUtf8();
        int n = -1;
        if (sqlite3_prepare_v2(file, sql.constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(file);
        return n;
    }
    int tableRows(const FormDescriptor& form)
    {
        return value(u"SELECT COUNT(*) FROM %1"_s.arg(vexa::db::quoteIdent(form.table))).toInt();
    }
    QLineEdit* boxOf(EntryScreen* screen, const QString& control)
    {
        return dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(control);
    }
};

// Every form type: after the save the window shows the next recipient with his form empty and stores
// nothing for him, in the file too; whatever the user does next (another pick, New, another payer,
// Close) leaves him without a row. A pick of the user's stores no row before its save either.
TEST_F(WindowMoves, TheMoveAfterASaveStoresNoRowForEveryFormType)
{
    enum Next { AnotherPick, New, AnotherPayer, Close };
    int persId = 900;
    int n = 0;
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const QString tin = u"050-46-%1"_s.arg(++persId + 1000);
        storeUnfinished(form, persId, tin);
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        const int rows = tableRows(form);

        const int moved = saveAndMove(form, tin, screen);
        ASSERT_GT(moved, 0) << "the window did not move on";
        const QString movedTin = screen->shownTIN();
        EXPECT_EQ(storedForms(form, moved), 0);
        EXPECT_EQ(tableRows(form), rows);
        EXPECT_EQ(rowsOnFile(form), rows);
        EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);

        switch (Next(n++ % 4)) {
        case AnotherPick: {
            int other = -1;
            for (int i = 0; i < list->lstEmployee->count() && other < 0; ++i)
                if (!list->lstEmployee->item(i)->text().contains(movedTin))
                    other = i;
            if (other < 0)
                break;
            const QString line = list->lstEmployee->item(other)->text();
            input::clickLine(list->lstEmployee, line.trimmed().left(11));
            ASSERT_NE(screen->persID().toInt(), moved);
            EXPECT_EQ(tableRows(form), rows) << "a pick stores no row before its save";
            break;
        }
        case New:
            input::click(list->cmdNew);
            EXPECT_EQ(list->cmdDelete->text(), u"&Cancel"_s);
            input::click(list->cmdDelete);
            break;
        case AnotherPayer:
            input::pick(list->cboCompany, list->cboCompany->findText(u"Demo Prairie"_s, Qt::MatchContains));
            break;
        case Close:
            input::click(list->cmdClose);
            input::settle();
            break;
        }
        EXPECT_EQ(storedForms(form, moved), 0);
        EXPECT_EQ(rowsOnFile(form), tableRows(form));
        Forms::unloadAllExcept({});
        input::settle();
        EXPECT_EQ(storedForms(form, moved), 0);
    }
}

// The recipient the window moved to: Delete says there is nothing to delete and deletes nothing; his
// form typed and saved is his first row, numbered 1, and he joins the right list; a second form of his
// is numbered 2. The forms that showed the stray rows, each by the boxes its save needs.
TEST_F(WindowMoves, TheMovesRecipientGetsHisRowAtHisFirstSave)
{
    const QList<std::pair<QString, QList<std::pair<QString, QString>>>> typed {
        { u"1099DIV"_s, { { u"txtDividends"_s, u"250"_s } } },
        { u"1098"_s, { { u"txtInterest"_s, u"1200"_s } } },
        { u"1099R"_s, { { u"txtGrossDist"_s, u"900"_s }, { u"txt2a"_s, u"900"_s }, { u"txt7"_s, u"7"_s } } },
        { u"1099B"_s, { { u"txtBox2A"_s, u"500"_s } } },
        { u"W2"_s, { { u"txt1"_s, u"3000"_s } } },
        { u"W2C"_s, { { u"txtAYear"_s, u"2012"_s } } },
    };
    int persId = 950;
    for (const auto& [key, boxes] : typed) {
        const FormDescriptor& form = *vexa::forms::findForm(key);
        SCOPED_TRACE(key.toStdString());
        // Just ahead of Wendleton, the window's next recipient on every type (the W-2 takes an SSN).
        const QString tin = u"803-45-"_s + QString::number(++persId - 750).rightJustified(4, u'0');
        storeUnfinished(form, persId, tin);
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        const int moved = saveAndMove(form, tin, screen);
        ASSERT_GT(moved, 0);
        const QString movedTin = screen->shownTIN();

        prompts.expectMsgBox(u"This form has not been saved yet. Nothing was deleted."_s, vbOK);
        input::click(list->cmdDelete);
        EXPECT_EQ(storedForms(form, moved), 0);
        EXPECT_EQ(screen->shownTIN(), movedTin);

        // Each box typed over what it shows (the W-2C's year), as a user replaces it.
        const auto typeOver = [&](const QString& control, const QString& keys) {
            QLineEdit* box = boxOf(screen, control);
            ASSERT_TRUE(box) << control.toStdString();
            input::enter(box);
            input::erase();
            input::keys(keys);
            input::tab();
        };
        for (const auto& [control, keys] : boxes)
            ASSERT_NO_FATAL_FAILURE(typeOver(control, keys));
        if (key == u"W2C")
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(storedForms(form, moved), 1);
        EXPECT_EQ(value(u"SELECT ID_CLIENT FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                            vexa::db::quoteIdent(form.table)),
                      { moved })
                      .toString(),
            u"1"_s);
        EXPECT_GE(input::lineOf(list->lstFinishedW2, movedTin), 0);

        // A second form of his, by New and Yes.
        input::clickLine(list->lstFinishedW2, movedTin);
        ASSERT_EQ(screen->shownTIN(), movedTin);
        prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
        input::click(list->cmdNew);
        for (const auto& [control, keys] : boxes)
            ASSERT_NO_FATAL_FAILURE(typeOver(control, keys));
        if (key == u"W2C")
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        EXPECT_EQ(storedForms(form, moved), 2);
        EXPECT_EQ(
            value(u"SELECT MAX(CAST(ID_CLIENT AS INTEGER)) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                      vexa::db::quoteIdent(form.table)),
                { moved })
                .toInt(),
            2);
        Forms::unloadAllExcept({});
        input::settle();
    }
}

// A form row an earlier version's pick made and left unsaved (the payer, his number, TIN and names) is
// deleted by Delete, over every form type: picked, it is shown; its question, then the row is gone and
// stays gone, without a row made again for the recipient shown.
TEST_F(WindowMoves, DeleteOfAnUnfinishedRowDeletesIt)
{
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        // A recipient with an SSN, which every type takes.
        QString ssn;
        for (const QString& tin : { u"801-24-0101"_s, u"802-31-0202"_s, u"803-45-0303"_s })
            if (ssn.isEmpty() && input::lineOf(list->lstEmployee, tin) >= 0)
                ssn = tin;
        ASSERT_FALSE(ssn.isEmpty());
        const int persId
            = value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { ssn }).toInt();
        ASSERT_GT(persId, 0);
        Row row = formRow(form, persId, ssn);
        setColumn(row, form.party.firstName,
            value(u"SELECT FNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }));
        setColumn(row, form.party.lastName,
            value(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }));
        insertRow(form, row);
        input::clickLine(list->lstEmployee, ssn);
        ASSERT_EQ(screen->persID().toInt(), persId);
        ASSERT_EQ(storedForms(form, persId), 1);
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
        if (form.key == u"W2C")
            prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes);
        input::click(list->cmdDelete);
        prompts.verify();
        EXPECT_EQ(storedForms(form, persId), 0);
        for (const auto& r : prompts.records())
            EXPECT_FALSE(r.text.contains(u"Nothing was"_s)) << r.text.toStdString();
        Forms::unloadAllExcept({});
        input::settle();
    }
}

// The question before a form already exported is deleted says so; answered No, the form stays.
TEST_F(WindowMoves, DeletingAnExportedFormSaysItWasExported)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    EntryScreen* screen = openScreen(form);
    ASSERT_TRUE(screen);
    input::clickLine(list->lstFinishedW2, u"Wendleton"_s);
    prompts.expectMsgBox(
        u"This form has already been exported for electronic filing"_s, vbNo, u"Transaction Deletion"_s);
    input::click(list->cmdDelete);
    prompts.verify();
    EXPECT_EQ(storedForms(form, 3), 1);
    // One not exported asks the question alone.
    input::clickLine(list->lstFinishedW2, u"Oakline"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbNo);
    input::click(list->cmdDelete);
    prompts.verify();
    EXPECT_FALSE(prompts.records().last().text.contains(u"exported"_s));
}

} // namespace
