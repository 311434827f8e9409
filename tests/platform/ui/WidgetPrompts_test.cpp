#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WidgetPrompts.h"
#include "platform/vb/vb.h"

#include "support/MessageBoxUser.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace vexa::prompts;
using vexa::test::readingTime;
using vexa::test::TestClock;
using vexa::ui::WidgetPrompts;

namespace {

// Acts on the next modal dialog once the user has read it: polls for it every 10 ms from a timer
// started before the dialog opens. `act` returns true when it has answered; a dialog nobody answers
// is closed so the test cannot hang, and the test fails.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<bool(QWidget*)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_done)
                return;
            m_clock.advance(readingTime);
            if (++m_polls > 300) {
                m_done = true;
                ADD_FAILURE() << "the dialog was not answered";
                modal->close();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                return;
            }
            m_done = m_act(modal);
        });
        m_timer.start(10);
    }
    ~ModalAnswer() { EXPECT_TRUE(m_done) << "no dialog was shown"; }

private:
    TestClock m_clock;
    std::function<bool(QWidget*)> m_act;
    QTimer m_timer;
    int m_polls = 0;
    bool m_done = false;
};

// Answers each new question with Return once the user has read it: polls for it every 10 ms from a
// timer started before the question opens.
class ReturnOnceRead {
public:
    ReturnOnceRead()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_answered && modal->focusWidget()) {
                m_answered = modal;
                m_clock.advance(readingTime);
                QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
            }
        });
        m_timer.start(10);
    }

private:
    TestClock m_clock;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
};

// The program's key filters (a button's keys, the Alt chords kept from boxes) are installed once for
// the process, as its first window opens: each test of keys at a box installs them itself, so that no
// result depends on the tests run before it.
class QuestionKeys : public testing::Test {
protected:
    void SetUp() override { vexa::ui::installButtonKeys(); }
};

QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == text)
            return b;
    return nullptr;
}

} // namespace

TEST(WidgetPrompts, MsgBoxYesNoKeepsEscapeAndTakesDefaultButton)
{
    vexa::ui::installButtonKeys();
    WidgetPrompts prompts;
    bool escapeIgnored = false;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        EXPECT_EQ(box->windowTitle(), programTitle());
        EXPECT_EQ(box->text(), QStringLiteral("Delete <this> payer?"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Escape);
        escapeIgnored = box->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    });
    EXPECT_EQ(prompts.MsgBox(QStringLiteral("Delete <this> payer?"), vbYesNo + vbQuestion + vbDefaultButton2),
        vbNo);
    EXPECT_TRUE(escapeIgnored);
}

TEST(WidgetPrompts, AShortMessageUnderALongTitleShowsTheWholeTitle)
{
    vexa::ui::installButtonKeys();
    WidgetPrompts prompts;
    const QString title = QStringLiteral("Vexa for 2013 - Delete Employee/Payee Records");
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The whole title in a bold title font, with room for the bar's icon and buttons beside it.
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    });
    prompts.MsgBox(QStringLiteral("OK?"), vbOKOnly, title);
}

TEST(WidgetPrompts, MsgBoxEscapeCancels)
{
    vexa::ui::installButtonKeys();
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Save"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    });
    EXPECT_EQ(prompts.MsgBox(
                  QStringLiteral("Save changes?"), vbYesNoCancel + vbExclamation, QStringLiteral("Save")),
        vbCancel);
}

TEST(WidgetPrompts, ABoxIsWideEnoughForItsWholeTitle)
{
    vexa::ui::installButtonKeys();
    WidgetPrompts prompts;
    const QString title = QStringLiteral("Restoring Vexa Database from an Earlier Backup");
    for (bool custom : { false, true }) {
        ModalAnswer answer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            QFont bold = box->font();
            bold.setBold(true);
            // The title bar's icon and buttons take room beside the text.
            EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << custom;
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        if (custom)
            prompts.CustomMessageBox(
                QStringLiteral("Done."), title, QStringLiteral("Yes"), QStringLiteral("No"), {});
        else
            prompts.MsgBox(QStringLiteral("Done."), vbOKOnly, title);
    }
}

