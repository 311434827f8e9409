/*
 * Carries a changed payer onto the form rows that copy his data, by first building a list of
 * statements and then running it in one transaction. The window's values become a PayerCopy,
 * idCaseOf sorts it by which tax numbers are filled, and planPayerPropagation chooses updates or
 * deletions for each table from that case. planSave adds the statements that replace an old number
 * or location code, for which it needs the payer as stored before the save. The plan's flags
 * travel with the statements: stopForEIN and unread both keep runPlan from writing anything.
 * UpdatePayerInAllForms wraps the whole path with its messages.
 */
#include "payers/PayerPropagation.h"

#include "common/WriteFailure.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "payers/KindMarks.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

using namespace Qt::StringLiterals;
using morvconst::ApostropheToQuote;

namespace modCompany {

namespace {

// The wage-statement tables and the W-3/W-3C come first, in this order; the 1096 comes last.
const QStringList leadingTables { u"W2"_s, u"W2C"_s, u"W2G"_s, u"W3"_s, u"W3C"_s };
const QString lastTable = u"1096"_s;

using vexa::forms::Assignments;
using vexa::forms::assignPayer;
using vexa::forms::PayerField;
using vexa::forms::PayerValues;

PlannedStatement update(const QString& table, const Assignments& a, int companyId, const QString& label)
{
    return vexa::forms::updateRows(table, a, vexa::forms::payerRows(companyId), label);
}

PlannedStatement deleteRows(const QString& table, int companyId, const QString& label)
{
    return vexa::forms::deleteRows(table, vexa::forms::payerRows(companyId), label);
}

// The payer's columns of a table, from the catalog.
const vexa::forms::PartyColumns& partyOf(const QString& table)
{
    return vexa::forms::findFormByTable(table)->party;
}

// Names, address lines and city line.
PayerValues names(const PayerCopy& p)
{
    return { { PayerField::Name, p.name }, { PayerField::Name2, p.name2 },
        { PayerField::Address1, p.address1 }, { PayerField::Address2, p.address2 },
        { PayerField::CityLine, p.csz } };
}

// The W-3 / W-3C pair of statements: the company columns with the decided marks emptied, then the
// marks the type and kind texts name.
void planTransmittal(PropagationPlan& plan, const PayerCopy& p, bool w3c)
{
    const QString table = w3c ? u"W3C"_s : u"W3"_s;
    Assignments a;
    assignPayer(a, partyOf(table),
        PayerValues { { PayerField::FederalId, p.ein }, { PayerField::Phone, p.phone } } + names(p)
            + PayerValues { { PayerField::Contact, p.contact }, { PayerField::Email, p.email } });
    const MarkTable marks = w3c ? MarkTable::W3C : MarkTable::W3;
    emptyKindMarks(a, marks);
    // This statement has to run before the one with the X marks. For type "Military" and kind
    // "None Apply" on the W3 it empties the decided marks, and the second then sets MIL_CHKBX and
    // NONEAPPLY; the other way round both would end up empty.
    plan.statements << update(table, a, p.companyId, u"Update %1 Company Info"_s.arg(table));

    Assignments boxes;
    setKindMarks(boxes, p.type, p.kind, marks);
    // With texts that name no mark there is no column to set, so no second statement is planned
    // and the row stays with its decided marks empty.
    if (!boxes.columns.isEmpty())
        plan.statements << update(table, boxes, p.companyId, u"Update %1 Type Info"_s.arg(table));
}

} // namespace

// Only names, address lines, city line and contact pass the apostrophe rule. The location code is
// trimmed here, so planLocationFollow compares the trimmed text with the stored one.
PayerCopy payerCopyFromForm(const PayerForm& f)
{
    PayerCopy p;
    p.companyId = companyIdOf(f.lblCo);
    p.ein = f.txtFedID;
    p.ssn = f.txtSSN;
    p.name = ApostropheToQuote(f.txtCoName);
    p.name2 = ApostropheToQuote(f.txtName2);
    p.address1 = ApostropheToQuote(f.txtAddress1);
    p.address2 = ApostropheToQuote(f.txtAddress2);
    p.csz = ApostropheToQuote(f.txtCSZ);
    p.contact = ApostropheToQuote(f.txtContactName);
    p.email = f.txtEmail;
    p.phone = f.txtPhone;
    p.type = f.cboType;
    p.kind = f.cboKind;
    p.officeCode = vexa::vb::Trim(f.txtOfficeCode);
    return p;
}

std::optional<PayerCopy> storedPayerCopy(int companyId)
{
    PayerForm f;
    if (ShowCompanyByKey(companyId, f) != ShowStatus::Shown)
        return std::nullopt;
    // The address group the window shows a stored payer in.
    const QString group = storedAddressGroup(f.lblCountryCode, f.cboState, f.txtLocale, f.txtPostal);
    // Any group text other than "USA" or "Canada" counts as the third group. The group is set
    // before activationCSZ receives the form, and its result goes into txtCSZ before
    // payerCopyFromForm reads that box.
    f.groupIndex = group == u"USA"_s ? GroupUSA : group == u"Canada"_s ? GroupCanada : GroupOther;
    f.txtCSZ = activationCSZ(f);
    return payerCopyFromForm(f);
}

// Only emptiness counts, not whether a number is well formed: EIN "12-3456789" with an empty SSN
// is EinOnly, and a box holding just a blank would count as filled.
IdCase idCaseOf(const PayerCopy& p)
{
    if (!p.ein.isEmpty())
        return p.ssn.isEmpty() ? IdCase::EinOnly : IdCase::Both;
    return p.ssn.isEmpty() ? IdCase::Neither : IdCase::SsnOnly;
}

QStringList propagationTables()
{
    QStringList tables = leadingTables;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        // Several forms may share a table, so the contains test keeps each table from being
        // planned twice. Transmittal forms are passed over because their places are fixed by the
        // leading list and the last table.
        if (!form.transmittal && !tables.contains(form.table))
            tables << form.table;
    }
    tables << lastTable;
    return tables;
}

