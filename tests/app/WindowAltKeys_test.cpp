// Every window the program shows, inside the main window with its menus: each Alt letter a control of
// the window owns (a button's access key, a label's for the box it gives the focus) presses that
// control every time it is pressed, never the menu of the same letter; a menu's letter the window owns
// no control of opens that menu; no chord changes a box's text. The screen the list window shows takes
// the list window's letters the same way. The buttons' commands are held back: only their presses are
// looked at (what they do is their own tests').
#include "ProgramWindowsFixture.h"

#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "import/ui/frmDataImportPrep.h"
#include "payers/ui/frmCompany.h"
#include "payers/ui/frmStateID.h"
#include "platform/prompts/ScriptedPrompts.h"

#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <map>

using namespace vexa::test;
using namespace vexa::test::input;

namespace {

// A window as the user meets it: the window, the box he types in when it has one (else the widget the
// keys start from), and the window whose buttons lend their keys to it (the list window, for the
// screen it shows).
struct Shown {
    QPointer<QWidget> window;
    QPointer<QWidget> box;
    QPointer<QWidget> lender;
};

class WindowAltKeys : public ProgramWindowsFixture {
protected:
    // A payer with a state number for IL and a 1099-MISC exported, for the windows that work with
    // them.
    void storePayer()
    {
        ASSERT_NO_FATAL_FAILURE(storeAmesSupply());
        for (const QString& row :
            { u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) "
              "VALUES ('04-5550117', 'Ames Supply', 'IL', 'IL-0042')"_s,
                u"INSERT INTO PERSON (PERSID, COMPANYID, NameList, [1099MISC]) VALUES (1, 1, 'Lee Park', -1)"_s,
                u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, FINISHED, EFILE) "
                "VALUES (1, 1, '1', 'Ames Supply', -1, 'Y')"_s })
            ASSERT_FALSE(dbObj().Execute(row, u"test"_s)) << row.toStdString();
    }
    static void pickPayer(QComboBox* box) { pick(box, box->findText(u"Ames Supply"_s, Qt::MatchContains)); }
    // What brings a window where its buttons that share letters with the menus take keys, as the user
    // brings it there.
    static void prepare(QWidget* window)
    {
        if (auto* efile = qobject_cast<frmTaxEfile*>(window)) {
            pickPayer(efile->cboPayer);
            click(efile->cmdSelectAll);
        } else if (auto* import = qobject_cast<frmDataImportPrep*>(window)) {
            pick(import->cboTaxForm, 0);
        }
    }

    // Where the keys start in a window with no box: the first control the focus can rest on.
    static QWidget* firstStop(QWidget* window)
    {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !qobject_cast<QAbstractButton*>(w))
                return w;
        return window;
    }
    // Every box's text in the windows, a line a box.
    static std::string textsIn(const QList<QPointer<QWidget>>& windows)
    {
        QStringList texts;
        for (const QWidget* window : windows) {
            if (!window)
                continue;
            for (const QLineEdit* e : window->findChildren<QLineEdit*>())
                texts << e->objectName() + u'=' + e->text();
            for (const QComboBox* c : window->findChildren<QComboBox*>())
                texts << c->objectName() + u'=' + c->currentText();
        }
        return texts.join(u'\n').toStdString();
    }

    // The controls of the window its Alt letters stand for: each shown, enabled button whose access
    // key no other such button of the window shares, and each shown label with a box to give the
    // focus to.
    static std::map<QChar, QWidget*> ownersIn(QWidget* window, bool buttonsOnly = false)
    {
        std::map<QChar, QWidget*> owners;
        std::map<QChar, int> count;
        const auto letterOf = [](const QKeySequence& key) -> QChar {
            if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier)
                return {};
            const int code = int(key[0].key());
            return code >= Qt::Key_A && code <= Qt::Key_Z ? QChar(code) : QChar();
        };
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (const QChar c = letterOf(b->shortcut()); !c.isNull() && b->isVisible() && b->isEnabled()) {
                owners[c] = b;
                ++count[c];
            }
        if (!buttonsOnly)
            for (QLabel* l : window->findChildren<QLabel*>())
                if (const QChar c = letterOf(QKeySequence::mnemonic(l->text()));
                    !c.isNull() && l->isVisible() && l->buddy() && l->buddy()->isEnabled()) {
                    owners[c] = l->buddy();
                    ++count[c];
                }
        for (const auto& [c, n] : count)
            if (n > 1)
                owners.erase(c);
        return owners;
    }

    // The window's buttons do nothing when pressed but count the press.
    void holdBack(QWidget* window)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            QObject::disconnect(b, nullptr, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { ++clicks[b]; });
        }
    }

    // The menu of the main window each letter opens, as the menus read with no window open.
    std::map<QChar, QMenu*> menuLetters() const
    {
        std::map<QChar, QMenu*> menus;
        for (QAction* a : main->menuBar()->actions())
            if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty() && a->menu())
                menus[QChar(int(key[0].key()))] = a->menu();
        return menus;
    }

    // The keys start from the box (or the window's first stop), as the user comes back to it.
    static void startAt(const Shown& shown)
    {
        if (shown.box) {
            enter(shown.box);
            return;
        }
        QWidget* stop = firstStop(shown.window);
        stop->activateWindow();
        stop->setFocus(Qt::TabFocusReason);
        QCoreApplication::sendPostedEvents();
    }

    // Escape until no menu is open and the focus is back where the menu bar took it from.
    static void closeMenus()
    {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        for (int i = 0; i < 4 && qobject_cast<QMenuBar*>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();
    }

    // Each letter the window (or its lender) owns, pressed twice from its box, presses its control
    // both times; each menu letter it owns none of opens the menu, where the menus are the window's.
    void checkLetters(const QString& name, const Shown& shown, bool menusApply)
    {
        std::map<QChar, QWidget*> owners = ownersIn(shown.window);
        if (shown.lender)
            for (const auto& [c, button] : ownersIn(shown.lender, true))
                owners.try_emplace(c, button);
        // The lender's own boxes are its own: its payer box shows the payer anew as it is activated.
        const QList<QPointer<QWidget>> windows { shown.window };
        const std::string texts = textsIn(windows);
        for (const auto& [letter, control] : owners) {
            SCOPED_TRACE(QString(u"Alt+"_s + letter).toStdString());
            auto* button = qobject_cast<QAbstractButton*>(control);
            for (int press = 1; press <= 2; ++press) {
                SCOPED_TRACE(press);
                const int before = clicks.value(button);
                startAt(shown);
                altKey(Qt::Key(letter.unicode()));
                ASSERT_TRUE(shown.window) << "the window went";
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
                closeMenus();
                if (button)
                    EXPECT_EQ(clicks.value(button), before + 1) << button->objectName().toStdString();
                else
                    EXPECT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
                EXPECT_EQ(textsIn(windows), texts);
            }
            pressed << name + u':' + letter;
        }
        if (!menusApply)
            return;
        for (const auto& [letter, menu] : menus) {
            if (owners.count(letter))
                continue;
            SCOPED_TRACE(QString(u"Alt+"_s + letter).toStdString());
            startAt(shown);
            altKey(Qt::Key(letter.unicode()));
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << menu->objectName().toStdString();
            closeMenus();
            ASSERT_TRUE(shown.window) << "the window went";
            EXPECT_EQ(textsIn(windows), texts);
            opened << name + u':' + letter;
        }
    }

    // The payer's state numbers, from the payer window with the payer chosen.
    QPointer<frmStateID> openStateId()
    {
        auto* payer = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
        if (!payer)
            return {};
        main->showWindow(payer);
        pickPayer(payer->cboCompany);
        click(payer->cmdStateID);
        QPointer<frmStateID> sid = main->findChild<frmStateID*>();
        if (sid)
            QApplication::setActiveWindow(sid);
        return sid;
    }

    void closeWindows()
    {
        {
            const LetTypingGo over;
            Forms::unloadAllExcept({ u"frmMain"_s, u"frmBackground"_s });
        }
        settle();
        QApplication::setActiveWindow(main.get());
    }

    // Whatever the windows ask as they open is answered and kept.
    vexa::prompts::ScriptedPrompts asked;
    vexa::prompts::ScopedPrompts installed { asked };
    ScopedModalRunner modal { [](QWidget*) { return 0; } };

    std::map<QChar, QMenu*> menus;
    QHash<const QAbstractButton*, int> clicks;
    QStringList pressed; // window:letter, each letter that pressed its control twice
    QStringList opened; // window:letter, each letter that opened its menu
};