TEST(WidgetPrompts, CustomMessageBoxShowsCaptionsAndAnswersYesNoCancel)
{
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        QPushButton* add = buttonWithText(box, QStringLiteral("Add"));
        EXPECT_NE(buttonWithText(box, QStringLiteral("Overwrite")), nullptr);
        EXPECT_EQ(box->defaultButton(), buttonWithText(box, QStringLiteral("Cancel")));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Import Employees/Payees Data"));
        if (add)
            add->click();
        return true;
    });
    EXPECT_EQ(prompts.CustomMessageBox(QStringLiteral("Overwrite or add?"),
                  QStringLiteral("Import Employees/Payees Data"), QStringLiteral("Overwrite"),
                  QStringLiteral("Add"), QStringLiteral("Cancel")),
        vbNo);
}

TEST(WidgetPrompts, InputBoxReturnsTextOrCancel)
{
    WidgetPrompts prompts;
    {
        ModalAnswer answer([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog)
                return false;
            EXPECT_EQ(dialog->textValue(), QStringLiteral("2012"));
            EXPECT_EQ(dialog->labelText(), QStringLiteral("Tax year?"));
            dialog->setTextValue(QStringLiteral("2013"));
            dialog->accept();
            return true;
        });
        bool cancelled = true;
        EXPECT_EQ(prompts.InputBox(QStringLiteral("Tax year?"), {}, QStringLiteral("2012"), &cancelled),
            QStringLiteral("2013"));
        EXPECT_FALSE(cancelled);
    }
    {
        ModalAnswer answer([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (dialog)
                dialog->reject();
            return dialog != nullptr;
        });
        bool cancelled = false;
        EXPECT_EQ(prompts.InputBox(
                      QStringLiteral("Name?"), QStringLiteral("Title"), QStringLiteral("x"), &cancelled),
            QString());
        EXPECT_TRUE(cancelled);
    }
}

// A key typed before a box came up never answers it: it waits until the box is gone and goes on,
// in order, into the box that has the focus then. The keys typed once the box shows answer it.
TEST(WidgetPrompts, AKeyTypedBeforeABoxNeverAnswersIt)
{
    vexa::ui::installButtonKeys();
    WidgetPrompts prompts;
    // Yes, No and Cancel with No the default: a key typed before the box would answer No or Cancel;
    // the box is answered by a key typed after it shows (Yes, or a text and Return).
    const auto askKeep = [&] {
        return QString::number(prompts.MsgBox(QStringLiteral("Keep it?"), vbYesNoCancel + vbDefaultButton2));
    };
    const auto askName = [&] { return prompts.InputBox(QStringLiteral("Name?")); };
    const auto ownWindow = [] {
        QDialog dialog;
        auto* name = new QLineEdit(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(name);
        layout->addWidget(ok);
        name->setFocus();
        Forms::showModal(&dialog);
        return name->text();
    };
    const auto answerYes = [](QWidget* box) { QTest::keyClick(box, Qt::Key_Y); };
    const auto typeX = [](QWidget* box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_X);
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    };
    const QString yes = QString::number(vbYes);
    const struct {
        const char* name;
        std::function<QString()> show;
        std::function<void(QWidget*)> answer;
        QList<QKeyCombination> typedAhead; // after the Return that shows the box
        QStringList answers;
        QString typed; // what the keys typed ahead typed into the box that had the focus
    } cases[] = {
        { "a button's letter", askKeep, answerYes, { Qt::Key_N, Qt::Key_Q }, { yes }, QStringLiteral("nq") },
        // The box's No key, typed ahead, answers nothing; behind the box no button of the window has
        // it, and an Alt chord nothing takes types no letter into a box: the chord is dropped.
        { "a button's access key", askKeep, answerYes, { Qt::ALT | Qt::Key_N, Qt::Key_Q }, { yes },
            QStringLiteral("q") },
        { "Space on the button with the focus", askKeep, answerYes, { Qt::Key_Space, Qt::Key_Q }, { yes },
            QStringLiteral(" q") },
        { "Escape", askKeep, answerYes, { Qt::Key_Escape, Qt::Key_Q }, { yes }, QStringLiteral("q") },
        // The Return typed ahead shows the box again, once the first is gone.
        { "Return", askKeep, answerYes, { Qt::Key_Return, Qt::Key_Q }, { yes, yes }, QStringLiteral("q") },
        { "a text and Return before an input box", askName, typeX, { Qt::Key_A, Qt::Key_B },
            { QStringLiteral("x") }, QStringLiteral("ab") },
        { "a text before the program's own window", ownWindow, typeX, { Qt::Key_A, Qt::Key_B },
            { QStringLiteral("x") }, QStringLiteral("ab") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* box = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        QStringList answers;
        QObject::connect(box, &QLineEdit::returnPressed, [&] { answers.append(c.show()); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();

        // Each box that shows is answered once, by keys typed after it shows and was read.
        TestClock clock;
        QPointer<QWidget> answered;
        int polls = 0;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered)
                return;
            if (++polls > 300) {
                ADD_FAILURE() << "the box was not answered";
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                return;
            }
            if (modal->focusWidget()) {
                answered = modal;
                polls = 0;
                clock.advance(readingTime);
                c.answer(modal);
            }
        });
        answering.start(10);

        vexa::test::input::queueKeys(QList<QKeyCombination> { Qt::Key_Return } + c.typedAhead);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answers.size() == c.answers.size() && box->text() == c.typed; }, 5000));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(answers.join(u',').toStdString(), c.answers.join(u',').toStdString());
        EXPECT_EQ(box->text(), c.typed);
        // The keys still waiting (the releases of the keys typed ahead) go before the window does, so
        // none is left to wait before the keys of the next case.
        vexa::test::input::letKeysThrough();
    }
}

