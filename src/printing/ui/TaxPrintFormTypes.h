#pragma once
// The form types the print selection window offers, one row each: what choosing one does to the
// layouts, copies and questions, and what its lists read. One handler works from these rows.
#include "forms/core/FormRegistry.h"

#include <QString>

#include <vector>

namespace taxprint {

using Option = vexa::forms::FormListing::PrintOption;
using Group = Option::Group;
using LayoutStart = Option::LayoutStart;
using CopyD = Option::CopyD;

struct FormType {
    QString key; // the form key and table ("1099MISC"); "W3"/"W3C" print from the W-2/W-2C
    QString option; // the option's control name
    QString caption;
    Group group;
    bool ssnQuestion = false; // "To show only the last 4 digits of SSN ..." offered
    LayoutStart layout = LayoutStart::ThreeUp;
    CopyD copyD = CopyD::Off;
    bool copies1And2 = false; // Copy 1 and Copy 2 offered while the 1096 box is unticked
    bool twoUpSheet = false; // two forms a sheet: odd selections offer the blank-form boxes
    bool hidesSecondForm = false; // choosing it hides "Print on second form"
};

// In the order the window lays the options out, group by group.
inline const std::vector<FormType>& formTypes()
{
    static const std::vector<FormType> types = [] {
        std::vector<FormType> rows;
        for (const vexa::forms::FormDescriptor* f : vexa::forms::formsByPlace(
                 [](const vexa::forms::FormDescriptor& d) { return d.listing.printOption.place; })) {
            const Option& o = f->listing.printOption;
            rows.push_back({ f->key, o.option, o.caption, o.group, o.ssnQuestion, o.layout, o.copyD,
                o.copies1And2, o.twoUpSheet, o.hidesSecondForm });
        }
        return rows;
    }();
    return types;
}

inline const FormType* formTypeOf(const QString& key)
{
    for (const FormType& t : formTypes())
        if (key == t.key)
            return &t;
    return nullptr;
}

} // namespace taxprint
