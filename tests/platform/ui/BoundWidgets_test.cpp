/*
 * Checks that the bindings made by boundControl and boundGrid act on real Qt widgets the way VB
 * code expects. The tests write through a binding and read the widget itself, then read back
 * through the binding, so a value held in the binding alone would be noticed. A member that a
 * widget kind lacks has to raise VbError 438, which errorNumber turns into a number to compare.
 * Two tests also delete the widget and go on using its binding.
 */
#include "platform/ui/BoundWidgets.h"

#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vexa::ui::boundControl;
using vexa::ui::boundGrid;

namespace {

// Gives the number of the VbError that body throws, or 0 when it returns normally, so one
// comparison catches both a missing error and a wrong one. Other exceptions pass through to the
// caller.
int errorNumber(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vexa::vb::VbError& e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(BoundWidgets, LineEditTextAndItsChangeEvent)
{
    // On the heap and without a parent, because the test deletes it while c is still in use.
    auto edit = new QLineEdit;
    auto c = boundControl(edit);
    // A spy counts only signals sent after it is made, so both must exist before setText.
    QSignalSpy changed(edit, &QLineEdit::textChanged);
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    c->setText(QStringLiteral("O'Neil"));
    EXPECT_EQ(edit->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(c->text(), QStringLiteral("O'Neil"));
    // A load raises Change (textChanged) as VB did; textEdited is the user's typing only.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(errorNumber([&] { c->caption(); }), 438);

    // A binding that outlives its window reads nothing and writes nowhere.
    delete edit;
    EXPECT_FALSE(c->alive());
    EXPECT_EQ(c->text(), QString());
    c->setText(QStringLiteral("x"));
}

TEST(BoundWidgets, LabelCaptionAndPicture)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));

    QLabel label;
    auto c = boundControl(&label);
    c->setCaption(QStringLiteral("$9,876.50"));
    EXPECT_EQ(label.text(), QStringLiteral("$9,876.50"));
    EXPECT_EQ(c->caption(), QStringLiteral("$9,876.50"));
    EXPECT_TRUE(c->setPicture(png));
    EXPECT_FALSE(label.pixmap().isNull());
    // A failed load does more than return false: it takes away the logo set just before, leaving
    // the label with a null pixmap.
    EXPECT_FALSE(c->setPicture(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_EQ(errorNumber([&] { c->setText(QStringLiteral("x")); }), 438);
}

TEST(BoundWidgets, CheckBoxValueAndItsClickEvent)
{
    QCheckBox box(QStringLiteral("Void"));
    auto c = boundControl(&box);
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    c->setValue(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(c->value(), 1);
    EXPECT_EQ(toggled.count(), 1); // VB's Click when code sets the value
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    // The value is not Qt's enum number: Qt::PartiallyChecked is 1 and Qt::Checked is 2, while the
    // binding gives 2 for partial and 1 for checked.
    EXPECT_EQ(c->value(), 2);
    c->setValue(false);
    EXPECT_EQ(c->value(), 0);
    EXPECT_EQ(c->caption(), QStringLiteral("Void"));
}

TEST(BoundWidgets, ButtonCaptionAndOptionValue)
{
    QPushButton button(QStringLiteral("Payer"));
    auto c = boundControl(&button);
    c->setCaption(QStringLiteral("Recipient"));
    EXPECT_EQ(button.text(), QStringLiteral("Recipient"));
    EXPECT_EQ(errorNumber([&] { c->value(); }), 438); // a plain button has no Value

    QRadioButton option;
    auto o = boundControl(&option);
    o->setValue(true);
    EXPECT_TRUE(option.isChecked());
    EXPECT_EQ(o->value(), 1);
}

TEST(BoundWidgets, ComboBoxListAndText)
{
    QComboBox list;
    list.addItems({ QStringLiteral("AL"), QStringLiteral("AK") });
    auto c = boundControl(&list);
    // Filling an empty list-only box already selects entry 0, so the spy is made afterwards and
    // the move from 0 to 1 is the one change it counts.
    QSignalSpy index(&list, &QComboBox::currentIndexChanged);
    EXPECT_EQ(c->listCount(), 2);
    EXPECT_EQ(c->listItem(1), QStringLiteral("AK"));
    c->setListIndex(1);
    EXPECT_EQ(c->listIndex(), 1);
    EXPECT_EQ(c->text(), QStringLiteral("AK"));
    EXPECT_EQ(index.count(), 1);
    c->setListIndex(-1);
    EXPECT_EQ(c->text(), QString());
    c->setText(QStringLiteral("AL")); // a list-only box selects the entry
    EXPECT_EQ(list.currentIndex(), 0);

    QComboBox editable;
    editable.setEditable(true);
    auto e = boundControl(&editable);
    e->setText(QStringLiteral("typed"));
    EXPECT_EQ(e->text(), QStringLiteral("typed"));
}

TEST(BoundWidgets, OtherWidgetKindsAreRefused)
{
    QSpinBox spin;
    // The refusal comes from boundControl itself, before there is a binding to call.
    EXPECT_EQ(errorNumber([&] { boundControl(&spin); }), 438);
}

TEST(BoundWidgets, TableWidgetGrid)
{
    auto table = new QTableWidget(2, 3);
    auto g = boundGrid(table);
    EXPECT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(g->MaxCols(), 3);
    // Row and Col count from 1 and QTableWidget from 0, so row 2, column 3 is item(1, 2). A new
    // table holds no items, so the write has to create that one.
    g->setRow(2);
    g->setCol(3);
    g->setText(QStringLiteral("x"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("x"));
    EXPECT_EQ(g->text(), QStringLiteral("x"));
    g->setLock(true);
    EXPECT_FALSE(table->item(1, 2)->flags() & Qt::ItemIsEditable);
    g->setLock(false);
    EXPECT_TRUE(table->item(1, 2)->flags() & Qt::ItemIsEditable);

    // A button cell takes its caption through TypeButtonText.
    auto* button = new QTableWidgetItem;
    button->setData(vexa::ui::gridCellTypeRole, vexa::ui::BoundGrid::buttonCell);
    table->setItem(0, 0, button);
    g->setRow(1);
    g->setCol(1);
    EXPECT_EQ(g->CellType(), vexa::ui::BoundGrid::buttonCell);
    g->setTypeButtonText(QStringLiteral("Go"));
    EXPECT_EQ(button->text(), QStringLiteral("Go"));

    // A block takes a written value in every cell.
    g->setRow(1);
    g->setRow2(2);
    g->setCol(2);
    g->setCol2(3);
    g->setBlockMode(true);
    g->setText(QStringLiteral("b"));
    g->setBlockMode(false);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("b"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("b"));

    g->setMaxRows(5);
    EXPECT_EQ(table->rowCount(), 5);
    delete table;
    EXPECT_FALSE(g->alive());
    EXPECT_EQ(g->text(), QString());
    g->setText(QStringLiteral("nowhere"));
}
