/*
 * Words the question for a new or a stored record, shows it as a message box and turns the button
 * pressed into an Answer; saving or dropping is left to the caller.
 */
#include "platform/ui/UnsavedEdit.h"

#include "platform/prompts/Prompts.h"

using namespace Qt::StringLiterals;

namespace vexa::ui {

UnsavedEdit::Answer UnsavedEdit::ask(
    Holding held, const QString& party, const QString& keptName, const QString& nameNow)
{
    QString question;
    // One arg call fills both places, so a party holding "%2" is not filled in again.
    if (held == Holding::New)
        question = nameNow.isEmpty() ? u"Save the new %1 first?"_s.arg(party)
                                     : u"Save the new %1 %2 first?"_s.arg(party, nameNow);
    else
        question = u"Save the changes to %1 first?"_s.arg(keptName);
    namespace p = vexa::prompts;
    const int answer = p::prompts().MsgBox(question, p::vbYesNoCancel + p::vbQuestion);
    if (answer == p::vbYes)
        return Answer::Save;
    // Any result but Yes or No means Stay, so the typing is kept.
    return answer == p::vbNo ? Answer::Drop : Answer::Stay;
}

} // namespace vexa::ui
