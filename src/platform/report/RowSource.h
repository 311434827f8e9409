#pragma once
// Where a report's rows come from. A run reads its table or view once, whole, before layout: the
// print run empties its tables right after the template has run.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vexa::report {

struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;

    // Index of `name` among the columns, compared without regard to case; -1 when absent.
    int columnIndex(const QString& name) const;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    // Reads every row of the table or view `name`. Throws ReportException (errSourceMissing,
    // errNoDatabase) when it cannot.
    virtual RowSet read(const QString& name) = 0;
};

// Rows held in memory, for tests and for reports built from values the program already has.
class MemoryRowSource final : public RowSource {
public:
    void set(const QString& name, RowSet rows);
    RowSet read(const QString& name) override;

private:
    QHash<QString, RowSet> m_sets; // keyed by lower-case name
};

} // namespace vexa::report
