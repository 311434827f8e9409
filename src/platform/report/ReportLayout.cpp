#include "platform/report/ReportLayout.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ValueFormat.h"

#include <QFileInfo>
#include <QFontMetricsF>

#include <cmath>

#include <vector>

namespace vexa::report {

namespace {

struct Totals {
    qint64 count = 0;
    QHash<int, double> sums; // by column index
};

struct CompiledBand {
    QString code;
    const Band* band = nullptr;
    int height = 0;
    int content = -1; // the foot of its lowest item, from the band's top; -1: it shows nothing
    int level = 0; // 1.. for GHn/GFn
    QList<QList<int>> columns; // per item: the column indexes it reads
};

QString plain(const QVariant& v)
{
    return formatValue(v, FieldFormat::Text);
}

// A value as it prints: blanks at its end (a stored text padded, or a blank another program left)
// show nothing and would only take room, so the text is measured, fitted and aligned without them,
// and prints where the same value without them prints, in a right-aligned box too.
QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    text.truncate(end);
    return text;
}

int contentOf(const Band* band)
{
    int foot = -1;
    if (band)
        for (const TemplateItem& it : band->items)
            foot = std::max(foot,
                it.kind == ItemKind::Line ? std::max(it.from.y(), it.to.y())
                                          : it.rect.y() + it.rect.height());
    return foot;
}

// Whether `p` fits its box at `pixels`; a wrapped text broken as `mode` allows, its lines into
// `lines` (joined by line separators, as the painter draws them), no more of them than its template
// gives it: a box high enough for more small lines than it was laid out for still takes no more, so
// that a broken value keeps to its own part of the box. Unless `allLines`, a wrapped text stops
// breaking once its lines are more than its box could hold, as only whether it fits is asked then:
// its lines are whole wherever it fits.
bool fitsAt(const PageItem& p, QFont& font, int pixels, const QPaintDevice* device, WordBreak mode,
    QString* lines, bool allLines = true)
{
    font.setPixelSize(pixels);
    const QFontMetricsF m(font, device);
    if (!p.wrap)
        return fitsWidth(p.text, m, p.rect.width());
    const int height = std::max(p.rect.height(), 1);
    // no line is set in less than half its font's height
    qsizetype most = allLines ? -1 : qsizetype(std::ceil(2 * height / std::max(m.height(), 1e-3))) + 1;
    if (!allLines && p.maxLines > 0)
        most = std::min<qsizetype>(most, p.maxLines);
    QStringList broken;
    const bool whole = wrapLines(p.text, m, p.rect.width(), mode, broken, most);
    QString joined = broken.join(QChar::LineSeparator);
    bool fits = whole && (p.maxLines <= 0 || broken.size() <= p.maxLines);
    if (fits) {
        const QRectF used = m.boundingRect(QRectF(0, 0, p.rect.width(), 1e9), int(p.align), joined);
        fits = used.width() <= p.rect.width() && used.height() <= height;
    }
    *lines = std::move(joined);
    return fits;
}

// Sets a text in the largest whole-unit size, at most its designed one and at least `floorPixels`,
// at which it fits its box, a wrapped one broken as `mode` allows (at blanks only unless told); true
// when it fits. A wrapped text takes its lines at the size it is set in; where it fits at no size, its
// lines at the least, all of them only where `linesIfNot` says they print.
bool shrinkToFit(PageItem& p, const QPaintDevice* device, int floorPixels = 1,
    WordBreak mode = WordBreak::AtBlanks, bool linesIfNot = true)
{
    if (p.text.isEmpty() || p.rect.width() <= 0)
        return true;
    QFont font = fontFor(p.font);
    const int designed = font.pixelSize();
    QString lines;
    if (fitsAt(p, font, designed, device, mode, &lines, false)) {
        p.lines = std::move(lines);
        return true;
    }
    int lo = std::clamp(floorPixels, 1, designed), hi = designed - 1;
    QString best;
    const bool fits = fitsAt(p, font, lo, device, mode, &best, linesIfNot);
    while (fits && lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fitsAt(p, font, mid, device, mode, &lines, false)) {
            lo = mid;
            best = std::move(lines);
        } else {
            hi = mid - 1;
        }
    }
    p.font.pointSize = lo / 20.0;
    p.lines = std::move(best);
    return fits;
}

