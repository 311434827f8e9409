// The record module's save on plain values: new recipients and forms, and what a failed save keeps.
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "support/DemoDatabaseTest.h"

using namespace Qt::StringLiterals;
using namespace vexa::forms;
namespace FR = vexa::forms::FormRecords;

namespace {

class FormSave : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        morvconst::EnsureEINValidation();
        logAtStart = vexa::test::FailureLogMark::of(handle());
        sharedState().reset();
    }
    const FormDescriptor& misc() { return *findForm(u"1099MISC"_s); }
    // A new recipient of payer 1 as the screen shows it.
    FR::SaveRequest newRecipient(const QString& tin)
    {
        FR::SaveRequest r;
        r.mode = FR::SaveRequest::NewRecipient;
        r.values.key.companyId = 1;
        for (const auto& [column, text] :
            std::initializer_list<std::pair<QString, QString>> { { u"P_NAME"_s, u"Demo Cabinet Works Inc"_s },
                { u"FEDERALID"_s, u"04-5550117"_s }, { u"R_SSN"_s, tin }, { u"R_FNAME"_s, u"Nora"_s },
                { u"R_LNAME"_s, u"D'Arcy"_s }, { u"R_ADDR"_s, u"1 Elm St"_s },
                { u"R_CSZ"_s, u"Springfield, IL 62704"_s }, { u"RENTS"_s, u"1,250.00"_s } })
            r.values.set(column, text);
        return r;
    }
};

// Last year's province, by its code or by its name, comes over by its code, as every path stores it.
class LastYearsProvince : public FormSave, public ::testing::WithParamInterface<const char16_t*> { };

TEST_P(LastYearsProvince, NewRecipientGetsTheNextNumberHerFirstFormAndLastYearsAddress)
{
    exec(u"INSERT INTO Recipient (TempID, SSN, City, State, Zip, AddressType) VALUES "
         "(1, '412-55-6789', 'Toronto', ?, 'M5V 3L9', 'Canada')"_s,
        { QString::fromUtf16(GetParam()) });
    FR::SaveRequest r = newRecipient(u"412-55-6789"_s);
    // No address of her own: last year's stays.
    r.values.set(u"R_ADDR"_s, QString());
    r.values.set(u"R_CSZ"_s, QString());
    const int next = value(u"SELECT MAX(PERSID) + 1 FROM PERSON WHERE COMPANYID = 1"_s).toInt();
    const FR::SaveResult saved = FR::save(misc(), r);
    ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
    EXPECT_EQ(saved.key, (FormKey { 1, next, u"1"_s }));
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_TRUE(sharedState().NewFormAdded);
    EXPECT_EQ(value(u"SELECT LNAME || '|' || PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE || '|' || "
                    "[1099MISC] FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
                  { next })
                  .toString(),
        u"D\"Arcy|ON|M5V 3L9|CA|-1"_s);
    EXPECT_EQ(
        value(u"SELECT RENTS FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = ?"_s, { next }).toString(),
        u"1250.00"_s);
}

INSTANTIATE_TEST_SUITE_P(Provinces, LastYearsProvince, ::testing::Values(u"ON", u"Ontario", u" ONTARIO "));

TEST_F(FormSave, RefusedOrFailedSaveKeepsNothing)
{
    const auto before = [&] {
        return std::vector { snapshot(u"1099MISC"_s), snapshot(u"PERSON"_s), snapshot(u"ControlID"_s) };
    };
    // A new recipient without an amount: no recipient row is left behind.
    FR::SaveRequest noAmount = newRecipient(u"412-55-6789"_s);
    noAmount.values.set(u"RENTS"_s, QString());
    auto tables = before();
    sharedState().FormSaved = true;
    EXPECT_EQ(FR::save(misc(), noAmount).outcome, FR::SaveOutcome::NoAmount);
    EXPECT_FALSE(sharedState().FormSaved);
    for (const auto& t : tables)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table)));

    // A form that is no longer stored, with a changed TIN: the TIN already carried onto the
    // recipient's forms is taken back.
    FR::Loaded loaded = FR::load(misc(), { 1, 3, u"1"_s });
    ASSERT_TRUE(loaded.found);
    FR::SaveRequest gone;
    gone.values = loaded.values;
    gone.values.key.clientId = u"9"_s;
    gone.loadedTin = u"803-45-0303"_s;
    gone.values.set(u"R_SSN"_s, u"803-45-0304"_s);
    tables = before();
    EXPECT_EQ(FR::save(misc(), gone).outcome, FR::SaveOutcome::NoRow);
    EXPECT_FALSE(sharedState().FormSaved);
    for (const auto& t : tables)
        EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table)));
}

