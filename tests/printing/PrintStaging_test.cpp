// Print staging over a copy of the shipped database: what a run copies into a print table and what it
// leaves alone, the order the sorted view gives, refusals and roll-backs, the printed marks, and the
// transmittals' work tables.
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include "support/DescriptorStatements.h"
#include "transmittals/TransmittalFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace modPrintStaging;
using vexa::forms::findForm;

namespace {

const auto& misc()
{
    return *findForm(u"1099MISC"_s);
}

class PrintStagingTest : public vexa::test::TransmittalFixture {
protected:
    // A finished 1099-MISC of the payer; `more` sets further columns.
    void miscForm(int companyId, int persId, const QString& client, const QString& last, const QString& ssn,
        QMap<QString, QVariant> more = {})
    {
        more.insert(u"PERSID"_s, persId);
        more.insert(u"ID_CLIENT"_s, client);
        more.insert(u"R_LNAME"_s, last);
        more.insert(u"R_SSN"_s, ssn);
        if (!more.contains(u"FINISHED"_s))
            more.insert(u"FINISHED"_s, -1);
        form(u"1099MISC"_s, companyId, more);
    }
    // The view's rows as the designs read them.
    QStringList viewed(const QString& columns = u"R_LNAME, ID_CLIENT"_s)
    {
        return vexa::test::rowsOf(handle(), u"SELECT %1 FROM TempPrint99MISC"_s.arg(columns));
    }
};

TEST_F(PrintStagingTest, EveryStatementOfEveryFormTypePreparesOnTheShippedSchema)
{
    QList<vexa::test::GeneratedStatement> statements;
    for (const auto& form : vexa::forms::allForms()) {
        for (const auto& [what, sql] : generatedStatements(form))
            statements.append({ form.key + u' ' + what, sql });
        // Every box of a state line is a column both tables have, or the copy would skip it.
        if (form.printTable.isEmpty())
            continue;
        for (const auto& line : form.stateLines)
            for (const QString& column : { line.state, line.stateId, line.stateIdB, line.tax, line.income }) {
                if (column.isEmpty())
                    continue;
                for (const QString& table : { form.table, form.printTable })
                    EXPECT_EQ(
                        value(u"SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"_s,
                            { table, column })
                            .toInt(),
                        1)
                        << table.toStdString() << "." << column.toStdString();
            }
    }
    EXPECT_GT(statements.size(), 27 * 8);
    EXPECT_EQ(vexa::test::unpreparedStatements(path, statements), QStringList());
}

TEST_F(PrintStagingTest, ACopyTakesTheChosenFinishedFormsAndChangesNoStoredRow)
{
    miscForm(payer, 1, u"1"_s, u"O\"Brien"_s, u"803-45-0303"_s,
        { { u"P_NAME"_s, u"Acme\"s Shop"_s }, { u"P_STATE1"_s, u"IL"_s }, { u"P_STATEID1"_s, u"5550"_s },
            { u"P_STATEID1B"_s, u"B1"_s }, { u"STATEINC1"_s, u"10.00"_s }, { u"STATETX1"_s, u""_s },
            { u"P_STATE2"_s, u"WI"_s }, { u"P_STATEID2"_s, u"77"_s }, { u"STATETX2"_s, QVariant() },
            { u"NONEE_COM"_s, u"8640.00"_s }, { u"P_STATEID1B"_s, u"B1"_s } });
    miscForm(payer, 1, u"2"_s, u"Second"_s, u"36-5550242"_s);
    miscForm(payer, 2, u"1"_s, u"Unfinished"_s, u"803-45-0404"_s, { { u"FINISHED"_s, 0 } });
    miscForm(other, 1, u"1"_s, u"OtherPayer"_s, u"803-45-0505"_s,
        { { u"STATETX1"_s, u""_s }, { u"P_STATE1"_s, u"IL"_s } });
    const auto stored = snapshot(u"1099MISC"_s);

    const QList<PrintKey> keys { { u" 1"_s, u"1"_s }, { u"2"_s, u"1"_s }, { u"1"_s, u"2 "_s },
        { u"1"_s, u"1"_s } };
    ASSERT_EQ(StagePrint(misc(), QString::number(payer), keys), Status::Done);

    EXPECT_EQ(rows(u"Print99MISC"_s,
                  u"R_LNAME, P_NAME, R_FULLNAME, P_STATE1, P_STATEID1, P_STATEID1B, STATEINC1, P_STATE2, "
                  u"P_STATEID2, "
                  "NONEE_COM, PERSID, COMPFEDID"_s,
                  u"1"_s),
        (QStringList { u"O'Brien|Acme's Shop|***-**-0303|IL|5550|B1|10.00|WI|77|8640.00|1|7"_s,
            u"Second|<null>|36-5550242|<null>|<null>|<null>|<null>|<null>|<null>|<null>|1|7"_s,
            u"O'Brien|Acme's Shop|***-**-0303|IL|5550|B1|10.00|WI|77|8640.00|1|7"_s }));
    EXPECT_EQ(value(u"SELECT COUNT(DISTINCT SLOT) FROM Print99MISC"_s).toInt(), 3);
    EXPECT_TRUE(vexa::test::sameRows(stored, snapshot(u"1099MISC"_s)));
}

TEST_F(PrintStagingTest, TheW2TakesItsFinishedMarkAndNamesAndTheW2cEveryForm)
{
    form(u"W2"_s, payer,
        { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s }, { u"YEAR"_s, u"X"_s },
            { u"EE_FNAME"_s, u"Avery"_s }, { u"EE_LNAME"_s, u"Hollister"_s },
            { u"EE_SSN"_s, u"801-20-0101"_s } });
    form(u"W2"_s, payer,
        { { u"PERSID"_s, 2 }, { u"ID_CLIENT"_s, u"1"_s }, { u"YEAR"_s, u""_s }, { u"EE_FNAME"_s, u"Not"_s },
            { u"EE_LNAME"_s, u"Finished"_s } });
    form(u"W2C"_s, payer,
        { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s }, { u"YEAR"_s, u""_s }, { u"EE_FNAME"_s, u"Avery"_s },
            { u"EE_SSN"_s, u"000-20-0101"_s } });
    const QList<PrintKey> keys { { u"1"_s, u"1"_s }, { u"2"_s, u"1"_s } };
    ASSERT_EQ(StagePrint(*findForm(u"W2"_s), QString::number(payer), keys), Status::Done);
    ASSERT_EQ(StagePrint(*findForm(u"W2C"_s), QString::number(payer), keys), Status::Done);
    EXPECT_EQ(rows(u"PrintW2"_s, u"EE_FIRST, EE_LAST, EE_FULL"_s, u"1"_s),
        QStringList { u"Avery|Hollister|***-**-0101"_s });
    EXPECT_EQ(rows(u"PrintW2C"_s, u"EE_FNAME, EE_FULLNAME"_s, u"1"_s), QStringList { u"Avery| "_s });
}

