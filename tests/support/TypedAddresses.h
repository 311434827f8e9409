#pragma once
// Addresses typed into a party window's address frames as a new user types them: a country typed
// rather than picked, a pick typed over, the group switched with typing left in the frame it hides.
// One table, run through the payer window and the recipient window alike: each stores the group
// shown, with the country its box names, or refuses with words and stores nothing.
#include "forms/records/AddressReader.h"
#include "parties/ui/PartyWindow.h"

#include "platform/prompts/ScriptedPrompts.h"

#include "support/UserInput.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace vexa::test {

// The address steps a case types after the rest of the party is typed.
namespace typing {

inline void group(PartyWindow* w, const QString& name)
{
    input::pick(w->cboCountryList, w->cboCountryList->findText(name));
}
// The country box's text typed over, and left by Tab.
inline void country(PartyWindow* w, const QString& text)
{
    input::retype(w->cboCountry, text);
    input::tab();
}
// The country's entry picked from the box's list.
inline void pickCountry(PartyWindow* w, const QString& name)
{
    input::pick(
        w->cboCountry, w->cboCountry->findText(name + QStringLiteral("    --  "), Qt::MatchStartsWith));
}
inline void box(QWidget* b, const QString& text)
{
    input::retype(b, text);
}

} // namespace typing

struct TypedAddress {
    const char* name;
    std::function<void(PartyWindow*)> type;
    // The stored address (CountryCode|CountryName|City|State|Zip|Province|PostalCode); none: refused.
    std::optional<QString> stored;
    // The refusal's words and title.
    QString refusal = {};
    QString title = {};
    // Refused by one of Save's checks of the boxes (which a window may close with words of its own).
    bool boxCheck = false;
    // Refused as the state box is left: leaving it again for the command that gives the typing up
    // says so again.
    bool stateBox = false;
};

