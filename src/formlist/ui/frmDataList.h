#pragma once
// The tax form list window "Payer's Information": the hub for one payer and one form type. The user
// chooses a payer, picks a recipient in one of the two lists and drives the form type's entry
// screen with New, Save and Delete; the screen is reached only through EntryScreen. The window's
// state that other windows read lives in SharedState (txtCompID is ListCompanyID, and so on); the
// Delete caption mirrors the entry state.
#include "common/DataListWindow.h"
#include "formlist/ListFiller.h"

#include <QMultiHash>
#include <QPointer>
#include <QStringList>

#include <QWidget>
#include <optional>

class EntryScreen;
class TransmittalScreen;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMdiSubWindow;
class QPushButton;
class QShortcut;

namespace vexa::forms {
struct FormDescriptor;
}

class frmDataList : public QWidget, public DataListWindow {
    Q_OBJECT
public:
    explicit frmDataList(QWidget* parent = nullptr);
    ~frmDataList() override;

    // ---- DataListWindow ----
    QString formKey() const override { return m_formKey; }
    void setFormKey(const QString& key) override;
    QString payerText() const override;
    void setPayerText(const QString& text) override;
    QString previousPayerText() const override { return m_previousPayer; }
    void setTransmittalFormKey(const QString& key) override { m_transmittalKey = key; }
    QString transmittalFormKey() const override { return m_transmittalKey; }
    void setFormLink(const QString& key) override { m_formLink = key; }
    void showRecipientLines(const QList<RecipientLine>& top, const QList<RecipientLine>& bottom) override;
    void ShowDataList() override;
    int widthTwips() const override;
    QString sortKey() const override;
    void setSortKey(const QString& key) override;
    void FillListSorted() override;
    bool selectMatchingLine(bool topList, const QString& text) override;
    bool letShownFormGo(const QString& formKey) override;

    // How long Save pauses before it moves the list on (tests set 0).
    int savePause = 1000;

    // ---- controls ----
    QLabel* lblCompany;
    QComboBox* cboCompany;
    QLineEdit* txtCompany;
    QPushButton* cmdHelp;
    QPushButton* cmdCompPrint;
    QPushButton* cmdClose;
    QComboBox* cboSort;
    QLabel* lblEmployees;
    QListWidget* lstEmployee;
    QLabel* pnlCount1;
    QListWidget* lstFinishedW2;
    QLabel* pnlCount2;
    QPushButton* cmdDelete;
    QPushButton* cmdSave;
    QPushButton* cmdNew;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class State { Browse, Entry, Voided };

    // ---- handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void cboCompany_Click();
    void cboSort_Click();
    void lstEmployee_Click();
    void lstFinishedW2_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdCompPrint_Click();
    void cmdHelp_Click();

    // ---- typing not saved ----
    // Asked before a command replaces the form the screen shows, or the window goes, while the user
    // has typed on it since it was loaded, saved or emptied: "Save the changes to <the form> first?"
    // (for a form not stored yet "Save the new <form> of <recipient> first?"); a transmittal's
    // screen (W-3, W-3C, 1096) likewise, named by its payer. Yes saves as Save does (a refusal keeps
    // the screen and the typing), No lets the typing go, Cancel stays. True when the command goes on.
    bool offerToSave();
    // Yes to the question: Save's own checks and save, the lists brought up to date; false when the
    // save was refused.
    bool saveBeforeGoingOn();
    // A line picked in `list` while the screen holds typing: asked first; kept, the lists show the
    // line of the form shown again. True when the pick goes on (on the line picked, found again after
    // a save read the lists anew).
    bool pickGoesOn(QListWidget* list);
    void showShownLineAgain();
    // What the screen shows now is no typing.
    void keepScreenShown();
    // The payer entry a typed payer text chooses (the one picked, else the first it begins); -1 none.
    int payerEntry(const QString& typed) const;
    // The payer box shows the payer chosen, as before the user chose another.
    void showChosenPayerAgain();

