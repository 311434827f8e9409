#include "RecipientFixture.h"

#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/StoredForms.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/modPrintStaging.h"
#include "recipients/ui/frmEmpTaxForm.h"
#include "recipients/ui/frmEmployees.h"

#include "support/AddressesAbroad.h"
#include "support/FailingDisk.h"
#include "support/HintTypedOver.h"
#include "support/MdiShell.h"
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
#include <QCompleter>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// The recipient window loaded through the window registry into a main window's work area, driven
// as a user drives it: clicks into boxes and on buttons, keys into the focus widget, Tab.
class RecipientWindow : public vexa::test::RecipientFixture {
protected:
    void SetUp() override
    {
        vexa::test::RecipientFixture::SetUp();
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(u"frmEmployees"_s, [] { return new frmEmployees; });
        Forms::registerFactory(u"frmEmpTaxForm"_s, [] { return new frmEmpTaxForm; });
        w = open();
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        vexa::test::RecipientFixture::TearDown();
    }
    frmEmployees* open()
    {
        auto* window = qobject_cast<frmEmployees*>(Forms::load(u"frmEmployees"_s));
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
    // The window closed, the database opened again through a disk that can fail (failing nothing
    // yet), and the window opened again.
    std::unique_ptr<vexa::test::FailingDisk> reopenOnAFailingDisk()
    {
        click(w->cmdClose);
        settle();
        auto disk = std::make_unique<vexa::test::FailingDisk>(demo);
        EXPECT_TRUE(disk->registered);
        vexa::test::RecipientFixture::open(demo);
        w = open();
        return disk;
    }
    frmEmpTaxForm* taxForms() const
    {
        return qobject_cast<frmEmpTaxForm*>(Forms::loaded(u"frmEmpTaxForm"_s));
    }
    void choosePayer(int companyId) { pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, companyId)); }
    void pickRecipient(int persId) { pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, persId)); }
    // The stored address of the first payer's recipient `persId`: country code and name, city, state,
    // ZIP, province and postal code.
    QString storedAddress(int persId)
    {
        return text(u"SELECT COUNTRYCODE || '|' || COUNTRYNAME || '|' || CITY || '|' || STATE || '|' || "
                    "ZIP || '|' || PROVINCE || '|' || POSTALCODE FROM PERSON WHERE COMPANYID = 1 AND "
                    "PERSID = ?"_s,
            { persId });
    }
    // The city line of the 1099-MISC of the first payer's recipient 3.
    QStringList miscCityLines()
    {
        return vexa::test::rowsOf(
            handle(), u"SELECT R_CSZ FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    }
    // The focus in the TIN box of the recipient stored under `persId` (of a new one for 0), the kind
    // box clicked first when `clickFirst`.
    void enterTinOf(int persId, bool clickFirst)
    {
        if (persId)
            pickRecipient(persId);
        else
            click(w->cmdNew);
        if (clickFirst)
            click(w->chkSSN);
        enter(w->txtSSN);
    }
    // The boxes of a United States address after New.
    void typeAddress(const QString& street, const QString& city)
    {
        type(w->txtAddress1, street);
        type(w->txtCity, city);
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    QPointer<frmEmployees> w;
};

// The demonstration payers and recipients, as a new user goes through them.
TEST_F(RecipientWindow, NewUserScript)
{
    ASSERT_TRUE(w);
    ASSERT_TRUE(taxForms()) << "the form switches window opens beside it";
    EXPECT_EQ(w->windowTitle(), u"Employee/Payee Information"_s);

    // The payer box: a part of the name typed, then the payer picked from the list.
    enter(w->cboCompany);
    keys(u"Demo Cab"_s);
    if (QAbstractItemView* popup = w->cboCompany->completer()->popup())
        popup->hide();
    choosePayer(1);
    EXPECT_EQ(w->txtCompanyID->text(), u"1"_s);
    EXPECT_EQ(w->txtComp_ID->text(), u"04-5550117"_s);
    EXPECT_TRUE(w->txtCompList->isVisible());
    EXPECT_TRUE(w->txtCompList->text().startsWith(u"0001 Demo Cabinet Works Inc"_s));
    EXPECT_EQ(sharedState().SelectedPayerID, w->cboCompany->currentText());
    EXPECT_EQ(w->pnlCount->text(), u"4 payees"_s);
    EXPECT_EQ(w->cboLookup->count(), 4);

    // O'Neil, with an SSN.
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
    EXPECT_EQ(w->txtNewPersID->text(), u"5"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtSSN);
    keys(u"811223333"_s);
    EXPECT_EQ(w->txtSSN->text(), u"811-22-3333"_s);
    tab();
    type(w->txtFName, u"Pat"_s);
    type(w->txtLName, u"O'Neil"_s);
    typeAddress(u"12 Elm St"_s, u"Springfield"_s);
    type(w->cboState, u"il"_s);
    type(w->txtZip, u"62704"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT CHKSSN || '|' || LNAME || '|' || NAMELIST || '|' || STATE FROM PERSON "
                   "WHERE COMPANYID = 1 AND PERSID = 5"_s),
        u"-1|O\"Neil|811-22-3333   O\"Neil, Pat|IL"_s);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->txtPersID->text(), u"5"_s) << "the stored recipient stays shown";
    EXPECT_EQ(w->pnlCount->text(), u"Employee (payee) added."_s);
    EXPECT_TRUE(w->cmdSave->isVisible());

    // A company with an EIN.
    click(w->cmdNew);
    click(w->chkSSN);
    EXPECT_EQ(w->chkSSN->text(), u"FID"_s);
    type(w->txtSSN, u"365551234"_s);
    EXPECT_EQ(w->txtSSN->text(), u"36-5551234"_s);
    type(w->txtName2, u"Birch Supply"_s);
    typeAddress(u"3 Oak Park"_s, u"Decatur"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT CHKSSN || '|' || NAMELIST FROM PERSON WHERE COMPANYID = 1 AND PERSID = 6"_s),
        u"0|36-5551234    Birch Supply"_s);

    // A recipient in Canada.
    click(w->cmdNew);
    type(w->txtSSN, u"812334444"_s);
    type(w->txtFName, u"Lea"_s);
    type(w->txtLName, u"Roy"_s);
    typeAddress(u"1 Bay St"_s, u"Toronto"_s);
    pick(w->cboCountryList, 1);
    EXPECT_TRUE(w->fraCanada->isVisible());
    EXPECT_FALSE(w->fraUSA->isVisible());
    pick(w->cboProvince, w->cboProvince->findText(u"Ontario"_s));
    type(w->txtCanadaPostal, u"m5v 2t6"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT COUNTRYCODE || '|' || COUNTRYNAME || '|' || PROVINCE || '|' || POSTALCODE || '|' "
                   "|| STATE FROM PERSON WHERE COMPANYID = 1 AND PERSID = 7"_s),
        u"CA|Canada|ON|M5V 2T6|"_s);
    EXPECT_EQ(w->cboProvince->currentText(), u"ON"_s) << "shown as stored";

    // Quenby renamed: her W-2 follows; Aylesworth, recipient 2 of another payer, stays.
    pickRecipient(2);
    EXPECT_EQ(w->txtLName->text(), u"Quenby"_s);
    EXPECT_TRUE(w->txtLookup->text().contains(u"Quenby"_s));
    type(w->txtLName, u"Quenby-Hale"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);
    EXPECT_EQ(text(u"SELECT EE_LNAME FROM W2 WHERE COMPFEDID = 1 AND PERSID = 2"_s), u"Quenby-Hale"_s);
    EXPECT_EQ(text(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 2 AND PERSID = 2"_s), u"Aylesworth"_s);

    // Hollister's switches, and a 1099-MISC account number for him.
    pickRecipient(1);
    ASSERT_TRUE(taxForms());
    EXPECT_TRUE(taxForms()->findChild<QCheckBox*>(u"chkW2"_s)->isChecked());
    EXPECT_FALSE(taxForms()->findChild<QCheckBox*>(u"chk1099MISC"_s)->isChecked());
    EXPECT_EQ(sharedState().PrintPayeeTIN, u"801-24-0101"_s);
    pick(w->cboTaxForm, w->cboTaxForm->findText(u"1099MISC"_s));
    EXPECT_EQ(w->cboControlID->count(), 0);
    type(w->cboControlID, u"V-2001"_s);
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT GROUP_CONCAT(ClientID || ':' || AccountNumber) FROM ControlID "
                   "WHERE CompanyID = 1 AND PersID = 1 AND TaxForm = '1099MISC'"_s),
        u"1:V-2001"_s);

    // Wendleton deleted with his forms and account numbers; other payers' rows stay.
    QList<vexa::test::TableSnapshot> others;
    for (const QString& table : { u"PERSON"_s, u"ControlID"_s })
        others << snapshot(table, table == u"PERSON"_s ? u"COMPANYID <> 1"_s : u"CompanyID <> 1"_s);
    for (const QString& table : { u"1099INT"_s, u"1099DIV"_s, u"1098"_s, u"1099R"_s })
        others << snapshot(table);
    pickRecipient(3);
    prompts.expectMsgBox(
        u"Are you sure to delete this person?"_s, vbOK, programTitle() + u" - Delete Employee"_s);
    click(w->cmdDelete);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND PERSID = 3"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3"_s), 0);
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND PersID = 3"_s), 0);
    EXPECT_EQ(w->pnlCount->text(), u"6 payees."_s);
    EXPECT_TRUE(w->txtSSN->text().isEmpty());
    for (const vexa::test::TableSnapshot& before : others)
        EXPECT_TRUE(vexa::test::sameRows(before,
            snapshot(before.table,
                before.table == u"PERSON"_s          ? u"COMPANYID <> 1"_s
                    : before.table == u"ControlID"_s ? u"CompanyID <> 1"_s
                                                     : QString())));

    // Close takes the form switches window along and leaves no empty frame.
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_FALSE(taxForms());
    EXPECT_TRUE(shell.frames().isEmpty());
}

// An address abroad without a locale keeps its postal code: stored so by New, shown so again, kept by
// a later Save of another box, and copied whole into another payer with the recipient.
TEST_F(RecipientWindow, APostalCodeAbroadIsKeptWithoutALocale)
{
    using namespace vexa::test::typing;
    const auto stored = [this](int company) {
        return text(
            u"SELECT COUNTRYCODE || '|' || COUNTRYNAME || '|' || CITY || '|' || STATE || '|' || ZIP || "
            "'|' || PROVINCE || '|' || POSTALCODE FROM PERSON WHERE COMPANYID = ? AND SSN = "
            "'811-22-4040'"_s,
            { company });
    };
    choosePayer(1);
    click(w->cmdNew);
    type(w->txtSSN, u"811224040"_s);
    type(w->txtLName, u"Roux"_s);
    typeAddress(u"6 Quai"_s, u"Lyon"_s);
    group(w, u"Other"_s);
    country(w, u"France"_s);
    box(w->txtPostal, u"69001"_s);
    click(w->cmdNew);
    settle();
    prompts.verify();
    EXPECT_EQ(stored(1), u"FR|France|Lyon||||69001"_s);
    const int persId = w->txtPersID->text().toInt();
    pickRecipient(1);
    pickRecipient(persId);
    EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
    EXPECT_EQ(w->txtPostal->text(), u"69001"_s);
    retype(w->txtAddress2, u"Apt 2"_s);
    click(w->cmdSave);
    settle();
    prompts.verify();
    EXPECT_EQ(stored(1), u"FR|France|Lyon||||69001"_s);

    // Under another payer, his TIN typed into New brings his address abroad along.
    choosePayer(2);
    click(w->cmdNew);
    type(w->txtSSN, u"811224040"_s);
    tab();
    EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
    EXPECT_EQ(w->txtPostal->text(), u"69001"_s);
    click(w->cmdNew);
    settle();
    prompts.verify();
    EXPECT_EQ(stored(2), u"FR|France|Lyon||||69001"_s);
}

