#pragma once
// The two lists of the list window for one payer and form type, built from the form's ListSpec:
// left, the recipients that can still be given a form (last year's recipients the payer does not
// have, and the payer's recipients without a finished form); right, the recipients with one.
// Each line carries its recipient as a key; the text is for reading (and for the search window) only.
#include "forms/core/FormDescriptor.h"

#include <QMetaType>
#include <QString>

#include <vector>

namespace vexa::formlist {

// The recipient a list line stands for. persId is 0 for one of last year's recipients, whose
// tempId then names its Recipient row; for the payer's recipients tempId equals persId.
struct LineKey {
    QString tin;
    int persId = 0;
    int tempId = 0;
    bool operator==(const LineKey&) const = default;
};

struct ListLine {
    QString text;
    LineKey key;
    // The value of the column the sorted lists are ordered by (compared without regard to case), by
    // which a line refreshed alone is put in its place.
    QString order;
};

struct ListFill {
    bool ok = false; // false: a statement failed; nothing was kept and both lists are to stay empty
    std::vector<ListLine> left {};
    std::vector<ListLine> right {};
};

// The sort box's choices, in its order; "Sort By" (and any other text) sorts as "SSN".
inline const QStringList& sortChoices()
{
    static const QStringList choices { QStringLiteral("First Name"), QStringLiteral("Last Name"),
        QStringLiteral("Name 2"), QStringLiteral("SSN"), QStringLiteral("ID Number") };
    return choices;
}

// The fill a payer choice runs first, in the fixed order (account number, then TIN).
ListFill fillPlain(const vexa::forms::FormDescriptor& form, int companyId);
// The fill in the order of a sort choice; "ID Number" starts each line with the account number.
ListFill fillSorted(const vexa::forms::FormDescriptor& form, int companyId, const QString& sortChoice);
// After a save of the payer's recipient `persId`: the lines the sorted lists now hold for the TINs
// `tins` (its TIN now first, then the TINs its lines showed before), the payer's recipients' and last
// year's, built as fillSorted builds them, with the staged rows of those TINs and the recipient's
// account-number copy alone brought up to date. Reads by key only, so its cost does not follow the
// number of recipients.
ListFill fillRecipient(const vexa::forms::FormDescriptor& form, int companyId, const QString& sortChoice,
    int persId, const QStringList& tins);
// Whether `a` is ordered before `b` as the database orders the lists' text (letter case aside).
bool orderedBefore(const QString& a, const QString& b);

} // namespace vexa::formlist

Q_DECLARE_METATYPE(vexa::formlist::LineKey)
