/*
 * Runs one grouped count per registered form type against the open file, then turns the resulting
 * list into phrases for messages. heldForms does all the database reading; the other functions
 * work only on the list it returned and on the form registry. Each entry points at its descriptor
 * instead of copying it, so the list is usable only while those descriptors live.
 */
#include "forms/records/HeldForms.h"

#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vexa::forms::FormRecords {

namespace {

QString plural(int count, const QString& name)
{
    // The two-argument arg fills name and suffix in one pass, so a percent sequence inside the
    // name is not taken for a placeholder.
    return u"%1 %2 form%3"_s.arg(count).arg(name, count == 1 ? QString() : u"s"_s);
}

// The words joined as a sentence lists them: "a, b and c".
QString listed(const QStringList& parts)
{
    // value(0) gives an empty string for an empty list, where first() would assert.
    if (parts.size() < 2)
        return parts.value(0);
    return QStringList(parts.mid(0, parts.size() - 1)).join(u", "_s) + u" and "_s + parts.last();
}

} // namespace

std::optional<QList<HeldType>> heldForms(int companyId, std::optional<int> persId, bool transmittals)
{
    QList<HeldType> held;
    for (const FormDescriptor& form : allForms()) {
        // A given persId leaves transmittals out even when `transmittals` is true.
        if (form.table.isEmpty() || (form.transmittal && (!transmittals || persId)))
            continue;
        // A table the file does not have (a type an older file lacks) holds none of his.
        const std::optional<bool> exists = DbRoutines::readsARow(
            u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"_s,
            { form.table });
        // No value means the lookup itself failed; false means the table is absent, which just
        // skips the type.
        if (!exists)
            return std::nullopt;
        if (!*exists)
            continue;
        // Without a year column the query groups on a constant, giving one row with the total, or
        // no row for no forms.
        const QString year = form.yearColumn.isEmpty() ? u"''"_s : vexa::db::quoteIdent(form.yearColumn);
        QVariantList params { companyId };
        QString where = u"COMPFEDID = ?"_s;
        if (persId) {
            where += u" AND PERSID = ?"_s;
            params << *persId;
        }
        HeldType type { &form, 0, {} };
        // COALESCE puts NULL and empty years in one group. Years 2011, 2012, 2012 give rows (2011,
        // 1) and (2012, 2), so count ends at 3.
        const bool read = DbRoutines::readSnap(
            u"SELECT COALESCE(%1, '') AS Y, COUNT(*) AS N FROM %2 WHERE %3 GROUP BY 1 ORDER BY 1"_s.arg(
                year, vexa::db::quoteIdent(form.table), where),
            params, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const int n = rs.value(1).toInt();
                    type.count += n;
                    if (!form.yearColumn.isEmpty())
                        type.years.append({ rs.value(0).toString(), n });
                }
            });
        // One failed read discards the counts so far, so a partial total is never returned as
        // complete.
        if (!read)
            return std::nullopt;
        if (type.count > 0)
            held.append(type);
    }
    return held;
}

QString heldFormsWords(const QList<HeldType>& held)
{
    QStringList parts;
    for (const HeldType& t : held) {
        QString part = plural(t.count, t.form->shownName);
        if (!t.years.isEmpty()) {
            QStringList years;
            for (const auto& [year, n] : t.years)
                years << u"%1 of %2"_s.arg(n).arg(year.isEmpty() ? u"no year"_s : year);
            part += u" ("_s + years.join(u", "_s) + u')';
        }
        parts << part;
    }
    return listed(parts);
}

int heldCount(const QList<HeldType>& held)
{
    int n = 0;
    for (const HeldType& t : held)
        n += t.count;
    return n;
}

QString transmittalNamed(const FormDescriptor& form)
{
    if (form.transmittal)
        return {};
    // Tested first, so 1096 wins even when the append rules also name a transmittal table.
    if (form.group1096.reported())
        return u"1096"_s;
    if (form.appendRules.reset.transmittal.isEmpty())
        return {};
    for (const FormDescriptor& t : allForms())
        if (t.transmittal && t.table.compare(form.appendRules.reset.transmittal, Qt::CaseInsensitive) == 0)
            return t.shownName;
    return {};
}

QString transmittalsWords(const QList<HeldType>& held)
{
    QStringList names;
    // The duplicate test must include "the ", as the names are stored with it.
    for (const HeldType& t : held)
        if (const QString name = transmittalNamed(*t.form);
            !name.isEmpty() && !names.contains(u"the "_s + name))
            names << u"the "_s + name;
    return listed(names);
}

} // namespace vexa::forms::FormRecords
