// The recipient list import: the row rules as tables, then whole imports of a PayeeList workbook made
// from the shipped template into the demonstration database.
#include "common/morvconst.h"
#include "forms/records/FormAppend.h"
#include "import/RecipientListImport.h"
#include "platform/workbook/TestZip.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"

#include "support/DemoDatabaseTest.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::import;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace {

// The demonstration payer "Demo Cabinet Works Inc" with its four recipients, two W-2s and two
// 1099-MISCs; payers 2 and 3 must never change.
constexpr int kPayer = 1;

// ---- the rules of a row --------------------------------------------------------------------------

class RowRules : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation()); // the employer-number prefixes
    }
};

TEST_F(RowRules, TinFaultsFollowTheFirstRuleThatApplies)
{
    const struct {
        const char16_t* tin;
        const char16_t* fault;
    } cases[] = {
        { u"1234567890", u"TIN not in proper format" }, // ten characters, no dash third
        { u"123456789", u"TIN not in proper format" }, // typed without dashes
        { u"", u"TIN not in proper format" },
        { u"1234-5-6789", u"TIN not in proper format" }, // no dash third or fourth
        { u"123-45-678", u"TIN not in proper format" }, // ten characters win over the dash fourth
        { u"12-345678", u"Incorrect TIN" }, // a dash third wants ten characters
        { u"12-34567890", u"Incorrect TIN" },
        { u"123-45-67890", u"Incorrect TIN" }, // a dash fourth wants eleven
        { u"666-12-3456", u"Invalid TIN" }, // refused by the SSN test
        { u"123-45-6789", u"Invalid TIN" },
        { u"07-1234567", u"Invalid TIN" }, // no employer-number prefix 07
        { u"801-24-0101", u"" },
        { u"36-5550242", u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vexa::forms::tinFault(QString::fromUtf16(c.tin)), QString::fromUtf16(c.fault))
            << QString::fromUtf16(c.tin).toStdString();
}

TEST(PayeeRows, TelephonesTakeTheProgramsLayout)
{
    const struct {
        const char16_t *typed, *stored;
    } cases[] = {
        { u"", u"" }, { u"217-555-0134", u"(217) 555-0134" }, { u"2175550134", u"(217) 555-0134" },
        { u"(217) 555 0134", u"(217) 555-0134" },
        { u"217-555-0134-99", u"(217) 555-0134" }, // digits past ten go
        { u"none", u"(" }, // a telephone without digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(payeePhone(QString::fromUtf16(c.typed)), QString::fromUtf16(c.stored))
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(PayeeRows, CellsAreTrimmedWholeAndMasked)
{
    const PayeeRow row = payeeRow({ u" 801-24-0101 "_s, u"  Mary Ann "_s, u"Quincy"_s, u"O'Hara"_s,
        u"Junior"_s, u"Hara's Goods"_s, u"1 Main St"_s, u""_s, u"Coeur d'Alene"_s, u"Idaho"_s,
        u"83814-1234-99"_s, u"Qu'ebec"_s, u"H2X 1Y4"_s, u"CA"_s, u"208-555-0101"_s });
    EXPECT_EQ(row.ssn, u"801-24-0101"_s);
    EXPECT_EQ(row.firstName, u"Mary Ann"_s);
    EXPECT_EQ(row.middleName, u"Quincy"_s);
    EXPECT_EQ(row.lastName, u"O\"Hara"_s);
    EXPECT_EQ(row.suffix, u"Junior"_s);
    EXPECT_EQ(row.name2, u"Hara\"s Goods"_s);
    EXPECT_EQ(row.city, u"Coeur d\"Alene"_s);
    EXPECT_EQ(row.state, u"Idaho"_s);
    EXPECT_EQ(row.zip, u"83814-1234-99"_s);
    EXPECT_EQ(row.province, u"Qu'ebec"_s) << "the province is masked by the checks";
    EXPECT_EQ(row.phone, u"208-555-0101"_s) << "the telephone is laid out by the checks";

    // A row without a TIN that names someone is his, to be listed; a middle initial or a street alone is
    // a stray cell's.
    EXPECT_FALSE(isBlankPayeeRow(payeeRow({ {}, {}, u"Q"_s, u"Last only"_s, {}, {}, u"1 Main St"_s })));
    EXPECT_TRUE(isBlankPayeeRow(payeeRow({ {}, {}, u"Q"_s, {}, {}, {}, u"1 Main St"_s })));
    EXPECT_TRUE(isBlankPayeeRow(payeeRow({ u"  "_s, u" "_s })));
    EXPECT_FALSE(isBlankPayeeRow(payeeRow({ {}, u"First"_s })));
    EXPECT_FALSE(isBlankPayeeRow(payeeRow({ {}, {}, {}, {}, {}, u"A business"_s })));
    EXPECT_FALSE(isBlankPayeeRow(payeeRow({ u"801-24-0101"_s })));
}

// A row's values through the readers the recipient window and the form import judge them by: a text
// longer than its column or holding a control character, a state, ZIP or country code of no known
// shape, and a row of two kinds of address are refused, never cut; the state and country code are
// kept as stored.
// A row whose address is whole at home.
PayeeRow home()
{
    PayeeRow row;
    row.address1 = u"18 Invented Court"_s;
    row.city = u"Springfield"_s;
    row.state = u"IL"_s;
    row.zip = u"62702"_s;
    return row;
}

TEST_F(RowRules, ValuesAreJudgedWholeByTheAddressReaders)
{
    const QSet<QString> countries { u"CA"_s, u"FR"_s };
    const struct {
        QString PayeeRow::*member;
        QString typed;
        const char16_t* fault; // none: taken
        const char16_t* stored; // as taken
    } cases[] = {
        { &PayeeRow::middleName, u"Q"_s, nullptr, u"Q" },
        { &PayeeRow::middleName, u"q"_s, nullptr, u"Q" }, // as its box types it
        { &PayeeRow::middleName, u"Quincy"_s, u"Too long: Middle Initial", nullptr },
        { &PayeeRow::firstName, QString(41, u'F'), u"Too long: First Name", nullptr },
        { &PayeeRow::province, QString(24, u'P'), u"Too long: Foreign Province", nullptr },
        { &PayeeRow::postalCode, u"ab\u202Ecd"_s, u"Holds an invisible character U+202E: Foreign Postal Code",
            nullptr },
        { &PayeeRow::lastName, u"Le\u00ADe"_s, u"Holds an invisible character U+00AD: Last Name", nullptr },
        { &PayeeRow::name2, u"Pine\U000E0001"_s,
            u"Holds an invisible character U+E0001: Name Line 2 (Business Name)", nullptr },
        // Shown as nothing whatever their kind.
        { &PayeeRow::lastName, u"Lee\u180B"_s, u"Holds an invisible character U+180B: Last Name", nullptr },
        { &PayeeRow::lastName, u"Lee\u180C"_s, u"Holds an invisible character U+180C: Last Name", nullptr },
        { &PayeeRow::lastName, u"Lee\u180D"_s, u"Holds an invisible character U+180D: Last Name", nullptr },
        { &PayeeRow::lastName, u"Lee\u180F"_s, u"Holds an invisible character U+180F: Last Name", nullptr },
        { &PayeeRow::firstName, u"\U00016FE4"_s, u"Holds an invisible character U+16FE4: First Name",
            nullptr },
        { &PayeeRow::address1, u"1\u2800Elm St"_s, u"Holds an invisible character U+2800: Address 1",
            nullptr },
        { &PayeeRow::city, u"Ames\U0001D159"_s, u"Holds an invisible character U+1D159: City", nullptr },
        { &PayeeRow::lastName, u"Nguy\u1EC5n \u5C71\u7530 \U0001F600"_s, nullptr,
            u"Nguy\u1EC5n \u5C71\u7530 \U0001F600" },
        // As long as the recipient window's box and the e-file take.
        { &PayeeRow::postalCode, QString(16, u'9'), u"Too long: Foreign Postal Code", nullptr },
        { &PayeeRow::city, u"Ames\nIA"_s, u"Holds a control character: City", nullptr },
        { &PayeeRow::state, u"ia"_s, nullptr, u"IA" },
        { &PayeeRow::state, u"Idaho"_s, u"Not a state code: State", nullptr },
        { &PayeeRow::state, u"XX"_s, u"Not a state code: State", nullptr },
        { &PayeeRow::zip, u"50010-1234"_s, nullptr, u"50010-1234" },
        { &PayeeRow::zip, u"83814-1234-99"_s,
            u"Not a ZIP code: ZIP Code (a ZIP needs 5 digits or ZIP+4, and a number cell drops a leading 0: "
            u"type "
            u"it as text)",
            nullptr },
        { &PayeeRow::countryCode, u"us"_s, nullptr, u"" },
        { &PayeeRow::countryCode, u"=1+1"_s, u"Not a country code: Country Code", nullptr },
        { &PayeeRow::countryCode, u"+c"_s, u"Not a country code: Country Code", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A whole address at home, one part of it (or of the row) as typed.
        PayeeRow row = home();
        row.ssn = u"801-99-0001"_s;
        row.*c.member = c.typed;
        const CheckedPayees checked = checkPayees({ row }, {}, countries);
        ASSERT_EQ(checked.accepted.size() + checked.refused.size(), 1u);
        EXPECT_EQ(checked.refused.empty() ? QString() : checked.refused[0].note,
            QString::fromUtf16(c.fault ? c.fault : u""));
        if (c.stored) {
            ASSERT_EQ(checked.accepted.size(), 1u);
            EXPECT_EQ(checked.accepted[0].*c.member, QString::fromUtf16(c.stored));
        }
    }
    // One kind of address a row.
    PayeeRow both;
    both.state = u"IA"_s;
    both.zip = u"50010"_s;
    both.countryCode = u"fr"_s;
    EXPECT_EQ(payeeValueFault(both, countries), u"US and foreign address: State, ZIP Code, Country Code"_s);
    PayeeRow abroad;
    abroad.address1 = u"1 Bay St"_s;
    abroad.city = u"Toronto"_s;
    abroad.province = u"ON"_s;
    abroad.postalCode = u"M5V 2T6"_s;
    abroad.countryCode = u"ca"_s;
    EXPECT_EQ(payeeValueFault(abroad, countries), QString());
    EXPECT_EQ(abroad.countryCode, u"CA"_s);
    // A Canadian province by its name is stored by its code, as every other path stores it.
    abroad.province = u"Ontario"_s;
    EXPECT_EQ(payeeValueFault(abroad, countries), QString());
    EXPECT_EQ(abroad.province, u"ON"_s);
    PayeeRow countryless;
    countryless.postalCode = u"M5V 2T6"_s;
    EXPECT_EQ(payeeValueFault(countryless, countries),
        u"Foreign address without a country code: Foreign Postal Code"_s);
    // The checks refuse such a row with its note and take the others.
    both.ssn = u"801-99-0002"_s;
    abroad.ssn = u"801-99-0003"_s;
    const CheckedPayees checked = checkPayees({ both, abroad }, {}, countries);
    ASSERT_EQ(checked.refused.size(), 1u);
    EXPECT_EQ(checked.refused[0].note, u"US and foreign address: State, ZIP Code, Country Code"_s);
    ASSERT_EQ(checked.accepted.size(), 1u);
    EXPECT_EQ(checked.accepted[0].ssn, u"801-99-0003"_s);
}

// A row's address is whole or none, as the form import takes it: at home its first address line,
// city, state and ZIP code, abroad its first address line, city and country code. A row with part of
// one is refused with the parts it lacks, in the sheet's words, and so is a whole one whose city line the
// city line reader would not read back.
TEST_F(RowRules, AnAddressIsWholeOrNone)
{
    const QSet<QString> countries { u"FR"_s };
    const auto with = [](std::initializer_list<std::pair<QString PayeeRow::*, QString>> parts) {
        PayeeRow row;
        row.firstName = u"Any"_s;
        for (const auto& [member, text] : parts)
            row.*member = text;
        return row;
    };
    using P = PayeeRow;
    const struct {
        PayeeRow row;
        const char16_t* fault; // none: taken
    } cases[] = {
        { with({}), nullptr },
        { home(), nullptr },
        { with({ { &P::address1, u"9 Rue Neuve"_s }, { &P::city, u"Lyon"_s }, { &P::countryCode, u"fr"_s } }),
            nullptr },
        { with({ { &P::city, u"Decatur"_s } }), u"Missing address part: Address 1, State, ZIP Code" },
        { with({ { &P::state, u"IL"_s }, { &P::zip, u"62521"_s } }),
            u"Missing address part: Address 1, City" },
        { with({ { &P::address2, u"Apt 2"_s } }), u"Missing address part: Address 1, City, State, ZIP Code" },
        { with({ { &P::address1, u"9 New St"_s }, { &P::city, u"Peoria"_s } }),
            u"Missing address part: State, ZIP Code" },
        { with({ { &P::address1, u"9 Rue Neuve"_s }, { &P::postalCode, u"69002"_s },
              { &P::countryCode, u"FR"_s } }),
            u"Missing address part: City" },
        { with({ { &P::address1, u"9 Rue Neuve"_s }, { &P::city, u"Lyon"_s },
              { &P::postalCode, u"69002"_s } }),
            u"Foreign address without a country code: Foreign Postal Code" },
        { with({ { &P::address1, u"9 New St"_s }, { &P::city, u"Peoria, Heights"_s }, { &P::state, u"IL"_s },
              { &P::zip, u"61603"_s } }),
            u"Not a city line: City" },
    };
    std::vector<PayeeRow> rows;
    int n = 0;
    for (const auto& c : cases) {
        rows.push_back(c.row);
        rows.back().ssn = u"801-99-%1"_s.arg(10 + n++, 4, 10, QLatin1Char('0'));
    }
    const CheckedPayees checked = checkPayees(rows, {}, countries);
    QStringList refused;
    for (const RefusedPayee& r : checked.refused)
        refused << r.row.ssn + u' ' + r.note;
    QStringList expected;
    n = 0;
    for (const auto& c : cases) {
        const QString ssn = u"801-99-%1"_s.arg(10 + n++, 4, 10, QLatin1Char('0'));
        if (c.fault)
            expected << ssn + u' ' + QString::fromUtf16(c.fault);
    }
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(checked.accepted.size(), 3u);
}

PayeeRow withTin(const QString& tin, const QString& first = u"Any"_s)
{
    PayeeRow row;
    row.ssn = tin;
    row.firstName = first;
    return row;
}

TEST_F(RowRules, ChecksRefuseRepeatsAndFaultsAndKeepTheSheetOrder)
{
    std::vector<PayeeRow> rows { withTin(u"801-99-0001"_s, u"Kept1"_s), withTin(u"801-99-0002"_s, u"Twin"_s),
        withTin(u"123456789"_s), withTin(u"801-99-0002"_s, u"Twin"_s), withTin({}, u"NoTin1"_s),
        withTin(u"12/3456789"_s, u"Kept2"_s), withTin({}, u"NoTin2"_s), withTin(u"802-31-0202"_s),
        withTin(u"36/5550242"_s) };
    rows[0].phone = u"217-555-0134"_s;
    rows[0].address1 = u"1 Rue Test"_s;
    rows[0].city = u"Montreal"_s;
    rows[0].province = u"Qu'ebec"_s;
    rows[0].countryCode = u"CA"_s;
    const CheckedPayees checked = checkPayees(rows, { u"802-31-0202"_s, u"36-5550242"_s }, { u"CA"_s });

    ASSERT_EQ(checked.accepted.size(), 2u);
    EXPECT_EQ(checked.accepted[0].firstName, u"Kept1"_s);
    EXPECT_EQ(checked.accepted[0].phone, u"(217) 555-0134"_s);
    EXPECT_EQ(checked.accepted[0].province, u"Qu\"ebec"_s);
    EXPECT_EQ(checked.accepted[1].ssn, u"12-3456789"_s) << "a slash becomes a dash";

    QStringList refused;
    for (const RefusedPayee& r : checked.refused)
        refused << r.row.ssn + u" "_s + r.note;
    EXPECT_EQ(refused,
        (QStringList { u"801-99-0002 Duplicate TIN"_s, u"801-99-0002 Duplicate TIN"_s,
            u"802-31-0202 Duplicate TIN"_s, // the payer has these two
            u"36-5550242 Duplicate TIN"_s, u"123456789 TIN not in proper format"_s,
            // two rows without a TIN repeat no one: each has none
            u" No TIN: this row was not imported"_s, u" No TIN: this row was not imported"_s }));

    const CheckedPayees single = checkPayees({ withTin({}) });
    ASSERT_EQ(single.refused.size(), 1u);
    EXPECT_EQ(single.refused[0].note, u"No TIN: this row was not imported"_s);
}

// ---- whole imports -------------------------------------------------------------------------------

class RecipientListImport : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openDemo());
        ASSERT_TRUE(morvconst::EnsureEINValidation());
        book = filePath(u"Recipients.xlsx"_s);
    }

    // A workbook as a user fills the shipped template: its sheet and headings, then `rows` (cells A to O).
    void write(const QList<QStringList>& rows, const QString& sheetName = {})
    {
        const auto tpl
            = vexa::wb::Workbook::load(QDir(vexa::test::programFolder()).filePath(u"PayeeList.xlsx"_s));
        const vexa::wb::Sheet& heads = tpl.sheetAt(0);
        vexa::wb::WorkbookWriter w(book);
        const int sheet = w.addSheet(sheetName.isEmpty() ? heads.name() : sheetName);
        for (int c = 1; c <= heads.columnCount(); ++c)
            w.writeText(sheet, 1, c, heads.text(1, c));
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    w.writeText(sheet, int(r) + 2, int(c) + 1, rows[r][c]);
        w.save();
    }

    ImportResult run(ImportMode mode, int rowCount = 20)
    {
        context = {};
        context.companyId = kPayer;
        context.payer.tin = u"04-5550117"_s;
        context.path = book;
        context.rowCount = rowCount;
        context.mode = mode;
        return importRecipientList(context);
    }

    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::rowsOf(handle(), sql, params);
    }

    // A table's rows, or those `where` selects.
    struct Scoped {
        vexa::test::TableSnapshot rows;
        QString where;
    };
    // Every table an import may touch.
    std::vector<Scoped> everything()
    {
        std::vector<Scoped> all;
        for (const char16_t* t :
            { u"PERSON", u"COMPANY", u"W2", u"1099MISC", u"1099INT", u"1098", u"1099DIV", u"1099R", u"W3",
                u"1096", u"3921", u"ControlID", u"StateID", u"TempPayeeErr", u"CompanyNotes" })
            all.push_back({ snapshot(QString::fromUtf16(t)), {} });
        return all;
    }
    // The other payers' rows, which no import of payer 1 may change.
    std::vector<Scoped> othersOf()
    {
        std::vector<Scoped> all;
        for (const char16_t* t : { u"PERSON", u"ControlID", u"TempPayeeErr" })
            all.push_back({ snapshot(QString::fromUtf16(t), u"COMPANYID <> 1"_s), u"COMPANYID <> 1"_s });
        for (const char16_t* t :
            { u"W2", u"1099MISC", u"1099INT", u"1098", u"1099DIV", u"1099R", u"W3", u"1096", u"3921" })
            all.push_back({ snapshot(QString::fromUtf16(t), u"COMPFEDID <> 1"_s), u"COMPFEDID <> 1"_s });
        return all;
    }
    void expectUnchanged(const std::vector<Scoped>& before)
    {
        for (const Scoped& b : before)
            EXPECT_TRUE(vexa::test::sameRows(b.rows, snapshot(b.rows.table, b.where)))
                << b.rows.table.toStdString();
    }

    QString book;
    ImportContext context;
};

