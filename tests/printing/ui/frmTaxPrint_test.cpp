// The print selection window on the demonstration file, driven as a new user drives it: the payer
// box, the form-type options, the lists and their buttons, the alignment spinners and Close.
#include "printing/ui/TaxPrintWindowTest.h"

#include "app/frmSearch.h"

#include "../../app/TextFit.h"
#include "support/DemoDatabaseTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class TaxPrintWindow : public vexa::test::TaxPrintWindowTest<vexa::test::DemoDatabaseTest> {
protected:
    static QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QVariant printed(const QString& table, int persId)
    {
        return value(u"SELECT PRINTED FROM [%1] WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(table), { persId });
    }
};

TEST_F(TaxPrintWindow, ANewUserPrintsTheCabinetWorksForms)
{
    // Opens on the W-2 with no payer: nothing can be printed yet.
    EXPECT_TRUE(w->formOptions.value(u"W2"_s)->isChecked());
    EXPECT_TRUE(w->cboPayer->currentText().isEmpty());
    EXPECT_FALSE(w->cmdPreview->isEnabled());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->cmdSelectAll->isEnabled());
    EXPECT_TRUE(w->chkA->isChecked());
    EXPECT_TRUE(w->opt2Up->isChecked());
    EXPECT_TRUE(w->optPreprinted->isChecked());

    choosePayer(u"Demo Cabinet Works Inc"_s);
    ASSERT_EQ(w->lstPayees->count(), 2);
    EXPECT_TRUE(lines(w->lstPayees)[0].contains(u"Hollister, Avery L"_s));
    EXPECT_TRUE(lines(w->lstPayees)[1].contains(u"Quenby, Marisol T"_s));
    for (const QString& line : lines(w->lstPayees))
        EXPECT_FALSE(line.contains(u'\t') || line.endsWith(u",1"_s)) << line.toStdString() << " shows a key";
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    // The search window finds a recipient in the top list.
    auto* search = Forms::get<frmSearch>();
    ASSERT_TRUE(search);
    shell.showWindow(search);
    click(search->optTop);
    type(search->txtSearch, u"quenby"_s);
    click(search->cmdSearch);
    EXPECT_TRUE(w->lstPayees->item(1)->isSelected());
    EXPECT_FALSE(w->lstPayees->item(0)->isSelected());
    click(search->cmdClose);
    settle();

    choose(u"1099MISC"_s);
    EXPECT_EQ(sharedState().SelectedFormLink, u"1099MISC"_s);
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_TRUE(w->opt2Up->isChecked() && w->opt2Up->isEnabled());
    EXPECT_FALSE(w->opt3Up->isEnabled());
    EXPECT_TRUE(w->chk1->isEnabled() && w->chk2->isEnabled());
    EXPECT_FALSE(w->chkD->isEnabled());
    pick(w->cboSort, w->cboSort->findText(u"ID Number"_s));
    ASSERT_TRUE(lines(w->lstPayees)[0].startsWith(u"V-1003"_s));

    // One line down to the printed list and back.
    clickLine(w->lstPayees, 0);
    EXPECT_EQ(w->lblCount->text(), u"1 payee(s) selected."_s);
    click(w->cmdDown);
    EXPECT_EQ(printed(u"1099MISC"_s, 3).toInt(), -1);
    EXPECT_EQ(printed(u"1099MISC"_s, 4).toInt(), 0);
    ASSERT_EQ(w->lstPrinted->count(), 1);
    EXPECT_EQ(w->lstPayees->count(), 1);
    EXPECT_TRUE(w->lblAnalysis->text().contains(u"Payees printed: 1"_s));
    clickLine(w->lstPrinted, 0);
    EXPECT_EQ(w->lblCount->text(), u"1 PRINTED payee(s) selected."_s);
    click(w->cmdUp);
    EXPECT_EQ(printed(u"1099MISC"_s, 3).toInt(), 0);
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_EQ(w->lstPrinted->count(), 0);

    // Alignment: a step down and Set Alignment change the 1099-MISC row only.
    const QStringList others = snapshot(u"FormAlignment"_s, u"FormName <> '1099MISC'"_s).rows();
    click(w->spUpDownUp);
    EXPECT_EQ(w->txtUpDown->text(), u"0.25"_s);
    EXPECT_EQ(w->Label3->text(), u"Line down"_s);
    click(w->cmdAlign);
    EXPECT_EQ(value(u"SELECT UpDown FROM FormAlignment WHERE FormName = '1099MISC'"_s).toString(), u"0.25"_s);
    EXPECT_EQ(snapshot(u"FormAlignment"_s, u"FormName <> '1099MISC'"_s).rows(), others);

    // The 1096 of the type: the stored 1096 has no row yet, and forms wait to be printed. Its print
    // brings the row in step with the forms first, so it can be previewed at once (before, Preview
    // waited for every form to be printed).
    click(w->opt1096);
    EXPECT_TRUE(w->fra96Info->isVisible());
    EXPECT_TRUE(w->lblInfo->text().startsWith(u"No tax information for this payer!"_s));
    EXPECT_TRUE(w->cmdPreview->isEnabled());
    EXPECT_TRUE(w->chkA->isChecked() && w->chkA->isEnabled());
    EXPECT_FALSE(w->chkB->isEnabled());
    EXPECT_FALSE(w->opt2Up->isEnabled());
    EXPECT_TRUE(w->formOptions.value(u"1099MISC"_s)->isChecked());
    // Corrections are totalled from the corrected forms.
    click(w->chkCorrected);
    EXPECT_EQ(w->fra96Info->title(), u"1096 Corrected Info"_s);
    EXPECT_EQ(w->lblInfo->text(), u"No 1096 corrected tax information for this payer!"_s);
    exec(u"UPDATE [1099MISC] SET CORRECTED = 'X' WHERE PERSID = 4"_s);
    click(w->chkCorrected);
    click(w->chkCorrected);
    EXPECT_TRUE(w->lblInfo->text().startsWith(u"Total Forms Filed\n1\n"_s))
        << w->lblInfo->text().toStdString();
    click(w->chkCorrected);
    click(w->opt1096);
    EXPECT_FALSE(w->fra96Info->isVisible());
    EXPECT_TRUE(w->opt2Up->isChecked() && w->opt2Up->isEnabled());
    EXPECT_TRUE(w->chkB->isEnabled());

    click(w->cmdExit);
    settle();
    EXPECT_EQ(Forms::loaded(u"frmTaxPrint"_s), nullptr);
    EXPECT_TRUE(shell.frames().isEmpty());
    EXPECT_TRUE(sharedState().SelectedPayerID.startsWith(u"Demo Cabinet Works Inc"_s));
    EXPECT_FALSE(sharedState().PrintFindEnabled);
}

