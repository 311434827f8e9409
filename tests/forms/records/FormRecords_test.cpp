// The record module's operations on a small hand-made file: refusals before any write, the switch,
// the account number, the lookup's sources and city lines, the totals' formatting, and a failed
// propagation that leaves every table as it was.
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "platform/db/Recordset.h"
#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using FormRecords::Status;

namespace {

class FormRecordsTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '12-3456789', 'First'), "
             "(2, '98-7654321', 'Second')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (1, 1, '111-11-1111', 'Ash'), "
             "(2, 1, '111-11-1111', 'Ash')"_s);
    }
    const FormDescriptor& misc() { return *findForm(u"1099MISC"_s); }
    void addForm(int company, int pers, const QString& clientId, int finished, const QString& voidMark)
    {
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, R_SSN, R_LNAME) "
             "VALUES (?, ?, ?, ?, ?, '111-11-1111', 'Ash')"_s,
            { company, pers, clientId, finished, voidMark });
    }
    // Payer 1's recipients 2 to 6 beside recipient 1, every switch set but recipient 1's.
    void addRecipientsWithSwitches()
    {
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN) VALUES (1, 2, '222-22-2222'), (1, 3, "
             "'333-33-3333'), (1, 4, '444-44-4444'), (1, 5, '555-55-5555'), (1, 6, '666-66-6666')"_s);
        exec(u"UPDATE PERSON SET [1099MISC] = CASE WHEN COMPANYID = 1 AND PERSID = 1 THEN 0 ELSE -1 END"_s);
    }
    QString switchOf(int company, int pers)
    {
        return value(u"SELECT [1099MISC] FROM PERSON WHERE COMPANYID = ? AND PERSID = ?"_s, { company, pers })
            .toString();
    }
};

TEST_F(FormRecordsTest, KeysThatNameNothingAreRefusedBeforeAnyWrite)
{
    addForm(1, 1, u"1"_s, -1, {});
    const QStringList tables { u"PERSON"_s, u"1099MISC"_s, u"ControlID"_s, u"Print99MISC"_s };
    QList<vexa::test::TableSnapshot> before;
    for (const QString& table : tables)
        before << snapshot(table);

    const struct {
        FormKey key;
        Status status;
    } cases[] = {
        { { 0, 1, u"1"_s }, Status::BadKey },
        { { 1, 0, u"1"_s }, Status::BadKey },
        { { -1, 1, u"1"_s }, Status::BadKey },
        { { 9, 1, u"1"_s }, Status::NoPayer },
        { { 1, 9, u"1"_s }, Status::NoRecipient },
    };
    for (const auto& c : cases) {
        FormValues values;
        values.key = c.key;
        values.set(u"R_LNAME"_s, u"Changed"_s);
        values.set(u"P_NAME"_s, u"Changed"_s);
        const std::string shown = std::to_string(c.key.companyId) + "/" + std::to_string(c.key.persId);
        EXPECT_EQ(FormRecords::create(misc(), values).status, c.status) << shown;
        EXPECT_EQ(FormRecords::updateAllForms(misc(), values), c.status) << shown;
        EXPECT_EQ(FormRecords::refreshSwitch(misc(), c.key), c.status) << shown;
        EXPECT_EQ(FormRecords::recordControlId(misc(), c.key, u"A-1"_s), c.status) << shown;
    }
    // A form needs its number for its account number.
    EXPECT_EQ(FormRecords::recordControlId(misc(), { 1, 1, u" "_s }, u"A-1"_s), Status::BadKey);
    EXPECT_EQ(PrintTotals::create(misc(), 0), PrintTotals::Status::BadKey);
    EXPECT_EQ(PrintTotals::create(misc(), 9), PrintTotals::Status::NoPayer);
    EXPECT_EQ(PrintTotals::create(*findForm(u"W3"_s), 1), PrintTotals::Status::BadKey); // no totals row

    for (int i = 0; i < tables.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(before[i], snapshot(tables[i])));
}

TEST_F(FormRecordsTest, SwitchFollowsTheFinishedNonVoidFormsUnderThePayer)
{
    const struct {
        std::vector<std::pair<int, const char16_t*>> forms; // FINISHED, VOID
        const char16_t* expected;
    } cases[] = {
        { {}, u"0" },
        { { { -1, u"" } }, u"-1" },
        { { { -1, u"X" } }, u"0" },
        { { { 0, u"" } }, u"0" },
        { { { 0, u"" }, { -1, u"" } }, u"-1" }, // not just the form saved last
        { { { -1, u"x" }, { 0, u"" } }, u"0" },
    };
    for (const auto& c : cases) {
        exec(u"DELETE FROM [1099MISC]"_s);
        exec(u"UPDATE PERSON SET [1099MISC] = -1"_s);
        int number = 0;
        for (const auto& [finished, voidMark] : c.forms)
            addForm(1, 1, QString::number(++number), finished, QString::fromUtf16(voidMark));
        addForm(2, 1, u"1"_s, -1, {}); // the other payer's finished form does not count
        ASSERT_EQ(FormRecords::refreshSwitch(misc(), { 1, 1, {} }), Status::Done);
        EXPECT_EQ(switchOf(1, 1), QString::fromUtf16(c.expected)) << c.forms.size();
        EXPECT_EQ(switchOf(2, 1), u"-1"_s);
    }
}

// The payer-wide form follows the same rule for each of the payer's recipients, and for no one else.
TEST_F(FormRecordsTest, PayersSwitchesFollowTheSameRuleAtOnce)
{
    addRecipientsWithSwitches();
    // Switches already right, and switches holding neither value, end as the rule says too.
    exec(u"UPDATE PERSON SET [1099MISC] = CASE PERSID WHEN 5 THEN NULL WHEN 6 THEN 1 ELSE [1099MISC] END "
         "WHERE COMPANYID = 1"_s);
    addForm(1, 1, u"1"_s, -1, {}); // finished
    addForm(1, 2, u"1"_s, -1, u"X"_s); // void
    addForm(2, 3, u"1"_s, -1, {}); // the other payer's form
    addForm(1, 4, u"1"_s, -1, {}); // finished, switch already set
    addForm(1, 5, u"1"_s, -1, {}); // finished, switch empty
    ASSERT_EQ(FormRecords::refreshSwitches(misc(), 1), Status::Done);
    EXPECT_EQ(switchOf(1, 1), u"-1"_s);
    EXPECT_EQ(switchOf(1, 2), u"0"_s);
    EXPECT_EQ(switchOf(1, 3), u"0"_s);
    EXPECT_EQ(switchOf(1, 4), u"-1"_s);
    EXPECT_EQ(switchOf(1, 5), u"-1"_s);
    EXPECT_EQ(switchOf(1, 6), u"0"_s);
    EXPECT_EQ(switchOf(2, 1), u"-1"_s); // the other payer's recipient is left alone
}

