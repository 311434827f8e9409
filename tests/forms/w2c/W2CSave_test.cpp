// What the corrected wage statement's save writes to the employee's row: the address only when a
// form is added, and then all of it, which his other forms take too (a form added under another name
// than he is kept by is refused); a stored form, which may carry an earlier year's address, only
// switches the employee.
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/w2c/modW2C.h"

#include "support/DemoDatabaseTest.h"

using namespace Qt::StringLiterals;
using namespace vexa::forms;
namespace FR = vexa::forms::FormRecords;

namespace {

class W2CSave : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        morvconst::EnsureEINValidation();
        logAtStart = vexa::test::FailureLogMark::of(handle());
        sharedState().reset();
    }
    // A form of the employee under payer 1 as the screen shows it, with the address it carries.
    FR::SaveRequest request(FR::SaveRequest::Mode mode, int persId, const QString& ssn, const QString& street,
        const QString& street2, const QString& cityLine, const QString& first = u"Pat"_s,
        const QString& last = u"O'Dell"_s)
    {
        FR::SaveRequest r;
        r.mode = mode;
        r.loadedTin = ssn;
        r.tinIsSsn = true;
        r.values.key = { 1, persId, mode == FR::SaveRequest::Existing ? u"1"_s : QString() };
        for (const auto& [column, text] :
            std::initializer_list<std::pair<QString, QString>> { { u"E_NAME"_s, u"Demo Cabinet Works Inc"_s },
                { u"E_FEDIDNO"_s, u"04-5550117"_s }, { u"EE_SSN"_s, ssn }, { u"EE_FNAME"_s, first },
                { u"EE_LNAME"_s, last }, { u"EE_ADDR1"_s, street }, { u"EE_ADDR2"_s, street2 },
                { u"EE_CSZ"_s, cityLine }, { u"YR_CORR"_s, u"2012"_s }, { u"CORR_WAGE"_s, u"1,000.00"_s } })
            r.values.set(column, text);
        return r;
    }
    QString person(int persId)
    {
        return value(
            u"SELECT Address1 || '|' || Address2 || '|' || City || '|' || State || '|' || Zip || '|' "
            "|| W2C FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { persId })
            .toString();
    }
};

TEST_F(W2CSave, OnlyAFormBeingAddedWritesTheEmployeesAddressAndThenAllOfIt)
{
    // A stored form that carries an earlier address: the employee's row keeps its own, switched on.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, EE_SSN) VALUES (1, 1, '1', '801-24-0101')"_s);
    const QString hollister = person(1);
    ASSERT_TRUE(hollister.startsWith(u"18 Invented Court||Springfield|IL|62702|"_s))
        << hollister.toStdString();
    auto saved = w2c::save(request(FR::SaveRequest::Existing, 1, u"801-24-0101"_s, u"9 Former Lane"_s,
                               QString(), u"Peoria, IL 61602"_s),
        true);
    ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
    EXPECT_EQ(person(1), u"18 Invented Court||Springfield|IL|62702|-1"_s);
    EXPECT_EQ(value(u"SELECT EE_ADDR1 || '|' || EE_CSZ FROM W2C WHERE PERSID = 1"_s).toString(),
        u"9 Former Lane|Peoria, IL 61602"_s);

    // A further form of the employee: the street lines come with the city line, by the apostrophe rule.
    saved = w2c::save(request(FR::SaveRequest::FurtherForm, 2, u"802-31-0202"_s, u"77 O'Hara Way"_s,
                          u"Unit 2"_s, u"Decatur, IL 62521"_s, u"Marisol"_s, u"Quenby"_s),
        false);
    ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
    EXPECT_EQ(person(2), u"77 O\"Hara Way|Unit 2|Decatur|IL|62521|0"_s);
    // Her other forms take the address too.
    EXPECT_EQ(value(u"SELECT EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY FROM W2 WHERE COMPFEDID = 1 AND "
                    "PERSID = 2"_s)
                  .toString(),
        u"77 O\"Hara Way|Unit 2|Decatur, IL 62521"_s);

    // A further form under another name than she is kept by is refused, and nothing changes.
    const auto before = snapshot(u"PERSON"_s);
    const auto w2cBefore = snapshot(u"W2C"_s);
    const auto checked = w2c::checkForSave(request(FR::SaveRequest::FurtherForm, 2, u"802-31-0202"_s,
        u"1 Other Rd"_s, QString(), u"Peoria, IL 61602"_s, u"Marisa"_s, u"Quenby"_s));
    EXPECT_EQ(checked.outcome, FR::SaveOutcome::Refused);
    ASSERT_TRUE(checked.refusal);
    EXPECT_EQ(checked.refusal->message, FR::heldNameMessage(w2c::form()));
    saved = w2c::save(request(FR::SaveRequest::FurtherForm, 2, u"802-31-0202"_s, u"1 Other Rd"_s, QString(),
                          u"Peoria, IL 61602"_s, u"Marisa"_s, u"Quenby"_s),
        false);
    EXPECT_EQ(saved.outcome, FR::SaveOutcome::Refused);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));
    EXPECT_TRUE(vexa::test::sameRows(w2cBefore, snapshot(u"W2C"_s)));

    // An employee abroad whose line names no country keeps his; the rest is written.
    exec(u"UPDATE PERSON SET State = '', Zip = '', PROVINCE = 'ON', POSTALCODE = 'M5V 3L9', "
         "COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    saved = w2c::save(request(FR::SaveRequest::FurtherForm, 3, u"803-45-0303"_s, u"5 Front Street"_s,
                          QString(), u"Toronto, QC, H2X 1Y4"_s, u"Tobias"_s, u"Wendleton"_s),
        false);
    ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved);
    EXPECT_EQ(person(3), u"5 Front Street||Toronto|||0"_s);
    EXPECT_EQ(value(u"SELECT PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE FROM PERSON "
                    "WHERE COMPANYID = 1 AND PERSID = 3"_s)
                  .toString(),
        u"QC|H2X 1Y4|CA"_s);
    EXPECT_EQ(
        value(u"SELECT EE_CSZ FROM W2C WHERE PERSID = 3"_s).toString(), u"Toronto, QC, H2X 1Y4 Canada"_s);
}

} // namespace
