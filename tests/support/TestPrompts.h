#pragma once
// The scripted prompts every test uses: installed for the object's lifetime, and any unexpected
// prompt or expectation left over fails the running test.
#include "platform/prompts/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace vexa::test {

class TestPrompts : public prompts::ScriptedPrompts {
public:
    TestPrompts()
        : ScriptedPrompts([](const QString& message) { ADD_FAILURE() << message.toStdString(); })
        , m_install(*this)
    {
    }
    ~TestPrompts() override { verify(); }

private:
    prompts::ScopedPrompts m_install;
};

} // namespace vexa::test
