// The W-3C's state section as bare SQLite sums it, for the benchmarks whose bare sides recompute or print
// a W-3C: written out here, never taken from the program's own statements.
#pragma once

#include <QString>
#include <QStringList>

#include <tuple>

namespace vexa::bench {

// The select list of the state section over W2C rows: the forms of the state under `countName` (a form
// once, whichever of its four codes names it), then the eight amounts under their W-3C names, the
// amounts before by the state reported before, the correct ones by the correct state (the state
// reported before where a line keeps none). Its conditions compare the codes as the W-2Cs store them
// (trimmed, in capitals) with the parameter :state; without `state`, both lines of every form count.
inline QStringList bareW3CStateSums(bool state, const QString& countName)
{
    const auto sum = [](const QString& value) { return QStringLiteral("COALESCE(SUM(%1), 0)").arg(value); };
    const auto before = [](int n) { return QStringLiteral("STATE%1 = :state").arg(n); };
    const auto correct = [](int n) {
        return QStringLiteral(
            "(CORR_STATE%1 = :state OR (COALESCE(CORR_STATE%1, '') = '' AND STATE%1 = :state))")
            .arg(n);
    };
    const auto when = [&](const QString& test, const QString& value) {
        return state ? QStringLiteral("CASE WHEN %1 THEN %2 END").arg(test, value) : value;
    };
    QStringList sums { QStringLiteral("COUNT(%1) AS %2")
                           .arg(when(QStringList { before(1), correct(1), before(2), correct(2) }.join(
                                         QStringLiteral(" OR ")),
                                    QStringLiteral("EE_SSN")),
                               countName) };
    for (const auto& [name, column, corrected] :
        { std::tuple { "STWGS_LN1", "STWG", false }, std::tuple { "STTX_LN1", "STTX", false },
            std::tuple { "LOCWG_LN1", "LCWG", false }, std::tuple { "LOCTX_LN1", "LCTX", false },
            std::tuple { "CORR_STWG", "CORR_STWG", true }, std::tuple { "CORR_STTX", "CORR_STTX", true },
            std::tuple { "CORR_LCWG", "CORR_LCWG", true }, std::tuple { "CORR_LCTX", "CORR_LCTX", true } }) {
        QStringList lines;
        for (int n : { 1, 2 })
            lines << sum(when(corrected ? correct(n) : before(n),
                QStringLiteral("CENTS(%1%2)").arg(QLatin1String(column)).arg(n)));
        sums << QStringLiteral("%1 AS %2").arg(lines.join(QStringLiteral(" + ")), QLatin1String(name));
    }
    return sums;
}

// The number the payer's forms of the year reported before in the state on `line` (1 or 2): the first
// form of his recipients' order whose line names the state and reports one. Parameters: the year, the
// state.
inline QString bareW3CNumberBefore(int line)
{
    return QStringLiteral(
        "SELECT STATE_LN%1 AS Id FROM W2C WHERE COMPFEDID = 1 AND YR_CORR = ? AND STATE%1 = ? AND "
        "COALESCE(STATE_LN%1, '') <> '' ORDER BY PERSID, ID_CLIENT, rowid LIMIT 1")
        .arg(line);
}

} // namespace vexa::bench
