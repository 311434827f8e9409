#include "forms/screen/EntryScreenBase.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/Cents.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/TinReader.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/VbEvents.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"
#include "transmittals/FormsRemoved.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>

#include <utility>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;

EntryScreenBase::EntryScreenBase(const FormDescriptor& form, Shape shape, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_tinControl(std::move(shape.tinControl))
    , m_payerStateControl(std::move(shape.payerStateControl))
    , m_countEnding(std::move(shape.countEnding))
{
    setObjectName(form.windowName);
    setWindowTitle(u"Tax Form "_s + form.shownName);
    setFixedSize(vexa::ui::twipsSize(shape.width, shape.height));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

EntryScreenBase::~EntryScreenBase() = default;

// ---- building --------------------------------------------------------------------------------------

QLineEdit* EntryScreenBase::addBox(const QString& control, const QString& column, const BoxLayout& at)
{
    const QString name = named(control);
    auto* edit = vexa::ui::make<QLineEdit>(this, name);
    if (at.width > 0) {
        vexa::ui::place(edit, at.left, at.top, at.width, at.height);
    } else {
        edit->hide();
        edit->setFocusPolicy(Qt::NoFocus);
    }
    // No box takes a control or an invisible character, typed or pasted: printed or exported, it
    // would break the line or hide in it. A key typing one is refused as its paste is.
    vexa::ui::refuseTyped(edit, BoxReader::hasControl);
    m_boxes.insert(name, edit);
    if (!column.isEmpty())
        m_columnOf.insert(name, column);
    return edit;
}

QLabel* EntryScreenBase::addCaption(const QString& name, const QString& text, const BoxLayout& at)
{
    auto* label = vexa::ui::make<QLabel>(this, name);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    vexa::ui::place(label, at.left, at.top, at.width, at.height);
    // A caption stands on the box below it: a pixel, where its lines leave one, keeps its
    // descenders off the box's border.
    const QRect needs = label->fontMetrics().boundingRect(
        QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    if (needs.height() < label->height())
        label->setContentsMargins(0, 0, 0, 1);
    return label;
}

void EntryScreenBase::open()
{
    Timer1 = new vexa::ui::BlinkTimer(
        [this](int ticks) { vexa::vb::handler([&] { Timer1_Timer(ticks); }); }, this);
    connectEvents();
    vexa::ui::VbEvents& events = vexa::ui::VbEvents::of(this);
    for (QLineEdit* edit : std::as_const(m_boxes))
        if (!edit->isHidden() && !edit->isReadOnly())
            events.onPaste(
                { edit }, [this](QWidget* c, const QString& t) { pasteInto(static_cast<QLineEdit*>(c), t); });
    // A code list's box is a box like the others: typed no longer than its length, pasted through its
    // reader, and read on leaving.
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it) {
        QComboBox* code = codeList(it.key());
        if (!code || code == formChooser() || !code->lineEdit())
            continue;
        if (const Box* b = m_form.findBox(it.value()))
            limit(code->lineEdit(), b->maxLength);
        vexa::ui::refuseTyped(code->lineEdit(), BoxReader::hasControl);
        events.onLostFocus({ code }, [this](QWidget* c) { code_LostFocus(static_cast<QComboBox*>(c)); });
        events.onPaste(
            { code }, [this, code](QWidget*, const QString& t) { pasteInto(code->lineEdit(), t); });
    }
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));
    vexa::ui::FitTexts(this);
    vexa::ui::MakeChildWindow(this);
    Form_Load();
}

// ---- window events ---------------------------------------------------------------------------------

void EntryScreenBase::Form_Load()
{
    lblFormYear->setText(QString::number(taxyear::year));
    screen::openBesideList(this);
    Clear();
    DisplayCount();
    Timer1->stop();
    vexa::ui::BlinkService::instance().setTicks(0);
    m_amountEntered = false;
}

void EntryScreenBase::Form_Activate()
{
    if (Shell* s = shell())
        s->setStatusText(windowTitle());
    DisplayCount();
}

bool EntryScreenBase::letGo()
{
    // The list window drives the screen's saves: it asks, and saves through its own Save.
    auto* list = dynamic_cast<DataListWindow*>(Forms::loaded(u"frmDataList"_s));
    bool goes = true;
    vexa::vb::handler([&] { goes = !list || list->letShownFormGo(m_form.key); });
    return goes;
}

void EntryScreenBase::closeEvent(QCloseEvent* event)
{
    // However the screen goes (its own close box, the main window's sweep), typing not saved is
    // offered for saving first; kept, the screen stays.
    if (!letGo()) {
        event->ignore();
        return;
    }
    if (Shell* s = shell())
        s->setStatusText(QString());
    QWidget::closeEvent(event);
}

void EntryScreenBase::Timer1_Timer(int ticks)
{
    const bool wasOn = ticks < 6 && vexa::ui::FlipFlash();
    // A form that is not filed electronically is printed and mailed: its screen flashes its window,
    // and its caption alternates between the form's name and the notice, which it keeps at the end.
    if (!m_form.exportable && !m_form.transmittal) {
        QString title = noticeTitle(true);
        if (ticks < 6) {
            QApplication::alert(this);
            if (!wasOn)
                title = u"Tax Form "_s + m_form.shownName;
        } else if (ticks == 6) {
            title = noticeTitle(false);
        }
        setWindowTitle(title);
    }
    screen::blinkStatus(lblRecordUpdated, ticks, wasOn, { updatedText(), addedText() }, Timer1,
        palette().color(QPalette::WindowText));
}

QString EntryScreenBase::noticeTitle(bool withPeriod) const
{
    return u"Tax Form "_s + m_form.shownName
        + u" --- This software does not support E-File for this form type"_s
        + (withPeriod ? u"."_s : QString());
}

void EntryScreenBase::showFilingNotice()
{
    if (m_form.exportable || m_form.transmittal)
        return;
    setWindowTitle(noticeTitle(true));
    Timer1->start();
}

QString EntryScreenBase::updatedText() const
{
    return m_form.shownName + u" form updated."_s;
}

