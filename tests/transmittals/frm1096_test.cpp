#include "common/DBObj.h"
#include "common/SharedState.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowPlacement.h"
#include "transmittals/mod1096.h"
#include "transmittals/ui/frm1096.h"

#include "support/DemoDatabaseTest.h"
#include "support/MdiShell.h"
#include "support/OtherProgram.h"
#include "support/RecordingDataListWindow.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// The list window as the 1096 window sees it: its payer, form keys, sort choice and lists.
class ListWindow : public QWidget, public vexa::test::RecordingDataListWindow {
public:
    ListWindow() { setObjectName(u"frmDataList"_s); }
};

// The demonstration database with the list window working on the 1096 of its payer, and the 1096
// window opened beside it as the main window's 1096 command opens it.
class Screen1096 : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(u"frm1096"_s, [] { return new frm1096; });
        list = vexa::test::loadListStandIn<ListWindow>();
        shell.addChildWindow(list);
        shell.showWindow(list);
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        DemoDatabaseTest::TearDown();
    }

    // The list window's payer choice: on a form type it builds the payer's paper row of the type;
    // on the 1096 it clears the 1096 window and hands it the name.
    void choosePayer(int companyId, const QString& name)
    {
        sharedState().ListCompanyID = QString::number(companyId);
        list->txtCompany = name;
        if (list->lblForm == u"1096"_s) {
            w->Clear1096();
            w->SetName1096(name);
        } else {
            mod1096::BuildTemp1096(companyId, list->lblForm);
        }
    }
    // Tax Forms > 1096 while the list window shows `formKey`.
    void open1096()
    {
        list->lblPayer = list->txtCompany;
        w = qobject_cast<frm1096*>(Forms::load(u"frm1096"_s));
        ASSERT_TRUE(w);
        shell.addChildWindow(w);
        shell.showWindow(w);
        list->lbl1099 = list->lblForm;
        list->lblForm = u"1096"_s;
    }
    void mark(const QString& key)
    {
        QLineEdit* box = w->formTypeBox(key);
        ASSERT_TRUE(box) << key.toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    // The list window's Save.
    bool save() { return w->Update1096(); }
    QString stored(int companyId, const QString& key, const QString& filing, const QString& columns)
    {
        const QStringList rows = snapshot(
            u"1096"_s, u"COMPFEDID = ? AND [%1] = 'X' AND FILING = ?"_s.arg(key), { companyId, filing })
                                     .rows();
        if (rows.isEmpty())
            return {};
        return value(
            u"SELECT %1 FROM [1096] WHERE COMPFEDID = ? AND [%2] = 'X' AND FILING = ?"_s.arg(columns, key),
            { companyId, filing })
            .toString();
    }
    QStringList shownFigures() const
    {
        return { w->txtPayer->text(), w->txtForms->text(), w->txtFedTax->text(), w->txtAmount->text() };
    }
    void leaveScreen()
    {
        shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
        QCoreApplication::sendPostedEvents();
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    ListWindow* list = nullptr;
    QPointer<frm1096> w;
};

// The new user's way through the window on the demonstration data: the 1099-MISC of the cabinet
// works, its save, both methods, then the bank's 1098, whose paper row was never built.
// The form names and the OMB number read as on the paper form: one hyphen each.
TEST_F(Screen1096, CaptionsCarrySingleHyphens)
{
    open1096();
    QStringList shown;
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(u"--"_s)) << label->text().toStdString();
        shown << label->text().simplified();
    }
    for (const QString& text :
        { u"W-2G 32"_s, u"1098-C 78"_s, u"1099-A 80"_s, u"1099-LTC 93"_s, u"OMB No. 1545-0108"_s })
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
}

