#pragma once
// What the payer window (frmCompany) and the recipient window (frmEmployees) stand on. Both show one
// party at a time under a chooser of payers; both hold the address boxes under the same names
// (cboCountryList, cboState, txtZip, cboProvince, txtCanadaPostal, txtLocale, txtPostal ...) and the
// same command buttons; both keep the main window's panels in step through the same three signals;
// both hand the VB events of their boxes (KeyPress, GotFocus, LostFocus) to one trio of handlers,
// their Activate, Deactivate and Unload to the window's own, and their blink's ticks to Timer1_Timer;
// and both ask before a command or a close drops an edit not saved.
#include "common/morvconst.h"
#include "forms/records/AddressReader.h"
#include "payers/modCompany.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/UnsavedEdit.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QRect>
#include <QSignalBlocker>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QPushButton;

namespace vexa::ui {
class BlinkTimer;
}

// A paste into a plain text box of the payer and recipient windows: false, after telling why, where
// the box cannot take it whole (a control character, or longer than the box takes); the focus stays
// in the box.
bool takesPaste(QLineEdit* box, const QString& text);

class PartyWindow : public QWidget {
    Q_OBJECT
public:
    ~PartyWindow() override;

    // The windows' background (&HEFE2D3), and the colour a refused entry is marked in.
    static inline const QColor backColor { 211, 226, 239 };
    static inline const QColor markColor { 255, 0, 0 };

    // ---- the controls both windows hold ----
    QComboBox* cboCompany = nullptr;
    QLineEdit* txtSSN = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtName2 = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QComboBox* cboCountryList = nullptr;
    QComboBox* cboCountry = nullptr;
    QLineEdit* txtCity = nullptr;
    QFrame* fraUSA = nullptr;
    QComboBox* cboState = nullptr;
    QLineEdit* txtZip = nullptr;
    QFrame* fraCanada = nullptr;
    QComboBox* cboProvince = nullptr;
    QLineEdit* txtCanadaPostal = nullptr;
    QFrame* fraForeign = nullptr;
    QLineEdit* txtLocale = nullptr;
    QLineEdit* txtPostal = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    // hidden
    QLineEdit* txtForeignProvince = nullptr;
    QLineEdit* txtForeignPostal = nullptr;
    QLineEdit* txtFull = nullptr;
    QLineEdit* txtCSZ = nullptr;
    vexa::ui::BlinkTimer* Timer1 = nullptr;

    // ---- handlers ----
    virtual void Form_Activate() = 0;
    virtual void Form_Deactivate() = 0;
    virtual void Timer1_Timer(int ticks) = 0;
    // The key rules of the boxes; `key` is the character code, set to 0 to discard the key.
    virtual void boxKeyPress(QWidget* box, int& key) = 0;
    virtual void boxGotFocus(QWidget* box) = 0;
    virtual void boxLostFocus(QWidget* box) = 0;
    // A paste the box takes (no control character, no longer than the box takes): inserted as it is.
    virtual void boxPasted(QLineEdit* box, const QString& text);
    // A box that holds a TIN: a paste into it is taken without the blanks around it.
    virtual bool holdsTin(const QLineEdit*) const { return false; }

signals:
    // The main window's status panel, payer panel and chosen-payer index.
    void mainStatusChanged(const QString& text);
    void payerPanelChanged(const QString& text);
    void companyIndexChanged(const QString& index);

protected:
    // A window named `name` with the title `caption`, `size` twips inside its frame, that goes when it
    // closes; the main window's panels follow its signals. `party` is what its questions call the one
    // it shows ("company/payer").
    PartyWindow(
        const QString& name, const QString& caption, const QString& party, QSize size, QWidget* parent);

    // What the window tells the others as it closes (run through the handler guard).
    virtual void Form_Unload() = 0;
    // However the window goes (its Close, its own close box, another window's sweep), an edit not
    // saved is offered for saving first; kept, the window stays.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    // ---- an edit not saved ----
    // What an edit on the window could be lost from: nothing, a stored party, or a new one being typed.
    using Holding = vexa::ui::UnsavedEdit::Holding;
    virtual Holding holding() const = 0;
    // What the user can change of the party shown, box by box, as the boxes read now (a box's hint
    // reads as empty).
    virtual QStringList shownBoxes() const = 0;
    // The party as the question names him, from the boxes as they read now.
    virtual QString shownName() const = 0;
    // Yes to the question: the stored party saved with all of Save's checks, or the new one stored as
    // New's second press stores him. False when refused: the window and the typing stay.
    virtual bool saveShown() = 0;
    virtual bool storeNew() = 0;
    // The boxes and the name as loaded, as saved or as New emptied them: what later typing is told by.
    void keepShown();
    // The last of the boxes as it reads now is no typing (a value the window loaded into it).
    void keepShownLast();
    // The typing No to the question let go, an edit again (until keepShown): the command that asked
    // could not show what was to replace it, and the boxes still hold the typing. False when nothing
    // was let go since the boxes were last kept.
    bool takeBackDroppedEdit();
    // Asked before a command replaces what the window shows, or the window goes, while a box differs
    // from what keepShown remembered: "Save the changes to <party> first?" (for a new party "Save the
    // new <party> <name> first?"). Yes saves (a refusal keeps the window and the typing), No lets the
    // typing go, Cancel stays. True when the command goes on.
    bool offerToSave();
    // Whether the boxes hold typing on the stored party shown: what a command that stores the party on
    // its way (the payer window's First and Last) saves as Save does, without the question.
    bool typedOnStored() const;

