// A refused save on every screen of the registry: the list window stays on the recipient, the screen
// keeps what the user typed with the focus on the refused box, and nothing is written; every refusal
// a form's rules give puts the user in the box it names.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/TinReader.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/screen/EntryScreenBase.h"
#include "forms/w2/W2Rules.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TypedLimit.h"

#include "TabPages.h"

#include "support/EntryWindowTest.h"
#include "support/UserInput.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;
namespace w2 = vexa::forms::w2;

namespace {

class RefusedSave : public vexa::test::EntryWindowTest {
protected:
    // The form's screen, open on a new form of a recipient of the left list, with the payer's state
    // numbers kept out of the way of the typing.
    // The screen's close box, once the refused form has been looked at: its typing is let go.
    static void closeRefused(QWidget* screen)
    {
        const vexa::test::LetTypingGo over;
        screen->parentWidget()->close();
    }
    EntryScreenBase* openNewForm(const vexa::forms::FormDescriptor& form)
    {
        // The form refused before is let go for the next.
        const vexa::test::LetTypingGo next;
        openForm(form.key);
        auto* screen = qobject_cast<EntryScreenBase*>(Forms::load(form.windowName));
        if (!screen)
            return nullptr;
        showBeside(screen);
        QListWidget* left = list->lstEmployee;
        for (const QString& ssn : { u"801-24-0101"_s, u"802-31-0202"_s, u"803-45-0303"_s })
            if (const int row = input::lineOf(left, ssn); row >= 0) {
                // The tables as they stand before the list hands him over, for undoSave.
                for (const QString& table : savedTables(form)) {
                    exec(u"DROP TABLE IF EXISTS temp.[Kept%1]"_s.arg(table));
                    exec(u"CREATE TEMP TABLE [Kept%1] AS SELECT * FROM [%1]"_s.arg(table));
                }
                input::clickLine(left, left->item(row)->text());
                return screen;
            }
        return nullptr;
    }
    // Each recipient form's screen opened with a new form, given to `step`, then closed by its own Close.
    template <class Step> void onEveryScreen(Step step)
    {
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
            if (form.transmittal)
                continue;
            SCOPED_TRACE(form.key.toStdString());
            EntryScreenBase* screen = openNewForm(form);
            ASSERT_TRUE(screen);
            step(form, screen);
            closeRefused(screen);
            input::settle();
        }
    }
    // The recipient's city line on the screen, whichever family of screens it is of.
    static QLineEdit* cityLineOf(EntryScreenBase* screen)
    {
        for (const QString& name : { u"txt_EE_CSZ"_s, u"txtEmp_City"_s, u"txtEE_State_Zip"_s })
            if (QLineEdit* line = screen->box(name))
                return line;
        return nullptr;
    }
    // The tables a save of the form writes.
    static QStringList savedTables(const vexa::forms::FormDescriptor& form)
    {
        return { form.table, u"PERSON"_s, u"ControlID"_s, u"StateID"_s, u"W3"_s };
    }
    // What a kept save of the form wrote goes again: the tables are as openNewForm found them, so the
    // next case finds its recipient in the left list as this one did.
    void undoSave(const vexa::forms::FormDescriptor& form)
    {
        for (const QString& table : savedTables(form)) {
            exec(u"DELETE FROM [%1]"_s.arg(table));
            exec(u"INSERT INTO [%1] SELECT * FROM temp.[Kept%1]"_s.arg(table));
        }
    }
    // Every box of the screen by name, with its text.
    static QStringList boxes(const QWidget* screen)
    {
        QStringList texts;
        for (const QLineEdit* b : screen->findChildren<QLineEdit*>())
            texts << b->objectName() + u'=' + b->text();
        texts.sort();
        return texts;
    }
};

