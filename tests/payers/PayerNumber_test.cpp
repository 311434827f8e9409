#include "PayerFixture.h"

#include "efile/ExportPlan.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/PayerStateIDs.h"
#include "payers/PayerPropagation.h"
#include "platform/db/TableDef.h"
#include "printing/modPrintStaging.h"
#include "transmittals/modW3.h"

#include "support/DatabaseCopy.h"

#include <vector>

using namespace Qt::StringLiterals;
using namespace modCompany;
using namespace vexa::prompts;

namespace {

const QString oldEin = u"04-5550117"_s;
const QString newEin = u"04-5550118"_s;
const QString illinois = u"5550-1170"_s;
const QString wisconsin = u"WI-77"_s;

// A payer under 04-5550117 with state IDs for IL and WI, one recipient and his W-2 (its IL line
// carrying the payer's number), and the W-3; another payer of his own number beside him.
class PayerNumber : public vexa::test::PayerFixture {
protected:
    void SetUp() override
    {
        vexa::test::PayerFixture::SetUp();
        PayerForm acme = usaPayer(u"Acme"_s, u"1"_s);
        acme.txtFedID = oldEin;
        payer = insertPayer(acme);
        payer.chkChgMade = false;
        insertOtherPayer();
        exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme', 'IL', ?), "
             "(?, 'Acme', 'WI', ?), ('47-7654321', 'Other Co', 'IL', 'O-1')"_s,
            { oldEin, illinois, oldEin, wisconsin });
        exec(
            u"INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP, "
            "W2) VALUES (1, 1, ?, '212-45-6788', 'Ada', 'Quill', '4 Mill Rd', 'Greenville', 'SC', '29601', -1)"_s,
            { oldEin });
        exec(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, EE_SSN, EE_FNAME, EE_LNAME, "
             "EE_ADDR1, EMP_CITY, STATE_LN1, E_ID_LN1, WAGES, YEAR, EFILE) VALUES (1, 1, '1', ?, 'Acme', "
             "'212-45-6788', 'Ada', 'Quill', '4 Mill Rd', 'Greenville, SC 29601', 'IL', ?, '1000.00', 'X', "
             "'N')"_s,
            { oldEin, illinois });
        // The other EIN he used this year and the one his W-3C corrects name his former number as such.
        exec(
            u"INSERT INTO W3 (COMPFEDID, FILING, E_FEDID, OTHER_EIN, E_NAME) VALUES (1, 'P', ?, ?, 'Acme')"_s,
            { oldEin, oldEin });
        exec(u"INSERT INTO W3C (COMPFEDID, E_FEDIDNO, E_INCOR_EIN) VALUES (1, ?, ?)"_s, { oldEin, oldEin });
    }

    // A second office of the same EIN and name: key 3, its own street.
    void addOffice()
    {
        PayerForm office = usaPayer(u"Acme"_s, u"3"_s);
        office.txtFedID = oldEin;
        office.txtAddress1 = u"9 Branch Rd"_s;
        insertPayer(office);
    }

    // His state IDs as his State ID window lists them.
    QStringList listed(const QString& number, const QString& name)
    {
        QStringList rows;
        for (const StateIdRow& r : stateIdRows(number, name))
            rows << r.state + u'=' + r.stateId;
        return rows;
    }
    // What the user reads for the payer under `number` named `name` (key `companyId`): his State ID
    // window, the W-3's IL line, the IL and WI numbers a new form takes.
    void expectStateIdsFound(int companyId, const QString& number, const QString& name)
    {
        EXPECT_EQ(listed(number, name), (QStringList { u"IL="_s + illinois, u"WI="_s + wisconsin }));
        EXPECT_EQ(modW3::w3StateLine(companyId, modW3::FilingMethod::Paper, u"IL"_s).stateId, illinois);
        EXPECT_EQ(firstStateId(number, u"IL"_s), illinois);
        EXPECT_EQ(firstStateId(number, u"WI"_s), wisconsin);
    }
    // His recipient's copy of his number, his W-2, and his W-3 and W-3C hold `ein`, the W-3s with the
    // former number beside it as the other EIN he used and the one corrected.
    void expectCopiesCarry(const QString& ein)
    {
        EXPECT_EQ(text(u"SELECT COMP_ID FROM PERSON WHERE COMPANYID = 1"_s), ein);
        EXPECT_EQ(text(u"SELECT FEDERALID FROM W2 WHERE COMPFEDID = 1"_s), ein);
        EXPECT_EQ(
            text(u"SELECT E_FEDID || ' ' || OTHER_EIN FROM W3 WHERE COMPFEDID = 1"_s), ein + u' ' + oldEin);
        EXPECT_EQ(text(u"SELECT E_FEDIDNO || ' ' || E_INCOR_EIN FROM W3C WHERE COMPFEDID = 1"_s),
            ein + u' ' + oldEin);
    }
    // His W-2 as it is printed and e-filed: the new EIN, and the IL number on its state line.
    void expectW2Carries(const QString& ein)
    {
        const vexa::forms::FormDescriptor& w2 = *vexa::forms::findFormByTable(u"W2"_s);
        ASSERT_EQ(modPrintStaging::StageChosen(w2, u"1"_s, { { u"1"_s, u"1"_s } }, false),
            modPrintStaging::Status::Done);
        EXPECT_EQ(dump(w2.printTable, {}).size(), 1);
        EXPECT_EQ(text(u"SELECT FEDERALID FROM PrintW2"_s), ein);
        EXPECT_EQ(text(u"SELECT E_ID_LN1 FROM PrintW2"_s), illinois);

        const modEfile::ExportPlan* plan = nullptr;
        for (const QString& key : modEfile::exportKeys())
            if (modEfile::exportPlan(key)->form->table == u"W2"_s)
                plan = modEfile::exportPlan(key);
        ASSERT_TRUE(plan);
        const QStringList staged = vexa::test::rowsOf(
            handle(), u"SELECT FEDERALID, E_ID_LN1 FROM ("_s + modEfile::stagingSql(*plan) + u")"_s, { 1 });
        EXPECT_EQ(staged, QStringList { ein + u'|' + illinois });
    }

