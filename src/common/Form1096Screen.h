#pragma once
// What the tax form list window asks of the 1096 window (frm1096) while its form is "1096": found
// through the window registry, so the list window needs no link to the transmittal windows.
#include <QString>

class Form1096Screen {
public:
    virtual ~Form1096Screen() = default;

    // Empties the payer, contact, totals and final-return boxes (a payer was chosen).
    virtual void Clear1096() = 0;
    // Keeps the chosen payer's name.
    virtual void SetName1096(const QString& name) = 0;
    // Saves what the window shows (the list window's Save); true when the 1096 row was saved.
    virtual bool Update1096() = 0;
};
