/*
 * Exercises the recipient functions of modEmployee: the texts they compose, their TIN checks, and
 * what they store, change and delete. The first test is pure text; the others run on the rows the
 * fixture supplies and follow one pattern: set the rows, queue the message box, call the function,
 * then read the tables back. Snapshots taken before a call prove what it left alone, and refused
 * statements prove that a failed save or delete changes nothing. A recipient is identified by
 * payer and PERSID together, since the same PERSID occurs under several payers.
 */
#include "RecipientFixture.h"

#include "common/morvconst.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;
using namespace modEmployee;
using namespace vexa::prompts;

namespace {

using RecipientModule = vexa::test::RecipientFixture;

TEST(RecipientLines, ListLineCityLineAndPayerEntry)
{
    struct Case {
        QString ssn, first, last, mi, name2, expected;
    };
    // The place of the dash decides the line. In 36-5550242 it follows two digits, so the trimmed
    // company name is shown, or the person's name when there is no company. In 801-24-0101 it
    // follows three, so the person is shown and the company ignored. 80124 has no dash and gives
    // back the line passed in. Ten characters plus four blanks and eleven plus three both make 14,
    // so the names line up.
    const Case lines[] = {
        { u"36-5550242"_s, u"Ann"_s, u"Oak"_s, u"B"_s, u" Oakline LLC "_s, u"36-5550242    Oakline LLC"_s },
        { u"36-5550242"_s, u"Ann"_s, u"Oak"_s, u"B"_s, {}, u"36-5550242    Oak, Ann B"_s },
        { u"801-24-0101"_s, u"Ann"_s, u"O'Neil"_s, {}, u"Ignored Co"_s, u"801-24-0101   O'Neil, Ann"_s },
        { u"80124"_s, u"Ann"_s, u"Oak"_s, {}, {}, u"kept"_s },
    };
    for (const Case& c : lines) {
        PayeeForm f;
        f.txtSSN = c.ssn;
        f.txtFName = c.first;
        f.txtLName = c.last;
        f.txtMI = c.mi;
        f.txtName2 = c.name2;
        EXPECT_EQ(ComposeNameList(f, u"kept"_s), c.expected) << c.ssn.toStdString();
    }

    // The address fields of the three kinds are filled at once, so a line that took its part from
    // the wrong frame would show it: IL and 62704 belong to USA, Ontario and M5V 2T6 to Canada,
    // Bavaria and 80331 to Other.
    PayeeForm f;
    f.txtCity = u"Toronto"_s;
    f.cboState = u"IL"_s;
    f.txtZip = u"62704"_s;
    f.cboProvince = u"Ontario"_s;
    f.txtCanadaPostal = u"M5V 2T6"_s;
    f.txtLocale = u"Bavaria"_s;
    f.txtPostal = u"80331"_s;
    f.txtCountryName = u"Canada"_s;
    f.txtCSZ = u"before"_s;
    f.txtAddress1 = u"1 Bay St"_s;
    const std::pair<QString, QString> kinds[] = {
        { u"USA"_s, u"Toronto, IL 62704"_s },
        { u"Canada"_s, u"Toronto, Ontario, M5V 2T6 Canada"_s },
        { u"Other"_s, u"Toronto, Bavaria, 80331 Canada"_s },
        { u"Mars"_s, u"before"_s },
    };
    // The form is reused from case to case. The unknown kind Mars comes last and still answers
    // "before", which shows that the composed lines are returned and not written into txtCSZ.
    for (const auto& [kind, line] : kinds) {
        f.cboCountryList = kind;
        EXPECT_EQ(ComposeCityLine(f), line) << kind.toStdString();
    }
    // Without a street nothing is composed, and nothing the user typed is emptied.
    f.txtAddress1.clear();
    EXPECT_EQ(ComposeCityLine(f), u"before"_s);

    // The payer entry shows the office code and the names; the key is the entry's data, not its text.
    EXPECT_EQ(payerEntryText(u"0001"_s, u"Nineteen Chars Co"_s, u"X"_s, 7), u"0001 Nineteen Chars Co X"_s);
    // A stored double quote stands for an apostrophe and is turned back for display. The empty
    // second name adds no trailing blank.
    EXPECT_EQ(payerEntryText(u"0001"_s, u"O\"Hara Mills"_s, {}, 7), u"0001 O'Hara Mills"_s);
}

// Filling the list also writes: it empties CONTROLID in the PERSON rows of the payer asked for.
// The two counts below check that payer 1 is emptied and that payer 2 keeps its values.
TEST_F(RecipientModule, LookupListKeysRecipientsAndEmptiesOnlyThePayersWorkColumn)
{
    const QList<LookupEntry> bySsn = FillLookupList(1, SortBy::SSN);
    // An ASSERT, because the entries are indexed below and a shorter list must end the test here.
    ASSERT_EQ(bySsn.size(), 4);
    EXPECT_EQ(bySsn[0].persId, 4) << "the EIN sorts first";
    EXPECT_EQ(bySsn[1].text, u"  801-24-0101   Hollister, Avery L"_s);
    EXPECT_EQ(bySsn[1].persId, 1);
    const QList<LookupEntry> byName = FillLookupList(1, SortBy::LastName);
    EXPECT_EQ(byName[0].persId, 1);
    EXPECT_EQ(byName[3].persId, 3);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND CONTROLID <> ''"_s), 0);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 2 AND CONTROLID <> ''"_s), 2);
    // Payer 0 means that none is chosen, so the list is empty instead of holding the recipients of
    // several payers.
    EXPECT_TRUE(FillLookupList(0, SortBy::SSN).isEmpty());
}

