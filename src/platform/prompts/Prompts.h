#pragma once
// The seam through which every prompt of the program is shown: message boxes with VB's button and
// answer numbers, the own-caption box, the input box, file dialogs, shell open, process start and
// help display. No QtWidgets here: the widget implementation lives in platform/ui, and tests
// install a scripted double (ScriptedPrompts) that answers in order and records every prompt.
#include <QString>
#include <QStringList>

namespace vexa::prompts {

// VB MsgBox button/icon/default flags, combined by addition as in VB.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

// VB MsgBox answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's title: the caption of every message box that has none of its own.
inline QString programTitle() { return QStringLiteral("Vexa for 2013"); }

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; `title` empty means the program's title. Returns a MsgBoxResult.
    virtual int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}) = 0;
};

// The installed implementation. The program installs the widget one at start; tests install a
// scripted double. Never null: until something is installed, a refusing stand-in answers every
// prompt with its style's cancel/no answer and records nothing.
Prompts& prompts();
// Installs `p` (not owned) and returns the previous one; nullptr restores the stand-in.
Prompts* setPrompts(Prompts* p);

} // namespace vexa::prompts
