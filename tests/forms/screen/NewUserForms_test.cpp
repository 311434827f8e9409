// A new user's first sessions with the forms described as data alone on the demonstration file: the
// entry screen driven through the tax form list window, then the form's generated import workbook
// appended in Add and in Overwrite mode, as the import window runs it.
#include "ListSession.h"

#include "common/DataListWindow.h"
#include "formlist/ui/frmDataList.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "platform/ui/WindowPlacement.h"

#include "support/ImportWorkbook.h"
#include "support/UserInput.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::test::input::clickLine;

namespace {

const QString titled = programTitle();

class NewUserSession : public vexa::test::ListSession {
protected:
    // Replaces what a box holds as a user does: the text selected by the keyboard, the keys (or
    // Backspace for none), then Tab.
    void retype(const QString& name, const QString& keys)
    {
        click(box(name));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        if (keys.isEmpty())
            QTest::keyClick(focused(), Qt::Key_Backspace);
        else
            QTest::keyClicks(focused(), keys);
        tab();
    }
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE %3"_s.arg(table, columns, where)).toString();
    }
    QStringList rows(const QString& sql) { return vexa::test::rowsOf(handle(), sql, {}); }
    // The payer's error list of the form type, sorted.
    QStringList errorList(int companyId, const QString& fileType)
    {
        QStringList listed = vexa::test::rowsOf(handle(),
            u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
            { companyId, fileType });
        listed.sort();
        return listed;
    }
    // The form's generated workbook filled with `sheet`, read, staged and appended for the payer.
    void import(const QString& key, int companyId, ImportMode mode, const QList<vexa::test::SheetRow>& sheet)
    {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        const QString workbook = dir.filePath(QString::fromUtf8(form.appendGroup.fileBase) + u".xlsx"_s);
        vexa::test::writeImportWorkbook(workbook, form, sheet);
        ImportContext c;
        c.companyId = companyId;
        c.payer = { value(u"SELECT Comp_ID FROM COMPANY WHERE COMPANYID = ?"_s, { companyId }).toString(),
            value(u"SELECT Name FROM COMPANY WHERE COMPANYID = ?"_s, { companyId }).toString() };
        c.mode = mode;
        c.path = workbook;
        c.rowCount = int(sheet.size());
        const vexa::import::ImportEntry entry
            = *vexa::import::importEntry(QString::fromUtf8(form.appendGroup.entry));
        vexa::forms::ImportResult result = vexa::import::ImportTaxWorkbook(entry, c);
        if (result.done())
            result = vexa::import::AppendImportedTaxFile(entry, c);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
    }
    void closeScreen()
    {
        screen->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen);
    }
};

// ---- 1099-Q ----------------------------------------------------------------------------------------

class EducationSession : public NewUserSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099Q"_s, u"Demo Prairie Savings Bank"_s);
    }
    QLineEdit* codeName() { return box(u"lblDistribution"_s); }
    QString forms()
    {
        return rows(u"SELECT PERSID, ID_CLIENT, R_LNAME, DISTRIBUTION, PRIVATE_CHK, STATE_CHK, ESA_CHK, "
                    "Distr_Code, Distr_Name, FINISHED FROM [1099Q] WHERE COMPFEDID = 2 AND "
                    "COALESCE(DISTRIBUTION, '') <> '' "
                    "ORDER BY PERSID"_s)
            .join(u' ');
    }
};

