/*
 * Queries go through readSnap, which opens and closes the set around the caller's callback, while
 * both run overloads invert DBObj::Execute, whose true means failure, into true for success.
 */
#include "common/DbRoutines.h"

#include "platform/db/Recordset.h"

namespace DbRoutines {

bool readSnap(
    const QString& sql, const QVariantList& params, const std::function<void(vexa::db::Recordset&)>& read)
{
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, sql, params))
        return false;
    read(*rs);
    dbObj().CloseSnap(rs);
    return true;
}

std::optional<bool> readsARow(const QString& sql, const QVariantList& params)
{
    bool any = false;
    // A set that would not open yields nullopt, so a failed read is not mistaken for an empty one.
    if (!readSnap(sql, params, [&](vexa::db::Recordset& rs) { any = !rs.Eof(); }))
        return std::nullopt;
    return any;
}

QVariant scalar(const QString& sql, const QVariantList& params)
{
    QVariant value;
    // The result can be ignored: when the set does not open the callback never runs, and value
    // stays invalid.
    readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        if (!rs.Eof())
            value = rs.value(0);
    });
    return value;
}

QString text(const vexa::db::Recordset& rs, const QString& column)
{
    const QVariant v = rs.value(column);
    return v.isNull() ? QString() : v.toString();
}

bool run(const QString& sql, const QString& label, const QVariantList& params)
{
    return !dbObj().Execute(sql, label, params);
}

bool run(const QString& sql, const QString& label, vexa::db::BoundValues params)
{
    return !dbObj().Execute(sql, label, params);
}

} // namespace DbRoutines
