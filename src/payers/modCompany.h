#pragma once
// The payer module: the payer record CoRec and what the payer window asks of it (checks, insert,
// update, showing a payer, the New, Save and Delete commands, the chooser's entries and the
// address lookups). It works on PayerForm, a plain copy of the window's boxes: the window reads its
// controls into one, calls the module and shows what comes back, so everything here is tested
// without widgets. Prompts go through vexa::prompts; statements through DBObj, values bound.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace modCompany {

// The address groups of cboCountryList, by list position.
enum AddressGroup : int { NoGroup = -1, GroupUSA = 0, GroupCanada = 1, GroupOther = 2 };

// What the payer window holds, box by box (the names are the window's controls).
struct PayerForm {
    QString lblCo; // the shown payer's COMPANYID; empty when none; during New the reserved key
    QString txtFedID;
    QString txtSSN;
    QString txtCoName;
    QString txtName2;
    QString txtAddress1;
    QString txtAddress2;
    QString txtCity;
    QString cboState;
    QString txtZip;
    QString cboProvince;
    QString storedProvince; // a Canadian payer's PROVINCE as stored, which cboProvince shows as it is
    QString txtCanadaPostal;
    QString txtLocale;
    QString txtPostal;
    QString lblCountryCode;
    QString lblCountryName;
    QString txtOfficeCode;
    QString txtPhone;
    QString txtEmail;
    QString cboType;
    QString cboKind;
    QString txtContactName;
    QString txtCSZ; // the composed city line the form rows receive
    QString cboCountryList; // "USA", "Canada", "Other"
    int groupIndex = GroupUSA; // cboCountryList's list position
    // The payer opened in the USA frame and no other group has been chosen since: a Save keeps the
    // Province and PostalCode his row holds (an earlier version could leave them beside a state), which
    // no box shows. Canada or Other chosen, or a payer opened abroad, and the USA frame's Save empties
    // them.
    bool usaAsOpened = false;
    bool chkSelComp = false;
    bool chkNewRec = false;
    bool chkChgMade = false;

    bool showsPayer() const { return !lblCo.isEmpty(); }
};

// The payer record: the window's values as they are stored (trimmed, apostrophe rule applied).
struct CoRec {
    int CompanyID = 0;
    QString Comp_ID;
    QString E_SSN;
    QString Name;
    QString Name2;
    QString OfficeCode;
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString Zip;
    QString CanadaProvince;
    QString CanadaPostal;
    QString ForeignLocale;
    QString ForeignPostal;
    QString CountryCode;
    QString CountryName;
    QString Telephone;
    QString Email;
    QString Type;
    QString Kind;
    QString ContactName;
    bool SelComp = false;
};

// The hint texts the type and kind boxes show while nothing is picked; a payer saved so has neither.
QString typeHint(); // "Type (For W2 Only)"
QString kindHint(); // "Kind (For W3 Only)"
// The kind of payer (of employer) a type (kind) box or a stored row names, as every save stores it:
// the text trimmed, and none for the hint, which an earlier version stored as though picked.
QString chosenType(const QString& text);
QString chosenKind(const QString& text);
QString statusAdded(); // "New Company/Payer added."
QString statusUpdated(); // "Company/Payer updated."
QString statusDeleted(); // " Record deleted."

// The payer number as the window's label holds it: 0 when it is no number.
int companyIdOf(const QString& lblCo);

// ---- The record ---------------------------------------------------------------------------------

CoRec GetCompanyFromForm(const PayerForm& form);
// The window with every box emptied and the type and kind hints in place (ClearCompanyForm).
void ClearCompanyForm(PayerForm& form);

// True when `rec` has no name, or a payer with the same name, second name and address line 1 exists.
bool IsDuplicateCompany(const CoRec& rec);

// The box a refusal names: the window puts the focus there, so that what the user types next
// corrects it.
enum class PayerBox {
    None,
    Name,
    Address1,
    City,
    State,
    Zip,
    Province,
    CanadaPostal,
    Locale,
    Postal,
    Phone,
    FedID,
    SSN,
    Contact,
};