TEST_F(Screen1096, NewUserScript)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s, u"totCount || '|' || FEDTAX || '|' || TotalAmt"_s),
        u"2|0.00|23040.00"_s);
    const vexa::test::TableSnapshot othersBefore = snapshot(u"1096"_s, u"COMPFEDID = 3"_s);
    const vexa::test::TableSnapshot companyBefore = snapshot(u"COMPANY"_s, u"COMPANYID = 3"_s);

    open1096();
    EXPECT_EQ(w->windowTitle(), u"Tax Form 1096"_s);
    EXPECT_EQ(w->lblFormYear->text(), u"2013"_s);
    EXPECT_TRUE(w->lblWarning->isVisible());
    EXPECT_TRUE(w->cboMethod->isEnabled());
    EXPECT_TRUE(w->cboMethod->currentText().isEmpty());

    // Marking the 1099-MISC shows its paper figures and lists its recipients.
    mark(u"1099MISC"_s);
    EXPECT_EQ(w->formTypeBox(u"1099MISC"_s)->text(), u"X"_s);
    EXPECT_EQ(list->lbl1099, u"1099MISC"_s);
    EXPECT_EQ(w->cboMethod->currentText(), u"Paper"_s);
    EXPECT_TRUE(w->cboMethod->isEnabled());
    EXPECT_FALSE(w->lblWarning->isVisible());
    EXPECT_EQ(
        shownFigures(), (QStringList { u"Demo Cabinet Works Inc"_s, u"2"_s, u"0.00"_s, u"23,040.00"_s }));
    EXPECT_EQ(w->txtFedID->text(), u"04-5550117"_s);
    EXPECT_EQ(w->txtContact->text(), u"Dana Example"_s);
    EXPECT_EQ(w->txtEmail->text(), u"payroll@demo-cabinet.example"_s);
    EXPECT_EQ(list->lists.top,
        (QStringList { u"801-24-0101 :  Hollister, Avery\t\t\t\t\t1"_s,
            u"802-31-0202 :  Quenby, Marisol\t\t\t\t\t2"_s }));
    EXPECT_EQ(list->lists.bottom,
        (QStringList { u"36-5550242 :  Oakline Finishing Supply, \tOakline Finishing Supply LLC\t\t\t\t4"_s,
            u"803-45-0303 :  Wendleton, Tobias\t\t\t\t\t3"_s }));
    EXPECT_EQ(list->bottomLines.value(0).persId, 4);

    // Contact, phone, a federal tax figure and the final mark; the list window's Save.
    type(w->txtContact, u"pat o'lee"_s);
    type(w->txtPhone, u"5552468970"_s);
    type(w->txtFedTax, u"12,34-.5.6"_s);
    tab();
    EXPECT_EQ(w->txtFedTax->text(), u"1,234.56"_s);
    QTest::mouseClick(w->chkFinal, Qt::LeftButton);
    EXPECT_EQ(w->chkFinal->text(), u"X"_s);
    EXPECT_TRUE(save());
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s,
                  u"P_CONTACT || '|' || P_PHONE || '|' || CHKFINAL || '|' || FEDTAX || '|' || TotalAmt"_s),
        u"PAT O\"LEE|(555) 246-8970|X|1234.56|23040.00"_s);
    EXPECT_EQ(value(u"SELECT CONTACTNAME || '|' || TELEPHONE FROM COMPANY WHERE COMPANYID = 1"_s).toString(),
        u"PAT O\"LEE|(555) 246-8970"_s);

    // The blink: red on every other tick of the first five, gone on the sixth.
    EXPECT_TRUE(w->lblRecordUpdated->isVisible());
    EXPECT_EQ(w->lblRecordUpdated->text(), u"1096 form updated."_s);
    ASSERT_TRUE(w->Timer1->isActive());
    vexa::ui::BlinkService::instance().setOn(true);
    QList<bool> red;
    for (int tick = 1; tick <= 5; ++tick) {
        w->Timer1->tick();
        red << (w->lblRecordUpdated->palette().color(QPalette::WindowText) == QColor(255, 0, 0));
    }
    EXPECT_EQ(red, (QList<bool> { true, false, true, false, true }));
    w->Timer1->tick();
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());

    // E-File: no exported form, no electronic row.
    prompts.expectMsgBox(u"No information of 1099MISC for this payer."_s, vbOK, u"No Information"_s);
    pick(w->cboMethod, 2);
    EXPECT_TRUE(w->lblWarning->isVisible());
    EXPECT_TRUE(w->txtPayer->text().isEmpty());

    // All: both methods' figures; a save keeps the row and writes the contact details only.
    pick(w->cboMethod, 3);
    EXPECT_EQ(
        shownFigures(), (QStringList { u"Demo Cabinet Works Inc"_s, u"2"_s, u"0.00"_s, u"23,040.00"_s }));
    type(w->txtContact, u"sam"_s);
    type(w->txtFedTax, u"1"_s);
    tab();
    EXPECT_FALSE(save());
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s, u"P_CONTACT || '|' || FEDTAX"_s), u"SAM|1234.56"_s);

    // The bank's 1098, whose paper row the list window never built: marking builds and shows it.
    choosePayer(2, u"0002 Demo Prairie Savings Bank"_s);
    EXPECT_TRUE(w->txtPayer->text().isEmpty());
    EXPECT_EQ(stored(2, u"1098"_s, u"P"_s, u"totCount"_s), QString());
    mark(u"1098"_s);
    EXPECT_EQ(stored(2, u"1098"_s, u"P"_s, u"totCount || '|' || P_NAME"_s), u"1|Demo Prairie Savings Bank"_s);
    EXPECT_EQ(w->txtForms->text(), u"1"_s);
    EXPECT_EQ(w->txtPayer->text(), u"Demo Prairie Savings Bank"_s);
    EXPECT_EQ(list->lists.bottom, (QStringList { u"804-52-0404 :  Colewood, Harriet\t\t\t\t\t1"_s }));
    EXPECT_EQ(list->lists.top, (QStringList { u"805-63-0505 :  Aylesworth, Desmond\t\t\t\t\t2"_s }));

    // A voided 1099-MISC leaves the cabinet works' row when its type is marked again.
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    exec(u"UPDATE [1099MISC] SET VOID = 'X' WHERE COMPFEDID = 1 AND PERSID = 4"_s);
    mark(u"1099MISC"_s);
    EXPECT_EQ(shownFigures(), (QStringList { u"Demo Cabinet Works Inc"_s, u"1"_s, u"0.00"_s, u"8,640.00"_s }))
        << "a figure typed on the window lasts until the next computation";
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s, u"totCount || '|' || CHKFINAL"_s), u"1|X"_s);

    EXPECT_TRUE(vexa::test::sameRows(othersBefore, snapshot(u"1096"_s, u"COMPFEDID = 3"_s)));
    EXPECT_TRUE(vexa::test::sameRows(companyBefore, snapshot(u"COMPANY"_s, u"COMPANYID = 3"_s)));
}

