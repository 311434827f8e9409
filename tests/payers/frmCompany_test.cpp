#include "PayerFixture.h"

#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/StateIdLength.h"
#include "payers/PayerPropagation.h"
#include "payers/ui/frmCompNotes.h"
#include "payers/ui/frmCompany.h"
#include "payers/ui/frmStateID.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WidgetPrompts.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/modPrintStaging.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include "support/AddressesAbroad.h"
#include "support/BoxReader.h"
#include "support/FailingDisk.h"
#include "support/HintTypedOver.h"
#include "support/MdiShell.h"
#include "support/MessageBoxUser.h"
#include "support/OtherProgram.h"
#include "support/PartyWindowLock.h"
#include "support/RefusedCharacter.h"
#include "support/TypedAddresses.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// The payer window loaded through the window registry into a main window's work area, and driven
// as a user drives it: clicks into boxes and on buttons, keys into the focus widget, Tab.
class PayerWindow : public vexa::test::PayerFixture {
protected:
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(u"frmCompany"_s, [] {
            auto* w = new frmCompany;
            w->newPayerPause = 0;
            return w;
        });
        w = open();
    }
    void TearDown() override
    {
        // A new payer the test left typed is given up as a user gives it up: by Cancel.
        if (w && w->cmdDelete->text() == u"&Cancel"_s)
            click(w->cmdDelete);
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        vexa::test::PayerFixture::TearDown();
    }
    frmCompany* open()
    {
        auto* window = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
        shell.showWindow(window);
        return window;
    }
    // Closed by its own Close and opened again, as after rows another window or program stored.
    void reopen()
    {
        click(w->cmdClose);
        settle();
        w = open();
    }
    void pickPayer(int companyId) { pick(w->cboCompany, w->cboCompany->findData(companyId)); }
    // Closes the window and opens it again on the payer stored under key 1 (payers stored by the
    // test reach the chooser when the window loads).
    void showFirstPayerAfresh()
    {
        reopen();
        pickPayer(1);
    }

    // Acme Farms (key 1) with a W-2 and a 1096 his city line reaches, and Other Co (key 2); the window
    // opened again on them.
    void storePayersWithForms()
    {
        insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
        insertOtherPayer();
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, EE_SSN, YEAR, EFILE, WAGES, FEDERALID, E_NAME) VALUES "
             "(1, 1, '212-45-6788', 'X', 'N', '1000.00', '47-1234567', 'Acme Farms')"_s);
        exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (1, 'X', 'P')"_s);
        reopen();
    }
    // The city lines of Acme Farms' W-2 and 1096.
    QStringList cityLines()
    {
        return vexa::test::rowsOf(handle(),
            u"SELECT E_CSZ FROM W2 WHERE COMPFEDID = 1 UNION ALL SELECT P_CSZ FROM [1096] WHERE COMPFEDID = 1"_s);
    }
    // The payer's stored address: country code and name, city, state, ZIP, province and postal code.
    QString storedAddress(int companyId)
    {
        return text(u"SELECT CountryCode || '|' || CountryName || '|' || City || '|' || State || '|' || Zip "
                    "|| '|' || Province || '|' || PostalCode FROM COMPANY WHERE COMPANYID = ?"_s,
            { companyId });
    }
    // Types a complete payer into the window after the first press of New.
    void fillPayer(const QString& name, const QString& ein, const QString& ssn)
    {
        type(w->txtCoName, name);
        type(w->txtAddress1, u"1 Main St"_s);
        type(w->txtCity, u"Greenville"_s);
        type(w->cboState, u"sc"_s);
        type(w->txtZip, u"29601"_s);
        type(w->txtPhone, u"8642097351"_s);
        if (!ein.isEmpty())
            type(w->txtFedID, ein);
        if (!ssn.isEmpty())
            type(w->txtSSN, ssn);
        type(w->txtContactName, u"Pat Doe"_s);
    }
    QPoint positionTwips(const QWidget* window) const
    {
        const QWidget* outer = vexa::ui::OuterWindow(window);
        return { vexa::ui::pixelsToTwips(outer->x()), vexa::ui::pixelsToTwips(outer->y()) };
    }
    // Centred on the main window to the pixel (its size is only known once it is shown).
    void expectCentred(const QWidget* window) const
    {
        const morvconst::TwipsPosition p = morvconst::CenterOnMain(shell.widthTwips(), shell.heightTwips(),
            vexa::ui::OuterWidthTwips(window), vexa::ui::OuterHeightTwips(window));
        const QPoint at = positionTwips(window);
        EXPECT_NEAR(at.x(), p.left, vexa::ui::twipsPerPixel) << window->objectName().toStdString();
        EXPECT_NEAR(at.y(), p.top, vexa::ui::twipsPerPixel) << window->objectName().toStdString();
    }
    // Two offices of the EIN 47-1234567 under one name: keys 1 and 2, office codes 0001 and 0002.
    void insertTwoOffices()
    {
        for (const char* key : { "1", "2" }) {
            modCompany::PayerForm office = usaPayer(u"Acme Farms"_s, QString::fromLatin1(key));
            office.txtOfficeCode = u"000%1"_s.arg(QString::fromLatin1(key));
            office.txtAddress1 = u"%1 Main St"_s.arg(QString::fromLatin1(key));
            insertPayer(office);
        }
    }
    // The payer's state number window, among the top-level windows (null when none is open).
    static frmStateID* stateIdWindow()
    {
        frmStateID* sid = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<frmStateID*>(top))
                sid = found;
        return sid;
    }
    // The payer's state number window opened by its button, a state typed and left: null when it
    // did not open.
    QPointer<frmStateID> openStateIdOn(const QString& state)
    {
        click(w->cmdStateID);
        QPointer<frmStateID> sid = stateIdWindow();
        if (!sid)
            return sid;
        QApplication::setActiveWindow(sid);
        type(sid->cboState, state);
        tab();
        return sid;
    }

    // The ways the payer shown gives way to something else, and what the window shows once it has.
    enum class After { ShowsOther, Enters, Closes };
    struct Way {
        const char* name;
        std::function<void()> take;
        After after;
    };
    std::vector<Way> waysOut()
    {
        return {
            { "another payer picked", [this] { pickPayer(2); }, After::ShowsOther },
            { "another payer typed into the chooser and Return",
                [this] {
                    enter(w->cboCompany);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    keys(u"Other"_s);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCoreApplication::sendPostedEvents();
                },
                After::ShowsOther },
            { "New", [this] { click(w->cmdNew); }, After::Enters },
            { "Close", [this] { click(w->cmdClose); }, After::Closes },
            { "its own close box", [this] { vexa::ui::OuterWindow(w)->close(); }, After::Closes },
            // What the main window's W2 toolbar button (or any command that opens a form type) closes.
            { "the main window's sweep",
                [] {
                    Forms::unloadAllExcept({ u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s,
                        u"frmMain"_s, u"frmDataList"_s, u"frmW2"_s });
                },
                After::Closes },
        };
    }
    // The way taken, the windows it closed gone, every question it was to ask asked.
    void goOut(const Way& way)
    {
        way.take();
        settle();
        prompts.verify();
    }
    void expectGoneOn(const Way& way)
    {
        switch (way.after) {
        case After::ShowsOther:
            ASSERT_TRUE(w);
            EXPECT_EQ(w->lblCo->text(), u"2"_s);
            EXPECT_EQ(w->txtCoName->text(), u"Other Co"_s);
            break;
        case After::Enters:
            ASSERT_TRUE(w);
            EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
            EXPECT_TRUE(w->txtCity->text().isEmpty());
            break;
        case After::Closes:
            EXPECT_FALSE(w);
            break;
        }
    }
    // The window still on the first payer, with what was typed on him.
    void expectStayedOnTheFirstPayer()
    {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblCo->text(), u"1"_s);
        EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
        const int first = w->cboCompany->findData(1);
        EXPECT_EQ(w->cboCompany->currentIndex(), first);
        EXPECT_EQ(w->cboCompany->currentText(), w->cboCompany->itemText(first));
        EXPECT_TRUE(w->txtCoName->isVisible());
        EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);
    }
    // The window opened afresh on the first payer, as loaded.
    void freshOnTheFirstPayer()
    {
        if (w)
            vexa::ui::OuterWindow(w)->close();
        settle();
        w = open();
        pickPayer(1);
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    QPointer<frmCompany> w;
};

TEST_F(PayerWindow, OpensEmptyWithTheUsaLayout)
{
    EXPECT_EQ(w->windowTitle(), u"Company/Payer Information"_s);
    EXPECT_EQ(w->cboCountryList->currentText(), u"USA"_s);
    EXPECT_FALSE(w->cboCountry->isEnabled());
    EXPECT_TRUE(w->cboCountry->currentText().isEmpty());
    EXPECT_EQ(w->fraUSA->y(), vexa::ui::twipsToPixels(1960));
    EXPECT_EQ(w->cboType->currentText(), u"Type (For W2 Only)"_s);
    EXPECT_TRUE(w->cboState->itemText(0).isEmpty());
    EXPECT_FALSE(w->cboProvince->itemText(0).isEmpty());
    expectCentred(w);

    // Typing into a box of an empty window is refused.
    prompts.expectMsgBox(u"Please click the New button to create a new company/payer."_s, vbOK);
    type(w->txtCity, u"x"_s);
    EXPECT_TRUE(w->txtCity->text().isEmpty());
    type(w->txtLocale, u"x"_s);
    EXPECT_EQ(w->txtLocale->text(), u"x"_s);

    prompts.expectMsgBox(u"Please select a company/payer first."_s, vbOK);
    click(w->cmdStateID);
    prompts.expectMsgBox(u"Please select a payer first."_s, vbOK);
    click(w->cmdImport);

    // A name typed into the chooser of the empty window is kept: New starts the payer with it.
    vexa::test::input::enter(w->cboCompany);
    for (const QChar c : u"Acme"_s)
        vexa::test::input::keys(c);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(w->txtCoName->text(), u"Acme"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCoName);
}

// Typing as it reaches the window: every key handled before the next is sent, or every key waiting
// in the queue before the first is handled (a fast typist, a busy machine).
struct Typing {
    const char* name;
    void (*send)(const QString& text);
};
const Typing typings[] = {
    { "key by key",
        [](const QString& text) {
            for (const QChar c : text)
                vexa::test::input::keys(c);
        } },
    { "typed ahead", [](const QString& text) { vexa::test::input::typeAhead(text); } },
};

// On an empty database the first key into the chooser starts the new payer: the name is kept whole,
// whatever the pace, and the keys after a Tab go on in the box it reaches.
TEST_F(PayerWindow, AFirstPayerTypedIntoTheChooserKeepsEveryKey)
{
    const QString name = u"Willamette Valley Animal Clinic LLC"_s;
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.name);
        reopen();
        enter(w->cboCompany);
        typing.send(name + u"\tEast Campus"_s);
        EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
        EXPECT_EQ(w->txtCoName->text(), name);
        EXPECT_EQ(w->txtName2->text(), u"East Campus"_s);
        EXPECT_EQ(QApplication::focusWidget(), w->txtName2);
        EXPECT_EQ(w->lblCo->text(), u"1"_s);
        click(w->cmdDelete);
    }
    EXPECT_EQ(count(u"COMPANY"_s), 0);

    // The payer typed ahead is stored under the whole name.
    enter(w->cboCompany);
    typeAhead(name);
    type(w->txtAddress1, u"1 Main St"_s);
    type(w->txtCity, u"Salem"_s);
    type(w->cboState, u"or"_s);
    type(w->txtZip, u"97301"_s);
    type(w->txtPhone, u"5035550100"_s);
    type(w->txtFedID, u"471234567"_s);
    type(w->txtContactName, u"Pat Doe"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT Name FROM COMPANY"_s), name);
}

// With payers stored, the empty window's chooser finds before it starts: the text stays and names
// the first entry whose office code or name begins with it; Return shows that payer, a click shows
// the one picked, and Return or leaving the box with a text that finds none starts a new payer of
// that whole name.
TEST_F(PayerWindow, TheChooserFindsAStoredPayerBeforeItStartsANewOne)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, OfficeCode, City) VALUES "
         "(1, '47-1111111', 'Demo Prairie Savings Bank', '', '0001', 'Topeka'), "
         "(2, '47-2222222', 'Acme Farms', '', '0002', 'Greenville')"_s);
    const QString demo = u"0001 Demo Prairie Savings Bank"_s;
    const struct {
        const char* typed;
        QString found; // the entry named, none when empty
    } finds[] = {
        { "Demo", demo },
        { "demo prairie", demo },
        { "0002", u"0002 Acme Farms"_s },
        { "0001 Demo", demo },
        { "Prairie", {} },
    };
    for (const Typing& typing : typings) {
        for (const auto& f : finds) {
            SCOPED_TRACE(std::string(typing.name) + " / " + f.typed);
            reopen();
            enter(w->cboCompany);
            typing.send(QString::fromUtf8(f.typed));
            EXPECT_EQ(w->cboCompany->currentText(), QString::fromUtf8(f.typed));
            // The entry found is the list's current one, shown whole under the chooser.
            EXPECT_EQ(w->lstFound->isVisible(), !f.found.isEmpty());
            if (!f.found.isEmpty()) {
                const QModelIndex current = w->lstFound->currentIndex();
                EXPECT_EQ(current.data().toString(), f.found);
                EXPECT_LE(
                    w->lstFound->fontMetrics().horizontalAdvance(f.found), w->lstFound->viewport()->width());
                EXPECT_TRUE(w->lstFound->viewport()->rect().contains(w->lstFound->visualRect(current)));
            }
            EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
            EXPECT_TRUE(w->lblCo->text().isEmpty()) << "nothing loaded";
            EXPECT_TRUE(w->cboCompany->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == w->cboCompany);
        }
    }

    // Return shows the payer found; keys typed after it wait until it is shown.
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.name);
        reopen();
        enter(w->cboCompany);
        typing.send(u"demo\r"_s);
        EXPECT_EQ(w->lblCo->text(), u"1"_s);
        EXPECT_EQ(w->txtCity->text(), u"Topeka"_s);
        EXPECT_EQ(w->cboCompany->currentText(), demo);
    }

    // A payer picked by mouse is the one shown, whatever the text typed found.
    reopen();
    enter(w->cboCompany);
    keys(u"Demo"_s);
    pickPayer(2);
    EXPECT_EQ(w->lblCo->text(), u"2"_s);
    EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);

    // A click on an entry of the list under the chooser shows that payer.
    reopen();
    enter(w->cboCompany);
    keys(u"Demo"_s);
    ASSERT_TRUE(w->lstFound->isVisible());
    const QModelIndexList acmeRows = w->lstFound->model()->match(
        w->lstFound->model()->index(0, 0), Qt::DisplayRole, u"0002 Acme Farms"_s, 1, Qt::MatchExactly);
    ASSERT_EQ(acmeRows.size(), 1);
    const QRect acme = w->lstFound->visualRect(acmeRows.first());
    QTest::mouseClick(w->lstFound->viewport(), Qt::LeftButton, {}, acme.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w->lblCo->text(), u"2"_s);
    EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);
    EXPECT_FALSE(w->lstFound->isVisible());

    // Escape closes the list and keeps the text typed; the keys after go on into the chooser.
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.name);
        reopen();
        enter(w->cboCompany);
        typing.send(u"Demo\x1b"_s);
        EXPECT_EQ(w->cboCompany->currentText(), u"Demo"_s);
        EXPECT_FALSE(w->lstFound->isVisible());
        typing.send(u" Pr"_s);
        EXPECT_EQ(w->cboCompany->currentText(), u"Demo Pr"_s);
        EXPECT_TRUE(w->lstFound->isVisible());
        EXPECT_TRUE(w->lblCo->text().isEmpty()) << "nothing loaded";
        EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    }

    // A text that finds none starts a new payer of the whole text, by Return or by leaving the box,
    // and the keys typed after go on where the focus then is.
    const struct {
        const char* way;
        QString keys;
        QWidget* (*focus)(frmCompany*);
        QString name2;
    } starts[] = {
        { "Return", u"Zephyr Feed\rCo-op"_s, [](frmCompany* c) -> QWidget* { return c->txtCoName; }, {} },
        { "Tab", u"Zephyr Feed\tCo-op"_s, [](frmCompany* c) -> QWidget* { return c->txtName2; }, u"Co-op"_s },
    };
    for (const Typing& typing : typings) {
        for (const auto& st : starts) {
            SCOPED_TRACE(std::string(typing.name) + " / " + st.way);
            reopen();
            enter(w->cboCompany);
            typing.send(st.keys);
            EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
            EXPECT_EQ(w->txtCoName->text(), st.name2.isEmpty() ? u"Zephyr FeedCo-op"_s : u"Zephyr Feed"_s);
            EXPECT_EQ(w->txtName2->text(), st.name2);
            EXPECT_EQ(QApplication::focusWidget(), st.focus(w));
            EXPECT_EQ(w->lblCo->text(), u"3"_s);
            click(w->cmdDelete);
        }
    }
    EXPECT_EQ(count(u"COMPANY"_s), 2);
}

TEST_F(PayerWindow, AddressGroupCarriesThePostalCode)
{
    w->txtZip->setText(u"97538"_s);
    pick(w->cboCountryList, 1);
    EXPECT_EQ(w->txtCanadaPostal->text(), u"97538"_s);
    EXPECT_EQ(w->lblCountryCode->text(), u"CA"_s);
    EXPECT_EQ(w->fraCanada->y(), vexa::ui::twipsToPixels(1960));
    w->txtCanadaPostal->setText(u"K1A 0B1 EXTRA LONG"_s);
    pick(w->cboCountryList, 2);
    EXPECT_EQ(w->lblCountryName->text(), u"Canada"_s) << "kept until a country is chosen";
    EXPECT_TRUE(w->cboCountry->isEnabled());
    EXPECT_EQ(w->txtLocale->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->cboState->focusPolicy(), Qt::ClickFocus);
    w->txtZip->clear();
    w->txtPostal->clear();
    pick(w->cboCountryList, 0);
    EXPECT_EQ(w->txtZip->text(), u"K1A 0B1 EX"_s);
    EXPECT_TRUE(w->lblCountryName->text().isEmpty());
}

