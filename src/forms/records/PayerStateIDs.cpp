/*
 * Keeps the StateID table, which holds a state's number under a payer's tax number and name, in
 * step with the forms that carry that number. For an update or a delete, one function reads what
 * the change would reach, a second words that as a question, and a third writes, using the same
 * SQL conditions as the read so that question and result agree. When a payer's own numbers or name
 * change, carryStateIds moves or copies his rows; it compares the new values with his COMPANY row,
 * so it has to run before that row is written. Rows under a number that another payer holds too
 * are kept for him in these moves and in deleteOwnStateIds.
 */
#include "forms/records/PayerStateIDs.h"

#include "common/DbRoutines.h"

#include "common/DBObj.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/StoredForms.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace modCompany {

using DbRoutines::readSnap;
using DbRoutines::run;

// The name has to match as stored, so rows kept under another name of the same tax number do not
// appear. The rowid tells apart rows that are otherwise alike.
QList<StateIdRow> stateIdRows(const QString& taxNumber, const QString& storedName)
{
    QList<StateIdRow> rows;
    readSnap(u"SELECT rowid, State, StateID FROM StateID WHERE Comp_ID = ? AND CompName = ?"_s,
        { taxNumber, storedName }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                rows.append({ rs.value(0).toLongLong(), DbRoutines::text(rs, u"State"_s),
                    DbRoutines::text(rs, u"StateID"_s) });
        });
    return rows;
}

std::optional<QString> findStateId(const QString& taxNumber, const QString& storedName, const QString& state)
{
    // Stays unset when there is no row, which differs from a row whose number is empty.
    std::optional<QString> number;
    readSnap(u"SELECT StateID FROM StateID WHERE Comp_ID = ? AND CompName = ? AND State = ?"_s,
        { taxNumber, storedName, state }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                number = DbRoutines::text(rs, u"StateID"_s);
        });
    return number;
}

std::optional<QString> firstStateId(const QString& taxNumber, const QString& state)
{
    std::optional<QString> number;
    // NOT EXISTS gives 0 for a row whose name is that of a payer holding this tax number, as EIN
    // or SSN, and 0 sorts first. So of row 3 under a name no such payer bears and row 7 under a
    // present payer's name, row 7 is taken; rowid decides only between equals.
    readSnap(u"SELECT StateID FROM StateID AS s WHERE Comp_ID = ? AND State = ? ORDER BY NOT EXISTS "
             "(SELECT 1 FROM COMPANY AS c WHERE c.Name = s.CompName AND (c.Comp_ID = s.Comp_ID OR "
             "c.E_SSN = s.Comp_ID)), rowid LIMIT 1"_s,
        { taxNumber, state }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                number = DbRoutines::text(rs, u"StateID"_s);
        });
    return number;
}

bool insertStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    return run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
        u"New State ID"_s, { taxNumber, storedName, state, number });
}

bool ensureStateId(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    // The name is not part of the test: a row for the state under another name of the tax number
    // is enough, even with a different number, and nothing is then written. An empty state counts
    // as done as well.
    if (state.isEmpty()
        || DbRoutines::scalar(
            u"SELECT 1 FROM StateID WHERE Comp_ID = ? AND State = ? LIMIT 1"_s, { taxNumber, state })
               .isValid())
        return true;
    return insertStateId(taxNumber, storedName, state, number);
}

namespace {

// A payer as the payer chooser names him: his office code before his name, where he has one.
QString chooserName(const QString& officeCode, const QString& storedName)
{
    // A code of blanks counts as none. The code "12 " and the name "Farm" give "12 Farm".
    const QString code = officeCode.trimmed();
    const QString name = morvconst::QuoteToApostrophe(storedName);
    return code.isEmpty() ? name : code + u' ' + name;
}

// The payers of the rows `rowsOf` selects (by their COMPFEDID), each with how many rows, in the
// chooser's order. False when they could not be read.
bool readByPayer(const QString& rowsOf, const QVariantList& params, FormsReached& into)
{
    // The LEFT JOIN keeps rows whose COMPFEDID has no COMPANY row, so the counts still add up to
    // all rows selected. Grouping by the number, not the name, keeps two payers of the same name
    // apart. No parameter is added here, so `params` are those of `rowsOf` alone.
    return readSnap(u"SELECT c.OFFICECODE, c.NAME, COUNT(*) FROM ("_s + rowsOf
            + u") AS w LEFT JOIN COMPANY AS c ON c.COMPANYID = w.COMPFEDID GROUP BY w.COMPFEDID "
              "ORDER BY c.NAME, c.OFFICECODE, w.COMPFEDID"_s,
        params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                into.payers.append(
                    { chooserName(DbRoutines::text(rs, u"OFFICECODE"_s), DbRoutines::text(rs, u"NAME"_s)),
                        rs.value(2).toInt() });
        });
}

