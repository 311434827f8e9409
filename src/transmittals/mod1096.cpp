/*
 * Computes the 1096 figures of a payer and form type from the form tables, keeps them as rows of
 * [1096] and saves the screen's edits. A stored row is found by payer, an 'X' in the form type's
 * column and the filing code. The stored passes share store(), which first compares under a read
 * transaction and, only if something differs, rebuilds the row through Temp1096 in a write
 * transaction. Temp1096 is one table for all passes, so each fill is preceded by emptying it in
 * the same transaction. A failed step returns before the commit.
 */
#include "transmittals/mod1096.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/ListedName.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;
using vexa::db::quoteIdent;
using vexa::forms::FormDescriptor;

namespace mod1096 {

namespace {

// The columns of the work row and of [1096] that a pass writes, in order; the form-type marks and
// FILING follow.
const char16_t* const workColumns[]
    = { u"COMPFEDID", u"FEDERALID", u"P_NAME", u"P_NAME2", u"P_ADDRLN1", u"P_ADDRLN2", u"P_CSZ", u"P_CONTACT",
          u"P_EMAIL", u"P_PHONE", u"P_FAX", u"P_SSN", u"totCount", u"FEDTAX", u"TotalAmt", u"CHKFINAL" };

// What a recomputation copies over a stored row; the e-mail only where the pass says so.
const char16_t* const updatedColumns[] = { u"P_NAME", u"P_NAME2", u"P_ADDRLN1", u"P_ADDRLN2", u"P_CSZ",
    u"P_CONTACT", u"P_EMAIL", u"P_PHONE", u"P_FAX", u"TOTCOUNT", u"FEDTAX", u"TOTALAMT" };

// An amount in cents as "###########0.00", computed in SQL from the whole number.
QString amountText(const QString& cents)
{
    // The sign is written apart because whole-number division drops it: -5 / 100 is 0, yet -5
    // cents has to give "-0.05". 123456 gives "1234.56". The expression is pasted in three times,
    // so it must not contain a bound "?".
    return u"printf('%s%d.%02d', CASE WHEN "_s + cents + u" < 0 THEN '-' ELSE '' END, abs("_s + cents
        + u") / 100, abs("_s + cents + u") % 100)"_s;
}

struct Pass {
    FilingMethod method;
    // Allows a new [1096] row when none is stored. Without it the pass can only refresh or delete
    // what is there.
    bool creates;
    // Decides both whether P_EMAIL is compared and whether it is overwritten.
    bool copiesEmail;
    bool clearsProgress; // the import leaves its progress text for the import window
};

void progress(const QString& text)
{
    // With no shell the text is dropped, so a pass does not depend on the main window. An empty
    // text clears the panel.
    if (Shell* s = shell())
        s->setUpdatePanel(text);
}

bool run(const QString& sql, const QString& label, const QVariantList& params = {})
{
    return DbRoutines::run(sql, label, params);
}

// The form tables that keep the 1096's contact phone as the payer's (the 1098-E and 1098-T).
bool updatePhones(const QString& phone, int payer)
{
    // Stops at the first table that fails, when earlier ones may already be changed, so the caller
    // must hold a transaction and leave it uncommitted on false, as Update1096 does. Table and
    // column names cannot be bound as values and are quoted into the text.
    for (const FormDescriptor& form : vexa::forms::allForms())
        if (form.listing.box1096.takesPhone
            && !run(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = ?"_s.arg(
                        vexa::db::quoteIdent(form.table), vexa::db::quoteIdent(form.party.payer.phone)),
                u"Update Phone"_s, { phone, payer }))
            return false;
    return true;
}

bool emptyWorkTable()
{
    return run(u"DELETE FROM Temp1096"_s, u"Delete Temp1096"_s);
}

// The columns the work row names: the payer's, the figures', the form-type marks and FILING.
QStringList workRowColumns(bool withFiling = true)
{
    // workRowSelect pairs its values with these names by index: sixteen fixed columns, one mark
    // for each reported form in registry order, then FILING. A column added on one side only would
    // shift the values after it.
    QStringList columns;
    for (const char16_t* c : workColumns)
        columns << QString::fromUtf16(c);
    for (const FormDescriptor& f : vexa::forms::allForms()) {
        if (f.group1096.reported())
            columns << quoteIdent(f.key);
    }
    if (withFiling)
        columns << u"FILING"_s;
    return columns;
}

// Fills Temp1096 with the payer's row of the form type when the selection counts a form: the payer's
// details from COMPANY, its name and city line as the first counted form (by recipient, then form
// number) carries them, the figures, the form type's mark, and FILING unless `filing` is empty.
QString workRowSelect(const FormDescriptor& form, int payer, const Selection& selection,
    const QString& filing, QVariantList& params)
{
    // Bound values must be gathered in the order in which their "?" stand in the finished SQL: the
    // totals subquery, the join to COMPANY, then the first-form subquery. Reordering these steps
    // would bind values to the wrong places.
    const TotalsSpec spec = Spec1096(form, selection);
    const QString totals = totalsSql(spec, &params, payer);
    params << payer;
    // The CAST puts form number 9 before 10, which plain text would sort the other way round. The
    // text and the rowid then settle ties, so the same form supplies the name on each run.
    const QString first
        = u"SELECT %1 AS N, %2 AS Z %3 ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER), ID_CLIENT, "
          "rowid LIMIT 1"_s.arg(quoteIdent(form.group1096.payerName),
              quoteIdent(form.group1096.payerCityLine), selectionSql(spec, params, payer));

    // The last fixed value, CHKFINAL, is empty in a new row. An update does not copy it, so a
    // final mark saved from the screen survives a recomputation.
    QStringList values { u"C.COMPANYID"_s, u"C.COMP_ID"_s, u"F.N"_s, u"C.NAME2"_s, u"C.ADDRESS1"_s,
        u"C.ADDRESS2"_s, u"F.Z"_s, u"C.CONTACTNAME"_s, u"COALESCE(C.EMAIL, '')"_s, u"C.TELEPHONE"_s,
        u"C.FAX"_s, u"C.E_SSN"_s, u"T.[rows]"_s, amountText(u"T.FEDTAX"_s), amountText(u"T.TotalAmt"_s),
        u"''"_s };
    for (const FormDescriptor& f : vexa::forms::allForms()) {
        // This compares addresses, so `form` has to be the registry's own object, as formOf1096
        // returns it. A copy would match nothing and leave the marks all empty.
        if (f.group1096.reported())
            values << (&f == &form ? u"'X'"_s : u"''"_s);
    }
    // An empty code leaves out the value here and the FILING column below by the same test, which
    // keeps the two lists equally long.
    if (!filing.isEmpty())
        values << u"'%1'"_s.arg(filing);
    const QStringList columns = workRowColumns(!filing.isEmpty());
    QStringList named;
    for (qsizetype i = 0; i < columns.size(); ++i)
        named << values[i] + u" AS "_s + columns[i];
    // When nothing is counted the WHERE gives no row at all, which store() takes as the reason to
    // delete a stored one. The LEFT JOIN keeps the payer's row even if the first-form subquery is
    // empty, while a payer not in COMPANY gives no row.
    return u"SELECT %1 FROM (%2) AS T INNER JOIN COMPANY AS C ON C.COMPANYID = ? LEFT JOIN (%3) AS F ON 1 "
           "WHERE T.[rows] > 0"_s.arg(named.join(u", "_s), totals, first);
}

bool fillWorkRow(const FormDescriptor& form, int payer, const Selection& selection, const QString& filing)
{
    QVariantList params;
    const QString select = workRowSelect(form, payer, selection, filing, params);
    // The column list and the SELECT must agree on FILING, or the insert has unequal counts and
    // fails. An insert of no rows still succeeds, so callers ask workRows() whether there was
    // anything to count.
    return run(u"INSERT INTO Temp1096 (%1) "_s.arg(workRowColumns(!filing.isEmpty()).join(u", "_s)) + select,
        u"Insert Temp1096"_s, params);
}

// The values of `columns` in each row `sql` reads, as text (NULL kept apart); nothing when unread.
std::optional<QList<QList<std::optional<QString>>>> readValues(
    const QString& sql, const QVariantList& params, int columns)
{
    // An empty list means that the query ran and found no rows, which callers must not confuse
    // with a failed read. As the values become text, a number 5 equals the text "5", while NULL
    // and an empty text stay different and lead to a write.
    QList<QList<std::optional<QString>>> read;
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<std::optional<QString>>& row = read.emplace_back();
                for (int i = 0; i < columns; ++i) {
                    const QVariant v = rs.value(i);
                    row << (v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
                }
            }
        }))
        return std::nullopt;
    return read;
}

