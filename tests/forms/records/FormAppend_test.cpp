// The spreadsheet append of the form family, on 1099-MISC: a workbook made from the generated
// template is read, staged, cleaned and appended to a payer's recipients and forms.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AppendRows.h"
#include "forms/records/FormAppend.h"
#include "platform/workbook/Workbook.h"
#include "support/ImportWorkbook.h"

#include "support/DatabaseTest.h"
#include "support/OtherProgram.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

const FormDescriptor& misc()
{
    return *findForm(u"1099MISC"_s);
}

using vexa::test::SheetRow;

// Writes a workbook as a user would fill the generated template: its sheet and headings, then `rows`.
void writeFromTemplate(const QString& path, const QList<SheetRow>& rows, const QString& sheetName = {},
    const FormDescriptor& form = misc())
{
    vexa::test::writeImportWorkbook(path, form, rows, sheetName);
}

// The three rows of the committed .xls fixture: a new recipient, one the demo payer has, a bad TIN.
const QList<SheetRow> kThreeRows = {
    { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"MIDNAME"_s, u"P"_s }, { u"LASTNAME"_s, u"O'Dell"_s },
        { u"TIN"_s, u"807-12-0707"_s }, { u"ADDR_LN1"_s, u"12 Sample Row"_s },
        { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"il"_s }, { u"ZIP"_s, u"62701"_s },
        { u"PHONE"_s, u"217-555-0190"_s }, { u"ACCOUNT_NO"_s, u"V-2001"_s }, { u"BOX7"_s, 1500.0 },
        { u"BOX9"_s, u"y"_s }, { u"STATE1"_s, u"il"_s }, { u"BOX16_1"_s, 75.0 } },
    { { u"FIRSTNAME"_s, u"Tobias"_s }, { u"MIDNAME"_s, u"R"_s }, { u"LASTNAME"_s, u"Wendleton"_s },
        { u"TIN"_s, u"803-45-0303"_s }, { u"ADDR_LN1"_s, u"77 New Demo Street"_s },
        { u"CITY"_s, u"Rochester"_s }, { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62563"_s },
        { u"ACCOUNT_NO"_s, u"V-1003B"_s }, { u"BOX7"_s, 2250.0 } },
    { { u"FIRSTNAME"_s, u"Bad"_s }, { u"LASTNAME"_s, u"Number"_s }, { u"TIN"_s, u"12-34"_s },
        { u"BOX7"_s, 100.0 } },
};

class AppendTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    // The rows of a query, each as its values joined by '|'.
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::rowsOf(handle(), sql, params);
    }

    // Stages one row for `payer` as the text import would.
    void stage(int payer, const QList<std::pair<QString, QString>>& values)
    {
        QStringList columns { u"COMPFEDID"_s };
        QVariantList params { payer };
        for (const auto& [c, v] : values) {
            columns << c;
            params << v;
        }
        exec(u"INSERT INTO y131099MISC (%1) VALUES (%2)"_s.arg(
                 columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
            params);
    }

    ImportContext context(int payer)
    {
        ImportContext c;
        c.companyId = payer;
        return c;
    }

    FormAppend append { misc() };
};

// Every staged column a form's append copies, and the form column it fills, is in its table.
TEST_F(AppendTest, StagedColumnsMapOntoTheirTables)
{
    for (const FormDescriptor& form : allForms()) {
        if (form.appendFormColumns.empty())
            continue;
        const vexa::db::TableDef staging = handle().tableDef(form.stagingTable);
        const vexa::db::TableDef table = handle().tableDef(form.table);
        for (const StagedColumn& c : form.appendFormColumns) {
            EXPECT_NE(staging.field(QString::fromUtf8(c.staging)), nullptr)
                << form.key.toStdString() << c.staging;
            EXPECT_NE(table.field(QString::fromUtf8(c.form)), nullptr) << form.key.toStdString() << c.form;
        }
    }
}

// ---- clean-up ------------------------------------------------------------------------------------

TEST_F(AppendTest, CleanUpPutsValuesRight)
{
    const struct {
        const char16_t *column, *input, *cleaned;
    } cases[] = {
        { u"BOX3", u"0", u"0.00" }, // a zero is an amount, as one typed on the screen is
        { u"BOX1", u"0.00", u"0.00" },
        { u"BOX1", u"2468.5", u"2468.50" },
        { u"BOX2", u"1,234.5", u"1234.50" }, // the template's money format shows thousands
        { u"BOX4", u"$1,000", u"1000.00" },
        { u"BOX6", u"12.345", u"12.35" },
        { u"BOX12", u"Canada",
            u"CANADA" }, // as its box types it { u"BOX9", u"Y", u"X" }, { u"TIN_2", u"yes", u"X" },
        { u"PHONE", u"217-555-0134", u"(217) 555-0134" },
        { u"PHONE", u"2175550134", u"(217) 555-0134" },
        { u"PHONE", u"555 0134", u"(555) 013-4" },
        { u"STATE", u"il", u"IL" }, // read as the recipient window reads a state
        { u"MIDNAME", u"l", u"L" }, // as its box types it
        { u"MIDNAME", u" q ", u"Q" },
    };
    int n = 0;
    for (const auto& c : cases) {
        QList<std::pair<QString, QString>> row { { u"TIN"_s, u"234-56-78%1"_s.arg(10 + n++) },
            { QString::fromUtf16(c.column), QString::fromUtf16(c.input) } };
        // A state goes with the rest of its address.
        if (QStringView(c.column) == u"STATE")
            row += { { u"ADDR_LN1"_s, u"1 Main St"_s }, { u"CITY"_s, u"Peoria"_s },
                { u"ZIP"_s, u"61602"_s } };
        stage(7, row);
    }
    stage(7, { { u"TIN"_s, u"234/56/7899"_s } });
    stage(7, { { u"TIN"_s, u"234-56-7898"_s }, { u"BOX7"_s, u"abc"_s } }); // no number: listed, not kept
    // Below zero, where the box's key rule takes no sign: listed, not kept.
    stage(7, { { u"TIN"_s, u"234-56-7897"_s }, { u"BOX1"_s, u"-7"_s } });
    stage(7, { { u"TIN"_s, u"234-56-7896"_s }, { u"BOX5"_s, u"(3)"_s } });
    // Without a TIN: a name is listed and counted (a row another road staged names no sheet row), a
    // stray cell is dropped without a word.
    stage(7, { { u"FIRSTNAME"_s, u"No TIN"_s } });
    stage(7, { { u"CITY"_s, u"Stray"_s } });
    stage(8, { { u"TIN"_s, u"234-56-7801"_s }, { u"BOX1"_s, u"5"_s } }); // another payer's staged row

    ImportContext ctx = context(7);
    ASSERT_TRUE(append.clean(ctx).done());
    n = 0;
    for (const auto& c : cases) {
        const QString tin = u"234-56-78%1"_s.arg(10 + n++);
        EXPECT_EQ(
            value(u"SELECT [%1] FROM y131099MISC WHERE TIN = ?"_s.arg(QString::fromUtf16(c.column)), { tin })
                .toString(),
            QString::fromUtf16(c.cleaned))
            << QString::fromUtf16(c.column).toStdString() << " " << QString::fromUtf16(c.input).toStdString();
    }
    EXPECT_EQ(count(u"y131099MISC"_s, u"TIN = '234-56-7899'"_s), 1);
    EXPECT_EQ(count(u"y131099MISC"_s, u"TIN IN ('234-56-7898', '234-56-7897', '234-56-7896')"_s), 0);
    // (the rows kept give no address: each is told so, as ARowWithoutAnAddressIsNotedAndImported shows)
    EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND NOTES <> ? ORDER BY SSN"_s,
                  { vexa::forms::noAddressNote() }),
        (QStringList { u"|No TIN: this row was not imported"_s,
            u"234-56-7896|Amount below zero: Box 5 Fishing Boat Proceeds"_s,
            u"234-56-7897|Amount below zero: Box 1 Rents"_s,
            u"234-56-7898|Not an amount: Box 7 Nonemployee Compensation"_s }));
    EXPECT_EQ(count(u"y131099MISC"_s, u"COMPFEDID = 7"_s), ctx.counts.total);
    EXPECT_EQ(value(u"SELECT BOX1 FROM y131099MISC WHERE COMPFEDID = 8"_s).toString(), u"5"_s);
    EXPECT_EQ(ctx.counts.original, int(std::size(cases)) + 5);
    EXPECT_EQ(ctx.counts.total, ctx.counts.original - 4);
    EXPECT_EQ(ctx.counts.errors, 4);
}