    // Every table's rows but the failure log's (the fixture counts what it gains).
    std::vector<vexa::test::TableSnapshot> snapshotAll()
    {
        std::vector<vexa::test::TableSnapshot> all;
        for (const QString& table :
            vexa::test::rowsOf(handle(),
                u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'SQLErrors' ORDER BY name"_s))
            all.push_back(snapshot(table));
        return all;
    }
    static void expectSame(const std::vector<vexa::test::TableSnapshot>& before,
        const std::vector<vexa::test::TableSnapshot>& after)
    {
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], after[i])) << before[i].table.toStdString();
    }

    PayerForm payer;
    vexa::test::TestPrompts prompts;
};

struct Correction {
    const char* name;
    QString newName; // as typed; empty: the name stays
    bool bySave;
};
class CorrectedEin : public PayerNumber, public testing::WithParamInterface<Correction> { };

// The EIN corrected, alone and with his name, by Save and by a step button's pending save: his state
// IDs, his recipient's copy of his number and his W-2 and W-3 follow it, and he then finds his state
// IDs where he found them before. The other payer's rows stay as they were.
TEST_P(CorrectedEin, HisStateIdsFollowIt)
{
    const Correction& c = GetParam();
    const QStringList others = dump(u"StateID"_s, u"Comp_ID <> ?"_s, { oldEin });
    expectStateIdsFound(1, oldEin, u"Acme"_s);

    PayerForm f = payer;
    f.txtFedID = newEin;
    if (!c.newName.isEmpty())
        f.txtCoName = c.newName;
    if (c.bySave) {
        ASSERT_EQ(SavePayer(f).status, SavePayerResult::Saved);
    } else {
        f.chkChgMade = true;
        ASSERT_EQ(UpdatePayerInAllForms(f), PropagationResult::Done);
        ASSERT_TRUE(ShowFirstCompany(f));
    }
    const QString stored = c.newName.isEmpty() ? u"Acme"_s : u"Acme\"s Mill"_s;
    EXPECT_EQ(dump(u"StateID"_s, u"Comp_ID = ?"_s, { newEin }),
        (QStringList { newEin + u'|' + stored + u"|IL|"_s + illinois + u"|<null>"_s,
            newEin + u'|' + stored + u"|WI|"_s + wisconsin + u"|<null>"_s }));
    EXPECT_TRUE(dump(u"StateID"_s, u"Comp_ID = ?"_s, { oldEin }).isEmpty());
    EXPECT_EQ(dump(u"StateID"_s, u"Comp_ID NOT IN (?, ?)"_s, { oldEin, newEin }), others);
    expectStateIdsFound(1, newEin, stored);
    expectCopiesCarry(newEin);
    expectW2Carries(newEin);
}

INSTANTIATE_TEST_SUITE_P(Payers, CorrectedEin,
    testing::Values(Correction { "ByItselfBySave", {}, true },
        Correction { "WithTheNameBySave", u"Acme's Mill"_s, true },
        Correction { "ByAStepButton", {}, false }),
    [](const testing::TestParamInfo<Correction>& info) { return std::string(info.param.name); });

// One of two offices of the EIN corrected: the state IDs he shared are his under the new number too,
// and stay for the other office under the old one, as its W-3 and new forms find them.
TEST_F(PayerNumber, AnOfficeTakesHisStateIdsAndTheOtherOfficeKeepsThem)
{
    addOffice();
    const QStringList before = dump(u"StateID"_s);
    payer.txtFedID = newEin;
    ASSERT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    const QStringList added { newEin + u"|Acme|IL|"_s + illinois + u"|<null>"_s,
        newEin + u"|Acme|WI|"_s + wisconsin + u"|<null>"_s };
    EXPECT_EQ(dump(u"StateID"_s), before + added);
    expectStateIdsFound(1, newEin, u"Acme"_s);
    expectStateIdsFound(3, oldEin, u"Acme"_s);
    expectW2Carries(newEin);
}

