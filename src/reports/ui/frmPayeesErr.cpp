/*
 * Shows the rows of TempPayeeErr for one payer and one kind of run at a time, and lets the user
 * preview or delete that list. Choosing a payer stores its key in the hidden txtCompanyID and
 * refills the list of kinds; choosing a kind then queries the rows for the grid and the count.
 * Viewing and deleting read the same two values, so the payer has to be set before the kind. The
 * window title doubles as state: under kExportCaption the question asked, the report template and
 * the windows kept open are different.
 */
#include "reports/ui/frmPayeesErr.h"

#include "reports/PayerReports.h"

#include "common/DBObj.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/reports/ReportRunners.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/RowListModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::Guarded;
using vexa::ui::make;
using vexa::ui::twipsRect;

// Compared with the window title to tell the export's list from an import's, so an opener that
// wants the export behaviour has to set exactly this text.
const QString frmPayeesErr::kExportCaption = u"E-File Export Template Errors List"_s;

namespace {
// The grid's columns: caption and TempPayeeErr column (none for the ninth, which shows nothing). The
// reason for the row comes right after the TIN, so it shows without scrolling.
const std::pair<QString, QString> kColumns[] = { { u"SSN"_s, u"SSN"_s }, { u"Error"_s, u"NOTES"_s },
    { u"First Name"_s, u"FirstName"_s }, { u"Middle Name"_s, u"MidName"_s },
    { u"Last Name"_s, u"LastName"_s }, { u"Name 2"_s, u"EmpName2"_s }, { u"Address 1"_s, u"Address1"_s },
    { u"Address 2"_s, u"Address2"_s }, { QString(), QString() }, { u"City"_s, u"City"_s },
    { u"State"_s, u"State"_s }, { u"Zip Code"_s, u"Zip"_s }, { u"Telephone"_s, u"Phone"_s } };
} // namespace

// Controls, model and connections come first and Form_Load last, because loading fills cboCompany,
// cboList and m_rows straight away. The window is deleted when it closes, so it has to be created
// with new and no pointer to it may be used after that.
frmPayeesErr::frmPayeesErr(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Dialog)
{
    setObjectName(u"frmPayeesErr"_s);
    setWindowTitle(u"Employees/Payees Error List"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(11400, 6300));
    make<QLabel>(this, u"lblCompany"_s, u"Company/Payer:"_s, twipsRect(120, 180, 1500, 285));
    cboCompany = make<QComboBox>(this, u"cboCompany"_s);
    vexa::ui::place(cboCompany, 1680, 150, 5400, 315);
    txtCompName = make<QLineEdit>(this, u"txtCompName"_s);
    txtCompName->setReadOnly(true);
    vexa::ui::place(txtCompName, 1680, 540, 5400, 285);
    // Holds the chosen payer's COMPANYID out of sight. The queries for the kinds, the rows, the
    // deletion and the report take the key from here, not from the entry's text.
    txtCompanyID = make<QLineEdit>(this, u"txtCompanyID"_s);
    txtCompanyID->hide();
    make<QLabel>(this, u"lblList"_s, u"Error List:"_s, twipsRect(7320, 180, 1200, 285));
    cboList = make<QComboBox>(this, u"cboList"_s);
    vexa::ui::place(cboList, 8520, 150, 2760, 315);
    grdError = make<QTableView>(this, u"grdError"_s);
    vexa::ui::place(grdError, 120, 960, 11160, 4320);
    QStringList headings;
    for (const auto& [caption, column] : kColumns)
        headings << caption;
    m_rows = new vexa::ui::RowListModel(headings, this);
    grdError->setModel(m_rows);
    grdError->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdError->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdError->verticalHeader()->hide();
    // wide enough for the export's and the imports' reasons ("RNAME1 longer than 40 characters")
    grdError->horizontalHeader()->resizeSection(1, vexa::ui::twipsToPixels(3300));
    lblCount = make<QLabel>(this, u"lblCount"_s, {}, twipsRect(120, 5460, 2400, 285));
    cmdDelete = make<QPushButton>(this, u"cmdDelete"_s, u"&Delete"_s, twipsRect(5400, 5400, 1800, 420));
    cmdPrint = make<QPushButton>(this, u"cmdPrint"_s, u"&View to Print"_s, twipsRect(7440, 5400, 1800, 420));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"&Close"_s, twipsRect(9480, 5400, 1800, 420));
    // A combo box sends activated for the user's choice only, not for setCurrentIndex, so code
    // that selects an entry has to call the matching _Click method itself.
    connect(cboCompany, &QComboBox::activated, this, Guarded([this] { cboCompany_Click(); }));
    connect(cboList, &QComboBox::activated, this, Guarded([this] { cboList_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded([this] { cmdDelete_Click(); }));
    connect(cmdPrint, &QPushButton::clicked, this, Guarded([this] { cmdPrint_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { Forms::unload(this); }));
    vexa::ui::FitTexts(this);
    Form_Load();
}

void frmPayeesErr::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));
    FillErrorPayers();
    // The other windows close once this load has returned and the opener has given the caption. The
    // export whose check found the errors stays open with its guide, for the user to export again
    // once they are mended.
    QMetaObject::invokeMethod(this, Guarded([this] {
        // With this window as the context object, the queued call is dropped if the window is
        // destroyed before the event loop gets to it.
        QStringList kept { u"frmPayeesErr"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s,
            u"frmMain"_s };
        if (windowTitle() == kExportCaption)
            kept << u"frmTaxEfile"_s << u"frmEfileGuide"_s;
        Forms::unloadAllExcept(kept);
        Forms::unload(u"frmDataList"_s);
    }),
        Qt::QueuedConnection);
    // FillErrorPayers has already chosen the first payer and its first kind, but cboCompany_Click
    // emptied the grid as its last step. This call fills the grid again, so the window opens with
    // rows showing.
    if (cboList->count() > 0)
        cboList_Click();
}

