#include "common/DatabaseOpenState.h"

#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/JetErrors.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace modStartup {

namespace {

// The whole attribute word the work tables get: the system-object bit.
constexpr qint32 kSystemObject = 2;

QStringList list(std::initializer_list<const char*> names)
{
    QStringList out;
    out.reserve(qsizetype(names.size()));
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

// Marks the tables of one list in order on `db`. A table missing from the file ends the marking
// there: what was marked stays, and the failure goes to the caller.
void markTables(vexa::db::Database& db, const QStringList& tables)
{
    // Table names compare without regard to case, as the engine's own lookup does.
    QHash<QString, QString> present;
    for (const QString& name : db.TableNames())
        present.insert(name.toLower(), name);

    // The marks are read first, and the write lock is taken only when one differs: an up-to-date
    // file opened beside another program's change neither writes nor waits.
    QStringList unmarked;
    bool missing = false;
    {
        vexa::db::Transaction reading(db, vexa::db::Access::Read);
        for (const QString& table : tables) {
            const auto it = present.constFind(table.toLower());
            if (it == present.constEnd()) {
                missing = true;
                break;
            }
            if (db.tableAttributes(it.value()) != kSystemObject)
                unmarked << it.value();
        }
        reading.commit();
    }
    if (!unmarked.isEmpty()) {
        // The marks wait for no other program: beside its lock, or on a file that cannot be
        // written, they are left for a later opening. Nothing the program does reads them.
        const vexa::db::Database::NoLockWait noWait(&db);
        try {
            vexa::db::Transaction transaction(db);
            for (const QString& table : std::as_const(unmarked))
                db.setTableAttributes(table, kSystemObject);
            transaction.commit();
        } catch (const vexa::vb::VbError&) {
            if (db.storageFault() == 0)
                throw;
        }
    }
    if (missing)
        throw vexa::db::jetError(vexa::db::jetItemNotFound);
}

void markTables(const QStringList& tables)
{
    vexa::db::Database* db = dbObj().GetDBHandle();
    if (!db)
        throw vexa::db::jetError(vexa::db::jetFileNotFound);
    markTables(*db, tables);
}

void setButtons(Shell& s, const QStringList& names, bool on)
{
    // The toolbar's third on/off setting has no counterpart here; enabled and shown carry it.
    for (const QString& name : names) {
        s.setToolButtonEnabled(name, on);
        s.setToolButtonVisible(name, on);
    }
}

} // namespace

const QStringList& WorkTables()
{
    static const QStringList tables = list({ "ErrorCount", "Paste Errors", "TxtStateID", "TxtPayer",
        "TxtPayee", "TempW3C", "TempW3", "TempStateID", "TempPrintW3C", "TempPrintW3", "PrintW2G", "PrintW2C",
        "PrintW2", "Print99S", "Print99R", "Print99Q", "Print99PATR", "Print99OID", "Print99MSA",
        "Print99MISC", "Print99LTC", "Print99INT", "Print99H", "Print99G", "Print99DIV", "Print99CAP",
        "Print99C", "Print99B", "Print99A", "Print98T", "Print98E", "Print98", "Print5498MSA", "Print5498ESA",
        "Print5498", "Print3921", "Print3922", "TempPrint1096", "TempInfo", "Temp1096", "TempPayerType",
        "TempPayerErr", "TempPayer", "TempPayeeErr", "TempPayee", "PayerType", "PayeeCntErr", "OtherStateID",
        "OtherPayer", "OtherPayee", "ExportPayer", "ExportPayee", "v2012Company", "v2012Person",
        "v2012ControlID", "v2012StateID", "v2012FormAlign" });
    return tables;
}

const QStringList& ImportTables()
{
    // The form types' staging tables, by name, and the import's log.
    static const QStringList tables = [] {
        QStringList out;
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
            if (!form.stagingTable.isEmpty())
                out << form.stagingTable;
        out.sort();
        out << QStringLiteral("LogFile");
        return out;
    }();
    return tables;
}

const QStringList& EfileTables()
{
    static const QStringList tables = list({ "SSA_RA", "SSA_RE", "SSA_RF", "SSA_RO", "SSA_RS", "SSA_RT",
        "SSA_RU", "SSA_RW", "EFile_SSA_RA", "EFile_SSA_RE", "EFile_SSA_RF", "EFile_SSA_RO", "EFile_SSA_RS",
        "EFile_SSA_RT", "EFile_SSA_RU", "EFile_SSA_RW" });
    return tables;
}

const QStringList& DatabaseMenus()
{
    static const QStringList menus
        = list({ "mnuView", "mnuData", "mnuTaxForm", "mnuReports", "mnuWin", "mnuHelp", "mnuMaintenance" });
    return menus;
}

const QStringList& FormButtons()
{
    static const QStringList buttons = list({ "cmdW2", "cmdW3", "cmd1098", "cmd1099B", "cmdDIV", "cmdINT",
        "cmdMISC", "cmd1099R", "cmd1099S", "cmd1096" });
    return buttons;
}

void HideWorkTables()
{
    markTables(WorkTables());
}

void HideImportTables()
{
    markTables(ImportTables());
}

void HideEfileTables()
{
    markTables(EfileTables());
}

void MarkAllWorkTables(vexa::db::Database& db)
{
    markTables(db, WorkTables());
    markTables(db, ImportTables());
    markTables(db, EfileTables());
}

void SetDatabaseOpenState(int state)
{
    const bool open = state == -1;
    sharedState().DatabaseOpenState = open ? -1 : -2;
    const QString openDatabase = QStringLiteral("mnuOpen");
    const QString repair = QStringLiteral("mnuRepair");
    const QString openButton = QStringLiteral("butopen");

    if (Shell* s = shell()) {
        if (open) {
            s->setCaption(vexa::prompts::programTitle() + QStringLiteral(" - [ ") + dbObj().GetDBName()
                + QStringLiteral(" ]"));
            s->setMenuEnabled(openDatabase, false);
            s->setToolButtonEnabled(openButton, false);
            s->setMenuEnabled(repair, false);
            setButtons(*s, list({ "butPrint", "butemployees", "butCompanies" }), true);
            for (const QString& menu : DatabaseMenus())
                s->setMenuEnabled(menu, true);
            setButtons(*s, FormButtons(), true);
            setButtons(*s, list({ "cmdFind", "butHelp" }), true);
        } else {
            s->setMenuEnabled(openDatabase, true);
            s->setToolButtonEnabled(openButton, true);
            s->setMenuEnabled(repair, true);
            setButtons(*s, list({ "butHelp", "butPrint", "butCompanies", "butemployees", "cmdFind" }), false);
            for (const QString& menu : DatabaseMenus())
                s->setMenuEnabled(menu, false);
            setButtons(*s, FormButtons(), false);
        }
    }

    if (!open)
        return;
    HideWorkTables();
    vexa::vb::DoEvents();
    HideImportTables();
    vexa::vb::DoEvents();
    HideEfileTables();
}

} // namespace modStartup
