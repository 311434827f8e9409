#pragma once
// Root judged by the modes of files as a plain user is, for a test that needs the system to refuse
// what root may always do.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexa::test {

// The calling thread judged by the modes of files as a plain user is, for the guard's life, where
// `plain`: root's rights to pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are taken from
// its effective capabilities, and given back when the guard ends. A plain user has none to take.
// Capabilities are each thread's own: the process's other threads keep theirs.
class RightsOfAPlainUser {
public:
    explicit RightsOfAPlainUser(bool plain)
    {
        if (!plain || ::syscall(SYS_capget, &m_header, m_capabilities) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            lowered[i] = m_capabilities[i];
        for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
        held = m_lowered;
    }
    ~RightsOfAPlainUser()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_capabilities);
    }
    RightsOfAPlainUser(const RightsOfAPlainUser&) = delete;
    RightsOfAPlainUser& operator=(const RightsOfAPlainUser&) = delete;

    bool held = true;

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_capabilities[_LINUX_CAPABILITY_U32S_3] {};
    bool m_lowered = false;
};

} // namespace vexa::test
