#include "TransmittalFixture.h"

#include <functional>

#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;
using modW3::FilingMethod;

namespace {

class StateLineTest : public vexa::test::TransmittalFixture {
protected:
    void SetUp() override
    {
        TransmittalFixture::SetUp();
        exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'SC', 'SC-77'), "
             "('47-1234567', 'GA', 'GA-12')"_s);
    }
    void w2(int companyId, const QString& efile, const QString& year, const QString& state1,
        const QString& wages1, const QString& state2 = {}, const QString& wages2 = {})
    {
        form(u"W2"_s, companyId,
            { { u"EFILE"_s, efile }, { u"YEAR"_s, year }, { u"EE_SSN"_s, u"212-45-6788"_s },
                { u"STATE_LN1"_s, state1 }, { u"STWGS_LN1"_s, wages1 }, { u"STTX_LN1"_s, u"1.00"_s },
                { u"STATE_LN2"_s, state2 }, { u"STWGS_LN2"_s, wages2 },
                { u"LOCTX_LN2"_s, wages2.isEmpty() ? QString() : u"0.50"_s } });
    }
};

// States come from both lines of the payer's forms of the method, finished or not, once each;
// the figures of a state take the finished forms' lines that name it (a form naming it on both lines
// is one form, both its lines summed), and no state means every form and both its lines.
TEST_F(StateLineTest, W3StatesAndTheirFigures)
{
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"1000.00"_s);
    w2(payer, u"N"_s, u"X"_s, u"sc"_s, u"500.25"_s, u"SC"_s, u"20.00"_s);
    w2(payer, u"N"_s, u"X"_s, u"GA"_s, u"300.00"_s);
    w2(payer, u"N"_s, u""_s, u"NC"_s, u"999.00"_s);
    w2(payer, u"Y"_s, u"X"_s, u"SC"_s, u"7.00"_s);
    w2(other, u"N"_s, u"X"_s, u"TX"_s, u"5.00"_s);

    EXPECT_EQ(modW3::w3States(payer, FilingMethod::Paper), (QStringList { u"GA"_s, u"NC"_s, u"SC"_s }));
    EXPECT_EQ(modW3::w3States(payer, FilingMethod::EFile), (QStringList { u"SC"_s }));
    EXPECT_EQ(modW3::w3States(payer, FilingMethod::All), (QStringList { u"GA"_s, u"NC"_s, u"SC"_s }));

    struct Case {
        FilingMethod method;
        const char16_t* state;
        const char16_t* shownState;
        const char16_t* stateId;
        qint64 forms, stateWages, stateTax, localTax;
    };
    const Case cases[] = {
        { FilingMethod::Paper, u"SC", u"SC", u"SC-77", 2, 152025, 200, 50 },
        { FilingMethod::Paper, u"GA", u"GA", u"GA-12", 1, 30000, 100, 0 },
        { FilingMethod::Paper, u"NC", u"", u"", 0, 0, 0, 0 },
        { FilingMethod::Paper, u"", u"", u"", 3, 182025, 300, 50 },
        { FilingMethod::EFile, u"", u"", u"", 1, 700, 100, 0 },
        { FilingMethod::All, u"SC", u"SC", u"SC-77", 3, 152725, 300, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.state).toStdString() + ' ' + modW3::filingCode(c.method).toStdString());
        const modW3::W3StateLine line = modW3::w3StateLine(payer, c.method, QString::fromUtf16(c.state));
        ASSERT_TRUE(line.ok);
        EXPECT_EQ(line.state, QString::fromUtf16(c.shownState));
        EXPECT_EQ(line.stateId, QString::fromUtf16(c.stateId));
        EXPECT_EQ(line.forms, c.forms);
        EXPECT_EQ(line.stateWages, c.stateWages);
        EXPECT_EQ(line.stateTax, c.stateTax);
        EXPECT_EQ(line.localWages, 0);
        EXPECT_EQ(line.localTax, c.localTax);
    }
}

