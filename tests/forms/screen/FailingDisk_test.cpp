// The commands a user meets a failing disk with, on the demonstration file: a disk or a network
// share that fails the writes (the file made unchangeable while the program has it open), one that
// fails the reads as well (the engine tells such a read as a damaged page), a folder that refuses the
// journal a change opens beside the file. A stored form's save and the closing after it, the list
// window's Delete and another payer, the payer window's Save, a workbook import, last year's load and
// the roll-forward, the demonstration import, the e-file: each message names the cause, no run-time
// error reaches the user, and no table changes. The list window's Delete also meets another program
// that reads the file past the lock wait, which refuses its commit: every delete not kept leaves the
// screen showing the stored form, and a second Delete once the disk is sound deletes it. A file damaged
// on a sound disk is named as damaged. A share that stops answering the looks at the file is a read
// that failed, never a file replaced, beside a file really replaced or deleted under the program.
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "import/DemoImport.h"
#include "import/ImportEntry.h"
#include "import/LastYearFiles.h"
#include "import/RollForward.h"
#include "import/TaxFileImport.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"

#include "StoredFormList.h"

#include "support/DamagedPage.h"
#include "support/FailingDisk.h"
#include "support/ImportWorkbook.h"
#include "support/OtherProgram.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <utility>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

// How the disk fails: its writes, its reads as well, or the journal's creation; or, the disk sound,
// another program reads the file past the lock wait, so that a change is refused at its commit; or
// every look at the file fails (the open file still reads); or the file is replaced by another copy,
// or deleted, under the program.
enum class Mode { Writes, Reads, Journal, Commit, Look, Replaced, Deleted };
// What the user does when it does.
enum class Path {
    SaveAndClose,
    Delete,
    OtherPayer,
    PayerSave,
    Import,
    LastYearsLoad,
    RollForward,
    DemoImport,
    Efile,
    EfileOpened
};
// How the windows go after a failed save.
enum class Closing { List, Screen, Sweep };

struct Case {
    Path path;
    Mode mode;
    const char* form = "W2";
    Closing closing = Closing::List;
    bool yesFirst = false;
    // After a refused Delete, the user clicks Delete again rather than Save.
    bool deletesAgain = false;
};

std::string nameOf(const Case& c)
{
    static const char* const paths[] = { "save and close", "Delete", "another payer", "payer Save", "import",
        "last year's load", "roll-forward", "demonstration import", "e-file", "e-file opened" };
    static const char* const modes[] = { "writes fail", "reads fail", "journal refused", "commit refused",
        "looks fail", "file replaced", "file deleted" };
    static const char* const closings[] = { "Close", "the screen's own close box", "the sweep" };
    std::string name = std::string(paths[int(c.path)]) + ", " + modes[int(c.mode)];
    if (c.path == Path::SaveAndClose)
        name += std::string(", ") + c.form + ", " + closings[int(c.closing)]
            + (c.yesFirst ? ", Yes first" : "");
    if (c.path == Path::Delete)
        name += std::string(", ") + c.form + (c.deletesAgain ? ", Delete again" : ", then Save");
    return name;
}

class FailingDiskPaths : public vexa::test::StoredFormList {
protected:
    void SetUp() override
    {
        StoredFormList::SetUp();
        disk = std::make_unique<vexa::test::FailingDisk>(demo);
        ASSERT_TRUE(disk->registered);
        // Opened again, through the disk that can fail.
        open(demo);
    }
    void TearDown() override
    {
        heal();
        StoredFormList::TearDown();
        disk.reset();
    }

