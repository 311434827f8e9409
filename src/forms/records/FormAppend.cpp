// The append of a form type run step by step in its transactions: the sheet read (AppendRead.cpp), the
// rows judged on their values (AppendJudge.cpp) and stored (AppendStore.cpp).
#include "forms/records/FormAppend.h"

#include "forms/records/FormAppendSteps.h"

#include "common/WriteFailure.h"
#include "platform/db/Transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::wb::layouts::Kind;

namespace vexa::forms {

using append::failure;
using append::kAppendFailed;
using append::kCleanFailed;
using append::kStageFailed;
using append::Staging;

ImportResult ImportResult::databaseFailed(const QString& message)
{
    return failed(WriteFailure::message(message, u"Nothing was imported."_s));
}

namespace {

// Puts the staged rows right in memory, lists the faulty recipients and writes the rows back:
//  - amounts: a lone "0" becomes empty (unless the form keeps zeros), a number is written with two
//    decimals and no separators; marks that hold more than blanks become "X", and of an exclusive
//    group the first set stays; rows without a TIN go: one that holds a name or an amount (a form
//    whose TIN was left out, a totals row) is listed with its sheet row and counted among the rows read
//    and refused, a stray cell's row is passed over and counted nowhere;
//  - whole names and addresses are split when the user says the sheet holds them so; telephone
//    numbers take the program's layout; "/" in a TIN becomes "-", and where the import takes an SSN
//    only, nine bare digits are laid out as one;
//  - the payer's error list of the form type is written anew: every row of a repeated TIN (all of
//    them not imported where the form drops repeats), every row whose TIN has a wrong shape (those
//    rows are not imported), every row of a TIN whose later rows name someone else than its first
//    (not imported where the form says so), every row of a TIN that one of the staged checks refuses
//    (not imported), where the form keeps one form per recipient and the user adds, every row of a
//    recipient who has one (not imported), every row of a TIN the payer holds under another first or
//    last name (not imported), every row with an amount that is no number or longer than its column,
//    every row with a text longer than its column or the screen box that shows it (a form's box, the
//    recipient's second name line, a third party's lines), every row whose recipient's state, ZIP or
//    country code its reader refuses or that gives both a United States and a foreign address, part of
//    an address or one whose city line the city line reader would not read back, a whole address in its
//    first street line, or a street, second name line or city line longer than the e-file takes, a third
//    party's address in part or with a state or ZIP code its reader refuses, every row with a NUL or
//    control character in a cell or a formula without its value (none of them imported), every later row of a
//    TIN giving another address than its first (not imported; the other rows of the TIN take the first),
//    every row from whose names or street lines a character is left out (imported), and every row whose form
//    the save (`check`) would refuse, with the save's message (that row alone is not imported: a form the
//    program would not save is not stored as finished), and every row left that is stored without an address
//    (imported: the e-file refuses it until one is given). Each faulty row is listed once per fault, and the
//    repeats of a faulty TIN take its fault; the repeat reports of recipients who already have a numbered
//    form of the type under the payer leave the list where their rows are imported.
// Only this payer's rows and this payer's list are touched.
// `writeBack`: the rows go back to the staging table; else they stay in memory only.
ImportResult cleanStaged(const FormDescriptor& form, ImportContext& context, Staging& staging,
    SaveCheck check, const FormRules* rules, bool writeBack = true)
{
    using namespace append;
    const QString tinName = form.appendRules.tin.word;
    // The save's check asks the States table for a code once while this lives; the judging's input
    // tells it the table's codes.
    const FormRecords::KnownStatesMemo states;
    const std::optional<JudgeInput> input = readJudgeInput(form, context, staging);
    if (!input)
        return failure(kCleanFailed);
    const std::vector<Staging::Row*> withoutTin = dropRowsWithoutTin(form, staging);
    if (!context.report(u"Format %1 tax..."_s.arg(form.key)))
        return ImportResult::cancelled();
    std::vector<RefusedValue> refused;
    // A row without a TIN is one of the rows read, and refused.
    context.counts.original = formatRows(form, context, *input, staging, refused) + int(withoutTin.size());

    // The checks, by TIN in TIN order; the rows of one TIN in their staging order.
    if (!context.report(u"Check duplicate . . ."_s))
        return ImportResult::cancelled();
    TinGroups byTin = groupByTin(form, staging);
    ErrorList errors(staging, context.companyId, form);
    listRowsWithoutTin(form, withoutTin, errors);
    listRepeats(form, staging, byTin, errors);
    listRefusedValues(form, staging, refused, errors);
    if (!context.report(u"Check %1 errors..."_s.arg(tinName)))
        return ImportResult::cancelled();
    checkTins(form, staging, byTin, errors);
    if (!context.report(u"Check %1 and Name errors..."_s.arg(tinName)))
        return ImportResult::cancelled();
    checkNames(form, staging, byTin, errors);
    checkHeldNames(form, *input, staging, byTin, errors);
    if (!form.appendRules.checks.empty() && !context.report(u"Check Date errors..."_s))
        return ImportResult::cancelled();
    runStagedChecks(form, staging, byTin, errors);
    for (const RefusedValue& r : refused)
        r.row->removed = r.row->removed || !r.kept;
    keepOnePerRecipient(form, context, *input, staging, byTin, errors);
    keepOneAddressPerRecipient(form, staging, byTin, errors);
    checkAsSaved(form, context, *input, staging, byTin, errors, check, rules);
    noteMissingAddresses(form, *input, staging, byTin, errors);
    // The repeat reports of a recipient with numbered forms go where the repeats join those forms.
    const bool repeatsImported = form.numbersFormsPerRecipient() && !form.appendRules.dropsRepeatedTins;
    if ((writeBack && !staging.save()) || (repeatsImported && !errors.dropKnownRecipients(form))
        || !errors.write())
        return failure(kCleanFailed);
    context.counts.listed = errors.count();
    context.counts.total = int(std::count_if(
        staging.rows.begin(), staging.rows.end(), [](const Staging::Row& r) { return !r.removed; }));
    // The rows refused, whatever the number of notes each has.
    context.counts.errors = context.counts.original - context.counts.total;
    return {};
}

// The recipients of `touched` whose switch is still to be judged.
QList<int> unsettled(const QList<int>& touched, const QSet<int>& settled)
{
    if (settled.isEmpty())
        return touched;
    QList<int> left;
    for (const int persId : touched)
        if (!settled.contains(persId))
            left << persId;
    return left;
}

} // namespace

FormAppend::FormAppend(const FormDescriptor& form, AfterAppend step, SaveCheck check, const FormRules* rules)
    : m_form(form)
    , m_step(step ? step : form.appendRules.afterAppend)
    , m_check(check)
    , m_rules(rules)
{
}

QString FormAppend::xlsNotice()
{
    return u"This workbook is in the older .xls format, which does not keep the cells' number formats: a "
           "TIN, ZIP code or amount typed as a number may have lost its dashes, leading zeros or decimals. "
           "Save the workbook as .xlsx and import it again if any of them look wrong."_s;
}

QString FormAppend::moreRowsNotice(int forms, int typed, int withoutTin, const QString& word)
{
    const QString read
        = u"The sheet holds %1 forms, more than the %2 given in \"No. of records:\". All %1 were read."_s
              .arg(forms)
              .arg(std::max(typed, 0));
    if (withoutTin <= 0)
        return read;
    return read
        + (withoutTin == 1 ? u" 1 row without its %1 was not imported (see the error list)."_s.arg(word)
                           : u" %1 rows without their %2 were not imported (see the error list)."_s.arg(
                               QString::number(withoutTin), word));
}

QString FormAppend::rowsLeftOutNotice(int forms, int typed)
{
    return u"The sheet holds %1 more %2 below the %3 rows given in \"No. of records:\" (a blank row among "
           "them counts as one): %4 not imported. Give the number of rows to read and import again."_s
               .arg(forms)
               .arg(forms == 1 ? u"form"_s : u"forms"_s)
               .arg(std::max(typed, 0))
               .arg(forms == 1 ? u"it was"_s : u"they were"_s);
}

ImportResult FormAppend::copy(ImportContext& context, const StagedGrid& grid) const
{
    context.staged.reset();
    try {
        auto transaction = dbObj().transaction();
        if (!context.report(u"Copying %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        Staging staging(m_form, context.companyId);
        staging.addGrid(grid, m_form.appendGroup);
        staging.fillNew(m_form.appendRules.yearColumn, context.correctionYear);
        if (!staging.save() || !transaction.commit())
            return failure(kStageFailed);
    } catch (const vexa::vb::VbError&) {
        return failure(kStageFailed);
    }
    return {};
}

ImportResult FormAppend::clean(ImportContext& context) const
{
    context.staged.reset();
    try {
        auto transaction = dbObj().transaction();
        if (!context.report(u"Clean up %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        Staging staging(m_form, context.companyId);
        if (!staging.load())
            return failure(kCleanFailed);
        if (ImportResult cleaned = cleanStaged(m_form, context, staging, m_check, m_rules); !cleaned.done())
            return cleaned;
        if (!transaction.commit())
            return failure(kCleanFailed);
    } catch (const vexa::vb::VbError&) {
        return failure(kCleanFailed);
    }
    return {};
}

ImportResult FormAppend::stageWorkbook(ImportContext& context) const
{
    context.staged.reset();
    try {
        // The sheet's rows go straight into the staged rows, each cell moved there as the sheet
        // gives it: the import never holds the sheet's texts twice.
        auto staging = std::make_shared<Staging>(m_form, context.companyId);
        {
            Staging::GridRows rows(*staging, m_form.appendGroup);
            if (ImportResult read = readRows(
                    context, [&rows](size_t count) { rows.reserve(count); },
                    [&rows](QStringList& cells, const std::vector<int>& formulas, const QString&,
                        int sheetRow) { rows.add(cells, formulas, sheetRow); });
                !read.done())
                return read;
        }
        auto transaction = dbObj().transaction();
        if (dbObj().Execute(u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(m_form.stagingTable)),
                u"Reset %1"_s.arg(m_form.stagingTable)))
            return failure(kStageFailed);
        // The rows stay in memory from the sheet to the append: the staging table, emptied of what
        // an earlier import left, is not written.
        if (!context.report(u"Copying %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        staging->fillNew(m_form.appendRules.yearColumn, context.correctionYear);
        if (!context.report(u"Clean up %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        if (ImportResult cleaned = cleanStaged(m_form, context, *staging, m_check, m_rules, false);
            !cleaned.done())
            return cleaned;
        if (!transaction.commit())
            return failure(kCleanFailed);
        // The rows the clean-up kept, in the sheet's order, for the append to take as they are.
        std::erase_if(staging->rows, [](const Staging::Row& row) { return row.removed; });
        context.staged = std::move(staging);
    } catch (const vexa::vb::VbError&) {
        return failure(kStageFailed);
    }
    return {};
}

bool FormAppend::carries(const ImportContext& context, const std::shared_ptr<append::Staging>& staged) const
{
    return staged && staged->table() == m_form.stagingTable && staged->companyId() == context.companyId;
}

std::optional<bool> FormAppend::hasStagedRows(const ImportContext& context) const
{
    if (carries(context, context.staged))
        return !context.staged->rows.empty();
    const QVariant staged = DbRoutines::scalar(u"SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?)"_s.arg(
                                                   vexa::db::quoteIdent(m_form.stagingTable)),
        { context.companyId });
    if (!staged.isValid())
        return std::nullopt;
    return staged.toLongLong() != 0;
}

ImportResult FormAppend::append(ImportContext& context) const
{
    ImportResult result = appendStaged(context);
    if (!result.done())
        context.counts.appended = 0;
    return result;
}

ImportResult FormAppend::appendStaged(ImportContext& context) const
{
    using namespace append;
    const int payer = context.companyId;
    try {
        auto transaction = dbObj().transaction();
        // The rows the workbook's clean-up kept in memory, which stay for another try until an
        // append stored them; else the staging table's (filled by copy and clean, or by another road).
        const std::shared_ptr<Staging> carried = context.staged;
        const bool current = carries(context, carried);
        std::optional<Staging> fresh;
        if (!current) {
            fresh.emplace(m_form, payer);
            if (!fresh->load())
                return failure(kAppendFailed);
        }
        Staging& staging = current ? *carried : *fresh;
        context.counts.appended = 0;
        context.touchedRecipients.clear();
        if (staging.rows.empty())
            return {};
        if (!removeForOverwrite(m_form, context))
            return failure(kAppendFailed);
        std::optional<KnownRecipients> known;
        {
            // Let go while its texts are still at hand.
            QSet<QString> staged;
            staged.reserve(qsizetype(staging.rows.size()));
            if (const int tinAt = staging.indexOf(columnOfKind(m_form, Kind::Tin)); tinAt >= 0)
                for (const Staging::Row& row : staging.rows)
                    staged.insert(row.values.at(tinAt).toUpper());
            known = knownRecipients(payer, &staged);
        }
        if (!known)
            return failure(kAppendFailed);
        if (!context.report(u" Create ID..."_s))
            return ImportResult::cancelled();
        const std::optional<std::vector<StoredRecipient>> recipients
            = storeRecipients(m_form, context, staging, *known, m_rules);
        if (!recipients)
            return failure(kAppendFailed);
        {
            QSet<int> seen;
            seen.reserve(qsizetype(recipients->size()));
            for (const StoredRecipient& r : *recipients)
                if (!seen.contains(r.persId)) {
                    seen.insert(r.persId);
                    context.touchedRecipients << r.persId;
                }
        }
        // The form rows: the payer's copy, the recipient's columns, then the staged boxes.
        if (!context.report(u" Finalizing tax file..."_s))
            return ImportResult::cancelled();
        QSet<int> settled; // new recipients whose switch their insert already set right
        if (ImportResult stored = insertForms(m_form, context, staging, *recipients, m_rules, &settled);
            !stored.done())
            return stored;
        // The forms that took the places of exported ones are not filed again as originals.
        if (!keepExportMarks(m_form, context))
            return failure(kAppendFailed);
        if (!context.report(u" Counting tax transactions..."_s))
            return ImportResult::cancelled();
        // The switches of the recipients given forms; an overwrite took forms from others as well.
        if (!m_form.switchColumn.isEmpty()
            && (context.mode == ImportMode::Overwrite ? FormRecords::refreshSwitches(m_form, payer)
                                                      : FormRecords::refreshSwitches(m_form, payer,
                                                          unsettled(context.touchedRecipients, settled)))
                != FormRecords::Status::Done)
            return failure(kAppendFailed);
        if (!recordAccountNumbers(m_form, payer))
            return failure(kAppendFailed);
        if (m_step)
            if (ImportResult after = m_step(context); !after.done())
                return after;
        if (!transaction.commit())
            return failure(kAppendFailed);
        if (current)
            context.staged.reset();
    } catch (const vexa::vb::VbError&) {
        return failure(kAppendFailed);
    }
    return {};
}

} // namespace vexa::forms
