// A new user's first sessions with the 1099-C and the 1098-T on the demonstration file, through the
// tax form list window and the family's entry screen: the event code list, the date box, the rule
// between boxes 2 and 3, the mark that toggles, the first-and-last-name rule and the SSN-only TIN.
#include "ListSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/WindowPlacement.h"

#include "support/UserInput.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;
using vexa::test::input::lineOf;

namespace {

const QString titled = programTitle();

class ProofSession : public vexa::test::ListSession {
protected:
    QComboBox* code() { return screen->findChild<QComboBox*>(u"cboCode"_s); }
    QLineEdit* codeName() { return screen->findChild<QLineEdit*>(u"txtCodeName"_s); }
    // Types into the editable code box through its own focus, then Tab.
    void enterCode(const QString& keys)
    {
        vexa::test::input::enter(code());
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_Backspace);
        if (!keys.isEmpty())
            QTest::keyClicks(focused(), keys);
        tab();
        QCoreApplication::sendPostedEvents();
    }
};

// ---- 1099-C ----------------------------------------------------------------------------------------

class DebtSession : public ProofSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099C"_s, u"Demo Prairie Savings Bank"_s);
    }
    // Aylesworth is recipient 2 of payer 2.
    QString hisForms()
    {
        return value(u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(TXTDATE, '') || ':' || "
                     "COALESCE(DEBTAMT, '') || ':' || COALESCE(INTEREST, '') || ':' || COALESCE(FAIRMARKET, "
                     "'') || ':' || COALESCE(BOX6, '') || ':' || FINISHED, ' ') FROM (SELECT * FROM [1099C] "
                     "WHERE COMPFEDID = 2 AND PERSID = 2 ORDER BY ID_CLIENT)"_s)
            .toString();
    }
    int hisSwitch()
    {
        return value(u"SELECT [1099C] FROM PERSON WHERE COMPANYID = 2 AND PERSID = 2"_s).toInt();
    }
};