inline QList<TypedAddress> typedAddresses()
{
    using namespace Qt::StringLiterals;
    using namespace typing;
    using vexa::forms::CityLineReader;
    const auto abroad = [](const QString& countryText, const QString& locale, const QString& postal) {
        return [=](PartyWindow* w) {
            box(w->txtCity, u"Lower Wendle"_s);
            group(w, u"Other"_s);
            country(w, countryText);
            box(w->txtLocale, locale);
            box(w->txtPostal, postal);
        };
    };
    // Canada's frame typed, then Other chosen and its boxes typed.
    const auto canadaThenOther
        = [](const QString& countryText, const QString& locale, const QString& postal) {
              return [=](PartyWindow* w) {
                  box(w->txtCity, u"Bytown"_s);
                  group(w, u"Canada"_s);
                  box(w->cboProvince, u"Ontario"_s);
                  box(w->txtCanadaPostal, u"K1A 0B1"_s);
                  group(w, u"Other"_s);
                  country(w, countryText);
                  box(w->txtLocale, locale);
                  box(w->txtPostal, postal);
              };
          };
    // An address in Italy typed, then another group chosen and its two boxes typed.
    const auto italyThen = [](const QString& city, const QString& then, auto first, const QString& firstText,
                               QLineEdit* PartyWindow::*second, const QString& secondText) {
        return [=](PartyWindow* w) {
            box(w->txtCity, city);
            group(w, u"Other"_s);
            pickCountry(w, u"Italy"_s);
            box(w->txtLocale, u"Lazio"_s);
            box(w->txtPostal, u"00100"_s);
            group(w, then);
            box(w->*first, firstText);
            box(w->*second, secondText);
        };
    };
    // An address in Italy typed, then another group chosen and Other again.
    const auto thereAndBack = [](const QString& then) {
        return [=](PartyWindow* w) {
            // No ZIP code to carry over to the frames on the way.
            box(w->txtZip, QString());
            box(w->txtCity, u"Lower Wendle"_s);
            group(w, u"Other"_s);
            pickCountry(w, u"Italy"_s);
            box(w->txtLocale, u"Lazio"_s);
            box(w->txtPostal, u"00100"_s);
            group(w, then);
            group(w, u"Other"_s);
        };
    };
    const QString noCountry = u"Invalid Country"_s;
    const auto notListed = [&](const char* name, const QString& typed) {
        return TypedAddress { name, abroad(typed, u"Marshfield"_s, u"MW4 2QT"_s), std::nullopt,
            CityLineReader::countryMessage(typed), noCountry };
    };
    return {
        { "the list's own name typed", abroad(u"Italy"_s, u"Lazio"_s, u"00100"_s),
            u"IT|Italy|Lower Wendle|||Lazio|00100"_s },
        { "the list's name typed in other letters", abroad(u"iTALY"_s, u"Lazio"_s, u"00100"_s),
            u"IT|Italy|Lower Wendle|||Lazio|00100"_s },
        { "the list's name typed with its code", abroad(u"korea, south -- ks"_s, u"Seoul"_s, u"04524"_s),
            u"KS|Korea, South|Lower Wendle|||Seoul|04524"_s },
        notListed("a name the list does not hold", u"England"_s),
        notListed("a name the list spells otherwise", u"South Korea"_s),
        notListed("a misspelt name", u"Germnay"_s),
        notListed("a list code", u"UK"_s),
        notListed("another list code", u"DE"_s),
        notListed("the beginning of two names", u"Korea"_s),
        { "Canada typed under Other", abroad(u"canada"_s, u"Ontario"_s, u"K1A 0B1"_s), std::nullopt,
            u"For an address in Canada, choose \"Canada\" in the Country box before the country list: its "
            "province and postal code are asked there. Nothing was saved."_s,
            noCountry },
        { "no country under Other", abroad(QString(), u"Marshfield"_s, u"MW4 2QT"_s), std::nullopt,
            u"Please choose the country of the address abroad from the country list. Nothing was saved."_s,
            noCountry },
        { "a pick typed over with a name the list does not hold",
            [](PartyWindow* w) {
                box(w->txtCity, u"Lower Wendle"_s);
                group(w, u"Other"_s);
                pickCountry(w, u"Italy"_s);
                country(w, u"England"_s);
                box(w->txtLocale, u"Marshfield"_s);
                box(w->txtPostal, u"MW4 2QT"_s);
            },
            std::nullopt, CityLineReader::countryMessage(u"England"_s), noCountry },
        { "a pick typed over with another list name",
            [](PartyWindow* w) {
                box(w->txtCity, u"Lyon"_s);
                group(w, u"Other"_s);
                pickCountry(w, u"Italy"_s);
                country(w, u"France"_s);
                box(w->txtLocale, u"Rhone"_s);
                box(w->txtPostal, u"69001"_s);
            },
            u"FR|France|Lyon|||Rhone|69001"_s },
        { "Canada typed, then Other", canadaThenOther(u"France"_s, u"Rhone"_s, u"69001"_s),
            u"FR|France|Bytown|||Rhone|69001"_s },
        { "Canada typed, then Other with a name the list does not hold",
            canadaThenOther(u"England"_s, u"Kent"_s, u"CT1 1AA"_s), std::nullopt,
            CityLineReader::countryMessage(u"England"_s), noCountry },
        { "a ZIP typed, then Other: the ZIP's dash no part of the postal code",
            [](PartyWindow* w) {
                box(w->txtCity, u"Lyon"_s);
                box(w->cboState, u"IA"_s);
                box(w->txtZip, u"50309"_s);
                group(w, u"Other"_s);
                country(w, u"France"_s);
                box(w->txtLocale, u"Rhone"_s);
            },
            u"FR|France|Lyon|||Rhone|50309"_s },
        { "Other typed, then USA",
            italyThen(u"Ames"_s, u"USA"_s, &PartyWindow::cboState, u"IA"_s, &PartyWindow::txtZip, u"50309"_s),
            u"||Ames|IA|50309||"_s },
        { "Other typed, then Canada",
            italyThen(u"Bytown"_s, u"Canada"_s, &PartyWindow::cboProvince, u"Ontario"_s,
                &PartyWindow::txtCanadaPostal, u"K1A 0B1"_s),
            u"CA|Canada|Bytown|||ON|K1A 0B1"_s },
        { "Italy picked, then USA and back: the country stays with the locale and postal code",
            thereAndBack(u"USA"_s), u"IT|Italy|Lower Wendle|||Lazio|00100"_s },
        { "Italy picked, then Canada and back: the country stays with the locale and postal code",
            thereAndBack(u"Canada"_s), u"IT|Italy|Lower Wendle|||Lazio|00100"_s },
        { "a country typed, then USA and back",
            [](PartyWindow* w) {
                box(w->txtCity, u"Lyon"_s);
                group(w, u"Other"_s);
                country(w, u"France"_s);
                box(w->txtLocale, u"Rhone"_s);
                box(w->txtPostal, u"69001"_s);
                group(w, u"USA"_s);
                group(w, u"Other"_s);
            },
            u"FR|France|Lyon|||Rhone|69001"_s },
        { "the list's name typed with two blanks between its words",
            abroad(u"United  Kingdom"_s, u"Marshfield"_s, u"MW4 2QT"_s),
            u"UK|United Kingdom|Lower Wendle|||Marshfield|MW4 2QT"_s },
        { "Canada without its province",
            [](PartyWindow* w) {
                box(w->txtCity, u"Bytown"_s);
                group(w, u"Canada"_s);
                box(w->txtCanadaPostal, u"K1A 0B1"_s);
            },
            std::nullopt, u"Please select a valid Province."_s, u"Province Required"_s, true },
        { "a state the list does not hold",
            [](PartyWindow* w) {
                box(w->txtCity, u"Ames"_s);
                box(w->txtZip, u"50309"_s);
                box(w->cboState, u"XX"_s);
            },
            std::nullopt, u"Please select a proper state."_s, u"Invalid State"_s, false, true },
    };
}

