/*
 * Builds and runs the corrected wage statement's entry screen: three tab pages whose identity
 * boxes are placed by hand and whose numbered boxes come from the form descriptor. Key and leave
 * handlers look up a box's kind, then shape, complete or refuse what was typed, taking the
 * decisions from the w2c functions. Values from the payer and the pair rules reach their boxes by
 * column name, through controlOf and setBox. Saving runs the checks, asks whether the form is
 * completed and then stores it; deleting removes the form, clears the screen and brings the payer
 * back.
 */
#include "forms/w2c/ui/frmW2C.h"

#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryParts.h"
#include "forms/w2c/modW2C.h"
#include "payers/PayerPropagation.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/BoxHint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;

namespace {

// The values are also tab indexes: the constructor adds the pages in this order, and page() and
// setCurrentIndex use the values unchanged.
enum Page { EmployeePage, FederalPage, StatePage };

// Boxes 1 to 14 stand on the federal page, 15 to 20 on the state page, the identity boxes on the first.
int pageOf(const Box& b)
{
    bool number = false;
    // The first two characters of the label decide: "12a" reads 12 and goes to the federal page,
    // "16" to the state page, while "f" or an empty label is no number and stays with the
    // employee. A one-digit number must therefore not have a letter right behind it.
    const int n = QStringView(b.label).left(2).toInt(&number);
    if (!number)
        return EmployeePage;
    return n <= 14 ? FederalPage : StatePage;
}

const QString yearShown = QString::number(taxyear::year);

} // namespace

frmW2C::frmW2C(QWidget* parent)
    : EntryScreenBase(w2c::form(), { 10860, 7260, u"txtCorrectSSN"_s, u"txtState"_s, u" forms."_s }, parent)
{
    setWindowTitle(u"Tax Form W-2C --- This software does not support E-File for this form type."_s);
    // The tab widget and its pages must exist before the two build calls, because addOn and
    // captionOn move what they make onto a page. buildIdentity comes before buildBoxes, which ends
    // by putting cboForm into the tab order.
    tabW2C = vexa::ui::make<QTabWidget>(this, u"tabW2C"_s);
    vexa::ui::place(tabW2C, 60, 60, 10740, 6720);
    for (const QString& caption : { u"Employee Data"_s, u"Federal Data"_s, u"State/Local Data"_s }) {
        auto* p = new QWidget(tabW2C);
        tabW2C->addTab(p, caption);
    }
    buildIdentity();
    buildBoxes();
    open();
}

frmW2C::~frmW2C() = default;

// ---- building --------------------------------------------------------------------------------------

QWidget* frmW2C::page(int index) const
{
    return tabW2C->widget(index);
}

QLineEdit* frmW2C::addOn(int p, const QString& control, const QString& column, const BoxLayout& at)
{
    QLineEdit* edit = EntryScreenBase::addBox(control, column, at);
    // A box without width stays a child of the screen itself, out of view. connectEvents relies on
    // that parent to tell such boxes from the ones on a page.
    if (at.width > 0) {
        edit->setParent(page(p));
        // Qt hides a widget when its parent changes, so it has to be shown again after the move.
        edit->show();
    }
    return edit;
}

QLabel* frmW2C::captionOn(int p, const QString& name, const QString& text, const BoxLayout& at)
{
    QLabel* label = EntryScreenBase::addCaption(name, text, at);
    label->setParent(page(p));
    label->show();
    return label;
}

