#pragma once
// A folder this process may not look into, for a test that needs the system to refuse a look at a
// file that is there (stat(2) failing with EACCES, not with "no such file") however privileged the
// user who runs the tests is.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/KeptMode.h"

#include <cerrno>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexa::test {

// Takes the search right of `folder` away for the guard's life: by its mode, and where modes do not
// stop the user (root passes any folder) by lowering the calling thread's rights to pass over them
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from its effective capabilities, raised again when the
// guard ends. Capabilities are each thread's own: the process's other threads keep theirs. `held` is
// false when neither way works.
class UnsearchableFolder {
public:
    explicit UnsearchableFolder(const QString& folder)
        : m_path(QFile::encodeName(folder))
        , m_mode(m_path, [](mode_t) { return mode_t(0); })
    {
        held = refused();
        if (held || ::syscall(SYS_capget, &m_header, m_capabilities) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            lowered[i] = m_capabilities[i];
        for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
        held = m_lowered && refused();
    }
    ~UnsearchableFolder()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_capabilities);
    }
    UnsearchableFolder(const UnsearchableFolder&) = delete;
    UnsearchableFolder& operator=(const UnsearchableFolder&) = delete;

    bool held = false;

private:
    // A name in the folder cannot be looked at for the right it lacks. (access(2) would not tell:
    // it judges root by his permitted rights, not his effective ones.)
    bool refused() const
    {
        struct stat st { };
        return ::stat((m_path + "/probe").constData(), &st) != 0 && errno == EACCES;
    }

    QByteArray m_path;
    const KeptMode m_mode;
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_capabilities[_LINUX_CAPABILITY_U32S_3] {};
    bool m_lowered = false;
};

} // namespace vexa::test
