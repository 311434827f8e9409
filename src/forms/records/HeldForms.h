#pragma once
// The stored forms a removal takes, counted by type and year before it acts, and the words that name
// them: a question says what goes before the user answers it.
#include "forms/core/FormDescriptor.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vexa::forms::FormRecords {

struct HeldType {
    const FormDescriptor* form = nullptr;
    int count = 0;
    // Where the type holds forms of several years (its yearColumn): each year with its count, in order.
    QList<std::pair<QString, int>> years;
};

// The forms of every type the payer holds (the transmittals too, with `transmittals`), or with `persId`
// those of that recipient of his, in the registry's order; types without a form are left out. nullopt
// when a table could not be read.
std::optional<QList<HeldType>> heldForms(int companyId, std::optional<int> persId, bool transmittals);

// "5 W-2 forms, 1 1099-MISC form and 3 W-2C forms (1 of 2011, 2 of 2012)"; empty when none.
QString heldFormsWords(const QList<HeldType>& held);
// How many forms they are.
int heldCount(const QList<HeldType>& held);

// The transmittal that totals the type's forms, as messages name it ("1096", "W-3", "W-3C"); empty when
// none does.
QString transmittalNamed(const FormDescriptor& form);
// The transmittals that total any of them, each once: "the W-3 and the 1096"; empty when none.
QString transmittalsWords(const QList<HeldType>& held);

} // namespace vexa::forms::FormRecords