// What a refused insert asks of the window.
struct InsertResult {
    bool inserted = false;
    bool startBlink = false; // mark the first empty required box
    PayerBox focus = PayerBox::None;
};
// Checks `rec` (duplicate, address, telephone, tax number, contact), shows the first refusal and
// inserts the row. A failed insert is reported and gives false.
InsertResult InsertCoRec(CoRec rec);
// Writes `rec` over its own row, and a new number or name to the payer's state ID rows, in one
// transaction; "All data must be entered." for a record without a name, and the conflict's words when
// the new number holds another state number for one of his states. False when refused or when a
// statement failed (reported; nothing written).
bool UpdateCoRec(const CoRec& rec);
// Writes the window's boxes into the row lblCo names; nothing when the name box is empty. True
// when it wrote the row (or had nothing to do). Joins the caller's transaction. A new number or name
// carries to the payer's state ID rows, as UpdateCoRec's does.
bool SaveCompData(const PayerForm& form);

// ---- Showing payers -----------------------------------------------------------------------------

enum class ShowStatus {
    NotANumber, // the chooser text does not end in a key: nothing is shown
    NotFound, // no payer has that key: the status reads " End of file reached."
    Shown,
    Unread, // the database could not be read (PayerUnreadText says why): the form is left as it was
};
// The payer whose key ends `chooserText`, put into `form` as ShowCompanyRecord places it (the
// province and postal code go to the Canadian boxes when the country is "Canada", else to the
// foreign ones); the form's pending marks are reset.
ShowStatus ShowCompanyByID(const QString& chooserText, PayerForm& form);
// The same for a key the chooser keeps as an entry's item data.
ShowStatus ShowCompanyByKey(int companyId, PayerForm& form);
// Why the payer asked for was not shown after ShowStatus::Unread, in the program's words for a
// database that could not be read (a lock told as a lock); `outcome` says what was not shown, the payer
// picked when empty.
QString PayerUnreadText(const QString& outcome = {});
// The payer with the smallest or largest key, after the pending save of `form`. False when the
// pending save was refused (the form keeps the payer being edited), and false with `unread` set when
// the database could not be read (the form keeps what it held; PayerUnreadText says why). An empty
// table clears `form`.
bool ShowFirstCompany(PayerForm& form, bool* unread = nullptr);
bool ShowLastCompany(PayerForm& form, bool* unread = nullptr);

// ---- Commands -----------------------------------------------------------------------------------

// The office code of a new payer of the name in `name` (as typed): "0001", or the next after the
// largest code of the payers stored with that name.
QString NextOfficeCode(const QString& name);

// The second press of New: the window's checks, the office code, the tax number checks, then the
// insert. The form is updated as the window is (office code, self-employed mark, type and kind).
struct NewPayerResult {
    bool inserted = false;
    bool startBlink = false;
    PayerBox focus = PayerBox::None; // the box the refusal names
};
NewPayerResult SaveNewPayer(PayerForm& form);

// Save: checks, then the payer's row and its copies in every form table as one transaction.
struct SavePayerResult {
    enum Status {
        NothingShown, // no payer shown or no name: nothing checked, nothing written
        PhoneIncomplete, // "Please complete payer's telephone number."; focus the telephone box
        Refused, // a check failed (his state IDs cannot follow a new number included); its message was shown
        NeedsEIN, // an SSN-only payer with W-2C rows: nothing written, the SSN box emptied
        Failed, // a statement failed; everything was rolled back and the user told
        Saved,
    };
    Status status = NothingShown;
    bool startBlink = false;
    bool enableEinBox = false; // the propagation removed wage-statement rows or stopped for the EIN
    // The box the refusal names: the tax number's when it was refused, else the first box a check
    // found missing.
    PayerBox focus = PayerBox::None;
};
SavePayerResult SavePayer(PayerForm& form);