QString EntryScreenBase::addedText() const
{
    return u"New "_s + m_form.shownName + u" form added."_s;
}

void EntryScreenBase::status(const QString& text)
{
    lblRecordUpdated->setText(text);
    lblRecordUpdated->show();
    Timer1->start();
}

void EntryScreenBase::tellSaved(bool added)
{
    status(added ? addedText() : updatedText());
}

void EntryScreenBase::critical(const QString& message)
{
    tell(message, [&] {
        prompts().MsgBox(message, vbOKOnly + vbCritical, programTitle() + u" - "_s + m_form.shownName);
    });
}

void EntryScreenBase::refuse(const Refusal& refusal)
{
    if (refusal.invalidSsn) {
        tell(morvconst::InvalidSSNMessage(true), [this] {
            morvconst::ShowInvalidSSN(true);
            giveFocusBack(box(m_tinControl));
        });
        return;
    }
    if (refusal.message.isEmpty())
        return;
    const QString title
        = refusal.title.isEmpty() ? programTitle() + u" - "_s + m_form.shownName : refusal.title;
    tell(refusal.message, [&] {
        prompts().MsgBox(refusal.message, vbOKOnly + (refusal.critical ? vbCritical : vbInformation), title);
        if (refusal.focusColumn.isEmpty())
            return;
        const QString control = controlOf(refusal.focusColumn);
        if (QLineEdit* edit = box(control))
            giveFocusBack(edit);
        else
            giveFocusBack(codeList(control));
    });
}

bool EntryScreenBase::refuseLeaving(QWidget* left, const Refusal& refusal, bool holds)
{
    // Where the user is going: the focus has moved there already as the box is left.
    QWidget* to = QApplication::focusWidget();
    if (const QString column = columnOf(to);
        !column.isEmpty() && to != left && refusal.judgedWith.contains(column, Qt::CaseInsensitive))
        return false;
    const QString message = refusal.invalidSsn ? morvconst::InvalidSSNMessage(true) : refusal.message;
    const QString name = left->objectName();
    const auto* edit = qobject_cast<const QLineEdit*>(left);
    const QString value = edit ? edit->text() : QString();
    if (refusal.warns) {
        // Told for this value already: the save takes it, and so does leaving the box.
        if (const auto warned = m_warned.constFind(name);
            warned != m_warned.cend() && warned->message == message && warned->text == value)
            return false;
    } else if (!holds && m_told && m_told->message == message && m_told->boxes == boxTexts()
        && m_told->focus == left) {
        // Told once: the user who leaves the box again with nothing changed goes on (to mend another
        // box the rule names), and a save tells it again.
        m_told.reset();
        return false;
    }
    refuse(refusal);
    if (refusal.warns)
        m_warned.insert(name, { message, value });
    useUpClick(to);
    return true;
}

QStringList EntryScreenBase::lineColumns(const StateLine& line, const QString& but)
{
    QStringList columns;
    for (const QString& c : { line.state, line.stateId, line.stateIdB, line.tax, line.income })
        if (!c.isEmpty() && c.compare(but, Qt::CaseInsensitive) != 0)
            columns << c;
    return columns;
}

QString EntryScreenBase::columnOf(const QWidget* w) const
{
    if (!w)
        return {};
    // A code list takes the focus by its text part as well.
    if (const QString column = m_columnOf.value(w->objectName()); !column.isEmpty() && isAncestorOf(w))
        return column;
    if (qobject_cast<const QComboBox*>(w->parentWidget()))
        return columnOf(w->parentWidget());
    return {};
}

void EntryScreenBase::useUpClick(QWidget* to)
{
    // Inside a save the click is over already. The list window's New and Cancel go on after the
    // message, as a box or a mark of the screen clicked into does: only Save would judge the boxes
    // the message has just judged.
    if (!m_saving && qobject_cast<QAbstractButton*>(to) && !isAncestorOf(to)
        && to->objectName() == u"cmdSave")
        vexa::ui::useUpPress(to);
}

void EntryScreenBase::tell(const QString& message, const std::function<void()>& show)
{
    show();
    if (m_saving)
        return;
    // The window's focus box: the window may not be active again yet after the message.
    m_told = Told { message, boxTexts(), window()->focusWidget() };
}

void EntryScreenBase::focusMoved(QWidget* now)
{
    // The user went on to another box of the screen: a save after that is an act of its own.
    if (m_told && now && now != m_told->focus && isAncestorOf(now))
        m_told.reset();
}

namespace {

// Selects the box's text once the events of its leaving are handled, where the focus stayed in it.
// The window may not be active again yet after a message (the window system gives it back a moment
// later): the box that gets the keys then is its window's focus box.
void selectOnceLeft(QLineEdit* edit)
{
    QMetaObject::invokeMethod(
        edit,
        [edit] {
            if (edit->window()->focusWidget() == edit)
                edit->selectAll();
        },
        Qt::QueuedConnection);
}

} // namespace

void EntryScreenBase::giveFocusBack(QWidget* box)
{
    if (!box)
        return;
    m_givingFocusBack = true;
    showPageOf(box);
    box->setFocus();
    // The refused text is selected, so the user's next keys replace it; once more after the box has
    // handled its own leaving, which deselected it, where the focus came back to the box being left.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->selectAll();
        selectOnceLeft(edit);
    }
    m_givingFocusBack = false;
}

QHash<QString, QString> EntryScreenBase::boxTexts() const
{
    QHash<QString, QString> texts;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    return texts;
}

// ---- typing not saved ------------------------------------------------------------------------------

namespace {

// The boxes a save stores, by control name, in the order of their names.
QStringList inNameOrder(const QHash<QString, QString>& columnOf)
{
    QStringList controls = columnOf.keys();
    controls.sort();
    return controls;
}

} // namespace

QStringList EntryScreenBase::shownBoxes() const
{
    // The boxes a save stores, as the form's values (a code list by its text); the kind of TIN last.
    const QStringList controls = inNameOrder(m_columnOf);
    QStringList texts;
    for (const QString& c : std::as_const(controls))
        texts << text(c);
    texts << (tinIsSSN() ? u"SSN"_s : u"FID"_s);
    return texts;
}

