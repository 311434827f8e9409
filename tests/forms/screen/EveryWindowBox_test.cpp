// Every box a user types into, on every window the registry and the menus open: the form screens,
// the W-2 and W-2C, the payer window with its state ID window, the recipient window and the W-3,
// W-3C and 1096 windows. Each has a typing length, and a reader that refuses a control or direction
// character, typed or pasted.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "payers/ui/frmCompany.h"
#include "payers/ui/frmStateID.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/WidgetPrompts.h"
#include "recipients/ui/frmEmployees.h"

#include "RecipientWindow.h"
#include "support/ListWindowTest.h"
#include "support/MessageBoxUser.h"
#include "support/UserInput.h"

#include <algorithm>
#include <functional>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;

namespace {

class EveryWindowBox : public vexa::test::ListWindowTest<> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(loadList());
    }

    // The list window set to the form type, the payer picked and, on a recipient's form, a recipient
    // of the left list clicked: the window then shows every box it has.
    QWidget* openOnPayer(const QString& key, const QString& window)
    {
        openForm(key);
        QWidget* w = Forms::load(window);
        if (!w)
            return nullptr;
        shell.showWindow(w);
        QCoreApplication::sendPostedEvents();
        input::pick(
            list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
        QListWidget* left = list->lstEmployee;
        if (left->count() > 0)
            input::clickLine(left, left->item(0)->text());
        return w;
    }

    static bool takesTyping(const QLineEdit* b)
    {
        return b->isVisible() && b->isEnabled() && !b->isReadOnly() && b->focusPolicy() != Qt::NoFocus;
    }

    // Each box a user types into on the window, by name: each tab page brought forward by its tab, its
    // boxes met while it shows. A list's text picks one of its entries and is no box, but for a form's
    // code list, whose typed code the form keeps.
    void forEveryBox(QWidget* window, const vexa::forms::FormDescriptor* form,
        const std::function<void(QLineEdit*, const QString&)>& each)
    {
        QSet<QLineEdit*> seen;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                forBoxes(window, tabs->widget(page)->findChildren<QLineEdit*>(), seen, form, each);
            }
        forBoxes(window, window->findChildren<QLineEdit*>(), seen, form, each);
    }
    void forBoxes(QWidget* window, const QList<QLineEdit*>& boxes, QSet<QLineEdit*>& seen,
        const vexa::forms::FormDescriptor* form, const std::function<void(QLineEdit*, const QString&)>& each)
    {
        for (QLineEdit* b : boxes) {
            if (!takesTyping(b) || seen.contains(b))
                continue;
            seen.insert(b);
            auto* list = qobject_cast<QComboBox*>(b->parentWidget());
            if (list
                && (!form
                    || std::none_of(form->boxes.cbegin(), form->boxes.cend(),
                        [&](const vexa::forms::Box& d) { return d.control == list->objectName(); })))
                continue;
            QWidget* keyed = list ? static_cast<QWidget*>(list) : b;
            each(b, window->objectName() + u'.' + keyed->objectName());
        }
    }

    // Each window the registry and the menus open, shown with every box it has, met by `each` (with
    // its form, for a form's screen): every form's screen, the payer window, its state ID window, and
    // the recipient window.
    void forEveryWindow(const std::function<void(QWidget*, const vexa::forms::FormDescriptor*)>& each)
    {
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
            SCOPED_TRACE(form.key.toStdString());
            QWidget* w = openOnPayer(form.key, form.windowName);
            ASSERT_TRUE(w);
            each(w, &form);
            w->parentWidget()->close();
            input::settle();
        }
        auto* payer = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
        ASSERT_TRUE(payer);
        shell.showWindow(payer);
        input::pick(payer->cboCompany, vexa::ui::indexOfKey(payer->cboCompany, 1));
        each(payer, nullptr);
        input::click(payer->cmdStateID);
        frmStateID* stateIds = payer->findChild<frmStateID*>();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<frmStateID*>(top))
                stateIds = found;
        ASSERT_TRUE(stateIds);
        // The number's box opens to a state chosen.
        QApplication::setActiveWindow(stateIds);
        input::type(stateIds->cboState, u"il"_s);
        input::tab();
        each(stateIds, nullptr);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
        frmEmployees* recipient = vexa::test::openRecipientWindow(shell);
        ASSERT_TRUE(recipient);
        QApplication::setActiveWindow(recipient->window());
        each(recipient, nullptr);
    }

    // Each box of the window: its typing length, and a direction character or one that shows as nothing
    // refused as it is typed and as it is pasted. The text it held is put back after each try.
    void expectEveryBoxBounded(
        QWidget* window, QStringList& faults, const vexa::forms::FormDescriptor* form = nullptr)
    {
        forEveryBox(window, form, [&](QLineEdit* b, const QString& name) {
            const int length = vexa::ui::typedLength(b);
            if (length <= 0 || length >= 32767)
                faults << name + u": no typing length"_s;
            const QString held = b->text();
            // The focus by the keyboard's way in, not a click: a click on a mark would mark it, on a
            // 1096 form type save the 1096 shown.
            b->setFocus();
            QCoreApplication::sendPostedEvents();
            if (QApplication::focusWidget() != b)
                return; // the window sent the focus elsewhere: nothing is typed here
            ++tried;
            // A direction mark, and characters that show as nothing whatever their kind: the
            // Mongolian free variation selectors, the Khitan filler, the braille blank, the null
            // notehead.
            for (const QString& character : { u"\u202E"_s, u"\u180B"_s, u"\u180C"_s, u"\u180D"_s, u"\u180F"_s,
                     u"\U00016FE4"_s, u"\u2800"_s, u"\U0001D159"_s }) {
                const QString code = QString::number(character.toUcs4().at(0), 16).toUpper();
                b->setText(held);
                b->end(false);
                // Typed as an input method types a character no key of the keyboard has.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
                QApplication::sendEvent(b, &key);
                if (vexa::forms::BoxReader::hasControl(b->text()))
                    faults << name + u": takes a typed U+"_s + code;
                b->setText(held);
                b->end(false);
                QGuiApplication::clipboard()->setText(u"A"_s + character + u"B"_s);
                QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
                QCoreApplication::sendPostedEvents();
                if (vexa::forms::BoxReader::hasControl(b->text()))
                    faults << name + u": takes a pasted U+"_s + code;
            }
            b->setText(held);
        });
    }

    int tried = 0; // boxes typed and pasted into
};

