// The table of Unicode's default ignorable code points the invisible-character rule judges by is the
// one its generator writes from the Unicode data file it names, and holds what that property holds.
#include "forms/core/BoxReaders.h"
#include "forms/core/DefaultIgnorables.h"
#include "mkignorables/IgnorableTable.h"
#include "support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// Where Debian's unicode-data package puts the file the table was generated from.
constexpr char dataFile[] = "/usr/share/unicode/DerivedCoreProperties.txt";

// An unreadable file gives an empty array, just as an empty one does, so the caller asserts on
// emptiness before it compares anything.
QByteArray committedTable()
{
    QFile file(vexa::test::sourceFolder() + u"/src/forms/core/DefaultIgnorables.h"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DefaultIgnorables, TheCommittedTableIsTheGeneratorsOutputForTheFileItNames)
{
    const QByteArray committed = committedTable();
    // Without this stop, a wrong source folder would show up as several misleading mismatches
    // below.
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_TRUE(committed.contains("of Unicode " + QByteArray(vexa::forms::unicode::defaultIgnorableVersion)))
        << "the table names the Unicode version it came from";
    // Both name checks come before the data file is opened, so they run on machines that lack it
    // too.
    EXPECT_TRUE(committed.contains(dataFile)) << "the table names the file it came from";
    std::ifstream in(dataFile, std::ios::binary);
    if (!in)
        GTEST_SKIP() << dataFile << " is not here (Debian's unicode-data package): the table is not compared";
    std::ostringstream text;
    text << in.rdbuf();
    // With a start position of 0, rfind can match only at the very beginning, so any result but 0
    // means the first line names another version. The comparison is then skipped, because other
    // data would rightly give another table.
    if (text.str().rfind(
            std::string("# DerivedCoreProperties-") + vexa::forms::unicode::defaultIgnorableVersion + ".txt",
            0)
        != 0)
        GTEST_SKIP() << dataFile << " is of another Unicode version than the table";
    // The file stream has been read to its end, so the generator gets a fresh stream over the text
    // already held.
    std::istringstream again(text.str());
    const vexa::tools::IgnorableTable generated = vexa::tools::ignorableTable(again, dataFile);
    ASSERT_TRUE(generated.error.empty()) << generated.error;
    // The whole header is compared, comments included. The path given to the generator must
    // therefore be the one the committed file names, and a change made by hand fails here.
    EXPECT_EQ(committed.toStdString(), generated.source)
        << "generate the table anew: build/bin-tools/mkignorables " << dataFile
        << " src/forms/core/DefaultIgnorables.h";
}

// Ascending ranges that neither overlap nor meet (the reader's search takes them so), and the code
// points Unicode 15.0.0 lists, at both ends of each of its ranges.
TEST(DefaultIgnorables, TheTableHoldsTheRangesTheDataFileLists)
{
    using vexa::forms::unicode::defaultIgnorable;
    // Holds the first code point past the range before. The next range must start beyond it, which
    // leaves a gap of at least one: after 180B..180F it is 1810, so a range starting at 1810 would
    // fail, as the two should have been one.
    char32_t after = 0;
    for (const auto& range : defaultIgnorable) {
        EXPECT_LE(range.first, range.last);
        EXPECT_GT(range.first, after) << std::hex << uint(range.first);
        after = range.last + 1;
    }
    const std::pair<char32_t, char32_t> listed[] = { { 0x00AD, 0x00AD }, { 0x034F, 0x034F },
        { 0x061C, 0x061C }, { 0x115F, 0x1160 }, { 0x17B4, 0x17B5 }, { 0x180B, 0x180F }, { 0x200B, 0x200F },
        { 0x202A, 0x202E }, { 0x2060, 0x206F }, { 0x3164, 0x3164 }, { 0xFE00, 0xFE0F }, { 0xFEFF, 0xFEFF },
        { 0xFFA0, 0xFFA0 }, { 0xFFF0, 0xFFF8 }, { 0x1BCA0, 0x1BCA3 }, { 0x1D173, 0x1D17A },
        { 0xE0000, 0xE0FFF } };
    for (const auto& [first, last] : listed) {
        // A range of one code point is simply asked twice.
        for (const char32_t c : { first, last })
            EXPECT_TRUE(vexa::forms::BoxReader::isInvisible(c)) << std::hex << uint(c);
    }
    // Several of these sit right beside a listed range, such as 00AC and 00AE around 00AD, or 180A
    // and 1810 around 180B..180F, so a range one too wide at that end is caught.
    for (const char32_t shown : { char32_t(u'A'), char32_t(0x00AC), char32_t(0x00AE), char32_t(0x180A),
             char32_t(0x1810), char32_t(0x2801), char32_t(0x1D158), char32_t(0x1D15A), char32_t(0x16FE3),
             char32_t(0x3165), char32_t(0xFFA1) })
        EXPECT_FALSE(vexa::forms::BoxReader::isInvisible(shown)) << std::hex << uint(shown);
}

// The generator reads the file's version from its first line and makes ranges that meet one.
TEST(DefaultIgnorables, TheGeneratorNamesTheVersionAndJoinsRangesThatMeet)
{
    // The letter at 0041 has another property and must be dropped. 180B..180D meets 180E, since
    // 180D + 1 is 180E, while E0000 stands alone.
    std::istringstream file("# DerivedCoreProperties-9.9.9.txt\n"
                            "# Date: a comment\n"
                            "0041          ; Alphabetic # Lu LATIN CAPITAL LETTER A\n"
                            "180B..180D    ; Default_Ignorable_Code_Point # Mn [3] ...\n"
                            "180E          ; Default_Ignorable_Code_Point # Cf ...\n"
                            "E0000         ; Default_Ignorable_Code_Point # Cn ...\n");
    const vexa::tools::IgnorableTable table = vexa::tools::ignorableTable(file, "its path");
    ASSERT_TRUE(table.error.empty()) << table.error;
    EXPECT_NE(table.source.find("from its path\n// (DerivedCoreProperties.txt of Unicode 9.9.9)"),
        std::string::npos)
        << table.source;
    // The closing brace is part of the searched text, which proves that no range follows E0000.
    EXPECT_NE(table.source.find("    { 0x180B, 0x180E },\n    { 0xE0000, 0xE0000 },\n};"), std::string::npos)
        << table.source;
    EXPECT_EQ(table.source.find("0x0041"), std::string::npos);

    std::istringstream unordered("# DerivedCoreProperties-9.9.9.txt\n"
                                 "180E ; Default_Ignorable_Code_Point\n"
                                 "180B ; Default_Ignorable_Code_Point\n");
    EXPECT_NE(vexa::tools::ignorableTable(unordered, "x").error.find("line 3"), std::string::npos);
    // A first line that gives no version must yield no source, even though the entry after it is
    // well formed.
    std::istringstream other("# Another file\n180E ; Default_Ignorable_Code_Point\n");
    EXPECT_TRUE(vexa::tools::ignorableTable(other, "x").source.empty());
}

} // namespace
