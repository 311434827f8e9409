// The legacy .xls reader on workbooks built record by record: the shapes other programs write, and
// damaged or hostile ones, each refused with its reason.
#include "TestXls.h"
#include "TestZip.h"
#include "platform/workbook/Readers.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace vexa::wb;
using namespace vexa::test::xls;
using Kind = WorkbookError::Kind;

namespace {

Workbook read(const QByteArray& file)
{
    return detail::readXlsBytes(file, QStringLiteral("book.xls"));
}

Workbook read(const Book& book)
{
    return read(compound(book.stream()));
}

Book oneSheet(const QByteArray& records, const QByteArray& globals = QByteArray())
{
    Book b;
    b.globals = globals;
    b.sheets.push_back({ QStringLiteral("y131099MISC"), records });
    return b;
}

// Shared strings run on in CONTINUE records once they pass a record's 8,224 bytes. A string cut there
// goes on after a flags byte of its own, which may switch it from one-byte to two-byte characters;
// formatting runs and phonetic data around the characters may be cut anywhere.
TEST(XlsRead, SharedStringsCarriedAcrossRecords)
{
    const QString first = QString(300, u'a');
    const QString second = QString(200, u'b') + QStringLiteral("Ünï€ode");
    // SST: total, unique, then "first" whole with two formatting runs, whose runs are cut after
    // two bytes; "second" cut after 150 one-byte characters, its rest in two-byte characters
    QByteArray sst = le32(3) + le32(3);
    sst += le16(uint16_t(first.size())) + char(0x08) + le16(2) + chars(first, false) + QByteArray(2, '\x01');
    QByteArray cont1 = QByteArray(6, '\x02');
    cont1 += le16(uint16_t(second.size())) + char(0x04) + le32(3) + chars(second.left(150), false);
    QByteArray cont2 = char(1) + chars(second.mid(150), true) + QByteArray(3, 'p');
    // the third string starts a record of its own: no flags byte before it
    const QByteArray cont3 = string16(QStringLiteral("third"));
    const QByteArray globals
        = record(0x00FC, sst) + record(0x003C, cont1) + record(0x003C, cont2) + record(0x003C, cont3);
    const Workbook book = read(oneSheet(labelSst(0, 0, 0) + labelSst(1, 0, 1) + labelSst(2, 0, 2), globals));
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    EXPECT_EQ(s.text(1, 1), first);
    EXPECT_EQ(s.text(2, 1), second);
    EXPECT_EQ(s.text(3, 1), QStringLiteral("third"));
}

// Every kind of cell record, numbers as General and dates in the short forms whatever their format.
TEST(XlsRead, CellsOfEveryKind)
{
    QByteArray globals;
    globals += format(164, QStringLiteral("d-mmm-yy"));
    globals += format(165, QStringLiteral("[$-409]h:mm AM/PM"));
    globals += format(166, QStringLiteral("\"Paid\" 0.00"));
    for (uint16_t f : { 0, 164, 22, 165, 166, 10 })
        globals += xf(f); // XF 0 to 5
    QByteArray cells;
    cells += number(0, 0, 1234.5);
    cells += record(0x027E, cellHead(0, 1) + le32((uint32_t(-250) << 2) | 2)); // RK: whole number
    cells += record(0x027E, cellHead(0, 2) + le32((12345u << 2) | 3)); // RK: hundredths
    // MULRK: three numbers side by side from column D, the last as a date
    cells += record(0x00BD,
        le16(0) + le16(3) + le16(0) + le32((7u << 2) | 2) + le16(0) + le32((8u << 2) | 2) + le16(1)
            + le32((41348u << 2) | 2) + le16(5));
    cells += number(1, 0, 41348, 1); // 15-Mar-13
    cells += number(1, 1, 41348.5, 2); // 3/15/2013 12:00
    cells += number(1, 2, 0.75, 3); // 6:00 PM
    cells += number(1, 3, 3.5, 4); // a format that is not a date: General
    cells += number(1, 4, 0.5, 5); // 50%: General here
    cells += label(2, 0, QStringLiteral("wide ☃ text"));
    cells += record(0x00D6, cellHead(2, 1) + string16(QStringLiteral("rich")) + le16(0));
    cells += record(0x0205, cellHead(2, 2) + char(1) + char(0)); // TRUE
    cells += record(0x0205, cellHead(2, 3) + char(0x07) + char(1)); // #DIV/0!
    cells += record(0x0201, cellHead(2, 4)); // BLANK: no cell
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    cells += label(3, 0, withNul); // a NUL keeps the text after it

    const Workbook book = read(oneSheet(cells, globals));
    EXPECT_FALSE(book.numberFormatsAvailable());
    const Sheet& s = book.sheet(QStringLiteral("y131099MISC"));
    const std::vector<std::tuple<int, int, QString>> expected = {
        { 1, 1, QStringLiteral("1234.5") },
        { 1, 2, QStringLiteral("-250") },
        { 1, 3, QStringLiteral("123.45") },
        { 1, 4, QStringLiteral("7") },
        { 1, 5, QStringLiteral("8") },
        { 1, 6, QStringLiteral("3/15/2013") },
        { 2, 1, QStringLiteral("3/15/2013") },
        { 2, 2, QStringLiteral("3/15/2013 12:00") },
        { 2, 3, QStringLiteral("18:00:00") },
        { 2, 4, QStringLiteral("3.5") },
        { 2, 5, QStringLiteral("0.5") },
        { 3, 1, QStringLiteral("wide ☃ text") },
        { 3, 2, QStringLiteral("rich") },
        { 3, 3, QStringLiteral("TRUE") },
        { 3, 4, QStringLiteral("#DIV/0!") },
        { 3, 5, QString() },
        { 4, 1, withNul },
    };
    for (const auto& [row, column, text] : expected)
        EXPECT_EQ(s.text(row, column), text) << row << "," << column;
    EXPECT_EQ(s.value(1, 1).type, CellValue::Type::Number);
    EXPECT_EQ(s.value(1, 1).number, 1234.5);
    EXPECT_EQ(s.value(3, 3).type, CellValue::Type::Boolean);
    EXPECT_EQ(s.value(3, 4).type, CellValue::Type::Error);
    EXPECT_EQ(s.value(3, 5).type, CellValue::Type::Empty);
    EXPECT_EQ(s.columnCount(), 6);
}

// A workbook counting its dates from 1904 shows them on the same calendar days.
TEST(XlsRead, DatesCountedFrom1904)
{
    const Workbook book = read(oneSheet(number(0, 0, 41348 - 1462, 0), record(0x0022, le16(1)) + xf(14)));
    EXPECT_TRUE(book.date1904());
    EXPECT_EQ(book.sheet(QStringLiteral("y131099MISC")).text(1, 1), QStringLiteral("3/15/2013"));
}

// Sheets come in the order the workbook lists them; chart sheets are no sheets to import from, and a chart
// kept inside a sheet (between a BOF and an EOF of its own) neither ends the sheet nor adds cells to it.
TEST(XlsRead, SheetsChartsAndOrder)
{
    Book b;
    const QByteArray chart = b.bof(0x0020) + number(9, 9, 99) + record(0x000A, {});
    b.sheets.push_back(
        { QStringLiteral("First"), label(0, 0, QStringLiteral("one")) + chart + number(1, 0, 2) });
    b.sheets.push_back({ QStringLiteral("Chart1"), number(0, 0, 5), 2 });
    b.sheets.push_back({ QStringLiteral("Second"), label(0, 0, QStringLiteral("two")) });
    QByteArray stream = b.stream();
    const Workbook book = read(compound(stream));
    EXPECT_EQ(book.sheetNames(), (QStringList { QStringLiteral("First"), QStringLiteral("Second") }));
    const Sheet& first = book.sheet(QStringLiteral("First"));
    EXPECT_EQ(first.text(2, 1), QStringLiteral("2"));
    EXPECT_EQ(first.rowCount(), 2);
    EXPECT_EQ(book.sheet(QStringLiteral("second")).text(1, 1), QStringLiteral("two"));
}

// An Excel 95 workbook (BIFF5): one-byte text in the workbook's code page.
TEST(XlsRead, OlderWorkbooksInTheirCodePage)
{
    Book b;
    b.version = 0x0500;
    b.globals = record(0x0042, le16(1252));
    b.sheets.push_back({ QStringLiteral("Old"),
        record(0x0204, cellHead(0, 0) + le16(5) + QByteArray("\x80uro\x94", 5)) + number(0, 1, 12.25) });
    const Workbook book = read(b);
    EXPECT_EQ(book.sheet(QStringLiteral("Old")).text(1, 1), QStringLiteral("€uro”"));
    EXPECT_EQ(book.sheet(QStringLiteral("Old")).text(1, 2), QStringLiteral("12.25"));
}

// Workbooks the reader refuses, each with its reason; none is read in part.
struct Refused {
    const char* name;
    std::function<QByteArray()> make;
    Kind kind;
    const char* says;
};

std::ostream& operator<<(std::ostream& os, const Refused& r)
{
    return os << r.name;
}

class XlsRefusedBuilt : public ::testing::TestWithParam<Refused> { };

TEST_P(XlsRefusedBuilt, WithTheReason)
{
    try {
        read(GetParam().make());
        FAIL() << "read without complaint";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().says))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("book.xls"))) << e.message().toStdString();
    }
}

