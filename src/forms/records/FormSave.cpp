#include "forms/records/FormRecords.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AddressReader.h"
#include "forms/records/Person.h"
#include "forms/records/StoredForms.h"
#include "forms/records/TinReader.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;
using morvconst::ApostropheToQuote;

namespace vexa::forms::FormRecords {

namespace {

bool blank(const QString& text)
{
    return isBlank(text);
}

// A box's text as its reader writes it, whichever way the text reached the save (a key that saved
// before the box was left, a form stored by an earlier version): a date as mm/dd/yyyy, an amount with
// its cents, a code in capitals. The save has judged the form already; a text a reader refuses
// stays as it stands.
QString readForRow(const FormDescriptor& form, const Box& box, const QString& text)
{
    if (box.kind == BoxKind::Amount)
        return BoxReader::amount(text, box.has(SignedAmount)).value_or(text);
    if (!isReadKind(box.kind) && !form.findDate(box.column))
        return text;
    Box read = box;
    if (form.findDate(box.column))
        read.kind = BoxKind::Date;
    return readHeld(form, read, text, taxyear::year).value.value_or(text);
}

// The form row's columns as the save writes them: names, addresses and free texts by the apostrophe
// rule, the boxes a reader reads as it writes them, everything else as shown.
Assignments rowAssignments(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    Assignments a;
    const auto shown = [&](const QString& c) {
        if (!c.isEmpty())
            a.set(c, values.value(c));
    };
    const auto masked = [&](const QString& c) {
        if (!c.isEmpty())
            a.set(c, ApostropheToQuote(values.value(c)));
    };
    for (const QString& c :
        { p.payer.name, p.payer.name2, p.payer.address1, p.payer.address2, p.payer.cityLine })
        masked(c);
    shown(p.payer.phone);
    shown(p.payer.federalId);
    shown(p.tinColumn);
    masked(p.firstName);
    masked(p.lastName);
    shown(p.middleName);
    if (form.showsSuffix())
        shown(p.suffix);
    if (form.showsName2())
        masked(p.name2);
    for (const QString& c : p.address)
        masked(c);
    masked(p.cityLine);
    // A third party's block, where the screen shows one: saved with the form, never propagated.
    for (const ThirdPartyColumns& t : p.thirdParties) {
        for (const QString& c : { t.name, t.name2, t.address, t.city })
            if (values.has(c))
                masked(c);
        for (const QString& c : { t.tin, t.state, t.zip })
            if (values.has(c))
                shown(c);
    }
    for (const Box& box : form.boxes) {
        if (box.kind == BoxKind::Placeholder || a.columns.contains(box.column, Qt::CaseInsensitive))
            continue;
        QString text = readForRow(form, box, values.value(box.column));
        if (box.has(ApostropheOnSave))
            text = ApostropheToQuote(text);
        if (box.has(StripCommasOnSave))
            text = morvconst::RemoveCommas(text);
        if (const DateBox* date = form.findDate(box.column))
            a.set(box.column, storedDate(*date, text));
        else
            a.set(box.column, text);
    }
    for (const CodeList& list : form.codeLists)
        if (!list.storedName.isEmpty())
            a.set(list.storedName, values.value(list.storedName));
    return a;
}

RowKey formRow(const FormKey& key)
{
    return { { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s }, { key.companyId, key.persId, key.clientId } };
}

// Runs one planned statement; `changed` (when given) receives the number of rows it changed.
bool run(const PlannedStatement& s, qint64* changed = nullptr)
{
    if (!DbRoutines::run(s.sql, s.label, s.params))
        return false;
    if (changed)
        *changed = dbObj().GetDBHandle()->RecordsAffected();
    return true;
}

// PERSON's address from the city line the user typed, read by the line reader (`reading`), on the
// recipient's row under the payer: a line in the United States empties the province, postal code and
// country; one abroad empties the state and ZIP code. The row then holds one address of one kind, and
// the recipient window composes the same line again. With `street`, the form's two address lines
// before it, so that the row holds one address whole.
PlannedStatement personCityLine(
    const FormDescriptor& form, const FormValues& values, const CityLineReading& reading, bool street)
{
    const PartyColumns& p = form.party;
    QString set;
    QVariantList params;
    if (street && p.address.size() == 2) {
        set = u"Address1 = ?, Address2 = ?, "_s;
        params << ApostropheToQuote(values.value(p.address[0]))
               << ApostropheToQuote(values.value(p.address[1]));
    }
    set += u"City = ?, State = ?, Zip = ?, PROVINCE = ?, POSTALCODE = ?, COUNTRYCODE = ?, COUNTRYNAME = ?"_s;
    params << ApostropheToQuote(reading.city) << reading.state << reading.zip
           << ApostropheToQuote(reading.province) << reading.postalCode << reading.country.code
           << storedCountryName(reading.country.name);
    params << values.key.companyId << values.key.persId;
    return { u"PERSON"_s, u"UPDATE PERSON SET "_s + set + u" WHERE COMPANYID = ? AND PERSID = ?"_s, params,
        u"Person.InsertEmpCSZ"_s };
}

// PERSON's two street lines from the form's, alone.
PlannedStatement personStreet(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    return { u"PERSON"_s,
        u"UPDATE PERSON SET Address1 = ?, Address2 = ? WHERE COMPANYID = ? AND PERSID = ?"_s,
        { ApostropheToQuote(values.value(p.address[0])), ApostropheToQuote(values.value(p.address[1])),
            values.key.companyId, values.key.persId },
        u"Person.InsertEmpCSZ"_s };
}

// A new recipient brought over from last year takes the address kept there, in the parts his left-list
// pick composed his city line from (lastYearAddress). Nothing when the read failed.
std::optional<QList<PlannedStatement>> personFromLastYear(const FormKey& key, const QString& tin)
{
    bool failed = false;
    const std::optional<RecordedAddress> a = lastYearAddress(tin, &failed);
    if (failed)
        return std::nullopt;
    if (!a)
        return QList<PlannedStatement> {};
    return QList<PlannedStatement> { { u"PERSON"_s,
        u"UPDATE PERSON SET City = ?, State = ?, Zip = ?, PROVINCE = ?, POSTALCODE = ?, COUNTRYCODE = ?, "
        "COUNTRYNAME = ? WHERE COMPANYID = ? AND PERSID = ? AND SSN = ?"_s,
        { ApostropheToQuote(a->city), a->state, a->zip, ApostropheToQuote(a->province), a->postalCode,
            a->country.code, storedCountryName(a->country.name), key.companyId, key.persId, tin },
        u"Person.InsertEmpCSZ"_s } };
}

// Whether the save would give a recipient a second form of a type kept one per recipient: another
// form of the type under the payer bears the TIN, or belongs to the recipient a new form is for.
// Nothing when the forms could not be read.
std::optional<bool> holdsAnother(const FormDescriptor& form, const SaveRequest& request)
{
    const FormKey& key = request.values.key;
    const bool existing = request.mode == SaveRequest::Existing;
    // A new recipient has no forms yet: its number is drawn by the save.
    const int persId = request.mode == SaveRequest::NewRecipient ? -1 : key.persId;
    bool held = false;
    const bool read = DbRoutines::readSnap(
        u"SELECT 1 FROM %1 WHERE COMPFEDID = ? AND (%2 = ? OR (PERSID = ? AND ?)) "
        "AND NOT (PERSID = ? AND ID_CLIENT = ? AND ?) LIMIT 1"_s.arg(
            vexa::db::quoteIdent(form.table), vexa::db::quoteIdent(form.party.tinColumn)),
        { key.companyId, request.values.value(form.party.tinColumn), persId, existing ? 0 : 1, key.persId,
            key.clientId, existing ? 1 : 0 },
        [&](vexa::db::Recordset& rs) { held = !rs.Eof(); });
    if (!read)
        return std::nullopt;
    return held;
}

// The country of the recipient a save is for, where PERSON keeps him abroad: a new recipient has none.
Country keptCountryFor(const SaveRequest& request)
{
    if (request.mode == SaveRequest::NewRecipient)
        return {};
    return keptCountry(request.values.key);
}

} // namespace

namespace {

thread_local KnownStatesMemo* t_knownStates = nullptr;

} // namespace

KnownStatesMemo::KnownStatesMemo()
    : m_outer(t_knownStates)
{
    t_knownStates = this;
}

KnownStatesMemo::~KnownStatesMemo()
{
    t_knownStates = m_outer;
}

bool knownState(const QString& code)
{
    if (t_knownStates) {
        if (const auto it = t_knownStates->m_known.constFind(code); it != t_knownStates->m_known.cend())
            return it.value();
    }
    bool known = false;
    if (!DbRoutines::readSnap(u"SELECT 1 FROM States WHERE State = ? LIMIT 1"_s, { code },
            [&](vexa::db::Recordset& rs) { known = !rs.Eof(); }))
        // A table that cannot be read (another program holds the file) is no verdict on the code:
        // the write that follows meets the same cause and names it.
        return true;
    if (t_knownStates)
        t_knownStates->m_known.insert(code, known);
    return known;
}

Country keptCountry(const FormKey& key, const QString& tin)
{
    Country kept;
    DbRoutines::readSnap(u"SELECT COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE COMPANYID = ? AND PERSID = ? "
                         "AND (COALESCE(?, '') = '' OR SSN = ?) LIMIT 1"_s,
        { key.companyId, key.persId, tin, tin }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            kept.code = DbRoutines::text(rs, u"COUNTRYCODE"_s).trimmed();
            kept.name = morvconst::QuoteToApostrophe(DbRoutines::text(rs, u"COUNTRYNAME"_s).trimmed());
        });
    if (kept.code.isEmpty())
        return {};
    return kept;
}

