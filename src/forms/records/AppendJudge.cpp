// Judging the staged rows: each value put right or its row refused, on the values in memory and on what
// the storing step read for the judging before it (JudgeInput). Nothing here asks the database.
#include "forms/records/AppendJudge.h"

#include "forms/core/Cents.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/TinReader.h"

#include "common/TaxYear.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

namespace vexa::forms {

using append::Recipient;
using append::RecipientColumns;
using append::Staging;

namespace {

// Cuts `text` at the first `delimiter`: leading blanks go; without the delimiter the head is the
// whole text without trailing blanks and the tail is empty.
std::pair<QString, QString> cut(const QString& text, const QString& delimiter)
{
    const QString rest = vexa::vb::LTrim(text);
    const qsizetype at = rest.indexOf(delimiter);
    if (at < 0)
        return { vexa::vb::RTrim(rest), {} };
    return { rest.left(at), rest.mid(at + delimiter.size()) };
}

// An amount as the import stores it ("1234.50", "-7.00"); nothing when the text is not a number.
std::optional<QString> amountText(const QString& text)
{
    // Most amounts given are written so already: handed back shared, not written again.
    if (Cents::writtenPlain(text))
        return text;
    const std::optional<qint64> cents = Cents::read(text);
    if (!cents)
        return std::nullopt;
    return Cents::format(*cents, Cents::plain);
}

// Whether a cell gives a value (a part of an address, a name): anything but blanks (told without a
// trimmed copy).
bool givenPart(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c != u' '; });
}

// The error list's note of a value a box's reader refuses; the sheet column's heading follows it.
QString readNote(BoxKind kind)
{
    switch (kind) {
    case BoxKind::WholeNumber:
        return u"Not a whole number: "_s;
    case BoxKind::Quantity:
        return u"Not a quantity: "_s;
    case BoxKind::Percentage:
        return u"Not a percentage: "_s;
    case BoxKind::Year:
    case BoxKind::TaxYear:
        return u"Not a year: "_s;
    case BoxKind::StateCode:
        return u"Not a state code: "_s;
    default:
        return u"Not a value of its box: "_s;
    }
}

} // namespace

QString tinFault(const QString& tin)
{
    return tinFaultNote(ImportTinRule {}, readTin(AppendRules {}, tin, false).fault);
}

QString stagedTinFault(const AppendRules& rules, const QString& tin)
{
    return tinFaultNote(rules.tin, readTin(rules, tin, false).fault);
}

QString stagedTin(const AppendRules& rules, const QString& typed)
{
    return readTin(rules, typed, true).value;
}

QString zipNote(const QString& heading)
{
    // A cell is read as the sheet shows it: the ZIP is never guessed from a number that lost its zeros.
    return u"Not a ZIP code: %1 (a ZIP needs 5 digits or ZIP+4, and a number cell drops a leading 0: type "
           "it as text)"_s.arg(heading);
}

// A text longer than its column takes, named with the length, so the user knows what to shorten it to.
QString tooLongNote(const QString& heading, int length)
{
    return u"Too long: %1 (at most %2 %3)"_s.arg(
        heading, QString::number(length), length == 1 ? u"character"_s : u"characters"_s);
}

QString notADate(const QString& heading)
{
    // A date cell is read as the sheet shows it: the note says which way to show it.
    return u"Not a date: %1 (show the column as mm/dd/yyyy)"_s.arg(heading);
}

QString formulaNote(const QString& heading)
{
    return u"Formula without its value: %1 (open and save the workbook in a spreadsheet program)"_s.arg(
        heading);
}

QString noAddressNote()
{
    return u"No address: this form cannot be e-filed until one is given"_s;
}

SheetRowJudge::SheetRowJudge(int tin, std::vector<int> names, std::vector<int> amounts)
    : m_tin(tin)
    , m_names(std::move(names))
    , m_amounts(std::move(amounts))
{
}

SheetRowJudge SheetRowJudge::of(const FormDescriptor& form, const std::function<int(const QString&)>& indexOf)
{
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    const QString tin = append::columnOfKind(form, Kind::Tin);
    std::vector<int> names;
    for (const QString* c : { &rc.firstName, &rc.lastName, &rc.name2 })
        names.push_back(indexOf(*c));
    std::vector<int> amounts;
    for (const QString& c : append::columnsOfKind(form, Kind::Amount))
        amounts.push_back(indexOf(c));
    return SheetRowJudge(tin.isEmpty() ? -1 : indexOf(tin), std::move(names), std::move(amounts));
}

SheetRowKind SheetRowJudge::kind(const QStringList& cells, const std::vector<int>& formulas) const
{
    const auto formula
        = [&](int at) { return std::find(formulas.cbegin(), formulas.cend(), at) != formulas.cend(); };
    // A zero gives no TIN, name or amount: the rows a formula fills down below the forms show zeros.
    const auto given = [&](int at) { return at >= 0 && (formula(at) || !shownAsNothing(cells.value(at))); };
    // A form without a TIN column takes every row with a value as a form.
    if (m_tin < 0)
        return !formulas.empty() || !std::all_of(cells.cbegin(), cells.cend(), shownAsNothing)
            ? SheetRowKind::Form
            : SheetRowKind::Stray;
    if (given(m_tin))
        return SheetRowKind::Form;
    if (std::any_of(m_names.cbegin(), m_names.cend(), given)
        || std::any_of(m_amounts.cbegin(), m_amounts.cend(), given))
        return SheetRowKind::WithoutTin;
    return SheetRowKind::Stray;
}

namespace {

bool spaceCharacter(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

// Whether the character at `i` (a surrogate pair read whole, `i` left on its second half) shows as
// nothing: a space of any kind, a tab or a line break, or a character the invisible-character rule
// refuses.
bool unseenAt(QStringView text, qsizetype& i)
{
    const QChar c = text[i];
    if (c.isSpace())
        return true;
    if (c.unicode() < 0x7F)
        return false;
    char32_t code = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(c, text[++i]);
    return BoxReader::isInvisible(code);
}

} // namespace

bool blankCell(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), spaceCharacter);
}

bool showsNothing(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!unseenAt(text, i))
            return false;
    return true;
}

bool shownAsNothing(QStringView text)
{
    // A number format shows a zero with its digits, signs, currency and separators, and nothing else.
    // What shows as nothing beside it is no more than a blank.
    bool zero = false;
    bool other = false;
    bool sign = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'0' || c == u'-')
            zero = true;
        else if (QStringView(u"$.,()%:").contains(c))
            sign = true;
        else if (!unseenAt(text, i)) {
            other = true;
            break;
        }
    }
    if (!other)
        return zero || !sign;
    // The day 0 a date format shows, and a zero in scientific notation.
    if (text.size() > 24
        || !(text.contains(u'/') || text.contains(u"jan", Qt::CaseInsensitive) || text.contains(u'E')))
        return false;
    static const QRegularExpression shown(
        uR"(^\s*(0?1/0?0/(19)?00|0?0-jan(-(19)?00)?|jan-(19)?00|january 0, 1900|0(\.0+)?E\+0+)\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    return shown.match(text).hasMatch();
}

QString noTinNote(const QString& word, int sheetRow)
{
    const QString note = u"No %1: this row was not imported"_s.arg(word);
    return sheetRow > 0 ? note + u" (sheet row %1)"_s.arg(sheetRow) : note;
}

QString stagedCheckFault(const StagedCheck& check, QString& value, const QString& heading)
{
    const QString text = vexa::vb::Trim(value);
    if (text.isEmpty())
        return check.missing;
    switch (check.kind) {
    case StagedCheck::Date: {
        // Read once, as the date box reads it: "1/5/13" and "01/05/2013" are the same day, judged by
        // its own year.
        const std::optional<QDate> date = BoxReader::date(text);
        if (!date)
            return notADate(heading);
        if (date->year() > check.latestDateYear(taxyear::year))
            return check.wrong;
        // Ten characters are two digits, two and four, as the date is kept: it stands, uncopied.
        value = text.size() == 10 ? text : BoxReader::dateText(*date);
        return {};
    }
    case StagedCheck::TaxYear:
        if (!BoxReader::year(text, taxyear::year))
            return check.wrong;
        value = text;
        return {};
    case StagedCheck::Required:
        if (check.length > 0 && text.size() != check.length)
            return check.wrong;
        return {};
    }
    return {};
}

std::optional<QString> wholeAddressInStreet(const StagedAddress& address)
{
    const auto given = [](const StagedAddressPart& part) { return givenPart(part.value); };
    const StagedAddressPart* const line[] = { &address.city, &address.state, &address.zip, &address.province,
        &address.postalCode, &address.countryCode };
    if (!address.street1.value.contains(u',')
        || std::any_of(
            std::begin(line), std::end(line), [&](const StagedAddressPart* p) { return given(*p); }))
        return std::nullopt;
    return u"Whole address in one cell: %1 (put the city, state and ZIP code in their own columns)"_s.arg(
        address.street1.heading);
}

