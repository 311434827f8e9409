/*
 * Derives a payer's W-3C row of one corrected year from the payer's W-2C forms, and deletes that
 * row together with its forms. The column tables at the top drive the work: the spec functions
 * turn them into a TotalsSpec, computeTotals sums the forms by it, and the sums pass through
 * W3CSums into the Assignments that are written. storeW3C goes from the reads to the commit, while
 * w3cSums and w3cStateLine take figures by the same specs and write nothing. The names of the
 * totals are also the W3C column names (the state section's behind a prefix in the row spec), so
 * specs and column lists have to change together.
 */
#include "transmittals/modW3C.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/TaxYear.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/PartyPropagation.h"
#include "payers/KindMarks.h"
#include "payers/PayerPropagation.h"
#include "platform/db/TableDef.h"

#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;
using vexa::transmittals::Totals;

namespace modW3C {

namespace {

// The W-2C's state lines: the state reported before, the payer's number reported, the correct state,
// and the amounts in the order of the W-3C columns below, the four reported before then the four
// correct ones.
struct W2CStateLine {
    const char16_t* state;
    const char16_t* stateId;
    const char16_t* correctState;
    // Position i is summed into w3cColumns[i], so the two orders must stay the same.
    const char16_t* amounts[8];
};
const W2CStateLine w2cStateLines[] = {
    { u"STATE1", u"STATE_LN1", u"CORR_STATE1",
        { u"STWG1", u"STTX1", u"LCWG1", u"LCTX1", u"CORR_STWG1", u"CORR_STTX1", u"CORR_LCWG1",
            u"CORR_LCTX1" } },
    { u"STATE2", u"STATE_LN2", u"CORR_STATE2",
        { u"STWG2", u"STTX2", u"LCWG2", u"LCTX2", u"CORR_STWG2", u"CORR_STTX2", u"CORR_LCWG2",
            u"CORR_LCTX2" } },
};
// Positions 0 to 3 of the amounts are taken by the state reported before, 4 to 7 by the correct
// state.
constexpr int previousAmounts = 4;
const char16_t* const w3cColumns[] = { u"STWGS_LN1", u"STTX_LN1", u"LOCWG_LN1", u"LOCTX_LN1", u"CORR_STWG",
    u"CORR_STTX", u"CORR_LCWG", u"CORR_LCTX" };

// The W-3C totals and the W-2C columns they sum, previously reported then correct.
struct AmountPair {
    // `previous` and `correct` name the W3C columns, and the totals too; the two `...Column`
    // fields name the W2C columns summed into them.
    const char16_t *previous, *previousColumn, *correct, *correctColumn;
};
// The names differ between the tables in places, so both are kept: W3C's CORR_FDTX is the sum of
// W2C's CORR_TXWH, and ADV_EIC that of ADV_PMT.
const AmountPair amountPairs[] = {
    { u"WAGES", u"WAGES", u"CORR_WAGE", u"CORR_WAGE" },
    { u"FEDTX_WH", u"FEDTX_WH", u"CORR_FDTX", u"CORR_TXWH" },
    { u"SS_WAGES", u"SS_WAGES", u"CORR_SSWG", u"CORR_SSWG" },
    { u"SSTX_WH", u"SSTX_WH", u"CORR_SSTX", u"CORR_SSTX" },
    { u"MED_WAGES", u"MED_WAGES", u"CORR_MED", u"CORR_MED" },
    { u"MEDTX_WH", u"MEDTX_WH", u"CORR_MTAX", u"CORR_MTAX" },
    { u"SS_TIPS", u"SS_TIPS", u"CORR_SSTP", u"CORR_SSTP" },
    { u"ALLOC_TPS", u"ALLOC_TPS", u"CORR_ALLO", u"CORR_ALLO" },
    { u"ADV_EIC", u"ADV_PMT", u"CORR_EIC", u"CORR_ADV" },
    { u"DEP_CARE", u"DEPENDENT", u"CORR_DEP", u"CORR_DEPEND" },
    { u"NON_PLAN", u"NONQUALIFIED", u"CORR_NON", u"CORR_NON" },
};

// Box 12's lines on one side: code column, amount column.
QList<std::pair<QString, QString>> box12Lines(const QString& prefix)
{
    QList<std::pair<QString, QString>> lines;
    // With the prefix "CORR_" the first pair is CORR_CODE12A with CORR_AMT12A; with an empty one
    // it is CODE12A with AMT12A.
    for (const char16_t* l : { u"A", u"B", u"C", u"D" })
        lines << std::pair { prefix + u"CODE12"_s + QString::fromUtf16(l),
            prefix + u"AMT12"_s + QString::fromUtf16(l) };
    return lines;
}

} // namespace

const QList<std::pair<QString, QString>>& w3cAmountPairs()
{
    static const QList<std::pair<QString, QString>> pairs = [] {
        QList<std::pair<QString, QString>> p;
        for (const AmountPair& a : amountPairs)
            p << std::pair { QString::fromUtf16(a.previous), QString::fromUtf16(a.correct) };
        // The box 12 pairs are added by hand because no single W-2C column holds them: W3CSpec
        // picks their amounts by code from four lines. The names here must be the ones it gives
        // those sums.
        p << std::pair { u"CODE1"_s, u"CORR_CODE1"_s } << std::pair { u"HIRE_WAGE"_s, u"CORR_HIRE_WAGE"_s };
        return p;
    }();
    return pairs;
}

std::pair<QString, QString> formatPair(qint64 previous, qint64 correct)
{
    // A pair is blank only as a whole. 125050 and 0 cents give "1250.50" and "0.00", so a
    // correction down to zero still shows, while 0 and 0 give two empty strings.
    if (previous == 0 && correct == 0)
        return {};
    const auto shown
        = [](qint64 cents) { return vexa::forms::Cents::format(cents, vexa::forms::Cents::plain); };
    return { shown(previous), shown(correct) };
}

TotalsSpec W3CSpec(const QString& year)
{
    TotalsSpec spec;
    spec.table = u"W2C"_s;
    spec.payerColumn = u"COMPFEDID"_s;
    // A finished form is one with an X in YEAR; the year being corrected is in YR_CORR.
    spec.finished = Condition { u"YEAR"_s, { u"X"_s } };
    spec.filters << Condition { u"YR_CORR"_s, { year } };
    spec.totals << count(u"FORMCOUNT"_s);
    for (const AmountPair& a : amountPairs) {
        spec.totals << amount(QString::fromUtf16(a.previous), QString::fromUtf16(a.previousColumn));
        spec.totals << amount(QString::fromUtf16(a.correct), QString::fromUtf16(a.correctColumn));
    }
    const QStringList deferred = taxyear::deferredCompensationCodes();
    // Each side goes by its own code column. A line whose CODE12A is CC and whose CORR_CODE12A is
    // another code adds AMT12A to HIRE_WAGE and leaves CORR_HIRE_WAGE alone.
    spec.totals << codeSum(u"CODE1"_s, deferred, box12Lines({}))
                << codeSum(u"CORR_CODE1"_s, deferred, box12Lines(u"CORR_"_s))
                << codeSum(u"HIRE_WAGE"_s, { u"CC"_s }, box12Lines({}))
                << codeSum(u"CORR_HIRE_WAGE"_s, { u"CC"_s }, box12Lines(u"CORR_"_s));
    return spec;
}

namespace {

// A state as the W-2Cs store its code: trimmed, in capitals.
QString stateCode(const QString& state)
{
    return state.trimmed().toUpper();
}

// The payer's number in the state and the number his forms reported before there, from the forms' own
// line of the state, finished or not: the first form of his recipients' order that reports one (the
// order of his forms' index, so that the look-up stops at that form, never sorting all his forms).
// False when a read failed.
bool setStateNumbers(W3CStateLine& line, int payer, const QString& year, const QString& state)
{
    const QString chosen = stateCode(state);
    // Set before the first read, because w3cSums and w3cStateLine build their spec from this code
    // once the function has succeeded.
    line.code = chosen;
    const std::optional<std::pair<QString, QString>> id = payerStateId(payer, chosen);
    if (!id)
        return false;
    std::tie(line.state, line.stateId) = *id;
    // Figures of every state together belong to no one state, so no number reported before is
    // looked up.
    if (chosen.isEmpty())
        return true;
    // The first state line is searched through all the forms of the year before the second is
    // tried, so a number in STATE_LN1 of a late form wins over one in STATE_LN2 of an early form.
    // The match is on the state reported before, since that is the state the old number stands
    // beside.
    for (const W2CStateLine& l : w2cStateLines) {
        std::optional<QString> id;
        if (!DbRoutines::readSnap(
                u"SELECT %1 FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ? AND UPPER(TRIM(%2)) = ? "
                "AND COALESCE(%1, '') <> '' ORDER BY PERSID, ID_CLIENT, rowid LIMIT 1"_s.arg(
                    vexa::db::quoteIdent(QString::fromUtf16(l.stateId)),
                    vexa::db::quoteIdent(QString::fromUtf16(l.state))),
                { payer, year, chosen }, [&](vexa::db::Recordset& rs) {
                    // No row leaves `id` unset, which sends the search on to the next state line;
                    // only a failed read ends it with false.
                    if (!rs.Eof())
                        id = DbRoutines::text(rs, QString::fromUtf16(l.stateId));
                }))
            return false;
        if (id) {
            line.incorrectStateId = *id;
            break;
        }
    }
    return true;
}

// The state line's figures from W3CStateSpec's totals read under names that start with `prefix`.
void setStateFigures(W3CStateLine& line, const Totals& totals, const QString& prefix = {})
{
    // The prefix is empty for a spec of the state alone, and kW3CStateSums where the state's
    // totals share one read with the federal ones.
    line.ok = totals.ok;
    line.forms = totals[prefix + u"FORMCOUNT"_s];
    for (const QString& c : w3cStateAmountColumns())
        line.amounts.insert(c, totals[prefix + c]);
}

// The sums' figures from W3CRowSpec's totals.
void setSumsFigures(W3CSums& sums, const Totals& totals)
{
    setStateFigures(sums.state, totals, QString::fromUtf16(kW3CStateSums));
    // Two counts are kept apart: with ten finished forms of which three name the state,
    // `sums.forms` is 10 and `sums.state.forms` is 3. The row's FORMCOUNT is the first.
    sums.forms = totals[u"FORMCOUNT"_s];
    for (const auto& [previous, correct] : w3cAmountPairs()) {
        sums.federal.insert(previous, totals[previous]);
        sums.federal.insert(correct, totals[correct]);
    }
}

// The state section as setSums stores it.
void setStateSection(vexa::forms::Assignments& a, const W3CStateLine& line)
{
    // The code is stored, not the spelling of the payer's state ID row in `line.state`; storeW3C
    // reads it back from here to know which state the row keeps.
    a.set(u"E_STATE"_s, line.code);
    a.set(u"E_ID_LN1"_s, line.stateId);
    a.set(u"INCOR_STATE_ID"_s, line.incorrectStateId);
    const QStringList columns = w3cStateAmountColumns();
    // The eight columns hold four previous amounts and then the four correct ones, so column i
    // pairs with i + 4: STWGS_LN1 with CORR_STWG.
    const qsizetype pairs = columns.size() / 2;
    for (qsizetype i = 0; i < pairs; ++i) {
        const QString& previous = columns[i];
        const QString& correct = columns[i + pairs];
        const auto [p, c] = formatPair(line.amounts.value(previous), line.amounts.value(correct));
        a.set(previous, p);
        a.set(correct, c);
    }
}

} // namespace

StoreResult storeW3C(int payer, const QString& year)
{
    using vexa::forms::Assignments;
    using vexa::forms::PlannedStatement;
    auto tx = dbObj().transaction();
    QList<qint64> rows;
    QString storedState;
    if (!DbRoutines::readSnap(
            u"SELECT rowid, E_STATE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ? ORDER BY rowid"_s,
            { payer, year }, [&](vexa::db::Recordset& rs) {
                // The state is taken before the loop moves on, so it is that of the lowest rowid,
                // the same row an update keeps.
                if (!rs.Eof())
                    storedState = DbRoutines::text(rs, u"E_STATE"_s);
                for (; !rs.Eof(); rs.MoveNext())
                    rows << rs.value(0).toLongLong();
            }))
        return StoreResult::Failed;
    // Forms of a payer the program no longer knows count nowhere: the row goes.
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer);
    // Left untouched for an unknown payer: the code relies on a fresh Totals having no rows, which
    // leads to the deletion below.
    Totals totals;
    std::optional<QString> state;
    if (company) {
        state = keptState(payer, year, storedState);
        if (!state)
            return StoreResult::Failed;
        // The federal boxes and the state section come from one read, so they describe the same
        // forms.
        totals = computeTotals(W3CRowSpec(year, *state), payer);
        if (!totals.ok)
            return StoreResult::Failed;
    }
    const vexa::forms::RowKey payerAndYear { { u"COMPFEDID"_s, u"YR_CORR"_s }, { payer, year } };
    QList<PlannedStatement> plan;
    StoreResult result;
    if (totals.rows == 0) {
        if (rows.isEmpty())
            return tx.commit() ? StoreResult::NoRow : StoreResult::Failed;
        // Keyed by payer and year instead of rowid, so duplicate rows go as well.
        plan << vexa::forms::deleteRows(u"W3C"_s, payerAndYear, u"Delete W3C record"_s);
        result = StoreResult::Deleted;
    } else {
        // Reaching this branch takes at least one counted row, which only computeTotals can give,
        // so `company` and `state` both hold a value here.
        Assignments a;
        a.set(u"YR_CORR"_s, year);
        setPayerBoxes(a, *company);
        // The count, the federal boxes and the state section follow the forms: the section that of the
        // state the row keeps, every state's together where it keeps none.
        W3CSums sums;
        if (!setStateNumbers(sums.state, payer, year, *state))
            return StoreResult::Failed;
        // Has to follow setStateNumbers, which fills the code and the numbers; this adds the
        // count, the amounts and `ok` to the same line.
        setSumsFigures(sums, totals);
        setSums(a, sums);
        if (rows.isEmpty()) {
            // The contact is the payer's until the W-3C screen types its own.
            const QVariant fax
                = DbRoutines::scalar(u"SELECT Fax FROM COMPANY WHERE COMPANYID = ?"_s, { payer });
            a.set(u"COMPFEDID"_s, payer);
            a.set(u"CONTACT"_s, company->contact);
            a.set(u"PHONE"_s, company->phone);
            a.set(u"FAX"_s, fax.isNull() ? QString() : fax.toString());
            a.set(u"EMAIL"_s, company->email);
            // The placeholders are built from the same column list as the names, and `a.values`
            // runs in that order, so the three stay matched by position.
            QStringList columns, marks;
            for (const QString& c : a.columns) {
                columns << vexa::db::quoteIdent(c);
                marks << u"?"_s;
            }
            plan << PlannedStatement { u"W3C"_s,
                u"INSERT INTO W3C (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s)),
                a.values, u"Insert Into W3C"_s };
            result = StoreResult::Inserted;
        } else {
            // Only the columns in `a` are written, and the contact was not added to it on this
            // path, so what was typed there survives.
            plan << vexa::forms::updateRows(
                u"W3C"_s, a, { { u"rowid"_s }, { rows.first() } }, u"Update W3C"_s);
            if (rows.size() > 1)
                plan << PlannedStatement { u"W3C"_s,
                    u"DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ? AND rowid <> ?"_s,
                    { payer, year, rows.first() }, u"Delete extra W3C"_s };
            result = StoreResult::Updated;
        }
    }
    // A plan that fails returns before the commit, so none of its statements is committed here.
    if (!vexa::forms::runPlan(plan) || !tx.commit())
        return StoreResult::Failed;
    return result;
}

