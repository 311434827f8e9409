/*
 * Checks the registry of form descriptors against tables written out by hand, so that a changed
 * name, order or flag shows up as a failing case. The menu and name tables feed parameterized
 * tests, which fetch a descriptor by key and compare its fields with the row. The other tests walk
 * the whole registry for rules that tie fields together: unique names, boxes that state and local
 * lines point to, the orders of the per-window lists, and the agreement of export and import
 * columns with the form. An empty string in a table stands for a name the descriptor leaves empty
 * or for a lookup that finds nothing.
 */
#include "forms/core/FormRegistry.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <string>

using namespace Qt::StringLiterals;

using namespace vexa::forms;

namespace {

// Reads up to the terminating zero. An empty literal gives an empty string, which compares equal
// to a default QString, so the tables can use it for "none".
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The Tax Forms menu as the main window shows it, item by item.
struct MenuItem {
    // Compared with the descriptor's shown name. It can differ from the key by more than the
    // hyphen: 1099-SA has the key 1099MSA.
    const char16_t* caption;
    // Compared with its case, so MNU1099LTC has to stay in capitals.
    const char16_t* control;
    // Also the expected table and alignment name and, for forms with a recipient, the switch
    // column.
    const char16_t* key;
    const char16_t* window;
    bool listHeight;
    // True on the item that opens a new group, such as 1098 or 3921.
    bool separatorBefore;
};
// GoogleTest finds this by the argument's namespace, so it has to stay in the namespace of
// MenuItem. Without it a failing case would be shown as raw bytes.
void PrintTo(const MenuItem& m, std::ostream* os)
{
    *os << text(m.key).toStdString();
}

// The order of the rows matters: the first test compares them with the registry by position. A new
// form needs its row at the place where the registry lists it.
const MenuItem menu[] = {
    { u"1096", u"mnu1096", u"1096", u"frm1096", false, false },
    { u"1099-A", u"mnu1099A", u"1099A", u"frm1099A", true, false },
    { u"1099-B", u"mnu1099B", u"1099B", u"frm1099B", false, false },
    { u"1099-C", u"mnu1099C", u"1099C", u"frm1099C", true, false },
    { u"1099-CAP", u"mnu1099CAP", u"1099CAP", u"frm1099CAP", true, false },
    { u"1099-DIV", u"mnu1099DIV", u"1099DIV", u"frm1099DIV", false, false },
    { u"1099-G", u"mnu1099G", u"1099G", u"frm1099G", true, false },
    { u"1099-H", u"mnu1099H", u"1099H", u"frm1099H", true, false },
    { u"1099-INT", u"mnu1099INT", u"1099INT", u"frm1099INT", true, false },
    { u"1099-LTC", u"MNU1099LTC", u"1099LTC", u"frm1099LTC", true, false },
    { u"1099-MISC", u"mnu1099MISC", u"1099MISC", u"frm1099MISC", true, false },
    { u"1099-OID", u"mnu1099OID", u"1099OID", u"frm1099OID", true, false },
    { u"1099-PATR", u"mnu1099PATR", u"1099PATR", u"frm1099PATR", true, false },
    { u"1099-Q", u"mnu1099Q", u"1099Q", u"frm1099Q", true, false },
    { u"1099-R", u"mnu1099R", u"1099R", u"frm1099R", false, false },
    { u"1099-S", u"mnu1099S", u"1099S", u"frm1099S", true, false },
    { u"1099-SA", u"mnu1099MSA", u"1099MSA", u"frm1099MSA", true, false },
    { u"W-2G", u"mnuW2G", u"W2G", u"frmW2G", false, false },
    { u"1098", u"mnu1098", u"1098", u"frm1098", true, true },
    { u"1098-E", u"mnu1098E", u"1098E", u"frm1098E", true, false },
    { u"1098-T", u"mnu1098T", u"1098T", u"frm1098T", true, false },
    { u"3921", u"mnu3921", u"3921", u"frm3921", true, true },
    { u"3922", u"mnu3922", u"3922", u"frm3922", true, false },
    { u"5498", u"mnu5498", u"5498", u"frm5498", false, true },
    { u"5498-ESA", u"mnu5498ESA", u"5498ESA", u"frm5498ESA", true, false },
    { u"5498-SA", u"mnu5498MSA", u"5498MSA", u"frm5498MSA", true, false },
    { u"W-2", u"mnuW2", u"W2", u"frmW2", false, true },
    { u"W-2C", u"mnuW2C", u"W2C", u"frmW2C", false, false },
    { u"W-3", u"mnuW3", u"W3", u"frmW3", false, false },
    { u"W-3C", u"mnuW3C", u"W3C", u"frmW3C", false, false },
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within a suite. The key fits, as in F1099A, where the caption 1099-A would not. Being a
// template, it serves every row type that has a key field.
template <typename T> std::string keyName(const testing::TestParamInfo<T>& info)
{
    return "F" + text(info.param.key).toStdString();
}

} // namespace

TEST(FormRegistry, ListsTheFormsInMenuOrder)
{
    const auto& forms = allForms();
    // Stops the test on a different size, since the loop indexes both lists with the registry's
    // count and would otherwise read past the end of the table.
    ASSERT_EQ(forms.size(), std::size(menu));
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(forms[i].key, text(menu[i].key)) << "position " << i;
}

class MenuCase : public testing::TestWithParam<MenuItem> { };

TEST_P(MenuCase, MatchesTheTaxFormsMenu)
{
    const MenuItem& item = GetParam();
    const FormDescriptor* form = findForm(text(item.key));
    // Ends the case here, as the lines below dereference the pointer.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownName, text(item.caption));
    EXPECT_EQ(form->menuControl, text(item.control));
    EXPECT_EQ(form->windowName, text(item.window));
    EXPECT_EQ(form->screenTakesListHeight, item.listHeight);
    EXPECT_EQ(form->separatorBefore, item.separatorBefore);
    // The key is used again, unchanged, as the name of the form's table and of its alignment row.
    EXPECT_EQ(form->table, text(item.key));
    EXPECT_EQ(form->alignmentName, text(item.key));
    // The transmittals are only shown: no recipient, no switch in PERSON.
    EXPECT_EQ(form->switchColumn, form->transmittal ? QString() : text(item.key));
}

// Makes one test of each row, so a wrong form fails by itself, under a name such as
// FormRegistry/MenuCase.MatchesTheTaxFormsMenu/F1096.
INSTANTIATE_TEST_SUITE_P(FormRegistry, MenuCase, testing::ValuesIn(menu), keyName<MenuItem>);

namespace {

// The names a recipient form type gives its tables and columns, and the list window's question.
struct FormNames {
    const char16_t* key;
    // The word Print and the descriptor's print suffix together: Print99DIV has the suffix 99DIV.
    const char16_t* printTable;
    // Not always the staging table's name: for 1099MSA the sheet is y131099SA, while the table is
    // y131099MSA.
    const char16_t* stagingSheet;
    const char16_t* exportTable; // empty: not exported
    const char16_t* controlId; // empty: no account numbers
    const char16_t* payerPrefix;
    // Has to begin with the descriptor's recipient prefix, as the test checks.
    const char16_t* tinColumn;
    const char16_t* questionLine; // empty: one form per recipient, no question
    // Given in full because it does not follow from the menu caption: 1099MSA has the title New
    // 1099-MSA, but the caption 1099-SA.
    const char16_t* questionTitle;
};
void PrintTo(const FormNames& n, std::ostream* os)
{
    *os << text(n.key).toStdString();
}

// One row for each form with a recipient; the transmittals W3, W3C and 1096 have a test of their
// own. The rows that break the usual pattern deserve care: 1099C uses C_ and D_SSN, 1099LTC uses
// PA_ and PO_SSN, and the W-2 family uses E_ and EE_SSN.
const FormNames names[] = {
    { u"1099A", u"Print99A", u"y131099A", u"", u"1099A", u"P_", u"R_SSN", u"1099A tax for the SAME borrower?",
        u"New 1099-A" },
    { u"1099B", u"Print99B", u"y131099B", u"Export_1099B", u"1099B", u"P_", u"R_SSN",
        u"1099B tax for the SAME recipient?", u"New 1099-B" },
    { u"1099C", u"Print99C", u"y131099C", u"Export_1099C", u"1099C", u"C_", u"D_SSN",
        u"1099C tax for the SAME debtor?", u"New 1099-C" },
    { u"1099CAP", u"Print99CAP", u"y131099CAP", u"", u"1099CAP", u"P_", u"R_SSN",
        u"1099CAP tax for the SAME shareholder?", u"New 1099-CAP" },
    { u"1099DIV", u"Print99DIV", u"y131099DIV", u"Export_1099DIV", u"1099DIV", u"P_", u"R_SSN",
        u"1099DIV tax for the SAME recipient?", u"New 1099-DIV" },
    { u"1099G", u"Print99G", u"y131099G", u"", u"1099G", u"P_", u"R_SSN", u"", u"" },
    { u"1099H", u"Print99H", u"y131099H", u"", u"1099H", u"P_", u"R_SSN",
        u"1099H tax for the SAME recipient?", u"New 1099-H" },
    { u"1099INT", u"Print99INT", u"y131099INT", u"Export_1099INT", u"1099INT", u"P_", u"R_SSN",
        u"1099INT tax for the SAME recipient?", u"New 1099-INT" },
    { u"1099LTC", u"Print99LTC", u"y131099LTC", u"", u"1099LTC", u"PA_", u"PO_SSN",
        u"1099LTC tax for the SAME policyholder?", u"New 1099-LTC" },
    { u"1099MISC", u"Print99MISC", u"y131099MISC", u"Export_1099MISC", u"1099MISC", u"P_", u"R_SSN",
        u"1099MISC tax for the SAME recipient?", u"New 1099-MISC" },
    { u"1099OID", u"Print99OID", u"y131099OID", u"", u"1099OID", u"P_", u"R_SSN",
        u"1099OID tax for the SAME recipient?", u"New 1099-OID" },
    { u"1099PATR", u"Print99PATR", u"y131099PATR", u"", u"1099PATR", u"P_", u"R_SSN",
        u"1099PATR tax for the SAME recipient?", u"New 1099-PATR" },
    { u"1099Q", u"Print99Q", u"y131099Q", u"", u"1099Q", u"P_", u"R_SSN", u"", u"" },
    { u"1099R", u"Print99R", u"y131099R", u"Export_1099R", u"1099R", u"P_", u"R_SSN",
        u"1099R tax for the SAME recipient?", u"New 1099-R" },
    { u"1099S", u"Print99S", u"y131099S", u"Export_1099S", u"1099S", u"P_", u"R_SSN",
        u"1099S tax for the SAME recipient?", u"New 1099-S" },
    { u"1099MSA", u"Print99MSA", u"y131099SA", u"", u"1099MSA", u"P_", u"R_SSN",
        u"1099MSA tax for the SAME recipient?", u"New 1099-MSA" },
    { u"W2G", u"PrintW2G", u"y13W2G", u"", u"", u"E_", u"EE_SSN", u"W-2G tax for the SAME winner?",
        u"New W-2G" },
    { u"1098", u"Print98", u"y131098", u"Export_1098", u"1098", u"P_", u"R_SSN",
        u"1098 tax for the SAME payer?", u"New 1098" },
    { u"1098E", u"Print98E", u"y131098E", u"", u"1098E", u"P_", u"R_SSN", u"1098E tax for the SAME borrower?",
        u"New 1098-E" },
    { u"1098T", u"Print98T", u"y131098T", u"Export_1098T", u"1098T", u"P_", u"R_SSN", u"", u"" },
    { u"3921", u"Print3921", u"y133921", u"", u"3921", u"P_", u"R_SSN", u"3921 tax for the SAME employee?",
        u"New 3921" },
    { u"3922", u"Print3922", u"y133922", u"", u"3922", u"P_", u"R_SSN", u"3922 tax for the SAME employee?",
        u"New 3922" },
    { u"5498", u"Print5498", u"y135498", u"", u"5498", u"P_", u"R_SSN", u"5498 tax for the SAME participant?",
        u"New 5498" },
    { u"5498ESA", u"Print5498ESA", u"y135498ESA", u"", u"5498ESA", u"P_", u"R_SSN", u"", u"" },
    { u"5498MSA", u"Print5498MSA", u"y135498SA", u"", u"5498MSA", u"P_", u"R_SSN", u"", u"" },
    { u"W2", u"PrintW2", u"y13W2", u"Export_W2", u"W2", u"E_", u"EE_SSN", u"W-2 tax for the SAME employee?",
        u"New W-2" },
    { u"W2C", u"PrintW2C", u"y13W2C", u"", u"", u"E_", u"EE_SSN", u"W-2C tax for the SAME employee?",
        u"New W-2C" },
};

} // namespace

class NamesCase : public testing::TestWithParam<FormNames> { };

TEST_P(NamesCase, NamesItsTablesColumnsAndQuestion)
{
    const FormNames& n = GetParam();
    const FormDescriptor* form = findForm(text(n.key));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->transmittal);
    EXPECT_EQ(form->printTable, text(n.printTable));
    // Ties the two fields together, so that a suffix cannot be changed without its table.
    EXPECT_EQ(u"Print"_s + form->printSuffix, form->printTable);
    // The staging table always follows the key, so it is computed here and only the sheet, which
    // may differ, has a column in the rows.
    EXPECT_EQ(form->stagingTable, u"y13"_s + text(n.key));
    EXPECT_EQ(form->stagingSheet, text(n.stagingSheet));
    EXPECT_EQ(form->exportTable, text(n.exportTable));
    // The flag has to agree with the name: a form counts as exportable exactly when it names an
    // export table.
    EXPECT_EQ(form->exportable, !form->exportTable.isEmpty());
    EXPECT_EQ(form->controlIdTaxForm, text(n.controlId));
    EXPECT_EQ(form->party.payerPrefix, text(n.payerPrefix));
    EXPECT_EQ(form->party.tinColumn, text(n.tinColumn));
    EXPECT_TRUE(form->party.tinColumn.startsWith(form->party.recipientPrefix));
    // The question and its title come from methods, so the rows check the finished text. Both are
    // empty for 1099G, 1099Q, 1098T, 5498ESA and 5498MSA.
    EXPECT_EQ(form->newQuestionLine(), text(n.questionLine));
    EXPECT_EQ(form->newQuestionTitle(), text(n.questionTitle));
    // Only the forms kept one per recipient go without the question.
    EXPECT_EQ(form->onePerRecipient, !form->asksNewForSameRecipient());
}

