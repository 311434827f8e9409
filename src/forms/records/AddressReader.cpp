/*
 * Takes addresses apart, checks their parts and puts them together again, for the screens and for
 * the import. CityLineReader::read is the centre: it turns a city line into parts, usLine and
 * abroadLine write lines it can read back, and lacksCountry and isUsCity get their answers by
 * calling it. AddressReader judges the single parts, and ImportedAddressReader the address columns
 * of a workbook row. The country list is loaded by countries() and handed in by the caller, so no
 * query runs per country compared. Where a reader returns an optional, an empty one means the text
 * was not accepted or nothing was found.
 */
#include "forms/records/AddressReader.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/FormRecords.h"
#include "platform/db/Recordset.h"
#include "platform/vb/vb.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vexa::forms {

// ---- the recipient's city line ----------------------------------------------------------------------

QString storedCountryName(const QString& listName)
{
    return morvconst::ApostropheToQuote(listName.trimmed());
}

// The same stored form made inside a query. listName goes into the SQL as it stands, so it has to
// be an expression such as a column name, not a value. The four apostrophes are SQL's way of
// writing a string of one apostrophe.
QString storedCountryNameSql(const QString& listName)
{
    return u"REPLACE(TRIM(%1), '''', '\"')"_s.arg(listName);
}

// Both names are brought to the apostrophe form first, so a name stored with a quotation mark
// still equals the list's name with an apostrophe. Upper and lower case count as equal.
bool namesCountry(const QString& name, const QString& listName)
{
    return morvconst::QuoteToApostrophe(name.trimmed())
               .compare(morvconst::QuoteToApostrophe(listName.trimmed()), Qt::CaseInsensitive)
        == 0;
}

QList<Country> CityLineReader::countries()
{
    QList<Country> list;
    DbRoutines::readSnap(
        u"SELECT CountryName, CountryCode FROM SSA_Country"_s, {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                Country c { DbRoutines::text(rs, u"CountryName"_s).trimmed(),
                    DbRoutines::text(rs, u"CountryCode"_s).trimmed() };
                // A row without a code is left out because read() takes an empty code to mean that
                // no country was named.
                if (!c.name.isEmpty() && !c.code.isEmpty())
                    list << std::move(c);
            }
        });
    // Longest names first, because read() stops at the first country whose name ends the line. A
    // line ending in "Papua New Guinea" also ends in a blank and "Guinea"; with the short name
    // first, "Papua New" would be left standing as part of the postal code.
    std::stable_sort(list.begin(), list.end(),
        [](const Country& a, const Country& b) { return a.name.size() > b.name.size(); });
    return list;
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The parts of a line between its commas, each trimmed; nothing when a comma is followed by neither a
// blank nor the end of the line.
std::optional<QStringList> commaParts(const QString& text)
{
    for (qsizetype i = text.indexOf(u','); i >= 0; i = text.indexOf(u',', i + 1))
        if (i + 1 < text.size() && !isBlank(text.at(i + 1)))
            return std::nullopt;
    // Empty parts are kept: "Lyon, , 69002" gives "Lyon", "" and "69002". A reader that needs
    // three parts can thus tell an empty province from a missing one. "Lyon,,69002" has already
    // been refused above.
    QStringList parts = text.split(u',');
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

} // namespace

