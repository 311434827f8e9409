/*
 * Describes the 1096 window as data and gives the lists of form types that go with it. Form types
 * come from two sources, the form registry and a small table of paper-only types, and are merged
 * by place number. The layout takes its form-type boxes and their tab order from that one merged
 * list, so the two cannot drift apart. The lists and the finished window are made on first use and
 * kept, so forms must be in the registry before the first call to appear.
 */
#include "transmittals/mod1096.h"

#include "forms/core/FormRegistry.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;
using vexa::ui::ControlKind;
using vexa::ui::Leaving;
using vexa::ui::Typing;
using vexa::ui::WindowControl;
using vexa::ui::WindowFont;
using vexa::ui::WindowSpec;

namespace mod1096 {

namespace {

// The types the paper 1096 has a box for that the program keeps no forms of: their boxes stand in
// the paper's order among the others and take keys like any text box.
struct PaperOnlyType {
    FormTypeBox box;
    int place; // the box's place on the window
    int handOverPlace; // where leaving the window looks at it (twice a family place, + 1 after it); 0: never
};
const std::vector<PaperOnlyType>& paperOnlyTypes()
{
    // Only the 1098-C has a hand-over place. Its 39 is 2 * 19 + 1, so it sorts after a form with
    // family place 19 (38) and before one with family place 20 (40).
    static const std::vector<PaperOnlyType> types {
        { { u"txt1097BTC"_s, u"1097BTC"_s, u"  1097    BTC  50"_s, false, u"payer"_s, false }, 2, 0 },
        { { u"txt1098C"_s, u"1098C"_s, u"1098-C 78"_s, false, u"payer"_s, true }, 4, 39 },
        { { u"txt1099K"_s, u"1099K"_s, u"1099-K   10"_s, false, u"payer"_s, false }, 15, 0 },
    };
    return types;
}

// Keys in the order of their places (ties keep the order given).
template <class T> QList<T> byPlace(std::vector<std::pair<int, T>> places)
{
    // The sort has to be stable: places 2, 1, 2 give the 1 first and then the two 2s as they came
    // in. A registry form therefore goes ahead of a paper-only type with the same place, because
    // the callers add the registry's forms first.
    std::stable_sort(
        places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<T> out;
    for (auto& p : places)
        out << std::move(p.second);
    return out;
}

// The control gets no name here. A caption that has to be found later is given one by the caller
// before it is added, as lblFormYear is.
WindowControl caption(
    const QString& text, int left, int top, int width, int height, double points = 7, bool bold = false)
{
    return { .text = text,
        .at = { left, top, width, height },
        .font = WindowFont { .points = points, .bold = bold } };
}

// All boxes made here share the height 285. No length limit is set, so a caller that needs one
// sets maxLength on the returned control.
WindowControl box(
    ControlKind kind, const QString& name, int left, int top, int width, Typing typing = Typing::Free)
{
    return { .kind = kind,
        .name = name,
        .at = { left, top, width, 285 },
        .typing = typing,
        .selectAllOnEntry = true };
}

WindowSpec build()
{
    // Controls are placed in the same units as the window's size. The lower row of form-type boxes
    // ends at 7140 + 225 = 7365, exactly the height, so a further row below it needs a taller
    // window.
    WindowSpec w { .name = u"frm1096"_s,
        .title = u"Tax Form 1096"_s,
        .width = 9630,
        .height = 7365,
        .back = vexa::ui::formsBack,
        .captionFont = WindowFont { .points = 7 },
        .captionInk = 0xC00000,
        .boxFont = WindowFont { .points = 8 } };
    // The control is passed by value, so the window receives a copy of a named variable. Finish
    // setting its fields before the call: a later change to the variable does not reach the
    // window.
    auto add = [&w](WindowControl c) { w.controls.push_back(std::move(c)); };

    // The heading.
    add(caption(u"Form"_s, 120, 90, 600, 240, 8));
    add(caption(u"1096"_s, 120, 300, 1000, 450, 15.75, true));
    WindowControl dept
        = caption(u"Department of the Treasury Internal Revenue Service"_s, 120, 760, 2300, 420);
    dept.wordWrap = true;
    add(dept);
    WindowControl title = caption(
        u"Annual Summary and Transmittal of U.S. Information Returns"_s, 2500, 180, 4900, 800, 12, true);
    title.wordWrap = true;
    title.alignment = Qt::AlignCenter;
    add(title);
    add(caption(u"OMB No. 1545-0108"_s, 7600, 90, 1900, 240));
    // Has a name but no text: the description is built once and shared, so it cannot itself hold a
    // year that changes.
    WindowControl year = caption(QString(), 7900, 360, 1500, 500, 18, true);
    year.name = u"lblFormYear"_s;
    year.alignment = Qt::AlignRight | Qt::AlignVCenter;
    add(year);

    // The filer: the payer's name and address as the row keeps them.
    add(caption(u"FILER'S name"_s, 120, 1230, 3000, 230));
    add(box(ControlKind::Locked, u"txtPayer"_s, 120, 1460, 5400, Typing::CodePageCapitals));
    // The only one of the five filer boxes left at Typing::Free; the others use the capitals
    // typing.
    add(box(ControlKind::Locked, u"txtPayer2"_s, 120, 1760, 5400));
    add(caption(u"Street address (including room or suite number)"_s, 120, 2070, 5400, 230));
    add(box(ControlKind::Locked, u"txt_E_Address"_s, 120, 2300, 5400, Typing::CodePageCapitals));
    add(box(ControlKind::Locked, u"txt_E_Address2"_s, 120, 2600, 5400, Typing::CodePageCapitals));
    add(caption(
        u"City or town, province or state, country, and ZIP or foreign postal code"_s, 120, 2910, 5400, 230));
    add(box(ControlKind::Locked, u"txt_E_CSZ"_s, 120, 3140, 5400, Typing::CodePageCapitals));
    add({ .kind = ControlKind::Label,
        .name = u"lblWarning"_s,
        .text = u"Please select the payer's proper tax form box to view its 1096 data."_s,
        .at = { 5650, 1460, 1850, 1400 },
        .font = WindowFont { .points = 8, .bold = true },
        .wordWrap = true });
    add({ .kind = ControlKind::Frame, .name = u"fraOffice"_s, .at = { 7650, 1230, 1850, 2200 } });
    WindowControl office = caption(u"For Official Use Only"_s, 7700, 1300, 1750, 700, 12, true);
    office.wordWrap = true;
    office.alignment = Qt::AlignCenter;
    add(office);

    // The contact.
    add(caption(u"Name of person to contact"_s, 120, 3500, 3300, 230));
    WindowControl contact = box(ControlKind::Box, u"txtContact"_s, 120, 3730, 3300, Typing::CodePageCapitals);
    contact.maxLength = 50;
    add(contact);
    add(caption(u"Telephone number"_s, 3550, 3500, 2000, 230));
    WindowControl phone = box(ControlKind::Box, u"txtPhone"_s, 3550, 3730, 1970, Typing::Phone);
    phone.maxLength = 15; // the layout's fourteen, as the W-3 takes it
    add(phone);
    add(caption(u"E-mail address"_s, 120, 4060, 3300, 230));
    WindowControl email = box(ControlKind::Box, u"txtEmail"_s, 120, 4290, 3300);
    email.maxLength = 50;
    add(email);
    add(caption(u"Fax number"_s, 3550, 4060, 2000, 230));
    WindowControl fax = box(ControlKind::Box, u"txtFax"_s, 3550, 4290, 1970, Typing::Phone);
    fax.maxLength = 15;
    add(fax);

    // The totals row: boxes 1 to 5 side by side, the money boxes behind a dollar sign.
    struct Column {
        const char16_t* number;
        const char16_t* text;
        int width;
        const char16_t* name;
        bool money;
    };
    // The widths add up to 9380, so from a left edge of 120 the row ends at 9500, inside the
    // window's 9630. Widening one column pushes those to its right, so the sum has to stay within
    // that room.
    const Column columns[] = {
        { u"1", u"Employer identification no.", 1750, u"txtFedID", false },
        { u"2", u"Social security number", 1750, u"txtSSN", false },
        { u"3", u"Total numbers of  forms", 1500, u"txtForms", false },
        { u"4", u"Federal income tax withheld", 2100, u"txtFedTax", true },
        { u"5", u"Total amount reported with this Form 1096", 2280, u"txtAmount", true },
    };
    int left = 120;
    for (const Column& c : columns) {
        add(caption(QString::fromUtf16(c.number), left, 4660, 160, 230, 7, true));
        WindowControl text = caption(QString::fromUtf16(c.text), left + 170, 4660, c.width - 230, 420);
        text.wordWrap = true;
        add(text);
        int boxLeft = left;
        // A money column gives its first 170 to the dollar sign. Column 4 starts at 120 + 1750 +
        // 1750 + 1500 = 5120, so its box starts at 5290.
        if (c.money) {
            add(caption(u"$"_s, left, 5100, 160, 285, 8));
            boxLeft += 170;
        }
        const QString name = QString::fromUtf16(c.name);
        // Only the two money boxes can be typed in here, with amount typing and formatting to
        // cents on leaving. The EIN, SSN and form count are Locked and need none of those rules.
        WindowControl total = c.money ? WindowControl { .kind = ControlKind::Box,
            .name = name,
            .alignment = Qt::AlignRight,
            .maxLength = vexa::ui::amountBoxLength,
            .typing = Typing::AmountOnePoint,
            .leaving = Leaving::FormatCents,
            .selectAllOnEntry = true }
                                      : WindowControl { .kind = ControlKind::Locked, .name = name };
        // The width is measured back from the column's right edge, so a box ends 60 before the
        // next column with or without a dollar sign. Column 4 gives 5120 + 2100 - 60 - 5290 =
        // 1870, ending at 7160, and column 5 starts at 7220.
        total.at = { boxLeft, 5100, left + c.width - 60 - boxLeft, 285 };
        if (name == u"txtForms"_s)
            total.alignment = Qt::AlignCenter;
        add(total);
        left += c.width;
    }

    // The instruction and the final return line.
    WindowControl instruction
        = caption(u"  Ener an \"X\" in only one box below to indicate the type of form being filed."_s, 120,
            5480, 4700, 420, 8, true);
    instruction.wordWrap = true;
    add(instruction);
    add(caption(u"If this is your "_s, 5000, 5470, 1250, 230, 8));
    add(caption(u"final return,"_s, 6250, 5470, 1200, 230, 8, true));
    add(caption(u"enter an \"X\" here . . . . ."_s, 5000, 5700, 2600, 230, 8));
    add(caption(QString(QChar(0x25BA)), 7650, 5680, 250, 270, 9));
    // In spite of its name this is a one-character text box and not a check box, so the final mark
    // is handled as text.
    add({ .kind = ControlKind::Box,
        .name = u"chkFinal"_s,
        .at = { 7950, 5640, 450, 285 },
        .alignment = Qt::AlignCenter,
        .maxLength = 1,
        .typing = Typing::XOnly,
        .leaving = Leaving::Capitals });

    // The form types: 18 in the first row, 10 in the second. Marking one is the window's own step.
    const QList<FormTypeBox>& types = formTypeBoxes();
    // Index 17 sits at 120 + 17 * 520 = 8960, and index 18 starts again at 120. Ten boxes in the
    // second row end at 120 + 10 * 520 = 5320; an eleventh would run into the filing method
    // caption, which starts at 5400.
    for (qsizetype i = 0; i < types.size(); ++i) {
        const int x = 120 + int(i < 18 ? i : i - 18) * 520;
        WindowControl c = caption(types[i].caption, x + 5, i < 18 ? 5930 : 6650, 510, 490, 5.5, true);
        c.wordWrap = true;
        c.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        add(c);
        // The control's name comes from the same FormTypeBox as its form key, which is what links
        // a box on the window to a form type.
        add({ .kind = ControlKind::Box,
            .name = types[i].control,
            .at = { x + 60, i < 18 ? 6420 : 7140, 380, 225 },
            .alignment = Qt::AlignCenter,
            .maxLength = 1 });
    }
    WindowControl method = caption(u"Filing Method: "_s, 5400, 6760, 1500, 250, 8, true);
    method.alignment = Qt::AlignRight | Qt::AlignVCenter;
    method.ink = 0x0000FF;
    add(method);
    add({ .kind = ControlKind::List, .name = u"cboMethod"_s, .at = { 6950, 6730, 1400, 315 } });
    add({ .kind = ControlKind::Label,
        .name = u"lblRecordUpdated"_s,
        .at = { 5400, 7080, 4100, 270 },
        .font = WindowFont { .bold = true },
        .alignment = Qt::AlignCenter,
        .hidden = true });
    // The payer's key and the form type shown.
    add({ .kind = ControlKind::Hidden, .name = u"txtCompFedID"_s });
    add({ .kind = ControlKind::Hidden, .name = u"txtTax"_s });

    // Controls are listed by the text of their names, which the compiler cannot check: renaming a
    // control above means renaming it here too. Captions and Hidden controls are left out.
    w.tabOrder = QStringList { u"txtPayer"_s, u"txtPayer2"_s, u"txt_E_Address"_s, u"txt_E_Address2"_s,
        u"txt_E_CSZ"_s, u"txtContact"_s, u"txtPhone"_s, u"txtEmail"_s, u"txtFax"_s, u"txtFedID"_s,
        u"txtSSN"_s, u"txtForms"_s, u"txtFedTax"_s, u"txtAmount"_s, u"chkFinal"_s };
    // The form-type boxes follow the final mark in the paper's order, so a type added to the
    // registry joins the tab order without a change here.
    for (const FormTypeBox& t : types)
        w.tabOrder << t.control;
    w.tabOrder << u"cboMethod"_s;
    return w;
}

} // namespace

const QList<FormTypeBox>& formTypeBoxes()
{
    // The paper 1096's boxes in its order: the form types' own, and those the program keeps none of.
    static const QList<FormTypeBox> boxes = [] {
        // Both sources go into one list before sorting, so that the 1097-BTC with place 2 lands
        // between the forms with places 1 and 3. The resulting index decides the row and column of
        // each box in build().
        std::vector<std::pair<int, FormTypeBox>> places;
        for (const FormDescriptor* f :
            vexa::forms::formsByPlace([](const FormDescriptor& f) { return f.listing.box1096.place; })) {
            const auto& b = f->listing.box1096;
            places.push_back({ b.place, { b.control, f->key, b.caption, f->exportable, b.filerNoun, true } });
        }
        for (const PaperOnlyType& t : paperOnlyTypes())
            places.push_back({ t.place, t.box });
        return byPlace(std::move(places));
    }();
    return boxes;
}

const QStringList& handOverOrder()
{
    // The family's order, the paper-only 1098-C after the 1098.
    static const QStringList keys = [] {
        // Family places are doubled to leave an odd number free after each one, where a paper-only
        // type can stand without renumbering the forms. Forms without a box on the 1096 and
        // paper-only types with hand-over place 0 are left out.
        std::vector<std::pair<int, QString>> places;
        for (const FormDescriptor& f : vexa::forms::allForms())
            if (f.listing.box1096.place > 0)
                places.push_back({ 2 * f.listing.familyPlace, f.key });
        for (const PaperOnlyType& t : paperOnlyTypes())
            if (t.handOverPlace > 0)
                places.push_back({ t.handOverPlace, t.box.key });
        return byPlace(std::move(places));
    }();
    return keys;
}

bool typeNotShown(const QString& key)
{
    // Only paper-only types can give true, and of those only the ones not flagged as handed on. A
    // key that is not in this table, known to the registry or not, gives false.
    for (const PaperOnlyType& t : paperOnlyTypes())
        if (t.box.key == key && !t.box.handedOn)
            return true;
    return false;
}

bool noFormTypeOf1096(const QString& key)
{
    // True needs a form that the registry knows and that has no place on the 1096. An unknown key
    // gives false, so false alone does not prove that the form has a box.
    const FormDescriptor* form = vexa::forms::findForm(key);
    return form && form->listing.box1096.place <= 0;
}

const WindowSpec& window1096()
{
    // Built at the first call and handed out as one const object, so whatever belongs to an open
    // window, such as its marks, has to be kept elsewhere.
    static const WindowSpec spec = build();
    return spec;
}

} // namespace mod1096
