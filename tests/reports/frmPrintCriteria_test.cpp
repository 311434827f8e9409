// The report window on the demonstration database, driven as a user drives it.
#include "ReportsOnDemo.h"

#include "reports/ui/frmPrintCriteria.h"

#include "common/SharedState.h"
#include "platform/ui/Forms.h"
#include "platform/workbook/Workbook.h"

#include "support/MdiShell.h"
#include "support/ProcessSettings.h"
#include "support/SmallDisk.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// Drives the report window against the demonstration database and judges it by the reports
// collected in shown, the files an export writes and the messages it raises. A test queues its
// expected dialogs and messages on prompts before the click that brings them up, because they are
// answered while the click is still running. An export also uses the work tables ExportPayer and
// ExportPayee, which must be empty again afterwards, even when it fails. A test that changes names
// in the database then unloads the window and loads it anew, so that w shows the changed rows.
class ReportWindow : public vexa::test::ReportsOnDemo {
protected:
    // Forms and the shared state are cleared before the factory is registered, and the factory
    // must be registered before load can make the window by its name. The cast leaves w null if
    // load returns another kind of form.
    void SetUp() override
    {
        ReportsOnDemo::SetUp();
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(u"frmPrintCriteria"_s, [] { return new frmPrintCriteria; });
        w = qobject_cast<frmPrintCriteria*>(Forms::load(u"frmPrintCriteria"_s));
        shell.showWindow(w);
    }
    // Goes through SetUp backwards: the window is unloaded first and the base fixture, on which it
    // was opened, is taken down last. The empty list of exceptions keeps no form loaded.
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        ReportsOnDemo::TearDown();
    }
    // Takes the first item that begins with the name, since a payer's item holds more text than
    // the name alone. If none matches, FAIL leaves only this helper, so the calling test runs on
    // with the payer chosen before.
    void pickPayer(const QString& name)
    {
        for (int i = 0; i < w->cboPayer->count(); ++i)
            if (w->cboPayer->itemText(i).startsWith(name))
                return pick(w->cboPayer, i);
        FAIL() << name.toStdString();
    }
    // A file that cannot be opened gives an empty string, so a missing file and an empty one look
    // the same to the caller.
    QString readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    vexa::test::MdiShell shell;
    // Points to the window now loaded. A test that unloads it must assign the result of the next
    // load before using w again.
    frmPrintCriteria* w = nullptr;
};

TEST_F(ReportWindow, OpensOnAllPayersWithTheImportedListAndThePayersByName)
{
    EXPECT_EQ(w->cboPayer->currentText(), u"ALL"_s);
    EXPECT_EQ(w->cboPayer->itemText(1), u"Imported Payers List"_s);
    EXPECT_TRUE(w->cboPayer->itemText(2).startsWith(u"Demo Cabinet Works Inc "_s));
    // A payer's item is 122 characters long, far more than its name, which is why the tests match
    // payers by their beginning.
    EXPECT_EQ(w->cboPayer->itemText(2).size(), 121 + 1);
    EXPECT_FALSE(w->fraTax->isEnabled());
    EXPECT_EQ(w->cboPayee->currentText(), u"SSN"_s);
}

TEST_F(ReportWindow, ViewWithAllShowsEveryPayersRecipientsUnderIt)
{
    click(w->cmdPreview);
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = vexa::test::textsOf(shown[0]);
    QStringList payers;
    // Keeps only the texts that begin like the demonstration payers' names; recipients and column
    // heads fall away.
    for (const QString& t : texts)
        if (t.startsWith(u"Demo "_s))
            payers << t;
    // The whole list is compared, so a missing payer, a repeated heading or another order fails as
    // well as a wrong number.
    EXPECT_EQ(payers,
        (QStringList { u"Demo Cabinet Works Inc  04-5550117"_s, u"Demo Prairie Savings Bank  36-5550380"_s,
            u"Demo Retirement Plan Trust  65-5550466"_s }));
    // The table Sys_Info must not be left behind once the preview has been made.
    EXPECT_FALSE(dbObject.TableExists(u"Sys_Info"_s));
}

