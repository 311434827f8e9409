#include "transmittals/modW3C.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/PartyPropagation.h"
#include "platform/db/TableDef.h"

#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;

namespace modW3C {

namespace {

// The W-2C's state lines: state, the payer's number reported, and the amounts in the order of the
// W-3C columns below.
struct W2CStateLine {
    const char16_t* state;
    const char16_t* stateId;
    const char16_t* amounts[8];
};
const W2CStateLine w2cStateLines[] = {
    { u"STATE1", u"STATE_LN1",
        { u"STWG1", u"STTX1", u"LCWG1", u"LCTX1", u"CORR_STWG1", u"CORR_STTX1", u"CORR_LCWG1",
            u"CORR_LCTX1" } },
    { u"STATE2", u"STATE_LN2",
        { u"STWG2", u"STTX2", u"LCWG2", u"LCTX2", u"CORR_STWG2", u"CORR_STTX2", u"CORR_LCWG2",
            u"CORR_LCTX2" } },
};
const char16_t* const w3cColumns[] = { u"STWGS_LN1", u"STTX_LN1", u"LOCWG_LN1", u"LOCTX_LN1", u"CORR_STWG",
    u"CORR_STTX", u"CORR_LCWG", u"CORR_LCTX" };

} // namespace

QStringList w3cStates(int payer, const QString& year)
{
    QStringList columns;
    for (const W2CStateLine& line : w2cStateLines)
        columns << QString::fromUtf16(line.state);
    return stateList(W3CStateSpec(year, {}), columns, payer);
}

QStringList w3cStateAmountColumns()
{
    QStringList columns;
    for (const char16_t* c : w3cColumns)
        columns << QString::fromUtf16(c);
    return columns;
}

TotalsSpec W3CStateSpec(const QString& year, const QString& state)
{
    TotalsSpec spec;
    spec.table = u"W2C"_s;
    spec.payerColumn = u"COMPFEDID"_s;
    spec.finished = Condition { u"YEAR"_s, { u"X"_s } };
    spec.filters << Condition { u"YR_CORR"_s, { year } };
    Total forms { u"FORMCOUNT"_s, Total::Count, {} };
    QList<Total> totals;
    for (const char16_t* c : w3cColumns)
        totals << Total { QString::fromUtf16(c), Total::Amount, {} };
    for (const W2CStateLine& line : w2cStateLines) {
        const std::optional<Condition> when
            = stateLineCondition(QString::fromUtf16(line.state), state, forms, u"EE_SSN"_s);
        for (int i = 0; i < 8; ++i)
            totals[i].terms << Term { QString::fromUtf16(line.amounts[i]), when };
    }
    spec.totals << forms << totals;
    return spec;
}

W3CStateLine w3cStateLine(int payer, const QString& year, const QString& state)
{
    W3CStateLine line;
    const QString chosen = state.trimmed();
    std::tie(line.state, line.stateId) = payerStateId(payer, chosen);
    // The number reported before comes from the forms' own line of the state, finished or not.
    if (!chosen.isEmpty()) {
        for (const W2CStateLine& l : w2cStateLines) {
            const QVariant id
                = DbRoutines::scalar(u"SELECT %1 FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ? AND %2 = ? "
                                     "AND COALESCE(%1, '') <> '' ORDER BY rowid LIMIT 1"_s.arg(
                                         vexa::db::quoteIdent(QString::fromUtf16(l.stateId)),
                                         vexa::db::quoteIdent(QString::fromUtf16(l.state))),
                    { payer, year, chosen });
            if (!id.isNull()) {
                line.incorrectStateId = id.toString();
                break;
            }
        }
    }
    const Totals totals = computeTotals(W3CStateSpec(year, chosen), payer);
    line.ok = totals.ok;
    line.forms = totals[u"FORMCOUNT"_s];
    for (const QString& c : w3cStateAmountColumns())
        line.amounts.insert(c, totals[c]);
    return line;
}

bool deleteW3C(int payer, const QString& year)
{
    const vexa::forms::FormDescriptor* w2c = vexa::forms::findFormByTable(u"W2C"_s);
    auto tx = dbObj().transaction();
    const QString recompute
        = u"UPDATE PERSON SET %1 = CASE WHEN EXISTS (SELECT 1 FROM W2C WHERE W2C.COMPFEDID = "
          u"PERSON.COMPANYID "
          "AND W2C.PERSID = PERSON.PERSID AND W2C.%2 = 'X' AND COALESCE(W2C.%3, '') <> 'X') THEN -1 ELSE 0 "
          "END "
          "WHERE COMPANYID = ?"_s.arg(vexa::db::quoteIdent(w2c->switchColumn),
              vexa::db::quoteIdent(w2c->party.finished), vexa::db::quoteIdent(w2c->party.voidMark));
    const QList<vexa::forms::PlannedStatement> plan {
        { u"W2C"_s, u"DELETE FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ?"_s, { payer, year },
            u"Delete Related W2C"_s },
        { u"W3C"_s, u"DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?"_s, { payer, year },
            u"Delete W3C"_s },
        { u"PERSON"_s, recompute, { payer }, u"ReSet W2C Switch"_s },
    };
    return vexa::forms::runPlan(plan) && tx.commit();
}

} // namespace modW3C
