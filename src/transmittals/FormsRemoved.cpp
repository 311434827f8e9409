#include "transmittals/FormsRemoved.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/PartyPropagation.h"
#include "forms/records/StoredForms.h"
#include "payers/PayerPropagation.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "transmittals/Totals.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;

namespace vexa::transmittals {

namespace {

// The form tables each transmittal totals, as its own rule names them.
QString w3Table()
{
    return modW3::W3Spec(modW3::FilingMethod::All).table;
}

QString w3cTable()
{
    return modW3C::W3CSpec({}).table;
}

bool sameTable(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The transmittal of the forms of `table`.
const vexa::forms::FormDescriptor* transmittalTotalling(const QString& table)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findFormByTable(table);
    return form ? vexa::forms::transmittalOf(*form) : nullptr;
}

// The removed forms among a form table's rows, as a condition on its recipient and form number.
QString removedRows(const Removal& removal, QVariantList& params)
{
    params << removal.persId;
    if (removal.clientId.isEmpty())
        return u"PERSID = ?"_s;
    params << removal.clientId;
    return u"(PERSID = ? AND ID_CLIENT = ?)"_s;
}

// What the payer's transmittals count of the forms the removal takes.
std::optional<CountedForms> countedBy(const Removal& removal)
{
    QStringList tables;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || form.table.isEmpty() || (removal.form && &form != removal.form))
            continue;
        if (sameTable(form.table, w3Table()) || sameTable(form.table, w3cTable())
            || mod1096::formOf1096(form.key))
            tables << form.table;
    }
    vexa::forms::RowKey removed { { u"COMPFEDID"_s, u"PERSID"_s }, { removal.payer, removal.persId } };
    if (!removal.clientId.isEmpty()) {
        removed.columns << u"ID_CLIENT"_s;
        removed.values << removal.clientId;
    }
    QStringList held;
    if (!tables.isEmpty()) {
        const vexa::forms::PlannedStatement holding = vexa::forms::tablesHoldingQuery(tables, removed);
        if (!DbRoutines::readSnap(holding.sql, holding.params, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    held << rs.value(0).toString();
            }))
            return std::nullopt;
    }

    CountedForms counted;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || !held.contains(form.table, Qt::CaseInsensitive))
            continue;
        if (sameTable(form.table, w3Table()))
            counted.wageStatements = true;
        if (mod1096::formOf1096(form.key))
            counted.types1096 << form.key;
        if (!sameTable(form.table, w3cTable()))
            continue;
        QVariantList params { removal.payer };
        const QString rows = removedRows(removal, params);
        const bool read = DbRoutines::readSnap(
            u"SELECT DISTINCT YR_CORR FROM %1 WHERE COMPFEDID = ? AND %2 "
            "AND COALESCE(YR_CORR, '') <> '' ORDER BY YR_CORR"_s.arg(vexa::db::quoteIdent(form.table), rows),
            params, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    counted.correctedYears << rs.value(0).toString();
            });
        if (!read)
            return std::nullopt;
    }
    counted.correctedYears.removeDuplicates();
    return counted;
}

// A transmittal row the removal may leave without a form to count: its kind, its name in the
// question, the forms it counts, and its row of the payer.
struct Counting {
    const vexa::forms::FormDescriptor* transmittal = nullptr;
    QString named;
    TotalsSpec counts;
    QString row;
    QVariantList rowParams;
};

