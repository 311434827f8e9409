#include "payers/ui/frmStateID.h"

#include "payers/PayerStateIDs.h"
#include "payers/modCompany.h"

#include "common/morvconst.h"
#include "platform/prompts/Handler.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;
using vexa::vb::handler;

// The grid's rows: state and number, with each row's identity for the Delete key.
class StateIdModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void reload(const QString& taxNumber, const QString& storedName)
    {
        beginResetModel();
        m_rows = modCompany::stateIdRows(taxNumber, storedName);
        endResetModel();
    }
    qint64 rowId(int row) const { return m_rows.value(row).rowId; }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const modCompany::StateIdRow& r = m_rows[index.row()];
        return index.column() == 0 ? r.state : r.stateId;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section == 0 ? u"State"_s : u"StateID"_s;
        return {};
    }

private:
    QList<modCompany::StateIdRow> m_rows;
};

frmStateID::frmStateID(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(u"frmStateID"_s);
    setWindowTitle(u"State ID"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(3600, 3300));

    cboState = make<QComboBox>(this, u"cboState"_s);
    cboState->setEditable(true);
    cboState->setInsertPolicy(QComboBox::NoInsert);
    place(cboState, 120, 120, 900, 315);
    txtStateID = make<QLineEdit>(this, u"txtStateID"_s);
    txtStateID->setMaxLength(17);
    place(txtStateID, 1100, 120, 2380, 315);
    m_model = new StateIdModel(this);
    gridStateID = make<QTableView>(this, u"gridStateID"_s);
    gridStateID->setModel(m_model);
    gridStateID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridStateID->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridStateID->setSelectionMode(QAbstractItemView::SingleSelection);
    gridStateID->horizontalHeader()->setStretchLastSection(true);
    place(gridStateID, 120, 540, 3360, 2100);
    auto button = [&](const QString& name, const QString& text, int left) {
        return make<QPushButton>(this, name, text, vexa::ui::twipsRect(left, 2760, 1050, 360));
    };
    cmdDelete = button(u"cmdDelete"_s, u"&Delete"_s, 120);
    cmdSave = button(u"cmdSave"_s, u"&Save"_s, 1275);
    cmdClose = button(u"cmdClose"_s, u"&Close"_s, 2430);
    lblFedID = make<QLabel>(this, u"lblFedID"_s);
    lblFedID->hide();
    lblCoName = make<QLabel>(this, u"lblCoName"_s);
    lblCoName->hide();

    cboState->addItems(modCompany::stateList());
    cboState->setCurrentIndex(-1);
    cboState->setEditText(QString());

    connect(cmdSave, &QPushButton::clicked, this, [this] { handler([this] { cmdSave_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { handler([this] { cmdDelete_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { handler([this] { cmdClose_Click(); }); });
    connect(cboState, &QComboBox::activated, this, [this] { handler([this] { cboState_Click(); }); });
    cboState->lineEdit()->installEventFilter(this);
    txtStateID->installEventFilter(this);
    gridStateID->installEventFilter(this);
}

QString frmStateID::storedName() const
{
    return morvconst::ApostropheToQuote(lblCoName->text());
}

bool frmStateID::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        handler([this] { Form_Activate(); });
    return QWidget::event(e);
}

void frmStateID::Form_Activate()
{
    m_model->reload(lblFedID->text(), storedName());
}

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
    if (cboState->currentText().isEmpty())
        return;
    cboState_Click();
    const std::optional<QString> number
        = modCompany::findStateId(lblFedID->text(), storedName(), cboState->currentText());
    if (number) {
        txtStateID->setText(*number);
        cmdSave->setText(u"&Update"_s);
        cmdDelete->setEnabled(true);
    } else {
        txtStateID->clear();
        cmdSave->setText(u"&Save"_s);
        cmdDelete->setEnabled(false);
    }
}

void frmStateID::cmdSave_Click()
{
    if (cmdSave->text() == u"&Save"_s)
        modCompany::insertStateId(
            lblFedID->text(), storedName(), cboState->currentText(), txtStateID->text());
    else
        modCompany::updateStateId(lblFedID->text(), cboState->currentText(), txtStateID->text());
    cmdSave->setText(u"&Save"_s);
    txtStateID->clear();
    cboState->setCurrentIndex(-1);
    cboState->setEditText(QString());
    Form_Activate();
}

void frmStateID::cmdDelete_Click()
{
    modCompany::deleteStateId(lblFedID->text(), cboState->currentText(), txtStateID->text());
    Form_Activate();
    txtStateID->clear();
    cmdDelete->setEnabled(false);
    cmdSave->setText(u"&Save"_s);
}

void frmStateID::cmdClose_Click()
{
    close();
}

void frmStateID::deleteSelectedRow()
{
    const QModelIndexList rows = gridStateID->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    modCompany::deleteStateIdRow(m_model->rowId(rows.first().row()));
    Form_Activate();
}

bool frmStateID::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == gridStateID && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        handler([this] { deleteSelectedRow(); });
        return true;
    }
    if (watched == cboState->lineEdit() && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        handler([this] { cboState_LostFocus(); });
    if (watched == txtStateID && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtStateID, [this] { txtStateID->selectAll(); });
    return QWidget::eventFilter(watched, e);
}
