// A new user's first sessions with the 1099-R, the 1099-DIV and the 1099-B on the demonstration file,
// through the tax form list window and the family's entry screen: the rules between their boxes, their
// state lines, their marks and the print totals of what they saved.
#include "ListSession.h"

#include "formlist/ui/frmDataList.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/WindowPlacement.h"

#include "support/DatabaseCopy.h"
#include "support/UserInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::test::input::clickLine;

namespace {

const QString titled = programTitle();

class FormSession : public vexa::test::ListSession {
protected:
    std::vector<vexa::test::TableSnapshot> snapshots(std::initializer_list<QString> tables)
    {
        std::vector<vexa::test::TableSnapshot> out;
        for (const QString& t : tables)
            out.push_back(snapshot(t));
        return out;
    }
    void expectUnchanged(const std::vector<vexa::test::TableSnapshot>& before)
    {
        for (const auto& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    }
    // Save, refused with `message` under the form's title.
    void refusedSave(const QString& message)
    {
        prompts.expectMsgBox(message, vbOK, titled + u" - "_s + vexa::forms::findForm(formKey)->shownName);
        click(list->cmdSave);
    }
    void begin(const QString& key, const QString& payer)
    {
        formKey = key;
        start(key, payer);
    }
    void closeScreen()
    {
        screen->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen);
    }
    void screenshot(const QString& file)
    {
        const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
        ASSERT_FALSE(out.isEmpty());
        QDir().mkpath(out);
        EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(file)));
    }
    QString formKey;
};

// ---- 1099-R ----------------------------------------------------------------------------------------

class DistributionSession : public FormSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        begin(u"1099R"_s, u"Demo Retirement Plan Trust"_s);
    }
    // Wickham-Tate is recipient 1 of payer 3.
    QString herForm(const QString& number, const QString& columns)
    {
        return row(u"1099R"_s, columns, u"COMPFEDID = 3 AND PERSID = 1 AND ID_CLIENT = '%1'"_s.arg(number));
    }
    int herSwitch()
    {
        return value(u"SELECT [1099R] FROM PERSON WHERE COMPANYID = 3 AND PERSID = 1"_s).toInt();
    }
};

