// A key that presses a button does what a click on it does: the list window's Save pressed by its
// Alt key straight out of the box just typed runs the box's leaving first, on every entry screen; a
// leaving that warns or refuses uses up the key as it uses up a click; and the save stores each box as
// its reader writes it, whichever way its text came. Tab goes through every screen's boxes in the
// order of its form's tab-order table.
#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/screen/EntryScreenBase.h"
#include "forms/screen/FormEntryScreen.h"
#include "forms/w2c/modW2C.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forms.h"

#include "OneRecipientList.h"

#include "support/DatabaseTest.h"
#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;
namespace FR = vexa::forms::FormRecords;

namespace {

class ButtonKeys : public OneRecipientList {
protected:
    // The box of amounts the stored form holds 1500.00 in: the first that counts for the amount rule.
    static const Box* amountBox(const FormDescriptor& form)
    {
        for (const QString& column : form.boxColumns(CountsForAmount))
            if (const Box* b = form.findBox(column); b && b->kind == BoxKind::Amount)
                return b;
        // A form whose boxes do not count for the rule: its first amount box on the screen.
        for (const Box& b : form.boxes)
            if (b.kind == BoxKind::Amount && b.layout.width > 0)
                return &b;
        return nullptr;
    }

    // One payer with one recipient who has one finished form of every type, saved by the program.
    void store() override
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Address1, Telephone, City, State, "
             "Zip, CountryCode) VALUES (1, ?, '', ?, '12 Mill Rd', '(312) 555-0100', 'Chicago', 'IL', "
             "'60601', '')"_s,
            { ein, payerName });
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, 'IL', 'IL-1001')"_s,
            { ein, payerName });
        PersonRow person = recipient();
        person.lastName = u"Hollister"_s;
        ASSERT_EQ(insertPerson(person), PersonStatus::Inserted);
        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString());
            FR::SaveRequest r = request(*form, u"1500.00"_s, u"01/02/2013"_s);
            r.mode = FR::SaveRequest::FurtherForm;
            const FR::SaveResult saved = saveRequest(*form, r, u"1500.00"_s);
            ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved)
                << (saved.refusal ? saved.refusal->message.toStdString() : std::string());
        }
    }

    // His form as the screen hands it to the save, its amount and its dates as given.
    static FR::SaveRequest request(const FormDescriptor& form, const QString& amount, const QString& date)
    {
        const PartyColumns& p = form.party;
        FR::SaveRequest r;
        r.values.key.companyId = 1;
        r.values.key.persId = 1;
        const std::pair<QString, QString> shown[] = { { p.payer.federalId, ein }, { p.payer.name, payerName },
            { p.payer.address1, u"12 Mill Rd"_s }, { p.payer.cityLine, u"Chicago, IL 60601"_s },
            { p.payer.phone, u"(312) 555-0100"_s }, { p.tinColumn, tin }, { p.firstName, u"Nora"_s },
            { p.lastName, u"Hollister"_s }, { p.cityLine, u"Springfield, IL 62701"_s } };
        for (const auto& [column, text] : shown)
            r.values.set(column, text);
        if (!p.address.isEmpty())
            r.values.set(p.address.first(), u"40 Elm St"_s);
        if (const Box* b = amountBox(form))
            r.values.set(b->column, amount);
        for (const DateBox& d : form.dates)
            r.values.set(d.column, date);
        for (const RequiredText& needed : form.requiredTexts)
            r.values.set(needed.columns.value(0), u"Lathe"_s);
        for (const RequiredBox& needed : form.requiredBoxes)
            r.values.set(needed.column, u"100"_s);
        for (const ThirdPartyColumns& t : p.thirdParties)
            for (const QString& c : { t.tin, t.name, t.name2, t.address, t.city, t.state, t.zip })
                r.values.set(c, QString());
        if (form.findBox(u"TXT7"_s)) {
            r.values.set(u"TXT7"_s, u"7"_s);
            r.values.set(u"TXT2a"_s, amount);
        }
        if (!form.stateLines.empty()) {
            r.values.set(form.stateLines.front().state, u"IL"_s);
            r.values.set(form.stateLines.front().stateId, u"IL-1001"_s);
        }
        if (form.findBox(u"YR_CORR"_s))
            r.values.set(u"YR_CORR"_s, u"2012"_s);
        return r;
    }
    // Saved by the form's own save; a form that wants its amounts together has them all.
    static FR::SaveResult saveRequest(const FormDescriptor& form, FR::SaveRequest& r, const QString& amount)
    {
        const auto save = [&] {
            return form.savesOwnRowOnly ? vexa::forms::w2c::save(r, true) : FR::save(form, r, rulesFor(form));
        };
        FR::SaveResult saved = save();
        if (saved.outcome == FR::SaveOutcome::NoAmount) {
            for (const Box& box : form.boxes)
                if (box.kind == BoxKind::Amount)
                    r.values.set(box.column, amount);
            saved = save();
        }
        return saved;
    }

    // Tax Forms > the form type, the payer chosen and the recipient's form clicked; the user turns to
    // the screen.
    QWidget* openStored(const FormDescriptor& form)
    {
        openForm(form.key);
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
        input::clickLine(list->lstFinishedW2, u"Hollister"_s);
        QWidget* screen = Forms::loaded(form.windowName);
        if (screen)
            shell.showWindow(screen);
        return screen;
    }
    static QLineEdit* boxOf(QWidget* screen, const Box* b)
    {
        return b ? screen->findChild<QLineEdit*>(b->control) : nullptr;
    }
    // A click into the box, its text selected by the keyboard and replaced by the keys; the focus
    // stays in the box.
    static void typeInto(QLineEdit* box, const QString& keys)
    {
        input::enter(box);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        input::keys(keys);
    }
    QVariant stored(const FormDescriptor& form, const QString& column)
    {
        return value(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(column, form.table));
    }
    // A date column's value as a date, whether the column keeps dates or text.
    static QString storedDateText(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(u"MM/dd/yyyy"_s);
        const QDate iso = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return iso.isValid() ? iso.toString(u"MM/dd/yyyy"_s) : v.toString();
    }
};

