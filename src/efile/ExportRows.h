#pragma once
// One staged row of an export table and what is done to it before it reaches the upload workbook:
// built from the form's stored record read as typed (apostrophes restored in the copy only, asTyped),
// completed from the payer's and the recipient's records, its marks, names, telephones, descriptions
// and addresses cleaned, and checked. Pure functions over values: the export run reads the rows, these shape
// them.
#include "efile/ExportPlan.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace modEfile {

// The values of one export row, one per column of the plan's layout.
struct ExportRow {
    const ExportPlan* plan = nullptr;
    QStringList values;
    // The payer's country code as his record keeps it: none (or "US") for an address in the United
    // States. Not an export column: the check reads it.
    QString payerCountry;
    // Why the form's own address, which its print shows, is not the record's the row is filed with
    // (formAddressFault); empty when it is.
    QString formAddress {};
    // The name (as typed) of another recipient of the payer who holds the same TIN, an earlier
    // import's twin of this one; nothing when none does.
    std::optional<QString> twin {};

    QString value(const QString& column) const { return values.value(plan->index(column)); }
    void set(const QString& column, const QString& text) { values[plan->index(column)] = text; }
};

// The payer's record as the export completes a row from it, its texts as typed (asTyped).
struct PayerDetails {
    QString city, state, zip, telephone;
    QString country; // the country code: none in the United States
    // His numbers, which tell the kind of the payer's number a form keeps.
    QString ein {};
    QString ssn {};
};
// The recipient's record under the same payer, its texts as typed.
struct RecipientDetails {
    QString address1, address2, city, state, zip;
};
struct Completion {
    std::optional<PayerDetails> payer;
    std::optional<RecipientDetails> recipient;
    // W-2 only: the payer's first W-3 row, column to value; nothing when the payer has no W-3 row.
    std::optional<QHash<QString, QString>> w3;
};

// A staged record's value by its column's name (NULL as a null QVariant).
using Stored = std::function<QVariant(const QString&)>;

// The staged record as the user typed it: every column the storage keeps by the apostrophe rule (the
// plan's apostropheColumns: the form's masked columns, the payer's city, the recipient's street lines
// and city, a twin's name) with its double quotes back to apostrophes, every other column as stored.
// The export reads a record through this alone, so no column it files can keep the storage's mark.
Stored asTyped(const ExportPlan& plan, Stored stored);

// One form's row of the upload sheet from its staged record (`stored` by stagingSql's names), read
// through asTyped: staged (stageRow), completed from the payer's and the recipient's records and
// cleaned (fixUp), with the form's own address (formAddressFault) and the twin's name for the check.
ExportRow stageRecord(const ExportPlan& plan, const Stored& stored);

// The row staging makes of one form: `typed(column)` gives the form's value as typed (asTyped); a
// join is joinedParts of its parts, a NULL part counting as empty.
ExportRow stageRow(const ExportPlan& plan, const Stored& typed);
// Form columns joined into one export value (names, address lines): each part without the blanks
// around it, the empty ones left out, the rest joined with single blanks ("Lena Park", never
// "Lena  Park" for a name without a middle initial, nor a trailing blank for a payer without a
// second name line).
QString joinedParts(const QStringList& parts);
// A text value as the database stores it, its UTF-8 bytes read as the characters they hold. Where
// the bytes are not UTF-8 throughout (another tool wrote them), no character stands in for them
// unseen, as U+FFFD would: half of a surrogate pair written as three bytes of its own stays that
// half, and any other byte of no character reads as U+FFFF, both of which the check names.
QString storedText(QByteArrayView bytes);
// A value as the upload workbook holds it: each run of control characters (a line break, a tab,
// any other that a stored text may carry from before) is one blank.
QString uploadText(const QString& value);

// The payer kind and the employer kind the W-2 export writes: the last column in the order of
// payerKindColumns()/employerKindColumns() holding exactly "X" decides; with none, or no W-3 row,
// "941 (Regular)" and "None Apply".
QString payerKind(const std::optional<QHash<QString, QString>>& w3);
QString employerKind(const std::optional<QHash<QString, QString>>& w3);

// Completes and cleans a staged row: the payer's city, state, ZIP and telephone; the recipient's
// city, state and ZIP (and, except on the W-2, both address lines); the marks as "TRUE"/"FALSE"; an
// empty first name line taking the second; telephones as ###-###-####; the payer's number, where it is
// nine bare digits, laid out by the kind the payer's record gives it (payerNumberByKind: his EIN as
// ##-#######, his SSN as ###-##-####, digits of neither left for the check); names and address lines trimmed
// and cleaned, line 2 moved up to an empty line 1; the city cleaned; a ZIP+4 of either ZIP code cut to its
// five digits (another shape stays whole, for the check to name).
void fixUp(ExportRow& row, const Completion& completion);

// A form whose own address is part of one (a street without its city line, or a city line without its
// street; a line of nothing but commas and blanks is none) prints it so while the row is filed with the
// record's: named, so it is mended on the form's screen before it is filed.
QString formAddressFault(const QStringList& street, const QString& cityLine);

// The one fault of a fixed-up row, the first that applies: another recipient of the payer holding the
// recipient's TIN (twin), a missing address line, city, state or ZIP code, a state or ZIP code the
// recipient window would refuse, the form's own address part of one
// (formAddress), a payer ZIP code the payer window would refuse ("Payer ZIP code wrong format"), a
// payer without a whole address in the United States (payerAddressFault), a recipient line longer
// than the form's e-file takes
// (the 1099-C's and 1099-S's 39 characters), a value longer than its export column, named as
// columnName() names it ("Box 4 longer than 39 characters: too long to e-file", the long description
// at 39; "Payer ZIP code longer than 10 characters: too long to e-file"), or a value holding a
// noncharacter, a lone half of a surrogate pair or a character that shows as nothing (a zero-width
// space, a direction mark), which no workbook can carry or the workbook would carry unseen ("Box 4
// holds a character that cannot be e-filed"), a payer's number of bare digits that are neither his EIN's
// nor his SSN's, or, on a form that takes an SSN only, a recipient's TIN not in the SSN's shape ("...
// the W-2 takes an SSN only"). Nothing is cut to fit, and nothing dropped.
// `knownState` is the States table's lookup.
std::optional<QString> rowFault(const ExportRow& row, const std::function<bool(const QString&)>& knownState);

// The payer's part of the check: a payer abroad, whose forms are filed on paper as a recipient's
// abroad are, or one whose street, city, state or ZIP code is missing, or whose state or ZIP code
// the payer window would refuse; nothing for a whole address in the United States.
std::optional<QString> payerAddressFault(
    const ExportRow& row, const std::function<bool(const QString&)>& knownState);

// A recipient's names as typed (apostrophes as apostrophes).
struct RecipientName {
    QString first, middle, last, suffix, name2;
};

// The name the user knows an export column by: its box ("Box 4"), or its words ("Payer ZIP code",
// "Recipient name"); empty for a column of neither.
QString columnName(const ExportPlan& plan, size_t column);

// How the upload workbooks would refuse a recipient of these names: his name lines joined and
// cleaned as each export does it, and one longer than its column named as rowFault() names it
// ("Recipient name longer than 40 characters"); each fault once, empty when every export takes the
// names.
QStringList recipientNameFaults(const RecipientName& name);

} // namespace modEfile