// State income is reported without state tax withheld: a save keeps every box of a state line the
// user filled, whether the line's state tax is there or not. Every form whose boxes are described
// saves its lines through this one rule.
TEST_F(FormSave, AStateLineWithoutStateTaxIsKeptWhole)
{
    int tested = 0;
    for (const FormDescriptor& form : allForms()) {
        if (form.boxes.empty() || form.stateLines.empty())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const PartyColumns& p = form.party;
        FR::SaveRequest r;
        r.mode = FR::SaveRequest::NewRecipient;
        r.values.key.companyId = 1;
        r.tinIsSsn = true;
        r.values.set(p.payer.name, u"Demo Cabinet Works Inc"_s);
        r.values.set(p.payer.federalId, u"04-5550117"_s);
        r.values.set(p.tinColumn, u"412-55-67%1"_s.arg(10 + tested));
        r.values.set(p.firstName, u"Nora"_s);
        r.values.set(p.lastName, u"Dale"_s);
        for (const QString& column : form.boxColumns(CountsForAmount))
            if (form.findBox(column)->kind == BoxKind::Amount) {
                r.values.set(column, u"10.00"_s);
                break;
            }
        for (const DateBox& date : form.dates)
            r.values.set(date.column, u"01/02/2013"_s);
        const StateLine& line = form.stateLines.back();
        r.values.set(line.state, u"IL"_s);
        r.values.set(line.stateId, u"5550-1170"_s);
        r.values.set(line.income, u"1500.00"_s);
        r.values.set(line.tax, QString());
        const FR::SaveResult saved = FR::save(form, r);
        ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
        const FR::Loaded loaded = FR::load(form, saved.key);
        ASSERT_TRUE(loaded.found);
        EXPECT_EQ(loaded.values.value(line.state), u"IL"_s);
        EXPECT_EQ(loaded.values.value(line.stateId), u"5550-1170"_s);
        if (!line.income.isEmpty()) {
            EXPECT_EQ(loaded.values.value(line.income), u"1500.00"_s);
        }
        ++tested;
    }
    EXPECT_GE(tested, 2);
}

