#include "transmittals/modW3.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/TaxYear.h"
#include "forms/records/PartyPropagation.h"
#include "payers/KindMarks.h"
#include "payers/PayerPropagation.h"

#include <set>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;
using vexa::forms::Assignments;
using vexa::forms::PlannedStatement;

namespace modW3 {

namespace {

// The W-3 amount columns and the W-2 columns they total.
const std::pair<const char16_t*, const char16_t*> amountColumns[] = {
    { u"WAGES", u"WAGES" },
    { u"FEDTX_WH", u"FEDTX_WH" },
    { u"SS_WAGES", u"SS_WAGES" },
    { u"SSTX_WH", u"SSTX_WH" },
    { u"MED_WAGES", u"MED_WAGES" },
    { u"MEDTX_WH", u"MEDTX_WH" },
    { u"SS_TIPS", u"SS_TIPS" },
    { u"ALLOC_TPS", u"ALLOC_TIPS" },
    { u"ADV_EIC", u"ADV_EIC" },
    { u"DEP_BENF", u"DEP_BENF" },
    { u"NON_PLAN", u"NON_AMT" },
};

// The W-2's box 12 lines: code column, amount column (the first line's amount is named apart).
const QList<std::pair<QString, QString>> box12Lines {
    { u"BX13_COD1"_s, u"BX13_AMT1"_s },
    { u"BX13_COD2"_s, u"BOX13_LN2"_s },
    { u"BX13_COD3"_s, u"BOX13_LN3"_s },
    { u"BX13_COD4"_s, u"BOX13_LN4"_s },
};

// The W-2's state lines: state, state wages, state tax, local wages, local tax.
struct W2StateLine {
    const char16_t* state;
    const char16_t* stateWages;
    const char16_t* stateTax;
    const char16_t* localWages;
    const char16_t* localTax;
};
const W2StateLine w2StateLines[] = {
    { u"STATE_LN1", u"STWGS_LN1", u"STTX_LN1", u"LOCWG_LN1", u"LOCTX_LN1" },
    { u"STATE_LN2", u"STWGS_LN2", u"STTX_LN2", u"LOCWG_LN2", u"LOCTX_LN2" },
};

QString efileValue(FilingMethod method)
{
    return method == FilingMethod::EFile ? u"Y"_s : u"N"_s;
}

TotalsSpec w2Spec(FilingMethod method)
{
    TotalsSpec spec;
    spec.table = u"W2"_s;
    spec.payerColumn = u"COMPFEDID"_s;
    spec.finished = Condition { u"YEAR"_s, { u"X"_s } };
    if (method != FilingMethod::All)
        spec.method = Condition { u"EFILE"_s, { efileValue(method) } };
    return spec;
}

PlannedStatement statement(const QString& sql, const QVariantList& params, const QString& label)
{
    return { u"W3"_s, sql, params, label };
}

// The payer's stored rows of the method, oldest first.
QList<qint64> storedRows(int payer, FilingMethod method)
{
    QList<qint64> rows;
    DbRoutines::readSnap(u"SELECT rowid FROM W3 WHERE COMPFEDID = ? AND FILING = ? ORDER BY rowid"_s,
        { payer, filingCode(method) }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                rows << rs.value(0).toLongLong();
        });
    return rows;
}

} // namespace

QString filingCode(FilingMethod method)
{
    switch (method) {
    case FilingMethod::Paper:
        return u"P"_s;
    case FilingMethod::EFile:
        return u"E"_s;
    case FilingMethod::All:
        break;
    }
    return {};
}

std::optional<FilingMethod> methodOfFiling(const QString& filing)
{
    const QString f = filing.toUpper();
    if (f == u"P"_s)
        return FilingMethod::Paper;
    if (f == u"E"_s)
        return FilingMethod::EFile;
    return std::nullopt;
}

QStringList w3AmountColumns()
{
    QStringList columns;
    for (const auto& [w3, w2] : amountColumns)
        columns << QString::fromUtf16(w3);
    return columns << u"DEF_COMP"_s << u"SICKPAYTX"_s;
}