// The refresh of some recipients follows the same rule for them, and leaves the payer's others as
// they stand, even a switch the rule would change.
TEST_F(FormRecordsTest, SwitchesOfSomeRecipientsFollowTheRuleAndLeaveTheOthers)
{
    addRecipientsWithSwitches();
    exec(u"UPDATE PERSON SET [1099MISC] = CASE PERSID WHEN 5 THEN NULL WHEN 6 THEN 1 ELSE [1099MISC] END "
         "WHERE COMPANYID = 1"_s);
    addForm(1, 1, u"1"_s, -1, {}); // finished
    addForm(1, 2, u"1"_s, -1, u"X"_s); // void
    addForm(1, 4, u"1"_s, -1, {}); // finished, switch already set
    addForm(1, 5, u"1"_s, -1, {}); // finished, switch empty
    addForm(1, 5, u"2"_s, 0, {}); // and another, not finished
    // 3 has no form and its switch is set: not picked, it keeps it.
    ASSERT_EQ(FormRecords::refreshSwitches(misc(), 1, { 1, 2, 4, 5, 6, 9 }), Status::Done);
    EXPECT_EQ(switchOf(1, 1), u"-1"_s);
    EXPECT_EQ(switchOf(1, 2), u"0"_s);
    EXPECT_EQ(switchOf(1, 3), u"-1"_s);
    EXPECT_EQ(switchOf(1, 4), u"-1"_s);
    EXPECT_EQ(switchOf(1, 5), u"-1"_s);
    EXPECT_EQ(switchOf(1, 6), u"0"_s);
    EXPECT_EQ(switchOf(2, 1), u"-1"_s); // the other payer's recipient of a picked number
    const auto before = snapshot(u"PERSON"_s);
    ASSERT_EQ(FormRecords::refreshSwitches(misc(), 1, {}), Status::Done);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));

    // A long run of numbers (an import's new recipients) is picked as exactly as a few: 100 to 139
    // picked, out of order and with a repeat, 99 and 140 beside them not.
    QList<int> run;
    for (int pers = 99; pers <= 140; ++pers) {
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, [1099MISC]) VALUES (1, ?, '777-77-7777', -1)"_s,
            { pers });
        if (pers != 99 && pers != 140)
            run.prepend(pers);
    }
    addForm(1, 120, u"1"_s, -1, {});
    run << 3 << 120;
    ASSERT_EQ(FormRecords::refreshSwitches(misc(), 1, run), Status::Done);
    EXPECT_EQ(switchOf(1, 99), u"-1"_s);
    EXPECT_EQ(switchOf(1, 100), u"0"_s);
    EXPECT_EQ(switchOf(1, 120), u"-1"_s);
    EXPECT_EQ(switchOf(1, 139), u"0"_s);
    EXPECT_EQ(switchOf(1, 140), u"-1"_s);
    EXPECT_EQ(switchOf(1, 3), u"0"_s);
}

TEST_F(FormRecordsTest, AccountNumberKeepsOneRowPerForm)
{
    const FormKey key { 1, 1, u"2"_s };
    const auto rows = [&] {
        return value(
            u"SELECT group_concat(AccountNumber, ',') FROM ControlID WHERE CompanyID = 1 AND PersID = 1"_s)
            .toString();
    };
    exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
         "(1, 1, '1', '1099MISC', 'FIRST'), (1, 1, '2', '1099INT', 'OTHER')"_s);
    ASSERT_EQ(FormRecords::recordControlId(misc(), key, u"A-1"_s), Status::Done);
    ASSERT_EQ(FormRecords::recordControlId(misc(), key, u" A-2"_s), Status::Done);
    EXPECT_EQ(rows(), u"FIRST,OTHER, A-2"_s);
    ASSERT_EQ(FormRecords::recordControlId(misc(), key, u"  "_s), Status::Done);
    EXPECT_EQ(rows(), u"FIRST,OTHER"_s);
    // A form without account numbers keeps none.
    ASSERT_EQ(FormRecords::recordControlId(*findForm(u"W2G"_s), key, u"A-3"_s), Status::Done);
    EXPECT_EQ(rows(), u"FIRST,OTHER"_s);
}

