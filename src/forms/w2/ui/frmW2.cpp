/*
 * Builds the W-2 entry screen control by control and runs it: typed keys, entering and leaving a
 * box, hand-over, saving, clearing and closing. A key passes box_KeyPress before the box takes it;
 * leaving goes through box_LostFocus to the rule for that box, which may fill another box or
 * refuse the leaving. Boxes 3, 5 and 7 note their amount on entry, because their leaving rules are
 * given the old amount with the new one. Boxes out of view carry the payer's and employee's keys
 * and the parts of the city lines. A save is judged and written by w2::save, and closing the
 * window deletes the payer's voided forms and stores its W-3 rows in one transaction.
 */
#include "forms/w2/ui/frmW2.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/Cents.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/FormRecords.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryParts.h"
#include "forms/w2/W2Rules.h"
#include "forms/w2/modW2.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/BoxHint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"
#include "transmittals/modW3.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;

namespace {

// What leaving an amount box does besides formatting it (boxes 1, 3, 4, 5 and 7 have rules of their own).
enum class AmountLeave { Format, Flag, IndexIfFilled, IndexIfAbove0, IndexAlways };

// Keys a name box refuses.
bool refusedNameKey(int k)
{
    // Apostrophe, hyphen, comma and period are not in the list, so a last name such as
    // O'Neil-Smith can be typed; digits are not refused either.
    static const QString refused = u"!\"#$%&()*+/:;<=>?@[\\]^_`{|}~"_s;
    // The range is tested first because a QChar holds one 16-bit unit. A key of 0, which is one
    // already swallowed, is never refused here.
    return k > 0 && k < 0x10000 && refused.contains(QChar(k));
}

// Cents of a box's text, where text that is no amount counts as 0. Use amountIn where a bad text
// must be told apart from an empty box.
qint64 centsOf(const QString& text)
{
    return Cents::parse(text).value_or(0);
}

// A box's amount, an empty box as 0; nothing for a text that is no amount.
std::optional<qint64> amountIn(const QString& text)
{
    // An empty box and one holding only blanks both give 0, while text the parser cannot read
    // gives nothing. The leaving rules for boxes 3, 5 and 7 stop on nothing and leave the box as
    // it is.
    return Cents::parse(text.trimmed().isEmpty() ? u"0"_s : text);
}

const FormDescriptor& wage()
{
    return w2::form();
}

} // namespace

// The order matters: orderTabs is handed optYes, optNo and cboForm, which do not exist until
// buildFixedTexts has made them, and open() runs last, with every control in place.
frmW2::frmW2(QWidget* parent)
    : EntryScreenBase(wage(), { 13320, 8580, u"txtSSN"_s, u"txtState"_s, u" forms."_s }, parent)
{
    buildPayerAndEmployee();
    buildAmounts();
    buildBox12To14();
    buildStateLines();
    buildFixedTexts();
    // The calculation choice and the form chooser come after the boxes.
    orderTabs({ optYes, optNo, cboForm });
    open();
}

frmW2::~frmW2() = default;

// ---- building --------------------------------------------------------------------------------------

QLineEdit* frmW2::addBox(const QString& control, const QString& column, int left, int top, int width)
{
    // The height is fixed at 285, so callers give only the place and the width. Boxes that merely
    // carry a value are made with a width of 0.
    return EntryScreenBase::addBox(control, column, { left, top, width, 285 });
}

QLabel* frmW2::addCaption(const QString& name, const QString& text, int left, int top, int width, int height)
{
    return EntryScreenBase::addCaption(name, text, { left, top, width, height });
}

