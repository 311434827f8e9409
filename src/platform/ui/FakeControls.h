/*
 * Keeps in memory what a bound window would show, so that binding code can run against the
 * BoundControl and BoundGrid interfaces without a QApplication's widgets. A test sets up and
 * inspects state through public members, while the binding goes through the overridden methods.
 * The control can play a destroyed widget, and the grid counts rows and columns from 1.
 */
#pragma once
// Stand-ins for a window's controls in logic tests of the record binding: every property a bound
// control can have, held in plain members, and a grid of cells in memory. No widgets.
#include "platform/prompts/BoundControl.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>

namespace vexa::ui {

// Setting gone imitates a destroyed widget: reads then give empty values, 0 or a list index of -1,
// and the setters change nothing.
class FakeControl : public BoundControl {
public:
    bool alive() const override { return !gone; }
    QString text() const override { return gone ? QString() : m_text; }
    void setText(const QString& t) override
    {
        if (!gone)
            m_text = t;
    }
    QString caption() const override { return gone ? QString() : m_caption; }
    void setCaption(const QString& c) override
    {
        if (!gone)
            m_caption = c;
    }
    int value() const override { return gone ? 0 : m_value; }
    void setValue(bool on) override
    {
        if (!gone)
            m_value = on ? 1 : 0;
    }
    // A picture "loads" when its file exists.
    bool setPicture(const QString& file) override
    {
        if (gone)
            return false;
        // A failed load also drops the picture held before.
        const bool ok = QFileInfo(file).isFile();
        picture = ok ? file : QString();
        return ok;
    }
    void clearPicture() override { picture.clear(); }
    int listCount() const override { return gone ? 0 : int(items.size()); }
    // An index outside the list reads as an empty string, since QStringList::value checks the
    // range.
    QString listItem(int i) const override { return gone ? QString() : items.value(i); }
    int listIndex() const override { return gone ? -1 : m_index; }
    void setListIndex(int i) override
    {
        if (gone)
            return;
        // The text follows the index: with items "a" and "b", index 1 gives "b" and -1 gives an
        // empty text. It does not work the other way: setText leaves the index as it was.
        m_index = i;
        m_text = i >= 0 ? items.value(i) : QString();
    }

    // Direct access for the test's "user".
    QString m_text;
    QString m_caption;
    int m_value = 0;
    int m_index = -1;
    QStringList items;
    QString picture;
    bool gone = false;
};

class FakeGrid : public BoundGrid {
public:
    FakeGrid(int rows, int cols)
        : m_rows(rows)
        , m_cols(cols)
    {
    }

    QString cell(int row, int col) const { return m_text.value({ row, col }); }
    // The test's own write takes any position, whereas setCellText ignores one outside the grid.
    void setCell(int row, int col, const QString& value) { m_text[{ row, col }] = value; }
    bool locked(int row, int col) const { return m_locked.contains({ row, col }); }
    void makeButtonCell(int row, int col) { m_buttons.insert({ row, col }); }
    QString buttonText(int row, int col) const { return m_buttonText.value({ row, col }); }
    void setButtonText(int row, int col, const QString& value) { m_buttonText[{ row, col }] = value; }

protected:
    using Key = QPair<int, int>;
    // Both ends are inclusive: in a grid of 2 rows and 3 columns, (2, 3) is inside, and (0, 1) and
    // (3, 1) are not.
    bool inside(int r, int c) const { return r >= 1 && c >= 1 && r <= m_rows && c <= m_cols; }
    QString cellText(int r, int c) const override { return m_text.value({ r, c }); }
    void setCellText(int r, int c, const QString& v) override
    {
        if (inside(r, c))
            m_text[{ r, c }] = v;
    }
    QString cellButtonText(int r, int c) const override { return m_buttonText.value({ r, c }); }
    void setCellButtonText(int r, int c, const QString& v) override
    {
        if (inside(r, c))
            m_buttonText[{ r, c }] = v;
    }
    // The lock is only recorded for locked() to report; setCellText writes to a locked cell too.
    void setCellLocked(int r, int c, bool on) override
    {
        if (!inside(r, c))
            return;
        if (on)
            m_locked.insert({ r, c });
        else
            m_locked.remove({ r, c });
    }
    int cellType(int r, int c) const override { return m_buttons.contains({ r, c }) ? buttonCell : 1; }
    int rowCount() const override { return m_rows; }
    // Only the count changes: cells beyond a smaller count keep their content and can still be
    // read.
    void setRowCount(int rows) override { m_rows = rows; }
    int columnCount() const override { return m_cols; }

private:
    int m_rows;
    int m_cols;
    // Cells are stored only once written; one never written reads as empty.
    QHash<Key, QString> m_text;
    QHash<Key, QString> m_buttonText;
    QSet<Key> m_locked;
    QSet<Key> m_buttons;
};

} // namespace vexa::ui
