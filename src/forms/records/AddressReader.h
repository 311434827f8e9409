#pragma once
// The reader of a United States recipient's state and ZIP code, beside the TIN's (TinReader.h): the
// recipient and payer windows, a form's save and the import all judge them by it, so that an address
// one of them stores the others take again.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace vexa::forms {

// ---- the recipient's city line ----------------------------------------------------------------------

// A country of the country list (SSA_Country): its name as the list spells it, and its code.
struct Country {
    QString name;
    QString code;
};

// A recipient's address as his city line gives it: in the United States its city, state and ZIP;
// abroad its city, province, postal code and country.
struct CityLineReading {
    bool abroad = false;
    QString city;
    QString state;
    QString zip;
    QString province;
    QString postalCode;
    Country country;
};

// The one reader of a recipient's city line, whichever screen it is typed on: "City, ST 12345" (or
// "12345-6789") in the United States, "City, Province, Postal code Country" abroad. The line's shape
// says where he lives, not where he lived before.
struct CityLineReader {
    // The country list, the longest names first (so that "Korea, South" is found before a shorter
    // name it ends with).
    static QList<Country> countries();
    // The line read, or nothing for a line of neither shape. A US line: a city, one comma, a state
    // the States table has (`known`; by default FormRecords::knownState) and a ZIP code as
    // AddressReader::zip takes it. A line abroad ends with a country of `countries` after a blank,
    // found before the line is split at its commas; what comes before is a city, a province (which
    // may be empty) and a postal code (which may hold blanks), two commas apart. A line that names no
    // country is one abroad only for a recipient abroad (`kept`: his country; no code at home), who
    // keeps his country. Blanks around the parts are not kept; a comma is followed by a blank.
    static std::optional<CityLineReading> read(const QString& line, const Country& kept,
        const QList<Country>& countries, const std::function<bool(const QString&)>& known = {});
    // The line as the reader writes it, and as the recipient window rebuilds it from PERSON's parts.
    static QString line(const CityLineReading& reading);
    static QString usLine(const QString& city, const QString& state, const QString& zip);
    static QString abroadLine(
        const QString& city, const QString& province, const QString& postalCode, const QString& country);
    // The refusal of a line of neither shape: it names the box (by its caption) and shows both shapes.
    static QString message(const QString& box);
    static constexpr const char16_t* title = u"Invalid City Line";
};

// ---- the recipient's street -------------------------------------------------------------------------

// A one-line street as the recipient's two street lines: whole in the first while it fits `width`,
// else cut at a blank within the first width + 1 characters, so that the first line, one blank and the
// second give the line back (blanks around the line aside). Nothing when no blank does that.
std::optional<std::pair<QString, QString>> splitStreet(const QString& line, int width);
// The refusal of a street no blank splits, naming the box (by its caption).
QString streetSplitMessage(const QString& box, int width);
inline constexpr const char16_t* streetSplitTitle = u"Invalid Street Address";

struct AddressReader {
    // A state: two capital letters the States table has (`known`; by default FormRecords::knownState).
    static std::optional<QString> state(
        const QString& text, const std::function<bool(const QString&)>& known = {});
    // A ZIP code: five ASCII digits, or five and four ("50010-1234").
    static std::optional<QString> zip(const QString& text);
    // The refusals of a state and of a ZIP code, with their titles.
    static constexpr const char16_t* stateMessage = u"Please select a proper state.";
    static constexpr const char16_t* stateTitle = u"Invalid State";
    static constexpr const char16_t* zipMessage
        = u"Please enter a ZIP code of five digits, or five digits, a dash and four.";
    static constexpr const char16_t* zipTitle = u"Invalid ZIP Code";
};

} // namespace vexa::forms

// ---- a workbook row's address columns ----------------------------------------------------------------

#include <QSet>

namespace vexa::forms {

// The readers of the address columns an import reads beside the state and ZIP code (AddressReader): a
// row's country code. The province and postal code are texts, judged by the text rules (length, control
// characters) of the import that reads them.
struct ImportedAddressReader {
    // A country code: none, or "US", for an address in the United States (stored as none); else a code
    // of the country list `codes`, in capitals ("fr" is "FR"). Blanks around it are no part of it.
    static std::optional<QString> countryCode(const QString& text, const QSet<QString>& codes);
    // The country list's codes (SSA_Country), for an import to read once; nothing when it cannot be
    // read.
    static std::optional<QSet<QString>> countryCodes();
    // Why a row's address is not of one kind, given the headings of the US parts it fills (state, ZIP)
    // and of the foreign ones (province, postal code, country code), and whether it names a country:
    // both kinds at once, or foreign parts without their country, which would stay beside a US
    // address. Nothing for a row of one kind.
    static std::optional<QString> mixedKind(const QStringList& home, const QStringList& abroad, bool country);
};

} // namespace vexa::forms
