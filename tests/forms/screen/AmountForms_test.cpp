// A new user's first sessions with the forms that are mostly amount boxes (1098, 1099-OID,
// 1099-PATR, 1099-H, 1099-SA) on the demonstration file, through the tax form list window and the
// family's entry screen: each form's own data at work, driven by keys, Tab and clicks.
#include "ListSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/Blink.h"
#include "platform/ui/WindowPlacement.h"

#include "support/FilingNotice.h"
#include "support/UserInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

const QString titled = programTitle();

class AmountSession : public vexa::test::ListSession {
protected:
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE %3"_s.arg(table, columns, where)).toString();
    }
    int switchOf(const QString& form, int payer, int persId)
    {
        return value(
            u"SELECT [%1] FROM PERSON WHERE COMPANYID = ? AND PERSID = ?"_s.arg(form), { payer, persId })
            .toInt();
    }
    // New, answered Yes: another form of the recipient shown.
    void newForm(const QString& key)
    {
        const auto* form = vexa::forms::findForm(key);
        prompts.expectMsgBox(u"Would you like to create new \r\n"_s + form->newQuestionLine(), vbYes,
            form->newQuestionTitle());
        click(list->cmdNew);
    }
    std::vector<vexa::test::TableSnapshot> snapshots(std::initializer_list<QString> tables)
    {
        std::vector<vexa::test::TableSnapshot> taken;
        for (const QString& t : tables)
            taken.push_back(snapshot(t));
        return taken;
    }
    void expectUnchanged(const std::vector<vexa::test::TableSnapshot>& before)
    {
        for (const auto& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    }
    // The print totals row of the payer's finished forms: count, then the named sums.
    QString totals(const QString& key, int payer, const QString& sums)
    {
        const auto* form = vexa::forms::findForm(key);
        exec(u"DELETE FROM [%1]"_s.arg(form->printTable));
        EXPECT_EQ(vexa::forms::PrintTotals::create(*form, payer), vexa::forms::PrintTotals::Status::Done);
        return row(form->printTable, u"P_PHONE || '|' || "_s + sums, u"R_LNAME = 'ZZZ'"_s);
    }
    void closeScreen()
    {
        screen->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen);
    }
    // A saved form of a recipient in the right list, by its number on the chooser.
    void pickForm(const QString& recipient, const QString& number)
    {
        clickLine(list->lstFinishedW2, recipient);
        const int index = screen->cboAmount->findData(number);
        ASSERT_GE(index, 0) << number.toStdString();
        choose(screen->cboAmount, index);
        ASSERT_EQ(screen->idClient(), number);
    }
    // Empties a box by the keyboard and types into it, without leaving it.
    void retypeOnly(const QString& name, const QString& keys)
    {
        click(box(name));
        QTest::keyClick(focused(), Qt::Key_End);
        for (qsizetype i = box(name)->text().size(); i > 0; --i)
            QTest::keyClick(focused(), Qt::Key_Backspace);
        if (!keys.isEmpty())
            QTest::keyClicks(focused(), keys);
    }
    void shot(const QString& file)
    {
        const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
        ASSERT_FALSE(out.isEmpty());
        QDir().mkpath(out);
        EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(file)));
    }
};

// ---- 1098 ------------------------------------------------------------------------------------------

class MortgageSession : public AmountSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1098"_s, u"Demo Prairie Savings Bank"_s);
    }
    QString herForms()
    {
        return row(u"1098"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(INTEREST, '') || ':' || COALESCE(OVERPAID, '') || "
            u"':' "
            "|| COALESCE(INSURANCE, '') || ':' || FINISHED, ' ')"_s,
            u"COMPFEDID = 2 AND PERSID = 1"_s);
    }
};

