#pragma once
// A folder this process may not look into, for a test that needs the system to refuse a look at a
// file that is there (stat(2) failing with EACCES, not with "no such file") however privileged the
// user who runs the tests is.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/KeptMode.h"
#include "support/PlainUserRights.h"

#include <cerrno>
#include <optional>

#include <sys/stat.h>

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
        if (held)
            return;
        m_rights.emplace(true);
        held = m_rights->held && refused();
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
    std::optional<RightsOfAPlainUser> m_rights;
};

} // namespace vexa::test