    void arm(Mode mode)
    {
        switch (mode) {
        case Mode::Writes:
            disk->failWrites();
            break;
        case Mode::Reads:
            disk->failReads();
            disk->failWrites();
            break;
        case Mode::Journal:
            disk->refuseJournal();
            break;
        case Mode::Commit:
            reader = std::make_unique<vexa::test::OtherProgram>(demo);
            reader->read();
            reader->holdPastTheWait();
            break;
        case Mode::Look:
            ASSERT_TRUE(disk->failLooks());
            break;
        case Mode::Replaced:
            ASSERT_TRUE(disk->replaceFile());
            break;
        case Mode::Deleted:
            ASSERT_TRUE(disk->deleteFile());
            break;
        }
    }
    // The disk sound again, and the other program gone.
    void heal()
    {
        disk->heal();
        if (reader) {
            reader->release();
            EXPECT_GE(reader->waits, 1);
        }
        reader.reset();
    }
    // The words of the disk's fault and then `outcome`; what was meant as a read is told as a read, and
    // so is a change where the look at the file failed.
    QString told(Mode mode, const QString& outcome, bool read = false) const
    {
        if (mode == Mode::Commit)
            return u"Another program holds the database %1 locked: nothing can be saved in it while it does. "
                   "Close that program, then try again. %2"_s.arg(QDir::toNativeSeparators(demo), outcome);
        if (mode == Mode::Replaced || mode == Mode::Deleted)
            return u"The database %1 was replaced by another program (a Compact or a Restore elsewhere): "
                   u"close "
                   "and start the program again. %2"_s.arg(QDir::toNativeSeparators(demo), outcome);
        const bool readWords = read || mode == Mode::Reads || mode == Mode::Look;
        return u"The database %1 could not be %2: the disk or the network failed. %3"_s.arg(
            QDir::toNativeSeparators(demo), readWords ? u"read"_s : u"written"_s, outcome);
    }
    // Whether the stored form cannot be read again after the refused save, until the disk is sound: the
    // change the disk keeps from being undone, or a disk that fails its reads. A change refused before
    // it made its journal (a folder that refuses it, a file that cannot be looked at or is no longer
    // at its path) leaves nothing to undo, and the file the program holds still reads.
    static bool unreadAfterASave(Mode mode) { return mode == Mode::Writes || mode == Mode::Reads; }
    // Every table but the failure log, as it stands.
    std::vector<vexa::test::TableSnapshot> everyTable()
    {
        std::vector<vexa::test::TableSnapshot> all;
        for (const QString& table : handle().TableNames())
            if (table != u"SQLErrors"_s)
                all.push_back(snapshot(table));
        return all;
    }

    void removeHisForm(const FormDescriptor& form)
    {
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
            { persId });
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId });
    }
    // His stored form shown on its screen beside the list window.
    EntryScreen* showHisStoredForm(const FormDescriptor& form)
    {
        storeFinishedForm(form, persId, tin);
        EntryScreen* screen = openScreen(form);
        if (!screen)
            return nullptr;
        input::clickLine(list->lstFinishedW2, tin);
        return screen->shownTIN() == tin ? screen : nullptr;
    }
    // His form carries the payer as the payer's record holds it, as a form saved on the screen does: an
    // unchanged save of it writes no other row of the payer's.
    void givePayerAsHeld(const FormDescriptor& form)
    {
        const vexa::forms::PayerColumns& p = form.party.payer;
        const std::pair<QString, const char*> lines[]
            = { { p.address1, "Address1" }, { p.address2, "Address2" },
                  { p.cityLine, "City || ', ' || State || ' ' || Zip" }, { p.phone, "Telephone" } };
        QStringList set;
        for (const auto& [column, held] : lines)
            if (!column.isEmpty())
                set << u"%1 = (SELECT %2 FROM COMPANY WHERE COMPANYID = 1)"_s.arg(
                    vexa::db::quoteIdent(column), QString::fromUtf8(held));
        exec(u"UPDATE %1 SET %2 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                 vexa::db::quoteIdent(form.table), set.join(u", "_s)),
            { persId });
    }
    // The way the windows are closed.
    void close(Closing closing, EntryScreen* screen)
    {
        switch (closing) {
        case Closing::List:
            input::click(list->cmdClose);
            break;
        case Closing::Screen:
            dynamic_cast<QWidget*>(screen)->parentWidget()->close();
            break;
        case Closing::Sweep:
            Forms::unloadAllExcept({ u"frmMain"_s });
            break;
        }
        input::settle();
    }

    // An import run on the disk failing as `mode` has it, `command` giving whether it was done and
    // what it said: it names the disk's fault, imports nothing, and no table changes.
    template <typename Command> void expectNothingImported(Mode mode, Command command)
    {
        const auto before = everyTable();
        arm(mode);
        std::pair<bool, QString> result;
        EXPECT_NO_THROW(result = command());
        disk->heal();
        EXPECT_FALSE(result.first);
        EXPECT_EQ(result.second, told(mode, u"Nothing was imported."_s));
        expectSame(before, everyTable());
    }

    void run(const Case& c);
    void saveAndClose(const Case& c);
    void deleteForm(const Case& c);
    void otherPayer(Mode mode);
    void payerSave(Mode mode);
    void import(Mode mode);
    void lastYearsLoad(Mode mode);
    void rollForward(Mode mode);
    void demoImport(Mode mode);
    void efile(Mode mode);
    void efileOpened(Mode mode);

    std::unique_ptr<vexa::test::FailingDisk> disk;
    std::unique_ptr<vexa::test::OtherProgram> reader;
    const int persId = 901;
    const QString tin = u"803-46-1901"_s;
};

