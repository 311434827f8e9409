// Preview and Print of the print selection window with the program's own print run, as a new user
// tries them on the demonstration file: the tax-form printer is a queue whose pages the test keeps.
#include "printing/run/PrintRun.h"
#include "printing/ui/TaxPrintWindowTest.h"

#include "support/DatabaseCopy.h"
#include "support/KeptReports.h"
#include "support/SmallDisk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace vexa::test::input;

namespace {

class PrintRunWindow : public vexa::test::TaxPrintWindowTest<vexa::test::KeptReportsOnDemo> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openDemo());
        keepReports();
        morvconst::setTaxFormPrinter(vexa::report::PrinterEntry { u"TaxQueue"_s, u"CUPS"_s, u"TaxQueue"_s });
        vexa::printing::installStandardPrintRun();
        showWindow();
    }
    void TearDown() override
    {
        closeWindow();
        morvconst::setTaxFormPrinter(std::nullopt);
        KeptReportsOnDemo::TearDown();
    }

    static void tick(QCheckBox* box, bool on)
    {
        if (box->isChecked() != on)
            click(box);
    }
    QList<int> marks()
    {
        QList<int> out;
        auto rs
            = handle().OpenRecordset(u"SELECT PRINTED FROM [1099MISC] WHERE COMPFEDID = 1 ORDER BY PERSID"_s,
                vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toInt();
        return out;
    }
    // The cabinet works' two 1099-MISC, copies A and B on pre-printed paper, the last four digits only.
    void chooseTheCabinetWorksForms()
    {
        choosePayer(u"Demo Cabinet Works Inc"_s);
        choose(u"1099MISC"_s);
        click(w->optPreprinted);
        tick(w->chkA, true);
        tick(w->chkB, true);
        click(w->optYes);
        clickLine(w->lstPayees, 0);
        clickLine(w->lstPayees, 1, Qt::ControlModifier);
    }
};

TEST_F(PrintRunWindow, TheCabinetWorksFormsPrintCopyByCopyAndMoveToThePrintedList)
{
    // Without a tax-form printer: the message for each copy, and both forms stay unprinted.
    morvconst::setTaxFormPrinter(std::nullopt);
    chooseTheCabinetWorksForms();
    prompts.expectMsgBox(u"Please check your printer setup for Vexa."_s, vexa::prompts::vbOK);
    prompts.expectMsgBox(u"Please check your printer setup for Vexa."_s, vexa::prompts::vbOK);
    click(w->cmdPrint);
    EXPECT_TRUE(reports->printed.isEmpty());
    EXPECT_EQ(marks(), (QList<int> { 0, 0 }));
    EXPECT_EQ(w->lstPayees->count(), 2);
    EXPECT_EQ(w->lstPrinted->count(), 0);
    EXPECT_TRUE(w->isEnabled());

    // With the queue: copy A with the whole SSN, copy B with its last four digits and the EIN.
    morvconst::setTaxFormPrinter(vexa::report::PrinterEntry { u"TaxQueue"_s, u"CUPS"_s, u"TaxQueue"_s });
    chooseTheCabinetWorksForms();
    click(w->cmdPrint);
    ASSERT_EQ(reports->printed.size(), 2);
    EXPECT_EQ(reports->printers, (QStringList { u"TaxQueue"_s, u"TaxQueue"_s }));
    const QString copyA = vexa::report::documentText(reports->printed[0]);
    const QString copyB = vexa::report::documentText(reports->printed[1]);
    EXPECT_TRUE(copyA.contains(u"803-45-0303"_s));
    EXPECT_TRUE(copyB.contains(u"***-**-0303"_s));
    EXPECT_FALSE(copyB.contains(u"803-45-0303"_s));
    EXPECT_TRUE(copyB.contains(u"36-5550242"_s));
    EXPECT_EQ(marks(), (QList<int> { -1, -1 }));
    EXPECT_EQ(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lstPrinted->count(), 2);
    EXPECT_EQ(count(u"Print99MISC"_s), 0);
}

