// A new user's first sessions with the 1099-S and the 5498 on the demonstration file, through the
// tax form list window and the family's entry screen: the closing date and its chooser line, the note
// lines, the retirement form's date kept as a date, its year box and its rule between boxes 1 and 6,
// the print totals and the import of the generated workbook.
#include "FormSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "platform/ui/WindowPlacement.h"

#include "support/UserInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;
using vexa::test::input::clickLine;

namespace {

const QString yearMessage = u"The year cannot be greater than current year."_s;

// ---- 1099-S ---------------------------------------------------------------------------------------

class SaleSession : public vexa::test::FormSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099S"_s, u"Demo Cabinet Works Inc"_s);
    }
    // Hollister is recipient 1 of payer 1.
    QString herForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(TXTDATE, '') || ':' || "
            "COALESCE(GROSS_PROC, '') || ':' || COALESCE(REAL_TAX, '') || ':' || COALESCE(TXT_NOTE1, '') "
            "|| ':' || COALESCE(CHKBOX4, '') || ':' || FINISHED, ' ') FROM (SELECT * FROM [1099S] "
            "WHERE COMPFEDID = 1 AND PERSID = 1 ORDER BY CAST(ID_CLIENT AS INTEGER))"_s)
            .toString();
    }
    int herSwitch()
    {
        return value(u"SELECT [1099S] FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt();
    }
};

