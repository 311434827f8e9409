#include "forms/screen/FormEntryScreen.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryParts.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormattedKey.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/vb/vb.h"
#include "transmittals/FormsRemoved.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;

namespace {

// A party box: its control, the column it shows (empty for the hidden parts that only compose a
// line) and where it stands; a null layout keeps it hidden.
struct PartyBox {
    QString control;
    QString column;
    BoxLayout at;
    bool readOnly = false;
};

std::vector<PartyBox> partyBoxes(const PartyColumns& p, const PartyCaptions& shown)
{
    const int w = 5100;
    return {
        { u"txtPayer"_s, p.payer.name, { 120, 600, w, 285 }, true },
        { u"txtPayer2"_s, p.payer.name2, { 120, 900, w, 285 }, true },
        { u"txtAddress1"_s, p.payer.address1, { 120, 1200, w, 285 }, true },
        { u"txtAddress2"_s, p.payer.address2, { 120, 1500, w, 285 }, true },
        { u"txt_E_CSZ"_s, p.payer.cityLine, { 120, 1800, w, 285 }, true },
        { u"txt_E_Phone"_s, p.payer.phone, { 120, 2100, w, 285 }, true },
        { u"txtFedID"_s, p.payer.federalId, { 120, 2700, 2040, 285 }, true },
        { u"txt_EE_SSN"_s, p.tinColumn, { 3180, 2700, 2040, 285 } },
        { u"txt_EE_FName"_s, p.firstName, { 120, 3300, 2040, 285 } },
        { u"txtMI"_s, p.middleName, { 2220, 3300, 360, 285 } },
        { u"txt_EE_LName"_s, p.lastName, { 2640, 3300, 1980, 285 } },
        { u"txtSuffix"_s, shown.showsSuffix ? p.suffix : QString(), { 4680, 3300, 540, 285 } },
        { u"txtName2"_s, shown.showsName2 ? p.name2 : QString(), { 120, 3660, w, 285 } },
        { u"txt_EE_Address"_s, p.address.isEmpty() ? QString() : p.address.first(), { 120, 4260, w, 285 } },
        { u"txt_EE_CSZ"_s, p.cityLine, { 120, 4860, w, 285 } },
    };
}

// Hidden boxes: the form's keys and the parts the list window hands over.
const char16_t* const hiddenBoxes[] = { u"txtCity", u"txtSt", u"txtZip", u"txtEE_City", u"txtEE_State",
    u"txtEE_Zip", u"txt_EE_Address2", u"txtIndex" };

bool isAmount(const Box* b)
{
    return b && b->kind == BoxKind::Amount;
}

bool isMark(const Box* b)
{
    return b
        && (b->kind == BoxKind::Mark || b->kind == BoxKind::CheckMark || b->kind == BoxKind::ExclusiveMark);
}

// The key rules of the number boxes (VB's KeyAscii): Backspace and Tab pass with the characters the
// kind takes.
void numberKey(int& k, const QString& others)
{
    if (k == 8 || k == 9 || (k >= 48 && k <= 57))
        return;
    if (k > 0 && k < 0x10000 && others.contains(QChar(k)))
        return;
    k = 0;
}

// A whole TIN's kind by its shape: true for an SSN, false for an EIN; nothing for any other text.
std::optional<bool> shapedKind(const QString& tin)
{
    if (BoxReader::isSsnShape(tin))
        return true;
    if (BoxReader::isEinShape(tin))
        return false;
    return std::nullopt;
}

} // namespace

FormEntryScreen::FormEntryScreen(const FormDescriptor& form, const FormRules& rules, QWidget* parent)
    : EntryScreenBase(
        form, { 12960, 7800, u"txt_EE_SSN"_s, u"txtSt"_s, form.multiplicity.countEnding }, parent)
    , m_rules(rules)
{
    buildPartyBlock();
    buildThirdParties();
    buildBoxes();
    buildEfileNotes();
    buildFixedTexts();
    orderTabs();
    open();
}

FormEntryScreen::~FormEntryScreen() = default;

// ---- building --------------------------------------------------------------------------------------