TEST_F(EveryWindowBox, HasItsLengthAndItsReader)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    QStringList faults;
    int windows = 0;
    ASSERT_NO_FATAL_FAILURE(forEveryWindow([&](QWidget* w, const vexa::forms::FormDescriptor* form) {
        expectEveryBoxBounded(w, faults, form);
        if (form)
            ++windows;
    }));
    EXPECT_EQ(windows, int(vexa::forms::allForms().size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(tried, 700) << "boxes typed into";
}

// The length note's words for a box that holds `length` characters.
QString holds(int length)
{
    return u"The text is too long: the box holds %1 %2."_s.arg(length).arg(
        length == 1 ? u"character"_s : u"characters"_s);
}

// The program's message boxes met as a user who reads each and answers it with Return; each box's text
// is kept with what the box being typed into showed as it came up.
class NoteReader {
public:
    QPointer<QLineEdit> typedInto;
    QStringList notes;
    QStringList shown; // the box's text as each note came up

private:
    vexa::ui::WidgetPrompts m_boxes;
    vexa::prompts::ScopedPrompts m_installed { m_boxes };
    vexa::test::TestClock m_clock;
    vexa::test::BoxWatcher m_watcher { [this](QMessageBox* box) {
        notes << box->text();
        shown << (typedInto ? typedInto->text() : QString());
        m_clock.advance(vexa::test::readingTime);
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    } };
};

// Every box that bounds what is typed, on every window, typed by a fast typist three characters past
// its length, then Shift+Left and another character over the last one, every key queued at once: the
// first key the length stops brings the note, in the words of a paste too long for the box, and the
// others say nothing more; the box holds the keys typed up to its length; and once the note is
// answered the keys behind the stopped ones go on into the box. The box emptied and the same keys
// typed again, twice, each burst is told so again. A box that lays out its digits (a TIN, a phone
// number, a ZIP code and its four) is stopped so once its layout is whole, and tells the length of
// that layout. A mark, one character, is typed over as ever, and takes none of these keys.
TEST_F(EveryWindowBox, SaysTheFirstKeyItsLengthStops)
{
    NoteReader reader;
    QStringList faults;
    // A box that lays out its digits is full at their whole layout, which may be short of its length.
    static const QRegularExpression wholeLayout(uR"(^(\d\d-\d{7}|\(\d{3}\) \d{3}-\d{4})$)"_s);
    ASSERT_NO_FATAL_FAILURE(forEveryWindow([&](QWidget* w, const vexa::forms::FormDescriptor* form) {
        forEveryBox(w, form, [&](QLineEdit* b, const QString& name) {
            const int length = vexa::ui::typedLength(b);
            // A mark of the transmittal windows holds its one character as any box of one does.
            if (length <= 0 || length >= 32767 || b->maxLength() == 1)
                return;
            const QString held = b->text();
            b->setFocus();
            QCoreApplication::sendPostedEvents();
            QWidget* keyed = QApplication::focusWidget();
            if (keyed != b && keyed != b->parentWidget())
                return; // the window sent the focus elsewhere: nothing is typed here
            // Two characters the box takes, as it shows them.
            QStringList taken;
            for (const char c : { '1', 'A', '2', 'B' }) {
                input::erase();
                QTest::keyClick(keyed, c);
                // A box that lays its keys out (a phone number) shows the key last.
                if (const QString key = b->text().right(1);
                    key.compare(QString(QLatin1Char(c)), Qt::CaseInsensitive) == 0 && !taken.contains(key))
                    taken << key;
            }
            input::erase();
            // A mark takes its X alone, typed over the one it shows.
            if (taken.size() < 2) {
                if (length > 1)
                    faults << name + u": takes neither digits nor letters"_s;
                b->setText(held);
                return;
            }
            reader.typedInto = b;
            // The same burst typed again into the box emptied is a burst of its own, told as the first.
            for (const char* burst : { "", " (typed again)", " (a third time)" }) {
                if (*burst)
                    input::erase();
                const qsizetype met = reader.notes.size();
                input::queueText(QString(length + 3, taken.at(0).at(0)));
                input::queueKeys({ Qt::ShiftModifier | Qt::Key_Left });
                input::queueText(taken.at(1));
                input::letKeysThrough();
                const bool on = QTest::qWaitFor([&] { return b->text().endsWith(taken.at(1)); }, 10000);
                const QStringList notes = reader.notes.mid(met);
                const QStringList shown = reader.shown.mid(met);
                const QString at = name + QString::fromUtf8(burst);
                // The note tells the length the box holds as the full box shows it.
                if (notes.size() != 1 || notes.first() != holds(int(shown.first().size())))
                    faults << at + u": notes "_s + notes.join(u" | "_s);
                else if (shown.first().size() != length && !wholeLayout.match(shown.first()).hasMatch())
                    faults << at + u": shows "_s + shown.first() + u" at the note"_s;
                else if (!on || b->text() != shown.first().chopped(1) + taken.at(1))
                    faults << at + u": "_s + shown.first() + u" then "_s + b->text();
            }
            const qsizetype told = reader.notes.size();
            // A key the box refuses with room to spare is refused as ever once it is full, never told
            // of as a key its length stops.
            for (const char c : { 'A', '1' }) {
                if (taken.contains(QString(QLatin1Char(c)), Qt::CaseInsensitive))
                    continue;
                const QString full = b->text();
                QTest::keyClick(QApplication::focusWidget(), c);
                if (reader.notes.size() != told || b->text() != full)
                    faults << name + u": "_s + QLatin1Char(c) + u" typed into "_s + full + u" brings "_s
                            + reader.notes.mid(told).join(u" | "_s) + u", shows "_s + b->text();
                break;
            }
            if (QApplication::focusWidget() != keyed)
                faults << name + u": the focus left the box"_s;
            reader.typedInto = nullptr;
            b->setText(held);
        });
    }));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The length note comes for every burst the length stops, as a fast typist meets it: the same text
// typed again into the box emptied, a third time, a key typed on after Backspace, a key typed once the
// user went on to another box and came back. It tells the length the box holds as laid out: a TIN box
// holds an SSN's eleven characters, an EIN's ten. The 1099-MISC's account box and TIN box on a new
// form, and the recipient window's TIN box on a new recipient.
TEST_F(EveryWindowBox, TellsEveryBurstItsLengthStops)
{
    NoteReader reader;
    const struct Case {
        const char* name;
        bool tin; // into the TIN box, else the account box
        QString keys; // past the box's length
        QString held; // what the box holds of them
        int told; // the length the note tells
    } cases[] = {
        { "the account box", false, u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"_s,
            u"0123456789ABCDEFGHIJ"_s, 20 },
        { "the TIN box, an SSN", true, u"4125567019"_s, u"412-55-6701"_s, 11 },
        { "the TIN box, an EIN", true, u"84-77712991"_s, u"84-7771299"_s, 10 },
    };
    // The keys typed as a fast typist types them; exactly one note comes of them, in the case's words,
    // and the box holds what it held.
    const auto typed = [&](QLineEdit* b, const Case& c, const QString& keys, const char* step) {
        SCOPED_TRACE(step);
        const qsizetype met = reader.notes.size();
        input::queueText(keys);
        input::letKeysThrough();
        // The note answered, the box has the focus back: the window system gives it back with the
        // window once the note is gone, as the offscreen one does only for a key that waits for it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return reader.notes.size() > met && !QApplication::activeModalWidget(); }, 10000));
        if (!QApplication::activeWindow())
            b->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == b; }, 10000));
        EXPECT_EQ(reader.notes.mid(met), QStringList { holds(c.told) });
        EXPECT_EQ(b->text(), c.held);
    };
    const auto everyBurst = [&](QLineEdit* b, const Case& c) {
        SCOPED_TRACE(c.name);
        reader.typedInto = b;
        input::enter(b);
        // Leaving the TIN box on a new form sends the focus to the first name's: the box clicked again.
        if (QApplication::focusWidget() != b)
            input::enter(b);
        ASSERT_EQ(QApplication::focusWidget(), b);
        input::erase();
        typed(b, c, c.keys, "typed");
        for (const char* step : { "typed again", "a third time" }) {
            input::erase();
            typed(b, c, c.keys, step);
        }
        QTest::keyClick(b, Qt::Key_Backspace);
        typed(b, c, c.held.right(1) + c.keys.right(1), "after Backspace");
        input::tab();
        ASSERT_NE(QApplication::focusWidget(), b);
        input::enter(b);
        QTest::keyClick(b, Qt::Key_End);
        typed(b, c, c.keys.right(1), "once left and come back");
        input::erase();
        reader.typedInto = nullptr;
    };

    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(u"1099MISC"_s);
    ASSERT_TRUE(form);
    openForm(form->key);
    QWidget* screen = Forms::load(form->windowName);
    ASSERT_TRUE(screen);
    shell.showWindow(screen);
    input::pick(list->cboCompany, list->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
    input::click(list->cmdNew);
    const vexa::forms::Box* account = form->findBox(form->party.account);
    ASSERT_TRUE(account);
    auto* accountBox = screen->findChild<QLineEdit*>(account->control);
    auto* tin = screen->findChild<QLineEdit*>(u"txt_EE_SSN"_s);
    ASSERT_TRUE(accountBox && tin);
    ASSERT_EQ(vexa::ui::typedLength(accountBox), 20);
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(everyBurst(c.tin ? tin : accountBox, c));
    }
    input::click(list->cmdDelete);
    screen->parentWidget()->close();
    input::settle();

    frmEmployees* recipient = vexa::test::openRecipientWindow(shell);
    ASSERT_TRUE(recipient);
    QApplication::setActiveWindow(recipient->window());
    input::click(recipient->cmdNew);
    for (const Case& c : cases) {
        if (!c.tin)
            continue;
        ASSERT_NO_FATAL_FAILURE(everyBurst(recipient->txtSSN, c));
    }
    input::click(recipient->cmdDelete);
}