// Walks the tables in their fixed order and appends what the identification case calls for. The
// order matters for the W2C stop, which comes after W2 has been handled and must undo it.
PropagationPlan planPayerPropagation(const PayerCopy& p, const QSet<QString>& tablesWithRows)
{
    PropagationPlan plan;
    const IdCase id = idCaseOf(p);
    const int key = p.companyId;
    for (const QString& table : propagationTables()) {
        if (table == lastTable) {
            // The 1096's fax is its own window's: the payer's save has none to give it.
            Assignments a;
            // The 1096 takes EIN and SSN in fields of their own, so it needs no case distinction
            // and an empty number is assigned as empty.
            assignPayer(a, partyOf(table),
                PayerValues { { PayerField::FederalId, p.ein }, { PayerField::Ssn, p.ssn },
                    { PayerField::Phone, p.phone } }
                    + names(p)
                    + PayerValues { { PayerField::Contact, p.contact }, { PayerField::Email, p.email } });
            plan.statements << update(table, a, key, u"Update 1096 Company Info"_s);
            continue;
        }
        if (!tablesWithRows.contains(table))
            continue;
        const QString label = u"Update %1 Company Info"_s.arg(table);
        // With both numbers or neither, no branch applies and the W2 rows get no statement here; a
        // changed number can still reach them through planNumberFollow. The W2C, W3 and W3C
        // branches work the same way.
        if (table == u"W2"_s) {
            if (id == IdCase::EinOnly) {
                Assignments a;
                assignPayer(a, partyOf(table), PayerValues { { PayerField::FederalId, p.ein } } + names(p));
                plan.statements << update(table, a, key, label);
            } else if (id == IdCase::SsnOnly) {
                plan.enableEinBox = true;
                plan.statements << deleteRows(table, key, u"Delete wrong W2"_s);
                // The W2 rows of this payer are deleted just before, so the switch on his PERSON
                // rows is reset in the same plan to match.
                plan.statements << PlannedStatement { u"PERSON"_s,
                    u"UPDATE PERSON SET [W2] = 0 WHERE COMPANYID = ?"_s, { key }, u"ReSet W2 Switch"_s };
            }
        } else if (table == u"W2C"_s) {
            if (id == IdCase::EinOnly) {
                Assignments a;
                assignPayer(a, partyOf(table), PayerValues { { PayerField::FederalId, p.ein } } + names(p));
                plan.statements << update(table, a, key, label);
            } else if (id == IdCase::SsnOnly) {
                // Nothing may change until the payer has an EIN for its corrected wage statements.
                PropagationPlan stop;
                // A fresh plan is returned instead of the one being built, which drops statements
                // already gathered. An SSN-only payer with rows in both W2 and W2C has his W2
                // deletion planned by now, and it must not run.
                stop.stopForEIN = true;
                stop.enableEinBox = true;
                return stop;
            }
        } else if (table == u"W3"_s || table == u"W3C"_s) {
            if (id == IdCase::EinOnly)
                planTransmittal(plan, p, table == u"W3C"_s);
            else if (id == IdCase::SsnOnly) {
                plan.enableEinBox = true;
                plan.statements << deleteRows(table, key, u"Delete wrong %1"_s.arg(table));
            }
        } else {
            const vexa::forms::FormDescriptor* form = vexa::forms::findFormByTable(table);
            if (!form || form->party.isEmpty())
                continue;
            PayerValues values;
            // These forms take one payer number, so an SSN goes into the federal ID field when
            // there is no EIN. With both or neither the field is left out, and the row keeps the
            // number it has.
            if (id == IdCase::EinOnly)
                values.append({ PayerField::FederalId, p.ein });
            else if (id == IdCase::SsnOnly)
                values.append({ PayerField::FederalId, p.ssn });
            values.append({ PayerField::Phone, p.phone });
            Assignments a;
            assignPayer(a, form->party, values + names(p));
            plan.statements << update(table, a, key, label);
        }
    }
    return plan;
}