// Keys typed with no recipient shown and none being entered: a burst of them is told once that New
// makes one; a key typed after a pause is told again.
TEST_F(RecipientWindow, KeysRefusedWithoutARecipientAreToldOncePerBurst)
{
    QDateTime now(QDate(2014, 1, 20), QTime(9, 30));
    vexa::vb::setClock([&now] { return now; });
    const struct ClockBack {
        ~ClockBack() { vexa::vb::setClock(nullptr); }
    } clockBack;
    choosePayer(1);
    ASSERT_TRUE(w->txtPersID->text().isEmpty());
    const auto told = [this] {
        prompts.expectMsgBox(
            u"Please click the New button to create new payees."_s, vbOK, u"Creating New Payee"_s);
    };
    told();
    type(w->txtFName, u"Pat Quill"_s);
    enter(w->txtCity);
    typeAhead(u"Springfield"_s);
    prompts.verify();
    EXPECT_TRUE(w->txtFName->text().isEmpty());
    EXPECT_TRUE(w->txtCity->text().isEmpty());
    now = now.addSecs(5);
    told();
    type(w->txtLName, u"Q"_s);
    prompts.verify();
}

// The addresses a new user types, run through this window as through the payer window: New and Save
// store the kind shown with the country its box names, or refuse with words and store nothing.
TEST_F(RecipientWindow, TypedAddressesAreStoredAsShownOrRefusedWithWords)
{
    const auto shown = [this] { return w->txtPersID->text().toInt(); };
    const vexa::test::PartyDriver driver {
        .window = [this] { return w; },
        .startNew =
            [this](int round) {
                if (w->txtCompanyID->text() != u"1"_s)
                    choosePayer(1);
                click(w->cmdNew);
                type(w->txtSSN, u"81122%1"_s.arg(3000 + round));
                type(w->txtLName, u"Typed %1"_s.arg(round));
                type(w->txtAddress1, u"4 Mill Rd"_s);
            },
        .showStored =
            [this] {
                exec(
                    u"UPDATE PERSON SET CITY = 'Greenville', STATE = 'SC', ZIP = '29601', PROVINCE = '', "
                    "POSTALCODE = '', COUNTRYCODE = '', COUNTRYNAME = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
                reopen();
                choosePayer(1);
                pickRecipient(3);
            },
        .showAnother =
            [this, shown] {
                const int id = shown();
                pickRecipient(1);
                pickRecipient(id);
            },
        .showAfterReopening =
            [this, shown] {
                const int id = shown();
                reopen();
                choosePayer(1);
                pickRecipient(id);
            },
        .stored = [this, shown] { return storedAddress(shown()); },
        .table = [this] { return snapshot(u"PERSON"_s).rows(); },
        .cityLines = [this] { return miscCityLines(); },
        .retypeBeside = [this](int round) { retype(w->txtAddress2, u"Suite %1"_s.arg(round)); },
        .giveUpTyping =
            [this] {
                QStringList name;
                for (const QLineEdit* b : { w->txtFName, w->txtMI, w->txtLName, w->txtSuffix })
                    if (!b->text().trimmed().isEmpty())
                        name << b->text().trimmed();
                prompts.expectMsgBox(u"Save the changes to %1 first?"_s.arg(name.join(u' ')), vbNo);
                pickRecipient(1);
            },
        .boxChecksClosing = std::nullopt,
        .prompts = prompts,
    };
    vexa::test::runTypedAddresses(driver, &PartyWindow::cmdSave);
}

// A recipient's row as an earlier version left it (an address abroad without a country, a padded or
// lower-case state, a locale and postal code beside a state) opens as stored and is never emptied by a
// Save: one stored without a country asks for it, storing nothing and keeping his forms' lines, until
// it is chosen; the USA frame's Save keeps what no box showed, until another group is chosen.
TEST_F(RecipientWindow, RowsAnEarlierVersionStoredAreShownAndKeptWhole)
{
    const vexa::test::EarlierRowDriver driver {
        .window = [this] { return w; },
        .storeAndShow =
            [this](const QStringList& row) {
                exec(u"UPDATE PERSON SET COUNTRYCODE = ?, COUNTRYNAME = ?, CITY = ?, STATE = ?, ZIP = ?, "
                     "PROVINCE = ?, POSTALCODE = ? WHERE COMPANYID = 1 AND PERSID = 3"_s,
                    { row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6) });
                reopen();
                choosePayer(1);
                pickRecipient(3);
            },
        .stored = [this] { return storedAddress(3); },
        .table = [this] { return snapshot(u"PERSON"_s).rows(); },
        .cityLines = [this] { return miscCityLines(); },
        .retypeBeside = [this](int round) { retype(w->txtAddress2, u"Suite %1"_s.arg(round)); },
        .prompts = prompts,
    };
    ASSERT_FALSE(driver.cityLines().isEmpty());
    vexa::test::runEarlierRows(driver, &PartyWindow::cmdSave);
}

// A recipient abroad keeps his country's code and whole name through every showing and save, whether
// its name holds an apostrophe (Cote d'Ivoire, the one such name of the list) or not (Italy), and
// whichever path stored it: the window's save by the apostrophe rule, the recipient list import of an
// earlier version with the apostrophe. His locale (Valle d'Aosta) reads as typed on every showing, and a
// Save with nothing typed writes his row and forms back as stored, asking nothing. His forms' city lines
// and his print keep the whole name; a code and name of no entry of the list are shown and saved as
// stored.
TEST_F(RecipientWindow, ACountryAbroadIsKeptWholeByEveryShowingAndSave)
{
    // The address of the country in hand, as typed: its city, locale and postal code.
    QString city, locale, postal, line;
    const auto stored = [this] {
        return snapshot(u"PERSON"_s, u"COMPANYID = 1 AND PERSID = 3"_s).rows()
            + snapshot(u"1099MISC"_s, u"COMPFEDID = 1 AND PERSID = 3"_s).rows();
    };
    const auto country = [this] {
        return text(
            u"SELECT COUNTRYCODE || '|' || COUNTRYNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 3"_s);
    };
    const auto cityLine
        = [this] { return text(u"SELECT R_CSZ FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 3"_s); };
    // The ways a stored recipient comes back on the window.
    const struct {
        const char* name;
        std::function<void()> show;
    } showings[] = {
        { "picked", [this] { pickRecipient(3); } },
        { "picked after another recipient",
            [this] {
                pickRecipient(1);
                pickRecipient(3);
            } },
        { "picked after another payer",
            [this] {
                choosePayer(2);
                choosePayer(1);
                pickRecipient(3);
            } },
        { "the window opened again",
            [this] {
                reopen();
                choosePayer(1);
                pickRecipient(3);
            } },
    };
    int round = 0;
    // Shown by each way and saved with a second address line typed: his code and whole name stay.
    const auto showAndSave = [&](const QString& code, const QString& shownName, const QString& entry) {
        for (const auto& showing : showings) {
            SCOPED_TRACE(showing.name);
            showing.show();
            settle();
            prompts.verify();
            ASSERT_EQ(w->txtPersID->text(), u"3"_s);
            EXPECT_EQ(w->cboCountryList->currentText(), u"Other"_s);
            EXPECT_EQ(w->cboCountry->currentText(), entry);
            EXPECT_EQ(w->txtCountryCode->text(), code);
            EXPECT_EQ(w->txtCountryName->text(), shownName);
            EXPECT_EQ(w->txtCity->text(), city);
            EXPECT_EQ(w->txtLocale->text(), locale);
            // Nothing typed: going to another recipient asks nothing, and Save writes his row and his
            // forms back as they are where the row keeps the program's rule (an older spelling of his
            // country is mended to it).
            const bool byTheRule = country() == code + u'|' + morvconst::ApostropheToQuote(shownName);
            const QStringList before = stored();
            pickRecipient(1);
            settle();
            prompts.verify();
            showing.show();
            settle();
            EXPECT_EQ(w->txtLocale->text(), locale);
            click(w->cmdSave);
            settle();
            prompts.verify();
            if (byTheRule)
                EXPECT_EQ(stored(), before);
            else
                EXPECT_EQ(country(), code + u'|' + morvconst::ApostropheToQuote(shownName));
            retype(w->txtAddress2, u"Suite %1"_s.arg(++round));
            click(w->cmdSave);
            settle();
            prompts.verify();
            const QString stored = morvconst::ApostropheToQuote(shownName);
            EXPECT_EQ(country(), code + u'|' + stored);
            EXPECT_EQ(cityLine(), morvconst::ApostropheToQuote(line) + stored);
        }
    };

    choosePayer(1);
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
        pickRecipient(3);
        pick(w->cboCountryList, w->cboCountryList->findText(u"Other"_s));
        pick(w->cboCountry, at);
        retype(w->txtCity, city);
        retype(w->txtLocale, locale);
        retype(w->txtPostal, postal);
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(country(), code + u'|' + morvconst::ApostropheToQuote(name));
        EXPECT_EQ(text(u"SELECT CITY || '|' || PROVINCE || '|' || POSTALCODE FROM PERSON WHERE COMPANYID = 1 "
                       "AND PERSID = 3"_s),
            morvconst::ApostropheToQuote(city + u'|' + locale + u'|' + postal));
        ASSERT_NO_FATAL_FAILURE(showAndSave(code, name, entry));

        // Stored with its apostrophe (the recipient list import of an earlier version), or by the
        // apostrophe rule under a code in other letters: the entry of his code.
        for (const QString& stored : { name, morvconst::ApostropheToQuote(name) }) {
            exec(u"UPDATE PERSON SET COUNTRYCODE = ?, COUNTRYNAME = ? WHERE COMPANYID = 1 AND PERSID = 3"_s,
                { stored == name ? code : code.toLower(), stored });
            ASSERT_NO_FATAL_FAILURE(showAndSave(code, name, entry));
        }
    }

    // The print addresses him with the whole name.
    const vexa::forms::FormDescriptor& misc = *vexa::forms::findFormByTable(u"1099MISC"_s);
    const auto printed = [&] {
        EXPECT_EQ(modPrintStaging::StageChosen(misc, u"1"_s, { { u"3"_s, u"1"_s } }, false),
            modPrintStaging::Status::Done);
        return morvconst::QuoteToApostrophe(text(u"SELECT R_CSZ FROM [%1]"_s.arg(misc.printTable)));
    };
    EXPECT_EQ(printed(), line + u"Italy"_s);
    exec(u"UPDATE PERSON SET COUNTRYCODE = 'IV', COUNTRYNAME = 'Cote d''Ivoire' WHERE COMPANYID = 1 "
         "AND PERSID = 3"_s);
    reopen();
    choosePayer(1);
    pickRecipient(3);
    retype(w->txtAddress2, u"Suite 0"_s);
    click(w->cmdSave);
    settle();
    EXPECT_EQ(printed(), line + u"Cote d'Ivoire"_s);

    // A code and name of no entry (an older file, SQL) are shown and saved as stored, never read as an
    // entry's text.
    exec(
        u"UPDATE PERSON SET COUNTRYCODE = 'QX', COUNTRYNAME = 'Bas d\"Or' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    for (const auto& showing : showings) {
        SCOPED_TRACE(showing.name);
        showing.show();
        settle();
        EXPECT_EQ(w->cboCountry->currentText(), u"Bas d'Or"_s);
        EXPECT_EQ(w->txtCountryCode->text(), u"QX"_s);
        retype(w->txtAddress2, u"Suite %1"_s.arg(++round));
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(country(), u"QX|Bas d\"Or"_s);
        EXPECT_EQ(cityLine(), morvconst::ApostropheToQuote(line) + u"Bas d\"Or"_s);
    }
}

