/*
 * Checks that a site's address is the built-in one until the user's settings hold another, and
 * that OpenSite passes the result to the shell. The steps depend on their order: settings are
 * redirected to a temporary folder, defaults are read, and only then are overrides stored.
 */
#include "help/SiteLinks.h"

#include "platform/prompts/Prompts.h"
#include "support/TestPrompts.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::help;
using vexa::test::TestPrompts;

TEST(SiteLinks, SettingsOverrideThePlaceholdersAndLinksGoThroughTheShell)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // The program's settings are in the native format, which on this system has a path of its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());

    EXPECT_EQ(siteAddress(kEfileWebsite), u"https://efile.example.com/"_s);
    EXPECT_EQ(siteHostName(kSupportWebsite), u"www.example.com"_s);
    EXPECT_TRUE(siteAddress(kPdfReaderDownload).endsWith(u"/reader"_s));

    {
        const QString title = vexa::prompts::programTitle();
        QSettings settings(QSettings::UserScope, title, title);
        // The title serves as organization, application and first part of the key.
        settings.setValue(title + u"/E-File Website"_s, u"https://filing.example.org/upload"_s);
        settings.setValue(title + u"/Support E-mail"_s, u"help@example.org"_s);
    }
    EXPECT_EQ(siteAddress(kEfileWebsite), u"https://filing.example.org/upload"_s);

    TestPrompts p;
    // The setting holds a bare mail address; the mailto: scheme is added on opening. The tutorial
    // has no override, so its default is opened.
    p.expectShellOpen(u"https://filing.example.org/upload"_s)
        .expectShellOpen(u"mailto:help@example.org"_s, false)
        .expectShellOpen(u"https://www.example.com/support/tutorial"_s);
    OpenSite(kEfileWebsite);
    OpenSite(kSupportEmail); // a refused open shows nothing
    OpenSite(kTutorialArticle);
}
