#pragma once
// The one totals core of the transmittals. A spec names a form table, the payer key column, the
// finished and filing-method filters and the totals wanted; one aggregate statement over the payer's
// rows gives every total at once, amounts as whole cents (SUM(CENTS(col))), counts as numbers. The
// W-3, its state line, the W-3C state line and the other transmittals are specs of it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

namespace vexa::transmittals {

// A row condition: the column holds one of the values (compared as the column compares: letter
// case aside), or is NULL where `orNull` says so. With a `fallback` column, a row whose column holds
// nothing (NULL, empty or blanks) is judged by the fallback column's value instead. A `trimmed`
// condition reads its columns without the blanks around them (a state code an older version or SQL
// stored padded names the state all the same). In place of the values, a condition may ask for any
// text but blanks (a line naming any state) or for none (a line naming no state).
struct Condition {
    QString column;
    QStringList values;
    bool orNull = false;
    QString fallback {};
    bool trimmed = false;
    enum Match { Values, AnyText, NoText } match = Values;
};

// Rows chosen one by one: the key columns hold one of the listed keys (a value per column).
struct KeyList {
    QStringList columns;
    QList<QVariantList> keys;
};

// One part of a total: the column summed (or counted where it is not NULL) over the rows that meet
// `when` or any of `orWhen`, each row once however many it meets. A counted term without a column
// counts the rows.
struct Term {
    QString column;
    std::optional<Condition> when;
    QList<Condition> orWhen {}; // only beside `when`
};

// A total is the sum of its terms; without terms it is 0.
struct Total {
    enum Kind { Amount, Count };
    QString name;
    Kind kind = Amount;
    QList<Term> terms;
};

struct TotalsSpec {
    QString table;
    QString payerColumn;
    std::optional<Condition> finished; // every total takes finished forms only
    std::optional<Condition> method; // the filing method's forms; none: every method
    QList<Condition> filters; // further conditions on every row (the corrected year, the corrected mark)
    std::optional<KeyList> picked; // only these rows (the forms the user picked)
    QList<Total> totals;
};

// One state line of a W-2's state totals: the line's condition (none when `state` is empty, every
// line then counting), the state code read without its blanks, letter case aside. The forms are
// counted in `forms` by the `counted` column in one term, each form once: every form when no state is
// asked, else every form with a line naming the state. A line whose state column may be left empty
// names the state of `fallbackColumn` then (a corrected line keeping the state reported before).
std::optional<Condition> stateLineCondition(const QString& stateColumn, const QString& state, Total& forms,
    const QString& counted, const QString& fallbackColumn = {});

// Builders of the usual totals.
Total amount(const QString& name, const QString& column, std::optional<Condition> when = {});
Total count(const QString& name, const QString& column = {});
// The amounts of the lines whose code is one of `codes`: each line is its code and amount column.
Total codeSum(const QString& name, const QStringList& codes, const QList<std::pair<QString, QString>>& lines);

struct Totals {
    bool ok = false; // false: the statement could not be run
    qint64 rows = 0; // the rows the TotalsSpec selects
    QHash<QString, qint64> values; // cents of an amount, the number of a count
    qint64 operator[](const QString& name) const { return values.value(name); }
};

// "FROM [table] WHERE ..." of the rows `spec` selects for one payer; its parameters are appended.
QString selectionSql(const TotalsSpec& spec, QVariantList& params, int payerKey);
// The statement of `spec` for one payer, with its parameters.
QString totalsSql(const TotalsSpec& spec, QVariantList* params = nullptr, int payerKey = 0);
// The totals of one payer's rows.
Totals computeTotals(const TotalsSpec& spec, int payerKey);
// The same figures a row of each group met, by GROUP BY: for one payer's rows, a row a group met, its
// number in [group] (a row counts in the first of `groups` it meets; -1 for the rows that meet none).
QString groupTotalsSql(
    const TotalsSpec& spec, const QList<Condition>& groups, QVariantList* params = nullptr, int payerKey = 0);

// The states a payer's forms name in any of `stateColumns` under the TotalsSpec's method and filters
// (finished or not), each once, in order: trimmed and in capitals, as the state conditions match them.
// A code of blanks alone names no state. Nothing when they could not be read.
std::optional<QStringList> stateList(const TotalsSpec& spec, const QStringList& stateColumns, int payerKey);
// Its one statement for one payer, with its parameters: one row per state.
QString stateListSql(
    const TotalsSpec& spec, const QStringList& stateColumns, QVariantList& params, int payerKey);
// The same lists by GROUP BY: a row a state, the state in the first column, then once for each group,
// NULL where none of the group's forms names it.
QString groupStateListsSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey);

// One payer's forms split, from one statement that reads them once: by the first of `groups` each meets
// (-1 for those that meet none), by whether the TotalsSpec's totals take them (finished and picked) and
// by the code each of `stateColumns` holds (trimmed and in capitals, as the state conditions match it:
// empty where it names no state). A part a row of the statement; two parts may hold the same codes.
// The states are read from every form under the TotalsSpec's method and filters, finished or not;
// each part's totals (ok) are computeTotals' over its forms. Nothing when they could not be read.
struct StateSplit {
    qint64 group = -1;
    bool chosen = false;
    QStringList codes; // a code a state column
    Totals totals;
};
std::optional<QList<StateSplit>> stateSplitTotals(
    const TotalsSpec& spec, const QStringList& stateColumns, const QList<Condition>& groups, int payerKey);
// Its statement for one payer, with its parameters: SQLite's own aggregates grouped by [group],
// [chosen] and the state columns, each code then in "code:<column>", the rows and each total as
// totalsSql gives them.
QString stateSplitTotalsSql(const TotalsSpec& spec, const QStringList& stateColumns,
    const QList<Condition>& groups, QVariantList& params, int payerKey);
// A state asked for as a part's codes hold it: trimmed, its ASCII letters in capitals.
QString stateCode(const QString& state);

// The payer's state ID row of `state`, found by the payer's EIN as the rows are kept: the state as
// the row spells it and the payer's number there; both empty without a row. Nothing when it could
// not be read.
std::optional<std::pair<QString, QString>> payerStateId(int payerKey, const QString& state);
// Its one statement; the parameters are the payer key and the state.
QString payerStateIdSql();

// A stored amount: empty for zero (a blank box on the form), else "###########0.00" (two decimals,
// no grouping).
QString formatAmount(qint64 cents);

} // namespace vexa::transmittals
