#include "reports/ListExport.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "payers/modCompany.h"
#include "platform/db/TableDef.h"
#include "platform/os/SavedFile.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookWriter.h"

#include <QLocale>

#include <optional>

using namespace Qt::StringLiterals;

namespace vexa::reports {

namespace {

const QString kPayerColumns = u"Comp_ID, E_SSN, Name, Name2, Address1, Address2, City, State, Zip, Type, "
                              "ContactName, Telephone, Fax"_s;
const QString kPayerSelect
    = u"SELECT COMP_ID, E_SSN, NAME, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, TYPE, "
      "CONTACTNAME, TELEPHONE, FAX FROM COMPANY"_s;
// The recipient's form switches the export writes, in its columns' order.
const QStringList& switchColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const vexa::forms::FormDescriptor* f : vexa::forms::formsByPlace(
                 [](const vexa::forms::FormDescriptor& d) { return d.listing.personListPlace; }))
            out << f->switchColumn;
        return out;
    }();
    return columns;
}

QString switchList(const QString& prefix)
{
    QStringList out;
    for (const QString& s : switchColumns())
        out << prefix + vexa::db::quoteIdent(s);
    return out.join(u", "_s);
}

QString fullName(const QString& t, const QStringList& parts)
{
    QStringList columns;
    for (const QString& p : parts)
        columns << t + u'.' + p;
    return joined(columns);
}

// A plain number with a sign ahead ("-1" of a form switch, "-12.50"): a spreadsheet reads it as
// the number it is, so it needs no guard.
bool isSignedNumber(QByteArrayView v)
{
    qsizetype at = 1;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < v.size() && v[at] >= '0' && v[at] <= '9')
            ++at;
        return at > from;
    };
    if (v.size() < 2 || v.front() != '-' || !digits())
        return false;
    if (at < v.size() && v[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    return at == v.size();
}

// A spreadsheet opening the file takes a field that starts with = + - @ (or a tab or carriage return
// ahead of one) for a formula and runs it. Names come in from imported lists, so such a field is
// written as text: quoted, with an apostrophe inside the quotes ahead of it.
bool startsLikeFormula(QByteArrayView v)
{
    if (v.isEmpty())
        return false;
    switch (v.front()) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
        return true;
    case '-':
        return !isSignedNumber(v);
    default:
        return false;
    }
}

// Appends the field `v` (UTF-8) to the line `out`. The marks it looks for are ASCII, which no byte of
// a longer UTF-8 sequence can be, so the bytes are judged as they are.
void appendCsvField(QByteArray& out, QByteArrayView v)
{
    const bool formula = startsLikeFormula(v);
    if (!formula && !v.contains(',') && !v.contains('"') && !v.contains('\n') && !v.contains('\r')) {
        out.append(v);
        return;
    }
    out.append('"');
    if (formula)
        out.append('\'');
    for (const char c : v) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

struct TableRows {
    QStringList names;
    QList<QStringList> rows;
};

std::optional<TableRows> readTable(const QString& table)
{
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT * FROM %1 ORDER BY rowid"_s.arg(vexa::db::quoteIdent(table))) || !rs)
        return std::nullopt;
    TableRows t;
    for (int i = 0; i < rs->FieldCount(); ++i)
        t.names << rs->Fields(i).Name();
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        row.reserve(t.names.size());
        for (int i = 0; i < t.names.size(); ++i)
            row << rs->value(i).toString();
        t.rows << row;
    }
    dbObj().CloseSnap(rs);
    return t;
}

} // namespace

QString exportHeadLine(const QString& table)
{
    return table == u"ExportPayer"_s ? u"This Payer File is created at: "_s
                                     : u"This Payees File is created at: "_s;
}

void clearExportTables()
{
    dbObj().Execute(u"DELETE FROM ExportPayer"_s, u"Clear Export"_s);
    dbObj().Execute(u"DELETE FROM ExportPayee"_s, u"Clear Export"_s);
}

