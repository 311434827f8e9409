/*
 * Lists, adds, changes and deletes the state ID numbers of one payer, named by the hidden labels
 * lblFedID and lblCoName, which must be filled before the window is activated. Leaving the state
 * box looks up the number stored for that state and sets the Save button's caption, and that
 * caption later decides between an insert and an update. The Delete button and the Delete key in
 * the grid meet in deleteAsked. Updates that change something and all deletes are put to the user
 * first, and every write goes through keptWithW3, which stores the W-3 rows in the same
 * transaction. After a write that was kept, Form_Activate reads the grid again.
 */
#include "payers/ui/frmStateID.h"

#include "forms/core/BoxReaders.h"
#include "forms/core/StateIdLength.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "parties/ui/PartyWindow.h"
#include "payers/modCompany.h"
#include "transmittals/modW3.h"

#include "common/DBObj.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/RowListModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;

frmStateID::frmStateID(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(u"frmStateID"_s);
    setWindowTitle(u"State ID"_s);
    // Closing destroys the window, so whoever keeps a pointer to it needs one that clears itself,
    // as the QPointer in frmCompany does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(3600, 3300));

    cboState = make<QComboBox>(this, u"cboState"_s);
    cboState->setEditable(true);
    cboState->setInsertPolicy(QComboBox::NoInsert);
    // A state code as every state box reads it: two letters, typed in capitals.
    vexa::ui::limitTyping(cboState->lineEdit(), 2);
    place(cboState, 120, 120, 900, 315);
    txtStateID = make<QLineEdit>(this, u"txtStateID"_s);
    // The length bounds what is typed: a longer number last year's payers or a form's import brought in
    // is shown, updated and deleted whole.
    vexa::ui::limitTyping(txtStateID, vexa::forms::stateIdLength);
    vexa::ui::refuseTyped(txtStateID, vexa::forms::BoxReader::hasControl);
    place(txtStateID, 1100, 120, 2380, 315);
    m_model = new vexa::ui::RowListModel({ u"State"_s, u"StateID"_s }, this);
    gridStateID = make<QTableView>(this, u"gridStateID"_s);
    gridStateID->setModel(m_model);
    gridStateID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridStateID->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridStateID->setSelectionMode(QAbstractItemView::SingleSelection);
    // The state column is as wide as its codes, and the number column takes the rest, so that a
    // number of the full 20 characters shows whole.
    gridStateID->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    gridStateID->horizontalHeader()->setStretchLastSection(true);
    gridStateID->setTextElideMode(Qt::ElideNone);
    place(gridStateID, 120, 540, 3360, 2100);
    // Measures are in twips. Each button is 1050 wide and starts 1155 after the last (120, 1275,
    // 2430), so the third ends at 3480, level with the right edge of the grid and of the number
    // box.
    auto button = [&](const QString& name, const QString& text, int left) {
        return make<QPushButton>(this, name, text, vexa::ui::twipsRect(left, 2760, 1050, 360));
    };
    cmdDelete = button(u"cmdDelete"_s, u"&Delete"_s, 120);
    cmdSave = button(u"cmdSave"_s, u"&Save"_s, 1275);
    cmdClose = button(u"cmdClose"_s, u"&Close"_s, 2430);
    // The two hidden labels carry the payer's identity: every lookup and write takes its key from
    // them, and both start out empty.
    lblFedID = make<QLabel>(this, u"lblFedID"_s);
    lblFedID->hide();
    lblCoName = make<QLabel>(this, u"lblCoName"_s);
    lblCoName->hide();

    cboState->addItems(modCompany::stateList());
    // Filling an empty combo box makes its first entry current; the box has to start blank, so
    // that no state appears chosen before the user picks one.
    cboState->setCurrentIndex(-1);
    cboState->setEditText(QString());

    using vexa::ui::Guarded;
    connect(cmdSave, &QPushButton::clicked, this, Guarded([this] { cmdSave_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded([this] { cmdDelete_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { cmdClose_Click(); }));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so cboState_Click can
    // set the index without calling itself again.
    connect(cboState, &QComboBox::activated, this, Guarded([this] { cboState_Click(); }));
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    events.onLostFocus({ cboState }, [this](QWidget*) { cboState_LostFocus(); });
    events.selectAllOnEntry({ txtStateID });
    // A paste is taken whole or refused with a word, as in every box.
    events.onPaste({ txtStateID }, [this](QWidget*, const QString& text) {
        if (takesPaste(txtStateID, text))
            txtStateID->insert(text);
    });
    events.onKeyPress({ cboState }, [](QWidget*, int& key) {
        // Codes below 32, such as Backspace, and those too large for one QChar skip the check. A
        // refused character becomes 0, and an accepted small letter becomes its capital: n is 110,
        // less 32 gives 78, which is N.
        if (key >= 32 && key < 0x10000
            && !vexa::forms::BoxReader::mayType(vexa::forms::BoxKind::StateCode, QString(QChar(key))))
            key = 0;
        else if (key >= u'a' && key <= u'z')
            key -= u'a' - u'A';
    });
    events.onPaste({ cboState }, [this](QWidget*, const QString& text) { pasteState(text); });
    events.onKeyDown({ gridStateID }, [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            key = 0;
            deleteSelectedRow();
        }
    });
    Forms::onActivate(this, Guarded([this] { Form_Activate(); }));
    vexa::ui::FitTexts(this);
}

// The name in the form the state ID queries are given; lookups and inserts must both use it, or a
// name with an apostrophe could be stored one way and sought another.
QString frmStateID::storedName() const
{
    return morvconst::ApostropheToQuote(lblCoName->text());
}

// Rebuilds the whole grid from the database. Rows and keys are filled in step, so the key at
// position i belongs to the row at position i.
void frmStateID::Form_Activate()
{
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const modCompany::StateIdRow& r : modCompany::stateIdRows(lblFedID->text(), storedName())) {
        rows << QStringList { r.state, r.stateId };
        keys << r.rowId;
    }
    m_model->setRows(rows, keys);
}

// Completes the typed text to the first entry in list order that begins with it, ignoring case. An
// empty text matches whatever entry comes first; a text that matches nothing is left as typed.
void frmStateID::cboState_Click()
{
    const QString typed = cboState->currentText();
    for (int i = 0; i < cboState->count(); ++i) {
        const QString entry = cboState->itemText(i);
        if (entry.size() >= typed.size()
            && vexa::vb::UCase(entry.left(typed.size())) == vexa::vb::UCase(typed)
            && (!entry.isEmpty() || typed.isEmpty())) {
            cboState->setCurrentIndex(i);
            return;
        }
    }
}

void frmStateID::cboState_LostFocus()
{
    // Without this return, leaving a blank box would select the first entry, since an empty text
    // begins every entry.
    if (cboState->currentText().isEmpty())
        return;
    // The text must be completed before the lookup, which searches for the box's full entry.
    cboState_Click();
    const std::optional<QString> number
        = modCompany::findStateId(lblFedID->text(), storedName(), cboState->currentText());
    if (number) {
        txtStateID->setText(*number);
        // This caption is the window's mode, compared as text in cmdSave_Click, so a new wording
        // or a moved ampersand has to be changed in every place that sets or tests it.
        cmdSave->setText(u"&Update"_s);
        cmdDelete->setEnabled(true);
    } else {
        txtStateID->clear();
        cmdSave->setText(u"&Save"_s);
        cmdDelete->setEnabled(false);
    }
}

// Gives nullopt for a text that is refused. The result can also be an empty string, which Save
// turns down as well, while a paste then empties the box.
std::optional<QString> frmStateID::readState(const QString& text)
{
    return vexa::forms::BoxReader::stateCode(text, vexa::forms::FormRecords::knownState);
}

void frmStateID::refuseState()
{
    vexa::prompts::prompts().MsgBox(u"Please select a proper state."_s,
        vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, u"Invalid State"_s);
    cboState->setFocus();
}

void frmStateID::pasteState(const QString& text)
{
    QLineEdit* edit = cboState->lineEdit();
    if (!takesPaste(edit, text))
        return;
    // What is judged is the text the box would hold after the paste, not the pasted piece alone;
    // that is why the whole text is replaced below.
    const std::optional<QString> state = readState(vexa::ui::pastedText(edit, text));
    if (!state) {
        refuseState();
        return;
    }
    edit->setText(*state);
}

void frmStateID::cmdSave_Click()
{
    // The state is judged as every state box judges it; a refused one stays as typed.
    const std::optional<QString> state = readState(cboState->currentText());
    if (!state || state->isEmpty()) {
        refuseState();
        return;
    }
    const QString number = txtStateID->text();
    bool kept = false;
    // An insert is made without a question. An update needs the old number from askUpdate; when
    // that gives none, kept stays false and the boxes stay as they are, the user having been told
    // or having answered No.
    if (cmdSave->text() == u"&Save"_s) {
        kept = keptWithW3(
            [&] { return modCompany::insertStateId(lblFedID->text(), storedName(), *state, number); },
            &WriteFailure::unsaved);
    } else if (const std::optional<QString> from = askUpdate(*state, number)) {
        kept = keptWithW3([&] { return modCompany::updateStateId(lblFedID->text(), *state, *from, number); },
            &WriteFailure::unsaved);
    }
    if (!kept)
        return;
    cmdSave->setText(u"&Save"_s);
    txtStateID->clear();
    cboState->setCurrentIndex(-1);
    cboState->setEditText(QString());
    Form_Activate();
}

// Returns the stored number the update is to replace, or nullopt when nothing may be written: the
// read failed, the number has gone since the box was left, or the user did not say Yes.
std::optional<QString> frmStateID::askUpdate(const QString& state, const QString& number)
{
    // The question names every form the update changes and every one it leaves its own number,
    // read before it is asked.
    const std::optional<modCompany::StateIdUpdate> update
        = modCompany::stateIdUpdate(lblFedID->text(), storedName(), state, number);
    if (!update) {
        tellUnread(u"Nothing was saved."_s);
        return std::nullopt;
    }
    if (!update->from) {
        vexa::prompts::prompts().MsgBox(
            u"There is no state ID number for %1 to update any more. Nothing was saved."_s.arg(state),
            vexa::prompts::vbExclamation, u"State ID"_s);
        return std::nullopt;
    }
    // An update that changes nothing skips the question but still returns the old number, so the
    // save runs through. The second button, No, is the default, so pressing Return changes
    // nothing.
    if (!update->changesNothing()
        && vexa::prompts::prompts().MsgBox(modCompany::stateIdUpdateQuestion(state, number, *update),
               vexa::prompts::vbYesNo + vexa::prompts::vbExclamation + vexa::prompts::vbDefaultButton2,
               u"Update State ID"_s)
            != vexa::prompts::vbYes)
        return std::nullopt;
    return update->from;
}

void frmStateID::cmdDelete_Click()
{
    const QString state = cboState->currentText();
    if (state.isEmpty()) {
        refuseState();
        return;
    }
    deleteAsked(state, txtStateID->text());
}

void frmStateID::cmdClose_Click()
{
    close();
}

// Takes state and number from the selected row, whatever the boxes above hold. The grid allows a
// single selected row, so the first is the one meant.
void frmStateID::deleteSelectedRow()
{
    const QModelIndexList rows = gridStateID->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    deleteAsked(m_model->index(rows.first().row(), 0).data().toString(),
        m_model->index(rows.first().row(), 1).data().toString());
}

void frmStateID::tellUnread(const QString& outcome)
{
    vexa::prompts::prompts().MsgBox(
        WriteFailure::unread(u"The state ID numbers could not be read."_s, outcome),
        vexa::prompts::vbExclamation);
}

// Deletes a number after a question, for the boxes and the grid alike. State and number are passed
// in because the row deleted may differ from what the boxes show.
void frmStateID::deleteAsked(const QString& state, const QString& number)
{
    // The question names all the delete takes, read before it is asked: no row holding the number
    // is no delete, and no form loses a number.
    const std::optional<modCompany::StateIdRemoval> removal
        = modCompany::stateIdRemoval(lblFedID->text(), storedName(), state, number);
    if (!removal) {
        tellUnread(u"Nothing was deleted."_s);
        return;
    }
    if (removal->rows == 0) {
        // Tells a mistyped number from a state with none. With 456 stored for NY and 123 in the
        // box, the message says the number for NY is 456, not 123.
        const std::optional<QString> stored = modCompany::findStateId(lblFedID->text(), storedName(), state);
        vexa::prompts::prompts().MsgBox(
            (stored ? u"The state ID number for %1 is %2, not %3."_s.arg(state, *stored, number)
                    : u"There is no state ID number %1 for %2."_s.arg(number, state))
                + u" Nothing was deleted."_s,
            vexa::prompts::vbExclamation, u"State ID"_s);
        return;
    }
    if (vexa::prompts::prompts().MsgBox(modCompany::stateIdRemovalQuestion(state, number, *removal),
            vexa::prompts::vbYesNo + vexa::prompts::vbExclamation + vexa::prompts::vbDefaultButton2,
            u"Delete State ID"_s)
        != vexa::prompts::vbYes)
        return;
    if (!keptWithW3([&] { return modCompany::deleteStateId(lblFedID->text(), state, number); },
            &WriteFailure::undeleted))
        return;
    Form_Activate();
    // The boxes on the state deleted would offer to update a number no longer stored; those on another
    // state keep what is typed.
    if (cboState->currentText() != state)
        return;
    txtStateID->clear();
    cmdDelete->setEnabled(false);
    cmdSave->setText(u"&Save"_s);
}

// Runs a change and the storing of the W-3 rows as one unit and returns whether both were
// committed. On failure it shows the message built by unkept, so callers just stop.
bool frmStateID::keptWithW3(const std::function<bool()>& change, QString (*unkept)(const QString& what))
{
    bool kept = false;
    {
        auto tx = dbObj().transaction();
        // The order matters: the W-3 rows are stored after the change has succeeded, and the
        // commit is reached when both have. The inner braces end the transaction object before the
        // message box opens, so it is not held while the user reads.
        kept = change() && modW3::storeW3RowsOfStateIds(lblFedID->text()) && tx.commit();
    }
    if (!kept)
        vexa::prompts::prompts().MsgBox(unkept(u"The state ID number"_s), vexa::prompts::vbExclamation);
    return kept;
}
