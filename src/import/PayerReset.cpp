#include "import/PayerReset.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;
using DbRoutines::run;

namespace vexa::import {

namespace {

// Runs `steps` in one transaction; false (and nothing kept) when one failed.
template <class Steps> bool inOneTransaction(Steps steps)
{
    try {
        auto transaction = dbObj().transaction();
        return steps() && transaction.commit();
    } catch (const vexa::vb::VbError&) {
        return false;
    }
}

bool deletePayerRows(const QString& table, int companyId, const QString& label)
{
    return run(
        u"DELETE FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(table)), label, { companyId });
}

bool resetAllForms(int companyId)
{
    // Every form table and the three transmittals, all keyed by the payer in COMPFEDID.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!deletePayerRows(form.table, companyId, u"Reset Tax file"_s))
            return false;
    return true;
}

} // namespace

bool ResetPayerTaxFiles(int companyId)
{
    return inOneTransaction([&] { return resetAllForms(companyId); });
}

bool ResetPayerRecipients(int companyId)
{
    // With the recipients gone, their forms and account numbers go too.
    return inOneTransaction([&] {
        return run(u"DELETE FROM PERSON WHERE COMPANYID = ?"_s, u"Reset PERSON TABLE"_s, { companyId })
            && resetAllForms(companyId)
            && run(u"DELETE FROM ControlID WHERE CompanyID = ?"_s, u"Reset ControlID TABLE"_s, { companyId });
    });
}

bool ResetImportedFile(const ImportEntry& entry, int companyId, const QString& payerTin)
{
    const QString resetFiles = u"Reset Tax Files"_s;
    return inOneTransaction([&] {
        if (entry.isRecipientList())
            return ResetPayerRecipients(companyId);
        if (!deletePayerRows(entry.formTable, companyId, resetFiles))
            return false;
        const vexa::forms::ImportReset& reset = entry.form->appendRules.reset;
        if (!reset.transmittal.isEmpty()) {
            if (!deletePayerRows(reset.transmittal, companyId, resetFiles))
                return false;
        } else if (!entry.mark1096.isEmpty()) {
            if (!run(u"DELETE FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X'"_s.arg(
                         vexa::db::quoteIdent(entry.mark1096)),
                    resetFiles, { companyId }))
                return false;
        }
        if (reset.stateIds
            && !run(u"DELETE FROM StateID WHERE Comp_ID = ?"_s, u"Reset State ID"_s, { payerTin }))
            return false;
        if (!entry.switchColumn.isEmpty()
            && !run(u"UPDATE PERSON SET %1 = 0 WHERE COMPANYID = ? AND %1 = -1"_s.arg(
                        vexa::db::quoteIdent(entry.switchColumn)),
                u"Reset PERSON TABLE"_s, { companyId }))
            return false;
        return run(u"DELETE FROM ControlID WHERE CompanyID = ? AND TaxForm = ?"_s, u"Reset ControlID TABLE"_s,
            { companyId, entry.key });
    });
}

} // namespace vexa::import