std::optional<QString> stagedAddressFault(const StagedAddress& address, const QList<Country>& countries,
    const std::function<bool(const QString&)>& knownState)
{
    const auto given = [](const StagedAddressPart& part) { return givenPart(part.value); };
    const StagedAddressPart* const all[] = { &address.street1, &address.street2, &address.city,
        &address.state, &address.zip, &address.province, &address.postalCode, &address.countryCode };
    if (std::none_of(std::begin(all), std::end(all), [&](const StagedAddressPart* p) { return given(*p); }))
        return std::nullopt;
    const bool abroad = given(address.countryCode);
    const StagedAddressPart* const needed[] = { &address.street1, &address.city,
        abroad ? &address.countryCode : &address.state, abroad ? nullptr : &address.zip };
    if (const std::optional<QString> whole = wholeAddressInStreet(address))
        return whole;
    QStringList missing;
    for (const StagedAddressPart* part : needed)
        if (part && !given(*part))
            missing << part->heading;
    if (!missing.isEmpty())
        return u"Missing address part: "_s + missing.join(u", "_s);

    // The city line its forms would keep, read back as a form's screen reads a typed one.
    const auto trimmed = [](const StagedAddressPart& part) { return vexa::vb::Trim(part.value); };
    CityLineReading whole;
    whole.abroad = abroad;
    whole.city = trimmed(address.city);
    if (abroad) {
        whole.postalCode = trimmed(address.postalCode);
        whole.country.code = trimmed(address.countryCode);
        // A Canadian province as the append stores it, by its code.
        whole.province = whole.country.code == u"CA"_s ? AddressReader::province(address.province.value)
                                                       : trimmed(address.province);
        for (const Country& c : countries)
            if (c.code == whole.country.code)
                whole.country.name = c.name;
        // A postal code past its length is the column's width to name, not the line's shape.
        if (whole.postalCode.size() > CityLineReader::postalCodeLength)
            return std::nullopt;
    } else {
        whole.state = trimmed(address.state);
        whole.zip = trimmed(address.zip);
        // "City, ST 12345" reads back as its parts where the city holds no comma and no blank around it,
        // and the state and ZIP code are as their readers give them: the line need not be composed.
        const std::optional<QString> state = AddressReader::state(vexa::vb::UCase(whole.state), knownState);
        const std::optional<QString> zip = AddressReader::zip(whole.zip);
        if (!whole.city.contains(u',') && whole.city == whole.city.trimmed() && state && *state == whole.state
            && zip && *zip == whole.zip)
            return std::nullopt;
    }
    const std::optional<CityLineReading> read = CityLineReader::read(
        CityLineReader::line(whole), abroad ? whole.country : Country {}, countries, knownState);
    if (read && read->abroad == whole.abroad && read->city == whole.city && read->state == whole.state
        && read->zip == whole.zip && read->province == whole.province && read->postalCode == whole.postalCode
        && read->country.code == whole.country.code)
        return std::nullopt;
    QList<const StagedAddressPart*> line { &address.city };
    if (abroad)
        line << &address.province << &address.postalCode << &address.countryCode;
    else
        line << &address.state << &address.zip;
    QStringList named;
    QStringList parts;
    for (const StagedAddressPart* part : line) {
        if (!given(*part))
            continue;
        parts << part->heading;
        if (part->value.contains(u','))
            named << part->heading;
    }
    return u"Not a city line: "_s + (named.isEmpty() ? parts : named).join(u", "_s);
}

std::optional<QString> leftOutNote(const QString& text, const QString& heading)
{
    if (!morvconst::HoldsIllegalCharacters(text))
        return std::nullopt;
    QStringList left;
    for (const QChar c : text)
        if (const QString one(c); morvconst::RemoveIllegalCharacters(one).isEmpty() && !left.contains(one))
            left << one;
    for (QString& c : left)
        c = u'"' + c + u'"';
    return u"Left out %1: %2"_s.arg(left.join(u", "_s), heading);
}

QStringList thirdPartyAddressFaults(
    StagedAddress& address, const std::function<bool(const QString&)>& knownState)
{
    QStringList faults;
    const auto given = [](const StagedAddressPart& part) { return givenPart(part.value); };
    if (given(address.state)) {
        if (const std::optional<QString> read
            = AddressReader::state(vexa::vb::UCase(vexa::vb::Trim(address.state.value)), knownState))
            address.state.value = *read;
        else
            faults << u"Not a state code: "_s + address.state.heading;
    }
    if (given(address.zip)) {
        if (const std::optional<QString> read = AddressReader::zip(vexa::vb::Trim(address.zip.value)))
            address.zip.value = *read;
        else
            faults << zipNote(address.zip.heading);
    }
    const StagedAddressPart* const parts[]
        = { &address.street1, &address.city, &address.state, &address.zip };
    QStringList missing;
    for (const StagedAddressPart* part : parts)
        if (!given(*part))
            missing << part->heading;
    if (!missing.isEmpty() && missing.size() < qsizetype(std::size(parts)))
        faults << u"Missing address part: "_s + missing.join(u", "_s);
    // A whole one is judged as the screen's save judges it, by the reader of an address kept in its
    // parts: the city alone, which a recipient's city line would take as its city.
    if (faults.isEmpty() && missing.isEmpty()) {
        const AddressReader::PartsReading read = AddressReader::parts(
            address.street1.value, address.city.value, address.state.value, address.zip.value, knownState);
        if (read.fault == AddressReader::PartsReading::City)
            faults << AddressReader::cityNote(address.city.heading);
    }
    return faults;
}

QStringList recipientLineFaults(int most, const QString& street, const QStringList& streetCells,
    const QString& name2, const QString& name2Cell, const QString& cityLine, const QStringList& lineCells)
{
    QStringList faults;
    if (most <= 0)
        return faults;
    if (name2.size() > most)
        faults << u"Too long: %1 (the e-file takes a second name line of at most %2 characters)"_s
                      .arg(name2Cell)
                      .arg(most);
    if (street.size() > most)
        faults << u"Too long: %1 (the e-file takes a street of at most %2 characters, its second line "
                  "joined)"_s.arg(streetCells.join(u", "_s))
                      .arg(most);
    if (cityLine.size() > most)
        faults << u"Too long: %1 (the e-file takes a city line \"City, ST ZIP\" of at most %2 characters)"_s
                      .arg(lineCells.join(u", "_s))
                      .arg(most);
    return faults;
}

QString importYearFault(const FormDescriptor& form, const QString& year)
{
    const AppendRules& rules = form.appendRules;
    if (rules.yearColumn.isEmpty() || (!year.isEmpty() && isTaxYear(year, taxyear::year)))
        return {};
    return rules.yearRefusal;
}

