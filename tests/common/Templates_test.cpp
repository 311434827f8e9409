/*
 * Checks the three commands that copy a template workbook to a name picked in a save dialog. The
 * fixture points VEXA_HOME at a temporary program directory holding two small template files, and
 * a second directory receives the copies. Dialog answers are queued before the commands run, in
 * the order of the calls. The tests then compare the files on disk as well as the recorded
 * prompts.
 */
#include "common/morvconst.h"

#include "support/ProcessSettings.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TemplatesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so nothing is written to a
        // directory that was not created.
        ASSERT_TRUE(program.isValid() && out.isValid());
        home.emplace("VEXA_HOME", program.path().toUtf8());
        // Stand-ins for the shipped workbooks; StateID.xlsx is left out on purpose.
        write(program.filePath(u"Payers.xlsx"_s), "payers template");
        write(program.filePath(u"Payees.xlsx"_s), "payees template");
    }
    // The EnvironmentValue ends here, while the directory it names still exists.
    void TearDown() override { home.reset(); }

    // Closing happens when the QFile is destroyed, so the bytes are on disk once this returns. A
    // failed ASSERT leaves this helper, not the calling test.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so comparing with a non-empty text also proves
    // that the file exists.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir program;
    QTemporaryDir out;
    std::optional<vexa::test::EnvironmentValue> home;
};

TEST_F(TemplatesTest, TheMenuCommandsThreeDialogsCopyOnlyToNewFiles)
{
    const QString payers = out.filePath(u"My Payers.xlsx"_s);
    const QString existing = out.filePath(u"Payees.xlsx"_s);
    // This file already stands at the path the second dialog will return; its bytes must survive
    // the command.
    write(existing, "user's own workbook");

    vexa::test::TestPrompts prompts;
    prompts.expectShowSave(u"Create a New Payer Spreadsheet"_s, payers)
        .expectShowSave(u"Create a New Payee Spreadsheet"_s, existing)
        .expectShowSave(u"Create a New State ID Spreadsheet"_s, out.filePath(u"StateID.xlsx"_s));
    // Three outcomes in a row: a copy is made, an existing file is left alone, and a missing
    // template produces neither file nor message. An unexpected message would show up as a fourth
    // record.
    morvconst::CreatePayerTemplate();
    morvconst::CreatePayeeTemplate();
    morvconst::CreateStateIDTemplate();

    EXPECT_EQ(read(payers), QByteArray("payers template"));
    EXPECT_EQ(read(existing), QByteArray("user's own workbook"));
    EXPECT_FALSE(QFile::exists(out.filePath(u"StateID.xlsx"_s))); // no template to copy: nothing, silently

    const auto& r = prompts.records();
    ASSERT_EQ(r.size(), 3);
    // The extras are searched by content, so their order is left open. They hold the name without
    // its extension and the directory of the templates.
    EXPECT_EQ(r[0].buttons, vexa::prompts::cdlOFNCreatePrompt + vexa::prompts::cdlOFNPathMustExist);
    EXPECT_TRUE(r[0].extra.contains(u"MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|"_s))
        << r[0].extra.join(u'|').toStdString();
    EXPECT_TRUE(r[0].extra.contains(u"Payers"_s));
    EXPECT_TRUE(r[0].extra.contains(program.path()));
    EXPECT_TRUE(r[2].extra.contains(u"StateID"_s));
}

TEST_F(TemplatesTest, CancellingOneDialogStillShowsTheNext)
{
    const QString payees = out.filePath(u"Payees.xlsx"_s);
    vexa::test::TestPrompts prompts;
    // The nullopt stands for a cancelled dialog. The directory listing at the end proves that it
    // left no file behind, since the payee copy is the sole entry.
    prompts.expectShowSave(u"Create a New Payer Spreadsheet"_s, std::nullopt)
        .expectShowSave(u"Create a New Payee Spreadsheet"_s, payees);
    morvconst::CreatePayerTemplate();
    morvconst::CreatePayeeTemplate();
    EXPECT_EQ(read(payees), QByteArray("payees template"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList { u"Payees.xlsx"_s });
}

// A disk with no room under the new name: told, and no file is left there, half written or empty.
TEST_F(TemplatesTest, ACopyTheDiskHasNoRoomForIsToldAndLeavesNoFile)
{
    const vexa::test::FullDiskWithAUsersFile disk(out.filePath(u"stick"_s), u"mine.xlsx"_s, u"Payers.xlsx"_s);
    if (!disk.disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.disk.why;
    vexa::test::TestPrompts prompts;
    // The path chosen in the dialog is also the one named in the message, and the message carries
    // the title of the dialog.
    prompts.expectShowSave(u"Create a New Payer Spreadsheet"_s, disk.fresh)
        .expectMsgBox(
            u"The disk that holds the file %1 is full. Make room on it, then try again."_s.arg(disk.fresh),
            vexa::prompts::vbOK, u"Create a New Payer Spreadsheet"_s);
    morvconst::CreatePayerTemplate();
    prompts.verify();
    EXPECT_TRUE(disk.asItWas());
}

} // namespace