TEST_F(TaxPrintWindow, BlankFormOptionsFollowTheSelectionAndTheBoxesClearEachOther)
{
    choosePayer(u"Demo Prairie Savings Bank"_s);
    choose(u"1098"_s);
    EXPECT_TRUE(w->opt3Up->isChecked() && w->opt3Up->isEnabled());
    EXPECT_FALSE(w->opt2Up->isEnabled());
    ASSERT_EQ(w->lstPayees->count(), 1);
    EXPECT_FALSE(w->chkVoid->isVisible());
    clickLine(w->lstPayees, 0);
    EXPECT_TRUE(w->chkVoid->isVisible());
    EXPECT_TRUE(w->chkTotal->isVisible());
    click(w->chkTotal);
    EXPECT_TRUE(w->chkVoid->isChecked());
    click(w->chkVoid);
    EXPECT_FALSE(w->chkTotal->isChecked());

    // Laser paper on the 1099-MISC: Copy A off, the B pairs and the instructions offered.
    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"1099MISC"_s);
    click(w->optLaser);
    EXPECT_FALSE(w->chkA->isChecked());
    EXPECT_TRUE(w->chkBB->isVisible() && w->chkB2->isVisible());
    EXPECT_TRUE(w->chkPrintInstructions->isVisible());
    EXPECT_FALSE(w->fraAlign->isEnabled());
    click(w->chkB2);
    for (QCheckBox* c : { w->chkA, w->chkB, w->chk2, w->chkBB })
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    click(w->chkB);
    EXPECT_FALSE(w->chkB2->isChecked());
    click(w->optPreprinted);
    EXPECT_FALSE(w->chkBB->isVisible());
    EXPECT_FALSE(w->chkPrintInstructions->isVisible());
    EXPECT_TRUE(w->fraAlign->isEnabled());

    // The 1096 box refuses the wage forms.
    choose(u"W2"_s);
    click(w->opt1096);
    EXPECT_FALSE(w->opt1096->isChecked());
    EXPECT_TRUE(w->formOptions.value(u"W2"_s)->isChecked());
}

