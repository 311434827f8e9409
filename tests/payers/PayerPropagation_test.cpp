#include "PayerFixture.h"

#include "forms/core/FormRegistry.h"
#include "forms/records/PayerStateIDs.h"
#include "payers/PayerPropagation.h"
#include "support/DatabaseCopy.h"
#include "support/DescriptorStatements.h"

using namespace Qt::StringLiterals;
using namespace modCompany;
using namespace vexa::prompts;

namespace {

PayerCopy copy(const QString& ein, const QString& ssn)
{
    PayerCopy p;
    p.companyId = 7;
    p.ein = ein;
    p.ssn = ssn;
    p.name = u"Acme"_s;
    p.csz = u"Greenville, SC 29601"_s;
    p.phone = u"(864) 209-7351"_s;
    p.type = u"944 (Annual)"_s;
    p.kind = u"Federal govt."_s;
    return p;
}

QSet<QString> everyTable()
{
    const QStringList all = propagationTables();
    return QSet<QString>(all.begin(), all.end());
}

const PlannedStatement* find(const PropagationPlan& plan, const QString& table, const QString& label = {})
{
    for (const PlannedStatement& s : plan.statements) {
        if (s.table == table && (label.isEmpty() || s.label == label))
            return &s;
    }
    return nullptr;
}

TEST(PropagationPlan, CoversEveryTableOfTheCatalogWithTheRightOrder)
{
    const QStringList tables = propagationTables();
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        EXPECT_TRUE(tables.contains(form.table)) << form.table.toStdString();
    EXPECT_EQ(tables.mid(0, 5), (QStringList { u"W2"_s, u"W2C"_s, u"W2G"_s, u"W3"_s, u"W3C"_s }));
    EXPECT_EQ(tables.last(), u"1096"_s);
    EXPECT_EQ(tables.size(), 30);
}

TEST(PropagationPlan, EinOnlyPayer)
{
    const PropagationPlan plan = planPayerPropagation(copy(u"47-1234567"_s, {}), everyTable());
    EXPECT_FALSE(plan.stopForEIN);
    EXPECT_FALSE(plan.enableEinBox);
    const PlannedStatement* w2 = find(plan, u"W2"_s);
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->label, u"Update W2 Company Info"_s);
    EXPECT_EQ(w2->sql,
        u"UPDATE [W2] SET [FederalID] = ?, [E_Name] = ?, [E_Name2] = ?, [E_AddrLn1] = ?, "
        "[E_AddrLn2] = ?, [E_CSZ] = ? WHERE COMPFEDID = ?"_s);
    EXPECT_EQ(w2->params.last(), 7);
    const PlannedStatement* ltc = find(plan, u"1099LTC"_s);
    ASSERT_TRUE(ltc);
    EXPECT_TRUE(ltc->sql.contains(u"[FEDERALID] = ?, [PA_Phone] = ?, [PA_Name] = ?"_s));
    EXPECT_EQ(find(plan, u"1099C"_s)->label, u"Update 1099C Company Info"_s);
    EXPECT_TRUE(find(plan, u"W2G"_s)->sql.contains(u"[E_Phone]"_s));

    // Kinds: "944 (Annual)" is 944_CHKBX on the W-3 and CHKSEC218 on the W-3C.
    const PlannedStatement* w3Type = find(plan, u"W3"_s, u"Update W3 Type Info"_s);
    ASSERT_TRUE(w3Type);
    EXPECT_EQ(w3Type->sql, u"UPDATE [W3] SET [944_CHKBX] = ?, [FederalGovt] = ? WHERE COMPFEDID = ?"_s);
    EXPECT_TRUE(find(plan, u"W3C"_s, u"Update W3C Type Info"_s)->sql.contains(u"[CHKSEC218]"_s));
    // The decided marks are emptied first; the sick pay mark is the row's own and stays.
    EXPECT_TRUE(find(plan, u"W3"_s, u"Update W3 Company Info"_s)->sql.contains(u"[MDGVT_CHKBX] = ?"_s));
    EXPECT_FALSE(find(plan, u"W3"_s, u"Update W3 Company Info"_s)->sql.contains(u"[SICK_CHKBX]"_s));
    EXPECT_EQ(plan.statements.last().label, u"Update 1096 Company Info"_s);
}