TEST_F(MortgageSession, TriedAsANewUserWould)
{
    // The lender files the form: the blocks carry the paper form's roles.
    EXPECT_TRUE(screen->findChild<QLabel*>(u"lblPayerBlock"_s)->text().startsWith(u"RECIPIENT'S/LENDER'S"_s));
    EXPECT_TRUE(
        screen->findChild<QLabel*>(u"lblRecipientName"_s)->text().startsWith(u"PAYER'S/BORROWER'S"_s));

    // 1. Colewood's form from the right list.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    EXPECT_EQ(box(u"txtInterest"_s)->text(), u"6,412.90"_s);
    EXPECT_EQ(box(u"txtAcct"_s)->text(), u"LN-880101"_s);

    // 2. The print totals row of her form.
    EXPECT_EQ(totals(u"1098"_s, 2, u"INTEREST || '|' || POINTPAID || '|' || OVERPAID || '|' || INSURANCE"_s),
        u"1|6412.90|-0-|-0-|-0-"_s);

    // 3. A second form: box 4 alone is no amount; box 3 is, but finishes nothing.
    newForm(u"1098"_s);
    const auto before = snapshots({ u"1098"_s, u"PERSON"_s, u"ControlID"_s });
    enter(u"txtInsurance"_s, u"900"_s);
    prompts.expectMsgBox(
        u"Please enter at least one amount in Box 1, 2 or 3."_s, vbOK, titled + u" - 1098 Tax"_s);
    click(list->cmdSave);
    expectUnchanged(before);
    enter(u"txtOverpaid"_s, u"120"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:6412.90:::-1 2::120.00:900.00:0"_s);
    EXPECT_EQ(switchOf(u"1098"_s, 2, 1), -1);

    // 4. The middle initial takes letters only, in capitals.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    retypeOnly(u"txtMI"_s, u"7"_s);
    EXPECT_EQ(box(u"txtMI"_s)->text(), QString());
    QTest::keyClicks(focused(), u"j"_s);
    EXPECT_EQ(box(u"txtMI"_s)->text(), u"J"_s);
    tab();

    // 5. A payer without a second name line: the box shows its hint, and the save stores none.
    pickPayer(u"Demo Cabinet Works Inc"_s);
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_TRUE(box(u"txtPayer2"_s)->text().isEmpty());
    EXPECT_EQ(box(u"txtPayer2"_s)->placeholderText(), u"Name 2"_s);
    enter(u"txtInterest"_s, u"1500"_s);

    // 6. The description keeps its apostrophe for the paper and the e-file.
    enter(u"txtDesc1"_s, u"Lot 12, O'Neil Farm"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1098"_s, u"INTEREST || '|' || DESC1 || '|' || COALESCE(P_NAME2, '') || '|' || FINISHED"_s,
                  u"COMPFEDID = 1 AND PERSID = 1"_s),
        u"1500.00|Lot 12, O\"Neil Farm||-1"_s);
    EXPECT_EQ(vexa::forms::findForm(u"1098"_s)->printValue(u"DESC1"_s, u"Lot 12, O\"Neil Farm"_s),
        u"Lot 12, O'Neil Farm"_s);
    EXPECT_EQ(value(u"SELECT COALESCE(Name2, '') FROM COMPANY WHERE COMPANYID = 1"_s).toString(), QString());
    for (const QString& t : { u"1098"_s, u"1099MISC"_s })
        EXPECT_EQ(
            value(u"SELECT COUNT(*) FROM [%1] WHERE COMPFEDID = 1 AND COALESCE(P_NAME2, '') <> ''"_s.arg(t))
                .toInt(),
            0)
            << t.toStdString();

    closeScreen();
}

TEST_F(MortgageSession, DISABLED_Screenshots)
{
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    enter(u"txtDesc1"_s, u"Lot 12, O'Neil Farm, Hollow Creek Road Parcel"_s);
    shot(u"frm1098.png"_s);
}

// ---- 1099-OID --------------------------------------------------------------------------------------

class DiscountSession : public AmountSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099OID"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Wendleton is recipient 3 of payer 1.
    QString hisForms()
    {
        return row(u"1099OID"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(ORIGINAL_ISSUE, '') || ':' || COALESCE([FOREIGN], "
            u"'') "
            "|| ':' || COALESCE(POSSESSION, '') || ':' || COALESCE(STATE, '') || ':' || COALESCE(STATEID, "
            "'') "
            "|| ':' || COALESCE(STATE2, '') || ':' || COALESCE(DISCOUNT, '') || ':' || FINISHED, ' ')"_s,
            u"COMPFEDID = 1 AND PERSID = 3"_s);
    }
};