// The stored row of a method keeps the only state its forms name, or blanks and every state's
// figures; the other method's row and other payers' rows are left alone.
TEST_F(StateLineTest, W3StoredStateLine)
{
    w2(payer, u"Y"_s, u"X"_s, u"SC"_s, u"2500.50"_s, u"sc"_s, u"1.00"_s);
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"10.00"_s);
    w2(payer, u"N"_s, u"X"_s, u"GA"_s, u"5.00"_s);
    exec(
        u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (?, 'E'), (?, 'P'), (?, 'P')"_s, { payer, payer, other });
    const auto others = snapshot(u"W3"_s, u"COMPFEDID = ?"_s, { other });
    const QString columns = u"STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX"_s;

    EXPECT_TRUE(modW3::storeW3StateLine(payer, FilingMethod::EFile));
    EXPECT_EQ(rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = 'E'"_s, { payer }),
        QStringList { u"SC|SC-77|2501.50|1.00||0.50"_s });
    EXPECT_EQ(rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = 'P'"_s, { payer }),
        QStringList { u"<null>|<null>|<null>|<null>|<null>|<null>"_s });

    EXPECT_TRUE(modW3::storeW3StateLine(payer, FilingMethod::Paper));
    EXPECT_EQ(rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = 'P'"_s, { payer }),
        QStringList { u" |     |15.00|2.00||"_s });
    EXPECT_FALSE(modW3::storeW3StateLine(payer, FilingMethod::All));
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"W3"_s, u"COMPFEDID = ?"_s, { other })));
}

// Every recomputation of a row writes the state line its forms give, whatever the row held: the one
// state with the payer's number in it (the form naming it in small letters counts), or blanks and every
// state's figures once a second state is named; a new row carries it too.
TEST_F(StateLineTest, EveryRecomputationWritesTheFormsStateLine)
{
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"10.00"_s);
    w2(payer, u"N"_s, u"X"_s, u"sc"_s, u"5.00"_s);
    w2(payer, u"Y"_s, u"X"_s, u"GA"_s, u"7.00"_s);
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX) "
         "VALUES (?, 'P', 'TX', 'TX-1', '99.00', '9.00', '1.00', '0.10')"_s,
        { payer });
    const QString columns = u"FILING, STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX"_s;
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    EXPECT_EQ(rows(u"W3"_s, columns, u"COMPFEDID = ?"_s, { payer }),
        (QStringList { u"P|SC|SC-77|15.00|2.00||"_s, u"E|GA|GA-12|7.00|1.00||"_s }));

    w2(payer, u"N"_s, u""_s, u"NC"_s, u"3.00"_s);
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    EXPECT_EQ(rows(u"W3"_s, columns, u"COMPFEDID = ?"_s, { payer }),
        (QStringList { u"P| |     |15.00|2.00||"_s, u"E|GA|GA-12|7.00|1.00||"_s }));
}

// A read the refresh cannot make (the states, the payer's number in the one state, the state sums)
// fails the refresh, which keeps nothing: no blank line stands in for states that were not read.
TEST_F(StateLineTest, AReadTheStateLineCannotMakeKeepsNothing)
{
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"10.00"_s, u"SC"_s, u"2.00"_s);
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"30.00"_s);
    const struct {
        const char* read;
        const char16_t* away; // the statement that makes the read fail, and the one that mends it
        const char16_t* back;
    } cases[] = {
        { "the states", u"ALTER TABLE W2 RENAME COLUMN STATE_LN2 TO STATE_LN2_AWAY",
            u"ALTER TABLE W2 RENAME COLUMN STATE_LN2_AWAY TO STATE_LN2" },
        { "the number", u"ALTER TABLE StateID RENAME TO StateID_away",
            u"ALTER TABLE StateID_away RENAME TO StateID" },
        { "the sums", u"ALTER TABLE W2 RENAME COLUMN LOCTX_LN2 TO LOCTX_LN2_AWAY",
            u"ALTER TABLE W2 RENAME COLUMN LOCTX_LN2_AWAY TO LOCTX_LN2" },
    };
    const auto before = snapshot(u"W3"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        exec(QString::fromUtf16(c.away));
        {
            auto tx = dbObj().transaction();
            EXPECT_EQ(modW3::storeW3(payer, FilingMethod::Paper), modW3::StoreResult::Failed);
            EXPECT_FALSE(modW3::storeW3StateLine(payer, FilingMethod::Paper));
        }
        EXPECT_FALSE(modW3::storeW3Rows(payer));
        exec(QString::fromUtf16(c.back));
        EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
    }
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    // Mended, the refresh takes the form the failed ones could not.
    EXPECT_EQ(rows(u"W3"_s, u"STATE_1, STATE_LN1, STATEWAGE"_s, u"COMPFEDID = ?"_s, { payer }),
        QStringList { u"SC|SC-77|42.00"_s });
}

