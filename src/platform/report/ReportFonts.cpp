#include "platform/report/ReportFonts.h"

#include <QTextLayout>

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

QString wrappedText(const QString& text, const QFont& font, qreal width, bool anywhere)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        // the blank a line was broken at does not print
        while (part.endsWith(u' '))
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines.join(QChar::LineSeparator);
}

} // namespace vexa::report
