#pragma once
// Every form and transmittal row keeps its own copy of its payer's identification, names and
// address. After the payer changed, one plan brings the copies up to date: built from the form
// catalog (each table's payer columns) and the payer's values, then run as bound UPDATEs through the
// form family's party propagation. Building the plan is pure; which tables hold the payer is asked of
// the database once.
#include "payers/modCompany.h"

#include "forms/records/PartyPropagation.h"
#include "forms/records/PayerStateIDs.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

namespace modCompany {

// The payer as the form rows copy it: names, address lines, city line and contact in their stored
// form (apostrophe rule applied), the rest as the boxes show them.
struct PayerCopy {
    int companyId = 0;
    QString ein;
    QString ssn;
    QString name;
    QString name2;
    QString address1;
    QString address2;
    QString csz;
    QString contact;
    QString email;
    QString phone;
    QString type; // kind of payer, compared exactly
    QString kind; // kind of employer, compared exactly
    QString officeCode; // the location code: box d of a W-3 row made new, and of those holding the old one
};
PayerCopy payerCopyFromForm(const PayerForm& form);
// The stored payer as the form rows copy it, its city line composed as the payer window composes
// it; nullopt when no payer has the key.
std::optional<PayerCopy> storedPayerCopy(int companyId);

enum class IdCase { EinOnly, SsnOnly, Both, Neither };
IdCase idCaseOf(const PayerCopy& payer);

using vexa::forms::PlannedStatement;

struct PropagationPlan {
    // An SSN-only payer with W-2C rows: nothing may be written; the user supplies the EIN first.
    bool stopForEIN = false;
    // The SSN-only rule removes wage-statement rows (or stops): the window enables the EIN box.
    bool enableEinBox = false;
    QList<PlannedStatement> statements;
    // Something the plan depends on could not be read: it is never run.
    bool unread = false;
};

// The tables in the order the copies are brought up to date: W-2 family, W-3, W-3C, the other
// recipient forms, and the 1096 last.
QStringList propagationTables();

// The plan for `payer`, given the tables that hold rows of the payer (the 1096 is updated
// whatever it holds). Pure.
PropagationPlan planPayerPropagation(const PayerCopy& payer, const QSet<QString>& tablesWithRows);

// A number of the payer's that changes reaches every row of his that still holds it: his recipients'
// copy of it, and each form and transmittal row (the W-3C's incorrect EIN and the W-3's other EIN
// excepted: they name other numbers) whose payer number is the old one, whatever the payer's kind of
// identification. Appended to `plan` unless it stops. Pure.
void planNumberFollow(PropagationPlan& plan, int companyId, const QList<NumberChange>& changes,
    const QSet<QString>& tablesWithRows);

// A location code that changes reaches box d of the payer's W-3 rows that still hold the old one (a
// W-3 row empty there holds an empty code); a box d the user typed otherwise stays. Appended to `plan`
// unless it stops. Pure.
void planLocationFollow(PropagationPlan& plan, int companyId, const QString& from, const QString& to,
    const QSet<QString>& tablesWithRows);

// The plan a save of `payer` runs: the propagation and the numbers that change, asked of the
// database as the payer is stored before his row is written.
PropagationPlan planSave(const PayerCopy& payer);

// The catalog's tables (and W-3, W-3C, 1096) that hold at least one row of the payer.
QSet<QString> tablesHoldingPayer(int companyId);

// Runs the statements through DBObj inside one transaction (joining the caller's). False when one
// failed (the transaction is then rolled back), or when the plan could not be made (nothing runs).
bool runPlan(const PropagationPlan& plan);

// UpdatePayerInAllForms on the window's values, for callers outside Save (the step buttons).
// Refused: his state IDs cannot follow the new number (the conflict was told); nothing written.
enum class PropagationResult { NoPayer, NeedsEIN, Refused, Failed, Done };
// A refusal puts the box it names into `refusedBox`.
PropagationResult UpdatePayerInAllForms(
    PayerForm& form, bool* enableEinBox = nullptr, PayerBox* refusedBox = nullptr);

// The message of the W-2C stop.
QString needsEinMessage(); // "You need to supply the Federal ID for this company."

} // namespace modCompany
