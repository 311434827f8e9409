/*
 * Runs the payer code against a test database, from storing and validating payers to listing,
 * showing and stepping through them. A test usually takes a complete US payer from usaPayer,
 * spoils or changes a field or two, passes the form or the record made from it to the code, then
 * checks the result and the COMPANY rows. Both fixtures build on PayerFixture and add scripted
 * message boxes. Forms are passed by reference and altered by the calls, so flags such as
 * chkChgMade and chkNewRec carry over from one step to the next.
 */
#include "PayerFixture.h"
#include "support/OtherProgram.h"

#include "payers/PayerPropagation.h"

using namespace Qt::StringLiterals;
using namespace modCompany;
using namespace vexa::prompts;

namespace {

class PayerRecord : public vexa::test::PayerFixture {
protected:
    // Answers the message boxes the payer code shows. A test names the text, the answer and, where
    // it matters, the title before the call that brings the box up.
    vexa::test::TestPrompts prompts;
};

TEST_F(PayerRecord, NewPayerIsStoredWithOfficeCodesCountedPerName)
{
    // The insert fills in the office code and turns the form into one of an existing payer, yet
    // leaves chkChgMade set: the form still counts as having a change to save.
    PayerForm a = insertPayer(usaPayer(u"O'Hara Farms"_s, u"1"_s));
    EXPECT_EQ(a.txtOfficeCode, u"0001"_s);
    EXPECT_TRUE(a.chkChgMade);
    EXPECT_FALSE(a.chkNewRec);

    PayerForm b = usaPayer(u"O'Hara Farms"_s, u"2"_s);
    b.txtAddress1 = u"2 Side St"_s;
    b.chkSelComp = true; // an EIN payer is never self-employed
    b = insertPayer(b);
    EXPECT_EQ(b.txtOfficeCode, u"0002"_s);

    // The apostrophe of the name is stored as a double quote, and the last column is 0 although
    // chkSelComp was set.
    EXPECT_EQ(dump(u"COMPANY"_s, u"COMPANYID = 2"_s),
        QStringList { u"2|47-1234567||O\"Hara Farms||0002|2 Side St||(864) 209-7351||Greenville|SC|29601|||||"
                      "Pat Doe|pat@example.com|941 (Regular)|None Apply|0"_s });
    // The name is asked for with its apostrophe and still finds the rows stored with a double
    // quote.
    EXPECT_EQ(NextOfficeCode(u"O'Hara Farms"_s), u"0003"_s);
    EXPECT_EQ(NextOfficeCode(u"Nobody"_s), u"0001"_s);
    // With the codes 0001 and 0009 in use the next one is 0010. It follows from the codes, not
    // from the number of rows, which would give 0003.
    exec(u"UPDATE COMPANY SET OfficeCode = '0009' WHERE COMPANYID = 2"_s);
    EXPECT_EQ(NextOfficeCode(u"O'Hara Farms"_s), u"0010"_s);
}

TEST_F(PayerRecord, SsnPayerHasNoKindsAndHintsAreNotStoredWhenNothingWasPicked)
{
    PayerForm f = usaPayer(u"Solo"_s, u"1"_s);
    f.txtFedID.clear();
    f.txtSSN = u"212-45-6788"_s;
    insertPayer(f);
    // COALESCE makes NULL and an empty text alike, so the check holds whichever of them is stored.
    EXPECT_EQ(text(u"SELECT COALESCE(Type, '') || '/' || COALESCE(Kind, '') FROM COMPANY"_s), u"/"_s);

    // This payer keeps its EIN, so the empty type and kind come from the hints being dropped and
    // not from the SSN rule above.
    PayerForm g = usaPayer(u"Hinted"_s, u"2"_s);
    g.cboType = typeHint();
    g.cboKind = kindHint();
    insertPayer(g);
    EXPECT_EQ(
        text(u"SELECT COALESCE(Type, '') || '/' || COALESCE(Kind, '') FROM COMPANY WHERE COMPANYID = 2"_s),
        u"/"_s);
}

TEST_F(PayerRecord, NewChecksShowTheFirstMissingItem)
{
    // One way to spoil a complete form, with the message and title that must answer it.
    struct Case {
        std::function<void(PayerForm&)> change;
        const char16_t* message;
        const char16_t* title;
    };
    // The address fields share one message, so the title tells which of them is missing. The
    // Canadian and foreign cases only switch the group: the US state and zip stay in the form and
    // do not make up for the missing province or postal code. The phone case is one digit short.
    const Case cases[] = {
        { [](PayerForm& f) { f.txtCoName.clear(); }, u"Please enter a name for the payer.",
            u"Payer Name Required" },
        { [](PayerForm& f) { f.txtAddress1 = u"  "_s; }, u"Please fill in full address for the payer.",
            u"Address Required" },
        { [](PayerForm& f) { f.txtCity.clear(); }, u"Please fill in full address for the payer.",
            u"City Required" },
        { [](PayerForm& f) { f.cboState.clear(); }, u"Please select a valid State.", u"State Required" },
        { [](PayerForm& f) { f.txtZip.clear(); }, u"Please fill in full address for the payer.",
            u"Zip Code Required" },
        { [](PayerForm& f) {
             f.groupIndex = GroupCanada;
             f.cboCountryList = u"Canada"_s;
         },
            u"Please select a valid Province.", u"Province Required" },
        { [](PayerForm& f) {
             f.groupIndex = GroupOther;
             f.txtLocale = u"Jalisco"_s;
         },
            u"Please fill in full address for the payer.", u"Postal Required" },
        { [](PayerForm& f) { f.txtPhone = u"(864) 209-735"_s; }, u"Please enter a valid phone number.",
            u"Telephone Required" },
        { [](PayerForm& f) { f.txtContactName.clear(); }, u"Please enter Contact name for the payer.",
            u"Contact Name Required" },
    };
    for (const Case& c : cases) {
        PayerForm f = usaPayer(u"Acme"_s, u"1"_s);
        c.change(f);
        prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK, QString::fromUtf16(c.title));
        const NewPayerResult r = SaveNewPayer(f);
        EXPECT_FALSE(r.inserted);
        EXPECT_TRUE(r.startBlink);
        EXPECT_EQ(prompts.records().last().buttons, vbOKOnly + vbQuestion);
    }
    // Neither tax number: the blink only.
    PayerForm f = usaPayer(u"Acme"_s, u"1"_s);
    f.txtFedID.clear();
    EXPECT_TRUE(SaveNewPayer(f).startBlink);
    // Both numbers: the EIN is checked first.
    f = usaPayer(u"Acme"_s, u"1"_s);
    // Both numbers are invalid, so the one message expected shows which check comes first and that
    // the second is not reached.
    f.txtFedID = u"00-1234567"_s;
    f.txtSSN = u"666-12-3456"_s;
    prompts.expectMsgBox(u"Please enter a valid EIN."_s, vbOK);
    EXPECT_FALSE(SaveNewPayer(f).inserted);
    EXPECT_EQ(count(u"COMPANY"_s), 0);
}

