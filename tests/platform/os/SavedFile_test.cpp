// The writers of files the user chose, on a disk with no room and aimed at a file the program works on
// itself: told, and the file at the path left as it was.
#include "platform/os/SavedFile.h"
#include "platform/workbook/WorkbookWriter.h"

#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// One writer: the words it fails with, or nothing when it wrote the file.
struct Writer {
    const char* name;
    QString what; // as its full disk is named
    std::function<std::optional<QString>(const QString& path)> write;
};

std::optional<QString> savedFile(const QString& path, qsizetype size)
{
    vexa::os::SavedFile file(path);
    if (!file.openForWriting())
        return file.failure();
    file.write(QByteArray(size, 'x'));
    if (!file.commit())
        return file.failure();
    return std::nullopt;
}

std::optional<QString> workbook(const QString& path)
{
    try {
        vexa::wb::WorkbookWriter w(path);
        w.writeText(w.addSheet(u"Sheet1"_s), 1, 1, u"text"_s);
        w.save();
    } catch (const vexa::wb::WorkbookError& e) {
        return e.message();
    }
    return std::nullopt;
}

const Writer writers[] = {
    // within Qt's buffer, which takes it whole before anything reaches the disk
    { "a small file", u"file"_s, [](const QString& p) { return savedFile(p, 6000); } },
    { "a file larger than the buffer", u"file"_s, [](const QString& p) { return savedFile(p, 100'000); } },
    { "a workbook", u"workbook"_s, workbook },
};

TEST(SavedFiles, AFullDiskIsToldAndTheFileThereIsKeptByteForByte)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"stick"_s);
    vexa::test::SmallDisk disk(folder, 256 << 10);
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.why;
    const QString mine = QDir(folder).filePath(u"mine.out"_s);
    ASSERT_NO_FATAL_FAILURE(writeFile(mine, "the user's own file"));
    ASSERT_NO_FATAL_FAILURE(disk.fill());
    for (const Writer& w : writers)
        for (const QString& path : { mine, QDir(folder).filePath(u"new.out"_s) }) {
            SCOPED_TRACE(std::string(w.name) + " at " + path.toStdString());
            const std::optional<QString> why = w.write(path);
            EXPECT_EQ(why, vexa::os::fullDiskText(w.what, path));
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                (QStringList { u"filler"_s, u"mine.out"_s }));
            EXPECT_EQ(bytesOf(mine), "the user's own file");
        }
}

TEST(SavedFiles, AFileTheProgramWorksOnIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString own = dir.filePath(u"own.db"_s);
    ASSERT_NO_FATAL_FAILURE(writeFile(own, "the program's"));
    vexa::os::setOwnFileJudge([&](const QString& path) {
        return QFileInfo(path).canonicalFilePath() == QFileInfo(own).canonicalFilePath() ? u"refused"_s
                                                                                         : QString();
    });
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.write(own), u"refused"_s);
        EXPECT_EQ(w.write(dir.filePath(u"other.out"_s)), std::nullopt);
        EXPECT_EQ(bytesOf(own), "the program's");
    }
    vexa::os::setOwnFileJudge({});
}

// A file the user chose to replace keeps what he gave it: a private file stays private, and through a
// link the file it points to takes the new content while the link stays a link.
TEST(SavedFiles, AFileWrittenOverKeepsItsModeAndALinkStaysALink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"private.out"_s);
    const QString link = dir.filePath(u"link.out"_s);
    const QFileDevice::Permissions owner
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const Writer& w : writers)
        for (const bool throughLink : { false, true }) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? " through a link" : ""));
            QFile::remove(target);
            QFile::remove(link);
            ASSERT_NO_FATAL_FAILURE(writeFile(target, "the user's own file"));
            ASSERT_TRUE(QFile::setPermissions(target, owner));
            if (throughLink) {
                ASSERT_TRUE(QFile::link(target, link));
            }
            EXPECT_EQ(w.write(throughLink ? link : target), std::nullopt);
            EXPECT_NE(bytesOf(target), "the user's own file");
            EXPECT_EQ(QFile::permissions(target), owner);
            if (throughLink) {
                EXPECT_TRUE(QFileInfo(link).isSymLink());
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                throughLink ? (QStringList { u"link.out"_s, u"private.out"_s })
                            : QStringList { u"private.out"_s });
        }
}

} // namespace
