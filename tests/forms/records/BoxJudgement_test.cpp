// One judgement of a box's value, over every form type of the registry: what the import takes of a
// box a reader judges, the box's reader (which the key rule, the leaving and the save call) takes
// too, stored alike, and what one refuses the other refuses.
#include "common/TaxYear.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

// Each kind's hardest cases, refused and taken; every probe goes to every box of the kind.
const QStringList probes { u"1"_s, u"0"_s, u"1.5"_s, u"14.6"_s, u"1,250"_s, u"abc"_s, u"-3"_s, u"1e9"_s,
    u"9e99"_s, u"1.2.3"_s, u"NaN"_s, u"2013"_s, u"2012"_s, u"0000"_s, u"0001"_s, u"20x3"_s, u"=HYP"_s,
    u"٢٠١٢"_s, u"２０１２"_s, u"2014"_s, u"06/15/2013"_s, u"6/15/13"_s, u"06/15/1945"_s, u"01/15/2014"_s,
    u"1/1/20139"_s, u"01/01/0001"_s, u"02/30/2013"_s, u"12/31/2019"_s, u"ia"_s, u"ZZ"_s, u"100"_s, u"101"_s };

const StagedCheck* checkOf(const FormDescriptor& form, const char* staging)
{
    for (const StagedCheck& c : form.appendRules.checks)
        if (qstrcmp(c.column, staging) == 0)
            return &c;
    return nullptr;
}

TEST(BoxJudgement, TheImportTakesWhatTheBoxReaderTakesForEveryFormType)
{
    for (const FormDescriptor& form : allForms()) {
        for (const StagedColumn& column : form.appendFormColumns) {
            const Box* box = form.findBox(QString::fromUtf8(column.form));
            if (!box || !isReadKind(box->kind))
                continue;
            const StagedCheck* check = checkOf(form, column.staging);
            // Dates and tax years under a check of the import's own are judged there, with its notes;
            // every other such box by its reader itself.
            if (!check)
                continue;
            EXPECT_TRUE(
                check->kind == StagedCheck::Date ? box->kind == BoxKind::Date : box->kind == BoxKind::TaxYear)
                << form.key.toStdString() << " " << column.staging;
            for (const QString& probe : probes) {
                const std::string where
                    = (form.key + u" "_s + QString::fromUtf8(column.staging) + u" \""_s + probe + u'"')
                          .toStdString();
                const BoxReading screen = readBox(form, *box, probe, taxyear::year);
                QString staged = probe;
                const QString fault = stagedCheckFault(*check, staged);
                EXPECT_EQ(fault.isEmpty(), screen.ok()) << where << ": " << fault.toStdString();
                if (fault.isEmpty() && screen.ok()) {
                    EXPECT_EQ(staged, *screen.value) << where;
                }
            }
        }
    }
}

TEST(BoxJudgement, TheYearAnImportCorrectsIsTheYearBoxReadsOnScreen)
{
    for (const FormDescriptor& form : allForms()) {
        if (form.appendRules.yearColumn.isEmpty())
            continue;
        const Box* year = nullptr;
        for (const Box& box : form.boxes)
            if (box.kind == BoxKind::Year)
                year = &box;
        ASSERT_TRUE(year) << form.key.toStdString();
        for (const QString& probe : probes)
            EXPECT_EQ(importYearFault(form, probe).isEmpty(),
                readBox(form, *year, probe, taxyear::year).ok() && !probe.trimmed().isEmpty())
                << form.key.toStdString() << " \"" << probe.toStdString() << '"';
    }
}

TEST(BoxJudgement, AnImportsSsnRuleRegroupsBareDigitsOnlyWhereTheFormSaysSo)
{
    // The W-2's import reads nine bare digits as an SSN; the W-2C's takes an SSN with its dashes only.
    const FormDescriptor& w2 = *findForm(u"W2"_s);
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    EXPECT_EQ(stagedTin(w2.appendRules, u"812345678"_s), u"812-34-5678"_s);
    EXPECT_EQ(stagedTinFault(w2.appendRules, stagedTin(w2.appendRules, u"812345678"_s)), QString());
    const QString bare = stagedTin(w2c.appendRules, u"812345678"_s);
    EXPECT_EQ(bare, u"812345678"_s);
    EXPECT_EQ(stagedTinFault(w2c.appendRules, bare), u"SSN not in proper format"_s);
    EXPECT_EQ(stagedTinFault(w2c.appendRules, stagedTin(w2c.appendRules, u"812/34/5678"_s)), QString());
}

} // namespace
