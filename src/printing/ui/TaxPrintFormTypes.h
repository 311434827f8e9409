#pragma once
// The form types the print selection window offers, one row each: what choosing one does to the
// layouts, copies and questions, and what its lists read. One handler works from these rows.
#include <QString>

#include <array>

namespace taxprint {

enum class Group { Wage, Tax1099, Other };

// The layout a recipient form type starts on while the 1096 box is unticked.
enum class LayoutStart {
    ThreeUp, // 3 UP enabled and chosen
    TwoUpPreset, // 2 UP enabled and chosen before the 1096 box is looked at
    TwoUp, // 2 UP enabled and chosen
    TwoUpEnabled, // 2 UP enabled, the layout chosen before stays chosen
};

// Copy D: kept, or taken away (with the 1096 box ticked only for the types that keep it then).
enum class CopyD { Off, On, OnWith1096 };

struct FormType {
    const char16_t* key; // the form key and table ("1099MISC"); "W3"/"W3C" print from the W-2/W-2C
    const char16_t* option; // the option's control name
    const char16_t* caption;
    Group group;
    bool ssnQuestion = false; // "To show only the last 4 digits of SSN ..." offered
    LayoutStart layout = LayoutStart::ThreeUp;
    CopyD copyD = CopyD::Off;
    bool copies1And2 = false; // Copy 1 and Copy 2 offered while the 1096 box is unticked
    bool twoUpSheet = false; // two forms a sheet: odd selections offer the blank-form boxes
    bool hidesSecondForm = false; // choosing it hides "Print on second form"
};

using enum Group;
using enum LayoutStart;

// In the order the window lays the options out, group by group.
inline constexpr std::array<FormType, 29> formTypes { {
    { u"W2", u"optW2", u"W2", Wage, false, TwoUp, CopyD::On, true, true, true },
    { u"W2C", u"optW2C", u"W2C", Wage },
    { u"W3", u"optW3", u"W3", Wage },
    { u"W3C", u"optW3C", u"W3C", Wage },
    { u"1099A", u"opt99A", u"1099 A", Tax1099, true },
    { u"1099B", u"opt99B", u"1099 B", Tax1099, true, TwoUpPreset, CopyD::Off, false, true, true },
    { u"1099C", u"opt99C", u"1099 C", Tax1099, true },
    { u"1099CAP", u"opt99CAP", u"1099 CAP", Tax1099, false },
    { u"1099DIV", u"opt99DIV", u"1099 DIV", Tax1099, true, TwoUpPreset, CopyD::Off, false, true, true },
    { u"1099G", u"opt99G", u"1099 G", Tax1099, true },
    { u"1099H", u"opt99H", u"1099 H", Tax1099, false },
    { u"1099INT", u"opt99INT", u"1099 INT", Tax1099, true, TwoUp, CopyD::Off, false, false, true },
    { u"1099LTC", u"opt99LTC", u"1099 LTC", Tax1099, false, ThreeUp, CopyD::On },
    { u"1099MISC", u"opt99MISC", u"1099 MISC", Tax1099, true, TwoUpPreset, CopyD::Off, true, true, true },
    { u"1099MSA", u"opt99MSA", u"1099 SA", Tax1099, true },
    { u"1099OID", u"opt99OID", u"1099 OID", Tax1099, true, TwoUpPreset, CopyD::OnWith1096, false, false,
        true },
    { u"1099PATR", u"opt99PATR", u"1099 PATR", Tax1099, true },
    { u"1099Q", u"opt99Q", u"1099 Q", Tax1099, true },
    { u"1099R", u"opt99R", u"1099 R", Tax1099, true, TwoUpPreset, CopyD::On, false, true, true },
    { u"1099S", u"opt99S", u"1099 S", Tax1099, true },
    { u"W2G", u"optW2G", u"W-2G", Other, false, TwoUpEnabled, CopyD::On, true, true, true },
    { u"1098", u"opt98", u"1098", Other, true },
    { u"1098E", u"opt98E", u"1098 E", Other, true },
    { u"1098T", u"opt98T", u"1098 T", Other, true },
    { u"3921", u"opt3921", u"3921", Other, false, ThreeUp, CopyD::On },
    { u"3922", u"opt3922", u"3922", Other, false },
    { u"5498", u"opt5498", u"5498", Other, true, TwoUpEnabled, CopyD::Off, false, true, true },
    { u"5498ESA", u"opt5498ESA", u"5498 ESA", Other, true },
    { u"5498MSA", u"opt5498MSA", u"5498 SA", Other, true },
} };

inline const FormType* formTypeOf(const QString& key)
{
    for (const FormType& t : formTypes)
        if (key == QStringView(t.key))
            return &t;
    return nullptr;
}

} // namespace taxprint
