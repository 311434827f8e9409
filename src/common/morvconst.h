#pragma once
// The shared routines every window and module calls: the apostrophe mask and the other text
// routines, identification-number checks and formats, next numbers, window placement, the
// spreadsheet template copies, the registry read, column letters and the error log.
// No QtWidgets here: prompts go through vexa::prompts; windows place themselves from the twips
// arithmetic below.
#include <QString>
#include <QVariant>

#include <optional>
#include <unordered_map>

namespace morvconst {

// ---- Text masking and text routines -------------------------------------------------------------

// Every name, address and note passes through this before it goes between single quotes in SQL
// text, and back through QuoteToApostrophe when it is shown again.
QString ApostropheToQuote(QString text);
QString QuoteToApostrophe(QString text);
// An e-mail address as typed, from a text that went through ApostropheToQuote on its way in (last
// year's data files mask every text so): each double quote is the apostrophe masked (r.o"dell@... is
// r.o'dell@...), except the pair that quotes a local part whole ("ann lee"@...), which an address may
// hold and which is kept. An e-mail is kept as typed wherever it is stored, so this is only for
// a text that was masked.
QString EmailAsTyped(const QString& masked);
QString RemoveCommas(QString text);
QString RemoveDashes(QString text);
QString SlashToDash(QString text);
// Drops $ < > ? | * : ~ ` ! @ % ^ ( { [ ) } ] + = ; # _
QString RemoveIllegalCharacters(QString text);
// Whether RemoveIllegalCharacters would drop a character of `text`.
bool HoldsIllegalCharacters(QStringView text);
QString DigitsOnly(const QString& text);
QString DigitsAndPointOnly(const QString& text);

// Returns the first `count` characters and leaves the rest in `text` (all of it when count is at
// least the length; nothing when count <= 0).
QString CutLeft(QString& text, int count);

// One parse at a time for the whole program: a non-empty `text` starts a new parse, a non-empty
// `delimiter` replaces the current one; empty arguments go on with the current parse.
QString NextToken(const QString& text, const QString& delimiter);

// 0 for "NULL", "''" and "##"; else the length without leading and trailing blanks.
int DataLength(const QString& text);

// Drops leading tabs and blanks and one comma after them; sets `commaFlag` when it dropped a comma
// (it never clears it).
QString StripLeadingSeparators(const QString& text, bool& commaFlag);

// Called by the binding classes with their template pieces; tracing is switched off.
template <typename Pieces> void TraceSQL(const Pieces&) { }

// ---- Identification numbers ---------------------------------------------------------------------

// `employeeSSNCheck` is the W-2 rule: the Social Security Administration refuses every number
// beginning with 9. Only the W-2 screen and the W-2/W-2C imports pass true.
bool IsValidSSN(const QString& ssn, bool employeeSSNCheck = false);
void ShowInvalidSSN(bool employeeSSNCheck = false);
// True when the first two characters of `ein` are a prefix of EIN_Validation; while the file has
// no such table yet, a prefix the start fills it with.
bool IsValidEINPrefix(const QString& ein);
void ShowInvalidEIN();

// The text of ShowInvalidSSN's box (also used by callers that collect messages).
QString InvalidSSNMessage(bool employeeSSNCheck);

QString FormatSSN(const QString& text);
QString FormatEIN(const QString& text);
QString FormatPhone(const QString& text);
QString FormatPhoneDashes(const QString& text);
QString FormatZip(const QString& text);
QString FormatDate(const QString& text);

// ---- Employer-number prefix table ---------------------------------------------------------------

// Fills a newly created EIN_Validation with the 84 prefixes.
void FillEINValidation();
// Leaves each of the five late prefixes exactly once in EIN_Validation.
void FixEINValidation();
// The activation's first step: when EIN_Validation is missing, creates it and fills it, filling
// only a table that was created. False when the table is missing and could not be created.
bool EnsureEINValidation();

// ---- Next numbers -------------------------------------------------------------------------------

// The next character of the counter: 0-9, a-z, A-Z roll over to 0, a, A with carry; anything
// else gives "" without carry.
QString IncrementCharacter(const QString& c, bool& carry);
// The counter plus one, from the right with carry ("9" -> "10", "Az" -> "Ba", "" -> "1").
QString IncrementAlphaNumeric(QString text);

// The next ID_CLIENT of the form table [formKey] for that recipient under that payer: one more than
// the largest numeric form number (others are passed over), "1" for the first.
QString NextClientID(const QString& formKey, const QString& persId, const QString& companyId);
// NextClientID for every recipient of one payer, for a run that adds many forms in one transaction:
// the payer's form numbers are read once, and next() counts on from what it has handed out.
class ClientIdCounter {
public:
    ClientIdCounter(const QString& formKey, int companyId);
    QString next(int persId);

    // The rule both share: the largest numeric number seen, and the number after it.
    using Largest = std::optional<double>;
    static void note(Largest& largest, const QVariant& id);
    static QString after(const Largest& largest);

private:
    bool m_numbered;
    std::unordered_map<qint64, Largest> m_largest;
};

QString NextCompanyID();
QString NextFilerID();
// The PERSID a new recipient of the payer takes: one more than the payer's largest, "1" for the
// payer's first recipient.
QString NextPersID(int companyId);

// ---- Window placement (twips) -------------------------------------------------------------------

struct TwipsPosition {
    int top = 0;
    int left = 0;
    bool operator==(const TwipsPosition&) const = default;
};

// Tutorial and filing-guide windows: 10 twips from the top and right of the background window.
TwipsPosition PlaceTopRight(int backgroundWidth, int width);
// Quick-help window: near the bottom left of the main window.
TwipsPosition PlaceBottomLeft(int mainHeight, int height);
// Centred in the main window's client part, never at a negative coordinate.
TwipsPosition CenterOnMain(int mainWidth, int mainHeight, int width, int height);

void ShowQuickReferenceHint();

// ---- Spreadsheet templates, registry, column letters --------------------------------------------

// Each lets the user save a copy of an empty import workbook; an existing file is never replaced,
// and every failure (Cancel included) ends the creator silently.
void CreatePayerTemplate();
void CreatePayeeTemplate();
void CreateStateIDTemplate();

// "HKEY_LOCAL_MACHINE\<key>\<value>" reads the machine-wide settings, "HKEY_CURRENT_USER\..." the
// user's; "" when the value is missing or cannot be read.
QString ReadRegistryValue(const QString& path);

// 1..90 -> "A".."CL"; anything else "".
QString ColumnLetter(int column);

// ---- Error log ----------------------------------------------------------------------------------

// Appends a dated line with `message` to error.log in the program folder when `condition` is
// false; returns `condition`. A log that cannot be written raises VbError.
bool WriteErrorLog(bool condition, const QString& message);

} // namespace morvconst
