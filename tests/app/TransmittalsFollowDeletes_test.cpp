// A clinic's year-end under the main window, with the program's own windows: two employees with
// W-2s, W-2Cs and 1099-MISCs, and every transmittal stored. Each way a user removes forms (the
// recipient window's delete; the list window's delete of a W-2C or a 1099-MISC, a W-2's void mark, a
// payer's deletion, an import by Overwrite, one keeping an export mark, the import window's Reset DB
// and the e-file window's reset) leaves the W-3 of both filing methods, the W-3C and the 1096 of both
// methods counting exactly the forms stored, the state line of boxes 15-19 among them: in their rows,
// on their screens, and in their print before and after those screens are opened. A fax saved on the
// 1096 or the W-3 window outlives the payer window's save, in the rows and in the prints.
#include "ProgramWindowsFixture.h"

#include "common/DbRoutines.h"
#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "import/ui/frmDataImportPrep.h"
#include "payers/ui/frmCompany.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/ItemData.h"
#include "printing/PrintRequest.h"
#include "printing/run/PrintRun.h"
#include "printing/ui/frmTaxPrint.h"
#include "recipients/ui/frmEmployees.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"
#include "transmittals/ui/frmW3C.h"

#include "support/ImportWorkbook.h"
#include "support/KeptReports.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

// What a print or a screen shows of one transmittal: its count and amounts; nothing for an empty count.
struct Figures {
    QString count;
    QStringList amounts;
};
struct Shown {
    Figures w3Paper, w3Efile;
    QStringList w3cYears; // the years offered
    Figures w3c2012;
    Figures paper1096, efile1096;
};

QString plain(const QLineEdit* box)
{
    return box->text().remove(u',');
}

// What a preview printed of a transmittal: its count and amounts, and none of the figures it had
// before unless they are its figures still; nothing at all when it shows none.
void expectPrinted(const QStringList& texts, const Figures& f, const QStringList& stale)
{
    if (f.count.isEmpty()) {
        EXPECT_TRUE(texts.isEmpty()) << texts.join(u" | "_s).toStdString();
        return;
    }
    for (const QString& figure : QStringList { f.count } + f.amounts)
        EXPECT_TRUE(texts.contains(figure))
            << figure.toStdString() << " in " << texts.join(u" | "_s).toStdString();
    for (const QString& old : stale) {
        if (!f.amounts.contains(old)) {
            EXPECT_FALSE(texts.contains(old)) << old.toStdString() << " printed";
        }
    }
}

