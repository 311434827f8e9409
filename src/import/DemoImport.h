#pragma once
// The demonstration data: the payers, recipients, forms, transmittals, state numbers, account
// numbers and form alignments of a demonstration database take the place of the program's.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vexa::import {

// One table the demonstration data comes in through.
struct DemoTable {
    QString source; // the table of the demonstration database
    QString target; // the program's table
    QStringList keys; // columns without which its rows could not be placed
    bool required = true; // every demonstration database has it; the others are copied when present
    bool payersData = false; // payers and recipients (the rest is tax data)
};

// The tables copied, in their order: the 33 every demonstration database has, then the payers'
// notes, the 3921 and 3922 forms and the e-file log, which are copied when the file has them.
const std::vector<DemoTable>& demoTables();
// The tables emptied before the copy: the copied ones and the work tables that name payers.
const QStringList& demoClearedTables();

struct DemoImportResult {
    bool done = false;
    QString message; // why nothing was imported, for the user
    qint64 refusedRows = 0; // rows of the file the database would not take (left out)
};

// Opens the file read-only beside the program's database, checks that it has the tables and their
// key columns, then empties the program's tables and copies the file's rows (the columns both have)
// in one transaction, the list line of a recipient without a last name composed as every writer
// composes it and each TIN, state code and payer's e-mail stored as every writer stores it
// (modStartup::MendStoredTins, LayOutBareTins, MendStoredStateCodes, MendMaskedEmails and
// MendPartyStateCodes). A file that is missing, no
// database, incomplete or the program's own database changes nothing and says why, as does a program's
// database the start could not bring up to date and that still cannot be
// (modStartup::UpgradeBeforeWrite). `status` hears the texts of the two phases of the copy.
DemoImportResult importDemoDatabase(
    const QString& path, const std::function<void(const QString&)>& status = {});

} // namespace vexa::import
