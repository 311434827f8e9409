// A recipient who holds a form of a type that takes an SSN only (the W-2, the W-2G, the 1098-E, the
// 1098-T, the 5498-ESA, the 5498-SA, the 1099-SA) is not turned into an EIN: on any form screen that
// takes one, by the SSN/FID box, its key or a TIN in the EIN's shape, and in the recipient window, the
// Save is refused with a message naming that form, and nothing changes; his W-2Cs do not count. On a
// screen that takes an SSN only, the box shows SSN and neither a click nor the key turns it.
#include "forms/records/FormRecords.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/screen/FormEntryScreen.h"
#include "recipients/ui/frmEmployees.h"

#include "StoredFormList.h"
#include "support/OtherProgram.h"

#include "platform/ui/ItemData.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;
using vexa::forms::FormDescriptor;
using vexa::test::TableSnapshot;

namespace {

class SsnOnlyKind : public vexa::test::StoredFormList {
protected:
    // The types whose forms bar a recipient from an EIN: those that take an SSN only and take his
    // corrections (the W-2C keeps the TIN it was filed with).
    static std::vector<const FormDescriptor*> barringForms()
    {
        std::vector<const FormDescriptor*> forms;
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal && form.party.hasRecipient() && form.takesSsnOnly()
                && form.receivesPropagation)
                forms.push_back(&form);
        return forms;
    }
    // The family's screens: every type but the wage statements, which have screens of their own.
    static std::vector<const FormDescriptor*> familyForms()
    {
        std::vector<const FormDescriptor*> forms;
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal && form.party.hasRecipient() && !form.ownScreen)
                forms.push_back(&form);
        return forms;
    }
    static bool takesEin(const FormDescriptor& form)
    {
        return vexa::forms::readTin(form.appendRules, u"41-2556701"_s, false).ok();
    }
    static const FormDescriptor& formOf(const QString& key) { return *vexa::forms::findForm(key); }

    // A recipient of the payer with a form of each type given, his switch of each set.
    void storeRecipient(
        int persId, const QString& tin, const QString& last, const std::vector<const FormDescriptor*>& forms)
    {
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2) "
             "VALUES (1, ?, ?, -1, 'Nora', ?, '')"_s,
            { persId, tin, last });
        for (const FormDescriptor* form : forms) {
            exec(u"UPDATE PERSON SET %1 = -1 WHERE COMPANYID = 1 AND PERSID = ?"_s.arg(
                     vexa::db::quoteIdent(form->switchColumn)),
                { persId });
            Row row = formRow(*form, persId, tin);
            setColumn(row, form->party.firstName, u"Nora"_s);
            setColumn(row, form->party.lastName, last);
            insertForm(*form, row);
        }
    }

    static QString barredBy(const FormDescriptor& held)
    {
        return u"has a %1, which takes an SSN only"_s.arg(held.shownName);
    }
    static void pressKindKey() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier); }
    static void paste(QLineEdit* box, const QString& text)
    {
        input::enter(box);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

// On every screen that takes an EIN, the stored form of a recipient who also holds a form of each type
// that takes an SSN only, turned to FID by a click on the box, by its key and by a TIN in the EIN's
// shape: Save says which form bars it, every table stays as it was, and the screen keeps what was
// typed on the same record with the focus in the TIN. A recipient whose only other forms are W-2Cs is
// turned and saved; his W-2Cs keep his SSN.
TEST_F(SsnOnlyKind, AFormScreenRefusesToTurnHimWhileHeHoldsAFormThatTakesAnSsnOnly)
{
    const std::vector<const FormDescriptor*> barring = barringForms();
    ASSERT_GE(barring.size(), 7u);
    int screens = 0;
    for (const FormDescriptor* form : familyForms()) {
        if (!takesEin(*form))
            continue;
        SCOPED_TRACE(form->key.toStdString());
        // One recipient per barring type, and one whose other form is a W-2C.
        QStringList tins;
        for (size_t i = 0; i < barring.size(); ++i) {
            tins << u"41%1-55-6701"_s.arg(i);
            ASSERT_NO_FATAL_FAILURE(
                storeRecipient(900 + int(i), tins.back(), u"Barred"_s, { form, barring[i] }));
        }
        const QString w2cTin = u"419-55-6701"_s;
        ASSERT_NO_FATAL_FAILURE(storeRecipient(990, w2cTin, u"Corrected"_s, { form, &formOf(u"W2C"_s) }));

        for (size_t i = 0; i < barring.size(); ++i) {
            const FormDescriptor& held = *barring[i];
            SCOPED_TRACE(held.key.toStdString());
            auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(*form, tins[int(i)]));
            ASSERT_TRUE(screen);
            QLineEdit* tin = tinBox(*screen);
            const QString ein = vexa::forms::tinShapedAs(tins[int(i)], false);
            const std::vector<TableSnapshot> before = tables();
            const auto saveRefused = [&](const char* how) {
                SCOPED_TRACE(how);
                ASSERT_EQ(screen->shownTIN(), ein);
                ASSERT_FALSE(screen->tinIsSSN());
                prompts.expectMsgBox(barredBy(held), vexa::prompts::vbOK);
                input::click(list->cmdSave);
                prompts.verify();
                EXPECT_FALSE(sharedState().FormSaved);
                expectSame(before, tables());
                EXPECT_EQ(screen->shownTIN(), ein) << "the screen keeps what was typed";
                EXPECT_EQ(screen->persID(), QString::number(900 + int(i)));
                EXPECT_EQ(QApplication::focusWidget(), tin);
            };
            input::click(screen->chkSSN);
            ASSERT_NO_FATAL_FAILURE(saveRefused("a click on the box"));
            input::click(screen->chkSSN);
            ASSERT_EQ(screen->shownTIN(), tins[int(i)]);

            input::enter(tin);
            pressKindKey();
            ASSERT_NO_FATAL_FAILURE(saveRefused("the box's key"));
            pressKindKey();
            ASSERT_EQ(screen->shownTIN(), tins[int(i)]);

            paste(tin, ein);
            input::tab();
            ASSERT_NO_FATAL_FAILURE(saveRefused("a TIN pasted in the EIN's shape"));

            // Typed with its dash after the second digit, which turns the box to FID.
            retypeTin(*screen, ein);
            input::tab();
            ASSERT_FALSE(screen->tinIsSSN()) << "the dash typed turns the box";
            ASSERT_NO_FATAL_FAILURE(saveRefused("a TIN typed in the EIN's shape"));
            done();
        }

        // His W-2Cs keep their own TIN: they do not bar him.
        auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(*form, w2cTin));
        ASSERT_TRUE(screen);
        const TableSnapshot w2c = snapshot(u"W2C"_s, u"COMPFEDID = 1"_s);
        input::click(screen->chkSSN);
        const QString ein = vexa::forms::tinShapedAs(w2cTin, false);
        ASSERT_EQ(screen->shownTIN(), ein);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 990"_s).toString(), ein);
        EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 990"_s).toInt(), 0);
        EXPECT_EQ(value(u"SELECT %1 FROM %2 WHERE COMPFEDID = 1 AND PERSID = 990"_s.arg(
                            vexa::db::quoteIdent(form->party.tinColumn), vexa::db::quoteIdent(form->table)))
                      .toString(),
            ein);
        EXPECT_TRUE(vexa::test::sameRows(w2c, snapshot(u"W2C"_s, u"COMPFEDID = 1"_s)));
        done();

        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID >= 900"_s);
        for (const FormDescriptor& f : vexa::forms::allForms())
            if (!f.transmittal)
                exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID >= 900"_s.arg(
                    vexa::db::quoteIdent(f.table)));
        ++screens;
    }
    EXPECT_GE(screens, 15);
}

