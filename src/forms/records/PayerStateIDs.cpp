#include "forms/records/PayerStateIDs.h"

#include "common/DbRoutines.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace modCompany {

using DbRoutines::readSnap;
using DbRoutines::run;

QList<StateIdRow> stateIdRows(const QString& taxNumber, const QString& storedName)
{
    QList<StateIdRow> rows;
    readSnap(u"SELECT rowid, State, StateID FROM StateID WHERE Comp_ID = ? AND CompName = ?"_s,
        { taxNumber, storedName }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                rows.append({ rs.value(0).toLongLong(), DbRoutines::text(rs, u"State"_s),
                    DbRoutines::text(rs, u"StateID"_s) });
        });
    return rows;
}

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

std::optional<QString> firstStateId(const QString& taxNumber, const QString& state)
{
    std::optional<QString> number;
    readSnap(u"SELECT StateID FROM StateID WHERE Comp_ID = ? AND State = ? ORDER BY rowid LIMIT 1"_s,
        { taxNumber, state }, [&](vexa::db::Recordset& rs) {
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

bool ensureStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    if (state.isEmpty()
        || DbRoutines::scalar(
            u"SELECT 1 FROM StateID WHERE Comp_ID = ? AND State = ? LIMIT 1"_s, { taxNumber, state })
               .isValid())
        return true;
    return insertStateId(taxNumber, storedName, state, number);
}

bool updateStateId(const QString& taxNumber, const QString& state, const QString& number)
{
    const QString label = u"Update State ID"_s;
    auto tx = dbObj().transaction();
    bool ok = run(u"UPDATE StateID SET StateID = ? WHERE Comp_ID = ? AND State = ?"_s, label,
        { number, taxNumber, state });
    // Each form's state lines that carry the payer's number: the number column and its state column.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        for (const vexa::forms::StateLine& line : form.stateLines) {
            if (!ok)
                break;
            if (!line.takesPayerStateId)
                continue;
            ok = run(
                u"UPDATE %1 SET %2 = ? WHERE FEDERALID = ? AND %3 = ?"_s.arg(vexa::db::quoteIdent(form.table),
                    vexa::db::quoteIdent(line.stateId), vexa::db::quoteIdent(line.state)),
                label, { number, taxNumber, state });
        }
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