// Every entry screen: an amount and a date typed, the second of them still holding the focus when
// Alt+S saves, are stored as leaving their boxes shows them: the amount with its cents, the date as
// mm/dd/yyyy, whichever of the two the key left.
TEST_F(ButtonKeys, EveryScreensSaveByItsKeyStoresTheBoxAsLeavingIt)
{
    int dated = 0;
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        QWidget* screen = openStored(*form);
        ASSERT_TRUE(screen);
        QLineEdit* amount = boxOf(screen, amountBox(*form));
        const Box* dateBox = form->dates.empty() ? nullptr : form->findBox(form->dates.front().column);
        QLineEdit* date = boxOf(screen, dateBox);
        ASSERT_TRUE(amount);
        struct Case {
            const char16_t* amount;
            const char16_t* date;
            bool endsInDate;
        };
        for (const Case c : { Case { u"5000", u"03042013", false }, Case { u"6000.5", u"05062013", true } }) {
            SCOPED_TRACE(c.endsInDate ? "the key left the date box" : "the key left the amount box");
            const QString typedAmount = QString::fromUtf16(c.amount);
            if (date && c.endsInDate) {
                typeInto(amount, typedAmount);
                typeInto(date, QString::fromUtf16(c.date));
            } else {
                if (date)
                    typeInto(date, QString::fromUtf16(c.date));
                typeInto(amount, typedAmount);
            }
            sharedState().FormSaved = false;
            if (form->savesOwnRowOnly)
                prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
            input::altKey(Qt::Key_S);
            ASSERT_TRUE(sharedState().FormSaved);
            const QString cents = c.endsInDate ? u"6000.50"_s : u"5000.00"_s;
            EXPECT_EQ(stored(*form, amountBox(*form)->column).toString(), cents);
            if (!date)
                continue;
            ++dated;
            EXPECT_EQ(storedDateText(stored(*form, dateBox->column)),
                c.endsInDate ? u"05/06/2013"_s : u"03/04/2013"_s);
            // The screen shows what was stored, as after a click on Save.
            if (QLineEdit* shown = boxOf(Forms::loaded(form->windowName), dateBox);
                shown && !shown->text().isEmpty()) {
                EXPECT_EQ(shown->text(), c.endsInDate ? u"05/06/2013"_s : u"03/04/2013"_s);
            }
            input::clickLine(list->lstFinishedW2, u"Hollister"_s);
        }
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
    EXPECT_GT(dated, 10) << "dated screens saved by the key";
}

