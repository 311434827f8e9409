// The imports on a file an earlier build wrote with TINs pasted with a blank around them, once it is
// opened: each import finds the recipient it holds under the TIN as it reads, and no second recipient of
// one TIN arises.
#include "FormImportSession.h"
#include "FormRows.h"

#include "common/SchemaUpgrades.h"
#include "efile/modEfile.h"
#include "import/DemoImport.h"
#include "import/LastYearFiles.h"
#include "import/RecipientListImport.h"
#include "import/RollForward.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/EarlierTinLayouts.h"
#include "support/OtherProgram.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::forms::ImportMode;

namespace {

class StoredTinImport : public vexa::test::FormImportSession {
protected:
    void SetUp() override
    {
        FormImportSession::SetUp();
        // The demonstration payer's recipients as a build before the trim kept them: Oakline's EIN with
        // a space after it, Hollister's SSN with a no-break space before it, Quenby's with a tab after it,
        // on their record and on their forms.
        exec(u"PRAGMA user_version = 2"_s);
        for (const auto& [persId, tin] : { std::pair { 4, u"36-5550242 "_s },
                 std::pair { 1, u"\u00A0801-24-0101"_s }, std::pair { 2, u"802-31-0202\t"_s } }) {
            exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = ?"_s, { tin, persId });
            exec(u"UPDATE [1099MISC] SET R_SSN = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s, { tin, persId });
            exec(u"UPDATE W2 SET EE_SSN = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s, { tin, persId });
        }
        ASSERT_TRUE(modStartup::UpgradeSchema());
    }
    qint64 holders(const QString& tin) { return count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = ?"_s, { tin }); }
};

// A form import's row of a held TIN under another last name is the conflict it is with the recipient
// held (on the 1099-MISC and on the W-2 alike): listed, and nothing of it stored.
TEST_F(StoredTinImport, AFormRowOfAHeldTinUnderAnotherNameIsAConflict)
{
    const struct {
        const char* key;
        QString tin;
        QString note;
    } cases[] = {
        { "1099MISC", u"36-5550242"_s,
            u"Same TIN with different First and Last Name; change the name in the recipient window first"_s },
        { "W2", u"801-24-0101"_s,
            u"Same SSN with different First and Last Name; change the name in the recipient window first"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(QString::fromLatin1(c.key));
        const auto before = written(form);
        const vexa::forms::ImportContext context
            = importSheet(form.key, QString::fromUtf8(form.appendGroup.entry), ImportMode::Add,
                { vexa::test::importableRow(form, c.tin, u"Otherly"_s, true) });
        EXPECT_EQ(context.counts.appended, 0);
        EXPECT_EQ(errorList(1, form.appendRules.fileType(form.key)),
            QStringList { c.tin + u"|Otherly|"_s + c.note });
        EXPECT_EQ(holders(c.tin), 1);
        expectSame(before, written(form));
    }
}

// A recipient list of one row of payer 1, for an import by Add: Mara Otherly under `tin`.
vexa::forms::ImportContext recipientList(const QString& book, const QString& tin)
{
    const auto tpl
        = vexa::wb::Workbook::load(QDir(vexa::test::programFolder()).filePath(u"PayeeList.xlsx"_s));
    const vexa::wb::Sheet& heads = tpl.sheetAt(0);
    vexa::wb::WorkbookWriter w(book);
    const int sheet = w.addSheet(heads.name());
    for (int c = 1; c <= heads.columnCount(); ++c)
        w.writeText(sheet, 1, c, heads.text(1, c));
    const QStringList row { tin, u"Mara"_s, {}, u"Otherly"_s, {}, {}, u"1 Elm St"_s, {}, u"Peoria"_s, u"IL"_s,
        u"61602"_s };
    for (qsizetype c = 0; c < row.size(); ++c)
        if (!row[c].isEmpty())
            w.writeText(sheet, 2, int(c) + 1, row[c]);
    w.save();
    vexa::forms::ImportContext context;
    context.companyId = 1;
    context.payer.tin = u"04-5550117"_s;
    context.path = book;
    context.rowCount = 1;
    context.mode = ImportMode::Add;
    return context;
}

// The recipient list's row of a held TIN is his repeat, not a new recipient.
TEST_F(StoredTinImport, TheRecipientListFindsTheRecipientHeld)
{
    vexa::forms::ImportContext context = recipientList(filePath(u"Recipients.xlsx"_s), u"802-31-0202"_s);
    const auto people = snapshot(u"PERSON"_s);
    ASSERT_TRUE(vexa::import::importRecipientList(context).done());
    EXPECT_EQ(context.counts.appended, 0);
    EXPECT_EQ(rows(u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                   "'Payees List'"_s),
        QStringList { u"802-31-0202|Otherly|Duplicate TIN"_s });
    EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
}

// The demonstration file as an earlier build left it, opened by a start that could not bring it up to
// date: Hollister's SSN stored with a no-break space after it, on his record and his W-2.
class HeldOffUpgrade : public vexa::test::FormImportSession {
protected:
    void SetUp() override
    {
        FormImportSession::SetUp();
        exec(u"PRAGMA user_version = 2"_s);
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { u"801-24-0101\u00A0"_s });
        exec(u"UPDATE W2 SET EE_SSN = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s, { u"801-24-0101\u00A0"_s });
    }
    QString mark() { return value(u"SELECT user_version FROM pragma_user_version"_s).toString(); }
    qint64 hollisters() { return count(u"PERSON"_s, u"COMPANYID = 1 AND SSN LIKE '%801-24-0101%'"_s); }
    // A 1099-MISC workbook of Hollister under his TIN typed plain, read and appended by Add.
    vexa::forms::ImportResult importHollister()
    {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
        vexa::test::SheetRow row = vexa::test::importableRow(form, u"801-24-0101"_s, u"Hollister"_s, true);
        for (auto& [column, cell] : row)
            if (column == form.appendRules.recipient.firstName)
                cell = u"Avery"_s;
        const QString workbook = filePath(u"1099MISC.xlsx"_s);
        vexa::test::writeImportWorkbook(workbook, form, { row });
        vexa::forms::ImportContext c = payer(1, ImportMode::Add, workbook, 1);
        return run(QString::fromUtf8(form.appendGroup.entry), c);
    }
};

// Another program reads the file across the start, past its wait: the start leaves it unmarked, as it
// was. While the read lasts, each command that writes says so in the words of the lock and stores
// nothing; once it ends, the first import takes the step the start could not, and finds Hollister
// under his TIN typed plain: one recipient, not a second.
TEST_F(HeldOffUpgrade, TheNextCommandTakesTheStepTheStartCouldNotBeforeItWrites)
{
    const QString lastYear = filePath(u"lastyear"_s);
    QDir(dir.path()).mkpath(u"lastyear"_s);
    for (const QString& name : { u"Filers.xml"_s, u"Recipients.xml"_s })
        ASSERT_TRUE(QFile::copy(
            vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s + name, QDir(lastYear).filePath(name)));
    QDir(dir.path()).mkpath(u"demo"_s);
    const QString otherDemo = vexa::test::copyDemoDatabase(filePath(u"demo"_s));
    const auto exported = [] {
        modEfile::Request r;
        r.companyId = 1;
        r.formKey = u"1099MISC"_s;
        r.picked = { { 3, u"1"_s } };
        return modEfile::exportForms(r).why;
    };
    const std::pair<const char*, std::function<QString()>> commands[] = {
        { "the workbook import", [this] { return importHollister().message; } },
        { "the recipient list import",
            [this] {
                vexa::forms::ImportContext c
                    = recipientList(filePath(u"Recipients.xlsx"_s), u"809-90-0909"_s);
                return vexa::import::importRecipientList(c).message;
            } },
        { "last year's load", [&] { return vexa::import::loadLastYearFiles(lastYear).message; } },
        { "the roll-forward", [] { return vexa::import::rollForwardAllPayers().message; } },
        { "the demonstration import", [&] { return vexa::import::importDemoDatabase(otherDemo).message; } },
        { "the e-file", exported },
    };
    const QString locked
        = u"Another program holds the database %1 locked: nothing can be saved in it while it "
          "does. Close that program, then try again. "_s.arg(QDir::toNativeSeparators(demo));
    const auto people = snapshot(u"PERSON"_s);
    const auto forms = snapshot(u"1099MISC"_s);
    {
        vexa::test::OtherProgram other(demo);
        other.read();
        other.holdPastTheWait();
        EXPECT_TRUE(modStartup::UpgradeSchema());
        EXPECT_GE(other.waits, 1);
        EXPECT_EQ(mark(), u"2"_s);
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name);
            const QString said = command();
            EXPECT_TRUE(said.startsWith(locked)) << said.toStdString();
            EXPECT_TRUE(said.endsWith(u"was imported."_s) || said.endsWith(u"was exported."_s))
                << said.toStdString();
            EXPECT_EQ(mark(), u"2"_s);
            EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
            EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"1099MISC"_s)));
        }
        other.release();
    }
    const vexa::forms::ImportResult imported = importHollister();
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(mark(), QString::number(modStartup::UpToDateMark));
    EXPECT_EQ(hollisters(), 1);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 1);
}

