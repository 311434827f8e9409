#include "forms/records/FormAppend.h"

#include "forms/core/BoxReaders.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormAppendSteps.h"
#include "forms/records/TinReader.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/TaxYear.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/Cents.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PartyPropagation.h"
#include "forms/records/Person.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"
#include "platform/workbook/Workbook.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

namespace vexa::forms {

using append::ErrorList;
using append::KnownRecipient;
using append::Recipient;
using append::RecipientColumns;
using append::Staging;

ImportResult ImportResult::databaseFailed(const QString& message)
{
    return failed(WriteFailure::message(message, u"Nothing was imported."_s));
}

namespace {

const QString kPayerColumn = u"COMPFEDID"_s;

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
    const std::optional<qint64> cents = Cents::read(text);
    if (!cents)
        return std::nullopt;
    return Cents::format(*cents, Cents::plain);
}

// The rows from `from` to the sheet's last that hold any text in the first `columns` columns: forms a
// record count left out.
int formsBelow(const vexa::wb::Sheet& sheet, int from, int columns)
{
    int forms = 0;
    for (int r = from; r <= sheet.rowCount(); ++r)
        for (int c = 1; c <= columns; ++c)
            if (!sheet.text(r, c).trimmed().isEmpty()) {
                ++forms;
                break;
            }
    return forms;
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

QString notADate(const QString& heading)
{
    // A date cell is read as the sheet shows it: the note says which way to show it.
    return u"Not a date: %1 (show the column as mm/dd/yyyy)"_s.arg(heading);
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
        value = BoxReader::dateText(*date);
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
    const auto given = [](const StagedAddressPart& part) { return !vexa::vb::Trim(part.value).isEmpty(); };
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
    const auto given = [](const StagedAddressPart& part) { return !vexa::vb::Trim(part.value).isEmpty(); };
    const StagedAddressPart* const all[] = { &address.street1, &address.street2, &address.city,
        &address.state, &address.zip, &address.province, &address.postalCode, &address.countryCode };
    if (std::none_of(std::begin(all), std::end(all), [&](const StagedAddressPart* p) { return given(*p); }))
        return std::nullopt;
    const bool abroad = given(address.countryCode);
    QList<const StagedAddressPart*> needed { &address.street1, &address.city };
    if (abroad)
        needed << &address.countryCode;
    else
        needed << &address.state << &address.zip;
    if (const std::optional<QString> whole = wholeAddressInStreet(address))
        return whole;
    QStringList missing;
    for (const StagedAddressPart* part : needed)
        if (!given(*part))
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
    const QString kept = morvconst::RemoveIllegalCharacters(text);
    if (kept.size() == text.size())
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
    const auto given = [](const StagedAddressPart& part) { return !vexa::vb::Trim(part.value).isEmpty(); };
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

namespace {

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

ImportResult failure(const QString& what)
{
    return ImportResult::databaseFailed(what);
}

const QString kStageFailed
    = u"The workbook's rows could not be staged for the import. Nothing was imported."_s;
const QString kCleanFailed = u"The staged rows could not be checked. Nothing was imported."_s;
const QString kAppendFailed = u"The imported forms could not be saved. The payer's forms are as they were."_s;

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

QString cleanName(const QString& text)
{
    return vexa::vb::Trim(morvconst::RemoveIllegalCharacters(morvconst::ApostropheToQuote(text)));
}

// The payer's forms of the type by their recipients' TINs, upper-cased.
std::optional<QSet<QString>> tinsWithForms(const FormDescriptor& form, int payer)
{
    QSet<QString> tins;
    if (!DbRoutines::readSnap(
            u"SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?"_s.arg(
                vexa::db::quoteIdent(form.party.tinColumn), vexa::db::quoteIdent(form.table)),
            { payer }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    tins.insert(rs.value(0).toString().toUpper());
            }))
        return std::nullopt;
    return tins;
}

// Defined with the append's recipients below.
bool givesAddress(const Recipient& r);
QString cityLineOf(const Recipient& r);

} // namespace

namespace append {

void dropRowsWithoutTin(const FormDescriptor& form, Staging& staging)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const int tinAt = tinColumn.isEmpty() ? -1 : staging.indexOf(tinColumn);
    const std::vector<int> amounts = staging.indexesOf(columnsOfKind(form, Kind::Amount));
    // Lone zeros go before the rows without a TIN do, where the form keeps a zero as no amount.
    for (Staging::Row& row : staging.rows) {
        for (const int c : amounts)
            if (form.amountRule.zeroIsEmpty && staging.value(row, c) == u"0")
                staging.set(row, c, {});
        row.removed = !tinColumn.isEmpty() && staging.value(row, tinAt).isEmpty();
    }
}

int formatRows(const FormDescriptor& form, const ImportContext& context, Staging& staging,
    std::vector<RefusedValue>& refused)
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
                    && columns[i]->compare(QString::fromUtf8(c.form), Qt::CaseInsensitive) == 0)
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
            if (staged.compare(QString::fromUtf8(sheet.name), Qt::CaseInsensitive) != 0)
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
            if (party.column.compare(QString::fromUtf8(c.form), Qt::CaseInsensitive) == 0)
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
            if (column.compare(QString::fromUtf8(sheet.name), Qt::CaseInsensitive) == 0) {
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
    // The country list's codes, read once where the sheet gives a country (a list that cannot be read
    // takes none: a row naming a country is then refused, not stored abroad unjudged).
    const QSet<QString> countries
        = countryAt >= 0 ? ImportedAddressReader::countryCodes().value_or(QSet<QString>()) : QSet<QString>();
    // The country list's names, read at the first row abroad, for the city lines read back.
    std::optional<QList<Country>> countryList;
    QHash<QString, bool> states; // the States table's answers, asked once a code
    const auto knownState = [&](const QString& code) {
        auto it = states.find(code);
        if (it == states.end())
            it = states.insert(code, FormRecords::knownState(code));
        return *it;
    };

    int formatted = 0;
    for (Staging::Row& row : staging.rows) {
        if (row.removed)
            continue;
        ++formatted;
        // Each amount is read once: written as the import stores it, then judged as written (an
        // amount written so reads back as itself).
        for (const AmountColumn& c : judged) {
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
        // Any other control character breaks a printed line or an exported cell: refused alike.
        for (const auto& [at, heading] : sheetColumns) {
            const QString text = staging.value(row, at);
            if (text.contains(QChar(0)))
                refused.push_back({ &row, u"Holds a NUL character: "_s + heading });
            else if (BoxReader::hasControl(text))
                refused.push_back({ &row, u"Holds a control character: "_s + heading });
        }
        for (const ReadColumn& c : read) {
            const QString text = staging.value(row, c.at);
            const BoxReading reading = readBox(form, *c.box, text, taxyear::year,
                c.stateLine ? std::function<bool(const QString&)>(knownState) : nullptr);
            if (reading.ok())
                staging.set(row, c.at, *reading.value);
            else if (reading.tooLong && c.box->kind != BoxKind::UpperText && c.box->kind != BoxKind::CodeList)
                refused.push_back({ &row, u"Too long: "_s + c.heading });
            else if (!reading.tooLong && !BoxReader::hasControl(text))
                refused.push_back({ &row,
                    c.box->kind == BoxKind::Date ? notADate(c.heading) : readNote(c.box->kind) + c.heading });
        }
        for (const int c : marks)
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
            staging.set(row, rc.city, city);
            staging.set(row, rc.state, state);
            staging.set(row, rc.zip, zip);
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
                refused.push_back({ &row, readNote(BoxKind::StateCode) + headingOf(rc.state) });
        }
        if (const QString zip = vexa::vb::Trim(staging.value(row, zipAt)); !zip.isEmpty()) {
            if (const std::optional<QString> read = AddressReader::zip(zip))
                staging.set(row, zipAt, *read);
            else
                refused.push_back({ &row, zipNote(headingOf(rc.zip)) });
        }
        // The country code: none, or "US", for an address in the United States (kept as none), else a
        // code of the country list, in capitals. A row gives one kind of address, not both.
        if (const std::optional<QString> code
            = ImportedAddressReader::countryCode(staging.value(row, countryAt), countries))
            staging.set(row, countryAt, *code);
        else
            refused.push_back({ &row, u"Not a country code: "_s + headingOf(rc.countryCode) });
        const bool partsRead = refused.size() == refusedBefore;
        QStringList home;
        QStringList abroad;
        for (const auto& [at, column] : { std::pair { stateAt, rc.state }, std::pair { zipAt, rc.zip } })
            if (!staging.value(row, at).isEmpty())
                home << headingOf(column);
        for (const auto& [at, column] : { std::pair { provinceAt, rc.province },
                 std::pair { postalAt, rc.postalCode }, std::pair { countryAt, rc.countryCode } })
            if (!vexa::vb::Trim(staging.value(row, at)).isEmpty())
                abroad << headingOf(column);
        if (const std::optional<QString> mixed
            = ImportedAddressReader::mixedKind(home, abroad, !staging.value(row, countryAt).isEmpty()))
            refused.push_back({ &row, *mixed });
        else if (partsRead) {
            // Whole or none: a part of an address would replace a held recipient's whole one, or give a
            // new one a city line no screen takes.
            const auto part = [&](int at, const QString& column) {
                return StagedAddressPart { staging.value(row, at), headingOf(column) };
            };
            if (!countryList && !staging.value(row, countryAt).isEmpty())
                countryList = CityLineReader::countries();
            if (const std::optional<QString> fault = stagedAddressFault(
                    { part(address1At, rc.address1), part(address2At, rc.address2), part(cityAt, rc.city),
                        part(stateAt, rc.state), part(zipAt, rc.zip), part(provinceAt, rc.province),
                        part(postalAt, rc.postalCode), part(countryAt, rc.countryCode) },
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
            const QString other = morvconst::SlashToDash(vexa::vb::Trim(staging.value(row, c)));
            staging.set(row, c, other);
            if (!acceptsFurtherSsn(other))
                refused.push_back({ &row, rules.tin.word + u" not in proper format"_s });
        }
        // Judged as stored: a whole name after its split, a telephone number laid out.
        for (const TextColumn& c : bounded)
            if (staging.value(row, c.at).size() > c.length)
                refused.push_back({ &row, u"Too long: "_s + c.heading });
        // The recipient's lines as his forms keep them, where the e-file takes them shorter than the
        // screen shows them: his address, once whole, is not stored to be refused at the e-file.
        if (lineLength > 0) {
            // The address is measured once it was read whole.
            const bool addressRead = refused.size() == refusedBefore;
            Recipient r = stagedRecipient(staging, recipientAt, row);
            for (const Country& c : countryList.value_or(QList<Country>()))
                if (c.code == r.countryCode)
                    r.countryName = c.name;
            QStringList streetCells { headingOf(rc.address1) };
            if (!r.address2.isEmpty())
                streetCells << headingOf(rc.address2);
            QStringList lineCells;
            for (const auto& [at, column] : { std::pair { cityAt, rc.city }, std::pair { stateAt, rc.state },
                     std::pair { zipAt, rc.zip }, std::pair { provinceAt, rc.province },
                     std::pair { postalAt, rc.postalCode }, std::pair { countryAt, rc.countryCode } })
                if (!staging.value(row, at).isEmpty())
                    lineCells << headingOf(column);
            for (const QString& fault : recipientLineFaults(lineLength,
                     addressRead ? vexa::vb::Trim(r.address1 + u' ' + r.address2) : QString(), streetCells,
                     r.name2, headingOf(rc.name2), addressRead ? cityLineOf(r) : QString(), lineCells))
                refused.push_back({ &row, fault });
        }
        // A character the recipient's name and address lines do not keep is left out, with a word.
        for (const auto& [at, column] : { std::pair { firstAt, rc.firstName },
                 std::pair { lastAt, rc.lastName }, std::pair { suffixAt, rc.suffix },
                 std::pair { name2At, rc.name2 }, std::pair { address1At, rc.address1 },
                 std::pair { address2At, rc.address2 }, std::pair { cityAt, rc.city } })
            if (const std::optional<QString> note = leftOutNote(staging.value(row, at), headingOf(column)))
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

TinGroups groupByTin(const FormDescriptor& form, Staging& staging)
{
    TinGroups byTin;
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    if (tinColumn.isEmpty())
        return byTin;
    const int tinAt = staging.indexOf(tinColumn);
    for (Staging::Row& row : staging.rows)
        if (!row.removed)
            byTin[staging.value(row, tinAt).toUpper()].push_back(&row);
    return byTin;
}

bool listRepeats(
    const FormDescriptor& form, const Staging& staging, const TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    for (const auto& [tin, rows] : groups) {
        if (rows.size() < 2)
            continue;
        for (Staging::Row* row : rows) {
            if (!errors.add(*row, staging.value(*row, tinColumn), form.appendRules.tin.repeatNote()))
                return false;
            row->removed = row->removed || form.appendRules.dropsRepeatedTins;
        }
    }
    return true;
}

bool listRefusedValues(const FormDescriptor& form, const Staging& staging,
    const std::vector<RefusedValue>& refused, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    for (const auto& [row, note, kept] : refused)
        if (!errors.add(*row, staging.value(*row, tinColumn), note))
            return false;
    return true;
}

bool checkTins(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    for (auto& [tin, rows] : groups) {
        if (rows.front()->removed)
            continue;
        const QString tinText = staging.value(*rows.front(), tinColumn);
        const QString fault = stagedTinFault(form.appendRules, tinText);
        if (fault.isEmpty())
            continue;
        for (Staging::Row* row : rows) {
            if (!errors.add(*row, tinText, fault))
                return false;
            row->removed = true;
        }
        if (!errors.noteDuplicates(tinText, fault))
            return false;
    }
    return true;
}

bool checkNames(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    const int firstAt = staging.indexOf(rc.firstName);
    const int lastAt = staging.indexOf(rc.lastName);
    const QString tinName = form.appendRules.tin.word;
    for (auto& [tin, rows] : groups) {
        if (rows.front()->removed)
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
            else if (staging.value(*rows[i], rc.name2)
                         .compare(staging.value(first, rc.name2), Qt::CaseInsensitive)
                != 0)
                fault = u"Same %1 with different Second Name"_s.arg(tinName);
            if (!fault.isEmpty() && !faults.contains(fault))
                faults << fault;
        }
        const QString tinText = staging.value(first, tinColumn);
        for (const QString& fault : faults)
            for (const Staging::Row* row : rows)
                if (!errors.add(*row, tinText, fault))
                    return false;
        if (!faults.isEmpty() && !errors.noteDuplicates(tinText, faults.front()))
            return false;
        if (!faults.isEmpty() && form.appendRules.dropsNameConflicts)
            for (Staging::Row* row : rows)
                row->removed = true;
    }
    return true;
}

bool checkHeldNames(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    if (tinColumn.isEmpty() || groups.empty())
        return true;
    // The first and last name of each staged TIN the payer holds (a TIN held twice: the lower number's,
    // as the append takes it).
    QSet<QString> staged;
    for (const auto& [tin, rows] : groups)
        staged.insert(tin);
    const std::optional<KnownRecipients> known = knownRecipients(context.companyId, &staged);
    if (!known)
        return false;
    QHash<QString, std::pair<QString, QString>> held;
    for (auto it = known->cbegin(); it != known->cend(); ++it)
        held.insert(it.key(), { cleanName(it->held.first), cleanName(it->held.last) });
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
        const auto differs = [](const QString& staged, const QString& stored) {
            return cleanName(staged).compare(stored, Qt::CaseInsensitive) != 0;
        };
        bool listed = false;
        for (Staging::Row* row : rows) {
            if (row->removed
                || (!differs(staging.value(*row, firstAt), his->first)
                    && !differs(staging.value(*row, lastAt), his->second)))
                continue;
            if (!errors.add(*row, staging.value(*row, tinColumn), note))
                return false;
            row->removed = true;
            listed = true;
        }
        if (listed && !errors.noteDuplicates(staging.value(*rows.front(), tinColumn), note))
            return false;
    }
    return true;
}

bool runStagedChecks(const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    struct Checked {
        const StagedCheck* check;
        int at;
        QString heading;
    };
    std::vector<Checked> checks;
    for (const StagedCheck& c : form.appendRules.checks) {
        QString heading;
        for (const ImportColumn& sheet : form.appendGroup.columns)
            if (qstrcmp(sheet.name, c.column) == 0)
                heading = QString::fromUtf8(sheet.heading);
        checks.push_back({ &c, staging.indexOf(QString::fromUtf8(c.column)), heading });
    }
    if (checks.empty())
        return true;
    for (auto& [tin, rows] : groups) {
        if (rows.front()->removed)
            continue;
        QString refused; // the TIN's first fault, which its repeat reports take
        for (Staging::Row* row : rows) {
            for (const auto& [check, at, heading] : checks) {
                QString value = staging.value(*row, at);
                // A value the row may go without is still judged when it is given.
                if (check->emptyAllowedWhen && vexa::vb::Trim(value).isEmpty()
                    && !staging.value(*row, staging.indexOf(QString::fromUtf8(check->emptyAllowedWhen)))
                            .isEmpty())
                    continue;
                const QString fault = stagedCheckFault(*check, value, heading);
                if (fault.isEmpty()) {
                    staging.set(*row, at, value);
                    continue;
                }
                if (!errors.add(*row, staging.value(*row, tinColumn), fault))
                    return false;
                if (refused.isEmpty())
                    refused = fault;
            }
        }
        if (refused.isEmpty())
            continue;
        for (Staging::Row* row : rows)
            row->removed = true;
        if (!errors.noteDuplicates(staging.value(*rows.front(), tinColumn), refused))
            return false;
    }
    return true;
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

bool keepOneAddressPerRecipient(
    const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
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
            if (!errors.add(*row, staging.value(*row, tinColumn), note))
                return false;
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
    return true;
}

bool keepOnePerRecipient(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    TinGroups& groups, ErrorList& errors)
{
    const QString tinColumn = columnOfKind(form, Kind::Tin);
    if (!form.onePerRecipient || tinColumn.isEmpty())
        return true;
    std::optional<QSet<QString>> held = context.mode == ImportMode::Add
        ? tinsWithForms(form, context.companyId)
        : std::optional<QSet<QString>>(QSet<QString>());
    if (!held)
        return false;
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
            if (!errors.add(*row, staging.value(*row, tinColumn), note))
                return false;
            row->removed = true;
        }
    }
    return true;
}

} // namespace append

namespace {

} // namespace

namespace append {

// The names a code list gives its codes (upper-cased), for one staged code column.
struct CodeNames {
    int staged; // the staged code
    QHash<QString, QString> names;
};

} // namespace append

namespace {

using append::CodeNames;

// Nothing when a list could not be read.
std::optional<std::vector<CodeNames>> codeNameLists(const FormDescriptor& form, const Staging& staging)
{
    std::vector<CodeNames> lists;
    for (const StagedCodeName& c : form.appendRules.codeNames) {
        CodeNames list { staging.indexOf(QString::fromUtf8(c.staging)), {} };
        const bool filtered = !c.filterColumn.isEmpty();
        const QString where
            = filtered ? u" WHERE %1 = ?"_s.arg(vexa::db::quoteIdent(c.filterColumn)) : QString();
        if (!DbRoutines::readSnap(
                u"SELECT %1, %2 FROM %3%4"_s.arg(vexa::db::quoteIdent(c.codeColumn),
                    vexa::db::quoteIdent(c.nameColumn), vexa::db::quoteIdent(c.table), where),
                filtered ? QVariantList { c.filterValue } : QVariantList {}, [&](vexa::db::Recordset& rs) {
                    for (; !rs.Eof(); rs.MoveNext()) {
                        const QString code = rs.value(0).toString().trimmed().toUpper();
                        if (!list.names.contains(code))
                            list.names.insert(code, rs.value(1).toString());
                    }
                }))
            return std::nullopt;
        lists.push_back(std::move(list));
    }
    return lists;
}

} // namespace

namespace append {

// The form rows an import writes: their columns, the payer's copy every row carries, and where each
// row's boxes come from.
struct FormRowPlan {
    Assignments payerCopy;
    QStringList columns;
    std::vector<int> boxes; // the staged column of each form column, or -1
    std::vector<bool> asDate; // the form column keeps a date, not its text
    std::vector<const DateBox*> dates; // the form's date box of the column, as its save stores it
    std::vector<const Box*> shown; // the form's box of the column, whose save rules the value takes
    std::vector<CodeNames> codeNames;
    // The last columns, stored empty rather than left NULL: the insert writes them as constants, and
    // a row's values stop before them.
    qsizetype blanks = 0;
    // Per column, looked up once for every row: its name as the shown values key it, its date box,
    // and whether the screen shows its stored text with the apostrophes back.
    QStringList shownKeys;
    std::vector<const DateBox*> shownDates;
    std::vector<bool> restores;
};

} // namespace append

namespace {

using append::FormRowPlan;

// Nothing when a code list could not be read.
std::optional<FormRowPlan> planFormRows(
    const FormDescriptor& form, const ImportContext& context, const Staging& staging)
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
    const vexa::db::TableDef formTable = dbObj().GetDBHandle()->tableDef(form.table);
    // A staged box no row fills is stored empty, as the boxes the sheet does not have: a constant of
    // the insert, not a value bound on every row (a sheet's boxes are mostly empty). A date column
    // keeps its NULL, so it stays a value.
    std::vector<const StagedColumn*> staged;
    QStringList unfilled;
    // The staging columns any row fills, in one pass over the rows.
    std::vector<char> filledAt(size_t(staging.columns().size()), 0);
    qsizetype toFind = staging.columns().size();
    for (const Staging::Row& row : staging.rows) {
        for (qsizetype i = 0; i < row.values.size(); ++i)
            if (!filledAt[size_t(i)] && !row.values.at(i).isEmpty()) {
                filledAt[size_t(i)] = 1;
                --toFind;
            }
        if (toFind == 0)
            break;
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
    std::optional<std::vector<CodeNames>> codeNames = codeNameLists(form, staging);
    if (!codeNames)
        return std::nullopt;
    plan.codeNames = std::move(*codeNames);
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

// The country list's names by code, each code asked once in an import.
class CountryNames {
public:
    QString operator()(const QString& code)
    {
        if (code.isEmpty())
            return {};
        auto it = names_.find(code);
        if (it == names_.end())
            it = names_.insert(code,
                DbRoutines::scalar(u"SELECT CountryName FROM SSA_Country WHERE CountryCode = ?"_s, { code })
                    .toString());
        return *it;
    }

private:
    QHash<QString, QString> names_;
};

// The recipient's city line as his form rows keep it, composed by the city line reader as the recipient
// window and a form's save write it: at home (no country code) "City, ST 12345", abroad "City, Province,
// Postal code Country" whichever parts are empty; the whole line by the apostrophe rule, as a save writes
// it. A recipient without a city line part has none: an empty line, never the bare comma.
QString cityLineOf(const Recipient& r)
{
    if (r.city.isEmpty() && r.state.isEmpty() && r.zip.isEmpty() && r.province.isEmpty()
        && r.postalCode.isEmpty() && r.countryCode.isEmpty())
        return {};
    CityLineReading reading;
    reading.abroad = !r.countryCode.isEmpty();
    reading.city = r.city;
    reading.state = r.state;
    reading.zip = r.zip;
    reading.province = r.province;
    reading.postalCode = r.postalCode;
    reading.country = { r.countryName, r.countryCode };
    return vexa::vb::Trim(morvconst::ApostropheToQuote(CityLineReader::line(reading)));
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
    if (party.address.size() == 1)
        params << vexa::vb::Trim(r.address1 + u' ' + r.address2);
    else if (!party.address.isEmpty())
        params << r.address1 << r.address2;
    params << cityLineOf(r);
    if (!party.account.isEmpty())
        params << QString(r.account).remove(u'\'');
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
// `values` and `last` (each column's text as last set) from row to row: a column is set again only
// where its text differs from the row before, and the columns every row shares (the payer's copy, the
// blanks) are set on the first row only.
void shownValues(
    const FormRowPlan& plan, const QVariantList& params, FormValues& values, std::vector<QString>& last)
{
    const bool first = last.empty();
    if (first)
        last.resize(size_t(plan.shownKeys.size()));
    const qsizetype from = first ? 0 : plan.payerCopy.columns.size();
    const qsizetype to = first ? plan.shownKeys.size() : plan.shownKeys.size() - plan.blanks;
    for (qsizetype i = from; i < to; ++i) {
        // The blanks stand after the row's values.
        static const QVariant blank { QString() };
        const QVariant& param = i < params.size() ? params.at(i) : blank;
        QString text
            = param.typeId() == QMetaType::QDate ? param.toDate().toString(Qt::ISODate) : param.toString();
        if (const DateBox* date = plan.shownDates[size_t(i)])
            text = shownDate(*date, text);
        else if (plan.restores[size_t(i)] && text.contains(u'"'))
            text.replace(u'"', u'\'');
        QString& before = last[size_t(i)];
        if (!first && text == before)
            continue;
        values.set(plan.shownKeys.at(i), text);
        before = text;
    }
}

} // namespace

namespace append {

bool checkAsSaved(const FormDescriptor& form, const ImportContext& context, Staging& staging,
    TinGroups& groups, ErrorList& errors, SaveCheck check, const FormRules* rules)
{
    if (!check)
        return true;
    std::optional<FormRowPlan> planned = planFormRows(form, context, staging);
    if (!planned)
        return false;
    // The append stores the rows in this plan's columns.
    const auto plan = std::make_shared<const FormRowPlan>(std::move(*planned));
    staging.plan = plan;
    const QString tinColumn = columnOfKind(form, Kind::Tin);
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
    CountryNames countryName;
    const FormRecords::KnownStatesMemo states;
    for (auto& [tin, rows] : groups) {
        for (Staging::Row* row : rows) {
            if (row->removed)
                continue;
            // The row as the append stores it, then as the screen shows the stored form.
            Staging::Row stored = *row;
            for (const int c : upper)
                staging.set(stored, c, vexa::vb::UCase(staging.value(stored, c)));
            Recipient r = stagedRecipient(staging, at, stored);
            r.countryName = countryName(r.countryCode);
            const QVariantList params
                = formRowValues(*plan, form, staging, stored, r, context.companyId, 0, u"1"_s);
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
            if (!errors.add(*row, staging.value(*row, tinColumn), refusal->simplified()))
                return false;
            row->removed = true;
        }
    }
    return true;
}

} // namespace append

namespace {

// Puts the staged rows right in memory, lists the faulty recipients and writes the rows back:
//  - amounts: a lone "0" becomes empty (unless the form keeps zeros), a number is written with two
//    decimals and no separators; marks that hold more than blanks become "X", and of an exclusive
//    group the first set stays; rows without a TIN go (before they are counted);
//  - whole names and addresses are split when the user says the sheet holds them so; telephone
//    numbers take the program's layout; "/" in a TIN becomes "-", and where the import takes an SSN
//    only, nine bare digits are laid out as one;
//  - the payer's error list of the form type is written anew: every row of a repeated TIN (all of
//    them not imported where the form drops repeats), every row whose TIN has a wrong shape (those
//    rows are not imported), every row of a TIN whose later rows name someone else than its first
//    (not imported where the form says so), every row of a TIN that one of the staged checks refuses
//    (not imported), where the form keeps one form per recipient and the user adds, every row of a
//    recipient who has one (not imported), every row of a TIN the payer holds under another first or
//    last name (not imported), every row with an amount that is no number or longer than its column,
//    every row with a text longer than its column or the screen box that shows it (a form's box, the
//    recipient's second name line, a third party's lines), every row whose recipient's state, ZIP or
//    country code its reader refuses or that gives both a United States and a foreign address, part of
//    an address or one whose city line the city line reader would not read back, a whole address in its
//    first street line, or a street, second name line or city line longer than the e-file takes, a third
//    party's address in part or with a state or ZIP code its reader refuses, every row with a NUL or
//    control character in a cell (none of them imported), every later row of a TIN giving another address
//    than its first (not imported; the other rows of the TIN take the first), every row from whose names
//    or street lines a character is left out (imported), and every row whose form the save (`check`) would
//    refuse, with the save's message (that row alone is not imported: a form the program would not save is
//    not stored as finished). Each faulty row is listed once per fault, and the repeats of a faulty TIN take
//    its fault; the repeat reports of recipients who already have a numbered form of the type under the payer
//    leave the list where their rows are imported.
// Only this payer's rows and this payer's list are touched.
// `writeBack`: the rows go back to the staging table; else they stay in memory only.
ImportResult cleanStaged(const FormDescriptor& form, ImportContext& context, Staging& staging,
    SaveCheck check, const FormRules* rules, bool writeBack = true)
{
    using namespace append;
    const QString tinName = form.appendRules.tin.word;
    dropRowsWithoutTin(form, staging);
    if (!context.report(u"Format %1 tax..."_s.arg(form.key)))
        return ImportResult::cancelled();
    std::vector<RefusedValue> refused;
    context.counts.original = formatRows(form, context, staging, refused);

    // The checks, by TIN in TIN order; the rows of one TIN in their staging order.
    if (!context.report(u"Check duplicate . . ."_s))
        return ImportResult::cancelled();
    TinGroups byTin = groupByTin(form, staging);
    ErrorList errors(staging, context.companyId, form);
    if (!errors.clear() || !listRepeats(form, staging, byTin, errors)
        || !listRefusedValues(form, staging, refused, errors))
        return failure(kCleanFailed);
    if (!context.report(u"Check %1 errors..."_s.arg(tinName)))
        return ImportResult::cancelled();
    if (!checkTins(form, staging, byTin, errors))
        return failure(kCleanFailed);
    if (!context.report(u"Check %1 and Name errors..."_s.arg(tinName)))
        return ImportResult::cancelled();
    if (!checkNames(form, staging, byTin, errors) || !checkHeldNames(form, context, staging, byTin, errors))
        return failure(kCleanFailed);
    if (!form.appendRules.checks.empty() && !context.report(u"Check Date errors..."_s))
        return ImportResult::cancelled();
    if (!runStagedChecks(form, staging, byTin, errors))
        return failure(kCleanFailed);
    for (const RefusedValue& r : refused)
        r.row->removed = r.row->removed || !r.kept;
    if (!keepOnePerRecipient(form, context, staging, byTin, errors)
        || !keepOneAddressPerRecipient(form, staging, byTin, errors))
        return failure(kCleanFailed);
    if (!checkAsSaved(form, context, staging, byTin, errors, check, rules))
        return failure(kCleanFailed);
    // The repeat reports of a recipient with numbered forms go where the repeats join those forms.
    const bool repeatsImported = form.numbersFormsPerRecipient() && !form.appendRules.dropsRepeatedTins;
    if ((writeBack && !staging.save()) || (repeatsImported && !errors.dropKnownRecipients(form)))
        return failure(kCleanFailed);
    context.counts.listed = errors.count();
    context.counts.total = int(std::count_if(
        staging.rows.begin(), staging.rows.end(), [](const Staging::Row& r) { return !r.removed; }));
    // The rows refused, whatever the number of notes each has.
    context.counts.errors = context.counts.original - context.counts.total;
    return {};
}

} // namespace

namespace append {

bool removeForOverwrite(const FormDescriptor& form, ImportContext& context)
{
    const int payer = context.companyId;
    context.removed.clear();
    if (context.mode == ImportMode::Overwrite) {
        const QString& told = form.appendRules.removedColumn;
        if (!told.isEmpty()
            && !DbRoutines::readSnap(u"SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ? ORDER BY 1"_s.arg(
                                         vexa::db::quoteIdent(told), vexa::db::quoteIdent(form.table)),
                { payer }, [&](vexa::db::Recordset& rs) {
                    for (; !rs.Eof(); rs.MoveNext())
                        context.removed << rs.value(0).toString();
                }))
            return false;
        if (dbObj().Execute(u"DELETE FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
                u"Reset %1 record"_s.arg(form.key), { payer }))
            return false;
    }
    return true;
}

std::optional<QHash<QString, int>> heldNumbers(int payer, const QSet<QString>& tins)
{
    QHash<QString, int> numbers;
    if (tins.isEmpty())
        return numbers;
    if (!DbRoutines::readSnap(u"SELECT SSN, PERSID FROM PERSON WHERE COMPANYID = ? ORDER BY PERSID"_s,
            { payer }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString tin = rs.value(0).toString().toUpper();
                    if (tins.contains(tin) && !numbers.contains(tin))
                        numbers.insert(tin, rs.value(1).toInt());
                }
            }))
        return std::nullopt;
    return numbers;
}

std::optional<KnownRecipients> knownRecipients(int payer, const QSet<QString>* among)
{
    // Of many recipients held and few of them staged, only those few are read whole, each by its
    // number; else all of them, in one pass.
    std::optional<QHash<QString, int>> numbers;
    if (among) {
        numbers = heldNumbers(payer, *among);
        if (!numbers)
            return std::nullopt;
    }
    const bool byNumber = numbers && numbers->size() <= 256;
    KnownRecipients recipients;
    const auto read = [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ssn = rs.value(0).toString();
            const QString tin = ssn.toUpper();
            if (recipients.contains(tin) || (among && !among->contains(tin)))
                continue;
            const auto text = [&](int i) { return rs.value(i).toString(); };
            KnownRecipient known { .persId = rs.value(1).toInt() };
            Recipient& h = known.held;
            h.tin = ssn;
            h.first = text(2);
            h.middle = text(3);
            h.last = text(4);
            h.suffix = text(5);
            h.name2 = text(6);
            h.address1 = text(7);
            h.address2 = text(8);
            h.city = text(9);
            h.state = text(10);
            h.zip = text(11);
            h.province = text(12);
            h.postalCode = text(13);
            h.countryCode = text(14);
            h.countryName = text(15);
            known.nameList = text(16);
            recipients.insert(tin, std::move(known));
        }
    };
    const QString select
        = u"SELECT SSN, PERSID, FNAME, MNAME, LNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
          "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, NAMELIST FROM PERSON WHERE COMPANYID = ?"_s;
    if (byNumber) {
        for (const int persId : *numbers)
            if (!DbRoutines::readSnap(select + u" AND PERSID = ?"_s, { payer, persId }, read))
                return std::nullopt;
    } else if (!DbRoutines::readSnap(select + u" ORDER BY PERSID"_s, { payer }, read))
        return std::nullopt;
    return recipients;
}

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
    // A Canadian province as every path stores it, by its code.
    r.province = r.countryCode == u"CA"_s ? AddressReader::province(value(at.province)) : value(at.province);
    r.phone = value(at.phone);
    r.account = value(at.account);
    return r;
}

} // namespace append

