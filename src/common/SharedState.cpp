#include "common/SharedState.h"
#include "common/Shell.h"

SharedState& sharedState()
{
    static SharedState state;
    return state;
}

namespace {
Shell* g_shell = nullptr;
}

Shell* shell()
{
    return g_shell;
}

void setShell(Shell* s)
{
    g_shell = s;
    // The shell is where child windows go.
    vexa::ui::currentWindowHost() = s;
}