// Two payers (one with an EIN, one with only an SSN), an edit, refusals, state IDs, notes and the
// deletion of one payer, as a new user would go through them.
TEST_F(PayerWindow, NewUserScript)
{
    vexa::ui::BlinkService& blink = vexa::ui::BlinkService::instance();

    // First payer, with an EIN.
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
    EXPECT_EQ(w->lblCo->text(), u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCoName);
    fillPayer(u"Acme Farms"_s, u"471234567"_s, {});
    EXPECT_EQ(w->cboState->currentText(), u"SC"_s);
    EXPECT_EQ(w->txtPhone->text(), u"(864) 209-7351"_s);
    EXPECT_EQ(w->txtFedID->text(), u"47-1234567"_s);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->pnlStatus->text(), u"New Company/Payer added."_s);
    ASSERT_EQ(w->cboCompany->count(), 1);
    EXPECT_EQ(w->txtOfficeCode->text(), u"0001"_s);
    EXPECT_EQ(sharedState().SelectedPayerID, w->cboCompany->itemText(0));

    // Second payer: the empty name is refused first, then an SSN-only payer goes in.
    click(w->cmdNew);
    prompts.expectMsgBox(u"Please enter a name for the payer."_s, vbOK, u"Payer Name Required"_s);
    click(w->cmdNew);
    EXPECT_TRUE(w->Timer1->isActive());
    w->Timer1->stop();
    fillPayer(u"Solo Consulting"_s, {}, u"212456788"_s);
    EXPECT_EQ(w->txtSSN->text(), u"212-45-6788"_s);
    click(w->cmdNew);
    ASSERT_EQ(w->cboCompany->count(), 2);
    EXPECT_EQ(text(u"SELECT E_SSN || '/' || COALESCE(Type, '') FROM COMPANY WHERE COMPANYID = 2"_s),
        u"212-45-6788/"_s);

    // Edit the first payer: the chooser follows the new second name.
    pickPayer(1);
    EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);
    EXPECT_TRUE(w->pnlStatus->text().endsWith(u"of 2 payer(s)"_s));
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), (2, 1, '1')"_s);
    type(w->txtName2, u"North Branch"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
    EXPECT_TRUE(w->cboCompany->currentText().contains(u"North Branch"_s));
    EXPECT_EQ(text(u"SELECT P_NAME2 FROM [1099MISC] WHERE COMPFEDID = 1"_s), u"North Branch"_s);
    EXPECT_EQ(text(u"SELECT COALESCE(P_NAME2, '-') FROM [1099MISC] WHERE COMPFEDID = 2"_s), u"-"_s);

    // The status blinks red for five ticks and is normal from the sixth.
    EXPECT_EQ(blink.ticks(), 0);
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    const bool startsOn = blink.isOn();
    QList<bool> red;
    for (int i = 0; i < 6; ++i) {
        w->Timer1->tick();
        red << (w->pnlStatus->palette().color(QPalette::WindowText) == QColor(255, 0, 0));
    }
    EXPECT_EQ(red.count(true), startsOn ? 3 : 2);
    EXPECT_EQ(w->pnlStatus->palette().color(QPalette::WindowText), normal);
    w->Timer1->tick();
    EXPECT_FALSE(w->Timer1->isActive());

    // A required box left empty: Save refuses and the blink marks the first empty box.
    w->txtContactName->clear();
    w->txtCity->clear();
    prompts.expectMsgBox(u"Please fill in full address for the payer."_s, vbOK, u"City Required"_s)
        .expectMsgBox(u"Please enter Contact name for the payer."_s, vbOK, u"Contact Name Required"_s)
        .expectMsgBox(u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
    click(w->cmdSave);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCity) << "the focus in the first box the refusal names";
    blink.setOn(true);
    w->Timer1->tick();
    EXPECT_EQ(w->txtCity->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(w->txtContactName->palette().color(QPalette::Base), QColor(Qt::white));
    w->Timer1->stop();

    // Choosing a payer with a missing item says so and starts the blink (the refused edit let go).
    exec(u"UPDATE COMPANY SET CONTACTNAME = '' WHERE COMPANYID = 2"_s);
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    pickPayer(2);
    EXPECT_EQ(w->pnlStatus->text(), u"Incomplete Information."_s);
    EXPECT_TRUE(w->Timer1->isActive());
    exec(u"UPDATE COMPANY SET CONTACTNAME = 'Pat Doe' WHERE COMPANYID = 2"_s);
    pickPayer(1);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->cboType->isEnabled());

    // Notes of the first payer.
    click(w->cmdNotes);
    QPointer<frmCompNotes> notes = qobject_cast<frmCompNotes*>(Forms::loaded(u"frmCompNotes"_s));
    ASSERT_TRUE(notes);
    type(notes->txtNotes, u"Call Pat's office"_s);
    click(notes->cmdSave);
    EXPECT_EQ(text(u"SELECT Notes FROM CompanyNotes WHERE CompanyID = 1"_s), u"Call Pat\"s office"_s);
    click(notes->cmdClose);

    // Data File hands the payer to the import preparation window (a stand-in here).
    Forms::registerFactory(u"frmDataImportPrep"_s, [] { return new QWidget; });
    exec(u"INSERT INTO TempPayeeErr (CompanyID) VALUES (1)"_s);
    click(w->cmdImport);
    ASSERT_TRUE(Forms::loaded(u"frmDataImportPrep"_s));
    const SharedState::ImportPayer& handed = sharedState().ImportPayerShown;
    EXPECT_EQ(handed.companyID, u"1"_s);
    EXPECT_EQ(handed.tin, u"47-1234567"_s);
    EXPECT_EQ(handed.cityStateZip, u"Greenville, SC 29601"_s);
    EXPECT_EQ(handed.caption, u"Acme Farms North Branch"_s);
    EXPECT_EQ(count(u"TempPayeeErr"_s), 0);

    // Delete the second payer.
    pickPayer(2);
    prompts.expectMsgBox(u"Do you want to DELETE this payer?"_s, vbYes, u"Vexa for 2013 - Delete"_s);
    click(w->cmdDelete);
    ASSERT_EQ(w->cboCompany->count(), 1);
    EXPECT_EQ(w->cboCompany->itemData(0).toInt(), 1);
    EXPECT_TRUE(w->txtCoName->text().isEmpty());
    EXPECT_EQ(count(u"COMPANY"_s), 1);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 2"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1"_s), 1);
    EXPECT_EQ(count(u"LogDeleted"_s), 1);
    EXPECT_TRUE(sharedState().SelectedPayerID.isEmpty());
}

// The chooser lists the payers' names only, the keys travel as the entries' data: of two payers whose
// entries read alike, the one picked is shown.
TEST_F(PayerWindow, TheChooserShowsNamesAndThePickedPayerIsShown)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, OfficeCode, City) VALUES "
         "(1, '47-1111111', 'Acme Farms', '', '0001', 'Greenville'), "
         "(2, '47-2222222', 'Acme Farms', '', '0001', 'Spartanburg')"_s);
    reopen();
    ASSERT_EQ(w->cboCompany->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(w->cboCompany->itemText(i), u"0001 Acme Farms"_s);
    pickPayer(2);
    EXPECT_EQ(w->lblCo->text(), u"2"_s);
    EXPECT_EQ(w->txtCity->text(), u"Spartanburg"_s);
    pickPayer(1);
    EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);
}

// A Save that stores nothing says so, and the window keeps what it shows.
TEST_F(PayerWindow, ASaveThatStoresNothingSaysWhy)
{
    prompts.expectMsgBox(
        u"Please select a company/payer first, or click New to create one. Nothing was saved."_s, vbOK);
    click(w->cmdSave);
    EXPECT_EQ(count(u"COMPANY"_s), 0);
    prompts.verify();
}

// A new payer's name typed ahead past the forty characters its box holds, then Tab and the second name
// line: the first key the length stops brings the paste's note, once; the name keeps the forty typed;
// the keys after the Tab go on into the second line once the note is answered.
TEST_F(PayerWindow, ANameKeyTheLengthStopsIsSaidOnceAndTheKeysAfterItGoOn)
{
    click(w->cmdNew);
    enter(w->txtCoName);
    {
        vexa::test::BoxReader user;
        KeysAhead(u"Front Range Greenscape Equipment Leasing LLC\tAttn Payroll"_s).handled();
        letKeysThrough();
        EXPECT_EQ(user.texts(), QStringList { u"The text is too long: the box holds 40 characters."_s });
    }
    EXPECT_EQ(w->txtCoName->text(), u"Front Range Greenscape Equipment Leasing"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtName2);
    EXPECT_EQ(w->txtName2->text(), u"Attn Payroll"_s);
}

TEST_F(PayerWindow, CancelLeavesAnEmptyWindow)
{
    click(w->cmdNew);
    type(w->txtCoName, u"Abandoned"_s);
    click(w->cmdDelete);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
    EXPECT_TRUE(w->lblCo->text().isEmpty());
    EXPECT_EQ(count(u"COMPANY"_s), 0);
}

// The state box as the keyboard reaches it: typed letters in capitals, a state States does not
// hold refused on leaving the box and by Save, and nothing of it copied into the forms.
TEST_F(PayerWindow, StateBoxTakesOnlyAProperState)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"_s);
    showFirstPayerAfresh();

    enter(w->cboState);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    keys(u"il"_s);
    EXPECT_EQ(w->cboState->currentText(), u"IL"_s);
    tab();
    EXPECT_EQ(w->cboState->currentText(), u"IL"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtZip);

    enter(w->cboState);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    keys(u"zz"_s);
    EXPECT_EQ(w->cboState->currentText(), u"ZZ"_s);
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->cboState) << "the focus goes back to the state box";

    // Save: leaving the box for the button says it once more, and nothing is stored.
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT STATE FROM COMPANY WHERE COMPANYID = 1"_s), u"SC"_s);
    EXPECT_EQ(
        text(u"SELECT COALESCE(P_CSZ, '') FROM [1099MISC] WHERE COMPFEDID = 1"_s).contains(u"ZZ"_s), false);
    EXPECT_NE(w->pnlStatus->text(), u"Company/Payer updated."_s);

    // Close: leaving the box says it again, and the window goes without storing it once the edit is
    // let go.
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s)
        .expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(text(u"SELECT STATE FROM COMPANY WHERE COMPANYID = 1"_s), u"SC"_s);
}

// The payer's ZIP code takes the recipient's rule: five digits, or five, a dash and four; the box lays
// out no more, and Save refuses a shorter one, keeping the stored one.
TEST_F(PayerWindow, AZipCodeIsFiveDigitsOrFiveAndFour)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    enter(w->txtZip);
    erase();
    // The digits past the ZIP code and its four are told of once, as any key a length stops.
    prompts.expectMsgBox(u"The text is too long: the box holds 10 characters."_s, vbOK);
    keys(u"296011234567"_s);
    prompts.verify();
    EXPECT_EQ(w->txtZip->text(), u"29601-1234"_s);
    enter(w->txtZip);
    erase();
    keys(u"2960"_s);
    // Save, and First and Last, which store the typing on their way, refuse it alike and keep it.
    for (QPushButton* command : { w->cmdSave, w->cmdFirst, w->cmdLast }) {
        SCOPED_TRACE(command->objectName().toStdString());
        prompts.expectMsgBox(u"Please enter a ZIP code of five digits, or five digits, a dash and four."_s,
            vbOK, u"Invalid ZIP Code"_s);
        prompts.expectMsgBox(
            u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
        click(command);
        prompts.verify();
        EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE COMPANYID = 1"_s), u"29601"_s);
        EXPECT_EQ(w->txtZip->text(), u"2960"_s);
    }
    enter(w->txtZip);
    erase();
    keys(u"296011234"_s);
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE COMPANYID = 1"_s), u"29601-1234"_s);
}

// A stored ZIP code of another shape (one last year's roll-forward kept) is named by Save with nothing
// typed, and stays stored until the user mends it; "29601-" (as an earlier version's Alt+S stored
// five digits) is the box's five digits, saved as such.
TEST_F(PayerWindow, AStoredZipCodeOfAnotherShapeIsNamedOnSave)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    for (const QString& zip : { u"296011234"_s, u"29601-12345"_s, u"2960"_s }) {
        SCOPED_TRACE(zip.toStdString());
        exec(u"UPDATE COMPANY SET ZIP = ? WHERE COMPANYID = 1"_s, { zip });
        showFirstPayerAfresh();
        prompts.expectMsgBox(u"Please enter a ZIP code of five digits, or five digits, a dash and four."_s,
            vbOK, u"Invalid ZIP Code"_s);
        prompts.expectMsgBox(
            u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE COMPANYID = 1"_s), zip);
    }
    exec(u"UPDATE COMPANY SET ZIP = '29601-' WHERE COMPANYID = 1"_s);
    showFirstPayerAfresh();
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE COMPANYID = 1"_s), u"29601"_s);
}

// Five digits typed show "29602-" while the box has the focus: a save by Alt+S from the box reads
// them as the ZIP code, as a click on the button (which takes the focus out of the box first) does,
// for a stored payer and for a new one.
TEST_F(PayerWindow, AFiveDigitZipIsSavedByAltSFromItsBox)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    enter(w->txtZip);
    erase();
    keys(u"29602"_s);
    ASSERT_EQ(w->txtZip->text(), u"29602-"_s);
    altKey(Qt::Key_S);
    EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE COMPANYID = 1"_s), u"29602"_s);
    EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);

    click(w->cmdNew);
    fillPayer(u"Birch Mills"_s, u"471234568"_s, {});
    enter(w->txtZip);
    erase();
    keys(u"29603"_s);
    ASSERT_EQ(QApplication::focusWidget(), w->txtZip);
    altKey(Qt::Key_S);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s) << "the new payer is stored";
    EXPECT_EQ(text(u"SELECT ZIP FROM COMPANY WHERE NAME = 'Birch Mills'"_s), u"29603"_s);
}

TEST_F(PayerWindow, KindBoxAndChooserGuardFollowTheKeyboard)
{
    click(w->cmdNew);
    type(w->txtCoName, u"Solo"_s);
    type(w->txtSSN, u"212456788"_s);
    enter(w->cboKind);
    EXPECT_NE(QApplication::focusWidget(), w->cboKind) << "an SSN payer has no kind of employer";

    // With an EIN the kind box takes a choice, and leaving it keeps it.
    w->txtSSN->clear();
    type(w->txtFedID, u"471234567"_s);
    tab();
    ASSERT_TRUE(w->cboKind->isEnabled());
    pick(w->cboKind, 2);
    enter(w->cboKind);
    tab();
    EXPECT_TRUE(w->cboKind->isEnabled());
    EXPECT_EQ(w->cboKind->currentText(), u"501c non-govt."_s);
    // An SSN typed afterwards empties and disables it when the box is left.
    type(w->txtSSN, u"212456788"_s);
    tab();
    EXPECT_TRUE(w->cboKind->currentText().isEmpty());
    EXPECT_FALSE(w->cboKind->isEnabled());
}

// The type and kind boxes' hints are no type or kind of the payer's: every save of a payer shown
// (unchanged, retyped, by Yes to the question another command asks) stores what a new payer's save
// stores with nothing picked, a hint an earlier version stored among them; a type and kind picked stay.
TEST_F(PayerWindow, EverySaveStoresTheTypeAndKindHintsAsANewPayersSaveDoes)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    const QString stored = u"SELECT COALESCE(Type, 'null') || '|' || COALESCE(Kind, 'null') FROM COMPANY "
                           "WHERE Name = ?"_s;

    // A new payer saved with nothing picked: the text every other save is held to.
    click(w->cmdNew);
    fillPayer(u"Birch Mill"_s, u"36-5550242"_s, {});
    click(w->cmdNew);
    const QString none = text(stored, { u"Birch Mill"_s });
    ASSERT_EQ(none, u"|"_s);

    const struct {
        const char* name;
        bool retyped;
        bool asks;
        std::function<void()> save;
    } saves[] = {
        { "Save, nothing changed", false, false, [this] { click(w->cmdSave); } },
        { "Alt+S, nothing changed", false, false, [] { altKey(Qt::Key_S); } },
        { "the city retyped, Save", true, false, [this] { click(w->cmdSave); } },
        { "the city retyped, Yes before another payer", true, true, [this] { pickPayer(2); } },
        { "the city retyped, Yes before New", true, true, [this] { click(w->cmdNew); } },
        { "the city retyped, Yes before Close", true, true, [this] { click(w->cmdClose); } },
    };
    const struct {
        QVariant type, kind; // as stored before
        QString after;
    } rows[] = {
        { modCompany::typeHint(), modCompany::kindHint(), none },
        { QString(), QString(), none },
        { QVariant(), QVariant(), none },
        { u"944 (Annual)"_s, u"Federal govt."_s, u"944 (Annual)|Federal govt."_s },
    };
    for (const auto& save : saves)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(save.name) + ", stored " + row.type.toString().toStdString());
            exec(u"UPDATE COMPANY SET Type = ?, Kind = ?, City = 'Greenville' WHERE COMPANYID = 1"_s,
                { row.type, row.kind });
            freshOnTheFirstPayer();
            enter(w->txtCity);
            if (save.retyped) {
                erase();
                keys(u"Columbia"_s);
            }
            if (save.asks)
                prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbYes);
            save.save();
            settle();
            prompts.verify();
            EXPECT_EQ(text(stored, { u"Acme Farms"_s }), row.after);
            EXPECT_EQ(text(u"SELECT City FROM COMPANY WHERE COMPANYID = 1"_s),
                save.retyped ? u"Columbia"_s : u"Greenville"_s);
        }
}

