#include "TransmittalFixture.h"

#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "transmittals/mod1096.h"

using namespace Qt::StringLiterals;
using namespace mod1096;
using vexa::transmittals::computeTotals;
using vexa::transmittals::Totals;

namespace {

using Values = QMap<QString, QVariant>;

// The columns of a stored row the tests compare.
const QString rowColumns = u"totCount, FEDTAX, TotalAmt, P_NAME, P_CSZ, FILING"_s;

class T1096 : public vexa::test::TransmittalFixture {
protected:
    // A form of `key` for the payer: finished, not void, not exported, unless `values` say otherwise.
    void addForm(const QString& key, Values values, int companyId = payer)
    {
        for (const auto& [column, value] : { std::pair { u"FINISHED"_s, QVariant(-1) },
                 std::pair { u"VOID"_s, QVariant(u""_s) }, std::pair { u"EFILE"_s, QVariant(u"N"_s) },
                 std::pair { u"PERSID"_s, QVariant(1) }, std::pair { u"ID_CLIENT"_s, QVariant(u"1"_s) } }) {
            if (!values.contains(column))
                values.insert(column, value);
        }
        form(vexa::forms::findForm(key)->table, companyId, values);
    }
    // The payer's stored rows of the form type and method.
    QStringList stored(const QString& key, const QString& filing, const QString& columns = rowColumns)
    {
        return rows(
            u"1096"_s, columns, u"COMPFEDID = ? AND [%1] = 'X' AND FILING = ?"_s.arg(key), { payer, filing });
    }
    void storeRow(const QString& key, const QString& filing)
    {
        exec(u"INSERT INTO [1096] (COMPFEDID, FEDERALID, P_SSN, P_NAME, P_EMAIL, CHKFINAL, totCount, FEDTAX, "
             "TotalAmt, [%1], FILING) VALUES (?, '11-1111111', '123-45-6789', 'Stored', 'old@example.com', "
             "'X', 9, "
             "'9.00', '9.00', 'X', ?)"_s.arg(key),
            { payer, filing });
    }
    qint64 cents(const char16_t* text) { return *vexa::forms::Cents::parse(QString::fromUtf16(text)); }
};

// The one rule, form type by form type: the columns that make up each figure, every figure from
// the payer's finished, not void forms of the method; a NULL void mark is no void mark.
TEST_F(T1096, EachFormTypeTotalsItsOwnColumns)
{
    struct Case {
        const char16_t* key;
        Values values; // one counted form
        const char16_t* fedTax;
        const char16_t* total;
    };
    const Case cases[] = {
        { u"W2G", { { u"Box1"_s, u"100.00"_s }, { u"Box2"_s, u"25.50"_s } }, u"25.50", u"100.00" },
        { u"1098", { { u"INTEREST"_s, u"10"_s }, { u"POINTPAID"_s, u"2.5"_s }, { u"INSURANCE"_s, u"7"_s } },
            u"0", u"12.50" },
        { u"1098T", { { u"TUITION"_s, u"900.00"_s } }, u"0", u"0" },
        { u"1099A", { { u"BALANCE"_s, u"5.00"_s } }, u"0", u"0" },
        { u"1099B",
            { { u"BOX2A"_s, u"1,000.00"_s }, { u"BOX2B"_s, u"9"_s }, { u"BOX4"_s, u"1"_s },
                { u"BOX7"_s, u"3"_s } },
            u"1.00", u"1003.00" },
        { u"1099C", { { u"DEBTAMT"_s, u"40"_s }, { u"C_NAME"_s, u"Creditor"_s } }, u"0", u"40.00" },
        // box 4 carries the tax withheld; box 5 takes no entry for this type
        { u"1099G",
            { { u"UNEMPLOY"_s, u"2,000.00"_s }, { u"FEDTAX"_s, u"250.00"_s }, { u"GRANTS"_s, u"7"_s } },
            u"250.00", u"0" },
        { u"1099DIV", { { u"ORD_DIV"_s, u"1"_s }, { u"EXEMPT_INT"_s, u"2"_s }, { u"FEDTX_WH"_s, u"0.10"_s } },
            u"0.10", u"3.00" },
        { u"1099LTC", { { u"GROSS_LTC"_s, u"8"_s }, { u"DEATHPAID"_s, u"1"_s } }, u"0", u"9.00" },
        { u"1099MISC", { { u"RENTS"_s, u"1"_s }, { u"ATTORNEYPAID"_s, u"2"_s }, { u"FEDTX_WH"_s, u"3"_s } },
            u"3.00", u"3.00" },
        { u"1099R", { { u"TXTGROSSDIST"_s, u"abc"_s }, { u"TXTFEDTAX"_s, u""_s } }, u"0", u"0" },
        { u"5498", { { u"TXT14A"_s, u"0.01"_s }, { u"IRA_CONTRI"_s, u"-0.02"_s } }, u"0", u"-0.01" },
        { u"5498MSA", { { u"MSA_CONTRI"_s, u"0.005"_s } }, u"0", u"0.01" },
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString());
        Values counted = c.values;
        addForm(key, counted);
        counted.insert(u"VOID"_s, QVariant()); // no mark: counted
        addForm(key, counted);
        for (const auto& [column, value] : { std::pair { u"FINISHED"_s, QVariant(0) },
                 std::pair { u"VOID"_s, QVariant(u"X"_s) }, std::pair { u"EFILE"_s, QVariant(u"Y"_s) } }) {
            Values ignored = c.values;
            ignored.insert(column, value);
            addForm(key, ignored);
        }
        addForm(key, c.values, other);

        const vexa::forms::FormDescriptor& form = *formOf1096(key);
        const Totals paper = computeTotals(Spec1096(form, filed(FilingMethod::Paper)), payer);
        ASSERT_TRUE(paper.ok);
        EXPECT_EQ(paper[u"totCount"_s], 2);
        EXPECT_EQ(paper[u"FEDTAX"_s], 2 * cents(c.fedTax));
        EXPECT_EQ(paper[u"TotalAmt"_s], 2 * cents(c.total));
        const Totals all = computeTotals(Spec1096(form, filed(FilingMethod::All)), payer);
        EXPECT_EQ(all[u"totCount"_s], 3);
        EXPECT_EQ(all[u"TotalAmt"_s], 3 * cents(c.total));
        EXPECT_EQ(computeTotals(Spec1096(form, filed(FilingMethod::EFile)), payer)[u"totCount"_s], 1);
    }
}

