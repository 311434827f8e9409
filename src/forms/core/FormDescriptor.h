#pragma once
// What one form type is: its names, its tables and its party columns. Every place that used to pick
// a table or a window by form key reads it from here instead, so a form type is a row of data, not a
// branch in each module. Later work adds the boxes, state lines, print and append parts as further
// groups of fields; a form type that has no such part leaves the group at its default.

#include <QString>

namespace vexa::forms {

// How the payer and recipient copies are named in a form table. The W-2 family writes the employer
// and employee as E_/EE_, the 1099-C creditor and debtor as C_/D_, the 1099-LTC payer and
// policyholder as PA_/PO_, every other form P_/R_.
struct PartyColumns {
    QString payerPrefix; // "P_"
    QString recipientPrefix; // "R_"
    QString tinColumn; // the recipient's TIN: "R_SSN", "EE_SSN", "D_SSN", "PO_SSN"

    bool isEmpty() const { return payerPrefix.isEmpty(); }
};

struct FormDescriptor {
    // --- identity ---------------------------------------------------------------------------------
    QString key; // "1099MISC": lblForm of the list window, ControlID.TaxForm, the table names
    QString shownName; // "1099-MISC": the Tax Forms menu caption and the form's name in messages
    QString menuControl; // "mnu1099MISC" (the 1099-LTC item is "MNU1099LTC")
    bool separatorBefore = false; // the Tax Forms menu draws a separator line above this item
    QString windowName; // "frm1099MISC": the entry screen (or transmittal window) of the type
    QString clearOperation; // "Clear1099MISC", run after the screen is shown; empty for transmittals
    QString shortClearKey; // "99MISC": the box clearer Clear99MISC; empty for transmittals
    bool screenTakesListHeight = false; // the screen is given the list window's height when opened
    bool transmittal = false; // W-3, W-3C and 1096: totals of a payer's forms, no recipient
    bool exportable = false; // exported for electronic filing (has an Export_<key> table)
    bool onePerRecipient = false; // keeps one form per recipient (ID_CLIENT always "1")

    // The list window's New question for a further form of the recipient shown:
    //   "Would you like to create new " CRLF questionName " tax for the SAME " roleNoun "?"
    // titled "New " questionTitle. Forms kept one per recipient, and the transmittals, ask nothing:
    // their roleNoun is empty.
    QString questionName; // the bare key ("1099MSA"), or the name for the W-2 family ("W-2G")
    QString questionTitle; // the shown name, but "1099-MSA" for the 1099-SA
    QString roleNoun; // "recipient", "employee", "winner", "borrower", "debtor" ...

    bool asksNewForSameRecipient() const { return !roleNoun.isEmpty(); }
    QString newQuestionLine() const; // "1099A tax for the SAME borrower?"; empty when none
    QString newQuestionTitle() const; // "New 1099-A"; empty when none

    // --- tables -----------------------------------------------------------------------------------
    QString table; // the form table, "1099MISC" (bracket it in SQL: it may begin with a digit)
    QString switchColumn; // PERSON's column for the type; empty for transmittals
    QString printTable; // "Print99MISC"; the transmittals print from TempPrintW3, ...
    QString printSuffix; // "99MISC": Print<suffix>, TempPrint<suffix>; empty for transmittals
    QString stagingTable; // "y131099MISC", the import staging table; empty for transmittals
    QString stagingSheet; // the workbook sheet an import reads: "y131099MISC", "y131099SA"
    QString exportTable; // "Export_1099MISC" where exportable, else empty
    QString controlIdTaxForm; // ControlID.TaxForm of the account numbers; empty without them
    QString alignmentName; // FormAlignment.FormName of the type's printer alignment row

    // --- party columns ----------------------------------------------------------------------------
    PartyColumns party; // empty for transmittals
};

} // namespace vexa::forms
