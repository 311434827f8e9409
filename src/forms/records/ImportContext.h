#pragma once
// What one import of a payer's forms from a workbook or a staged text file needs and tells: the
// import window fills it from its boxes, hands it to the form's append, and words what comes back.
// The append reads no window and shows nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vexa::forms {

namespace append {
class Staging;
}

// The payer's copy that every imported form row carries, as the payer window hands it over.
struct PayerCopy {
    QString tin {}; // the payer's EIN, or its SSN when it has no EIN
    QString name {};
    QString name2 {};
    QString address1 {};
    QString address2 {};
    QString cityLine {}; // city, state and ZIP in one line
    QString phone {};
};

enum class ImportMode {
    Add, // the imported forms join the payer's forms of the type
    Overwrite, // the imported forms replace them
};

// How the first-name column is read when it holds the whole name.
enum class NameLayout {
    Separate, // first and last names stand in their own columns
    FirstSpaceLast, // "Mary Ann Smith": "Mary" and "Ann Smith"
    LastCommaFirst, // "Smith, Mary"
    FirstCommaLast, // "Mary, Smith"
};

// The counts the import window shows.
struct ImportCounts {
    int original = 0; // staged rows with a TIN or a name or amount without one, before the checks
    int errors = 0; // rows refused (one without a TIN among them), each counted once whatever its notes
    int listed = 0; // notes in the payer's error list of the form type (refused rows and kept ones)
    int total = 0; // rows left to append
    int appended = 0; // forms the append stored
};

struct ImportContext {
    int companyId = 0; // the payer (COMPANYID)
    PayerCopy payer;
    int rowCount = 0; // forms in the workbook: its rows 2 to rowCount + 1
    QString path; // the workbook
    ImportMode mode = ImportMode::Add;
    NameLayout nameLayout = NameLayout::Separate;
    bool splitAddress = false; // the first address line holds "street, city, ST ZIP"
    QString correctionYear; // the year the imported forms correct, for a form that asks one

    // Called with each status text; returning false cancels the import, which then changes nothing.
    std::function<bool(const QString& status)> progress;
    // Hands a status to progress; false when the import is to stop there. A status worded per row is
    // better built only when progress is set.
    bool report(const QString& status) const { return !progress || progress(status); }
    // The count of a sheet's rows read so far, `records` of them, the last one where `last`: given on
    // the first row, every hundredth and the last, since a status built for each of tens of thousands of
    // rows costs more than reading them. Each is also the user's chance to cancel.
    bool reportRead(qint64 records, bool last) const
    {
        if (!progress || !(records == 1 || records % 100 == 0 || last))
            return true;
        return progress(QStringLiteral("Reading: %1 records").arg(records));
    }

    ImportCounts counts;
    // Things the user should know although the import went on (each given once per import).
    QStringList notices;
    // An Overwrite's removed forms as the form's step after the append needs them: the values of the
    // descriptor's removedColumn among them, each once.
    QStringList removed;
    // An Overwrite's removed forms that were exported for electronic filing, by recipient and form
    // number: the imported form that takes the place of one keeps its export mark.
    QList<std::pair<int, QString>> exportedRemoved;
    // The recipients the append inserted or wrote (each once), for the steps after it that tidy only
    // what the import touched.
    QList<int> touchedRecipients;
    // The rows the workbook's clean-up left, held in memory: the append that follows takes them instead
    // of the staging table's.
    std::shared_ptr<append::Staging> staged;
    // The staged rows serve the next append only, whatever it ends in: it lets each row go once the row
    // is stored, rather than keep them all for another try.
    bool stagedForOneAppend = false;
};

// How a step of an import ended. A failed or cancelled step has left the database as it was.
struct ImportResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QString message; // for the user when the step failed

    static ImportResult failed(const QString& message) { return { Status::Failed, message }; }
    // A database step of the import failed: when the file could not take the change (read-only,
    // held by another program, disk full) the message says so instead of `message`.
    static ImportResult databaseFailed(const QString& message);
    static ImportResult cancelled() { return { Status::Cancelled, {} }; }
    bool done() const { return status == Status::Done; }
};

} // namespace vexa::forms
