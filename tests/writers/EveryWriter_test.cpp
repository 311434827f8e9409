// Every writer of a file the user chooses (the e-file export, the payer list as text and as a
// workbook, the Excel Template, a print to a file), aimed where a user might aim it: at each of the
// program's own files, at a file of his marked read-only, and through a link to another disk. A
// refusal names why and leaves the file at the path byte for byte; through the link the file it
// leads to is written and the link stays.
#include "efile/modEfile.h"
#include "import/ImportEntry.h"
#include "import/ImportTemplate.h"
#include "platform/os/SavedFile.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "reports/ListExport.h"

#include "support/DatabaseTest.h"
#include "support/ProcessSettings.h"
#include "support/SmallDisk.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using vexa::test::bytesOf;
using vexa::test::deviceOf;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly)
        && f.write(bytes) == bytes.size();
}

// The files of a folder and below, hidden ones too, by path under it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    const QDir top(folder);
    for (const QString& name : top.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        files << name;
    for (const QString& sub : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        for (const QString& name : filesUnder(top.filePath(sub)))
            files << sub + u'/' + name;
    return files;
}

class EveryWriter : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        home.emplace("VEXA_HOME", dir.path().toUtf8());
        demo = vexa::test::copyDemoDatabase(dir.path());
        ASSERT_FALSE(demo.isEmpty());
        open(demo);
        vexa::reports::ReportChoice everyone;
        ASSERT_TRUE(vexa::reports::fillExportTables(everyone));
    }
    void TearDown() override
    {
        vexa::reports::clearExportTables();
        DatabaseTest::TearDown();
        home.reset();
    }

    // One writer: the words it fails with, or nothing when it wrote the file.
    struct Writer {
        const char* name;
        std::function<std::optional<QString>(EveryWriter&, const QString& path)> write;
    };
    static std::optional<QString> efile(EveryWriter& t, const QString& path)
    {
        // The forms go back among those to export, so each run exports them anew.
        t.exec(u"UPDATE [1099MISC] SET EFILE = 'N' WHERE COMPFEDID = 1"_s);
        modEfile::Request r;
        r.companyId = 1;
        r.formKey = u"1099MISC"_s;
        r.picked = { { 4, u"1"_s }, { 3, u"1"_s } };
        r.chooseFile = [path](const QString&) { return std::optional(path); };
        const modEfile::Result result = modEfile::exportForms(r);
        if (result.outcome == modEfile::Result::Outcome::Done)
            return std::nullopt;
        return result.why;
    }
    static std::optional<QString> textList(EveryWriter&, const QString& path)
    {
        const auto result = vexa::reports::writeTextList(u"ExportPayer"_s, path, u"Payers"_s);
        return result.ok ? std::nullopt : std::optional(result.error);
    }
    static std::optional<QString> workbookList(EveryWriter&, const QString& path)
    {
        const auto result = vexa::reports::writeWorkbookList(u"ExportPayer"_s, path);
        return result.ok ? std::nullopt : std::optional(result.error);
    }
    static std::optional<QString> excelTemplate(EveryWriter&, const QString& path)
    {
        return vexa::import::saveTemplate(
            *vexa::import::importEntry(u"W2"_s), vexa::test::programFolder(), path);
    }
    static std::optional<QString> printToFile(EveryWriter&, const QString& path)
    {
        vexa::report::Document doc;
        doc.title = u"Payer List"_s;
        doc.pageSize = QSize(12240, 15840);
        doc.pages << vexa::report::Page {};
        try {
            vexa::report::writePdf(doc, path);
        } catch (const vexa::report::ReportException& e) {
            return e.text();
        }
        return std::nullopt;
    }
    static inline const Writer writers[] = {
        { "the e-file export", efile },
        { "the payer list as text", textList },
        { "the payer list as a workbook", workbookList },
        { "the Excel Template", excelTemplate },
        { "a print to a file", printToFile },
    };

    std::optional<vexa::test::EnvironmentValue> home;
    QString demo;
};

