/*
 * Holds the one list of form descriptors, built on the first call of allForms(), and answers
 * lookups by scanning it from the front, so the first match wins. The finders and the ordered
 * lists hand out pointers into that list, which stay valid because nothing here adds to it or
 * removes from it once it is built. The descriptor's own methods, also defined here, find its
 * boxes by column name and tell which columns have their apostrophes put back for print.
 */
#include "forms/core/FormRegistry.h"

#include "forms/core/catalog/Catalog.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vexa::forms {

// With questionName "X" and roleNoun "payee" this reads: X tax for the SAME payee? An empty result
// means that the form does not ask.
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

// The switch has no default, so a PayerField added without a case here falls through to the empty
// name at the end.
QString PartyColumns::payerColumn(PayerField field) const
{
    switch (field) {
    case PayerField::FederalId:
        return payer.federalId;
    case PayerField::Ssn:
        return payer.ssn;
    case PayerField::Phone:
        return payer.phone;
    case PayerField::Name:
        return payer.name;
    case PayerField::Name2:
        return payer.name2;
    case PayerField::Address1:
        return payer.address1;
    case PayerField::Address2:
        return payer.address2;
    case PayerField::CityLine:
        return payer.cityLine;
    case PayerField::Contact:
        return payer.contact;
    case PayerField::Email:
        return payer.email;
    case PayerField::Fax:
        return payer.fax;
    }
    return {};
}

// Unless the form keeps apostrophes, they are removed, not replaced: 12'34 becomes 1234.
QString PartyColumns::accountText(const QString& typed) const
{
    return accountKeepsApostrophes ? typed : QString(typed).remove(u'\'');
}

namespace {

// Whether two column names are one without regard to case, as QString::compare tells it. The save's
// checks and the import look boxes up by name for every row: names of ASCII letters, digits and
// underscores (all of the catalog's) are told apart here without folding each character.
bool sameColumn(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i].unicode();
        const char16_t q = y[i].unicode();
        if (p == q)
            continue;
        // A differing pair with a character outside ASCII hands the whole comparison to Qt, whose
        // folding knows such letters.
        if (p >= 0x80 || q >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 turns a capital into its small letter: 'A' (0x41) and 'a' (0x61) both
        // give 0x61. The bit also pairs characters that are no letters, such as '@' (0x40) and the
        // backquote (0x60), so the result must lie between 'a' and 'z' to count as a match.
        const char16_t lower = p | 0x20;
        if (lower != (q | 0x20) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

} // namespace

// The pointer leads into this descriptor's own boxes, so it must not outlive them or a change to
// that list. A column without a box gives nullptr, which callers have to test for.
const Box* FormDescriptor::findBox(const QString& column) const
{
    for (const Box& box : boxes)
        if (sameColumn(box.column, column))
            return &box;
    return nullptr;
}

const DateBox* FormDescriptor::findDate(const QString& column) const
{
    for (const DateBox& date : dates)
        if (sameColumn(date.column, column))
            return &date;
    return nullptr;
}

const CodeList* FormDescriptor::findCodeList(const QString& column) const
{
    for (const CodeList& list : codeLists)
        if (sameColumn(list.column, column))
            return &list;
    return nullptr;
}

QStringList FormDescriptor::boxColumns(BoxFlag flag) const
{
    QStringList columns;
    for (const Box& box : boxes)
        if (box.has(flag))
            columns << box.column;
    return columns;
}

// Reverses the stored form of an apostrophe, so O"Neil prints as O'Neil. In a column not covered
// by the rule a double quote is kept as it is.
QString FormDescriptor::printValue(const QString& column, const QString& text) const
{
    return restoresApostrophes(column) ? QString(text).replace(u'"', u'\'') : text;
}

bool FormDescriptor::restoresApostrophes(const QString& column) const
{
    const PartyColumns& p = party;
    // A transmittal's contact is the payer's, stored by the same rule as its names.
    QStringList masked { p.payer.name, p.payer.name2, p.payer.address1, p.payer.address2, p.payer.cityLine,
        p.payer.contact, p.firstName, p.lastName, p.name2, p.cityLine };
    masked << p.address << restoredColumns;
    // Someone else the form names (the 1099-LTC insured) is kept by the same rule, never propagated.
    for (const ThirdPartyColumns& t : p.thirdParties)
        masked << t.name << t.name2 << t.address << t.city;
    // A column qualifies by its box's flag or by standing among the masked names. Many forms can
    // leave some of those names empty, so empty ones are skipped; otherwise an empty column name
    // would match them.
    const Box* box = findBox(column);
    return (box && box->has(ApostropheOnSave))
        || std::any_of(masked.begin(), masked.end(),
            [&](const QString& c) { return !c.isEmpty() && c.compare(column, Qt::CaseInsensitive) == 0; });
}

namespace {

template <typename Field> const FormDescriptor* findBy(Field field, const QString& value)
{
    // Without this test an empty value would find the first form whose field is empty too.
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
    using namespace catalog;
    static std::vector<FormDescriptor> forms {
        form1096(),
        form1099A(),
        form1099B(),
        form1099C(),
        form1099CAP(),
        form1099DIV(),
        form1099G(),
        form1099H(),
        form1099INT(),
        form1099LTC(),
        form1099MISC(),
        form1099OID(),
        form1099PATR(),
        form1099Q(),
        form1099R(),
        form1099S(),
        form1099MSA(),
        formW2G(),
        form1098(),
        form1098E(),
        form1098T(),
        form3921(),
        form3922(),
        form5498(),
        form5498ESA(),
        form5498MSA(),
        formW2(),
        formW2C(),
        formW3(),
        formW3C(),
    };
    // Runs once, after the list is built, and fills in a tab order only where the descriptor
    // brought none; transmittals and forms with their own screen are left alone. Neither the form
    // builders nor screenTabOrder may call allForms(): that would enter a static initialisation
    // still running, which C++ leaves undefined.
    static const bool ordered = [] {
        for (FormDescriptor& form : forms)
            if (!form.transmittal && !form.ownScreen && form.tabOrder.isEmpty())
                form.tabOrder = screenTabOrder(form);
        return true;
    }();
    (void)ordered;
    return forms;
}

std::vector<const FormDescriptor*> exportForms()
{
    std::vector<const FormDescriptor*> forms;
    for (const FormDescriptor& form : allForms()) {
        if (form.exportable)
            forms.push_back(&form);
    }
    // When just one of the two is the W-2, it sorts first; otherwise the keys are compared as
    // text, by character code and with regard to case.
    std::stable_sort(forms.begin(), forms.end(), [](const FormDescriptor* a, const FormDescriptor* b) {
        const bool aW2 = a->key == u"W2"_s;
        const bool bW2 = b->key == u"W2"_s;
        if (aW2 != bW2)
            return aW2;
        return a->key < b->key;
    });
    return forms;
}

// The place is asked once to filter and again in each comparison of the sort, so the function must
// give the same answer for a form throughout the call. Places 2, 0, 1 for three forms yield the
// third, then the first.
std::vector<const FormDescriptor*> formsByPlace(const std::function<int(const FormDescriptor&)>& place)
{
    std::vector<const FormDescriptor*> forms;
    for (const FormDescriptor& form : allForms())
        if (place(form) > 0)
            forms.push_back(&form);
    std::stable_sort(forms.begin(), forms.end(),
        [&](const FormDescriptor* a, const FormDescriptor* b) { return place(*a) < place(*b); });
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
