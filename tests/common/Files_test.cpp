#include "common/Files.h"
#include "common/morvconst.h"
#include "platform/vb/vb.h"
#include "support/ProcessSettings.h"
#include "support/QtPrinters.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

class FilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home.emplace("VEXA_HOME", dir.path().toUtf8());
        vexa::vb::setClock([] { return QDateTime(QDate(2013, 2, 3), QTime(14, 5, 6)); });
    }
    void TearDown() override
    {
        vexa::vb::setClock(nullptr);
        home.reset();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString errorLog() const { return QString::fromUtf8(read(u"error.log"_s)); }

    QTemporaryDir dir;
    std::optional<vexa::test::EnvironmentValue> home;
};

TEST_F(FilesTest, ErrorLogWritesOnlyOnFalse)
{
    EXPECT_TRUE(morvconst::WriteErrorLog(true, u"not written"_s));
    EXPECT_FALSE(QFile::exists(path(u"error.log"_s)));
    EXPECT_FALSE(morvconst::WriteErrorLog(false, u"first"_s));
    EXPECT_FALSE(morvconst::WriteErrorLog(false, u"second"_s));
    EXPECT_EQ(errorLog(), u"02-03-2013\t14:05:06\tfirst\r\n02-03-2013\t14:05:06\tsecond\r\n"_s);
}

struct OpenCase {
    int mode;
    int access;
    bool opens;
    const char16_t* logged;
};

class FileOpenCombinations : public FilesTest, public testing::WithParamInterface<OpenCase> { };

