/*
 * Carries the behaviour a payer window and a recipient window share, leaving what their boxes mean
 * to the deriving class through pure virtuals such as shownBoxes, holding, saveShown and
 * Form_Unload. Key presses, focus changes and pastes pass through followBoxEvents to the window's
 * handlers. m_edit remembers the boxes as last kept, and offerToSave compares against it before a
 * command or a close replaces them. The address methods read cboCountryList to decide which of the
 * three groups counts. The builders must have created the boxes and Timer1 before the other
 * methods run, because these use the pointers unchecked.
 */
#include "parties/ui/PartyWindow.h"

#include "common/Shell.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/AddressReader.h"
#include "forms/records/TinReader.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using vexa::ui::make;
using vexa::ui::place;

// The shell is looked up on each signal, so a window that outlives or precedes the main one merely
// has its text dropped. An accepted close deletes the object, so no pointer to the window may be
// used after it. No box and no timer is created here; the deriving constructor does that with the
// builders.
PartyWindow::PartyWindow(
    const QString& name, const QString& caption, const QString& party, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_party(party)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(vexa::ui::twipsSize(size.width(), size.height()));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window's status panel, payer panel and chosen-payer index follow the window.
    connect(this, &PartyWindow::mainStatusChanged, this, [](const QString& text) {
        if (Shell* s = shell())
            s->setStatusText(text);
    });
    connect(this, &PartyWindow::payerPanelChanged, this, [](const QString& text) {
        if (Shell* s = shell())
            s->setPayerPanel(text);
    });
    connect(this, &PartyWindow::companyIndexChanged, this, [](const QString& index) {
        if (Shell* s = shell())
            s->setCompIndex(index);
    });
}

PartyWindow::~PartyWindow() = default;

// ---- activation, closing ---------------------------------------------------------------------------

bool PartyWindow::event(QEvent* e)
{
    // The event still goes on to QWidget afterwards; Form_Deactivate adds to Qt's own handling and
    // does not replace it.
    if (e->type() == QEvent::WindowDeactivate)
        vexa::vb::handler([this] { Form_Deactivate(); });
    return QWidget::event(e);
}

// The question comes before Form_Unload, so a close the user cancels, or a save that is refused,
// leaves the other windows untold and the blink running. Timer1 is used without a check:
// makeBlinkTimer must have run by then.
void PartyWindow::closeEvent(QCloseEvent* e)
{
    bool goes = true;
    vexa::vb::handler([&] { goes = offerToSave(); });
    if (!goes) {
        e->ignore();
        return;
    }
    vexa::vb::handler([this] { Form_Unload(); });
    Timer1->stop();
    e->accept();
}

// ---- an edit not saved -----------------------------------------------------------------------------

void PartyWindow::keepShown()
{
    // This sets a new baseline, so it belongs after the boxes are filled. It also discards any
    // edit let go earlier, which takeBackDroppedEdit can then no longer restore.
    m_edit.keep(shownBoxes(), shownName());
    m_dropped.reset();
}

bool PartyWindow::takeBackDroppedEdit()
{
    if (!m_dropped)
        return false;
    // Restoring the old baseline is enough: the boxes were never changed, so they differ from it
    // again and the next offerToSave asks. The exchange empties m_dropped, so a second call
    // returns false.
    m_edit = *std::exchange(m_dropped, std::nullopt);
    return true;
}

void PartyWindow::keepShownLast()
{
    // Unlike keepShown, this leaves m_dropped alone, so an edit let go can still be taken back.
    m_edit.keepLast(shownBoxes());
}