TEST_F(PrintRunWindow, WithoutAQueueTheFormsPrintIntoOnePdfFileMarkedOnceItIsWritten)
{
    morvconst::setTaxFormPrinter(vexa::report::pdfFileDestination());
    QTemporaryDir dir;
    const QString file = dir.filePath(u"cabinet works.pdf"_s);

    // Backing out of the file dialog: nothing printed, nothing marked, the forms stay in the list.
    chooseTheCabinetWorksForms();
    prompts.expectShowSave(u"Print to PDF File"_s, std::nullopt);
    click(w->cmdPrint);
    EXPECT_EQ(prompts.records().last().extra.value(2), u"1099MISC.pdf"_s);
    EXPECT_EQ(marks(), (QList<int> { 0, 0 }));
    EXPECT_EQ(w->lstPayees->count(), 2);

    // A file that cannot be written: the message, no file, nothing marked.
    chooseTheCabinetWorksForms();
    const QString unwritable = dir.filePath(u"no such folder/forms.pdf"_s);
    prompts.expectShowSave(u"Print to PDF File"_s, unwritable);
    prompts.expectMsgBox(u"Cannot write the file"_s, vexa::prompts::vbOK);
    click(w->cmdPrint);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_EQ(marks(), (QList<int> { 0, 0 }));
    EXPECT_EQ(w->lstPayees->count(), 2);

    // Both copies in one file, a page each (two forms a sheet); then both forms are printed.
    chooseTheCabinetWorksForms();
    prompts.expectShowSave(u"Print to PDF File"_s, file);
    click(w->cmdPrint);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_EQ(data.count("/Type /Page") - data.count("/Type /Pages"), 2);
    EXPECT_TRUE(reports->printed.isEmpty()) << "no queue gets the pages";
    EXPECT_EQ(marks(), (QList<int> { -1, -1 }));
    EXPECT_EQ(w->lstPayees->count(), 0);
    EXPECT_EQ(w->lstPrinted->count(), 2);
    EXPECT_EQ(count(u"Print99MISC"_s), 0);
}

// The PDF file on a disk with no room, over a file of the user's or under a new name, and the database
// in use chosen as the PDF file: told, nothing marked, the forms stay in the list and no file changes.
TEST_F(PrintRunWindow, APdfFileOnAFullDiskOrOverTheDatabaseIsToldAndNothingIsMarked)
{
    morvconst::setTaxFormPrinter(vexa::report::pdfFileDestination());
    QTemporaryDir dir;
    const vexa::test::FullDiskWithAUsersFile disk(dir.filePath(u"stick"_s), u"mine.pdf"_s, u"new.pdf"_s);
    if (!disk.disk.mounted)
        GTEST_SKIP() << "no small disk: " << disk.disk.why;
    struct Case {
        QString path;
        QString told;
    };
    const Case cases[] = {
        { disk.mine,
            u"The disk that holds the file %1 is full. Make room on it, then try again."_s.arg(disk.mine) },
        { disk.fresh,
            u"The disk that holds the file %1 is full. Make room on it, then try again."_s.arg(disk.fresh) },
        { demo,
            u"The file you chose is the database in use:\r\n%1\r\nPlease choose another file."_s.arg(demo) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        chooseTheCabinetWorksForms();
        prompts.expectShowSave(u"Print to PDF File"_s, c.path);
        prompts.expectMsgBox(c.told, vexa::prompts::vbOK);
        click(w->cmdPrint);
        prompts.verify();
        EXPECT_TRUE(disk.asItWas());
        EXPECT_TRUE(vexa::test::isDatabaseFile(demo));
        EXPECT_EQ(marks(), (QList<int> { 0, 0 }));
        EXPECT_EQ(w->lstPayees->count(), 2);
    }
}

TEST_F(PrintRunWindow, TheBanksMortgageFormPreviewsOnOneSheetWithTwoVoidForms)
{
    choosePayer(u"Demo Prairie Savings Bank"_s);
    choose(u"1098"_s);
    ASSERT_TRUE(w->opt3Up->isChecked());
    tick(w->chkA, true);
    clickLine(w->lstPayees, 0);
    tick(w->chkVoid, true);
    click(w->cmdPreview);
    ASSERT_EQ(reports->previewed.size(), 1);
    EXPECT_EQ(reports->previewed[0].pages.size(), 1);
    const QString sheet = vexa::report::documentText(reports->previewed[0]);
    // The bank's form, then two forms marked void in the VOID box.
    EXPECT_EQ(sheet.count(u"Demo Prairie Savings Bank"_s), 1);
    EXPECT_EQ(sheet.count(u" CB \"X\""_s), 2) << sheet.toStdString();
    // A preview marks nothing and leaves nothing staged.
    EXPECT_EQ(w->lstPayees->count(), 1);
    EXPECT_EQ(count(u"Print98"_s), 0);
}

TEST_F(PrintRunWindow, TheWindowTakesNoClickWhileItsRunGoes)
{
    std::optional<bool> enabledDuringRun;
    installPrintRun(
        [&](PrintRequest&, PrintRequest::Destination) { enabledDuringRun = w->cmdPrint->isEnabled(); });
    chooseTheCabinetWorksForms();
    click(w->cmdPreview);
    ASSERT_TRUE(enabledDuringRun);
    EXPECT_FALSE(*enabledDuringRun);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->cmdPreview->isEnabled());
}

