/*
 * Fills TempInfo by copying the payer's COMPANY row, optionally joined with one recipient, inside
 * the database with INSERT ... SELECT. The statements are put together from shared column and
 * value lists, so both writers store the payer's fields alike. Execute answers true on failure,
 * which is why its results are negated here before they become this code's "true is success".
 */
#include "formlist/TempInfo.h"

#include "common/DBObj.h"

using namespace Qt::StringLiterals;

namespace vexa::formlist {

namespace {

// Pairs with payerValues by position alone: a column added, dropped or moved here needs the same
// change there.
const QString payerColumns = u"Name, E_Name2, Address1, Address2, City, State, Zip, Province, PostalCode, "
                             "CountryCode, CountryName, Comp_ID, CompanyID"_s;
const QString payerValues
    = u"COMPANY.NAME, COMPANY.NAME2, COMPANY.ADDRESS1, COMPANY.ADDRESS2, COMPANY.CITY, "
      "COMPANY.STATE, COMPANY.ZIP, COMPANY.PROVINCE, COMPANY.POSTALCODE, COMPANY.COUNTRYCODE, "
      "COMPANY.COUNTRYNAME, COMPANY.COMP_ID, COMPANY.COMPANYID"_s;
// The leading comma lets this pair be appended to the payer lists or left out whole; both halves
// must hang on the same withPhone.
const QString phoneColumns = u", Phone, E_SSN"_s;
const QString phoneValues = u", COMPANY.TELEPHONE, COMPANY.E_SSN"_s;

bool clear()
{
    return !dbObj().Execute(u"DELETE FROM TempInfo"_s, u"Clear TempInfo"_s);
}

} // namespace

void clearTempInfo()
{
    // Every writer of the row empties the table first, so this is tidiness only: looked for first
    // and never waited for, so that a pick beside another program's change opens its form at once.
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT 1 FROM TempInfo LIMIT 1"_s) || !rs || rs->Eof())
        return;
    dbObj().CloseSnap(rs);
    const vexa::db::Database::NoLockWait noWait(dbObj().GetDBHandle());
    // The result is dropped: a row left behind by a lock goes when the next writer clears the
    // table.
    dbObj().Exec(u"DELETE FROM TempInfo"_s);
}

bool createTempInfo(int companyId, bool withPhone)
{
    bool ok = clear();
    ok &= !dbObj().Execute(u"INSERT INTO TempInfo ("_s + payerColumns + (withPhone ? phoneColumns : QString())
            + u") SELECT "_s + payerValues + (withPhone ? phoneValues : QString())
            + u" FROM COMPANY WHERE COMPANYID = ?"_s,
        u"Create TempInfo"_s, { companyId });
    // True also when no COMPANY row matched: the INSERT then adds nothing and TempInfo stays
    // empty.
    return ok;
}

bool createTempInfoForRecipient(int companyId, const LineKey& recipient, bool withPhone, bool fromPerson)
{
    // Matched by position with the R. columns of both branches below, so a change here touches all
    // three lists.
    const QString recipientColumns = u", PersID, SSN, LName, FName, MName, Suffix, EE_Name2, EE_Address1, "
                                     "EE_Address2, EE_City, EE_State, EE_Zip, CONTROLID"_s;
    QString sql = u"INSERT INTO TempInfo ("_s + payerColumns + (withPhone ? phoneColumns : QString())
        + recipientColumns + u") SELECT "_s + payerValues + (withPhone ? phoneValues : QString());
    QVariantList params;
    if (fromPerson) {
        sql += u", R.PERSID, R.SSN, R.LNAME, R.FNAME, R.MNAME, R.SUFFIX, R.NAME2, R.ADDRESS1, R.ADDRESS2, "
               u"R.CITY, "
               "R.STATE, R.ZIP, R.CONTROLID FROM COMPANY INNER JOIN PERSON R ON R.COMPANYID = "
               "COMPANY.COMPANYID "
               "WHERE COMPANY.COMPANYID = ? AND R.PERSID = ?"_s;
        // Bound in the order of the question marks: payer first, then recipient.
        params = { companyId, recipient.persId };
    } else {
        // The staged row of the recipient, picked by its number: last year's rows by TempID.
        sql += u", R.PersID, R.SSN, R.LastName, R.FirstName, R.Initial, R.Suffix, R.NameLine2, R.Address1, "
               "R.Address2, R.City, R.State, R.Zip, R.ControlID FROM COMPANY, RecipientTemp R "
               "WHERE COMPANY.COMPANYID = ? AND R.SSN = ? AND R.TempID = ?"_s;
        params = { companyId, recipient.tin, recipient.tempId };
    }
    bool ok = clear();
    // LIMIT 1 keeps the hand-over to one row even if several staged rows share the TIN and TempID.
    ok &= !dbObj().Execute(sql + u" LIMIT 1"_s, u"Create TempInfo"_s, params);
    return ok;
}

} // namespace vexa::formlist
