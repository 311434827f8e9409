#include "efile/modEfile.h"

#include "common/DBObj.h"
#include "common/SchemaUpgrades.h"
#include "common/WriteFailure.h"
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/SheetTemplates.h"
#include "forms/records/StoredForms.h"
#include "platform/db/TableDef.h"
#include "platform/os/SavedFile.h"
#include "platform/vb/vb.h"
#include "platform/workbook/WorkbookWriter.h"
#include "transmittals/FormsRemoved.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace modEfile {

namespace {

using Key = std::pair<int, QString>;

// A step the command cannot go on from: the transaction is rolled back and `why` is the result.
struct Stop {
    QString why;
};

const QString kNothingPicked = u"Please select employee(s)/payee(s) to export."_s;
const QString kGone = u"A picked form is no longer there or was exported already. Refresh the list and "
                      "pick the forms again."_s;
const QString kNothingExported = u"Nothing was exported."_s;

Key keyOf(int persId, const QString& clientId)
{
    return { persId, vexa::vb::Trim(clientId) };
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

struct StagedForm {
    Key key;
    ExportRow row;
};

// The picked forms staged and fixed up, in the order they were picked; throws Stop when one of them
// is not a form of the payer waiting for export.
std::vector<StagedForm> stagePicked(const ExportPlan& plan, const Request& request)
{
    QHash<Key, int> picked; // to its place in the list
    QList<Key> order;
    for (const auto& [persId, clientId] : request.picked) {
        const Key k = keyOf(persId, clientId);
        if (!picked.contains(k)) {
            picked.insert(k, static_cast<int>(order.size()));
            order << k;
        }
    }

    auto rs = dbObj().GetDBHandle()->OpenRecordset(
        stagingSql(plan), vexa::db::dbOpenSnapshot, { request.companyId });
    // The statement names its columns as the plan and this function spell them.
    QHash<QString, int> field;
    for (int i = 0; i < rs->FieldCount(); ++i)
        field.insert(rs->Fields(i).Name(), i);
    // A text as its stored bytes hold it, so that bytes of no character are named by the check.
    const auto at = [&](const QString& name) {
        const int i = field.value(name, -1);
        if (const std::optional<QByteArrayView> bytes = rs->utf8Text(i))
            return QVariant(storedText(*bytes));
        return rs->value(i);
    };

    std::vector<std::vector<StagedForm>> byPlace(static_cast<size_t>(order.size()));
    for (; !rs->Eof(); rs->MoveNext()) {
        const Key k = keyOf(at(u"PERSID"_s).toInt(), text(at(u"ID_CLIENT"_s)));
        const auto place = picked.constFind(k);
        if (place == picked.cend())
            continue;
        ExportRow row = stageRecord(plan, at);
        byPlace[static_cast<size_t>(place.value())].push_back({ k, std::move(row) });
    }

    std::vector<StagedForm> staged;
    for (auto& forms : byPlace) {
        if (forms.empty())
            throw Stop { kGone };
        for (StagedForm& f : forms)
            staged.push_back(std::move(f));
    }
    return staged;
}

QString sheetText(const ExportRow& row, const QString& column)
{
    return row.value(column);
}

// This payer's rows of this file type in the recipient error list, replaced by `faults`.
void storeFaults(
    const ExportPlan& plan, int companyId, const std::vector<std::pair<const ExportRow*, QString>>& faults)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString fileType = errorFileType(plan.key);
    db.Execute(u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s, { companyId, fileType });
    for (const auto& [row, fault] : faults) {
        db.Execute(
            u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
            "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) "
            "VALUES (?, ?, ?, '', '', ?, ?, '', ?, ?, ?, ?, ?, ?, ?, '')"_s,
            { companyId, sheetText(*row, u"RFIN"_s), sheetText(*row, u"RNAME1"_s),
                sheetText(*row, u"RNAME2"_s), sheetText(*row, u"RADDRESS1"_s), sheetText(*row, u"RCITY"_s),
                sheetText(*row, u"RSTATE"_s), sheetText(*row, u"RZIP"_s), sheetText(*row, u"RPHONE"_s),
                sheetText(*row, u"RACCT"_s), fileType, fault });
    }
}

void createExportTableIfMissing(const ExportPlan& plan)
{
    if (!dbObj().TableExists(plan.form->exportTable) && !dbObj().createExportTable(plan.key))
        throw Stop { u"The export table could not be made."_s };
}

// The payer's transmittal rows of the form type, electronic first, then paper. Throws Stop when they
// could not be stored: the file's fault (a failing disk, a lock) named when it is to blame, as every
// other step of the command names it, then `outcome`, what the command's rollback leaves.
void recomputeTransmittals(const ExportPlan& plan, int companyId, const QString& outcome)
{
    const auto stop = [&outcome](const QString& what) {
        return Stop { WriteFailure::message(what + u' ' + outcome, outcome) };
    };
    if (plan.w2) {
        if (!modW3::storeW3Rows(companyId))
            throw stop(u"The W-3 totals could not be brought up to date."_s);
        return;
    }
    if (mod1096::Compute1096TotalsEfile(companyId, plan.key) == mod1096::StoreResult::Failed
        || mod1096::Compute1096TotalsPaper(companyId, plan.key) == mod1096::StoreResult::Failed)
        throw stop(u"The 1096 totals could not be brought up to date."_s);
}

// Fills Export_<key> with the rows (one prepared insert), reads it back in table order into the
// workbook's one sheet and empties it again.
void writeThroughTable(
    const ExportPlan& plan, const std::vector<StagedForm>& staged, vexa::wb::WorkbookWriter& writer)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString table = vexa::db::quoteIdent(plan.form->exportTable);
    QStringList columns;
    QStringList marks;
    for (const auto& c : plan.layout->columns) {
        columns << vexa::db::quoteIdent(QString::fromLatin1(c.name));
        marks << u"?"_s;
    }
    db.Execute(u"DELETE FROM "_s + table);
    const QString insert = u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s
        + marks.join(u", "_s) + u')';
    for (const StagedForm& f : staged) {
        QVariantList values;
        values.reserve(f.row.values.size());
        for (const QString& v : f.row.values)
            values << v;
        db.Execute(insert, values);
    }

