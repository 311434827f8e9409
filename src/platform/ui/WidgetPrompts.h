#pragma once
// The Prompts the program shows on screen: message boxes, the own-caption box, the input box and
// file dialogs as Qt dialogs; shell open through the desktop; outside programs started detached.
// A message box (MsgBox, the own-caption box) is answered only by a key typed once it could be read;
// the keys typed at it before then are typing, for the focus behind it (KeysTypedBefore).
#include "platform/prompts/Prompts.h"

#include <functional>

class QMessageBox;

namespace vexa::ui {

class WidgetPrompts : public prompts::Prompts {
public:
    // The help bridge shows topics; until one is set, ShowHelp reports failure.
    using HelpViewer = std::function<bool(const QString& helpFile, const QString& topic)>;
    void setHelpViewer(HelpViewer viewer) { m_help = std::move(viewer); }

    int MsgBox(const QString& prompt, int buttons = prompts::vbOKOnly, const QString& title = {}) override;
    int CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3,
        int style = prompts::vbQuestion + prompts::vbDefaultButton3) override;
    int CustomMessageBoxPlaced(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style,
        const prompts::BoxPlacement& placement) override;
    QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
        bool* cancelled = nullptr) override;
    std::optional<QString> ShowOpen(const prompts::FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const prompts::FileDialogRequest& request) override;
    bool ShellOpen(const QString& pathOrUrl) override;
    bool StartProcess(const QString& program, const QStringList& args = {}, bool hidden = false) override;
    bool ShowHelp(const QString& helpFile, const QString& topic) override;

    // VB's filter text ("Desc (*.a; *.b) |*.a; *.b|All (*.*) |*.*") as Qt name filters.
    static QStringList nameFilters(const QString& vbFilter);

private:
    HelpViewer m_help;
};

} // namespace vexa::ui
