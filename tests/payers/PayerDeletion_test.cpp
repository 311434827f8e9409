/*
 * Tests what deleting a payer removes, keeps, logs and rolls back, then the upkeep of recipient
 * addresses, notes and state IDs. The deletion tests start with two payers who have rows in the
 * same tables, so a statement that reaches too far shows up in the second payer's rows. Message
 * boxes are announced to prompts before the call that raises them, and results are read back from
 * the database by SQL. The last two tests use a smaller fixture with a single payer.
 */
#include "PayerFixture.h"

#include "forms/records/PayerStateIDs.h"
#include "payers/PayerNotes.h"
#include "payers/PayerPropagation.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;
using namespace modCompany;
using namespace vexa::prompts;

namespace {

const QString deleteQuestion = u"Do you want to DELETE this payer?\rThis action will delete ALL its payees' "
                               "information \ras well as ALL tax forms."_s;

// Payer 1 is the one deleted and payer 2 the control. The apostrophe in O'Neil Co matters: the
// database holds it as a double quote, which the StateID and LogDeleted rows must match.
class PayerDeletion : public vexa::test::PayerFixture {
protected:
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        // A fixed clock gives the LogDeleted row a known date, 2014-01-20. It is set through a
        // global function, so TearDown has to take it back.
        vexa::vb::setClock([] { return QDateTime(QDate(2014, 1, 20), QTime(9, 30)); });
        payer = insertPayer(usaPayer(u"O'Neil Co"_s, u"1"_s));
        payer.txtOfficeCode = u"0001"_s;
        // With no change pending, DeleteCoRec has no edits to save first; the test that answers No
        // sets this to true.
        payer.chkChgMade = false;
        insertOtherPayer();
        auto fill = dbObj().transaction();
        fillFormTablesOfBothPayers();
        for (const char16_t* t : { u"PERSON", u"ControlID", u"CompanyNotes", u"TempPayerErr", u"EfileLog" }) {
            for (int id : { 1, 2 })
                exec(u"INSERT INTO [%1] (COMPANYID) VALUES (?)"_s.arg(QString::fromUtf16(t)), { id });
        }
        // One row under each payer's EIN and one under an empty number, which a payer without a
        // number must not take along.
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES "
             "('47-1234567', 'O\"Neil Co', 'SC', '111'), ('47-7654321', 'Other Co', 'SC', '222'), "
             "('', 'Nobody', 'GA', '333')"_s);
        fill.commit();
    }
    void TearDown() override
    {
        vexa::vb::setClock(nullptr);
        vexa::test::PayerFixture::TearDown();
    }
    // Form tables hold the payer's key in COMPFEDID, the others in COMPANYID. StateID is left out
    // because its rows go by the EIN, not the key.
    QStringList payer2Rows()
    {
        QStringList rows;
        for (const QString& table : propagationTables())
            rows << dump(table, u"COMPFEDID = 2"_s);
        for (const char16_t* t :
            { u"PERSON", u"ControlID", u"CompanyNotes", u"TempPayerErr", u"EfileLog", u"COMPANY" })
            rows << dump(QString::fromUtf16(t), u"COMPANYID = 2"_s);
        return rows;
    }
    // Unfiltered, and with StateID and LogDeleted, so that a rollback which leaves even a log
    // entry behind is noticed.
    QStringList everything()
    {
        QStringList rows;
        for (const QString& table : propagationTables())
            rows << dump(table);
        for (const char16_t* t : { u"PERSON", u"ControlID", u"CompanyNotes", u"TempPayerErr", u"EfileLog",
                 u"COMPANY", u"StateID", u"LogDeleted" })
            rows << dump(QString::fromUtf16(t));
        return rows;
    }
    PayerForm payer;
    vexa::test::TestPrompts prompts;
};