// Lays out boxes a to f down the left side, then adds the boxes without size that hold keys and
// city parts.
void frmW2::buildPayerAndEmployee()
{
    const PartyColumns& p = wage().party;
    addCaption(u"lblA"_s, u"a  Employee's SSN"_s, 120, 120, 2220);
    // Eleven characters are nine digits and the two dashes that FormatSSN works with.
    limit(addBox(u"txtSSN"_s, p.tinColumn, 2400, 120, 1560), 11);
    vexa::ui::limitMark(addBox(u"txtVoid"_s, p.voidMark, 4260, 120, 285));
    addCaption(u"lblVoid"_s, u"Void"_s, 4620, 120, 720);
    // Kept in a member because SetLineObj and showLoaded show it for an SSN that starts with 000;
    // buildFixedTexts hides it to begin with.
    lblSSNMessage = addCaption(u"lblSSNMessage"_s, u"This SSN will not be printed."_s, 2400, 420, 3840);
    QPalette blue = lblSSNMessage->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblSSNMessage->setPalette(blue);

    addCaption(u"lblB"_s, u"b  Employer Identification Number (EIN)"_s, 120, 720, 6000);
    addBox(u"txtComp_ID"_s, p.payer.federalId, 120, 1005, 2040);
    addCaption(u"lblC"_s, u"c  Employer's Name,  Address, and ZIP code"_s, 120, 1380, 6000);
    // Pairs of control and column, stacked 300 apart from 1665 down to 2865. Mind the names:
    // txtAddress1 holds the payer's name and txtAddress2 the first address line, so the tests for
    // "no payer" further down read txtAddress1.
    const std::pair<const char16_t*, QString> payer[] = { { u"txtAddress1", p.payer.name },
        { u"txtComp2", p.payer.name2 }, { u"txtAddress2", p.payer.address1 },
        { u"txtAddress3", p.payer.address2 }, { u"txtState_Zip", p.payer.cityLine } };
    int top = 1665;
    for (const auto& [control, column] : payer) {
        addBox(QString::fromUtf16(control), column, 120, top, 6000);
        top += 300;
    }
    // The payer's boxes show what the payer window keeps; the EIN box takes only its mask's keys.
    for (const char16_t* c :
        { u"txtComp_ID", u"txtAddress1", u"txtComp2", u"txtAddress2", u"txtAddress3", u"txtState_Zip" }) {
        // Being read-only also steers connectEvents, which gives such a box no entry and no
        // leaving handler. With click focus the Tab key passes these boxes by, though their text
        // can still be selected and copied.
        box(QString::fromUtf16(c))->setReadOnly(true);
        box(QString::fromUtf16(c))->setFocusPolicy(Qt::ClickFocus);
    }

    addCaption(u"lblD"_s, u"d  Control Number"_s, 120, 3240, 3000);
    limit(addBox(u"txtControl"_s, p.account, 120, 3525, 3000), 15);
    addCaption(u"lblE"_s, u"e  Employee's first name and initial"_s, 120, 3885, 2520);
    addCaption(u"lblLast"_s, u"Last name"_s, 2700, 3885, 2580);
    addCaption(u"lblSuffix"_s, u"Suff."_s, 5340, 3900, 780);
    limit(addBox(u"txtFName"_s, p.firstName, 120, 4185, 2100), vexa::forms::namePartLength);
    limit(addBox(u"txtMI"_s, p.middleName, 2280, 4185, 360), 1);
    limit(addBox(u"txtLName"_s, p.lastName, 2700, 4185, 2580), vexa::forms::namePartLength);
    limit(addBox(u"txtSuffix"_s, p.suffix, 5340, 4185, 780), 3);
    addCaption(u"lblF"_s, u"f  Employee's address, city, state and ZIP code"_s, 120, 4560, 6000);
    limit(addBox(u"txtEmp_Address1"_s, p.address.value(0), 120, 4845, 6000), vexa::forms::streetLineWidth);
    limit(addBox(u"txtEmp_Address2"_s, p.address.value(1), 120, 5145, 6000), vexa::forms::streetLineWidth);
    limit(addBox(u"txtEmp_City"_s, p.cityLine, 120, 5445, 6000), vexa::forms::cityLineLength);
    vexa::ui::setHint(box(u"txtEmp_Address2"_s), u"Address 2"_s);
    vexa::ui::setHint(box(u"txtEmp_City"_s), u"City, State, and ZIP code"_s);
    for (const char16_t* c : { u"txtSSN", u"txtMI", u"txtSuffix", u"txtVoid" })
        box(QString::fromUtf16(c))->setAlignment(Qt::AlignCenter);
    // Tab passes the void mark by; it is reached with a click, which box_Click hands to
    // toggleVoid.
    box(u"txtVoid"_s)->setFocusPolicy(Qt::ClickFocus);

    // The form's keys and what the hand-over brings besides the boxes, out of view.
    addBox(u"lblIDClient"_s, u"ID_CLIENT"_s, 0, 0, 0);
    // These boxes are storage: text() and setBox() work on them like on any other. Form_Unload
    // reads txtCompanyID to learn whose voided forms to delete, so the key must stay right as long
    // as the window is open.
    addBox(u"txtCompanyID"_s, u"COMPFEDID"_s, 0, 0, 0);
    addBox(u"txtPersID"_s, u"PERSID"_s, 0, 0, 0);
    // No column is given for these. The city, state and ZIP parts of the hand-over wait here until
    // composeCityLine and composeRecipientLine join them into the line that is shown.
    for (const char16_t* c : { u"txtNameList", u"txtIndex", u"txtFull", u"txtEE_City", u"txtEE_State",
             u"txtEE_Zip", u"txtCity", u"txtState", u"txtZip" })
        addBox(QString::fromUtf16(c), {}, 0, 0, 0);
}

void frmW2::buildAmounts()
{
    // Boxes 1 to 11 stand in two columns, as on the paper form; box 9 is kept out of view.
    const struct {
        const char16_t* control;
        const char16_t* caption;
    } boxes[] = { { u"txt1", u"1  Wages, tips, other comp." }, { u"txt2", u"2  Fed. income tax withheld" },
        { u"txt3", u"3  Social security wages" }, { u"txt4", u"4  Social security tax withheld" },
        { u"txt5", u"5  Medicare wages and tips" }, { u"txt6", u"6  Medicare tax withheld" },
        { u"txt7", u"7  Social security tips" }, { u"txt8", u"8  Allocated tips" }, { u"txt9", u"9" },
        { u"txt10", u"10  Dependent care benefits" }, { u"txt11", u"11  Nonqualified plans" } };
    int i = 0;
    for (const auto& b : boxes) {
        const QString control = QString::fromUtf16(b.control);
        // Even positions go left, odd ones right, and two share a row. For txt5 i is 4, so it
        // stands at left 6480 and its caption at top 120 + 2 * 600 = 1320; txt6, with i = 5,
        // stands beside it at 9840.
        const int left = i % 2 == 0 ? 6480 : 9840;
        const int top = 120 + (i / 2) * 600;
        // mid(3) drops the "txt", so the caption of txt10 is named lbl10. A control added to the
        // table needs a prefix of three letters.
        addCaption(u"lbl"_s + control.mid(3), QString::fromUtf16(b.caption), left, top, 3240);
        QLineEdit* edit = addBox(control, formColumn(control), left, top + 285, 3000);
        limit(edit, 15);
        edit->setAlignment(Qt::AlignRight);
        // Box 9 is hidden but keeps its turn in the count, so boxes 10 and 11 stay where the grid
        // puts them. Taking it out of the table would move both.
        if (control == u"txt9") {
            edit->hide();
            edit->setFocusPolicy(Qt::NoFocus);
        }
        ++i;
    }
}