// An access key typed before a box presses its button once the box is gone, as a click does: the
// box is left first, so its leave rule stores the value the button's handler reads.
TEST(WidgetPrompts, AnAccessKeyTypedBeforeABoxLeavesTheBoxFirst)
{
    WidgetPrompts prompts;
    vexa::ui::installButtonKeys();
    const struct {
        const char* name;
        QList<QKeyCombination> typed;
        std::function<QString(const QString&)> leave;
        QString stored;
    } cases[] = {
        { "an amount box", { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4 },
            [](const QString& t) { return QLocale(QLocale::English).toString(t.toDouble(), 'f', 2); },
            QStringLiteral("1,234.00") },
        { "a date box", { Qt::Key_0, Qt::Key_1, Qt::Key_0, Qt::Key_2, Qt::Key_1, Qt::Key_3 },
            [](const QString& t) {
                return t.size() == 6 ? t.left(2) + u'/' + t.mid(2, 2) + QStringLiteral("/20") + t.mid(4) : t;
            },
            QStringLiteral("01/02/2013") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* save = new QPushButton(QStringLiteral("&Save"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(save);
        vexa::ui::VbEvents::of(&window).onLostFocus(
            { box }, [&](QWidget*) { box->setText(c.leave(box->text())); });
        QObject::connect(
            box, &QLineEdit::returnPressed, [&] { prompts.MsgBox(QStringLiteral("Go on?"), vbOKOnly); });
        QStringList seenBySave;
        QObject::connect(save, &QPushButton::clicked, [&] { seenBySave << box->text(); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();

        const ReturnOnceRead answering;

        vexa::test::input::queueKeys(
            QList<QKeyCombination> { Qt::Key_Return } + c.typed + QList { Qt::ALT | Qt::Key_S });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !seenBySave.isEmpty(); }, 5000));
        EXPECT_EQ(seenBySave, QStringList { c.stored });
        EXPECT_EQ(box->text(), c.stored);
        vexa::test::input::letKeysThrough();
    }
}

// Two windows inside one main window: the one behind has a Save on Alt+S, the one the user types in has
// a Save of another letter. The chord typed ahead of a question does what it would typed then in the
// window it was typed in: it presses no button of the window behind.
TEST(WidgetPrompts, AnAccessKeyTypedAheadPressesTheButtonOfItsOwnWindow)
{
    WidgetPrompts prompts;
    vexa::ui::installButtonKeys();
    QWidget frame;
    auto* area = new QMdiArea(&frame);
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(area);
    QStringList saved;
    QLineEdit* box = nullptr;
    const auto window = [&](const QString& name, bool withBox) {
        auto* w = new QWidget;
        auto* inner = new QVBoxLayout(w);
        if (withBox) {
            box = new QLineEdit(w);
            inner->addWidget(box);
        }
        auto* save = new QPushButton(withBox ? QStringLiteral("Sa&ve") : QStringLiteral("&Save"), w);
        inner->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [&saved, name] { saved << name; });
        area->addSubWindow(w)->show();
    };
    window(QStringLiteral("behind"), false);
    window(QStringLiteral("typed in"), true);
    QObject::connect(
        box, &QLineEdit::returnPressed, [&] { prompts.MsgBox(QStringLiteral("Go on?"), vbOKOnly); });
    frame.resize(600, 400);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(box->parentWidget()->parentWidget()));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    const ReturnOnceRead answering;
    QList<QKeyCombination> typed { Qt::Key_Return, Qt::Key_1, Qt::ALT | Qt::Key_S, Qt::ALT | Qt::Key_V };
    vexa::test::input::queueKeys(typed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, 5000));
    EXPECT_EQ(saved, QStringList { QStringLiteral("typed in") });
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    vexa::test::input::letKeysThrough();
}