bool PartyWindow::offerToSave()
{
    // Read once, before the question, so that the wording and the choice between storeNew and
    // saveShown rest on the same state.
    const Holding held = holding();
    if (held == Holding::Nothing || !m_edit.differs(shownBoxes()))
        return true;
    using Answer = vexa::ui::UnsavedEdit::Answer;
    switch (vexa::ui::UnsavedEdit::ask(held, m_party, m_edit.keptName(), shownName())) {
    case Answer::Drop: {
        // Let go: the command that asked goes on, and nothing on its way asks again.
        const vexa::ui::UnsavedEdit edited = m_edit;
        // The copy is taken first and assigned last because keepShown both overwrites m_edit and
        // clears m_dropped. For a box kept as "A" and now reading "B", the baseline becomes "B",
        // and the one with "A" waits in m_dropped.
        keepShown();
        m_dropped = edited;
        return true;
    }
    case Answer::Stay:
        return false;
    case Answer::Save:
        break;
    }
    // A refused save returns false just as Stay does, which makes closeEvent ignore the close.
    return held == Holding::New ? storeNew() : saveShown();
}

bool PartyWindow::typedOnStored() const
{
    // A new party being typed gives false here even when its boxes differ, since it has no stored
    // record yet.
    return holding() == Holding::Stored && m_edit.differs(shownBoxes());
}

void PartyWindow::followActivation()
{
    // When the window becomes the active one, not on return from the program's own boxes.
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));
}

void PartyWindow::followBoxEvents(std::initializer_list<QWidget*> boxes)
{
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    // A box's rule may start something that lets events run (a new party, a payer shown): the keys
    // typed after the one being handled wait until it is done, then go, in order, to the box that
    // has the focus by then.
    events.onKeyPress(boxes, [this](QWidget* box, int& key) {
        // The object must have a name: an unnamed temporary would end at once instead of lasting
        // until the box handler returns.
        const vexa::vb::ExcludeUserInput typedAfter;
        boxKeyPress(box, key);
    });
    events.onGotFocus(boxes, [this](QWidget* box) {
        const vexa::vb::ExcludeUserInput typedAfter;
        boxGotFocus(box);
    });
    events.onLostFocus(boxes, [this](QWidget* box) {
        const vexa::vb::ExcludeUserInput typedAfter;
        boxLostFocus(box);
    });
    for (QWidget* box : boxes)
        if (auto* edit = qobject_cast<QLineEdit*>(box)) {
            // The text reader's rule as the user types, as a paste has it.
            vexa::ui::refuseTyped(edit, vexa::forms::BoxReader::hasControl);
            // Only boxes that passed the QLineEdit cast are registered here, which is what the
            // static_cast relies on. Combo boxes get the key and focus handlers but no paste
            // handling.
            events.onPaste({ box },
                [this](QWidget* b, const QString& text) { pasteInto(static_cast<QLineEdit*>(b), text); });
        }
}

bool takesPaste(QLineEdit* box, const QString& text)
{
    // Taken whole or not at all, and never without a word: as the form screens judge a paste.
    QString refusal;
    // The character test comes first, so a text failing both tests brings one message. The length
    // test judges what pastedText makes of the box and the clip together, not the clip alone.
    if (const QString unfit = vexa::forms::BoxReader::unfitCharacter(text); !unfit.isEmpty())
        refusal = u"The text cannot hold %1."_s.arg(unfit);
    else if (!vexa::ui::takesTyped(box, vexa::ui::pastedText(box, text)))
        refusal = vexa::ui::tooLongMessage(box);
    if (refusal.isEmpty())
        return true;
    vexa::prompts::prompts().MsgBox(refusal, vexa::prompts::vbOKOnly + vexa::prompts::vbCritical);
    box->setFocus();
    return false;
}

void PartyWindow::pasteInto(QLineEdit* box, const QString& clip)
{
    // A TIN is taken without the blanks around it (a tab or a no-break space a copied cell brings),
    // before its length is judged.
    const QString text = holdsTin(box) ? vexa::forms::trimTin(clip) : clip;
    // takesPaste stands last because it can open a message: a paste into a read-only or disabled
    // box is ignored without one.
    if (box->isReadOnly() || !box->isEnabled() || !takesPaste(box, text))
        return;
    boxPasted(box, text);
}

