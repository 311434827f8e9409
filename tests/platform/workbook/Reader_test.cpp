#include "TestZip.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace vexa::wb;
using vexa::test::Parts;

namespace {

// The XML another spreadsheet program writes: prefixed element names, an absolute relationship
// target, rich and escaped shared strings, inline strings, booleans, errors, formula results, custom
// and built-in number formats, rows and cells without references, and a dimension that claims the
// whole sheet.
Parts foreignPackage(bool date1904 = false)
{
    Parts p;
    p["[Content_Types].xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    p["_rels/.rels"] = "<?xml version=\"1.0\"?>\n<Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                       "  <Relationship Id=\"R1\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                       "officeDocument\" Target=\"/xl/workbook.xml\"/>\n"
                       "</Relationships>";
    p["xl/workbook.xml"]
        = std::string("<?xml version=\"1.0\"?>\n<x:workbook "
                      "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n")
        + (date1904 ? "<x:workbookPr date1904=\"1\"/>" : "<x:workbookPr/>")
        + "<x:sheets><x:sheet name=\"Other\" sheetId=\"2\" r:id=\"R2\"/>"
          "<x:sheet name=\"y131099MISC\" sheetId=\"1\" r:id=\"R1\"/></x:sheets></x:workbook>";
    p["xl/_rels/workbook.xml.rels"]
        = "<?xml version=\"1.0\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"R1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
          "Target=\"/xl/worksheets/data.xml\"/>"
          "<Relationship Id=\"R2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
          "Target=\"worksheets/../worksheets/other.xml\"/>"
          "<Relationship Id=\"R3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
          "Target=\"strings.xml\"/>"
          "<Relationship Id=\"R4\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/>"
          "<Relationship Id=\"R5\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
          "Target=\"http://example.com\" TargetMode=\"External\"/>"
          "</Relationships>";
    p["xl/styles.xml"]
        = "<?xml version=\"1.0\"?><x:styleSheet "
          "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<x:numFmts count=\"3\"><x:numFmt numFmtId=\"170\" formatCode=\"000-00-0000\"/><x:numFmt "
          "numFmtId=\"171\" formatCode=\"00000\"/>"
          "<x:numFmt numFmtId=\"172\" formatCode=\"&quot;$&quot;#,##0.00\"/></x:numFmts>"
          "<x:cellXfs count=\"7\"><x:xf numFmtId=\"0\"/><x:xf numFmtId=\"170\"/><x:xf "
          "numFmtId=\"171\"/><x:xf numFmtId=\"4\"/>"
          "<x:xf numFmtId=\"14\"/><x:xf numFmtId=\"49\"/><x:xf numFmtId=\"172\"/></x:cellXfs></x:styleSheet>";
    p["xl/strings.xml"] = "<?xml version=\"1.0\"?><x:sst "
                          "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"5\" "
                          "uniqueCount=\"5\">"
                          "<x:si><x:t>Mary</x:t></x:si>"
                          "<x:si><x:r><x:t>O'</x:t></x:r><x:r><x:rPr><x:b/></x:rPr><x:t>Brien</x:t></"
                          "x:r><x:rPh sb=\"0\" eb=\"1\"><x:t>ignored</x:t></x:rPh></x:si>"
                          "<x:si><x:t xml:space=\"preserve\">  two spaces </x:t></x:si>"
                          "<x:si><x:t>A_x0009_B _x005F_x0041_</x:t></x:si>"
                          "<x:si><x:t>&amp;&lt;&#233;<![CDATA[<raw>]]></x:t></x:si>"
                          "</x:sst>";
    p["xl/worksheets/data.xml"]
        = "<?xml version=\"1.0\"?><x:worksheet "
          "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<x:dimension ref=\"A1:XFD1048576\"/><x:cols><x:col min=\"1\" max=\"3\" "
          "width=\"12\"/></x:cols><x:sheetData>"
          "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\" t=\"s\"><x:v>1</x:v></x:c>"
          "<x:c r=\"C1\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"D1\" t=\"s\"><x:v>3</x:v></x:c><x:c r=\"E1\" "
          "t=\"s\"><x:v>4</x:v></x:c></x:row>\n"
          "<x:row r=\"2\"><x:c r=\"A2\" s=\"1\"><x:v>123456789</x:v></x:c><x:c r=\"B2\" "
          "s=\"2\"><x:v>2134</x:v></x:c>"
          "<x:c r=\"C2\" s=\"3\"><x:v>1234.5</x:v></x:c><x:c r=\"D2\" s=\"4\"><x:v>41275</x:v></x:c>"
          "<x:c r=\"E2\" t=\"inlineStr\"><x:is><x:t>inline</x:t></x:is></x:c><x:c r=\"F2\" "
          "t=\"b\"><x:v>1</x:v></x:c>"
          "<x:c r=\"G2\" t=\"e\"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c><x:c r=\"H2\" "
          "t=\"str\"><x:f>A1&amp;\"x\"</x:f><x:v>Maryx</x:v></x:c>"
          "<x:c r=\"I2\"><x:v>1.0E-1</x:v></x:c><x:c r=\"J2\" s=\"5\"><x:v>42</x:v></x:c><x:c r=\"K2\" "
          "s=\"6\"><x:v>-3</x:v></x:c></x:row>\n"
          "<x:row><x:c "
          "t=\"inlineStr\"><x:is><x:r><x:t>run</x:t></x:r><x:r><x:t>s</x:t></x:r></x:is></x:c><x:c><x:v>5</"
          "x:v></x:c><x:c s=\"2\"/></x:row>\n"
          "<x:row r=\"5\"><x:c r=\"A5\" t=\"d\" s=\"4\"><x:v>2013-03-15T00:00:00</x:v></x:c>"
          "<x:c r=\"B5\" t=\"d\"><x:v>2013-12-31</x:v></x:c><x:c r=\"C5\" "
          "t=\"d\"><x:v>2013-03-15T10:30:00Z</x:v></x:c><x:c r=\"D5\" t=\"d\"><x:v>soon</x:v></x:c>"
          "<x:c r=\"E5\" t=\"b\"><x:v>0</x:v></x:c><x:c r=\"F5\" t=\"d\"><x:v>1900-01-15</x:v></x:c></x:row>"
          "</x:sheetData></x:worksheet>";
    p["xl/worksheets/other.xml"]
        = "<?xml version=\"1.0\"?><worksheet "
          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>";
    return p;
}

struct Shown {
    int row, column;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "R" << s.row << "C" << s.column;
}

class ForeignXlsx : public ::testing::TestWithParam<Shown> {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QString path = dir->filePath(QStringLiteral("foreign.xlsx"));
        ASSERT_TRUE(vexa::test::writeZip(path, foreignPackage()));
        book = new Workbook(Workbook::load(path));
    }
    static void TearDownTestSuite()
    {
        delete book;
        delete dir;
    }
    static QTemporaryDir* dir;
    static Workbook* book;
};
QTemporaryDir* ForeignXlsx::dir = nullptr;
Workbook* ForeignXlsx::book = nullptr;

TEST_P(ForeignXlsx, CellReadsAsDisplayed)
{
    const Shown& s = GetParam();
    EXPECT_EQ(book->sheet(QStringLiteral("y131099MISC")).text(s.row, s.column).toStdString(), s.text);
}

INSTANTIATE_TEST_SUITE_P(Cells, ForeignXlsx,
    ::testing::Values(Shown { 1, 1, "Mary" }, Shown { 1, 2, "O'Brien" }, Shown { 1, 3, "  two spaces " },
        Shown { 1, 4, "A\tB _x0041_" }, Shown { 1, 5, "&<\xC3\xA9<raw>" }, Shown { 2, 1, "123-45-6789" },
        Shown { 2, 2, "02134" }, Shown { 2, 3, "1,234.50" }, Shown { 2, 4, "1/1/2013" },
        Shown { 2, 5, "inline" }, Shown { 2, 6, "TRUE" }, Shown { 2, 7, "#DIV/0!" }, Shown { 2, 8, "Maryx" },
        Shown { 2, 9, "0.1" }, Shown { 2, 10, "42" }, Shown { 2, 11, "-$3.00" }, Shown { 3, 1, "runs" },
        Shown { 3, 2, "5" }, Shown { 3, 3, "" }, Shown { 4, 1, "" }, Shown { 5, 5, "FALSE" },
        // ISO dates show in the cell's date format, else as the short date
        Shown { 5, 1, "3/15/2013" }, Shown { 5, 2, "12/31/2013" }, Shown { 5, 3, "3/15/2013 10:30" },
        Shown { 5, 4, "soon" }, Shown { 5, 6, "1/15/1900" }, Shown { 9, 9, "" }, Shown { 0, 1, "" },
        Shown { 1, 0, "" }));

// "_xHHHH_" is one UTF-16 code unit, kept as the spreadsheet stored it: the text reader, not the
// workbook reader, judges a noncharacter or half of a pair standing alone.
TEST(XlsxEscapes, GiveTheCodeUnitTheyName)
{
    const struct {
        const char* xml;
        std::u16string units;
    } cases[] = {
        { "Lee_xFFFE_", u"Lee\uFFFE" },
        { "_xfffe__xFFFF_", u"\uFFFE\uFFFF" },
        { "a_xD83D__xDE00_b", u"a\U0001F600b" },
        { "a_xD800_b", std::u16string(u"a") + char16_t(0xD800) + u"b" },
        { "_xDE00_", std::u16string(1, char16_t(0xDE00)) },
        { "_x005F_xFFFE_", u"_xFFFE_" },
        { "_xFEFF_ON", u"\uFEFFON" },
        { "_x12G4_ _X0041_ _x41_", u"_x12G4_ _X0041_ _x41_" }, // no escapes: kept as written
        { "caf\xC3\xA9_x0009_", u"caf\u00E9\t" },
    };
    std::string strings;
    for (const auto& c : cases)
        strings += std::string("<si><t>") + c.xml + "</t></si>";
    std::string row;
    for (size_t i = 0; i < std::size(cases); ++i)
        row += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) + "\" t=\"s\"><v>"
            + std::to_string(i) + "</v></c><c r=\"B" + std::to_string(i + 1) + "\" t=\"inlineStr\"><is><t>"
            + cases[i].xml + "</t></is></c></row>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("escapes.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path, vexa::test::minimalPackage({ { "S", row } }, strings)));
    const Workbook book = Workbook::load(path);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString expected = vexa::test::units(cases[i].units);
        EXPECT_EQ(book.sheetAt(0).text(int(i) + 1, 1), expected) << "shared: " << cases[i].xml;
        EXPECT_EQ(book.sheetAt(0).text(int(i) + 1, 2), expected) << "inline: " << cases[i].xml;
    }
}