void frmW2::buildBox12To14()
{
    addCaption(u"lbl12"_s, u"12a  See instructions for box 12"_s, 9840, 3120, 3360);
    const QStringList codes = taxyear::box12Codes();
    // One pass makes one line of box 12. For line = 2 the caption is 12c, the top is 3405 + 2 *
    // 360 = 4125, and the controls are cbo13_3, txtYear3 and txt13Line3: their names count from 1
    // and say 13, though the box is 12.
    for (int line = 0; line < 4; ++line) {
        const int top = 3405 + line * 360;
        const QString n = QString::number(line + 1);
        addCaption(u"lbl12_"_s + n, QString(QChar(u'a' + line)).prepend(u"12"_s), 9840, top, 420);
        Box12Line& b = m_box12[line];
        b.code = vexa::ui::make<QComboBox>(this, u"cbo13_"_s + n);
        b.code->setEditable(true);
        b.code->addItems(codes);
        // The list is editable, so a code can be typed into it; without NoInsert, Enter would add
        // the typed text to the list as a new entry.
        b.code->setInsertPolicy(QComboBox::NoInsert);
        vexa::ui::place(b.code, 10320, top - 15, 900, 315);
        // A combo box does not go through addBox, so its entry in m_columnOf, the map from control
        // name to column, is made by hand.
        m_columnOf.insert(b.code->objectName(), formColumn(b.code->objectName()));
        b.year = addBox(u"txtYear"_s + n, formColumn(u"txtYear"_s + n), 11280, top, 420);
        limit(b.year, 2);
        vexa::ui::setHint(b.year, u"Yr"_s);
        b.amount = addBox(u"txt13Line"_s + n, formColumn(u"txt13Line"_s + n), 11760, top, 1440);
        limit(b.amount, 12);
        b.amount->setAlignment(Qt::AlignRight);
    }
    m_box12[0].year->setToolTip(u"Prior year reported for box 12"_s);

    addCaption(u"lbl13"_s, u"13"_s, 6480, 3720, 300, 450);
    const struct {
        const char16_t* control;
        const char16_t* caption;
    } marks[] = { { u"txtStat_E", u"Statutory employee" }, { u"txtRetire", u"Retirement Plan" },
        { u"txtSickPay", u"Third-party sick pay" } };
    int left = 6780;
    for (const auto& m : marks) {
        const QString control = QString::fromUtf16(m.control);
        addCaption(u"lbl"_s + control.mid(3), QString::fromUtf16(m.caption), left, 3720, 1020, 450);
        QLineEdit* mark = addBox(control, formColumn(control), left + 330, 4200, 285);
        vexa::ui::limitMark(mark);
        mark->setAlignment(Qt::AlignCenter);
        left += 1080;
    }

    addCaption(u"lbl14"_s, u"14  Other"_s, 6480, 4560, 3000);
    for (int line = 1; line <= 4; ++line) {
        const QString control = u"Text14_"_s + QString::number(line);
        limit(addBox(control, formColumn(control), 6480, 4845 + (line - 1) * 300, 3000), 16);
    }
}

void frmW2::buildStateLines()
{
    const struct {
        const char16_t* caption;
        int left, width;
    } columns[] = { { u"15  State", 120, 660 }, { u"Employer's State ID", 840, 2100 },
        { u"16  State wages, tips, etc.", 3000, 1740 }, { u"17  State income tax", 4800, 1740 },
        { u"18  Local wages, tips, etc.", 6600, 1740 }, { u"19  Local income tax", 8400, 1740 },
        { u"20  Locality name", 10200, 1500 } };
    // names, columns and the controls list below are read with one index from 0 to 6. A column
    // added or moved in one must be moved in all three, and the limits set by number after them
    // must follow.
    const char16_t* const names[]
        = { u"lbl15", u"lbl15ID", u"lbl16", u"lbl17", u"lbl18", u"lbl19", u"lbl20" };
    for (int c = 0; c < 7; ++c)
        addCaption(QString::fromUtf16(names[c]), QString::fromUtf16(columns[c].caption), columns[c].left,
            6210, columns[c].width, 480);
    for (int line = 0; line < 2; ++line) {
        // The second line stands at 6720 + 345 = 7065. Its controls are txtState2 and txtStateID2
        // without an underscore, but txt16_2 to txt20_2 with one, which is why both n and suffix
        // are needed.
        const int top = 6720 + line * 345;
        const QString n = QString::number(line + 1);
        const QString suffix = u"_"_s + n;
        const QString controls[] = { u"txtState"_s + n, u"txtStateID"_s + n, u"txt16"_s + suffix,
            u"txt17"_s + suffix, u"txt18"_s + suffix, u"txt19"_s + suffix, u"txt20"_s + suffix };
        QLineEdit* boxes[7];
        for (int c = 0; c < 7; ++c)
            boxes[c] = addBox(controls[c], formColumn(controls[c]), columns[c].left, top, columns[c].width);
        limit(boxes[0], 2);
        limit(boxes[1], 20);
        limit(boxes[6], 10);
        // Columns 2 to 5 are the money of boxes 16 to 19; the state, its ID and the locality have
        // limits of their own above.
        for (int c = 2; c < 6; ++c) {
            limit(boxes[c], 12);
            boxes[c]->setAlignment(Qt::AlignRight);
        }
    }
}

void frmW2::buildFixedTexts()
{
    Label1 = addCaption(u"Label1"_s, u"Automatically calculate boxes 3 - 6"_s, 120, 5880, 3120);
    // Radio buttons with one parent exclude each other, so checking Yes is enough to start with
    // the calculation on, and choosing No unchecks it.
    optYes = vexa::ui::make<QRadioButton>(this, u"optYes"_s);
    optYes->setText(u"Yes"_s);
    optYes->setChecked(true);
    vexa::ui::place(optYes, 3300, 5880, 780, 285);
    optNo = vexa::ui::make<QRadioButton>(this, u"optNo"_s);
    optNo->setText(u"No"_s);
    vexa::ui::place(optNo, 4140, 5880, 780, 285);

    addCaption(u"lblForm"_s, u"Form"_s, 120, 7620, 540);
    QLabel* name = addCaption(u"lblW2"_s, u"W-2"_s, 660, 7500, 900, 420);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    name->setFont(bold);
    lblFormYear = addCaption(u"lblFormYear"_s, QString(), 1620, 7620, 600);
    QLabel* title = addCaption(u"lblTitle"_s, u" Wage and Tax         Statement"_s, 2280, 7620, 2760);
    title->setWordWrap(false);
    addCaption(u"lblTreasury"_s, u"Department of the Treasury - IRS "_s, 5100, 7620, 3300);

    Label69 = addCaption(u"Label69"_s, u"Form #"_s, 120, 8100, 720);
    cboForm = vexa::ui::make<QComboBox>(this, u"cboForm"_s);
    vexa::ui::place(cboForm, 900, 8070, 2400, 315);
    lblTaxCount = addCaption(u"lblTaxCount"_s, u"This employee has:  2 forms."_s, 3420, 8100, 2880);
    lblRecordUpdated = addCaption(u"lblRecordUpdated"_s, addedText(), 6480, 8100, 4200);
    // These labels and the chooser start hidden. ShowAmount brings back only Label69 and cboForm.
    Label69->hide();
    cboForm->hide();
    lblTaxCount->hide();
    lblRecordUpdated->hide();
    lblSSNMessage->hide();
}

