// One judgement of a recipient's TIN over every form type of the registry: the TIN reader's verdict
// is the import's (what its clean-up stores, or the note of its error row) and the save's (a TIN the
// reader refuses, the save refuses as a TIN; one it takes, no TIN check of the save refuses).
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "forms/records/TinReader.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/w2c/modW2C.h"

#include "support/DemoDatabaseTest.h"

using namespace Qt::StringLiterals;
using namespace vexa::forms;
namespace FR = vexa::forms::FormRecords;

namespace {

class TinJudgement : public vexa::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        morvconst::EnsureEINValidation();
    }
};

const QStringList tinCases { u"807-12-0707"_s, u"807120707"_s, u"807/12/0707"_s, u" 807-12-0707 "_s,
    u"12-3456789"_s, u"123456789"_s, u"807-12-070"_s, u"807-12-07070"_s, u"000-12-0707"_s, u"907-72-0707"_s,
    u"8O7-12-0707"_s, u"８０７-１２-０７０７"_s, u"12-345678"_s, u"00-3456789"_s, u"807-12-0707\n"_s };

bool refusedAsTin(FR::SaveOutcome outcome, const Refusal& refusal)
{
    switch (outcome) {
    case FR::SaveOutcome::InvalidSsn:
    case FR::SaveOutcome::InvalidEin:
    case FR::SaveOutcome::CheckSsn:
    case FR::SaveOutcome::CheckId:
        return true;
    case FR::SaveOutcome::Refused:
        return refusal.invalidSsn;
    default:
        return false;
    }
}

TEST_F(TinJudgement, TheReadersVerdictIsTheImportsAndTheSavesForEveryFormType)
{
    for (const FormDescriptor& form : allForms()) {
        // A summary form (the 1096) names no recipient.
        if (form.party.tinColumn.isEmpty() || form.party.payer.name.isEmpty())
            continue;
        const AppendRules& rules = form.appendRules;
        for (const QString& text : tinCases) {
            const std::string where = (form.key + u" \""_s + text + u'"').toStdString();
            const TinReading read = readTin(rules, text, true);
            // The import's clean-up stores the reader's value and lists a refused one with its note.
            const QString staged = stagedTin(rules, text);
            EXPECT_EQ(staged, read.value) << where;
            EXPECT_EQ(stagedTinFault(rules, staged), tinFaultNote(rules.tin, read.fault)) << where;
            EXPECT_EQ(stagedTinFault(rules, staged).isEmpty(), read.ok()) << where;
            // The save, of the TIN as the import stores it, with the choice its shape makes.
            FR::SaveRequest request;
            request.tinIsSsn = read.value.size() != 10;
            request.values.set(form.party.payer.name, u"Payer"_s);
            request.values.set(form.party.tinColumn, read.value);
            request.values.set(form.party.firstName, u"Lena"_s);
            request.values.set(form.party.lastName, u"Park"_s);
            Refusal refusal;
            const FR::SaveOutcome outcome = FR::checkForSave(form, request, rulesFor(form), &refusal);
            EXPECT_EQ(refusedAsTin(outcome, refusal), !read.ok())
                << where << ": save outcome " << static_cast<int>(outcome) << " "
                << refusal.message.toStdString();
        }
    }
}

TEST_F(TinJudgement, TheImportAndTheSaveOfTheW2CAgreeOnThePreviouslyReportedSsn)
{
    ASSERT_TRUE(findForm(u"W2C"_s));
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    const struct {
        const char16_t* text;
        bool taken;
    } cases[] = { { u"", true }, { u"807-12-0707", true }, { u"807120707", false }, { u"807-12-070", false },
        { u"8O7-12-0707", false }, { u"８０７-１２-０７０７", false }, { u"807-12-0707 and more", false } };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(acceptsFurtherSsn(text), c.taken) << text.toStdString();
        FR::SaveRequest request;
        request.values.set(w2c.party.payer.name, u"Payer"_s);
        request.values.set(w2c.party.tinColumn, u"807-12-0707"_s);
        request.values.set(w2c.party.firstName, u"Lena"_s);
        request.values.set(w2c.party.lastName, u"Park"_s);
        request.values.set(u"YR_CORR"_s, u"2012"_s);
        request.values.set(u"INCOR_SSN"_s, text);
        // The W-2C screen's own save check.
        const w2c::Check check = w2c::checkForSave(request);
        const Refusal refusal = check.refusal.value_or(Refusal {});
        const bool refusedHere
            = check.outcome == FR::SaveOutcome::Refused && refusal.focusColumn == u"INCOR_SSN"_s;
        EXPECT_EQ(refusedHere, !c.taken)
            << text.toStdString() << " outcome " << static_cast<int>(check.outcome) << " "
            << refusal.message.toStdString();
        if (refusedHere) {
            EXPECT_TRUE(refusal.message.startsWith(u"Box f, Employee's previously reported SSN"_s));
        }
    }
}

} // namespace