// Tries the United States form first, then the form abroad. kept is the country to assume when a
// line abroad names none; with an empty code there is none to assume. countries has to be sorted
// longest name first, as countries() returns it. known decides which states exist, and when it is
// empty AddressReader::state uses the program's own check.
std::optional<CityLineReading> CityLineReader::read(const QString& line, const Country& kept,
    const QList<Country>& countries, const std::function<bool(const QString&)>& known)
{
    const QString text = line.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // In the United States: "City, ST 12345". A line of one comma with a blank after it, as nearly
    // every line is, is read where it stands: the import reads a city line per row.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0 && text.indexOf(u',', comma + 1) < 0
        && (comma + 1 == text.size() || isBlank(text.at(comma + 1)))) {
        // Views into text, not copies, so text must stay unchanged while they are used.
        const QStringView city = QStringView(text).left(comma).trimmed();
        const QStringView stateAndZip = QStringView(text).mid(comma + 1).trimmed();
        // Its two words, between single or repeated blanks.
        const qsizetype blank = stateAndZip.indexOf(u' ');
        // Refusing here loses no address abroad: that form needs two commas ahead of the country,
        // and this line has one in all.
        if (city.isEmpty() || blank < 0)
            return std::nullopt;
        qsizetype zipAt = blank;
        // The text after the comma is trimmed, so a blank in it always has a word behind it and
        // the loop stops at that word.
        while (zipAt < stateAndZip.size() && stateAndZip.at(zipAt) == u' ')
            ++zipAt;
        const QStringView zipWord = stateAndZip.mid(zipAt);
        // A third word is refused: "Springfield, IL 62701 USA" is not read as a United States
        // line.
        if (zipWord.indexOf(u' ') >= 0)
            return std::nullopt;
        // The state as its box reads it: "il" is IL.
        const std::optional<QString> state
            = AddressReader::state(vexa::vb::UCase(stateAndZip.left(blank).toString()), known);
        const std::optional<QString> zip = AddressReader::zip(zipWord.toString());
        if (!state || !zip)
            return std::nullopt;
        CityLineReading us;
        us.city = city.toString();
        us.state = *state;
        us.zip = *zip;
        return us;
    }
    if (const std::optional<QStringList> parts = commaParts(text); parts && parts->size() == 2) {
        const QStringList stateAndZip = parts->at(1).split(u' ', Qt::SkipEmptyParts);
        if (parts->at(0).isEmpty() || stateAndZip.size() != 2)
            return std::nullopt;
        // The state as its box reads it: "il" is IL.
        const std::optional<QString> state = AddressReader::state(vexa::vb::UCase(stateAndZip.at(0)), known);
        const std::optional<QString> zip = AddressReader::zip(stateAndZip.at(1));
        if (!state || !zip)
            return std::nullopt;
        CityLineReading us;
        us.city = parts->at(0);
        us.state = *state;
        us.zip = *zip;
        return us;
    }
    // Abroad: the country first, read whole whatever commas its name holds.
    CityLineReading abroad;
    abroad.abroad = true;
    QString rest = text;
    // A line as the forms store it names its country by the apostrophe rule: it is the list's name.
    for (const Country& c : countries) {
        // The size test comes first, so the character before the name exists when it is looked at.
        // That character must be a blank, or a name would match the tail of a longer word. In
        // "Lyon, , 69002 France" the last six characters match, and "Lyon, , 69002 " is left to be
        // split. "Korea, South" is removed in the same way before its comma could count as a
        // separator.
        if (text.size() > c.name.size() && namesCountry(text.right(c.name.size()), c.name)
            && isBlank(text.at(text.size() - c.name.size() - 1))) {
            abroad.country = c;
            rest = text.left(text.size() - c.name.size());
            break;
        }
    }
    const bool named = !abroad.country.code.isEmpty();
    if (!named) {
        // No country in the line and none kept: the address cannot be placed, so it is refused
        // rather than guessed.
        if (kept.code.isEmpty())
            return std::nullopt;
        abroad.country = kept;
    }
    const std::optional<QStringList> parts = commaParts(rest);
    // City, province and postal code must all have their place, but only the city must be filled.
    // "Dublin, , Ireland" leaves "Dublin, , " and passes with two empty parts.
    if (!parts || parts->size() != 3 || parts->at(0).isEmpty())
        return std::nullopt;
    const QString& postalCode = parts->at(2);
    // Without a country named, what follows the last comma is his postal code only when nothing but a
    // postal code stands there: words ("04524 South Korea") are a country the list names otherwise.
    if (postalCode.size() > postalCodeLength
        || (!named && !postalCode.isEmpty() && !isPostalCode(postalCode)))
        return std::nullopt;
    abroad.city = parts->at(0);
    // Canadian provinces are reduced to their code, so "Ontario" and "on" both become ON. For
    // other countries the text stays as typed.
    abroad.province = abroad.country.code == u"CA"_s ? AddressReader::province(parts->at(1)) : parts->at(1);
    abroad.postalCode = postalCode;
    return abroad;
}

// Tells a postal code from words by its shape: at most two groups of plain letters and digits, and
// no group of letters alone longer than four. "SW1A 1AA" passes; "04524 Korea" fails because
// "Korea" has five letters, and "04524 South Korea" because it has three groups.
bool CityLineReader::isPostalCode(const QString& text)
{
    if (text.isEmpty() || text.size() > postalCodeLength)
        return false;
    const QStringList groups = text.split(u' ', Qt::SkipEmptyParts);
    if (groups.size() > 2)
        return false;
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (const QString& group : groups) {
        bool letters = true;
        for (qsizetype i = 0; i < group.size(); ++i) {
            const QChar c = group.at(i);
            // A dash only between letters or digits.
            if (c == u'-' && i > 0 && i + 1 < group.size() && group.at(i - 1) != u'-')
                continue;
            // A dash that was not passed over above ends here too, so a leading, trailing or
            // doubled dash refuses the text.
            if (!letter(c) && !digit(c))
                return false;
            letters = letters && letter(c);
        }
        if (letters && group.size() > 4)
            return false;
    }
    return true;
}

