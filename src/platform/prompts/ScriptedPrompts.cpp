/*
 * Plays back a queue of expected prompts: the expect functions append to m_script, and each
 * overridden prompt function passes a PromptRecord to take(), which checks it against the front
 * entry and hands back the scripted answer. A prompt is compared with the front entry alone, so
 * one shown out of turn fails even if a later entry would fit. An override that gets nothing back
 * still returns a fallback answer, and the calling code can go on after the failure is reported.
 */
#include "platform/prompts/ScriptedPrompts.h"

namespace vexa::prompts {

QString promptKindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::MsgBox:
        return QStringLiteral("MsgBox");
    case PromptKind::CustomMessageBox:
        return QStringLiteral("CustomMessageBox");
    case PromptKind::InputBox:
        return QStringLiteral("InputBox");
    case PromptKind::ShowOpen:
        return QStringLiteral("ShowOpen");
    case PromptKind::ShowSave:
        return QStringLiteral("ShowSave");
    case PromptKind::ShellOpen:
        return QStringLiteral("ShellOpen");
    case PromptKind::StartProcess:
        return QStringLiteral("StartProcess");
    case PromptKind::ShowHelp:
        return QStringLiteral("ShowHelp");
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler that
    // checks switches can point out a new kind that has no name here.
    return {};
}

ScriptedPrompts::ScriptedPrompts(FailureReporter onFailure)
    : m_onFailure(std::move(onFailure))
{
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Members outlive the destructor body, so the reporter can still be called here; whatever it
    // captured must outlive this object too.
    verify();
}

ScriptedPrompts& ScriptedPrompts::add(Expectation e)
{
    m_script.append(std::move(e));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectMsgBox(const QString& text, int answer, std::optional<QString> title)
{
    // The braces follow Expectation's member order: kind, text, title, number, answer, result,
    // whileShown. Reordering the struct means changing every such list.
    return add({ PromptKind::MsgBox, text, std::move(title), answer, {}, true, {} });
}

ScriptedPrompts& ScriptedPrompts::expectCustomMessageBox(
    const QString& text, int answer, std::optional<QString> title)
{
    return add({ PromptKind::CustomMessageBox, text, std::move(title), answer, {}, true, {} });
}

ScriptedPrompts& ScriptedPrompts::expectInputBox(
    const QString& text, std::optional<QString> answer, std::optional<QString> title)
{
    return add({ PromptKind::InputBox, text, std::move(title), 0, std::move(answer), true, {} });
}

ScriptedPrompts& ScriptedPrompts::expectShowOpen(const QString& title, std::optional<QString> path)
{
    // The dialog title goes in as the text, which gives it the partial match; the title member
    // stays unset and is not compared.
    return add({ PromptKind::ShowOpen, title, {}, 0, std::move(path), true, {} });
}

ScriptedPrompts& ScriptedPrompts::expectShowSave(const QString& title, std::optional<QString> path)
{
    return add({ PromptKind::ShowSave, title, {}, 0, std::move(path), true, {} });
}

ScriptedPrompts& ScriptedPrompts::expectShellOpen(const QString& target, bool result)
{
    return add({ PromptKind::ShellOpen, target, {}, 0, {}, result, {} });
}

ScriptedPrompts& ScriptedPrompts::expectStartProcess(const QString& program, bool result)
{
    return add({ PromptKind::StartProcess, program, {}, 0, {}, result, {} });
}

ScriptedPrompts& ScriptedPrompts::expectShowHelp(const QString& topic, bool result)
{
    return add({ PromptKind::ShowHelp, topic, {}, 0, {}, result, {} });
}

void ScriptedPrompts::fail(const QString& message)
{
    // Stored before the reporter runs, so a reporter that looks at failures() already finds this
    // message.
    m_failures.append(message);
    if (m_onFailure)
        m_onFailure(message);
}

void ScriptedPrompts::verify()
{
    // The script is emptied before anything is reported, so a second call, such as the
    // destructor's after an explicit one, does not report the same entries again.
    const QList<Expectation> left = std::exchange(m_script, {});
    for (const Expectation& e : left)
        fail(QStringLiteral("Expected %1 \"%2\" was never shown").arg(promptKindName(e.kind), e.text));
}

std::optional<ScriptedPrompts::Expectation> ScriptedPrompts::take(const PromptRecord& record)
{
    // Recorded before any check, so records() holds unexpected prompts as well.
    m_records.append(record);
    const QString shown = QStringLiteral("%1 \"%2\" (title \"%3\")")
                              .arg(promptKindName(record.kind), record.text, record.title);
    if (m_script.isEmpty()) {
        fail(QStringLiteral("Unexpected %1").arg(shown));
        return std::nullopt;
    }
    const Expectation& next = m_script.front();
    QString title = record.title;
    if (title.isEmpty() && (record.kind == PromptKind::MsgBox || record.kind == PromptKind::InputBox))
        title = programTitle();
    // Every string contains the empty string, so an empty expected text is held to an exact match
    // and meets only an empty prompt. An expected "Save" meets "Save changes?".
    const bool textMatches
        = record.text == next.text || (!next.text.isEmpty() && record.text.contains(next.text));
    // A mismatch leaves the expectation at the front: a later prompt can still meet it, and
    // otherwise verify() reports it. Button flags and the extra values are recorded but not
    // compared.
    if (next.kind != record.kind || !textMatches || (next.title && *next.title != title)) {
        fail(QStringLiteral("Unexpected %1; expected %2 \"%3\"%4")
                 .arg(shown, promptKindName(next.kind), next.text,
                     next.title ? QStringLiteral(" (title \"%1\")").arg(*next.title) : QString()));
        return std::nullopt;
    }
    // Taken off the queue before its callback runs, so a prompt shown from inside the callback is
    // checked against the following expectation. The reference `next` is no longer valid from here
    // on.
    Expectation met = m_script.takeFirst();
    if (met.whileShown)
        met.whileShown();
    return met;
}

ScriptedPrompts& ScriptedPrompts::whileShown(std::function<void()> look)
{
    // With nothing pending the callback is dropped silently; a second call for the same
    // expectation replaces the first.
    if (!m_script.isEmpty())
        m_script.back().whileShown = std::move(look);
    return *this;
}

int ScriptedPrompts::MsgBox(const QString& prompt, int buttons, const QString& title)
{
    if (const auto e = take({ PromptKind::MsgBox, prompt, title, buttons, {} }))
        return e->number;
    return refusingAnswer(buttons);
}

int ScriptedPrompts::CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
    const QString& caption2, const QString& caption3, int style)
{
    if (const auto e
        = take({ PromptKind::CustomMessageBox, prompt, title, style, { caption1, caption2, caption3 } }))
        return e->number;
    // The qualified name calls the base class version; without it this override would call itself
    // without end.
    return Prompts::CustomMessageBox(prompt, title, caption1, caption2, caption3, style);
}

