// A recipient's PERSON row and its list line, as every part of the program that adds recipients
// writes them.
#include "common/morvconst.h"
#include "forms/records/Person.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

TEST(NameList, LayoutByTinKind)
{
    const struct {
        const char16_t *tin, *first, *last, *middle, *name2, *line;
    } cases[] = {
        // An SSN holder is listed by name even with a second name line.
        { u"123-45-6789", u"Ann", u"O'Brien", u"Q", u"Brien Farms", u"123-45-6789   O\"Brien, Ann Q" },
        // An EIN holder by the company name when there is one; the TIN is padded to 11 characters.
        { u"12-3456789", u"Bo", u"Lee", u"", u"  Lee's Tools ", u"12-3456789    Lee\"s Tools" },
        { u"12-3456789", u" Bo ", u" Lee ", u"", u"  ", u"12-3456789    Lee, Bo" },
        { u"12-3456789", u"Bo", u"Lee", u"K", u"", u"12-3456789    Lee, Bo K" },
        // A recipient whose whole name stands in the first-name cell (a business) by that cell alone.
        { u"93-7654321", u" Cascade Property Holdings LLC ", u"", u"", u"",
            u"93-7654321    Cascade Property Holdings LLC" },
        { u"412-55-6701", u"Cascade's Cafe", u"  ", u"Q", u"Brien Farms", u"412-55-6701   Cascade\"s Cafe" },
        // With neither name, by the second name line.
        { u"412-55-6702", u"", u"", u"", u" Keep Trust ", u"412-55-6702   Keep Trust" },
        // A TIN of neither length gives no line.
        { u"123456789", u"Ann", u"Lee", u"", u"", u"" },
        { u"", u"Ann", u"Lee", u"", u"Co", u"" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameList(QString::fromUtf16(c.tin), QString::fromUtf16(c.first), QString::fromUtf16(c.last),
                      QString::fromUtf16(c.middle), QString::fromUtf16(c.name2)),
            QString::fromUtf16(c.line))
            << QString::fromUtf16(c.tin).toStdString() << " " << QString::fromUtf16(c.name2).toStdString();
    }
}

// The name every list shows: "last, first" as given, else the first-name cell, else the second name
// line, each of the last two without the blanks around it.
TEST(ListedName, LastFirstOrTheWholeNameCell)
{
    const struct {
        const char16_t *last, *first, *name2, *listed;
    } cases[] = {
        { u"Hollister", u"Ann", u"Shop", u"Hollister, Ann" },
        { u"Hollister", u"", u"", u"Hollister, " },
        { u"", u" Cascade Property Holdings LLC ", u"Shop", u"Cascade Property Holdings LLC" },
        { u"  ", u"Cascade", u"", u"Cascade" },
        { u"", u"", u" Old Corp ", u"Old Corp" },
        { u"", u" ", u"", u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedName(c.last, c.first, c.name2), QString::fromUtf16(c.listed))
            << QString::fromUtf16(c.first).toStdString();
}

PersonRow recipient(int companyId, int persId, const QString& ssn)
{
    PersonRow row;
    row.companyId = companyId;
    row.persId = persId;
    row.ssn = ssn;
    return row;
}

class PersonRecords : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '12-3456789', 'First'), "
             "(2, '98-7654321', 'Second')"_s);
    }
    QString column(const QString& name, int company, int pers)
    {
        return value(
            u"SELECT [%1] FROM PERSON WHERE COMPANYID = ? AND PERSID = ?"_s.arg(name), { company, pers })
            .toString();
    }
};

TEST_F(PersonRecords, NextNumberIsPerPayer)
{
    EXPECT_EQ(morvconst::NextPersID(1), u"1"_s);
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID) VALUES (1, 9), (1, 3), (2, 41)"_s);
    EXPECT_EQ(morvconst::NextPersID(1), u"10"_s); // by number, not by text
    EXPECT_EQ(morvconst::NextPersID(2), u"42"_s);
    EXPECT_EQ(morvconst::NextPersID(3), u"1"_s);
}

