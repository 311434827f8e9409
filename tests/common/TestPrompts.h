/*
 * Takes over as the program's prompt handler for the lifetime of the object: the constructor keeps
 * the previous handler and the destructor puts it back. Answers are used from the front of the
 * queue, so they must be queued in the order the boxes will appear.
 */
#pragma once
// Answers message boxes from a queue and records them; an unexpected box fails the test.
#include "platform/prompts/Prompts.h"

#include <gtest/gtest.h>

#include <deque>

struct RecordedBox {
    QString prompt;
    int buttons = 0;
    QString title;
};

class TestPrompts : public vexa::prompts::Prompts {
public:
    TestPrompts() { m_previous = vexa::prompts::setPrompts(this); }
    ~TestPrompts() override
    {
        vexa::prompts::setPrompts(m_previous);
        // An answer left over means that fewer boxes came up than the test planned for.
        EXPECT_TRUE(answers.empty()) << "answers left unused";
    }

    int MsgBox(const QString& prompt, int buttons, const QString& title) override
    {
        boxes.push_back({prompt, buttons, title});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected box: " << prompt.toStdString();
            // ADD_FAILURE does not stop the test, so the caller still needs an answer to go on
            // with.
            return vexa::prompts::vbCancel;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<int> answers;
    std::vector<RecordedBox> boxes;

private:
    vexa::prompts::Prompts* m_previous = nullptr;
};
