#include "payers/modCompany.h"

#include "common/DbRoutines.h"
#include "payers/PayerPropagation.h"

#include "common/DBObj.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/records/AddressReader.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/StoredForms.h"
#include "forms/records/TinReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using morvconst::ApostropheToQuote;
using morvconst::QuoteToApostrophe;
using vexa::vb::Trim;

namespace modCompany {

namespace {

using DbRoutines::readSnap;
using DbRoutines::run;
using DbRoutines::text;

int box(const QString& message, int style, const QString& title = {})
{
    return prompts().MsgBox(message, style, title);
}

const QString addressMessage = u"Please fill in full address for the payer."_s;

bool blank(const QString& s)
{
    return Trim(s).isEmpty();
}

} // namespace

QString typeHint()
{
    return u"Type (For W2 Only)"_s;
}
QString kindHint()
{
    return u"Kind (For W3 Only)"_s;
}
QString chosenType(const QString& text)
{
    const QString t = Trim(text);
    return t == typeHint() ? QString() : t;
}
QString chosenKind(const QString& text)
{
    const QString t = Trim(text);
    return t == kindHint() ? QString() : t;
}
QString statusAdded()
{
    return u"New Company/Payer added."_s;
}
QString statusUpdated()
{
    return u"Company/Payer updated."_s;
}
QString statusDeleted()
{
    return u" Record deleted."_s;
}

int companyIdOf(const QString& lblCo)
{
    if (Trim(lblCo).isEmpty())
        return 0;
    const double v = vexa::vb::Val(lblCo);
    if (!std::isfinite(v) || v < 0 || v > std::numeric_limits<int>::max())
        return 0;
    return int(std::lround(v));
}

// ---- The record ---------------------------------------------------------------------------------

CoRec GetCompanyFromForm(const PayerForm& f)
{
    CoRec r;
    r.CompanyID = companyIdOf(f.lblCo);
    r.Comp_ID = vexa::forms::trimTin(f.txtFedID);
    r.E_SSN = vexa::forms::trimTin(f.txtSSN);
    r.Name = ApostropheToQuote(Trim(f.txtCoName));
    r.Name2 = ApostropheToQuote(Trim(f.txtName2));
    r.Address1 = ApostropheToQuote(Trim(f.txtAddress1));
    r.Address2 = ApostropheToQuote(Trim(f.txtAddress2));
    r.City = ApostropheToQuote(Trim(f.txtCity));
    r.State = Trim(f.cboState);
    r.Zip = Trim(f.txtZip);
    r.CanadaProvince = ApostropheToQuote(Trim(f.cboProvince));
    r.CanadaPostal = Trim(f.txtCanadaPostal);
    r.ForeignLocale = ApostropheToQuote(Trim(f.txtLocale));
    r.ForeignPostal = Trim(f.txtPostal);
    r.CountryCode = Trim(f.lblCountryCode);
    r.CountryName = vexa::forms::storedCountryName(f.lblCountryName);
    r.OfficeCode = Trim(f.txtOfficeCode);
    r.Telephone = Trim(f.txtPhone);
    r.Email = Trim(f.txtEmail);
    r.Type = chosenType(f.cboType);
    r.Kind = chosenKind(f.cboKind);
    r.ContactName = ApostropheToQuote(Trim(f.txtContactName));
    r.SelComp = f.chkSelComp;
    return r;
}

void ClearCompanyForm(PayerForm& f)
{
    for (QString* s : { &f.txtCoName, &f.txtName2, &f.txtAddress1, &f.txtAddress2, &f.txtCity, &f.txtFedID,
             &f.txtSSN, &f.txtContactName, &f.txtEmail, &f.txtPhone, &f.txtZip, &f.cboState, &f.cboProvince,
             &f.storedProvince, &f.txtCanadaPostal, &f.txtLocale, &f.txtPostal, &f.txtOfficeCode,
             &f.lblCountryCode, &f.lblCountryName, &f.lblCo })
        s->clear();
    f.cboType = typeHint();
    f.cboKind = kindHint();
    f.chkSelComp = false;
}

bool IsDuplicateCompany(const CoRec& rec)
{
    if (rec.Name.isEmpty())
        return true;
    bool found = false;
    readSnap(u"SELECT Name, Name2, ADDRESS1 FROM COMPANY WHERE NAME = ? AND NAME2 = ? AND ADDRESS1 = ?"_s,
        { rec.Name, rec.Name2, rec.Address1 }, [&](vexa::db::Recordset& rs) { found = !rs.Eof(); });
    return found;
}

InsertResult InsertCoRec(CoRec r)
{
    struct Check {
        bool fails;
        const char16_t* message;
        const char16_t* title;
        int icon;
        PayerBox box;
    };
    const bool usa = r.CountryCode.isEmpty();
    const bool canada = r.CountryCode == u"CA"_s;
    // The first part of the address missing is the box the address refusal names.
    const std::pair<bool, PayerBox> address[] = {
        { r.Address1.isEmpty(), PayerBox::Address1 },
        { r.City.isEmpty(), PayerBox::City },
        { usa && r.State.isEmpty(), PayerBox::State },
        { usa && r.Zip.isEmpty(), PayerBox::Zip },
        { canada && r.CanadaProvince.isEmpty(), PayerBox::Province },
        { canada && r.CanadaPostal.isEmpty(), PayerBox::CanadaPostal },
        { !usa && !canada && r.ForeignLocale.isEmpty(), PayerBox::Locale },
        { !usa && !canada && r.ForeignPostal.isEmpty(), PayerBox::Postal },
    };
    PayerBox missing = PayerBox::None;
    for (const auto& [fails, box] : address)
        if (fails && missing == PayerBox::None)
            missing = box;
    const Check checks[] = {
        { IsDuplicateCompany(r), u"Please enter correct the Company's name.", u"Company Duplicated",
            vbCritical, PayerBox::Name },
        { missing != PayerBox::None, u"Please fill in full address for the payer.", u"Address Missing",
            vbInformation, missing },
        { r.Telephone.size() != 14, u"Please fill in telephone for the payer.", u"Telephone Missing",
            vbInformation, PayerBox::Phone },
        { r.Comp_ID.isEmpty() && r.E_SSN.isEmpty(), u"Please fill in either Federal ID or SSN for the payer.",
            u"Tax ID Missing", vbInformation, PayerBox::FedID },
        { r.ContactName.isEmpty(), u"Contact Name is required.", u"Contact Name required", vbInformation,
            PayerBox::Contact },
    };
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        if (checks[i].fails) {
            box(QString::fromUtf16(checks[i].message), vbOKOnly + checks[i].icon,
                QString::fromUtf16(checks[i].title));
            return { false, i != 0, checks[i].box };
        }
    }