void FailingDiskPaths::run(const Case& c)
{
    switch (c.path) {
    case Path::SaveAndClose:
        saveAndClose(c);
        break;
    case Path::Delete:
        deleteForm(c);
        break;
    case Path::OtherPayer:
        otherPayer(c.mode);
        break;
    case Path::PayerSave:
        payerSave(c.mode);
        break;
    case Path::Import:
        import(c.mode);
        break;
    case Path::LastYearsLoad:
        lastYearsLoad(c.mode);
        break;
    case Path::RollForward:
        rollForward(c.mode);
        break;
    case Path::DemoImport:
        demoImport(c.mode);
        break;
    case Path::Efile:
        efile(c.mode);
        break;
    case Path::EfileOpened:
        efileOpened(c.mode);
        break;
    }
}

// The W-2 or a form of the family, a box typed and saved, then closed as a user closes it after the
// failed save: by the list window's Close, the screen's own close box or the main window's sweep
// (Exit, Close), the question answered No, or Yes (the save fails again and the window stays) and then
// No.
void FailingDiskPaths::saveAndClose(const Case& c)
{
    const FormDescriptor& form = *vexa::forms::findForm(QString::fromUtf8(c.form));
    const bool w2 = form.key == u"W2"_s;
    EntryScreen* screen = showHisStoredForm(form);
    ASSERT_TRUE(screen);
    auto* box = dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(w2 ? u"txt16_1"_s : u"txtAcct"_s);
    ASSERT_TRUE(box);
    input::type(box, w2 ? u"500"_s : u"ACC-9"_s);

    const auto before = everyTable();
    arm(c.mode);
    prompts.expectMsgBox(told(c.mode, u"Nothing was saved."_s), vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_FALSE(sharedState().FormSaved);
    EXPECT_EQ(screen->shownTIN(), tin);

    const QString question
        = u"Save the changes to the %1 form of Avery L Hollister first?"_s.arg(form.shownName);
    if (c.yesFirst) {
        prompts.expectMsgBox(question, vbYes);
        prompts.expectMsgBox(told(c.mode, u"Nothing was saved."_s), vbOK);
        close(c.closing, screen);
        prompts.verify();
        ASSERT_TRUE(list);
        EXPECT_EQ(screen->shownTIN(), tin);
    }
    // No: the stored form is read again, which the change the disk keeps from being undone (or a
    // disk that fails its reads) does not let happen; a change refused before its journal lets it.
    prompts.expectMsgBox(question, vbNo);
    if (unreadAfterASave(c.mode))
        prompts.expectMsgBox(told(c.mode, u"The form could not be read."_s, true), vbOK);
    // The screen goes first (the sweep takes the last window loaded first): the W-2's tells of its
    // W-3; the 1096, with no form saved since it was built, has nothing to catch up with unless the
    // list window goes with the screen still shown.
    if (w2 || c.closing == Closing::List)
        prompts.expectMsgBox(
            told(c.mode, u"The %1 keeps the figures last stored."_s.arg(w2 ? u"W-3"_s : u"1096"_s)), vbOK);
    close(c.closing, screen);
    prompts.verify();
    done();
    prompts.verify();

    disk->heal();
    expectSame(before, everyTable());
    removeHisForm(form);
}

// Yes to the list window's Delete of his stored form (and to the W-2C's own question, which deletes it
// itself): the delete the file did not keep leaves the screen showing the form as stored, its boxes,
// no void mark, the button reading "&Delete" and the form still in the right list; an unchanged Save
// then keeps it as it is, and a second Delete, the disk sound again, deletes it.
void FailingDiskPaths::deleteForm(const Case& c)
{
    const FormDescriptor& form = *vexa::forms::findForm(QString::fromUtf8(c.form));
    storeFinishedForm(form, persId, tin);
    givePayerAsHeld(form);
    EntryScreen* screen = openScreen(form);
    ASSERT_TRUE(screen);
    input::clickLine(list->lstFinishedW2, tin);
    ASSERT_EQ(screen->shownTIN(), tin);
    const QStringList stored = screen->shownBoxes();
    ASSERT_FALSE(screen->voidMarked());
    const auto before = everyTable();
    const bool w2c = form.key == u"W2C";
    const auto confirmed = [&] {
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
        if (w2c)
            prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes, u"W2C Deletion"_s);
    };
    arm(c.mode);
    confirmed();
    // A delete the file refused as it ended (its commit) stands behind its words as stored; one whose
    // own save failed (a read, the journal) says so from the middle of the save.
    prompts.expectMsgBox(told(c.mode, u"Nothing was deleted."_s), vbOK).whileShown([&] {
        if (c.mode == Mode::Reads || c.mode == Mode::Journal)
            return;
        EXPECT_EQ(screen->shownBoxes(), stored) << "behind the words that say why";
        EXPECT_FALSE(screen->voidMarked());
    });
    input::click(list->cmdDelete);
    prompts.verify();
    EXPECT_EQ(screen->shownBoxes(), stored);
    EXPECT_FALSE(screen->voidMarked());
    EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);
    EXPECT_GE(vexa::test::input::lineOf(list->lstFinishedW2, tin), 0);
    EXPECT_EQ(screen->shownTIN(), tin);
    heal();
    expectSame(before, everyTable());

    if (c.deletesAgain) {
        // The click beside the first, on the window as the refusal left it.
        confirmed();
        input::click(list->cmdDelete);
        prompts.verify();
        EXPECT_EQ(storedForms(form, persId), 0);
        EXPECT_LT(vexa::test::input::lineOf(list->lstFinishedW2, tin), 0);
        EXPECT_GE(vexa::test::input::lineOf(list->lstEmployee, tin), 0);
        EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);
        // The screen is emptied for the next form, as after any delete.
        EXPECT_TRUE(screen->shownTIN().isEmpty()) << screen->shownTIN().toStdString();
        EXPECT_FALSE(screen->voidMarked());
        done();
        removeHisForm(form);
        return;
    }
    // The Save moves on to the next line: his form, read again, is as it was.
    if (w2c)
        prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(storedForms(form, persId), 1);
    input::clickLine(list->lstFinishedW2, tin);
    EXPECT_EQ(screen->shownBoxes(), stored);
    done();
    removeHisForm(form);
}

