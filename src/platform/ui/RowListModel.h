#pragma once
// A table of text rows for the program's grids and list views: columns with their headings, rows
// of cell texts, and a key per row (Qt::UserRole on every cell of the row). Read-only to the view.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

namespace vexa::ui {

class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowListModel(const QStringList& headings = {}, QObject* parent = nullptr);

    void setHeadings(const QStringList& headings);
    QStringList headings() const { return m_headings; }

    // Replaces every row; a row shorter than the headings reads empty in its missing cells.
    void setRows(const QList<QStringList>& rows, const QList<QVariant>& keys = {});
    void appendRow(const QStringList& cells, const QVariant& key = {});
    void clear();

    QStringList row(int index) const { return m_rows.value(index); }
    QString cell(int index, int column) const { return m_rows.value(index).value(column); }
    QVariant key(int index) const { return m_keys.value(index); }
    // The row whose key equals `key`; -1 when none does.
    int rowOfKey(const QVariant& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
    QList<QVariant> m_keys;
};

} // namespace vexa::ui
