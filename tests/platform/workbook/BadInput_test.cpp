/*
 * Feeds the workbook reader damaged, hostile and oversized files and checks that it refuses them
 * with a WorkbookError of the right kind and a message, or reads them correctly where they are
 * only unusual. Most inputs start from a small valid package made by good or withSheet; a test
 * then spoils one thing in the XML parts before zipping or, through zipBytes, in the finished zip
 * bytes. The .xls and fuzz tests start from fixture files instead and accept either a clean read
 * or a refusal.
 */
#include "TestZip.h"
#include "platform/workbook/Readers.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace vexa::wb;
using vexa::test::Parts;
using Kind = WorkbookError::Kind;

namespace {

// One cell, A1. The dimension test relies on this being the sheet's only content when it expects
// one row and one column.
const std::string kGoodRow = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";

Parts good()
{
    return vexa::test::minimalPackage({ { "y131099MISC", kGoodRow } });
}

// False also when fewer bytes were written than given, so a test never goes on with a partly
// written input.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Goes through a scratch file, tmp.zip, and not the case's own path, so the caller can alter the
// finished zip bytes and then write them where the reader will look.
QByteArray zipBytes(const QString& dir, const Parts& parts)
{
    const QString path = QDir(dir).filePath(QStringLiteral("tmp.zip"));
    vexa::test::writeZip(path, parts);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The arguments are XML fragments: rows for the sheet, si elements for the shared strings, cellXfs
// for the styles. Left out, the last two are passed on as empty strings.
Parts withSheet(const std::string& sheetData, const std::string& strings = std::string(),
    const std::string& styles = std::string())
{
    return vexa::test::minimalPackage({ { "y131099MISC", sheetData } }, strings, styles);
}

// make writes the bad file to path, may use dir for scratch files, and returns false if it could
// not build the input. kind is the refusal the reader must give.
struct BadCase {
    const char* name;
    std::function<bool(const QString& dir, const QString& path)> make;
    Kind kind;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    return os << c.name;
}

class BadWorkbook : public ::testing::TestWithParam<BadCase> { };

TEST_P(BadWorkbook, FailsWithAMessageAndNoData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
    // Stops here if the input could not be built; otherwise a file that was never written would be
    // refused as missing and hide the real cause.
    ASSERT_TRUE(GetParam().make(dir.path(), path));
    try {
        Workbook::load(path);
        // Reached only if load returns. An exception other than WorkbookError is not caught below
        // and fails the test as well.
        FAIL() << "read without complaint";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// The kinds draw a line: NotWorkbook is for input that was never a workbook, such as plain text or
// a zip without a workbook part, and Damaged for one that is broken somewhere. Missing writes
// nothing and returns true, so load meets a path without a file.
INSTANTIATE_TEST_SUITE_P(Files, BadWorkbook,
    ::testing::Values(BadCase { "Missing", [](auto&, auto&) { return true; }, Kind::NotFound },
        BadCase { "Empty", [](auto&, auto& p) { return writeBytes(p, QByteArray()); }, Kind::NotWorkbook },
        BadCase {
            "Text", [](auto&, auto& p) { return writeBytes(p, "Name,TIN\nMary,123\n"); }, Kind::NotWorkbook },
        BadCase { "EncryptedPackage",
            [](auto&, auto& p) {
                QByteArray b("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
                b += QByteArray(1000, '\0');
                // The length must be given, since the text holds zero bytes and would otherwise
                // end after the "E". The name has 16 characters of two bytes each, hence 32. It
                // begins 1008 bytes into the file, after the 8 leading bytes and 1000 zeros.
                b += QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
                b += QByteArray(3000, '\0');
                return writeBytes(p, b);
            },
            Kind::Encrypted },
        BadCase { "TruncatedZip",
            [](auto& d, auto& p) {
                // A zip keeps its central directory at the end, so the first half loses it while
                // still beginning like a zip.
                const QByteArray b = zipBytes(d, good());
                return writeBytes(p, b.left(b.size() / 2));
            },
            Kind::Damaged },
        BadCase { "CorruptDeflateData",
            [](auto& d, auto& p) {
                Parts parts = good();
                // Blanks after the closing tag leave the XML well formed and give the part more
                // data to compress.
                parts["xl/worksheets/sheet1.xml"] += std::string(4000, ' ');
                QByteArray b = zipBytes(d, parts);
                // The first match is the name in the local header, just before the part's data.
                // The name is 24 characters long, so 40 bytes from its start is 16 past its end.
                const int at = static_cast<int>(b.indexOf("xl/worksheets/sheet1.xml")) + 40;
                // XOR with a non-zero value is certain to change each of the 16 bytes; writing a
                // fixed value could leave some as they were.
                for (int i = at; i < at + 16; ++i)
                    b[i] = static_cast<char>(b[i] ^ 0x5A);
                return writeBytes(p, b);
            },
            Kind::Damaged },
        BadCase { "NoWorkbookPart",
            [](auto&, auto& p) {
                return vexa::test::writeZip(p, Parts { { "readme.txt", "hello" } });
            },
            Kind::NotWorkbook },
        BadCase { "TruncatedSheetXml",
            [](auto&, auto& p) {
                Parts parts = good();
                std::string& s = parts["xl/worksheets/sheet1.xml"];
                // s refers to the part inside parts, so cutting it changes what is zipped. The zip
                // itself is sound; only the XML ends too early.
                s.resize(s.size() - 30);
                return vexa::test::writeZip(p, parts);
            },
            Kind::Damaged },
        BadCase { "SheetXmlCutAfterARow",
            [](auto&, auto& p) {
                Parts parts = good();
                std::string& s = parts["xl/worksheets/sheet1.xml"];
                // The cut falls between elements: the rows are complete and only the closing tags
                // are gone. A reader that stopped at the last row would take this for a good
                // sheet.
                s.resize(s.find("</sheetData>"));
                return vexa::test::writeZip(p, parts);
            },
            Kind::Damaged },
        BadCase { "TruncatedWorkbookXml",
            [](auto&, auto& p) {
                Parts parts = good();
                std::string& s = parts["xl/workbook.xml"];
                s.resize(s.size() / 2);
                return vexa::test::writeZip(p, parts);
            },
            Kind::Damaged },
        BadCase { "EntityExpansion",
            [](auto&, auto& p) {
                Parts parts = good();
                // The entity is declared but never used, so the refusal cannot wait for an
                // expansion.
                parts["xl/worksheets/sheet1.xml"] = "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a "
                                                    "\"aaaa\">]><worksheet><sheetData/></worksheet>";
                return vexa::test::writeZip(p, parts);
            },
            Kind::Damaged },
        BadCase { "SharedStringOutOfRange",
            [](auto&, auto& p) {
                // Shared strings are numbered from 0, so with one in the list 7 points past the
                // end. The style case below does the same with 9 and a single xf.
                return vexa::test::writeZip(p,
                    withSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", "<si><t>only</t></si>"));
            },
            Kind::Damaged },
        BadCase { "StyleOutOfRange",
            [](auto&, auto& p) {
                return vexa::test::writeZip(p,
                    withSheet("<row r=\"1\"><c r=\"A1\" s=\"9\"><v>1</v></c></row>", std::string(),
                        "<cellXfs><xf numFmtId=\"0\"/></cellXfs>"));
            },
            Kind::Damaged },
        BadCase { "RowBeyondTheSheet",
            [](auto&, auto& p) {
                // The last row of a sheet is 1048576, so this is the first one beyond it.
                return vexa::test::writeZip(p, withSheet("<row r=\"1048577\"><c><v>1</v></c></row>"));
            },
            Kind::Damaged },
        BadCase { "CellBeyondTheSheet",
            [](auto&, auto& p) {
                // Column letters count in base 26: XFD is 24*676 + 6*26 + 4 = 16384, the last
                // column, so XFE is the first one outside.
                return vexa::test::writeZip(p, withSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"));
            },
            Kind::Damaged },
        BadCase { "NumberCellHoldingText",
            [](auto&, auto& p) {
                // A cell without a type holds a number, and the whole text has to be one; a parser
                // that stopped at the first letter would read 12.
                return vexa::test::writeZip(p, withSheet("<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>"));
            },
            Kind::Damaged },
        // one endless element, text or nesting would have the scanner hold all of it
        BadCase { "DeepNesting",
            [](auto&, auto& p) {
                // The tags balance, so the XML is well formed and only its depth of 300 is out of
                // the ordinary.
                std::string open, close;
                for (int i = 0; i < 300; ++i) {
                    open += "<x>";
                    close += "</x>";
                }
                return vexa::test::writeZip(
                    p, withSheet("<row r=\"1\"><c r=\"A1\">" + open + close + "</c></row>"));
            },
            Kind::Damaged },
        BadCase { "EndlessText",
            [](auto&, auto& p) {
                // 17 << 20 is 17,825,792 characters. One repeated letter compresses to very
                // little, so the file on disk stays small while the text unpacks to 17 MiB.
                return vexa::test::writeZip(p,
                    withSheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + std::string(17 << 20, 'a')
                        + "</t></is></c></row>"));
            },
            Kind::Damaged },
        // the parts read whole into a document tree are small in any real workbook
        BadCase { "HugeStylesPart",
            [](auto&, auto& p) {
                // The same size as the endless text above, but in a part that is read whole, which
                // is reported as TooLarge and not as Damaged.
                return vexa::test::writeZip(p,
                    withSheet(
                        kGoodRow, std::string(), "<cellXfs>" + std::string(17 << 20, ' ') + "</cellXfs>"));
            },
            Kind::TooLarge },
        BadCase { "SizeClaimBeyondTheData",
            [](auto& d, auto& p) {
                // the central directory says the sheet part holds 1 GiB - 1; its compressed data cannot
                QByteArray b = zipBytes(d, good());
                const QByteArray name("xl/worksheets/sheet1.xml");
                // Finds the first central directory header. Looking for the name from there on
                // skips its earlier copy in the local header.
                const int central = static_cast<int>(b.indexOf(QByteArray("PK\x01\x02", 4)));
                // The name follows the 46 fixed bytes of a central directory header, so stepping
                // back 46 gives the start of the entry.
                const int entry = static_cast<int>(b.indexOf(name, central)) - 46;
                // Catches both failed searches: a missing header gives central = -1, a missing
                // name gives entry = -1 - 46 = -47, which is below central.
                if (central < 0 || entry < central)
                    return false;
                const quint32 claim = (1u << 30) - 1;
                // The uncompressed size is a little-endian field at offset 24 of the entry. The
                // claim 0x3FFFFFFF is stored as FF FF FF 3F.
                for (int i = 0; i < 4; ++i)
                    b[entry + 24 + i] = static_cast<char>((claim >> (8 * i)) & 0xFF);
                return writeBytes(p, b);
            },
            Kind::Damaged }));

// A cell no spreadsheet writes refuses the workbook, named by its sheet, row and column, so the
// user can find it.
TEST(BadWorkbook, ADamagedCellIsNamedWhereItStands)
{
    // says is a part of the expected message, not all of it. 1e309 and -1e400 look like numbers
    // but exceed the range of a double, about 1.8e308, and are refused like NaN and INF. In the
    // case without a reference the cell before it is AA, column 27, so the unnamed one is AB,
    // column 28.
    const struct {
        const char* cells; // row 4 of the sheet
        const char* says;
    } cases[] = {
        { "<c r=\"C4\"><v>1e309</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" holds \"1e309\"" },
        { "<c r=\"C4\"><v>-1e400</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" holds \"-1e400\"" },
        { "<c r=\"C4\"><v>NaN</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" holds \"NaN\"" },
        { "<c r=\"C4\"><v>INF</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" holds \"INF\"" },
        // a cell without its reference follows the one before it
        { "<c r=\"AA4\"><v>1</v></c><c><v>nan</v></c>",
            "cell AB4 (row 4, column AB) of the sheet \"y131099MISC\" holds \"nan\"" },
        { "<c r=\"C4\" t=\"zz\"><v>1</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" has an unknown type \"zz\"" },
        { "<c r=\"C4\" t=\"s\"><v>7</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" names a shared text that does not "
            "exist" },
        { "<c r=\"C4\" t=\"s\"><v>0x</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" names a shared text that does not "
            "exist" },
        { "<c r=\"C4\" s=\"9\"><v>1</v></c>",
            "cell C4 (row 4, column C) of the sheet \"y131099MISC\" names a style that does not exist" },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("cell.xlsx"));
        // A good row 1 comes first, so the message has to name the row the cell stands in and not
        // the first one. With one shared string and one style in the package, only index 0 is
        // valid for either.
        ASSERT_TRUE(vexa::test::writeZip(path,
            withSheet(kGoodRow + "<row r=\"4\">" + c.cells + "</row>", "<si><t>only</t></si>",
                "<cellXfs><xf numFmtId=\"0\"/></cellXfs>")));
        try {
            Workbook::load(path);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.cells << ": read without complaint";
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.kind(), Kind::Damaged) << c.cells;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
}

TEST(BadWorkbook, AHugeDimensionClaimAllocatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claim.xlsx"));
    Parts parts = good();
    std::string& s = parts["xl/worksheets/sheet1.xml"];
    // The claimed range covers 1048576 * 16384 cells, over 17 billion, while the sheet holds one.
    // The counts below have to come from the cells that are there.
    s.insert(s.find("<sheetData>"), "<dimension ref=\"A1:XFD1048576\"/>");
    ASSERT_TRUE(vexa::test::writeZip(path, parts));
    const Workbook book = Workbook::load(path);
    EXPECT_EQ(book.sheet(QStringLiteral("y131099MISC")).rowCount(), 1);
    EXPECT_EQ(book.sheet(QStringLiteral("y131099MISC")).columnCount(), 1);
}

// Rows are indexed by the rows that hold cells, so gaps cost nothing and still read as empty.
TEST(BadWorkbook, RowsFarApartReadBackInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path,
        withSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"3\"><c r=\"C3\"><v>3</v></c></row>"
                  "<row r=\"1048576\"><c r=\"B1048576\"><v>9</v></c></row>")));
    const Workbook book = Workbook::load(path);
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    // rowCount is the number of the last row that holds a cell, not how many such rows there are,
    // which is three. columnCount comes from C3, the cell furthest to the right.
    EXPECT_EQ(s.rowCount(), 1048576);
    EXPECT_EQ(s.columnCount(), 3);
    const std::vector<std::tuple<int, int, const char*>> cells = { { 1, 1, "1" }, { 2, 1, "" }, { 3, 3, "3" },
        { 3, 1, "" }, { 4, 3, "" }, { 1048575, 2, "" }, { 1048576, 2, "9" }, { 1048576, 1, "" } };
    for (const auto& [row, column, text] : cells)
        EXPECT_EQ(s.text(row, column).toStdString(), text) << row << "," << column;
}

// A few kilobytes that once made the reader take gigabytes: a workbook listing the same sheet part
// over and over, each copy naming the last row. Such lists are refused before any sheet is read.
struct Bomb {
    const char* name;
    const char* sheetRef; // the r:id of the i-th sheet entry, %d being i
    const char* sheetName; // its name
    const char* says;
};

std::ostream& operator<<(std::ostream& os, const Bomb& b)
{
    return os << b.name;
}

class RepeatedSheets : public ::testing::TestWithParam<Bomb> { };

TEST_P(RepeatedSheets, AreRefusedBeforeAnySheetIsRead)
{
    const Bomb& b = GetParam();
    // The single cell stands in the last row and column, so each listed copy would claim a
    // full-sized sheet.
    Parts parts = withSheet("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>");
    std::string& wb = parts["xl/workbook.xml"];
    std::string list;
    for (int i = 1; i <= 3000; ++i) {
        const std::string n = std::to_string(i);
        // A pattern without %d gives the same text for each i, which makes the repeats: "rId1"
        // stays "rId1", while "rId%d" gives "rId2" for i = 2.
        list += "<sheet name=\"" + QString::asprintf(b.sheetName, i).toStdString() + "\" sheetId=\"" + n
            + "\" r:id=\"" + QString::asprintf(b.sheetRef, i).toStdString() + "\"/>";
    }
    // Swaps what lies between the tags and keeps the tags; 8 is the length of "<sheets>", added to
    // reach the content and taken off its length.
    wb.replace(wb.find("<sheets>") + 8, wb.find("</sheets>") - wb.find("<sheets>") - 8, list);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
    ASSERT_TRUE(vexa::test::writeZip(path, parts));
    // Shows that the input really is small: the 3000 entries are nearly alike and compress well.
    ASSERT_LT(QFileInfo(path).size(), 64 * 1024);
    try {
        Workbook::load(path);
        FAIL() << "read without complaint";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), Kind::Damaged);
        EXPECT_TRUE(e.message().contains(QLatin1String(b.says))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("bomb.xlsx"))) << e.message().toStdString();
    }
}