namespace append {

// The column of the append group that has `kind` (the TIN), or an empty text.
QString columnOfKind(const FormDescriptor& form, Kind kind)
{
    for (const ImportColumn& c : form.appendGroup.columns)
        if (c.kind == kind)
            return QString::fromUtf8(c.name);
    return {};
}

QStringList columnsOfKind(const FormDescriptor& form, Kind kind)
{
    QStringList names;
    for (const ImportColumn& c : form.appendGroup.columns)
        if (c.kind == kind)
            names << QString::fromUtf8(c.name);
    return names;
}

QString cleanName(const QString& text)
{
    // Nearly every name and address line needs none of it: handed back shared after one look, where
    // a recipient's dozen texts a row would each be copied through three passes.
    if (!text.contains(u'\'') && !morvconst::HoldsIllegalCharacters(text)
        && (text.isEmpty() || (text.front() != u' ' && text.back() != u' ')))
        return text;
    return vexa::vb::Trim(morvconst::RemoveIllegalCharacters(morvconst::ApostropheToQuote(text)));
}

// Whether a staged row gives an address: any part of it (the clean-up keeps a row's address only whole).
bool givesAddress(const Recipient& r)
{
    return !(r.address1.isEmpty() && r.address2.isEmpty() && r.city.isEmpty() && r.state.isEmpty()
        && r.zip.isEmpty() && r.province.isEmpty() && r.postalCode.isEmpty() && r.countryCode.isEmpty());
}

// The record of a recipient the payer has, after a staged row of his: his first and last name kept
RecipientColumns recipientColumns(const FormDescriptor& form, const Staging& staging)
{
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    return { .tin = staging.indexOf(columnOfKind(form, Kind::Tin)),
        .first = staging.indexOf(rc.firstName),
        .middle = staging.indexOf(rc.middleName),
        .last = staging.indexOf(rc.lastName),
        .suffix = staging.indexOf(rc.suffix),
        .name2 = staging.indexOf(rc.name2),
        .address1 = staging.indexOf(rc.address1),
        .address2 = staging.indexOf(rc.address2),
        .city = staging.indexOf(rc.city),
        .state = staging.indexOf(rc.state),
        .zip = staging.indexOf(rc.zip),
        .province = staging.indexOf(rc.province),
        .postalCode = staging.indexOf(rc.postalCode),
        .countryCode = staging.indexOf(rc.countryCode),
        .phone = staging.indexOf(rc.phone),
        .account = staging.indexOf(form.appendRules.accountColumn) };
}

Recipient stagedRecipient(const Staging& staging, const RecipientColumns& at, const Staging::Row& row)
{
    const auto value = [&](int column) { return staging.value(row, column); };
    Recipient r;
    r.tin = value(at.tin);
    r.first = cleanName(value(at.first));
    r.middle = vexa::vb::Trim(value(at.middle));
    r.last = cleanName(value(at.last));
    r.suffix = vexa::vb::Trim(morvconst::RemoveIllegalCharacters(value(at.suffix)));
    r.name2 = cleanName(value(at.name2));
    r.address1 = cleanName(value(at.address1));
    r.address2 = cleanName(value(at.address2));
    r.city = cleanName(value(at.city));
    r.state = value(at.state);
    r.zip = value(at.zip);
    r.postalCode = value(at.postalCode);
    r.countryCode = value(at.countryCode);
    // A Canadian province as every path stores it, by its code; a locale abroad by the apostrophe rule,
    // as the city beside it and as the recipient window stores it, so that a held recipient's record
    // keeps one rule whichever path wrote it.
    r.province = r.countryCode == u"CA"_s ? AddressReader::province(value(at.province))
                                          : morvconst::ApostropheToQuote(value(at.province));
    r.phone = value(at.phone);
    r.account = value(at.account);
    return r;
}

// The recipient's city line as his form rows keep it, composed by the city line reader as the recipient
// window and a form's save write it: at home (no country code) "City, ST 12345", abroad "City, Province,
// Postal code Country" whichever parts are empty; the whole line by the apostrophe rule, as a save writes
// it. A recipient without a city line part has none: an empty line, never the bare comma.
QString cityLineOf(const Recipient& r)
{
    if (r.city.isEmpty() && r.state.isEmpty() && r.zip.isEmpty() && r.province.isEmpty()
        && r.postalCode.isEmpty() && r.countryCode.isEmpty())
        return {};
    // Composed as every road composes a recipient's line from his parts.
    const QString line = CityLineReader::recordLine(
        { r.city, r.state, r.zip, r.province, r.postalCode, { r.countryName, r.countryCode } });
    return vexa::vb::Trim(morvconst::ApostropheToQuote(line));
}

QString foldCase(const QString& text)
{
    // A code in capitals, as nearly every one is, is its own folding: handed back shared.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return text;
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return folded;
}

namespace {

// A letter's place in the alphabet, either case; -1 for any other character.
int letterAt(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? int(u - u'a') : u >= u'A' && u <= u'Z' ? int(u - u'A') : -1;
}

// The place of a code of two letters among twoLetterStates, or -1.
int twoLetterSlot(const QString& code)
{
    if (code.size() != 2)
        return -1;
    const int first = letterAt(code.at(0));
    const int second = letterAt(code.at(1));
    return first < 0 || second < 0 ? -1 : first * 26 + second;
}

} // namespace

void JudgeInput::setStates(QSet<QString> codes)
{
    twoLetterStates.fill(false);
    for (const QString& code : codes)
        if (const int slot = twoLetterSlot(code); slot >= 0)
            twoLetterStates[size_t(slot)] = true;
    states = std::move(codes);
}

bool JudgeInput::knownState(const QString& code) const
{
    if (!states)
        return true;
    if (const int slot = twoLetterSlot(code); slot >= 0)
        return twoLetterStates[size_t(slot)];
    return states->contains(foldCase(code));
}

QString JudgeInput::countryName(const QString& code) const
{
    return code.isEmpty() ? QString() : countryNames.value(foldCase(code));
}

std::vector<Staging::Row*> dropRowsWithoutTin(const FormDescriptor& form, Staging& staging)
{
    // Lone zeros go before the rows without a TIN are judged, where the form keeps a zero as no amount.
    const std::vector<int> amounts = form.amountRule.zeroIsEmpty
        ? staging.indexesOf(columnsOfKind(form, Kind::Amount))
        : std::vector<int> {};
    const SheetRowJudge judge
        = SheetRowJudge::of(form, [&staging](const QString& column) { return staging.indexOf(column); });
    std::vector<Staging::Row*> named;
    for (Staging::Row& row : staging.rows) {
        for (const int c : amounts)
            if (staging.value(row, c) == u"0")
                staging.set(row, c, {});
        // (a TIN a formula without its value stands for is a form's, refused with its note)
        const SheetRowKind kind = judge.kind(row.values, row.formulas);
        row.removed = kind != SheetRowKind::Form;
        if (kind == SheetRowKind::WithoutTin)
            named.push_back(&row);
    }
    return named;
}

void listRowsWithoutTin(const FormDescriptor& form, const std::vector<Staging::Row*>& rows, ErrorList& errors)
{
    for (const Staging::Row* row : rows)
        errors.add(*row, {}, noTinNote(form.appendRules.tin.word, row->sheetRow));
}

namespace {

// Nothing but the characters from the blank to the tilde.
bool printableAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

} // namespace

int formatRows(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    Staging& staging, std::vector<RefusedValue>& refused)
{
    const AppendRules& rules = form.appendRules;
    const StagedRecipientColumns& rc = rules.recipient;
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const std::vector<int> marks = staging.indexesOf(columnsOfKind(form, Kind::Mark));
    const int tinAt = tinColumn.isEmpty() ? -1 : staging.indexOf(tinColumn);
    const int firstAt = staging.indexOf(rc.firstName);
    const int lastAt = staging.indexOf(rc.lastName);
    const int address1At = staging.indexOf(rc.address1);
    const int phoneAt = staging.indexOf(rc.phone);
    std::vector<int> otherTins;
    for (const char* c : rules.otherTins)
        otherTins.push_back(staging.indexOf(QString::fromUtf8(c)));
    // A third party's TIN (the 1099-LTC insured's SSN) is a TIN cell as well, judged by its own check.
    std::vector<int> thirdPartyTins;
    for (const ThirdPartyColumns& t : form.party.thirdParties)
        for (const StagedColumn& c : form.appendFormColumns)
            if (t.tin.compare(QLatin1StringView(c.form), Qt::CaseInsensitive) == 0)
                thirdPartyTins.push_back(staging.indexOf(QString::fromUtf8(c.staging)));
    std::vector<std::vector<int>> exclusive;
    for (const std::vector<const char*>& group : rules.exclusiveMarks) {
        exclusive.emplace_back();
        for (const char* c : group)
            exclusive.back().push_back(staging.indexOf(QString::fromUtf8(c)));
    }
    // The amounts whose faults keep their row out, with their widths and headings.
    struct AmountColumn {
        int at;
        int width;
        QString heading;
        const Box* box; // the box that shows it, whose reader judges its sign and its zero
    };
    std::vector<AmountColumn> judged;
    for (const ImportColumn& c : form.appendGroup.columns) {
        if (c.kind != Kind::Amount)
            continue;
        const Box* box = nullptr;
        for (const StagedColumn& s : form.appendFormColumns)
            if (qstrcmp(s.staging, c.name) == 0)
                if (const Box* b = form.findBox(QString::fromUtf8(s.form)); b && b->kind == BoxKind::Amount)
                    box = b;
        judged.push_back(
            { staging.indexOf(QString::fromUtf8(c.name)), c.width, QString::fromUtf8(c.heading), box });
    }
    // Every sheet column, for the characters no text may hold.
    std::vector<std::pair<int, QString>> sheetColumns;
    for (const ImportColumn& c : form.appendGroup.columns)
        sheetColumns.emplace_back(staging.indexOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.heading));
    // The boxes a reader judges, as the screen and the save read them; dates and tax years under a
    // staged check of their own are judged there, with its notes.
    struct ReadColumn {
        int at;
        const Box* box;
        QString heading;
        bool stateLine; // a state line's state: the States table must have it
    };
    std::vector<ReadColumn> read;
    for (const StagedColumn& c : form.appendFormColumns) {
        const Box* box = form.findBox(QString::fromUtf8(c.form));
        if (!box || !isReadKind(box->kind)
            || std::any_of(rules.checks.cbegin(), rules.checks.cend(),
                [&](const StagedCheck& check) { return qstrcmp(check.column, c.staging) == 0; }))
            continue;
        QString heading;
        for (const ImportColumn& sheet : form.appendGroup.columns)
            if (qstrcmp(sheet.name, c.staging) == 0)
                heading = QString::fromUtf8(sheet.heading);
        const bool stateLine = std::any_of(form.stateLines.cbegin(), form.stateLines.cend(),
            [&](const StateLine& line) { return line.state.compare(box->column, Qt::CaseInsensitive) == 0; });
        read.push_back({ staging.indexOf(QString::fromUtf8(c.staging)), box, heading, stateLine });
    }
    // The longest text of each sheet column of texts: its own width, or the shorter length of the screen
    // box that shows it (a form's box, the recipient's second name line, a third party's lines). A
    // longer text keeps its row out, never cut: the screen would show a cut text, and its save store it.
    // The columns whose values a reader of their own judges (TINs, state, ZIP and country codes, dates,
    // the boxes a BoxReader reads to their length) are left to it.
    struct TextColumn {
        int at;
        int length;
        QString heading;
    };
    std::vector<TextColumn> bounded;
    QSet<QString> ownReader { rc.state.toUpper(), rc.zip.toUpper(), rc.countryCode.toUpper() };
    // A third party's address on the form (the 1099-LTC insured's): its street, city, state and ZIP
    // code cells, the last two judged by the recipient's readers.
    struct ThirdPartyCell {
        int at = -1;
        QString heading;
    };
    std::vector<std::array<ThirdPartyCell, 4>> thirdParties;
    for (const ThirdPartyColumns& t : form.party.thirdParties) {
        std::array<ThirdPartyCell, 4> cells;
        const QString* const columns[] = { &t.address, &t.city, &t.state, &t.zip };
        bool any = false;
        for (size_t i = 0; i < cells.size(); ++i)
            for (const StagedColumn& c : form.appendFormColumns)
                if (!columns[i]->isEmpty()
                    && columns[i]->compare(QLatin1StringView(c.form), Qt::CaseInsensitive) == 0)
                    for (const ImportColumn& sheet : form.appendGroup.columns)
                        if (qstrcmp(sheet.name, c.staging) == 0) {
                            cells[i] = { staging.indexOf(QString::fromUtf8(c.staging)),
                                QString::fromUtf8(sheet.heading) };
                            any = true;
                        }
        if (!any)
            continue;
        for (size_t i = 2; i < cells.size(); ++i)
            if (cells[i].at >= 0)
                ownReader.insert(staging.columns().value(cells[i].at).toUpper());
        thirdParties.push_back(cells);
    }
    for (const StagedCheck& check : rules.checks)
        if (check.kind != StagedCheck::Required || check.length > 0)
            ownReader.insert(QString::fromUtf8(check.column).toUpper());
    for (const ReadColumn& c : read)
        if (c.box->kind != BoxKind::UpperText && c.box->kind != BoxKind::CodeList)
            ownReader.insert(staging.columns().value(c.at).toUpper());
    const auto bound = [&](const QString& staged, int length) {
        for (const ImportColumn& sheet : form.appendGroup.columns) {
            if (staged.compare(QLatin1StringView(sheet.name), Qt::CaseInsensitive) != 0)
                continue;
            const int at = staging.indexOf(staged);
            if (at < 0 || length <= 0)
                return;
            for (TextColumn& c : bounded)
                if (c.at == at) {
                    c.length = std::min(c.length, length);
                    return;
                }
            bounded.push_back({ at, length, QString::fromUtf8(sheet.heading) });
        }
    };
    for (const ImportColumn& sheet : form.appendGroup.columns)
        if ((sheet.kind == Kind::Text || sheet.kind == Kind::Upper)
            && !ownReader.contains(QString::fromUtf8(sheet.name).toUpper()))
            bound(QString::fromUtf8(sheet.name), sheet.width);
    for (const StagedColumn& c : form.appendFormColumns) {
        const Box* box = form.findBox(QString::fromUtf8(c.form));
        if (box && box->maxLength > 0
            && (box->kind == BoxKind::Text || box->kind == BoxKind::UpperText || box->kind == BoxKind::StateId
                || box->kind == BoxKind::CodeList)
            && !ownReader.contains(QString::fromUtf8(c.staging).toUpper()))
            bound(QString::fromUtf8(c.staging), box->maxLength);
    }
    // The party texts of the screen, judged as they are stored: the recipient's second name line at
    // its box's length, also where that length bounds only what is typed there (the import is no
    // typing), and a third party's lines.
    for (const PartyBoxLength& party : partyBoxLengths(form)) {
        const bool name2 = party.column.compare(form.party.name2, Qt::CaseInsensitive) == 0;
        if (party.typedOnly && !name2)
            continue;
        // The second name line at the e-file's length is judged with the recipient's other lines.
        if (name2 && party.typedOnly && party.length == form.captions.recipientLineLength)
            continue;
        QString staged = name2 ? rc.name2 : QString();
        for (const StagedColumn& c : form.appendFormColumns)
            if (party.column.compare(QLatin1StringView(c.form), Qt::CaseInsensitive) == 0)
                staged = QString::fromUtf8(c.staging);
        if (!staged.isEmpty() && !ownReader.contains(staged.toUpper()))
            bound(staged, party.length);
    }
    // Asked for on every row that gives an address: each column's heading is looked up once.
    QHash<QString, QString> headings;
    const auto headingOf = [&](const QString& column) {
        if (const auto known = headings.constFind(column); known != headings.cend())
            return *known;
        QString heading = column;
        for (const ImportColumn& sheet : form.appendGroup.columns)
            if (column.compare(QLatin1StringView(sheet.name), Qt::CaseInsensitive) == 0) {
                heading = QString::fromUtf8(sheet.heading);
                break;
            }
        return *headings.insert(column, heading);
    };
    const int middleAt = staging.indexOf(rc.middleName);
    const int suffixAt = staging.indexOf(rc.suffix);
    const int name2At = staging.indexOf(rc.name2);
    const RecipientColumns recipientAt = recipientColumns(form, staging);
    const int lineLength = form.captions.recipientLineLength;
    const int address2At = staging.indexOf(rc.address2);
    const int cityAt = staging.indexOf(rc.city);
    const int stateAt = staging.indexOf(rc.state);
    const int zipAt = staging.indexOf(rc.zip);
    const int provinceAt = staging.indexOf(rc.province);
    const int postalAt = staging.indexOf(rc.postalCode);
    const int countryAt = staging.indexOf(rc.countryCode);
    // The country list's codes where the sheet gives a country (a list that could not be read holds
    // none: a row naming a country is then refused, not stored abroad unjudged).
    const QSet<QString>& countries = input.countryCodes;
    // The country list's names, taken at the first row abroad, for the city lines read back.
    std::optional<QList<Country>> countryList;
    // Made once: each reader asked of a state takes it by reference.
    const std::function<bool(const QString&)> knownState
        = [&](const QString& code) { return input.knownState(code); };
    const std::function<bool(const QString&)> noStates;

