#pragma once
// The font families a template may name, and the one way a font spec becomes a QFont, so that the
// layout measures text with the very font the painter draws it in.
#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <functional>

namespace vexa::report {

// The families whose files ship in the program folder's fonts/ (registerShippedFonts). A template
// names only these, so a form prints alike on every machine. Liberation Mono, the Courier-metric
// face that wage statements are filled in, is copied there by the build from the system's package.
const QStringList& shippedFontFamilies();

// `family` as the program ships it (compared without regard to case); empty when it does not ship.
QString shippedFamily(const QString& family);

// A complete spec as a font in twips: the painter and the layout both work in twips, so a point is
// 20 units.
QFont fontFor(const FontSpec& f);

// The least size a text is set in to print whole (6 pt, in twips): below its template's least size
// a text that would lose words still shrinks, down to this; only here is a word broken.
constexpr int kLeastTextPixels = 120;

// How a wrapped text may break: at blanks only; also inside a word that alone is wider than the line
// (its line then holds as much of it as fits); the same, but after the last hyphen of the part the
// line holds, where the word has one there; or wherever a line is full, each line holding as many
// characters as fit (what a text too long for its lines at the least size comes to); or at blanks and
// after a word's hyphens alone, a part of a word without a hyphen its line holds kept whole (a number
// whose digits must stay together: a state ID).
enum class WordBreak { AtBlanks, InsideLongWords, AfterHyphens, FillLines, AtDashes };

// Where `text` may be cut at or after `n` characters (its length at most): the first place from there
// that falls between two characters as they print, never between the halves of a surrogate pair nor
// between a letter and the accents or other marks that print with it.
qsizetype cutAtOrAfter(QStringView text, qsizetype n);

// The length of the longest beginning of `text` that ends where it may be cut (cutAtOrAfter) and for
// which `fits` holds; 0 where none does. A beginning that fits is no longer than one that does not, so
// it is found by doubling a length until it no longer fits, then halving the difference: the work is
// that of the part that fits, not of the whole text.
qsizetype longestFitting(QStringView text, const std::function<bool(qsizetype)>& fits);

// Whether `text` on one line is no wider than `width`; a text far longer than that is found too wide
// from its beginning, without measuring the rest.
bool fitsWidth(QStringView text, const QFontMetricsF& metrics, qreal width);

// A wrapped text as it prints in a box `width` wide, one string a line: broken at blanks, and inside a
// word as `mode` allows, so that no part of it runs past the box's border; a line separator or line
// feed breaks a line where it stands. Returns false where a word alone is wider than the box and
// `mode` keeps words whole: that word then stands alone on its line, wider than the box. Returns false
// too once the lines pass `maxLines` (when not negative): they then stop there, as what no box holds
// need not be broken to its end.
bool wrapLines(const QString& text, const QFontMetricsF& metrics, qreal width, WordBreak mode,
    QStringList& lines, qsizetype maxLines = -1);

// The lines of a wrapped text of a fixed size: broken at blanks, and a word wider than its line after
// the last hyphen of the part the line holds where that takes no more lines than breaking it where
// the line is full, else there.
QStringList brokenLines(const QString& text, const QFontMetricsF& metrics, qreal width);

// brokenLines joined by line separators, which the painter and the font metrics both keep.
QString wrappedText(const QString& text, const QFont& font, qreal width);

} // namespace vexa::report
