#include "efile/ExportPlan.h"

#include "forms/core/FormRegistry.h"
#include "forms/core/TinText.h"
#include "platform/db/TableDef.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace modEfile {

namespace {

using Entry = std::pair<QString, Source>;

// An export column's source as the form's description gives it.
Source sourceOf(const vexa::forms::ExportSource& s)
{
    if (s.formColumns.size() > 1)
        return Source::join(s.formColumns);
    if (s.formColumns.size() == 1 && !s.formColumns.front().isEmpty())
        return Source::column(s.formColumns.front());
    if (!s.fixed.isEmpty())
        return Source::fixed(s.fixed);
    return Source::blank();
}

// The columns no step of the export fills (an extension, an e-mail, the recipient's telephone): empty
// on every form, the W-2 too, where its other blank columns start as one space.
bool leftEmpty(const QString& column)
{
    static const QSet<QString> columns { u"PPHONEEXT"_s, u"REMAIL"_s, u"RPHONE"_s, u"RPHONEEXT"_s };
    return columns.contains(column);
}

// The payer's and the recipient's record columns the staging statement reads beside the form's, by
// the names the statement gives them; `masked` where their windows store the text by the apostrophe
// rule.
struct RecordColumn {
    const char16_t* name;
    const char16_t* source;
    bool masked;
};
constexpr RecordColumn kRecordColumns[] = {
    { u"C_CITY", u"c.City", true },
    { u"C_STATE", u"c.State", false },
    { u"C_ZIP", u"c.Zip", false },
    { u"C_TELEPHONE", u"c.Telephone", false },
    { u"C_COUNTRY", u"c.CountryCode", false },
    { u"C_EIN", u"c.Comp_ID", false },
    { u"C_SSN", u"c.E_SSN", false },
    { u"C_FOUND", u"(c.COMPANYID IS NOT NULL)", false },
    { u"R_ADDRESS1", u"p.ADDRESS1", true },
    { u"R_ADDRESS2", u"p.ADDRESS2", true },
    { u"R_CITY", u"p.CITY", true },
    { u"R_STATE", u"p.STATE", false },
    { u"R_ZIP", u"p.ZIP", false },
    { u"R_FOUND", u"(p.PERSID IS NOT NULL)", false },
    // The twin's number and name (twinJoin).
    { u"R_TWIN_ID", u"t.PERSID", false },
    { u"R_TWIN",
        u"COALESCE(NULLIF(TRIM(COALESCE(t.FNAME, '') || ' ' || COALESCE(t.LNAME, '')), ''), t.NAME2, '')",
        true },
};

std::vector<ExportPlan> buildPlans()
{
    std::vector<ExportPlan> plans;
    for (const vexa::forms::FormDescriptor* form : vexa::forms::exportForms()) {
        const vexa::forms::ExportSources& d = form->exportSources;
        std::vector<Entry> entries;
        for (const vexa::forms::ExportSource& s : d.columns)
            entries.push_back({ s.column, sourceOf(s) });
        ExportPlan p;
        p.key = form->key;
        p.form = form;
        p.layout = &form->exportGroup;
        p.formType = QString::fromUtf8(p.layout->sheet);
        entries.insert(entries.begin(), { u"FormType"_s, Source::fixed(p.formType) });
        p.w2 = d.wageStatement;
        p.blank = d.blank;
        p.marks = d.marks;
        p.cutColumn = d.cutColumn;
        // The sources follow the descriptor's column list, which the table and the sheet follow too;
        // a column the data does not name stays blank (the tests hold the two lists together).
        if (p.layout) {
            QHash<QString, Source> byName;
            for (const Entry& e : entries)
                byName.insert(e.first, e.second);
            for (const auto& c : p.layout->columns) {
                const QString name = QString::fromLatin1(c.name);
                if (!byName.contains(name))
                    p.drift << name;
                p.positions.insert(name, static_cast<int>(p.sources.size()));
                Source source = byName.take(name);
                if (source.kind == Source::Kind::Blank && leftEmpty(name))
                    source = Source::fixed(QString());
                p.sources.push_back(source);
            }
            p.drift << byName.keys();
            for (const QString& c : p.formColumns()) {
                if (p.form->restoresApostrophes(c))
                    p.apostropheColumns.insert(c);
            }
            for (const RecordColumn& c : kRecordColumns)
                if (c.masked)
                    p.apostropheColumns.insert(QString::fromUtf16(c.name));
        }
        plans.push_back(std::move(p));
    }
    return plans;
}

const std::vector<ExportPlan>& plans()
{
    static const std::vector<ExportPlan> all = buildPlans();
    return all;
}

// The recipient's twin: another recipient of the payer who holds his TIN (two an earlier import made of
// one), the first by number; his number and his name come from that one row. He is sought among the
// holders of the TIN alone, through the TIN's index: ordered by the bare number, the planner would walk
// all of the payer's recipients in number order for every form, so the unary plus keeps it off the
// payer's index. A TIN of blanks alone is no TIN (two recipients without one are not one); that test
// stands before the search, so a payer's many recipients without a TIN are never walked either.
QString twinJoin()
{
    QStringList blanks;
    for (const QChar c : vexa::forms::tinBlanks())
        blanks << QString::number(c.unicode());
    return u" LEFT JOIN PERSON AS t ON t.rowid = (SELECT s.rowid FROM PERSON AS s WHERE s.SSN = p.SSN "
           "AND s.COMPANYID = f.COMPFEDID AND s.PERSID <> f.PERSID AND TRIM(p.SSN, char(%1)) <> '' "
           "ORDER BY +s.PERSID, s.rowid LIMIT 1)"_s.arg(blanks.join(u", "_s));
}

} // namespace

