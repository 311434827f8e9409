// A sweep of the main window's windows (the program's close box, File > Exit, each command that closes
// the open windows first, the list window's own Close) that meets a form typed on a form screen asks
// once; Yes and a save the screen refuses end the sweep there: the refusal is the only word after the
// question, every window stays as it was, the screen keeps what was typed with the focus in the box
// the refusal names, and nothing is stored.
#include "MainFixture.h"

#include "app/RegisterWindows.h"
#include "common/morvconst.h"
#include "formlist/ListCommands.h"
#include "formlist/ui/frmDataList.h"
#include "forms/screen/EntryScreenBase.h"
#include "support/ListWindowTest.h"
#include "support/ScreenBoxes.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <vector>

using namespace vexa::test;
using namespace vexa::forms;
using namespace vexa::prompts;

namespace {

class RefusedSweep;

// A way the user sweeps the windows.
struct Sweep {
    const char* name;
    std::function<void(RefusedSweep&)> run;
};

void PrintTo(const Sweep& sweep, std::ostream* os)
{
    *os << sweep.name;
}

class RefusedSweep : public MainFixture, public testing::WithParamInterface<Sweep> {
public:
    void SetUp() override
    {
        MainFixture::SetUp();
        steps.activationSteps.clear();
        ASSERT_NO_FATAL_FAILURE(useDemoDatabase());
        RegisterWindows();
        Forms::registerFactory(u"frmDataList"_s, [] {
            auto* w = new frmDataList;
            w->savePause = 0;
            return w;
        });
    }
    void TearDown() override
    {
        const LetTypingGo over;
        MainFixture::TearDown();
    }

    // The sweeps below choose from the menus as the user does.
    using MainFixture::chooseFromMenu;
    // The main window's close box, as the window system closes it.
    void closeProgram() { main->close(); }
    void clickToolButton(const QString& name)
    {
        input::click(main->toolButton(name));
        settle();
    }

    static frmDataList* list() { return qobject_cast<frmDataList*>(Forms::loaded(u"frmDataList"_s)); }

    std::vector<TableSnapshot> books(const FormDescriptor& form) const
    {
        std::vector<TableSnapshot> tables;
        for (const QString& t : { u"PERSON"_s, form.table, u"ControlID"_s, u"W3"_s, u"Temp1096"_s })
            tables.push_back(TableSnapshot::take(*dbObj().GetDBHandle(), t));
        return tables;
    }

    // A recipient the payer keeps, whom a new form may not take by his TIN typed: its save is refused
    // with the focus in the TIN box.
    static inline const QString keptTin = u"899-99-9999"_s;
    static QString refusal(const FormDescriptor& form)
    {
        const QString role = form.roleNoun.isEmpty() ? u"recipient"_s : form.roleNoun;
        return u"This %1 is kept for the payer already. Please pick the %1 in a list to enter the %2 form. "
               "Nothing was saved."_s.arg(role, form.shownName);
    }

    // Tax Forms > the form type, the demonstration's payer chosen, and a new form typed: an amount and
    // the kept recipient's TIN, the focus back in the amount box.
    struct Typed {
        EntryScreenBase* screen = nullptr;
        QLineEdit* amount = nullptr;
        QLineEdit* tin = nullptr;
        QString amountText;
    };
    Typed typeAFormForTheKeptRecipient(const FormDescriptor& form)
    {
        Typed t;
        main->menuAction(form.menuControl)->trigger();
        settle();
        frmDataList* l = list();
        t.screen = qobject_cast<EntryScreenBase*>(Forms::loaded(form.windowName));
        if (!l || !t.screen)
            return t;
        input::pick(l->cboCompany, l->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
        t.amount = amountBox(t.screen);
        t.tin = tinBox(t.screen);
        if (!t.amount || !t.tin)
            return t;
        input::type(t.amount, u"1500"_s);
        input::tab();
        t.amountText = t.amount->text();
        input::type(t.tin, QString(keptTin).remove(u'-'));
        input::tab();
        input::enter(t.amount);
        return t;
    }

    static void keepARecipient()
    {
        ASSERT_FALSE(
            dbObj().Execute(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2) "
                            "VALUES (1, 901, ?, -1, 'Hedda', 'Keptwell', '')"_s,
                u"test"_s, QVariantList { keptTin }));
    }

