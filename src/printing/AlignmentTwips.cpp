#include "printing/AlignmentTwips.h"

#include "forms/core/FormRegistry.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace taxprint {

namespace {

QString formatOffset(double v)
{
    return QString::number(v, 'f', 2);
}

// Quarter units of an offset text on its grid.
std::optional<int> quarters(const QString& text, int limit)
{
    for (int q = -4 * limit; q <= 4 * limit; ++q)
        if (text == formatOffset(q / 4.0))
            return q;
    return std::nullopt;
}

} // namespace

bool onGrid(const QString& text, int limit)
{
    return quarters(text, limit).has_value();
}

AlignmentTwips ApplyAlignmentTwips(const AlignmentInput& in)
{
    AlignmentTwips out;
    const auto read = [](const QString& text, int limit, QString& shown) {
        const std::optional<int> q = quarters(text, limit);
        shown = q ? text : u"0.00"_s;
        return q.value_or(0);
    };
    const int u = read(in.upDown, 3, out.upDownText) * 30; // 120 twips a unit
    const int l = read(in.leftRight, 4, out.leftRightText) * 30;
    const int s = read(in.secondForm, 3, out.secondFormText) * 10; // 40 twips a unit
    using Paper = AlignmentInput::Paper;
    if (in.paper == Paper::Laser)
        return out;

    // What the form type's option says of its paper form: the W-2 family's own offsets, and the
    // recipient forms that start on two forms a sheet.
    using Option = vexa::forms::FormListing::PrintOption;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(in.formKey);
    const Option::Setup setup = form ? form->listing.printOption.setup : Option::Setup::Recipient;
    const bool twoUpType = form && setup == Option::Setup::Recipient
        && form->listing.printOption.layout != Option::LayoutStart::ThreeUp;
    const bool wageStatement = setup == Option::Setup::WageStatement;
    enum class Later { None, Two, Three };
    const auto set = [&](int t1, int t2, int tl, Later then) {
        out.upDown1 = t1;
        out.upDown2 = t2;
        out.leftRight = tl;
        if (then != Later::None && out.secondFormText != u"0.00"_s) {
            out.secondForm = (then == Later::Two ? s : s / 2) + t2;
            if (out.secondForm != 0)
                out.upDown2 = out.secondForm;
        }
    };
    if (in.paper == Paper::Outsource) {
        set(720 + u, 360 - u, 720 + l, Later::None);
    } else if (in.paper == Paper::Preprinted) {
        if (in.twoUpEnabled && in.twoUp && wageStatement && !in.irsApproval)
            set(940 + u, 465 - u, 720 + l, Later::Two);
        else if (in.twoUpEnabled && in.twoUp && twoUpType && !in.with1096)
            set(500 + u, 460 - u, 720 + l, Later::Two);
        if (in.twoUpEnabled && !in.twoUp && wageStatement)
            set(420 + u, 0, 360 + l, Later::None);
    }
    if (in.threeUp && !wageStatement)
        set(500 + u, 440 - u, 720 + l, Later::Three);
    if (setup == Option::Setup::WageCorrection)
        set(1080 + u, 540 - u, 720 + l, Later::None);
    if (setup == Option::Setup::CorrectionTotals)
        set(720 + u, 500 - u, 720 + l, Later::None);
    if (setup == Option::Setup::WageTotals && !in.irsApproval)
        set(760 + u, 500 - u, 720 + l, Later::None);
    if (in.with1096)
        set(940 + u, 940 - u, 670 + l, Later::None);
    return out;
}

QString stepOffset(const QString& text, bool up, int limit)
{
    bool ok = false;
    double v = text.toDouble(&ok);
    if (!ok)
        v = 0;
    v += up ? 0.25 : -0.25;
    v = std::clamp(v, -double(limit), double(limit));
    return formatOffset(v);
}

QString lineCaption(const QString& text)
{
    const double v = text.toDouble();
    return v < 0 ? u"Line up"_s : v > 0 ? u"Line down"_s : u"Line"_s;
}

} // namespace taxprint
