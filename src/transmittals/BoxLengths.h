#pragma once
// The most characters the W-3 and W-3C windows take typed or pasted into the boxes they share with
// the paper forms and the payer window. A longer text another path stored shows whole and is saved back
// whole.
#include "forms/core/StateIdLength.h"

namespace vexa::transmittals {

inline constexpr int controlNumberLength = 11; // box a of the W-3, as its row keeps it
inline constexpr int establishmentLength = 4; // as the payer window's location code, which fills it
using vexa::forms::stateIdLength; // the state ID's one length
inline constexpr int contactLength = 40; // the contact person and e-mail, as the payer window's
inline constexpr int payerLineLength = 40; // a name or street line of the employer

} // namespace vexa::transmittals