TEST_F(RefusedSave, EveryScreenKeepsTheRecipientTheTypingAndTheTables)
{
    // Whatever a screen asks on the way is answered as refusing; what matters is what stays.
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    int screens = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        openForm(form.key);
        auto* screen = qobject_cast<EntryScreenBase*>(Forms::load(form.windowName));
        ASSERT_TRUE(screen);
        showBeside(screen);

        // A recipient of the left list, known by an SSN.
        QListWidget* left = list->lstEmployee;
        int row = -1;
        for (const QString& ssn : { u"801-24-0101"_s, u"802-31-0202"_s, u"803-45-0303"_s })
            if (row < 0)
                row = input::lineOf(left, ssn);
        ASSERT_GE(row, 0);
        input::clickLine(left, left->item(row)->text());
        const QString line = left->currentItem()->text();

        // The user types an SSN that is never issued and saves; an earlier good save left its flag.
        QLineEdit* tin = nullptr;
        for (const QString& name : { u"txt_EE_SSN"_s, u"txtSSN"_s, u"txtCorrectSSN"_s })
            if (!tin)
                tin = screen->box(name);
        ASSERT_TRUE(tin);
        input::type(tin, u"666123456"_s);
        const QString typed = tin->text();
        const QStringList shown = boxes(screen);
        const vexa::test::TableSnapshot rows = snapshot(form.table), people = snapshot(u"PERSON"_s);
        const qsizetype asked = prompts.records().size();
        sharedState().FormSaved = true;
        input::click(list->cmdSave);

        EXPECT_GT(prompts.records().size(), asked) << "the refusal is told";
        ASSERT_TRUE(left->currentItem());
        EXPECT_EQ(left->currentItem()->text(), line);
        EXPECT_EQ(screen->shownTIN(), typed);
        EXPECT_EQ(boxes(screen), shown);
        EXPECT_EQ(QApplication::focusWidget(), tin);
        EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
        EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
        ++screens;
        closeRefused(screen);
        input::settle();
    }
    EXPECT_GT(screens, 20);
}

// A refusal of a save as a user meets it: what he types (a box by its column, or a party box by its
// control name; "<click>" to click it), and the box the refusal names.
struct Typed {
    QString column;
    QString keys;
};
struct RefusalCase {
    QString form;
    std::vector<Typed> typed;
    QString named;
};

const QString date = u"01/15/2013"_s;
const QString click = u"<click>"_s;

// Every refusal of the forms' own rules between boxes, and the wage statements' own checks.
const std::vector<RefusalCase>& ruleRefusals()
{
    static const std::vector<RefusalCase> cases {
        { u"1099C"_s, { { u"TXTDATE"_s, date }, { u"DEBTAMT"_s, u"100"_s }, { u"INTEREST"_s, u"200"_s } },
            u"INTEREST"_s },
        { u"1099C"_s, { { u"INTEREST"_s, u"50"_s } }, u"TXTDATE"_s },
        { u"1099R"_s, { { u"TXTGROSSDIST"_s, u"100"_s } }, u"TXT7"_s },
        { u"1099R"_s, { { u"TXT7"_s, u"7"_s } }, u"TXTGROSSDIST"_s },
        { u"1099R"_s, { { u"TXTGROSSDIST"_s, u"100"_s }, { u"TXT7"_s, u"7"_s } }, u"TXT2b_1"_s },
        { u"1099R"_s,
            { { u"TXTGROSSDIST"_s, u"100"_s }, { u"TXT7"_s, u"7"_s }, { u"TXT2b_1"_s, click },
                { u"TXT2a"_s, u"50"_s } },
            u"TXT2a"_s },
        { u"1099DIV"_s, { { u"CAP_GAIN"_s, u"100"_s }, { u"UNS_12GN"_s, u"200"_s } }, u"CAP_GAIN"_s },
        { u"1098T"_s, { { u"TUITION"_s, u"100"_s }, { u"RELATEDPAY"_s, u"100"_s } }, u"TUITION"_s },
        { u"5498"_s, { { u"INSURANCE"_s, u"100"_s } }, u"IRA_CONTRI"_s },
        { u"1099B"_s, { { u"BOX1A"_s, date }, { u"BOX1B"_s, u"02/15/2013"_s } }, u"BOX1A"_s },
        { u"1099B"_s, { { u"BOX3"_s, u"100"_s }, { u"BOX9"_s, u"50"_s }, { u"BOX12"_s, u"50"_s } },
            u"BOX3"_s },
        { u"1099B"_s, { { u"BOX9"_s, u"50"_s }, { u"BOX12"_s, u"60"_s } }, u"BOX12"_s },
        { u"W2"_s, { { u"WAGES"_s, u"1000"_s }, { u"SS_WAGES"_s, u"1000"_s }, { u"MED_WAGES"_s, u"500"_s } },
            u"MED_WAGES"_s },
        { u"W2"_s,
            { { u"SS_WAGES"_s, u"113700"_s }, { u"MED_WAGES"_s, u"200000"_s }, { u"SS_TIPS"_s, u"100"_s } },
            u"SS_WAGES"_s },
        { u"W2"_s, { { u"WAGES"_s, u"1000"_s }, { u"SSTX_WH"_s, u"8000"_s } }, u"SSTX_WH"_s },
        { u"W2"_s, {}, u"WAGES"_s },
        { u"W2"_s, { { u"WAGES"_s, u"1000"_s }, { u"E_ID_LN2"_s, u"12345"_s } }, u"STATE_LN2"_s },
        { u"W2C"_s, { { u"YR_CORR"_s, u"2099"_s } }, u"YR_CORR"_s },
        { u"W2C"_s, { { u"YR_CORR"_s, u"2012"_s }, { u"INCOR_SSN"_s, u"12345"_s } }, u"INCOR_SSN"_s },
        { u"W2C"_s, { { u"YR_CORR"_s, u"2012"_s }, { u"txtCorrectSSN"_s, u"1234567"_s } },
            u"txtCorrectSSN"_s },
    };
    return cases;
}