// Each form-type box as the table says: its key handed to the list window, the no-payer message's
// noun, the method box for the exportable types; the table's exportable types are the export's.
TEST_F(Screen1096, EachFormTypeBoxWithoutAPayer)
{
    open1096();
    for (const frm1096::FormTypeBox& row : frm1096::formTypeBoxes()) {
        SCOPED_TRACE(row.key.toStdString());
        if (const vexa::forms::FormDescriptor* form = vexa::forms::findForm(row.key)) {
            EXPECT_EQ(form->exportable, row.exportable);
        }
        prompts.expectMsgBox(u"Please select a "_s + row.noun + u" to display its 1096 information."_s, vbOK);
        mark(row.key);
        EXPECT_EQ(w->formTypeBox(row.key)->text(), u"X"_s);
        EXPECT_EQ(list->lbl1099, row.key);
        if (row.exportable) {
            EXPECT_EQ(w->cboMethod->currentText(), u"Paper"_s);
            EXPECT_FALSE(w->cboMethod->isEnabled());
        }
        // A second click on the marked box does nothing.
        mark(row.key);
    }
    EXPECT_EQ(count(u"1096"_s), 0);

    // Keys, the boxes reached by Tab: the 1097-BTC box takes a letter like any box and runs nothing;
    // another empty box is marked by any key, which does not stay.
    QTest::mouseClick(w->chkFinal, Qt::LeftButton);
    tab();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), w->formTypeBox(u"1097BTC"_s));
    keys(u"a"_s);
    EXPECT_EQ(w->formTypeBox(u"1097BTC"_s)->text(), u"a"_s);
    EXPECT_EQ(list->lbl1099, u"5498MSA"_s);
    tab();
    prompts.expectMsgBox(u"Please select a payer to display its 1096 information."_s, vbOK);
    keys(u"q"_s);
    EXPECT_EQ(w->formTypeBox(u"1098"_s)->text(), u"X"_s);
    EXPECT_EQ(list->lbl1099, u"1098"_s);
}

