// The import policies a form's append rules state as data: the TIN rule and its words, SSN
// reshaping, staged checks, repeats dropped, exclusive marks, one form per recipient, a code's name,
// the error list's file type, the staged recipient columns and the step after the append.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

namespace {

ImportTinRule tinRule(ImportTinRule::Rule rule, const QString& word)
{
    ImportTinRule r;
    r.rule = rule;
    r.word = word;
    return r;
}

StagedCheck stagedCheck(
    StagedCheck::Kind kind, const QString& missing, const QString& wrong, int latestYear = 0)
{
    StagedCheck c {};
    c.column = "BOX1";
    c.kind = kind;
    c.missing = missing;
    c.wrong = wrong;
    c.latestYear = latestYear;
    return c;
}

class AppendRulesTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::rowsOf(handle(), sql, params);
    }
};

// Every form whose workbook can be imported names one TIN column, of the TIN kind, in its staging
// table: an unmarked TIN is checked by nothing, and every row would merge into new recipients.
TEST_F(AppendRulesTest, EveryAppendGroupMarksOneTinColumn)
{
    for (const FormDescriptor& form : allForms()) {
        if (form.appendGroup.columns.empty())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        QStringList tins;
        for (const ImportColumn& c : form.appendGroup.columns)
            if (c.kind == Kind::Tin)
                tins << QString::fromUtf8(c.name);
        ASSERT_EQ(tins.size(), 1) << tins.join(u", "_s).toStdString();
        EXPECT_NE(handle().tableDef(form.stagingTable).field(tins.front()), nullptr);
    }
}

