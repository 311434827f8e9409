// The workbook append's steps one by one, each on a table of cases: staged rows held in memory for a
// payer of an empty file, the step run alone, then what it left in the rows, the error list and the
// tables it writes.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppendSteps.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::forms::append;

namespace {

// A staged row: staging column and text.
using Cells = QList<std::pair<QString, QString>>;

// The SQL texts below write this payer as a plain 7 and the neighbour whose rows must stay
// untouched as 8, so a new number here has to be carried into those literals too.
constexpr int kPayer = 7;

// The key must be one the registry holds, as the result is dereferenced at once. What comes back
// is a const reference to the registry's own descriptor, so a case that needs another rule has to
// copy it first.
const FormDescriptor& form(const char16_t* key)
{
    return *findForm(QString::fromUtf16(key));
}

// The staging column of the form's TIN.
QString tinColumn(const FormDescriptor& f)
{
    // The first column of kind Tin decides. For the W-2C that matters, since it stages both
    // CORR_SSN and INCORR_SSN and the cases here count on the recipient's number being the one
    // that is grouped and listed.
    for (const auto& c : f.appendGroup.columns)
        if (c.kind == Kind::Tin)
            return QString::fromUtf8(c.name);
    return {};
}

// Fixture for the steps that need a database. Staged rows live in memory only, so a test builds
// them with add(), runs one step, and reads the result from the rows themselves or, through
// rows(), from the tables the step wrote.
class AppendSteps : public vexa::test::DatabaseTest {
protected:
    // The base class goes first so that its set-up is done before anything here runs. A fatal
    // failure in SetUp makes GoogleTest skip the test body, so no step judges a TIN when the EIN
    // validation could not be made ready.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    // Adds a row not yet in the table, its other columns empty.
    static void add(Staging& staging, const Cells& cells)
    {
        // A row needs one value for each staging column, because indexOf() answers with a position
        // in that list. A case of two cells in a table of forty columns therefore still gets forty
        // values, thirty-eight of them left empty.
        Staging::Row row;
        for (qsizetype i = 0; i < staging.columns().size(); ++i)
            row.values << QString();
        for (const auto& [column, text] : cells) {
            const int at = staging.indexOf(column);
            // An unknown column name fails here and leaves add() before the push, so the row is
            // not staged. The assertion ends this helper only; the calling test goes on.
            ASSERT_GE(at, 0) << column.toStdString();
            row.values[at] = text;
        }
        // Growing the container can move its rows. Pointers to rows, as the TIN groups and the
        // refused values hold them, must therefore be taken after the last add().
        staging.rows.push_back(row);
    }
    // The least the steps ask of an import: the payer's number, TIN and name, and the mode. Add is
    // the default, so only the overwrite test has to pass a mode.
    static ImportContext context(ImportMode mode = ImportMode::Add)
    {
        ImportContext c;
        c.companyId = kPayer;
        c.payer.tin = u"04-5550117"_s;
        c.payer.name = u"Payer"_s;
        c.mode = mode;
        return c;
    }
    // Gives one text per record with its columns joined by a bar, which is why expectations read
    // like "4|1|1099MISC|A-1".
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::rowsOf(handle(), sql, params);
    }
    // The payer's error list: TIN and note, in the order written.
    QStringList errorLines()
    {
        return rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = ? ORDER BY rowid"_s, { kPayer });
    }
    // The staged rows still to be imported, by their TINs.
    static QStringList kept(const FormDescriptor& f, const Staging& staging)
    {
        // A removed row is only flagged and stays in the container, so positions and pointers
        // taken earlier still hold. Whoever walks the rows has to skip the flagged ones, as here.
        QStringList tins;
        for (const Staging::Row& r : staging.rows)
            if (!r.removed)
                tins << staging.value(r, tinColumn(f));
        return tins;
    }
};

// ---- clean-up ----------------------------------------------------------------------------------------