    const int sheet = vexa::wb::addExportSheet(writer, *plan.layout);
    auto rs
        = db.OpenRecordset(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + table + u" ORDER BY rowid"_s,
            vexa::db::dbOpenSnapshot);
    int row = vexa::wb::layouts::kExportHeadingRows + 1;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = rs->value(c);
            if (!v.isNull() && !v.toString().isEmpty())
                writer.writeText(sheet, row, c + 1, uploadText(v.toString()));
        }
    }
    db.Execute(u"DELETE FROM "_s + table);
}

void markExported(const ExportPlan& plan, int companyId, const QList<Key>& keys, const QString& mark)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString sql = u"UPDATE "_s + vexa::db::quoteIdent(plan.form->table)
        + u" SET EFILE = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s;
    for (const Key& k : keys)
        db.Execute(sql, { mark, companyId, k.first, k.second });
}

// The upload workbooks on their way to the disk: the temporary file, the name the user chose and
// whether the forms in it are marked exported ("exported") or not yet ("writing"). A row outlives
// its export only when a crash cut it short; settleInterruptedExports() finishes or undoes it.
const QString kFileTable = u"EfileExportFile"_s;
const QString kWriting = u"writing"_s;
const QString kExported = u"exported"_s;

void ensureFileTable(vexa::db::Database& db)
{
    db.Execute(u"CREATE TABLE IF NOT EXISTS [EfileExportFile] (TEMPFILE LONGTEXT COLLATE NOCASE NOT NULL, "
               "TARGET LONGTEXT COLLATE NOCASE NOT NULL, STATE VARCHAR(10) COLLATE NOCASE NOT NULL)"_s);
}

// A name beside the target that no file has: hidden, and telling whose it is.
QString temporaryName(const QString& target)
{
    const QFileInfo info(target);
    for (;;) {
        const QString name = info.absoluteDir().filePath(u".%1.%2.part"_s.arg(info.fileName(),
            QString::number(QRandomGenerator::global()->generate64() & 0xffffffffffffULL, 16)));
        if (!QFileInfo::exists(name))
            return name;
    }
}

// Forgets a file that did not become an export: the temporary file goes, then its record (a
// record that cannot go now is settled by the next start or export).
void dropFile(const QString& temporary)
{
    QFile::remove(temporary);
    try {
        dbObj().GetDBHandle()->Execute(u"DELETE FROM [EfileExportFile] WHERE TEMPFILE = ?"_s, { temporary });
    } catch (const vexa::vb::VbError&) {
    }
}