// The W-3 of all methods reads every method's forms at once: each row it brings in step is what the
// row brought in step alone holds, and its figures, its state line and a state's line are those of
// every form of the payer, whatever the form's method mark says (one in small letters counts in its
// method, a blank one or none in all methods only), as forms of more states, of lines naming none and
// of no method come.
TEST_F(StateLineTest, TheW3OfAllMethodsTakesWhatEachMethodsOwnReadsGive)
{
    const auto text = [](const modW3::W3StateLine& l) {
        return u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(l.state, l.stateId)
            .arg(l.forms)
            .arg(l.stateWages)
            .arg(l.stateTax)
            .arg(l.localWages)
            .arg(l.localTax)
            .arg(l.ok);
    };
    const std::function<void()> steps[] = {
        [&] {
            w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"10.00"_s);
            w2(payer, u"Y"_s, u"X"_s, u"GA"_s, u"7.00"_s);
        },
        [&] { w2(payer, u"n"_s, u"X"_s, u"sc"_s, u"5.00"_s, u"SC"_s, u"2.00"_s); },
        // Lines of amounts that name no state: in every state's sums, never in the one state's.
        [&] {
            w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"8.00"_s, u"  "_s, u"2.50"_s);
            w2(payer, u"N"_s, u"X"_s, u""_s, u"1.25"_s);
        },
        [&] { w2(payer, u""_s, u"X"_s, u"NC"_s, u"3.00"_s); },
        [&] {
            w2(payer, u"Y"_s, u"X"_s, u"SC"_s, u"4.00"_s);
            exec(u"UPDATE W2 SET EFILE = NULL WHERE rowid = (SELECT MAX(rowid) FROM W2)"_s);
        },
        [&] { w2(payer, u"y"_s, u""_s, u"TX"_s, u"6.00"_s); },
        // Codes padded, in small letters or holding a comma name their states as every read takes them.
        [&] { w2(payer, u"y"_s, u""_s, u" tx "_s, u"2.00"_s, u"g,a"_s, u"1.00"_s); },
    };
    w2(other, u"Y"_s, u"X"_s, u"SC"_s, u"99.00"_s);
    int step = 0;
    for (const auto& add : steps) {
        add();
        ++step;
        for (const QString& state : { QString(), u"SC"_s, u"ga"_s, u"NC"_s }) {
            SCOPED_TRACE(u"step %1, state '%2'"_s.arg(step).arg(state).toStdString());
            ASSERT_TRUE(modW3::storeW3Rows(payer));
            const auto alone = snapshot(u"W3"_s);
            // Rows out of step, which the W-3 of all methods must bring back.
            exec(u"UPDATE W3 SET TOT_FORMS = 99, WAGES = '1.00', STATE_1 = 'TX', STATEWAGE = '1.00'"_s);
            const std::optional<modW3::W3AllMethods> all = modW3::storeW3RowsOfAllMethods(payer, state);
            ASSERT_TRUE(all.has_value());
            EXPECT_TRUE(vexa::test::sameRows(alone, snapshot(u"W3"_s)));

            const modW3::Totals totals = modW3::computeW3Totals(payer, FilingMethod::All);
            EXPECT_EQ(all->figures.totals.rows, totals.rows);
            EXPECT_EQ(all->figures.totals[u"TOT_FORMS"_s], totals[u"TOT_FORMS"_s]);
            for (const QString& column : modW3::w3AmountColumns())
                EXPECT_EQ(all->figures.totals[column], totals[column]) << column.toStdString();
            bool one = false;
            const std::optional<modW3::W3StateLine> line
                = modW3::w3FormsStateLine(payer, FilingMethod::All, one);
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(text(all->figures.formsLine), text(*line));
            EXPECT_EQ(all->figures.oneState, one);
            if (!state.isEmpty()) {
                EXPECT_EQ(text(all->stateLine), text(modW3::w3StateLine(payer, FilingMethod::All, state)));
            }
        }
    }
    // Every step's forms: the paper row names its one state, the e-file row none (an unfinished form
    // names TX beside GA), each with its own forms' state wages.
    EXPECT_EQ(rows(u"W3"_s, u"FILING, STATE_1, STATEWAGE"_s, u"COMPFEDID = ?"_s, { payer }),
        (QStringList { u"P|SC|25.00"_s, u"E| |7.00"_s }));
}