TEST_F(DebtSession, TriedAsANewUserWould)
{
    const QString box3 = u"Amount in Box 3 should be less than Box 2."_s;
    const QString dateMessage = u"Please enter a valid date in Box 1 - XX/XX/XXXX."_s;
    const QString title = titled + u" - 1099-C"_s;
    ASSERT_EQ(count(u"1099C"_s), 0);

    // 1. Aylesworth from the left list: form "1". Box 6 lists an empty entry, then A to I; a typed
    // code is upper-cased with its name beside it; a code the table lacks shows no name.
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    ASSERT_TRUE(code());
    QStringList entries;
    for (int i = 0; i < code()->count(); ++i)
        entries << code()->itemText(i);
    EXPECT_EQ(entries.join(u','), u",A,B,C,D,E,F,G,H,I"_s);
    enterCode(u"f"_s);
    EXPECT_EQ(code()->currentText(), u"F"_s);
    EXPECT_TRUE(codeName()->isVisible());
    EXPECT_EQ(codeName()->text(), u"By agreement"_s);
    enterCode(u"z"_s);
    EXPECT_EQ(code()->currentText(), u"Z"_s);
    EXPECT_FALSE(codeName()->isVisible());
    // One letter typed, as the import takes it (the key past it told); read as the import reads it:
    // capitals, no blanks around it (a paste keeps none), and named.
    prompts.expectMsgBox(u"The text is too long: the box holds 1 character."_s, vbOK);
    enterCode(u"ab"_s);
    prompts.verify();
    EXPECT_EQ(code()->currentText(), u"A"_s);
    EXPECT_TRUE(codeName()->isVisible());
    vexa::test::input::enter(code());
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(u" b "_s);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    tab();
    EXPECT_EQ(code()->currentText(), u"B"_s);
    EXPECT_TRUE(codeName()->isVisible());
    enterCode(u"z"_s);

    // 2. Box 3 against box 2, without a date: the message on leaving box 3, and what Save refuses.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099C"_s, u"PERSON"_s, u"ControlID"_s, u"1099INT"_s })
        before.push_back(snapshot(t));
    const struct {
        const char16_t* debt;
        const char16_t* interest;
        bool leaveMessage;
        bool both; // the two-line message, else the date message alone
    } cases[] = {
        { u"1000", u"1500", true, true },
        { u"1000", u"1000", false, false },
        { u"", u"5", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.debt).toStdString() + " / " + QString::fromUtf16(c.interest).toStdString());
        retype(u"txtDebt"_s, QString::fromUtf16(c.debt));
        if (c.leaveMessage)
            prompts.expectMsgBox(box3, vbOK, title);
        retype(u"txtInterest"_s, QString::fromUtf16(c.interest));
        prompts.expectMsgBox(c.both ? dateMessage + u"\r\n"_s + box3 : dateMessage, vbOK, title);
        click(list->cmdSave);
        for (const auto& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    }

    // 3. The date as typed with one-digit parts; equal boxes 2 and 3: saved, finished.
    retype(u"txtDate"_s, u"1/2/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"01/02/2013"_s);
    retype(u"txtDebt"_s, u"1000"_s);
    retype(u"txtInterest"_s, u"1000"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:01/02/2013:1000.00:1000.00::Z:-1"_s);
    EXPECT_EQ(hisSwitch(), -1);

    // 4. A second form with box 7 at zero: saved, not finished; his switch stays on.
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    prompts.expectMsgBox(
        u"Would you like to create new \r\n1099C tax for the SAME debtor?"_s, vbYes, u"New 1099-C"_s);
    click(list->cmdNew);
    enter(u"txtDate"_s, u"03/01/2013"_s);
    enter(u"txtMarket"_s, u"0"_s);
    EXPECT_EQ(box(u"txtMarket"_s)->text(), u"0.00"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:01/02/2013:1000.00:1000.00::Z:-1 2:03/01/2013:::0.00::0"_s);
    EXPECT_EQ(hisSwitch(), -1);

    // 5. Box 5 is a mark a click sets; the hidden No answer stays empty.
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"1000.00     1"_s));
    click(box(u"txtYesChk"_s));
    EXPECT_EQ(box(u"txtYesChk"_s)->text(), u"X"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099C"_s, u"YESCHK || '|' || COALESCE(NOCHK, '')"_s,
                  u"COMPFEDID = 2 AND PERSID = 2 AND ID_CLIENT = '1'"_s),
        u"X|"_s);

    // 6. Renamed here: his other forms follow, the other payer's rows do not.
    const auto cabinet = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    const auto cabinetForms = snapshot(u"1099MISC"_s);
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    enter(u"txt_EE_LName"_s, u"O'Aylesworth"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099C"_s, u"GROUP_CONCAT(DISTINCT D_LNAME)"_s, u"COMPFEDID = 2 AND PERSID = 2"_s),
        u"O\"Aylesworth"_s);
    for (const QString& t : { u"1099INT"_s, u"1099DIV"_s })
        EXPECT_EQ(row(t, u"R_LNAME"_s, u"COMPFEDID = 2 AND PERSID = 2"_s), u"O\"Aylesworth"_s);
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"PERSON"_s, u"COMPANYID = 1"_s)));
    EXPECT_TRUE(vexa::test::sameRows(cabinetForms, snapshot(u"1099MISC"_s)));

    // 7. The print totals row: one finished form.
    exec(u"DELETE FROM Print99C"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099C"_s), 2),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print99C"_s, u"C_PHONE || '|' || DEBTAMT || '|' || INTEREST || '|' || FAIRMARKET"_s,
                  u"D_LNAME = 'ZZZ'"_s),
        u"1|1000.00|1000.00|-0-"_s);

    // The screen's own Close leaves no empty frame behind.
    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// The creditor and debtor captions and the code name fit their places.