// DISTINCT over the inner join gives one entry per payer with errors, however many rows it has;
// rows whose CompanyID matches no payer are not listed. If the query fails, the payer list stays
// empty.
void frmPayeesErr::FillErrorPayers()
{
    cboCompany->clear();
    txtCompName->clear();
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs,
            u"SELECT DISTINCT COMPANY.NAME, COMPANY.NAME2, COMPANY.COMPANYID FROM COMPANY "
            "INNER JOIN TempPayeeErr ON COMPANY.COMPANYID = TempPayeeErr.CompanyID"_s)
        || !rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The payer's names only: the key travels as the entry's data.
        const QString name2 = morvconst::QuoteToApostrophe(rs->value(1).toString());
        vexa::ui::addKeyedItem(cboCompany,
            morvconst::QuoteToApostrophe(rs->value(0).toString())
                + (name2.isEmpty() ? QString() : u' ' + name2),
            rs->value(2).toLongLong());
    }
    dbObj().CloseSnap(rs);
    if (cboCompany->count() > 0) {
        cboCompany->setCurrentIndex(0);
        cboCompany_Click();
    }
}

// Reads the payer from txtCompanyID, so cboCompany_Click writes the key before calling. Choosing
// the first kind runs showRows through cboList_Click and so sets lblCount, before the caller
// empties the grid.
void frmPayeesErr::FillErrorFileTypes()
{
    cboList->clear();
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT DISTINCT FILETYPE FROM TempPayeeErr WHERE COMPANYID = ?"_s,
            { txtCompanyID->text().toLongLong() })
        || !rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        cboList->addItem(rs->value(0).toString());
    dbObj().CloseSnap(rs);
    if (cboList->count() > 0) {
        cboList->setCurrentIndex(0);
        cboList_Click();
    }
}

void frmPayeesErr::cboCompany_Click()
{
    const QVariant key = vexa::ui::keyAt(cboCompany, cboCompany->currentIndex());
    if (!key.isValid())
        return;
    txtCompanyID->setText(QString::number(key.toLongLong()));
    txtCompName->setText(cboCompany->currentText());
    FillErrorFileTypes();
    // The grid waits for a kind of run to be chosen; the count keeps what the list showed.
    m_rows->clear();
}