TEST_F(DistributionSession, TriedAsANewUserWould)
{
    // 1. Her form as stored.
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    const std::pair<const char16_t*, const char16_t*> shown[]
        = { { u"txtGrossDist", u"18,600.00" }, { u"txt7", u"7" }, { u"txtState_1", u"CO" },
              { u"txtStateLn_1", u"55-504660" }, { u"txt10_1", u"850.00" } };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(box(QString::fromUtf16(name))->text(), QString::fromUtf16(text))
            << QString::fromUtf16(name).toStdString();

    // 2. A second form: each rule between boxes refuses the save, and nothing is written.
    prompts.expectMsgBox(
        u"Would you like to create new \r\n1099R tax for the SAME recipient?"_s, vbYes, u"New 1099-R"_s);
    click(list->cmdNew);
    const auto before = snapshots({ u"1099R"_s, u"PERSON"_s, u"ControlID"_s, u"StateID"_s });
    enter(u"txtGrossDist"_s, u"5000"_s);
    EXPECT_EQ(box(u"txtGrossDist"_s)->text(), u"5,000.00"_s);
    refusedSave(u"Distribution Code box 7 is required."_s);
    enter(u"txt7"_s, u"g"_s);
    EXPECT_EQ(box(u"txt7"_s)->text(), u"G"_s);
    refusedSave(u"Please check the Taxable amount not determined - Box 2b."_s);
    const auto marks = [&] { return box(u"txt2b_1"_s)->text() + u'|' + box(u"txt2b_2"_s)->text(); };
    click(box(u"txt2b_1"_s));
    EXPECT_EQ(marks(), u"X|"_s);
    click(box(u"txt2b_2"_s));
    EXPECT_EQ(marks(), u"|X"_s);
    click(box(u"txt2b_1"_s));
    EXPECT_EQ(marks(), u"X|"_s);
    retype(u"txt2a"_s, u"10"_s);
    refusedSave(u"When the Taxable amount not determined box (2b) is checked \r\nand the IRA/SEP/SIMPLE box "
                "is not checked, \r\nthe Taxable Amount in box (2a) must be zero."_s);
    retype(u"txt2a"_s, u"0"_s);
    EXPECT_EQ(box(u"txt2a"_s)->text(), u"0.00"_s);
    expectUnchanged(before);

    // Box 9a above 99 and box 11 after the tax year: told, the focus back, the text kept.
    prompts.expectMsgBox(u"Please enter correct percentage."_s, vbOK, u"Invalid Percentage"_s);
    retype(u"txt9aPercent"_s, u"150"_s);
    EXPECT_EQ(focused(), box(u"txt9aPercent"_s));
    EXPECT_EQ(box(u"txt9aPercent"_s)->text(), u"150"_s);
    retype(u"txt9aPercent"_s, {});
    prompts.expectMsgBox(u"Invalid year. Please select correct year."_s, vbOK, titled);
    retype(u"txtDate"_s, u"2014"_s);
    EXPECT_EQ(focused(), box(u"txtDate"_s));
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"2014"_s);
    retype(u"txtDate"_s, {});

    // The second state line without state tax: saved whole, and the payer's number for it recorded.
    const QString form1 = herForm(u"1"_s, u"TXTGROSSDIST || TXT7 || TXTSTATE_1 || FINISHED"_s);
    enter(u"txtState_2"_s, u"ne"_s);
    EXPECT_EQ(box(u"txtState_2"_s)->text(), u"NE"_s);
    enter(u"txtStateLn_2"_s, u"NE-1"_s);
    enter(u"txt12_2"_s, u"100"_s);
    click(list->cmdSave);
    const QString line2 = u"TXTSTATE_2 || '|' || TXTSTATELN_2 || '|' || TXT12_2 || '|' || TXT10_2"_s;
    EXPECT_EQ(herForm(u"2"_s, line2), u"NE|NE-1|100.00|"_s);
    EXPECT_EQ(herForm(u"2"_s, u"TXTGROSSDIST || '|' || TXT2a || '|' || TXT2b_1 || '|' || TXT7"_s),
        u"5000.00|0.00|X|G"_s);
    EXPECT_EQ(
        vexa::test::rowsOf(handle(),
            u"SELECT Comp_ID, State, StateID FROM StateID WHERE Comp_ID = '65-5550466' ORDER BY State"_s),
        (QStringList { u"65-5550466|CO|55-504660"_s, u"65-5550466|NE|NE-1"_s }));
    EXPECT_EQ(herForm(u"1"_s, u"TXTGROSSDIST || TXT7 || TXTSTATE_1 || FINISHED"_s), form1);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"5000.00     2"_s));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    retype(u"txt12_2"_s, {});
    click(list->cmdSave);
    EXPECT_EQ(herForm(u"2"_s, line2), u"NE|NE-1||"_s);

    // 3. Delete form 2: its row and its account number go; her first form keeps her finished.
    EXPECT_EQ(
        row(u"ControlID"_s, u"COUNT(*)"_s, u"CompanyID = 3 AND PersID = 1 AND ClientID = '2'"_s), u"1"_s);
    prompts.expectMsgBox(
        u"Are you sure you want to delete this tax transaction?"_s, vbYes, u"Transaction Deletion"_s);
    click(list->cmdDelete);
    EXPECT_EQ(herForm(u"2"_s, u"COUNT(*)"_s), u"0"_s);
    EXPECT_EQ(
        row(u"ControlID"_s, u"COUNT(*)"_s, u"CompanyID = 3 AND PersID = 1 AND ClientID = '2'"_s), u"0"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 4. Renamed: her rows keep the apostrophe by the stored rule, the copies give it back.
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    retype(u"txt_EE_LName"_s, u"O'Wickham"_s);
    click(list->cmdSave);
    const QString stored = herForm(u"1"_s, u"R_LNAME"_s);
    EXPECT_EQ(stored, u"O\"Wickham"_s);
    EXPECT_EQ(vexa::forms::findForm(u"1099R"_s)->printValue(u"R_LNAME"_s, stored), u"O'Wickham"_s);

    // 5. The print totals row of her one finished form.
    exec(u"DELETE FROM Print99R"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099R"_s), 3),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(
        row(u"Print99R"_s,
            u"P_PHONE || '|' || TXTGROSSDIST || '|' || TXT2a || '|' || TXT3 || '|' || TXTFEDTAX || '|' "
            "|| TXT5 || '|' || TXT6 || '|' || TXT8 || '|' || TXT9b || '|' || TXT10_1 || '|' || TXT10_2 || "
            "'|' || TXT12_1 || '|' || TXT12_2 || '|' || TXT13_1 || '|' || TXT13_2 || '|' || TXT15_1 || "
            "'|' || TXT15_2 || '|' || BLANK2"_s,
            u"R_LNAME = 'ZZZ'"_s),
        u"1|18600.00|18600.00|-0-|3720.00|-0-|-0-|-0-|-0-|850.00|-0-|18600.00|-0-|-0-|-0-|-0-|-0-|-0-"_s);

    closeScreen();
}