// A row without a TIN goes; one that names someone or holds an amount other than zero is handed back to
// be listed, a stray cell's row and a row of zeros are not.
TEST_F(AppendSteps, RowsWithoutATinGoAndALoneZeroLeavesWhereAZeroIsNoAmount)
{
    // The column and left fields name one cell and its text after the step. They are checked on
    // removed rows too, since taking a row out leaves its values readable.
    const struct {
        const char16_t* form;
        bool zeroIsEmpty; // the form's rules cannot tell an empty amount box from a zero
        Cells row;
        bool removed;
        const char16_t *column, *left;
        bool named = false; // handed back, to be listed
    } cases[] = {
        { u"1099MISC", false, { { u"TIN"_s, u"234-56-7801"_s }, { u"BOX3"_s, u"0"_s } }, false, u"BOX3",
            u"0" },
        { u"1099MISC", true, { { u"TIN"_s, u"234-56-7801"_s }, { u"BOX3"_s, u"0"_s } }, false, u"BOX3", u"" },
        { u"1099MISC", true, { { u"TIN"_s, u"234-56-7801"_s }, { u"BOX3"_s, u"0.00"_s } }, false, u"BOX3",
            u"0.00" },
        { u"1099MISC", true, { { u"FIRSTNAME"_s, u"No TIN"_s }, { u"BOX3"_s, u"0"_s } }, true, u"BOX3", u"",
            true },
        { u"1099MISC", false, { { u"LASTNAME"_s, u"Only"_s } }, true, u"LASTNAME", u"Only", true },
        { u"1099MISC", false, { { u"NAME2"_s, u"Shop"_s } }, true, u"NAME2", u"Shop", true },
        // zeros alone, as a formula filled down gives them: a stray row
        { u"1099MISC", false, { { u"BOX3"_s, u"0"_s } }, true, u"BOX3", u"0" },
        { u"1099MISC", false, { { u"TIN"_s, u"0"_s }, { u"BOX3"_s, u"0.00"_s }, { u"CITY"_s, u"0"_s } }, true,
            u"BOX3", u"0.00" },
        // a TIN of 0 gives none: the row that names someone is named
        { u"1099MISC", false, { { u"TIN"_s, u"0"_s }, { u"LASTNAME"_s, u"Named"_s } }, true, u"TIN", u"0",
            true },
        { u"1099MISC", true, { { u"BOX3"_s, u"0"_s } }, true, u"BOX3", u"" }, // no amount: a stray cell
        { u"1099MISC", false, { { u"BOX7"_s, u"9000.00"_s } }, true, u"BOX7", u"9000.00", true }, // totals
        { u"1099MISC", false, { { u"CITY"_s, u"Peoria"_s } }, true, u"CITY", u"Peoria" },
        { u"1099MISC", false, { { u"MIDNAME"_s, u"Q"_s } }, true, u"MIDNAME", u"Q" },
        { u"W2C", false, { { u"CORR_SSN"_s, u"801-24-0101"_s }, { u"PRE_BOX2"_s, u"0"_s } }, false,
            u"PRE_BOX2", u"0" },
        { u"W2C", false, { { u"INCORR_SSN"_s, u"801-24-0101"_s } }, true, u"INCORR_SSN", u"801-24-0101" },
        { u"W2C", false, { { u"CORR_BOX1"_s, u"10.00"_s } }, true, u"CORR_BOX1", u"10.00", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.column).toStdString());
        // The flag is changed on a copy, as the registry's descriptor is const and shared by the
        // other cases. Both values of the flag can so be tried on one form, whatever its own rules
        // say.
        FormDescriptor f = form(c.form);
        f.amountRule.zeroIsEmpty = c.zeroIsEmpty;
        Staging staging(f, kPayer);
        add(staging, c.row);
        // With the flag set, only the bare "0" is emptied: BOX3 "0" becomes "", while "0.00" stays
        // as typed. A row without a TIN holding just that "0" is then removed as a stray cell, and
        // one that also has a first name is removed but handed back.
        const std::vector<Staging::Row*> named = dropRowsWithoutTin(f, staging);
        EXPECT_EQ(staging.rows[0].removed, c.removed);
        // The pointers are compared, not the contents: the step must hand back the staged row
        // itself, so that its caller can still read the row's cells after the removal.
        EXPECT_EQ(
            named, c.named ? std::vector<Staging::Row*> { &staging.rows[0] } : std::vector<Staging::Row*> {});
        EXPECT_EQ(staging.value(staging.rows[0], QString::fromUtf16(c.column)), QString::fromUtf16(c.left));
    }
}

// Formatting and refusing are separate results. A refused value can still have been rewritten, as
// "(3)" in Box 1 is stored as "-3.00" and also refused for being below zero, whereas "abc" is
// refused and left as typed.
TEST_F(AppendSteps, FormattingPutsEachValueRightOrRefusesItsRow)
{
    // The NUL is joined in as a QChar between two literals. The case expects the same text back,
    // so the refusal must not shorten the value at the NUL.
    const QString nul = u"A"_s + QChar(0) + u"B"_s;
    const struct {
        const char16_t* form;
        QString column, typed, stored, refusal; // refusal: the start of the row's note, if any
    } cases[] = {
        { u"1099MISC", u"BOX1"_s, u"1,234.5"_s, u"1234.50"_s, {} },
        { u"1099MISC", u"BOX1"_s, u"(3)"_s, u"-3.00"_s, u"Amount below zero: Box 1"_s },
        { u"1099B", u"BOX2A"_s, u"(3)"_s, u"-3.00"_s, {} }, // a box that takes a sign
        { u"1099MISC", u"BOX7"_s, u"abc"_s, u"abc"_s, u"Not an amount: Box 7"_s },
        { u"1099MISC", u"BOX7"_s, u"1234567890123456"_s, u"1234567890123456.00"_s,
            u"Amount too long: Box 7"_s },
        { u"1099MISC", u"FIRSTNAME"_s, nul, nul, u"Holds a NUL character: "_s },
        { u"1099MISC", u"BOX9"_s, u" y "_s, u"X"_s, {} },
        { u"1099MISC", u"BOX9"_s, u"   "_s, u""_s, {} },
        { u"1099MISC", u"PHONE"_s, u"217-555-0134"_s, u"(217) 555-0134"_s, {} },
        { u"1099MISC", u"TIN"_s, u"234/56/7801"_s, u"234-56-7801"_s, {} },
        // Nine bare digits are an SSN only where the import takes nothing else.
        { u"1099MISC", u"TIN"_s, u"234567801"_s, u"234567801"_s, {} },
        { u"W2", u"SSN"_s, u"234567801"_s, u"234-56-7801"_s, {} },
        { u"W2C", u"INCORR_SSN"_s, u"801/24/0110"_s, u"801-24-0110"_s, {} },
        { u"W2C", u"PRE_BOX2"_s, u"0"_s, u"0.00"_s, {} },
        // Of two exclusive marks the first set stays.
        { u"1099Q", u"BOX5_STATE"_s, u"x"_s, u""_s, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.column + u" "_s + c.typed).toStdString());
        const FormDescriptor& f = form(c.form);
        Staging staging(f, kPayer);
        // The row gets a TIN beside the value under test. When the case is about the TIN column
        // itself none is added, since add() fills cells in order and a second text for that column
        // would replace the typed one.
        Cells row { { c.column, c.typed } };
        if (c.column != tinColumn(f))
            row.append({ tinColumn(f), u"234-56-7801"_s });
        // The exclusive pair needs its other mark set as well. The order of the cells here does
        // not decide which one stays, because add() puts each text at its column's own index; the
        // case expects BOX5_STATE to be the one emptied.
        if (c.column == u"BOX5_STATE"_s)
            row.append({ u"BOX5_PRIVATE"_s, u"x"_s });
        add(staging, row);
        std::vector<RefusedValue> refused;
        const std::optional<JudgeInput> input = readJudgeInput(f, context(), staging);
        ASSERT_TRUE(input);
        // The count is 1 for a refused value as well as for a good one: refusing is reported
        // through the list alone and does not lower the number of rows formatted.
        EXPECT_EQ(formatRows(f, context(), *input, staging, refused), 1);
        EXPECT_EQ(staging.value(staging.rows[0], c.column), c.stored);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(refused.empty());
        } else {
            // One bad value gives exactly one entry, tied to its row by address. The size is
            // asserted rather than expected because the next lines read the first entry.
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].row, &staging.rows[0]);
            // Only the start is compared, since a note may go on after it, as "Holds a NUL
            // character: " does with its open colon.
            EXPECT_TRUE(refused[0].note.startsWith(c.refusal)) << refused[0].note.toStdString();
        }
    }
}