// The W-3 of all methods adds whole cents, beyond the digits a double keeps; a sum that leaves 64 bits
// fails the read and keeps both rows as they were.
TEST_F(StateLineTest, TheW3OfAllMethodsAddsWholeCentsAndRefusesASumBeyondSixtyFourBits)
{
    w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"999999999999999.99"_s);
    w2(payer, u"Y"_s, u"X"_s, u"SC"_s, u"999999999999999.99"_s);
    w2(payer, u"Y"_s, u"X"_s, u"SC"_s, u"0.01"_s);
    std::optional<modW3::W3AllMethods> all = modW3::storeW3RowsOfAllMethods(payer, u"SC"_s);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->figures.formsLine.stateWages, qint64(199999999999999999));
    EXPECT_EQ(all->stateLine.stateWages, qint64(199999999999999999));
    EXPECT_EQ(rows(u"W3"_s, u"FILING, STATEWAGE"_s, u"COMPFEDID = ?"_s, { payer }),
        (QStringList { u"P|999999999999999.99"_s, u"E|1000000000000000.00"_s }));

    const auto before = snapshot(u"W3"_s);
    // 93 amounts of a hundred million million dollars: more cents than 64 bits hold.
    for (int i = 0; i < 91; ++i)
        w2(payer, u"N"_s, u"X"_s, u"SC"_s, u"999999999999999.99"_s);
    EXPECT_FALSE(modW3::storeW3RowsOfAllMethods(payer, u"SC"_s).has_value());
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
}

class W3CTest : public StateLineTest {
protected:
    void w2c(int companyId, const QString& year, const QString& finished, const QString& state1,
        const QString& id1, const QString& state2 = {}, const QString& id2 = {}, qint64 person = 1)
    {
        form(u"W2C"_s, companyId,
            { { u"PERSID"_s, person }, { u"YR_CORR"_s, year }, { u"YEAR"_s, finished },
                { u"EE_SSN"_s, u"212-45-6788"_s }, { u"STATE1"_s, state1 }, { u"STATE_LN1"_s, id1 },
                { u"STWG1"_s, u"100.00"_s }, { u"CORR_STWG1"_s, u"150.00"_s }, { u"STATE2"_s, state2 },
                { u"STATE_LN2"_s, id2 }, { u"LCTX2"_s, state2.isEmpty() ? QString() : u"3.00"_s },
                { u"CORR_LCTX2"_s, state2.isEmpty() ? QString() : u"4.00"_s } });
    }
};

