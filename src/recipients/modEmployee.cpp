#include "recipients/modEmployee.h"

#include "efile/ExportRows.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PartyPropagation.h"
#include "forms/records/Person.h"
#include "forms/records/StoredForms.h"
#include "forms/records/TinReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"
#include "transmittals/FormsRemoved.h"

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using DbRoutines::readSnap;
using DbRoutines::run;
using DbRoutines::text;
using morvconst::ApostropheToQuote;
using morvconst::QuoteToApostrophe;
using vexa::vb::Trim;

namespace modEmployee {

namespace {

int box(const QString& message, int style, const QString& title = {})
{
    return prompts().MsgBox(message, style, title);
}

// Paper forms print a name of any length the boxes take; the e-file workbook refuses a name line
// past its column only at export. Said when the recipient is saved, so the user can shorten it then.
void warnNameTooLongForExport(const PayeeForm& f)
{
    const QStringList faults
        = modEfile::recipientNameFaults({ f.txtFName, f.txtMI, f.txtLName, f.txtSuffix, f.txtName2 });
    if (faults.isEmpty())
        return;
    box(u"The employee/payee is saved, but his name is too long for the e-file workbook ("_s
            + faults.join(u"; "_s)
            + u"): the export will refuse his forms. Paper forms print the name as it is; to file "
              "electronically, shorten it."_s,
        vbOKOnly + vbExclamation, u"Name Too Long for E-File"_s);
}

const QString checkFailedMessage
    = u"The TIN could not be checked against the payer's recipients. Nothing was saved."_s;

// The recipient's rows in a form table.
vexa::forms::RowKey recipientRows(int companyId, int persId)
{
    return { { u"PERSID"_s, u"COMPFEDID"_s }, { persId, companyId } };
}

// The recipient form tables (the transmittals hold no recipient).
std::vector<const vexa::forms::FormDescriptor*> recipientForms()
{
    std::vector<const vexa::forms::FormDescriptor*> forms;
    for (const vexa::forms::FormDescriptor& d : vexa::forms::allForms()) {
        if (!d.transmittal && d.party.hasRecipient())
            forms.push_back(&d);
    }
    return forms;
}

} // namespace

// ---- compositions -----------------------------------------------------------------------------

QString ComposeFullName(const PayeeForm& f)
{
    return f.txtFName + u' ' + f.txtMI + u' ' + f.txtLName + u' ' + f.txtSuffix;
}

QString ComposeCityLine(const PayeeForm& f)
{
    if (f.txtAddress1.isEmpty())
        return f.txtCSZ;
    // Composed as the city line reader writes a line it read, so a form's line and this one agree.
    using vexa::forms::CityLineReader;
    const QString& kind = f.cboCountryList;
    if (kind == kindUSA)
        return CityLineReader::usLine(f.txtCity, f.cboState, f.txtZip);
    if (kind == kindCanada)
        return CityLineReader::abroadLine(f.txtCity, f.cboProvince, f.txtCanadaPostal, f.txtCountryName);
    if (kind == kindOther)
        return CityLineReader::abroadLine(f.txtCity, f.txtLocale, f.txtPostal, f.txtCountryName);
    return f.txtCSZ;
}

QString ComposeNameList(const PayeeForm& f, const QString& current)
{
    const QString line = vexa::forms::nameList(f.txtSSN, f.txtFName, f.txtLName, f.txtMI, f.txtName2);
    return line.isEmpty() ? current : QuoteToApostrophe(line);
}

// ---- the payer box and the look-up list -------------------------------------------------------

QString payerEntryText(const QString& officeCode, const QString& name, const QString& name2, int companyId)
{
    return modCompany::chooserEntryText(officeCode, name, name2, companyId);
}

QList<PayerEntry> FillPayerBox()
{
    return modCompany::FillCompanyList();
}

std::optional<QString> payerTin(int companyId)
{
    std::optional<QString> tin;
    readSnap(u"SELECT E_SSN, Comp_ID FROM COMPANY WHERE CompanyID = ?"_s, { companyId },
        [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            const QString ssn = text(rs, u"E_SSN"_s);
            tin = ssn.isEmpty() ? text(rs, u"Comp_ID"_s) : ssn;
        });
    return tin;
}

QString lookupEntryText(const QString& nameList)
{
    return u"  "_s + QuoteToApostrophe(nameList);
}

QList<LookupEntry> FillLookupList(int companyId, SortBy sort)
{
    QList<LookupEntry> entries;
    if (companyId <= 0)
        return entries;
    // The work column is refilled by each list that shows it; this list shows it empty. Only the
    // payer's rows are touched.
    run(u"UPDATE PERSON SET ControlID = '' WHERE COMPANYID = ? AND COALESCE(ControlID, 'x') <> ''"_s,
        u"Reset Control"_s, { companyId });
    const QString order = sort == SortBy::SSN ? u"SSN"_s
        : sort == SortBy::LastName            ? u"LNAME, FNAME"_s
                                              : u"NAME2"_s;
    readSnap(u"SELECT NameList, PersID FROM PERSON WHERE COMPANYID = ? ORDER BY "_s + order, { companyId },
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const int persId = rs.value(1).toInt();
                entries.append({ lookupEntryText(text(rs, u"NameList"_s)), persId });
            }
        });
    return entries;
}