namespace {

// A form added for a recipient held already: a further form, or one whose row was made before its first
// save.
bool addsToHeldRecipient(const SaveRequest& request)
{
    return request.mode == SaveRequest::FurtherForm
        || (request.mode == SaveRequest::Existing && request.firstSave);
}

QString cityLineBox(const FormDescriptor& form)
{
    const QString& role = form.roleNoun;
    return (role.isEmpty() ? u"recipient"_s : role) + u"'s city line"_s;
}

QString streetBox(const FormDescriptor& form)
{
    const QString& role = form.roleNoun;
    return (role.isEmpty() ? u"recipient"_s : role) + u"'s street address"_s;
}

} // namespace

std::optional<CityLineReading> readCityLine(const QString& line, const Country& kept)
{
    return CityLineReader::read(line, kept, CityLineReader::countries(), knownState);
}

std::optional<Refusal> cityLineRefusal(
    const FormDescriptor& form, const FormValues& values, const Country& kept)
{
    const QString& column = form.party.cityLine;
    if (column.isEmpty() || blank(values.value(column)) || readCityLine(values.value(column), kept))
        return std::nullopt;
    return Refusal { CityLineReader::message(cityLineBox(form)), QString::fromUtf16(CityLineReader::title),
        false, column };
}

std::optional<Refusal> countrylessLineRefusal(
    const FormDescriptor& form, const FormValues& values, const Country& kept)
{
    const QString& column = form.party.cityLine;
    if (column.isEmpty() || blank(values.value(column)) || readCityLine(values.value(column), kept))
        return std::nullopt;
    if (!CityLineReader::lacksCountry(values.value(column), CityLineReader::countries()))
        return std::nullopt;
    return Refusal { CityLineReader::noCountryMessage(cityLineBox(form), values.value(column)),
        QString::fromUtf16(CityLineReader::countryTitle), false, column };
}

std::optional<Refusal> streetRefusal(
    const FormDescriptor& form, const FormValues& values, const StoredRecipient& stored)
{
    const PartyColumns& p = form.party;
    if (p.address.size() != 1)
        return std::nullopt;
    // A street as PERSON keeps it is not split again.
    const QString line = values.value(p.address.first()).trimmed();
    if (line == (stored.address1.trimmed() + u' ' + stored.address2.trimmed()).trimmed()
        || splitStreet(line, streetLineWidth))
        return std::nullopt;
    return Refusal { streetSplitMessage(streetBox(form), streetLineWidth),
        QString::fromUtf16(streetSplitTitle), false, p.address.first() };
}