// A recipient's Delete beside another office of his payer's EIN that holds the same person: the question
// names his forms by type and year, his account number and the transmittals that follow. Cancel keeps
// every row; OK takes his rows under the payer alone, every year's, and the other office keeps hers.
TEST_F(RecipientWindow, TheDeleteNamesHisFormsAndTakesTheirRowsAlone)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, OfficeCode) VALUES "
         "(4, '04-5550117', '', 'Demo Cabinet Works Inc', 'North', '0002')"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME) VALUES (4, 1, '803-45-0303', "
         u"'Wendleton', "
         "'Tobias')"_s);
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, 3, '1', '803-45-0303'), "
         "(4, 1, '1', '803-45-0303')"_s);
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR) VALUES (1, 3, '1', '2011'), "
         "(1, 3, '2', '2012'), (1, 1, '1', '2012'), (4, 1, '1', '2012')"_s);
    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
         "(4, 1, '1', 'W2', 'N-1')"_s);
    // Every form table's rows and the recipients' and account numbers', per payer, recipient and year.
    const auto rows = [&] {
        QStringList counted;
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
            if (form.transmittal || form.table.isEmpty()
                || !value(u"SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"_s, { form.table })
                        .isValid())
                continue;
            const QString& column = vexa::forms::correctedYearColumn(form);
            const QString year = column.isEmpty() ? u"''"_s : column;
            counted << form.key + u": "_s
                    + text(u"SELECT group_concat(k || '=' || n, ' ') FROM (SELECT COMPFEDID || '/' || PERSID "
                           u"|| '/' "
                           "|| COALESCE(%1, '') AS k, COUNT(*) AS n FROM [%2] GROUP BY k ORDER BY k)"_s.arg(
                               year, form.table));
        }
        for (const char* table : { "PERSON", "ControlID" })
            counted << QString::fromLatin1(table) + u": "_s
                    + text(
                        u"SELECT group_concat(k || '=' || n, ' ') FROM (SELECT CompanyID || '/' || PersID AS "
                        u"k, "
                        "COUNT(*) AS n FROM [%1] GROUP BY k ORDER BY k)"_s.arg(QString::fromLatin1(table)));
        return counted;
    };
    const QStringList before = rows();
    choosePayer(1);
    pickRecipient(3);
    const QString question
        = u"Are you sure to delete this person?\rThis action will also delete ALL tax forms "
          "for this person. \r\rThey are "_s;
    prompts.expectMsgBox(question, vbCancel, programTitle() + u" - Delete Employee"_s);
    click(w->cmdDelete);
    prompts.verify();
    const QString asked = prompts.records().last().text;
    for (const QString& part : { u"1 W-2 form"_s, u"1 1099-MISC form"_s,
             u"2 W-2C forms (1 of 2011, 1 of 2012)"_s, u", with 1 account number."_s, u"the W-3"_s,
             u"the 1096"_s, u"the W-3C"_s, u" count only the forms left."_s })
        EXPECT_TRUE(asked.contains(part)) << part.toStdString() << " in " << asked.toStdString();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(w->txtLName->text(), u"Wendleton"_s);

    prompts.expectMsgBox(question, vbOK, programTitle() + u" - Delete Employee"_s);
    click(w->cmdDelete);
    prompts.verify();
    QStringList expected = before;
    for (QString& line : expected) {
        QStringList kept;
        const qsizetype colon = line.indexOf(u": "_s);
        for (const QString& entry : line.mid(colon + 2).split(u' ', Qt::SkipEmptyParts))
            if (!entry.startsWith(u"1/3/"_s) && entry != u"1/3=1"_s)
                kept << entry;
        line = line.left(colon + 2) + kept.join(u' ');
    }
    EXPECT_EQ(rows(), expected);
    EXPECT_NE(expected, before);
    EXPECT_TRUE(expected.join(u' ').contains(u"4/1/2012=1"_s)) << "the other office's correction stays";
}

TEST_F(RecipientWindow, KeysAreGuardedFilteredAndFormatted)
{
    choosePayer(1);
    // No recipient shown and none being entered: typing is refused.
    prompts.expectMsgBox(
        u"Please click the New button to create new payees."_s, vbOK, u"Creating New Payee"_s);
    type(w->txtCity, u"x"_s);
    EXPECT_TRUE(w->txtCity->text().isEmpty());
    type(w->txtPostal, u"ab"_s);
    EXPECT_EQ(w->txtPostal->text(), u"AB"_s) << "no guard, upper case";

    click(w->cmdNew);
    prompts.expectMsgBox(u"The text is too long: the box holds 11 characters."_s, vbOK);
    keys(u"8112233449"_s);
    prompts.verify();
    EXPECT_EQ(w->txtSSN->text(), u"811-22-3344"_s);
    click(w->chkSSN);
    EXPECT_EQ(w->txtSSN->text(), u"81-1223344"_s);
    EXPECT_EQ(w->chkSSN->text(), u"FID"_s);
    type(w->txtPhone, u"2175550101x"_s);
    EXPECT_EQ(w->txtPhone->text(), u"(217) 555-0101"_s);
    type(w->txtZip, u"62704"_s);
    EXPECT_EQ(w->txtZip->text(), u"62704-"_s);
    tab();
    EXPECT_EQ(w->txtZip->text(), u"62704"_s);
    type(w->txtMI, u"q"_s);
    EXPECT_EQ(w->txtMI->text(), u"Q"_s);

    // Pasted text passes the filters as typed text does.
    QApplication::clipboard()->setText(u"98a7654321"_s);
    enter(w->txtSSN);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtSSN->text(), u"98-7654321"_s);
    QApplication::clipboard()->setText(u"on"_s);
    enter(w->txtCanadaPostal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtCanadaPostal->text(), u"ON"_s);

    // The second address line's hint, and the state completed and checked on leaving.
    enter(w->txtAddress2);
    EXPECT_TRUE(showsHint(w->txtAddress2, u"Address 2"_s));
    type(w->cboState, u"i"_s);
    EXPECT_TRUE(w->txtAddress2->text().isEmpty());
    EXPECT_TRUE(w->txtAddress2->placeholderText().isEmpty()) << "no hint once left";
    tab();
    EXPECT_EQ(w->cboState->currentText().left(1), u"I"_s);
    EXPECT_EQ(w->cboState->currentText().size(), 2);
    prompts.expectMsgBox(u"Please select a proper state."_s, vbOK, u"Invalid State"_s);
    type(w->cboState, u"QQ"_s);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->cboState);
    // The window closed at the end asks what becomes of the new recipient's typing.
    prompts.expectMsgBox(u"Save the new employee/payee Q first?"_s, vbNo);
}

// A paste, by Ctrl+V or Shift+Insert, goes through the boxes' key rules as typing does, and is taken
// whole or refused with a word: a control character, or more than the box takes.
TEST_F(RecipientWindow, APasteIsTakenWholeThroughTheKeyRulesOrRefusedWithAWord)
{
    choosePayer(1);
    const auto paste = [&](QLineEdit* box, const QString& text, bool shiftInsert) {
        enter(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        QApplication::clipboard()->setText(text);
        if (shiftInsert)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    };
    // No recipient shown and none being entered: a paste is refused as typing is.
    for (const bool shiftInsert : { false, true }) {
        prompts.expectMsgBox(
            u"Please click the New button to create new payees."_s, vbOK, u"Creating New Payee"_s);
        paste(w->txtCity, u"Springfield"_s, shiftInsert);
        EXPECT_TRUE(w->txtCity->text().isEmpty());
    }
    click(w->cmdNew);
    for (const bool shiftInsert : { false, true }) {
        SCOPED_TRACE(shiftInsert ? "Shift+Insert" : "Ctrl+V");
        paste(w->txtSSN, u"81a1223344"_s, shiftInsert);
        EXPECT_EQ(w->txtSSN->text(), u"811-22-3344"_s);
        paste(w->txtLName, u"Park"_s, shiftInsert);
        EXPECT_EQ(w->txtLName->text(), u"Park"_s);
        prompts.expectMsgBox(u"The text cannot hold an invisible character U+202E."_s, vbOK);
        paste(w->txtLName, u"Lena\u202EPark"_s, shiftInsert);
        EXPECT_EQ(w->txtLName->text(), u"Park"_s);
        prompts.expectMsgBox(u"The text cannot hold an invisible character U+00AD."_s, vbOK);
        paste(w->txtLName, u"Pa\u00ADrk"_s, shiftInsert);
        EXPECT_EQ(w->txtLName->text(), u"Park"_s);
        prompts.expectMsgBox(u"The text cannot hold a control character."_s, vbOK);
        paste(w->txtLName, u"Lena\tPark"_s, shiftInsert);
        EXPECT_EQ(w->txtLName->text(), u"Park"_s);
        paste(w->txtLName, u"Nguy\u1EC5n \u5C71\u7530"_s, shiftInsert);
        EXPECT_EQ(w->txtLName->text(), u"Nguy\u1EC5n \u5C71\u7530"_s);
        prompts.expectMsgBox(u"The text is too long: the box holds 38 characters."_s, vbOK);
        paste(w->txtName2, QString(39, u'n'), shiftInsert);
        EXPECT_EQ(w->txtName2->text(), QString());
        paste(w->txtName2, QString(38, u'n'), shiftInsert);
        EXPECT_EQ(w->txtName2->text(), QString(38, u'n'));
        w->txtName2->clear();
        prompts.expectMsgBox(u"The text is too long: the box holds 1 character."_s, vbOK);
        paste(w->txtMI, u"JR"_s, shiftInsert);
        EXPECT_EQ(w->txtMI->text(), QString());
    }
    // The window closed at the end asks what becomes of the new recipient's typing.
    prompts.expectMsgBox(u"Save the new employee/payee Nguy\u1EC5n \u5C71\u7530 first?"_s, vbNo);
}

// After the note for a refused key the box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there. A refused paste leaves the box's text as it was.
TEST_F(RecipientWindow, TypingOnAfterARefusedKeyKeepsWhatWasTyped)
{
    choosePayer(1);
    click(w->cmdNew);
    const auto typeOn = [&](QLineEdit* box, const QString& before, int caret, const QString& after) {
        refuseBetweenKeys(prompts, box, u"The text"_s, { u"\u00AD"_s, u"\u180C"_s, u"\U00016FE4"_s },
            { before, caret, after }, u"Z"_s, AfterPaste::SelectionAlone);
    };
    typeOn(w->txtLName, u"Holster"_s, 3, u"li"_s);
    typeOn(w->txtFName, u"Avy"_s, 2, u"er"_s);
    typeOn(w->txtAddress1, u"1 Em St"_s, 3, u"l"_s);
    typeOn(w->txtCity, u"Spingfield"_s, 2, u"r"_s);
    // The window closed at the end asks what becomes of the new recipient's typing.
    prompts.expectMsgBox(u"Save the new employee/payee Avery Hollister first?"_s, vbNo);
}

TEST_F(RecipientWindow, KnownTinInNewModeFillsTheRecipientAndKeepsTypedTextOtherwise)
{
    choosePayer(3);
    click(w->cmdNew);
    type(w->txtFName, u"Typed"_s);
    type(w->txtSSN, u"811229999"_s);
    click(w->chkSSN);
    click(w->chkSSN);
    EXPECT_EQ(w->txtFName->text(), u"Typed"_s) << "an unknown TIN empties nothing";
    type(w->txtSSN, u"801240101"_s);
    tab();
    EXPECT_EQ(w->txtLName->text(), u"Hollister"_s);
    EXPECT_EQ(w->txtCity->text(), u"Springfield"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdNew);

    // Cancel goes back to the payer's first recipient.
    click(w->cmdDelete);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->txtLName->text(), u"Wickham-Tate"_s);
    EXPECT_EQ(w->pnlCount->text(), u"1 of 1 payees."_s);

    // With a recipient shown, another recipient's TIN is refused on leaving the box.
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, NAMELIST) VALUES (3, 2, '801-24-0101', 'X', 'x')"_s);
    prompts.expectMsgBox(u"This payee's ID currently in use. Try another."_s, vbOK);
    type(w->txtSSN, u"801240101"_s);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->txtSSN);
    // The window closed at the end asks what becomes of the typing.
    prompts.expectMsgBox(u"Save the changes to Eleanor P Wickham-Tate first?"_s, vbNo);
}