QString storedAddressKind(const PayeeForm& f)
{
    return modCompany::storedAddressGroup(
        f.txtCountryCode, f.cboState, f.txtForeignProvince, f.txtForeignPostal);
}

namespace {

// The names and the address of a PERSON row (but the second address line), as the boxes show them.
void readNamesAndAddress(const vexa::db::Recordset& rs, PayeeForm& f)
{
    f.txtLName = QuoteToApostrophe(text(rs, u"LNAME"_s));
    f.txtFName = QuoteToApostrophe(text(rs, u"FNAME"_s));
    f.txtMI = text(rs, u"MNAME"_s);
    f.txtSuffix = text(rs, u"SUFFIX"_s);
    f.txtName2 = QuoteToApostrophe(text(rs, u"NAME2"_s));
    f.txtAddress1 = QuoteToApostrophe(text(rs, u"ADDRESS1"_s));
    f.txtCity = QuoteToApostrophe(text(rs, u"CITY"_s));
    f.cboState = modCompany::storedStateShown(text(rs, u"STATE"_s));
    f.txtZip = text(rs, u"ZIP"_s);
    f.txtForeignProvince = text(rs, u"PROVINCE"_s);
    f.txtForeignPostal = text(rs, u"POSTALCODE"_s);
    f.txtCountryCode = text(rs, u"COUNTRYCODE"_s);
    f.txtCountryName = text(rs, u"COUNTRYNAME"_s);
}

// The stored province and postal code into the boxes of the address kind.
void placeForeignAddress(PayeeForm& f)
{
    const QString kind = storedAddressKind(f);
    if (kind == kindCanada) {
        f.cboProvince = f.txtForeignProvince;
        f.txtCanadaPostal = f.txtForeignPostal;
    } else if (kind == kindOther) {
        // The locale reads as typed; Save stores it by the apostrophe rule again.
        f.txtLocale = QuoteToApostrophe(f.txtForeignProvince);
        f.txtPostal = f.txtForeignPostal;
    }
}

} // namespace

bool LoadPayee(int companyId, int persId, PayeeForm& f, bool* unread)
{
    bool found = false;
    const auto readRow = [&] {
        return readSnap(u"SELECT PersID, SSN, LName, MName, FName, Suffix, Name2, NameList, Address1, "
                        "Address2, City, State, Zip, Phone, Province, PostalCode, CountryCode, CountryName "
                        "FROM Person WHERE CompanyID = ? AND PersID = ?"_s,
            { companyId, persId }, [&](vexa::db::Recordset& rs) {
                if (rs.Eof())
                    return;
                found = true;
                f.companyId = companyId;
                f.persId = rs.value(0).toInt();
                // A TIN stored without its dashes is shown in its kind's shape: an unchanged Save stores it
                // so.
                f.txtSSN = vexa::forms::storedTinShown(companyId, persId, text(rs, u"SSN"_s), false);
                readNamesAndAddress(rs, f);
                f.txtNameList = QuoteToApostrophe(text(rs, u"NameList"_s));
                f.txtAddress2 = QuoteToApostrophe(text(rs, u"Address2"_s));
                f.txtPhone = text(rs, u"Phone"_s);
            });
    };
    // A read of its own, so that what stops it is its own fault, not one an earlier command met.
    bool read = false;
    if (dbObj().isOpen()) {
        auto reading = dbObj().readTransaction();
        read = readRow();
        reading.commit();
    } else {
        read = readRow(); // tells of the closed database
    }
    if (unread)
        *unread = !read && dbObj().isOpen();
    if (!found)
        return false;
    f.cboProvince.clear();
    f.txtCanadaPostal.clear();
    f.txtLocale.clear();
    f.txtPostal.clear();
    placeForeignAddress(f);
    f.cboCountryList = storedAddressKind(f);
    f.chkSSN = !vexa::forms::tinIsEin(f.txtSSN);
    f.txtFull = ComposeFullName(f);
    f.txtCSZ = ComposeCityLine(f);
    return true;
}

// ---- TIN checks -------------------------------------------------------------------------------

