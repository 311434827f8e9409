#pragma once
// The W-3 window "Tax Form W-3": the transmittal of the payer chosen in the tax form list window, for
// the filing method chosen in its method box. Boxes 1 to 12a, the count, the employer's EIN, name and
// address come from the payer's W-2 forms and are locked; the user completes the rest and saves with
// the list window's Save. "All" shows the totals of every finished form and is never stored.
#include "common/TransmittalScreen.h"
#include "transmittals/modW3.h"
#include "transmittals/ui/TransmittalBoxes.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vexa::ui {
class BlinkTimer;
class BuiltWindow;
} // namespace vexa::ui

class frmW3 : public QWidget, public TransmittalScreen {
    Q_OBJECT
public:
    explicit frmW3(QWidget* parent = nullptr);
    ~frmW3() override;

    // ---- what the list window asks ----
    // Its Save: checks the boxes and stores them; true when stored.
    bool UpdateW3();
    void ClearW3();
    void SetNameW3(const QString& name);
    // A payer was chosen: the method box takes the payer's choice again.
    void enableMethod(bool enabled);

    // ---- TransmittalScreen ----
    void clearTransmittal() override;
    // The method box is offered again: choosing a method loads the payer's W-3.
    void takePayer(const QString& payerText) override;
    bool saveTransmittal() override { return UpdateW3(); }
    void keepShown() override;
    bool edited() const override;
    QString keptName() const override { return m_typed.keptName(); }

    // ---- controls ----
    QLabel* lblRecordUpdated;
    QLabel* lblFormYear;
    QComboBox* cboMethod;
    QLineEdit* txtControl;
    QLineEdit* txt941;
    QLineEdit* txtMilitary;
    QLineEdit* txt943;
    QLineEdit* txt944;
    QLineEdit* txtCT1;
    QLineEdit* txtHouseHold;
    QLineEdit* txtMedicare;
    QLineEdit* txtSickPayCheck;
    QLineEdit* txtNoneApply;
    QLineEdit* txt501cNonGovt;
    QLineEdit* txtStateNon501c;
    QLineEdit* txtState501c;
    QLineEdit* txtFederalGovt;
    QLineEdit* txtC;
    QLineEdit* txtD;
    QLineEdit* txtE;
    QLineEdit* Label66;
    QLineEdit* txtComp2;
    QLineEdit* Label67;
    QLineEdit* Label68;
    QLineEdit* Label69;
    QLineEdit* txtH;
    QLineEdit* txt1;
    QLineEdit* txt2;
    QLineEdit* txt3;
    QLineEdit* txt4;
    QLineEdit* txt5;
    QLineEdit* txt6;
    QLineEdit* txt7;
    QLineEdit* txt8;
    QLineEdit* txt9; // never shown
    QLineEdit* txt10;
    QLineEdit* txt11;
    QLineEdit* txt12a;
    QLineEdit* txt12b; // never shown
    QLineEdit* txt13;
    QLineEdit* txt14;
    QComboBox* cboState;
    QLineEdit* txtState; // never shown: the state as the payer's state ID row keeps it
    QLineEdit* txtStateID;
    QLineEdit* txt16;
    QLineEdit* txt17;
    QLineEdit* txt18;
    QLineEdit* txt19;
    QLineEdit* txtContact;
    QLineEdit* txtPhone;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    vexa::ui::BlinkTimer* Timer1;

    // The filing method shown; nullopt while none is chosen.
    std::optional<modW3::FilingMethod> shownMethod() const { return m_method; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void cboMethod_Click();
    void cboState_Click();
    void Timer1_Timer(int ticks);

    // The W-3 of the method for the payer chosen: its boxes, the list window's W-2 list and the states.
    // `quiet`: a payer without one is shown none without a word.
    void showMethod(modW3::FilingMethod method, bool quiet = false);
    bool LoadW3ForFiling(modW3::FilingMethod method, bool quiet = false);
    void showAllMethods(bool quiet = false);
    void SearchEmployeeW3(modW3::FilingMethod method);
    void showStates(modW3::FilingMethod method);
    int payer() const;
    void bringRowsUpToDate();
    // Why the window shows no W-3 its save could store; none while it shows one.
    std::optional<vexa::transmittals::ui::NothingToSave> nothingShown() const;

    std::unique_ptr<vexa::ui::BuiltWindow> m_built;
    QString m_payerName;
    std::optional<modW3::FilingMethod> m_method;
    // The boxes the save stores, and the method box, as last shown.
    vexa::transmittals::ui::TypedBoxes m_typed;
    int m_keptMethodEntry = -1;
};
