// The bare side of the benchmarks that put forms on PDF pages: the rows of a view drawn, record after
// record, with plain QPdfWriter/QPainter, the items taken from the form's design as a program without
// the report engine would have them compiled in. The design is read once before the runs; a caption
// is fitted to its box and broken into its lines once, as a designer sets it, and every value is
// fitted on every form; a wrapped text is drawn in the lines it was measured in, not wrapped again.
#pragma once

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace vexa::bench {

struct BareItem {
    vexa::report::ItemKind kind = vexa::report::ItemKind::Text;
    QRect rect;
    QPoint from, to;
    QString text; // a caption, fitted already
    QString drawn; // what of it is drawn: a wrapped caption's lines
    std::vector<int> columns; // a value: the columns of the view it shows
    bool joined = false;
    QString join;
    bool check = false;
    bool amount = false; // US amount with cents
    bool blankZero = false;
    vexa::report::FieldFormat format = vexa::report::FieldFormat::Text;
    int flags = 0; // alignment and wrapping
    bool wrap = false;
    QFont font;
    bool shrink = false; // a value set smaller where it does not fit, down to floorPixels
    int floorPixels = 1;
    bool cut = false; // a value still too long at floorPixels loses its ending
    int penWidth = 15;
    QColor fill;
};

struct BareForm {
    std::vector<BareItem> items; // from the record's top-left
    int recordHeight = 0;
    int recordTop = 0; // the group header above the detail
    int recordsPerPage = 1;
    int marginLeft = 0;
    int marginTop = 0;
    QSizeF pageInches;
    QStringList blanks;
};

inline bool bareFits(const QString& text, const QRect& box, int flags, bool wrap, const QFont& font)
{
    const QFontMetricsF m(font);
    if (!wrap)
        return m.horizontalAdvance(text) <= box.width();
    const QRectF used = m.boundingRect(QRectF(0, 0, box.width(), 1e9), flags, text);
    return used.width() <= box.width() && used.height() <= std::max(box.height(), 1);
}

// Whether `text` fits `box` at `font`: on one line, or wrapped as Qt wraps it, its lines into `lines`
// (joined by line separators) to be drawn as they are, without a second wrap.
inline bool bareLinesFit(const QString& text, const QRect& box, bool wrap, const QFont& font, QString* lines)
{
    if (!wrap) {
        *lines = text;
        return QFontMetricsF(font).horizontalAdvance(text) <= box.width();
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal width = 0, height = 0;
    QStringList broken;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
        QString l = text.mid(line.textStart(), line.textLength());
        while (l.endsWith(u' '))
            l.chop(1);
        broken << l;
    }
    layout.endLayout();
    *lines = broken.join(QChar::LineSeparator);
    return width <= box.width() && height <= std::max(box.height(), 1);
}

// The largest size from the designed one down that fits (at least the floor; a value that may be
// cut goes on down to 6 pt before it loses anything); a value that still does not fit is cut where
// its item says so. Returns the text to draw; `font` takes the size. `fits(text, font)` measures.
template <class Fits> QString bareFitBy(const BareItem& item, QString text, QFont& font, Fits fits)
{
    if (!item.shrink || text.isEmpty() || item.rect.width() <= 0)
        return text;
    int pixels = font.pixelSize();
    const int floor
        = item.cut ? std::min(item.floorPixels, vexa::report::kLeastTextPixels) : item.floorPixels;
    bool fitted = fits(text, font);
    while (pixels > floor && !fitted) {
        font.setPixelSize(--pixels);
        fitted = fits(text, font);
    }
    if (item.cut && !fitted) {
        while (!text.isEmpty() && !fits(text, font))
            text.chop(1);
        text = text.trimmed();
        fits(text, font);
    }
    return text;
}

inline QString bareFit(const BareItem& item, QString text, QFont& font)
{
    return bareFitBy(item, std::move(text), font,
        [&](const QString& t, const QFont& f) { return bareFits(t, item.rect, item.flags, item.wrap, f); });
}

// The same, measuring a wrapped text's lines once: `drawn` takes them, to be drawn as measured.
inline QString bareFit(const BareItem& item, QString text, QFont& font, QString* drawn)
{
    const auto fits
        = [&](const QString& t, const QFont& f) { return bareLinesFit(t, item.rect, item.wrap, f, drawn); };
    if (!item.shrink || text.isEmpty() || item.rect.width() <= 0) {
        fits(text, font);
        return text;
    }
    return bareFitBy(item, std::move(text), font, fits);
}

// The items of one band of the design, `top` twips down, their fields bound to the view's columns
// `columns` by name; a caption comes fitted to its box.
inline std::vector<BareItem> bareItems(const vexa::report::ReportTemplate& t, const vexa::report::Band& band,
    const QStringList& columns, int top)
{
    using vexa::report::ItemKind;
    std::vector<BareItem> items;
    for (const vexa::report::TemplateItem& it : band.items) {
        BareItem b;
        b.kind = it.kind;
        b.rect = it.rect.translated(0, top);
        b.from = it.from + QPoint(0, top);
        b.to = it.to + QPoint(0, top);
        b.wrap = it.wrap;
        b.flags = int(it.align) | (it.wrap ? int(Qt::TextWordWrap) : 0);
        b.font = vexa::report::fontFor(it.font.over(t.font));
        b.shrink = it.fit == vexa::report::TextFit::Shrink;
        b.floorPixels = it.minSize > 0 ? int(std::ceil(it.minSize * 20 - 1e-9)) : 1;
        b.cut = b.shrink && it.minSize > 0
            && (it.kind == ItemKind::Text
                || (it.format == vexa::report::FieldFormat::Text
                    || it.format == vexa::report::FieldFormat::Upper));
        b.penWidth = it.penWidth;
        b.fill = it.fill;
        b.check = it.format == vexa::report::FieldFormat::Check;
        b.amount = it.format == vexa::report::FieldFormat::Amount;
        b.blankZero = it.blankZero;
        b.format = it.format;
        b.joined = it.columnMode == vexa::report::ColumnMode::Joined;
        b.join = it.join;
        if (it.kind == ItemKind::Field || it.kind == ItemKind::Sum) {
            for (const QString& c : it.columns) {
                int i = -1;
                for (int k = 0; k < columns.size() && i < 0; ++k)
                    if (columns[k].compare(c, Qt::CaseInsensitive) == 0)
                        i = k;
                if (i >= 0)
                    b.columns.push_back(i);
                if (i >= 0 && it.columnMode == vexa::report::ColumnMode::FirstPresent)
                    break;
            }
        } else if (it.kind == ItemKind::Text) {
            b.text = bareFit(b, it.text, b.font, &b.drawn);
        }
        items.push_back(b);
    }
    return items;
}

// The design's items of the detail and group bands, with their fields bound to the view's columns
// `columns` by name.
inline BareForm bareForm(
    const vexa::report::ReportTemplate& t, const QStringList& columns, int groupHeader = -1)
{
    BareForm form;
    form.recordsPerPage = std::max(1, t.recordsPerPage);
    form.marginLeft = t.marginLeft;
    form.marginTop = t.marginTop;
    form.pageInches = QSizeF(t.pageSize.width() / 1440.0, t.pageSize.height() / 1440.0);
    form.blanks = t.blankValues;
    const vexa::report::Band* header = t.band(QStringLiteral("GH1"));
    form.recordTop = groupHeader >= 0 ? groupHeader : (header ? header->height : 0);
    int y = 0;
    for (const char* code : { "GH1", "D", "GF1" }) {
        const vexa::report::Band* band = t.band(QString::fromLatin1(code));
        const int top = y;
        const int height
            = band ? (QLatin1String(code) == QLatin1String("GH1") ? form.recordTop : band->height) : 0;
        y += height;
        if (!band)
            continue;
        for (BareItem& b : bareItems(t, *band, columns, top))
            form.items.push_back(std::move(b));
    }
    form.recordHeight = y;
    return form;
}

// A count or a sum as its item writes it: US grouping, cents where it has them.
inline QString bareNumber(const BareItem& item, double n)
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    using vexa::report::FieldFormat;
    const int decimals = item.format == FieldFormat::Integer ? 0 : 2;
    switch (item.format) {
    case FieldFormat::Amount:
    case FieldFormat::Integer:
    case FieldFormat::Number: {
        n = std::round(n * (decimals ? 100.0 : 1.0)) / (decimals ? 100.0 : 1.0);
        if (item.blankZero && n == 0)
            return QString();
        QString s = us.toString(n == 0 ? 0.0 : n, 'f', decimals);
        if (item.format == FieldFormat::Number)
            s.remove(us.groupSeparator());
        return s;
    }
    default:
        return QString::number(n, 'g', 15);
    }
}