// A party window as the table drives it: the steps that differ between the payer window and the
// recipient window.
struct PartyDriver {
    std::function<PartyWindow*()> window;
    // New pressed and every box but the address typed, for the `round`th new party.
    std::function<void(int round)> startNew;
    // The stored party the Save cases type onto, shown with his address in the United States.
    std::function<void()> showStored;
    // Another party shown, then the one shown before; then the window closed, opened and on him again.
    std::function<void()> showAnother;
    std::function<void()> showAfterReopening;
    // The shown party's address as his row stores it (CountryCode|CountryName|City|State|Zip|
    // Province|PostalCode), and every row of his table.
    std::function<QString()> stored;
    std::function<QStringList()> table;
    // The city lines of the stored party's forms.
    std::function<QStringList()> cityLines;
    // A box beside the address retyped.
    std::function<void(int round)> retypeBeside;
    // A refused Save's typing given up as the user gives it up: No to the question.
    std::function<void()> giveUpTyping;
    // The words, and their title, with which Save closes a refusal of its box checks; none: it has none.
    std::optional<std::pair<QString, QString>> boxChecksClosing;
    prompts::ScriptedPrompts& prompts;
};

// The city line a stored address gives his forms.
inline QString cityLineOf(const QString& stored)
{
    const QStringList p = stored.split(u'|');
    return p.at(0).isEmpty()
        ? p.at(2) + QStringLiteral(", ") + p.at(3) + u' ' + p.at(4)
        : p.at(2) + QStringLiteral(", ") + p.at(5) + QStringLiteral(", ") + p.at(6) + u' ' + p.at(1);
}

// The window shows the stored address again: its group, country, and the boxes of its frame.
inline void expectShown(PartyWindow* w, const QString& stored)
{
    const QStringList p = stored.split(u'|');
    const QString group = p.at(0).isEmpty() ? QStringLiteral("USA")
        : p.at(0) == QStringLiteral("CA")   ? QStringLiteral("Canada")
                                            : QStringLiteral("Other");
    EXPECT_EQ(w->cboCountryList->currentText(), group);
    EXPECT_EQ(w->txtCity->text(), p.at(2));
    if (group == QStringLiteral("USA")) {
        EXPECT_EQ(w->cboState->currentText(), p.at(3));
        EXPECT_EQ(w->txtZip->text(), p.at(4));
    } else if (group == QStringLiteral("Canada")) {
        EXPECT_EQ(w->cboProvince->currentText(), p.at(5));
        EXPECT_EQ(w->txtCanadaPostal->text(), p.at(6));
    } else {
        EXPECT_TRUE(w->cboCountry->currentText().startsWith(p.at(1) + QStringLiteral("    --  ")))
            << w->cboCountry->currentText().toStdString();
        EXPECT_EQ(w->txtLocale->text(), p.at(5));
        EXPECT_EQ(w->txtPostal->text(), p.at(6));
    }
}

// What the address frames show, to tell a refused store left them as typed.
inline QStringList addressShown(PartyWindow* w)
{
    return { w->cboCountryList->currentText(), w->cboCountry->currentText(), w->txtCity->text(),
        w->cboState->currentText(), w->txtZip->text(), w->cboProvince->currentText(),
        w->txtCanadaPostal->text(), w->txtLocale->text(), w->txtPostal->text() };
}