class TransmittalsFollowDeletes : public ProgramWindowsFixture {
protected:
    void TearDown() override
    {
        installPrintRun({});
        reports.reset();
        ProgramWindowsFixture::TearDown();
    }
    // The clinic and a second payer; Kim Lee with a paper and an e-filed W-2, a W-2C of 2012 and a paper
    // and an e-filed 1099-MISC; Ann Hale (unless `kimAlone`) with a paper W-2, a W-2C of 2012 and a
    // paper 1099-MISC. Every transmittal stored, with what its screen typed.
    void storeClinic(bool kimAlone)
    {
        run(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, "
            "CONTACTNAME, OfficeCode, Type, Kind) VALUES "
            "(1, '04-5550117', 'Ames Clinic', '1 Main St', 'Springfield', 'IL', '62701', '(217) 555-0134', "
            "'DANA EXAMPLE', '0001', '941 (Regular)', 'None Apply'), "
            "(2, '36-5550242', 'Birch Mill', '2 Mill Rd', 'Springfield', 'IL', '62702', '(217) 555-0188', "
            "'LEE EXAMPLE', '0001', '941 (Regular)', 'None Apply')"_s);
        struct Person {
            int id;
            const char16_t *ssn, *last, *first;
        };
        QList<Person> people { { 1, u"212-45-6788", u"Lee", u"Kim" } };
        if (!kimAlone)
            people << Person { 2, u"212-45-6789", u"Hale", u"Ann" };
        for (const Person& p : people) {
            const QString ssn = QString::fromUtf16(p.ssn);
            const QString last = QString::fromUtf16(p.last);
            const QString first = QString::fromUtf16(p.first);
            run(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME, FNAME, NAMELIST, ADDRESS1, "
                u"CITY, "
                "STATE, ZIP, W2, W2C, [1099MISC]) VALUES (1, ?, ?, -1, ?, ?, ?, '5 Elm St', 'Springfield', "
                "'IL', '62704', -1, -1, -1)"_s,
                { p.id, ssn, last, first, ssn + u"   "_s + last + u", "_s + first });
            const QVariantList who { p.id, ssn, first, last };
            const auto w2 = [&](const QString& client, const QString& efile, const QString& wages) {
                run(u"INSERT INTO W2 (COMPFEDID, PERSID, EE_SSN, EE_FNAME, EE_LNAME, ID_CLIENT, EFILE, YEAR, "
                    "WAGES, FEDTX_WH, FEDERALID, E_NAME, STATE_LN1, E_ID_LN1, STWGS_LN1) VALUES (1, ?, ?, ?, "
                    "?, ?, ?, "
                    "'X', ?, '100.00', '04-5550117', 'Ames Clinic', 'IL', '1234-5678', ?)"_s,
                    who + QVariantList { client, efile, wages, wages });
            };
            const auto misc = [&](const QString& client, const QString& efile, const QString& amount) {
                run(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, R_SSN, R_FNAME, R_LNAME, ID_CLIENT, EFILE, "
                    "FINISHED, NONEE_COM, FEDERALID, P_NAME, P_CSZ) VALUES (1, ?, ?, ?, ?, ?, ?, -1, ?, "
                    "'04-5550117', 'Ames Clinic', 'Springfield, IL 62701')"_s,
                    who + QVariantList { client, efile, amount });
            };
            const bool kim = p.id == 1;
            w2(u"1"_s, u"N"_s, kim ? u"38400.00"_s : u"39230.00"_s);
            misc(u"1"_s, u"N"_s, kim ? u"1200.00"_s : u"800.00"_s);
            if (kim) {
                w2(u"2"_s, u"Y"_s, u"1000.00"_s);
                misc(u"2"_s, u"Y"_s, u"300.00"_s);
            }
            const QString previous = kim ? u"38400.00"_s : u"39000.00"_s;
            const QString correct = kim ? u"38900.00"_s : u"39230.00"_s;
            run(u"INSERT INTO W2C (COMPFEDID, PERSID, EE_SSN, EE_FNAME, EE_LNAME, ID_CLIENT, YR_CORR, YEAR, "
                "WAGES, CORR_WAGE, E_FEDIDNO, E_NAME, STATE1, STWG1, CORR_STWG1) VALUES (1, ?, ?, ?, ?, "
                "'1', '2012', 'X', ?, ?, '04-5550117', 'Ames Clinic', 'IL', ?, ?)"_s,
                who + QVariantList { previous, correct, previous, correct });
        }
        ASSERT_EQ(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
        ASSERT_EQ(modW3::storeW3(1, modW3::FilingMethod::EFile), modW3::StoreResult::Inserted);
        ASSERT_EQ(modW3C::storeW3C(1, u"2012"_s), modW3C::StoreResult::Inserted);
        ASSERT_EQ(mod1096::BuildTemp1096(1, u"1099MISC"_s), mod1096::StoreResult::Inserted);
        ASSERT_EQ(mod1096::Compute1096TotalsEfile(1, u"1099MISC"_s), mod1096::StoreResult::Inserted);
        run(u"UPDATE W3 SET CTRL_NO = 'C-7' WHERE COMPFEDID = 1"_s);
        run(u"UPDATE W3C SET DATEFILED = '2013-03-04', DESC1 = 'Raise missed' WHERE COMPFEDID = 1"_s);
        run(u"UPDATE [1096] SET CHKFINAL = 'X' WHERE COMPFEDID = 1"_s);
        // Their forms printed already: the print window prints a transmittal after its forms.
        for (const char16_t* table : { u"W2", u"W2C", u"1099MISC" })
            run(u"UPDATE [%1] SET PRINTED = -1"_s.arg(QString::fromUtf16(table)));
    }
    // The payer's transmittal rows: the W-3 of each method, the W-3C, the 1096 of each method.
    static QStringList transmittalRows()
    {
        return rows(u"SELECT 'W3', FILING, TOT_FORMS, WAGES, CTRL_NO FROM W3 WHERE COMPFEDID = 1 "
                    "ORDER BY FILING DESC"_s)
            + rows(u"SELECT 'W3C', YR_CORR, FORMCOUNT, WAGES, CORR_WAGE, DATEFILED, DESC1 FROM W3C "
                   "WHERE COMPFEDID = 1"_s)
            + rows(u"SELECT '1096', FILING, totCount, TotalAmt, CHKFINAL FROM [1096] WHERE COMPFEDID = 1 "
                   "ORDER BY FILING DESC"_s);
    }
    // The state line of boxes 15-19 of each W-3 and W-3C row against its federal figures: every form
    // is of Illinois with state wages as its wages, so a row whose state line does not follow its forms
    // is named here (none when every row follows).
    static QStringList stateLinesBehind()
    {
        return rows(u"SELECT 'W3', FILING, STATEWAGE, WAGES FROM W3 WHERE COMPFEDID = 1 AND "
                    "CAST(ifnull(STATEWAGE, '') AS REAL) <> CAST(ifnull(WAGES, '') AS REAL)"_s)
            + rows(
                u"SELECT 'W3C', YR_CORR, STWGS_LN1, WAGES, CORR_STWG, CORR_WAGE FROM W3C WHERE "
                "COMPFEDID = 1 AND (CAST(ifnull(STWGS_LN1, '') AS REAL) <> CAST(ifnull(WAGES, '') AS REAL) "
                "OR CAST(ifnull(CORR_STWG, '') AS REAL) <> CAST(ifnull(CORR_WAGE, '') AS REAL))"_s);
    }
    void keepReports()
    {
        reports.emplace(vexa::test::programFolder(), [this] { return path; });
        vexa::printing::installStandardPrintRun();
    }
    // A form type's list window on the payer, then the transmittal of `key` by the Tax Forms menu.
    template <class W> W* openTransmittal(const QString& formType, const QString& key, const QString& payer)
    {
        openByMenu(formType);
        choosePayer(payer);
        openByMenu(key);
        W* w = loaded<W>(u"frm"_s + key);
        if (w)
            activate(w);
        return w;
    }

public:
    // ---- the ways forms go (the table names them) ----

    void recipientWindowDeletesKim()
    {
        chooseFromMenu(u"mnuData"_s, u"mnuEmploy"_s);
        auto* w = loaded<frmEmployees>(u"frmEmployees"_s);
        ASSERT_TRUE(w);
        pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
        pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, 1));
        prompts.expectMsgBox(
            u"Are you sure to delete this person?"_s, vbOK, programTitle() + u" - Delete Employee"_s);
        if (DbRoutines::scalar(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt() == 1)
            prompts.expectMsgBox(
                u"This company/payer has no employee/payee."_s, vbOK, u"No Employee/Payee"_s);
        click(w->cmdDelete);
        prompts.verify();
        click(w->cmdClose);
        settle();
    }
    void listWindowDeletesKimsW2C()
    {
        openByMenu(u"W2C"_s);
        ASSERT_NO_FATAL_FAILURE(choosePayer(u"Ames Clinic"_s));
        clickLine(list()->lstFinishedW2, u"Lee"_s);
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
        prompts.expectMsgBox(u"Delete this W2C tax?"_s, vbYes, u"W2C Deletion"_s);
        click(list()->cmdDelete);
        prompts.verify();
        ASSERT_TRUE(main->UnloadChildForms());
        settle();
    }
    // The list window's Delete of Ann's 1099-MISC, her only one.
    void listWindowDeletesAnnsMisc() { listWindowDeletes(u"1099MISC"_s, u"Ames Clinic"_s, u"Hale"_s); }
    // The void mark clicked on Ann's W-2 and the list window's Save.
    void voidMarkOnAnnsW2() { voidMarkSaved(u"W2"_s, u"Ames Clinic"_s, u"Hale"_s, u"frmW2"_s); }
    // The import window's Reset DB of the entry, answered Yes.
    void resetDb(const QString& entry)
    {
        frmCompany* payers = payerWindowOnTheClinic();
        ASSERT_TRUE(payers);
        click(payers->cmdImport);
        auto* w = loaded<frmDataImportPrep>(u"frmDataImportPrep"_s);
        ASSERT_TRUE(w);
        pick(w->cboTaxForm, w->cboTaxForm->findText(entry));
        prompts.expectMsgBox(u"Are you sure to delete this "_s, vbYes, u"Delete Imported File"_s);
        click(w->cmdDBReset);
        prompts.verify();
        closeAll();
    }
    void resetDbOfTheMiscForms() { resetDb(u"1099MISC"_s); }
    void resetDbOfTheW2Cs() { resetDb(u"W2C"_s); }
    frmCompany* payerWindowOnTheClinic()
    {
        chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
        auto* w = loaded<frmCompany>(u"frmCompany"_s);
        if (w)
            pick(w->cboCompany, w->cboCompany->findData(1));
        return w;
    }
    void payerDeleted()
    {
        frmCompany* w = payerWindowOnTheClinic();
        ASSERT_TRUE(w);
        prompts.expectMsgBox(u"Do you want to DELETE this payer?"_s, vbYes, programTitle() + u" - Delete"_s);
        click(w->cmdDelete);
        prompts.verify();
        click(w->cmdClose);
        settle();
    }
    // Ann's 1099-MISC alone, imported over the clinic's.
    void importOverwritesTheMiscForms()
    {
        const QString workbook = filePath(u"misc.xlsx"_s);
        writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s),
            { { { u"FIRSTNAME"_s, u"Ann"_s }, { u"LASTNAME"_s, u"Hale"_s }, { u"TIN"_s, u"212-45-6789"_s },
                { u"ADDR_LN1"_s, u"5 Elm St"_s }, { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"IL"_s },
                { u"ZIP"_s, u"62704"_s }, { u"BOX7"_s, 800.0 } } });
        frmCompany* payers = payerWindowOnTheClinic();
        ASSERT_TRUE(payers);
        ASSERT_NO_FATAL_FAILURE(importOneForm(payers, u"1099MISC"_s, workbook, vbYes));
        click(loaded<frmDataImportPrep>(u"frmDataImportPrep"_s)->cmdClose);
        settle();
        click(payers->cmdClose);
        settle();
    }

    // Kim's two 1099-MISC and Ann's imported over the clinic's, new figures in each: Kim's second, of
    // the number of his exported one, takes its place still marked exported.
    void importOverwritesKeepingTheExportMark()
    {
        const auto recipient
            = [](const QString& first, const QString& last, const QString& tin, double box7) {
                  return SheetRow { { u"FIRSTNAME"_s, first }, { u"LASTNAME"_s, last }, { u"TIN"_s, tin },
                      { u"ADDR_LN1"_s, u"5 Elm St"_s }, { u"CITY"_s, u"Springfield"_s },
                      { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62704"_s }, { u"BOX7"_s, box7 } };
              };
        const QString workbook = filePath(u"misc.xlsx"_s);
        writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s),
            { recipient(u"Kim"_s, u"Lee"_s, u"212-45-6788"_s, 1250.0),
                recipient(u"Kim"_s, u"Lee"_s, u"212-45-6788"_s, 350.0),
                recipient(u"Ann"_s, u"Hale"_s, u"212-45-6789"_s, 800.0) });
        frmCompany* payers = payerWindowOnTheClinic();
        ASSERT_TRUE(payers);
        click(payers->cmdImport);
        auto* w = loaded<frmDataImportPrep>(u"frmDataImportPrep"_s);
        ASSERT_TRUE(w);
        pick(w->cboTaxForm, w->cboTaxForm->findText(u"1099MISC"_s));
        keys(u"3"_s);
        prompts.expectCustomMessageBox(u"You are about to import a list of tax data of 1099MISC"_s, vbYes);
        prompts.expectShowOpen(u"Open Tax File"_s, workbook);
        prompts.expectMsgBox(u"1 imported 1099-MISC form takes the place of a form of the same recipient and "
                             "number already exported for electronic filing, and stays marked exported"_s,
            vbOK);
        click(w->cmdImport);
        prompts.verify();
        closeAll();
    }

    // The e-file window's reset of Kim's exported W-2, back among the forms to export.
    void efileResetOfKimsW2()
    {
        chooseFromMenu(u"mnuReports"_s, u"mnuElectronicFiling"_s);
        auto* w = loaded<frmTaxEfile>(u"frmTaxEfile"_s);
        ASSERT_TRUE(w);
        activate(w);
        QTest::mouseClick(w->optW2, Qt::LeftButton, {}, QPoint(6, w->optW2->height() / 2));
        settle();
        pick(w->cboPayer, w->cboPayer->findText(u"Ames Clinic"_s, Qt::MatchContains));
        clickLine(w->lstPrinted, u"Lee"_s);
        prompts.expectMsgBox(u"Are you sure you want to reset the SELECTED Payee(s)?"_s, vbYes,
            u"Reset Employee/Payee list"_s);
        click(w->cmdReset);
        prompts.verify();
        closeAll();
    }

