/*
 * Saves the W-3 and W-3C screens, each save inside one database transaction. Both first check that
 * the payer's row exists, then do the reads the new values depend on, and collect the writes as a
 * list of planned statements. Nothing is written until that list is run near the end, and the
 * commit follows only if the run succeeded. The caller's objects are updated after the commit, so
 * a failed save leaves them as they were.
 */
#include "transmittals/ScreenSave.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "payers/KindMarks.h"
#include "payers/modCompany.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;
using morvconst::ApostropheToQuote;
using morvconst::RemoveCommas;
using vexa::forms::Assignments;
using vexa::forms::PayerField;
using vexa::forms::PlannedStatement;
using vexa::transmittals::EntrySave;

namespace {

// The type (or kind) the payer keeps: the one the marks name; with no mark, the stored one unless a
// mark stands for it (the user took that mark away).
QString keptKind(
    const Assignments& marks, const QString& stored, const std::function<QString(const QString&)>& of)
{
    // With several marks set, the last one in column order wins, because each match overwrites the
    // one before.
    QString marked;
    bool storedHasMark = false;
    for (qsizetype i = 0; i < marks.columns.size(); ++i) {
        const QString kind = of(marks.columns[i]);
        if (kind.isEmpty())
            continue;
        // Noted whether or not the column is marked: it tells a type the user could have unmarked
        // from one the screen has no box for.
        if (kind == stored)
            storedHasMark = true;
        if (marks.values[i].toString().compare(u"X"_s, Qt::CaseInsensitive) == 0)
            marked = kind;
    }
    if (!marked.isEmpty())
        return marked;
    // Reached with no mark set. If one of the columns stands for the stored type, its box was
    // cleared and the result is empty; if none does, the screen could not show the type, so it is
    // kept.
    return storedHasMark ? QString() : stored;
}

// Whether the payer's row the save writes is stored, in the save's own transaction: a save of a row
// gone stores nothing else either.
std::optional<EntrySave> rowMissing(const QString& table, const QString& where, const QVariantList& params)
{
    // Three outcomes: no value when the read failed, false when no row matches, true when one
    // does. The table name is quoted into the text, while the values stay bound parameters.
    const std::optional<bool> stored = DbRoutines::readsARow(
        u"SELECT 1 FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(table), where), params);
    if (!stored)
        return EntrySave::Failed;
    if (!*stored)
        return EntrySave::NoRow;
    // No value means the row is there and the save may go on.
    return std::nullopt;
}

EntrySave saved(bool ok)
{
    return ok ? EntrySave::Saved : EntrySave::Failed;
}

QString storedText(const QString& column, int payer)
{
    return DbRoutines::scalar(
        u"SELECT %1 FROM COMPANY WHERE COMPANYID = ?"_s.arg(vexa::db::quoteIdent(column)), { payer })
        .toString();
}

// Box d as a save stores it: the text typed, or for a box left empty the payer's location code (as a
// row made new starts from it). Nothing when the payer's code could not be read.
std::optional<QString> savedEstablishment(int payer, const QString& typed)
{
    // Blanks alone count as empty, but a text that holds anything else is returned untrimmed.
    if (!typed.trimmed().isEmpty())
        return typed;
    std::optional<QString> code;
    if (!DbRoutines::readSnap(
            u"SELECT OfficeCode FROM COMPANY WHERE COMPANYID = ?"_s, { payer }, [&](vexa::db::Recordset& rs) {
                // A payer without a COMPANY row yields an empty code, which still counts as read;
                // only a failed read leaves the function without a value.
                code = rs.Eof() ? QString() : DbRoutines::text(rs, u"OfficeCode"_s);
            }))
        return std::nullopt;
    return code;
}

} // namespace

namespace modW3 {

EntrySave saveW3Entry(int payer, FilingMethod method, W3Entry& e)
{
    // Turned away before a transaction is opened, since a row belongs to one filing method.
    if (method == FilingMethod::All)
        return EntrySave::NoRow;
    auto tx = dbObj().transaction();
    // The transaction has only read so far, yet NoRow is reported only if it also commits;
    // otherwise the answer is Failed.
    if (const std::optional<EntrySave> missing
        = rowMissing(u"W3"_s, u"COMPFEDID = ? AND FILING = ?"_s, { payer, filingCode(method) }))
        return tx.commit() ? *missing : EntrySave::Failed;
    // Kept in a local until the commit, so that the entry does not show a box d that was not
    // stored.
    const std::optional<QString> establishment = savedEstablishment(payer, e.establishment);
    if (!establishment)
        return EntrySave::Failed;
    const auto rows = vexa::forms::payerRows(payer);
    QList<PlannedStatement> plan;

    Assignments w3;
    w3.set(u"CTRL_NO"_s, e.controlNumber);
    w3.set(u"ESTAB_NUM"_s, *establishment);
    // Capitals make a typed "x" be stored as "X"; keptKind below ignores letter case, so both read
    // the mark alike.
    for (qsizetype i = 0; i < e.marks.columns.size(); ++i)
        w3.set(e.marks.columns[i], e.marks.values[i].toString().toUpper());
    w3.set(u"OTHER_EIN"_s, e.otherEin);
    w3.set(u"BOX13"_s, e.box13);
    w3.set(u"HIRE_WAGE"_s, RemoveCommas(e.hireWages));
    w3.set(u"SICKPAYTX"_s, RemoveCommas(e.sickPayTax));
    w3.set(u"CONTACT_NAME"_s, ApostropheToQuote(e.contact));
    w3.set(u"PHONE"_s, e.phone);
    w3.set(u"FAX"_s, e.fax);
    w3.set(u"EMAIL"_s, e.email);
    plan << vexa::forms::updateRows(
        u"W3"_s, w3, { { u"COMPFEDID"_s, u"FILING"_s }, { payer, filingCode(method) } }, u"Update W3"_s);

    // The stored type and kind are read before the plan runs, because the plan overwrites both in
    // COMPANY. An empty result is written too, which clears the stored value.
    const QString type = keptKind(e.marks, modCompany::chosenType(storedText(u"TYPE"_s, payer)),
        [](const QString& c) { return modCompany::typeOfMark(c, modCompany::MarkTable::W3); });
    const QString kind
        = keptKind(e.marks, modCompany::chosenKind(storedText(u"KIND"_s, payer)), modCompany::kindOfMark);
    Assignments company;
    company.set(u"TYPE"_s, type);
    company.set(u"KIND"_s, kind);
    company.set(u"FAX"_s, e.fax);
    company.set(u"TELEPHONE"_s, e.phone);
    company.set(u"CONTACTNAME"_s, ApostropheToQuote(e.contact));
    // An empty e-mail box leaves the payer's stored address alone, although the W3 row above takes
    // the box as it stands.
    if (!e.email.isEmpty())
        company.set(u"EMAIL"_s, e.email.trimmed());
    plan << vexa::forms::updateRows(
        u"COMPANY"_s, company, { { u"COMPANYID"_s }, { payer } }, u"Update Company Phone"_s);

    // The payer's other W-3 row follows the payer's kinds; each row keeps its own sick pay mark.
    plan << vexa::forms::updateRows(u"W3"_s, modCompany::kindMarks(type, kind, modCompany::MarkTable::W3),
        { { u"COMPFEDID"_s, u"FILING"_s },
            { payer,
                filingCode(method == FilingMethod::Paper ? FilingMethod::EFile : FilingMethod::Paper) } },
        u"W3 Payer Kinds"_s);

    // The 1096 rows take the whole contact; every other form table with a payer telephone column
    // takes the telephone (the wage statements have none).
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        const QString table = form.table;
        Assignments a;
        // Tested ahead of the transmittal check below, so this table gets its contact whatever its
        // descriptor says there.
        if (table == u"1096"_s) {
            vexa::forms::assignPayer(a, form.party,
                { { PayerField::Phone, e.phone }, { PayerField::Contact, ApostropheToQuote(e.contact) },
                    { PayerField::Email, e.email }, { PayerField::Fax, e.fax } });
            plan << vexa::forms::updateRows(table, a, rows, u"Update [1096]"_s);
            continue;
        }
        if (form.transmittal || form.party.isEmpty())
            continue;
        vexa::forms::assignPayer(a, form.party, { { PayerField::Phone, e.phone } });
        // A form without a telephone column leaves the assignments empty and adds no statement.
        if (!a.isEmpty())
            plan << vexa::forms::updateRows(table, a, rows, u"Update Phone"_s);
    }
    // The commit is attempted only when the whole plan ran; after a failed statement the
    // transaction is left uncommitted.
    const EntrySave result = saved(vexa::forms::runPlan(plan) && tx.commit());
    if (result == EntrySave::Saved)
        e.establishment = *establishment;
    return result;
}

} // namespace modW3

