#pragma once
// The parts every entry screen of the form family shares, whether built from its descriptor or by
// hand (the wage statements): the amount format and key rule, the form chooser with the form numbers
// as item data, the hand-over row of the list window, the one-line city, state and ZIP with its
// foreign form, the state code check and the blink of the status label.
#include "forms/core/FormDescriptor.h"
#include "forms/core/FormKey.h"
#include "forms/core/FormValues.h"
#include "forms/records/AddressReader.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace vexa::ui {
class BlinkTimer;
}

namespace vexa::forms::screen {

// A screen as it opens: beside the list window, its title in the status panel, in the screens' colour.
void openBesideList(QWidget* screen);

// The recipient shown is the payer's recipient of that number and TIN: a new form of it is a further
// form, any other TIN a new recipient.
bool knownRecipient(int companyId, int persId, const QString& tin);
// The first form of the recipient the list window handed over: its number, or nothing when the
// recipient has no number under the payer yet (the save makes one) or the insert failed.
std::optional<QString> insertFirstForm(const FormDescriptor& form, const FormValues& values);
// The stored form of `key` is still being added: its row was made before any save (insertFirstForm),
// whichever window made it, and no save has stored it since. Told by the row itself: every save
// writes the finished mark, "X" or empty, and the first form's insert leaves it Null. A form whose
// mark is a yes/no column with a default cannot tell, and reads as saved.
bool beingAdded(const FormDescriptor& form, const FormKey& key);

// An amount as it is shown once the focus leaves its box (Cents::read's reading of it); an empty
// box and a text that is no amount stay as they are.
QString formattedAmount(const QString& text);
// Room in an amount box for what may be typed into it and for the grouping commas and the cents
// its leaving adds: a box as long as the typed limit would cut the shown amount, and the save
// would store the cut text.
int shownAmountLength(int typedLength);

// The key rule of an amount box (VB's KeyAscii): Backspace, Tab, the point and the digits pass.
void amountKey(int& keyAscii);
// The key rule of a state code box: Backspace and letters pass, as capitals.
void stateCodeKey(int& keyAscii);

// Fills the chooser with every form of the recipient's of the type under the payer, in the order of
// their numbers, each entry keyed by its ID_CLIENT (a form without its chooser amount shows the
// padding and its number alone).
void fillFormChooser(QComboBox* chooser, const FormDescriptor& form, int companyId, int persId);
// The number of the recipient's forms of the type under the payer (0 when it cannot be read).
int countForms(const FormDescriptor& form, int companyId, int persId);

// The list window's hand-over row (TempInfo) of the payer, and with `ssn` of that recipient.
struct HandOver {
    QHash<QString, QString> columns; // by upper-case column name
    QString value(const QString& column) const { return columns.value(column.toUpper()); }
};
std::optional<HandOver> readHandOver(int companyId, const QString* ssn = nullptr);

// The foreign part of a payer's (COMPANY) address; empty parts when the row is not there.
struct AddressAbroad {
    QString province, postalCode, country, code; // code: the row's country code, none at home
};
AddressAbroad payerAbroad(int companyId);
// The payer's city, state and ZIP line: "City, ST 12345" (a ZIP ending in "-" loses it, an empty city
// its comma), or for an address abroad by RecordedAddress::abroad (a country code, or a province or
// postal code without a state) the line abroad as the city line reader writes it ("City, Province,
// Postal Country", "City, Province, Country" without a postal code).
QString cityLine(const QString& city, const QString& state, QString& zip, const AddressAbroad& abroad);

// The address a recipient picked from the left list is shown with: his record's under the payer
// (PERSON), else the one last year's files give him (lastYearAddress: `lastYear`), else the hand-over's
// city, state and ZIP code (a ZIP ending in "-" without it). His city line is composed from it as every
// road composes one (CityLineReader::recordLine).
struct PickedAddress {
    vexa::forms::RecordedAddress address;
    bool lastYear = false;
    QString cityLine() const { return vexa::forms::CityLineReader::recordLine(address); }
    // Last year's files name no country for it: the pick says so (unnamedCountryNotice).
    bool namesUnnamedCountry() const
    {
        return lastYear && address.country.code == QString::fromUtf16(vexa::forms::unnamedCountryCode);
    }
};
PickedAddress pickedAddress(
    int companyId, const QString& ssn, const QString& city, const QString& state, const QString& zip);

// The recipient's address as his record (PERSON) keeps it under the payer: the two street lines and the
// city line composed from its parts as the city line reader writes it (apostrophes as typed); nothing
// when there is no such recipient.
struct RecordAddress {
    QString address1, address2, cityLine;
};
std::optional<RecordAddress> recordAddress(int companyId, int persId);

// The state code is one of the States table.
bool knownState(const QString& code);

// One tick of a status label's blink: red on the first five ticks where the shared flag was on
// (`on`, as FlipFlash left it) while it shows one of `redCaptions`, hidden at the sixth, when the
// timer stops and the shared count starts again.
void blinkStatus(QLabel* label, int ticks, bool on, const QStringList& redCaptions,
    vexa::ui::BlinkTimer* timer, const QColor& normal);

} // namespace vexa::forms::screen
