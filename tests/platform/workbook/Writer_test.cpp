/*
 * Checks WorkbookWriter by what ends up on disk: when the target file changes, which permissions
 * it has, and which texts, cells and sheet names are refused. Results are read back in several
 * ways, as raw bytes, through Workbook, and as a part taken straight from the zip package, so the
 * writer is not judged by the project's own reader alone. Each test works in a temporary folder of
 * its own.
 */
#include "TestZip.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/ProcessSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vexa::wb;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content that is not empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Nothing reaches the chosen path before save(); a writer dropped or failing leaves the old file and
// no temporary beside it.
TEST(WorkbookWriter, OnlyASuccessfulSaveReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    {
        // The block closes the file, so "old" is on disk before a writer is given the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        WorkbookWriter w(path);
        w.writeText(w.addSheet(QStringLiteral("S")), 1, 1, QStringLiteral("new"));
        EXPECT_EQ(contents(path), QByteArray("old"));
    } // dropped without save
    EXPECT_EQ(contents(path), QByteArray("old"));
    {
        WorkbookWriter w(path);
        const int s = w.addSheet(QStringLiteral("S"));
        // Each call breaks one limit: a cell holds at most 32,767 characters, rows count from 1,
        // sheet names must differ by more than case, may not contain a slash, and end at 31
        // characters.
        EXPECT_THROW(w.writeText(s, 1, 1, QString(40000, u'x')), WorkbookError);
        EXPECT_THROW(w.writeNumber(s, 0, 1, 1), WorkbookError);
        EXPECT_THROW(w.addSheet(QStringLiteral("s")), WorkbookError); // same name, other case
        EXPECT_THROW(w.addSheet(QStringLiteral("a/b")), WorkbookError);
        EXPECT_THROW(w.addSheet(QString(32, u'n')), WorkbookError);
    }
    EXPECT_EQ(contents(path), QByteArray("old"));
    {
        WorkbookWriter w(path);
        w.writeText(w.addSheet(QStringLiteral("S")), 1, 1, QStringLiteral("new"));
        w.save();
    }
    EXPECT_EQ(Workbook::load(path).sheet(QStringLiteral("S")).text(1, 1), QStringLiteral("new"));
    // Hidden files are listed too, so a leftover temporary whose name starts with a dot would also
    // show.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("out.xlsx") });
}

// A new workbook gets the permissions any new file of the user's gets; a replaced one keeps its own.
TEST(WorkbookWriter, WritesWithTheUsersPermissions)
{
    QTemporaryDir dir;
    auto save = [](const QString& path) {
        WorkbookWriter w(path);
        w.writeText(w.addSheet(QStringLiteral("S")), 1, 1, QStringLiteral("x"));
        w.save();
    };
    auto mode = [](const QString& path) {
        // The mask drops the file type bits and keeps the permissions. A failed stat gives 0,
        // which matches neither expected mode.
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const QString fresh = dir.filePath(QStringLiteral("new.xlsx"));
    const QString shared = dir.filePath(QStringLiteral("shared.xlsx"));
    {
        const vexa::test::CreationMask mask(027);
        save(fresh);
        save(shared);
        ::chmod(QFile::encodeName(shared).constData(), 0664);
        // Saves over a file whose group write bit the mask 027 would take away; finding 0664
        // afterwards shows that the mode came from the replaced file.
        save(shared);
    }
    // A new file starts from 0666, and taking away 027 leaves 0640.
    EXPECT_EQ(mode(fresh), 0640u);
    EXPECT_EQ(mode(shared), 0664u);
}

// The part `name` of the package at `path`, or nothing.
QByteArray part(const QString& path, const char* name)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            data.resize(qsizetype(st.size));
            // A short or failed read empties the buffer, so the caller gets nothing rather than
            // half a part.
            if (zip_fread(f, data.data(), st.size) != zip_int64_t(st.size))
                data.clear();
            zip_fclose(f);
        }
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return data;
}

// No text reaches the file holding a character its XML cannot hold: such a text is refused, named by
// its cell, and every other is written as the spreadsheet keeps it and reads back whole.
TEST(WorkbookWriter, NeverWritesACharacterXmlCannotHold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chars.xlsx"));
    // Two noncharacters, a high and a low surrogate each without its partner, and a NUL. The NUL
    // text is given its length, 3, because a plain literal would end at the NUL.
    const std::u16string refused[]
        = { u"Lee\uFFFE", u"\uFFFF", std::u16string(u"a") + char16_t(0xD800) + u"b",
              std::u16string(1, char16_t(0xDC00)), std::u16string(u"a\0b", 3) };
    // The near neighbours of the refused texts: control characters, which need the spreadsheet's
    // own escape, a leading U+FEFF, noncharacters that XML does allow, and a complete surrogate
    // pair.
    const std::u16string written[]
        = { u"a\tb\nc", u"\x01\x1f", u"\uFEFFON", u"\uFDD0", u"\U0001FFFE", u"\U0001F600" };
    // One writer takes both lists, so a refused text must leave it fit for further writing and
    // saving.
    WorkbookWriter w(path);
    const int sheet = w.addSheet(QStringLiteral("S"));
    for (const std::u16string& text : refused) {
        try {
            // Column 28 is AB: A to Z are 1 to 26, and AA is 27. The message checked below must
            // give the cell in that form.
            w.writeText(sheet, 3, 28, vexa::test::units(text));
            ADD_FAILURE() << "written";
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.kind(), WorkbookError::Kind::WriteFailed);
            EXPECT_TRUE(e.message().contains(QStringLiteral("cell AB3 of the sheet \"S\"")))
                << e.message().toStdString();
        }
    }
    for (size_t i = 0; i < std::size(written); ++i)
        w.writeText(sheet, int(i) + 1, 1, vexa::test::units(written[i]));
    w.save();

    // Qt's parser goes through the whole part, so a character that XML forbids shows as an error
    // here even if Workbook would accept it.
    QXmlStreamReader xml(part(path, "xl/sharedStrings.xml"));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const Workbook book = Workbook::load(path);
    for (size_t i = 0; i < std::size(written); ++i)
        EXPECT_EQ(book.sheetAt(0).text(int(i) + 1, 1), vexa::test::units(written[i])) << i;
    // Row 3 does exist, as the third written text stands in its first column; only the refused
    // cell must be empty.
    EXPECT_EQ(book.sheetAt(0).text(3, 28), QString()) << "no refused text was kept";
}

TEST(WorkbookWriter, RefusesAMissingFolder)
{
    QTemporaryDir dir;
    // The constructor itself must throw, so a bad path is reported before any content is handed
    // over.
    EXPECT_THROW(WorkbookWriter(dir.filePath(QStringLiteral("no/such/out.xlsx"))), WorkbookError);
}

} // namespace
