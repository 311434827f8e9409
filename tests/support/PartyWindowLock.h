#pragma once
// A writing command of the payer or recipient window tried while another program holds the database.
#include "support/OtherProgram.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>

namespace vexa::test {

// The steps up to the click that writes, the questions the click asks before it writes, the click, and
// what the command changes, read back before it runs and once it has.
struct WindowCommand {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> answer;
    std::function<void()> write;
    QString state;
    QString written;
    // The command reads what it would remove before it asks: under a lock held past the wait it asks
    // nothing, and says the lock kept it from reading.
    bool readsFirst = false;
};

// Runs the prepared command while another program holds `database` past the wait: the lock is named
// (`locked`), nothing is written and said so, and the window stays usable with its buttons as they
// were. Then again while the other program lets go once waited for: the command goes through.
// `read` reads a state back.
template <class Window>
void expectTheCommandWaitsForTheLock(const QString& database, TestPrompts& prompts, const QPointer<Window>& w,
    const QString& locked, const WindowCommand& command, const std::function<QString(const QString&)>& read)
{
    const auto buttons = [&w] {
        QString shown;
        for (const QPushButton* b : { w->cmdNew, w->cmdSave, w->cmdDelete, w->cmdClose })
            shown += b->text() + (b->isEnabled() ? QStringLiteral("+ ") : QStringLiteral("- "));
        return shown;
    };
    const QString before = read(command.state);
    const QString buttonsBefore = buttons();

    underLockHeldPastTheWait(database, [&] {
        if (!command.readsFirst)
            command.answer();
        prompts.expectMsgBox(locked, vexa::prompts::vbOK);
        command.write();
    });
    prompts.verify();
    ASSERT_FALSE(prompts.records().isEmpty());
    expectNothingWrittenSaid(prompts.records().last().text);
    EXPECT_EQ(read(command.state), before);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(buttons(), buttonsBefore);

    underLockReleasedWhenWaitedFor(database, [&] {
        command.answer();
        command.write();
    });
    EXPECT_EQ(read(command.state), command.written);
}

} // namespace vexa::test
