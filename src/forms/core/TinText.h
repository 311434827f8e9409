#pragma once
// A TIN as it is stored: the blanks a paste, a cell or a file brings around it, and a payer's number
// that an earlier version stored as bare digits. Below the records' TIN reader, so that the upgrade of
// an older database and the e-file judge a stored TIN as every path that writes one does.
#include <QString>

namespace vexa::forms {

// A TIN without the blanks around it: spaces of every kind (a no-break space, a thin one, an
// ideographic one) and tabs, which a paste, a cell or a file brings as easily as a plain space. Every
// path a TIN comes in by drops them before its kind, its shape or who holds it is asked.
QString trimTin(const QString& text);
// Whether a TIN carries such a blank before or after it (one stored so by an earlier version).
bool tinHasBlankAround(const QString& tin);
// Every character trimTin drops, each once: for a statement that must judge a stored TIN as it does.
const QString& tinBlanks();

// A payer's number (a form's copy of it, or his record's own) laid out by the kind his record gives it:
// without the blanks around it, and nine bare digits laid out as his EIN (##-#######) where they are
// the digits of his EIN, as his SSN (###-##-####) where they are those of his SSN. Digits that are both
// or neither stay bare, since nothing tells their kind: an SSN is never laid out as an EIN. Any other
// text is only trimmed.
QString payerNumberByKind(const QString& stored, const QString& ein, const QString& ssn);
// Whether a payer's number is nine bare digits, whose kind the e-file cannot tell from its shape.
bool tinIsBareDigits(const QString& tin);
// The TIN a box shows of what was pasted or stored: without the blanks around it, and nine bare digits
// (as an earlier version stored them) laid out in the kind's shape (###-##-#### for an SSN, ##-#######
// for an EIN), as the digits typed would be, so that the save takes what the box shows. Any other text
// is shown as it is, for the reader to judge.
QString tinShownAs(const QString& tin, bool ssn);

} // namespace vexa::forms
