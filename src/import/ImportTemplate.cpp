#include "import/ImportTemplate.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vexa::import {

std::optional<QString> saveTemplate(
    const ImportEntry& entry, const QString& programFolder, const QString& target)
{
    const QString source = QDir(programFolder).filePath(entry.templateFile);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return u"The template \"%1\" cannot be read: %2"_s.arg(
            QDir::toNativeSeparators(source), in.errorString());
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return u"The file \"%1\" cannot be written: %2"_s.arg(
            QDir::toNativeSeparators(target), out.errorString());
    return std::nullopt;
}

} // namespace vexa::import