TEST_F(WindowAltKeys, AWindowsOwnAltKeysComeBeforeTheMenusEveryTime)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storePayer());
    menus = menuLetters();
    ASSERT_GE(menus.size(), 6u);

    // With no window open every letter is the menus'.
    for (const auto& [letter, menu] : menus) {
        SCOPED_TRACE(QString(u"Alt+"_s + letter).toStdString());
        QTest::keyClick(&w, Qt::Key(letter.unicode()), Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        closeMenus();
    }

    // Every window of the program, as the main window shows it.
    for (const QString& name : RegisteredWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> window = Forms::load(name);
        ASSERT_TRUE(window);
        w.showWindow(window);
        settle();
        if (window && window->isVisible()) {
            prepare(window);
            holdBack(window);
            const bool inWorkArea = qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr;
            checkLetters(name, { window, typingBox(window), nullptr }, inWorkArea);
        }
        closeWindows();
    }

    // A label's letter that gives its box the focus, in a window of the work area that owns no other.
    {
        SCOPED_TRACE("a label's box");
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* first = new QLineEdit(window);
        first->setObjectName(u"txtFirst"_s);
        auto* label = new QLabel(u"&Tax year:"_s, window);
        auto* year = new QLineEdit(window);
        year->setObjectName(u"txtYear"_s);
        label->setBuddy(year);
        for (auto [w, y] : { std::pair<QWidget*, int> { first, 10 }, { label, 40 }, { year, 70 } })
            w->move(10, y);
        w.showWindow(window);
        settle();
        checkLetters(u"label"_s, { window, first, nullptr }, true);
        window->close();
        settle();
    }

    // The payer's state numbers, a tool window of the main window, on a state that has one.
    {
        SCOPED_TRACE("frmStateID");
        const QPointer<frmStateID> sid = openStateId();
        ASSERT_TRUE(sid);
        type(sid->cboState, u"il"_s);
        tab();
        ASSERT_EQ(sid->cmdSave->text(), u"&Update"_s);
        holdBack(sid);
        checkLetters(u"frmStateID"_s, { sid.data(), sid->cboState, nullptr }, true);
        if (sid)
            sid->close();
        closeWindows();
    }

    // The screens the list window shows take its buttons' letters: a wage form's, a family form's
    // and a transmittal's.
    for (const auto& [button, screenName] :
        { std::pair { "cmdW2", "frmW2" }, { "cmdMISC", "frm1099MISC" }, { "cmdW3", "frmW3" } }) {
        SCOPED_TRACE(screenName);
        click(w.toolButton(QString::fromLatin1(button)));
        settle();
        auto* list = qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s));
        QWidget* screen = Forms::loaded(QString::fromLatin1(screenName));
        ASSERT_TRUE(list && screen);
        pickPayer(list->cboCompany);
        holdBack(list);
        holdBack(screen);
        w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
        checkLetters(QString::fromLatin1(screenName), { screen, typingBox(screen), list }, true);
        closeWindows();
    }

    // The letters the windows share with the menus are among those tried.
    for (const QString& p : { u"frmCompany:F"_s, u"frmCompany:D"_s, u"frmEmployees:D"_s, u"frmTaxPrint:H"_s,
             u"frmTaxEfile:H"_s, u"frmTaxEfile:R"_s, u"frmTaxEfile:D"_s, u"frmDataImportPrep:H"_s,
             u"frmDataImportPrep:R"_s, u"frmDataImportPrep:T"_s, u"frmStateID:D"_s, u"frmStateID:U"_s,
             u"frmPayeesErr:D"_s, u"frmPayeesErr:V"_s, u"frmPrintCriteria:H"_s, u"frmW2:H"_s, u"frmW2:R"_s,
             u"frm1099MISC:H"_s, u"frm1099MISC:R"_s, u"frmW3:H"_s, u"frmW3:R"_s, u"label:T"_s })
        EXPECT_TRUE(pressed.contains(p)) << p.toStdString();
    // And the menus still open from those windows by the letters they leave.
    for (const QString& o :
        { u"frmCompany:V"_s, u"frmTaxPrint:F"_s, u"frmW2:F"_s, u"frmStateID:F"_s, u"label:F"_s })
        EXPECT_TRUE(opened.contains(o)) << o.toStdString();
}