TEST_F(PayerRecord, InsertCoRecRefusesDuplicatesAndKeepsOneAddressGroup)
{
    insertPayer(usaPayer(u"Acme"_s, u"1"_s));
    prompts.expectMsgBox(u"Please enter correct the Company's name."_s, vbOK, u"Company Duplicated"_s);
    // Only letter case, key and office code differ from the stored payer, and it is still a
    // duplicate. The first test stores one name twice, with a different address.
    PayerForm dup = usaPayer(u"ACME"_s, u"2"_s);
    dup.txtOfficeCode = u"0002"_s;
    const NewPayerResult r = SaveNewPayer(dup);
    EXPECT_FALSE(r.inserted);
    // Unlike a missing field, a duplicate starts no blinking. The form stays marked as a new
    // payer.
    EXPECT_FALSE(r.startBlink);
    EXPECT_TRUE(dup.chkNewRec);

    // A record with a province and a state keeps the Canadian address.
    CoRec rec = GetCompanyFromForm(usaPayer(u"North"_s, u"3"_s));
    rec.CanadaProvince = u"Ontario"_s;
    rec.CanadaPostal = u"K1A 0B1"_s;
    rec.CountryCode = u"CA"_s;
    rec.CountryName = u"Canada"_s;
    EXPECT_TRUE(InsertCoRec(rec).inserted);
    // Counted from zero, columns 11 to 16 are state, zip, province, postal code, country code and
    // country name. The first two come out empty although the record still held the US values.
    EXPECT_EQ(dump(u"COMPANY"_s, u"COMPANYID = 3"_s).first().section(u'|', 11, 16),
        u"||Ontario|K1A 0B1|CA|Canada"_s);

    struct Refusal {
        std::function<void(CoRec&)> change;
        const char16_t* message;
        const char16_t* title;
    };
    // InsertCoRec checks the record it is given by itself, with titles of its own: a missing zip
    // is "Address Missing" here and "Zip Code Required" on the form.
    const Refusal refusals[] = {
        { [](CoRec& c) { c.Zip.clear(); }, u"Please fill in full address for the payer.",
            u"Address Missing" },
        { [](CoRec& c) { c.Telephone = u"(864) 209-73"_s; }, u"Please fill in telephone for the payer.",
            u"Telephone Missing" },
        { [](CoRec& c) { c.Comp_ID.clear(); }, u"Please fill in either Federal ID or SSN for the payer.",
            u"Tax ID Missing" },
        { [](CoRec& c) { c.ContactName.clear(); }, u"Contact Name is required.", u"Contact Name required" },
    };
    for (const Refusal& c : refusals) {
        CoRec r2 = GetCompanyFromForm(usaPayer(u"Other"_s, u"4"_s));
        c.change(r2);
        prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK, QString::fromUtf16(c.title));
        EXPECT_TRUE(InsertCoRec(r2).startBlink);
    }
    // Acme and North are the two rows; neither the duplicate nor the refused records left one.
    EXPECT_EQ(count(u"COMPANY"_s), 2);
}