TEST_F(AppendSteps, RowsGroupByTheirTinInTinOrderWithoutTheRemovedOnes)
{
    // The groups field writes a group as its TIN, a colon and the positions of its rows in the
    // sheet, so "234-56-7802:0,2" means the first and third row share that TIN.
    const struct {
        QStringList tins;
        int removed; // the row taken out before, or -1
        QStringList groups; // TIN and its rows' positions
    } cases[] = {
        { { u"234-56-7802"_s, u"234-56-7801"_s, u"234-56-7802"_s }, -1,
            { u"234-56-7801:1"_s, u"234-56-7802:0,2"_s } },
        { { u"234-56-7802"_s, u"234-56-7801"_s }, 1, { u"234-56-7802:0"_s } },
        // A sheet in TIN order, and one whose TINs come back after others.
        { { u"234-56-7801"_s, u"234-56-7801"_s, u"234-56-7802"_s, u"234-56-7803"_s, u"234-56-7803"_s }, 3,
            { u"234-56-7801:0,1"_s, u"234-56-7802:2"_s, u"234-56-7803:4"_s } },
        { { u"234-56-7803"_s, u"234-56-7801"_s, u"234-56-7803"_s, u"234-56-7802"_s, u"234-56-7801"_s }, -1,
            { u"234-56-7801:1,4"_s, u"234-56-7802:3"_s, u"234-56-7803:0,2"_s } },
        // Letters of an EIN-like text group whatever their case.
        { { u"ab-1234567"_s, u"AB-1234567"_s }, -1, { u"AB-1234567:0,1"_s } },
    };
    const FormDescriptor& f = form(u"1099MISC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tins.join(u' ').toStdString());
        Staging staging(f, kPayer);
        for (const QString& tin : c.tins)
            add(staging, { { u"TIN"_s, tin } });
        // The flag is set once all rows are staged, so that the number in the case is the row's
        // place in the full sheet. In the third case row 3 goes, and 234-56-7803 is left with
        // position 4 alone.
        if (c.removed >= 0)
            staging.rows[size_t(c.removed)].removed = true;
        QStringList groups;
        for (const auto& [tin, rows] : groupByTin(f, staging)) {
            QStringList at;
            for (const Staging::Row* r : rows)
                at << QString::number(r - staging.rows.data());
            // The groups hold pointers into the staged rows, which lie one after another in
            // memory, so the distance from the first row is the row's position.
            groups << tin + u':' + at.join(u',');
        }
        // Comparing lists checks three things at once: groups come in ascending TIN order, rows
        // inside a group keep the sheet's order, and the group's TIN is in capitals even when the
        // first row wrote it as "ab-1234567".
        EXPECT_EQ(groups, c.groups);
    }
}