// A file the start left short of its last mark, Hollister kept there as an earlier version stored him
// (his SSN in bare digits a step short, with blanks around it two steps short, on his record and his
// W-2): each import takes the step first and finds him under his TIN as it reads. The form workbook
// adds his form to him, the recipient list takes his row for his repeat: one recipient of his TIN.
TEST_F(HeldOffUpgrade, EachImportFindsTheRecipientAnEarlierVersionStored)
{
    const auto held = vexa::test::earlierTinLayouts(u"801-24-0101"_s);
    const std::pair<const char*, std::function<void()>> imports[] = {
        { "the form workbook",
            [this] {
                const vexa::forms::ImportResult imported = importHollister();
                ASSERT_TRUE(imported.done()) << imported.message.toStdString();
                EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 1);
            } },
        { "the recipient list",
            [this] {
                vexa::forms::ImportContext c
                    = recipientList(filePath(u"Recipients.xlsx"_s), u"801-24-0101"_s);
                ASSERT_TRUE(vexa::import::importRecipientList(c).done());
                EXPECT_EQ(c.counts.appended, 0);
                EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                               "'Payees List'"_s),
                    QStringList { u"801-24-0101|Duplicate TIN"_s });
            } },
    };
    for (const auto& [name, import] : imports)
        for (const auto& h : held) {
            SCOPED_TRACE(std::string(name) + ", " + h.what);
            exec(u"DELETE FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1"_s);
            exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { h.stored });
            exec(u"UPDATE W2 SET EE_SSN = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s, { h.stored });
            exec(u"PRAGMA user_version = %1"_s.arg(h.mark));
            const qint64 people = count(u"PERSON"_s, u"COMPANYID = 1"_s);
            import();
            EXPECT_EQ(mark(), QString::number(modStartup::UpToDateMark));
            EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1"_s), people);
            EXPECT_EQ(
                value(
                    u"SELECT GROUP_CONCAT(PERSID) FROM PERSON WHERE COMPANYID = 1 AND SSN = '801-24-0101'"_s)
                    .toString(),
                u"1"_s);
        }
}

