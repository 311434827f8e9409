#pragma once
// What every entry screen of the form family has in common, the one built from a descriptor and the
// hand-written wage statements alike: the boxes by control name and the form columns they show (found
// through the descriptor), the hidden key boxes (lblIDClient, txtCompanyID, txtPersID), the city
// lines, the state ID lookups, the status line and its blink, the chooser of the recipient's forms
// with the count beside it, the save's request and what follows a save, and what the list window
// reads back. A screen builds its boxes and its own rules on top, and names the few controls that
// differ (the TIN box, the payer's state box, the chooser, the code lists).
#include "common/EntryScreen.h"
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"
#include "forms/core/FormValues.h"
#include "forms/screen/EntryParts.h"
#include "platform/ui/UnsavedEdit.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vexa::ui {
class BlinkTimer;
}
namespace vexa::forms::FormRecords {
struct SaveRequest;
struct SaveResult;
enum class SaveOutcome;
} // namespace vexa::forms::FormRecords

class EntryScreenBase : public QWidget, public EntryScreen {
    Q_OBJECT
public:
    ~EntryScreenBase() override;

    const vexa::forms::FormDescriptor& descriptor() const { return m_form; }
    // A box by its control name (the hidden ones included); null when there is none. A party box is
    // found by the family's name as well as by the screen's own.
    QLineEdit* box(const QString& control) const;
    // The screen's own name of a box the family knows by `control`, and the reverse.
    QString named(const QString& control) const;
    QString familyName(const QString& control) const;
    // The form as the boxes show it, as the record module reads a form.
    vexa::forms::FormValues values() const;
    bool amountEntered() const { return m_amountEntered; }
    vexa::ui::BlinkTimer* blinkTimer() const { return Timer1; }
    // Words a save that kept nothing, whatever it returned, and puts the focus on the box it concerns;
    // the boxes stay as typed. Every outcome has its words here, so a screen's save hands over any
    // outcome but Saved; nothing shown (no payer or no TIN) is worded by the list window before it
    // asks for the save, and is not said again.
    void tellUnsaved(const vexa::forms::FormRecords::SaveResult& result);

    // ---- EntryScreen ----
    QString formKey() const override { return m_form.key; }
    void SetSSN() override;
    void SetStateID() override;
    void Insert() override;
    void ShowFirstForm() override;
    bool Update() override;
    void setDeleting(bool deleting) override { m_deleting = deleting; }
    void SaveNewEmp() override;
    void TaxCount() override;
    void DisplayCount() override;
    QString shownTIN() const override;
    bool voidMarked() const override;
    QString companyID() const override;
    QString persID() const override;
    QString idClient() const override;
    bool showsPayer() const override;
    void focusTIN() override;
    void focusAccount() override;
    QString boxText(const QString& control) const override;
    void setBoxText(const QString& control, const QString& text) override;
    void focusBox(const QString& control) override;
    void setTINLocked(bool locked) override;
    void showFilingNotice() override;
    void keepShown() override;
    void showStoredAgain() override;
    // Box by box in the order of their names, and the kind of TIN last (which showBoxes leaves).
    QStringList shownBoxes() const override;
    void showBoxes(const QStringList& texts) override;
    bool edited() const override;
    QString shownName() const override;
    QString keptName() const override;

    // ---- labels every screen has ----
    QLabel* lblTaxCount = nullptr;
    QLabel* lblSSNMessage = nullptr;
    QLabel* lblRecordUpdated = nullptr;
    QLabel* lblFormYear = nullptr;

protected:
    // What the screens set differently.
    struct Shape {
        int width = 0; // twips
        int height = 0;
        QString tinControl; // the recipient's TIN box
        QString payerStateControl; // the hidden box of the payer's state the hand-over fills
        QString countEnding; // what follows the number on lblTaxCount
    };
    EntryScreenBase(const vexa::forms::FormDescriptor& form, Shape shape, QWidget* parent);