void FormEntryScreen::buildPartyBlock()
{
    const PartyColumns& p = m_form.party;
    const PartyCaptions& captions = m_form.captions;
    addCaption(u"lblPayerBlock"_s, captions.payerBlock, { 120, 120, 5100, 450 });
    for (const PartyBox& b : partyBoxes(p, captions)) {
        QLineEdit* edit = addBox(b.control, b.column, b.column.isEmpty() ? BoxLayout {} : b.at);
        edit->setReadOnly(b.readOnly);
        edit->setFocusPolicy(b.readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    }
    box(u"txtPayer2"_s)->setPlaceholderText(captions.payerName2Hint);
    box(u"txt_EE_Address"_s)->setPlaceholderText(captions.streetHint);
    // A box's length bounds what is typed into it: a longer text another path stored shows whole.
    limit(box(u"txtFedID"_s), 11);
    limit(box(u"txt_EE_SSN"_s), 11);
    limit(box(u"txtMI"_s), 1);
    limit(box(u"txtSuffix"_s), 3);
    // The street the recipient keeps on two lines of 39, split at a blank between them.
    limit(box(u"txt_EE_Address"_s), 2 * streetLineWidth + 1);
    for (const PartyBoxLength& bound : partyBoxLengths(m_form))
        for (const PartyBox& b : partyBoxes(p, captions))
            if (!b.column.isEmpty() && b.column.compare(bound.column, Qt::CaseInsensitive) == 0) {
                if (bound.typedOnly)
                    limitToEfile(box(b.control), bound.length);
                else
                    limit(box(b.control), bound.length);
            }
    box(u"txtSuffix"_s)->setToolTip(u"Suffix"_s);
    for (const QString& c : { u"txtFedID"_s, u"txt_EE_SSN"_s, u"txtMI"_s, u"txtSuffix"_s })
        box(c)->setAlignment(Qt::AlignCenter);
    addCaption(u"lblFedID"_s, captions.payerId, { 120, 2385, 2040, 300 });
    addCaption(u"lblRecipientID"_s, captions.recipientId, { 3180, 2385, 2040, 300 });
    addCaption(u"lblRecipientName"_s, captions.recipientName, { 120, 3000, 5100, 285 });
    addCaption(u"lblStreet"_s, u"Street address  (including apt.  no.)"_s, { 120, 3960, 5100, 285 });
    addCaption(u"lblCityLine"_s, u"City or town, province or state, country and ZIP or foreign postal code"_s,
        { 120, 4560, 5100, 285 });
    chkSSN = vexa::ui::make<QCheckBox>(this, u"chkSSN"_s);
    chkSSN->setText(u"SSN"_s);
    chkSSN->setChecked(true);
    // Off the Tab chain: Tab from the last box would land on it, where Space reshapes the TIN. Its
    // access key reaches it from the keyboard.
    chkSSN->setFocusPolicy(Qt::ClickFocus);
    chkSSN->setToolTip(u"SSN or FID (%1)"_s.arg(kindKey().toString(QKeySequence::NativeText)));
    // A form that takes an SSN only shows the kind it takes, and offers no other.
    if (m_form.takesSsnOnly()) {
        chkSSN->setEnabled(false);
        chkSSN->setToolTip(u"SSN: this form takes an SSN only"_s);
    }
    vexa::ui::place(chkSSN, 2220, 2700, 900, 285);

    addBox(u"lblIDClient"_s, u"ID_CLIENT"_s, {});
    addBox(u"txtCompanyID"_s, u"COMPFEDID"_s, {});
    addBox(u"txtPersID"_s, u"PERSID"_s, {});
    for (const char16_t* name : hiddenBoxes)
        addBox(QString::fromUtf16(name), {}, {});
}

void FormEntryScreen::limitToEfile(QLineEdit* edit, int length)
{
    limit(edit, length);
    // A longer line another path stored is shown whole, with the word that the e-file refuses it:
    // right of the name's and the street's captions, right below the city line (its caption fills
    // its row).
    const QString name = familyName(edit->objectName());
    const int top = name == u"txtName2" ? 3000 : name == u"txt_EE_Address" ? 3960 : 5160;
    if (name != u"txtName2" && name != u"txt_EE_Address" && name != u"txt_EE_CSZ")
        return;
    addEfileNote(edit->objectName(), { edit }, length, { 3240, top, 1980, 285 });
}

void FormEntryScreen::addEfileNote(
    const QString& control, const QList<QLineEdit*>& boxes, int length, const BoxLayout& at)
{
    QLabel* note = addCaption(u"lblEfile"_s + control.mid(3), u"Too long to e-file"_s, at);
    note->setToolTip(u"Longer than the %1 characters the e-file takes"_s.arg(length));
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);
    note->hide();
    // The e-file joins the lines of one field as the export does: trimmed, one blank between.
    const auto shows = [boxes, note, length] {
        QStringList parts;
        for (const QLineEdit* b : boxes)
            if (const QString t = vexa::vb::Trim(b->text()); !t.isEmpty())
                parts << t;
        note->setVisible(parts.join(u' ').size() > length);
    };
    for (QLineEdit* b : boxes)
        connect(b, &QLineEdit::textChanged, note, shows);
}

void FormEntryScreen::buildEfileNotes()
{
    for (const EfileField& field : efileFields(m_form)) {
        QList<QLineEdit*> boxes;
        for (const QString& column : field.columns) {
            const Box* b = m_form.findBox(column);
            if (b && b->kind != BoxKind::Amount && b->layout.width > 0)
                if (QLineEdit* edit = box(b->control))
                    boxes << edit;
        }
        if (boxes.isEmpty())
            continue;
        // Right on the first box's caption row.
        const BoxLayout first = m_form.findBox(field.columns.first())->layout;
        addEfileNote(boxes.first()->objectName(), boxes, field.length,
            { first.left, first.top - 330, std::max(first.width, 1980), 315 });
    }
}

void FormEntryScreen::buildThirdParties()
{
    for (const ThirdPartyColumns& t : m_form.party.thirdParties) {
        if (t.at.width <= 0)
            continue;
        // Two columns: the number and the names left, the street and the city line right.
        const int gap = 180;
        const int half = (t.at.width - gap) / 2;
        const int left = t.at.left;
        const int right = left + half + gap;
        const int top = t.at.top;
        const QString name = t.controlPrefix.mid(3);
        const auto add = [&](const QString& part, const QString& column, BoxLayout at, int length) {
            QLineEdit* edit = addBox(t.controlPrefix + part, column, at);
            for (const PartyBoxLength& bound : partyBoxLengths(m_form))
                if (bound.column.compare(column, Qt::CaseInsensitive) == 0)
                    length = bound.length;
            limit(edit, length);
            m_thirdPartyControls << edit->objectName();
            return edit;
        };
        addCaption(u"lbl"_s + name + u"SSN"_s, t.tinCaption, { left, top, half, 285 });
        add(u"SSN"_s, t.tin, { left, top + 285, 2040, 285 }, 11)->setAlignment(Qt::AlignCenter);
        addCaption(u"lbl"_s + name + u"Name"_s, t.nameCaption, { left, top + 660, half, 285 });
        add(u"Name"_s, t.name, { left, top + 945, half, 285 }, 40);
        add(u"Name2"_s, t.name2, { left, top + 1305, half, 285 }, 40);
        addCaption(u"lbl"_s + name + u"Street"_s, u"Street address (including apt. no.)"_s,
            { right, top, half, 285 });
        add(u"Address"_s, t.address, { right, top + 285, half, 285 }, 40);
        addCaption(u"lbl"_s + name + u"CityLine"_s,
            u"City or town, province or state, country and ZIP or foreign postal code"_s,
            { right, top + 660, half, 600 });
        const int zipWidth = 1200;
        const int stateWidth = 480;
        const int cityWidth = half - zipWidth - stateWidth - 120;
        add(u"City"_s, t.city, { right, top + 1305, cityWidth, 285 }, 40);
        add(u"State"_s, t.state, { right + cityWidth + 60, top + 1305, stateWidth, 285 }, 2)
            ->setAlignment(Qt::AlignCenter);
        add(u"Zip"_s, t.zip, { right + half - zipWidth, top + 1305, zipWidth, 285 }, 10);
        m_thirdPartyBoxes.insert(t.controlPrefix + u"SSN"_s, ThirdPartyBox::Tin);
        m_thirdPartyBoxes.insert(t.controlPrefix + u"City"_s, ThirdPartyBox::City);
        m_thirdPartyBoxes.insert(t.controlPrefix + u"State"_s, ThirdPartyBox::State);
        m_thirdPartyBoxes.insert(t.controlPrefix + u"Zip"_s, ThirdPartyBox::Zip);
    }
}