    // One address group only, the one of his country: what another group's boxes hold is no part of it.
    if (!usa) {
        r.State.clear();
        r.Zip.clear();
    }
    if (!canada) {
        r.CanadaProvince.clear();
        r.CanadaPostal.clear();
    }
    if (usa || canada) {
        r.ForeignLocale.clear();
        r.ForeignPostal.clear();
    }
    const bool ok = run(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, OfficeCode, Address1, "
                        "Address2, Telephone, Fax, City, State, Zip, Province, PostalCode, CountryCode, "
                        "CountryName, CONTACTNAME, Email, Type, Kind, SelComp) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        u"InsertCoRec"_s,
        { r.CompanyID, r.Comp_ID, r.E_SSN, r.Name, r.Name2, r.OfficeCode, r.Address1, r.Address2, r.Telephone,
            r.City, r.State, r.Zip, canada ? r.CanadaProvince : r.ForeignLocale,
            canada ? r.CanadaPostal : r.ForeignPostal, r.CountryCode, r.CountryName, r.ContactName, r.Email,
            r.Type, r.Kind, r.SelComp });
    if (!ok) {
        box(WriteFailure::message(u"The new company/payer could not be added."_s, u"Nothing was saved."_s),
            vbOKOnly + vbCritical);
        return {};
    }
    return { true, false };
}

bool UpdateCoRec(const CoRec& r)
{
    if (r.Name.isEmpty()) {
        box(u"All data must be entered."_s, vbOKOnly + vbExclamation);
        return false;
    }
    QString sql = u"UPDATE COMPANY SET Comp_ID = ?, E_SSN = ?, Name = ?, Name2 = ?, OfficeCode = ?, "
                  "Address1 = ?, Address2 = ?, City = ?, State = ?, Zip = ?, "_s;
    QVariantList params { r.Comp_ID, r.E_SSN, r.Name, r.Name2, r.OfficeCode, r.Address1, r.Address2, r.City,
        r.State, r.Zip };
    // With neither postal code the stored province and postal code stay.
    if (!r.CanadaPostal.isEmpty()) {
        sql += u"Province = ?, PostalCode = ?, "_s;
        params << r.CanadaProvince << r.CanadaPostal;
    } else if (!r.ForeignPostal.isEmpty()) {
        sql += u"Province = ?, PostalCode = ?, "_s;
        params << r.ForeignLocale << r.ForeignPostal;
    }
    // The fax is the W-3's and the 1096's to write: the payer window has no box for it, so it stays.
    sql += u"CountryCode = ?, CountryName = ?, CONTACTNAME = ?, Telephone = ?, EMAIL = ?, Type = ?, "
           "Kind = ?, SelComp = ? WHERE CompanyID = ?"_s;
    params << r.CountryCode << r.CountryName << r.ContactName << r.Telephone << r.Email << r.Type << r.Kind
           << r.SelComp << r.CompanyID;
    if (const std::optional<StateIdConflict> conflict = stateIdConflict(r.CompanyID, r.Comp_ID, r.E_SSN)) {
        box(stateIdConflictMessage(*conflict), vbOKOnly + vbExclamation);
        return false;
    }
    // The payer's row and his state ID rows under his former numbers and name change together.
    bool written = false;
    {
        auto tx = dbObj().transaction();
        if (carryStateIds(r.CompanyID, r.Comp_ID, r.E_SSN, r.Name) && run(sql, u"UpdateCoRec"_s, params))
            written = tx.commit();
        else
            tx.rollback();
    }
    if (!written) {
        box(WriteFailure::message(u"The company/payer could not be updated."_s, u"Nothing was saved."_s),
            vbOKOnly + vbCritical);
        return false;
    }
    return true;
}