// The W-3 can be previewed and printed as soon as the payer pick shows one to print, its W-2s printed
// or not (before, its buttons stayed greyed until every W-2 was printed).
TEST_F(TaxPrintWindow, TheW3IsPrintedOnceThePayerIsPicked)
{
    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"W3"_s);
    EXPECT_TRUE(w->formOptions.value(u"W3"_s)->isChecked());
    EXPECT_EQ(sharedState().SelectedFormLink, u"W3"_s);
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_TRUE(w->fra96Info->isVisible());
    EXPECT_EQ(w->fra96Info->title(), u"W3 Information"_s);
    EXPECT_TRUE(w->cmdSelectAll->isEnabled());
    EXPECT_TRUE(w->cmdPreview->isEnabled()) << w->lblInfo->text().toStdString();
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->opt2Up->isEnabled() || w->chkB->isEnabled() || w->optLaser->isEnabled());
    // Moving under the W-3 marks nothing.
    click(w->cmdSelectAll);
    click(w->cmdDown);
    EXPECT_EQ(count(u"W2"_s, u"PRINTED <> 0"_s), 0);

    choose(u"W2"_s);
    EXPECT_TRUE(w->opt3Up->isEnabled() && w->opt4Vert->isEnabled());
    click(w->cmdSelectAll);
    click(w->cmdDown);
    EXPECT_EQ(count(u"W2"_s, u"PRINTED <> 0"_s), 2);
    choose(u"W3"_s);
    EXPECT_EQ(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lstPrinted->count(), 2);
    // The panel shows the stored W-3 of the method, or says there is none; "All" totals the forms.
    pick(w->cboMethod, w->cboMethod->findText(u"All"_s));
    EXPECT_EQ(sharedState().FilingMethodW3, u"A"_s);
    EXPECT_TRUE(w->lblInfo->text().startsWith(u"Total Forms Filed\n2\n"_s))
        << w->lblInfo->text().toStdString();
    EXPECT_TRUE(w->lblInfo->text().contains(u"$77,630.00"_s)) << w->lblInfo->text().toStdString();
    EXPECT_TRUE(w->cmdPreview->isEnabled());
}

// The W-3, the W-3C and the 1096: Select All, Preview and Print are there as soon as the payer pick
// gives something to print, nothing printed yet, and stay so when the focus leaves and comes back.
// Before, they stayed greyed until every listed form was printed (or the focus came back).
TEST_F(TaxPrintWindow, TransmittalButtonsFollowThePayerPick)
{
    struct Row {
        const char* what;
        const char16_t* option; // the form type chosen
        bool with1096;
    };
    // A W-2C of 2012 for the cabinet works, not printed yet.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, EE_SSN, WAGES, CORR_WAGE) VALUES "
         "(1, 1, '1', '2012', 'X', '801-24-0101', '10.00', '12.00')"_s);
    exec(u"UPDATE PERSON SET W2C = -1 WHERE COMPANYID = 1 AND PERSID = 1"_s);
    for (const Row& r : { Row { "W-3", u"W3", false }, Row { "W-3C", u"W3C", false },
             Row { "1096 of the 1099-MISC", u"1099MISC", true } }) {
        SCOPED_TRACE(r.what);
        choose(QString::fromUtf16(r.option));
        if (r.with1096)
            click(w->opt1096);
        choosePayer(u"Demo Cabinet Works Inc"_s);
        EXPECT_GT(w->lstPayees->count(), 0) << "no form waits to be printed";
        EXPECT_TRUE(w->cmdSelectAll->isEnabled());
        EXPECT_TRUE(w->cmdPreview->isEnabled()) << w->lblInfo->text().toStdString();
        EXPECT_TRUE(w->cmdPrint->isEnabled());
        if (r.with1096)
            click(w->opt1096);
    }
}