// Until disarmed, drops the recorded temporary file when the run leaves before its commit.
class FileInFlight {
public:
    explicit FileInFlight(QString temporary)
        : m_temporary(std::move(temporary))
    {
    }
    ~FileInFlight()
    {
        if (m_armed)
            dropFile(m_temporary);
    }
    FileInFlight(const FileInFlight&) = delete;
    FileInFlight& operator=(const FileInFlight&) = delete;
    void disarm() { m_armed = false; }

private:
    QString m_temporary;
    bool m_armed = true;
};

void stepDone(const Request& request, FileStep step)
{
    if (request.stepDone)
        request.stepDone(step);
}

void report(const Request& request, const QString& status)
{
    if (request.progress)
        request.progress(status);
}

Result failed(const QString& why)
{
    Result r;
    r.outcome = Result::Outcome::Failed;
    r.why = why;
    return r;
}

// A change the database did not take: named by the file's fault (another program's lock, a full
// disk, a read-only file) when it is to blame.
Result notExported(const QString& why)
{
    return failed(WriteFailure::message(why, kNothingExported));
}

// A committed export whose file cannot take its name: the marks are taken back, so the forms wait
// for the next export as before, and the file goes. When even that fails, the record stays and the
// next start or export puts the file in place. Returns what the user is told.
QString undoExport(const ExportPlan& plan, int companyId, const QList<Key>& keys, const QString& temporary,
    const QString& why)
{
    try {
        auto tx = dbObj().transaction();
        markExported(plan, companyId, keys, u"N"_s);
        recomputeTransmittals(plan, companyId, kNothingExported);
        dbObj().GetDBHandle()->Execute(u"DELETE FROM [EfileExportFile] WHERE TEMPFILE = ?"_s, { temporary });
        if (tx.commit()) {
            QFile::remove(temporary);
            return why + u' ' + kNothingExported;
        }
    } catch (const Stop&) {
    } catch (const vexa::vb::VbError&) {
    }
    return why
        + u" The forms stay marked exported; the workbook is kept as %1 and takes its name at the next start or export."_s
              .arg(temporary);
}

// The request's plan, or the reason it cannot run.
const ExportPlan* checkedPlan(const Request& request, QString& why)
{
    const ExportPlan* plan = exportPlan(request.formKey);
    if (!plan)
        why = u"Forms of the type \"%1\" are not exported for e-filing."_s.arg(request.formKey);
    else if (request.companyId <= 0)
        why = u"Please select a payer."_s;
    else if (!dbObj().isOpen())
        why = vexa::vb::VbError(91).description;
    return why.isEmpty() ? plan : nullptr;
}

// The payer's transmittal rows of the form type as his forms give them, in one transaction: nothing
// when they are, else why not.
std::optional<QString> transmittalsFollow(const ExportPlan& plan, int companyId)
{
    const QString outcome = u"The transmittals keep the figures last stored."_s;
    try {
        auto tx = dbObj().transaction();
        recomputeTransmittals(plan, companyId, outcome);
        if (tx.commit())
            return std::nullopt;
        return WriteFailure::message(u"The transmittal totals could not be brought up to date."_s, outcome);
    } catch (const Stop& s) {
        return s.why;
    } catch (const vexa::vb::VbError& e) {
        return WriteFailure::message(e.description, outcome);
    }
}

} // namespace

std::optional<QString> followForms(int companyId, const QString& formKey)
{
    Request request;
    request.companyId = companyId;
    request.formKey = formKey;
    QString why;
    const ExportPlan* plan = checkedPlan(request, why);
    if (!plan)
        return why;
    return transmittalsFollow(*plan, companyId);
}

QString errorFileType(const QString& formKey)
{
    const ExportPlan* plan = exportPlan(formKey);
    return plan ? QString(plan->form->exportTable).replace(u'_', u' ') : QString();
}

namespace {

// Whether `temporary` has the shape temporaryName() gives: a file of the program's own, which alone
// a clean-up may remove.
bool isTemporaryName(const QString& temporary)
{
    static const QRegularExpression shape(u"^\\..+\\.[0-9a-f]{1,12}\\.part$"_s);
    return shape.match(QFileInfo(temporary).fileName()).hasMatch();
}

} // namespace

