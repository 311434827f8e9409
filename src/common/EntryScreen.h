#pragma once
// What other windows ask of a form type's entry screen. The screens implement it beside QWidget and
// are found through the window registry by their window name ("frm1099MISC").
class EntryScreen {
public:
    virtual ~EntryScreen() = default;

    // The screen's clear operation (Clear1099MISC, ClearW2 ...): every box empty for a new form.
    virtual void clearScreen() = 0;
};