// The look and the write are one: a W-2 another program gives him after his form was shown bars the
// turn as well.
TEST_F(SsnOnlyKind, AFormAnotherProgramGaveHimSinceTheScreenLookedBarsTheTurn)
{
    const FormDescriptor& misc = formOf(u"1099MISC"_s);
    const FormDescriptor& w2 = formOf(u"W2"_s);
    const QString tin = u"412-55-6701"_s;
    ASSERT_NO_FATAL_FAILURE(storeRecipient(900, tin, u"Barred"_s, { &misc }));
    auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(misc, tin));
    ASSERT_TRUE(screen);
    input::click(screen->chkSSN);
    {
        // His W-2 as a save makes it: its row, finished, and his switch of the type on.
        vexa::test::OtherProgram other(demo);
        other.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, YEAR) "
                   "VALUES (1, 900, '1', '412-55-6701', 'Nora', 'Barred', 'X'); "
                   "UPDATE PERSON SET W2 = -1 WHERE COMPANYID = 1 AND PERSID = 900");
    }
    const std::vector<TableSnapshot> before = tables();
    prompts.expectMsgBox(barredBy(w2), vexa::prompts::vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    expectSame(before, tables());
    EXPECT_EQ(value(u"SELECT EE_SSN FROM W2 WHERE COMPFEDID = 1 AND PERSID = 900"_s).toString(), tin);
    done();
}