// The kind key (Alt+K) pressed in an amount or a date box just typed, the focus left in the box, is the
// click on the SSN/FID box: Save, by Alt+S or by a click, stores the box as leaving it does (as Tab and
// Save store it) and the recipient under the kind the turn gave his TIN, on every screen of the family
// (a screen whose TIN is a person's alone turned over and back). His forms of the types that take an
// SSN only are set aside while he is turned into an EIN: they would bar the turn.
TEST_F(ButtonKeys, TheKindKeyInABoxJustTypedStoresTheBoxAsLeavingIt)
{
    const QString ssnShaped = tin;
    const QString einShaped = u"41-2556701"_s;
    enum class Turn { TabThenKey, Key, Click };
    enum class Save { AltS, Click };
    const struct {
        const char* name;
        Turn turn;
        Save save;
    } cases[] = { { "Tab, the key, Save clicked", Turn::TabThenKey, Save::Click },
        { "the key, Alt+S", Turn::Key, Save::AltS }, { "the key, Save clicked", Turn::Key, Save::Click },
        { "the box clicked, Alt+S", Turn::Click, Save::AltS },
        { "the box clicked, Save clicked", Turn::Click, Save::Click } };
    int screens = 0, dated = 0;
    for (const FormDescriptor* form : recipientForms()) {
        if (form->ownScreen)
            continue;
        SCOPED_TRACE(form->key.toStdString());
        ++screens;
        const bool takesEin = readTin(form->appendRules, einShaped, false).ok();
        const int turns = takesEin ? 1 : 2;
        const QString turned = takesEin ? einShaped : ssnShaped;
        const Box* dateBox = form->dates.empty() ? nullptr : form->findBox(form->dates.front().column);
        for (const Box* typed : { amountBox(*form), dateBox }) {
            if (!typed)
                continue;
            const bool isDate = typed == dateBox;
            dated += isDate;
            SCOPED_TRACE(isDate ? "a date box" : "an amount box");
            for (const auto& c : cases) {
                SCOPED_TRACE(c.name);
                const auto setAside = [&](int from, int to) {
                    for (const FormDescriptor* f : recipientForms())
                        if (takesEin && f->takesSsnOnly() && f->receivesPropagation)
                            exec(u"UPDATE [%1] SET PERSID = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                                     f->table),
                                { to, from });
                };
                setAside(1, 2);
                const auto putBack = qScopeGuard([&] { setAside(2, 1); });
                auto* screen = qobject_cast<FormEntryScreen*>(openStored(*form));
                ASSERT_TRUE(screen);
                ASSERT_TRUE(screen->chkSSN->isChecked());
                QLineEdit* box = boxOf(screen, typed);
                ASSERT_TRUE(box);
                typeInto(box, isDate ? u"03042013"_s : u"1234"_s);
                if (c.turn == Turn::TabThenKey)
                    input::tab();
                for (int turn = 0; turn < turns; ++turn) {
                    if (c.turn == Turn::Click) {
                        input::click(screen->chkSSN);
                        continue;
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
                    QCoreApplication::sendPostedEvents();
                    if (c.turn == Turn::Key) {
                        EXPECT_EQ(QApplication::focusWidget(), box) << "the key leaves the focus in the box";
                    }
                }
                EXPECT_EQ(screen->chkSSN->isChecked(), !takesEin);
                EXPECT_EQ(screen->shownTIN(), turned);
                sharedState().FormSaved = false;
                if (c.save == Save::AltS)
                    input::altKey(Qt::Key_S);
                else
                    input::click(list->cmdSave);
                ASSERT_TRUE(sharedState().FormSaved);
                if (isDate)
                    EXPECT_EQ(storedDateText(stored(*form, typed->column)), u"03/04/2013"_s);
                else
                    EXPECT_EQ(stored(*form, typed->column).toString(), u"1234.00"_s);
                EXPECT_EQ(stored(*form, form->party.tinColumn).toString(), turned);
                EXPECT_EQ(
                    value(u"SELECT SSN || ' ' || CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                        .toString(),
                    turned + (takesEin ? u" 0"_s : u" -1"_s));

                // He is a person again on every form, as the next case starts.
                exec(u"UPDATE PERSON SET SSN = ?, CHKSSN = -1 WHERE COMPANYID = 1 AND PERSID = 1"_s,
                    { ssnShaped });
                for (const FormDescriptor* f : recipientForms())
                    exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                             f->table, f->party.tinColumn),
                        { ssnShaped });
                Forms::unloadAllExcept({ u"frmDataList"_s });
                input::settle();
            }
        }
    }
    EXPECT_GT(screens, 15);
    EXPECT_GT(dated, 3) << "dated screens";
}

