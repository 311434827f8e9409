#pragma once
// The kind-of-payer and kind-of-employer marks of the W-3 and W-3C rows, decided by the payer's
// type and kind texts (compared exactly, as whole values). One table serves every writer of the
// marks: the payer's propagation and the stored W-3 rows.
#include "forms/records/PartyPropagation.h"

#include <QString>

namespace modCompany {

enum class MarkTable { W3, W3C };

// Empties every mark the type and kind decide. The third-party sick pay mark is not among them:
// it says the payer also paid sick pay for a third party, is typed on the W-3, and the row keeps it.
void emptyKindMarks(vexa::forms::Assignments& a, MarkTable table);
// "X" in the marks `type` and `kind` name; none when they name no mark.
void setKindMarks(vexa::forms::Assignments& a, const QString& type, const QString& kind, MarkTable table);
// Each decided mark once, "X" or empty; the sick pay mark only when the type names it.
vexa::forms::Assignments kindMarks(const QString& type, const QString& kind, MarkTable table);
// The type or kind text a decided mark column stands for; empty for any other column (the sick pay
// mark among them), so a screen's marks can be written back as the payer's type and kind.
QString typeOfMark(const QString& column, MarkTable table);
QString kindOfMark(const QString& column);

} // namespace modCompany