INSTANTIATE_TEST_SUITE_P(FormRegistry, NamesCase, testing::ValuesIn(names), keyName<FormNames>);

TEST(FormRegistry, TransmittalsHaveNoRecipientSide)
{
    const struct {
        const char16_t* key;
        const char16_t* printTable;
    } transmittals[]
        = { { u"W3", u"TempPrintW3" }, { u"W3C", u"TempPrintW3C" }, { u"1096", u"TempPrint1096" } };
    // Counts over the whole registry, a true flag adding 1. A further form marked as a transmittal
    // fails here even though the loop below would never look at it.
    int count = 0;
    for (const FormDescriptor& form : allForms())
        count += form.transmittal;
    EXPECT_EQ(count, int(std::size(transmittals)));
    for (const auto& t : transmittals) {
        const FormDescriptor* form = findForm(text(t.key));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->transmittal);
        EXPECT_EQ(form->printTable, text(t.printTable));
        // These print tables begin with TempPrint, not Print, so there is no suffix to split off.
        EXPECT_TRUE(form->printSuffix.isEmpty());
        EXPECT_TRUE(form->stagingTable.isEmpty());
        EXPECT_TRUE(form->exportTable.isEmpty());
        EXPECT_TRUE(form->controlIdTaxForm.isEmpty());
        EXPECT_FALSE(form->party.hasRecipient());
        EXPECT_TRUE(form->party.recipientPrefix.isEmpty());
        EXPECT_FALSE(form->party.payer.name.isEmpty()); // the payer's copy is propagated to it
        EXPECT_FALSE(form->asksNewForSameRecipient());
    }
}