void EntryScreenBase::showBoxes(const QStringList& texts)
{
    const QStringList controls = inNameOrder(m_columnOf);
    // Read from a screen of another form, they are no texts of these boxes.
    if (texts.size() != controls.size() + 1)
        return;
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (text(controls[i]) != texts[i])
            setBox(controls[i], texts[i]);
}

void EntryScreenBase::keepShown()
{
    m_edit.keep(shownBoxes(), shownName());
}

bool EntryScreenBase::edited() const
{
    QStringList now = shownBoxes();
    if (!m_edit.differs(now))
        return false;
    // The kind alone, turned while the TIN box holds no TIN, changes nothing a save would keep.
    if (QString(shownTIN()).remove(u'-').trimmed().isEmpty()) {
        now.last() = m_edit.keptLast();
        return m_edit.differs(now);
    }
    return true;
}

QString EntryScreenBase::shownName() const
{
    // His name's parts, else his second name line (a business), else his TIN.
    const FormValues v = values();
    QStringList name;
    for (const QString& column :
        { m_form.party.firstName, m_form.party.middleName, m_form.party.lastName, m_form.party.suffix })
        if (const QString part = v.value(column).trimmed(); !column.isEmpty() && !part.isEmpty())
            name << part;
    if (name.isEmpty() && !m_form.party.name2.isEmpty())
        if (const QString line = v.value(m_form.party.name2).trimmed(); !line.isEmpty())
            name << line;
    if (name.isEmpty())
        name << shownTIN().trimmed();
    return name.join(u' ').trimmed();
}

QString EntryScreenBase::keptName() const
{
    return m_edit.keptName();
}

// ---- the boxes -------------------------------------------------------------------------------------

QLineEdit* EntryScreenBase::box(const QString& control) const
{
    return m_boxes.value(named(control));
}

QString EntryScreenBase::named(const QString& control) const
{
    for (const auto& [family, own] : m_form.captions.controlNames)
        if (family == control)
            return own;
    return control;
}

QString EntryScreenBase::familyName(const QString& control) const
{
    for (const auto& [family, own] : m_form.captions.controlNames)
        if (own == control)
            return family;
    return control;
}

QString EntryScreenBase::text(const QString& control) const
{
    if (const QLineEdit* edit = box(control))
        return edit->text();
    if (const QComboBox* code = codeList(control); code && code != formChooser())
        return code->currentText();
    return {};
}

void EntryScreenBase::code_LostFocus(QComboBox* code)
{
    if (const QString read = BoxReader::code(code->currentText()); read != code->currentText())
        code->setEditText(read);
}

void EntryScreenBase::limit(QLineEdit* edit, int longest)
{
    if (longest > 0)
        vexa::ui::limitTyping(edit, longest);
}

const Box* EntryScreenBase::boxOf(const QWidget* control) const
{
    return control ? m_form.findBox(m_columnOf.value(control->objectName())) : nullptr;
}

QString EntryScreenBase::formColumn(const QString& control) const
{
    for (const Box& b : m_form.boxes)
        if (b.control == control)
            return b.column;
    return {};
}

QString EntryScreenBase::controlOf(const QString& column) const
{
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it)
        if (it.value().compare(column, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

const StateLine* EntryScreenBase::stateLineOf(const QWidget* control, bool idBox) const
{
    for (const StateLine& line : m_form.stateLines)
        if (control->objectName() == (idBox ? line.stateIdControl : line.stateControl))
            return &line;
    return nullptr;
}

void EntryScreenBase::setBox(const QString& control, const QString& text)
{
    if (QLineEdit* edit = box(control)) {
        // Another value the screen shows is judged anew when the user leaves it.
        if (const auto warned = m_warned.constFind(edit->objectName());
            warned != m_warned.cend() && warned->text != text)
            m_warned.erase(warned);
        edit->setText(text);
        for (const StateLine& line : m_form.stateLines)
            if (edit->objectName() == line.stateControl)
                m_numberState[line.stateControl] = text;
    } else if (QComboBox* code = codeList(control); code && code != formChooser())
        code->setEditText(text);
}

FormValues EntryScreenBase::values() const
{
    FormValues v;
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it)
        v.set(it.value(), text(it.key()));
    v.key = FormKey::fromText(text(u"txtCompanyID"_s), text(u"txtPersID"_s), text(u"lblIDClient"_s))
                .value_or(FormKey {});
    return v;
}

void EntryScreenBase::show(const FormValues& values)
{
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it)
        if (values.has(it.value()))
            setBox(it.key(), values.value(it.value()));
    // A recipient's line that holds no address (an import's ",") is shown as none.
    if (const QString line = controlOf(m_form.party.cityLine);
        !line.isEmpty() && values.has(m_form.party.cityLine))
        setBox(line, CityLineReader::shown(values.value(m_form.party.cityLine)));
}

void EntryScreenBase::showLoaded(const FormKey& key)
{
    const FormRecords::Loaded loaded = FormRecords::load(m_form, key);
    if (loaded.found) {
        show(loaded.values);
        FormatAmounts();
    }
}

void EntryScreenBase::FormatAmounts()
{
    for (const Box& b : m_form.boxes)
        if (b.kind == BoxKind::Amount && !b.has(ShownAsStored) && text(b.control).trimmed() != u"0.00")
            setBox(b.control, screen::formattedAmount(text(b.control)));
}

void EntryScreenBase::toggleVoid(QLineEdit* voidBox)
{
    if (voidBox->text() == u"X")
        voidBox->clear();
    else if (voidBox->text().isEmpty())
        voidBox->setText(u"X"_s);
    sharedState().VoidRequested = true;
}