void frmW2C::buildIdentity()
{
    const PartyColumns& p = m_form.party;
    captionOn(
        EmployeePage, u"lblA"_s, u"a  Employer's name, address, and ZIP code"_s, { 120, 1020, 4800, 285 });
    // The employer's street shows as one line: both of the payer's street lines, each kept in a hidden
    // box of its own column, so that what the screen writes back stays line by line.
    const std::pair<const char16_t*, QString> employer[] = { { u"txtE_Name1", p.payer.name },
        { u"txtE_Name2", p.payer.name2 }, { u"txtE_Address", {} }, { u"txtE_State_Zip", p.payer.cityLine } };
    int top = 1320;
    // The four rows stand at 1320, 1620, 1920 and 2220. The third, txtE_Address, has no column of
    // its own: its text comes from the two hidden street boxes made below.
    for (const auto& [control, column] : employer) {
        QLineEdit* edit = addOn(EmployeePage, QString::fromUtf16(control), column, { 120, top, 4800, 285 });
        edit->setReadOnly(true);
        // With click focus the Tab key passes these boxes by, while the mouse can still enter them
        // to select and copy the text.
        edit->setFocusPolicy(Qt::ClickFocus);
        top += 300;
    }
    QLineEdit* payerStreet1 = addOn(EmployeePage, u"txtE_Address1"_s, p.payer.address1, {});
    QLineEdit* payerStreet2 = addOn(EmployeePage, u"txtE_Address2"_s, p.payer.address2, {});
    for (QLineEdit* line : { payerStreet1, payerStreet2 })
        connect(line, &QLineEdit::textChanged, this, [this, payerStreet1, payerStreet2] {
            // Runs when either street line changes, so the order in which they are filled does not
            // matter. Trim removes the joining blank when one line is empty: "12 Main St" and an
            // empty second line show as "12 Main St".
            box(u"txtE_Address"_s)
                ->setText(vexa::vb::Trim(payerStreet1->text() + u' ' + payerStreet2->text()));
        });
    captionOn(EmployeePage, u"lblB"_s, u"b  Employer's Federal EIN"_s, { 120, 2580, 4800, 285 });
    QLineEdit* ein = addOn(EmployeePage, u"txtEIN"_s, p.payer.federalId, { 120, 2880, 1800, 285 });
    ein->setReadOnly(true);
    ein->setFocusPolicy(Qt::ClickFocus);

    captionOn(EmployeePage, u"lblD"_s, u"d  Employee's correct SSN"_s, { 5400, 60, 4800, 285 });
    // Eleven characters are nine digits and two dashes. txtCorrectSSN_LostFocus takes that length
    // as the sign of a fully typed number.
    limit(addOn(EmployeePage, u"txtCorrectSSN"_s, p.tinColumn, { 5400, 360, 1800, 285 }), 11);
    captionOn(EmployeePage, u"lblH"_s, u"h  Employee's first name and initial    Last name    Suff."_s,
        { 5400, 3240, 5100, 285 });
    limit(addOn(EmployeePage, u"txtFirst"_s, p.firstName, { 5400, 3540, 1980, 285 }),
        vexa::forms::namePartLength);
    limit(addOn(EmployeePage, u"txtMI"_s, p.middleName, { 7440, 3540, 360, 285 }), 1);
    limit(addOn(EmployeePage, u"txtLast"_s, p.lastName, { 7860, 3540, 1980, 285 }),
        vexa::forms::namePartLength);
    limit(addOn(EmployeePage, u"txtSuffix"_s, p.suffix, { 9900, 3540, 600, 285 }), 3);
    captionOn(EmployeePage, u"lblI"_s, u"i  Employee's address and ZIP code"_s, { 5400, 3960, 5100, 285 });
    // The street on two lines as the recipient keeps them, the city line at its longest.
    limit(addOn(EmployeePage, u"txtEE_Address"_s, p.address.value(0), { 5400, 4260, 5100, 285 }),
        vexa::forms::streetLineWidth);
    QLineEdit* street2
        = addOn(EmployeePage, u"txtEE_Address2"_s, p.address.value(1), { 5400, 4560, 5100, 285 });
    vexa::ui::setHint(street2, u"Address 2"_s);
    limit(street2, vexa::forms::streetLineWidth);
    limit(addOn(EmployeePage, u"txtEE_State_Zip"_s, p.cityLine, { 5400, 4860, 5100, 285 }),
        vexa::forms::cityLineLength);

    // The keys, and what the hand-over brings besides the boxes, out of view.
    addBox(u"lblIDClient"_s, u"ID_CLIENT"_s, {});
    addBox(u"txtCompanyID"_s, u"COMPFEDID"_s, {});
    addBox(u"txtPersID"_s, u"PERSID"_s, {});
    // No column stands behind these six. SetInfo fills the three employee ones from the hand-over
    // row and composes txtEE_State_Zip from them.
    for (const char16_t* c :
        { u"txtEE_City", u"txtEE_State", u"txtEE_Zip", u"txtCity", u"txtState", u"txtZip" })
        addBox(QString::fromUtf16(c), {}, {});

    Label69 = captionOn(EmployeePage, u"Label69"_s, u"Form #"_s, { 120, 3600, 720, 285 });
    cboForm = vexa::ui::make<QComboBox>(page(EmployeePage), u"cboForm"_s);
    vexa::ui::place(cboForm, 900, 3570, 1200, 315);
    lblTaxCount = captionOn(
        EmployeePage, u"lblTaxCount"_s, u"This employee has:  2 forms."_s, { 120, 4080, 3600, 285 });
    lblRecordUpdated = captionOn(EmployeePage, u"lblRecordUpdated"_s, addedText(), { 120, 5400, 4800, 285 });
    lblSSNMessage = captionOn(EmployeePage, u"lblSSNMessage"_s, QString(), { 7260, 360, 3240, 285 });
    lblFormYear = captionOn(EmployeePage, u"lblFormYear"_s, QString(), { 9840, 5400, 660, 285 });
    // captionOn shows every label it makes, so the ones that wait for an occasion have to be
    // hidden here, after they are built.
    Label69->hide();
    cboForm->hide();
    lblTaxCount->hide();
    lblRecordUpdated->hide();
    lblSSNMessage->hide();
}

