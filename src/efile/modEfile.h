#pragma once
// Electronic filing export: the picked forms of one payer and one form type checked, written to the
// upload workbook and marked exported, and the reset of those marks. Both keep the payer's
// transmittal rows by filing method in step with the marks. No windows: the export window fills a
// request, answers the file choice and words the result.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace modEfile {

// The steps of putting the upload workbook on the disk, in their order. A crash before Committed
// leaves no new file and no marks; from Committed on, the marks and a complete, synced workbook,
// which the next start or export puts in place when the crash came before Placed.
enum class FileStep {
    Recorded, // the temporary file's name and the target are recorded in the database
    Written, // the temporary file is written in full and synced
    Committed, // the forms are marked exported, the record says the file is theirs
    Placed, // the temporary file carries the chosen name
};

struct Request {
    int companyId = 0; // the payer's COMPANYID
    QString formKey; // one of exportKeys()
    QList<std::pair<int, QString>> picked; // (PERSID, ID_CLIENT) of each picked form, in list order
    // Asked once the picked forms passed the check, with the dialog's title ("Create 1099MISC
    // Spreadsheet"): the path to write, or nothing when the user cancelled.
    std::function<std::optional<QString>(const QString& title)> chooseFile;
    // The status line: "Checking errors ...", "Please wait ...".
    std::function<void(const QString& status)> progress;
    // Told each step of writing the file once it is done (tests stop the run there, as a crash would).
    std::function<void(FileStep step)> stepDone;
};

// One recipient address fault, as the recipient error list shows it.
struct AddressFault {
    int persId = 0;
    QString clientId;
    QString tin; // RFIN
    QString text; // "Missing Address" ...
};

struct Result {
    enum class Outcome {
        Done, // exported (or reset) `count` forms
        AddressFaults, // the check found faults: nothing marked, no file; the error list holds them
        Cancelled, // the file choice was cancelled: nothing marked
        Failed, // nothing marked; `why` says why
    };
    Outcome outcome = Outcome::Failed;
    int count = 0;
    QList<AddressFault> faults;
    QString why;
    QString path; // the workbook written
    // Words the user is told beside the outcome, whatever it is: an interrupted export's workbook
    // put in place or kept, a workbook whose folder the disk did not confirm.
    QString notice;
};

// The recipient error list's file type of a form key's export ("Export 1099MISC").
QString errorFileType(const QString& formKey);

// Checks the picked forms (staged, completed and checked as the workbook would receive them); with
// faults, replaces this payer's error rows of this file type in TempPayeeErr and stops. Otherwise
// asks for the file, records the name of a temporary file beside it and, in one transaction, stages
// the forms into Export_<key>, marks them exported, recomputes the payer's transmittal rows of both
// filing methods (the W-3 rows for the W-2, the 1096 rows for the others), writes and syncs the
// workbook to the temporary file, empties the table and records the file as exported; once that is
// committed, the file takes the chosen name. A file that cannot take it undoes the marks. An export
// first settles what an interrupted one left (settleInterruptedExports); before that, a database the start
// could not bring up to date is brought up (modStartup::UpgradeBeforeWrite), and one that still cannot be
// exports nothing and says why.
Result exportForms(const Request& request);

// What an export cut short by a crash left: a temporary workbook the database records as exported is
// put in place under its chosen name (the forms are marked exported), tried once: one that cannot
// take it stays under its temporary name, its record goes and `told` names it, so that it never
// takes the place of a file put there later; any other recorded temporary file of the program's is
// removed. Run at start and before every export. Returns the workbooks put in place; `told` gets
// what the user is told of each (empty when nothing was left).
QStringList settleInterruptedExports(QString* told = nullptr);

// Marks the picked exported forms not exported again and recomputes the transmittal rows as the
// export does, in one transaction. No file is asked for.
Result resetExported(const Request& request);
// The question before that reset: how many forms of which type go back among the forms to export, that
// none is deleted, and the electronic filing's transmittal that then counts only those still exported.
QString resetQuestion(const Request& request);
// The question before an export that leaves the paper transmittal of the type without a form, where
// what its screen typed on it goes with it; empty where nothing is to be asked; nothing when the
// transmittal could not be read.
std::optional<QString> exportQuestion(const Request& request);

// What an export or a reset with nothing picked still does (each runs it): no form is marked, but the
// payer's transmittal rows of the form type follow his forms as they are now, so a row whose forms
// have all gone goes. Nothing when they do; else why not.
std::optional<QString> followForms(int companyId, const QString& formKey);

} // namespace modEfile
