#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>

#include <cmath>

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

// The characters of `word` from its start that fit `width`, at least one and never half a surrogate
// pair: where a word alone is wider than its line, the line takes as much of it as it holds.
qsizetype fittingPrefix(QStringView word, const QFontMetricsF& m, qreal width)
{
    qsizetype kept = 0;
    for (qsizetype n = 1; n <= word.size(); ++n) {
        if (n < word.size() && word[n - 1].isHighSurrogate() && word[n].isLowSurrogate())
            continue;
        if (m.horizontalAdvance(word.left(n).toString()) > width)
            break;
        kept = n;
    }
    if (kept > 0)
        return kept;
    return word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
}

// One paragraph (no forced breaks) broken into lines of at most `width`; false where a word alone is
// wider and must stay whole.
bool wrapParagraph(QStringView text, const QFontMetricsF& m, qreal width, WordBreak mode, QStringList& lines)
{
    const auto fits = [&](QStringView s) { return m.horizontalAdvance(s.toString()) <= width; };
    const qsizetype n = text.size();
    qsizetype pos = 0;
    if (mode == WordBreak::FillLines) {
        while (true) {
            while (pos < n && isBlank(text[pos]))
                ++pos;
            if (pos >= n)
                return true;
            const qsizetype k = fittingPrefix(text.mid(pos), m, width);
            qsizetype end = pos + k;
            while (end > pos && isBlank(text[end - 1]))
                --end;
            lines << text.mid(pos, end - pos).toString();
            pos += k;
        }
    }
    qsizetype lineStart = -1; // the current line's first character; -1: no line begun
    qsizetype lineEnd = 0; // past its last word
    bool whole = true;
    while (true) {
        // the blanks between words: where a line breaks, they do not print
        while (pos < n && isBlank(text[pos]))
            ++pos;
        if (pos >= n)
            break;
        qsizetype end = pos;
        while (end < n && !isBlank(text[end]))
            ++end;
        if (lineStart < 0) {
            if (fits(text.mid(pos, end - pos))) {
                lineStart = pos;
                lineEnd = end;
                pos = end;
                continue;
            }
            if (mode == WordBreak::AtBlanks) {
                // a word wider than a whole line: it takes a line of its own, too wide
                whole = false;
                lines << text.mid(pos, end - pos).toString();
                pos = end;
                continue;
            }
            // a word wider than a whole line: broken where the line is full, its rest goes on
            const qsizetype k = fittingPrefix(text.mid(pos, end - pos), m, width);
            lines << text.mid(pos, k).toString();
            pos += k;
            continue;
        }
        if (fits(text.mid(lineStart, end - lineStart))) {
            lineEnd = end;
            pos = end;
            continue;
        }
        lines << text.mid(lineStart, lineEnd - lineStart).toString();
        lineStart = -1;
    }
    if (lineStart >= 0)
        lines << text.mid(lineStart, lineEnd - lineStart).toString();
    return whole;
}

} // namespace

bool wrapLines(
    const QString& text, const QFontMetricsF& metrics, qreal width, WordBreak mode, QStringList& lines)
{
    lines.clear();
    bool whole = true;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::LineSeparator && text[i] != u'\n')
            continue;
        const qsizetype before = lines.size();
        whole = wrapParagraph(QStringView(text).mid(from, i - from), metrics, width, mode, lines) && whole;
        if (lines.size() == before)
            lines << QString();
        from = i + 1;
    }
    return whole;
}

QString wrappedText(const QString& text, const QFont& font, qreal width)
{
    QStringList lines;
    wrapLines(text, QFontMetricsF(font), width, WordBreak::InsideLongWords, lines);
    return lines.join(QChar::LineSeparator);
}

} // namespace vexa::report