// The checks have three answers: in use, not in use, and no value when the query fails. A caller
// has to treat the missing value separately, since reading it as "not in use" could admit a
// duplicate TIN.
TEST_F(RecipientModule, TinChecksAnswerPerPayerAndRefuseWhenTheyCannotAsk)
{
    EXPECT_EQ(CountSSNInPayer(u"801-24-0101"_s, 1), true);
    EXPECT_EQ(CountSSNInPayer(u"801-24-0101"_s, 2), false);
    EXPECT_EQ(CountSSNOtherPayee(u"801-24-0101"_s, 1, 1), false) << "his own TIN";
    EXPECT_EQ(CountSSNOtherPayee(u"801-24-0101"_s, 1, 2), true);
    // With PERSID 0 the answer is false although recipient 1 of this payer has the TIN. For a new
    // recipient the question has to go to CountSSNInPayer, which finds it.
    EXPECT_EQ(CountSSNOtherPayee(u"801-24-0101"_s, 1, 0), false) << "new-recipient mode";
    EXPECT_EQ(CountSSNInUse(u"804-52-0404"_s, 0), true) << "any payer";
    // The same TIN as above: payer 0 widens the search to any payer, while payer 1 narrows it to
    // his own recipients, none of whom has it.
    EXPECT_EQ(CountSSNInUse(u"804-52-0404"_s, 1), false);

    // With the table renamed the queries really fail, which is different from finding no row.
    exec(u"ALTER TABLE PERSON RENAME TO PERSON_AWAY"_s);
    expectedFailures = vexa::test::loggedFailures(handle()) - logAtStart.failures;
    EXPECT_EQ(CountSSNInPayer(u"801-24-0101"_s, 1), std::nullopt);
    PayeeForm f;
    f.txtSSN = u"801-24-0101"_s;
    EXPECT_EQ(CountSSNAllPayers(f), std::nullopt);
    // Read again after the last failing call, because the two refused queries add to the log.
    // Taking the difference avoids fixing how many entries they write.
    expectedFailures = vexa::test::loggedFailures(handle()) - logAtStart.failures;
}