TEST_F(EducationSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1099Q"_s), 0);
    // 1. Colewood: box 1, an unknown code, a known one, the pair of box 5, the Coverdell mark.
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_FALSE(screen->cboAmount->isVisible());
    EXPECT_FALSE(screen->lblTaxCount->isVisible());
    enter(u"txtGross"_s, u"2500"_s);
    EXPECT_EQ(box(u"txtGross"_s)->text(), u"2,500.00"_s);
    enter(u"txtCode"_s, u"a7"_s);
    EXPECT_EQ(box(u"txtCode"_s)->text(), u"7"_s);
    EXPECT_FALSE(codeName()->isVisible());
    EXPECT_EQ(codeName()->text(), QString());
    retype(u"txtCode"_s, u"1"_s);
    EXPECT_TRUE(codeName()->isVisible());
    EXPECT_EQ(codeName()->text(), u"Distributions (including transfers)"_s);
    click(box(u"txtPrivate"_s));
    click(box(u"txtState"_s));
    EXPECT_EQ(box(u"txtPrivate"_s)->text() + u'|' + box(u"txtState"_s)->text(), u"|X"_s);
    type(u"txtESA"_s, u"x"_s);
    tab();
    EXPECT_EQ(box(u"txtESA"_s)->text(), u"X"_s);
    retype(u"txtAcct"_s, u"40-0001"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(), u"1|1|Colewood|2500.00||X|X|1|Distributions (including transfers)|-1"_s);
    EXPECT_EQ(row(u"ControlID"_s, u"ClientID || '|' || AccountNumber"_s,
                  u"CompanyID = 2 AND PersID = 1 AND TaxForm = '1099Q'"_s),
        u"1|40-0001"_s);

    // 2. Box 2 alone is no amount: the save names box 1 and writes nothing.
    const auto stored = snapshot(u"1099Q"_s);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    retype(u"txtGross"_s, {});
    retype(u"txtEarnings"_s, u"40"_s);
    prompts.expectMsgBox(u"Please enter an amount in Box 1."_s, vbOK, titled + u" - 1099-Q"_s);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(stored, snapshot(u"1099Q"_s)));

    // Loading shows the stored code's name as saved.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    EXPECT_EQ(codeName()->text(), u"Distributions (including transfers)"_s);
    // The refused typing is let go as the screen closes.
    prompts.expectMsgBox(u"Save the changes to the 1099-Q form of Harriet J Colewood first?"_s, vbNo);
    closeScreen();

    // 3. The workbook: Colewood again, a new recipient marking both programs, one TIN twice. The
    // other payer's form, whose code has no name, is left as it is.
    exec(u"INSERT INTO [1099Q] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_LNAME, Distr_Code, DISTRIBUTION, "
         "FINISHED) VALUES (1, 1, '1', '801-24-0101', 'Hollister', '5', '10.00', -1)"_s);
    const auto cabinet = snapshot(u"1099Q"_s, u"COMPFEDID = 1"_s);
    const QList<vexa::test::SheetRow> sheet {
        { { u"FIRSTNAME"_s, u"Harriet"_s }, { u"LASTNAME"_s, u"Colewood"_s }, { u"TIN"_s, u"804-52-0404"_s },
            { u"BOX1"_s, 900.0 }, { u"Distr_Code"_s, u"4"_s } },
        { { u"FIRSTNAME"_s, u"Nell"_s }, { u"LASTNAME"_s, u"Prewitt"_s }, { u"TIN"_s, u"807-22-0101"_s },
            { u"BOX1"_s, 300.0 }, { u"BOX5_PRIVATE"_s, u" x"_s }, { u"BOX5_STATE"_s, u"X"_s },
            { u"Distr_Code"_s, u"5"_s } },
        { { u"FIRSTNAME"_s, u"Ott"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"807-33-0202"_s },
            { u"BOX1"_s, 100.0 } },
        { { u"FIRSTNAME"_s, u"Ott"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"807-33-0202"_s },
            { u"BOX1"_s, 200.0 } },
    };
    const QString colewood = u"1|1|Colewood|2500.00||X|X|1|Distributions (including transfers)|-1"_s;
    const QString prewitt = u"3|1|Prewitt|300.00|X|||5|Death|-1"_s;
    import(u"1099Q"_s, 2, ImportMode::Add, sheet);
    EXPECT_EQ(forms(), colewood + u' ' + prewitt);
    EXPECT_EQ(errorList(2, u"1099Q"_s),
        (QStringList { u"804-52-0404|Colewood|Recipient already has a 1099-Q"_s,
            u"807-22-0101|Prewitt|"_s + vexa::forms::noAddressNote(), u"807-33-0202|Twice|Duplicate TIN"_s,
            u"807-33-0202|Twice|Duplicate TIN"_s }));
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"1099Q"_s, u"COMPFEDID = 1"_s)));

    import(u"1099Q"_s, 2, ImportMode::Overwrite, sheet);
    EXPECT_EQ(forms(), u"1|1|Colewood|900.00||||4|Disability|-1 "_s + prewitt);
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"1099Q"_s, u"COMPFEDID = 1"_s)));
}

