#pragma once
// Each form type's data, one file per type (<key>.cpp). The registry lists them explicitly, in the
// order of the Tax Forms menu: a static library would drop an object that only registers itself.
#include "forms/core/FormDescriptor.h"

#include <initializer_list>
#include <vector>

namespace vexa::forms::catalog {

// How an import template formats a column (see vexa::wb::layouts::Kind).
constexpr auto T = vexa::wb::layouts::Kind::Text;
constexpr auto A = vexa::wb::layouts::Kind::Amount;
constexpr auto M = vexa::wb::layouts::Kind::Mark;
constexpr auto U = vexa::wb::layouts::Kind::Upper;
constexpr auto TIN = vexa::wb::layouts::Kind::Tin;

// The party columns most forms have: the payer's FEDERALID, then its phone, names, address lines and
// city line under its prefix ("P_Phone" ... "P_CSZ"); the recipient's TIN, names, one combined address
// column and city line under its prefix ("R_SSN" ... "R_ADDR", "R_CSZ"), ACCT_NO, FINISHED, VOID, the
// second-TIN-notice column where given, and the print table's "<prefix>FULLNAME".
PartyColumns commonParty(
    const QString& payerPrefix, const QString& recipientPrefix, const QString& secondTinNotice = {});

// The columns every export table begins with (payer and recipient), followed by the form's own.
std::vector<vexa::wb::layouts::ExportColumn> exportColumns(
    std::initializer_list<vexa::wb::layouts::ExportColumn> own);

// The payer and recipient columns an export row begins with: the form columns they come from.
struct ExportParty {
    QString payerTin; // FEDERALID
    QStringList payerName; // the two name lines, joined
    QString payerAddress1;
    QString payerAddress2;
    QString recipientTin;
    QStringList recipientName1; // joined into RNAME1
    QStringList recipientName2; // none: blank
    QStringList recipientAddress1;
    QStringList recipientAddress2;
    QString account;
};
// The usual payer (P_) and recipient (R_) columns, the recipient's address in `addressColumn`.
ExportParty usualExportParty(const QString& addressColumn = QStringLiteral("R_ADDR"));
// The sources of the columns exportColumns() begins with, then the form's own.
std::vector<ExportSource> exportSources(const ExportParty& party, std::vector<ExportSource> own);
// Export column and form column pairs, in the export table's order.
std::vector<ExportSource> exportBoxes(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs);
std::vector<ExportSource> operator+(std::vector<ExportSource> a, const std::vector<ExportSource>& b);

// A box of a form's screen; where its rules need more (what leaving it does, where its caption
// stands) they are set on the result.
Box formBox(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, int maxLength, BoxLayout layout, unsigned flags = 0);

// A box made an amount box: fifteen characters, commas stripped on save, and leaving it formats the
// amount and, where the box counts for the amount rule, marks an amount entered. `amountField` is such
// a box with its caption left where the form's own layout puts it.
Box asAmount(Box box);

// The VOID and CORRECTED marks above the form's boxes, where every 1099-style paper has them.
Box voidMark();
Box correctedMark();
// The payer's account number for the payee, under the payee's address where the 1099-style papers
// keep it.
Box accountNumber();
// The tab order of the family's screen: the CORRECTED mark, the recipient's boxes from his number
// to his city line (the payer's boxes are shown, not typed, and Tab passes them by), a third party's
// block, then the form's boxes in their order, the account number first where it leads them. The
// VOID mark, a box Tab passes by and a box kept out of view are left out.
QStringList screenTabOrder(const FormDescriptor& form);
// What a date box says of a year after the current one.
QString futureYearMessage();

// A form whose payee needs a name, any of first, last or second: "Please fill in the payee's name.",
// titled "Invalid Name".
NameAndTinRules payeeNameRequired();
Box amountField(const char16_t* column, const char16_t* control, const char16_t* label,
    const char16_t* caption, unsigned flags, BoxLayout layout);

// A first and a last name each required, each with its own message ("Please fill in the payee's
// first name.").
NameAndTinRules firstAndLastNames(const QString& role = QStringLiteral("payee"));

// The import of a form kept one per recipient whose sheet takes SSNs only, though its screen takes an
// EIN too: each fault worded "SSN", every row of a repeated TIN dropped, a recipient who has the
// form listed as "<holder> already has a <form>".
AppendRules ssnOnlyImport(const QString& holder);

// First and last names each on a new form (the payee's); a stored form is saved with any of first
// name, last name and second name line ("Please fill in the <storedRole>'s name.").
NameAndTinRules bothNamesOnNewForms(const QString& storedRole = QStringLiteral("payee"));

// The note beside lines of free text that the e-file cuts at `length` characters.
ScreenNote efileLengthNote(int length, BoxLayout at);

// The boxes right of the recipient block in two columns, each under a caption of two lines: the place
// of the box at a column and row of that grid, a box with its caption above it, and an amount box
// (commas stripped on save; leaving it marks an amount entered where it counts for the amount rule).
BoxLayout gridCell(int column, int row, int width = 3000);
Box captionAbove(Box box, int captionWidth = 0);
Box amountBox(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout layout);

// The boxes right of the recipient block in three narrower columns, for forms with more boxes than two
// columns hold: the place of a box at a column and row of that grid, and a box with its caption of
// two lines above it.
BoxLayout narrowCell(int column, int row, int width = 2280);
Box narrowCaptionAbove(Box box, int captionWidth = 2370);
// Below that grid, the state lines (two lines a pair, one-line captions over the first): the top of
// the first line of the pair, 0 for the first pair.
int stateLineTop(int pair);

FormDescriptor form1096();
FormDescriptor form1099A();
FormDescriptor form1099B();
FormDescriptor form1099C();
FormDescriptor form1099CAP();
FormDescriptor form1099DIV();
FormDescriptor form1099G();
FormDescriptor form1099H();
FormDescriptor form1099INT();
FormDescriptor form1099LTC();
FormDescriptor form1099MISC();
FormDescriptor form1099OID();
FormDescriptor form1099PATR();
FormDescriptor form1099Q();
FormDescriptor form1099R();
FormDescriptor form1099S();
FormDescriptor form1099MSA();
FormDescriptor formW2G();
FormDescriptor form1098();
FormDescriptor form1098E();
FormDescriptor form1098T();
FormDescriptor form3921();
FormDescriptor form3922();
FormDescriptor form5498();
FormDescriptor form5498ESA();
FormDescriptor form5498MSA();
FormDescriptor formW2();
FormDescriptor formW2C();
FormDescriptor formW3();
FormDescriptor formW3C();

} // namespace vexa::forms::catalog
