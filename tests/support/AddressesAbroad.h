#pragma once
// Addresses abroad a party window stores and shows back: a country whose name holds an apostrophe
// (Cote d'Ivoire, the one such name of the country list) and one whose city and locale do (Italy).
#include <QList>
#include <QString>

namespace vexa::test {

struct AddressAbroad {
    QString country, code, city, locale, postal;
    // The city line of his forms before the country's name, as typed.
    QString cityLine() const
    {
        return city + QStringLiteral(", ") + locale + QStringLiteral(", ") + postal + u' ';
    }
    // How the country list's entry for the country starts.
    QString entryStart() const { return country + QStringLiteral("    --  ") + code; }
};

inline const QList<AddressAbroad>& addressesAbroad()
{
    using namespace Qt::StringLiterals;
    static const QList<AddressAbroad> addresses {
        { u"Cote d'Ivoire"_s, u"IV"_s, u"Grand-Bassam"_s, u"Sud-Comoe"_s, u"01 BP 12"_s },
        { u"Italy"_s, u"IT"_s, u"Sant'Orso"_s, u"Valle d'Aosta"_s, u"11100"_s },
    };
    return addresses;
}

} // namespace vexa::test
