#pragma once
// How a recipient is named wherever a list shows him: the list line PERSON keeps (NAMELIST), and the
// lines the list windows build from his name columns. One rule for every list, so a recipient reads
// alike in each whoever added him.
#include <QString>
#include <QStringView>

namespace vexa::forms {

// "last, first" for a recipient with a last name (the names as given); one whose whole name stands
// in the first-name cell (a business: the sheets' "First Name (or Full Name)") by that cell alone,
// trimmed; one with neither by `otherwise` (his second name line), trimmed.
QString listedName(QStringView lastName, QStringView firstName, QStringView otherwise = {});

// The list line: the TIN (padded to 11 characters), three blanks, then the second name line for an
// EIN holder who has one, otherwise the listed name, a last name followed by the middle initial;
// trimmed, and stored by the apostrophe rule. Empty for a TIN of neither length.
QString nameList(const QString& tin, const QString& firstName, const QString& lastName,
    const QString& middleName, const QString& name2);

} // namespace vexa::forms
