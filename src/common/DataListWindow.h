#pragma once
// What the main window, the form entry screens and the search window ask of the tax form list
// window (frmDataList). The list window implements it beside QWidget; the others find it through
// the window registry, so they need no link to the list window's library.
#include <QList>
#include <QString>

// A line of the recipient lists that another window fills: the text as shown and the recipient it
// stands for.
struct RecipientLine {
    QString text;
    QString tin;
    int persId = 0;
    bool operator==(const RecipientLine&) const = default;
};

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
    virtual QString transmittalFormKey() const = 0;
    // lblFormLink: the form key handed to the print window while the list works on the 1096.
    virtual void setFormLink(const QString& key) = 0;
    // The 1096 window's recipient lists: the payer's recipients without (top) and with (bottom) a
    // form of its form type, replacing both lists, and their counts.
    virtual void showRecipientLines(const QList<RecipientLine>& top, const QList<RecipientLine>& bottom) = 0;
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

    // Before a window's close or a command of the main window lets the form the entry screen of
    // `formKey` shows go: typing on it not saved is offered for saving first, through the list
    // window's Save. False when the user keeps it (Cancel, or a save that was refused).
    virtual bool letShownFormGo(const QString& /*formKey*/) { return true; }

    // The W-3 screen's list of the payer's W-2 forms of a filing method: the top list emptied, the
    // bottom list holding these entries (the texts as shown, TIN and PERSID as item data), and both
    // count panels showing their counts.
    using KeyedEntry = RecipientLine;
    void showTransmittalForms(const QList<KeyedEntry>& entries) { showRecipientLines({}, entries); }
};