namespace {

// A window whose one box asks a question when Return is pressed in it, keeping the answers.
class AskingWindow {
public:
    explicit AskingWindow(std::function<int()> ask)
        : box(new QLineEdit(&window))
    {
        (new QVBoxLayout(&window))->addWidget(box);
        QObject::connect(box, &QLineEdit::returnPressed, [this, ask] { answers.append(ask()); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    QWidget window;
    QLineEdit* box;
    QList<int> answers;
};

} // namespace

// Return pressed at once answers a box once: 0.2 s after it appeared it is a quick answer, taken when
// half a second has passed with no key after it, and never typed into the window behind as well (where
// it would ask again); 1 s after, it answers at once. The real message box and the own-caption box
// alike.
TEST_F(QuestionKeys, ReturnPressedAtOnceAnswersTheBoxOnce)
{
    WidgetPrompts prompts;
    const struct {
        const char* name;
        std::function<int()> ask;
        int answer; // of the default button
    } boxes[] = {
        { "a message box",
            [&] { return prompts.MsgBox(QStringLiteral("Keep it?"), vbYesNoCancel + vbDefaultButton2); },
            vbNo },
        { "an own-caption box",
            [&] {
                return prompts.CustomMessageBox(QStringLiteral("Overwrite or add?"), QStringLiteral("Import"),
                    QStringLiteral("Overwrite"), QStringLiteral("Add"), QStringLiteral("Cancel"));
            },
            vbCancel },
    };
    const struct {
        int after;
        bool quick;
    } presses[] = { { 200, true }, { 1000, false } };
    for (const auto& b : boxes)
        for (const auto& p : presses) {
            SCOPED_TRACE(std::string(b.name) + ", Return after " + std::to_string(p.after) + " ms");
            TestClock clock;
            AskingWindow asking(b.ask);
            bool upAfterTheKey = false;
            bool upHalfASecondOn = false;
            vexa::test::AtEachBox user(clock, [&](QMessageBox* box) {
                clock.advance(p.after);
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
                upAfterTheKey = box->isVisible();
                clock.advance(499);
                upHalfASecondOn = box->isVisible();
                clock.advance(1);
            });
            QTest::keyClick(asking.box, Qt::Key_Return);
            vexa::test::input::letKeysThrough();
            EXPECT_EQ(upAfterTheKey, p.quick);
            EXPECT_EQ(upHalfASecondOn, p.quick);
            EXPECT_EQ(asking.answers, QList { b.answer });
            EXPECT_EQ(user.texts.size(), 1);
        }
}

// Keys that reach a message box while it is up are typing, whatever letters they hold (a y or an n,
// a Space, that would answer it): a run begun before the box at 5 ms or 40 ms a key, and a lone key
// that another follows 0.3 s later. They wait with the keys typed before the box and go on, in order,
// to the focus behind it once it is answered; the box is answered by the key typed once it has been
// read after the run.
TEST_F(QuestionKeys, KeysTypedWhileABoxIsUpWaitAndGoOnOnceItIsAnswered)
{
    WidgetPrompts prompts;
    const struct {
        const char* name;
        QString before; // queued behind the Return that asks
        QString during; // typed while the box is up
        int gap;
    } cases[] = {
        { "a run at 5 ms a key", QStringLiteral("Nora "), QStringLiteral("yes, no 29 Ave"), 5 },
        { "a run at 40 ms a key", QStringLiteral("Nora "), QStringLiteral("yes, no 29 Ave"), 40 },
        { "a lone key followed 0.3 s later", {}, QStringLiteral("ny"), 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        // Yes, No and Cancel with Cancel the default: a typed y, n or Space would answer Yes, No, or
        // (on the button with the focus) Cancel at once.
        AskingWindow asking(
            [&] { return prompts.MsgBox(QStringLiteral("Keep it?"), vbYesNoCancel + vbDefaultButton3); });
        bool upOnceRead = false;
        vexa::test::AtEachBox user(clock, [&](QMessageBox* box) {
            vexa::test::input::typeAtBox(box, clock, c.during, c.gap);
            clock.advance(readingTime);
            upOnceRead = box->isVisible();
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        vexa::test::input::queueText(QStringLiteral("\r") + c.before);
        vexa::test::input::letKeysThrough();
        EXPECT_TRUE(upOnceRead);
        EXPECT_EQ(asking.answers, QList<int> { vbCancel });
        EXPECT_EQ(user.texts.size(), 1);
        EXPECT_EQ(asking.box->text(), c.before + c.during);
    }
}

namespace {

// Meets each message box in turn, once it is the active window, with the next of `steps`. A box still
// up long after its step is closed, so the test fails instead of hanging.
class BoxesInTurn {
public:
    explicit BoxesInTurn(std::vector<std::function<void(QMessageBox*)>> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || QApplication::activeWindow() != box || box == m_current) {
                if (box && box == m_current && m_stepDone.hasExpired()) {
                    ADD_FAILURE() << "the box was not answered: " << box->text().toStdString();
                    box->done(QMessageBox::Cancel);
                }
                return;
            }
            m_current = box;
            if (m_met < m_steps.size())
                m_steps[m_met](box);
            ++m_met;
            m_stepDone.setRemainingTime(20000);
        });
        m_timer.start(0);
    }
    size_t met() const { return m_met; }

private:
    std::vector<std::function<void(QMessageBox*)>> m_steps;
    QTimer m_timer;
    QPointer<QMessageBox> m_current;
    size_t m_met = 0;
    QDeadlineTimer m_stepDone;
};

} // namespace

// A question that follows another takes the first key pressed at it once it has been read, wherever
// the window system has the focus then: on the box, handed back to the box after it gave it to the
// window behind (as it does when the box before goes), or on that window's text box, which the key
// reaches instead of the box. Escape, n, y and Return answer it, and nothing is typed behind it.
TEST_F(QuestionKeys, AQuestionAfterAnotherTakesItsFirstKeyWhereverTheFocusIs)
{
    WidgetPrompts prompts;
    const struct {
        Qt::Key key;
        int answer;
    } keys[] = { { Qt::Key_Escape, vbCancel }, { Qt::Key_N, vbNo }, { Qt::Key_Y, vbYes },
        { Qt::Key_Return, vbNo } };
    enum class Focus { OnTheBox, GivenBehindAndBack, KeyReachesTheWindowBehind };
    for (const Focus focus : { Focus::OnTheBox, Focus::GivenBehindAndBack, Focus::KeyReachesTheWindowBehind })
        for (const auto& k : keys) {
            SCOPED_TRACE("focus case " + std::to_string(int(focus)) + ", key " + std::to_string(k.key));
            TestClock clock;
            QList<int> first;
            AskingWindow asking([&] {
                first.append(prompts.MsgBox(QStringLiteral("Save the changes first?"), vbYesNoCancel));
                return prompts.MsgBox(QStringLiteral("Create a new form?"), vbYesNoCancel + vbDefaultButton2);
            });
            BoxesInTurn user({ [&](QMessageBox*) {
                                  clock.advance(readingTime);
                                  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N);
                              },
                [&](QMessageBox* box) {
                    if (focus == Focus::GivenBehindAndBack) {
                        bool behind = false;
                        const QMetaObject::Connection watch = QObject::connect(qGuiApp,
                            &QGuiApplication::focusWindowChanged,
                            [&](QWindow* now) { behind = behind || now == asking.window.windowHandle(); });
                        asking.window.activateWindow();
                        EXPECT_TRUE(QTest::qWaitFor([&] { return behind; }));
                        QObject::disconnect(watch);
                        EXPECT_TRUE(QTest::qWaitFor([&] {
                            return QGuiApplication::focusWindow() == box->windowHandle();
                        })) << "the box does not take the focus back";
                    }
                    clock.advance(readingTime);
                    if (focus == Focus::KeyReachesTheWindowBehind)
                        QTest::keyClick(asking.box, k.key);
                    else
                        QTest::keyClick(QGuiApplication::focusWindow(), k.key);
                } });
            QTest::keyClick(asking.box, Qt::Key_Return);
            vexa::test::input::letKeysThrough();
            EXPECT_EQ(first, QList<int> { vbNo });
            EXPECT_EQ(asking.answers, QList<int> { k.answer });
            EXPECT_EQ(user.met(), 2u);
            EXPECT_EQ(asking.box->text(), QString());
        }
}

// Every question of a run takes the first key pressed at it once it has been read, however many came
// before it and whatever the window behind it holds: Escape, n, y, Return and Alt+N each answer it at
// once, and no shortcut of the window behind acts on them. The key pressed at the box; pressed there
// after the window system asked about a shortcut of the same key at the box, early, for a press that
// never came, then handed to the window behind; and pressed while the window behind takes that key as
// an application-wide shortcut.
TEST_F(QuestionKeys, EveryQuestionOfARunTakesItsFirstKeyOnceRead)
{
    WidgetPrompts prompts;
    const struct {
        QKeyCombination key;
        int answer;
    } keys[] = { { Qt::Key_Escape, vbCancel }, { Qt::Key_N, vbNo }, { Qt::Key_Y, vbYes },
        { Qt::Key_Return, vbNo }, { Qt::ALT | Qt::Key_N, vbNo } };
    enum class Way { AtTheBox, AfterAStaleShortcutQuestion, WithAShortcutBehind };
    constexpr int questions = 3;
    for (const Way way : { Way::AtTheBox, Way::AfterAStaleShortcutQuestion, Way::WithAShortcutBehind })
        for (const auto& k : keys) {
            SCOPED_TRACE(
                "way " + std::to_string(int(way)) + ", key " + QKeySequence(k.key).toString().toStdString());
            TestClock clock;
            AskingWindow asking([&] {
                QList<int> answers;
                for (int i = 0; i < questions; ++i)
                    answers.append(prompts.MsgBox(
                        QStringLiteral("Create a new form?"), vbYesNoCancel + vbDefaultButton2));
                return answers == QList<int>(questions, k.answer) ? k.answer : -1;
            });
            // The window behind takes the key as an application-wide shortcut once the questions are up.
            int shortcutActed = 0;
            QShortcut behind(QKeySequence(k.key), &asking.window);
            behind.setContext(Qt::ApplicationShortcut);
            behind.setEnabled(false);
            QObject::connect(&behind, &QShortcut::activated, [&] { ++shortcutActed; });
            QObject::connect(&behind, &QShortcut::activatedAmbiguously, [&] { ++shortcutActed; });
            const auto press = [&](QMessageBox* box) {
                behind.setEnabled(way == Way::WithAShortcutBehind);
                if (way == Way::AfterAStaleShortcutQuestion) {
                    QKeyEvent asked(QEvent::ShortcutOverride, k.key.key(), k.key.keyboardModifiers());
                    QSpontaneKeyEvent::setSpontaneous(&asked);
                    QApplication::sendEvent(box->focusWidget(), &asked);
                }
                clock.advance(readingTime);
                if (way == Way::AfterAStaleShortcutQuestion)
                    QTest::keyClick(asking.box, k.key.key(), k.key.keyboardModifiers());
                else
                    QTest::keyClick(box->windowHandle(), k.key.key(), k.key.keyboardModifiers());
            };
            std::vector<std::function<void(QMessageBox*)>> steps(questions, press);
            BoxesInTurn user(steps);
            QTest::keyClick(asking.box, Qt::Key_Return);
            vexa::test::input::letKeysThrough();
            EXPECT_EQ(user.met(), size_t(questions));
            EXPECT_EQ(asking.answers, QList<int> { k.answer });
            EXPECT_EQ(shortcutActed, 0);
            EXPECT_EQ(asking.box->text(), QString());
        }
}

// An access key typed at a box before it is read is typing as well: Alt+N does not answer No, and goes
// on behind the box, where it presses the window's own button of that key once.
TEST_F(QuestionKeys, AnAccessKeyTypedAtABoxBeforeItIsReadGoesOnToTheWindow)
{
    WidgetPrompts prompts;
    TestClock clock;
    AskingWindow asking(
        [&] { return prompts.MsgBox(QStringLiteral("Keep it?"), vbYesNoCancel + vbDefaultButton3); });
    auto* next = new QPushButton(QStringLiteral("&Next"), &asking.window);
    asking.window.layout()->addWidget(next);
    int nextClicks = 0;
    QObject::connect(next, &QPushButton::clicked, [&] { ++nextClicks; });
    bool upOnceRead = false;
    vexa::test::AtEachBox user(clock, [&](QMessageBox* box) {
        clock.advance(100);
        QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier);
        vexa::test::input::typeAtBox(box, clock, QStringLiteral("q"), 100);
        clock.advance(readingTime);
        upOnceRead = box->isVisible();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(asking.box, Qt::Key_Return);
    vexa::test::input::letKeysThrough();
    EXPECT_TRUE(upOnceRead);
    EXPECT_EQ(asking.answers, QList<int> { vbCancel });
    EXPECT_EQ(nextClicks, 1);
}

TEST(WidgetPrompts, SaveDialogProposesNameWithDefaultExtensionAndFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return false;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Payers File"));
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("MS Excel (*.xlsx)"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    const auto path = prompts.ShowSave({ QStringLiteral("Export Payers File"), dir.path(),
        QStringLiteral("Payers"), QStringLiteral("MS Excel (*.xlsx) |*.xlsx|"), 1, QStringLiteral(".xlsx"),
        cdlOFNPathMustExist + cdlOFNCreatePrompt });
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("Payers.xlsx")));
}

TEST(WidgetPrompts, CancelledOpenDialogIsError32755)
{
    QTemporaryDir dir;
    WidgetPrompts prompts;
    ModalAnswer answer([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog) {
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            dialog->reject();
        }
        return dialog != nullptr;
    });
    try {
        prompts.GetOpenFileName(QStringLiteral("Open Tax File"), dir.path(),
            QStringLiteral("MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|"), QStringLiteral(".xls"));
        ADD_FAILURE() << "no error";
    } catch (const vexa::vb::VbError& e) {
        EXPECT_EQ(e.number, 32755);
    }
}

TEST(WidgetPrompts, StartProcessReportsWhetherItStarted)
{
    WidgetPrompts prompts;
    EXPECT_TRUE(prompts.StartProcess(QStringLiteral("/bin/true")));
    EXPECT_FALSE(
        prompts.StartProcess(QStringLiteral("/nonexistent/Rollover.sh"), { QStringLiteral("x") }, true));
    EXPECT_FALSE(prompts.ShowHelp(QStringLiteral("Vexa2013.qch"), QStringLiteral("Company0.htm")));
    QString shown;
    prompts.setHelpViewer([&](const QString& file, const QString& topic) {
        shown = file + u'#' + topic;
        return true;
    });
    EXPECT_TRUE(prompts.ShowHelp(QStringLiteral("Vexa2013.qch"), QStringLiteral("Company0.htm")));
    EXPECT_EQ(shown, QStringLiteral("Vexa2013.qch#Company0.htm"));
}

namespace {
struct FilterCase {
    const char* vb;
    QStringList qt;
};
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << '"' << c.vb << '"';
}
} // namespace