// ---- 1099-G ----------------------------------------------------------------------------------------

class GrantSession : public NewUserSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1099G"_s, u"Demo Retirement Plan Trust"_s);
    }
    QString forms()
    {
        return rows(u"SELECT PERSID, ID_CLIENT, R_LNAME, UNEMPLOY, BOX2AMT, FEDTAX, ATAA, STATE, STATE_ID, "
                    "STATE_TAX, ACCT_NO, FINISHED FROM [1099G] WHERE COMPFEDID = 3 ORDER BY PERSID"_s)
            .join(u' ');
    }
};

TEST_F(GrantSession, TriedAsANewUserWould)
{
    const QString year = u"Invalid year. Please select correct year."_s;
    ASSERT_EQ(count(u"1099G"_s), 0);
    // 1. Wickham-Tate: box 1, the tax year of box 3 (a year after the form's holds the focus in the
    // box), the first state line with the payer's number for the state, the account.
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    EXPECT_FALSE(screen->cboAmount->isVisible());
    enter(u"txtUnemployment"_s, u"3200"_s);
    EXPECT_EQ(box(u"txtUnemployment"_s)->text(), u"3,200.00"_s);
    click(box(u"txtBox2"_s));
    tab();
    EXPECT_NE(focused(), box(u"txtBox2"_s));
    prompts.expectMsgBox(year, vbOK, titled);
    retype(u"txtBox2"_s, u"2014"_s);
    EXPECT_EQ(focused(), box(u"txtBox2"_s));
    // Selected once the window has handled what its leaving left to do.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(box(u"txtBox2"_s)->selectedText(), u"2014"_s);
    retype(u"txtBox2"_s, u"2012"_s);
    EXPECT_NE(focused(), box(u"txtBox2"_s));
    enter(u"txtFedTax"_s, u"320"_s);
    enter(u"txtState"_s, u"co"_s);
    EXPECT_EQ(box(u"txtState"_s)->text(), u"CO"_s);
    EXPECT_EQ(box(u"txtStateID"_s)->text(), u"55-504660"_s);
    enter(u"txtStateTax"_s, u"96"_s);
    retype(u"txtAcct"_s, u"G-1"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(), u"1|1|Wickham-Tate|3200.00|2012|320.00||CO|55-504660|96.00|G-1|-1"_s);
    EXPECT_EQ(row(u"ControlID"_s, u"ClientID || '|' || AccountNumber"_s,
                  u"CompanyID = 3 AND PersID = 1 AND TaxForm = '1099G'"_s),
        u"1|G-1"_s);
    EXPECT_EQ(value(u"SELECT [1099G] FROM PERSON WHERE COMPANYID = 3 AND PERSID = 1"_s).toInt(), -1);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);

    // 2. Box 5 alone finishes the form; with boxes 3 and 5 emptied only box 4 is left, which is no
    // amount, and a year after the form's is refused again when a click on Save leaves its box: the
    // click is used up.
    retype(u"txtUnemployment"_s, {});
    retype(u"txtATAA"_s, u"500"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(), u"1|1|Wickham-Tate||2012|320.00|500.00|CO|55-504660|96.00|G-1|-1"_s);
    clickLine(list->lstFinishedW2, u"Wickham-Tate"_s);
    const std::vector<vexa::test::TableSnapshot> before { snapshot(u"1099G"_s), snapshot(u"PERSON"_s),
        snapshot(u"ControlID"_s) };
    prompts.expectMsgBox(year, vbOK);
    retype(u"txtBox2"_s, u"2014"_s);
    prompts.expectMsgBox(year, vbOK, titled);
    click(list->cmdSave);
    EXPECT_EQ(focused(), box(u"txtBox2"_s));
    retype(u"txtBox2"_s, {});
    retype(u"txtATAA"_s, {});
    prompts.expectMsgBox(u"Please enter at least one amount."_s, vbOK, titled + u" - 1099-G"_s);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();

    // 3. The print totals of the payer's one finished form.
    exec(u"DELETE FROM Print99G"_s);
    ASSERT_EQ(vexa::forms::PrintTotals::create(*vexa::forms::findForm(u"1099G"_s), 3),
        vexa::forms::PrintTotals::Status::Done);
    EXPECT_EQ(row(u"Print99G"_s,
                  u"P_PHONE || '|' || UNEMPLOY || '|' || LOCALTAX || '|' || FEDTAX || '|' || ATAA || '|' || "
                  "GRANTS || '|' || AGRICULTURE || '|' || MARKETGAIN || '|' || STATE_TAX"_s,
                  u"R_LNAME = 'ZZZ'"_s),
        u"1|-0-|-0-|320.00|500.00|-0-|-0-|-0-|96.00"_s);
    // The refused typing is let go as the screen closes.
    prompts.expectMsgBox(u"Save the changes to the 1099-G form of Eleanor P Wickham-Tate first?"_s, vbNo);
    closeScreen();

    // 4. The workbook: her TIN, one TIN twice, a year after the form's. Nothing is imported in Add
    // mode; Overwrite replaces her form, still form "1".
    const QList<vexa::test::SheetRow> sheet {
        { { u"FIRSTNAME"_s, u"Eleanor"_s }, { u"LASTNAME"_s, u"Wickham-Tate"_s },
            { u"TIN"_s, u"806-17-0606"_s }, { u"BOX1"_s, 1500.0 }, { u"BOX10A_1"_s, u"co"_s },
            { u"BOX10B_1"_s, u"55-504660"_s } },
        { { u"FIRSTNAME"_s, u"Rory"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"807-44-0101"_s },
            { u"BOX1"_s, 100.0 } },
        { { u"FIRSTNAME"_s, u"Rory"_s }, { u"LASTNAME"_s, u"O'Dell"_s }, { u"TIN"_s, u"807-44-0101"_s },
            { u"BOX6"_s, 200.0 } },
        { { u"FIRSTNAME"_s, u"Vida"_s }, { u"LASTNAME"_s, u"Marsh"_s }, { u"TIN"_s, u"807-55-0202"_s },
            { u"BOX2"_s, 80.0 }, { u"BOX3"_s, u"FY2014"_s } },
    };
    const QString saved = forms();
    import(u"1099G"_s, 3, ImportMode::Add, sheet);
    EXPECT_EQ(forms(), saved);
    EXPECT_EQ(errorList(3, u"1099G"_s),
        (QStringList { u"806-17-0606|Wickham-Tate|Recipient already has a 1099-G"_s,
            u"807-44-0101|O\"Dell|Duplicate TIN"_s, u"807-44-0101|O\"Dell|Duplicate TIN"_s,
            u"807-55-0202|Marsh|Not Current Year"_s }));
    import(u"1099G"_s, 3, ImportMode::Overwrite, sheet);
    EXPECT_EQ(forms(), u"1|1|Wickham-Tate|1500.00||||CO|55-504660|||-1"_s);
}

