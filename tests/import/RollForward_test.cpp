// The roll-forward of last year's payers: the rules that turn a Filer row into a payer, and the two
// commands checked by comparing the tables they touch before and after.
#include "import/LastYearFiles.h"
#include "import/RollForward.h"

#include "forms/records/PayerStateIDs.h"
#include "payers/modCompany.h"

#include "support/DatabaseTest.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace vexa::import;

namespace {

TEST(RollForwardRules, SplitsTheContactText)
{
    struct Case {
        QString text;
        QString name;
        QString telephone;
    };
    const Case cases[] = {
        { u"Ann Lee (212) 555-1212"_s, u"Ann Lee"_s, u"(212) 555-1212"_s },
        { u"   Ann Lee   "_s, u"Ann Lee"_s, {} },
        { u"Ann (212) 555-1212 ext 44"_s, u"Ann"_s, u"(212) 555-1212"_s },
        { u"Ann Lee (212)"_s, u"Ann Lee"_s, u"(212)"_s },
        { {}, {}, {} },
    };
    for (const Case& c : cases) {
        const ContactParts parts = splitContact(c.text);
        EXPECT_EQ(parts.name, c.name) << c.text.toStdString();
        EXPECT_EQ(parts.telephone, c.telephone) << c.text.toStdString();
    }
}

TEST(RollForwardRules, TakesTheFirstStateNumberAndTheKindAndCountry)
{
    struct Case {
        QString text;
        QString state;
        QString number;
    };
    const Case cases[] = {
        { u"NY 123456 NJ 999"_s, u"NY"_s, u"123456"_s },
        { u"MA0042"_s, u"MA"_s, u"0042"_s },
        { u"CA   77-1  "_s, u"CA"_s, u"77-1"_s },
        { u"TX"_s, u"TX"_s, {} },
        { {}, {}, {} },
    };
    for (const Case& c : cases) {
        const StateIdParts parts = splitStateIds(c.text);
        EXPECT_EQ(parts.state, c.state) << c.text.toStdString();
        EXPECT_EQ(parts.number, c.number) << c.text.toStdString();
    }

    EXPECT_EQ(payerTypeOf({ u"TRUE"_s, {}, {}, {}, {}, {}, u"TRUE"_s }), u"941 (Regular)"_s);
    EXPECT_EQ(payerTypeOf({ u"FALSE"_s, {}, {}, {}, {}, {}, u"true"_s }), u"944 (Annual)"_s);
    EXPECT_EQ(payerTypeOf({ {}, {}, {}, u"True"_s }), u"Household Employer"_s);
    EXPECT_EQ(payerTypeOf({ u"yes"_s, u"-1"_s }), QString());

    EXPECT_EQ(countryCodeOf(u"USA"_s), QString());
    EXPECT_EQ(countryCodeOf(u"Canada"_s), u"CA"_s);
    EXPECT_EQ(countryCodeOf(u"Other"_s), u"OC"_s);
    EXPECT_EQ(countryCodeOf(u"IV"_s), u"IV"_s);
    EXPECT_EQ(countryCodeOf(QString()), QString());
    // A code as the country code reader reads it: the United States by its code too, any in capitals.
    EXPECT_EQ(countryCodeOf(u"US"_s), QString());
    EXPECT_EQ(countryCodeOf(u" us "_s), QString());
    EXPECT_EQ(countryCodeOf(u"uk"_s), u"UK"_s);
    EXPECT_EQ(countryCodeOf(u"zz"_s), u"ZZ"_s);
    // The reader of last year's files judges a State and Zip where the roll-forward puts them.
    for (const auto& [code, address] : { std::pair { u"US"_s, LastYearRoom::Address::Home },
             std::pair { u"USA"_s, LastYearRoom::Address::Home },
             std::pair { u"uk"_s, LastYearRoom::Address::Abroad } })
        EXPECT_EQ(LastYearRoom::addressOf({ u"Filer"_s, { { u"CountryCode"_s, code } } }), address)
            << code.toStdString();
}

class RollForwardTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const QString& name : { u"Filers.xml"_s, u"Recipients.xml"_s })
            ASSERT_TRUE(QFile::copy(
                vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s + name, filePath(name)));
        ASSERT_TRUE(loadLastYearFiles(dir.path()).ok);
        // This year's payers: last year's Alpha Works (letter case aside), and another office of Zeta's
        // EIN. The first lacks what a roll-forward fills in for its own payers, and must keep lacking it.
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Address1, OfficeCode, CountryCode, "
             u"State) "
             "VALUES (7, '98-7654321', NULL, 'ALPHA WORKS', '1 first ave', '0009', 'CA', 'ON')"_s);
        exec(
            u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Address1, OfficeCode, Type, Kind) "
            "VALUES (3, '12-3456789', '', 'Zeta Montreal', '1 Other St', '0003', '941 (Regular)', 'None Apply')"_s);
        exec(
            u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('98-7654321', 'ALPHA WORKS', 'MA', '1')"_s);
    }

    QStringList added(const vexa::test::TableSnapshot& before, const vexa::test::TableSnapshot& after)
    {
        QStringList rows;
        for (const QString& line : vexa::test::differingRows(before, after)) {
            EXPECT_TRUE(line.startsWith(u"added"_s)) << line.toStdString();
            rows << line;
        }
        return rows;
    }

    static constexpr const char16_t* kPayer
        = u"SELECT COMPANYID, Comp_ID, E_SSN, SelComp, OfficeCode, Name, Name2, Address1, City, State, Zip, "
          "Province, PostalCode, CountryCode, CountryName, CONTACTNAME, Telephone, Fax, Email, Type, Kind "
          "FROM COMPANY WHERE COMPANYID = ?";
    QString payer(int companyId)
    {
        return vexa::test::rowsOf(handle(), QString::fromUtf16(kPayer), { companyId }).value(0);
    }

    // Last year's second payer rolled forward anew (as payer 8), its Filer row first put back as it was
    // delivered (kept in FilerKept) and then changed by `update` with `params`.
    void rollSecondPayerForward(const QString& update, const QVariantList& params)
    {
        exec(u"DELETE FROM COMPANY WHERE COMPANYID = 8"_s);
        exec(u"DELETE FROM Filer WHERE FilerID = 2"_s);
        exec(u"INSERT INTO Filer SELECT * FROM FilerKept"_s);
        exec(update, params);
        lastRun = rollForwardPayer(2);
        ASSERT_TRUE(lastRun.ok) << lastRun.message.toStdString();
        ASSERT_EQ(lastRun.added, 1);
    }
    RollForwardResult lastRun;
};