QStringList settleInterruptedExports(QString* told)
{
    QStringList placed;
    QStringList words;
    const auto tell = [&] {
        if (told)
            *told = words.join(vexa::vb::vbCrLf + vexa::vb::vbCrLf);
    };
    if (!dbObj().isOpen())
        return placed;
    vexa::db::Database& db = *dbObj().GetDBHandle();
    try {
        if (!dbObj().TableExists(kFileTable))
            return placed;
        auto rs = db.OpenRecordset(
            u"SELECT rowid, TEMPFILE, TARGET, STATE FROM [EfileExportFile] ORDER BY rowid"_s,
            vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const qint64 row = rs->value(0).toLongLong();
            const QString temporary = text(rs->value(1));
            const QString target = text(rs->value(2));
            const bool exported = text(rs->value(3)) == kExported;
            if (QFileInfo::exists(temporary) && isTemporaryName(temporary)) {
                if (exported) {
                    // Tried once, and told either way: a workbook left waiting would later take the
                    // place of whatever the user has put under that name since.
                    try {
                        const QString unconfirmed = vexa::wb::placeFile(temporary, target);
                        placed << target;
                        words << u"The workbook of an e-file export that was cut short has now taken its "
                                 "name:"_s
                                + vexa::vb::vbCrLf + QDir::toNativeSeparators(target)
                                + (unconfirmed.isEmpty() ? QString() : vexa::vb::vbCrLf + unconfirmed);
                    } catch (const vexa::wb::WorkbookError& e) {
                        words << u"The workbook of an e-file export that was cut short could not take its "
                                 "name:"_s
                                + vexa::vb::vbCrLf + e.message() + vexa::vb::vbCrLf
                                + u"It is kept as %1, and the forms in it stay marked exported. Give that "
                                  "file a name of your own, or reset those forms and export them again."_s
                                      .arg(QDir::toNativeSeparators(temporary));
                    }
                } else if (!QFile::remove(temporary)) {
                    continue;
                }
            }
            db.Execute(u"DELETE FROM [EfileExportFile] WHERE rowid = ?"_s, { row });
        }
    } catch (const vexa::vb::VbError&) {
        // A database that cannot be read or written now: the records wait for the next try.
    }
    tell();
    return placed;
}

namespace {

// The interrupted exports settled and the picks read and checked, in one transaction, so that the export
// waits for another program's lock once: the picks staged in `staged`, or what the export ends with (the
// address faults listed, or why nothing was exported).
std::optional<Result> checkPicks(
    const ExportPlan& plan, const Request& request, std::vector<StagedForm>& staged, QString& settled)
{
    Result result;
    std::vector<std::pair<const ExportRow*, QString>> faulty;
    auto tx = dbObj().transaction();
    settleInterruptedExports(&settled);
    staged = stagePicked(plan, request);
    // Each state code looked up once, however many forms name it.
    const vexa::forms::FormRecords::KnownStatesMemo states;
    for (const StagedForm& f : staged) {
        if (std::optional<QString> fault = rowFault(f.row, vexa::forms::FormRecords::knownState)) {
            faulty.push_back({ &f.row, *fault });
            result.faults << AddressFault { f.key.first, f.key.second, f.row.value(u"RFIN"_s), *fault };
        }
    }
    if (!faulty.empty()) {
        storeFaults(plan, request.companyId, faulty);
        if (!tx.commit())
            return notExported(u"The error list could not be saved."_s);
        result.outcome = Result::Outcome::AddressFaults;
        return result;
    }
    if (!tx.commit())
        return notExported(u"The chosen forms could not be read."_s);
    return std::nullopt;
}

// The forms marked exported and the workbook written to its temporary name, kept together or not at
// all: nothing when both were, else why the export ends.
std::optional<Result> markAndWrite(const ExportPlan& plan, const Request& request,
    const std::vector<StagedForm>& staged, const QList<Key>& keys, const QString& path,
    const QString& temporary)
{
    auto tx = dbObj().transaction();
    storeFaults(plan, request.companyId, {});
    createExportTableIfMissing(plan);
    markExported(plan, request.companyId, keys, u"Y"_s);
    recomputeTransmittals(plan, request.companyId, kNothingExported);
    try {
        vexa::wb::WorkbookWriter writer(path, temporary);
        writeThroughTable(plan, staged, writer);
        writer.saveTemporary();
    } catch (const vexa::wb::WorkbookError& e) {
        tx.rollback();
        // A full disk is named by the disk that holds the workbook, which need not be the database's.
        return failed(e.kind() == vexa::wb::WorkbookError::Kind::DiskFull
                ? e.message() + u' ' + kNothingExported
                : u"The file could not be written: "_s + e.message());
    }
    stepDone(request, FileStep::Written);
    // The marks and the file's claim to them are kept together or not at all.
    dbObj().GetDBHandle()->Execute(
        u"UPDATE [EfileExportFile] SET STATE = ? WHERE TEMPFILE = ?"_s, { kExported, temporary });
    if (!tx.commit())
        return notExported(u"The forms could not be marked exported: nothing was exported."_s);
    return std::nullopt;
}

} // namespace