TEST_F(PersonRecords, InsertStoresTheRecipientByTheApostropheRule)
{
    PersonRow row = recipient(1, 1, u"98-7654321"_s);
    row.compId = u"12-3456789"_s;
    row.tinIsSsn = false;
    row.firstName = u" Ann "_s;
    row.middleName = u"'"_s;
    row.lastName = u"O'Hara"_s;
    row.suffix = u"Jr'"_s;
    row.name2 = u"O'Hara's Bakery"_s;
    row.address1 = u"1 King's Row"_s;
    row.address2 = u"Suite 4"_s;
    row.city = u"Coeur d'Alene"_s;
    row.state = u"ID"_s;
    row.zip = u"83814"_s;
    row.phone = u"(208) 555-0100"_s;
    row.controlId = u"ACCT-7"_s;
    ASSERT_EQ(insertPerson(row), PersonStatus::Inserted);
    const std::pair<const char16_t*, const char16_t*> stored[] = {
        { u"CHKSSN", u"0" }, { u"COMP_ID", u"12-3456789" }, { u"SSN", u"98-7654321" }, { u"FNAME", u"Ann" },
        { u"MNAME", u"'" }, // initial and suffix are stored as typed
        { u"LNAME", u"O\"Hara" }, { u"SUFFIX", u"Jr'" }, { u"NAME2", u"O\"Hara\"s Bakery" },
        { u"NAMELIST", u"98-7654321    O\"Hara\"s Bakery" }, { u"ADDRESS1", u"1 King\"s Row" },
        { u"ADDRESS2", u"Suite 4" }, { u"CITY", u"Coeur d\"Alene" }, { u"STATE", u"ID" },
        { u"ZIP", u"83814" }, { u"PHONE", u"(208) 555-0100" }, { u"CONTROLID", u"ACCT-7" },
        { u"PROVINCE", u"" }, { u"1099MISC", u"0" }, // the switches keep their defaults
    };
    for (const auto& [name, text] : stored)
        EXPECT_EQ(column(QString::fromUtf16(name), 1, 1), QString::fromUtf16(text))
            << QString::fromUtf16(name).toStdString();

    row.tinIsSsn = true;
    row.ssn = u"123-45-6789"_s;
    row.persId = 2;
    ASSERT_EQ(insertPerson(row), PersonStatus::Inserted);
    EXPECT_EQ(column(u"CHKSSN"_s, 1, 2), u"-1"_s);
    EXPECT_EQ(column(u"NAMELIST"_s, 1, 2), u"123-45-6789   O\"Hara, Ann \""_s); // the whole line
}

TEST_F(PersonRecords, InsertRefusesKeysThatNameNoNewRecipient)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN) VALUES (1, 1, '111-11-1111')"_s);
    const auto before = snapshot(u"PERSON"_s);
    const struct {
        int company, pers;
        PersonStatus status;
    } cases[] = {
        { 0, 1, PersonStatus::BadKey },
        { 1, 0, PersonStatus::BadKey },
        { 1, -3, PersonStatus::BadKey },
        { 7, 1, PersonStatus::NoPayer },
        { 1, 1, PersonStatus::KeyTaken },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(insertPerson(recipient(c.company, c.pers, u"222-22-2222"_s)), c.status)
            << c.company << "/" << c.pers;
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"PERSON"_s)));
    // The same number under another payer is a new recipient.
    EXPECT_EQ(insertPerson(recipient(2, 1, u"222-22-2222"_s)), PersonStatus::Inserted);
}

// An import's recipients run on from the payer's next number; the payer is checked once.
TEST_F(PersonRecords, BatchNumbersOnFromThePayersLargest)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID) VALUES (1, 9), (1, 3), (2, 41)"_s);
    PersonBatch batch(1);
    for (const int expected : { 10, 11, 12 }) {
        PersonRow row = recipient(0, 0, u"111-11-1111"_s);
        ASSERT_EQ(batch.insert(row), PersonStatus::Inserted);
        EXPECT_EQ(row.persId, expected);
        EXPECT_EQ(column(u"SSN"_s, 1, expected), u"111-11-1111"_s);
    }
    EXPECT_EQ(morvconst::NextPersID(1), u"13"_s);
    EXPECT_EQ(morvconst::NextPersID(2), u"42"_s);

    PersonRow row = recipient(0, 0, u"111-11-1111"_s);
    EXPECT_EQ(PersonBatch(7).insert(row), PersonStatus::NoPayer);
    EXPECT_EQ(PersonBatch(0).insert(row), PersonStatus::BadKey);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON"_s).toInt(), 6);
}

} // namespace
