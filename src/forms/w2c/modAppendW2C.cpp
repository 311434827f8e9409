/*
 * Stores the payer's W-3C again for the corrected year and the years of removed forms, stopping at
 * the first failure.
 */
#include "forms/w2c/modAppendW2C.h"

#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportResult;

namespace modAppendW2C {

ImportResult afterAppend(ImportContext& context)
{
    if (!context.report(u"Update W3C info"_s))
        return ImportResult::cancelled();
    // The corrected year can also be among the removed ones; without duplicates its W-3C is stored
    // once.
    QStringList years = QStringList { context.correctionYear } + context.removed;
    years.removeDuplicates();
    for (const QString& year : years)
        if (!year.isEmpty() && modW3C::storeW3C(context.companyId, year) == modW3C::StoreResult::Failed)
            return ImportResult::databaseFailed(
                u"The payer's W-3C could not be brought up to date. Nothing was imported; the payer's "
                "forms are as they were."_s);
    return {};
}

} // namespace modAppendW2C
