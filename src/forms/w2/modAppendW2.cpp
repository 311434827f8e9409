#include "forms/w2/modAppendW2.h"

using namespace Qt::StringLiterals;

namespace modAppendW2 {

vexa::forms::ImportResult stageWorkbook(vexa::forms::ImportContext&)
{
    return vexa::forms::ImportResult::failed(u"The W-2 import is not available yet."_s);
}

vexa::forms::ImportResult appendStaged(vexa::forms::ImportContext&)
{
    return vexa::forms::ImportResult::failed(u"The W-2 import is not available yet."_s);
}

} // namespace modAppendW2