void frmW2C::buildBoxes()
{
    // The heads of the two columns of each half of the federal and state pages.
    for (int half = 0; half < 2; ++half) {
        // The halves stand 5040 apart: the previous heads at 360 and 5400, the correct ones at
        // 2880 and 7920.
        const QString n = QString::number(half);
        captionOn(FederalPage, u"lblPrevious"_s + n, u"Previously reported"_s,
            { 360 + half * 5040, 60, 2400, 285 });
        captionOn(FederalPage, u"lblCorrect"_s + n, u"Correct information"_s,
            { 2880 + half * 5040, 60, 2400, 285 });
    }
    captionOn(FederalPage, u"lblNote"_s,
        u"Note: Only complete money fields that are being corrected (exception: for corrections involving "
        u"MQGE, see the instructions for Forms W-2c and W-3c, boxes 5 and 6)."_s,
        { 360, 5760, 9900, 480 });
    captionOn(FederalPage, u"lbl13"_s, u"13"_s, { 120, 3990, 240, 285 });
    captionOn(StatePage, u"lblStateHead"_s, u"State Correction Information"_s, { 120, 120, 6000, 285 });
    captionOn(StatePage, u"lblLocalHead"_s, u"Locality Correction Information"_s, { 120, 2400, 6000, 285 });
    for (const char16_t* side : { u"A", u"B" }) {
        // The string view makes this a comparison of the text; two bare pointers would compare
        // addresses.
        const bool previous = side == std::u16string_view(u"A");
        const QString text = previous ? u"Previously reported"_s : u"Correct information"_s;
        for (int line = 0; line < 2; ++line) {
            // Each line takes two rows, previous above correct: 840 and 1200 for the first, 1560
            // and 1920 for the second. The locality rows lie 2280 lower, from 3120 to 4200.
            const int top = 840 + (line * 2 + (previous ? 0 : 1)) * 360;
            const QString name = u"lblStateSide"_s + QString::fromUtf16(side) + QString::number(line);
            captionOn(StatePage, name, text, { 120, top, 1620, 285 });
            captionOn(StatePage, u"lblLocalSide"_s + QString::fromUtf16(side) + QString::number(line), text,
                { 120, top + 2280, 1620, 285 });
        }
    }
    // Holds captions and box labels alike once they are placed, so that a text several boxes share
    // is not put on the screen again for each of them.
    QSet<QString> captioned;
    for (const Box& b : m_form.boxes) {
        const int p = pageOf(b);
        QLineEdit* edit = addOn(p, b.control, b.column, b.layout);
        if (b.kind == BoxKind::Mark && b.maxLength == 1)
            vexa::ui::limitMark(edit);
        else
            limit(edit, b.maxLength);
        if (b.kind == BoxKind::Amount)
            edit->setAlignment(Qt::AlignRight);
        // Marks and codes of a letter or two stand centred.
        if (b.kind == BoxKind::Mark || b.kind == BoxKind::StateCode
            || (b.kind == BoxKind::UpperText && b.maxLength <= 2))
            edit->setAlignment(Qt::AlignCenter);
        // Box 12's further lines: their letter left of the line.
        if (b.kind == BoxKind::UpperText && b.caption.isEmpty() && !captioned.contains(b.label)) {
            captioned.insert(b.label);
            captionOn(p, u"lbl"_s + b.control, b.label, { b.layout.left - 360, b.layout.top, 330, 285 });
        }
        // Marks on the federal page are exempt from the rule that a caption appears once: two
        // marks with the same caption each get it over their own box.
        const bool mark = b.kind == BoxKind::Mark && p == FederalPage;
        // When the two boxes of a pair share a caption, the one that comes first in the descriptor
        // gets it and the other ends here.
        if (b.layout.width == 0 || b.caption.isEmpty() || (captioned.contains(b.caption) && !mark))
            continue;
        captioned.insert(b.caption);
        // Keeping the label too stops the branch above from putting a letter beside a later box
        // that has this label but no caption.
        captioned.insert(b.label);
        const QString name = u"lbl"_s + b.control;
        const QString caption = b.label.isEmpty() || mark ? b.caption : b.label + u"  "_s + b.caption;
        if (p == StatePage) {
            captionOn(p, name, caption, { b.layout.left, b.layout.top - 330, b.layout.width, 285 });
        } else if (mark) {
            // Box 13's marks: a caption of two lines over each.
            captionOn(p, name, caption, { b.layout.left - 120, b.layout.top - 440, 760, 420 });
        } else if (p == FederalPage) {
            // A pair's caption over its two boxes.
            captionOn(p, name, caption, { b.layout.left, b.layout.top - 250, 4800, 250 });
        } else {
            // A long caption takes two lines.
            const int height = caption.size() > 60 ? 600 : 300;
            // The caption grows upwards: it starts 330 above its box at the normal height and 630
            // above at the double one, and in both cases ends 30 short of the box.
            captionOn(p, name, caption, { b.layout.left, b.layout.top - height - 30, 5100, height });
        }
    }
    QLabel* corrected = captionOn(EmployeePage, u"lblFormCorrected"_s, u"/  W-2"_s, { 780, 600, 900, 285 });
    corrected->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The form chooser comes after the last box.
    orderTabs({ cboForm });
}

