/*
 * Counts what a payer, or one of his recipients, has stored, and words those counts for questions
 * and notices. storedForms finds which tables exist, counts the forms, then the transmittals, then
 * the account numbers, and gives nothing as soon as a read fails, so a failed read is not mistaken
 * for zero. The StoredForms methods work only on the lists it filled, and wordsByKind relies on
 * the rows of one kind standing next to each other there. counted and listedInWords supply the
 * plurals and the joining for the longer phrases.
 */
#include "forms/records/StoredForms.h"

#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vexa::forms {

QString counted(int n, const QString& noun)
{
    return u"%1 %2%3"_s.arg(n).arg(noun, n == 1 ? QString() : u"s"_s);
}

namespace {

// The payer's rows of `table` under the scope, by the year `yearColumn` holds (one count without it).
bool countByYear(const QString& table, const QString& yearColumn, const StoredFormsScope& scope,
    const FormDescriptor* kind, QList<StoredCount>& into)
{
    // Each condition is appended together with its value, because the placeholders are bound by
    // position: company, then recipient, then year.
    QString where = u"COMPFEDID = ?"_s;
    QVariantList params { scope.companyId };
    if (scope.persId != 0) {
        where += u" AND PERSID = ?"_s;
        params << scope.persId;
    }
    const QString year = scope.year.trimmed();
    if (!yearColumn.isEmpty() && !year.isEmpty()) {
        where += u" AND %1 = ?"_s.arg(vexa::db::quoteIdent(yearColumn));
        params << year;
    }
    // The forms exported for electronic filing, as the form screen reads the mark.
    const QString exported = kind && kind->exportable
        ? u"COALESCE(SUM(CASE WHEN UPPER(TRIM(COALESCE(EFILE, ''))) = 'Y' THEN 1 ELSE 0 END), 0)"_s
        : u"0"_s;
    // Without a year column COUNT(*) gives one row even when nothing matches, which is why the
    // loop below drops a count of 0. With one, GROUP BY 1 groups by the first result column, so
    // forms whose year is NULL and those whose year is empty are counted together.
    const QString sql = yearColumn.isEmpty()
        ? u"SELECT '', COUNT(*), %3 FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(table), where, exported)
        : u"SELECT COALESCE(%2, ''), COUNT(*), %4 FROM %1 WHERE %3 GROUP BY 1 ORDER BY 1"_s.arg(
            vexa::db::quoteIdent(table), vexa::db::quoteIdent(yearColumn), where, exported);
    return DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext())
            if (const int n = rs.value(1).toInt(); n > 0)
                into << StoredCount { kind, rs.value(0).toString(), n, rs.value(2).toInt() };
    });
}

// The tables the file has, in lower case: a kind an older file lacks holds nothing.
std::optional<QSet<QString>> tablesPresent()
{
    QSet<QString> tables;
    if (!DbRoutines::readSnap(
            u"SELECT name FROM sqlite_master WHERE type = 'table'"_s, {}, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    tables.insert(rs.value(0).toString().toLower());
            }))
        return std::nullopt;
    return tables;
}

