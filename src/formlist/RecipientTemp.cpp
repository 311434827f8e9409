#include "formlist/RecipientTemp.h"

#include "common/DBObj.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;

namespace vexa::formlist {

bool refreshAccountNumbers(int companyId, const QString& taxForm)
{
    const QString log = u"Create Temp ControlID"_s;
    if (dbObj().Execute(u"UPDATE PERSON SET CONTROLID = '' WHERE COMPANYID = ?"_s, log, { companyId }))
        return false;
    return taxForm.isEmpty()
        || !dbObj().Execute(
            u"UPDATE PERSON SET CONTROLID = ControlID.AccountNumber FROM ControlID "
            "WHERE PERSON.PERSID = ControlID.PersID AND PERSON.COMPANYID = ControlID.CompanyID "
            "AND ControlID.TaxForm = ? AND ControlID.ClientID = '1' AND PERSON.COMPANYID = ?"_s,
            log, { taxForm, companyId });
}

bool stageRecipients(const vexa::forms::FormDescriptor& form, int companyId, StagingRule rule)
{
    // Each step builds on the one before: the first failure ends the staging.
    const QString create = u"Create RecipientTemp table"_s;
    if (dbObj().Execute(u"DELETE FROM RecipientTemp"_s, u"Clear off table"_s))
        return false;
    if (dbObj().Execute(u"INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, "
                        u"PersID, NameLine2, "
                        "Address1, Address2, City, State, Zip, TempID) "
                        "SELECT FirstName, Initial, LastName, Suffix, SSN, 0, 0, NameLine2, Address1, "
                        "Address2, City, State, "
                        "Zip, TempID FROM Recipient"_s
                + (rule.lastYearSsnOnly ? u" WHERE LENGTH(SSN) = 11"_s : QString()),
            create))
        return false;
    if (dbObj().Execute(
            u"DELETE FROM RecipientTemp WHERE SSN IN (SELECT SSN FROM PERSON WHERE COMPANYID = ?)"_s,
            u"Delete RecipientTemp Dupes"_s, { companyId }))
        return false;
    const QString sw = u"PERSON."_s + vexa::db::quoteIdent(form.switchColumn);
    if (dbObj().Execute(u"INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, "
                        u"PersID, ControlID, "
                        "COMPANYID, NameLine2, Address1, Address2, City, State, Zip, TempID) "
                        "SELECT PERSON.FNAME, PERSON.MNAME, PERSON.LNAME, PERSON.SUFFIX, PERSON.SSN, "_s
                + sw
                + u", PERSON.PERSID, PERSON.CONTROLID, PERSON.COMPANYID, PERSON.NAME2, PERSON.ADDRESS1, "
                  "PERSON.ADDRESS2, PERSON.CITY, PERSON.STATE, PERSON.ZIP, PERSON.PERSID "
                  "FROM PERSON INNER JOIN COMPANY ON PERSON.COMPANYID = COMPANY.COMPANYID "
                  "WHERE COMPANY.COMPANYID = ? AND "_s
                + sw + u" = 0"_s
                + (rule.payerSsnOnly ? u" AND PERSON.CHKSSN = -1 AND PERSON.LNAME <> ''"_s : QString()),
            create, { companyId }))
        return false;
    const QString update = u"Update RecipientTemp table"_s;
    return !dbObj().Execute(u"UPDATE RecipientTemp SET Email = '' WHERE Email IS NULL"_s, update)
        && !dbObj().Execute(u"UPDATE RecipientTemp SET ControlID = '' WHERE ControlID IS NULL"_s, update);
}

} // namespace vexa::formlist
