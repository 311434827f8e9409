#pragma once
// The alignment offsets of a form type turned into the twips the report runners read: the space
// above each form, the gap after it on a sheet of several forms, the left offset and the second
// form's adjustment. Offsets count only on the 0.25 grid of their range; 120 twips a unit (40 for
// the second form).
#include <QString>

namespace taxprint {

struct AlignmentInput {
    QString upDown; // "-3.00" ... "3.00"
    QString leftRight; // "-4.00" ... "4.00"
    QString secondForm; // "-3.00" ... "3.00"
    enum class Paper { Preprinted, Laser, Outsource } paper = Paper::Preprinted;
    bool twoUpEnabled = false;
    bool twoUp = false;
    bool threeUp = false;
    QString formKey; // the chosen option's key ("W2", "W3", "1099MISC" ...): its offsets are its option's
    bool with1096 = false;
    bool irsApproval = false;
};

struct AlignmentTwips {
    int upDown1 = 0;
    int upDown2 = 0;
    int leftRight = 0;
    int secondForm = 0;
    // The value boxes as they should read afterwards: a text off its grid reads "0.00".
    QString upDownText, leftRightText, secondFormText;
    bool operator==(const AlignmentTwips&) const = default;
};

// Whether a text is one of the step texts of its range (-limit ... limit in 0.25 steps).
bool onGrid(const QString& text, int limit);

AlignmentTwips ApplyAlignmentTwips(const AlignmentInput& in);

// One step of a spin button: the value ± 0.25, kept within ±limit, written with two decimals.
QString stepOffset(const QString& text, bool up, int limit);
// "Line up" below 0, "Line down" above, "Line" at 0.
QString lineCaption(const QString& text);

} // namespace taxprint