    // The headings of the recipient's columns, looked up once.
    StagedRecipientColumns headed = rc;
    for (QString* c : { &headed.firstName, &headed.lastName, &headed.suffix, &headed.name2, &headed.address1,
             &headed.address2, &headed.city, &headed.state, &headed.zip, &headed.province, &headed.postalCode,
             &headed.countryCode })
        *c = headingOf(*c);

    int formatted = 0;
    for (Staging::Row& row : staging.rows) {
        if (row.removed)
            continue;
        ++formatted;
        // A cell that holds a formula without its value gives none: the row would be stored without
        // it, or refused for a box it seems to leave empty. It is refused for what it lacks, and its
        // other values wait until the workbook holds that one.
        if (!row.formulas.empty()) {
            for (const int at : row.formulas)
                refused.push_back({ &row, formulaNote(headingOf(staging.columns().value(at))) });
            row.removed = true;
            continue;
        }
        // A TIN is read without the blanks around it (a tab a copied cell brings among them): the checks
        // below judge the TIN the import stores.
        if (!tinColumn.isEmpty())
            staging.set(row, tinAt, trimTin(staging.value(row, tinAt)));
        for (const int c : otherTins)
            staging.set(row, c, trimTin(staging.value(row, c)));
        for (const int c : thirdPartyTins)
            if (c >= 0)
                staging.set(row, c, trimTin(staging.value(row, c)));
        // Each amount is read once: written as the import stores it, then judged as written (an
        // amount written so reads back as itself).
        for (const AmountColumn& c : judged) {
            // An empty cell is no amount and stays empty.
            if (staging.value(row, c.at).isEmpty())
                continue;
            QString amount = staging.value(row, c.at);
            const std::optional<QString> stored = amountText(amount);
            if (stored) {
                staging.set(row, c.at, *stored);
                amount = *stored;
            }
            if (amount.isEmpty())
                continue;
            // A number too large for cents ("1e308") is one no column holds.
            if (stored ? amount.size() > c.width : Cents::tooLarge(amount))
                refused.push_back({ &row, u"Amount too long: "_s + c.heading });
            else if (!stored)
                refused.push_back({ &row, u"Not an amount: "_s + c.heading });
            else if (c.box) {
                // The box's own reading: a sign only where its key rule takes one, and a zero kept
                // as the screen keeps a typed one.
                const BoxReading reading = readBox(form, *c.box, amount, taxyear::year);
                if (!reading.ok())
                    refused.push_back({ &row,
                        (reading.tooLong ? u"Amount too long: "_s : u"Amount below zero: "_s) + c.heading });
                else
                    staging.set(row, c.at, *reading.value);
            }
        }
        // A NUL ends the text early wherever it is written out (an export, a print, a C library), so
        // the row is refused rather than cut where nobody sees it.
        // Any other control character breaks a printed line or an exported cell, and an invisible one
        // hides in it: refused alike, named by its code.
        for (const auto& [at, heading] : sheetColumns) {
            // Nearly every text is printable ASCII, which holds neither: told in one pass, uncopied.
            if (at < 0 || printableAscii(row.values.at(at)))
                continue;
            const QString& text = row.values.at(at);
            if (text.contains(QChar(0)))
                refused.push_back({ &row, u"Holds a NUL character: "_s + heading });
            else if (BoxReader::hasControl(text))
                refused.push_back(
                    { &row, u"Holds "_s + BoxReader::unfitCharacter(text) + u": "_s + heading });
        }
        for (const ReadColumn& c : read) {
            const QString& text = staging.value(row, c.at);
            // An empty box reads empty whatever its kind.
            if (text.isEmpty())
                continue;
            const BoxReading reading
                = readBox(form, *c.box, text, taxyear::year, c.stateLine ? knownState : noStates);
            if (reading.ok())
                staging.set(row, c.at, *reading.value);
            else if (reading.tooLong && c.box->kind != BoxKind::UpperText && c.box->kind != BoxKind::CodeList)
                refused.push_back({ &row, u"Too long: "_s + c.heading });
            else if (!reading.tooLong && !BoxReader::hasControl(text))
                refused.push_back({ &row,
                    c.box->kind == BoxKind::Date ? notADate(c.heading) : readNote(c.box->kind) + c.heading });
        }
        for (const int c : marks)
            if (!staging.value(row, c).isEmpty())
                staging.set(row, c, vexa::vb::Trim(staging.value(row, c)).isEmpty() ? QString() : u"X"_s);
        for (const std::vector<int>& group : exclusive) {
            bool set = false;
            for (const int c : group) {
                if (set)
                    staging.set(row, c, {});
                set = set || !staging.value(row, c).isEmpty();
            }
        }

        if (context.nameLayout != NameLayout::Separate) {
            const QString delimiter = context.nameLayout == NameLayout::FirstSpaceLast ? u" "_s : u", "_s;
            const auto [head, tail] = cut(staging.value(row, firstAt), delimiter);
            const bool lastFirst = context.nameLayout == NameLayout::LastCommaFirst;
            staging.set(row, firstAt, lastFirst ? tail : head);
            staging.set(row, lastAt, lastFirst ? head : tail);
        }
        if (context.splitAddress) {
            const auto [street, rest] = cut(staging.value(row, address1At), u", "_s);
            const auto [city, rest2] = cut(rest, u", "_s);
            const auto [state, zip] = cut(cut(rest2, u", "_s).first, u" "_s);
            staging.set(row, address1At, street);
            staging.set(row, cityAt, city);
            staging.set(row, stateAt, state);
            staging.set(row, zipAt, zip);
        }
        // The middle initial as its box types it.
        staging.set(row, middleAt, BoxReader::middleInitial(staging.value(row, middleAt)));
        // The recipient's state and ZIP, given, as the recipient window and the save take them.
        const size_t refusedBefore = refused.size();
        if (const QString state = vexa::vb::UCase(vexa::vb::Trim(staging.value(row, stateAt)));
            !state.isEmpty()) {
            if (const std::optional<QString> read = AddressReader::state(state, knownState))
                staging.set(row, stateAt, *read);
            else
                refused.push_back({ &row, readNote(BoxKind::StateCode) + headed.state });
        }
        if (const QString zip = vexa::vb::Trim(staging.value(row, zipAt)); !zip.isEmpty()) {
            if (const std::optional<QString> read = AddressReader::zip(zip))
                staging.set(row, zipAt, *read);
            else
                refused.push_back({ &row, zipNote(headed.zip) });
        }
        // The country code: none, or "US", for an address in the United States (kept as none), else a
        // code of the country list, in capitals. A row gives one kind of address, not both.
        if (const std::optional<QString> code
            = ImportedAddressReader::countryCode(staging.value(row, countryAt), countries))
            staging.set(row, countryAt, *code);
        else
            refused.push_back({ &row, u"Not a country code: "_s + headed.countryCode });
        const bool partsRead = refused.size() == refusedBefore;
        QStringList home;
        QStringList abroad;
        for (const auto& [at, column] :
            { std::pair { stateAt, headed.state }, std::pair { zipAt, headed.zip } })
            if (!staging.value(row, at).isEmpty())
                home << column;
        for (const auto& [at, column] : { std::pair { provinceAt, headed.province },
                 std::pair { postalAt, headed.postalCode }, std::pair { countryAt, headed.countryCode } })
            if (!vexa::vb::Trim(staging.value(row, at)).isEmpty())
                abroad << column;
        if (const std::optional<QString> mixed
            = ImportedAddressReader::mixedKind(home, abroad, !staging.value(row, countryAt).isEmpty()))
            refused.push_back({ &row, *mixed });
        else if (partsRead) {
            // Whole or none: a part of an address would replace a held recipient's whole one, or give a
            // new one a city line no screen takes.
            const auto part = [&](int at, const QString& column) {
                return StagedAddressPart { staging.value(row, at), column };
            };
            if (!countryList && !staging.value(row, countryAt).isEmpty())
                countryList = input.countries;
            if (const std::optional<QString> fault = stagedAddressFault(
                    { part(address1At, headed.address1), part(address2At, headed.address2),
                        part(cityAt, headed.city), part(stateAt, headed.state), part(zipAt, headed.zip),
                        part(provinceAt, headed.province), part(postalAt, headed.postalCode),
                        part(countryAt, headed.countryCode) },
                    countryList.value_or(QList<Country>()), knownState))
                refused.push_back({ &row, *fault });
        }
        const QString phone = staging.value(row, phoneAt);
        if (!phone.isEmpty())
            staging.set(row, phoneAt, morvconst::FormatPhone(morvconst::RemoveDashes(phone)));
        if (!tinColumn.isEmpty())
            staging.set(row, tinAt, stagedTin(rules, staging.value(row, tinAt)));
        // A further SSN is read as the TIN is, without its regrouping: one given is well formed.
        for (const int c : otherTins) {
            const QString other = morvconst::SlashToDash(trimTin(staging.value(row, c)));
            staging.set(row, c, other);
            if (!acceptsFurtherSsn(other))
                refused.push_back({ &row, rules.tin.word + u" not in proper format"_s });
        }
        // Judged as stored: a whole name after its split, a telephone number laid out.
        for (const TextColumn& c : bounded)
            if (staging.value(row, c.at).size() > c.length)
                refused.push_back({ &row, tooLongNote(c.heading, c.length) });
        // The recipient's lines as his forms keep them, where the e-file takes them shorter than the
        // screen shows them: his address, once whole, is not stored to be refused at the e-file.
        // Cells short enough that no line of theirs can pass the length need no measuring: the
        // lines are read from them by dropping characters, never adding any, and a city line at home
        // adds three of its own.
        const auto size = [&](int at) { return staging.value(row, at).size(); };
        const bool shortLines = staging.value(row, countryAt).isEmpty() && size(name2At) <= lineLength
            && size(address1At) + 1 + size(address2At) <= lineLength
            && size(cityAt) + size(stateAt) + size(zipAt) + 3 <= lineLength;
        if (lineLength > 0 && !shortLines) {
            // The address is measured once it was read whole.
            const bool addressRead = refused.size() == refusedBefore;
            Recipient r = stagedRecipient(staging, recipientAt, row);
            for (const Country& c : countryList.value_or(QList<Country>()))
                if (c.code == r.countryCode)
                    r.countryName = c.name;
            QStringList streetCells { headed.address1 };
            if (!r.address2.isEmpty())
                streetCells << headed.address2;
            QStringList lineCells;
            for (const auto& [at, column] :
                { std::pair { cityAt, headed.city }, std::pair { stateAt, headed.state },
                    std::pair { zipAt, headed.zip }, std::pair { provinceAt, headed.province },
                    std::pair { postalAt, headed.postalCode }, std::pair { countryAt, headed.countryCode } })
                if (!staging.value(row, at).isEmpty())
                    lineCells << column;
            for (const QString& fault : recipientLineFaults(lineLength,
                     addressRead ? vexa::vb::Trim(r.address1 + u' ' + r.address2) : QString(), streetCells,
                     r.name2, headed.name2, addressRead ? cityLineOf(r) : QString(), lineCells))
                refused.push_back({ &row, fault });
        }
        // A character the recipient's name and address lines do not keep is left out, with a word.
        for (const auto& [at, column] : { std::pair { firstAt, headed.firstName },
                 std::pair { lastAt, headed.lastName }, std::pair { suffixAt, headed.suffix },
                 std::pair { name2At, headed.name2 }, std::pair { address1At, headed.address1 },
                 std::pair { address2At, headed.address2 }, std::pair { cityAt, headed.city } })
            if (const std::optional<QString> note = leftOutNote(staging.value(row, at), column))
                refused.push_back({ &row, *note, true });
        for (const std::array<ThirdPartyCell, 4>& cells : thirdParties) {
            const auto part = [&](const ThirdPartyCell& c) {
                return StagedAddressPart { staging.value(row, c.at), c.heading };
            };
            StagedAddress address;
            address.street1 = part(cells[0]);
            address.city = part(cells[1]);
            address.state = part(cells[2]);
            address.zip = part(cells[3]);
            const QStringList faults = thirdPartyAddressFaults(address, knownState);
            for (const QString& fault : faults)
                refused.push_back({ &row, fault });
            if (faults.isEmpty()) {
                staging.set(row, cells[2].at, address.state.value);
                staging.set(row, cells[3].at, address.zip.value);
            }
        }
    }
    return formatted;
}