TEST(PropagationPlan, KindsAreComparedExactly)
{
    PayerCopy p = copy(u"47-1234567"_s, {});
    p.type = u"944 (annual)"_s;
    p.kind.clear();
    EXPECT_FALSE(find(planPayerPropagation(p, { u"W3"_s }), u"W3"_s, u"Update W3 Type Info"_s));
    p.type = u"Household Employer"_s;
    EXPECT_EQ(find(planPayerPropagation(p, { u"W3C"_s }), u"W3C"_s, u"Update W3C Type Info"_s)->sql,
        u"UPDATE [W3C] SET [CHKHSHLD] = ? WHERE COMPFEDID = ?"_s);
}

TEST(PropagationPlan, SsnOnlyPayerLosesItsWageStatementsOrStopsAtCorrections)
{
    const PayerCopy p = copy({}, u"212-45-6788"_s);
    QSet<QString> tables = everyTable();
    tables.remove(u"W2C"_s);
    const PropagationPlan plan = planPayerPropagation(p, tables);
    EXPECT_TRUE(plan.enableEinBox);
    EXPECT_EQ(find(plan, u"W2"_s)->label, u"Delete wrong W2"_s);
    EXPECT_EQ(find(plan, u"PERSON"_s)->label, u"ReSet W2 Switch"_s);
    EXPECT_EQ(find(plan, u"W3"_s)->label, u"Delete wrong W3"_s);
    EXPECT_EQ(find(plan, u"W3C"_s)->label, u"Delete wrong W3C"_s);
    const PlannedStatement* misc = find(plan, u"1099MISC"_s);
    EXPECT_EQ(misc->params.first(), u"212-45-6788"_s);

    const PropagationPlan stop = planPayerPropagation(p, everyTable());
    EXPECT_TRUE(stop.stopForEIN);
    EXPECT_TRUE(stop.statements.isEmpty());
}

TEST(PropagationPlan, BothOrNeitherNumberLeavesWageStatementsAndFederalIdAlone)
{
    for (const PayerCopy& p : { copy(u"47-1234567"_s, u"212-45-6788"_s), copy({}, {}) }) {
        const PropagationPlan plan = planPayerPropagation(p, everyTable());
        EXPECT_FALSE(find(plan, u"W2"_s));
        EXPECT_FALSE(find(plan, u"W2C"_s));
        EXPECT_FALSE(find(plan, u"W3"_s));
        EXPECT_FALSE(find(plan, u"W3C"_s));
        EXPECT_FALSE(find(plan, u"1099A"_s)->sql.contains(u"FEDERALID"_s));
        const PlannedStatement* t1096 = find(plan, u"1096"_s);
        EXPECT_EQ(t1096->params.mid(0, 2), (QVariantList { p.ein, p.ssn }));
    }
    // Without rows anywhere only the 1096 statement is planned.
    const PropagationPlan none = planPayerPropagation(copy(u"47-1234567"_s, {}), {});
    ASSERT_EQ(none.statements.size(), 1);
    EXPECT_EQ(none.statements[0].table, u"1096"_s);
}