// The names other than `storedName` of the StateID rows `where` selects, each once, in row order; false
// when they could not be read. Counts the rows into `rows`.
bool readOtherNames(const QString& where, const QVariantList& params, const QString& storedName, int& rows,
    QStringList& names)
{
    return readSnap(u"SELECT CompName FROM StateID WHERE %1 ORDER BY rowid"_s.arg(where), params,
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                // Counted before the name is looked at: rows named A, B and B with `storedName` A
                // add 3 to `rows` but only B to `names`.
                ++rows;
                const QString name = DbRoutines::text(rs, u"CompName"_s);
                if (name != storedName && !names.contains(name))
                    names << name;
            }
        });
}

// The statements below bind the tax number as ?1, the state as ?2, the number stored (the one an
// update replaces, or the one deleted) as ?3 and an update's new number as ?4. A line carries the
// number stored when it holds it, letter case aside, as the table holds one number per state.
QString carriesStored(const QString& number)
{
    // The test for an empty value comes first so that, when the number stored is itself empty,
    // blank lines do not pass as carrying it. It also makes the result 0 rather than NULL for a
    // NULL number, so that NOT can be put before it.
    return u"(COALESCE(%1, '') <> '' AND %1 = ?3 COLLATE NOCASE)"_s.arg(vexa::db::quoteIdent(number));
}

// A state line of the state that an update gives the new number: it carries the number replaced, or
// none, and not the new one already.
QString takesNewNumber(const vexa::forms::StateLine& line)
{
    // With "12A" replaced by "12B", a line that is blank or reads "12a" takes the new number,
    // while one that reads "12B" or "99" is left alone. Both the count for the question and the
    // UPDATE use this condition.
    const QString number = vexa::db::quoteIdent(line.stateId);
    return u"(%1 = ?2 AND (COALESCE(%2, '') = '' OR %3) AND COALESCE(%2, '') <> ?4)"_s.arg(
        vexa::db::quoteIdent(line.state), number, carriesStored(line.stateId));
}

// A state line of the state that carries a number of its own: neither the one replaced nor the new one.
QString keepsItsOwn(const vexa::forms::StateLine& line)
{
    // In the example of "12A" replaced by "12B", this is the line that reads "99". No single line
    // meets both this and takesNewNumber, but a form with two state lines can meet each with a
    // different line and is then counted in both lists.
    const QString number = vexa::db::quoteIdent(line.stateId);
    return u"(%1 = ?2 AND COALESCE(%2, '') <> '' AND NOT %3 AND %2 <> ?4)"_s.arg(
        vexa::db::quoteIdent(line.state), number, carriesStored(line.stateId));
}

// The forms of each kind whose state lines meet `lineCondition`, by payer; kinds none meets are left out.
bool readFormsReached(const QVariantList& params, QString (*lineCondition)(const vexa::forms::StateLine&),
    QList<FormsReached>& into)
{
    // Each form type is one query over its own table. The conditions of its lines are joined by
    // OR, so a form counts once even when two of its lines meet the condition.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        QStringList any;
        for (const vexa::forms::StateLine& line : form.stateLines)
            if (line.takesPayerStateId)
                any << lineCondition(line);
        // A type with no line that takes the payer's number has nothing to ask, and an empty pair
        // of brackets would not be valid SQL.
        if (any.isEmpty())
            continue;
        FormsReached reached { form.shownName + u" form"_s, {} };
        if (!readByPayer(u"SELECT COMPFEDID FROM %1 WHERE FEDERALID = ?1 AND (%2)"_s.arg(
                             vexa::db::quoteIdent(form.table), any.join(u" OR "_s)),
                params, reached))
            return false;
        // A type whose table was read but gave no payer is dropped, so the question can tell from
        // an empty list that nothing is reached.
        if (!reached.payers.isEmpty())
            into << reached;
    }
    return true;
}