TEST_F(DiscountSession, TriedAsANewUserWould)
{
    // 1. Box 1, the country with its comma, the state line's number from the payer's, a state that is
    // none.
    clickLine(list->lstEmployee, u"Wendleton"_s);
    enter(u"txtOriginal"_s, u"1250"_s);
    EXPECT_EQ(box(u"txtOriginal"_s)->text(), u"1,250.00"_s);
    enter(u"txtPossession"_s, u"korea, south"_s);
    EXPECT_EQ(box(u"txtPossession"_s)->text(), u"KOREA, SOUTH"_s);
    retypeOnly(u"txtState"_s, u"il"_s);
    tab();
    EXPECT_EQ(box(u"txtState"_s)->text(), u"IL"_s);
    EXPECT_EQ(box(u"txtStateID"_s)->text(), u"5550-1170"_s);
    type(u"txtState2"_s, u"ZZ"_s);
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    tab();
    EXPECT_EQ(focused(), box(u"txtState2"_s));
    retypeOnly(u"txtState2"_s, {});
    tab();
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:1250.00::KOREA, SOUTH:IL:5550-1170:::-1"_s);
    EXPECT_EQ(switchOf(u"1099OID"_s, 1, 3), -1);

    // 2. A second form: box 3 alone is no amount; box 8 is. The foreign tax box goes with it.
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    newForm(u"1099OID"_s);
    const auto before = snapshots({ u"1099OID"_s, u"PERSON"_s, u"ControlID"_s });
    enter(u"txtPenalty"_s, u"12"_s);
    prompts.expectMsgBox(
        u"Please enter at least one amount in Box 1, 2 and 8."_s, vbOK, titled + u" - 1099-OID"_s);
    click(list->cmdSave);
    expectUnchanged(before);
    enter(u"txtDiscount"_s, u"40"_s);
    enter(u"txtForeign"_s, u"7"_s);
    // A state the payer has no number for goes without one: neither leaving its empty number box nor
    // the save asks for it.
    enter(u"txtState2"_s, u"nv"_s);
    ASSERT_EQ(focused(), box(u"txtStateID2"_s));
    tab();
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099OID"_s,
                  u"[FOREIGN] || '|' || DISCOUNT || '|' || STATE2 || '|' || COALESCE(STATEID2, '') || '|' || "
                  "FINISHED"_s,
                  u"COMPFEDID = 1 AND PERSID = 3 AND ID_CLIENT = '2'"_s),
        u"7.00|40.00|NV||-1"_s);
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    QStringList numbers;
    for (int i = 0; i < screen->cboAmount->count(); ++i)
        numbers << screen->cboAmount->itemData(i).toString();
    EXPECT_EQ(numbers, (QStringList { u"1"_s, u"2"_s }));

    // 3. Renamed on form 2: his other forms follow; the other payers' rows do not.
    const auto others = snapshots({ u"1099INT"_s, u"1099R"_s });
    const auto otherPeople = snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s);
    pickForm(u"Wendleton"_s, u"2"_s);
    enter(u"txt_EE_LName"_s, u"O'Wendleton"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"PERSON"_s, u"LNAME"_s, u"COMPANYID = 1 AND PERSID = 3"_s), u"O\"Wendleton"_s);
    EXPECT_EQ(row(u"1099MISC"_s, u"R_LNAME"_s, u"COMPFEDID = 1 AND PERSID = 3"_s), u"O\"Wendleton"_s);
    expectUnchanged(others);
    EXPECT_TRUE(vexa::test::sameRows(otherPeople, snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s)));

    // 4. Form 2 voided: it and its account number go; form 1 keeps his switch on.
    pickForm(u"Wendleton"_s, u"2"_s);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM [1099OID] WHERE COMPFEDID = 1 AND ID_CLIENT = '2'"_s).toInt(), 0);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = 1 AND TaxForm = '1099OID' AND "
                    "ClientID = '2'"_s)
                  .toInt(),
        0);
    EXPECT_EQ(switchOf(u"1099OID"_s, 1, 3), -1);

    // 5. The print totals row: one finished form.
    EXPECT_EQ(totals(u"1099OID"_s, 1,
                  u"ORIGINAL_ISSUE || '|' || OTHER_INTEREST || '|' || [FOREIGN] || '|' || DISCOUNT || '|' || "
                  "STATETAX"_s),
        u"1|1250.00|-0-|-0-|-0-|-0-"_s);

    closeScreen();
}

TEST_F(DiscountSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Wendleton"_s);
    enter(u"txtOriginal"_s, u"1250"_s);
    enter(u"txtDesc1"_s, u"Series 2013-B zero coupon notes due 2033 X"_s);
    for (const auto& [name, text] :
        { std::pair { u"txtState"_s, u"IL"_s }, std::pair { u"txtState2"_s, u"IA"_s },
            std::pair { u"txtStateID2"_s, u"IA-55500000000000000"_s } })
        enter(name, text);
    shot(u"frm1099OID.png"_s);
}