// The method box takes the form type the list window worked on before the 1096: one the 1096 has no
// box for (the wage statements, the transmittals) is forgotten; the 1096's types, the paper-only ones
// among them, stay.
TEST_F(Screen1096, TheMethodForgetsATypeWithoutABox)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    open1096();
    struct Case {
        const char16_t* key;
        const char16_t* kept;
    };
    const Case cases[] = {
        { u"W2", u"" },
        { u"W2C", u"" },
        { u"W3", u"" },
        { u"W3C", u"" },
        { u"1096", u"" },
        { u"1099MISC", u"1099MISC" },
        { u"1099K", u"1099K" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        list->lbl1099 = QString::fromUtf16(c.key);
        pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
        EXPECT_EQ(list->lbl1099, QString::fromUtf16(c.kept));
    }
}

// The boxes' key rules: the telephone laid out as typed, money boxes with digits and one point,
// the final mark taking only an X.
TEST_F(Screen1096, BoxesTakeTheirKeys)
{
    open1096();
    struct Case {
        QLineEdit* frm1096::*box;
        const char16_t* keys;
        const char16_t* shown; // after the keys
        const char16_t* left; // after Tab
        int holds = 0; // the length told of a key it stops
    };
    const Case cases[] = {
        { &frm1096::txtPhone, u"555", u"(555) ", u"(555) " },
        // Told in the length its layout holds, short of the box's fifteen.
        { &frm1096::txtPhone, u"55524689701a", u"(555) 246-8970", u"(555) 246-8970", 14 },
        { &frm1096::txtFax, u"(", u"(", u"(" }, { &frm1096::txtFedTax, u"-4,567.5", u"4567.5", u"4,567.50" },
        { &frm1096::txtAmount, u".5.", u".5", u"0.50" }, { &frm1096::txtAmount, u".", u".", u"0.00" },
        { &frm1096::chkFinal, u"ax", u"X", u"X" }, // a click marks it
    };
    for (const Case& c : cases) {
        QLineEdit* box = w->*c.box;
        SCOPED_TRACE(box->objectName().toStdString() + " " + QString::fromUtf16(c.keys).toStdString());
        box->clear();
        if (c.holds > 0)
            prompts.expectMsgBox(u"The text is too long: the box holds %1 characters."_s.arg(c.holds), vbOK);
        type(box, QString::fromUtf16(c.keys));
        prompts.verify();
        EXPECT_EQ(box->text(), QString::fromUtf16(c.shown));
        tab();
        EXPECT_EQ(box->text(), QString::fromUtf16(c.left));
    }
    // Reached by Tab, the empty final box takes a lower-case x, made a capital on leaving; Backspace
    // leaves the mark.
    w->chkFinal->clear();
    enter(w->txtAmount);
    tab();
    keys(u"bx"_s);
    EXPECT_EQ(w->chkFinal->text(), u"x"_s);
    tab();
    EXPECT_EQ(w->chkFinal->text(), u"X"_s);
    enter(w->chkFinal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(w->chkFinal->text(), u"X"_s);
}

// Form types without recipients of their own empty both lists; leaving the window hands the marked
// type on to the list window unless the 1097-BTC or 1099-K is marked.
TEST_F(Screen1096, FormTypesWithoutRecipients)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    open1096();
    mark(u"1099MISC"_s);
    ASSERT_FALSE(list->lists.top.isEmpty());
    leaveScreen();
    EXPECT_EQ(list->lblFormLink, u"1099MISC"_s);

    shell.showWindow(w);
    mark(u"1099K"_s);
    EXPECT_TRUE(list->lists.top.isEmpty());
    EXPECT_TRUE(list->lists.bottom.isEmpty());
    EXPECT_TRUE(w->txtPayer->text().isEmpty());
    leaveScreen();
    EXPECT_EQ(list->lblFormLink, u"1099MISC"_s);

    shell.showWindow(w);
    prompts.expectMsgBox(u"No information of 1098C for this payer."_s, vbOK, u"No Information"_s);
    mark(u"1098C"_s);
    EXPECT_FALSE(w->cboMethod->isEnabled());
    leaveScreen();
    EXPECT_EQ(list->lblFormLink, u"1098C"_s);
    EXPECT_EQ(count(u"1096"_s, u"COMPFEDID = 1"_s), 1) << "the 1099-K and 1098-C build no row";
}