// Gives the boxes their handlers. One handler serves many boxes and finds its rule by the
// control's name or by the descriptor, so a renamed control silently loses its rule.
void frmW2::connectEvents()
{
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    const auto got = [this](QWidget* c) { box_GotFocus(c); };
    const auto key = [this](QWidget* c, int& k) { box_KeyPress(c, k); };
    const auto leave = [this](QWidget* c) { box_LostFocus(c); };
    static const QStringList noSelectAll { u"txtMI"_s, u"txtStat_E"_s, u"txtRetire"_s, u"txtSickPay"_s,
        u"txtVoid"_s };
    for (QLineEdit* edit : std::as_const(m_boxes)) {
        if (edit->isHidden())
            continue;
        const QString name = edit->objectName();
        // Asked once, while wiring. An SSN box locked later keeps its handlers, so box_KeyPress
        // asks again. txtComp_ID is the one read-only box wired for keys, and having no leaving
        // handler it is never judged on leaving.
        const bool readOnly = edit->isReadOnly();
        if (!readOnly || name == u"txtComp_ID")
            events.onKeyPress({ edit }, key);
        if (!readOnly) {
            events.onGotFocus({ edit }, got);
            events.onLostFocus({ edit }, leave);
        }
        if (!noSelectAll.contains(name))
            events.selectAllOnEntry({ edit });
    }
    for (const char16_t* c : { u"txtStat_E", u"txtRetire", u"txtSickPay", u"txtVoid" })
        events.onClick({ box(QString::fromUtf16(c)) }, [this](QWidget* c) { box_Click(c); });
    for (int line = 0; line < 3; ++line)
        events.selectAllOnEntry({ m_box12[line].code });
    QComboBox* fourth = m_box12[3].code;
    events.onClick({ fourth }, [fourth](QWidget*) { fourth->lineEdit()->selectAll(); });
    // activated is sent for a user's choice only. Filling or clearing the list in code does not
    // load a form, which a connection to currentIndexChanged would do.
    connect(cboForm, &QComboBox::activated, this,
        [this](int index) { vexa::vb::handler([&] { cboForm_Click(index); }); });
}

// ---- window events ---------------------------------------------------------------------------------

// Leaving the screen: a void form of the payer that a save did not remove goes, and the payer's
// W-3 of either method counts what is left.
void frmW2::Form_Unload()
{
    // An empty key reads as 0, as after Clear(), and the list window's payer is taken instead.
    // With neither, or with the database closed, nothing is deleted or stored.
    int companyId = text(u"txtCompanyID"_s).toInt();
    if (companyId <= 0)
        companyId = sharedState().ListCompanyID.toInt();
    if (companyId <= 0 || !dbObj().isOpen())
        return;
    bool kept = false;
    {
        // The inner block destroys the transaction before the message box opens, so it does not
        // stay open while the user reads.
        auto tx = dbObj().transaction();
        // Deletes every voided form of the payer, not just the one on the screen. The steps are
        // joined by &&: the first to fail skips the rest, the commit included, and kept stays
        // false. The delete comes first because the W-3 rows must be stored from the forms that
        // remain.
        kept = DbRoutines::run(u"DELETE FROM W2 WHERE COMPFEDID = ? AND VOID = 'X'"_s,
                   u"Delete void W2 record"_s, { companyId })
            && modW3::storeW3Rows(companyId) && tx.commit();
    }
    // Nothing else will tell it: the screen is going.
    if (!kept)
        prompts().MsgBox(WriteFailure::message(u"The W-3 could not be brought up to date."_s,
                             u"The W-3 keeps the figures last stored."_s),
            vbExclamation, programTitle());
}

void frmW2::closeEvent(QCloseEvent* event)
{
    // When letGo() says no, the window stays open and nothing has been deleted yet. Form_Unload
    // has to come after this question, since it removes voided forms for good.
    if (!letGo()) {
        event->ignore();
        return;
    }
    vexa::vb::handler([this] { Form_Unload(); });
    EntryScreenBase::closeEvent(event);
}

// ---- the boxes -------------------------------------------------------------------------------------

QComboBox* frmW2::codeList(const QString& control) const
{
    // The search goes by control name; nullptr means that the control is not one of the four code
    // lists, so callers must test for it.
    for (const Box12Line& line : m_box12)
        if (line.code->objectName() == control)
            return line.code;
    return nullptr;
}

// Asks for No rather than Yes, so the calculation counts as on unless it was turned off. The
// answer goes to the leaving rules of boxes 3, 5 and 7.
bool frmW2::automatic() const
{
    return !optNo->isChecked();
}

// A box left holding an amount copies the list window's working index and records the amount.
void frmW2::markIndex(bool amount)
{
    // With false the index copied earlier stays, but the flag is still cleared: it speaks of the
    // box left last. Leaving box 1 with 500.00 copies the index and sets the flag; leaving box 10
    // empty after that clears the flag alone.
    if (amount)
        setBox(u"txtIndex"_s, sharedState().WorkingIndex);
    m_amountEntered = amount;
}

void frmW2::box_GotFocus(QWidget* control)
{
    auto* edit = static_cast<QLineEdit*>(control);
    const QString name = control->objectName();
    // Text that is no amount leaves the earlier remembered value standing; an empty box is
    // remembered as 0.
    const auto remember = [&](qint64& onEntry) {
        if (const auto cents = amountIn(edit->text()))
            onEntry = *cents;
    };
    // The branches exclude each other. An empty box 16 on the first state line is filled with box
    // 1's wages on entry; once it holds something, it falls through to the last branch like the
    // ordinary boxes.
    if (name == u"txt3")
        remember(m_box3OnEntry);
    else if (name == u"txt5")
        remember(m_box5OnEntry);
    else if (name == u"txt7")
        remember(m_box7OnEntry);
    else if (name == u"txt16_1" && edit->text().isEmpty())
        edit->setText(text(u"txt1"_s));
    else
        vexa::ui::showHint(edit);
}

