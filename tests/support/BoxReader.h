#pragma once
// The program's own message boxes, up while the object lives, met by a user who reads each before
// he answers it: the first by `firstKey`, every other by Return.
#include "platform/prompts/Prompts.h"
#include "platform/ui/WidgetPrompts.h"

#include "support/MessageBoxUser.h"

#include <QMessageBox>
#include <QTest>

namespace vexa::test {

class BoxReader {
public:
    explicit BoxReader(Qt::Key firstKey = Qt::Key_Return)
        : m_user(m_clock, [this, firstKey](QMessageBox* asked) {
            m_clock.advance(readingTime);
            QTest::keyClick(asked->focusWidget(), firstKey);
        })
    {
    }
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;

    // The text of every box met, in turn.
    const QStringList& texts() const { return m_user.texts; }

private:
    vexa::ui::WidgetPrompts m_boxes;
    vexa::prompts::ScopedPrompts m_shown { m_boxes };
    TestClock m_clock;
    AtEachBox m_user;
};

} // namespace vexa::test