std::optional<QString> keptState(int payer, const QString& year, const QString& state)
{
    const QString code = stateCode(state);
    if (code.isEmpty())
        return code;
    // Four comparisons come out of this, the previous and the correct state of both lines. No
    // finished mark is asked for, so an unfinished form is enough to keep the state.
    QStringList named;
    for (const W2CStateLine& line : w2cStateLines)
        for (const char16_t* column : { line.state, line.correctState })
            named << u"UPPER(TRIM(%1)) = ?"_s.arg(vexa::db::quoteIdent(QString::fromUtf16(column)));
    const std::optional<bool> found = DbRoutines::readsARow(
        u"SELECT 1 FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ? AND (%1) LIMIT 1"_s.arg(
            named.join(u" OR "_s)),
        QVariantList { payer, year } + QVariantList(named.size(), code));
    if (!found)
        return std::nullopt;
    // An empty string means that no form names the state, and the row then goes over to every
    // state's figures; nullopt is kept for a failed read, so that an error does not wipe the
    // state.
    return *found ? code : QString();
}

W3CSums w3cSums(int payer, const QString& year, const QString& state)
{
    W3CSums sums;
    // If the numbers cannot be read nothing is summed, and `ok` keeps its false. The state is
    // taken as asked, without keptState's check.
    if (setStateNumbers(sums.state, payer, year, state))
        setSumsFigures(sums, computeTotals(W3CRowSpec(year, sums.state.code), payer));
    return sums;
}

