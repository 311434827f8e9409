/*
 * Rolls last year's payers forward, all at once or one at a time. Form_Load loads the files last
 * year's edition left and records the outcome in members; Form_Activate, queued until the window
 * is up, words that outcome and either closes the window or settles the mode. Both modes fill two
 * lists that lie on the same spot, of which one is shown. A single import takes its payer from the
 * hidden txtCompID, and the lists are then read anew. lblTotalFilers holds the delivered count
 * against which the remaining payers are measured.
 */
#include "import/ui/frmImportVexa.h"

#include "import/LastYearFiles.h"
#include "import/RollForward.h"

#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "platform/os/Folders.h"
#include "platform/prompts/BusyCursor.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::Guarded;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;

namespace {

// The frame a fixed dialog adds around its client area, in twips (borders and title bar).
constexpr int frameWidthTwips = 90;

const QString kTitle = u"Select Payers"_s;

// Both payer lists get the same rectangle, so the mode handlers must show one and hide the other.
// The fixed-width font keeps the names in one column, since the entries are padded with spaces.
QListWidget* payerList(QWidget* parent, const QString& name, QAbstractItemView::SelectionMode mode)
{
    auto* list = make<QListWidget>(parent, name);
    QFont fixed(u"DejaVu Sans Mono"_s);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9);
    list->setFont(fixed);
    list->setSelectionMode(mode);
    // The payer's number lies past the visible width, as the entries are built.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With eliding on, an entry wider than the list would end in dots, and the run of spaces
    // before the payer's number makes the entries that wide.
    list->setTextElideMode(Qt::ElideNone);
    place(list, 120, 1800, 6015, 2760);
    return list;
}