// The recipient's country code, foreign province and postal code through their readers: a code of the
// country list (in capitals), none or "US" for an address in the United States (kept as none); the
// province and postal code as texts, whole or refused; a row of one kind of address.
TEST_F(AppendTest, AddressColumnsAreReadOrRefusedWhole)
{
    using Cells = QList<std::pair<QString, QString>>;
    const Cells us { { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50010"_s } };
    const Cells abroad { { u"PROVINCE"_s, u"Rhone"_s }, { u"POSTALCODE"_s, u"69002"_s } };
    const struct {
        Cells cells;
        const char16_t* kept; // STATE|ZIP|PROVINCE|POSTALCODE|COUNTRYCODE as staged; none: refused
        const char16_t* note; // the error list's note of a refused row
    } cases[] = {
        { us + Cells { { u"COUNTRYCODE"_s, u"US"_s } }, u"IA|50010|||", nullptr },
        { us + Cells { { u"COUNTRYCODE"_s, u" us "_s } }, u"IA|50010|||", nullptr },
        { us, u"IA|50010|||", nullptr },
        { abroad + Cells { { u"COUNTRYCODE"_s, u"fr"_s } }, u"||Rhone|69002|FR", nullptr },
        { { { u"COUNTRYCODE"_s, u"CA"_s }, { u"POSTALCODE"_s, u"M5V 2T6"_s } }, u"|||M5V 2T6|CA", nullptr },
        // A text as typed, formula signs and all, where it fits its column.
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"PROVINCE"_s, u"=1+1"_s } }, u"||=1+1||FR", nullptr },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"PROVINCE"_s, QString(23, u'P') } },
            u"||PPPPPPPPPPPPPPPPPPPPPPP||FR", nullptr },
        { abroad + Cells { { u"COUNTRYCODE"_s, u"=1+1"_s } }, nullptr, u"Not a country code: Country Code" },
        { abroad + Cells { { u"COUNTRYCODE"_s, u"+cmd"_s } }, nullptr, u"Not a country code: Country Code" },
        { abroad + Cells { { u"COUNTRYCODE"_s, u"XX"_s } }, nullptr, u"Not a country code: Country Code" },
        { abroad + Cells { { u"COUNTRYCODE"_s, u"USA"_s } }, nullptr, u"Not a country code: Country Code" },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"PROVINCE"_s, QString(24, u'P') } }, nullptr,
            u"Too long: Foreign Province (at most 23 characters)" },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"POSTALCODE"_s, QString(50, u'9') } }, nullptr,
            u"Too long: Foreign Postal Code (at most 15 characters)" },
        // A postal code as long as the recipient window's box and the e-file take.
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"POSTALCODE"_s, QString(15, u'9') } }, u"|||999999999999999|FR",
            nullptr },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"POSTALCODE"_s, QString(16, u'9') } }, nullptr,
            u"Too long: Foreign Postal Code (at most 15 characters)" },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"PROVINCE"_s, u"a\u202Eb"_s } }, nullptr,
            u"Holds an invisible character U+202E: Foreign Province" },
        { { { u"COUNTRYCODE"_s, u"FR"_s }, { u"POSTALCODE"_s, u"690\n02"_s } }, nullptr,
            u"Holds a control character: Foreign Postal Code" },
        // One kind of address a row.
        { us + Cells { { u"COUNTRYCODE"_s, u"FR"_s } }, nullptr,
            u"US and foreign address: State, ZIP Code, Country Code" },
        { us + abroad, nullptr,
            u"US and foreign address: State, ZIP Code, Foreign Province, Foreign Postal Code" },
        { { { u"STATE"_s, u"IA"_s }, { u"COUNTRYCODE"_s, u"CA"_s } }, nullptr,
            u"US and foreign address: State, Country Code" },
        { abroad, nullptr, u"Foreign address without a country code: Foreign Province, Foreign Postal Code" },
        { { { u"POSTALCODE"_s, u"M5V 2T6"_s }, { u"COUNTRYCODE"_s, u"us"_s } }, nullptr,
            u"Foreign address without a country code: Foreign Postal Code" },
    };
    int n = 0;
    for (const auto& c : cases)
        stage(7,
            Cells { { u"TIN"_s, u"234-56-78%1"_s.arg(10 + n++) }, { u"ADDR_LN1"_s, u"1 Main St"_s },
                { u"CITY"_s, u"Ames"_s } }
                + c.cells);
    ImportContext ctx = context(7);
    ASSERT_TRUE(append.clean(ctx).done());
    n = 0;
    for (const auto& c : cases) {
        const QString tin = u"234-56-78%1"_s.arg(10 + n++);
        SCOPED_TRACE(tin.toStdString());
        EXPECT_EQ(
            rows(u"SELECT STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE FROM y131099MISC WHERE TIN = ?"_s,
                { tin }),
            c.kept ? QStringList { QString::fromUtf16(c.kept) } : QStringList {});
        EXPECT_EQ(rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND SSN = ?"_s, { tin }),
            c.note ? QStringList { QString::fromUtf16(c.note) } : QStringList {});
    }
}

