#pragma once
// The addresses the Help side of the program links to, and the small services its windows share:
// opening a document, page or mail address through the desktop, the files of the program folder,
// and whether a PDF viewer is at hand.
//
// The addresses are the program's site settings (help/SiteLinks.h), one setting an address; until a
// value is stored there, the placeholders of these windows answer.
#include <QString>

#include <functional>

namespace vexa::app {

// Technical support's mail address ("support@...").
QString SupportEmail();
// The support site's host name, as the windows show it; SupportSiteUrl() is the address it opens.
QString SupportSite();
QString SupportSiteUrl();
// The online tour of the program.
QString TutorialArticleUrl();
// Where a PDF viewer can be downloaded.
QString ReaderDownloadUrl();

// A file of the program folder ("QuickHelp.pdf", "Instructions/i1099msc.pdf").
QString ProgramFile(const QString& relativePath);

// Hands a document, web or mail address to the desktop; the result is not examined, as for every
// link of the program.
void OpenLink(const QString& target);

// Whether the desktop has an application for PDF files. Tests replace the check; an empty
// function restores the real one (xdg-mime's default for application/pdf).
bool PdfViewerAvailable();
void SetPdfViewerCheck(std::function<bool()> check);

} // namespace vexa::app