void setSums(vexa::forms::Assignments& a, const W3CSums& sums)
{
    a.set(u"FORMCOUNT"_s, sums.forms);
    // Both columns are set even when the pair is blank, so an update clears boxes whose forms no
    // longer give an amount.
    for (const auto& [previous, correct] : w3cAmountPairs()) {
        const auto [p, c] = formatPair(sums.federal.value(previous), sums.federal.value(correct));
        a.set(previous, p);
        a.set(correct, c);
    }
    setStateSection(a, sums.state);
}

void setPayerBoxes(vexa::forms::Assignments& a, const modCompany::PayerCopy& company)
{
    a.set(u"E_NAME"_s, company.name);
    a.set(u"E_NAME2"_s, company.name2);
    a.set(u"E_ADDRLN1"_s, company.address1);
    a.set(u"E_ADDRLN2"_s, company.address2);
    a.set(u"E_CSZ"_s, company.csz);
    a.set(u"E_FEDIDNO"_s, company.ein);
    const vexa::forms::Assignments marks
        = modCompany::kindMarks(company.type, company.kind, modCompany::MarkTable::W3C);
    // Columns and values are parallel lists; the marks must be appended to both in the same order.
    a.columns << marks.columns;
    a.values << marks.values;
}

bool isW3CPayerColumn(const QString& column)
{
    // The decided marks are those a payer of no type and kind empties; the sick pay mark is not one.
    static const QStringList payers = [] {
        // Running setPayerBoxes on an empty payer yields the list, so a box added there is covered
        // here without a second edit.
        vexa::forms::Assignments a;
        setPayerBoxes(a, modCompany::PayerCopy {});
        return a.columns;
    }();
    return payers.contains(column);
}