// CountSSNAllPayers does more than answer: when the TIN is known it fills the form from the stored
// row. The country kind follows the row too, so the USA set below becomes Canada, while the phone
// typed by the user stays.
TEST_F(RecipientModule, KnownTinCopiesNamesAndAddressWithItsKind)
{
    exec(u"UPDATE PERSON SET COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada', PROVINCE = 'Ontario', "
         "POSTALCODE = 'M5V 2T6', STATE = '', ZIP = '', NAME2 = 'Q\"s Shop' WHERE SSN = '806-17-0606'"_s);
    PayeeForm f;
    f.txtSSN = u"806-17-0606"_s;
    f.txtPhone = u"(217) 555-0199"_s;
    f.cboCountryList = u"USA"_s;
    ASSERT_EQ(CountSSNAllPayers(f), true);
    EXPECT_EQ(f.txtLName, u"Wickham-Tate"_s);
    EXPECT_EQ(f.txtName2, u"Q's Shop"_s);
    EXPECT_EQ(f.cboProvince, u"Ontario"_s);
    EXPECT_EQ(f.txtCanadaPostal, u"M5V 2T6"_s);
    EXPECT_EQ(f.cboCountryList, u"Canada"_s);
    EXPECT_EQ(f.txtPhone, u"(217) 555-0199"_s) << "not copied";
    f.txtSSN = u"811-11-1111"_s;
    EXPECT_EQ(CountSSNAllPayers(f), false);
}

TEST_F(RecipientModule, NewRecipientsAreStoredWithTheirKindListLineAndAddressKind)
{
    vexa::test::TestPrompts prompts;
    PayeeForm oneil = usaRecipient(1, u"811-22-3333"_s, u"O'Neil"_s);
    ASSERT_EQ(SaveNewRecipient(oneil).status, NewResult::Added);
    EXPECT_EQ(oneil.persId, 5) << "the stored recipient stays shown";
    // The apostrophe is stored as a double quote, in the name and in the list line alike. CHKSSN
    // is -1 for an SSN and 0 for a Federal ID, as the company below shows. PERSID counts per
    // payer: the fifth here, but the second and third for payer 3.
    EXPECT_EQ(text(u"SELECT LNAME || '|' || NAMELIST || '|' || CHKSSN FROM PERSON WHERE COMPANYID = 1 "
                   "AND PERSID = 5"_s),
        u"O\"Neil|811-22-3333   O\"Neil, Pat Q|-1"_s);

    PayeeForm company = usaRecipient(1, u"36-5551234"_s, {});
    // Without a first and last name the company name alone is enough for a Federal ID, and it
    // becomes the list line.
    company.txtFName.clear();
    company.txtName2 = u"Birch & Sons"_s;
    ASSERT_EQ(SaveNewRecipient(company).status, NewResult::Added);
    EXPECT_EQ(text(u"SELECT CHKSSN || '|' || NAMELIST FROM PERSON WHERE PERSID = 6 AND COMPANYID = 1"_s),
        u"0|36-5551234    Birch & Sons"_s);

    // A province and postal code left in the frame of Canada under the address kind USA: the kind shown
    // decides, and they are dropped.
    PayeeForm canadian = usaRecipient(3, u"812-33-4444"_s, u"Lavoie"_s);
    canadian.cboProvince = u"Ontario"_s;
    canadian.txtCanadaPostal = u"M5V 2T6"_s;
    ASSERT_EQ(SaveNewRecipient(canadian).status, NewResult::Added);
    // Joining with || gives NULL as soon as one part is NULL, so the expected text also proves
    // that the dropped columns hold empty strings.
    EXPECT_EQ(text(u"SELECT STATE || '|' || PROVINCE || '|' || POSTALCODE FROM PERSON WHERE COMPANYID = 3 "
                   "AND PERSID = 2"_s),
        u"IL||"_s);
    // The reverse case: the state and ZIP that usaRecipient filled in are dropped because the kind
    // shown is Canada, and Ontario is stored as ON.
    canadian = usaRecipient(3, u"813-44-5555"_s, u"Roy"_s);
    canadian.cboCountryList = u"Canada"_s;
    canadian.cboProvince = u"Ontario"_s;
    canadian.txtCanadaPostal = u"M5V 2T6"_s;
    canadian.txtCountryCode = u"CA"_s;
    canadian.txtCountryName = u"Canada"_s;
    ASSERT_EQ(SaveNewRecipient(canadian).status, NewResult::Added);
    EXPECT_EQ(
        text(u"SELECT STATE || '|' || ZIP || '|' || PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE "
             "FROM PERSON WHERE COMPANYID = 3 AND PERSID = 3"_s),
        u"||ON|M5V 2T6|CA"_s)
        << "the province by its code, as a form's line and an import store it";
}