// "Mary Ann" -> "M A": what a name form allows when the whole name does not fit its box.
QString initialsOf(const QString& text)
{
    QStringList out;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        out << word.left(cutAtOrAfter(word, 1));
    return out.join(u' ');
}

// A wrapped text set at `pixels` without shrinking further: its lines as a wrapped text of a fixed size
// prints them (brokenLines).
void setBrokenLines(PageItem& p, QFont& font, int pixels, const QPaintDevice* device)
{
    font.setPixelSize(pixels);
    p.lines = brokenLines(p.text, QFontMetricsF(font, device), p.rect.width()).join(QChar::LineSeparator);
}

// A text that does not shrink, broken into its lines at its designed size as a wrapped text of a
// fixed size prints: at blanks, and inside a word only where the word alone is wider than its box.
void breakLines(PageItem& p, const QPaintDevice* device)
{
    if (!p.wrap || p.text.isEmpty())
        return;
    QFont font = fontFor(p.font);
    setBrokenLines(p, font, font.pixelSize(), device);
}

// Sets a wrapped text as large as its lines hold it where a word wider than its line must be broken:
// after a hyphen of the word where that costs no size (and where it alone fits), else where the line
// is full. True when it fits.
bool shrinkBreakingWords(PageItem& p, const QPaintDevice* device, int floorPixels)
{
    if (!p.text.contains(u'-'))
        return shrinkToFit(p, device, floorPixels, WordBreak::InsideLongWords, false);
    PageItem hyphened = p;
    const bool hyphenedFits = shrinkToFit(hyphened, device, floorPixels, WordBreak::AfterHyphens, false);
    const bool fits = shrinkToFit(p, device, floorPixels, WordBreak::InsideLongWords, false);
    if (hyphenedFits && (!fits || hyphened.font.pointSize >= p.font.pointSize)) {
        p = std::move(hyphened);
        return true;
    }
    return fits;
}

// Fits a number that must keep its digits together (a state ID) to its box: on one line, set
// smaller down to the least size of any text; where no such size holds it, a wrapped one is broken at
// its blanks and after its dashes, as large as its lines then hold it, and inside its digits only
// where no dash falls in a line; where its dashes would take more lines than it has, after the last
// dash a line holds, else where each line is full. Nothing of it is dropped: a box too small for it
// even so is the design's fault, which the form checks catch.
void fitUnbroken(PageItem& p, const QPaintDevice* device)
{
    const bool wraps = p.wrap;
    PageItem line = p;
    line.wrap = false;
    if (shrinkToFit(line, device, kLeastTextPixels) || !wraps) {
        line.wrap = wraps;
        line.lines = line.text;
        p = std::move(line);
        return;
    }
    const double designed = p.font.pointSize;
    if (shrinkToFit(p, device, kLeastTextPixels, WordBreak::AtDashes, false))
        return;
    p.font.pointSize = designed;
    if (shrinkToFit(p, device, kLeastTextPixels, WordBreak::AfterHyphens, false))
        return;
    p.font.pointSize = designed;
    shrinkToFit(p, device, kLeastTextPixels, WordBreak::FillLines, true);
}