int ExportPlan::index(const QString& column) const
{
    if (!layout)
        return -1;
    if (const auto it = positions.constFind(column); it != positions.cend())
        return it.value();
    for (size_t i = 0; i < layout->columns.size(); ++i) {
        if (column.compare(QLatin1String(layout->columns[i].name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QStringList ExportPlan::formColumns() const
{
    QStringList out;
    QSet<QString> seen;
    for (const Source& s : sources) {
        if (s.kind != Source::Kind::Column && s.kind != Source::Kind::Join)
            continue;
        for (const QString& c : s.parts) {
            if (!seen.contains(c.toUpper())) {
                seen.insert(c.toUpper());
                out << c;
            }
        }
    }
    return out;
}

QStringList exportKeys()
{
    QStringList keys;
    for (const ExportPlan& p : plans())
        keys << p.key;
    return keys;
}

const ExportPlan* exportPlan(const QString& key)
{
    for (const ExportPlan& p : plans()) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0 && p.layout)
            return &p;
    }
    return nullptr;
}

const QStringList& payerKindColumns()
{
    static const QStringList columns { u"943_CHKBX"_s, u"942_CHKBX"_s, u"MIL_CHKBX"_s, u"MDGVT_CHKBX"_s,
        u"CT1_CHKBX"_s, u"941_CHKBX"_s, u"944_CHKBX"_s };
    return columns;
}

const QStringList& employerKindColumns()
{
    static const QStringList columns { u"NONEAPPLY"_s, u"501cNonGovt"_s, u"StateNon501c"_s, u"State501c"_s,
        u"FederalGovt"_s };
    return columns;
}

QString stagingSql(const ExportPlan& plan)
{
    // One pass reads every form of the payer that may be exported with what completes it: the payer by
    // its key, the recipient by the payer and the recipient number (never by a TIN text another payer
    // could share).
    QStringList select;
    for (const QString& c : plan.formColumns())
        select << u"f."_s + vexa::db::quoteIdent(c) + u" AS "_s + vexa::db::quoteIdent(c);
    select << u"f.PERSID AS [PERSID]"_s << u"f.ID_CLIENT AS [ID_CLIENT]"_s;
    for (const RecordColumn& c : kRecordColumns)
        select << QString::fromUtf16(c.source) + u" AS "_s + QString::fromUtf16(c.name);
    // The form's own street and city line, which its print shows, to be held against the record's.
    const vexa::forms::PartyColumns& party = plan.form->party;
    for (qsizetype i = 0; i < party.address.size(); ++i)
        select << u"f."_s + vexa::db::quoteIdent(party.address[i]) + u" AS F_STREET"_s + QString::number(i);
    if (!party.cityLine.isEmpty())
        select << u"f."_s + vexa::db::quoteIdent(party.cityLine) + u" AS F_CITYLINE"_s;
    QString w3Join;
    if (plan.w2) {
        select << u"(w.COMPFEDID IS NOT NULL) AS W3_FOUND"_s;
        for (const QString& c : payerKindColumns() + employerKindColumns())
            select << u"w."_s + vexa::db::quoteIdent(c) + u" AS "_s + vexa::db::quoteIdent(u"W3_"_s + c);
        w3Join = u" LEFT JOIN (SELECT * FROM W3 WHERE COMPFEDID = ?1 ORDER BY rowid LIMIT 1) AS w ON 1"_s;
    }
    return u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + vexa::db::quoteIdent(plan.form->table)
        + u" AS f LEFT JOIN COMPANY AS c ON c.COMPANYID = f.COMPFEDID"_s
          u" LEFT JOIN PERSON AS p ON p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID"_s
        + twinJoin() + w3Join + u" WHERE f.COMPFEDID = ?1 AND f.EFILE = 'N'"_s;
}

} // namespace modEfile
