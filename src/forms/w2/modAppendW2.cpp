#include "forms/w2/modAppendW2.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/records/FormAppend.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/w2/modW2.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"
#include "transmittals/modW3.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportResult;

namespace modAppendW2 {

namespace {

const QString kW3Failed
    = u"The payer's W-3 could not be brought up to date. Nothing was imported; the payer's forms are as they were."_s;
const QString kStateIdsFailed
    = u"The payer's state ID numbers could not be recorded. Nothing was imported; the payer's forms are as they were."_s;

} // namespace

bool CreateStateIDsFromW2(const ImportContext& context)
{
    const QString taxNumber = context.payer.tin;
    const QString storedName = morvconst::ApostropheToQuote(vexa::vb::Trim(context.payer.name));
    // Each state the payer's forms name on any of the form's state lines, once, with an ID number a
    // form gives for it (the lowest, where they differ). Most forms repeat a handful of state and
    // number pairs, so each line passes on only its first row of each pair to the grouping: the
    // state's first spelling and the lowest number are the same over those rows as over all of them.
    // The numbers stay apart by byte, as the lowest one is chosen by byte.
    const vexa::forms::FormDescriptor& form = vexa::forms::w2::form();
    QStringList lines;
    QVariantList params;
    for (const vexa::forms::StateLine& line : form.stateLines) {
        lines << u"SELECT DISTINCT %2 AS State, %3 COLLATE BINARY AS Id FROM %1 WHERE COMPFEDID = ? AND "
                 "COALESCE(%2, '') <> ''"_s.arg(vexa::db::quoteIdent(form.table),
                     vexa::db::quoteIdent(line.state), vexa::db::quoteIdent(line.stateId));
        params << context.companyId;
    }
    std::vector<std::pair<QString, QString>> states;
    const bool read = DbRoutines::readSnap(
        u"SELECT MIN(State), COALESCE(MIN(NULLIF(Id, '')), '') FROM (%1) GROUP BY UPPER(State) ORDER BY 1"_s
            .arg(lines.join(u" UNION ALL "_s)),
        params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                states.emplace_back(rs.value(0).toString(), rs.value(1).toString());
        });
    if (!read)
        return false;
    for (const auto& [state, number] : states) {
        if (!modCompany::ensureStateId(taxNumber, storedName, state, number))
            return false;
        // A row kept without a number takes the forms' number; a number the payer keeps stays.
        if (!number.isEmpty()
            && !DbRoutines::run(u"UPDATE StateID SET StateID = ? WHERE Comp_ID = ? AND State = ? "
                                "AND COALESCE(StateID, '') = ''"_s,
                u"Recording State ID"_s, { number, taxNumber, state }))
            return false;
    }
    return true;
}

ImportResult afterAppend(ImportContext& context)
{
    if (!context.report(u" Create State ID..."_s))
        return ImportResult::cancelled();
    if (!CreateStateIDsFromW2(context))
        return ImportResult::failed(kStateIdsFailed);
    // After the state rows: a state new to the payer puts its number on the W-3's state line.
    if (!context.report(u"Update W3 info"_s))
        return ImportResult::cancelled();
    if (!modW3::storeW3Rows(context.companyId))
        return ImportResult::failed(kW3Failed);
    return {};
}

} // namespace modAppendW2
