// Writes a PDF from an HTML page: the short guides that ship in the program folder (QuickHelp.pdf,
// UserGuide.pdf) are made this way at build time, so they always match the help pages beside this
// tool. Runs headless (QT_QPA_PLATFORM=offscreen).
//
//   mkguides <page.html> <output.pdf> [<page.html> <output.pdf> ...]
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

bool writeGuide(const QString& htmlPath, const QString& pdfPath)
{
    QFile html(htmlPath);
    if (!html.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkguides: cannot read %s\n", qPrintable(htmlPath));
        return false;
    }
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(html.readAll()));
    doc.setMetaInformation(QTextDocument::DocumentUrl, QFileInfo(htmlPath).absoluteFilePath());

    // Written beside the target and renamed into place, so a failed run leaves no half file.
    QSaveFile out(pdfPath);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "mkguides: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Vexa for 2013"));
        doc.print(&writer);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "mkguides: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: mkguides <page.html> <output.pdf> [...]\n");
        return 2;
    }
    for (qsizetype i = 0; i < args.size(); i += 2)
        if (!writeGuide(args[i], args[i + 1]))
            return 1;
    return 0;
}
