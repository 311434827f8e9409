#include "platform/ui/TypedLimit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QValidator>

#include <optional>

namespace vexa::ui {

namespace {

class TypedLimit final : public QValidator {
public:
    TypedLimit(QLineEdit* box, int length, const QValidator* before)
        : QValidator(box)
        , m_box(box)
        , m_before(before)
        , m_length(length)
        , m_held(box->text().size())
    {
        // The box's own text is the edited one by the time an edit is judged: the length it held
        // before is kept here.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
            // A text emptied or shortened ends the burst its length stopped: the same keys typed
            // again are a burst of their own, told as the first was.
            if (text.size() < m_held)
                m_told.reset();
            m_held = text.size();
            m_full = false;
        });
        // What takes the place of the whole text is no more of the layout: the length judges it.
        connect(box, &QLineEdit::selectionChanged, this, [this] {
            if (m_box->hasSelectedText() && m_box->selectedText().size() == m_box->text().size())
                m_full = false;
        });
        box->installEventFilter(this);
    }
    State validate(QString& input, int& position) const override
    {
        if (m_before && m_before->validate(input, position) == Invalid)
            return Invalid;
        // A text the program puts in, into a box the user is not in, is no typing: it is taken whole
        // (a refused one would leave the box without a valid text, and Qt would then undo no edit).
        if (!m_box->hasFocus())
            return Acceptable;
        if (m_full && input.size() > m_held)
            return Invalid;
        return input.size() <= m_length || input.size() <= m_held ? Acceptable : Invalid;
    }
    int length() const { return m_length; }
    const QValidator* before() const { return m_before; }
    void setBefore(const QValidator* before) { m_before = before; }
    void setMark() { m_mark = true; }
    void setFull() { m_full = true; }
    bool full() const { return m_full; }

    // Whether the key typing `text` is stopped by the length and the user is yet to hear of it in this
    // burst; once he is, the burst's other stopped keys go without a word.
    bool saysStopped(const QString& text)
    {
        if (m_mark || m_box->isReadOnly() || !m_box->hasFocus())
            return false;
        QString after = pastedText(m_box, text);
        if (takesTyped(m_box, after))
            return false;
        // A key the box would refuse with room to spare is not one its length stops.
        int position = int(after.size());
        if (m_before && m_before->validate(after, position) == Invalid)
            return false;
        // A text changed since the note ends the burst it told of: the next key stopped is said again.
        if (m_told && *m_told == m_box->text())
            return false;
        m_told = m_box->text();
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The user going on to another box ends the burst in this one; a note or a list taking the
        // focus for a while does not.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_told.reset();
        }
        return false;
    }

private:
    QLineEdit* m_box;
    QPointer<const QValidator> m_before; // the box's rule of what it takes at all
    int m_length;
    qsizetype m_held;
    std::optional<QString> m_told; // the text the length's note was given for, in this burst
    bool m_mark = false; // a mark, typed over by its own rule
    // The box lays out its digits and its layout has no room for another, short of the length or not:
    // until its text changes, it takes nothing longer.
    bool m_full = false;
};

class Refusal final : public QValidator {
public:
    Refusal(QLineEdit* box, std::function<bool(const QString&)> refused, const QValidator* before)
        : QValidator(box)
        , m_refused(std::move(refused))
        , m_before(before)
    {
    }
    State validate(QString& input, int& position) const override
    {
        if (m_refused(input))
            return Invalid;
        return m_before ? m_before->validate(input, position) : Acceptable;
    }
    bool refuses(const QString& text) const
    {
        if (m_refused(text))
            return true;
        const auto* before = dynamic_cast<const Refusal*>(m_before.data());
        return before && before->refuses(text);
    }

private:
    std::function<bool(const QString&)> m_refused;
    QPointer<const QValidator> m_before;
};

} // namespace

void refuseTyped(QLineEdit* box, std::function<bool(const QString&)> refused)
{
    if (auto* limit = const_cast<TypedLimit*>(dynamic_cast<const TypedLimit*>(box->validator()))) {
        limit->setBefore(new Refusal(box, std::move(refused), limit->before()));
        return;
    }
    box->setValidator(new Refusal(box, std::move(refused), box->validator()));
}

bool refusesTyped(const QLineEdit* box, const QString& text)
{
    const QValidator* rule = box->validator();
    if (const auto* limit = dynamic_cast<const TypedLimit*>(rule))
        rule = limit->before();
    const auto* refusal = dynamic_cast<const Refusal*>(rule);
    return refusal && refusal->refuses(text);
}

void limitTyping(QLineEdit* box, int length)
{
    box->setMaxLength(32767);
    // A box limited before keeps its own rule of what it takes, not the earlier limit.
    const TypedLimit* earlier = dynamic_cast<const TypedLimit*>(box->validator());
    box->setValidator(new TypedLimit(box, length, earlier ? earlier->before() : box->validator()));
    delete earlier;
}

void limitMark(QLineEdit* box)
{
    limitTyping(box, 1);
    if (auto* limit = const_cast<TypedLimit*>(dynamic_cast<const TypedLimit*>(box->validator())))
        limit->setMark();
}

bool stopsLaidOut(QLineEdit* box)
{
    auto* limit = const_cast<TypedLimit*>(dynamic_cast<const TypedLimit*>(box->validator()));
    if (!limit)
        return false;
    limit->setFull();
    return true;
}

bool saysStopped(QLineEdit* box, const QString& text)
{
    auto* limit = const_cast<TypedLimit*>(dynamic_cast<const TypedLimit*>(box->validator()));
    return limit && limit->saysStopped(text);
}

int typedLength(const QLineEdit* box)
{
    if (const auto* limit = dynamic_cast<const TypedLimit*>(box->validator()))
        return limit->length();
    return box->maxLength();
}

bool takesTyped(const QLineEdit* box, const QString& text)
{
    if (const auto* limit = dynamic_cast<const TypedLimit*>(box->validator());
        limit && limit->full() && text.size() > box->text().size())
        return false;
    return text.size() <= typedLength(box) || text.size() <= box->text().size();
}

QString pastedText(const QLineEdit* box, const QString& pasted)
{
    QString after = box->text();
    const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    after.replace(at, box->hasSelectedText() ? box->selectedText().size() : 0, pasted);
    return after;
}

QString tooLongMessage(const QLineEdit* box)
{
    // A box full as laid out holds what its layout holds, which may be short of its typed limit: an
    // EIN's ten characters in a box that takes an SSN's eleven.
    const auto* limit = dynamic_cast<const TypedLimit*>(box->validator());
    const int length = limit && limit->full() ? int(box->text().size()) : typedLength(box);
    return QStringLiteral("The text is too long: the box holds %1 %2.")
        .arg(length)
        .arg(length == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

} // namespace vexa::ui