TEST_F(ForeignXlsx, SheetsAndExtentsComeFromTheCellsNotTheDimension)
{
    EXPECT_EQ(book->format(), Workbook::Format::Xlsx);
    EXPECT_TRUE(book->numberFormatsAvailable());
    EXPECT_EQ(book->sheetNames(), (QStringList { QStringLiteral("Other"), QStringLiteral("y131099MISC") }));
    const Sheet& s = book->sheet(QStringLiteral("Y131099misc")); // sheet names ignore case
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.columnCount(), 11);
    EXPECT_EQ(book->sheet(QStringLiteral("Other")).rowCount(), 0);
    const CellValue v = s.value(2, 1);
    EXPECT_EQ(v.type, CellValue::Type::Number);
    EXPECT_EQ(v.number, 123456789);
    EXPECT_EQ(v.formatCode, QStringLiteral("000-00-0000"));
    EXPECT_EQ(s.value(3, 3).type, CellValue::Type::Empty);
}

// A formula cell as a script library writes it (no value kept) is no empty cell: it reads as a formula
// without its value, and shows no text. A formula whose kept value is an empty text stays empty text;
// every other kept value reads as the cell's value.
TEST(XlsxFormulas, WithoutTheirValueAreToldFromEmptyCells)
{
    using T = CellValue::Type;
    struct Case {
        const char* xml; // the cell A<n>
        T type;
        const char* shown;
    };
    const Case cases[] = {
        { "<c r=\"A1\"><f>B1*2</f></c>", T::Uncalculated, "" },
        { "<c r=\"A2\"><f>B1*2</f><v></v></c>", T::Uncalculated, "" },
        { "<c r=\"A3\" t=\"n\"><f t=\"shared\" si=\"0\"/></c>", T::Uncalculated, "" },
        { "<c r=\"A4\" t=\"str\"><f>B1</f></c>", T::Uncalculated, "" },
        { "<c r=\"A5\" t=\"b\"><f>B1&gt;0</f></c>", T::Uncalculated, "" },
        { "<c r=\"A6\" t=\"s\" s=\"0\"><f>B1</f></c>", T::Uncalculated, "" },
        { "<c r=\"A7\" t=\"e\"><f>1/0</f><v></v></c>", T::Uncalculated, "" },
        // a value kept: read as today
        { "<c r=\"A8\" t=\"str\"><f>\"\"</f><v></v></c>", T::Text, "" },
        { "<c r=\"A9\" t=\"str\"><f>B1</f><v>Lena</v></c>", T::Text, "Lena" },
        { "<c r=\"A10\"><f>B1*2</f><v>250.5</v></c>", T::Number, "250.5" },
        { "<c r=\"A11\" t=\"b\"><f>B1&gt;0</f><v>0</v></c>", T::Boolean, "FALSE" },
        { "<c r=\"A12\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>", T::Error, "#DIV/0!" },
        // no formula: an empty cell, as before
        { "<c r=\"A13\"><v></v></c>", T::Empty, "" },
        { "<c r=\"A14\" s=\"0\"/>", T::Empty, "" },
    };
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i)
        rows += "<row r=\"" + std::to_string(i + 1) + "\">" + cases[i].xml + "</row>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulas.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path, vexa::test::minimalPackage({ { "S", rows } })));
    const Workbook book = Workbook::load(path);
    const Sheet& s = book.sheetAt(0);
    EXPECT_TRUE(s.hasUncalculated());
    std::vector<int> formulas;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int row = int(i) + 1;
        EXPECT_EQ(s.value(row, 1).type, cases[i].type) << cases[i].xml;
        EXPECT_EQ(s.text(row, 1).toStdString(), cases[i].shown) << cases[i].xml;
        s.uncalculatedColumns(row, 3, formulas);
        EXPECT_EQ(formulas, cases[i].type == T::Uncalculated ? std::vector<int> { 1 } : std::vector<int> {})
            << cases[i].xml;
        s.uncalculatedColumns(row, 0, formulas);
        EXPECT_TRUE(formulas.empty()) << "past the columns asked for: " << cases[i].xml;
    }
}