TEST_F(FormRecordsTest, LookupFillsTheRecipientFromThePayersOwnRowFirst)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, MNAME, SUFFIX, NAME2, ADDRESS1, "
         u"ADDRESS2, "
         "CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYNAME) VALUES "
         "(1, 2, '222-22-2222', 'Bo', 'O\"Hara', 'Q', 'Jr', '', '1 Elm', 'Unit 2', 'Coeur d\"Alene', 'ID', "
         "'83814', "
         "'', '', ''), "
         "(2, 2, '222-22-2222', 'Bo', 'Other', '', '', '', '9 Oak', '', 'Elsewhere', 'IA', '50309', '', '', "
         "''), "
         "(1, 3, '333-33-3333', 'Cy', 'Lee', '', '', '', '2 Rue', '', 'Laval', '', '', 'Quebec', 'H7T 1A1', "
         "'Canada'), "
         "(1, 4, '444-44-4444', 'Di', 'Ng', '', '', '', '3 Way', NULL, 'Nowhere', '', '', '', '', ''), "
         "(1, 5, '555-55-5555', 'Ed', 'Oz', '', '', '', '4 Ave', '', '', 'IL', '62704', '', '', '')"_s);
    // Abroad without a locale: his country and postal code are his address all the same.
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, PROVINCE, "
        "POSTALCODE, COUNTRYCODE, COUNTRYNAME) VALUES (1, 8, '888-88-8888', 'Gil', 'Roux', '6 Quai', 'Lyon', "
        "'', '', '', '69001', 'FR', 'France')"_s);
    exec(u"INSERT INTO RecipientTemp (SSN, FirstName, LastName, Initial, Suffix, NameLine2, Address1, "
         u"Address2, City, "
         "State, Zip, COMPANYID, PersID) VALUES "
         "('666-66-6666', 'Fay', 'Poe', '', '', 'Poe Co', '5 Ct', '', 'Ames', '', '50010', 1, 6), "
         "('222-22-2222', 'Not', 'Used', '', '', '', '', '', '', '', '', 1, 2)"_s);
    const struct {
        int company;
        const char16_t* tin;
        FormRecords::Found found;
        const char16_t *lastName, *address, *cityLine;
    } cases[] = {
        { 1, u"222-22-2222", FormRecords::Found::Person, u"O'Hara", u"1 Elm Unit 2",
            u"Coeur d'Alene, ID 83814" },
        { 2, u"222-22-2222", FormRecords::Found::Person, u"Other", u"9 Oak", u"Elsewhere, IA 50309" },
        { 1, u"333-33-3333", FormRecords::Found::Person, u"Lee", u"2 Rue", u"Laval, Quebec, H7T 1A1 Canada" },
        { 1, u"444-44-4444", FormRecords::Found::Person, u"Ng", u"3 Way",
            u"(as shown)" }, // no state, no province
        { 1, u"555-55-5555", FormRecords::Found::Person, u"Oz", u"4 Ave", u"" }, // no city: no city line
        { 2, u"888-88-8888", FormRecords::Found::Person, u"Roux", u"6 Quai", u"Lyon, , 69001 France" },
        { 1, u"666-66-6666", FormRecords::Found::RecipientTemp, u"Poe", u"5 Ct", u"Ames,  50010" },
        { 1, u"777-77-7777", FormRecords::Found::None, u"(as shown)", u"(as shown)", u"(as shown)" },
    };
    for (const auto& c : cases) {
        FormValues values;
        values.key = { c.company, 1, {} };
        for (const QString& column : { u"R_LNAME"_s, u"R_ADDR"_s, u"R_CSZ"_s })
            values.set(column, u"(as shown)"_s);
        const std::string tin = QString::fromUtf16(c.tin).toStdString();
        EXPECT_EQ(FormRecords::lookup(misc(), QString::fromUtf16(c.tin), values), c.found) << tin;
        EXPECT_EQ(values.value(u"R_LNAME"_s), QString::fromUtf16(c.lastName)) << tin;
        EXPECT_EQ(values.value(u"R_ADDR"_s), QString::fromUtf16(c.address)) << tin;
        EXPECT_EQ(values.value(u"R_CSZ"_s), QString::fromUtf16(c.cityLine)) << tin;
    }
}

// A line that names no country is one abroad only for a recipient PERSON keeps abroad, who keeps his
// country; at home, for a new recipient, or for another payer's recipient it is refused. A line shown
// as loaded (not typed) is not judged at all.
// The save itself refuses a TIN changed on a stored form to one another recipient of the payer holds,
// read under its own lock: a recipient another program gave that TIN after the list window looked is
// not joined to the one shown. Nothing changes.
TEST_F(FormRecordsTest, ATinChangedToAnotherRecipientsIsRefusedByTheSaveItself)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME) VALUES (1, 7, '412-55-0007', 'Given since')"_s);
    addForm(1, 1, u"1"_s, -1, QString());
    const auto tables = [&] { return std::vector { snapshot(u"PERSON"_s), snapshot(u"1099MISC"_s) }; };
    const auto before = tables();
    FormRecords::SaveRequest request;
    request.mode = FormRecords::SaveRequest::Existing;
    request.loadedTin = u"111-11-1111"_s;
    request.values.key = { 1, 1, u"1"_s };
    for (const auto& [column, text] :
        std::initializer_list<std::pair<QString, QString>> { { u"P_NAME"_s, u"First"_s },
            { u"R_SSN"_s, u"412-55-0007"_s }, { u"R_LNAME"_s, u"Ash"_s }, { u"R_ADDR"_s, u"1 Elm St"_s },
            { u"R_CSZ"_s, u"Ames, IA 50010"_s }, { u"RENTS"_s, u"10.00"_s } })
        request.values.set(column, text);
    EXPECT_EQ(FormRecords::save(misc(), request).outcome, FormRecords::SaveOutcome::TinInUse);
    const auto after = tables();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();

    // A TIN no one else holds is his, corrected.
    request.values.set(u"R_SSN"_s, u"412-55-0008"_s);
    EXPECT_EQ(FormRecords::save(misc(), request).outcome, FormRecords::SaveOutcome::Saved);
    EXPECT_EQ(value(u"SELECT R_SSN FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(),
        u"412-55-0008"_s);
    EXPECT_EQ(
        value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString(), u"412-55-0008"_s);
}

TEST_F(FormRecordsTest, ALineWithoutACountryIsReadAbroadOnlyForARecipientAbroad)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, COUNTRYCODE, COUNTRYNAME) VALUES "
         "(1, 2, '412-55-0002', 'Abroad', 'FR', 'France'), (1, 3, '412-55-0003', 'Home', '', ''), "
         "(1, 4, '412-55-0004', 'Home', NULL, NULL), (2, 5, '412-55-0005', 'Other payer', 'FR', 'France')"_s);
    const struct {
        int persId;
        FormRecords::SaveRequest::Mode mode;
        bool typed;
        FormRecords::SaveOutcome outcome;
    } cases[] = {
        { 2, FormRecords::SaveRequest::Existing, true, FormRecords::SaveOutcome::Saved },
        { 2, FormRecords::SaveRequest::FurtherForm, true, FormRecords::SaveOutcome::Saved },
        { 2, FormRecords::SaveRequest::NewRecipient, true, FormRecords::SaveOutcome::Refused },
        { 3, FormRecords::SaveRequest::Existing, true, FormRecords::SaveOutcome::Refused },
        { 4, FormRecords::SaveRequest::Existing, true, FormRecords::SaveOutcome::Refused },
        { 5, FormRecords::SaveRequest::Existing, true, FormRecords::SaveOutcome::Refused },
        { 3, FormRecords::SaveRequest::Existing, false, FormRecords::SaveOutcome::Saved },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persId);
        SCOPED_TRACE(int(c.mode));
        FormRecords::SaveRequest request;
        request.mode = c.mode;
        request.cityLineTyped = c.typed;
        request.values.key = { 1, c.persId, u"1"_s };
        for (const auto& [column, text] :
            std::initializer_list<std::pair<QString, QString>> { { u"P_NAME"_s, u"First"_s },
                { u"R_SSN"_s, u"412-55-0099"_s }, { u"R_LNAME"_s, u"Ash"_s }, { u"R_ADDR"_s, u"1 Elm St"_s },
                { u"R_CSZ"_s, u"Ames, XX, 50010"_s }, { u"RENTS"_s, u"10.00"_s } })
            request.values.set(column, text);
        Refusal refusal;
        EXPECT_EQ(FormRecords::checkForSave(misc(), request, defaultRules(), &refusal), c.outcome);
        if (c.outcome == FormRecords::SaveOutcome::Refused) {
            EXPECT_EQ(refusal.focusColumn, u"R_CSZ"_s);
            EXPECT_TRUE(refusal.message.contains(u"recipient's city line"_s))
                << refusal.message.toStdString();
        }
    }
    EXPECT_EQ(FormRecords::keptCountry({ 1, 2, {} }).name, u"France"_s);
    EXPECT_EQ(FormRecords::keptCountry({ 1, 2, {} }, u"412-55-0003"_s).code, QString()) << "another TIN";
}

