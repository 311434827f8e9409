#include "TransmittalFixture.h"

#include "transmittals/ScreenSave.h"

using namespace Qt::StringLiterals;
using modW3::FilingMethod;

namespace {

class ScreenSaveTest : public vexa::test::TransmittalFixture {
protected:
    void SetUp() override
    {
        TransmittalFixture::SetUp();
        form(u"W2"_s, payer, { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"10.00"_s } });
        form(u"W2"_s, payer, { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"20.00"_s } });
        ASSERT_EQ(modW3::storeW3(payer, FilingMethod::Paper), modW3::StoreResult::Inserted);
        ASSERT_EQ(modW3::storeW3(payer, FilingMethod::EFile), modW3::StoreResult::Inserted);
    }
    // The kind marks of the payer's row of a method (the sick pay mark aside).
    QString w3Marks(const QString& filing)
    {
        return rows(u"W3"_s,
            u"[941_CHKBX], [943_CHKBX], MIL_CHKBX, [944_CHKBX], CT1_CHKBX, [942_CHKBX], MDGVT_CHKBX, "
            u"NONEAPPLY, "
            "[501cNonGovt], StateNon501c, State501c, FederalGovt"_s,
            u"COMPFEDID = ? AND FILING = ?"_s, { payer, filing })
            .value(0);
    }
};

// The payer's type and kind follow the marks saved: a marked kind names them, no mark leaves a
// type or kind that no mark stands for, and takes away one that a mark stood for. The other
// method's row takes the same marks and keeps its own sick pay mark.
TEST_F(ScreenSaveTest, PayerKindsFollowTheMarks)
{
    struct Case {
        const char16_t* storedType;
        const char16_t* storedKind;
        const char16_t* payerMark; // column marked, empty for none
        const char16_t* employerMark;
        const char16_t* type;
        const char16_t* kind;
    };
    const Case cases[] = {
        { u"944 (Annual)", u"None Apply", u"MIL_CHKBX", u"FederalGovt", u"Military", u"Federal govt." },
        { u"944 (Annual)", u"None Apply", u"", u"", u"", u"" },
        { u"Third-party sick pay", u"Something else", u"", u"", u"Third-party sick pay", u"Something else" },
        // The payer window's hints an earlier version stored are no type or kind.
        { u"Type (For W2 Only)", u"Kind (For W3 Only)", u"", u"", u"", u"" },
    };
    for (const Case& c : cases) {
        exec(u"UPDATE COMPANY SET TYPE = ?, KIND = ? WHERE COMPANYID = ?"_s,
            { QString::fromUtf16(c.storedType), QString::fromUtf16(c.storedKind), payer });
        exec(u"UPDATE W3 SET SICK_CHKBX = 'X' WHERE COMPFEDID = ? AND FILING = 'E'"_s, { payer });
        modW3::W3Entry e;
        e.contact = u"Pat O'Neil"_s;
        e.phone = u"(803) 555-0100"_s;
        e.sickPayTax = u"1,234.50"_s;
        for (const QString& column : { u"941_CHKBX"_s, u"943_CHKBX"_s, u"MIL_CHKBX"_s, u"944_CHKBX"_s,
                 u"CT1_CHKBX"_s, u"942_CHKBX"_s, u"MDGVT_CHKBX"_s, u"SICK_CHKBX"_s, u"NONEAPPLY"_s,
                 u"501cNonGovt"_s, u"StateNon501c"_s, u"State501c"_s, u"FederalGovt"_s })
            e.marks.set(column,
                column == QString::fromUtf16(c.payerMark) || column == QString::fromUtf16(c.employerMark)
                    ? u"x"_s
                    : QString());
        const auto otherPayer = snapshot(u"COMPANY"_s, u"COMPANYID = ?"_s, { other });
        ASSERT_EQ(modW3::saveW3Entry(payer, FilingMethod::Paper, e), modW3::EntrySave::Saved);
        const QString expected = QString::fromUtf16(c.type) + u"|"_s + QString::fromUtf16(c.kind);
        EXPECT_EQ(
            rows(u"COMPANY"_s, u"TYPE, KIND"_s, u"COMPANYID = ?"_s, { payer }), QStringList { expected });
        EXPECT_EQ(w3Marks(u"P"_s), w3Marks(u"E"_s)) << expected.toStdString();
        EXPECT_EQ(
            rows(u"W3"_s, u"SICK_CHKBX"_s, u"COMPFEDID = ?"_s, { payer }), (QStringList { u""_s, u"X"_s }));
        EXPECT_TRUE(vexa::test::sameRows(otherPayer, snapshot(u"COMPANY"_s, u"COMPANYID = ?"_s, { other })));
    }
    EXPECT_EQ(rows(u"W3"_s, u"SICKPAYTX, CONTACT_NAME"_s, u"COMPFEDID = ? AND FILING = 'P'"_s, { payer }),
        QStringList { u"1234.50|Pat O\"Neil"_s });
}