// The W-3C's states and figures come from the payer's W-2C forms of the corrected year, each form
// of a state counted once however many of its lines name it, and every such line summed; the number
// reported before is the forms' own for the state.
TEST_F(W3CTest, StatesAndFiguresOfTheCorrectedYear)
{
    w2c(payer, u"2012"_s, u"X"_s, u"SC"_s, u"SC-OLD"_s);
    w2c(payer, u"2012"_s, u"X"_s, u"GA"_s, u""_s, u"sc"_s, u"SC-OLD2"_s);
    w2c(payer, u"2012"_s, u"X"_s, u"sc"_s, u"SC-OLD3"_s, u"SC"_s, u"SC-OLD4"_s);
    w2c(payer, u"2012"_s, u""_s, u"NC"_s, u"NC-1"_s);
    w2c(payer, u"2011"_s, u"X"_s, u"TX"_s, u"TX-1"_s);
    w2c(other, u"2012"_s, u"X"_s, u"FL"_s, u"FL-1"_s);

    EXPECT_EQ(modW3C::w3cStates(payer, u"2012"_s), (QStringList { u"GA"_s, u"NC"_s, u"SC"_s }));
    EXPECT_EQ(modW3C::w3cStates(payer, u"2010"_s), QStringList());

    struct Case {
        const char16_t* state;
        const char16_t* stateId;
        const char16_t* incorrectId;
        qint64 forms, stWages, corrStWages, lcTax, corrLcTax;
    };
    const Case cases[] = {
        { u"SC", u"SC-77", u"SC-OLD", 3, 20000, 30000, 600, 800 },
        { u"GA", u"GA-12", u"", 1, 10000, 15000, 0, 0 },
        { u"NC", u"", u"NC-1", 0, 0, 0, 0, 0 },
        { u"", u"", u"", 3, 30000, 45000, 600, 800 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.state).toStdString());
        const modW3C::W3CStateLine line = modW3C::w3cStateLine(payer, u"2012"_s, QString::fromUtf16(c.state));
        ASSERT_TRUE(line.ok);
        EXPECT_EQ(line.stateId, QString::fromUtf16(c.stateId));
        EXPECT_EQ(line.incorrectStateId, QString::fromUtf16(c.incorrectId));
        EXPECT_EQ(line.forms, c.forms);
        EXPECT_EQ(line.amounts.value(u"STWGS_LN1"_s), c.stWages);
        EXPECT_EQ(line.amounts.value(u"CORR_STWG"_s), c.corrStWages);
        EXPECT_EQ(line.amounts.value(u"LOCTX_LN1"_s), c.lcTax);
        EXPECT_EQ(line.amounts.value(u"CORR_LCTX"_s), c.corrLcTax);
    }
}