QString CityLineReader::usLine(const QString& city, const QString& state, const QString& zip)
{
    // Laid out in one buffer: the import composes a line per row, and reads it back.
    QString line;
    // The 3 are the comma, the blank after it and the blank before the ZIP code. With all parts
    // empty only the comma survives the trimming, and shown() turns that into an empty line.
    line.reserve(city.size() + state.size() + zip.size() + 3);
    line.append(city).append(u", ").append(state).append(u' ').append(zip);
    return shown(std::move(line).trimmed());
}

QString CityLineReader::abroadLine(
    const QString& city, const QString& province, const QString& postalCode, const QString& country)
{
    // The inner trim drops the blank when the postal code or the country is missing. An empty
    // province still keeps its place as ", ,", without which read() would not find three parts.
    return shown((city + u", "_s + province + u", "_s + (postalCode + u' ' + country).trimmed()).trimmed());
}

QString CityLineReader::recordLine(const RecordedAddress& a)
{
    return a.abroad() ? abroadLine(a.city, a.province, a.postalCode, a.country.name)
                      : usLine(a.city, a.state, a.zip);
}

bool CityLineReader::lacksCountry(const QString& line, const QList<Country>& countries)
{
    // Any country kept makes such a line one abroad; no country of the list is given that code.
    const Country someCountry { u"?"_s, u"?"_s };
    // Reads the line twice. "Lyon, , 69002" fails without a country and succeeds with one kept, so
    // the country is all it lacks. A United States line passes the first reading and a malformed
    // one fails both, and neither is reported.
    return !read(line, {}, countries) && read(line, someCountry, countries).has_value();
}

QString CityLineReader::noCountryMessage(const QString& box, const QString& line)
{
    // Both values go in with one arg() call, which fills the places in a single pass, so a percent
    // sign typed in the line is not taken for another place. The second value is used twice.
    return u"The %1 \"%2\" is an address abroad that names no country. Choose the country in the "
           "recipient window, or type its name at the end of the line as the country list names it "
           "(\"%2 United Kingdom\"). Nothing was saved."_s.arg(box, line.trimmed());
}

QString CityLineReader::line(const CityLineReading& r)
{
    // Writes a reading back in its regular spelling: "Lyon, , 69002 france" returns with the
    // country as the list spells it, and repeated blanks before a ZIP code become one.
    return r.abroad ? abroadLine(r.city, r.province, r.postalCode, r.country.name)
                    : usLine(r.city, r.state, r.zip);
}

bool CityLineReader::isNone(const QString& line)
{
    // An empty line counts as none as well, since all_of is true when there is nothing to test.
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u',' || c.isSpace(); });
}

QString CityLineReader::shown(const QString& line)
{
    return isNone(line) ? QString() : line;
}

bool CityLineReader::isUsCity(const QString& city)
{
    // Any state and ZIP code the reader takes: only the city is judged.
    const QString trimmed = city.trimmed();
    // The city is tried out in a made-up line. "Springfield" reads back unchanged, while
    // "Springfield, IL" gives a line with two commas, which is no United States line and, with no
    // country given, no line abroad either.
    const std::optional<CityLineReading> read = CityLineReader::read(
        usLine(trimmed, u"ST"_s, u"00000"_s), {}, {}, [](const QString&) { return true; });
    return read && !read->abroad && read->city == trimmed;
}

QString CityLineReader::message(const QString& box)
{
    return u"Please enter the %1 as \"City, ST 12345\" for an address in the United States, or as "
           "\"City, Province, Postal code Country\" for one abroad (the province may be left empty: "
           "\"Lyon, , 69002 France\"). Name the country as the country list names it: \"Korea, South\", "
           "\"United Kingdom\"."_s.arg(box);
}

