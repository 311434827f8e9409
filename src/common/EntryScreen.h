#pragma once
// What the tax form list window (and the recipient procedures) ask of a form type's entry screen.
// The screens implement it beside QWidget and are found through the window registry by their window
// name ("frm1099MISC"). The operations take the names the screens give them with the form key left
// out: SetSSN is SetSSN1099MISC on the 1099-MISC screen, Clear is Clear1099MISC, ClearEmp is
// Clear1099MISCEmp, ClearBoxes is its box clearer Clear99MISC, TaxCount is Tax1099MISCCount.
#include <QString>
#include <QStringList>

class EntryScreen {
public:
    virtual ~EntryScreen() = default;

    // The form key the screen serves ("1099MISC", "W2" ...).
    virtual QString formKey() const = 0;

    // ---- filling the screen ----
    // Binds the payer boxes to the TempInfo row and loads the chosen payer (txtPayer shows its name).
    virtual void SetCompInfo() = 0;
    // Loads the recipient of the TempInfo row into the recipient boxes.
    virtual void SetInfo() = 0;
    // Binds the screen to the recipient picked in a list (the TIN and PERSID the list window gives).
    virtual void SetSSN() = 0;
    // Loads the picked recipient's form row into the boxes.
    virtual void SetLineObj() = 0;
    // Puts the screen's state-ID boxes in line with the payer's numbers for the states shown.
    virtual void SetStateID() = 0;
    // Shows the date boxes (screens that have them).
    virtual void DisplayDate() = 0;

    // ---- saving ----
    // Inserts a new form row for the recipient shown.
    virtual void Insert() = 0;
    // The recipient shown has no form of the type yet: the screen shows the number of the form his
    // first save makes, and nothing is stored before that save.
    virtual void ShowFirstForm() { }
    // Saves the form shown; true when its checks passed and it was saved (FormSaved follows it).
    virtual bool Update() = 0;
    // Saves a new recipient and its form (does nothing while the TIN box is empty).
    virtual void SaveNewEmp() = 0;
    // What a screen that deletes its forms itself did with the list window's delete.
    enum class OwnDelete {
        None, // the screen leaves the delete to the list window, which voids the form
        Done, // deleted, or kept by the screen's own question: the lists are read again
        Failed, // nothing was deleted and the reason was told: the lists keep what they show
    };
    // Deletes the form shown after the screen's own question (the list window asked its own first).
    virtual OwnDelete DeleteForm() { return OwnDelete::None; }
    // While set, the saves carry out the list window's delete (the form cleared and voided): one the
    // file refuses says that nothing was deleted.
    virtual void setDeleting(bool) { }

    // ---- clearing ----
    // Every box empty, the payer part included (Clear<form>).
    virtual void Clear() = 0;
    // The recipient part, account number and amounts; the payer part stays (Clear<form>Emp).
    virtual void ClearEmp() = 0;
    // The amount boxes and the void and corrected marks only (the box clearer).
    virtual void ClearBoxes() = 0;

    // ---- the count of the recipient's forms ----
    // Counts the recipient's forms of the type under the chosen payer and shows or hides the record
    // chooser by it (Tax<form>Count).
    virtual void TaxCount() = 0;
    // Shows the count the screen holds (Display<form>Count, DisplayAmount).
    virtual void DisplayCount() = 0;
    virtual void HideAmount() = 0;
    virtual void ShowAmount() = 0;

    // ---- what the list window reads back ----
    // The TIN box as shown (empty while no recipient is shown).
    virtual QString shownTIN() const = 0;
    // The void box reads "X".
    virtual bool voidMarked() const = 0;
    // The form's keys: the payer's COMPANYID, the recipient's PERSID and the form's ID_CLIENT, as the
    // hidden boxes hold them (decimal text, empty when none).
    virtual QString companyID() const = 0;
    virtual QString persID() const = 0;
    virtual QString idClient() const = 0;
    // The payer's name shows in the payer boxes: a form typed here is the payer's.
    virtual bool showsPayer() const { return !companyID().trimmed().isEmpty(); }
    // Where New puts the focus: the TIN box (a new recipient) or the account number box.
    virtual void focusTIN() = 0;
    virtual void focusAccount() = 0;

    // A payer was chosen in the list window: a form that is not filed electronically says so in the
    // screen's caption, which blinks.
    virtual void showFilingNotice() { }

    // ---- typing not saved ----
    // The boxes as they read now are what later typing is told by: the list window keeps them once it
    // has loaded a form, saved it, or emptied the screen for the next.
    virtual void keepShown() { }
    // The stored form the screen shows, read again from its row: typing the user let go no longer
    // shows as though it were the form's.
    virtual void showStoredAgain() { }
    // What the user can change of the form shown, as it reads now, and the screen made to read so
    // again: the list window's delete empties the boxes for its save, and one the file did not keep
    // gives them back.
    virtual QStringList shownBoxes() const { return {}; }
    virtual void showBoxes(const QStringList&) { }
    // A box reads otherwise than keepShown remembered: the user typed since. Entering and leaving a
    // box, and the screen's own tidying of what it holds, change nothing a save would store.
    virtual bool edited() const { return false; }
    // The recipient as a question names him: as his boxes read now, and as they were kept.
    virtual QString shownName() const { return {}; }
    virtual QString keptName() const { return {}; }

    // ---- the boxes the list window checks before a save and marks on Delete ----
    // A box's text by its control name ("txtName2", "txtVoid" ...), trimmed; "" when the screen has
    // no such box.
    virtual QString boxText(const QString& control) const = 0;
    virtual void setBoxText(const QString& control, const QString& text) = 0;
    virtual void focusBox(const QString& control) = 0;
    // While a further form of the recipient shown is entered, the recipient's TIN stays as it is.
    virtual void setTINLocked(bool locked) = 0;
    // The TIN box holds an SSN (true also where the screen offers no SSN/EIN choice).
    virtual bool tinIsSSN() const = 0;
};