void PartyWindow::boxPasted(QLineEdit* box, const QString& text)
{
    // insert puts the text at the cursor and replaces a selection; setText would wipe what the box
    // already holds.
    box->insert(text);
}

void PartyWindow::setTabOrder(std::initializer_list<QWidget*> order)
{
    // Qt links widgets in pairs, so a, b, c becomes a to b, then b to c. The call is qualified
    // because this method hides QWidget's of the same name.
    QWidget* before = nullptr;
    for (QWidget* w : order) {
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
}

// ---- building ----------------------------------------------------------------------------------------

QLineEdit* PartyWindow::textBox(
    QWidget* parent, const QString& name, int left, int top, int width, int maxLength)
{
    auto* b = make<QLineEdit>(parent, name);
    // The length bounds what is typed: a longer text another window stored shows whole.
    if (maxLength > 0)
        vexa::ui::limitTyping(b, maxLength);
    place(b, left, top, width, 300);
    return b;
}

QComboBox* PartyWindow::comboBox(
    QWidget* parent, const QString& name, int left, int top, int width, bool editable, int height)
{
    auto* c = make<QComboBox>(parent, name);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    place(c, left, top, width, height);
    return c;
}

QLineEdit* PartyWindow::hiddenBox(const QString& name)
{
    auto* b = make<QLineEdit>(this, name);
    // Hidden explicitly, or the box would appear along with its parent when the window is shown.
    b->hide();
    return b;
}

QFrame* PartyWindow::addressFrame(QWidget* parent, const QString& name, const AddressFrameLayout& at)
{
    auto* f = make<QFrame>(parent, name);
    place(f, at.frame.x(), at.frame.y(), at.frame.width(), at.frame.height());
    return f;
}

void PartyWindow::frameCaption(
    QFrame* frame, const QString& text, const AddressFrameLayout& at, int left, int width)
{
    auto* l = new QLabel(text, frame);
    place(l, left, at.captionTop, width, at.captionHeight);
}

void PartyWindow::buildUsaFrame(QWidget* parent, const AddressFrameLayout& at)
{
    fraUSA = addressFrame(parent, u"fraUSA"_s, at);
    frameCaption(fraUSA, u"State:"_s, at, at.first.captionLeft, at.first.captionWidth);
    cboState = comboBox(fraUSA, u"cboState"_s, at.first.boxLeft, at.boxTop, at.first.boxWidth, true);
    frameCaption(fraUSA, u"ZIP:"_s, at, at.second.captionLeft, at.second.captionWidth);
    // Ten characters hold the long form of a ZIP code: five digits, the dash and four more.
    txtZip = textBox(fraUSA, u"txtZip"_s, at.second.boxLeft, at.boxTop, at.second.boxWidth, 10);
}

void PartyWindow::buildCanadaFrame(QWidget* parent, const AddressFrameLayout& at)
{
    fraCanada = addressFrame(parent, u"fraCanada"_s, at);
    frameCaption(fraCanada, u"Province:"_s, at, at.first.captionLeft, at.first.captionWidth);
    cboProvince = comboBox(fraCanada, u"cboProvince"_s, at.first.boxLeft, at.boxTop, at.first.boxWidth, true);
    frameCaption(fraCanada, u"Postal:"_s, at, at.second.captionLeft, at.second.captionWidth);
    // The limit is the same constant as for txtPostal in buildForeignFrame, so a code that fits
    // one postal box fits the other.
    txtCanadaPostal = textBox(fraCanada, u"txtCanadaPostal"_s, at.second.boxLeft, at.boxTop,
        at.second.boxWidth, vexa::forms::CityLineReader::postalCodeLength);
}

void PartyWindow::buildForeignFrame(QWidget* parent, const AddressFrameLayout& at)
{
    fraForeign = addressFrame(parent, u"fraForeign"_s, at);
    frameCaption(fraForeign, u"Locale:"_s, at, at.first.captionLeft, at.first.captionWidth);
    txtLocale = textBox(fraForeign, u"txtLocale"_s, at.first.boxLeft, at.boxTop, at.first.boxWidth, 23);
    frameCaption(fraForeign, u"Postal:"_s, at, at.second.captionLeft, at.second.captionWidth);
    txtPostal = textBox(fraForeign, u"txtPostal"_s, at.second.boxLeft, at.boxTop, at.second.boxWidth,
        vexa::forms::CityLineReader::postalCodeLength);
}

void PartyWindow::makeBlinkTimer()
{
    // The window is the timer's parent, so the captured pointer does not outlive it.
    Timer1 = new vexa::ui::BlinkTimer([this](int ticks) { Timer1_Timer(ticks); }, this);
}

void PartyWindow::paintWindow(std::initializer_list<QWidget*> whiteBoxes)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, backColor);
    setPalette(p);
    setAutoFillBackground(true);
    for (QWidget* w : whiteBoxes)
        vexa::ui::setBack(w, Qt::white);
}