// A column as workRowColumns names it, without the brackets of a name that begins with a digit.
QString bareName(const QString& column)
{
    // "[1098]" becomes "1098", and "P_NAME" is returned as it is.
    return column.startsWith(u'[') && column.endsWith(u']') ? column.mid(1, column.size() - 2) : column;
}

std::optional<qint64> workRows()
{
    // A failed count must not pass for 0, because store() deletes the stored rows at 0.
    const QVariant n = DbRoutines::scalar(u"SELECT COUNT(*) FROM Temp1096"_s);
    return n.isValid() ? std::optional<qint64>(n.toLongLong()) : std::nullopt;
}

// What the pass gives where it has nothing to write: the stored row of the pass is already the one the
// forms give (one row, every column the pass copies the same), or there is neither (or only a row the
// pass does not create). `writes` where the pass has something to write; `read` false when a read failed.
struct WithoutWrite {
    bool read = false;
    bool writes = true;
    StoreResult result = StoreResult::Failed;
};
WithoutWrite resultWithoutWrite(
    const FormDescriptor& form, int payer, const Pass& pass, const QString& filing, const QString& rowsOfPass)
{
    // Only what the pass would overwrite is compared. An EIN, SSN or final mark edited on the
    // screen is therefore no difference and does not cause a write.
    QStringList copied;
    for (const char16_t* c : updatedColumns)
        if (const QString column = QString::fromUtf16(c); column != u"P_EMAIL"_s || pass.copiesEmail)
            copied << column;
    QVariantList params;
    const QString work = workRowSelect(form, payer, filed(pass.method), filing, params);
    const auto given = readValues(
        u"SELECT %1 FROM (%2) AS W"_s.arg(copied.join(u", "_s), work), params, int(copied.size()));
    // `rowsOfPass` must hold exactly two "?", the payer first and the filing code second.
    const auto stored
        = readValues(u"SELECT %1 FROM [1096] WHERE %2 ORDER BY rowid"_s.arg(copied.join(u", "_s), rowsOfPass),
            { payer, filing }, int(copied.size()));
    WithoutWrite w;
    if (!given || !stored)
        return w;
    w.read = true;
    // With nothing stored there is work only if the forms give a row and the pass may create it. A
    // stored row without counted forms falls through both cases, since it still has to be deleted.
    if (stored->isEmpty() && (given->isEmpty() || !pass.creates)) {
        w.writes = false;
        w.result = StoreResult::NoRow;
    } else if (given->size() == 1 && stored->size() == 1 && given->first() == stored->first()) {
        // Updated here means that the stored row already agrees with the forms, not that it was
        // written. Two stored rows never get here, so duplicates go on to the writing part, which
        // removes them.
        w.writes = false;
        w.result = StoreResult::Updated;
    }
    return w;
}