std::optional<Refusal> addressRefusal(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    if (p.address.isEmpty() || p.cityLine.isEmpty())
        return std::nullopt;
    const bool street = std::any_of(
        p.address.cbegin(), p.address.cend(), [&](const QString& c) { return !blank(values.value(c)); });
    const bool cityLine = !CityLineReader::isNone(values.value(p.cityLine));
    if (street == cityLine)
        return std::nullopt;
    const QString title = u"Invalid Address"_s;
    if (street)
        return Refusal { u"Please enter the %1, or empty the %2 too: an address is given whole or not at "
                         "all."_s.arg(cityLineBox(form), streetBox(form)),
            title, false, p.cityLine };
    return Refusal {
        u"Please enter the %1, or empty the %2 too: an address is given whole or not at all."_s.arg(
            streetBox(form), cityLineBox(form)),
        title, false, p.address.first()
    };
}

namespace {

// Whether the form shows the third party's address: its street, city, state and ZIP code.
bool showsAddress(const ThirdPartyColumns& t, const FormValues& values)
{
    return !t.address.isEmpty() && !t.city.isEmpty() && !t.state.isEmpty() && !t.zip.isEmpty()
        && values.has(t.address) && values.has(t.city) && values.has(t.state) && values.has(t.zip);
}

} // namespace

Refusal thirdPartyCityRefusal(const ThirdPartyColumns& party)
{
    return Refusal { AddressReader::cityMessage(party.role + u"'s city"_s),
        QString::fromUtf16(AddressReader::cityTitle), false, party.city };
}

std::optional<Refusal> thirdPartyAddressRefusal(const FormDescriptor& form, const FormValues& values)
{
    using Part = AddressReader::Part;
    for (const ThirdPartyColumns& t : form.party.thirdParties) {
        if (!showsAddress(t, values))
            continue;
        const AddressReader::PartsReading read = AddressReader::parts(values.value(t.address),
            values.value(t.city), values.value(t.state), values.value(t.zip), knownState);
        const QString title = u"Invalid Address"_s;
        switch (read.fault) {
        case AddressReader::PartsReading::None:
            continue;
        case AddressReader::PartsReading::Missing: {
            const Part first = read.missing.first();
            const QString focus = first == Part::Street ? t.address
                : first == Part::City                   ? t.city
                : first == Part::State                  ? t.state
                                                        : t.zip;
            return Refusal {
                u"Please enter the %1's address whole, or leave all of it empty. Missing: %2."_s.arg(
                    t.role, AddressReader::partNames(read.missing)),
                title, false, focus
            };
        }
        case AddressReader::PartsReading::City:
            return thirdPartyCityRefusal(t);
        case AddressReader::PartsReading::State:
            return Refusal { QString::fromUtf16(AddressReader::stateMessage),
                QString::fromUtf16(AddressReader::stateTitle), false, t.state };
        case AddressReader::PartsReading::Zip:
            return Refusal { QString::fromUtf16(AddressReader::zipMessage),
                QString::fromUtf16(AddressReader::zipTitle), false, t.zip };
        }
    }
    return std::nullopt;
}

SaveRequest withTinsTrimmed(const FormDescriptor& form, const SaveRequest& asked)
{
    SaveRequest request = asked;
    const auto trim = [&](const QString& column) {
        if (!column.isEmpty() && request.values.has(column))
            request.values.set(column, trimTin(request.values.value(column)));
    };
    trim(form.party.tinColumn);
    for (const ThirdPartyColumns& t : form.party.thirdParties)
        trim(t.tin);
    // The TIN loaded stays as stored: one stored with a blank is a change, which his other forms take.
    return request;
}