TEST_P(FileOpenCombinations, OpensOrLogsTheRefusal)
{
    const OpenCase& c = GetParam();
    write(u"data.txt"_s, "abc");
    Files f;
    f.setName(path(u"data.txt"_s));
    f.setMode(c.mode);
    f.setAccess(c.access);
    const int number = f.FileOpen();
    if (c.opens) {
        EXPECT_GT(number, 0);
        EXPECT_GE(f.handle(), 0);
        EXPECT_EQ(errorLog(), QString());
    } else {
        EXPECT_EQ(number, -1);
        EXPECT_LT(f.handle(), 0);
        EXPECT_TRUE(errorLog().endsWith(QString::fromUtf16(c.logged) + u"\r\n"_s))
            << errorLog().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FileOpenCombinations,
    testing::Values(
        OpenCase { 0, 0, false, u"FilesObject.FileOpen: ReadOnly Access Specified for Append Mode!" },
        OpenCase { 0, 1, true, u"" },
        OpenCase { 0, 2, false, u"FilesObject.FileOpen: ReadWrite Access Specified for Append Mode!" },
        OpenCase { 0, -1, false, u"FilesObject.FileOpen: Access Method not set!" },
        OpenCase { 1, 0, true, u"" }, OpenCase { 1, 1, true, u"" }, OpenCase { 1, 2, true, u"" },
        OpenCase { 1, 7, false, u"FilesObject.FileOpen: Access Method not set!" },
        OpenCase { 2, 0, true, u"" },
        OpenCase { 2, 1, false, u"FilesObject.FileOpen: Write Access Specified for Input Mode!" },
        OpenCase { 2, 2, false, u"FilesObject.FileOpen: Read Write Access Specified for Input Mode!" },
        OpenCase { 3, 0, false, u"FilesObject.FileOpen: Read Access Specified for Output Mode!" },
        OpenCase { 3, 1, true, u"" },
        OpenCase { 3, 2, false, u"FilesObject.FileOpen: Read Write Access Specified for Output Mode!" },
        OpenCase { -1, 0, false, u"FilesObject.FileOpen: Mode not set!" }));

TEST_F(FilesTest, ChecksWithoutANameOnlyLog)
{
    Files f;
    EXPECT_EQ(f.FileOpen(), 0);
    EXPECT_EQ(f.Length(), 0);
    EXPECT_FALSE(f.FileExists());
    f.FileRename(path(u"x"_s));
    EXPECT_EQ(errorLog(),
        u"02-03-2013\t14:05:06\tFilesObject.FileOpen: FileName Not Initialized!\r\n"
        u"02-03-2013\t14:05:06\tFilesObject: FileName Not Initialized!\r\n"
        u"02-03-2013\t14:05:06\tFilesObject.FileExists: File Name not initialized!\r\n"
        u"02-03-2013\t14:05:06\tFilesObject.FileRename: File Name not initialized!\r\n"_s);
}

TEST_F(FilesTest, RecordsUpToTheDelimiterThenClosed)
{
    write(u"r.txt"_s, "a\r\nb");
    Files f;
    f.setName(path(u"r.txt"_s));
    EXPECT_EQ(f.GetRecord(), u"a"_s);
    EXPECT_EQ(f.AmountDone(), 100);
    EXPECT_EQ(f.GetRecord(), u"b"_s);
    EXPECT_EQ(f.GetRecord(), QString());
    EXPECT_LT(f.handle(), 0);
    EXPECT_THROW(f.AmountDone(), vexa::vb::VbError);

    // A second read of the same object starts again from the top.
    EXPECT_EQ(f.GetRecord(), u"a"_s);
    f.Abort();
    EXPECT_LT(f.handle(), 0);
}

TEST_F(FilesTest, RecordsAcrossBlocksWithOwnDelimiter)
{
    QByteArray content;
    QStringList expected;
    for (int i = 0; i < 300; ++i) {
        const QString record = u"record %1 \u00e9"_s.arg(i) + QString(i % 7, u'x');
        expected << record;
        content += record.toUtf8() + "|;";
    }
    write(u"big.txt"_s, content);
    Files f;
    f.setName(path(u"big.txt"_s));
    QStringList got;
    for (QString r = f.GetRecord(u"|;"_s); !r.isEmpty(); r = f.GetRecord())
        got << r;
    EXPECT_EQ(got, expected);
}

TEST_F(FilesTest, CopyOverALongerFileLeavesNoTail)
{
    write(u"src.txt"_s, "short");
    write(u"dst.txt"_s, "a much longer old content");
    Files f;
    f.setName(path(u"src.txt"_s));
    f.FileCopy(path(u"dst.txt"_s));
    EXPECT_EQ(read(u"dst.txt"_s), QByteArray("short"));
    EXPECT_EQ(f.Name(), path(u"src.txt"_s));

    f.FileCopy(path(u"copy.txt"_s), true);
    EXPECT_EQ(f.Name(), path(u"copy.txt"_s));
    EXPECT_EQ(read(u"copy.txt"_s), QByteArray("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary file left
}

TEST_F(FilesTest, CopyOfAMissingSourceIsLogged)
{
    write(u"src.txt"_s, "x");
    Files f;
    f.setName(path(u"src.txt"_s));
    QFile::remove(path(u"src.txt"_s));
    f.FileCopy(path(u"dst.txt"_s));
    EXPECT_FALSE(QFile::exists(path(u"dst.txt"_s)));
    EXPECT_TRUE(errorLog().contains(
        u"\tFilesObject.DoFileCopy: Attempting copy/move operation on non-existant file - "_s
        + path(u"src.txt"_s) + u" - \r\n"_s));
}

TEST_F(FilesTest, RenameMoveAndDelete)
{
    write(u"a.txt"_s, "content");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    Files f;
    f.setName(path(u"a.txt"_s));
    EXPECT_EQ(f.Title(), u"a.txt"_s);
    EXPECT_EQ(f.Path(), dir.path());

    f.FileRename(path(u"a.txt"_s)); // same name: nothing
    EXPECT_TRUE(QFile::exists(path(u"a.txt"_s)));

    f.FileRename(path(u"b.txt"_s));
    EXPECT_FALSE(QFile::exists(path(u"a.txt"_s)));
    EXPECT_EQ(f.Name(), path(u"b.txt"_s));

    f.FileMove(path(u"sub"_s));
    EXPECT_EQ(f.Name(), path(u"sub/b.txt"_s));
    EXPECT_EQ(read(u"sub/b.txt"_s), QByteArray("content"));
    EXPECT_EQ(f.Length(), 7);
    EXPECT_TRUE(f.DateTime().isValid());

    f.FileDelete(path(u"nothere.txt"_s));
    EXPECT_TRUE(errorLog().endsWith(u"FilesObject.FileDelete: Invalid File Name Specified!\r\n"_s));

    f.FileDelete();
    EXPECT_FALSE(QFile::exists(path(u"sub/b.txt"_s)));
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"You have deleted the file"_s, vbOK, programTitle());
    EXPECT_EQ(f.Name(), QString());
    ASSERT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(prompts.records()[0].text,
        u"You have deleted the file \""_s + path(u"sub/b.txt"_s)
            + u"\". You must reinitialize the FilesObject with a new valid file "
              u"name before proceeding."_s);
    EXPECT_EQ(prompts.records()[0].buttons, vbCritical);
}

TEST_F(FilesTest, RenameOrMoveOntoAnExistingFileKeepsBoth)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    const struct {
        const char* what;
        bool move;
        int answer;
    } cases[] = {
        { "rename, OK", false, vbOK },
        { "rename, Cancel", false, vbCancel },
        { "move, OK", true, vbOK },
        { "move, Cancel", true, vbCancel },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(u"a.txt"_s, "mine");
        write(u"taken.txt"_s, "theirs");
        write(u"sub/a.txt"_s, "theirs");
        const QString taken = c.move ? path(u"sub/a.txt"_s) : path(u"taken.txt"_s);
        Files f;
        f.setName(path(u"a.txt"_s));

        vexa::test::TestPrompts prompts;
        prompts.expectMsgBox(u"already exists.  Replace it?"_s, c.answer, u"File Error"_s);
        int raised = 0;
        try {
            if (c.move)
                f.FileMove(path(u"sub"_s));
            else
                f.FileRename(taken);
        } catch (const vexa::vb::VbError& e) {
            raised = e.number;
        }
        // OK gives up; Cancel passes the error on. Neither loses a file.
        EXPECT_EQ(raised, c.answer == vbOK ? 0 : 58);
        EXPECT_EQ(read(u"a.txt"_s), QByteArray("mine"));
        EXPECT_EQ(read(c.move ? u"sub/a.txt"_s : u"taken.txt"_s), QByteArray("theirs"));
        EXPECT_EQ(f.Name(), path(u"a.txt"_s));
        ASSERT_EQ(prompts.records().size(), 1);
        EXPECT_EQ(prompts.records()[0].text,
            u"The file \""_s + path(u"a.txt"_s) + u"\" already exists.  Replace it?"_s);
        EXPECT_EQ(prompts.records()[0].buttons, vbOKCancel + vbExclamation);
    }
    // Another spelling of the file's own name is no other file.
    Files f;
    f.setName(path(u"a.txt"_s));
    f.FileRename(dir.path() + u"/sub/../a.txt"_s);
    EXPECT_EQ(read(u"a.txt"_s), QByteArray("mine"));
}

TEST_F(FilesTest, MoveToAnotherFileSystemCopiesButNeverReplaces)
{
    QTemporaryDir other(u"/dev/shm/vexa-files-XXXXXX"_s);
    struct stat here;
    struct stat there;
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    write(u"a.txt"_s, "mine");
    QFile theirs(other.filePath(u"a.txt"_s));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
    theirs.close();
    Files f;
    f.setName(path(u"a.txt"_s));
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"already exists.  Replace it?"_s, vbOK, u"File Error"_s);
    f.FileMove(other.path());
    EXPECT_EQ(read(u"a.txt"_s), QByteArray("mine"));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), QByteArray("theirs"));
    theirs.close();

    ASSERT_TRUE(QFile::remove(other.filePath(u"a.txt"_s)));
    f.FileMove(other.path());
    EXPECT_FALSE(QFile::exists(path(u"a.txt"_s)));
    EXPECT_EQ(f.Name(), other.filePath(u"a.txt"_s));
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList { u"a.txt"_s }); // no temporary left
}