StoreResult store(int payer, const QString& key, const Pass& pass)
{
    const FormDescriptor* form = formOf1096(key);
    if (!form)
        return StoreResult::NotReported;
    const QString filing = modW3::filingCode(pass.method);
    {
        // A read first: a row that is already the forms' own is not written again, so a look at it
        // (the screen's, the list window's) goes on beside another program that reads the file.
        auto reading = dbObj().readTransaction();
        const WithoutWrite kept = resultWithoutWrite(*form, payer, pass, filing,
            u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(quoteIdent(form->key)));
        // The read transaction ends before the write transaction opens. Another program may change
        // the rows in between, so the stored rows are read again below and the comparison's
        // findings are not reused.
        reading.commit();
        if (!kept.read)
            return StoreResult::Failed;
        if (!kept.writes) {
            if (pass.clearsProgress)
                progress({});
            return kept.result;
        }
    }
    auto tx = dbObj().transaction();
    // The UPDATE below reads Temp1096 without a join condition, so it relies on this table holding
    // just the one row of this pass.
    if (!emptyWorkTable() || !fillWorkRow(*form, payer, filed(pass.method), filing))
        return StoreResult::Failed;
    const std::optional<qint64> work = workRows();
    const QString rowsOfPass = u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(quoteIdent(form->key));
    // Filled in rowid order, so first() is the lowest rowid, the same row that shown1096 picks
    // with its LIMIT 1.
    QList<qint64> stored;
    const bool read
        = DbRoutines::readSnap(u"SELECT rowid FROM [1096] WHERE %1 ORDER BY rowid"_s.arg(rowsOfPass),
            { payer, filing }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    stored << rs.value(0).toLongLong();
            });
    if (!work || !read)
        return StoreResult::Failed;

    // Stays NoRow when the forms and the table are both empty, or when forms exist but the pass
    // may not create a row.
    StoreResult result = StoreResult::NoRow;
    bool ok = true;
    if (*work > 0 && !stored.isEmpty()) {
        progress(u"Update 1096 info"_s);
        QStringList set;
        for (const char16_t* c : updatedColumns) {
            const QString column = QString::fromUtf16(c);
            if (column != u"P_EMAIL"_s || pass.copiesEmail)
                set << u"%1 = T.%1"_s.arg(column);
        }
        // With rows 3, 7 and 9 stored, row 3 is updated and 7 and 9 are deleted, so one row is
        // left for the key. The delete runs only after a successful update. Names such as TOTCOUNT
        // and totCount differ in case only, which SQL column names ignore.
        ok = run(u"UPDATE [1096] SET %1 FROM Temp1096 AS T WHERE [1096].rowid = ?"_s.arg(set.join(u", "_s)),
                 u"Update 1096"_s, { stored.first() })
            && (stored.size() == 1
                || run(u"DELETE FROM [1096] WHERE %1 AND rowid <> ?"_s.arg(rowsOfPass),
                    u"Delete 1096 record"_s, { payer, filing, stored.first() }));
        result = StoreResult::Updated;
    } else if (*work > 0 && pass.creates) {
        progress(u"Create 1096 info"_s);
        const QString columns = workRowColumns().join(u", "_s);
        // Both sides name their columns, so the two tables need not keep them in the same order.
        ok = run(u"INSERT INTO [1096] (%1) SELECT %1 FROM Temp1096"_s.arg(columns), u"Create 1096 record"_s);
        result = StoreResult::Inserted;
    } else if (*work == 0 && !stored.isEmpty()) {
        ok = run(
            u"DELETE FROM [1096] WHERE %1"_s.arg(rowsOfPass), u"Delete 1096 record"_s, { payer, filing });
        result = StoreResult::Deleted;
    }
    if (pass.clearsProgress)
        progress({});
    // The result chosen above holds only once the statements, the emptying and the commit have all
    // succeeded. Temp1096 ends up empty here, unlike after Show1096ForPayer.
    if (!ok || !emptyWorkTable() || !tx.commit())
        return StoreResult::Failed;
    return result;
}

} // namespace