// Every case typed into a new party (New's second press) and onto a stored one (Save): stored as
// the case says, shown so again and kept by a later Save of another box, his forms' city lines
// following; or refused with its words, nothing stored and the window as typed.
inline void runTypedAddresses(const PartyDriver& d, QPushButton* PartyWindow::*store)
{
    int round = 0;
    for (const TypedAddress& c : typedAddresses()) {
        for (const bool asNew : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (asNew ? " (New)" : " (Save)"));
            ++round;
            if (asNew)
                d.startNew(round);
            else
                d.showStored();
            const QStringList before = d.table();
            PartyWindow* w = d.window();
            c.type(w);
            const QStringList typed = addressShown(w);
            if (!c.stored)
                d.prompts.expectMsgBox(c.refusal, prompts::vbOK, c.title);
            if (!c.stored && c.boxCheck && !asNew && d.boxChecksClosing)
                d.prompts.expectMsgBox(d.boxChecksClosing->first, prompts::vbOK, d.boxChecksClosing->second);
            input::click(asNew ? w->cmdNew : (w->*store));
            input::settle();
            d.prompts.verify();
            if (!c.stored) {
                EXPECT_EQ(d.table(), before);
                EXPECT_EQ(addressShown(w), typed);
                if (asNew && c.stateBox)
                    d.prompts.expectMsgBox(c.refusal, prompts::vbOK, c.title);
                if (asNew)
                    input::click(w->cmdDelete);
                else
                    d.giveUpTyping();
                d.prompts.verify();
                continue;
            }
            EXPECT_EQ(d.stored(), *c.stored);
            if (!asNew) {
                EXPECT_EQ(d.cityLines(), QStringList(d.cityLines().size(), cityLineOf(*c.stored)));
            }
            for (const auto& show : { d.showAnother, d.showAfterReopening }) {
                show();
                d.prompts.verify();
                w = d.window();
                expectShown(w, *c.stored);
                d.retypeBeside(round);
                input::click(w->*store);
                input::settle();
                d.prompts.verify();
                EXPECT_EQ(d.stored(), *c.stored);
                if (!asNew) {
                    EXPECT_EQ(d.cityLines(), QStringList(d.cityLines().size(), cityLineOf(*c.stored)));
                }
            }
        }
    }
}

// A party row as an earlier version (or SQL) left it, opened in a party window and saved there.
struct EarlierRow {
    const char* name;
    // CountryCode|CountryName|City|State|Zip|Province|PostalCode as stored.
    QString row;
    // addressShown as the window opens on him.
    QStringList shown;
    // Set: Save, with nothing typed and with a box beside retyped, asks for the country in words and
    // stores nothing, until this is typed into the country box. None: a Save of a box beside stores
    // the row as the window shows it.
    std::optional<QString> country;
    // The row after the Save that stores it.
    QString saved;
    // Set: a Save with nothing typed stores `saved` already, his forms' lines following.
    bool savedUntyped = false;
    // Typed before the box beside, for the Save that stores `saved` (a group chosen).
    std::function<void(PartyWindow*)> typed = {};
};