bool SaveCompData(const PayerForm& f)
{
    if (f.txtCoName.isEmpty())
        return true;
    QString province;
    QString postal;
    if (!f.txtCanadaPostal.isEmpty()) {
        province = ApostropheToQuote(f.cboProvince);
        postal = f.txtCanadaPostal;
    } else if (!f.txtPostal.isEmpty()) {
        province = ApostropheToQuote(f.txtLocale);
        postal = f.txtPostal;
    }
    const QString name = ApostropheToQuote(f.txtCoName);
    // The fax stays as the W-3 or 1096 window stored it: this window shows none to save.
    // A new number or name carries to the payer's state ID rows, so his State ID window, his
    // transmittals and his new forms keep finding them: in the same transaction as the payer's row.
    QString sql
        = u"UPDATE COMPANY SET Comp_ID = ?, E_SSN = ?, Name = ?, Name2 = ?, Address1 = ?, Address2 = ?, "
          "City = ?, State = ?, Zip = ?, "_s;
    QVariantList params { f.txtFedID, f.txtSSN, name, ApostropheToQuote(f.txtName2),
        ApostropheToQuote(f.txtAddress1), ApostropheToQuote(f.txtAddress2), ApostropheToQuote(f.txtCity),
        f.cboState, f.txtZip };
    // A payer shown in the USA frame since he opened keeps what his row stored of a province and postal
    // code: no box showed it.
    if (!(f.usaAsOpened && f.cboCountryList == u"USA"_s)) {
        sql += u"Province = ?, PostalCode = ?, "_s;
        params << province << postal;
    }
    sql += u"CountryCode = ?, CountryName = ?, OfficeCode = ?, CONTACTNAME = ?, Telephone = ?, EMAIL = ?, "
           "TYPE = ?, Kind = ?, SelComp = ? WHERE CompanyID = ?"_s;
    params << f.lblCountryCode << vexa::forms::storedCountryName(f.lblCountryName) << f.txtOfficeCode
           << ApostropheToQuote(f.txtContactName) << f.txtPhone << f.txtEmail << chosenType(f.cboType)
           << chosenKind(f.cboKind) << f.chkSelComp << companyIdOf(f.lblCo);
    auto tx = dbObj().transaction();
    const bool ok = carryStateIds(companyIdOf(f.lblCo), f.txtFedID, f.txtSSN, name)
        && run(sql, u"SaveCompData"_s, params);
    if (!ok) {
        tx.rollback();
        return false;
    }
    return tx.commit();
}

// ---- Showing payers -----------------------------------------------------------------------------

namespace {

void ShowCompanyRecord(const vexa::db::Recordset& rs, PayerForm& f)
{
    f.txtCoName = QuoteToApostrophe(text(rs, u"Name"_s));
    f.txtName2 = QuoteToApostrophe(text(rs, u"Name2"_s));
    f.txtAddress1 = QuoteToApostrophe(text(rs, u"Address1"_s));
    f.txtAddress2 = QuoteToApostrophe(text(rs, u"Address2"_s));
    f.txtCity = QuoteToApostrophe(text(rs, u"City"_s));
    f.txtContactName = QuoteToApostrophe(text(rs, u"CONTACTNAME"_s));
    // A number an earlier version stored without its dashes (or with a blank beside it) is shown as
    // the save stores it: an unchanged Save mends it, as the recipients' are.
    f.txtFedID = vexa::forms::tinShownAs(text(rs, u"Comp_ID"_s), false);
    f.txtSSN = vexa::forms::tinShownAs(text(rs, u"E_SSN"_s), true);
    f.cboState = storedStateShown(text(rs, u"State"_s));
    f.txtZip = text(rs, u"Zip"_s);
    f.txtOfficeCode = text(rs, u"OfficeCode"_s);
    f.txtEmail = text(rs, u"Email"_s);
    f.txtPhone = text(rs, u"Telephone"_s);
    f.cboType = text(rs, u"Type"_s);
    f.cboKind = text(rs, u"Kind"_s);
    f.lblCountryCode = text(rs, u"CountryCode"_s);
    f.lblCountryName = text(rs, u"CountryName"_s);
    f.lblCo = text(rs, u"CompanyID"_s);
    const QVariant sel = rs.value(u"SelComp"_s);
    f.chkSelComp = !sel.isNull() && sel.toInt() != 0;
    const QString province = text(rs, u"Province"_s);
    const QString postal = text(rs, u"PostalCode"_s);
    if (f.lblCountryName == u"Canada"_s) {
        f.cboProvince = province;
        f.storedProvince = province;
        f.txtCanadaPostal = postal;
    } else {
        f.storedProvince.clear();
        // The locale reads as typed; Save stores it by the apostrophe rule again, so an unchanged Save
        // writes the row back as it was.
        f.txtLocale = QuoteToApostrophe(province);
        f.txtPostal = postal;
    }
}

void ResetCompanyButtons(PayerForm& f)
{
    f.chkChgMade = false;
    f.chkNewRec = false;
}

void keepShownGroup(PayerForm& f);

bool pendingSave(PayerForm& f)
{
    // Only the frame of the group shown holds the payer's address.
    PayerForm shown = f;
    keepShownGroup(shown);
    if (f.chkNewRec) {
        const InsertResult r = InsertCoRec(GetCompanyFromForm(shown));
        return r.inserted;
    }
    if (f.chkChgMade)
        return UpdateCoRec(GetCompanyFromForm(shown));
    return true;
}

bool showOrdered(PayerForm& f, const QString& order, bool* unread)
{
    if (unread)
        *unread = false;
    if (!pendingSave(f))
        return false;
    bool shown = false;
    PayerForm found = f;
    const auto readRow = [&] {
        return readSnap(
            u"SELECT * FROM Company ORDER BY CompanyID "_s + order, {}, [&](vexa::db::Recordset& rs) {
                if (!rs.Eof()) {
                    ShowCompanyRecord(rs, found);
                    shown = true;
                }
            });
    };
    // As for a payer picked: a table that could not be read is no empty table, and the form keeps what
    // it held.
    if (dbObj().isOpen()) {
        auto reading = dbObj().readTransaction();
        const bool read = readRow();
        reading.commit();
        if (!read) {
            if (unread)
                *unread = true;
            return false;
        }
    } else {
        readRow(); // tells of the closed database
    }
    f = found;
    if (!shown)
        ClearCompanyForm(f);
    ResetCompanyButtons(f);
    return true;
}

} // namespace