const FormDescriptor* formOf1096(const QString& key)
{
    const FormDescriptor* form = vexa::forms::findForm(key);
    // An unknown key and a known form without 1096 figures both give null, so callers have one
    // case to handle.
    return form && form->group1096.reported() ? form : nullptr;
}

Selection filed(FilingMethod method)
{
    // Other fields keep Selection's defaults. The comparison and the fill in store() both use
    // this, so they count the same forms.
    Selection s;
    s.method = method;
    return s;
}

TotalsSpec Spec1096(const FormDescriptor& form, const Selection& selection)
{
    TotalsSpec spec;
    spec.table = form.table;
    spec.payerColumn = u"COMPFEDID"_s;
    if (selection.finishedOnly)
        spec.finished = Condition { u"FINISHED"_s, { u"-1"_s } };
    // For All no EFILE condition is set, so the filing method does not narrow the count. Otherwise
    // EFile asks for "Y" and Paper for "N".
    if (selection.method != FilingMethod::All)
        spec.method = Condition { u"EFILE"_s, { selection.method == FilingMethod::EFile ? u"Y"_s : u"N"_s } };
    if (!selection.voidCounted)
        spec.filters << Condition { u"VOID"_s, { QString() }, true };
    if (selection.correctedOnly)
        spec.filters << Condition { u"CORRECTED"_s, { u"X"_s } };
    if (selection.picked) {
        // A form is identified by recipient and form number together. An empty set of picks still
        // sets spec.picked; only an absent one leaves it unset.
        KeyList picked { { u"PERSID"_s, u"ID_CLIENT"_s }, {} };
        for (const auto& [persId, idClient] : *selection.picked)
            picked.keys << QVariantList { persId, idClient };
        spec.picked = picked;
    }
    // workRowSelect reads these totals as T.FEDTAX and T.TotalAmt, so the names have to change in
    // both places. A form type may list several columns for a total, and each becomes a term of
    // it.
    Total fedTax { u"FEDTAX"_s, Total::Amount, {} };
    for (const QString& c : form.group1096.federalTax)
        fedTax.terms << Term { c, {} };
    Total total { u"TotalAmt"_s, Total::Amount, {} };
    for (const QString& c : form.group1096.totalAmount)
        total.terms << Term { c, {} };
    spec.totals << count(u"totCount"_s) << fedTax << total;
    return spec;
}

