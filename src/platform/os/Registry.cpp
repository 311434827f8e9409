/*
 * Splits a backslash path into a QSettings scope and key, and separately opens the store where
 * such a key is kept.
 */
#include "platform/os/Registry.h"

#include <QStringList>

namespace vexa::os {

std::unique_ptr<QSettings> registryStore(QSettings::Scope scope)
{
    auto store = std::make_unique<QSettings>(
        QSettings::IniFormat, scope, QStringLiteral("Vexa"), QStringLiteral("Registry"));
    // The user's keys never answer with the machine's.
    store->setFallbacksEnabled(false);
    return store;
}

std::optional<RegistryKey> parseRegistryPath(const QString& path)
{
    const qsizetype cut = path.indexOf(u'\\');
    if (cut <= 0)
        return std::nullopt;
    // Only the root is matched without regard to case; the key keeps its own.
    const QString root = path.left(cut).toUpper();
    QSettings::Scope scope;
    if (root == u"HKEY_LOCAL_MACHINE" || root == u"HKLM")
        scope = QSettings::SystemScope;
    else if (root == u"HKEY_CURRENT_USER" || root == u"HKCU")
        scope = QSettings::UserScope;
    else
        return std::nullopt;

    // "HKCU\Software\Path" gives user scope and "Software/Path"; "HKCU\Software\" ends in an empty
    // part, so it names no value.
    QStringList parts = path.mid(cut + 1).split(u'\\');
    if (parts.isEmpty() || parts.last().isEmpty())
        return std::nullopt;
    return RegistryKey { scope, parts.join(u'/') };
}

} // namespace vexa::os