// A recipient picked in the W-2's upper list (which offers no business) and let go, whichever way:
// no W-2 row of his is made, every table stays as it was, and his turn to an EIN on his 1099-MISC and
// his EIN corrected in the recipient window are saved.
TEST_F(SsnOnlyKind, AW2PickLetGoLeavesNoRowAndBarsNothing)
{
    const FormDescriptor& w2 = formOf(u"W2"_s);
    const FormDescriptor& misc = formOf(u"1099MISC"_s);
    const QString person = u"803-45-0303"_s; // Wendleton: a 1099-MISC, no W-2
    const QString business = u"36-5550242"_s; // Oakline Finishing Supply: a 1099-MISC
    const auto question = u"Save the new W-2 form of Tobias R Wendleton first?"_s;
    struct Way {
        const char* name;
        std::function<void(::EntryScreenBase&)> letGo;
    };
    const Way ways[] = {
        { "Close answered No",
            [&](::EntryScreenBase&) {
                prompts.expectMsgBox(question, vexa::prompts::vbNo);
                input::click(list->cmdClose);
            } },
        { "New answered No",
            [&](::EntryScreenBase&) {
                prompts.expectMsgBox(question, vexa::prompts::vbNo);
                input::click(list->cmdNew);
            } },
        { "another pick answered No",
            [&](::EntryScreenBase&) {
                prompts.expectMsgBox(question, vexa::prompts::vbNo);
                input::clickLine(list->lstFinishedW2, u"Hollister"_s);
            } },
        { "another payer answered No",
            [&](::EntryScreenBase&) {
                prompts.expectMsgBox(question, vexa::prompts::vbNo);
                input::pick(
                    list->cboCompany, list->cboCompany->findText(u"Demo Prairie"_s, Qt::MatchContains));
            } },
        { "a refused Save, then Close answered No",
            [&](::EntryScreenBase& screen) {
                input::type(screen.box(u"txt8"_s), u"1..5"_s);
                prompts.expectMsgBox(u"Box 8 does not hold an amount."_s, vexa::prompts::vbOK);
                input::click(list->cmdSave);
                prompts.verify();
                EXPECT_FALSE(sharedState().FormSaved);
                input::erase();
                prompts.expectMsgBox(question, vexa::prompts::vbNo);
                input::click(list->cmdClose);
            } },
        { "Delete",
            [&](::EntryScreenBase&) {
                prompts.expectMsgBox(
                    u"This form has not been saved yet. Nothing was deleted."_s, vexa::prompts::vbOK);
                input::click(list->cmdDelete);
            } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(w2));
        ASSERT_TRUE(screen);
        EXPECT_LT(input::lineOf(list->lstEmployee, business), 0) << "a business is not offered";
        const std::vector<TableSnapshot> before = tables();
        input::clickLine(list->lstEmployee, u"Wendleton"_s);
        ASSERT_EQ(screen->shownTIN(), person);
        input::type(screen->box(u"txt1"_s), u"1200"_s);
        way.letGo(*screen);
        prompts.verify();
        done();
        expectSame(before, tables());
    }

    auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(misc, person));
    ASSERT_TRUE(screen);
    input::click(screen->chkSSN);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(
        value(u"SELECT SSN || '|' || CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toString(),
        u"80-3450303|0"_s);
    done();

    frmEmployees* w = openRecipient(3);
    ASSERT_TRUE(w);
    retype(w->txtSSN, u"803450304"_s);
    input::click(w->cmdSave);
    EXPECT_EQ(
        value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s).toString(), u"80-3450304"_s);
    EXPECT_EQ(value(u"SELECT R_SSN FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s).toString(),
        u"80-3450304"_s);
    done();
}

// The upper list of every type that takes an SSN only offers the payer's people and no business (the
// demonstration payer's Oakline Finishing Supply, an EIN holder without a form of the type), once the
// payer is chosen and again after a save has read the lists anew.
TEST_F(SsnOnlyKind, TheUpperListOfATypeThatTakesAnSsnOnlyOffersNoBusiness)
{
    const QString business = u"36-5550242"_s;
    const QString person = u"803-45-0303"_s; // Wendleton, with no form of these types
    int types = 0;
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        // The W-2C's upper list is read from its people alone, staged by no fill (ListFiller_test).
        if (!form.takesSsnOnly() || !form.listGroup.hasLists()
            || form.listGroup.group == vexa::forms::ListSpec::Group::W2C)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const QString tin = u"412-55-6701"_s;
        ASSERT_NO_FATAL_FAILURE(storeRecipient(900, tin, u"Listed"_s, { &form }));
        auto* screen = showHisForm(form, tin);
        ASSERT_TRUE(screen);
        const auto offersPeopleOnly = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_LT(input::lineOf(list->lstEmployee, business), 0);
            EXPECT_GE(input::lineOf(list->lstEmployee, person), 0);
        };
        offersPeopleOnly("the payer chosen");
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
        offersPeopleOnly("after the save");
        done();
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = 900"_s);
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = 900"_s.arg(vexa::db::quoteIdent(form.table)));
        ++types;
    }
    EXPECT_GT(types, 0);
}