TEST_F(PrintStagingTest, ANewFormPrintsTheRecipientsNameLine2WhereItsScreenHasNoBoxForIt)
{
    // The recipient's second name line as his record holds it; each form added on its own screen
    // before the recipient window wrote it anywhere else.
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, NAME2) VALUES (?, 1, '801-20-0101', "
         "'Hollister', 'Trust of Ann \"B\" Hollister')"_s,
        { payer });
    int withoutBox = 0;
    for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms()) {
        const vexa::forms::PartyColumns& p = f.party;
        if (f.transmittal || f.printTable.isEmpty() || p.name2.isEmpty())
            continue;
        SCOPED_TRACE(f.key.toStdString());
        QMap<QString, QVariant> row { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s },
            { p.lastName, u"Hollister"_s }, { p.tinColumn, u"801-20-0101"_s }, { p.name2, u""_s } };
        if (f.print.finished == vexa::forms::PrintGroup::Finished::Flag)
            row.insert(p.finished, -1);
        else if (f.print.finished == vexa::forms::PrintGroup::Finished::YearX)
            row.insert(p.finished, u"X"_s);
        form(f.table, payer, row);
        ASSERT_EQ(StagePrint(f, QString::number(payer), { { u"1"_s, u"1"_s } }), Status::Done);
        // A screen with the box saves what it shows into the form's own row, which then prints.
        const QString expected = f.showsName2() ? QString() : u"Trust of Ann 'B' Hollister"_s;
        EXPECT_EQ(rows(f.printTable, u"[%1]"_s.arg(p.name2), u"1"_s), QStringList { expected });
        withoutBox += f.showsName2() ? 0 : 1;
    }
    EXPECT_GE(withoutBox, 5); // 1098-E, 1098-T, 5498-ESA, 5498-SA, 1099-CAP
}

TEST_F(PrintStagingTest, APrintW2TheProgramMakesIsTheShippedOne)
{
    const vexa::db::TableDef shipped = handle().tableDef(u"PrintW2"_s);
    exec(u"DROP TABLE PrintW2"_s);
    ASSERT_TRUE(dbObject.CreatePrintW2());
    const vexa::db::TableDef made = handle().tableDef(u"PrintW2"_s);
    ASSERT_EQ(made.Fields.size(), shipped.Fields.size());
    for (qsizetype i = 0; i < made.Fields.size(); ++i) {
        EXPECT_EQ(made.Fields[i].Name, shipped.Fields[i].Name);
        EXPECT_EQ(made.Fields[i].Type, shipped.Fields[i].Type) << shipped.Fields[i].Name.toStdString();
        EXPECT_EQ(made.Fields[i].Size, shipped.Fields[i].Size) << shipped.Fields[i].Name.toStdString();
    }
}

