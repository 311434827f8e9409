#pragma once
// The rules each form type's saves and boxes are judged by: the form's own rules class where it has
// rules between boxes no data can say, else the family's defaults over its descriptor.
#include "forms/core/FormValues.h"

namespace vexa::forms {

const FormRules& rulesFor(const FormDescriptor& form);

// The form type's step after its spreadsheet import where it lives beyond the catalog's reach (the
// W-2's: the payer's W-3 and state IDs); else the descriptor's own, if any.
AfterAppend afterAppendFor(const FormDescriptor& form);

} // namespace vexa::forms
