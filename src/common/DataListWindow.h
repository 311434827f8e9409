#pragma once
// What the main window, the form entry screens and the search window ask of the tax form list
// window (frmDataList). The list window implements it beside QWidget; the others find it through
// the window registry, so they need no link to the list window's library.
#include <QList>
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

    // The window's width in twips (an entry screen places itself beside it).
    virtual int widthTwips() const = 0;
    // cboSort: the sort choice the lists are filled by ("Last Name", "SSN", "ID Number" ...).
    virtual QString sortKey() const = 0;
    virtual void setSortKey(const QString& key) = 0;
    // Fills both lists again in the order of the sort choice.
    virtual void FillListSorted() = 0;
    // Makes the first line of the top list (recipients without a form) or the bottom list (with a
    // form) whose text holds `text`, in any case, the current line and scrolls to it. False when no
    // line holds it.
    virtual bool selectMatchingLine(bool topList, const QString& text) = 0;

    // The W-3 screen's list of the payer's W-2 forms of a filing method: the top list emptied, the
    // bottom list holding these entries (the texts as shown, TIN and PERSID as item data), and both
    // count panels showing their counts.
    struct KeyedEntry {
        QString text;
        QString tin;
        int persId = 0;
    };
    virtual void showTransmittalForms(const QList<KeyedEntry>& entries) { (void)entries; }
};