TinGroups::TinGroups(std::vector<std::pair<QString, Staging::Row*>> rows, std::vector<bool> sameTin)
{
    // A sheet is mostly in TIN order, or holds a TIN's rows together: sorted only where it is not, and
    // then keeping each TIN's rows in their order.
    if (sameTin.size() != rows.size()) {
        std::stable_sort(
            rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sameTin.assign(rows.size(), false);
        for (size_t i = 1; i < rows.size(); ++i)
            sameTin[i] = rows[i].first == rows[i - 1].first;
    }
    m_order.reserve(rows.size());
    for (const auto& [tin, row] : rows)
        m_order.push_back(row);
    size_t from = 0;
    for (size_t i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && sameTin[i])
            continue;
        m_groups.push_back({ std::move(rows[from].first), std::span(m_order).subspan(from, i - from) });
        from = i;
    }
}

TinGroups groupByTin(const FormDescriptor& form, Staging& staging)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    if (tinColumn.isEmpty())
        return {};
    const int tinAt = staging.indexOf(tinColumn);
    std::vector<std::pair<QString, Staging::Row*>> rows;
    rows.reserve(staging.rows.size());
    // Whether the rows stand in TIN order, and where a TIN's rows begin, is told beside the TIN before
    // as each is read.
    std::vector<bool> sameTin;
    sameTin.reserve(staging.rows.size());
    bool inOrder = true;
    for (Staging::Row& row : staging.rows) {
        if (row.removed)
            continue;
        QString tin = vexa::vb::UCase(staging.value(row, tinAt));
        const int order = rows.empty() ? 1 : tin.compare(rows.back().first);
        inOrder = inOrder && order >= 0;
        sameTin.push_back(order == 0);
        rows.emplace_back(std::move(tin), &row);
    }
    if (!inOrder)
        sameTin.clear();
    return TinGroups(std::move(rows), std::move(sameTin));
}