SaveOutcome checkForSave(
    const FormDescriptor& form, const SaveRequest& asked, const FormRules& rules, Refusal* refusal)
{
    const SaveRequest request = withTinsTrimmed(form, asked);
    const PartyColumns& p = form.party;
    const NameAndTinRules& n = form.nameAndTin;
    const FormValues& v = request.values;
    const QString tin = v.value(p.tinColumn);
    const auto refused = [&](Refusal why) {
        if (refusal)
            *refusal = std::move(why);
        return SaveOutcome::Refused;
    };
    if (v.value(p.payer.name).isEmpty() || tin.isEmpty())
        return SaveOutcome::NothingShown;
    // The TIN as the import reads it: what one refuses the other does. A TIN of the wrong shape is
    // an SSN-only form's invalid SSN, else a number to check against the SSN or EIN choice.
    switch (readTin(form.appendRules, tin, false).fault) {
    case TinReading::None:
        break;
    case TinReading::InvalidSsn:
        return SaveOutcome::InvalidSsn;
    case TinReading::InvalidEin:
        return SaveOutcome::InvalidEin;
    case TinReading::Shape:
    case TinReading::Length:
        if (form.takesSsnOnly())
            return SaveOutcome::InvalidSsn;
        return request.tinIsSsn ? SaveOutcome::CheckSsn : SaveOutcome::CheckId;
    }
    if (!form.takesSsnOnly()) {
        if (request.tinIsSsn && tin.size() < 11)
            return SaveOutcome::CheckSsn;
        if (!request.tinIsSsn && tin.size() < 10)
            return SaveOutcome::CheckId;
    }
    // Someone else the form names is known by an SSN: one given must pass the SSN test.
    for (const ThirdPartyColumns& t : p.thirdParties)
        if (!t.tin.isEmpty() && !blank(v.value(t.tin)) && !morvconst::IsValidSSN(v.value(t.tin)))
            return SaveOutcome::InvalidSsn;
    if (n.name == NameAndTinRules::FirstAndLast
        && !(n.bothNamesOnNewOnly && request.mode == SaveRequest::Existing)) {
        if (blank(v.value(p.firstName)))
            return refused({ n.firstNameMessage, u"Invalid First Name"_s, false, p.firstName });
        if (blank(v.value(p.lastName)))
            return refused({ n.lastNameMessage, u"Invalid Last Name"_s, false, p.lastName });
    } else if (v.value(p.firstName).isEmpty() && v.value(p.lastName).isEmpty()
        && (p.name2.isEmpty() || v.value(p.name2).isEmpty())) {
        return SaveOutcome::NoName;
    }
    // A date as written first; whether the form needs one follows its rules between boxes, which may
    // word the missing date together with their own fault.
    const auto dateRefusal = [](const DateBox& date, const QString& own) {
        return Refusal { own.isEmpty() ? date.message : own, date.title, !date.plainOnSave, date.column };
    };
    for (const DateBox& date : form.dates) {
        const QString text = v.value(date.column);
        if (blank(text))
            continue;
        const std::optional<QDate> read = readDate(text);
        if (!read)
            return refused(dateRefusal(date, date.wrongMessage));
        // A date past the box's latest year is refused as leaving the box tells of it.
        if (read->year() > taxyear::year + date.yearsAhead)
            return refused({ date.yearMessage, u"Invalid Year"_s, false, date.column });
    }
    // Each other box a reader judges, as leaving it does; the tax year before the rules between boxes,
    // the rest after them, whose own wording of a box (the W-2C's year) goes first. The boxes are
    // walked once: the later ones are kept aside for after the rules.
    const auto judgeBox = [&](const Box& box) -> std::optional<Refusal> {
        // An empty box reads empty, whatever its kind.
        const QString text = v.value(box.column);
        if (text.isEmpty())
            return std::nullopt;
        if (const BoxReading read = readHeld(form, box, text, taxyear::year); !read.ok())
            return Refusal { read.refusal, read.title, true, box.column };
        return std::nullopt;
    };
    QVarLengthArray<const Box*, 64> afterRules;
    for (const Box& box : form.boxes) {
        if (!isReadKind(box.kind) || box.kind == BoxKind::Date || box.kind == BoxKind::StateCode)
            continue;
        if (box.kind != BoxKind::TaxYear)
            afterRules.push_back(&box);
        else if (std::optional<Refusal> why = judgeBox(box))
            return refused(std::move(*why));
    }
    if (std::optional<Refusal> why = rules.check(form, v))
        return refused(std::move(*why));
    for (const Box* box : afterRules)
        if (std::optional<Refusal> why = judgeBox(*box))
            return refused(std::move(*why));
    const bool isVoid = !p.voidMark.isEmpty() && !blank(v.value(p.voidMark));
    const bool isNew = request.mode != SaveRequest::Existing;
    for (const DateBox& date : form.dates) {
        if (!blank(v.value(date.column)))
            continue;
        bool needed = date.required;
        if (needed && date.voidExcuses && isVoid)
            needed = date.requiredOnNew && isNew;
        // A box that needs the date needs it whether or not the form is void.
        if (!date.requiredWhile.isEmpty() && !blank(v.value(date.requiredWhile)))
            needed = true;
        // A new form is dated whatever else it holds.
        if (date.requiredOnNew && request.mode != SaveRequest::Existing)
            needed = true;
        if (needed)
            return refused(dateRefusal(date, date.missingMessage));
    }
    for (const RequiredBox& box : form.requiredBoxes) {
        if (!blank(v.value(box.column)))
            continue;
        if (!isVoid || !box.voidExcuses || (box.requiredOnNew && request.mode != SaveRequest::Existing))
            return refused({ box.message, box.title, true, box.column });
    }
    // A state code the screen checks on leaving its box is checked again: one the States table lacks
    // is no state.
    for (const StateLine& line : form.stateLines) {
        // An empty state reads empty: its box is not looked for.
        const QString state = v.value(line.state);
        if (state.isEmpty())
            continue;
        if (const Box* box = form.findBox(line.state))
            if (const BoxReading read = readBox(form, *box, state, taxyear::year, knownState); !read.ok())
                return refused({ read.refusal, read.title, false, line.state });
    }
    // The recipient's city line as the user typed it (one shown as loaded is not judged again), and
    // a changed one-line street that PERSON keeps on two lines.
    if (request.cityLineTyped)
        if (std::optional<Refusal> why = cityLineRefusal(form, v, keptCountryFor(request)))
            return refused(std::move(*why));
    if (request.streetTyped && p.address.size() == 1) {
        const StoredRecipient stored
            = request.mode == SaveRequest::NewRecipient ? StoredRecipient {} : storedRecipient(v.key);
        if (std::optional<Refusal> why = streetRefusal(form, v, stored))
            return refused(std::move(*why));
    }
    // An address typed is whole or none; one shown as stored is not judged again.
    if (request.cityLineTyped || request.streetTyped)
        if (std::optional<Refusal> why = addressRefusal(form, v))
            return refused(std::move(*why));
    if (request.thirdPartyAddressTyped)
        if (std::optional<Refusal> why = thirdPartyAddressRefusal(form, v))
            return refused(std::move(*why));
    for (const StateLine& line : form.stateLines)
        if (form.statePairRequired && v.value(line.state).isEmpty() != v.value(line.stateId).isEmpty())
            return SaveOutcome::StatePair;
    if (std::optional<Refusal> why = unplacedAmountRefusal(form, v, placedLines(form)))
        return refused(std::move(*why));
    if (!rules.meetsAmountRule(form, v))
        return SaveOutcome::NoAmount;
    // The void mark excuses a stored form's amounts only, where the form says so: judged again
    // without it.
    if (isVoid && isNew && !form.amountRule.voidExcusesOnNew) {
        FormValues unmarked = v;
        unmarked.set(p.voidMark, QString());
        if (!rules.meetsAmountRule(form, unmarked))
            return SaveOutcome::NoAmount;
    }
    for (const RequiredText& needed : form.requiredTexts) {
        if (needed.voidExcuses && isVoid)
            continue;
        if (std::all_of(needed.columns.cbegin(), needed.columns.cend(),
                [&](const QString& c) { return blank(v.value(c)); }))
            return refused({ needed.message, needed.title, false, needed.columns.value(0) });
    }
    // A form that writes no names back adds his record to every other form: under the names he is held
    // by, as an import takes him.
    // The focus goes to the name that differs.
    if (form.savesOwnRowOnly && addsToHeldRecipient(request))
        if (const QString differing = heldNameDiffering(form, v); !differing.isEmpty())
            return refused({ heldNameMessage(form), u"Invalid Name"_s, false, differing });
    return SaveOutcome::Saved;
}

QString statePairMessage(const FormDescriptor& form, const StateLine& line)
{
    if (!form.statePairMessage.isEmpty())
        return form.statePairMessage;
    const Box* state = form.findBox(line.state);
    return u"Please enter State and Payer's State No. in Box %1."_s.arg(state ? state->label : QString());
}

std::vector<PlacedLine> placedLines(const FormDescriptor& form)
{
    std::vector<PlacedLine> lines;
    const auto given = [](std::initializer_list<QString> columns) {
        QStringList amounts;
        for (const QString& c : columns)
            if (!c.isEmpty())
                amounts << c;
        return amounts;
    };
    for (const StateLine& line : form.stateLines)
        lines.push_back({ line.state, given({ line.income, line.tax }), false });
    for (const LocalLine& line : form.localLines)
        lines.push_back({ line.locality, given({ line.income, line.tax }), true });
    return lines;
}