TotalsSpec W3Spec(FilingMethod method)
{
    TotalsSpec spec = w2Spec(method);
    spec.totals << count(u"TOT_FORMS"_s, u"WAGES"_s);
    for (const auto& [w3, w2] : amountColumns)
        spec.totals << amount(QString::fromUtf16(w3), QString::fromUtf16(w2));
    spec.totals << codeSum(u"DEF_COMP"_s, taxyear::deferredCompensationCodes(), box12Lines);
    spec.totals << amount(u"SICKPAYTX"_s, u"FEDTX_WH"_s, Condition { u"SICKPAY"_s, { u"X"_s } });
    return spec;
}

Totals computeW3Totals(int payer, FilingMethod method)
{
    return computeTotals(W3Spec(method), payer);
}

namespace {

// The six state columns of a stored row: the only state the forms of the method name, its number and
// its figures; with none or several, blanks where the state and its number go and every state's
// figures.
Assignments stateLineColumns(const W3StateLine& line, bool one)
{
    Assignments a;
    a.set(u"STATE_1"_s, one ? line.state : u" "_s);
    a.set(u"STATE_LN1"_s, one ? line.stateId : u"     "_s);
    a.set(u"STATEWAGE"_s, formatAmount(line.stateWages));
    a.set(u"STATETAX"_s, formatAmount(line.stateTax));
    a.set(u"LOCALWAGE"_s, formatAmount(line.localWages));
    a.set(u"LOCALTAX"_s, formatAmount(line.localTax));
    return a;
}

// The same from the method's forms, read here. Nothing when a read failed: no blank line stands for a
// payer whose states were not read.
std::optional<Assignments> storedStateLine(int payer, FilingMethod method)
{
    bool one = false;
    const std::optional<W3StateLine> formsLine = w3FormsStateLine(payer, method, one);
    if (!formsLine)
        return std::nullopt;
    return stateLineColumns(*formsLine, one);
}

// What every recomputation writes into the row: the count, the names and address, the amounts, the
// contact, and the state line. Box d is the user's once the row exists (a row made new starts from the
// payer's location code, below), so no recomputation writes it.
std::optional<Assignments> recomputed(int payer, FilingMethod method, const modCompany::PayerCopy& company,
    const Totals& totals, const W3Figures* read)
{
    const QVariant fax = DbRoutines::scalar(u"SELECT Fax FROM COMPANY WHERE COMPANYID = ?"_s, { payer });
    const std::optional<Assignments> stateLine
        = read ? stateLineColumns(read->formsLine, read->oneState) : storedStateLine(payer, method);
    if (!stateLine)
        return std::nullopt;
    Assignments a;
    a.set(u"TOT_FORMS"_s, totals[u"TOT_FORMS"_s]);
    a.set(u"E_NAME"_s, company.name);
    a.set(u"E_NAME2"_s, company.name2);
    a.set(u"E_ADDRLN1"_s, company.address1);
    a.set(u"E_ADDRLN2"_s, company.address2);
    a.set(u"E_CSZ"_s, company.csz);
    for (const QString& column : w3AmountColumns())
        a.set(column, formatAmount(totals[column]));
    a.set(u"CONTACT_NAME"_s, company.contact);
    a.set(u"EMAIL"_s, company.email);
    a.set(u"PHONE"_s, company.phone);
    a.set(u"FAX"_s, fax.isNull() ? QString() : fax.toString());
    for (qsizetype i = 0; i < stateLine->columns.size(); ++i)
        a.set(stateLine->columns[i], stateLine->values[i]);
    return a;
}

// storeW3, with the figures of the method's forms read already (`read`), or read here.
StoreResult storeRow(int payer, FilingMethod method, const W3Figures* read)
{
    if (method == FilingMethod::All)
        return StoreResult::ViewOnly;
    auto tx = dbObj().transaction();
    // Forms of a payer the program no longer knows count nowhere: the row goes.
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer);
    Totals totals;
    if (company) {
        totals = read ? read->totals : computeW3Totals(payer, method);
        if (!totals.ok)
            return StoreResult::Failed;
    }
    const QList<qint64> rows = storedRows(payer, method);
    const QString filing = filingCode(method);

