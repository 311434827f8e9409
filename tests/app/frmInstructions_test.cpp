/*
 * Checks the window that offers the tax form instructions as radio buttons and opens the file of
 * the chosen one. The first choice comes from SelectedFormKey in the shared state, which must be
 * set before the window is built; cmdDisplay then looks for the option's file in the Instructions
 * folder of the test's directory. Files and addresses to be opened, like message boxes, are
 * scripted in `prompts`, so a call that was not announced fails the test.
 */
#include "app/frmInstructions.h"
#include "common/morvconst.h"

#include "SmallWindowsFixture.h"
#include "app/AppLinks.h"
#include "app/WindowParts.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using vexa::prompts::vbExclamation;

namespace {

class Instructions : public vexa::test::SmallWindowTest {
protected:
    // Matches the whole caption. When there is none it records a failure and returns null, so the
    // caller has to check before it clicks.
    QRadioButton* option(frmInstructions* w, const QString& caption)
    {
        for (QRadioButton* o : w->options)
            if (o->text() == caption)
                return o;
        ADD_FAILURE() << "no option " << caption.toStdString();
        return nullptr;
    }
    // An empty result means that no option is on.
    QString checkedCaption(frmInstructions* w)
    {
        for (QRadioButton* o : w->options)
            if (o->isChecked())
                return o->text();
        return {};
    }
    void shipInstructions()
    {
        QDir(dir.path()).mkpath(u"Instructions"_s);
        // The list of files comes from the window's own entries, so a new entry is covered without
        // a change here. A file name shared by two entries is simply written twice.
        for (const auto& e : frmInstructions::entries()) {
            QFile f(dir.filePath(u"Instructions/"_s + e.file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
    }
};

TEST_F(Instructions, OpensWithTheListWindowsFormKeyChosen)
{
    // Forms that share a set of instructions share an option: the key 3922 turns on "3921 and
    // 3922".
    const QList<std::pair<QString, QString>> cases = {
        { u"W3"_s, u"W-2 and W-3"_s },
        { u"W3C"_s, u"W-2C and W-3C"_s },
        { u"3922"_s, u"3921 and 3922"_s },
        { u"1099OID"_s, u"1099-OID"_s },
        { u"1098T"_s, u"1098-E and 1098-T"_s },
        { u"5498MSA"_s, u"1099-SA and 5498-SA"_s },
        // The 1096, a key in other letter case and no key turn no option on.
        { u"1096"_s, QString() },
        { u"w3"_s, QString() },
        { QString(), QString() },
    };
    for (const auto& [key, caption] : cases) {
        sharedState().SelectedFormKey = key;
        // Built anew for each key, and read right after construction, so the option has to be on
        // by then.
        auto* w = new frmInstructions;
        EXPECT_EQ(checkedCaption(w), caption) << key.toStdString();
        EXPECT_EQ(w->windowTitle(), u"Tax Forms Instructions"_s);
        Forms::unload(w);
        settle();
    }
}

TEST_F(Instructions, DisplayOpensTheOptionsOwnFile)
{
    shipInstructions();
    auto* w = Forms::get<frmInstructions>();
    // The file cannot be worked out from the caption: 1099-OID opens i1099int.pdf and 5498 opens
    // i1099r.pdf.
    const QList<std::pair<QString, QString>> cases = {
        { u"1099-OID"_s, u"i1099int.pdf"_s },
        { u"5498"_s, u"i1099r.pdf"_s },
        { u"1099-MISC"_s, u"i1099msc.pdf"_s },
        { u"1096"_s, u"f1096.pdf"_s },
        { u"1099-PATR"_s, u"i1099ptr.pdf"_s },
    };
    for (const auto& [caption, file] : cases) {
        QRadioButton* o = option(w, caption);
        ASSERT_NE(o, nullptr);
        o->click();
        const QString path = QDir(dir.path()).filePath(u"Instructions/"_s + file);
        // Every press hands the file over again.
        prompts.expectShellOpen(path).expectShellOpen(path);
        w->cmdDisplay->click();
        w->cmdDisplay->click();
    }
    EXPECT_TRUE(Forms::loaded(u"frmInstructions"_s)) << "Display leaves the window open";
}

TEST_F(Instructions, DisplayWithoutAChoiceDoesNothing)
{
    shipInstructions();
    auto* w = Forms::get<frmInstructions>();
    w->cmdDisplay->click(); // the scripted prompts fail on any shell call
    EXPECT_TRUE(prompts.records().isEmpty());
}

TEST_F(Instructions, AMissingFileIsNamedToTheUser)
{
    // The key turns the 1099-MISC option on, so Display has a choice to act on, while
    // shipInstructions is left out so that its file is missing.
    sharedState().SelectedFormKey = u"1099MISC"_s;
    auto* w = Forms::get<frmInstructions>();
    prompts.expectMsgBox(u"i1099msc.pdf"_s, vexa::prompts::vbOK);
    w->cmdDisplay->click();
    ASSERT_EQ(prompts.records().size(), 1);
    EXPECT_EQ(prompts.records()[0].buttons, vbExclamation);
    // The message has to name the folder as well as the file, so the user can see where the file
    // was looked for.
    EXPECT_TRUE(prompts.records()[0].text.contains(QDir(dir.path()).filePath(u"Instructions"_s)));
}

TEST_F(Instructions, LoadingClosesTheWorkingWindowsButNotTheFrame)
{
    for (const char* name : { "frmDataList", "frm1099MISC", "frmCompany", "frmBackground", "frmTutorial",
             "frmQuickHelp", "frmMain" })
        vexa::test::loadStandIn(QString::fromLatin1(name));
    Forms::get<frmInstructions>();
    QStringList names = Forms::loadedNames();
    names.sort();
    EXPECT_EQ(names,
        QStringList(
            { u"frmBackground"_s, u"frmInstructions"_s, u"frmMain"_s, u"frmQuickHelp"_s, u"frmTutorial"_s }));
}

TEST_F(Instructions, SitsCentredOnTheMainWindowAndLinksToTheReader)
{
    auto* w = Forms::get<frmInstructions>();
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())) << "a child window of the main window";
    // Worked out from the outer size, frame included, so the window has to be loaded first. The
    // tolerance below is one pixel of rounding.
    const auto expected = morvconst::CenterOnMain(
        fakeShell.width, fakeShell.height, vexa::ui::OuterWidthTwips(w), vexa::ui::OuterHeightTwips(w));
    EXPECT_NEAR(positionTwips(w).x(), expected.left, vexa::ui::twipsPerPixel);
    EXPECT_NEAR(positionTwips(w).y(), expected.top, vexa::ui::twipsPerPixel);

    prompts.expectShellOpen(vexa::app::ReaderDownloadUrl());
    QTest::mouseClick(w->Label4, Qt::LeftButton);
    EXPECT_EQ(w->Label4->cursor().shape(), Qt::PointingHandCursor);

    // The address is a setting.
    QSettings settings(QSettings::UserScope, u"Vexa for 2013"_s, u"Vexa for 2013"_s);
    // The window stays open while the setting changes, so the next click shows that the address is
    // read at the click and not kept from loading.
    settings.setValue(u"Vexa for 2013/PDF Reader Download"_s, u"http://reader.example.org/reader"_s);
    // Writes the value out, so that another QSettings object can see it.
    settings.sync();
    prompts.expectShellOpen(u"http://reader.example.org/reader"_s);
    QTest::mouseClick(w->Label4, Qt::LeftButton);

    w->cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmInstructions"_s));
}

} // namespace