Book twoSheets()
{
    Book b;
    b.sheets.push_back({ QStringLiteral("A"), number(0, 0, 1) });
    b.sheets.push_back({ QStringLiteral("B"), number(0, 0, 2) });
    return b;
}

INSTANTIATE_TEST_SUITE_P(Files, XlsRefusedBuilt,
    ::testing::Values(
        Refused { "NoWorkbookStream",
            [] { return compound(oneSheet(number(0, 0, 1)).stream(), QStringLiteral("WordDocument")); },
            Kind::NotWorkbook, "is not a spreadsheet workbook" },
        Refused { "BrokenSectorChain",
            [] {
                QByteArray f = compound(oneSheet(number(0, 0, 1)).stream());
                // the directory's entry for the stream names a sector the file does not have
                f.replace(1024 + 128 + 116, 4, le32(0x00FFFFFF));
                return f;
            },
            Kind::Damaged, "compound file structure is broken" },
        Refused { "CutShortFile",
            [] {
                Book b = oneSheet(QByteArray(6000, '\0'));
                return compound(b.stream()).left(2048);
            },
            Kind::Damaged, "is damaged" },
        Refused { "SheetWithoutItsEnd",
            [] {
                Book b = oneSheet(number(0, 0, 1));
                b.sheets[0].ended = false;
                return compound(b.stream());
            },
            Kind::Damaged, "the sheet \"y131099MISC\" is cut short" },
        Refused { "RecordPastTheStream",
            [] {
                QByteArray s = oneSheet(number(0, 0, 1)).stream();
                s.chop(4);
                s += le16(0x0203) + le16(200);
                return compound(s);
            },
            Kind::Damaged, "is cut short" },
        // the same sheet listed twice (or sheets inside one another) would be read over and over
        Refused { "SheetsSharingTheirRecords",
            [] {
                Book b = twoSheets();
                QByteArray s = b.stream();
                const qsizetype list = s.indexOf(le16(0x0085) + le16(9));
                const qsizetype second = s.indexOf(le16(0x0085) + le16(9), list + 1);
                s.replace(second + 4, 4, s.mid(list + 4, 4));
                return compound(s);
            },
            Kind::Damaged, "two of its parts overlap" },
        // A damaged cell is named where it stands.
        Refused { "SharedTextOutOfRange", [] { return compound(oneSheet(labelSst(4, 2, 7)).stream()); },
            Kind::Damaged,
            "the cell C5 (row 5, column C) of the sheet \"y131099MISC\" names a shared text that does not "
            "exist" },
        Refused { "NumberThatIsNone",
            [] { return compound(oneSheet(number(0, 0, 1) + number(2, 27, std::nan(""))).stream()); },
            Kind::Damaged, "the cell AB3 (row 3, column AB) of the sheet \"y131099MISC\" holds no number" },
        Refused { "NumberBeyondAnyRange", [] { return compound(oneSheet(number(6, 1, HUGE_VAL)).stream()); },
            Kind::Damaged, "the cell B7 (row 7, column B) of the sheet \"y131099MISC\" holds no number" },
        Refused { "CellBeyondTheLastColumn", [] { return compound(oneSheet(number(0, 16384, 1)).stream()); },
            Kind::Damaged, "beyond the sheet's last column" },
        Refused { "TextCellCutShort",
            [] {
                return compound(
                    oneSheet(record(0x0204, cellHead(0, 0) + le16(50) + char(0) + "abc")).stream());
            },
            Kind::Damaged, "a text cell is cut short" },
        // a formula record too short to hold its result would otherwise read as an empty cell
        Refused { "FormulaCutShort",
            [] {
                return compound(
                    oneSheet(record(0x0006, cellHead(1, 2) + QByteArray("\0\0\0\0\0\0\0\0", 8))).stream());
            },
            Kind::Damaged, "a formula cell is cut short" },
        Refused { "Encrypted",
            [] { return compound(oneSheet(number(0, 0, 1), record(0x002F, QByteArray(54, '\1'))).stream()); },
            Kind::Encrypted, "is protected by a password" },
        Refused { "OlderThanExcel95",
            [] {
                Book b = oneSheet(number(0, 0, 1));
                b.version = 0x0400;
                return compound(b.stream());
            },
            Kind::Unsupported, "older than this program reads" },
        // a text result whose STRING record never comes
        Refused { "FormulaTextWithoutItsString",
            [] {
                const QByteArray formula = record(0x0006,
                    cellHead(1, 2) + QByteArray("\0\0\0\0\0\0\xFF\xFF", 8) + le16(0) + le32(0) + le16(0));
                return compound(oneSheet(formula).stream());
            },
            Kind::Unsupported, "has a formula in cell C2 of the sheet \"y131099MISC\"" }));

