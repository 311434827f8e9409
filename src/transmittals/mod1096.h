#pragma once
// The 1096: one rule for a payer's figures of one form type (the forms counted, the federal income
// tax withheld, the total amount reported), the work row in Temp1096 and the stored [1096] rows,
// one per payer, form type and filing method. The list window, the export, the imports, the 1096
// screen and the print side all compute through these.
#include "common/DataListWindow.h"
#include "common/WindowSpec.h"
#include "transmittals/Totals.h"
#include "transmittals/modW3.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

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

// ---- the 1096 screen ----------------------------------------------------------------------------

// The 1096 the screen shows of the form type and method, read without a work row: for Paper and EFile
// the payer's stored row, brought in step with the forms first (BuildTemp1096, Compute1096TotalsEfile,
// which write only what the forms changed), for All the figures over both methods, stored nowhere.
// `row` holds the work row's columns (the payer's, the figures, CHKFINAL and the form-type marks).
struct Shown1096 {
    ShowResult result = ShowResult::Failed;
    QHash<QString, QVariant> row;
};
Shown1096 shown1096(int payer, const QString& key, FilingMethod method);
// When the screen shows no e-mail: the first e-mail one of the payer's stored rows holds, which every
// row of the payer then takes. Nothing when no row holds one (or the rows could not be read).
std::optional<QString> Update1096Email(int payer);

// What a save of the 1096 screen stores, as the boxes hold it.
struct Screen1096 {
    QString name, name2, address1, address2, cityLine, contact; // stored by the apostrophe rule
    QString phone, fax, email, federalId, ssn;
    QString forms; // the count box; empty: the row is not written
    QString federalTax, totalAmount; // as shown, thousands commas and all
    QString finalMark;
    QList<std::pair<QString, QString>> marks; // form key, its box
};
enum class SaveResult {
    Saved, // the row of the key and method and the contact details
    ContactOnly, // no row to write (All, an empty count, no type with a 1096): the contact details only
    NoRow, // the payer has no row of the key and method (any more): nothing was changed
    Failed, // nothing was changed (the failure is in the error log)
};
// Stores the screen into the payer's row of the key and method, and its contact details into every
// 1096 and W-3 row of the payer, the payer itself and the phone of its 1098-E and 1098-T forms: one
// step, kept whole or not at all. A row of the method asked for (Paper or E-File) that is not stored
// stores nothing.
SaveResult Update1096(int payer, const QString& key, FilingMethod method, const Screen1096& screen);

// The payer's recipients without and with a form of the type, in the order of the list window's
// sort choice ("Sort By" and any other text: by SSN); for the SSN-only form types only recipients
// whose TIN is an SSN. A key without recipients of its own (1097-BTC, 1098-C, 1099-K) lists none.
struct RecipientLists {
    bool ok = false;
    QList<RecipientLine> without;
    QList<RecipientLine> with;
};
RecipientLists ListPayeesFor1096(int payer, const QString& key, const QString& sortChoice);

// ---- the 1096 window ----------------------------------------------------------------------------

// One form-type box of the window: its form key, caption, whether the e-file export serves the
// type, the word of the no-payer message, whether leaving the window hands the key on.
struct FormTypeBox {
    QString control;
    QString key;
    QString caption;
    bool exportable;
    QString noun;
    bool handedOn;
};
// The paper 1096's boxes in its order: the form types' own (the registry's), and those of the types
// the program keeps no forms of (1097-BTC, 1098-C, 1099-K).
const QList<FormTypeBox>& formTypeBoxes();
// The order in which leaving the window looks for a marked box (the last one found is handed on):
// the family's, the paper-only 1098-C after the 1098.
const QStringList& handOverOrder();
// The paper-only types whose boxes take keys like any text box and whose figures the window never
// shows (1097-BTC, 1099-K).
bool typeNotShown(const QString& key);
// A form type the program keeps that has no box on the 1096 (the W-2 family, the transmittals):
// the list window forgets it as the 1096's type.
bool noFormTypeOf1096(const QString& key);

// The 1096 window's controls: the filer, the contact, the totals row, the final-return mark, the
// form-type boxes and the method box.
const vexa::ui::WindowSpec& window1096();

} // namespace mod1096
