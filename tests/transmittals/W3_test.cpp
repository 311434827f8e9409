#include "TransmittalFixture.h"

#include "forms/core/FormRegistry.h"
#include "payers/KindMarks.h"
#include "transmittals/FormsRemoved.h"
#include "transmittals/modW3.h"

using namespace Qt::StringLiterals;
using namespace modW3;
using vexa::transmittals::formatAmount;

namespace {

using Values = QMap<QString, QVariant>;

class W3Test : public vexa::test::TransmittalFixture {
protected:
    // The payer's forms: two paper and two e-filed forms that are finished, one unfinished paper
    // form, and a finished paper form of the other payer.
    void addForms()
    {
        form(u"W2"_s, payer,
            { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"E_NAME"_s, u"Old copy"_s },
                { u"WAGES"_s, u"1000.00"_s }, { u"FEDTX_WH"_s, u"100.00"_s }, { u"BX13_COD1"_s, u"D"_s },
                { u"BX13_AMT1"_s, u"200.00"_s }, { u"BX13_COD2"_s, u"C"_s }, { u"BOX13_LN2"_s, u"50.00"_s },
                { u"BX13_COD3"_s, u"EE"_s }, { u"BOX13_LN3"_s, u"500"_s }, { u"BX13_COD4"_s, u"DD"_s },
                { u"BOX13_LN4"_s, u"30.00"_s } });
        form(u"W2"_s, payer,
            { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"E_NAME"_s, u"Another copy"_s },
                { u"WAGES"_s, u"2,500.50"_s }, { u"FEDTX_WH"_s, u"40.10"_s }, { u"SICKPAY"_s, u"X"_s },
                { u"VOID"_s, u"X"_s } });
        form(u"W2"_s, payer,
            { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u""_s }, { u"WAGES"_s, u"999.00"_s },
                { u"FEDTX_WH"_s, u"7.00"_s }, { u"SICKPAY"_s, u"X"_s }, { u"BX13_COD1"_s, u"D"_s },
                { u"BX13_AMT1"_s, u"100.00"_s } });
        form(u"W2"_s, payer,
            { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u"X"_s }, { u"FEDTX_WH"_s, u"10.00"_s },
                { u"BX13_COD2"_s, u"ee"_s }, { u"BOX13_LN2"_s, u"300.00"_s } });
        form(u"W2"_s, payer,
            { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"0.10"_s },
                { u"ALLOC_TIPS"_s, u"5"_s }, { u"NON_AMT"_s, u"6.00"_s } });
        form(u"W2"_s, other, { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"77.00"_s } });
    }

    QStringList w3Row(FilingMethod method, const QString& columns)
    {
        return rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = ?"_s, { payer, filingCode(method) });
    }
};

// Every total of the one W-3 rule takes the same forms: the payer's finished forms of the method.
// Box 12 counts only its listed codes on each line, sick pay is box 2 of the marked forms, a void
// form counts, a form without wages is no form of box c.
TEST_F(W3Test, TotalsPerMethodTakeThePayersFinishedForms)
{
    addForms();
    struct Case {
        FilingMethod method;
        qint64 rows, forms, wages, fedTax, deferred, sickPay, allocTips, nonPlan;
    };
    const Case cases[] = {
        { FilingMethod::Paper, 2, 2, 350050, 14010, 70000, 4010, 0, 0 },
        { FilingMethod::EFile, 2, 1, 10, 1000, 30000, 0, 500, 600 },
        { FilingMethod::All, 4, 3, 350060, 15010, 100000, 4010, 500, 600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(filingCode(c.method).toStdString());
        const Totals t = computeW3Totals(payer, c.method);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t[u"TOT_FORMS"_s], c.forms);
        EXPECT_EQ(t[u"WAGES"_s], c.wages);
        EXPECT_EQ(t[u"FEDTX_WH"_s], c.fedTax);
        EXPECT_EQ(t[u"DEF_COMP"_s], c.deferred);
        EXPECT_EQ(t[u"SICKPAYTX"_s], c.sickPay);
        EXPECT_EQ(t[u"ALLOC_TPS"_s], c.allocTips);
        EXPECT_EQ(t[u"NON_PLAN"_s], c.nonPlan);
    }
    const Totals none = computeW3Totals(99, FilingMethod::All);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none[u"WAGES"_s], 0);
}

TEST(W3Format, ZeroIsEmptyElseTwoDecimalsWithoutGrouping)
{
    const std::pair<qint64, const char16_t*> cases[] = { { 0, u"" }, { 1, u"0.01" }, { 350050, u"3500.50" },
        { -500, u"-5.00" }, { 123456789012345, u"1234567890123.45" } };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(formatAmount(cents), QString::fromUtf16(text)) << cents;
}