void listRepeats(
    const FormDescriptor& form, const Staging& staging, const TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    for (const auto& [tin, rows] : groups) {
        if (rows.size() < 2)
            continue;
        for (Staging::Row* row : rows) {
            errors.add(*row, staging.value(*row, tinAt), form.appendRules.tin.repeatNote());
            row->removed = row->removed || form.appendRules.dropsRepeatedTins;
        }
    }
}

void listRefusedValues(const FormDescriptor& form, const Staging& staging,
    const std::vector<RefusedValue>& refused, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    for (const auto& [row, note, kept] : refused)
        errors.add(*row, staging.value(*row, tinAt), note);
}

void checkTins(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    for (auto& [tin, rows] : groups) {
        if (rows.front()->removed)
            continue;
        const QString tinText = staging.value(*rows.front(), tinAt);
        const QString fault = stagedTinFault(form.appendRules, tinText);
        if (fault.isEmpty())
            continue;
        for (Staging::Row* row : rows) {
            errors.add(*row, tinText, fault);
            row->removed = true;
        }
        errors.noteDuplicates(tinText, fault);
    }
}

void checkNames(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    const int firstAt = staging.indexOf(rc.firstName);
    const int lastAt = staging.indexOf(rc.lastName);
    const int name2At = staging.indexOf(rc.name2);
    const QString tinName = form.appendRules.tin.word;
    for (auto& [tin, rows] : groups) {
        // A TIN of one row has no other row to differ from.
        if (rows.size() < 2 || rows.front()->removed)
            continue;
        // Each later row is compared with the first row of its TIN.
        const Staging::Row& first = *rows.front();
        const auto fullName = [&](const Staging::Row& r) {
            return staging.value(r, firstAt) + u' ' + staging.value(r, lastAt);
        };
        QStringList faults;
        for (size_t i = 1; i < rows.size(); ++i) {
            QString fault;
            if (fullName(*rows[i]).compare(fullName(first), Qt::CaseInsensitive) != 0)
                fault = u"Same %1 with different First and Last Name"_s.arg(tinName);
            else if (staging.value(*rows[i], name2At)
                         .compare(staging.value(first, name2At), Qt::CaseInsensitive)
                != 0)
                fault = u"Same %1 with different Second Name"_s.arg(tinName);
            if (!fault.isEmpty() && !faults.contains(fault))
                faults << fault;
        }
        const QString tinText = staging.value(first, tinAt);
        for (const QString& fault : std::as_const(faults))
            for (const Staging::Row* row : rows)
                errors.add(*row, tinText, fault);
        if (!faults.isEmpty())
            errors.noteDuplicates(tinText, faults.front());
        if (!faults.isEmpty() && form.appendRules.dropsNameConflicts)
            for (Staging::Row* row : rows)
                row->removed = true;
    }
}

void checkHeldNames(const FormDescriptor& form, const JudgeInput& input, const Staging& staging,
    TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    if (tinColumn.isEmpty() || groups.empty())
        return;
    const QHash<QString, std::pair<QString, QString>>& held = input.heldNames;
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    const int firstAt = staging.indexOf(rc.firstName);
    const int lastAt = staging.indexOf(rc.lastName);
    const QString note
        = u"Same %1 with different First and Last Name; change the name in the recipient window first"_s.arg(
            form.appendRules.tin.word);
    for (auto& [tin, rows] : groups) {
        const auto his = held.constFind(tin);
        if (his == held.cend())
            continue;
        const QString first = cleanName(his->first);
        const QString last = cleanName(his->second);
        const auto differs = [](const QString& staged, const QString& stored) {
            return cleanName(staged).compare(stored, Qt::CaseInsensitive) != 0;
        };
        bool listed = false;
        for (Staging::Row* row : rows) {
            if (row->removed
                || (!differs(staging.value(*row, firstAt), first)
                    && !differs(staging.value(*row, lastAt), last)))
                continue;
            errors.add(*row, staging.value(*row, tinAt), note);
            row->removed = true;
            listed = true;
        }
        if (listed)
            errors.noteDuplicates(staging.value(*rows.front(), tinAt), note);
    }
}

void runStagedChecks(const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    struct Checked {
        const StagedCheck* check;
        int at;
        QString heading;
        int emptyAllowedAt; // the column whose value lets the checked one be empty, or -1
    };
    std::vector<Checked> checks;
    for (const StagedCheck& c : form.appendRules.checks) {
        QString heading;
        for (const ImportColumn& sheet : form.appendGroup.columns)
            if (qstrcmp(sheet.name, c.column) == 0)
                heading = QString::fromUtf8(sheet.heading);
        checks.push_back({ &c, staging.indexOf(QString::fromUtf8(c.column)), heading,
            c.emptyAllowedWhen ? staging.indexOf(QString::fromUtf8(c.emptyAllowedWhen)) : -1 });
    }
    if (checks.empty())
        return;
    for (auto& [tin, rows] : groups) {
        if (rows.front()->removed)
            continue;
        QString refused; // the TIN's first fault, which its repeat reports take
        for (Staging::Row* row : rows) {
            for (const auto& [check, at, heading, emptyAllowedAt] : checks) {
                QString value = staging.value(*row, at);
                // A value the row may go without is still judged when it is given.
                if (check->emptyAllowedWhen && vexa::vb::Trim(value).isEmpty()
                    && !staging.value(*row, emptyAllowedAt).isEmpty())
                    continue;
                const QString fault = stagedCheckFault(*check, value, heading);
                if (fault.isEmpty()) {
                    staging.set(*row, at, value);
                    continue;
                }
                errors.add(*row, staging.value(*row, tinAt), fault);
                if (refused.isEmpty())
                    refused = fault;
            }
        }
        if (refused.isEmpty())
            continue;
        for (Staging::Row* row : rows)
            row->removed = true;
        errors.noteDuplicates(staging.value(*rows.front(), tinAt), refused);
    }
}

