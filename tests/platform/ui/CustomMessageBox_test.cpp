#include "platform/ui/CustomMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using vexa::ui::CustomBoxRequest;

namespace {

CustomBoxRequest importQuestion()
{
    // As the import preparation window asks it.
    CustomBoxRequest r;
    r.message = u"Overwrite or add?"_s;
    r.title = u"Import Employees/Payees Data"_s;
    r.style = 32;
    r.extraStyle = 512;
    r.caption1 = u"Overwrite"_s;
    r.caption2 = u"Add"_s;
    r.caption3 = u"Cancel"_s;
    return r;
}

// Acts on the modal box once it is up; closes it after a while so a test never hangs.
void whenShown(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(box);
        } else if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the box did not show";
        }
    });
    timer->start(10);
}

TEST(CustomMessageBox, ShowsTheCallersCaptionsWithCancelAsDefault)
{
    std::unique_ptr<QMessageBox> box(vexa::ui::createCustomMessageBox(importQuestion()));
    EXPECT_EQ(box->windowTitle(), u"Import Employees/Payees Data"_s);
    EXPECT_EQ(box->text(), u"Overwrite or add?"_s);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), u"Overwrite"_s);
    EXPECT_EQ(box->button(QMessageBox::No)->text(), u"Add"_s);
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), u"Cancel"_s);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->buttons().size(), 3);
}

class Answers : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Answers, ByButtonPressed)
{
    const auto [which, expected] = GetParam();
    whenShown([which = which](QMessageBox* box) {
        if (which == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (which == -1)
            box->close();
        else
            box->button(QMessageBox::StandardButton(which))->click();
    });
    EXPECT_EQ(vexa::ui::CustomMessageBox(importQuestion()), expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Answers,
                         testing::Values(std::pair{int(QMessageBox::Yes), 6}, std::pair{int(QMessageBox::No), 7},
                                         std::pair{int(QMessageBox::Cancel), 2}, std::pair{0, 2},
                                         std::pair{-1, 2}));

TEST(CustomMessageBox, MovesOnlyWhenThePositionsAddUpAboveZero)
{
    const std::tuple<int, int, bool> cases[] = {{0, 0, false}, {-50, 20, false}, {100, -50, true}, {30, 40, true}};
    for (const auto& [x, y, moved] : cases) {
        CustomBoxRequest r = importQuestion();
        r.x = x;
        r.y = y;
        std::unique_ptr<QMessageBox> box(vexa::ui::createCustomMessageBox(r));
        EXPECT_EQ(box->testAttribute(Qt::WA_Moved), moved) << x << "," << y;
        if (moved) {
            EXPECT_EQ(box->pos(), QPoint(x, y));
        }
    }
}

TEST(CustomMessageBox, TwoCaptionsGiveYesAndNoAndAMissingIconFileIsIgnored)
{
    CustomBoxRequest r = importQuestion();
    r.caption3.reset();
    r.extraStyle = 0;
    r.iconFile = u"/nonexistent/icon.ico"_s;
    std::unique_ptr<QMessageBox> box(vexa::ui::createCustomMessageBox(r));
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->button(QMessageBox::Cancel), nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    EXPECT_TRUE(box->windowIcon().isNull() || box->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
}

} // namespace