// Fits a text to its box. It shrinks, a wrapped one broken at blanks, down to its template's least
// size; a text that may be shortened and would still lose words there shrinks further, down to the
// least size of any text (kLeastTextPixels), before anything of it is dropped. A word is broken only
// where no size down to that floor keeps the words whole, and then at the largest size its lines hold
// it: a word wider than its line broken, or else each line filled to its end. A text still too long
// at the floor then loses its ending (after its words became initials, where the template says so). Amounts
// and the other numbers keep every digit, whether formatted here or printed as stored (a text marked never to
// be shortened): a box too small for them is the design's fault, which the form checks catch.
void fitText(PageItem& p, const TemplateItem& it, const QPaintDevice* device)
{
    if (it.fit != TextFit::Shrink) {
        breakLines(p, device);
        return;
    }
    if (it.breaksAtDashes) {
        fitUnbroken(p, device);
        return;
    }
    const int least = it.minSize > 0 ? int(std::ceil(it.minSize * 20 - 1e-9)) : 1;
    const bool words = it.shorten != Shorten::Never
        && (it.kind == ItemKind::Text
            || (it.kind == ItemKind::Field
                && (it.format == FieldFormat::Text || it.format == FieldFormat::Upper)));
    if (it.minSize <= 0 || !words) {
        if (!shrinkToFit(p, device, least) && p.wrap && it.minSize <= 0) {
            // no least size: a word wider than its line at the smallest size fills its lines
            QFont font = fontFor(p.font);
            setBrokenLines(p, font, font.pixelSize(), device);
        }
        return;
    }
    // Below, the lines of a size that fails are never printed: the next attempt sets its own.
    const double designed = p.font.pointSize;
    const int floor = std::min(least, kLeastTextPixels);
    if (shrinkToFit(p, device, floor, WordBreak::AtBlanks, false))
        return;
    // No size down to the floor keeps its words whole: broken it is set as large as its lines then
    // hold it, where a word wider than its line is broken, else where each line is full.
    if (p.wrap) {
        p.font.pointSize = designed;
        if (shrinkBreakingWords(p, device, floor))
            return;
        p.font.pointSize = designed;
        if (shrinkToFit(p, device, floor, WordBreak::FillLines, false))
            return;
    }
    QFont font = fontFor(p.font);
    const auto fits = [&](bool allLines) {
        return fitsAt(p, font, floor, device, WordBreak::FillLines, &p.lines, allLines);
    };
    if (it.shorten == Shorten::Initials) {
        // the initials are a text of their own, set as large as they fit
        p.text = initialsOf(p.text);
        p.font.pointSize = designed;
        if (shrinkToFit(p, device, least, WordBreak::AtBlanks, false))
            return;
        p.font.pointSize = floor / 20.0;
    }
    const QString whole = p.text;
    p.text = whole.left(longestFitting(whole, [&](qsizetype n) {
        p.text = whole.left(n);
        return fits(false);
    }));
    p.text = p.text.trimmed();
    fits(true);
}

// What fitting a text comes to, kept per layout: a form's captions, and the values its forms share,
// are measured once, not once on every form. The outcome follows from the text, its box's size, its
// font, alignment and wrapping, and its template item's fitting rules.
class FitCache {
public:
    explicit FitCache(const QPaintDevice* device)
        : m_device(device)
    {
    }

    void fit(PageItem& p, const TemplateItem& it)
    {
        if (p.text.isEmpty() || (it.fit != TextFit::Shrink && !p.wrap))
            return;
        const Key key { &it, p.text, p.rect.size(), p.font, p.align, p.wrap };
        if (const auto found = m_fitted.constFind(key); found != m_fitted.cend()) {
            p.text = found->text;
            p.lines = found->lines;
            p.font.pointSize = found->pointSize;
            return;
        }
        fitText(p, it, m_device);
        m_fitted.insert(key, { p.text, p.lines, p.font.pointSize });
    }

private:
    struct Key {
        const TemplateItem* item;
        QString text;
        QSize size;
        FontSpec font;
        Qt::Alignment align;
        bool wrap;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed = 0)
    {
        return qHashMulti(seed, quintptr(k.item), k.text, k.size.width(), k.size.height(), k.font.family,
            k.font.pointSize, k.font.bold, k.font.italic, int(k.align), k.wrap);
    }
    struct Fitted {
        QString text;
        QString lines;
        double pointSize;
    };
    const QPaintDevice* m_device;
    QHash<Key, Fitted> m_fitted;
};

