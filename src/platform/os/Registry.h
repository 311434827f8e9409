#pragma once
// The registry of the system's platform, as settings: the machine-wide keys
// ("HKEY_LOCAL_MACHINE\...") are QSettings in system scope, the user's ("HKEY_CURRENT_USER\...")
// in user scope, both in one INI store "Vexa/Registry" whose keys are the registry key path with
// "/" for "\" ("SOFTWARE/Tax/2012/Vexa/DataPath"). Tests point both scopes at temporary folders
// with QSettings::setPath(QSettings::IniFormat, ...).
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace vexa::os {

// The store of one scope.
std::unique_ptr<QSettings> registryStore(QSettings::Scope scope);

// Splits "HKEY_LOCAL_MACHINE\SOFTWARE\x\Value" into scope and store key; nullopt for another
// root or a path without a value name.
struct RegistryKey {
    QSettings::Scope scope;
    QString key;
};
std::optional<RegistryKey> parseRegistryPath(const QString& path);

} // namespace vexa::os
