#include "transmittals/Totals.h"

#include "common/DbRoutines.h"
#include "forms/core/Cents.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;
using vexa::db::quoteIdent;

namespace vexa::transmittals {

namespace {

// A column as a condition reads it: trimmed, it keeps the letter case aside as the column does.
QString columnSql(const QString& column, bool trimmed)
{
    return trimmed ? u"TRIM(%1) COLLATE NOCASE"_s.arg(quoteIdent(column)) : quoteIdent(column);
}

// "[col] IN (?, ?)" with the values appended to `params`.
QString valuesSql(const QString& column, const QStringList& values, QVariantList& params, bool trimmed)
{
    QStringList marks;
    for (const QString& v : values) {
        marks << u"?"_s;
        params << (trimmed ? v.trimmed() : v);
    }
    const QString read = columnSql(column, trimmed);
    return marks.size() == 1 ? u"%1 = ?"_s.arg(read) : u"%1 IN (%2)"_s.arg(read, marks.join(u", "_s));
}

// "[col] holds no text" (nothing, or read trimmed blanks alone), or with `holds` that it holds one.
QString blankSql(const QString& column, bool trimmed, bool holds = false)
{
    const QString read = trimmed ? u"TRIM(COALESCE(%1, ''))"_s : u"COALESCE(%1, '')"_s;
    return read.arg(quoteIdent(column)) + (holds ? u" <> ''"_s : u" = ''"_s);
}

QString conditionSql(const Condition& c, QVariantList& params)
{
    const auto blank = [&c](const QString& column) { return blankSql(column, c.trimmed); };
    QString test;
    if (c.match == Condition::NoText) {
        // Neither the column nor its fallback holds a text.
        test = c.fallback.isEmpty() ? blank(c.column)
                                    : u"(%1 AND %2)"_s.arg(blank(c.column), blank(c.fallback));
    } else {
        const auto meets = [&](const QString& column) {
            return c.match == Condition::AnyText ? blankSql(column, c.trimmed, true)
                                                 : valuesSql(column, c.values, params, c.trimmed);
        };
        test = meets(c.column);
        // Each column is compared by itself, so that each keeps its own collation.
        if (!c.fallback.isEmpty())
            test = u"(%1 OR (%2 AND %3))"_s.arg(test, blank(c.column), meets(c.fallback));
    }
    return c.orNull ? u"(%1 OR %2 IS NULL)"_s.arg(test, quoteIdent(c.column)) : test;
}

// "(a, b) IN (VALUES (?, ?), ...)"; no key selects nothing.
QString keyListSql(const KeyList& list, QVariantList& params)
{
    if (list.keys.isEmpty() || list.columns.isEmpty())
        return u"0"_s;
    QStringList columns, marks, tuples;
    for (const QString& c : list.columns) {
        columns << quoteIdent(c);
        marks << u"?"_s;
    }
    const QString tuple = u"(%1)"_s.arg(marks.join(u", "_s));
    for (const QVariantList& key : list.keys) {
        tuples << tuple;
        for (int i = 0; i < list.columns.size(); ++i)
            params << key.value(i);
    }
    return u"(%1) IN (VALUES %2)"_s.arg(columns.join(u", "_s), tuples.join(u", "_s));
}

// The number of the first of `groups` a row meets, -1 for a row that meets none.
QString groupKeySql(const QList<Condition>& groups, QVariantList& params)
{
    if (groups.isEmpty())
        return u"-1"_s;
    QString sql = u"CASE"_s;
    for (qsizetype i = 0; i < groups.size(); ++i)
        sql += u" WHEN "_s + conditionSql(groups[i], params) + u" THEN "_s + QString::number(i);
    return sql + u" ELSE -1 END"_s;
}

// A term's value in one row: its cents or its counted column where the row meets the term, else NULL.
QString termValueSql(const Total& total, const Term& term, QVariantList& params)
{
    QString value;
    if (total.kind == Total::Amount)
        value = u"CENTS(%1)"_s.arg(quoteIdent(term.column));
    else
        value = term.column.isEmpty() ? u"1"_s : quoteIdent(term.column);
    if (term.when) {
        QStringList any { conditionSql(*term.when, params) };
        for (const Condition& c : term.orWhen)
            any << conditionSql(c, params);
        const QString test = any.size() == 1 ? any.first() : u"(%1)"_s.arg(any.join(u" OR "_s));
        value = u"CASE WHEN %1 THEN %2 END"_s.arg(test, value);
    }
    return value;
}

QString termSql(const Total& total, const Term& term, QVariantList& params)
{
    const QString value = termValueSql(total, term, params);
    return total.kind == Total::Amount ? u"COALESCE(SUM(%1), 0)"_s.arg(value) : u"COUNT(%1)"_s.arg(value);
}

// The columns of the rows a statement reads: their number, then each total, the sum of its terms (0
// without terms), each under its name.
QStringList totalsColumns(const TotalsSpec& spec, QVariantList& params)
{
    QStringList columns { u"COUNT(*) AS [rows]"_s };
    for (const Total& total : spec.totals) {
        QStringList terms;
        for (const Term& term : total.terms)
            terms << termSql(total, term, params);
        if (terms.isEmpty())
            terms << u"0"_s;
        columns << u"%1 AS %2"_s.arg(terms.join(u" + "_s), quoteIdent(total.name));
    }
    return columns;
}

} // namespace

std::optional<Condition> stateLineCondition(const QString& stateColumn, const QString& state, Total& forms,
    const QString& counted, const QString& fallbackColumn)
{
    std::optional<Condition> when;
    if (!state.trimmed().isEmpty())
        when = Condition { stateColumn, { state.trimmed() }, false, fallbackColumn, true };
    // A form naming the state on two lines is still one form the transmittal sends.
    if (forms.terms.isEmpty())
        forms.terms << Term { counted, when };
    else if (when)
        forms.terms.first().orWhen << *when;
    return when;
}

Total amount(const QString& name, const QString& column, std::optional<Condition> when)
{
    return { name, Total::Amount, { Term { column, std::move(when) } } };
}

Total count(const QString& name, const QString& column)
{
    return { name, Total::Count, { Term { column, {} } } };
}

Total codeSum(const QString& name, const QStringList& codes, const QList<std::pair<QString, QString>>& lines)
{
    Total t { name, Total::Amount, {} };
    for (const auto& [codeColumn, amountColumn] : lines)
        t.terms << Term { amountColumn, Condition { codeColumn, codes } };
    return t;
}

QString totalsSql(const TotalsSpec& spec, QVariantList* params, int payerKey)
{
    return groupTotalsSql(spec, {}, params, payerKey);
}

QString groupTotalsSql(
    const TotalsSpec& spec, const QList<Condition>& groups, QVariantList* params, int payerKey)
{
    QVariantList selectParams;
    QStringList columns;
    if (!groups.isEmpty())
        columns << groupKeySql(groups, selectParams) + u" AS [group]"_s;
    columns += totalsColumns(spec, selectParams);
    const QString from = selectionSql(spec, selectParams, payerKey);
    if (params)
        *params = selectParams;
    const QString grouped = groups.isEmpty() ? QString() : u" GROUP BY [group]"_s;
    return u"SELECT %1 %2%3"_s.arg(columns.join(u", "_s), from, grouped);
}

QString selectionSql(const TotalsSpec& spec, QVariantList& params, int payerKey)
{
    params << payerKey;
    QStringList where { u"%1 = ?"_s.arg(quoteIdent(spec.payerColumn)) };
    for (const std::optional<Condition>& c : { spec.finished, spec.method }) {
        if (c)
            where << conditionSql(*c, params);
    }
    for (const Condition& c : spec.filters)
        where << conditionSql(c, params);
    if (spec.picked)
        where << keyListSql(*spec.picked, params);
    return u"FROM %1 WHERE %2"_s.arg(quoteIdent(spec.table), where.join(u" AND "_s));
}

Totals computeTotals(const TotalsSpec& spec, int payerKey)
{
    Totals result;
    QVariantList params;
    const QString sql = totalsSql(spec, &params, payerKey);
    result.ok = DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        if (rs.Eof())
            return;
        result.rows = rs.value(u"rows"_s).toLongLong();
        for (const Total& total : spec.totals)
            result.values.insert(total.name, rs.value(total.name).toLongLong());
    });
    return result;
}