TEST_F(RollForwardTest, AllPayersAddsTheNewPayersWithTheirStateNumbersAndEmptiesFiler)
{
    const auto company = snapshot(u"COMPANY"_s);
    const auto stateIds = snapshot(u"StateID"_s);
    const auto recipients = snapshot(u"Recipient"_s);
    const auto person = snapshot(u"PERSON"_s);

    const RollForwardResult result = rollForwardAllPayers();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.existing, 1);

    EXPECT_EQ(added(company, snapshot(u"COMPANY"_s)).size(), 2) << "the payers there keep every value";
    EXPECT_EQ(payer(8),
        u"8||123-45-6789|-1|0001|Joe\u2019s O\"Brien Bakery|Joe O\"Brien|5 Elm St|Albany|NY|12207|||||"
        "Joe O\"Brien||||941 (Regular)|None Apply"_s);
    EXPECT_EQ(payer(9),
        u"9|12-3456789||0|0004|Zeta Caf\u00e9 Inc||10 Rue Principale||||QC|H2X 1Y4|CA|Canada|Ann Lee|"
        "(212) 555-1212||ann@zeta.example|944 (Annual)|None Apply"_s);
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT Comp_ID, CompName, State, StateID FROM StateID "
                  "WHERE rowid > (SELECT MIN(rowid) FROM StateID) ORDER BY rowid"_s),
        (QStringList {
            u"123-45-6789|Joe\u2019s O\"Brien Bakery||"_s, u"12-3456789|Zeta Caf\u00e9 Inc|NY|123456"_s }))
        << "the existing payer's state number is not added again";
    EXPECT_EQ(added(stateIds, snapshot(u"StateID"_s)).size(), 2);
    EXPECT_EQ(count(u"Filer"_s), 0);
    EXPECT_TRUE(vexa::test::sameRows(recipients, snapshot(u"Recipient"_s)));
    EXPECT_TRUE(vexa::test::sameRows(person, snapshot(u"PERSON"_s)));
}