TEST_F(PayerRecord, FailedInsertIsReportedAndTheModeKept)
{
    // The form is complete, so it passes the checks and the failure comes from the database
    // itself.
    exec(u"CREATE TRIGGER refuse BEFORE INSERT ON COMPANY BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    PayerForm f = usaPayer(u"Acme"_s, u"1"_s);
    prompts.expectMsgBox(u"The new company/payer could not be added."_s, vbOK);
    EXPECT_FALSE(SaveNewPayer(f).inserted);
    EXPECT_TRUE(f.chkNewRec);
    expectedFailures = 1;
}

TEST_F(PayerRecord, UpdateCoRecAndSaveCompDataTreatMissingPostalCodesDifferently)
{
    CoRec rec = GetCompanyFromForm(usaPayer(u"North"_s, u"1"_s));
    rec.CanadaProvince = u"Ontario"_s;
    rec.CanadaPostal = u"K1A 0B1"_s;
    rec.CountryCode = u"CA"_s;
    ASSERT_TRUE(InsertCoRec(rec).inserted);
    exec(u"UPDATE COMPANY SET Fax = '555' WHERE COMPANYID = 1"_s);

    // The province is still given and only the postal code is missing: UpdateCoRec keeps the
    // stored K1A 0B1 instead of blanking it.
    CoRec noPostal = rec;
    noPostal.CanadaPostal.clear();
    EXPECT_TRUE(UpdateCoRec(noPostal));
    EXPECT_EQ(
        text(u"SELECT Province || '/' || PostalCode || '/' || Fax FROM COMPANY"_s), u"Ontario/K1A 0B1/555"_s);

    // The fax is the transmittal windows' to write: neither write of the payer window touches it.
    PayerForm f = usaPayer(u"North"_s, u"1"_s);
    EXPECT_TRUE(SaveCompData(f));
    // SaveCompData writes the US form's missing province and postal code as empty texts. Were one
    // of them NULL, the whole concatenation would be NULL and the fax would not show.
    EXPECT_EQ(text(u"SELECT Province || '/' || PostalCode || '/' || Fax FROM COMPANY"_s), u"//555"_s);

    CoRec unnamed = rec;
    unnamed.Name.clear();
    prompts.expectMsgBox(u"All data must be entered."_s, vbOK);
    EXPECT_FALSE(UpdateCoRec(unnamed));
}

TEST_F(PayerRecord, ShowingAPayerPlacesItsAddressByCountry)
{
    CoRec rec = GetCompanyFromForm(usaPayer(u"North's"_s, u"4"_s));
    rec.CanadaProvince = u"Ontario"_s;
    rec.CanadaPostal = u"K1A 0B1"_s;
    rec.CountryCode = u"CA"_s;
    rec.CountryName = u"Canada"_s;
    ASSERT_TRUE(InsertCoRec(rec).inserted);

    const QList<ChooserEntry> entries = FillCompanyList();
    ASSERT_EQ(entries.size(), 1);
    PayerForm f;
    // Set beforehand, so that the check below proves that showing a payer clears it.
    f.chkChgMade = true;
    EXPECT_EQ(ShowCompanyByKey(entries[0].companyId, f), ShowStatus::Shown);
    // The double quote stored for the apostrophe is turned back when the payer is shown.
    EXPECT_EQ(f.txtCoName, u"North's"_s);
    EXPECT_EQ(f.cboProvince, u"Ontario"_s);
    EXPECT_EQ(f.txtCanadaPostal, u"K1A 0B1"_s);
    EXPECT_TRUE(f.txtLocale.isEmpty());
    EXPECT_EQ(f.lblCo, u"4"_s);
    EXPECT_FALSE(f.chkChgMade);

    // Payer 4 is the only one stored. A text with a number that fits no payer is told apart from a
    // text without a number.
    EXPECT_EQ(ShowCompanyByID(u"0001 Acme         77"_s, f), ShowStatus::NotFound);
    EXPECT_EQ(ShowCompanyByID(u"Acme"_s, f), ShowStatus::NotANumber);
}

TEST_F(PayerRecord, ChooserEntriesAreOrderedAndShowNamesOnly)
{
    const std::tuple<int, const char16_t*, const char16_t*, const char16_t*> payers[] = {
        { 1, u"Zeta", u"", u"0001" },
        { 2, u"Acme", u"West", u"0001" },
        { 3, u"Acme", u"East", u"0002" },
        { 4, u"Acme", u"East", u"0001" },
        { 5, nullptr, nullptr, nullptr },
    };
    for (const auto& [id, name, name2, office] : payers) {
        // A null pointer is bound as NULL, so payer 5 has no name, second name or office code at
        // all.
        exec(u"INSERT INTO COMPANY (COMPANYID, Name, Name2, OfficeCode) VALUES (?, ?, ?, ?)"_s,
            { id, name ? QVariant(QString::fromUtf16(name)) : QVariant(),
                name2 ? QVariant(QString::fromUtf16(name2)) : QVariant(),
                office ? QVariant(QString::fromUtf16(office)) : QVariant() });
    }
    const QList<ChooserEntry> entries = FillCompanyList();
    QList<int> keys;
    QStringList shown;
    for (const ChooserEntry& e : entries) {
        keys << e.companyId;
        shown << e.text;
    }
    // The order is name, second name, then office code, with the NULL name first: Acme East 0001
    // (4) comes before Acme East 0002 (3), then Acme West (2) and Zeta (1).
    EXPECT_EQ(keys, (QList<int> { 5, 4, 3, 2, 1 }));
    EXPECT_EQ(shown,
        (QStringList {
            u" "_s, u"0001 Acme East"_s, u"0002 Acme East"_s, u"0001 Acme West"_s, u"0001 Zeta"_s }));
    // The key 7 does not appear in the text, and the stored double quote reads as an apostrophe.
    EXPECT_EQ(chooserEntryText(u"0001"_s, u"O\"Hara"_s, {}, 7), u"0001 O'Hara"_s);

    // A long name gets its entry whole, and the payers after it theirs.
    const QString longName(130, u'B');
    exec(u"INSERT INTO COMPANY (COMPANYID, Name, Name2, OfficeCode) VALUES (6, ?, '', '0001')"_s,
        { longName });
    const QList<ChooserEntry> more = FillCompanyList();
    ASSERT_EQ(more.size(), 6);
    EXPECT_EQ(more[4].text, u"0001 "_s + longName);
    EXPECT_EQ(more[5].companyId, 1);

    // The typed text matches the start of an entry without regard to case: "0003 BETA T" finds
    // "0003 beta two". The result is an index, or -1 for no match.
    const QStringList texts { u"0001 Acme"_s, u"0002 Beta"_s, u"0003 beta two"_s };
    EXPECT_EQ(matchingEntry(texts, u"0002 BETA"_s), 1);
    EXPECT_EQ(matchingEntry(texts, u"0003 BETA T"_s), 2);
    EXPECT_EQ(matchingEntry(texts, u"0004"_s), -1);
}

TEST_F(PayerRecord, LookupListsAndCountryEntries)
{
    const QStringList states = stateList();
    ASSERT_GT(states.size(), 50);
    EXPECT_TRUE(states.first().isEmpty());
    EXPECT_TRUE(states.contains(u"SC"_s));
    // Unlike the states and the countries, the provinces do not start with a blank entry.
    const QStringList provinces = provinceList();
    ASSERT_FALSE(provinces.isEmpty());
    EXPECT_FALSE(provinces.first().isEmpty());
    const QStringList countries = countryList();
    ASSERT_GT(countries.size(), 1);
    EXPECT_TRUE(countries.first().isEmpty());

    EXPECT_TRUE(stateExists(u"SC"_s));
    EXPECT_FALSE(stateExists(u"ZZ"_s));
    // The whole text is compared as one state code. Joined into the SQL, its quotes would end the
    // literal and the OR would match every row.
    EXPECT_FALSE(stateExists(u"SC' OR '1'='1"_s));

    const QString mexico = countryEntryText(u"Mexico"_s, u"MX"_s);
    EXPECT_EQ(mexico, u"Mexico    --  MX     "_s);
    const CountryChoice c = parseCountryEntry(mexico);
    EXPECT_EQ(c.code, u"MX"_s);
    EXPECT_EQ(c.name, u"Mexico"_s);
    EXPECT_TRUE(parseCountryEntry(QString()).code.isEmpty());
    // Without the "--" separator there is no name at all, which differs from an empty one.
    EXPECT_FALSE(parseCountryEntry(u"Xyz"_s).name.has_value());
}

TEST_F(PayerRecord, ClosingTextAndCityLines)
{
    PayerForm f = usaPayer(u"Acme Holdings Incorporated"_s, u"12"_s);
    f.txtOfficeCode = u"0001"_s;
    f.txtName2 = u"West"_s; // 30 characters together
    // The gap before the key is chosen by the length of both names together and does not fill up
    // to a fixed column: 30 characters get 15 blanks (45 in all), 13 get 40 (53 in all).
    EXPECT_EQ(
        closingSelectedPayer(f), u"0001 Acme Holdings Incorporated West"_s + QString(15, u' ') + u"12"_s);
    f.txtCoName = u"Acme"_s;
    f.txtName2 = u"Two Three"_s; // 13 characters
    EXPECT_EQ(closingSelectedPayer(f), u"0001 Acme Two Three"_s + QString(40, u' ') + u"12"_s);
    f.txtCoName.clear();
    EXPECT_FALSE(closingSelectedPayer(f).has_value());

    PayerForm g = usaPayer(u"Acme"_s, u"1"_s);
    g.txtCity = u"Coeur d'Alene"_s;
    // composeCSZ gives the city with the double quote used for storing; activationCSZ leaves the
    // apostrophe.
    EXPECT_EQ(composeCSZ(g), u"Coeur d\"Alene, SC 29601"_s);
    EXPECT_EQ(activationCSZ(g), u"Coeur d'Alene, SC 29601"_s);
    // The state and zip stay in the form but are left out for this group, and the country comes
    // from lblCountryName, not from the "Other" of the list.
    g.cboCountryList = u"Other"_s;
    g.groupIndex = GroupOther;
    g.txtLocale = u"Jalisco"_s;
    g.txtPostal = u"44100"_s;
    g.lblCountryName = u"Mexico"_s;
    EXPECT_EQ(composeCSZ(g), u"Coeur d\"Alene, Jalisco, 44100 Mexico"_s);
}

} // namespace

