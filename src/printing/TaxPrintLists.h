#pragma once
// The two lists of the print selection window: a payer's forms of one type not printed yet and those
// printed. One statement over the form type's table, the payer and filters bound as values; each
// line carries its form's keys as item data.
#include "printing/modPrintStaging.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace taxprint {

struct ListChoice {
    QString formKey; // the chosen option's key; "W3" lists the W-2s, "W3C" the W-2Cs
    bool printed = false; // the list of printed forms
    QString payerId;
    bool corrected = false; // "Correction" ticked
    bool efile = false; // the form type is filed electronically (the hidden Efile? box)
    QString year; // the corrected year of the W-2C or W-3C; blank for every year
    QString sortChoice;
    QString filingMethod1096 = QStringLiteral("P");
    QString filingMethodW3 = QStringLiteral("P");
};

struct ListStatement {
    QString sql;
    QVariantList params;
};

// The statement of a list; nullopt where the list stays empty (a correction of the W-2 family, a
// payer that is not a number, a key that names no form type). Its columns: the key column (account
// or control number), PERSON.NameList, PERSID, ID_CLIENT.
std::optional<ListStatement> listStatement(const ListChoice& choice);

// A line as the lists show it: the account or control number padded to 22 characters when sorted
// by "ID Number", else two blanks; the recipient's name line. The form's keys are no part of it:
// they travel as the item's data.
QString listLine(bool idNumberSort, const QString& keyColumn, const QString& nameList);

struct ListLine {
    QString text;
    modPrintStaging::PrintKey key;
};
// Reads the list's lines; nullopt when the statement fails.
std::optional<QList<ListLine>> readList(const ListChoice& choice);

} // namespace taxprint