TEST_F(RollForwardTest, SinglePayerTakesTheChosenOneAndDropsItFromFiler)
{
    exec(u"UPDATE Filer SET CountryCode = 'IV' WHERE FilerID = 2"_s);
    const auto company = snapshot(u"COMPANY"_s);

    RollForwardResult result = rollForwardPayer(2);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(added(company, snapshot(u"COMPANY"_s)).size(), 1);
    EXPECT_EQ(
        value(u"SELECT CountryName || '|' || Province || '|' || PostalCode || '|' || State FROM COMPANY "
              "WHERE COMPANYID = 8"_s)
            .toString(),
        u"Cote d\"Ivoire|NY|12207|"_s);
    // The payer window finds his entry of its country list by the code and name stored.
    const QStringList entries = modCompany::countryList();
    const int entry = modCompany::storedCountryEntry(entries,
        value(u"SELECT CountryCode FROM COMPANY WHERE COMPANYID = 8"_s).toString(),
        value(u"SELECT CountryName FROM COMPANY WHERE COMPANYID = 8"_s).toString());
    ASSERT_GE(entry, 0);
    EXPECT_TRUE(entries.at(entry).startsWith(u"Cote d'Ivoire    --  IV"_s));
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT FilerID FROM Filer ORDER BY FilerID"_s),
        (QStringList { u"1"_s, u"3"_s, u"4"_s }));

    // A payer that exists this year leaves Filer and adds nothing.
    const auto companyNow = snapshot(u"COMPANY"_s);
    const auto stateIds = snapshot(u"StateID"_s);
    result = rollForwardPayer(1);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.existing, 1);
    EXPECT_TRUE(vexa::test::sameRows(companyNow, snapshot(u"COMPANY"_s)));
    EXPECT_TRUE(vexa::test::sameRows(stateIds, snapshot(u"StateID"_s)));
    EXPECT_EQ(count(u"Filer"_s, u"FilerID = 1"_s), 0);

    // One gone meanwhile, or one without a TIN: a message, nothing changed.
    const auto filers = snapshot(u"Filer"_s);
    for (const qint64 gone : { 2, 3 }) {
        result = rollForwardPayer(gone);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, u"The payer chosen is no longer among last year's payers."_s);
    }
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_TRUE(vexa::test::sameRows(companyNow, snapshot(u"COMPANY"_s)));
}

// Last year's ZIP code is read as the payer window reads one; a ZIP code it refuses comes over as it
// was, for the user to mend in the payer window (whose Save names it) before the e-file takes it.
TEST_F(RollForwardTest, AZipCodeIsReadAsThePayerWindowReadsIt)
{
    exec(u"CREATE TABLE FilerKept AS SELECT * FROM Filer WHERE FilerID = 2"_s);
    const struct {
        QString lastYear, stored;
    } cases[] = {
        { u"12207-1234"_s, u"12207-1234"_s },
        { u" 12207 "_s, u"12207"_s },
        { u"12207-"_s, u"12207-"_s },
        { u"122071234"_s, u"122071234"_s },
        { u"12207-12345"_s, u"12207-12345"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastYear.toStdString());
        ASSERT_NO_FATAL_FAILURE(
            rollSecondPayerForward(u"UPDATE Filer SET Zip = ? WHERE FilerID = 2"_s, { c.lastYear }));
        EXPECT_EQ(value(u"SELECT Zip || '|' || PostalCode FROM COMPANY WHERE COMPANYID = 8"_s).toString(),
            c.stored + u'|');
    }
}

// A Canadian payer's province comes over by its code, as every path stores it, whether last year named
// it or gave its code; another country's locale comes over as it was.
TEST_F(RollForwardTest, AProvinceComesOverByItsCode)
{
    exec(u"CREATE TABLE FilerKept AS SELECT * FROM Filer WHERE FilerID = 2"_s);
    const struct {
        QString country, lastYear, stored;
    } cases[] = {
        { u"Canada"_s, u"Quebec"_s, u"QC"_s },
        { u"Canada"_s, u"qc"_s, u"QC"_s },
        { u"Other"_s, u"Quebec"_s, u"Quebec"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.country + u' ' + c.lastYear).toStdString());
        ASSERT_NO_FATAL_FAILURE(rollSecondPayerForward(
            u"UPDATE Filer SET CountryCode = ?, State = ?, Zip = 'H2X 1Y4' WHERE FilerID = 2"_s,
            { c.country, c.lastYear }));
        EXPECT_EQ(value(u"SELECT Province FROM COMPANY WHERE COMPANYID = 8"_s).toString(), c.stored);
    }
}

