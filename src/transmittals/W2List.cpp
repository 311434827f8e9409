#include "transmittals/W2List.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/records/PartyPropagation.h"

using namespace Qt::StringLiterals;

namespace modW3 {

QList<W2ListEntry> w2ListEntries(int payer, FilingMethod method)
{
    auto tx = dbObj().transaction();
    const QList<vexa::forms::PlannedStatement> plan {
        { u"PERSON"_s, u"UPDATE PERSON SET CONTROLID = '' WHERE COMPANYID = ?"_s, { payer },
            u"Create Temp ControlID"_s },
        { u"PERSON"_s,
            u"UPDATE PERSON SET CONTROLID = c.AccountNumber FROM ControlID AS c WHERE c.PERSID = "
            u"PERSON.PERSID "
            "AND c.COMPANYID = PERSON.COMPANYID AND c.TaxForm = 'W2' AND c.CLIENTID = '1' "
            "AND PERSON.COMPANYID = ?"_s,
            { payer }, u"Create Temp ControlID"_s },
        { u"RecipientTemp"_s, u"DELETE FROM RecipientTemp"_s, {}, u"Clear off table"_s },
    };
    if (!vexa::forms::runPlan(plan))
        return {};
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
    DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            W2ListEntry e;
            e.tin = DbRoutines::text(rs, u"SSN"_s);
            e.persId = rs.value(3).toInt();
            e.text = u"  "_s + e.tin + u" :  "_s
                + morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"LNAME"_s)) + u", "_s
                + morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"FNAME"_s)) + u"\t\t\t\t"_s
                + QString::number(e.persId);
            entries << e;
        }
    });
    if (!tx.commit())
        return {};
    return entries;
}

} // namespace modW3