TEST_F(DebtSession, CaptionsAndTheCodeNameFit)
{
    for (const auto& [name, text] : { std::pair { u"lblPayerBlock"_s, u"CREDITOR'S name"_s },
             std::pair { u"lblFedID"_s, u"CREDITOR'S Federal ID."_s },
             std::pair { u"lblRecipientID"_s, u"DEBTOR'S identification no."_s } }) {
        auto* label = screen->findChild<QLabel*>(name);
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->text().startsWith(text)) << name.toStdString();
    }
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    for (const QString& c : { u"i"_s, u"c"_s }) {
        enterCode(c);
        const QFontMetrics metrics(codeName()->font());
        EXPECT_LE(metrics.horizontalAdvance(codeName()->text()), codeName()->contentsRect().width())
            << codeName()->text().toStdString();
    }
    // Beside the two description lines, what the e-file takes of them.
    auto* note = screen->findChild<QLabel*>(u"lblFixedNote1"_s);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), u"Maximum characters allow for E-file in this field = 39"_s);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(vexa::ui::TextFits(note));
    for (const QString& line : { u"txtDesc1"_s, u"txtDesc2"_s }) {
        const QRect at = box(line)->geometry();
        EXPECT_GT(note->geometry().left(), at.right()) << line.toStdString();
        EXPECT_TRUE(note->geometry().top() <= at.top() && note->geometry().bottom() >= at.bottom())
            << line.toStdString();
        EXPECT_EQ(vexa::ui::typedLength(box(line)), 39);
    }
}

// ---- 1098-T ----------------------------------------------------------------------------------------

class TuitionSession : public ProofSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1098T"_s, u"Demo Prairie Savings Bank"_s);
    }
    QString form(int persId)
    {
        return row(u"1098T"_s,
            u"ID_CLIENT || ':' || COALESCE(TUITION, '') || ':' || COALESCE(RELATEDPAY, '') || ':' || "
            "COALESCE(GRANTS, '') || ':' || COALESCE(BOX5, '') || ':' || COALESCE(HALFTIME, '') || ':' || "
            "COALESCE(GRADUATE, '') || ':' || FINISHED"_s,
            u"COMPFEDID = 2 AND PERSID = %1"_s.arg(persId));
    }
};

