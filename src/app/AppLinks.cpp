#include "app/AppLinks.h"

#include "platform/os/Folders.h"
#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

namespace vexa::app {

namespace {

QString link(const char* key, const char* placeholder)
{
    const QString title = prompts::programTitle();
    QSettings settings(QSettings::UserScope, title, title);
    const QString value = settings.value(QStringLiteral("Links/") + QLatin1String(key)).toString();
    return value.isEmpty() ? QString::fromLatin1(placeholder) : value;
}

std::function<bool()>& pdfCheck()
{
    static std::function<bool()> check;
    return check;
}

bool desktopHasPdfViewer()
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf") });
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

QString SupportEmail()
{
    return link("SupportEmail", "support@vexa.example");
}

QString SupportSite()
{
    return link("SupportSite", "www.vexa.example");
}

QString SupportSiteUrl()
{
    const QString site = SupportSite();
    if (site.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || site.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return site;
    return QStringLiteral("http://") + site;
}

QString TutorialArticleUrl()
{
    return link("TutorialArticle", "http://www.vexa.example/help/take-a-tour");
}

QString ReaderDownloadUrl()
{
    return link("ReaderDownload", "http://get.pdfreader.example/reader");
}

QString ProgramFile(const QString& relativePath)
{
    return QDir(os::ProgramFolder()).filePath(relativePath);
}

void OpenLink(const QString& target)
{
    prompts::prompts().ShellOpen(target);
}

bool PdfViewerAvailable()
{
    if (const auto& check = pdfCheck())
        return check();
    return desktopHasPdfViewer();
}

void SetPdfViewerCheck(std::function<bool()> check)
{
    pdfCheck() = std::move(check);
}

} // namespace vexa::app