    // A new form typed for the kept recipient, the list window clicked after it if `listUsedLast`, and
    // the sweep answered Yes.
    void sweepRefused(const FormDescriptor& form, bool listUsedLast)
    {
        const Typed t = typeAFormForTheKeptRecipient(form);
        ASSERT_TRUE(t.screen && t.amount && t.tin);
        ASSERT_EQ(t.tin->text(), keptTin);
        ASSERT_EQ(QApplication::focusWidget(), t.amount);
        if (listUsedLast) {
            QTest::mouseClick(list()->lblEmployees, Qt::LeftButton);
            settle();
            ASSERT_EQ(main->mdiArea()->activeSubWindow(), list()->parentWidget());
        }
        const auto before = books(form);
        const QStringList windows = loadedWindows();
        const qsizetype told = prompts.records().size();
        const QString question = u"Save the new %1 form of %2 first?"_s.arg(form.shownName, keptTin);

        prompts.expectMsgBox(question, vbYes).expectMsgBox(refusal(form), vbOK);
        GetParam().run(*this);
        settle();
        prompts.verify();
        EXPECT_EQ(prompts.records().size(), told + 2) << "one question, one refusal";
        EXPECT_EQ(loadedWindows(), windows) << "every window stays, none opens";
        EXPECT_TRUE(exitCodes.isEmpty());
        EXPECT_TRUE(dbObj().isOpen());
        ASSERT_TRUE(list() && Forms::loaded(form.windowName) == t.screen);
        EXPECT_EQ(t.amount->text(), t.amountText);
        EXPECT_EQ(t.tin->text(), keptTin);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), t.screen->parentWidget());
        EXPECT_EQ(QApplication::focusWidget(), t.tin);
        const auto after = books(form);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(sameRows(before[i], after[i])) << before[i].table.toStdString();

        // Let go, the windows close for the next form type.
        prompts.expectMsgBox(question, vbNo);
        input::click(list()->cmdClose);
        settle();
        prompts.verify();
        ASSERT_FALSE(list());
    }
};

// A command closes the windows first: one question, the refusal, and nothing more of the command.
TEST_P(RefusedSweep, AYesWhoseSaveIsRefusedEndsTheSweepWithTheTypingKept)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(keepARecipient());
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        ASSERT_NO_FATAL_FAILURE(sweepRefused(*form, false));
    }
}

// The list window clicked after the typing is asked first: the refusal's focus stays on the screen.
TEST_P(RefusedSweep, AfterAClickOnTheListWindowTheRefusalKeepsTheFocusOnTheScreen)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(keepARecipient());
    for (const QString& key : { u"W2"_s, u"1099MISC"_s }) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_NO_FATAL_FAILURE(sweepRefused(*findForm(key), true));
    }
}