QString ScriptedPrompts::InputBox(
    const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled)
{
    const auto e = take({ PromptKind::InputBox, prompt, title, 0, { defaultText } });
    // Written on both outcomes when the caller passes a pointer. A scripted empty answer and a
    // cancel both return an empty string, and this flag tells them apart.
    if (cancelled)
        *cancelled = !(e && e->answer);
    return e && e->answer ? *e->answer : QString();
}

std::optional<QString> ScriptedPrompts::ShowOpen(const FileDialogRequest& r)
{
    const auto e = take({ PromptKind::ShowOpen, r.title, r.title, r.flags,
        { r.filter, r.initDir, r.fileName, r.defaultExt } });
    return e ? e->answer : std::nullopt;
}

std::optional<QString> ScriptedPrompts::ShowSave(const FileDialogRequest& r)
{
    const auto e = take({ PromptKind::ShowSave, r.title, r.title, r.flags,
        { r.filter, r.initDir, r.fileName, r.defaultExt } });
    return e ? e->answer : std::nullopt;
}

bool ScriptedPrompts::ShellOpen(const QString& pathOrUrl)
{
    const auto e = take({ PromptKind::ShellOpen, pathOrUrl, {}, 0, {} });
    return e && e->result;
}

bool ScriptedPrompts::StartProcess(const QString& program, const QStringList& args, bool hidden)
{
    // `hidden` is kept in the record's buttons field as 1 or 0.
    const auto e = take({ PromptKind::StartProcess, program, {}, hidden ? 1 : 0, args });
    return e && e->result;
}

bool ScriptedPrompts::ShowHelp(const QString& helpFile, const QString& topic)
{
    const auto e = take({ PromptKind::ShowHelp, topic, {}, 0, { helpFile } });
    return e && e->result;
}

} // namespace vexa::prompts
