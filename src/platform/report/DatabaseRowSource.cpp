/*
 * Copies a whole table or view into memory as column names and rows of values, using whichever
 * connection the callback gives at the time of the read. The name is looked up first so that a
 * missing source gets its own error number, and database errors are turned into ReportException
 * for the report code.
 */
#include "platform/report/DatabaseRowSource.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/report/ReportError.h"
#include "platform/vb/vb.h"

namespace vexa::report {

namespace {

// The two halves of the query cover lasting and temporary objects. Each has its own placeholder,
// hence the name bound twice.
bool exists(vexa::db::Database& db, const QString& name)
{
    const auto rs = db.OpenRecordset(
        QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE "
            "UNION ALL SELECT name FROM sqlite_temp_master WHERE type IN ('table','view') "
            "AND name = ? COLLATE NOCASE"),
        vexa::db::dbOpenSnapshot, { name, name });
    return !rs->Eof();
}

} // namespace

RowSet DatabaseRowSource::read(const QString& name)
{
    vexa::db::Database* db = m_database ? m_database() : nullptr;
    if (!db || !db->isOpen())
        throw ReportException(errNoDatabase, QStringLiteral("No database is open for the report."));
    try {
        if (!exists(*db, name))
            throw ReportException(
                errSourceMissing, QStringLiteral("The table or view '%1' is not in the database.").arg(name));
        // SQL cannot bind an identifier as a parameter, so the name is quoted into the statement.
        const auto rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM ") + vexa::db::quoteIdent(name), vexa::db::dbOpenSnapshot);
        RowSet out;
        const int n = rs->FieldCount();
        for (int i = 0; i < n; ++i)
            out.columns << rs->Fields(i).Name();
        out.rows.reserve(rs->RecordCount());
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << rs->value(i);
            // Values are stored by position, so index i in a row belongs to columns[i].
            out.rows << std::move(row);
        }
        return out;
    } catch (const vexa::vb::VbError& e) {
        // A view that no longer works (a table under it gone) is reported with the database's own error.
        throw ReportException(e.number, e.description);
    }
}

} // namespace vexa::report
