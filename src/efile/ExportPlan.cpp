#include "efile/ExportPlan.h"

#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace modEfile {

namespace {

using Entry = std::pair<QString, Source>;

Source col(const QString& name)
{
    return Source::column(name);
}
Source join(const QStringList& parts)
{
    return Source::join(parts);
}
Source blank()
{
    return Source::blank();
}

// The payer and recipient columns every export table begins with.
struct Party {
    QString payerTin; // FEDERALID
    QStringList payerName; // the two name lines, joined
    QString payerAddress1;
    QString payerAddress2;
    QString recipientTin;
    QStringList recipientName1; // joined into RNAME1
    Source recipientName2;
    Source recipientAddress1;
    Source recipientAddress2;
    QString account;
};

std::vector<Entry> common(const Party& p)
{
    return {
        { u"PFIN"_s, col(p.payerTin) },
        { u"PNAME"_s, join(p.payerName) },
        { u"PADDRESS1"_s, col(p.payerAddress1) },
        { u"PADDRESS2"_s, col(p.payerAddress2) },
        { u"PCITY"_s, blank() },
        { u"PSTATE"_s, blank() },
        { u"PZIP"_s, blank() },
        { u"PPHONE"_s, blank() },
        { u"PPHONEEXT"_s, blank() },
        { u"RFIN"_s, col(p.recipientTin) },
        { u"RNAME1"_s, join(p.recipientName1) },
        { u"RNAME2"_s, p.recipientName2 },
        { u"REMAIL"_s, blank() },
        { u"RADDRESS1"_s, p.recipientAddress1 },
        { u"RADDRESS2"_s, p.recipientAddress2 },
        { u"RCITY"_s, blank() },
        { u"RSTATE"_s, blank() },
        { u"RZIP"_s, blank() },
        { u"RPHONE"_s, blank() },
        { u"RPHONEEXT"_s, blank() },
        { u"RACCT"_s, col(p.account) },
    };
}

// The party columns of the eight forms that follow the usual payer and recipient columns.
Party usualParty(const QString& addressColumn = u"R_ADDR"_s)
{
    return { u"FEDERALID"_s, { u"P_NAME"_s, u"P_NAME2"_s }, u"P_ADDRLN1"_s, u"P_ADDRLN2"_s, u"R_SSN"_s,
        { u"R_FNAME"_s, u"R_MNAME"_s, u"R_LNAME"_s, u"R_SUFFIX"_s }, col(u"R_NAME2"_s), col(addressColumn),
        blank(), u"ACCT_NO"_s };
}

// Export column and form column pairs, in the export table's order.
std::vector<Entry> boxes(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    std::vector<Entry> out;
    for (const auto& [exportColumn, formColumn] : pairs)
        out.push_back({ QString::fromUtf16(exportColumn), col(QString::fromUtf16(formColumn)) });
    return out;
}

struct PlanData {
    QString key;
    std::vector<Entry> entries; // all but FormType, which is the sheet's name
    QStringList marks;
    QString cutColumn;
};

std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<PlanData> planData()
{
    const Party w2 { u"FEDERALID"_s, { u"E_NAME"_s, u"E_NAME2"_s }, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s,
        u"EE_SSN"_s, { u"EE_FNAME"_s, u"EE_MNAME"_s }, join({ u"EE_LNAME"_s, u"EE_SUFFIX"_s }),
        col(u"EE_ADDR1"_s), col(u"EE_ADDR2"_s), u"CONTR_NO"_s };
    const Party c { u"FEDERALID"_s, { u"C_NAME"_s, u"C_NAME2"_s }, u"C_ADDRLN1"_s, u"C_ADDRLN2"_s, u"D_SSN"_s,
        { u"D_FNAME"_s, u"D_MNAME"_s, u"D_LNAME"_s, u"D_SUFFIX"_s }, col(u"D_NAME2"_s), blank(), blank(),
        u"ACCT_NO"_s };
    return {
        { u"W2"_s,
            common(w2)
                + boxes({ { u"RBOX1", u"WAGES" }, { u"RBOX2", u"FEDTX_WH" }, { u"RBOX3", u"SS_WAGES" },
                    { u"RBOX4", u"SSTX_WH" }, { u"RBOX5", u"MED_WAGES" }, { u"RBOX6", u"MEDTX_WH" },
                    { u"RBOX7", u"SS_TIPS" }, { u"RBOX8", u"ALLOC_TIPS" }, { u"RBOX9", u"ADV_EIC" },
                    { u"RBOX10", u"DEP_BENF" }, { u"RBOX11", u"NON_AMT" }, { u"RBOX12A1", u"BX13_COD1" },
                    { u"RBOX12A2", u"BX13_AMT1" }, { u"RBOX12B1", u"BX13_COD2" },
                    { u"RBOX12B2", u"BOX13_LN2" }, { u"RBOX12C1", u"BX13_COD3" },
                    { u"RBOX12C2", u"BOX13_LN3" }, { u"RBOX12D1", u"BX13_COD4" },
                    { u"RBOX12D2", u"BOX13_LN4" }, { u"RBOX13A", u"STAT_EE" }, { u"RBOX13B", u"RET_PLN" },
                    { u"RBOX13C", u"SICKPAY" }, { u"RBOX14A", u"OTH_LN1" }, { u"RBOX14B", u"OTH_LN2" },
                    { u"RBOX14C", u"OTH_LN3" }, { u"RBOX15A", u"STATE_LN1" }, { u"RBOX15B", u"E_ID_LN1" },
                    { u"RBOX16", u"STWGS_LN1" }, { u"RBOX17", u"STTX_LN1" }, { u"RBOX18", u"LOCWG_LN1" },
                    { u"RBOX19", u"LOCTX_LN1" }, { u"RBOX20", u"LOC_LN1" } })
                + std::vector<Entry> { { u"PTYPE"_s, blank() }, { u"PKIND"_s, blank() },
                    { u"PLAN457"_s, blank() }, { u"FINALYEAR"_s, Source::fixed(u"FALSE"_s) } },
            { u"RBOX13A"_s, u"RBOX13B"_s, u"RBOX13C"_s }, {} },
        { u"1098"_s,
            common(usualParty())
                + boxes({ { u"RBOX1", u"INTEREST" }, { u"RBOX2", u"POINTPAID" }, { u"RBOX3", u"OVERPAID" },
                    { u"RBOX4", u"INSURANCE" } }),
            {}, {} },
        { u"1098T"_s,
            common(usualParty())
                + boxes({ { u"RBOX1", u"TUITION" }, { u"RBOX2", u"RELATEDPAY" }, { u"RBOX3", u"METHOD2006" },
                    { u"RBOX4", u"BOX3" }, { u"RBOX5", u"Grants" }, { u"RBOX6", u"BOX5" },
                    { u"RBOX7", u"BOX6" }, { u"RBOX8", u"HALFTIME" }, { u"RBOX9", u"GRADUATE" },
                    { u"RBOX10", u"BOX7" } }),
            { u"RBOX3"_s, u"RBOX7"_s, u"RBOX8"_s, u"RBOX9"_s }, {} },
        { u"1099B"_s,
            common(usualParty())
                + boxes({ { u"RTIN2", u"TIN_2" }, { u"RCUSIP", u"CUSIP" }, { u"RBOX1A", u"BOX1A" },
                    { u"RBOX1B", u"BOX1B" }, { u"RBOX1C1", u"BOX1C_SHORT" }, { u"RBOX1C2", u"BOX1C_LONG" },
                    { u"RBOX1D", u"BOX1D" }, { u"RBOX1E", u"BOX1E" }, { u"RBOX2A", u"BOX2A" },
                    { u"RBOX2A1", u"GROSS_1" }, { u"RBOX2A2", u"GROSS_2" }, { u"RBOX2B", u"BOX2B" },
                    { u"RBOX3", u"BOX3" }, { u"RBOX4", u"BOX4" }, { u"RBOX5", u"BOX5" },
                    { u"RBOX6A", u"BOX6A" }, { u"RBOX6B", u"BOX6B" }, { u"RBOX7", u"BOX7" } })
                + std::vector<Entry> { { u"RBOX8"_s, join({ u"BOX8A"_s, u"BOX8B"_s }) } }
                + boxes({ { u"RBOX9", u"BOX9" }, { u"RBOX10", u"BOX10" }, { u"RBOX11", u"BOX11" },
                    { u"RBOX12", u"BOX12" }, { u"RBOX13", u"BOX13" }, { u"RBOX14", u"BOX14" },
                    { u"RBOX15", u"BOX15" } }),
            { u"RTIN2"_s, u"RBOX1C1"_s, u"RBOX1C2"_s, u"RBOX2A1"_s, u"RBOX2A2"_s, u"RBOX2B"_s, u"RBOX6A"_s,
                u"RBOX6B"_s },
            {} },
        { u"1099C"_s,
            common(c)
                + boxes({ { u"RBOX1", u"TXTDATE" }, { u"RBOX2", u"DEBTAMT" }, { u"RBOX3", u"INTEREST" } })
                + std::vector<Entry> { { u"RBOX4"_s, join({ u"DESC1"_s, u"DESC2"_s }) } }
                + boxes({ { u"RBOX5", u"YESCHK" }, { u"RBOX6", u"BOX6" }, { u"RBOX7", u"FAIRMARKET" } }),
            { u"RBOX5"_s }, u"RBOX4"_s },
        { u"1099DIV"_s,
            common(usualParty())
                + boxes({ { u"RTIN2", u"TIN_2" }, { u"RBOX1A", u"ORD_DIV" }, { u"RBOX1B", u"QUA_DIV" },
                    { u"RBOX2A", u"CAP_GAIN" }, { u"RBOX2B", u"UNS_12GN" }, { u"RBOX2C", u"SECT_12GN" },
                    { u"RBOX2D", u"GAIN_28RT" }, { u"RBOX3", u"NONTX_DST" }, { u"RBOX4", u"FEDTX_WH" },
                    { u"RBOX5", u"EXPENSES" }, { u"RBOX6", u"FORG_TXPD" }, { u"RBOX7", u"FORUS_POS" },
                    { u"RBOX8", u"CASH" }, { u"RBOX9", u"NONCASH" }, { u"RBOX10", u"EXEMPT_INT" },
                    { u"RBOX11", u"BOND_INT" }, { u"RBOX12", u"STATE" }, { u"RBOX13", u"STATEID" },
                    { u"RBOX14", u"STATETAX" } }),
            { u"RTIN2"_s }, {} },
        { u"1099INT"_s,
            common(usualParty())
                + boxes({ { u"RTIN2", u"TIN_2" }, { u"PRTN", u"P_RTN" }, { u"RBOX1", u"INTEREST" },
                    { u"RBOX2", u"PENALTY" }, { u"RBOX3", u"INT_BOND" }, { u"RBOX4", u"FEDTX_WH" },
                    { u"RBOX5", u"EXPENSES" }, { u"RBOX6", u"FORG_TXPD" }, { u"RBOX7", u"POSSESSION" },
                    { u"RBOX8", u"TAX_EXEMPT_INT" }, { u"RBOX9", u"PRIVATE_BOND" }, { u"RBOX10", u"CUSIP" },
                    { u"RBOX11", u"STATE" }, { u"RBOX12", u"STATEID" }, { u"RBOX13", u"STATETAX" } }),
            { u"RTIN2"_s }, {} },
        { u"1099MISC"_s,
            common(usualParty())
                + boxes({ { u"RTIN2", u"TIN_2" }, { u"RBOX1", u"RENTS" }, { u"RBOX2", u"ROYALTY" },
                    { u"RBOX3", u"OTHER_INC" }, { u"RBOX4", u"FEDTX_WH" }, { u"RBOX5", u"FISH_BOAT" },
                    { u"RBOX6", u"MED_PMTS" }, { u"RBOX7", u"NONEE_COM" }, { u"RBOX8", u"SUB_PMTS" },
                    { u"RBOX9", u"DIR_SALES" }, { u"RBOX10", u"CROP_INS" }, { u"RBOX11", u"FOREIGN" },
                    { u"RBOX12", u"POSSESSION" }, { u"RBOX13", u"PARACHUTE" }, { u"RBOX14", u"ATTORNEYPAID" },
                    { u"RBOX15A", u"Deferral409A" }, { u"RBOX15B", u"Income409A" },
                    { u"RBOX16_1", u"STATETX1" }, { u"RBOX17_1A", u"P_STATE1" },
                    { u"RBOX17_1B", u"P_STATEID1" }, { u"RBOX18_1", u"STATEINC1" } }),
            { u"RTIN2"_s, u"RBOX9"_s }, {} },
        { u"1099R"_s,
            common(usualParty(u"R_ADDR1"_s))
                + boxes({ { u"RBOX1", u"TXTGROSSDIST" }, { u"RBOX2A", u"TXT2a" }, { u"RBOX2B1", u"TXT2b_1" },
                    { u"RBOX2B2", u"TXT2b_2" }, { u"RBOX3", u"TXT3" }, { u"RBOX4", u"TXTFEDTAX" },
                    { u"RBOX5", u"TXT5" }, { u"RBOX6", u"TXT6" }, { u"RBOX7A", u"TXT7" },
                    { u"RBOX7B", u"TXTIRA" }, { u"RBOX8A", u"TXT8" }, { u"RBOX8B", u"TXT8PERCENT" },
                    { u"RBOX9A", u"TXT9aPERCENT" }, { u"RBOX9B", u"TXT9b" }, { u"RBOX10", u"BLANK2" },
                    { u"RBOX11", u"Year_Roth" }, { u"RBOX12", u"TXT10_1" }, { u"RBOX13A", u"TXTSTATE_1" },
                    { u"RBOX13B", u"TXTSTATELN_1" }, { u"RBOX14", u"TXT12_1" }, { u"RBOX15", u"TXT13_1" },
                    { u"RBOX16", u"TXT14_1" }, { u"RBOX17", u"TXT15_1" } }),
            { u"RBOX2B1"_s, u"RBOX2B2"_s, u"RBOX7B"_s }, {} },
        { u"1099S"_s,
            common(usualParty()) + boxes({ { u"RBOX1", u"TXTDATE" }, { u"RBOX2", u"GROSS_PROC" } })
                + std::vector<Entry> { { u"RBOX3"_s,
                    join({ u"TXT_NOTE1"_s, u"TXT_NOTE2"_s, u"TXT_NOTE3"_s }) } }
                + boxes({ { u"RBOX4", u"CHKBOX4" }, { u"RBOX5", u"REAL_TAX" } }),
            { u"RBOX4"_s }, u"RBOX3"_s },
    };
}

std::vector<ExportPlan> buildPlans()
{
    std::vector<ExportPlan> plans;
    for (PlanData& d : planData()) {
        ExportPlan p;
        p.key = d.key;
        p.form = vexa::forms::findForm(d.key);
        p.layout = p.form ? &p.form->exportGroup : nullptr;
        if (p.layout) {
            p.formType = QString::fromUtf8(p.layout->sheet);
            d.entries.insert(d.entries.begin(), { u"FormType"_s, Source::fixed(p.formType) });
        }
        p.w2 = d.key == u"W2";
        p.blank = p.w2 ? u" "_s : QString(u""_s);
        p.marks = d.marks;
        p.cutColumn = d.cutColumn;
        // The sources follow the descriptor's column list, which the table and the sheet follow too;
        // a column the data does not name stays blank (the tests hold the two lists together).
        if (p.layout) {
            QHash<QString, Source> byName;
            for (const Entry& e : d.entries)
                byName.insert(e.first, e.second);
            for (const auto& c : p.layout->columns) {
                const QString name = QString::fromLatin1(c.name);
                if (!byName.contains(name))
                    p.drift << name;
                p.positions.insert(name, static_cast<int>(p.sources.size()));
                p.sources.push_back(byName.take(name));
            }
            p.drift << byName.keys();
            for (const QString& c : p.formColumns()) {
                if (p.form->printValue(c, u"\""_s) != u"\"")
                    p.apostropheColumns.insert(c);
            }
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
    select << u"c.City AS C_CITY, c.State AS C_STATE, c.Zip AS C_ZIP, c.Telephone AS C_TELEPHONE, "
              "(c.COMPANYID IS NOT NULL) AS C_FOUND"_s;
    select << u"p.ADDRESS1 AS R_ADDRESS1, p.ADDRESS2 AS R_ADDRESS2, p.CITY AS R_CITY, p.STATE AS R_STATE, "
              "p.ZIP AS R_ZIP, (p.PERSID IS NOT NULL) AS R_FOUND"_s;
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
        + w3Join + u" WHERE f.COMPFEDID = ?1 AND f.EFILE = 'N'"_s;
}

} // namespace modEfile