// A corrected line counts its amounts reported before under the state reported before and its correct
// amounts under its correct state, or under the state reported before where the row keeps no correct
// state; a form counts once in a state whichever of its state codes, on either line and either side,
// names it, and every state a code names is in the list.
TEST_F(W3CTest, EachSideOfACorrectedLineCountsUnderTheStateItNames)
{
    // A line's state reported before and its correct state (NULL: the row keeps none).
    struct Line {
        const char16_t* state;
        const char16_t* correct;
    };
    struct Form {
        Line first, second;
    };
    const Form keep { { u"SC", u"SC" }, { u"GA", u"GA" } }, moved { { u"SC", u"SC" }, { u"GA", u"SC" } },
        onlyCorrected { { u"GA", u"GA" }, { u"GA", u"SC" } },
        correctSideOnly { { u"SC", u"SC" }, { u"", u"nc" } },
        noCorrectState { { u"sc", nullptr }, { u"GA", u"" } },
        padded { { u" sc ", u"  " }, { u"ga ", u" Ga" } },
        blankBefore { { u"  ", u" sc" }, { u" ", nullptr } };
    // Per state chosen: the state shown, its number, the number reported before, the count, and the
    // eight amounts in cents (state wages, state tax, local wages, local tax; before, then correct).
    struct Figures {
        const char16_t* state;
        const char16_t* line;
    };
    struct Case {
        const char* what;
        QList<Form> forms;
        QStringList states;
        QList<Figures> figures;
        bool earlierRows = false; // stored by SQL or an earlier version: the start mends them first
    };
    const Case cases[] = {
        { "the lines keep their states", { keep }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD-SC|1|10000|1000|5000|500|15000|1500|6000|600" },
                { u"GA", u"GA|GA-12|OLD-GA|1|2000|200|800|100|70000|3000|9000|900" },
                { u"", u"|||1|12000|1200|5800|600|85000|4500|15000|1500" } } },
        { "the second line moved from GA to SC", { moved }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD-SC|1|10000|1000|5000|500|85000|4500|15000|1500" },
                { u"ga", u"GA|GA-12|OLD-GA|1|2000|200|800|100|0|0|0|0" },
                { u"", u"|||1|12000|1200|5800|600|85000|4500|15000|1500" } } },
        { "only the corrected line names SC", { onlyCorrected }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77||1|0|0|0|0|70000|3000|9000|900" },
                { u"GA", u"GA|GA-12|OLD-GA|1|12000|1200|5800|600|15000|1500|6000|600" } } },
        { "a state named on the correct side alone, without a State ID row", { correctSideOnly },
            { u"NC"_s, u"SC"_s },
            { { u" NC ", u"|||1|0|0|0|0|70000|3000|9000|900" },
                { u"SC", u"SC|SC-77|OLD-SC|1|10000|1000|5000|500|15000|1500|6000|600" } } },
        { "a row keeping no correct state", { noCorrectState }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD-sc|1|10000|1000|5000|500|15000|1500|6000|600" },
                { u"GA", u"GA|GA-12|OLD-GA|1|2000|200|800|100|70000|3000|9000|900" } } },
        { "a moved line and a line corrected into the state, on two forms", { moved, onlyCorrected },
            { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD-SC|2|10000|1000|5000|500|155000|7500|24000|2400" },
                { u"GA", u"GA|GA-12|OLD-GA|2|14000|1400|6600|700|15000|1500|6000|600" },
                { u"", u"|||2|24000|2400|11600|1200|170000|9000|30000|3000" } } },
        // Codes an older version or SQL stored padded or in small letters name their state once the
        // file is opened; a code of blanks alone names none, and a correct state of blanks leaves the
        // line to the state reported before.
        { "padded codes, and codes of blanks", { padded, blankBefore }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD- sc |2|10000|1000|5000|500|30000|3000|12000|1200" },
                { u"ga", u"GA|GA-12|OLD-ga |1|2000|200|800|100|70000|3000|9000|900" },
                { u"", u"|||2|24000|2400|11600|1200|170000|9000|30000|3000" } },
            true },
        // The same on a file whose start could not mend them (another program held it): read as the
        // state code reader reads them, they name their states all the same. Before, the padded lines
        // were no state's: SC counted 0 forms and 0.00, GA likewise.
        { "padded codes on a file not mended yet", { padded, blankBefore }, { u"GA"_s, u"SC"_s },
            { { u"SC", u"SC|SC-77|OLD- sc |2|10000|1000|5000|500|30000|3000|12000|1200" },
                { u"ga", u"GA|GA-12|OLD-ga |1|2000|200|800|100|70000|3000|9000|900" },
                { u"", u"|||2|24000|2400|11600|1200|170000|9000|30000|3000" } } },
    };
    const auto side = [](const Line& l, int n) -> QMap<QString, QVariant> {
        const QString state = QString::fromUtf16(l.state);
        const QString k = QString::number(n);
        // The first line's amounts are 100.00, 10.00, 50.00, 5.00 reported before, corrected to 150.00,
        // 15.00, 60.00, 6.00; the second's 20.00, 2.00, 8.00, 1.00, corrected to 700.00, 30.00, 90.00, 9.00.
        const QStringList amounts = n == 1 ? QStringList { u"100.00"_s, u"10.00"_s, u"50.00"_s, u"5.00"_s,
            u"150.00"_s, u"15.00"_s, u"60.00"_s, u"6.00"_s }
                                           : QStringList { u"20.00"_s, u"2.00"_s, u"8.00"_s, u"1.00"_s,
                                                 u"700.00"_s, u"30.00"_s, u"90.00"_s, u"9.00"_s };
        QMap<QString, QVariant> v { { u"STATE"_s + k, state },
            { u"STATE_LN"_s + k, state.isEmpty() ? QString() : u"OLD-"_s + state },
            { u"CORR_STATE"_s + k, l.correct ? QVariant(QString::fromUtf16(l.correct)) : QVariant() } };
        const QStringList columns { u"STWG"_s, u"STTX"_s, u"LCWG"_s, u"LCTX"_s, u"CORR_STWG"_s,
            u"CORR_STTX"_s, u"CORR_LCWG"_s, u"CORR_LCTX"_s };
        for (int i = 0; i < 8; ++i)
            v.insert(columns[i] + k, amounts[i]);
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W2C"_s);
        for (qsizetype k = 0; k < c.forms.size(); ++k) {
            QMap<QString, QVariant> values { { u"PERSID"_s, k + 1 }, { u"YR_CORR"_s, u"2012"_s },
                { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, u"212-45-678%1"_s.arg(k) } };
            values.insert(side(c.forms[k].first, 1));
            values.insert(side(c.forms[k].second, 2));
            form(u"W2C"_s, payer, values);
        }
        if (c.earlierRows)
            openedByThisVersion();
        EXPECT_EQ(modW3C::w3cStates(payer, u"2012"_s), c.states);
        for (const Figures& f : c.figures) {
            SCOPED_TRACE(QString::fromUtf16(f.state).toStdString());
            const modW3C::W3CStateLine line
                = modW3C::w3cStateLine(payer, u"2012"_s, QString::fromUtf16(f.state));
            ASSERT_TRUE(line.ok);
            QStringList shown { line.state, line.stateId, line.incorrectStateId,
                QString::number(line.forms) };
            for (const QString& column : modW3C::w3cStateAmountColumns())
                shown << QString::number(line.amounts.value(column));
            EXPECT_EQ(shown.join(u'|'), QString::fromUtf16(f.line));
        }
    }
}