void frmW2C::connectEvents()
{
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    const auto key = [this](QWidget* c, int& k) { box_KeyPress(c, k); };
    const auto leave = [this](QWidget* c) { box_LostFocus(c); };
    for (QLineEdit* edit : std::as_const(m_boxes)) {
        // Passes over the boxes kept out of view on the screen itself. The test of the parent
        // matters: a box that is hidden but stands on a page still gets its events.
        if (edit->isHidden() && edit->parent() == this)
            continue;
        // Read-only boxes, the payer's, get no key or leave handling, but entering one still
        // selects its text.
        if (!edit->isReadOnly()) {
            events.onKeyPress({ edit }, key);
            events.onLostFocus({ edit }, leave);
        }
        events.selectAllOnEntry({ edit });
        if (const Box* b = boxOf(edit); b && b->kind == BoxKind::Mark)
            events.onClick({ edit }, [this](QWidget* c) { box_Click(c); });
    }
    // The second street line shows its hint while it is entered and empty.
    QLineEdit* street2 = box(u"txtEE_Address2"_s);
    events.onGotFocus({ street2 }, [street2](QWidget*) { vexa::ui::showHint(street2); });
    // Qt emits activated for the user's choice alone, so filling or clearing the list from code
    // does not load a form.
    connect(cboForm, &QComboBox::activated, this,
        [this](int index) { vexa::vb::handler([&] { showChosenForm(index); }); });
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages; as shortcuts of the screen they come before the
    // work area's own use of the keys to go from window to window.
    const std::pair<QKeySequence, int> turns[] = { { QKeySequence(Qt::CTRL | Qt::Key_Tab), 1 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1 } };
    // Shift with Tab can arrive as Key_Tab or as Key_Backtab, so both spellings turn the pages
    // back.
    for (const auto& [keys, step] : turns) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int n = tabW2C->count();
            // Adding n keeps the sum from going negative: from page 0 one step back of three
            // pages, (0 - 1 + 3) % 3 is 2, the last page.
            tabW2C->setCurrentIndex((tabW2C->currentIndex() + step + n) % n);
        });
    }
}