TEST_F(ReportWindow, OnePayersFormReportWithItsCounts)
{
    // Switches from the payer and recipient lists to the tax form reports, which enables the frame
    // with the form choices.
    click(w->chkReport);
    EXPECT_TRUE(w->fraTax->isEnabled());
    EXPECT_EQ(w->chkReport->text(), u"View Tax Report (if unchecked)"_s);
    pickPayer(u"Demo Cabinet Works"_s);
    EXPECT_EQ(w->txtPayerID->text(), u"1"_s);
    EXPECT_EQ(w->cboEmployees->itemText(1), u"ALL"_s);
    click(w->option(u"1099MISC"_s));
    EXPECT_EQ(w->lblFiled->text(), u"Forms filed:         "_s);
    // Two forms exist and none is printed yet. The preview below must count the same two.
    EXPECT_EQ(w->lblFiledNum->text(), u"2"_s);
    EXPECT_EQ(w->lblPrintedNum->text(), u"0"_s);
    EXPECT_EQ(w->lblTotalNum->text(), u"0"_s);
    click(w->cmdPreview);
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = vexa::test::textsOf(shown[0]);
    EXPECT_TRUE(texts.contains(u"803-45-0303"_s));
    EXPECT_TRUE(texts.contains(u"8,640.00"_s));
    EXPECT_TRUE(texts.contains(u"14,400.00"_s));
    // The count is the text that follows its label. If the label were missing, indexOf would give
    // -1 and the first text would be compared, which fails the check without reading outside the
    // list.
    EXPECT_EQ(texts.at(texts.indexOf(u"Number of forms:"_s) + 1), u"2"_s);
    EXPECT_FALSE(w->option(u"1099MISC"_s)->isChecked()) << "the choice that made the report is cleared";
    EXPECT_FALSE(dbObject.TableExists(u"99MISC_Info"_s));

    // The form choice has just been cleared, so this count list is asked for with a payer alone
    // and covers several form types.
    click(w->chkTotalForm);
    ASSERT_TRUE(w->chkTotalForm->isChecked());
    click(w->cmdPrint); // the count list goes to a preview from either button
    ASSERT_EQ(shown.size(), 2);
    const QStringList totals = vexa::test::textsOf(shown[1]);
    // Takes the form's name and the text after it as a pair, so the 2 is tied to its own form and
    // not found elsewhere in the list.
    EXPECT_EQ(totals.mid(totals.indexOf(u"W-2"_s), 2), (QStringList { u"W-2"_s, u"2"_s }));
    EXPECT_EQ(totals.mid(totals.indexOf(u"1099-MISC"_s), 2), (QStringList { u"1099-MISC"_s, u"2"_s }));
    EXPECT_FALSE(w->chkTotalForm->isChecked());
}

// Walks one window through a chain of incomplete choices. Each step starts from what the step
// before left ticked or cleared, so the order of the clicks is part of the test.
TEST_F(ReportWindow, MessagesOfIncompleteChoices)
{
    click(w->chkReport);
    // The payer is still ALL and no form is chosen, so both are asked for.
    prompts.expectMsgBox(u"You need select a payer and a tax form first."_s, vbOK);
    click(w->cmdPreview);
    pickPayer(u"Demo Cabinet Works"_s);
    click(w->option(u"W2"_s));
    // The W-2 is not a form that the 1096 summarizes, so the tick on chk1096 cannot be served
    // along with this choice.
    click(w->chk1096);
    prompts.expectMsgBox(
        u"Please select one tax form that you would like \r\nto view/print its 1096 data."_s, vbOK);
    click(w->cmdPreview);
    EXPECT_EQ(shown.size(), 1) << "the W-2 report ran before the message";
    // The boxes for the 1096, the W-3 and the form counts exclude one another: ticking the next
    // one clears the one before.
    click(w->chkW3);
    EXPECT_FALSE(w->chk1096->isChecked());
    click(w->chkTotalForm);
    EXPECT_FALSE(w->chkW3->isChecked());
    // ALL stands for payer number 0. With the count box ticked it is accepted as the payer, but a
    // form is then required, whereas a single payer needs none.
    pickPayer(u"ALL"_s);
    EXPECT_EQ(w->txtPayerID->text(), u"0"_s);
    prompts.expectMsgBox(u"Please select a tax form first."_s, vbOK);
    click(w->cmdPreview);
}