// Each form with a state line: a number without its state, the dates the form needs given.
std::vector<RefusalCase> statePairRefusals()
{
    std::vector<RefusalCase> cases;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || form.stateLines.empty() || !form.statePairRequired)
            continue;
        RefusalCase c { form.key, {}, form.stateLines.front().state };
        for (const vexa::forms::DateBox& d : form.dates)
            if (d.required || d.requiredOnNew)
                c.typed.push_back({ d.column, date });
        c.typed.push_back({ form.stateLines.front().stateId, u"12345"_s });
        cases.push_back(std::move(c));
    }
    return cases;
}

TEST_F(RefusedSave, EveryRefusalOfAFormsRulesPutsTheUserInItsBox)
{
    // The rules of a form with rules of its own give at least one of the refusals tried.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (&vexa::forms::rulesFor(form) != &vexa::forms::defaultRules()) {
            EXPECT_TRUE(std::any_of(ruleRefusals().begin(), ruleRefusals().end(),
                [&](const RefusalCase& c) { return c.form == form.key; }))
                << form.key.toStdString() << " has no refusal tried";
        }

    // Whatever the screens say on the way is answered; where the focus ends is what matters.
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    std::vector<RefusalCase> cases = ruleRefusals();
    for (RefusalCase& c : statePairRefusals())
        cases.push_back(std::move(c));
    for (const RefusalCase& c : cases) {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(c.form);
        SCOPED_TRACE((c.form + u" refusal naming "_s + c.named).toStdString());
        EntryScreenBase* screen = openNewForm(form);
        ASSERT_TRUE(screen);
        const auto widgetOf = [&](const QString& column) -> QWidget* {
            const vexa::forms::Box* b = form.findBox(column);
            return b ? screen->findChild<QWidget*>(b->control) : screen->box(column);
        };
        for (const Typed& t : c.typed) {
            QWidget* w = widgetOf(t.column);
            ASSERT_TRUE(w) << t.column.toStdString();
            input::enter(w);
            if (t.keys != click) {
                // What the box holds is replaced, as a user selects it with the keyboard.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
                input::keys(t.keys);
                input::tab();
            }
        }
        const qsizetype asked = prompts.records().size();
        sharedState().FormSaved = true;
        input::click(list->cmdSave);
        EXPECT_GT(prompts.records().size(), asked) << "the refusal is told";
        EXPECT_FALSE(sharedState().FormSaved);
        QWidget* named = widgetOf(c.named);
        ASSERT_TRUE(named);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, named) << "focus in " << (focus ? focus->objectName().toStdString() : "nothing");
        EXPECT_TRUE(named->isVisible());
        EXPECT_TRUE(named->isEnabled());
        if (auto* edit = qobject_cast<QLineEdit*>(named); edit && !edit->text().isEmpty()) {
            EXPECT_EQ(edit->selectedText(), edit->text()) << "its text selected";
        }
        closeRefused(screen);
        input::settle();
    }
}

// A leave rule as a user meets it: the boxes typed (a box by its column, or a party box by its control
// name; an empty text empties the box; "<click>" clicks a control), the last of them the box left, the
// words it tells (how they begin) and the box the focus goes back to (empty: the box left). A box
// whose reader can never take the text holds the user: left again, the box tells again. A warning
// the save takes the form beside (`warns`) is told once for its value: the next Save saves. The
// boxes the rule judges the left box with (`pair`, by column), the first of them the box a user
// moves to: moving into any of them tells nothing.
struct LeaveCase {
    QString form;
    std::vector<Typed> typed;
    QString message;
    bool holds = false;
    QString named {};
    bool warns = false;
    QStringList pair {};
};

const QString cityLineMessage = u"Please enter the "_s; // "...'s city line as "City, ST 12345"..."
const QString longStreet = QString(45, u'W');

// The boxes of a state line other than its number: its state and amounts.
QStringList lineBoxes(const vexa::forms::StateLine& line)
{
    QStringList boxes { line.state };
    for (const QString& c : { line.stateIdB, line.tax, line.income })
        if (!c.isEmpty())
            boxes << c;
    return boxes;
}