// A payer's e-mail comes over as last year's file wrote it, its apostrophe too, as his window, his W-3
// and his 1096 keep one; the loader masks every text of the file on its way into Filer.
TEST_F(RollForwardTest, AnEmailComesOverAsLastYearWroteIt)
{
    exec(u"CREATE TABLE FilerKept AS SELECT * FROM Filer WHERE FilerID = 2"_s);
    const struct {
        QString lastYear, stored;
    } cases[] = {
        { u"r.o'dell@zeta.example"_s, u"r.o'dell@zeta.example"_s },
        { u" o'dell's@zeta.example "_s, u"o'dell's@zeta.example"_s },
        { u"\"ann o'dell\"@zeta.example"_s, u"\"ann o'dell\"@zeta.example"_s },
        { u"ann@zeta.example"_s, u"ann@zeta.example"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastYear.toStdString());
        ASSERT_NO_FATAL_FAILURE(rollSecondPayerForward(
            u"UPDATE Filer SET Email = ? WHERE FilerID = 2"_s, { lastYearValue(c.lastYear, {}) }));
        EXPECT_EQ(value(u"SELECT Email FROM COMPANY WHERE COMPANYID = 8"_s).toString(), c.stored);
    }
}

// A country code the list does not hold comes over as last year wrote it, with the rest of the address
// and without a name, and the run names the payer and the code and says what to do; a code the list
// holds takes its name, and the run says nothing of it.
TEST_F(RollForwardTest, ACountryTheListDoesNotHoldIsKeptAndNamed)
{
    exec(u"CREATE TABLE FilerKept AS SELECT * FROM Filer WHERE FilerID = 2"_s);
    const struct {
        QString lastYear, stored;
        bool named;
    } cases[] = {
        { u"ZZ"_s, u"ZZ||Albany|Lazio|00100||"_s, true },
        { u"IV"_s, u"IV|Cote d\"Ivoire|Albany|Lazio|00100||"_s, false },
        { u"Other"_s, u"OC|Other Countries|Albany|Lazio|00100||"_s, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastYear.toStdString());
        ASSERT_NO_FATAL_FAILURE(rollSecondPayerForward(
            u"UPDATE Filer SET CountryCode = ?, State = 'Lazio', Zip = '00100' WHERE FilerID = 2"_s,
            { c.lastYear }));
        EXPECT_EQ(value(u"SELECT CountryCode || '|' || CountryName || '|' || City || '|' || Province || '|' "
                        "|| PostalCode || '|' || State || '|' || Zip FROM COMPANY WHERE COMPANYID = 8"_s)
                      .toString(),
            c.stored);
        if (c.named)
            EXPECT_EQ(rollForwardNotes(lastRun),
                u"Joe\u2019s O'Brien Bakery: last year's country code ZZ is not in the country list. The "
                u"payer "
                "was imported with that code and the rest of the address as it was, without a country name.\n"
                "Choose the country from the list in the Company/Payer window before the payer's forms are "
                "printed or e-filed."_s);
        else
            EXPECT_TRUE(rollForwardNotes(lastRun).isEmpty());
    }
}