TEST_F(FormRecordsTest, LoadReadsTheFormsRowByItsWholeKey)
{
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_LNAME, R_MNAME, POSSESSION, RENTS) VALUES "
         "(1, 1, '1', 'O\"Hara', '\"', 'Cote d\"Ivoire', '12.50'), (1, 1, '2', 'Second', '', '', ''), "
         "(2, 1, '1', 'Other payer', '', '', '')"_s);
    const FormRecords::Loaded loaded = FormRecords::load(misc(), { 1, 1, u"1"_s });
    ASSERT_EQ(loaded.status, Status::Done);
    ASSERT_TRUE(loaded.found);
    EXPECT_EQ(loaded.values.value(u"R_LNAME"_s), u"O'Hara"_s);
    EXPECT_EQ(loaded.values.value(u"R_MNAME"_s), u"\""_s); // stored as typed
    EXPECT_EQ(loaded.values.value(u"POSSESSION"_s), u"Cote d'Ivoire"_s);
    EXPECT_EQ(loaded.values.value(u"RENTS"_s), u"12.50"_s);
    EXPECT_EQ(loaded.values.value(u"VOID"_s), QString()); // NULL reads empty
    EXPECT_EQ(FormRecords::load(misc(), { 1, 1, u"2"_s }).values.value(u"R_LNAME"_s), u"Second"_s);
    EXPECT_EQ(FormRecords::load(misc(), { 2, 1, u"1"_s }).values.value(u"R_LNAME"_s), u"Other payer"_s);
    EXPECT_FALSE(FormRecords::load(misc(), { 1, 1, u"3"_s }).found);
    EXPECT_EQ(FormRecords::load(misc(), { 1, 1, {} }).status, Status::BadKey);
}

TEST_F(FormRecordsTest, AFailedPropagationLeavesEveryTableAsItWas)
{
    addForm(1, 1, u"1"_s, -1, {});
    exec(
        u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME, E_NAME) VALUES (1, 1, '1', 'Ash', 'First')"_s);
    exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON W2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const auto beforeMisc = snapshot(u"1099MISC"_s);
    const auto beforeW2 = snapshot(u"W2"_s);

    FormValues values;
    values.key = { 1, 1, u"1"_s };
    values.set(u"P_NAME"_s, u"Renamed"_s);
    values.set(u"R_LNAME"_s, u"Birch"_s);
    expectedFailures = 1;
    EXPECT_EQ(FormRecords::updateAllForms(misc(), values), Status::Failed);
    EXPECT_TRUE(vexa::test::sameRows(beforeMisc, snapshot(u"1099MISC"_s)));
    EXPECT_TRUE(vexa::test::sameRows(beforeW2, snapshot(u"W2"_s)));
}

TEST_F(FormRecordsTest, TotalsCountFinishedFormsAndFormatEveryPrintRow)
{
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, P_NAME, P_NAME2, RENTS, ROYALTY) "
         u"VALUES "
         "(1, 1, '1', -1, 'First', '', '1234.5', '0.10'), (1, 1, '2', -1, 'First', '', '1,234.00', 'abc'), "
         "(1, 1, '3', 0, 'First', '', '5000', ''), "
         "(1, 1, '4', -1, 'First Renamed', '', '-0.5', NULL), "
         "(2, 1, '1', -1, 'Second', '', '99', '')"_s);
    // Rows the print run staged: an amount stored "0", "0.00", empty, missing, no number; a void copy.
    exec(
        u"INSERT INTO Print99MISC (R_LNAME, R_NAME2, VOID, R_SSN, R_FULLNAME, RENTS, ROYALTY, OTHER_INC, "
        u"FEDTX_WH, "
        "FISH_BOAT) VALUES ('Staged', '', 'X', '111-11-1111', 'XXX-XX-1111', '0', '0.00', '', NULL, 'n/a')"_s);
    ASSERT_EQ(PrintTotals::create(misc(), 1), PrintTotals::Status::Done);

    const auto row = [&](const QString& payer) {
        return value(u"SELECT P_PHONE || '|' || RENTS || '|' || ROYALTY || '|' || OTHER_INC FROM Print99MISC "
                     "WHERE P_NAME = ? AND R_NAME2 = 'ZZZ'"_s,
            { payer })
            .toString();
    };
    EXPECT_EQ(row(u"First"_s), u"2|2468.50|0.10|-0-"_s); // exact cents; "abc" counts 0
    EXPECT_EQ(row(u"First Renamed"_s), u"1|-0.50|-0-|-0-"_s); // another payer name, its own row
    EXPECT_EQ(count(u"Print99MISC"_s, u"P_NAME = 'Second'"_s), 0);
    EXPECT_EQ(
        value(u"SELECT RENTS || '|' || ROYALTY || '|' || OTHER_INC || '|' || FEDTX_WH || '|' || FISH_BOAT "
              "|| '|' || R_SSN FROM Print99MISC WHERE R_LNAME = 'Staged'"_s),
        u"-0-|0.00|||n/a|XXX-XX-1111"_s);
}

TEST(PrintAmount, AsThePrintShowsIt)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        { u"0", u"-0-" },
        { u"0.00", u"0.00" },
        { u"", u"" },
        { u"2468.5", u"2468.50" },
        { u"1000000", u"1000000.00" },
        { u"1,234.5", u"1234.50" },
        { u"-3", u"-3.00" },
        { u"abc", u"abc" },
        { u"12abc", u"12abc" },
        { u" 0", u"0.00" },
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(PrintTotals::printAmount(QString::fromUtf16(stored)), QString::fromUtf16(shown))
            << QString::fromUtf16(stored).toStdString();
}

