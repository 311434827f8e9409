/*
 * Hands tests the paths compiled in as macros, and makes writable copies of the built databases in
 * a folder the caller names.
 */
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

namespace vexa::test {

QString builtDatabasePath()
{
    return QStringLiteral(VEXA_BUILT_DB);
}
QString programFolder()
{
    return QStringLiteral(VEXA_PROGRAM_DIR_PATH);
}
QString sourceFolder()
{
    return QStringLiteral(VEXA_SOURCE_DIR_PATH);
}

namespace {

QString copyWritable(const QString& source, const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy never overwrites, so a copy left from an earlier call must go first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return {};
    // QFile::copy carries the source's permissions over, so a read-only source would otherwise
    // give a read-only copy.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

} // namespace

QString copyBuiltDatabase(const QString& folder, const QString& name)
{
    return copyWritable(builtDatabasePath(), folder, name);
}

QString copyDemoDatabase(const QString& folder)
{
    const QString name = QStringLiteral("Demow2013.mdb");
    return copyWritable(QDir(programFolder()).filePath(name), folder, name);
}

} // namespace vexa::test