bool EntryScreenBase::acceptState(QLineEdit* stateBox)
{
    if (const auto code = BoxReader::stateCode(stateBox->text(), screen::knownState)) {
        if (stateBox->text() != *code)
            stateBox->setText(*code);
        return true;
    }
    // Told as its box is left, and told again each time it is left so: a click on Save that left it is
    // used up by it.
    QWidget* to = QApplication::focusWidget();
    tell(u"Please select a proper state."_s, [&] {
        prompts().MsgBox(u"Please select a proper state."_s, vbOKOnly + vbInformation, u"Invalid State"_s);
        // The box the Tab reached gives the focus back at once: that is no leaving of it.
        m_stateRefused = true;
        stateBox->setFocus();
        m_stateRefused = false;
        // The box had the focus all along as its events saw it, so nothing selects what the user must
        // retype: it is selected once the box has handled the leaving that deselected it.
        selectOnceLeft(stateBox);
    });
    useUpClick(to);
    return false;
}

bool EntryScreenBase::acceptAmount(QLineEdit* edit)
{
    const Box* b = boxOf(edit);
    if (!b || b->kind != BoxKind::Amount || edit->text().trimmed().isEmpty())
        return true;
    // Val would read "7.2.9" as 7.2 and store the text as typed: the totals would read part of it.
    const BoxReading read = readHeld(m_form, *b, edit->text(), taxyear::year);
    if (read.ok()) {
        // A zero the form keeps as no amount is shown as none.
        if (read.value->isEmpty())
            edit->setText(QString());
        return true;
    }
    // The text can never be saved: the box holds the user each time he leaves it.
    refuseLeaving(edit, { read.refusal, {}, true, m_columnOf.value(edit->objectName()) }, true);
    return false;
}

bool EntryScreenBase::acceptRead(QLineEdit* edit, const Box& b)
{
    const BoxReading read = readHeld(m_form, b, edit->text(), taxyear::year);
    if (read.ok()) {
        if (edit->text() != *read.value)
            edit->setText(*read.value);
        return true;
    }
    refuseLeaving(edit,
        { read.refusal, read.title.isEmpty() ? programTitle() : read.title, true,
            m_columnOf.value(edit->objectName()) },
        true);
    return false;
}

void EntryScreenBase::pasteInto(QLineEdit* edit, const QString& clip)
{
    if (edit->isReadOnly() || !edit->isEnabled())
        return;
    // A TIN is taken without the blanks around it (a tab or a no-break space a copied cell brings),
    // before its kind, its shape or its length is judged.
    const bool tinBox = edit == box(m_tinControl) || holdsFurtherSsn(edit);
    const QString pasted = tinBox ? trimTin(clip) : clip;
    const QString after = vexa::ui::pastedText(edit, pasted);
    // A code list's box is named by its list.
    const Box* b = boxOf(qobject_cast<QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit);
    BoxReading read;
    if (vexa::ui::pastesTypedKey() && !BoxReader::hasControl(pasted) && !vexa::ui::takesTyped(edit, after)) {
        // A key the length stops: whatever the reader would say of the longer text, the key is
        // stopped by the length alone.
        read.refusal = vexa::ui::tooLongMessage(edit);
    } else if (BoxReader::hasControl(pasted)) {
        // Refused whatever the box, in the text reader's words: a paste a reader lays out anew (a
        // mark) would otherwise drop it without a word. A box without a number or caption of its own
        // (a second line) is named by what it holds.
        Box text = b ? *b : Box {};
        text.kind = BoxKind::Text;
        if (text.label.isEmpty() && text.caption.trimmed().isEmpty())
            text.caption = partyBoxName(edit);
        read.refusal = readBox(m_form, text, pasted, taxyear::year).refusal;
    } else if (tinBox) {
        // A TIN pasted without its dashes is laid out as the box lays out the digits typed.
        read.value = tinShownAs(after, edit != box(m_tinControl) || tinIsSSN());
    } else if (b) {
        read = readHeld(m_form, *b, after, taxyear::year,
            b->kind == BoxKind::StateCode ? std::function<bool(const QString&)>(FormRecords::knownState)
                                          : nullptr);
    } else {
        read.value = after;
    }
    // Never cut into another value by the box's length: the paste is taken whole or not at all.
    if (read.ok() && !vexa::ui::takesTyped(edit, *read.value)) {
        read.value.reset();
        read.refusal = vexa::ui::tooLongMessage(edit);
    }
    if (!read.ok()) {
        // A refused paste is left selected for the next keys to replace; a refused key is no text to
        // replace: the box stays as typed, the caret where it was.
        const bool typed = vexa::ui::pastesTypedKey();
        tell(read.refusal, [&] {
            prompts().MsgBox(
                read.refusal, vbOKOnly + vbCritical, read.title.isEmpty() ? programTitle() : read.title);
            if (typed)
                edit->setFocus();
            else
                giveFocusBack(edit);
        });
        return;
    }
    // A whole TIN pasted over is a new one: it goes as though erased first, and with it a kind its dash
    // set, and the paste is laid out by the kind the box takes back.
    if (edit == box(m_tinControl) && !pasted.isEmpty() && edit->hasSelectedText()
        && edit->selectedText().size() == edit->text().size()) {
        edit->del();
        read.value = tinShownAs(after, tinIsSSN());
    }
    // A box whose reader lays the text out anew shows it so: the text typed, as if the user had.
    if (*read.value == after) {
        edit->insert(pasted);
    } else {
        edit->selectAll();
        edit->insert(*read.value);
    }
}

QString EntryScreenBase::partyBoxName(const QLineEdit* edit) const
{
    // The party boxes of the family's screen and of the wage statements', by what they hold.
    static const std::pair<const char16_t*, const char16_t*> names[] = { { u"txt_EE_SSN", u"The TIN" },
        { u"txtSSN", u"The SSN" }, { u"txtCorrectSSN", u"The SSN" }, { u"txt_EE_FName", u"The first name" },
        { u"txtFName", u"The first name" }, { u"txtFirst", u"The first name" },
        { u"txtMI", u"The middle initial" }, { u"txt_EE_LName", u"The last name" },
        { u"txtLName", u"The last name" }, { u"txtLast", u"The last name" }, { u"txtSuffix", u"The suffix" },
        { u"txtName2", u"The second name line" }, { u"txt_EE_Address", u"The street address" },
        { u"txtEmp_Address1", u"The street address" }, { u"txtEmp_Address2", u"The street address" },
        { u"txtEE_Address", u"The street address" }, { u"txtEE_Address2", u"The street address" },
        { u"txt_EE_CSZ", u"The city line" }, { u"txtEmp_City", u"The city line" },
        { u"txtEE_State_Zip", u"The city line" } };
    const QString family = familyName(edit->objectName());
    for (const auto& [control, name] : names)
        if (family == QStringView(control))
            return QString::fromUtf16(name);
    return u"The box"_s;
}