// The payer's copies: only the forms whose lines differ from the screen's are written (a letter's
// case, NULL and a trailing blank count), the others and the other payer's stay untouched; the
// recipient's copies likewise.
TEST_F(FormRecordsTest, PropagationWritesOnlyTheCopiesThatDiffer)
{
    const struct {
        const char* clientId;
        const char* name;
        const char* name2; // nullptr: NULL
        const char* address1;
        bool written;
    } rows[] = {
        { "1", "First", "Two", "1 Main", false },
        { "2", "first", "Two", "1 Main", true },
        { "3", "First", nullptr, "1 Main", true },
        { "4", "First", "Two", "1 Main ", true },
        { "5", "First", "Two", "1 Main", false },
        { "6", "Fir", "Two", "1 Main", true },
        { "7", "Firsts", "Two", "1 Main", true },
    };
    // Other recipients' forms, which only the payer's copy reaches.
    for (const auto& r : rows)
        exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_LNAME, P_NAME, P_NAME2, "
             "P_ADDRLN1, P_ADDRLN2) VALUES (1, 2, ?, '222-22-2222', 'Elm', ?, ?, ?, '')"_s,
            { QString::fromLatin1(r.clientId), QString::fromLatin1(r.name),
                r.name2 ? QVariant(QString::fromLatin1(r.name2)) : QVariant(),
                QString::fromLatin1(r.address1) });
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_NAME) VALUES (2, 1, '1', 'first')"_s);
    // Two of Ash's wage statements: one as the screen shows him, one with his old last name.
    exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2, EE_SSN, "
         "EE_FNAME, EE_LNAME, EE_MNAME, EE_SUFFIX, EMP_CITY) VALUES "
         "(1, 1, '1', 'First', 'Two', '1 Main', '', '111-11-1111', '', 'Ash', '', '', ''), "
         "(1, 1, '2', 'First', 'Two', '1 Main', '', '111-11-1111', '', 'Oak', '', '', '')"_s);
    exec(u"CREATE TEMP TABLE written (tbl TEXT, id TEXT)"_s);
    exec(u"CREATE TEMP TRIGGER miscWritten AFTER UPDATE ON [1099MISC] BEGIN "
         "INSERT INTO written VALUES ('1099MISC', NEW.COMPFEDID || '/' || NEW.ID_CLIENT); END"_s);
    exec(u"CREATE TEMP TRIGGER w2Written AFTER UPDATE ON W2 BEGIN "
         "INSERT INTO written VALUES ('W2', NEW.ID_CLIENT); END"_s);

    FormValues values;
    values.key = { 1, 1, u"1"_s };
    for (const auto& [column, text] :
        { std::pair { u"P_NAME"_s, u"First"_s }, { u"P_NAME2"_s, u"Two"_s }, { u"P_ADDRLN1"_s, u"1 Main"_s },
            { u"P_ADDRLN2"_s, QString() }, { u"R_SSN"_s, u"111-11-1111"_s }, { u"R_LNAME"_s, u"Ash"_s } })
        values.set(column, text);
    ASSERT_EQ(FormRecords::updateAllForms(misc(), values), Status::Done);

    QStringList expected;
    for (const auto& r : rows)
        if (r.written)
            expected << u"1/"_s + QString::fromLatin1(r.clientId);
    expected.sort();
    QStringList miscWritten;
    QStringList w2Written;
    for (int i = 1; i <= count(u"written"_s); ++i) {
        const QString t = value(u"SELECT tbl FROM written WHERE rowid = ?"_s, { i }).toString();
        const QString id = value(u"SELECT id FROM written WHERE rowid = ?"_s, { i }).toString();
        (t == u"W2" ? w2Written : miscWritten) << id;
    }
    miscWritten.sort();
    EXPECT_EQ(miscWritten, expected);
    EXPECT_EQ(w2Written, QStringList { u"2"_s }) << "the recipient's copy that was out of date";
    EXPECT_EQ(count(u"1099MISC"_s,
                  u"COMPFEDID = 1 AND P_NAME = 'First' COLLATE BINARY AND P_NAME2 = 'Two' COLLATE BINARY "
                  "AND P_ADDRLN1 = '1 Main' COLLATE BINARY AND P_ADDRLN2 = ''"_s),
        std::size(rows));
    EXPECT_EQ(value(u"SELECT P_NAME FROM [1099MISC] WHERE COMPFEDID = 2"_s).toString(), u"first"_s);
    EXPECT_EQ(count(u"W2"_s, u"EE_LNAME = 'Ash' AND E_NAME = 'First'"_s), 2);

    // A second save of the same screen writes nothing.
    exec(u"DELETE FROM written"_s);
    ASSERT_EQ(FormRecords::updateAllForms(misc(), values), Status::Done);
    EXPECT_EQ(count(u"written"_s), 0);
}

// Every payer statement of every form's save reaches the payer's forms through an index that holds
// the copied lines, so a save that changes nothing of the payer reads none of its forms.
TEST_F(FormRecordsTest, EveryPayerCopyIsFoundThroughAnIndex)
{
    for (const FormDescriptor& form : allForms()) {
        if (form.transmittal || !form.party.hasRecipient())
            continue;
        FormValues values;
        values.key = { 1, 1, u"1"_s };
        const QStringList targets = FormRecords::propagationTargets(form);
        for (const PlannedStatement& s :
            FormRecords::planAllForms(form, values, QSet<QString>(targets.begin(), targets.end()))) {
            if (s.label != u"Update Company")
                continue;
            SCOPED_TRACE((form.key + u" -> "_s + s.table).toStdString());
            QStringList plan;
            auto rs = handle().OpenRecordset(
                u"EXPLAIN QUERY PLAN "_s + s.sql, vexa::db::dbOpenSnapshot, s.params);
            for (; !rs->Eof(); rs->MoveNext())
                plan << rs->value(3).toString();
            for (const QString& step : plan) {
                EXPECT_FALSE(step.startsWith(u"SCAN"_s)) << step.toStdString();
                EXPECT_FALSE(step.endsWith(u"(COMPFEDID=?)"_s)) << step.toStdString();
            }
        }
    }
}