// What a save does with the shown form marked void, by the form's policy and whether it keeps a date.
TEST_F(FormSave, VoidPolicies)
{
    const struct {
        VoidPolicy policy;
        const char16_t* date;
        bool removed;
        const char16_t* voidMark; // what the kept row holds
    } cases[] = {
        { VoidPolicy::DeleteVoidRow, u"06/28/2013", true, u"" },
        { VoidPolicy::DeleteUndatedVoidRow, u"06/28/2013", false, u"X" },
        { VoidPolicy::DeleteUndatedVoidRow, u"", true, u"" },
        { VoidPolicy::ClearMark, u"06/28/2013", false, u"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.policy));
        SCOPED_TRACE(QString::fromUtf16(c.date).toStdString());
        FormDescriptor form = *findForm(u"1099CAP"_s);
        form.voidPolicy = c.policy;
        exec(u"DELETE FROM [1099CAP]"_s);
        exec(u"INSERT INTO [1099CAP] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, BOX1, BOX2) VALUES "
             "(1, 1, '1', '801-24-0101', '06/28/2013', '300.00')"_s);
        FR::SaveRequest r;
        r.values.key = { 1, 1, u"1"_s };
        for (const auto& [column, text] : std::initializer_list<std::pair<QString, QString>> {
                 { u"P_NAME"_s, u"Demo Cabinet Works Inc"_s }, { u"R_SSN"_s, u"801-24-0101"_s },
                 { u"R_LNAME"_s, u"Hollister"_s }, { u"BOX1"_s, QString::fromUtf16(c.date) },
                 { u"BOX2"_s, u"300.00"_s }, { u"VOID"_s, u"X"_s } })
            r.values.set(column, text);
        // What the screen asks about before the save is what the save then removes.
        EXPECT_EQ(FR::saveRemoves(form, r.values),
            c.removed ? FR::SaveRemoves::VoidForm : FR::SaveRemoves::Nothing);
        const FR::SaveResult saved = FR::save(form, r);
        ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
        EXPECT_EQ(saved.removed, c.removed);
        EXPECT_EQ(count(u"1099CAP"_s), c.removed ? 0 : 1);
        if (!c.removed) {
            EXPECT_EQ(value(u"SELECT COALESCE(VOID, '') FROM [1099CAP]"_s).toString(),
                QString::fromUtf16(c.voidMark));
        }
    }
}

// An emptied date that removes the shown form where the form says so, void or not, and a date kept
// as a date where its column is one: as a table over a copy of the 3921's description.
TEST_F(FormSave, EmptiedDateRemovesTheFormAndDateColumnsKeepDates)
{
    FormDescriptor form = *findForm(u"3921"_s);
    form.voidPolicy = VoidPolicy::ClearMark;
    form.dates.front().required = false;
    form.dates.front().requiredWhile.clear();
    form.dates.back().required = false;
    form.dates.back().requiredWhile.clear();
    form.dates.back().storedAsDate = true; // as if BOX2 were a date column
    const struct {
        const char* what;
        const char16_t *box1, *box2, *voidMark;
        bool kept;
        QVariant stored; // BOX2 as stored
        const char16_t* shown;
    } cases[] = {
        { "dated", u"03/01/2011", u"6/15/2013", u"", true, u"2013-06-15"_s, u"06/15/2013" },
        { "box 2 empty", u"03/01/2011", u"", u"", true, QVariant(), u"" },
        { "box 1 emptied", u"", u"06/15/2013", u"", false, {}, u"" },
        { "box 1 emptied, void", u"", u"", u"X", false, {}, u"" },
        { "void, dated: the mark is cleared", u"03/01/2011", u"", u"X", true, QVariant(), u"" },
    };
    for (const auto& c : cases) {
        exec(u"DELETE FROM [3921]"_s);
        exec(u"INSERT INTO [3921] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) VALUES (1, 1, '1', '801-24-0101')"_s);
        FR::SaveRequest r;
        r.values.key = { 1, 1, u"1"_s };
        for (const auto& [column, text] : std::initializer_list<std::pair<QString, QString>> {
                 { u"P_NAME"_s, u"Demo Cabinet Works Inc"_s }, { u"R_SSN"_s, u"801-24-0101"_s },
                 { u"R_FNAME"_s, u"Avery"_s }, { u"R_LNAME"_s, u"Hollister"_s }, { u"BOX3"_s, u"1.00"_s },
                 { u"BOX4"_s, u"2.00"_s }, { u"BOX5"_s, u"10"_s }, { u"BOX1"_s, QString::fromUtf16(c.box1) },
                 { u"BOX2"_s, QString::fromUtf16(c.box2) }, { u"VOID"_s, QString::fromUtf16(c.voidMark) } })
            r.values.set(column, text);
        EXPECT_EQ(
            FR::saveRemoves(form, r.values), c.kept ? FR::SaveRemoves::Nothing : FR::SaveRemoves::EmptiedDate)
            << c.what;
        if (!c.kept) {
            EXPECT_TRUE(
                FR::saveRemovesQuestion(form, r.values, FR::SaveRemoves::EmptiedDate, {})
                    .startsWith(
                        u"This 3921 form 1 of Avery Hollister (TIN 801-24-0101) has no date in box 1: "
                        "this Save deletes it from the database."_s))
                << c.what;
        }
        ASSERT_EQ(FR::save(form, r).outcome, FR::SaveOutcome::Saved) << c.what;
        EXPECT_EQ(count(u"3921"_s), c.kept ? 1 : 0) << c.what;
        if (!c.kept)
            continue;
        EXPECT_EQ(value(u"SELECT BOX2 FROM [3921]"_s), c.stored) << c.what;
        EXPECT_EQ(FR::load(form, { 1, 1, u"1"_s }).values.value(u"BOX2"_s), QString::fromUtf16(c.shown))
            << c.what;
    }
}

} // namespace
