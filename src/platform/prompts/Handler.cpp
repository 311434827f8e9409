/*
 * Shows an error that escaped as a critical message box. showUntrapped() tries the installed
 * wording first and falls back to showRunTimeError() when there is none, it returns no words or
 * something throws; neither lets an exception out, as both are noexcept.
 */
#include "platform/prompts/Handler.h"

#include "platform/prompts/Prompts.h"

namespace vexa::vb {

void showRunTimeError(int number, const QString& description) noexcept
{
    try {
        const QString text = QStringLiteral("Run-time error '%1':\n\n%2")
                                 .arg(number)
                                 .arg(description.isEmpty() ? errorDescription(number) : description);
        prompts::prompts().MsgBox(text, prompts::vbOKOnly + prompts::vbCritical, prompts::programTitle());
    } catch (...) {
        // Nothing more can be said: the box itself failed.
    }
}

namespace {

// Built on first use, so a wording may be set even while other static objects are still being
// initialised.
std::function<QString(const VbError&)>& untrappedWording()
{
    static std::function<QString(const VbError&)> wording;
    return wording;
}

} // namespace

void setUntrappedWording(std::function<QString(const VbError&)> wording)
{
    untrappedWording() = std::move(wording);
}

void showUntrapped(const VbError& e) noexcept
{
    // The box is inside the try too: if showing the words throws, the run-time error is still
    // attempted.
    try {
        const QString words = untrappedWording() ? untrappedWording()(e) : QString();
        if (!words.isEmpty()) {
            prompts::prompts().MsgBox(
                words, prompts::vbOKOnly + prompts::vbCritical, prompts::programTitle());
            return;
        }
    } catch (...) {
        // The words could not be had: the run-time error is shown instead.
    }
    showRunTimeError(e.number, e.description);
}

} // namespace vexa::vb
