#include "forms/records/FormRecords.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/Cents.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::PrintTotals {

namespace {

// The values that sort the totals row after every form, whatever order the print query uses.
const QString lastName = u"ZZZ"_s;
const QString lastAccount = u"ZZZZZZZZZZ"_s;
const QString lastTin = u"YEAR-13"_s;

// A sum of whole cents as text: "0" for nothing (the formatting pass shows it as "-0-"), else the
// amount with two decimals.
QString sumText(const QString& cents)
{
    return u"CASE WHEN %1 = 0 THEN '0' ELSE printf('%s%d.%02d', CASE WHEN %1 < 0 THEN '-' ELSE '' END, "
           "abs(%1) / 100, abs(%1) % 100) END"_s.arg(cents);
}

// A sum of whole cents of whole numbers: "0" for nothing, else the whole number, rounded.
QString wholeText(const QString& cents)
{
    return u"CASE WHEN %1 = 0 THEN '0' ELSE printf('%d', (%1 + CASE WHEN %1 < 0 THEN -50 ELSE 50 END) / 100) END"_s
        .arg(cents);
}

// Quantities are summed in millionths: exact for every quantity a box holds (six decimals, nine
// digits before the point).
const qint64 kQuantityScale = 1000000;

QString quantitySum(const QString& column)
{
    return u"COALESCE(SUM(CAST(ROUND(CAST(TRIM(%1) AS REAL) * %2) AS INTEGER)), 0)"_s
        .arg(vexa::db::quoteIdent(column))
        .arg(kQuantityScale);
}

// A sum of millionths: "0" for nothing, else the quantity with the decimals it needs.
QString quantityText(const QString& units)
{
    return u"CASE WHEN %1 = 0 THEN '0' ELSE CASE WHEN %1 < 0 THEN '-' ELSE '' END || (abs(%1) / %2) || "
           "CASE WHEN abs(%1) % %2 = 0 THEN '' ELSE rtrim(printf('.%06d', abs(%1) % %2), '0') END END"_s
               .arg(units)
               .arg(kQuantityScale);
}

BoxKind kindOf(const FormDescriptor& form, const QString& column)
{
    const Box* box = form.findBox(column);
    return box ? box->kind : BoxKind::Amount;
}

} // namespace

QString printValue(BoxKind kind, const QString& stored)
{
    if (kind != BoxKind::WholeNumber && kind != BoxKind::Quantity)
        return printAmount(stored);
    if (stored == u"0"_s)
        return u"-0-"_s;
    if (kind == BoxKind::Quantity || stored.trimmed().isEmpty() || !vexa::vb::IsNumeric(stored))
        return stored;
    const auto cents = Cents::parse(stored);
    if (!cents)
        return stored;
    const qint64 whole = (*cents + (*cents < 0 ? -50 : 50)) / 100;
    return QString::number(whole);
}

QString printAmount(const QString& stored)
{
    if (stored == u"0"_s)
        return u"-0-"_s;
    const auto cents = Cents::parse(stored);
    // Only a text that reads wholly as a number is one: "abc" and "" stay as they are.
    if (!cents || stored.trimmed().isEmpty() || !vexa::vb::IsNumeric(stored))
        return stored;
    return Cents::format(*cents, Cents::plain);
}

