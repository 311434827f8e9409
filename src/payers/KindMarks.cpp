/*
 * Turns a payer's type and kind texts into the check-mark columns of a W-3 or W-3C row, and such a
 * column back into its text. Two constant tables drive both directions, so a mark is looked up the
 * same way whether it is written or read. A caller either runs emptyKindMarks and then
 * setKindMarks, in that order because emptying last would wipe the X just set, or takes both
 * results at once from kindMarks. The functions only build column assignments; running them is
 * left to the caller.
 */
#include "payers/KindMarks.h"

using namespace Qt::StringLiterals;

namespace modCompany {

namespace {

// Kind-of-payer marks: the type text, the W-3 column, the W-3C column, and whether the type
// decides the mark alone (sick pay is the row's own: set when the type names it, never emptied).
struct TypeMark {
    const char16_t* type;
    const char16_t* w3;
    const char16_t* w3c;
    bool decided;
};
const TypeMark typeMarks[] = {
    { u"941 (Regular)", u"941_CHKBX", u"CHK941", true },
    { u"Military", u"MIL_CHKBX", u"CHKMILITARY", true },
    { u"943 (Agricultural)", u"943_CHKBX", u"CHK943", true },
    { u"944 (Annual)", u"944_CHKBX", u"CHKSEC218", true },
    { u"Railroad (CT-1)", u"CT1_CHKBX", u"CHKCT1", true },
    { u"Household Employer", u"942_CHKBX", u"CHKHSHLD", true },
    { u"Medicare Govt. Emp.", u"MDGVT_CHKBX", u"CHKMEDICARE", true },
    { u"Third-party sick pay", u"SICK_CHKBX", u"CHKTHIRDPARTY", false },
};
// Kind-of-employer marks: the same columns in W-3 and W-3C.
const std::pair<const char16_t*, const char16_t*> kindMarksTable[] = {
    { u"None Apply", u"NONEAPPLY" },
    { u"501c non-govt.", u"501cNonGovt" },
    { u"State/local non-501c", u"StateNon501c" },
    { u"State/local 501c", u"State501c" },
    { u"Federal govt.", u"FederalGovt" },
};

QString column(const TypeMark& m, MarkTable table)
{
    return QString::fromUtf16(table == MarkTable::W3C ? m.w3c : m.w3);
}

} // namespace

void emptyKindMarks(vexa::forms::Assignments& a, MarkTable table)
{
    for (const TypeMark& m : typeMarks) {
        // Skipping the undecided entry leaves its column out of the assignments, so an update
        // built from them keeps what the row holds there.
        if (m.decided)
            a.set(column(m, table), QString());
    }
    for (const auto& [kind, col] : kindMarksTable)
        a.set(QString::fromUtf16(col), QString());
}

void setKindMarks(vexa::forms::Assignments& a, const QString& type, const QString& kind, MarkTable table)
{
    for (const TypeMark& m : typeMarks) {
        if (type == QString::fromUtf16(m.type))
            a.set(column(m, table), u"X"_s);
    }
    for (const auto& [text, col] : kindMarksTable) {
        if (kind == QString::fromUtf16(text))
            a.set(QString::fromUtf16(col), u"X"_s);
    }
}

vexa::forms::Assignments kindMarks(const QString& type, const QString& kind, MarkTable table)
{
    vexa::forms::Assignments a;
    for (const TypeMark& m : typeMarks) {
        // Type "Military" on the W3 gives MIL_CHKBX an X and the other decided columns an empty
        // text; SICK_CHKBX appears only for "Third-party sick pay".
        const bool named = type == QString::fromUtf16(m.type);
        if (m.decided || named)
            a.set(column(m, table), named ? u"X"_s : QString());
    }
    for (const auto& [text, col] : kindMarksTable)
        a.set(QString::fromUtf16(col), kind == QString::fromUtf16(text) ? u"X"_s : QString());
    return a;
}

QString typeOfMark(const QString& column, MarkTable table)
{
    for (const TypeMark& m : typeMarks) {
        // The parameter hides the helper of the same name, hence the qualified call. The table
        // matters: MIL_CHKBX is found with W3 but not with W3C, which calls it CHKMILITARY.
        if (m.decided && column == modCompany::column(m, table))
            return QString::fromUtf16(m.type);
    }
    return {};
}

QString kindOfMark(const QString& column)
{
    for (const auto& [text, col] : kindMarksTable) {
        if (column == QString::fromUtf16(col))
            return QString::fromUtf16(text);
    }
    return {};
}

} // namespace modCompany