TEST_F(PrintStagingTest, FillersAndTotalsKeepTheirPlaceUnderEverySortChoice)
{
    // A recipient whose name sorts after the fillers' "ZZZ", one without a name 2, one with.
    miscForm(payer, 1, u"1"_s, u"Zzyzx Supply"_s, u"803-45-0101"_s, { { u"R_NAME2"_s, u"Zz"_s } });
    miscForm(payer, 2, u"1"_s, u"Abbot"_s, u"803-45-0202"_s, { { u"ACCT_NO"_s, u"A-1"_s } });
    ASSERT_EQ(StageChosen(misc(), QString::number(payer), { { u"1"_s, u"1"_s }, { u"2"_s, u"1"_s } }, true),
        Status::Done);
    ASSERT_EQ(InsertVoid(misc(), Filler::Void99), Status::Done);
    // A totals row as the record module adds it: no SLOT, and the filler's TIN emptied.
    exec(u"INSERT INTO Print99MISC (VOID, R_SSN, R_FULLNAME, R_FNAME, R_LNAME, R_NAME2, ACCT_NO, ID_CLIENT) "
         "VALUES ('X', 'YEAR-13', 'YEAR-13', 'ZZZ', 'ZZZ', 'ZZZ', 'ZZZZZZZZZZ', '99')"_s);
    exec(u"UPDATE Print99MISC SET R_SSN = R_FULLNAME WHERE VOID = 'X'"_s);

    for (const QString& choice : sortChoices) {
        ASSERT_EQ(CreateSortedPrintQuery(misc(), BuildPrintSortClause(misc(), choice)), Status::Done);
        const QStringList shown = viewed(u"R_LNAME, R_SSN"_s);
        ASSERT_EQ(shown.size(), 4) << choice.toStdString();
        EXPECT_EQ(shown[2], u"ZZZ|"_s) << choice.toStdString(); // the filler after both forms
        EXPECT_EQ(shown[3], u"ZZZ|YEAR-13"_s) << choice.toStdString();
    }
    ASSERT_EQ(CreateSortedPrintQuery(misc(), BuildPrintSortClause(misc(), u"Last Name"_s)), Status::Done);
    EXPECT_EQ(viewed(u"R_LNAME"_s).mid(0, 2), (QStringList { u"Abbot"_s, u"Zzyzx Supply"_s }));
    ASSERT_EQ(NumberAddedRows(misc()), Status::Done);
    EXPECT_EQ(value(u"SELECT COUNT(DISTINCT SLOT) FROM Print99MISC"_s).toInt(), 4);

    // One form on the second form of the sheet: the blank row first, whatever the names say.
    ASSERT_EQ(StageChosen(misc(), QString::number(payer), { { u"2"_s, u"1"_s } }, true), Status::Done);
    for (const QString& choice : sortChoices) {
        ASSERT_EQ(CreateSortedPrintQuery(misc(), BuildPrintSortClause(misc(), choice)), Status::Done);
        EXPECT_EQ(viewed(), (QStringList { u" |"_s, u"Abbot|1"_s })) << choice.toStdString();
    }
}

TEST_F(PrintStagingTest, EachLayoutHasItsOwnFillers)
{
    const auto& mortgage = *findForm(u"1098"_s);
    EXPECT_EQ(InsertVoid(mortgage, Filler::SecondForm), Status::BadKey);
    EXPECT_EQ(InsertVoid(misc(), Filler::Void98), Status::BadKey);
    EXPECT_EQ(InsertVoid(*findForm(u"W2C"_s), Filler::Void99), Status::BadKey);
    ASSERT_EQ(InsertVoid(mortgage, Filler::Void99), Status::Done);
    ASSERT_EQ(InsertVoid(mortgage, Filler::Void98), Status::Done);
    EXPECT_EQ(rows(u"Print98"_s, u"VOID, ACCT_NO, R_SSN, R_FNAME, R_LNAME, R_NAME2, ID_CLIENT"_s, u"1"_s),
        (QStringList { u"X|ZZZZZZZZZZ|ZEB|ZZZ|ZZZ|ZZZ|99"_s, u"X|ZZZZZZZZZZ|ZEB|ZZZ|ZZZ|ZZZ|98"_s }));
    ASSERT_EQ(InsertVoid(*findForm(u"W2G"_s), Filler::Void99), Status::Done);
    EXPECT_EQ(rows(u"PrintW2G"_s, u"VOID, EE_SSN, EE_FNAME, EE_LNAME, ID_CLIENT"_s, u"1"_s),
        QStringList { u"X|ZEB|ZZZ|ZZZ|99"_s });
    ASSERT_EQ(InsertVoid(*findForm(u"W2"_s), Filler::SecondForm), Status::Done);
    EXPECT_EQ(rows(u"PrintW2"_s, u"VOID, EE_FIRST, EE_LAST, CONTR_NO"_s, u"1"_s),
        QStringList { u"X| | |<null>"_s });
}

TEST_F(PrintStagingTest, BadKeysAreRefusedBeforeAnyStatement)
{
    miscForm(payer, 1, u"1"_s, u"Kept"_s, u"803-45-0303"_s);
    ASSERT_EQ(StagePrint(misc(), QString::number(payer), { { u"1"_s, u"1"_s } }), Status::Done);
    const auto staged = snapshot(u"Print99MISC"_s);
    const auto stored = snapshot(u"1099MISC"_s);
    const struct {
        QString payer;
        PrintKey key;
    } cases[] = {
        { u""_s, { u"1"_s, u"1"_s } },
        { u"abc"_s, { u"1"_s, u"1"_s } },
        { u"0"_s, { u"1"_s, u"1"_s } },
        { u"7"_s, { u""_s, u"1"_s } },
        { u"7"_s, { u"1x"_s, u"1"_s } },
        { u"7"_s, { u"1"_s, u" "_s } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageChosen(misc(), c.payer, { c.key }, false), Status::BadKey);
        EXPECT_EQ(SetPrinted(misc(), c.payer, { c.key }), Status::BadKey);
    }
    EXPECT_EQ(StagePrint(*findForm(u"W3"_s), u"7"_s, { { u"1"_s, u"1"_s } }), Status::BadKey);
    EXPECT_TRUE(vexa::test::sameRows(staged, snapshot(u"Print99MISC"_s)));
    EXPECT_TRUE(vexa::test::sameRows(stored, snapshot(u"1099MISC"_s)));
}

