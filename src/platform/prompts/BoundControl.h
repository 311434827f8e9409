#pragma once
// What the record binding (CForm, CGrid) reads and writes of a control, as the properties the
// program's windows were written against: Text, Caption, Value, Picture, and a list's ListCount,
// List(i) and ListIndex. The binding's logic sees only this interface, so it links no widget
// library; the Qt adapters (BoundWidgets.h) and the fake control for logic tests implement it.
//
// A property the control does not have raises VbError 438 ("Object doesn't support this
// property or method"), as a misregistered control did; a control whose widget is gone reads as
// empty and ignores every write.
#include "platform/vb/vb.h"

#include <QString>

namespace vexa::ui {

class BoundControl {
public:
    virtual ~BoundControl() = default;

    // False once the widget behind the control has been destroyed.
    virtual bool alive() const { return true; }

    virtual QString text() const { unsupported(); }
    virtual void setText(const QString&) { unsupported(); }
    virtual QString caption() const { unsupported(); }
    virtual void setCaption(const QString&) { unsupported(); }
    // A check box or option: 0 not ticked, anything else ticked.
    virtual int value() const { unsupported(); }
    virtual void setValue(bool) { unsupported(); }
    // Shows the picture in `file`; false (and no picture) when it cannot be loaded.
    virtual bool setPicture(const QString&) { unsupported(); }
    virtual void clearPicture() { unsupported(); }
    virtual int listCount() const { unsupported(); }
    virtual QString listItem(int) const { unsupported(); }
    virtual int listIndex() const { unsupported(); }
    // -1 selects nothing.
    virtual void setListIndex(int) { unsupported(); }

protected:
    [[noreturn]] static void unsupported()
    {
        throw vb::VbError(438, QStringLiteral("Object doesn't support this property or method"));
    }
};

// The spreadsheet-style grid the grid binding drives: the current cell (Row, Col, from 1), its
// Text, a button cell's TypeButtonText, Lock, CellType (7 a button cell), MaxRows/MaxCols and a
// block (Row..Row2, Col..Col2) that takes a written value in every cell while BlockMode is on.
// The cursor and block live here; a concrete grid supplies the cells.
class BoundGrid {
public:
    virtual ~BoundGrid() = default;

    static constexpr int buttonCell = 7;

    virtual bool alive() const { return true; }

    int Row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int Col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int Row2() const { return m_row2; }
    void setRow2(int row) { m_row2 = row; }
    int Col2() const { return m_col2; }
    void setCol2(int col) { m_col2 = col; }
    bool BlockMode() const { return m_block; }
    void setBlockMode(bool on) { m_block = on; }
    // Moving to a new current cell is acknowledged by setting Action to 0; nothing else here.
    void setAction(int action) { m_action = action; }
    int Action() const { return m_action; }

    QString text() const { return alive() ? cellText(m_row, m_col) : QString(); }
    void setText(const QString& value)
    {
        forTarget([&](int r, int c) { setCellText(r, c, value); });
    }
    QString TypeButtonText() const { return alive() ? cellButtonText(m_row, m_col) : QString(); }
    void setTypeButtonText(const QString& value)
    {
        forTarget([&](int r, int c) { setCellButtonText(r, c, value); });
    }
    void setLock(bool locked)
    {
        if (alive())
            setCellLocked(m_row, m_col, locked);
    }
    int CellType() const { return alive() ? cellType(m_row, m_col) : 0; }

    int MaxRows() const { return alive() ? rowCount() : 0; }
    void setMaxRows(int rows)
    {
        if (alive())
            setRowCount(rows);
    }
    int MaxCols() const { return alive() ? columnCount() : 0; }

protected:
    // Cells count from 1; a cell outside the grid reads as empty and ignores writes.
    virtual QString cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const QString& value) = 0;
    virtual QString cellButtonText(int row, int col) const = 0;
    virtual void setCellButtonText(int row, int col, const QString& value) = 0;
    virtual void setCellLocked(int row, int col, bool locked) = 0;
    virtual int cellType(int row, int col) const = 0;
    virtual int rowCount() const = 0;
    virtual void setRowCount(int rows) = 0;
    virtual int columnCount() const = 0;

private:
    template <typename F> void forTarget(F write)
    {
        if (!alive())
            return;
        if (!m_block) {
            write(m_row, m_col);
            return;
        }
        for (int r = qMin(m_row, m_row2); r <= qMax(m_row, m_row2); ++r)
            for (int c = qMin(m_col, m_col2); c <= qMax(m_col, m_col2); ++c)
                write(r, c);
    }

    int m_row = 1;
    int m_col = 1;
    int m_row2 = 1;
    int m_col2 = 1;
    bool m_block = false;
    int m_action = 0;
};

} // namespace vexa::ui
