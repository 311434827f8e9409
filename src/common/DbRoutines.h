#pragma once
// Small routines over DBObj that most modules need: run one statement, read one value, walk a
// read-only set, read a column as text.
#include "common/DBObj.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace DbRoutines {

// Opens a read-only set, hands it to `read` and closes it. False when it could not be opened.
bool readSnap(
    const QString& sql, const QVariantList& params, const std::function<void(vexa::db::Recordset&)>& read);
// Whether `sql` reads a row; nothing when it cannot be read. What a step that writes only where
// something changed asks first, so that it takes no write lock when nothing did.
std::optional<bool> readsARow(const QString& sql, const QVariantList& params = {});
// The first column of the first row; an invalid QVariant when none (or the set cannot be opened).
QVariant scalar(const QString& sql, const QVariantList& params = {});
// A column's value as text, NULL read as empty.
QString text(const vexa::db::Recordset& rs, const QString& column);
// Runs one statement through DBObj::Execute (a failure is logged there). True when it ran.
bool run(const QString& sql, const QString& label, const QVariantList& params = {});
// The same with values not wrapped in QVariants (vexa::db::BoundValue), for a statement run once per row.
bool run(const QString& sql, const QString& label, vexa::db::BoundValues params);

} // namespace DbRoutines