// Every statement a payer's plan can hold prepares against the shipped database, for each way the
// payer can be identified.
TEST(PropagationPlan, EveryPlannedStatementPrepares)
{
    const vexa::test::DatabaseCopy database;
    const QString& path = database.path;
    ASSERT_FALSE(path.isEmpty());
    QList<vexa::test::GeneratedStatement> statements;
    QSet<QString> withoutCorrections = everyTable();
    withoutCorrections.remove(u"W2C"_s);
    for (const PayerCopy& p : { copy(u"47-1234567"_s, {}), copy({}, u"212-45-6788"_s),
             copy(u"47-1234567"_s, u"212-45-6788"_s), copy({}, {}) }) {
        for (const PlannedStatement& s : planPayerPropagation(p, withoutCorrections).statements)
            statements.append({ s.table + u' ' + s.label, s.sql });
    }
    EXPECT_EQ(vexa::test::unpreparedStatements(path, statements), QStringList());
}

class PayerSave : public vexa::test::PayerFixture {
protected:
    // One row in every form and transmittal table for payers 1 and 2, recipients under both.
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        payer = insertPayer(usaPayer(u"Acme"_s, u"1"_s));
        insertOtherPayer();
        auto fill = dbObj().transaction();
        fillFormTablesOfBothPayers();
        for (int id : { 1, 2 })
            exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, W2) VALUES (?, 1, '212-45-6788', -1)"_s,
                { id });
        exec(u"UPDATE [1096] SET P_FAX = '555'"_s);
        fill.commit();
        payer.chkChgMade = false;
    }
    // The rows of every table that belong to payer 2 (and every row of COMPANY but payer 1's).
    QStringList othersRows()
    {
        QStringList rows;
        for (const QString& table : propagationTables())
            rows << table << dump(table, u"COMPFEDID <> 1"_s);
        rows << dump(u"PERSON"_s, u"COMPANYID <> 1"_s) << dump(u"COMPANY"_s, u"COMPANYID <> 1"_s);
        return rows;
    }
    PayerForm payer;
    vexa::test::TestPrompts prompts;
};

TEST_F(PayerSave, SaveWritesThePayerAndEveryCopyOfItOnly)
{
    // The fax the W-3 and 1096 windows saved: the payer window has no box for it.
    exec(u"UPDATE COMPANY SET Fax = '555' WHERE COMPANYID = 1"_s);
    exec(u"UPDATE W3 SET FAX = '555'"_s);
    const QStringList before = othersRows();
    payer.txtCoName = u"  Acme's Mill "_s;
    payer.txtCity = u"Coeur d'Alene"_s;
    payer.cboState = u"ID"_s;
    payer.txtZip = u"83814"_s;
    payer.cboType = u"Military"_s;
    const SavePayerResult r = SavePayer(payer);
    EXPECT_EQ(r.status, SavePayerResult::Saved);
    EXPECT_TRUE(r.startBlink);
    EXPECT_TRUE(payer.chkChgMade);
    EXPECT_EQ(payer.txtCoName, u"Acme's Mill"_s);
    EXPECT_EQ(payer.txtCSZ, u"Coeur d\"Alene, ID 83814"_s);
    EXPECT_EQ(othersRows(), before);

    EXPECT_EQ(
        text(u"SELECT Name || '|' || City || '|' || COALESCE(Fax, '') FROM COMPANY WHERE COMPANYID = 1"_s),
        u"Acme\"s Mill|Coeur d\"Alene|555"_s);
    for (const QString& table : propagationTables()) {
        if (table == u"W2C"_s || table == u"W2"_s)
            continue;
        const vexa::forms::FormDescriptor* form = vexa::forms::findFormByTable(table);
        const QString prefix = form && !form->party.isEmpty() ? form->party.payerPrefix
            : table == u"1096"_s                              ? u"P_"_s
                                                              : u"E_"_s;
        EXPECT_EQ(text(u"SELECT %1Name || '|' || %1CSZ FROM [%2] WHERE COMPFEDID = 1"_s.arg(prefix, table)),
            u"Acme\"s Mill|Coeur d\"Alene, ID 83814"_s)
            << table.toStdString();
    }
    EXPECT_EQ(text(u"SELECT FederalID || E_NAME FROM W2 WHERE COMPFEDID = 1"_s), u"47-1234567Acme\"s Mill"_s);
    EXPECT_EQ(text(u"SELECT E_FEDIDNO FROM W2C WHERE COMPFEDID = 1"_s), u"47-1234567"_s);
    EXPECT_EQ(
        text(u"SELECT MIL_CHKBX || NONEAPPLY || COALESCE([941_CHKBX], '?') FROM W3 WHERE COMPFEDID = 1"_s),
        u"XX"_s);
    EXPECT_EQ(text(u"SELECT P_FAX || '|' || P_CONTACT FROM [1096] WHERE COMPFEDID = 1"_s), u"555|Pat Doe"_s);
    EXPECT_EQ(text(u"SELECT FAX FROM W3 WHERE COMPFEDID = 1"_s), u"555"_s);
    EXPECT_EQ(text(u"SELECT FEDERALID || P_PHONE FROM [1099R] WHERE COMPFEDID = 1"_s),
        u"47-1234567(864) 209-7351"_s);
}