bool FormEntryScreen::thirdPartyKey(const QString& control, int& k)
{
    if (!m_thirdPartyControls.contains(control))
        return false;
    const auto found = m_thirdPartyBoxes.constFind(control);
    if (found == m_thirdPartyBoxes.cend())
        return true;
    switch (*found) {
    case ThirdPartyBox::Tin:
        vexa::ui::applyFormattedKey(box(control), k, { &morvconst::FormatSSN, u"-"_s, 11 });
        break;
    case ThirdPartyBox::City:
        break;
    case ThirdPartyBox::Zip: {
        QLineEdit* edit = box(control);
        const QString before = edit->text();
        vexa::ui::applyFormattedKey(edit, k, { &morvconst::FormatZip, u"-"_s, 10 });
        // The dash put in is the user's typing as much as the digit: the save judges what he typed.
        if (edit->text() != before)
            edit->setModified(true);
        break;
    }
    case ThirdPartyBox::State:
        screen::stateCodeKey(k);
        break;
    }
    return true;
}

bool FormEntryScreen::thirdPartyLeave(const QString& control)
{
    if (!m_thirdPartyControls.contains(control))
        return false;
    const QString shown = text(control);
    switch (m_thirdPartyBoxes.value(control, ThirdPartyBox::State)) {
    case ThirdPartyBox::Tin:
        // The save refuses it again: the user is put back once, then may go on to mend another box.
        if (shown.size() == 11 && !morvconst::IsValidSSN(shown)) {
            QLineEdit* edit = box(control);
            refuseLeaving(edit, invalidTin(true, m_columnOf.value(edit->objectName())));
        }
        break;
    case ThirdPartyBox::City:
        // The recipient's city line reader's, as the save judges it: told each time the box is left so.
        if (QLineEdit* edit = box(control); edit->isModified() && !edit->text().trimmed().isEmpty()
            && !CityLineReader::isUsCity(edit->text()))
            for (const ThirdPartyColumns& t : m_form.party.thirdParties)
                if (control.startsWith(t.controlPrefix))
                    refuseLeaving(edit, FormRecords::thirdPartyCityRefusal(t), true);
        break;
    case ThirdPartyBox::Zip: {
        QLineEdit* edit = box(control);
        // The dash the typing puts after the fifth digit, with nothing after it; still the user's typing.
        if (shown.endsWith(u'-')) {
            edit->setText(shown.chopped(1));
            edit->setModified(true);
        }
        // The ZIP code reader's, as the save judges it: told each time the box is left so.
        if (edit->isModified() && !edit->text().trimmed().isEmpty()
            && !AddressReader::zip(edit->text().trimmed()))
            refuseLeaving(edit,
                { QString::fromUtf16(AddressReader::zipMessage), QString::fromUtf16(AddressReader::zipTitle),
                    false, m_columnOf.value(control) },
                true);
        break;
    }
    case ThirdPartyBox::State:
        // The other boxes of the block (names, street) have no reader of their own here.
        if (QLineEdit* edit = box(control);
            m_thirdPartyBoxes.contains(control) && edit->isModified() && !edit->text().trimmed().isEmpty()) {
            const bool typed = edit->isModified();
            if (acceptState(edit))
                edit->setModified(typed);
        }
        break;
    }
    return true;
}