TEST_F(RecipientModule, RefusedNewRecipientsWriteNothing)
{
    vexa::test::TestPrompts prompts;
    const vexa::test::TableSnapshot before = snapshot(u"PERSON"_s);
    struct Case {
        PayeeForm form;
        QString message;
        NewResult::Status status;
    };
    PayeeForm noName = usaRecipient(1, u"811-22-3333"_s, {});
    PayeeForm wrongKind = usaRecipient(1, u"811-22-3333"_s, u"Ames"_s);
    // The TIN has the dashes of an SSN but the kind says Federal ID. This mismatch has a status of
    // its own, RefusedTin, while the other bad entries give Refused.
    wrongKind.chkSSN = false;
    PayeeForm used = usaRecipient(1, u"802-31-0202"_s, u"Ames"_s);
    // No SSN begins with 666, so this one is refused although its length and dashes are right.
    PayeeForm badSsn = usaRecipient(1, u"666-22-3333"_s, u"Ames"_s);
    PayeeForm shortPhone = usaRecipient(1, u"811-22-3333"_s, u"Ames"_s);
    // One digit short: nine instead of ten.
    shortPhone.txtPhone = u"(217) 555-010"_s;
    PayeeForm noStreet = usaRecipient(1, u"811-22-3333"_s, u"Ames"_s);
    noStreet.txtAddress1.clear();
    PayeeForm noPayer = usaRecipient(0, u"811-22-3333"_s, u"Ames"_s);
    const Case cases[] = {
        { noName, u"Please fill in Full Name for this payee."_s, NewResult::Refused },
        { wrongKind, u"Please fill in the correct SSN (or Fed. ID)."_s, NewResult::RefusedTin },
        { used, u"Social Security number currently in use. Please try another."_s, NewResult::Refused },
        { badSsn, morvconst::InvalidSSNMessage(false), NewResult::Refused },
        { shortPhone, u"Please complete employee's telephone number."_s, NewResult::Refused },
        { noStreet, u"Please complete employee/payee's address."_s, NewResult::Refused },
        { noPayer, u"Please select a company (payer) before creating new employees (payees)."_s,
            NewResult::NoPayer },
    };
    // Copied by value, since SaveNewRecipient takes a form it can change and the cases are const.
    for (Case c : cases) {
        prompts.expectMsgBox(c.message, vbOK);
        EXPECT_EQ(SaveNewRecipient(c.form).status, c.status) << c.message.toStdString();
        EXPECT_EQ(c.form.txtCity, u"Springfield"_s) << "nothing typed is emptied";
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));

    // From here on the database itself rejects inserts into PERSON, so a form that passes the
    // checks still fails when it is written.
    refuse(u"PERSON"_s, u"INSERT"_s);
    expectedFailures = 1;
    prompts.expectMsgBox(u"The new employee/payee could not be added. Nothing was saved."_s, vbOK);
    PayeeForm failing = usaRecipient(1, u"811-22-3333"_s, u"Ames"_s);
    EXPECT_EQ(SaveNewRecipient(failing).status, NewResult::Failed);
    // The form must not carry the number of a recipient that was never stored; a later save would
    // take it for an existing one.
    EXPECT_EQ(failing.persId, 0);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));
}