// A Save with no recipient shown stores nothing and says so; with one shown it saves as before.
TEST_F(RecipientWindow, ASaveWithNoRecipientShownSaysWhy)
{
    choosePayer(2);
    const int before = count(u"PERSON"_s);
    prompts.expectMsgBox(
        u"Please select an employee (payee) first, or click New to create one. Nothing was saved."_s, vbOK);
    click(w->cmdSave);
    EXPECT_EQ(count(u"PERSON"_s), before);
    prompts.verify();
}

TEST_F(RecipientWindow, CountLayoutAndThePayerWithoutRecipients)
{
    for (int i = 2; i <= 16; ++i)
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, NAMELIST) VALUES (3, ?, ?, 'n')"_s,
            { i, u"820-11-%1"_s.arg(1000 + i) });
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, NAME, NAME2, OFFICECODE) VALUES "
         "(4, '36-5550999', '811-00-1234', 'Empty Payer', '', '0001')"_s);
    reopen();

    choosePayer(2);
    EXPECT_EQ(w->pnlCount->text(), u"2 payees"_s);
    EXPECT_FALSE(w->fraSortPayee->isVisible() && w->rect().contains(w->fraSortPayee->geometry()));
    const int narrow = w->width();

    choosePayer(3);
    EXPECT_EQ(w->pnlCount->text(), u"16 payees"_s);
    EXPECT_GT(w->width(), narrow);
    EXPECT_TRUE(w->rect().contains(w->fraSortPayee->geometry()));
    pickRecipient(5);
    EXPECT_EQ(w->pnlCount->text(), u"5 of 16 payees."_s);
    EXPECT_EQ(w->payeePosition(), 5);
    click(w->optLastName);
    EXPECT_TRUE(w->txtSSN->text().isEmpty()) << "the sort empties the editor";

    prompts.expectMsgBox(u"This company/payer has no employee/payee."_s, vbOK, u"No Employee/Payee"_s);
    choosePayer(4);
    EXPECT_EQ(w->txtComp_ID->text(), u"811-00-1234"_s) << "the payer's SSN before his EIN";
    EXPECT_EQ(w->pnlCount->text(), u"0 payee"_s);
    EXPECT_EQ(w->width(), narrow);
    // New, then Cancel: still no recipient.
    click(w->cmdNew);
    ASSERT_EQ(w->cmdDelete->text(), u"&Cancel"_s);
    click(w->cmdDelete);
    EXPECT_EQ(w->pnlCount->text(), u"0 payees."_s);
    ASSERT_EQ(w->cboLookup->count(), 1);
    prompts.expectMsgBox(u"To create a new employee/payee, click the NEW button."_s, vbOK,
        programTitle() + u" - New Employee/Payee"_s);
    pick(w->cboLookup, 0);
    EXPECT_EQ(w->cboLookup->count(), 0);

    // A typed payer matching no entry changes nothing.
    enter(w->cboCompany);
    w->cboCompany->lineEdit()->selectAll();
    keys(u"zzz"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->txtCompanyID->text(), u"4"_s);
}

// A payer picked, with few recipients or with enough to widen the window by the sort options, leaves
// the window where it was and its buttons where they were: a click aimed at New before the pick
// presses New after it, not the button that took its place.
TEST_F(RecipientWindow, APayerPickedLeavesTheButtonsWhereTheyWere)
{
    for (int i = 2; i <= 16; ++i)
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, NAMELIST) VALUES (3, ?, ?, 'n')"_s,
            { i, u"820-11-%1"_s.arg(1000 + i) });
    reopen();
    QWidget* const main = &shell.main;
    const auto aimAt = [main](QWidget* button) { return button->mapTo(main, button->rect().center()); };
    const std::pair<QPushButton*, QPoint> aims[] = {
        { w->cmdHelp, aimAt(w->cmdHelp) },
        { w->cmdSave, aimAt(w->cmdSave) },
        { w->cmdNew, aimAt(w->cmdNew) },
        { w->cmdDelete, aimAt(w->cmdDelete) },
        { w->cmdClose, aimAt(w->cmdClose) },
    };
    const int narrow = w->width();
    for (const int payer : { 3, 2, 3 }) {
        SCOPED_TRACE(payer);
        choosePayer(payer);
        EXPECT_EQ(w->width() > narrow, payer == 3) << "the sort options shown by the wider window";
        for (const auto& [button, at] : aims)
            EXPECT_EQ(main->childAt(at), button) << button->objectName().toStdString();
    }
    const QPoint newAt = aims[2].second;
    QWidget* under = main->childAt(newAt);
    ASSERT_TRUE(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(main, newAt));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s) << "New pressed";
    EXPECT_EQ(w->pnlCount->text(), u"New Employee/Payee"_s);
    click(w->cmdDelete);
}

TEST_F(RecipientWindow, ItsOwnCloseBoxLeavesTheSwitchesWindowOpen)
{
    ASSERT_TRUE(taxForms());
    vexa::ui::OuterWindow(w)->close();
    settle();
    EXPECT_FALSE(w);
    EXPECT_TRUE(taxForms());
}

TEST_F(RecipientWindow, NewWithoutAPayerAsksForOneAndHelpShowsItsPage)
{
    prompts.expectMsgBox(u"Please select a company (payer) before creating new employees (payees)."_s, vbOK);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    prompts.expectShowHelp(u"Employee0.htm"_s);
    click(w->cmdHelp);
}

TEST_F(RecipientWindow, AWrongKindOfTinBlinksTheFirstEmptyBoxAndTheSwitchesStayAsStored)
{
    choosePayer(1);
    click(w->cmdNew);
    keys(u"811223333"_s);
    type(w->txtLName, u"Ames"_s);
    click(w->chkSSN);
    click(w->chkSSN);
    w->txtSSN->setText(u"81-1223333"_s);
    prompts.expectMsgBox(u"Please fill in the correct SSN (or Fed. ID)."_s, vbOK, u"Invalid ID"_s);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s) << "still entering the new recipient";
    EXPECT_TRUE(w->Timer1->isActive());
    const QColor normal = w->txtLName->palette().color(QPalette::Base);
    w->Timer1->tick();
    w->Timer1->tick();
    const QColor marked = w->txtFName->palette().color(QPalette::Base);
    w->Timer1->tick();
    EXPECT_NE(marked, w->txtFName->palette().color(QPalette::Base)) << "the first empty box blinks";
    EXPECT_EQ(w->txtLName->palette().color(QPalette::Base), normal);
    for (int i = 0; i < 5; ++i)
        w->Timer1->tick();
    EXPECT_FALSE(w->Timer1->isActive());

    // A click on a switch changes nothing.
    click(w->cmdDelete);
    pickRecipient(1);
    QCheckBox* misc = taxForms()->findChild<QCheckBox*>(u"chk1099MISC"_s);
    QTest::mouseClick(misc, Qt::LeftButton);
    EXPECT_FALSE(misc->isChecked());
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND PERSID = 1 AND [1099MISC] <> 0"_s), 0);
}

TEST_F(RecipientWindow, KeysAboveSixteenBitsWork)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, NAME, NAME2, OFFICECODE) VALUES "
         "(40000, '36-5550999', '', 'Big Numbers Inc', '', '0001')"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME, NAMELIST, ADDRESS1, CITY) VALUES "
         "(40000, 40001, '821-11-2222', 'Large', 'Lou', '821-11-2222   Large, Lou', '1 A St', 'Town')"_s);
    exec(u"INSERT INTO [1099INT] (COMPFEDID, PERSID, ID_CLIENT) VALUES (40000, 40001, '1')"_s);
    reopen();
    choosePayer(40000);
    pickRecipient(40001);
    EXPECT_EQ(w->txtLName->text(), u"Large"_s);
    type(w->txtFName, u"Louise"_s);
    click(w->cmdSave);
    EXPECT_EQ(
        text(u"SELECT R_FNAME FROM [1099INT] WHERE COMPFEDID = 40000 AND PERSID = 40001"_s), u"Louise"_s);
    prompts.expectMsgBox(u"Are you sure to delete this person?"_s, vbOK);
    prompts.expectMsgBox(u"This company/payer has no employee/payee."_s, vbOK);
    click(w->cmdDelete);
    EXPECT_EQ(count(u"1099INT"_s, u"COMPFEDID = 40000"_s), 0);
    EXPECT_EQ(w->pnlCount->text(), u"0 payees."_s);
}