inline QList<EarlierRow> earlierRows()
{
    using namespace Qt::StringLiterals;
    using namespace typing;
    // An earlier version could leave a locale and postal code beside a state: every line reads him at
    // home, the window shows him in the USA frame, and a Save there keeps what no box showed, until
    // the user chooses another group.
    const QString leftBeside = u"||Lower Wendle|IL|60601|Marshfield|MW4 2QT"_s;
    const QStringList shownAtHome { u"USA"_s, {}, u"Lower Wendle"_s, u"IL"_s, u"60601"_s, {}, {}, {}, {} };
    const QString atHome = u"||Lower Wendle|IL|60601||"_s;
    return {
        { "an address abroad stored without a country", u"||Lower Wendle|||Marshfield|MW4 2QT"_s,
            { u"Other"_s, {}, u"Lower Wendle"_s, {}, {}, {}, {}, u"Marshfield"_s, u"MW4 2QT"_s },
            u"United Kingdom"_s, u"UK|United Kingdom|Lower Wendle|||Marshfield|MW4 2QT"_s },
        { "a Canadian address stored with its code in lower case", u"ca|Canada|Bytown|||ON|K1A 0B1"_s,
            { u"Canada"_s, {}, u"Bytown"_s, {}, {}, u"ON"_s, u"K1A 0B1"_s, {}, {} }, std::nullopt,
            u"CA|Canada|Bytown|||ON|K1A 0B1"_s },
        { "a state stored with blanks around it", u"||Ames| il |50309||"_s,
            { u"USA"_s, {}, u"Ames"_s, u"IL"_s, u"50309"_s, {}, {}, {}, {} }, std::nullopt,
            u"||Ames|IL|50309||"_s },
        { "a state stored in lower case", u"||Ames|ia|50309||"_s,
            { u"USA"_s, {}, u"Ames"_s, u"IA"_s, u"50309"_s, {}, {}, {}, {} }, std::nullopt,
            u"||Ames|IA|50309||"_s },
        { "a locale and postal code left beside a state", leftBeside, shownAtHome, std::nullopt, leftBeside,
            true },
        { "a locale and postal code left beside a state, Other chosen and USA again", leftBeside, shownAtHome,
            std::nullopt, atHome, false,
            [](PartyWindow* w) {
                group(w, u"Other"_s);
                group(w, u"USA"_s);
            } },
        { "an address abroad stored without a country, USA chosen", u"||Lower Wendle|||Marshfield|MW4 2QT"_s,
            { u"Other"_s, {}, u"Lower Wendle"_s, {}, {}, {}, {}, u"Marshfield"_s, u"MW4 2QT"_s },
            std::nullopt, atHome, false,
            [](PartyWindow* w) {
                group(w, u"USA"_s);
                box(w->cboState, u"IL"_s);
                box(w->txtZip, u"60601"_s);
            } },
    };
}

// A party window as earlierRows drives it.
struct EarlierRowDriver {
    std::function<PartyWindow*()> window;
    // The stored party's address written (the seven parts of EarlierRow::row), and the window opened
    // again on him.
    std::function<void(const QStringList& row)> storeAndShow;
    std::function<QString()> stored;
    std::function<QStringList()> table;
    std::function<QStringList()> cityLines;
    std::function<void(int round)> retypeBeside;
    prompts::ScriptedPrompts& prompts;
};

// Every row opened as stored; Save keeps it whole: stored as shown, his forms' lines following, or
// refused with words that ask for the country, nothing stored and the window as typed.
inline void runEarlierRows(const EarlierRowDriver& d, QPushButton* PartyWindow::*store)
{
    using namespace Qt::StringLiterals;
    int round = 0;
    for (const EarlierRow& c : earlierRows()) {
        SCOPED_TRACE(c.name);
        d.storeAndShow(c.row.split(u'|'));
        d.prompts.verify();
        PartyWindow* w = d.window();
        EXPECT_EQ(addressShown(w), c.shown);
        const QStringList before = d.table();
        const QStringList lines = d.cityLines();
        if (c.country) {
            for (const bool typedBeside : { false, true }) {
                SCOPED_TRACE(typedBeside ? "a box beside retyped" : "nothing typed");
                if (typedBeside)
                    d.retypeBeside(++round);
                const QStringList typed = addressShown(w);
                d.prompts.expectMsgBox(
                    u"Please choose the country of the address abroad from the country list. Nothing was saved."_s,
                    prompts::vbOK, u"Invalid Country"_s);
                input::click(w->*store);
                input::settle();
                d.prompts.verify();
                EXPECT_EQ(d.table(), before);
                EXPECT_EQ(d.cityLines(), lines);
                EXPECT_EQ(addressShown(w), typed);
            }
            typing::country(w, *c.country);
        } else {
            if (c.savedUntyped) {
                SCOPED_TRACE("nothing typed");
                input::click(w->*store);
                input::settle();
                d.prompts.verify();
                EXPECT_EQ(d.stored(), c.saved);
                EXPECT_EQ(d.cityLines(), QStringList(lines.size(), cityLineOf(c.saved)));
            }
            if (c.typed)
                c.typed(w);
            d.retypeBeside(++round);
        }
        input::click(w->*store);
        input::settle();
        d.prompts.verify();
        EXPECT_EQ(d.stored(), c.saved);
        EXPECT_EQ(d.cityLines(), QStringList(lines.size(), cityLineOf(c.saved)));
    }
}

} // namespace vexa::test
