#pragma once
// The recipient list import: a workbook's PayeeList sheet becomes recipients of the payer.
#include "forms/records/AddressReader.h"
#include "forms/records/ImportContext.h"
#include "forms/records/Person.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vexa::import {

// Reads the context's workbook, checks its rows and adds (or, in Overwrite, replaces) the payer's
// recipients in one transaction; faulty rows go to the recipient error list. Fills the counts.
//  - Add: the rows join the payer's recipients, numbered after its largest number; a TIN the
//    payer already has is listed as a "Duplicate TIN" and not added. Nothing else of the payer
//    changes.
//  - Overwrite: the payer's recipients, forms, transmittals and account numbers make way for the
//    rows.
// A file that cannot be read fails with the reader's reason, a workbook without the PayeeList sheet
// or without a recipient in the rows asked for fails with wrongSheetMessage(); both change nothing, as
// does a database the start could not bring up to date and that still cannot be
// (modStartup::UpgradeBeforeWrite). When counts.errors is not 0 the window tells the user with
// errorListMessage().
vexa::forms::ImportResult importRecipientList(vexa::forms::ImportContext& context);

// What the recipient list is called in the import window and in the error list.
QString payeeListEntry();
// A workbook without the PayeeList sheet, or with no recipient in the rows asked for.
QString wrongSheetMessage();
// The closing message when rows were refused, and its title.
QString errorListMessage();
QString errorListTitle();

// One row of the PayeeList sheet as it is loaded, as the recipient it becomes (the TIN in `ssn`):
// each cell trimmed and whole (the checks refuse one longer than its column), and names, addresses and
// the city stored by the apostrophe rule.
using PayeeRow = vexa::forms::PersonRow;

// The sheet's cells A to O of one row as a PayeeRow (missing cells read empty).
PayeeRow payeeRow(const QStringList& cells);
// A row with neither a TIN nor a name (first, last or second name line) is a stray cell's, no
// recipient, and is passed over without a word. A row with a name and no TIN is listed by its sheet row
// ("No TIN: this row was not imported (sheet row 5)"), as the form imports list theirs
// (vexa::forms::SheetRowJudge), and a row holding a formula without its value with the form imports'
// note for it (vexa::forms::formulaNote): neither is loaded, both are counted among the rows and errors.
bool isBlankPayeeRow(const PayeeRow& row);
// The telephone as stored: without its dashes, laid out as "(###) ###-####"; an empty one stays empty.
QString payeePhone(const QString& phone);

// A row the import refuses, with the reason the error list gives.
struct RefusedPayee {
    PayeeRow row;
    QString note; // "Duplicate TIN", "TIN not in proper format", "Incorrect TIN", "Invalid TIN" ...
};

struct CheckedPayees {
    std::vector<PayeeRow> accepted; // in sheet order
    // the duplicates, then the faulty TINs (none: "No TIN: ..."), each in sheet order; the import puts
    // the rows its reading refused first
    std::vector<RefusedPayee> refused;
};

// Puts the loaded rows right (the middle initial as its box types it, telephone layout, "/" in a TIN as
// "-", the province by the apostrophe rule) and sorts them: every row of a TIN that occurs more than
// once, or that is among `payerTins` (upper case), is a "Duplicate TIN" (a row without a TIN repeats no
// one: it is refused with vexa::forms::noTinNote); a TIN of the wrong shape is
// refused with its fault, and a row with a value the readers refuse with that value's
// (payeeValueFault); the rest are accepted.
CheckedPayees checkPayees(std::vector<PayeeRow> rows, const QSet<QString>& payerTins = {},
    const QSet<QString>& countries = {}, const std::function<bool(const QString&)>& knownState = {},
    const QList<vexa::forms::Country>& countryNames = {});
// The first value of a row the recipient window and the form import would not take, as the error list
// notes it ("Too long: <heading>", "Not a state code: State" ...), or an empty text: a cell longer than
// its column or holding a control character, a state the States table (`knownState`; by default
// FormRecords::knownState) lacks, a ZIP code of another shape, a country code `countries` lacks ("US"
// is an address in the United States, kept without one), a row with both a United States and a
// foreign address, or a row with part of an address, or with one whose city line the city line reader
// would not read back (vexa::forms::stagedAddressFault; the country named as `countryNames` names it).
// The state and country code are put as stored.
QString payeeValueFault(PayeeRow& row, const QSet<QString>& countries,
    const std::function<bool(const QString&)>& knownState = {},
    const QList<vexa::forms::Country>& countryNames = {});

} // namespace vexa::import
