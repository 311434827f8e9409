#include "import/RecipientListImport.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

vexa::forms::ImportResult importRecipientList(vexa::forms::ImportContext&)
{
    return vexa::forms::ImportResult::failed(u"The recipient list import is not available yet."_s);
}

} // namespace vexa::import