class Layouter {
public:
    Layouter(const ReportTemplate& t, const RowSet& rs, const LayoutOptions& o)
        : m_t(t)
        , m_rs(rs)
        , m_device(o.device)
        , m_fits(o.device)
    {
        m_top = o.marginTop.value_or(t.marginTop);
        m_left = o.marginLeft.value_or(t.marginLeft);
        m_printDate = o.printDate.isValid() ? o.printDate : QDate::currentDate();
        for (auto it = o.sectionHeights.constBegin(); it != o.sectionHeights.constEnd(); ++it)
            if (!t.hasSection(it.key()))
                throw ReportException(
                    errSectionInvalid, QStringLiteral("The report has no section '%1'.").arg(it.key()));
        for (const QString& g : t.groups) {
            const int i = rs.columnIndex(g);
            if (i < 0)
                missing(g);
            m_groupCols << i;
        }
        auto compile = [&](const QString& code, int level) {
            CompiledBand cb;
            cb.code = code;
            cb.band = t.band(code);
            cb.level = level;
            cb.height = o.sectionHeights.value(code, cb.band ? cb.band->height : 0);
            cb.content = contentOf(cb.band);
            if (cb.band)
                for (const TemplateItem& item : cb.band->items)
                    cb.columns << resolve(item);
            m_bands.insert(code, cb);
        };
        for (const char* code : { "RH", "PH", "D", "PF", "RF" })
            compile(QString::fromLatin1(code), 0);
        for (int k = 1; k <= t.groups.size(); ++k) {
            compile(QStringLiteral("GH%1").arg(k), k);
            compile(QStringLiteral("GF%1").arg(k), k);
        }
        m_doc.title = QFileInfo(t.path).fileName();
        m_doc.pageSize = t.pageSize;
        const CompiledBand& pf = m_bands[QStringLiteral("PF")];
        m_bottom = t.pageSize.height() - t.marginBottom - pf.height;
    }

    Document run()
    {
        const auto& rows = m_rs.rows;
        const qsizetype n = rows.size();
        m_reportTotals = totals(0, n);
        m_groupTotals.assign(size_t(m_groupCols.size()), Totals {});
        const QVariantList* first = n ? &rows[0] : nullptr;
        // The report header opens the first page, above its page header.
        m_doc.pages.append(Page {});
        m_pageOpen = true;
        m_y = m_top;
        place(QStringLiteral("RH"), first);
        m_bodyOnPage = false;
        place(QStringLiteral("PH"), first);
        qsizetype done = 0;
        const int levels = int(m_groupCols.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QVariantList& row = rows[i];
            const int opens = i == 0 ? 1 : changeLevel(rows[i - 1], row);
            const int closes = i + 1 == n ? 1 : changeLevel(row, rows[i + 1]);
            // What this row prints: the group headers it opens, its detail, the footers it closes.
            // Each band keeps the rest of them on its page, so a header never ends a page without
            // its first record, nor a footer starts one without its group's last record.
            QList<const CompiledBand*> chain;
            for (int k = opens; k <= levels; ++k) {
                m_groupTotals[size_t(k - 1)] = totals(i, groupEnd(i, k));
                chain << &m_bands[QStringLiteral("GH%1").arg(k)];
            }
            chain << &m_bands[QStringLiteral("D")];
            for (int k = levels; k >= closes; --k)
                chain << &m_bands[QStringLiteral("GF%1").arg(k)];
            for (qsizetype j = 0; j < chain.size(); ++j) {
                place(*chain[j], &row, needed(chain.mid(j)));
                if (chain[j]->level == 0)
                    m_lastRow = &row;
            }
            ++done;
            if (m_t.recordsPerPage > 0 && done % m_t.recordsPerPage == 0 && i + 1 < n)
                newPage(&rows[i + 1]);
        }
        place(QStringLiteral("RF"), m_lastRow);
        closePage();
        const QString pages = QString::number(m_doc.pages.size());
        for (const auto& [page, item, fit] : m_pageCountSlots) {
            PageItem& p = m_doc.pages[page].items[item];
            p.text = pages;
            if (fit == TextFit::Shrink)
                shrinkToFit(p, m_device);
        }
        return std::move(m_doc);
    }

private:
    [[noreturn]] void missing(const QString& column) const
    {
        throw ReportException(errColumnMissing,
            QStringLiteral("The column '%1' is not in '%2'.")
                .arg(column, m_t.source.isEmpty() ? QStringLiteral("(no source)") : m_t.source));
    }

    QList<int> resolve(const TemplateItem& item) const
    {
        QList<int> out;
        if (item.kind != ItemKind::Field && item.kind != ItemKind::Sum)
            return out;
        if (item.columnMode == ColumnMode::FirstPresent) {
            for (const QString& c : item.columns)
                if (const int i = m_rs.columnIndex(c); i >= 0)
                    return { i };
            missing(item.columns.join(QStringLiteral(" / ")));
        }
        for (const QString& c : item.columns) {
            const int i = m_rs.columnIndex(c);
            if (i < 0)
                missing(c);
            out << i;
        }
        return out;
    }