// An Alt chord no button takes types nothing into a box of the window, under the W-3, the W-3C and
// the 1096 as under a form: the payer box and the sort box keep what they show.
TEST_F(TaxPrintWindow, AnAltChordTypesNoLetterIntoABox)
{
    for (const char16_t* option : { u"W3", u"W3C", u"1099MISC" }) {
        SCOPED_TRACE(QString::fromUtf16(option).toStdString());
        choosePayer(u"Demo Cabinet Works Inc"_s);
        choose(QString::fromUtf16(option));
        const bool with1096 = QString::fromUtf16(option) == u"1099MISC"_s;
        if (with1096)
            click(w->opt1096);
        for (QComboBox* box : { w->cboPayer, w->cboSort }) {
            if (!box->isVisible() || !box->isEnabled() || !box->lineEdit())
                continue;
            enter(box->lineEdit());
            QTest::keyClick(box->lineEdit(), Qt::Key_End);
            const QString shown = box->lineEdit()->text();
            for (const Qt::Key letter : { Qt::Key_Q, Qt::Key_Z })
                altKey(letter);
            EXPECT_EQ(box->lineEdit()->text(), shown) << box->objectName().toStdString();
        }
        if (with1096)
            click(w->opt1096);
    }
}

TEST_F(TaxPrintWindow, OpenedFromTheW3ListItStartsOnTheW2WithTheListsHidden)
{
    click(w->cmdExit);
    settle();
    sharedState().SelectedFormKey = u"W3"_s;
    w = qobject_cast<frmTaxPrint*>(Forms::load(u"frmTaxPrint"_s));
    ASSERT_TRUE(w);
    shell.showWindow(w);
    EXPECT_TRUE(w->formOptions.value(u"W2"_s)->isChecked());
    EXPECT_FALSE(w->formOptions.value(u"W3"_s)->isChecked());
    EXPECT_FALSE(w->lstPayees->isVisible());
    EXPECT_FALSE(w->cmdPreview->isEnabled());
    choosePayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_FALSE(w->lstPayees->isVisible());
    EXPECT_EQ(
        w->lblMessage->text(), u"No tax information for this payer!\r\nPlease select a proper tax form."_s);
    EXPECT_FALSE(w->fraAlign->isVisible());
    choosePayer(u"Demo Cabinet Works Inc"_s);
    EXPECT_TRUE(w->lstPayees->isVisible());
    EXPECT_FALSE(w->lblMessage->isVisible());
    EXPECT_TRUE(w->cmdPreview->isEnabled());
}

TEST_F(TaxPrintWindow, TypedPayersAndTheSelectAllThreshold)
{
    // Typed text chooses the first payer it begins; text that begins none changes nothing.
    type(w->cboPayer, u"demo p"_s);
    tab();
    EXPECT_EQ(w->cboPayer->currentText(), u"Demo Prairie Savings Bank Trust Department"_s)
        << "the payer box shows the payer's names, not its key";
    type(w->cboPayer, u"zzz"_s);
    tab();
    EXPECT_TRUE(sharedState().SelectedPayerID.startsWith(u"Demo Prairie Savings Bank"_s));

    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"1099MISC"_s);
    ASSERT_EQ(w->lstPayees->count(), 2);
    const struct {
        QString typed;
        int selected;
    } cases[] = { { u"1"_s, 1 }, { u"0"_s, 2 }, { u"99999999999"_s, 2 }, { u"00"_s, 0 }, { u"x5"_s, 2 } };
    for (const auto& c : cases) {
        w->txtThreshold->clear();
        type(w->txtThreshold, c.typed);
        clickLine(w->lstPayees, 0);
        click(w->cmdSelectAll);
        EXPECT_EQ(w->lstPayees->selectedItems().size(), c.selected) << c.typed.toStdString();
        EXPECT_EQ(w->cmdSelectAll->text(), u"Reset"_s);
        click(w->cmdSelectAll);
        EXPECT_EQ(w->cmdSelectAll->text(), u"Select All"_s);
    }
}

