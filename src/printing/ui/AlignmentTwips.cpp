/*
 * Turns the alignment offsets, texts such as "0.25", into the twip positions a print uses, and
 * steps those texts for the spin buttons. A text counts only when it is spelled exactly as
 * formatOffset writes a quarter step, so stepping, checking and converting share one grid.
 * ApplyAlignmentTwips picks base positions by paper, layout and form key, and a later matching
 * rule replaces the up/down and left/right positions of an earlier one.
 */
#include "printing/ui/AlignmentTwips.h"

#include <QStringList>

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
    // With limit 3, q runs from -12 to 12; "0.75" gives 3, while "0.5" matches nothing because the
    // grid writes "0.50".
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

    const QString& k = in.formKey;
    enum class Later { None, Two, Three };
    // A W2 on two-up pre-printed paper with up/down "0.25" and second form "0.50" has u 30 and s
    // 20: t2 is 465 - 30 = 435, secondForm 455, and upDown2 becomes 455 too. Three-up adds half of
    // s.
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
    static const QStringList twoUpTypes { u"1099B"_s, u"1099DIV"_s, u"1099INT"_s, u"1099MISC"_s, u"1099OID"_s,
        u"1099R"_s, u"5498"_s, u"W2G"_s };
    if (in.paper == Paper::Outsource) {
        set(720 + u, 360 - u, 720 + l, Later::None);
    } else if (in.paper == Paper::Preprinted) {
        if (in.twoUpEnabled && in.twoUp && k == u"W2"_s && !in.irsApproval)
            set(940 + u, 465 - u, 720 + l, Later::Two);
        else if (in.twoUpEnabled && in.twoUp && twoUpTypes.contains(k) && !in.with1096)
            set(500 + u, 460 - u, 720 + l, Later::Two);
        if (in.twoUpEnabled && !in.twoUp && k == u"W2"_s)
            set(420 + u, 0, 360 + l, Later::None);
    }
    if (in.threeUp && k != u"W2"_s)
        set(500 + u, 440 - u, 720 + l, Later::Three);
    if (k == u"W2C"_s)
        set(1080 + u, 540 - u, 720 + l, Later::None);
    if (k == u"W3C"_s)
        set(720 + u, 500 - u, 720 + l, Later::None);
    if (k == u"W3"_s && !in.irsApproval)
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
    // Clamping holds "3.00" at "3.00" on a step up with limit 3.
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