TEST_F(PayerSave, SsnOnlyPayerWithCorrectionsIsStoppedBeforeAnythingIsWritten)
{
    const QStringList before = dump(u"COMPANY"_s) + dump(u"W2"_s) + dump(u"PERSON"_s);
    payer.txtFedID.clear();
    payer.txtSSN = u"212-45-6788"_s;
    prompts.expectMsgBox(u"You need to supply the Federal ID for this company."_s, vbOK);
    const SavePayerResult r = SavePayer(payer);
    EXPECT_EQ(r.status, SavePayerResult::NeedsEIN);
    EXPECT_TRUE(r.enableEinBox);
    EXPECT_TRUE(payer.txtSSN.isEmpty());
    EXPECT_EQ(dump(u"COMPANY"_s) + dump(u"W2"_s) + dump(u"PERSON"_s), before);

    // Without corrections the W-2, W-3 and W-3C rows go and the recipients' W-2 switch is reset.
    exec(u"DELETE FROM W2C WHERE COMPFEDID = 1"_s);
    payer.txtSSN = u"212-45-6788"_s;
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W3"_s, u"COMPFEDID = 1"_s), 0);
    EXPECT_EQ(count(u"W2"_s, u"COMPFEDID = 2"_s), 1);
    EXPECT_EQ(value(u"SELECT W2 FROM PERSON WHERE COMPANYID = 1"_s).toInt(), 0);
    EXPECT_EQ(value(u"SELECT W2 FROM PERSON WHERE COMPANYID = 2"_s).toInt(), -1);
    EXPECT_EQ(text(u"SELECT FEDERALID FROM [1099INT] WHERE COMPFEDID = 1"_s), u"212-45-6788"_s);
}

TEST_F(PayerSave, AFailingCopyRollsTheWholeSaveBack)
{
    const QStringList before = dump(u"COMPANY"_s) + dump(u"1099A"_s);
    exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON [1099MISC] BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    payer.txtCoName = u"Renamed"_s;
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Failed);
    EXPECT_EQ(dump(u"COMPANY"_s) + dump(u"1099A"_s), before);
    expectedFailures = 1;
}

