/*
 * Takes a snapshot of settings the whole process shares, as named strings, and fails a test case
 * or suite that leaves them different. The watch takes one snapshot as a case starts and one as it
 * ends, and another pair around the whole suite, so what suite set-up or tear-down changes is seen
 * too. Parts are compared by name, and a part already reported for a case is left out of the
 * suite's report. A case that keeps its new namespaces on purpose says so while it runs, which
 * excuses its identity parts and nothing else.
 */
#include "support/ProcessState.h"

#include "platform/db/Database.h"

#include <QLocale>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace vexa::test {

namespace {

// Counts only when set while a case runs: the watch clears it as each case starts and again as it
// ends.
bool s_namespacesKept = false;

// The device and inode of the file at `path`, where a link leads ("" where there is none).
std::string fileId(const char* path)
{
    struct stat st { };
    if (::stat(path, &st) != 0)
        return {};
    // An inode number is unique only within its file system, so the device goes with it.
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The lines of the calling thread's status that start with one of `keys`.
std::vector<ProcessState::Part> statusLines(std::initializer_list<const char*> keys)
{
    std::vector<ProcessState::Part> parts;
    // Capabilities belong to a thread, so the calling thread's own status is read. If it cannot be
    // opened, no parts come back.
    std::ifstream status("/proc/thread-self/status");
    for (std::string line; std::getline(status, line);) {
        for (const char* key : keys) {
            // The key must start the line. The value keeps the white space after it: "Umask:", a
            // tab and "0022" give the part "Umask:" with the tab and "0022".
            if (line.rfind(key, 0) == 0)
                parts.push_back({ key, line.substr(std::char_traits<char>::length(key)) });
        }
    }
    return parts;
}

void addLimits(std::vector<ProcessState::Part>& parts)
{
    static const char* const names[] = { "CPU", "FSIZE", "DATA", "STACK", "CORE", "RSS", "NPROC", "NOFILE",
        "MEMLOCK", "AS", "LOCKS", "SIGPENDING", "MSGQUEUE", "NICE", "RTPRIO", "RTTIME" };
    // The names are indexed by resource number; a system with another count of limits stops the
    // build here instead of reading past the array.
    static_assert(std::size(names) == RLIM_NLIMITS);
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        rlimit limit {};
        if (::getrlimit(static_cast<__rlimit_resource_t>(resource), &limit) == 0)
            parts.push_back({ std::string("the limit RLIMIT_") + names[resource],
                std::to_string(limit.rlim_cur) + "/" + std::to_string(limit.rlim_max) });
    }
}

void addEnvironment(std::vector<ProcessState::Part>& parts)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        // Only the first "=" splits: "A=b=c" gives A the value "b=c". An entry without one is a
        // name with an empty value.
        variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    for (const auto& [name, value] : variables)
        parts.push_back({ "the environment's " + name, value });
}

void addSignalHandlers(std::vector<ProcessState::Part>& parts)
{
    // The real-time signals from SIGRTMIN on are left out.
    for (int signal = 1; signal < SIGRTMIN; ++signal) {
        struct sigaction action { };
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, nullptr, &action) != 0)
            continue;
        // Both usual states of SIGPIPE get the same words, so going from one to the other is no
        // change; a handler function still shows by its address and flags.
        std::ostringstream handler;
        // Qt's QProcess ignores SIGPIPE from its first start on, for the rest of the process.
        if (signal == SIGPIPE && (action.sa_handler == SIG_IGN || action.sa_handler == SIG_DFL))
            handler << "the default, or ignored";
        else
            handler << reinterpret_cast<const void*>(action.sa_handler) << " " << action.sa_flags;
        parts.push_back({ "the handler of signal " + std::to_string(signal), handler.str() });
    }
}

} // namespace