ShowStatus ShowCompanyByID(const QString& chooserText, PayerForm& f)
{
    const std::optional<int> key = chooserKey(chooserText);
    if (!key)
        return ShowStatus::NotANumber;
    return ShowCompanyByKey(*key, f);
}

ShowStatus ShowCompanyByKey(int companyId, PayerForm& f)
{
    bool shown = false;
    const auto readRow = [&] {
        return readSnap(u"SELECT * FROM Company WHERE COMPANYID = ? ORDER BY Name"_s, { companyId },
            [&](vexa::db::Recordset& rs) {
                if (!rs.Eof()) {
                    ShowCompanyRecord(rs, f);
                    shown = true;
                }
            });
    };
    // A read of its own, so that what stops it is its own fault, not one an earlier command met. A
    // payer that could not be read is no payer missing: the form keeps what it held.
    if (dbObj().isOpen()) {
        auto reading = dbObj().readTransaction();
        const bool read = readRow();
        reading.commit();
        if (!read)
            return ShowStatus::Unread;
    } else {
        readRow(); // tells of the closed database
    }
    ResetCompanyButtons(f);
    return shown ? ShowStatus::Shown : ShowStatus::NotFound;
}

QString PayerUnreadText(const QString& outcome)
{
    return WriteFailure::unread(u"The payer could not be read from the database."_s,
        outcome.isEmpty() ? u"The payer picked could not be shown."_s : outcome);
}

bool ShowFirstCompany(PayerForm& f, bool* unread)
{
    return showOrdered(f, u"ASC"_s, unread);
}

bool ShowLastCompany(PayerForm& f, bool* unread)
{
    return showOrdered(f, u"DESC"_s, unread);
}

// ---- Commands -----------------------------------------------------------------------------------

QString NextOfficeCode(const QString& name)
{
    const QVariant largest = DbRoutines::scalar(
        u"SELECT MAX(OfficeCode) FROM COMPANY WHERE Name = ?"_s, { ApostropheToQuote(Trim(name)) });
    if (largest.isNull() || largest.toString().isEmpty())
        return u"0001"_s;
    return morvconst::IncrementAlphaNumeric(largest.toString());
}

namespace {

// A province chosen or typed is stored as every path stores it, by its code (the recipient's is); one
// shown as it is stored, an earlier version's name among them, stays, so a Save with nothing typed
// changes nothing.
void readProvince(PayerForm& f)
{
    if ((f.cboCountryList == u"Canada"_s || f.groupIndex == GroupCanada) && f.cboProvince != f.storedProvince)
        f.cboProvince = vexa::forms::AddressReader::province(f.cboProvince);
}

// Only the boxes of the group shown hold the payer's address: the others, which a switch of the group
// hid, are emptied, so that nothing typed there reaches his row.
void keepShownGroup(PayerForm& f)
{
    const QString& g = f.cboCountryList;
    if (g == u"USA"_s) {
        f.cboProvince.clear();
        f.txtCanadaPostal.clear();
        f.txtLocale.clear();
        f.txtPostal.clear();
    } else if (g == u"Canada"_s) {
        f.txtLocale.clear();
        f.txtPostal.clear();
        f.cboState.clear();
        f.txtZip.clear();
    } else if (g == u"Other"_s) {
        f.cboProvince.clear();
        f.txtCanadaPostal.clear();
        f.cboState.clear();
        f.txtZip.clear();
    }
}

} // namespace