TEST_F(SaleSession, TriedAsANewUserWould)
{
    const QString title = programTitle() + u" - 1099-S"_s;
    const QString dateMessage = u"Please enter a valid date in Box 1."_s;
    ASSERT_EQ(count(u"1099S"_s), 0);

    // 1. Hollister from the left list: the closing date, a year past the tax year refused and
    // mended, the gross proceeds, a note line of 39 characters and the set-only mark.
    clickLine(list->lstEmployee, u"Hollister"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtDate"_s, u"7/15/2013"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"07/15/2013"_s);
    prompts.expectMsgBox(yearMessage, vbOK, u"Invalid Year"_s);
    retype(u"txtDate"_s, u"07/15/2014"_s);
    EXPECT_EQ(focused(), box(u"txtDate"_s));
    retype(u"txtDate"_s, u"07/15/2013"_s);
    enter(u"txtProceeds"_s, u"250000"_s);
    EXPECT_EQ(box(u"txtProceeds"_s)->text(), u"250,000.00"_s);
    enter(u"txtNote1"_s, u"Lot 7, O'Hare Estates"_s);
    prompts.expectMsgBox(u"The text is too long: the box holds 39 characters."_s, vbOK);
    enter(u"txtNote2"_s, QString(40, u'x'));
    EXPECT_EQ(box(u"txtNote2"_s)->text(), QString(39, u'x'));
    retype(u"txtNote2"_s, {});
    click(box(u"txtConsiderations"_s));
    click(box(u"txtConsiderations"_s));
    EXPECT_EQ(box(u"txtConsiderations"_s)->text(), u"X"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:07/15/2013:250000.00::Lot 7, O\"Hare Estates:X:-1"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 2. A further form: box 5 without a date is refused and writes nothing; dated, it is form 2.
    const auto newQuestion = [&] {
        clickLine(list->lstFinishedW2, u"Hollister"_s);
        prompts.expectMsgBox(
            u"Would you like to create new \r\n1099S tax for the SAME recipient?"_s, vbYes, u"New 1099-S"_s);
        click(list->cmdNew);
    };
    newQuestion();
    std::vector<vexa::test::TableSnapshot> before;
    for (const QString& t : { u"1099S"_s, u"PERSON"_s, u"ControlID"_s })
        before.push_back(snapshot(t));
    enter(u"txtRealEstate"_s, u"100"_s);
    prompts.expectMsgBox(dateMessage, vbOK, title);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    enter(u"txtDate"_s, u"08/01/2013"_s);
    click(list->cmdSave);
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    EXPECT_EQ(
        chooserItems(), (QStringList { u"07/15/2013    250000.00      1"_s, u"08/01/2013          2"_s }));
    EXPECT_EQ(screen->lblTaxCount->text(), u"This client has: 2 forms."_s);

    // 3. A date alone is refused and writes nothing; a box 2 of zero is an amount.
    newQuestion();
    enter(u"txtDate"_s, u"09/01/2013"_s);
    for (auto& t : before)
        t = snapshot(t.table);
    prompts.expectMsgBox(u"Please enter an amount in at least one Box 2 or 5."_s, vbOK, title);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    enter(u"txtProceeds"_s, u"0"_s);
    EXPECT_EQ(box(u"txtProceeds"_s)->text(), u"0.00"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(),
        u"1:07/15/2013:250000.00::Lot 7, O\"Hare Estates:X:-1 2:08/01/2013::100.00:::-1 "
        "3:09/01/2013:0.00::::-1"_s);

    // 4. Form 2 deleted: only its row goes, and her switch stays on.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    choose(screen->cboAmount, 1);
    ASSERT_EQ(screen->idClient(), u"2"_s);
    prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
    click(list->cmdDelete);
    EXPECT_EQ(herForms(), u"1:07/15/2013:250000.00::Lot 7, O\"Hare Estates:X:-1 3:09/01/2013:0.00::::-1"_s);
    EXPECT_EQ(herSwitch(), -1);

    // 5. The totals row of the two forms; the print copy of a note line has its apostrophe.
    const vexa::forms::FormDescriptor& sale = *vexa::forms::findForm(u"1099S"_s);
    exec(u"DELETE FROM Print99S"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(sale, 1), vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print99S"_s, u"P_PHONE || '|' || GROSS_PROC || '|' || REAL_TAX"_s, u"R_LNAME = 'ZZZ'"_s),
        u"2|250000.00|-0-"_s);
    EXPECT_EQ(sale.printValue(u"TXT_NOTE1"_s, u"Lot 7, O\"Hare Estates"_s), u"Lot 7, O'Hare Estates"_s);

    // 6. The generated workbook: a row without a date, or with a date and no amount, takes its TIN's
    // rows out; her TIN gets form 4 beside the numbers she has; Overwrite replaces the payer's forms.
    const QList<vexa::test::SheetRow> rows {
        { { u"FIRSTNAME"_s, u"Avery"_s }, { u"LASTNAME"_s, u"Hollister"_s }, { u"TIN"_s, u"801-24-0101"_s },
            { u"BOX1"_s, u"10/01/2013"_s }, { u"BOX2"_s, 1000.0 }, { u"BOX4"_s, u"y"_s } },
        { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
            { u"BOX2"_s, 50.0 } },
        { { u"FIRSTNAME"_s, u"Noel"_s }, { u"LASTNAME"_s, u"Ashby"_s }, { u"TIN"_s, u"808-61-0101"_s },
            { u"BOX1"_s, u"10/02/2013"_s } },
    };
    ImportResult imported = importRows(u"1099S"_s, rows);
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(herForms(),
        u"1:07/15/2013:250000.00::Lot 7, O\"Hare Estates:X:-1 3:09/01/2013:0.00::::-1 "
        "4:10/01/2013:1000.00:::X:-1"_s);
    EXPECT_EQ(errorList(u"1099S"_s),
        (QStringList { u"808-61-0101|Ashby|Please enter an amount in at least one Box 2 or 5."_s,
            u"809-52-0101|Dandridge|No Date"_s }));
    imported = importRows(u"1099S"_s, rows, ImportMode::Overwrite);
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(herForms(), u"1:10/01/2013:1000.00:::X:-1"_s);
    EXPECT_EQ(count(u"1099S"_s, u"COMPFEDID = 1"_s), 1);

    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
}

// Under the four lines of box 3, what the e-file takes of them.
TEST_F(SaleSession, TheEfileLimitStandsUnderBox3)
{
    auto* note = screen->findChild<QLabel*>(u"lblFixedNote1"_s);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), u"Maximum characters allow for E-file in this field = 39"_s);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(vexa::ui::TextFits(note));
    const QRect last = box(u"txtNote4"_s)->geometry();
    EXPECT_GT(note->geometry().top(), last.bottom());
    EXPECT_EQ(note->geometry().left(), last.left());
    EXPECT_LT(
        note->geometry().bottom(), screen->findChild<QLabel*>(u"lblConsiderations"_s)->geometry().top());
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: box 3's four lines filled.
TEST_F(SaleSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Hollister"_s);
    enter(u"txtDate"_s, u"07/15/2013"_s);
    enter(u"txtProceeds"_s, u"250000"_s);
    for (const QString& line : { u"txtNote1"_s, u"txtNote2"_s, u"txtNote3"_s, u"txtNote4"_s })
        enter(line, QString(39, u'W'));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099S.png"_s)));
}

// ---- 5498 -----------------------------------------------------------------------------------------

class RetirementSession : public vexa::test::FormSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"5498"_s, u"Demo Retirement Plan Trust"_s);
    }
    // Wickham-Tate is recipient 1 of payer 3.
    QString herForms()
    {
        return value(
            u"SELECT GROUP_CONCAT(ID_CLIENT || ':' || COALESCE(IRA_CONTRI, '') || ':' || "
            "COALESCE(MARKET, '') || ':' || COALESCE(INSURANCE, '') || ':' || COALESCE(IRA, '') || ':' "
            "|| COALESCE(RMD, '') || ':' || COALESCE(RMDDATE, 'NULL') || ':' || COALESCE(TXT13B, '') || "
            "':' || FINISHED, ' ') FROM (SELECT * FROM [5498] WHERE COMPFEDID = 3 AND PERSID = 1 ORDER "
            "BY ID_CLIENT)"_s)
            .toString();
    }
};

