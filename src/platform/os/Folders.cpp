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

    // The user's own folder is made on first use: the lock file, the database and the logs go there.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty())
        QDir().mkpath(data);
    return data;
}

} // namespace vexa::os