StoreResult BuildTemp1096(int payer, const QString& key)
{
    // Creates the paper row in [1096] if it is missing and takes the e-mail from COMPANY. When the
    // pass writes, Temp1096 is only passed through and no longer holds the row afterwards.
    return store(payer, key, { FilingMethod::Paper, true, true, true });
}

StoreResult Compute1096TotalsEfile(int payer, const QString& key)
{
    // The same steps as the paper pass, over the e-filed forms. FILING keeps the payer's two rows
    // of one form type apart.
    return store(payer, key, { FilingMethod::EFile, true, true, true });
}

StoreResult Compute1096TotalsPaper(int payer, const QString& key)
{
    // Refreshes only: without a stored paper row it gives NoRow, and the e-mail already in the row
    // stays. A stored row whose forms no longer count is still deleted.
    return store(payer, key, { FilingMethod::Paper, false, false, true });
}

std::pair<StoreResult, StoreResult> Compute1096TotalsImport(int payer, const QString& key)
{
    // Makes the two passes one unit: if the paper pass fails after the e-filed one went through,
    // the outer commit is not reached and both are reported as Failed. The paper pass is not tried
    // after a failed e-filed one.
    auto tx = dbObj().transaction();
    const StoreResult efiled = store(payer, key, { FilingMethod::EFile, true, true, false });
    const StoreResult paper = efiled == StoreResult::Failed
        ? StoreResult::Failed
        : store(payer, key, { FilingMethod::Paper, true, true, false });
    if (paper == StoreResult::Failed || !tx.commit())
        return { StoreResult::Failed, StoreResult::Failed };
    return { efiled, paper };
}