void PartyWindow::fillAddressLists()
{
    // addItems appends, so a second call would list each entry twice.
    cboState->addItems(modCompany::stateList());
    cboProvince->addItems(modCompany::provinceList());
    cboCountry->addItems(modCompany::countryList());
    // The country box never completes what is typed into it: a code or the beginning of a name
    // ("UK", "Korea") would become another country's entry ("Ukraine", "Korea, North"). The text is
    // read as typed when the address is stored; the list's entries are picked from its drop-down.
    cboCountry->setCompleter(nullptr);
}

// ---- the address -------------------------------------------------------------------------------------

void PartyWindow::snapToEntry(QComboBox* box)
{
    // A negative result means no entry matches, and the typed text stays as it is. The signals are
    // blocked so that moving the index does not set off the handlers that react to a choice.
    const int match = modCompany::matchingEntry(vexa::ui::itemsOf(box), box->currentText());
    if (match >= 0) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(match);
    }
}

bool PartyWindow::stateUnknown() const
{
    // An empty box does not count as unknown, and the address group chosen is not looked at here.
    const QString state = cboState->currentText();
    return !state.isEmpty() && !modCompany::stateExists(state);
}

void PartyWindow::tellImproperState()
{
    using namespace vexa::prompts;
    prompts().MsgBox(u"Please select a proper state."_s, vbOKOnly + vbInformation, u"Invalid State"_s);
}

void PartyWindow::refuseState()
{
    // stateAccepted compares with this text to avoid telling the user twice.
    m_stateRefused = cboState->currentText();
    tellImproperState();
    // Queued because the focus is still moving while the box is being left; a direct setFocus
    // could be undone by that move. With cboState as context, the call is dropped if the box is
    // gone by then.
    QMetaObject::invokeMethod(
        cboState, [box = cboState] { box->setFocus(); }, Qt::QueuedConnection);
}

bool PartyWindow::stateAccepted()
{
    // Only a United States address carries a state.
    const QString state = cboState->currentText();
    if (cboCountryList->currentText() != QStringView(u"USA") || state.isEmpty()
        || modCompany::stateExists(state))
        return true;
    // Suppose "ZZ" is not in the table and the user clicks Save from the state box. refuseState
    // has already shown the message and kept "ZZ", so this stays silent and still refuses. The
    // clearing below lets a later attempt with the same text show the message again.
    if (m_stateRefused != state)
        tellImproperState();
    m_stateRefused.clear();
    cboState->setFocus();
    return false;
}

