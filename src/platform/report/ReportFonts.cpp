#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>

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

// Whether `n` characters from the start of `s` would end inside a surrogate pair.
bool splitsPair(QStringView s, qsizetype n)
{
    return n > 0 && n < s.size() && s[n - 1].isHighSurrogate() && s[n].isLowSurrogate();
}

qreal advance(const QFontMetricsF& m, QStringView s)
{
    return m.horizontalAdvance(s.toString());
}

// The characters of `word` from its start that fit `width`, at least one and never half a surrogate
// pair: where a word alone is wider than its line, the line takes as much of it as it holds. Found
// by doubling a beginning until it is too wide, then halving the difference, so that only about
// twice the line's length is ever measured.
qsizetype fittingPrefix(QStringView word, const QFontMetricsF& m, qreal width)
{
    const auto fits = [&](qsizetype n) { return advance(m, word.left(n)) <= width; };
    qsizetype good = 0; // the longest beginning known to fit (0: none)
    qsizetype bad = word.size() + 1; // the shortest known not to (past the word: none)
    for (qsizetype n = 1; good < word.size(); n *= 2) {
        qsizetype cut = std::min(n, word.size());
        if (splitsPair(word, cut))
            ++cut;
        if (!fits(cut)) {
            bad = cut;
            break;
        }
        good = cut;
    }
    while (bad - good > 1 && good < word.size()) {
        qsizetype mid = good + (bad - good) / 2;
        if (splitsPair(word, mid)) {
            // the pair's either side; none between the two known ends: the search is over
            if (mid + 1 < bad)
                ++mid;
            else if (mid - 1 > good)
                --mid;
            else
                break;
        }
        (fits(mid) ? good : bad) = mid;
    }
    if (good > 0)
        return good;
    return word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
}

// Where a word wider than its line breaks: after the last hyphen of the part the line holds, so that
// a name of hyphened parts breaks between them; a word without one where the line is full.
qsizetype afterHyphen(QStringView word, const QFontMetricsF& m, qreal width)
{
    const qsizetype full = fittingPrefix(word, m, width);
    for (qsizetype h = full - 1; h > 0; --h)
        if (word[h] == u'-')
            return h + 1;
    return full;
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
            if (mode == WordBreak::AtBlanks) {
                // a word wider than a whole line: it takes a line of its own, too wide
                whole = false;
                lines << text.mid(start, end - start).toString();
                ++w;
                continue;
            }
            // a word wider than a whole line: broken, its rest goes on as a word of its own
            const QStringView word = text.mid(start, end - start);
            const qsizetype k = mode == WordBreak::AfterHyphens ? afterHyphen(word, m, width)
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

// Whether `s` is no wider than `width`. A text is no narrower than its beginning, so one far longer
// than its line is found too wide from a beginning about twice the line's length: what a line is
// measured costs the line, however long the text it is taken from.
bool fitsWidth(QStringView s, const QFontMetricsF& m, qreal width)
{
    for (qsizetype n = 64; n < s.size(); n *= 2) {
        const qsizetype cut = splitsPair(s, n) ? n + 1 : n;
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
