#pragma once
// "Tax Form Export for E-File": one payer's forms of one exportable type, those not exported yet in
// the top list and the exported ones in the bottom list; picks from the top list are exported to the
// upload workbook, picks from the bottom list reset to be exported again.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class frmTaxEfile : public QWidget {
    Q_OBJECT
public:
    explicit frmTaxEfile(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cboPayer;
    QLineEdit* txtCompList; // the chosen payer's entry (working box)
    QLineEdit* txtCompID; // the chosen payer's COMPANYID (working box)
    QGroupBox* fraForms;
    QRadioButton* optW2;
    QRadioButton* opt98;
    QRadioButton* opt98T;
    QRadioButton* opt99B;
    QRadioButton* opt99C;
    QRadioButton* opt99DIV;
    QRadioButton* opt99INT;
    QRadioButton* opt99MISC;
    QRadioButton* opt99R;
    QRadioButton* opt99S;
    QLabel* Label2;
    QComboBox* cboSort;
    QListWidget* lstPayees;
    QListWidget* lstPrinted;
    QLabel* lblMessage;
    QLabel* lblAnalysis;
    QLabel* lblCount;
    QLabel* lblError;
    // Under the status line: the forms the top list leaves out because their recipients live abroad.
    QLabel* lblForeign;
    QPushButton* cmdHelp;
    QPushButton* cmdReset;
    QPushButton* cmdSelectAll;
    QPushButton* cmdExport;
    QPushButton* cmdExit;
    QTimer* Timer1;

    // The form key of the chosen type ("1099MISC").
    QString formKey() const;
    // The sort box's text: "Sort By" until a choice is made.
    QString sortText() const;
    // The tick of Timer1: the hover tool tips go.
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Active { None, Top, Bottom };

    void Form_Load();
    void Form_Activate();
    void FillEfilePayerList();
    void cboPayer_Click();
    void cboSort_Click();
    void formType_Click();
    void RefreshEfileLists();
    void ShowEfileCounts();
    void SetEfileSortOrder();
    void ShowButtons();
    void list_Click(Active which);
    void list_GotFocus(Active which);
    void cmdSelectAll_Click();
    void cmdExport_Click();
    void cmdReset_Click();
    // The payer's transmittals of the form type brought up to date; false (and said) when they could not be.
    bool transmittalsFollow();
    void cmdExit_Click();
    void hover(QWidget* control, const QPoint& at);
    void showSelectedCount(Active which, int count, bool byForm);
    QListWidget* list(Active which) const;
    void setRunning(bool running);
    // Says why a list is empty when it could not be read.
    void tellUnread(const QString& what);

    Active m_active = Active::None;
    bool m_toolTipArmed = false;
    QString m_resetToolTip;
    bool m_running = false;
    bool m_listsRead = true; // the payer's lists as last read; false when the read failed
};