// The rows that hold cells are walked one by one, whatever row number the last of them names; a sheet
// without a formula says so.
TEST(SheetRows, AreWalkedByTheRowsThatHoldCells)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path,
        vexa::test::minimalPackage({ { "S",
            "<row r=\"2\"><c r=\"B2\"><v>1</v></c></row><row r=\"7\"><c r=\"A7\"><v>2</v></c></row>"
            "<row r=\"1048576\"><c r=\"C1048576\" t=\"inlineStr\"><is><t>far</t></is></c></row>" } })));
    const Workbook book = Workbook::load(path);
    const Sheet& s = book.sheetAt(0);
    std::vector<int> walked;
    for (int r = s.nextRow(0); r != 0; r = s.nextRow(r))
        walked.push_back(r);
    EXPECT_EQ(walked, (std::vector<int> { 2, 7, 1048576 }));
    EXPECT_EQ(s.nextRow(2), 7);
    EXPECT_EQ(s.nextRow(-5), 2);
    EXPECT_EQ(s.nextRow(1048576), 0);
    EXPECT_FALSE(s.hasUncalculated());
}

TEST_F(ForeignXlsx, MissingSheetIsAnErrorWithItsName)
{
    EXPECT_EQ(book->findSheet(QStringLiteral("PayeeList")), nullptr);
    try {
        book->sheet(QStringLiteral("PayeeList"));
        FAIL();
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), WorkbookError::Kind::MissingSheet);
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"PayeeList\"")));
    }
}