    QList<PlannedStatement> plan;
    StoreResult result;
    if (totals.rows == 0) {
        if (rows.isEmpty())
            return tx.commit() ? StoreResult::NoRow : StoreResult::Failed;
        plan << statement(
            u"DELETE FROM W3 WHERE COMPFEDID = ? AND FILING = ?"_s, { payer, filing }, u"Delete W3 record"_s);
        result = StoreResult::Deleted;
    } else {
        std::optional<Assignments> a = recomputed(payer, method, *company, totals, read);
        if (!a)
            return StoreResult::Failed;
        if (rows.isEmpty()) {
            a->set(u"COMPFEDID"_s, payer);
            a->set(u"FILING"_s, filing);
            a->set(u"E_FEDID"_s, company->ein);
            a->set(u"ESTAB_NUM"_s, company->officeCode);
            QStringList columns, marks;
            for (const QString& c : a->columns) {
                columns << vexa::db::quoteIdent(c);
                marks << u"?"_s;
            }
            plan << statement(
                u"INSERT INTO W3 (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s)),
                a->values, u"Insert Into W3"_s);
            result = StoreResult::Inserted;
        } else {
            plan << vexa::forms::updateRows(
                u"W3"_s, *a, { { u"rowid"_s }, { rows.first() } }, u"Update W3"_s);
            if (rows.size() > 1) {
                plan << statement(u"DELETE FROM W3 WHERE COMPFEDID = ? AND FILING = ? AND rowid <> ?"_s,
                    { payer, filing, rows.first() }, u"Delete extra W3"_s);
            }
            result = StoreResult::Updated;
        }
        plan << vexa::forms::updateRows(u"W3"_s,
            modCompany::kindMarks(company->type, company->kind, modCompany::MarkTable::W3),
            vexa::forms::payerRows(payer), u"W3 Payer Kinds"_s);
    }
    if (!vexa::forms::runPlan(plan) || !tx.commit())
        return StoreResult::Failed;
    return result;
}

} // namespace

StoreResult storeW3(int payer, FilingMethod method)
{
    return storeRow(payer, method, nullptr);
}

bool storeW3Rows(int payer)
{
    auto tx = dbObj().transaction();
    for (const FilingMethod method : { FilingMethod::Paper, FilingMethod::EFile })
        if (storeW3(payer, method) == StoreResult::Failed)
            return false;
    return tx.commit();
}

bool storeW3RowsOfStateIds(const QString& taxNumber)
{
    auto tx = dbObj().transaction();
    QList<int> payers;
    if (!DbRoutines::readSnap(u"SELECT COMPANYID FROM COMPANY WHERE Comp_ID = ? UNION "
                              "SELECT COMPFEDID FROM W2 WHERE FEDERALID = ? ORDER BY 1"_s,
            { taxNumber, taxNumber }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    payers << rs.value(0).toInt();
            }))
        return false;
    for (const int payer : std::as_const(payers))
        if (!storeW3Rows(payer))
            return false;
    return tx.commit();
}

// ---- The state line ----------------------------------------------------------------------------

QStringList w3StateColumns()
{
    QStringList columns;
    for (const W2StateLine& line : w2StateLines)
        columns << QString::fromUtf16(line.state);
    return columns;
}

std::optional<QStringList> w3States(int payer, FilingMethod method)
{
    return stateList(w2Spec(method), w3StateColumns(), payer);
}

TotalsSpec W3StateSpec(FilingMethod method, const QString& state)
{
    TotalsSpec spec = w2Spec(method);
    Total forms { u"TOT_FORMS"_s, Total::Count, {} };
    Total totals[] = { { u"STATEWAGE"_s, Total::Amount, {} }, { u"STATETAX"_s, Total::Amount, {} },
        { u"LOCALWAGE"_s, Total::Amount, {} }, { u"LOCALTAX"_s, Total::Amount, {} } };
    for (const W2StateLine& line : w2StateLines) {
        const std::optional<Condition> when
            = stateLineCondition(QString::fromUtf16(line.state), state, forms, u"EE_SSN"_s);
        const char16_t* columns[] = { line.stateWages, line.stateTax, line.localWages, line.localTax };
        for (int i = 0; i < 4; ++i)
            totals[i].terms << Term { QString::fromUtf16(columns[i]), when };
    }
    spec.totals << forms;
    for (const Total& t : totals)
        spec.totals << t;
    return spec;
}

// The state line's amounts, as W3StateSpec names them.
const char16_t* const stateLineAmounts[] = { u"STATEWAGE", u"STATETAX", u"LOCALWAGE", u"LOCALTAX" };