// A United States ZIP code is five digits, or five, a dash and four, as the forms' saves and the import
// take it: the box lays out no more, and a save refuses a shorter one with the box to retype.
TEST_F(RecipientWindow, AZipCodeIsFiveDigitsOrFiveAndFour)
{
    choosePayer(1);
    click(w->cmdNew);
    type(w->txtSSN, u"813445555"_s);
    type(w->txtFName, u"Pat"_s);
    type(w->txtLName, u"Zip"_s);
    typeAddress(u"12 Elm St"_s, u"Springfield"_s);
    type(w->cboState, u"IL"_s);
    prompts.expectMsgBox(u"The text is too long: the box holds 10 characters."_s, vbOK);
    type(w->txtZip, u"627041234567"_s);
    prompts.verify();
    EXPECT_EQ(w->txtZip->text(), u"62704-1234"_s);
    for (const QString& refused : { u"6270"_s, u"62704-12"_s }) {
        enter(w->txtZip);
        erase();
        keys(refused);
        prompts.expectMsgBox(u"Please enter a ZIP code of five digits, or five digits, a dash and four."_s,
            vbOK, u"Invalid ZIP Code"_s);
        click(w->cmdNew);
        EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = '813-44-5555'"_s), 0) << refused.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->txtZip);
    }
    enter(w->txtZip);
    erase();
    keys(u"62704"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND SSN = '813-44-5555'"_s), u"62704"_s);
}

// Five digits typed show "62705-" while the box has the focus: a save by Alt+S from the box reads them
// as the ZIP code, as a click on the button does, for a stored recipient and for a new one.
TEST_F(RecipientWindow, AFiveDigitZipIsSavedByAltSFromItsBox)
{
    choosePayer(1);
    pickRecipient(1);
    enter(w->txtZip);
    erase();
    keys(u"62705"_s);
    ASSERT_EQ(w->txtZip->text(), u"62705-"_s);
    altKey(Qt::Key_S);
    EXPECT_EQ(text(u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s), u"62705"_s);
    EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);

    click(w->cmdNew);
    type(w->txtSSN, u"813445555"_s);
    type(w->txtFName, u"Pat"_s);
    type(w->txtLName, u"Zip"_s);
    typeAddress(u"12 Elm St"_s, u"Springfield"_s);
    type(w->cboState, u"IL"_s);
    type(w->txtZip, u"62706"_s);
    ASSERT_EQ(QApplication::focusWidget(), w->txtZip);
    altKey(Qt::Key_S);
    EXPECT_EQ(w->pnlCount->text(), u"Employee (payee) added."_s);
    EXPECT_EQ(text(u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND SSN = '813-44-5555'"_s), u"62706"_s);
}

// The payer box and the look-up list show names; the keys travel as the entries' data, so two payers
// whose entries read alike are still told apart by the one picked.
TEST_F(RecipientWindow, ThePayerBoxAndTheLookUpListShowNamesNotKeys)
{
    exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, NAME, NAME2, OFFICECODE) "
         "SELECT 4, '36-5550999', '', NAME, NAME2, OFFICECODE FROM COMPANY WHERE COMPANYID = 1"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME, NAMELIST) VALUES "
         "(4, 1, '821-11-2222', 'Twin', 'Tess', '821-11-2222   Twin, Tess')"_s);
    reopen();

    choosePayer(1);
    EXPECT_EQ(w->cboCompany->currentText(), u"0001 Demo Cabinet Works Inc"_s);
    EXPECT_EQ(w->txtCompList->text(), w->cboCompany->currentText());
    EXPECT_EQ(sharedState().SelectedPayerName, u"0001 Demo Cabinet Works Inc"_s);
    ASSERT_EQ(w->cboLookup->count(), 4);
    for (int i = 0; i < w->cboLookup->count(); ++i) {
        const int persId = vexa::ui::keyAt(w->cboLookup, i).toInt();
        EXPECT_EQ(w->cboLookup->itemText(i),
            u"  "_s
                + text(
                    u"SELECT REPLACE(NameList, '\"', '''') FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
                    { persId }));
    }
    pickRecipient(2);
    EXPECT_EQ(w->txtLookup->text(), u"  802-31-0202   Quenby, Marisol T"_s);
    EXPECT_EQ(w->txtPersID->text(), u"2"_s);

    choosePayer(4);
    EXPECT_EQ(w->cboCompany->currentText(), u"0001 Demo Cabinet Works Inc"_s);
    EXPECT_EQ(w->txtCompanyID->text(), u"4"_s) << "the payer picked, not the first that reads alike";
    ASSERT_EQ(w->cboLookup->count(), 1);
    pickRecipient(1);
    EXPECT_EQ(w->txtLName->text(), u"Twin"_s);
}

// A second name line or a first street line longer than this window types (an import or a form screen
// stores one) is shown whole and saved back whole; what is typed stays within the box's limit.
// A recipient whose state an earlier version kept padded or in small letters, on a file of the mark
// before: once the file is brought up to date, as its opening does, he is shown and saved with another
// box typed, his state in capitals, nothing refused.
TEST_F(RecipientWindow, AStateAnEarlierVersionKeptPaddedOrSmallIsSavedOnceTheFileIsUpToDate)
{
    int round = 0;
    for (const QString& kept : { u" IL "_s, u"il"_s }) {
        SCOPED_TRACE(kept.toStdString());
        click(w->cmdClose);
        settle();
        exec(u"UPDATE PERSON SET STATE = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { kept });
        exec(u"PRAGMA user_version = %1"_s.arg(modStartup::UpToDateMark - 1));
        ASSERT_TRUE(modStartup::UpgradeSchema());
        w = open();
        choosePayer(1);
        pickRecipient(1);
        EXPECT_EQ(w->cboState->currentText(), u"IL"_s);
        retype(w->txtAddress2, u"Suite %1"_s.arg(++round));
        click(w->cmdSave);
        settle();
        prompts.verify();
        EXPECT_EQ(text(u"SELECT STATE || '|' || ADDRESS2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s),
            u"IL|Suite %1"_s.arg(round));
    }
}

TEST_F(RecipientWindow, ALongerStoredLineIsShownAndSavedWhole)
{
    const QString name2 = QString(40, u'N');
    const QString street = QString(40, u'S');
    exec(
        u"UPDATE PERSON SET NAME2 = ?, ADDRESS1 = ? WHERE COMPANYID = 1 AND PERSID = 1"_s, { name2, street });
    choosePayer(1);
    pickRecipient(1);
    EXPECT_EQ(w->txtName2->text(), name2);
    EXPECT_EQ(w->txtAddress1->text(), street);
    enter(w->txtAddress1);
    QTest::keyClick(w->txtAddress1, Qt::Key_End);
    prompts.expectMsgBox(u"The text is too long: the box holds 39 characters."_s, vbOK);
    keys(u"x"_s);
    prompts.verify();
    EXPECT_EQ(w->txtAddress1->text(), street) << "a key typed made the line longer";
    click(w->cmdSave);
    EXPECT_EQ(text(u"SELECT NAME2 || '|' || ADDRESS1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s),
        name2 + u'|' + street);
    enter(w->txtName2);
    erase();
    prompts.expectMsgBox(u"The text is too long: the box holds 38 characters."_s, vbOK);
    keys(QString(45, u'M'));
    prompts.verify();
    EXPECT_EQ(w->txtName2->text(), QString(38, u'M'));
    // The window closed at the end asks what becomes of the typing.
    prompts.expectMsgBox(u"Save the changes to Avery L Hollister first?"_s, vbNo);
}

// Pictures of the windows for a look by eye (run with --gtest_also_run_disabled_tests; VEXA_SHOTS
// names the folder).
// A name the boxes take but the e-file workbook does not (first, initial and last name joined past
// 40 characters) is saved with a warning that says so; a name that fits saves without one.
TEST_F(RecipientWindow, ANameTooLongForTheEfileWorkbookIsSavedWithAWarning)
{
    choosePayer(1);
    click(w->cmdNew);
    type(w->txtSSN, u"813445555"_s);
    type(w->txtFName, u"Maximiliana Josefina"_s);
    type(w->txtMI, u"Q"_s);
    type(w->txtLName, u"Vandenberghe-Oostenbrugge"_s);
    typeAddress(u"12 Elm St"_s, u"Springfield"_s);
    type(w->cboState, u"il"_s);
    type(w->txtZip, u"62704"_s);
    prompts.expectMsgBox(u"too long for the e-file workbook (Recipient name longer than 40 characters)"_s,
        vbOK, u"Name Too Long for E-File"_s);
    click(w->cmdNew);
    EXPECT_EQ(text(u"SELECT FNAME || ' ' || MNAME || ' ' || LNAME FROM PERSON WHERE COMPANYID = 1 AND "
                   "PERSID = 5"_s),
        u"Maximiliana Josefina Q Vandenberghe-Oostenbrugge"_s)
        << "a warning, not a refusal";
    EXPECT_EQ(w->pnlCount->text(), u"Employee (payee) added."_s);

    // Saved again unchanged: told again; shortened to fit: saved without a word.
    prompts.expectMsgBox(u"Recipient name longer than 40 characters"_s, vbOK, u"Name Too Long for E-File"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);
    enter(w->txtFName);
    erase();
    keys(u"Maxi"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);
    EXPECT_EQ(text(u"SELECT FNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 5"_s), u"Maxi"_s);
}

// A TIN refused on leaving its box, by Tab or by a click elsewhere, puts the focus back in the box
// with its text selected, so the next keys replace it; a click on Save or Alt+S from the box tells it
// once; Cancel, and New or a pick (which ask first what becomes of the typing), go without a word.
TEST_F(RecipientWindow, ARefusedTinPutsTheFocusBackInItsBoxWithItsTextSelected)
{
    struct Case {
        const char* name;
        bool ein;
        QString digits;
        QString shown;
        QString message;
    };
    const Case cases[] = {
        { "an SSN", false, u"666123456"_s, u"666-12-3456"_s, u"Please enter a valid SSN."_s },
        { "an EIN", true, u"071234567"_s, u"07-1234567"_s, u"Please enter a valid EIN."_s },
    };
    const auto sentBack = [this](const QString& shown) {
        EXPECT_EQ(QApplication::focusWidget(), w->txtSSN);
        EXPECT_EQ(w->txtSSN->selectedText(), shown);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        choosePayer(1);
        pickRecipient(2);
        if (c.ein)
            click(w->chkSSN);
        enter(w->txtSSN);
        erase();
        keys(c.digits);
        ASSERT_EQ(w->txtSSN->text(), c.shown);
        prompts.expectMsgBox(c.message, vbOK);
        tab();
        sentBack(c.shown);
        prompts.expectMsgBox(c.message, vbOK);
        enter(w->txtPhone);
        sentBack(c.shown);
        prompts.expectMsgBox(c.message, vbOK);
        click(w->cmdSave);
        sentBack(c.shown);
        prompts.expectMsgBox(c.message, vbOK);
        altKey(Qt::Key_S);
        sentBack(c.shown);
        prompts.verify();
        EXPECT_EQ(text(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s), u"802-31-0202"_s);

        // The next keys replace the refused TIN.
        keys(u"802310202"_s);
        EXPECT_EQ(w->txtSSN->text(), c.ein ? u"80-2310202"_s : u"802-31-0202"_s);
        // The TIN's kind changed is typing the next Close asks about.
        if (c.ein)
            prompts.expectMsgBox(u"Save the changes to Marisol T Quenby first?"_s, vbNo);
    }

    // New over the refused TIN asks what becomes of the typing; Cancel of the new recipient goes.
    reopen();
    choosePayer(1);
    pickRecipient(2);
    enter(w->txtSSN);
    erase();
    keys(u"666123456"_s);
    prompts.expectMsgBox(u"Save the changes to Marisol T Quenby first?"_s, vbNo);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    keys(u"666123456"_s);
    click(w->cmdDelete);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s) << "the new recipient given up";
}

// New, or another recipient picked, while a box differs from what was loaded or last saved asks
// whether to save first: Yes saves with all of Save's checks (a refused save keeps the window and the
// typing), No drops the typing, Cancel stays. Nothing typed, or the typing saved, asks nothing.
TEST_F(RecipientWindow, NewOrAnotherPickWithTypingNotSavedAsksToSaveFirst)
{
    const QString ask = u"Save the changes to Marisol T Quenby first?"_s;
    const QString storedZip = u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s;
    choosePayer(1);
    pickRecipient(2);
    // Boxes entered and left, the account numbers of a form type loaded: nothing typed.
    for (QWidget* b : std::initializer_list<QWidget*> { w->txtAddress2, w->cboState, w->txtZip, w->txtSSN })
        enter(b);
    pick(w->cboTaxForm, w->cboTaxForm->findText(u"1099MISC"_s));
    pickRecipient(1);
    EXPECT_EQ(w->txtPersID->text(), u"1"_s);
    pickRecipient(2);
    const auto typeZip = [this] {
        enter(w->txtZip);
        erase();
        keys(u"62799"_s);
    };
    typeZip();

    // Cancel: the recipient, the typing and the list's pick stay.
    prompts.expectMsgBox(ask, vbCancel);
    pickRecipient(1);
    prompts.expectMsgBox(ask, vbCancel);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->txtPersID->text(), u"2"_s);
    EXPECT_EQ(w->txtZip->text(), u"62799"_s);
    EXPECT_EQ(w->cboLookup->currentIndex(), vexa::ui::indexOfKey(w->cboLookup, 2));
    // Another payer picked asks as well: Cancel keeps the payer, the recipient and the typing.
    prompts.expectMsgBox(ask, vbCancel);
    choosePayer(2);
    EXPECT_EQ(w->txtCompanyID->text(), u"1"_s);
    EXPECT_EQ(w->cboCompany->currentIndex(), vexa::ui::indexOfKey(w->cboCompany, 1));
    EXPECT_EQ(w->txtPersID->text(), u"2"_s);
    EXPECT_EQ(w->txtZip->text(), u"62799"_s);

    // No: the typing is dropped.
    prompts.expectMsgBox(ask, vbNo);
    pickRecipient(1);
    EXPECT_EQ(w->txtPersID->text(), u"1"_s);
    EXPECT_EQ(text(storedZip), u"62629"_s);

    // Yes: saved, then the pick goes on.
    pickRecipient(2);
    typeZip();
    prompts.expectMsgBox(ask, vbYes);
    pickRecipient(1);
    EXPECT_EQ(text(storedZip), u"62799"_s);
    EXPECT_EQ(w->txtPersID->text(), u"1"_s);
    EXPECT_EQ(w->cboLookup->currentIndex(), vexa::ui::indexOfKey(w->cboLookup, 1));
    // Yes before another payer: saved, then the payer is chosen.
    pickRecipient(2);
    enter(w->txtZip);
    erase();
    keys(u"62798"_s);
    prompts.expectMsgBox(ask, vbYes);
    choosePayer(2);
    EXPECT_EQ(text(storedZip), u"62798"_s);
    EXPECT_EQ(w->txtCompanyID->text(), u"2"_s);
    choosePayer(1);

    // Yes with a Save refused: the window and the typing stay, the focus where Save sends it.
    pickRecipient(2);
    enter(w->txtCity);
    erase();
    prompts.expectMsgBox(ask, vbYes);
    prompts.expectMsgBox(u"Please complete employee/payee's city."_s, vbOK);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
    EXPECT_EQ(w->txtPersID->text(), u"2"_s);
    EXPECT_TRUE(w->txtCity->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->txtCity);

    // The typing saved: New asks nothing.
    keys(u"Chatham"_s);
    click(w->cmdSave);
    EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);
    click(w->cmdNew);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
}

