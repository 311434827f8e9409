#pragma once
// The readers of every kind of box (an amount read by Cents, judged here): one per kind, which the
// box's key rule and leaving, a paste into it, the save's check and the import's clean-up all call, so
// that a value one of them takes the others take as well, stored alike. A kind's reader gives the text its
// column stores, or nothing for a text the kind refuses; readBox adds the box's own bound and message.
#include "forms/core/FormDescriptor.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vexa::forms {

struct BoxReader {
    // Digits are ASCII digits: "٢٠١٢" and "２０１２" are no year, and no number either.
    static bool isDigits(const QString& text);
    // A character that breaks the line it stands in: the C0 and C1 control characters (NUL, tab,
    // line breaks), DEL, and the line and paragraph separators.
    static bool isControl(char32_t c);
    // A character that shows as nothing, or shows its text other than it is stored: every code point
    // of Unicode's Default_Ignorable_Code_Point property (the soft hyphen, the marks that turn the
    // direction of the text around, the joiners, the variation selectors, the Hangul fillers, the
    // tags; DefaultIgnorables.h, of the Unicode version it names), the blanks drawn as nothing it
    // leaves out (U+2800, U+16FE4, U+1D159), the other format characters and the private use
    // characters. The combining marks that accents are made of are no such character.
    static bool isInvisible(char32_t c);
    // A code point this program's Unicode tables leave unassigned: one newer than the tables (a
    // recent emoji), whose look the program cannot know.
    static bool isUnreadable(char32_t c);
    // The first character of `text` no box holds (isControl, isInvisible, isUnreadable,
    // hasNoncharacter), as a message names it: "a control character", "an invisible character
    // U+00AD", "a character this program cannot read (U+1FAE8)"; empty when the text holds none. A
    // noncharacter or half a surrogate pair is named as a control character is.
    static QString unfitCharacter(const QString& text);
    // The first invisible or unreadable character of `text` (isInvisible, isUnreadable) as
    // unfitCharacter names it; empty when the text holds none.
    static QString invisibleCharacter(const QString& text);
    // A text holding a character no box holds (unfitCharacter): what every box refuses, typed,
    // pasted or imported.
    static bool hasControl(const QString& text);
    // A text holding a control character (isControl), a noncharacter or half a surrogate pair: what a
    // box refuses even in a text stored before (an unchanged save keeps an invisible one, which the
    // e-file check names).
    static bool hasLineBreaker(const QString& text);
    // A text holding a noncharacter (U+FDD0 to U+FDEF, and the last two code points of every plane:
    // U+FFFE, U+FFFF, U+1FFFE ... U+10FFFF) or half of a surrogate pair without its other half. No
    // file the program writes may carry one: a workbook's XML cannot hold U+FFFE, U+FFFF or a lone
    // surrogate at all, and the others stand for no character any reader is to show.
    static bool hasNoncharacter(const QString& text);