// The proof forms as the import's passes store them: the paper row created from the payer and
// the first counted form, the count of the finished, not void forms (void and unfinished ones and
// other payers' stay out), and the total of the columns the type reports (the 1099-C's debt alone,
// not its interest or fair market value; the 1098-T reports none).
TEST_F(T1096, ProofFormsStoreTheirPaperRow)
{
    struct Case {
        const char16_t* key;
        Values first, second; // two counted forms
        const char16_t* payerName; // the form's payer name column
        QString stored; // totCount|FEDTAX|TotalAmt|P_NAME|P_CSZ|FILING
    };
    const Case cases[] = {
        { u"1099C",
            { { u"DEBTAMT"_s, u"1,000.00"_s }, { u"INTEREST"_s, u"1000"_s }, { u"FAIRMARKET"_s, u"7"_s },
                { u"C_NAME"_s, u"Prairie Bank"_s }, { u"C_CSZ"_s, u"Ames, IA 50010"_s } },
            { { u"PERSID"_s, 2 }, { u"DEBTAMT"_s, u"0.50"_s }, { u"C_NAME"_s, u"Prairie Bank"_s } },
            u"C_NAME", u"2|0.00|1000.50|Prairie Bank|Ames, IA 50010|P"_s },
        { u"1098T",
            { { u"TUITION"_s, u"4500.00"_s }, { u"GRANTS"_s, u"1000"_s }, { u"P_NAME"_s, u"State College"_s },
                { u"P_CSZ"_s, u"Ames, IA 50011"_s } },
            { { u"PERSID"_s, 2 }, { u"BOX5"_s, u"200"_s }, { u"P_NAME"_s, u"State College"_s } }, u"P_NAME",
            u"2|0.00|0.00|State College|Ames, IA 50011|P"_s },
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString());
        addForm(key, c.first);
        addForm(key, c.second);
        Values voided = c.second;
        voided.insert(u"PERSID"_s, 3);
        voided.insert(u"VOID"_s, u"X"_s);
        addForm(key, voided);
        Values unfinished = voided;
        unfinished.insert(u"VOID"_s, u""_s);
        unfinished.insert(u"FINISHED"_s, 0);
        addForm(key, unfinished);
        addForm(key, c.first, other);
        EXPECT_EQ(Compute1096TotalsImport(payer, key), std::pair(StoreResult::NoRow, StoreResult::Inserted));
        EXPECT_EQ(stored(key, u"P"_s), QStringList { c.stored });
        EXPECT_EQ(stored(key, u"E"_s), QStringList {});
    }
}

