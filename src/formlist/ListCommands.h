#pragma once
// What the list window's commands read and write in the database, apart from the lists and the
// hand-over row: the payer box's entries, the federal-ID rule, a recipient's form row and switch,
// the printed mark and the recipients left without a TIN.
#include "forms/core/FormDescriptor.h"

#include <QString>

#include <optional>
#include <vector>

namespace vexa::formlist {

struct PayerEntry {
    QString text; // office code, three blanks, name, and one blank and name line 2 when there is one
    int companyId = 0;
};
// Every payer, ordered by name and name line 2, as the payer box lists them: names only, the key
// travels as the entry's data. Read without a write lock; nothing when the read failed
// (DBObj::storageFaultOfRead says why).
std::optional<std::vector<PayerEntry>> payerEntries();

// The payer has a federal ID: false only when its Comp_ID is the empty text, or there is no payer.
bool hasFederalId(int companyId);

// The payer has a row of the form for the recipient (the W-2C looks it up by PERSID, every other
// form by the recipient's TIN).
bool formRowExists(const vexa::forms::FormDescriptor& form, int companyId, const QString& tin, int persId);

// The form table holds the form of the key a screen's hidden boxes give (payer, recipient and form
// number as decimal text); false while the screen shows no stored form. A form the table cannot be
// read for is taken as stored: the key was a stored form's when the screen showed it.
bool formStored(const vexa::forms::FormDescriptor& form, const QString& companyId, const QString& persId,
    const QString& clientId);

// That stored form was exported for electronic filing (false for a type that is not exported).
bool formExported(const vexa::forms::FormDescriptor& form, const QString& companyId, const QString& persId,
    const QString& clientId);

// A recipient of the payer already has the TIN; an unanswered question counts as yes, so that no
// second recipient of that TIN is added.
bool tinInUse(const QString& tin, int companyId);

// What the list window's Save tells when it stores nothing, each naming what to do: no payer chosen;
// a screen that shows no payer, or no recipient; a new form typed for a recipient the payer keeps
// already (his form is entered from his list line); a new recipient typed on a screen that saves only
// the forms it shows (its forms are started with New); a void form shown (Undelete restores it).
QString noPayerChosenMessage();
QString noPayerShownMessage(const vexa::forms::FormDescriptor& form);
QString noRecipientShownMessage(const vexa::forms::FormDescriptor& form);
QString heldRecipientMessage(const vexa::forms::FormDescriptor& form);
QString startWithNewMessage(const vexa::forms::FormDescriptor& form);
QString voidShownMessage(const vexa::forms::FormDescriptor& form);

// The corrected form is to be printed again: PRINTED = 0 on the one form shown.
void resetPrinted(
    const vexa::forms::FormDescriptor& form, int companyId, int persId, const QString& clientId);

// Removes the recipients without a TIN (of every payer).
void deleteBlankRecipients();

// The transmittal tables have their filing-method column, and every row without a method is paper.
void SetFilingDefaults();

} // namespace vexa::formlist