protected:
    // ---- what the transmittals show ----

    // Preview, and what it printed of the transmittal chosen: a transmittal that shows none says that
    // nothing was previewed.
    void expectPreview(frmTaxPrint* w, const Figures& f, const QStringList& stale, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(w->cmdPreview->isEnabled());
        if (f.count.isEmpty())
            prompts.expectMsgBox(u"Nothing was previewed."_s, vbOK);
        const QStringList texts = previewed(w);
        prompts.verify();
        expectPrinted(texts, f, stale);
    }
    // Preview clicked: the texts of every page it showed.
    QStringList previewed(frmTaxPrint* w)
    {
        reports->previewed.clear();
        click(w->cmdPreview);
        settle();
        QStringList texts;
        for (const vexa::report::Document& d : reports->previewed)
            for (const vexa::report::Page& page : d.pages)
                for (const vexa::report::PageItem& item : page.items)
                    if (item.kind == vexa::report::PageItemKind::Text)
                        texts << item.text;
        return texts;
    }
    void checkPrints(const Shown& e)
    {
        chooseFromMenu(u"mnuReports"_s, u"mnuTaxPrint"_s);
        settle();
        auto* w = loaded<frmTaxPrint>(u"frmTaxPrint"_s);
        ASSERT_TRUE(w);
        pick(w->cboPayer, w->cboPayer->findText(u"Ames Clinic"_s, Qt::MatchContains));
        click(w->formOptions.value(u"W3"_s));
        pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
        expectPreview(w, e.w3Paper, { u"77630.00"_s }, "the paper W-3");
        pick(w->cboMethod, w->cboMethod->findText(u"E-File"_s));
        expectPreview(w, e.w3Efile, { u"1000.00"_s }, "the e-file W-3");
        click(w->formOptions.value(u"W3C"_s));
        EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), e.w3cYears) << "the W-3C's years";
        if (const int year = w->cboYear->findText(u"2012"_s); year >= 0) {
            pick(w->cboYear, year);
            expectPreview(w, e.w3c2012, { u"77400.00"_s, u"78130.00"_s }, "the W-3C");
        }
        // The forms go to the printed list first (those an import brought are not printed yet).
        click(w->formOptions.value(u"1099MISC"_s));
        if (w->lstPayees->count() > 0) {
            click(w->cmdSelectAll);
            click(w->cmdDown);
        }
        click(w->opt1096);
        pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
        expectPreview(w, e.paper1096, { u"2000.00"_s }, "the paper 1096");
        pick(w->cboMethod, w->cboMethod->findText(u"E-File"_s));
        expectPreview(w, e.efile1096, { u"300.00"_s }, "the e-file 1096");
        click(w->cmdExit);
        settle();
    }
    void checkW3Screen(frmW3* w, const QString& method, const Figures& f)
    {
        SCOPED_TRACE(method.toStdString());
        if (f.count.isEmpty())
            prompts.expectMsgBox(u"No W-3 information for this company."_s, vbOK, u"No Information"_s);
        pick(w->cboMethod, w->cboMethod->findText(method));
        prompts.verify();
        EXPECT_EQ(w->txtC->text(), f.count);
        EXPECT_EQ(plain(w->txt1), f.amounts.value(0));
        EXPECT_EQ(plain(w->txt16), f.amounts.value(0)) << "the state wages";
    }
    void check1096Screen(frm1096* w, const QString& method, const Figures& f)
    {
        SCOPED_TRACE(method.toStdString());
        if (f.count.isEmpty())
            prompts.expectMsgBox(u"No information of 1099MISC for this payer."_s, vbOK, u"No Information"_s);
        pick(w->cboMethod, w->cboMethod->findText(method));
        prompts.verify();
        EXPECT_EQ(w->txtForms->text(), f.count);
        EXPECT_EQ(plain(w->txtAmount), f.amounts.value(0));
    }
    void checkScreens(const Shown& e)
    {
        frmW3* w3 = openTransmittal<frmW3>(u"W2"_s, u"W3"_s, u"Ames Clinic"_s);
        ASSERT_TRUE(w3);
        checkW3Screen(w3, u"Paper"_s, e.w3Paper);
        checkW3Screen(w3, u"E-File"_s, e.w3Efile);
        frmW3C* w3c = openTransmittal<frmW3C>(u"W2C"_s, u"W3C"_s, u"Ames Clinic"_s);
        ASSERT_TRUE(w3c);
        EXPECT_EQ(vexa::ui::itemsOf(w3c->cboYear), e.w3cYears);
        if (!e.w3c2012.count.isEmpty()) {
            pick(w3c->cboYear, w3c->cboYear->findText(u"2012"_s));
            EXPECT_EQ(w3c->txtTotal->text(), e.w3c2012.count);
            EXPECT_EQ((QStringList { plain(w3c->txt1a), plain(w3c->txt1b) }), e.w3c2012.amounts);
            EXPECT_EQ((QStringList { plain(w3c->txtStwg_a), plain(w3c->txtStWg_b) }), e.w3c2012.amounts)
                << "the state wages";
            EXPECT_EQ(w3c->txtDate->text(), u"03/04/2013"_s);
            EXPECT_EQ(w3c->txtDesc1->text(), u"Raise missed"_s);
        }
        frm1096* f1096 = openTransmittal<frm1096>(u"1099MISC"_s, u"1096"_s, u"Ames Clinic"_s);
        ASSERT_TRUE(f1096);
        check1096Screen(f1096, u"Paper"_s, e.paper1096);
        check1096Screen(f1096, u"E-File"_s, e.efile1096);
        ASSERT_TRUE(main->UnloadChildForms());
        settle();
    }

    std::optional<KeptReports> reports;
};

