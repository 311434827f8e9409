#include "forms/1099b/Rules1099B.h"

#include "forms/core/Cents.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vexa::forms {

namespace {

const QString sold = u"BOX1A"_s;
const QString acquired = u"BOX1B"_s;
const QString total = u"BOX12"_s;
const QStringList contracts { u"BOX9"_s, u"BOX10"_s, u"BOX11"_s, u"BOX12"_s };
const QStringList sale { u"BOX1A"_s, u"BOX1B"_s, u"BOX2A"_s, u"BOX3"_s, u"BOX5"_s, u"BOX7"_s };

bool anyFilled(const FormValues& values, const QStringList& columns)
{
    return std::any_of(
        columns.begin(), columns.end(), [&](const QString& c) { return !values.value(c).isEmpty(); });
}

// A refusal names the box the focus goes back to: on leaving a box, the box it judged.
Refusal refusal(const QString& message, const QString& box = {})
{
    return { message, {}, true, box };
}

const QString orderMessage = u"1a Date must be greater than 1b Date if 1b Date is not blank."_s;

// Box 12 differs from the sum of boxes 9, 10 and 11, an empty box read as 0. `contractsFilled`: some
// box of 9 to 12 holds a value (the save's check has asked already).
bool totalDiffers(const FormValues& values, bool contractsFilled)
{
    if (!contractsFilled)
        return false;
    const auto cents = [&](const QString& c) { return Cents::parse(values.value(c)).value_or(0); };
    return cents(u"BOX9"_s) + cents(u"BOX10"_s) + cents(u"BOX11"_s) != cents(total);
}

} // namespace

std::optional<Refusal> Rules1099B::check(const FormDescriptor&, const FormValues& values) const
{
    // The acquisition date is read only where a sale date stands to compare it with.
    if (const std::optional<QDate> saleDate = readDate(values.value(sold))) {
        const std::optional<QDate> acquisition = readDate(values.value(acquired));
        if (acquisition && *saleDate < *acquisition)
            return refusal(orderMessage, sold);
    }
    const bool contractsFilled = anyFilled(values, contracts);
    if (contractsFilled) {
        // The first of boxes 1 to 7 in use: the user empties those or the contract boxes.
        const auto used = std::find_if(
            sale.begin(), sale.end(), [&](const QString& c) { return !values.value(c).isEmpty(); });
        if (used != sale.end())
            return refusal(u"Boxes 9-12 are used, boxes 1-3 and 5-7 should not be used."_s, *used);
    }
    if (totalDiffers(values, contractsFilled))
        return refusal(u"Box 12 should be a total of 9+10+11."_s, total);
    return std::nullopt;
}

std::optional<Refusal> Rules1099B::leave(
    const FormDescriptor&, const QString& column, const FormValues& values) const
{
    // Box 12 is mended in any of the boxes it totals, the acquisition date in the sale date as well.
    if (column.compare(total, Qt::CaseInsensitive) == 0
        && totalDiffers(values, anyFilled(values, contracts))) {
        Refusal differs = refusal(u"Box 12 should be a total of 9+10+11."_s, total);
        differs.judgedWith = { u"BOX9"_s, u"BOX10"_s, u"BOX11"_s };
        return differs;
    }
    if (column.compare(acquired, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Leaving the acquisition date warns while no later sale date stands beside it; the save refuses
    // only a sale dated before it.
    const std::optional<QDate> acquisition = readDate(values.value(acquired));
    if (!acquisition)
        return std::nullopt;
    const std::optional<QDate> saleDate = readDate(values.value(sold));
    const bool noSale = values.value(sold).trimmed().isEmpty();
    if (!noSale && !(saleDate && *saleDate < *acquisition))
        return std::nullopt;
    Refusal order = refusal(orderMessage, acquired);
    order.warns = noSale;
    order.judgedWith = { sold };
    return order;
}

bool Rules1099B::isFinished(const FormDescriptor& form, const FormValues& values) const
{
    return readDate(values.value(sold)).has_value() || FormRules::isFinished(form, values);
}

} // namespace vexa::forms