std::optional<bool> tinInUse(const QString& tin, int companyId, int exceptPersId)
{
    QString sql = u"SELECT COUNT(*) AS TotRecs FROM Person WHERE SSN = ?"_s;
    QVariantList params { tin };
    if (companyId > 0) {
        sql += u" AND COMPANYID = ?"_s;
        params << companyId;
    }
    if (exceptPersId > 0) {
        sql += u" AND PERSID <> ?"_s;
        params << exceptPersId;
    }
    const QVariant count = DbRoutines::scalar(sql, params);
    if (!count.isValid())
        return std::nullopt;
    return count.toLongLong() > 0;
}

std::optional<bool> CountSSNInPayer(const QString& tin, int companyId)
{
    return tinInUse(tin, companyId);
}

std::optional<bool> CountSSNOtherPayee(const QString& tin, int companyId, int persId)
{
    if (persId <= 0)
        return false;
    return tinInUse(tin, companyId, persId);
}

std::optional<bool> CountSSNInUse(const QString& tin, int companyId)
{
    return tinInUse(tin, companyId);
}

std::optional<bool> CountSSNAllPayers(PayeeForm& f)
{
    std::optional<bool> found;
    const bool opened = readSnap(u"SELECT LNAME, FNAME, MNAME, SUFFIX, NAME2, ADDRESS1, CITY, STATE, ZIP, "
                                 "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE SSN = ? "
                                 "ORDER BY COMPANYID, PERSID LIMIT 1"_s,
        { f.txtSSN }, [&](vexa::db::Recordset& rs) {
            found = !rs.Eof();
            if (rs.Eof())
                return;
            readNamesAndAddress(rs, f);
        });
    if (!opened)
        return std::nullopt;
    if (!found.value_or(false))
        return false;
    f.cboProvince.clear();
    f.txtCanadaPostal.clear();
    f.txtLocale.clear();
    f.txtPostal.clear();
    placeForeignAddress(f);
    // The address kind is his country's, as when he is shown: an address abroad without a locale or
    // a state is his still, so the frame shown and the city line agree.
    f.cboCountryList = storedAddressKind(f);
    return true;
}

// ---- commands ---------------------------------------------------------------------------------

bool CheckSSN(int companyId)
{
    return run(u"UPDATE PERSON SET CHKSSN = 0 WHERE SUBSTR(SSN, 3, 1) = '-' AND COMPANYID = ?"_s,
               u"CheckSSN"_s, { companyId })
        && run(u"UPDATE PERSON SET CHKSSN = -1 WHERE SUBSTR(SSN, 4, 1) = '-' AND COMPANYID = ?"_s,
            u"CheckSSN"_s, { companyId });
}

namespace {

// The TIN against its kind and the SSN and EIN rules; the first refusal is shown.
bool tinAccepted(const QString& tin)
{
    if (tin.size() == 11 && !morvconst::IsValidSSN(tin)) {
        morvconst::ShowInvalidSSN();
        return false;
    }
    if (tin.size() == 10 && !morvconst::IsValidEINPrefix(tin)) {
        morvconst::ShowInvalidEIN();
        return false;
    }
    return true;
}

bool tinFitsKind(const PayeeForm& f)
{
    return (f.txtSSN.size() == 10 && !f.chkSSN) || (f.txtSSN.size() == 11 && f.chkSSN);
}

// A United States address's ZIP code, given, as the forms' saves and the import take it: a ZIP they
// refuse would leave every form of the recipient unsaveable.
bool zipRefused(const PayeeForm& f)
{
    if (f.cboCountryList == kindCanada || f.cboCountryList == kindOther || f.txtZip.isEmpty()
        || vexa::forms::AddressReader::zip(f.txtZip))
        return false;
    using vexa::forms::AddressReader;
    box(QString::fromUtf16(AddressReader::zipMessage), vbOKOnly + vbInformation,
        QString::fromUtf16(AddressReader::zipTitle));
    return true;
}

// A Canadian address without its province, refused as the payer window refuses it.
bool provinceMissing(const PayeeForm& f)
{
    if (f.cboCountryList != kindCanada || !Trim(f.cboProvince).isEmpty())
        return false;
    box(u"Please select a valid Province."_s, vbOKOnly + vbQuestion, u"Province Required"_s);
    return true;
}

void showInvalidId()
{
    box(u"Please fill in the correct SSN (or Fed. ID)."_s, vbOKOnly + vbExclamation, u"Invalid ID"_s);
}

} // namespace

