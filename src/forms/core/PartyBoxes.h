#pragma once
// The most characters each party box of the family's entry screen takes typed or pasted, and the import
// keeps to. A longer text another path stored (the recipient window, an earlier version) is shown whole
// and saved back whole.
#include "forms/core/FormDescriptor.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vexa::forms {

// The most characters typed into a party's box on every screen and window that has it: a name part as
// the form sheets import it, a city and a telephone number as the lists do, a city line as the address
// boxes compose it at its longest (a city of 40, a province of 23, a postal code of 15 and the longest
// country's name).
inline constexpr int namePartLength = 50;
inline constexpr int cityLength = 40;
inline constexpr int phoneLength = 15;
inline constexpr int cityLineLength = 115;

struct PartyBoxLength {
    QString column; // the form column the box shows
    int length = 0;
    // The length is what the e-file takes, shorter than what the recipient window stores: the screen
    // notes a longer stored text as too long to e-file.
    bool typedOnly = false;
};

// The bounded party boxes of the form's screen, recipient's and third parties'; none for a form with a
// screen of its own.
std::vector<PartyBoxLength> partyBoxLengths(const FormDescriptor& form);

// A field of the form's e-file that boxes of its screen fill: the boxes' columns (several where the
// e-file joins them, as the 1099-C's description lines) and the most characters the e-file takes.
struct EfileField {
    QStringList columns;
    int length = 0;
};
// The e-file fields of the form's boxes; none for a form not filed electronically. The long
// description is taken at 39 characters, whatever its export column's width.
std::vector<EfileField> efileFields(const FormDescriptor& form);

} // namespace vexa::forms
