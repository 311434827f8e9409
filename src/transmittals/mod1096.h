#pragma once
// The 1096: one rule for a payer's figures of one form type (the forms counted, the federal income
// tax withheld, the total amount reported), the work row in Temp1096 and the stored [1096] rows,
// one per payer, form type and filing method. The list window, the export, the imports, the 1096
// screen and the print side all compute through these.
#include "transmittals/Totals.h"
#include "transmittals/modW3.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vexa::forms {
struct FormDescriptor;
}

namespace mod1096 {

using modW3::FilingMethod;
using vexa::transmittals::TotalsSpec;

// The form type of `key` when it has a line on the 1096; nullptr for any other key (the W-2
// family, the transmittals, and the 1097-BTC, 1098-C and 1099-K, which the program does not keep).
const vexa::forms::FormDescriptor* formOf1096(const QString& key);

// Which of the payer's forms of the type a 1096 counts.
struct Selection {
    FilingMethod method = FilingMethod::All; // Paper: not exported; EFile: exported; All: both
    bool finishedOnly = true;
    bool voidCounted = false; // a form is void when its VOID holds a mark (NULL and empty are not)
    bool correctedOnly = false; // only the forms marked corrected
    std::optional<QList<std::pair<int, QString>>> picked; // only these forms (PERSID, ID_CLIENT)
};
// The stored 1096's selection: finished, not void forms of the method.
Selection filed(FilingMethod method);

// The 1096 rule over `form`'s table: "totCount" (the forms), "FEDTAX" and "TotalAmt" (cents; 0
// where the form type reports none).
TotalsSpec Spec1096(const vexa::forms::FormDescriptor& form, const Selection& selection);

enum class StoreResult {
    NotReported, // the key has no line on the 1096: nothing was looked at
    Failed, // a statement failed: nothing was kept (the failure is in the error log)
    NoRow, // no counted form, no stored row (or one the pass may not create)
    Inserted,
    Updated,
    Deleted,
};

// The passes below bring the payer's row of the form type and one filing method in step with the
// forms: created (where the pass may), updated (names, address, contact, phone, fax, the figures,
// and the e-mail where the pass says so) or deleted; further rows of the same payer, type and method
// are folded into the first. The final-return mark, the EIN and the SSN the row has stay; amounts
// are written as "###########0.00". Each pass runs in the caller's transaction, or in one of its
// own, and leaves Temp1096 empty.

// The paper row from the forms not exported: created, updated or deleted (the list window's choice
// of payer, its closing, the 1096 command, marking a form type on the 1096 screen).
StoreResult BuildTemp1096(int payer, const QString& key);
// The electronic row from the exported forms: created, updated or deleted (after an export or a
// reset of exported marks).
StoreResult Compute1096TotalsEfile(int payer, const QString& key);
// The paper row after an export or a reset: updated (its e-mail kept) or deleted, never created.
StoreResult Compute1096TotalsPaper(int payer, const QString& key);
// After an import: the electronic pass and the paper pass (which may create the row), together.
std::pair<StoreResult, StoreResult> Compute1096TotalsImport(int payer, const QString& key);

enum class ShowResult {
    Shown, // Temp1096 holds the payer's row over both filing methods
    NoInformation, // no counted form (or a key without a line): Temp1096 is empty
    Failed, // Temp1096 is as it was
};
// The payer's figures over both filing methods, for the 1096 screen to show: Temp1096 holds them
// (and nothing else) until the next totals run. [1096] is not touched.
ShowResult Show1096ForPayer(int payer, const QString& key);

} // namespace mod1096