// The second street line's hint is no value: a recipient saved with the focus in the box while it
// shows the hint, by a click on Save, by Alt+S or by Yes to the question before a pick, another payer
// or closing, keeps no second line; and the hint alone is no typing, so nothing is asked.
TEST_F(RecipientWindow, TheSecondLinesHintIsNeverStoredNorTyping)
{
    const struct {
        const char* name;
        std::function<void()> take;
        bool asks;
    } ways[] = {
        { "Save", [this] { click(w->cmdSave); }, false },
        { "Alt+S", [] { altKey(Qt::Key_S); }, false },
        { "a pick", [this] { pickRecipient(2); }, true },
        { "another payer", [this] { choosePayer(2); }, true },
        { "Close", [this] { click(w->cmdClose); }, true },
        { "its own close box", [this] { vexa::ui::OuterWindow(w)->close(); }, true },
    };
    const QString stored = u"SELECT ADDRESS2 || '|' || ZIP FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s;
    ASSERT_EQ(text(stored), u"|62702"_s);
    for (const auto& way : ways)
        for (const bool typed : { false, true }) {
            SCOPED_TRACE(std::string(way.name) + (typed ? ", the ZIP code typed" : ", nothing typed"));
            settle();
            if (!w)
                w = open();
            choosePayer(1);
            pickRecipient(1);
            if (typed) {
                enter(w->txtZip);
                erase();
                keys(u"62799"_s);
            }
            enter(w->txtAddress2);
            ASSERT_TRUE(showsHint(w->txtAddress2, u"Address 2"_s));
            if (typed && way.asks)
                prompts.expectMsgBox(u"Save the changes to Avery L Hollister first?"_s, vbYes);
            way.take();
            settle();
            prompts.verify();
            EXPECT_EQ(text(stored), typed ? u"|62799"_s : u"|62702"_s);
            exec(u"UPDATE PERSON SET ZIP = '62702' WHERE COMPANYID = 1 AND PERSID = 1"_s);
        }
}

// The second street line's hint is drawn, never the box's text. Entered by a click and a second click
// (the caret where the hint's end would be), the box's first edit starts from an empty box: Backspace
// and Delete leave nothing of the hint, and the text typed as a fast typist types, or pasted, is what
// Save and Alt+S store, the hint's own words included. A tab round through the box is no typing: the
// window closes without a question.
TEST_F(RecipientWindow, TheTextTypedIntoTheSecondLineShowingItsHintIsStoredExactly)
{
    const QString stored = u"SELECT ADDRESS2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s;
    ASSERT_EQ(text(stored), QString());
    const struct {
        const char* name;
        std::function<void()> save;
    } saves[] = { { "Save", [this] { click(w->cmdSave); } }, { "Alt+S", [] { altKey(Qt::Key_S); } } };
    const QString hint = u"Address 2"_s;
    for (const QString& typed : { u"Apt 9"_s, hint })
        for (const auto& edit : firstEdits)
            for (const auto& save : saves) {
                SCOPED_TRACE(typed.toStdString() + " " + edit.name + ", " + save.name);
                exec(u"UPDATE PERSON SET ADDRESS2 = '' WHERE COMPANYID = 1 AND PERSID = 1"_s);
                reopen();
                choosePayer(1);
                pickRecipient(1);
                QLineEdit* box = w->txtAddress2;
                enter(box);
                ASSERT_EQ(QApplication::focusWidget(), box);
                ASSERT_TRUE(showsHint(box, hint));
                clickAtEnd(box);
                editOverHint(box, hint, edit.edit, typed);
                ASSERT_EQ(box->text(), typed);
                save.save();
                prompts.verify();
                EXPECT_EQ(w->pnlCount->text(), u"Employee/Payee updated."_s);
                EXPECT_EQ(text(stored), typed);
            }

    exec(u"UPDATE PERSON SET ADDRESS2 = '' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    reopen();
    choosePayer(1);
    pickRecipient(1);
    const vexa::test::TableSnapshot before = snapshot(u"PERSON"_s);
    enter(w->txtFName);
    bool passed = false;
    for (int i = 0; i < 60 && (i == 0 || QApplication::focusWidget() != w->txtFName); ++i) {
        passed = passed || QApplication::focusWidget() == w->txtAddress2;
        tab();
    }
    ASSERT_EQ(QApplication::focusWidget(), w->txtFName) << "the round comes back";
    EXPECT_TRUE(passed);
    EXPECT_TRUE(w->txtAddress2->text().isEmpty());
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w) << "closed without a question";
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));
}

// A new recipient's typing gets the question a stored recipient's edit gets before another payer, a
// sort or closing drops it: Cancel keeps the window in New with the typing, No drops it (nothing
// stored) and the command goes on, Yes stores him first. New with nothing typed goes without a word.
TEST_F(RecipientWindow, ANewRecipientsTypingIsDroppedOnlyAfterTheQuestion)
{
    // A long list, so that the window is wide and shows the sort options.
    for (int i = 2; i <= 16; ++i)
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, NAMELIST) VALUES (3, ?, ?, 'n')"_s,
            { i, u"820-11-%1"_s.arg(1000 + i) });
    struct Way {
        const char* name;
        std::function<void()> drop;
        bool closes;
    };
    const Way ways[] = {
        { "another payer", [this] { choosePayer(2); }, false },
        { "a sort", [this] { click(w->optLastName); }, false },
        { "Close", [this] { click(w->cmdClose); }, true },
        { "its own close box", [this] { vexa::ui::OuterWindow(w)->close(); }, true },
    };
    const QString stored = u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 3 AND SSN = '833-44-5555'"_s;
    const QString ask = u"Save the new employee/payee Ada Quill first?"_s;
    const auto fresh = [this] {
        if (w)
            click(w->cmdClose);
        settle();
        w = open();
        choosePayer(3);
        ASSERT_TRUE(w->fraSortPayee->isVisible() && w->rect().contains(w->fraSortPayee->geometry()));
        click(w->cmdNew);
        ASSERT_EQ(w->cmdNew->text(), u"&Save"_s);
    };
    const auto typeRecipient = [this] {
        keys(u"833445555"_s);
        type(w->txtFName, u"Ada"_s);
        type(w->txtLName, u"Quill"_s);
        typeAddress(u"4 Mill Rd"_s, u"Peoria"_s);
        type(w->cboState, u"il"_s);
        type(w->txtZip, u"61602"_s);
    };
    const auto inBrowseMode = [this] {
        EXPECT_EQ(w->cmdNew->text(), u"&New"_s);
        EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s);
        EXPECT_FALSE(w->cmdSave->isHidden());
        EXPECT_TRUE(w->cboLookup->isEnabled());
        EXPECT_TRUE(w->txtNewPersID->text().isEmpty());
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Nothing typed: no question.
        fresh();
        way.drop();
        settle();
        if (way.closes) {
            EXPECT_FALSE(w);
        } else {
            inBrowseMode();
        }

        // Cancel: the payer, the order, the mode and the typing stay.
        fresh();
        typeRecipient();
        prompts.expectMsgBox(ask, vbCancel);
        way.drop();
        settle();
        ASSERT_TRUE(w);
        prompts.verify();
        EXPECT_EQ(w->txtCompanyID->text(), u"3"_s);
        EXPECT_TRUE(w->optSSN->isChecked());
        EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
        EXPECT_EQ(w->txtLName->text(), u"Quill"_s);
        EXPECT_EQ(text(stored), u"0"_s);

        // No: dropped, nothing stored.
        prompts.expectMsgBox(ask, vbNo);
        way.drop();
        settle();
        prompts.verify();
        EXPECT_EQ(text(stored), u"0"_s);
        if (way.closes) {
            EXPECT_FALSE(w);
        } else {
            inBrowseMode();
            EXPECT_TRUE(w->txtLName->text().isEmpty());
        }

        // Yes: stored first, then the command goes on.
        fresh();
        typeRecipient();
        prompts.expectMsgBox(ask, vbYes);
        way.drop();
        settle();
        prompts.verify();
        EXPECT_EQ(text(stored), u"1"_s);
        if (way.closes)
            EXPECT_FALSE(w);
        else
            inBrowseMode();
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 3 AND SSN = '833-44-5555'"_s);
    }

    // Yes with a save refused: the window, New and the typing stay, the focus where New sends it.
    fresh();
    keys(u"833445555"_s);
    type(w->txtLName, u"Quill"_s);
    prompts.expectMsgBox(u"Save the new employee/payee Quill first?"_s, vbYes);
    prompts.expectMsgBox(u"Please complete employee/payee's address."_s, vbOK);
    click(w->cmdClose);
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmdNew->text(), u"&Save"_s);
    EXPECT_EQ(w->txtLName->text(), u"Quill"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->txtAddress1);
    click(w->cmdDelete);

    // A stored recipient's edit asks its own question on closing as well.
    choosePayer(1);
    pickRecipient(2);
    enter(w->txtZip);
    erase();
    keys(u"62799"_s);
    prompts.expectMsgBox(u"Save the changes to Marisol T Quenby first?"_s, vbCancel);
    click(w->cmdClose);
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtZip->text(), u"62799"_s);
    prompts.expectMsgBox(u"Save the changes to Marisol T Quenby first?"_s, vbNo);
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_FALSE(taxForms());
    EXPECT_EQ(text(u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s), u"62629"_s);
}