TEST_F(PayerDeletion, RemovesEveryRowOfThePayerAndLogsIt)
{
    const QStringList before = payer2Rows();
    prompts.expectMsgBox(deleteQuestion, vbYes, u"Vexa for 2013 - Delete"_s);
    EXPECT_TRUE(DeleteCoRec(payer));
    // The second button is the default, so Enter alone answers No. In VB's values the sum is 4 +
    // 16 + 256 = 276.
    EXPECT_EQ(prompts.records().last().buttons, vbYesNo + vbCritical + vbDefaultButton2);
    EXPECT_EQ(payer2Rows(), before);
    for (const QString& table : propagationTables())
        EXPECT_EQ(count(table, u"COMPFEDID = 1"_s), 0) << table.toStdString();
    for (const char16_t* t :
        { u"PERSON", u"ControlID", u"CompanyNotes", u"TempPayerErr", u"EfileLog", u"COMPANY" })
        EXPECT_EQ(count(QString::fromUtf16(t), u"COMPANYID = 1"_s), 0);
    // Of the three rows only 111, under the deleted payer's EIN, goes; 222 and 333 stay.
    EXPECT_EQ(dump(u"StateID"_s, {}).size(), 2);
    EXPECT_EQ(count(u"StateID"_s, u"Comp_ID = '47-1234567'"_s), 0);
    // The fields are date, payer key, name as stored and office code.
    EXPECT_EQ(dump(u"LogDeleted"_s), QStringList { u"2014-01-20|1|O\"Neil Co|0001"_s });
}

TEST_F(PayerDeletion, KeepsStateIdsAnotherPayerStillUses)
{
    // Both payers now share one EIN, so the state ID under it must outlive payer 1.
    exec(u"UPDATE COMPANY SET Comp_ID = '47-1234567' WHERE COMPANYID = 2"_s);
    prompts.expectMsgBox(deleteQuestion, vbYes);
    EXPECT_TRUE(DeleteCoRec(payer));
    EXPECT_EQ(count(u"StateID"_s), 3);

    // A payer without an EIN or SSN deletes no state IDs at all.
    PayerForm other = usaPayer(u"Other Co"_s, u"2"_s);
    // usaPayer marks the form as a new record, but payer 2 is already in the table.
    other.chkNewRec = false;
    other.txtFedID.clear();
    // The stored number now equals the empty Comp_ID of the Nobody row, so a delete by number
    // alone would take that row.
    exec(u"UPDATE COMPANY SET Comp_ID = '' WHERE COMPANYID = 2"_s);
    prompts.expectMsgBox(deleteQuestion, vbYes);
    EXPECT_TRUE(DeleteCoRec(other));
    EXPECT_EQ(count(u"StateID"_s), 3);
}

// The pending edit is written even though the answer is No and DeleteCoRec returns false.
TEST_F(PayerDeletion, NoDeletesNothingButSavesPendingEdits)
{
    payer.chkChgMade = true;
    payer.txtName2 = u"Branch"_s;
    prompts.expectMsgBox(deleteQuestion, vbNo);
    EXPECT_FALSE(DeleteCoRec(payer));
    EXPECT_EQ(count(u"COMPANY"_s), 2);
    EXPECT_EQ(count(u"LogDeleted"_s), 0);
    EXPECT_EQ(text(u"SELECT Name2 FROM COMPANY WHERE COMPANYID = 1"_s), u"Branch"_s);

    PayerForm empty;
    prompts.expectMsgBox(u"Please select a payer (company) first."_s, vbOK);
    EXPECT_FALSE(DeleteCoRec(empty));
}

