#include "import/RecipientCountries.h"

#include "common/DbRoutines.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

bool tidyRecipientCountries(int companyId)
{
    return DbRoutines::run(
               u"UPDATE PERSON SET CountryCode = '' WHERE COMPANYID = ? AND CountryCode IS NULL"_s,
               u"Update CountryCode field in PERSON table"_s, { companyId })
        && DbRoutines::run(
            u"UPDATE PERSON SET CountryName = '' WHERE COMPANYID = ? AND CountryName IS NULL"_s,
            u"Update CountryName field in PERSON table"_s, { companyId })
        && DbRoutines::run(u"UPDATE PERSON SET CountryName = S.CountryName FROM SSA_Country AS S "
                           "WHERE PERSON.COMPANYID = ? AND PERSON.CountryCode = S.CountryCode"_s,
            u"Update CountryName field in PERSON table"_s, { companyId });
}

} // namespace vexa::import