const QString orderMessage = u"1a Date must be greater than 1b Date if 1b Date is not blank."_s;

const std::vector<LeaveCase>& leaveRefusals()
{
    const auto w2Line = [](int n) { return lineBoxes(vexa::forms::findForm(u"W2"_s)->stateLines.at(n)); };
    static const std::vector<LeaveCase> cases {
        { u"1099C"_s, { { u"TXTDATE"_s, date }, { u"DEBTAMT"_s, u"100"_s }, { u"INTEREST"_s, u"200"_s } },
            u"Amount in Box 3 should be less than Box 2."_s, false, {}, false, { u"DEBTAMT"_s } },
        { u"1099B"_s, { { u"BOX9"_s, u"50"_s }, { u"BOX12"_s, u"60"_s } },
            u"Box 12 should be a total of 9+10+11."_s, false, {}, false,
            { u"BOX9"_s, u"BOX10"_s, u"BOX11"_s } },
        // With no date of sale a warning, which the save takes; a sale before the acquisition is refused.
        { u"1099B"_s, { { u"BOX2A"_s, u"100"_s }, { u"BOX1B"_s, date } }, orderMessage, false, {}, true,
            { u"BOX1A"_s } },
        { u"1099B"_s, { { u"BOX1A"_s, date }, { u"BOX1B"_s, u"02/15/2013"_s } }, orderMessage, false, {},
            false, { u"BOX1A"_s } },
        { u"1099R"_s,
            { { u"TXTGROSSDIST"_s, u"100"_s }, { u"TXT2a"_s, u"50"_s }, { u"TXT7"_s, u"7"_s },
                { u"TXT9aPERCENT"_s, u"150"_s } },
            u"Please enter correct percentage."_s, false, {}, true, { u"TXTGROSSDIST"_s, u"TXT2a"_s } },
        // The recipient's lines, read as the save reads them.
        { u"1099MISC"_s, { { u"txt_EE_CSZ"_s, u"Peoria, XX 61603"_s } }, cityLineMessage },
        { u"1099R"_s, { { u"txt_EE_Address"_s, longStreet } },
            u"The recipient's street address is longer"_s },
        // The wage statements' own checks on leaving a box.
        { u"W2"_s, { { u"txtSSN"_s, u"666123456"_s } }, morvconst::InvalidSSNMessage(true) },
        // An emptied city line is a warning on leaving it, told once; the save refuses the street
        // without it, on every click.
        { u"W2"_s, { { u"WAGES"_s, u"1000"_s }, { u"txtEmp_City"_s, QString() } },
            u"Please enter a valid City, State, and ZIP code.\r\n"_s },
        { u"W2"_s, { { u"txtEmp_City"_s, u"Peoria, XX 61603"_s } }, cityLineMessage },
        { u"W2"_s, { { u"SSTX_WH"_s, u"7049.41"_s } }, w2::box4Message() },
        // Box 7 is judged with boxes 3 and 5.
        { u"W2"_s, { { u"SS_WAGES"_s, u"1000"_s }, { u"MED_WAGES"_s, u"500"_s }, { u"SS_TIPS"_s, u"10"_s } },
            w2::box5Message(), false, {}, false, { u"MED_WAGES"_s, u"SS_WAGES"_s } },
        { u"W2"_s,
            { { u"SS_WAGES"_s, u"113700"_s }, { u"MED_WAGES"_s, u"200000"_s }, { u"SS_TIPS"_s, u"100"_s } },
            w2::wageBaseMessage(), false, {}, false, { u"SS_WAGES"_s, u"MED_WAGES"_s } },
        { u"W2"_s, { { u"E_ID_LN1"_s, u"12345"_s } },
            u"Both state code and state ID must be entered in Box 15."_s, false, {}, false, w2Line(0) },
        { u"W2"_s, { { u"STATE_LN2"_s, u"IL"_s }, { u"E_ID_LN2"_s, QString() } },
            u"Both state code and state ID must be entered in Box 15."_s, false, {}, false, w2Line(1) },
        { u"W2"_s, { { u"STATE_LN1"_s, u"ZZ"_s } }, u"Please select a proper state."_s, true },
        { u"W2"_s, { { u"ALLOC_TIPS"_s, u"1..5"_s } }, u"Box 8 does not hold an amount."_s, true },
        { u"W2C"_s, { { u"txtCorrectSSN"_s, u"666123456"_s } }, morvconst::InvalidSSNMessage(true) },
        { u"W2C"_s, { { u"CORR_STATE1"_s, u"ZZ"_s } }, u"Please select a proper state."_s, true },
    };
    return cases;
}

