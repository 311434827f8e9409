#include "import/RecipientCountries.h"

#include "common/DbRoutines.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

namespace {

// The list's name of each recipient's code, as every party row keeps a country's name.
const QString listName = vexa::forms::storedCountryNameSql(u"S.CountryName"_s);

} // namespace

bool tidyRecipientCountries(int companyId)
{
    // Each statement writes only the rows it changes, and the empty codes and names are filled in one
    // pass: an import of many recipients into a payer that keeps many more reads them twice, not
    // three times, and rewrites none that stay as they were. The name is compared exactly, so a name
    // that differs only in case, or that an older version stored with its apostrophe, still takes the
    // list's spelling by the rule every path stores it by.
    return DbRoutines::run(u"UPDATE PERSON SET CountryCode = COALESCE(CountryCode, ''), "
                           "CountryName = COALESCE(CountryName, '') WHERE COMPANYID = ? "
                           "AND (CountryCode IS NULL OR CountryName IS NULL)"_s,
               u"Update CountryCode field in PERSON table"_s, { companyId })
        && DbRoutines::run(u"UPDATE PERSON SET CountryName = %1 FROM SSA_Country AS S "
                           "WHERE PERSON.COMPANYID = ? AND PERSON.CountryCode = S.CountryCode "
                           "AND PERSON.CountryName IS NOT %1 COLLATE BINARY"_s.arg(listName),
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
                u"UPDATE PERSON SET CountryName = %2 FROM SSA_Country AS S "
                "WHERE PERSON.COMPANYID = ? AND PERSON.%1 AND PERSON.CountryCode = S.CountryCode "
                "AND PERSON.CountryName IS NOT %2 COLLATE BINARY"_s.arg(pick.condition, listName),
                u"Update CountryName field in PERSON table"_s, params))
            return false;
    }
    return true;
}

} // namespace vexa::import