ProcessState ProcessState::now()
{
    ProcessState state;
    // Compared by device and inode, not by path: a changed root shows even though its path is
    // still "/".
    state.place = { { "its root", fileId("/") }, { "its working folder", fileId(".") } };
    // Two threads in the same namespace get the same device and inode here, so entering another
    // one changes the value.
    state.identity = { { "its mount namespace", fileId("/proc/thread-self/ns/mnt") },
        { "its user namespace", fileId("/proc/thread-self/ns/user") } };
    for (ProcessState::Part& capabilities : statusLines({ "CapEff:", "CapPrm:" }))
        state.identity.push_back(std::move(capabilities));
    state.rest = statusLines({ "Umask:" });
    addLimits(state.rest);
    addEnvironment(state.rest);
    addSignalHandlers(state.rest);
    // With a null locale, setlocale only reads the current one.
    const char* cLocale = std::setlocale(LC_ALL, nullptr);
    state.rest.push_back({ "the C locale", cLocale ? cLocale : "" });
    state.rest.push_back({ "the default QLocale", QLocale().name().toStdString() });
    const sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    state.rest.push_back({ "the database engine's default file layer", files ? files->zName : "" });
    state.rest.push_back(
        { "the database's lock wait", std::to_string(vexa::db::Database::lockWait().count()) + " ms" });
    // A connection left inside a transaction holds its file from every other case, and its next
    // command's commit would keep nothing.
    state.rest.push_back({ "the database connections inside a transaction",
        vexa::db::Database::transactionsLeftOpen().join(u"; ").toStdString() });
    return state;
}

// Merges the three groups by name, so a name must be unique across them or the later value hides
// the earlier. New and altered parts come first, then those that are gone: a variable going from
// "C" to "D" reads ("C", then "D").
std::vector<std::pair<std::string, std::string>> changedParts(
    const ProcessState& before, const ProcessState& after)
{
    std::map<std::string, std::string> was;
    std::map<std::string, std::string> is;
    for (const auto* parts : { &before.place, &before.identity, &before.rest })
        for (const ProcessState::Part& part : *parts)
            was[part.name] = part.value;
    for (const auto* parts : { &after.place, &after.identity, &after.rest })
        for (const ProcessState::Part& part : *parts)
            is[part.name] = part.value;
    std::vector<std::pair<std::string, std::string>> changed;
    for (const auto& [name, value] : is) {
        const auto old = was.find(name);
        if (old == was.end())
            changed.push_back({ name, "(set to \"" + value + "\")" });
        else if (old->second != value)
            changed.push_back({ name, "(\"" + old->second + "\", then \"" + value + "\")" });
    }
    for (const auto& [name, value] : was) {
        if (!is.count(name))
            changed.push_back({ name, "(\"" + value + "\", then gone)" });
    }
    return changed;
}

void keepNamespacesForTheProcess()
{
    s_namespacesKept = true;
}

namespace {

// Fails where `after` differs from `before` in a part `reported` does not hold yet; adds those parts.
void expectUnchanged(
    const ProcessState& before, const ProcessState& after, const char* what, std::set<std::string>& reported)
{
    std::string list;
    for (const auto& [name, change] : changedParts(before, after)) {
        // insert tells whether the name is new to `reported`; one already there is not listed
        // again, even if its value has changed since.
        if (reported.insert(name).second)
            list += "\n  " + name + " " + change;
    }
    EXPECT_TRUE(list.empty()) << what << " left the process other than it found it:" << list;
}

} // namespace

void ProcessStateWatch::OnTestSuiteStart(const ::testing::TestSuite&)
{
    // GoogleTest calls this before the suite's shared set-up and the end handler after its
    // tear-down, so both lie between the two snapshots.
    m_suiteBefore = ProcessState::now();
}

void ProcessStateWatch::OnTestSuiteEnd(const ::testing::TestSuite&)
{
    ProcessState after = ProcessState::now();
    // Taking over the later identity makes those parts compare equal; place and the rest are still
    // checked.
    if (m_suiteKept)
        m_suiteBefore.identity = after.identity;
    m_suiteKept = false;
    expectUnchanged(m_suiteBefore, after, "the suite (its set-up or tear-down)", m_reported);
    m_reported.clear();
}

void ProcessStateWatch::OnTestStart(const ::testing::TestInfo&)
{
    // Runs before the fixture is constructed, so what its SetUp and TearDown leave behind counts
    // against the case.
    m_before = ProcessState::now();
    s_namespacesKept = false;
}

void ProcessStateWatch::OnTestEnd(const ::testing::TestInfo&)
{
    ProcessState after = ProcessState::now();
    if (s_namespacesKept)
        m_before.identity = after.identity;
    // One such case is enough for the whole suite: if the second of three keeps its namespaces,
    // this stays true through the third.
    m_suiteKept = m_suiteKept || s_namespacesKept;
    s_namespacesKept = false;
    std::set<std::string> reported;
    // `reported` starts empty, so the case is told of every part it changed, even one an earlier
    // case was told of.
    expectUnchanged(m_before, after, "the case", reported);
    m_reported.insert(reported.begin(), reported.end());
}

} // namespace vexa::test
