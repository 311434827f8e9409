#pragma once
// The recipient window "Employee/Payee Information": the recipients of one payer at a time. The
// user chooses a payer, picks a recipient in the look-up list, and edits, adds or deletes
// recipients. The handlers are thin: they read the controls into a modEmployee::PayeeForm, call the
// recipient module and show what comes back. The form switches window shows beside it; the chosen
// payer and recipient go into SharedState.
#include "recipients/modEmployee.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmEmpTaxForm;

namespace vexa::ui {
class BlinkTimer;
}

class frmEmployees : public QWidget {
    Q_OBJECT
public:
    explicit frmEmployees(QWidget* parent = nullptr);
    ~frmEmployees() override;

    modEmployee::PayeeForm readForm() const;
    void writeForm(const modEmployee::PayeeForm& form);
    // PayeePosition: the picked recipient's place in the look-up list, from 1; 0 while none.
    int payeePosition() const { return m_payeePosition; }

    // ---- controls ----
    QComboBox* cboCompany;
    QLineEdit* txtCompList;
    QComboBox* cboLookup;
    QLineEdit* txtLookup;
    QCheckBox* chkSSN;
    QLineEdit* txtSSN;
    QLineEdit* txtPhone;
    QLineEdit* txtFName;
    QLineEdit* txtMI;
    QLineEdit* txtLName;
    QLineEdit* txtSuffix;
    QLineEdit* txtName2;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QComboBox* cboCountryList;
    QComboBox* cboCountry;
    QLineEdit* txtCity;
    QFrame* fraUSA;
    QComboBox* cboState;
    QLineEdit* txtZip;
    QFrame* fraCanada;
    QComboBox* cboProvince;
    QLineEdit* txtCanadaPostal;
    QFrame* fraForeign;
    QLineEdit* txtLocale;
    QLineEdit* txtPostal;
    QComboBox* cboTaxForm;
    QComboBox* cboControlID;
    QGroupBox* fraSortPayee;
    QRadioButton* optSSN;
    QRadioButton* optLastName;
    QRadioButton* optName2;
    QFrame* pnlEmp;
    QLabel* pnlCount;
    QPushButton* cmdHelp;
    QPushButton* cmdSave;
    QPushButton* cmdNew;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    // hidden
    QLineEdit* txtCompanyID;
    QLineEdit* txtComp_ID;
    QLineEdit* txtPersID;
    QLineEdit* txtNameList;
    QLineEdit* txtNewPersID;
    QLineEdit* txtForeignProvince;
    QLineEdit* txtForeignPostal;
    QLineEdit* txtCountryCode;
    QLineEdit* txtCountryName;
    QLineEdit* txtFull;
    QLineEdit* txtCSZ;
    QLineEdit* txtClientID;
    vexa::ui::BlinkTimer* Timer1;

    // ---- handlers ----
    void Form_Activate();
    void Form_Deactivate();
    void Timer1_Timer(int ticks);
    void cboCompany_Click();
    void cboCompany_LostFocus();
    void cboLookup_Click(int index);
    void chkSSN_Click();
    void cboCountryList_Click();
    void cboCountry_Click();
    void cboState_Click();
    void cboState_LostFocus();
    void cboTaxForm_Click();
    void cboControlID_Click(int index);
    void optSort_Click();
    void txtSSN_LostFocus();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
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
    int companyId() const;
    modEmployee::SortBy sortOrder() const;
    bool newMode() const;
    void FillPayerBox();
    void SetComp(int companyId);
    void FillLookupList();
    void ClearEditor();
    void SetEditorEnabled(bool enabled);
    void setEditorUnlocked(bool unlocked);
    void HideAddressFrames();
    void showFrame(QFrame* frame);
    void showAddressKind();
    void SetAddressTabStops();
    void layoutByCount(int items);
    void centre();
    void pickRecipient(int persId);
    void ShowPayeeTaxForms();
    void showStoredAddressKind();
    void takeKnownRecipient();
    void setCountText();
    void setStatus(const QString& text);
    void startBlink();
    void stopBlink();
    void paintNormal(QWidget* box);
    void afterCommand();
    void focusBox(modEmployee::Box box);
    void pasteAsTyping(QLineEdit* box);

    QPointer<frmEmpTaxForm> m_taxForm;
    int m_payeePosition = 0;
    int m_currentPayerID = 0;
    int m_currentPersID = 0;
    QString m_currentSSN;
    bool m_pasting = false;
};