// The W-3 rows whose box 15 shows the state, of the payers whose box 15 reads the tax number's rows (his
// EIN); the caller's condition on the number shown follows.
const QString w3sShowingTheState = u"SELECT COMPFEDID FROM W3 WHERE COMPFEDID IN (SELECT COMPANYID FROM "
                                   "COMPANY WHERE Comp_ID = ?1) AND STATE_1 = ?2 AND "_s;

const QString crlf = u"\r\n"_s;

// The names, as the payer window shows them, in `line` ("... kept for %1 ...").
QString otherNamesLine(const QString& line, const QStringList& names)
{
    return crlf + line.arg(morvconst::QuoteToApostrophe(names.join(u", "_s)));
}

} // namespace

int FormsReached::total() const
{
    int n = 0;
    for (const OfPayer& p : payers)
        n += p.forms;
    return n;
}

QString reachedInWords(const FormsReached& reached)
{
    QStringList each;
    for (const FormsReached::OfPayer& p : reached.payers)
        each << u"%1 of %2"_s.arg(p.forms).arg(p.payer);
    // Two payers A and B with 3 and 2 forms end the text with ": 3 of A; 2 of B", after the total
    // of 5 in the words of counted.
    return vexa::forms::counted(reached.total(), reached.noun) + u": "_s + each.join(u"; "_s);
}

std::optional<StateIdUpdate> stateIdUpdate(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    StateIdUpdate update;
    // The row under the payer's own name gives the number being replaced, and the other reads
    // depend on it. With several such rows the lowest rowid decides.
    const bool stored = readSnap(u"SELECT StateID FROM StateID WHERE Comp_ID = ? AND CompName = ? AND "
                                 "State = ? ORDER BY rowid LIMIT 1"_s,
        { taxNumber, storedName, state }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                update.from = DbRoutines::text(rs, u"StateID"_s);
        });
    if (!stored)
        return std::nullopt;
    // An update without `from` says that this name has no number for the state, whereas nullopt
    // says that the tables could not be read.
    if (!update.from)
        return update;
    // The order is fixed by the numbered placeholders: ?1 tax number, ?2 state, ?3 number
    // replaced, ?4 new number.
    const QVariantList params { taxNumber, state, *update.from, number };
    update.w3s.noun = u"W-3 form"_s;
    // The reads run in turn and the first that fails ends them, so a half-filled update is not
    // handed out. IS NOT, and the COALESCE around the comparisons, keep rows with a NULL number
    // in: a plain comparison would give NULL and drop them. `rows` counts the rows of all names
    // that do not hold the new number yet.
    if (!readOtherNames(u"Comp_ID = ? AND State = ? AND StateID IS NOT ?"_s, { taxNumber, state, number },
            storedName, update.rows, update.otherNames)
        || !readSnap(
            u"SELECT CompName, StateID FROM StateID WHERE Comp_ID = ? AND State = ? AND CompName IS NOT "
            "? AND COALESCE(StateID = ?, 0) = 0 AND COALESCE(StateID = ?, 0) = 0 ORDER BY rowid"_s,
            { taxNumber, state, storedName, *update.from, number },
            [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    update.ownNumbers.append(
                        { DbRoutines::text(rs, u"CompName"_s), DbRoutines::text(rs, u"StateID"_s) });
            })
        || !readFormsReached(params, &takesNewNumber, update.taking)
        || !readFormsReached(params, &keepsItsOwn, update.keeping)
        || !readByPayer(w3sShowingTheState + u"COALESCE(STATE_LN1, '') <> ?4"_s, params, update.w3s))
        return std::nullopt;
    // A name named with its own number is not named again among those keeping the number replaced.
    for (const auto& own : std::as_const(update.ownNumbers))
        update.otherNames.removeAll(own.first);
    return update;
}