void FormEntryScreen::buildBoxes()
{
    for (const Box& b : m_form.boxes) {
        if (b.kind == BoxKind::Hidden) {
            addBox(b.control, b.column, {});
            continue;
        }
        const CodeList* codes = b.kind == BoxKind::CodeList ? m_form.findCodeList(b.column) : nullptr;
        if (codes && codes->entry == CodeList::Entry::List) {
            buildCodeList(b, *codes);
            continue;
        }
        if (codes)
            buildCodeName(*codes);
        BoxLayout at = b.layout;
        const bool mark = isMark(&b);
        const bool markBeside = mark && at.width <= 300;
        if (mark)
            at.width = 285;
        QLineEdit* edit = addBox(b.control, b.column, at);
        if (mark && b.maxLength == 1)
            vexa::ui::limitMark(edit);
        else if (b.maxLength > 0)
            limit(edit, isAmount(&b) ? screen::shownAmountLength(b.maxLength) : b.maxLength);
        if (mark)
            edit->setAlignment(Qt::AlignCenter);
        if (!b.hint.isEmpty())
            edit->setPlaceholderText(b.hint);
        const QString caption = b.caption.isEmpty() ? QString()
            : b.label.isEmpty()                     ? b.caption
                                                    : b.label + u"  "_s + b.caption;
        if (!caption.isEmpty()) {
            if (b.captionAt.width > 0)
                addCaption(u"lbl"_s + b.control.mid(3), caption, b.captionAt);
            else if (markBeside)
                addCaption(u"lbl"_s + b.control.mid(3), caption, { at.left + 345, at.top, 1680, 285 });
            else // a pixel clear of the box, so that no descender touches its border
                addCaption(u"lbl"_s + b.control.mid(3), caption,
                    { b.layout.left, b.layout.top - 330, std::max(b.layout.width, 2280) + 90, 315 });
        }
        if (isAmount(&b) && b.layout.left >= 300) {
            QLabel* dollar = addCaption(
                u"lblDollar"_s + b.control.mid(3), u"$"_s, { b.layout.left - 150, b.layout.top, 135, 285 });
            dollar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (b.column.compare(m_form.party.voidMark, Qt::CaseInsensitive) == 0 || b.has(NoTabStop))
            edit->setFocusPolicy(Qt::ClickFocus);
    }
}

void FormEntryScreen::buildCodeList(const Box& b, const CodeList& list)
{
    auto* code = vexa::ui::make<QComboBox>(this, b.control);
    code->setEditable(true);
    code->setInsertPolicy(QComboBox::NoInsert);
    code->addItem(QString());
    const bool filtered = !list.filterColumn.isEmpty();
    DbRoutines::readSnap(
        u"SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL%3 ORDER BY %2"_s.arg(
            vexa::db::quoteIdent(list.table), vexa::db::quoteIdent(list.codeColumn),
            filtered ? u" AND "_s + vexa::db::quoteIdent(list.filterColumn) + u" = ?"_s : QString()),
        filtered ? QVariantList { list.filterValue } : QVariantList {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                code->addItem(rs.value(0).toString());
        });
    vexa::ui::place(code, b.layout.left, b.layout.top - 15, b.layout.width, 315);
    m_codeLists.insert(b.control, code);
    m_columnOf.insert(b.control, b.column);
    const QString caption = b.label.isEmpty() ? b.caption : b.label + u"  "_s + b.caption;
    addCaption(u"lbl"_s + b.control.mid(3), caption,
        b.captionAt.width > 0
            ? b.captionAt
            : BoxLayout { b.layout.left, b.layout.top - 315, std::max(b.layout.width, 2280) + 90, 315 });
    buildCodeName(list);
}

void FormEntryScreen::buildCodeName(const CodeList& list)
{
    QLineEdit* name = addBox(list.nameControl, list.storedName, list.nameAt);
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    QPalette shade = name->palette();
    shade.setColor(QPalette::Base, QColor(228, 239, 250));
    name->setPalette(shade);
    name->hide();
}

void FormEntryScreen::buildFixedTexts()
{
    const int band = 6600;
    lblSelect = addCaption(
        u"lblSelect"_s, u"Click the Drop-down to select a transaction:"_s, { 120, band - 120, 5100, 285 });
    cboAmount = vexa::ui::make<QComboBox>(this, u"cboAmount"_s);
    vexa::ui::place(cboAmount, 120, band + 195, 2100, 315);
    lblTaxCount
        = addCaption(u"lblTaxCount"_s, u"This recipient has 2 forms."_s, { 2340, band + 210, 2880, 285 });
    lblRecordUpdated = addCaption(u"lblRecordUpdated"_s, QString(), { 120, band + 600, 5100, 285 });
    lblSSNMessage = addCaption(
        u"lblSSNMessage"_s, u"This SSN (FID) will not be printed."_s, { 120, band + 900, 5100, 285 });
    QPalette blue = lblSSNMessage->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblSSNMessage->setPalette(blue);

    addCaption(u"lblForm"_s, u"Form"_s, { 5400, band, 540, 285 });
    QLabel* name = addCaption(u"lblFormName"_s, m_form.shownName, { 5940, band - 60, 1560, 345 });
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    lblFormYear = addCaption(u"lblFormYear"_s, QString(), { 7560, band, 600, 285 });
    // A paper title may take two lines, centred on the form name's line.
    addCaption(u"lblFormTitle"_s, m_form.paperTitle, { 8220, band - 120, 2160, 525 })
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addCaption(u"lblOMB"_s, m_form.paperOmb, { 10440, band, 2400, 285 });
    addCaption(u"lblTreasury"_s, u"Department of Treasury - IRS"_s, { 10440, band + 390, 2400, 285 });
    addCaption(u"lblImportant"_s,
        u"This is important tax information and is being furnished to the Internal Revenue Service. "_s,
        { 5400, band + 390, 4980, 480 });
    for (std::size_t i = 0; i < m_form.notes.size(); ++i)
        addCaption(u"lblFixedNote"_s + QString::number(i + 1), m_form.notes[i].text, m_form.notes[i].at)
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSelect->hide();
    cboAmount->hide();
    lblTaxCount->hide();
    lblRecordUpdated->hide();
    lblSSNMessage->hide();
}

void FormEntryScreen::connectEvents()
{
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    const auto key = [this](QWidget* c, int& k) { box_KeyPress(c, k); };
    const auto leave = [this](QWidget* c) { box_LostFocus(c); };
    for (QLineEdit* edit : std::as_const(m_boxes)) {
        if (edit->isHidden() || edit->isReadOnly())
            continue;
        events.onKeyPress({ edit }, key);
        events.onLostFocus({ edit }, leave);
        const Box* b = boxOf(edit);
        if (familyName(edit->objectName()) != u"txtMI" && !(b && b->has(NoSelectAllOnEntry)))
            events.selectAllOnEntry({ edit });
        if (isMark(b))
            events.onClick({ edit }, [this](QWidget* c) { box_Click(c); });
    }
    for (QComboBox* code : std::as_const(m_codeLists)) {
        connect(code, &QComboBox::activated, this, [this, code](int) {
            vexa::vb::handler([&] {
                if (const CodeList* list = m_form.findCodeList(m_columnOf.value(code->objectName())))
                    showCodeName(*list);
            });
        });
    }
    connect(chkSSN, &QCheckBox::toggled, this, vexa::ui::Guarded([this] { chkSSN_Click(); }));
    // A kind the user chose stays when the box is emptied.
    connect(chkSSN, &QCheckBox::clicked, this, [this] { m_dashedKind.forget(); });
    connect(box(u"txt_EE_SSN"_s), &QLineEdit::textEdited, this, vexa::ui::Guarded([this] { tin_Change(); }));
    // Where the box cannot be turned the key is still taken, so that it types nothing into a box.
    auto* kind = new QShortcut(kindKey(), this);
    kind->setObjectName(u"kindKey"_s);
    kind->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kind, &QShortcut::activated, this, vexa::ui::Guarded([this] { kindKey_Pressed(); }));
    connect(cboAmount, &QComboBox::activated, this,
        [this](int index) { vexa::vb::handler([&] { cboAmount_Click(index); }); });
}

// ---- the boxes -------------------------------------------------------------------------------------

void FormEntryScreen::FormatAmounts()
{
    EntryScreenBase::FormatAmounts();
    setTinKind();
}

void FormEntryScreen::setTinKind()
{
    // A TIN stored without its dashes is shown in its kind's shape: an unchanged Save stores it so.
    const QString tin = text(u"txt_EE_SSN"_s);
    const QString shown = storedTinShown(
        text(u"txtCompanyID"_s).toInt(), text(u"txtPersID"_s).toInt(), tin, m_form.appendRules.tin.ssnOnly());
    if (shown != tin)
        setBox(u"txt_EE_SSN"_s, shown);
    m_dashedKind.forget();
    chkSSN->setChecked(!tinIsEin(shown));
}

void FormEntryScreen::showLoaded(const FormKey& key)
{
    EntryScreenBase::showLoaded(key);
    const QString tin = text(u"txt_EE_SSN"_s);
    lblSSNMessage->setVisible(tin.startsWith(u"000") || tin.startsWith(u"00-"));
    // Another person's SSN stored without its dashes or with a blank beside it is shown as the save
    // stores it, as the recipient's is.
    for (const ThirdPartyColumns& t : m_form.party.thirdParties)
        if (const QString control = controlOf(t.tin); !t.tin.isEmpty() && box(control))
            setBox(control, tinShownAs(text(control), true));
    showCodeNames(false);
}