// Tab runs down the state lines of box 12 to 14, then down the local lines of 15 to 17; a state
// without its number is told once, by leaving the number box for a box off its line or by a click on
// Save straight out of it, and the focus goes back to the line's state box.
TEST_F(DistributionSession, StateAndLocalLinesInTabOrderAndTheStatePairToldOnce)
{
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    const auto before = snapshots({ u"1099R"_s, u"PERSON"_s, u"ControlID"_s, u"StateID"_s });
    const QStringList order { u"txt10_1"_s, u"txtState_1"_s, u"txtStateLn_1"_s, u"txt12_1"_s, u"txt10_2"_s,
        u"txtState_2"_s, u"txtStateLn_2"_s, u"txt12_2"_s, u"txt13_1"_s, u"txt14_1"_s, u"txt15_1"_s,
        u"txt13_2"_s, u"txt14_2"_s, u"txt15_2"_s };
    click(box(order.first()));
    QStringList visited { focused()->objectName() };
    while (visited.size() < order.size()) {
        tab();
        visited << focused()->objectName();
    }
    EXPECT_EQ(visited, order);

    const QString pair = u"For Box 13 both State Code and ID must be entered."_s;
    const QString title = titled + u" - 1099-R"_s;
    enter(u"txtState_2"_s, u"ne"_s);
    ASSERT_EQ(focused(), box(u"txtStateLn_2"_s));
    // Tab goes on to the line's distribution: the line is being filled, nothing is told.
    tab();
    ASSERT_EQ(focused(), box(u"txt12_2"_s));
    // Left for a box off the line, the number box tells; the focus goes back to the line's state.
    click(box(u"txtStateLn_2"_s));
    prompts.expectMsgBox(pair, vbOK, title);
    click(box(u"txt13_1"_s));
    EXPECT_EQ(focused(), box(u"txtState_2"_s));
    // Save after that is an act of its own: told again.
    refusedSave(pair);
    // Save clicked while the number box has the focus: one message, the focus back on the state.
    click(box(u"txtStateLn_2"_s));
    prompts.expectMsgBox(pair, vbOK, title);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txtState_2"_s));
    EXPECT_EQ(box(u"txtState_2"_s)->text(), u"NE"_s);
    expectUnchanged(before);
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: a filled form with both state lines.
TEST_F(DistributionSession, DISABLED_Screenshot)
{
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    enter(u"txtState_2"_s, u"ne"_s);
    enter(u"txtStateLn_2"_s, u"NE-1"_s);
    enter(u"txt12_2"_s, u"999999999.99"_s);
    enter(u"txt14_2"_s, u"Lincoln"_s);
    screenshot(u"frm1099R.png"_s);
}

// ---- 1099-DIV --------------------------------------------------------------------------------------

class DividendSession : public FormSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        begin(u"1099DIV"_s, u"Demo Prairie Savings Bank"_s);
    }
    QString dividends(const QString& where, const QString& columns)
    {
        return row(u"1099DIV"_s, columns, u"COMPFEDID = 2 AND "_s + where);
    }
};