bool isW3CSummedColumn(const QString& column)
{
    static const QStringList summed = [] {
        // Unlike the payer's columns, these are listed by hand: a fixed column added to setSums or
        // setStateSection has to be added here too, or a screen's save could overwrite it.
        QStringList c { u"FORMCOUNT"_s, u"E_STATE"_s, u"E_ID_LN1"_s, u"INCOR_STATE_ID"_s };
        for (const auto& [previous, correct] : w3cAmountPairs())
            c << previous << correct;
        return c + w3cStateAmountColumns();
    }();
    return summed.contains(column);
}

std::optional<QStringList> w3cStates(int payer, const QString& year)
{
    QStringList columns;
    for (const W2CStateLine& line : w2cStateLines)
        columns << QString::fromUtf16(line.state) << QString::fromUtf16(line.correctState);
    // The spec with an empty state serves only to say which table, payer and year to look in; the
    // four columns say where the states stand.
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
    // Table, payer column, finished mark and year filter must equal W3CSpec's: W3CRowSpec takes
    // over just the totals from here and runs them under that spec's conditions.
    spec.table = u"W2C"_s;
    spec.payerColumn = u"COMPFEDID"_s;
    spec.finished = Condition { u"YEAR"_s, { u"X"_s } };
    spec.filters << Condition { u"YR_CORR"_s, { year } };
    Total forms { u"FORMCOUNT"_s, Total::Count, {} };
    QList<Total> totals;
    for (const char16_t* c : w3cColumns)
        totals << Total { QString::fromUtf16(c), Total::Amount, {} };
    for (const W2CStateLine& line : w2cStateLines) {
        // A corrected line may move its amounts to another state; a row that keeps no correct state
        // (one an earlier version stored, or an import) corrects the state reported before.
        const QString previousState = QString::fromUtf16(line.state);
        // The codes are read as the state code reader reads them (trimmed, letter case aside): a file
        // whose older rows were not mended yet (its start was held off by another program) names
        // its padded states all the same.
        const std::optional<Condition> previous
            = stateLineCondition(previousState, state, forms, u"EE_SSN"_s);
        const std::optional<Condition> correct = stateLineCondition(
            QString::fromUtf16(line.correctState), state, forms, u"EE_SSN"_s, previousState);
        // A line with STATE1 NY, CORR_STATE1 NJ, STWG1 1000.00 and CORR_STWG1 1200.00 gives NY
        // 1000.00 in STWGS_LN1 and nothing in CORR_STWG; for NJ it is nothing and 1200.00. With
        // CORR_STATE1 blank, both amounts go to NY.
        for (int i = 0; i < 8; ++i)
            totals[i].terms << Term { QString::fromUtf16(line.amounts[i]),
                i < previousAmounts ? previous : correct };
    }
    // `forms` was handed to stateLineCondition for both lines, so it joins the totals only after
    // the loop.
    spec.totals << forms << totals;
    return spec;
}