// COUNT(*) yields a value even when no row matches, so an invalid one is taken as a failed read
// and not as zero.
std::optional<int> countOf(const QString& sql, const QVariantList& params)
{
    const QVariant n = DbRoutines::scalar(sql, params);
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

// The account numbers the scope's forms keep: those of the kinds (of the year's forms, for a kind
// that keeps one), or every one of the payer's.
std::optional<int> accountNumbers(const StoredFormsScope& scope)
{
    QString recipient;
    QVariantList params { scope.companyId };
    if (scope.persId != 0) {
        recipient = u" AND PersID = ?"_s;
        params << scope.persId;
    }
    // With no kinds named, the scope's year plays no part: all account numbers of the payer, or of
    // the one recipient, are counted.
    if (scope.kinds.empty())
        return countOf(u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = ?"_s + recipient, params);
    int n = 0;
    for (const FormDescriptor* kind : scope.kinds) {
        if (kind->controlIdTaxForm.isEmpty())
            continue;
        QString sql
            = u"SELECT COUNT(*) FROM ControlID WHERE CompanyID = ?"_s + recipient + u" AND TaxForm = ?"_s;
        // A fresh copy for each kind, so that one kind's form name and year do not stay bound in
        // the next kind's query.
        QVariantList kindParams = params;
        kindParams << kind->controlIdTaxForm;
        const QString& yearColumn = correctedYearColumn(*kind);
        if (!yearColumn.isEmpty() && !scope.year.trimmed().isEmpty()) {
            // The year is looked up in the form's own table: a number counts when some form with
            // the same payer, recipient and account number is of that year. EXISTS counts it once
            // however many forms match, where a join would count it once per form.
            sql += u" AND EXISTS (SELECT 1 FROM %1 f WHERE f.COMPFEDID = ControlID.CompanyID "
                   "AND f.PERSID = ControlID.PersID AND f.ID_CLIENT = ControlID.ClientID AND f.%2 = ?)"_s.arg(
                       vexa::db::quoteIdent(kind->table), vexa::db::quoteIdent(yearColumn));
            kindParams << scope.year.trimmed();
        }
        const std::optional<int> counted = countOf(sql, kindParams);
        if (!counted)
            return std::nullopt;
        n += *counted;
    }
    return n;
}

} // namespace

QStringList StoredForms::items() const
{
    QStringList items;
    for (const QList<StoredCount>* list : { &forms, &transmittals })
        for (const StoredCount& c : *list)
            items << counted(c.count, c.kind->shownName + u" form"_s)
                    + (c.year.isEmpty() ? QString() : u" of "_s + c.year);
    if (accountNumbers > 0)
        items << counted(accountNumbers, u"account number"_s);
    return items;
}

QString StoredForms::words() const
{
    return listedInWords(items());
}

QString StoredForms::wordsByKind() const
{
    QStringList parts;
    for (const QList<StoredCount>* list : { &forms, &transmittals }) {
        // A kind's years stand together, as they were counted.
        for (qsizetype i = 0; i < list->size();) {
            // The outer loop has no step of its own. The inner one moves i past the whole run of
            // this kind, and takes at least the row it starts on, so the walk always advances.
            const StoredCount& first = list->at(i);
            int n = 0;
            QStringList years;
            for (; i < list->size() && list->at(i).kind == first.kind; ++i) {
                const StoredCount& c = list->at(i);
                n += c.count;
                years << u"%1 of %2"_s.arg(c.count).arg(c.year.isEmpty() ? u"no year"_s : c.year);
            }
            QString part = counted(n, first.kind->shownName + u" form"_s);
            // A single row without a year needs no brackets. Among several rows, one without a
            // year is still listed, as in "1 of no year", so that the bracketed counts add up to
            // n.
            if (years.size() > 1 || !first.year.isEmpty())
                part += u" ("_s + years.join(u", "_s) + u')';
            parts << part;
        }
    }
    return listedInWords(parts);
}

// Goes by the forms counted and not by the transmittals list, so a transmittal is named even when
// none of it is stored.
QString StoredForms::totallingTransmittals() const
{
    QStringList names;
    for (const StoredCount& c : forms)
        if (const FormDescriptor* t = transmittalOf(*c.kind); t && !names.contains(u"the "_s + t->shownName))
            names << u"the "_s + t->shownName;
    return listedInWords(names);
}

QList<StoredCount> StoredForms::exported() const
{
    QList<StoredCount> exported;
    for (const StoredCount& c : forms)
        if (c.exported > 0)
            exported << c;
    return exported;
}

QString exportedWords(const QList<StoredCount>& exported, ExportedAct act, bool oneForm)
{
    int n = 0;
    QStringList kinds;
    for (const StoredCount& c : exported) {
        if (c.exported <= 0)
            continue;
        n += c.exported;
        kinds << counted(c.exported, c.kind->shownName + u" form"_s)
                + (c.year.isEmpty() ? QString() : u" of "_s + c.year);
    }
    // Comes before the wording, so that nothing exported gives an empty text even when oneForm is
    // set.
    if (n == 0)
        return {};
    // Counts of 2 and 1 make n = 3 and read "Of them, ... have ... them"; a single exported form,
    // or oneForm with whatever count, reads "has ... it".
    const bool one = oneForm || n == 1;
    const QString doing = act == ExportedAct::Delete ? u"deleting"_s : u"overwriting"_s;
    const QString which = oneForm ? u"This form"_s : u"Of them, "_s + listedInWords(kinds);
    return which + (one ? u" has"_s : u" have"_s) + u" already been exported for electronic filing; "_s
        + doing + (one ? u" it"_s : u" them"_s) + u" here does not withdraw that filing."_s;
}

// `count` only chooses between singular and plural; the number itself is shown only if `which`
// states it.
QString exportedChangeWords(const QString& which, int count)
{
    const bool one = count == 1;
    return which + (one ? u" has"_s : u" have"_s)
        + u" already been exported for electronic filing: the export already made holds "_s
        + (one ? u"its"_s : u"their"_s) + u" old figures, and this Save does not change that filing. "_s
        + (one ? u"The form stays"_s : u"The forms stay"_s) + u" marked exported.\r\n\r\nSave the change?"_s;
}

// "imported" is made part of the noun given to counted, so the plural falls on the last word: "2
// imported ... forms take the places of forms".
QString exportMarksKeptNotice(const FormDescriptor& form, int count)
{
    const bool one = count == 1;
    return counted(count, u"imported "_s + form.shownName + u" form"_s)
        + (one ? u" takes the place of a form"_s : u" take the places of forms"_s)
        + u" of the same recipient and number already exported for electronic filing, and "_s
        + (one ? u"stays"_s : u"stay"_s) + u" marked exported: the next export does not file "_s
        + (one ? u"it"_s : u"them"_s)
        + u" again as an original. The export already made holds the old figures."_s;
}

QString listedInWords(const QStringList& items)
{
    // An empty list gives an empty text and a single item gives itself, so the line below has at
    // least two items to join.
    if (items.size() <= 1)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(u", "_s) + u" and "_s + items.last();
}

// A transmittal has none of its own. For other forms the table named in the reset rules comes
// before the 1096, which is tried only when that name is empty.
const FormDescriptor* transmittalOf(const FormDescriptor& form)
{
    if (form.transmittal)
        return nullptr;
    if (const QString& table = form.appendRules.reset.transmittal; !table.isEmpty())
        return findFormByTable(table);
    return form.group1096.reported() ? findFormByTable(u"1096"_s) : nullptr;
}

std::optional<StoredForms> storedForms(const StoredFormsScope& scope)
{
    const std::optional<QSet<QString>> tables = tablesPresent();
    if (!tables)
        return std::nullopt;
    // Also accepts the nullptr that transmittalOf can return, and lower-cases the name to match
    // the set from tablesPresent.
    const auto present = [&](const FormDescriptor* kind) {
        return kind && !kind->table.isEmpty() && tables->contains(kind->table.toLower());
    };
    // Taken before the list is filled, since a filled list no longer shows whether the scope named
    // its kinds. The 1096 count below depends on the difference.
    const bool everyKind = scope.kinds.empty();
    std::vector<const FormDescriptor*> kinds = scope.kinds;
    if (everyKind)
        for (const FormDescriptor& f : allForms())
            if (!f.transmittal)
                kinds.push_back(&f);

    StoredForms stored;
    // Appending kind by kind keeps the years of a kind together for wordsByKind. A kind whose
    // table is absent is passed over, while a failed count ends the whole reading.
    for (const FormDescriptor* kind : kinds)
        if (present(kind) && !countByYear(kind->table, correctedYearColumn(*kind), scope, kind, stored.forms))
            return std::nullopt;

    // A recipient's forms are totalled, not kept, by the transmittals.
    if (scope.persId == 0) {
        const FormDescriptor* the1096 = findFormByTable(u"1096"_s);
        QSet<const FormDescriptor*> counted;
        QStringList marks1096;
        for (const FormDescriptor* kind : kinds) {
            const FormDescriptor* transmittal = transmittalOf(*kind);
            if (!present(transmittal))
                continue;
            // The 1096 is counted once, after the loop. Its table has a mark column per kind, and
            // the marks gathered here are joined with OR, so a 1096 marked for two of the kinds
            // still counts as one.
            if (transmittal == the1096) {
                marks1096 << u"%1 = 'X'"_s.arg(vexa::db::quoteIdent(kind->key));
                continue;
            }
            // Several kinds may share a transmittal, and counting it for each would multiply its
            // rows.
            if (counted.contains(transmittal))
                continue;
            counted.insert(transmittal);
            // The rows are stored under the transmittal, but the year column comes from the form
            // kind, whose rules name it for both tables.
            if (!countByYear(
                    transmittal->table, correctedYearColumn(*kind), scope, transmittal, stored.transmittals))
                return std::nullopt;
        }
        // Every 1096 of the payer, or those marked for the kinds.
        if (present(the1096) && (everyKind || !marks1096.isEmpty())) {
            // The scope's year does not narrow this count, and the entry made from it carries no
            // year.
            const std::optional<int> n = countOf(
                u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(the1096->table))
                    + (everyKind ? QString() : u" AND ("_s + marks1096.join(u" OR "_s) + u')'),
                { scope.companyId });
            if (!n)
                return std::nullopt;
            if (*n > 0)
                stored.transmittals << StoredCount { the1096, {}, *n };
        }
    }

    const std::optional<int> accounts = accountNumbers(scope);
    if (!accounts)
        return std::nullopt;
    stored.accountNumbers = *accounts;
    return stored;
}

} // namespace vexa::forms