// E-File shows the electronic row as the exported forms give it now, keeping what the row's update
// keeps (the final mark, the EIN, the SSN), and a save writes that row alone; with its last exported
// form gone, the row goes and nothing is shown.
TEST_F(Screen1096, EFileShowsTheExportedFormsAsTheyAreAndSavesTheElectronicRow)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    ASSERT_EQ(mod1096::Compute1096TotalsEfile(1, u"1099MISC"_s), mod1096::StoreResult::Inserted);
    exec(u"UPDATE [1096] SET CHKFINAL = 'X', FEDERALID = '04-5550118', P_SSN = '801-24-0109' "
         "WHERE COMPFEDID = 1 AND FILING = 'E'"_s);
    // Retyped after the export.
    exec(u"UPDATE [1099MISC] SET NONEE_COM = '9000' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    open1096();
    mark(u"1099MISC"_s);
    pick(w->cboMethod, 2);
    EXPECT_EQ(
        shownFigures(), (QStringList { u"Demo Cabinet Works Inc"_s, u"1"_s, u"0.00"_s, u"9,000.00"_s }));
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"E"_s,
                  u"totCount || '|' || TotalAmt || '|' || CHKFINAL || '|' || "
                  "FEDERALID || '|' || P_SSN"_s),
        u"1|9000.00|X|04-5550118|801-24-0109"_s);
    const QString paperBefore
        = stored(1, u"1099MISC"_s, u"P"_s, u"FEDTAX || '|' || COALESCE(CHKFINAL, '')"_s);
    type(w->txtFedTax, u"7"_s);
    tab();
    QTest::mouseClick(w->chkFinal, Qt::LeftButton);
    EXPECT_TRUE(save());
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"E"_s, u"FEDTAX || '|' || CHKFINAL || '|' || TotalAmt"_s),
        u"7.00|X|9000.00"_s);
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s, u"FEDTAX || '|' || COALESCE(CHKFINAL, '')"_s), paperBefore);

    // The exported form deleted since: E-File chosen again finds none, and the row is gone.
    exec(u"DELETE FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    pick(w->cboMethod, 1);
    prompts.expectMsgBox(u"No information of 1099MISC for this payer."_s, vbOK, u"No Information"_s);
    pick(w->cboMethod, 2);
    prompts.verify();
    EXPECT_TRUE(w->txtForms->text().isEmpty());
    EXPECT_EQ(count(u"1096"_s, u"COMPFEDID = 1 AND FILING = 'E'"_s), 0);
}

