/*
 * Free functions shared by the entry screens, holding no state of their own: what they need comes
 * in as arguments or from the database. EntryScreenBase calls them as a screen opens, as a state
 * or an amount is read, as the form chooser is filled and as the status label blinks. The database
 * readers run one parameterised query and turn a missing row into an empty result, zero or false.
 * The address functions pick the parts from one source and leave the wording of a foreign or
 * recorded line to CityLineReader, so that screens and records write it alike.
 */
#include "forms/screen/EntryParts.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "forms/core/Cents.h"
#include "forms/core/FormValues.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace vexa::forms::screen {

void openBesideList(QWidget* screen)
{
    // Without the list window the screen goes to the left edge; with it, 5 twips to the right of
    // the list.
    int left = 0;
    if (auto* list = loadedDataList())
        left = list->widthTwips() + 5;
    vexa::ui::MoveWindowTwips(screen, left, 0);
    if (Shell* s = shell())
        s->setStatusText(screen->windowTitle());
    // Qt fills a child widget with its palette's Window colour only while autoFillBackground is
    // on, so the colour needs both calls.
    QPalette colours = screen->palette();
    colours.setColor(QPalette::Window, QColor(211, 226, 239));
    screen->setPalette(colours);
    screen->setAutoFillBackground(true);
}

bool knownRecipient(int companyId, int persId, const QString& tin)
{
    // A TIN an earlier version stored without its dashes is his as the screen shows it, laid out.
    return DbRoutines::scalar(
        u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? AND (SSN = ? OR SSN = ?) LIMIT 1"_s,
        { companyId, persId, tin, morvconst::DigitsOnly(tin) })
        .isValid();
}

std::optional<QString> insertFirstForm(const FormDescriptor& form, const FormValues& values)
{
    if (!values.key.hasRecipient())
        return std::nullopt;
    // The caller puts the returned number into the key it saves by, so a number is given only when
    // the insert reports Done.
    const FormRecords::Created created = FormRecords::create(form, values);
    if (created.status != FormRecords::Status::Done)
        return std::nullopt;
    return created.clientId;
}

bool beingAdded(const FormDescriptor& form, const FormKey& key)
{
    // The finished column's name goes into the SQL text below, so a form type without one has to
    // leave here; it reads as not being added.
    if (!key.hasForm() || form.party.finished.isEmpty())
        return false;
    return DbRoutines::scalar(u"SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ? "
                              "AND %2 IS NULL LIMIT 1"_s.arg(vexa::db::quoteIdent(form.table),
                                  vexa::db::quoteIdent(form.party.finished)),
        { key.companyId, key.persId, key.clientId })
        .isValid();
}

QString formattedAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return text;
    // A text that cannot be read comes back unchanged, so that the check made on leaving the box
    // can refuse exactly what was typed.
    const auto cents = Cents::read(text);
    return cents ? Cents::format(*cents) : text;
}

int shownAmountLength(int typedLength)
{
    // One comma for each full group of three digits after the first digit, and three places for
    // the point and cents: 9 typed digits give 9 + 2 + 3 = 14, the length of "123,456,789.00".
    return typedLength + (typedLength - 1) / 3 + 3;
}

void amountKey(int& k)
{
    // A key code set to 0 is dropped. Each key is judged alone, so "7.2.9" can be typed here and
    // is only refused when the whole text is read.
    if (!(k == 8 || k == 9 || k == 46 || (k >= 48 && k <= 57)))
        k = 0;
}

void stateCodeKey(int& k)
{
    if (!(k == 8 || (k >= 65 && k <= 90) || (k >= 97 && k <= 122)))
        k = 0;
    else if (k >= 97)
        k -= 32;
}

void fillFormChooser(QComboBox* chooser, const FormDescriptor& form, int companyId, int persId)
{
    const Multiplicity& m = form.multiplicity;
    const QStringList sources = m.chooserSources();
    // ID_CLIENT stays first and the source columns follow in list order, as the lookup below
    // counts on.
    QString columns = u"ID_CLIENT"_s;
    for (const QString& c : sources)
        columns += u", "_s + vexa::db::quoteIdent(c);
    // The numbers are stored as text: the cast puts "2" before "10", and the text itself settles
    // ties such as "1" and "01".
    DbRoutines::readSnap(
        u"SELECT %2 FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT IS NOT NULL "
        "ORDER BY CAST(ID_CLIENT AS INTEGER), ID_CLIENT"_s.arg(vexa::db::quoteIdent(form.table), columns),
        { companyId, persId }, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString id = rs.value(0).toString();
                const auto text = [&](const QString& column) {
                    // The + 1 steps over ID_CLIENT: the first source is field 1. A column missing
                    // from the sources would give -1 + 1 = 0 and read the form number, so
                    // chooserSources must name every column chooserLine asks for.
                    const QString stored = rs.value(int(sources.indexOf(column)) + 1).toString();
                    const DateBox* date = form.findDate(column);
                    return date ? shownDate(*date, stored) : stored;
                };
                vexa::ui::addKeyedItem(chooser, m.chooserLine(text, id), id);
            }
        });
}

int countForms(const FormDescriptor& form, int companyId, int persId)
{
    return DbRoutines::scalar(
        u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ? AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
        { companyId, persId })
        .toInt();
}