// Each check on the rows of its case, after the error list was emptied: the lines it lists and the
// rows it leaves to be imported.
TEST_F(AppendSteps, EachCheckListsItsFaultsAndTakesOutTheRowsItRefuses)
{
    // The step a case runs, chosen by the switch below. The trace prints it as its number, counted
    // from 0 for Repeats.
    enum class Step { Repeats, RefusedValues, Tins, Names, StagedChecks, OnePerRecipient };
    struct Row {
        QString tin, first, last, extra; // extra: the staged date, or the refused value's note
    };
    const struct {
        Step step;
        const char16_t* form;
        QList<Row> rows;
        QStringList listed; // TIN and note
        // Being listed does not by itself mean being refused. The same two repeated rows are
        // listed for both forms, yet the 1099-MISC keeps them and the 1098-T takes both out, so
        // each case states the rows left as well.
        QStringList kept;
    } cases[] = {
        { Step::Repeats, u"1099MISC",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} },
                { u"234-56-7802"_s, u"Bo"_s, u"Ray"_s, {} } },
            { u"234-56-7801|Duplicate TIN"_s, u"234-56-7801|Duplicate TIN"_s },
            { u"234-56-7801"_s, u"234-56-7801"_s, u"234-56-7802"_s } },
        { Step::Repeats, u"1098T",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} } },
            { u"234-56-7801|Duplicate TIN"_s, u"234-56-7801|Duplicate TIN"_s }, {} },
        { Step::RefusedValues, u"1099MISC",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, u"Not an amount: Box 7"_s },
                { u"234-56-7802"_s, u"Bo"_s, u"Ray"_s, {} } },
            { u"234-56-7801|Not an amount: Box 7"_s }, { u"234-56-7801"_s, u"234-56-7802"_s } },
        { Step::Tins, u"1099MISC",
            { { u"12-34"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234-56-7802"_s, u"Bo"_s, u"Ray"_s, {} } },
            { u"12-34|Incorrect TIN"_s }, { u"234-56-7802"_s } },
        { Step::Tins, u"W2",
            { { u"912-34-5678"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234567802"_s, u"Bo"_s, u"Ray"_s, {} } },
            { u"234567802|SSN not in proper format"_s, u"912-34-5678|Invalid SSN"_s }, {} },
        { Step::Names, u"1099MISC",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234-56-7801"_s, u"ANN"_s, u"lee"_s, {} },
                { u"234-56-7802"_s, u"Bo"_s, u"Ray"_s, {} }, { u"234-56-7802"_s, u"Bob"_s, u"Ray"_s, {} } },
            { u"234-56-7802|Same TIN with different First and Last Name"_s,
                u"234-56-7802|Same TIN with different First and Last Name"_s },
            { u"234-56-7801"_s, u"234-56-7801"_s, u"234-56-7802"_s, u"234-56-7802"_s } },
        { Step::Names, u"W2C",
            { { u"807-12-0707"_s, u"Ann"_s, u"O\"Dell"_s, {} },
                { u"807-12-0707"_s, u"Anne"_s, u"O\"Dell"_s, {} } },
            { u"807-12-0707|Same SSN with different First and Last Name"_s,
                u"807-12-0707|Same SSN with different First and Last Name"_s },
            {} },
        { Step::StagedChecks, u"1099A",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} },
                { u"234-56-7802"_s, u"Bo"_s, u"Ray"_s, u"1/2/2014"_s },
                { u"234-56-7803"_s, u"Cy"_s, u"Fox"_s, u"2/1/2013"_s } },
            { u"234-56-7801|No Date"_s, u"234-56-7802|Incorrect Date"_s }, { u"234-56-7803"_s } },
        { Step::OnePerRecipient, u"1098T",
            { { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} }, { u"234-56-7801"_s, u"Ann"_s, u"Lee"_s, {} } },
            { u"234-56-7801|Student already has a 1098-T"_s }, { u"234-56-7801"_s } },
    };
    for (const auto& c : cases) {
        const FormDescriptor& f = form(c.form);
        SCOPED_TRACE(f.key.toStdString() + " step " + std::to_string(int(c.step)));
        Staging staging(f, kPayer);
        // The date goes into the column of the form's first check. A form with checks gets that
        // cell in whichever step the case runs, so the extra field can serve as a refusal note
        // only for a form without checks, such as the 1099-MISC here.
        const QString date
            = f.appendRules.checks.empty() ? QString() : QString::fromUtf8(f.appendRules.checks[0].column);
        for (const Row& r : c.rows) {
            Cells cells { { tinColumn(f), r.tin }, { u"FIRSTNAME"_s, r.first }, { u"LASTNAME"_s, r.last } };
            if (!date.isEmpty())
                cells.append({ date, r.extra });
            add(staging, cells);
        }
        // The cases share one test database, and errorLines() reads whatever the payer has in the
        // table. Lines of the case before would otherwise be compared with this one's.
        exec(u"DELETE FROM TempPayeeErr"_s);
        ErrorList errors(staging, kPayer, f);
        // Built after the last row is staged, because the groups point into the rows. The steps
        // get the same groups along with the staging, so they see one view of which rows belong
        // together.
        TinGroups groups = groupByTin(f, staging);
        // Read in every case to keep the set-up alike, though only the one-per-recipient step is
        // given it.
        const std::optional<JudgeInput> input = readJudgeInput(f, context(), staging);
        ASSERT_TRUE(input);
        switch (c.step) {
        case Step::Repeats:
            listRepeats(f, staging, groups, errors);
            break;
        // The braces give the vector a scope of its own; without them the later case labels would
        // jump over its initialisation, which C++ does not allow.
        case Step::RefusedValues: {
            std::vector<RefusedValue> refused;
            // The staged rows were added in the case's order, so one index serves both lists. A
            // non-empty extra stands for a refusal that formatting would have reported, which lets
            // this step run without formatRows.
            for (size_t i = 0; i < staging.rows.size(); ++i)
                if (!c.rows[qsizetype(i)].extra.isEmpty())
                    refused.push_back({ &staging.rows[i], c.rows[qsizetype(i)].extra });
            listRefusedValues(f, staging, refused, errors);
            break;
        }
        case Step::Tins:
            // The W-2 case shows the order of the lines: 912-34-5678 is staged first, but
            // 234567802 is listed before it, as the groups run in TIN order and not in the
            // sheet's.
            checkTins(f, staging, groups, errors);
            break;
        case Step::Names:
            // Names are compared without regard to case: "Ann Lee" and "ANN lee" agree and nothing
            // is listed. "Bo Ray" and "Bob Ray" differ, and then both rows of the TIN are listed,
            // not just the second.
            checkNames(f, staging, groups, errors);
            break;
        case Step::StagedChecks:
            // Three rows cover the three outcomes on the 1099-A: an empty date is listed as "No
            // Date", 1/2/2014 as "Incorrect Date", and 2/1/2013 passes. Both faults take their row
            // out.
            runStagedChecks(f, staging, groups, errors);
            break;
        case Step::OnePerRecipient:
            // Two rows for one student leave one: the other is listed and taken out. This differs
            // from the repeats step, which lists both rows of a 1098-T and keeps neither.
            keepOnePerRecipient(f, context(), *input, staging, groups, errors);
            break;
        }
        // The steps list in memory; the storing step writes the list.
        ASSERT_TRUE(errors.write());
        EXPECT_EQ(errorLines(), c.listed);
        EXPECT_EQ(kept(f, staging), c.kept);
    }
}