TotalsSpec W3SplitSpec()
{
    TotalsSpec spec = W3Spec(FilingMethod::All);
    spec.totals << count(u"lines:TOT_FORMS"_s, u"EE_SSN"_s);
    int n = 0;
    for (const W2StateLine& line : w2StateLines) {
        ++n;
        const char16_t* columns[] = { line.stateWages, line.stateTax, line.localWages, line.localTax };
        for (int i = 0; i < 4; ++i)
            spec.totals << amount(u"line%1:%2"_s.arg(n).arg(QString::fromUtf16(stateLineAmounts[i])),
                QString::fromUtf16(columns[i]));
    }
    return spec;
}

namespace {

// The payer's number in the state a line is asked for (trimmed, as every state line takes it), and its
// state as his row spells it: none without a state. False when it could not be read.
bool setStateNumber(W3StateLine& line, int payer, const QString& chosen)
{
    // Without a state there is no number to look up.
    if (chosen.isEmpty())
        return true;
    const std::optional<std::pair<QString, QString>> id = payerStateId(payer, chosen);
    if (!id)
        return false;
    std::tie(line.state, line.stateId) = *id;
    return true;
}

// The figures of a state line, from totals of W3StateSpec read under names that start with `prefix`.
void setStateFigures(W3StateLine& line, const Totals& totals, const QString& prefix = {})
{
    line.ok = totals.ok;
    line.forms = totals[prefix + u"TOT_FORMS"_s];
    line.stateWages = totals[prefix + u"STATEWAGE"_s];
    line.stateTax = totals[prefix + u"STATETAX"_s];
    line.localWages = totals[prefix + u"LOCALWAGE"_s];
    line.localTax = totals[prefix + u"LOCALTAX"_s];
}

} // namespace

W3StateLine w3StateLine(int payer, FilingMethod method, const QString& state)
{
    W3StateLine line;
    const QString chosen = state.trimmed();
    if (!setStateNumber(line, payer, chosen))
        return line;
    setStateFigures(line, computeTotals(W3StateSpec(method, chosen), payer));
    return line;
}

std::optional<W3StateLine> w3FormsStateLine(int payer, FilingMethod method, bool& oneState)
{
    const std::optional<QStringList> states = w3States(payer, method);
    if (!states)
        return std::nullopt;
    oneState = states->size() == 1;
    W3StateLine line = w3StateLine(payer, method, oneState ? states->first() : QString());
    if (!line.ok)
        return std::nullopt;
    return line;
}

bool storeW3StateLine(int payer, FilingMethod method)
{
    if (method == FilingMethod::All)
        return false;
    auto tx = dbObj().transaction();
    const std::optional<Assignments> line = storedStateLine(payer, method);
    return line
        && vexa::forms::runPlan({ vexa::forms::updateRows(u"W3"_s, *line,
            { { u"COMPFEDID"_s, u"FILING"_s }, { payer, filingCode(method) } }, u"State Income W3"_s) })
        && tx.commit();
}

// ---- The W-3 of all methods --------------------------------------------------------------------

