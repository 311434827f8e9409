#include "transmittals/FormsRemoved.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/PartyPropagation.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;

namespace vexa::transmittals {

namespace {

// The form tables each transmittal totals, as its own rule names them.
QString w3Table()
{
    return modW3::W3Spec(modW3::FilingMethod::All).table;
}

QString w3cTable()
{
    return modW3C::W3CSpec({}).table;
}

bool sameTable(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<CountedForms> countedForms(int payer, int persId)
{
    QStringList tables;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || form.table.isEmpty())
            continue;
        if (sameTable(form.table, w3Table()) || sameTable(form.table, w3cTable())
            || mod1096::formOf1096(form.key))
            tables << form.table;
    }
    const vexa::forms::RowKey recipient { { u"COMPFEDID"_s, u"PERSID"_s }, { payer, persId } };
    const vexa::forms::PlannedStatement holding = vexa::forms::tablesHoldingQuery(tables, recipient);
    QStringList held;
    if (!DbRoutines::readSnap(holding.sql, holding.params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                held << rs.value(0).toString();
        }))
        return std::nullopt;

    CountedForms counted;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || !held.contains(form.table, Qt::CaseInsensitive))
            continue;
        if (sameTable(form.table, w3Table()))
            counted.wageStatements = true;
        if (mod1096::formOf1096(form.key))
            counted.types1096 << form.key;
        if (!sameTable(form.table, w3cTable()))
            continue;
        const bool read = DbRoutines::readSnap(u"SELECT DISTINCT YR_CORR FROM %1 WHERE COMPFEDID = ? AND "
                                               u"PERSID = ? AND COALESCE(YR_CORR, '') <> '' "
                                               "ORDER BY YR_CORR"_s.arg(vexa::db::quoteIdent(form.table)),
            { payer, persId }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    counted.correctedYears << rs.value(0).toString();
            });
        if (!read)
            return std::nullopt;
    }
    counted.correctedYears.removeDuplicates();
    return counted;
}

bool followForms(int payer, const CountedForms& counted)
{
    auto tx = dbObj().transaction();
    if (counted.wageStatements && !modW3::storeW3Rows(payer))
        return false;
    for (const QString& year : counted.correctedYears)
        if (modW3C::storeW3C(payer, year) == modW3C::StoreResult::Failed)
            return false;
    for (const QString& key : counted.types1096)
        if (mod1096::BuildTemp1096(payer, key) == mod1096::StoreResult::Failed
            || mod1096::Compute1096TotalsEfile(payer, key) == mod1096::StoreResult::Failed)
            return false;
    return tx.commit();
}

} // namespace vexa::transmittals