NewPayerResult SaveNewPayer(PayerForm& f)
{
    readProvince(f);
    struct Check {
        bool fails;
        const char16_t* message;
        const char16_t* title;
        PayerBox box;
    };
    const int group = f.groupIndex;
    const Check checks[] = {
        { blank(f.txtCoName), u"Please enter a name for the payer.", u"Payer Name Required", PayerBox::Name },
        { blank(f.txtAddress1), u"Please fill in full address for the payer.", u"Address Required",
            PayerBox::Address1 },
        { blank(f.txtCity), u"Please fill in full address for the payer.", u"City Required", PayerBox::City },
        { group == GroupUSA && blank(f.cboState), u"Please select a valid State.", u"State Required",
            PayerBox::State },
        { group == GroupUSA && blank(f.txtZip), u"Please fill in full address for the payer.",
            u"Zip Code Required", PayerBox::Zip },
        { group == GroupCanada && blank(f.cboProvince), u"Please select a valid Province.",
            u"Province Required", PayerBox::Province },
        { group == GroupCanada && blank(f.txtCanadaPostal), u"Please fill in full address for the payer.",
            u"Postal Required", PayerBox::CanadaPostal },
        { group == GroupOther && blank(f.txtLocale), u"Please fill in full address for the payer.",
            u"Locale Required", PayerBox::Locale },
        { group == GroupOther && blank(f.txtPostal), u"Please fill in full address for the payer.",
            u"Postal Required", PayerBox::Postal },
        { blank(f.txtPhone) || f.txtPhone.size() != 14, u"Please enter a valid phone number.",
            u"Telephone Required", PayerBox::Phone },
    };
    for (const Check& c : checks) {
        if (c.fails) {
            box(QString::fromUtf16(c.message), vbOKOnly + vbQuestion, QString::fromUtf16(c.title));
            return { false, true, c.box };
        }
    }
    if (f.txtOfficeCode.isEmpty())
        f.txtOfficeCode = NextOfficeCode(f.txtCoName);
    if (f.txtFedID.isEmpty() && f.txtSSN.isEmpty())
        return { false, true, PayerBox::FedID };
    if (!blank(f.txtFedID) && (f.txtFedID.size() != 10 || !morvconst::IsValidEINPrefix(f.txtFedID))) {
        morvconst::ShowInvalidEIN();
        return { false, false, PayerBox::FedID };
    }
    if (!blank(f.txtSSN) && (f.txtSSN.size() != 11 || !morvconst::IsValidSSN(f.txtSSN))) {
        morvconst::ShowInvalidSSN();
        return { false, false, PayerBox::SSN };
    }
    if (!f.txtFedID.isEmpty())
        f.chkSelComp = false;
    if (!f.txtSSN.isEmpty()) {
        f.cboType.clear();
        f.cboKind.clear();
    }
    if (blank(f.txtContactName)) {
        box(u"Please enter Contact name for the payer."_s, vbOKOnly + vbQuestion, u"Contact Name Required"_s);
        return { false, true, PayerBox::Contact };
    }
    // SetCompanyBrowseMode. The window keeps what its hidden boxes hold while New may still be refused.
    PayerForm shown = f;
    keepShownGroup(shown);
    const InsertResult r = InsertCoRec(GetCompanyFromForm(shown));
    if (!r.inserted)
        return { false, r.startBlink, r.focus };
    f.chkChgMade = true;
    f.chkNewRec = false;
    return { true, true, PayerBox::None };
}

QString composeCSZ(const PayerForm& f, const QString& current)
{
    const QString& g = f.cboCountryList;
    if (g == u"USA"_s)
        return ApostropheToQuote(f.txtCity) + u", "_s + f.cboState + u' ' + f.txtZip;
    if (g == u"Canada"_s)
        return ApostropheToQuote(f.txtCity) + u", "_s + ApostropheToQuote(f.cboProvince) + u", "_s
            + f.txtCanadaPostal + u' ' + f.lblCountryName;
    if (g == u"Other"_s)
        return ApostropheToQuote(f.txtCity) + u", "_s + ApostropheToQuote(f.txtLocale) + u", "_s + f.txtPostal
            + u' ' + f.lblCountryName;
    return current;
}

QString activationCSZ(const PayerForm& f, const QString& current)
{
    switch (f.groupIndex) {
    case GroupUSA:
        return f.txtCity + u", "_s + f.cboState + u' ' + f.txtZip;
    // Abroad as the city line reader writes it: a part missing (a payer brought from last year's files
    // without a postal code) leaves no blanks in its place.
    case GroupCanada:
        return vexa::forms::CityLineReader::abroadLine(
            f.txtCity, f.cboProvince, f.txtCanadaPostal, f.lblCountryName);
    case GroupOther:
        return vexa::forms::CityLineReader::abroadLine(f.txtCity, f.txtLocale, f.txtPostal, f.lblCountryName);
    default:
        return current;
    }
}

