#include "forms/w2c/modW2C.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Transaction.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::w2c {

const FormDescriptor& form()
{
    // The registry lives as long as the program: one look for it serves every save and imported row.
    static const FormDescriptor& w2c = *findForm(u"W2C"_s);
    return w2c;
}

namespace {

// The year the stored form corrects; empty for a form not stored yet.
QString storedYear(const FormKey& key)
{
    if (!key.hasForm())
        return {};
    return DbRoutines::scalar(
        u"SELECT YR_CORR FROM W2C WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s,
        { key.companyId, key.persId, key.clientId })
        .toString();
}

// The W-3C of each year, once.
bool storeYears(int payer, const QStringList& years)
{
    QStringList done;
    for (const QString& year : years) {
        if (year.isEmpty() || done.contains(year))
            continue;
        done << year;
        if (modW3C::storeW3C(payer, year) == modW3C::StoreResult::Failed)
            return false;
    }
    return true;
}

} // namespace

Check checkForSave(const FormRecords::SaveRequest& request)
{
    Check check;
    Refusal refusal;
    check.outcome = FormRecords::checkForSave(form(), request, W2CRules(), &refusal);
    if (check.outcome == FormRecords::SaveOutcome::Refused)
        check.refusal = refusal;
    return check;
}

std::optional<QString> saveRefusal(const FormDescriptor& form, const FormRecords::SaveRequest& request)
{
    const Check check = checkForSave(request);
    switch (check.outcome) {
    case FormRecords::SaveOutcome::Saved:
    case FormRecords::SaveOutcome::NothingShown:
        return std::nullopt;
    case FormRecords::SaveOutcome::InvalidSsn:
        // The screen judges and words the SSN by the wage statement's rule.
        return morvconst::InvalidSSNMessage(true);
    default:
        return FormRecords::refusalMessage(form, check.outcome, check.refusal);
    }
}

FormRecords::SaveResult save(const FormRecords::SaveRequest& request, bool completed)
{
    auto tx = dbObj().transaction();
    const QString before
        = request.mode == FormRecords::SaveRequest::Existing ? storedYear(request.values.key) : QString();
    FormRecords::SaveResult result = FormRecords::save(form(), request, W2CRules(completed));
    if (result.outcome != FormRecords::SaveOutcome::Saved)
        return result;
    // A form moved to another year leaves the old year's totals too.
    if (!storeYears(result.key.companyId, { request.values.value(u"YR_CORR"_s).trimmed(), before })
        || !tx.commit()) {
        sharedState().FormSaved = false;
        sharedState().NewFormAdded = false;
        result.outcome = FormRecords::SaveOutcome::Failed;
    }
    return result;
}

bool remove(const FormKey& key)
{
    if (!key.hasForm())
        return false;
    auto tx = dbObj().transaction();
    const QString year = storedYear(key);
    const QList<PlannedStatement> plan {
        deleteRows(u"W2C"_s,
            { { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s }, { key.companyId, key.persId, key.clientId } },
            u"Delete W2C"_s),
        FormRecords::refreshSwitchStatement(form(), key),
    };
    return runPlan(plan) && storeYears(key.companyId, { year }) && tx.commit();
}

} // namespace vexa::forms::w2c