// A row's address is whole or none: at home its first street line, city, state and ZIP code, abroad its
// first street line, city and country code. A row with part of one is refused with the parts it lacks,
// in the sheet's words, and so is a whole one whose city line the city line reader would not read back.
TEST_F(AppendTest, AnAddressIsWholeOrNone)
{
    using Cells = QList<std::pair<QString, QString>>;
    const QString street = u"Address Line 1 (Street)"_s;
    const struct {
        Cells cells;
        QString note; // empty: kept
    } cases[] = {
        // none at all: kept, and told its form cannot be e-filed yet
        { {}, vexa::forms::noAddressNote() },
        { { { u"ADDR_LN1"_s, u"9 New St"_s }, { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"IL"_s },
              { u"ZIP"_s, u"61603"_s } },
            {} },
        { { { u"ADDR_LN1"_s, u"9 Rue Neuve"_s }, { u"CITY"_s, u"Lyon"_s }, { u"COUNTRYCODE"_s, u"FR"_s } },
            {} },
        { { { u"ADDR_LN1"_s, u"9 Rue Neuve"_s }, { u"CITY"_s, u"Lyon"_s }, { u"POSTALCODE"_s, u"69002"_s },
              { u"COUNTRYCODE"_s, u"FR"_s } },
            {} },
        { { { u"CITY"_s, u"Decatur"_s } }, u"Missing address part: %1, State, ZIP Code"_s.arg(street) },
        { { { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62521"_s } },
            u"Missing address part: %1, City"_s.arg(street) },
        { { { u"ADDR_LN2"_s, u"Apt 2"_s } },
            u"Missing address part: %1, City, State, ZIP Code"_s.arg(street) },
        { { { u"ADDR_LN1"_s, u"9 New St"_s }, { u"CITY"_s, u"Peoria"_s } },
            u"Missing address part: State, ZIP Code"_s },
        { { { u"ADDR_LN1"_s, u"9 New St"_s }, { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"IL"_s } },
            u"Missing address part: ZIP Code"_s },
        { { { u"ADDR_LN2"_s, u"9 New St"_s }, { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"IL"_s },
              { u"ZIP"_s, u"61603"_s } },
            u"Missing address part: "_s + street },
        { { { u"ADDR_LN1"_s, u"9 Rue Neuve"_s }, { u"POSTALCODE"_s, u"69002"_s },
              { u"COUNTRYCODE"_s, u"FR"_s } },
            u"Missing address part: City"_s },
        // Abroad without a country: the foreign parts say so.
        { { { u"ADDR_LN1"_s, u"9 Rue Neuve"_s }, { u"CITY"_s, u"Lyon"_s }, { u"POSTALCODE"_s, u"69002"_s } },
            u"Foreign address without a country code: Foreign Postal Code"_s },
        // Whole, but not a line the forms' screens read back to these parts.
        { { { u"ADDR_LN1"_s, u"9 New St"_s }, { u"CITY"_s, u"Peoria, Heights"_s }, { u"STATE"_s, u"IL"_s },
              { u"ZIP"_s, u"61603"_s } },
            u"Not a city line: City"_s },
        { { { u"ADDR_LN1"_s, u"9 Rue Neuve"_s }, { u"CITY"_s, u"Lyon"_s },
              { u"PROVINCE"_s, u"Rhone, Alpes"_s }, { u"COUNTRYCODE"_s, u"FR"_s } },
            u"Not a city line: Foreign Province"_s },
    };
    int n = 0;
    for (const auto& c : cases)
        stage(
            7, Cells { { u"TIN"_s, u"234-56-78%1"_s.arg(10 + n++) }, { u"LASTNAME"_s, u"Row"_s } } + c.cells);
    ImportContext ctx = context(7);
    ASSERT_TRUE(append.clean(ctx).done());
    n = 0;
    for (const auto& c : cases) {
        const QString tin = u"234-56-78%1"_s.arg(10 + n++);
        SCOPED_TRACE(tin.toStdString() + " " + c.note.toStdString());
        EXPECT_EQ(count(u"y131099MISC"_s, u"TIN = '%1'"_s.arg(tin)),
            c.note.isEmpty() || c.note == vexa::forms::noAddressNote() ? 1 : 0);
        EXPECT_EQ(rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND SSN = ?"_s, { tin }),
            c.note.isEmpty() ? QStringList {} : QStringList { c.note });
    }
}

TEST_F(AppendTest, SplitsWholeNamesAndAddresses)
{
    const struct {
        NameLayout layout;
        const char16_t *typed, *first, *last;
    } names[] = {
        { NameLayout::FirstSpaceLast, u"Mary Ann Smith", u"Mary", u"Ann Smith" },
        { NameLayout::FirstSpaceLast, u"Cher", u"Cher", u"" },
        { NameLayout::LastCommaFirst, u"Smith, Mary", u"Mary", u"Smith" },
        { NameLayout::LastCommaFirst, u"Smith,Mary", u"", u"Smith,Mary" },
        { NameLayout::FirstCommaLast, u"Mary, Smith", u"Mary", u"Smith" },
        { NameLayout::FirstCommaLast, u"", u"", u"" },
    };
    for (const auto& c : names) {
        exec(u"DELETE FROM y131099MISC"_s);
        stage(7,
            { { u"TIN"_s, u"234-56-7890"_s }, { u"FIRSTNAME"_s, QString::fromUtf16(c.typed) },
                { u"LASTNAME"_s, u"Old"_s } });
        ImportContext ctx = context(7);
        ctx.nameLayout = c.layout;
        ASSERT_TRUE(append.clean(ctx).done());
        EXPECT_EQ(rows(u"SELECT FIRSTNAME, LASTNAME FROM y131099MISC"_s),
            QStringList { QString::fromUtf16(c.first) + u'|' + QString::fromUtf16(c.last) })
            << QString::fromUtf16(c.typed).toStdString();
    }

    const struct {
        const char16_t *typed, *split;
    } addresses[] = {
        { u"12 Oak St, Springfield, IL 62704", u"12 Oak St|Springfield|IL|62704" },
        // A street alone is part of an address: the row is refused.
        { u"12 Oak St", nullptr },
        // Split at its commas, the line gives the state "Springfield": the row is refused.
        { u"12 Oak St, Apt 4, Springfield, IL 62704", nullptr },
        { u"", u"|||" },
    };
    for (const auto& c : addresses) {
        exec(u"DELETE FROM y131099MISC"_s);
        stage(7,
            { { u"TIN"_s, u"234-56-7890"_s }, { u"ADDR_LN1"_s, QString::fromUtf16(c.typed) },
                { u"CITY"_s, u"Old"_s }, { u"STATE"_s, u"XX"_s }, { u"ZIP"_s, u"00000"_s } });
        ImportContext ctx = context(7);
        ctx.splitAddress = true;
        ASSERT_TRUE(append.clean(ctx).done());
        EXPECT_EQ(rows(u"SELECT ADDR_LN1, CITY, STATE, ZIP FROM y131099MISC"_s),
            c.split ? QStringList { QString::fromUtf16(c.split) } : QStringList {})
            << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST_F(AppendTest, FaultyRecipientsGoToThePayersErrorList)
{
    const struct {
        const char16_t *tin, *first, *last, *name2;
    } staged[] = {
        { u"234567890", u"No", u"Dashes", u"" },
        { u"12-34567890", u"Long", u"Ein", u"" },
        { u"234-56-78901", u"Long", u"Ssn", u"" },
        { u"000-12-3456", u"Zero", u"Area", u"" },
        { u"00-1234567", u"Unknown", u"Prefix", u"" },
        { u"04-5550999", u"Good", u"Ein", u"" },
        { u"12-34", u"Short", u"One", u"" },
        { u"12-34", u"Short", u"Two", u"" }, // a bad TIN twice is listed once per row
        { u"234-56-7890", u"John", u"Smith", u"" },
        { u"234-56-7890", u"JOHN", u"SMITH", u"" }, // repeated, same name in other letters
        { u"345-67-8901", u"John", u"Smith", u"" },
        { u"345-67-8901", u"Jon", u"Smith", u"" },
        { u"456-78-9012", u"Ann", u"Lee", u"ABC Trust" },
        { u"456-78-9012", u"Ann", u"Lee", u"" },
    };
    for (const auto& s : staged)
        stage(7,
            { { u"TIN"_s, QString::fromUtf16(s.tin) }, { u"FIRSTNAME"_s, QString::fromUtf16(s.first) },
                { u"LASTNAME"_s, QString::fromUtf16(s.last) }, { u"NAME2"_s, QString::fromUtf16(s.name2) } });
    // The list of an earlier import of this payer goes; other payers' and form types' rows stay.
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (7, '999-99-9999', '1099MISC', "
         u"'old'), "
         "(9, '345-67-8901', '1099MISC', 'other payer'), (7, '345-67-8901', 'W2', 'other type')"_s);

    ImportContext ctx = context(7);
    ASSERT_TRUE(append.clean(ctx).done());
    const QString same = u"Same TIN with different First and Last Name"_s;
    const QString second = u"Same TIN with different Second Name"_s;
    // (every row kept gives no address: imported, and told)
    const QString bare = vexa::forms::noAddressNote();
    QStringList listed = rows(
        u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 7 AND FILETYPE = '1099MISC'"_s);
    listed.sort();
    EXPECT_EQ(listed,
        (QStringList { u"00-1234567|Prefix|Invalid TIN"_s, u"000-12-3456|Area|Invalid TIN"_s,
            u"04-5550999|Ein|"_s + bare, u"12-34567890|Ein|Incorrect TIN"_s, u"12-34|One|Incorrect TIN"_s,
            u"12-34|One|Incorrect TIN"_s, u"12-34|Two|Incorrect TIN"_s, u"12-34|Two|Incorrect TIN"_s,
            u"234-56-78901|Ssn|Incorrect TIN"_s, u"234-56-7890|SMITH|Duplicate TIN"_s,
            u"234-56-7890|SMITH|"_s + bare, u"234-56-7890|Smith|Duplicate TIN"_s,
            u"234-56-7890|Smith|"_s + bare, u"234567890|Dashes|TIN not in proper format"_s,
            u"345-67-8901|Smith|"_s + bare, u"345-67-8901|Smith|"_s + bare, u"345-67-8901|Smith|"_s + same,
            u"345-67-8901|Smith|"_s + same, u"345-67-8901|Smith|"_s + same, u"345-67-8901|Smith|"_s + same,
            u"456-78-9012|Lee|"_s + bare, u"456-78-9012|Lee|"_s + bare, u"456-78-9012|Lee|"_s + second,
            u"456-78-9012|Lee|"_s + second, u"456-78-9012|Lee|"_s + second,
            u"456-78-9012|Lee|"_s + second }));
    EXPECT_EQ(rows(u"SELECT CompanyID, FILETYPE, NOTES FROM TempPayeeErr WHERE SSN = '345-67-8901' AND NOTES "
                   "LIKE 'other%' ORDER BY CompanyID"_s),
        (QStringList { u"7|W2|other type"_s, u"9|1099MISC|other payer"_s }));
    // Rows with a TIN of a bad shape are not imported; repeats and name faults are.
    EXPECT_EQ(rows(u"SELECT DISTINCT TIN FROM y131099MISC ORDER BY TIN"_s),
        (QStringList { u"04-5550999"_s, u"234-56-7890"_s, u"345-67-8901"_s, u"456-78-9012"_s }));
    EXPECT_EQ(ctx.counts.original, int(std::size(staged)));
    EXPECT_EQ(ctx.counts.total, 7);
    // The rows refused, each once; the list holds a note of every fault.
    EXPECT_EQ(ctx.counts.errors, 7);
    EXPECT_EQ(ctx.counts.listed, 26);
}

// ---- reading and copying -------------------------------------------------------------------------

TEST_F(AppendTest, StagesTheDisplayedTextTrimmedAndWholeAndAmountsAsTheirValues)
{
    const QString path = filePath(u"cells.xlsx"_s);
    writeFromTemplate(path,
        { { { u"FIRSTNAME"_s, u"  "_s + QString(60, u'F') + u" "_s }, { u"MIDNAME"_s, u"Quincy"_s },
              { u"LASTNAME"_s, u"O'Brien"_s }, { u"TIN"_s, u"234-56-7890"_s }, { u"ACCOUNT_NO"_s, u"A'1"_s },
              { u"BOX1"_s, 1234.5 } },
            {}, // an empty row: no form, never staged
            { { u"TIN"_s, u"345-67-8901"_s } } });
    ImportContext ctx = context(7);
    ctx.path = path;
    ctx.rowCount = 2; // the third row is not asked for
    StagedGrid grid;
    ASSERT_TRUE(append.read(ctx, grid).done());
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].at(17), u"1234.5"_s); // shown as 1,234.50
    ASSERT_TRUE(append.copy(ctx, grid).done());
    EXPECT_EQ(rows(u"SELECT FIRSTNAME, MIDNAME, LASTNAME, TIN, ACCOUNT_NO, BOX1, PROVINCE, COMPFEDID FROM "
                   u"y131099MISC "
                   "ORDER BY rowid"_s),
        (QStringList { QString(60, u'F') + u"|Quincy|O\"Brien|234-56-7890|A'1|1234.5||7"_s }));
    // The row left out is told.
    EXPECT_EQ(ctx.notices, QStringList { FormAppend::rowsLeftOutNotice(1, 2) });
    // Texts longer than their columns are refused by the clean-up, never cut.
    ASSERT_TRUE(append.clean(ctx).done());
    EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 7 ORDER BY NOTES"_s),
        (QStringList { u"234-56-7890|Too long: First Name (or Full Name) (at most 50 characters)"_s,
            u"234-56-7890|Too long: Middle Initial (at most 1 character)"_s }));
    EXPECT_EQ(ctx.counts.total, 0);

    // A count beyond the sheet's rows reads what is there; a count of 0 reads nothing.
    ctx.rowCount = 1000;
    ASSERT_TRUE(append.read(ctx, grid).done());
    EXPECT_EQ(grid.size(), 2u);
    ctx.rowCount = 0;
    ASSERT_TRUE(append.read(ctx, grid).done());
    EXPECT_TRUE(grid.empty());
}

// The workbook road stages each row as the sheet gives it; the grid road reads the sheet whole, then
// copies it into the staging table. Both stage the same texts (trimmed, the apostrophe rule, a cell
// not there empty), keep and refuse the same rows and tell the same notices. A text the workbook
// holds once for two cells takes the apostrophe rule only in the column that has it.
TEST_F(AppendTest, TheWorkbookRoadStagesWhatTheGridRoadStages)
{
    const struct {
        const FormDescriptor* form;
        const char16_t* tin;
        int rowCount;
        const char16_t* plain; // a text column without the apostrophe rule
    } cases[] = {
        { &misc(), u"TIN", 3, u"ACCOUNT_NO" }, // the rows counted: the form below them is left out
        { findForm(u"W2"_s), u"SSN", 1, u"CONTROL_NO" }, // every row up to the last form, more than counted
    };
    using append::Staging;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->key.toStdString());
        const QString tin = QString::fromUtf16(c.tin);
        const QString path = filePath(c.form->key + u".xlsx"_s);
        writeFromTemplate(path,
            { { { u"FIRSTNAME"_s, u"  Ann  "_s }, { u"LASTNAME"_s, u"O'Neil "_s },
                  { u"MIDNAME"_s, QString() }, { tin, u"234-56-7890"_s }, { u"BOX1"_s, 1234.5 },
                  { QString::fromUtf16(c.plain), u"O'Hara"_s } },
                {},
                { { u"FIRSTNAME"_s, u"Bo"_s }, { u"LASTNAME"_s, u"O'Hara"_s }, { tin, u" 345-67-8901"_s },
                    { u"BOX1"_s, 20.0 } },
                { { u"FIRSTNAME"_s, u"Cy"_s }, { u"LASTNAME"_s, u"Reed"_s }, { tin, u"12-34"_s } },
                // a totals row and a stray cell: no forms, the first listed where it is read
                { { u"BOX1"_s, 1254.5 } }, { { c.form->appendRules.recipient.city, u"x"_s } } },
            {}, *c.form);
        const FormAppend append(*c.form);
        const auto contextOf = [&] {
            ImportContext ctx = context(7);
            ctx.path = path;
            ctx.rowCount = c.rowCount;
            return ctx;
        };

        ImportContext byGrid = contextOf();
        StagedGrid grid;
        ASSERT_TRUE(append.read(byGrid, grid).done());
        ASSERT_TRUE(append.copy(byGrid, grid).done());
        ASSERT_TRUE(append.clean(byGrid).done());
        const QStringList columns = Staging(*c.form, 7).columns();
        QStringList quoted;
        for (const QString& column : columns)
            quoted << u"[%1]"_s.arg(column);
        const QStringList stored = rows(u"SELECT %1 FROM [%2] WHERE COMPFEDID = 7 ORDER BY rowid"_s.arg(
            quoted.join(u", "_s), c.form->stagingTable));
        ImportContext inMemory = contextOf();
        ASSERT_TRUE(append.stageWorkbook(inMemory).done());
        ASSERT_TRUE(inMemory.staged);

        EXPECT_EQ(inMemory.staged->columns(), columns);
        QStringList held;
        for (const Staging::Row& row : inMemory.staged->rows)
            held << row.values.join(u'|');
        EXPECT_EQ(held, stored);
        EXPECT_EQ(held.size(), 2);
        if (held.size() == 2) {
            const Staging& staged = *inMemory.staged;
            EXPECT_EQ(staged.value(staged.rows[0], QString::fromUtf16(c.plain)), u"O'Hara"_s);
            EXPECT_EQ(staged.value(staged.rows[1], u"LASTNAME"_s), u"O\"Hara"_s);
        }
        EXPECT_EQ(inMemory.notices, byGrid.notices);
        EXPECT_EQ(inMemory.notices.size(), 1);
        EXPECT_EQ(inMemory.counts.original, byGrid.counts.original);
        EXPECT_EQ(inMemory.counts.total, byGrid.counts.total);
        EXPECT_EQ(inMemory.counts.listed, byGrid.counts.listed);
    }
}

