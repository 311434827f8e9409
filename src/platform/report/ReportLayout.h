#pragma once
// Layout: a template and its rows become pages of positioned items, measured in twips from the
// paper's top-left edge. Painting (screen, printer, PDF) only draws these items, so the layout is
// what the tests compare, as text.
#include "platform/report/ReportTemplate.h"
#include "platform/report/RowSource.h"

#include <QDate>
#include <QMap>

class QPaintDevice;

#include <optional>

namespace vexa::report {

enum class PageItemKind { Text, Line, Box, Image };

struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    QRect rect; // text, box, image
    QPoint from, to; // line
    QString text; // text; image: the file
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false; // broken at blanks into the lines its box holds
    int maxLines = 0; // the most lines a wrapped text is broken into; 0: as many as its box holds
    QString lines; // a wrapped text as the layout broke it, its lines joined by line separators
    FontSpec font; // complete (nothing inherited); smaller than designed where the text shrank to fit
    int penWidth = 15;
    QColor fill;
};

struct Page {
    QList<PageItem> items;
};

struct Document {
    QString title;
    QSize pageSize; // twips
    QList<Page> pages;
};

// What a run sets on top of the template.
struct LayoutOptions {
    std::optional<int> marginTop; // twips, replaces the template's
    std::optional<int> marginLeft;
    QMap<QString, int> sectionHeights; // heights by section code ("GH1" -> 940), replacing the template's
    QDate printDate; // invalid: today
    // The device whose font metrics a text is measured with, so that what fits here fits where the
    // pages are drawn; none: the default. The painter draws the lines and sizes measured here.
    const QPaintDevice* device = nullptr;
};

// Lays out every page at once. A band moves to the next page only when what it shows (or what must
// stay with it: a group header's first record, a group's last record and its footer) does not fit
// above the page footer; blank space at a band's foot, an empty spacer band included, is cut at
// the page's foot instead, so spacing never costs a page. Throws ReportException
// (errColumnMissing, errSectionInvalid).
Document layoutReport(const ReportTemplate& t, const RowSet& rows, const LayoutOptions& options = {});

// One line per page and per item, for comparing layouts with reference files.
QString documentText(const Document& doc);

} // namespace vexa::report