QList<PlannedStatement> statements(const FormDescriptor& form, int companyId)
{
    const PartyColumns& p = form.party;
    const bool employer = form.print.totalsOnEmployerLines;
    // The print table's name for a form column.
    const auto printed = [&](const QString& column) {
        for (const auto& [printColumn, formColumn] : form.print.renamed)
            if (formColumn.compare(column, Qt::CaseInsensitive) == 0)
                return printColumn;
        return column;
    };
    const QStringList amounts = form.boxColumns(InPrintTotals);
    QStringList target { p.payer.name, p.payer.name2 };
    target << (employer ? QStringList { p.payer.address2, p.payer.cityLine }
                        : QStringList { p.payer.cityLine, p.payer.phone });
    QStringList outer { u"P1"_s, u"P2"_s, u"?"_s, u"CAST(n AS TEXT)"_s };
    // One row per payer on the employer's lines (a name copied differently is the same payer).
    QStringList inner { u"MAX(%1) AS P1"_s.arg(vexa::db::quoteIdent(p.payer.name)),
        u"MAX(%1) AS P2"_s.arg(vexa::db::quoteIdent(p.payer.name2)), u"COUNT(*) AS n"_s };
    for (int i = 0; i < amounts.size(); ++i) {
        target << amounts[i];
        const QString sum = u"s%1"_s.arg(i);
        switch (kindOf(form, amounts[i])) {
        case BoxKind::WholeNumber:
            inner << u"COALESCE(SUM(CENTS(%1)), 0) AS %2"_s.arg(vexa::db::quoteIdent(amounts[i]), sum);
            outer << wholeText(sum);
            break;
        case BoxKind::Quantity:
            inner << quantitySum(amounts[i]) + u" AS "_s + sum;
            outer << quantityText(sum);
            break;
        default:
            inner << u"COALESCE(SUM(CENTS(%1)), 0) AS %2"_s.arg(vexa::db::quoteIdent(amounts[i]), sum);
            outer << sumText(sum);
        }
    }
    target << p.voidMark << (employer ? p.tinColumn : p.printFullName) << u"ID_CLIENT"_s
           << printed(p.firstName) << printed(p.lastName);
    outer << u"'X'"_s << u"'%1'"_s.arg(lastTin) << u"'9'"_s << u"'%1'"_s.arg(lastName)
          << u"'%1'"_s.arg(lastName);
    // Sorted last by its second name line, or by its last name on a form without one (W-2G).
    const bool byName2 = !employer && !p.name2.isEmpty();
    if (byName2) {
        target << p.name2;
        outer << u"'%1'"_s.arg(lastName);
    }
    const QString sortColumn = byName2 ? p.name2 : printed(p.lastName);
    QStringList bracketed;
    for (const QString& c : target)
        bracketed << vexa::db::quoteIdent(c);

    const QString insert
        = u"INSERT INTO %1 (%2) SELECT %3 FROM (SELECT %4 FROM %5 WHERE COMPFEDID = ? AND %6 "
          "GROUP BY %7)"_s.arg(vexa::db::quoteIdent(form.printTable), bracketed.join(u", "_s),
              outer.join(u", "_s), inner.join(u", "_s), vexa::db::quoteIdent(form.table),
              FormRecords::finishedCondition(form),
              employer
                  ? u"COMPFEDID"_s
                  : u"%1, %2"_s.arg(vexa::db::quoteIdent(p.payer.name), vexa::db::quoteIdent(p.payer.name2)));
    QList<PlannedStatement> steps {
        { form.printTable, insert, { form.print.totalsCaption, companyId },
            u"Create %1"_s.arg(form.printTable) },
        p.account.isEmpty() ? PlannedStatement { form.printTable,
            u"UPDATE %1 SET ID_CLIENT = '99' WHERE %2 = ?"_s.arg(
                vexa::db::quoteIdent(form.printTable), vexa::db::quoteIdent(sortColumn)),
            { lastName }, u"UPDATE %1"_s.arg(form.printTable) }
                            : PlannedStatement { form.printTable,
                                u"UPDATE %1 SET ID_CLIENT = '99', %2 = ? WHERE %3 = ?"_s.arg(
                                    vexa::db::quoteIdent(form.printTable), vexa::db::quoteIdent(p.account),
                                    vexa::db::quoteIdent(sortColumn)),
                                { lastAccount, lastName }, u"UPDATE %1"_s.arg(form.printTable) },
    };
    if (!employer)
        steps << PlannedStatement { form.printTable,
            u"UPDATE %1 SET %2 = %3 WHERE %4 = 'X'"_s.arg(vexa::db::quoteIdent(form.printTable),
                vexa::db::quoteIdent(p.tinColumn), vexa::db::quoteIdent(p.printFullName),
                vexa::db::quoteIdent(p.voidMark)),
            {}, u"UPDATE Print"_s };
    return steps;
}

Status create(const FormDescriptor& form, int companyId)
{
    if (companyId <= 0 || form.boxColumns(InPrintTotals).isEmpty())
        return Status::BadKey;
    if (!DbRoutines::scalar(u"SELECT 1 FROM COMPANY WHERE COMPANYID = ? LIMIT 1;"_s, { companyId }).isValid())
        return Status::NoPayer;

    const QList<PlannedStatement> steps = statements(form, companyId);
    auto tx = dbObj().transaction();
    if (!DbRoutines::run(steps[0].sql, steps[0].label, steps[0].params))
        return Status::Failed;

    // Every row of the print table shows its amounts alike: the copied forms, a filler and the totals.
    const QStringList amounts = form.boxColumns(InPrintTotals);
    QStringList columns { u"rowid"_s };
    for (const QString& c : amounts)
        columns << vexa::db::quoteIdent(c);
    QList<PlannedStatement> formatted;
    const bool read = DbRoutines::readSnap(
        u"SELECT %1 FROM %2"_s.arg(columns.join(u", "_s), vexa::db::quoteIdent(form.printTable)), {},
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                Assignments changed;
                for (int i = 0; i < amounts.size(); ++i) {
                    const QVariant stored = rs.value(i + 1);
                    const QString shown = printValue(
                        kindOf(form, amounts[i]), stored.isNull() ? QString() : stored.toString());
                    if (stored.isNull() || shown != stored.toString())
                        changed.set(amounts[i], shown);
                }
                if (!changed.isEmpty())
                    formatted << updateRows(form.printTable, changed, { { u"rowid"_s }, { rs.value(0) } },
                        u"Format %1"_s.arg(form.printTable));
            }
        });
    if (!read)
        return Status::Failed;
    for (const PlannedStatement& s : formatted + steps.mid(1))
        if (!DbRoutines::run(s.sql, s.label, s.params))
            return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

} // namespace vexa::forms::PrintTotals
