#pragma once
// The recipient module: what the recipient window asks of the database, without widgets. It works
// on PayeeForm, a plain copy of the window's boxes: the window reads its controls into one, calls
// the module and shows what comes back. The TIN-in-use checks, the TIN kind, the copies of a
// recipient in the form tables, the account numbers and the deletion of a recipient with all his
// forms live here, each statement bound, each command one transaction.
#include "payers/modCompany.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace modEmployee {

// The address kinds of cboCountryList.
inline constexpr const char16_t* kindUSA = u"USA";
inline constexpr const char16_t* kindCanada = u"Canada";
inline constexpr const char16_t* kindOther = u"Other";

// What the recipient window holds, box by box (the names are the window's controls).
struct PayeeForm {
    int companyId = 0; // txtCompanyID: the chosen payer; 0 while none is chosen
    QString txtComp_ID; // the payer's TIN kept on the recipient
    int persId = 0; // txtPersID: the recipient shown; 0 while none is shown
    int newPersId = 0; // txtNewPersID: the number a new recipient takes; 0 outside New
    bool chkSSN = true; // true: a social security number; false: an EIN
    QString txtSSN;
    QString txtPhone;
    QString txtFName;
    QString txtMI;
    QString txtLName;
    QString txtSuffix;
    QString txtName2;
    QString txtNameList;
    QString txtAddress1;
    QString txtAddress2;
    QString txtCity;
    QString cboCountryList; // "USA", "Canada", "Other"
    QString cboState;
    QString txtZip;
    QString cboProvince;
    QString txtCanadaPostal;
    QString txtLocale;
    QString txtPostal;
    QString txtForeignProvince; // PROVINCE and POSTALCODE as stored
    QString txtForeignPostal;
    // The row opened in the USA frame and no other group has been chosen since: a Save keeps the
    // PROVINCE and POSTALCODE it holds (an earlier version could leave them beside a state), which no
    // box shows. Canada or Other chosen, or a row opened abroad, and the USA frame's Save empties them.
    bool usaAsOpened = false;
    QString txtCountryCode;
    QString txtCountryName;
    QString txtFull; // composed full name
    QString txtCSZ; // composed city line
    QString cboTaxForm; // the form key shown ("1099SA")
    QString cboControlID; // the account number to save
    QString txtClientID; // the form number of that account number

    bool showsRecipient() const { return persId > 0; }
};

// ---- compositions -----------------------------------------------------------------------------

// First name, middle initial, last name and suffix, joined by blanks as they stand.
QString ComposeFullName(const PayeeForm& form);
// The city line by the address kind; the current text for an unknown kind or a form without a
// street address (nothing the user typed is emptied).
QString ComposeCityLine(const PayeeForm& form);
// The list line: the TIN (padded to 11), three blanks and the name; `current` for a TIN of another
// length. Trimmed; the apostrophe rule is applied where it is stored.
QString ComposeNameList(const PayeeForm& form, const QString& current = {});

// ---- the payer box and the look-up list -------------------------------------------------------

// Office code, name and second name (when there is one), as the payer window lists them. The payer's
// key is no part of it: it travels as the entry's item data.
using PayerEntry = modCompany::ChooserEntry;
QString payerEntryText(const QString& officeCode, const QString& name, const QString& name2, int companyId);
// Every payer, ordered by name, second name and office code.
QList<PayerEntry> FillPayerBox();
// The payer's TIN that his recipients keep: his SSN when he has one, else his EIN. Nullopt when
// the payer is not there.
std::optional<QString> payerTin(int companyId);

enum class SortBy { SSN, LastName, Name2 };
struct LookupEntry {
    QString text; // two blanks and the list line
    int persId = 0; // kept as the entry's item data, never read back out of the text
};
QString lookupEntryText(const QString& nameList);
// The payer's recipients in the chosen order (the work column CONTROLID of the payer's rows is
// emptied first).
QList<LookupEntry> FillLookupList(int companyId, SortBy sort);

// The address kind (cboCountryList's text) of a stored row as `form` holds it (its country code, state,
// and PROVINCE and POSTALCODE as stored): modCompany::storedAddressGroup.
QString storedAddressKind(const PayeeForm& form);
// The recipient's stored row into `form` (names back through the quote rule; the state as the state
// box reads it; the province and postal code into the Canadian or foreign boxes by storedAddressKind). False
// when not found, and false with `unread` set when the database could not be read (no recipient is missing:
// `form` keeps what it held, and WriteFailure::unread words why).
bool LoadPayee(int companyId, int persId, PayeeForm& form, bool* unread = nullptr);