// The family screens' own checks on leaving a box, on every form type that has the box: the readers of
// amounts, shares, percentages, years and dates and the state code (a text they can never take holds
// the user), and the rules the save judges again (the recipient's and any other TIN, an employer's
// number where the form takes an SSN, a state line with its number alone), which put him back once.
std::vector<LeaveCase> familyLeaveRefusals()
{
    namespace f = vexa::forms;
    std::vector<LeaveCase> cases;
    for (const f::FormDescriptor& form : f::allForms()) {
        if (form.transmittal || form.ownScreen)
            continue;
        // The first box of each kind the user can reach, typed with a text its reader refuses.
        const auto read = [&](f::BoxKind kind, const QString& text, auto&& also) {
            for (const f::Box& b : form.boxes)
                if (b.kind == kind && b.layout.width > 0 && also(b)
                    && (b.maxLength <= 0 || text.size() <= b.maxLength)) {
                    const f::BoxReading refused = f::readHeld(form, b, text, taxyear::year,
                        kind == f::BoxKind::StateCode
                            ? std::function<bool(const QString&)>(vexa::forms::FormRecords::knownState)
                            : nullptr);
                    EXPECT_FALSE(refused.ok()) << form.key.toStdString() << ' ' << b.column.toStdString();
                    cases.push_back({ form.key, { { b.column, text } }, refused.refusal, true });
                    return;
                }
        };
        const auto any = [](const f::Box&) { return true; };
        read(f::BoxKind::Amount, u"1..5"_s, any);
        read(f::BoxKind::Quantity, u"."_s, any);
        read(f::BoxKind::Percentage, u"."_s, any);
        read(f::BoxKind::Year, u"1899"_s, any);
        read(f::BoxKind::TaxYear, u"1899"_s, any);
        // A date asked for only beside another box is not judged while that box is empty.
        const auto judgedAlone = [&](const f::Box& b) {
            const f::DateBox* d = form.findDate(b.column);
            return !d || d->requiredWhile.isEmpty() || d->required;
        };
        read(f::BoxKind::Date, u"13/45/2013"_s, judgedAlone);
        read(f::BoxKind::Date, u"01/15/2099"_s, judgedAlone);
        const auto lineState = [&](const f::Box& b) {
            return !form.stateLines.empty() && b.column == form.stateLines.front().state;
        };
        read(f::BoxKind::StateCode, u"ZZ"_s, lineState);
        if (!form.stateLines.empty() && form.statePairRequired) {
            const f::StateLine& line = form.stateLines.front();
            cases.push_back({ form.key, { { line.state, QString() }, { line.stateId, u"12345"_s } },
                vexa::forms::FormRecords::statePairMessage(form, line), false,
                form.statePairFocusesState ? line.state : QString(), false, lineBoxes(line) });
        }
        cases.push_back(
            { form.key, { { u"txt_EE_SSN"_s, u"666123456"_s } }, morvconst::InvalidSSNMessage(false) });
        // An EIN of a prefix no one is given, where the form reads the TIN typed as one by its prefix.
        if (!form.takesSsnOnly()
            && f::readTin(form.appendRules, u"00-1234567"_s, false).fault == f::TinReading::InvalidEin)
            cases.push_back({ form.key, { { u"chkSSN"_s, click }, { u"txt_EE_SSN"_s, u"001234567"_s } },
                u"Please enter a valid EIN."_s });
        // (A number in an employer's shape where the form takes only an SSN comes by a paste alone:
        // the box stays on SSN, so typed digits take the SSN's shape.)
        for (const f::ThirdPartyColumns& t : form.party.thirdParties)
            cases.push_back({ form.key, { { t.controlPrefix + u"SSN"_s, u"666123456"_s } },
                morvconst::InvalidSSNMessage(false) });
    }
    return cases;
}