TEST_F(PayerDeletion, AFailingStatementRollsTheDeletionBack)
{
    const QStringList before = everything();
    // The abort comes from one table in the middle of the deletion, so rows already deleted from
    // others have to come back.
    exec(u"CREATE TRIGGER refuse BEFORE DELETE ON ControlID BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    prompts.expectMsgBox(deleteQuestion, vbYes)
        .expectMsgBox(u"The payer could not be deleted. Nothing was changed."_s, vbOK);
    EXPECT_FALSE(DeleteCoRec(payer));
    EXPECT_EQ(everything(), before);
    // The refused statement is still recorded in the failure log, whose growth the fixture checks;
    // everything() doesn't read that table.
    expectedFailures = 1;
}

TEST_F(PayerDeletion, CloseEmptiesCityOfRecipientsWithoutAnAddress)
{
    // SetUp gave these recipients no ADDRESS1, so it is NULL; the row added next has one and must
    // keep its city.
    exec(u"UPDATE PERSON SET CITY = 'X', STATE = 'SC', ZIP = '1'"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, ADDRESS1, CITY) VALUES (1, '5 Elm', 'Y')"_s);
    ClearIncompleteRecipientAddresses(u"1"_s);
    EXPECT_EQ(dump(u"PERSON"_s, u"COMPANYID = 1"_s, {}).size(), 2);
    // In SQL a NULL operand makes the whole concatenation NULL, which text() returns as an empty
    // string, just as it does for emptied columns.
    EXPECT_EQ(text(u"SELECT CITY || STATE || ZIP FROM PERSON WHERE COMPANYID = 1 AND ADDRESS1 IS NULL"_s),
        QString());
    EXPECT_EQ(text(u"SELECT CITY FROM PERSON WHERE ADDRESS1 = '5 Elm'"_s), u"Y"_s);
    EXPECT_EQ(text(u"SELECT CITY FROM PERSON WHERE COMPANYID = 2"_s), u"X"_s);
}

class PayerNotesAndStateIds : public vexa::test::PayerFixture {
protected:
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        insertPayer(usaPayer(u"Acme"_s, u"1"_s));
    }
    vexa::test::TestPrompts prompts;
};

TEST_F(PayerNotesAndStateIds, NotesKeepApostrophesAndOneRow)
{
    EXPECT_FALSE(loadNotes(u"1"_s).has_value());
    EXPECT_EQ(saveNotes(u"1"_s, u"Call Bob's office'); DROP TABLE COMPANY; --"_s), NotesSave::Saved);
    EXPECT_EQ(saveNotes(u"1"_s, u"Bob's \"new\" line"_s), NotesSave::Saved);
    EXPECT_EQ(count(u"CompanyNotes"_s), 1);
    // Apostrophes are stored as double quotes and turned back on loading, so double quotes the
    // user typed come back as apostrophes too: "new" is read as 'new'.
    EXPECT_EQ(text(u"SELECT Notes FROM CompanyNotes"_s), u"Bob\"s \"new\" line"_s);
    EXPECT_EQ(loadNotes(u"1"_s), u"Bob's 'new' line"_s);
    EXPECT_EQ(saveNotes(u"1"_s, {}), NotesSave::Saved);
    // The emptied note keeps its row, so this is an empty string and not the nullopt of a payer
    // who never had a note.
    EXPECT_EQ(loadNotes(u"1"_s), QString());

    EXPECT_EQ(saveNotes({}, u"x"_s), NotesSave::NoPayer);
    EXPECT_EQ(saveNotes(u"9"_s, u"x"_s), NotesSave::NoPayer); // a key reserved by New is no payer yet
    EXPECT_EQ(count(u"CompanyNotes"_s), 1);
}

