#pragma once
// A Prompts double for tests: answers prompts from a script, in order, records every prompt, and
// reports an unexpected prompt or an expectation left over through a failure callback (the test
// support wraps it so the failure fails the running test).
#include "platform/prompts/Prompts.h"

#include <QList>

#include <functional>
#include <optional>

namespace vexa::prompts {

enum class PromptKind {
    MsgBox,
    CustomMessageBox,
    InputBox,
    ShowOpen,
    ShowSave,
    ShellOpen,
    StartProcess,
    ShowHelp
};

QString promptKindName(PromptKind kind);

// One prompt as the code under test showed it.
struct PromptRecord {
    PromptKind kind;
    QString text; // prompt text; the path/URL/program for shell open and process start; the topic for help
    QString title; // as passed (empty: the program's title for boxes)
    int buttons = 0; // MsgBox buttons, CustomMessageBox style, file dialog flags
    QStringList extra; // captions, default text, process arguments, help file, dialog
                       // filter/initDir/fileName/defaultExt
};

class ScriptedPrompts : public Prompts {
public:
    using FailureReporter = std::function<void(const QString& message)>;

    // Without a reporter, failures are collected in failures() only.
    explicit ScriptedPrompts(FailureReporter onFailure = {});
    ~ScriptedPrompts() override;

    // Expectations, answered in the order given. `text` matches the prompt exactly or as a part of
    // it; a title, when given, must match exactly (an empty MsgBox title counts as the program's).
    ScriptedPrompts& expectMsgBox(const QString& text, int answer, std::optional<QString> title = {});
    ScriptedPrompts& expectCustomMessageBox(
        const QString& text, int answer, std::optional<QString> title = {});
    // nullopt answers as a cancel.
    ScriptedPrompts& expectInputBox(
        const QString& text, std::optional<QString> answer, std::optional<QString> title = {});
    // `title` matches the dialog title (exactly or a part); nullopt answers as a cancel.
    ScriptedPrompts& expectShowOpen(const QString& title, std::optional<QString> path);
    ScriptedPrompts& expectShowSave(const QString& title, std::optional<QString> path);
    ScriptedPrompts& expectShellOpen(const QString& target, bool result = true);
    ScriptedPrompts& expectStartProcess(const QString& program, bool result = true);
    ScriptedPrompts& expectShowHelp(const QString& topic, bool result = true);
    // Runs `look` as the expectation given last is met, while its prompt stands over the windows: what
    // the user sees behind a message as he reads it.
    ScriptedPrompts& whileShown(std::function<void()> look);

    const QList<PromptRecord>& records() const { return m_records; }
    const QStringList& failures() const { return m_failures; }
    qsizetype pendingCount() const { return m_script.size(); }
    // Reports every expectation not used yet and forgets it. The destructor calls it.
    void verify();

    int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {}) override;
    int CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
        const QString& caption2, const QString& caption3, int style = vbQuestion + vbDefaultButton3) override;
    QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
        bool* cancelled = nullptr) override;
    std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const FileDialogRequest& request) override;
    bool ShellOpen(const QString& pathOrUrl) override;
    bool StartProcess(const QString& program, const QStringList& args = {}, bool hidden = false) override;
    bool ShowHelp(const QString& helpFile, const QString& topic) override;

private:
    struct Expectation {
        PromptKind kind;
        QString text;
        std::optional<QString> title;
        int number = 0;
        std::optional<QString> answer;
        bool result = true;
        std::function<void()> whileShown;
    };
    ScriptedPrompts& add(Expectation e);
    // Records the prompt and returns the expectation that answers it, or nothing after reporting.
    std::optional<Expectation> take(const PromptRecord& record);
    void fail(const QString& message);

    FailureReporter m_onFailure;
    QList<Expectation> m_script;
    QList<PromptRecord> m_records;
    QStringList m_failures;
};

} // namespace vexa::prompts
