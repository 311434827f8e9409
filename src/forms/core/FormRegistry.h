#pragma once
// The one list of form types. List filling, print staging, propagation, export and import look a
// form up here by key (or by the window or print suffix they hold) instead of switching on it.

#include "forms/core/FormDescriptor.h"

#include <QString>

#include <functional>
#include <vector>

namespace vexa::forms {

// All 30 form types (27 recipient forms and the transmittals W-3, W-3C and 1096), in the order of the
// Tax Forms menu.
const std::vector<FormDescriptor>& allForms();

// The exported forms in the order of the upload template's sheets: the W-2, then the others by key.
std::vector<const FormDescriptor*> exportForms();

// The forms a list of every type holds, in its order: those whose place (a FormListing place) is
// above 0, ascending; ties keep the Tax Forms menu's order.
std::vector<const FormDescriptor*> formsByPlace(const std::function<int(const FormDescriptor&)>& place);

// Lookups compare without regard to case, as the database compares table names; nullptr when none.
const FormDescriptor* findForm(const QString& key);
const FormDescriptor* findFormByWindow(const QString& windowName);
const FormDescriptor* findFormByPrintSuffix(const QString& suffix);
const FormDescriptor* findFormByTable(const QString& table);

} // namespace vexa::forms