// ---- the table of the ways forms go ----

const Shown before { { u"2"_s, { u"77630.00"_s } }, { u"1"_s, { u"1000.00"_s } }, { QString(), u"2012"_s },
    { u"2"_s, { u"77400.00"_s, u"78130.00"_s } }, { u"2"_s, { u"2000.00"_s } }, { u"1"_s, { u"300.00"_s } } };
const QStringList storedBefore { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
    u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s, u"1096|P|2|2000.00|X"_s,
    u"1096|E|1|300.00|X"_s };
// Ann's forms alone.
const Shown annLeft { { u"1"_s, { u"39230.00"_s } }, {}, { QString(), u"2012"_s },
    { u"1"_s, { u"39000.00"_s, u"39230.00"_s } }, { u"1"_s, { u"800.00"_s } }, {} };
const Shown noneLeft { {}, {}, { QString() }, {}, {}, {} };
Shown with(Shown s, const std::function<void(Shown&)>& change)
{
    change(s);
    return s;
}

struct Case {
    const char* name;
    bool kimAlone;
    void (TransmittalsFollowDeletes::*remove)();
    QStringList rows; // the transmittal rows afterwards
    std::optional<Shown> shown; // none: the payer is gone with them
};

const Case cases[] = {
    { "RecipientWindowsDelete", false, &TransmittalsFollowDeletes::recipientWindowDeletesKim,
        { u"W3|P|1|39230.00|C-7"_s, u"W3C|2012|1|39000.00|39230.00|2013-03-04|Raise missed"_s,
            u"1096|P|1|800.00|X"_s },
        annLeft },
    { "RecipientWindowsDeleteOfThePayersLast", true, &TransmittalsFollowDeletes::recipientWindowDeletesKim,
        {}, noneLeft },
    { "ListWindowsDeleteOfAW2C", false, &TransmittalsFollowDeletes::listWindowDeletesKimsW2C,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|1|39000.00|39230.00|2013-03-04|Raise missed"_s, u"1096|P|2|2000.00|X"_s,
            u"1096|E|1|300.00|X"_s },
        with(before, [](Shown& s) { s.w3c2012 = annLeft.w3c2012; }) },
    // The e-file 1096 counts the exported form's new figures, the paper one none of them.
    { "ImportByOverwriteKeepingTheExportMark", false,
        &TransmittalsFollowDeletes::importOverwritesKeepingTheExportMark,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s, u"1096|P|2|2050.00|X"_s,
            u"1096|E|1|350.00|X"_s },
        with(before,
            [](Shown& s) {
                s.paper1096 = { u"2"_s, { u"2050.00"_s } };
                s.efile1096 = { u"1"_s, { u"350.00"_s } };
            }) },
    // Kim's W-2 no longer exported: the paper W-3 counts it, the e-file one goes.
    { "EfileResetOfAnExportedW2", false, &TransmittalsFollowDeletes::efileResetOfKimsW2,
        { u"W3|P|3|78630.00|C-7"_s, u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s,
            u"1096|P|2|2000.00|X"_s, u"1096|E|1|300.00|X"_s },
        with(before,
            [](Shown& s) {
                s.w3Paper = { u"3"_s, { u"78630.00"_s } };
                s.w3Efile = {};
            }) },
    { "ListWindowsDeleteOfA1099MISC", false, &TransmittalsFollowDeletes::listWindowDeletesAnnsMisc,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s, u"1096|P|1|1200.00|X"_s,
            u"1096|E|1|300.00|X"_s },
        with(before,
            [](Shown& s) {
                s.paper1096 = { u"1"_s, { u"1200.00"_s } };
            }) },
    { "VoidMarkOfAW2", false, &TransmittalsFollowDeletes::voidMarkOnAnnsW2,
        { u"W3|P|1|38400.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s, u"1096|P|2|2000.00|X"_s,
            u"1096|E|1|300.00|X"_s },
        with(before,
            [](Shown& s) {
                s.w3Paper = { u"1"_s, { u"38400.00"_s } };
            }) },
    { "ResetDbOfThe1099MISC", false, &TransmittalsFollowDeletes::resetDbOfTheMiscForms,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s },
        with(before,
            [](Shown& s) {
                s.paper1096 = {};
                s.efile1096 = {};
            }) },
    { "ResetDbOfTheW2C", false, &TransmittalsFollowDeletes::resetDbOfTheW2Cs,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s, u"1096|P|2|2000.00|X"_s,
            u"1096|E|1|300.00|X"_s },
        with(before,
            [](Shown& s) {
                s.w3cYears = { QString() };
                s.w3c2012 = {};
            }) },
    { "PayersDeletion", false, &TransmittalsFollowDeletes::payerDeleted, {}, std::nullopt },
    { "ImportByOverwrite", false, &TransmittalsFollowDeletes::importOverwritesTheMiscForms,
        { u"W3|P|2|77630.00|C-7"_s, u"W3|E|1|1000.00|C-7"_s,
            u"W3C|2012|2|77400.00|78130.00|2013-03-04|Raise missed"_s, u"1096|P|1|800.00|X"_s },
        with(before,
            [](Shown& s) {
                s.paper1096 = annLeft.paper1096;
                s.efile1096 = {};
            }) },
};

