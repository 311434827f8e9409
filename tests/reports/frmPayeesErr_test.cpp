// The recipient error list window on the demonstration database, driven as a user drives it.
#include "ReportsOnDemo.h"

#include "reports/ui/frmPayeesErr.h"
#include "reports/ui/frmPrintCriteria.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"

#include "support/MdiShell.h"
#include "support/PagePicture.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// Each test starts with four error rows: three for payer 2 in two kinds, and one for payer 3.
class ErrorListWindow : public vexa::test::ReportsOnDemo {
protected:
    void SetUp() override
    {
        ReportsOnDemo::SetUp();
        Forms::reset();
        Forms::registerFactory(u"frmPayeesErr"_s, [] { return new frmPayeesErr; });
        Forms::registerFactory(u"frmPrintCriteria"_s, [] { return new frmPrintCriteria; });
        // Payer, TIN, first name and kind. Zed's higher TIN is inserted before Amy's on purpose,
        // so a grid that merely kept the order of insertion would fail the sort check.
        const char* rows[][4] = {
            { "2", "222-00-0002", "Zed", "1099INT" },
            { "2", "222-00-0001", "Amy", "1099INT" },
            { "2", "222-00-0003", "Bo", "Export 1099INT" },
            { "3", "333-00-0001", "Cy", "Payees List" },
        };
        for (const auto& r : rows)
            exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, FILETYPE, NOTES) "
                 "VALUES (?, ?, ?, 'Lee', ?, 'No address')"_s,
                { QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                    QString::fromLatin1(r[3]) });
    }
    // Windows are unloaded and their events run before the base class closes the database beneath
    // them.
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        ReportsOnDemo::TearDown();
    }
    // Loads the window, sets the caption and then shows it, in that order, so the caption is in
    // place by the time the window appears. The caption affects the report's title and the wording
    // of the delete question.
    frmPayeesErr* open(const QString& caption = {})
    {
        auto* w = qobject_cast<frmPayeesErr*>(Forms::load(u"frmPayeesErr"_s));
        if (!caption.isEmpty())
            w->setWindowTitle(caption);
        shell.showWindow(w);
        return w;
    }
    // Reads column 0 from top to bottom through the model, so comparing the result checks the sort
    // as well as the content.
    QStringList tins(frmPayeesErr* w)
    {
        QStringList out;
        for (int r = 0; r < w->grdError->model()->rowCount(); ++r)
            out << w->grdError->model()->index(r, 0).data().toString();
        return out;
    }

    vexa::test::MdiShell shell;
};

TEST_F(ErrorListWindow, OpensOnTheFirstPayersFirstKindWithItsRowsByTin)
{
    // A second window is open beforehand, to see what opening the error list does to it.
    auto* other = Forms::load(u"frmPrintCriteria"_s);
    shell.showWindow(other);
    frmPayeesErr* w = open();
    EXPECT_TRUE(Forms::loaded(u"frmPrintCriteria"_s)) << "the opener's handler still runs";
    // The other window isn't unloaded during open() but later, through the event queue. The events
    // have to run before the next check, or it would still find the window loaded.
    settle();
    QCoreApplication::sendPostedEvents();
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmPrintCriteria"_s));
    // Just payers with error rows are offered, here payers 2 and 3.
    EXPECT_EQ(w->cboCompany->count(), 2);
    EXPECT_EQ(w->txtCompName->text(), u"Demo Prairie Savings Bank Trust Department"_s);
    EXPECT_EQ(w->cboList->currentText(), u"1099INT"_s);
    // Payer 2's third row is of the kind "Export 1099INT", so it isn't listed under "1099INT".
    EXPECT_EQ(tins(w), (QStringList { u"222-00-0001"_s, u"222-00-0002"_s }));
    EXPECT_EQ(w->lblCount->text(), u"Total: 2"_s);
    EXPECT_EQ(w->grdError->model()->headerData(1, Qt::Horizontal).toString(), u"Error"_s);
    EXPECT_EQ(w->grdError->model()->index(0, 1).data().toString(), u"No address"_s);
    EXPECT_EQ(w->grdError->model()->headerData(8, Qt::Horizontal).toString(), QString());

    pick(w->cboList, 1);
    EXPECT_EQ(tins(w), QStringList { u"222-00-0003"_s });
    // Changing the payer empties the grid although the kind box already shows "Payees List". The
    // rows come when a kind is picked, even if it's the one on display.
    pick(w->cboCompany, 1);
    EXPECT_TRUE(tins(w).isEmpty()) << "the grid waits for a kind of run";
    EXPECT_EQ(w->cboList->currentText(), u"Payees List"_s);
}