std::optional<Refusal> unplacedAmountRefusal(const FormDescriptor& form, const FormValues& v,
    const std::vector<PlacedLine>& lines, const QString& which)
{
    // A box's number; a later line's boxes may go without one, and take the first line's of their kind.
    const auto label = [&](const QString& column, const QString& first) {
        const Box* box = form.findBox(column);
        if ((!box || box->label.isEmpty()) && !first.isEmpty())
            box = form.findBox(first);
        return box ? box->label : QString();
    };
    const PlacedLine* firstOf[2] = { nullptr, nullptr };
    int number[2] = { 0, 0 };
    for (const PlacedLine& line : lines) {
        const PlacedLine*& first = firstOf[line.local];
        if (!first)
            first = &line;
        const int n = ++number[line.local];
        if (!vexa::vb::Trim(v.value(line.place)).isEmpty())
            continue;
        for (qsizetype i = 0; i < line.amounts.size(); ++i) {
            // What the amount reader takes as zero, or cannot read (its own check names that), is no amount.
            if (Cents::parse(v.value(line.amounts[i])).value_or(0) == 0)
                continue;
            const QString amountBox = label(line.amounts[i], first->amounts.value(i));
            const QString placeBox = label(line.place, first->place);
            const QString lineName = (which.isEmpty() ? QString() : which + u' ')
                + (line.local ? u"local line %1"_s : u"state line %1"_s).arg(n);
            const QString message = line.local
                ? u"Box %1 of %2 holds an amount, but the line names no locality. Please enter the name of "
                  "the locality in Box %3."_s.arg(amountBox, lineName, placeBox)
                : u"Box %1 of %2 holds an amount, but the line has no state. Please enter the state in Box "
                  "%3."_s.arg(amountBox, lineName, placeBox);
            return Refusal { message, {}, true, line.place };
        }
    }
    return std::nullopt;
}

QString heldNameMessage(const FormDescriptor& form)
{
    const QString& role = form.roleNoun;
    return u"This %1 is kept under another first or last name. Please change the name in the recipient "
           "window first."_s.arg(role.isEmpty() ? u"recipient"_s : role);
}

QString tinInUseMessage(const FormDescriptor& form)
{
    return form.listing.entryCheck.tinNoun + u" currently in use. Please try another."_s;
}

QString refusalMessage(const FormDescriptor& form, SaveOutcome outcome, const std::optional<Refusal>& refusal)
{
    switch (outcome) {
    case SaveOutcome::InvalidSsn:
        return morvconst::InvalidSSNMessage(false);
    case SaveOutcome::InvalidEin:
        return u"Please enter a valid EIN."_s;
    case SaveOutcome::CheckSsn:
        return u"Please double check the SSN."_s;
    case SaveOutcome::CheckId:
        return form.nameAndTin.checkIdMessage.isEmpty() ? u"Please double check the payee's ID."_s
                                                        : form.nameAndTin.checkIdMessage;
    case SaveOutcome::NoName:
        return form.nameAndTin.nameMessage;
    case SaveOutcome::StatePair:
        return form.stateLines.empty() ? QString() : statePairMessage(form, form.stateLines.front());
    case SaveOutcome::Refused:
        if (!refusal)
            return {};
        return refusal->invalidSsn ? morvconst::InvalidSSNMessage(true) : refusal->message;
    case SaveOutcome::NoAmount:
        return form.amountRule.message;
    case SaveOutcome::TinInUse:
        return tinInUseMessage(form);
    case SaveOutcome::Saved:
    case SaveOutcome::NothingShown:
    case SaveOutcome::NoRow:
    case SaveOutcome::Failed:
        break;
    }
    return {};
}

std::optional<QString> saveRefusal(
    const FormDescriptor& form, const SaveRequest& request, const FormRules& rules)
{
    Refusal refusal;
    const SaveOutcome outcome = checkForSave(form, request, rules, &refusal);
    if (outcome == SaveOutcome::Saved || outcome == SaveOutcome::NothingShown)
        return std::nullopt;
    return refusalMessage(form, outcome, refusal);
}

std::optional<Refusal> newEntryTinRefusal(const FormDescriptor& form, const QString& tin, bool tinIsSsn)
{
    using Tin = FormListing::EntryCheck::Tin;
    const FormListing::EntryCheck& c = form.listing.entryCheck;
    const auto refused = [](const QString& message, const QString& title) {
        return std::optional<Refusal>(Refusal { .message = message, .title = title, .critical = false });
    };
    switch (c.tin) {
    case Tin::Ssn:
        if (tin.size() != 11)
            return refused(c.tinMessage, u"Invalid SSN"_s);
        break;
    case Tin::EitherShape:
        if (tin.isEmpty() || (tin.mid(2, 1) == u"-" && tin.size() != 10)
            || (tin.mid(3, 1) == u"-" && tin.size() != 11))
            return refused(c.tinMessage, u"Invalid SSN"_s);
        break;
    case Tin::BySsnBox:
        if (tinIsSsn && tin.size() != 11)
            return refused(u"Please enter Social Security number."_s, u"Invalid SSN"_s);
        if (!tinIsSsn && tin.size() != 10)
            return refused(u"Please enter ID number."_s, u"Invalid ID"_s);
        break;
    }
    return std::nullopt;
}

std::optional<Refusal> newEntryNameRefusal(
    const FormDescriptor& form, const std::function<QString(const QString& box)>& box)
{
    const FormListing::EntryCheck& c = form.listing.entryCheck;
    const auto refused = [](const QString& message, const QString& title, const QString& focus) {
        return std::optional<Refusal>(
            Refusal { .message = message, .title = title, .critical = false, .focusColumn = focus });
    };
    // A screen of its own names its boxes; a form of the family screen that needs first and last
    // names each has them checked by its save.
    if (!c.firstNameBox.isEmpty()) {
        if (box(c.firstNameBox).isEmpty())
            return refused(c.firstNameMessage, u"Invalid First Name"_s, c.firstNameBox);
        if (box(c.lastNameBox).isEmpty())
            return refused(c.lastNameMessage, u"Invalid Last Name"_s, c.lastNameBox);
    } else if (form.nameAndTin.name == NameAndTinRules::AnyOfFirstLastName2) {
        const QString name2 = form.showsName2() ? box(u"txtName2"_s) : QString();
        const QString invalid = u"Please fill in the payee's name."_s;
        if (box(u"txt_EE_FName"_s).isEmpty() && name2.isEmpty())
            return refused(invalid, u"Invalid Name"_s, u"txt_EE_FName"_s);
        if (box(u"txt_EE_LName"_s).isEmpty() && name2.isEmpty())
            return refused(invalid, u"Invalid Name"_s, u"txt_EE_LName"_s);
    }
    return std::nullopt;
}

