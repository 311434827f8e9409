#pragma once
// The rules each form type's saves and boxes are judged by: the form's own rules class where it has
// rules between boxes no data can say, else the family's defaults over its descriptor.
#include "forms/core/FormValues.h"
#include "forms/records/FormAppend.h"

namespace vexa::forms {

const FormRules& rulesFor(const FormDescriptor& form);

// The form type's step after its spreadsheet import where it lives beyond the catalog's reach (the
// W-2's: the payer's W-3 and state IDs); else the descriptor's own, if any.
AfterAppend afterAppendFor(const FormDescriptor& form);

// The checks the form type's save runs on a form's values, for its import to judge staged rows by:
// the W-2's and W-2C's own, else the family's under rulesFor.
SaveCheck saveCheckFor(const FormDescriptor& form);

// The rules whose finished test marks an imported form as the form's save marks it; none where the
// save marks it by a judgement of its own screen (the import then stores it finished).
const FormRules* finishedRulesFor(const FormDescriptor& form);

} // namespace vexa::forms
