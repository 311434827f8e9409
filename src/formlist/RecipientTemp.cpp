#include "formlist/RecipientTemp.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;

namespace vexa::formlist {

namespace {

// A recipient's account number: that of its form "1" of the tax form, or empty text.
const QString accountOf = u"COALESCE((SELECT ControlID.AccountNumber FROM ControlID "
                          "WHERE ControlID.CompanyID = PERSON.COMPANYID AND ControlID.PersID = PERSON.PERSID "
                          "AND ControlID.TaxForm = ? AND ControlID.ClientID = '1' LIMIT 1), '')"_s;

} // namespace

std::optional<bool> accountNumbersDiffer(int companyId, const QString& taxForm)
{
    const QString differs = taxForm.isEmpty()
        ? u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND CONTROLID IS NOT '' LIMIT 1"_s
        : u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND CONTROLID IS NOT "_s + accountOf
            + u" COLLATE BINARY LIMIT 1"_s;
    const QVariantList params
        = taxForm.isEmpty() ? QVariantList { companyId } : QVariantList { companyId, taxForm };
    return DbRoutines::readsARow(differs, params);
}

bool refreshAccountNumbers(int companyId, const QString& taxForm)
{
    // Only the copies that differ are written, and only once a read found one: a payer's list opened
    // again writes nothing and takes no write lock.
    const std::optional<bool> differ = accountNumbersDiffer(companyId, taxForm);
    if (!differ)
        return false;
    if (!*differ)
        return true;
    if (taxForm.isEmpty())
        return !dbObj().Execute(
            u"UPDATE PERSON SET CONTROLID = '' WHERE COMPANYID = ? AND CONTROLID IS NOT ''"_s,
            u"Create Temp ControlID"_s, { companyId });
    return !dbObj().Execute(u"UPDATE PERSON SET CONTROLID = "_s + accountOf
            + u" WHERE COMPANYID = ? AND CONTROLID IS NOT "_s + accountOf + u" COLLATE BINARY"_s,
        u"Create Temp ControlID"_s, { taxForm, companyId, taxForm });
}

bool refreshAccountNumber(int companyId, int persId, const QString& taxForm)
{
    // Read first, as for every recipient of the payer.
    const std::optional<bool> differs = DbRoutines::readsARow(
        u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? AND CONTROLID IS NOT "_s + accountOf
            + u" COLLATE BINARY"_s,
        { companyId, persId, taxForm });
    if (!differs)
        return false;
    if (!*differs)
        return true;
    return !dbObj().Execute(
        u"UPDATE PERSON SET CONTROLID = "_s + accountOf + u" WHERE COMPANYID = ? AND PERSID = ?"_s,
        u"Create Temp ControlID"_s, { taxForm, companyId, persId });
}

namespace {

// The columns a staged row is built from: last year's recipients, and the payer's.
const QString stagedColumns = u"FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, NameLine2, "
                              "Address1, Address2, City, State, Zip, TempID"_s;
const QString lastYearColumns = u"FirstName, Initial, LastName, Suffix, SSN, 0, 0, NameLine2, Address1, "
                                "Address2, City, State, Zip, TempID"_s;

} // namespace

bool restageRecipients(
    const vexa::forms::FormDescriptor& form, int companyId, const QStringList& tins, StagingRule rule)
{
    if (tins.isEmpty())
        return true;
    const QString in = u"SSN IN ("_s + QStringList(tins.size(), u"?"_s).join(u", "_s) + u')';
    const QVariantList values(tins.begin(), tins.end());
    const QString create = u"Create RecipientTemp table"_s;
    if (dbObj().Execute(u"DELETE FROM RecipientTemp WHERE "_s + in, u"Clear off table"_s, values))
        return false;
    // Last year's, where the payer has no recipient of the TIN.
    if (dbObj().Execute(u"INSERT INTO RecipientTemp ("_s + stagedColumns + u", Email, ControlID) SELECT "_s
                + lastYearColumns + u", '', '' FROM Recipient WHERE "_s + in
                + (rule.lastYearSsnOnly ? u" AND LENGTH(SSN) = 11"_s : QString())
                + u" AND NOT EXISTS (SELECT 1 FROM PERSON WHERE PERSON.SSN = Recipient.SSN "
                  "AND PERSON.COMPANYID = ?)"_s,
            create, values + QVariantList { companyId }))
        return false;
    const QString sw = u"PERSON.["_s + form.switchColumn + u']';
    return !dbObj().Execute(u"INSERT INTO RecipientTemp ("_s + stagedColumns
            + u", COMPANYID, ControlID, Email) SELECT PERSON.FNAME, PERSON.MNAME, PERSON.LNAME, "
              u"PERSON.SUFFIX, "
              "PERSON.SSN, "_s
            + sw
            + u", PERSON.PERSID, PERSON.NAME2, PERSON.ADDRESS1, PERSON.ADDRESS2, PERSON.CITY, PERSON.STATE, "
              "PERSON.ZIP, PERSON.PERSID, PERSON.COMPANYID, COALESCE(PERSON.CONTROLID, ''), '' "
              "FROM PERSON INNER JOIN COMPANY ON PERSON.COMPANYID = COMPANY.COMPANYID "
              "WHERE COMPANY.COMPANYID = ? AND PERSON."_s
            + in + u" AND "_s + sw + u" = 0"_s
            + (rule.payerSsnOnly ? u" AND PERSON.CHKSSN = -1 AND PERSON.LNAME <> ''"_s : QString()),
        create, QVariantList { companyId } + values);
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
