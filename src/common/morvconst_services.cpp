// The routines of morvconst at the edge of the system: the registry read, the spreadsheet
// template copies and the error log.
#include "common/morvconst.h"

#include "platform/os/Folders.h"
#include "platform/os/Registry.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QVariant>

namespace morvconst {

QString ReadRegistryValue(const QString& path)
{
    const auto key = vexa::os::parseRegistryPath(path);
    if (!key)
        return {};
    const auto store = vexa::os::registryStore(key->scope);
    if (store->status() != QSettings::NoError)
        return {};
    const QVariant value = store->value(key->key);
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return value.toString();
}

bool WriteErrorLog(bool condition, const QString& message)
{
    if (condition)
        return condition;
    const QDateTime now = vexa::vb::Now();
    const QString line = now.toString(QStringLiteral("MM-dd-yyyy")) + u'\t' +
                         now.toString(QStringLiteral("HH:mm:ss")) + u'\t' + message + QStringLiteral("\r\n");
    QFile log(QDir(vexa::os::ProgramFolder()).filePath(QStringLiteral("error.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        throw vexa::vb::VbError(vexa::vb::vbErrPathFileAccess);
    const QByteArray bytes = line.toUtf8();
    if (log.write(bytes) != bytes.size())
        throw vexa::vb::VbError(vexa::vb::vbErrDeviceIO);
    return condition;
}

} // namespace morvconst