// Each state and local line names boxes of its form: its state code or locality, and amounts. The lines
// with amounts are the W-2's and W-2G's (state and local), the 1099-R's and those of the forms whose state
// lines keep a state tax; 1099-G's box 2 (state or local refunds) is no line's.
TEST(FormRegistry, StateAndLocalLinesNameTheirBoxes)
{
    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        // A column without a box is reported here and then treated as text, so the loop goes on to
        // the remaining lines instead of dereferencing null. Where an amount is expected, the
        // fallback adds a second failure for the same column.
        const auto kindOf = [&](const QString& column) {
            const Box* b = form.findBox(column);
            EXPECT_TRUE(b) << column.toStdString();
            return b ? b->kind : BoxKind::Text;
        };
        // The state column must name a box on every line, while tax and income may each be empty.
        for (const StateLine& line : form.stateLines) {
            EXPECT_EQ(kindOf(line.state), BoxKind::StateCode);
            for (const QString& amount : { line.tax, line.income })
                if (!amount.isEmpty()) {
                    EXPECT_EQ(kindOf(amount), BoxKind::Amount) << amount.toStdString();
                }
        }
        // Stricter than the state lines: the tax must always name an amount box, and only the
        // income may be left out. The locality may be of any kind but an amount.
        for (const LocalLine& line : form.localLines) {
            EXPECT_NE(kindOf(line.locality), BoxKind::Amount);
            EXPECT_EQ(kindOf(line.tax), BoxKind::Amount);
            if (!line.income.isEmpty()) {
                EXPECT_EQ(kindOf(line.income), BoxKind::Amount);
            }
        }
    }
    // The loops above pass on a form with no lines at all, so the expected numbers are fixed here
    // for the forms that must have them.
    EXPECT_EQ(findForm(u"W2"_s)->localLines.size(), 2u);
    EXPECT_EQ(findForm(u"1099R"_s)->localLines.size(), 2u);
    EXPECT_EQ(findForm(u"W2G"_s)->localLines.size(), 1u);
    EXPECT_EQ(findForm(u"W2G"_s)->stateLines.front().income, u"Box14"_s);
}