SavePayerResult SavePayer(PayerForm& f)
{
    SavePayerResult result;
    const bool shown = f.showsPayer() && !f.txtCoName.isEmpty();
    bool refused = false;
    PayerBox firstMissing = PayerBox::None;
    if (shown) {
        struct Check {
            bool fails;
            const char16_t* message; // none: the save is refused silently
            const char16_t* title;
            PayerBox box;
        };
        const QString& g = f.cboCountryList;
        const Check checks[] = {
            { blank(f.txtAddress1), u"Please fill in full address for the payer.", u"Address Required",
                PayerBox::Address1 },
            { blank(f.txtCity), u"Please fill in full address for the payer.", u"City Required",
                PayerBox::City },
            { g == u"USA"_s && blank(f.cboState), u"Please select a valid State.", u"State Required",
                PayerBox::State },
            { g == u"USA"_s && blank(f.txtZip), u"Please fill in full address for the payer.",
                u"Zip Code Required", PayerBox::Zip },
            { g == u"USA"_s && !blank(f.txtZip) && !vexa::forms::AddressReader::zip(Trim(f.txtZip)),
                vexa::forms::AddressReader::zipMessage, vexa::forms::AddressReader::zipTitle, PayerBox::Zip },
            { g == u"Canada"_s && blank(f.cboProvince), u"Please select a valid Province.",
                u"Province Required", PayerBox::Province },
            { !blank(f.cboProvince) && blank(f.txtCanadaPostal),
                u"Please fill in full address for the payer.", u"Postal Required", PayerBox::CanadaPostal },
            { g == u"Other"_s && blank(f.txtLocale), u"Please fill in full address for the payer.",
                u"Locale Required", PayerBox::Locale },
            { g == u"Other"_s && blank(f.txtPostal), u"Please fill in full address for the payer.",
                u"Postal Required", PayerBox::Postal },
            { blank(f.txtPhone), u"Please enter a valid phone number.", u"Telephone Required",
                PayerBox::Phone },
            { f.txtFedID.isEmpty() && f.txtSSN.isEmpty(), nullptr, nullptr, PayerBox::FedID },
            { blank(f.txtContactName), u"Please enter Contact name for the payer.", u"Contact Name Required",
                PayerBox::Contact },
        };
        for (const Check& c : checks) {
            if (!c.fails)
                continue;
            if (c.message)
                box(QString::fromUtf16(c.message), vbOKOnly + vbQuestion, QString::fromUtf16(c.title));
            refused = true;
            result.startBlink = true;
            if (firstMissing == PayerBox::None)
                firstMissing = c.box;
        }
    }
    if (!f.txtFedID.isEmpty())
        f.chkSelComp = false;
    f.chkChgMade = true;
    for (QString* s : { &f.txtCoName, &f.txtName2, &f.txtAddress1, &f.txtAddress2, &f.txtCity,
             &f.txtContactName, &f.txtOfficeCode })
        *s = Trim(*s);

    readProvince(f);
    f.txtCSZ = composeCSZ(f, f.txtCSZ);

    if (!f.txtPhone.isEmpty() && f.txtPhone.size() != 14) {
        box(u"Please complete payer's telephone number."_s, vbOKOnly + vbCritical);
        result.status = SavePayerResult::PhoneIncomplete;
        result.focus = PayerBox::Phone;
        return result;
    }
    if (!shown || f.txtCoName.isEmpty()) {
        result.status = SavePayerResult::NothingShown;
        result.focus = f.showsPayer() ? PayerBox::Name : PayerBox::None;
        return result;
    }

    result.status = SavePayerResult::Refused;
    if (!f.txtSSN.isEmpty()) {
        if (!morvconst::IsValidSSN(f.txtSSN)) {
            morvconst::ShowInvalidSSN();
            result.focus = PayerBox::SSN;
            return result;
        }
    } else if (!f.txtFedID.isEmpty()) {
        if (!morvconst::IsValidEINPrefix(f.txtFedID)) {
            morvconst::ShowInvalidEIN();
            result.focus = PayerBox::FedID;
            return result;
        }
        if (f.txtFedID.size() != 10) {
            box(u"Please enter a valid EIN."_s, vbOKOnly + vbQuestion, u"Incomplete EIN"_s);
            result.focus = PayerBox::FedID;
            return result;
        }
    }
    if (refused) {
        box(u"Please fill in complete information for this payer."_s, vbOKOnly + vbInformation,
            u"Payer's Data"_s);
        result.focus = firstMissing;
        return result;
    }
    if (const std::optional<StateIdConflict> conflict
        = stateIdConflict(companyIdOf(f.lblCo), f.txtFedID, f.txtSSN)) {
        box(stateIdConflictMessage(*conflict), vbOKOnly + vbExclamation);
        result.focus = conflict->change.ssn ? PayerBox::SSN : PayerBox::FedID;
        return result;
    }

    // What the window shows of him is what is stored; a refusal above has left the hidden frames as
    // typed.
    keepShownGroup(f);
    // The payer's row and every copy of it change together, or not at all. An SSN-only payer with
    // W-2C rows is stopped before anything is written.
    bool stopped = false;
    bool written = false;
    PropagationPlan plan;
    {
        auto tx = dbObj().transaction();
        plan = planSave(payerCopyFromForm(f));
        if (plan.stopForEIN) {
            stopped = true;
            tx.rollback();
        } else if (SaveCompData(f) && runPlan(plan)) {
            written = tx.commit();
        } else {
            tx.rollback();
        }
    }
    result.enableEinBox = plan.enableEinBox;
    if (stopped) {
        box(needsEinMessage(), vbOKOnly + vbInformation);
        f.txtSSN.clear();
        result.status = SavePayerResult::NeedsEIN;
        result.startBlink = false;
        result.focus = PayerBox::FedID;
        return result;
    }
    if (!written) {
        box(WriteFailure::message(
                u"The company/payer could not be updated. Nothing was changed."_s, u"Nothing was saved."_s),
            vbOKOnly + vbCritical);
        result.status = SavePayerResult::Failed;
        return result;
    }
    result.status = SavePayerResult::Saved;
    result.startBlink = true;
    return result;
}

