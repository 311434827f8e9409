#include "forms/records/ListSave.h"

#include "common/DbRoutines.h"
#include "forms/records/Person.h"
#include "platform/db/Recordset.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace vexa::forms::FormRecords {

namespace {

// The TIN the payer's recipient holds: empty when the payer has no recipient of that number (one of
// last year's recipients, or none); nothing when PERSON could not be read.
std::optional<QString> heldTin(const FormKey& key)
{
    QString tin;
    if (!key.hasRecipient())
        return tin;
    const bool read
        = DbRoutines::readSnap(u"SELECT SSN FROM PERSON WHERE COMPANYID = ? AND PERSID = ? LIMIT 1"_s,
            { key.companyId, key.persId }, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    tin = DbRoutines::text(rs, u"SSN"_s);
            });
    if (!read)
        return std::nullopt;
    return tin;
}

} // namespace

ListSave listSave(const FormDescriptor& form, const ShownForm& shown)
{
    // The W-2C keeps the TIN it was filed with: its screen saves a stored form as it stands, and its
    // first form of a recipient the payer holds as it stands, made in the same step.
    const bool keepsItsTin = form.listing.listWindow.savesByUpdate;
    if (keepsItsTin && !shown.firstForm)
        return ListSave::AsShown;
    const std::optional<QString> held = heldTin(shown.key);
    if (!held)
        return ListSave::Unread;
    const bool his = !held->isEmpty();
    // Its TIN is its own, not his: the form shown is his first whatever it reads.
    if (keepsItsTin && his)
        return ListSave::OwnTinFirstForm;
    if (his && *held == shown.tin)
        return shown.firstForm ? ListSave::FirstForm : ListSave::AsShown;
    // A TIN no list line's recipient holds yet: his, corrected, or a new recipient's.
    const std::optional<bool> another = tinHeldByAnother(shown.key.companyId, shown.tin, shown.key.persId);
    if (!another)
        return ListSave::Unread;
    if (*another)
        return ListSave::TinInUse;
    if (!his)
        return ListSave::NewRecipient;
    return shown.firstForm ? ListSave::CorrectedFirstForm : ListSave::Corrected;
}

} // namespace vexa::forms::FormRecords