TEST_F(RetirementSession, TriedAsANewUserWould)
{
    const QString title = programTitle() + u" - 5498"_s;
    const QString dateMessage = u"Please enter a valid date in Box 12a - XX/XX/XXXX."_s;
    ASSERT_EQ(count(u"5498"_s), 0);

    // 1. Wickham-Tate from the left list: amounts, two marks, the RMD date and a year of two digits.
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    EXPECT_EQ(screen->idClient(), u"1"_s);
    enter(u"txtIRA"_s, u"5500"_s);
    EXPECT_EQ(box(u"txtIRA"_s)->text(), u"5,500.00"_s);
    enter(u"txtMarket"_s, u"48210.55"_s);
    click(box(u"chkIRA"_s));
    click(box(u"chkIRA"_s)); // a click sets, never clears
    click(box(u"txtRMD"_s));
    enter(u"txtDate"_s, u"12312014"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"12/31/2014"_s);
    prompts.expectMsgBox(u"Invalid year. Please select correct year."_s, vbOK, programTitle());
    enter(u"txt13b"_s, u"13"_s);
    EXPECT_EQ(focused(), box(u"txt13b"_s));
    retype(u"txt13b"_s, {});
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:5500.00:48210.55::X:X:2014-12-31::-1"_s);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    EXPECT_EQ(box(u"txtDate"_s)->text(), u"12/31/2014"_s);
    EXPECT_EQ(chooserItems(), QStringList { u"48210.55     1"_s });

    // 2. The RMD date is due by April 1 of the year after the RMD year at the latest.
    const struct {
        const char16_t* typed;
        const QString* message;
        const char16_t* shown;
    } dates[] = {
        { u"13/45/2013", &dateMessage, u"13/45/2013" },
        { u"07/01/2016", &yearMessage, u"07/01/2016" },
        { u"04012015", nullptr, u"04/01/2015" },
    };
    for (const auto& d : dates) {
        if (d.message)
            prompts.expectMsgBox(*d.message, vbOK, d.message == &dateMessage ? title : u"Invalid Year"_s);
        retype(u"txtDate"_s, QString::fromUtf16(d.typed));
        EXPECT_EQ(box(u"txtDate"_s)->text(), QString::fromUtf16(d.shown));
    }

    // 3. A second form: box 6 without box 1 is refused; with box 1 it is form 2. The dates tried on
    // the first form are let go.
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    prompts.expectMsgBox(u"Save the changes to the 5498 form of Eleanor P Wickham-Tate first?"_s, vbNo);
    prompts.expectMsgBox(
        u"Would you like to create new \r\n5498 tax for the SAME participant?"_s, vbYes, u"New 5498"_s);
    click(list->cmdNew);
    const auto forms = snapshot(u"5498"_s);
    enter(u"txtInsurance"_s, u"20"_s);
    prompts.expectMsgBox(u"Please enter an amount in Box 1."_s, vbOK, u"5498 Tax"_s);
    click(list->cmdSave);
    EXPECT_EQ(prompts.records().back().buttons, vbOKOnly + vbInformation);
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"5498"_s)));
    EXPECT_EQ(focused(), box(u"txtIRA"_s));
    enter(u"txtIRA"_s, u"20"_s);
    click(list->cmdSave);
    EXPECT_EQ(herForms(), u"1:5500.00:48210.55::X:X:2014-12-31::-1 2:20.00::20.00:::NULL::-1"_s);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    EXPECT_EQ(chooserItems(), (QStringList { u"48210.55     1"_s, u"     2"_s }));

    // 5. The totals row of her two forms.
    exec(u"DELETE FROM Print5498"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"5498"_s), 3),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print5498"_s, u"P_PHONE || '|' || IRA_CONTRI || '|' || MARKET"_s, u"R_LNAME = 'ZZZ'"_s),
        u"2|5520.00|48210.55"_s);

    // 4. The generated workbook: a date and an empty box 12a are imported, as a date and as NULL;
    // a text that is no date is listed and stays out.
    const ImportResult imported = importRows(u"5498"_s,
        {
            { { u"FIRSTNAME"_s, u"Kieran"_s }, { u"LASTNAME"_s, u"Dell"_s }, { u"TIN"_s, u"807-12-0707"_s },
                { u"BOX1"_s, 100.0 }, { u"BOX12A"_s, u"12/31/2013"_s } },
            { { u"FIRSTNAME"_s, u"Rue"_s }, { u"LASTNAME"_s, u"Dandridge"_s }, { u"TIN"_s, u"809-52-0101"_s },
                { u"BOX1"_s, 200.0 } },
            { { u"FIRSTNAME"_s, u"Quill"_s }, { u"LASTNAME"_s, u"Latimer"_s }, { u"TIN"_s, u"809-41-0909"_s },
                { u"BOX1"_s, 300.0 }, { u"BOX12A"_s, u"soon"_s } },
        },
        ImportMode::Add, 3);
    ASSERT_TRUE(imported.done()) << imported.message.toStdString();
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT R_SSN, IRA_CONTRI, COALESCE(RMDDATE, 'NULL') FROM [5498] WHERE COMPFEDID = 3 AND "
                  "PERSID <> 1 ORDER BY R_SSN"_s),
        (QStringList { u"807-12-0707|100.00|2013-12-31"_s, u"809-52-0101|200.00|NULL"_s }));
    EXPECT_EQ(errorList(u"5498"_s, 3),
        (QStringList { u"807-12-0707|Dell|"_s + vexa::forms::noAddressNote(),
            u"809-41-0909|Latimer|Not a date: Box 12a date (show the column as mm/dd/yyyy)"_s,
            u"809-52-0101|Dandridge|"_s + vexa::forms::noAddressNote() }));
    EXPECT_EQ(count(u"5498"_s, u"RMDDATE LIKE '%1111%'"_s), 0);
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: the 5498 screen with a form shown.
TEST_F(RetirementSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm5498.png"_s)));
}

} // namespace