// ---- 1098-E ----------------------------------------------------------------------------------------

class LoanSession : public NewUserSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"1098E"_s, u"Demo Cabinet Works Inc"_s);
    }
    QString forms()
    {
        return rows(
            u"SELECT PERSID, ID_CLIENT, R_SSN, INTEREST, COALESCE(FEE, ''), COALESCE(P_NAME2, ''), "
            "FINISHED FROM [1098E] WHERE COMPFEDID = 1 AND COALESCE(INTEREST, '') <> '' ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER)"_s)
            .join(u' ');
    }
};

TEST_F(LoanSession, TriedAsANewUserWould)
{
    ASSERT_EQ(count(u"1098E"_s), 0);
    // 1. The payer's empty name 2 box hints at what it is for and holds nothing.
    click(box(u"txtPayer2"_s));
    EXPECT_EQ(box(u"txtPayer2"_s)->placeholderText(), u"Name 2"_s);
    EXPECT_EQ(box(u"txtPayer2"_s)->text(), QString());
    EXPECT_FALSE(box(u"txtName2"_s)->isVisible());

    // 2. Quenby's first form: box 1 and the mark of box 2.
    clickLine(list->lstEmployee, u"Quenby"_s);
    enter(u"txtInterest"_s, u"812.4"_s);
    EXPECT_EQ(box(u"txtInterest"_s)->text(), u"812.40"_s);
    click(box(u"txtFee"_s));
    EXPECT_EQ(box(u"txtFee"_s)->text(), u"X"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(), u"2|1|802-31-0202|812.40|X||-1"_s);

    // 3. A second form for her starts without the mark.
    const QString question = u"Would you like to create new \r\n1098E tax for the SAME borrower?"_s;
    clickLine(list->lstFinishedW2, u"Quenby"_s);
    prompts.expectMsgBox(question, vbYes, u"New 1098-E"_s);
    click(list->cmdNew);
    EXPECT_EQ(box(u"txtFee"_s)->text(), QString());
    enter(u"txtInterest"_s, u"100"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(), u"2|1|802-31-0202|812.40|X||-1 2|2|802-31-0202|100.00|||-1"_s);

    // 4. A borrower's number in an employer's shape, pasted (the SSN/FID box stays on SSN, and typed
    // digits take the SSN's shape): warned of on leaving, refused on Save.
    const std::vector<vexa::test::TableSnapshot> before { snapshot(u"1098E"_s), snapshot(u"PERSON"_s),
        snapshot(u"ControlID"_s) };
    clickLine(list->lstFinishedW2, u"Quenby"_s);
    prompts.expectMsgBox(question, vbNo, u"New 1098-E"_s);
    click(list->cmdNew);
    click(screen->chkSSN);
    EXPECT_TRUE(screen->chkSSN->isChecked()) << "the box stays on SSN";
    click(box(u"txt_EE_SSN"_s));
    QGuiApplication::clipboard()->setText(u"23-4567890"_s);
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    prompts.expectMsgBox(u"This student's ID should be in SSN format."_s, vbOK);
    tab();
    EXPECT_EQ(screen->shownTIN(), u"23-4567890"_s);
    enter(u"txt_EE_FName"_s, u"Ines"_s);
    enter(u"txt_EE_LName"_s, u"Marchetti"_s);
    enter(u"txtInterest"_s, u"50"_s);
    prompts.expectMsgBox(u"SSN"_s, vbOK);
    click(list->cmdSave);
    for (const auto& t : before)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    // The focus waits in the refused number: leaving it for Cancel warns of it again.
    EXPECT_EQ(focused(), box(u"txt_EE_SSN"_s));
    prompts.expectMsgBox(u"This student's ID should be in SSN format."_s, vbOK);
    click(list->cmdDelete); // Cancel the entry
    closeScreen();

    // 5. The workbook: nine bare digits are an SSN, an employer's number is none, and Quenby gets a
    // further form.
    const QList<vexa::test::SheetRow> sheet {
        { { u"FIRSTNAME"_s, u"Nell"_s }, { u"LASTNAME"_s, u"Prewitt"_s }, { u"TIN"_s, u"345678901"_s },
            { u"BOX1"_s, 40.0 } },
        { { u"FIRSTNAME"_s, u"Oakline"_s }, { u"LASTNAME"_s, u"Supply"_s }, { u"TIN"_s, u"23-4567890"_s },
            { u"BOX1"_s, 50.0 } },
        { { u"FIRSTNAME"_s, u"Marisol"_s }, { u"LASTNAME"_s, u"Quenby"_s }, { u"TIN"_s, u"802-31-0202"_s },
            { u"BOX1"_s, 60.0 }, { u"BOX2"_s, u"x"_s } },
    };
    const QString quenby = u"2|1|802-31-0202|812.40|X||-1 2|2|802-31-0202|100.00|||-1"_s;
    import(u"1098E"_s, 1, ImportMode::Add, sheet);
    EXPECT_EQ(forms(), quenby + u" 2|3|802-31-0202|60.00|X||-1 5|1|345-67-8901|40.00|||-1"_s);
    EXPECT_EQ(errorList(1, u"1098E"_s),
        (QStringList { u"23-4567890|Supply|Incorrect TIN"_s,
            u"345-67-8901|Prewitt|"_s + vexa::forms::noAddressNote() }));
    EXPECT_EQ(count(u"PERSON"_s, u"SSN IN ('23-4567890', '234-56-7890')"_s), 0);
    import(u"1098E"_s, 1, ImportMode::Overwrite, sheet);
    EXPECT_EQ(forms(), u"2|1|802-31-0202|60.00|X||-1 5|1|345-67-8901|40.00|||-1"_s);
}

