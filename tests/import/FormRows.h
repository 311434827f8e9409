// Rows every form type's import takes, for the tests that run one over the registry.
#pragma once

#include "support/ImportWorkbook.h"

#include "forms/core/FormDescriptor.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace vexa::test {

// The cells a form's save needs besides its first amount and its staged checks.
inline const std::tuple<QString, const char16_t*, QVariant> kSaveNeeds[] = {
    { QStringLiteral("1099A"), u"BOX6_1", QStringLiteral("Warehouse") },
    { QStringLiteral("1099LTC"), u"BOX2", 125.0 },
    { QStringLiteral("1099LTC"), u"DATE_CERTIFIED", QStringLiteral("01/15/2013") },
    { QStringLiteral("1099LTC"), u"INSURED_NUM", QStringLiteral("807-12-0708") },
    { QStringLiteral("1099R"), u"BOX2A", 125.0 },
    { QStringLiteral("1099R"), u"BOX7_DIST_CODE", QStringLiteral("7") },
    { QStringLiteral("3921"), u"BOX2", QStringLiteral("01/15/2013") },
    { QStringLiteral("3921"), u"BOX4", 130.0 },
    { QStringLiteral("3921"), u"BOX5", QStringLiteral("10") },
    { QStringLiteral("3922"), u"BOX2", QStringLiteral("01/15/2013") },
    { QStringLiteral("3922"), u"BOX7", QStringLiteral("01/15/2013") },
    { QStringLiteral("3922"), u"BOX4", 130.0 },
    { QStringLiteral("3922"), u"BOX5", 120.0 },
    { QStringLiteral("3922"), u"BOX6", QStringLiteral("10") },
};

// The append group's column of `kind` (its first for an amount), or an empty text.
inline QString columnOf(const vexa::forms::FormDescriptor& form, vexa::wb::layouts::Kind kind)
{
    for (const auto& c : form.appendGroup.columns)
        if (c.kind == kind)
            return QString::fromUtf8(c.name);
    return {};
}

// A row of `form`'s sheet its import takes as a form: the recipient Ada `last` of the TIN `tin`, 125.00
// in the form's first amount column, what its staged checks and its save ask for, and, where `address`,
// a whole address.
inline SheetRow importableRow(
    const vexa::forms::FormDescriptor& form, const QString& tin, const QString& last, bool address)
{
    const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
    SheetRow r { { rc.firstName, QStringLiteral("Ada") }, { rc.lastName, last },
        { columnOf(form, vexa::wb::layouts::Kind::Tin), tin },
        { columnOf(form, vexa::wb::layouts::Kind::Amount), 125.0 } };
    if (address)
        r << std::pair { rc.address1, QVariant(QStringLiteral("1 Elm St")) }
          << std::pair { rc.city, QVariant(QStringLiteral("Peoria")) }
          << std::pair { rc.state, QVariant(QStringLiteral("IL")) }
          << std::pair { rc.zip, QVariant(QStringLiteral("61602")) };
    for (const vexa::forms::StagedCheck& check : form.appendRules.checks)
        r.append({ QString::fromUtf8(check.column),
            check.kind == vexa::forms::StagedCheck::Date ? QStringLiteral("01/15/2013")
                : check.kind == vexa::forms::StagedCheck::TaxYear
                ? QStringLiteral("2013")
                : QStringLiteral("Given").leftJustified(check.length, u'.') });
    for (const auto& [key, column, value] : kSaveNeeds) {
        if (form.key != key)
            continue;
        const QString name = QString::fromUtf16(column);
        const auto given
            = std::find_if(r.begin(), r.end(), [&](const auto& cell) { return cell.first == name; });
        if (given != r.end())
            given->second = value;
        else
            r.append({ name, value });
    }
    return r;
}

} // namespace vexa::test