TEST(Xlsx, Date1904WorkbookShiftsDates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mac.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path, foreignPackage(true)));
    const Workbook book = Workbook::load(path);
    EXPECT_TRUE(book.date1904());
    EXPECT_EQ(book.sheet(QStringLiteral("y131099MISC")).text(2, 4), QStringLiteral("1/2/2017"));
    // an ISO date names the day itself, whatever the calendar
    EXPECT_EQ(book.sheet(QStringLiteral("y131099MISC")).text(5, 2), QStringLiteral("12/31/2013"));
}

// What the program's own writer puts in reads back as the spreadsheet shows it.
TEST(Xlsx, WrittenWorkbookReadsBackAsDisplayed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.xlsx"));
    {
        WorkbookWriter w(path);
        const int first = w.addSheet(QStringLiteral("y131099MISC"));
        const int second = w.addSheet(QStringLiteral("PayeeList"));
        const int text = w.addFormat({ QStringLiteral("@") });
        const int ssn = w.addFormat({ QStringLiteral("000-00-0000") });
        const int zip = w.addFormat({ QStringLiteral("00000") });
        const int money = w.addFormat({ QStringLiteral("#,##0.00") });
        const int date = w.addFormat({ QStringLiteral("m/d/yyyy") });
        const int bold = w.addFormat({ QString(), true, 8 });
        w.setColumns(first, 6, 6, 12, text);
        w.writeText(first, 1, 1, QStringLiteral("First"), bold);
        w.writeText(first, 2, 1, QStringLiteral("Zoë"));
        w.writeText(first, 2, 2, QStringLiteral("02134"), text);
        w.writeNumber(first, 2, 3, 123456789, ssn);
        w.writeNumber(first, 2, 4, 2134, zip);
        w.writeNumber(first, 2, 5, 1234.5, money);
        w.writeText(first, 2, 6, QStringLiteral("00123"));
        w.writeNumber(first, 2, 7, 41348, date);
        w.writeBoolean(first, 2, 8, true);
        w.writeNumber(first, 2, 9, 0.1 + 0.2);
        w.writeText(second, 3, 2, QStringLiteral("second sheet"));
        w.save();
    }
    const Workbook book = Workbook::load(path);
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    const QStringList row2 = { QStringLiteral("Zoë"), QStringLiteral("02134"), QStringLiteral("123-45-6789"),
        QStringLiteral("02134"), QStringLiteral("1,234.50"), QStringLiteral("00123"),
        QStringLiteral("3/15/2013"), QStringLiteral("TRUE"), QStringLiteral("0.3") };
    for (int c = 1; c <= row2.size(); ++c)
        EXPECT_EQ(s.text(2, c), row2[c - 1]) << "column " << c;
    EXPECT_EQ(s.text(1, 1), QStringLiteral("First"));
    EXPECT_EQ(book.sheet(QStringLiteral("PayeeList")).text(3, 2), QStringLiteral("second sheet"));
}