// ---- 1099-PATR -------------------------------------------------------------------------------------

class CooperativeSession : public AmountSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099PATR"_s, u"Demo Prairie Savings Bank"_s);
    }
    // Aylesworth is recipient 2 of payer 2.
    QString hisForms()
    {
        return row(u"1099PATR"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(DIVIDENDS, '') || ':' || COALESCE(FEDTAX, '') || ':' "
            u"|| "
            "COALESCE(REDEMPTION, '') || ':' || COALESCE(TIN_2, '') || ':' || FINISHED, ' ')"_s,
            u"COMPFEDID = 2 AND PERSID = 2"_s);
    }
};

TEST_F(CooperativeSession, TriedAsANewUserWould)
{
    // 1. Box 4 alone is no amount; a typed 0 in box 1 is "0.00", which finishes the form.
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    const auto before = snapshots({ u"1099PATR"_s, u"PERSON"_s, u"ControlID"_s });
    enter(u"txtFedTax"_s, u"50"_s);
    prompts.expectMsgBox(
        u"Please enter at least one amount in Box 1, 2, 3, and 5."_s, vbOK, titled + u" - 1099-PATR"_s);
    click(list->cmdSave);
    expectUnchanged(before);
    enter(u"txtDividends"_s, u"0"_s);
    EXPECT_EQ(box(u"txtDividends"_s)->text(), u"0.00"_s);
    const QString tin = box(u"txt_EE_SSN"_s)->text();
    click(box(u"txtTIN"_s));
    EXPECT_EQ(box(u"txtTIN"_s)->text(), u"X"_s);
    EXPECT_EQ(box(u"txt_EE_SSN"_s)->text(), tin);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:0.00:50.00::X:-1"_s);
    EXPECT_EQ(switchOf(u"1099PATR"_s, 2, 2), -1);
    EXPECT_GE(vexa::test::input::lineOf(list->lstFinishedW2, u"Aylesworth"_s), 0);

    // 2. A second form of his: one recipient still.
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    newForm(u"1099PATR"_s);
    enter(u"txtRedemption"_s, u"300"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:0.00:50.00::X:-1 2:::300.00:X:-1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 2 AND SSN = ?"_s, { tin }).toInt(), 1);

    // 3. Form 1 voided: only it goes.
    pickForm(u"Aylesworth"_s, u"1"_s);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"2:::300.00:X:-1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = 2 AND TaxForm = '1099PATR' AND "
                    "ClientID = '1'"_s)
                  .toInt(),
        0);
    EXPECT_EQ(switchOf(u"1099PATR"_s, 2, 2), -1);

    // 4. The print totals row.
    EXPECT_EQ(
        totals(u"1099PATR"_s, 2,
            u"DIVIDENDS || '|' || DISTRIBUTIONS || '|' || ALLOC || '|' || FEDTAX || '|' || REDEMPTION || "
            "'|' || BLANKBOX || '|' || INVESTMENT || '|' || WORKCRED || '|' || AMTADJUST || '|' || "
            "BLANKLINE"_s),
        u"1|-0-|-0-|-0-|-0-|300.00|-0-|-0-|-0-|-0-|-0-"_s);

    closeScreen();
}

TEST_F(CooperativeSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    for (const QString& b :
        { u"txtDividends"_s, u"txtDistributions"_s, u"txtAlloc"_s, u"txtFedTax"_s, u"txtRedemption"_s,
            u"txtDomestic"_s, u"txtInvestment"_s, u"txtWorkCredit"_s, u"txtAmt"_s, u"txtOther"_s })
        enter(b, u"123456789012"_s);
    shot(u"frm1099PATR.png"_s);
}

// ---- 1099-H ----------------------------------------------------------------------------------------

class HealthCoverageSession : public AmountSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099H"_s, u"Demo Retirement Plan Trust"_s);
    }
    // Wickham-Tate is recipient 1 of payer 3.
    QString herForms()
    {
        return row(u"1099H"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(BOX1, '') || ':' || COALESCE(BOX2, '') || ':' || "
            "COALESCE(BOX3, '') || ':' || COALESCE(BOX6, '') || ':' || COALESCE(DESC1, '') || ':' || "
            "FINISHED, "
            "' ')"_s,
            u"COMPFEDID = 3 AND PERSID = 1"_s);
    }
};