TEST_F(DividendSession, TriedAsANewUserWould)
{
    // 1. Aylesworth in the right list, his form as stored.
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    EXPECT_EQ(box(u"txtDividends"_s)->text(), u"940.00"_s);
    EXPECT_EQ(box(u"txtQualifiedDiv"_s)->text(), u"610.00"_s);
    EXPECT_EQ(box(u"txtTotalGain"_s)->text(), u"155.00"_s);

    // 2. The print totals row of his one finished form.
    exec(u"DELETE FROM Print99DIV"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099DIV"_s), 2),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(
        row(u"Print99DIV"_s,
            u"P_PHONE || '|' || ORD_DIV || '|' || QUA_DIV || '|' || CAP_GAIN || '|' || UNS_12GN || '|' || "
            "SECT_12GN || '|' || GAIN_28RT || '|' || NONTX_DST || '|' || FEDTX_WH || '|' || EXPENSES || "
            "'|' || FORG_TXPD || '|' || CASH || '|' || NONCASH || '|' || EXEMPT_INT || '|' || BOND_INT || "
            "'|' || STATETAX || '|' || STATETAX2"_s,
            u"R_LNAME = 'ZZZ'"_s),
        u"1|940.00|610.00|155.00|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-|-0-"_s);

    // 3. Boxes 2b, 2c and 2d together within box 2a, in cents.
    const QString parts = u"CAP_GAIN || '|' || UNS_12GN || '|' || SECT_12GN || '|' || GAIN_28RT"_s;
    const struct {
        const char16_t* gain;
        const char16_t* b;
        const char16_t* c;
        const char16_t* d;
        bool saved;
    } cases[] = {
        { u"155.00", u"100", u"30", u"25.01", false },
        { u"155.00", u"100", u"30", u"25", true },
        { u"0.30", u"0.10", u"0.20", u"", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.d).toStdString());
        const auto before = snapshots({ u"1099DIV"_s, u"PERSON"_s });
        retype(u"txtTotalGain"_s, QString::fromUtf16(c.gain));
        retype(u"txt1250Gain"_s, QString::fromUtf16(c.b));
        retype(u"txt1202Gain"_s, QString::fromUtf16(c.c));
        retype(u"txt28Percent"_s, QString::fromUtf16(c.d));
        if (c.saved) {
            click(list->cmdSave);
            EXPECT_EQ(dividends(u"PERSID = 2"_s, parts),
                QStringList({ QString::fromUtf16(c.gain), box(u"txt1250Gain"_s)->text(),
                                box(u"txt1202Gain"_s)->text(), box(u"txt28Percent"_s)->text() })
                    .join(u'|'));
        } else {
            refusedSave(u"Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."_s);
            expectUnchanged(before);
        }
    }

    // 4. Box 7 in capitals, unformatted; stored by the apostrophe rule, printed with its apostrophe.
    retype(u"txtPossession"_s, u"cote d'ivoire"_s);
    EXPECT_EQ(box(u"txtPossession"_s)->text(), u"COTE D'IVOIRE"_s);

    // 5. The first state line: the bank has no number for Iowa, so the box waits for one. A second
    // line with a state alone is told on leaving its number for a box off the line, and refused on
    // Save; a click on the state to take it out again is mending the pair, which is not refused.
    enter(u"txtState"_s, u"ia"_s);
    EXPECT_EQ(box(u"txtState"_s)->text(), u"IA"_s);
    EXPECT_EQ(box(u"txtStateID"_s)->text(), QString());
    type(u"txtStateID"_s, u"IA-77"_s);
    tab();
    const QString pair = u"Please enter State in Box 12 and Payer's State No. in Box 13."_s;
    enter(u"txtState2"_s, u"MN"_s);
    ASSERT_EQ(focused(), box(u"txtStateID2"_s));
    // Tab goes on to the line's tax: still the line.
    tab();
    EXPECT_EQ(focused(), box(u"txtStateTax2"_s));
    // Save straight out of the number box: told as the box is left, the click used up.
    click(box(u"txtStateID2"_s));
    refusedSave(pair);
    EXPECT_EQ(focused(), box(u"txtStateID2"_s));
    // Each click on Save is told once: the next by the save, which names the state.
    refusedSave(pair);
    EXPECT_EQ(focused(), box(u"txtState2"_s));
    click(box(u"txtStateID2"_s));
    refusedSave(pair);
    ASSERT_EQ(focused(), box(u"txtStateID2"_s));
    // From box 13 into box 12 to take the state out: nothing told.
    retype(u"txtState2"_s, {});
    click(list->cmdSave);
    const QString stored = dividends(u"PERSID = 2"_s, u"FORUS_POS"_s);
    EXPECT_EQ(stored, u"COTE D\"IVOIRE"_s);
    EXPECT_EQ(vexa::forms::findForm(u"1099DIV"_s)->printValue(u"FORUS_POS"_s, stored), u"COTE D'IVOIRE"_s);
    EXPECT_EQ(dividends(u"PERSID = 2"_s, u"STATE || '|' || STATEID || '|' || STATE2"_s), u"IA|IA-77|"_s);

    // 6. A new payee: withheld tax alone is no amount; investment expenses are, though not finished;
    // ordinary dividends finish her form.
    prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
    click(list->cmdNew);
    type(u"txt_EE_SSN"_s, u"809112233"_s);
    tab();
    enter(u"txt_EE_FName"_s, u"Dana"_s);
    enter(u"txt_EE_LName"_s, u"O'Neil"_s);
    enter(u"txtFedTax"_s, u"50"_s);
    const auto noNewPayee = snapshots({ u"1099DIV"_s, u"PERSON"_s });
    refusedSave(u"Please enter at least one amount."_s);
    expectUnchanged(noNewPayee);
    enter(u"txtExpenses"_s, u"40"_s);
    click(list->cmdSave);
    const QString dana
        = u"PERSID = (SELECT PERSID FROM PERSON WHERE COMPANYID = 2 AND SSN = '809-11-2233')"_s;
    const QString herSwitch = u"SELECT [1099DIV] FROM PERSON WHERE COMPANYID = 2 AND SSN = '809-11-2233'"_s;
    EXPECT_EQ(dividends(dana, u"ID_CLIENT || '|' || FEDTX_WH || '|' || EXPENSES || '|' || FINISHED"_s),
        u"1|50.00|40.00|0"_s);
    EXPECT_EQ(value(herSwitch).toInt(), 0);
    clickLine(list->lstEmployee, u"O'Neil"_s);
    ASSERT_EQ(box(u"txtExpenses"_s)->text(), u"40.00"_s);
    retype(u"txtDividends"_s, u"12"_s);
    click(list->cmdSave);
    EXPECT_EQ(dividends(dana, u"ORD_DIV || '|' || FINISHED"_s), u"12.00|-1"_s);
    EXPECT_EQ(value(herSwitch).toInt(), -1);

    // 7. Renamed here: his other forms under the bank follow, the other payer's rows do not.
    const auto cabinet = snapshots({ u"1099MISC"_s, u"W2"_s });
    const auto cabinetPeople = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    retype(u"txt_EE_LName"_s, u"O'Aylesworth"_s);
    click(list->cmdSave);
    for (const QString& t : { u"1099DIV"_s, u"1099INT"_s })
        EXPECT_EQ(row(t, u"GROUP_CONCAT(DISTINCT R_LNAME)"_s, u"COMPFEDID = 2 AND PERSID = 2"_s),
            u"O\"Aylesworth"_s);
    expectUnchanged(cabinet);
    EXPECT_TRUE(vexa::test::sameRows(cabinetPeople, snapshot(u"PERSON"_s, u"COMPANYID = 1"_s)));

    closeScreen();
}

