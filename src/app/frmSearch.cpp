#include "app/frmSearch.h"

#include "app/WindowParts.h"
#include "common/DataListWindow.h"
#include "common/PrintSelectionWindow.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;

namespace {

// The search key and the sort key it sets in the target window; the empty key sets none.
QString sortKeyFor(const QString& searchKey)
{
    if (searchKey == u"EIN" || searchKey == u"SSN")
        return u"SSN"_s;
    if (searchKey == u"Control ID")
        return u"ID Number"_s;
    return searchKey;
}

DataListWindow* listWindow()
{
    return loadedDataList();
}

PrintSelectionWindow* printWindow()
{
    return dynamic_cast<PrintSelectionWindow*>(Forms::loaded(u"frmTaxPrint"_s));
}

} // namespace

frmSearch::frmSearch(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmSearch"_s);
    setWindowTitle(u"Search Tax Transaction"_s);
    setFixedSize(vexa::ui::twipsSize(2655, 1815));
    // The design's 8-point text.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // &H00EFE2D3, the window's, labels' and frame's ground.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xD3, 0xE2, 0xEF));
    setPalette(ground);
    setAutoFillBackground(true);

    Label1 = make<QLabel>(this, u"Label1"_s, u"Search by:"_s, twipsRect(80, 140, 950, 210));
    cboSort = make<QComboBox>(this, u"cboSort"_s);
    place(cboSort, 1080, 100, 1495, 330);
    fraLists = make<QGroupBox>(this, u"fraLists"_s, u"Lists"_s, twipsRect(60, 440, 2515, 525));
    optTop = make<QRadioButton>(fraLists, u"optTop"_s, u"Top List"_s, twipsRect(180, 240, 1110, 215));
    optBottom
        = make<QRadioButton>(fraLists, u"optBottom"_s, u"Bottom List"_s, twipsRect(1300, 240, 1190, 215));
    optBottom->setChecked(true);
    txtSearch = make<QLineEdit>(this, u"txtSearch"_s);
    place(txtSearch, 60, 1000, 2515, 330);
    cmdSearch = make<QPushButton>(this, u"cmdSearch"_s, u"Search"_s, twipsRect(825, 1400, 855, 375));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"Close"_s, twipsRect(1725, 1400, 855, 375));

    vexa::ui::FitTexts(this);
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.selectAllOnEntry({ txtSearch });
    events.onKeyPress({ txtSearch }, [this](QWidget*, int& key) { key = txtSearch_KeyPress(key); });
    connect(cboSort, &QComboBox::activated, this, vexa::ui::Guarded([this] { cboSort_Click(); }));
    connect(cmdSearch, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdSearch_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdClose_Click(); }));

    Form_Load();
}

void frmSearch::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    // In front of the other child windows, at the top of the work area below the find button.
    QWidget* outer = vexa::ui::OuterWindow(this);
    if (outer != this)
        outer->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    int left = 0;
    if (const Shell* main = shell())
        if (const int find = main->toolButtonLeftTwips(u"cmdFind"_s); find >= 0)
            left = find - 900;
    vexa::ui::MoveWindowTwips(this, left, 0);

    cboSort->addItems(
        { QString(), u"EIN"_s, u"SSN"_s, u"First Name"_s, u"Last Name"_s, u"Name 2"_s, u"Control ID"_s });
    cboSort->setCurrentIndex(0);
}

void frmSearch::cboSort_Click()
{
    txtSearch->clear();
    const QString sortKey = sortKeyFor(cboSort->currentText());
    const SharedState& state = sharedState();
    if (state.FindEnabled) {
        if (DataListWindow* list = listWindow()) {
            if (!sortKey.isEmpty())
                list->setSortKey(sortKey);
            list->FillListSorted();
        }
    } else if (state.PrintFindEnabled) {
        if (PrintSelectionWindow* print = printWindow()) {
            if (!sortKey.isEmpty())
                print->setSortKey(sortKey);
            print->DisplayPayeesToPrint();
            print->DisplayPrintedPayees();
        }
    }
}

int frmSearch::txtSearch_KeyPress(int keyAscii)
{
    const QString key = cboSort->currentText();
    if (key != u"SSN" && key != u"EIN")
        return keyAscii;
    vexa::ui::applyFormattedKey(
        txtSearch, keyAscii, { key == u"SSN" ? morvconst::FormatSSN : morvconst::FormatEIN, u"-"_s, 0 });
    return keyAscii;
}

void frmSearch::cmdSearch_Click()
{
    if (vexa::vb::Trim(txtSearch->text()).isEmpty())
        return;
    const bool top = optTop->isChecked();
    const QString text = txtSearch->text();
    const SharedState& state = sharedState();
    bool found = false;
    // The search traps its own failures: a list it cannot read ends it without a word, as does a
    // target that is not loaded.
    try {
        if (state.FindEnabled) {
            DataListWindow* list = listWindow();
            if (!list)
                return;
            found = list->selectMatchingLine(top, text);
        } else if (state.PrintFindEnabled) {
            PrintSelectionWindow* print = printWindow();
            if (!print)
                return;
            found = print->selectMatchingLine(top, text);
        } else {
            return;
        }
    } catch (const vexa::vb::VbError&) {
        return;
    }
    if (!found)
        vexa::prompts::prompts().MsgBox(top ? u"Transaction not found in the top list."_s
                                            : u"Transaction not found in the bottom list."_s,
            vexa::prompts::vbExclamation + vexa::prompts::vbOKOnly);
}

void frmSearch::cmdClose_Click()
{
    Forms::unload(this);
}
