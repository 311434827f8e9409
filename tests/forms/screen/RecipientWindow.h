#pragma once
// The recipient window (Employees/Payees) opened in a test's work area as a user opens it: the first
// payer chosen, then his first recipient picked from the look-up list.
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "recipients/ui/frmEmployees.h"

#include "support/MdiShell.h"
#include "support/UserInput.h"

namespace vexa::test {

inline frmEmployees* openRecipientWindow(MdiShell& shell)
{
    auto* w = qobject_cast<frmEmployees*>(Forms::load(QStringLiteral("frmEmployees")));
    if (!w)
        return nullptr;
    shell.showWindow(w);
    input::pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
    input::pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, 1));
    return w;
}

} // namespace vexa::test