class FormsGo : public TransmittalsFollowDeletes, public ::testing::WithParamInterface<Case> { };

// From the clinic's transmittals as stored, each way forms go leaves each transmittal counting the
// forms left, keeping what its screen typed (the W-3's control number, the W-3C's date filed and
// explanation, the 1096's final mark) and gone with its last form; the print shows the same before
// the screens are opened and after, and opening them stores nothing else.
TEST_P(FormsGo, EveryTransmittalCountsTheFormsLeft)
{
    const Case& c = GetParam();
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic(c.kimAlone));
    keepReports();
    if (!c.kimAlone) {
        EXPECT_EQ(transmittalRows(), storedBefore);
        ASSERT_NO_FATAL_FAILURE(checkPrints(before));
    }
    EXPECT_EQ(stateLinesBehind(), QStringList {});
    ASSERT_NO_FATAL_FAILURE((this->*c.remove)());
    EXPECT_EQ(transmittalRows(), c.rows);
    EXPECT_EQ(stateLinesBehind(), QStringList {}) << "before the screens are opened";
    if (!c.shown) {
        chooseFromMenu(u"mnuReports"_s, u"mnuTaxPrint"_s);
        auto* w = loaded<frmTaxPrint>(u"frmTaxPrint"_s);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cboPayer->findText(u"Ames Clinic"_s, Qt::MatchContains), -1);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(checkPrints(*c.shown));
    EXPECT_EQ(transmittalRows(), c.rows);
    ASSERT_NO_FATAL_FAILURE(checkScreens(*c.shown));
    EXPECT_EQ(transmittalRows(), c.rows);
    EXPECT_EQ(stateLinesBehind(), QStringList {});
    ASSERT_NO_FATAL_FAILURE(checkPrints(*c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FormsGo, ::testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); });

