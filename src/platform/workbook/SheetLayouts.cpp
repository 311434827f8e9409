#include "platform/workbook/SheetLayouts.h"

namespace vexa::wb::layouts {

// The form sheets, defined beside this file.
std::vector<ImportLayout> formImportLayouts();

namespace {

constexpr Kind T = Kind::Text;

std::vector<ImportLayout> makeImports()
{
    std::vector<ImportLayout> layouts = formImportLayouts();
    layouts.push_back({ "Payees List", "PayeeList", "PayeeList", true,
        {
            { "EE_SSN", 20, false, T, "TIN" },
            { "FIRSTNAME", 40, true, T, "First Name" },
            { "MIDDLENAME", 1, false, T, "Middle Initial" },
            { "LASTNAME", 40, true, T, "Last Name" },
            { "SUFFIX", 3, false, T, "Suffix" },
            { "NAME2", 40, true, T, "Name Line 2 (Business Name)" },
            { "ADDRESS1", 40, true, T, "Address 1" },
            { "ADDRESS2", 40, true, T, "Address 2" },
            { "CITY", 40, true, T, "City" },
            { "STATE", 2, false, T, "State" },
            { "ZIP", 10, false, T, "ZIP Code" },
            { "PROVINCE", 23, false, T, "Foreign Province" },
            { "POSTALCODE", 10, false, T, "Foreign Postal Code" },
            { "COUNTRYCODE", 2, false, T, "Country Code" },
            { "PHONE", 15, false, T, "Phone" },
        } });
    return layouts;
}

// The payer and recipient lists carry the fields of the program's own list export, headed as that
// export heads them.
std::vector<ImportLayout> makeLists()
{
    return {
        { "Payers", "Payers", "Payers", false,
            {
                { "Comp_ID", 10, false, T, "COMP_ID" },
                { "E_SSN", 11, false, T, "E_SSN" },
                { "Name", 40, true, T, "NAME" },
                { "Name2", 40, true, T, "NAME2" },
                { "Address1", 40, true, T, "ADDRESS1" },
                { "Address2", 40, true, T, "ADDRESS2" },
                { "City", 40, true, T, "CITY" },
                { "State", 2, false, T, "STATE" },
                { "Zip", 10, false, T, "ZIP" },
                { "Type", 20, false, T, "TYPE" },
                { "ContactName", 40, true, T, "CONTACTNAME" },
                { "Telephone", 15, false, T, "TELEPHONE" },
                { "Fax", 15, false, T, "FAX" },
            } },
        { "Payees", "Payees", "Payees", false,
            {
                { "Comp_ID", 10, false, T, "COMP_ID" },
                { "E_SSN", 11, false, T, "E_SSN" },
                { "FullName", 80, true, T, "FULLNAME" },
                { "Name2", 40, true, T, "NAME2" },
                { "EE_SSN", 11, false, T, "EE_SSN" },
                { "Address1", 40, true, T, "ADDRESS1" },
                { "Address2", 40, true, T, "ADDRESS2" },
                { "City", 40, true, T, "CITY" },
                { "State", 2, false, T, "STATE" },
                { "Zip", 10, false, T, "ZIP" },
                { "Phone", 15, false, T, "PHONE" },
            } },
        { "StateID", "StateID", "StateID", false,
            {
                { "Comp_ID", 11, false, T, "COMP_ID" },
                { "CompName", 40, true, T, "COMPNAME" },
                { "State", 2, false, T, "STATE" },
                { "StateID", 20, false, T, "STATEID" },
            } },
    };
}

std::vector<ExportColumn> common()
{
    return {
        { "FormType", 10 },
        { "PFIN", 11 },
        { "PNAME", 100 },
        { "PADDRESS1", 40 },
        { "PADDRESS2", 40 },
        { "PCITY", 40 },
        { "PSTATE", 2 },
        { "PZIP", 10 },
        { "PPHONE", 15 },
        { "PPHONEEXT", 10 },
        { "RFIN", 11 },
        { "RNAME1", 40 },
        { "RNAME2", 40 },
        { "REMAIL", 40 },
        { "RADDRESS1", 40 },
        { "RADDRESS2", 40 },
        { "RCITY", 40 },
        { "RSTATE", 2 },
        { "RZIP", 10 },
        { "RPHONE", 15 },
        { "RPHONEEXT", 5 },
        { "RACCT", 20 },
    };
}

ExportLayout exportOf(const char* key, const char* sheet, std::vector<ExportColumn> own)
{
    ExportLayout l { key, sheet, common() };
    l.columns.insert(l.columns.end(), own.begin(), own.end());
    return l;
}

std::vector<ExportLayout> makeExports()
{
    return {
        exportOf("W2", "W-2",
            { { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6", 16 }, { "RBOX7", 16 }, { "RBOX8", 16 }, { "RBOX9", 1 }, { "RBOX10", 16 },
                { "RBOX11", 16 }, { "RBOX12A1", 2 }, { "RBOX12A2", 16 }, { "RBOX12B1", 2 },
                { "RBOX12B2", 16 }, { "RBOX12C1", 2 }, { "RBOX12C2", 16 }, { "RBOX12D1", 2 },
                { "RBOX12D2", 16 }, { "RBOX13A", 5 }, { "RBOX13B", 5 }, { "RBOX13C", 5 }, { "RBOX14A", 20 },
                { "RBOX14B", 20 }, { "RBOX14C", 20 }, { "RBOX15A", 2 }, { "RBOX15B", 20 }, { "RBOX16", 16 },
                { "RBOX17", 16 }, { "RBOX18", 16 }, { "RBOX19", 16 }, { "RBOX20", 20 }, { "PTYPE", 30 },
                { "PKIND", 30 }, { "PLAN457", 16 }, { "FINALYEAR", 5 } }),
        exportOf("1098", "1098", { { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 } }),
        exportOf("1098T", "1098-T",
            { { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 5 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6", 16 }, { "RBOX7", 5 }, { "RBOX8", 5 }, { "RBOX9", 5 }, { "RBOX10", 16 } }),
        exportOf("1099B", "1099-B",
            { { "RTIN2", 5 }, { "RCUSIP", 20 }, { "RBOX1A", 10 }, { "RBOX1B", 10 }, { "RBOX1C1", 5 },
                { "RBOX1C2", 5 }, { "RBOX1D", 16 }, { "RBOX1E", 16 }, { "RBOX2A", 16 }, { "RBOX2A1", 5 },
                { "RBOX2A2", 5 }, { "RBOX2B", 5 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6A", 5 }, { "RBOX6B", 5 }, { "RBOX7", 16 }, { "RBOX8", 40 }, { "RBOX9", 16 },
                { "RBOX10", 16 }, { "RBOX11", 16 }, { "RBOX12", 20 }, { "RBOX13", 2 }, { "RBOX14", 20 },
                { "RBOX15", 16 } }),
        exportOf("1099C", "1099-C",
            { { "RBOX1", 10 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 40 }, { "RBOX5", 5 },
                { "RBOX6", 40 }, { "RBOX7", 16 } }),
        exportOf("1099DIV", "1099-DIV",
            { { "RTIN2", 5 }, { "RBOX1A", 16 }, { "RBOX1B", 16 }, { "RBOX2A", 16 }, { "RBOX2B", 16 },
                { "RBOX2C", 16 }, { "RBOX2D", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 }, { "RBOX5", 16 },
                { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 }, { "RBOX9", 16 }, { "RBOX10", 16 },
                { "RBOX11", 16 }, { "RBOX12", 2 }, { "RBOX13", 20 }, { "RBOX14", 16 } }),
        exportOf("1099INT", "1099-INT",
            { { "RTIN2", 5 }, { "PRTN", 11 }, { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 },
                { "RBOX4", 16 }, { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 20 }, { "RBOX8", 16 },
                { "RBOX9", 16 }, { "RBOX10", 20 }, { "RBOX11", 2 }, { "RBOX12", 20 }, { "RBOX13", 16 } }),
        exportOf("1099MISC", "1099-MISC",
            { { "RTIN2", 5 }, { "RBOX1", 16 }, { "RBOX2", 16 }, { "RBOX3", 16 }, { "RBOX4", 16 },
                { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7", 16 }, { "RBOX8", 16 }, { "RBOX9", 5 },
                { "RBOX10", 16 }, { "RBOX11", 16 }, { "RBOX12", 20 }, { "RBOX13", 16 }, { "RBOX14", 16 },
                { "RBOX15A", 16 }, { "RBOX15B", 16 }, { "RBOX16_1", 16 }, { "RBOX17_1A", 2 },
                { "RBOX17_1B", 20 }, { "RBOX18_1", 16 } }),
        exportOf("1099R", "1099-R",
            { { "RBOX1", 16 }, { "RBOX2A", 16 }, { "RBOX2B1", 5 }, { "RBOX2B2", 5 }, { "RBOX3", 16 },
                { "RBOX4", 16 }, { "RBOX5", 16 }, { "RBOX6", 16 }, { "RBOX7A", 2 }, { "RBOX7B", 5 },
                { "RBOX8A", 16 }, { "RBOX8B", 3 }, { "RBOX9A", 3 }, { "RBOX9B", 16 }, { "RBOX10", 16 },
                { "RBOX11", 4 }, { "RBOX12", 16 }, { "RBOX13A", 2 }, { "RBOX13B", 20 }, { "RBOX14", 16 },
                { "RBOX15", 16 }, { "RBOX16", 20 }, { "RBOX17", 16 } }),
        exportOf("1099S", "1099-S",
            { { "RBOX1", 10 }, { "RBOX2", 16 }, { "RBOX3", 100 }, { "RBOX4", 5 }, { "RBOX5", 16 } }),
    };
}

} // namespace

const std::vector<ImportLayout>& importLayouts()
{
    static const std::vector<ImportLayout> layouts = makeImports();
    return layouts;
}

const std::vector<ImportLayout>& listTemplates()
{
    static const std::vector<ImportLayout> layouts = makeLists();
    return layouts;
}

const ImportLayout* importLayout(const QString& entry)
{
    for (const ImportLayout& l : importLayouts())
        if (entry == QLatin1String(l.entry))
            return &l;
    return nullptr;
}

const std::vector<ExportLayout>& exportLayouts()
{
    static const std::vector<ExportLayout> layouts = makeExports();
    return layouts;
}

const ExportLayout* exportLayout(const QString& key)
{
    for (const ExportLayout& l : exportLayouts())
        if (key == QLatin1String(l.key))
            return &l;
    return nullptr;
}

} // namespace vexa::wb::layouts