// The W-3, the W-3C and the 1096, each ready on the payer pick: a second Preview beside the first, and
// a Print after them, lay out the same transmittal, and a second click stores nothing the first did not.
TEST_F(PrintRunWindow, ASecondClickOnATransmittalPrintsTheSameAndStoresNothingAgain)
{
    struct Row {
        const char* what;
        const char16_t* option; // the form type chosen
        bool with1096;
    };
    // A W-2C of 2012 for the cabinet works, not printed yet, and its W-3C.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, EE_SSN, WAGES, CORR_WAGE) VALUES "
         "(1, 1, '1', '2012', 'X', '801-24-0101', '10.00', '12.00')"_s);
    exec(u"UPDATE PERSON SET W2C = -1 WHERE COMPANYID = 1 AND PERSID = 1"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CORR_WAGE) VALUES "
         "(1, '2012', 'Demo Cabinet Works Inc', '04-5550117', 1, '10.00', '12.00')"_s);
    const auto stored = [this] {
        QStringList out;
        for (const char16_t* table : { u"W3", u"W3C", u"1096", u"W2", u"W2C", u"1099MISC", u"COMPANY" })
            out << vexa::test::TableSnapshot::take(handle(), QString::fromUtf16(table)).rows();
        return out;
    };
    for (const Row& r : { Row { "W-3", u"W3", false }, Row { "W-3C", u"W3C", false },
             Row { "1096 of the 1099-MISC", u"1099MISC", true } }) {
        SCOPED_TRACE(r.what);
        choose(QString::fromUtf16(r.option));
        if (r.with1096)
            click(w->opt1096);
        choosePayer(u"Demo Cabinet Works Inc"_s);
        if (w->cboYear->isVisible())
            pick(w->cboYear, w->cboYear->findText(u"2012"_s));
        ASSERT_TRUE(w->cmdPreview->isEnabled()) << w->lblInfo->text().toStdString();
        reports->previewed.clear();
        reports->printed.clear();
        click(w->cmdPreview);
        ASSERT_EQ(reports->previewed.size(), 1);
        const QString shown = vexa::report::documentText(reports->previewed[0]);
        EXPECT_FALSE(shown.isEmpty());
        const QStringList afterOne = stored();
        click(w->cmdPreview);
        ASSERT_EQ(reports->previewed.size(), 2);
        EXPECT_EQ(vexa::report::documentText(reports->previewed[1]), shown);
        EXPECT_EQ(stored(), afterOne) << "the second Preview stored something";
        ASSERT_TRUE(w->cmdPrint->isEnabled());
        click(w->cmdPrint);
        ASSERT_EQ(reports->printed.size(), 1);
        EXPECT_EQ(vexa::report::documentText(reports->printed[0]), shown);
        const QStringList afterPrint = stored();
        if (w->cmdPrint->isEnabled()) {
            click(w->cmdPrint);
            ASSERT_EQ(reports->printed.size(), 2);
            EXPECT_EQ(vexa::report::documentText(reports->printed[1]), shown);
            EXPECT_EQ(stored(), afterPrint) << "the second Print stored something";
        }
        if (r.with1096)
            click(w->opt1096);
    }
}
} // namespace