// A one-line street as the recipient's two lines: whole while it fits the first line's box, else cut
// at the last single blank that lets the first line fit, so that the lines joined by one blank give
// the street back; a street no such blank splits is not split at all.
TEST(SplitStreet, GivesTheStreetBackWhenTheLinesAreJoined)
{
    const struct {
        const char16_t *line, *first, *second;
        bool split;
    } cases[] = {
        { u"40 Elm St Apt 2", u"40 Elm St Apt 2", u"", true }, { u" 40 Elm St ", u"40 Elm St", u"", true },
        { u"123456789 123456789 123456789 12345678 9", u"123456789 123456789 123456789 12345678", u"9",
            true },
        { u"123456789 123456789 123456789 123456789 1", u"123456789 123456789 123456789 123456789", u"1",
            true }, // the blank is the 40th character
        { u"1200 Commonwealth Avenue Building East Suite 400", u"1200 Commonwealth Avenue Building East",
            u"Suite 400", true },
        { u"1200 Commonwealth Avenue Building North  Wing 4", u"1200 Commonwealth Avenue Building",
            u"North  Wing 4", true }, // the double blank stays whole on the second line
        { u"123456789012345678901234567890123456789012345", u"", u"", false },
        { u"12345678901234567890123456789012345678901 Apt", u"", u"", false },
        { u"1234567890123456789012345678901234567  X9", u"", u"", false }, // only a double blank
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        const auto lines = splitStreet(line, streetLineWidth);
        ASSERT_EQ(lines.has_value(), c.split);
        if (!lines)
            continue;
        EXPECT_EQ(lines->first, QString::fromUtf16(c.first));
        EXPECT_EQ(lines->second, QString::fromUtf16(c.second));
        EXPECT_LE(lines->first.size(), streetLineWidth);
        EXPECT_EQ((lines->first + u' ' + lines->second).trimmed(), line.trimmed());
    }
}

// The city line reader over the country list the program ships: the line's shape says where the
// recipient lives; a line it reads is written back in one form.
TEST_F(FormRecordsTest, TheCityLineReaderTellsTheKindByTheLinesShape)
{
    const QList<Country> countries = CityLineReader::countries();
    const Country france { u"France"_s, u"FR"_s };
    const struct {
        const char16_t* line;
        bool abroadBefore; // the recipient's country kept is France
        const char16_t* written; // nullptr: refused
        const char16_t* countryCode;
    } cases[] = {
        { u"Peoria, IL 61602", false, u"Peoria, IL 61602", u"" },
        { u"Peoria, IL 61602", true, u"Peoria, IL 61602", u"" }, // back home
        { u"  Peoria ,  IL   61602-1234 ", false, u"Peoria, IL 61602-1234", u"" },
        { u"St. John's, NL, A1C 5M2 canada", false, u"St. John's, NL, A1C 5M2 Canada", u"CA" },
        { u"Lyon, ARA, 69002 France", false, u"Lyon, ARA, 69002 France", u"FR" },
        { u"Lyon, , 69002 France", false, u"Lyon, , 69002 France", u"FR" },
        // A Canadian province by its code, whether typed by its name or its code.
        { u"Toronto, Ontario, M5V 2T6 Canada", true, u"Toronto, ON, M5V 2T6 Canada", u"CA" },
        { u"Toronto, on, M5V 2T6 Canada", false, u"Toronto, ON, M5V 2T6 Canada", u"CA" },
        { u"Seoul, , 04524 Korea, South", false, u"Seoul, , 04524 Korea, South", u"KS" },
        { u"Dubai, , 1234 United Arab Emirates", false, u"Dubai, , 1234 United Arab Emirates", u"AE" },
        { u"Lyon, ARA, 69002", true, u"Lyon, ARA, 69002 France", u"FR" }, // his country kept
        { u"Lyon, , 69002", true, u"Lyon, , 69002 France", u"FR" },
        { u"Lyon, ARA, 69002", false, nullptr, u"" },
        // With a list name the postal code is what stands before it, empty or not, up to 15 characters.
        { u"Dublin, , Ireland", false, u"Dublin, , Ireland", u"EI" },
        { u"Dublin, , Ireland", true, u"Dublin, , Ireland", u"EI" },
        { u"Seoul, , 04524 South Korea, South", false, u"Seoul, , 04524 South Korea, South", u"KS" },
        { u"Seoul, , 123456789012345 Korea, South", false, u"Seoul, , 123456789012345 Korea, South", u"KS" },
        { u"Seoul, , 1234567890123456 Korea, South", false, nullptr, u"" },
        // Without one, a country the list names otherwise is no postal code: he names it as listed.
        { u"Seoul, , 04524 South Korea", true, nullptr, u"" },
        { u"London, , SW1A 1AA England", true, nullptr, u"" },
        { u"Seoul, , 04524 Korea", true, nullptr, u"" },
        { u"London, , SW1A 1AA", true, u"London, , SW1A 1AA France", u"FR" },
        { u"Seoul, , 04524 South Korea", false, nullptr, u"" },
        // The state as its box reads it.
        { u"Peoria, il 61602", false, u"Peoria, IL 61602", u"" },
        { u"Peoria, Il 61602", true, u"Peoria, IL 61602", u"" },
        { u"Peoria IL 61603", false, nullptr, u"" },
        { u"Peoria,IL 61603", false, nullptr, u"" },
        { u"Peoria, IL, 61603", false, nullptr, u"" },
        { u"Peoria, IL", false, nullptr, u"" },
        { u"Peoria, XX 61603", false, nullptr, u"" },
        { u"Peoria, IL 6160", false, nullptr, u"" },
        { u"Peoria IL 61603", true, nullptr, u"" },
        // Its two words between blanks (a tab is no blank between them), nothing after the ZIP code.
        { u"Peoria,\tIL 61602", false, u"Peoria, IL 61602", u"" },
        { u"Saint Paul, mn  55101", false, u"Saint Paul, MN 55101", u"" },
        { u"Peoria, IL\t61602", false, nullptr, u"" },
        { u"Peoria, IL 61602 USA", false, nullptr, u"" },
        { u"Peoria,", false, nullptr, u"" },
        { u", IL 61602", false, nullptr, u"" },
        { u"Lyon, 69002 France", false, nullptr, u"" },
        { u"Lyon, ARA, 69002 Atlantis", false, nullptr, u"" },
        { u", ARA, 69002 France", false, nullptr, u"" },
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString() + (c.abroadBefore ? " (abroad)" : ""));
        const auto read = CityLineReader::read(line, c.abroadBefore ? france : Country {}, countries);
        ASSERT_EQ(read.has_value(), c.written != nullptr);
        if (!read)
            continue;
        EXPECT_EQ(CityLineReader::line(*read), QString::fromUtf16(c.written));
        EXPECT_EQ(read->country.code, QString::fromUtf16(c.countryCode));
        EXPECT_EQ(read->abroad, !read->country.code.isEmpty());
        // The line written reads back as itself.
        const auto again = CityLineReader::read(CityLineReader::line(*read), Country {}, countries);
        ASSERT_TRUE(again);
        EXPECT_EQ(CityLineReader::line(*again), CityLineReader::line(*read));
    }
    // The refusal says how the list names a country.
    EXPECT_TRUE(CityLineReader::message(u"recipient's city line"_s).contains(u"\"Korea, South\""_s));
    EXPECT_TRUE(CityLineReader::message(u"recipient's city line"_s).contains(u"\"United Kingdom\""_s));
}