// The second case repeats both the name and the part and expects the message about the name, so
// that one has to win. The third repeats neither, which leaves the number of sheets as the only
// complaint.
INSTANTIATE_TEST_SUITE_P(Lists, RepeatedSheets,
    ::testing::Values(Bomb { "OnePartUnderManyNames", "rId1", "Sheet%d", "two sheets share the part" },
        Bomb { "OneNameManyTimes", "rId1", "y131099MISC", "two sheets are named \"y131099MISC\"" },
        Bomb { "MoreSheetsThanParts", "rId%d", "Sheet%d", "it lists more sheets than it holds" }));

// Cut short or with any one byte changed, an .xls workbook is read or refused with a message, and
// never read out of bounds (the sanitizer builds of the fuzz harnesses check that).
TEST(BadWorkbook, DamagedXlsIsReadOrRefused)
{
    // Both outcomes pass. What fails is a refusal without a message or an exception of another
    // type.
    const auto attempt = [](const QByteArray& bytes) {
        try {
            const Workbook book = vexa::wb::detail::readXlsBytes(bytes, QStringLiteral("bad.xls"));
            for (int i = 0; i < book.sheetCount(); ++i)
                (void)book.sheetAt(i).text(2, 2);
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    };
    for (const char* name : { "sample.xls", "formula-results.xls", "formula-small.xls", "protected.xls" }) {
        QFile f(QStringLiteral(VEXA_FIXTURES "/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        // Each position gives two inputs: the file with that byte changed and the file cut just
        // before it, starting with an empty one. A fixture of n bytes therefore costs 2n reads, so
        // new ones should be small.
        for (qsizetype at = 0; at < good.size(); ++at) {
            QByteArray bad = good;
            bad[at] = static_cast<char>(bad[at] ^ 0xA5);
            attempt(bad);
            attempt(good.left(at));
        }
    }
}

// Small inputs the fuzzers found; each once crashed, hung or misread in a reader. Each is read
// (every cell shown) or refused with a message.
TEST(BadWorkbook, FuzzFindingsFailCleanly)
{
    const QDir dir(QStringLiteral(VEXA_FUZZ_FIXTURES));
    const QStringList files = dir.entryList(QDir::Files);
    // A wrong or empty folder gives an empty list, and the loop would then pass without testing
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        try {
            const Workbook book = Workbook::load(dir.filePath(f));
            for (int i = 0; i < book.sheetCount(); ++i) {
                const Sheet& s = book.sheetAt(i);
                // The caps keep the time bounded when a small file names a far row: at most 200 *
                // 60 = 12,000 cells are read per sheet.
                for (int r = 1; r <= std::min(s.rowCount(), 200); ++r)
                    for (int c = 1; c <= std::min(s.columnCount(), 60); ++c)
                        (void)s.text(r, c);
            }
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(e.message().isEmpty()) << f.toStdString();
        }
    }
}

} // namespace