const QStringList kNewRecipient { u"807-12-0707"_s, u"Kieran"_s, u"P"_s, u"O'Dell"_s, {}, {},
    u"12 Sample Row"_s, u"Apt 3"_s, u"Springfield"_s, u"IL"_s, u"62701"_s, {}, {}, {}, u"217-555-0190"_s };

TEST_F(RecipientListImport, AddAddsTheNewRecipientAndListsTheRest)
{
    // Pre-existing error rows of the payer's form imports stay; its earlier list errors go.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (1, '1', '1099MISC', 'x'), "
         "(1, '2', 'Payees List', 'old')"_s);
    write({ kNewRecipient, { u"808-10-1010"_s, u"Pat"_s, {}, u"Twin"_s },
        { u"808-10-1010"_s, u"Pat"_s, {}, u"Twin"_s }, { u"808101011"_s, u"No"_s, {}, u"Dashes"_s },
        { u"666-12-3456"_s, u"Bad"_s, {}, u"Area"_s }, { u"801-24-0101"_s, u"Avery"_s, {}, u"Again"_s } });
    const QStringList formsBefore = rows(
        u"SELECT COMPFEDID, PERSID, ID_CLIENT FROM W2 UNION ALL SELECT COMPFEDID, PERSID, ID_CLIENT FROM "
        "[1099MISC] UNION ALL SELECT CompanyID, PersID, TaxForm FROM ControlID ORDER BY 1, 2, 3"_s);
    const auto payersOwnBefore = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    const auto others = othersOf();

    ASSERT_TRUE(run(ImportMode::Add).done());

    EXPECT_EQ(rows(u"SELECT PERSID, SSN, CHKSSN, FNAME, MNAME, LNAME, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                   "PHONE, COMP_ID, NAMELIST FROM PERSON WHERE COMPANYID = 1 AND PERSID > 4"_s),
        QStringList { u"5|807-12-0707|-1|Kieran|P|O\"Dell|12 Sample Row|Apt 3|Springfield|IL|62701|"
                      "(217) 555-0190|04-5550117|807-12-0707   O\"Dell, Kieran P"_s });
    EXPECT_TRUE(
        vexa::test::sameRows(payersOwnBefore, snapshot(u"PERSON"_s, u"COMPANYID = 1 AND PERSID <= 4"_s)));
    EXPECT_EQ(
        rows(u"SELECT COMPFEDID, PERSID, ID_CLIENT FROM W2 UNION ALL SELECT COMPFEDID, PERSID, ID_CLIENT "
             "FROM [1099MISC] UNION ALL SELECT CompanyID, PersID, TaxForm FROM ControlID ORDER BY 1, 2, 3"_s),
        formsBefore);
    EXPECT_EQ(rows(u"SELECT SSN, FirstName, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                   "AND FILETYPE = 'Payees List' ORDER BY rowid"_s),
        (QStringList { u"808-10-1010|Pat|Twin|Duplicate TIN"_s, u"808-10-1010|Pat|Twin|Duplicate TIN"_s,
            u"801-24-0101|Avery|Again|Duplicate TIN"_s, u"808101011|No|Dashes|TIN not in proper format"_s,
            u"666-12-3456|Bad|Area|Invalid TIN"_s }));
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"CompanyID = 1 AND FILETYPE = '1099MISC'"_s), 1);
    EXPECT_EQ(context.counts.original, 6);
    EXPECT_EQ(context.counts.errors, 5);
    EXPECT_EQ(context.counts.total, 1);
    EXPECT_EQ(context.counts.appended, 1);
    expectUnchanged(others);
}

