#pragma once
// What the main window's form-type commands ask of the tax form list window (frmDataList). The
// list window implements it beside QWidget; the main window finds it through the window registry,
// so it needs no link to the list window's library.
#include <QString>

class DataListWindow {
public:
    virtual ~DataListWindow() = default;

    // lblForm: the form key the list works on ("1099MISC", "W3", "1096" ...).
    virtual QString formKey() const = 0;
    virtual void setFormKey(const QString& key) = 0;
    // txtCompany: the payer text of the chosen payer; lblPayer: where the reset keeps the previous one.
    virtual QString payerText() const = 0;
    virtual void setPayerText(const QString& text) = 0;
    virtual QString previousPayerText() const = 0;
    // lbl1099: the form type whose 1096 figures the 1096 window shows.
    virtual void setTransmittalFormKey(const QString& key) = 0;
    // ShowDataList: shows the window when it is not visible, then resets it (payer text moved to
    // lblPayer, payer box and both lists emptied, count panels blanked, sort choices filled again).
    virtual void ShowDataList() = 0;
};