TEST_F(RecipientWindow, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SHOTS", QDir::tempPath());
    choosePayer(1);
    pickRecipient(2);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmEmployees.png"_s)));
    // The look-up list and the payer box opened, as the user reads their entries.
    for (QComboBox* box : { w->cboLookup, w->cboCompany }) {
        box->showPopup();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            box->view()->window()->grab().save(QDir(out).filePath(box->objectName() + u"_list.png"_s)));
        box->hidePopup();
    }
    EXPECT_TRUE(vexa::ui::OuterWindow(taxForms())->grab().save(QDir(out).filePath(u"frmEmpTaxForm.png"_s)));
    pick(w->cboCountryList, 1);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmEmployees_Canada.png"_s)));
    // A recipient abroad whose country and locale hold an apostrophe, stored by the apostrophe rule.
    exec(u"UPDATE PERSON SET CITY = 'Sant\"Orso', STATE = '', ZIP = '', PROVINCE = 'Valle d\"Aosta', "
         "POSTALCODE = '11100', COUNTRYCODE = 'IV', COUNTRYNAME = 'Cote d\"Ivoire' WHERE COMPANYID = 1 "
         "AND PERSID = 3"_s);
    prompts.expectMsgBox(u"Save the changes to Marisol T Quenby first?"_s, vbNo);
    pickRecipient(3);
    prompts.verify();
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmEmployees_abroad.png"_s)));
    // A recipient abroad an earlier version stored without a country.
    exec(u"UPDATE PERSON SET CITY = 'Lower Wendle', PROVINCE = 'Marshfield', POSTALCODE = 'MW4 2QT', "
         "COUNTRYCODE = '', COUNTRYNAME = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    pickRecipient(2);
    pickRecipient(3);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmEmployees_nocountry.png"_s)));
    for (int i = 2; i <= 16; ++i)
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, NAMELIST) VALUES (3, ?, ?, 'n')"_s,
            { i, u"820-11-%1"_s.arg(1000 + i) });
    choosePayer(3);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmEmployees_wide.png"_s)));
}

} // namespace

// Another program holds the database while the recipient window writes: each command waits for the
// lock, names one that outlasts the wait, keeps nothing and leaves the window as it was; a lock let
// go while the command waits only delays it.
TEST_F(RecipientWindow, EveryWriteWaitsForAnotherProgramsLockAndNamesIt)
{
    const QString people = u"SELECT GROUP_CONCAT(LNAME, ',') FROM "
                           "(SELECT LNAME FROM PERSON WHERE COMPANYID = 1 ORDER BY PERSID)"_s;
    const QString before = text(people);
    const std::vector<vexa::test::WindowCommand> commands {
        { "a new recipient's save",
            [this] {
                click(w->cmdNew);
                type(w->txtSSN, u"811223333"_s);
                type(w->txtFName, u"Pat"_s);
                type(w->txtLName, u"Oakes"_s);
                typeAddress(u"12 Elm St"_s, u"Springfield"_s);
                type(w->cboState, u"il"_s);
                type(w->txtZip, u"62704"_s);
            },
            [] {}, [this] { click(w->cmdNew); }, people, before + u",Oakes"_s },
        { "a recipient's save",
            [this] {
                pickRecipient(2);
                type(w->txtLName, u"Quenby-Hale"_s);
            },
            [] {}, [this] { click(w->cmdSave); }, people,
            QString(before).replace(u"Quenby"_s, u"Quenby-Hale"_s) },
        { "a recipient's deletion", [this] { pickRecipient(2); },
            [this] { prompts.expectMsgBox(u"Are you sure to delete this person?"_s, vbOK); },
            [this] { click(w->cmdDelete); }, people, QString(before).replace(u"Quenby,"_s, QString()), true },
    };
    const QString locked
        = u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo));
    for (const vexa::test::WindowCommand& command : commands) {
        SCOPED_TRACE(command.name);
        choosePayer(1);
        command.prepare();
        vexa::test::expectTheCommandWaitsForTheLock(
            demo, prompts, w, locked, command, [this](const QString& sql) { return text(sql); });
        prompts.verify();
        // The next command starts from the demonstration payer's recipients as shipped.
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND LNAME = 'Oakes'"_s);
        exec(u"UPDATE PERSON SET LNAME = 'Quenby' WHERE COMPANYID = 1 AND PERSID = 2"_s);
        reopen();
    }
}

namespace {

// The TIN's kind follows the TIN as the user types it, as on the form screens: a dash where only an
// EIN has one (after the second digit) turns the box to FID and stays, one where an SSN has one (after
// the third or the fifth) turns it to SSN, anywhere else the layout takes it. Nine digits pasted
// without their dashes are laid out in the shape of the box's kind.
TEST_F(RecipientWindow, ADashTypedOrNineDigitsPastedGiveTheTinItsKind)
{
    choosePayer(1);
    click(w->cmdNew);
    const auto toKind = [&](bool ssn) {
        if (w->chkSSN->isChecked() != ssn)
            click(w->chkSSN);
        enter(w->txtSSN);
    };
    const struct {
        const char* name;
        bool fromFid; // the box turned to FID before the keys
        QString keys, shown;
        bool ssn;
    } cases[] = {
        { "an EIN's dash on SSN", false, u"84-7771234"_s, u"84-7771234"_s, false },
        { "an SSN typed whole on SSN", false, u"123-45-6789"_s, u"123-45-6789"_s, true },
        { "an SSN's first dash on FID", true, u"123-45-6789"_s, u"123-45-6789"_s, true },
        { "an SSN's second dash alone on FID", true, u"12345-6789"_s, u"123-45-6789"_s, true },
        { "a dash where no TIN has one", false, u"8-47771234"_s, u"847-77-1234"_s, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toKind(!c.fromFid);
        keys(c.keys);
        EXPECT_EQ(QApplication::focusWidget(), w->txtSSN);
        EXPECT_EQ(w->txtSSN->text(), c.shown);
        EXPECT_EQ(w->chkSSN->isChecked(), c.ssn);
        EXPECT_EQ(w->chkSSN->text(), c.ssn ? u"SSN"_s : u"FID"_s);
        erase();
    }
    // Pasted with blanks around it (a space, a no-break space, a tab, as a copied cell brings them):
    // the TIN without them, of its shape's kind.
    const struct {
        QString pasted, shown;
        bool ssn;
    } spaced[] = { { u" 84-7771234"_s, u"84-7771234"_s, false }, { u"84-7771234 "_s, u"84-7771234"_s, false },
        { u"\u00A0847771234\t"_s, u"847-77-1234"_s, true },
        { u"\t801-24-0101\u3000"_s, u"801-24-0101"_s, true } };
    for (const auto& c : spaced) {
        SCOPED_TRACE(c.pasted.toStdString());
        toKind(true);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->txtSSN->text(), c.shown);
        EXPECT_EQ(w->chkSSN->isChecked(), c.ssn);
        erase();
    }
    for (const bool ssn : { true, false }) {
        SCOPED_TRACE(ssn ? "pasted on SSN" : "pasted on FID");
        toKind(ssn);
        QApplication::clipboard()->setText(u"847771234"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->txtSSN->text(), ssn ? u"847-77-1234"_s : u"84-7771234"_s);
        EXPECT_EQ(w->chkSSN->isChecked(), ssn);
        QApplication::clipboard()->setText(u"84-7771234"_s);
        erase();
        toKind(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w->txtSSN->text(), u"84-7771234"_s) << "an EIN pasted whole is an EIN";
        EXPECT_FALSE(w->chkSSN->isChecked());
        erase();
    }
    click(w->cmdDelete);
    EXPECT_EQ(w->cmdDelete->text(), u"&Delete"_s) << "the new recipient given up";
}

// A TIN an earlier version stored without its dashes is shown in the shape of the kind the recipient's
// record keeps, a person's as an SSN and a business's as an EIN, and one stored with a blank beside it
// without the blank; loading him asks nothing on leaving, and an unchanged Save stores the TIN shown on
// his record and every form of his.
TEST_F(RecipientWindow, ATinStoredWithoutDashesIsShownInItsKindsShapeAndAnUnchangedSaveStoresIt)
{
    const struct {
        int persId;
        QString bare, shown;
        bool ssn;
    } cases[] = { { 3, u"803450303"_s, u"803-45-0303"_s, true },
        { 4, u"365550242"_s, u"36-5550242"_s, false }, { 1, u"\u00A0801-24-0101"_s, u"801-24-0101"_s, true },
        { 2, u"802310202\t"_s, u"802-31-0202"_s, true } };
    std::vector<const vexa::forms::FormDescriptor*> forms;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!form.transmittal && form.party.hasRecipient() && form.receivesPropagation)
            forms.push_back(&form);
    const auto formsOf = [&](int persId, const QString& tin) {
        int held = 0;
        for (const vexa::forms::FormDescriptor* form : forms)
            held += value(u"SELECT COUNT(*) FROM [%1] WHERE COMPFEDID = 1 AND PERSID = ? AND [%2] = ?"_s.arg(
                              form->table, form->party.tinColumn),
                { persId, tin })
                        .toInt();
        return held;
    };
    for (const auto& c : cases) {
        const int held = formsOf(c.persId, c.shown);
        ASSERT_GT(held, 0) << c.persId;
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = ?"_s, { c.bare, c.persId });
        for (const vexa::forms::FormDescriptor* form : forms)
            exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                     form->table, form->party.tinColumn),
                { c.bare, c.persId });
        ASSERT_EQ(formsOf(c.persId, c.bare), held);
    }
    reopen();
    choosePayer(1);
    // Shown laid out, and left without a question: nothing was typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persId);
        pickRecipient(c.persId);
        EXPECT_EQ(w->txtSSN->text(), c.shown);
        EXPECT_EQ(w->chkSSN->isChecked(), c.ssn);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persId);
        pickRecipient(c.persId);
        const int held = formsOf(c.persId, c.bare);
        click(w->cmdSave);
        EXPECT_EQ(
            text(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { c.persId }), c.shown);
        EXPECT_EQ(
            value(u"SELECT CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { c.persId }).toInt(),
            c.ssn ? -1 : 0);
        EXPECT_EQ(formsOf(c.persId, c.shown), held) << "his forms take the TIN shown";
        EXPECT_EQ(formsOf(c.persId, c.bare), 0);
    }
}