// A leave rule's message names its box as a save's does: after OK the focus is back in the box it
// judged, its text selected, whether the box was left by Tab, by a click into another box or by a
// click on Save (which is used up by it: no save runs); left again with nothing changed, the box lets
// the user go on. A second click on Save is told once more where the save refuses the value, and
// saves where the message was a warning. A move into a box the rule judges the left box with (the
// other box of its pair, a box of its state line) tells nothing: the save judges the pair.
TEST_F(RefusedSave, EveryLeaveRefusalPutsTheUserBackInTheBoxItJudged)
{
    // Every form whose rules judge a box on leaving it has a case here, warning or not as the rules
    // say, with the boxes the rules judge it with.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (&vexa::forms::rulesFor(form) != &vexa::forms::defaultRules())
            for (const vexa::forms::Box& b : form.boxes) {
                vexa::forms::FormValues v;
                if (vexa::forms::rulesFor(form).leave(form, b.column, v))
                    ADD_FAILURE() << form.key.toStdString() << " judges an empty " << b.column.toStdString();
            }
    for (const LeaveCase& c : leaveRefusals()) {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(c.form);
        vexa::forms::FormValues typed;
        for (const Typed& t : c.typed)
            typed.set(t.column, t.keys);
        if (const auto rule = vexa::forms::rulesFor(form).leave(form, c.typed.back().column, typed)) {
            SCOPED_TRACE((c.form + u' ' + c.typed.back().column).toStdString());
            EXPECT_EQ(rule->warns, c.warns);
            QStringList judged = rule->judgedWith, pair = c.pair;
            judged.sort();
            pair.sort();
            EXPECT_EQ(judged, pair);
        }
    }
    std::vector<LeaveCase> cases = leaveRefusals();
    for (LeaveCase& c : familyLeaveRefusals())
        cases.push_back(std::move(c));
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    enum class Way { Tab, Click, Save, Pair };
    for (const Way way : { Way::Tab, Way::Click, Way::Save, Way::Pair }) {
        const bool bySave = way == Way::Save;
        for (const LeaveCase& c : cases) {
            if (way == Way::Pair && c.pair.isEmpty())
                continue;
            const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(c.form);
            const QString by = way == Way::Tab ? u" by Tab"_s
                : way == Way::Click            ? u" by a click"_s
                : way == Way::Save             ? u" by Save"_s
                                               : u" for "_s + c.pair.first();
            SCOPED_TRACE((c.form + u" leaving "_s + c.typed.back().column + by).toStdString());
            EntryScreenBase* screen = openNewForm(form);
            ASSERT_TRUE(screen);
            const auto widgetOf = [&](const QString& column) -> QLineEdit* {
                const vexa::forms::Box* b = form.findBox(column);
                return b ? screen->findChild<QLineEdit*>(b->control) : screen->box(column);
            };
            for (const Typed& t : c.typed) {
                if (t.keys == click) {
                    auto* button = screen->findChild<QAbstractButton*>(t.column);
                    ASSERT_TRUE(button) << t.column.toStdString();
                    input::click(button);
                    continue;
                }
                QLineEdit* w = widgetOf(t.column);
                ASSERT_TRUE(w) << t.column.toStdString();
                // A box on a tab page that is not shown: the user brings its page forward first.
                vexa::test::showPageOf(screen, w);
                input::enter(w);
                ASSERT_EQ(QApplication::focusWidget(), w) << t.column.toStdString();
                QTest::keyClick(w, Qt::Key_Home);
                QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
                if (t.keys.isEmpty())
                    QTest::keyClick(w, Qt::Key_Delete);
                input::keys(t.keys);
                if (&t != &c.typed.back())
                    input::tab();
            }
            QLineEdit* judged = widgetOf(c.named.isEmpty() ? c.typed.back().column : c.named);
            // The pair's boxes the screen shows (a line's amount may have none).
            QList<QWidget*> pair;
            for (const QString& column : c.pair)
                if (QLineEdit* w = widgetOf(column); w && w->isVisible())
                    pair << w;
            ASSERT_TRUE(c.pair.isEmpty() || (!pair.isEmpty() && pair.first() == widgetOf(c.pair.first())));
            const vexa::test::TableSnapshot rows = snapshot(form.table);
            const auto told = [&] {
                return std::count_if(prompts.records().begin(), prompts.records().end(),
                    [&](const vexa::prompts::PromptRecord& r) { return r.text.startsWith(c.message); });
            };
            const auto toldSince = [&](qsizetype asked) {
                QStringList texts;
                for (qsizetype i = asked; i < prompts.records().size(); ++i)
                    texts << prompts.records().at(i).text;
                return texts.join(u" | "_s).toStdString();
            };
            const auto toldBefore = told();
            const qsizetype asked = prompts.records().size();
            // Clicked elsewhere: into the recipient's first name, a box that takes no click of its own,
            // or an amount box beside the box left where the name is on another page; never a box of
            // the pair.
            QLineEdit* elsewhere = nullptr;
            for (const QString& name : { u"txt_EE_FName"_s, u"txtFName"_s, u"txtFirst"_s })
                if (QLineEdit* first = screen->box(name); !elsewhere && first && first->isVisible())
                    elsewhere = first;
            for (const vexa::forms::Box& b : form.boxes)
                if (QLineEdit* amount = widgetOf(b.column); !elsewhere
                    && b.kind == vexa::forms::BoxKind::Amount && amount && amount != judged
                    && amount->isVisible() && !pair.contains(amount))
                    elsewhere = amount;
            ASSERT_TRUE(elsewhere);
            // The click on Save, used up by the message, runs no save: the flag stays as it was.
            sharedState().FormSaved = true;
            if (way == Way::Save)
                input::click(list->cmdSave);
            else if (way == Way::Click)
                input::enter(elsewhere);
            else if (way == Way::Pair)
                input::enter(pair.first());
            else
                input::tab();
            // Tab from a box of a state line may go on along the line: the user is still mending it.
            if (way == Way::Pair || (way == Way::Tab && pair.contains(QApplication::focusWidget()))) {
                EXPECT_EQ(prompts.records().size(), asked) << "nothing told: " << toldSince(asked);
                if (way == Way::Pair) {
                    EXPECT_EQ(QApplication::focusWidget(), pair.first());
                }
                // The save judges the pair: a warning's form is saved, a refused one told once.
                const qsizetype beforeSave = prompts.records().size();
                sharedState().FormSaved = false;
                input::click(list->cmdSave);
                if (c.warns) {
                    EXPECT_TRUE(sharedState().FormSaved);
                    EXPECT_EQ(prompts.records().size(), beforeSave) << toldSince(beforeSave);
                    undoSave(form);
                } else {
                    EXPECT_FALSE(sharedState().FormSaved);
                    EXPECT_EQ(prompts.records().size(), beforeSave + 1) << toldSince(beforeSave);
                    EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
                }
                closeRefused(screen);
                input::settle();
                continue;
            }
            EXPECT_EQ(told(), toldBefore + 1) << "told once";
            EXPECT_EQ(prompts.records().size(), asked + 1) << "nothing else told: " << toldSince(asked);
            if (bySave) {
                EXPECT_TRUE(sharedState().FormSaved) << "the click is used up: no save ran";
                EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
            }
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, judged) << "focus in "
                                     << (focus ? focus->objectName().toStdString() : "nothing");
            EXPECT_EQ(judged->selectedText(), judged->text()) << "its text selected";
            if (!bySave) {
                // Left again, nothing changed: the user goes on, unless the box holds him.
                input::tab();
                EXPECT_EQ(told(), toldBefore + (c.holds ? 2 : 1));
                EXPECT_EQ(QApplication::focusWidget() == judged, c.holds);
            } else {
                // Save again: a warning was told for this value, and the form is saved; what the save
                // refuses is told once more, and nothing is written.
                const qsizetype again = prompts.records().size();
                sharedState().FormSaved = false;
                input::click(list->cmdSave);
                if (c.warns) {
                    EXPECT_TRUE(sharedState().FormSaved) << "saved by the second click";
                    EXPECT_EQ(prompts.records().size(), again) << "nothing told: " << toldSince(again);
                    undoSave(form);
                } else {
                    EXPECT_FALSE(sharedState().FormSaved);
                    EXPECT_EQ(prompts.records().size(), again + 1) << "told once: " << toldSince(again);
                    EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
                }
            }
            closeRefused(screen);
            input::settle();
        }
    }
}

