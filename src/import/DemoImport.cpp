#include "import/DemoImport.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/WriteFailure.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vexa::import {

namespace {

// The schema name the demonstration file is attached under for the length of one import.
const QString kSchema = u"vexa_demo"_s;

const QString kCopyFailed
    = u"The demonstration data could not be copied into the program's database. Nothing was changed."_s;

// Why the copy failed: the database's own fault when it is to blame (its disk full, another
// program's lock), as the imports name it; else kCopyFailed.
QString copyFailed()
{
    return WriteFailure::message(kCopyFailed, u"Nothing was imported."_s);
}

std::vector<DemoTable> makeTables()
{
    const QStringList payerKey { u"COMPANYID"_s };
    const QStringList formKeys { u"COMPFEDID"_s, u"PERSID"_s };
    const QStringList transmittalKey { u"COMPFEDID"_s };
    std::vector<DemoTable> tables {
        { u"Company"_s, u"COMPANY"_s, payerKey, true, true },
        { u"Person"_s, u"PERSON"_s, { u"COMPANYID"_s, u"PERSID"_s }, true, true },
        { u"StateID"_s, u"StateID"_s, { u"Comp_ID"_s }, true, true },
        { u"ControlID"_s, u"ControlID"_s, { u"CompanyID"_s, u"PersID"_s }, true, true },
        { u"FormAlignment"_s, u"FormAlignment"_s, { u"FormName"_s }, true, true },
    };
    // Every form table, in the order of the keys: the recipient forms of the family screen, then
    // the transmittals and the wage statements; the tables not every file has come last.
    std::vector<const vexa::forms::FormDescriptor*> forms;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        forms.push_back(&form);
    std::sort(forms.begin(), forms.end(), [](const auto* a, const auto* b) {
        const bool aOwn = a->transmittal || a->ownScreen, bOwn = b->transmittal || b->ownScreen;
        return aOwn != bOwn ? bOwn : a->table < b->table;
    });
    for (const vexa::forms::FormDescriptor* form : forms)
        if (!form->listing.demoTableOptional)
            tables.push_back({ form->table, form->table, form->transmittal ? transmittalKey : formKeys });
    // Left over under numbers the demonstration payers take, these would pass for theirs.
    tables.push_back({ u"CompanyNotes"_s, u"CompanyNotes"_s, { u"CompanyID"_s }, false, true });
    for (const vexa::forms::FormDescriptor* form : forms)
        if (form->listing.demoTableOptional)
            tables.push_back({ form->table, form->table, formKeys, false });
    tables.push_back({ u"EfileLog"_s, u"EfileLog"_s, payerKey, false, true });
    return tables;
}

// The file attached under kSchema until the object goes (after the transaction has ended: SQLite
// attaches and detaches only outside one).
class Attachment {
public:
    // Throws VbError with the engine's reason when the file cannot be attached.
    explicit Attachment(const QString& path)
    {
        vexa::db::Database& db = *dbObj().GetDBHandle();
        // Read-only, so neither the copy nor the engine's recovery of a journal left beside the
        // file can change it.
        const QString uri
            = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
            + u"?mode=ro"_s;
        db.Execute(u"ATTACH DATABASE ? AS %1"_s.arg(kSchema), { uri });
        m_attached = true;
    }
    ~Attachment()
    {
        if (!m_attached)
            return;
        try {
            if (vexa::db::Database* db = dbObj().GetDBHandle())
                db->Execute(u"DETACH DATABASE %1"_s.arg(kSchema));
        } catch (...) {
            // The connection ends the attachment when it closes.
        }
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    bool m_attached = false;
};

// Why a file could not be opened, in words that name no other file (the engine's texts name the
// program's database).
QString reason(const vexa::vb::VbError& e)
{
    switch (e.number) {
    case vexa::db::jetUnrecognizedFormat:
        return u"it is not a database."_s;
    case vexa::db::jetCannotOpen:
        return u"it is damaged."_s;
    case vexa::db::jetFileNotFound:
    case vexa::db::jetFileInUse:
    case vexa::db::jetDiskError:
        return u"it cannot be opened."_s;
    default:
        return u"the database engine refused it (error %1)."_s.arg(e.number);
    }
}

// Why the attached file cannot be read whole, or an empty text.
QString damageOf(const QString& shown)
{
    QString problem;
    try {
        auto rs = dbObj().GetDBHandle()->OpenRecordset(
            u"PRAGMA %1.quick_check(1)"_s.arg(kSchema), vexa::db::dbOpenSnapshot);
        const QString verdict = rs->Eof() ? QString() : rs->value(0).toString();
        if (verdict != u"ok"_s)
            problem = verdict;
    } catch (const vexa::vb::VbError& e) {
        problem = reason(e);
    }
    return problem.isEmpty() ? QString()
                             : u"The file \"%1\" is damaged and cannot be imported: %2"_s.arg(shown, problem);
}

// A table's columns, as the schema names them; empty when there is no such table, nothing when they
// could not be read.
std::optional<QStringList> columnsOf(const QString& schema, const QString& table)
{
    QStringList names;
    if (!DbRoutines::readSnap(
            u"SELECT name FROM pragma_table_info(?, ?)"_s, { table, schema }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    names << rs.value(0).toString();
            }))
        return std::nullopt;
    return names;
}

// Why the tables could not be looked at: the program's database's own fault when it is to blame (a
// failed read, another program's lock), as the imports name it; no word against the file chosen.
QString unreadTables(const QString& shown)
{
    return WriteFailure::unread(
        u"The file \"%1\" could not be read. Nothing was imported."_s.arg(shown), u"Nothing was imported."_s);
}

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

struct Copy {
    const DemoTable* table;
    QStringList columns; // the program's names of the columns both tables have
};

// What the file offers, table by table; an empty text when it is usable, else why it is not.
QString planCopies(const QString& shown, std::vector<Copy>& copies)
{
    for (const DemoTable& t : demoTables()) {
        const std::optional<QStringList> theirs = columnsOf(kSchema, t.source);
        if (!theirs)
            return unreadTables(shown);
        if (theirs->isEmpty()) {
            if (!t.required)
                continue;
            return u"The file \"%1\" is not a complete demonstration database: it has no table %2."_s.arg(
                shown, t.source);
        }
        for (const QString& key : t.keys)
            if (!containsName(*theirs, key))
                return u"The file \"%1\" is not a complete demonstration database: its table %2 has no "
                       "column %3."_s.arg(shown, t.source, key);
        const std::optional<QStringList> ours = columnsOf(u"main"_s, t.target);
        if (!ours)
            return unreadTables(shown);
        Copy copy { &t, {} };
        for (const QString& column : *ours)
            if (containsName(*theirs, column))
                copy.columns << column;
        copies.push_back(std::move(copy));
    }
    return {};
}

QString bracketed(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << vexa::db::quoteIdent(n);
    return quoted.join(u", "_s);
}

} // namespace