// The value a field shows of one row: a placeholder prints as nothing, a check as "X".
inline QString bareValue(const QStringList& blanks, const BareItem& item, const QStringList& row)
{
    const auto shown = [&](int column) {
        const QString v = row[column];
        return blanks.contains(v.trimmed()) ? QString() : v;
    };
    if (item.check) {
        const QString v = shown(item.columns.front()).trimmed();
        bool number = false;
        const double n = QString(v).remove(u',').toDouble(&number);
        return v.isEmpty() || (number && n == 0) ? QString() : QStringLiteral("X");
    }
    if (item.amount) {
        const QString v = shown(item.columns.front()).trimmed();
        bool number = false;
        double n = QString(v).remove(u',').toDouble(&number);
        if (v.isEmpty() || !number)
            return v;
        n = std::round(n * 100) / 100;
        if (item.blankZero && n == 0)
            return QString();
        static const QLocale us(QLocale::English, QLocale::UnitedStates);
        return us.toString(n == 0 ? 0.0 : n, 'f', 2);
    }
    if (!item.joined)
        return item.columns.empty() ? QString() : shown(item.columns.front());
    QStringList parts;
    for (int c : item.columns) {
        const QString s = shown(c).trimmed();
        if (!s.isEmpty())
            parts << s;
    }
    return parts.join(item.join);
}