// A recipient abroad is stored with his country's name as every path stores it, by the apostrophe rule
// (Cote d"Ivoire, beside Italy), as its Add and its Overwrite store it, so that the recipient window
// shows his entry of the list and a save keeps it.
TEST_F(RecipientListImport, ACountrysNameIsStoredByTheRuleOfEveryPath)
{
    write({ { u"807-12-0707"_s, u"Ama"_s, {}, u"Kone"_s, {}, {}, u"1 Rue du Port"_s, {}, u"Abidjan"_s, {}, {},
                u"Lagunes"_s, u"01 BP 99"_s, u"IV"_s, u"217-555-0190"_s },
        { u"807-12-0708"_s, u"Lia"_s, {}, u"Rossi"_s, {}, {}, u"2 Via Roma"_s, {}, u"Aosta"_s, {}, {},
            u"Valle d'Aosta"_s, u"11100"_s, u"it"_s, u"217-555-0191"_s } });
    ASSERT_TRUE(run(ImportMode::Add).done());
    EXPECT_EQ(
        rows(u"SELECT COUNTRYCODE, COUNTRYNAME, PROVINCE FROM PERSON WHERE COMPANYID = 1 AND PERSID > 4 "
             "ORDER BY PERSID"_s),
        (QStringList { u"IV|Cote d\"Ivoire|Lagunes"_s, u"IT|Italy|Valle d\"Aosta"_s }));

    ASSERT_TRUE(run(ImportMode::Overwrite).done());
    EXPECT_EQ(rows(u"SELECT COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE COMPANYID = 1 AND COUNTRYCODE <> '' "
                   "ORDER BY PERSID"_s),
        (QStringList { u"IV|Cote d\"Ivoire"_s, u"IT|Italy"_s }));
}