TEST(FormRegistry, NamesAreUnique)
{
    using Field = QString FormDescriptor::*;
    // Pointers to members let one loop check fields that share a type; a new name field needs just
    // another row. The first text only labels a failure.
    const struct {
        const char* what;
        Field field;
    } fields[] = {
        { "key", &FormDescriptor::key },
        { "shown name", &FormDescriptor::shownName },
        { "menu control", &FormDescriptor::menuControl },
        { "window", &FormDescriptor::windowName },
        { "table", &FormDescriptor::table },
        { "switch column", &FormDescriptor::switchColumn },
        { "print table", &FormDescriptor::printTable },
        { "print suffix", &FormDescriptor::printSuffix },
        { "staging table", &FormDescriptor::stagingTable },
        { "staging sheet", &FormDescriptor::stagingSheet },
        { "alignment row", &FormDescriptor::alignmentName },
    };
    for (const auto& f : fields) {
        // A fresh set for each field, because the same text may well stand in several fields of
        // one form: key and table are equal by design.
        QSet<QString> seen;
        for (const FormDescriptor& form : allForms()) {
            // Upper case on both sides, since the lookups ignore case and two names differing only
            // in case could not be told apart.
            const QString value = (form.*f.field).toUpper();
            if (value.isEmpty())
                continue; // the transmittals leave the recipient-side names empty
            EXPECT_FALSE(seen.contains(value)) << f.what << " " << value.toStdString();
            seen.insert(value);
        }
    }
}

