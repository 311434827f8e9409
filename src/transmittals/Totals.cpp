#include "transmittals/Totals.h"

#include "common/DbRoutines.h"
#include "forms/core/Cents.h"
#include "platform/db/TableDef.h"

#include <set>
#include <string>
#include <vector>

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

// The most values one call of GROUPSUMS takes beside its group (SQLite's least limit on a function's
// arguments, 127, less the group).
constexpr int kGroupSumsValues = 126;

} // namespace

std::optional<Condition> stateLineCondition(const QString& stateColumn, const QString& state, Total& forms,
    const QString& counted, const QString& fallbackColumn, bool paddedCodes)
{
    std::optional<Condition> when;
    if (!state.trimmed().isEmpty())
        when = Condition { stateColumn, { state.trimmed() }, false, fallbackColumn, paddedCodes };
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

namespace {

// GROUPSUMS' arguments for the TotalsSpec: the group, the row, then each term of each total; empty where they
// are more than one call takes.
QStringList groupSumsValues(const TotalsSpec& spec, const QList<Condition>& groups, QVariantList& params)
{
    QStringList values { groupKeySql(groups, params), u"1"_s };
    for (const Total& total : spec.totals)
        for (const Term& term : total.terms) {
            const QString value = termValueSql(total, term, params);
            values << (total.kind == Total::Amount ? value : u"(%1) IS NOT NULL"_s.arg(value));
        }
    if (values.size() - 1 > kGroupSumsValues)
        return {};
    return values;
}

} // namespace

QString groupSumsSql(
    const TotalsSpec& spec, const QList<Condition>& groups, QVariantList& params, int payerKey)
{
    const QStringList values = groupSumsValues(spec, groups, params);
    if (values.isEmpty())
        return {};
    const QString from = selectionSql(spec, params, payerKey);
    return u"SELECT GROUPSUMS(%1) %2"_s.arg(values.join(u", "_s), from);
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
    columns << u"COUNT(*) AS [rows]"_s;
    for (const Total& total : spec.totals) {
        QStringList terms;
        for (const Term& term : total.terms)
            terms << termSql(total, term, selectParams);
        if (terms.isEmpty())
            terms << u"0"_s;
        columns << u"%1 AS %2"_s.arg(terms.join(u" + "_s), quoteIdent(total.name));
    }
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

// Every group and the whole start from zero: a group without a row reads as a selection of no rows.
QList<Totals> zeroTotals(const TotalsSpec& spec, qsizetype groups)
{
    QList<Totals> result(groups + 1);
    for (Totals& totals : result)
        for (const Total& total : spec.totals)
            totals.values.insert(total.name, 0);
    return result;
}

// A row of `group` adds to its group and to the whole; valueOf(-1) is its rows, valueOf(i) the i-th
// total's.
template <typename ValueOf>
void addToGroup(QList<Totals>& result, const TotalsSpec& spec, qint64 group, const ValueOf& valueOf)
{
    Totals* into[] = { group >= 0 && group < result.size() - 1 ? &result[group] : nullptr, &result.last() };
    for (Totals* totals : into) {
        if (!totals)
            continue;
        totals->rows += valueOf(-1);
        for (qsizetype i = 0; i < spec.totals.size(); ++i)
            totals->values[spec.totals[i].name] += valueOf(i);
    }
}

// GROUPSUMS' text, "group:rows,term,term...;" a group met, added into `result`.
void addGroupSums(QStringView text, const TotalsSpec& spec, QList<Totals>& result)
{
    for (const QStringView line : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        const QList<QStringView> sums = line.mid(colon + 1).split(u',');
        QList<qint64> totals { sums.value(0).toLongLong() };
        qsizetype next = 1;
        for (const Total& total : spec.totals) {
            qint64 sum = 0;
            for (qsizetype t = 0; t < total.terms.size(); ++t)
                sum += sums.value(next++).toLongLong();
            totals << sum;
        }
        addToGroup(result, spec, line.left(colon).toLongLong(), [&](qsizetype i) { return totals[i + 1]; });
    }
}

// GROUPDISTINCT's text, "group:616263,6465;" a group met, as lists: each group's states, then every
// state, each once in binary order.
QList<QStringList> groupDistinctLists(const QByteArray& text, qsizetype groups)
{
    QList<std::vector<std::string>> found(groups);
    std::set<std::string> every;
    for (const QByteArray& line : text.split(';')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const qint64 group = line.left(colon).toLongLong();
        for (const QByteArray& hex : line.mid(colon + 1).split(',')) {
            if (hex.isEmpty() && colon + 1 == line.size())
                continue;
            const QByteArray bytes = QByteArray::fromHex(hex);
            std::string state(bytes.constData(), size_t(bytes.size()));
            if (group >= 0 && group < groups)
                found[group].push_back(state);
            every.insert(std::move(state));
        }
    }
    QList<QStringList> lists(groups + 1);
    for (qsizetype i = 0; i < groups; ++i)
        for (const std::string& state : found[i])
            lists[i] << QString::fromUtf8(state.data(), qsizetype(state.size()));
    for (const std::string& state : every)
        lists.last() << QString::fromUtf8(state.data(), qsizetype(state.size()));
    return lists;
}

} // namespace

QList<Totals> computeGroupTotals(const TotalsSpec& spec, const QList<Condition>& groups, int payerKey)
{
    QList<Totals> result = zeroTotals(spec, groups.size());
    QVariantList params;
    if (!groups.isEmpty()) {
        const QString sql = groupSumsSql(spec, groups, params, payerKey);
        if (!sql.isEmpty()) {
            bool ok = DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
                addGroupSums(rs.Eof() ? QString() : rs.value(0).toString(), spec, result);
            });
            for (Totals& totals : result)
                totals.ok = ok;
            return result;
        }
        params.clear();
    }
    const QString sql = groupTotalsSql(spec, groups, &params, payerKey);
    const bool ok = DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            addToGroup(result, spec, groups.isEmpty() ? -1 : rs.value(u"group"_s).toLongLong(),
                [&](qsizetype i) { return rs.value(i < 0 ? u"rows"_s : spec.totals[i].name).toLongLong(); });
        }
    });
    for (Totals& totals : result)
        totals.ok = ok;
    return result;
}

