/*
 * Copies an entry's template workbook unchanged to the target path, returning nothing on success
 * and otherwise a message saying which side failed.
 */
#include "import/ImportTemplate.h"

#include "platform/os/SavedFile.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vexa::import {

std::optional<QString> saveTemplate(
    const ImportEntry& entry, const QString& programFolder, const QString& target)
{
    // The entry's path is relative, such as "Import_Templates/1099sa.xlsx", so it is resolved
    // against the program folder.
    const QString source = QDir(programFolder).filePath(entry.templateFile);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return u"The template \"%1\" cannot be read: %2"_s.arg(
            QDir::toNativeSeparators(source), in.errorString());
    const QByteArray bytes = in.readAll();
    // Reached only once the template has opened, so a missing template leaves the target alone.
    vexa::os::SavedFile out(target, u"file"_s, u"The file \"%1\" cannot be written: %2"_s);
    if (!out.openForWriting())
        return out.failure();
    out.write(bytes);
    if (!out.commit())
        return out.failure();
    return std::nullopt;
}

} // namespace vexa::import