// Filters a key before the box takes it: k set to 0 swallows the key, k left alone lets it
// through, and 8 is Backspace. Each group returns, so a box obeys one rule; boxes known by name
// come first, then state codes, then amounts.
void frmW2::box_KeyPress(QWidget* control, int& k)
{
    auto* edit = static_cast<QLineEdit*>(control);
    const QString name = control->objectName();
    // With no payer shown, a key in the SSN, first name or last name brings up the quick reference
    // hint and is not filtered any further.
    const bool noPayer = text(u"txtAddress1"_s).trimmed().isEmpty();
    if (name == u"txtSSN" || name == u"txtComp_ID") {
        if (name == u"txtSSN" && noPayer) {
            morvconst::ShowQuickReferenceHint();
            return;
        }
        // The EIN box shows the payer's number and takes only its mask's keys; a locked SSN takes none.
        if (edit->isReadOnly() && (k == 8 || name == u"txtSSN")) {
            k = 0;
            return;
        }
        const bool ssn = name == u"txtSSN";
        // The lengths are those of the finished numbers: nine digits with two dashes make 11
        // characters for an SSN, and with one dash 10 for an EIN.
        vexa::ui::applyFormattedKey(
            edit, k, { ssn ? &morvconst::FormatSSN : &morvconst::FormatEIN, u"-"_s, ssn ? 11 : 10 });
        return;
    }
    if (name == u"txtFName" || name == u"txtLName") {
        if (noPayer)
            morvconst::ShowQuickReferenceHint();
        else if (refusedNameKey(k))
            k = 0;
        return;
    }
    // The initial is put in upper case as it is typed, while the suffix keeps the case given, so
    // that Jr stays Jr.
    if (name == u"txtMI" || name == u"txtSuffix") {
        if (refusedNameKey(k))
            k = 0;
        else if (name == u"txtMI" && k > 0)
            k = QChar(k).toUpper().unicode();
        return;
    }
    if (name == u"txtVoid") {
        // Backspace is swallowed here, so the void mark changes by its click. The three marks
        // below let Backspace through, because a click on them can only set the X and never takes
        // it away.
        if (k != 'X' && k != 'x')
            k = 0;
        return;
    }
    if (name == u"txtStat_E" || name == u"txtRetire" || name == u"txtSickPay") {
        if (k != 8 && k != 'X' && k != 'x')
            k = 0;
        return;
    }
    if (name.startsWith(u"txtYear")) {
        if (k < '0' || k > '9')
            k = 0;
        return;
    }
    // The second argument picks the box of the line to match: false for the state code, true for
    // the state ID. box_LostFocus asks with both.
    if (stateLineOf(control, false)) {
        screen::stateCodeKey(k);
        return;
    }
    // Amount boxes are known by their kind in the form's descriptor, so a new amount box is
    // filtered without a change here. Boxes of another kind take the key as typed.
    if (const Box* b = boxOf(control); b && b->kind == BoxKind::Amount)
        screen::amountKey(k);
}

void frmW2::box_LostFocus(QWidget* control)
{
    auto* edit = static_cast<QLineEdit*>(control);
    // A box left shows its hint no more, even one the focus is given back from.
    const bool showedHint = vexa::ui::dropHint(edit);
    // While the focus is being handed back to a refused box, the box it comes from is not judged;
    // otherwise one refusal could set off another.
    if (m_givingFocusBack)
        return;
    const QString name = control->objectName();
    if (name == u"txtSSN")
        return txtSSN_LostFocus();
    if (name == u"txtEmp_City")
        return txtEmp_City_LostFocus();
    // A box that showed its hint was empty, so there is nothing to judge. The city line has a hint
    // too and must be handled before this test, or leaving it empty would never reach its warning.
    if (showedHint || name.startsWith(u"txtYear"))
        return;
    // The key filter lets a small x through, so it is raised here: the delete in Form_Unload looks
    // for VOID = 'X'.
    if (name == u"txtVoid" || name == u"txtStat_E" || name == u"txtRetire" || name == u"txtSickPay")
        return edit->setText(edit->text().toUpper());
    if (name == u"Text14_1" || name == u"Text14_2")
        return markIndex(!edit->text().isEmpty());
    if (const StateLine* line = stateLineOf(control, false))
        return state_LostFocus(*line);
    if (const StateLine* line = stateLineOf(control, true))
        return stateId_LostFocus(*line);
    // acceptAmount is asked last, and for amount boxes only. When it says no, the leaving rule
    // does not run, so no tax is worked out from a refused text.
    if (const Box* b = boxOf(control); b && b->kind == BoxKind::Amount && acceptAmount(edit))
        amount_LostFocus(edit);
}

