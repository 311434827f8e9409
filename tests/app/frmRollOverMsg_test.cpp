/*
 * Drives the window that offers to import last year's payers and recipients, in its offering mode
 * and in the mode for nothing found. Each modal showing goes through showOffer, which replaces the
 * modal loop with a callback that presses a button, after which the test reads the outcome. That
 * outcome lies in two places: RolloverAnswer in the shared state, -1 for Yes and 0 for Not Now,
 * and the NOXML table, which serves as a marker in the database. The last tests load the window
 * without a modal loop to check its place and its link.
 */
#include "app/frmRollOverMsg.h"

#include "SmallWindowsFixture.h"
#include "app/AppLinks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

class RollOver : public vexa::test::SmallWindowTest {
protected:
    // Shows the offer modally in a mode and lets `answer` act on it as the user would.
    void showOffer(RolloverOffer::Mode mode, const std::function<void(frmRollOverMsg*)>& answer)
    {
        auto* w = Forms::get<frmRollOverMsg>();
        w->setMode(mode);
        // The runner has to exist before showModal, which would otherwise wait for a user. It must
        // show the window itself, or the visibility checks in the callbacks would fail for each
        // control.
        ScopedModalRunner runner([&](QWidget* window) {
            auto* offer = qobject_cast<frmRollOverMsg*>(window);
            offer->show();
            answer(offer);
            return 0;
        });
        Forms::showModal(w);
        settle();
    }
    static bool boldAt(QTextEdit* box, const QString& word)
    {
        const qsizetype at = box->toPlainText().indexOf(word);
        QTextCursor c(box->document());
        // charFormat describes the character before the cursor, so the position is one past the
        // start of the word. In "Click YES" the word begins at 6 and position 7 reads the "Y". The
        // word must occur in the text, and only its first letter is looked at.
        c.setPosition(int(at) + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }
};

TEST_F(RollOver, TheOfferAsksAndYesRemovesTheMarker)
{
    ASSERT_TRUE(dbObj().CreateNOXML());
    showOffer(RolloverOffer::Mode::Main, [&](frmRollOverMsg* w) {
        EXPECT_EQ(w->windowTitle(), u"Vexa for 2013 - Import Payer(s) & Recipient(s)?"_s);
        EXPECT_EQ(w->RichTextBox1->toPlainText(),
            u"Click YES to begin the process now.  If you would like to do it later click Not Now.\n\n"
            u"This could take up to 15 minutes depending on the number of payers and recipients found."_s);
        EXPECT_TRUE(boldAt(w->RichTextBox1, u"YES"_s));
        EXPECT_TRUE(boldAt(w->RichTextBox1, u"Not Now"_s));
        EXPECT_FALSE(boldAt(w->RichTextBox1, u"begin"_s));
        EXPECT_EQ(w->Label2->text().count(u'*'), 47);
        // With 47 stars, 46 characters are left, one for each gap between them.
        EXPECT_EQ(w->Label2->text().size(), 93);
        EXPECT_TRUE(w->cmdNotNow->isVisible());
        EXPECT_EQ(w->cmdYES->text(), u"Yes"_s);
        EXPECT_EQ(w->lblWebsite->text(), vexa::app::SupportSite());
        // The box passes if it is hidden or if it lies wholly outside the window's area.
        EXPECT_FALSE(w->txtForm->isVisible() && w->rect().intersects(w->txtForm->geometry()))
            << "the mode box lies outside the window";
        w->cmdYES->click();
    });
    EXPECT_EQ(sharedState().RolloverAnswer, -1);
    EXPECT_FALSE(dbObj().TableExists(u"NOXML"_s));
    EXPECT_FALSE(Forms::loaded(u"frmRollOverMsg"_s));
}

TEST_F(RollOver, YesWithoutTheMarkerIsLoggedAndStillAnswers)
{
    // Without the table the removal must fail. That failure goes to SQLErrors as a single row, and
    // the answer is -1 just as if the marker had been there.
    ASSERT_FALSE(dbObj().TableExists(u"NOXML"_s));
    showOffer(RolloverOffer::Mode::Main, [](frmRollOverMsg* w) { w->cmdYES->click(); });
    EXPECT_EQ(sharedState().RolloverAnswer, -1);
    expectedFailures = 1;
    DBObj::RecordsetPtr rs;
    ASSERT_TRUE(dbObj().OpenSnap(rs, u"SELECT COUNT(*) FROM SQLErrors WHERE CalledFrom = 'Delete XML'"_s));
    EXPECT_EQ(rs->value(0).toInt(), 1);
    dbObj().CloseSnap(rs);
}

TEST_F(RollOver, NotNowAndTheCloseBox)
{
    // Starts from the value for Yes, so that the 0 below can only come from the button.
    sharedState().RolloverAnswer = -1;
    showOffer(RolloverOffer::Mode::Main, [](frmRollOverMsg* w) { w->cmdNotNow->click(); });
    EXPECT_EQ(sharedState().RolloverAnswer, 0);
    EXPECT_FALSE(Forms::loaded(u"frmRollOverMsg"_s));

    // Closed any other way, the answer stays as it was.
    sharedState().RolloverAnswer = -1;
    showOffer(RolloverOffer::Mode::Main, [](frmRollOverMsg* w) { w->close(); });
    EXPECT_EQ(sharedState().RolloverAnswer, -1);
    EXPECT_FALSE(Forms::loaded(u"frmRollOverMsg"_s)) << "every showing starts from the design again";
}

TEST_F(RollOver, NothingFoundFace)
{
    // The marker is created here to show that it survives: the same button that removes it in the
    // main mode leaves it alone in this one.
    ASSERT_TRUE(dbObj().CreateNOXML());
    showOffer(RolloverOffer::Mode::None, [&](frmRollOverMsg* w) {
        EXPECT_EQ(w->windowTitle(), u"No Payer(s) or Recipient(s) found"_s);
        const QString email = vexa::app::SupportEmail();
        EXPECT_EQ(w->RichTextBox1->toPlainText(),
            u"No prior year payers or recipients were found.\n\nIf you feel you have received this message "
            u"in error,\n"
            u"contact us at "_s
                + email);
        EXPECT_TRUE(boldAt(w->RichTextBox1, email));
        EXPECT_EQ(w->cmdYES->text(), u"OK"_s);
        EXPECT_FALSE(w->cmdNotNow->isVisible());
        for (QWidget* l : { static_cast<QWidget*>(w->Label1), static_cast<QWidget*>(w->Label8),
                 static_cast<QWidget*>(w->lblWebsite) })
            EXPECT_FALSE(l->isVisible());
        EXPECT_EQ(w->cmdYES->pos(), vexa::ui::twipsToPixels(3495, 1520));
        EXPECT_TRUE(w->rect().contains(w->cmdYES->geometry())) << "the button fits the smaller window";
        w->cmdYES->click();
    });
    // cmdYES is labelled OK in this mode and its click doesn't count as a Yes, so the answer is 0
    // and not -1.
    EXPECT_EQ(sharedState().RolloverAnswer, 0);
    EXPECT_TRUE(dbObj().TableExists(u"NOXML"_s)) << "OK only closes";
}

TEST_F(RollOver, PlacedBelowTheToolbarNeverOffScreen)
{
    auto* w = Forms::get<frmRollOverMsg>();
    // No mode was set here, so the window as designed already carries the caption of the offer.
    EXPECT_EQ(w->windowTitle(), u"Vexa for 2013 - Import Payer(s) & Recipient(s)?"_s);
    EXPECT_NEAR(vexa::ui::pixelsToTwips(w->y()), 2500, 15);
    // Centred after 100 twips are taken off the main window's width, with 6840 as the window's own
    // width.
    EXPECT_NEAR(vexa::ui::pixelsToTwips(w->x()), (fakeShell.width - 100 - 6840) / 2, 15);
    Forms::unload(w);
    settle();

    // (6000 - 100 - 6840) / 2 gives -470, which would lie off the screen, so the left edge is held
    // at 0. The window is loaded again because it is placed on loading.
    fakeShell.width = 6000;
    w = Forms::get<frmRollOverMsg>();
    EXPECT_EQ(w->x(), 0);
}

TEST_F(RollOver, SiteLinkOpensTheSupportSite)
{
    auto* w = Forms::get<frmRollOverMsg>();
    prompts.expectShellOpen(u"http://www.vexa.example"_s);
    QTest::mouseClick(w->lblWebsite, Qt::LeftButton);
}

} // namespace