// The fax is typed and saved on the W-3 and 1096 windows; the payer window has no box for it. Every
// save of the payer window (Save, Alt+S, Yes to the question another payer, New, Close or the close
// box asks, First and Last) stores the boxes retyped and keeps the fax as stored: the payer's, the
// 1096's, and the W-3 rows' at their next recomputation. A new payer starts with none.
TEST_F(PayerWindow, EverySaveKeepsTheFaxTheTransmittalWindowsSaved)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    // A paper and an e-filed W-2, so that a recomputation keeps both W-3 rows; the 1096 of his
    // 1099-MISCs.
    for (const char16_t* efile : { u"N", u"Y" })
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, EE_SSN, YEAR, EFILE, WAGES, FEDERALID, E_NAME) VALUES "
             "(1, 1, '212-45-6788', 'X', ?, '1000.00', '47-1234567', 'Acme Farms')"_s,
            { QString::fromUtf16(efile) });
    ASSERT_TRUE(modW3::storeW3Rows(1));
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (1, 'X', 'P')"_s);
    const QString fax = u"(207) 555-0175"_s;
    const QString boxes = u"SELECT Name2 || '|' || Address2 || '|' || City || '|' || Zip FROM COMPANY "
                          "WHERE COMPANYID = 1"_s;
    // The payer's fax, the 1096's, then the paper and the e-file W-3's once recomputed.
    const auto faxes = [this] {
        QStringList kept { text(u"SELECT COALESCE(Fax, '') FROM COMPANY WHERE COMPANYID = 1"_s),
            text(u"SELECT COALESCE(P_FAX, '') FROM [1096] WHERE COMPFEDID = 1"_s) };
        EXPECT_TRUE(modW3::storeW3Rows(1));
        return kept
            + vexa::test::rowsOf(
                handle(), u"SELECT COALESCE(FAX, '') FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING DESC"_s);
    };

    const struct {
        const char* name;
        bool asks;
        std::function<void()> save;
    } saves[] = {
        { "Save", false, [this] { click(w->cmdSave); } },
        { "Alt+S", false, [] { altKey(Qt::Key_S); } },
        { "Yes before another payer", true, [this] { pickPayer(2); } },
        { "Yes before New", true, [this] { click(w->cmdNew); } },
        { "Yes before Close", true, [this] { click(w->cmdClose); } },
        { "Yes before its own close box", true, [this] { vexa::ui::OuterWindow(w)->close(); } },
        { "First", false, [this] { click(w->cmdFirst); } },
        { "Last", false, [this] { click(w->cmdLast); } },
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        // As the transmittal windows' Save leaves it.
        exec(u"UPDATE COMPANY SET Fax = ? WHERE COMPANYID = 1"_s, { fax });
        exec(u"UPDATE [1096] SET P_FAX = ? WHERE COMPFEDID = 1"_s, { fax });
        exec(u"UPDATE W3 SET FAX = ? WHERE COMPFEDID = 1"_s, { fax });
        exec(u"UPDATE COMPANY SET Name2 = '', Address2 = '', City = 'Greenville', Zip = '29601' "
             "WHERE COMPANYID = 1"_s);
        exec(u"UPDATE W2 SET E_CSZ = 'Greenville, SC 29601' WHERE COMPFEDID = 1"_s);
        exec(u"UPDATE [1096] SET P_CSZ = 'Greenville, SC 29601' WHERE COMPFEDID = 1"_s);
        freshOnTheFirstPayer();
        for (const auto& [box, typed] : { std::pair<QWidget*, QString> { w->txtName2, u"North Branch"_s },
                 { w->txtAddress2, u"Suite 4"_s }, { w->txtCity, u"Columbia"_s }, { w->txtZip, u"29201"_s } })
            retype(box, typed);
        if (save.asks)
            prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbYes);
        save.save();
        settle();
        prompts.verify();
        EXPECT_EQ(text(boxes), u"North Branch|Suite 4|Columbia|29201"_s);
        EXPECT_EQ(faxes(), QStringList(4, fax));
        // His forms and his 1096 address him as his row now does.
        EXPECT_EQ(vexa::test::rowsOf(handle(),
                      u"SELECT 'W2', E_CSZ FROM W2 WHERE COMPFEDID = 1 UNION ALL "
                      "SELECT '1096', P_CSZ FROM [1096] WHERE COMPFEDID = 1"_s),
            (QStringList {
                u"W2|Columbia, SC 29201"_s, u"W2|Columbia, SC 29201"_s, u"1096|Columbia, SC 29201"_s }));
    }

    // A Save with nothing typed writes the payer, his 1096 and his W-3 rows back as they are.
    freshOnTheFirstPayer();
    const auto stored = [this] { return dump(u"COMPANY"_s) + dump(u"1096"_s) + dump(u"W3"_s); };
    const QStringList before = stored();
    click(w->cmdSave);
    settle();
    prompts.verify();
    EXPECT_EQ(stored(), before);

    freshOnTheFirstPayer();
    click(w->cmdNew);
    fillPayer(u"Birch Mill"_s, u"36-5550242"_s, {});
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT COALESCE(Fax, '') FROM COMPANY WHERE Name = 'Birch Mill'"_s), QString());
    EXPECT_EQ(faxes(), QStringList(4, fax));
}

// A payer's e-mail is kept as typed on every path: typed here, stored so by the roll-forward and the
// transmittal windows, or masked by an earlier build's roll-forward (r.o"dell@...) and mended as the
// file is brought up to date. Shown again it reads as typed, a Save with nothing typed writes his row
// back as it is, and a Save of another box leaves it so on his row, his W-3 and his 1096.
TEST_F(PayerWindow, AnEmailIsShownAndSavedAsTypedWhicheverPathStoredIt)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P')"_s);
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (1, 'X', 'P')"_s);
    const QString typed = u"r.o'dell@acme.example"_s;
    const auto emails = [this] {
        return text(u"SELECT Email FROM COMPANY WHERE COMPANYID = 1"_s) + u'|'
            + text(u"SELECT COALESCE(EMAIL, '') FROM W3 WHERE COMPFEDID = 1"_s) + u'|'
            + text(u"SELECT COALESCE(P_EMAIL, '') FROM [1096] WHERE COMPFEDID = 1"_s);
    };
    const struct {
        const char* name;
        std::function<void()> store;
    } paths[] = {
        { "typed here",
            [&] {
                showFirstPayerAfresh();
                retype(w->txtEmail, typed);
                click(w->cmdSave);
                settle();
            } },
        { "stored as typed",
            [&] { exec(u"UPDATE COMPANY SET Email = ? WHERE COMPANYID = 1"_s, { typed }); } },
        { "masked by an earlier roll-forward",
            [&] {
                exec(u"UPDATE COMPANY SET Email = 'r.o\"dell@acme.example' WHERE COMPANYID = 1"_s);
                exec(u"PRAGMA user_version = 5"_s);
                modStartup::MaskedEmailsAsTyped();
            } },
    };
    int round = 0;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        exec(u"UPDATE COMPANY SET Email = 'pat@example.com' WHERE COMPANYID = 1"_s);
        exec(u"UPDATE W3 SET EMAIL = '' WHERE COMPFEDID = 1"_s);
        exec(u"UPDATE [1096] SET P_EMAIL = '' WHERE COMPFEDID = 1"_s);
        path.store();
        prompts.verify();
        ASSERT_EQ(text(u"SELECT Email FROM COMPANY WHERE COMPANYID = 1"_s), typed);
        showFirstPayerAfresh();
        EXPECT_EQ(w->txtEmail->text(), typed);
        const QStringList before = dump(u"COMPANY"_s);
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(dump(u"COMPANY"_s), before);
        retype(w->txtName2, u"Branch %1"_s.arg(++round));
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(emails(), QStringList(3, typed).join(u'|'));
        showFirstPayerAfresh();
        EXPECT_EQ(w->txtEmail->text(), typed);
    }
}

// A file whose start could not bring it up to date (another program held it) is brought up by the
// payer's Save: his e-mail, shown as an earlier roll-forward masked it (r.o"dell@...), is saved as the
// mend reads it, on his row and his transmittals, and shown so; an e-mail typed over is saved as typed.
TEST_F(PayerWindow, AnEmailMaskedInAFileBehindIsSavedAsMendedByTheSaveThatMendsIt)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P')"_s);
    const auto emails = [this] {
        return text(u"SELECT Email FROM COMPANY WHERE COMPANYID = 1"_s) + u'|'
            + text(u"SELECT COALESCE(EMAIL, '') FROM W3 WHERE COMPFEDID = 1"_s);
    };
    const struct {
        const char* name;
        QString typed; // empty: nothing typed
        QString saved;
    } cases[] = {
        { "nothing typed", {}, u"r.o'dell@acme.example"_s },
        { "another box typed", {}, u"r.o'dell@acme.example"_s },
        { "the e-mail typed over", u"pat@acme.example"_s, u"pat@acme.example"_s },
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"UPDATE COMPANY SET Email = 'r.o\"dell@acme.example' WHERE COMPANYID = 1"_s);
        exec(u"UPDATE W3 SET EMAIL = '' WHERE COMPFEDID = 1"_s);
        exec(u"PRAGMA user_version = 5"_s);
        showFirstPayerAfresh();
        ASSERT_EQ(w->txtEmail->text(), u"r.o\"dell@acme.example"_s);
        if (!c.typed.isEmpty())
            retype(w->txtEmail, c.typed);
        if (round++ == 1)
            retype(w->txtName2, u"North Branch"_s);
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(value(u"PRAGMA user_version"_s).toInt(), modStartup::UpToDateMark);
        EXPECT_EQ(emails(), c.saved + u'|' + c.saved);
        EXPECT_EQ(w->txtEmail->text(), c.saved);
        showFirstPayerAfresh();
        EXPECT_EQ(w->txtEmail->text(), c.saved);
    }
}

// A payer abroad keeps his country's code and whole name through every showing and save, whether its
// name holds an apostrophe (Cote d'Ivoire, the one such name of the list) or not (Italy), and whichever
// path stored it: the window's save and the roll-forward by the apostrophe rule, an older version with
// the apostrophe. His locale (Valle d'Aosta) reads as typed on every showing, and a Save with nothing
// typed writes his row back as stored, asking nothing. His forms' city lines and his print keep the
// whole name; a code and name of no entry of the list are shown and saved as stored.
TEST_F(PayerWindow, ACountryAbroadIsKeptWholeByEveryShowingAndSave)
{
    storePayersWithForms();
    // The address of the country in hand, as typed: its city, locale and postal code.
    QString city, locale, postal, line;
    const auto country = [this] {
        return text(u"SELECT CountryCode || '|' || CountryName FROM COMPANY WHERE COMPANYID = 1"_s);
    };
    // The ways a stored payer comes back on the window.
    const struct {
        const char* name;
        std::function<void()> show;
    } showings[] = {
        { "picked", [this] { pickPayer(1); } },
        { "picked after another payer",
            [this] {
                pickPayer(2);
                pickPayer(1);
            } },
        { "the window opened again", [this] { showFirstPayerAfresh(); } },
        { "First",
            [this] {
                pickPayer(2);
                click(w->cmdFirst);
            } },
    };
    int round = 0;
    // Shown by each way and saved with a second name line typed: his code and whole name stay.
    const auto showAndSave = [&](const QString& code, const QString& shownName, const QString& entry) {
        for (const auto& showing : showings) {
            SCOPED_TRACE(showing.name);
            showing.show();
            settle();
            prompts.verify();
            ASSERT_EQ(w->lblCo->text(), u"1"_s);
            EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
            EXPECT_EQ(w->cboCountry->currentText(), entry);
            EXPECT_EQ(w->lblCountryCode->text(), code);
            EXPECT_EQ(w->lblCountryName->text(), shownName);
            EXPECT_EQ(w->txtCity->text(), city);
            EXPECT_EQ(w->txtLocale->text(), locale);
            EXPECT_EQ(w->txtCSZ->text(), line + shownName);
            // Nothing typed: going to another payer asks nothing, and Save writes his row and his forms
            // back as they are where the row keeps the program's rule (an older spelling of his
            // country is mended to it).
            const QString stored = morvconst::ApostropheToQuote(shownName);
            const bool byTheRule = country() == code + u'|' + stored;
            const QStringList before = dump(u"COMPANY"_s) + cityLines();
            pickPayer(2);
            settle();
            prompts.verify();
            showing.show();
            settle();
            EXPECT_EQ(w->txtLocale->text(), locale);
            click(w->cmdSave);
            settle();
            prompts.verify();
            if (byTheRule)
                EXPECT_EQ(dump(u"COMPANY"_s) + cityLines(), before);
            else
                EXPECT_EQ(country(), code + u'|' + stored);
            retype(w->txtName2, u"Branch %1"_s.arg(++round));
            click(w->cmdSave);
            settle();
            prompts.verify();
            EXPECT_EQ(country(), code + u'|' + stored);
            EXPECT_EQ(cityLines(), QStringList(2, morvconst::ApostropheToQuote(line) + stored));
        }
    };

    for (const vexa::test::AddressAbroad& a : vexa::test::addressesAbroad()) {
        const QString& name = a.country;
        const QString& code = a.code;
        SCOPED_TRACE(name.toStdString());
        city = a.city;
        locale = a.locale;
        postal = a.postal;
        line = a.cityLine();
        const int at = w->cboCountry->findText(a.entryStart(), Qt::MatchStartsWith);
        ASSERT_GT(at, 0);
        const QString entry = w->cboCountry->itemText(at);
        // Stored by the window: picked from its own list.
        pickPayer(1);
        pick(w->cboCountryList, 2);
        pick(w->cboCountry, at);
        retype(w->txtCity, city);
        retype(w->txtLocale, locale);
        retype(w->txtPostal, postal);
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(country(), code + u'|' + morvconst::ApostropheToQuote(name));
        EXPECT_EQ(
            text(u"SELECT City || '|' || Province || '|' || PostalCode FROM COMPANY WHERE COMPANYID = 1"_s),
            morvconst::ApostropheToQuote(city + u'|' + locale + u'|' + postal));
        ASSERT_NO_FATAL_FAILURE(showAndSave(code, name, entry));

        // Stored with its apostrophe (an older version), or by the apostrophe rule under a code in other
        // letters: the entry of his code.
        for (const QString& stored : { name, morvconst::ApostropheToQuote(name) }) {
            exec(u"UPDATE COMPANY SET CountryCode = ?, CountryName = ? WHERE COMPANYID = 1"_s,
                { stored == name ? code : code.toLower(), stored });
            ASSERT_NO_FATAL_FAILURE(showAndSave(code, name, entry));
        }
    }

    // The print addresses him with the whole name.
    const vexa::forms::FormDescriptor& w2 = *vexa::forms::findFormByTable(u"W2"_s);
    ASSERT_EQ(modPrintStaging::StageChosen(w2, u"1"_s, { { u"1"_s, u"1"_s } }, false),
        modPrintStaging::Status::Done);
    EXPECT_EQ(morvconst::QuoteToApostrophe(text(u"SELECT E_CSZ FROM PrintW2"_s)), line + u"Italy"_s);
    exec(u"UPDATE COMPANY SET CountryCode = 'IV', CountryName = 'Cote d\"Ivoire' WHERE COMPANYID = 1"_s);
    showFirstPayerAfresh();
    click(w->cmdSave);
    settle();
    ASSERT_EQ(modPrintStaging::StageChosen(w2, u"1"_s, { { u"1"_s, u"1"_s } }, false),
        modPrintStaging::Status::Done);
    EXPECT_EQ(morvconst::QuoteToApostrophe(text(u"SELECT E_CSZ FROM PrintW2"_s)), line + u"Cote d'Ivoire"_s);

    // A code and name of no entry (an older file, SQL) are shown and saved as stored, never read as an
    // entry's text.
    exec(u"UPDATE COMPANY SET CountryCode = 'QX', CountryName = 'Bas d\"Or' WHERE COMPANYID = 1"_s);
    for (const auto& showing : showings) {
        SCOPED_TRACE(showing.name);
        showing.show();
        settle();
        EXPECT_EQ(w->cboCountry->currentText(), u"Bas d'Or"_s);
        EXPECT_EQ(w->lblCountryCode->text(), u"QX"_s);
        retype(w->txtName2, u"Branch %1"_s.arg(++round));
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(country(), u"QX|Bas d\"Or"_s);
        EXPECT_EQ(cityLines(), QStringList(2, morvconst::ApostropheToQuote(line) + u"Bas d\"Or"_s));
    }
}

// The addresses a new user types, run through this window as through the recipient window: New and
// Save store the group shown with the country its box names, or refuse with words and store nothing.
TEST_F(PayerWindow, TypedAddressesAreStoredAsShownOrRefusedWithWords)
{
    storePayersWithForms();
    const auto shown = [this] { return w->lblCo->text().toInt(); };
    const vexa::test::PartyDriver driver {
        .window = [this] { return w; },
        .startNew =
            [this](int round) {
                click(w->cmdNew);
                fillPayer(u"Typed Payer %1"_s.arg(round), u"471234567"_s, QString());
            },
        .showStored =
            [this] {
                exec(u"UPDATE COMPANY SET City = 'Greenville', State = 'SC', Zip = '29601', Province = '', "
                     "PostalCode = '', CountryCode = '', CountryName = '' WHERE COMPANYID = 1"_s);
                showFirstPayerAfresh();
            },
        .showAnother =
            [this, shown] {
                const int id = shown();
                pickPayer(2);
                pickPayer(id);
            },
        .showAfterReopening =
            [this, shown] {
                const int id = shown();
                reopen();
                pickPayer(id);
            },
        .stored = [this, shown] { return storedAddress(shown()); },
        .table = [this] { return dump(u"COMPANY"_s); },
        .cityLines = [this] { return cityLines(); },
        .retypeBeside = [this](int round) { retype(w->txtName2, u"Branch %1"_s.arg(round)); },
        .giveUpTyping =
            [this] {
                prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
                pickPayer(2);
            },
        .boxChecksClosing
        = std::pair { u"Please fill in complete information for this payer."_s, u"Payer's Data"_s },
        .prompts = prompts,
    };
    vexa::test::runTypedAddresses(driver, &PartyWindow::cmdSave);
}