NewResult SaveNewRecipient(PayeeForm& f)
{
    using S = NewResult;
    if (f.companyId <= 0) {
        box(u"Please select a company (payer) before creating new employees (payees)."_s,
            vbOKOnly + vbExclamation);
        return { S::NoPayer };
    }
    if (f.txtName2.isEmpty() && f.txtLName.isEmpty()) {
        box(u"Please fill in Full Name for this payee."_s, vbOKOnly + vbInformation);
        return { S::Refused };
    }
    if (!tinFitsKind(f)) {
        showInvalidId();
        return { S::RefusedTin, Box::SSN };
    }
    const std::optional<bool> used = CountSSNInPayer(f.txtSSN, f.companyId);
    if (!used) {
        box(WriteFailure::message(checkFailedMessage, u"Nothing was saved."_s), vbOKOnly + vbCritical);
        return { S::Refused, Box::SSN };
    }
    if (*used) {
        box(u"Social Security number currently in use. Please try another."_s, vbOKOnly + vbExclamation);
        return { S::Refused, Box::SSN };
    }
    if (!tinAccepted(f.txtSSN))
        return { S::Refused, Box::SSN };

    f.txtNameList = ComposeNameList(f, f.txtNameList);
    if (!f.txtPhone.isEmpty() && f.txtPhone.size() != 14) {
        box(u"Please complete employee's telephone number."_s, vbOKOnly + vbCritical);
        return { S::Refused, Box::Phone };
    }
    if (f.txtAddress1.isEmpty()) {
        box(u"Please complete employee/payee's address."_s, vbOKOnly + vbCritical);
        return { S::Refused, Box::Address1 };
    }
    if (f.txtCity.isEmpty()) {
        box(u"Please complete employee/payee's city."_s, vbOKOnly + vbCritical);
        return { S::Refused, Box::City };
    }
    if (zipRefused(f))
        return { S::Refused, Box::Zip };

    if (provinceMissing(f))
        return { S::Refused, Box::Province };

    // The address kind shown is his: the boxes of the frames it hides are no part of his address.
    const bool canadian = f.cboCountryList == kindCanada;
    const bool foreign = f.cboCountryList == kindOther;
    if (canadian || foreign) {
        f.cboState.clear();
        f.txtZip.clear();
    }
    if (!canadian) {
        f.cboProvince.clear();
        f.txtCanadaPostal.clear();
    }
    if (!foreign) {
        f.txtLocale.clear();
        f.txtPostal.clear();
    }
    // A province as every path stores it: by its code.
    if (canadian)
        f.cboProvince = vexa::forms::AddressReader::province(f.cboProvince);

    vexa::forms::PersonRow row {
        .companyId = f.companyId,
        .compId = f.txtComp_ID,
        .ssn = f.txtSSN,
        .tinIsSsn = !vexa::forms::tinIsEin(f.txtSSN),
        .firstName = f.txtFName,
        .middleName = f.txtMI,
        .lastName = f.txtLName,
        .suffix = f.txtSuffix,
        .name2 = f.txtName2,
        .address1 = f.txtAddress1,
        .address2 = f.txtAddress2,
        .city = f.txtCity,
        .state = f.cboState,
        .zip = f.txtZip,
        .province = canadian ? f.cboProvince
            : foreign        ? f.txtLocale
                             : QString(),
        .postalCode = canadian ? f.txtCanadaPostal
            : foreign          ? f.txtPostal
                               : QString(),
        .countryCode = f.txtCountryCode,
        .countryName = f.txtCountryName,
        .phone = f.txtPhone,
    };
    bool added = false;
    {
        auto tx = dbObj().transaction();
        row.persId = morvconst::NextPersID(f.companyId).toInt();
        if (vexa::forms::insertPerson(row) == vexa::forms::PersonStatus::Inserted)
            added = tx.commit();
        else
            tx.rollback();
    }
    if (!added) {
        box(WriteFailure::message(
                u"The new employee/payee could not be added. Nothing was saved."_s, u"Nothing was saved."_s),
            vbOKOnly + vbCritical);
        return { S::Failed };
    }
    // The stored recipient is the one shown from now on, so the next Save writes him.
    f.persId = row.persId;
    f.newPersId = 0;
    f.txtFull = ComposeFullName(f);
    f.txtCSZ = ComposeCityLine(f);
    warnNameTooLongForExport(f);
    return { S::Added };
}