// The print side's selections: the picked forms of the method, not void, finished or not; the
// corrected forms, void or not, of either method.
TEST_F(T1096, PickedAndCorrectedSelections)
{
    addForm(u"1099INT"_s, { { u"PERSID"_s, 1 }, { u"INTEREST"_s, u"1"_s } });
    addForm(u"1099INT"_s, { { u"PERSID"_s, 2 }, { u"INTEREST"_s, u"2"_s }, { u"FINISHED"_s, 0 } });
    addForm(u"1099INT"_s,
        { { u"PERSID"_s, 2 }, { u"ID_CLIENT"_s, u"2"_s }, { u"INTEREST"_s, u"4"_s }, { u"VOID"_s, u"X"_s },
            { u"CORRECTED"_s, u"X"_s } });
    addForm(u"1099INT"_s,
        { { u"PERSID"_s, 3 }, { u"INTEREST"_s, u"8"_s }, { u"EFILE"_s, u"Y"_s },
            { u"CORRECTED"_s, u"x"_s } });
    const QList<std::pair<int, QString>> everyOne { { 1, u"1"_s }, { 2, u"1"_s }, { 2, u"2"_s },
        { 3, u"1"_s } };

    struct Case {
        const char* name;
        Selection selection;
        qint64 forms, total;
    };
    Selection pickedPaper { FilingMethod::Paper, false, false, false, everyOne };
    Selection pickedAll { FilingMethod::All, false, false, false,
        QList<std::pair<int, QString>> { { 2, u"1"_s }, { 3, u"1"_s } } };
    Selection pickedNone { FilingMethod::All, false, false, false, QList<std::pair<int, QString>> {} };
    Selection corrected { FilingMethod::All, false, true, true, {} };
    const Case cases[] = {
        { "picked paper", pickedPaper, 2, 300 },
        { "picked all", pickedAll, 2, 1000 },
        { "nothing picked", pickedNone, 0, 0 },
        { "corrected", corrected, 2, 1200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Totals t = computeTotals(Spec1096(*formOf1096(u"1099INT"_s), c.selection), payer);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t[u"totCount"_s], c.forms);
        EXPECT_EQ(t[u"TotalAmt"_s], c.total);
    }
}

