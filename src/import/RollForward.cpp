#include "import/RollForward.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/records/AddressReader.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/TinReader.h"
#include "import/LastYearFiles.h"
#include "platform/vb/vb.h"

#include <QList>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;
using DbRoutines::text;
using vexa::vb::Trim;

namespace vexa::import {

namespace {

const QString kSelect = u"SELECT "_s + filerColumns().join(u", "_s) + u" FROM Filer"_s;

const QString kFailed = u"Last year's payers could not be imported: the database refused a change. "
                        "Nothing was imported."_s;
const QString kNothingImported = u"Nothing was imported."_s;

RolledPayer payerOf(const vexa::db::Recordset& rs)
{
    RolledPayer p;
    // An SSN is written ###-##-####, an EIN ##-#######: the longer one is the SSN.
    const QString tin = vexa::forms::trimTin(text(rs, u"EINorSSN"_s));
    if (tin.size() > 10)
        p.eSsn = tin;
    else
        p.compId = tin;
    p.selfEmployed = !p.eSsn.isEmpty();
    p.name = Trim(text(rs, u"NameLine1"_s));
    p.name2 = Trim(text(rs, u"NameLine2"_s));
    p.address1 = Trim(text(rs, u"Address1"_s));
    p.address2 = Trim(text(rs, u"Address2"_s));
    p.city = Trim(text(rs, u"City"_s));
    p.state = rs.value(u"State"_s);
    p.zip = rs.value(u"Zip"_s);
    p.countryCode = countryCodeOf(text(rs, u"CountryCode"_s));
    const ContactParts contact = splitContact(text(rs, u"Contacts"_s));
    p.contactName = Trim(contact.name);
    p.telephone = contact.telephone;
    // Filer keeps every text by the apostrophe rule; a payer's e-mail is stored as typed, as his window,
    // his W-3 and his 1096 store and read it.
    p.email = morvconst::EmailAsTyped(text(rs, u"Email"_s));
    QVariantList marks;
    for (const QString& column : payerTypeColumns())
        marks << rs.value(column);
    p.type = payerTypeOf(marks);
    if (p.type.isEmpty())
        p.type = u"941 (Regular)"_s;
    const StateIdParts stateIds = splitStateIds(text(rs, u"StateIds"_s));
    p.stateCode = stateIds.state;
    p.stateId = stateIds.number;
    return p;
}

// A payer of this year with the same EIN, SSN, name and first address line (a missing value read as
// the empty text, letter case not minded).
bool payerExists(const RolledPayer& p)
{
    return DbRoutines::scalar(
        u"SELECT 1 FROM COMPANY WHERE COALESCE(Comp_ID, '') = ? COLLATE NOCASE "
        "AND COALESCE(E_SSN, '') = ? COLLATE NOCASE AND COALESCE(Name, '') = ? COLLATE NOCASE "
        "AND COALESCE(Address1, '') = ? COLLATE NOCASE LIMIT 1"_s,
        { p.compId, p.eSsn, p.name, p.address1 })
        .isValid();
}

// The office code after the largest one the payers of this EIN hold ("0001" for the first). Payers
// known by an SSN carry an empty EIN and are numbered together.
QString nextOfficeCode(const QString& compId)
{
    const QVariant largest = DbRoutines::scalar(
        u"SELECT MAX(OfficeCode) FROM COMPANY WHERE Comp_ID = ? AND OfficeCode <> ''"_s, { compId });
    return largest.isNull() ? u"0001"_s : morvconst::IncrementAlphaNumeric(largest.toString());
}

bool addPayer(const RolledPayer& p, const QString& stateIdOwner, RollForwardResult& result)
{
    QString countryName;
    QVariant state = p.state;
    QVariant zip = p.zip;
    QString province;
    QString postalCode;
    if (!p.countryCode.isEmpty()) {
        // Outside the United States the state and ZIP code fields carry the province and postal code.
        std::optional<QString> listed;
        if (!DbRoutines::readSnap(u"SELECT CountryName FROM SSA_Country WHERE CountryCode = ? LIMIT 1"_s,
                { p.countryCode }, [&](vexa::db::Recordset& rs) {
                    if (!rs.Eof())
                        listed = text(rs, u"CountryName"_s);
                }))
            return false;
        // A code the list does not hold is kept as last year wrote it, without a name: the run names
        // the payer, for the user to choose his country.
        if (listed)
            countryName = vexa::forms::storedCountryName(*listed);
        else
            result.countriesNotListed.append({ p.name, p.countryCode });
        // A Canadian province by its code, as every path stores it; elsewhere the locale as it came.
        province = p.countryCode == u"CA"_s ? vexa::forms::AddressReader::province(state.toString())
                                            : state.toString();
        postalCode = Trim(zip.toString());
        // What the payer window asks of an address abroad and last year's lacks: he is stored all the
        // same, with nothing made up, and named for the user to complete there.
        QStringList missing;
        if (Trim(province).isEmpty())
            missing << (p.countryCode == u"CA"_s ? u"province"_s : u"locale"_s);
        if (postalCode.isEmpty())
            missing << u"postal code"_s;
        if (!missing.isEmpty())
            result.addressesIncomplete.append({ p.name, missing.join(u" or "_s) });
        state = QString();
        zip = QString();
    } else {
        // The state and ZIP code as the payer window takes them (a state in any letter case, stored in
        // capitals); one it refuses is kept as delivered, for the user to mend there (its Save names it).
        if (const std::optional<QString> read
            = vexa::forms::AddressReader::state(vexa::vb::UCase(Trim(state.toString()))))
            state = *read;
        if (const std::optional<QString> read = vexa::forms::AddressReader::zip(Trim(zip.toString())))
            zip = *read;
    }
    const qint64 companyId = morvconst::NextCompanyID().toLongLong();
    if (!DbRoutines::run(
            u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, OfficeCode, Address1, "
            "Address2, Telephone, Fax, City, State, Zip, Province, PostalCode, CountryCode, "
            "CountryName, CONTACTNAME, Email, Type, Kind, SelComp) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'None Apply', ?)"_s,
            u"Roll forward payers' data"_s,
            { companyId, p.compId, p.eSsn, p.name, p.name2, nextOfficeCode(p.compId), p.address1, p.address2,
                p.telephone, p.city, state, zip, province, postalCode, p.countryCode, countryName,
                p.contactName, p.email, p.type, p.selfEmployed ? -1 : 0 }))
        return false;
    // One number of one tax number and state, as the payer window keeps them: an office of the same
    // EIN rolled before him keeps the state's number, which his forms and W-3 then find.
    std::optional<QString> held;
    if (!modCompany::insertStateIdOnce(stateIdOwner, p.name, p.stateCode, p.stateId, held))
        return false;
    if (held)
        result.stateIdsLeftOut.append({ p.name, p.selfEmployed ? u"SSN"_s : u"Federal ID"_s, stateIdOwner,
            p.stateCode, p.stateId, *held });
    return true;
}

// Adds the payer of the Filer row unless it exists; false when the database refused a change.
bool rollForward(const vexa::db::Recordset& rs, RollForwardResult& result)
{
    const RolledPayer payer = payerOf(rs);
    if (payerExists(payer)) {
        ++result.existing;
        return true;
    }
    // The state number is filed under the TIN as last year wrote it and the name as it was stored.
    if (!addPayer(payer, vexa::forms::trimTin(text(rs, u"EINorSSN"_s)), result))
        return false;
    ++result.added;
    return true;
}

template <class Walk> RollForwardResult runInOneTransaction(Walk walk)
{
    RollForwardResult result;
    if (const QString refused = modStartup::UpgradeBeforeWrite(u"Nothing was imported."_s);
        !refused.isEmpty()) {
        result.message = refused;
        return result;
    }
    try {
        auto tx = dbObj().transaction();
        if (walk(result) && tx.commit()) {
            result.ok = true;
            return result;
        }
    } catch (const vexa::vb::VbError&) {
        // A statement that could not run at all (a read the disk failed): the transaction is rolled
        // back as it goes, and the failure is told as a refused one.
        result.message.clear();
    }
    // Nothing was kept, so no count stands; the walk may have said why, else the file's fault does.
    RollForwardResult failed;
    failed.message
        = result.message.isEmpty() ? WriteFailure::message(kFailed, kNothingImported) : result.message;
    return failed;
}

// A line for each payer, then what the user is to do of them; nothing without a line.
QString withAdvice(const QStringList& lines, const QString& advice)
{
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n' + advice;
}

} // namespace

QString stateIdsLeftOutMessage(const RollForwardResult& result)
{
    QStringList lines;
    for (const RollForwardResult::StateIdLeftOut& s : result.stateIdsLeftOut)
        lines << u"%1: the state ID %2 for %3 was not imported, since the %4 %5 already has the state ID "
                 "%6 for %3."_s.arg(
                     morvconst::QuoteToApostrophe(s.payer), s.number, s.state, s.kind, s.taxNumber, s.held);
    return withAdvice(lines,
        u"A Federal ID or SSN keeps one state ID for each state. Correct it in the State ID window if "
        "another number is the right one."_s);
}

QString countriesNotListedMessage(const RollForwardResult& result)
{
    QStringList lines;
    for (const RollForwardResult::CountryNotListed& c : result.countriesNotListed)
        lines << u"%1: last year's country code %2 is not in the country list. The payer was imported with "
                 "that code and the rest of the address as it was, without a country name."_s.arg(
                     morvconst::QuoteToApostrophe(c.payer), c.code);
    return withAdvice(lines,
        u"Choose the country from the list in the Company/Payer window before the payer's forms are "
        "printed or e-filed."_s);
}

QString addressesIncompleteMessage(const RollForwardResult& result)
{
    QStringList lines;
    for (const RollForwardResult::AddressIncomplete& a : result.addressesIncomplete)
        lines << u"%1: last year's address abroad has no %2. The payer was imported with the rest of the "
                 "address as it was."_s.arg(morvconst::QuoteToApostrophe(a.payer), a.parts);
    return withAdvice(lines,
        u"Enter what is missing in the Company/Payer window, which saves the payer once his address is "
        "whole, before the payer's forms are printed or e-filed."_s);
}

QString rollForwardNotes(const RollForwardResult& result)
{
    QStringList notes;
    for (const QString& note : { stateIdsLeftOutMessage(result), countriesNotListedMessage(result),
             addressesIncompleteMessage(result) })
        if (!note.isEmpty())
            notes << note;
    return notes.join(u"\n\n"_s);
}

ContactParts splitContact(const QString& contacts)
{
    const QString text = vexa::vb::LTrim(contacts);
    const qsizetype at = text.indexOf(u" ("_s);
    if (at < 0)
        return { vexa::vb::RTrim(text), {} };
    return { text.left(at), Trim(text.mid(at, 15)) };
}

StateIdParts splitStateIds(const QString& stateIds)
{
    StateIdParts parts;
    parts.state = stateIds.left(2);
    const QString rest = vexa::vb::LTrim(stateIds.mid(2));
    const qsizetype blank = rest.indexOf(u' ');
    parts.number = blank < 0 ? vexa::vb::RTrim(rest) : rest.left(blank);
    return parts;
}

QString payerTypeOf(const QVariantList& marksInOrder)
{
    static const QStringList types { u"941 (Regular)"_s, u"Railroad (CT-1)"_s, u"Military"_s,
        u"Household Employer"_s, u"943 (Agricultural)"_s, u"Medicare Govt. Emp."_s, u"944 (Annual)"_s };
    for (qsizetype i = 0; i < marksInOrder.size() && i < types.size(); ++i)
        if (marksInOrder[i].toString().compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return types[i];
    return {};
}

QString countryCodeOf(const QString& lastYearCode)
{
    const QString code = Trim(lastYearCode);
    if (code.compare(u"USA", Qt::CaseInsensitive) == 0)
        return {};
    if (code.compare(u"Canada", Qt::CaseInsensitive) == 0)
        return u"CA"_s;
    if (code.compare(u"Other", Qt::CaseInsensitive) == 0)
        return u"OC"_s;
    // A code as the country code reader reads one: "US" is the United States, any other in capitals
    // (whether the list holds it is the roll-forward's to judge).
    return vexa::forms::ImportedAddressReader::countryCode(code, {}).value_or(vexa::vb::UCase(code));
}

RollForwardResult rollForwardAllPayers()
{
    return runInOneTransaction([](RollForwardResult& result) {
        bool ok = true;
        // Only payers the window lists (those with a TIN) come over.
        const bool opened = DbRoutines::readSnap(
            kSelect + u" WHERE EINorSSN <> '' ORDER BY FilerID"_s, {}, [&](vexa::db::Recordset& rs) {
                for (; ok && !rs.Eof(); rs.MoveNext())
                    ok = rollForward(rs, result);
            });
        return opened && ok && DbRoutines::run(u"DELETE FROM Filer"_s, u"Remove Filers"_s);
    });
}

RollForwardResult rollForwardPayer(qint64 filerId)
{
    return runInOneTransaction([filerId](RollForwardResult& result) {
        bool ok = true;
        bool found = false;
        const bool opened = DbRoutines::readSnap(kSelect + u" WHERE FilerID = ? AND EINorSSN <> '' LIMIT 1"_s,
            { filerId }, [&](vexa::db::Recordset& rs) {
                if (rs.Eof())
                    return;
                found = true;
                ok = rollForward(rs, result);
            });
        if (opened && !found) {
            result.message = u"The payer chosen is no longer among last year's payers."_s;
            return false;
        }
        return opened && ok
            && DbRoutines::run(u"DELETE FROM Filer WHERE FilerID = ?"_s, u"Remove Filer"_s, { filerId });
    });
}

} // namespace vexa::import
