#include "transmittals/W2List.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/ListedName.h"
#include "forms/records/PartyPropagation.h"

using namespace Qt::StringLiterals;

namespace modW3 {

std::optional<QList<W2ListEntry>> w2ListEntries(int payer, FilingMethod method)
{
    // The recipients' account-number copy and the emptied work table are written only where a read
    // finds them out of date, so a list opened again reads beside another program's change and takes
    // no write lock.
    const std::optional<bool> copyDiffers = DbRoutines::readsARow(
        u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND CONTROLID IS NOT COALESCE((SELECT c.AccountNumber "
        "FROM ControlID AS c WHERE c.CompanyID = PERSON.COMPANYID AND c.PersID = PERSON.PERSID AND "
        "c.TaxForm = 'W2' AND c.ClientID = '1' LIMIT 1), '') COLLATE BINARY LIMIT 1"_s,
        { payer });
    const std::optional<bool> workRows = DbRoutines::readsARow(u"SELECT 1 FROM RecipientTemp LIMIT 1"_s, {});
    const bool copies = copyDiffers.value_or(true);
    const bool empties = workRows.value_or(true);
    auto tx = copies || empties ? dbObj().transaction() : dbObj().readTransaction();
    QList<vexa::forms::PlannedStatement> plan;
    if (copies)
        plan << vexa::forms::PlannedStatement { u"PERSON"_s,
            u"UPDATE PERSON SET CONTROLID = '' WHERE COMPANYID = ?"_s, { payer }, u"Create Temp ControlID"_s }
             << vexa::forms::PlannedStatement { u"PERSON"_s,
                    u"UPDATE PERSON SET CONTROLID = c.AccountNumber FROM ControlID AS c WHERE c.PERSID = "
                    u"PERSON.PERSID "
                    "AND c.COMPANYID = PERSON.COMPANYID AND c.TaxForm = 'W2' AND c.CLIENTID = '1' "
                    "AND PERSON.COMPANYID = ?"_s,
                    { payer }, u"Create Temp ControlID"_s };
    if (empties)
        plan << vexa::forms::PlannedStatement { u"RecipientTemp"_s, u"DELETE FROM RecipientTemp"_s, {},
            u"Clear off table"_s };
    if (!plan.isEmpty() && !vexa::forms::runPlan(plan))
        return std::nullopt;
    QString sql
        = u"SELECT p.SSN, p.LNAME, p.FNAME, p.PERSID FROM PERSON AS p INNER JOIN [W2] AS w "
          "ON p.COMPANYID = w.COMPFEDID AND p.PERSID = w.PERSID WHERE w.COMPFEDID = ? AND p.[W2] <> 0"_s;
    QVariantList params { payer };
    if (method != FilingMethod::All) {
        sql += u" AND w.EFILE = ?"_s;
        params << (method == FilingMethod::EFile ? u"Y"_s : u"N"_s);
    }
    sql += u" ORDER BY p.CONTROLID, p.SSN"_s;
    QList<W2ListEntry> entries;
    const bool read = DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            W2ListEntry e;
            e.tin = DbRoutines::text(rs, u"SSN"_s);
            e.persId = rs.value(3).toInt();
            e.text = u"  "_s + e.tin + u" :  "_s
                + vexa::forms::listedName(morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"LNAME"_s)),
                    morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"FNAME"_s)))
                + u"\t\t\t\t"_s + QString::number(e.persId);
            entries << e;
        }
    });
    if (!read || !tx.commit())
        return std::nullopt;
    return entries;
}

} // namespace modW3
