#pragma once
// The export window's two lists of a payer's forms of one type: the finished forms not exported yet
// and the exported ones, one line each, in the order of the sort choice. The line shows the
// recipient (or the account number and the recipient); the form's key travels beside it.
#include <QList>
#include <QString>

namespace vexa::efile {

struct ListLine {
    QString text;
    int persId = 0;
    QString clientId;
};

enum class Listed { NotExported, Exported };

// The sort choices of the window's sort box, in their order.
const QStringList& sortChoices();

// The lines of the payer's forms of `formKey` in the chosen list and order (`sortText` as the sort
// box reads, "Sort By" before a choice). Nothing for an unknown key or a failed read; `read`, when
// given, tells the failed read (false) from an empty list.
QList<ListLine> listLines(
    const QString& formKey, int companyId, Listed which, const QString& sortText, bool* read = nullptr);

// The payer's finished forms of `formKey`, not exported yet, whose recipient has a foreign address:
// the e-file workbook does not take them, so the list leaves them out (they are filed on paper).
int foreignFormsLeftOut(const QString& formKey, int companyId);

// One line as the list shows it: the recipient's name, after the account number padded to 22
// characters when sorted by it. The form's keys are no part of it: they travel as the item's data.
QString lineText(const QString& account, const QString& nameList, bool byAccount);

} // namespace vexa::efile