namespace modW3C {

namespace {

// Columns in neither this list nor the amount list are stored exactly as the entry holds them.
const QStringList quotedColumns { u"E_NAME"_s, u"E_NAME2"_s, u"E_ADDRLN1"_s, u"E_CSZ"_s, u"DESC1"_s,
    u"DESC2"_s, u"CONTACT"_s };
const QStringList amountColumns { u"WAGES"_s, u"FEDTX_WH"_s, u"SS_WAGES"_s, u"SSTX_WH"_s, u"MED_WAGES"_s,
    u"MEDTX_WH"_s, u"SS_TIPS"_s, u"ALLOC_TPS"_s, u"ADV_EIC"_s, u"NON_PLAN"_s, u"DEP_CARE"_s, u"CODE1"_s,
    u"HIRE_WAGE"_s, u"SICKPAYTX"_s, u"STWGS_LN1"_s, u"STTX_LN1"_s, u"LOCWG_LN1"_s, u"LOCTX_LN1"_s,
    u"CORR_WAGE"_s, u"CORR_FDTX"_s, u"CORR_SSWG"_s, u"CORR_SSTX"_s, u"CORR_MED"_s, u"CORR_MTAX"_s,
    u"CORR_SSTP"_s, u"CORR_ALLO"_s, u"CORR_EIC"_s, u"CORR_NON"_s, u"CORR_DEP"_s, u"CORR_CODE1"_s,
    u"CORR_HIRE_WAGE"_s, u"CORR_SICKPAY"_s, u"CORR_STWG"_s, u"CORR_STTX"_s, u"CORR_LCWG"_s, u"CORR_LCTX"_s };

} // namespace

const QStringList& textColumns()
{
    return quotedColumns;
}

bool isW3CTextColumn(const QString& column)
{
    return quotedColumns.contains(column);
}

bool isW3CAmountColumn(const QString& column)
{
    return amountColumns.contains(column);
}

EntrySave saveW3CEntry(
    int payer, const QString& year, const W3CEntry& e, W3CSums* stored, modCompany::PayerCopy* payerStored)
{
    auto tx = dbObj().transaction();
    if (const std::optional<EntrySave> missing
        = rowMissing(u"W3C"_s, u"COMPFEDID = ? AND YR_CORR = ?"_s, { payer, year }))
        return tx.commit() ? *missing : EntrySave::Failed;
    // What the forms give the row in this transaction, by the refresh's own rule and writer.
    const std::optional<QString> state = keptState(payer, year, e.state);
    if (!state)
        return EntrySave::Failed;
    // Summed inside the transaction and for the state just settled, so the figures and the state
    // section agree with the row being written.
    const W3CSums sums = w3cSums(payer, year, *state);
    if (!sums.state.ok)
        return EntrySave::Failed;
    // The payer's part as the refresh stores it: a payer gone or unread stores nothing.
    const std::optional<modCompany::PayerCopy> company = modCompany::storedPayerCopy(payer);
    if (!company)
        return EntrySave::Failed;
    Assignments a;
    for (qsizetype i = 0; i < e.columns.columns.size(); ++i) {
        const QString& column = e.columns.columns[i];
        // Values the entry carries for these columns are ignored; setSums and setPayerBoxes fill
        // them after the loop.
        if (isW3CSummedColumn(column) || isW3CPayerColumn(column))
            continue;
        // For example, WAGES "1,234.50" is stored as "1234.50", while E_NAME goes through the
        // apostrophe rule instead.
        QString value = e.columns.values[i].toString();
        if (isW3CTextColumn(column))
            value = ApostropheToQuote(value);
        else if (isW3CAmountColumn(column))
            value = RemoveCommas(value);
        a.set(column, value);
    }
    if (!e.dateFiled.isEmpty())
        a.set(u"DATEFILED"_s, e.dateFiled);
    setSums(a, sums);
    setPayerBoxes(a, *company);
    // The update comes first, then the delete, in the same transaction. COALESCE lets the delete
    // catch a NULL year as well as an empty one.
    const QList<PlannedStatement> plan {
        vexa::forms::updateRows(
            u"W3C"_s, a, { { u"COMPFEDID"_s, u"YR_CORR"_s }, { payer, year } }, u"Update W3C"_s),
        { u"W3C"_s, u"DELETE FROM W3C WHERE COMPFEDID = ? AND COALESCE(YR_CORR, '') = ''"_s, { payer },
            u"Clean up W3C"_s },
    };
    const EntrySave result = saved(vexa::forms::runPlan(plan) && tx.commit());
    // Both outputs are optional, and each is left untouched unless the save was committed.
    if (result == EntrySave::Saved && stored)
        *stored = sums;
    if (result == EntrySave::Saved && payerStored)
        *payerStored = *company;
    return result;
}

} // namespace modW3C