bool FormEntryScreen::holdsFurtherSsn(const QLineEdit* edit) const
{
    return edit && m_thirdPartyBoxes.value(edit->objectName(), ThirdPartyBox::State) == ThirdPartyBox::Tin;
}

void FormEntryScreen::DisplayDate()
{
    if (m_form.dates.empty())
        return;
    const std::optional<FormKey> key
        = FormKey::fromText(text(u"txtCompanyID"_s), text(u"txtPersID"_s), text(u"lblIDClient"_s));
    if (!key)
        return;
    const FormRecords::Loaded loaded = FormRecords::load(m_form, *key);
    if (!loaded.found)
        return;
    for (const DateBox& date : m_form.dates)
        setBox(controlOf(date.column), loaded.values.value(date.column));
}

void FormEntryScreen::box_KeyPress(QWidget* control, int& k)
{
    const QString name = familyName(control->objectName());
    const Box* b = boxOf(control);
    const bool payerBlank = text(u"txtPayer"_s).trimmed().isEmpty();
    if (name == u"txt_EE_SSN") {
        if (payerBlank) {
            morvconst::ShowQuickReferenceHint();
            return;
        }
        tin_KeyPress(static_cast<QLineEdit*>(control), k);
        return;
    }
    if (name == u"txt_EE_FName" || name == u"txt_EE_LName" || name == u"txtName2") {
        if (payerBlank)
            morvconst::ShowQuickReferenceHint();
        return;
    }
    const auto upper = [&] {
        if (k > 0)
            k = QChar(k).toUpper().unicode();
    };
    if (name == u"txt_EE_Address") {
        if (m_form.captions.streetUpperCase)
            upper();
        return;
    }
    if (name == u"txtMI") {
        if (m_form.captions.middleInitialLettersOnly && k > 31 && k < 0x10000 && !QChar(k).isLetter())
            k = 0;
        upper();
        return;
    }
    if (thirdPartyKey(name, k))
        return;
    if (!b)
        return;
    switch (b->kind) {
    case BoxKind::Amount:
        if (!(k == 45 && b->has(SignedAmount)))
            screen::amountKey(k);
        break;
    case BoxKind::WholeNumber:
    case BoxKind::Year:
    case BoxKind::TaxYear:
        numberKey(k, {});
        break;
    case BoxKind::Quantity:
    case BoxKind::Percentage:
        numberKey(k, u"."_s);
        break;
    case BoxKind::Date:
        numberKey(k, u"/"_s);
        break;
    case BoxKind::Mark:
    case BoxKind::CheckMark:
    case BoxKind::ExclusiveMark:
        if (b->kind == BoxKind::ExclusiveMark)
            clearGroupOf(*b);
        if (k != 88 && k != 120 && !(k == 8 && b->has(BackspaceClears)))
            k = 0;
        break;
    case BoxKind::StateCode:
        screen::stateCodeKey(k);
        break;
    case BoxKind::CodeList:
        if (const CodeList* list = m_form.findCodeList(b->column);
            list && list->entry == CodeList::Entry::Digits)
            numberKey(k, {});
        else
            upper();
        break;
    case BoxKind::StateId:
    case BoxKind::UpperText:
        upper();
        break;
    default:
        break;
    }
    if (isReadKind(b->kind))
        keyKeepsReadable(static_cast<QLineEdit*>(control), b->kind, k);
}

void FormEntryScreen::box_LostFocus(QWidget* control)
{
    auto* edit = static_cast<QLineEdit*>(control);
    if (m_givingFocusBack)
        return;
    const QString name = familyName(control->objectName());
    if (name == u"txt_EE_SSN") {
        tin_LostFocus();
        return;
    }
    if (m_columnOf.value(control->objectName()).compare(m_form.party.account, Qt::CaseInsensitive) == 0) {
        edit->setText(m_form.party.accountText(edit->text()));
        return;
    }
    if (thirdPartyLeave(name))
        return;
    if (name == u"txt_EE_CSZ") {
        acceptCityLine(edit);
        return;
    }
    if (name == u"txt_EE_Address") {
        acceptStreet(edit);
        return;
    }
    const Box* b = boxOf(control);
    if (!b)
        return;
    if (isMark(b)) {
        if (b->has(MarksAnyText) && !edit->text().trimmed().isEmpty())
            edit->setText(u"X"_s);
        else
            edit->setText(edit->text().toUpper());
    } else if (const DateBox* date = m_form.findDate(b->column); date && b->kind == BoxKind::Date) {
        if (!date_LostFocus(edit, *date))
            return;
    } else if (b->kind == BoxKind::Amount) {
        if (!acceptAmount(edit))
            return;
        edit->setText(screen::formattedAmount(edit->text()));
        if (b->onLeave == BoxLeave::FormatAndMarkAmount) {
            m_amountEntered = !edit->text().isEmpty();
            if (m_amountEntered)
                setBox(u"txtIndex"_s, sharedState().WorkingIndex);
        }
    } else if (const StateLine* line = stateLineOf(control, false)) {
        state_LostFocus(*line);
    } else if (const StateLine* idLine = stateLineOf(control, true)) {
        stateId_LostFocus(*idLine);
    } else if (isReadKind(b->kind) || m_form.findCodeList(b->column)) {
        if (isReadKind(b->kind) && !acceptRead(edit, *b))
            return;
        if (const CodeList* list = m_form.findCodeList(b->column)) {
            if (const QString read = BoxReader::code(edit->text()); read != edit->text())
                edit->setText(read);
            showCodeName(*list);
        }
    }
    rule_LostFocus(b->column, control);
}

// The form's rules between boxes, kept apart from the box's own handling so that other checks on
// leaving a box run beside them.
void FormEntryScreen::rule_LostFocus(const QString& column, QWidget* left)
{
    if (const std::optional<Refusal> warning = m_rules.leave(m_form, column, values()))
        refuseLeaving(left, *warning);
}

