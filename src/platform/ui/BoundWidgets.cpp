/*
 * Wraps Qt widgets so that code written against BoundControl and BoundGrid can read and set them
 * without knowing their class. boundControl picks the wrapper by the widget's type; boundGrid
 * wraps a table. The wrappers hold their widget through a QPointer, which turns null when the
 * widget is deleted: alive() tells this, and text, caption and value then read as empty or 0.
 */
#include "platform/ui/BoundWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>

namespace vexa::ui {

namespace {

class LineEditControl : public BoundControl {
public:
    explicit LineEditControl(QLineEdit* w)
        : m_w(w)
    {
    }
    bool alive() const override { return !m_w.isNull(); }
    QString text() const override { return m_w ? m_w->text() : QString(); }
    void setText(const QString& t) override
    {
        if (m_w)
            m_w->setText(t);
    }

private:
    QPointer<QLineEdit> m_w;
};

class LabelControl : public BoundControl {
public:
    explicit LabelControl(QLabel* w)
        : m_w(w)
    {
    }
    bool alive() const override { return !m_w.isNull(); }
    QString caption() const override { return m_w ? m_w->text() : QString(); }
    // A QLabel holds text or a picture, not both: setting the caption drops the picture, and a
    // picture drops the caption.
    void setCaption(const QString& c) override
    {
        if (m_w)
            m_w->setText(c);
    }
    bool setPicture(const QString& file) override
    {
        if (!m_w)
            return false;
        QPixmap pixmap;
        const bool ok = pixmap.load(file);
        // A file that cannot be loaded clears the old picture instead of leaving it on show.
        m_w->setPixmap(ok ? pixmap : QPixmap());
        return ok;
    }
    void clearPicture() override
    {
        if (m_w)
            m_w->setPixmap(QPixmap());
    }

private:
    QPointer<QLabel> m_w;
};

// The picture of a button is its icon, so unlike on a label it does not displace the caption. Only
// a checkable button has a value.
class ButtonControl : public BoundControl {
public:
    explicit ButtonControl(QAbstractButton* w)
        : m_w(w)
    {
    }
    bool alive() const override { return !m_w.isNull(); }
    QString caption() const override { return m_w ? m_w->text() : QString(); }
    void setCaption(const QString& c) override
    {
        if (m_w)
            m_w->setText(c);
    }
    int value() const override
    {
        if (!m_w)
            return 0;
        if (!m_w->isCheckable())
            unsupported();
        return m_w->isChecked() ? 1 : 0;
    }
    void setValue(bool on) override
    {
        if (!m_w)
            return;
        if (!m_w->isCheckable())
            unsupported();
        // setChecked emits toggled when the state changes, but not clicked, so click handlers do
        // not run.
        m_w->setChecked(on);
    }
    bool setPicture(const QString& file) override
    {
        if (!m_w)
            return false;
        QPixmap pixmap;
        const bool ok = pixmap.load(file);
        m_w->setIcon(ok ? QIcon(pixmap) : QIcon());
        return ok;
    }
    void clearPicture() override
    {
        if (m_w)
            m_w->setIcon(QIcon());
    }

protected:
    QPointer<QAbstractButton> m_w;
};

class CheckBoxControl : public ButtonControl {
public:
    explicit CheckBoxControl(QCheckBox* w)
        : ButtonControl(w)
        , m_box(w)
    {
    }
    // 0 not ticked, 1 ticked, 2 greyed, as VB's check box.
    int value() const override
    {
        if (!m_box)
            return 0;
        switch (m_box->checkState()) {
        case Qt::Unchecked:
            return 0;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Checked:
            return 1;
        }
        return 0;
    }
    // Sets ticked or clear only, so a greyed box, read as 2, becomes 1 or 0.
    void setValue(bool on) override
    {
        if (m_box)
            m_box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    bool setPicture(const QString&) override { unsupported(); }
    void clearPicture() override { unsupported(); }

private:
    QPointer<QCheckBox> m_box;
};

class ComboBoxControl : public BoundControl {
public:
    explicit ComboBoxControl(QComboBox* w)
        : m_w(w)
    {
    }
    bool alive() const override { return !m_w.isNull(); }
    QString text() const override { return m_w ? m_w->currentText() : QString(); }
    // An editable box takes any text; a list-only box selects the entry of that text, or none.
    void setText(const QString& t) override
    {
        if (!m_w)
            return;
        // In a list-only box the case must match; findText gives -1 for an unknown text, and that
        // clears the selection.
        if (m_w->isEditable())
            m_w->setEditText(t);
        else
            m_w->setCurrentIndex(m_w->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // A deleted box answers like an empty one: no entries, index -1.
    int listCount() const override { return m_w ? m_w->count() : 0; }
    QString listItem(int i) const override { return m_w ? m_w->itemText(i) : QString(); }
    int listIndex() const override { return m_w ? m_w->currentIndex() : -1; }
    void setListIndex(int i) override
    {
        if (m_w)
            m_w->setCurrentIndex(i);
    }

private:
    QPointer<QComboBox> m_w;
};

// Cells are addressed from 1. A cell's type is stored in its item under gridCellTypeRole and
// decides which pair of methods reaches its text, so button captions and ordinary cell text are
// kept apart.
class TableWidgetGrid : public BoundGrid {
public:
    explicit TableWidgetGrid(QTableWidget* t)
        : m_t(t)
    {
    }
    bool alive() const override { return !m_t.isNull(); }

protected:
    QTableWidgetItem* item(int r, int c, bool create) const
    {
        // Needs a live table. Cell (1, 1) is item (0, 0); row 0, column 0 or a place past the end
        // gives null, which the readers take as empty and the setters skip.
        if (r < 1 || c < 1 || r > m_t->rowCount() || c > m_t->columnCount())
            return nullptr;
        QTableWidgetItem* it = m_t->item(r - 1, c - 1);
        // A QTableWidget cell has no item until one is set. Readers pass false for create, so that
        // looking at a cell adds nothing; setItem hands a new item over to the table.
        if (!it && create) {
            it = new QTableWidgetItem;
            m_t->setItem(r - 1, c - 1, it);
        }
        return it;
    }
    QString cellText(int r, int c) const override
    {
        const QTableWidgetItem* it = item(r, c, false);
        return it && it->data(gridCellTypeRole).toInt() != buttonCell ? it->text() : QString();
    }
    void setCellText(int r, int c, const QString& v) override
    {
        if (QTableWidgetItem* it = item(r, c, true); it && it->data(gridCellTypeRole).toInt() != buttonCell)
            it->setText(v);
    }
    QString cellButtonText(int r, int c) const override
    {
        const QTableWidgetItem* it = item(r, c, false);
        return it && it->data(gridCellTypeRole).toInt() == buttonCell ? it->text() : QString();
    }
    void setCellButtonText(int r, int c, const QString& v) override
    {
        // Creates nothing: the caption goes only into a cell already marked as a button.
        if (QTableWidgetItem* it = item(r, c, false); it && it->data(gridCellTypeRole).toInt() == buttonCell)
            it->setText(v);
    }
    void setCellLocked(int r, int c, bool on) override
    {
        // The lock is one flag of the item, so an empty cell gets an item to carry it; the other
        // flags stay.
        if (QTableWidgetItem* it = item(r, c, true))
            it->setFlags(on ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
    }
    int cellType(int r, int c) const override
    {
        const QTableWidgetItem* it = item(r, c, false);
        // A missing item gives 0, the same as an item with no type stored.
        return it ? it->data(gridCellTypeRole).toInt() : 0;
    }
    int rowCount() const override { return m_t->rowCount(); }
    // Shrinking discards the items in the rows cut off.
    void setRowCount(int rows) override { m_t->setRowCount(rows); }
    int columnCount() const override { return m_t->columnCount(); }

private:
    QPointer<QTableWidget> m_t;
};

} // namespace

std::unique_ptr<BoundControl> boundControl(QWidget* widget)
{
    if (auto* w = qobject_cast<QLineEdit*>(widget))
        return std::make_unique<LineEditControl>(w);
    // QCheckBox is also a QAbstractButton, so it must be tried first, or a greyed box would lose
    // its value of 2.
    if (auto* w = qobject_cast<QCheckBox*>(widget))
        return std::make_unique<CheckBoxControl>(w);
    if (auto* w = qobject_cast<QAbstractButton*>(widget))
        return std::make_unique<ButtonControl>(w);
    if (auto* w = qobject_cast<QComboBox*>(widget))
        return std::make_unique<ComboBoxControl>(w);
    if (auto* w = qobject_cast<QLabel*>(widget))
        return std::make_unique<LabelControl>(w);
    // A null widget fails the casts above and ends here too.
    throw vb::VbError(438, QStringLiteral("Object doesn't support this property or method"));
}

std::unique_ptr<BoundGrid> boundGrid(QTableWidget* table)
{
    // A null table is accepted; the grid then reports alive() as false.
    return std::make_unique<TableWidgetGrid>(table);
}

} // namespace vexa::ui