std::optional<Country> CityLineReader::country(const QString& text, const QList<Country>& countries)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The box's own entry: the name, its dashes and its code, the code no part of the name.
    const qsizetype dashes = trimmed.lastIndexOf(u"--"_s);
    // Blanks typed between the words of a name are one blank, as the list's names have them.
    const QString name = (dashes >= 0 ? trimmed.left(dashes) : trimmed).simplified();
    const QString code = dashes >= 0 ? trimmed.mid(dashes + 2).trimmed() : QString();
    // When a code was typed, name and code must belong to the same entry: "France -- FR" is found,
    // but "France -- DE" is not, although both parts exist. Without dashes the name alone decides.
    for (const Country& c : countries)
        if (namesCountry(name, c.name) && (dashes < 0 || code.compare(c.code, Qt::CaseInsensitive) == 0))
            return c;
    return std::nullopt;
}

QString CityLineReader::countryMessage(const QString& text)
{
    return u"The country list holds no country named \"%1\". Choose the country from the list, or type "
           "its name as the list names it (\"Korea, South\", \"United Kingdom\"). Nothing was saved."_s.arg(
               text.trimmed());
}

// Columns are fetched by name, so a query passed here has to select all seven of them, in whatever
// order.
RecordedAddress personAddressOf(const vexa::db::Recordset& rs)
{
    const auto text = [&](const char16_t* c) {
        return morvconst::QuoteToApostrophe(DbRoutines::text(rs, QString::fromUtf16(c)).trimmed());
    };
    // The values are filled in by position: the country's name goes before its code, though the
    // query in personRow lists the code first.
    RecordedAddress a { text(u"CITY"), text(u"STATE"), text(u"ZIP"), text(u"PROVINCE"), text(u"POSTALCODE"),
        { text(u"COUNTRYNAME"), text(u"COUNTRYCODE") } };
    return a;
}

namespace {

// where must be fixed query text with a question mark for each value in params. A failed read
// leaves found empty, just as a missing row does.
std::optional<RecordedAddress> personRow(const QString& where, const QVariantList& params)
{
    std::optional<RecordedAddress> found;
    DbRoutines::readSnap(
        u"SELECT CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON "
        "WHERE "_s
            + where + u" LIMIT 1"_s,
        params, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                found = personAddressOf(rs);
        });
    return found;
}

} // namespace

std::optional<RecordedAddress> personAddress(int companyId, int persId)
{
    return personRow(u"COMPANYID = ? AND PERSID = ?"_s, { companyId, persId });
}

std::optional<RecordedAddress> personAddressOfTin(int companyId, const QString& tin)
{
    return personRow(u"COMPANYID = ? AND SSN = ?"_s, { companyId, tin });
}

// Looks the recipient up by number alone, with no company in the condition, and takes the row with
// the lowest TempID. AddressType decides what the State and Zip columns mean: state and ZIP code
// for USA, province and postal code for Canada and Other.
std::optional<RecordedAddress> lastYearAddress(const QString& tin, bool* readFailed)
{
    std::optional<RecordedAddress> found;
    const bool read = DbRoutines::readSnap(
        u"SELECT AddressType, City, State, Zip FROM Recipient WHERE SSN = ? ORDER BY TempID LIMIT 1"_s,
        { tin }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            const auto text = [&](const char16_t* c) {
                return morvconst::QuoteToApostrophe(DbRoutines::text(rs, QString::fromUtf16(c)).trimmed());
            };
            const QString type = text(u"AddressType");
            RecordedAddress a;
            a.city = text(u"City");
            if (type.compare(u"USA"_s, Qt::CaseInsensitive) == 0) {
                a.state = text(u"State");
                a.zip = text(u"Zip");
            } else if (type.compare(u"Canada"_s, Qt::CaseInsensitive) == 0) {
                a.province = AddressReader::province(text(u"State"));
                a.postalCode = text(u"Zip");
                a.country = { u"Canada"_s, u"CA"_s };
            } else if (type.compare(u"Other"_s, Qt::CaseInsensitive) == 0) {
                a.province = text(u"State");
                a.postalCode = text(u"Zip");
                a.country
                    = { QString::fromUtf16(unnamedCountryName), QString::fromUtf16(unnamedCountryCode) };
            } else {
                // Leaves only the callback. found stays empty for an unknown type, yet the read
                // itself succeeded, so readFailed will be false.
                return;
            }
            found = std::move(a);
        });
    // Set on success as well as on failure, so the caller need not prepare it; a null pointer
    // means the caller does not ask.
    if (readFailed)
        *readFailed = !read;
    return found;
}

