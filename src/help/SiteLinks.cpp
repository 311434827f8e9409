/*
 * Resolves each outside address from the user settings at every call and hands it to the desktop,
 * so a changed setting counts from the next click.
 */
#include "help/SiteLinks.h"

#include "platform/prompts/Prompts.h"

#include <QSettings>
#include <QUrl>

namespace vexa::help {

QString siteAddress(const SiteLink& link)
{
    // The program's user settings: user scope, under the program's title as application and section.
    const QString title = prompts::programTitle();
    const QSettings settings(QSettings::UserScope, title, title);
    const QString value = settings.value(title + u'/' + QLatin1String(link.key)).toString().trimmed();
    return value.isEmpty() ? QLatin1String(link.fallback) : value;
}

QString siteHostName(const SiteLink& link)
{
    // QUrl takes an address without a scheme for a path, and the host is then empty.
    return QUrl(siteAddress(link)).host();
}

void OpenLink(const QString& target)
{
    prompts::prompts().ShellOpen(target);
}

void OpenSite(const SiteLink& link)
{
    const QString address = siteAddress(link);
    // The e-mail setting may be stored bare or with its scheme in any letter case, so the prefix
    // is added only where it is absent.
    OpenLink(qstrcmp(link.key, kSupportEmail.key) == 0
                && !address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)
            ? QStringLiteral("mailto:") + address
            : address);
}

} // namespace vexa::help