// Every row of `select` on `db` drawn as a form, `recordsPerPage` to a sheet, into the PDF `path`.
// Returns the pages written. `firstPage`, where given, takes the texts drawn on the first page with
// their boxes and pixel sizes, to hold against what the engine draws; `everyPage` those of every page.
struct BareText {
    QRect rect;
    QString text;
    int pixels = 0;
    bool operator==(const BareText&) const = default;
};

inline int bareFormsToPdf(sqlite3* db, const QByteArray& select, const BareForm& form, const QString& path,
    std::vector<BareText>* firstPage = nullptr, std::vector<BareText>* everyPage = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    QPdfWriter writer(&file);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(form.pageInches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, select.constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    int record = 0;
    QStringList row;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < columns; ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        const int slot = record % form.recordsPerPage;
        if (record > 0 && slot == 0)
            writer.newPage();
        ++record;
        const QPoint at(form.marginLeft, form.marginTop + slot * form.recordHeight);
        for (const BareItem& item : form.items) {
            switch (item.kind) {
            case vexa::report::ItemKind::Line:
                painter.setPen(QPen(Qt::black, item.penWidth));
                painter.drawLine(item.from + at, item.to + at);
                break;
            case vexa::report::ItemKind::Box:
                painter.setPen(item.penWidth > 0 ? QPen(Qt::black, item.penWidth) : QPen(Qt::NoPen));
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(item.rect.translated(at));
                painter.setBrush(Qt::NoBrush);
                break;
            case vexa::report::ItemKind::Text:
            case vexa::report::ItemKind::Field: {
                QFont font = item.font;
                QString drawn;
                const QString text = item.kind == vexa::report::ItemKind::Text
                    ? item.text
                    : bareFit(item, bareValue(form.blanks, item, row), font, &drawn);
                if (text.isEmpty())
                    break;
                const QRect box = item.rect.translated(at);
                if (firstPage && record <= form.recordsPerPage)
                    firstPage->push_back({ box, text, font.pixelSize() });
                if (everyPage)
                    everyPage->push_back({ box, text, font.pixelSize() });
                painter.setPen(Qt::black);
                painter.setFont(font);
                QRectF clip(box);
                const qreal missing = QFontMetricsF(font).lineSpacing() - clip.height();
                if (missing > 0)
                    clip.adjust(0, -missing, 0, missing);
                painter.save();
                painter.setClipRect(clip, Qt::IntersectClip);
                // the lines measured above, not wrapped again
                painter.drawText(box, (item.flags & ~int(Qt::TextWordWrap)) | Qt::TextDontClip,
                    item.kind == vexa::report::ItemKind::Text ? item.drawn : drawn);
                painter.restore();
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    painter.end();
    return (record + form.recordsPerPage - 1) / form.recordsPerPage;
}

// The names of the columns `select` gives.
inline QStringList selectColumns(sqlite3* db, const QByteArray& select)
{
    QStringList names;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, select.constData(), -1, &stmt, nullptr);
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    sqlite3_finalize(stmt);
    return names;
}

} // namespace vexa::bench