// ---- append ------------------------------------------------------------------------------------------

// Overwrite removes the payer's forms of the type; of the year corrected only, for a type that keeps
// one, whose step after the append is told that year.
TEST_F(AppendSteps, OverwriteRemovesThePayersFormsOfTheYearAndTellsTheStepAfterIt)
{
    // The removed field is what the step must report in the context, and left is how many of the
    // payer's three forms remain. Two forms of 2013 are removed but the year is reported once.
    const struct {
        const char16_t* form;
        ImportMode mode;
        const char16_t* year;
        QStringList removed;
        qint64 left;
    } cases[] = {
        { u"W2C", ImportMode::Add, u"2013", {}, 3 },
        { u"W2C", ImportMode::Overwrite, u"2013", { u"2013"_s }, 1 },
        { u"W2C", ImportMode::Overwrite, u" 2012", { u"2012"_s }, 2 },
        { u"W2C", ImportMode::Overwrite, u"2011", {}, 3 },
        { u"1099MISC", ImportMode::Overwrite, u"", {}, 0 },
    };
    for (const auto& c : cases) {
        const FormDescriptor& f = form(c.form);
        SCOPED_TRACE(f.key.toStdString() + ' ' + QString::fromUtf16(c.year).toStdString());
        exec(u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(f.table)));
        // A type that keeps a year gets the text in its year column. For the others the client
        // number takes it, only so that one INSERT serves both kinds of form; no year is then
        // reported.
        const QString told
            = f.appendRules.removedColumn.isEmpty() ? u"ID_CLIENT"_s : f.appendRules.removedColumn;
        // Three forms for the payer and one for the neighbour. Overwriting 2013 leaves one, "
        // 2012" leaves two despite its leading blank, and 2011, a year that only the neighbour
        // has, removes nothing.
        const std::pair<int, QString> held[] = { { kPayer, u"2013"_s }, { kPayer, u"2012"_s },
            { kPayer, u"2013"_s }, { kPayer + 1, u"2011"_s } };
        for (const auto& [payer, text] : held)
            exec(u"INSERT INTO %1 (COMPFEDID, PERSID, %2) VALUES (?, 1, ?)"_s.arg(
                     vexa::db::quoteIdent(f.table), vexa::db::quoteIdent(told)),
                { payer, text });
        ImportContext ctx = context(c.mode);
        ctx.correctionYear = QString::fromUtf16(c.year);
        // A value from an earlier run is put in on purpose. The step has to clear it even when it
        // removes nothing, as in Add mode, or the step after the append would be told a wrong
        // year.
        ctx.removed = { u"left over"_s };
        ASSERT_TRUE(removeForOverwrite(f, ctx));
        EXPECT_EQ(ctx.removed, c.removed);
        EXPECT_EQ(count(f.table, u"COMPFEDID = %1"_s.arg(kPayer)), c.left);
        EXPECT_EQ(count(f.table, u"COMPFEDID = %1"_s.arg(kPayer + 1)), 1);
    }
}

TEST_F(AppendSteps, KnownRecipientsAreThePayersByTinTheLowerNumberFirst)
{
    // Number 2 is inserted before number 1 for the same TIN, so the expected 1 cannot come from
    // the order of insertion. The lower-case TIN must be found by its capitals, and payer 8's
    // recipient must not be found.
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN) VALUES (7, 2, '234-56-7801'), (7, 1, '234-56-7801'), "
         "(7, 3, 'ab-1234567'), (8, 4, '234-56-7809')"_s);
    const std::optional<KnownRecipients> known = knownRecipients(kPayer);
    ASSERT_TRUE(known);
    const struct {
        QString tin;
        int persId; // 0: not the payer's
    } cases[] = {
        { u"234-56-7801"_s, 1 },
        { u"AB-1234567"_s, 3 },
        { u"234-56-7809"_s, 0 },
    };
    for (const auto& c : cases) {
        // A look-up that misses gives a default recipient, whose number is 0. That is why 0 can
        // stand in the cases for a TIN the payer does not have.
        EXPECT_EQ(known->value(c.tin).persId, c.persId) << c.tin.toStdString();
        EXPECT_FALSE(known->value(c.tin).record);
    }
    // Three of the payer's records make two entries, because the two records of 234-56-7801 fold
    // into one.
    EXPECT_EQ(known->size(), 2);
}

