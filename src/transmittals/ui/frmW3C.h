#pragma once
// The W-3C window "Tax Form W-3C": the transmittal of corrected wage and tax statements of the payer
// chosen in the tax form list window, for one corrected year. The user completes and corrects the
// row the W-2C forms made, and saves or deletes it with the list window's Save and Delete. The
// count of box d and the boxes the forms give are the totals' own, and the employer's names, address,
// EIN and kind marks the payer's: shown, never typed.
#include "common/TransmittalScreen.h"
#include "transmittals/modW3C.h"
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

class frmW3C : public QWidget, public TransmittalScreen {
    Q_OBJECT
public:
    explicit frmW3C(QWidget* parent = nullptr);
    ~frmW3C() override;

    // ---- what the list window asks ----
    // Its Save: checks the date and stores the boxes; true when stored.
    bool UpdateW3C();
    // Its Delete: asks, then deletes the W-3C of the year with its W-2C forms.
    void DeleteW3C();
    void ClearW3C();
    void SetNameW3C(const QString& name);
    // Shows the payer's row of the year in the year box.
    void SetLineObjW3C();

    // ---- TransmittalScreen ----
    void clearTransmittal() override;
    void takePayer(const QString& payerText) override;
    bool saveTransmittal() override { return UpdateW3C(); }
    void deleteTransmittal() override { DeleteW3C(); }
    void keepShown() override;
    bool edited() const override;
    QString keptName() const override { return m_typed.keptName(); }

    // ---- controls ----
    QLabel* lblRecordUpdated;
    QComboBox* cboYear;
    QComboBox* cboState;
    QLineEdit* txtYear;
    QLineEdit* txtForm;
    QLineEdit* txtPayer;
    QLineEdit* txtPayer2;
    QLineEdit* txtAddress1;
    QLineEdit* txtCSZ;
    QLineEdit* txtTotal;
    QLineEdit* txtEstablish;
    QLineEdit* txtFedID;
    QLineEdit* txtStateID;
    QLineEdit* txtIncorFedID;
    QLineEdit* txtIncorEstablish;
    QLineEdit* txtIncorr_StateID;
    QLineEdit* chk941;
    QLineEdit* chkHshld;
    QLineEdit* chk943;
    QLineEdit* chkCT1;
    QLineEdit* chkMilitary;
    QLineEdit* chkMedGov;
    QLineEdit* chk218;
    QLineEdit* chkSickpay;
    QLineEdit* chkNoneApply;
    QLineEdit* chk501cNonGovt;
    QLineEdit* chkStateNon501c;
    QLineEdit* chkState501c;
    QLineEdit* chkFederalGovt;
    QLineEdit* txt1a;
    QLineEdit* txt2a;
    QLineEdit* txt3a;
    QLineEdit* txt4a;
    QLineEdit* txt5a;
    QLineEdit* txt6a;
    QLineEdit* txt7a;
    QLineEdit* txt8a;
    QLineEdit* txt9a;
    QLineEdit* txt10a;
    QLineEdit* txt11a;
    QLineEdit* txt12a;
    QLineEdit* txtHIREa;
    QLineEdit* txt14a;
    QLineEdit* txtStwg_a;
    QLineEdit* txtStTx_a;
    QLineEdit* txtLocalWg_a;
    QLineEdit* txtLocalTx_a;
    QLineEdit* txt1b;
    QLineEdit* txt2b;
    QLineEdit* txt3b;
    QLineEdit* txt4b;
    QLineEdit* txt5b;
    QLineEdit* txt6b;
    QLineEdit* txt7b;
    QLineEdit* txt8b;
    QLineEdit* txt9b;
    QLineEdit* txt10b;
    QLineEdit* txt11b;
    QLineEdit* txt12b;
    QLineEdit* txtHIREb;
    QLineEdit* txt14b;
    QLineEdit* txtStWg_b;
    QLineEdit* txtStTx_b;
    QLineEdit* txtLocalWg_b;
    QLineEdit* txtLocalTx_b;
    QLineEdit* txtDesc1;
    QLineEdit* txtDesc2;
    QLineEdit* chkYes;
    QLineEdit* chkNo;
    QLineEdit* txtContact;
    QLineEdit* txtPhone;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    QLineEdit* txtStateName;
    QLineEdit* txtIncorrState;
    QLineEdit* txtDate;
    vexa::ui::BlinkTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void FillW3CYears();
    void DisplayDate();
    // False when the states could not be read (told).
    bool StateListW3C();
    void cboYear_Click();
    void cboState_Click();
    // What the forms give the row with the state section of the state (empty: every state together);
    // nothing when it could not be read (told).
    std::optional<modW3C::W3CSums> readSums(const QString& state);
    // What the sums put in each box of the federal boxes and the state section.
    QList<std::pair<QLineEdit*, QString>> sumsBoxes(const modW3C::W3CSums& sums) const;
    // The row just shown: the state it keeps, and the forms' figures for it and the federal boxes.
    void showStoredState();
    // The summed boxes show the sums, and their state is the one the window's Save stores.
    void showSums(const modW3C::W3CSums& sums);
    // The payer's boxes show the payer's part as the Save stored it.
    void showPayer(const modCompany::PayerCopy& company);
    // A state section that could not be read shows no state and no state figures, and no Save stores
    // it until a state is shown again.
    void stateUnread();
    void Timer1_Timer(int ticks);
    void txtDate_LostFocus();
    int payer() const;
    // The corrected year of the row shown, while the payer shown is its payer; empty otherwise.
    QString rowYear() const;
    void forgetRow();
    // Why the window shows no W-3C its save could store; none while it shows one.
    std::optional<vexa::transmittals::ui::NothingToSave> nothingShown() const;

    std::unique_ptr<vexa::ui::BuiltWindow> m_built;
    QString m_payerName;
    // The stored row shown: its corrected year and its payer (0 while none is shown).
    QString m_year;
    int m_yearPayer = 0;
    // The boxes the save stores, and the year box, as last shown.
    vexa::transmittals::ui::TypedBoxes m_typed;
    QString m_shownYear;
    QString m_shownState; // the state box as the last choice of a line left it
    bool m_stateUnread = false; // the state section of the row shown could not be read
    bool m_yearsUnread = false; // the payer's year list could not be read (told)
};