namespace {

class PayerSteps : public vexa::test::PayerFixture {
protected:
    vexa::test::TestPrompts prompts;
};

// A table another program keeps from being read is no empty table: First and Last say so and leave the
// payer shown as it was.
TEST_F(PayerSteps, FirstAndLastTellAReadTheDatabaseRefuses)
{
    PayerForm a = insertPayer(usaPayer(u"Alpha"_s, u"1"_s));
    insertPayer(usaPayer(u"Beta"_s, u"2"_s));
    // Showing Alpha also saves the change flag left by the insert, so the steps under the lock
    // below meet the refused read and not a save that fails first.
    ASSERT_TRUE(ShowFirstCompany(a));
    const QString file = dbObject.GetDBName();
    for (bool first : { true, false }) {
        vexa::test::OtherProgram other(file);
        other.lock();
        other.holdPastTheWait();
        // Each round works on its own copy, so the second starts from Alpha whatever the first
        // did.
        PayerForm shown = a;
        // False is also returned when a pending payer is refused, as in the next test; this flag
        // singles out the read that failed.
        bool unread = false;
        EXPECT_FALSE(first ? ShowFirstCompany(shown, &unread) : ShowLastCompany(shown, &unread));
        EXPECT_TRUE(unread);
        EXPECT_EQ(shown.lblCo, u"1"_s);
        EXPECT_EQ(shown.txtCoName, u"Alpha"_s);
    }
    // The sentence passed in does not mention a lock: the cause is added to it.
    EXPECT_TRUE(PayerUnreadText(u"The first payer could not be shown."_s).contains(u"locked"_s));
}

TEST_F(PayerSteps, FirstAndLastSaveThePendingPayerFirst)
{
    PayerForm a = insertPayer(usaPayer(u"Alpha"_s, u"1"_s));
    insertPayer(usaPayer(u"Beta"_s, u"2"_s));
    // The insert left chkChgMade set, so this edit is pending without setting the flag here.
    a.txtName2 = u"Edited"_s;
    EXPECT_TRUE(ShowLastCompany(a));
    EXPECT_EQ(a.txtCoName, u"Beta"_s);
    EXPECT_FALSE(a.chkChgMade);
    EXPECT_EQ(text(u"SELECT Name2 FROM COMPANY WHERE COMPANYID = 1"_s), u"Edited"_s);
    EXPECT_TRUE(ShowFirstCompany(a));
    EXPECT_EQ(a.lblCo, u"1"_s);

    // A pending payer without a name is refused and stays on screen.
    a.chkChgMade = true;
    a.txtCoName.clear();
    prompts.expectMsgBox(u"All data must be entered."_s, vbOK);
    EXPECT_FALSE(ShowLastCompany(a));
    EXPECT_EQ(a.lblCo, u"1"_s);
}

} // namespace