namespace {

// `value` added into `sum`; false where the sum leaves 64 bits, as SQLite's SUM fails then.
bool addInto(qint64& sum, qint64 value)
{
    return !__builtin_add_overflow(sum, value, &sum);
}

// Into `line`, the figures of the state `code` (every state where it is empty) that one part of the
// W3SplitSpec's forms gives, as W3StateSpec's totals of those forms would: its forms where a line names
// the state (a form naming it on both lines is still one form), and the amounts of the lines naming it.
bool addLineFigures(W3StateLine& line, const StateSplit& part, const QString& code)
{
    qint64* figures[] = { &line.stateWages, &line.stateTax, &line.localWages, &line.localTax };
    bool named = false, fits = true;
    for (qsizetype k = 0; k < part.codes.size(); ++k) {
        if (!code.isEmpty() && part.codes[k] != code)
            continue;
        named = true;
        for (int i = 0; i < 4; ++i)
            fits = fits
                && addInto(*figures[i],
                    part.totals[u"line%1:%2"_s.arg(k + 1).arg(QString::fromUtf16(stateLineAmounts[i]))]);
    }
    return fits && (!named || addInto(line.forms, part.totals[u"lines:TOT_FORMS"_s]));
}

// The figures of the paper row, the e-file row and a W-3 of all methods (in that order), and the line
// of `printed` over every method where a state is asked, from one statement over the payer's forms
// whatever their method, split by method and by the states of their lines: each method's states,
// totals and state lines are summed from its parts. Each is what the same routine gives for one method
// (computeW3Totals, w3FormsStateLine, w3StateLine). Nothing when a read failed or a sum left 64 bits.
std::optional<std::pair<QList<W3Figures>, W3StateLine>> figuresOfEveryMethod(
    int payer, const QString& printed)
{
    const QList<Condition> groups { *w2Spec(FilingMethod::Paper).method,
        *w2Spec(FilingMethod::EFile).method };
    const std::optional<QList<StateSplit>> parts
        = stateSplitTotals(W3SplitSpec(), w3StateColumns(), groups, payer);
    if (!parts)
        return std::nullopt;
    // The paper forms, the e-filed ones, then every form (with those of no method).
    const auto inMethod = [](const StateSplit& part, int m) { return m == 2 || part.group == m; };
    QList<Totals> totals(3);
    QList<std::set<QString>> states(3);
    for (const StateSplit& part : *parts)
        for (int m = 0; m < 3; ++m) {
            if (!inMethod(part, m))
                continue;
            for (const QString& code : part.codes)
                if (!code.isEmpty())
                    states[m].insert(code);
            if (!part.chosen)
                continue;
            totals[m].ok = true;
            if (!addInto(totals[m].rows, part.totals.rows))
                return std::nullopt;
            for (auto it = part.totals.values.begin(); it != part.totals.values.end(); ++it)
                if (!addInto(totals[m].values[it.key()], it.value()))
                    return std::nullopt;
        }

    // The state each line is asked for: the only one a method's forms name, else none (every state's
    // figures); the payer's number in each, read once.
    const QString chosen = printed.trimmed();
    QStringList asked;
    for (const std::set<QString>& names : states)
        asked << (names.size() == 1 ? *names.begin() : QString());
    QHash<QString, W3StateLine> numbers;
    for (const QString& state : asked + QStringList { chosen }) {
        if (!numbers.contains(state) && !setStateNumber(numbers[state], payer, state))
            return std::nullopt;
    }
    bool fits = true;
    const auto lineOf = [&](const QString& state, int m) {
        W3StateLine line = numbers.value(state);
        line.ok = true;
        for (const StateSplit& part : *parts)
            if (part.chosen && inMethod(part, m))
                fits = fits && addLineFigures(line, part, stateCode(state));
        return line;
    };
    QList<W3Figures> figures;
    for (int m = 0; m < 3; ++m) {
        totals[m].ok = true;
        figures.append({ totals[m], lineOf(asked[m], m), states[m].size() == 1 });
    }
    const W3StateLine printedLine = chosen.isEmpty() ? W3StateLine {} : lineOf(chosen, 2);
    if (!fits)
        return std::nullopt;
    return std::pair { figures, printedLine };
}

} // namespace

std::optional<W3AllMethods> storeW3RowsOfAllMethods(int payer, const QString& state)
{
    auto tx = dbObj().transaction();
    const auto read = figuresOfEveryMethod(payer, state);
    if (!read)
        return std::nullopt;
    const auto& [figures, line] = *read;
    if (storeRow(payer, FilingMethod::Paper, &figures[0]) == StoreResult::Failed
        || storeRow(payer, FilingMethod::EFile, &figures[1]) == StoreResult::Failed || !tx.commit())
        return std::nullopt;
    return W3AllMethods { figures[2], line };
}

std::optional<QString> establishmentOfAllMethods(int payer)
{
    std::optional<QString> stored;
    if (!DbRoutines::readSnap(u"SELECT ESTAB_NUM FROM W3 WHERE COMPFEDID = ? AND FILING IN ('P', 'E') "
                              "ORDER BY FILING = 'P' DESC, rowid LIMIT 1"_s,
            { payer }, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    stored = DbRoutines::text(rs, u"ESTAB_NUM"_s);
            }))
        return std::nullopt;
    if (stored)
        return stored;
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer);
    if (!company)
        return std::nullopt;
    return company->officeCode;
}

} // namespace modW3