// ---- TIN checks -------------------------------------------------------------------------------

// Whether a recipient has this TIN: of the payer (companyId > 0) or of any payer, leaving out the
// recipient `exceptPersId` (> 0). Nullopt when the question could not be answered: callers refuse
// rather than let a duplicate through.
std::optional<bool> tinInUse(const QString& tin, int companyId, int exceptPersId = 0);
std::optional<bool> CountSSNInPayer(const QString& tin, int companyId);
// False in new-recipient mode (no recipient shown).
std::optional<bool> CountSSNOtherPayee(const QString& tin, int companyId, int persId);
// The tax form list window's Save test: a recipient of `companyId` (or of any payer when it is 0,
// as for the transmittals) with this TIN.
std::optional<bool> CountSSNInUse(const QString& tin, int companyId);
// A recipient of any payer with this TIN: his names and address are copied into `form` and the
// answer is true. The address kind follows the copied row (storedAddressKind).
std::optional<bool> CountSSNAllPayers(PayeeForm& form);

// ---- commands ---------------------------------------------------------------------------------

// The TIN kind of every recipient of the payer from the dash position (run inside the caller's
// transaction). False when a statement failed.
bool CheckSSN(int companyId);

// The box a refusal sends the user back to.
enum class Box { None, SSN, Phone, Address1, City, Zip, Province };

// The checks and the insert of New's second press, as one transaction: on success `form` holds the
// stored recipient (persId set). The messages are shown here.
struct NewResult {
    enum Status {
        NoPayer, // "Please select a company (payer) ..."
        Refused, // a check failed; its message was shown
        RefusedTin, // the TIN does not match its kind: "Invalid ID" and the blink
        Failed, // the insert failed; nothing written, the user told
        Added,
    };
    Status status = Refused;
    Box focus = Box::None;
};
NewResult SaveNewRecipient(PayeeForm& form);

// Save: checks, then the recipient's row, the account number, the TIN kinds and his copies in the
// form tables, as one transaction.
struct SaveResult {
    enum Status { Refused, NothingShown, Failed, Saved };
    Status status = Refused;
    Box focus = Box::None;
};
SaveResult SaveRecipient(PayeeForm& form);

// The recipient's forms in every form table, his account numbers and his row, in one transaction
// with his payer's transmittals that counted those forms, which follow the forms left. True when
// deleted; a failure (of a transmittal too) is rolled back and reported.
bool DeleteRecipient(int companyId, int persId);
// The question before that: the recipient's forms under the payer by type and year, his account
// numbers, and the transmittals that then count only the forms left. nullopt (after telling why) when
// they could not be read: nothing is to be deleted.
std::optional<QString> DeleteRecipientQuestion(int companyId, int persId);

// ---- account numbers --------------------------------------------------------------------------

// The form keys cboTaxForm offers: an empty entry, then the 25 keys with account numbers.
QStringList taxFormKeys();
// "1099SA" and "5498SA" are kept as "1099MSA" and "5498MSA".
QString storedTaxForm(const QString& shownKey);
struct AccountEntry {
    QString account;
    QString clientId;
};
// The recipient's account numbers of a form type, by form number as text.
QList<AccountEntry> accountNumbers(int companyId, int persId, const QString& shownKey);
// Writes the account number of the chosen form: its ControlID row replaced (none for an empty
// number) and the form row's copy. Nothing without a form type. Joins the caller's transaction;
// false when a statement failed.
bool SaveAccountNumber(
    int companyId, int persId, const QString& shownKey, QString& clientId, const QString& accountNumber);

// ---- the form switches --------------------------------------------------------------------------

struct TaxSwitch {
    QString control; // "chk1099MSA"
    QString label; // "1099SA"
    QString column; // "1099MSA"
};
const std::array<TaxSwitch, 26>& taxSwitches();
// The recipient's switches in the order of taxSwitches; nullopt when there is no such row.
std::optional<std::array<bool, 26>> LoadTaxSwitches(int companyId, int persId);

// ---- propagation --------------------------------------------------------------------------------

// The recipient's copies in every form table (but the W-2C) brought up to date from `form`. Joins
// the caller's transaction; false when a statement failed.
bool UpdatePayeeInAllForms(const PayeeForm& form);

} // namespace modEmployee