// A city line of no known shape left by a click on Save is told once: the click is used up, the user
// is back in the line with his typing selected, and nothing is written. Each further click on Save
// is told once more.
TEST_F(RefusedSave, AMalformedCityLineLeftBySaveIsToldOnce)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    const QString typed = u"Peoria, XX 61603"_s;
    int screens = 0;
    onEveryScreen([&](const vexa::forms::FormDescriptor& form, EntryScreenBase* screen) {
        QLineEdit* line = cityLineOf(screen);
        ASSERT_TRUE(line);
        // A line on a tab page that is not shown: the user brings its page forward first.
        vexa::test::showPageOf(screen, line);
        input::enter(line);
        ASSERT_EQ(QApplication::focusWidget(), line);
        input::erase();
        input::keys(typed);
        const vexa::test::TableSnapshot rows = snapshot(form.table), people = snapshot(u"PERSON"_s);
        const qsizetype asked = prompts.records().size();
        sharedState().FormSaved = true;
        input::click(list->cmdSave);

        for (const int click : { 1, 2, 3 }) {
            SCOPED_TRACE(click);
            // Told as the click leaves the line, the first click is used up: the focus stays in the
            // line.
            if (click == 1) {
                EXPECT_EQ(QApplication::focusWidget(), line);
            }
            QStringList told;
            for (qsizetype i = asked + click - 1; i < prompts.records().size(); ++i)
                told << prompts.records().at(i).text;
            EXPECT_EQ(told.size(), 1) << told.join(u" | "_s).toStdString();
            EXPECT_EQ(line->text(), typed);
            // The save that a later click runs may refuse another box first (a date, an amount):
            // the focus goes where its message names.
            if (told.value(0).startsWith(cityLineMessage)) {
                EXPECT_EQ(QApplication::focusWidget(), line);
                EXPECT_EQ(line->selectedText(), typed);
            }
            EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
            EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
            if (click < 3)
                input::click(list->cmdSave);
        }
        ++screens;
    });
    EXPECT_GT(screens, 20);
}