void EntryScreenBase::keyKeepsReadable(QLineEdit* edit, BoxKind kind, int& k)
{
    if (k < 32 || k >= 0x10000)
        return;
    QString after = edit->text();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    after.replace(at, edit->hasSelectedText() ? edit->selectedText().size() : 0, QChar(k));
    if (!BoxReader::mayType(kind, after))
        k = 0;
}

bool EntryScreenBase::acceptAmounts()
{
    for (const Box& b : m_form.boxes) {
        QLineEdit* edit = b.kind == BoxKind::Amount ? box(b.control) : nullptr;
        if (edit && !acceptAmount(edit))
            return false;
    }
    return true;
}

bool EntryScreenBase::acceptCityLine(QLineEdit* edit)
{
    if (!edit || !edit->isModified())
        return true;
    const FormValues shown = values();
    const Country kept = FormRecords::keptCountry(shown.key, text(m_tinControl));
    if (const std::optional<Refusal> refusal = FormRecords::cityLineRefusal(m_form, shown, kept)) {
        refuseLeaving(edit, *refusal);
        return false;
    }
    if (const auto read = FormRecords::readCityLine(edit->text(), kept)) {
        const QString line = CityLineReader::line(*read);
        if (line != edit->text()) {
            edit->setText(line);
            // Still the user's line: the save reads it into the recipient's address.
            edit->setModified(true);
        }
    }
    return true;
}

bool EntryScreenBase::acceptStreet(QLineEdit* edit)
{
    if (!edit || !edit->isModified())
        return true;
    const FormValues shown = values();
    if (const std::optional<Refusal> refusal
        = FormRecords::streetRefusal(m_form, shown, FormRecords::storedRecipient(shown.key))) {
        refuseLeaving(edit, *refusal);
        return false;
    }
    return true;
}

void EntryScreenBase::lookUpStateId(const StateLine& line)
{
    const QString code = text(line.stateControl);
    const QString before = std::exchange(m_numberState[line.stateControl], code);
    // Only the user's typing marks a box modified: whatever the screen puts there clears the mark. A
    // box the user emptied holds no number of his: it is filled as an untouched one is.
    const QLineEdit* numberBox = box(line.stateIdControl);
    const bool typed = numberBox && numberBox->isModified() && !numberBox->text().isEmpty();
    const auto number = modCompany::firstStateId(text(controlOf(m_form.party.payer.federalId)), code);
    if (!before.isEmpty() && before != code) {
        // Kept, the other state's number would be saved (and recorded as the payer's) for this one.
        if (!typed)
            setBox(line.stateIdControl, number.value_or(QString()));
        return;
    }
    if ((typed && before == code) || (line.lookupKeepsNumber && !text(line.stateIdControl).isEmpty()))
        return;
    if (number)
        setBox(line.stateIdControl, *number);
}

// ---- the payer and the recipient -------------------------------------------------------------------

std::optional<screen::HandOver> EntryScreenBase::readHandOver(bool withRecipient) const
{
    return screen::readHandOver(
        sharedState().ListCompanyID.toInt(), withRecipient ? &m_selectedSSN : nullptr);
}

void EntryScreenBase::fillFromHandOver(const screen::HandOver& row, std::span<const HandOverField> fields)
{
    for (const HandOverField& f : fields) {
        const QString value = row.value(QString::fromUtf16(f.column));
        setBox(QString::fromUtf16(f.box), f.masked ? morvconst::QuoteToApostrophe(value) : value);
    }
}

void EntryScreenBase::composeCityLine(const CityBoxes& boxes, const screen::AddressAbroad& abroad)
{
    QString zip = text(QString::fromUtf16(boxes.zip));
    const QString line = screen::cityLine(
        text(QString::fromUtf16(boxes.city)), text(QString::fromUtf16(boxes.state)), zip, abroad);
    setBox(QString::fromUtf16(boxes.zip), zip);
    setBox(QString::fromUtf16(boxes.line), morvconst::QuoteToApostrophe(line));
}

void EntryScreenBase::composeRecipientLine(const CityBoxes& boxes)
{
    const QString zipBox = QString::fromUtf16(boxes.zip);
    const screen::PickedAddress picked = screen::pickedAddress(text(u"txtCompanyID"_s).toInt(), m_selectedSSN,
        text(QString::fromUtf16(boxes.city)), text(QString::fromUtf16(boxes.state)), text(zipBox));
    // The hidden boxes hold the parts of the line: an address abroad has no state or ZIP code.
    setBox(QString::fromUtf16(boxes.city), picked.address.city);
    setBox(QString::fromUtf16(boxes.state), picked.address.state);
    setBox(zipBox, picked.address.zip);
    setBox(QString::fromUtf16(boxes.line), picked.cityLine());
    tellUnnamedCountry(picked);
}

// The first state line takes the recipient's state (else the payer's) where the payer has a number
// for it.
void EntryScreenBase::SetStateID()
{
    setBox(u"txtEE_State"_s, text(u"txtEE_State"_s).trimmed());
    const QString state
        = text(u"txtEE_State"_s).isEmpty() ? text(m_payerStateControl) : text(u"txtEE_State"_s);
    if (m_form.stateLines.empty())
        return;
    const StateLine& line = m_form.stateLines.front();
    if (const auto number = modCompany::firstStateId(text(controlOf(m_form.party.payer.federalId)), state)) {
        setBox(line.stateControl, state);
        setBox(line.stateIdControl, *number);
    }
}

