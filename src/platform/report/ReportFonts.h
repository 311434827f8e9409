#pragma once
// The font families a template may name, and the one way a font spec becomes a QFont, so that the
// layout measures text with the very font the painter draws it in.
#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QStringList>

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

// A wrapped text as it prints in a box `width` wide: broken at blanks only, and inside a word only
// where the word alone is wider than the box (its line then holds as much of it as fits), so that no
// part of it runs past the box's border; a line separator or line feed breaks a line where it
// stands. The lines come joined by line separators, which the painter and the font metrics both
// keep.
QString wrappedText(const QString& text, const QFont& font, qreal width);

} // namespace vexa::report