namespace {
struct Lookup {
    const char16_t* text;
    // The registry function under test, so that one table covers lookups by key, window, print
    // suffix and table.
    const FormDescriptor* (*find)(const QString&);
    const char16_t* key; // empty: not found
};
// The quotes make an empty text or a leading space, as in " 1099MISC", visible in the output.
void PrintTo(const Lookup& l, std::ostream* os)
{
    *os << '"' << text(l.text).toStdString() << '"';
}
} // namespace

class LookupCase : public testing::TestWithParam<Lookup> { };

TEST_P(LookupCase, FindsWithoutRegardToCase)
{
    const FormDescriptor* form = GetParam().find(text(GetParam().text));
    // A lookup that finds nothing becomes an empty string and so matches a row with an empty key;
    // no separate branch for misses is needed.
    EXPECT_EQ(form ? form->key : QString(), text(GetParam().key));
}

// The cases go by number, because texts such as "" or "1099-MISC" cannot be test names. Matches
// must be whole: 98 finds 1098 and not 1098E, and 2G finds nothing because that suffix is W2G. An
// empty print suffix must find nothing either, although the transmittals' own suffixes are empty.
INSTANTIATE_TEST_SUITE_P(FormRegistry, LookupCase,
    testing::Values(Lookup { u"1099MISC", findForm, u"1099MISC" },
        Lookup { u"1099misc", findForm, u"1099MISC" }, Lookup { u"w2c", findForm, u"W2C" },
        Lookup { u"W3c", findForm, u"W3C" }, Lookup { u"5498msa", findForm, u"5498MSA" },
        Lookup { u"1096", findForm, u"1096" },
        // The shown name and the sheet's "SA" are not keys.
        Lookup { u"1099-MISC", findForm, u"" }, Lookup { u"1099SA", findForm, u"" },
        Lookup { u"W9", findForm, u"" }, Lookup { u"", findForm, u"" },
        Lookup { u" 1099MISC", findForm, u"" }, Lookup { u"frm1099ltc", findFormByWindow, u"1099LTC" },
        Lookup { u"FRMW3", findFormByWindow, u"W3" }, Lookup { u"frmMain", findFormByWindow, u"" },
        Lookup { u"99div", findFormByPrintSuffix, u"1099DIV" },
        Lookup { u"98", findFormByPrintSuffix, u"1098" }, Lookup { u"2G", findFormByPrintSuffix, u"" },
        Lookup { u"", findFormByPrintSuffix, u"" }, Lookup { u"1099msa", findFormByTable, u"1099MSA" },
        Lookup { u"w3", findFormByTable, u"W3" }, Lookup { u"PERSON", findFormByTable, u"" }));