bool FormEntryScreen::date_LostFocus(QLineEdit* edit, const DateBox& date)
{
    if (date.leaveNeedsPayer && sharedState().ListCompanyID.isEmpty())
        return false;
    if (edit->text().isEmpty())
        return true;
    const Box* b = m_form.findBox(date.column);
    const BoxReading read = readHeld(m_form, *b, edit->text(), taxyear::year);
    if (read.ok()) {
        edit->setText(*read.value);
        setBox(u"txtIndex"_s, sharedState().WorkingIndex);
        return true;
    }
    // No date the reader refuses can be saved: the box holds the user each time he leaves it.
    if (BoxReader::date(edit->text())) {
        refuseLeaving(edit, { read.refusal, read.title, false, date.column }, true);
        return false;
    }
    // Its digits are laid out as a date would be, where the layout keeps every one of them: a text
    // is never cut to look like a date.
    const QString laidOut = morvconst::FormatDate(edit->text());
    const auto digits = [](QString t) { return t.remove(QRegularExpression(u"[^0-9]"_s)); };
    if (digits(laidOut) == digits(edit->text()))
        edit->setText(laidOut);
    // A date needed only beside another box is not asked for while that box is empty.
    if (!date.requiredWhile.isEmpty() && !date.required
        && text(controlOf(date.requiredWhile)).trimmed().isEmpty())
        return false;
    refuseLeaving(edit, { read.refusal, read.title, true, date.column }, true);
    return false;
}

void FormEntryScreen::code_LostFocus(QComboBox* code)
{
    EntryScreenBase::code_LostFocus(code);
    if (const CodeList* list = m_form.findCodeList(m_columnOf.value(code->objectName())))
        showCodeName(*list);
}

void FormEntryScreen::showCodeName(const CodeList& list, bool lookUp)
{
    QLineEdit* name = box(list.nameControl);
    if (!name)
        return;
    // A stored name is shown as it was saved with the form.
    if (!lookUp && !list.storedName.isEmpty()) {
        name->setVisible(!name->text().isEmpty());
        return;
    }
    name->hide();
    name->clear();
    const QString code = text(controlOf(list.column));
    if (code.isEmpty())
        return;
    const bool filtered = !list.filterColumn.isEmpty();
    QVariantList params { code };
    if (filtered)
        params << list.filterValue;
    const QVariant found = DbRoutines::scalar(
        u"SELECT %3 FROM %1 WHERE %2 = ?%4 LIMIT 1"_s.arg(vexa::db::quoteIdent(list.table),
            vexa::db::quoteIdent(list.codeColumn), vexa::db::quoteIdent(list.nameColumn),
            filtered ? u" AND "_s + vexa::db::quoteIdent(list.filterColumn) + u" = ?"_s : QString()),
        params);
    if (!found.isValid())
        return;
    name->setText(found.toString());
    name->show();
}

void FormEntryScreen::showCodeNames(bool lookUp)
{
    for (const CodeList& list : m_form.codeLists)
        showCodeName(list, lookUp);
}

void FormEntryScreen::clearGroupOf(const Box& b)
{
    if (b.group.isEmpty())
        return;
    for (const Box& other : m_form.boxes)
        if (&other != &b && other.group == b.group)
            setBox(other.control, QString());
}

void FormEntryScreen::box_Click(QWidget* control)
{
    const QString column = m_columnOf.value(control->objectName());
    auto* edit = static_cast<QLineEdit*>(control);
    if (column.compare(m_form.party.voidMark, Qt::CaseInsensitive) == 0) {
        toggleVoid(edit);
    } else if (column.compare(m_form.finishedTest.correctedColumn, Qt::CaseInsensitive) == 0) {
        if (edit->text() != u"X") {
            ClearBoxes();
            edit->setText(u"X"_s);
        }
        m_amountEntered = true;
    } else if (const Box* b = boxOf(control)) {
        const bool set = !(b->has(TogglesOnClick) && edit->text() == u"X");
        clearGroupOf(*b);
        edit->setText(set ? u"X"_s : QString());
    }
}

void FormEntryScreen::chkSSN_Click()
{
    // Whatever turns the box on a form that takes an SSN only (a TIN loaded or pasted in an EIN's
    // shape), it stays on SSN, and the TIN stays as it came, for the save to refuse.
    if (m_form.takesSsnOnly() && !chkSSN->isChecked()) {
        const QSignalBlocker quiet(chkSSN);
        chkSSN->setChecked(true);
        return;
    }
    const bool ssn = chkSSN->isChecked();
    chkSSN->setText(ssn ? u"SSN"_s : u"FID"_s);
    // On a stored form the reshaped TIN is the recipient's corrected one, which the save carries.
    setBox(u"txt_EE_SSN"_s, tinShapedAs(text(u"txt_EE_SSN"_s), ssn));
}

void FormEntryScreen::kindKey_Pressed()
{
    // A click by the program moves no focus: the box takes the focus from the mouse alone.
    if (chkSSN->isVisible() && chkSSN->isEnabled())
        chkSSN->click();
}

void FormEntryScreen::tin_KeyPress(QLineEdit* edit, int& k)
{
    // A whole TIN typed over is a new one: it goes as though erased first, and with it a kind its dash
    // set, so the key is read as the first of a new TIN.
    vexa::ui::eraseTypedOver(edit, k, u"-"_s);
    // A dash where only the other kind has one turns the box over: an EIN typed with its dash is a
    // business's, kept so, never the person an SSN's layout would make of its digits.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (chkSSN->isEnabled() && !edit->isReadOnly())
        if (const std::optional<TinTurned> turned = tinKeyTyped(edit->text(), at,
                int(edit->selectedText().size()), k, chkSSN->isChecked(), m_form.appendRules.tin.ssnOnly())) {
            m_dashedKind.turned(chkSSN->isChecked());
            chkSSN->setChecked(turned->ssn);
            edit->setText(turned->text);
            edit->setCursorPosition(turned->caret);
            k = 0;
            return;
        }
    vexa::ui::applyFormattedKey(
        edit, k, { chkSSN->isChecked() ? &morvconst::FormatSSN : &morvconst::FormatEIN, u"-"_s, 11 });
}

void FormEntryScreen::tin_Change()
{
    // Emptied by the user: a kind his dash set goes, and the box is as it was before that dash.
    if (!text(u"txt_EE_SSN"_s).isEmpty())
        return;
    if (const std::optional<bool> before = m_dashedKind.emptied(); before && *before != chkSSN->isChecked())
        chkSSN->setChecked(*before);
}

