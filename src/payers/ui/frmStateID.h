#pragma once
// "State ID": the payer's state identification numbers, one per state, kept in StateID under the
// payer's tax number and pushed into the state lines of its forms on update, after a question that
// names them. The payer window
// fills the two hidden labels before it shows the window.
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace vexa::ui {
class RowListModel;
}

class frmStateID : public QWidget {
    Q_OBJECT
public:
    explicit frmStateID(QWidget* parent = nullptr);

    QComboBox* cboState;
    QLineEdit* txtStateID;
    QTableView* gridStateID;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QLabel* lblFedID; // the payer's tax number
    QLabel* lblCoName; // the payer's name as typed

    // Binds the grid to the payer's rows again (on every activation).
    void Form_Activate();
    void cboState_Click();
    void cboState_LostFocus();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    // The grid's Delete key on the selected row: the Delete button's delete of that row's number.
    void deleteSelectedRow();

private:
    QString storedName() const;
    // The state box's text as the state code reader reads it (nothing: refused).
    static std::optional<QString> readState(const QString& text);
    // Tells a state the reader refuses and puts the focus back on the box, as typed.
    void refuseState();
    void pasteState(const QString& text);
    // The number an Update replaces, once the question naming what it changes is answered Yes (or
    // there is nothing to ask); nothing when it is not to run (said why).
    std::optional<QString> askUpdate(const QString& state, const QString& number);
    // Delete of the number for the state, asked first by the words that name what goes.
    void deleteAsked(const QString& state, const QString& number);
    // A read before a question failed: said, with `outcome`.
    static void tellUnread(const QString& outcome);
    // Runs `change` of the payer's numbers with the W-3 rows whose box 15 reads them, kept together or
    // not at all; false (and what `unkept` words said) when nothing was kept.
    bool keptWithW3(const std::function<bool()>& change, QString (*unkept)(const QString& what));
    vexa::ui::RowListModel* m_model;
};