namespace {

// The boxes the Save composes from what is typed: the province, the full name, the city line and the
// name list.
void composeForSave(PayeeForm& f)
{
    if (f.cboCountryList == kindCanada && f.cboProvince != f.txtForeignProvince)
        f.cboProvince = vexa::forms::AddressReader::province(f.cboProvince);
    f.txtFull = ComposeFullName(f);
    f.txtCSZ = ComposeCityLine(f);
    f.txtNameList = ComposeNameList(f, f.txtNameList);
}

// What the recipient's copy on each of his forms becomes at the Save: the form types that hold his
// rows and take his changes, each with its columns and their values.
QList<std::pair<const vexa::forms::FormDescriptor*, vexa::forms::Assignments>> formCopies(const PayeeForm& f)
{
    const QString address1 = ApostropheToQuote(Trim(f.txtAddress1));
    const QString address2 = ApostropheToQuote(Trim(f.txtAddress2));
    const QString combined = Trim(address1 + u' ' + address2);

    QStringList tables;
    QList<const vexa::forms::FormDescriptor*> targets;
    for (const vexa::forms::FormDescriptor* d : recipientForms()) {
        // The corrected wage statements keep the details they were filed with.
        if (!d->receivesPropagation)
            continue;
        tables << d->table;
        targets << d;
    }
    const QSet<QString> holding = vexa::forms::tablesHolding(tables, recipientRows(f.companyId, f.persId));
    QList<std::pair<const vexa::forms::FormDescriptor*, vexa::forms::Assignments>> copies;
    for (const vexa::forms::FormDescriptor* d : targets) {
        if (!holding.contains(d->table))
            continue;
        const vexa::forms::PartyColumns& p = d->party;
        vexa::forms::Assignments a;
        a.set(p.firstName, ApostropheToQuote(Trim(f.txtFName)));
        a.set(p.lastName, ApostropheToQuote(Trim(f.txtLName)));
        a.set(p.middleName, f.txtMI);
        a.set(p.suffix, Trim(f.txtSuffix));
        if (!p.name2.isEmpty())
            a.set(p.name2, ApostropheToQuote(Trim(f.txtName2)));
        if (p.address.size() == 2) {
            a.set(p.address[0], address1);
            a.set(p.address[1], address2);
        } else if (p.address.size() == 1) {
            a.set(p.address[0], combined);
        }
        a.set(p.cityLine, ApostropheToQuote(Trim(f.txtCSZ)));
        a.set(p.tinColumn, f.txtSSN);
        copies.push_back({ d, a });
    }
    return copies;
}

// The recipient's forms exported for electronic filing whose copy of him the Save would change, by
// type; nothing when they could not be read.
std::optional<QList<vexa::forms::StoredCount>> exportedRewritten(const PayeeForm& f)
{
    QList<vexa::forms::StoredCount> exported;
    if (f.companyId <= 0 || f.persId <= 0)
        return exported;
    for (const auto& [d, a] : formCopies(f)) {
        if (!d->exportable)
            continue;
        QStringList differs;
        for (const QString& c : a.columns)
            differs << vexa::db::quoteIdent(c) + u" IS NOT ? COLLATE BINARY"_s;
        QVariantList params { f.companyId, f.persId };
        params += a.values;
        const QVariant n
            = DbRoutines::scalar(u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND "
                                 "UPPER(TRIM(COALESCE(EFILE, ''))) = 'Y' AND (%2)"_s.arg(
                                     vexa::db::quoteIdent(d->table), differs.join(u" OR "_s)),
                params);
        if (!n.isValid())
            return std::nullopt;
        if (n.toInt() > 0)
            exported << vexa::forms::StoredCount { d, {}, n.toInt(), n.toInt() };
    }
    return exported;
}

// Before a Save rewrites forms already exported: the question the form screen asks of one. False when
// the Save is to store nothing (answered No, or the forms could not be read), after saying so.
bool exportedChangeConfirmed(const PayeeForm& typed)
{
    PayeeForm f = typed;
    composeForSave(f);
    const std::optional<QList<vexa::forms::StoredCount>> exported = exportedRewritten(f);
    if (!exported) {
        box(WriteFailure::message(u"The employee/payee's tax forms could not be read. Nothing was saved."_s,
                u"Nothing was saved."_s),
            vbOKOnly + vbExclamation);
        return false;
    }
    if (exported->isEmpty())
        return true;
    int n = 0;
    QStringList kinds;
    for (const vexa::forms::StoredCount& c : *exported) {
        n += c.count;
        kinds << (exported->size() == 1 && c.count == 1
                ? c.kind->shownName + u" form"_s
                : vexa::forms::counted(c.count, c.kind->shownName + u" form"_s));
    }
    const QString which = u"This recipient's "_s + vexa::forms::listedInWords(kinds);
    if (box(vexa::forms::exportedChangeWords(which, n), vbYesNo + vbExclamation + vbDefaultButton2) == vbYes)
        return true;
    box(u"Nothing was saved: the change stays on the screen."_s, vbOKOnly + vbInformation);
    return false;
}

bool UpdateLine(const PayeeForm& f)
{
    // One address kind: a recipient abroad keeps no state or ZIP code, one at home no province or
    // postal code, as a form's city line leaves him.
    const bool abroad = f.cboCountryList == kindCanada || f.cboCountryList == kindOther;
    QString sql = u"UPDATE PERSON SET SSN = ?, COMP_ID = ?, LNAME = ?, MName = ?, FNAME = ?, SUFFIX = ?, "
                  "NAME2 = ?, NAMELIST = ?, ADDRESS1 = ?, ADDRESS2 = ?, City = ?, State = ?, Zip = ?"_s;
    QVariantList params { f.txtSSN, f.txtComp_ID, ApostropheToQuote(f.txtLName), f.txtMI,
        ApostropheToQuote(f.txtFName), f.txtSuffix, ApostropheToQuote(f.txtName2),
        ApostropheToQuote(f.txtNameList), ApostropheToQuote(f.txtAddress1), ApostropheToQuote(f.txtAddress2),
        ApostropheToQuote(f.txtCity), abroad ? QString() : f.cboState, abroad ? QString() : f.txtZip };
    if (f.cboCountryList == kindCanada) {
        sql += u", PROVINCE = ?, POSTALCODE = ?"_s;
        params << ApostropheToQuote(f.cboProvince) << f.txtCanadaPostal;
    } else if (f.cboCountryList == kindOther) {
        sql += u", PROVINCE = ?, POSTALCODE = ?"_s;
        params << ApostropheToQuote(f.txtLocale) << f.txtPostal;
    } else if (f.cboCountryList == kindUSA && !f.usaAsOpened) {
        // A province or postal code left from an address abroad would outlast the move. A row shown in
        // the USA frame since it opened keeps what it stored of them: no box showed it to the user.
        sql += u", PROVINCE = '', POSTALCODE = ''"_s;
    }
    sql += u", COUNTRYCODE = ?, COUNTRYNAME = ?, PHONE = ? WHERE PERSID = ? AND COMPANYID = ?"_s;
    params << f.txtCountryCode << vexa::forms::storedCountryName(f.txtCountryName) << f.txtPhone << f.persId
           << f.companyId;
    return run(sql, u"SavePayeeData"_s, params);
}

} // namespace