bool EntryScreenBase::showKnownRecipient(const QString& tin)
{
    FormValues found = values();
    const FormRecords::Found kind = FormRecords::lookup(m_form, tin, found);
    if (kind == FormRecords::Found::None)
        return false;
    show(found);
    // Last year's recipient, as his pick from the left list shows him.
    if (kind == FormRecords::Found::RecipientTemp)
        if (const std::optional<RecordedAddress> lastYear = lastYearAddress(tin))
            tellUnnamedCountry({ *lastYear, true });
    return true;
}

void EntryScreenBase::tellUnnamedCountry(const screen::PickedAddress& picked)
{
    if (picked.namesUnnamedCountry())
        prompts().MsgBox(vexa::forms::unnamedCountryNotice(picked.cityLine()), vbOKOnly + vbInformation,
            programTitle() + u" - "_s + m_form.shownName);
}

void EntryScreenBase::SetSSN()
{
    m_selectedSSN = sharedState().PickedTIN;
    m_pickedPersId = sharedState().PickedPersID;
}

std::optional<FormKey> EntryScreenBase::firstForm(const QString& tinColumn) const
{
    const int companyId = sharedState().ListCompanyID.toInt();
    const QVariant found = DbRoutines::scalar(
        u"SELECT PERSID || '|' || ID_CLIENT FROM %1 WHERE COMPFEDID = ? AND "
        "(PERSID = ? OR (? = 0 AND %2 = ?)) ORDER BY CAST(ID_CLIENT AS INTEGER) LIMIT 1"_s.arg(
            vexa::db::quoteIdent(m_form.table), vexa::db::quoteIdent(tinColumn)),
        { companyId, m_pickedPersId, m_pickedPersId, m_selectedSSN });
    if (!found.isValid())
        return std::nullopt;
    const QStringList parts = found.toString().split(u'|');
    return FormKey { companyId, parts.value(0).toInt(), parts.value(1) };
}

// ---- saving ----------------------------------------------------------------------------------------

void EntryScreenBase::Insert()
{
    setBox(u"lblIDClient"_s, u"1"_s);
    // A recipient brought over from last year has no number under the payer yet: the save makes one.
    // Made before the user saved anything: the form is being added until a save stores it.
    if (const auto clientId = screen::insertFirstForm(m_form, values()))
        setBox(u"lblIDClient"_s, *clientId);
}

void EntryScreenBase::ShowFirstForm()
{
    // His first form, whichever the type, is numbered "1"; its row is made by its save.
    setBox(u"lblIDClient"_s, u"1"_s);
}

bool EntryScreenBase::Update()
{
    return save(FormRecords::SaveRequest::Existing);
}

void EntryScreenBase::SaveNewEmp()
{
    if (text(m_tinControl).isEmpty())
        return;
    // A further form of the recipient shown keeps its recipient; any other TIN is a new one.
    const bool known = screen::knownRecipient(
        sharedState().ListCompanyID.toInt(), text(u"txtPersID"_s).toInt(), text(m_tinControl));
    save(known ? FormRecords::SaveRequest::FurtherForm : FormRecords::SaveRequest::NewRecipient);
}

bool EntryScreenBase::save(int mode)
{
    // Whatever refuses this save, the list window must not read an earlier save's outcome.
    sharedState().FormSaved = false;
    // A click on Save that left a box whose leaving was refused never got here (useUpClick): this save
    // is an act of the user's own, and tells what it refuses. A box left after it is judged anew.
    m_saving = true;
    const auto saved = qScopeGuard([this] {
        m_saving = false;
        m_told.reset();
    });
    if (!acceptAmounts())
        return false;
    FormRecords::SaveRequest request;
    request.mode = FormRecords::SaveRequest::Mode(mode);
    request.values = values();
    if (request.mode != FormRecords::SaveRequest::Existing)
        request.values.key.companyId = sharedState().ListCompanyID.toInt();
    request.loadedTin = m_selectedSSN;
    request.tinIsSsn = tinIsSSN();
    // Only the user's typing marks a box modified: a line the screen put there was shown, not typed.
    const QLineEdit* cityLine = box(controlOf(m_form.party.cityLine));
    request.cityLineTyped = cityLine && cityLine->isModified();
    request.streetTyped = false;
    for (const QString& column : m_form.party.address)
        if (const QLineEdit* street = box(controlOf(column)); street && street->isModified())
            request.streetTyped = true;
    request.thirdPartyAddressTyped = false;
    for (const ThirdPartyColumns& t : m_form.party.thirdParties)
        for (const QString& column : { t.address, t.city, t.state, t.zip })
            if (const QLineEdit* part = column.isEmpty() ? nullptr : box(controlOf(column));
                part && part->isModified())
                request.thirdPartyAddressTyped = true;
    // Asked of the stored row: a form some earlier screen made and closed unsaved is being added still.
    request.firstSave = request.mode == FormRecords::SaveRequest::Existing
        && screen::beingAdded(m_form, request.values.key);
    // A file the start could not bring up to date is brought up before anything is stored in it.
    if (const QString refused
        = modStartup::UpgradeBeforeWrite(m_deleting ? u"Nothing was deleted."_s : u"Nothing was saved."_s);
        !refused.isEmpty()) {
        tellUnsaved({ .outcome = FormRecords::SaveOutcome::Refused,
            .key = request.values.key,
            .removed = false,
            .refusal = Refusal { .message = refused } });
        return false;
    }

    // A line shown as filled for an address abroad that names no country (an earlier version's row) is
    // not stored until the country is chosen or typed: it would read as no address of a country.
    if (!m_deleting && !request.cityLineTyped)
        if (std::optional<Refusal> why = FormRecords::countrylessLineRefusal(m_form, request.values,
                request.mode == FormRecords::SaveRequest::NewRecipient
                    ? Country {}
                    : FormRecords::keptCountry(request.values.key))) {
            tellUnsaved({ .outcome = FormRecords::SaveOutcome::Refused,
                .key = request.values.key,
                .removed = false,
                .refusal = std::move(why) });
            return false;
        }
    if (!m_deleting && !saveConfirmed(request))
        return false;
    const std::optional<FormKey> key = store(request);
    if (!key)
        return false;
    setBox(u"txtPersID"_s, QString::number(key->persId));
    setBox(u"lblIDClient"_s, key->clientId);
    // A second street line under an empty first was saved as the first: shown so.
    if (m_form.party.address.size() == 2) {
        QLineEdit* first = box(controlOf(m_form.party.address[0]));
        QLineEdit* second = box(controlOf(m_form.party.address[1]));
        if (first && second && first->text().trimmed().isEmpty() && !second->text().trimmed().isEmpty()) {
            first->setText(second->text());
            second->clear();
        }
    }
    m_selectedSSN = text(m_tinControl);
    m_pickedPersId = key->persId;
    // The form is kept as it stands: a warning told of it is told of the next form again.
    m_warned.clear();
    tellSaved(request.mode != FormRecords::SaveRequest::Existing);
    DisplayCount();
    FormatAmounts();
    return true;
}

