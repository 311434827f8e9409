/*
 * Keeps the state ID numbers of payers in the StateID table and carries changes of them onto form
 * rows. Rows are found by tax number, with the stored payer name added for listing and finding but
 * not for updateStateId and deleteStateId. Those two also touch form tables, so each runs its
 * statements in one transaction and reports success only after the commit. The other writers are
 * single statements.
 */
#include "payers/PayerStateIDs.h"

#include "common/DbRoutines.h"

#include "common/DBObj.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace modCompany {

using DbRoutines::readSnap;
using DbRoutines::run;

QList<StateIdRow> stateIdRows(const QString& taxNumber, const QString& storedName)
{
    QList<StateIdRow> rows;
    // The rowid is read by position as the first column, so it must stay first in the SELECT. It
    // is what deleteStateIdRow needs to remove exactly one of these rows.
    readSnap(u"SELECT rowid, State, StateID FROM StateID WHERE Comp_ID = ? AND CompName = ?"_s,
        { taxNumber, storedName }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                rows.append({ rs.value(0).toLongLong(), DbRoutines::text(rs, u"State"_s),
                    DbRoutines::text(rs, u"StateID"_s) });
        });
    return rows;
}

// Nullopt means no row for the state, while an empty text means a row without a number. If several
// rows match, the first one read is taken.
std::optional<QString> findStateId(const QString& taxNumber, const QString& storedName, const QString& state)
{
    std::optional<QString> number;
    readSnap(u"SELECT StateID FROM StateID WHERE Comp_ID = ? AND CompName = ? AND State = ?"_s,
        { taxNumber, storedName, state }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                number = DbRoutines::text(rs, u"StateID"_s);
        });
    return number;
}

bool insertStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    return run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
        u"New State ID"_s, { taxNumber, storedName, state, number });
}

bool updateStateId(const QString& taxNumber, const QString& state, const QString& number)
{
    // Each form table: the number column and the state column of the line it belongs to.
    struct Line {
        const char16_t* table;
        const char16_t* numberColumn;
        const char16_t* stateColumn;
    };
    // A form with two state lines has two entries, each pairing a number with the state on its own
    // line. For state "NY", a W2 with STATE_LN1 "NJ" and STATE_LN2 "NY" gets the new number in
    // E_ID_LN2 only.
    static const Line lines[] = {
        { u"1099B", u"BOX14", u"BOX13" },
        { u"1099MISC", u"P_STATEID1", u"P_STATE1" },
        { u"1099MISC", u"P_STATEID2", u"P_STATE2" },
        { u"1099R", u"TXTSTATELN_1", u"TXTSTATE_1" },
        { u"1099R", u"TXTSTATELN_2", u"TXTSTATE_2" },
        { u"W2", u"E_ID_LN1", u"STATE_LN1" },
        { u"W2", u"E_ID_LN2", u"STATE_LN2" },
    };
    const QString label = u"Update State ID"_s;
    auto tx = dbObj().transaction();
    bool ok = run(u"UPDATE StateID SET StateID = ? WHERE Comp_ID = ? AND State = ?"_s, label,
        { number, taxNumber, state });
    for (const Line& line : lines) {
        // Once a statement fails the rest are skipped, and the rollback below also takes back the
        // StateID row and the form tables already updated.
        if (!ok)
            break;
        ok = run(
            u"UPDATE [%1] SET [%2] = ? WHERE FEDERALID = ? AND [%3] = ?"_s.arg(QString::fromUtf16(line.table),
                QString::fromUtf16(line.numberColumn), QString::fromUtf16(line.stateColumn)),
            label, { number, taxNumber, state });
    }
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

bool deleteStateId(const QString& taxNumber, const QString& state, const QString& number)
{
    const QString label = u"Delete State ID"_s;
    auto tx = dbObj().transaction();
    // The StateID row must match the number as well as the state. && keeps the W2 update from
    // running after a failed delete.
    const bool ok = run(u"DELETE FROM StateID WHERE Comp_ID = ? AND StateID = ? AND State = ?"_s, label,
                        { taxNumber, number, state })
        && run(u"UPDATE W2 SET E_ID_LN1 = '' WHERE FEDERALID = ? AND STATE_LN1 = ?"_s, label,
            { taxNumber, state });
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

bool deleteStateIdRow(qint64 rowId)
{
    return run(u"DELETE FROM StateID WHERE rowid = ?"_s, u"Delete State ID"_s, { rowId });
}

} // namespace modCompany
