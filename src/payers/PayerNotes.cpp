/*
 * Reads and replaces the free notes of one payer, found by the number companyIdOf makes of the key
 * text; a 0 ends either call before its query. Text passes ApostropheToQuote on the way in and
 * QuoteToApostrophe on the way out, so the two calls have to stay a matching pair.
 */
#include "payers/PayerNotes.h"

#include "common/DbRoutines.h"
#include "payers/modCompany.h"

#include "common/DBObj.h"
#include "common/morvconst.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace modCompany {

std::optional<QString> loadNotes(const QString& companyId)
{
    const int id = companyIdOf(companyId);
    if (id == 0)
        return std::nullopt;
    std::optional<QString> notes;
    DbRoutines::readSnap(
        u"SELECT Notes FROM CompanyNotes WHERE CompanyID = ?"_s, { id }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                notes = morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"Notes"_s));
        });
    return notes;
}

NotesSave saveNotes(const QString& companyId, const QString& notes)
{
    const int id = companyIdOf(companyId);
    if (id == 0
        || !DbRoutines::scalar(u"SELECT COUNT(*) FROM COMPANY WHERE COMPANYID = ?"_s, { id }).toLongLong())
        return NotesSave::NoPayer;
    auto tx = dbObj().transaction();
    // Deleting first keeps one row per payer, and && skips the insert once the delete has failed.
    // Empty notes still store a row, so loadNotes then finds one.
    const bool ok
        = DbRoutines::run(u"DELETE FROM CompanyNotes WHERE CompanyID = ?"_s, u"Reset Notes"_s, { id })
        && DbRoutines::run(u"INSERT INTO CompanyNotes (CompanyID, Notes) VALUES (?, ?)"_s, u"Create Notes"_s,
            { id, morvconst::ApostropheToQuote(notes) });
    if (!ok) {
        tx.rollback();
        return NotesSave::Failed;
    }
    return tx.commit() ? NotesSave::Saved : NotesSave::Failed;
}

} // namespace modCompany
