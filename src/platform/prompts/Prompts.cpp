#include "platform/prompts/Prompts.h"

namespace vexa::prompts {
namespace {

// Answers as if the user always backed out; used before the program or a test installs its own.
class RefusingPrompts final : public Prompts {
public:
    int MsgBox(const QString&, int buttons, const QString&) override
    {
        switch (buttons & 7) {
        case vbOKOnly: return vbOK;
        case vbYesNo: return vbNo;
        case vbAbortRetryIgnore: return vbAbort;
        default: return vbCancel;
        }
    }
};

RefusingPrompts g_refusing;
Prompts* g_current = &g_refusing;

} // namespace

Prompts& prompts() { return *g_current; }

Prompts* setPrompts(Prompts* p)
{
    Prompts* old = g_current == &g_refusing ? nullptr : g_current;
    g_current = p ? p : &g_refusing;
    return old;
}

} // namespace vexa::prompts