namespace {

// The export; `settled` gets what settling an interrupted one told.
Result runExport(const Request& request, QString& settled)
{
    QString why;
    const ExportPlan* plan = checkedPlan(request, why);
    if (!plan)
        return failed(why);
    // A file the start could not bring up to date is brought up before the picks are staged: the rows
    // the export reads meet the file as every other path does.
    if (const QString refused = modStartup::UpgradeBeforeWrite(kNothingExported); !refused.isEmpty())
        return failed(refused);
    // Nothing to mark, yet the payer's transmittals follow his forms as they are now.
    if (request.picked.isEmpty())
        return failed(transmittalsFollow(*plan, request.companyId).value_or(kNothingPicked));
    try {
        report(request, u"Checking errors ..."_s);
        std::vector<StagedForm> staged;
        if (std::optional<Result> ended = checkPicks(*plan, request, staged, settled))
            return *ended;

        const QString title = u"Create "_s + plan->key + u" Spreadsheet"_s;
        std::optional<QString> path = request.chooseFile ? request.chooseFile(title) : std::nullopt;
        if (!path || path->isEmpty()) {
            Result cancelled;
            cancelled.outcome = Result::Outcome::Cancelled;
            return cancelled;
        }
        // The name written is the one the dialog asked about: its default suffix is given there, before
        // it asks whether to replace a file of that name.
        if (const QString refusal = vexa::os::writeRefusal(*path); !refusal.isEmpty())
            return failed(refusal + u' ' + kNothingExported);

        report(request, u"Please wait ..."_s);
        vexa::db::Database& db = *dbObj().GetDBHandle();
        // The name is on record before the file exists, so no crash leaves a file nobody knows of. It
        // is beside the file the name leads to (through a link, on whatever disk that is), where one
        // rename puts it in place.
        const QString temporary = temporaryName(vexa::os::writtenPath(*path));
        {
            auto tx = dbObj().transaction();
            ensureFileTable(db);
            db.Execute(u"INSERT INTO [EfileExportFile] (TEMPFILE, TARGET, STATE) VALUES (?, ?, ?)"_s,
                { temporary, *path, kWriting });
            if (!tx.commit())
                return notExported(u"The export could not be recorded: nothing was exported."_s);
        }
        FileInFlight inFlight(temporary);
        stepDone(request, FileStep::Recorded);

        QList<Key> keys;
        for (const StagedForm& f : staged)
            keys << f.key;
        if (std::optional<Result> ended = markAndWrite(*plan, request, staged, keys, *path, temporary))
            return *ended;
        inFlight.disarm();
        stepDone(request, FileStep::Committed);

        QString unconfirmed;
        try {
            unconfirmed = vexa::wb::placeFile(temporary, *path);
        } catch (const vexa::wb::WorkbookError& e) {
            return failed(undoExport(*plan, request.companyId, keys, temporary, e.message()));
        }
        stepDone(request, FileStep::Placed);
        try {
            db.Execute(u"DELETE FROM [EfileExportFile] WHERE TEMPFILE = ?"_s, { temporary });
        } catch (const vexa::vb::VbError&) {
            // The file is in place; the next start or export clears the record.
        }
        Result result;
        result.outcome = Result::Outcome::Done;
        result.count = static_cast<int>(staged.size());
        result.path = *path;
        result.notice = unconfirmed;
        return result;
    } catch (const Stop& s) {
        return failed(s.why);
    } catch (const vexa::vb::VbError& e) {
        return notExported(e.description);
    }
}

} // namespace