namespace {

// The values a save stores, as it tidies them before it writes, and what of the recipient's address
// it brings to his record.
struct Tidied {
    FormValues values;
    // A typed city line as its reader writes it, for the form's row and every other table; an empty
    // one where the line was emptied with the street.
    std::optional<CityLineReading> cityLine;
    // A form that keeps to its own row and is being added brings all of its address.
    bool bringsAddress = false;
};

Tidied tidied(const FormDescriptor& form, const SaveRequest& request)
{
    Tidied t { request.values, std::nullopt, false };
    FormValues& values = t.values;
    const PartyColumns& p = form.party;
    // A second street line under an empty first is the recipient's first line: the recipient window
    // needs one.
    if (p.address.size() == 2 && blank(values.value(p.address[0])) && !blank(values.value(p.address[1]))) {
        values.set(p.address[0], values.value(p.address[1]));
        values.set(p.address[1], QString());
    }
    // A third party's address typed is stored as read: without the blanks around its parts, the state
    // in capitals.
    if (request.thirdPartyAddressTyped)
        for (const ThirdPartyColumns& third : p.thirdParties) {
            if (!showsAddress(third, values))
                continue;
            const AddressReader::PartsReading read = AddressReader::parts(values.value(third.address),
                values.value(third.city), values.value(third.state), values.value(third.zip), knownState);
            values.set(third.address, read.street);
            values.set(third.city, read.city);
            values.set(third.state, read.state);
            values.set(third.zip, read.zip);
        }
    // A form that keeps to its own row brings its address to the record only while it is being added,
    // and then all of it: the street typed goes with the city line shown beside it.
    const bool adding = request.mode != SaveRequest::Existing || request.firstSave;
    t.bringsAddress = form.savesOwnRowOnly && adding
        && (request.cityLineTyped || request.streetTyped || request.mode == SaveRequest::NewRecipient);
    // A new recipient's PERSON row has no address yet: a line shown for him (a known TIN's) is read
    // where it can be.
    if ((request.cityLineTyped || request.mode == SaveRequest::NewRecipient || t.bringsAddress)
        && !CityLineReader::isNone(values.value(p.cityLine))) {
        t.cityLine = readCityLine(values.value(p.cityLine), keptCountryFor(request));
        if (t.cityLine)
            values.set(p.cityLine, CityLineReader::line(*t.cityLine));
    } else if (request.cityLineTyped && request.mode != SaveRequest::NewRecipient && !p.cityLine.isEmpty()) {
        // Emptied with the street (the checks took it so): he has no address, on every table. A new
        // recipient keeps what last year's files give him.
        t.cityLine = CityLineReading {};
        values.set(p.cityLine, QString());
    }
    return t;
}

// The recipient and the form row the save is for, under its lock: a recipient's TIN he may take, a new
// recipient made, a new form's row added. Saved to go on; `refusal` takes the words of a Refused.
SaveOutcome keyForm(const FormDescriptor& form, const SaveRequest& request, FormValues& values,
    std::optional<Refusal>& refusal)
{
    FormKey& key = values.key;
    const QString tin = values.value(form.party.tinColumn);
    // A recipient who holds a form that takes an SSN only is not turned into an EIN: his other forms
    // would take it. Read under the save's own lock, so that a form another program gave him since
    // the screen looked bars it too.
    if (request.mode != SaveRequest::NewRecipient) {
        const std::optional<const FormDescriptor*> barring = formBarringTin(key.companyId, key.persId, tin);
        if (!barring)
            return SaveOutcome::Failed;
        if (*barring) {
            refusal
                = Refusal { ssnOnlyHeldMessage(**barring, form.roleNoun), {}, false, form.party.tinColumn };
            return SaveOutcome::Refused;
        }
    }
    if (request.mode == SaveRequest::NewRecipient) {
        // The screen found the TIN free on the file as it was: a recipient an earlier version stored
        // under another layout of it (laid out since, as the save brought the file up to date), or one
        // another program added, holds it all the same. Asked again under the save's own lock.
        const std::optional<bool> held = tinHeldByAnother(key.companyId, tin, -1);
        if (!held)
            return SaveOutcome::Failed;
        if (*held)
            return SaveOutcome::TinInUse;
        key.persId = morvconst::NextPersID(key.companyId).toInt();
        if (insertEmp(form, values, request.tinIsSsn) != PersonStatus::Inserted)
            return SaveOutcome::Failed;
        const std::optional<QList<PlannedStatement>> lastYear = personFromLastYear(key, tin);
        if (!lastYear)
            return SaveOutcome::Failed;
        for (const PlannedStatement& s : *lastYear)
            if (!run(s))
                return SaveOutcome::Failed;
    }
    if (request.mode != SaveRequest::Existing) {
        const Created created = create(form, values);
        if (created.status != Status::Done)
            return SaveOutcome::Failed;
        key.clientId = created.clientId;
    }
    return key.hasForm() ? SaveOutcome::Saved : SaveOutcome::NoRow;
}

// The form's row as shown, under a changed TIN the recipient's other rows take too.
SaveOutcome writeRow(const FormDescriptor& form, const SaveRequest& request, const FormValues& values)
{
    const FormKey& key = values.key;
    const QString tin = values.value(form.party.tinColumn);
    // A changed TIN goes onto every form of the recipient under the payer: refused, read under the
    // save's own lock, where another recipient of the payer holds it (given him by another program
    // since the screen looked). A form that keeps to its own row corrects no recipient: its rows of
    // him take the TIN typed, another recipient's too (a correction filed as typed), and PERSON keeps
    // his.
    if (request.mode == SaveRequest::Existing && !request.loadedTin.isEmpty() && request.loadedTin != tin) {
        if (!form.savesOwnRowOnly) {
            const std::optional<bool> another = tinHeldByAnother(key.companyId, tin, key.persId);
            if (!another)
                return SaveOutcome::Failed;
            if (*another)
                return SaveOutcome::TinInUse;
        }
        Assignments a;
        a.set(form.party.tinColumn, tin);
        if (!run(updateRows(form.table, a, { { u"COMPFEDID"_s, u"PERSID"_s }, { key.companyId, key.persId } },
                u"Update TIN"_s)))
            return SaveOutcome::Failed;
    }
    qint64 changed = 0;
    if (!run(updateRows(form.table, rowAssignments(form, values), formRow(key), u"Update %1"_s.arg(form.key)),
            &changed))
        return SaveOutcome::Failed;
    return changed == 0 ? SaveOutcome::NoRow : SaveOutcome::Saved;
}

// The payer's and the recipient's records as the form shows them, with every other form of his.
bool writeRecords(const FormDescriptor& form, const SaveRequest& request, const Tidied& t)
{
    const PartyColumns& p = form.party;
    const FormValues& values = t.values;
    const FormKey& key = values.key;
    const QString tin = values.value(p.tinColumn);
    Assignments company;
    company.set(u"NAME"_s, ApostropheToQuote(values.value(p.payer.name)));
    company.set(u"NAME2"_s, ApostropheToQuote(values.value(p.payer.name2)));
    company.set(u"ADDRESS1"_s, ApostropheToQuote(values.value(p.payer.address1)));
    company.set(u"ADDRESS2"_s, ApostropheToQuote(values.value(p.payer.address2)));
    // What the screen has no box for stays as PERSON keeps it; so does a city line shown, not typed.
    StoredRecipient stored = storedRecipient(key);
    stored.keepsCityLine = !t.cityLine;
    const QString lastName = values.value(p.lastName);
    const QString name2 = form.showsName2() ? values.value(p.name2) : stored.name2;
    Assignments person;
    person.set(u"SSN"_s, tin);
    person.set(u"FNAME"_s, ApostropheToQuote(values.value(p.firstName)));
    person.set(u"LNAME"_s, ApostropheToQuote(lastName));
    person.set(u"MNAME"_s, values.value(p.middleName));
    if (form.showsSuffix())
        person.set(u"SUFFIX"_s, values.value(p.suffix));
    if (form.showsName2())
        person.set(u"NAME2"_s, ApostropheToQuote(name2));
    person.set(
        u"NameList"_s, nameList(tin, values.value(p.firstName), lastName, values.value(p.middleName), name2));
    person.set(u"COMP_ID"_s, values.value(p.payer.federalId));
    person.set(u"CHKSSN"_s, request.tinIsSsn ? -1 : 0);
    if (const auto lines = streetLines(form, values, stored)) {
        person.set(u"ADDRESS1"_s, ApostropheToQuote(lines->first));
        person.set(u"ADDRESS2"_s, ApostropheToQuote(lines->second));
    }
    QList<PlannedStatement> plan;
    if (!form.savesOwnRowOnly)
        plan << updateRows(
            u"COMPANY"_s, company, { { u"COMPANYID"_s }, { key.companyId } }, u"Update Company"_s)
             << updateRows(u"PERSON"_s, person,
                    { { u"COMPANYID"_s, u"PERSID"_s }, { key.companyId, key.persId } }, u"Update Person"_s);
    // A form that keeps to its own row may carry an earlier address than the recipient's: only a
    // form being added brings its address, and all of it.
    if (t.cityLine && (!form.savesOwnRowOnly || t.bringsAddress))
        plan << personCityLine(form, values, *t.cityLine, form.savesOwnRowOnly);
    else if (t.bringsAddress && p.address.size() == 2)
        // A line shown as stored that the reader cannot take stays as each table keeps it; the street
        // typed beside it still goes to him.
        plan << personStreet(form, values);
    // Added for a recipient held already, such a form brings his record to his other forms.
    if (form.savesOwnRowOnly && addsToHeldRecipient(request))
        plan << planAddedRecord(form, values, t.cityLine, t.bringsAddress);
    if (!runPlan(plan))
        return false;
    if (!form.savesOwnRowOnly && updateAllForms(form, values, stored) != Status::Done)
        return false;
    return p.account.isEmpty() || recordControlId(form, key, values.value(p.account)) == Status::Done;
}

// The form's finished mark, and its void row gone (with its account number) or its void mark taken
// off; `removed` tells the first.
QList<PlannedStatement> finishPlan(
    const FormDescriptor& form, const FormRules& rules, const FormValues& values, bool& removed)
{
    const PartyColumns& p = form.party;
    const FormKey& key = values.key;
    const bool finished = rules.isFinished(form, values);
    Assignments mark;
    // A yes/no FINISHED column, or a mark column ("X" or empty) such as the W-2's YEAR.
    if (p.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0)
        mark.set(p.finished, finished ? -1 : 0);
    else
        mark.set(p.finished, finished ? u"X"_s : QString());
    if (!finished)
        mark.set(u"PRINTED"_s, 0);
    QList<PlannedStatement> plan { updateRows(form.table, mark, formRow(key), u"Set FINISHED Switch"_s) };
    // The shown form alone: a void form goes (with its account number), or loses its mark.
    const bool isVoid = !form.savesOwnRowOnly && !p.voidMark.isEmpty() && !blank(values.value(p.voidMark));
    if (saveRemoves(form, values) != SaveRemoves::Nothing) {
        plan << deleteRows(form.table, formRow(key), u"Delete VOID record"_s);
        if (!form.controlIdTaxForm.isEmpty())
            plan << controlIdStatements(form, key, QString());
        removed = true;
    } else if (isVoid && form.voidPolicy == VoidPolicy::ClearMark) {
        Assignments cleared;
        cleared.set(p.voidMark, QString());
        plan << updateRows(form.table, cleared, formRow(key), u"Clear VOID mark"_s);
    }
    plan << refreshSwitchStatement(form, key);
    return plan;
}

// Why a save removes the form, as its question says it: "is marked VOID", "has no date in box 1".
QString removalReason(const FormDescriptor& form, const FormValues& values, SaveRemoves why)
{
    if (why == SaveRemoves::EmptiedDate) {
        for (const DateBox& d : form.dates) {
            if (!d.emptiedDeletesRow || !blank(values.value(d.column)))
                continue;
            const Box* b = form.findBox(d.column);
            return b && !b->label.isEmpty() ? u"has no date in box %1"_s.arg(b->label) : u"has no date"_s;
        }
    }
    return u"is marked VOID"_s;
}

} // namespace