QString unnamedCountryNotice(const QString& line)
{
    return u"Last year's files name no country for this recipient's address abroad, so his city line "
           "names \"%1\" for now: \"%2\". Once his form is saved, choose his country in the recipient "
           "window; it then goes onto his forms."_s.arg(
               QString::fromUtf16(unnamedCountryName), line.trimmed());
}

// ---- the recipient's street -------------------------------------------------------------------------

std::optional<std::pair<QString, QString>> splitStreet(const QString& line, int width)
{
    // Splits at the last single blank that leaves at most width characters in front. With width 8,
    // "12 Main Street" is searched from position 8 backwards and parts at 7 into "12 Main" and
    // "Street". Trimming matters beyond looks: the last character is then no blank, so the look at
    // the character after a blank stays inside the text. Only the first part is held to width; the
    // second may be longer.
    const QString text = line.trimmed();
    if (text.size() <= width)
        return std::pair { text, QString() };
    // The last blank that lets the first line fit, with no blank beside it: a second blank would be
    // lost between the lines.
    for (qsizetype at = std::min<qsizetype>(width, text.size() - 1); at > 0; --at)
        if (text.at(at) == u' ' && text.at(at - 1) != u' ' && text.at(at + 1) != u' ')
            return std::pair { text.left(at), text.mid(at + 1) };
    return std::nullopt;
}

QString streetSplitMessage(const QString& box, int width)
{
    // One more than the width, because the blank itself is dropped: with a width of 40 it may be
    // the 41st character and still leave 40 for the first line.
    return u"The %1 is longer than %2 characters and is kept on two lines: please put a single blank "
           "within its first %3 characters, where the second line may start."_s.arg(box)
               .arg(width)
               .arg(width + 1);
}

// Small letters are refused, not raised, so callers change the case first, as read() and parts()
// do: "il" gives nothing here, while "IL" goes on to the check.
std::optional<QString> AddressReader::state(
    const QString& text, const std::function<bool(const QString&)>& known)
{
    // The state box's own reader, but written as stored: in capitals, with nothing around it.
    if (text.size() != 2 || text != vexa::vb::UCase(text))
        return std::nullopt;
    // The check given is passed on as it is, not copied: the import reads a state on every row.
    if (known)
        return BoxReader::stateCode(text, known);
    return BoxReader::stateCode(text, FormRecords::knownState);
}

// Takes five digits or five, a dash and four, as "62701" or "62701-1234", and returns them
// unchanged. Nine digits without the dash are refused by their length.
std::optional<QString> AddressReader::zip(const QString& text)
{
    if (text.size() == 5 && BoxReader::isDigits(text))
        return text;
    if (text.size() == 10 && text.at(5) == u'-' && BoxReader::isDigits(text.left(5))
        && BoxReader::isDigits(text.mid(6)))
        return text;
    return std::nullopt;
}

// Returns the trimmed parts together with the first fault found: missing parts come before a
// malformed city, then the state, then the ZIP code. Callers get the cleaned parts even when there
// is a fault.
AddressReader::PartsReading AddressReader::parts(const QString& street, const QString& city,
    const QString& state, const QString& zip, const std::function<bool(const QString&)>& known)
{
    PartsReading r;
    r.street = street.trimmed();
    r.city = city.trimmed();
    r.state = state.trimmed().toUpper();
    r.zip = zip.trimmed();
    const std::pair<Part, const QString*> given[] = { { Part::Street, &r.street }, { Part::City, &r.city },
        { Part::State, &r.state }, { Part::Zip, &r.zip } };
    for (const auto& [part, text] : given)
        if (text->isEmpty())
            r.missing << part;
    // Four empty parts are an address not given, which is no fault. The list is cleared so that it
    // does not look like four omissions.
    if (r.missing.size() == 4) {
        r.missing.clear();
        return r;
    }
    if (!r.missing.isEmpty()) {
        r.fault = PartsReading::Missing;
        return r;
    }
    if (!CityLineReader::isUsCity(r.city)) {
        r.fault = PartsReading::City;
        return r;
    }
    if (const std::optional<QString> read = AddressReader::state(r.state, known))
        r.state = *read;
    else
        r.fault = PartsReading::State;
    // Tested only while no fault is set, so that a wrong ZIP code does not hide the wrong state
    // found just before.
    if (r.fault == PartsReading::None && !AddressReader::zip(r.zip))
        r.fault = PartsReading::Zip;
    return r;
}

