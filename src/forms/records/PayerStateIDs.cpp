#include "forms/records/PayerStateIDs.h"

#include "common/DbRoutines.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QStringList>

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
    readSnap(u"SELECT StateID FROM StateID AS s WHERE Comp_ID = ? AND State = ? ORDER BY NOT EXISTS "
             "(SELECT 1 FROM COMPANY AS c WHERE c.Name = s.CompName AND (c.Comp_ID = s.Comp_ID OR "
             "c.E_SSN = s.Comp_ID)), rowid LIMIT 1"_s,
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

bool carryStateIdsToName(int companyId, const QString& newName)
{
    std::optional<QString> oldName;
    QStringList numbers;
    if (!readSnap(u"SELECT Name, Comp_ID, E_SSN FROM COMPANY WHERE COMPANYID = ?"_s, { companyId },
            [&](vexa::db::Recordset& rs) {
                if (rs.Eof())
                    return;
                oldName = DbRoutines::text(rs, u"Name"_s);
                for (const QString& column : { u"Comp_ID"_s, u"E_SSN"_s }) {
                    const QString number = DbRoutines::text(rs, column);
                    if (!number.isEmpty() && !numbers.contains(number))
                        numbers << number;
                }
            }))
        return false;
    // A name changed in case only is a rename too: the rows show it as he now writes it.
    if (!oldName || *oldName == newName)
        return true;
    const QString label = u"StateID.Rename Payer"_s;
    for (const QString& number : numbers) {
        const std::optional<bool> has = DbRoutines::readsARow(
            u"SELECT 1 FROM StateID WHERE Comp_ID = ? AND CompName = ? LIMIT 1"_s, { number, *oldName });
        if (!has)
            return false;
        if (!*has)
            continue;
        const std::optional<bool> shared = DbRoutines::readsARow(
            u"SELECT 1 FROM COMPANY WHERE COMPANYID <> ? AND Name = ? AND (Comp_ID = ? OR E_SSN = ?) LIMIT 1"_s,
            { companyId, *oldName, number, number });
        if (!shared)
            return false;
        const bool ok = *shared
            ? run(
                u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) SELECT Comp_ID, ?, State, StateID "
                "FROM StateID WHERE Comp_ID = ? AND CompName = ? ORDER BY rowid"_s,
                label, { newName, number, *oldName })
            : run(u"UPDATE StateID SET CompName = ? WHERE Comp_ID = ? AND CompName = ?"_s, label,
                { newName, number, *oldName });
        if (!ok)
            return false;
    }
    return true;
}

} // namespace modCompany