namespace {

// Gives the keys in the order formsByPlace returns them. The expected lists below require that a
// form at place 0 is left out and that forms at an equal place keep the registry's order.
QStringList keysByPlace(const std::function<int(const FormDescriptor&)>& place)
{
    QStringList keys;
    for (const FormDescriptor* f : formsByPlace(place))
        keys << f->key;
    return keys;
}

// Splits at every single space, so the pieces of a long literal need exactly one space where they
// join: none would fuse two keys, two would add an empty one.
QStringList split(const char* keys)
{
    return QString::fromLatin1(keys).split(u' ');
}

} // namespace

// The lists of every type that the windows once kept by hand, in their orders, as the places of the
// descriptors give them now.
TEST(FormRegistry, PlacesGiveTheListsOfEveryType)
{
    // Each row pairs a list with the function that gives a form's place in it. Yes-or-no
    // properties are turned into 1 and 0. The payer reports combine two places: personListPlace
    // decides whether a form is in, familyPlace where it stands, so 3921 and 3922 drop out
    // although they have a family place.
    const struct {
        const char* list;
        std::function<int(const FormDescriptor&)> place;
        const char* keys;
    } cases[] {
        { "recipient's switches", [](const FormDescriptor& d) { return d.listing.familyPlace; },
            "W2 W2G 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC 1099MSA 1099OID "
            "1099PATR 1099Q 1099R 1099S 1098 1098E 1098T 3921 3922 5498 5498ESA 5498MSA" },
        { "import entries", [](const FormDescriptor& d) { return d.listing.importPlace; },
            "W2 1098 1098E 1098T 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC "
            "1099OID 1099PATR 1099Q 1099R 1099S 1099MSA 3921 3922 5498 5498ESA 5498MSA W2G W2C" },
        { "list export switches", [](const FormDescriptor& d) { return d.listing.personListPlace; },
            "W2 1098 1098E 1098T W2G 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC "
            "1099MSA 1099OID 1099PATR 1099Q 1099R 1099S 5498 5498ESA 5498MSA" },
        { "payer reports",
            [](const FormDescriptor& d) { return d.listing.personListPlace > 0 ? d.listing.familyPlace : 0; },
            "W2 W2G 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC 1099MSA 1099OID "
            "1099PATR 1099Q 1099R 1099S 1098 1098E 1098T 5498 5498ESA 5498MSA" },
        { "print options", [](const FormDescriptor& d) { return d.listing.printOption.place; },
            "W2 W2C W3 W3C 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC 1099MSA "
            "1099OID 1099PATR 1099Q 1099R 1099S W2G 1098 1098E 1098T 3921 3922 5498 5498ESA 5498MSA" },
        { "instructions", [](const FormDescriptor& d) { return d.listing.instructions.place; },
            "1098 1098E 1098T 1099A 1099C 1099B 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC 1099OID "
            "1099PATR 1099Q 1099R 1099S 3921 3922 5498 5498ESA 1099MSA 5498MSA W2G 1096 W2 W3 W2C W3C" },
        { "1096 boxes", [](const FormDescriptor& d) { return d.listing.box1096.place; },
            "W2G 1098 1098E 1098T 1099A 1099B 1099C 1099CAP 1099DIV 1099G 1099H 1099INT 1099LTC 1099MISC "
            "1099OID 1099PATR 1099Q 1099R 1099S 1099MSA 3921 3922 5498 5498ESA 5498MSA" },
        { "ssn-only 1096 lists",
            [](const FormDescriptor& d) { return d.listing.box1096.listsSsnOnly ? 1 : 0; },
            "1099CAP 1098E 1098T 3921 3922 5498ESA 5498MSA" },
        { "report sorts by name", [](const FormDescriptor& d) { return d.listing.reportsSortByName ? 1 : 0; },
            "1099CAP 1099MSA W2G 1098E 1098T 5498ESA 5498MSA W2" },
        { "own money columns",
            [](const FormDescriptor& d) { return d.listing.infoMoneyColumns.empty() ? 0 : 1; }, "1098T W2" },
        { "export sources", [](const FormDescriptor& d) { return d.exportSources.columns.empty() ? 0 : 1; },
            "1099B 1099C 1099DIV 1099INT 1099MISC 1099R 1099S 1098 1098T W2" },
    };
    // Whole lists are compared, so a missing, an added and a moved key all fail, with the list's
    // name in the message.
    for (const auto& c : cases)
        EXPECT_EQ(keysByPlace(c.place), split(c.keys)) << c.list;
    // The instructions sheets of the print run, and the places no two types of a list share.
    for (const auto& [key, sheet] : { std::pair { "1099C", "1099c.pdf" }, { "1098T", "1098t.pdf" },
             { "1099MSA", "1099sa.pdf" }, { "1099R", "" }, { "W2", "" }, { "1096", "" } })
        EXPECT_EQ(findForm(QString::fromLatin1(key))->listing.printSheet, QString::fromLatin1(sheet)) << key;
    // Two types of a list never share a place, but the types of one instructions sheet (the lists
    // that only say yes or no have every type at place 1).
    for (const auto& c : cases) {
        QList<int> places;
        for (const FormDescriptor* f : formsByPlace(c.place))
            places << c.place(*f);
        // In a yes-or-no list the number of ones equals the number of forms, which is how it is
        // recognized. A list with distinct places holds 1 at most once and goes on to the check.
        if (QLatin1String(c.list) == QLatin1String("instructions") || places.count(1) == places.size())
            continue;
        // A set drops repeats, so the sizes differ as soon as a place is used twice: places 1, 2,
        // 2 give a set of 2 against a list of 3.
        EXPECT_EQ(QSet<int>(places.begin(), places.end()).size(), places.size()) << c.list;
    }
}