std::optional<HandOver> readHandOver(int companyId, const QString* ssn)
{
    static const QStringList columns { u"Comp_ID"_s, u"E_SSN"_s, u"Name"_s, u"E_Name2"_s, u"Address1"_s,
        u"Address2"_s, u"City"_s, u"State"_s, u"Zip"_s, u"Phone"_s, u"CompanyID"_s, u"SSN"_s, u"LName"_s,
        u"FName"_s, u"MName"_s, u"Suffix"_s, u"EE_Name2"_s, u"EE_Address1"_s, u"EE_Address2"_s, u"EE_City"_s,
        u"EE_State"_s, u"EE_Zip"_s, u"PersID"_s, u"CONTROLID"_s };
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM TempInfo WHERE COMPANYID = ?"_s;
    QVariantList params { companyId };
    // A null pointer takes any one row of the payer; a pointer to an empty string still filters,
    // for an empty SSN.
    if (ssn) {
        sql += u" AND SSN = ?"_s;
        params << *ssn;
    }
    std::optional<HandOver> row;
    DbRoutines::readSnap(sql + u" LIMIT 1"_s, params, [&](vexa::db::Recordset& rs) {
        if (rs.Eof())
            return;
        row.emplace();
        // Keys are stored in capitals because HandOver::value looks them up so; a column left out
        // of the list above reads as empty.
        for (const QString& c : columns)
            row->columns.insert(c.toUpper(), DbRoutines::text(rs, c));
    });
    return row;
}

namespace {

AddressAbroad abroad(const QString& sql, const QVariantList& params)
{
    AddressAbroad out;
    DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        if (rs.Eof())
            return;
        out.province = DbRoutines::text(rs, u"Province"_s).trimmed();
        out.postalCode = DbRoutines::text(rs, u"PostalCode"_s).trimmed();
        out.country = DbRoutines::text(rs, u"CountryName"_s).trimmed();
        out.code = DbRoutines::text(rs, u"CountryCode"_s).trimmed();
    });
    return out;
}

} // namespace

AddressAbroad payerAbroad(int companyId)
{
    return abroad(u"SELECT Province, PostalCode, CountryName, CountryCode FROM Company WHERE CompanyID = ?"_s,
        { companyId });
}

QString cityLine(const QString& city, const QString& state, QString& zip, const AddressAbroad& abroad)
{
    // The caller's own zip is changed, abroad too: "12345-" becomes "12345", and composeCityLine
    // writes it back to its box.
    if (zip.endsWith(u'-'))
        zip.chop(1);
    // Abroad by the rule of every recorded address: by the country code (an address abroad without a
    // postal code is no US line with its state and ZIP code blank), or by a province or postal code
    // kept without a state; a state beside them names an address at home.
    RecordedAddress recorded;
    recorded.state = state.trimmed();
    recorded.province = abroad.province;
    recorded.postalCode = abroad.postalCode;
    recorded.country.code = abroad.code;
    if (recorded.abroad())
        return CityLineReader::abroadLine(city, abroad.province, abroad.postalCode, abroad.country);
    QString line = city + u", "_s + state + u' ' + zip;
    // With no city the line starts as ", TX 75001"; dropping two characters leaves "TX 75001".
    if (line.startsWith(u','))
        line.remove(0, 2);
    return line;
}

PickedAddress pickedAddress(
    int companyId, const QString& ssn, const QString& city, const QString& state, const QString& zip)
{
    // The order is the precedence: the payer's own record wins over last year's address, and the
    // hand-over's parts serve only when neither exists. Only last year's is flagged, which is what
    // allows the notice about an unnamed country.
    if (std::optional<RecordedAddress> held = personAddressOfTin(companyId, ssn))
        return { std::move(*held), false };
    if (std::optional<RecordedAddress> lastYear = lastYearAddress(ssn))
        return { std::move(*lastYear), true };
    PickedAddress handedOver;
    handedOver.address.city = city.trimmed();
    handedOver.address.state = state.trimmed();
    handedOver.address.zip = zip.trimmed();
    if (handedOver.address.zip.endsWith(u'-'))
        handedOver.address.zip.chop(1);
    return handedOver;
}

std::optional<RecordAddress> recordAddress(int companyId, int persId)
{
    std::optional<RecordAddress> found;
    DbRoutines::readSnap(
        u"SELECT ADDRESS1, ADDRESS2 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? LIMIT 1"_s,
        { companyId, persId }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            const auto text = [&](const char16_t* c) {
                return morvconst::QuoteToApostrophe(DbRoutines::text(rs, QString::fromUtf16(c)).trimmed());
            };
            found = RecordAddress { text(u"ADDRESS1"), text(u"ADDRESS2"), {} };
        });
    if (found) {
        // The city line needs a second read; if that finds no address, the street lines already
        // read are given up too, so the caller never gets half an address.
        const std::optional<RecordedAddress> address = personAddress(companyId, persId);
        if (!address)
            return std::nullopt;
        found->cityLine = CityLineReader::recordLine(*address);
    }
    return found;
}

bool knownState(const QString& code)
{
    return FormRecords::knownState(code);
}

void blinkStatus(QLabel* label, int ticks, bool on, const QStringList& redCaptions,
    vexa::ui::BlinkTimer* timer, const QColor& normal)
{
    QPalette colours = label->palette();
    // While on, a caption outside redCaptions keeps its colour; while off, the normal colour
    // returns whatever the caption.
    if (ticks <= 5) {
        if (on && redCaptions.contains(label->text()))
            colours.setColor(QPalette::WindowText, Qt::red);
        else if (!on)
            colours.setColor(QPalette::WindowText, normal);
        label->setPalette(colours);
    } else if (ticks == 6) {
        // The colour is restored before hiding, so the next message does not appear in red. The
        // shared count goes back to 0 because a count past 6 matches neither branch, and the label
        // would then neither blink nor hide.
        colours.setColor(QPalette::WindowText, normal);
        label->setPalette(colours);
        label->hide();
        timer->stop();
        vexa::ui::BlinkService::instance().setTicks(0);
    }
}

} // namespace vexa::forms::screen