// The save stores each box as its reader writes it, whatever way its text came (a key that saved
// before the box was left, an earlier version): an amount with its cents, a date as mm/dd/yyyy.
TEST_F(ButtonKeys, TheSaveStoresEachBoxAsItsReaderWritesIt)
{
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        FR::SaveRequest r = request(*form, u"5000"_s, u"03042013"_s);
        r.mode = FR::SaveRequest::Existing;
        r.loadedTin = tin;
        r.values.key.clientId
            = value(u"SELECT ID_CLIENT FROM [%1] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form->table))
                  .toString();
        const FR::SaveResult saved = saveRequest(*form, r, u"5000"_s);
        ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved)
            << (saved.refusal ? saved.refusal->message.toStdString() : std::string());
        EXPECT_EQ(stored(*form, amountBox(*form)->column).toString(), u"5000.00"_s);
        for (const DateBox& d : form->dates)
            EXPECT_EQ(storedDateText(stored(*form, d.column)), u"03/04/2013"_s) << d.column.toStdString();
    }
}

// Box 1b of the 1099-B left by Alt+S with box 1a empty warns, and the warning uses up the key: the
// form is not saved. The next Alt+S saves it, box 1b as mm/dd/yyyy, which its e-file row copies.
TEST_F(ButtonKeys, ALeaveWarningUsesUpTheKeyAndTheNextKeySaves)
{
    const FormDescriptor& form = *findForm(u"1099B"_s);
    QWidget* screen = openStored(form);
    ASSERT_TRUE(screen);
    auto* sold = screen->findChild<QLineEdit*>(u"txtBox1A"_s);
    auto* acquired = screen->findChild<QLineEdit*>(u"txtBox1B"_s);
    ASSERT_TRUE(sold && acquired);
    typeInto(sold, QString());
    typeInto(acquired, u"01012013"_s);
    sharedState().FormSaved = false;
    prompts.expectMsgBox(u"1a Date must be greater than 1b Date if 1b Date is not blank."_s, vbOK);
    input::altKey(Qt::Key_S);
    EXPECT_FALSE(sharedState().FormSaved) << "the warning used up the key";
    EXPECT_EQ(stored(form, u"BOX1B"_s).toString(), u"01/02/2013"_s);
    EXPECT_EQ(stored(form, u"BOX1A"_s).toString(), u"01/02/2013"_s);
    EXPECT_EQ(acquired->text(), u"01/01/2013"_s);
    EXPECT_EQ(QApplication::focusWidget(), acquired);

    input::altKey(Qt::Key_S);
    ASSERT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(stored(form, u"BOX1B"_s).toString(), u"01/01/2013"_s);
    EXPECT_TRUE(stored(form, u"BOX1A"_s).toString().isEmpty());

    const modEfile::ExportPlan& plan = *modEfile::exportPlan(u"1099B"_s);
    auto rs = handle().OpenRecordset(modEfile::stagingSql(plan), vexa::db::dbOpenSnapshot, { 1 });
    ASSERT_FALSE(rs->Eof());
    const modEfile::ExportRow row = modEfile::stageRow(
        plan, modEfile::asTyped(plan, [&](const QString& column) { return rs->Fields(column).Value(); }));
    EXPECT_EQ(row.value(u"RBOX1B"_s), u"01/01/2013"_s);
}

