// A form type kept one per recipient stays so whatever the save is asked: a stored form moved onto
// another recipient's TIN, a further form of a recipient who has one, or a new recipient under a TIN
// that has one are all refused as the list window refuses a TIN in use, and nothing is written.
#include "ListSession.h"

#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/rules/FormRulesTable.h"

#include "support/UserInput.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;
namespace FR = vexa::forms::FormRecords;

namespace {

class OneFormPerRecipient : public vexa::test::ListSession {
protected:
    // A stored form of the payer's recipient `persId` (Hollister 1, Quenby 2), finished, with an amount
    // in the first box that counts for the amount rule.
    void storeForm(
        const FormDescriptor& form, int persId, const QString& tin, const QString& first, const QString& last)
    {
        QString amount;
        for (const vexa::forms::Box& b : form.boxes)
            if (amount.isEmpty() && b.has(vexa::forms::CountsForAmount))
                amount = b.column;
        ASSERT_FALSE(amount.isEmpty()) << form.key.toStdString();
        const vexa::forms::PartyColumns& p = form.party;
        exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, [%2], [%3], [%4], [%5], [%6], [%7], [%8]) "
             "VALUES (1, ?, '1', '04-5550117', 'Demo Cabinet Works Inc', ?, ?, ?, '100.00', -1)"_s.arg(
                 form.table, p.payer.federalId, p.payer.name, p.tinColumn, p.firstName, p.lastName, amount,
                 p.finished),
            { persId, tin, first, last });
        // The recipient's switch, as a save leaves it: the list shows the form among the finished.
        exec(u"UPDATE PERSON SET [%1] = -1 WHERE COMPANYID = 1 AND PERSID = ?"_s.arg(form.switchColumn),
            { persId });
    }
    std::vector<vexa::test::TableSnapshot> tables(const FormDescriptor& form)
    {
        return { snapshot(form.table), snapshot(u"PERSON"_s) };
    }
};

TEST_F(OneFormPerRecipient, EverySaveThatWouldGiveARecipientASecondFormIsRefused)
{
    int tried = 0;
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (!form.onePerRecipient)
            continue;
        ++tried;
        SCOPED_TRACE(form.key.toStdString());
        exec(u"DELETE FROM [%1]"_s.arg(form.table));
        ASSERT_NO_FATAL_FAILURE(storeForm(form, 1, u"801-24-0101"_s, u"Avery"_s, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(storeForm(form, 2, u"802-31-0202"_s, u"Marisol"_s, u"Quenby"_s));
        const FR::Loaded hollister = FR::load(form, { 1, 1, u"1"_s });
        ASSERT_TRUE(hollister.found);
        const auto request = [&](FR::SaveRequest::Mode mode, const QString& tin) {
            FR::SaveRequest r;
            r.mode = mode;
            r.values = hollister.values;
            r.values.set(form.party.tinColumn, tin);
            r.loadedTin = u"801-24-0101"_s;
            return r;
        };
        const struct {
            const char* what;
            FR::SaveRequest request;
        } refused[] = {
            { "the stored form under the other recipient's TIN",
                request(FR::SaveRequest::Existing, u"802-31-0202"_s) },
            { "a further form of a recipient who has one",
                request(FR::SaveRequest::FurtherForm, u"801-24-0101"_s) },
            { "a new recipient under a TIN that has one",
                request(FR::SaveRequest::NewRecipient, u"802-31-0202"_s) },
        };
        const auto before = tables(form);
        for (const auto& c : refused) {
            const FR::SaveResult result = FR::save(form, c.request, vexa::forms::rulesFor(form));
            EXPECT_EQ(result.outcome, FR::SaveOutcome::TinInUse) << c.what;
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE(vexa::test::sameRows(before[i], tables(form)[i])) << c.what;
        }
        // The form kept under its own TIN, or moved to a TIN no form has, saves.
        EXPECT_EQ(
            FR::save(form, request(FR::SaveRequest::Existing, u"801-24-0101"_s), vexa::forms::rulesFor(form))
                .outcome,
            FR::SaveOutcome::Saved);
        EXPECT_EQ(
            FR::save(form, request(FR::SaveRequest::Existing, u"807-12-0707"_s), vexa::forms::rulesFor(form))
                .outcome,
            FR::SaveOutcome::Saved);
    }
    EXPECT_EQ(tried, 5);
}

// On the screen: Hollister's 1099-Q retyped with Quenby's TIN is refused with the list window's
// message for a TIN in use, and both forms stay as they were.
TEST_F(OneFormPerRecipient, TheScreenRefusesAStoredFormMovedOntoATinInUse)
{
    const FormDescriptor& form = *vexa::forms::findForm(u"1099Q"_s);
    ASSERT_NO_FATAL_FAILURE(storeForm(form, 1, u"801-24-0101"_s, u"Avery"_s, u"Hollister"_s));
    ASSERT_NO_FATAL_FAILURE(storeForm(form, 2, u"802-31-0202"_s, u"Marisol"_s, u"Quenby"_s));
    ASSERT_NO_FATAL_FAILURE(start(u"1099Q"_s, u"Demo Cabinet Works"_s));
    const auto before = snapshot(form.table);
    vexa::test::input::clickLine(list->lstFinishedW2, u"Hollister"_s);
    retype(u"txt_EE_SSN"_s, u"802310202"_s);
    ASSERT_EQ(box(u"txt_EE_SSN"_s)->text(), u"802-31-0202"_s);
    prompts.expectMsgBox(u"ID number currently in use. Please try another."_s, vexa::prompts::vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(form.table)));
    EXPECT_EQ(count(form.table, u"R_SSN = '802-31-0202'"_s), 1);
}

} // namespace