// Expects an update whose `from` is set, since the sentences about state lines read it directly.
QString stateIdUpdateQuestion(const QString& state, const QString& number, const StateIdUpdate& update)
{
    QString question = u"Change the state ID number for %1 from %2 to %3?"_s.arg(
        state, update.from.value_or(QString()), number);
    // Only the state is filled in here. The marker %2 stays in the text and becomes the lowest one
    // left, which otherNamesLine then fills with the names.
    if (!update.otherNames.isEmpty())
        question += otherNamesLine(
            u"The same tax number keeps a number for %1 under %2 too: it changes there as well."_s.arg(state),
            update.otherNames);
    for (const auto& [name, own] : update.ownNumbers)
        question += crlf
            + u"The same tax number keeps its own number %1 for %2 under %3: the update replaces it with %4 "
              "there too."_s.arg(own, state, morvconst::QuoteToApostrophe(name), number);
    question += crlf;
    // Gives every kind its own "on", joins them and ends the sentence, so it is called only with a
    // list that is not empty.
    const auto kinds = [](const QList<FormsReached>& reached) {
        QStringList each;
        for (const FormsReached& r : reached)
            each << u"on "_s + reachedInWords(r);
        return vexa::forms::listedInWords(each) + u'.';
    };
    if (update.taking.isEmpty())
        question += crlf + u"No %1 state line of a form carries %2 or no number."_s.arg(state, *update.from);
    else
        question += crlf
            + u"The %1 state lines that carry %2 or no number take the new number "_s.arg(state, *update.from)
            + kinds(update.taking);
    if (!update.w3s.payers.isEmpty())
        question
            += crlf + u"Box 15 of the W-3 shows the new number on "_s + reachedInWords(update.w3s) + u'.';
    if (!update.keeping.isEmpty())
        question += crlf + u"The %1 state lines that carry a number of their own keep it "_s.arg(state)
            + kinds(update.keeping);
    return question;
}

bool updateStateId(const QString& taxNumber, const QString& state, const QString& from, const QString& number)
{
    const QString label = u"Update State ID"_s;
    auto tx = dbObj().transaction();
    // Neither the name nor the number held is a condition: all rows of the tax number and state
    // get the new number. That is why the question lists the other names and the numbers of their
    // own that will be replaced.
    bool ok = run(u"UPDATE StateID SET StateID = ? WHERE Comp_ID = ? AND State = ?"_s, label,
        { number, taxNumber, state });
    // Each form's state lines that carry the payer's number: the number column and its state column.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        for (const vexa::forms::StateLine& line : form.stateLines) {
            // This leaves only the inner loop, but `ok` stays false, so the lines of the remaining
            // forms are skipped in the same way and no further statement runs.
            if (!ok)
                break;
            if (!line.takesPayerStateId)
                continue;
            // The placeholders are numbered, so ?4 may come first in the text while the values are
            // bound in the order ?1 to ?4. Each line is its own statement, so on one form the
            // first line may take the new number while the second keeps another.
            ok = run(
                u"UPDATE %1 SET %2 = ?4 WHERE FEDERALID = ?1 AND %3"_s.arg(vexa::db::quoteIdent(form.table),
                    vexa::db::quoteIdent(line.stateId), takesNewNumber(line)),
                label, { taxNumber, state, from, number });
        }
    }
    // The StateID rows changed first are taken back too, so the table and the forms do not come to
    // disagree.
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

namespace {

// The W-2 lines the delete empties: the first line of the state, where it carries the number deleted.
// A line that carries a number of its own for the state keeps it: that number is not the one deleted.
QString w2LinesOfNumber()
{
    // Begins at FROM so that the same text serves the count by payer and the subquery of the
    // UPDATE in deleteStateId. It uses ?1 to ?3, bound as tax number, state and number.
    return u"FROM W2 WHERE FEDERALID = ?1 AND STATE_LN1 = ?2 AND "_s + carriesStored(u"E_ID_LN1"_s);
}

} // namespace

std::optional<StateIdRemoval> stateIdRemoval(
    const QString& taxNumber, const QString& storedName, const QString& state, const QString& number)
{
    StateIdRemoval removal { 0, {}, { u"W-2 form"_s, {} }, { u"W-3 form"_s, {} }, {} };
    const QVariantList params { taxNumber, state, number };
    // The four reads share one parameter list through numbered placeholders. The last one takes
    // the exact opposite of the delete's condition on the number, so `left` is a row that the
    // delete leaves in place. With numbers 1 and 2 for one state, deleting 1 gives 2 as `left`,
    // whichever name it is kept under.
    if (!readOtherNames(u"Comp_ID = ?1 AND State = ?2 AND StateID = ?3"_s, params, storedName, removal.rows,
            removal.otherNames)
        || !readByPayer(u"SELECT COMPFEDID "_s + w2LinesOfNumber(), params, removal.w2s)
        || !readByPayer(w3sShowingTheState + u"STATE_LN1 = ?3"_s, params, removal.w3s)
        || !readSnap(u"SELECT CompName, StateID FROM StateID WHERE Comp_ID = ?1 AND State = ?2 AND "
                     "COALESCE(StateID = ?3, 0) = 0 ORDER BY rowid LIMIT 1"_s,
            params, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    removal.left = std::pair { DbRoutines::text(rs, u"CompName"_s),
                        DbRoutines::text(rs, u"StateID"_s) };
            }))
        return std::nullopt;
    return removal;
}