// Sets the first occurrence of `text` (letter case not minded) in the given format.
void emphasize(QTextEdit* box, const QString& text, const QTextCharFormat& format)
{
    // The index in the plain text serves as the cursor position; a text not found changes nothing.
    // Merging sets only the properties the format carries and keeps the rest.
    const qsizetype at = box->toPlainText().indexOf(text, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    QTextCursor cursor(box->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

} // namespace

frmImportVexa::frmImportVexa(QWidget* parent)
    : QWidget(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmImportVexa"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setFixedSize(vexa::ui::twipsSize(6255, 5670));

    msgRTB = make<QTextEdit>(this, u"msgRTB"_s);
    msgRTB->setReadOnly(true);
    msgRTB->setFocusPolicy(Qt::NoFocus);
    msgRTB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgRTB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(msgRTB, 120, 120, 6015, 1200);
    optAllCompanies
        = make<QRadioButton>(this, u"optAllCompanies"_s, u"All Payers"_s, twipsRect(360, 1440, 2000, 285));
    optSingleCompany = make<QRadioButton>(
        this, u"optSingleCompany"_s, u"Single Payer"_s, twipsRect(3000, 1440, 2000, 285));
    optAllCompanies->setChecked(true);
    lstFilers = payerList(this, u"lstFilers"_s, QAbstractItemView::MultiSelection);
    lstCompany = payerList(this, u"lstCompany"_s, QAbstractItemView::SingleSelection);
    lblRecipients = make<QLabel>(this, u"lblRecipients"_s, {}, twipsRect(120, 4680, 6015, 285));
    lblFilers = make<QLabel>(this, u"lblFilers"_s, {}, twipsRect(120, 5080, 3480, 285));
    cmdProcess = make<QPushButton>(this, u"cmdProcess"_s, u"&Import"_s, twipsRect(3720, 5160, 1140, 375));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"&Close"_s, twipsRect(4995, 5160, 1140, 375));

    // Hand-over values, outside the visible area.
    lblTotalFilers = make<QLabel>(this, u"lblTotalFilers"_s, {}, twipsRect(7000, 120, 600, 285));
    txtCompID = make<QLineEdit>(this, u"txtCompID"_s);
    txtCompanyTaxID = make<QLineEdit>(this, u"txtCompanyTaxID"_s);
    txtSSN = make<QLineEdit>(this, u"txtSSN"_s);
    for (QWidget* hidden : { static_cast<QWidget*>(lblTotalFilers), static_cast<QWidget*>(txtCompID),
             static_cast<QWidget*>(txtCompanyTaxID), static_cast<QWidget*>(txtSSN) })
        hidden->hide();
    vexa::ui::FitTexts(this);

    // The mode handlers hang on clicked, which setChecked does not emit. Code that switches the
    // mode has to call the handler itself, as Form_Activate does.
    connect(optAllCompanies, &QRadioButton::clicked, this, Guarded([this] { optAllCompanies_Click(); }));
    connect(optSingleCompany, &QRadioButton::clicked, this, Guarded([this] { optSingleCompany_Click(); }));
    connect(lstFilers, &QListWidget::itemSelectionChanged, this, Guarded([this] { lstFilers_Click(); }));
    connect(lstCompany, &QListWidget::currentRowChanged, this, Guarded([this] { lstCompany_Click(); }));
    connect(cmdProcess, &QPushButton::clicked, this, Guarded([this] { cmdProcess_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { Forms::unload(this); }));

    // Comes after the controls are made, because it can fill the lists and labels straight away.
    Form_Load();
    // The caller shows the window once it is made; what the load found is shown after that.
    QMetaObject::invokeMethod(this, Guarded([this] { Form_Activate(); }), Qt::QueuedConnection);
}

void frmImportVexa::Form_Load()
{
    // Over the main window, below its toolbar, centred on its width.
    vexa::ui::PlaceBelowMainToolbar(this, shell() ? shell()->widthTwips() : 0, 1000, frameWidthTwips);

    m_folder = vexa::os::ProgramFolder();
    if (QFile::exists(vexa::import::noDataFile(m_folder))) {
        // Last year's edition had nothing to hand over.
        m_notHandedOver = vexa::import::handOverRecipientsFile(m_folder);
        m_opening = Opening::NoData;
        return;
    }
    if (!QFile::exists(vexa::import::filersFile(m_folder)))
        return; // reopened on the payers not imported yet
    const vexa::import::LastYearLoad load = [this] {
        vexa::ui::BusyCursor busy;
        return vexa::import::loadLastYearFiles(m_folder);
    }();
    if (!load.ok) {
        m_opening = Opening::Failed;
        m_failure = load.message;
        return;
    }
    m_leftOut = load.notes;
    // Files that loaded but list no payer end like the no-data case, though the notes on records
    // left out are still told first.
    if (load.listedPayers == 0) {
        m_opening = Opening::NoData;
        return;
    }
    // Set before the handler below runs, because ShowPayerCounts reads the delivered count back
    // from this label.
    lblTotalFilers->setText(QString::number(load.payers));
    optAllCompanies_Click();
}

// Tells what Form_Load found in a fixed order: a failure closes the window at once, records left
// out come next, then the no-data notice, which closes it too. Otherwise the counts settle the
// mode and last year's files are handed over.
void frmImportVexa::Form_Activate()
{
    if (m_opening == Opening::Failed) {
        hide();
        prompts().MsgBox(m_failure, vbExclamation, kTitle);
        Forms::unload(this);
        return;
    }
    if (!m_leftOut.isEmpty()) {
        // Told before the payers are offered, and once: the window's activations after it say nothing.
        constexpr qsizetype kNamed = 10;
        QString told = u"Last year's data was loaded without these records:\n\n"_s
            + m_leftOut.mid(0, kNamed).join(u'\n');
        if (m_leftOut.size() > kNamed)
            told += u"\n... and %1 more."_s.arg(m_leftOut.size() - kNamed);
        m_leftOut.clear();
        prompts().MsgBox(told, vbExclamation, kTitle);
    }
    if (m_opening == Opening::NoData) {
        hide();
        tellNotHandedOver();
        showNoDataNotice();
        Forms::unload(this);
        return;
    }
    const vexa::import::LastYearCounts counts = vexa::import::lastYearCounts();
    lblTotalFilers->setText(counts.payers > 0 ? QString::number(counts.delivered) : QString());
    // Several payers with none imported yet keep All Payers; some already imported, or a single
    // payer remaining, switch to Single Payer. Delivered 5 and remaining 5 keeps All, 5 and 3
    // gives Single, 1 and 1 gives Single.
    if (counts.delivered == counts.payers && counts.payers > 1) {
        if (optAllCompanies->isChecked())
            optAllCompanies_Click();
    } else if ((counts.delivered > counts.payers && counts.payers > 1) || counts.payers == 1) {
        // In Qt the checked button of an exclusive group cannot be unchecked on its own; checking
        // Single Payer below is what moves the mark.
        optAllCompanies->setChecked(false);
        if (!optSingleCompany->isChecked()) {
            optSingleCompany->setChecked(true);
            optSingleCompany_Click();
        }
    }
    if (counts.payers > 0) {
        m_notHandedOver = vexa::import::handOverLastYearFiles(m_folder);
        tellNotHandedOver();
    }
    // With nothing left to choose from, the window closes instead of standing empty.
    if (lstCompany->count() == 0 || lstFilers->count() == 0 || counts.payers == 0)
        Forms::unload(this);
}

// The exchange empties m_notHandedOver before the box opens, so a second call says nothing.
void frmImportVexa::tellNotHandedOver()
{
    if (!m_notHandedOver.isEmpty())
        prompts().MsgBox(std::exchange(m_notHandedOver, QString()), vbExclamation, kTitle);
}

void frmImportVexa::showNoDataNotice()
{
    // When no window comes back nothing is shown, and the caller still closes this one.
    if (QWidget* notice = loadRolloverOffer(RolloverOffer::Mode::None))
        Forms::showModal(notice);
}

// The order matters: ShowPayerCounts looks at the filled lists, and SelectAllPayers then
// overwrites its text in lblFilers with the number selected. The lists are swapped last because
// ShowListLayout leaves lstCompany showing.
void frmImportVexa::optAllCompanies_Click()
{
    ShowListLayout();
    FillPayerLists();
    ShowPayerCounts();
    SelectAllPayers();
    lstCompany->hide();
    lstFilers->show();
}

// No payer is chosen on entry: the refill clears txtCompID, so Import asks for a payer until a row
// becomes current.
void frmImportVexa::optSingleCompany_Click()
{
    ShowListLayout();
    FillPayerLists();
    ShowPayerCounts();
    lstCompany->show();
    lstFilers->hide();
}

void frmImportVexa::ShowListLayout()
{
    lstCompany->show();
    lstFilers->hide();
    showStatus(lblFilers, {});
}

// Gives both lists the same entries and empties the hand-over boxes, so a payer chosen earlier
// cannot be imported from a stale id. m_selecting keeps the signals raised by clearing and adding
// from running the list handlers.
void frmImportVexa::FillPayerLists()
{
    m_selecting = true;
    lstCompany->clear();
    lstFilers->clear();
    txtCompID->clear();
    txtCompanyTaxID->clear();
    txtSSN->clear();
    for (const vexa::import::LastYearPayer& payer : vexa::import::lastYearPayers()) {
        // The TIN is padded to 19 characters so the names line up: 12-3456789 has 10, gets 9
        // spaces, and the name starts at the 20th character.
        const QString entry = payer.tin.leftJustified(19) + morvconst::QuoteToApostrophe(payer.name) + u"  "_s
            + morvconst::QuoteToApostrophe(payer.name2) + QString(60, u' ') + QString::number(payer.filerId);
        // lstCompany_Click relies on exactly these two parts in this order.
        const QVariantList key { payer.filerId, payer.tin };
        vexa::ui::addKeyedItem(lstCompany, entry, key);
        vexa::ui::addKeyedItem(lstFilers, entry, key);
    }
    m_selecting = false;
}

void frmImportVexa::ShowPayerCounts()
{
    const vexa::import::LastYearCounts counts = vexa::import::lastYearCounts();
    if (counts.payers < 1) {
        showStatus(lblFilers, u"No Vexa 2012 data found."_s);
        return;
    }
    // An empty label reads as 0. With 5 delivered and 5 remaining, the text gives the listed
    // payers as available; with 5 and 3 it says 2 imported; with fewer delivered than remaining it
    // stays empty.
    const qint64 delivered = lblTotalFilers->text().toLongLong();
    QString payerText;
    if (delivered == counts.payers)
        payerText = QString::number(counts.listedPayers) + u"  available payer(s)"_s;
    else if (delivered > counts.payers)
        payerText = QString::number(delivered - counts.payers) + u"  payer(s) imported"_s;
    ShowPayerNotice(counts.listedPayers);
    // ShowPayerNotice has already blanked the notice for an empty list, so both labels are blanked
    // to match.
    if (lstCompany->count() == 0) {
        showStatus(lblFilers, {});
        showStatus(lblRecipients, {});
        return;
    }
    showStatus(lblFilers, payerText);
    showStatus(lblRecipients, QString::number(counts.recipients) + u" recipient(s) imported"_s);
}

void frmImportVexa::ShowPayerNotice(qint64 available)
{
    msgRTB->clear();
    // A new notice starts plain, not in the format the last one began with.
    msgRTB->setCurrentCharFormat(QTextCharFormat());
    if (lstCompany->count() == 0)
        return;
    const QString notice = QString::number(available) + u" Payer(s) available to import.  "_s
        + u"Choose All Payers to import all payers from prior year.  "_s
        + u"Choose Single Payer if you would like to select ONE payer at a time.  "_s
        + u"No matter what Payers you choose, all recipients will be imported."_s;
    msgRTB->setPlainText(notice);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat boldRed = bold;
    boldRed.setForeground(QColor(255, 0, 0));
    // The red part is the count with its word: "7 Payer(s)" has 10 characters and "100 Payer(s)"
    // has 12; for a two-digit count the 12 also take in the space after it.
    emphasize(msgRTB, notice.left(available < 10 ? 10 : 12), boldRed);
    // Only the first occurrence turns bold, so the lower-case "all payers" later in the notice
    // stays plain.
    emphasize(msgRTB, u"All Payers"_s, bold);
    emphasize(msgRTB, u"Single Payer"_s, bold);
    // The scroll bars are off, so the cursor returns to the start to keep the first line in view.
    msgRTB->moveCursor(QTextCursor::Start);
}

void frmImportVexa::SelectAllPayers()
{
    m_selecting = true;
    for (int i = 0; i < lstFilers->count(); ++i)
        lstFilers->item(i)->setSelected(true);
    // The first entry is the current one, so Import has an entry to start from.
    if (lstFilers->count() > 0)
        lstFilers->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    m_selecting = false;
    // Kept in a member because importAllPayers clears the lists before it reports this number.
    m_payersSelected = lstFilers->count();
    showStatus(lblFilers, QString::number(m_payersSelected) + u"  payer(s) selected"_s);
}

// Undoes a click that would deselect a payer by selecting all of them again. setSelected raises
// the selection signal itself, and m_selecting stops that from coming back in here.
void frmImportVexa::lstFilers_Click()
{
    // Every payer of the All Payers list stays selected.
    if (m_selecting)
        return;
    m_selecting = true;
    for (int i = 0; i < lstFilers->count(); ++i)
        lstFilers->item(i)->setSelected(true);
    m_selecting = false;
}

// Copies the chosen payer's key into the hidden boxes, from which importSinglePayer takes the id.
// Both tax number boxes are written each time, so no old number stays behind: 123-45-6789 goes to
// txtSSN and 12-3456789 to txtCompanyTaxID. A row without a two-part key leaves the boxes alone.
void frmImportVexa::lstCompany_Click()
{
    if (m_selecting)
        return;
    const QVariantList key = vexa::ui::keyAt(lstCompany, lstCompany->currentRow()).toList();
    if (key.size() != 2)
        return;
    const QString tin = vexa::vb::Trim(key[1].toString());
    txtCompID->setText(key[0].toString());
    // An SSN is written with 11 characters, an EIN with 10.
    txtCompanyTaxID->setText(tin.size() == 11 ? QString() : tin);
    txtSSN->setText(tin.size() == 11 ? tin : QString());
}

void frmImportVexa::cmdProcess_Click()
{
    if (optAllCompanies->isChecked())
        importAllPayers();
    else
        importSinglePayer();
}

// Runs one import and tells its notes or its failure, the busy cursor gone before a box opens. On
// success the progress text stays in lblFilers for the caller to replace; on failure it is
// cleared, and false makes the caller leave its lists as they are.
bool frmImportVexa::rollForward(const std::function<vexa::import::RollForwardResult()>& run)
{
    showStatus(lblFilers, u"Roll forward payers' data..."_s);
    const vexa::import::RollForwardResult result = [&run] {
        vexa::ui::BusyCursor busy;
        return run();
    }();
    if (result.ok) {
        if (const QString notes = vexa::import::rollForwardNotes(result); !notes.isEmpty())
            prompts().MsgBox(notes, vbInformation, kTitle);
        return true;
    }
    showStatus(lblFilers, {});
    prompts().MsgBox(result.message, vbExclamation, kTitle);
    return false;
}

void frmImportVexa::tellAllImported()
{
    prompts().MsgBox(u"All payer(s) were imported successfully."_s, vbInformation, u"Successful Import"_s);
}

void frmImportVexa::importAllPayers()
{
    // SelectAllPayers makes the first row current when the list has one, so no current row means
    // there is nothing to import.
    if (lstFilers->currentRow() < 0)
        return;
    if (!rollForward(vexa::import::rollForwardAllPayers))
        return;
    lstCompany->clear();
    lstFilers->clear();
    showStatus(lblFilers, QString::number(m_payersSelected) + u" payer(s) have been imported."_s);
    // Hidden first, so the success message does not stand over an emptied window.
    hide();
    tellAllImported();
    Forms::unload(this);
}

void frmImportVexa::importSinglePayer()
{
    // The id box is filled by a choice in lstCompany and cleared by each refill, so every single
    // import needs a fresh choice.
    if (txtCompID->text().isEmpty()) {
        prompts().MsgBox(
            u"Please select a Payer to import."_s, vbCritical, programTitle() + u" - Select Payer"_s);
        return;
    }
    const qint64 filerId = txtCompID->text().toLongLong();
    if (!rollForward([filerId] { return vexa::import::rollForwardPayer(filerId); }))
        return;
    // The payer handled leaves the list; the others remain.
    FillPayerLists();
    // Follows the refill because it looks at the list. lblTotalFilers still holds the delivered
    // number, so with 5 there and 4 payers left the status reads 1 imported.
    ShowPayerCounts();
    if (lstCompany->count() == 0) {
        tellAllImported();
        Forms::unload(this);
    }
}

void frmImportVexa::showStatus(QLabel* label, const QString& text)
{
    label->setText(text);
    // Paints at once, since the import that follows a status text runs in the same handler and
    // would hold up the normal paint.
    label->repaint();
}
