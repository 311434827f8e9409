/*
 * Drives a form import in two calls that share one ImportContext: the first lets FormAppend stage
 * the sheet's rows, the second stores them together with the totals and country names that depend
 * on them. Refusals and failures come back as an ImportResult with a message, while counts and
 * staged rows travel in the context. The second call works on what the first left staged, so the
 * two must run in that order on the same context.
 */
#include "import/TaxFileImport.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "forms/core/FormDescriptor.h"
#include "forms/records/FormAppend.h"
#include "forms/rules/FormRulesTable.h"
#include "import/RecipientCountries.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"
#include "transmittals/mod1096.h"

#include <optional>

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportResult;

namespace vexa::import {

namespace {

// The second sentence holds because the returns that carry this text leave the append's
// transaction uncommitted.
const QString kSaveFailed = u"The imported forms could not be saved. The payer's forms are as they were."_s;

// A file the start could not bring up to date is brought up before the import reads its recipients; one
// that still cannot be takes nothing in.
std::optional<ImportResult> refusedBeforeImport()
{
    // An empty answer lets the import go on; otherwise the text becomes the message of the
    // failure.
    if (const QString refused = modStartup::UpgradeBeforeWrite(u"Nothing was imported."_s);
        !refused.isEmpty())
        return ImportResult::failed(refused);
    return std::nullopt;
}

} // namespace

bool formImportAvailable(const ImportEntry& entry)
{
    // An entry can come without a form, so the pointer is tested before the append columns are
    // read.
    if (!entry.form)
        return false;
    return !entry.form->appendFormColumns.empty();
}

QString formImportUnavailable(const ImportEntry& entry)
{
    return u"%1 forms cannot be imported from a workbook yet."_s.arg(entry.shownName);
}

QString recordCountMissing()
{
    return u"Please enter number of records."_s;
}

ImportResult ImportTaxWorkbook(const ImportEntry& entry, ImportContext& context)
{
    if (!formImportAvailable(entry))
        return ImportResult::failed(formImportUnavailable(entry));
    if (context.rowCount <= 0)
        return ImportResult::failed(recordCountMissing());
    context.counts = {};
    if (std::optional<ImportResult> refused = refusedBeforeImport())
        return *refused;
    // Staging is given the form's save check and no step after the append; AppendImportedTaxFile
    // passes these two the other way round, with the same finished rules.
    return vexa::forms::FormAppend(*entry.form, nullptr, vexa::forms::saveCheckFor(*entry.form),
        vexa::forms::finishedRulesFor(*entry.form))
        .stageWorkbook(context);
}

ImportResult AppendImportedTaxFile(const ImportEntry& entry, ImportContext& context)
{
    if (!formImportAvailable(entry))
        return ImportResult::failed(formImportUnavailable(entry));
    const int payer = context.companyId;
    const auto appendAll = [&]() -> ImportResult {
        // Runs before the transaction opens, so an upgrade made here is not part of what a later
        // failure undoes.
        if (std::optional<ImportResult> refused = refusedBeforeImport())
            return *refused;
        auto transaction = dbObj().transaction();
        // Nothing left to append (no records, or none that passed the checks): the payer's forms,
        // switches and transmittals stay as they are, whatever the mode.
        const vexa::forms::FormAppend append(*entry.form, vexa::forms::afterAppendFor(*entry.form), nullptr,
            vexa::forms::finishedRulesFor(*entry.form));
        const std::optional<bool> staged = append.hasStagedRows(context);
        if (!staged)
            return ImportResult::databaseFailed(kSaveFailed);
        if (!*staged)
            return {};
        if (!context.report(u" Save tax records..."_s))
            return ImportResult::cancelled();
        // The form's own step after the append (the W-2's W-3 and state IDs) runs inside it.
        if (ImportResult appended = append.append(context); !appended.done())
            return appended;
        if (!entry.mark1096.isEmpty()) {
            if (!context.report(u" Calculate 1096 tax..."_s))
                return ImportResult::cancelled();
            // Comes after the append and inside its transaction, so that the totals include the
            // new forms; if either filing method fails, both are dropped with the forms.
            const auto [efiled, paper] = mod1096::Compute1096TotalsImport(payer, entry.key);
            if (efiled == mod1096::StoreResult::Failed || paper == mod1096::StoreResult::Failed)
                return ImportResult::databaseFailed(kSaveFailed);
        }
        // The order matters: the commit is reached only when the country names were tidied.
        if (!tidyRecipientCountries(payer, context.touchedRecipients) || !transaction.commit())
            return ImportResult::databaseFailed(kSaveFailed);
        return {};
    };
    context.counts.appended = 0;
    // The staged rows served this import only, kept or not.
    context.stagedForOneAppend = true;
    ImportResult result;
    // A VbError becomes an ordinary failure here, so the clean-up below still runs.
    try {
        result = appendAll();
    } catch (const vexa::vb::VbError&) {
        result = ImportResult::databaseFailed(kSaveFailed);
    }
    // The append may have counted rows before a later step failed or was cancelled; none of them
    // is stored then.
    if (!result.done())
        context.counts.appended = 0;
    context.staged.reset();
    context.stagedForOneAppend = false;
    ClearStaging(entry);
    return result;
}

bool ClearStaging(const ImportEntry& entry)
{
    // An entry without a staging table has nothing to empty, which counts as success.
    if (entry.stagingTable.isEmpty())
        return true;
    return DbRoutines::run(
        u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(entry.stagingTable)), u"Delete Payer's tax info"_s);
}

} // namespace vexa::import
