#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace vexa::vb {
namespace {
std::atomic<int> g_excludeUserInput { 0 };
}

ExcludeUserInput::ExcludeUserInput()
{
    ++g_excludeUserInput;
}
ExcludeUserInput::~ExcludeUserInput()
{
    --g_excludeUserInput;
}

bool userInputExcluded()
{
    return g_excludeUserInput.load() > 0;
}

void DoEvents()
{
    QCoreApplication::processEvents(
        userInputExcluded() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void Pause(int milliseconds, bool blockInput)
{
    if (milliseconds <= 0)
        return;
    QElapsedTimer clock; // monotonic: a wrapping tick count cannot stall the wait
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(int(milliseconds - clock.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(
            blockInput || userInputExcluded() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    }
}

} // namespace vexa::vb