// Asked for the recipients of some TINs, the payer's of those TINs alone, as the whole list gives them:
// a few are read each by his number, many in one pass.
TEST_F(AppendSteps, KnownRecipientsOfSomeTinsAreThoseOfTheWholeList)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME) VALUES (7, 2, '234-56-7801', 'Second'), "
         "(7, 1, '234-56-7801', 'First'), (7, 3, 'ab-1234567', 'Firm'), (8, 4, '234-56-7809', 'Other')"_s);
    // The recursion counts from 0 to 299, giving 300 people with TINs 300-00-1000 to 300-00-1299
    // and numbers 10 to 309, clear of the numbers 1 to 4 used above.
    exec(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) INSERT INTO PERSON "
         "(COMPANYID, PERSID, SSN, FNAME) SELECT 7, 10 + i, '300-00-' || (1000 + i), 'Many' FROM n"_s);
    const std::optional<KnownRecipients> all = knownRecipients(kPayer);
    ASSERT_TRUE(all);
    // The small set mixes a TIN held twice, one stored in lower case, one of another payer and one
    // nobody has, so two of its four must be found.
    QSet<QString> few { u"234-56-7801"_s, u"AB-1234567"_s, u"234-56-7809"_s, u"999-99-9999"_s };
    QSet<QString> many = few;
    // Every tenth person is left out, so 270 are asked for and 30 are not. A reading that returned
    // the whole list would pass the look-ups below but fail on the size.
    for (int i = 0; i < 300; ++i)
        if (i % 10 != 0)
            many.insert(u"300-00-%1"_s.arg(1000 + i));
    for (const QSet<QString>& among : { few, many }) {
        const std::optional<KnownRecipients> some = knownRecipients(kPayer, &among);
        ASSERT_TRUE(some);
        int held = 0;
        for (const QString& tin : among) {
            EXPECT_EQ(some->contains(tin), all->contains(tin)) << tin.toStdString();
            if (!all->contains(tin))
                continue;
            ++held;
            EXPECT_EQ(some->value(tin).persId, all->value(tin).persId) << tin.toStdString();
            EXPECT_EQ(some->value(tin).held.first, all->value(tin).held.first) << tin.toStdString();
        }
        // For the large set this comes to 272: the 270 people and the two of the small set. It
        // catches recipients returned without having been asked for.
        EXPECT_EQ(some->size(), held);
    }
}

TEST_F(AppendSteps, AStagedRowsRecipientValuesAreCleanedAsTheRecipientKeepsThem)
{
    // The value field is a pointer to the member of Recipient that the column should fill, so one
    // loop can check a different member in each case.
    const struct {
        const char16_t* form;
        QString column, staged;
        QString Recipient::*value;
        QString kept;
    } cases[] = {
        { u"1099MISC", u"FIRSTNAME"_s, u"  O'Dell (Kip) "_s, &Recipient::first, u"O\"Dell Kip"_s },
        { u"1099MISC", u"LASTNAME"_s, u"Smith#"_s, &Recipient::last, u"Smith"_s },
        { u"1099MISC", u"MIDNAME"_s, u" P "_s, &Recipient::middle, u"P"_s },
        { u"1099MISC", u"SUFFIX"_s, u" Jr! "_s, &Recipient::suffix, u"Jr"_s },
        { u"1099MISC", u"ADDR_LN1"_s, u"12 O'Hare Rd; "_s, &Recipient::address1, u"12 O\"Hare Rd"_s },
        { u"1099MISC", u"CITY"_s, u" Peoria "_s, &Recipient::city, u"Peoria"_s },
        { u"1099MISC", u"STATE"_s, u"il "_s, &Recipient::state, u"il "_s },
        { u"1099MISC", u"ACCOUNT_NO"_s, u"A'1"_s, &Recipient::account, u"A'1"_s },
        // The W-2C stages the middle initial and address lines under names of its own.
        { u"W2C", u"MI"_s, u"Q"_s, &Recipient::middle, u"Q"_s },
        { u"W2C", u"ADDRESS2"_s, u"Apt 4 "_s, &Recipient::address2, u"Apt 4"_s },
        { u"W2C", u"CORR_SSN"_s, u"801-24-0101"_s, &Recipient::tin, u"801-24-0101"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        const FormDescriptor& f = form(c.form);
        Staging staging(f, kPayer);
        add(staging, { { c.column, c.staged } });
        const Recipient r = stagedRecipient(staging, recipientColumns(f, staging), staging.rows[0]);
        // Names and address lines lose blanks at their ends and marks such as # or brackets, and
        // an apostrophe becomes a double quote: "  O'Dell (Kip) " gives O"Dell Kip. State and
        // account come through unchanged at this point, so "il " keeps its blank.
        EXPECT_EQ(r.*c.value, c.kept);
    }
}

TEST_F(AppendSteps, EachStagedRowGetsANewOrTheKnownRecipient)
{
    // The payer knows one recipient, without a list line.
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (7, '04-5550117', 'Payer')"_s);
    // The known recipient has number 4, which makes 5 the next free one. His empty NAMELIST is
    // there to show that storing fills it in.
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, NAMELIST) "
         "VALUES (7, 4, '234-56-7801', 'Avery', 'Hollister', 'Old Road 1', 'Peoria', 'IL', '61602', '')"_s);
    const FormDescriptor& f = form(u"1099MISC");
    Staging staging(f, kPayer);
    const struct {
        Cells row;
        int persId;
    } cases[] = {
        { { { u"TIN"_s, u"234-56-7802"_s }, { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, u"O'Dell"_s },
              { u"STATE"_s, u"ia"_s } },
            5 },
        // A known recipient takes the first staged address whole, and keeps its names.
        { { { u"TIN"_s, u"234-56-7801"_s }, { u"FIRSTNAME"_s, u"A."_s }, { u"LASTNAME"_s, u"Hollister"_s },
              { u"ADDR_LN1"_s, u"New Road 2"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"ia"_s } },
            4 },
        { { { u"TIN"_s, u"234-56-7801"_s }, { u"ADDR_LN1"_s, u"Third Road 3"_s } }, 4 },
        { { { u"TIN"_s, u"234-56-7802"_s }, { u"FIRSTNAME"_s, u"Other"_s } }, 5 },
    };
    for (const auto& c : cases)
        add(staging, c.row);
    // Read after the inserts, so that number 4 is among the known. The list goes on to
    // storeRecipients, where the new TIN of the first row must be recognised in the fourth: both
    // rows get 5, not 5 and 6.
    std::optional<KnownRecipients> known = knownRecipients(kPayer);
    ASSERT_TRUE(known);
    const std::optional<std::vector<StoredRecipient>> stored = storeRecipients(f, context(), staging, *known);
    ASSERT_TRUE(stored);
    // The result runs parallel to the staged rows, one entry for each row and not for each person,
    // so four rows of two people give four entries.
    ASSERT_EQ(stored->size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ((*stored)[i].persId, cases[i].persId) << i;
    EXPECT_EQ((*stored)[0].values.last, u"O\"Dell"_s);
    EXPECT_EQ((*stored)[0].values.state, u"IA"_s);
    // Recipient 4 keeps "Avery" over the staged "A.", but his address is replaced as a whole: the
    // old ZIP code 61602 becomes empty because the staged row has none. Third Road 3 is ignored,
    // as the address was already taken from an earlier row.
    EXPECT_EQ(
        rows(u"SELECT PERSID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, NAMELIST <> '' FROM PERSON "
             "WHERE COMPANYID = 7 ORDER BY PERSID"_s),
        (QStringList { u"4|234-56-7801|Avery|Hollister|New Road 2|Ames|IA||1"_s,
            u"5|234-56-7802|Ona|O\"Dell|||IA||1"_s }));
}

