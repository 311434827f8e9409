#pragma once
// The rules each form type's saves and boxes are judged by: the form's own rules class where it has
// rules between boxes no data can say, else the family's defaults over its descriptor.
#include "forms/core/FormValues.h"

namespace vexa::forms {

const FormRules& rulesFor(const FormDescriptor& form);

} // namespace vexa::forms
