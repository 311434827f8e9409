#pragma once
// Drawing laid-out pages: on screen, on a printer, into a PDF file. Coordinates are twips from the
// paper's edge, so devices are used full-page (no printer margins moved in between).
#include "platform/report/ReportLayout.h"

class QPainter;
class QPageSize;

namespace vexa::report {

// Draws `page` with the painter's current transform mapping twips to the device.
void paintPage(QPainter& painter, const Page& page);

// A painter transform from twips to a device of `dpiX` x `dpiY` dots per inch at `zoom`.
void scaleToTwips(QPainter& painter, double dpiX, double dpiY, double zoom = 1.0);

// Writes every page to `path` (replacing it only once the whole file is written). Throws
// ReportException(errOutputFailed).
void writePdf(const Document& doc, const QString& path);
// The pages of several documents, one after another, in one file: a print run's copies.
void writePdf(const QList<const Document*>& docs, const QString& path);

// The document's paper, exactly its size (a printer or a PDF file takes it as the page size).
QPageSize pageSizeOf(const Document& doc);

// Registers the fonts that ship with the program (resources/fonts of the program folder), so
// output looks the same on every machine. Safe to call more than once.
void registerShippedFonts(const QString& fontsFolder);

} // namespace vexa::report