    // The outermost group level whose value differs between two neighbouring rows; past the last
    // level when none does.
    int changeLevel(const QVariantList& a, const QVariantList& b) const
    {
        for (int k = 0; k < m_groupCols.size(); ++k)
            if (plain(a[m_groupCols[k]]) != plain(b[m_groupCols[k]]))
                return k + 1;
        return int(m_groupCols.size()) + 1;
    }

    qsizetype groupEnd(qsizetype start, int level) const
    {
        const auto& rows = m_rs.rows;
        qsizetype j = start + 1;
        while (j < rows.size() && changeLevel(rows[j - 1], rows[j]) > level)
            ++j;
        return j;
    }

    Totals totals(qsizetype from, qsizetype to) const
    {
        Totals t;
        t.count = to - from;
        for (const CompiledBand& cb : m_bands)
            for (qsizetype i = 0; cb.band && i < cb.band->items.size(); ++i) {
                if (cb.band->items[i].kind != ItemKind::Sum)
                    continue;
                const int col = cb.columns[i].value(0);
                if (t.sums.contains(col))
                    continue;
                double sum = 0;
                for (qsizetype r = from; r < to; ++r) {
                    double v = 0;
                    if (toNumber(m_rs.rows[r][col], &v))
                        sum += v;
                }
                t.sums.insert(col, sum);
            }
        return t;
    }

    void newPage(const QVariantList* row)
    {
        closePage();
        m_doc.pages.append(Page {});
        m_pageOpen = true;
        m_y = m_top;
        m_bodyOnPage = false;
        place(QStringLiteral("PH"), row);
    }

    void closePage()
    {
        if (!m_pageOpen)
            return;
        const CompiledBand& pf = m_bands[QStringLiteral("PF")];
        m_y = m_bottom;
        put(pf, m_lastRow);
        m_pageOpen = false;
    }

    // How far down from its top a run of bands that print one after another shows anything; 0
    // when none of them shows anything.
    static int needed(const QList<const CompiledBand*>& run)
    {
        int offset = 0, foot = 0;
        for (const CompiledBand* cb : run) {
            if (cb->content >= 0)
                foot = std::max(foot, offset + cb->content);
            offset += cb->height;
        }
        return foot;
    }

    void place(const QString& code, const QVariantList* row)
    {
        const CompiledBand& cb = m_bands[code];
        place(cb, row, needed({ &cb }));
    }

    // Places a band at the current height. It opens a new page only when what it and the bands it
    // keeps with show (`need` twips from its top) would reach past the page footer; what stays
    // blank is cut at the page's foot.
    void place(const CompiledBand& cb, const QVariantList* row, int need)
    {
        if (cb.height <= 0 && (!cb.band || cb.band->items.isEmpty()))
            return;
        const bool body = cb.code != u"PH";
        if (body && m_bodyOnPage && need > 0 && m_y + need > m_bottom)
            newPage(row);
        put(cb, row);
        m_y += cb.height;
        if (body)
            m_bodyOnPage = true;
    }

    void put(const CompiledBand& cb, const QVariantList* row)
    {
        if (!cb.band)
            return;
        Page& page = m_doc.pages.last();
        const QPoint at(m_left, m_y);
        for (qsizetype i = 0; i < cb.band->items.size(); ++i) {
            const TemplateItem& it = cb.band->items[i];
            PageItem p;
            p.rect = it.rect.translated(at);
            p.align = it.align;
            p.wrap = it.wrap;
            p.maxLines = it.maxLines;
            p.font = it.font.over(m_t.font);
            p.penWidth = it.penWidth;
            p.fill = it.fill;
            switch (it.kind) {
            case ItemKind::Line:
                p.kind = PageItemKind::Line;
                p.from = it.from + at;
                p.to = it.to + at;
                break;
            case ItemKind::Box:
                p.kind = PageItemKind::Box;
                break;
            case ItemKind::Image:
                p.kind = PageItemKind::Image;
                p.text = it.imagePath;
                break;
            case ItemKind::PageCount:
                m_pageCountSlots.push_back({ m_doc.pages.size() - 1, page.items.size(), it.fit });
                break;
            default:
                p.text = withoutTrailingBlanks(value(cb, i, row));
                m_fits.fit(p, it);
                break;
            }
            page.items << p;
        }
    }