SaveResult SaveRecipient(PayeeForm& f)
{
    using S = SaveResult;
    // With no recipient shown there is nothing to judge: the window says so, not what a box lacks.
    if (!f.showsRecipient())
        return { S::NothingShown };
    for (QString* s : { &f.txtLName, &f.txtFName, &f.txtName2, &f.txtAddress1, &f.txtAddress2, &f.txtCity,
             &f.txtLocale, &f.txtPostal, &f.txtCanadaPostal })
        *s = Trim(*s);
    struct Check {
        bool fails;
        const char16_t* message;
        int icon;
        Box focus;
    };
    const bool noNames = f.txtFName.isEmpty() && f.txtLName.isEmpty();
    const Check checks[] = {
        { f.chkSSN && f.txtSSN.isEmpty() && !noNames, u"Please enter SSN for this employee/payee.", 0,
            Box::SSN },
        { !f.chkSSN && f.txtSSN.isEmpty(), u"Please enter Federal ID for this payee.", 0, Box::SSN },
        { f.chkSSN && !f.txtSSN.isEmpty() && noNames, u"Please enter Full Name for this employee/payee.", 0,
            Box::None },
        { !f.chkSSN && !f.txtSSN.isEmpty() && noNames && f.txtName2.isEmpty(),
            u"Please enter Full Name and/or Company name for this payee.", 0, Box::None },
    };
    for (const Check& c : checks) {
        if (c.fails) {
            box(QString::fromUtf16(c.message), vbOKOnly + c.icon);
            return { S::Refused, c.focus };
        }
    }
    if (!tinAccepted(f.txtSSN))
        return { S::Refused, Box::SSN };
    const Check addressChecks[] = {
        { !f.txtPhone.isEmpty() && f.txtPhone.size() != 14, u"Please enter a valid telephone number.",
            vbCritical, Box::Phone },
        { f.txtAddress1.isEmpty(), u"Please complete employee/payee's address.", vbCritical, Box::Address1 },
        { f.txtCity.isEmpty(), u"Please complete employee/payee's city.", vbCritical, Box::City },
    };
    for (const Check& c : addressChecks) {
        if (c.fails) {
            box(QString::fromUtf16(c.message), vbOKOnly + c.icon);
            return { S::Refused, c.focus };
        }
    }
    if (zipRefused(f))
        return { S::Refused, Box::Zip };
    if (provinceMissing(f))
        return { S::Refused, Box::Province };
    // A TIN of neither shape, or one another recipient of the payer has, is never stored.
    if (!tinFitsKind(f)) {
        showInvalidId();
        return { S::Refused, Box::SSN };
    }
    const std::optional<bool> used = CountSSNOtherPayee(f.txtSSN, f.companyId, f.persId);
    if (!used) {
        box(WriteFailure::message(checkFailedMessage, u"Nothing was saved."_s), vbOKOnly + vbCritical);
        return { S::Refused, Box::SSN };
    }
    if (*used) {
        box(u"This payee's ID currently in use. Try another."_s, vbOKOnly + vbExclamation);
        return { S::Refused, Box::SSN };
    }
    // His forms already exported hold him as he was: the Save asks before it rewrites them.
    if (!exportedChangeConfirmed(f))
        return { S::Refused };

    // The row, its account number, the TIN kinds and the copies in the form tables change together.
    bool saved = false;
    std::optional<const vexa::forms::FormDescriptor*> barring;
    {
        auto tx = dbObj().transaction();
        // A recipient who holds a form that takes an SSN only is not turned into an EIN: read under the
        // save's own lock, so that a form another program gave him since the window looked bars it too.
        barring = vexa::forms::formBarringTin(f.companyId, f.persId, f.txtSSN);
        if (barring && !*barring) {
            // A province chosen or typed is stored as every path stores it, by its code; one shown as
            // it is stored (an earlier version's name among them) stays, so a Save with nothing typed
            // changes nothing.
            composeForSave(f);
            if (UpdateLine(f)
                && SaveAccountNumber(f.companyId, f.persId, f.cboTaxForm, f.txtClientID, f.cboControlID)
                && CheckSSN(f.companyId) && UpdatePayeeInAllForms(f))
                saved = tx.commit();
            else
                tx.rollback();
        } else {
            tx.rollback();
        }
    }
    if (barring && *barring) {
        box(vexa::forms::ssnOnlyHeldMessage(**barring, u"recipient"_s), vbOKOnly + vbExclamation);
        return { S::Refused, Box::SSN };
    }
    if (!saved) {
        box(WriteFailure::message(
                u"The employee/payee could not be updated. Nothing was changed."_s, u"Nothing was saved."_s),
            vbOKOnly + vbCritical);
        return { S::Failed };
    }
    if (f.cboCountryList == kindCanada)
        f.txtForeignProvince = f.cboProvince;
    warnNameTooLongForExport(f);
    return { S::Saved };
}