TEST_F(PrintStagingTest, AFailedStatementLeavesThePrintTableAsItWas)
{
    miscForm(payer, 1, u"1"_s, u"Good"_s, u"803-45-0303"_s);
    miscForm(payer, 2, u"1"_s, u"Refused"_s, u"803-45-0404"_s);
    ASSERT_EQ(StagePrint(misc(), QString::number(payer), { { u"1"_s, u"1"_s } }), Status::Done);
    const auto before = snapshot(u"Print99MISC"_s);
    exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON Print99MISC WHEN NEW.R_LNAME = 'Refused' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    expectedFailures = 1;
    EXPECT_EQ(StageChosen(misc(), QString::number(payer), { { u"1"_s, u"1"_s }, { u"2"_s, u"1"_s } }, false),
        Status::Failed);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"Print99MISC"_s)));
}

TEST_F(PrintStagingTest, MarksChangeTheKeysFormsOnlyAndCountsAreCurrent)
{
    miscForm(payer, 1, u"1"_s, u"Marked"_s, u"803-45-0303"_s, { { u"FINISHED"_s, 0 } });
    miscForm(payer, 1, u"2"_s, u"Same person"_s, u"803-45-0303"_s);
    miscForm(other, 1, u"1"_s, u"Other payer"_s, u"803-45-0505"_s);
    ASSERT_EQ(SetPrinted(misc(), QString::number(payer), { { u"1"_s, u"1"_s } }), Status::Done);
    EXPECT_EQ(rows(u"1099MISC"_s, u"R_LNAME, PRINTED"_s, u"1"_s),
        (QStringList { u"Marked|-1"_s, u"Same person|0"_s, u"Other payer|0"_s }));
    ASSERT_EQ(ResetPrinted(misc(), QString::number(payer), { { u"1"_s, u"1"_s } }), Status::Done);
    EXPECT_EQ(value(u"SELECT SUM(PRINTED) FROM [1099MISC]"_s).toInt(), 0);

    ASSERT_EQ(StagePrint(misc(), QString::number(payer), { { u"1"_s, u"2"_s } }), Status::Done);
    ASSERT_EQ(InsertVoid(*findForm(u"1098"_s), Filler::Void98), Status::Done);
    exec(u"INSERT INTO TempPrintW3 (COMPFEDID) VALUES (7)"_s);
    EXPECT_EQ(RecordCount(misc()), 1);
    ASSERT_EQ(ClearPrintTables(), Status::Done);
    EXPECT_EQ(RecordCount(misc()), 0);
    EXPECT_EQ(RecordCount(*findForm(u"1098"_s)), 0);
    EXPECT_EQ(RecordCount(*findForm(u"W3"_s)), 1);
}

TEST_F(PrintStagingTest, TheW3AllIsOneTransmittalWithEveryMethodsFigures)
{
    form(u"W2"_s, payer,
        { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, u"801-20-0101"_s },
            { u"WAGES"_s, u"1000.00"_s }, { u"STATE_LN1"_s, u"SC"_s }, { u"STWGS_LN1"_s, u"1000.00"_s } });
    form(u"W2"_s, payer,
        { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, u"801-20-0202"_s },
            { u"WAGES"_s, u"500.00"_s }, { u"STATE_LN1"_s, u"GA"_s }, { u"STATE_LN2"_s, u"SC"_s } });
    form(u"W3"_s, payer,
        { { u"FILING"_s, u"E"_s }, { u"CONTACT_NAME"_s, u"E contact"_s }, { u"WAGES"_s, u"500.00"_s },
            { u"PHONE"_s, u"(864) 209-7351"_s }, { u"FAX"_s, u"123"_s }, { u"CTRL_NO"_s, u"E-1"_s } });
    form(u"W3"_s, payer,
        { { u"FILING"_s, u"P"_s }, { u"CONTACT_NAME"_s, u"P contact"_s }, { u"WAGES"_s, u"1000.00"_s },
            { u"PHONE"_s, u"(864) 209-7351"_s }, { u"CTRL_NO"_s, u"P-1"_s } });

    // Both rows are brought in step with their forms and the payer before they are staged: the contact
    // is the payer's, the control number the paper row's.
    ASSERT_EQ(StagePrintW3(u"7"_s, modW3::FilingMethod::All, {}), Status::Done);
    EXPECT_EQ(rows(u"TempPrintW3"_s,
                  u"CONTACT_NAME, TOT_FORMS, WAGES, AREAPHONE, PHONENUMBER, FAXNUMBER, CTRL_NO"_s, u"1"_s),
        QStringList { u"Pat Doe|2|1500.00|864|209-7351|209-7352|P-1"_s });
    // A method's own row likewise.
    ASSERT_EQ(StagePrintW3(u"7"_s, modW3::FilingMethod::EFile, u"SC"_s), Status::Done);
    EXPECT_EQ(rows(u"TempPrintW3"_s, u"CONTACT_NAME, TOT_FORMS, STATEWAGE, STATETAX, FAXNUMBER"_s, u"1"_s),
        QStringList { u"Pat Doe|1|0.00|0.00|209-7352"_s });
    EXPECT_EQ(StagePrintW3(u"x"_s, modW3::FilingMethod::Paper, {}), Status::BadKey);
}

