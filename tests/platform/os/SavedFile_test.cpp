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
#include <optional>
#include <utility>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using vexa::test::bytesOf;
using vexa::test::deviceOf;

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

// A workbook written through a temporary file its caller names (beside the file the path leads to,
// as the e-file export names it), then put in place.
std::optional<QString> workbookOfTheCaller(const QString& path)
{
    try {
        const QString written = vexa::os::writtenPath(path);
        const QString temporary = QFileInfo(written).absoluteDir().filePath(
            u".%1.0123abcd.part"_s.arg(QFileInfo(written).fileName()));
        vexa::wb::WorkbookWriter w(path, temporary);
        w.writeText(w.addSheet(u"Sheet1"_s), 1, 1, u"text"_s);
        w.saveTemporary();
        try {
            if (const QString unconfirmed = vexa::wb::placeFile(temporary, path); !unconfirmed.isEmpty())
                return unconfirmed;
        } catch (const vexa::wb::WorkbookError&) {
            QFile::remove(temporary);
            throw;
        }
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
// The writers whose failures are told in words of their own (the full disk aside).
const Writer everyWriter[] = {
    writers[0],
    writers[1],
    writers[2],
    { "a workbook through its caller's temporary file", u"workbook"_s, workbookOfTheCaller },
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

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
    for (const Writer& w : everyWriter) {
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

// A file marked read-only (no write bit in its mode) is refused by every writer alike, whoever runs
// it, root too, and kept byte for byte; nothing is left beside it.
TEST(SavedFiles, AFileMarkedReadOnlyIsRefusedByEveryWriter)
{
    QTemporaryDir dir;
    const QString mine = dir.filePath(u"mine.out"_s);
    const QString link = dir.filePath(u"link.out"_s);
    ASSERT_NO_FATAL_FAILURE(writeFile(mine, "the user's own file"));
    ASSERT_TRUE(QFile::setPermissions(
        mine, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::link(mine, link));
    for (const Writer& w : everyWriter)
        for (const QString& path : { mine, link }) {
            SCOPED_TRACE(std::string(w.name) + " at " + path.toStdString());
            EXPECT_EQ(w.write(path),
                u"The file %1 is read-only, so it was left as it is. Choose another file, or make this one "
                "writable, then try again."_s.arg(QDir::toNativeSeparators(path)));
            EXPECT_EQ(bytesOf(mine), "the user's own file");
            EXPECT_EQ(filesIn(dir.path()), (QStringList { u"link.out"_s, u"mine.out"_s }));
        }
    QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Through a link to a file on another disk (a small disk of the test's own), every writer writes the
// file the link leads to, its temporary file made beside it, and the link stays a link; a link that
// leads to a name no file has yet makes the file there.
TEST(SavedFiles, ThroughALinkToAnotherDiskTheFileItLeadsToIsWritten)
{
    QTemporaryDir dir;
    QString folder = dir.filePath(u"stick"_s);
    vexa::test::SmallDisk disk(folder, 4 << 20);
    // Where no tmpfs may be mounted (a chroot), /dev/shm is another disk when it is one.
    std::optional<QTemporaryDir> shm;
    if (!disk.mounted) {
        const QString shared = u"/dev/shm"_s;
        if (!QFileInfo(shared).isWritable() || deviceOf(shared) == 0
            || deviceOf(shared) == deviceOf(dir.path()))
            GTEST_SKIP() << "no other disk: " << disk.why << "; and /dev/shm is no other writable disk";
        shm.emplace(shared + u"/vexa-link-XXXXXX"_s);
        ASSERT_TRUE(shm->isValid());
        folder = shm->path();
    }
    ASSERT_NE(deviceOf(folder), deviceOf(dir.path()));
    const QString target = QDir(folder).filePath(u"mine.out"_s);
    const QString link = dir.filePath(u"link.out"_s);
    ASSERT_TRUE(QFile::link(target, link));
    for (const Writer& w : everyWriter)
        for (const bool existing : { true, false }) {
            SCOPED_TRACE(
                std::string(w.name) + (existing ? " over the user's file" : " to a name no file has"));
            QFile::remove(target);
            if (existing) {
                ASSERT_NO_FATAL_FAILURE(writeFile(target, "the user's own file"));
            }
            EXPECT_EQ(w.write(link), std::nullopt);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_NE(bytesOf(target), "the user's own file");
            EXPECT_NE(bytesOf(target), "(no file)");
            EXPECT_EQ(filesIn(folder), QStringList { u"mine.out"_s });
            EXPECT_EQ(filesIn(dir.path()), QStringList { u"link.out"_s });
        }
}

// A folder the disk does not confirm after the file took its name is told by the system's own words
// for it, never as a success nor as an unknown error.
TEST(SavedFiles, AFolderSyncThatFailsIsToldByItsCause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"new.out"_s);
    vexa::os::setFolderSyncFailure(EIO);
    for (const Writer& w : everyWriter) {
        SCOPED_TRACE(w.name);
        QFile::remove(path);
        const std::optional<QString> why = w.write(path);
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(
            why->contains(u"was written, but the disk did not confirm that it keeps it under its name "
                          "(Input/output error)"_s))
            << why->toStdString();
        EXPECT_FALSE(why->contains(u"Unknown error"_s));
    }
    vexa::os::setFolderSyncFailure(0);
}

// What a killed write left beside a file (the program's temporary file of that name that no write
// holds) is removed by the next write of the file; one another write still holds, and a user's file
// of a name like it, stay.
TEST(SavedFiles, WhatAKilledWriteLeftIsRemovedByTheNextWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mine.out"_s);
    const QString left = dir.filePath(u".mine.out.vexa-0123456789ab.part"_s);
    const QStringList users { u".mine.out.vexa-0123456789a.part"_s, u".other.out.vexa-0123456789ab.part"_s,
        u"mine.out.vexa-0123456789ab.part"_s };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(writeFile(left, "left by a killed write"));
        for (const QString& user : users)
            ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath(user), "the user's"));
        const vexa::os::PartBeside underWay(path);
        ASSERT_TRUE(underWay.ok());
        EXPECT_EQ(w.write(path), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(left));
        EXPECT_TRUE(QFileInfo::exists(underWay.path()));
        for (const QString& user : users)
            EXPECT_EQ(bytesOf(dir.filePath(user)), "the user's") << user.toStdString();
    }
}

// No path of a write that removes a file takes a user's file of a name like the program's: a write
// that takes its place (first clearing what a killed write left), one refused just before, one given
// up before its commit, a workbook's. The program's own temporary file that no write holds goes; a
// file of another shape, a link of the program's shape (a write never makes a link), and a temporary
// file another write holds stay, byte for byte.
TEST(SavedFiles, NoPathThatRemovesTakesAUsersFileOfALikeName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mine.out"_s);
    const QString letter = dir.filePath(u"letter.txt"_s);
    const QString link = dir.filePath(u".mine.out.vexa-00000000beef.part"_s);
    const QString left = dir.filePath(u".mine.out.vexa-0123456789ab.part"_s);
    const QStringList users { u"mine.out.backup"_s, u".mine.out.part"_s, u"mine.out.part"_s,
        u".mine.out.vexa-0123456789a.part"_s, u".mine.out.vexa-0123456789AB.part"_s,
        u".mine.out.vexa-0123456789ab.part.keep"_s, u".mine.out.vexa-0123456789ab.partx"_s,
        u".other.out.vexa-0123456789ab.part"_s, u"mine.out.vexa-0123456789ab.part"_s };
    const auto refusedAtItsCommit = [&] {
        vexa::os::SavedFile file(path);
        EXPECT_TRUE(file.openForWriting());
        file.write("new");
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        EXPECT_FALSE(file.commit());
    };
    const auto givenUp = [&] {
        vexa::os::SavedFile file(path);
        EXPECT_TRUE(file.openForWriting());
        file.write("new");
    };
    const std::pair<const char*, std::function<void()>> paths[] = {
        { "a write placed", [&] { EXPECT_EQ(savedFile(path, 6000), std::nullopt); } },
        { "a write refused at its commit", refusedAtItsCommit },
        { "a write given up", givenUp },
        { "a workbook", [&] { EXPECT_EQ(workbook(path), std::nullopt); } },
    };
    ASSERT_NO_FATAL_FAILURE(writeFile(letter, "the user's letter"));
    ASSERT_TRUE(QFile::link(letter, link));
    for (const auto& [what, run] : paths) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(writeFile(path, "the file"));
        ASSERT_NO_FATAL_FAILURE(writeFile(left, "left by a killed write"));
        for (const QString& user : users)
            ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath(user), "the user's"));
        const vexa::os::PartBeside underWay(path);
        ASSERT_TRUE(underWay.ok());
        run();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_FALSE(QFileInfo::exists(left));
        for (const QString& user : users)
            EXPECT_EQ(bytesOf(dir.filePath(user)), "the user's") << user.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), letter);
        EXPECT_EQ(bytesOf(letter), "the user's letter");
        QStringList expected = users;
        expected << u"letter.txt"_s << QFileInfo(link).fileName() << u"mine.out"_s
                 << QFileInfo(underWay.path()).fileName();
        expected.sort();
        QStringList found = filesIn(dir.path());
        found.sort();
        EXPECT_EQ(found, expected);
    }
}

} // namespace