// One recipient of payer 1 on a file past the trim (mark 3) whose TIN an earlier build kept as nine bare
// digits: his kind (CHKSSN, NULL for none), his TIN and list line as stored and as the step leaves them,
// and his form rows (table, TIN column, client) with the TIN each is left with.
struct BareDigitsCase {
    const char* name;
    int persId;
    QVariant kind;
    QString stored;
    QString storedLine;
    QString tin;
    QString line;
    std::vector<std::tuple<QString, QString, QString, QString>> forms;
};

std::vector<BareDigitsCase> bareDigitsCases()
{
    return {
        { "an SSN with a blank after it, his line emptied by the trim", 2, -1, u"802310202 "_s, {},
            u"802-31-0202"_s, u"802-31-0202   Quenby, Marisol T"_s,
            { { u"W2"_s, u"EE_SSN"_s, u"1"_s, u"802-31-0202"_s } } },
        { "an SSN's bare digits", 3, -1, u"803450303"_s, u"803450303   Wendleton, Tobias R"_s,
            u"803-45-0303"_s, u"803-45-0303   Wendleton, Tobias R"_s,
            { { u"1099MISC"_s, u"R_SSN"_s, u"1"_s, u"803-45-0303"_s } } },
        // The W-2 takes an SSN only: his row there is laid out as one, whatever his kind.
        { "an EIN with a blank before it", 4, 0, u" 365550242"_s, u" 365550242    Oakline"_s, u"36-5550242"_s,
            u"36-5550242    Oakline Finishing Supply LLC"_s,
            { { u"1099MISC"_s, u"R_SSN"_s, u"1"_s, u"36-5550242"_s },
                { u"W2"_s, u"EE_SSN"_s, u"2"_s, u"365-55-0242"_s } } },
        { "no kind to go by", 1, QVariant(), u"801240101"_s, u"801-24-0101   Hollister, Avery L"_s,
            u"801240101"_s, u"801-24-0101   Hollister, Avery L"_s,
            { { u"W2"_s, u"EE_SSN"_s, u"1"_s, u"801240101"_s } } },
    };
}

