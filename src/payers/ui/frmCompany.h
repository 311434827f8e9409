#pragma once
// The payer window "Company/Payer Information": creates, shows, edits and deletes payers. The
// handlers are thin: they read the controls into a modCompany::PayerForm, call the payer module and
// show what it returns. The main window's panels follow the window's signals; the chosen payer goes
// into SharedState (SelectedPayerID); other windows are reached through the Forms registry.
#include "parties/ui/PartyWindow.h"
#include "payers/modCompany.h"

#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class frmStateID;

class frmCompany : public PartyWindow {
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

    // ---- controls (besides the party window's) ----
    QGroupBox* fraCompany;
    QGroupBox* fraTaxID;
    QGroupBox* fraContact;
    QLineEdit* txtCoName;
    QLineEdit* txtOfficeCode;
    QCheckBox* chkSelComp;
    QLineEdit* txtFedID;
    QComboBox* cboType;
    QComboBox* cboKind;
    QPushButton* cmdStateID;
    QLineEdit* txtContactName;
    QLineEdit* txtEmail;
    QLabel* pnlStatus;
    // Under the chooser of the empty window: the payers' entries, the one its text finds current.
    QListView* lstFound;
    QPushButton* cmdImport;
    QPushButton* cmdNotes;
    // hidden
    QLabel* lblCo;
    QLabel* lblCountryCode;
    QLabel* lblCountryName;
    QCheckBox* chkNewRec;
    QCheckBox* chkChgMade;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QPushButton* cmdPrint;

    QPointer<frmStateID> stateIdWindow() const { return m_stateId; }

    // ---- handlers ----
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Timer1_Timer(int ticks) override;
    void cboCountryList_Click();
    void cboCountry_Click();
    void cboState_Click();
    void cboState_LostFocus();
    void cboKind_Click();
    void cboCompany_Click();
    void cboCompany_LostFocus();
    // Return in the chooser: the payer its text finds is shown; in the empty window a text that finds
    // none starts a new payer of that name.
    void cboCompany_Return();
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
    void boxKeyPress(QWidget* box, int& key) override;
    void boxGotFocus(QWidget* box) override;
    void boxLostFocus(QWidget* box) override;
    bool holdsTin(const QLineEdit* box) const override;

protected:
    // The address group box's text is taken as its entry when the box is left (Tab, Shift+Tab or the
    // focus gone elsewhere), before the focus moves on.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;
    void hideEvent(QHideEvent* event) override;
    Holding holding() const override;
    QStringList shownBoxes() const override;
    QString shownName() const override;
    // Save: the shown payer checked and stored; false when refused.
    bool saveShown() override;
    // The second press of New; false when refused.
    bool storeNew() override;

private:
    // The steps of building the window.
    void buildGroups();
    void buildChooserAndName();
    void buildAddress();
    void buildPhoneAndLocation();
    void buildTaxID();
    void buildContact();
    void buildButtonBar();
    void buildHiddenState();
    void loadLists();
    void connectHandlers();
    void orderTabStops();
    void placeOnMain();

    void FillCompanyList();
    // The first press of New: the window empties for a new payer, named `name` where it is given; the
    // focus goes to the name box, or to `focusTo` (where the user sent it) when given.
    void startNewPayer(const QString& name, QWidget* focusTo = nullptr);
    // After the second press of New stored the payer: the window shows it.
    void finishNewPayer();
    void showEntering(bool entering);
    // While the empty window's chooser is typed in, the entry its text finds is shown whole, current
    // in the list under the chooser.
    void showFoundEntry();
    void hideFoundEntry();
    // A click on an entry of the found list: that payer is shown.
    void lstFound_Click(int row);
    // The chooser's text as the name of a new payer: in the empty window, when it finds no entry.
    QString newPayerName() const;
    void ShowAddressFrames();
    void placeFrames(QFrame* shown, QFrame* second, QFrame* third);
    void setStatus(const QString& text, bool red = false);
    void startBlink(bool resetTicks);
    bool entryAllowed() const;
    void fillChooserSelecting(int companyId);
    // The payer of that key (-1: the one the chooser text ends in) shown from the database.
    void showPayerByKey(int companyId, const QString& chooserText);
    // False when the database could not be read: the window keeps what it showed.
    bool showPayer(int companyId, const QString& chooserText);
    void showStoredAddressKind();
    // The group typed into cboCountryList ("O" for Other) as though its entry were clicked, when it
    // names another group than the one shown: Tab then goes to the boxes of the group it shows.
    void takeTypedGroup();
    void chooseShownPayer();
    void focusBox(modCompany::PayerBox box);
    // The e-mail stored for the payer shown; nullopt when there is none or the row cannot be read.
    std::optional<QString> storedEmail() const;
    void step(bool first);

    QPointer<frmStateID> m_stateId;
    // The chooser's entries, in its order.
    QList<modCompany::ChooserEntry> m_entries;
    int m_position = 0;
    bool m_usaAsOpened = false; // PayerForm::usaAsOpened
};