// The rows of the transmittals that count the forms, each as the refresh after the removal judges it.
std::vector<Counting> countingRows(const Removal& removal, const CountedForms& counted)
{
    using modW3::FilingMethod;
    std::vector<Counting> rows;
    const auto method = [](FilingMethod m) { return m == FilingMethod::Paper ? u"paper"_s : u"e-file"_s; };
    if (const vexa::forms::FormDescriptor* w3 = transmittalTotalling(w3Table()); w3 && counted.wageStatements)
        for (const FilingMethod m : { FilingMethod::Paper, FilingMethod::EFile })
            rows.push_back({ w3, method(m) + u' ' + w3->shownName, modW3::W3Spec(m),
                u"COMPFEDID = ? AND FILING = ?"_s, { removal.payer, modW3::filingCode(m) } });
    if (const vexa::forms::FormDescriptor* w3c = transmittalTotalling(w3cTable()))
        for (const QString& year : counted.correctedYears)
            rows.push_back({ w3c, u"%1 of %2"_s.arg(w3c->shownName, year), modW3C::W3CSpec(year),
                u"COMPFEDID = ? AND YR_CORR = ?"_s, { removal.payer, year } });
    const vexa::forms::FormDescriptor* the1096 = vexa::forms::findFormByTable(u"1096"_s);
    for (const QString& key : counted.types1096) {
        const vexa::forms::FormDescriptor* form = mod1096::formOf1096(key);
        for (const FilingMethod m : { FilingMethod::Paper, FilingMethod::EFile }) {
            if (!form || !the1096 || (m == FilingMethod::EFile && !removal.filed1096Follows))
                continue;
            rows.push_back(
                { the1096, u"%1 %2 of the %3 forms"_s.arg(method(m), the1096->shownName, form->shownName),
                    mod1096::Spec1096(*form, mod1096::filed(m)),
                    u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(vexa::db::quoteIdent(key)),
                    { removal.payer, modW3::filingCode(m) } });
        }
    }
    return rows;
}

// The forms the row counts that the removal leaves it; nothing when they could not be read.
std::optional<qint64> formsLeft(const Counting& row, const Removal& removal)
{
    QVariantList params;
    const QString removed = removedRows(removal, params);
    const QVariant n = DbRoutines::scalar(u"SELECT COUNT(*) - COALESCE(SUM(%1), 0) "_s.arg(removed)
            + selectionSql(row.counts, params, removal.payer),
        params);
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong();
}

// The row as stored: whether it is, and the boxes its screen typed that hold something, as the
// question names them ("control number 77", "final return mark"). A box holding what a row made new
// takes from the payer (box d his location code) is not named: the row made again holds it too.
struct StoredRow {
    bool stored = false;
    QStringList typed;
};

using MadeFrom = vexa::forms::FormDescriptor::TypedBox::MadeFrom;

// What a transmittal row made new copies into a typed box from the stored payer `company`, as modW3
// and modW3C make it; nothing where it copies nothing or the payer could not be read.
std::optional<QString> madeFromPayer(
    int payer, MadeFrom from, const std::optional<modCompany::PayerCopy>& company)
{
    if (from == MadeFrom::PayerFax) {
        const QVariant fax = DbRoutines::scalar(u"SELECT Fax FROM COMPANY WHERE COMPANYID = ?"_s, { payer });
        if (!company || !fax.isValid())
            return std::nullopt;
        return fax.isNull() ? QString() : fax.toString();
    }
    if (!company)
        return std::nullopt;
    switch (from) {
    case MadeFrom::PayerLocationCode:
        return company->officeCode;
    case MadeFrom::PayerContact:
        return company->contact;
    case MadeFrom::PayerPhone:
        return company->phone;
    case MadeFrom::PayerEmail:
        return company->email;
    case MadeFrom::Nothing:
    case MadeFrom::PayerFax:
        break;
    }
    return std::nullopt;
}

