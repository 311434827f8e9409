/*
 * Reads a taxpayer number against its form's rules, words the fault found, and regroups a number
 * between the SSN and EIN layouts as a dash is typed. readTin tidies the text, then tests shape,
 * length and validity in an order that depends on the rule, stopping at the first fault;
 * tinFaultNote turns that fault into a note. Nothing is kept between calls.
 */
#include "forms/records/TinReader.h"

#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vexa::forms {

TinReading readTin(const AppendRules& rules, const QString& text, bool imported)
{
    const ImportTinRule& r = rules.tin;
    TinReading read { morvconst::SlashToDash(trimTin(text)) };
    const QString& tin = read.value;
    const auto refused = [&read](TinReading::Fault fault) {
        read.fault = fault;
        return read;
    };
    // Nine bare digits are an SSN typed without its dashes. Any other text is judged as typed: an
    // EIN regrouped as an SSN would be someone else's number.
    if (imported && r.ssnOnly() && r.regroupsBareDigits && tin.size() == 9 && BoxReader::isDigits(tin)) {
        read.value = morvconst::FormatSSN(tin);
        // The regrouped number goes through the same checks as a typed one; passing false rules
        // out a second regrouping.
        return readTin(rules, read.value, false);
    }
    // Counted from 0, a dash at index 2 marks the EIN layout, 12-3456789 with 10 characters, and
    // one at index 3 the SSN layout, 123-45-6789 with 11.
    const bool dash3 = tin.size() > 2 && tin.at(2) == u'-';
    const bool dash4 = tin.size() > 3 && tin.at(3) == u'-';
    if (r.rule == ImportTinRule::ByShape) {
        // "123-45-678" has 10 characters without the EIN dash and is a Shape fault, while
        // "12-345678" has that dash and is a Length fault. What passes both tests has 10 or 11
        // characters, so one of the validity checks below applies.
        if ((tin.size() == 10 && !dash3) || (!dash3 && !dash4))
            return refused(TinReading::Shape);
        if ((dash3 && tin.size() != 10) || (dash4 && tin.size() != 11))
            return refused(TinReading::Length);
        if (tin.size() == 11 && !morvconst::IsValidSSN(tin, false))
            return refused(TinReading::InvalidSsn);
        if (tin.size() == 10 && !morvconst::IsValidEINPrefix(tin))
            return refused(TinReading::InvalidEin);
        return read;
    }
    // The order decides the note: "12345" is a Length fault under this rule, but a Shape fault
    // under SsnShape, which looks for the dash first.
    if (r.rule == ImportTinRule::SsnLengthThenShape && tin.size() < 11)
        return refused(TinReading::Length);
    if ((r.rule == ImportTinRule::SsnShape || r.rule == ImportTinRule::SsnLengthThenShape) && !dash4)
        return refused(TinReading::Shape);
    if (tin.size() != 11)
        return refused(TinReading::Length);
    if (!morvconst::IsValidSSN(tin, rules.employeeSsnRule))
        return refused(TinReading::InvalidSsn);
    return read;
}

QString tinFaultNote(const ImportTinRule& rule, TinReading::Fault fault)
{
    switch (fault) {
    case TinReading::None:
        return {};
    case TinReading::Shape:
        return rule.word + u" not in proper format"_s;
    case TinReading::Length:
        return u"Incorrect "_s + rule.word;
    case TinReading::InvalidSsn:
    case TinReading::InvalidEin:
        break;
    }
    return u"Invalid "_s + rule.word;
}

bool tinIsEin(const QString& tin)
{
    const QString read = trimTin(tin);
    // Only the dash decides, so nine bare digits do not count as an EIN.
    return read.size() > 2 && read.at(2) == u'-';
}

QString tinShapedAs(const QString& tin, bool ssn)
{
    return ssn ? morvconst::FormatSSN(tin) : morvconst::FormatEIN(tin);
}

std::optional<TinTurned> tinKeyTyped(
    const QString& text, int selStart, int selLen, int key, bool ssn, bool ssnOnly)
{
    if (key != u'-' || ssnOnly)
        return std::nullopt;
    const int start = std::clamp(selStart, 0, int(text.size()));
    const int selected = std::clamp(selLen, 0, int(text.size()) - start);
    const QString before = morvconst::DigitsOnly(text.left(start));
    const qsizetype digits = before.size();
    // Two digits before the cursor mean an EIN is being typed, three or five an SSN; after other
    // counts the dash changes nothing.
    if (digits != 2 && digits != 3 && digits != 5)
        return std::nullopt;
    const bool toSsn = digits != 2;
    if (toSsn == ssn)
        return std::nullopt;
    // Selected text is left out, since the typed key would replace it.
    const QString shaped = tinShapedAs(before + morvconst::DigitsOnly(text.mid(start + selected)), toSsn);
    // Either layout puts a dash right after the digits before the one typed; the SSN's second dash
    // stands after its first.
    const int caret = int(digits) + (digits == 5 ? 2 : 1);
    // "123" puts the caret at 4 and "12345" at 7, just past the dash; the minimum keeps it inside
    // a shorter text.
    return TinTurned { toSsn, shaped, std::min(caret, int(shaped.size())) };
}

} // namespace vexa::forms