// Deleting a W-3C takes the payer's W-3C and W-2C forms of that year only, whatever the count, and
// the payer's recipients keep their W-2C mark only while they have a finished form left.
TEST_F(W3CTest, DeleteTakesThePayersYearOnly)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, W2C) VALUES (?, 1, -1), (?, 2, -1), (?, 1, -1)"_s,
        { payer, payer, other });
    w2c(payer, u"2012"_s, u"X"_s, u"SC"_s, u"SC-1"_s, {}, {}, 1);
    w2c(payer, u"2011"_s, u"X"_s, u"SC"_s, u"SC-1"_s, {}, {}, 2);
    w2c(other, u"2012"_s, u"X"_s, u"SC"_s, u"SC-1"_s, {}, {}, 1);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_FEDIDNO, FORMCOUNT) VALUES (?, '2012', '47-1234567', 5), "
         "(?, '2011', '47-1234567', 1), (?, '2012', '47-1234567', 1)"_s,
        { payer, payer, other });
    const auto others = snapshot(u"W2C"_s, u"COMPFEDID = ? OR YR_CORR <> '2012'"_s, { other });
    const auto otherW3C = snapshot(u"W3C"_s, u"COMPFEDID = ? OR YR_CORR <> '2012'"_s, { other });

    EXPECT_TRUE(modW3C::deleteW3C(payer, u"2012"_s));
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }), 0);
    EXPECT_EQ(count(u"W3C"_s, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }), 0);
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"W2C"_s)));
    EXPECT_TRUE(vexa::test::sameRows(otherW3C, snapshot(u"W3C"_s)));
    EXPECT_EQ(rows(u"PERSON"_s, u"COMPANYID, PERSID, W2C"_s, u"1"_s),
        (QStringList { u"7|1|0"_s, u"7|2|-1"_s, u"8|1|-1"_s }));
}

} // namespace
