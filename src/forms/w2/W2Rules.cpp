#include "forms/w2/W2Rules.h"

#include "common/TaxYear.h"
#include "common/morvconst.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <bitset>
#include <string_view>

using namespace Qt::StringLiterals;

namespace vexa::forms::w2 {

namespace {

// `cents` times numerator / denominator, half away from zero.
qint64 ratio(qint64 cents, const qint64 (&rate)[2])
{
    const qint64 product = cents * rate[0];
    const qint64 half = rate[1] / 2;
    return product >= 0 ? (product + half) / rate[1] : -((-product + half) / rate[1]);
}

QString dollars(qint64 cents)
{
    return u"$"_s + Cents::format(cents, Cents::grouped);
}

// An amount box's cents; an empty box reads 0. Nothing for a box that holds no amount.
std::optional<qint64> amountOf(const FormValues& values, const QString& column)
{
    const QString text = values.value(column);
    // An amount written plainly, as the import stores them, needs no general reading.
    if (const std::optional<qint64> plain = Cents::readPlain(text))
        return plain;
    if (text.trimmed().isEmpty())
        return 0;
    // Val would read "1.2.3" as 1.2 and "12abc" as 12: only a text that is wholly a number is one.
    if (!vexa::vb::IsNumeric(text))
        return std::nullopt;
    return Cents::parse(text);
}

QString title()
{
    return vexa::prompts::programTitle() + u" - W-2"_s;
}

} // namespace

qint64 socialSecurityTax(qint64 wagesCents)
{
    return ratio(wagesCents, taxyear::socialSecurityRate);
}

qint64 medicareTax(qint64 wagesCents)
{
    const qint64 above = wagesCents - taxyear::additionalMedicareThresholdCents;
    // Each part rounds on its own, as each is a tax of its own on the statement.
    return ratio(wagesCents, taxyear::medicareRate)
        + (above > 0 ? ratio(above, taxyear::additionalMedicareRate) : 0);
}

qint64 cappedSocialSecurityWages(qint64 cents, bool* capped)
{
    const bool over = cents > taxyear::socialSecurityWageBaseCents;
    if (capped)
        *capped = over;
    return over ? taxyear::socialSecurityWageBaseCents : cents;
}

TaxBoxLeave leaveBox3(qint64 box3, qint64 box7, qint64 onEntry, bool automatic)
{
    TaxBoxLeave out;
    bool capped = false;
    const qint64 kept = cappedSocialSecurityWages(box3, &capped);
    if (capped) {
        out.box = kept;
        out.message = box3LimitMessage();
    }
    if (kept == 0)
        out.tax = TaxBoxLeave::Tax::Empty;
    if (automatic && kept != onEntry) {
        out.tax = kept > 0 ? TaxBoxLeave::Tax::Set : TaxBoxLeave::Tax::Empty;
        // Tips beyond the wage base were refused on leaving box 7; the tax never passes the largest.
        out.taxCents = socialSecurityTax(cappedSocialSecurityWages(kept + box7));
    }
    return out;
}

TaxBoxLeave leaveBox5(qint64 box5, qint64 onEntry, bool automatic)
{
    TaxBoxLeave out;
    if (box5 == 0)
        out.tax = TaxBoxLeave::Tax::Empty;
    if (automatic && box5 != onEntry && box5 > 0) {
        out.tax = TaxBoxLeave::Tax::Set;
        out.taxCents = medicareTax(box5);
    }
    return out;
}

TaxBoxLeave leaveBox7(qint64 box3, qint64 box5, qint64 box7, qint64 onEntry, bool automatic)
{
    TaxBoxLeave out;
    if (box3 + box7 > box5) {
        out.message = box5Message();
        out.critical = true;
    } else if (box3 + box7 > taxyear::socialSecurityWageBaseCents) {
        out.message = wageBaseMessage();
        out.critical = true;
    } else if (automatic && box7 != onEntry) {
        out.tax = TaxBoxLeave::Tax::Set;
        out.taxCents = socialSecurityTax(box3 + box7);
    }
    return out;
}

QString box3LimitMessage()
{
    return u"Year %1 Maximum Social Security Earnings Taxable is %2"_s.arg(taxyear::year)
        .arg(dollars(taxyear::socialSecurityWageBaseCents));
}

QString box5Message()
{
    return u"Medicare wages and tips (Box 5) must be greater than OR equal to\r\n"
           "Social Security Wage (Box 3) + Social Security Tips (Box 7)."_s;
}

QString wageBaseMessage()
{
    return u"Social Security Wage (Box 3) + Social Security Tips (Box 7)\r\nmust not be more than %1"_s.arg(
        dollars(taxyear::socialSecurityWageBaseCents));
}

QString box4Message()
{
    return u"Social security tax withheld (Box 4) cannot exceed %1."_s.arg(
        dollars(taxyear::socialSecurityTaxMaxCents));
}

QString nameCharactersMessage()
{
    return u"Please enter a valid First and/or Last name.\r\n\r\nMay only contain letters A-Z, numbers 0-9, "
           u"\r\n"
           "spaces, hyphens, periods, and apostrophes."_s;
}

bool acceptsNameCharacters(const QString& name)
{
    // Every refused character is ASCII: a table of them answers each character of each imported name.
    static const std::bitset<128> refused = [] {
        std::bitset<128> set;
        for (const char c : std::string_view("\\/:*?\"<>|@!$%^=+~`[]{};&()_"))
            set.set(size_t(c));
        return set;
    }();
    for (const QChar c : name)
        if (c.unicode() < 128 && refused.test(c.unicode()))
            return false;
    return true;
}

std::optional<Refusal> checkForSave(const FormValues& v)
{
    const QString tin = v.value(u"EE_SSN"_s);
    if (v.value(u"E_NAME"_s).isEmpty() || tin.isEmpty())
        return Refusal { .critical = false };
    if (!morvconst::IsValidSSN(tin, true))
        return Refusal { .invalidSsn = true };
    if (tin.size() != 11)
        return Refusal { u"Please double check the SSN."_s, u"Invalid SSN"_s, false, u"EE_SSN"_s };
    // The registry lives as long as the program: one look for it serves every save and imported row.
    static const FormDescriptor& form = *findForm(u"W2"_s);
    if (v.value(u"EE_FNAME"_s).isEmpty())
        return Refusal { form.nameAndTin.firstNameMessage, u"Invalid First Name"_s, false, u"EE_FNAME"_s };
    if (v.value(u"EE_LNAME"_s).isEmpty())
        return Refusal { form.nameAndTin.lastNameMessage, u"Invalid Last Name"_s, false, u"EE_LNAME"_s };
    // A box that holds no amount is named before any sum is made of it.
    for (const Box& box : form.boxes)
        if (box.kind == BoxKind::Amount && !amountOf(v, box.column))
            return Refusal { u"Box %1 does not hold an amount."_s.arg(box.label), title(), true, box.column };
    const qint64 box3 = *amountOf(v, u"SS_WAGES"_s);
    const qint64 box4 = *amountOf(v, u"SSTX_WH"_s);
    const qint64 box5 = *amountOf(v, u"MED_WAGES"_s);
    const qint64 box7 = *amountOf(v, u"SS_TIPS"_s);
    // Each refusal puts the user in the box he is to mend: box 5 falls short, box 3 passes the base.
    if (box3 + box7 > box5)
        return Refusal { box5Message(), title(), true, u"MED_WAGES"_s };
    if (box3 + box7 > taxyear::socialSecurityWageBaseCents)
        return Refusal { wageBaseMessage(), title(), true, u"SS_WAGES"_s };
    if (box4 > taxyear::socialSecurityTaxMaxCents)
        return Refusal { box4Message(), title(), true, u"SSTX_WH"_s };
    for (const StateLine& line : form.stateLines)
        if (v.value(line.state).isEmpty() != v.value(line.stateId).isEmpty())
            return Refusal { u"Both state code and state ID must be entered in Box 15."_s, title(), true,
                line.state };
    static const std::vector<FormRecords::PlacedLine> lines = FormRecords::placedLines(form);
    if (std::optional<Refusal> why = FormRecords::unplacedAmountRefusal(form, v, lines)) {
        why->title = title();
        return why;
    }
    for (const QString& name : { u"EE_FNAME"_s, u"EE_LNAME"_s })
        if (!acceptsNameCharacters(v.value(name)))
            return Refusal { nameCharactersMessage(), title(), true, name };
    if (!rules().meetsAmountRule(form, v))
        return Refusal { form.amountRule.message, title(), true, u"WAGES"_s };
    return std::nullopt;
}

bool W2Rules::isFinished(const FormDescriptor& form, const FormValues& values) const
{
    for (const Box& tested : form.boxes) {
        if (!tested.has(InFinishedTest))
            continue;
        const QString& column = tested.column;
        const Box* box = form.findBox(column);
        if (box->kind == BoxKind::Amount ? Cents::parse(values.value(column)).value_or(0) != 0
                                         : !values.value(column).trimmed().isEmpty())
            return true;
    }
    return false;
}

const W2Rules& rules()
{
    static const W2Rules instance;
    return instance;
}

} // namespace vexa::forms::w2
