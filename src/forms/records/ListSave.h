#pragma once
// What a Save on the tax form list window makes of the form its entry screen shows, beside the form
// saves it leads to: the form shown saved as it stands, its recipient's TIN corrected on him and all
// his forms, his first form, a new recipient, or a refusal. A recipient a list line stands for keeps
// his record: a TIN retyped on his form (or reshaped by the SSN/FID box) is his TIN corrected, never a
// second recipient.
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"

#include <QString>

namespace vexa::forms::FormRecords {

// The form the screen shows, as its hidden boxes and its TIN box give it.
struct ShownForm {
    FormKey key; // the payer, the recipient shown (0: none of the payer's) and the form number
    QString tin; // the TIN box as shown, in its shape
    // The list window shows the recipient picked with no form row yet: this save makes his first.
    bool firstForm = false;
};

enum class ListSave {
    AsShown, // the form shown saved as it stands (Update); its recipient keeps his TIN
    Corrected, // the same, and the TIN shown goes onto the recipient and every form of his under the payer
    FirstForm, // the recipient shown given his first form of the type (SaveNewEmp)
    CorrectedFirstForm, // the same, his TIN corrected as above by the save of that form as his
    // His first form of a type that keeps its own TIN (the W-2C), whatever TIN it reads: made and saved
    // as it stands in one step, as his.
    OwnTinFirstForm,
    NewRecipient, // no recipient of the payer stands behind the screen: he is added with the form
    TinInUse, // the TIN shown is another recipient's of the payer: refused, nothing changes
    Unread, // the recipients could not be read: nothing is saved
};

// The save of `shown` on the list window. The recipient's TIN is compared with the TIN his PERSON row
// holds, shape and all (a TIN turned from 123-45-6789 to 12-3456789 is a change). A type whose screen
// saves every form as stored (the W-2C, which keeps the TIN it was filed with) corrects no one: its
// stored form is saved as shown, and its first form of a recipient the payer holds is made and saved as
// shown.
ListSave listSave(const FormDescriptor& form, const ShownForm& shown);

} // namespace vexa::forms::FormRecords