// A long sheet shows its count as it is read, and a cancel while reading stops the import there.
TEST_F(AppendTest, ReadingShowsItsCountAndCanBeCancelled)
{
    const QString path = filePath(u"long.xlsx"_s);
    QList<SheetRow> sheet;
    for (int i = 0; i < 250; ++i)
        sheet.append({ { u"LASTNAME"_s, u"Row %1"_s.arg(i) }, { u"TIN"_s, u"234-56-7890"_s } });
    writeFromTemplate(path, sheet);
    ImportContext ctx = context(7);
    ctx.path = path;
    ctx.rowCount = 250;
    QStringList reading;
    ctx.progress = [&](const QString& status) {
        if (status.startsWith(u"Reading"_s))
            reading << status;
        return true;
    };
    ASSERT_TRUE(append.stageWorkbook(ctx).done());
    EXPECT_EQ(reading,
        (QStringList { u"Reading: 1 records"_s, u"Reading: 100 records"_s, u"Reading: 200 records"_s,
            u"Reading: 250 records"_s }));

    ctx.progress = [](const QString& status) { return !status.startsWith(u"Reading"_s); };
    EXPECT_EQ(append.stageWorkbook(ctx).status, ImportResult::Status::Cancelled);
    EXPECT_FALSE(ctx.staged);
    StagedGrid grid;
    EXPECT_EQ(append.read(ctx, grid).status, ImportResult::Status::Cancelled);
    EXPECT_TRUE(grid.empty());
}