    // ---- building ----
    // One caption and the box it names on an address frame's line: their lefts and widths, in twips.
    struct CaptionedBox {
        int captionLeft = 0;
        int captionWidth = 0;
        int boxLeft = 0;
        int boxWidth = 0;
    };
    // Where a window puts one of its address frames, in twips: the frame in its parent, and in the
    // frame two captions with their boxes on one line (the captions `captionTop` down, the boxes
    // `boxTop`).
    struct AddressFrameLayout {
        QRect frame;
        int captionTop = 0;
        int captionHeight = 0;
        int boxTop = 0;
        CaptionedBox first;
        CaptionedBox second;
    };
    // The three address frames, each with its two boxes: state and ZIP code, province and postal
    // code, locale and postal code.
    void buildUsaFrame(QWidget* parent, const AddressFrameLayout& at);
    void buildCanadaFrame(QWidget* parent, const AddressFrameLayout& at);
    void buildForeignFrame(QWidget* parent, const AddressFrameLayout& at);
    // A text box 300 twips high taking at most `maxLength` characters typed or pasted (0: no limit); a
    // longer stored text shows whole.
    static QLineEdit* textBox(
        QWidget* parent, const QString& name, int left, int top, int width, int maxLength = 0);
    // A combo box, 315 twips high unless said; an editable one keeps what is typed out of its list.
    static QComboBox* comboBox(
        QWidget* parent, const QString& name, int left, int top, int width, bool editable, int height = 315);
    // A box the window keeps a value in without showing it.
    QLineEdit* hiddenBox(const QString& name);
    // Timer1, which ticks Timer1_Timer.
    void makeBlinkTimer();
    // The window's background; the boxes the user types in stay white.
    void paintWindow(std::initializer_list<QWidget*> whiteBoxes);
    // The entries of the state, province and country boxes.
    void fillAddressLists();

    // ---- events ----
    // `signal` of `sender` runs `body` through the handler guard.
    template <class Sender, class Signal, class Body> void onSignal(Sender* sender, Signal signal, Body body)
    {
        connect(sender, signal, this, vexa::ui::Guarded(std::move(body)));
    }
    // KeyPress, GotFocus and LostFocus of `boxes` go to the trio of box handlers; a paste into a text
    // box, by whatever way the user pastes, is refused with a word when the box cannot take it whole,
    // and goes to boxPasted otherwise.
    void followBoxEvents(std::initializer_list<QWidget*> boxes);
    void pasteInto(QLineEdit* box, const QString& text);
    // Activate (not Qt's every activation) goes to Form_Activate.
    void followActivation();
    // Tab goes through `order`, one after the other.
    void setTabOrder(std::initializer_list<QWidget*> order);

