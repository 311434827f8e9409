/*
 * Walks the form catalog, collects the SQL text built from each descriptor, and has SQLite compile
 * the texts without running them. Only the text of a planned statement is kept, so the keys and
 * values used to build it are arbitrary. Compiling resolves table and column names against the
 * schema of the given file, which is how a wrong name comes to light.
 */
#include "support/DescriptorStatements.h"

#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PartyPropagation.h"
#include "platform/db/SqlFunctions.h"

#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace vexa::test {

namespace {

// The columns of the export table as the program creates them: text of the group's sizes.
QString exportTableCreation(const forms::FormDescriptor& form)
{
    // A column City of size 40 becomes "[City] VARCHAR(40) COLLATE NOCASE".
    QStringList columns;
    for (const wb::layouts::ExportColumn& c : form.exportGroup.columns)
        columns << u"[%1] VARCHAR(%2) COLLATE NOCASE"_s.arg(QString::fromLatin1(c.name)).arg(c.size);
    return u"CREATE TABLE [%1] (%2)"_s.arg(form.exportTable, columns.join(u", "_s));
}

// What the record module runs on a form's rows: the new row, the propagation into every table that
// receives it, the account number, the switch and the print totals.
QList<forms::PlannedStatement> recordStatements(const forms::FormDescriptor& form)
{
    namespace records = forms::FormRecords;
    forms::FormValues values;
    values.key = { 1, 1, u"1"_s };
    // Every propagation target is passed on as selected, so that the plan is not narrowed to some
    // of the tables.
    const QStringList targets = records::propagationTargets(form);
    QList<forms::PlannedStatement> out { records::createStatement(form, values, u"1"_s),
        records::refreshSwitchStatement(form, values.key) };
    out += records::planAllForms(form, values, QSet<QString>(targets.begin(), targets.end()));
    out += records::controlIdStatements(form, values.key, u"A-1"_s);
    if (!form.boxColumns(forms::InPrintTotals).isEmpty())
        out += forms::PrintTotals::statements(form, 1);
    return out;
}

} // namespace

QList<GeneratedStatement> descriptorStatements()
{
    QList<GeneratedStatement> out;
    // Each payer field is listed with a null value, because the field's presence is what matters
    // for the update's text.
    forms::PayerValues everyPayerField;
    for (forms::PayerField field : forms::payerFields)
        everyPayerField.append({ field, QString() });
    const forms::RowKey payer = forms::payerRows(1);
    QStringList tables;
    for (const forms::FormDescriptor& form : forms::allForms()) {
        tables << form.table;
        forms::Assignments a;
        forms::assignPayer(a, form.party, everyPayerField);
        out.append({ form.key + u" payer update"_s, forms::updateRows(form.table, a, payer, {}).sql });
        out.append({ form.key + u" payer deletion"_s, forms::deleteRows(form.table, payer, {}).sql });
        if (form.exportable)
            out.append({ form.key + u" export table"_s, exportTableCreation(form) });
        // A transmittal form contributes its payer statements, and its export table if it has one,
        // but nothing from the record module.
        if (!form.transmittal)
            for (const forms::PlannedStatement& s : recordStatements(form))
                out.append({ form.key + u" "_s + s.label, s.sql });
    }
    // This query spans the tables of all forms, so it is built once the loop has gathered them.
    out.append({ u"tables holding a payer"_s, forms::tablesHoldingQuery(tables, payer).sql });
    return out;
}

QStringList unpreparedStatements(const QString& path, const QList<GeneratedStatement>& statements)
{
    QStringList failures;
    sqlite3* db = nullptr;
    // A failed open can still hand back a connection, which has to be closed too; closing a null
    // one does nothing.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        failures << u"cannot open "_s + path;
        sqlite3_close(db);
        return failures;
    }
    // Registration has to come before the first prepare, since SQLite rejects a call to an unknown
    // function while compiling.
    vexa::db::registerVbFunctions(db); // the statements call the program's own functions (CENTS)
    for (const GeneratedStatement& s : statements) {
        const QByteArray sql = s.sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        // The message is read at once, before another call on the connection replaces it. The loop
        // then goes on, so one run reports every statement that fails; `stmt` is null in that
        // case, and finalizing null does nothing.
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            failures << s.what + u": "_s + QString::fromUtf8(sqlite3_errmsg(db)) + u": "_s + s.sql;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return failures;
}

} // namespace vexa::test
