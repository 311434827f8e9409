#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <cmath>
#include <utility>
#include <vector>

namespace vexa::report {

const QStringList& shippedFontFamilies()
{
    static const QStringList families = { QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Mono") };
    return families;
}

QString shippedFamily(const QString& family)
{
    for (const QString& f : shippedFontFamilies())
        if (f.compare(family.trimmed(), Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

QFont fontFor(const FontSpec& f)
{
    QFont font(f.family);
    font.setPixelSize(std::max(1, int(std::lround(f.pointSize * 20))));
    font.setBold(f.bold > 0);
    font.setItalic(f.italic > 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Whether a cut between s[n - 1] and s[n] plainly falls between two characters: both stand below the
// combining marks (U+0300), so neither prints with the other, and they are no CR LF. Most cuts of the
// texts a form prints are settled so, without a look into the character tables.
bool plainCut(QStringView s, qsizetype n)
{
    const char16_t before = s[n - 1].unicode(), after = s[n].unicode();
    return before < 0x300 && after < 0x300 && !(before == u'\r' && after == u'\n');
}

// A beginning of `s` of at least `n` units that ends with a whole code point: whether a text breaks
// before a character follows from what stands before it and that character alone, so the beginning
// breaks where `s` does but for its end.
QStringView settlingBeginning(QStringView s, qsizetype n)
{
    const qsizetype end = std::min(s.size(), n);
    return s.left(
        end > 0 && end < s.size() && s[end - 1].isHighSurrogate() && s[end].isLowSurrogate() ? end + 1 : end);
}

// The last place at or before `n` (0 < n < s.size()) where `s` may be cut.
qsizetype cutAtOrBefore(QStringView s, qsizetype n)
{
    if (plainCut(s, n))
        return n;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, settlingBeginning(s, n + 1));
    finder.setPosition(n);
    return finder.isAtBoundary() ? n : std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

qreal advance(const QFontMetricsF& m, QStringView s)
{
    return m.horizontalAdvance(s.toString());
}

// The characters of `word` from its start that fit `width`, at least its first character: where a
// word alone is wider than its line, the line takes as much of it as it holds.
qsizetype fittingPrefix(QStringView word, const QFontMetricsF& m, qreal width)
{
    const qsizetype good
        = longestFitting(word, [&](qsizetype n) { return advance(m, word.left(n)) <= width; });
    return good > 0 ? good : cutAtOrAfter(word, 1);
}

// Where a word wider than its line breaks: after the last hyphen of the part the line holds, so that
// a name of hyphened parts breaks between them; a word without one where the line is full.
qsizetype afterHyphen(QStringView word, const QFontMetricsF& m, qreal width)
{
    const qsizetype full = fittingPrefix(word, m, width);
    for (qsizetype h = full - 1; h > 0; --h)
        if (word[h] == u'-' && cutAtOrAfter(word, h + 1) == h + 1) // not a hyphen with a mark on it
            return h + 1;
    return full;
}

// The characters of `word` up to and with the last hyphen of the part that fits `width`; 0 where that
// part has none.
qsizetype throughLastHyphen(QStringView word, const QFontMetricsF& m, qreal width)
{
    const qsizetype at = afterHyphen(word, m, width);
    return at > 0 && word[at - 1] == u'-' ? at : 0;
}

// One paragraph (no forced breaks) broken into lines of at most `width`; false where a word alone is
// wider and must stay whole, or where `lines` passes `maxLines` (the paragraph then stops there).
bool wrapParagraph(QStringView text, const QFontMetricsF& m, qreal width, WordBreak mode, QStringList& lines,
    qsizetype maxLines)
{
    const auto fits = [&](QStringView s) { return fitsWidth(s, m, width); };
    const auto full = [&] { return maxLines >= 0 && lines.size() > maxLines; };
    const qsizetype n = text.size();
    qsizetype pos = 0;
    if (mode == WordBreak::FillLines) {
        while (true) {
            while (pos < n && isBlank(text[pos]))
                ++pos;
            if (pos >= n)
                return true;
            if (full())
                return false;
            const qsizetype k = fittingPrefix(text.mid(pos), m, width);
            qsizetype end = pos + k;
            while (end > pos && isBlank(text[end - 1]))
                --end;
            lines << text.mid(pos, end - pos).toString();
            pos += k;
        }
    }
    // the words, each as where it starts and ends: the blanks between them print only inside a line
    std::vector<std::pair<qsizetype, qsizetype>> words;
    while (true) {
        while (pos < n && isBlank(text[pos]))
            ++pos;
        if (pos >= n)
            break;
        qsizetype end = pos;
        while (end < n && !isBlank(text[end]))
            ++end;
        words.emplace_back(pos, end);
        pos = end;
    }
    bool whole = true;
    for (size_t w = 0; w < words.size();) {
        if (full())
            return false;
        const auto [start, end] = words[w];
        if (!fits(text.mid(start, end - start))) {
            const QStringView word = text.mid(start, end - start);
            const qsizetype dash = mode == WordBreak::AtDashes ? throughLastHyphen(word, m, width) : 0;
            if (mode == WordBreak::AtBlanks || (mode == WordBreak::AtDashes && dash == 0)) {
                // a word (or what follows its last dash) wider than a whole line: it takes a line of
                // its own, too wide
                whole = false;
                lines << word.toString();
                ++w;
                continue;
            }
            // a word wider than a whole line: broken, its rest goes on as a word of its own
            const qsizetype k = mode == WordBreak::AtDashes ? dash
                : mode == WordBreak::AfterHyphens           ? afterHyphen(word, m, width)
                                                            : fittingPrefix(word, m, width);
            lines << text.mid(start, k).toString();
            words[w].first += k;
            if (words[w].first >= end)
                ++w;
            continue;
        }
        // The line holds as many of the words from this one on as fit it: a line that fits is no
        // wider than what it begins, so the last such word is found by doubling the count of words,
        // then halving the difference, and a line of many words is measured a few times, not once a
        // word.
        const auto fitsTo = [&](size_t last) { return fits(text.mid(start, words[last].second - start)); };
        size_t good = w, bad = words.size();
        for (size_t step = 1; w + step < bad; step *= 2) {
            if (!fitsTo(w + step)) {
                bad = w + step;
                break;
            }
            good = w + step;
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            (fitsTo(mid) ? good : bad) = mid;
        }
        lines << text.mid(start, words[good].second - start).toString();
        w = good + 1;
    }
    return whole && !full();
}

} // namespace

qsizetype cutAtOrAfter(QStringView text, qsizetype n)
{
    if (n <= 0)
        return 0;
    if (n >= text.size())
        return text.size();
    if (plainCut(text, n))
        return n;
    // a beginning a little longer than `n` settles the cut, lengthened while its last break is its end
    for (qsizetype extra = 16;; extra *= 2) {
        const QStringView beginning = settlingBeginning(text, n + extra);
        const qsizetype end = beginning.size();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, beginning);
        finder.setPosition(n);
        if (finder.isAtBoundary())
            return n;
        const qsizetype next = finder.toNextBoundary();
        if ((next >= 0 && next < end) || end == text.size())
            return next >= 0 ? next : end;
    }
}

qsizetype longestFitting(QStringView text, const std::function<bool(qsizetype)>& fits)
{
    qsizetype good = 0; // the longest beginning known to fit (0: none)
    qsizetype bad = text.size() + 1; // the shortest known not to (past the text: none)
    for (qsizetype n = 1; good < text.size(); n = 2 * good) {
        const qsizetype cut = cutAtOrAfter(text, n);
        if (!fits(cut)) {
            bad = cut;
            break;
        }
        good = cut;
    }
    while (good < text.size()) {
        const qsizetype mid = good + (bad - good) / 2;
        qsizetype cut = mid > good ? cutAtOrAfter(text, mid) : good;
        if (cut >= bad)
            cut = cutAtOrBefore(text, mid);
        if (cut <= good)
            break; // no place to cut between the two known ends
        (fits(cut) ? good : bad) = cut;
    }
    return good;
}

// Whether `s` is no wider than `width`. A text is no narrower than its beginning, so one far longer
// than its line is found too wide from a beginning about twice the line's length: what a line is
// measured costs the line, however long the text it is taken from.
bool fitsWidth(QStringView s, const QFontMetricsF& m, qreal width)
{
    for (qsizetype n = 64; n < s.size(); n *= 2) {
        const qsizetype cut = cutAtOrAfter(s, n);
        if (cut < s.size() && advance(m, s.left(cut)) > width)
            return false;
    }
    return advance(m, s) <= width;
}

bool wrapLines(const QString& text, const QFontMetricsF& metrics, qreal width, WordBreak mode,
    QStringList& lines, qsizetype maxLines)
{
    lines.clear();
    bool whole = true;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::LineSeparator && text[i] != u'\n')
            continue;
        const qsizetype before = lines.size();
        whole = wrapParagraph(QStringView(text).mid(from, i - from), metrics, width, mode, lines, maxLines)
            && whole;
        if (lines.size() == before)
            lines << QString();
        if (maxLines >= 0 && lines.size() > maxLines)
            return false;
        from = i + 1;
    }
    return whole;
}

QStringList brokenLines(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    wrapLines(text, metrics, width, WordBreak::InsideLongWords, lines);
    if (!text.contains(u'-'))
        return lines;
    QStringList hyphened;
    wrapLines(text, metrics, width, WordBreak::AfterHyphens, hyphened);
    return hyphened.size() <= lines.size() ? hyphened : lines;
}

QString wrappedText(const QString& text, const QFont& font, qreal width)
{
    return brokenLines(text, QFontMetricsF(font), width).join(QChar::LineSeparator);
}

} // namespace vexa::report