TEST_F(TaxPrintWindow, PreviewHandsTheChoicesToThePrintRun)
{
    std::optional<PrintRequest> handed;
    PrintRequest::Destination where {};
    installPrintRun([&](PrintRequest& r, PrintRequest::Destination d) {
        handed = r;
        where = d;
    });
    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"1099MISC"_s);
    click(w->chkB);
    click(w->optYes);
    clickLine(w->lstPayees, 1);
    clickLine(w->lstPayees, 0, Qt::ControlModifier);
    click(w->spLeftRightDown);
    click(w->cmdPreview);
    ASSERT_TRUE(handed);
    EXPECT_EQ(where, PrintRequest::Destination::Preview);
    EXPECT_EQ(handed->formKey, u"1099MISC"_s);
    EXPECT_EQ(handed->payerId, u"1"_s);
    EXPECT_EQ(handed->layout, PrintRequest::Layout::TwoUp);
    EXPECT_TRUE(handed->settings.twoUp);
    EXPECT_TRUE(handed->settings.lastFourDigits);
    EXPECT_EQ(handed->settings.paper, TaxPrintSettings::Paper::Preprinted);
    EXPECT_EQ(handed->settings.twipLeftRight, u"690"_s);
    EXPECT_EQ(handed->settings.twipUpDown1, u"500"_s);
    PrintRequest::Copies copies;
    copies.a = copies.b = true;
    EXPECT_EQ(handed->copies, copies);
    ASSERT_EQ(handed->keys.size(), 2);
    // In list order (by SSN: the supplier's EIN first), not in the order they were clicked.
    EXPECT_EQ(handed->keys[0].persId, u"4"_s);
    EXPECT_EQ(handed->keys[1].persId, u"3"_s);
    EXPECT_FALSE(handed->fromPrintedList);
    EXPECT_EQ(handed->filingMethod1096, u"P"_s);
}

TEST_F(TaxPrintWindow, ChoosingATransmittalGivesTheChosenPayersRowsItsContactDetails)
{
    // Stale contact details in the stored 1096 and W-3 rows of two payers, both filing methods.
    for (const int payer : { 1, 2 })
        for (const QString& filing : { u"P"_s, u"E"_s }) {
            exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC], P_CONTACT, P_EMAIL, P_ADDRLN1, "
                 u"P_ADDRLN2, "
                 "P_PHONE, P_FAX) VALUES (?, ?, 'X', 'Old', 'old@x', 'Old 1', 'Old 2', '1', '2')"_s,
                { payer, filing });
            exec(u"INSERT INTO W3 (COMPFEDID, FILING, CONTACT_NAME, EMAIL, E_ADDRLN1, E_ADDRLN2, PHONE, FAX) "
                 "VALUES (?, ?, 'Old', 'old@x', 'Old 1', 'Old 2', '1', '2')"_s,
                { payer, filing });
        }
    const auto contacts = [this](const QString& table, int payer) {
        const QStringList columns = table == u"W3"_s
            ? QStringList { u"CONTACT_NAME"_s, u"EMAIL"_s, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"PHONE"_s,
                  u"FAX"_s }
            : QStringList { u"P_CONTACT"_s, u"P_EMAIL"_s, u"P_ADDRLN1"_s, u"P_ADDRLN2"_s, u"P_PHONE"_s,
                  u"P_FAX"_s };
        const QString joined = u"ifnull("_s + columns.join(u", '') || '|' || ifnull("_s) + u", '')"_s;
        QStringList rows;
        for (const QString& filing : { u"P"_s, u"E"_s })
            rows << value(u"SELECT %1 FROM [%2] WHERE COMPFEDID = ? AND FILING = ?"_s.arg(joined, table),
                { payer, filing })
                        .toString();
        return rows;
    };
    const QStringList stale(2, u"Old|old@x|Old 1|Old 2|1|2"_s);
    const QStringList cabinetWorks(
        2, u"Dana Example|payroll@demo-cabinet.example|4100 Sample Mill Road|Suite 2|(217) 555-0134|"_s);
    const QStringList prairie(
        2, u"Robin Specimen|forms@demo-prairie.example|77 Placeholder Avenue||(515) 555-0147|"_s);

    // The 1096 box ticked: the chosen payer's rows of both methods, no other payer's, no W-3.
    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"1099MISC"_s);
    EXPECT_EQ(contacts(u"1096"_s, 1), stale);
    click(w->opt1096);
    EXPECT_EQ(contacts(u"1096"_s, 1), cabinetWorks);
    EXPECT_EQ(contacts(u"1096"_s, 2), stale);
    EXPECT_EQ(contacts(u"W3"_s, 1), stale);
    // Another payer chosen while its 1096 shows: that payer's rows now.
    choosePayer(u"Demo Prairie Savings Bank"_s);
    EXPECT_EQ(contacts(u"1096"_s, 2), prairie);

    // The W-3 chosen: the chosen payer's W-3 rows; the other payer's once it is chosen.
    choose(u"W3"_s);
    EXPECT_EQ(contacts(u"W3"_s, 2), prairie);
    EXPECT_EQ(contacts(u"W3"_s, 1), stale);
    choosePayer(u"Demo Cabinet Works Inc"_s);
    EXPECT_EQ(contacts(u"W3"_s, 1), cabinetWorks);
}

} // namespace

