#include "TransmittalFixture.h"

#include "transmittals/mod1096.h"

using namespace Qt::StringLiterals;

namespace {

class Lists1096 : public vexa::test::TransmittalFixture {
protected:
    void SetUp() override
    {
        vexa::test::TransmittalFixture::SetUp();
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME, FNAME, NAME2, CONTROLID, [1098E], "
             "[1099MISC]) VALUES "
             "(?, 1, '111-11-1111', -1, 'O\"Neil', 'Pat', 'Shop', 'B', -1, 0), "
             "(?, 2, '22-2222222', 0, '', '', 'Acme\"s', 'A', -1, -1), "
             "(?, 3, '333-33-3333', -1, 'Zed', 'Al', NULL, 'C', 0, NULL), "
             "(?, 4, '000-00-0001', -1, 'Other', 'Payer', '', '', -1, -1), "
             // Whole names in the first-name cell: a business and a sole proprietor.
             "(?, 5, '93-7654321', 0, '', 'Cascade Property Holdings LLC', NULL, 'D', 0, -1), "
             "(?, 6, '444-44-4444', -1, NULL, 'Lee\"s Sole Shop', NULL, 'E', -1, 0)"_s,
            { payer, payer, payer, other, payer, payer });
    }
};

// The lines of both lists by the kind of form type and the sort choice: all recipients with the
// names' apostrophes restored, or only those with an SSN with the names as stored; a key without
// recipients of its own lists none. One whose whole name stands in the first-name cell is listed by it.
TEST_F(Lists1096, LinesByFormTypeAndSortChoice)
{
    struct Case {
        const char16_t* key;
        const char16_t* sort;
        QStringList without;
        QStringList with;
    };
    const Case cases[] = {
        { u"1099MISC", u"ID Number",
            { u"111-11-1111 :  O'Neil, Pat\tShop\t\t\t\t1"_s, u"333-33-3333 :  Zed, Al\t\t\t\t\t3"_s,
                u"444-44-4444 :  Lee's Sole Shop\t\t\t\t\t6"_s },
            { u"22-2222222 :   Acme's\t\t\t\t\t2"_s,
                u"93-7654321 :  Cascade Property Holdings LLC\t\t\t\t\t5"_s } },
        { u"1099MISC", u"First Name",
            { u"333-33-3333 :  Zed, Al\t\t\t\t\t3"_s, u"444-44-4444 :  Lee's Sole Shop\t\t\t\t\t6"_s,
                u"111-11-1111 :  O'Neil, Pat\tShop\t\t\t\t1"_s },
            { u"22-2222222 :   Acme's\t\t\t\t\t2"_s,
                u"93-7654321 :  Cascade Property Holdings LLC\t\t\t\t\t5"_s } },
        { u"1098E", u"Sort By", { u"333-33-3333 :  Zed, Al\t\t\t\t3"_s },
            { u"111-11-1111 :  O\"Neil, Pat\t\t\t\t1"_s, u"444-44-4444 :  Lee\"s Sole Shop\t\t\t\t6"_s } },
        { u"1099K", u"SSN", {}, {} },
        { u"1098C", u"SSN", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        const mod1096::RecipientLists lists
            = mod1096::ListPayeesFor1096(payer, QString::fromUtf16(c.key), QString::fromUtf16(c.sort));
        EXPECT_TRUE(lists.ok);
        QStringList without, with;
        for (const RecipientLine& line : lists.without)
            without << line.text;
        for (const RecipientLine& line : lists.with)
            with << line.text;
        EXPECT_EQ(without, c.without);
        EXPECT_EQ(with, c.with);
    }
    // Each line carries its recipient.
    const mod1096::RecipientLists misc = mod1096::ListPayeesFor1096(payer, u"1099MISC"_s, u"SSN"_s);
    ASSERT_EQ(misc.with.size(), 2);
    EXPECT_EQ(misc.with[0].persId, 2);
    EXPECT_EQ(misc.with[0].tin, u"22-2222222"_s);
}

} // namespace