// The city line emptied beside the street the list handed over is refused by every Save, on every
// screen: each click is told once (the W-2's leave warning takes the first), the line keeps the focus
// where the address is what the save refuses, and nothing is written.
TEST_F(RefusedSave, AnEmptiedCityLineBesideItsStreetIsRefusedByEverySave)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    int refusedForTheAddress = 0;
    onEveryScreen([&](const vexa::forms::FormDescriptor& form, EntryScreenBase* screen) {
        QLineEdit* line = cityLineOf(screen);
        ASSERT_TRUE(line);
        ASSERT_FALSE(line->text().isEmpty()) << "the list hands his address over";
        vexa::test::showPageOf(screen, line);
        input::enter(line);
        input::erase();
        const vexa::test::TableSnapshot rows = snapshot(form.table), people = snapshot(u"PERSON"_s);
        bool addressTold = false;
        for (const int click : { 1, 2, 3 }) {
            SCOPED_TRACE(click);
            const qsizetype asked = prompts.records().size();
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            ASSERT_EQ(prompts.records().size(), asked + 1) << "told once";
            const QString told = prompts.records().back().text;
            if (told.contains(u"city line, or empty"_s)) {
                addressTold = true;
                EXPECT_EQ(QApplication::focusWidget(), line);
            }
            EXPECT_FALSE(sharedState().FormSaved);
            EXPECT_TRUE(vexa::test::sameRows(rows, snapshot(form.table)));
            EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
        }
        refusedForTheAddress += addressTold ? 1 : 0;
    });
    // The screens whose save refuses nothing else first (a date, an amount) name the address.
    EXPECT_GT(refusedForTheAddress, 10);
}

// Every box with a length, on every screen, takes no more characters typed or pasted than its length:
// typing stops there, and a longer paste is refused with a word, the box keeping what it held.
TEST_F(RefusedSave, EveryBoxTakesNoMoreTypedOrPastedThanItsLength)
{
    vexa::prompts::ScriptedPrompts prompts;
    vexa::prompts::ScopedPrompts installed(prompts);
    int bounded = 0;
    onEveryScreen([&](const vexa::forms::FormDescriptor& form, EntryScreenBase* screen) {
        for (QLineEdit* b : screen->findChildren<QLineEdit*>()) {
            const int length = vexa::ui::typedLength(b);
            if (!b->isVisible() || !b->isEnabled() || b->isReadOnly() || b->focusPolicy() == Qt::NoFocus
                || length <= 0 || length >= 32767)
                continue;
            // A mark reads any text as its "X": its length is its shape.
            const auto mark = std::find_if(
                form.boxes.begin(), form.boxes.end(), [&](const vexa::forms::Box& d) {
                    return d.control == b->objectName()
                        && (d.kind == vexa::forms::BoxKind::Mark || d.kind == vexa::forms::BoxKind::CheckMark
                            || d.kind == vexa::forms::BoxKind::ExclusiveMark);
                });
            if (mark != form.boxes.end() || length == 1)
                continue;
            // A code list's box takes the keys through its list.
            QWidget* keyed = qobject_cast<QComboBox*>(b->parentWidget()) ? b->parentWidget() : b;
            SCOPED_TRACE(keyed->objectName().toStdString());
            input::enter(b);
            ASSERT_EQ(QApplication::focusWidget(), keyed);
            input::erase();
            QTest::keyClicks(keyed, QString(length + 3, u'1'));
            EXPECT_LE(b->text().size(), length);
            input::erase();
            QGuiApplication::clipboard()->setText(QString(length + 1, u'1'));
            const qsizetype told = prompts.records().size();
            QTest::keyClick(keyed, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(b->text(), QString());
            EXPECT_GT(prompts.records().size(), told) << "the refused paste is told";
            ++bounded;
        }
    });
    EXPECT_GT(bounded, 300);
}

} // namespace