// A location code changed reaches box d of the payer's W-3 rows that still hold the old one, in the
// payer's save: a box d typed otherwise stays, another payer's rows stay; a refused write of it keeps
// nothing of the save.
TEST_F(PayerSave, ALocationCodeChangedReachesBoxDOfHisW3RowsHoldingTheOldOne)
{
    ASSERT_EQ(payer.txtOfficeCode, u"0001"_s);
    exec(u"UPDATE W3 SET FILING = 'P', ESTAB_NUM = '0001'"_s);
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, ESTAB_NUM) VALUES (1, 'E', 'E417')"_s);
    const auto boxD = [this] {
        return vexa::test::rowsOf(handle(),
                   u"SELECT COMPFEDID || '|' || FILING || '|' || ESTAB_NUM FROM W3 ORDER BY rowid"_s)
            + vexa::test::rowsOf(handle(), u"SELECT OfficeCode FROM COMPANY ORDER BY COMPANYID"_s);
    };

    // A save with the code as stored leaves every box d as it was, a typed one included.
    const QStringList before = boxD();
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(boxD(), before);

    exec(
        u"CREATE TEMP TRIGGER refuse BEFORE UPDATE OF ESTAB_NUM ON W3 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    payer.txtOfficeCode = u"0002"_s;
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Failed);
    EXPECT_EQ(boxD(), before);
    expectedFailures = 1;
    exec(u"DROP TRIGGER refuse"_s);

    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(boxD(), (QStringList { u"1|P|0002"_s, u"2|P|0001"_s, u"1|E|E417"_s, u"0002"_s, u"0001"_s }));
}

TEST_F(PayerSave, SaveChecksEveryItemThenRefuses)
{
    payer.txtAddress1.clear();
    payer.txtContactName.clear();
    payer.txtFedID.clear();
    prompts.expectMsgBox(u"Please fill in full address for the payer."_s, vbOK, u"Address Required"_s)
        .expectMsgBox(u"Please enter Contact name for the payer."_s, vbOK, u"Contact Name Required"_s)
        .expectMsgBox(u"Please fill in complete information for this payer."_s, vbOK, u"Payer's Data"_s);
    const QStringList before = dump(u"COMPANY"_s);
    const SavePayerResult r = SavePayer(payer);
    EXPECT_EQ(r.status, SavePayerResult::Refused);
    EXPECT_TRUE(r.startBlink);
    EXPECT_EQ(dump(u"COMPANY"_s), before);

    PayerForm p2 = payer;
    p2.txtAddress1 = u"1 Main"_s;
    p2.txtContactName = u"Pat"_s;
    p2.txtFedID = u"47-1234567"_s;
    p2.txtPhone = u"(864) 209-735"_s;
    prompts.expectMsgBox(u"Please complete payer's telephone number."_s, vbOK);
    EXPECT_EQ(SavePayer(p2).status, SavePayerResult::PhoneIncomplete);

    p2.txtPhone = u"(864) 209-7351"_s;
    p2.txtFedID = u"47-12345"_s;
    prompts.expectMsgBox(u"Please enter a valid EIN."_s, vbOK, u"Incomplete EIN"_s);
    EXPECT_EQ(SavePayer(p2).status, SavePayerResult::Refused);

    // With no payer shown nothing is checked or written.
    PayerForm empty;
    EXPECT_EQ(SavePayer(empty).status, SavePayerResult::NothingShown);
}

TEST_F(PayerSave, ChangingACanadianPayerToTheUsaEmptiesProvinceAndPostalCode)
{
    exec(
        u"UPDATE COMPANY SET Province = 'Ontario', PostalCode = 'K1A', CountryCode = 'CA' WHERE COMPANYID = 1"_s);
    payer.cboProvince = u"Ontario"_s;
    payer.txtCanadaPostal = u"K1A"_s;
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_TRUE(payer.cboProvince.isEmpty());
    EXPECT_EQ(text(u"SELECT Province || PostalCode FROM COMPANY WHERE COMPANYID = 1"_s), QString());
}