// Another program that only reads the file holds no lock: with the stored rows already the forms' own,
// Paper, E-File and All show their figures and say nothing, and nothing is written. Before, each showed
// no figures and said another program held the database locked.
TEST_F(Screen1096, AnotherProgramThatReadsTheFileLeavesTheFiguresShown)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    ASSERT_NE(mod1096::Compute1096TotalsEfile(1, u"1099MISC"_s), mod1096::StoreResult::Failed);
    ASSERT_NE(mod1096::BuildTemp1096(1, u"1099MISC"_s), mod1096::StoreResult::Failed);
    open1096();
    const vexa::test::TableSnapshot before = snapshot(u"1096"_s);
    vexa::test::OtherProgram other(dbObj().GetDBName());
    other.read();
    other.holdPastTheWait();
    struct Row {
        int entry; // of the method box
        QStringList figures; // before: all empty, and a message of a lock
    };
    mark(u"1099MISC"_s);
    EXPECT_EQ(
        shownFigures(), (QStringList { u"Demo Cabinet Works Inc"_s, u"1"_s, u"0.00"_s, u"14,400.00"_s }));
    for (const Row& r : { Row { 2, { u"Demo Cabinet Works Inc"_s, u"1"_s, u"0.00"_s, u"8,640.00"_s } },
             Row { 3, { u"Demo Cabinet Works Inc"_s, u"2"_s, u"0.00"_s, u"23,040.00"_s } },
             Row { 1, { u"Demo Cabinet Works Inc"_s, u"1"_s, u"0.00"_s, u"14,400.00"_s } } }) {
        SCOPED_TRACE(r.entry);
        pick(w->cboMethod, r.entry);
        EXPECT_EQ(shownFigures(), r.figures);
    }
    prompts.verify();
    EXPECT_EQ(other.waits, 0);
    other.release();
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
}

// A save that cannot be finished changes nothing and says so; the window does not say "updated".
TEST_F(Screen1096, AFailedSaveChangesNothing)
{
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    open1096();
    mark(u"1099MISC"_s);
    exec(u"DROP TABLE W3"_s);
    const vexa::test::TableSnapshot before = snapshot(u"1096"_s);
    const vexa::test::TableSnapshot company = snapshot(u"COMPANY"_s);
    type(w->txtContact, u"pat lee"_s);
    prompts.expectMsgBox(u"The 1096 form could not be saved. Nothing was changed."_s, vbOK);
    EXPECT_FALSE(save());
    expectedFailures = 1;
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
    EXPECT_TRUE(vexa::test::sameRows(company, snapshot(u"COMPANY"_s)));

    // The refusals come before anything is written.
    w->txtPhone->clear();
    prompts.expectMsgBox(u"Please enter Payer's phone number."_s, vbOK);
    EXPECT_FALSE(save());
    EXPECT_EQ(QApplication::focusWidget(), w->txtPhone);
}

// The W-3 takes a contact and an e-mail address of any length; the 1096 shows them whole and its save,
// nothing typed, writes them back whole to the 1096, the W-3 and the payer.
TEST_F(Screen1096, ALongerContactTheW3SavedIsShownAndSavedWhole)
{
    const QString contact = u"DANA EXAMPLE-WHITFIELD ON BEHALF OF THE PAYROLL OFFICE"_s; // 54
    const QString email = u"payroll.department.year.end@demo-cabinet-works.example"_s; // 54
    exec(u"UPDATE COMPANY SET CONTACTNAME = ?, EMAIL = ? WHERE COMPANYID = 1"_s, { contact, email });
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, CONTACT_NAME, EMAIL) VALUES (1, 'P', ?, ?)"_s,
        { contact, email });
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    open1096();
    mark(u"1099MISC"_s);
    EXPECT_EQ(w->txtContact->text(), contact);
    EXPECT_EQ(w->txtEmail->text(), email);
    EXPECT_TRUE(save());
    EXPECT_EQ(stored(1, u"1099MISC"_s, u"P"_s, u"P_CONTACT || '|' || P_EMAIL"_s), contact + u'|' + email);
    EXPECT_EQ(value(u"SELECT CONTACTNAME || '|' || EMAIL FROM COMPANY WHERE COMPANYID = 1"_s).toString(),
        contact + u'|' + email);
    EXPECT_EQ(value(u"SELECT CONTACT_NAME || '|' || EMAIL FROM W3 WHERE COMPFEDID = 1"_s).toString(),
        contact + u'|' + email);

    // Typing stops at the box's length, with a word as a longer paste is refused with.
    prompts.expectMsgBox(u"The text is too long: the box holds 50 characters."_s, vbOK);
    type(w->txtContact, QString(60, u'A'));
    prompts.verify();
    EXPECT_EQ(w->txtContact->text(), QString(50, u'A'));
    QTest::keyClick(w->txtContact, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(51, u'B'));
    prompts.expectMsgBox(u"The text is too long: the box holds 50 characters."_s, vbOK);
    QTest::keyClick(w->txtContact, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtContact->text(), QString(50, u'A'));
}