std::optional<QString> sameAddress(const Recipient& first, const Recipient& later)
{
    const auto same
        = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (!same(first.address1, later.address1) || !same(first.address2, later.address2)
        || !same(first.city, later.city) || !same(first.state, later.state)
        || !same(first.province, later.province) || !same(first.postalCode, later.postalCode)
        || !same(first.countryCode, later.countryCode))
        return std::nullopt;
    // A ZIP+4 and its five digits are one ZIP code: the longer is kept.
    const QString& shorter = first.zip.size() <= later.zip.size() ? first.zip : later.zip;
    const QString& longer = first.zip.size() <= later.zip.size() ? later.zip : first.zip;
    if (shorter == longer || (shorter.size() == 5 && longer.startsWith(shorter)))
        return longer;
    return std::nullopt;
}

void keepOneAddressPerRecipient(
    const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    const RecipientColumns at = recipientColumns(form, staging);
    const int columns[]
        = { at.address1, at.address2, at.city, at.state, at.zip, at.province, at.postalCode, at.countryCode };
    const QString note = u"Another address than an earlier row of this %1"_s.arg(form.appendRules.tin.word);
    for (auto& [tin, rows] : groups) {
        if (rows.size() < 2)
            continue;
        Staging::Row* first = nullptr; // the first row that gives an address
        Recipient address;
        for (Staging::Row* row : rows) {
            if (row->removed)
                continue;
            const Recipient r = stagedRecipient(staging, at, *row);
            if (!givesAddress(r))
                continue;
            if (!first) {
                first = row;
                address = r;
                continue;
            }
            if (const std::optional<QString> zip = sameAddress(address, r)) {
                // The longer ZIP code goes with the address to every row.
                if (*zip != address.zip) {
                    address.zip = *zip;
                    staging.set(*first, at.zip, staging.value(*row, at.zip));
                }
                continue;
            }
            errors.add(*row, staging.value(*row, tinAt), note);
            row->removed = true;
        }
        if (!first)
            continue;
        // Every row of his carries the address, so his record takes it from whichever row comes first.
        for (Staging::Row* row : rows)
            if (!row->removed && row != first)
                for (const int c : columns)
                    staging.set(*row, c, staging.value(*first, c));
    }
}

void noteMissingAddresses(const FormDescriptor& form, const JudgeInput& input, const Staging& staging,
    const TinGroups& groups, ErrorList& errors)
{
    const int tinAt = staging.indexOf(columnOfKind(form, Kind::Tin));
    const int address1At = staging.indexOf(form.appendRules.recipient.address1);
    const QString note = noAddressNote();
    for (const auto& [tin, rows] : groups) {
        if (input.heldAddresses.contains(tin))
            continue;
        for (const Staging::Row* row : rows) {
            if (row->removed)
                continue;
            // A street of nothing but characters no address keeps is stored as none.
            const QString& street = staging.value(*row, address1At);
            if (street.isEmpty() || cleanName(street).isEmpty())
                errors.add(*row, staging.value(*row, tinAt), note);
        }
    }
}

void keepOnePerRecipient(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    const Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    if (!form.onePerRecipient || tinColumn.isEmpty())
        return;
    // An Overwrite removes the forms the payer has.
    const QSet<QString> none;
    const QSet<QString>* const held = context.mode == ImportMode::Add ? &input.tinsWithForms : &none;
    const QString note = form.appendRules.holderWord + u" already has a "_s + form.shownName;
    for (auto& [tin, rows] : groups) {
        bool hasOne = held->contains(tin);
        for (Staging::Row* row : rows) {
            if (row->removed)
                continue;
            if (!hasOne) {
                hasOne = true;
                continue;
            }
            errors.add(*row, staging.value(*row, tinAt), note);
            row->removed = true;
        }
    }
}

FormRowPlan planFormRows(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    const vexa::db::TableDef& formTable, std::vector<CodeNames> codeNames)
{
    const PartyColumns& party = form.party;
    FormRowPlan plan;
    // The payer's copy, the recipient's columns, then the staged boxes.
    const auto apostrophed = [](const QString& t) { return vexa::vb::Trim(morvconst::ApostropheToQuote(t)); };
    assignPayer(plan.payerCopy, party,
        { { PayerField::FederalId, context.payer.tin },
            // No telephone stays none: laid out, an empty number would read "(".
            { PayerField::Phone,
                vexa::vb::Trim(context.payer.phone).isEmpty() ? QString()
                                                              : morvconst::FormatPhone(context.payer.phone) },
            { PayerField::Name, apostrophed(context.payer.name) },
            { PayerField::Name2, apostrophed(context.payer.name2) },
            { PayerField::Address1, apostrophed(context.payer.address1) },
            { PayerField::Address2, apostrophed(context.payer.address2) },
            { PayerField::CityLine, apostrophed(context.payer.cityLine) } });
    QStringList& columns = plan.columns;
    columns = plan.payerCopy.columns;
    columns << u"COMPFEDID"_s << u"PERSID"_s << u"ID_CLIENT"_s << party.tinColumn << party.firstName
            << party.middleName << party.lastName << party.suffix;
    if (!party.name2.isEmpty())
        columns << party.name2;
    columns << party.address << party.cityLine;
    if (!party.account.isEmpty())
        columns << party.account;
    columns << party.finished;
    // A staged box no row fills is stored empty, as the boxes the sheet does not have: a constant of
    // the insert, not a value bound on every row (a sheet's boxes are mostly empty). A date column
    // keeps its NULL, so it stays a value.
    std::vector<const StagedColumn*> staged;
    QStringList unfilled;
    // The staging columns of the form's boxes that any row fills, in one pass over the rows that
    // stops when each is found: a column found is not looked at again.
    std::vector<char> filledAt(size_t(staging.columns().size()), 0);
    std::vector<int> toFind;
    for (const StagedColumn& c : form.appendFormColumns) {
        const int at = staging.indexOf(QString::fromUtf8(c.staging));
        if (at >= 0 && std::find(toFind.begin(), toFind.end(), at) == toFind.end())
            toFind.push_back(at);
    }
    // Each row's cells are looked at in their order in the row: most of a sheet's boxes are empty on
    // every row, so nearly every row is read whole, and read in order it streams from memory.
    std::sort(toFind.begin(), toFind.end());
    // The columns still to find are kept in order, in one pass over them a row.
    for (auto row = staging.rows.cbegin(); !toFind.empty() && row != staging.rows.cend(); ++row) {
        const QString* cells = row->values.constData();
        const qsizetype width = row->values.size();
        size_t kept = 0;
        for (const int at : toFind) {
            if (at < width && !cells[at].isEmpty())
                filledAt[size_t(at)] = 1;
            else
                toFind[kept++] = at;
        }
        toFind.resize(kept);
    }
    for (const StagedColumn& c : form.appendFormColumns) {
        const QString column = QString::fromUtf8(c.form);
        const vexa::db::FieldDef* field = formTable.field(column);
        const int at = staging.indexOf(QString::fromUtf8(c.staging));
        const bool filled = at >= 0 && filledAt[size_t(at)];
        if (!filled && !form.findDate(column) && !(field && field->Type == vexa::db::dbDate)) {
            unfilled << column;
            continue;
        }
        staged.push_back(&c);
        columns << column;
    }
    plan.codeNames = std::move(codeNames);
    for (const StagedCodeName& c : form.appendRules.codeNames)
        columns << QString::fromUtf8(c.form);
    for (const auto& [column, text] : form.appendRules.fixedValues)
        columns << QString::fromUtf8(column);
    QStringList blanks = unfilled;
    for (const QString& c : { party.voidMark, u"CORRECTED"_s, u"YEAR"_s })
        if (!c.isEmpty() && formTable.field(c) && !columns.contains(c, Qt::CaseInsensitive)
            && !blanks.contains(c, Qt::CaseInsensitive))
            blanks << c;
    // The screen's other boxes, as its save writes them empty (a date kept as a date stays NULL).
    for (const Box& box : form.boxes) {
        const DateBox* date = form.findDate(box.column);
        if (box.kind != BoxKind::Placeholder && !(date && date->storedAsDate) && formTable.field(box.column)
            && !columns.contains(box.column, Qt::CaseInsensitive)
            && !blanks.contains(box.column, Qt::CaseInsensitive))
            blanks << box.column;
    }
    columns << blanks;
    plan.blanks = blanks.size();
    for (const QString& c : columns) {
        plan.shownKeys << c.toUpper();
        plan.shownDates.push_back(form.findDate(c));
        plan.restores.push_back(form.restoresApostrophes(c));
    }
    for (const StagedColumn* c : staged) {
        plan.boxes.push_back(staging.indexOf(QString::fromUtf8(c->staging)));
        const vexa::db::FieldDef* field = formTable.field(QString::fromUtf8(c->form));
        plan.asDate.push_back(field && field->Type == vexa::db::dbDate);
        plan.dates.push_back(form.findDate(QString::fromUtf8(c->form)));
        plan.shown.push_back(form.findBox(QString::fromUtf8(c->form)));
    }
    return plan;
}