std::optional<QString> DeleteRecipientQuestion(int companyId, int persId)
{
    const std::optional<vexa::forms::StoredForms> held
        = vexa::forms::storedForms({ .companyId = companyId, .persId = persId });
    if (!held) {
        box(WriteFailure::message(u"The employee/payee's tax forms could not be read. Nothing was deleted."_s,
                u"Nothing was deleted."_s),
            vbOKOnly + vbExclamation);
        return std::nullopt;
    }
    QString question = u"Are you sure to delete this person?"_s + vexa::vb::vbCr
        + u"This action will also delete ALL tax forms for this person. "_s + vexa::vb::vbCr + vexa::vb::vbCr;
    if (held->forms.isEmpty())
        return question + u"This person holds no tax form under this payer."_s;
    const int numbers = held->accountNumbers;
    question += u"They are %1"_s.arg(held->wordsByKind());
    if (numbers > 0)
        question += u", with "_s + vexa::forms::counted(numbers, u"account number"_s);
    question += u'.';
    if (const QString exported
        = vexa::forms::exportedWords(held->exported(), vexa::forms::ExportedAct::Delete);
        !exported.isEmpty())
        question += vexa::vb::vbCr + exported;
    // His payer's transmittals follow his forms: a row left without a form goes, named with what was
    // typed on it.
    const std::optional<QString> follows = vexa::transmittals::removalWords(
        { .payer = companyId, .persId = persId, .filed1096Follows = true }, vexa::vb::vbCr);
    if (!follows) {
        box(WriteFailure::message(u"The transmittals that count this person's forms could not be read. "
                                  "Nothing was deleted."_s,
                u"Nothing was deleted."_s),
            vbOKOnly + vbExclamation);
        return std::nullopt;
    }
    return question + *follows;
}

bool DeleteRecipient(int companyId, int persId)
{
    if (companyId <= 0 || persId <= 0)
        return false;
    bool deleted = false;
    {
        auto tx = dbObj().transaction();
        QList<vexa::forms::PlannedStatement> plan;
        const vexa::forms::RowKey key = recipientRows(companyId, persId);
        for (const vexa::forms::FormDescriptor* d : recipientForms())
            plan << vexa::forms::deleteRows(d->table, key, d->key + u".Delete Emp"_s);
        plan << vexa::forms::PlannedStatement { u"ControlID"_s,
            u"DELETE FROM ControlID WHERE PersID = ? AND CompanyID = ?"_s, { persId, companyId },
            u"ControlID.Delete Emp"_s };
        plan << vexa::forms::PlannedStatement { u"PERSON"_s,
            u"DELETE FROM Person WHERE PersID = ? AND COMPANYID = ?"_s, { persId, companyId },
            u"Person.Delete"_s };
        // His payer's transmittals that counted his forms follow the forms left, with the deletion.
        const std::optional<vexa::transmittals::CountedForms> counted
            = vexa::transmittals::countedForms(companyId, persId);
        if (counted && vexa::forms::runPlan(plan) && vexa::transmittals::followForms(companyId, *counted))
            deleted = tx.commit();
        else
            tx.rollback();
    }
    if (!deleted)
        box(WriteFailure::message(u"The employee/payee could not be deleted. Nothing was changed."_s,
                u"Nothing was deleted."_s),
            vbOKOnly + vbCritical);
    return deleted;
}

