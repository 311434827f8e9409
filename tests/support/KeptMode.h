#pragma once
// A file's or folder's access mode changed for a guard's life and given back as it was found.
#include <QByteArray>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace vexa::test {

// Sets the mode of `path` to what `change` makes of the one it has (of `assumed` where it has none
// that can be read) and gives the old one back when it ends: nothing is given back where there was
// none to keep and nothing assumed. A guard that also takes other rights away declares it first, so
// that the mode comes back last, once those rights are back.
class KeptMode {
public:
    KeptMode(const QByteArray& path, const std::function<mode_t(mode_t)>& change,
        std::optional<mode_t> assumed = std::nullopt)
        : m_path(path)
        , m_mode(assumed)
    {
        struct stat st { };
        if (::stat(m_path.constData(), &st) == 0)
            m_mode = st.st_mode & 07777;
        ::chmod(m_path.constData(), change(m_mode.value_or(0)));
    }
    ~KeptMode()
    {
        if (m_mode)
            ::chmod(m_path.constData(), *m_mode);
    }
    KeptMode(const KeptMode&) = delete;
    KeptMode& operator=(const KeptMode&) = delete;

private:
    QByteArray m_path;
    std::optional<mode_t> m_mode;
};

} // namespace vexa::test
