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
#include "recipients/ui/frmEmployees.h"

#include "RecipientWindow.h"
#include "support/ListWindowTest.h"
#include "support/UserInput.h"

#include <algorithm>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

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

    // Each box of the window: its typing length, and a direction character or one that shows as nothing
    // refused as it is typed and as it is pasted. The text it held is put back after each try. A list's text
    // picks one of its entries and is no box, but for a form's code list, whose typed code the form keeps.
    void expectEveryBoxBounded(
        QWidget* window, QStringList& faults, const vexa::forms::FormDescriptor* form = nullptr)
    {
        // Each tab page brought forward by its tab, its boxes tried while it shows.
        QSet<QLineEdit*> seen;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                expectBoxesBounded(
                    window, tabs->widget(page)->findChildren<QLineEdit*>(), seen, faults, form);
            }
        expectBoxesBounded(window, window->findChildren<QLineEdit*>(), seen, faults, form);
    }
    void expectBoxesBounded(QWidget* window, const QList<QLineEdit*>& boxes, QSet<QLineEdit*>& seen,
        QStringList& faults, const vexa::forms::FormDescriptor* form)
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
            const QString name = window->objectName() + u'.' + keyed->objectName();
            const int length = vexa::ui::typedLength(b);
            if (length <= 0 || length >= 32767)
                faults << name + u": no typing length"_s;
            const QString held = b->text();
            // The focus by the keyboard's way in, not a click: a click on a mark would mark it, on a
            // 1096 form type save the 1096 shown.
            b->setFocus();
            QCoreApplication::sendPostedEvents();
            if (QApplication::focusWidget() != b)
                continue; // the window sent the focus elsewhere: nothing is typed here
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
        }
    }

    int tried = 0; // boxes typed and pasted into
};

TEST_F(EveryWindowBox, HasItsLengthAndItsReader)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    QStringList faults;
    int windows = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        QWidget* w = openOnPayer(form.key, form.windowName);
        ASSERT_TRUE(w);
        expectEveryBoxBounded(w, faults, &form);
        ++windows;
        w->parentWidget()->close();
        input::settle();
    }
    auto* payer = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
    ASSERT_TRUE(payer);
    shell.showWindow(payer);
    input::pick(payer->cboCompany, vexa::ui::indexOfKey(payer->cboCompany, 1));
    expectEveryBoxBounded(payer, faults);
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
    expectEveryBoxBounded(stateIds, faults);
    Forms::unloadAllExcept({ u"frmDataList"_s });
    input::settle();
    frmEmployees* recipient = vexa::test::openRecipientWindow(shell);
    ASSERT_TRUE(recipient);
    expectEveryBoxBounded(recipient, faults);
    EXPECT_EQ(windows, int(vexa::forms::allForms().size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(tried, 700) << "boxes typed into";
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
