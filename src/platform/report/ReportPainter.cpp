#include "platform/report/ReportPainter.h"

#include "platform/os/SavedFile.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <optional>

namespace vexa::report {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// A text's box, grown to at least one line's height: a box drawn a little shorter than its font
// still shows its line, while a longer text is cut at the box's sides and below its last line.
QRectF textClip(const QRect& box, qreal lineSpacing)
{
    QRectF clip(box);
    const qreal missing = lineSpacing - clip.height();
    if (missing > 0)
        clip.adjust(0, -missing, 0, missing);
    return clip;
}

} // namespace

QPageSize pageSizeOf(const Document& doc)
{
    return QPageSize(QSizeF(doc.pageSize.width() / kTwipsPerInch, doc.pageSize.height() / kTwipsPerInch),
        QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

void scaleToTwips(QPainter& painter, double dpiX, double dpiY, double zoom)
{
    painter.scale(zoom * dpiX / kTwipsPerInch, zoom * dpiY / kTwipsPerInch);
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Neighbouring texts mostly share their font: it is made and measured once for a run of them.
    std::optional<FontSpec> spec;
    QFont font;
    qreal lineSpacing = 0;
    for (const PageItem& i : page.items) {
        switch (i.kind) {
        case PageItemKind::Text: {
            if (i.text.isEmpty())
                break;
            if (spec != i.font) {
                spec = i.font;
                font = fontFor(i.font);
                lineSpacing = QFontMetricsF(font).lineSpacing();
            }
            painter.setPen(Qt::black);
            painter.setFont(font);
            // A value never runs into the next box of a form: what does not fit is cut off (or was
            // set smaller by the layout, where the template asks so). A wrapped text prints the lines
            // the layout broke it into, at the size it measured them in: nothing is wrapped here.
            painter.save();
            painter.setClipRect(textClip(i.rect, lineSpacing), Qt::IntersectClip);
            painter.drawText(
                i.rect, int(i.align) | Qt::TextDontClip, i.wrap && !i.lines.isEmpty() ? i.lines : i.text);
            painter.restore();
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
    writePdf(QList<const Document*> { &doc }, path);
}

void writePdf(const QList<const Document*>& docs, const QString& path)
{
    vexa::os::SavedFile file(path, QStringLiteral("file"), QStringLiteral("Cannot write the file '%1': %2"));
    if (!file.openForWriting())
        throw ReportException(errOutputFailed, file.failure());
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kTwipsPerInch)); // one device unit is one twip
        if (!docs.isEmpty()) {
            writer.setPageSize(pageSizeOf(*docs.first()));
            writer.setTitle(docs.first()->title);
        }
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Vexa for 2013"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportException(errOutputFailed, QStringLiteral("Cannot write the file '%1'.").arg(path));
        bool first = true;
        for (const Document* doc : docs)
            for (const Page& page : doc->pages) {
                if (!first) {
                    writer.setPageSize(pageSizeOf(*doc));
                    writer.newPage();
                }
                first = false;
                paintPage(painter, page);
            }
        painter.end();
    }
    if (!file.commit())
        throw ReportException(errOutputFailed, file.failure());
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
