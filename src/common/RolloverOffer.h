#pragma once
// What the main window, its commands and the import of last year's data ask of the rollover offer
// (frmRollOverMsg): the face it shows. The offer implements it beside QDialog; the others load it
// through the window registry (common/ui/SharedWindows.h), so the import window needs no link to the
// main window's library.
#include <QString>

class RolloverOffer {
public:
    enum class Mode {
        Main, // asks whether last year's payers and recipients are to be brought in
        None, // says none were found
    };

    virtual ~RolloverOffer() = default;

    // Chooses the face the window takes when it is shown (and on every activation after).
    virtual void setMode(Mode mode) = 0;

    // The mode as the window's mode box holds it.
    static QString modeName(Mode mode)
    {
        return mode == Mode::Main ? QStringLiteral("Main") : QStringLiteral("None");
    }
};
