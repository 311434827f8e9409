#include "platform/report/ReportFonts.h"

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

} // namespace vexa::report