// Each file of the program's own, reached by its name, through a link or by a second name of the
// same file: refused by every writer with the words of what it is, the file kept byte for byte and
// no file left beside it.
TEST_F(EveryWriter, NoneWritesOverAFileOfTheProgramsOwn)
{
    const QString program = QCoreApplication::applicationFilePath();
    struct Own {
        const char* name;
        QString path; // where the writers are aimed
        QString words; // the refusal's first line
        QByteArray bytes; // made there, where not empty
    };
    const QString templateFile = dir.filePath(u"Import_Templates/W2.xlsx"_s);
    std::vector<Own> owns = {
        { "the lock", dir.filePath(u"vexa2013.lock"_s),
            u"The file you chose is the program's lock file, which keeps a second copy of the program from "
            "opening the same database:"_s,
            QByteArray::number(::getpid()) + '\n' },
        { "a template", templateFile,
            u"The file you chose is one of the program's spreadsheet templates, which its templates and "
            "exports are made from:"_s,
            bytesOf(QDir(vexa::test::programFolder()).filePath(u"Import_Templates/W2.xlsx"_s)) },
        { "a template through a link", dir.filePath(u"mine/W2 link.xlsx"_s),
            u"The file you chose is one of the program's spreadsheet templates, which its templates and "
            "exports are made from:"_s,
            {} },
        { "the payers' template", dir.filePath(u"Payers.xlsx"_s),
            u"The file you chose is one of the program's spreadsheet templates, which its templates and "
            "exports are made from:"_s,
            "template" },
        { "the help file", dir.filePath(u"Vexa2013.qch"_s),
            u"The file you chose is one of the files the program keeps in its folder to run (its help, print "
            "forms, fonts, logs or last year's files):"_s,
            "help" },
        { "a print form", dir.filePath(u"Forms1/payerlist.rpt"_s),
            u"The file you chose is one of the files the program keeps in its folder to run (its help, print "
            "forms, fonts, logs or last year's files):"_s,
            "report" },
        { "a backup copy", dir.filePath(u"Backup/Vexa-Bkp_2014-02-26--0915.bkp"_s),
            u"The file you chose is a backup copy of the database, kept in the program's Backup folder:"_s,
            "backup" },
        { "the database in use", demo, u"The file you chose is the database in use:"_s, {} },
        { "the journal's name", demo + u"-journal"_s,
            u"The file you chose is kept by the program beside the database in use:"_s, {} },
        { "the program, by a second name", dir.filePath(u"mine/vexa2013"_s),
            u"The file you chose is the program itself:"_s, {} },
    };
    for (const Own& o : owns) {
        if (!o.bytes.isEmpty()) {
            ASSERT_TRUE(writeFile(o.path, o.bytes)) << o.name;
        }
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"mine"_s)));
    ASSERT_TRUE(QFile::link(templateFile, dir.filePath(u"mine/W2 link.xlsx"_s)));
    // A second name of the very file (a hard link), made in a folder beside the program, on its own
    // file system (the test's folder may be on another, where none can be made); where the system
    // refuses one still (a file of another owner), a link to it, where this user may not replace it
    // anyway.
    const QTemporaryDir besideProgram(
        QFileInfo(program).absoluteDir().filePath(u"vexa-second-name-XXXXXX"_s));
    if (besideProgram.isValid())
        owns.back().path = QDir(besideProgram.path()).filePath(u"vexa2013"_s);
    std::string noSecondName;
    const QByteArray second = QFile::encodeName(owns.back().path);
    if (::link(QFile::encodeName(program).constData(), second.constData()) != 0) {
        noSecondName = std::strerror(errno);
        if (::access(QFile::encodeName(QFileInfo(program).absolutePath()).constData(), W_OK) != 0
            && QFile::link(program, owns.back().path))
            noSecondName.clear();
    }
    if (!noSecondName.empty())
        owns.pop_back();
    const QStringList files = filesUnder(dir.path());
    for (const Writer& w : writers)
        for (const Own& o : owns) {
            SCOPED_TRACE(std::string(w.name) + " at " + o.name);
            const QByteArray before = bytesOf(o.path);
            const std::optional<QString> why = w.write(*this, o.path);
            ASSERT_TRUE(why.has_value());
            EXPECT_TRUE(why->startsWith(o.words + u"\r\n"_s + QDir::toNativeSeparators(o.path) + u"\r\n"_s
                + u"Please choose another file."_s))
                << why->toStdString();
            EXPECT_EQ(bytesOf(o.path), before);
            EXPECT_EQ(filesUnder(dir.path()), files);
            if (besideProgram.isValid()) {
                EXPECT_EQ(QDir(besideProgram.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                    QStringList { u"vexa2013"_s });
            }
        }
    EXPECT_EQ(bytesOf(program).left(4),
        QByteArray("\x7f"
                   "ELF"));
    if (!noSecondName.empty())
        GTEST_SKIP() << "the program has no second name in the test's folder (" << noSecondName
                     << "), so that case was not tried";
}

