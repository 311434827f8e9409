#include "forms/core/FormRegistry.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace vexa::forms {

QString FormDescriptor::newQuestionLine() const
{
    if (!asksNewForSameRecipient())
        return {};
    return questionName + u" tax for the SAME "_s + roleNoun + u'?';
}

QString FormDescriptor::newQuestionTitle() const
{
    if (!asksNewForSameRecipient())
        return {};
    return u"New "_s + questionTitle;
}

namespace {

enum class Party { None, PayerRecipient, Employer, CreditorDebtor, PayerPolicyholder };

enum Flag : unsigned {
    NoFlags = 0,
    Separator = 1u << 0, // separator line above the menu item
    ListHeight = 1u << 1, // the screen takes the list window's height
    Exported = 1u << 2,
    OneForm = 1u << 3, // one form per recipient
    NoAccountNumber = 1u << 4, // keeps no ControlID rows
    Transmittal = 1u << 5,
    NamedInQuestion = 1u << 6, // the New question names the form ("W-2"), not the bare key
};

// The parts of a form type that do not follow from its key. Everything else is named after the key:
// the form table, PERSON's switch column, the window frm<key>, Clear<key>, the staging table y13<key>,
// Export_<key>, the ControlID value and the alignment row.
struct Row {
    const char16_t* key;
    const char16_t* shownName;
    const char16_t* menuControl;
    const char16_t* print; // the print suffix; for a transmittal, its whole print table
    const char16_t* shortClearKey;
    const char16_t* roleNoun; // empty: no New question
    Party party;
    unsigned flags;
    const char16_t* questionTitle = nullptr; // when it is not the shown name
    const char16_t* stagingSheet = nullptr; // when it is not the staging table's name
};

// In the order of the Tax Forms menu.
const Row rows[] = {
    { u"1096", u"1096", u"mnu1096", u"TempPrint1096", u"", u"", Party::None, Transmittal },
    { u"1099A", u"1099-A", u"mnu1099A", u"99A", u"99A", u"borrower", Party::PayerRecipient, ListHeight },
    { u"1099B", u"1099-B", u"mnu1099B", u"99B", u"99B", u"recipient", Party::PayerRecipient, Exported },
    { u"1099C", u"1099-C", u"mnu1099C", u"99C", u"99C", u"debtor", Party::CreditorDebtor,
        ListHeight | Exported },
    { u"1099CAP", u"1099-CAP", u"mnu1099CAP", u"99CAP", u"99CAP", u"shareholder", Party::PayerRecipient,
        ListHeight },
    { u"1099DIV", u"1099-DIV", u"mnu1099DIV", u"99DIV", u"99DIV", u"recipient", Party::PayerRecipient,
        Exported },
    { u"1099G", u"1099-G", u"mnu1099G", u"99G", u"99G", u"", Party::PayerRecipient, ListHeight | OneForm },
    { u"1099H", u"1099-H", u"mnu1099H", u"99H", u"99H", u"recipient", Party::PayerRecipient, ListHeight },
    { u"1099INT", u"1099-INT", u"mnu1099INT", u"99INT", u"99INT", u"recipient", Party::PayerRecipient,
        ListHeight | Exported },
    { u"1099LTC", u"1099-LTC", u"MNU1099LTC", u"99LTC", u"99LTC", u"policyholder", Party::PayerPolicyholder,
        ListHeight },
    { u"1099MISC", u"1099-MISC", u"mnu1099MISC", u"99MISC", u"99MISC", u"recipient", Party::PayerRecipient,
        ListHeight | Exported },
    { u"1099OID", u"1099-OID", u"mnu1099OID", u"99OID", u"99OID", u"recipient", Party::PayerRecipient,
        ListHeight },
    { u"1099PATR", u"1099-PATR", u"mnu1099PATR", u"99PATR", u"99PATR", u"recipient", Party::PayerRecipient,
        ListHeight },
    { u"1099Q", u"1099-Q", u"mnu1099Q", u"99Q", u"99Q", u"", Party::PayerRecipient, ListHeight | OneForm },
    { u"1099R", u"1099-R", u"mnu1099R", u"99R", u"99R", u"recipient", Party::PayerRecipient, Exported },
    { u"1099S", u"1099-S", u"mnu1099S", u"99S", u"99S", u"recipient", Party::PayerRecipient,
        ListHeight | Exported },
    { u"1099MSA", u"1099-SA", u"mnu1099MSA", u"99MSA", u"99MSA", u"recipient", Party::PayerRecipient,
        ListHeight, u"1099-MSA", u"y131099SA" },
    { u"W2G", u"W-2G", u"mnuW2G", u"W2G", u"2G", u"winner", Party::Employer,
        NoAccountNumber | NamedInQuestion },
    { u"1098", u"1098", u"mnu1098", u"98", u"98", u"payer", Party::PayerRecipient,
        Separator | ListHeight | Exported },
    { u"1098E", u"1098-E", u"mnu1098E", u"98E", u"98E", u"borrower", Party::PayerRecipient, ListHeight },
    { u"1098T", u"1098-T", u"mnu1098T", u"98T", u"98T", u"", Party::PayerRecipient,
        ListHeight | Exported | OneForm },
    { u"3921", u"3921", u"mnu3921", u"3921", u"21", u"employee", Party::PayerRecipient,
        Separator | ListHeight },
    { u"3922", u"3922", u"mnu3922", u"3922", u"22", u"employee", Party::PayerRecipient, ListHeight },
    { u"5498", u"5498", u"mnu5498", u"5498", u"54", u"participant", Party::PayerRecipient, Separator },
    { u"5498ESA", u"5498-ESA", u"mnu5498ESA", u"5498ESA", u"54ESA", u"", Party::PayerRecipient,
        ListHeight | OneForm },
    { u"5498MSA", u"5498-SA", u"mnu5498MSA", u"5498MSA", u"54MSA", u"", Party::PayerRecipient,
        ListHeight | OneForm, nullptr, u"y135498SA" },
    { u"W2", u"W-2", u"mnuW2", u"W2", u"2", u"employee", Party::Employer,
        Separator | Exported | NamedInQuestion },
    { u"W2C", u"W-2C", u"mnuW2C", u"W2C", u"2C", u"employee", Party::Employer,
        NoAccountNumber | NamedInQuestion },
    { u"W3", u"W-3", u"mnuW3", u"TempPrintW3", u"", u"", Party::None, Transmittal },
    { u"W3C", u"W-3C", u"mnuW3C", u"TempPrintW3C", u"", u"", Party::None, Transmittal },
};

PartyColumns partyColumns(Party party)
{
    auto columns = [](const char16_t* payer, const char16_t* recipient) {
        const QString r = QString::fromUtf16(recipient);
        return PartyColumns { QString::fromUtf16(payer), r, r + u"SSN"_s };
    };
    switch (party) {
    case Party::None:
        return {};
    case Party::PayerRecipient:
        return columns(u"P_", u"R_");
    case Party::Employer:
        return columns(u"E_", u"EE_");
    case Party::CreditorDebtor:
        return columns(u"C_", u"D_");
    case Party::PayerPolicyholder:
        return columns(u"PA_", u"PO_");
    }
    return {};
}

FormDescriptor describe(const Row& row)
{
    const auto text = [](const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); };
    const bool transmittal = row.flags & Transmittal;