std::optional<vexa::forms::Country> PartyWindow::shownCountry(const QString& code, const QString& name) const
{
    using vexa::forms::CityLineReader;
    using vexa::forms::Country;
    // Country takes the name first and the code second, the reverse of this method's parameters.
    // The United States gives an empty pair.
    const QString kind = cboCountryList->currentText();
    if (kind == QStringView(u"USA"))
        return Country {};
    if (kind == QStringView(u"Canada"))
        return Country { u"Canada"_s, u"CA"_s };
    // With none of the three kinds chosen, the code and name pass through unchanged.
    if (kind != QStringView(u"Other"))
        return Country { name, code };
    // Three outcomes from here: a country of the list, the stored one left as it was, or a
    // refusal. showStoredCountry writes the same text to the name box and the country box, so
    // typed equals name until the user edits it. Changing one letter of an unlisted country
    // therefore ends in a refusal.
    const QString typed = cboCountry->currentText();
    const QList<Country> countries = CityLineReader::countries();
    const std::optional<Country> named = CityLineReader::country(typed, countries);
    // A country the list does not hold, shown as stored and left so, stays his.
    const bool keptAsStored = !named && !code.isEmpty() && code != u"CA"_s && typed == name
        && std::none_of(countries.cbegin(), countries.cend(),
            [&](const Country& c) { return c.code.compare(code, Qt::CaseInsensitive) == 0; });
    if (keptAsStored)
        return Country { name, code };
    using namespace vexa::prompts;
    QString refusal;
    if (named && named->code == u"CA"_s)
        refusal = u"For an address in Canada, choose \"Canada\" in the Country box before the country list: "
                  "its province and postal code are asked there. Nothing was saved."_s;
    else if (!named && typed.trimmed().isEmpty())
        refusal
            = u"Please choose the country of the address abroad from the country list. Nothing was saved."_s;
    else if (!named)
        refusal = CityLineReader::countryMessage(typed);
    // No refusal means that named holds a country other than Canada, so the result is never empty
    // here.
    if (refusal.isEmpty())
        return named;
    prompts().MsgBox(refusal, vbOKOnly + vbInformation, QString::fromUtf16(CityLineReader::countryTitle));
    // The empty result makes readShownCountry return false before it touches the code and name
    // boxes.
    cboCountry->setFocus();
    return std::nullopt;
}

void PartyWindow::dropZipDash()
{
    // Written only when there is a dash to drop, since setText moves the cursor and signals a
    // change.
    if (zipText() != txtZip->text())
        txtZip->setText(zipText());
}

QString PartyWindow::zipText() const
{
    const QString text = txtZip->text();
    // "12345-" gives "12345", while "12345-6789" stays whole because only a dash at the very end
    // is cut.
    return text.endsWith(u'-') ? text.chopped(1) : text;
}

void PartyWindow::SetAddressTabStops()
{
    // All six are taken out of the Tab order first, so the group chosen before does not keep its
    // stops; a click still reaches them. The choice is read once, so a change of cboCountryList
    // needs another call.
    for (QWidget* b : std::initializer_list<QWidget*> {
             cboState, txtZip, txtLocale, txtPostal, cboProvince, txtCanadaPostal })
        b->setFocusPolicy(Qt::ClickFocus);
    const QString kind = cboCountryList->currentText();
    auto stop = [](QWidget* a, QWidget* b) {
        a->setFocusPolicy(Qt::StrongFocus);
        b->setFocusPolicy(Qt::StrongFocus);
    };
    if (kind == QStringView(u"USA"))
        stop(cboState, txtZip);
    else if (kind == QStringView(u"Canada"))
        stop(cboProvince, txtCanadaPostal);
    else if (kind == QStringView(u"Other"))
        stop(txtLocale, txtPostal);
}

// ---- the blink -------------------------------------------------------------------------------------

void PartyWindow::stopBlink()
{
    // Stopping leaves the box in whatever colour the last tick gave it; paintNormal turns it white
    // again.
    Timer1->stop();
}

void PartyWindow::paintNormal(QWidget* box)
{
    vexa::ui::setBack(box, Qt::white);
}

void PartyWindow::setTextColor(QWidget* w, const QColor& color)
{
    // Working on a copy of the widget's own palette keeps its other colours. WindowText colours a
    // label's text; a line edit draws its text with another role.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}