namespace {

// The recipient row a staged TIN new to the payer becomes.
// Whether the form the append stores from `row` counts as finished, as far as known before it is
// stored (a row whose finished test has not run counts as not finished).
bool storedFinished(const FormDescriptor& form, const Staging::Row& row, const FormRules* rules)
{
    if (rules && !row.finished.value_or(false))
        return false;
    const QVariant& mark = form.appendRules.finishedValue;
    return form.party.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0
        ? mark.toInt() != 0
        : !mark.toString().trimmed().isEmpty();
}

PersonRow newPerson(const QString& compId, const Recipient& r)
{
    PersonRow person;
    person.compId = compId;
    person.ssn = r.tin;
    person.tinIsSsn = r.tin.size() != 10;
    person.firstName = r.first;
    person.middleName = r.middle;
    person.lastName = r.last;
    person.suffix = r.suffix;
    person.name2 = r.name2;
    person.address1 = r.address1;
    person.address2 = r.address2;
    person.city = r.city;
    person.state = r.state;
    person.zip = r.zip;
    person.province = r.province;
    person.postalCode = r.postalCode;
    person.countryCode = r.countryCode;
    person.countryName = r.countryName;
    person.phone = r.phone;
    person.controlId = r.account;
    return person;
}

// Whether a staged row gives an address: any part of it (the clean-up keeps a row's address only whole).
bool givesAddress(const Recipient& r)
{
    return !(r.address1.isEmpty() && r.address2.isEmpty() && r.city.isEmpty() && r.state.isEmpty()
        && r.zip.isEmpty() && r.province.isEmpty() && r.postalCode.isEmpty() && r.countryCode.isEmpty());
}

// The record of a recipient the payer has, after a staged row of his: his first and last name kept
// (the clean-up refused a row naming another), the row's middle initial, suffix and second name line
// where it gives them, and the row's address whole where it gives one (so street and city never come
// from two addresses). His telephone and account number are not the row's to change.
Recipient heldRecord(const Recipient& held, const Recipient& row)
{
    Recipient r = held;
    const auto given = [](const QString& staged, QString& his) {
        if (!staged.isEmpty())
            his = staged;
    };
    given(row.middle, r.middle);
    given(row.suffix, r.suffix);
    given(row.name2, r.name2);
    if (givesAddress(row)) {
        r.address1 = row.address1;
        r.address2 = row.address2;
        r.city = row.city;
        r.state = row.state;
        r.zip = row.zip;
        r.province = row.province;
        r.postalCode = row.postalCode;
        r.countryCode = row.countryCode;
        r.countryName = row.countryName;
    }
    return r;
}

bool sameRecord(const Recipient& a, const Recipient& b)
{
    return a.middle == b.middle && a.suffix == b.suffix && a.name2 == b.name2 && a.address1 == b.address1
        && a.address2 == b.address2 && a.city == b.city && a.state == b.state && a.zip == b.zip
        && a.province == b.province && a.postalCode == b.postalCode && a.countryCode == b.countryCode
        && a.countryName == b.countryName;
}

// Writes a held recipient's record into PERSON and into every form table that holds his rows under the
// payer (`holding`: read once, on the first call), as a form's save propagates it. A form that keeps to
// its own row (the W-2C) is no table the record goes to: its stored forms keep the record they were
// saved with, and the one imported carries the row's. False when a statement failed.
bool writeHeldRecord(const FormDescriptor& form, int payer, const KnownRecipient& known, const Recipient& r,
    std::optional<QSet<QString>>& holding)
{
    Assignments person;
    person.set(u"MNAME"_s, r.middle);
    person.set(u"SUFFIX"_s, r.suffix);
    person.set(u"NAME2"_s, r.name2);
    person.set(u"NAMELIST"_s, nameList(r.tin, r.first, r.last, r.middle, r.name2));
    for (const auto& [column, value] : { std::pair { u"ADDRESS1"_s, &r.address1 },
             std::pair { u"ADDRESS2"_s, &r.address2 }, std::pair { u"CITY"_s, &r.city },
             std::pair { u"STATE"_s, &r.state }, std::pair { u"ZIP"_s, &r.zip },
             std::pair { u"PROVINCE"_s, &r.province }, std::pair { u"POSTALCODE"_s, &r.postalCode },
             std::pair { u"COUNTRYCODE"_s, &r.countryCode }, std::pair { u"COUNTRYNAME"_s, &r.countryName } })
        person.set(column, *value);
    const FormKey key { payer, known.persId, {} };
    QList<PlannedStatement> plan { updateRows(u"PERSON"_s, person,
        { { u"COMPANYID"_s, u"PERSID"_s }, { payer, known.persId } }, u"Update Person"_s) };
    QStringList tables = FormRecords::propagationTargets(form);
    if (!form.receivesPropagation)
        tables.removeAll(form.table);
    if (!holding)
        holding = tablesHolding(tables, payerRows(payer));
    plan << FormRecords::planRecipientRecord(
        { r.tin, r.first, r.last, r.middle, r.suffix, r.name2, r.address1, r.address2, cityLineOf(r) }, key,
        tables, *holding);
    return runPlan(plan);
}

} // namespace

