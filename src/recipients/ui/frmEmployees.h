#pragma once
// The recipient window "Employee/Payee Information": the recipients of one payer at a time. The
// user chooses a payer, picks a recipient in the look-up list, and edits, adds or deletes
// recipients. The handlers are thin: they read the controls into a modEmployee::PayeeForm, call the
// recipient module and show what comes back. The form switches window shows beside it; the chosen
// payer and recipient go into SharedState.
#include "forms/records/TinReader.h"
#include "parties/ui/PartyWindow.h"
#include "recipients/modEmployee.h"

#include <QDateTime>
#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class frmEmpTaxForm;

class frmEmployees : public PartyWindow {
    Q_OBJECT
public:
    explicit frmEmployees(QWidget* parent = nullptr);
    ~frmEmployees() override;

    modEmployee::PayeeForm readForm() const;
    void writeForm(const modEmployee::PayeeForm& form);
    // PayeePosition: the picked recipient's place in the look-up list, from 1; 0 while none.
    int payeePosition() const { return m_payeePosition; }

    // ---- controls (besides the party window's) ----
    QLineEdit* txtCompList;
    QComboBox* cboLookup;
    QLineEdit* txtLookup;
    QCheckBox* chkSSN;
    QLineEdit* txtFName;
    QLineEdit* txtMI;
    QLineEdit* txtLName;
    QLineEdit* txtSuffix;
    QComboBox* cboTaxForm;
    QComboBox* cboControlID;
    QGroupBox* fraSortPayee;
    QRadioButton* optSSN;
    QRadioButton* optLastName;
    QRadioButton* optName2;
    QFrame* pnlEmp;
    QLabel* pnlCount;
    // hidden
    QLineEdit* txtCompanyID;
    QLineEdit* txtComp_ID;
    QLineEdit* txtPersID;
    QLineEdit* txtNameList;
    QLineEdit* txtNewPersID;
    QLineEdit* txtCountryCode;
    QLineEdit* txtCountryName;
    QLineEdit* txtClientID;

    // ---- handlers ----
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Timer1_Timer(int ticks) override;
    void cboCompany_Click();
    void cboCompany_LostFocus();
    void cboLookup_Click(int index);
    void chkSSN_Click();
    // The box's caption names the kind it holds.
    void showTinKind();
    // The TIN box's key rule: laid out as the kind shown, which a dash typed where only the other kind
    // has one turns over.
    void tinKeyPress(int& key);
    // The TIN box edited by the user (textEdited).
    void txtSSN_Change();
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
    void boxKeyPress(QWidget* box, int& key) override;
    void boxGotFocus(QWidget* box) override;
    void boxLostFocus(QWidget* box) override;
    bool holdsTin(const QLineEdit* box) const override;

protected:
    void Form_Unload() override;
    Holding holding() const override;
    QStringList shownBoxes() const override;
    QString shownName() const override;
    bool saveShown() override;
    bool storeNew() override;

private:
    // The steps of building the window.
    void buildPayerAndLookup();
    void buildTinAndNames();
    void buildAddress();
    void buildAccounts();
    void buildSortFrame();
    void buildButtonPanel();
    void buildHiddenState();
    void connectHandlers();
    void orderTabStops();
    void loadLists();
    void placeOnMain();
    void showSwitchesWindow();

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
    void layoutByCount(int items);
    void centre();
    void pickRecipient(int persId);
    void ShowPayeeTaxForms();
    void showStoredAddressKind();
    void takeKnownRecipient();
    void setCountText();
    void setStatus(const QString& text);
    void startBlink();
    void afterCommand();
    void lookupPicked(int index);
    void stayOnShownRecipient();
    bool fileUpToDate();
    void leaveNewMode();
    void focusBox(modEmployee::Box box);
    void sendBackToTin();
    bool clickUsedUp();
    void focusTin();
    void boxPasted(QLineEdit* box, const QString& text) override;
    // `typed`: a key typed (a burst of them is told once), not a paste.
    bool typingRefused(QWidget* box, bool typed);

    QPointer<frmEmpTaxForm> m_taxForm;
    int m_payeePosition = 0;
    int m_currentPayerID = 0;
    int m_currentPersID = 0;
    QString m_currentSSN;
    bool m_pasting = false;
    // When the guard last refused a key: a burst of keys closer than guardQuietMs on one another is
    // told once.
    QDateTime m_guardTold;
    static constexpr qint64 guardQuietMs = 1500;
    modEmployee::SortBy m_sort = modEmployee::SortBy::SSN; // the order the look-up list was last filled in
    std::optional<QString> m_tinTold; // the TIN last refused on leaving its box
    vexa::forms::DashedKind m_dashedKind;
    bool m_usaAsOpened = false; // PayeeForm::usaAsOpened
};