TEST_F(FilesTest, NameOfAMissingFileAsksToCreateIt)
{
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"does not exist.  Create it?"_s, vbNo, programTitle())
        .expectMsgBox(u"does not exist.  Create it?"_s, vbYes);
    Files f;
    f.setName(path(u"new.txt"_s));
    EXPECT_FALSE(QFile::exists(path(u"new.txt"_s)));
    f.setName(path(u"new.txt"_s));
    EXPECT_TRUE(QFile::exists(path(u"new.txt"_s)));
    EXPECT_EQ(f.Name(), path(u"new.txt"_s));
    ASSERT_EQ(prompts.records().size(), 2);
    EXPECT_EQ(prompts.records()[0].text,
        u"The file \""_s + path(u"new.txt"_s) + u"\" does not exist.  Create it?"_s);
    EXPECT_EQ(prompts.records()[0].buttons, vbYesNo + vbQuestion);
}

TEST_F(FilesTest, CreateOverAnExistingFileAsks)
{
    write(u"keep.txt"_s, "keep");
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"already exists in the current directory.  Over write it?"_s, vbNo, programTitle())
        .expectMsgBox(u"Over write it?"_s, vbYes);
    Files f;
    f.FileCreate(path(u"keep.txt"_s));
    EXPECT_EQ(read(u"keep.txt"_s), QByteArray("keep"));
    f.FileCreate(path(u"keep.txt"_s));
    EXPECT_EQ(read(u"keep.txt"_s), QByteArray());
    EXPECT_EQ(prompts.records()[0].text,
        u"The file \""_s + path(u"keep.txt"_s)
            + u"\" already exists in the current directory.  Over write it?"_s);
}