TEST_F(AppendSteps, FormsAreNumberedAfterTheRecipientsLargestNumber)
{
    // The numbers field lists what the recipient holds afterwards, old and new together. New forms
    // go on from the largest: with only 3 held, the next is 4, and the free 1 and 2 are not
    // filled.
    const struct {
        const char16_t* form;
        QList<int> held; // the recipient 4's numbers before
        int staged; // rows staged for recipient 4
        QStringList numbers;
    } cases[] = {
        { u"1099MISC", {}, 2, { u"1"_s, u"2"_s } },
        { u"1099MISC", { 1, 2 }, 1, { u"1"_s, u"2"_s, u"3"_s } },
        { u"1099MISC", { 3 }, 1, { u"3"_s, u"4"_s } },
        // A form kept one per recipient is always number 1 (the clean-up keeps out a second).
        { u"1098T", {}, 1, { u"1"_s } },
    };
    for (const auto& c : cases) {
        const FormDescriptor& f = form(c.form);
        SCOPED_TRACE(f.key.toStdString() + " " + std::to_string(c.held.size()));
        exec(u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(f.table)));
        for (const int n : c.held)
            exec(u"INSERT INTO %1 (COMPFEDID, PERSID, ID_CLIENT) VALUES (7, 4, ?)"_s.arg(
                     vexa::db::quoteIdent(f.table)),
                { QString::number(n) });
        Staging staging(f, kPayer);
        std::vector<StoredRecipient> recipients;
        // The recipients are made by hand, one for each staged row and in the same order, so that
        // insertForms is tested without storeRecipients having run.
        for (int i = 0; i < c.staged; ++i) {
            add(staging, { { tinColumn(f), u"234-56-7801"_s } });
            StoredRecipient r;
            r.persId = 4;
            r.values.tin = u"234-56-7801"_s;
            recipients.push_back(r);
        }
        ImportContext ctx = context();
        ASSERT_TRUE(insertForms(f, ctx, staging, recipients).done());
        // Only the new forms count as appended, hence the difference: numbers 1, 2 and 3 with two
        // held before make one.
        EXPECT_EQ(ctx.counts.appended, int(c.numbers.size()) - int(c.held.size()));
        EXPECT_EQ(
            rows(u"SELECT ID_CLIENT FROM %1 WHERE COMPFEDID = 7 ORDER BY CAST(ID_CLIENT AS INTEGER)"_s.arg(
                vexa::db::quoteIdent(f.table))),
            c.numbers);
    }
}

TEST_F(AppendSteps, AccountNumbersFollowThePayersForms)
{
    const struct {
        const char16_t* form;
        QStringList accounts; // of the payer's forms 1, 2, ...
        QStringList recorded;
    } cases[] = {
        { u"1099MISC", { u"A-1"_s, u""_s, u"A-3"_s }, { u"4|1|1099MISC|A-1"_s, u"4|3|1099MISC|A-3"_s } },
        { u"1099MISC", {}, {} },
        // A form without account numbers leaves the list alone.
        { u"W2C", {}, { u"9|1|1099MISC|stale"_s } },
    };
    for (const auto& c : cases) {
        const FormDescriptor& f = form(c.form);
        exec(u"DELETE FROM ControlID"_s);
        exec(u"DELETE FROM [1099MISC]"_s);
        // The payer starts with a stale line and payer 8 with one of its own. The first must go
        // when the form keeps account numbers, even if the payer has no forms left, and the second
        // must stay in every case.
        exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
             "(7, 9, '1', '1099MISC', 'stale'), (8, 9, '1', '1099MISC', 'other payer')"_s);
        int n = 0;
        // Forms are numbered from 1 in the order of the accounts, blank ones included. The second
        // form has no account, so it gets no line, and the third is still recorded under number 3.
        for (const QString& account : c.accounts)
            exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, ACCT_NO) VALUES (7, 4, ?, ?)"_s,
                { QString::number(++n), account });
        ASSERT_TRUE(recordAccountNumbers(f, kPayer));
        EXPECT_EQ(rows(u"SELECT PersID, ClientID, TaxForm, AccountNumber FROM ControlID WHERE CompanyID = 7 "
                       "ORDER BY ClientID"_s),
            c.recorded);
        EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 8"_s), 1);
    }
}