// A save that deletes the form in place of storing it (its void mark, an emptied date that removes
// it) says so first, naming the form and the transmittal rows that go with it; one of a form never
// stored says nothing is, and stores nothing. A change to a form exported asks too: the export holds
// the figures it had. A No stores nothing and leaves the screen as typed. The list window's delete has
// asked its own question.
bool EntryScreenBase::saveConfirmed(const FormRecords::SaveRequest& request)
{
    const FormRecords::SaveRemoves removes = FormRecords::saveRemoves(m_form, request.values);
    const bool removing = removes != FormRecords::SaveRemoves::Nothing;
    if (!removing && (!m_form.exportable || !edited()))
        return true;
    if (!passesChecks(request))
        return true; // the save's own refusal speaks
    const FormRecords::Loaded stored = request.mode == FormRecords::SaveRequest::Existing
        ? FormRecords::load(m_form, request.values.key)
        : FormRecords::Loaded {};
    const bool exported = stored.found && FormRecords::exportedForm(m_form, stored.values);
    const auto asked = [&](const QString& question, const QString& title) {
        return prompts().MsgBox(question, vbYesNo + vbExclamation + vbDefaultButton2, title) == vbYes;
    };
    if (!removing) {
        if (!exported || asked(FormRecords::exportedChangeQuestion(m_form, request.values), programTitle()))
            return true;
        prompts().MsgBox(u"Nothing was saved: the change stays on the screen."_s, vbOKOnly + vbInformation,
            programTitle());
        return false;
    }
    if (!stored.found) {
        prompts().MsgBox(FormRecords::unstoredRemovalRefused(m_form, request.values, removes),
            vbOKOnly + vbInformation, programTitle());
        return false;
    }
    const FormKey& key = request.values.key;
    const std::optional<QString> follows = vexa::transmittals::removalWords({ .payer = key.companyId,
        .persId = key.persId,
        .form = &m_form,
        .clientId = key.clientId,
        .filed1096Follows = true });
    if (!follows) {
        critical(WriteFailure::message(
            u"The transmittals that count this form could not be read. Nothing was saved."_s,
            u"Nothing was saved."_s));
        return false;
    }
    const QString question = FormRecords::saveRemovesQuestion(m_form, request.values, removes, *follows);
    if (asked(exported ? FormRecords::exportedRemovalWords(m_form) + question : question,
            programTitle() + u" - Delete"_s))
        return true;
    prompts().MsgBox(
        FormRecords::saveRemovesRefused(m_form, removes), vbOKOnly + vbInformation, programTitle());
    return false;
}

bool EntryScreenBase::passesChecks(const FormRecords::SaveRequest& request) const
{
    return FormRecords::checkForSave(m_form, FormRecords::withTinsTrimmed(m_form, request), defaultRules())
        == FormRecords::SaveOutcome::Saved;
}

void EntryScreenBase::tellUnsaved(const FormRecords::SaveResult& result)
{
    using O = FormRecords::SaveOutcome;
    // No default: an outcome added to the save is not built until it is given its words here.
    switch (result.outcome) {
    case O::Saved:
        return;
    case O::NothingShown:
        // No payer or no TIN shown: the list window says so before it asks the screen to save, and
        // the screen has nothing to add.
        return;
    case O::InvalidSsn:
    case O::InvalidEin:
        refuse(invalidTinRefusal(result.outcome == O::InvalidSsn));
        return;
    case O::CheckSsn:
        prompts().MsgBox(u"Please double check the SSN."_s, vbOKOnly + vbInformation, u"Invalid SSN"_s);
        focusTIN();
        return;
    case O::CheckId:
        prompts().MsgBox(m_form.nameAndTin.checkIdMessage.isEmpty() ? u"Please double check the payee's ID."_s
                                                                    : m_form.nameAndTin.checkIdMessage,
            vbOKOnly + vbInformation, u"Invalid ID"_s);
        focusTIN();
        return;
    case O::NoName: {
        const QString message = FormRecords::refusalMessage(m_form, result.outcome, result.refusal);
        prompts().MsgBox(message.isEmpty() ? u"Please fill in the name."_s : message,
            vbOKOnly + vbInformation, m_form.nameAndTin.nameTitle);
        focusBox(controlOf(m_form.party.firstName));
        return;
    }
    case O::StatePair: {
        const QString message = FormRecords::refusalMessage(m_form, result.outcome, result.refusal);
        critical(
            message.isEmpty() ? u"Please enter the state and the payer's state number together."_s : message);
        // The first line whose pair is half filled, at its state box.
        for (const StateLine& line : m_form.stateLines)
            if (text(line.stateControl).isEmpty() != text(line.stateIdControl).isEmpty()) {
                giveFocusBack(box(line.stateControl));
                break;
            }
        return;
    }
    case O::Refused:
        // Every refusal of the checks names its message and box; one without them is still a save
        // that kept nothing.
        if (result.refusal && (result.refusal->invalidSsn || !result.refusal->message.isEmpty()))
            refuse(*result.refusal);
        else
            critical(u"The %1 form was not saved. Nothing was changed."_s.arg(m_form.shownName));
        return;
    case O::NoAmount: {
        // The rule's own box, else the first box that counts for it.
        QString focus = m_form.amountRule.focusColumn;
        if (focus.isEmpty() && !m_form.amountRule.allOfGroups.empty()
            && !m_form.amountRule.allOfGroups.front().isEmpty())
            focus = m_form.amountRule.allOfGroups.front().front();
        for (const Box& b : m_form.boxes)
            if (focus.isEmpty() && b.kind == BoxKind::Amount && b.has(CountsForAmount))
                focus = b.column;
        refuse({ m_form.amountRule.message.isEmpty() ? u"Please enter an amount. Nothing was saved."_s
                                                     : m_form.amountRule.message,
            m_form.amountRule.titleName.isEmpty() ? m_form.amountRule.title
                                                  : programTitle() + u" - "_s + m_form.amountRule.titleName,
            !m_form.amountRule.plain, focus });
        return;
    }
    case O::TinInUse:
        prompts().MsgBox(FormRecords::tinInUseMessage(m_form), vbOKOnly + vbExclamation);
        focusTIN();
        return;
    case O::NoRow:
        critical(u"The %1 form is no longer stored. Nothing was saved."_s.arg(m_form.shownName));
        return;
    case O::Failed:
        critical(m_deleting ? WriteFailure::undeleted(u"The %1 form"_s.arg(m_form.shownName))
                            : WriteFailure::unsaved(u"The %1 form"_s.arg(m_form.shownName)));
        return;
    }
}