// ---- the whole import, as a new user tries it on the demo database ----------------------------------

class DemoAppendTest : public AppendTest {
protected:
    void SetUp() override
    {
        path = vexa::test::copyDemoDatabase(dir.path());
        AppendTest::SetUp();
    }

    ImportContext demoPayer(ImportMode mode, const QString& workbook)
    {
        ImportContext ctx = context(1);
        ctx.payer = { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {}, u"4100 Sample Mill Road"_s,
            u"Suite 2"_s, u"Springfield, IL 62704"_s, u"2175550134"_s };
        ctx.mode = mode;
        ctx.path = workbook;
        ctx.rowCount = 3;
        return ctx;
    }

    // Stages, then appends; the statuses seen are kept.
    ImportResult run(ImportContext& ctx)
    {
        ctx.progress = [this](const QString& status) {
            statuses << status;
            return true;
        };
        ImportResult staged = append.stageWorkbook(ctx);
        return staged.done() ? append.append(ctx) : staged;
    }

    QStringList payerForms()
    {
        return rows(
            u"SELECT PERSID, ID_CLIENT, R_SSN, NONEE_COM, ACCT_NO FROM [1099MISC] WHERE COMPFEDID = 1 "
            "ORDER BY PERSID, ID_CLIENT"_s);
    }
    QStringList accountNumbers()
    {
        return rows(
            u"SELECT PersID, ClientID, AccountNumber FROM ControlID WHERE CompanyID = 1 AND TaxForm = "
            "'1099MISC' ORDER BY PersID, ClientID"_s);
    }
    // Everything outside the payer's 1099-MISC forms and recipients.
    std::vector<vexa::test::TableSnapshot> untouched()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s), snapshot(u"1099MISC"_s, u"COMPFEDID <> 1"_s),
            snapshot(u"ControlID"_s, u"CompanyID <> 1 OR TaxForm <> '1099MISC'"_s), snapshot(u"W2"_s),
            snapshot(u"1099INT"_s), snapshot(u"COMPANY"_s) };
    }
    // Every table an import writes.
    std::vector<vexa::test::TableSnapshot> everything()
    {
        return { snapshot(u"PERSON"_s), snapshot(u"1099MISC"_s), snapshot(u"ControlID"_s),
            snapshot(u"TempPayeeErr"_s), snapshot(u"y131099MISC"_s) };
    }
    void expectSame(const std::vector<vexa::test::TableSnapshot>& before,
        const std::vector<vexa::test::TableSnapshot>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    }

    QStringList statuses;
};