TEST_F(PrintStagingTest, TheW3cPairsPreviousAndCorrectTotals)
{
    form(u"W2C"_s, payer,
        { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, u"801-20-0101"_s },
            { u"STATE1"_s, u"SC"_s }, { u"STWG1"_s, u"100.00"_s }, { u"CORR_STWG1"_s, u"150.00"_s } });
    form(u"W3C"_s, payer,
        { { u"YR_CORR"_s, u"2012"_s }, { u"FORMCOUNT"_s, 9 }, { u"PHONE"_s, u"(864) 209-7351"_s } });
    form(u"W3C"_s, payer, { { u"YR_CORR"_s, u"2011"_s } });
    ASSERT_EQ(StagePrintW3C(u"7"_s, u"2012"_s, {}), Status::Done);
    EXPECT_EQ(rows(u"TempPrintW3C"_s, u"FORMCOUNT, STWGS_LN1, CORR_STWG, STTX_LN1, CORR_STTX, PHONE_AREA"_s,
                  u"1"_s),
        QStringList { u"9|100.00|150.00|||864"_s });
    ASSERT_EQ(StagePrintW3C(u"7"_s, u"2012"_s, u"SC"_s), Status::Done);
    EXPECT_EQ(rows(u"TempPrintW3C"_s, u"FORMCOUNT, E_STATE, STWGS_LN1, CORR_STWG"_s, u"1"_s),
        QStringList { u"1||100.00|150.00"_s });
}

// The W-3 (of a method and of all methods) and the W-3C printed for a state count a form once when
// either of its lines names the state, or both, and add up each line that names it (the W-2C's lines
// reported before by the state reported before, its correct lines by the correct state); the W-3
// printed without a state still counts every form.
TEST_F(PrintStagingTest, AStatesPrintCountsEachFormOnceAndAddsEachOfItsLines)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'IL', '5550-1170')"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR) VALUES (?, '2012')"_s, { payer });
    // A W-2 and a W-2C of one employee: 100.00 of state wages on the first line, 20.00 on the second
    // (corrected to 150.00 and 30.00). The W-2C's lines keep no correct state unless one is given.
    const auto forms = [this](int persId, const char16_t* state1, const char16_t* state2,
                           const char16_t* correct1, const char16_t* correct2) {
        const QString ssn = u"801-20-010%1"_s.arg(persId);
        const auto correct
            = [](const char16_t* s) { return s ? QVariant(QString::fromUtf16(s)) : QVariant(); };
        form(u"W2"_s, payer,
            { { u"PERSID"_s, persId }, { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, ssn },
                { u"WAGES"_s, u"120.00"_s }, { u"STATE_LN1"_s, QString::fromUtf16(state1) },
                { u"STWGS_LN1"_s, u"100.00"_s }, { u"STATE_LN2"_s, QString::fromUtf16(state2) },
                { u"STWGS_LN2"_s, u"20.00"_s } });
        form(u"W2C"_s, payer,
            { { u"PERSID"_s, persId }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                { u"EE_SSN"_s, ssn }, { u"STATE1"_s, QString::fromUtf16(state1) },
                { u"CORR_STATE1"_s, correct(correct1) }, { u"STWG1"_s, u"100.00"_s },
                { u"CORR_STWG1"_s, u"150.00"_s }, { u"STATE2"_s, QString::fromUtf16(state2) },
                { u"CORR_STATE2"_s, correct(correct2) }, { u"STWG2"_s, u"20.00"_s },
                { u"CORR_STWG2"_s, u"30.00"_s } });
    };
    struct Case {
        const char* what;
        const char16_t *state1, *state2;
        const char16_t* w3; // box c and box 16 of the W-3 of IL
        const char16_t* w3c; // the count and the state wages, before and corrected, of the W-3C of IL
        const char16_t* correct1 = nullptr; // the W-2C's correct states
        const char16_t* correct2 = nullptr;
    };
    const Case cases[] = {
        { "IL on the first line", u"IL", u"WI", u"1|100.00", u"1|100.00|150.00" },
        { "IL on the second line", u"WI", u"il", u"1|20.00", u"1|20.00|30.00" },
        { "IL on both lines", u"IL", u"IL", u"1|120.00", u"1|120.00|180.00" },
        { "IL on neither line", u"WI", u"IA", u"0|0.00", u"0||" },
        { "the W-2C's second line corrected from WI to IL", u"IL", u"WI", u"1|100.00", u"1|100.00|180.00",
            u"IL", u"il" },
        { "IL on the W-2C's corrected second line alone", u"WI", u"WI", u"0|0.00", u"1|0.00|30.00", u"WI",
            u"IL" },
        { "the W-2C's second line corrected from IL to WI", u"WI", u"IL", u"1|20.00", u"1|20.00|0.00", u"",
            u"WI" },
        // Codes stored padded or in small letters (by SQL or an earlier version) name their state once
        // the file is opened; blanks name none.
        { "IL padded in small letters on the first line, blanks on the second", u" il ", u"  ", u"1|100.00",
            u"1|100.00|150.00" },
        { "the W-2C's second line corrected to IL padded, the first's correct state blanks", u"WI", u"WI",
            u"0|0.00", u"1|0.00|30.00", u"  ", u" IL" },
    };
    const auto expectPrints = [this](const QString& w3, const QString& w3c, const QString& w3WithoutState) {
        for (const modW3::FilingMethod method : { modW3::FilingMethod::Paper, modW3::FilingMethod::All }) {
            ASSERT_EQ(StagePrintW3(u"7"_s, method, u"IL"_s), Status::Done);
            EXPECT_EQ(rows(u"TempPrintW3"_s, u"TOT_FORMS, STATEWAGE"_s, u"1"_s), QStringList { w3 })
                << "the W-3 " << modW3::filingCode(method).toStdString();
        }
        ASSERT_EQ(StagePrintW3(u"7"_s, modW3::FilingMethod::Paper, {}), Status::Done);
        EXPECT_EQ(rows(u"TempPrintW3"_s, u"TOT_FORMS"_s, u"1"_s), QStringList { w3WithoutState })
            << "the W-3 without a state";
        ASSERT_EQ(StagePrintW3C(u"7"_s, u"2012"_s, u"IL"_s), Status::Done);
        EXPECT_EQ(rows(u"TempPrintW3C"_s, u"FORMCOUNT, STWGS_LN1, CORR_STWG"_s, u"1"_s), QStringList { w3c })
            << "the W-3C";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W2"_s);
        exec(u"DELETE FROM W2C"_s);
        forms(1, c.state1, c.state2, c.correct1, c.correct2);
        openedByThisVersion();
        expectPrints(QString::fromUtf16(c.w3), QString::fromUtf16(c.w3c), u"1"_s);
    }
    // All together: each form of IL once, every line of IL added.
    exec(u"DELETE FROM W2"_s);
    exec(u"DELETE FROM W2C"_s);
    for (int k = 0; k < int(std::size(cases)); ++k)
        forms(k + 1, cases[k].state1, cases[k].state2, cases[k].correct1, cases[k].correct2);
    openedByThisVersion();
    expectPrints(u"6|460.00"_s, u"8|460.00|750.00"_s, u"9"_s);
}