TEST_F(DividendSession, DISABLED_Screenshot)
{
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    enter(u"txtPossession"_s, u"cote d'ivoire"_s);
    enter(u"txtState"_s, u"ia"_s);
    enter(u"txtStateID"_s, u"IA-77"_s);
    enter(u"txtStateTax"_s, u"999999999.99"_s);
    enter(u"txtState2"_s, u"mn"_s);
    enter(u"txtStateID2"_s, u"MN-12345678"_s);
    screenshot(u"frm1099DIV.png"_s);
}

// ---- 1099-B ----------------------------------------------------------------------------------------

class BrokerSession : public FormSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        begin(u"1099B"_s, u"Demo Prairie Savings Bank"_s);
    }
    // Colewood is recipient 1 of payer 2.
    QString herForm(const QString& number, const QString& columns)
    {
        return row(u"1099B"_s, columns, u"COMPFEDID = 2 AND PERSID = 1 AND ID_CLIENT = '%1'"_s.arg(number));
    }
    int herSwitch()
    {
        return value(u"SELECT [1099B] FROM PERSON WHERE COMPANYID = 2 AND PERSID = 1"_s).toInt();
    }
};

TEST_F(BrokerSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1099B"_s), 0);
    // 1. The date of sale as typed with one-digit parts; a year after the tax year is refused.
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    retype(u"txtBox1A"_s, u"1/2/2013"_s);
    EXPECT_EQ(box(u"txtBox1A"_s)->text(), u"01/02/2013"_s);
    prompts.expectMsgBox(u"The year cannot be greater than current year."_s, vbOK, u"Invalid Year"_s);
    retype(u"txtBox1A"_s, u"01/15/2014"_s);
    EXPECT_EQ(focused(), box(u"txtBox1A"_s));
    retype(u"txtBox1A"_s, u"01/02/2013"_s);

    // 2. Acquired after the sale: told on leaving, refused on Save.
    const QString order = u"1a Date must be greater than 1b Date if 1b Date is not blank."_s;
    const auto before = snapshots({ u"1099B"_s, u"PERSON"_s, u"ControlID"_s });
    prompts.expectMsgBox(order, vbOK, titled + u" - 1099-B"_s);
    retype(u"txtBox1B"_s, u"03/01/2013"_s);
    // Back in the box it judged, its text selected.
    QCoreApplication::processEvents();
    EXPECT_EQ(focused(), box(u"txtBox1B"_s));
    EXPECT_EQ(box(u"txtBox1B"_s)->selectedText(), u"03/01/2013"_s);
    refusedSave(order);
    expectUnchanged(before);
    retype(u"txtBox1B"_s, u"12/01/2012"_s);

    // 3. The two marks of box 1c exclude each other, by click and by key.
    const auto term = [&] { return box(u"txtBox1cA"_s)->text() + u'|' + box(u"txtBox1cB"_s)->text(); };
    click(box(u"txtBox1cA"_s));
    click(box(u"txtBox1cB"_s));
    EXPECT_EQ(term(), u"|X"_s);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), box(u"txtBox1cA"_s));
    QTest::keyClicks(focused(), u"x"_s);
    tab();
    EXPECT_EQ(term(), u"X|"_s);

    // 4. A signed amount, a quantity as typed, and a state line without state tax kept whole, here
    // and on another payer's form.
    exec(u"INSERT INTO [1099B] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, BOX13, BOX14, BOX15, FINISHED) VALUES "
         "(1, 3, '1', '803-45-0303', 'IL', 'IL-5', '', 0)"_s);
    const auto cabinet = snapshot(u"1099B"_s, u"COMPFEDID = 1"_s);
    retype(u"txtBox2A"_s, u"-150"_s);
    EXPECT_EQ(box(u"txtBox2A"_s)->text(), u"-150.00"_s);
    retype(u"txtBox1E"_s, u"10.5"_s);
    EXPECT_EQ(box(u"txtBox1E"_s)->text(), u"10.5"_s);
    enter(u"txtBox13"_s, u"ia"_s);
    EXPECT_EQ(box(u"txtBox13"_s)->text(), u"IA"_s);
    enter(u"txtBox14"_s, u"IA-77"_s);
    click(list->cmdSave);
    EXPECT_EQ(
        herForm(u"1"_s,
            u"BOX1A || '|' || BOX1B || '|' || BOX1C_SHORT || BOX1C_LONG || '|' || BOX1E || '|' || BOX2A || "
            "'|' || BOX13 || '|' || BOX14 || '|' || BOX15 || '|' || FINISHED"_s),
        u"01/02/2013|12/01/2012|X|10.5|-150.00|IA|IA-77||-1"_s);
    EXPECT_EQ(herSwitch(), -1);
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"1099B"_s, u"COMPFEDID = 1"_s)));

    // 5. Contracts on a form of their own: box 12 the total of boxes 9 to 11, to the cent.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    prompts.expectMsgBox(
        u"Would you like to create new \r\n1099B tax for the SAME recipient?"_s, vbYes, u"New 1099-B"_s);
    click(list->cmdNew);
    const QString totalMessage = u"Box 12 should be a total of 9+10+11."_s;
    retype(u"txtBox9"_s, u"0.10"_s);
    retype(u"txtBox10"_s, u"0.20"_s);
    retype(u"txtBox11"_s, u"0"_s);
    const struct {
        const char16_t* total;
        bool saved;
    } totals[] = { { u"0.31", false }, { u"0.30", true } };
    for (const auto& t : totals) {
        SCOPED_TRACE(QString::fromUtf16(t.total).toStdString());
        const auto forms = snapshots({ u"1099B"_s });
        if (!t.saved)
            prompts.expectMsgBox(totalMessage, vbOK, titled + u" - 1099-B"_s);
        retype(u"txtBox12"_s, QString::fromUtf16(t.total));
        if (t.saved) {
            click(list->cmdSave);
            EXPECT_EQ(
                herForm(u"2"_s, u"BOX9 || '|' || BOX10 || '|' || BOX11 || '|' || BOX12 || '|' || FINISHED"_s),
                u"0.10|0.20|0.00|0.30|-1"_s);
        } else {
            refusedSave(totalMessage);
            expectUnchanged(forms);
        }
    }
    // The chooser's line of a form without a date of sale is its number alone.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    choose(screen->cboAmount, screen->cboAmount->findText(u"     2"_s));
    ASSERT_EQ(screen->idClient(), u"2"_s);
    retype(u"txtBox2A"_s, u"1"_s);
    refusedSave(u"Boxes 9-12 are used, boxes 1-3 and 5-7 should not be used."_s);
    retype(u"txtBox2A"_s, {});

    // 6. Withheld tax alone is saved, not finished; her first forms keep her switch on.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    prompts.expectMsgBox(
        u"Would you like to create new \r\n1099B tax for the SAME recipient?"_s, vbYes, u"New 1099-B"_s);
    click(list->cmdNew);
    enter(u"txtBox4"_s, u"50"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForm(u"3"_s, u"BOX4 || '|' || FINISHED"_s), u"50.00|0"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 7. The print totals row of her two finished forms.
    exec(u"DELETE FROM Print99B"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099B"_s), 2),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(
        row(u"Print99B"_s,
            u"P_PHONE || '|' || BOX2A || '|' || BOX3 || '|' || BOX4 || '|' || BOX5 || '|' || BOX7 || '|' || "
            "BOX9 || '|' || BOX10 || '|' || BOX11 || '|' || BOX12 || '|' || BOX15"_s,
            u"R_LNAME = 'ZZZ'"_s),
        u"2|-150.00|-0-|-0-|-0-|-0-|0.10|0.20|-0-|0.30|-0-"_s);

    closeScreen();
}

