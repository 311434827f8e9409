#pragma once
// The form types the print selection window offers, one row each: what choosing one does to the
// layouts, copies and questions, and what its lists read. The window's handlers work from these rows.
#include "forms/core/FormRegistry.h"

#include <QString>

#include <vector>

namespace taxprint {

using Option = vexa::forms::FormListing::PrintOption;
using Group = Option::Group;
using LayoutStart = Option::LayoutStart;
using CopyD = Option::CopyD;
using Setup = Option::Setup;

// An option as its form type's descriptor gives it (control name, caption, group, layout, copies,
// set-up ...), with the type's key: "W3"/"W3C" list the W-2/W-2C forms they total.
struct FormType : Option {
    QString key;
    const vexa::forms::FormDescriptor* form = nullptr;
};

// In the order the window lays the options out, group by group.
inline const std::vector<FormType>& formTypes()
{
    static const std::vector<FormType> types = [] {
        std::vector<FormType> rows;
        for (const vexa::forms::FormDescriptor* f : vexa::forms::formsByPlace(
                 [](const vexa::forms::FormDescriptor& d) { return d.listing.printOption.place; })) {
            rows.push_back({ f->listing.printOption, f->key, f });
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