// A file of the user's marked read-only is refused by every writer alike, as root too, and is kept
// byte for byte; the same file made writable is replaced.
TEST_F(EveryWriter, NoneReplacesAFileMarkedReadOnly)
{
    const QString mine = dir.filePath(u"mine/kept.out"_s);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(writeFile(mine, "the user's own file"));
        ASSERT_TRUE(QFile::setPermissions(
            mine, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const std::optional<QString> why = w.write(*this, mine);
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(
            why->startsWith(u"The file %1 is read-only, so it was left as it is. Choose another file, or "
                            "make this one writable, then try again."_s.arg(QDir::toNativeSeparators(mine))))
            << why->toStdString();
        EXPECT_EQ(bytesOf(mine), "the user's own file");
        EXPECT_EQ(filesUnder(dir.filePath(u"mine"_s)), QStringList { u"kept.out"_s });
        ASSERT_TRUE(QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(w.write(*this, mine), std::nullopt);
        EXPECT_NE(bytesOf(mine), "the user's own file");
        EXPECT_EQ(filesUnder(dir.filePath(u"mine"_s)), QStringList { u"kept.out"_s });
        ASSERT_TRUE(QFile::remove(mine));
    }
}

// Through a link to a file on another disk: the file the link leads to is written, its temporary
// file made beside it, and the link stays; nothing is left in either folder.
TEST_F(EveryWriter, EachWritesThroughALinkToAnotherDisk)
{
    const QString folder = dir.filePath(u"stick"_s);
    std::optional<vexa::test::SmallDisk> disk;
    disk.emplace(folder, 8 << 20);
    QString other = folder;
    if (!disk->mounted) {
        // Another file system the machine has, where it is one.
        disk.reset();
        const QString shm = u"/dev/shm"_s;
        if (!QFileInfo(shm).isWritable() || deviceOf(shm) == deviceOf(dir.path()) || deviceOf(shm) == 0)
            GTEST_SKIP() << "no other file system: no tmpfs may be mounted here, and /dev/shm is no other "
                            "writable disk";
        other = QDir(shm).filePath(u"vexa-writers-%1"_s.arg(::getpid()));
        ASSERT_TRUE(QDir().mkpath(other));
    }
    const auto cleanOther = qScopeGuard([&] {
        if (!disk)
            QDir(other).removeRecursively();
    });
    ASSERT_NE(deviceOf(other), deviceOf(dir.path()));
    const QString target = QDir(other).filePath(u"mine.out"_s);
    const QString link = dir.filePath(u"mine/link.out"_s);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"mine"_s)));
    ASSERT_TRUE(QFile::link(target, link));
    for (const Writer& w : writers)
        for (const bool existing : { true, false }) {
            SCOPED_TRACE(std::string(w.name) + (existing ? " over the user's file" : " to a new file"));
            QFile::remove(target);
            if (existing) {
                ASSERT_TRUE(writeFile(target, "the user's own file"));
            }
            EXPECT_EQ(w.write(*this, link), std::nullopt);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_TRUE(QFileInfo::exists(target));
            EXPECT_NE(bytesOf(target), "the user's own file");
            EXPECT_EQ(filesUnder(other), QStringList { u"mine.out"_s });
            EXPECT_EQ(filesUnder(dir.filePath(u"mine"_s)), QStringList { u"link.out"_s });
        }
}

} // namespace
