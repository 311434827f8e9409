#include "forms/w2/modW2.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/Person.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "transmittals/modW3.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::w2 {

const FormDescriptor& form()
{
    // The registry lives as long as the program: one look for it serves every save.
    static const FormDescriptor& w2 = *findForm(u"W2"_s);
    return w2;
}

namespace {

// Another employee of the payer already holds the TIN the shown one was changed to.
bool tinHeldByAnother(const FormRecords::SaveRequest& request)
{
    const QString tin = request.values.value(form().party.tinColumn);
    if (request.mode != FormRecords::SaveRequest::Existing || tin == request.loadedTin)
        return false;
    return vexa::forms::tinHeldByAnother(request.values.key.companyId, tin, request.values.key.persId)
        .value_or(false);
}

} // namespace

std::optional<QString> saveRefusal(const FormDescriptor& form, const FormRecords::SaveRequest& asked)
{
    const FormRecords::SaveRequest request = FormRecords::withTinsTrimmed(form, asked);
    if (const std::optional<Refusal> why = checkForSave(request.values)) {
        const QString message = FormRecords::refusalMessage(form, FormRecords::SaveOutcome::Refused, why);
        // No employer or no SSN: the save says nothing and there is nothing to judge.
        return message.isEmpty() ? std::nullopt : std::optional<QString>(message);
    }
    return FormRecords::saveRefusal(form, request, rules());
}

SaveResult save(const FormRecords::SaveRequest& asked)
{
    // The SSN as the save judges and stores it, here and in the form's save alike.
    const FormRecords::SaveRequest request = FormRecords::withTinsTrimmed(form(), asked);
    sharedState().FormSaved = false;
    SaveResult result;
    result.saved.key = request.values.key;
    if ((result.refusal = checkForSave(request.values)))
        return result;
    // The state codes leaving their boxes checks, checked again by the one reader (the States table).
    for (const StateLine& line : form().stateLines)
        if (const Box* box = form().findBox(line.state))
            if (const BoxReading read = readBox(
                    form(), *box, request.values.value(line.state), taxyear::year, FormRecords::knownState);
                !read.ok()) {
                result.refusal = Refusal { read.refusal, read.title, false, line.state };
                return result;
            }
    const FormValues& v = request.values;
    const QString ein = v.value(form().party.payer.federalId);
    const QString employer = morvconst::ApostropheToQuote(v.value(form().party.payer.name).trimmed());
    auto tx = dbObj().transaction();
    // Read under the save's own lock, so that no other program gives the TIN to another employee
    // between the look and the write.
    if (tinHeldByAnother(request)) {
        result.refusal = Refusal { ssnInUseMessage, vexa::prompts::programTitle() + u" - W-2"_s, false,
            form().party.tinColumn };
        return result;
    }
    for (const StateLine& line : form().stateLines)
        if (line.recordsPayerStateId
            && !modCompany::ensureStateId(ein, employer, v.value(line.state), v.value(line.stateId))) {
            result.saved.outcome = FormRecords::SaveOutcome::Failed;
            return result;
        }
    result.saved = FormRecords::save(form(), request, rules());
    if (result.saved.outcome != FormRecords::SaveOutcome::Saved)
        return result;
    // The payer's W-3 of either method counts what was just saved: an exported form's change and its
    // delete (which saves it voided) go to the e-file W-3.
    if (!modW3::storeW3Rows(v.key.companyId) || !tx.commit()) {
        sharedState().FormSaved = false;
        sharedState().NewFormAdded = false;
        result.saved.outcome = FormRecords::SaveOutcome::Failed;
    }
    return result;
}

} // namespace vexa::forms::w2