namespace {
// What a city kept apart from its state and ZIP code is asked to be, in the same words on the screen
// and in the import's note.
constexpr const char16_t* cityAlone = u"alone, without a comma, as \"Springfield\"";
} // namespace

QString AddressReader::cityMessage(const QString& box)
{
    return u"Please enter the %1 %2: the state and the ZIP code go in the boxes beside it."_s.arg(
        box, QString::fromUtf16(cityAlone));
}

QString AddressReader::cityNote(const QString& heading)
{
    return u"Not a city: %1 (enter the city %2: the state and the ZIP code go in their own columns)"_s.arg(
        heading, QString::fromUtf16(cityAlone));
}

// Names come out in the order of the list given. The switch has no default, so a new Part stays
// out of the text until it gets a case here.
QString AddressReader::partNames(const QList<Part>& parts)
{
    QStringList names;
    for (const Part part : parts) {
        switch (part) {
        case Part::Street:
            names << u"Street address"_s;
            break;
        case Part::City:
            names << u"City"_s;
            break;
        case Part::State:
            names << u"State"_s;
            break;
        case Part::Zip:
            names << u"ZIP code"_s;
            break;
        }
    }
    return names.join(u", "_s);
}

const QList<std::pair<QString, QString>>& AddressReader::provinces()
{
    // Built once, at the first call, and handed out by reference afterwards. The name comes first
    // in a pair and the code second, as province() relies on.
    static const QList<std::pair<QString, QString>> list {
        { u"Alberta"_s, u"AB"_s },
        { u"British Columbia"_s, u"BC"_s },
        { u"Manitoba"_s, u"MB"_s },
        { u"New Brunswick"_s, u"NB"_s },
        { u"Newfoundland and Labrador"_s, u"NL"_s },
        { u"Northwest Territories"_s, u"NT"_s },
        { u"Nova Scotia"_s, u"NS"_s },
        { u"Nunavut"_s, u"NU"_s },
        { u"Ontario"_s, u"ON"_s },
        { u"Prince Edward Island"_s, u"PE"_s },
        { u"Quebec"_s, u"QC"_s },
        { u"Saskatchewan"_s, u"SK"_s },
        { u"Yukon"_s, u"YT"_s },
    };
    return list;
}

// Never refuses: "quebec" and "qc" both give QC, while a text that matches no province comes back
// trimmed but otherwise as typed. A caller cannot take the result as proof of a valid code.
QString AddressReader::province(const QString& text)
{
    const QString t = vexa::vb::Trim(text);
    for (const auto& [name, code] : provinces())
        if (t.compare(name, Qt::CaseInsensitive) == 0 || t.compare(code, Qt::CaseInsensitive) == 0)
            return code;
    return t;
}

} // namespace vexa::forms

// ---- a workbook row's address columns ----------------------------------------------------------------

namespace vexa::forms {

std::optional<QString> ImportedAddressReader::countryCode(const QString& text, const QSet<QString>& codes)
{
    // Three outcomes are kept apart: an empty string for a blank cell or US, the code for a
    // country in codes, and no value for an unknown one. Since the text is raised to capitals and
    // looked up exactly, codes has to hold capitals.
    const QString code = vexa::vb::UCase(vexa::vb::Trim(text));
    if (code.isEmpty() || code == u"US"_s)
        return QString();
    if (codes.contains(code))
        return code;
    return std::nullopt;
}

std::optional<QSet<QString>> ImportedAddressReader::countryCodes()
{
    QSet<QString> codes;
    // A failed read gives no value instead of an empty set, so that the caller does not take every
    // code in the workbook for unknown.
    if (!DbRoutines::readSnap(u"SELECT CountryCode FROM SSA_Country"_s, {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                codes.insert(rs.value(0).toString());
        }))
        return std::nullopt;
    return codes;
}

std::optional<QString> ImportedAddressReader::mixedKind(
    const QStringList& home, const QStringList& abroad, bool country)
{
    // This test comes first, so a row with both kinds filled is reported as mixed even when its
    // country is missing too. With "STATE" in home and "PROVINCE" in abroad the note ends in
    // "STATE, PROVINCE". No value means neither conflict was found.
    if (!home.isEmpty() && !abroad.isEmpty())
        return u"US and foreign address: "_s + (home + abroad).join(u", "_s);
    if (!abroad.isEmpty() && !country)
        return u"Foreign address without a country code: "_s + abroad.join(u", "_s);
    return std::nullopt;
}

} // namespace vexa::forms