// Matching on the old number limits each update to rows that still hold it. For an EIN-only payer
// the earlier statements have already written the new EIN to the form rows, so these mainly matter
// where the case left the number alone, such as a payer with both.
void planNumberFollow(PropagationPlan& plan, int companyId, const QList<NumberChange>& changes,
    const QSet<QString>& tablesWithRows)
{
    if (plan.stopForEIN)
        return;
    for (const NumberChange& change : changes) {
        plan.statements << PlannedStatement { u"PERSON"_s,
            u"UPDATE PERSON SET COMP_ID = ? WHERE COMPANYID = ? AND COMP_ID = ?"_s,
            { change.to, companyId, change.from }, u"Payer Number Follows"_s };
        for (const QString& table : propagationTables()) {
            if (table != lastTable && !tablesWithRows.contains(table))
                continue;
            const vexa::forms::FormDescriptor* form = vexa::forms::findFormByTable(table);
            const QString column = form ? form->party.payer.federalId : QString();
            if (column.isEmpty())
                continue;
            // Names of tables and columns cannot be bound as parameters, so they are quoted into
            // the text; a name like 1096 starts with a digit and needs the quotes. The values stay
            // bound.
            const QString quoted = vexa::db::quoteIdent(column);
            plan.statements << PlannedStatement { table,
                u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = ? AND %2 = ?"_s.arg(
                    vexa::db::quoteIdent(table), quoted),
                { change.to, companyId, change.from }, u"Update %1 Payer Number"_s.arg(table) };
        }
    }
}

void planLocationFollow(PropagationPlan& plan, int companyId, const QString& from, const QString& to,
    const QSet<QString>& tablesWithRows)
{
    if (plan.stopForEIN || from == to || !tablesWithRows.contains(u"W3"_s))
        return;
    // COALESCE makes a NULL box compare as an empty code, since NULL = '' is not true in SQL.
    // Going from "01" to "02", a row with "01" changes and one with "07" stays.
    plan.statements << PlannedStatement { u"W3"_s,
        u"UPDATE W3 SET ESTAB_NUM = ? WHERE COMPFEDID = ? AND COALESCE(ESTAB_NUM, '') = ?"_s,
        { to, companyId, from }, u"W3 Establishment Follows"_s };
}