TEST_F(PayerNotesAndStateIds, StateIdUpdatePushesIntoThePayersStateLinesOnly)
{
    const QString tin = u"47-1234567"_s;
    EXPECT_TRUE(insertStateId(tin, u"Acme"_s, u"SC"_s, u"111"_s));
    EXPECT_EQ(findStateId(tin, u"Acme"_s, u"SC"_s), u"111"_s);
    EXPECT_FALSE(findStateId(tin, u"Acme"_s, u"GA"_s).has_value());
    // The lookup needs number, name and state to match; a different name alone finds nothing.
    EXPECT_FALSE(findStateId(tin, u"Renamed"_s, u"SC"_s).has_value());

    exec(
        u"INSERT INTO W2 (COMPFEDID, FEDERALID, STATE_LN1, STATE_LN2) VALUES (1, ?, 'GA', 'SC'), (2, '47-7654321', 'SC', 'SC')"_s,
        { tin });
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, FEDERALID, P_STATE1, P_STATE2) VALUES (1, ?, 'SC', 'GA')"_s,
        { tin });
    exec(u"INSERT INTO [1099R] (COMPFEDID, FEDERALID, TXTSTATE_1) VALUES (1, ?, 'SC')"_s, { tin });
    exec(u"INSERT INTO [1099B] (COMPFEDID, FEDERALID, BOX13) VALUES (1, ?, 'SC')"_s, { tin });
    // A line carrying the old number takes the new one, as does a line of the state with none; a line
    // carrying a number of its own keeps it.
    exec(u"INSERT INTO W2 (COMPFEDID, FEDERALID, STATE_LN1, E_ID_LN1, STATE_LN2, E_ID_LN2) VALUES "
         "(1, ?, 'SC', 'own 7', 'SC', '111'), (1, ?, 'SC', '111', 'SC', '')"_s,
        { tin, tin });
    const QStringList otherBefore = dump(u"W2"_s, u"COMPFEDID = 2"_s);

    EXPECT_TRUE(updateStateId(tin, u"SC"_s, u"111"_s, u"999"_s));
    EXPECT_EQ(text(u"SELECT StateID FROM StateID"_s), u"999"_s);
    // By row: GA without a number stays NULL, shown as -, while its SC line gets 999; own 7 stays
    // beside a replaced 111; 111 and the empty number both become 999.
    EXPECT_EQ(text(u"SELECT group_concat(COALESCE(E_ID_LN1, '-') || '/' || E_ID_LN2, ' ') FROM W2 "
                   "WHERE COMPFEDID = 1"_s),
        u"-/999 own 7/999 999/999"_s);
    // Leaves payer 1 one W2 row, the first: its E_ID_LN1 is NULL, and NULL <> '' is not true in
    // SQL.
    exec(u"DELETE FROM W2 WHERE E_ID_LN1 <> '' AND COMPFEDID = 1"_s);
    EXPECT_EQ(text(u"SELECT P_STATEID1 || '/' || COALESCE(P_STATEID2, '-') FROM [1099MISC]"_s), u"999/-"_s);
    EXPECT_EQ(text(u"SELECT TXTSTATELN_1 FROM [1099R]"_s), u"999"_s);
    EXPECT_EQ(text(u"SELECT BOX14 FROM [1099B]"_s), u"999"_s);
    EXPECT_EQ(dump(u"W2"_s, u"COMPFEDID = 2"_s), otherBefore);

    const QList<StateIdRow> rows = stateIdRows(tin, u"Acme"_s);
    // The update changed the row in place; a second row for SC would show here.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].state, u"SC"_s);

    // A number no row holds deletes nothing, and a W-2 line keeps its number; the number deleted goes
    // from the first lines of that state that carry it, and from no line carrying another.
    exec(u"UPDATE W2 SET STATE_LN1 = 'SC', E_ID_LN1 = '999' WHERE COMPFEDID = 1"_s);
    exec(u"INSERT INTO W2 (COMPFEDID, FEDERALID, STATE_LN1, E_ID_LN1) VALUES (1, ?, 'SC', 'typed')"_s,
        { tin });
    // Succeeds although nothing matches: true means that no statement failed, not that a row was
    // deleted.
    EXPECT_TRUE(deleteStateId(tin, u"SC"_s, u"998"_s));
    EXPECT_EQ(count(u"StateID"_s), 1);
    EXPECT_EQ(text(u"SELECT group_concat(E_ID_LN1, '/') FROM W2 WHERE COMPFEDID = 1"_s), u"999/typed"_s);
    EXPECT_TRUE(deleteStateId(tin, u"SC"_s, u"999"_s));
    EXPECT_EQ(count(u"StateID"_s), 0);
    // The leading slash shows that the number was set to an empty string: group_concat skips NULL
    // and would give just typed.
    EXPECT_EQ(text(u"SELECT group_concat(E_ID_LN1, '/') FROM W2 WHERE COMPFEDID = 1"_s), u"/typed"_s);
}

} // namespace