// Last year's payers of every kind of address, from a file as last year's edition writes it: a code in
// small letters is stored as the country code reader reads it and takes its country's name; the United
// States by its code is a US address, his state in capitals; an address abroad without what the payer
// window asks of one (a postal code, a province, a locale) comes over as it was, nothing made up, and the
// run names each such payer with what is missing and what to do.
TEST_F(RollForwardTest, EachKindOfAddressIsStoredAsThePayerWindowReadsIt)
{
    QFile::remove(filePath(u"Filers.xml"_s));
    ASSERT_TRUE(QFile::copy(vexa::test::sourceFolder() + u"/tests/import/fixtures/FilersAbroad.xml"_s,
        filePath(u"Filers.xml"_s)));
    ASSERT_TRUE(loadLastYearFiles(dir.path()).ok);

    const RollForwardResult run = rollForwardAllPayers();
    ASSERT_TRUE(run.ok) << run.message.toStdString();
    EXPECT_EQ(
        vexa::test::rowsOf(handle(),
            u"SELECT Name, City, State, Zip, Province, PostalCode, CountryCode, CountryName FROM COMPANY "
            "WHERE Comp_ID LIKE '21-%' ORDER BY Comp_ID"_s),
        (QStringList { u"Brit Ltd|London|||Greater London|SW1A 1AA|UK|United Kingdom"_s,
            u"Rodez SA|Rodez|||Aveyron||FR|France"_s, u"Spring Co|Springfield|IL|62701||||"_s,
            u"Ottawa Inc|Ottawa||||K1A 0B1|CA|Canada"_s, u"Nowhere Sarl|Abidjan|||||OC|Other Countries"_s }));
    EXPECT_EQ(rollForwardNotes(run),
        u"Nowhere Sarl: last year's address abroad has no locale or postal code. The payer was imported with "
        "the rest of the address as it was.\n"
        "Ottawa Inc: last year's address abroad has no province. The payer was imported with the rest of the "
        "address as it was.\n"
        "Rodez SA: last year's address abroad has no postal code. The payer was imported with the rest of "
        "the "
        "address as it was.\n"
        "Enter what is missing in the Company/Payer window, which saves the payer once his address is whole, "
        "before the payer's forms are printed or e-filed."_s);
}

// Two offices of one EIN rolled forward with different numbers for one state: the number the EIN holds
// first stays its only one for that state, as the payer window keeps it, so that no office's W-3 shows
// a number other than the one his EIN holds; the run names the payer, the state and the number left
// out. An office with the same number is stored beside it.
TEST_F(RollForwardTest, TwoOfficesOfOneEinKeepOneNumberForAState)
{
    const auto office = [this](const QString& name, const QString& street, const QString& stateIds) {
        exec(u"CREATE TABLE FilerKept AS SELECT * FROM Filer WHERE NameLine1 LIKE 'Zeta%'"_s);
        exec(u"UPDATE FilerKept SET FilerID = (SELECT MAX(FilerID) + 1 FROM Filer), NameLine1 = ?, "
             "Address1 = ?, StateIds = ?"_s,
            { name, street, stateIds });
        exec(u"INSERT INTO Filer SELECT * FROM FilerKept"_s);
        exec(u"DROP TABLE FilerKept"_s);
    };
    office(u"Zeta Laval"_s, u"9 Laval Rd"_s, u"NY 777-1"_s);
    office(u"Zeta Quebec"_s, u"3 Grande Allee"_s, u"NY 123456"_s);
    const auto company = snapshot(u"COMPANY"_s);

    const RollForwardResult result = rollForwardAllPayers();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(added(company, snapshot(u"COMPANY"_s)).size(), 4) << "every office is added";
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT CompName, StateID FROM StateID WHERE Comp_ID = '12-3456789' AND State = 'NY' "
                  "ORDER BY rowid"_s),
        (QStringList { u"Zeta Caf\u00e9 Inc|123456"_s, u"Zeta Quebec|123456"_s }));
    EXPECT_EQ(modCompany::firstStateId(u"12-3456789"_s, u"NY"_s), u"123456"_s);
    ASSERT_EQ(result.stateIdsLeftOut.size(), 1);
    EXPECT_EQ(stateIdsLeftOutMessage(result),
        u"Zeta Laval: the state ID 777-1 for NY was not imported, since the Federal ID 12-3456789 already "
        "has the state ID 123456 for NY.\nA Federal ID or SSN keeps one state ID for each state. Correct it "
        "in the State ID window if another number is the right one."_s);

    // A run that leaves none out says nothing of them.
    EXPECT_TRUE(stateIdsLeftOutMessage(RollForwardResult {}).isEmpty());
}

TEST_F(RollForwardTest, AFailureLeavesEveryTableAsItWas)
{
    exec(u"ALTER TABLE StateID RENAME TO StateIDGone"_s);
    const auto company = snapshot(u"COMPANY"_s);
    const auto filers = snapshot(u"Filer"_s);
    expectedFailures = 1;
    const RollForwardResult result = rollForwardAllPayers();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
        u"Last year's payers could not be imported: the database refused a change. Nothing was imported."_s);
    EXPECT_TRUE(vexa::test::sameRows(company, snapshot(u"COMPANY"_s)));
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
}

} // namespace