QString stateIdRemovalQuestion(const QString& state, const QString& number, const StateIdRemoval& removal)
{
    QString question = u"Delete the state ID number %1 for %2?"_s.arg(number, state);
    if (!removal.otherNames.isEmpty())
        question += otherNamesLine(
            u"It is also the number kept for %1 under the same tax number: it goes there too."_s,
            removal.otherNames);
    // Only the first W-2 state line is asked about, since that is the only form line the delete
    // empties.
    if (removal.w2s.payers.isEmpty())
        question += crlf + u"No W-2 carries it in box 15."_s;
    else
        question += crlf + crlf + u"Box 15 (the first %1 state line) loses this number on "_s.arg(state)
            + reachedInWords(removal.w2s) + u'.' + crlf
            + u"Their second state lines and the 1099 forms keep the number."_s;
    // No W3 row is written by the delete, so the text speaks of what the form shows afterwards:
    // the remaining number when `left` is set, and no state or number when the last row for the
    // state goes.
    if (!removal.w3s.payers.isEmpty() && removal.left)
        question += crlf
            + u"Box 15 of the W-3 then shows the number %1 that the same tax number keeps for %2 under %3, on "_s
                  .arg(removal.left->second, state, morvconst::QuoteToApostrophe(removal.left->first))
            + reachedInWords(removal.w3s) + u'.';
    else if (!removal.w3s.payers.isEmpty())
        question += crlf + u"Box 15 of the W-3 shows neither the state nor a number then, on "_s
            + reachedInWords(removal.w3s) + u'.';
    return question;
}

bool deleteStateId(const QString& taxNumber, const QString& state, const QString& number)
{
    const QString label = u"Delete State ID"_s;
    auto tx = dbObj().transaction();
    // The first statement binds in the order of its question marks, number before state, while the
    // second uses numbered placeholders with state before number. The W-2 forms are touched only
    // once the delete has succeeded, and they lose the number but keep the state on the line.
    const bool ok = run(u"DELETE FROM StateID WHERE Comp_ID = ? AND StateID = ? AND State = ?"_s, label,
                        { taxNumber, number, state })
        && run(u"UPDATE W2 SET E_ID_LN1 = '' WHERE rowid IN (SELECT rowid "_s + w2LinesOfNumber() + u')',
            label, { taxNumber, state, number });
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

namespace {

// StateID rows under a stored number of the payer (the first two parameters: his COMPANYID twice);
// rows with no number belong to nobody in particular.
const QString kUnderHisNumbers
    = u"COALESCE(StateID.Comp_ID, '') <> '' AND StateID.Comp_ID IN "
      "(SELECT Comp_ID FROM COMPANY WHERE COMPANYID = ? UNION SELECT E_SSN FROM COMPANY WHERE COMPANYID = ?)"_s;
// ... and held by another payer too (two parameters more: his COMPANYID twice). The other payers'
// numbers are read once for the statement, not once a row.
const QString kHeldByAnother
    = u"StateID.Comp_ID IN (SELECT Comp_ID FROM COMPANY WHERE COMPANYID <> ? AND COALESCE(Comp_ID, '') <> '' "
      "UNION SELECT E_SSN FROM COMPANY WHERE COMPANYID <> ? AND COALESCE(E_SSN, '') <> '')"_s;

} // namespace

std::optional<OwnStateIds> ownStateIds(int companyId)
{
    OwnStateIds own;
    // The second column is 1 when another payer holds the row's tax number as well, otherwise 0.
    // Trimming and upper case make "ca " and "CA" one state. All four placeholders take the same
    // COMPANYID, so their order does not matter.
    const bool read
        = readSnap(u"SELECT DISTINCT UPPER(TRIM(State)), %1 FROM StateID WHERE %2 ORDER BY 1"_s.arg(
                       kHeldByAnother, kUnderHisNumbers),
            { companyId, companyId, companyId, companyId }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    // A state can land in both lists, for instance when his EIN is shared with
                    // another payer, his SSN is not, and he has a row for the state under each.
                    QStringList& states = rs.value(1).toLongLong() != 0 ? own.shared : own.removed;
                    if (!states.contains(rs.value(0).toString()))
                        states << rs.value(0).toString();
                }
            });
    // Finds the other payers themselves: the join matches either of their two numbers against the
    // tax number of his rows.
    const bool sharers
        = readSnap(u"SELECT DISTINCT c.OFFICECODE, c.NAME FROM StateID JOIN COMPANY c ON c.COMPANYID <> ? "
                   "AND (c.Comp_ID = StateID.Comp_ID OR c.E_SSN = StateID.Comp_ID) WHERE %1 "
                   "ORDER BY c.NAME, c.OFFICECODE"_s.arg(kUnderHisNumbers),
            { companyId, companyId, companyId }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString payer
                        = chooserName(DbRoutines::text(rs, u"OFFICECODE"_s), DbRoutines::text(rs, u"NAME"_s));
                    // DISTINCT compares the office code as stored, but chooserName trims it, so
                    // two rows can still give the same words.
                    if (!own.sharers.contains(payer))
                        own.sharers << payer;
                }
            });
    // Half an answer would understate what is removed or who shares it, so both reads must have
    // succeeded.
    if (!read || !sharers)
        return std::nullopt;
    return own;
}