void frmPayeesErr::showRows(qint64 payer, const QString& fileType)
{
    QStringList columns;
    // The ninth caption has no column, so the SQL literal '' takes its place in the SELECT. That
    // keeps result positions equal to grid columns: value(8) is blank and value(9) is still City.
    for (const auto& [caption, column] : kColumns)
        columns << (column.isEmpty() ? u"''"_s : column);
    QList<QStringList> rows;
    DBObj::RecordsetPtr rs;
    // Only the fixed names from kColumns go into the statement's text; payer and kind are bound as
    // parameters. If the query cannot be opened, rows stays empty, so the grid is emptied and the
    // count reads "Total: 0".
    if (dbObj().OpenSnap(rs,
            u"SELECT %1 FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ? ORDER BY SSN"_s.arg(
                columns.join(u", "_s)),
            { payer, fileType })
        && rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 0; i < columns.size(); ++i)
                row << rs->value(i).toString();
            rows << row;
        }
        dbObj().CloseSnap(rs);
    }
    m_rows->setRows(rows);
    lblCount->setText(u"Total: "_s + QString::number(rows.size()));
}

void frmPayeesErr::showList(qint64 payer, const QString& fileType)
{
    const int at = vexa::ui::indexOfKey(cboCompany, payer);
    if (at < 0)
        return;
    // The payer has to be chosen first, because cboCompany_Click rebuilds the cboList that
    // findText searches below. It also empties the grid, which is why cboList_Click is called at
    // the end even if the wanted kind was already the current one.
    cboCompany->setCurrentIndex(at);
    cboCompany_Click();
    const int kind = cboList->findText(fileType);
    if (kind < 0)
        return;
    cboList->setCurrentIndex(kind);
    cboList_Click();
}

void frmPayeesErr::cboList_Click()
{
    if (!cboList->currentText().isEmpty())
        showRows(txtCompanyID->text().toLongLong(), cboList->currentText());
}

void frmPayeesErr::cmdDelete_Click()
{
    if (cboCompany->currentText().isEmpty() || cboList->currentText().isEmpty())
        return;
    const QString question = windowTitle() == kExportCaption
        ? u"Are you sure to delete this E-File Export Template Errors List?"_s
        : u"Are you sure to delete this Employee/payee's Error List?"_s;
    if (prompts().MsgBox(question, vbYesNo + vbCritical, u"Deletion"_s) != vbYes)
        return;
    // Removes the rows of the chosen payer and kind only; the payer's other kinds stay in the
    // table.
    dbObj().Execute(u"DELETE FROM TempPayeeErr WHERE COMPANYID = ? AND FileType = ?"_s,
        u"Delete TempPayeeErr"_s, { txtCompanyID->text().toLongLong(), cboList->currentText() });
    // The payer list is read again because a payer whose last rows were just deleted must drop out
    // of it. That also selects the first remaining payer and its first kind, so the kinds, grid
    // and count are cleared afterwards. With no kind shown, Delete and View do nothing until a
    // payer is chosen again.
    FillErrorPayers();
    cboList->clear();
    m_rows->clear();
    lblCount->clear();
}

void frmPayeesErr::cmdPrint_Click()
{
    if (cboCompany->currentText().isEmpty()) {
        prompts().MsgBox(
            u"Please select the company/payer that \r\nyou would like to view its employees/payees list."_s,
            vbInformation, u"Company/Payer Need"_s);
        return;
    }
    if (cboList->currentText().isEmpty())
        return;
    const QString fileType = cboList->currentText();
    // The report template reads its rows from this view, so the view is made before the preview
    // and dropped after it. If it cannot be made, no report is opened.
    if (!dbObj().CreateQD(
            u"Error_Info"_s, vexa::reports::errorInfoQuery(txtCompanyID->text().toLongLong(), fileType)))
        return;
    morvconst::PreviewReport(vexa::reports::errorTemplateName(fileType, windowTitle() == kExportCaption));
    dbObj().Exec(u"DROP VIEW IF EXISTS [Error_Info]"_s);
}