const std::vector<DemoTable>& demoTables()
{
    static const std::vector<DemoTable> tables = makeTables();
    return tables;
}

const QStringList& demoClearedTables()
{
    static const QStringList tables = [] {
        QStringList names;
        for (const DemoTable& t : demoTables())
            names << t.target;
        // The work tables that name payers would otherwise name the demonstration payers' numbers.
        names << u"TempPayerErr"_s << u"TempPayeeErr"_s << u"IMPORTPAYEES"_s;
        return names;
    }();
    return tables;
}

namespace {

// Why the file cannot be imported now, before anything is attached; empty when it may be.
QString refusalBeforeAttaching(const QString& path)
{
    const QFileInfo file(path);
    if (!dbObj().isOpen())
        return u"No database is open."_s;
    if (path.trimmed().isEmpty())
        return u"No demonstration database was chosen."_s;
    // Missing only where the system says so: a file it could not look at is left to the attachment,
    // which names it.
    if (const vexa::db::FileLook look = vexa::db::lookAt(path);
        look == vexa::db::FileLook::Nothing || look == vexa::db::FileLook::NotAFile)
        return u"The demonstration database \"%1\" was not found."_s.arg(path);
    if (const QString canonical = file.canonicalFilePath();
        !canonical.isEmpty() && canonical == QFileInfo(dbObj().GetDBName()).canonicalFilePath())
        return u"The file \"%1\" is the program's own database. Please choose the demonstration database."_s
            .arg(file.fileName());
    if (dbObj().GetDBHandle()->inTransaction())
        return kCopyFailed;
    // A file the start could not bring up to date is brought up first: the rows that come in are mended
    // for this file's mark, which a file below it would not carry.
    return modStartup::UpgradeBeforeWrite(u"Nothing was imported."_s);
}

// The program's tables emptied and the file's rows copied in, in one transaction; the refused rows are
// counted in `result`. False when the database refused the copy (nothing is kept).
bool copyDemoRows(
    const std::vector<Copy>& copies, DemoImportResult& result, const std::function<void(const QString&)>& say)
{
    auto transaction = dbObj().transaction();
    for (const QString& table : demoClearedTables())
        if (dbObj().Execute(
                u"DELETE FROM main.%1"_s.arg(vexa::db::quoteIdent(table)), u"Clear %1"_s.arg(table)))
            return false;
    bool taxData = false;
    say(u"Collecting payers' and payees' data..."_s);
    for (const Copy& c : copies) {
        if (!c.table->payersData && !taxData) {
            taxData = true;
            say(u"Collecting tax data..."_s);
        }
        if (c.columns.isEmpty())
            continue;
        const qint64 offered = DbRoutines::scalar(
            u"SELECT COUNT(*) FROM %1.%2"_s.arg(kSchema, vexa::db::quoteIdent(c.table->source)))
                                   .toLongLong();
        const QString columns = bracketed(c.columns);
        // A row the table refuses is left out, as the copy always has; the count tells the user.
        if (dbObj().Execute(u"INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM %3.%4"_s.arg(
                                vexa::db::quoteIdent(c.table->target), columns, kSchema,
                                vexa::db::quoteIdent(c.table->source)),
                u"Copy %1"_s.arg(c.table->target)))
            return false;
        result.refusedRows += std::max<qint64>(0, offered - dbObj().GetNumberOfRowsAffected());
    }
    for (const auto& [table, column] : { std::pair { u"PERSON"_s, u"ADDRESS2"_s },
             std::pair { u"W2"_s, u"EE_ADDR2"_s }, std::pair { u"W2"_s, u"OTH_LN4"_s } })
        if (dbObj().Execute(u"UPDATE %1 SET %2 = '' WHERE %2 IS NULL"_s.arg(
                                vexa::db::quoteIdent(table), vexa::db::quoteIdent(column)),
                u"Clear NULL %1"_s.arg(column)))
            return false;
    // The file's lines are as its own build composed them; a recipient is listed as every writer lists
    // him, and each TIN, state code and payer's e-mail reads as every writer stores it.
    return modStartup::ComposeNamedListLines() && modStartup::MendStoredTins() && modStartup::LayOutBareTins()
        && modStartup::MendStoredStateCodes() && modStartup::MendMaskedEmails()
        && modStartup::MendPartyStateCodes() && transaction.commit();
}

} // namespace

DemoImportResult importDemoDatabase(const QString& path, const std::function<void(const QString&)>& status)
{
    const auto say = [&](const QString& text) {
        if (status)
            status(text);
    };
    if (const QString refused = refusalBeforeAttaching(path); !refused.isEmpty())
        return { false, refused };
    const QString shown = QFileInfo(path).fileName();
    std::optional<Attachment> attachment;
    try {
        attachment.emplace(path);
    } catch (const vexa::vb::VbError& e) {
        return { false,
            u"The file \"%1\" cannot be read as a demonstration database: %2"_s.arg(shown, reason(e)) };
    }
    if (const QString damage = damageOf(shown); !damage.isEmpty())
        return { false, damage };
    std::vector<Copy> copies;
    if (const QString fault = planCopies(shown, copies); !fault.isEmpty())
        return { false, fault };

    DemoImportResult result;
    try {
        if (!copyDemoRows(copies, result, say))
            return { false, copyFailed() };
    } catch (const vexa::vb::VbError&) {
        return { false, copyFailed() };
    }
    result.done = true;
    return result;
}

} // namespace vexa::import