namespace {

// What the payer's deletion takes, told under its question: his recipients, his forms and transmittals
// by type and year, his account numbers, and his state ID numbers (those another payer of his number
// holds stay, and the question names who). nullopt when they could not be read.
std::optional<QString> deletionWords(int id)
{
    const std::optional<vexa::forms::StoredForms> held = vexa::forms::storedForms({ .companyId = id });
    const QVariant payees = DbRoutines::scalar(u"SELECT COUNT(*) FROM PERSON WHERE CompanyID = ?"_s, { id });
    const std::optional<OwnStateIds> states = ownStateIds(id);
    if (!held || !payees.isValid() || !states)
        return std::nullopt;
    const int people = payees.toInt();
    const int numbers = held->accountNumbers;
    QString words = u"It holds "_s + vexa::forms::counted(people, u"payee"_s);
    words += held->forms.isEmpty() && held->transmittals.isEmpty()
        ? u" and no tax form"_s
        : u" and these forms: "_s + held->wordsByKind();
    if (numbers > 0)
        words += u", with "_s + vexa::forms::counted(numbers, u"account number"_s);
    words += u'.';
    if (const QString exported
        = vexa::forms::exportedWords(held->exported(), vexa::forms::ExportedAct::Delete);
        !exported.isEmpty())
        words += vexa::vb::vbCr + exported;
    if (!states->removed.isEmpty())
        words += vexa::vb::vbCr + u"Its state ID numbers of %1 go too."_s.arg(states->removed.join(u", "_s));
    if (!states->shared.isEmpty())
        words += vexa::vb::vbCr
            + u"Its state ID numbers of %1 stay: %2 holds the same tax number."_s.arg(
                states->shared.join(u", "_s), states->sharers.join(u", "_s));
    return words;
}

} // namespace

bool DeleteCoRec(PayerForm& f)
{
    CoRec rec = GetCompanyFromForm(f);
    if (f.chkNewRec) {
        if (!InsertCoRec(rec).inserted)
            return false;
    } else if (f.chkChgMade) {
        if (!UpdateCoRec(rec))
            return false;
    }
    if (f.txtCoName.isEmpty()) {
        box(u"Please select a payer (company) first."_s, vbOKOnly);
        return false;
    }
    const QString question = u"Do you want to DELETE this payer?"_s + vexa::vb::vbCr
        + u"This action will delete ALL its payees' information "_s + vexa::vb::vbCr
        + u"as well as ALL tax forms."_s;
    const std::optional<QString> words = deletionWords(rec.CompanyID);
    if (!words) {
        box(WriteFailure::message(
                u"The payer's forms could not be read. Nothing was deleted."_s, u"Nothing was deleted."_s),
            vbOKOnly + vbExclamation);
        return false;
    }
    if (box(question + vexa::vb::vbCr + vexa::vb::vbCr + *words, vbYesNo + vbCritical + vbDefaultButton2,
            programTitle() + u" - Delete"_s)
        != vbYes)
        return false;

    const int id = rec.CompanyID;
    const QVariantList key { id };
    bool deleted = false;
    {
        auto tx = dbObj().transaction();
        bool ok = true;
        auto step = [&](const QString& sql, const QString& label, const QVariantList& params) {
            if (ok)
                ok = run(sql, label, params);
        };
        for (const QString& table : propagationTables())
            step(u"DELETE FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(table)),
                table + u".Delete Payer"_s, key);
        step(u"DELETE FROM TempPayerErr WHERE CompanyID = ?"_s, u"TempPayerErr.Delete Payer"_s, key);
        // His state numbers, but those another payer of the same number still uses.
        if (ok)
            ok = deleteOwnStateIds(id, u"StateID.Delete Payer"_s);
        step(u"DELETE FROM EfileLog WHERE COMPANYID = ?"_s, u"EFILE.Delete Payer"_s, key);
        step(u"DELETE FROM PERSON WHERE CompanyID = ?"_s, u"Delete Payee Info"_s, key);
        step(u"DELETE FROM ControlID WHERE CompanyID = ?"_s, u"ControlID.Delete Comp"_s, key);
        step(
            u"INSERT INTO LogDeleted (DateDeleted, CompanyID, CompanyName, OfficeCode) VALUES (?, ?, ?, ?)"_s,
            u"LogDeleted"_s, { vexa::vb::Date(), id, rec.Name, rec.OfficeCode });
        step(u"DELETE FROM COMPANY WHERE CompanyID = ?"_s, u"DeleteCoRec"_s, key);
        step(u"DELETE FROM CompanyNotes WHERE CompanyID = ?"_s, u"Company Notes"_s, key);
        if (ok)
            deleted = tx.commit();
        else
            tx.rollback();
    }
    if (!deleted) {
        box(WriteFailure::message(
                u"The payer could not be deleted. Nothing was changed."_s, u"Nothing was deleted."_s),
            vbOKOnly + vbCritical);
        return false;
    }
    return true;
}

void ClearIncompleteRecipientAddresses(const QString& lblCo)
{
    const int id = companyIdOf(lblCo);
    if (id == 0)
        return;
    run(u"UPDATE PERSON SET CITY = '', STATE = '', ZIP = '' WHERE COMPANYID = ? "
        "AND COALESCE(ADDRESS1, '') = ''"_s,
        u"W2.Delete Emp"_s, { id });
}

// ---- Lists and lookups --------------------------------------------------------------------------

QString chooserEntryText(
    const QString& officeCode, const QString& name, const QString& name2, int /*companyId*/)
{
    const QString shownName2 = QuoteToApostrophe(name2);
    return officeCode + u' ' + QuoteToApostrophe(name)
        + (shownName2.isEmpty() ? QString() : u' ' + shownName2);
}

QList<ChooserEntry> FillCompanyList()
{
    return payerEntries(chooserEntryText);
}