// Saving a recipient also copies his name and address into his W2 row. What has to stay as it was:
// the W-2C, the 1099INT forms, and the recipients of other payers, among them another person with
// PERSID 2 under payer 2.
TEST_F(RecipientModule, SaveCarriesTheRecipientIntoHisFormsOnly)
{
    vexa::test::TestPrompts prompts;
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) VALUES (1, 2, '1', 'Quenby')"_s);
    const vexa::test::TableSnapshot otherPayers = snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s);
    const vexa::test::TableSnapshot otherForms = snapshot(u"1099INT"_s);
    PayeeForm quenby = loaded(1, 2);
    // The blanks around the name are trimmed before it is stored, and the emptied second address
    // line has to empty EE_ADDR2 as well instead of leaving the old text there.
    quenby.txtLName = u" O'Hara "_s;
    quenby.txtAddress2.clear();
    ASSERT_EQ(SaveRecipient(quenby).status, SaveResult::Saved);
    EXPECT_EQ(text(u"SELECT EE_LNAME || '|' || EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY FROM W2 "
                   "WHERE COMPFEDID = 1 AND PERSID = 2"_s),
        u"O\"Hara|2250 Mockingbird Sample Lane||Chatham, IL 62629"_s);
    EXPECT_EQ(text(u"SELECT LNAME || '|' || NAMELIST FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s),
        u"O\"Hara|802-31-0202   O\"Hara, Marisol T"_s);
    EXPECT_EQ(text(u"SELECT EE_LNAME FROM W2C WHERE PERSID = 2"_s), u"Quenby"_s) << "filed as it was";
    EXPECT_EQ(text(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 2 AND PERSID = 2"_s), u"Aylesworth"_s);
    EXPECT_TRUE(vexa::test::sameRows(otherPayers, snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s)));
    EXPECT_TRUE(vexa::test::sameRows(otherForms, snapshot(u"1099INT"_s)));

    // A TIN another recipient of the payer has is refused; so is a TIN that does not fit its kind.
    PayeeForm taken = loaded(1, 2);
    taken.txtSSN = u"801-24-0101"_s;
    prompts.expectMsgBox(u"This payee's ID currently in use. Try another."_s, vbOK);
    EXPECT_EQ(SaveRecipient(taken).status, SaveResult::Refused);
    taken.txtSSN = u"801-24"_s;
    prompts.expectMsgBox(u"Please fill in the correct SSN (or Fed. ID)."_s, vbOK);
    EXPECT_EQ(SaveRecipient(taken).status, SaveResult::Refused);

    // A failed copy leaves the recipient's row as it was.
    const vexa::test::TableSnapshot person = snapshot(u"PERSON"_s);
    // The row in PERSON and the copies in the forms succeed or fail together. If the new name
    // stayed in PERSON while W2 refused it, the two would disagree.
    refuse(u"W2"_s, u"UPDATE"_s);
    expectedFailures = 1;
    PayeeForm failing = loaded(1, 2);
    failing.txtLName = u"Zed"_s;
    prompts.expectMsgBox(u"The employee/payee could not be updated. Nothing was changed."_s, vbOK);
    EXPECT_EQ(SaveRecipient(failing).status, SaveResult::Failed);
    EXPECT_TRUE(vexa::test::sameRows(person, snapshot(u"PERSON"_s)));
}

TEST_F(RecipientModule, SaveChecksInOrder)
{
    vexa::test::TestPrompts prompts;
    struct Case {
        bool ssnKind;
        QString ssn, first, last, name2, phone, street, message;
    };
    // The cases fix the order of the checks: address, TIN, name, telephone. The last form lacks
    // everything but its city and hears about the address; the first lacks TIN and last name and
    // hears about the TIN. A company name does not replace the person's name for an SSN, while a
    // first name alone gets as far as the telephone check.
    const Case cases[] = {
        { true, {}, u"Ann"_s, {}, {}, {}, u"1 A St"_s, u"Please enter SSN for this employee/payee."_s },
        { false, {}, {}, {}, {}, {}, u"1 A St"_s, u"Please enter Federal ID for this payee."_s },
        { true, u"801-24-0101"_s, {}, {}, u"Co"_s, {}, u"1 A St"_s,
            u"Please enter Full Name for this employee/payee."_s },
        { false, u"36-5550242"_s, {}, {}, {}, {}, u"1 A St"_s,
            u"Please enter Full Name and/or Company name for this payee."_s },
        { true, u"801-24-0101"_s, u"Ann"_s, {}, {}, u"(217) 555-010"_s, u"1 A St"_s,
            u"Please enter a valid telephone number."_s },
        { true, {}, {}, {}, {}, {}, {}, u"Please complete employee/payee's address."_s },
    };
    for (const Case& c : cases) {
        PayeeForm f;
        f.companyId = 1;
        f.persId = 2; // a recipient shown: with none, nothing is judged
        f.chkSSN = c.ssnKind;
        f.txtSSN = c.ssn;
        f.txtFName = c.first;
        f.txtLName = c.last;
        f.txtName2 = c.name2;
        f.txtPhone = c.phone;
        f.txtAddress1 = c.street;
        f.txtCity = u"Town"_s;
        prompts.expectMsgBox(c.message, vbOK);
        EXPECT_EQ(SaveRecipient(f).status, SaveResult::Refused) << c.message.toStdString();
    }
}

TEST_F(RecipientModule, CheckSsnFollowsTheDashPositionForThePayerOnly)
{
    // 5 is a marker that CheckSSN never writes: it sets -1 or 0, so a 5 found afterwards belongs
    // to a row it left alone.
    exec(u"UPDATE PERSON SET CHKSSN = 5"_s);
    // One TIN without dashes and one empty TIN. Neither has a dash to judge by, so both keep their
    // 5.
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN) VALUES (1, 9, '811223333', 5), (1, 10, '', 5)"_s);
    ASSERT_TRUE(CheckSSN(1));
    EXPECT_EQ(text(u"SELECT GROUP_CONCAT(PERSID || ':' || CHKSSN, ' ') FROM (SELECT * FROM PERSON "
                   "WHERE COMPANYID = 1 ORDER BY PERSID)"_s),
        u"1:-1 2:-1 3:-1 4:0 9:5 10:5"_s);
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 2 AND CHKSSN = 5"_s), 2);
}

