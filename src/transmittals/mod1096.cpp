#include "transmittals/mod1096.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/Shell.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"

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
    return u"printf('%s%d.%02d', CASE WHEN "_s + cents + u" < 0 THEN '-' ELSE '' END, abs("_s + cents
        + u") / 100, abs("_s + cents + u") % 100)"_s;
}

struct Pass {
    FilingMethod method;
    bool creates;
    bool copiesEmail;
    bool clearsProgress; // the import leaves its progress text for the import window
};

void progress(const QString& text)
{
    if (Shell* s = shell())
        s->setUpdatePanel(text);
}

bool run(const QString& sql, const QString& label, const QVariantList& params = {})
{
    return DbRoutines::run(sql, label, params);
}

bool emptyWorkTable()
{
    return run(u"DELETE FROM Temp1096"_s, u"Delete Temp1096"_s);
}

// The columns the work row names: the payer's, the figures', the form-type marks and FILING.
QStringList workRowColumns(bool withFiling = true)
{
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
bool fillWorkRow(const FormDescriptor& form, int payer, const Selection& selection, const QString& filing)
{
    const TotalsSpec spec = Spec1096(form, selection);
    QVariantList params;
    const QString totals = totalsSql(spec, &params, payer);
    params << payer;
    const QString first
        = u"SELECT %1 AS N, %2 AS Z %3 ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER), ID_CLIENT, "
          "rowid LIMIT 1"_s.arg(quoteIdent(form.group1096.payerName),
              quoteIdent(form.group1096.payerCityLine), selectionSql(spec, params, payer));

    QStringList values { u"C.COMPANYID"_s, u"C.COMP_ID"_s, u"F.N"_s, u"C.NAME2"_s, u"C.ADDRESS1"_s,
        u"C.ADDRESS2"_s, u"F.Z"_s, u"C.CONTACTNAME"_s, u"COALESCE(C.EMAIL, '')"_s, u"C.TELEPHONE"_s,
        u"C.FAX"_s, u"C.E_SSN"_s, u"T.[rows]"_s, amountText(u"T.FEDTAX"_s), amountText(u"T.TotalAmt"_s),
        u"''"_s };
    for (const FormDescriptor& f : vexa::forms::allForms()) {
        if (f.group1096.reported())
            values << (&f == &form ? u"'X'"_s : u"''"_s);
    }
    if (!filing.isEmpty())
        values << u"'%1'"_s.arg(filing);
    const QStringList columns = workRowColumns(!filing.isEmpty());
    const QString sql = u"INSERT INTO Temp1096 (%1) SELECT %2 FROM (%3) AS T INNER JOIN COMPANY AS C ON "
                        "C.COMPANYID = ? LEFT JOIN (%4) AS F ON 1 WHERE T.[rows] > 0"_s.arg(
                            columns.join(u", "_s), values.join(u", "_s), totals, first);
    return run(sql, u"Insert Temp1096"_s, params);
}

std::optional<qint64> workRows()
{
    const QVariant n = DbRoutines::scalar(u"SELECT COUNT(*) FROM Temp1096"_s);
    return n.isValid() ? std::optional<qint64>(n.toLongLong()) : std::nullopt;
}

StoreResult store(int payer, const QString& key, const Pass& pass)
{
    const FormDescriptor* form = formOf1096(key);
    if (!form)
        return StoreResult::NotReported;
    auto tx = dbObj().transaction();
    const QString filing = modW3::filingCode(pass.method);
    if (!emptyWorkTable() || !fillWorkRow(*form, payer, filed(pass.method), filing))
        return StoreResult::Failed;
    const std::optional<qint64> work = workRows();
    const QString rowsOfPass = u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(quoteIdent(form->key));
    QList<qint64> stored;
    const bool read
        = DbRoutines::readSnap(u"SELECT rowid FROM [1096] WHERE %1 ORDER BY rowid"_s.arg(rowsOfPass),
            { payer, filing }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    stored << rs.value(0).toLongLong();
            });
    if (!work || !read)
        return StoreResult::Failed;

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
        ok = run(u"UPDATE [1096] SET %1 FROM Temp1096 AS T WHERE [1096].rowid = ?"_s.arg(set.join(u", "_s)),
                 u"Update 1096"_s, { stored.first() })
            && (stored.size() == 1
                || run(u"DELETE FROM [1096] WHERE %1 AND rowid <> ?"_s.arg(rowsOfPass),
                    u"Delete 1096 record"_s, { payer, filing, stored.first() }));
        result = StoreResult::Updated;
    } else if (*work > 0 && pass.creates) {
        progress(u"Create 1096 info"_s);
        const QString columns = workRowColumns().join(u", "_s);
        ok = run(u"INSERT INTO [1096] (%1) SELECT %1 FROM Temp1096"_s.arg(columns), u"Create 1096 record"_s);
        result = StoreResult::Inserted;
    } else if (*work == 0 && !stored.isEmpty()) {
        ok = run(
            u"DELETE FROM [1096] WHERE %1"_s.arg(rowsOfPass), u"Delete 1096 record"_s, { payer, filing });
        result = StoreResult::Deleted;
    }
    if (pass.clearsProgress)
        progress({});
    if (!ok || !emptyWorkTable() || !tx.commit())
        return StoreResult::Failed;
    return result;
}

} // namespace

const FormDescriptor* formOf1096(const QString& key)
{
    const FormDescriptor* form = vexa::forms::findForm(key);
    return form && form->group1096.reported() ? form : nullptr;
}

Selection filed(FilingMethod method)
{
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
    if (selection.method != FilingMethod::All)
        spec.method = Condition { u"EFILE"_s, { selection.method == FilingMethod::EFile ? u"Y"_s : u"N"_s } };
    if (!selection.voidCounted)
        spec.filters << Condition { u"VOID"_s, { QString() }, true };
    if (selection.correctedOnly)
        spec.filters << Condition { u"CORRECTED"_s, { u"X"_s } };
    if (selection.picked) {
        KeyList picked { { u"PERSID"_s, u"ID_CLIENT"_s }, {} };
        for (const auto& [persId, idClient] : *selection.picked)
            picked.keys << QVariantList { persId, idClient };
        spec.picked = picked;
    }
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
    return store(payer, key, { FilingMethod::Paper, true, true, true });
}

StoreResult Compute1096TotalsEfile(int payer, const QString& key)
{
    return store(payer, key, { FilingMethod::EFile, true, true, true });
}

StoreResult Compute1096TotalsPaper(int payer, const QString& key)
{
    return store(payer, key, { FilingMethod::Paper, false, false, true });
}

std::pair<StoreResult, StoreResult> Compute1096TotalsImport(int payer, const QString& key)
{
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
    const FormDescriptor* form = formOf1096(key);
    if (form && !fillWorkRow(*form, payer, filed(FilingMethod::All), {}))
        return ShowResult::Failed;
    const std::optional<qint64> work = workRows();
    progress({});
    if (!work || !tx.commit())
        return ShowResult::Failed;
    return *work > 0 ? ShowResult::Shown : ShowResult::NoInformation;
}

} // namespace mod1096
