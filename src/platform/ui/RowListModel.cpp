/*
 * Holds headings, rows and keys in parallel lists and serves them to Qt's views. Each change is
 * wrapped in the model's begin and end calls, so attached views stay in step. Keys always match
 * rows in number, which lets data() index them unchecked.
 */
#include "platform/ui/RowListModel.h"

namespace vexa::ui {

RowListModel::RowListModel(const QStringList& headings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headings(headings)
{
}

void RowListModel::setHeadings(const QStringList& headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void RowListModel::setRows(const QList<QStringList>& rows, const QList<QVariant>& keys)
{
    beginResetModel();
    m_rows = rows;
    m_keys = keys;
    // Three rows with one key get two invalid keys; surplus keys are dropped.
    m_keys.resize(m_rows.size());
    endResetModel();
}

void RowListModel::appendRow(const QStringList& cells, const QVariant& key)
{
    // The new row's index is the count before the append, and must be announced before the lists
    // grow.
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows << cells;
    m_keys << key;
    endInsertRows();
}

void RowListModel::clear()
{
    setRows({});
}

int RowListModel::rowOfKey(const QVariant& key) const
{
    // With duplicate keys the first row wins.
    return int(m_keys.indexOf(key));
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children: the table is flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == Qt::UserRole)
        return m_keys.at(index.row());
    return {};
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    // Row headers count from 1, so section 0 shows 1.
    return section + 1;
}

} // namespace vexa::ui