// Delete: pending edits first, then the question, then every row of the payer in one transaction.
// True when the payer was deleted.
bool DeleteCoRec(PayerForm& form);

// Close: the shown payer's recipients without address line 1 lose city, state and ZIP.
void ClearIncompleteRecipientAddresses(const QString& lblCo);

// The composed city line for the group (Save's rule: city, province and region through the
// apostrophe rule), or `current` when no group is chosen.
QString composeCSZ(const PayerForm& form, const QString& current = {});
// The city line the window composes on activation (no apostrophe rule).
QString activationCSZ(const PayerForm& form, const QString& current = {});

// ---- Lists and lookups --------------------------------------------------------------------------

struct ChooserEntry {
    QString text; // as the chooser shows it (the search window searches it)
    int companyId = 0; // kept as the entry's item data
    QString officeCode; // what the payer window's entry begins with
};
// The chooser entry of one payer: office code, name and second name (when there is one). The key is
// no part of it: it travels as the entry's item data.
QString chooserEntryText(const QString& officeCode, const QString& name, const QString& name2, int companyId);
// Every payer, ordered by name, second name and office code. Read without a write lock; a read that
// fails (another program holds the whole file past the wait) tells the user why and lists none.
QList<ChooserEntry> FillCompanyList();
// The same list with each entry's text made by `entryText` (the payer boxes of other windows).
using EntryText
    = QString (*)(const QString& officeCode, const QString& name, const QString& name2, int companyId);
QList<ChooserEntry> payerEntries(EntryText entryText);
// The key at the end of a typed chooser text (its last nine characters); nullopt when they are no
// number.
std::optional<int> chooserKey(const QString& chooserText);
// The first entry whose beginning equals `text` without regard to case; -1 when none.
int matchingEntry(const QStringList& entries, const QString& text);
// The first entry that a text typed into the payer window's chooser finds: the office code, the
// name after it or the whole entry begins with the text, without regard to case; -1 when none.
int foundEntry(const QList<ChooserEntry>& entries, const QString& text);

// A blank entry, then the distinct non-null values of States.State or Province.ProvinceName.
QStringList stateList();
QStringList provinceList();
// A blank entry, then one entry per SSA_Country row with a name, by IDNumber.
QStringList countryList();
QString countryEntryText(const QString& name, const QString& code);
struct CountryChoice {
    QString code; // empty: the code label is emptied
    std::optional<QString> name; // nullopt: the name label keeps its value
};
// What cboCountry_Click reads back from the box's text.
CountryChoice parseCountryEntry(const QString& text);
// The entry of `entries` (the country box's) that a party's stored country is: the one of his code
// where he has one the list holds, else the one his name names (namesCountry: stored by the
// apostrophe rule or with its apostrophe); -1 when none, as for a code and name an older version or
// SQL left.
int storedCountryEntry(const QStringList& entries, const QString& code, const QString& name);
// True when States holds the code (or when the lookup cannot be read).
bool stateExists(const QString& state);
// A party's stored state as the state box shows it: read by the state reader (AddressReader::state)
// without the blanks around it and in capitals, as every path stores it ("' il '" is IL), so that a
// Save of another box takes it and stores it so; a text that reads as no state is shown as stored.
QString storedStateShown(const QString& stored);
// The address group (cboCountryList's text) a party's stored row is shown in: Canada for the code CA
// (in any letter case),
// Other for any other code, and Other too for a row without a code that keeps a locale or a postal
// code and no state (as an earlier version stored an address abroad whose country its list lacked:
// the window shows his boxes abroad, his country box empty); USA otherwise.
QString storedAddressGroup(
    const QString& code, const QString& state, const QString& province, const QString& postalCode);

// The selected-payer text the window leaves when it closes; nullopt when it builds none.
std::optional<QString> closingSelectedPayer(const PayerForm& form);

} // namespace modCompany