    // The screen's chooser of the recipient's forms (the form numbers as item data).
    virtual QComboBox* formChooser() const = 0;
    // A code list that stands for a box of that control name; null when the screen has none.
    virtual QComboBox* codeList(const QString&) const { return nullptr; }
    // Tab runs through the boxes in the order of the form's tab-order table, then through `after` (the
    // screen's own stops past its boxes); a name the screen has no box for is passed over.
    void orderTabs(std::initializer_list<QWidget*> after = {});
    // Connects the screen's own controls to their handlers.
    virtual void connectEvents() = 0;
    // Whether the screen's save would pass its checks and store the request (a refusal it would word is
    // no save to ask about). By the family's checks; a screen with rules of its own judges by them.
    virtual bool passesChecks(const vexa::forms::FormRecords::SaveRequest& request) const;
    // The questions before a save that removes the form or changes one exported; false when the save
    // stores nothing (said).
    bool saveConfirmed(const vexa::forms::FormRecords::SaveRequest& request);
    // Saves the request by the screen's rules and words a refusal; the saved form's key, or nothing.
    virtual std::optional<vexa::forms::FormKey> store(const vexa::forms::FormRecords::SaveRequest& request)
        = 0;
    // The amount boxes shown as amounts, once loaded or saved.
    virtual void FormatAmounts();
    // A code list left: its code read as the import reads it, in capitals without the blanks around it.
    virtual void code_LostFocus(QComboBox* code);
    // Shows the stored form of that key (nothing changes when it is not there).
    virtual void showLoaded(const vexa::forms::FormKey& key);
    // A box beside the TIN's that holds a further SSN (one previously reported): a paste into it is
    // laid out as an SSN, as in the TIN's box.
    virtual bool holdsFurtherSsn(const QLineEdit*) const { return false; }

    // Once the boxes are built: the blink, the events, the texts fitted, then the window opens.
    void open();
    // Typing not saved offered for saving before the screen goes; false when the user keeps it.
    bool letGo();
    void closeEvent(QCloseEvent* event) override;
    void Form_Load();
    void Form_Activate();
    void Timer1_Timer(int ticks);

    // A box without a width is kept out of view and takes no focus.
    QLineEdit* addBox(const QString& control, const QString& column, const vexa::forms::BoxLayout& at);
    QLabel* addCaption(const QString& name, const QString& text, const vexa::forms::BoxLayout& at);
    QString text(const QString& control) const;
    // How many characters the user can type or paste into the box; a stored text may be longer and
    // shows whole, and is saved back whole. A key past it is judged first by the box's own rule of
    // keys, then stopped by the limit, which tells the user.
    void limit(QLineEdit* edit, int longest);
    // The descriptor's box the control shows, or null.
    const vexa::forms::Box* boxOf(const QWidget* control) const;
    // The column the descriptor gives the box of that control name; empty when it has none.
    QString formColumn(const QString& control) const;
    // The control showing `column`; empty when no box shows it.
    QString controlOf(const QString& column) const;
    // The descriptor's state line whose state box (or, with `idBox`, state ID box) the control is.
    const vexa::forms::StateLine* stateLineOf(const QWidget* control, bool idBox) const;
    void setBox(const QString& control, const QString& text);
    void show(const vexa::forms::FormValues& values);