QList<ChooserEntry> payerEntries(EntryText entryText)
{
    QList<ChooserEntry> entries;
    if (!dbObj().isOpen())
        return entries;
    // A read: another program's change in progress does not hold it up.
    auto reading = dbObj().readTransaction();
    const bool read = readSnap(
        u"SELECT CompanyID, NAME, NAME2, OFFICECODE FROM COMPANY ORDER BY NAME, NAME2, OFFICECODE"_s, {},
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const int id = rs.value(0).toInt();
                const QString code = text(rs, u"OFFICECODE"_s);
                entries.append({ entryText(code, text(rs, u"NAME"_s), text(rs, u"NAME2"_s), id), id, code });
            }
        });
    reading.commit();
    // An empty box is no verdict on the payers: the user is told why it is empty.
    if (!read)
        box(WriteFailure::unread(
                u"The payers could not be read from the database."_s, u"The payer list could not be read."_s),
            vbOKOnly + vbExclamation);
    return entries;
}

std::optional<int> chooserKey(const QString& chooserText)
{
    const QString tail = Trim(vexa::vb::Right(chooserText, 9));
    if (tail.isEmpty() || !vexa::vb::IsNumeric(tail))
        return std::nullopt;
    const double v = vexa::vb::Val(tail);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(std::lround(v));
}

int matchingEntry(const QStringList& entries, const QString& text)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (QStringView(entries[i]).left(text.size()).compare(text, Qt::CaseInsensitive) == 0
            && entries[i].size() >= text.size())
            return i;
    }
    return -1;
}

int foundEntry(const QList<ChooserEntry>& entries, const QString& text)
{
    if (text.isEmpty())
        return -1;
    const auto begins = [&](QStringView part) { return part.startsWith(text, Qt::CaseInsensitive); };
    for (int i = 0; i < entries.size(); ++i) {
        const ChooserEntry& e = entries[i];
        const QStringView whole(e.text);
        // The entry reads "<office code> <name>": the name is what follows the code and its blank.
        const QStringView name = !e.officeCode.isEmpty() && whole.startsWith(e.officeCode + u' ')
            ? whole.mid(e.officeCode.size() + 1)
            : whole;
        // The whole entry's beginning holds the office code's.
        if (begins(whole) || begins(name))
            return i;
    }
    return -1;
}

namespace {

QStringList distinctValues(const QString& sql)
{
    QStringList values { QString() };
    readSnap(sql, {}, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!rs.value(0).isNull())
                values << rs.value(0).toString();
        }
    });
    return values;
}

} // namespace

QStringList stateList()
{
    return distinctValues(u"SELECT State FROM States GROUP BY State"_s);
}

QStringList provinceList()
{
    QStringList list = distinctValues(u"SELECT ProvinceName FROM Province GROUP BY ProvinceName"_s);
    list.removeFirst();
    return list;
}

QString countryEntryText(const QString& name, const QString& code)
{
    return name + u"    --  "_s + QuoteToApostrophe(code) + u"     "_s;
}

QStringList countryList()
{
    QStringList list { QString() };
    readSnap(u"SELECT CountryName, CountryCode, IDNumber FROM SSA_Country ORDER BY IDNumber"_s, {},
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                if (!rs.value(0).isNull())
                    list << countryEntryText(rs.value(0).toString(), text(rs, u"CountryCode"_s));
            }
        });
    return list;
}

int storedCountryEntry(const QStringList& entries, const QString& code, const QString& name)
{
    // By the code first: it names one entry whatever spelling the name was stored in.
    const QString storedCode = Trim(code);
    if (!storedCode.isEmpty())
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (parseCountryEntry(entries.at(i)).code.compare(storedCode, Qt::CaseInsensitive) == 0)
                return int(i);
    if (Trim(name).isEmpty())
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const CountryChoice entry = parseCountryEntry(entries.at(i));
        if (!entry.code.isEmpty() && entry.name && vexa::forms::namesCountry(name, *entry.name))
            return int(i);
    }
    return -1;
}

CountryChoice parseCountryEntry(const QString& boxText)
{
    CountryChoice choice;
    choice.code = Trim(vexa::vb::Right(boxText, 9));
    if (choice.code.isEmpty())
        return choice;
    const QString trimmed = Trim(boxText);
    if (trimmed.size() >= 8)
        choice.name = Trim(trimmed.left(trimmed.size() - 8));
    return choice;
}

bool stateExists(const QString& state)
{
    bool found = true; // a lookup that cannot be read accepts the text
    readSnap(u"SELECT State FROM States WHERE State = ?"_s, { state },
        [&](vexa::db::Recordset& rs) { found = !rs.Eof(); });
    return found;
}

QString storedStateShown(const QString& stored)
{
    return vexa::forms::AddressReader::state(vexa::vb::UCase(Trim(stored))).value_or(stored);
}

QString storedAddressGroup(
    const QString& code, const QString& state, const QString& province, const QString& postalCode)
{
    const QString c = vexa::vb::UCase(Trim(code));
    if (c == u"CA"_s)
        return u"Canada"_s;
    // Abroad by the rule every city line is composed by.
    vexa::forms::RecordedAddress held;
    held.state = Trim(state);
    held.province = Trim(province);
    held.postalCode = Trim(postalCode);
    held.country.code = c;
    return held.abroad() ? u"Other"_s : u"USA"_s;
}

std::optional<QString> closingSelectedPayer(const PayerForm& f)
{
    if (f.txtCoName.isEmpty())
        return std::nullopt;
    const qsizetype length = f.txtCoName.size() + f.txtName2.size();
    const int filler = length > 25 ? 15 : 40;
    return f.txtOfficeCode + u' ' + f.txtCoName + u' ' + f.txtName2 + QString(filler, u' ') + f.lblCo;
}

} // namespace modCompany