// The W-3C of a state prints every amount of a W-2C's line reported before under the state reported
// before and every correct amount under the correct state, with the payer's number of the state (none
// without a State ID row) and the number the forms reported before in it.
TEST_F(PrintStagingTest, AW3cOfAStatePrintsACorrectedLineUnderTheStateItNames)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'IL', '5550-1170')"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR) VALUES (?, '2012')"_s, { payer });
    // The second line moved from CO to IL.
    const auto w2c = [this](const QString& state1) {
        exec(u"DELETE FROM W2C"_s);
        w2cMovingItsSecondLine(payer, state1, u"CO"_s, u"IL"_s);
    };
    const QString columns = u"FORMCOUNT, E_STATE, E_ID_LN1, INCOR_STATE_ID, STWGS_LN1, STTX_LN1, LOCWG_LN1, "
                            "LOCTX_LN1, CORR_STWG, CORR_STTX, CORR_LCWG, CORR_LCTX"_s;
    const struct {
        const char* what;
        const char16_t *state1, *printed, *line;
    } cases[] = {
        { "IL on the first line, CO corrected to IL on the second", u"IL", u"IL",
            u"1|IL|5550-1170|IL-OLD|100.00|10.00|50.00|5.00|850.00|45.00|150.00|15.00" },
        { "IL on the first line, CO corrected to IL on the second", u"IL", u"co",
            u"1|||CO-OLD|12.34|1.23|4.00|0.40|0.00|0.00|0.00|0.00" },
        { "CO on the first line, CO corrected to IL on the second", u"CO", u"IL",
            u"1|IL|5550-1170||0.00|0.00|0.00|0.00|700.00|30.00|90.00|9.00" },
        { "CO on the first line, CO corrected to IL on the second", u"CO", u"CO",
            u"1|||CO-OLD|112.34|11.23|54.00|5.40|150.00|15.00|60.00|6.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", printed for " + QString::fromUtf16(c.printed).toStdString());
        w2c(QString::fromUtf16(c.state1));
        ASSERT_EQ(StagePrintW3C(u"7"_s, u"2012"_s, QString::fromUtf16(c.printed)), Status::Done);
        EXPECT_EQ(rows(u"TempPrintW3C"_s, columns, u"1"_s), QStringList { QString::fromUtf16(c.line) });
    }
    // A correct state that cannot be read fails the print, which keeps the page staged before.
    const auto before = snapshot(u"TempPrintW3C"_s);
    exec(u"ALTER TABLE W2C RENAME COLUMN CORR_STATE2 TO CORR_STATE2_AWAY"_s);
    EXPECT_EQ(StagePrintW3C(u"7"_s, u"2012"_s, u"IL"_s), Status::Failed);
    exec(u"ALTER TABLE W2C RENAME COLUMN CORR_STATE2_AWAY TO CORR_STATE2"_s);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"TempPrintW3C"_s)));
}

