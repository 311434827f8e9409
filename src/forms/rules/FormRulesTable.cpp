#include "forms/rules/FormRulesTable.h"

#include "forms/1098t/Rules1098T.h"
#include "forms/1099b/Rules1099B.h"
#include "forms/1099c/Rules1099C.h"
#include "forms/1099div/Rules1099DIV.h"
#include "forms/1099r/Rules1099R.h"
#include "forms/5498/Rules5498.h"
#include "forms/w2/W2Rules.h"
#include "forms/w2/modAppendW2.h"
#include "forms/w2/modW2.h"
#include "forms/w2c/modAppendW2C.h"
#include "forms/w2c/modW2C.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vexa::forms {

const FormRules& rulesFor(const FormDescriptor& form)
{
    static const Rules1099C rules1099C;
    static const Rules1098T rules1098T;
    static const Rules5498 rules5498;
    static const Rules1099R rules1099R;
    static const Rules1099DIV rules1099DIV;
    static const Rules1099B rules1099B;
    // One line per form type with rules of its own.
    static const QHash<QString, const FormRules*> table {
        { u"W2"_s, &w2::rules() },
        { u"1099C"_s, &rules1099C },
        { u"1098T"_s, &rules1098T },
        { u"5498"_s, &rules5498 },
        { u"1099R"_s, &rules1099R },
        { u"1099DIV"_s, &rules1099DIV },
        { u"1099B"_s, &rules1099B },
    };
    return *table.value(form.key, &defaultRules());
}

AfterAppend afterAppendFor(const FormDescriptor& form)
{
    // One line per form type with a step of its own.
    static const QHash<QString, AfterAppend> table {
        { u"W2"_s, &modAppendW2::afterAppend },
        { u"W2C"_s, &modAppendW2C::afterAppend },
    };
    return table.value(form.key, form.appendRules.afterAppend);
}

namespace {

std::optional<QString> familySaveCheck(const FormDescriptor& form, const FormRecords::SaveRequest& request)
{
    return FormRecords::saveRefusal(form, request, rulesFor(form));
}

} // namespace

SaveCheck saveCheckFor(const FormDescriptor& form)
{
    // One line per form type whose save checks beyond the family's.
    static const QHash<QString, SaveCheck> table {
        { u"W2"_s, &w2::saveRefusal },
        { u"W2C"_s, &w2c::saveRefusal },
    };
    return table.value(form.key, &familySaveCheck);
}

const FormRules* finishedRulesFor(const FormDescriptor& form)
{
    // One line per form type whose save marks finished forms by its own judgement.
    static const QSet<QString> own { u"W2C"_s };
    return own.contains(form.key) ? nullptr : &rulesFor(form);
}

} // namespace vexa::forms
