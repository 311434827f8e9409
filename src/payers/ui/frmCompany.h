#pragma once
// The payer window "Company/Payer Information": creates, shows, edits and deletes payers. The
// handlers are thin: they read the controls into a modCompany::PayerForm, call the payer module and
// show what it returns. The main window's panels follow the window's signals; the chosen payer goes
// into SharedState (SelectedPayerID); other windows are reached through the Forms registry.
#include "payers/modCompany.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexa::ui {
class BlinkTimer;
}
class frmStateID;

class frmCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmCompany(QWidget* parent = nullptr);
    ~frmCompany() override;

    // The window's values as the payer module reads them, and back.
    modCompany::PayerForm readForm() const;
    void writeForm(const modCompany::PayerForm& form);

    // Waits while letting the message loop run (the pause after a new payer was added).
    void MsgPause(int milliseconds);
    // How long New waits after adding a payer (tests set 0).
    int newPayerPause = 2000;

    // ---- controls ----
    QGroupBox* fraCompany;
    QGroupBox* fraTaxID;
    QGroupBox* fraContact;
    QComboBox* cboCompany;
    QLineEdit* txtCoName;
    QLineEdit* txtName2;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QComboBox* cboCountryList;
    QComboBox* cboCountry;
    QLineEdit* txtCity;
    QFrame* fraUSA;
    QComboBox* cboState;
    QLineEdit* txtZip;
    QFrame* fraForeign;
    QLineEdit* txtLocale;
    QLineEdit* txtPostal;
    QFrame* fraCanada;
    QComboBox* cboProvince;
    QLineEdit* txtCanadaPostal;
    QLineEdit* txtPhone;
    QLineEdit* txtOfficeCode;
    QCheckBox* chkSelComp;
    QLineEdit* txtFedID;
    QLineEdit* txtSSN;
    QComboBox* cboType;
    QComboBox* cboKind;
    QPushButton* cmdStateID;
    QLineEdit* txtContactName;
    QLineEdit* txtEmail;
    QLabel* pnlStatus;
    QPushButton* cmdImport;
    QPushButton* cmdHelp;
    QPushButton* cmdNotes;
    QPushButton* cmdSave;
    QPushButton* cmdNew;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    // hidden
    QLabel* lblCo;
    QLabel* lblCountryCode;
    QLabel* lblCountryName;
    QCheckBox* chkNewRec;
    QCheckBox* chkChgMade;
    QLineEdit* txtCSZ;
    QLineEdit* txtFull;
    QLineEdit* txtForeignProvince;
    QLineEdit* txtForeignPostal;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QPushButton* cmdPrint;
    vexa::ui::BlinkTimer* Timer1;

    QPointer<frmStateID> stateIdWindow() const { return m_stateId; }

    // ---- handlers ----
    void Form_Activate();
    void Form_Deactivate();
    void Timer1_Timer(int ticks);
    void cboCountryList_Click();
    void cboCountry_Click();
    void cboState_Click();
    void cboState_LostFocus();
    void cboKind_Click();
    void cboCompany_Click();
    void cboCompany_LostFocus();
    void chkSelComp_LostFocus();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdImport_Click();
    void cmdNotes_Click();
    void cmdStateID_Click();
    void cmdHelp_Click();
    // The hidden step buttons: copy the shown payer into its forms, then show the first or last payer.
    void cmdFirst_Click();
    void cmdLast_Click();
    void txtFedID_LostFocus();
    void txtSSN_LostFocus();
    void txtZip_LostFocus();
    void txtPhone_LostFocus();
    // The key rules of the boxes; `key` is the character code, set to 0 to discard the key.
    void boxKeyPress(QWidget* box, int& key);
    void boxGotFocus(QWidget* box);
    void boxLostFocus(QWidget* box);

signals:
    // The main window's status panel, payer panel and chosen-payer index.
    void mainStatusChanged(const QString& text);
    void payerPanelChanged(const QString& text);
    void companyIndexChanged(const QString& index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FillCompanyList();
    void ShowAddressFrames();
    void SetAddressTabStops();
    void placeFrames(QFrame* shown, QFrame* second, QFrame* third);
    void setStatus(const QString& text, bool red = false);
    void startBlink(bool resetTicks);
    void stopBlink();
    bool entryAllowed() const;
    void paintNormal(QWidget* box);
    void fillChooserSelecting(int companyId);
    void showPayerByKey(int companyId, const QString& chooserText);
    void step(bool first);
    // Save and New refuse a United States address whose state States does not hold.
    bool stateAccepted();

    QPointer<frmStateID> m_stateId;
    int m_position = 0;
    // The state text the state box last refused on leaving it (so Save does not say it twice).
    QString m_stateRefused;
    bool m_unloading = false;
};