ShowResult Show1096ForPayer(int payer, const QString& key)
{
    auto tx = dbObj().transaction();
    if (!emptyWorkTable())
        return ShowResult::Failed;
    // Counts both filing methods together, so the row has no FILING value, and it stays in
    // Temp1096 after the commit. A form type not reported on the 1096 leaves the table empty and
    // gives NoInformation, not Failed.
    const FormDescriptor* form = formOf1096(key);
    if (form && !fillWorkRow(*form, payer, filed(FilingMethod::All), {}))
        return ShowResult::Failed;
    const std::optional<qint64> work = workRows();
    progress({});
    if (!work || !tx.commit())
        return ShowResult::Failed;
    return *work > 0 ? ShowResult::Shown : ShowResult::NoInformation;
}

// ---- the 1096 screen ----------------------------------------------------------------------------

Shown1096 shown1096(int payer, const QString& key, FilingMethod method)
{
    Shown1096 shown;
    const FormDescriptor* form = formOf1096(key);
    if (!form) {
        shown.result = ShowResult::NoInformation;
        return shown;
    }
    // The row shown is the forms' own as they are now, with what its update keeps (the final mark,
    // the EIN, the SSN): the paper row as the list window builds it, the e-filed one as the export does.
    if (method != FilingMethod::All
        && (method == FilingMethod::Paper ? BuildTemp1096(payer, key) : Compute1096TotalsEfile(payer, key))
            == StoreResult::Failed)
        return shown;
    // A read: another program that reads the file beside it does not hold it up.
    auto reading = dbObj().readTransaction();
    // FILING is left out because the computed query for All does not have it. Both queries thus
    // return these columns in this order, and the loop below can pair names and values by index.
    const QStringList columns = workRowColumns(false);
    QVariantList params;
    QString sql;
    if (method == FilingMethod::All) {
        // This view is computed straight from the forms: nothing is stored, and its final mark is
        // empty.
        sql = workRowSelect(*form, payer, filed(FilingMethod::All), {}, params);
    } else {
        sql = u"SELECT %1 FROM [1096] WHERE COMPFEDID = ? AND %2 = 'X' AND FILING = ? ORDER BY rowid "
              "LIMIT 1"_s.arg(columns.join(u", "_s), quoteIdent(form->key));
        params = { payer, modW3::filingCode(method) };
    }
    bool found = false;
    if (!DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            // A pass that ended in NoRow or Deleted is no failure; it leads to an empty result
            // here and so to NoInformation.
            found = true;
            for (int i = 0; i < columns.size(); ++i)
                shown.row.insert(bareName(columns[i]), rs.value(i));
        }))
        return shown;
    reading.commit();
    progress({});
    shown.result = found ? ShowResult::Shown : ShowResult::NoInformation;
    return shown;
}

std::optional<QString> Update1096Email(int payer)
{
    auto tx = dbObj().transaction();
    // The lowest rowid with an e-mail decides for all of the payer's rows, whatever their form
    // type or filing code. The caller gets nullopt both when there is none and when the write
    // fails.
    const QString email = DbRoutines::scalar(u"SELECT P_EMAIL FROM [1096] WHERE COMPFEDID = ? AND "
                                             "COALESCE(P_EMAIL, '') <> '' ORDER BY rowid LIMIT 1"_s,
        { payer })
                              .toString();
    if (email.isEmpty())
        return std::nullopt;
    // Only the rows that hold another: rows that already hold it are not written again.
    if (!run(u"UPDATE [1096] SET P_EMAIL = ? WHERE COMPFEDID = ? AND COALESCE(P_EMAIL, '') <> ?"_s,
            u"Update Email"_s, { email, payer, email })
        || !tx.commit())
        return std::nullopt;
    return email;
}

namespace {

// An amount box's text as the stored rows keep amounts.
QString storedAmount(const QString& shown)
{
    // Text that does not parse as an amount is stored as zero and not refused. The commas go
    // first, so "1,234.50" is parsed as 1234.50.
    const QString text = morvconst::RemoveCommas(shown);
    return vexa::forms::Cents::format(vexa::forms::Cents::parse(text).value_or(0), vexa::forms::Cents::plain);
}

} // namespace

