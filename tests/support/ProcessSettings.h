#pragma once
// Settings of the whole process a test changes for a while, each given back as it was found when
// its guard ends, however the test ends (a failed assertion, an exception).
#include <QByteArray>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace vexa::test {

// An environment variable set (or, without a value, removed) for the guard's life.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, std::optional<QByteArray> value)
        : m_name(name)
        , m_was(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentValue() { set(m_was); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    void set(const std::optional<QByteArray>& value) const
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_was;
};

// The file mode mask of the process, for the guard's life.
class CreationMask {
public:
    explicit CreationMask(mode_t mask)
        : m_was(::umask(mask))
    {
    }
    ~CreationMask() { ::umask(m_was); }
    CreationMask(const CreationMask&) = delete;
    CreationMask& operator=(const CreationMask&) = delete;

private:
    mode_t m_was;
};

// The address space the process may take, capped at `bytes` (never raised) for the guard's life;
// `held` is false where the limit could not be read or set.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_AS, &m_was) != 0)
            return;
        rlimit capped = m_was;
        capped.rlim_cur = std::min(m_was.rlim_cur, bytes);
        held = ::setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap()
    {
        if (held)
            ::setrlimit(RLIMIT_AS, &m_was);
    }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

    bool held = false;

private:
    rlimit m_was {};
};

} // namespace vexa::test