// Boxes 3, 4, 5 and 7 go to methods of their own. The others are formatted and then treated as the
// table says.
void frmW2::amount_LostFocus(QLineEdit* edit)
{
    const QString name = edit->objectName();
    if (name == u"txt3")
        return txt3_LostFocus();
    if (name == u"txt4")
        return txt4_LostFocus();
    if (name == u"txt5")
        return txt5_LostFocus();
    if (name == u"txt7")
        return txt7_LostFocus();
    // A control not listed, such as txt6 or txt17_1, falls to Format. The two conditional rules
    // part on a box whose text is worth 0: in box 10 it counts as filled, in box 1 it does not
    // count as an amount.
    static const QHash<QString, AmountLeave> rules {
        { u"txt1"_s, AmountLeave::IndexIfAbove0 },
        { u"txt2"_s, AmountLeave::IndexIfAbove0 },
        { u"txt8"_s, AmountLeave::Flag },
        { u"txt10"_s, AmountLeave::IndexIfFilled },
        { u"txt11"_s, AmountLeave::IndexIfFilled },
        { u"txt13Line1"_s, AmountLeave::IndexIfFilled },
        { u"txt13Line2"_s, AmountLeave::IndexIfFilled },
        { u"txt13Line3"_s, AmountLeave::IndexIfFilled },
        { u"txt13Line4"_s, AmountLeave::IndexIfFilled },
        { u"txt16_1"_s, AmountLeave::Flag },
        { u"txt16_2"_s, AmountLeave::Flag },
        { u"txt18_1"_s, AmountLeave::IndexAlways },
        { u"txt18_2"_s, AmountLeave::Flag },
    };
    edit->setText(screen::formattedAmount(edit->text()));
    const bool filled = !edit->text().isEmpty();
    switch (rules.value(name, AmountLeave::Format)) {
    case AmountLeave::Format:
        break;
    case AmountLeave::Flag:
        m_amountEntered = filled;
        break;
    case AmountLeave::IndexIfFilled:
        markIndex(filled);
        break;
    case AmountLeave::IndexIfAbove0:
        markIndex(centsOf(edit->text()) > 0);
        break;
    case AmountLeave::IndexAlways:
        // Copied even when the box was left empty, which markIndex would not do.
        setBox(u"txtIndex"_s, sharedState().WorkingIndex);
        m_amountEntered = filled;
        break;
    }
    // Box 1 is the first state line's wages once that line has its state ID.
    if (name == u"txt1" && !text(u"txtStateID1"_s).isEmpty() && text(u"txt16_1"_s).isEmpty())
        setBox(u"txt16_1"_s, edit->text());
}

namespace {

// Box 4 or 6 as a leaving rule left it.
void applyTax(QLineEdit* tax, const w2::TaxBoxLeave& leave)
{
    // Two outcomes change the box; with any other the tax stays as it is, so a figure typed by
    // hand is not lost.
    if (leave.tax == w2::TaxBoxLeave::Tax::Empty)
        tax->clear();
    else if (leave.tax == w2::TaxBoxLeave::Tax::Set)
        tax->setText(Cents::format(leave.taxCents));
}

} // namespace

// A box that holds no amount was refused on leaving it; the save names it again.
void frmW2::txt3_LostFocus()
{
    // Runs in a fixed order: clear box 4 if the rule says so, correct box 3 and explain, format
    // it, record the index, and write the new tax last.
    QLineEdit* box3 = box(u"txt3"_s);
    const auto cents = amountIn(box3->text());
    if (!cents)
        return;
    const w2::TaxBoxLeave leave = w2::leaveBox3(*cents, centsOf(text(u"txt7"_s)), m_box3OnEntry, automatic());
    if (leave.tax == w2::TaxBoxLeave::Tax::Empty)
        box(u"txt4"_s)->clear();
    if (!leave.message.isEmpty()) {
        // leave.box is read without a test, so a result of leaveBox3 that carries a message must
        // also carry the amount to put in the box. It is written before the message opens, so the
        // user reads the words beside the corrected figure.
        box3->setText(Cents::format(*leave.box, Cents::plain));
        prompts().MsgBox(leave.message, vbOKOnly + vbInformation);
    }
    box3->setText(screen::formattedAmount(box3->text()));
    // Judges the amount box 3 ends up with: the corrected one if the rule gave one, otherwise the
    // one typed.
    markIndex(leave.box.value_or(*cents) > 0);
    // The Empty outcome was carried out before the message, so only a new figure is left to write.
    if (leave.tax == w2::TaxBoxLeave::Tax::Set)
        applyTax(box(u"txt4"_s), leave);
}

void frmW2::txt4_LostFocus()
{
    QLineEdit* box4 = box(u"txt4"_s);
    box4->setText(screen::formattedAmount(box4->text()));
    // Only an amount above the year's maximum is refused; the maximum itself passes. The box is
    // formatted first, so a refused figure is shown laid out as well.
    if (centsOf(box4->text()) > taxyear::socialSecurityTaxMaxCents)
        refuseLeaving(box4, w2::box4Message());
}

void frmW2::txt5_LostFocus()
{
    QLineEdit* box5 = box(u"txt5"_s);
    const auto cents = amountIn(box5->text());
    if (!cents)
        return;
    const w2::TaxBoxLeave leave = w2::leaveBox5(*cents, m_box5OnEntry, automatic());
    if (leave.tax == w2::TaxBoxLeave::Tax::Empty)
        box(u"txt6"_s)->clear();
    box5->setText(screen::formattedAmount(box5->text()));
    // Unlike box 3, box 5 copies the index whatever it holds, and the flag follows whether any
    // text is left rather than whether it is above 0.
    setBox(u"txtIndex"_s, sharedState().WorkingIndex);
    m_amountEntered = !box5->text().isEmpty();
    if (leave.tax == w2::TaxBoxLeave::Tax::Set)
        applyTax(box(u"txt6"_s), leave);
}

void frmW2::txt7_LostFocus()
{
    QLineEdit* box7 = box(u"txt7"_s);
    const auto cents = amountIn(box7->text());
    if (!cents)
        return;
    box7->setText(screen::formattedAmount(box7->text()));
    markIndex(*cents > 0);
    // The tips are judged together with the wages. If box 3 or box 5 holds text that is no amount,
    // the rule is not asked and box 4 stays as it was.
    const auto box3 = amountIn(text(u"txt3"_s));
    const auto box5 = amountIn(text(u"txt5"_s));
    if (!box3 || !box5)
        return;
    const w2::TaxBoxLeave leave = w2::leaveBox7(*box3, *box5, *cents, m_box7OnEntry, automatic());
    // Refused, box 4 keeps what it held: a tax of tips the wages cannot take is no tax. The sum is
    // mended in box 3 or 5 as well.
    if (!leave.message.isEmpty()) {
        refuseLeaving(box7, leave.message, { .judgedWith = { u"SS_WAGES"_s, u"MED_WAGES"_s } });
        return;
    }
    // Social security tips are taxed in box 4 along with the wages of box 3, so box 6 is not
    // touched here.
    applyTax(box(u"txt4"_s), leave);
}