TEST_F(HealthCoverageSession, TriedAsANewUserWould)
{
    // 1. Box 1, a whole number of months, four months' payments; the notes line shows its hint.
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtAmount"_s, u"1840"_s);
    EXPECT_EQ(box(u"txtAmount"_s)->text(), u"1,840.00"_s);
    type(u"txtMonths"_s, u"4."_s);
    EXPECT_EQ(box(u"txtMonths"_s)->text(), u"4"_s);
    tab();
    for (const QString& month : { u"txtJan"_s, u"txtFeb"_s, u"txtMar"_s, u"txtApr"_s })
        enter(month, u"460"_s);
    EXPECT_EQ(box(u"txtDesc"_s)->focusPolicy(), Qt::ClickFocus);
    click(box(u"txtDesc"_s));
    EXPECT_EQ(focused(), box(u"txtDesc"_s));
    tab();
    EXPECT_EQ(box(u"txtDesc"_s)->text(), QString());
    EXPECT_EQ(box(u"txtDesc"_s)->placeholderText(), u"Notes"_s);
    EXPECT_EQ(box(u"txtAcct"_s)->placeholderText(), u"Account number"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:1840.00:4:460.00:460.00::-1"_s);
    EXPECT_EQ(switchOf(u"1099H"_s, 3, 1), -1);

    // 2. Months alone are no amount; box 1 at zero is, and the months finish the form. A note that
    // reads like the hint is a note.
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    newForm(u"1099H"_s);
    const auto before = snapshots({ u"1099H"_s, u"PERSON"_s, u"ControlID"_s });
    enter(u"txtMonths"_s, u"3"_s);
    prompts.expectMsgBox(u"Please enter an amount in Box 1."_s, vbOK, titled + u" - 1099-H"_s);
    click(list->cmdSave);
    expectUnchanged(before);
    enter(u"txtAmount"_s, u"0.00"_s);
    type(u"txtDesc"_s, u"Notes"_s);
    tab();
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:1840.00:4:460.00:460.00::-1 2:0.00:3:::Notes:-1"_s);
    pickForm(u"Wickham-Tate"_s, u"2"_s);
    EXPECT_EQ(box(u"txtDesc"_s)->text(), u"Notes"_s);

    // 3. Renamed: her other payer's form follows; the other payers' rows do not.
    const auto others = snapshot(u"PERSON"_s, u"COMPANYID <> 3"_s);
    const auto otherForms = snapshots({ u"1099MISC"_s, u"1099INT"_s, u"1098"_s });
    enter(u"txt_EE_LName"_s, u"O'Wickham-Tate"_s);
    click(list->cmdSave);
    EXPECT_EQ(row(u"1099R"_s, u"R_LNAME"_s, u"COMPFEDID = 3 AND PERSID = 1"_s), u"O\"Wickham-Tate"_s);
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"PERSON"_s, u"COMPANYID <> 3"_s)));
    expectUnchanged(otherForms);

    // 4. The totals of both forms, the months a whole number; then form 2 voided.
    QStringList sums;
    for (int b = 1; b <= 14; ++b)
        sums << u"BOX%1"_s.arg(b);
    EXPECT_EQ(totals(u"1099H"_s, 3, sums.join(u" || '|' || "_s)),
        u"2|1840.00|7|460.00|460.00|460.00|460.00|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-"_s);
    pickForm(u"Wickham-Tate"_s, u"2"_s);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:1840.00:4:460.00:460.00::-1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = 3 AND TaxForm = '1099H' AND "
                    "ClientID = '2'"_s)
                  .toInt(),
        0);
    EXPECT_EQ(switchOf(u"1099H"_s, 3, 1), -1);

    closeScreen();
}

TEST_F(HealthCoverageSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    enter(u"txtAmount"_s, u"123456789012"_s);
    enter(u"txtMonths"_s, u"12"_s);
    for (const QString& month : { u"txtJan"_s, u"txtSep"_s, u"txtDec"_s })
        enter(month, u"123456789012"_s);
    shot(u"frm1099H.png"_s);
}

// ---- 1099-SA ---------------------------------------------------------------------------------------