namespace {

// GROUPDISTINCT's arguments: the group, then each state column's code, trimmed and in capitals.
QStringList groupStatesValues(
    const QStringList& stateColumns, const QList<Condition>& groups, QVariantList& params)
{
    QStringList values { groupKeySql(groups, params) };
    for (const QString& column : stateColumns)
        values << u"CASE WHEN TRIM(COALESCE(%1, '')) <> '' THEN UPPER(TRIM(%1)) END"_s.arg(
            quoteIdent(column));
    return values;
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

QString groupStatesSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey)
{
    const QString values = groupStatesValues(stateColumns, groups, params).join(u", "_s);
    return u"SELECT GROUPDISTINCT(%1) %2"_s.arg(values, statesFromSql(spec, params, payerKey));
}

QString groupTotalsAndStatesSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey)
{
    const QString states = groupStatesValues(stateColumns, groups, params).join(u", "_s);
    const QStringList sums = groupSumsValues(spec, groups, params);
    if (sums.isEmpty())
        return {};
    // The totals take the finished (and picked) forms of those the states are read from.
    QStringList chosen;
    if (spec.finished)
        chosen << conditionSql(*spec.finished, params);
    if (spec.picked)
        chosen << keyListSql(*spec.picked, params);
    const QString filter
        = chosen.isEmpty() ? QString() : u" FILTER (WHERE %1)"_s.arg(chosen.join(u" AND "_s));
    return u"SELECT GROUPDISTINCT(%1), GROUPSUMS(%2)%3 %4"_s.arg(
        states, sums.join(u", "_s), filter, statesFromSql(spec, params, payerKey));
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
        selects
            << u"SELECT DISTINCT UPPER(TRIM(%1)) AS State%2 FROM %3 WHERE %4 AND TRIM(COALESCE(%1, '')) <> ''"_s
                   .arg(quoteIdent(column), group, quoteIdent(spec.table), where.join(u" AND "_s));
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

namespace {

// groupStateListsSql's lists from one pass over the rows, one aggregate step a row and no sort (see
// GROUPDISTINCT): each group's states, then every state, each once in binary order. Nothing when they
// could not be read.
std::optional<QList<QStringList>> groupStateListsInOnePass(
    const TotalsSpec& spec, const QStringList& stateColumns, const QList<Condition>& groups, int payerKey)
{
    QVariantList params;
    const QString sql = groupStatesSql(spec, stateColumns, groups, params, payerKey);
    QList<QStringList> lists;
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            lists = groupDistinctLists(
                rs.Eof() ? QByteArray() : rs.value(0).toString().toLatin1(), groups.size());
        }))
        return std::nullopt;
    return lists;
}

} // namespace

std::optional<QList<QStringList>> groupStateLists(
    const TotalsSpec& spec, const QStringList& stateColumns, const QList<Condition>& groups, int payerKey)
{
    if (!groups.isEmpty())
        return groupStateListsInOnePass(spec, stateColumns, groups, payerKey);
    QVariantList params;
    const QString sql = groupStateListsSql(spec, stateColumns, groups, params, payerKey);
    QList<QStringList> lists(groups.size() + 1);
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                for (int i = 0; i < groups.size(); ++i)
                    if (const QVariant state = rs.value(i + 1); !state.isNull())
                        lists[i] << state.toString();
                lists.last() << DbRoutines::text(rs, u"State"_s);
            }
        }))
        return std::nullopt;
    return lists;
}

std::optional<GroupTotalsAndStates> groupTotalsAndStates(
    const TotalsSpec& spec, const QStringList& stateColumns, const QList<Condition>& groups, int payerKey)
{
    QVariantList params;
    const QString sql = groupTotalsAndStatesSql(spec, stateColumns, groups, params, payerKey);
    GroupTotalsAndStates read;
    if (sql.isEmpty() || groups.isEmpty()) {
        // More terms than one call takes: a statement for each.
        std::optional<QList<QStringList>> states = groupStateLists(spec, stateColumns, groups, payerKey);
        if (!states)
            return std::nullopt;
        read = { *states, computeGroupTotals(spec, groups, payerKey) };
        return read.totals.last().ok ? std::optional(read) : std::nullopt;
    }
    read.totals = zeroTotals(spec, groups.size());
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            read.states = groupDistinctLists(
                rs.Eof() ? QByteArray() : rs.value(0).toString().toLatin1(), groups.size());
            addGroupSums(rs.Eof() ? QString() : rs.value(1).toString(), spec, read.totals);
        }))
        return std::nullopt;
    for (Totals& totals : read.totals)
        totals.ok = true;
    return read;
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