TEST_F(TuitionSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1098T"_s), 0);
    // 1. No chooser, no count, no second name line.
    EXPECT_FALSE(box(u"txtName2"_s)->isVisible());
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_FALSE(screen->cboAmount->isVisible());
    EXPECT_FALSE(screen->lblTaxCount->isVisible());
    EXPECT_FALSE(box(u"txtName2"_s)->isVisible());

    // 2. Boxes 1 and 2 both: refused, nothing written; then box 5, box 8 and the account.
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1098T"_s, u"PERSON"_s, u"ControlID"_s })
        before.push_back(snapshot(t));
    enter(u"txtTuition"_s, u"4500"_s);
    enter(u"txtRelatedPay"_s, u"4500"_s);
    prompts.expectMsgBox(u"Please enter an amount in either Box 1 or 2. Do not enter both amounts."_s, vbOK,
        titled + u" - 1098-T"_s);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    type(u"txtRelatedPay"_s, {});
    tab();
    enter(u"txtGrants"_s, u"1000"_s);
    click(box(u"txtDesc1"_s));
    enter(u"txtAcct"_s, u"S-100"_s);
    click(list->cmdSave);
    EXPECT_EQ(form(1), u"1:4500.00::1000.00::X::-1"_s);
    EXPECT_EQ(row(u"ControlID"_s,
                  u"CompanyID || ',' || PersID || ',' || ClientID || ',' || TaxForm || ',' || "
                  "AccountNumber"_s,
                  u"TaxForm = '1098T'"_s),
        u"2,1,1,1098T,S-100"_s);

    // 3. New students as a table: an EIN (pasted: the SSN/FID box stays on SSN, and typed digits take
    // the SSN's shape) is warned of on leaving and refused on Save, a missing first name refused,
    // marks alone are no amount; box 6 then saves.
    const auto newStudent = [&](const QString& tin, bool ssnBox, const QString& first, const QString& last) {
        click(list->cmdNew);
        if (ssnBox) {
            type(u"txt_EE_SSN"_s, tin);
        } else {
            click(screen->chkSSN);
            EXPECT_TRUE(screen->chkSSN->isChecked()) << "the box stays on SSN";
            click(box(u"txt_EE_SSN"_s));
            QGuiApplication::clipboard()->setText(tin);
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
            prompts.expectMsgBox(u"This student's ID should be in SSN format."_s, vbOK);
        }
        tab();
        enter(u"txt_EE_FName"_s, first);
        enter(u"txt_EE_LName"_s, last);
    };
    const auto students = snapshot(u"PERSON"_s);
    const auto forms = snapshot(u"1098T"_s);
    newStudent(u"36-5550242"_s, false, u"Ana"_s, u"Tesfaye"_s);
    ASSERT_EQ(screen->shownTIN(), u"36-5550242"_s);
    prompts.expectMsgBox(u"SSN"_s, vbOK);
    click(list->cmdSave);
    // The focus waits in the refused number: leaving it for Cancel warns of it again.
    EXPECT_EQ(focused(), box(u"txt_EE_SSN"_s));
    prompts.expectMsgBox(u"This student's ID should be in SSN format."_s, vbOK);
    click(list->cmdDelete); // Cancel the entry
    newStudent(u"807110808"_s, true, {}, u"Tesfaye"_s);
    prompts.expectMsgBox(u"Please fill in the student's first name."_s, vbOK, u"Invalid First Name"_s);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txt_EE_FName"_s));
    enter(u"txt_EE_FName"_s, u"Ana"_s);
    enter(u"txtAcct"_s, u"S-200"_s);
    click(box(u"txtDesc2"_s));
    prompts.expectMsgBox(u"Please enter at least one amount in Box 1,2, 4, 5, 6 or 10."_s, vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(students, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"1098T"_s)));
    enter(u"txtBox5"_s, u"200"_s);
    click(list->cmdSave);
    const int ana = value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 2 AND SSN = '807-11-0808'"_s).toInt();
    ASSERT_GT(ana, 0);
    EXPECT_EQ(form(ana), u"1::::200.00::X:-1"_s);

    // 4. Box 7 toggles with each click; Backspace clears box 8.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    click(box(u"txtBox6"_s));
    EXPECT_EQ(box(u"txtBox6"_s)->text(), u"X"_s);
    click(box(u"txtBox6"_s));
    EXPECT_EQ(box(u"txtBox6"_s)->text(), QString());
    ASSERT_EQ(box(u"txtDesc1"_s)->text(), u"X"_s);
    click(box(u"txtDesc1"_s));
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    EXPECT_EQ(box(u"txtDesc1"_s)->text(), QString());

    // 5. The print totals row of the two finished forms.
    exec(u"DELETE FROM Print98T"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1098T"_s), 2),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(
        row(u"Print98T"_s,
            u"P_PHONE || '|' || TUITION || '|' || RELATEDPAY || '|' || BOX3 || '|' || GRANTS || '|' || BOX5 "
            "|| '|' || BOX7"_s,
            u"R_LNAME = 'ZZZ'"_s),
        u"2|4500.00|-0-|-0-|1000.00|200.00|-0-"_s);
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: the two screens with a form shown.
TEST_F(DebtSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    enterCode(u"i"_s);
    enter(u"txtDesc1"_s, u"Unsecured line of credit, O'Neil Lending"_s);
    enter(u"txtDesc2"_s, QString(39, u'W'));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099C.png"_s)));
    // Longer texts an earlier version or the import stored: shown whole, with the red notes.
    enter(u"txtDate"_s, u"01/15/2013"_s);
    enter(u"txtDebt"_s, u"1200"_s);
    click(list->cmdSave);
    exec(u"UPDATE [1099C] SET DESC1 = ?, DESC2 = '', D_NAME2 = ? WHERE COMPFEDID = 2 AND PERSID = 2"_s,
        { u"Unsecured line of credit, O'Neil Lending Group, Account 4471"_s,
            u"Aylesworth Family Revocable Trust Dated 1998"_s });
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099C-stored.png"_s)));
}

TEST_F(TuitionSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Colewood"_s);
    click(box(u"txtBox6"_s));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1098T.png"_s)));
}

} // namespace
