/*
 * Pairs each previously reported amount column with its correct one, decides which empty side
 * takes "0.00", and judges the year, both SSNs and the state and locality lines before a save.
 * When a box is left, the entry screen walks amountPairs for the box's pair and asks completePair
 * which side to fill; stateIdFilledBy gives it the ID column of a state box. W2CRules::check
 * returns at its first refusal, so the order of its tests decides which complaint the user sees.
 */
#include "forms/w2c/W2CRules.h"

#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/FormRecords.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::w2c {

const std::vector<std::pair<QString, QString>>& amountPairs()
{
    // The order inside an entry matters: the screen looks a pair up by its second name and reads
    // the first as the previously reported side, so swapped names would put the zero on the wrong
    // side.
    static const std::vector<std::pair<QString, QString>> pairs {
        { u"WAGES"_s, u"CORR_WAGE"_s },
        { u"FEDTX_WH"_s, u"CORR_TXWH"_s },
        { u"SS_WAGES"_s, u"CORR_SSWG"_s },
        { u"SSTX_WH"_s, u"CORR_SSTX"_s },
        { u"MED_WAGES"_s, u"CORR_MED"_s },
        { u"MEDTX_WH"_s, u"CORR_MTAX"_s },
        { u"SS_TIPS"_s, u"CORR_SSTP"_s },
        { u"ALLOC_TPS"_s, u"CORR_ALLO"_s },
        { u"ADV_PMT"_s, u"CORR_ADV"_s },
        { u"DEPENDENT"_s, u"CORR_DEPEND"_s },
        { u"NONQUALIFIED"_s, u"CORR_NON"_s },
        { u"AMT12A"_s, u"CORR_AMT12A"_s },
        { u"AMT12B"_s, u"CORR_AMT12B"_s },
        { u"AMT12C"_s, u"CORR_AMT12C"_s },
        { u"AMT12D"_s, u"CORR_AMT12D"_s },
        { u"STWG1"_s, u"CORR_STWG1"_s },
        { u"STWG2"_s, u"CORR_STWG2"_s },
        { u"STTX1"_s, u"CORR_STTX1"_s },
        { u"STTX2"_s, u"CORR_STTX2"_s },
        { u"LCWG1"_s, u"CORR_LCWG1"_s },
        { u"LCWG2"_s, u"CORR_LCWG2"_s },
        { u"LCTX1"_s, u"CORR_LCTX1"_s },
        { u"LCTX2"_s, u"CORR_LCTX2"_s },
    };
    return pairs;
}

// CORR_STATE2 gives CORR_STATE_LN2, in whatever case the column is written. A column that is
// neither CORR_STATE1 nor CORR_STATE2 gives an empty name, which the screen takes as nothing to
// fill.
QString stateIdFilledBy(const QString& stateColumn)
{
    for (const char16_t* line : { u"1", u"2" })
        if (stateColumn.compare(u"CORR_STATE"_s + QString::fromUtf16(line), Qt::CaseInsensitive) == 0)
            return u"CORR_STATE_LN"_s + QString::fromUtf16(line);
    return {};
}

PairFill completePair(const QString& previous, const QString& correct)
{
    // The number the text begins with: a formatted amount reads above zero exactly when it is.
    const auto aboveZero = [](const QString& text) { return !text.isEmpty() && vexa::vb::Val(text) > 0; };
    // An empty previous side beside "500.00" gives Previous. Beside "0.00" or a negative amount it
    // gives None, and so do two empty sides.
    if (aboveZero(correct) && previous.isEmpty())
        return PairFill::Previous;
    if (aboveZero(previous) && correct.isEmpty())
        return PairFill::Correct;
    return PairFill::None;
}

bool acceptsYear(const QString& year)
{
    // The reader may accept a text and still return an empty year. A correction must name its
    // year, so an empty result is refused like no result.
    const std::optional<QString> read = BoxReader::year(year, taxyear::year);
    return read && !read->isEmpty();
}

QString yearMessage()
{
    return u"Invalid year. Please select other year."_s;
}

std::optional<Refusal> W2CRules::check(const FormDescriptor& form, const FormValues& values) const
{
    if (!morvconst::IsValidSSN(values.value(form.party.tinColumn), true))
        return Refusal { .invalidSsn = true };
    if (!acceptsYear(values.value(u"YR_CORR"_s).trimmed()))
        return Refusal { yearMessage(), u"Invalid Year"_s, false, u"YR_CORR"_s };
    // The import refuses the same: the column holds an SSN or nothing.
    if (!acceptsFurtherSsn(values.value(u"INCOR_SSN"_s).trimmed()))
        return Refusal {
            u"Box f, Employee's previously reported SSN, is not in proper format (###-##-####)."_s,
            u"Invalid SSN"_s, false, u"INCOR_SSN"_s
        };
    // The correct lines alone: the previously reported ones show what was filed, as it was.
    static const std::vector<FormRecords::PlacedLine> correct = [] {
        std::vector<FormRecords::PlacedLine> lines;
        // Gives four lines in this order: CORR_STATE1 with CORR_STWG1 and CORR_STTX1, the same for
        // state 2, then CORR_LCNAME1 with CORR_LCWG1 and CORR_LCTX1, and locality 2.
        for (const bool local : { false, true })
            for (const QString& n : { u"1"_s, u"2"_s })
                lines.push_back(local ? FormRecords::PlacedLine { u"CORR_LCNAME"_s + n,
                                    { u"CORR_LCWG"_s + n, u"CORR_LCTX"_s + n }, true }
                                      : FormRecords::PlacedLine { u"CORR_STATE"_s + n,
                                          { u"CORR_STWG"_s + n, u"CORR_STTX"_s + n }, false });
        return lines;
    }();
    if (std::optional<Refusal> why = FormRecords::unplacedAmountRefusal(form, values, correct, u"correct"_s))
        return why;
    return std::nullopt;
}

} // namespace vexa::forms::w2c