namespace {

// A state column's code as the state conditions match it: trimmed and in capitals.
QString stateCodeSql(const QString& column)
{
    return u"UPPER(TRIM(%1))"_s.arg(quoteIdent(column));
}

// "FROM [table] WHERE ..." of the payer's forms a state list reads: finished or not.
QString statesFromSql(const TotalsSpec& spec, QVariantList& params, int payerKey)
{
    QStringList where { u"%1 = ?"_s.arg(quoteIdent(spec.payerColumn)) };
    params << payerKey;
    if (spec.method)
        where << conditionSql(*spec.method, params);
    for (const Condition& c : spec.filters)
        where << conditionSql(c, params);
    return u"FROM %1 WHERE %2"_s.arg(quoteIdent(spec.table), where.join(u" AND "_s));
}

} // namespace

QString stateSplitTotalsSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey)
{
    QStringList columns { groupKeySql(groups, params) + u" AS [group]"_s };
    // The totals take the finished (and picked) forms of those the states are read from.
    QStringList chosen;
    if (spec.finished)
        chosen << conditionSql(*spec.finished, params);
    if (spec.picked)
        chosen << keyListSql(*spec.picked, params);
    columns << (chosen.isEmpty() ? u"1"_s : u"(%1) IS TRUE"_s.arg(chosen.join(u" AND "_s)))
            + u" AS [chosen]"_s;
    // The forms are split by their state codes as stored (the column's own letter case aside): a
    // handful of rows, whose codes alone are then read as a state condition reads them.
    QStringList split { u"[group]"_s, u"[chosen]"_s };
    for (const QString& column : stateColumns) {
        columns << stateCodeSql(column) + u" AS "_s + quoteIdent(u"code:"_s + column);
        split << quoteIdent(column);
    }
    columns += totalsColumns(spec, params);
    return u"SELECT %1 %2 GROUP BY %3"_s.arg(
        columns.join(u", "_s), statesFromSql(spec, params, payerKey), split.join(u", "_s));
}