TEST_F(RecipientModule, DeletingARecipientTakesHisFormsAndAccountNumbersInOneStep)
{
    vexa::test::TestPrompts prompts;
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, YEAR, WAGES) VALUES (1, 3, '1', '2012', "
         u"'X', "
         "'10.00')"_s);
    // Stores the payer's W-3C for 2012, the year of the W-2C above. That W-2C is its last form, so
    // deleting the recipient has to take the W-3C along.
    ASSERT_EQ(modW3C::storeW3C(1, u"2012"_s), modW3C::StoreResult::Inserted);
    QList<vexa::test::TableSnapshot> untouched;
    for (const QString& table : { u"W2"_s, u"1099INT"_s, u"1099DIV"_s, u"1098"_s, u"1099R"_s })
        untouched << snapshot(table);
    // The condition is the opposite of "recipient 3 of payer 1", so it keeps recipient 3 of other
    // payers. After the deletion the whole table must equal this snapshot.
    const vexa::test::TableSnapshot others = snapshot(u"ControlID"_s, u"PersID <> 3 OR CompanyID <> 1"_s);

    // A failing step leaves everything as it was.
    refuse(u"PERSON"_s, u"DELETE"_s);
    expectedFailures = 1;
    prompts.expectMsgBox(u"The employee/payee could not be deleted. Nothing was changed."_s, vbOK);
    EXPECT_FALSE(DeleteRecipient(1, 3));
    EXPECT_EQ(count(u"1099MISC"_s, u"PERSID = 3 AND COMPFEDID = 1"_s), 1);
    // Dropped before the next attempt, which would otherwise fail on PERSON again and never test
    // the W-3C.
    exec(u"DROP TRIGGER refuse_PERSON_DELETE"_s);
    // So does a transmittal of his forms that cannot follow them: his W-3C of 2012, left without forms.
    refuse(u"W3C"_s, u"DELETE"_s);
    // The count runs from the start of the test: the earlier refusal plus this one.
    expectedFailures = 2;
    prompts.expectMsgBox(u"The employee/payee could not be deleted. Nothing was changed."_s, vbOK);
    EXPECT_FALSE(DeleteRecipient(1, 3));
    EXPECT_EQ(count(u"PERSON"_s, u"PERSID = 3 AND COMPANYID = 1"_s), 1);
    EXPECT_EQ(count(u"W2C"_s, u"PERSID = 3"_s), 1);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1 AND YR_CORR = '2012'"_s), 1);
    exec(u"DROP TRIGGER refuse_W3C_DELETE"_s);

    ASSERT_TRUE(DeleteRecipient(1, 3));
    EXPECT_EQ(count(u"PERSON"_s, u"PERSID = 3 AND COMPANYID = 1"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s, u"PERSID = 3 AND COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W2C"_s, u"PERSID = 3"_s), 0);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = 1"_s), 0) << "the W-3C goes with its last W-2C";
    EXPECT_EQ(count(u"ControlID"_s, u"PersID = 3 AND CompanyID = 1"_s), 0);
    EXPECT_EQ(count(u"1099MISC"_s), 1);
    for (const vexa::test::TableSnapshot& before : untouched)
        EXPECT_TRUE(vexa::test::sameRows(before, snapshot(before.table)));
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"ControlID"_s)));
}