void frmW2::box_Click(QWidget* control)
{
    auto* edit = static_cast<QLineEdit*>(control);
    if (control->objectName() != u"txtVoid") {
        edit->setText(u"X"_s);
        return;
    }
    toggleVoid(edit);
}

// Only a full 11 characters are judged; an empty or unfinished number is let go without a message.
// During entry the number is then looked up, and when it belongs to a known recipient the focus
// jumps to box 1, past the name and address.
void frmW2::txtSSN_LostFocus()
{
    const QString tin = text(u"txtSSN"_s);
    if (tin.size() == 11 && !morvconst::IsValidSSN(tin, true)) {
        refuseLeaving(box(u"txtSSN"_s), Refusal { .invalidSsn = true });
        return;
    }
    if (!sharedState().EntryState)
        return;
    if (showKnownRecipient(tin))
        box(u"txt1"_s)->setFocus();
}

void frmW2::txtEmp_City_LostFocus()
{
    QLineEdit* line = box(u"txtEmp_City"_s);
    // Without a street the city line is not judged at all, so an employee can be left with no
    // address.
    if (text(u"txtEmp_Address1"_s).isEmpty())
        return;
    // No save asks for the line: an empty one is a warning, told once.
    if (line->text().isEmpty()) {
        refuseLeaving(line, u"Please enter a valid City, State, and ZIP code.\r\n"_s, { .warns = true });
        return;
    }
    acceptCityLine(line);
}

// The steps build on each other: the code must be accepted before its ID is looked up, and the
// wages are filled in only once an ID is there. With 500.00 in box 1 and an ID just found, an
// empty box 16 on this line receives 500.00.
void frmW2::state_LostFocus(const StateLine& line)
{
    if ((text(u"txtFName"_s).isEmpty() && text(u"txtAddress1"_s).isEmpty())
        || text(line.stateControl).isEmpty())
        return;
    if (!acceptState(box(line.stateControl)))
        return;
    lookUpStateId(line);
    const QString wages = controlOf(line.income);
    if (text(wages).isEmpty() && !text(line.stateIdControl).isEmpty())
        setBox(wages, text(u"txt1"_s));
}

void frmW2::stateId_LostFocus(const StateLine& line)
{
    // After a refused state code its ID is not judged, so one wrong code does not bring two
    // messages.
    if (m_stateRefused || (text(u"txtFName"_s).isEmpty() && text(u"txtAddress1"_s).isEmpty()))
        return;
    // The first line counts blanks as empty.
    const bool first = &line == &m_form.stateLines.front();
    // The first line is recognised by its address, so the caller must pass the element of
    // m_form.stateLines and not a copy. A code of CA with an ID of two blanks is refused on the
    // first line and passes on the second. Both boxes empty passes on either.
    const auto filled = [&](const QString& control) {
        return !(first ? text(control).trimmed() : text(control)).isEmpty();
    };
    // Mended in any box of the line: the save judges the line again.
    if (filled(line.stateControl) != filled(line.stateIdControl))
        refuseLeaving(box(line.stateIdControl), u"Both state code and state ID must be entered in Box 15."_s,
            { .judgedWith = lineColumns(line, line.stateId) });
}

void frmW2::refuseLeaving(QLineEdit* left, const QString& message, Refusal refusal)
{
    // The refusal arrives by value with the caller's flags, such as warns or judgedWith; only the
    // words and the column are filled in here. A control missing from m_columnOf gives an empty
    // column.
    refusal.message = message;
    refusal.focusColumn = m_columnOf.value(left->objectName());
    EntryScreenBase::refuseLeaving(left, refusal);
}

// ---- the payer and the employee ----------------------------------------------------------------------

bool frmW2::takeHandOver(bool withEmployee)
{
    // Without a row to read, the screen stays as it was and the caller learns it from false, so
    // SetCompInfo and SetInfo move no focus.
    const std::optional<screen::HandOver> row = readHandOver(withEmployee);
    if (!row)
        return false;
    static const HandOverField payer[] = { { u"txtComp_ID", u"Comp_ID", false },
        { u"txtAddress1", u"Name", true }, { u"txtComp2", u"E_Name2", true },
        { u"txtAddress2", u"Address1", true }, { u"txtAddress3", u"Address2", true },
        { u"txtCity", u"City", true }, { u"txtState", u"State", false }, { u"txtZip", u"Zip", false },
        { u"txtCompanyID", u"CompanyID", false } };
    static const HandOverField employee[] = { { u"txtPersID", u"PersID", false },
        { u"txtSSN", u"SSN", false }, { u"txtFName", u"FName", true }, { u"txtLName", u"LName", true },
        { u"txtMI", u"MName", false }, { u"txtSuffix", u"Suffix", false },
        { u"txtEmp_Address1", u"EE_Address1", true }, { u"txtEmp_Address2", u"EE_Address2", true },
        { u"txtEE_City", u"EE_City", true }, { u"txtEE_State", u"EE_State", false },
        { u"txtEE_Zip", u"EE_Zip", false }, { u"txtControl", u"CONTROLID", false } };
    // The boxes must be filled before the city line is composed: it is joined from txtCity,
    // txtState and txtZip, and whether the payer is abroad is asked with the txtCompanyID just
    // set.
    fillFromHandOver(*row, payer);
    if (withEmployee)
        fillFromHandOver(*row, employee);
    composeCityLine({ u"txtCity", u"txtState", u"txtZip", u"txtState_Zip" },
        screen::payerAbroad(text(u"txtCompanyID"_s).toInt()));
    return true;
}

void frmW2::SetCompInfo()
{
    if (takeHandOver(false))
        box(u"txtControl"_s)->setFocus();
}