// Keys typed ahead as a fast typist types them: a state, Tab (the box's leaving turns Save into
// Update, a change no event tells of) and Alt+U before anything else has run. The chord meets the
// window as its leaving left it: it presses Update, not the Utilities menu.
TEST_F(WindowAltKeys, AChordTypedAheadMeetsTheWindowAsTheKeysBeforeItLeftIt)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storePayer());
    const QPointer<frmStateID> sid = openStateId();
    ASSERT_TRUE(sid);
    holdBack(sid);
    enter(sid->cboState);
    ASSERT_EQ(sid->cmdSave->text(), u"&Save"_s);
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> typed { { Qt::Key_I, {} }, { Qt::Key_L, {} },
        { Qt::Key_Tab, {} }, { Qt::Key_U, Qt::AltModifier } };
    int handled = 0;
    for (const auto& [key, modifiers] : typed)
        QMetaObject::invokeMethod(
            qApp,
            [&, key = key, modifiers = modifiers] {
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
                ++handled;
            },
            Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled == int(typed.size()); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sid || !sid->cmdSave->isDown(); }));
    ASSERT_TRUE(sid);
    EXPECT_EQ(sid->cmdSave->text(), u"&Update"_s);
    EXPECT_EQ(clicks.value(sid->cmdSave), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    closeMenus();
    EXPECT_EQ(sid->cboState->currentText(), u"IL"_s);
    EXPECT_EQ(sid->txtStateID->text(), u"IL-0042"_s);
}

} // namespace