    // The hand-over row's columns into the boxes; names and addresses by the apostrophe rule.
    struct HandOverField {
        const char16_t* box;
        const char16_t* column;
        bool masked;
    };
    std::optional<vexa::forms::screen::HandOver> readHandOver(bool withRecipient) const;
    void fillFromHandOver(const vexa::forms::screen::HandOver& row, std::span<const HandOverField> fields);
    // The city line box composed from the hidden city, state and ZIP boxes and the foreign address
    // kept on the party's row (the ZIP box loses a trailing "-"). The line is an address, kept by the
    // apostrophe rule: its parts come from stored rows that hold double quotes for apostrophes (the
    // city, a foreign province or country name), and the line shows the apostrophes.
    struct CityBoxes {
        const char16_t* city;
        const char16_t* state;
        const char16_t* zip;
        const char16_t* line;
    };
    void composeCityLine(const CityBoxes& boxes, const vexa::forms::screen::AddressAbroad& abroad);
    // The recipient's city line box, and the hidden city, state and ZIP boxes, from the address he is
    // picked with (screen::pickedAddress: his record's, else last year's, else the hidden boxes'), his
    // line composed as every road composes it. An address last year's files name no country for is
    // told of.
    void composeRecipientLine(const CityBoxes& boxes);
    // The words on an address last year's files name no country for (unnamedCountryNotice), where
    // `picked` is one.
    void tellUnnamedCountry(const vexa::forms::screen::PickedAddress& picked);
    // The recipient's first form under the list window's payer: by the recipient's number where the
    // list gave one, else by the TIN in `tinColumn`.
    std::optional<vexa::forms::FormKey> firstForm(const QString& tinColumn) const;
    // A TIN a stored recipient (or one of the list window's) has brings that recipient's names and
    // address into the boxes; true when it did.
    bool showKnownRecipient(const QString& tin);
    // The chooser's entry at `index` is the form shown.
    void showChosenForm(int index);
    // The count beside the chooser, on yellow.
    void showTaxCount();
    // A click on the void box marks or unmarks it; the list window learns that the user asked.
    void toggleVoid(QLineEdit* voidBox);
    // A state code the States table lacks is refused each time its box is left, and the focus goes
    // back to the box.
    bool acceptState(QLineEdit* stateBox);
    // The line's state ID box from the payer's numbers for the state shown, once the user has left
    // its state box: a state changed from another takes the payer's number for it, or none, since the
    // number shown was given for the other state; a number the user typed stays, and so does a filled
    // number where the line keeps it.
    void lookUpStateId(const vexa::forms::StateLine& line);
    // An amount box whose text reads as no amount ("7.2.9") is refused: the message names the box
    // and the focus goes back to it, each time it is left so (refuseLeaving). True for any other box,
    // and for an amount box holding an amount or nothing.
    bool acceptAmount(QLineEdit* box);
    // A box of a kind BoxReader reads (a date has its own leaving) holding a text its reader refuses
    // is refused as the amounts are: the message names the box and the focus goes back to it. Text the
    // reader takes is shown as its column keeps it ("14.6" in a whole-number box reads "15").
    bool acceptRead(QLineEdit* box, const vexa::forms::Box& b);
    // Drops a typed key that would leave the box holding a text its kind's reader could never take
    // (a second decimal point, a letter in a year).
    static void keyKeepsReadable(QLineEdit* box, vexa::forms::BoxKind kind, int& keyAscii);
    // The amount boxes as a save finds them: false, with the first refused as on leaving it, when
    // one holds no amount.
    bool acceptAmounts();
    // The recipient's city line box being left: a line the user typed is read by the city line reader
    // and shown as it writes it, or refused as the save would refuse it (the message names the box,
    // the typing stays and the focus goes back to it). A line shown as loaded is not judged.
    bool acceptCityLine(QLineEdit* box);
    // The recipient's one-line street box being left: a typed street that no blank splits into the
    // recipient's two lines is refused as the save would refuse it. Both are refused as leaving a box
    // is (refuseLeaving).
    bool acceptStreet(QLineEdit* box);
    // A text pasted into a box, by whatever way the user pastes, is judged whole by the box's reader
    // as the box would hold it: taken as its column keeps it, or refused with the box's message, the
    // box keeping what it held. Nothing is cut at the box's length.
    void pasteInto(QLineEdit* box, const QString& pasted);
    // A box the descriptor has no box for, named in a refusal ("The last name").
    QString partyBoxName(const QLineEdit* box) const;