Result exportForms(const Request& request)
{
    QString settled;
    Result result = runExport(request, settled);
    if (!settled.isEmpty())
        result.notice = result.notice.isEmpty()
            ? settled
            : settled + vexa::vb::vbCrLf + vexa::vb::vbCrLf + result.notice;
    return result;
}

std::optional<QString> exportQuestion(const Request& request)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(request.formKey);
    if (!form || request.picked.isEmpty())
        return QString();
    QList<std::pair<int, QString>> picked;
    for (const auto& [persId, clientId] : request.picked)
        if (const Key k = keyOf(persId, clientId); !picked.contains(k))
            picked << k;
    const std::optional<QString> words
        = vexa::transmittals::paperTransmittalWords(request.companyId, *form, picked);
    if (!words)
        return std::nullopt;
    if (words->isEmpty())
        return QString();
    return *words + vexa::vb::vbCrLf + vexa::vb::vbCrLf + u"Export the selected forms?"_s;
}

QString resetQuestion(const Request& request)
{
    QString question = u"Are you sure you want to reset the SELECTED Payee(s)?"_s + vexa::vb::vbCrLf
        + vexa::vb::vbCrLf + u"Note: Do not reset Payees already e-filed or duplicate filings may occur."_s;
    QList<Key> keys;
    for (const auto& [persId, clientId] : request.picked)
        if (const Key k = keyOf(persId, clientId); !keys.contains(k))
            keys << k;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(request.formKey);
    if (!form || keys.isEmpty())
        return question;
    const int n = static_cast<int>(keys.size());
    question += vexa::vb::vbCrLf + vexa::vb::vbCrLf
        + u"%1 %2 form%3 go%4 back among the forms to export; no form is deleted."_s.arg(n).arg(
            form->shownName, n == 1 ? QString() : u"s"_s, n == 1 ? u"es"_s : QString());
    // The e-file transmittal as the reset leaves it: counting the forms still exported, or, with none
    // left, gone with what was typed on it.
    QList<std::pair<int, QString>> picked;
    for (const Key& k : std::as_const(keys))
        picked << std::pair { k.first, k.second };
    const std::optional<QString> words
        = vexa::transmittals::efiledTransmittalWords(request.companyId, *form, picked);
    if (!words)
        question += u" The e-file transmittal could not be read: what the reset leaves of it is not known."_s;
    else if (!words->isEmpty())
        question += u' ' + *words;
    return question;
}

Result resetExported(const Request& request)
{
    QString why;
    const ExportPlan* plan = checkedPlan(request, why);
    if (!plan)
        return failed(why);
    if (request.picked.isEmpty())
        return failed(transmittalsFollow(*plan, request.companyId).value_or(kNothingPicked));
    try {
        auto tx = dbObj().transaction();
        vexa::db::Database& db = *dbObj().GetDBHandle();
        QList<Key> keys;
        for (const auto& [persId, clientId] : request.picked) {
            const Key k = keyOf(persId, clientId);
            auto rs = db.OpenRecordset(u"SELECT COUNT(*) FROM "_s + vexa::db::quoteIdent(plan->form->table)
                    + u" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s,
                vexa::db::dbOpenSnapshot, { request.companyId, k.first, k.second });
            if (rs->value(0).toInt() == 0)
                throw Stop {
                    u"A picked form is no longer there. Refresh the list and pick the forms again."_s
                };
            if (!keys.contains(k))
                keys << k;
        }
        const QString nothingReset = u"Nothing was reset."_s;
        markExported(*plan, request.companyId, keys, u"N"_s);
        recomputeTransmittals(*plan, request.companyId, nothingReset);
        if (!tx.commit())
            return failed(WriteFailure::message(u"The exported marks could not be reset."_s, nothingReset));
        Result result;
        result.outcome = Result::Outcome::Done;
        result.count = static_cast<int>(keys.size());
        return result;
    } catch (const Stop& s) {
        return failed(s.why);
    } catch (const vexa::vb::VbError& e) {
        return failed(WriteFailure::message(e.description, u"Nothing was reset."_s));
    }
}

} // namespace modEfile