namespace append {

std::optional<std::vector<StoredRecipient>> storeRecipients(const FormDescriptor& form,
    const ImportContext& context, Staging& staging, KnownRecipients& recipients, const FormRules* rules)
{
    const int payer = context.companyId;
    const std::vector<int> upper = staging.indexesOf(columnsOfKind(form, Kind::Upper));
    const RecipientColumns at = recipientColumns(form, staging);
    CountryNames countryName;

    PersonBatch newRecipients(payer);
    std::optional<QSet<QString>> holding; // the tables holding the payer's rows, read at the first need
    std::vector<StoredRecipient> stored;
    stored.reserve(staging.rows.size());
    for (Staging::Row& row : staging.rows) {
        for (const int c : upper)
            staging.set(row, c, vexa::vb::UCase(staging.value(row, c)));
        // The recipient as the checks read him, where they did.
        Recipient r = row.recipient ? *row.recipient : stagedRecipient(staging, at, row);
        if (!row.recipient)
            r.countryName = countryName(r.countryCode);
        const QString tinKey = r.tin.toUpper();
        bool ownRecord = false;
        auto known = recipients.find(tinKey);
        if (known == recipients.end()) {
            PersonRow person = newPerson(context.payer.tin, r);
            // The switch the form about to be stored gives its new recipient, so that the switch
            // refresh after the forms finds the row right; where the mark is not known yet, the
            // refresh sets it.
            if (!form.switchColumn.isEmpty()) {
                person.switchColumn = form.switchColumn;
                person.switchValue = storedFinished(form, row, rules) ? -1 : 0;
            }
            if (newRecipients.insert(person) != PersonStatus::Inserted)
                return std::nullopt;
            known = recipients.insert(tinKey, { .persId = person.persId, .record = r });
            ownRecord = true;
        } else if (!known->record) {
            const Recipient record = heldRecord(known->held, r);
            if ((!sameRecord(record, known->held) || known->nameList.isEmpty())
                && !writeHeldRecord(form, payer, *known, record, holding))
                return std::nullopt;
            known->record = record;
        }
        // Every form of his carries his record, and its own account number.
        Recipient values = *known->record;
        values.account = std::move(r.account);
        stored.push_back({ .persId = known->persId, .values = std::move(values), .ownRecord = ownRecord });
    }
    return stored;
}

ImportResult insertForms(const FormDescriptor& form, ImportContext& context, const Staging& staging,
    const std::vector<StoredRecipient>& recipients, const FormRules* rules)
{
    const int payer = context.companyId;
    // The checks' plan, whose form rows the rows carry; else one for these rows.
    std::shared_ptr<const FormRowPlan> plan = staging.plan;
    if (!plan) {
        std::optional<FormRowPlan> planned = planFormRows(form, context, staging);
        if (!planned)
            return failure(kAppendFailed);
        plan = std::make_shared<const FormRowPlan>(std::move(*planned));
    }
    QStringList bracketed;
    for (const QString& c : plan->columns)
        bracketed << vexa::db::quoteIdent(c);
    // The row's values, then the blanks as constants.
    QStringList values(plan->columns.size() - plan->blanks, u"?"_s);
    values << QStringList(plan->blanks, u"''"_s);
    const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        vexa::db::quoteIdent(form.table), bracketed.join(u", "_s), values.join(u", "_s));