// A TIN cell with blanks around it (a no-break space, a tab, an ideographic space) is the TIN without
// them: the new recipient is stored under it, and one the payer keeps already is his repeat.
TEST_F(RecipientListImport, ATinWithBlanksAroundItIsTheTinWithout)
{
    QStringList spaced = kNewRecipient;
    spaced[0] = u"\u00A0807-12-0707\t"_s;
    write({ spaced, { u"\u3000801-24-0101"_s, u"Avery"_s, {}, u"Again"_s } });
    ASSERT_TRUE(run(ImportMode::Add).done());
    EXPECT_EQ(rows(u"SELECT SSN, CHKSSN, LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID > 4"_s),
        QStringList { u"807-12-0707|-1|O\"Dell"_s });
    EXPECT_EQ(rows(u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                   "AND FILETYPE = 'Payees List' ORDER BY rowid"_s),
        QStringList { u"801-24-0101|Again|Duplicate TIN"_s });
}

// A row with part of an address is listed with the parts it lacks and stores nothing, in an Add and in an
// Overwrite; the middle initial comes in capitals, as its box types it.
TEST_F(RecipientListImport, ARowWithPartOfAnAddressIsListedAndStoresNothing)
{
    QStringList whole = kNewRecipient;
    whole[2] = u"p"_s;
    write({ whole, { u"808-10-1010"_s, u"Cal"_s, {}, u"Only"_s, {}, {}, {}, {}, u"Decatur"_s } });
    for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
        SCOPED_TRACE(mode == ImportMode::Add ? "add" : "overwrite");
        ASSERT_TRUE(run(mode).done());
        EXPECT_EQ(rows(u"SELECT SSN, MNAME, CITY FROM PERSON WHERE COMPANYID = 1 AND SSN IN ('807-12-0707', "
                       "'808-10-1010')"_s),
            QStringList { u"807-12-0707|P|Springfield"_s });
        EXPECT_EQ(rows(u"SELECT SSN, LastName, City, NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                       "AND FILETYPE = 'Payees List'"_s),
            QStringList { u"808-10-1010|Only|Decatur|Missing address part: Address 1, State, ZIP Code"_s });
        EXPECT_EQ(context.counts.errors, 1);
        EXPECT_EQ(context.counts.appended, 1);
    }
}

