#include "platform/ui/Forms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class frmProbe : public QLabel {
    Q_OBJECT
public:
    frmProbe() { ++made; }
    static inline int made = 0;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Forms::reset();
        frmProbe::made = 0;
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::reset();
    }
};

TEST_F(FormsTest, GetLoadsOnceAndIfLoadedNeverLoads)
{
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
    EXPECT_EQ(frmProbe::made, 0);
    frmProbe* a = Forms::get<frmProbe>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Forms::get<frmProbe>(), a);
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), a);
    EXPECT_EQ(Forms::loaded(QStringLiteral("FRMPROBE")), a);  // names ignore case
    EXPECT_EQ(frmProbe::made, 1);

    Forms::unload(a);
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::ifLoaded<frmProbe>(), nullptr);
}

TEST_F(FormsTest, NamedWindowsComeFromTheirFactoryAndLeaveWhenDestroyed)
{
    EXPECT_EQ(Forms::load(QStringLiteral("frmTaxFormList")), nullptr);  // nobody registered it yet
    Forms::registerFactory(QStringLiteral("frmTaxFormList"), [] { return new QLabel(); });
    QWidget* w = Forms::load(QStringLiteral("frmTaxFormList"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmTaxFormList"));
    EXPECT_EQ(Forms::loadedNames(), QStringList{ QStringLiteral("frmTaxFormList") });
    delete w;
    EXPECT_EQ(Forms::loaded(QStringLiteral("frmTaxFormList")), nullptr);
}

TEST_F(FormsTest, UnloadAllExceptKeepsTheNamedWindows)
{
    for (const char* n : { "frmMain", "frmCompany", "frmTaxFormList" })
        Forms::registerFactory(QString::fromLatin1(n), [] { return new QLabel(); });
    for (const char* n : { "frmMain", "frmCompany", "frmTaxFormList" })
        Forms::load(QString::fromLatin1(n));
    Forms::unloadAllExcept({ QStringLiteral("frmMain") });
    EXPECT_EQ(Forms::loadedNames(), QStringList{ QStringLiteral("frmMain") });
}

TEST_F(FormsTest, ModalWindowsGoThroughTheRunner)
{
    QList<QWidget*> shown;
    ScopedModalRunner runner([&](QWidget* w) {
        shown << w;
        return 7;
    });
    QDialog dialog;
    EXPECT_EQ(Forms::showModal(&dialog), 7);
    EXPECT_EQ(shown, QList<QWidget*>{ &dialog });
}

}  // namespace

#include "Forms_test.moc"