// A W-2G date no calendar has, left by Alt+S, is refused as leaving the box refuses it: one message,
// the focus back in the box, nothing saved.
TEST_F(ButtonKeys, ALeaveRefusalUsesUpTheKey)
{
    const FormDescriptor& form = *findForm(u"W2G"_s);
    QWidget* screen = openStored(form);
    ASSERT_TRUE(screen);
    auto* won = screen->findChild<QLineEdit*>(u"txtDate"_s);
    ASSERT_TRUE(won);
    typeInto(won, u"02302013"_s);
    sharedState().FormSaved = false;
    prompts.expectMsgBox(u"Please enter a valid date in Box 2 - XX/XX/XXXX."_s, vbOK);
    input::altKey(Qt::Key_S);
    EXPECT_FALSE(sharedState().FormSaved);
    EXPECT_EQ(storedDateText(stored(form, u"Box4"_s)), u"01/02/2013"_s);
    EXPECT_EQ(QApplication::focusWidget(), won);
    EXPECT_EQ(won->text().remove(u'/'), u"02302013"_s) << "the typing stays";
}

// A further W-2C for him under another last name is refused with the focus in the last name's box,
// the box the refusal names; the typing stays.
TEST_F(ButtonKeys, ARefusedCorrectionPutsTheFocusInTheNameThatDiffers)
{
    const FormDescriptor& form = *findForm(u"W2C"_s);
    QWidget* screen = openStored(form);
    ASSERT_TRUE(screen);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    screen = Forms::loaded(form.windowName);
    ASSERT_TRUE(screen);
    auto* last = screen->findChild<QLineEdit*>(u"txtLast"_s);
    ASSERT_TRUE(last);
    typeInto(last, u"Holister"_s);
    input::tab();
    prompts.expectMsgBox(u"kept under another first or last name"_s, vbOK);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_FALSE(sharedState().FormSaved);
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(last->text(), u"Holister"_s);
}

// Each screen of the family: Tab from the first box of its tab-order table reaches every other in
// the table's order, and goes round without stopping at the SSN/FID box. On the 1099-R the account
// number follows the city line and VOID is passed by.
TEST_F(ButtonKeys, TabFollowsEveryScreensTabOrderTable)
{
    int screens = 0;
    for (const FormDescriptor* form : recipientForms()) {
        if (form->ownScreen)
            continue;
        SCOPED_TRACE(form->key.toStdString());
        auto* screen = qobject_cast<EntryScreenBase*>(openStored(*form));
        ASSERT_TRUE(screen);
        ASSERT_FALSE(form->tabOrder.isEmpty());
        QWidget* first = screen->findChild<QWidget*>(form->tabOrder.first());
        ASSERT_TRUE(first);
        first->setFocus(Qt::TabFocusReason);
        QCoreApplication::sendPostedEvents();
        QStringList walked;
        for (qsizetype i = 0; i < form->tabOrder.size(); ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_TRUE(f);
            if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()); combo && combo->lineEdit() == f)
                f = combo;
            walked << screen->familyName(f->objectName());
            input::tab();
        }
        EXPECT_EQ(walked, form->tabOrder);
        // On from the last box, round to the first: the SSN/FID box, which reshapes the TIN, is reached
        // by a click only.
        for (qsizetype i = 0; i < form->tabOrder.size() && QApplication::focusWidget() != first; ++i) {
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_NE(QApplication::focusWidget()->objectName(), u"chkSSN"_s);
            input::tab();
        }
        ++screens;
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
    EXPECT_GT(screens, 20);
    const QStringList& r = findForm(u"1099R"_s)->tabOrder;
    EXPECT_EQ(r.first(), u"txtCorrected"_s);
    EXPECT_EQ(r.indexOf(u"txtAcct"_s), r.indexOf(u"txt_EE_CSZ"_s) + 1);
    EXPECT_EQ(r.indexOf(u"txtGrossDist"_s), r.indexOf(u"txtAcct"_s) + 1);
    EXPECT_FALSE(r.contains(u"txtVoid"_s));
    EXPECT_EQ(r.mid(r.size() - 2), (QStringList { u"txtBlank2"_s, u"txtDate"_s })) << "boxes 10 and 11 last";
    EXPECT_EQ(r.indexOf(u"txt13_1"_s), r.indexOf(u"txt12_2"_s) + 1)
        << "the local lines after the state lines";
}

} // namespace