// Another payer picked in the list window.
void FailingDiskPaths::otherPayer(Mode mode)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    ASSERT_TRUE(openScreen(form));
    const auto before = everyTable();
    arm(mode);
    // The lists are filled through a work table the fill writes: whatever fails, they cannot be shown.
    prompts.expectMsgBox(told(mode, u"The recipient lists could not be read."_s, true), vbOK);
    input::pick(
        list->cboCompany, list->cboCompany->findText(u"Demo Prairie Savings Bank"_s, Qt::MatchContains));
    prompts.verify();
    disk->heal();
    done();
    expectSame(before, everyTable());
}

// The payer window's Save of a stored payer's retyped city: the check of his EIN against the known
// prefixes reads the database too, and a read that fails is no verdict on his number.
void FailingDiskPaths::payerSave(Mode mode)
{
    auto* w = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
    ASSERT_TRUE(w);
    shell.showWindow(w);
    input::pick(w->cboCompany, w->cboCompany->findData(1));
    input::enter(w->txtCity);
    input::erase();
    input::keys(u"Columbia"_s);
    const auto before = everyTable();
    arm(mode);
    prompts.expectMsgBox(told(mode, u"Nothing was saved."_s), vbOK);
    input::click(w->cmdSave);
    prompts.verify();
    EXPECT_EQ(w->txtCity->text(), u"Columbia"_s);
    disk->heal();
    prompts.expectMsgBox(u"Save the changes to %1 first?"_s.arg(payerName), vbNo);
    done();
    prompts.verify();
    expectSame(before, everyTable());
}