TEST_F(RecipientModule, AccountNumbersAreKeptOncePerFormAndCopiedIntoTheForm)
{
    QString client;
    // An empty client number is filled in by the call, here with 1. Saving again with that number
    // updates the entry instead of adding a second.
    ASSERT_TRUE(SaveAccountNumber(1, 1, u"1099MISC"_s, client, u"V-77"_s));
    EXPECT_EQ(client, u"1"_s);
    ASSERT_TRUE(SaveAccountNumber(1, 1, u"1099MISC"_s, client, u"V-77"_s));
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND PersID = 1 AND TaxForm = '1099MISC'"_s), 1);

    // The form is named 1099SA, but its table and its TaxForm entry are 1099MSA. The brackets are
    // needed because the table name begins with a digit.
    exec(u"INSERT INTO [1099MSA] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"_s);
    client.clear();
    ASSERT_TRUE(SaveAccountNumber(1, 1, u"1099SA"_s, client, u"SA-1"_s));
    EXPECT_EQ(count(u"ControlID"_s, u"TaxForm = '1099MSA' AND AccountNumber = 'SA-1'"_s), 1);
    EXPECT_EQ(text(u"SELECT ACCT_NO FROM [1099MSA] WHERE PERSID = 1"_s), u"SA-1"_s);

    // An emptied number takes the row away and empties the form's copy.
    client = u"1"_s;
    ASSERT_TRUE(SaveAccountNumber(1, 1, u"W2"_s, client, {}));
    EXPECT_EQ(count(u"ControlID"_s, u"CompanyID = 1 AND PersID = 1 AND TaxForm = 'W2'"_s), 0);
    // Qt treats a null and an empty QString as equal, so this accepts either in the emptied
    // column.
    EXPECT_EQ(text(u"SELECT CONTR_NO FROM W2 WHERE PERSID = 1 AND COMPFEDID = 1"_s), QString());

    const vexa::test::TableSnapshot before = snapshot(u"ControlID"_s);
    client.clear();
    // Without a form name there is nothing to store. The call still reports success and leaves the
    // table alone.
    ASSERT_TRUE(SaveAccountNumber(1, 1, {}, client, u"X"_s));
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"ControlID"_s)));

    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
         "(1, 2, '2', 'W2', 'b'), (1, 2, '10', 'W2', 'c')"_s);
    QStringList order;
    for (const AccountEntry& e : accountNumbers(1, 2, u"W2"_s))
        order << e.clientId;
    // Client numbers are sorted as text, so 10 comes before 2; sorting by value would give 1, 2,
    // 10.
    EXPECT_EQ(order, (QStringList { u"1"_s, u"10"_s, u"2"_s }));
}

TEST_F(RecipientModule, SwitchesOfARecipient)
{
    const auto switches = LoadTaxSwitches(2, 1);
    ASSERT_TRUE(switches);
    QStringList on;
    // Switches and labels are matched by position, so the array and taxSwitches() have to keep the
    // same order.
    for (std::size_t i = 0; i < switches->size(); ++i)
        if ((*switches)[i])
            on << taxSwitches()[i].label;
    EXPECT_EQ(on, (QStringList { u"1099INT"_s, u"1098"_s }));
    // No value at all, which a caller can tell from a recipient whose switches are all off.
    EXPECT_FALSE(LoadTaxSwitches(2, 99));
}

} // namespace