// The paper row is created from the payer and the first counted form, then follows the forms:
// recomputed over the row the screen saved (its final mark, EIN and SSN stay), and deleted with
// the last counted form. The electronic row and other payers' rows are never touched.
TEST_F(T1096, BuildTemp1096KeepsThePaperRowInStep)
{
    addForm(u"1099MISC"_s, { { u"PERSID"_s, 3 }, { u"P_NAME"_s, u"Third"_s }, { u"RENTS"_s, u"5"_s } });
    addForm(u"1099MISC"_s, { { u"PERSID"_s, 2 }, { u"ID_CLIENT"_s, u"10"_s }, { u"P_NAME"_s, u"Tenth"_s } });
    addForm(u"1099MISC"_s,
        { { u"PERSID"_s, 2 }, { u"ID_CLIENT"_s, u"9"_s }, { u"P_NAME"_s, u"First"_s },
            { u"P_CSZ"_s, u"Town"_s }, { u"NONEE_COM"_s, u"23,040.00"_s }, { u"VOID"_s, QVariant() } });
    addForm(u"1099MISC"_s, { { u"PERSID"_s, 1 }, { u"P_NAME"_s, u"Unfinished"_s }, { u"FINISHED"_s, 0 } });
    storeRow(u"1099MISC"_s, u"E"_s);
    storeRow(u"1099DIV"_s, u"P"_s);
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (?, 'X', 'P')"_s, { other });
    const auto untouched = snapshot(
        u"1096"_s, u"NOT (COMPFEDID = ? AND COALESCE([1099MISC], '') = 'X' AND FILING = 'P')"_s, { payer });

    EXPECT_EQ(BuildTemp1096(payer, u"1099MISC"_s), StoreResult::Inserted);
    EXPECT_EQ(
        stored(u"1099MISC"_s, u"P"_s,
            u"COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_CSZ, P_CONTACT, P_EMAIL, P_PHONE, P_FAX, "
            "P_SSN, totCount, FEDTAX, TotalAmt, CHKFINAL, [1099MISC], [1099DIV], W2G, FILING"_s),
        QStringList { u"7|47-1234567|First|Annex|1 Main St|Town|Pat Doe|pat@example.com|(864) 209-7351|"
                      "(864) 209-7352|<null>|3|0.00|23045.00||X|||P"_s });
    EXPECT_EQ(count(u"Temp1096"_s), 0);

    // The screen saved a final mark, another EIN and the SSN; the payer's e-mail changed; an older
    // version left a second row.
    exec(u"UPDATE [1096] SET CHKFINAL = 'X', FEDERALID = '22-2222222', P_SSN = '1' WHERE FILING = 'P' AND "
         "[1099MISC] = 'X' AND COMPFEDID = ?"_s,
        { payer });
    exec(u"INSERT INTO [1096] (COMPFEDID, [1099MISC], FILING) VALUES (?, 'X', 'P')"_s, { payer });
    exec(u"UPDATE COMPANY SET Email = NULL WHERE COMPANYID = ?"_s, { payer });
    addForm(u"1099MISC"_s,
        { { u"PERSID"_s, 1 }, { u"ID_CLIENT"_s, u"2"_s }, { u"P_NAME"_s, u"Newest"_s },
            { u"FEDTX_WH"_s, u"0.5"_s } });
    EXPECT_EQ(BuildTemp1096(payer, u"1099MISC"_s), StoreResult::Updated);
    EXPECT_EQ(
        stored(u"1099MISC"_s, u"P"_s, u"P_NAME, P_EMAIL, CHKFINAL, FEDERALID, P_SSN, totCount, FEDTAX"_s),
        QStringList { u"Newest||X|22-2222222|1|4|0.50"_s });

    exec(u"UPDATE [1099MISC] SET VOID = 'X' WHERE COMPFEDID = ?"_s, { payer });
    EXPECT_EQ(BuildTemp1096(payer, u"1099MISC"_s), StoreResult::Deleted);
    EXPECT_TRUE(stored(u"1099MISC"_s, u"P"_s).isEmpty());
    EXPECT_EQ(BuildTemp1096(payer, u"1099MISC"_s), StoreResult::NoRow);
    EXPECT_TRUE(vexa::test::sameRows(untouched,
        snapshot(u"1096"_s, u"NOT (COMPFEDID = ? AND COALESCE([1099MISC], '') = 'X' AND FILING = 'P')"_s,
            { payer })));
}

