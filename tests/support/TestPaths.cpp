#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

namespace vexa::test {

QString builtDatabasePath() { return QStringLiteral(VEXA_BUILT_DB); }
QString programFolder() { return QStringLiteral(VEXA_PROGRAM_DIR_PATH); }
QString sourceFolder() { return QStringLiteral(VEXA_SOURCE_DIR_PATH); }

QString copyBuiltDatabase(const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    if (!QFile::copy(builtDatabasePath(), target))
        return {};
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

} // namespace vexa::test