bool deleteOwnStateIds(int companyId, const QString& label)
{
    // These are the rows ownStateIds reports as removed; shared ones stay for the other payer. The
    // list in kHeldByAnother leaves out empty and NULL numbers: a NULL in it would make IN yield
    // NULL instead of 0, and NOT of that would stop the delete.
    return run(u"DELETE FROM StateID WHERE %1 AND NOT %2"_s.arg(kUnderHisNumbers, kHeldByAnother), label,
        { companyId, companyId, companyId, companyId });
}

namespace {

// The stored payer: his name and his two numbers.
struct StoredPayer {
    QString name;
    QString ein;
    QString ssn;
};
// The result is unset both for an unknown payer and for a failed read; a caller that must tell
// them apart passes `readOk`.
std::optional<StoredPayer> storedPayer(int companyId, bool* readOk = nullptr)
{
    std::optional<StoredPayer> payer;
    const bool ok = readSnap(u"SELECT Name, Comp_ID, E_SSN FROM COMPANY WHERE COMPANYID = ?"_s, { companyId },
        [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                payer = StoredPayer { DbRoutines::text(rs, u"Name"_s), DbRoutines::text(rs, u"Comp_ID"_s),
                    DbRoutines::text(rs, u"E_SSN"_s) };
        });
    if (readOk)
        *readOk = ok;
    return payer;
}

// A change needs an old and a new number. One entered for the first time has no rows to move, and
// one cleared has nowhere to move them. The comparison includes the shape, so 12-3456789 against
// 123456789 is a change. The EIN comes before the SSN.
QList<NumberChange> changesOf(const StoredPayer& stored, const QString& newEin, const QString& newSsn)
{
    QList<NumberChange> changes;
    if (!stored.ein.isEmpty() && !newEin.isEmpty() && stored.ein != newEin)
        changes.append({ stored.ein, newEin, false });
    if (!stored.ssn.isEmpty() && !newSsn.isEmpty() && stored.ssn != newSsn)
        changes.append({ stored.ssn, newSsn, true });
    return changes;
}

// One number of one tax number and state: a number `held` is another than `his` (letter case aside).
QString otherNumber(const QString& held, const QString& his)
{
    // Both arguments are pieces of SQL, a column or a "?", not values; for a "?" the caller binds
    // the number at that place. NULL and empty count as the same number.
    return u"COALESCE(%1, '') <> COALESCE(%2, '') COLLATE NOCASE"_s.arg(held, his);
}

// His first state whose number the new number already holds otherwise; `readOk` false when the rows
// could not be read.
std::optional<StateIdConflict> conflictOf(const NumberChange& change, const QString& storedName, bool& readOk)
{
    std::optional<StateIdConflict> conflict;
    // The new number is bound first because the join condition stands before the WHERE. If he has
    // number 1 for a state and the new tax number has 2 for it under whatever name, that is a
    // conflict; if it has 1 there too, it is not. The rowid order makes the same conflict come up
    // each time.
    readOk
        = readSnap(u"SELECT h.State, h.StateID, n.StateID AS Held FROM StateID AS h INNER JOIN StateID AS n "
                   "ON n.Comp_ID = ? AND n.State = h.State AND %1 "
                   "WHERE h.Comp_ID = ? AND h.CompName = ? ORDER BY h.rowid, n.rowid LIMIT 1"_s.arg(
                       otherNumber(u"n.StateID"_s, u"h.StateID"_s)),
            { change.to, change.from, storedName }, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof())
                    conflict = StateIdConflict { change, DbRoutines::text(rs, u"State"_s),
                        DbRoutines::text(rs, u"StateID"_s), DbRoutines::text(rs, u"Held"_s) };
            });
    return conflict;
}