// A kind a typed dash set goes when the box is emptied: the box takes the kind it held before the dash,
// SSN for a new recipient and his record's for one shown, and the digits typed next are laid out so; a
// kind chosen by a click stays.
TEST_F(RecipientWindow, AnEmptiedTinTakesBackTheKindItHeldBeforeItsDash)
{
    const struct {
        const char* name;
        int persId; // 0: a new recipient
        bool clickFirst; // the kind box clicked before the keys
        QString keys;
        bool typedSsn; // the kind the dash turned the box to
        int backspaces; // 0: the text selected and deleted
        bool emptiedSsn;
        QString after, shown;
    } cases[] = {
        { "an EIN typed on SSN, ten Backspaces", 0, false, u"46-1234567"_s, false, 10, true, u"521660201"_s,
            u"521-66-0201"_s },
        { "an EIN typed on SSN, erased", 0, false, u"46-1234567"_s, false, 0, true, u"521660201"_s,
            u"521-66-0201"_s },
        { "an SSN typed on FID clicked", 0, true, u"123-45-6789"_s, true, 11, false, u"521660201"_s,
            u"52-1660201"_s },
        { "an SSN typed over a business's EIN", 4, false, u"123-45-6789"_s, true, 0, false, u"365550242"_s,
            u"36-5550242"_s },
        { "an EIN typed over a person's SSN", 3, false, u"80-3450303"_s, false, 0, true, u"803450303"_s,
            u"803-45-0303"_s },
    };
    choosePayer(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterTinOf(c.persId, c.clickFirst);
        erase();
        keys(c.keys);
        EXPECT_EQ(w->txtSSN->text(), c.keys);
        EXPECT_EQ(w->chkSSN->isChecked(), c.typedSsn);
        if (c.backspaces == 0)
            erase();
        for (int i = 0; i < c.backspaces; ++i)
            QTest::keyClick(w->txtSSN, Qt::Key_Backspace);
        EXPECT_TRUE(w->txtSSN->text().isEmpty());
        EXPECT_EQ(w->chkSSN->isChecked(), c.emptiedSsn);
        EXPECT_EQ(w->chkSSN->text(), c.emptiedSsn ? u"SSN"_s : u"FID"_s);
        keys(c.after);
        EXPECT_EQ(w->txtSSN->text(), c.shown);
        EXPECT_EQ(w->chkSSN->isChecked(), c.emptiedSsn);
        if (c.persId) {
            // His own TIN typed back: saved unchanged, his kind kept.
            click(w->cmdSave);
            EXPECT_EQ(text(u"SELECT CHKSSN || '|' || SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
                          { c.persId }),
                (c.emptiedSsn ? u"-1|"_s : u"0|"_s) + c.shown);
        } else {
            erase();
            click(w->cmdDelete);
        }
    }
    // A click after the dash chooses the kind: it stays.
    click(w->cmdNew);
    enter(w->txtSSN);
    keys(u"46-"_s);
    ASSERT_FALSE(w->chkSSN->isChecked());
    click(w->chkSSN);
    click(w->chkSSN);
    enter(w->txtSSN);
    erase();
    EXPECT_FALSE(w->chkSSN->isChecked()) << "a kind chosen by a click stays";
    click(w->cmdDelete);
}

// A whole TIN typed over is a new one, as though erased first: a kind a typed dash set goes back
// before the keys or the paste replacing it are laid out, SSN for a new recipient and his record's for
// one shown; a kind chosen by a click stays. The recipient is saved under the TIN and kind shown.
TEST_F(RecipientWindow, ATinTypedOverWholeTakesBackTheKindItHeldBeforeItsDash)
{
    const struct {
        const char* name;
        int persId; // 0: a new recipient
        bool clickFirst; // the kind box clicked before the keys
        QString keys; // typed first, then all of it selected by Home and Shift+End
        bool paste; // the new text pasted, else typed
        QString over, shown;
        bool ssn;
    } cases[] = {
        { "an EIN typed on SSN, typed over", 0, false, u"46-1234567"_s, false, u"521660201"_s,
            u"521-66-0201"_s, true },
        { "an EIN typed on SSN, pasted over", 0, false, u"46-1234567"_s, true, u"521660201"_s,
            u"521-66-0201"_s, true },
        { "an SSN typed on FID clicked, typed over", 0, true, u"123-45-6789"_s, false, u"521660201"_s,
            u"52-1660201"_s, false },
        { "a business's EIN typed over", 4, false, {}, false, u"365550242"_s, u"36-5550242"_s, false },
        { "an SSN's dash typed over a business's EIN, typed over", 4, false, u"123-"_s, false, u"365550242"_s,
            u"36-5550242"_s, false },
        { "an EIN typed over a person's SSN, pasted over", 3, false, u"80-3450303"_s, true, u"803450303"_s,
            u"803-45-0303"_s, true },
    };
    choosePayer(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterTinOf(c.persId, c.clickFirst);
        if (!c.keys.isEmpty()) {
            erase();
            typeAhead(c.keys);
            ASSERT_EQ(w->txtSSN->text(), c.keys);
        }
        QTest::keyClick(w->txtSSN, Qt::Key_Home);
        QTest::keyClick(w->txtSSN, Qt::Key_End, Qt::ShiftModifier);
        if (c.paste) {
            QApplication::clipboard()->setText(c.over);
            QTest::keyClick(w->txtSSN, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeAhead(c.over);
        }
        EXPECT_EQ(w->txtSSN->text(), c.shown);
        EXPECT_EQ(w->chkSSN->isChecked(), c.ssn);
        EXPECT_EQ(w->chkSSN->text(), c.ssn ? u"SSN"_s : u"FID"_s);
        if (!c.persId) {
            type(w->txtFName, u"Pat"_s);
            type(w->txtLName, u"Over"_s);
            typeAddress(u"12 Elm St"_s, u"Springfield"_s);
            type(w->cboState, u"IL"_s);
            type(w->txtZip, u"62706"_s);
        }
        click(c.persId ? w->cmdSave : w->cmdNew);
        EXPECT_EQ(text(u"SELECT CHKSSN FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { c.shown }),
            c.ssn ? u"-1"_s : u"0"_s)
            << "saved under the TIN shown, of its kind";
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND LNAME = 'Over'"_s);
    }
}

// The TIN kind's caption names the kind of the recipient shown after every change of the box, a
// recipient loaded included; loading him is no edit: the next pick and the Close ask nothing.
TEST_F(RecipientWindow, TheTinKindsCaptionFollowsTheRecipientLoaded)
{
    ASSERT_EQ(text(u"SELECT CHKSSN || '|' || SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 4"_s),
        u"0|36-5550242"_s);
    choosePayer(1);
    const vexa::test::TableSnapshot persons = snapshot(u"PERSON"_s);
    pickRecipient(3);
    EXPECT_TRUE(w->chkSSN->isChecked());
    EXPECT_EQ(w->chkSSN->text(), u"SSN:"_s) << "no change of the box yet";
    pickRecipient(4);
    EXPECT_FALSE(w->chkSSN->isChecked());
    EXPECT_EQ(w->chkSSN->text(), u"FID"_s);
    EXPECT_EQ(w->txtSSN->text(), u"36-5550242"_s);
    pickRecipient(3);
    EXPECT_TRUE(w->chkSSN->isChecked());
    EXPECT_EQ(w->chkSSN->text(), u"SSN"_s);
    EXPECT_EQ(w->txtSSN->text(), u"803-45-0303"_s);
    pickRecipient(4);
    EXPECT_EQ(w->chkSSN->text(), u"FID"_s);
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_TRUE(vexa::test::sameRows(persons, snapshot(u"PERSON"_s)));
}

// The system refuses the window's writes (a disk or a network that failed): the save says so and keeps
// nothing. Another recipient picked, No to the question, cannot be read while the change the disk left
// half done cannot be undone: that is said, and the window stays on the recipient it showed, his number,
// the list and its text back on him, the boxes as they read, his typing still an edit. Once the disk
// mends, the pick asks again and goes through.
TEST_F(RecipientWindow, ARecipientPickedThatCannotBeReadLeavesTheWindowOnTheOneShown)
{
    const auto failing = reopenOnAFailingDisk();
    vexa::test::FailingDisk& disk = *failing;
    const QString file = QDir::toNativeSeparators(demo);
    const QString failed = u"The database %1 could not be written: the disk or the network failed. Nothing "
                           "was saved."_s.arg(file);
    const QString unread = u"The database %1 could not be read: the disk or the network failed. The "
                           "employee/payee picked could not be shown."_s.arg(file);
    const QString ask = u"Save the changes to Marisol T Quenby first?"_s;
    choosePayer(1);
    pickRecipient(2);
    const vexa::test::TableSnapshot persons = snapshot(u"PERSON"_s);
    enter(w->txtAddress1);
    erase();
    keys(u"9 Birch Rd"_s);
    disk.failWrites();
    prompts.expectMsgBox(failed, vbOK);
    click(w->cmdSave);
    prompts.verify();
    const auto shown = [this] {
        QStringList boxes { w->txtPersID->text(), w->txtLookup->text(), w->pnlCount->text(),
            QString::number(w->cboLookup->currentIndex()) };
        for (const QLineEdit* b :
            { w->txtSSN, w->txtFName, w->txtLName, w->txtAddress1, w->txtCity, w->txtZip })
            boxes << b->text();
        return boxes;
    };
    const QStringList before = shown();
    ASSERT_EQ(before.value(0), u"2"_s);

    prompts.expectMsgBox(ask, vbNo);
    prompts.expectMsgBox(unread, vbOK);
    pickRecipient(1);
    prompts.verify();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(w->cboLookup->currentIndex(), vexa::ui::indexOfKey(w->cboLookup, 2));
    EXPECT_EQ(w->txtLookup->text(), w->cboLookup->itemText(w->cboLookup->currentIndex()));
    EXPECT_TRUE(w->txtAddress1->isEnabled());

    disk.heal();
    prompts.expectMsgBox(ask, vbNo);
    pickRecipient(1);
    prompts.verify();
    EXPECT_EQ(w->txtPersID->text(), u"1"_s);
    EXPECT_EQ(w->txtAddress1->text(), u"18 Invented Court"_s);
    EXPECT_TRUE(vexa::test::sameRows(persons, snapshot(u"PERSON"_s)));
}

// A disk or a share that fails one read of a recipient's deletion and then reads again: the deletion
// names the failed read, not a damaged file, and keeps him and his forms; the next Delete takes him.
TEST_F(RecipientWindow, AReadThatFailsOnceIsAFailedReadAndTheNextDeleteTakesHim)
{
    const auto failing = reopenOnAFailingDisk();
    vexa::test::FailingDisk& disk = *failing;
    const QString sure = u"Are you sure to delete this person?"_s;
    const QString his = u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s;
    choosePayer(1);
    pickRecipient(2);
    const vexa::test::TableSnapshot persons = snapshot(u"PERSON"_s);
    const vexa::test::TableSnapshot forms = snapshot(u"W2"_s);

    // The read of what the delete would take fails: nothing is asked, and nothing goes.
    disk.failNextRead();
    prompts.expectMsgBox(u"The database %1 could not be read: the disk or the network failed. Nothing was "
                         "deleted."_s.arg(QDir::toNativeSeparators(demo)),
        vbOK);
    click(w->cmdDelete);
    prompts.verify();
    EXPECT_EQ(w->txtPersID->text(), u"2"_s);
    EXPECT_TRUE(vexa::test::sameRows(persons, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(forms, snapshot(u"W2"_s)));

    prompts.expectMsgBox(sure, vbOK);
    click(w->cmdDelete);
    prompts.verify();
    EXPECT_EQ(text(his), u"0"_s);
}

} // namespace