SaveRemoves saveRemoves(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    const bool undated = std::all_of(form.dates.cbegin(), form.dates.cend(),
        [&](const DateBox& date) { return blank(values.value(date.column)); });
    if (!form.savesOwnRowOnly && !p.voidMark.isEmpty() && !blank(values.value(p.voidMark))
        && (form.voidPolicy == VoidPolicy::DeleteVoidRow
            || (form.voidPolicy == VoidPolicy::DeleteUndatedVoidRow && undated)))
        return SaveRemoves::VoidForm;
    return std::any_of(form.dates.begin(), form.dates.end(),
               [&](const DateBox& d) { return d.emptiedDeletesRow && blank(values.value(d.column)); })
        ? SaveRemoves::EmptiedDate
        : SaveRemoves::Nothing;
}

QString formNamed(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    QStringList names;
    for (const QString& column : { p.firstName, p.middleName, p.lastName, p.name2 })
        if (const QString part = values.value(column).trimmed(); !column.isEmpty() && !part.isEmpty())
            names << part;
    const QString tin = values.value(p.tinColumn).trimmed();
    QString whose = names.join(u' ');
    if (!tin.isEmpty())
        whose += (whose.isEmpty() ? QString() : u" "_s) + u"(TIN %1)"_s.arg(tin);
    QString which = u"%1 form"_s.arg(form.shownName);
    if (!values.key.clientId.isEmpty() && !form.onePerRecipient)
        which += u' ' + values.key.clientId;
    return whose.isEmpty() ? which : which + u" of "_s + whose;
}

