#pragma once
// The outside addresses the program opens: the e-filing service's web site, the support site and
// its tutorial article, the PDF reader's download page and the support e-mail address. Each is a
// user setting under the program's title, so a deployment can point them elsewhere; the values
// below stand in until one is set.
#include <QString>

namespace vexa::help {

struct SiteLink {
    const char* key; // the setting's name, under the program's title
    const char* fallback; // used while the setting is empty or missing
};

inline constexpr SiteLink kEfileWebsite { "E-File Website", "https://efile.example.com/" };
inline constexpr SiteLink kSupportWebsite { "Support Website", "https://www.example.com/support" };
inline constexpr SiteLink kTutorialArticle { "Tutorial Article", "https://www.example.com/support/tutorial" };
inline constexpr SiteLink kPdfReaderDownload { "PDF Reader Download", "https://get.example.com/reader" };
inline constexpr SiteLink kSupportEmail { "Support E-mail", "support@example.com" };

// The setting's value, or its fallback.
QString siteAddress(const SiteLink& link);
// The host name of a web address setting, as a link label shows it ("www.example.com").
QString siteHostName(const SiteLink& link);

// Hands a web address, a "mailto:" address or a document to the desktop through the Prompts seam;
// the result is not examined, as the link labels never did.
void OpenLink(const QString& target);
// The same for a site setting; the e-mail setting opens a new message to it.
void OpenSite(const SiteLink& link);

} // namespace vexa::help
