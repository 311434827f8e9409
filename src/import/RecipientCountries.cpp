#include "import/RecipientCountries.h"

#include "common/DbRoutines.h"
#include "forms/records/FormRecords.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

bool tidyRecipientCountries(int companyId)
{
    // Each statement writes only the rows it changes, and the empty codes and names are filled in one
    // pass: an import of many recipients into a payer that keeps many more reads them twice, not
    // three times, and rewrites none that stay as they were. The name is compared exactly, so a name
    // that differs only in case still takes the list's spelling.
    return DbRoutines::run(u"UPDATE PERSON SET CountryCode = COALESCE(CountryCode, ''), "
                           "CountryName = COALESCE(CountryName, '') WHERE COMPANYID = ? "
                           "AND (CountryCode IS NULL OR CountryName IS NULL)"_s,
               u"Update CountryCode field in PERSON table"_s, { companyId })
        && DbRoutines::run(u"UPDATE PERSON SET CountryName = S.CountryName FROM SSA_Country AS S "
                           "WHERE PERSON.COMPANYID = ? AND PERSON.CountryCode = S.CountryCode "
                           "AND PERSON.CountryName IS NOT S.CountryName COLLATE BINARY"_s,
            u"Update CountryName field in PERSON table"_s, { companyId });
}

bool tidyRecipientCountries(int companyId, const QList<int>& persIds)
{
    for (const vexa::forms::FormRecords::PersIdPick& pick : vexa::forms::FormRecords::persIdPicks(persIds)) {
        const QVariantList params = QVariantList { companyId } + pick.params;
        if (!DbRoutines::run(u"UPDATE PERSON SET CountryCode = COALESCE(CountryCode, ''), "
                             "CountryName = COALESCE(CountryName, '') WHERE COMPANYID = ? AND %1 "
                             "AND (CountryCode IS NULL OR CountryName IS NULL)"_s.arg(pick.condition),
                u"Update CountryCode field in PERSON table"_s, params)
            || !DbRoutines::run(
                u"UPDATE PERSON SET CountryName = S.CountryName FROM SSA_Country AS S "
                "WHERE PERSON.COMPANYID = ? AND PERSON.%1 AND PERSON.CountryCode = S.CountryCode "
                "AND PERSON.CountryName IS NOT S.CountryName COLLATE BINARY"_s.arg(pick.condition),
                u"Update CountryName field in PERSON table"_s, params))
            return false;
    }
    return true;
}

} // namespace vexa::import