    // ---- the payer chooser and the address ----
    // The chooser filled with the payers' entries, their keys as item data, none chosen (no click).
    template <class Entry> void fillPayerChooser(const QList<Entry>& entries)
    {
        const QSignalBlocker block(cboCompany);
        cboCompany->clear();
        for (const Entry& e : entries)
            vexa::ui::addKeyedItem(cboCompany, e.text, e.companyId);
        cboCompany->setCurrentIndex(-1);
        cboCompany->setEditText(QString());
    }
    // Moves the combo box onto the entry its typed text matches, if one does, without a click event.
    static void snapToEntry(QComboBox* box);
    // cboCountry's click: the entry snapped to, and its code and name shown in the window's two
    // country boxes (the name kept where the entry names none).
    template <class Box> void showCountryChoice(Box* code, Box* name)
    {
        snapToEntry(cboCountry);
        // A long entry shows its name, not the blanks after its code.
        if (QLineEdit* edit = cboCountry->lineEdit())
            edit->home(false);
        const modCompany::CountryChoice choice = modCompany::parseCountryEntry(cboCountry->currentText());
        if (choice.code.isEmpty()) {
            code->clear();
        } else {
            code->setText(choice.code);
            if (choice.name)
                name->setText(*choice.name);
        }
    }
    // A stored party's country shown in the country box: the entry of his code (or of his name,
    // stored by the apostrophe rule or with its apostrophe) is chosen, and true says the window's
    // click is to read it, so that a save keeps his code and whole name. A code and name of no entry
    // are shown and kept as stored, never read as an entry's text: false.
    template <class Box> bool showStoredCountry(Box* code, Box* name)
    {
        const int entry
            = modCompany::storedCountryEntry(vexa::ui::itemsOf(cboCountry), code->text(), name->text());
        const QSignalBlocker block(cboCountry);
        cboCountry->setCurrentIndex(entry);
        if (entry >= 0)
            return true;
        name->setText(morvconst::QuoteToApostrophe(name->text()));
        cboCountry->setEditText(name->text());
        return false;
    }
    // The country the address is stored with, as the window shows it when it is stored: none in the
    // United States, Canada's in Canada, and abroad the country the country box's text names, read as
    // a form's city line reads its country (CityLineReader::country), or the stored one it shows
    // untouched where the list holds none such. False after saying why where the text names no
    // country of the list, or names Canada (whose address has a group of its own): nothing is to be
    // stored, the window stays as typed and the focus goes to the country box. `code` and `name` are
    // the window's boxes of the country's code and name; they receive it.
    template <class Box> bool readShownCountry(Box* code, Box* name)
    {
        const std::optional<vexa::forms::Country> country = shownCountry(code->text(), name->text());
        if (!country)
            return false;
        code->setText(country->code);
        name->setText(country->name);
        return true;
    }
    std::optional<vexa::forms::Country> shownCountry(const QString& code, const QString& name) const;
    // A switch of the address group from Other to the United States or Canada puts the country box's
    // text aside, with the code and name it gave (`code` and `name`, the window's boxes of them); a
    // switch back to Other gives them back to the box left empty, so that the country chosen or typed
    // stays with the locale and postal code that come back with it. Canada chosen in the country box
    // is no country abroad to keep. Forgotten when another party is shown or a new one begun.
    template <class Box> void putCountryAside(Box* code, Box* name)
    {
        const QString text = cboCountry->currentText();
        if (!cboCountry->isEnabled() || text.trimmed().isEmpty() || code->text() == QStringView(u"CA"))
            return;
        m_countryAside = CountryAside { text, code->text(), name->text() };
    }
    template <class Box> void bringCountryBack(Box* code, Box* name)
    {
        if (!m_countryAside)
            return;
        const CountryAside aside = *std::exchange(m_countryAside, std::nullopt);
        if (!cboCountry->currentText().trimmed().isEmpty())
            return;
        vexa::ui::setComboText(cboCountry, aside.text);
        code->setText(aside.code);
        name->setText(aside.name);
    }
    void forgetCountryAside() { m_countryAside.reset(); }
    // Whether the state box holds a state the States table does not.
    bool stateUnknown() const;
    // Says the state is no proper one (Save says it too) ...
    static void tellImproperState();
    // ... and, leaving the state box, the focus goes back to it once it has finished moving away.
    void refuseState();
    // A United States address's state as Save and New take it: one the States table holds, or none
    // (which their checks name). False after saying so, unless leaving the box for the button has just
    // said it; the focus goes to the state box.
    bool stateAccepted();
    // The ZIP box without the dash it lays out while the last four digits are not typed, before its
    // code follows to another group's postal box.
    void dropZipDash();
    // Only the two boxes of the address kind chosen in cboCountryList take Tab stops.
    void SetAddressTabStops();
    // The ZIP box's value: its text without the dash the box lays out after the fifth digit while the
    // last four are not typed. Every reading of the box (a save by key or by click, leaving the box)
    // takes it so; the ZIP reader judges what is left.
    QString zipText() const;
    // Shows the address part of the window's form `f` (its fields named as the boxes) in the boxes.
    template <class Form> void writeAddressBoxes(const Form& f)
    {
        txtAddress1->setText(f.txtAddress1);
        txtAddress2->setText(f.txtAddress2);
        txtCity->setText(f.txtCity);
        vexa::ui::setComboText(cboState, f.cboState);
        txtZip->setText(f.txtZip);
        vexa::ui::setComboText(cboProvince, f.cboProvince);
        txtCanadaPostal->setText(f.txtCanadaPostal);
        txtLocale->setText(f.txtLocale);
        txtPostal->setText(f.txtPostal);
    }

    // ---- the blink ----
    void stopBlink();
    void paintNormal(QWidget* box);
    // The colour of a label's or panel's text.
    static void setTextColor(QWidget* w, const QColor& color);

private:
    struct CountryAside {
        QString text;
        QString code;
        QString name;
    };
    std::optional<CountryAside> m_countryAside;
    QString m_party;
    // The state refused as the state box was left: the Save or New that took the focus from it says
    // nothing more of it.
    QString m_stateRefused;
    vexa::ui::UnsavedEdit m_edit;
    std::optional<vexa::ui::UnsavedEdit> m_dropped;

    QFrame* addressFrame(QWidget* parent, const QString& name, const AddressFrameLayout& at);
    static void frameCaption(
        QFrame* frame, const QString& text, const AddressFrameLayout& at, int left, int width);
};