PropagationPlan planSave(const PayerCopy& payer)
{
    const QSet<QString> tables = tablesHoldingPayer(payer.companyId);
    PropagationPlan plan = planPayerPropagation(payer, tables);
    // numberChanges gets the new numbers and has to be asked before the COMPANY row is
    // overwritten; afterwards the old ones could no longer be read there.
    planNumberFollow(plan, payer.companyId, numberChanges(payer.companyId, payer.ein, payer.ssn), tables);
    // The code the payer is stored with before this save: a payer not stored yet has no rows to follow.
    std::optional<QString> stored;
    // Three outcomes are kept apart: a failed read marks the plan unread so that it never runs, a
    // missing row leaves `stored` unset and adds nothing, and a stored code, even an empty one, is
    // compared with the new one.
    if (!DbRoutines::readSnap(u"SELECT OfficeCode FROM COMPANY WHERE COMPANYID = ?"_s, { payer.companyId },
            [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    stored = DbRoutines::text(rs, u"OfficeCode"_s);
            }))
        plan.unread = true;
    else if (stored)
        planLocationFollow(plan, payer.companyId, *stored, payer.officeCode, tables);
    return plan;
}

QSet<QString> tablesHoldingPayer(int companyId)
{
    QStringList tables = propagationTables();
    // The 1096 is planned without regard to this set, so asking whether it holds rows would be a
    // wasted query.
    tables.removeAll(lastTable);
    return vexa::forms::tablesHolding(tables, vexa::forms::payerRows(companyId));
}

bool runPlan(const PropagationPlan& plan)
{
    return !plan.stopForEIN && !plan.unread && vexa::forms::runPlan(plan.statements);
}

QString needsEinMessage()
{
    return u"You need to supply the Federal ID for this company."_s;
}

PropagationResult UpdatePayerInAllForms(PayerForm& form, bool* enableEinBox, PayerBox* refusedBox)
{
    if (form.lblCo.isEmpty())
        return PropagationResult::NoPayer;
    const PayerCopy payer = payerCopyFromForm(form);
    // The conflict is checked before the transaction opens, so a refusal has nothing to undo. It
    // also returns before `enableEinBox` is written, leaving the caller's value as it was.
    if (const std::optional<StateIdConflict> conflict
        = stateIdConflict(payer.companyId, payer.ein, payer.ssn)) {
        vexa::prompts::prompts().MsgBox(
            stateIdConflictMessage(*conflict), vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation);
        if (refusedBox)
            *refusedBox = conflict->change.ssn ? PayerBox::SSN : PayerBox::FedID;
        return PropagationResult::Refused;
    }
    bool ok = false;
    PropagationPlan plan;
    {
        // The plan is made inside the transaction that runs it, and the inner scope ends that
        // transaction before a message box waits for the user. `plan` is declared outside because
        // its flags are read afterwards.
        auto tx = dbObj().transaction();
        plan = planSave(payer);
        if (!plan.stopForEIN && runPlan(plan))
            ok = tx.commit();
        else
            tx.rollback();
    }
    if (enableEinBox)
        *enableEinBox = plan.enableEinBox;
    if (plan.stopForEIN) {
        vexa::prompts::prompts().MsgBox(
            needsEinMessage(), vexa::prompts::vbOKOnly + vexa::prompts::vbInformation);
        // The window's SSN is cleared after the rollback, so the form no longer shows an SSN-only
        // payer while the user supplies the EIN.
        form.txtSSN.clear();
        return PropagationResult::NeedsEIN;
    }
    if (!ok) {
        // A failed copy stops First and Last where they are: said, never a silent stop.
        vexa::prompts::prompts().MsgBox(
            WriteFailure::message(
                u"The payer could not be carried onto his forms."_s, u"Nothing was saved."_s),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical);
        return PropagationResult::Failed;
    }
    return PropagationResult::Done;
}

} // namespace modCompany
