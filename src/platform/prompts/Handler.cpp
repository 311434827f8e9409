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

} // namespace vexa::vb
