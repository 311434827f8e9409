#pragma once
// Brings an older database file up to the current columns, in place, on the database object's
// connection. Each routine adds a text column to a fixed list of tables where a column of exactly
// that name (letter case included) is missing; the four copying routines then copy the values of
// the earlier column into the new 20-character one and exchange their names, so the earlier name
// denotes the wider column. A table that has the column is left alone, so a second run changes
// nothing. Every routine ends quietly on the first failure: the work on the tables before it
// stays, a column pair whose copy or exchange failed is taken back whole, nothing is shown.
#include <QString>
#include <QStringList>

namespace modStartup {

// The column names of a table on the database object's connection, as stored, in order. Throws
// VbError 3265 when there is no such table (the name compares without regard to case) and 91 when
// no database is open.
QStringList ColumnNames(const QString& table);

// Run at every activation of the main window.
void AddStateTaxID();
void Add1099BBox14B();
void Add1099MISCStateIDB();
void Add1099RStateLineB();
void AddW2CFullName();
void AddW3CKindOfEmployer();
// The W-2s' index on the payer number they carry (box b) and their payer, made where a file lacks it:
// the state ID window's changes find the W-2s of a number, and their payers, through it.
void AddW2TaxNumberIndex();
// Once per file (PRAGMA user_version records it), in one transaction: a form row whose last name is
// its recipient's last name, a blank and the row's own suffix takes the recipient's last name, as
// every save now writes it. Any other last name stays, one that merely ends in a suffix word included.
// A failure leaves every row as it was and the file unmarked; nothing is shown.
void BareRecipientLastNames();
// Once per file, after BareRecipientLastNames and in one transaction: the list line (NAMELIST) of
// a recipient without a last name is composed anew, so that he is listed by his name, as every
// writer now composes it. A failure leaves every line as it was and the file unmarked.
void NamedListLines();
// What NamedListLines does to the lines, inside the caller's transaction and without the mark: for
// an import that brought recipients in from another file, whose lines this file's mark cannot vouch
// for. It reads every recipient of the table, so its caller is one that emptied the table before
// bringing its rows in. False when the database refused a change (lines before it are written:
// the caller takes its transaction back); throws VbError when the table cannot be read.
bool ComposeNamedListLines();
// Once per file, after NamedListLines and in one transaction: every stored TIN is mended as the paths
// that write one now read it (MendStoredTins). A failure leaves every row as it was and the file
// unmarked, for the next activation; nothing is shown.
void StoredTinsTrimmed();
// What StoredTinsTrimmed does to the rows, inside the caller's transaction and without the mark (for an
// import that brought rows in from another file): each TIN stored with blanks around it (a plain or a
// no-break space, a tab), which an earlier version kept as pasted, loses them, in PERSON (with his list
// line and his TIN's kind), COMPANY, StateID and every form table's TIN columns of the registry (the
// recipient's, a third party's, a further SSN, the payer's number); a payer's EIN or SSN stored as
// nine bare digits is laid out by its column's kind, and each copy of it the other rows keep as his
// record lays it out (payerNumberByKind). Two recipients of one payer whose TINs are one once trimmed
// both stay, neither merged: the e-file names them. False when the database refused a change (the
// changes before it are made: the caller takes its transaction back); throws VbError when a table
// cannot be read.
bool MendStoredTins();
// Once per file, after StoredTinsTrimmed and in one transaction: a recipient's TIN stored as nine bare
// digits (blanks around them or not) is laid out by his kind, as his window shows and saves it
// (LayOutBareTins). A failure leaves every row as it was and the file unmarked; nothing is shown.
void BareTinsLaidOut();
// What BareTinsLaidOut does to the rows, inside the caller's transaction and without the mark (for an
// import that brought rows in from another file): each PERSON row's TIN of nine bare digits is laid out
// by his CHKSSN (-1 as an SSN, 0 as an EIN) and his list line composed from it (never stored emptier
// than it was); a form row of the same payer and the same bare digits takes his layout, as an SSN on a
// form that takes an SSN only. Without a recipient to follow, or a kind to go by (no CHKSSN, or his
// twins of one TIN disagreeing), a TIN stays as it is. False when the database refused a change (the
// caller takes its transaction back); throws VbError when a table cannot be read.
bool LayOutBareTins();
// Once per file, after BareTinsLaidOut and in one transaction: every state code a form table's state
// box column holds (the registry's) is stored as the state code reader writes it (MendStoredStateCodes),
// so that the sums of a state may compare the codes as they stand. A failure leaves every row as it
// was and the file unmarked; nothing is shown.
void StateCodesMended();
// What StateCodesMended does to the rows, inside the caller's transaction and without the mark (for an
// import that brought rows in from another file): a code stored with blanks around it or in small
// letters, as an earlier version or SQL kept it, loses the blanks and takes capitals ("  " becomes
// empty); every other code stays. False when the database refused a change (the caller takes its
// transaction back).
bool MendStoredStateCodes();
// Once per file, after StateCodesMended and in one transaction: a payer's e-mail that an earlier version
// rolled forward from last year's files with its apostrophe masked (r.o"dell@...) reads as typed, as
// every path now stores it (MendMaskedEmails). A failure leaves every row as it was and the file
// unmarked; nothing is shown.
void MaskedEmailsAsTyped();
// What MaskedEmailsAsTyped does to the rows, inside the caller's transaction and without the mark (for
// an import that brought rows in from another file): each e-mail holding a double quote, in COMPANY and
// in the transmittals' copies of it (the registry's payer e-mail columns), is read as
// morvconst::EmailAsTyped reads it. False when the database refused a change (the caller takes its
// transaction back); throws VbError when a table cannot be read.
bool MendMaskedEmails();
// Once per file, after MaskedEmailsAsTyped and in one transaction: a recipient's (PERSON) and a payer's
// (COMPANY) state code is stored as the state code reader writes it (MendPartyStateCodes), as the form
// tables' codes are, so that his windows take it again and his forms print it as the reader writes it.
// A failure leaves every row as it was and the file unmarked; nothing is shown.
void PartyStateCodesMended();
// What PartyStateCodesMended does to the rows, inside the caller's transaction and without the mark
// (for an import that brought rows in from another file): a code stored with blanks around it or in
// small letters (" IL ", "il"), as an earlier version kept it, loses the blanks and takes capitals;
// every other code stays. The province, postal code and country of a row are not looked at: a row
// abroad without a country code keeps what it holds. False when the database refused a change (the
// caller takes its transaction back).
bool MendPartyStateCodes();

// The mark PRAGMA user_version holds on a file every once-per-file step has been taken on: the shipped
// database's, and that of any file built outside the program to stand for one the program keeps.
inline constexpr int UpToDateMark = 7;

// Run where a command begins to write, before its transaction: the once-per-file steps the start could
// not take (another program held the file past the start's wait) are taken now, so that what the
// command stores meets the file as every other path does. One read on a file that carries the last
// mark. Empty when the file is up to date (or closed, or its mark cannot be read: the command meets and
// tells of that itself); otherwise the command stores nothing and tells the user this, in the words of
// a write the file refused (another program's lock as "Another program holds the database <path>
// locked: ..."), followed by `outcome` ("Nothing was imported.").
QString UpgradeBeforeWrite(const QString& outcome);
// UpgradeBeforeWrite for a window's Save: false, after telling the user why in a critical box, when the
// command is to store nothing.
bool UpToDateBeforeWrite(const QString& outcome);

// What every activation of the main window brings the file up to, in this order: EIN_Validation
// made and filled when missing; the four copying upgrades; the repair of the late employer-number
// prefixes; the W-2C and W-3C upgrades; the W-2s' payer number index; the bare last names; the named
// list lines; the stored TINs mended; the bare TINs laid out; the state codes mended; the masked e-mails
// read as typed; the recipients' and payers' state codes mended; the log file row. A step that fails
// ends the remaining ones quietly: false then. Writes nothing to an up-to-date file; the shipped
// databases are built through it, so their first start has nothing to write.
bool UpgradeSchema();

// Run by the tax form list window when it loads: FILING (default "P") in [1096], W3, Temp1096, TempW3.
void AddFilingColumn();

// The foreign-address columns PROVINCE (23), POSTALCODE (10) and COUNTRYCODE (2) of one import
// staging table each; the import preparation window runs the member of the chosen form type.
void AddForeignAddressImportPayees();
void AddForeignAddressY131098();
void AddForeignAddressY131098T();
void AddForeignAddressY131099A();
void AddForeignAddressY131099C();
void AddForeignAddressY131099CAP();
void AddForeignAddressY131099DIV();
void AddForeignAddressY131099G();
void AddForeignAddressY131099H();
void AddForeignAddressY131099INT();
void AddForeignAddressY131099LTC();
void AddForeignAddressY131099MISC();
void AddForeignAddressY131099OID();
void AddForeignAddressY131099PATR();
void AddForeignAddressY131099Q();
void AddForeignAddressY131099R();
void AddForeignAddressY131099S();
void AddForeignAddressY131099MSA();
void AddForeignAddressY135498();
void AddForeignAddressY135498ESA();
void AddForeignAddressY135498MSA();
void AddForeignAddressY13W2G();

// The member of an entry of the import preparation window's form-type box ("Payees List", "1098",
// ..., "1099SA" for y131099MSA, "W2G"), compared exactly; the entries without one ("W2", "1098E",
// "1099B", "3921", "3922") and an empty box run none. False when none ran.
bool AddForeignAddressForFormType(const QString& entry);

} // namespace modStartup
