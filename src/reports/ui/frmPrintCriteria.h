#pragma once
// "Payers/Payees Information Report": the payer, form type, sort and format choices of the payer and
// recipient reports, the form counts of the chosen form type, and the buttons that view, print and
// export. A child window of the main window; its handlers read the controls into a ReportChoice and
// hand it to the report module.
#include "reports/PayerReports.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrintCriteria : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintCriteria(QWidget* parent = nullptr);
    ~frmPrintCriteria() override;

    QGroupBox* fraCompany;
    QComboBox* cboPayer;
    QLineEdit* txtPayer;
    QLineEdit* txtPayerID; // hidden: the chosen payer's COMPANYID, "0" for ALL and the imported list
    QCheckBox* chkFedID;
    QCheckBox* chkAddress;
    QCheckBox* chkPhone;
    QCheckBox* chkFax;
    QCheckBox* chkContact;
    QComboBox* cboPayee;
    QGroupBox* fraEmployees;
    QComboBox* cboEmployees;
    QCheckBox* chkSSN;
    QCheckBox* chkPayee_Address;
    QGroupBox* fraTax;
    QList<QRadioButton*> formOptions; // in the order of reportFormKeys()
    QCheckBox* chkW3;
    QCheckBox* chk1096;
    QCheckBox* chkTotalForm;
    QCheckBox* chkReport;
    QCheckBox* chkFormat;
    QLabel* lblFiled;
    QLabel* lblFiledNum;
    QLabel* lblPrinted;
    QLabel* lblPrintedNum;
    QLabel* lblTotal;
    QLabel* lblTotalNum;
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;
    QPushButton* cmdExport;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;

    // The option of a form key ("1099MISC" -> chk99MISC); nullptr for another key.
    QRadioButton* option(const QString& key) const;
    // The choices as the controls hold them.
    vexa::reports::ReportChoice choice(bool print = false) const;
    bool form1096Chosen() const { return m_form1096Chosen; }

private:
    void Form_Load();
    void FillPayerCombo();
    void cboPayer_Click(int index);
    void cboPayer_LostFocus();
    void FillRecipientCombo();
    void cboEmployees_Click();
    void formOption_Click(const QString& key);
    void chkW3_Click();
    void chk1096_Click();
    void chkTotalForm_Click();
    void ClearFormTypeChoice();
    void ShowFormCounts(const QString& key);
    void chkReport_Click();
    void chkFormat_Click();
    void runReports(bool print);
    void cmdExport_Click();
    void exportText();
    void exportWorkbooks();
    void cmdHelp_Click();
    void Form_Unload();
    void applyChoice(const vexa::reports::ReportChoice& after);

    QButtonGroup* m_options;
    bool m_form1096Chosen = false;
};