// A workbook of 1099-MISC forms imported for the payer, read, staged and appended as the import
// window does.
void FailingDiskPaths::import(Mode mode)
{
    const QString workbook = filePath(u"misc.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s), vexa::test::miscRows());
    vexa::forms::ImportContext c;
    c.companyId = 1;
    c.payer = { u"04-5550117"_s, payerName, {}, u"100 Demo Way"_s, {}, u"Springfield, IL 62701"_s,
        u"2175550100"_s };
    c.rowCount = 3;
    c.path = workbook;
    c.mode = vexa::forms::ImportMode::Overwrite;
    const vexa::import::ImportEntry entry = *vexa::import::importEntry(u"1099MISC"_s);
    expectNothingImported(mode, [&] {
        vexa::forms::ImportResult result = vexa::import::ImportTaxWorkbook(entry, c);
        if (result.done())
            result = vexa::import::AppendImportedTaxFile(entry, c);
        return std::pair { result.status != vexa::forms::ImportResult::Status::Failed, result.message };
    });
}

// Last year's files loaded into the file.
void FailingDiskPaths::lastYearsLoad(Mode mode)
{
    const QString folder = filePath(u"lastyear"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fixtures = vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s;
    for (const QString& name : { u"Filers.xml"_s, u"Recipients.xml"_s }) {
        if (!QFile::exists(QDir(folder).filePath(name))) {
            ASSERT_TRUE(QFile::copy(fixtures + name, QDir(folder).filePath(name)));
        }
    }
    if (!dbObject.TableExists(u"NOXML"_s)) {
        ASSERT_TRUE(dbObject.CreateNOXML());
    }
    expectNothingImported(mode, [&] {
        const vexa::import::LastYearLoad load = vexa::import::loadLastYearFiles(folder);
        return std::pair { load.ok, load.message };
    });
}

// Last year's payers brought forward as payers of this year.
void FailingDiskPaths::rollForward(Mode mode)
{
    exec(u"DELETE FROM Filer"_s);
    exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1, Address1, City, State, Zip) "
         "VALUES (1, '47-5550999', 'Last Year Payer', '1 Old Rd', 'Greenville', 'SC', '29601')"_s);
    expectNothingImported(mode, [] {
        const vexa::import::RollForwardResult result = vexa::import::rollForwardAllPayers();
        return std::pair { result.ok, result.message };
    });
    exec(u"DELETE FROM Filer"_s);
}