QString fixture(const char* name)
{
    return QDir(vexa::test::sourceFolder())
        .filePath(QStringLiteral("tests/platform/workbook/fixtures/") + QLatin1String(name));
}

// .xls gives values without their formats: the reader says so, and numbers show as General.
TEST(Xls, ReadsValuesAndSaysFormatsAreMissing)
{
    QTemporaryDir dir;
    // the content decides, not the name
    const QString renamed = dir.filePath(QStringLiteral("renamed.xlsx"));
    ASSERT_TRUE(QFile::copy(fixture("sample.xls"), renamed));
    for (const QString& path : { fixture("sample.xls"), renamed }) {
        const Workbook book = Workbook::load(path);
        EXPECT_EQ(book.format(), Workbook::Format::Xls);
        EXPECT_FALSE(book.numberFormatsAvailable());
        EXPECT_EQ(
            book.sheetNames(), (QStringList { QStringLiteral("y131099MISC"), QStringLiteral("PayeeList") }));
        const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
        const QStringList row2 = { QStringLiteral("Mary"), QStringLiteral("J"), QStringLiteral("O'Brien"),
            QStringLiteral("123456789"), QStringLiteral("2134"), QStringLiteral("1234.5"),
            QStringLiteral("3/15/2013") };
        for (int c = 1; c <= row2.size(); ++c)
            EXPECT_EQ(s.text(2, c), row2[c - 1]) << "column " << c;
        EXPECT_EQ(s.text(3, 1), QStringLiteral("Ünïcode"));
        EXPECT_EQ(s.text(3, 4), QStringLiteral("987-65-4321"));
        EXPECT_EQ(s.text(3, 5), QStringLiteral("02134"));
        EXPECT_EQ(s.text(3, 6), QStringLiteral("-0.25"));
        EXPECT_EQ(s.rowCount(), 3);
        EXPECT_EQ(book.sheet(QStringLiteral("PayeeList")).text(2, 1), QStringLiteral("111-22-3333"));
    }
}