// A payer's row as an earlier version left it (an address abroad without a country, a padded or
// lower-case state, a locale and postal code beside a state) opens as stored and is never emptied by a
// Save: one stored without a country asks for it, storing nothing and keeping his forms' lines, until
// it is chosen; the USA frame's Save keeps what no box showed, until another group is chosen.
TEST_F(PayerWindow, RowsAnEarlierVersionStoredAreShownAndKeptWhole)
{
    storePayersWithForms();
    const vexa::test::EarlierRowDriver driver {
        .window = [this] { return w; },
        .storeAndShow =
            [this](const QStringList& row) {
                exec(u"UPDATE COMPANY SET CountryCode = ?, CountryName = ?, City = ?, State = ?, Zip = ?, "
                     "Province = ?, PostalCode = ? WHERE COMPANYID = 1"_s,
                    { row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6) });
                showFirstPayerAfresh();
            },
        .stored = [this] { return storedAddress(1); },
        .table = [this] { return dump(u"COMPANY"_s); },
        .cityLines = [this] { return cityLines(); },
        .retypeBeside = [this](int round) { retype(w->txtName2, u"Branch %1"_s.arg(round)); },
        .prompts = prompts,
    };
    vexa::test::runEarlierRows(driver, &PartyWindow::cmdSave);
}

// The address group typed into its box rather than picked ("O" for Other) is the group shown once the
// box is left: Tab goes on to the country box and then the boxes of the frame shown, never into a
// hidden one, and New stores the frame shown.
TEST_F(PayerWindow, AGroupTypedIntoItsBoxIsShownBeforeTabMovesOn)
{
    click(w->cmdNew);
    fillPayer(u"Typed Group"_s, u"471234567"_s, QString());
    retype(w->cboCountryList, u"O"_s);
    tab();
    EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->cboCountry);
    keys(u"Italy"_s);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->txtLocale);
    keys(u"Lazio"_s);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->txtPostal);
    keys(u"00100"_s);
    tab();
    EXPECT_EQ(w->cboState->currentText(), u"SC"_s) << "the hidden frame keeps its typing";
    click(w->cmdNew);
    settle();
    prompts.verify();
    EXPECT_EQ(
        text(u"SELECT CountryCode || '|' || CountryName || '|' || City || '|' || State || '|' || Zip || "
             "'|' || Province || '|' || PostalCode FROM COMPANY WHERE Name = 'Typed Group'"_s),
        u"IT|Italy|Greenville|||Lazio|00100"_s);
}

// First and Last pressed while a new payer is typed ask, as every command that replaces him: Yes stores
// him as New's second press does (the frame shown), No lets the typing go; the step then shows the
// stored payer it goes to.
TEST_F(PayerWindow, FirstAndLastDuringNewStoreTheFrameShownOrAsk)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    reopen();
    const QString stored = u"SELECT CountryCode || '|' || City || '|' || State || '|' || Zip || '|' || "
                           "Province || '|' || PostalCode FROM COMPANY WHERE Name = ?"_s;
    const QString acme = text(stored, { u"Acme Farms"_s });
    int round = 0;
    for (const int answer : { vbYes, vbNo }) {
        for (QPushButton* frmCompany::*button : { &frmCompany::cmdFirst, &frmCompany::cmdLast }) {
            const QString name = u"Stepped %1"_s.arg(++round);
            SCOPED_TRACE(name.toStdString());
            click(w->cmdNew);
            fillPayer(name, u"471234567"_s, QString());
            vexa::test::typing::group(w, u"Other"_s);
            vexa::test::typing::country(w, u"Italy"_s);
            vexa::test::typing::box(w->txtLocale, u"Lazio"_s);
            vexa::test::typing::box(w->txtPostal, u"00100"_s);
            const qint64 payers = count(u"COMPANY"_s);
            prompts.expectMsgBox(u"Save the new company/payer %1 first?"_s.arg(name), answer);
            click(w->*button);
            settle();
            prompts.verify();
            EXPECT_EQ(count(u"COMPANY"_s), payers + (answer == vbYes ? 1 : 0)) << "one payer made, or none";
            EXPECT_EQ(text(stored, { u"Acme Farms"_s }), acme) << "the stored payer stays as he was";
            EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
            EXPECT_FALSE(w->lblCo->text().isEmpty());
            EXPECT_EQ(text(stored, { name }), answer == vbYes ? u"IT|Greenville|||Lazio|00100"_s : QString());
        }
    }
}

// First pressed while a new payer is typed, with "y" and Return typed behind the click: neither answers
// the question it was typed before; the No typed once it has been read lets the typing go.
TEST_F(PayerWindow, KeysTypedBeforeTheFirstDuringNewQuestionNeverAnswerIt)
{
    namespace input = vexa::test::input;
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    reopen();
    click(w->cmdNew);
    fillPayer(u"Typed Ahead"_s, u"471234567"_s, QString());
    const qint64 payers = count(u"COMPANY"_s);
    {
        vexa::ui::WidgetPrompts boxes;
        vexa::prompts::ScopedPrompts onScreen { boxes };
        vexa::test::TestClock clock;
        bool upOnceRead = false;
        vexa::test::AtEachBox user(clock, [&](QMessageBox* asked) {
            clock.advance(vexa::test::readingTime);
            upOnceRead = asked->isVisible();
            QTest::keyClick(asked->focusWidget(), Qt::Key_N, Qt::AltModifier);
        });
        input::queueKey([&](QWidget*) { QTest::mouseClick(w->cmdFirst, Qt::LeftButton); });
        input::queueKeys({ QKeyCombination(Qt::Key_Y), QKeyCombination(Qt::Key_Return) });
        input::letKeysThrough();
        ASSERT_GE(user.texts.size(), 1);
        EXPECT_TRUE(user.texts.first().startsWith(u"Save the new company/payer Typed Ahead first?"_s))
            << user.texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(upOnceRead) << "a key typed before the question answered it";
    }
    EXPECT_EQ(count(u"COMPANY"_s), payers) << "No stores nothing";
    EXPECT_EQ(count(u"COMPANY"_s, u"Name = 'Typed Ahead'"_s), 0);
    // The keys typed ahead went on, once the box was gone, to the payer First showed: typing on him,
    // which the window's close asks about.
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
}

// First and Last store typing by Save's own routine: a payer abroad keeps his whole city line on his
// forms, a location code typed with a blank after it is stored without it on his row and on his W-3
// alike, and each row is written once, as Save writes it; the step then only moves. A step with nothing
// typed carries the line the window shows, composed for his address group.
TEST_F(PayerWindow, FirstAndLastStoreTypingExactlyAsSaveDoes)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, EE_SSN, YEAR, EFILE, WAGES, FEDERALID, E_NAME) VALUES "
         "(1, 1, '212-45-6788', 'X', 'N', '1000.00', '47-1234567', 'Acme Farms')"_s);
    ASSERT_TRUE(modW3::storeW3Rows(1));
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (1, 'X', 'P')"_s);
    // Each row a command writes, by its table.
    exec(u"CREATE TEMP TABLE written (tbl TEXT)"_s);
    for (const char16_t* table : { u"COMPANY", u"W2", u"W3", u"1096" })
        exec(
            u"CREATE TEMP TRIGGER [written_%1] AFTER UPDATE ON [%1] BEGIN INSERT INTO written VALUES ('%1'); "
            "END"_s.arg(QString::fromUtf16(table)));
    const QString line = u"Sant\"Orso, Valle d\"Aosta, 11100 Italy"_s;
    const auto stored = [this] {
        return vexa::test::rowsOf(handle(),
            u"SELECT Name2 || '|' || OfficeCode || '|' || City || '|' || State || '|' || Zip || '|' || "
            "Province || '|' || PostalCode || '|' || CountryCode || '|' || CountryName FROM COMPANY "
            "WHERE COMPANYID = 1 UNION ALL SELECT 'W2 ' || E_CSZ FROM W2 UNION ALL SELECT '1096 ' || P_CSZ "
            "FROM [1096] UNION ALL SELECT 'W3 ' || ESTAB_NUM FROM W3 UNION ALL "
            "SELECT tbl || ' ' || COUNT(*) FROM written GROUP BY tbl"_s);
    };
    const struct {
        const char* name;
        QPushButton* frmCompany::*button;
        const char16_t* shows; // the payer shown after it
    } commands[] = {
        { "Save", &frmCompany::cmdSave, u"1" },
        { "First", &frmCompany::cmdFirst, u"1" },
        { "Last", &frmCompany::cmdLast, u"2" },
    };
    std::optional<QStringList> saved;
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        exec(
            u"UPDATE COMPANY SET Name2 = '', OfficeCode = '0001', City = 'Sant\"Orso', State = '', Zip = '', "
            "Province = 'Valle d\"Aosta', PostalCode = '11100', CountryCode = 'IT', CountryName = 'Italy' "
            "WHERE COMPANYID = 1"_s);
        exec(u"UPDATE W2 SET E_CSZ = ''"_s);
        exec(u"UPDATE [1096] SET P_CSZ = ''"_s);
        exec(u"UPDATE W3 SET ESTAB_NUM = '0001'"_s);
        freshOnTheFirstPayer();
        exec(u"DELETE FROM written"_s);
        retype(w->txtName2, u"North Branch"_s);
        retype(w->txtOfficeCode, u"E41 "_s);
        click(w->*command.button);
        settle();
        prompts.verify();
        const QStringList now = stored();
        EXPECT_EQ(now.mid(0, 4),
            (QStringList { u"North Branch|E41|Sant\"Orso|||Valle d\"Aosta|11100|IT|Italy"_s, u"W2 "_s + line,
                u"1096 "_s + line, u"W3 E41"_s }));
        if (!saved)
            saved = now;
        EXPECT_EQ(now, *saved) << "as Save stores it, each row written as often";
        EXPECT_EQ(w->lblCo->text(), QString::fromUtf16(command.shows));
        EXPECT_EQ(w->pnlStatus->text().contains(u"Nothing was saved"_s), false);
    }

    // Shown by First and stepped from again with nothing typed: his forms keep his whole line.
    click(w->cmdFirst);
    settle();
    ASSERT_EQ(w->lblCo->text(), u"1"_s);
    EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
    EXPECT_EQ(morvconst::ApostropheToQuote(w->txtCSZ->text()), line) << "composed for his address group";
    click(w->cmdFirst);
    settle();
    prompts.verify();
    EXPECT_EQ(stored().mid(0, 3),
        (QStringList { u"North Branch|E41|Sant\"Orso|||Valle d\"Aosta|11100|IT|Italy"_s, u"W2 "_s + line,
            u"1096 "_s + line }));
}

// Tab walks the window in the order it is seen and reaches every control that takes input: the
// payer's data top to bottom (the address kind's boxes before the city below them), the tax IDs with
// the payer type and kind, the contact, then the buttons.
TEST_F(PayerWindow, TabFollowsTheWindowAndReachesEveryControl)
{
    click(w->cmdNew);
    type(w->txtFedID, u"471234567"_s);
    tab();
    ASSERT_TRUE(w->cboType->isEnabled() && w->cboKind->isEnabled());
    enter(w->txtCoName);
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        tab();
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget()); combo && combo->lineEdit() == f)
            f = combo;
        if (f == w->txtCoName)
            break;
        visited << f->objectName();
    }
    EXPECT_EQ(visited,
        (QStringList { u"txtName2"_s, u"txtAddress1"_s, u"txtAddress2"_s, u"cboCountryList"_s, u"cboState"_s,
            u"txtZip"_s, u"txtCity"_s, u"txtPhone"_s, u"txtOfficeCode"_s, u"txtFedID"_s, u"txtSSN"_s,
            u"cboType"_s, u"cboKind"_s, u"cmdStateID"_s, u"chkSelComp"_s, u"txtContactName"_s, u"txtEmail"_s,
            u"cmdImport"_s, u"cmdHelp"_s, u"cmdNotes"_s, u"cmdNew"_s, u"cmdDelete"_s }));
}

// A new number saved for a state reaches no form; an update of it, once asked, reaches the state lines
// of the payer's forms that carry none; the grid's Delete key asks as the Delete button does and takes
// the number from box 15 of his W-2s.
TEST_F(PayerWindow, StateIdWindowUpdatesANumberIntoThePayersForms)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_STATE1) "
         "VALUES (1, 1, '1', '47-1234567', 'IL')"_s);
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, STATE_LN1) "
         "VALUES (1, 1, '1', '47-1234567', 'IL')"_s);
    showFirstPayerAfresh();

    click(w->cmdStateID);
    QPointer<frmStateID> sid = qobject_cast<frmStateID*>(w->findChild<frmStateID*>());
    if (!sid)
        sid = stateIdWindow();
    ASSERT_TRUE(sid);
    EXPECT_EQ(sid->lblFedID->text(), u"47-1234567"_s);
    QApplication::setActiveWindow(sid);

    // A new number for IL.
    type(sid->cboState, u"il"_s);
    tab();
    EXPECT_EQ(sid->cmdSave->text(), u"&Save"_s);
    EXPECT_EQ(QApplication::focusWidget(), sid->txtStateID);
    keys(u"IL-0042"_s);
    click(sid->cmdSave);
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|IL|IL-0042|<null>"_s });
    EXPECT_EQ(text(u"SELECT COALESCE(E_ID_LN1, '-') FROM W2 WHERE COMPFEDID = 1"_s), u"-"_s);

    // The same state again: its number shows, Save becomes Update, and a changed number replaces it.
    type(sid->cboState, u"il"_s);
    tab();
    EXPECT_EQ(sid->cboState->currentText(), u"IL"_s);
    EXPECT_EQ(sid->txtStateID->text(), u"IL-0042"_s);
    EXPECT_EQ(sid->cmdSave->text(), u"&Update"_s);
    EXPECT_TRUE(sid->cmdDelete->isEnabled());
    keys(u"IL-0099"_s);
    prompts.expectMsgBox(
        u"Change the state ID number for IL from IL-0042 to IL-0099?\r\n\r\nThe IL state "
        "lines that carry IL-0042 or no number take the new number on 1 1099-MISC form: 1 of "
        "0001 Acme Farms and on 1 W-2 form: 1 of 0001 Acme Farms."_s,
        vbYes, u"Update State ID"_s);
    click(sid->cmdSave);
    prompts.verify();
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|IL|IL-0099|<null>"_s });
    EXPECT_EQ(text(u"SELECT P_STATEID1 FROM [1099MISC] WHERE COMPFEDID = 1"_s), u"IL-0099"_s);
    EXPECT_EQ(text(u"SELECT E_ID_LN1 FROM W2 WHERE COMPFEDID = 1"_s), u"IL-0099"_s);
    EXPECT_EQ(sid->cmdSave->text(), u"&Save"_s);
    EXPECT_EQ(sid->gridStateID->model()->rowCount(), 1);

    // The grid's Delete key asks before it removes the picked row, and a No keeps it.
    sid->gridStateID->selectRow(0);
    sid->gridStateID->setFocus();
    const QString question
        = u"Delete the state ID number IL-0099 for IL?\r\n\r\nBox 15 (the first IL state "
          "line) loses this number on 1 W-2 form: 1 of 0001 Acme Farms.\r\nTheir second state "
          "lines and the 1099 forms keep the number."_s;
    prompts.expectMsgBox(question, vbNo, u"Delete State ID"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    prompts.verify();
    EXPECT_EQ(count(u"StateID"_s), 1);
    prompts.expectMsgBox(question, vbYes, u"Delete State ID"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    prompts.verify();
    EXPECT_EQ(count(u"StateID"_s), 0);
    EXPECT_EQ(text(u"SELECT E_ID_LN1 || '|' || P_STATEID1 FROM W2, [1099MISC]"_s), u"|IL-0099"_s);
    click(sid->cmdClose);
}

// A fast typist's command on the State ID window with keys that would answer a question behind it: the
// click on Update over a number retyped with "y" and Return, the Delete key on the grid's row with "y",
// Space and Return (a Space behind the click would go on, once the question is answered, to the button
// the click left the focus on). None of those keys answers the question they were typed before; the
// answer typed once it has been read does, No keeping the number and Yes changing or taking it.
TEST_F(PayerWindow, KeysTypedBeforeTheStateIdQuestionsNeverAnswerThem)
{
    namespace input = vexa::test::input;
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', 'Acme Farms', 'IL', "
         "'IL-0099')"_s);
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
    vexa::test::TestClock clock;
    struct Command {
        const char* name;
        std::function<void()> ready;
        std::function<void(QWidget*)> give; // the command, as a key or click typed ahead
        QList<QKeyCombination> behind;
        QString asked;
        QString keptOnNo, leftOnYes; // the numbers stored afterwards
    };
    const Command commands[] = {
        { "Update",
            [&] {
                retype(sid->txtStateID, u"IL-0100"_s);
                ASSERT_EQ(sid->cmdSave->text(), u"&Update"_s);
            },
            [&](QWidget*) { QTest::mouseClick(sid->cmdSave, Qt::LeftButton); },
            { QKeyCombination(Qt::Key_Y), QKeyCombination(Qt::Key_Return) },
            u"Change the state ID number for IL from IL-0099 to IL-0100?"_s, u"IL-0099"_s, u"IL-0100"_s },
        { "Delete key",
            [&] {
                sid->gridStateID->selectRow(0);
                sid->gridStateID->setFocus();
            },
            [](QWidget* to) { QTest::keyClick(to, Qt::Key_Delete); },
            { QKeyCombination(Qt::Key_Y), QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return) },
            u"Delete the state ID number IL-0100 for IL?"_s, u"IL-0100"_s, QString() },
    };
    for (const Command& command : commands) {
        for (const auto& [answer, stored] :
            { std::pair { Qt::Key_N, command.keptOnNo }, std::pair { Qt::Key_Y, command.leftOnYes } }) {
            SCOPED_TRACE(std::string(command.name) + (answer == Qt::Key_N ? " No" : " Yes"));
            ASSERT_NO_FATAL_FAILURE(command.ready());
            bool upOnceRead = false;
            vexa::test::AtEachBox user(clock, [&, answer = answer](QMessageBox* asked) {
                clock.advance(vexa::test::readingTime);
                upOnceRead = asked->isVisible();
                QTest::keyClick(asked->focusWidget(), answer, Qt::AltModifier);
            });
            input::queueKey(command.give);
            input::queueKeys(command.behind);
            input::letKeysThrough();
            ASSERT_EQ(user.texts.size(), 1) << user.texts.join(u" | "_s).toStdString();
            EXPECT_TRUE(user.texts.first().startsWith(command.asked)) << user.texts.first().toStdString();
            EXPECT_TRUE(upOnceRead) << "a key typed before the question answered it";
            EXPECT_EQ(text(u"SELECT COALESCE(group_concat(StateID), '') FROM StateID"_s), stored);
        }
    }
    click(sid->cmdClose);
}