// What follows a line's last comma is a postal code alone when it holds one or two groups of letters
// and digits, a group of letters no longer than four, within the postal code's length.
TEST(CityLinePostalCode, APostalCodeAloneIsOneOrTwoShortGroups)
{
    for (const char16_t* code : { u"SW1A 1AA", u"M5V 2T6", u"1000 AA", u"VLT 1117", u"STHL 1ZZ", u"01310-100",
             u"69002", u"04524", u"AB", u"123456789012345" })
        EXPECT_TRUE(CityLineReader::isPostalCode(QString::fromUtf16(code)))
            << QString::fromUtf16(code).toStdString();
    for (const char16_t* text : { u"", u"04524 South Korea", u"SW1A 1AA England", u"04524 Korea", u"Paris",
             u"1 2 3", u"01310-", u"-100", u"013--10", u"69002,", u"1234567890123456", u"69002 é" })
        EXPECT_FALSE(CityLineReader::isPostalCode(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();
}

// A Canadian province is stored by its code, whether given by the province list's name or the code;
// every name the list offers has one. Another text is kept.
TEST_F(FormRecordsTest, AProvinceIsStoredByItsCode)
{
    const QStringList listed
        = vexa::test::rowsOf(handle(), u"SELECT ProvinceName FROM Province ORDER BY ProvinceName"_s);
    ASSERT_FALSE(listed.isEmpty());
    QStringList named;
    for (const auto& [name, code] : AddressReader::provinces()) {
        named << name;
        EXPECT_EQ(AddressReader::province(name), code);
        EXPECT_EQ(AddressReader::province(u"  "_s + name.toUpper() + u' '), code);
        EXPECT_EQ(AddressReader::province(code.toLower()), code);
    }
    EXPECT_EQ(named, listed);
    EXPECT_EQ(AddressReader::province(u" Ontarioo "_s), u"Ontarioo"_s);
    EXPECT_EQ(AddressReader::province(QString()), QString());
}

// An address kept in its parts gives one line whichever road composes it: abroad by its country, with
// or without a postal code or a province, and the reader takes that line back as the same address; one
// abroad that names no country (an earlier version's row) is no line in the United States, and the reader
// takes it only once a country is given.
TEST_F(FormRecordsTest, AnAddressInItsPartsGivesTheLineTheReaderTakesBack)
{
    const QList<Country> countries = CityLineReader::countries();
    const struct {
        RecordedAddress address;
        const char16_t* line;
        bool lacksCountry;
    } cases[] = {
        { { u"Peoria"_s, u"IL"_s, u"61602"_s, {}, {}, {} }, u"Peoria, IL 61602", false },
        { { u"Gatineau"_s, {}, {}, u"QC"_s, u"J8X 1A1"_s, { u"Canada"_s, u"CA"_s } },
            u"Gatineau, QC, J8X 1A1 Canada", false },
        { { u"Rodez"_s, {}, {}, u"Aveyron"_s, {}, { u"France"_s, u"FR"_s } }, u"Rodez, Aveyron, France",
            false },
        { { u"Lyon"_s, {}, {}, {}, u"69002"_s, { u"France"_s, u"FR"_s } }, u"Lyon, , 69002 France", false },
        { { u"Kamloops"_s, {}, {}, u"BC"_s, {}, { u"Canada"_s, u"CA"_s } }, u"Kamloops, BC, Canada", false },
        { { u"Cote d'Or Town"_s, {}, {}, {}, u"21000"_s, { u"Other Countries"_s, u"OC"_s } },
            u"Cote d'Or Town, , 21000 Other Countries", false },
        // A postal code abroad beside a state an earlier version left is still abroad.
        { { u"Lyon"_s, u"IL"_s, {}, u"Rhone"_s, u"69002"_s, { u"France"_s, u"FR"_s } },
            u"Lyon, Rhone, 69002 France", false },
        // Without a country, a state kept beside a province names his address at home.
        { { u"Peoria"_s, u"IL"_s, u"61602"_s, u"Rhone"_s, {}, {} }, u"Peoria, IL 61602", false },
        { { u"Lower Wendle"_s, {}, {}, u"Marshfield"_s, u"MW4 2QT"_s, {} },
            u"Lower Wendle, Marshfield, MW4 2QT", true },
        { { u"Lower Wendle"_s, {}, {}, {}, u"MW4 2QT"_s, {} }, u"Lower Wendle, , MW4 2QT", true },
        { { u"Lower Wendle"_s, {}, {}, u"Marshfield"_s, {}, {} }, u"Lower Wendle, Marshfield,", true },
    };
    for (const auto& c : cases) {
        const QString line = CityLineReader::recordLine(c.address);
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line, QString::fromUtf16(c.line));
        EXPECT_EQ(CityLineReader::lacksCountry(line, countries), c.lacksCountry);
        const std::optional<CityLineReading> read = CityLineReader::read(line, {}, countries);
        ASSERT_EQ(read.has_value(), !c.lacksCountry);
        if (!read)
            continue;
        const RecordedAddress& a = c.address;
        EXPECT_EQ(read->abroad, a.abroad());
        EXPECT_EQ(read->city, a.city);
        EXPECT_EQ(read->abroad ? read->province : read->state, a.abroad() ? a.province : a.state);
        EXPECT_EQ(read->abroad ? read->postalCode : read->zip, a.abroad() ? a.postalCode : a.zip);
        EXPECT_EQ(read->country.code, a.country.code);
        EXPECT_EQ(CityLineReader::line(*read), line);
    }
    EXPECT_TRUE(
        CityLineReader::noCountryMessage(u"recipient's city line"_s, u"Lyon, , 69002"_s)
            .contains(u"\"Lyon, , 69002\" is an address abroad that names no country. Choose the country "
                      "in the recipient window"_s));
}

// A line that holds no address (the "," an import wrote for a recipient without one) is none, and the
// reader never composes one from empty parts.
TEST(CityLineNone, ALineOfCommasAndBlanksIsNoAddress)
{
    for (const char16_t* none : { u"", u",", u", ", u" , ", u", , ", u",,", u"\t,\t" })
        EXPECT_TRUE(CityLineReader::isNone(QString::fromUtf16(none)))
            << QString::fromUtf16(none).toStdString();
    for (const char16_t* line :
        { u"Ames,", u", IL 62702", u"Springfield, IL 62702", u"Lyon, , 69002 France" }) {
        EXPECT_FALSE(CityLineReader::isNone(QString::fromUtf16(line)))
            << QString::fromUtf16(line).toStdString();
        EXPECT_EQ(CityLineReader::shown(QString::fromUtf16(line)), QString::fromUtf16(line));
    }
    EXPECT_EQ(CityLineReader::shown(u" , "_s), QString());
    EXPECT_EQ(CityLineReader::usLine({}, {}, {}), QString());
    EXPECT_EQ(CityLineReader::abroadLine({}, {}, {}, {}), QString());
    EXPECT_EQ(CityLineReader::usLine(u"Ames"_s, u"IA"_s, u"50010"_s), u"Ames, IA 50010"_s);
}

// An address kept in its parts (the 1099-LTC insured's) is whole or none: the parts a partial one lacks
// are named, the state and ZIP code go through their readers.
TEST_F(FormRecordsTest, AnAddressInPartsIsWholeOrNone)
{
    using R = AddressReader::PartsReading;
    using P = AddressReader::Part;
    struct Case {
        const char16_t *street, *city, *state, *zip;
        R::Fault fault;
        QList<P> missing;
    };
    const Case cases[] = {
        { u"", u"", u"", u"", R::None, {} },
        { u"  ", u" ", u"", u"", R::None, {} },
        { u"1 Elm St", u"Peoria", u"il", u"61602-1234", R::None, {} },
        { u"", u"Peoria", u"", u"", R::Missing, { P::Street, P::State, P::Zip } },
        { u"", u"", u"IL", u"61602", R::Missing, { P::Street, P::City } },
        { u"1 Elm St", u"Peoria", u"IL", u"", R::Missing, { P::Zip } },
        { u"1 Elm St", u"Peoria", u"ZZ", u"61602", R::State, {} },
        { u"1 Elm St", u"Peoria", u"I", u"61602", R::State, {} },
        { u"1 Elm St", u"Peoria", u"IL", u"6160", R::Zip, {} },
        { u"1 Elm St", u"Peoria", u"IL", u"61602-", R::Zip, {} },
    };
    for (const Case& c : cases) {
        const R read = AddressReader::parts(QString::fromUtf16(c.street), QString::fromUtf16(c.city),
            QString::fromUtf16(c.state), QString::fromUtf16(c.zip));
        const std::string what
            = QString::fromUtf16(c.city).toStdString() + "|" + QString::fromUtf16(c.zip).toStdString();
        EXPECT_EQ(read.fault, c.fault) << what;
        EXPECT_EQ(read.missing, c.missing) << what;
    }
    const R whole = AddressReader::parts(u" 1 Elm St "_s, u"Peoria"_s, u" il"_s, u"61602"_s);
    EXPECT_EQ(whole.street + u'|' + whole.state, u"1 Elm St|IL"_s);
    EXPECT_EQ(AddressReader::partNames({ P::City, P::Zip }), u"City, ZIP code"_s);
}

// On every form type with a recipient's address, the wage statements' included, an address is whole or
// none: a street without its city line (a line of commas is none) or a city line without its street
// is refused with the focus in the empty box.
TEST(AddressWholeOrNone, EveryFormsAddressIsWholeOrNone)
{
    int forms = 0;
    for (const FormDescriptor& form : allForms()) {
        const PartyColumns& p = form.party;
        if (p.address.isEmpty() || p.cityLine.isEmpty())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        ++forms;
        const auto judged = [&](const QString& street, const QString& line) {
            FormValues v;
            for (const QString& c : p.address)
                v.set(c, QString());
            v.set(p.address.last(), street);
            v.set(p.cityLine, line);
            return FormRecords::addressRefusal(form, v);
        };
        EXPECT_FALSE(judged(QString(), QString()));
        EXPECT_FALSE(judged(u" "_s, u" , "_s));
        EXPECT_FALSE(judged(u"1 Elm St"_s, u"Ames, IA 50010"_s));
        for (const QString& none : { QString(), u","_s }) {
            const auto refused = judged(u"1 Elm St"_s, none);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->focusColumn, p.cityLine);
            EXPECT_TRUE(refused->message.contains(u"city line"_s)) << refused->message.toStdString();
        }
        const auto refused = judged(QString(), u"Ames, IA 50010"_s);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->focusColumn, p.address.first());
    }
    EXPECT_GT(forms, 20);
}

} // namespace