// Two addresses of one recipient are one when their texts agree but for letter case and their ZIP codes
// agree, or one is the other's five digits: the longer ZIP code is the one kept.
TEST(OneAddress, AddressesCompareAfterTheReadersAndKeepTheLongerZip)
{
    // City and state are the same for every address built here, so street and ZIP code alone
    // decide the cases of the table.
    const auto at = [](const QString& street, const QString& zip) {
        Recipient r;
        r.address1 = street;
        r.city = u"Peoria"_s;
        r.state = u"IL"_s;
        r.zip = zip;
        return r;
    };
    const struct {
        Recipient first, later;
        // The ZIP code to keep when the two are one address, or nothing when they are not. The
        // longer code wins from either side, but 61602-1234 and 61602-9999 share their five digits
        // and still differ.
        std::optional<QString> kept;
    } cases[] = {
        { at(u"5 Elm St"_s, u"61602"_s), at(u"5 Elm St"_s, u"61602"_s), u"61602"_s },
        { at(u"5 Elm St"_s, u"61602"_s), at(u"5 ELM ST"_s, u"61602-1234"_s), u"61602-1234"_s },
        { at(u"5 Elm St"_s, u"61602-1234"_s), at(u"5 Elm St"_s, u"61602"_s), u"61602-1234"_s },
        { at(u"5 Elm St"_s, u"61602-1234"_s), at(u"5 Elm St"_s, u"61602-9999"_s), std::nullopt },
        { at(u"5 Elm St"_s, u"61602"_s), at(u"5 Elm St"_s, u"61603"_s), std::nullopt },
        { at(u"5 Elm St"_s, u"61602"_s), at(u"7 Elm St"_s, u"61602"_s), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameAddress(c.first, c.later), c.kept)
            << c.first.address1.toStdString() << " " << c.later.zip.toStdString();
    // Street, city and the empty ZIP code agree here, so the result rests on state and country: an
    // address abroad is not taken for the one in Illinois.
    Recipient abroad = at(u"5 Elm St"_s, {});
    abroad.state.clear();
    abroad.countryCode = u"FR"_s;
    EXPECT_EQ(sameAddress(at(u"5 Elm St"_s, {}), abroad), std::nullopt);
}

} // namespace

// A whole US address reads back as its parts, or is refused naming the parts its line does not keep.
TEST(WholeAddress, AUsCityLineReadsBackAsItsPartsOrNamesThem)
{
    // Compares exactly, so it answers no to "ny". The reading therefore depends only on these two
    // codes and not on a States table.
    const auto known = [](const QString& code) { return code == u"NY"_s || code == u"IL"_s; };
    const struct {
        const char16_t *city, *state, *zip;
        // The parts a fault names depend on how far the line could be read. With "Albany, Town"
        // only the city comes back changed and is named alone; an unknown state or a four-digit
        // ZIP code spoils the line, and all three parts are named.
        std::optional<QString> fault;
    } cases[] = {
        { u"Albany", u"NY", u"12207", std::nullopt },
        { u"New York Mills", u"NY", u"13417-1234", std::nullopt },
        { u"Albany\t", u"NY", u"12207", u"Not a city line: City, State, ZIP Code"_s },
        { u"Albany, Town", u"NY", u"12207", u"Not a city line: City"_s },
        { u"Albany", u"ny", u"12207", u"Not a city line: City, State, ZIP Code"_s },
        { u"Albany", u"ZZ", u"12207", u"Not a city line: City, State, ZIP Code"_s },
        { u"Albany", u"NY", u"1220", u"Not a city line: City, State, ZIP Code"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.city).toStdString() + " " + QString::fromUtf16(c.state).toStdString());
        StagedAddress address;
        // Each part travels with the label it is to be called by in a fault, which is how "ZIP
        // Code" gets into the expected texts.
        address.street1 = { u"5 Elm St"_s, u"Street"_s };
        address.city = { QString::fromUtf16(c.city), u"City"_s };
        address.state = { QString::fromUtf16(c.state), u"State"_s };
        address.zip = { QString::fromUtf16(c.zip), u"ZIP Code"_s };
        EXPECT_EQ(stagedAddressFault(address, {}, known), c.fault);
    }
}

// The judging's state look-up finds a code of two letters by its letters, and must answer as the
// States table's codes do: either case, a code of another length, a table that could not be read.
TEST(JudgeInputStates, ACodeIsKnownExactlyWhereTheStatesTableHasIt)
{
    JudgeInput input;
    EXPECT_TRUE(input.knownState(u"ZZ"_s)); // no table read: no verdict on any code
    // The codes are picked to go through both kinds of look-up: two letters, three letters, and a
    // letter with a digit. "IN" must stay unknown although "IA" begins with the same letter, and
    // so must "I" and an empty code.
    input.setStates({ u"IA"_s, u"NY"_s, u"AAA"_s, u"A1"_s });
    const struct {
        const char16_t* code;
        bool known;
    } cases[] = {
        { u"IA", true },
        { u"ia", true },
        { u"nY", true },
        { u"ZZ", false },
        { u"IN", false },
        { u"AAA", true },
        { u"aaa", true },
        { u"A1", true },
        { u"I", false },
        { u"", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(input.knownState(QString::fromUtf16(c.code)), c.known)
            << QString::fromUtf16(c.code).toStdString();
}