// A Canadian payer's province is stored as the recipient's is, by its code, and reaches his forms so;
// one an earlier version stored by its name, shown as stored, stays through a Save with nothing typed.
TEST_F(PayerSave, AProvinceChosenByItsNameIsStoredByItsCodeAndAStoredNameStays)
{
    exec(u"UPDATE COMPANY SET Province = 'Quebec', PostalCode = 'H2X 1Y4', CountryCode = 'CA', "
         "CountryName = 'Canada', State = '', Zip = '' WHERE COMPANYID = 1"_s);
    ASSERT_EQ(ShowCompanyByKey(1, payer), ShowStatus::Shown);
    payer.cboCountryList = u"Canada"_s;
    payer.groupIndex = GroupCanada;
    ASSERT_EQ(payer.cboProvince, u"Quebec"_s);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(text(u"SELECT Province FROM COMPANY WHERE COMPANYID = 1"_s), u"Quebec"_s);

    payer.cboProvince = u"Ontario"_s;
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(text(u"SELECT Province FROM COMPANY WHERE COMPANYID = 1"_s), u"ON"_s);
    EXPECT_EQ(text(u"SELECT P_CSZ FROM [1099MISC] WHERE COMPFEDID = 1"_s).contains(u", ON, "_s), true)
        << text(u"SELECT P_CSZ FROM [1099MISC] WHERE COMPFEDID = 1"_s).toStdString();
}

TEST_F(PayerSave, UpdatePayerInAllFormsNeedsAPayer)
{
    PayerForm empty;
    EXPECT_EQ(UpdatePayerInAllForms(empty), PropagationResult::NoPayer);
    payer.txtCSZ = u"X"_s;
    EXPECT_EQ(UpdatePayerInAllForms(payer), PropagationResult::Done);
    EXPECT_EQ(text(u"SELECT P_CSZ FROM [1098] WHERE COMPFEDID = 1"_s), u"X"_s);
}

// A payer's state ID rows as his State ID window lists them: under his number and stored name.
QStringList listed(const QString& number, const QString& name)
{
    QStringList rows;
    for (const StateIdRow& r : stateIdRows(number, name))
        rows << r.state + u'=' + r.stateId;
    return rows;
}

// A rename, by Save or by the pending save of the step buttons, carries to the payer's own state ID
// rows (his number, his former name) in the same transaction, so his window keeps listing them; rows
// under another payer's number, or under a name he no longer bore, stay as they were. Rows another
// payer of the same number and name still reads are copied, not moved.
TEST_F(PayerSave, ARenameCarriesToThePayersOwnStateIdRowsOnly)
{
    struct Way {
        const char* name;
        bool (*rename)(PayerForm&);
    };
    const Way ways[] = {
        { "Save", [](PayerForm& f) { return SavePayer(f).status == SavePayerResult::Saved; } },
        { "a step button's pending save",
            [](PayerForm& f) {
                f.chkChgMade = true;
                return ShowFirstCompany(f);
            } },
    };
    const QString others = u"Comp_ID <> '47-1234567' OR CompName <> 'Acme'"_s;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        exec(u"DELETE FROM StateID"_s);
        exec(u"UPDATE COMPANY SET Name = 'Acme' WHERE COMPANYID = 1"_s);
        for (const QStringList& row : { QStringList { u"47-1234567"_s, u"Acme"_s, u"IL"_s, u"IL-1"_s },
                 { u"47-1234567"_s, u"Acme Old Works"_s, u"CA"_s, u"C-9"_s },
                 { u"47-7654321"_s, u"Acme"_s, u"IL"_s, u"IL-2"_s },
                 { u"47-7654321"_s, u"Other Co"_s, u"TX"_s, u"T-2"_s } })
            exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
                { row[0], row[1], row[2], row[3] });
        const QStringList untouched = dump(u"StateID"_s, others);
        PayerForm f = payer;
        f.txtCoName = u"Acme's Mill"_s;
        ASSERT_TRUE(way.rename(f));
        EXPECT_EQ(listed(u"47-1234567"_s, u"Acme\"s Mill"_s), QStringList { u"IL=IL-1"_s });
        EXPECT_TRUE(listed(u"47-1234567"_s, u"Acme"_s).isEmpty());
        EXPECT_EQ(dump(u"StateID"_s, u"CompName <> 'Acme\"s Mill'"_s), untouched);
        // A number added after the rename is found under his name: it updates his row, and new
        // forms take it.
        EXPECT_EQ(findStateId(u"47-1234567"_s, u"Acme\"s Mill"_s, u"IL"_s), u"IL-1"_s);
        EXPECT_TRUE(updateStateId(u"47-1234567"_s, u"IL"_s, u"IL-1"_s, u"IL-5"_s));
        EXPECT_EQ(firstStateId(u"47-1234567"_s, u"IL"_s), u"IL-5"_s);
    }

    // Another payer of his number and name still reads the rows: they are copied under the new name.
    exec(u"DELETE FROM StateID"_s);
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', ?, 'IL', 'IL-1')"_s,
        { u"Acme\"s Mill"_s });
    PayerForm branch = usaPayer(u"Acme's Mill"_s, u"3"_s);
    branch.txtAddress1 = u"9 Branch Rd"_s;
    insertPayer(branch);
    payer.txtCoName = u"Acme Holdings"_s;
    ASSERT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(listed(u"47-1234567"_s, u"Acme Holdings"_s), QStringList { u"IL=IL-1"_s });
    EXPECT_EQ(listed(u"47-1234567"_s, u"Acme\"s Mill"_s), QStringList { u"IL=IL-1"_s });
}