// The payer box shows the payers' names, with apostrophes; the key is the entry's data and chooses
// the rows.
TEST_F(ErrorListWindow, ThePayerBoxShowsNamesAndItsKeyChoosesTheRows)
{
    // The stored name has a double quote where the window shows an apostrophe: O"Neil is displayed
    // as O'Neil. NAME2 is NULL, so the shown name must be NAME alone.
    exec(u"UPDATE COMPANY SET NAME = 'Harbor Tools O\"Neil LLC', NAME2 = NULL WHERE COMPANYID = 3"_s);
    frmPayeesErr* w = open();
    EXPECT_EQ(w->cboCompany->currentText(), u"Demo Prairie Savings Bank Trust Department"_s);
    EXPECT_EQ(w->txtCompName->text(), w->cboCompany->currentText());
    // Finds the entry by its key, not by its place: payer 3 isn't entry 3 in a box that lists two
    // payers.
    const int harbor = vexa::ui::indexOfKey(w->cboCompany, 3);
    ASSERT_GE(harbor, 0);
    EXPECT_EQ(w->cboCompany->itemText(harbor), u"Harbor Tools O'Neil LLC"_s);
    pick(w->cboCompany, harbor);
    EXPECT_EQ(w->txtCompName->text(), u"Harbor Tools O'Neil LLC"_s);
    EXPECT_EQ(w->cboList->currentText(), u"Payees List"_s);
    // Entry 0 is already current, but it must be picked for the grid to fill.
    pick(w->cboList, 0);
    EXPECT_EQ(tins(w), QStringList { u"333-00-0001"_s });
}

TEST_F(ErrorListWindow, ViewsTheRowsThroughTheTemplateOfTheirKind)
{
    struct Case {
        QString caption;
        int kind;
        QString title;
    };
    // Without a caption the kind decides the template: entry 0, "1099INT", gives the payees' list
    // and entry 1, "Export 1099INT", the export list. With the export caption, entry 0 gives the
    // export list as well.
    const Case cases[] = {
        { {}, 0, u"Employees/Payees Error List"_s },
        { {}, 1, u"E-File Export Template Errors List"_s },
        { frmPayeesErr::kExportCaption, 0, u"E-File Export Template Errors List"_s },
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the size check below counts this run alone.
        shown.clear();
        frmPayeesErr* w = open(c.caption);
        pick(w->cboList, c.kind);
        click(w->cmdPrint);
        ASSERT_EQ(shown.size(), 1);
        const QStringList texts = vexa::test::textsOf(shown[0]);
        EXPECT_EQ(texts.value(0), c.title);
        EXPECT_TRUE(texts.contains(u"No address"_s));
        // The view made for the report must be gone once the report has been shown.
        EXPECT_FALSE(dbObject.TableExists(u"Error_Info"_s));
        // Closed and settled before the next case, so that the next open() starts a new window
        // with its own caption.
        click(w->cmdClose);
        settle();
    }
}

// A long reason shows whole in the grid's Error column, and the report wraps it at its designed
// size inside the page instead of cutting it or shrinking it out of sight.
TEST_F(ErrorListWindow, ALongReasonShowsWholeAndWrapsInTheReport)
{
    const QString reason
        = u"Amount too long: box 1 (Rents) holds 12,345,678,901,234.56, more than its 15 characters"_s;
    exec(u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, FILETYPE, NOTES) "
         "VALUES (2, '222-00-0009', 'Max', 'Vandenberghe', 'Export 1099MISC', ?)"_s,
        { reason });
    frmPayeesErr* w = open(frmPayeesErr::kExportCaption);
    // Looked up by text because the position depends on which other kinds the payer has.
    pick(w->cboList, w->cboList->findText(u"Export 1099MISC"_s));
    ASSERT_EQ(w->grdError->model()->rowCount(), 1);
    EXPECT_EQ(w->grdError->model()->index(0, 1).data().toString(), reason);

    QList<vexa::report::Document> previewed;
    // Replaces the presenter set by the fixture, which keeps text alone. This test needs the
    // laid-out items with their font, wrapping and rectangle.
    host.rptMain.setPresenter([&](std::shared_ptr<const vexa::report::Document> d) { previewed << *d; });
    click(w->cmdPrint);
    ASSERT_EQ(previewed.size(), 1);
    const vexa::report::Document& report = previewed[0];
    // Will point into previewed[0], so it's valid as long as that list isn't changed.
    const vexa::report::PageItem* item = nullptr;
    for (const vexa::report::Page& page : report.pages)
        for (const vexa::report::PageItem& i : page.items)
            if (i.text == reason)
                item = &i;
    ASSERT_TRUE(item) << "the reason is printed whole";
    EXPECT_TRUE(item->wrap);
    EXPECT_EQ(item->font.pointSize, 8) << "wrapped at its designed size, not shrunk";
    EXPECT_LE(item->rect.right(), report.pageSize.width() - 720) << "inside the right margin";
}