void FormEntryScreen::tin_LostFocus()
{
    const QString tin = text(u"txt_EE_SSN"_s);
    // A whole TIN pasted in the other kind's shape: the box follows it, as a load sets it.
    if (shapedKind(tin).value_or(chkSSN->isChecked()) != chkSSN->isChecked())
        setTinKind();
    const NameAndTinRules& rules = m_form.nameAndTin;
    // The save refuses a number of this shape: the user is put back once, then goes on as he likes.
    if (m_form.takesSsnOnly() && shapedKind(tin) == false && !rules.tinLeaveWarning.isEmpty()
        && refuseLeaving(
            box(u"txt_EE_SSN"_s), { rules.tinLeaveWarning, programTitle(), false, m_form.party.tinColumn }))
        return;
    // Only a whole number is told on leaving, a short or misshapen one waits for the save; the save
    // refuses it again, so the user is put back once, then may go on to mend another box.
    const TinReading::Fault fault = readTin(m_form.appendRules, tin, false).fault;
    if (fault == TinReading::InvalidSsn || fault == TinReading::InvalidEin) {
        refuseLeaving(
            box(u"txt_EE_SSN"_s), invalidTin(fault == TinReading::InvalidSsn, m_form.party.tinColumn));
        return;
    }
    if (!sharedState().EntryState)
        return;
    if (!m_form.captions.looksUpTypedTin || !showKnownRecipient(tin)) {
        box(u"txt_EE_FName"_s)->setFocus();
        return;
    }
    // A known recipient's form starts at the box the form names, else at its first amount.
    const QString first = m_form.captions.knownTinFocus;
    for (const Box& b : m_form.boxes)
        if (first.isEmpty() ? b.kind == BoxKind::Amount : b.column.compare(first, Qt::CaseInsensitive) == 0) {
            focusBox(b.control);
            return;
        }
}

Refusal FormEntryScreen::invalidTin(bool ssn, const QString& column) const
{
    if (ssn)
        return { morvconst::InvalidSSNMessage(false), programTitle() + u" - Invalid SSN"_s, true, column };
    return { u"Please enter a valid EIN."_s, programTitle() + u" - Invalid EIN"_s, true, column };
}

Refusal FormEntryScreen::invalidTinRefusal(bool ssn) const
{
    return invalidTin(ssn, refusedTinColumn());
}

QString FormEntryScreen::refusedTinColumn() const
{
    // The save judges the recipient's number first, then the others the form names.
    if (readTin(m_form.appendRules, text(u"txt_EE_SSN"_s), false).ok())
        for (const ThirdPartyColumns& t : m_form.party.thirdParties) {
            const QString tin = text(controlOf(t.tin));
            if (!t.tin.isEmpty() && !tin.trimmed().isEmpty() && !morvconst::IsValidSSN(tin))
                return t.tin;
        }
    return m_form.party.tinColumn;
}

void FormEntryScreen::state_LostFocus(const StateLine& line)
{
    const QString code = text(line.stateControl);
    if (text(u"txtPayer"_s).isEmpty() || code.isEmpty())
        return;
    if (acceptState(box(line.stateControl)))
        lookUpStateId(line);
}

void FormEntryScreen::stateId_LostFocus(const StateLine& line)
{
    if (m_stateRefused || !m_form.statePairRequired)
        return;
    if (text(line.stateControl).isEmpty() == text(line.stateIdControl).isEmpty())
        return;
    // The save refuses the line again: the user is put back once, then may go on to mend it, in any
    // box of the line.
    refuseLeaving(box(line.stateIdControl),
        { .message = statePairMessage(line),
            .focusColumn = m_form.statePairFocusesState ? line.state : line.stateId,
            .judgedWith = lineColumns(line, line.stateId) });
}

QString FormEntryScreen::statePairMessage(const StateLine& line) const
{
    return FormRecords::statePairMessage(m_form, line);
}

// ---- payer and recipient ---------------------------------------------------------------------------

bool FormEntryScreen::readTempInfo(bool withRecipient)
{
    const std::optional<screen::HandOver> row = readHandOver(withRecipient);
    if (!row)
        return false;
    const auto t = [&](const char16_t* c) { return row->value(QString::fromUtf16(c)); };
    setBox(u"txtFedID"_s, t(u"Comp_ID").isEmpty() ? t(u"E_SSN") : t(u"Comp_ID"));
    static const HandOverField payer[] = { { u"txtPayer", u"Name", true }, { u"txtPayer2", u"E_Name2", true },
        { u"txtAddress1", u"Address1", true }, { u"txtAddress2", u"Address2", true },
        { u"txtCity", u"City", true }, { u"txtSt", u"State", false }, { u"txtZip", u"Zip", false },
        { u"txt_E_Phone", u"Phone", false }, { u"txtCompanyID", u"CompanyID", false } };
    static const HandOverField recipient[] = { { u"txt_EE_SSN", u"SSN", false },
        { u"txt_EE_LName", u"LName", true }, { u"txt_EE_FName", u"FName", true },
        { u"txtMI", u"MName", false }, { u"txtSuffix", u"Suffix", false }, { u"txtName2", u"EE_Name2", true },
        { u"txt_EE_Address", u"EE_Address1", true }, { u"txt_EE_Address2", u"EE_Address2", true },
        { u"txtEE_City", u"EE_City", true }, { u"txtEE_State", u"EE_State", false },
        { u"txtEE_Zip", u"EE_Zip", false }, { u"txtPersID", u"PersID", false } };
    fillFromHandOver(*row, payer);
    if (!withRecipient)
        return true;
    fillFromHandOver(*row, recipient);
    if (!m_form.party.account.isEmpty())
        setBox(controlOf(m_form.party.account), t(u"CONTROLID"));
    return true;
}

// The city, state and ZIP line of the payer from its parts, foreign addresses by the province, postal
// code and country kept on its row; the recipient's as every road composes his.
void FormEntryScreen::composeCityLine(bool payer)
{
    const int companyId = text(u"txtCompanyID"_s).toInt();
    if (payer)
        EntryScreenBase::composeCityLine(
            { u"txtCity", u"txtSt", u"txtZip", u"txt_E_CSZ" }, screen::payerAbroad(companyId));
    else
        composeRecipientLine({ u"txtEE_City", u"txtEE_State", u"txtEE_Zip", u"txt_EE_CSZ" });
}

void FormEntryScreen::SetCompInfo()
{
    if (!readTempInfo(false))
        return;
    composeCityLine(true);
    focusTIN();
}