// The demonstration database shipped with the program imported over the file's data. It stands in a
// folder of its own, which the looks at the program's file that fail leave alone.
void FailingDiskPaths::demoImport(Mode mode)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shipped = vexa::test::copyDemoDatabase(folder.path());
    ASSERT_FALSE(shipped.isEmpty());
    expectNothingImported(mode, [&] {
        const vexa::import::DemoImportResult result = vexa::import::importDemoDatabase(shipped);
        return std::pair { result.done, result.message };
    });
}

// The e-file window's Export of the payer's forms, every one picked.
void FailingDiskPaths::efile(Mode mode)
{
    auto* w = qobject_cast<frmTaxEfile*>(Forms::load(u"frmTaxEfile"_s));
    ASSERT_TRUE(w);
    shell.showWindow(w);
    input::settle();
    input::pick(w->cboPayer, w->cboPayer->findText(payerName, Qt::MatchStartsWith));
    input::click(w->cmdSelectAll);
    ASSERT_GT(w->lstPayees->selectedItems().size(), 0);
    const auto before = everyTable();
    arm(mode);
    // The forms are read first: only then is the file asked for, and the export recorded.
    if (mode != Mode::Reads)
        prompts.expectShowSave(u"Create 1099MISC Spreadsheet"_s, filePath(u"efile.xlsx"_s));
    prompts.expectMsgBox(told(mode, u"Nothing was exported."_s), vbOK);
    input::click(w->cmdExport);
    prompts.verify();
    disk->heal();
    done();
    expectSame(before, everyTable());
    EXPECT_FALSE(QFile::exists(filePath(u"efile.xlsx"_s)));
}

// The e-file window opened and the payer picked on the disk that fails: lists that could not be read
// are said so, never taken for a payer with nothing to export.
void FailingDiskPaths::efileOpened(Mode mode)
{
    const auto before = everyTable();
    arm(mode);
    if (mode == Mode::Reads)
        prompts.expectMsgBox(told(mode, u"The lists could not be read."_s), vbOK);
    auto* w = qobject_cast<frmTaxEfile*>(Forms::load(u"frmTaxEfile"_s));
    ASSERT_TRUE(w);
    shell.showWindow(w);
    input::settle();
    prompts.verify();
    // Only a read that fails keeps the payers from the window; writes it does not need.
    EXPECT_EQ(w->cboPayer->count() > 0, mode != Mode::Reads);
    if (mode != Mode::Reads) {
        input::pick(w->cboPayer, w->cboPayer->findText(payerName, Qt::MatchStartsWith));
        EXPECT_GT(w->lstPayees->count(), 0);
    }
    EXPECT_FALSE(w->lblMessage->isVisible());
    EXPECT_FALSE(w->cmdExport->isEnabled() && mode == Mode::Reads);
    disk->heal();
    done();
    expectSame(before, everyTable());
}