TEST_F(TaxPrintWindow, TheInstructionsSheetIsNamedWhenItIsMissingAndHelpShowsThePrintingTopic)
{
    // A print run that opens the instructions in place of printing, as the run does.
    installPrintRun([this](PrintRequest& r, PrintRequest::Destination) {
        if (r.instructions) {
            w->OpenInstructionsPdf();
            r.instructions = false;
        }
    });
    choosePayer(u"Demo Cabinet Works Inc"_s);
    choose(u"1099MISC"_s);
    click(w->optLaser);
    ASSERT_TRUE(w->chkPrintInstructions->isVisible());
    click(w->chkPrintInstructions);
    prompts.expectMsgBox(
        u"The instructions file 1099misc.pdf is not in the Instructions folder"_s, vexa::prompts::vbOK);
    click(w->cmdPreview);
    EXPECT_FALSE(w->chkPrintInstructions->isChecked());

    // The 2-up W-2 has a sheet per copy: one must be chosen first.
    choose(u"W2"_s);
    click(w->optLaser);
    EXPECT_TRUE(w->chkSSA->isChecked());
    click(w->chkPrintInstructions);
    prompts.expectMsgBox(
        u"Please select Copy B or C to view/print tax instructions for W-2."_s, vexa::prompts::vbOK);
    click(w->cmdPreview);

    prompts.expectShowHelp(u"Printing1.htm"_s);
    click(w->cmdHelp);
}

// Each form type's right column shows its frames apart: the W-2C's year box below the threshold and
// the payee moves, the W-3C's year and state in their place; no text or box lies on another.
TEST_F(TaxPrintWindow, TheRightColumnsFramesDoNotOverlap)
{
    exec(u"INSERT INTO W2C (PERSID, COMPFEDID, ID_CLIENT, YR_CORR, [YEAR], EE_SSN) VALUES (1, 1, '1', "
         u"'2012', 'X', "
         "'801-24-0101'), (2, 1, '1', '2011', 'X', '802-31-0202')"_s);
    exec(u"UPDATE PERSON SET W2C = -1 WHERE COMPANYID = 1 AND PERSID IN (1, 2)"_s);
    choosePayer(u"Demo Cabinet Works Inc"_s);
    for (const QString& key : { u"W2C"_s, u"W3C"_s, u"W2"_s, u"1099MISC"_s }) {
        SCOPED_TRACE(key.toStdString());
        choose(key);
        if (key == u"W2C") {
            ASSERT_TRUE(w->fraPayees->isVisible());
            ASSERT_TRUE(w->cboYearW2C->isVisible());
        }
        const QStringList touching = vexa::test::touchingTexts(w);
        EXPECT_TRUE(touching.isEmpty()) << touching.join(u'\n').toStdString();
        const QStringList cut = vexa::test::cutTexts(w);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        if (!qEnvironmentVariable("VEXA_SHOTS").isEmpty())
            w->grab().save(
                QDir(qEnvironmentVariable("VEXA_SHOTS")).filePath(u"frmTaxPrint_%1.png"_s.arg(key)));
    }
}

namespace {

// Pictures of the print window on the W-3 and the 1096 just after the payer pick, for a look by eye:
// VEXA_SCREENSHOTS names the folder.
TEST_F(TaxPrintWindow, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    choose(u"W3"_s);
    choosePayer(u"Demo Cabinet Works Inc"_s);
    EXPECT_TRUE(w->window()->grab().save(QDir(out).filePath(u"frmTaxPrint-w3.png"_s)));
    choose(u"1099MISC"_s);
    click(w->opt1096);
    choosePayer(u"Demo Cabinet Works Inc"_s);
    EXPECT_TRUE(w->window()->grab().save(QDir(out).filePath(u"frmTaxPrint-1096.png"_s)));
}

} // namespace