    // One message for one refusal. `show` puts up the refusal's message (`message` names it) and moves
    // the focus where the refusal sends it. Outside a save the refusal is remembered with the boxes
    // as they stand and the focus where it went, for the box to let the user go when he leaves it
    // again with nothing changed (refuseLeaving). Told as the focus left a box for the list window's
    // Save (a click on Save straight out of the box), it uses up that click: the one act of the
    // user's is told one message.
    void tell(const QString& message, const std::function<void()>& show);
    // Gives the focus to a box while a refusal is told: the box the focus had reached is not left.
    void giveFocusBack(QWidget* box);
    // Brings forward the tab page that holds the box, so the focus can reach it.
    void showPageOf(QWidget* target);

    // Saves the boxes as the form shown (FormRecords::SaveRequest::Mode); true when it was kept.
    bool save(int mode);
    // The refusal of a TIN the SSN or EIN test refuses: by default the wage statement's SSN rule, in
    // the TIN box.
    virtual vexa::forms::Refusal invalidTinRefusal(bool ssn) const;
    QString updatedText() const;
    QString addedText() const;
    void status(const QString& text);
    // What follows a kept save on the status line: the form updated, or a new form added.
    virtual void tellSaved(bool added);
    void critical(const QString& message);
    // Words a refusal (its title, else the program's and the form's name) and puts the focus on the
    // box of its column.
    void refuse(const vexa::forms::Refusal& refusal);
    // A refusal on leaving the box `left`, as a save's refusal is told: the focus goes back to the box
    // it names, and a click on Save that left the box is used up by it. Left again with nothing
    // changed since, the box lets the user go on: false, and nothing is told. A refusal of a text no
    // save can take `holds`: it is told each time the box is left. A warning (the save takes the
    // form) is told once for the value in its box: left again with that value, for Save too, the
    // user goes on. A move into a box the rule judges the left box with (the other box of a pair)
    // is mending the pair: nothing is told, the save judges it.
    bool refuseLeaving(QWidget* left, const vexa::forms::Refusal& refusal, bool holds = false);
    // The columns of a state line's boxes other than `but`: its state, numbers and amounts.
    static QStringList lineColumns(const vexa::forms::StateLine& line, const QString& but);
    // The caption of a form that is not filed electronically, with its final period (`withPeriod`)
    // or without it, as a blink leaves it.
    QString noticeTitle(bool withPeriod) const;

    const vexa::forms::FormDescriptor& m_form;
    const QString m_tinControl;
    const QString m_payerStateControl;
    const QString m_countEnding;
    QHash<QString, QLineEdit*> m_boxes; // by control name
    QHash<QString, QString> m_columnOf; // control name -> form column
    // By state box: the state its line's number was given for, the code the screen last put into the
    // box or the user last left it with.
    QHash<QString, QString> m_numberState;
    QString m_selectedSSN; // the TIN the shown form was picked (or saved) under
    int m_pickedPersId = 0;
    bool m_amountEntered = false;
    bool m_stateRefused = false; // a state code was refused and the focus goes back to it
    // A refused box takes the focus back: the box the focus had reached is not being left by the user.
    bool m_givingFocusBack = false;
    vexa::ui::BlinkTimer* Timer1 = nullptr;

private:
    // Every box's text by control name, to tell whether the boxes changed since a refusal.
    QHash<QString, QString> boxTexts() const;
    void focusMoved(QWidget* now);
    // The column a box (or a code list, by its text part) shows; empty for any other widget.
    QString columnOf(const QWidget* w) const;
    // A message told as the focus left a box for `to` uses up the click that moved it there, when it
    // went to the list window's Save: that save never runs.
    void useUpClick(QWidget* to);

    struct Told {
        QString message;
        QHash<QString, QString> boxes;
        QPointer<QWidget> focus;
    };
    std::optional<Told> m_told; // the refusal last told outside a save
    // By control name: the warning told on leaving the box and the text it was told for.
    struct Warned {
        QString message;
        QString text;
    };
    QHash<QString, Warned> m_warned;
    bool m_saving = false;
    bool m_deleting = false; // the save carries out the list window's delete
    vexa::ui::UnsavedEdit m_edit;
};