TEST_F(DemoAppendTest, AddsANewRecipientAndAFurtherFormOfAKnownOne)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    const auto before = untouched();

    ImportContext ctx = demoPayer(ImportMode::Add, workbook);
    const ImportResult result = run(ctx);
    ASSERT_TRUE(result.done()) << result.message.toStdString();

    EXPECT_EQ(payerForms(),
        (QStringList { u"3|1|803-45-0303|8640.00|V-1003"_s, u"3|2|803-45-0303|2250.00|V-1003B"_s,
            u"4|1|36-5550242||V-1004"_s, u"5|1|807-12-0707|1500.00|V-2001"_s }));
    EXPECT_EQ(rows(u"SELECT SSN, FNAME, LNAME, ADDRESS1, STATE, PHONE, CONTROLID, NAMELIST, CHKSSN, COMP_ID, "
                   u"[1099MISC] "
                   "FROM PERSON WHERE COMPANYID = 1 AND PERSID IN (3, 5) ORDER BY PERSID"_s),
        (QStringList {
            u"803-45-0303|Tobias|Wendleton|77 New Demo Street|IL|(217) 555-0103|V-1003|803-45-0303   Wendleton, Tobias R|-1|04-5550117|-1"_s,
            u"807-12-0707|Kieran|O\"Dell|12 Sample Row|IL|(217) 555-0190|V-2001|807-12-0707   O\"Dell, Kieran P|-1|04-5550117|-1"_s }));
    EXPECT_EQ(
        rows(u"SELECT P_NAME, P_ADDRLN1, P_CSZ, P_PHONE, FEDERALID, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
             u"DIR_SALES, "
             "P_STATE1, STATETX1, FINISHED, VOID, YEAR FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 5"_s),
        QStringList {
            u"Demo Cabinet Works Inc|4100 Sample Mill Road|Springfield, IL 62704|(217) 555-0134|04-5550117|"
            "Kieran|O\"Dell|12 Sample Row|Springfield, IL 62701|X|IL|75.00|-1||"_s });
    EXPECT_EQ(accountNumbers(),
        (QStringList { u"3|1|V-1003"_s, u"3|2|V-1003B"_s, u"4|1|V-1004"_s, u"5|1|V-2001"_s }));
    EXPECT_EQ(rows(u"SELECT SSN, NOTES FROM TempPayeeErr WHERE CompanyID = 1"_s),
        QStringList { u"12-34|Incorrect TIN"_s });
    EXPECT_EQ(ctx.counts.original, 3);
    EXPECT_EQ(ctx.counts.errors, 1);
    EXPECT_EQ(ctx.counts.total, 2);
    EXPECT_EQ(ctx.counts.appended, 2);
    EXPECT_TRUE(ctx.notices.isEmpty());
    EXPECT_TRUE(statuses.contains(u" Number of Records: 2"_s));
    expectSame(before, untouched());
}

// Each new recipient's switch is what the switch rule gives over the forms under his number, whether
// his first row's form or a later one's decides it, and with a form left under the number he is given
// (its recipient gone).
TEST_F(DemoAppendTest, ANewRecipientsSwitchFollowsEveryFormUnderHisNumber)
{
    const auto row = [](const char16_t* tin, std::optional<double> amount) {
        SheetRow r { { u"FIRSTNAME"_s, u"Ann"_s }, { u"LASTNAME"_s, u"Lee"_s },
            { u"TIN"_s, QString::fromUtf16(tin) }, { u"ADDR_LN1"_s, u"1 Oak St"_s },
            { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62701"_s } };
        if (amount)
            r.push_back({ u"BOX7"_s, *amount });
        return r;
    };
    const QList<SheetRow> sheet { row(u"807-12-0707", 1500.0), row(u"807-12-0808", std::nullopt),
        row(u"807-12-0909", std::nullopt), row(u"807-12-0909", 300.0), row(u"807-12-1010", std::nullopt) };
    // The rule itself, asked of every recipient of the payer: his switch, then what it should be.
    const QString switches
        = u"SELECT PERSID, [1099MISC], CASE WHEN EXISTS (SELECT 1 FROM [1099MISC] F WHERE F.COMPFEDID = 1 "
          "AND F.PERSID = PERSON.PERSID AND F.FINISHED <> 0 AND UPPER(COALESCE(F.VOID, '')) <> 'X') THEN -1 "
          "ELSE 0 END FROM PERSON WHERE COMPANYID = 1 AND PERSID >= 5 ORDER BY PERSID"_s;
    for (const bool leftForm : { false, true }) {
        SCOPED_TRACE(leftForm ? "a finished form left under number 8" : "no form left");
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID >= 5"_s);
        exec(u"DELETE FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID >= 5"_s);
        if (leftForm)
            exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, FINISHED) "
                 "VALUES (1, 8, '1', '807-99-0000', -1)"_s);
        const QString workbook = filePath(u"switches.xlsx"_s);
        writeFromTemplate(workbook, sheet);
        ImportContext ctx = demoPayer(ImportMode::Add, workbook);
        ctx.rowCount = int(sheet.size());
        ASSERT_TRUE(run(ctx).done());
        const QStringList stored = rows(switches);
        ASSERT_EQ(stored.size(), 4);
        for (const QString& r : stored) {
            const QStringList parts = r.split(u'|');
            EXPECT_EQ(parts[1], parts[2]) << r.toStdString();
        }
        EXPECT_EQ(stored.last(), u"8|-1|-1"_s);
    }
}

TEST_F(DemoAppendTest, OverwriteReplacesThePayersForms)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    const auto before = untouched();

    ImportContext ctx = demoPayer(ImportMode::Overwrite, workbook);
    ASSERT_TRUE(run(ctx).done());
    EXPECT_EQ(payerForms(),
        (QStringList { u"3|1|803-45-0303|2250.00|V-1003B"_s, u"5|1|807-12-0707|1500.00|V-2001"_s }));
    EXPECT_EQ(accountNumbers(), (QStringList { u"3|1|V-1003B"_s, u"5|1|V-2001"_s }));
    // The recipient left without a form loses its switch; the recipients stay.
    EXPECT_EQ(rows(u"SELECT PERSID, [1099MISC] FROM PERSON WHERE COMPANYID = 1 ORDER BY PERSID"_s),
        (QStringList { u"1|0"_s, u"2|0"_s, u"3|-1"_s, u"4|0"_s, u"5|-1"_s }));
    expectSame(before, untouched());
}

TEST_F(DemoAppendTest, AnXlsWorkbookImportsWithOneNotice)
{
    ImportContext ctx = demoPayer(ImportMode::Add,
        QDir(vexa::test::sourceFolder()).filePath(u"tests/forms/records/fixtures/1099misc-three-rows.xls"_s));
    ASSERT_TRUE(run(ctx).done());
    EXPECT_EQ(ctx.notices, QStringList { FormAppend::xlsNotice() });
    EXPECT_EQ(payerForms(),
        (QStringList { u"3|1|803-45-0303|8640.00|V-1003"_s, u"3|2|803-45-0303|2250.00|V-1003B"_s,
            u"4|1|36-5550242||V-1004"_s, u"5|1|807-12-0707|1500.00|V-2001"_s }));
}

TEST_F(DemoAppendTest, AWorkbookThatCannotBeReadChangesNothing)
{
    const QString otherSheet = filePath(u"other-sheet.xlsx"_s);
    writeFromTemplate(otherSheet, kThreeRows, u"Sheet1"_s);
    const QString corrupt = filePath(u"corrupt.xlsx"_s);
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 not really a workbook");
    }
    exec(u"INSERT INTO y131099MISC (TIN, COMPFEDID) VALUES ('345-67-8901', 1)"_s);
    const auto before = everything();
    for (const QString& workbook : { otherSheet, corrupt, filePath(u"missing.xlsx"_s) }) {
        ImportContext ctx = demoPayer(ImportMode::Overwrite, workbook);
        const ImportResult result = run(ctx);
        EXPECT_EQ(result.status, ImportResult::Status::Failed) << workbook.toStdString();
        EXPECT_FALSE(result.message.isEmpty());
        expectSame(before, everything());
    }
}

