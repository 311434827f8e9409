#pragma once
// Judging the staged rows of the spreadsheet append: each step puts a row's values right or refuses the
// row, on the values in memory and on what JudgeInput was given of the database, and lists its notes in
// the ErrorList, which the storing step writes. No step here asks the database.
#include "forms/records/AppendRows.h"

namespace vexa::forms::append {

// Lone zeros leave the amounts (where a zero is no amount), then the rows without a TIN are taken out
// (SheetRowJudge): those that hold a name or an amount are returned, to be named and counted; a stray
// cell's row goes without a word.
std::vector<Staging::Row*> dropRowsWithoutTin(const FormDescriptor& form, Staging& staging);
// Lists each row dropRowsWithoutTin returned with noTinNote and its sheet row.
void listRowsWithoutTin(
    const FormDescriptor& form, const std::vector<Staging::Row*>& rows, ErrorList& errors);
// Puts every row left right: amounts written with two decimals, marks "X" (the first of an exclusive
// group kept), whole names and addresses split as the context says, the middle initial in capitals,
// telephone numbers laid out, TINs reshaped. The values no row may keep are added to `refused` (an
// address is kept whole or none: stagedAddressFault). Returns the rows formatted.
int formatRows(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    Staging& staging, std::vector<RefusedValue>& refused);
TinGroups groupByTin(const FormDescriptor& form, Staging& staging);
// Lists every row of a repeated TIN (and takes them out where the form drops repeats).
void listRepeats(
    const FormDescriptor& form, const Staging& staging, const TinGroups& groups, ErrorList& errors);
void listRefusedValues(const FormDescriptor& form, const Staging& staging,
    const std::vector<RefusedValue>& refused, ErrorList& errors);
// Lists and takes out every row of a TIN of a wrong shape; its repeat reports take the fault.
void checkTins(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors);
// Lists every row of a TIN whose later rows name someone else than its first (taken out where the
// form says so); its repeat reports take the first fault.
void checkNames(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors);
// The form's staged checks: a TIN with a refused value is listed per fault and taken out whole.
void runStagedChecks(const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors);
// The save's own checks (`check`; none: nothing is judged) of each row left, on the form the row
// becomes, as the screen shows it once stored: a row the save would refuse is listed with the save's
// message and taken out; the other rows of its TIN stay.
// Each row kept takes `rules`' finished test's verdict on that form, for the append to store. The save's
// check looks a state code up in the States table unless a KnownStatesMemo told of it lives (see
// readJudgeInput).
void checkAsSaved(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    Staging& staging, TinGroups& groups, ErrorList& errors, SaveCheck check,
    const FormRules* rules = nullptr);
// A TIN the payer already holds under another first or last name than the row's (compared as
// checkNames compares them: letter case aside, after the apostrophe rule): the row is listed with the
// note two rows of one workbook get, with the way out (the name changed in the recipient window first),
// and taken out, in an Overwrite as in an Add. The held names are `input`'s.
void checkHeldNames(const FormDescriptor& form, const JudgeInput& input, const Staging& staging,
    TinGroups& groups, ErrorList& errors);
// Whether two staged addresses of one recipient, each given whole and read by the readers, are one:
// their texts alike but for letter case, and their ZIP codes alike or a ZIP+4 and its five digits. The
// ZIP code they keep (the longer), or nothing for two addresses.
std::optional<QString> sameAddress(const Recipient& first, const Recipient& later);
// One address per recipient in a workbook: the first whole address among the rows of a TIN left is his,
// and every other row of it left takes it (a row without an address, and one giving it again, the longer
// ZIP code kept). A later row whose address is another is listed ("Another address than an earlier row
// of this TIN") and taken out; the other rows of the TIN stay.
void keepOneAddressPerRecipient(
    const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors);
// Every row left whose form is stored without an address (none in the row, after the rows of its TIN
// shared theirs, and none held for its recipient) is listed with noAddressNote() and kept: the e-file
// refuses the form until one is given, and is told now rather than then.
void noteMissingAddresses(const FormDescriptor& form, const JudgeInput& input, const Staging& staging,
    const TinGroups& groups, ErrorList& errors);
// One form per recipient: a recipient who has one keeps it in an Add, and a TIN staged again brings
// no second form (`input` holds the TINs with forms); such rows are listed and taken out.
void keepOnePerRecipient(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    const Staging& staging, TinGroups& groups, ErrorList& errors);

} // namespace vexa::forms::append