    const QString recording = u"Recording %1 record"_s.arg(form.key);
    morvconst::ClientIdCounter formNumbers(form.key, payer);
    FormValues shown;
    std::vector<QString> shownBefore;
    for (size_t i = 0; i < staging.rows.size(); ++i) {
        const int persId = recipients[i].persId;
        const QString number = formNumbers.next(persId);
        // A one-per-recipient form is never a recipient's second (the clean-up lists such rows).
        if (form.onePerRecipient && number != u"1"_s)
            continue;
        // A row that names its recipient first is stored as the checks built it, under its numbers.
        const Staging::Row& row = staging.rows[i];
        QVariantList params;
        if (recipients[i].ownRecord && !row.formRow.isEmpty()) {
            params = row.formRow;
            const qsizetype keys = plan->payerCopy.values.size();
            params[keys] = payer;
            params[keys + 1] = persId;
            params[keys + 2] = number;
        } else
            params = formRowValues(*plan, form, staging, row, recipients[i].values, payer, persId, number);
        // The mark the save would give the form as the screen shows it (a form whose only amount is
        // below zero is stored, but not finished), so a save with nothing typed leaves it alone. The
        // checks have judged it where they saw the row.
        std::optional<bool> finished = staging.rows[i].finished;
        if (rules && !finished) {
            shownValues(*plan, params, shown, shownBefore);
            finished = rules->isFinished(form, shown);
        }
        if (rules && !*finished) {
            const qsizetype at = plan->columns.indexOf(form.party.finished);
            params[at] = form.party.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0
                ? QVariant(0)
                : QVariant(QString());
        }
        if (dbObj().Execute(insert, recording, params))
            return failure(kAppendFailed);
        ++context.counts.appended;
        if (context.progress && !context.progress(u" Number of Records: %1"_s.arg(context.counts.appended)))
            return ImportResult::cancelled();
    }
    return {};
}

