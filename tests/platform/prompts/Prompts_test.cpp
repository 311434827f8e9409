/*
 * Checks the prompt layer by making real calls through prompts() while a scripted double answers
 * in place of a dialog. A test queues its expectations first and then makes the calls, and each
 * call is matched against the queue, answered from it and recorded. TestPrompts installs itself
 * for as long as it lives, so it must be declared before the code under test runs. The other cases
 * cover the answers given with nothing installed, cancelled file dialogs, and the handler that
 * turns an escaping exception into a message box.
 */
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/prompts/ScriptedPrompts.h"

#include "support/QtPrinters.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vexa::prompts;
using vexa::test::TestPrompts;
using vexa::vb::VbError;

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryPrompt)
{
    TestPrompts p;
    // Expected texts are fragments: "already has data" matches "The table already has data.", and
    // "Rollover.sh" matches the full path given to StartProcess. The first MsgBox call below
    // passes no title, so matching programTitle() also checks the default title.
    p.expectMsgBox(QStringLiteral("Delete this payer?"), vbYes, programTitle())
        .expectCustomMessageBox(
            QStringLiteral("already has data"), vbNo, QStringLiteral("Import Employees/Payees Data"))
        .expectInputBox(QStringLiteral("Year"), QStringLiteral("2013"))
        .expectInputBox(QStringLiteral("Name"), std::nullopt)
        .expectShowSave(QStringLiteral("Export"), QStringLiteral("/tmp/x.xlsx"))
        .expectShellOpen(QStringLiteral("mailto:"), false)
        .expectStartProcess(QStringLiteral("Rollover.sh"))
        .expectShowHelp(QStringLiteral("Company0.htm"));

    EXPECT_EQ(prompts().MsgBox(QStringLiteral("Delete this payer?"), vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(prompts().CustomMessageBox(QStringLiteral("The table already has data."),
                  QStringLiteral("Import Employees/Payees Data"), QStringLiteral("Overwrite"),
                  QStringLiteral("Add"), QStringLiteral("Cancel")),
        vbNo);
    // Starts as true so that the false checked below can only have been written by the call.
    bool cancelled = true;
    EXPECT_EQ(prompts().InputBox(QStringLiteral("Year?"), {}, QStringLiteral("2012"), &cancelled),
        QStringLiteral("2013"));
    EXPECT_FALSE(cancelled);
    // A scripted nullopt is a cancel. The returned string is merely empty, so the flag is what
    // tells a cancel from an empty entry.
    EXPECT_EQ(prompts().InputBox(QStringLiteral("Name?"), {}, {}, &cancelled), QString());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(prompts().GetSaveFileName(QStringLiteral("Export Payers File"), QStringLiteral("/tmp"),
                  QStringLiteral("MS Excel (*.xlsx) |*.xlsx|"), QStringLiteral(".xlsx")),
        QStringLiteral("/tmp/x.xlsx"));
    EXPECT_FALSE(prompts().ShellOpen(QStringLiteral("mailto:help@example.com")));
    EXPECT_TRUE(
        prompts().StartProcess(QStringLiteral("/opt/vexa/Rollover.sh"), { QStringLiteral("a") }, true));
    EXPECT_TRUE(prompts().ShowHelp(QStringLiteral("Vexa2013.qch"), QStringLiteral("Company0.htm")));

    ASSERT_EQ(p.records().size(), 8);
    EXPECT_EQ(p.records()[0].kind, PromptKind::MsgBox);
    EXPECT_EQ(p.records()[0].buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(p.records()[1].extra,
        (QStringList { QStringLiteral("Overwrite"), QStringLiteral("Add"), QStringLiteral("Cancel") }));
    // The call names no button flags. The custom box itself records a question icon with the third
    // button, Cancel, as the default.
    EXPECT_EQ(p.records()[1].buttons, vbQuestion + vbDefaultButton3);
    EXPECT_EQ(p.records()[4].extra.value(0), QStringLiteral("MS Excel (*.xlsx) |*.xlsx|"));
    EXPECT_EQ(p.records()[6].extra, QStringList { QStringLiteral("a") });
    EXPECT_EQ(p.pendingCount(), 0);
}

TEST(ScriptedPrompts, ReportsUnexpectedMismatchedAndLeftoverPrompts)
{
    // Declared outside the block because the last report arrives when `p` is destroyed at the
    // closing brace, and the callback writes here by reference.
    QStringList reported;
    {
        ScriptedPrompts p([&](const QString& m) { reported.append(m); });
        // Declared after `p`, so it is destroyed first and `p` is no longer installed when it goes
        // away.
        ScopedPrompts installed(p);
        // Nothing scripted: the refusing answer, and a failure.
        EXPECT_EQ(prompts().MsgBox(QStringLiteral("Surprise"), vbYesNo), vbNo);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(QStringLiteral("Unexpected MsgBox \"Surprise\"")));

        // Wrong title and wrong kind do not consume the expectation.
        p.expectMsgBox(QStringLiteral("Saved"), vbOK, QStringLiteral("Save"));
        // The default title instead of "Save" makes the second report, and ShellOpen in place of a
        // MsgBox the third. The exact match then gets its answer and leaves the count at three, so
        // the expectation was still queued.
        prompts().MsgBox(QStringLiteral("Saved"), vbOKOnly);
        EXPECT_EQ(reported.size(), 2);
        EXPECT_FALSE(prompts().ShellOpen(QStringLiteral("x")));
        EXPECT_EQ(reported.size(), 3);
        EXPECT_EQ(prompts().MsgBox(QStringLiteral("Saved"), vbOKOnly, QStringLiteral("Save")), vbOK);
        EXPECT_EQ(reported.size(), 3);

        p.expectInputBox(QStringLiteral("never asked"), QStringLiteral("x"));
    }
    ASSERT_EQ(reported.size(), 4);
    EXPECT_TRUE(reported[3].contains(QStringLiteral("never shown")));
}

TEST(Prompts, RefusingStandInAndScopedInstall)
{
    // setPrompts returns what was installed before, so null here also shows that no earlier test
    // left its prompts behind.
    ASSERT_EQ(setPrompts(nullptr), nullptr);
    EXPECT_EQ(prompts().MsgBox(QStringLiteral("x"), vbOKOnly), vbOK);
    EXPECT_EQ(prompts().MsgBox(QStringLiteral("x"), vbYesNo), vbNo);
    EXPECT_EQ(prompts().MsgBox(QStringLiteral("x"), vbYesNoCancel), vbCancel);
    EXPECT_EQ(prompts().MsgBox(QStringLiteral("x"), vbAbortRetryIgnore), vbAbort);
    EXPECT_EQ(prompts().CustomMessageBox(
                  QStringLiteral("x"), {}, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")),
        vbCancel);
    bool cancelled = false;
    // The default "d" is not handed back: with nobody to answer, the box counts as cancelled.
    EXPECT_EQ(prompts().InputBox(QStringLiteral("x"), {}, QStringLiteral("d"), &cancelled), QString());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(prompts().ShowOpen({}));
    EXPECT_FALSE(prompts().ShellOpen(QStringLiteral("x")));
    {
        TestPrompts p;
        EXPECT_EQ(&prompts(), &p);
    }
    EXPECT_EQ(setPrompts(nullptr), nullptr);
}

TEST(Prompts, CancelledFileDialogIsError32755)
{
    TestPrompts p;
    p.expectShowOpen(QStringLiteral("Open Tax File"), std::nullopt);
    try {
        prompts().GetOpenFileName(QStringLiteral("Open Tax File"), QStringLiteral("/tmp"),
            QStringLiteral("MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|"), QStringLiteral(".xls"));
        // Reached only when nothing was thrown; without it a silent return would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, 32755);
        EXPECT_EQ(e.description, QStringLiteral("Cancel was selected."));
    }
}

TEST(Prompts, CommonDialogKeepsPropertiesAndHonoursCancelError)
{
    TestPrompts p;
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Restore Vexa Database");
    dlg.InitDir = QStringLiteral("/data/Backup/");
    dlg.Filter = QStringLiteral("Vexa DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*");
    dlg.FilterIndex = 1;
    dlg.DefaultExt = QStringLiteral(".bkp");
    dlg.Flags = cdlOFNFileMustExist + cdlOFNHideReadOnly;
    dlg.CancelError = true;

    p.expectShowOpen(QStringLiteral("Restore"), QStringLiteral("/data/Backup/a.bkp"));
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, QStringLiteral("/data/Backup/a.bkp"));
    // For a file dialog `buttons` holds the Flags: 4096 for FileMustExist plus 4 for HideReadOnly
    // is 4100.
    EXPECT_EQ(p.records()[0].buttons, 4100);
    EXPECT_EQ(p.records()[0].extra, (QStringList { dlg.Filter, dlg.InitDir, QString(), dlg.DefaultExt }));

    p.expectShowSave(QStringLiteral("Restore"), std::nullopt);
    // The cancel throws and still clears the FileName that ShowOpen had set.
    EXPECT_THROW(dlg.ShowSave(), VbError);
    EXPECT_EQ(dlg.FileName, QString());

    dlg.CancelError = false;
    p.expectShowSave(QStringLiteral("Restore"), std::nullopt);
    EXPECT_NO_THROW(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, QString());
}

namespace {
struct Escaping {
    std::function<void()> body;
    const char* message;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Escaping.
// Without it a failing case is printed as raw bytes.
void PrintTo(const Escaping& c, std::ostream* os)
{
    *os << c.message;
}
} // namespace

class Handler : public testing::TestWithParam<Escaping> { };

TEST_P(Handler, ShowsRunTimeErrorAndGoesOn)
{
    TestPrompts p;
    p.expectMsgBox(QString::fromUtf8(GetParam().message), vbOK, programTitle());
    EXPECT_FALSE(vexa::vb::handler(GetParam().body));
    ASSERT_EQ(p.records().size(), 1);
    // The expectation matches on a fragment, so the whole text is compared here.
    EXPECT_EQ(p.records()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(p.records()[0].buttons, vbOKOnly + vbCritical);
}

// A VbError with only a number shows the standard text for it, and a description of its own
// replaces that text. A standard exception becomes error 51 with its what(), and any other thrown
// type becomes 51 with "Internal error".
INSTANTIATE_TEST_SUITE_P(Prompts, Handler,
    testing::Values(Escaping { [] { throw VbError(53); }, "Run-time error '53':\n\nFile not found" },
        Escaping { [] { throw VbError(3078, QStringLiteral("No such table")); },
            "Run-time error '3078':\n\nNo such table" },
        Escaping { [] { throw std::runtime_error("broken"); }, "Run-time error '51':\n\nbroken" },
        Escaping { [] { throw 42; }, "Run-time error '51':\n\nInternal error" }));

TEST(Prompts, HandlerRunsBodyQuietlyWhenNothingEscapes)
{
    TestPrompts p;
    int ran = 0;
    EXPECT_TRUE(vexa::vb::handler([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(p.records().isEmpty());
}