// The list of the payer's numbers shows a number of the column's full 20 characters whole, beside its
// state, without a sideways scroll.
TEST_F(PayerWindow, TheStateIdListShowsALongNumberWhole)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    const QString number = u"036-0000123456789012"_s;
    exec(
        u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', 'Acme Farms', 'TX', ?)"_s,
        { number });
    showFirstPayerAfresh();
    click(w->cmdStateID);
    QPointer<frmStateID> sid = stateIdWindow();
    ASSERT_TRUE(sid);
    QApplication::processEvents();
    QTableView* grid = sid->gridStateID;
    ASSERT_EQ(grid->model()->rowCount(), 1);
    const QModelIndex cell = grid->model()->index(0, 1);
    EXPECT_EQ(cell.data().toString(), number);
    // The cell holds the text with the view's margins on both sides.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(number) + 2 * margin);
    EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width());
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(u"State"_s));
    click(sid->cmdClose);
}

// A box's length bounds what is typed, never what an earlier version, last year's payers or an import
// stored: the payer's longer lines and its longer state number show whole, and a Save or an Update with
// nothing typed writes them back whole into the payer, its state numbers and every form.
// The W-3C's employer is the payer: a name and kind the payer window saves reach the payer's W-3C of
// every corrected year, and the refresh a later W-2C save runs leaves the row as the payer window left it.
TEST_F(PayerWindow, ThePayersSaveReachesItsW3cAndAW2cSaveKeepsIt)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, W2C) VALUES (1, 1, '801-24-0101', 'Hollister', -1)"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, WAGES, CORR_WAGE) VALUES "
         "(1, 1, '1', '2012', 'X', '100.00', '200.00')"_s);
    ASSERT_EQ(modW3C::storeW3C(1, u"2012"_s), modW3C::StoreResult::Inserted);
    const QString row
        = u"SELECT E_NAME || '|' || IFNULL(CHK941, '') || '|' || IFNULL(CHKSEC218, '') || '|' || "
          "IFNULL(NONEAPPLY, '') FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = '2012'"_s;
    ASSERT_EQ(text(row), u"Acme Farms|X||X"_s);
    showFirstPayerAfresh();
    enter(w->txtCoName);
    erase();
    keys(u"Acme Fields"_s);
    pick(w->cboType, w->cboType->findText(u"944 (Annual)"_s));
    click(w->cmdSave);
    EXPECT_EQ(text(row), u"Acme Fields||X|X"_s);
    ASSERT_EQ(modW3C::storeW3C(1, u"2012"_s), modW3C::StoreResult::Updated);
    EXPECT_EQ(text(row), u"Acme Fields||X|X"_s);
}

TEST_F(PayerWindow, LongerStoredLinesAndStateNumbersAreShownAndSavedWhole)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    const QString name = u"Acme Farms and Orchards Cooperative of the Valley"_s; // 48
    const QString name2 = u"Attn Accounts Payable Department Second Floor"_s; // 45
    const QString street = u"1200 North Industrial Parkway Building C Unit 4"_s; // 47
    const QString contact = u"Patricia Annabelle Doe-Whitfield Jr Controller"_s; // 46
    const QString number = u"IL-1234567890123456"_s; // 19
    exec(u"UPDATE COMPANY SET Name = ?, Name2 = ?, Address1 = ?, CONTACTNAME = ? WHERE COMPANYID = 1"_s,
        { name, name2, street, contact });
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', ?, 'IL', ?)"_s,
        { name, number });
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_STATE1, P_STATEID1) "
         "VALUES (1, 1, '1', '47-1234567', ?, 'IL', ?)"_s,
        { name, number });
    showFirstPayerAfresh();
    for (const auto& [box, stored] : { std::pair { w->txtCoName, name }, { w->txtName2, name2 },
             { w->txtAddress1, street }, { w->txtContactName, contact } })
        EXPECT_EQ(box->text(), stored) << box->objectName().toStdString();
    const QStringList company = dump(u"COMPANY"_s, u"COMPANYID = 1"_s);

    click(w->cmdSave);
    EXPECT_EQ(dump(u"COMPANY"_s, u"COMPANYID = 1"_s), company);
    EXPECT_EQ(
        text(u"SELECT P_NAME || '|' || P_NAME2 || '|' || P_ADDRLN1 FROM [1099MISC] WHERE COMPFEDID = 1"_s),
        name + u'|' + name2 + u'|' + street);

    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    EXPECT_EQ(sid->txtStateID->text(), number);
    ASSERT_EQ(sid->cmdSave->text(), u"&Update"_s);
    click(sid->cmdSave);
    EXPECT_EQ(
        dump(u"StateID"_s), QStringList { u"47-1234567|"_s + name + u"|IL|"_s + number + u"|<null>"_s });
    EXPECT_EQ(text(u"SELECT P_STATEID1 FROM [1099MISC] WHERE COMPFEDID = 1"_s), number);
    // The number shown is the one Delete removes; typing a new one stops at the box's length. The
    // state is typed over what the box shows.
    const auto typeState = [&] {
        enter(sid->cboState);
        erase();
        keys(u"il"_s);
        tab();
    };
    typeState();
    EXPECT_EQ(sid->txtStateID->text(), number);
    prompts.expectMsgBox(
        u"Delete the state ID number %1 for IL?\r\nNo W-2 carries it in box 15."_s.arg(number), vbYes,
        u"Delete State ID"_s);
    click(sid->cmdDelete);
    prompts.verify();
    EXPECT_EQ(count(u"StateID"_s), 0);
    typeState();
    // (the one length of a state ID, which every import and print takes), and the key it stops is told
    prompts.expectMsgBox(
        u"The text is too long: the box holds %1 characters."_s.arg(vexa::forms::stateIdLength), vbOK);
    keys(QString(vexa::forms::stateIdLength + 3, u'9'));
    prompts.verify();
    EXPECT_EQ(sid->txtStateID->text(), QString(vexa::forms::stateIdLength, u'9'));
    // A longer paste is refused with a word.
    QTest::keyClick(sid->txtStateID, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(vexa::forms::stateIdLength + 1, u'8'));
    prompts.expectMsgBox(
        u"The text is too long: the box holds %1 characters."_s.arg(vexa::forms::stateIdLength), vbOK);
    QTest::keyClick(sid->txtStateID, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sid->txtStateID->text(), QString(vexa::forms::stateIdLength, u'9'));
    // A number with its dashes is stored as typed, for the forms' state lines to take.
    enter(sid->cboState);
    erase();
    keys(u"il"_s);
    tab();
    ASSERT_EQ(QApplication::focusWidget(), sid->txtStateID);
    erase();
    keys(u"036-1234567890-02"_s);
    click(sid->cmdSave);
    EXPECT_EQ(
        dump(u"StateID"_s), QStringList { u"47-1234567|"_s + name + u"|IL|036-1234567890-02|<null>"_s });
    click(sid->cmdClose);
}

// A paste is taken whole or refused with a word: a control character, or more than the box takes.
TEST_F(PayerWindow, APasteIsTakenWholeOrRefusedWithAWord)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    const auto paste = [&](QLineEdit* box, const QString& text) {
        enter(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    };
    prompts.expectMsgBox(u"The text is too long: the box holds 40 characters."_s, vbOK);
    paste(w->txtCoName, QString(41, u'n'));
    EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);
    prompts.expectMsgBox(u"The text cannot hold an invisible character U+2067."_s, vbOK);
    paste(w->txtCity, u"Green\u2067ville"_s);
    EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);
    prompts.expectMsgBox(u"The text cannot hold an invisible character U+E0001."_s, vbOK);
    paste(w->txtCoName, u"Acme\U000E0001"_s);
    EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);
    prompts.expectMsgBox(u"The text cannot hold a control character."_s, vbOK);
    paste(w->txtCity, u"Green\nville"_s);
    EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);
    paste(w->txtCoName, QString(40, u'n'));
    EXPECT_EQ(w->txtCoName->text(), QString(40, u'n'));
    // Typed as a key (a keyboard layout's, an input method's), refused in the paste's words.
    enter(w->txtCity);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (const QString& key : { u"\u3164"_s, u"\u200B"_s }) {
        prompts.expectMsgBox(u"The text cannot hold an invisible character U+%1."_s.arg(
                                 QString::number(key.at(0).unicode(), 16).toUpper()),
            vbOK);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        prompts.verify();
        EXPECT_EQ(w->txtCity->text(), u"Greenville"_s);
    }
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    click(w->cmdClose);
}

// A payer's number an earlier version stored without its dashes, or with a blank beside it, is shown as
// the save stores it, and an unchanged Save stores it so on his record and his forms; a number pasted
// with blanks around it (a space, a no-break space, a tab) is taken without them.
TEST_F(PayerWindow, AStoredNumberIsShownAsTheSaveStoresItAndAnUnchangedSaveStoresIt)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME) VALUES (1, 1, '1', "
         "'47-1234567', 'Acme Farms')"_s);
    const struct {
        QString ein, ssn; // as stored
        QString shownEin, shownSsn;
    } cases[] = {
        { u"045550117"_s, {}, u"04-5550117"_s, {} },
        { u" 36-5550243"_s, {}, u"36-5550243"_s, {} },
        { u"36-5550244\u00A0"_s, {}, u"36-5550244"_s, {} },
        { {}, u"801240101"_s, {}, u"801-24-0101"_s },
        { {}, u"\t802-31-0202"_s, {}, u"802-31-0202"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.ein + c.ssn).toStdString());
        exec(u"UPDATE COMPANY SET Comp_ID = ?, E_SSN = ? WHERE COMPANYID = 1"_s, { c.ein, c.ssn });
        exec(u"UPDATE [1099MISC] SET FEDERALID = ? WHERE COMPFEDID = 1"_s,
            { c.ein.isEmpty() ? c.ssn : c.ein });
        showFirstPayerAfresh();
        EXPECT_EQ(w->txtFedID->text(), c.shownEin);
        EXPECT_EQ(w->txtSSN->text(), c.shownSsn);
        click(w->cmdSave);
        EXPECT_EQ(text(u"SELECT Comp_ID || '|' || E_SSN FROM COMPANY WHERE COMPANYID = 1"_s),
            c.shownEin + u'|' + c.shownSsn);
        EXPECT_EQ(text(u"SELECT FEDERALID FROM [1099MISC] WHERE COMPFEDID = 1"_s),
            c.shownEin.isEmpty() ? c.shownSsn : c.shownEin)
            << "his forms take the number shown";
    }
    showFirstPayerAfresh();
    const struct {
        QString pasted, shown;
    } pastes[] = { { u" 36-5550245\t"_s, u"36-5550245"_s }, { u"\u00A036-5550246 "_s, u"36-5550246"_s } };
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.pasted.toStdString());
        enter(w->txtFedID);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        QApplication::clipboard()->setText(p.pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->txtFedID->text(), p.shown);
    }
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT Comp_ID FROM COMPANY WHERE COMPANYID = 1"_s), u"36-5550246"_s);
}

// The state ID window's number refuses an invisible character typed as a key or pasted, each with the
// paste's word; the number typed around it is kept and stored as typed.
TEST_F(PayerWindow, TheStateNumberRefusesAnInvisibleCharacterTypedOrPasted)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    ASSERT_EQ(QApplication::focusWidget(), sid->txtStateID);
    keys(u"IL-00"_s);
    const auto note = [](const QString& character) {
        return u"The text cannot hold an invisible character U+%1."_s.arg(
            QString::number(character.at(0).unicode(), 16).toUpper());
    };
    for (const QString& character : { u"\u3164"_s, u"\uFFA0"_s, u"\u200B"_s }) {
        SCOPED_TRACE(note(character).toStdString());
        // Typed, as a keyboard layout or an input method types it.
        prompts.expectMsgBox(note(character), vbOK);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        prompts.verify();
        EXPECT_EQ(sid->txtStateID->text(), u"IL-00"_s);
        // Pasted, by Ctrl+V and by Shift+Insert.
        for (const auto& [key, modifier] : { std::pair { Qt::Key_V, Qt::ControlModifier },
                 std::pair { Qt::Key_Insert, Qt::ShiftModifier } }) {
            QApplication::clipboard()->setText(u"4"_s + character + u"2"_s);
            prompts.expectMsgBox(note(character), vbOK);
            QTest::keyClick(QApplication::focusWidget(), key, modifier);
            prompts.verify();
            EXPECT_EQ(sid->txtStateID->text(), u"IL-00"_s);
            EXPECT_EQ(QApplication::focusWidget(), sid->txtStateID);
        }
    }
    keys(u"42"_s);
    click(sid->cmdSave);
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|IL|IL-0042|<null>"_s });
    click(sid->cmdClose);
}

// After the note for a refused key the box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there, in the payer window's boxes and the state ID window's.
// A refused paste leaves the box's text as it was.
TEST_F(PayerWindow, TypingOnAfterARefusedKeyKeepsWhatWasTyped)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    const auto typeOn = [&](QLineEdit* box, const QString& before, int caret, const QString& after) {
        refuseBetweenKeys(prompts, box, u"The text"_s, { u"\u00AD"_s, u"\u180F"_s, u"\u2800"_s },
            { before, caret, after }, u"4"_s, AfterPaste::SelectionAlone);
    };
    typeOn(w->txtCoName, u"Acme Fams"_s, 7, u"r"_s);
    typeOn(w->txtCity, u"Spingfield"_s, 2, u"r"_s);
    typeOn(w->txtContactName, u"Hol"_s, 3, u"lister"_s);
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    typeOn(sid->txtStateID, u"IL-0042"_s, 3, u"7"_s);
    click(sid->cmdSave);
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|IL|IL-70042|<null>"_s });
    click(sid->cmdClose);
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    click(w->cmdClose);
}

TEST_F(PayerWindow, ClosingLeavesNoFrameAndReopeningGivesOneCentredWindow)
{
    ASSERT_EQ(shell.frames().size(), 1);
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_FALSE(Forms::loaded(u"frmCompany"_s));
    EXPECT_TRUE(shell.frames().isEmpty());

    w = open();
    ASSERT_EQ(shell.frames().size(), 1);
    expectCentred(w);

    // The frame's own close box unloads it the same way.
    shell.frames().first()->close();
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmCompany"_s));
    EXPECT_TRUE(shell.frames().isEmpty());
}

TEST_F(PayerWindow, NotesWindowIsCentredAndItsRefusalLeavesNoFrame)
{
    prompts.expectMsgBox(u"Please select a company first."_s, vbOK);
    click(w->cmdNotes);
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmCompNotes"_s));
    EXPECT_EQ(shell.frames().size(), 1) << "the payer window's frame alone";

    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"INSERT INTO CompanyNotes (CompanyID, Notes) VALUES (1, 'Pat\"s notes')"_s);
    showFirstPayerAfresh();
    click(w->cmdNotes);
    auto* notes = qobject_cast<frmCompNotes*>(Forms::loaded(u"frmCompNotes"_s));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->txtNotes->toPlainText(), u"Pat's notes"_s);
    expectCentred(notes);
    ASSERT_EQ(shell.frames().size(), 2);
    click(notes->cmdClose);
    settle();
    EXPECT_FALSE(Forms::loaded(u"frmCompNotes"_s));
    EXPECT_EQ(shell.frames().size(), 1);
}

// Every caption, label, check box and button of the three windows shows its whole text in the
// shipped font, and no list entry is cut.
TEST_F(PayerWindow, TextsFitTheirControls)
{
    insertPayer(usaPayer(u"Acme Farms Incorporated"_s, u"1"_s));
    exec(u"UPDATE COMPANY SET NAME2 = 'North Branch Office' WHERE COMPANYID = 1"_s);
    showFirstPayerAfresh();
    click(w->cmdStateID);
    click(w->cmdNotes);
    QList<QWidget*> windows { w, Forms::loaded(u"frmCompNotes"_s) };
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<frmStateID*>(top))
            windows << top;
    ASSERT_EQ(windows.size(), 3);
    for (QWidget* window : windows) {
        ASSERT_TRUE(window);
        QList<QWidget*> controls;
        for (QLabel* l : window->findChildren<QLabel*>())
            controls << l;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            controls << b;
        for (QWidget* c : controls)
            if (c->isVisibleTo(window)) {
                EXPECT_TRUE(vexa::ui::TextFits(c)) << window->objectName().toStdString() << ": "
                                                   << c->property("text").toString().toStdString();
            }
        // The short lists' entries fit the box itself ("Canada", the state codes, the kinds).
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (!box->isEditable() || box == w->cboCompany || box == w->cboCountry || box == w->cboProvince)
                continue;
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(box->lineEdit()->fontMetrics().horizontalAdvance(box->itemText(i)) + 4,
                    box->lineEdit()->width())
                    << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
        }
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            const QFontMetrics metrics(box->view()->font());
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), box->view()->minimumWidth())
                    << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
        }
    }
}

} // namespace