TEST_F(AppendRulesTest, StagedTinsAreReshapedAndJudgedByTheImportsRule)
{
    using R = ImportTinRule;
    const struct {
        R::Rule rule;
        const char16_t *word, *typed, *staged, *fault;
    } cases[] = {
        // Both kinds of number, told apart by their dashes.
        { R::ByShape, u"TIN", u"234-56-7890", u"234-56-7890", u"" },
        { R::ByShape, u"TIN", u"04/5550999", u"04-5550999", u"" },
        { R::ByShape, u"TIN", u"234567890", u"234567890", u"TIN not in proper format" },
        { R::ByShape, u"TIN", u"12-345", u"12-345", u"Incorrect TIN" },
        { R::ByShape, u"TIN", u"000-12-3456", u"000-12-3456", u"Invalid TIN" },
        { R::ByShape, u"SSN", u"000-12-3456", u"000-12-3456", u"Invalid SSN" },
        // An SSN only, with the shape's own fault.
        { R::SsnShape, u"SSN", u"807110711", u"807-11-0711", u"" },
        { R::SsnShape, u"SSN", u"807/11/0711", u"807-11-0711", u"" },
        { R::SsnShape, u"SSN", u" 807110715 ", u"807-11-0715", u"" },
        { R::SsnShape, u"SSN", u"80-7110712", u"80-7110712", u"SSN not in proper format" },
        { R::SsnShape, u"SSN", u"8071107139999", u"8071107139999", u"SSN not in proper format" },
        { R::SsnShape, u"SSN", u"807-11-071", u"807-11-071", u"Incorrect SSN" },
        { R::SsnShape, u"SSN", u"000-11-0711", u"000-11-0711", u"Invalid SSN" },
        // An SSN only, judged by its length, worded "TIN".
        { R::SsnLength, u"TIN", u"808210909", u"808-21-0909", u"" },
        { R::SsnLength, u"TIN", u"36-5550242", u"36-5550242", u"Incorrect TIN" },
        { R::SsnLength, u"TIN", u"abc", u"abc", u"Incorrect TIN" },
        { R::SsnLength, u"TIN", u"36-55502420", u"36-55502420", u"Invalid TIN" },
        { R::SsnLength, u"TIN", u"000-21-0909", u"000-21-0909", u"Invalid TIN" },
    };
    for (const auto& c : cases) {
        AppendRules rules;
        rules.tin = tinRule(c.rule, QString::fromUtf16(c.word));
        const QString staged = stagedTin(rules, QString::fromUtf16(c.typed));
        EXPECT_EQ(staged, QString::fromUtf16(c.staged)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(stagedTinFault(rules, staged), QString::fromUtf16(c.fault))
            << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_EQ(ImportTinRule {}.repeatNote(), u"Duplicate TIN"_s);
    EXPECT_EQ(tinRule(ImportTinRule::ByShape, u"SSN"_s).repeatNote(), u"Duplicate SSN"_s);
    ImportTinRule winner; // a TIN of either kind whose repeats are worded as SSNs
    winner.duplicateNote = u"Duplicate SSN"_s;
    EXPECT_EQ(winner.repeatNote(), u"Duplicate SSN"_s);
}

TEST_F(AppendRulesTest, StagedChecksNoteTheFaultOrStoreTheValueAsTheScreenDoes)
{
    const StagedCheck date = stagedCheck(StagedCheck::Date, u"No Date"_s, u"Incorrect Date"_s);
    const StagedCheck optionalDate = stagedCheck(StagedCheck::Date, {}, u"Incorrect Date"_s);
    const StagedCheck laterYear = stagedCheck(StagedCheck::Date, {}, u"Incorrect Date"_s, 2015);
    const StagedCheck year = stagedCheck(StagedCheck::TaxYear, {}, u"Not Current Year"_s);
    const StagedCheck required = stagedCheck(StagedCheck::Required, u"No Insured SSN"_s, {});
    StagedCheck ofLength
        = stagedCheck(StagedCheck::Required, u"No Insured SSN"_s, u"Incorrect Insured SSN"_s);
    ofLength.length = 11;
    const struct {
        const StagedCheck* check;
        const char16_t *typed, *stored, *fault;
    } cases[] = {
        { &date, u"1/2/2013", u"01/02/2013", u"" },
        { &date, u" 12/31/2013 ", u"12/31/2013", u"" },
        { &date, u"06/15/2012", u"06/15/2012", u"" }, // an earlier year is taken
        { &date, u"12/31/2014", u"12/31/2014", u"Incorrect Date" },
        { &date, u"1/5/13", u"01/05/2013", u"" }, // a two-digit year, read once
        { &date, u"1/5/14", u"1/5/14", u"Incorrect Date" }, // judged by the year it reads as
        { &date, u"", u"", u"No Date" },
        { &date, u"02/30/2013", u"02/30/2013",
            u"Not a date: Date of sale (show the column as mm/dd/yyyy)" }, // given, but no date
        { &date, u"soon", u"soon", u"Not a date: Date of sale (show the column as mm/dd/yyyy)" },
        { &optionalDate, u"", u"", u"" },
        { &optionalDate, u"soon", u"soon", u"Not a date: Date of sale (show the column as mm/dd/yyyy)" },
        { &laterYear, u"3/1/2015", u"03/01/2015", u"" },
        { &laterYear, u"3/1/2016", u"3/1/2016", u"Incorrect Date" },
        { &year, u"2013", u"2013", u"" },
        { &year, u"2012", u"2012", u"" }, // an earlier year is taken
        { &year, u"2014", u"2014", u"Not Current Year" },
        { &year, u"FY2014", u"FY2014", u"Not Current Year" },
        { &year, u"201", u"201", u"Not Current Year" },
        { &year, u"", u"", u"" },
        { &required, u"", u"", u"No Insured SSN" },
        { &required, u"  ", u"  ", u"No Insured SSN" },
        { &required, u"807-11-0711", u"807-11-0711", u"" },
        { &ofLength, u"807-11-0711", u"807-11-0711", u"" },
        { &ofLength, u"807110711", u"807110711", u"Incorrect Insured SSN" },
        { &ofLength, u"", u"", u"No Insured SSN" },
    };
    for (const auto& c : cases) {
        QString value = QString::fromUtf16(c.typed);
        EXPECT_EQ(stagedCheckFault(*c.check, value, u"Date of sale"_s), QString::fromUtf16(c.fault))
            << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(value, QString::fromUtf16(c.stored)) << QString::fromUtf16(c.typed).toStdString();
    }
}

// ---- the policies through a whole import, on the 1099-Q's tables ----------------------------------

int afterAppendCalls = 0;
bool afterAppendFails = false;

ImportResult afterAppend(ImportContext& context)
{
    ++afterAppendCalls;
    if (afterAppendFails)
        return ImportResult::failed(u"The step after the append failed."_s);
    return context.report(u"After the append"_s) ? ImportResult {} : ImportResult::cancelled();
}

// The 1099-Q kept one per recipient, its box 5 marks exclusive, its code's name stored, its staged
// earnings required, its error list under a file type of its own, its staged first and last names
// read from each other's columns, and a step after the append.
FormDescriptor educationForm()
{
    FormDescriptor form = *findForm(u"1099Q"_s);
    form.appendFormColumns = { { "BOX1", "DISTRIBUTION" }, { "BOX2", "EARNINGS" },
        { "BOX5_PRIVATE", "PRIVATE_CHK" }, { "BOX5_STATE", "STATE_CHK" }, { "BOX5_COVERDELL", "ESA_CHK" },
        { "BOX6", "CHKBOX_6" }, { "Distr_Code", "Distr_Code" } };
    AppendRules& rules = form.appendRules;
    rules.exclusiveMarks = { { "BOX5_PRIVATE", "BOX5_STATE", "BOX5_COVERDELL" } };
    rules.dropsRepeatedTins = false; // a repeated TIN kept: the one-form mode lists its second row
    rules.codeNames = { { "Distr_Code", "Distr_Name", u"DistributionCode"_s, u"DistrCode"_s, u"DistrName"_s,
        u"TaxForm"_s, u"1099Q"_s } };
    rules.checks = { stagedCheck(StagedCheck::Required, u"No Earnings"_s, {}) };
    rules.checks.front().column = "BOX2";
    rules.errorFileType = u"1099QT"_s;
    rules.holderWord = u"Beneficiary"_s;
    rules.recipient.firstName = u"LASTNAME"_s;
    rules.recipient.lastName = u"FIRSTNAME"_s;
    rules.afterAppend = &afterAppend;
    return form;
}

class EducationImport : public AppendRulesTest {
protected:
    void SetUp() override
    {
        AppendRulesTest::SetUp();
        afterAppendCalls = 0;
        afterAppendFails = false;
        // A beneficiary the payer has, with his one form.
        exec(u"INSERT INTO COMPANY (COMPANYID, Name) VALUES (7, 'Sample College Savings Plan')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME) VALUES (7, 1, '234-56-7801', 'Ann', "
             "'Known')"_s);
        exec(u"INSERT INTO [1099Q] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_LNAME, DISTRIBUTION, FINISHED) "
             "VALUES (7, 1, '1', '234-56-7801', 'Known', '5.00', -1)"_s);
    }
    void stage(const QString& tin, const QString& last, const QList<std::pair<QString, QString>>& values)
    {
        QStringList columns { u"COMPFEDID"_s, u"TIN"_s, u"FIRSTNAME"_s, u"LASTNAME"_s, u"BOX2"_s };
        QVariantList params { 7, tin, last, u"Ann"_s, u"1.00"_s };
        for (const auto& [c, v] : values) {
            const qsizetype at = columns.indexOf(c);
            if (at >= 0) {
                params[at] = v;
                continue;
            }
            columns << c;
            params << v;
        }
        exec(u"INSERT INTO y131099Q (%1) VALUES (%2)"_s.arg(
                 columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
            params);
    }
    void stageAll()
    {
        stage(u"234-56-7801"_s, u"Known"_s, { { u"BOX1"_s, u"100"_s } });
        stage(u"234-56-7802"_s, u"Twice"_s, { { u"BOX1"_s, u"200"_s } });
        stage(u"234-56-7802"_s, u"Twice"_s, { { u"BOX1"_s, u"300"_s } });
        stage(u"234-56-7803"_s, u"Marks"_s,
            { { u"BOX1"_s, u"400"_s }, { u"BOX5_PRIVATE"_s, u" "_s }, { u"BOX5_STATE"_s, u"x"_s },
                { u"BOX5_COVERDELL"_s, u"yes"_s }, { u"BOX6"_s, u" n "_s }, { u"Distr_Code"_s, u"5"_s } });
        stage(u"234-56-7804"_s, u"Unknown"_s, { { u"BOX1"_s, u"500"_s }, { u"Distr_Code"_s, u"9"_s } });
        stage(u"234-56-7805"_s, u"NoEarnings"_s, { { u"BOX1"_s, u"600"_s }, { u"BOX2"_s, u""_s } });
    }
    QStringList forms()
    {
        return rows(
            u"SELECT R_SSN, ID_CLIENT, R_FNAME, R_LNAME, DISTRIBUTION, PRIVATE_CHK, STATE_CHK, ESA_CHK, "
            "CHKBOX_6, Distr_Code, Distr_Name FROM [1099Q] WHERE COMPFEDID = 7 ORDER BY R_SSN, "
            "ID_CLIENT"_s);
    }
    ImportContext context(ImportMode mode)
    {
        ImportContext c;
        c.companyId = 7;
        c.payer.tin = u"04-5550999"_s;
        c.mode = mode;
        return c;
    }

    const FormDescriptor form = educationForm();
    FormAppend append { form };
};

TEST_F(EducationImport, AddKeepsOneFormPerRecipientAndAppliesEveryPolicy)
{
    stageAll();
    ImportContext c = context(ImportMode::Add);
    ASSERT_TRUE(append.clean(c).done());
    QStringList listed = rows(
        u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND FILETYPE = '1099QT'"_s);
    listed.sort();
    EXPECT_EQ(listed,
        (QStringList { u"234-56-7801|Known|Beneficiary already has a 1099-Q"_s,
            u"234-56-7802|Twice|Beneficiary already has a 1099-Q"_s, u"234-56-7802|Twice|Duplicate TIN"_s,
            u"234-56-7802|Twice|Duplicate TIN"_s, u"234-56-7802|Twice|"_s + noAddressNote(),
            u"234-56-7803|Marks|"_s + noAddressNote(), u"234-56-7804|Unknown|"_s + noAddressNote(),
            u"234-56-7805|NoEarnings|No Earnings"_s }));
    EXPECT_EQ(c.counts.errors, 3); // the rows refused
    EXPECT_EQ(c.counts.total, 3);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TempPayeeErr WHERE FILETYPE = '1099Q'"_s), QStringList { u"0"_s });

    ASSERT_TRUE(append.append(c).done());
    EXPECT_EQ(c.counts.appended, 3);
    EXPECT_EQ(afterAppendCalls, 1);
    // The first mark of the group wins over the later ones; a blank mark is no mark; a code the list
    // lacks is kept without a name.
    EXPECT_EQ(forms(),
        (QStringList { u"234-56-7801|1||Known|5.00||||||"_s, u"234-56-7802|1|Ann|Twice|200.00||||||"_s,
            u"234-56-7803|1|Ann|Marks|400.00||X||X|5|Death"_s,
            u"234-56-7804|1|Ann|Unknown|500.00|||||9|"_s }));
}

TEST_F(EducationImport, OverwriteReplacesTheFormAndAFailedAfterStepUndoesTheAppend)
{
    stageAll();
    ImportContext c = context(ImportMode::Overwrite);
    ASSERT_TRUE(append.clean(c).done());
    EXPECT_EQ(c.counts.total, 4);
    const auto before = snapshot(u"1099Q"_s);
    const auto people = snapshot(u"PERSON"_s);
    afterAppendFails = true;
    const ImportResult failed = append.append(c);
    EXPECT_EQ(failed.status, ImportResult::Status::Failed);
    EXPECT_EQ(failed.message, u"The step after the append failed."_s);
    EXPECT_EQ(c.counts.appended, 0);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1099Q"_s)));
    EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));

    afterAppendFails = false;
    ASSERT_TRUE(append.append(c).done());
    EXPECT_EQ(
        rows(u"SELECT R_SSN, ID_CLIENT, DISTRIBUTION FROM [1099Q] WHERE COMPFEDID = 7 ORDER BY R_SSN"_s),
        (QStringList { u"234-56-7801|1|100.00"_s, u"234-56-7802|1|200.00"_s, u"234-56-7803|1|400.00"_s,
            u"234-56-7804|1|500.00"_s }));
}

// Repeats dropped: every row of a repeated TIN is listed and none is imported, whatever its other
// faults; a recipient's repeat report stays listed although the payer has her form.
TEST_F(EducationImport, DroppedRepeatsLeaveNoRowOfTheirTin)
{
    FormDescriptor dropping = form;
    dropping.appendRules.dropsRepeatedTins = true;
    dropping.onePerRecipient = false;
    stage(u"234-56-7801"_s, u"Known"_s, {});
    stage(u"234-56-7801"_s, u"Known"_s, {});
    stage(u"12-34"_s, u"Bad"_s, {});
    stage(u"12-34"_s, u"Bad"_s, {});
    stage(u"234-56-7809"_s, u"Single"_s, {});
    ImportContext c = context(ImportMode::Add);
    ASSERT_TRUE(FormAppend(dropping).clean(c).done());
    QStringList listed
        = rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND FILETYPE = '1099QT'"_s);
    listed.sort();
    EXPECT_EQ(listed,
        (QStringList { u"12-34|Duplicate TIN"_s, u"12-34|Duplicate TIN"_s, u"234-56-7801|Duplicate TIN"_s,
            u"234-56-7801|Duplicate TIN"_s, u"234-56-7809|"_s + noAddressNote() }));
    EXPECT_EQ(rows(u"SELECT TIN FROM y131099Q"_s), QStringList { u"234-56-7809"_s });
}

} // namespace

// A staged date goes into a date column as a date, and its year may run past the tax year where
// the form says so (the 5498's required minimum distribution date).
TEST_F(AppendRulesTest, AStagedDateIsStoredAsItsColumnKeepsDates)
{
    FormDescriptor form = *findForm(u"5498"_s);
    form.appendFormColumns = { { "BOX12A", "RMDDATE" } };
    form.appendRules.checks = { stagedCheck(StagedCheck::Date, {}, u"Incorrect Date"_s, 2015) };
    form.appendRules.checks.front().column = "BOX12A";
    exec(u"INSERT INTO COMPANY (COMPANYID, Name) VALUES (7, 'Sample Trust Company')"_s);
    const struct {
        const char16_t *tin, *typed, *stored;
    } cases[] = {
        { u"234-56-7801", u"3/1/2015", u"2015-03-01" },
        { u"234-56-7802", u"12/31/2013", u"2013-12-31" },
        { u"234-56-7803", u"", u"null" },
        { u"234-56-7804", u"3/1/2016", nullptr },
    };
    for (const auto& c : cases)
        exec(u"INSERT INTO y135498 (COMPFEDID, TIN, LASTNAME, BOX12A) VALUES (7, ?, 'Owner', ?)"_s,
            { QString::fromUtf16(c.tin), QString::fromUtf16(c.typed) });
    ImportContext context;
    context.companyId = 7;
    FormAppend append(form);
    ASSERT_TRUE(append.clean(context).done());
    ASSERT_TRUE(append.append(context).done());
    for (const auto& c : cases) {
        const QStringList stored = rows(
            u"SELECT COALESCE(RMDDATE, 'null') FROM [5498] WHERE R_SSN = ?"_s, { QString::fromUtf16(c.tin) });
        EXPECT_EQ(stored, c.stored ? QStringList { QString::fromUtf16(c.stored) } : QStringList())
            << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 7 ORDER BY SSN"_s),
        (QStringList { u"234-56-7801|"_s + noAddressNote(), u"234-56-7802|"_s + noAddressNote(),
            u"234-56-7803|"_s + noAddressNote(), u"234-56-7804|Incorrect Date"_s }));
}