// ---- the boxes -------------------------------------------------------------------------------------

void frmW2C::box_KeyPress(QWidget* control, int& k)
{
    // The handler answers by changing k in place: zero drops the key, another value replaces the
    // typed character.
    auto* edit = static_cast<QLineEdit*>(control);
    const QString name = control->objectName();
    // The two SSN boxes are recognised by name before the look-up by kind, since the dashes are
    // put in while the user types and the whole text may change with one key.
    if (name == u"txtCorrectSSN" || name == u"txtIncorrect_SSN") {
        vexa::ui::applyFormattedKey(edit, k, { &morvconst::FormatSSN, u"-"_s, 11 });
        return;
    }
    const Box* b = boxOf(control);
    if (!b) {
        // The middle initial is not among the descriptor's boxes, so its capital is made here
        // instead of in the switch below. Codes of zero or less pass unchanged.
        if (name == u"txtMI" && k > 0)
            k = QChar(k).toUpper().unicode();
        return;
    }
    switch (b->kind) {
    case BoxKind::Amount:
        screen::amountKey(k);
        break;
    case BoxKind::Mark:
        // A small x passes as typed; for a box with MarksAnyText, box_LostFocus replaces it with
        // the capital.
        if (k != 'X' && k != 'x')
            k = 0;
        break;
    case BoxKind::Year:
    case BoxKind::StateCode:
        // The state rule may change k, so it runs first and keyKeepsReadable judges the character
        // that would really enter the box.
        if (b->kind == BoxKind::StateCode)
            screen::stateCodeKey(k);
        keyKeepsReadable(edit, b->kind, k);
        break;
    case BoxKind::StateId:
    case BoxKind::UpperText:
        if (k > 0)
            k = QChar(k).toUpper().unicode();
        break;
    default:
        break;
    }
}

void frmW2C::box_LostFocus(QWidget* control)
{
    auto* edit = static_cast<QLineEdit*>(control);
    // A box left shows its hint no more, even one the focus is given back from.
    vexa::ui::dropHint(edit);
    // Giving the focus back makes another box lose it. Without this test that loss would be judged
    // as well, and one mistake could bring up a second message.
    if (m_givingFocusBack || m_stateRefused)
        return;
    if (control->objectName() == u"txtCorrectSSN")
        return txtCorrectSSN_LostFocus();
    const Box* b = boxOf(control);
    if (!b)
        return;
    if (b->kind == BoxKind::StateCode)
        return state_LostFocus(edit, *b);
    // A code, box 14's line and a locality are read as the import reads them: in capitals, without
    // the blanks around them.
    if (b->kind == BoxKind::UpperText) {
        acceptRead(edit, *b);
        return;
    }
    // Whatever was typed or pasted becomes a single X when the box is left; an empty box stays
    // unmarked.
    if (b->has(MarksAnyText)) {
        if (!edit->text().isEmpty())
            edit->setText(u"X"_s);
        return;
    }
    // An amount that is refused is neither formatted nor used to complete its pair. Formatting
    // comes before the pair is completed, so the rule reads the texts as the boxes show them.
    if (b->kind == BoxKind::Amount && acceptAmount(edit)) {
        edit->setText(screen::formattedAmount(edit->text()));
        completePair(b->column);
    }
}