TEST_F(PrintStagingTest, The1096AllIsOneTransmittalWithEveryFiledFormOfTheType)
{
    miscForm(payer, 1, u"1"_s, u"Paper"_s, u"803-45-0101"_s,
        { { u"EFILE"_s, u"N"_s }, { u"FEDTX_WH"_s, u"10.00"_s } });
    miscForm(payer, 2, u"1"_s, u"Filed"_s, u"803-45-0202"_s,
        { { u"EFILE"_s, u"Y"_s }, { u"FEDTX_WH"_s, u"2.50"_s } });
    exec(
        u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING, P_CONTACT, totCount, FEDTAX, P_PHONE, CHKFINAL) "
        "VALUES (7, 'X', 'E', 'E contact', 1, '2.50', '(864) 209-7351', ''), (7, 'X', 'P', 'P contact', 1, "
        "'10.00', NULL, 'X'), (7, 'X', 'X', 'Other method', 5, '', NULL, ''), (8, 'X', 'P', 'Other payer', "
        "3, "
        "'', NULL, '')"_s);

    // The details of the paper row (its final-return mark), each row's contact the payer's as rebuilt.
    ASSERT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::All, u"1099MISC"_s), Status::Done);
    EXPECT_EQ(rows(u"TempPrint1096"_s, u"P_CONTACT, totCount, FEDTAX, CHKFINAL"_s, u"1"_s),
        QStringList { u"Pat Doe|2|12.50|X"_s });
    ASSERT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::EFile, u"1099MISC"_s), Status::Done);
    EXPECT_EQ(rows(u"TempPrint1096"_s, u"P_CONTACT, totCount, FEDTAX, CHKFINAL, P_AREAPHONE, P_PHONENUMBER"_s,
                  u"1"_s),
        QStringList { u"Pat Doe|1|2.50||864|209-7351"_s });
    EXPECT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::Paper, u"W2"_s), Status::BadKey);
    ASSERT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::Paper, u"1098"_s), Status::Done);
    EXPECT_EQ(RecordCount(*findForm(u"1096"_s)), 0);
    // The other method's row and the other payer's are not the rows printed: left as they were.
    EXPECT_EQ(rows(u"1096"_s, u"COMPFEDID, P_CONTACT, totCount"_s, u"FILING NOT IN ('P', 'E')"_s),
        QStringList { u"7|Other method|5"_s });
    EXPECT_EQ(
        rows(u"1096"_s, u"P_CONTACT, totCount"_s, u"COMPFEDID = 8"_s), QStringList { u"Other payer|3"_s });
}

// A 1096 row stored by an earlier build, or before its forms changed, prints the figures of the forms
// it covers, as the 1096 window shows them: its stored row is rebuilt first, created where the forms
// have none, and gone where no form is left.
// A paper or e-file W-3 prints its forms' figures, state line and all, never those its row was stored
// with before the forms changed; with the State box empty or a state chosen; and one whose forms have
// all gone prints nothing and its row goes.
TEST_F(PrintStagingTest, TheW3OfAMethodPrintsItsFormsFiguresNeverAStaleStoredRow)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'IL', '5550-1170')"_s);
    const auto w2 = [this](int persId, const char16_t* efile, const char16_t* wages, const char16_t* tax) {
        form(u"W2"_s, payer,
            { { u"PERSID"_s, persId }, { u"EFILE"_s, QString::fromUtf16(efile) }, { u"YEAR"_s, u"X"_s },
                { u"EE_SSN"_s, u"801-20-010%1"_s.arg(persId) }, { u"WAGES"_s, QString::fromUtf16(wages) },
                { u"STATE_LN1"_s, u"IL"_s }, { u"STWGS_LN1"_s, QString::fromUtf16(wages) },
                { u"STTX_LN1"_s, QString::fromUtf16(tax) } });
    };
    w2(1, u"N", u"45850.00", u"2292.50");
    w2(2, u"N", u"31780.00", u"1589.00");
    w2(3, u"Y", u"45850.00", u"2292.50");
    w2(4, u"Y", u"31780.00", u"1589.00");
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    // Changed and deleted since, as another program leaves them.
    exec(u"UPDATE W2 SET WAGES = '40000.00', STWGS_LN1 = '40000.00' WHERE PERSID IN (1, 3)"_s);
    exec(u"DELETE FROM W2 WHERE PERSID = 4"_s);
    const QString columns = u"TOT_FORMS, WAGES, STATE_1, STATE_LN1, STATEWAGE, STATETAX"_s;
    struct Case {
        const char* what;
        modW3::FilingMethod method;
        const char16_t* state;
        const char16_t* printed;
    };
    const Case cases[] = {
        { "paper", modW3::FilingMethod::Paper, u"", u"2|71780.00|IL|5550-1170|71780.00|3881.50" },
        { "e-file", modW3::FilingMethod::EFile, u"", u"1|40000.00|IL|5550-1170|40000.00|2292.50" },
        { "e-file of IL", modW3::FilingMethod::EFile, u"IL", u"1|40000.00|IL|5550-1170|40000.00|2292.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(StagePrintW3(u"7"_s, c.method, QString::fromUtf16(c.state)), Status::Done);
        EXPECT_EQ(rows(u"TempPrintW3"_s, columns, u"1"_s), QStringList { QString::fromUtf16(c.printed) });
        EXPECT_EQ(
            rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = ?"_s, { payer, modW3::filingCode(c.method) }),
            QStringList { QString::fromUtf16(c.printed) });
    }
    exec(u"DELETE FROM W2 WHERE EFILE = 'Y'"_s);
    for (const QString& state : { QString(), u"IL"_s }) {
        ASSERT_EQ(StagePrintW3(u"7"_s, modW3::FilingMethod::EFile, state), Status::Done);
        EXPECT_EQ(count(u"TempPrintW3"_s), 0);
    }
    EXPECT_EQ(rows(u"W3"_s, u"FILING"_s, u"COMPFEDID = ?"_s, { payer }), QStringList { u"P"_s });
}