TEST_F(RecipientListImport, OverwriteReplacesThePayersRecipientsAndWhatNamesThem)
{
    exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P'), (2, 'P')"_s);
    exec(u"INSERT INTO [1096] (COMPFEDID) VALUES (1)"_s);
    exec(u"INSERT INTO [3921] (COMPFEDID, PERSID) VALUES (1, 1), (2, 1)"_s);
    const auto others = othersOf();
    const auto payers = snapshot(u"COMPANY"_s);
    const auto stateIds = snapshot(u"StateID"_s);
    write({ { u"36-5551111"_s, {}, {}, {}, {}, u"Walnut Supply Co"_s, u"5 Grove Rd"_s, {}, u"Toronto"_s, {},
                {}, u"Ontario"_s, u"M5V 2T6"_s, u"CA"_s },
        kNewRecipient, {}, { u"  "_s } }); // a blank row in between and a row of blanks

    ASSERT_TRUE(run(ImportMode::Overwrite).done());

    EXPECT_EQ(
        rows(u"SELECT PERSID, SSN, CHKSSN, NAME2, COUNTRYCODE, NAMELIST FROM PERSON WHERE COMPANYID = 1 "
             "ORDER BY PERSID"_s),
        (QStringList { u"1|36-5551111|0|Walnut Supply Co|CA|36-5551111    Walnut Supply Co"_s,
            u"2|807-12-0707|-1|||807-12-0707   O\"Dell, Kieran P"_s }));
    EXPECT_FALSE(
        value(u"SELECT COUNTRYNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString().isEmpty());
    for (const char16_t* t : { u"W2", u"1099MISC", u"W3", u"1096", u"3921" })
        EXPECT_EQ(count(QString::fromUtf16(t), u"COMPFEDID = 1"_s), 0) << QString::fromUtf16(t).toStdString();
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1"_s), 0);
    EXPECT_EQ(count(u"3921"_s, u"COMPFEDID = 2"_s), 1);
    EXPECT_TRUE(vexa::test::sameRows(payers, snapshot(u"COMPANY"_s)));
    EXPECT_TRUE(vexa::test::sameRows(stateIds, snapshot(u"StateID"_s)));
    expectUnchanged(others);
    EXPECT_EQ(context.counts.errors, 0);
}

TEST_F(RecipientListImport, OnlyTheRowsAskedForComeIn)
{
    write({ kNewRecipient, { u"808-10-1010"_s, u"Second"_s } });
    ASSERT_TRUE(run(ImportMode::Add, 1).done());
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1"_s), 5);
    EXPECT_EQ(count(u"PERSON"_s, u"SSN = '808-10-1010'"_s), 0);
}

TEST_F(RecipientListImport, BadInputSaysWhyAndChangesNothing)
{
    const auto before = everything();
    struct Case {
        const char* what;
        std::function<void()> make;
        ImportMode mode;
        int rowCount;
        QString message; // a part of the message
    };
    const Case cases[] = {
        { "wrong sheet", [&] { write({ kNewRecipient }, u"Sheet1"_s); }, ImportMode::Overwrite, 5,
            wrongSheetMessage() },
        { "no rows asked for", [&] { write({ kNewRecipient }); }, ImportMode::Overwrite, 0,
            wrongSheetMessage() },
        { "blank rows",
            [&] {
                write({ {}, { u" "_s } });
            },
            ImportMode::Overwrite, 5, wrongSheetMessage() },
        { "damaged file",
            [&] {
                QFile f(book);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("PK\x03\x04 this is not a zip archive at all");
            },
            ImportMode::Overwrite, 5, u"Recipients.xlsx"_s },
        { "no workbook", [&] { QFile::remove(book); }, ImportMode::Overwrite, 5, u"cannot be opened"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const ImportResult result = run(c.mode, c.rowCount);
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_TRUE(result.message.contains(c.message)) << result.message.toStdString();
        expectUnchanged(before);
    }
    EXPECT_EQ(wrongSheetMessage(),
        u"Wrong worksheet for Payees List is selected.\r\nAnd worksheet should be named: PayeeList"_s);
}

// A cell the spreadsheet wrote with a character no filed file can hold ("_xFFFE_" in its XML), or
// with an invisible one, keeps its recipient out with the reason; the others come in.
TEST_F(RecipientListImport, ACharacterNoFileCanHoldKeepsItsRecipientOut)
{
    write({ kNewRecipient, { u"808-10-1010"_s, u"Pat"_s, {}, u"Lee_xFFFE_"_s },
        { u"808-10-1011"_s, u"Ona"_s, {}, u"Abroad"_s, {}, {}, u"1 Bay St"_s, {}, u"Toronto"_s, {}, {},
            u"_xFEFF_ON"_s, u"M5V 2T6"_s, u"CA"_s },
        { u"808-10-1012"_s, u"Half"_s, {}, u"Pair_xD800_"_s } });
    ASSERT_TRUE(run(ImportMode::Add).done());
    EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'Payees List' "
                   "ORDER BY SSN"_s),
        (QStringList { u"808-10-1010|Holds a control character: Last Name"_s,
            u"808-10-1011|Holds an invisible character U+FEFF: Foreign Province"_s,
            u"808-10-1012|Holds a control character: Last Name"_s }));
    EXPECT_EQ(
        rows(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND (SSN LIKE '807-%' OR SSN LIKE '808-%')"_s),
        (QStringList { u"807-12-0707"_s }));
}

// A row without a TIN that names someone (a last name, a second name line) is listed by its sheet row, as
// the form imports list theirs, and counted among the rows and errors, in an Add and in an Overwrite; a
// stray cell (a street alone) passes without a word and is counted nowhere.
TEST_F(RecipientListImport, ARowWithoutATinIsListedByItsSheetRow)
{
    write({ kNewRecipient, { {}, {}, {}, u"Untold"_s }, { {}, {}, u"Q"_s, {}, {}, {}, u"1 Main St"_s },
        { {}, {}, {}, {}, {}, u"Walnut Supply Co"_s } });
    for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
        SCOPED_TRACE(mode == ImportMode::Add ? "add" : "overwrite");
        ASSERT_TRUE(run(mode).done());
        EXPECT_EQ(
            rows(u"SELECT SSN, LastName, EmpName2, Address1, NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                 "AND FILETYPE = 'Payees List' ORDER BY rowid"_s),
            (QStringList { u"|Untold|||No TIN: this row was not imported (sheet row 3)"_s,
                u"||Walnut Supply Co||No TIN: this row was not imported (sheet row 5)"_s }));
        EXPECT_EQ(rows(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND (SSN = '807-12-0707' OR SSN = '' OR "
                       "LNAME = 'Untold' OR NAME2 = 'Walnut Supply Co')"_s),
            QStringList { u"807-12-0707"_s });
        EXPECT_EQ(context.counts.original, 3);
        EXPECT_EQ(context.counts.errors, 2);
        EXPECT_EQ(context.counts.appended, 1);
    }
    // Rows without a TIN alone are no wrong sheet: they are listed, and nothing else changes.
    write({ { {}, {}, {}, u"Untold"_s } });
    const auto before = snapshot(u"PERSON"_s);
    ASSERT_TRUE(run(ImportMode::Add).done());
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));
    EXPECT_EQ(context.counts.errors, 1);
}

// A formula the workbook keeps without its value is never read as an empty cell: its row is refused with
// the note the form imports give it; a formula's kept value reads as typed.
TEST_F(RecipientListImport, AFormulaWithoutItsValueRefusesItsRowWithTheFormImportsNote)
{
    const auto text = [](const char* ref, const char* value) {
        return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    const std::string sheet = "<row r=\"2\">" + text("A2", "808-10-1010") + "<c r=\"B2\"><f>UPPER(D2)</f></c>"
        + text("D2", "Quill") + "</row><row r=\"3\">" + text("A3", "808-10-1011")
        + "<c r=\"B3\" t=\"str\"><f>\"Ann\"</f><v>Ann</v></c>" + text("D3", "Kept") + "</row>";
    ASSERT_TRUE(vexa::test::writeZip(book, vexa::test::minimalPackage({ { "PayeeList", sheet } })));
    ASSERT_TRUE(run(ImportMode::Add).done());
    EXPECT_EQ(rows(u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                   "'Payees List'"_s),
        QStringList { u"808-10-1010|Quill|"_s + vexa::forms::formulaNote(u"First Name"_s) });
    EXPECT_EQ(vexa::forms::formulaNote(u"First Name"_s),
        u"Formula without its value: First Name (open and save the workbook in a spreadsheet program)"_s);
    EXPECT_EQ(rows(u"SELECT SSN, FNAME, LNAME FROM PERSON WHERE COMPANYID = 1 AND SSN LIKE '808-%'"_s),
        QStringList { u"808-10-1011|Ann|Kept"_s });
    EXPECT_EQ(context.counts.original, 2);
    EXPECT_EQ(context.counts.errors, 1);
}

// Rows a formula filled down below the recipients give, every column a zero or an empty text, and rows of
// spaces alone (a no-break space, U+3000) or of cells that show nothing (a tab, U+200B, U+FEFF, U+2028)
// are no rows, in an Add and in an Overwrite: nothing listed, counted nowhere. A TIN of 0 gives none: its
// row that names someone is listed by its sheet row. A recipient's last name of U+200B alone is refused
// with the invisible character's note.
TEST_F(RecipientListImport, RowsAFormulaFillsDownAreNoRows)
{
    const auto text = [](const std::string& ref, const char* value) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + value
            + "</t></is></c>";
    };
    std::string sheet
        = "<row r=\"2\">" + text("A2", "808-10-1010") + text("B2", "Ann") + text("D2", "Kept") + "</row>";
    for (int r = 3; r <= 5; ++r) {
        sheet += "<row r=\"" + std::to_string(r) + "\">";
        for (char column = 'A'; column <= 'O'; ++column) {
            const std::string ref = column + std::to_string(r);
            // a copied formula's kept value: the number 0, or an empty text
            sheet += (column + r) % 2
                ? "<c r=\"" + ref + "\"><f>" + column + std::to_string(r - 1) + "*0</f><v>0</v></c>"
                : "<c r=\"" + ref + "\" t=\"str\"><f>\"\"</f><v></v></c>";
        }
        sheet += "</row>";
    }
    sheet += "<row r=\"6\">" + text("A6", "\u00A0") + text("B6", "\u3000") + text("D6", "\u00A0\u202F")
        + "</row><row r=\"7\"><c r=\"A7\"><f>A6*0</f><v>0</v></c>" + text("D7", "Zeroed") + "</row>";
    // Cells that show nothing: a tab, U+200B, U+FEFF, U+2028; on a row that is a recipient's, one is
    // judged as any value.
    sheet += "<row r=\"8\">" + text("A8", "\u200B") + text("B8", "\uFEFF") + text("D8", "\u2028")
        + text("F8", "\t") + "<c r=\"G8\"><v>0</v></c></row><row r=\"9\">" + text("A9", "808-10-1011")
        + text("B9", "Ann") + text("D9", "\u200B") + "</row>";
    ASSERT_TRUE(vexa::test::writeZip(book, vexa::test::minimalPackage({ { "PayeeList", sheet } })));
    for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
        SCOPED_TRACE(mode == ImportMode::Add ? "add" : "overwrite");
        ASSERT_TRUE(run(mode).done());
        EXPECT_EQ(rows(u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                       "'Payees List' ORDER BY rowid"_s),
            (QStringList { u"0|Zeroed|No TIN: this row was not imported (sheet row 7)"_s,
                u"808-10-1011|\u200B|Holds an invisible character U+200B: Last Name"_s }));
        EXPECT_EQ(rows(u"SELECT SSN, FNAME, LNAME FROM PERSON WHERE COMPANYID = 1 AND (SSN LIKE '808-%' OR "
                       "SSN IN ('', '0') OR LNAME = 'Zeroed')"_s),
            QStringList { u"808-10-1010|Ann|Kept"_s });
        EXPECT_EQ(context.counts.original, 3);
        EXPECT_EQ(context.counts.errors, 2);
        EXPECT_EQ(context.counts.appended, 1);
    }
}

TEST_F(RecipientListImport, ACancelLeavesEverythingAsItWas)
{
    write({ { u"36-5551111"_s, {}, {}, {}, {}, u"Walnut Supply Co"_s }, kNewRecipient, kNewRecipient });
    const auto before = everything();
    for (const char16_t* stage : { u"Reading", u"Check duplicate", u"Check TIN", u"Saving", u"Create ID" }) {
        const QString at = QString::fromUtf16(stage);
        SCOPED_TRACE(at.toStdString());
        bool asked = false;
        context = {};
        context.companyId = kPayer;
        context.path = book;
        context.rowCount = 5;
        context.mode = ImportMode::Overwrite;
        context.progress = [&](const QString& status) {
            asked = asked || status.startsWith(at);
            return !status.startsWith(at);
        };
        EXPECT_EQ(importRecipientList(context).status, ImportResult::Status::Cancelled);
        EXPECT_TRUE(asked);
        expectUnchanged(before);
    }
}

} // namespace