void frmW2C::completePair(const QString& correctColumn)
{
    for (const auto& [previous, correct] : w2c::amountPairs()) {
        // box_LostFocus passes the column of whichever amount box was left. One from the previous
        // side matches no second name here, so leaving that side changes nothing in the pair.
        if (correct != correctColumn)
            continue;
        const QString previousBox = controlOf(previous), correctBox = controlOf(correct);
        // With the previous box empty and "500.00" in the correct one, the previous box takes
        // "0.00". When the correct box is left empty beside a previous "500.00", it takes the zero
        // itself. Two filled boxes stay as they are.
        switch (w2c::completePair(text(previousBox), text(correctBox))) {
        case w2c::PairFill::Previous:
            setBox(previousBox, u"0.00"_s);
            break;
        case w2c::PairFill::Correct:
            setBox(correctBox, u"0.00"_s);
            break;
        case w2c::PairFill::None:
            break;
        }
    }
}

// A code the States table lacks is refused once the form names its employer or employee; a known
// code on the correct side brings the payer's number for that state into its line's empty ID box.
void frmW2C::state_LostFocus(QLineEdit* stateBox, const Box& b)
{
    if (text(u"txtEIN"_s).isEmpty() && text(u"txtCorrectSSN"_s).isEmpty())
        return;
    // The empty test comes first, so a blank state box can be left without being judged against
    // the table.
    if (stateBox->text().isEmpty() || !acceptState(stateBox))
        return;
    const QString idBox = controlOf(w2c::stateIdFilledBy(b.column));
    // Ends here for a state box of the previous side, which has no ID box to fill. An ID already
    // present also stays, even when the state code beside it has since been changed.
    if (idBox.isEmpty() || !text(idBox).isEmpty())
        return;
    if (const auto number = modCompany::firstStateId(text(u"txtEIN"_s), stateBox->text()))
        setBox(idBox, *number);
}

void frmW2C::box_Click(QWidget* control)
{
    // A click sets the mark and does not toggle it: a second click leaves the X.
    static_cast<QLineEdit*>(control)->setText(u"X"_s);
}

// A known SSN brings its employee while a new form is entered; the focus goes on to box f, else to
// the employee's first name.
void frmW2C::txtCorrectSSN_LostFocus()
{
    const QString tin = text(u"txtCorrectSSN"_s);
    // Only a text of full length is judged here. A shorter one, such as "123-45", may be left for
    // now; W2CRules::check tests the number again when the form is saved.
    if (tin.size() == 11 && !morvconst::IsValidSSN(tin, true)) {
        refuseLeaving(box(u"txtCorrectSSN"_s), Refusal { .invalidSsn = true });
        return;
    }
    // Outside the entry of a new form no employee is looked up, and the focus stays where the user
    // moved it.
    if (!sharedState().EntryState || tin.isEmpty())
        return;
    // showKnownRecipient fills the employee's boxes before its answer picks the next one, so the
    // focus moves when the data is already there.
    box(showKnownRecipient(tin) ? u"txtIncorrect_SSN"_s : u"txtFirst"_s)->setFocus();
}

// ---- the payer and the employee ----------------------------------------------------------------------

void frmW2C::SetCompInfo()
{
    const QString companyId = sharedState().ListCompanyID;
    if (companyId.isEmpty())
        return;
    const std::optional<modCompany::PayerCopy> payer = modCompany::storedPayerCopy(companyId.toInt());
    // Without a chosen company or a stored copy of it, the payer's boxes keep what they show.
    if (!payer)
        return;
    // The stored copy keeps a double quote for each apostrophe of the names, street and city line: the
    // boxes show them by the form's own rule, the one a stored W-2C opened again is shown by.
    const PayerColumns& p = m_form.party.payer;
    const std::pair<QString, QString> boxes[]
        = { { p.federalId, payer->ein }, { p.name, payer->name }, { p.name2, payer->name2 },
              { p.address1, payer->address1 }, { p.address2, payer->address2 }, { p.cityLine, payer->csz } };
    for (const auto& [column, value] : boxes)
        setBox(controlOf(column), m_form.printValue(column, value));
    // The key is set once the payer has been found, so txtCompanyID does not change to a company
    // whose data could not be read.
    setBox(u"txtCompanyID"_s, companyId);
}

