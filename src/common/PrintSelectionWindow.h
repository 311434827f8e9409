#pragma once
// What the list window, the recipient window and the search window ask of the print selection
// window (frmTaxPrint). It implements this beside QWidget and is found through the window registry.
#include <QString>

class PrintSelectionWindow {
public:
    virtual ~PrintSelectionWindow() = default;

    // What the window preselects when it is shown: the payer (SelectedPayerID takes it), the
    // recipient TIN, the form key and the link (a form key).
    virtual void SetPayer(const QString& payer) = 0;
    virtual void SetPayee(const QString& tin) = 0;
    virtual void SetForm(const QString& formKey) = 0;
    virtual void SetLink(const QString& link) = 0;

    // cboSort: the sort choice of both lists.
    virtual QString sortKey() const = 0;
    virtual void setSortKey(const QString& key) = 0;
    // Fills the list of forms to print (top) and of printed forms (bottom) again.
    virtual void DisplayPayeesToPrint() = 0;
    virtual void DisplayPrintedPayees() = 0;
    // Selects the first line of the top or bottom list whose text holds `text`, in any case, in place
    // of the lines selected before, and scrolls to it. False when no line holds it.
    virtual bool selectMatchingLine(bool topList, const QString& text) = 0;
};
