#include "platform/vb/vb.h"

#include <QCoreApplication>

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

} // namespace vexa::vb
