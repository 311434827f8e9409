#pragma once
// The seam through which every prompt of the program is shown: message boxes with VB's button and
// answer numbers, the own-caption box, the input box, file dialogs, shell open, process start and
// help display. No QtWidgets here: the widget implementation lives in platform/ui, and tests
// install a scripted double (ScriptedPrompts) that answers in order and records every prompt.
#include <QString>
#include <QStringList>

#include <optional>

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
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// The common dialog's file flags, with VB's values.
enum FileDialogFlag : int {
    cdlOFNReadOnly = 1,
    cdlOFNOverwritePrompt = 2,
    cdlOFNHideReadOnly = 4,
    cdlOFNNoChangeDir = 8,
    cdlOFNPathMustExist = 2048,
    cdlOFNFileMustExist = 4096,
    cdlOFNCreatePrompt = 8192,
};

// What a file dialog is shown with: the common dialog's properties.
struct FileDialogRequest {
    QString title;
    QString initDir;
    QString fileName; // proposed name (or full path)
    QString filter; // VB form: "Description (*.a; *.b) |*.a; *.b|All Files (*.*) |*.*"
    int filterIndex = 1; // 1-based; 0 means the first
    QString defaultExt; // with or without its leading "."
    int flags = 0; // FileDialogFlag values
};

// Where the own-caption box stands and which small icon it shows: when x + y > 0 its top-left
// corner goes to (x, y) on the screen, in pixels; an icon file that exists and loads becomes its
// window icon.
struct BoxPlacement {
    int x = 0;
    int y = 0;
    QString iconFile;
};

// The answer of a user who backs out of a box with these buttons: OK, No, Abort or Cancel.
int refusingAnswer(int buttons);

// The program's title: the caption of every message box that has none of its own.
inline QString programTitle()
{
    return QStringLiteral("Vexa for 2013");
}

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; `title` empty means the program's title. Returns a MsgBoxResult.
    virtual int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}) = 0;

    // A yes/no/cancel box whose buttons show the three captions (two buttons when caption3 is
    // empty); `style` adds the icon and default button as for MsgBox. Returns vbYes, vbNo or vbCancel.
    virtual int CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style = vbQuestion + vbDefaultButton3);
    // The same box placed and given an icon; without an implementation of its own, the box as above.
    virtual int CustomMessageBoxPlaced(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style, const BoxPlacement& placement);

    // VB's InputBox: the text typed, "" when cancelled (and *cancelled set, when given).
    virtual QString InputBox(const QString& prompt, const QString& title = {},
        const QString& defaultText = {}, bool* cancelled = nullptr);

    // File dialogs: the chosen full path, nothing when cancelled.
    virtual std::optional<QString> ShowOpen(const FileDialogRequest& request);
    virtual std::optional<QString> ShowSave(const FileDialogRequest& request);

    // Opens a document, folder, web or mail address with the desktop's handler.
    virtual bool ShellOpen(const QString& pathOrUrl);
    // Starts an outside program, detached; `hidden` asks for no window of its own.
    virtual bool StartProcess(const QString& program, const QStringList& args = {}, bool hidden = false);
    // Shows a topic page of the help file.
    virtual bool ShowHelp(const QString& helpFile, const QString& topic);

    // The common dialog with its cancel error on: the chosen path, or VbError 32755
    // ("Cancel was selected.") when the user cancels.
    QString GetOpenFileName(const QString& title, const QString& initialDir, const QString& filter,
        const QString& defaultExt, int flags = cdlOFNFileMustExist + cdlOFNHideReadOnly);
    QString GetSaveFileName(const QString& title, const QString& initialDir, const QString& filter,
        const QString& defaultExt, const QString& fileName = {},
        int flags = cdlOFNPathMustExist + cdlOFNOverwritePrompt);
};

// The installed implementation. The program installs the widget one at start; tests install a
// scripted double. Never null: until something is installed, a refusing stand-in answers every
// prompt with its style's cancel/no answer and records nothing.
Prompts& prompts();
// Installs `p` (not owned) and returns the previous one; nullptr restores the stand-in.
Prompts* setPrompts(Prompts* p);

// Installs an implementation for its lifetime and puts the previous one back.
class ScopedPrompts {
public:
    explicit ScopedPrompts(Prompts& p)
        : m_previous(setPrompts(&p))
    {
    }
    ~ScopedPrompts() { setPrompts(m_previous); }
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    Prompts* m_previous;
};

// The common dialog as the program's windows use it: properties that keep their values from one
// use to the next, ShowOpen/ShowSave, FileName read back. With CancelError on, a cancel is
// VbError 32755; with it off, FileName comes back empty.
class CommonDialog {
public:
    QString DialogTitle;
    bool CancelError = false;
    QString DefaultExt;
    QString InitDir;
    QString Filter;
    int FilterIndex = 0;
    QString FileName;
    int Flags = 0;

    void ShowOpen();
    void ShowSave();

private:
    void show(bool save);
};

} // namespace vexa::prompts