// Pictures of the three windows for a look by eye (VEXA_SCREENSHOTS names the folder).
TEST_F(PayerWindow, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    insertPayer(usaPayer(u"Acme Farms Incorporated"_s, u"1"_s));
    exec(u"UPDATE COMPANY SET NAME2 = 'North Branch Office' WHERE COMPANYID = 1"_s);
    // A payer abroad whose country's name holds an apostrophe, stored by the apostrophe rule.
    modCompany::PayerForm abroad = usaPayer(u"Bassam Traders"_s, u"2"_s);
    abroad.txtFedID = u"47-7654321"_s;
    insertPayer(abroad);
    exec(u"UPDATE COMPANY SET City = 'Grand-Bassam', State = '', Zip = '', Province = 'Sud-Comoe', "
         "PostalCode = '01 BP 12', CountryCode = 'IV', CountryName = 'Cote d\"Ivoire' WHERE COMPANYID = 2"_s);
    reopen();
    pickPayer(2);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmCompany_abroad.png"_s)));
    // A payer abroad an earlier version stored without a country.
    exec(u"UPDATE COMPANY SET City = 'Lower Wendle', State = '', Zip = '', Province = 'Marshfield', "
         "PostalCode = 'MW4 2QT', CountryCode = '', CountryName = '' WHERE COMPANYID = 1"_s);
    pickPayer(1);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmCompany_nocountry.png"_s)));
    exec(u"UPDATE COMPANY SET City = 'Greenville', State = 'SC', Zip = '29601', Province = '', PostalCode = "
         u"'' "
         "WHERE COMPANYID = 1"_s);
    pickPayer(2);
    w->cboCountry->showPopup();
    EXPECT_TRUE(w->cboCountry->view()->window()->grab().save(QDir(out).filePath(u"countries.png"_s)));
    w->cboCountry->hidePopup();
    enter(w->cboCompany);
    keys(u"acme"_s);
    {
        // The found list is a window of its own: painted over the window where it shows.
        QWidget* outer = vexa::ui::OuterWindow(w);
        const QPoint at = outer->mapFromGlobal(w->lstFound->pos());
        QPixmap shot(
            outer->size().expandedTo(QSize(at.x() + w->lstFound->width(), at.y() + w->lstFound->height())));
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, outer->grab());
        painter.drawPixmap(at, w->lstFound->grab());
        painter.end();
        EXPECT_TRUE(shot.save(QDir(out).filePath(u"frmCompany_finding.png"_s)));
    }
    showFirstPayerAfresh();
    EXPECT_TRUE(shell.main.grab().save(QDir(out).filePath(u"main.png"_s)));
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmCompany.png"_s)));
    pick(w->cboCountryList, 1);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmCompany_Canada.png"_s)));
    w->cboProvince->showPopup();
    EXPECT_TRUE(w->cboProvince->view()->window()->grab().save(QDir(out).filePath(u"provinces.png"_s)));
    w->cboProvince->hidePopup();
    pick(w->cboCountryList, 0);
    w->cboCompany->showPopup();
    EXPECT_TRUE(w->cboCompany->view()->window()->grab().save(QDir(out).filePath(u"chooser.png"_s)));
    w->cboCompany->hidePopup();
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', "
         "'Acme Farms Incorporated', 'TX', '036-0000123456789012')"_s);
    click(w->cmdStateID);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<frmStateID*>(top)) {
            EXPECT_TRUE(top->grab().save(QDir(out).filePath(u"frmStateID.png"_s)));
        }
    click(w->cmdNotes);
    QWidget* notes = Forms::loaded(u"frmCompNotes"_s);
    ASSERT_TRUE(notes);
    EXPECT_TRUE(vexa::ui::OuterWindow(notes)->grab().save(QDir(out).filePath(u"frmCompNotes.png"_s)));
    // The country picked and put back is typing the window asks about as it closes.
    prompts.expectMsgBox(u"Save the changes to Acme Farms Incorporated first?"_s, vbNo);
}

// The payer chooser is a read: beside another program's change it is filled at once; while another
// program holds the whole file it waits once and says why it is empty.
TEST_F(PayerWindow, ThePayerChooserIsReadBesideAnotherProgramsChange)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    const QString file = dbObject.GetDBName();
    {
        vexa::test::OtherProgram other(file);
        other.write(u"COMPANY"_s);
        other.holdPastTheWait();
        reopen();
        EXPECT_EQ(other.waits, 0);
        EXPECT_EQ(w->cboCompany->count(), 1);
    }
    click(w->cmdClose);
    settle();
    vexa::test::OtherProgram other(file);
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(vexa::test::lockedRead(file, u"the payer list could not be read."_s), vbOK);
    w = open();
    prompts.verify();
    EXPECT_GE(other.waits, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboCompany->count(), 0);
}

// First and Last carry the payer onto his forms, then read the next one: while another program holds
// the whole file, the step says why it stopped and leaves the window on the payer it showed, never
// emptied as though none were stored.
TEST_F(PayerWindow, FirstAndLastNameTheLockThatStopsThem)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    const QString file = dbObject.GetDBName();
    const QString said
        = u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(file));
    for (QPushButton* frmCompany::*button : { &frmCompany::cmdFirst, &frmCompany::cmdLast }) {
        freshOnTheFirstPayer();
        const QStringList stored = dump(u"COMPANY"_s);
        {
            vexa::test::OtherProgram other(file);
            other.lock();
            other.holdPastTheWait();
            prompts.expectMsgBox(said, vbOK);
            click(w->*button);
            prompts.verify();
        }
        expectStayedOnTheFirstPayer();
        EXPECT_EQ(dump(u"COMPANY"_s), stored);
    }
}

// Another program holds the database while the payer window writes: each command waits for the lock,
// names one that outlasts the wait, keeps nothing and leaves the window as it was; a lock let go
// while the command waits only delays i
TEST_F(PayerWindow, EveryWriteWaitsForAnotherProgramsLockAndNamesIt)
{
    const QString payerRow = u"SELECT COUNT(*) || '|' || COALESCE(MAX(NAME2), '') FROM COMPANY"_s;
    const std::vector<vexa::test::WindowCommand> commands {
        { "a new payer's save",
            [this] {
                click(w->cmdNew);
                fillPayer(u"Acme Farms"_s, u"471234567"_s, {});
            },
            [] {}, [this] { click(w->cmdNew); }, payerRow, u"1|"_s },
        { "a payer's save",
            [this] {
                insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
                showFirstPayerAfresh();
                type(w->txtName2, u"North Branch"_s);
            },
            [] {}, [this] { click(w->cmdSave); }, payerRow, u"1|North Branch"_s },
        { "a payer's deletion",
            [this] {
                insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
                showFirstPayerAfresh();
            },
            [this] { prompts.expectMsgBox(u"Do you want to DELETE this payer?"_s, vbYes); },
            [this] { click(w->cmdDelete); }, payerRow, u"0|"_s, true },
    };
    const QString locked = u"Another program holds the database %1 locked"_s.arg(
        QDir::toNativeSeparators(dbObject.GetDBName()));
    for (const vexa::test::WindowCommand& command : commands) {
        SCOPED_TRACE(command.name);
        exec(u"DELETE FROM COMPANY"_s);
        reopen();
        command.prepare();
        vexa::test::expectTheCommandWaitsForTheLock(dbObject.GetDBName(), prompts, w, locked, command,
            [this](const QString& sql) { return text(sql); });
    }
}

// The system refuses the window's writes (a disk or a network that failed, the file made
// unchangeable while the program has it open): a payer's save says so and keeps nothing, the payer
// is still his stored self to the question the way out asks, and No lets the window go on without a
// run-time error; another payer that cannot be read is said so, and the window stays as it was.
TEST_F(PayerWindow, AWriteTheSystemRefusesIsNamedAndEveryWayOutStillGoes)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    vexa::ui::OuterWindow(w)->close();
    settle();
    const QString file = dbObject.GetDBName();
    vexa::test::FailingDisk disk(file);
    ASSERT_TRUE(disk.registered);
    // Opened again, through the disk that can fail.
    vexa::test::PayerFixture::open(file);
    const QString failed = u"The database %1 could not be written: the disk or the network failed. Nothing "
                           "was saved."_s.arg(QDir::toNativeSeparators(file));
    const QString unread = u"The database %1 could not be read: the disk or the network failed. The payer "
                           "picked could not be shown."_s.arg(QDir::toNativeSeparators(file));
    for (const Way& way : waysOut()) {
        SCOPED_TRACE(way.name);
        freshOnTheFirstPayer();
        const QStringList stored = dump(u"COMPANY"_s);
        enter(w->txtCity);
        erase();
        keys(u"Columbia"_s);
        disk.failWrites();
        prompts.expectMsgBox(failed, vbOK);
        click(w->cmdSave);
        prompts.verify();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtCity->text(), u"Columbia"_s);

        prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
        // Another payer cannot be read while the change the disk left half done cannot be undone:
        // that is said, and the window stays on the payer it showed, the typing still an edit.
        if (way.after == After::ShowsOther)
            prompts.expectMsgBox(unread, vbOK);
        goOut(way);
        if (way.after == After::ShowsOther) {
            expectStayedOnTheFirstPayer();
            EXPECT_EQ(w->txtCity->text(), u"Columbia"_s);
            // Once the disk mends, the payer picked is shown, the edit asked about first.
            disk.heal();
            prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
            goOut(way);
        }
        expectGoneOn(way);
        disk.heal();
        EXPECT_EQ(dump(u"COMPANY"_s), stored);
    }
}

// A stored payer's edit is asked about before whatever would drop it: another payer in the chooser,
// New, Close, the window's own close box, the main window's sweep. Cancel keeps the payer, the edit
// and the chooser's entry; No drops the edit and the way goes on; Yes stores it first. Boxes only
// entered and left are no edit: nothing is asked.
TEST_F(PayerWindow, APayersEditIsAskedAboutBeforeAnyWayDropsIt)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    const QString ask = u"Save the changes to Acme Farms first?"_s;
    const QString storedCity = u"SELECT City FROM COMPANY WHERE COMPANYID = 1"_s;
    // The first payer shown afresh, his city retyped, then the way out with the question answered.
    const auto retypeCityAndGoOut = [&](const Way& way, int answer) {
        freshOnTheFirstPayer();
        enter(w->txtCity);
        erase();
        keys(u"Columbia"_s);
        prompts.expectMsgBox(ask, answer);
        goOut(way);
    };
    for (const Way& way : waysOut()) {
        SCOPED_TRACE(way.name);
        freshOnTheFirstPayer();
        const QStringList stored = dump(u"COMPANY"_s);
        for (QWidget* b : std::initializer_list<QWidget*> { w->txtName2, w->txtAddress2, w->cboState,
                 w->txtZip, w->txtPhone, w->txtFedID, w->txtEmail, w->txtContactName })
            enter(b);
        goOut(way);
        expectGoneOn(way);
        EXPECT_EQ(dump(u"COMPANY"_s), stored);

        retypeCityAndGoOut(way, vbCancel);
        expectStayedOnTheFirstPayer();
        EXPECT_EQ(w->txtCity->text(), u"Columbia"_s);
        EXPECT_EQ(dump(u"COMPANY"_s), stored);

        prompts.expectMsgBox(ask, vbNo);
        goOut(way);
        expectGoneOn(way);
        EXPECT_EQ(dump(u"COMPANY"_s), stored);

        retypeCityAndGoOut(way, vbYes);
        expectGoneOn(way);
        EXPECT_EQ(text(storedCity), u"Columbia"_s);
        exec(u"UPDATE COMPANY SET City = 'Greenville' WHERE COMPANYID = 1"_s);
    }
}

// The prompts the name line 2, address line 2 and e-mail boxes show while they are empty and entered
// are no values: a payer saved with the focus in such a box, by a click on Save, by Alt+S or by Yes to
// the question any way out asks, keeps the box empty; and the prompt alone is no edit, so nothing is
// asked.
TEST_F(PayerWindow, APromptShownInABoxIsNeverStoredNorAnEdit)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    exec(u"UPDATE COMPANY SET Email = '' WHERE COMPANYID = 1"_s);
    const QString stored = u"SELECT COALESCE(Name2, '') || '|' || COALESCE(Address2, '') || '|' || "
                           "COALESCE(Email, '') || '|' || City FROM COMPANY WHERE COMPANYID = 1"_s;
    ASSERT_EQ(text(stored), u"|||Greenville"_s);
    const struct {
        QLineEdit* frmCompany::*box;
        const char16_t* prompt;
    } prompted[] = { { &frmCompany::txtName2, u"Name line 2" },
        { &frmCompany::txtAddress2, u"Address line 2" }, { &frmCompany::txtEmail, u"e-mail" } };
    std::vector<Way> ways = waysOut();
    ways.push_back({ "Save", [this] { click(w->cmdSave); }, After::ShowsOther });
    ways.push_back({ "Alt+S", [] { altKey(Qt::Key_S); }, After::ShowsOther });
    for (const Way& way : ways)
        for (const auto& p : prompted)
            for (const bool typed : { false, true }) {
                SCOPED_TRACE(std::string(way.name) + ", " + QString::fromUtf16(p.prompt).toStdString()
                    + (typed ? ", the city retyped" : ", nothing typed"));
                const bool asks = QByteArray(way.name) != "Save" && QByteArray(way.name) != "Alt+S";
                freshOnTheFirstPayer();
                if (typed) {
                    enter(w->txtCity);
                    erase();
                    keys(u"Columbia"_s);
                }
                QLineEdit* box = w->*p.box;
                enter(box);
                ASSERT_TRUE(showsHint(box, QString::fromUtf16(p.prompt)));
                if (typed && asks)
                    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbYes);
                goOut(way);
                EXPECT_EQ(text(stored), typed ? u"|||Columbia"_s : u"|||Greenville"_s);
                exec(u"UPDATE COMPANY SET City = 'Greenville' WHERE COMPANYID = 1"_s);
            }
}

// The prompts are drawn, never the boxes' text. Entered by a click and a second click (the caret where
// the prompt's end would be), a box's first edit starts from an empty box: Backspace and Delete leave
// nothing of the prompt, and the text typed as a fast typist types, or pasted, is what Save and Alt+S
// store, the prompt's own words included. A tab round through the boxes is no edit: the window closes
// without a question.
TEST_F(PayerWindow, TheTextTypedIntoABoxShowingItsPromptIsStoredExactly)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    exec(u"UPDATE COMPANY SET Name2 = '', Address2 = '', Email = '' WHERE COMPANYID = 1"_s);
    const struct {
        QLineEdit* frmCompany::*box;
        const char16_t* prompt;
        const char16_t* typed;
        const char16_t* column;
    } boxes[] = {
        { &frmCompany::txtName2, u"Name line 2", u"Apt 9", u"Name2" },
        { &frmCompany::txtName2, u"Name line 2", u"Name line 2", u"Name2" },
        { &frmCompany::txtAddress2, u"Address line 2", u"Apt 9", u"Address2" },
        { &frmCompany::txtAddress2, u"Address line 2", u"Address line 2", u"Address2" },
        { &frmCompany::txtEmail, u"e-mail", u"pat@acme.example", u"Email" },
        { &frmCompany::txtEmail, u"e-mail", u"e-mail", u"Email" },
    };
    const struct {
        const char* name;
        std::function<void()> save;
    } saves[] = { { "Save", [this] { click(w->cmdSave); } }, { "Alt+S", [] { altKey(Qt::Key_S); } } };
    for (const auto& b : boxes)
        for (const auto& edit : firstEdits)
            for (const auto& save : saves) {
                const QString prompt = QString::fromUtf16(b.prompt);
                const QString typed = QString::fromUtf16(b.typed);
                const QString column = QString::fromUtf16(b.column);
                SCOPED_TRACE(
                    column.toStdString() + ": " + typed.toStdString() + " " + edit.name + ", " + save.name);
                exec(u"UPDATE COMPANY SET %1 = '' WHERE COMPANYID = 1"_s.arg(column));
                freshOnTheFirstPayer();
                QLineEdit* box = w->*b.box;
                enter(box);
                ASSERT_EQ(QApplication::focusWidget(), box);
                ASSERT_TRUE(showsHint(box, prompt));
                clickAtEnd(box);
                editOverHint(box, prompt, edit.edit, typed);
                ASSERT_EQ(box->text(), typed);
                save.save();
                prompts.verify();
                EXPECT_EQ(text(u"SELECT %1 FROM COMPANY WHERE COMPANYID = 1"_s.arg(column)), typed);
            }

    exec(u"UPDATE COMPANY SET Name2 = '', Address2 = '', Email = '' WHERE COMPANYID = 1"_s);
    freshOnTheFirstPayer();
    const QStringList before = dump(u"COMPANY"_s);
    enter(w->txtCoName);
    QList<QWidget*> passed;
    for (int i = 0; i < 60 && (i == 0 || QApplication::focusWidget() != w->txtCoName); ++i) {
        passed << QApplication::focusWidget();
        tab();
    }
    ASSERT_EQ(QApplication::focusWidget(), w->txtCoName) << "the round comes back";
    for (const auto& b : boxes)
        EXPECT_TRUE(passed.contains(w->*b.box) && (w->*b.box)->text().isEmpty());
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w) << "closed without a question";
    EXPECT_EQ(dump(u"COMPANY"_s), before);
}

// A Yes whose Save is refused keeps the window, the payer and his edit, whichever way asked, and puts
// the focus in the box the refusal names; the keys typed next go there, none to a button (whose
// Space would press it again).
TEST_F(PayerWindow, ARefusalPutsTheFocusInTheBoxItNames)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    const QString storedContact = u"SELECT ContactName FROM COMPANY WHERE COMPANYID = 1"_s;
    const auto expectContactRefused = [this] {
        prompts.expectMsgBox(u"Please enter Contact name for the payer."_s, vbOK, u"Contact Name Required"_s)
            .expectMsgBox(u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
    };
    showFirstPayerAfresh();
    const QStringList stored = dump(u"COMPANY"_s);
    enter(w->txtContactName);
    erase();
    expectContactRefused();
    click(w->cmdSave);
    EXPECT_EQ(QApplication::focusWidget(), w->txtContactName);
    typeAhead(u"Lee Ray"_s);
    EXPECT_EQ(w->txtContactName->text(), u"Lee Ray"_s);
    EXPECT_EQ(dump(u"COMPANY"_s), stored) << "no Save pressed by the typing";
    click(w->cmdSave);
    EXPECT_EQ(text(storedContact), u"Lee Ray"_s);

    for (const Way& way : waysOut()) {
        SCOPED_TRACE(way.name);
        freshOnTheFirstPayer();
        const QStringList before = dump(u"COMPANY"_s);
        enter(w->txtContactName);
        erase();
        prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbYes);
        expectContactRefused();
        goOut(way);
        expectStayedOnTheFirstPayer();
        EXPECT_TRUE(w->txtContactName->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w->txtContactName);
        EXPECT_EQ(dump(u"COMPANY"_s), before);
        keys(u"Pat Doe"_s);
        click(w->cmdSave);
        EXPECT_EQ(text(storedContact), u"Pat Doe"_s);
    }

    // The name emptied: Save stores nothing and names the name box.
    enter(w->txtCoName);
    erase();
    prompts.expectMsgBox(u"Please enter the payer's name. Nothing was saved."_s, vbOK);
    click(w->cmdSave);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCoName);
    typeAhead(u"Acme Farms"_s);
    EXPECT_EQ(w->txtCoName->text(), u"Acme Farms"_s);

    // The second press of New refused: the focus in the box it names, the typing kept.
    click(w->cmdNew);
    type(w->txtCoName, u"Birch Mill"_s);
    prompts.expectMsgBox(u"Please fill in full address for the payer."_s, vbOK, u"Address Required"_s);
    click(w->cmdNew);
    EXPECT_EQ(QApplication::focusWidget(), w->txtAddress1);
    typeAhead(u"9 Mill Rd"_s);
    EXPECT_EQ(w->txtAddress1->text(), u"9 Mill Rd"_s);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(count(u"COMPANY"_s), 2);
}

