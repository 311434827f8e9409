#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vexa::os {

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("VEXA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);

    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QFileInfo exeDir(exeFolder);
    if (!exeFolder.isEmpty() && QFileInfo::exists(QDir(exeFolder).filePath(QStringLiteral("w2013.mdb")))
        && exeDir.isWritable())
        return exeFolder;

    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace vexa::os
