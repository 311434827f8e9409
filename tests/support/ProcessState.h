#pragma once
// What the whole test process shares, and every case must give back as it found it, so that an
// executable run whole behaves as each of its cases alone: the thread's root, working folder and
// namespaces, the file mode mask, the limits, the environment, the signal handlers, the locales, and
// the database engine's default file layer and lock wait.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexa::test {

// The process as a case finds it, in the words a failure names what moved.
struct ProcessState {
    struct Part {
        std::string name;
        std::string value;
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> place; // root, working folder
    std::vector<Part> identity; // mount and user namespace, capabilities
    std::vector<Part> rest; // mask, limits, environment, handlers, locales, database engine

    static ProcessState now();
};

// The parts of `after` that differ from `before`: each one's name and how it changed.
std::vector<std::pair<std::string, std::string>> changedParts(
    const ProcessState& before, const ProcessState& after);

// A helper that moves the process into namespaces of its own for the rest of its life, by design,
// says so while its case runs: that case is not held to the namespaces and capabilities it found.
void keepNamespacesForTheProcess();

// Fails a case that leaves the process other than it found it, naming what it left changed. Added
// before the listener that settles what a case left queued, so that it looks after it.
class ProcessStateWatch : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override;
    void OnTestSuiteEnd(const ::testing::TestSuite&) override;
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    ProcessState m_suiteBefore;
    ProcessState m_before;
    bool m_suiteKept = false;
    std::set<std::string> m_reported; // parts a case of the suite was failed for
};

inline void watchProcessState()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateWatch);
}

} // namespace vexa::test