std::optional<StoredRow> storedRow(const Counting& row, int payer)
{
    QStringList columns { u"1"_s };
    for (const auto& box : row.transmittal->typedBoxes)
        columns << vexa::db::quoteIdent(box.column);
    StoredRow stored;
    QList<std::pair<const vexa::forms::FormDescriptor::TypedBox*, QVariant>> held;
    const bool read = DbRoutines::readSnap(
        u"SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1"_s.arg(
            columns.join(u", "_s), vexa::db::quoteIdent(row.transmittal->table), row.row),
        row.rowParams, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            stored.stored = true;
            int i = 1;
            for (const auto& box : row.transmittal->typedBoxes)
                held.append({ &box, rs.value(i++) });
        });
    if (!read)
        return std::nullopt;
    std::optional<std::optional<modCompany::PayerCopy>> company; // read once, where a box needs it
    for (const auto& [box, v] : std::as_const(held)) {
        const QString text = v.isNull() ? QString() : morvconst::QuoteToApostrophe(v.toString()).trimmed();
        if (text.isEmpty())
            continue;
        if (box->madeFrom != MadeFrom::Nothing && !company)
            company = modCompany::storedPayerCopy(payer);
        const std::optional<QString> made
            = company ? madeFromPayer(payer, box->madeFrom, *company) : std::nullopt;
        if (made && made->trimmed() == v.toString().trimmed())
            continue;
        stored.typed << (box->mark ? box->words : box->words + u' ' + text);
    }
    return stored;
}

} // namespace

std::optional<CountedForms> countedForms(int payer, int persId)
{
    return countedBy({ .payer = payer, .persId = persId });
}

std::optional<CountedForms> countedForms(const Removal& removal)
{
    return countedBy(removal);
}

std::optional<QString> removalWords(const Removal& removal, const QString& lineBreak)
{
    const std::optional<CountedForms> counted = countedBy(removal);
    if (!counted)
        return std::nullopt;
    const bool oneForm = !removal.clientId.isEmpty();
    QString words;
    QList<const vexa::forms::FormDescriptor*> kinds, going;
    for (const Counting& row : countingRows(removal, *counted)) {
        if (!kinds.contains(row.transmittal))
            kinds << row.transmittal;
        const std::optional<qint64> left = formsLeft(row, removal);
        if (!left)
            return std::nullopt;
        if (*left > 0)
            continue;
        const std::optional<StoredRow> stored = storedRow(row, removal.payer);
        if (!stored)
            return std::nullopt;
        if (!stored->stored)
            continue;
        going << row.transmittal;
        words += lineBreak + u"The %1 goes with %2"_s.arg(row.named, oneForm ? u"it"_s : u"them"_s);
        if (!stored->typed.isEmpty())
            words += u", with its "_s + vexa::forms::listedInWords(stored->typed);
        words += u'.';
    }
    // A transmittal none of whose rows goes counts the forms left.
    QStringList staying;
    for (const vexa::forms::FormDescriptor* kind : std::as_const(kinds))
        if (!going.contains(kind)) {
            if (oneForm)
                words += lineBreak + u"The %1 then counts only the forms left."_s.arg(kind->shownName);
            staying << u"the "_s + kind->shownName;
        }
    if (!oneForm && !staying.isEmpty()) {
        words += lineBreak
            + u"Then %1 count%2 only the forms left."_s.arg(
                vexa::forms::listedInWords(staying), staying.size() > 1 ? QString() : u"s"_s);
    }
    return words;
}

