#pragma once
// The roll-forward of last year's payers: Filer rows become payers of this year (COMPANY) with their
// state identification numbers (StateID). A payer that exists already (same EIN, SSN, name and first
// address line) is not added again. Nothing else in the database changes: payers, recipients and
// forms already there stay as they are, and last year's recipients stay in Recipient.
#include <QList>
#include <QString>
#include <QVariant>

namespace vexa::import {

// One last-year payer as it becomes a payer of this year.
struct RolledPayer {
    QString compId; // the EIN; empty for a payer known by an SSN
    QString eSsn; // the SSN; empty for a payer known by an EIN
    bool selfEmployed = false; // SELCOMP: known by its SSN
    QString name;
    QString name2;
    QString address1;
    QString address2;
    QString city;
    QVariant state; // as delivered, null kept
    QVariant zip;
    QString countryCode; // "" for the United States, "CA", "OC" or another code (countryCodeOf)
    QString contactName;
    QString telephone;
    QString email;
    QString type; // the kind of payer, "941 (Regular)" when none is marked
    QString stateCode; // the first state identification: two letters ...
    QString stateId; // ... and the number
};

// The contact text split into the contact's name and the telephone after " (".
struct ContactParts {
    QString name;
    QString telephone;
};
ContactParts splitContact(const QString& contacts);

// The state code and number at the head of a state identification text ("NY 123-456 NJ 9" gives
// "NY" and "123-456").
struct StateIdParts {
    QString state;
    QString number;
};
StateIdParts splitStateIds(const QString& stateIds);

// The kind of payer its marks give (in the order of payerTypeColumns()), the first marked winning;
// empty when none is marked.
QString payerTypeOf(const QVariantList& marksInOrder);

// The country code COMPANY keeps for last year's code: "USA" (or "US", or none) none, "Canada" "CA",
// "Other" "OC", any other code in capitals without the blanks around it ("uk" "UK").
QString countryCodeOf(const QString& lastYearCode);

struct RollForwardResult {
    bool ok = false;
    QString message; // for the user when !ok
    int added = 0; // payers added to COMPANY
    int existing = 0; // payers left out because they exist already
    // A payer added whose state number was left out: his EIN (or SSN) already holds another number
    // for that state (the payer window's rule), which his forms and W-3 then take.
    struct StateIdLeftOut {
        QString payer; // his name as stored
        QString kind; // "Federal ID" or "SSN"
        QString taxNumber;
        QString state;
        QString number; // his, not stored
        QString held; // the one the number keeps
    };
    QList<StateIdLeftOut> stateIdsLeftOut;
    // A payer added whose country code the country list does not hold: stored with that code, his
    // address as it came and no country name, for the user to choose his country.
    struct CountryNotListed {
        QString payer; // his name as stored
        QString code; // last year's
    };
    QList<CountryNotListed> countriesNotListed;
    // A payer added abroad whose address lacks what the payer window asks of one abroad (a province or
    // locale, a postal code): stored with what last year gave, for the user to complete.
    struct AddressIncomplete {
        QString payer; // his name as stored
        QString parts; // what is missing, in words ("postal code", "locale or postal code")
    };
    QList<AddressIncomplete> addressesIncomplete;
};
// What the run says of the state numbers it left out (empty when none): each payer, state and number.
QString stateIdsLeftOutMessage(const RollForwardResult& result);
// What it says of the countries the list does not hold (empty when none): each payer and code, and
// what the user is to do.
QString countriesNotListedMessage(const RollForwardResult& result);
// What it says of the addresses abroad it took incomplete (empty when none): each payer and what his
// address lacks, and what the user is to do.
QString addressesIncompleteMessage(const RollForwardResult& result);
// Everything the run has to tell of the payers it added, one paragraph a subject; empty when nothing.
QString rollForwardNotes(const RollForwardResult& result);

// Every last-year payer with a TIN, in one transaction; Filer is emptied afterwards. Like the one below,
// it first brings up to date a database the start could not (modStartup::UpgradeBeforeWrite), and adds
// nothing where that still cannot be done.
RollForwardResult rollForwardAllPayers();
// The one payer of that FilerID, in one transaction; its Filer row goes whether it was added or
// found to exist.
RollForwardResult rollForwardPayer(qint64 filerId);

} // namespace vexa::import