// One staged row's form row, in the plan's columns.
QVariantList formRowValues(const FormRowPlan& plan, const FormDescriptor& form, const Staging& staging,
    const Staging::Row& row, const Recipient& r, int payer, int persId, const QString& number)
{
    const PartyColumns& party = form.party;
    QVariantList params;
    params.reserve(plan.columns.size() - plan.blanks);
    params << plan.payerCopy.values;
    params << payer << persId << number << r.tin << r.first << r.middle << r.last << r.suffix;
    if (!party.name2.isEmpty())
        params << r.name2;
    // One street line joins the two, which nearly always means the first alone: then it is taken as
    // it stands, trimmed, rather than joined with a blank that the trimming cuts again.
    if (party.address.size() == 1)
        params << (r.address2.isEmpty() ? vexa::vb::Trim(r.address1)
                : r.address1.isEmpty()  ? vexa::vb::Trim(r.address2)
                                        : vexa::vb::Trim(r.address1 + u' ' + r.address2));
    else if (!party.address.isEmpty())
        params << r.address1 << r.address2;
    params << cityLineOf(r);
    if (!party.account.isEmpty())
        params << party.accountText(r.account);
    params << form.appendRules.finishedValue;
    for (size_t b = 0; b < plan.boxes.size(); ++b) {
        QString value = staging.value(row, plan.boxes[b]);
        // A box's column keeps what its save keeps there: by its apostrophe and comma rules, a date box's
        // as its save stores a date.
        if (const Box* box = plan.shown[b]) {
            if (box->has(ApostropheOnSave))
                value = morvconst::ApostropheToQuote(value);
            if (box->has(StripCommasOnSave))
                value = morvconst::RemoveCommas(value);
        }
        if (plan.dates[b]) {
            params << storedDate(*plan.dates[b], value);
            continue;
        }
        if (!plan.asDate[b]) {
            params << value;
            continue;
        }
        // A date column keeps a date, or nothing.
        const QDate date = QDate::fromString(value, u"MM/dd/yyyy"_s);
        params << (date.isValid() ? QVariant(date) : value.isEmpty() ? QVariant() : QVariant(value));
    }
    for (const CodeNames& c : plan.codeNames)
        params << c.names.value(staging.value(row, c.staged).trimmed().toUpper());
    for (const auto& [column, text] : form.appendRules.fixedValues)
        params << text;
    return params;
}

// A form row's values as the screen shows the stored form, into `values`. A pass over many rows keeps
// `values` and `last` (each column's stored text as last set) from row to row: a column is set again only
// where its text differs from the row before, and the columns every row shares (the payer's copy, the
// blanks) are set on the first row only.
namespace {

// Whether `text` is the number as a QVariant writes it, told without writing it.
bool writesNumber(qlonglong number, QStringView text)
{
    std::array<char16_t, 24> digits;
    size_t at = digits.size();
    qulonglong n = number < 0 ? 0 - qulonglong(number) : qulonglong(number);
    do {
        digits[--at] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n);
    if (number < 0)
        digits[--at] = u'-';
    return text == QStringView(digits.data() + at, qsizetype(digits.size() - at));
}

} // namespace

void shownValues(
    const FormRowPlan& plan, const QVariantList& params, FormValues& values, std::vector<QString>& last)
{
    const bool first = last.empty();
    if (first)
        last.resize(size_t(plan.shownKeys.size()));
    const qsizetype from = first ? 0 : plan.payerCopy.columns.size();
    const qsizetype to = first ? plan.shownKeys.size() : plan.shownKeys.size() - plan.blanks;
    static const QVariant blank { QString() };
    for (qsizetype i = from; i < to; ++i) {
        // The blanks stand after the row's values.
        const QVariant& param = i < params.size() ? params.at(i) : blank;
        QString& before = last[size_t(i)];
        // A column is compared as stored, before the screen's forms of it: the same stored text shows
        // the same, so a column unchanged from the row before is neither read again nor set.
        QString raw;
        const int type = param.typeId();
        if (type == QMetaType::QString) {
            const QString& text = *static_cast<const QString*>(param.constData());
            if (!first && text == before)
                continue;
            raw = text;
        } else if (type == QMetaType::Int || type == QMetaType::LongLong) {
            // The payer's and the recipient's numbers: the same on many rows running.
            const qlonglong n = type == QMetaType::Int ? *static_cast<const int*>(param.constData())
                                                       : *static_cast<const qlonglong*>(param.constData());
            if (!first && writesNumber(n, before))
                continue;
            raw = QString::number(n);
        } else {
            raw = type == QMetaType::QDate ? param.toDate().toString(Qt::ISODate) : param.toString();
            if (!first && raw == before)
                continue;
        }
        if (const DateBox* date = plan.shownDates[size_t(i)])
            values.set(plan.shownKeys.at(i), shownDate(*date, raw));
        else if (plan.restores[size_t(i)] && raw.contains(u'"'))
            values.set(plan.shownKeys.at(i), QString(raw).replace(u'"', u'\''));
        else
            values.set(plan.shownKeys.at(i), raw);
        before = std::move(raw);
    }
}

void checkAsSaved(const FormDescriptor& form, const ImportContext& context, const JudgeInput& input,
    Staging& staging, TinGroups& groups, ErrorList& errors, SaveCheck check, const FormRules* rules)
{
    if (!check)
        return;
    // The append stores the rows in this plan's columns.
    const auto plan = std::make_shared<const FormRowPlan>(
        planFormRows(form, context, staging, input.formTable, input.codeNames));
    staging.plan = plan;
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = staging.indexOf(tinColumn);
    const std::vector<int> upper = staging.indexesOf(columnsOfKind(form, Kind::Upper));
    const RecipientColumns at = recipientColumns(form, staging);
    FormRecords::SaveRequest request;
    request.mode = FormRecords::SaveRequest::NewRecipient;
    request.values.key.companyId = context.companyId;
    // The street and city line are the append's own, composed from the row's address columns: not
    // typed on a screen.
    request.cityLineTyped = false;
    request.streetTyped = false;
    std::vector<QString> shownBefore;
    Staging::Row stored;
    for (auto& [tin, rows] : groups) {
        for (Staging::Row* row : rows) {
            if (row->removed)
                continue;
            // The row as the append stores it, then as the screen shows the stored form. Its values are
            // copied only where the upper-casing changes one: nearly every code is in capitals already,
            // and a copy would count each of the row's texts up and down again.
            const Staging::Row* judged = row;
            for (const int c : upper) {
                const QString& given = staging.value(*row, c);
                QString capitals = vexa::vb::UCase(given);
                // A text the upper-casing leaves alone comes back shared (or both are empty).
                if (capitals.constData() == given.constData() && capitals.size() == given.size())
                    continue;
                if (judged == row) {
                    stored.values = row->values;
                    judged = &stored;
                }
                staging.set(stored, c, capitals);
            }
            Recipient r = stagedRecipient(staging, at, *judged);
            r.countryName = input.countryName(r.countryCode);
            const QVariantList params
                = formRowValues(*plan, form, staging, *judged, r, context.companyId, 0, u"1"_s);
            request.tinIsSsn = r.tin.size() != 10;
            shownValues(*plan, params, request.values, shownBefore);
            const std::optional<QString> refusal = check(form, request);
            if (!refusal) {
                // The test reads the form's boxes, which the append stores as they stand here.
                if (rules)
                    row->finished = rules->isFinished(form, request.values);
                row->recipient = std::move(r);
                row->formRow = params;
                continue;
            }
            // The error list keeps one line of the save's message.
            errors.add(*row, staging.value(*row, tinAt), refusal->simplified());
            row->removed = true;
        }
    }
}

} // namespace append

} // namespace vexa::forms