// Takes over payer and employee, then finishes what the row does not bring ready: the SSN's
// dashes, the city line and the full name. The address lines are trimmed after the city line is
// composed, because composing writes one of them.
void frmW2::SetInfo()
{
    if (!takeHandOver(true))
        return;
    showSsnShaped();
    composeRecipientLine({ u"txtEE_City", u"txtEE_State", u"txtEE_Zip", u"txtEmp_City" });
    for (const char16_t* c : { u"txtEmp_Address1", u"txtEmp_Address2", u"txtEmp_City" })
        setBox(QString::fromUtf16(c), vexa::vb::Trim(text(QString::fromUtf16(c))));
    // The suffix keeps its place, so an empty one leaves a blank at the end.
    const QString middle = text(u"txtMI"_s).isEmpty() ? QString() : text(u"txtMI"_s) + u' ';
    // Ann, no initial, Lee and no suffix give "Ann Lee " with a blank at the end; with the initial
    // B it is "Ann B Lee ".
    setBox(u"txtFull"_s,
        text(u"txtFName"_s) + u' ' + middle + text(u"txtLName"_s) + u' ' + text(u"txtSuffix"_s));
    box(u"txtControl"_s)->setFocus();
}

void frmW2::showSsnShaped()
{
    // An SSN an earlier version stored without its dashes is shown laid out: an unchanged Save stores
    // it so.
    setBox(u"txtSSN"_s, tinShownAs(text(u"txtSSN"_s), true));
}

// Shows the first stored form found by the SSN, if there is one.
void frmW2::SetLineObj()
{
    if (const auto key = firstForm(wage().party.tinColumn))
        showLoaded(*key);
    // Set outside the test above, because showLoaded does not run for an employee without a stored
    // form and the label would keep its state from the employee before.
    lblSSNMessage->setVisible(text(u"txtSSN"_s).startsWith(u"000"));
}

// The base class fills the boxes first; only then can the SSN be laid out and the label follow the
// number now shown.
void frmW2::showLoaded(const FormKey& key)
{
    EntryScreenBase::showLoaded(key);
    showSsnShaped();
    lblSSNMessage->setVisible(text(u"txtSSN"_s).startsWith(u"000"));
}

// ---- saving ----------------------------------------------------------------------------------------

bool frmW2::passesChecks(const FormRecords::SaveRequest& request) const
{
    // The numbers are trimmed as w2::save trims them, so that both judge the same text. Nothing is
    // written here. A pass is no promise of a save: w2::save still asks, inside its transaction,
    // whether another employee holds the SSN.
    const FormRecords::SaveRequest trimmed = FormRecords::withTinsTrimmed(w2::form(), request);
    return !w2::checkForSave(trimmed.values)
        && FormRecords::checkForSave(w2::form(), trimmed, w2::rules()) == FormRecords::SaveOutcome::Saved;
}

std::optional<FormKey> frmW2::store(const FormRecords::SaveRequest& request)
{
    const w2::SaveResult result = w2::save(request);
    // A refusal without words is a screen with no employer or no SSN, which the list window has
    // worded before it asked for the save.
    if (result.refusal) {
        // The refusal must be looked at before the outcome, because w2::save returns on one of its
        // own checks without setting the outcome.
        refuse(*result.refusal);
        return std::nullopt;
    }
    if (result.saved.outcome == FormRecords::SaveOutcome::Saved)
        return result.saved.key;
    // The statement's own checks ran first and are the stricter; whatever the family's save refuses
    // beyond them (a city line typed in no known shape, a lock) is told as every screen tells it.
    tellUnsaved(result.saved);
    return std::nullopt;
}

// ---- clearing --------------------------------------------------------------------------------------

void frmW2::clearBoxes1To20()
{
    // The descriptor lists the void mark and the control number among the boxes, but they are no
    // amounts of the form; ClearEmp and Clear empty them by name.
    for (const Box& b : wage().boxes)
        if (b.control != u"txtVoid" && b.control != u"txtControl")
            setBox(b.control, QString());
    m_box3OnEntry = 0;
    m_box5OnEntry = 0;
}

// The employee, the payer, the void mark and the control number stay on the screen.
void frmW2::ClearBoxes()
{
    clearBoxes1To20();
    lblRecordUpdated->hide();
}

// Empties the employee with his keys and form but keeps the payer's boxes and txtCompanyID, so
// another employee of the same payer can follow. Clear() drops the payer as well.
void frmW2::ClearEmp()
{
    clearBoxes1To20();
    for (const char16_t* c : { u"txtControl", u"txtVoid", u"txtSSN", u"txtFName", u"txtLName", u"txtMI",
             u"txtSuffix", u"txtEmp_Address1", u"txtEmp_Address2", u"txtEmp_City", u"txtPersID",
             u"lblIDClient", u"txtFull", u"txtEE_City", u"txtEE_State", u"txtEE_Zip" })
        setBox(QString::fromUtf16(c), QString());
    lblTaxCount->hide();
    lblRecordUpdated->hide();
}

// The payer's key goes with the payer's boxes, so that New hands the payer over again; the employee's
// and the form's keys go with his boxes, so that an emptied screen shows no stored form.
void frmW2::Clear()
{
    clearBoxes1To20();
    for (const char16_t* c : { u"txtCompanyID", u"txtComp_ID", u"txtAddress1", u"txtComp2", u"txtAddress2",
             u"txtAddress3", u"txtState_Zip", u"txtControl", u"txtVoid", u"txtSSN", u"txtFName", u"txtLName",
             u"txtMI", u"txtSuffix", u"txtEmp_Address1", u"txtEmp_Address2", u"txtEmp_City", u"txtPersID",
             u"lblIDClient", u"txtFull", u"txtEE_City", u"txtEE_State", u"txtEE_Zip" })
        setBox(QString::fromUtf16(c), QString());
    lblTaxCount->hide();
    lblRecordUpdated->hide();
    // The chooser lists forms of the employee just cleared, so it is emptied and hidden with him.
    HideAmount();
}

// ---- the chooser -----------------------------------------------------------------------------------

void frmW2::HideAmount()
{
    Label69->hide();
    cboForm->clear();
    cboForm->hide();
}

void frmW2::ShowAmount()
{
    // Shows the chooser but does not fill it. HideAmount threw its entries away, so the list must
    // be filled anew for each employee.
    Label69->show();
    cboForm->show();
}

void frmW2::cboForm_Click(int index)
{
    showChosenForm(index);
}