// The removal question names the box that keeps the form's number in ControlID as the form's own
// catalog names it: the W-2's box d by its letter and caption, the 1099s' box without a letter as
// their account number; a form without one names none. Over every form type of the registry.
TEST(RemovalWords, TheNumberBoxIsNamedAsTheFormNamesIt)
{
    struct Case {
        const char16_t* key;
        const char16_t* before; // what the question said
        const char16_t* after;
    };
    const Case cases[] = {
        { u"W2", u", with its account number CN-5.", u", with its box d, control number CN-5." },
        { u"1099MISC", u", with its account number CN-5.", u", with its account number CN-5." },
        { u"1099S", u", with its account number CN-5.", u", with its account number CN-5." },
    };
    for (const Case& c : cases) {
        const FormDescriptor& form = *findForm(QString::fromUtf16(c.key));
        FormValues values;
        values.set(form.party.account, u" CN-5 "_s);
        EXPECT_EQ(FormRecords::goesWithForm(form, values), QString::fromUtf16(c.after))
            << form.key.toStdString() << " said " << QString::fromUtf16(c.before).toStdString();
    }
    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        if (form.party.account.isEmpty() || form.controlIdTaxForm.isEmpty())
            continue;
        FormValues values;
        values.set(form.party.account, u"A-1"_s);
        const QString words = FormRecords::goesWithForm(form, values);
        const Box* box = form.findBox(form.party.account);
        ASSERT_TRUE(box);
        if (box->label.isEmpty())
            EXPECT_EQ(words, u", with its account number A-1."_s);
        else
            EXPECT_EQ(words, u", with its box %1, %2 A-1."_s.arg(box->label, box->caption.toLower()));
    }
}