void FormEntryScreen::SetInfo()
{
    if (!readTempInfo(true))
        return;
    composeCityLine(true);
    composeCityLine(false);
    const QString street
        = (text(u"txt_EE_Address"_s).trimmed() + u' ' + text(u"txt_EE_Address2"_s).trimmed());
    setBox(u"txt_EE_Address"_s, street.trimmed());
    setBox(u"txt_EE_Address2"_s, QString());
    setBox(u"txt_EE_CSZ"_s, text(u"txt_EE_CSZ"_s).trimmed());
    setTinKind();
    for (const Box& b : m_form.boxes)
        if (b.kind == BoxKind::Amount) {
            box(b.control)->setFocus();
            break;
        }
}

void FormEntryScreen::SetLineObj()
{
    showLoaded(firstForm(m_form.party.tinColumn).value_or(FormKey {}));
}

// ---- saving ----------------------------------------------------------------------------------------

bool FormEntryScreen::passesChecks(const FormRecords::SaveRequest& request) const
{
    return FormRecords::checkForSave(m_form, FormRecords::withTinsTrimmed(m_form, request), m_rules)
        == FormRecords::SaveOutcome::Saved;
}

std::optional<FormKey> FormEntryScreen::store(const FormRecords::SaveRequest& request)
{
    // The payer's state numbers the form's lines record go with the save, in its transaction.
    auto tx = dbObj().transaction();
    FormRecords::SaveResult result;
    if (!recordPayerStateIds(request)) {
        sharedState().FormSaved = false;
        result.outcome = FormRecords::SaveOutcome::Failed;
    } else {
        // A save that removes the form: the transmittals that counted it follow the forms left, as
        // they do every other removal's.
        const FormKey& key = request.values.key;
        std::optional<vexa::transmittals::CountedForms> counted;
        const bool removes = request.mode == FormRecords::SaveRequest::Existing
            && FormRecords::saveRemoves(m_form, request.values) != FormRecords::SaveRemoves::Nothing;
        if (removes)
            counted = vexa::transmittals::countedForms(
                { .payer = key.companyId, .persId = key.persId, .form = &m_form, .clientId = key.clientId });
        result
            = removes && !counted ? FormRecords::SaveResult {} : FormRecords::save(m_form, request, m_rules);
        const bool followed
            = !(result.outcome == FormRecords::SaveOutcome::Saved && result.removed && counted)
            || vexa::transmittals::followForms(key.companyId, *counted);
        if (result.outcome == FormRecords::SaveOutcome::Saved && (!followed || !tx.commit())) {
            sharedState().FormSaved = false;
            sharedState().NewFormAdded = false;
            result.outcome = FormRecords::SaveOutcome::Failed;
        }
    }
    if (result.outcome != FormRecords::SaveOutcome::Saved) {
        tellUnsaved(result);
        return std::nullopt;
    }
    return result.key;
}

bool FormEntryScreen::recordPayerStateIds(const FormRecords::SaveRequest& request)
{
    const FormValues& v = request.values;
    Refusal unused;
    if (FormRecords::checkForSave(m_form, request, m_rules, &unused) != FormRecords::SaveOutcome::Saved)
        return true; // the save words the refusal and writes nothing
    const QString payer = morvconst::ApostropheToQuote(v.value(m_form.party.payer.name).trimmed());
    for (const StateLine& line : m_form.stateLines)
        if (line.recordsPayerStateId
            && !modCompany::ensureStateId(
                v.value(m_form.party.payer.federalId), payer, v.value(line.state), v.value(line.stateId)))
            return false;
    return true;
}

// ---- clearing --------------------------------------------------------------------------------------

void FormEntryScreen::ClearBoxes()
{
    for (const Box& b : m_form.boxes)
        if ((m_form.clearsAccount || b.column.compare(m_form.party.account, Qt::CaseInsensitive) != 0)
            && b.column.compare(m_form.party.secondTinNotice, Qt::CaseInsensitive) != 0)
            setBox(b.control, QString());
    for (const QString& c : std::as_const(m_thirdPartyControls))
        setBox(c, QString());
    showCodeNames();
    lblRecordUpdated->hide();
}

void FormEntryScreen::showBoxes(const QStringList& texts)
{
    EntryScreenBase::showBoxes(texts);
    showCodeNames(false);
}

void FormEntryScreen::ClearEmp()
{
    ClearBoxes();
    for (const QString& c :
        { u"txtIndex"_s, u"txtPersID"_s, u"txtCity"_s, u"txtSt"_s, u"txtZip"_s, u"txtEE_City"_s,
            u"txtEE_State"_s, u"txtEE_Zip"_s, u"txt_EE_SSN"_s, u"txt_EE_FName"_s, u"txt_EE_LName"_s,
            u"txtMI"_s, u"txtSuffix"_s, u"txtName2"_s, u"txt_EE_Address"_s, u"txt_EE_CSZ"_s })
        setBox(c, QString());
    for (const Box& b : m_form.boxes)
        setBox(b.control, QString());
    // The next recipient starts as a person, whatever kind the last one was.
    setTinKind();
    lblTaxCount->hide();
}

void FormEntryScreen::Clear()
{
    ClearEmp();
    for (const QString& c : { u"txt_EE_Address2"_s, u"txtCompanyID"_s, u"txtPayer"_s, u"txtPayer2"_s,
             u"txtAddress1"_s, u"txtAddress2"_s, u"txt_E_CSZ"_s, u"txt_E_Phone"_s, u"txtFedID"_s })
        setBox(c, QString());
    HideAmount();
}

// ---- the chooser -----------------------------------------------------------------------------------

void FormEntryScreen::HideAmount()
{
    lblSelect->hide();
    cboAmount->clear();
    cboAmount->hide();
    lblTaxCount->hide();
}

void FormEntryScreen::ShowAmount()
{
    lblSelect->show();
    cboAmount->show();
    showTaxCount();
}

void FormEntryScreen::cboAmount_Click(int index)
{
    showChosenForm(index);
}

// ---- what the list window reads --------------------------------------------------------------------

bool FormEntryScreen::tinIsSSN() const
{
    // The kind a whole TIN shown has, whatever brought it there; one the save refuses is judged by
    // the kind the box says.
    return shapedKind(text(u"txt_EE_SSN"_s)).value_or(chkSSN->isChecked());
}

void FormEntryScreen::setTINLocked(bool locked)
{
    EntryScreenBase::setTINLocked(locked);
    // A further form of the recipient shown keeps his TIN, and with it his kind.
    chkSSN->setEnabled(!locked && !m_form.takesSsnOnly());
}