W3CStateLine w3cStateLine(int payer, const QString& year, const QString& state)
{
    W3CStateLine line;
    if (setStateNumbers(line, payer, year, state))
        setStateFigures(line, computeTotals(W3CStateSpec(year, line.code), payer));
    return line;
}

TotalsSpec W3CRowSpec(const QString& year, const QString& state)
{
    TotalsSpec spec = W3CSpec(year);
    for (Total total : W3CStateSpec(year, state).totals) {
        // Both specs have a total named FORMCOUNT; the prefix keeps the state's count apart from
        // that of all forms.
        total.name.prepend(QString::fromUtf16(kW3CStateSums));
        spec.totals << total;
    }
    return spec;
}

std::optional<QString> deleteW3CQuestion(int payer, const QString& year)
{
    // Counts finished and unfinished forms alike, because deleteW3C removes both.
    const QVariant n = DbRoutines::scalar(
        u"SELECT COUNT(*) FROM W2C WHERE COMPFEDID = ? AND YR_CORR = ?"_s, { payer, year });
    if (!n.isValid())
        return std::nullopt;
    const int forms = n.toInt();
    return u"Are you sure to delete this W3C record and its related W2C forms?\r\nThe W-3C of %1 goes with "
           u"its "
           "%2 W-2C form%3 of %1; the W-2Cs and W-3Cs of other years stay."_s.arg(year)
               .arg(forms)
               .arg(forms == 1 ? QString() : u"s"_s);
}

bool deleteW3C(int payer, const QString& year)
{
    const vexa::forms::FormDescriptor* w2c = vexa::forms::findFormByTable(u"W2C"_s);
    auto tx = dbObj().transaction();
    // A recipient's switch becomes -1 while a finished W-2C that is not void remains, and 0
    // otherwise. The year is not part of the test, so someone whose form of another year stays
    // keeps the mark.
    const QString recompute
        = u"UPDATE PERSON SET %1 = CASE WHEN EXISTS (SELECT 1 FROM W2C WHERE W2C.COMPFEDID = "
          u"PERSON.COMPANYID "
          "AND W2C.PERSID = PERSON.PERSID AND W2C.%2 = 'X' AND COALESCE(W2C.%3, '') <> 'X') THEN -1 ELSE 0 "
          "END "
          "WHERE COMPANYID = ?"_s.arg(vexa::db::quoteIdent(w2c->switchColumn),
              vexa::db::quoteIdent(w2c->party.finished), vexa::db::quoteIdent(w2c->party.voidMark));
    // The order matters: the switches are computed from what is left in W2C, so the forms must be
    // gone before the PERSON statement runs.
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