// The boxes whose length the print or the import holds: the 1099-C's event code is one letter, as its
// import takes it; the recipient's second street line 39 characters, as his first, so that the two
// joined stay within the 79 every form prints.
TEST_F(EveryWindowBox, TypesNoMoreThanThePrintAndTheImportHold)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    QWidget* screen = openOnPayer(u"1099C"_s, vexa::forms::findForm(u"1099C"_s)->windowName);
    ASSERT_TRUE(screen);
    auto* code = screen->findChild<QComboBox*>(u"cboCode"_s);
    ASSERT_TRUE(code && code->lineEdit());
    input::enter(code);
    input::erase();
    input::keys(u"AB"_s);
    EXPECT_EQ(code->currentText(), u"A"_s);
    screen->parentWidget()->close();
    input::settle();

    frmEmployees* recipient = vexa::test::openRecipientWindow(shell);
    ASSERT_TRUE(recipient);
    for (QLineEdit* line : { recipient->txtAddress1, recipient->txtAddress2 }) {
        input::enter(line);
        input::erase();
        input::keys(QString(45, u'a'));
        EXPECT_EQ(line->text().size(), 39) << line->objectName().toStdString();
    }
    // His typing let go, as a user answering No lets it go.
    prompts.expectMsgBox(u"Save the changes to"_s, vexa::prompts::vbNo);
    EXPECT_TRUE(Forms::unload(recipient));
    input::settle();
}

} // namespace
