#include "platform/ui/TypedLimit.h"

#include <QValidator>

namespace vexa::ui {

namespace {

class TypedLimit final : public QValidator {
public:
    TypedLimit(QLineEdit* box, int length)
        : QValidator(box)
        , m_box(box)
        , m_length(length)
    {
    }
    State validate(QString& input, int&) const override
    {
        // The box's text is still the one before the edit.
        return input.size() <= m_length || input.size() <= m_box->text().size() ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_box;
    int m_length;
};

} // namespace

void limitTyping(QLineEdit* box, int length)
{
    box->setMaxLength(32767);
    box->setValidator(new TypedLimit(box, length));
}

} // namespace vexa::ui
