#pragma once
// The sheets the import reads: one per entry of the import window (each form's own sheet, from the
// form catalog) and the list sheets (recipients, payers, payees, state numbers), whose columns live
// here.
#include "forms/core/SheetLayouts.h"

#include <QString>

#include <vector>

namespace vexa::imports {

// Every form import, in the order the import window lists its entries, then "W2C" (accepted when
// typed), then the recipient list ("Payees List"). The SA forms' entries are "1099SA" and "5498SA",
// with the sheets "y131099SA" and "y135498SA" and the template files "1099sa" and "5498sa".
const std::vector<vexa::wb::layouts::ImportLayout>& importLayouts();
const vexa::wb::layouts::ImportLayout* importLayout(const QString& entry);
// The recipient list ("Payees List"): its template ships in Import_Templates/ and the program folder.
const vexa::wb::layouts::ImportLayout& payeeListLayout();
// Payers, Payees and StateID: the templates the main window's "Create MS Excel Template" copies.
const std::vector<vexa::wb::layouts::ImportLayout>& listTemplates();

} // namespace vexa::imports
