#pragma once
// The most characters each party box of the family's entry screen holds. The screen sets them and the
// import keeps to them: a stored text longer than the box that shows it would be shown cut, and a save
// with nothing typed would store the cut text.
#include "forms/core/FormDescriptor.h"

#include <QString>

#include <vector>

namespace vexa::forms {

struct PartyBoxLength {
    QString column; // the form column the box shows
    int length = 0;
    // The length is what the e-file takes, shorter than what the recipient window stores: it bounds
    // what is typed only, and a longer stored text is shown, and saved back, whole.
    bool typedOnly = false;
};

// The bounded party boxes of the form's screen, recipient's and third parties'; none for a form with a
// screen of its own.
std::vector<PartyBoxLength> partyBoxLengths(const FormDescriptor& form);

} // namespace vexa::forms
