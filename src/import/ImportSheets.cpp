/*
 * Supplies the column layouts of the import sheets and the list templates, each table built on
 * first use and kept until the program ends. The form layouts are copied out of the form catalog
 * in the order of their import place, and the recipient list is appended to them; importLayout
 * searches that combined list by entry text. The lists of listTemplates stand apart, so that
 * search does not go through them.
 */
#include "import/ImportSheets.h"

#include "forms/core/FormRegistry.h"
#include "forms/core/StateIdLength.h"

using namespace Qt::StringLiterals;

namespace vexa::imports {

using wb::layouts::ImportLayout;

namespace {

constexpr auto T = wb::layouts::Kind::Text;

} // namespace

const ImportLayout& payeeListLayout()
{
    // The entry text has to stay equal to kRecipientList in ImportEntry.cpp: importEntry tells the
    // recipient list by it and assigns IMPORTPAYEES as the staging table. With another text it
    // would look for a form of that name instead. The flag puts the template in the import folder,
    // giving "Import_Templates/PayeeList.xlsx".
    static const ImportLayout layout { "Payees List", "PayeeList", "PayeeList", true,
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
            { "POSTALCODE", 15, false, T, "Foreign Postal Code" },
            { "COUNTRYCODE", 2, false, T, "Country Code" },
            { "PHONE", 15, false, T, "Phone" },
        } };
    return layout;
}

const std::vector<ImportLayout>& importLayouts()
{
    static const std::vector<ImportLayout> layouts = [] {
        std::vector<ImportLayout> all;
        // The import window's entries in their order.
        for (const forms::FormDescriptor* form :
            forms::formsByPlace([](const forms::FormDescriptor& d) { return d.listing.importPlace; }))
            all.push_back(form->appendGroup);
        // Last here, although the window shows it first: importEntryTexts puts the recipient list
        // at the head itself and skips it by its text when it walks these layouts.
        all.push_back(payeeListLayout());
        return all;
    }();
    return layouts;
}

// The match is exact, letter case included, unlike importEntry: "w2" finds nothing here but finds
// "W2" there. Null means no entry has the text; otherwise the pointer leads into the static list
// and is not the caller's to delete.
const ImportLayout* importLayout(const QString& entry)
{
    for (const ImportLayout& l : importLayouts())
        if (entry == QLatin1String(l.entry))
            return &l;
    return nullptr;
}

// The payer and recipient lists carry the fields of the program's own list export, headed as that
// export heads them.
const std::vector<ImportLayout>& listTemplates()
{
    // "Payees" is a layout of its own beside "Payees List": it has one FULLNAME column where the
    // other splits the name, and adds COMP_ID and E_SSN. The StateID column takes its length from
    // the shared stateIdLength, so it follows that constant.
    static const std::vector<ImportLayout> layouts {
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
                { "StateID", vexa::forms::stateIdLength, false, T, "STATEID" },
            } },
    };
    return layouts;
}

} // namespace vexa::imports
