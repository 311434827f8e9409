/*
 * Sorts a path by the mode bits stat reports, then asks lstat whether the path itself is a link,
 * which decides the wording.
 */
#include "platform/os/FileKind.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace vexa::os {

QString notAFile(const QString& path)
{
    struct stat st { };
    const QByteArray native = QFile::encodeName(path);
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0)
        return u"is missing"_s;
    if (S_ISREG(st.st_mode))
        return {};
    QString kind;
    if (S_ISDIR(st.st_mode))
        kind = u"a folder"_s;
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        kind = u"a device"_s;
    else if (S_ISFIFO(st.st_mode))
        kind = u"a pipe"_s;
    else if (S_ISSOCK(st.st_mode))
        kind = u"a socket"_s;
    else
        kind = u"a special file"_s;
    // A link is named by where it leads, which the user may not know.
    struct stat own { };
    // The stat above described the end of the link, so only lstat can show there was one: a link
    // to /dev/null gives "leads to /dev/null, a device, not a file".
    if (::lstat(native.constData(), &own) == 0 && S_ISLNK(own.st_mode))
        return u"leads to %1, %2, not a file"_s.arg(QFileInfo(path).canonicalFilePath(), kind);
    return u"is %1, not a file"_s.arg(kind);
}

} // namespace vexa::os