// A W-2 row an earlier version made at a pick and left (his number and TIN, no name, no amount, his
// W-2 switch off) is no W-2 of his: a person's turn to an EIN and a business's EIN corrected are saved,
// on his 1099-MISC and in the recipient window.
TEST_F(SsnOnlyKind, ASwitchOffW2RowAnEarlierVersionLeftBarsNothing)
{
    const FormDescriptor& misc = formOf(u"1099MISC"_s);
    struct Case {
        const char* how;
        bool business;
        bool recipientWindow;
    };
    const Case cases[] = {
        { "a person turned on the 1099-MISC", false, false },
        { "a business's EIN corrected on the 1099-MISC", true, false },
        { "a person turned in the recipient window", false, true },
        { "a business's EIN corrected in the recipient window", true, true },
    };
    int persId = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ++persId;
        const QString digits = u"41"_s + QString::number(persId % 10) + u"556701"_s;
        const QString tin = c.business ? vexa::forms::tinShapedAs(digits, false) : ssnShape(digits);
        const QString saved = c.business ? vexa::forms::tinShapedAs(digits.left(8) + u'2', false)
                                         : vexa::forms::tinShapedAs(digits, false);
        ASSERT_NO_FATAL_FAILURE(storeRecipient(persId, tin, u"Leftover"_s, { &misc }));
        exec(u"UPDATE PERSON SET CHKSSN = ?, ADDRESS1 = '40 Elm St', CITY = 'Springfield', STATE = 'IL', "
             "ZIP = '62701' WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { c.business ? 0 : -1, persId });
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, ?, '1', ?)"_s,
            { persId, tin });

        if (c.recipientWindow) {
            frmEmployees* w = openRecipient(persId);
            ASSERT_TRUE(w);
            if (c.business)
                retype(w->txtSSN, QString(saved).remove(u'-'));
            else
                input::click(w->chkSSN);
            ASSERT_EQ(w->txtSSN->text(), saved);
            input::click(w->cmdSave);
        } else {
            auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(misc, tin));
            ASSERT_TRUE(screen);
            if (c.business) {
                retypeTin(*screen, QString(saved).remove(u'-'));
                input::tab();
            } else {
                input::click(screen->chkSSN);
            }
            ASSERT_EQ(screen->shownTIN(), saved);
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            EXPECT_TRUE(sharedState().FormSaved);
        }
        prompts.verify();
        EXPECT_EQ(
            value(
                u"SELECT SSN || '|' || CHKSSN || '|' || W2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
                { persId })
                .toString(),
            saved + u"|0|0"_s);
        EXPECT_EQ(value(u"SELECT R_SSN FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = ?"_s, { persId })
                      .toString(),
            saved);
        EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1 AND PERSID = %1"_s.arg(persId)), 1) << "the row stays";
        done();
    }
}