SaveResult Update1096(int payer, const QString& key, FilingMethod method, const Screen1096& v)
{
    using morvconst::ApostropheToQuote;
    auto tx = dbObj().transaction();
    bool ok = true;
    bool rowSaved = false;
    const FormDescriptor* form = formOf1096(key);
    // The row's own fields are saved only for a single filing method and with a form count given.
    // Otherwise just the contact is written, and the result is ContactOnly.
    if (form && method != FilingMethod::All && !v.forms.isEmpty()) {
        const QString rowsOfKey = u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(quoteIdent(form->key));
        const QVariantList rowKey { payer, modW3::filingCode(method) };
        // An UPDATE that matches no row still succeeds, so this count is what tells a row that has
        // gone from one that was saved.
        const QVariant stored
            = DbRoutines::scalar(u"SELECT COUNT(*) FROM [1096] WHERE "_s + rowsOfKey, rowKey);
        ok = stored.isValid();
        if (ok && stored.toLongLong() > 0) {
            // Each entry needs its value at the same position in `params`. The next pass replaces
            // names, addresses and figures where the forms or COMPANY differ, whereas FEDERALID,
            // P_SSN and CHKFINAL are not among its updated columns and stay.
            QStringList set { u"P_NAME = ?"_s, u"P_NAME2 = ?"_s, u"P_ADDRLN1 = ?"_s, u"P_ADDRLN2 = ?"_s,
                u"P_CSZ = ?"_s, u"P_CONTACT = ?"_s, u"P_PHONE = ?"_s, u"P_FAX = ?"_s, u"P_EMAIL = ?"_s,
                u"FEDERALID = ?"_s, u"P_SSN = ?"_s, u"totCount = ?"_s, u"FEDTAX = ?"_s, u"TotalAmt = ?"_s,
                u"CHKFINAL = ?"_s };
            QVariantList params { ApostropheToQuote(v.name), ApostropheToQuote(v.name2),
                ApostropheToQuote(v.address1), ApostropheToQuote(v.address2), ApostropheToQuote(v.cityLine),
                ApostropheToQuote(v.contact), v.phone, v.fax, v.email, v.federalId, v.ssn,
                qint64(vexa::vb::Val(v.forms)), storedAmount(v.federalTax), storedAmount(v.totalAmount),
                v.finalMark };
            for (const auto& [markKey, mark] : v.marks) {
                // The passes write mark columns for reported forms only, so a mark under another
                // key, such as a paper-only type, is left out of the statement.
                if (!formOf1096(markKey))
                    continue;
                set << quoteIdent(markKey) + u" = ?"_s;
                params << mark;
            }
            // SQL tests the WHERE on the old values, so the row is still found when this statement
            // clears the very mark it is looked up by. The SET values come before the key in the
            // parameters, as in the text.
            ok = run(u"UPDATE [1096] SET %1 WHERE %2"_s.arg(set.join(u", "_s), rowsOfKey), u"Update1096"_s,
                params + rowKey);
            rowSaved = ok;
        } else if (ok) {
            // The row shown went since: its contact is no more stored than its figures.
            return tx.commit() ? SaveResult::NoRow : SaveResult::Failed;
        }
    }
    const QString contact = ApostropheToQuote(v.contact);
    // The contact goes to all the payer's 1096 and W3 rows, not just the one shown. COMPANY has to
    // change with them, because the next pass copies contact, phone and fax from there and would
    // bring the old ones back. An empty e-mail clears the 1096 and W3 rows but leaves COMPANY's.
    // The first failure skips the remaining statements.
    ok = ok
        && run(u"UPDATE [1096] SET P_CONTACT = ?, P_PHONE = ?, P_FAX = ?, P_EMAIL = ? WHERE COMPFEDID = ?"_s,
            u"Update [1096]"_s, { contact, v.phone, v.fax, v.email, payer })
        && run(u"UPDATE W3 SET CONTACT_NAME = ?, PHONE = ?, FAX = ?, EMAIL = ? WHERE COMPFEDID = ?"_s,
            u"Update [W3]"_s, { contact, v.phone, v.fax, v.email, payer })
        && run(u"UPDATE COMPANY SET FAX = ?, TELEPHONE = ?, CONTACTNAME = ? WHERE COMPANYID = ?"_s,
            u"Update Company"_s, { v.fax, v.phone, contact, payer })
        && updatePhones(v.phone, payer)
        && (v.email.isEmpty()
            || run(u"UPDATE COMPANY SET EMAIL = ? WHERE COMPANYID = ?"_s, u"Company.EMAIL"_s,
                { vexa::vb::Trim(v.email), payer }));
    if (!ok || !tx.commit())
        return SaveResult::Failed;
    return rowSaved ? SaveResult::Saved : SaveResult::ContactOnly;
}