// A fax typed and saved on the 1096 window, or on the W-3 window: the payer, his 1096 rows and his
// W-3 rows hold it. A save of the payer window that changes his second name line, street line 2, city
// and ZIP keeps it on the payer and the 1096 rows; the W-3 rows keep it through their recomputation,
// and every W-3 and 1096 printed shows it.
TEST_F(TransmittalsFollowDeletes, AFaxSavedOnATransmittalOutlivesThePayersSave)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic(false));
    keepReports();
    const auto faxes = [] {
        return rows(u"SELECT 'COMPANY', COALESCE(Fax, '') FROM COMPANY WHERE COMPANYID = 1"_s)
            + rows(u"SELECT '1096', FILING, COALESCE(P_FAX, '') FROM [1096] WHERE COMPFEDID = 1 "
                   "ORDER BY FILING DESC"_s)
            + rows(
                u"SELECT 'W3', FILING, COALESCE(FAX, '') FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING DESC"_s);
    };
    const auto held = [](const QString& fax) {
        return QStringList { u"COMPANY|"_s + fax, u"1096|P|"_s + fax, u"1096|E|"_s + fax, u"W3|P|"_s + fax,
            u"W3|E|"_s + fax };
    };
    // The fax typed into the box of the window's paper view, and the list window's Save.
    const auto typeFax = [this](QLineEdit* box, const QString& digits) {
        retype(box, digits);
        tab();
        click(list()->cmdSave);
        prompts.verify();
    };
    const struct {
        const char* window;
        QString digits, fax;
    } typed[] = { { "1096", u"2075550175"_s, u"(207) 555-0175"_s },
        { "W-3", u"2075550188"_s, u"(207) 555-0188"_s } };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.window);
        if (QByteArray(t.window) == "1096") {
            frm1096* w = openTransmittal<frm1096>(u"1099MISC"_s, u"1096"_s, u"Ames Clinic"_s);
            ASSERT_TRUE(w);
            pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
            typeFax(w->txtFax, t.digits);
            EXPECT_EQ(w->lblRecordUpdated->text(), u"1096 form updated."_s);
        } else {
            frmW3* w = openTransmittal<frmW3>(u"W2"_s, u"W3"_s, u"Ames Clinic"_s);
            ASSERT_TRUE(w);
            pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
            typeFax(w->txtFax, t.digits);
            EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3 form updated."_s);
        }
        ASSERT_TRUE(main->UnloadChildForms());
        settle();
        // The W-3 row of the other method takes it at its recomputation.
        ASSERT_TRUE(modW3::storeW3Rows(1));
        ASSERT_EQ(faxes(), held(t.fax));

        frmCompany* payers = payerWindowOnTheClinic();
        ASSERT_TRUE(payers);
        for (const auto& [box, text] : { std::pair<QLineEdit*, QString> { payers->txtName2, u"East Wing"_s },
                 { payers->txtAddress2, u"Suite 4"_s }, { payers->txtCity, u"Decatur"_s },
                 { payers->txtZip, u"62521"_s } })
            retype(box, text);
        click(payers->cmdSave);
        prompts.verify();
        EXPECT_EQ(payers->pnlStatus->text(), u"Company/Payer updated."_s);
        click(payers->cmdClose);
        settle();
        EXPECT_EQ(rows(u"SELECT Name2, Address2, City, Zip FROM COMPANY WHERE COMPANYID = 1"_s),
            QStringList { u"East Wing|Suite 4|Decatur|62521"_s });

        // The prints, each of a row first brought up to date.
        chooseFromMenu(u"mnuReports"_s, u"mnuTaxPrint"_s);
        settle();
        auto* w = loaded<frmTaxPrint>(u"frmTaxPrint"_s);
        ASSERT_TRUE(w);
        pick(w->cboPayer, w->cboPayer->findText(u"Ames Clinic"_s, Qt::MatchContains));
        for (const char16_t* method : { u"Paper", u"E-File" }) {
            SCOPED_TRACE(QString::fromUtf16(method).toStdString());
            click(w->formOptions.value(u"W3"_s));
            pick(w->cboMethod, w->cboMethod->findText(QString::fromUtf16(method)));
            EXPECT_TRUE(previewed(w).contains(t.fax)) << "the W-3";
            click(w->formOptions.value(u"1099MISC"_s));
            if (w->lstPayees->count() > 0) {
                click(w->cmdSelectAll);
                click(w->cmdDown);
            }
            click(w->opt1096);
            pick(w->cboMethod, w->cboMethod->findText(QString::fromUtf16(method)));
            EXPECT_TRUE(previewed(w).contains(t.fax)) << "the 1096";
        }
        prompts.verify();
        click(w->cmdExit);
        settle();
        EXPECT_EQ(faxes(), held(t.fax));
    }
}