// The 1096's writing steps beside another program that holds a plain read of the file (BEGIN and a
// SELECT left open): held past the wait, each fails in words of its own and keeps nothing; let go
// while it waits, it is done. Either way the program's connection is left out of any transaction,
// and a second connection reads what the step says it stored.
TEST_F(Screen1096, EachWritingStepBesideAnotherProgramsReadFailsOrIsDone)
{
    const auto elsewhere = [this](const char* sql) {
        sqlite3* db = nullptr;
        QString got;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(demo).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            got = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return got;
    };
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> step; // done
        const char* read; // from a second connection
        QString before, after;
    } steps[] = {
        { "the electronic row's store",
            [this] { exec(u"UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 3"_s); },
            [] {
                return mod1096::Compute1096TotalsEfile(1, u"1099MISC"_s) == mod1096::StoreResult::Inserted;
            },
            "SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 1 AND FILING = 'E'", u"0"_s, u"1"_s },
        { "the e-mail every row takes",
            [this] {
                exec(u"DELETE FROM [1096] WHERE COMPFEDID = 1"_s);
                exec(u"INSERT INTO [1096] (COMPFEDID, FILING, P_EMAIL) VALUES (1, 'P', 'pay@demo.example'), "
                     "(1, 'E', '')"_s);
            },
            [] { return mod1096::Update1096Email(1) == u"pay@demo.example"_s; },
            "SELECT COUNT(*) FROM [1096] WHERE COMPFEDID = 1 AND P_EMAIL = 'pay@demo.example'", u"1"_s,
            u"2"_s },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.prepare();
        ASSERT_EQ(elsewhere(s.read), s.before);
        {
            vexa::test::OtherProgram other(demo);
            other.read();
            other.holdPastTheWait();
            EXPECT_FALSE(s.step());
            EXPECT_GE(other.waits, 1);
            EXPECT_TRUE(sqlite3_get_autocommit(handle().handle()));
            other.release();
        }
        EXPECT_EQ(elsewhere(s.read), s.before);
        // The next command comes once the program is back in its event loop, which ends the wait given up.
        QCoreApplication::processEvents();
        {
            vexa::test::OtherProgram other(demo);
            other.read();
            other.releaseWhenWaitedFor();
            EXPECT_TRUE(s.step());
            EXPECT_EQ(other.waits, 1);
        }
        EXPECT_TRUE(sqlite3_get_autocommit(handle().handle()));
        EXPECT_EQ(elsewhere(s.read), s.after);
        QCoreApplication::processEvents();
    }
}

// Pictures of the window to look at (VEXA_SCREENSHOTS names the folder).
TEST_F(Screen1096, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    list->lblForm = u"1099MISC"_s;
    choosePayer(1, u"0001 Demo Cabinet Works Inc"_s);
    open1096();
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frm1096_open.png"_s)));
    mark(u"1099MISC"_s);
    type(w->txtFedTax, u"1234.5"_s);
    tab();
    QTest::mouseClick(w->chkFinal, Qt::LeftButton);
    EXPECT_TRUE(save());
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frm1096.png"_s)));
    EXPECT_TRUE(shell.main.grab().save(QDir(out).filePath(u"main1096.png"_s)));
}

} // namespace