class BareDigits : public vexa::test::FormImportSession {
protected:
    void SetUp() override
    {
        FormImportSession::SetUp();
        exec(u"PRAGMA user_version = 3"_s);
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 4, '2')"_s);
        // A form row of digits no recipient of the payer holds keeps them.
        exec(
            u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) VALUES (1, 9, '9', '809990909')"_s);
        for (const BareDigitsCase& c : bareDigitsCases()) {
            exec(u"UPDATE PERSON SET SSN = ?, CHKSSN = ?, NAMELIST = ? WHERE COMPANYID = 1 AND PERSID = ?"_s,
                { c.stored, c.kind, c.storedLine, c.persId });
            for (const auto& [table, column, client, tin] : c.forms)
                exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?"_s.arg(
                         table, column),
                    { c.stored, c.persId, client });
        }
    }
    QString stored(const QString& sql, const QVariantList& params) { return value(sql, params).toString(); }
};

// Once per file, a recipient's bare digits take his kind's layout on his record and, following it, on
// his forms, and his list line is composed from them; without a kind, or a recipient to follow, they
// stay. A later W-2 import under his laid-out SSN finds him.
TEST_F(BareDigits, ARecipientsBareDigitsAreLaidOutByHisKindOnHisRecordAndForms)
{
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(value(u"SELECT user_version FROM pragma_user_version"_s).toInt(), modStartup::UpToDateMark);
    for (const BareDigitsCase& c : bareDigitsCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            stored(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { c.persId }), c.tin);
        EXPECT_EQ(stored(u"SELECT NAMELIST FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { c.persId }),
            c.line);
        for (const auto& [table, column, client, tin] : c.forms)
            EXPECT_EQ(
                stored(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?"_s.arg(
                           column, table),
                    { c.persId, client }),
                tin)
                << table.toStdString();
    }
    EXPECT_EQ(stored(u"SELECT R_SSN FROM [1099MISC] WHERE PERSID = 9"_s, {}), u"809990909"_s);

    const vexa::forms::FormDescriptor& w2 = *vexa::forms::findForm(u"W2"_s);
    vexa::test::SheetRow row = vexa::test::importableRow(w2, u"802-31-0202"_s, u"Quenby"_s, true);
    for (auto& [column, cell] : row)
        if (column == w2.appendRules.recipient.firstName)
            cell = u"Marisol"_s;
    const vexa::forms::ImportContext context
        = importSheet(w2.key, QString::fromUtf8(w2.appendGroup.entry), ImportMode::Add, { row });
    EXPECT_EQ(context.counts.appended, 1);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND REPLACE(SSN, '-', '') LIKE '%802310202%'"_s), 1);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1 AND PERSID = 2"_s), 2);
}

} // namespace
