#include "platform/prompts/Prompts.h"

#include "platform/vb/vb.h"

namespace vexa::prompts {
namespace {

// Answers as if the user always backed out; used before the program or a test installs its own.
class RefusingPrompts final : public Prompts {
public:
    int MsgBox(const QString&, int buttons, const QString&) override { return refusingAnswer(buttons); }
};

RefusingPrompts g_refusing;
Prompts* g_current = &g_refusing;

} // namespace

int refusingAnswer(int buttons)
{
    // The low three bits hold the button set; icon and default-button flags lie above them.
    // vbYesNo + vbQuestion + vbDefaultButton2 is 292, and 292 & 7 is 4, so the answer is vbNo.
    switch (buttons & 7) {
    case vbOKOnly:
        return vbOK;
    case vbYesNo:
        return vbNo;
    case vbAbortRetryIgnore:
        return vbAbort;
    default:
        return vbCancel;
    }
}

// The base class's answers are the refusing ones: an implementation overrides what it can show.
int Prompts::CustomMessageBox(
    const QString&, const QString&, const QString&, const QString&, const QString& caption3, int)
{
    // Without a third caption the box has no cancel button, so No is the way out.
    return caption3.isEmpty() ? vbNo : vbCancel;
}

int Prompts::CustomMessageBoxPlaced(const QString& prompt, const QString& title, const QString& caption1,
    const QString& caption2, const QString& caption3, int style, const BoxPlacement&)
{
    // The call is virtual: an implementation that overrides only the plain box still shows this
    // one, without its placement.
    return CustomMessageBox(prompt, title, caption1, caption2, caption3, style);
}

QString Prompts::InputBox(const QString&, const QString&, const QString&, bool* cancelled)
{
    if (cancelled)
        *cancelled = true;
    return {};
}

std::optional<QString> Prompts::ShowOpen(const FileDialogRequest&)
{
    return std::nullopt;
}
std::optional<QString> Prompts::ShowSave(const FileDialogRequest&)
{
    return std::nullopt;
}
bool Prompts::ShellOpen(const QString&)
{
    return false;
}
bool Prompts::StartProcess(const QString&, const QStringList&, bool)
{
    return false;
}
bool Prompts::ShowHelp(const QString&, const QString&)
{
    return false;
}

QString Prompts::GetOpenFileName(const QString& title, const QString& initialDir, const QString& filter,
    const QString& defaultExt, int flags)
{
    const auto path = ShowOpen({ title, initialDir, {}, filter, 1, defaultExt, flags });
    if (!path)
        throw vb::VbError(vb::cdlCancel);
    return *path;
}

QString Prompts::GetSaveFileName(const QString& title, const QString& initialDir, const QString& filter,
    const QString& defaultExt, const QString& fileName, int flags)
{
    const auto path = ShowSave({ title, initialDir, fileName, filter, 1, defaultExt, flags });
    if (!path)
        throw vb::VbError(vb::cdlCancel);
    return *path;
}

Prompts& prompts()
{
    return *g_current;
}

Prompts* setPrompts(Prompts* p)
{
    Prompts* old = g_current == &g_refusing ? nullptr : g_current;
    g_current = p ? p : &g_refusing;
    return old;
}

void CommonDialog::ShowOpen()
{
    show(false);
}
void CommonDialog::ShowSave()
{
    show(true);
}

void CommonDialog::show(bool save)
{
    const FileDialogRequest request { DialogTitle, InitDir, FileName, Filter, FilterIndex, DefaultExt,
        Flags };
    const auto path = save ? prompts().ShowSave(request) : prompts().ShowOpen(request);
    if (path) {
        FileName = *path;
        return;
    }
    // Cleared before the throw, so a cancel leaves no earlier name behind whichever way
    // CancelError is set.
    FileName.clear();
    if (CancelError)
        throw vb::VbError(vb::cdlCancel);
}

} // namespace vexa::prompts