// ---- 5498-ESA and 5498-SA ---------------------------------------------------------------------------

class ContributionSession : public NewUserSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        start(u"5498ESA"_s, u"Demo Prairie Savings Bank"_s);
    }
    QString forms(const QString& table, const QString& columns)
    {
        // The rows a pick of a recipient left empty are no forms of the user's.
        return rows(u"SELECT PERSID, ID_CLIENT, %2, FINISHED FROM [%1] WHERE COMPFEDID = 2 AND (%3 <> '' OR "
                    "FINISHED) ORDER BY PERSID"_s.arg(
                        table, columns, u"COALESCE("_s + columns.section(u',', 0, 0) + u", '')"_s))
            .join(u' ');
    }
};

TEST_F(ContributionSession, TriedAsANewUserWould)
{
    // 1. The 5498-ESA has no chooser or count: Colewood's contribution.
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_FALSE(screen->cboAmount->isVisible());
    EXPECT_FALSE(screen->lblTaxCount->isVisible());
    EXPECT_FALSE(box(u"txtName2"_s)->isVisible());
    enter(u"txtContribution"_s, u"2000"_s);
    EXPECT_EQ(box(u"txtContribution"_s)->text(), u"2,000.00"_s);
    retype(u"txtAcct"_s, u"40-0001"_s);
    click(list->cmdSave);
    const QString esa = u"ESA_CONTRI"_s;
    EXPECT_EQ(forms(u"5498ESA"_s, esa), u"1|1|2000.00|-1"_s);

    // 2. Opened again and saved from the list of finished forms: one account row, form "1".
    closeScreen();
    start(u"5498ESA"_s, u"Demo Prairie Savings Bank"_s);
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    click(list->cmdSave);
    EXPECT_EQ(rows(u"SELECT ClientID || '|' || AccountNumber FROM ControlID WHERE CompanyID = 2 AND "
                   "TaxForm = '5498ESA'"_s),
        QStringList { u"1|40-0001"_s });

    // 3. Without box 1 or 2 it is refused.
    clickLine(list->lstFinishedW2, u"Colewood"_s);
    retype(u"txtContribution"_s, {});
    prompts.expectMsgBox(u"Please enter an amount in Box 1 and/or 2."_s, vbOK, titled + u" - 5498-ESA"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(u"5498ESA"_s, esa), u"1|1|2000.00|-1"_s);
    // The refused typing is let go as the screen closes.
    prompts.expectMsgBox(u"Save the changes to the 5498-ESA form of Harriet J Colewood first?"_s, vbNo);
    closeScreen();

    // 4. The 5498-SA: box 6's marks exclude each other; box 2 alone is refused.
    start(u"5498MSA"_s, u"Demo Prairie Savings Bank"_s);
    const QString sa = u"MSA_CONTRI, TOTAL_2000, MARKET, COALESCE(HSA, ''), COALESCE(ArcherMSA, ''), "
                       "COALESCE(DESC1, ''), R_LNAME"_s;
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    click(box(u"txtHSA"_s));
    click(box(u"txtArcher"_s));
    EXPECT_EQ(
        box(u"txtHSA"_s)->text() + u'|' + box(u"txtArcher"_s)->text() + u'|' + box(u"txtChoice"_s)->text(),
        u"|X|"_s);
    enter(u"txtTotal2013"_s, u"500"_s);
    prompts.expectMsgBox(u"Please enter an amount in Box 1."_s, vbOK, titled + u" - 5498-SA"_s);
    click(list->cmdSave);
    EXPECT_EQ(count(u"5498MSA"_s, u"FINISHED"_s), 0);
    enter(u"txtContribution"_s, u"3000"_s);
    enter(u"txtMarket"_s, u"12000"_s);
    click(list->cmdSave);
    EXPECT_EQ(forms(u"5498MSA"_s, sa), u"2|1|3000.00|500.00|12000.00||X||Aylesworth|-1"_s);

    // 5. Renamed here: his other forms follow, the other payer's rows do not.
    const auto cabinet = snapshot(u"PERSON"_s, u"COMPANYID = 1"_s);
    clickLine(list->lstFinishedW2, u"Aylesworth"_s);
    retype(u"txt_EE_LName"_s, u"O'Aylesworth"_s);
    click(list->cmdSave);
    for (const QString& t : { u"5498MSA"_s, u"1099INT"_s, u"1099DIV"_s })
        EXPECT_EQ(row(t, u"R_LNAME"_s, u"COMPFEDID = 2 AND PERSID = 2"_s), u"O\"Aylesworth"_s)
            << t.toStdString();
    EXPECT_TRUE(vexa::test::sameRows(cabinet, snapshot(u"PERSON"_s, u"COMPANYID = 1"_s)));
    closeScreen();

    // 6. The 5498-SA workbook: his TIN again, a new participant, an employer's number.
    exec(u"UPDATE [5498MSA] SET DESC1 = 'Plan A' WHERE COMPFEDID = 2 AND PERSID = 2"_s);
    import(u"5498MSA"_s, 2, ImportMode::Add,
        {
            { { u"FIRSTNAME"_s, u"Desmond"_s }, { u"LASTNAME"_s, u"O'Aylesworth"_s },
                { u"TIN"_s, u"805-63-0505"_s },
                { u"BOX1"_s,
                    1.0 } },
            { { u"FIRSTNAME"_s, u"Nell"_s }, { u"LASTNAME"_s, u"Prewitt"_s }, { u"TIN"_s, u"807-22-0101"_s },
                { u"BOX1"_s, 700.0 },
                { u"BOX6_1"_s,
                    u"x"_s } },
            { { u"FIRSTNAME"_s, u"Oakline"_s }, { u"LASTNAME"_s, u"Supply"_s }, { u"TIN"_s, u"23-4567890"_s },
                { u"BOX1"_s,
                    5.0 } },
        });
    EXPECT_EQ(forms(u"5498MSA"_s, sa),
        u"2|1|3000.00|500.00|12000.00||X|Plan A|O\"Aylesworth|-1 3|1|700.00|||X|||Prewitt|-1"_s);
    EXPECT_EQ(errorList(2, u"5498SA"_s),
        (QStringList { u"23-4567890|Supply|SSN not in proper format"_s,
            u"805-63-0505|O\"Aylesworth|Participant already has a 5498-SA"_s,
            u"807-22-0101|Prewitt|"_s + vexa::forms::noAddressNote() }));

    // 7. The 5498-ESA workbook with one TIN on two rows imports neither.
    const auto contributions = snapshot(u"5498ESA"_s);
    import(u"5498ESA"_s, 2, ImportMode::Add,
        {
            { { u"FIRSTNAME"_s, u"Ott"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"807-33-0202"_s },
                { u"BOX1"_s,
                    100.0 } },
            { { u"FIRSTNAME"_s, u"Ott"_s }, { u"LASTNAME"_s, u"Twice"_s }, { u"TIN"_s, u"807-33-0202"_s },
                { u"BOX2"_s,
                    200.0 } },
        });
    EXPECT_TRUE(vexa::test::sameRows(contributions, snapshot(u"5498ESA"_s)));
    EXPECT_EQ(errorList(2, u"5498ESA"_s),
        (QStringList { u"807-33-0202|Twice|Duplicate TIN"_s, u"807-33-0202|Twice|Duplicate TIN"_s }));
}

// Run under xvfb-run with VEXA_SCREENSHOTS naming a folder: each screen with a form shown.
TEST_F(EducationSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    clickLine(list->lstEmployee, u"Colewood"_s);
    enter(u"txtCode"_s, u"2"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099Q.png"_s)));
}

TEST_F(GrantSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    clickLine(list->lstEmployee, u"Wickham-Tate"_s);
    click(box(u"txtChkBox"_s));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1099G.png"_s)));
}

TEST_F(LoanSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    clickLine(list->lstEmployee, u"Quenby"_s);
    click(box(u"txtFee"_s));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm1098E.png"_s)));
}

TEST_F(ContributionSession, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    clickLine(list->lstEmployee, u"Colewood"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm5498ESA.png"_s)));
    closeScreen();
    start(u"5498MSA"_s, u"Demo Prairie Savings Bank"_s);
    clickLine(list->lstEmployee, u"Aylesworth"_s);
    click(box(u"txtArcher"_s));
    EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(QDir(out).filePath(u"frm5498SA.png"_s)));
}

} // namespace