void frmW2C::SetInfo()
{
    const std::optional<screen::HandOver> row = readHandOver(true);
    if (!row)
        return;
    // The payer comes from the list's selected company, not from the employee fields of the
    // hand-over row.
    SetCompInfo();
    static const HandOverField employee[]
        = { { u"txtPersID", u"PersID", false }, { u"txtCorrectSSN", u"SSN", false },
              { u"txtFirst", u"FName", true }, { u"txtLast", u"LName", true }, { u"txtMI", u"MName", false },
              { u"txtSuffix", u"Suffix", false }, { u"txtEE_Address", u"EE_Address1", true },
              { u"txtEE_Address2", u"EE_Address2", true }, { u"txtEE_City", u"EE_City", true },
              { u"txtEE_State", u"EE_State", false }, { u"txtEE_Zip", u"EE_Zip", false } };
    fillFromHandOver(*row, employee);
    // The order counts from here: the SSN can be shaped once the row has filled it, and the city
    // line must be composed before the loop below trims it.
    showSsnShaped();
    composeRecipientLine({ u"txtEE_City", u"txtEE_State", u"txtEE_Zip", u"txtEE_State_Zip" });
    for (const char16_t* c : { u"txtEE_Address", u"txtEE_Address2", u"txtEE_State_Zip" })
        setBox(QString::fromUtf16(c), vexa::vb::Trim(text(QString::fromUtf16(c))));
    setBox(u"lblIDClient"_s, u"1"_s);
    setBox(u"txtAYear"_s, yearShown);
    setBox(u"txtACorrect"_s, QString());
}

void frmW2C::SetLineObj()
{
    // When no stored form is found, the screen is left as it is.
    if (const auto key = firstForm(m_form.party.tinColumn))
        showLoaded(*key);
}

void frmW2C::showLoaded(const FormKey& key)
{
    // The base fills the boxes from the stored form first; shaping the SSNs before that would be
    // overwritten.
    EntryScreenBase::showLoaded(key);
    showSsnShaped();
}

bool frmW2C::holdsFurtherSsn(const QLineEdit* edit) const
{
    // True for box f alone; a null pointer answers false.
    return edit && edit->objectName() == u"txtIncorrect_SSN";
}

void frmW2C::showSsnShaped()
{
    for (const char16_t* c : { u"txtCorrectSSN", u"txtIncorrect_SSN" })
        setBox(QString::fromUtf16(c), tinShownAs(text(QString::fromUtf16(c)), true));
}

void frmW2C::focusAccount()
{
    // The page turns first, since a box on a page that is not in front cannot take the keyboard at
    // once.
    tabW2C->setCurrentIndex(EmployeePage);
    box(u"txtAYear"_s)->setFocus();
}

// ---- saving and deleting -----------------------------------------------------------------------------

std::optional<FormKey> frmW2C::store(const FormRecords::SaveRequest& request)
{
    // The checks refuse before the question is asked; what the save refuses after it is told alike.
    if (const w2c::Check check = w2c::checkForSave(request);
        check.outcome != FormRecords::SaveOutcome::Saved) {
        tellUnsaved({ .outcome = check.outcome, .key = request.values.key, .refusal = check.refusal });
        return std::nullopt;
    }
    // Answering No does not stop the save: the form is stored all the same, and
    // W2CRules::isFinished then reports it as unfinished.
    const bool completed
        = prompts().MsgBox(u"Is this W2C completed?"_s, vbYesNo + vbQuestion, u"W2C completed"_s) == vbYes;
    // A form that passed the checks can still come back unsaved, for instance when the W-3C of one
    // of its years could not be stored; w2c::save then turns the outcome into Failed.
    const FormRecords::SaveResult result = w2c::save(request, completed);
    if (result.outcome == FormRecords::SaveOutcome::Saved)
        return result.key;
    tellUnsaved(result);
    return std::nullopt;
}