// A fast typist: the contact name typed right behind the click on Save, every key waiting before the
// click is handled. The refusal is answered (scripted, or at the program's own boxes once read, the
// keys typed ahead of them held), and the whole name lands in the contact box it names; none of it
// reaches the Save button, whose Space would press it again.
TEST_F(PayerWindow, AContactTypedAheadOfARefusedSaveLandsInTheContactBox)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    const QString contactRefused = u"Please enter Contact name for the payer."_s;
    const QString incomplete = u"Please fill in complete information for this payer."_s;
    for (const bool onScreen : { false, true }) {
        SCOPED_TRACE(onScreen ? "the program's own boxes" : "scripted");
        showFirstPayerAfresh();
        const QStringList stored = dump(u"COMPANY"_s);
        enter(w->txtContactName);
        erase();
        std::optional<vexa::test::BoxReader> user;
        if (onScreen) {
            user.emplace();
        } else {
            prompts.expectMsgBox(contactRefused, vbOK, u"Contact Name Required"_s)
                .expectMsgBox(incomplete, vbOK, u"Payer's Data"_s);
        }
        KeysAhead typed(u"Lee Ray"_s);
        click(w->cmdSave);
        typed.handled();
        if (onScreen) {
            letKeysThrough();
            EXPECT_EQ(user->texts(), (QStringList { contactRefused, incomplete }));
        }
        prompts.verify();
        EXPECT_EQ(QApplication::focusWidget(), w->txtContactName);
        EXPECT_EQ(w->txtContactName->text(), u"Lee Ray"_s);
        EXPECT_EQ(dump(u"COMPANY"_s), stored) << "no Save pressed by the typing";
        user.reset();
        click(w->cmdSave);
        EXPECT_EQ(text(u"SELECT ContactName FROM COMPANY WHERE COMPANYID = 1"_s), u"Lee Ray"_s);
        exec(u"UPDATE COMPANY SET ContactName = 'Pat Doe' WHERE COMPANYID = 1"_s);
    }
}

// A new payer's typing is asked about before the window goes (its close box, another window's
// sweep; Close waits while New is pressed once): Cancel keeps it in New, No drops it, Yes stores him
// first, a Yes refused keeps the window with the focus in the box named. Nothing typed, nothing asked.
TEST_F(PayerWindow, ANewPayersTypingIsAskedAboutBeforeTheWindowGoes)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    const QString ask = u"Save the new company/payer Birch Mill first?"_s;
    const QString birch = u"SELECT COUNT(*) FROM COMPANY WHERE Name = 'Birch Mill'"_s;
    const auto freshInNew = [this] {
        if (!w)
            w = open();
        click(w->cmdNew);
        ASSERT_EQ(w->cmdNew->text(), u"&Save"_s);
    };
    for (const Way& way : waysOut()) {
        if (way.after != After::Closes || std::string_view(way.name) == "Close")
            continue;
        SCOPED_TRACE(way.name);
        freshInNew();
        goOut(way);
        EXPECT_FALSE(w);

        freshInNew();
        fillPayer(u"Birch Mill"_s, u"472223334"_s, {});
        prompts.expectMsgBox(ask, vbCancel);
        goOut(way);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
        EXPECT_EQ(w->txtCoName->text(), u"Birch Mill"_s);
        EXPECT_EQ(text(birch), u"0"_s);

        prompts.expectMsgBox(ask, vbNo);
        goOut(way);
        EXPECT_FALSE(w);
        EXPECT_EQ(text(birch), u"0"_s);

        freshInNew();
        fillPayer(u"Birch Mill"_s, u"472223334"_s, {});
        prompts.expectMsgBox(ask, vbYes);
        goOut(way);
        EXPECT_FALSE(w);
        EXPECT_EQ(text(birch), u"1"_s);
        exec(u"DELETE FROM COMPANY WHERE Name = 'Birch Mill'"_s);

        freshInNew();
        type(w->txtCoName, u"Birch Mill"_s);
        prompts.expectMsgBox(ask, vbYes)
            .expectMsgBox(u"Please fill in full address for the payer."_s, vbOK, u"Address Required"_s);
        goOut(way);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
        EXPECT_EQ(w->txtCoName->text(), u"Birch Mill"_s);
        EXPECT_EQ(QApplication::focusWidget(), w->txtAddress1);
        EXPECT_EQ(text(birch), u"0"_s);
        click(w->cmdDelete);
    }
}

// Keys that reach the window while a picked payer is being shown are typing on him, not part of him
// as loaded: they are asked about before he goes.
TEST_F(PayerWindow, KeysTypedWhileAPayerIsShownAreAnEditOfHim)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    insertOtherPayer();
    reopen();
    pickPayer(2);
    enter(w->txtCity);
    const QStringList stored = dump(u"COMPANY"_s);
    KeysAhead typed(u"Columbia"_s);
    pickPayer(1);
    typed.handled();
    EXPECT_EQ(w->lblCo->text(), u"1"_s);
    EXPECT_TRUE(w->txtCity->text().contains(u"Columbia"_s));
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(dump(u"COMPANY"_s), stored);
}

namespace {

// The rows the payer's State ID window lists, opened by its button and closed by its own Close, each
// as state=number; the payer window is the active window again.
QStringList listedInStateIdWindow(frmCompany* w)
{
    click(w->cmdStateID);
    QStringList rows;
    frmStateID* sid = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmStateID*>(top); found && found->isVisible())
            sid = found;
    if (!sid) {
        ADD_FAILURE() << "no State ID window";
        return rows;
    }
    QApplication::setActiveWindow(sid);
    const QAbstractItemModel* model = sid->gridStateID->model();
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->index(r, 0).data().toString() + u'=' + model->index(r, 1).data().toString();
    click(sid->cmdClose);
    QApplication::setActiveWindow(w->window());
    return rows;
}

// The EIN box emptied as a user empties it, `digits` typed into it, then Tab.
void retypeEin(frmCompany* w, const QString& digits)
{
    enter(w->txtFedID);
    erase();
    keys(digits);
    tab();
}

// The EIN retyped and saved as a user does it: the State ID window lists his state numbers under the
// new EIN. Retyped to a number that already holds another IL number, Save is refused with words that
// name the state and both numbers, the window keeps what was typed with the focus on the EIN, and no
// row changes.
TEST_F(PayerWindow, ARetypedEinKeepsTheStateIdsTheWindowLists)
{
    modCompany::PayerForm acme = usaPayer(u"Acme Farms"_s, u"1"_s);
    acme.txtFedID = u"04-5550117"_s;
    insertPayer(acme);
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('04-5550117', 'Acme Farms', "
         "'IL', '5550-1170'), ('47-7654321', 'Zenith', 'IL', 'Z-9')"_s);
    showFirstPayerAfresh();
    EXPECT_EQ(listedInStateIdWindow(w), QStringList { u"IL=5550-1170"_s });

    retypeEin(w, u"045550118"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
    EXPECT_EQ(dump(u"StateID"_s),
        (QStringList {
            u"47-7654321|Zenith|IL|Z-9|<null>"_s, u"04-5550118|Acme Farms|IL|5550-1170|<null>"_s }));
    EXPECT_EQ(listedInStateIdWindow(w), QStringList { u"IL=5550-1170"_s });

    const QStringList company = dump(u"COMPANY"_s);
    const QStringList stateIds = dump(u"StateID"_s);
    retypeEin(w, u"477654321"_s);
    prompts.expectMsgBox(
        u"The Federal ID 47-7654321 already has the state ID Z-9 for IL, and this payer's state "
        "ID for IL is 5550-1170."_s,
        vbOK);
    click(w->cmdSave);
    prompts.verify();
    EXPECT_EQ(w->txtFedID->text(), u"47-7654321"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtFedID);
    EXPECT_EQ(w->lblCo->text(), u"1"_s);
    EXPECT_EQ(dump(u"COMPANY"_s), company);
    EXPECT_EQ(dump(u"StateID"_s), stateIds);

    // The refused edit is given up as a user gives it up: by Close, and No to saving it.
    prompts.expectMsgBox(u"Save the changes to Acme Farms first?"_s, vbNo);
    click(w->cmdClose);
    settle();
    prompts.verify();
    EXPECT_EQ(dump(u"COMPANY"_s), company);
    EXPECT_EQ(dump(u"StateID"_s), stateIds);
}

// One of two offices of the EIN retyped and saved: his State ID window lists the state numbers under
// the new EIN, and the other office's still lists them under the old one.
TEST_F(PayerWindow, AnOfficesRetypedEinLeavesTheOtherOfficeItsStateIds)
{
    for (const char* key : { "1", "2" }) {
        modCompany::PayerForm office = usaPayer(u"Acme Farms"_s, QString::fromLatin1(key));
        office.txtFedID = u"04-5550117"_s;
        office.txtAddress1 = u"%1 Main St"_s.arg(QString::fromLatin1(key));
        insertPayer(office);
    }
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('04-5550117', 'Acme Farms', "
         "'IL', '5550-1170')"_s);
    showFirstPayerAfresh();

    retypeEin(w, u"045550118"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
    EXPECT_EQ(listedInStateIdWindow(w), QStringList { u"IL=5550-1170"_s });
    EXPECT_EQ(dump(u"StateID"_s),
        (QStringList { u"04-5550117|Acme Farms|IL|5550-1170|<null>"_s,
            u"04-5550118|Acme Farms|IL|5550-1170|<null>"_s }));

    pickPayer(2);
    EXPECT_EQ(w->txtFedID->text(), u"04-5550117"_s);
    EXPECT_EQ(listedInStateIdWindow(w), QStringList { u"IL=5550-1170"_s });
}

// The State ID window's Delete over two offices of one EIN: it asks first, naming every W-2 whose box 15
// loses the number, by office; No keeps every row of every table. Yes takes the number's row and the
// number from the first line of that state on each office's W-2s that carry it, nothing else: a line
// carrying a number of its own, a second state line, another state, the 1099-MISC and the W-2Cs of both
// years stay. A number the box no longer shows as stored is no delete.
TEST_F(PayerWindow, TheStateIdDeleteNamesEveryW2ItTakesTheNumberFromAndTakesNoMore)
{
    insertTwoOffices();
    const QString ein = u"47-1234567"_s;
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme Farms', 'IL', "
         "'5550-1170'), (?, 'Acme Farms', 'WI', 'WI-77')"_s,
        { ein, ein });
    const auto w2 = [&](int payer, int person, const char* line1, const char* number1, const char* line2,
                        const char* number2) {
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, STATE_LN1, E_ID_LN1, STATE_LN2, "
             "E_ID_LN2) VALUES (?, ?, '1', ?, ?, ?, ?, ?)"_s,
            { payer, person, ein, QString::fromLatin1(line1), QString::fromLatin1(number1),
                QString::fromLatin1(line2), QString::fromLatin1(number2) });
    };
    w2(1, 1, "IL", "5550-1170", "WI", "WI-77");
    w2(1, 2, "IL", "5550-1170", "", "");
    w2(1, 3, "IL", "typed 9", "", "");
    w2(1, 4, "WI", "WI-77", "IL", "5550-1170");
    w2(2, 5, "IL", "5550-1170", "", "");
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_STATE1, P_STATEID1) "
         "VALUES (1, 6, '1', ?, 'IL', '5550-1170')"_s,
        { ein });
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, E_FEDIDNO, YR_CORR) VALUES (1, 7, '1', ?, '2011'), "
         "(1, 7, '2', ?, '2012'), (2, 8, '1', ?, '2012')"_s,
        { ein, ein, ein });
    // Every table the delete may reach, row by row, with the payer and the year its rows are of.
    const auto rows = [&] {
        return QStringList { dump(u"StateID"_s).join(u'\n'), dump(u"W2"_s).join(u'\n'),
            dump(u"W3"_s).join(u'\n'),
            text(u"SELECT group_concat(COMPFEDID || ':' || YR_CORR, ' ') FROM W2C"_s),
            dump(u"1099MISC"_s).join(u'\n') };
    };
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    ASSERT_EQ(sid->txtStateID->text(), u"5550-1170"_s);
    const QStringList before = rows();
    const QString question = u"Delete the state ID number 5550-1170 for IL?\r\n\r\nBox 15 (the first IL "
                             "state line) loses this number on 3 W-2 forms: 2 of 0001 Acme Farms; 1 of 0002 "
                             "Acme Farms.\r\nTheir second state lines and the 1099 forms keep the number."_s;
    prompts.expectMsgBox(question, vbNo, u"Delete State ID"_s);
    click(sid->cmdDelete);
    prompts.verify();
    EXPECT_EQ(prompts.records().last().buttons, vbYesNo + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(sid->txtStateID->text(), u"5550-1170"_s);

    prompts.expectMsgBox(question, vbYes, u"Delete State ID"_s);
    click(sid->cmdDelete);
    prompts.verify();
    EXPECT_EQ(dump(u"StateID"_s), QStringList { u"47-1234567|Acme Farms|WI|WI-77|<null>"_s });
    EXPECT_EQ(
        text(u"SELECT group_concat(COMPFEDID || ':' || PERSID || ':' || E_ID_LN1 || ':' || E_ID_LN2, ' ') "
             "FROM (SELECT * FROM W2 ORDER BY COMPFEDID, PERSID)"_s),
        u"1:1::WI-77 1:2:: 1:3:typed 9: 1:4:WI-77:5550-1170 2:5::"_s);
    const QStringList after = rows();
    for (int i : { 3, 4 })
        EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_TRUE(sid->txtStateID->text().isEmpty());

    // The WI number retyped in its box before Delete: no row holds it, and nothing goes.
    enter(sid->cboState);
    erase();
    keys(u"wi"_s);
    tab();
    ASSERT_EQ(sid->txtStateID->text(), u"WI-77"_s);
    erase();
    keys(u"WI-78"_s);
    const QStringList kept = rows();
    prompts.expectMsgBox(
        u"The state ID number for WI is WI-77, not WI-78. Nothing was deleted."_s, vbOK, u"State ID"_s);
    click(sid->cmdDelete);
    prompts.verify();
    EXPECT_EQ(rows(), kept);
    click(sid->cmdClose);
}

// The State ID window's three commands over two offices of one EIN.
enum class StateIdCommand { Update, DeleteButton, DeleteKey };
struct StateIdCase {
    const char* name;
    StateIdCommand command;
    int answer;
};

void PrintTo(const StateIdCase& c, std::ostream* os)
{
    *os << c.name;
}

class StateIdCommands : public PayerWindow, public ::testing::WithParamInterface<StateIdCase> {
protected:
    // The IL number, kept under the offices' name and under a name they bore before, on the W-2s of both
    // offices, on a first line and a second one; a line of IL with a number of its own and one with none;
    // a 1099-MISC; both offices' W-3, the second of IL alone.
    void SetUp() override
    {
        PayerWindow::SetUp();
        insertTwoOffices();
        const QString ein = u"47-1234567"_s;
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme Farms', 'IL', "
             "'5550-1170'), (?, 'Acme Farms', 'WI', 'WI-77'), (?, 'Acme Farm\"s', 'IL', '5550-1170')"_s,
            { ein, ein, ein });
        const struct {
            int payer, person;
            const char *line1, *number1, *line2, *number2;
        } w2s[] = {
            { 1, 1, "IL", "5550-1170", "WI", "WI-77" },
            { 1, 2, "IL", "5550-4444", "", "" },
            { 1, 3, "WI", "WI-77", "IL", "5550-1170" },
            { 2, 4, "IL", "5550-1170", "", "" },
            { 2, 5, "IL", "", "", "" },
        };
        for (const auto& f : w2s)
            exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, WAGES, STATE_LN1, E_ID_LN1, "
                 "STATE_LN2, E_ID_LN2, YEAR, EFILE, VOID) VALUES (?, ?, '1', ?, '100.00', ?, ?, ?, ?, 'X', "
                 "'N', "
                 "'')"_s,
                { f.payer, f.person, ein, QString::fromLatin1(f.line1), QString::fromLatin1(f.number1),
                    QString::fromLatin1(f.line2), QString::fromLatin1(f.number2) });
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_STATE1, P_STATEID1) "
             "VALUES (1, 6, '1', ?, 'IL', '5550-1170')"_s,
            { ein });
        for (int payer : { 1, 2 })
            ASSERT_TRUE(modW3::storeW3Rows(payer));
    }
    // Every row of every table the commands may reach.
    QStringList rows()
    {
        QStringList all;
        for (const QString& table : { u"StateID"_s, u"W2"_s, u"W3"_s, u"1099MISC"_s })
            all << dump(table).join(u'\n');
        return all;
    }
    // The same, as far as the state numbers go: the StateID rows, each W-2's two numbers, each W-3's
    // box 15 (with its count), the 1099-MISC's number.
    QStringList numbers()
    {
        return { dump(u"StateID"_s).join(u' '),
            text(
                u"SELECT group_concat(COMPFEDID || ':' || PERSID || ':' || E_ID_LN1 || ':' || E_ID_LN2, ' ') "
                "FROM (SELECT * FROM W2 ORDER BY COMPFEDID, PERSID)"_s),
            text(u"SELECT group_concat(COMPFEDID || FILING || ':' || TOT_FORMS || ':[' || STATE_1 || '|' || "
                 "STATE_LN1 || ']', ' ') FROM (SELECT * FROM W3 ORDER BY COMPFEDID, FILING)"_s),
            text(u"SELECT P_STATEID1 FROM [1099MISC]"_s) };
    }
};

