#pragma once
// The reader of a recipient's TIN, beside the readers of the other boxes (forms/core/BoxReaders.h):
// the screen's leaving, the save's check and the import's clean-up all call it. It sits with the
// records because the SSN test and the EIN prefixes are the program's, not the catalog's.
#include "forms/core/FormDescriptor.h"
#include "forms/core/TinText.h"

#include <QString>

#include <optional>
#include <utility>

namespace vexa::forms {

// What reading a recipient's TIN gives: the TIN its column stores, or what is wrong with it.
struct TinReading {
    enum Fault {
        None,
        Shape, // no dash where an SSN (or, SSN/EIN, an EIN) has one: "not in proper format"
        Length, // dashed, but too short or too long: "Incorrect"
        InvalidSsn, // an SSN the SSN test refuses
        InvalidEin, // an EIN with an unknown prefix
    };
    QString value {};
    Fault fault = None;
    bool ok() const { return fault == None; }
};

// Reads a recipient's TIN by the form's TIN rule (SSN only or SSN/EIN, the SSN test for employees).
// Blanks around it (trimTin) are no part of it and slashes stand for dashes. An imported cell of nine bare
// digits is an SSN typed without its dashes where the rule regroups them; on the screen the key rule lays
// them out.
TinReading readTin(const AppendRules& rules, const QString& text, bool imported);
// The import's word for a TIN fault: "Incorrect TIN", "SSN not in proper format"; empty for none.
QString tinFaultNote(const ImportTinRule& rule, TinReading::Fault fault);

// The kind a TIN's shape gives it, for the SSN/FID box of every window that shows one: a TIN whose
// third character is a dash is an EIN; any other, an empty one too, is an SSN.
bool tinIsEin(const QString& tin);
// The TIN's digits laid out as an SSN (123-45-6789) or as an EIN (12-3456789): the TIN an SSN/FID
// box shows once it is turned over.
QString tinShapedAs(const QString& tin, bool ssn);

// A key typed into an SSN/FID box (VB's KeyAscii, at the caret or over the selection). A dash tells
// the kind by where it stands among the digits: after the second only an EIN has one, after the third
// or the fifth only an SSN. Where it turns the box's kind (`ssn` is the kind shown), this is the TIN
// laid out in the new kind's shape with the caret just past the dash. Nothing for any other key and
// for a dash that leaves the kind, on a form that takes an SSN only too: the box's layout takes it.
struct TinTurned {
    bool ssn = true;
    QString text;
    int caret = 0;
};
std::optional<TinTurned> tinKeyTyped(
    const QString& text, int selStart, int selLen, int key, bool ssn, bool ssnOnly);
// What an SSN/FID box keeps of a kind a typed dash set (tinKeyTyped): the kind it held before the first
// such dash, which the box takes back once it is emptied (its whole text typed or pasted over goes
// first, as erased), so that the digits typed next are read as a new TIN would be. A kind chosen by a
// click or the kind key, or set by a load, a paste or a new form, is no dash's: it stays, and the box
// forgets the one before.
class DashedKind {
public:
    // A dash turned the box over from `before`.
    void turned(bool before)
    {
        if (m_before == None)
            m_before = before ? Ssn : Ein;
    }
    // The kind was chosen or set otherwise.
    void forget() { m_before = None; }
    // The box was emptied: the kind it takes back, if a dash set the one it holds.
    std::optional<bool> emptied()
    {
        const Before before = std::exchange(m_before, None);
        if (before == None)
            return std::nullopt;
        return before == Ssn;
    }

private:
    enum Before { None, Ssn, Ein };
    Before m_before = None;
};

} // namespace vexa::forms
