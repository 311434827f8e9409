#pragma once
// A recipient's PERSON row as the recipient window, the entry screens and the imports insert it,
// with the list line (NAMELIST) they all compose the same way (ListedName.h). One copy for every
// caller, so a recipient reads alike in every list whoever added it.
#include "forms/core/ListedName.h"

#include <QString>

#include <optional>

namespace vexa::forms {

struct FormDescriptor;

// A recipient as typed: names and addresses with their apostrophes (insertPerson stores them by the
// apostrophe rule), the TIN with its dashes.
struct PersonRow {
    int companyId = 0; // the payer
    int persId = 0; // the recipient's number under the payer (NextPersID)
    QString compId; // the payer's TIN as kept on the recipient
    QString ssn; // ###-##-#### or ##-#######
    bool tinIsSsn = true; // CHKSSN: -1 for an SSN, 0 for an EIN
    QString firstName;
    QString middleName;
    QString lastName;
    QString suffix;
    QString name2;
    QString address1;
    QString address2;
    QString city;
    QString state; // a United States address
    QString zip;
    QString province; // the Canadian province or the foreign locale
    QString postalCode;
    QString countryCode; // empty for the United States, "CA" for Canada
    QString countryName;
    QString phone;
    QString controlId {}; // the account number the lists show beside the recipient until their next fill
    // A form type's switch column to set with the row (none: left to its default), and its value.
    QString switchColumn {};
    int switchValue = 0;
};

// The longest first street line a recipient keeps (the recipient window's first street box).
inline constexpr int streetLineWidth = 39;

enum class PersonStatus {
    Inserted,
    BadKey, // the payer or recipient number is not positive: nothing was run
    NoPayer, // no payer has that number: nothing was inserted
    KeyTaken, // the payer already has a recipient of that number: nothing was inserted
    Failed, // the insert failed (logged); inside a transaction the caller rolls back
};

// Inserts the recipient with its list line. Texts are trimmed (not the TIN); the first, last and
// second names, the list line, address lines, city, province and country name are stored by the
// apostrophe rule. The form switches keep their defaults. Joins the caller's transaction.
PersonStatus insertPerson(const PersonRow& row);

// Whether a recipient of the payer other than `persId` holds `tin`; nothing when PERSON cannot be read.
std::optional<bool> tinHeldByAnother(int companyId, const QString& tin, int persId);

// The TIN a recipient's form or record shows of the one stored: nine bare digits, as an earlier
// version stored some, are laid out in the kind his record keeps (CHKSSN; an SSN on a form that takes
// an SSN only), so that an unchanged save stores what is shown; any other TIN as stored. Blanks
// around it (trimTin) are dropped either way, so the save mends a TIN stored with one.
QString storedTinShown(int companyId, int persId, const QString& tin, bool ssnOnly);

// The condition, over PERSON's columns (`person` names the table or its alias), that the recipient
// holds a form of the type as the lists, the transmittals and the e-file count one: his switch of the
// type is on (a finished form that is not void, as the saves keep it) and the form table holds a row of
// his. A row his switch leaves off (a form not finished, a void one, a row an earlier version made at a
// pick and never saved) is no form of his.
QString holdsFormCondition(const FormDescriptor& form, const QString& person = QStringLiteral("PERSON"));

// The form type that bars the payer's recipient `persId` from taking `tin`: the first, in the order
// of his form switches, that takes an SSN only and of which he holds a form (holdsFormCondition), while
// `tin` is not in the SSN's shape and is not the TIN he holds already. nullptr for none; nothing when
// his records cannot be read. His W-2Cs are left out: they keep the TIN they were filed with, and no
// correction of his reaches them.
std::optional<const FormDescriptor*> formBarringTin(int companyId, int persId, const QString& tin);
// Why a recipient who holds a form of `held` cannot be turned into an EIN; `role` names him
// ("recipient", "employee").
QString ssnOnlyHeldMessage(const FormDescriptor& held, const QString& role);

// insertPerson for many new recipients of one payer inside the caller's transaction (an import): the
// payer is checked once, and the numbers run on from the payer's NextPersID read once, so no number
// handed out can be taken.
class PersonBatch {
public:
    explicit PersonBatch(int companyId);
    // Inserts the row as the payer's next recipient; sets its payer and number.
    PersonStatus insert(PersonRow& row);

private:
    int m_companyId;
    bool m_payerExists = false;
    int m_next = 0; // not positive when the payer's numbers cannot be counted on
};

} // namespace vexa::forms