// A save without a new name writes no state ID row; a rename whose state ID rows cannot be written
// is refused as a whole, and a rename refused further on leaves the rows as they were.
TEST_F(PayerSave, StateIdRowsChangeOnlyWithTheRenameThatStands)
{
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', 'Acme', 'IL', "
         "'IL-1')"_s);
    const QStringList before = dump(u"StateID"_s);
    for (const char* action : { "INSERT", "UPDATE", "DELETE" })
        exec(u"CREATE TRIGGER refuse_%1 BEFORE %1 ON StateID BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
            QString::fromLatin1(action)));
    payer.txtName2 = u"North Branch"_s;
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    payer.chkChgMade = true;
    EXPECT_TRUE(ShowFirstCompany(payer));
    EXPECT_EQ(text(u"SELECT Name2 FROM COMPANY WHERE COMPANYID = 1"_s), u"North Branch"_s);
    EXPECT_EQ(dump(u"StateID"_s), before);

    const QStringList company = dump(u"COMPANY"_s);
    payer.txtCoName = u"Renamed"_s;
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Failed);
    payer.chkChgMade = true;
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_FALSE(ShowFirstCompany(payer));
    EXPECT_EQ(dump(u"COMPANY"_s), company);
    EXPECT_EQ(dump(u"StateID"_s), before);
    expectedFailures = 2;

    for (const char* action : { "INSERT", "UPDATE", "DELETE" })
        exec(u"DROP TRIGGER refuse_%1"_s.arg(QString::fromLatin1(action)));
    exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON [1099MISC] BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Failed);
    EXPECT_EQ(dump(u"COMPANY"_s), company);
    EXPECT_EQ(dump(u"StateID"_s), before);
    expectedFailures = 3;
}

// An entry screen takes the number of a row under a name a payer of that number bears before one a
// rename left behind under a name no payer bears; with only such rows, the first the table holds.
TEST_F(PayerSave, NewFormsTakeTheNumberUnderTheNameThePayerBears)
{
    for (const QStringList& row :
        { QStringList { u"Acme Old Works"_s, u"IL"_s, u"OLD"_s }, { u"Acme"_s, u"IL"_s, u"NEW"_s },
            { u"Acme Old Works"_s, u"WI"_s, u"W-1"_s }, { u"Acme Older"_s, u"WI"_s, u"W-2"_s } })
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('47-1234567', ?, ?, ?)"_s,
            { row[0], row[1], row[2] });
    EXPECT_EQ(firstStateId(u"47-1234567"_s, u"IL"_s), u"NEW"_s);
    EXPECT_EQ(firstStateId(u"47-1234567"_s, u"WI"_s), u"W-1"_s);
    EXPECT_FALSE(firstStateId(u"47-7654321"_s, u"IL"_s));
}

} // namespace
