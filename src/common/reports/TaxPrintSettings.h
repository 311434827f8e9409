#pragma once
#include <QString>

// What the runners read of the print selection window.
struct TaxPrintSettings {
    enum class Paper { Preprinted, Laser, Outsource };

    bool lastFourDigits = false; // "To show only the last 4 digits of SSN on recipient's copy?" Yes
    Paper paper = Paper::Preprinted;
    QString formKey; // the chosen form type ("W2", "W2C", "W3C", "1099MISC" ...)
    bool twoUp = false; // layout "2 UP (Traditional)"
    bool irsApproval = false; // "   IRS Approval" ticked
    // Twips as the window's alignment conversion wrote them: the space above each form, the gap
    // after it on a sheet of several forms, the left offset.
    QString twipUpDown1;
    QString twipUpDown2;
    QString twipLeftRight;
    // What the preview window is titled: the form and its copies ("Form 1099-MISC Copy B").
    QString title;
};
