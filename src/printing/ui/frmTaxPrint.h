#pragma once
// The print selection window "Tax Form Printing": a payer, one form type, the layout, paper and
// copies, and the payer's forms of that type in two lists, not printed and printed. Preview and
// Print hand everything chosen to the print run as one PrintRequest.
#include "common/PrintSelectionWindow.h"
#include "printing/AlignmentTwips.h"
#include "printing/PrintRequest.h"
#include "printing/TaxPrintFigures.h"
#include "printing/TaxPrintFormTypes.h"
#include "printing/TaxPrintLists.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmTaxPrint : public QWidget, public PrintSelectionWindow {
    Q_OBJECT
public:
    explicit frmTaxPrint(QWidget* parent = nullptr);

    // PrintSelectionWindow. SetPayer, SetForm and SetLink only store their value for the window's
    // next opening; the recipient handed to SetPayee is used by nothing.
    void SetPayer(const QString& payer) override;
    void SetPayee(const QString&) override { }
    void SetForm(const QString& formKey) override;
    void SetLink(const QString& link) override;
    QString sortKey() const override;
    void setSortKey(const QString& key) override;
    void DisplayPayeesToPrint() override;
    void DisplayPrintedPayees() override;
    bool selectMatchingLine(bool topList, const QString& text) override;

    // Everything the window offers, as the print run takes it.
    PrintRequest printRequest() const;
    // Opens the recipient instruction sheet of the chosen form type, layout and copies; says so
    // where a copy must be chosen first or the sheet is missing. The print run calls it in place of
    // printing while "Print Tax Copy Instructions" is ticked.
    void OpenInstructionsPdf();

    // ---- controls (named as the program and its tests find them) ----
    QComboBox* cboPayer;
    QComboBox* cboSort;
    QComboBox* cboMethod;
    QListWidget* lstPayees;
    QListWidget* lstPrinted;
    QLabel* lblMessage;
    QLabel* lblAnalysis;
    QLabel* lblCount;
    QLabel* Label2;
    QHash<QString, QRadioButton*> formOptions; // by form key
    QCheckBox* opt1096;
    QCheckBox* chkCorrected;
    QRadioButton *opt2Up, *opt3Up, *opt4Horiz, *opt4Vert;
    QRadioButton *optPreprinted, *optLaser, *optMatrix;
    QCheckBox *chkA, *chkB, *chkC, *chkD, *chk1, *chk2, *chkBB, *chkB2, *chkSSA;
    QCheckBox *chkSecondForm, *chkTotal, *chkVoid, *chkPrintInstructions;
    QGroupBox* FraSSN;
    QRadioButton *optYes, *optNo;
    QGroupBox *fraAlign, *fra96Info, *fraPayees, *fraYear, *fraYearW2C;
    QLineEdit *txtUpDown, *txtLeftRight, *txt2ndForm, *txtThreshold;
    QToolButton *spUpDownUp, *spUpDownDown, *spLeftRightUp, *spLeftRightDown, *sp2ndFormUp, *sp2ndFormDown;
    QLabel *Label3, *lblLine, *lbl2ndForm, *lblState;
    QPushButton* cmdAlign;
    QLabel *lblInfo, *txtCount, *txtAmt, *txtFedTax, *txtPrinted;
    QComboBox *cboYear, *cboState3C, *cboYearW2C, *cboState;
    QPushButton *cmdDown, *cmdUp, *cmdSelectAll, *cmdHelp, *cmdPrint, *cmdExit, *cmdPreview;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildFormTypes();
    void buildPayerAndLists();
    void buildListOptions();
    void buildCopiesAndPaper();
    void buildAlignment();
    void buildTransmittalPanel();
    void buildPayeeAndYearPanels();
    void buildButtons();
    void connectHandlers();
    void connectFormTypes();
    void connectCopyBoxes();
    void connectPayerAndLists();
    void connectAlignment();
    void connectButtons();
    void Form_Load();
    void Form_Activate();
    void FillPayerCombo();
    void SelectFormFromKey();

    void cboPayer_Click();
    void choosePayerTyped();
    void cboSort_Click();
    void cboMethod_Click();
    void recipientTypeChosen(const taxprint::FormType& type);
    void wageStatementChosen(const taxprint::FormType& type);
    void wageCorrectionChosen(const taxprint::FormType& type);
    void wageTotalsChosen(const taxprint::FormType& type);
    void correctionTotalsChosen(const taxprint::FormType& type);
    void transmittalChosen(const QString& key, bool efile);
    void opt1096_Click();
    void optLaser_Click();
    void optPreprinted_Click();
    void optMatrix_Click();
    void chkSSA_Click(bool checked);
    void layoutChosen(bool twoUp);
    void listClicked(bool top);
    void moveSelected(bool down);
    void cmdSelectAll_Click();
    void cmdAlign_Click();
    void runPrint(PrintRequest::Destination destination);

    void RefreshPrintLists();
    void ShowPayeeCounts();
    void UpdateBlankFormOptions();
    void ShowSecondFormOption();
    void ArrangeSecondFormAlign();
    void LoadFormAlignment();
    void ApplyAlignmentTwips();
    void enableRunButtons();
    void ShowTransmittalInfo();
    void showTransmittalFigures(
        bool w3, bool corrected, const std::optional<taxprint::TransmittalFigures>& figures);
    void CopyTransmittalContact();
    void fillYearsAndStates();

    void clearGroup(taxprint::Group group);
    void ClearWageOptions();
    void LimitLayoutOptions();
    void EnableLayoutOptions();
    void EnablePrintChoices(bool on);
    void ShowSsnChoice(bool show);
    void ShowCopyBChoices(bool show);
    void EnableCopiesAToD();
    void EnableCopies1And2();
    void ClearCopyChecks();
    void EnableVerticalAlignment(bool on);
    void SetW2LayoutCopies();
    void showLists(bool show);

    // Whether an option is chosen whose type answers `which`; a type of that set-up; of that group.
    bool chosenWhere(const std::function<bool(const taxprint::FormType&)>& which) const;
    const taxprint::FormType* chosenWith(taxprint::Setup setup) const;
    bool chosen(taxprint::Setup setup) const;
    bool chosenInGroup(taxprint::Group group) const;
    bool chosenWithCopyBPairs() const;
    QString chosenKey() const;
    const taxprint::FormType* chosenType() const;
    taxprint::ListChoice listChoice(bool printed) const;
    void fillList(QListWidget* list, bool printed);
    QList<modPrintStaging::PrintKey> selectedKeys(const QListWidget* list) const;
    QListWidget* chosenList() const; // the list a run takes its forms from: the one clicked last
    int selectedCount(const QListWidget* list) const;
    QString alignmentName() const;

    QString m_payerId; // the chosen payer's COMPANYID
    QString m_chosenForm; // the recipient form type chosen last, which the 1096 box returns to
    bool m_unprintedActive = true;
    bool m_printedActive = false;
    bool m_filling = false; // the lists are being refilled: their selection changes are not the user's
    bool m_efile = false; // the chosen form type is filed electronically
    int m_selectedCount = 0;
    taxprint::AlignmentTwips m_twips;
};