// A state number left without its state is told when its box is left; Save clicked straight out of
// the box tells it once.
TEST_F(DividendSession, AStateNumberWithoutItsStateIsToldOncePerClick)
{
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    const auto before = snapshots({ u"1099DIV"_s, u"PERSON"_s, u"StateID"_s });
    const QString pair = u"Please enter State in Box 12 and Payer's State No. in Box 13."_s;
    type(u"txtStateID2"_s, u"MN-4"_s);
    prompts.expectMsgBox(pair, vbOK, titled + u" - 1099-DIV"_s);
    click(list->cmdSave);
    expectUnchanged(before);
    // Another click on Save is another refusal, told again.
    refusedSave(pair);
    expectUnchanged(before);
}

// A new form for a TIN the payer's recipients already have: the recipient's names come, and the
// form starts at the box it begins with (the date of a sale, of a closing, of the event), else at its
// first amount.
class KnownTinSession : public FormSession {
protected:
    void SetUp() override { ScreenFixture::SetUp(); }
};

TEST_F(KnownTinSession, TheKnownRecipientsFormStartsAtItsFirstBox)
{
    const struct {
        const char16_t *key, *payer, *tin, *lastName, *first;
    } cases[] = {
        { u"1099B", u"Demo Prairie Savings Bank", u"804520404", u"Colewood", u"txtBox1A" },
        { u"1099S", u"Demo Cabinet Works Inc", u"801240101", u"Hollister", u"txtDate" },
        { u"1099C", u"Demo Prairie Savings Bank", u"804520404", u"Colewood", u"txtDate" },
        { u"1099MISC", u"Demo Cabinet Works Inc", u"802310202", u"Quenby", u"txtRent" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        begin(QString::fromUtf16(c.key), QString::fromUtf16(c.payer));
        click(list->cmdNew);
        ASSERT_EQ(focused(), box(u"txt_EE_SSN"_s));
        QTest::keyClicks(focused(), QString::fromUtf16(c.tin));
        tab();
        EXPECT_EQ(box(u"txt_EE_LName"_s)->text(), QString::fromUtf16(c.lastName));
        EXPECT_EQ(focused(), box(QString::fromUtf16(c.first)));
        click(list->cmdDelete); // Cancel
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BrokerSession, DISABLED_Screenshot)
{
    clickLine(list->lstEmployee, u"Colewood"_s);
    enter(u"txtBox1A"_s, u"01/02/2013"_s);
    enter(u"txtBox1B"_s, u"12/01/2012"_s);
    enter(u"txtBox2A"_s, u"-999999999.99"_s);
    enter(u"txtBox8A"_s, u"100 SH O'NEIL MOTORS COMMON STOCK"_s);
    enter(u"txtBox13"_s, u"ia"_s);
    enter(u"txtBox14"_s, u"IA-77"_s);
    screenshot(u"frm1099B.png"_s);
}

} // namespace