    FormDescriptor d;
    d.key = text(row.key);
    d.shownName = text(row.shownName);
    d.menuControl = text(row.menuControl);
    d.separatorBefore = row.flags & Separator;
    d.windowName = u"frm"_s + d.key;
    d.shortClearKey = text(row.shortClearKey);
    d.screenTakesListHeight = row.flags & ListHeight;
    d.transmittal = transmittal;
    d.exportable = row.flags & Exported;
    d.onePerRecipient = row.flags & OneForm;

    d.roleNoun = text(row.roleNoun);
    if (d.asksNewForSameRecipient()) {
        d.questionName = (row.flags & NamedInQuestion) ? d.shownName : d.key;
        d.questionTitle = row.questionTitle ? text(row.questionTitle) : d.shownName;
    }

    d.table = d.key;
    d.alignmentName = d.key;
    if (transmittal) {
        d.printTable = text(row.print);
        return d;
    }
    d.clearOperation = u"Clear"_s + d.key;
    d.switchColumn = d.key;
    d.printSuffix = text(row.print);
    d.printTable = u"Print"_s + d.printSuffix;
    d.stagingTable = u"y13"_s + d.key;
    d.stagingSheet = row.stagingSheet ? text(row.stagingSheet) : d.stagingTable;
    if (d.exportable)
        d.exportTable = u"Export_"_s + d.key;
    if (!(row.flags & NoAccountNumber))
        d.controlIdTaxForm = d.key;
    d.party = partyColumns(row.party);
    return d;
}

template <typename Field> const FormDescriptor* findBy(Field field, const QString& value)
{
    if (value.isEmpty())
        return nullptr;
    for (const FormDescriptor& form : allForms()) {
        if (QString::compare(form.*field, value, Qt::CaseInsensitive) == 0)
            return &form;
    }
    return nullptr;
}

} // namespace

const std::vector<FormDescriptor>& allForms()
{
    static const std::vector<FormDescriptor> forms = [] {
        std::vector<FormDescriptor> all;
        all.reserve(std::size(rows));
        for (const Row& row : rows)
            all.push_back(describe(row));
        return all;
    }();
    return forms;
}

const FormDescriptor* findForm(const QString& key)
{
    return findBy(&FormDescriptor::key, key);
}

const FormDescriptor* findFormByWindow(const QString& windowName)
{
    return findBy(&FormDescriptor::windowName, windowName);
}

const FormDescriptor* findFormByPrintSuffix(const QString& suffix)
{
    return findBy(&FormDescriptor::printSuffix, suffix);
}

const FormDescriptor* findFormByTable(const QString& table)
{
    return findBy(&FormDescriptor::table, table);
}

} // namespace vexa::forms