TEST_F(ReportWindow, ExportsBothListsAsQuotedTextAndAsWorkbooks)
{
    // The type box's hint, as an earlier version stored it, is no type.
    exec(
        u"UPDATE COMPANY SET NAME = 'Cabinet Works, Inc', TYPE = 'Type (For W2 Only)' WHERE COMPANYID = 1"_s);
    // The payer was renamed after SetUp had opened the window, so the window is loaded again
    // before pickPayer looks for the new name.
    Forms::unload(w);
    settle();
    w = qobject_cast<frmPrintCriteria*>(Forms::load(u"frmPrintCriteria"_s));
    shell.showWindow(w);
    pickPayer(u"Cabinet Works, Inc"_s);
    const QString payers = dir.filePath(u"payers.txt"_s), payees = dir.filePath(u"payees.txt"_s);
    // One click asks for two files, the payers' first and the payees' second, and the answers are
    // queued in that order.
    prompts.expectShowSave(u"Export Payer File"_s, payers).expectShowSave(u"Export Payees File"_s, payees);
    prompts.expectMsgBox(u"Payer/Payee Information have been exported."_s, vbOK, u"Export Data"_s);
    click(w->cmdExport);
    // The payer file has a line with its creation time, a blank line, the column names and then
    // the rows, so index 3 is the first payer.
    const QStringList payerLines = readFile(payers).split(u"\r\n"_s);
    EXPECT_TRUE(payerLines[0].startsWith(u"This Payer File is created at: "_s));
    EXPECT_EQ(payerLines[1], QString());
    EXPECT_TRUE(payerLines[2].startsWith(u"Comp_ID,E_SSN,Name,Name2,"_s));
    // The second column is empty, and the name is quoted so that its comma does not split it into
    // two fields.
    EXPECT_TRUE(payerLines[3].startsWith(u"04-5550117,,\"Cabinet Works, Inc\","_s));
    EXPECT_FALSE(payerLines[3].contains(u"For W2"_s)) << payerLines[3].toStdString();
    const QStringList payeeLines = readFile(payees).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Blank lines are skipped here, which leaves the creation line and the column names, then the
    // payer's four recipients: 2 + 4 = 6.
    EXPECT_EQ(payeeLines.size(), 2 + 4);
    EXPECT_TRUE(payeeLines[1].endsWith(u",5498MSA"_s));
    EXPECT_EQ(count(u"ExportPayer"_s) + count(u"ExportPayee"_s), 0);

    // Changes the output from text to workbooks; the same export button now asks with the title
    // for the workbook.
    click(w->chkFormat);
    EXPECT_EQ(w->chkFormat->text(), u"Save in MS Excel (if unchecked)"_s);
    const QString book = dir.filePath(u"payers.xlsx"_s);
    // The payers' workbook is saved and the second dialog is cancelled by nullopt. No closing
    // message is queued, as a half-finished export does not report success.
    prompts.expectShowSave(u"Export Payers File"_s, book)
        .expectShowSave(u"Export Payees File"_s, std::nullopt);
    click(w->cmdExport);
    const vexa::wb::Workbook wb = vexa::wb::Workbook::load(book);
    // Rows and columns count from 1. The workbook has its column names in row 1, without the
    // creation line of the text file, so the payer is in row 2.
    EXPECT_EQ(wb.sheet(u"Sheet1"_s).text(1, 3), u"NAME"_s);
    EXPECT_EQ(wb.sheet(u"Sheet1"_s).text(2, 3), u"Cabinet Works, Inc"_s);
    EXPECT_EQ(wb.sheet(u"Sheet1"_s).text(1, 10), u"TYPE"_s);
    EXPECT_EQ(wb.sheet(u"Sheet1"_s).text(2, 10), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Payees.xlsx"_s))) << "cancel is cancel";
    EXPECT_EQ(count(u"ExportPayer"_s) + count(u"ExportPayee"_s), 0);
}

// Names that came in through an imported list and start like a formula open as text in a
// spreadsheet: in the text files an apostrophe leads them inside their quotes; the workbooks keep
// them as text cells.
TEST_F(ReportWindow, FieldsThatStartLikeFormulasAreWrittenAsText)
{
    struct Case {
        const char* column; // of PERSON, on the payer's recipient below
        int persId;
        QString stored;
        QString written; // the field in the text file
    };
    // One case for each leading character: equals, plus, minus, at, tab and carriage return. The
    // first also holds quotes, which are doubled inside the quoted field, after the apostrophe
    // that is put in front.
    const QList<Case> cases {
        { "NAME2", 3, u"=HYPERLINK(\"http://x\",\"y\")"_s, u"\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""_s },
        { "ADDRESS1", 3, u"+1+cmd|' /C calc'!A0"_s, u"\"'+1+cmd|' /C calc'!A0\""_s },
        { "CITY", 3, u"-2+3"_s, u"\"'-2+3\""_s },
        { "NAME2", 4, u"@SUM(A1:A9)"_s, u"\"'@SUM(A1:A9)\""_s },
        { "ADDRESS1", 4, u"\t=1+1"_s, u"\"'\t=1+1\""_s },
        { "CITY", 4, u"\r=1+1"_s, u"\"'\r=1+1\""_s },
    };
    // A column name cannot be bound as a parameter, so it is set into the statement; the values
    // are bound, which lets their quotes and control characters through unchanged.
    for (const Case& c : cases)
        exec(u"UPDATE PERSON SET [%1] = ? WHERE COMPANYID = 1 AND PERSID = ?"_s.arg(QLatin1String(c.column)),
            { c.stored, c.persId });
    exec(u"UPDATE COMPANY SET NAME = '=1+2' WHERE COMPANYID = 1"_s);
    Forms::unload(w);
    settle();
    w = qobject_cast<frmPrintCriteria*>(Forms::load(u"frmPrintCriteria"_s));
    shell.showWindow(w);
    pickPayer(u"=1+2"_s);

    const QString payers = dir.filePath(u"payers.txt"_s), payees = dir.filePath(u"payees.txt"_s);
    prompts.expectShowSave(u"Export Payer File"_s, payers).expectShowSave(u"Export Payees File"_s, payees);
    prompts.expectMsgBox(u"Payer/Payee Information have been exported."_s, vbOK, u"Export Data"_s);
    click(w->cmdExport);
    const QStringList payerLines = readFile(payers).split(u"\r\n"_s);
    // Stops the test before index 3 is read from a file that is too short or was not written.
    ASSERT_GT(payerLines.size(), 3);
    EXPECT_TRUE(payerLines[3].startsWith(u"04-5550117,,\"'=1+2\","_s)) << qPrintable(payerLines[3]);
    const QString payeeText = readFile(payees);
    // The commas on both sides tie the match to a whole field, so a value without its apostrophe
    // or its closing quote does not pass.
    for (const Case& c : cases)
        EXPECT_TRUE(payeeText.contains(u',' + c.written + u',')) << c.column << " " << qPrintable(c.written);
    // The form switches (-1 ticked) are numbers and stay as they were.
    EXPECT_TRUE(payeeText.contains(u",-1,"_s));
    // A number such as -1 begins with a minus too, but must not be given the apostrophe.
    EXPECT_FALSE(payeeText.contains(u",\"'-1\""_s));

    click(w->chkFormat);
    const QString payerBook = dir.filePath(u"payers.xlsx"_s), payeeBook = dir.filePath(u"payees.xlsx"_s);
    prompts.expectShowSave(u"Export Payers File"_s, payerBook)
        .expectShowSave(u"Export Payees File"_s, payeeBook);
    // The title of the closing message differs by format: Data Export for workbooks, Export Data
    // for text.
    prompts.expectMsgBox(u"Payer/Payee Information have been exported."_s, vbOK, u"Data Export"_s);
    click(w->cmdExport);
    // A formula cell would read as its result; a text cell reads as typed.
    EXPECT_EQ(vexa::wb::Workbook::load(payerBook).sheet(u"Sheet1"_s).text(2, 3), u"=1+2"_s);
    const vexa::wb::Workbook payeeWorkbook = vexa::wb::Workbook::load(payeeBook);
    const vexa::wb::Sheet& sheet = payeeWorkbook.sheet(u"Sheet1"_s);
    // Gathers the cells below the column names, so the cases can be looked up without knowing
    // their columns. They must equal the stored values, with no apostrophe added.
    QStringList cells;
    for (int r = 2; r <= sheet.rowCount(); ++r)
        for (int col = 1; col <= sheet.columnCount(); ++col)
            cells << sheet.text(r, col);
    for (const Case& c : cases)
        EXPECT_TRUE(cells.contains(c.stored)) << c.column << " " << qPrintable(c.stored);
}

TEST_F(ReportWindow, AnUnwritableFileIsToldWithItsReasonAndTheWorkTablesEmptied)
{
    // The folder does not exist, so the first file already fails. Only one dialog is queued,
    // because the export ends there and does not ask for the payees' file.
    prompts.expectShowSave(u"Export Payer File"_s, dir.filePath(u"no/such/folder/ALL.txt"_s));
    prompts.expectMsgBox(u"The file could not be written: "_s, vbOK);
    click(w->cmdExport);
    EXPECT_EQ(count(u"ExportPayer"_s) + count(u"ExportPayee"_s), 0);
}

// Either list, as text or as a workbook, on a disk with no room: the full disk is told, nothing is
// said to be exported, and the user's file it was to replace, or the new name, is as it was. The
// database in use is refused as the file to write.
TEST_F(ReportWindow, AFullDiskOrTheDatabaseInUseIsToldAndNoFileChanges)
{
    // Prepares a full disk with a file of the user's, mine.txt, and the unused name new.txt;
    // targets() gives both to the loop.
    const vexa::test::FullDiskWithAUsersFile disk(dir.filePath(u"stick"_s), u"mine.txt"_s, u"new.txt"_s);
    // Where such a disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.disk.why;
    // Counted beforehand, to show later that the refused export left the database's own rows
    // alone.
    const qint64 payers = count(u"COMPANY"_s);
    struct Case {
        const char* format;
        QString dialog;
        QString what; // as the full disk names it
    };
    const Case cases[] = {
        { "text", u"Export Payer File"_s, u"file"_s },
        { "workbook", u"Export Payers File"_s, u"workbook"_s },
    };
    for (const Case& c : cases) {
        for (const QString& target : disk.targets()) {
            SCOPED_TRACE(std::string(c.format) + " at " + target.toStdString());
            prompts.expectShowSave(c.dialog, target);
            prompts.expectMsgBox(
                u"The disk that holds the %1 %2 is full. Make room on it, then try again."_s.arg(
                    c.what, QDir::toNativeSeparators(target)),
                vbOK);
            click(w->cmdExport);
            // Checked after each click, so a prompt that did not come is reported under the trace
            // of its own format and target.
            prompts.verify();
            EXPECT_TRUE(disk.asItWas());
        }
        // demo is the path of the database that the window is reading at this moment, so writing
        // there would destroy it.
        prompts.expectShowSave(c.dialog, demo);
        prompts.expectMsgBox(
            u"The file you chose is the database in use:\r\n%1\r\nPlease choose another file."_s.arg(demo),
            vbOK);
        click(w->cmdExport);
        prompts.verify();
        EXPECT_TRUE(vexa::test::isDatabaseFile(demo));
        EXPECT_EQ(count(u"COMPANY"_s), payers);
        EXPECT_EQ(count(u"ExportPayer"_s) + count(u"ExportPayee"_s), 0);
        // Turns text into workbooks for the second round. The cases must therefore stay in this
        // order, text first.
        click(w->chkFormat);
    }
}

// The program's lock file typed as the name of either list, as text or as a workbook, and a file of
// the user's marked read-only: each is refused in words that say why, nothing is said to be
// exported, and the file stays byte for byte.
TEST_F(ReportWindow, TheProgramsLockAndAFileMarkedReadOnlyAreRefusedAndKept)
{
    // Makes the test's folder the program's home, so that the lock file written there counts as
    // the program's own.
    const vexa::test::EnvironmentValue home("VEXA_HOME", dir.path().toUtf8());
    const QString lock = dir.filePath(u"vexa2013.lock"_s);
    const QString mine = dir.filePath(u"mine.txt"_s);
    for (const QString& path : { lock, mine }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(path == lock ? QByteArray("4242\n") : QByteArray("the user's own file"));
    }
    // Taken away only after the contents are written, since the file could not be opened for
    // writing afterwards.
    ASSERT_TRUE(QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const struct {
        QString target;
        QString words;
    } targets[] = {
        { lock,
            u"The file you chose is the program's lock file, which keeps a second copy of the program from "
            "opening the same database:\r\n%1\r\nPlease choose another file."_s.arg(lock) },
        { mine,
            u"The file %1 is read-only, so it was left as it is. Choose another file, or make this one "
            "writable, then try again."_s.arg(mine) },
    };
    // The two titles stand for the two formats, text and then workbook, and the click at the end
    // of the round makes the change between them.
    for (const char* dialog : { "Export Payer File", "Export Payers File" }) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(dialog) + " at " + t.target.toStdString());
            const QByteArray before = readFile(t.target).toUtf8();
            prompts.expectShowSave(QString::fromLatin1(dialog), t.target);
            prompts.expectMsgBox(t.words, vbOK);
            click(w->cmdExport);
            prompts.verify();
            EXPECT_EQ(readFile(t.target).toUtf8(), before);
            // No partly written file may stay beside the target. Hidden must be asked for, because
            // names that begin with a dot are otherwise left out of the listing on Unix.
            EXPECT_EQ(
                QDir(dir.path()).entryList({ u".*.part"_s }, QDir::Files | QDir::Hidden), QStringList());
            EXPECT_EQ(count(u"ExportPayer"_s) + count(u"ExportPayee"_s), 0);
        }
        click(w->chkFormat);
    }
    // Makes the file writable again, as a read-only file can keep its folder from being removed on
    // Windows.
    QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// SetUp clears the shared state, so the payer found there comes from this window. SelectedPayerID
// holds the payer's name text here, not the number shown in txtPayerID.
TEST_F(ReportWindow, ClosingHandsTheChosenPayerOn)
{
    pickPayer(u"Demo Prairie"_s);
    click(w->cmdClose);
    settle();
    EXPECT_TRUE(sharedState().SelectedPayerID.startsWith(u"Demo Prairie Savings Bank Trust Department"_s));
    EXPECT_FALSE(Forms::loaded(u"frmPrintCriteria"_s));
}

} // namespace