bool recordAccountNumbers(const FormDescriptor& form, int payer)
{
    const PartyColumns& party = form.party;
    // The payer's account numbers of the type, one per form that has one.
    if (!party.account.isEmpty() && !form.controlIdTaxForm.isEmpty()) {
        if (dbObj().Execute(u"DELETE FROM ControlID WHERE CompanyID = ? AND TaxForm = ?"_s,
                u"Reset CONTROLID table"_s, { payer, form.controlIdTaxForm })
            || dbObj().Execute(
                u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                "SELECT COMPFEDID, PERSID, ID_CLIENT, ?, %1 FROM %2 "
                "WHERE COMPFEDID = ? AND COALESCE(%1, '') <> '' ORDER BY PERSID, ID_CLIENT"_s.arg(
                    vexa::db::quoteIdent(party.account), vexa::db::quoteIdent(form.table)),
                u"Record %1 accountnumber"_s.arg(form.key), { form.controlIdTaxForm, payer }))
            return false;
    }
    return true;
}

} // namespace append

FormAppend::FormAppend(const FormDescriptor& form, AfterAppend step, SaveCheck check, const FormRules* rules)
    : m_form(form)
    , m_step(step ? step : form.appendRules.afterAppend)
    , m_check(check)
    , m_rules(rules)
{
}