namespace {

// The payer's transmittal row of the method that counts forms of the type of `form`, as a Counting.
std::optional<Counting> methodRow(
    int payer, const vexa::forms::FormDescriptor& form, modW3::FilingMethod method)
{
    const vexa::forms::FormDescriptor* transmittal = vexa::forms::transmittalOf(form);
    if (!transmittal)
        return std::nullopt;
    const bool efile = method == modW3::FilingMethod::EFile;
    const QString code = modW3::filingCode(method);
    Counting row;
    row.transmittal = transmittal;
    if (sameTable(form.table, w3Table())) {
        row.named = (efile ? u"e-file "_s : u"paper "_s) + transmittal->shownName;
        row.counts = modW3::W3Spec(method);
        row.row = u"COMPFEDID = ? AND FILING = ?"_s;
    } else if (mod1096::formOf1096(form.key)) {
        row.named = u"%1 %2 of the %3 forms"_s.arg(
            efile ? u"e-file"_s : u"paper"_s, transmittal->shownName, form.shownName);
        row.counts = mod1096::Spec1096(form, mod1096::filed(method));
        row.row = u"COMPFEDID = ? AND %1 = 'X' AND FILING = ?"_s.arg(vexa::db::quoteIdent(form.key));
    } else {
        return std::nullopt;
    }
    row.rowParams = { payer, code };
    return row;
}

// The forms `row` counts once `picked` leave it; nothing when they could not be read.
std::optional<qint64> formsLeftOf(
    const Counting& row, int payer, const QList<std::pair<int, QString>>& picked)
{
    QStringList keys;
    QVariantList params;
    for (const auto& [persId, clientId] : picked) {
        keys << u"(PERSID = ? AND ID_CLIENT = ?)"_s;
        params << persId << clientId;
    }
    const QVariant n
        = DbRoutines::scalar(u"SELECT COUNT(*) - COALESCE(SUM(%1), 0) "_s.arg(keys.join(u" OR "_s))
                + selectionSql(row.counts, params, payer),
            params);
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong();
}

// The payer's transmittal row of `method` once `picked` leave it: `row` is empty where no transmittal
// of the method counts the form or nothing is picked; `stored` is read only when no form is left.
struct RowLeft {
    std::optional<Counting> row;
    qint64 left = 0;
    StoredRow stored;
};

// Nothing when the forms left or the stored row could not be read.
std::optional<RowLeft> rowLeftOf(int payer, const vexa::forms::FormDescriptor& form,
    modW3::FilingMethod method, const QList<std::pair<int, QString>>& picked)
{
    RowLeft after;
    after.row = methodRow(payer, form, method);
    if (!after.row || picked.isEmpty()) {
        after.row.reset();
        return after;
    }
    const std::optional<qint64> left = formsLeftOf(*after.row, payer, picked);
    if (!left)
        return std::nullopt;
    after.left = *left;
    if (after.left > 0)
        return after;
    const std::optional<StoredRow> stored = storedRow(*after.row, payer);
    if (!stored)
        return std::nullopt;
    after.stored = *stored;
    return after;
}

} // namespace

std::optional<QString> efiledTransmittalWords(
    int payer, const vexa::forms::FormDescriptor& form, const QList<std::pair<int, QString>>& picked)
{
    const std::optional<RowLeft> after = rowLeftOf(payer, form, modW3::FilingMethod::EFile, picked);
    if (!after)
        return std::nullopt;
    if (!after->row)
        return QString();
    if (after->left > 0)
        return u"The %1 then counts only the forms still exported."_s.arg(after->row->named);
    if (!after->stored.stored)
        return QString();
    QString words = u"No form stays exported: the %1 goes"_s.arg(after->row->named);
    if (!after->stored.typed.isEmpty())
        words += u", with its "_s + vexa::forms::listedInWords(after->stored.typed);
    return words + u'.';
}

std::optional<QString> paperTransmittalWords(
    int payer, const vexa::forms::FormDescriptor& form, const QList<std::pair<int, QString>>& picked)
{
    const std::optional<RowLeft> after = rowLeftOf(payer, form, modW3::FilingMethod::Paper, picked);
    if (!after)
        return std::nullopt;
    if (!after->row || after->left > 0 || !after->stored.stored || after->stored.typed.isEmpty())
        return QString();
    return u"No form stays on paper: the %1 goes, with its %2."_s.arg(
        after->row->named, vexa::forms::listedInWords(after->stored.typed));
}

bool followForms(int payer, const CountedForms& counted)
{
    auto tx = dbObj().transaction();
    if (counted.wageStatements && !modW3::storeW3Rows(payer))
        return false;
    for (const QString& year : counted.correctedYears)
        if (modW3C::storeW3C(payer, year) == modW3C::StoreResult::Failed)
            return false;
    for (const QString& key : counted.types1096)
        if (mod1096::BuildTemp1096(payer, key) == mod1096::StoreResult::Failed
            || mod1096::Compute1096TotalsEfile(payer, key) == mod1096::StoreResult::Failed)
            return false;
    return tx.commit();
}

} // namespace vexa::transmittals