QString stateListSql(
    const TotalsSpec& spec, const QStringList& stateColumns, QVariantList& params, int payerKey)
{
    return groupStateListsSql(spec, stateColumns, {}, params, payerKey);
}

QString groupStateListsSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey)
{
    QStringList where { u"%1 = ?"_s.arg(quoteIdent(spec.payerColumn)) };
    QVariantList whereParams { payerKey };
    if (spec.method)
        where << conditionSql(*spec.method, whereParams);
    for (const Condition& c : spec.filters)
        where << conditionSql(c, whereParams);
    QStringList selects;
    for (const QString& column : stateColumns) {
        QString group;
        if (!groups.isEmpty())
            group = u", "_s + groupKeySql(groups, params) + u" AS [group]"_s;
        // Each state once (a group's once in the group) before the states are sorted: a handful of
        // rows, not one a form.
        selects << u"SELECT DISTINCT %1 AS State%2 FROM %3 WHERE %4 AND TRIM(COALESCE(%5, '')) <> ''"_s.arg(
            stateCodeSql(column), group, quoteIdent(spec.table), where.join(u" AND "_s), quoteIdent(column));
        params += whereParams;
    }
    // One row a state, however many forms name it and however they spell it; a group's column holds
    // the state where the group's forms name it, NULL where they do not.
    QStringList columns { u"State"_s };
    for (qsizetype i = 0; i < groups.size(); ++i)
        columns << u"MIN(CASE WHEN [group] = %1 THEN State END)"_s.arg(i);
    return u"SELECT %1 FROM (%2) GROUP BY State COLLATE BINARY ORDER BY State COLLATE BINARY"_s.arg(
        columns.join(u", "_s), selects.join(u" UNION ALL "_s));
}

std::optional<QStringList> stateList(const TotalsSpec& spec, const QStringList& stateColumns, int payerKey)
{
    QVariantList params;
    const QString sql = stateListSql(spec, stateColumns, params, payerKey);
    QStringList states;
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                states << DbRoutines::text(rs, u"State"_s);
        }))
        return std::nullopt;
    return states;
}

std::optional<QList<StateSplit>> stateSplitTotals(
    const TotalsSpec& spec, const QStringList& stateColumns, const QList<Condition>& groups, int payerKey)
{
    QVariantList params;
    const QString sql = stateSplitTotalsSql(spec, stateColumns, groups, params, payerKey);
    QList<StateSplit> parts;
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                StateSplit& part = parts.emplace_back();
                part.group = rs.value(0).toLongLong();
                part.chosen = rs.value(1).toBool();
                int column = 2;
                for (qsizetype c = 0; c < stateColumns.size(); ++c)
                    part.codes << rs.value(column++).toString();
                part.totals.ok = true;
                part.totals.rows = rs.value(column++).toLongLong();
                for (const Total& total : spec.totals)
                    part.totals.values.insert(total.name, rs.value(column++).toLongLong());
            }
        }))
        return std::nullopt;
    return parts;
}

QString stateCode(const QString& state)
{
    // SQLite's UPPER and NOCASE know the ASCII letters only.
    QString code = state.trimmed();
    for (QChar& c : code)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return code;
}

QString payerStateIdSql()
{
    return u"SELECT StateID.State, StateID.StateID FROM StateID INNER JOIN COMPANY ON "
           "StateID.Comp_ID = COMPANY.Comp_ID WHERE COMPANY.COMPANYID = ? AND StateID.State = ?"_s;
}

std::optional<std::pair<QString, QString>> payerStateId(int payerKey, const QString& state)
{
    std::pair<QString, QString> row;
    if (!DbRoutines::readSnap(payerStateIdSql(), { payerKey, state }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                row = { DbRoutines::text(rs, u"State"_s), DbRoutines::text(rs, u"StateID"_s) };
        }))
        return std::nullopt;
    return row;
}

QString formatAmount(qint64 cents)
{
    return cents == 0 ? QString() : vexa::forms::Cents::format(cents, vexa::forms::Cents::plain);
}

} // namespace vexa::transmittals