EntryScreen::OwnDelete frmW2C::DeleteForm()
{
    // The key is read from the boxes before anything is cleared; it names the form for the delete
    // as well as for the refresh after a No.
    const FormKey key = values().key;
    if (prompts().MsgBox(u"Delete this W2C tax?"_s, vbYesNo + vbQuestion, u"W2C Deletion"_s) != vbYes) {
        // The switch says again whether a finished form of the employee remains.
        FormRecords::refreshSwitch(m_form, key);
        // Declining counts as handled too; Failed is kept for a delete that was tried and did not
        // go through.
        return OwnDelete::Done;
    }
    if (!w2c::remove(key)) {
        critical(WriteFailure::message(
            u"The W-2C form could not be deleted. Nothing was changed."_s, u"Nothing was deleted."_s));
        return OwnDelete::Failed;
    }
    Clear();
    // Clear has emptied the payer's boxes along with the employee's, so they are filled again from
    // the selected company, ready for the next form.
    SetCompInfo();
    return OwnDelete::Done;
}

// ---- clearing --------------------------------------------------------------------------------------

void frmW2C::clearForm(bool employee, bool employer)
{
    // The corrected year is spared while the employee stays, so a further form of the same person
    // opens with the year shown before.
    for (const Box& b : m_form.boxes)
        if (b.column != u"YR_CORR" || employee)
            setBox(b.control, QString());
    if (employee) {
        // Has to follow the loop above, which empties the year along with the other boxes when the
        // employee goes.
        setBox(u"txtAYear"_s, yearShown);
        for (const char16_t* c : { u"txtCorrectSSN", u"txtFirst", u"txtLast", u"txtMI", u"txtSuffix",
                 u"txtEE_Address", u"txtEE_Address2", u"txtEE_State_Zip", u"txtPersID" })
            setBox(QString::fromUtf16(c), QString());
        lblTaxCount->hide();
    }
    // txtE_Address is not in this list because it follows the two street boxes: once both are
    // empty, their textChanged handler empties it too.
    if (employer)
        for (const char16_t* c : { u"txtE_Name1", u"txtE_Name2", u"txtE_Address1", u"txtE_Address2",
                 u"txtE_State_Zip", u"txtEIN" })
            setBox(QString::fromUtf16(c), QString());
    lblRecordUpdated->hide();
}

void frmW2C::ClearBoxes()
{
    // Neither flag is set, so the names, the SSN and the payer stay, and the descriptor's boxes
    // except the year are emptied.
    clearForm(false, false);
    // A further form opens with the employee's address as his record keeps it, not as the form shown
    // before reported it: a street retyped alone goes with the city line he has now.
    if (const auto address
        = screen::recordAddress(text(u"txtCompanyID"_s).toInt(), text(u"txtPersID"_s).toInt())) {
        // Reached when the employee's record is found; otherwise the address shown before stays in
        // the boxes.
        setBox(u"txtEE_Address"_s, address->address1);
        setBox(u"txtEE_Address2"_s, address->address2);
        setBox(u"txtEE_State_Zip"_s, address->cityLine);
    }
}

void frmW2C::ClearEmp()
{
    clearForm(true, false);
}

void frmW2C::Clear()
{
    clearForm(true, true);
    tabW2C->setCurrentIndex(EmployeePage);
    HideAmount();
}

// ---- the chooser -----------------------------------------------------------------------------------

void frmW2C::HideAmount()
{
    Label69->hide();
    // The list is emptied as well as hidden, so the choices of the last employee do not come back
    // when it is shown again.
    cboForm->clear();
    cboForm->hide();
}

void frmW2C::ShowAmount()
{
    // Shows the chooser without filling it; after HideAmount its list is empty until the forms are
    // put in again.
    Label69->show();
    cboForm->show();
}
