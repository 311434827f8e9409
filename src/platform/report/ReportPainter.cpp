#include "platform/report/ReportPainter.h"

#include "platform/report/ReportError.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace vexa::report {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QFont fontOf(const FontSpec& f)
{
    QFont font(f.family);
    // The painter works in twips, so a point is 20 units.
    font.setPixelSize(std::max(1, int(std::lround(f.pointSize * 20))));
    font.setBold(f.bold > 0);
    font.setItalic(f.italic > 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPageSize pageSizeOf(const Document& doc)
{
    return QPageSize(QSizeF(doc.pageSize.width() / kTwipsPerInch, doc.pageSize.height() / kTwipsPerInch),
        QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace

void scaleToTwips(QPainter& painter, double dpiX, double dpiY, double zoom)
{
    painter.scale(zoom * dpiX / kTwipsPerInch, zoom * dpiY / kTwipsPerInch);
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& i : page.items) {
        switch (i.kind) {
        case PageItemKind::Text: {
            if (i.text.isEmpty())
                break;
            painter.setPen(Qt::black);
            painter.setFont(fontOf(i.font));
            int flags = int(i.align);
            if (i.wrap)
                flags |= Qt::TextWordWrap;
            // Text may run past its box rather than vanish, as values on a form must stay visible.
            painter.drawText(i.rect, flags | Qt::TextDontClip, i.text);
            break;
        }
        case PageItemKind::Line:
            painter.setPen(QPen(Qt::black, i.penWidth));
            painter.drawLine(i.from, i.to);
            break;
        case PageItemKind::Box:
            painter.setPen(i.penWidth > 0 ? QPen(Qt::black, i.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(i.fill.isValid() ? QBrush(i.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(i.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItemKind::Image: {
            const QImage image(i.text);
            if (!image.isNull())
                painter.drawImage(QRectF(i.rect), image);
            break;
        }
        }
    }
    painter.restore();
}

void writePdf(const Document& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportException(
            errOutputFailed, QStringLiteral("Cannot write the file '%1': %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kTwipsPerInch)); // one device unit is one twip
        writer.setPageSize(pageSizeOf(doc));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Vexa for 2013"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportException(errOutputFailed, QStringLiteral("Cannot write the file '%1'.").arg(path));
        for (qsizetype p = 0; p < doc.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            paintPage(painter, doc.pages[p]);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportException(
            errOutputFailed, QStringLiteral("Cannot write the file '%1': %2").arg(path, file.errorString()));
}

void printDocument(const Document& doc, QPrinter& printer)
{
    // Pre-printed forms are aligned from the paper's edge, not from the printable area.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc));
    printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportException(errPrinterUnavailable,
            QStringLiteral("The printer '%1' cannot be opened.").arg(printer.printerName()));
    scaleToTwips(painter, printer.resolution(), printer.resolution());
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        if (p > 0 && !printer.newPage())
            throw ReportException(errPrinterUnavailable,
                QStringLiteral("The printer '%1' stopped.").arg(printer.printerName()));
        paintPage(painter, doc.pages[p]);
    }
    painter.end();
}

void registerShippedFonts(const QString& fontsFolder)
{
    static QMutex mutex;
    static QSet<QString> done;
    QMutexLocker lock(&mutex);
    const QString folder = QDir(fontsFolder).absolutePath();
    if (done.contains(folder))
        return;
    done.insert(folder);
    const QDir dir(folder);
    for (const QString& f : dir.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(f));
}

} // namespace vexa::report