// The box that keeps the form's number in ControlID, as the paper form names it: a box with a letter
// of its own by that letter and its caption ("box d, control number"), the 1099s' box without one as
// their account number.
namespace {
QString accountBoxWords(const FormDescriptor& form)
{
    const Box* box = form.findBox(form.party.account);
    if (box && !box->label.isEmpty() && !box->caption.trimmed().isEmpty())
        return u"box %1, %2"_s.arg(box->label, box->caption.trimmed().toLower());
    return u"account number"_s;
}
} // namespace

QString goesWithForm(const FormDescriptor& form, const FormValues& values)
{
    const PartyColumns& p = form.party;
    QString goes;
    if (!p.account.isEmpty() && !form.controlIdTaxForm.isEmpty()
        && !values.value(p.account).trimmed().isEmpty())
        goes += u", with its %1 %2"_s.arg(accountBoxWords(form), values.value(p.account).trimmed());
    return goes + u'.';
}

QString saveRemovesQuestion(
    const FormDescriptor& form, const FormValues& values, SaveRemoves why, const QString& follows)
{
    return u"This "_s + formNamed(form, values) + u' ' + removalReason(form, values, why)
        + u": this Save deletes it from the database"_s + goesWithForm(form, values) + follows
        + u"\r\n\r\nDelete it?"_s;
}

bool exportedForm(const FormDescriptor& form, const FormValues& stored)
{
    return form.exportable && stored.value(u"EFILE"_s).trimmed().compare(u"Y"_s, Qt::CaseInsensitive) == 0;
}

QString exportedRemovalWords(const FormDescriptor& form)
{
    return exportedWords({ StoredCount { &form, {}, 1, 1 } }, ExportedAct::Delete, true) + u"\r\n"_s;
}

QString exportedChangeQuestion(const FormDescriptor& form, const FormValues& values)
{
    return exportedChangeWords(u"This "_s + formNamed(form, values), 1);
}

QString unstoredRemovalRefused(const FormDescriptor& form, const FormValues& values, SaveRemoves why)
{
    return u"Nothing was saved: this "_s + formNamed(form, values) + u' ' + removalReason(form, values, why)
        + u" and was never saved, so nothing of it is stored and nothing is deleted. "_s
        + (why == SaveRemoves::EmptiedDate ? u"Enter the date to save it."_s
                                           : u"Clear its VOID box to save it."_s);
}

QString saveRemovesRefused(const FormDescriptor& form, SaveRemoves why)
{
    return why == SaveRemoves::EmptiedDate
        ? u"Nothing was saved: the %1 form has no date, and a Save would delete it. Enter the date to save it."_s
              .arg(form.shownName)
        : u"Nothing was saved: the %1 form is marked VOID, and a Save would delete it. Clear its VOID box to "
          "save it."_s.arg(form.shownName);
}

SaveResult save(const FormDescriptor& form, const SaveRequest& asked, const FormRules& rules)
{
    const SaveRequest request = withTinsTrimmed(form, asked);
    SharedState& state = sharedState();
    state.FormSaved = false;
    SaveResult result;
    result.key = request.values.key;
    Refusal refusal;
    result.outcome = checkForSave(form, request, rules, &refusal);
    if (result.outcome == SaveOutcome::Refused)
        result.refusal = std::move(refusal);
    if (result.outcome != SaveOutcome::Saved)
        return result;

    Tidied t = tidied(form, request);
    const auto failed = [&](SaveOutcome outcome) {
        result.outcome = outcome;
        return result;
    };
    if (form.onePerRecipient) {
        const std::optional<bool> held = holdsAnother(form, request);
        if (!held)
            return failed(SaveOutcome::Failed);
        if (*held)
            return failed(SaveOutcome::TinInUse);
    }

    auto tx = dbObj().transaction();
    if (const SaveOutcome keyed = keyForm(form, request, t.values, result.refusal);
        keyed != SaveOutcome::Saved)
        return failed(keyed);
    result.key = t.values.key;
    if (const SaveOutcome written = writeRow(form, request, t.values); written != SaveOutcome::Saved)
        return failed(written);
    if (!writeRecords(form, request, t))
        return failed(SaveOutcome::Failed);
    if (!runPlan(finishPlan(form, rules, t.values, result.removed)) || !tx.commit())
        return failed(SaveOutcome::Failed);

    state.FormSaved = true;
    if (request.mode != SaveRequest::Existing)
        state.NewFormAdded = true;
    result.outcome = SaveOutcome::Saved;
    return result;
}

} // namespace vexa::forms::FormRecords
