/*
 * Answers what the help windows need from outside: site addresses, program files and whether PDF
 * files can be opened. Addresses pass through link(), which pairs a setting's key with this file's
 * own placeholder. The PDF answer comes from a replaceable check kept in one function-local
 * static, or from asking the desktop when that check is empty.
 */
#include "app/AppLinks.h"

#include "help/SiteLinks.h"
#include "platform/os/Folders.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

namespace vexa::app {

namespace {

// One setting an address for the whole program: the help side's site settings, read with the
// placeholders these windows have always shown.
QString link(const help::SiteLink& setting, const char* placeholder)
{
    return help::siteAddress(help::SiteLink { setting.key, placeholder });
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
    // Also false when xdg-mime could not be started. After the kill, the short second wait lets
    // the process end before QProcess is destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    // A successful run that prints nothing but white space means no default application is set.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

QString SupportEmail()
{
    return link(help::kSupportEmail, "support@vexa.example");
}

QString SupportSite()
{
    return QUrl(SupportSiteUrl()).host();
}

QString SupportSiteUrl()
{
    return link(help::kSupportWebsite, "http://www.vexa.example");
}

QString TutorialArticleUrl()
{
    return link(help::kTutorialArticle, "http://www.vexa.example/help/take-a-tour");
}

QString ReaderDownloadUrl()
{
    return link(help::kPdfReaderDownload, "http://get.pdfreader.example/reader");
}

QString ProgramFile(const QString& relativePath)
{
    return QDir(os::ProgramFolder()).filePath(relativePath);
}

void OpenLink(const QString& target)
{
    help::OpenLink(target);
}

bool PdfViewerAvailable()
{
    // Looked up on every call and never cached, so a replaced check takes effect at once.
    if (const auto& check = pdfCheck())
        return check();
    return desktopHasPdfViewer();
}

void SetPdfViewerCheck(std::function<bool()> check)
{
    pdfCheck() = std::move(check);
}

} // namespace vexa::app
