#pragma once
// A printed 1096 or W-3 shows the payer's contact details from its own stored rows. Choosing the
// transmittal in the print selection window brings them up to date from the payer: the contact
// name, e-mail, both address lines, telephone and fax of the chosen payer go into that payer's
// rows of every filing method. Other payers' rows are left as they are.
#include <QString>

namespace TransmittalContacts {

enum class Result {
    Done, // the payer's rows hold its details (also when it has no such row)
    NoPayer, // no payer number: nothing ran
    Failed, // the statement failed and changed nothing; the failure is logged
};

Result Copy1096ContactFromCompany(const QString& payerId);
Result CopyW3ContactFromCompany(const QString& payerId);

} // namespace TransmittalContacts