// His rows under the number that changes go to the new number and name.
bool carryToNumber(int companyId, const NumberChange& change, const QString& oldName, const QString& newName)
{
    const QString label = u"StateID.New Payer Number"_s;
    const std::optional<bool> has = DbRoutines::readsARow(
        u"SELECT 1 FROM StateID WHERE Comp_ID = ? AND CompName = ? LIMIT 1"_s, { change.from, oldName });
    if (!has)
        return false;
    // Without rows under the old number and name there is nothing to carry, which is a success.
    if (!*has)
        return true;
    bool readOk = false;
    // conflictOf has to stand first, since it is what sets readOk. Checking before the INSERT
    // means a conflict stops the move with nothing written.
    if (conflictOf(change, oldName, readOk) || !readOk)
        return false;
    const std::optional<bool> shared = DbRoutines::readsARow(
        u"SELECT 1 FROM COMPANY WHERE COMPANYID <> ? AND (Comp_ID = ? OR E_SSN = ?) LIMIT 1"_s,
        { companyId, change.from, change.from });
    if (!shared)
        return false;
    // Rows the new number and name already hold with the same state and number are left out, so
    // the move adds no second copy. IS treats two NULLs as equal, where = would let such a row
    // through again.
    if (!run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID, StateTaxID) "
             "SELECT ?, ?, h.State, h.StateID, h.StateTaxID FROM StateID AS h "
             "WHERE h.Comp_ID = ? AND h.CompName = ? AND NOT EXISTS (SELECT 1 FROM StateID AS n "
             "WHERE n.Comp_ID = ? AND n.CompName = ? AND n.State IS h.State AND n.StateID IS h.StateID) "
             "ORDER BY h.rowid"_s,
            label, { change.to, newName, change.from, oldName, change.to, newName }))
        return false;
    // When another payer uses the old number, as EIN or SSN, the old rows stay for him and this
    // was a copy; otherwise deleting them completes the move.
    return *shared
        || run(u"DELETE FROM StateID WHERE Comp_ID = ? AND CompName = ?"_s, label, { change.from, oldName });
}

// His rows under a number that stays take his new name.
bool carryToName(int companyId, const QString& number, const QString& oldName, const QString& newName)
{
    const QString label = u"StateID.Rename Payer"_s;
    const std::optional<bool> has = DbRoutines::readsARow(
        u"SELECT 1 FROM StateID WHERE Comp_ID = ? AND CompName = ? LIMIT 1"_s, { number, oldName });
    if (!has)
        return false;
    if (!*has)
        return true;
    // The other payer must bear the same old name here, unlike in carryToNumber. The number stays
    // as it is and only rows under that name are touched, so a payer of the same number under a
    // different name loses nothing.
    const std::optional<bool> shared = DbRoutines::readsARow(
        u"SELECT 1 FROM COMPANY WHERE COMPANYID <> ? AND Name = ? AND (Comp_ID = ? OR E_SSN = ?) LIMIT 1"_s,
        { companyId, oldName, number, number });
    if (!shared)
        return false;
    // When shared, the rows are copied under the new name and the old ones remain for the other
    // payer; otherwise they are renamed in place.
    return *shared
        ? run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) SELECT Comp_ID, ?, State, StateID "
              "FROM StateID WHERE Comp_ID = ? AND CompName = ? ORDER BY rowid"_s,
            label, { newName, number, oldName })
        : run(u"UPDATE StateID SET CompName = ? WHERE Comp_ID = ? AND CompName = ?"_s, label,
            { newName, number, oldName });
}

} // namespace

QList<NumberChange> numberChanges(int companyId, const QString& newEin, const QString& newSsn)
{
    const std::optional<StoredPayer> stored = storedPayer(companyId);
    // A payer with no stored row has no changes.
    return stored ? changesOf(*stored, newEin, newSsn) : QList<NumberChange> {};
}

