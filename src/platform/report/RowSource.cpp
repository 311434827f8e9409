/*
 * Looks up columns by name and serves row sets held in memory. Names are lower-cased on both
 * storing and reading, so a set stored as "Payers" is found as "PAYERS".
 */
#include "platform/report/RowSource.h"

#include "platform/report/ReportError.h"

namespace vexa::report {

int RowSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MemoryRowSource::set(const QString& name, RowSet rows)
{
    // Storing under the same name again replaces the earlier rows.
    m_sets.insert(name.toLower(), std::move(rows));
}

RowSet MemoryRowSource::read(const QString& name)
{
    auto it = m_sets.constFind(name.toLower());
    if (it == m_sets.constEnd())
        throw ReportException(
            errSourceMissing, QStringLiteral("The table or view '%1' is not in the database.").arg(name));
    return *it;
}

} // namespace vexa::report
