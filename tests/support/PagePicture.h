#pragma once
// A laid-out page painted as a picture, for tests that keep pages to be looked at.
#include "platform/report/ReportPainter.h"

#include <QImage>
#include <QPainter>

namespace vexa::test {

// The page on white at `dpi` dots per inch, sized from the document's page.
inline QImage pagePicture(const vexa::report::Document& doc, const vexa::report::Page& page, int dpi)
{
    QImage image(doc.pageSize.width() * dpi / 1440, doc.pageSize.height() * dpi / 1440, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    vexa::report::scaleToTwips(painter, dpi, dpi);
    vexa::report::paintPage(painter, page);
    painter.end();
    return image;
}

} // namespace vexa::test