    // A whole number, never negative, as the boxes write it back: thousands commas dropped and a
    // fraction rounded half up ("1,250" is "1250", "14.6" is "15"). At most twelve digits: summed
    // over a payer's forms as cents, no total overflows.
    static std::optional<QString> wholeNumber(const QString& text);
    // A quantity (shares): ASCII digits with at most one decimal point, never negative, kept as
    // written. At most nine digits before the point and six after it: the print totals add
    // millionths, exactly, and no payer's total overflows.
    static std::optional<QString> quantity(const QString& text);
    // A percentage: a quantity (the form's own rules may warn of one above 100, and keep it), written
    // with or without its sign after it ("25%" is "25", "50.00%" is "50.00"; "%" alone is none).
    static std::optional<QString> percentage(const QString& text);
    // A year: four ASCII digits, 1900 to `latest` ("0000", "20x3" and "2014" in 2013 are none).
    static std::optional<QString> year(const QString& text, int latest);
    // A calendar date, m/d/yyyy or m/d/yy, or its eight or six digits typed without the slashes
    // (as leaving a box lays them out). A four-digit year is read as written, from 1900 on; a
    // two-digit one is put in a century (00-49 the 2000s, 50-99 the 1900s). Anything else is no
    // date, never cut or guessed at ("1/1/20139", "13/01/2013", "02/30/2013").
    static std::optional<QDate> date(const QString& text);
    // How a date box's text is kept: mm/dd/yyyy.
    static QString dateText(const QDate& date);
    // A state code: two letters, upper-cased, which `known` (the States table) has, where given.
    static std::optional<QString> stateCode(
        const QString& text, const std::function<bool(const QString&)>& known = {});
    // An amount as a box of amounts stores it ("1234.50", "-7.00"): what Cents reads, and below zero
    // only where the box's key rule takes a minus sign (`signedAmount`).
    static std::optional<QString> amount(const QString& text, bool signedAmount);
    // A code: its text in capitals.
    static QString code(const QString& text);
    // A middle initial as its box's key rule types it: in capitals, without blanks around it ("l" is
    // "L").
    static QString middleInitial(const QString& text);
    // A mark: "X" for any text, nothing for none (a sheet's "yes" marks the box as an "x" does).
    static QString mark(const QString& text);
    // Whether a box of `kind` may hold `text` on its way to a value its reader takes: what its key
    // rule lets through (digits, a quantity's one point, a date's slashes, a state's letters). A
    // percentage's key takes no sign: "25%" typed is "25", as its reader reads the text pasted.
    static bool mayType(BoxKind kind, const QString& text);
    // A well-formed SSN: ###-##-#### in ASCII digits (the SSN test itself is morvconst's).
    static bool isSsnShape(const QString& text);
    // A well-formed EIN: ##-####### in ASCII digits (its prefix test is morvconst's).
    static bool isEinShape(const QString& text);
};

// What reading a box's text gives: the text its column stores, or the box's own refusal.
struct BoxReading {
    std::optional<QString> value {};
    QString refusal {}; // the box's message
    QString title {}; // the refusal's title; empty: the program's title and the form's name
    bool tooLong = false; // refused for its length alone: the kind reads it, the box cannot hold it
    bool ok() const { return value.has_value(); }
};

// A further SSN a form names (the previously reported one): empty, or a well-formed SSN.
bool acceptsFurtherSsn(const QString& text);

// The kinds a reader of this file judges on leaving the box, saving and importing; every other kind
// is read as it stands (amounts by the screen's amount check and the import's).
inline bool isReadKind(BoxKind kind)
{
    switch (kind) {
    case BoxKind::WholeNumber:
    case BoxKind::Quantity:
    case BoxKind::Percentage:
    case BoxKind::Year:
    case BoxKind::TaxYear:
    case BoxKind::Date:
    case BoxKind::StateCode:
    case BoxKind::UpperText:
    case BoxKind::CodeList:
        return true;
    default:
        return false;
    }
}

// Reads the text of `box` by its kind's reader, within the box's own bounds: its length, a date's
// latest year (the tax year and the date's yearsAhead), a year's the tax year. Blanks around the text
// are no part of it, and an empty box reads empty. A box of any kind is read (a paste is judged
// whole, by the reader of the box it goes into): an amount as `amount` and, where the form cannot
// tell an empty amount box from a zero, a zero as no amount; a mark as `mark`; a code as `code`;
// a text as it stands, without a control character. `knownState` answers for a state code box on a
// state line (the States table); a box of another kind ignores it.
BoxReading readBox(const FormDescriptor& form, const Box& box, const QString& text, int taxYear,
    const std::function<bool(const QString&)>& knownState = {});
// Reads what a box holds on its screen, or what a save stores, as readBox does but whatever its
// length: the box's length bounds what is typed or pasted into it, never a text already stored (an
// earlier version's longer box, another path's). A kind whose length is its shape (a date, a state
// code) refuses another shape all the same.
BoxReading readHeld(const FormDescriptor& form, const Box& box, const QString& text, int taxYear,
    const std::function<bool(const QString&)>& knownState = {});

} // namespace vexa::forms