// Shared text carried across records as a spreadsheet writes it, and dates and times in formats of
// their own shown in the short forms.
TEST(Xls, SharedTextAcrossRecordsAndDates)
{
    const Workbook book = Workbook::load(fixture("many-strings.xls"));
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    EXPECT_EQ(s.rowCount(), 600);
    for (int r : { 1, 2, 377, 600 })
        EXPECT_EQ(s.text(r, 1), QStringLiteral("Recipient %1").arg(r - 1, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(s.text(1, 2), QString(9000, u'x') + QStringLiteral("Ünï€ode"));
    EXPECT_EQ(s.text(2, 2), QStringLiteral("3/15/2013"));
    EXPECT_EQ(s.text(3, 2), QStringLiteral("3/15/2013 10:30"));
    EXPECT_EQ(s.text(4, 2), QStringLiteral("18:00:00"));
}

// A formula cell shows the result the spreadsheet stored, and a workbook that keeps none is refused
// by the cell rather than imported with the amount blank.
// The same records once in whole sectors and once in the small pieces a short stream is kept in.
TEST(Xls, FormulaCellsShowTheirStoredResults)
{
    for (const char* file : { "formula-results.xls", "formula-small.xls" }) {
        const Workbook book = Workbook::load(fixture(file));
        const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
        EXPECT_EQ(s.text(2, 1), QStringLiteral("Mary")) << file;
        EXPECT_EQ(s.text(2, 2), QStringLiteral("1234.5")) << file;
        EXPECT_EQ(s.text(2, 3), QStringLiteral("TRUE")) << file;
        EXPECT_EQ(s.text(2, 4), QStringLiteral("#DIV/0!")) << file;
        EXPECT_EQ(s.text(2, 5), QStringLiteral("Maryx")) << file;
        EXPECT_EQ(s.value(2, 2).type, CellValue::Type::Number) << file;
    }
}

// Legacy workbooks the reader refuses, each with a message that says why.
struct RefusedXls {
    const char* file;
    WorkbookError::Kind kind;
    const char* says;
};

std::ostream& operator<<(std::ostream& os, const RefusedXls& r)
{
    return os << r.file;
}

class XlsRefused : public ::testing::TestWithParam<RefusedXls> { };

TEST_P(XlsRefused, WithTheReason)
{
    try {
        Workbook::load(fixture(GetParam().file));
        FAIL() << "read without complaint";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().says))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, XlsRefused,
    ::testing::Values(
        // a formula whose result the file does not keep would import a computed amount as blank
        RefusedXls { "formula-unstored.xls", WorkbookError::Kind::Unsupported,
            "has a formula in cell B2 of the sheet \"y131099MISC\" whose result it does not keep. Save the "
            "workbook as .xlsx" },
        // the cipher text of an encrypted workbook is not to be read as cells
        RefusedXls { "protected.xls", WorkbookError::Kind::Encrypted,
            "The workbook \"protected.xls\" is protected by a password." }));

// The room a sheet claims (its DIMENSIONS record says every row and column an .xls sheet can have)
// sets nothing aside: the two cells it holds are read.
TEST(Xls, AnExtentClaimAllocatesNothing)
{
    const Workbook book = Workbook::load(fixture("extent-claim.xls"));
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    EXPECT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.columnCount(), 1);
    EXPECT_EQ(s.text(2, 1), QStringLiteral("Mary"));
}