// The recipient window: his TIN turned into an EIN's, by the box or retyped after it, while he holds a
// form of a type that takes an SSN only, is refused on Save with the form named, every table as it
// was, the window as typed on him, the focus in the TIN. With W-2Cs alone besides, he is saved.
TEST_F(SsnOnlyKind, TheRecipientWindowRefusesToTurnHimWhileHeHoldsAFormThatTakesAnSsnOnly)
{
    const FormDescriptor& misc = formOf(u"1099MISC"_s);
    const std::vector<const FormDescriptor*> barring = barringForms();
    for (size_t i = 0; i < barring.size(); ++i) {
        const FormDescriptor& held = *barring[i];
        SCOPED_TRACE(held.key.toStdString());
        const int persId = 900 + int(i);
        const QString tin = u"41%1-55-6701"_s.arg(i);
        ASSERT_NO_FATAL_FAILURE(storeRecipient(persId, tin, u"Barred"_s, { &misc, &held }));
        exec(u"UPDATE PERSON SET ADDRESS1 = '40 Elm St', CITY = 'Springfield', STATE = 'IL', ZIP = '62701' "
             "WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { persId });
        frmEmployees* w = openRecipient(persId);
        ASSERT_TRUE(w);
        const QString ein = vexa::forms::tinShapedAs(tin, false);
        const std::vector<TableSnapshot> before = tables();
        const auto saveRefused = [&](const char* how) {
            SCOPED_TRACE(how);
            ASSERT_EQ(w->txtSSN->text(), ein);
            prompts.expectMsgBox(barredBy(held), vexa::prompts::vbOK);
            input::click(w->cmdSave);
            prompts.verify();
            expectSame(before, tables());
            EXPECT_EQ(w->txtSSN->text(), ein);
            EXPECT_FALSE(w->chkSSN->isChecked());
            EXPECT_EQ(w->txtPersID->text(), QString::number(persId));
            EXPECT_EQ(QApplication::focusWidget(), w->txtSSN);
        };
        input::click(w->chkSSN);
        ASSERT_NO_FATAL_FAILURE(saveRefused("a click on the box"));
        retype(w->txtSSN, QString(tin).remove(u'-'));
        ASSERT_NO_FATAL_FAILURE(saveRefused("retyped as an EIN"));
        prompts.expectMsgBox(u"Save the changes to Nora Barred first?"_s, vexa::prompts::vbNo);
        done();
        prompts.verify();
    }

    const int persId = 990;
    const QString tin = u"419-55-6701"_s;
    ASSERT_NO_FATAL_FAILURE(storeRecipient(persId, tin, u"Corrected"_s, { &misc, &formOf(u"W2C"_s) }));
    exec(u"UPDATE PERSON SET ADDRESS1 = '40 Elm St', CITY = 'Springfield', STATE = 'IL', ZIP = '62701' "
         "WHERE COMPANYID = 1 AND PERSID = ?"_s,
        { persId });
    const TableSnapshot w2c = snapshot(u"W2C"_s, u"COMPFEDID = 1"_s);
    frmEmployees* w = openRecipient(persId);
    ASSERT_TRUE(w);
    input::click(w->chkSSN);
    input::click(w->cmdSave);
    const QString ein = vexa::forms::tinShapedAs(tin, false);
    EXPECT_EQ(
        value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }).toString(), ein);
    EXPECT_EQ(
        value(u"SELECT R_SSN FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = ?"_s, { persId }).toString(),
        ein);
    EXPECT_TRUE(vexa::test::sameRows(w2c, snapshot(u"W2C"_s, u"COMPFEDID = 1"_s)));
    done();
}

// On every screen that takes an SSN only, new or stored, the box shows SSN and stays on it: a click
// and the key do nothing (the key types nothing either), no message comes, and the box names no key.
TEST_F(SsnOnlyKind, OnAScreenThatTakesAnSsnOnlyTheBoxCannotBeTurned)
{
    int screens = 0;
    for (const FormDescriptor* form : familyForms()) {
        if (!form->takesSsnOnly())
            continue;
        SCOPED_TRACE(form->key.toStdString());
        const QString tin = u"412-55-6701"_s;
        ASSERT_NO_FATAL_FAILURE(storeRecipient(900, tin, u"Person"_s, { form }));
        auto* screen = dynamic_cast<FormEntryScreen*>(showHisForm(*form, tin));
        ASSERT_TRUE(screen);
        QLineEdit* box = tinBox(*screen);
        const auto expectSsn = [&](const QString& shown) {
            EXPECT_TRUE(screen->chkSSN->isChecked());
            EXPECT_EQ(screen->chkSSN->text(), u"SSN"_s);
            EXPECT_EQ(box->text(), shown);
        };
        EXPECT_FALSE(screen->chkSSN->isEnabled());
        EXPECT_FALSE(screen->chkSSN->toolTip().contains(
            FormEntryScreen::kindKey().toString(QKeySequence::NativeText)));
        for (const bool stored : { true, false }) {
            SCOPED_TRACE(stored ? "stored" : "new");
            if (!stored) {
                if (form->asksNewForSameRecipient())
                    prompts.expectMsgBox(u"Would you like to create new"_s, vexa::prompts::vbNo);
                input::click(list->cmdNew);
                prompts.verify();
                input::keys(u"412556701"_s);
            }
            expectSsn(tin);
            input::click(screen->chkSSN);
            expectSsn(tin);
            input::enter(box);
            pressKindKey();
            expectSsn(tin);
            EXPECT_EQ(QApplication::focusWidget(), box);
            pressKindKey();
            expectSsn(tin);
        }
        input::click(list->cmdDelete);
        done();
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = 900"_s);
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = 900"_s.arg(vexa::db::quoteIdent(form->table)));
        ++screens;
    }
    EXPECT_GE(screens, 6);
}

} // namespace