TEST_F(FailingDiskPaths, EachPathNamesTheDiskAndChangesNothing)
{
    std::vector<Case> cases;
    for (const char* form : { "W2", "1099MISC" })
        for (const Closing closing : { Closing::List, Closing::Screen, Closing::Sweep })
            for (const bool yesFirst : { false, true })
                if (!yesFirst || closing == Closing::List)
                    cases.push_back({ Path::SaveAndClose, Mode::Writes, form, closing, yesFirst });
    for (const Mode mode : { Mode::Reads, Mode::Journal }) {
        cases.push_back({ Path::SaveAndClose, mode, "W2", Closing::List, true });
        cases.push_back({ Path::SaveAndClose, mode, "W2", Closing::Screen });
        cases.push_back({ Path::SaveAndClose, mode, "1099MISC", Closing::Sweep });
    }
    for (const Mode mode : { Mode::Writes, Mode::Reads, Mode::Journal, Mode::Commit })
        for (const char* form : { "1099MISC", "W2", "W2G", "1098T", "1099INT", "1099C", "W2C" })
            for (const bool again : { false, true })
                cases.push_back({ .path = Path::Delete, .mode = mode, .form = form, .deletesAgain = again });
    for (const Path path : { Path::OtherPayer, Path::PayerSave, Path::Import, Path::LastYearsLoad,
             Path::RollForward, Path::DemoImport, Path::Efile, Path::EfileOpened })
        for (const Mode mode : { Mode::Writes, Mode::Reads, Mode::Journal })
            cases.push_back({ path, mode });
    // The look at the file fails beside a file really replaced or deleted: the W-2's save (twice, with
    // Yes first) and the W-3's update as the window closes, and the demonstration import.
    for (const Mode mode : { Mode::Look, Mode::Replaced, Mode::Deleted }) {
        cases.push_back({ Path::SaveAndClose, mode, "W2", Closing::List, true });
        cases.push_back({ Path::SaveAndClose, mode, "W2", Closing::Sweep });
        cases.push_back({ Path::DemoImport, mode });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c));
        run(c);
        prompts.verify();
        heal();
    }
}

// One page of the W-2 table overwritten, on a disk that reads every page whole: the W-2's save, the
// reading again after No and the W-3's update name the file as damaged, with the way out, and no
// run-time error reaches the user; the other tables are as they were.
TEST_F(FailingDiskPaths, ADamagedFileIsNamedAsDamagedWithTheWayOut)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"W2"_s);
    EntryScreen* screen = showHisStoredForm(form);
    ASSERT_TRUE(screen);
    input::type(dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(u"txt16_1"_s), u"500"_s);
    const auto recipients = snapshot(u"PERSON"_s);
    const auto payers = snapshot(u"COMPANY"_s);
    vexa::test::damageTablePage(demo, form.table);
    const QString damaged
        = u"The database %1 is damaged. Restore a backup copy of it (Utilities, Backup/Restore "
          "DB). %2"_s.arg(QDir::toNativeSeparators(demo));

    prompts.expectMsgBox(damaged.arg(u"Nothing was saved."_s), vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_EQ(screen->shownTIN(), tin);
    prompts.expectMsgBox(u"Save the changes to the W-2 form of Avery L Hollister first?"_s, vbNo);
    prompts.expectMsgBox(damaged.arg(u"The form could not be read."_s), vbOK);
    prompts.expectMsgBox(damaged.arg(u"The W-3 keeps the figures last stored."_s), vbOK);
    close(Closing::List, screen);
    prompts.verify();
    done();
    prompts.verify();
    EXPECT_TRUE(vexa::test::sameRows(recipients, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(payers, snapshot(u"COMPANY"_s)));
    // The sound disk took the log of the statements the damage stopped.
    expectedFailures = vexa::test::loggedFailures(handle()) - logAtStart.failures;
    EXPECT_GT(expectedFailures, 0);
}

// A disk or a share that fails one read of the W-2's save and then reads again: the save names the
// failed read, not a damaged file, and keeps nothing; the next Save stores the box.
TEST_F(FailingDiskPaths, AReadThatFailsOnceIsAFailedReadAndTheNextSaveStores)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"W2"_s);
    EntryScreen* screen = showHisStoredForm(form);
    ASSERT_TRUE(screen);
    input::type(dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(u"txt16_1"_s), u"500"_s);
    const auto before = everyTable();
    const QString stateWages = u"SELECT STWGS_LN1 FROM W2 WHERE COMPFEDID = 1 AND PERSID = ?"_s;

    disk->failNextRead();
    prompts.expectMsgBox(told(Mode::Reads, u"Nothing was saved."_s), vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_FALSE(sharedState().FormSaved);
    EXPECT_EQ(screen->shownTIN(), tin);
    expectSame(before, everyTable());

    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(value(stateWages, { persId }).toDouble(), 500.0);
    done();
    removeHisForm(form);
}

} // namespace