QString FormAppend::xlsNotice()
{
    return u"This workbook is in the older .xls format, which does not keep the cells' number formats: a "
           "TIN, ZIP code or amount typed as a number may have lost its dashes, leading zeros or decimals. "
           "Save the workbook as .xlsx and import it again if any of them look wrong."_s;
}

QString FormAppend::moreRowsNotice(int forms, int typed)
{
    return u"The sheet holds %1 forms, more than the %2 given in \"No. of records:\". All %1 were read."_s
        .arg(forms)
        .arg(std::max(typed, 0));
}

QString FormAppend::rowsLeftOutNotice(int forms, int typed)
{
    return u"The sheet holds %1 more %2 below the %3 rows given in \"No. of records:\" (a blank row among "
           "them counts as one): %4 not imported. Give the number of rows to read and import again."_s
               .arg(forms)
               .arg(forms == 1 ? u"form"_s : u"forms"_s)
               .arg(std::max(typed, 0))
               .arg(forms == 1 ? u"it was"_s : u"they were"_s);
}

ImportResult FormAppend::read(ImportContext& context, StagedGrid& grid) const
{
    grid.clear();
    // The year is read here once, so the forms and the transmittal the step after the append writes
    // name the same year.
    context.correctionYear = vexa::vb::Trim(context.correctionYear);
    if (const QString refused = importYearFault(m_form, context.correctionYear); !refused.isEmpty())
        return ImportResult::failed(refused);
    const bool everyRow = m_form.appendRules.readsEveryRow;
    if (context.rowCount <= 0 && !everyRow)
        return {};
    try {
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(context.path);
        const vexa::wb::Sheet& sheet = book.sheet(m_form.stagingSheet);
        if (!book.numberFormatsAvailable())
            context.notices << xlsNotice();
        const int columns = int(m_form.appendGroup.columns.size());
        std::vector<bool> amount;
        for (const ImportColumn& c : m_form.appendGroup.columns)
            amount.push_back(c.kind == Kind::Amount);
        const int last
            = everyRow ? sheet.rowCount() : std::min<qint64>(qint64(context.rowCount) + 1, sheet.rowCount());
        grid.reserve(size_t(std::max(0, last - 1)));
        for (int r = 2; r <= last; ++r) {
            // An amount cell reads as its number's value, whole (its format may round it or leave out
            // its cents, and a number too large for the format shows cut), anything else as shown.
            QStringList row;
            sheet.rowTexts(r, columns, row, amount);
            grid.push_back(std::move(row));
            if (context.progress && !context.progress(u"Reading: %1 records"_s.arg(r - 1))) {
                grid.clear();
                return ImportResult::cancelled();
            }
        }
        if (everyRow) {
            // Rows without any text below the last form are no forms.
            const auto blank = [](const QStringList& row) {
                return std::all_of(row.begin(), row.end(), [](const QString& t) { return t.isEmpty(); });
            };
            while (!grid.empty() && blank(grid.back()))
                grid.pop_back();
            const auto forms
                = std::count_if(grid.begin(), grid.end(), [&](const QStringList& r) { return !blank(r); });
            if (forms > context.rowCount)
                context.notices << moreRowsNotice(int(forms), context.rowCount);
        } else if (const int below = formsBelow(sheet, last + 1, columns); below > 0) {
            context.notices << rowsLeftOutNotice(below, context.rowCount);
        }
    } catch (const vexa::wb::WorkbookError& e) {
        grid.clear();
        return failure(e.message());
    }
    return {};
}