// One row per payer and method, names from the payer; the kind marks from the payer's type and
// kind on the payer's rows only; other payers' rows untouched.
TEST_F(W3Test, StoreInsertsOneRowWithThePayersNamesAndMarks)
{
    addForms();
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, [941_CHKBX], CTRL_NO) VALUES (?, 'P', 'X', '9')"_s, { other });
    const auto before = snapshot(u"W3"_s, u"COMPFEDID <> ?"_s, { payer });

    EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Inserted);
    EXPECT_EQ(
        w3Row(FilingMethod::Paper,
            u"TOT_FORMS, E_FEDID, E_NAME, E_NAME2, E_ADDRLN1, E_CSZ, WAGES, FEDTX_WH, SS_TIPS, DEF_COMP, "
            "SICKPAYTX, HIRE_WAGE, CTRL_NO, CONTACT_NAME, PHONE, FAX, EMAIL, ESTAB_NUM"_s),
        QStringList {
            u"2|47-1234567|Acme\"s Shop|Annex|1 Main St|Greenville, SC 29601|3500.50|140.10||700.00|40.10|"
            "<null>|<null>|Pat Doe|(864) 209-7351|(864) 209-7352|pat@example.com|0001"_s });
    EXPECT_EQ(w3Row(FilingMethod::Paper,
                  u"[941_CHKBX], [944_CHKBX], SICK_CHKBX, NONEAPPLY, State501c, FederalGovt"_s),
        QStringList { u"|X|<null>||X|"_s });
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s, u"COMPFEDID <> ?"_s, { payer })));

    // A second run changes nothing.
    const auto stored = snapshot(u"W3"_s);
    EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Updated);
    EXPECT_TRUE(vexa::test::sameRows(stored, snapshot(u"W3"_s)));
}

// A recomputation keeps what the W-3 screen typed (box d too) and the EIN the row shows, replaces the totals,
// the decided marks and the state line (the forms' own: these name no state), folds further rows of
// the method into the first, and leaves the other method's row alone.
TEST_F(W3Test, StoreUpdateKeepsTheTypedBoxes)
{
    addForms();
    const QString typed
        = u"INSERT INTO W3 (COMPFEDID, FILING, CTRL_NO, OTHER_EIN, BOX13, HIRE_WAGE, STATE_1, "
          "STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX, BOX15, SICK_CHKBX, [941_CHKBX], "
          "E_FEDID, TOT_FORMS, WAGES, ESTAB_NUM) VALUES (?, ?, ?, '11-1111111', 'Box 13', '12.00', 'SC', "
          "'SC-1', '10.00', '1.00', '2.00', '0.20', 'B15', 'X', 'X', '47-0000000', 9, '1.00', 'E417')"_s;
    exec(typed, { payer, u"P"_s, u"A"_s });
    exec(typed, { payer, u"P"_s, u"B"_s });
    exec(typed, { payer, u"E"_s, u"E"_s });
    const auto efiled = snapshot(u"W3"_s, u"FILING = 'E'"_s);

    EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Updated);
    EXPECT_EQ(
        w3Row(FilingMethod::Paper,
            u"CTRL_NO, OTHER_EIN, BOX13, HIRE_WAGE, STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, "
            "LOCALTAX, BOX15, SICK_CHKBX, E_FEDID, TOT_FORMS, WAGES, E_NAME, [941_CHKBX], [944_CHKBX], "
            "ESTAB_NUM"_s),
        QStringList { u"A|11-1111111|Box 13|12.00| |     |||||B15|X|47-0000000|2|3500.50|"
                      "Acme\"s Shop||X|E417"_s });
    // The e-filed row was not recomputed; only its marks follow the payer.
    EXPECT_EQ(storeW3(payer, FilingMethod::All), StoreResult::ViewOnly);
    const QStringList efiledAfter = snapshot(u"W3"_s, u"FILING = 'E'"_s).rows();
    ASSERT_EQ(efiledAfter.size(), 1);
    EXPECT_NE(efiled.rows().first(), efiledAfter.first());
    EXPECT_EQ(w3Row(FilingMethod::EFile, u"CTRL_NO, TOT_FORMS, [941_CHKBX], [944_CHKBX]"_s),
        QStringList { u"E|9||X"_s });
}

// Without finished forms of the method the row goes (a payer the program no longer knows has
// none); the other method's row stays.
TEST_F(W3Test, StoreDeletesTheRowOfAMethodWithoutFinishedForms)
{
    form(u"W2"_s, payer, { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u""_s }, { u"WAGES"_s, u"5.00"_s } });
    form(u"W2"_s, payer, { { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"5.00"_s } });
    exec(u"INSERT INTO W3 (COMPFEDID, FILING) VALUES (?, 'E'), (?, 'P')"_s, { payer, payer });
    EXPECT_EQ(storeW3(payer, FilingMethod::EFile), StoreResult::Deleted);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = ?"_s, { payer }), 1);
    EXPECT_EQ(storeW3(payer, FilingMethod::EFile), StoreResult::NoRow);

    exec(u"DELETE FROM COMPANY WHERE COMPANYID = ?"_s, { payer });
    EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Deleted);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = ?"_s, { payer }), 0);
}