// A stored W-2 whose city line is emptied: its save is refused with the focus in the line, whichever
// way the windows are swept, and his form stays as stored.
TEST_P(RefusedSweep, AW2WithItsCityLineEmptiedStaysAsTypedAndStored)
{
    frmMain& w = start();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(morvconst::EnsureEINValidation());
    w.menuAction(findForm(u"W2"_s)->menuControl)->trigger();
    settle();
    frmDataList* l = list();
    auto* screen = qobject_cast<EntryScreenBase*>(Forms::loaded(u"frmW2"_s));
    ASSERT_TRUE(l && screen);
    input::pick(l->cboCompany, l->cboCompany->findText(u"Demo Cabinet Works Inc"_s, Qt::MatchContains));
    input::clickLine(l->lstFinishedW2, u"Hollister"_s);
    QLineEdit* city = screen->box(u"txtEmp_City"_s);
    ASSERT_TRUE(city);
    const QString sql = u"SELECT EMP_CITY FROM W2 WHERE COMPFEDID = 1 AND EE_SSN = '801-24-0101'"_s;
    const QString kept = valueOf(*dbObj().GetDBHandle(), sql).toString();
    ASSERT_EQ(kept, u"Springfield, IL 62702"_s);
    prompts.expectMsgBox(u"Please enter a valid City, State, and ZIP code."_s, vbOK);
    input::enter(city);
    input::erase();
    input::tab();
    prompts.verify();
    ASSERT_EQ(QApplication::focusWidget(), city);
    const auto before = books(*findForm(u"W2"_s));
    const QStringList windows = loadedWindows();
    const QString question = u"Save the changes to the W-2 form of Avery L Hollister first?"_s;

    prompts.expectMsgBox(question, vbYes).expectMsgBox(u"Please enter the employee's city line"_s, vbOK);
    GetParam().run(*this);
    settle();
    prompts.verify();
    EXPECT_EQ(loadedWindows(), windows);
    EXPECT_TRUE(exitCodes.isEmpty());
    ASSERT_TRUE(list() && Forms::loaded(u"frmW2"_s) == screen);
    EXPECT_EQ(QApplication::focusWidget(), city);
    EXPECT_EQ(w.mdiArea()->activeSubWindow(), screen->parentWidget());
    EXPECT_TRUE(city->text().isEmpty() && city->placeholderText() == u"City, State, and ZIP code"_s)
        << "the line emptied, showing its hint";
    EXPECT_EQ(valueOf(*dbObj().GetDBHandle(), sql).toString(), kept);
    const auto after = books(*findForm(u"W2"_s));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(sameRows(before[i], after[i])) << before[i].table.toStdString();
}

void frameClose(QWidget* window)
{
    ASSERT_TRUE(window && qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    window->parentWidget()->close();
}

const Sweep sweeps[] = {
    { "ProgramCloseBox", [](RefusedSweep& t) { t.closeProgram(); } },
    { "FileExit", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuFile"_s, u"mnuExit"_s); } },
    { "PayerButton", [](RefusedSweep& t) { t.clickToolButton(u"butCompanies"_s); } },
    { "RecipientButton", [](RefusedSweep& t) { t.clickToolButton(u"butemployees"_s); } },
    { "PrintButton", [](RefusedSweep& t) { t.clickToolButton(u"butPrint"_s); } },
    { "ErrorList", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuData"_s, u"mnuPayeeErr"_s); } },
    { "EFile", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuReports"_s, u"mnuElectronicFiling"_s); } },
    { "PayersPayeesInformation",
        [](RefusedSweep& t) { t.chooseFromMenu(u"mnuReports"_s, u"mnuPayerInfo"_s); } },
    { "BackupRestore", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuMaintenance"_s, u"mnuBakRes"_s); } },
    { "ImportPriorYear",
        [](RefusedSweep& t) { t.chooseFromMenu(u"mnuMaintenance"_s, u"mnuImportLastYear"_s); } },
    { "TaxInstructions", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuHelp"_s, u"mnuInstructions"_s); } },
    { "CheckForUpdates", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuHelp"_s, u"mnuUpdate"_s); } },
    { "About", [](RefusedSweep& t) { t.chooseFromMenu(u"mnuHelp"_s, u"mnuZentarTaxForms"_s); } },
    { "AnotherFormTypesButton", [](RefusedSweep& t) { t.clickToolButton(u"cmd1096"_s); } },
    { "AnotherFormTypesMenuItem",
        [](RefusedSweep& t) { t.chooseFromMenu(u"mnuTaxForm"_s, findForm(u"W3"_s)->menuControl); } },
    { "ListClose", [](RefusedSweep& t) { input::click(RefusedSweep::list()->cmdClose); } },
    { "ListCloseBox", [](RefusedSweep&) { frameClose(RefusedSweep::list()); } },
    { "ScreenCloseBox",
        [](RefusedSweep&) { frameClose(Forms::loaded(u"frm"_s + RefusedSweep::list()->formKey())); } },
};

INSTANTIATE_TEST_SUITE_P(Sweeps, RefusedSweep, testing::ValuesIn(sweeps),
    [](const testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

} // namespace