// A package of well under a megabyte whose sheet holds 16,016,000 cells in 240 MB of XML. The sheet
// part goes in from a file, so the test holds none of it in memory.
void writeManyCells(const QTemporaryDir& dir, const QString& path)
{
    vexa::test::Parts parts = vexa::test::minimalPackage({ { "y131099MISC", "" } });
    const std::string sheetName = "xl/worksheets/sheet1.xml";
    const std::string empty = parts[sheetName];
    parts.erase(sheetName);
    ASSERT_TRUE(vexa::test::writeZip(path, parts));
    const QString xml = dir.filePath(QStringLiteral("sheet1.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const size_t data = empty.find("</sheetData>");
    f.write(empty.data(), qint64(data));
    std::string row = "<row>";
    for (int c = 0; c < 16'000; ++c)
        row += "<c><v>1</v></c>";
    row += "</row>";
    for (int r = 0; r < 1'001; ++r)
        ASSERT_EQ(f.write(row.data(), qint64(row.size())), qint64(row.size()));
    f.write(empty.data() + data, qint64(empty.size() - data));
    f.close();
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    ASSERT_NE(z, nullptr);
    zip_source_t* src = zip_source_file(z, QFile::encodeName(xml).constData(), 0, -1);
    ASSERT_NE(src, nullptr);
    ASSERT_GE(zip_file_add(z, sheetName.c_str(), src, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    QFile::remove(xml);
    ASSERT_LT(QFile(path).size(), 2 << 20);
}

class WorkbookBudget : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(QStringLiteral("many.xlsx"));
        writeManyCells(*s_dir, s_path);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
};

// A budget of cells far above any import sheet: past it, the workbook is refused as too large, the
// reader stopping at the 16,000,001st cell instead of setting aside room for all of them.
TEST_F(WorkbookBudget, ASheetOfMillionsOfCellsIsRefusedAsTooLarge)
{
    try {
        Workbook::load(s_path);
        FAIL() << "read without complaint";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.kind(), Kind::TooLarge);
        EXPECT_EQ(e.message(),
            QStringLiteral(
                "The workbook \"many.xlsx\" is too large to read: it holds more cells or text than "
                "an import can take (at most 16 million cells)."));
    }
}

// On a machine with less memory to give than the budget, running out while reading is the same
// refusal, not the end of the program. (The address space is limited in a child process.)
TEST_F(WorkbookBudget, RunningOutOfMemoryIsARefusal)
{
    const auto readLimited = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            _exit(3);
        qint64 kb = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                kb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
        const rlim_t limit = rlim_t(kb) * 1024 + (rlim_t(120) << 20);
        const rlimit r { limit, limit };
        if (kb == 0 || setrlimit(RLIMIT_AS, &r) != 0)
            _exit(3);
        try {
            Workbook::load(s_path);
        } catch (const WorkbookError& e) {
            _exit(e.kind() == Kind::TooLarge && e.message().contains(QStringLiteral("too large to read"))
                    ? 0
                    : 2);
        }
        _exit(1);
    };
    EXPECT_EXIT(readLimited(), ::testing::ExitedWithCode(0), "");
}

} // namespace