// The store joins the caller's transaction: the caller's rollback takes it back.
TEST_F(W3Test, StoreJoinsTheCallersTransaction)
{
    addForms();
    const auto before = snapshot(u"W3"_s);
    {
        auto tx = dbObj().transaction();
        EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Inserted);
        EXPECT_EQ(count(u"W3"_s), 1);
        tx.rollback();
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
}

// A statement that fails part way leaves the stored rows as they were and says so.
TEST_F(W3Test, AFailedStoreKeepsNothing)
{
    addForms();
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, CTRL_NO, WAGES) VALUES (?, 'P', 'A', '1.00')"_s, { payer });
    exec(u"CREATE TEMP TRIGGER refuse_marks BEFORE UPDATE OF [944_CHKBX] ON W3 BEGIN SELECT RAISE(ABORT, "
         u"'refused'); "
         "END"_s);
    const auto before = snapshot(u"W3"_s);
    expectedFailures = 1;
    EXPECT_EQ(storeW3(payer, FilingMethod::Paper), StoreResult::Failed);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
}

// The marks each type and kind decide; the sick pay mark is only ever set.
// Box d of a paper W-3 made new holds the payer's location code, and the row made again holds it
// too: an export of the payer's last W-2 and the removal of it name box d only once it holds another
// code, and name a control number typed beside it. Before, both named the payer's own 0001.
TEST_F(W3Test, BoxDHoldingThePayersLocationCodeIsNotNamedAsTyped)
{
    struct Case {
        const char* what;
        const char16_t* typed; // the paper row's typed columns, as SQL assignments
        const char16_t* named; // what the words name, after "with its "; empty: nothing
    };
    const Case cases[] = {
        { "nothing typed", u"CTRL_NO = NULL", u"" },
        { "box d typed over", u"ESTAB_NUM = '0002'", u"establishment number 0002" },
        { "a control number typed", u"CTRL_NO = '77'", u"control number 77" },
    };
    form(u"W2"_s, payer,
        { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"1"_s }, { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s },
            { u"WAGES"_s, u"10.00"_s } });
    const vexa::forms::FormDescriptor* w2 = vexa::forms::findForm(u"W2"_s);
    ASSERT_NE(w2, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W3"_s);
        ASSERT_TRUE(storeW3Rows(payer));
        ASSERT_EQ(w3Row(FilingMethod::Paper, u"ESTAB_NUM"_s), QStringList { u"0001"_s });
        exec(u"UPDATE W3 SET "_s + QString::fromUtf16(c.typed));
        const QString named = QString::fromUtf16(c.named);
        const std::optional<QString> exported
            = vexa::transmittals::paperTransmittalWords(payer, *w2, { { 1, u"1"_s } });
        ASSERT_TRUE(exported);
        EXPECT_EQ(*exported,
            named.isEmpty() ? QString()
                            : u"No form stays on paper: the paper W-3 goes, with its %1."_s.arg(named));
        const std::optional<QString> removed = vexa::transmittals::removalWords(
            { .payer = payer, .persId = 1, .form = w2, .clientId = u"1"_s });
        ASSERT_TRUE(removed);
        EXPECT_EQ(*removed,
            u"\r\nThe paper W-3 goes with it"_s + (named.isEmpty() ? QString() : u", with its "_s + named)
                + u'.');
    }
}

TEST(W3KindMarks, TypeAndKindDecideTheirMarksExactly)
{
    struct Case {
        const char16_t* type;
        const char16_t* kind;
        const char16_t* marks; // the columns set to "X", in table order
        bool sickPayWritten;
    };
    const Case cases[] = {
        { u"944 (Annual)", u"State/local 501c", u"944_CHKBX State501c", false },
        { u"941 (Regular)", u"Federal govt.", u"941_CHKBX FederalGovt", false },
        { u"Third-party sick pay", u"None Apply", u"SICK_CHKBX NONEAPPLY", true },
        { u"941 (regular)", u"", u"", false },
        { u"", u"federal govt.", u"", false },
    };
    for (const Case& c : cases) {
        const vexa::forms::Assignments a = modCompany::kindMarks(
            QString::fromUtf16(c.type), QString::fromUtf16(c.kind), modCompany::MarkTable::W3);
        QStringList set;
        for (int i = 0; i < a.columns.size(); ++i) {
            if (a.values[i].toString() == u"X"_s)
                set << a.columns[i];
        }
        EXPECT_EQ(set.join(u' '), QString::fromUtf16(c.marks)) << QString::fromUtf16(c.type).toStdString();
        EXPECT_EQ(a.columns.contains(u"SICK_CHKBX"_s), c.sickPayWritten);
        EXPECT_EQ(a.columns.size(), 12 + (c.sickPayWritten ? 1 : 0));
    }
}

} // namespace
