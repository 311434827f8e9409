#pragma once
// The import window's entries: the recipient list and one per form type. An entry's text names the
// workbook sheet and the template file; the form key it stands for names the tables.
#include <QString>
#include <QStringList>

#include <optional>

namespace vexa::forms {
struct FormDescriptor;
}

namespace vexa::import {

struct ImportEntry {
    QString text; // as the window lists it: "Payees List", "W2", "1099SA" ...
    QString key; // the form key ("1099MSA" for "1099SA"); the text itself for the recipient list
    QString formTable; // "1099MSA" (bracket it in SQL); empty for the recipient list
    QString stagingTable; // "y131099MSA"; IMPORTPAYEES for the recipient list
    QString switchColumn; // PERSON's column of the form type; empty for the recipient list
    QString mark1096; // the [1096] column that marks the type's rows; empty where none (W-2, W-2C)
    QString sheet; // the sheet the import reads: "y131099SA", "PayeeList"
    QString templateFile; // the template, relative to the program folder: "Import_Templates/1099sa.xlsx"
    QString shownName; // the form's name in messages: "1099-SA", "W-2C"; the text for the list
    const vexa::forms::FormDescriptor* form = nullptr; // null for the recipient list

    bool isRecipientList() const { return form == nullptr; }
};

// The window's list, in its order: "Payees List", "W2", "1098", ... "5498SA", "W2G", "W2C" (28
// entries).
const QStringList& importEntryTexts();

// The entry a text names, one of the list. Letter case does not matter; the entry comes back with its
// own spelling. Nothing for any other text.
std::optional<ImportEntry> importEntry(const QString& text);

} // namespace vexa::import