// A row handed out at once reads as its cells one by one: gaps, rows without cells, cells past the
// last column asked for, every kind of cell in .xlsx and .xls; a column marked for plain numbers
// shows a number as its value and every other cell as the sheet shows it.
TEST(RowTexts, ReadAsTheCellsOneByOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foreign.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path, foreignPackage()));
    const Workbook xlsx = Workbook::load(path);
    const Workbook xls = Workbook::load(fixture("sample.xls"));
    for (const Sheet* s : { &xlsx.sheet(QStringLiteral("y131099MISC")), &xlsx.sheet(QStringLiteral("Other")),
             &xls.sheet(QStringLiteral("y131099MISC")) }) {
        for (const int columns : { 0, 3, s->columnCount(), s->columnCount() + 2 }) {
            for (const int mark : { 0, 1, 2 }) {
                // no marks, every column marked, every other one (a list shorter than the row)
                std::vector<bool> plain;
                for (int c = 1; mark != 0 && c <= columns - (mark == 2 ? 2 : 0); ++c)
                    plain.push_back(mark == 1 || c % 2 == 0);
                QStringList row { QStringLiteral("left from before") };
                for (int r = 0; r <= s->rowCount() + 1; ++r) {
                    s->rowTexts(r, columns, row, plain);
                    ASSERT_EQ(row.size(), columns) << "row " << r;
                    for (int c = 1; c <= columns; ++c) {
                        const bool asValue = size_t(c) <= plain.size() && plain[size_t(c - 1)]
                            && s->value(r, c).type == CellValue::Type::Number;
                        EXPECT_EQ(row[c - 1], asValue ? plainNumber(s->value(r, c).number) : s->text(r, c))
                            << s->name().toStdString() << " row " << r << " column " << c;
                    }
                }
            }
        }
    }
}

// A plain number is the shortest form that reads back as the value, as the general conversion writes
// it: whole cents (written without it), other fractions, large and tiny values, minus zero.
TEST(PlainNumber, IsTheShortestFormOfTheValue)
{
    std::vector<double> values = { 0.0, -0.0, 1, -1, 0.1, 0.5, 0.05, -0.05, 0.01, 0.99, 1.1, 1.10, 12.3, 100,
        1234.5, -1234.56, 0.1 + 0.2, 1.005, 2.675, 1e-7, 123.456, 9999999999999.99, -9999999999999.99, 1e13,
        1e13 + 0.5, 12345678901234.5, 1e15, 1e20, 1e300, 5e-324, 4503599627370495.5, 9007199254740993.0,
        0.015, 1.0 / 3 };
    // a sweep of cents and of values near them, of either sign and many sizes
    uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double cents = double(seed >> (11 + (i % 40))) * (i % 3 == 0 ? -1 : 1);
        values.push_back(cents / 100);
        values.push_back(std::nextafter(cents / 100, 0.0));
    }
    for (const double v : values)
        ASSERT_EQ(plainNumber(v), QString::number(v, 'f', QLocale::FloatingPointShortest)) << v;
}

} // namespace