// The passes of the export and the import: which row each may create, update or delete, and
// whether the row takes the payer's e-mail.
TEST_F(T1096, EachPassKeepsItsOwnRow)
{
    enum Pass { Efile, Paper, Import };
    struct Case {
        const char* name;
        Pass pass;
        bool paperRow, efileRow; // stored before
        bool paperForms, efileForms;
        QStringList paperAfter, efileAfter; // P_EMAIL, totCount, TotalAmt
    };
    const QStringList none;
    const Case cases[] = {
        { "efile creates", Efile, true, false, true, true, { u"old@example.com|9|9.00"_s },
            { u"pat@example.com|1|2.00"_s } },
        { "efile deletes", Efile, true, true, true, false, { u"old@example.com|9|9.00"_s }, none },
        { "paper updates, keeps the e-mail", Paper, true, true, true, true, { u"old@example.com|1|1.00"_s },
            { u"old@example.com|9|9.00"_s } },
        { "paper never creates", Paper, false, false, true, true, none, none },
        { "paper deletes", Paper, true, false, false, true, none, none },
        { "import keeps the methods apart", Import, false, true, true, true, { u"pat@example.com|1|1.00"_s },
            { u"pat@example.com|1|2.00"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM [1096]"_s);
        exec(u"DELETE FROM [1099R]"_s);
        if (c.paperRow)
            storeRow(u"1099R"_s, u"P"_s);
        if (c.efileRow)
            storeRow(u"1099R"_s, u"E"_s);
        if (c.paperForms)
            addForm(u"1099R"_s, { { u"TXTGROSSDIST"_s, u"1"_s } });
        if (c.efileForms)
            addForm(u"1099R"_s, { { u"TXTGROSSDIST"_s, u"2"_s }, { u"EFILE"_s, u"Y"_s } });
        switch (c.pass) {
        case Efile:
            EXPECT_NE(Compute1096TotalsEfile(payer, u"1099R"_s), StoreResult::Failed);
            break;
        case Paper:
            EXPECT_NE(Compute1096TotalsPaper(payer, u"1099R"_s), StoreResult::Failed);
            break;
        case Import:
            EXPECT_NE(Compute1096TotalsImport(payer, u"1099R"_s).second, StoreResult::Failed);
            break;
        }
        const QString columns = u"P_EMAIL, totCount, TotalAmt"_s;
        EXPECT_EQ(stored(u"1099R"_s, u"P"_s, columns), c.paperAfter);
        EXPECT_EQ(stored(u"1099R"_s, u"E"_s, columns), c.efileAfter);
    }
}

// Keys without a line on the 1096 build nothing and change nothing; the all-methods view says
// there is nothing to show.
TEST_F(T1096, KeysWithoutALineBuildNoRow)
{
    storeRow(u"1099MISC"_s, u"P"_s);
    exec(u"INSERT INTO Temp1096 (COMPFEDID) VALUES (1)"_s);
    const auto before = snapshot(u"1096"_s);
    for (const QString& key : { u"W2"_s, u"W3C"_s, u"1096"_s, u"1097BTC"_s, u"1098C"_s, u"1099K"_s, u""_s }) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(BuildTemp1096(payer, key), StoreResult::NotReported);
        EXPECT_EQ(Compute1096TotalsEfile(payer, key), StoreResult::NotReported);
        EXPECT_EQ(Show1096ForPayer(payer, key), ShowResult::NoInformation);
        EXPECT_EQ(count(u"Temp1096"_s), 0);
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
}

// The all-methods figures wait in Temp1096 for the screen, amounts in the one stored form;
// [1096] is not touched.
TEST_F(T1096, ShowTakesBothMethodsIntoTheWorkTable)
{
    const std::pair<const char16_t*, const char16_t*> amounts[]
        = { { u"57.5", u"57.50" }, { u"40", u"40.00" }, { u"-0.5", u"-0.50" }, { u"", u"0.00" },
              { u"12345678901.239", u"12345678901.24" } };
    storeRow(u"1099H"_s, u"P"_s);
    const auto before = snapshot(u"1096"_s);
    for (const auto& [box, shown] : amounts) {
        SCOPED_TRACE(QString::fromUtf16(box).toStdString());
        exec(u"DELETE FROM [1099H]"_s);
        addForm(u"1099H"_s, { { u"BOX1"_s, QString::fromUtf16(box) }, { u"EFILE"_s, u"Y"_s } });
        addForm(u"1099H"_s, { { u"PERSID"_s, 2 } });
        EXPECT_EQ(Show1096ForPayer(payer, u"1099H"_s), ShowResult::Shown);
        EXPECT_EQ(
            rows(u"Temp1096"_s, u"COMPFEDID, totCount, FEDTAX, TotalAmt, [1099H], [1099MISC]"_s, u"1"_s),
            QStringList { u"7|2|0.00|%1|X|"_s.arg(QString::fromUtf16(shown)) });
    }
    exec(u"DELETE FROM [1099H]"_s);
    EXPECT_EQ(Show1096ForPayer(payer, u"1099H"_s), ShowResult::NoInformation);
    EXPECT_EQ(count(u"Temp1096"_s), 0);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
}

// A pass is one step with the caller's work: a failed totals fill or row change keeps the stored
// row as it was (it is not taken for a payer without forms), and the caller's rollback takes a
// pass back.
TEST_F(T1096, AFailedOrRolledBackPassKeepsTheRows)
{
    addForm(u"1098E"_s, { { u"INTEREST"_s, u"3"_s } });
    storeRow(u"1098E"_s, u"P"_s);
    const auto before = snapshot(u"1096"_s);
    const char* triggers[] = {
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON Temp1096 BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON [1096] BEGIN SELECT RAISE(ABORT, 'refused'); END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        exec(QString::fromLatin1(trigger));
        ++expectedFailures;
        EXPECT_EQ(BuildTemp1096(payer, u"1098E"_s), StoreResult::Failed);
        EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
        exec(u"DROP TRIGGER refuse"_s);
    }
    {
        auto tx = dbObj().transaction();
        EXPECT_EQ(BuildTemp1096(payer, u"1098E"_s), StoreResult::Updated);
        tx.rollback();
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"1096"_s)));
}

} // namespace