// The window and its printed report with a long reason, as PNG files in $VEXA_SHOTS (or the temporary
// folder), to look at.
TEST_F(ErrorListWindow, DISABLED_Screenshots)
{
    // Falls back to the temporary folder when VEXA_SHOTS isn't set.
    const QString out = qEnvironmentVariable("VEXA_SHOTS", QDir::tempPath());
    exec(
        u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, Address1, City, State, FILETYPE, "
        "NOTES) VALUES (2, '222-00-0009', 'Maximiliana', 'Vandenberghe', '1 Long Rd', 'Salem', 'OR', "
        "'Export 1099MISC', 'RNAME1 longer than 40 characters'), (2, '222-00-0010', 'Bo', 'Lee', '', '', '', "
        "'Export 1099MISC', 'Amount too long: box 1 (Rents) holds 12,345,678,901,234.56, more than its 15 "
        "characters')"_s);
    // The two rows added above put a short reason next to a long one, so both can be compared in
    // the same grid and report.
    frmPayeesErr* w = open(frmPayeesErr::kExportCaption);
    pick(w->cboList, w->cboList->findText(u"Export 1099MISC"_s));
    EXPECT_TRUE(w->grab().save(QDir(out).filePath(u"frmPayeesErr.png"_s)));
    QList<vexa::report::Document> previewed;
    host.rptMain.setPresenter([&](std::shared_ptr<const vexa::report::Document> d) { previewed << *d; });
    click(w->cmdPrint);
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_TRUE(vexa::test::pagePicture(previewed[0], previewed[0].pages[0], 100)
                    .save(QDir(out).filePath(u"ExportError.png"_s)));
}

TEST_F(ErrorListWindow, DeleteAsksAndRemovesTheShownKindOnly)
{
    frmPayeesErr* w = open(frmPayeesErr::kExportCaption);
    // Answering No must leave all four rows in place. The question names the list by the window's
    // caption.
    prompts.expectMsgBox(
        u"Are you sure to delete this E-File Export Template Errors List?"_s, vbNo, u"Deletion"_s);
    click(w->cmdDelete);
    EXPECT_EQ(count(u"TempPayeeErr"_s), 4);
    prompts.expectMsgBox(u"Are you sure to delete this E-File Export Template Errors List?"_s, vbYes);
    click(w->cmdDelete);
    // The two "1099INT" rows are gone. Payer 2's "Export 1099INT" row and payer 3's row remain, so
    // the deletion is bound to the kind shown.
    EXPECT_EQ(count(u"TempPayeeErr"_s), 2);
    EXPECT_EQ(count(u"TempPayeeErr"_s, u"FILETYPE = '1099INT'"_s), 0);
    EXPECT_TRUE(w->lblCount->text().isEmpty());
    EXPECT_EQ(w->cboList->count(), 0);
    // The window is closed and loaded again after the table is emptied, so that its payer box is
    // filled from a table without rows.
    exec(u"DELETE FROM TempPayeeErr"_s);
    click(w->cmdClose);
    settle();
    w = open();
    EXPECT_EQ(w->cboCompany->count(), 0);
    // With no payer to choose, Print answers with this message instead of running a report.
    prompts.expectMsgBox(
        u"Please select the company/payer that \r\nyou would like to view its employees/payees list."_s, vbOK,
        u"Company/Payer Need"_s);
    click(w->cmdPrint);
    click(w->cmdDelete); // nothing to delete: no question
}

} // namespace