std::optional<StateIdConflict> stateIdConflict(int companyId, const QString& newEin, const QString& newSsn)
{
    const std::optional<StoredPayer> stored = storedPayer(companyId);
    if (!stored)
        return std::nullopt;
    // The EIN is looked at before the SSN, so when both would conflict the message is about the
    // EIN.
    for (const NumberChange& change : changesOf(*stored, newEin, newSsn)) {
        bool readOk = false;
        if (std::optional<StateIdConflict> conflict = conflictOf(change, stored->name, readOk))
            return conflict;
    }
    return std::nullopt;
}

QString stateIdConflictMessage(const StateIdConflict& c)
{
    const QString kind = c.change.ssn ? u"SSN"_s : u"Federal ID"_s;
    // The marker %4 stands twice and both places take the state; %3 is the number the new tax
    // number holds and %5 the payer's own.
    return u"The %1 %2 already has the state ID %3 for %4, and this payer's state ID for %4 is %5. "
           "Correct one of them in the State ID window first. Nothing was saved."_s.arg(
               kind, c.change.to, c.held, c.state, c.his);
}

std::optional<QString> otherStateId(
    const QString& taxNumber, const QString& state, const QString& number, bool& readOk)
{
    std::optional<QString> held;
    // The condition brings a third placeholder, bound to `number`. If `number` is empty, a row
    // that holds one counts as another; if the row is empty and `number` is not, the result is set
    // but empty. So callers should test whether it is set, not whether it has text.
    readOk = readSnap(u"SELECT StateID FROM StateID WHERE Comp_ID = ? AND State = ? AND %1 "
                      "ORDER BY rowid LIMIT 1"_s.arg(otherNumber(u"StateID"_s, u"?"_s)),
        { taxNumber, state, number }, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                held = DbRoutines::text(rs, u"StateID"_s);
        });
    return held;
}

bool insertStateIdOnce(const QString& taxNumber, const QString& storedName, const QString& state,
    const QString& number, std::optional<QString>& held)
{
    // The statement itself leaves the row out, so that a table it cannot write is named by its failure.
    held.reset();
    // Seven values are bound: four for the new row, then tax number, state and number for the
    // test. Only a different number for the state blocks the row; the same number under another
    // name does not.
    if (!run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) SELECT ?, ?, ?, ? WHERE NOT EXISTS "
             "(SELECT 1 FROM StateID WHERE Comp_ID = ? AND State = ? AND %1)"_s.arg(
                 otherNumber(u"StateID"_s, u"?"_s)),
            u"New State ID"_s, { taxNumber, storedName, state, number, taxNumber, state, number }))
        return false;
    bool readOk = false;
    // A row just inserted holds `number` itself and so is not found here. A result of true with
    // `held` set therefore means that the row was left out because of that other number.
    held = otherStateId(taxNumber, state, number, readOk);
    return readOk;
}

// Opens no transaction of its own. It can return false after some rows have already moved, so
// undoing them rests with a transaction held by the caller.
bool carryStateIds(int companyId, const QString& newEin, const QString& newSsn, const QString& newName)
{
    bool readOk = false;
    const std::optional<StoredPayer> stored = storedPayer(companyId, &readOk);
    if (!readOk)
        return false;
    // A payer not stored yet has no old name or numbers to carry from.
    if (!stored)
        return true;
    const QList<NumberChange> changes = changesOf(*stored, newEin, newSsn);
    QStringList kept;
    for (const QString& number : { stored->ein, stored->ssn }) {
        const bool moving = std::any_of(
            changes.begin(), changes.end(), [&](const NumberChange& c) { return c.from == number; });
        // Keeps the numbers whose rows stay put, whether unchanged or cleared in the new values.
        // An EIN and SSN that read the same are listed once, so the rename does not run twice.
        if (!number.isEmpty() && !moving && !kept.contains(number))
            kept << number;
    }
    // This runs even when the name is unchanged. Rows moved here receive the new name in the same
    // step, which is why the rename below covers only the kept numbers.
    for (const NumberChange& change : changes) {
        if (!carryToNumber(companyId, change, stored->name, newName))
            return false;
    }
    // A name changed in case only is a rename too: the rows show it as he now writes it.
    if (stored->name == newName)
        return true;
    for (const QString& number : kept) {
        if (!carryToName(companyId, number, stored->name, newName))
            return false;
    }
    return true;
}

} // namespace modCompany