class SavingsAccountSession : public AmountSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099MSA"_s, u"Demo Prairie Savings Bank"_s);
    }
    // Aylesworth is recipient 2 of payer 2.
    QString hisForms()
    {
        return row(u"1099MSA"_s,
            u"GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(DISTRIBUTION, '') || ':' || COALESCE(CODE, '') || "
            u"':' || "
            "COALESCE(HSA, '') || COALESCE(ArcherMSA, '') || COALESCE(MSACHOICE, '') || ':' || "
            "COALESCE(P_NAME2, '') || ':' || FINISHED, ' ')"_s,
            u"COMPFEDID = 2 AND PERSID = 2"_s);
    }
};

TEST_F(SavingsAccountSession, TriedAsANewUserWould)
{
    vexa::ui::BlinkService::instance().setOn(false);
    // 1. Box 1, the code, one plan mark of the three.
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    enter(u"txtDistribution"_s, u"2400"_s);
    EXPECT_EQ(box(u"txtDistribution"_s)->text(), u"2,400.00"_s);
    enter(u"txtCode"_s, u"1"_s);
    click(box(u"txtHSA"_s));
    click(box(u"txtArcher"_s));
    EXPECT_EQ(box(u"txtHSA"_s)->text() + u'|' + box(u"txtArcher"_s)->text() + u'|' + box(u"txtMA"_s)->text(),
        u"|X|"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:2400.00:1:X:Trust Department:-1"_s);
    EXPECT_EQ(switchOf(u"1099MSA"_s, 2, 2), -1);
    // The saved form of a type not filed electronically: the caption alternates between the form's
    // name and the notice for five ticks and keeps the notice.
    const QStringList captions = vexa::test::captionsOverBlink(screen, screen->blinkTimer());
    const QString title = u"Tax Form 1099-SA"_s;
    const QString notice = vexa::test::filingNotice(title);
    EXPECT_EQ(captions, (QStringList { title, notice + u'.', title, notice + u'.', title, notice }));

    // 2. Box 2 alone is no amount, though box 1 was typed on this screen before.
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    newForm(u"1099MSA"_s);
    const auto before = snapshots({ u"1099MSA"_s, u"PERSON"_s, u"ControlID"_s });
    enter(u"txtExcess"_s, u"150"_s);
    prompts.expectMsgBox(u"Please enter an amount in Box 1."_s, vbOK, titled + u" - 1099-MSA"_s);
    click(list->cmdSave);
    expectUnchanged(before);

    // 3. Box 1 too: form 2; deleted again, the first keeps his switch on.
    enter(u"txtDistribution"_s, u"300"_s);
    click(list->cmdSave);
    pickForm(u"Aylesworth"_s, u"2"_s);
    click(box(u"txtVoid"_s));
    prompts.expectMsgBox(
        u" is marked VOID: this Save deletes it from the database"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(list->cmdSave);
    EXPECT_EQ(hisForms(), u"1:2400.00:1:X:Trust Department:-1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = 2 AND TaxForm = '1099MSA' AND "
                    "ClientID = '2'"_s)
                  .toInt(),
        0);
    EXPECT_EQ(switchOf(u"1099MSA"_s, 2, 2), -1);

    // 4. Renamed: his other forms follow; payer 1's rows do not.
    const auto cabinet = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    // The deleted form's line stays picked: the payer chosen again refreshes the lists.
    pickPayer(u"Demo Prairie Savings Bank"_s);
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    ASSERT_EQ(screen->idClient(), u"1"_s);
    enter(u"txt_EE_LName"_s, u"O'Aylesworth"_s);
    click(list->cmdSave);
    for (const QString& t : { u"1099MSA"_s, u"1099INT"_s, u"1099DIV"_s })
        EXPECT_EQ(row(t, u"R_LNAME"_s, u"COMPFEDID = 2 AND PERSID = 2"_s), u"O\"Aylesworth"_s)
            << t.toStdString();
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"PERSON"_s, u"COMPANYID = 1"_s)));

    // 5. The print totals row.
    EXPECT_EQ(totals(u"1099MSA"_s, 2, u"DISTRIBUTION || '|' || EXCESS_EARN || '|' || FMV"_s),
        u"1|2400.00|-0-|-0-"_s);

    closeScreen();
}

TEST_F(SavingsAccountSession, DISABLED_Screenshots)
{
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    enter(u"txtDistribution"_s, u"123456789012"_s);
    click(box(u"txtArcher"_s));
    shot(u"frm1099MSA.png"_s);
}

} // namespace