// Every exported type's sources name every column of its export table, and no other.
TEST(FormRegistry, ExportSourcesFollowTheExportTable)
{
    for (const FormDescriptor* f : exportForms()) {
        QStringList named, table;
        for (const ExportSource& s : f->exportSources.columns)
            named << s.column;
        for (const auto& c : f->exportGroup.columns)
            table << QString::fromLatin1(c.name);
        // FormType is a column of the export table that no source names, so it is taken out before
        // the two lists are compared.
        table.removeAll(u"FormType"_s);
        // Lists, not sets, are compared: the sources must also stand in the order of the table's
        // columns.
        EXPECT_EQ(named, table) << f->key.toStdString();
    }
}

// Every text an import sheet brings is stored by the rule of what it fills: a column the sheet stores
// by the apostrophe rule fills a box (or a party's line) that a save stores by it too and whose print,
// e-file and screen copies turn it back, and a party's line the sheet keeps as typed is no line stored
// by the rule (a box's column the append stores by the box's own rule), so a text imported, typed or
// printed reads as it was typed.
TEST(FormRegistry, EveryImportColumnTakesTheApostropheRuleOfWhatItFills)
{
    // Counts the checked columns that carry the apostrophe flag, for the last expectation.
    int masked = 0;
    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        // A free text the copies turn back is one its box's save stores by the rule.
        for (const QString& column : form.restoredColumns)
            if (const Box* box = form.findBox(column)) {
                // A restored column that has no box, such as a party's line, is passed over here.
                EXPECT_TRUE(box->has(ApostropheOnSave)) << column.toStdString();
            }
        if (form.transmittal || form.appendGroup.columns.empty())
            continue;
        QHash<QString, QString> fills; // staging column to the form column it fills
        // Staging names are put in upper case here and at each lookup, so a difference in case
        // between sheet and rules does not hide a column.
        for (const StagedColumn& c : form.appendFormColumns)
            fills.insert(QString::fromUtf8(c.staging).toUpper(), QString::fromUtf8(c.form));
        const StagedRecipientColumns& r = form.appendRules.recipient;
        const PartyColumns& p = form.party;
        // Adds the recipient's columns from the append rules, but never over a mapping that is
        // already there. The second address goes to the party's last address line: index 1 of two
        // lines, or the same line as the first address if there is only one. With no address
        // lines, value() gives an empty string, and nothing is added.
        for (const auto& [staged, column] : { std::pair { r.firstName, p.firstName },
                 { r.lastName, p.lastName }, { r.middleName, p.middleName }, { r.suffix, p.suffix },
                 { r.name2, p.name2 }, { r.address1, p.address.value(0) },
                 { r.address2, p.address.value(p.address.size() - 1) }, { r.city, p.cityLine } })
            if (!fills.contains(staged.toUpper()) && !column.isEmpty())
                fills.insert(staged.toUpper(), column);
        for (const vexa::wb::layouts::ImportColumn& sheet : form.appendGroup.columns) {
            // A sheet column that fills nothing on the form gives an empty string and is skipped.
            const QString column = fills.value(QString::fromUtf8(sheet.name).toUpper());
            if (column.isEmpty())
                continue;
            SCOPED_TRACE(sheet.name);
            // A column the sheet keeps as typed may fill a box the append stores by the box's rule.
            const Box* box = form.findBox(column);
            // Leaves out just one case, a column kept as typed that fills a box. A party's line is
            // checked both ways: it must be restored if the sheet applies the rule, and must not
            // be if it does not.
            if (sheet.apostrophe || !box) {
                EXPECT_EQ(form.restoresApostrophes(column), sheet.apostrophe) << column.toStdString();
            }
            // Checks the saving side as well: the box must store by the same rule, or imported and
            // typed text would be kept in different forms.
            if (sheet.apostrophe && box) {
                EXPECT_TRUE(box->has(ApostropheOnSave)) << column.toStdString();
            }
            masked += sheet.apostrophe;
        }
    }
    // Guards against an empty pass: if no flagged column matched a form column, the loops would
    // have checked nothing about the rule and still succeeded.
    EXPECT_GT(masked, 0);
}