ImportResult FormAppend::copy(ImportContext& context, const StagedGrid& grid) const
{
    context.staged.reset();
    try {
        auto transaction = dbObj().transaction();
        if (!context.report(u"Copying %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        Staging staging(m_form, context.companyId);
        staging.addGrid(grid, m_form.appendGroup);
        staging.fillNew(m_form.appendRules.yearColumn, context.correctionYear);
        if (!staging.save() || !transaction.commit())
            return failure(kStageFailed);
    } catch (const vexa::vb::VbError&) {
        return failure(kStageFailed);
    }
    return {};
}

ImportResult FormAppend::clean(ImportContext& context) const
{
    context.staged.reset();
    try {
        auto transaction = dbObj().transaction();
        if (!context.report(u"Clean up %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        Staging staging(m_form, context.companyId);
        if (!staging.load())
            return failure(kCleanFailed);
        if (ImportResult cleaned = cleanStaged(m_form, context, staging, m_check, m_rules); !cleaned.done())
            return cleaned;
        if (!transaction.commit())
            return failure(kCleanFailed);
    } catch (const vexa::vb::VbError&) {
        return failure(kCleanFailed);
    }
    return {};
}

ImportResult FormAppend::stageWorkbook(ImportContext& context) const
{
    context.staged.reset();
    StagedGrid grid;
    if (ImportResult read = this->read(context, grid); !read.done())
        return read;
    try {
        auto transaction = dbObj().transaction();
        if (dbObj().Execute(u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(m_form.stagingTable)),
                u"Reset %1"_s.arg(m_form.stagingTable)))
            return failure(kStageFailed);
        // The rows stay in memory from the sheet to the append: the staging table, emptied of what
        // an earlier import left, is not written.
        if (!context.report(u"Copying %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        auto staging = std::make_shared<Staging>(m_form, context.companyId);
        staging->addGrid(grid, m_form.appendGroup);
        grid = {};
        staging->fillNew(m_form.appendRules.yearColumn, context.correctionYear);
        if (!context.report(u"Clean up %1 tax..."_s.arg(m_form.key)))
            return ImportResult::cancelled();
        if (ImportResult cleaned = cleanStaged(m_form, context, *staging, m_check, m_rules, false);
            !cleaned.done())
            return cleaned;
        if (!transaction.commit())
            return failure(kCleanFailed);
        // The rows the clean-up kept, in the sheet's order, for the append to take as they are.
        std::erase_if(staging->rows, [](const Staging::Row& row) { return row.removed; });
        context.staged = std::move(staging);
    } catch (const vexa::vb::VbError&) {
        return failure(kStageFailed);
    }
    return {};
}

bool FormAppend::carries(const ImportContext& context, const std::shared_ptr<append::Staging>& staged) const
{
    return staged && staged->table() == m_form.stagingTable && staged->companyId() == context.companyId;
}

std::optional<bool> FormAppend::hasStagedRows(const ImportContext& context) const
{
    if (carries(context, context.staged))
        return !context.staged->rows.empty();
    const QVariant staged = DbRoutines::scalar(u"SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?)"_s.arg(
                                                   vexa::db::quoteIdent(m_form.stagingTable)),
        { context.companyId });
    if (!staged.isValid())
        return std::nullopt;
    return staged.toLongLong() != 0;
}

ImportResult FormAppend::append(ImportContext& context) const
{
    ImportResult result = appendStaged(context);
    if (!result.done())
        context.counts.appended = 0;
    return result;
}

ImportResult FormAppend::appendStaged(ImportContext& context) const
{
    using namespace append;
    const int payer = context.companyId;
    try {
        auto transaction = dbObj().transaction();
        // The rows the workbook's clean-up kept in memory, which stay for another try until an
        // append stored them; else the staging table's (filled by copy and clean, or by another road).
        const std::shared_ptr<Staging> carried = context.staged;
        const bool current = carries(context, carried);
        std::optional<Staging> fresh;
        if (!current) {
            fresh.emplace(m_form, payer);
            if (!fresh->load())
                return failure(kAppendFailed);
        }
        Staging& staging = current ? *carried : *fresh;
        context.counts.appended = 0;
        context.touchedRecipients.clear();
        if (staging.rows.empty())
            return {};
        if (!removeForOverwrite(m_form, context))
            return failure(kAppendFailed);
        QSet<QString> staged;
        if (const int tinAt = staging.indexOf(columnOfKind(m_form, Kind::Tin)); tinAt >= 0)
            for (const Staging::Row& row : staging.rows)
                staged.insert(row.values.at(tinAt).toUpper());
        std::optional<KnownRecipients> known = knownRecipients(payer, &staged);
        if (!known)
            return failure(kAppendFailed);
        if (!context.report(u" Create ID..."_s))
            return ImportResult::cancelled();
        const std::optional<std::vector<StoredRecipient>> recipients
            = storeRecipients(m_form, context, staging, *known, m_rules);
        if (!recipients)
            return failure(kAppendFailed);
        {
            QSet<int> seen;
            for (const StoredRecipient& r : *recipients)
                if (!seen.contains(r.persId)) {
                    seen.insert(r.persId);
                    context.touchedRecipients << r.persId;
                }
        }
        // The form rows: the payer's copy, the recipient's columns, then the staged boxes.
        if (!context.report(u" Finalizing tax file..."_s))
            return ImportResult::cancelled();
        if (ImportResult stored = insertForms(m_form, context, staging, *recipients, m_rules); !stored.done())
            return stored;
        if (!context.report(u" Counting tax transactions..."_s))
            return ImportResult::cancelled();
        // The switches of the recipients given forms; an overwrite took forms from others as well.
        if (!m_form.switchColumn.isEmpty()
            && (context.mode == ImportMode::Overwrite
                       ? FormRecords::refreshSwitches(m_form, payer)
                       : FormRecords::refreshSwitches(m_form, payer, context.touchedRecipients))
                != FormRecords::Status::Done)
            return failure(kAppendFailed);
        if (!recordAccountNumbers(m_form, payer))
            return failure(kAppendFailed);
        if (m_step)
            if (ImportResult after = m_step(context); !after.done())
                return after;
        if (!transaction.commit())
            return failure(kAppendFailed);
        if (current)
            context.staged.reset();
    } catch (const vexa::vb::VbError&) {
        return failure(kAppendFailed);
    }
    return {};
}

} // namespace vexa::forms