class VbFilter : public testing::TestWithParam<FilterCase> { };

TEST_P(VbFilter, BecomesQtNameFilters)
{
    EXPECT_EQ(WidgetPrompts::nameFilters(QString::fromUtf8(GetParam().vb)), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(WidgetPrompts, VbFilter,
    testing::Values(FilterCase { "MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|",
                        { QStringLiteral("MS Excel (*.xls *.xlsx)") } },
        FilterCase { "Vexa DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*",
            { QStringLiteral("Vexa DB Backup (*.bkp)"), QStringLiteral("All Files (*)") } },
        FilterCase { "Text (plain) |*.txt|(*.csv)|*.csv",
            { QStringLiteral("Text (plain) (*.txt)"), QStringLiteral("(*.csv)") } },
        FilterCase { "Comma Separate Value (*.txt)", {} }, FilterCase { "", {} }));

TEST(Twips, FifteenTwipsAPixel)
{
    EXPECT_EQ(vexa::ui::twipsToPixels(1500), 100);
    EXPECT_EQ(vexa::ui::twipsToPixels(7), 0);
    EXPECT_EQ(vexa::ui::twipsToPixels(8), 1);
    EXPECT_EQ(vexa::ui::pixelsToTwips(100), 1500);
    EXPECT_EQ(vexa::ui::twipsRect(150, 300, 4500, 1500), QRect(10, 20, 300, 100));
}