TEST_F(FilesTest, OpeningAMissingFileAsksThroughTheFileErrorBox)
{
    write(u"gone.txt"_s, "x");
    Files f;
    f.setName(path(u"gone.txt"_s));
    QFile::remove(path(u"gone.txt"_s));
    f.setMode(Files::ModeInput);
    f.setAccess(Files::AccessRead);

    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"gone.txt\" does not exist.  Create it?"_s, vbCancel, u"File Error"_s)
        .expectMsgBox(u"FilesObject.FileOpen: Got unknown error -  53"_s, vbOK)
        .expectMsgBox(u"does not exist.  Create it?"_s, vbOK, u"File Error"_s);
    EXPECT_EQ(f.FileOpen(), 0);
    ASSERT_EQ(prompts.records().size(), 2);
    EXPECT_EQ(prompts.records()[0].text,
        u"The file \""_s + path(u"gone.txt"_s) + u"\" does not exist.  Create it?"_s);
    EXPECT_EQ(prompts.records()[0].buttons, vbOKCancel + vbExclamation);
    EXPECT_EQ(prompts.records()[0].title, u"File Error"_s);
    EXPECT_EQ(prompts.records()[1].text, u"FilesObject.FileOpen: Got unknown error -  53"_s);
    EXPECT_EQ(f.FileError(), 4);

    // OK creates the file the user agreed to create.
    EXPECT_GT(f.FileOpen(), 0);
    EXPECT_TRUE(QFile::exists(path(u"gone.txt"_s)));
    EXPECT_EQ(f.FileError(), 1);
}

TEST_F(FilesTest, PathCannotBeSet)
{
    vexa::test::TestPrompts prompts;
    prompts.expectMsgBox(u"Not allowed to do this!"_s, vbOK);
    Files f;
    f.setPath(u"/tmp"_s);
    EXPECT_EQ(prompts.records().at(0).text, u"Not allowed to do this!"_s);
    EXPECT_EQ(f.Path(), QString());
}

} // namespace