namespace {

QString sortColumn(const QString& sortChoice)
{
    // The choice itself never becomes part of the SQL, only one of these fixed columns does. Any
    // other text sorts by SSN.
    if (sortChoice == u"First Name"_s)
        return u"P.FNAME"_s;
    if (sortChoice == u"Last Name"_s)
        return u"P.LNAME"_s;
    if (sortChoice == u"Name 2"_s)
        return u"P.NAME2"_s;
    if (sortChoice == u"ID Number"_s)
        return u"P.CONTROLID"_s;
    return u"P.SSN"_s;
}

} // namespace

RecipientLists ListPayeesFor1096(int payer, const QString& key, const QString& sortChoice)
{
    RecipientLists lists;
    const FormDescriptor* form = formOf1096(key);
    // Having no recipients to list for such a form type is a valid answer, so the empty lists are
    // marked ok.
    if (!form || form->switchColumn.isEmpty()) {
        lists.ok = true;
        return lists;
    }
    if (!dbObj().isOpen())
        return lists;
    // A read: another program's change in progress does not hold it up.
    auto reading = dbObj().readTransaction();
    const bool ssnOnly = form->listing.box1096.listsSsnOnly;
    // A NULL switch counts as off. PERSID comes last in the sort, so recipients with equal names
    // keep a fixed order.
    const QString sql
        = u"SELECT P.SSN, P.LNAME, P.FNAME, P.NAME2, P.PERSID, COALESCE(P.%1, 0) <> 0 FROM PERSON "
          "AS P INNER JOIN COMPANY AS C ON P.COMPANYID = C.COMPANYID WHERE C.COMPANYID = ? %2 "
          "ORDER BY %3, P.PERSID"_s.arg(quoteIdent(form->switchColumn),
              ssnOnly ? u"AND P.CHKSSN = -1"_s : QString(), sortColumn(sortChoice));
    lists.ok = DbRoutines::readSnap(sql, { payer }, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            auto text = [&](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); };
            const QString ssn = text(0);
            const QString id = text(4);
            // In the two layouts for ordinary types the id follows the fifth tab: name, tab,
            // second name, four tabs, or the second name alone and five tabs. The SSN-only layout
            // has four tabs before it.
            QString line;
            const QString last = morvconst::QuoteToApostrophe(text(1));
            const QString first = morvconst::QuoteToApostrophe(text(2));
            const QString name2 = morvconst::QuoteToApostrophe(text(3));
            if (ssnOnly)
                line = ssn + u" :  "_s + vexa::forms::listedName(text(1), text(2), text(3)) + u"\t\t\t\t"_s
                    + id;
            else if (const QString name = vexa::forms::listedName(last, first); !name.isEmpty())
                line = ssn + u" :  "_s + name + u'\t' + name2 + u"\t\t\t\t"_s + id;
            else
                line = ssn + u" :   "_s + name2 + u"\t\t\t\t\t"_s + id;
            const RecipientLine entry { line, ssn, rs.value(4).toInt() };
            (rs.value(5).toBool() ? lists.with : lists.without) << entry;
        }
    });
    // A read that fails midway may already have added recipients; they are dropped so that a
    // partial list is not taken for a full one.
    if (!lists.ok)
        lists = {};
    reading.commit();
    return lists;
}

} // namespace mod1096