TEST_F(DemoAppendTest, AFailedStagingStopsBeforeTheAppend)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    exec(u"INSERT INTO y131099MISC (TIN, COMPFEDID) VALUES ('345-67-8901', 1)"_s);
    exec(
        u"INSERT INTO TempPayeeErr (CompanyID, SSN, FILETYPE, NOTES) VALUES (1, '345-67-8901', '1099MISC', 'old')"_s);
    // The clean-up cannot write the error list anew.
    exec(u"CREATE TEMP TRIGGER refuse BEFORE DELETE ON TempPayeeErr WHEN OLD.NOTES = 'old' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const auto before = everything();
    ImportContext ctx = demoPayer(ImportMode::Overwrite, workbook);
    const ImportResult result = run(ctx);
    EXPECT_EQ(result.status, ImportResult::Status::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(ctx.counts.appended, 0);
    expectedFailures = 1;
    expectSame(before, everything());
}

TEST_F(DemoAppendTest, ACancelledOrFailedAppendLeavesThePayersFormsAsTheyWere)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    ImportContext ctx = demoPayer(ImportMode::Overwrite, workbook);
    ASSERT_TRUE(append.stageWorkbook(ctx).done());
    const auto before = everything();

    // Cancelled after the first form was stored.
    ctx.progress = [](const QString& status) { return status != u" Number of Records: 1"_s; };
    EXPECT_EQ(append.append(ctx).status, ImportResult::Status::Cancelled);
    EXPECT_EQ(ctx.counts.appended, 0);
    expectSame(before, everything());

    // The second form cannot be stored.
    exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON [1099MISC] WHEN NEW.R_SSN = '803-45-0303' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    ctx.progress = {};
    const ImportResult failed = append.append(ctx);
    EXPECT_EQ(failed.status, ImportResult::Status::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    expectedFailures = 1;
    expectSame(before, everything());
}

// A business whose whole name the sheet gives in its first-name column is listed by it; a person by
// "last, first middle" as before.
TEST_F(DemoAppendTest, ABusinessNamedInTheFirstNameColumnIsListedByIt)
{
    stage(1, { { u"TIN"_s, u"93-7654321"_s }, { u"FIRSTNAME"_s, u"Cascade Property Holdings LLC"_s } });
    stage(1,
        { { u"TIN"_s, u"412-55-6701"_s }, { u"FIRSTNAME"_s, u"Nora"_s }, { u"MIDNAME"_s, u"Q"_s },
            { u"LASTNAME"_s, u"O'Hollister"_s } });
    ImportContext ctx = demoPayer(ImportMode::Add, {});
    ASSERT_TRUE(append.append(ctx).done());
    EXPECT_EQ(rows(u"SELECT NAMELIST FROM PERSON WHERE SSN IN ('93-7654321', '412-55-6701') ORDER BY SSN"_s),
        (QStringList {
            u"412-55-6701   O\"Hollister, Nora Q"_s, u"93-7654321    Cascade Property Holdings LLC"_s }));
}

TEST_F(DemoAppendTest, RepeatedTinBecomesOneRecipientWithNumberedForms)
{
    stage(1,
        { { u"TIN"_s, u"36-5550999"_s }, { u"NAME2"_s, u"Brightwater Supply LLC"_s },
            { u"LASTNAME"_s, u"Brightwater"_s }, { u"ACCOUNT_NO"_s, u"B'1"_s }, { u"CITY"_s, u"Toronto"_s },
            { u"PROVINCE"_s, u"ON"_s }, { u"POSTALCODE"_s, u"M5V 2T6"_s }, { u"COUNTRYCODE"_s, u"CA"_s } });
    stage(1,
        { { u"TIN"_s, u"36-5550999"_s }, { u"NAME2"_s, u"Brightwater Supply LLC"_s },
            { u"LASTNAME"_s, u"Brightwater"_s }, { u"ACCOUNT_NO"_s, u""_s } });
    ImportContext ctx = demoPayer(ImportMode::Add, {});
    ASSERT_TRUE(append.append(ctx).done());
    EXPECT_EQ(rows(u"SELECT PERSID, NAMELIST, CHKSSN, COUNTRYNAME FROM PERSON WHERE SSN = '36-5550999'"_s),
        QStringList { u"5|36-5550999    Brightwater Supply LLC|0|Canada"_s });
    EXPECT_EQ(rows(u"SELECT ID_CLIENT, ACCT_NO, R_CSZ FROM [1099MISC] WHERE PERSID = 5 ORDER BY ID_CLIENT"_s),
        (QStringList { u"1|B1|Toronto, ON, M5V 2T6 Canada"_s, u"2||Toronto, ON, M5V 2T6 Canada"_s }));
    EXPECT_EQ(rows(u"SELECT ClientID, AccountNumber FROM ControlID WHERE CompanyID = 1 AND PersID = 5"_s),
        QStringList { u"1|B1"_s });
}

// A recipient's city line is the one the city line reader writes, as the recipient window rebuilds it
// from his record: at home or abroad, whichever of province and postal code he has.
TEST_F(DemoAppendTest, TheCityLineIsTheReadersWhicheverPartsTheRowGives)
{
    const struct {
        const char16_t* tin;
        QList<std::pair<QString, QString>> address;
        const char16_t* line;
    } cases[] = {
        { u"36-5550901", { { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50010"_s } },
            u"Ames, IA 50010" },
        { u"36-5550903",
            { { u"CITY"_s, u"Lyon"_s }, { u"POSTALCODE"_s, u"69002"_s }, { u"COUNTRYCODE"_s, u"FR"_s } },
            u"Lyon, , 69002 France" },
        { u"36-5550904",
            { { u"CITY"_s, u"Lyon"_s }, { u"PROVINCE"_s, u"Rhone"_s }, { u"COUNTRYCODE"_s, u"FR"_s } },
            u"Lyon, Rhone, France" },
        { u"36-5550905", { { u"CITY"_s, u"Lyon"_s }, { u"COUNTRYCODE"_s, u"FR"_s } }, u"Lyon, , France" },
        { u"36-5550906",
            { { u"CITY"_s, u"Toronto"_s }, { u"PROVINCE"_s, u"ON"_s }, { u"POSTALCODE"_s, u"M5V 2T6"_s },
                { u"COUNTRYCODE"_s, u"CA"_s } },
            u"Toronto, ON, M5V 2T6 Canada" },
        // A Canadian province by its name, or its code in small letters, is stored by its code.
        { u"36-5550907",
            { { u"CITY"_s, u"Laval"_s }, { u"PROVINCE"_s, u"Quebec"_s }, { u"POSTALCODE"_s, u"H7T 1A1"_s },
                { u"COUNTRYCODE"_s, u"CA"_s } },
            u"Laval, QC, H7T 1A1 Canada" },
        { u"36-5550908",
            { { u"CITY"_s, u"Laval"_s }, { u"PROVINCE"_s, u"qc"_s }, { u"COUNTRYCODE"_s, u"CA"_s } },
            u"Laval, QC, Canada" },
    };
    for (const auto& c : cases) {
        QList<std::pair<QString, QString>> row { { u"TIN"_s, QString::fromUtf16(c.tin) },
            { u"LASTNAME"_s, u"Brightwater"_s }, { u"ADDR_LN1"_s, u"1 Quai Test"_s } };
        stage(1, row + c.address);
    }
    ImportContext ctx = demoPayer(ImportMode::Add, {});
    ASSERT_TRUE(append.append(ctx).done());
    for (const auto& c : cases)
        EXPECT_EQ(rows(u"SELECT R_CSZ FROM [1099MISC] M JOIN PERSON P ON P.COMPANYID = M.COMPFEDID AND "
                       "P.PERSID = M.PERSID WHERE P.SSN = ?"_s,
                      { QString::fromUtf16(c.tin) }),
            QStringList { QString::fromUtf16(c.line) })
            << QString::fromUtf16(c.tin).toStdString();
    EXPECT_EQ(rows(u"SELECT PROVINCE FROM PERSON WHERE SSN IN ('36-5550907', '36-5550908')"_s),
        (QStringList { u"QC"_s, u"QC"_s }));
}

// The 1099-INT goes through the same append: a workbook made from its own template, in both modes,
// onto the demo bank's two recipients.
TEST_F(DemoAppendTest, TheInterestFormAppendsInBothModes)
{
    const FormDescriptor& interest = *findForm(u"1099INT"_s);
    const QString workbook = filePath(u"interest.xlsx"_s);
    writeFromTemplate(workbook,
        { { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s },
              { u"TIN"_s, u"804-52-0404"_s }, { u"ADDR_LN1"_s, u"905 Specimen Drive"_s },
              { u"CITY"_s, u"Ankeny"_s }, { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50023"_s },
              { u"PAYER_RTN"_s, u"073000228"_s }, { u"BOX1"_s, 1200.5 },
              { u"BOX7"_s, u"Guam"_s }, // stored as its box types it
              { u"BOX11_1"_s, u"IA"_s }, { u"BOX12_1"_s, u"IA-77"_s }, { u"BOX13_1"_s, 12.0 } },
            { { u"FIRSTNAME"_s, u"Nell"_s }, { u"LASTNAME"_s, u"O'Brady"_s }, { u"TIN"_s, u"808-20-0808"_s },
                { u"ADDR_LN1"_s, u"4 Lincoln Way"_s }, { u"CITY"_s, u"Ames"_s }, { u"STATE"_s, u"IA"_s },
                { u"ZIP"_s, u"50010"_s }, { u"BOX8"_s, 40.0 } } },
        {}, interest);
    exec(u"UPDATE [1099INT] SET CORRECTED = 'X' WHERE COMPFEDID = 2 AND PERSID = 1"_s);
    const auto bankForms = [&] {
        return rows(u"SELECT PERSID, ID_CLIENT, R_LNAME, P_RTN, INTEREST, TAX_EXEMPT_INT, POSSESSION, STATE, "
                    "STATEID, STATETAX, CORRECTED, FINISHED FROM [1099INT] WHERE COMPFEDID = 2 "
                    "ORDER BY PERSID, ID_CLIENT"_s);
    };
    const auto others = [&] {
        return std::vector { snapshot(u"1099INT"_s, u"COMPFEDID <> 2"_s), snapshot(u"1099MISC"_s),
            snapshot(u"1099DIV"_s), snapshot(u"PERSON"_s, u"COMPANYID <> 2"_s) };
    };
    const auto before = others();

    FormAppend appendInterest { interest };
    for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
        ImportContext ctx = context(2);
        ctx.payer = { u"36-5550380"_s, u"Demo Prairie Savings Bank"_s, u"Trust Department"_s,
            u"77 Placeholder Avenue"_s, {}, u"Des Moines, IA 50309"_s, u"5155550147"_s };
        ctx.mode = mode;
        ctx.path = workbook;
        ctx.rowCount = 2;
        ImportResult result = appendInterest.stageWorkbook(ctx);
        if (result.done())
            result = appendInterest.append(ctx);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(ctx.counts.appended, 2);
        if (mode == ImportMode::Add) // the older forms keep their corrected mark
            EXPECT_EQ(bankForms(),
                (QStringList { u"1|1|Colewood||312.47||||||X|-1"_s,
                    u"1|2|Colewood|073000228|1200.50||GUAM|IA|IA-77|12.00||-1"_s,
                    u"2|1|Aylesworth||1085.20|||||||-1"_s, u"3|1|O\"Brady|||40.00||||||-1"_s }));
        else
            EXPECT_EQ(bankForms(),
                (QStringList { u"1|1|Colewood|073000228|1200.50||GUAM|IA|IA-77|12.00||-1"_s,
                    u"3|1|O\"Brady|||40.00||||||-1"_s }));
    }
    expectSame(before, others());
}

// The workbook's rows go from the clean-up to the append in memory: the staging table is not written,
// so a row another program puts there between the two is not imported; a table filled without the
// workbook's road is the append's where no rows are carried.
TEST_F(DemoAppendTest, TheAppendStoresTheRowsTheCleanUpKeptNotTheStagingTables)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    ImportContext ctx = demoPayer(ImportMode::Add, workbook);
    ASSERT_TRUE(append.stageWorkbook(ctx).done());
    EXPECT_EQ(count(u"y131099MISC"_s), 0);
    {
        vexa::test::OtherProgram other(path);
        other.exec("INSERT INTO [y131099MISC] (COMPFEDID, TIN, LASTNAME, BOX7) VALUES (1, '807-12-0799', "
                   "'Other', '777.00')");
    }
    ASSERT_TRUE(append.append(ctx).done());
    EXPECT_EQ(ctx.counts.appended, 2);
    EXPECT_EQ(count(u"1099MISC"_s, u"R_SSN = '807-12-0799'"_s), 0);
    ImportContext table = demoPayer(ImportMode::Add, {});
    ASSERT_TRUE(append.append(table).done());
    EXPECT_EQ(
        value(u"SELECT NONEE_COM FROM [1099MISC] WHERE COMPFEDID = 1 AND R_SSN = '807-12-0799'"_s).toString(),
        u"777.00"_s);
}

// The append while another program holds the database: it waits for the lock, names one that
// outlasts the wait and stores nothing; a lock let go while it waits only delays it.
TEST_F(DemoAppendTest, TheAppendWaitsForAnotherProgramsLockAndNamesIt)
{
    const QString workbook = filePath(u"three.xlsx"_s);
    writeFromTemplate(workbook, kThreeRows);
    ImportContext ctx = demoPayer(ImportMode::Overwrite, workbook);
    ASSERT_TRUE(append.stageWorkbook(ctx).done());
    const auto before = everything();
    {
        vexa::test::OtherProgram other(path);
        other.lock();
        other.holdPastTheWait();
        const ImportResult locked = append.append(ctx);
        EXPECT_EQ(locked.status, ImportResult::Status::Failed);
        EXPECT_TRUE(locked.message.startsWith(
            u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(path))))
            << locked.message.toStdString();
        EXPECT_TRUE(locked.message.endsWith(u"Nothing was imported."_s)) << locked.message.toStdString();
        EXPECT_EQ(ctx.counts.appended, 0);
        EXPECT_GE(other.waits, 1);
        other.release();
    }
    expectSame(before, everything());

    // The next command comes once the program is back in its event loop, which ends the wait given up.
    QCoreApplication::processEvents();
    vexa::test::OtherProgram other(path);
    other.lock();
    other.releaseWhenWaitedFor();
    const ImportResult result = append.append(ctx);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_GE(other.waits, 1);
    EXPECT_EQ(ctx.counts.appended, 2);
}

} // namespace
