/*
 * Composes the text a recipient is listed by, choosing between his name columns and his second
 * name line; nameList puts the TIN in front and relies on listedName for the name itself.
 */
#include "forms/core/ListedName.h"

namespace vexa::forms {

QString listedName(QStringView lastName, QStringView firstName, QStringView otherwise)
{
    if (!lastName.trimmed().isEmpty()) {
        QString name;
        name.reserve(lastName.size() + 2 + firstName.size());
        name += lastName;
        name += u", ";
        name += firstName;
        return name;
    }
    const QStringView first = firstName.trimmed();
    return (first.isEmpty() ? otherwise.trimmed() : first).toString();
}

QString nameList(const QString& tin, const QString& firstName, const QString& lastName,
    const QString& middleName, const QString& name2)
{
    // The padding below depends on this: a 9-character TIN would ask for five blanks from a text
    // of four.
    if (tin.size() != 10 && tin.size() != 11)
        return {};
    // Composed in one text: the TIN padded to 11, three blanks, then the name; trimmed, and stored
    // by the apostrophe rule.
    const QStringView company = QStringView(name2).trimmed();
    const bool byCompany = tin.size() == 10 && !company.isEmpty();
    const QStringView last = QStringView(lastName).trimmed();
    QString line;
    line.reserve(14 + (byCompany ? company.size() : last.size() + firstName.size() + middleName.size() + 3));
    line += tin;
    // Four blanks after a 10-character TIN, three after one of 11, so the name starts after 14
    // characters either way.
    line += QStringView(u"    ").first(11 - tin.size() + 3);
    if (byCompany) {
        line += company;
    } else {
        line += listedName(last, QStringView(firstName).trimmed(), company);
        if (!last.isEmpty()) {
            line += u' ';
            line += middleName;
        }
    }
    const QStringView trimmed = QStringView(line).trimmed();
    if (trimmed.size() != line.size())
        line = trimmed.toString();
    // The last name O'Neil, first name Ann and middle initial B end up as O"Neil, Ann B.
    line.replace(u'\'', u'"');
    return line;
}

} // namespace vexa::forms