// The W-3's contact reaches the payer's 1096 rows whole, its telephone the payer's forms that keep a
// payer telephone; the wage statements, which keep none, and other payers' rows stay as they were.
TEST_F(ScreenSaveTest, ContactReachesThe1096AndThePhoneTheForms)
{
    form(u"1096"_s, payer, { { u"FILING"_s, u"P"_s }, { u"P_PHONE"_s, u"old"_s } });
    form(u"1099MISC"_s, payer, { { u"PERSID"_s, 1 }, { u"P_PHONE"_s, u"old"_s } });
    form(u"1099MISC"_s, other, { { u"PERSID"_s, 1 }, { u"P_PHONE"_s, u"old"_s } });
    form(u"W2C"_s, payer, { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s } });
    const auto wageStatements = snapshot(u"W2"_s);
    const auto corrections = snapshot(u"W2C"_s);
    const auto otherForms = snapshot(u"1099MISC"_s, u"COMPFEDID = ?"_s, { other });
    modW3::W3Entry e;
    e.contact = u"Pat O'Neil"_s;
    e.phone = u"(803) 555-0100"_s;
    e.fax = u"(803) 555-0101"_s;
    e.email = u"pat@example.com"_s;
    ASSERT_EQ(modW3::saveW3Entry(payer, FilingMethod::Paper, e), modW3::EntrySave::Saved);
    EXPECT_EQ(rows(u"1096"_s, u"P_PHONE, P_Contact, P_EMAIL, P_FAX"_s, u"COMPFEDID = ?"_s, { payer }),
        QStringList { u"(803) 555-0100|Pat O\"Neil|pat@example.com|(803) 555-0101"_s });
    EXPECT_EQ(rows(u"1099MISC"_s, u"P_PHONE"_s, u"COMPFEDID = ?"_s, { payer }),
        QStringList { u"(803) 555-0100"_s });
    EXPECT_TRUE(vexa::test::sameRows(wageStatements, snapshot(u"W2"_s)));
    EXPECT_TRUE(vexa::test::sameRows(corrections, snapshot(u"W2C"_s)));
    EXPECT_TRUE(vexa::test::sameRows(otherForms, snapshot(u"1099MISC"_s, u"COMPFEDID = ?"_s, { other })));
}

// The W-3C save stores the count and the federal figures the forms give, never the entry's, and box 14
// as typed (without its commas); it removes the payer's rows without a year only.
TEST_F(ScreenSaveTest, W3CSaveStoresTheFormsCountAndFiguresAndCleansOnlyThePayersRows)
{
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, FORMCOUNT) VALUES (?, '2012', 3), (?, '', 1), (?, NULL, 1), "
         "(?, '', 1)"_s,
        { payer, payer, payer, other });
    for (const char16_t* wages : { u"600.00", u"300.00" })
        form(u"W2C"_s, payer,
            { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                { u"WAGES"_s, QString::fromUtf16(wages) } });
    modW3C::W3CEntry e;
    e.columns.set(u"FORMCOUNT"_s, u"9"_s);
    e.columns.set(u"WAGES"_s, u"1,000.00"_s);
    e.columns.set(u"CORR_WAGE"_s, u"5.00"_s);
    e.columns.set(u"SICKPAYTX"_s, u"1,250.50"_s);
    e.columns.set(u"DESC1"_s, u"Pat's"_s);
    e.dateFiled = u"2013-11-30"_s;
    ASSERT_EQ(modW3C::saveW3CEntry(payer, u"2012"_s, e), modW3C::EntrySave::Saved);
    EXPECT_EQ(rows(u"W3C"_s,
                  u"COMPFEDID, YR_CORR, FORMCOUNT, WAGES, CORR_WAGE, SICKPAYTX, DESC1, DATEFILED"_s, u"1"_s),
        (QStringList { u"7|2012|2|900.00|0.00|1250.50|Pat\"s|2013-11-30"_s,
            u"8||1|<null>|<null>|<null>|<null>|<null>"_s }));
}

} // namespace
