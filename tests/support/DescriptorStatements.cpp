#include "support/DescriptorStatements.h"

#include "forms/core/FormRegistry.h"
#include "forms/records/PartyPropagation.h"

#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace vexa::test {

namespace {

// The columns of the export table as the program creates them: text of the group's sizes.
QString exportTableCreation(const forms::FormDescriptor& form)
{
    QStringList columns;
    for (const wb::layouts::ExportColumn& c : form.exportGroup.columns)
        columns << u"[%1] VARCHAR(%2) COLLATE NOCASE"_s.arg(QString::fromLatin1(c.name)).arg(c.size);
    return u"CREATE TABLE [%1] (%2)"_s.arg(form.exportTable, columns.join(u", "_s));
}

} // namespace

QList<GeneratedStatement> descriptorStatements()
{
    QList<GeneratedStatement> out;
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
    }
    out.append({ u"tables holding a payer"_s, forms::tablesHoldingQuery(tables, payer).sql });
    return out;
}

QStringList unpreparedStatements(const QString& path, const QList<GeneratedStatement>& statements)
{
    QStringList failures;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        failures << u"cannot open "_s + path;
        sqlite3_close(db);
        return failures;
    }
    for (const GeneratedStatement& s : statements) {
        const QByteArray sql = s.sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            failures << s.what + u": "_s + QString::fromUtf8(sqlite3_errmsg(db)) + u": "_s + s.sql;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return failures;
}

} // namespace vexa::test
