#pragma once
// A slot body run through the program's handler guard, so nothing escapes into Qt's dispatch:
//   connect(cmdSave, &QPushButton::clicked, this, Guarded([this] { cmdSave_Click(); }));
#include "platform/prompts/Handler.h"

namespace vexa::ui {

template <class F> auto Guarded(F body)
{
    return [body](auto&&...) { vexa::vb::handler(body); };
}

} // namespace vexa::ui
