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

namespace vexa::db {
class Recordset;
}

namespace vexa::forms {

// ---- the recipient's city line ----------------------------------------------------------------------

// A country of the country list (SSA_Country): its name as the list spells it, and its code.
struct Country {
    QString name;
    QString code;
};

// A country's name as every party row (COMPANY, PERSON) keeps it, whichever path stores it: the
// list's spelling by the apostrophe rule, as a window's save writes every text ("Cote d\"Ivoire").
QString storedCountryName(const QString& listName);
// The same rule in a statement, on the SQL expression `listName` (a column of SSA_Country).
QString storedCountryNameSql(const QString& listName);
// Whether a country name read back (stored by the rule above, by an older version with its
// apostrophe, or typed) is the list's `listName`: blanks around it, letter case and the apostrophe
// rule aside.
bool namesCountry(const QString& name, const QString& listName);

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

// A recipient's address as his record keeps it in its parts (PERSON's columns, apostrophes as typed):
// in the United States his city, state and ZIP code; abroad his city, province (a locale), postal code
// and country.
struct RecordedAddress {
    QString city, state, zip, province, postalCode;
    Country country;
    // Abroad by his country. A province or postal code kept without a country and without a state (as
    // an earlier version could store an address abroad) is abroad too, in a country the record does not
    // name: never a line in the United States. A state kept beside them names his address at home.
    bool abroad() const
    {
        return !country.code.isEmpty() || (state.isEmpty() && (!province.isEmpty() || !postalCode.isEmpty()));
    }
    bool namesNoCountry() const { return abroad() && country.code.isEmpty(); }
};

// The one reader of a recipient's city line, whichever screen it is typed on: "City, ST 12345" (or
// "12345-6789") in the United States, "City, Province, Postal code Country" abroad. The line's shape
// says where he lives, not where he lived before.
struct CityLineReader {
    // The country list, the longest names first (so that "Korea, South" is found before a shorter
    // name it ends with).
    static QList<Country> countries();
    // The longest postal code a recipient abroad keeps, whichever path stores it.
    static constexpr int postalCodeLength = 15;
    // The line read, or nothing for a line of neither shape. A US line: a city, one comma, a state
    // as the state boxes read it (any letter case, stored in capitals) that the States table has
    // (`known`; by default FormRecords::knownState) and a ZIP code as AddressReader::zip takes it. A
    // line abroad ends with a country of `countries` after a blank, found before the line is split at
    // its commas; what comes before is a city, a province (which may be empty) and a postal code (which
    // may be empty or hold blanks; at most postalCodeLength characters), two commas apart. A line that
    // names no country is one abroad only for a recipient abroad (`kept`: his country; no code at
    // home), who keeps his country, and only when what follows its last comma is a postal code alone
    // (isPostalCode): a country the list names otherwise ("South Korea") is never taken for one. A
    // Canadian province is kept as AddressReader::province reads it. Blanks around the parts are not
    // kept; a comma is followed by a blank.
    static std::optional<CityLineReading> read(const QString& line, const Country& kept,
        const QList<Country>& countries, const std::function<bool(const QString&)>& known = {});
    // A postal code standing alone: one or two groups of letters and digits (a dash may join two runs
    // of them: "01310-100"), a group of letters alone at most four long ("SW1A 1AA", "1000 AA",
    // "VLT 1117", "STHL 1ZZ"), no longer than postalCodeLength. Empty is none.
    static bool isPostalCode(const QString& text);
    // The line as the reader writes it, and as the recipient window rebuilds it from PERSON's parts.
    // An address without a part gives no line at all (never "," or ", , ").
    static QString line(const CityLineReading& reading);
    static QString usLine(const QString& city, const QString& state, const QString& zip);
    static QString abroadLine(
        const QString& city, const QString& province, const QString& postalCode, const QString& country);
    // The line of an address kept in its parts, whichever road composes it (a form's fill from the
    // left list or from a TIN typed, a further form, the recipient window): abroad (by its country,
    // else by a province or postal code without one) as abroadLine writes it, with or without a
    // postal code, else as usLine writes it. An address abroad that names no country gives a line
    // without one, which this reader takes only with the country (noCountryMessage asks for it).
    static QString recordLine(const RecordedAddress& address);
    // Whether `line` is an address abroad but for its country: read again with one, it is taken.
    static bool lacksCountry(const QString& line, const QList<Country>& countries);
    // The refusal of such a line shown for a recipient (`box`, by its caption): it names the line and
    // says where to choose the country.
    static QString noCountryMessage(const QString& box, const QString& line);
    // Whether a stored line holds no address: nothing but blanks and commas (the "," an import wrote
    // for a recipient without an address). Such a line is shown, printed and saved as none.
    static bool isNone(const QString& line);
    // A stored line as it is shown and printed: none for a line that holds no address, else as stored.
    static QString shown(const QString& line);
    // Whether `city` (blanks around it aside) is a city this reader takes in a United States line: the
    // line it makes with a state and ZIP code reads back with it as the city. A city holding a comma is
    // not. For an address kept in its parts, judged as a recipient's city line is.
    static bool isUsCity(const QString& city);
    // The refusal of a line of neither shape: it names the box (by its caption), shows both shapes
    // and asks for the country as the country list names it.
    static QString message(const QString& box);
    static constexpr const char16_t* title = u"Invalid City Line";
    // The country a text names as a city line names it: the list's name whole, in any letter case,
    // with any run of blanks between its words, by the apostrophe rule or with its apostrophe; a party
    // window's country box may also hold the list's entry of it (the name, "--" and its code). Nothing for
    // any other text: a code alone
    // ("UK"), the beginning of a name ("Korea"), another spelling ("England").
    static std::optional<Country> country(const QString& text, const QList<Country>& countries);
    // The refusal of a country box's text that names no country of the list.
    static QString countryMessage(const QString& text);
    static constexpr const char16_t* countryTitle = u"Invalid Country";
};

// The recipient's address of a PERSON row read with its CITY, STATE, ZIP, PROVINCE, POSTALCODE,
// COUNTRYCODE and COUNTRYNAME.
RecordedAddress personAddressOf(const vexa::db::Recordset& rs);
// The recipient's address as PERSON keeps it under the payer, by his number or by his TIN; nothing
// when there is no such row (or it cannot be read).
std::optional<RecordedAddress> personAddress(int companyId, int persId);
std::optional<RecordedAddress> personAddressOfTin(int companyId, const QString& tin);
// The address last year's files give the recipient of the TIN (Recipient), as his record takes it
// when his first form is saved: by its address type, USA in the United States, Canada with his
// province by its code, Other in "Other Countries" (last year's files name no other country). Nothing
// without such a recipient or address type; `readFailed` (when given) tells a read that failed.
std::optional<RecordedAddress> lastYearAddress(const QString& tin, bool* readFailed = nullptr);
// The country of an address abroad last year's files name no country for.
inline constexpr const char16_t* unnamedCountryCode = u"OC";
inline constexpr const char16_t* unnamedCountryName = u"Other Countries";
// What is said when such an address is shown for a recipient (`line`: his city line): his forms name
// "Other Countries" until his country is chosen in the recipient window.
QString unnamedCountryNotice(const QString& line);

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
    // A Canadian province or territory as stored: its two-letter code, in capitals, whether given by
    // its name as the province list spells it or by its code, in any letter case ("Ontario", "on":
    // "ON"); the code keeps the city line short enough for every form's box and e-file line. Any
    // other text is kept, without the blanks around it.
    static QString province(const QString& text);
    // A United States address kept in its parts (the 1099-LTC insured's): whole, every part given, the
    // city as a recipient's city line takes it (CityLineReader::isUsCity) and the state and ZIP code as
    // `state` and `zip` read them (the state in any letter case, stored in capitals), or none at all.
    // Blanks around a part are no part of it.
    enum class Part { Street, City, State, Zip };
    struct PartsReading {
        enum Fault { None, Missing, City, State, Zip };
        Fault fault = None;
        QList<Part> missing; // with Missing: the empty parts, in the order of Part
        QString street, city, state, zip; // as read; all empty for no address
        bool ok() const { return fault == None; }
    };
    static PartsReading parts(const QString& street, const QString& city, const QString& state,
        const QString& zip, const std::function<bool(const QString&)>& known = {});
    // The parts of that reading's Missing fault in words ("City, ZIP code").
    static QString partNames(const QList<Part>& parts);
    // The refusal of that reading's City fault, naming the box ("insured's city"): the city alone is
    // asked for, its state and ZIP code being the boxes beside it.
    static QString cityMessage(const QString& box);
    // The import's note of that fault, naming the sheet column (by its heading) in the same words:
    // "Not a city: Insured's city or town (enter the city alone, ...)".
    static QString cityNote(const QString& heading);
    static constexpr const char16_t* cityTitle = u"Invalid City";
    // The province list's names with their codes, in the list's order.
    static const QList<std::pair<QString, QString>>& provinces();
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