// A state ID the new number already holds under his name is not written twice; one it holds under
// another name for the same state and number (letter case aside, as the table compares them) is no
// conflict.
TEST_F(PayerNumber, ARowTheNewNumberHoldsIsNotDoubled)
{
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme', 'IL', ?), "
         "(?, 'Acme Works', 'wi', ?)"_s,
        { newEin, illinois, newEin, wisconsin.toLower() });
    payer.txtFedID = newEin;
    ASSERT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    EXPECT_EQ(dump(u"StateID"_s, u"Comp_ID = ?"_s, { newEin }),
        (QStringList { newEin + u"|Acme|IL|"_s + illinois + u"|<null>"_s,
            newEin + u"|Acme Works|wi|"_s + wisconsin.toLower() + u"|<null>"_s,
            newEin + u"|Acme|WI|"_s + wisconsin + u"|<null>"_s }));
    expectStateIdsFound(1, newEin, u"Acme"_s);
}

// The new number holds another IL number: Save and the step buttons are refused with words that name
// the state and both numbers, and no row of any table changes; Save's refusal names the EIN box.
TEST_F(PayerNumber, ANewNumberWithAnotherStateIdIsRefused)
{
    addOffice();
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Zenith', 'IL', 'Z-9')"_s,
        { newEin });
    const std::vector<vexa::test::TableSnapshot> before = snapshotAll();
    const QString words = u"The Federal ID 04-5550118 already has the state ID Z-9 for IL, and this payer's "
                          "state ID for IL is 5550-1170."_s;

    PayerForm f = payer;
    f.txtFedID = newEin;
    f.txtCoName = u"Acme Mill"_s;
    prompts.expectMsgBox(words, vbOK);
    const SavePayerResult r = SavePayer(f);
    EXPECT_EQ(r.status, SavePayerResult::Refused);
    EXPECT_EQ(r.focus, PayerBox::FedID);
    EXPECT_EQ(f.txtFedID, newEin);
    EXPECT_EQ(f.txtCoName, u"Acme Mill"_s);
    prompts.verify();

    f.chkChgMade = true;
    prompts.expectMsgBox(words, vbOK);
    PayerBox box = PayerBox::None;
    EXPECT_EQ(UpdatePayerInAllForms(f, nullptr, &box), PropagationResult::Refused);
    EXPECT_EQ(box, PayerBox::FedID);
    prompts.verify();
    // The pending save of Delete and the step buttons asks the same.
    prompts.expectMsgBox(words, vbOK);
    EXPECT_FALSE(ShowFirstCompany(f));
    prompts.verify();

    expectSame(before, snapshotAll());
}

// His state IDs that cannot be written under the new number stop the whole save: the payer's row
// and every copy of his number stay as they were, and the user is told.
TEST_F(PayerNumber, StateIdsThatCannotFollowStopTheWholeSave)
{
    const std::vector<vexa::test::TableSnapshot> before = snapshotAll();
    exec(u"CREATE TRIGGER refuse BEFORE INSERT ON StateID BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    payer.txtFedID = newEin;
    prompts.expectMsgBox(u"could not be updated"_s, vbOK);
    EXPECT_EQ(SavePayer(payer).status, SavePayerResult::Failed);
    prompts.verify();
    exec(u"DROP TRIGGER refuse"_s);
    expectSame(before, snapshotAll());
    expectedFailures = 1;
}

// A payer with an SSN beside his EIN: a corrected EIN reaches his forms' rows that still hold it (his
// forms carry his EIN), and a corrected SSN takes the state IDs his window lists under it.
TEST_F(PayerNumber, APayerWithBothNumbersKeepsWhatEachNumberCarries)
{
    const QString oldSsn = u"212-45-6781"_s;
    const QString newSsn = u"212-45-6782"_s;
    exec(u"UPDATE COMPANY SET E_SSN = ? WHERE COMPANYID = 1"_s, { oldSsn });
    exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, 'Acme', 'OH', 'OH-5')"_s,
        { oldSsn });
    exec(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID) VALUES (1, 1, '1', ?)"_s,
        { oldEin });
    payer.txtFedID = newEin;
    payer.txtSSN = newSsn;
    ASSERT_EQ(SavePayer(payer).status, SavePayerResult::Saved);
    expectCopiesCarry(newEin);
    EXPECT_EQ(text(u"SELECT FEDERALID FROM [1099MISC] WHERE COMPFEDID = 1"_s), newEin);
    EXPECT_EQ(listed(newSsn, u"Acme"_s), QStringList { u"OH=OH-5"_s });
    EXPECT_TRUE(listed(oldSsn, u"Acme"_s).isEmpty());
    expectStateIdsFound(1, newEin, u"Acme"_s);
}

} // namespace
