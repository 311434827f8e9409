#include "MainFixture.h"

#include "platform/os/Registry.h"
#include "platform/vb/vb.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QtGui/qevent.h>

using namespace vexa::test;
using namespace vexa::prompts;

namespace {

void leaveApplication()
{
    QApplication::setActiveWindow(nullptr);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
}

TEST_F(MainFixture, UpkeepRunsWhenTheWindowComesToTheFrontNotWhenABoxClosesOverIt)
{
    frmMain& w = start();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(w.firstActivationDone());

    // The program's own modal box closing over the window is no activation.
    QDialog box(&w);
    box.setModal(true);
    box.show();
    QApplication::setActiveWindow(&box);
    settle();
    box.close();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(activations, 1);

    // Coming back from another application is.
    leaveApplication();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(activations, 2);

    // So is coming back from a window of the program's own that is not modal.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    settle();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(activations, 3);
}

TEST_F(MainFixture, AFailingStepEndsThatActivationQuietly)
{
    int failures = 2; // the first activation fails by result, the second by an error
    int after = 0;
    steps.activationSteps.push_back({ u"fails"_s, [&] {
                                         if (failures == 2) {
                                             --failures;
                                             return false;
                                         }
                                         if (failures == 1) {
                                             --failures;
                                             throw vexa::vb::VbError { 3010, u"Table already exists."_s };
                                         }
                                         return true;
                                     } });
    steps.activationSteps.push_back({ u"after"_s, [&] {
                                         ++after;
                                         return true;
                                     } });
    frmMain& w = start();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(w.firstActivationDone());
    w.MDIForm_Activate();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(w.firstActivationDone());
    w.MDIForm_Activate();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(w.firstActivationDone());
    EXPECT_EQ(activations, 3);
}

TEST_F(MainFixture, TheProgramsUpkeepStepsRunAtActivation)
{
    steps.activationSteps = defaultMainSteps().activationSteps;
    start();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(dbObj().Execute(u"DROP TABLE EIN_Validation;"_s, u"test"_s) == false
        || !dbObj().TableExists(u"EIN_Validation"_s));
    main->MDIForm_Activate();
    EXPECT_TRUE(dbObj().TableExists(u"EIN_Validation"_s));
    DBObj::RecordsetPtr rs;
    ASSERT_TRUE(dbObj().OpenSnap(rs, u"SELECT COUNT(*) AS n FROM EIN_Validation;"_s));
    EXPECT_GT(rs->value(u"n"_s).toInt(), 80);
    dbObj().CloseSnap(rs);
}

// The once-per-run look for last year's data.
struct LastYear {
    const char* name;
    bool key = true;
    bool tps = true;
    bool noData = false;
    bool filersXml = false;
    bool filersDone = false;
    bool recipients = false;
    bool noxmlBefore = false;
    std::optional<int> rolloverAnswer {}; // the offer is made
    bool importShown = false;
    bool noxmlAfter = false;
};

class FirstActivation : public MainFixture, public ::testing::WithParamInterface<LastYear> { };

TEST_P(FirstActivation, FollowsTheDecisionTable)
{
    const LastYear c = GetParam();
    layOutLastYear({ c.key, c.tps, c.noData, c.filersXml, c.filersDone });

    registerTestWindow(u"frmQuickHelp"_s);
    registerTestWindow(u"frmImportVexa"_s);
    Forms::registerFactory(u"frmRollOverMsg"_s, [] { return new TestRolloverOffer; });
    QStringList offers;
    ScopedModalRunner runner([&](QWidget* w) {
        offers << w->findChild<QLineEdit*>(u"txtForm"_s)->text();
        sharedState().RolloverAnswer = c.rolloverAnswer.value_or(0);
        return 0;
    });
    if (c.rolloverAnswer == -1)
        prompts.expectStartProcess(folder + u"/Rollover.sh"_s);

    // The database exists before the window loads: seed it through a window that is not activated.
    {
        MainSteps quiet = steps;
        frmMain seed(quiet);
        ASSERT_TRUE(seed.Show());
        if (c.recipients) {
            ASSERT_FALSE(
                dbObj().Execute(u"INSERT INTO Recipient (SSN) VALUES ('123-45-6789');"_s, u"test"_s));
        }
        if (c.noxmlBefore) {
            ASSERT_TRUE(dbObj().CreateNOXML());
        }
        seed.steps().quit = {};
    }
    Forms::unloadAllExcept({});
    settle();
    dbObj().CloseDB();

    frmMain& w = start();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(w.firstActivationDone());
    if (c.rolloverAnswer != -1) { // else every window has closed with the main window
        QWidget* quickHelp = Forms::loaded(u"frmQuickHelp"_s);
        ASSERT_NE(quickHelp, nullptr);
        EXPECT_TRUE(quickHelp->isVisible());
    }

    EXPECT_EQ(offers, c.rolloverAnswer ? QStringList { u"Main"_s } : QStringList {});
    EXPECT_EQ(Forms::loaded(u"frmImportVexa"_s) != nullptr, c.importShown);
    if (c.rolloverAnswer == -1) {
        EXPECT_FALSE(w.isVisible()) << "the main window closes for the rollover";
        EXPECT_TRUE(sharedState().RolloverStarted);
        EXPECT_EQ(exitCodes, QList<int> { 0 });
    }
    EXPECT_EQ(dbObj().TableExists(u"NOXML"_s), c.noxmlAfter);

    // The look happens once per run.
    offers.clear();
    w.MDIForm_Activate();
    EXPECT_TRUE(offers.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LastYearData, FirstActivation,
    ::testing::Values(LastYear { .name = "NoKey", .key = false, .noxmlAfter = true },
        LastYear { .name = "NoTps", .tps = false, .noxmlAfter = true },
        LastYear { .name = "NoDataMarker", .noData = true, .noxmlAfter = true },
        LastYear { .name = "FilersToImport", .filersXml = true, .importShown = true },
        LastYear { .name = "FilersDone", .filersDone = true },
        LastYear { .name = "RecipientsHeld", .recipients = true },
        LastYear { .name = "OfferNotNow", .rolloverAnswer = 0, .noxmlAfter = true },
        LastYear { .name = "OfferYes", .rolloverAnswer = -1 },
        LastYear { .name = "MarkerAlreadyThere", .noxmlBefore = true, .noxmlAfter = true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