    // ---- steps ----
    // A payer box left empty by a read that failed (another program's lock) says why once per user
    // action; the window's activation, no command of the user's, does not say it again.
    void FillCompanyCombo(bool onActivation = false);
    void fitPayerList();
    void ShowListCounts();
    void ResetDataList();
    void emptyLists(bool counts);
    void fillSortChoices();
    // Puts a fill into both lists; a failed fill empties both and tells the user once.
    bool showFill(const vexa::formlist::ListFill& fill);
    // The sorted fill; after a save, only the saved recipient's lines are read and put in place.
    bool showSortedLines(const vexa::forms::FormDescriptor& form);
    void noteSavedLines(EntryScreen& screen);
    // The lines of the left (0) or right (1) list by recipient and by TIN, kept with a sorted fill.
    struct LineIndex {
        QMultiHash<int, QListWidgetItem*> byPersId;
        QMultiHash<QString, QListWidgetItem*> byTin;
    };
    QListWidgetItem* indexed(int list, QListWidgetItem* item, const vexa::formlist::LineKey& key);
    void replaceLines(
        int list, const std::vector<vexa::formlist::ListLine>& lines, int persId, const QStringList& tins);
    // The size of a line of the left or right list (the form's sideways extent, one text line high).
    QSize lineSize(bool leftList);
    bool choosePayer();
    bool prepareScreen(const vexa::forms::FormDescriptor& form);
    void showPayer(const vexa::forms::FormDescriptor& form);
    void bringW3UpToDate(int payer);
    bool entryChecks(const vexa::forms::FormDescriptor& form, EntryScreen& screen);
    // Save's steps: a form begun by New (false when refused), the form shown in the browse state
    // (false when it stored nothing), the payer chosen again after a form was added.
    bool saveNewEntry(const vexa::forms::FormDescriptor* form, EntryScreen* screen);
    bool saveShownForm(const vexa::forms::FormDescriptor& form, EntryScreen& screen, bool fromLine);
    void choosePayerAgain();
    // The form shown stored as the record module's dispatch says: the form as his, his TIN corrected,
    // his first form, a new recipient, or a refusal.
    void browseSave(const vexa::forms::FormDescriptor& form, EntryScreen& screen);
    void saveFirstFormInOneStep(const vexa::forms::FormDescriptor& form, EntryScreen& screen);
    bool showsUnsavedForm() const;
    void moveListsOn();
    void moveFinishedListOn();
    void keepPayerShown();
    QString nothingToSave(const vexa::forms::FormDescriptor& form, EntryScreen& screen, bool typedAnew) const;
    bool showsStoredForm() const;
    void deleteForm();
    bool deleteConfirmed(const vexa::forms::FormDescriptor* form);
    void undeleteForm();
    void cancelEntry();
    void replayPick();
    void replayDeletedPick();
    void setState(State state);
    void lendButtonKeys();
    void updateScreenKeys();
    void enableBrowsing(bool enabled);
    void lockTIN(bool locked);
    void handOver(bool toPrintWindow);
    void setCurrentRowQuietly(QListWidget* list, int row);
    void setNoCurrentLine();
    std::optional<vexa::formlist::LineKey> beginPick(QListWidget* list);
    void notePick(bool fromLeft, const vexa::formlist::LineKey& key, int persId);

    const vexa::forms::FormDescriptor* form() const;
    EntryScreen* screen() const;
    TransmittalScreen* transmittal() const;
    bool buildPaper1096(); // false when the row could not be written
    QWidget* screenWidget() const;
    int companyId() const;

    QString m_formKey; // lblForm
    QString m_formLink; // lblFormLink
    QString m_previousPayer; // lblPayer
    QString m_transmittalKey; // lbl1099
    QString m_pickedTIN; // lblSSN
    QString m_finishedIndex; // lblFinishedIndex
    bool m_fromEmployeeList = false;
    bool m_fromFinishedList = false;
    bool m_furtherForm = false; // New answered Yes: a further form of the recipient shown
    // The line the form shown was picked from (the left list or the right one), while a list shows it.
    struct ShownLine {
        bool left = true;
        QVariant key;
    };
    std::optional<ShownLine> m_shownLine;
    QString m_lockedTIN;
    State m_state = State::Browse;
    bool m_quiet = false; // the window itself moves a list's selection
    // After a save the window moves the left list on, and after a delete it shows the pick again: it
    // asks nothing on the way.
    bool m_movingOn = false;
    // A left-list pick of a recipient without a form of the type shows him with an empty form, whose
    // row is made by his first save, not by the pick.
    struct UnsavedForm {
        int persId = 0;
    };
    std::optional<UnsavedForm> m_unsavedForm; // the recipient picked, shown with no stored form yet
    bool m_busy = false; // a command runs: the others wait for it
    // The recipient a save has just written, whose lines alone the save's refills bring up to date.
    struct SavedLines {
        int persId = 0;
        QStringList tins;
    };
    std::optional<SavedLines> m_savedLines;
    int m_lineHeight = 0;
    LineIndex m_lineIndex[2];
    bool m_editingLines = false; // the window's own fill or refresh changes the lists
    bool m_paperStale = false; // forms were saved since the paper 1096 was last built
    bool m_sortedLines = false; // the lists hold a sorted fill (lines can be put in place by order)
    std::optional<quint64> m_payersUnreadToldIn; // the action that told why the payers could not be read
    QPointer<QMdiSubWindow> m_watchedFrame;
    // The Alt keys of the window's buttons while the entry screen is the active window.
    QList<std::pair<QShortcut*, QAbstractButton*>> m_screenKeys;
};