    const Totals& totalsFor(const CompiledBand& cb, const TemplateItem& it) const
    {
        const bool group = it.scope == Scope::Group || (it.scope == Scope::Auto && cb.level > 0);
        if (group && !m_groupTotals.empty()) {
            const int level = cb.level > 0 ? cb.level : int(m_groupTotals.size());
            return m_groupTotals[size_t(level - 1)];
        }
        return m_reportTotals;
    }

    // A value the template names as a placeholder prints as nothing: it only sorts its row.
    QVariant shown(const QVariant& v) const
    {
        if (m_t.blankValues.isEmpty() || !m_t.blankValues.contains(plain(v).trimmed()))
            return v;
        return {};
    }

    QString value(const CompiledBand& cb, qsizetype index, const QVariantList* row) const
    {
        const TemplateItem& it = cb.band->items[index];
        const QList<int>& cols = cb.columns[index];
        switch (it.kind) {
        case ItemKind::Text:
            return it.text;
        case ItemKind::Field: {
            if (!row)
                return {};
            if (it.columnMode != ColumnMode::Joined)
                return formatValue(shown((*row)[cols[0]]), it.format, it.blankZero, it.pattern);
            QStringList parts;
            for (int c : cols) {
                const QString s
                    = formatValue(shown((*row)[c]), it.format, it.blankZero, it.pattern).trimmed();
                if (!s.isEmpty())
                    parts << s;
            }
            return parts.join(it.join);
        }
        case ItemKind::Count:
            return formatValue(totalsFor(cb, it).count, it.format, it.blankZero);
        case ItemKind::Sum:
            return formatValue(totalsFor(cb, it).sums.value(cols.value(0)), it.format, it.blankZero);
        case ItemKind::PageNumber:
            return QString::number(m_doc.pages.size());
        case ItemKind::PrintDate:
            return m_printDate.toString(it.pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : it.pattern);
        default:
            return {};
        }
    }

    const ReportTemplate& m_t;
    const RowSet& m_rs;
    QHash<QString, CompiledBand> m_bands;
    QList<int> m_groupCols;
    std::vector<Totals> m_groupTotals;
    Totals m_reportTotals;
    struct PageCountSlot {
        qsizetype page, item;
        TextFit fit;
    };
    std::vector<PageCountSlot> m_pageCountSlots;
    Document m_doc;
    int m_top = 0, m_left = 0, m_bottom = 0, m_y = 0;
    bool m_pageOpen = false, m_bodyOnPage = false;
    const QVariantList* m_lastRow = nullptr;
    QDate m_printDate;
    const QPaintDevice* m_device;
    FitCache m_fits;
};

QString alignCode(Qt::Alignment a)
{
    QString s = a & Qt::AlignRight ? QStringLiteral("R")
        : a & Qt::AlignHCenter     ? QStringLiteral("C")
                                   : QStringLiteral("L");
    if (a & Qt::AlignVCenter)
        s += u'M';
    else if (a & Qt::AlignBottom)
        s += u'B';
    return s;
}

} // namespace

Document layoutReport(const ReportTemplate& t, const RowSet& rows, const LayoutOptions& options)
{
    return Layouter(t, rows, options).run();
}

QString documentText(const Document& doc)
{
    QString out;
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const PageItem& i : doc.pages[p].items) {
            const QRect& r = i.rect;
            switch (i.kind) {
            case PageItemKind::Text:
                out += QStringLiteral("  text %1 %2 %3 %4 %5 \"%6\"\n")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(alignCode(i.align), i.text);
                break;
            case PageItemKind::Line:
                out += QStringLiteral("  line %1 %2 %3 %4\n")
                           .arg(i.from.x())
                           .arg(i.from.y())
                           .arg(i.to.x())
                           .arg(i.to.y());
                break;
            case PageItemKind::Box:
                out += QStringLiteral("  box %1 %2 %3 %4\n")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height());
                break;
            case PageItemKind::Image:
                out += QStringLiteral("  image %1 %2 %3 %4 %5\n")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(QFileInfo(i.text).fileName());
                break;
            }
        }
    }
    return out;
}

} // namespace vexa::report