bool fillExportTables(const ReportChoice& choice)
{
    auto tx = dbObj().transaction();
    const QString one = u" WHERE COMPANY.COMPANYID = ?"_s;
    const QVariantList params = choice.onePayer() ? QVariantList { choice.payerId } : QVariantList {};
    const bool failed = dbObj().Execute(u"DELETE FROM ExportPayer"_s, u"Clear Export"_s)
        || dbObj().Execute(u"DELETE FROM ExportPayee"_s, u"Clear Export"_s)
        || dbObj().Execute(u"INSERT INTO ExportPayer (%1) %2%3"_s.arg(kPayerColumns, kPayerSelect,
                               choice.onePayer() ? one : u" ORDER BY COMPANY.COMPANYID"_s),
            u"Save payer info"_s, params)
        // A payer an earlier version stored with the type box's hint has no type, as one saved since.
        || dbObj().Execute(u"UPDATE ExportPayer SET Type = '' WHERE TRIM(Type) = ?"_s, u"Save payer info"_s,
            { modCompany::typeHint() })
        || (choice.scope == PayerScope::Imported
                ? dbObj().Execute(
                    u"INSERT INTO ExportPayee (FullName, Name2, EE_SSN, Address1, Address2, City, "
                    "State, Zip) SELECT "_s
                        + fullName(
                            u"Recipient"_s, { u"FirstName"_s, u"Initial"_s, u"LastName"_s, u"SUFFIX"_s })
                        + u", NameLine2, SSN, Address1, Address2, CITY, STATE, ZIP FROM Recipient "
                          "ORDER BY FirstName"_s,
                    u"Save payee info"_s)
                : dbObj().Execute(
                    u"INSERT INTO ExportPayee (Comp_ID, E_SSN, FullName, Name2, EE_SSN, Address1, "
                    "Address2, City, State, Zip, Phone, "_s
                        + switchList({}) + u") SELECT COMPANY.COMP_ID, COMPANY.E_SSN, "_s
                        + fullName(u"PERSON"_s, { u"FNAME"_s, u"MNAME"_s, u"LNAME"_s, u"SUFFIX"_s })
                        + u", PERSON.NAME2, PERSON.SSN, PERSON.ADDRESS1, PERSON.ADDRESS2, PERSON.CITY, "
                          "PERSON.STATE, PERSON.ZIP, PERSON.PHONE, "_s
                        + switchList(u"PERSON."_s)
                        + u" FROM COMPANY INNER JOIN PERSON ON COMPANY.COMPANYID = PERSON.COMPANYID"_s
                        + (choice.onePayer() ? one : QString()) + recipientSort(choice.sort),
                    u"Save payee info"_s, params));
    if (failed) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

ExportResult writeTextList(
    const QString& table, const QString& path, const QString& headLine, const QDateTime& now)
{
    // Written straight from the set's own bytes: a list of 100,000 recipients would otherwise be copied
    // three times over (into lists of strings, a text, then its UTF-8) before a byte reaches the file.
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT * FROM %1 ORDER BY rowid"_s.arg(vexa::db::quoteIdent(table))) || !rs)
        return { false, u"The table %1 could not be read."_s.arg(table) };
    QByteArray text
        = (headLine + QLocale(QLocale::English, QLocale::UnitedStates).toString(now, u"M/d/yyyy h:mm:ss AP"_s)
            + u"\r\n\r\n"_s)
              .toUtf8();
    const int columns = rs->FieldCount();
    for (int i = 0; i < columns; ++i) {
        if (i > 0)
            text.append(',');
        appendCsvField(text, rs->Fields(i).Name().toUtf8());
    }
    text.append("\r\n");
    for (; !rs->Eof(); rs->MoveNext()) {
        for (int i = 0; i < columns; ++i) {
            if (i > 0)
                text.append(',');
            if (const std::optional<QByteArrayView> bytes = rs->utf8Text(i))
                appendCsvField(text, *bytes);
            else
                appendCsvField(text, rs->value(i).toString().toUtf8());
        }
        text.append("\r\n");
    }
    dbObj().CloseSnap(rs);
    vexa::os::SavedFile file(path);
    if (!file.openForWriting())
        return { false, file.failure() };
    file.write(text);
    if (!file.commit())
        return { false, file.failure() };
    return { true, {} };
}

ExportResult writeWorkbookList(const QString& table, const QString& path)
{
    const auto t = readTable(table);
    if (!t)
        return { false, u"The table %1 could not be read."_s.arg(table) };
    if (t->rows.isEmpty())
        return { false,
            table == u"ExportPayer"_s ? u"No Payer Record Found."_s : u"No Payee Record Found."_s };
    try {
        vexa::wb::WorkbookWriter writer(path);
        const int sheet = writer.addSheet(u"Sheet1"_s);
        vexa::wb::CellFormat headFormat;
        headFormat.bold = true;
        headFormat.fontSize = 8;
        const int head = writer.addFormat(headFormat);
        writer.setColumns(sheet, 1, int(t->names.size()) + 1, 15);
        for (int c = 0; c < t->names.size(); ++c)
            writer.writeText(sheet, 1, c + 1, t->names[c].toUpper(), head);
        for (int r = 0; r < t->rows.size(); ++r)
            for (int c = 0; c < t->names.size(); ++c)
                writer.writeText(sheet, r + 2, c + 1, t->rows[r][c]);
        writer.save();
    } catch (const vexa::wb::WorkbookError& e) {
        return { false, e.message() };
    }
    return { true, {} };
}

} // namespace vexa::reports
