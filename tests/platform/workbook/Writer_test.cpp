#include "TestZip.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vexa::wb;

namespace {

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
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const mode_t before = ::umask(027);
    const QString fresh = dir.filePath(QStringLiteral("new.xlsx"));
    save(fresh);
    const QString shared = dir.filePath(QStringLiteral("shared.xlsx"));
    save(shared);
    ::chmod(QFile::encodeName(shared).constData(), 0664);
    save(shared);
    ::umask(before);
    EXPECT_EQ(mode(fresh), 0640u);
    EXPECT_EQ(mode(shared), 0664u);
}

TEST(WorkbookWriter, RefusesAMissingFolder)
{
    QTemporaryDir dir;
    EXPECT_THROW(WorkbookWriter(dir.filePath(QStringLiteral("no/such/out.xlsx"))), WorkbookError);
}

} // namespace