// ---- account numbers --------------------------------------------------------------------------

namespace {

// The recipient window's name of a form type: "1099SA" for the 1099-MSA.
QString shortName(const vexa::forms::FormDescriptor& form)
{
    return form.listing.shortName.isEmpty() ? form.key : form.listing.shortName;
}

} // namespace

QStringList taxFormKeys()
{
    // The types that keep account numbers, in the order of the import window's entries.
    QStringList keys { QString() };
    for (const vexa::forms::FormDescriptor* f :
        vexa::forms::formsByPlace([](const vexa::forms::FormDescriptor& d) {
            return d.controlIdTaxForm.isEmpty() ? 0 : d.listing.importPlace;
        }))
        keys << shortName(*f);
    return keys;
}

QString storedTaxForm(const QString& shownKey)
{
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!form.listing.shortName.isEmpty() && form.listing.shortName == shownKey)
            return form.key;
    return shownKey;
}

QList<AccountEntry> accountNumbers(int companyId, int persId, const QString& shownKey)
{
    QList<AccountEntry> entries;
    if (companyId <= 0 || persId <= 0 || shownKey.isEmpty())
        return entries;
    readSnap(u"SELECT AccountNumber, ClientID FROM ControlID WHERE CompanyID = ? AND PersID = ? "
             "AND TaxForm = ? ORDER BY ClientID"_s,
        { companyId, persId, storedTaxForm(shownKey) }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                if (!rs.value(0).isNull())
                    entries.append({ rs.value(0).toString(), text(rs, u"ClientID"_s) });
            }
        });
    return entries;
}

bool SaveAccountNumber(
    int companyId, int persId, const QString& shownKey, QString& clientId, const QString& accountNumber)
{
    const QString key = storedTaxForm(shownKey);
    if (key.isEmpty())
        return true;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(key);
    if (!form || form->party.account.isEmpty() || form->controlIdTaxForm.isEmpty())
        return true;
    if (clientId.isEmpty())
        clientId = u"1"_s;
    // The ControlID row as every writer of it replaces it, then the copy in the form row.
    QList<vexa::forms::PlannedStatement> plan = vexa::forms::FormRecords::controlIdStatements(
        *form, { companyId, persId, clientId }, accountNumber);
    plan << vexa::forms::PlannedStatement { form->table,
        u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = ? AND PersID = ? AND ID_CLIENT = ?"_s.arg(
            vexa::db::quoteIdent(form->table), vexa::db::quoteIdent(form->party.account)),
        { accountNumber, companyId, persId, clientId }, u"Update ControlID"_s };
    return vexa::forms::runPlan(plan);
}

// ---- the form switches --------------------------------------------------------------------------

const std::array<TaxSwitch, 26>& taxSwitches()
{
    // Built on first use: the form registry is not there yet while globals are made.
    static const std::array<TaxSwitch, 26> switches = [] {
        std::array<TaxSwitch, 26> rows;
        const auto forms = vexa::forms::formsByPlace(
            [](const vexa::forms::FormDescriptor& d) { return d.listing.familyPlace; });
        Q_ASSERT(forms.size() == rows.size());
        for (std::size_t i = 0; i < rows.size() && i < forms.size(); ++i) {
            const vexa::forms::FormDescriptor& f = *forms[i];
            const QString label = f.listing.switchCaption.isEmpty() ? shortName(f) : f.listing.switchCaption;
            rows[i] = { u"chk"_s + f.key, label, f.switchColumn };
        }
        return rows;
    }();
    return switches;
}

std::optional<std::array<bool, 26>> LoadTaxSwitches(int companyId, int persId)
{
    QStringList columns;
    for (const TaxSwitch& s : taxSwitches())
        columns << vexa::db::quoteIdent(s.column);
    std::optional<std::array<bool, 26>> switches;
    readSnap(u"SELECT %1 FROM Person WHERE PERSID = ? AND CompanyID = ?"_s.arg(columns.join(u", "_s)),
        { persId, companyId }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            std::array<bool, 26> values {};
            for (std::size_t i = 0; i < values.size(); ++i) {
                const QVariant v = rs.value(int(i));
                values[i] = !v.isNull() && v.toInt() != 0;
            }
            switches = values;
        });
    return switches;
}

// ---- propagation --------------------------------------------------------------------------------

bool UpdatePayeeInAllForms(const PayeeForm& f)
{
    if (f.companyId <= 0 || f.persId <= 0)
        return true;
    const vexa::forms::RowKey key = recipientRows(f.companyId, f.persId);
    QList<vexa::forms::PlannedStatement> plan;
    for (const auto& [d, a] : formCopies(f))
        plan << vexa::forms::updateRows(d->table, a, key, u"Update [%1] Employee Info"_s.arg(d->key));
    return vexa::forms::runPlan(plan);
}

} // namespace modEmployee