// The list window's payer changed under the W-3C: no year of the payer before is left for a save, a
// Save without a stored row of the payer shown says why it stores nothing, and the year he is offered
// stores into his row alone.
TEST_F(TransmittalsFollowDeletes, AW3CSaveAfterThePayerChangesStoresOnlyIntoARowOfTheNewPayer)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic(false));
    run(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CONTACT) VALUES "
        "(2, '2011', 'Birch Mill', '36-5550242', 1, '900.00', 'Lee Example')"_s);
    run(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, OfficeCode, Telephone) VALUES "
        "(3, '36-5550243', 'Cole Farm', '0001', '(217) 555-0199')"_s);
    const auto w3cRows
        = [] { return rows(u"SELECT COMPFEDID, YR_CORR, E_NAME, CONTACT FROM W3C ORDER BY 1, 2"_s); };
    const QStringList before = w3cRows();
    const QString noSave = u"W-3C form updated."_s;

    frmW3C* w = openTransmittal<frmW3C>(u"W2C"_s, u"W3C"_s, u"Ames Clinic"_s);
    ASSERT_TRUE(w);
    pick(w->cboYear, w->cboYear->findText(u"2012"_s));
    ASSERT_EQ(w->txtPayer->text(), u"Ames Clinic"_s);

    // Birch chosen: only his years are offered, none chosen.
    ASSERT_NO_FATAL_FAILURE(choosePayer(u"Birch Mill"_s));
    activate(w);
    EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), (QStringList { QString(), u"2011"_s }));
    EXPECT_TRUE(w->txtPayer->text().isEmpty());
    // No year picked: the employer and a contact typed into the empty W-3C store nothing.
    type(w->txtPayer, u"Birch Mill"_s);
    type(w->txtContact, u"Quinn"_s);
    tab();
    prompts.expectMsgBox(
        u"Choose the year of correction first: there is no W-3C to save. Nothing was saved."_s, vbOK);
    click(list()->cmdSave);
    prompts.verify();
    EXPECT_EQ(w3cRows(), before);
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    EXPECT_EQ(w->txtContact->text(), u"Quinn"_s) << "the typing stays";

    // The year offered: his own W-3C, saved into his row alone.
    prompts.expectMsgBox(u"Save the changes to the W-3C form first?"_s, vbNo);
    pick(w->cboYear, w->cboYear->findText(u"2011"_s));
    prompts.verify();
    ASSERT_EQ(w->txtPayer->text(), u"Birch Mill"_s);
    enter(w->txtContact);
    erase();
    keys(u"Quinn"_s);
    tab();
    click(list()->cmdSave);
    EXPECT_TRUE(w->lblRecordUpdated->isVisible());
    EXPECT_EQ(w->lblRecordUpdated->text(), noSave);
    QStringList saved = before;
    saved.replaceInStrings(u"Birch Mill|Lee Example"_s, u"Birch Mill|Quinn"_s);
    EXPECT_EQ(w3cRows(), saved);

    // Cole has no W-3C at all.
    ASSERT_NO_FATAL_FAILURE(choosePayer(u"Cole Farm"_s));
    activate(w);
    EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), QStringList { QString() });
    w->lblRecordUpdated->hide();
    type(w->txtPayer, u"Cole Farm"_s);
    type(w->txtContact, u"Quinn"_s);
    tab();
    prompts.expectMsgBox(u"This payer has no W-3C: there is no W-3C to save. Nothing was saved."_s, vbOK);
    click(list()->cmdSave);
    prompts.verify();
    EXPECT_EQ(w3cRows(), saved);
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    prompts.expectMsgBox(u"Save the changes to the W-3C form first?"_s, vbNo);
    ASSERT_TRUE(main->UnloadChildForms());
}