TEST_F(PrintStagingTest, The1096PrintsItsFormsFiguresNeverAStaleStoredRow)
{
    struct Case {
        const char* what;
        modW3::FilingMethod method;
        QStringList printed; // totCount, FEDTAX, TotalAmt
        QStringList stored; // FILING, totCount, FEDTAX after the staging
    };
    const Case cases[] = {
        { "paper", modW3::FilingMethod::Paper, { u"2|512.34|0.00"_s }, { u"P|2|512.34"_s, u"E|9|0.00"_s } },
        { "e-file", modW3::FilingMethod::EFile, { u"1|100.00|0.00"_s }, { u"P|5|0.00"_s, u"E|1|100.00"_s } },
        { "all", modW3::FilingMethod::All, { u"3|612.34|0.00"_s }, { u"P|2|512.34"_s, u"E|1|100.00"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM [1099G]"_s);
        exec(u"DELETE FROM [1096]"_s);
        form(u"1099G"_s, payer,
            { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s }, { u"FINISHED"_s, -1 }, { u"EFILE"_s, u"N"_s },
                { u"P_NAME"_s, u"Acme Shop"_s }, { u"FEDTAX"_s, u"500.00"_s } });
        form(u"1099G"_s, payer,
            { { u"PERSID"_s, 2 }, { u"ID_CLIENT"_s, u"1"_s }, { u"FINISHED"_s, -1 }, { u"EFILE"_s, u"N"_s },
                { u"P_NAME"_s, u"Acme Shop"_s }, { u"FEDTAX"_s, u"12.34"_s } });
        form(u"1099G"_s, payer,
            { { u"PERSID"_s, 3 }, { u"ID_CLIENT"_s, u"1"_s }, { u"FINISHED"_s, -1 }, { u"EFILE"_s, u"Y"_s },
                { u"P_NAME"_s, u"Acme Shop"_s }, { u"FEDTAX"_s, u"100.00"_s } });
        // as an earlier build stored them: box 4 not counted, a count of other days
        exec(
            u"INSERT INTO [1096] (COMPFEDID, [1099G], FILING, P_NAME, totCount, FEDTAX, TotalAmt) VALUES "
            "(7, 'X', 'P', 'Acme Shop', 5, '0.00', '0.00'), (7, 'X', 'E', 'Acme Shop', 9, '0.00', '0.00')"_s);

        ASSERT_EQ(StagePrint1096(u"7"_s, c.method, u"1099G"_s), Status::Done);
        EXPECT_EQ(rows(u"TempPrint1096"_s, u"totCount, FEDTAX, TotalAmt"_s, u"1"_s), c.printed);
        EXPECT_EQ(rows(u"1096"_s, u"FILING, totCount, FEDTAX"_s, u"COMPFEDID = 7"_s), c.stored);
    }

    // No stored row yet: the paper 1096 of the forms prints, as the 1096 window would show it.
    exec(u"DELETE FROM [1096]"_s);
    ASSERT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::Paper, u"1099G"_s), Status::Done);
    EXPECT_EQ(rows(u"TempPrint1096"_s, u"P_NAME, totCount, FEDTAX"_s, u"1"_s),
        QStringList { u"Acme Shop|2|512.34"_s });
    // No form of the method left: its stored row goes and nothing prints.
    exec(u"UPDATE [1099G] SET EFILE = 'Y'"_s);
    ASSERT_EQ(StagePrint1096(u"7"_s, modW3::FilingMethod::Paper, u"1099G"_s), Status::Done);
    EXPECT_EQ(RecordCount(*findForm(u"1096"_s)), 0);
    EXPECT_EQ(rows(u"1096"_s, u"FILING"_s, u"COMPFEDID = 7"_s), QStringList {});
}

} // namespace