Refusal EntryScreenBase::invalidTinRefusal(bool ssn) const
{
    if (ssn)
        return Refusal { .invalidSsn = true };
    return { u"Please enter a valid EIN."_s, programTitle() + u" - Invalid EIN"_s, true,
        m_form.party.tinColumn };
}

// ---- the chooser -----------------------------------------------------------------------------------

void EntryScreenBase::DisplayCount()
{
    QComboBox* chooser = formChooser();
    chooser->clear();
    const QString companyId = sharedState().ListCompanyID;
    if (!companyId.isEmpty())
        screen::fillFormChooser(chooser, m_form, companyId.toInt(), text(u"txtPersID"_s).toInt());
}

void EntryScreenBase::TaxCount()
{
    const int n
        = screen::countForms(m_form, sharedState().ListCompanyID.toInt(), text(u"txtPersID"_s).toInt());
    lblTaxCount->setText(m_form.multiplicity.countLabel + QString::number(n) + m_countEnding);
    if (n < 2) {
        HideAmount();
        lblTaxCount->hide();
        return;
    }
    // The entries are those of the recipient shown now, not of the last activation.
    DisplayCount();
    ShowAmount();
    showTaxCount();
}

void EntryScreenBase::showTaxCount()
{
    lblTaxCount->show();
    lblTaxCount->setAutoFillBackground(true);
    QPalette yellow = lblTaxCount->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    lblTaxCount->setPalette(yellow);
}

void EntryScreenBase::showChosenForm(int index)
{
    const QString id = vexa::ui::keyAt(formChooser(), index).toString();
    if (id.isEmpty())
        return;
    // Another of the recipient's forms takes the place of the one shown: its typing is let go first.
    if (!letGo()) {
        const QSignalBlocker block(formChooser());
        formChooser()->setCurrentIndex(vexa::ui::indexOfKey(formChooser(), text(u"lblIDClient"_s)));
        return;
    }
    setBox(u"lblIDClient"_s, id);
    showLoaded({ text(u"txtCompanyID"_s).toInt(), text(u"txtPersID"_s).toInt(), id });
    keepShown();
}

void EntryScreenBase::showStoredAgain()
{
    const std::optional<FormKey> key
        = FormKey::fromText(text(u"txtCompanyID"_s), text(u"txtPersID"_s), text(u"lblIDClient"_s));
    if (!key)
        return;
    showLoaded(*key);
    DisplayDate();
}

// ---- what the list window reads --------------------------------------------------------------------

QString EntryScreenBase::shownTIN() const
{
    return text(m_tinControl);
}

bool EntryScreenBase::voidMarked() const
{
    for (const Box& b : m_form.boxes)
        if (b.column.compare(m_form.party.voidMark, Qt::CaseInsensitive) == 0)
            return text(b.control) == u"X";
    return false;
}

QString EntryScreenBase::companyID() const
{
    return text(u"txtCompanyID"_s);
}

QString EntryScreenBase::persID() const
{
    return text(u"txtPersID"_s);
}

QString EntryScreenBase::idClient() const
{
    return text(u"lblIDClient"_s);
}

bool EntryScreenBase::showsPayer() const
{
    return !companyID().trimmed().isEmpty() && !text(controlOf(m_form.party.payer.name)).trimmed().isEmpty();
}

void EntryScreenBase::focusTIN()
{
    focusBox(m_tinControl);
}

void EntryScreenBase::focusAccount()
{
    if (QLineEdit* edit = box(controlOf(m_form.party.account)))
        edit->setFocus();
}

QString EntryScreenBase::boxText(const QString& control) const
{
    return text(control).trimmed();
}

void EntryScreenBase::setBoxText(const QString& control, const QString& text)
{
    setBox(control, text);
}

void EntryScreenBase::focusBox(const QString& control)
{
    QWidget* target = box(control);
    if (!target)
        target = codeList(control);
    if (!target)
        return;
    showPageOf(target);
    target->setFocus();
}

void EntryScreenBase::showPageOf(QWidget* target)
{
    // A box on a page of a tab control that is not shown: its page comes forward first, or the
    // focus could not reach it.
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
                tabs->setCurrentWidget(w);
}

void EntryScreenBase::setTINLocked(bool locked)
{
    if (QLineEdit* edit = box(m_tinControl))
        edit->setReadOnly(locked);
}

void EntryScreenBase::orderTabs(std::initializer_list<QWidget*> after)
{
    QWidget* before = nullptr;
    auto chain = [&before](QWidget* stop) {
        if (!stop)
            return;
        if (before)
            QWidget::setTabOrder(before, stop);
        before = stop;
    };
    for (const QString& control : m_form.tabOrder) {
        QWidget* stop = codeList(control);
        chain(stop ? stop : box(control));
    }
    for (QWidget* stop : after)
        chain(stop);
}