const QString deleteQuestion
    = u"Delete the state ID number 5550-1170 for IL?\r\nIt is also the number kept for Acme Farm's under the "
      "same tax number: it goes there too.\r\n\r\nBox 15 (the first IL state line) loses this number "
      "on 2 W-2 forms: 1 of 0001 Acme Farms; 1 of 0002 Acme Farms.\r\nTheir second state lines and the 1099 "
      "forms keep the number.\r\nBox 15 of the W-3 shows neither the state nor a number then, on 1 W-3 "
      "form: 1 of 0002 Acme Farms."_s;
const QStringList deleted {
    u"47-1234567|Acme Farms|WI|WI-77|<null>"_s,
    u"1:1::WI-77 1:2:5550-4444: 1:3:WI-77:5550-1170 2:4:: 2:5::"_s,
    u"1P:3:[ |     ] 2P:2:[|]"_s,
    u"5550-1170"_s,
};

// Update and Delete, by the button and by the grid's Delete key, each say before they act which forms
// they change, office by office, and the W-3 whose box 15 follows; No keeps every row of every table
// and the screen as typed. Yes to Update gives the new number to every line of IL that carried the old
// one or none, on both offices' W-2s and the 1099-MISC, and to the W-3 of IL; the line with a number of
// its own keeps it. Yes to either Delete takes the number's row and the number from the first IL line
// of both offices' W-2s that carry it, and the W-3 of IL shows what the question said.
TEST_P(StateIdCommands, SayWhatTheyChangeAndChangeNoMore)
{
    const StateIdCase& c = GetParam();
    showFirstPayerAfresh();
    QPointer<frmStateID> sid;
    if (c.command == StateIdCommand::DeleteKey) {
        click(w->cmdStateID);
        sid = stateIdWindow();
        ASSERT_TRUE(sid);
        QApplication::setActiveWindow(sid);
    } else {
        sid = openStateIdOn(u"il"_s);
        ASSERT_TRUE(sid);
        ASSERT_EQ(sid->txtStateID->text(), u"5550-1170"_s);
    }
    ASSERT_EQ(numbers(),
        (QStringList { u"47-1234567|Acme Farms|IL|5550-1170|<null> 47-1234567|Acme Farms|WI|WI-77|<null> "
                       "47-1234567|Acme Farm\"s|IL|5550-1170|<null>"_s,
            u"1:1:5550-1170:WI-77 1:2:5550-4444: 1:3:WI-77:5550-1170 2:4:5550-1170: 2:5::"_s,
            u"1P:3:[ |     ] 2P:2:[IL|5550-1170]"_s, u"5550-1170"_s }));
    const QStringList before = rows();

    QString question = deleteQuestion, title = u"Delete State ID"_s;
    QStringList after = deleted;
    switch (c.command) {
    case StateIdCommand::Update:
        question = u"Change the state ID number for IL from 5550-1170 to 5550-2000?\r\nThe same tax number "
                   "keeps a number for IL under Acme Farm's too: it changes there as well.\r\n\r\nThe IL "
                   "state lines "
                   "that carry 5550-1170 or no number take the new number on 1 1099-MISC form: 1 of 0001 "
                   "Acme Farms and on 4 W-2 forms: 2 of 0001 Acme Farms; 2 of 0002 Acme Farms.\r\nBox 15 of "
                   "the W-3 shows the new number on 1 W-3 form: 1 of 0002 Acme Farms.\r\nThe IL state lines "
                   "that carry a number of their own keep it on 1 W-2 form: 1 of 0001 Acme Farms."_s;
        title = u"Update State ID"_s;
        after = QStringList {
            u"47-1234567|Acme Farms|IL|5550-2000|<null> 47-1234567|Acme Farms|WI|WI-77|<null> "
            "47-1234567|Acme Farm\"s|IL|5550-2000|<null>"_s,
            u"1:1:5550-2000:WI-77 1:2:5550-4444: 1:3:WI-77:5550-2000 2:4:5550-2000: 2:5:5550-2000:"_s,
            u"1P:3:[ |     ] 2P:2:[IL|5550-2000]"_s, u"5550-2000"_s
        };
        erase();
        keys(u"5550-2000"_s);
        prompts.expectMsgBox(question, c.answer, title);
        click(sid->cmdSave);
        break;
    case StateIdCommand::DeleteButton:
        prompts.expectMsgBox(question, c.answer, title);
        click(sid->cmdDelete);
        break;
    case StateIdCommand::DeleteKey: {
        const QModelIndexList il = sid->gridStateID->model()->match(
            sid->gridStateID->model()->index(0, 0), Qt::DisplayRole, u"IL"_s, 1, Qt::MatchExactly);
        ASSERT_EQ(il.size(), 1);
        sid->gridStateID->selectRow(il.first().row());
        sid->gridStateID->setFocus();
        prompts.expectMsgBox(question, c.answer, title);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        break;
    }
    }
    prompts.verify();
    EXPECT_EQ(prompts.records().last().buttons, vbYesNo + vbExclamation + vbDefaultButton2);
    if (c.answer == vbNo) {
        EXPECT_EQ(rows(), before);
        if (c.command != StateIdCommand::DeleteKey) {
            EXPECT_EQ(sid->txtStateID->text(),
                c.command == StateIdCommand::Update ? u"5550-2000"_s : u"5550-1170"_s);
        }
    } else {
        EXPECT_EQ(numbers(), after);
        EXPECT_TRUE(sid->txtStateID->text().isEmpty());
        EXPECT_EQ(sid->cmdSave->text(), u"&Save"_s);
    }
    EXPECT_EQ(sid->gridStateID->model()->rowCount(),
        c.answer == vbYes && c.command != StateIdCommand::Update ? 1 : 2);
    click(sid->cmdClose);
}

// Pictures of the State ID window and of its Update and Delete questions, each answered No, for a look by
// eye (VEXA_SCREENSHOTS names the folder).
TEST_F(StateIdCommands, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    erase();
    keys(u"5550-2000"_s);
    EXPECT_TRUE(sid->grab().save(QDir(out).filePath(u"frmStateID.png"_s)));
    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts shown { boxes };
    vexa::test::TestClock clock;
    int taken = 0;
    vexa::test::BoxWatcher user([&](QMessageBox* box) {
        clock.advance(vexa::test::readingTime);
        EXPECT_TRUE(box->grab().save(QDir(out).filePath(u"frmStateID_question%1.png"_s.arg(++taken))));
        QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier);
    });
    click(sid->cmdSave);
    QApplication::setActiveWindow(sid);
    retype(sid->txtStateID, u"5550-1170"_s);
    click(sid->cmdDelete);
    EXPECT_EQ(taken, 2);
    click(sid->cmdClose);
}

INSTANTIATE_TEST_SUITE_P(StateId, StateIdCommands,
    ::testing::Values(StateIdCase { "UpdateYes", StateIdCommand::Update, vbYes },
        StateIdCase { "UpdateNo", StateIdCommand::Update, vbNo },
        StateIdCase { "DeleteButtonYes", StateIdCommand::DeleteButton, vbYes },
        StateIdCase { "DeleteButtonNo", StateIdCommand::DeleteButton, vbNo },
        StateIdCase { "DeleteKeyYes", StateIdCommand::DeleteKey, vbYes },
        StateIdCase { "DeleteKeyNo", StateIdCommand::DeleteKey, vbNo }),
    [](const auto& info) { return std::string(info.param.name); });

// Another office of the tax number keeps a number of its own for the state. The Delete says box 15 of
// the W-3 then shows that office's number (which it does), and the Update names that office's number
// it replaces. Before, the Delete said box 15 would show neither state nor number, and the Update
// replaced the other office's number without naming it.
TEST_F(PayerWindow, StateIdWordsNameAnotherOfficesOwnNumber)
{
    insertTwoOffices();
    const QString ein = u"47-1234567"_s;
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme Farms', 'IL', "
         u"'5550-1170'), "
         "(?, 'Acme North', 'IL', '5550-9999')"_s,
        { ein, ein });
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, WAGES, STATE_LN1, E_ID_LN1, YEAR, EFILE, "
         "VOID) VALUES (2, 4, '1', ?, '100.00', 'IL', '5550-1170', 'X', 'N', '')"_s,
        { ein });
    ASSERT_TRUE(modW3::storeW3Rows(2));
    const auto box15
        = [&] { return text(u"SELECT STATE_1 || '|' || STATE_LN1 FROM W3 WHERE COMPFEDID = 2"_s); };
    ASSERT_EQ(box15(), u"IL|5550-1170"_s);
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    ASSERT_EQ(sid->txtStateID->text(), u"5550-1170"_s);

    erase();
    keys(u"5550-2000"_s);
    prompts.expectMsgBox(
        u"Change the state ID number for IL from 5550-1170 to 5550-2000?\r\nThe same tax number "
        "keeps its own number 5550-9999 for IL under Acme North: the update replaces it with "
        "5550-2000 there too.\r\n\r\nThe IL state lines that carry 5550-1170 or no number "
        "take the new number on 1 W-2 form: 1 of 0002 Acme Farms.\r\nBox 15 of the W-3 shows "
        "the new number on 1 W-3 form: 1 of 0002 Acme Farms."_s,
        vbNo, u"Update State ID"_s);
    click(sid->cmdSave);
    prompts.verify();

    enter(sid->txtStateID);
    erase();
    keys(u"5550-1170"_s);
    prompts.expectMsgBox(
        u"Delete the state ID number 5550-1170 for IL?\r\n\r\nBox 15 (the first IL state line) "
        "loses this number on 1 W-2 form: 1 of 0002 Acme Farms.\r\nTheir second state lines and "
        "the 1099 forms keep the number.\r\nBox 15 of the W-3 then shows the number 5550-9999 "
        "that the same tax number keeps for IL under Acme North, on 1 W-3 form: 1 of 0002 Acme "
        "Farms."_s,
        vbYes, u"Delete State ID"_s);
    click(sid->cmdDelete);
    prompts.verify();
    EXPECT_EQ(box15(), u"IL|5550-9999"_s);
    click(sid->cmdClose);
}

// A payer's Delete over two offices of one EIN, several form types and two correction years: the question
// names his payees, his forms and transmittals by type and year, his account numbers, and the state ID
// numbers the other office keeps. No keeps every row; Yes takes every row of his alone, and the other
// office keeps all of hers, the state ID numbers they share included.
TEST_F(PayerWindow, TheDeleteNamesWhatGoesAndTakesThePayersRowsAlone)
{
    insertTwoOffices();
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', 'Acme Farms', 'IL', "
         "'5550-1170'), ('47-1234567', 'Acme Farms', 'WI', 'WI-77')"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (1, 1, '801-24-0101', 'Hollister'), "
         "(1, 2, '801-24-0102', 'Quenby'), (2, 1, '801-24-0103', 'Aylesworth')"_s);
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), (1, 2, '1'), (2, 1, '1')"_s);
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 2, '1')"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR) VALUES (1, 1, '1', '2011'), "
         "(1, 1, '2', '2012'), (1, 2, '1', '2012'), (2, 1, '1', '2012')"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR) VALUES (1, '2011'), (1, '2012'), (2, '2012')"_s);
    exec(u"INSERT INTO W3 (COMPFEDID) VALUES (1), (2)"_s);
    exec(u"INSERT INTO [1096] (COMPFEDID) VALUES (1)"_s);
    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
         "(1, 1, '1', 'W2', 'A-1'), (1, 2, '1', '1099MISC', 'A-2'), (2, 1, '1', 'W2', 'B-1')"_s);
    // Every table's rows, counted per payer and per year.
    const auto rows = [&] {
        QStringList counted;
        for (const char* table : { "COMPANY", "PERSON", "ControlID" })
            counted << u"%1: %2"_s.arg(QString::fromLatin1(table),
                text(u"SELECT group_concat(CompanyID || '=' || n, ' ') FROM (SELECT CompanyID, COUNT(*) AS n "
                     "FROM [%1] GROUP BY CompanyID)"_s.arg(QString::fromLatin1(table))));
        for (const char* table : { "W2", "1099MISC", "W3", "1096" })
            counted << u"%1: %2"_s.arg(QString::fromLatin1(table),
                text(u"SELECT group_concat(COMPFEDID || '=' || n, ' ') FROM (SELECT COMPFEDID, COUNT(*) AS n "
                     "FROM [%1] GROUP BY COMPFEDID)"_s.arg(QString::fromLatin1(table))));
        for (const char* table : { "W2C", "W3C" })
            counted << u"%1: %2"_s.arg(QString::fromLatin1(table),
                text(u"SELECT group_concat(COMPFEDID || '/' || YR_CORR || '=' || n, ' ') FROM (SELECT "
                     u"COMPFEDID, "
                     "YR_CORR, COUNT(*) AS n FROM [%1] GROUP BY COMPFEDID, YR_CORR)"_s.arg(
                         QString::fromLatin1(table))));
        counted << dump(u"StateID"_s);
        return counted;
    };
    const QStringList before = rows();
    EXPECT_EQ(before.mid(0, 9),
        (QStringList { u"COMPANY: 1=1 2=1"_s, u"PERSON: 1=2 2=1"_s, u"ControlID: 1=2 2=1"_s, u"W2: 1=2 2=1"_s,
            u"1099MISC: 1=1"_s, u"W3: 1=1 2=1"_s, u"1096: 1=1"_s, u"W2C: 1/2011=1 1/2012=2 2/2012=1"_s,
            u"W3C: 1/2011=1 1/2012=1 2/2012=1"_s }));
    showFirstPayerAfresh();

    const QString question
        = u"Do you want to DELETE this payer?\rThis action will delete ALL its payees' "
          "information \ras well as ALL tax forms.\r\rIt holds 2 payees and these forms: "_s;
    prompts.expectMsgBox(question, vbNo, u"Vexa for 2013 - Delete"_s);
    click(w->cmdDelete);
    prompts.verify();
    const QString asked = prompts.records().last().text;
    for (const QString& part :
        { u"2 W-2 forms"_s, u"1 1099-MISC form"_s, u"3 W-2C forms (1 of 2011, 2 of 2012)"_s, u"1 W-3 form"_s,
            u"2 W-3C forms (1 of 2011, 1 of 2012)"_s, u"1 1096 form"_s, u", with 2 account numbers."_s,
            u"\rIts state ID numbers of IL, WI stay: 0002 Acme Farms holds the same tax number."_s })
        EXPECT_TRUE(asked.contains(part)) << part.toStdString() << " in " << asked.toStdString();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(w->lblCo->text(), u"1"_s);

    prompts.expectMsgBox(question, vbYes, u"Vexa for 2013 - Delete"_s);
    click(w->cmdDelete);
    prompts.verify();
    EXPECT_EQ(rows(),
        (QStringList { u"COMPANY: 2=1"_s, u"PERSON: 2=1"_s, u"ControlID: 2=1"_s, u"W2: 2=1"_s,
             u"1099MISC: "_s, u"W3: 2=1"_s, u"1096: "_s, u"W2C: 2/2012=1"_s, u"W3C: 2/2012=1"_s }
            + before.mid(9)));
}

} // namespace

// The state ID window's state is read as every state box reads it: two letters, typed in capitals,
// a paste judged whole, and a Save that stores only a state the States table has. A refused state is
// told, the window stays as typed with the focus on the state, and the state ID rows are as they were.
TEST_F(PayerWindow, TheStateIdWindowsStateIsReadAsEveryStateBox)
{
    insertPayer(usaPayer(u"Acme Farms"_s, u"1"_s));
    showFirstPayerAfresh();
    QPointer<frmStateID> sid = openStateIdOn(u"il"_s);
    ASSERT_TRUE(sid);
    keys(u"IL-0042"_s);
    click(sid->cmdSave);
    const QStringList stored { u"47-1234567|Acme Farms|IL|IL-0042|<null>"_s };
    ASSERT_EQ(dump(u"StateID"_s), stored);

    // Typed on after a whole state, or typed as other than letters, nothing goes in: the letters
    // past the state's two are told.
    enter(sid->cboState);
    erase();
    keys(u"il"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    prompts.expectMsgBox(u"The text is too long: the box holds 2 characters."_s, vbOK);
    keys(u"il4-"_s);
    prompts.verify();
    EXPECT_EQ(sid->cboState->currentText(), u"IL"_s);

    const auto refusedSave = [&](const QString& state, const char* trace) {
        SCOPED_TRACE(trace);
        enter(sid->cboState);
        erase();
        keys(state);
        tab();
        ASSERT_EQ(QApplication::focusWidget(), sid->txtStateID);
        erase();
        keys(u"XX-1"_s);
        prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
        click(sid->cmdSave);
        prompts.verify();
        EXPECT_EQ(dump(u"StateID"_s), stored);
        EXPECT_EQ(sid->cboState->currentText(), state.toUpper());
        EXPECT_EQ(sid->txtStateID->text(), u"XX-1"_s);
        EXPECT_EQ(QApplication::focusWidget(), sid->cboState);
    };
    refusedSave(u"zz"_s, "two letters the States table has not");
    refusedSave(QString(), "no state");

    // A paste is judged whole by the same reader, and a state it takes is shown in capitals.
    const auto paste = [&](const QString& text) {
        enter(sid->cboState);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    };
    enter(sid->cboState);
    erase();
    keys(u"tx"_s);
    prompts.expectMsgBox(u"The text is too long: the box holds 2 characters."_s, vbOK);
    paste(u"ILil"_s);
    prompts.verify();
    EXPECT_EQ(sid->cboState->currentText(), u"TX"_s);
    for (const QString& refused : { u"zz"_s, u"i4"_s }) {
        prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
        paste(refused);
        prompts.verify();
        EXPECT_EQ(sid->cboState->currentText(), u"TX"_s);
        EXPECT_EQ(QApplication::focusWidget(), sid->cboState);
    }
    paste(u"ar"_s);
    EXPECT_EQ(sid->cboState->currentText(), u"AR"_s);
    tab();
    ASSERT_EQ(QApplication::focusWidget(), sid->txtStateID);
    keys(u"AR-7"_s);
    click(sid->cmdSave);
    EXPECT_EQ(
        dump(u"StateID"_s), (QStringList { stored.front(), u"47-1234567|Acme Farms|AR|AR-7|<null>"_s }));
    click(sid->cmdClose);
}
