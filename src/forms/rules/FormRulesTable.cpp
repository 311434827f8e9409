#include "forms/rules/FormRulesTable.h"

#include "forms/1098t/Rules1098T.h"
#include "forms/1099c/Rules1099C.h"
#include "forms/5498/Rules5498.h"
#include "forms/w2/W2Rules.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vexa::forms {

const FormRules& rulesFor(const FormDescriptor& form)
{
    static const Rules1099C rules1099C;
    static const Rules1098T rules1098T;
    static const Rules5498 rules5498;
    // One line per form type with rules of its own.
    static const QHash<QString, const FormRules*> table {
        { u"W2"_s, &w2::rules() },
        { u"1099C"_s, &rules1099C },
        { u"1098T"_s, &rules1098T },
        { u"5498"_s, &rules5498 },
    };
    return *table.value(form.key, &defaultRules());
}

} // namespace vexa::forms
