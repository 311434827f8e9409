#include "app/frmSearch.h"

#include "app/WindowParts.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;

namespace {

constexpr int vbKeyBack = 8;

// The search key and the sort key it sets in the target window; the empty key sets none.
QString sortKeyFor(const QString& searchKey)
{
    if (searchKey == u"EIN" || searchKey == u"SSN")
        return u"SSN"_s;
    if (searchKey == u"Control ID")
        return u"ID Number"_s;
    return searchKey;
}

void setSortBox(QWidget* target, const QString& sortKey)
{
    if (sortKey.isEmpty())
        return;
    auto* box = target->findChild<QComboBox*>(u"cboSort"_s);
    if (!box)
        return;
    const int at = box->findText(sortKey);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (box->isEditable())
        box->setEditText(sortKey);
}

// The key a key press stands for, as VB's KeyPress saw it: the character typed, or the control
// character of a Ctrl+letter; 0 for keys that raise no KeyPress (arrows, Delete, ...).
int keyAsciiOf(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        return vbKeyBack;
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    return text.at(0).unicode();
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
    optBottom = make<QRadioButton>(fraLists, u"optBottom"_s, u"Bottom List"_s, twipsRect(1300, 240, 1190, 215));
    optBottom->setChecked(true);
    txtSearch = make<QLineEdit>(this, u"txtSearch"_s);
    place(txtSearch, 60, 1000, 2515, 330);
    cmdSearch = make<QPushButton>(this, u"cmdSearch"_s, u"Search"_s, twipsRect(825, 1400, 855, 375));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"Close"_s, twipsRect(1725, 1400, 855, 375));

    vexa::ui::FitTexts(this);
    txtSearch->installEventFilter(this);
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
    if (QWidget* main = vexa::ui::MainWindow())
        if (auto* find = main->findChild<QWidget*>(u"cmdFind"_s))
            left = vexa::ui::pixelsToTwips(find->x()) - 900;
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
        if (QWidget* list = Forms::loaded(u"frmDataList"_s)) {
            setSortBox(list, sortKey);
            QMetaObject::invokeMethod(list, "FillListSorted");
        }
    } else if (state.PrintFindEnabled) {
        if (QWidget* print = Forms::loaded(u"frmTaxPrint"_s)) {
            setSortBox(print, sortKey);
            QMetaObject::invokeMethod(print, "DisplayPayeesToPrint");
            QMetaObject::invokeMethod(print, "DisplayPrintedPayees");
        }
    }
}

int frmSearch::txtSearch_KeyPress(int keyAscii)
{
    const QString key = cboSort->currentText();
    if (key != u"SSN" && key != u"EIN")
        return keyAscii;
    if (keyAscii == vbKeyBack)
        return keyAscii;
    const bool digitOrDash = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-';
    if (!digitOrDash)
        return 0;

    const QString old = txtSearch->text();
    const int start
        = txtSearch->hasSelectedText() ? txtSearch->selectionStart() : txtSearch->cursorPosition();
    const int length = int(txtSearch->selectedText().size());
    QString rest = old;
    const QString head = morvconst::CutLeft(rest, start);
    const QString raw = head + QChar(keyAscii) + rest.mid(length);
    const QString formatted = key == u"SSN" ? morvconst::FormatSSN(raw) : morvconst::FormatEIN(raw);
    txtSearch->setText(formatted);
    const int caret = start + int(formatted.size() - old.size()) + length;
    txtSearch->setCursorPosition(std::clamp(caret, 0, int(formatted.size())));
    return 0;
}

void frmSearch::cmdSearch_Click()
{
    if (vexa::vb::Trim(txtSearch->text()).isEmpty())
        return;
    const SharedState& state = sharedState();
    if (state.FindEnabled) {
        if (QWidget* list = Forms::loaded(u"frmDataList"_s))
            searchList(list, false);
    } else if (state.PrintFindEnabled) {
        if (QWidget* print = Forms::loaded(u"frmTaxPrint"_s))
            searchList(print, true);
    }
}

void frmSearch::searchList(QWidget* target, bool printWindow)
{
    const bool top = optTop->isChecked();
    const QString listName = printWindow ? (top ? u"lstPayees"_s : u"lstPrinted"_s)
                                         : (top ? u"lstEmployee"_s : u"lstFinishedW2"_s);
    const QString text = txtSearch->text();
    bool found = false;
    // The search traps its own failures: a list it cannot read ends it without a word.
    try {
        auto* view = target->findChild<QAbstractItemView*>(listName);
        if (!view || !view->model())
            return;
        QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        if (printWindow && view->selectionModel())
            view->selectionModel()->clearSelection();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            if (!model->data(index, Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive))
                continue;
            if (printWindow)
                view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
            else
                view->setCurrentIndex(index);
            view->scrollTo(index);
            found = true;
            break;
        }
    } catch (...) {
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

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::FocusIn) {
            // After the mouse press that gave the focus, which would otherwise place the caret.
            QTimer::singleShot(0, txtSearch, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int keyAscii = keyAsciiOf(key);
            if (keyAscii != 0) {
                int result = keyAscii;
                vexa::vb::handler([&] { result = txtSearch_KeyPress(keyAscii); });
                if (result == 0)
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