// A payer with no 1096 of the type: the figures typed into the empty 1096 are not stored, the contact
// is, and Save says so.
TEST_F(TransmittalsFollowDeletes, A1096SaveForAPayerWithNo1096OfTheTypeNamesWhatItKept)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic(false));
    const auto stored
        = [] { return rows(u"SELECT COMPFEDID, FILING, totCount, TotalAmt FROM [1096] ORDER BY 1, 2"_s); };
    const QStringList before = stored();
    frm1096* w = openTransmittal<frm1096>(u"1099MISC"_s, u"1096"_s, u"Birch Mill"_s);
    ASSERT_TRUE(w);
    prompts.expectMsgBox(u"No information of 1099MISC for this payer."_s, vbOK, u"No Information"_s);
    pick(w->cboMethod, w->cboMethod->findText(u"Paper"_s));
    prompts.verify();
    type(w->txtPayer, u"Birch Mill"_s);
    type(w->txtContact, u"Quinn Example"_s);
    type(w->txtPhone, u"2175550199"_s);
    type(w->txtForms, u"3"_s);
    type(w->txtAmount, u"450"_s);
    tab();
    prompts.expectMsgBox(
        u"The Paper 1096 form of 1099MISC is not stored for this payer: the contact was saved, the figures were not."_s,
        vbOK);
    click(list()->cmdSave);
    prompts.verify();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(
        rows(u"SELECT CONTACTNAME FROM COMPANY WHERE COMPANYID = 2"_s), QStringList { u"QUINN EXAMPLE"_s });
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
}

} // namespace
