#include "efile/ExportRows.h"

#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/AddressReader.h"
#include "forms/records/TinReader.h"
#include "platform/vb/vb.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using morvconst::FormatPhoneDashes;
using morvconst::QuoteToApostrophe;
using morvconst::RemoveIllegalCharacters;

namespace modEfile {

namespace {

// The description the form's e-file takes no longer than this; a longer one is refused, never cut.
constexpr int kDescriptionLength = 39;
constexpr int kZipCut = 5;

QString formText(const Stored& typed, const QString& column)
{
    const QVariant v = typed(column);
    return v.isNull() ? QString() : v.toString();
}

QString kindOf(const std::optional<QHash<QString, QString>>& w3, const QStringList& columns,
    const QStringList& texts, const QString& none)
{
    QString kind = none;
    if (!w3)
        return kind;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (w3->value(columns[i]) == u"X")
            kind = texts[i];
    }
    return kind;
}

// The name of the box an export column takes its value from ("Box 4", or a caption for a box without
// a number), as the form's screen and paper name it; empty for a column no box fills.
QString boxOf(const ExportPlan& plan, size_t column)
{
    const Source& source = plan.sources[column];
    if (!plan.form || (source.kind != Source::Kind::Column && source.kind != Source::Kind::Join))
        return {};
    const vexa::forms::Box* box = plan.form->findBox(source.parts.value(0));
    if (!box)
        return {};
    if (!box->label.isEmpty())
        return u"Box "_s + box->label;
    // A box without a number by its caption ("CUSIP number"), else by the heading of the workbook
    // column that fills it ("Box 8, its percentage").
    if (!box->caption.trimmed().isEmpty())
        return box->caption.trimmed();
    for (const vexa::forms::StagedColumn& staged : plan.form->appendFormColumns)
        if (box->column.compare(QLatin1String(staged.form), Qt::CaseInsensitive) == 0)
            for (const vexa::wb::layouts::ImportColumn& sheet : plan.form->appendGroup.columns)
                if (qstrcmp(sheet.name, staged.staging) == 0)
                    return QString::fromUtf8(sheet.heading);
    return {};
}

// The words the user knows a column by where no numbered box fills it, as the export's list of
// faults names it ("Payer ZIP code"); empty for a column of neither.
QString wordsOf(const ExportPlan& plan, const QString& column)
{
    // The wage statement's name lines split the name where the others join it.
    if (plan.w2 && column == u"RNAME1")
        return u"Employee first name and initial"_s;
    if (plan.w2 && column == u"RNAME2")
        return u"Employee last name and suffix"_s;
    static const QHash<QString, QString> words {
        { u"FormType"_s, u"Form type"_s },
        { u"PFIN"_s, u"Payer TIN"_s },
        { u"PNAME"_s, u"Payer name"_s },
        { u"PADDRESS1"_s, u"Payer street address"_s },
        { u"PADDRESS2"_s, u"Payer street address line 2"_s },
        { u"PCITY"_s, u"Payer city"_s },
        { u"PSTATE"_s, u"Payer state"_s },
        { u"PZIP"_s, u"Payer ZIP code"_s },
        { u"PPHONE"_s, u"Payer telephone"_s },
        { u"PPHONEEXT"_s, u"Payer telephone extension"_s },
        { u"RFIN"_s, u"Recipient TIN"_s },
        { u"RNAME1"_s, u"Recipient name"_s },
        { u"RNAME2"_s, u"Recipient second name line"_s },
        { u"REMAIL"_s, u"Recipient e-mail"_s },
        { u"RADDRESS1"_s, u"Recipient street address"_s },
        { u"RADDRESS2"_s, u"Recipient street address line 2"_s },
        { u"RCITY"_s, u"Recipient city"_s },
        { u"RSTATE"_s, u"Recipient state"_s },
        { u"RZIP"_s, u"Recipient ZIP code"_s },
        { u"RPHONE"_s, u"Recipient telephone"_s },
        { u"RPHONEEXT"_s, u"Recipient telephone extension"_s },
        { u"RACCT"_s, u"Account number"_s },
        // The wage statement's kinds, which its transmittal gives.
        { u"PTYPE"_s, u"Kind of payer"_s },
        { u"PKIND"_s, u"Kind of employer"_s },
        { u"PLAN457"_s, u"Section 457 plan"_s },
        { u"FINALYEAR"_s, u"Final return"_s },
    };
    return words.value(column);
}

// A value longer than its column, named by its box or its words.
QString tooLong(const ExportPlan& plan, size_t column, int most)
{
    const QString name = QLatin1String(plan.layout->columns[column].name);
    QString words = boxOf(plan, column);
    if (words.isEmpty())
        words = wordsOf(plan, name);
    if (words.isEmpty())
        words = name;
    return u"%1 longer than %2 characters"_s.arg(words).arg(most);
}

} // namespace

QString columnName(const ExportPlan& plan, size_t column)
{
    if (column >= plan.layout->columns.size())
        return {};
    if (QString box = boxOf(plan, column); !box.isEmpty())
        return box;
    return wordsOf(plan, QLatin1String(plan.layout->columns[column].name));
}

Stored asTyped(const ExportPlan& plan, Stored stored)
{
    return [&plan, stored = std::move(stored)](const QString& column) {
        QVariant v = stored(column);
        if (!v.isNull() && plan.apostropheColumns.contains(column))
            v = QuoteToApostrophe(v.toString());
        return v;
    };
}

ExportRow stageRow(const ExportPlan& plan, const Stored& typed)
{
    ExportRow row { &plan, {}, {} };
    row.values.reserve(static_cast<qsizetype>(plan.sources.size()));
    for (const Source& s : plan.sources) {
        switch (s.kind) {
        case Source::Kind::Column:
            row.values << formText(typed, s.parts.first());
            break;
        case Source::Kind::Fixed:
            row.values << s.parts.first();
            break;
        case Source::Kind::Blank:
            row.values << plan.blank;
            break;
        case Source::Kind::Join: {
            QStringList parts;
            for (const QString& c : s.parts)
                parts << formText(typed, c);
            row.values << joinedParts(parts);
            break;
        }
        }
    }
    return row;
}

QString joinedParts(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (const QString t = vexa::vb::Trim(part); !t.isEmpty())
            kept << t;
    return kept.join(u' ');
}

QString uploadText(const QString& value)
{
    if (!vexa::forms::BoxReader::hasLineBreaker(value))
        return value;
    QString out;
    out.reserve(value.size());
    bool inRun = false;
    for (const QChar c : value) {
        const bool control = vexa::forms::BoxReader::isControl(c.unicode());
        if (!control)
            out += c;
        else if (!inRun)
            out += u' ';
        inRun = control;
    }
    return out;
}

QString storedText(QByteArrayView bytes)
{
    // Nearly every stored text is UTF-8 throughout and read as it is; one that reads with U+FFFD is
    // read again, as is one that opens with U+FEFF, which QString::fromUtf8 drops unseen.
    static constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) && !bytes.startsWith(kByteOrderMark))
        return text;
    text.clear();
    text.reserve(bytes.size());
    const auto byte = [&](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = byte(i);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0; // below it, a longer sequence than the character needs
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        bool whole = length > 0 && i + length <= bytes.size();
        for (int k = 1; whole && k < length; ++k) {
            whole = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!whole || c < least || c > 0x10FFFF) {
            text += QChar(char16_t(0xFFFF));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c)); // half of a surrogate pair too, as it was written
        }
        i += length;
    }
    return text;
}

QString payerKind(const std::optional<QHash<QString, QString>>& w3)
{
    static const QStringList texts { u"943 (Agricultural)"_s, u"Household Employer"_s, u"Military"_s,
        u"Medicare Government Emp."_s, u"Railroad (CT-1)"_s, u"941 (Regular)"_s, u"944 (Annual)"_s };
    return kindOf(w3, payerKindColumns(), texts, u"941 (Regular)"_s);
}

QString employerKind(const std::optional<QHash<QString, QString>>& w3)
{
    static const QStringList texts { u"None Apply"_s, u"501c Non-Govt"_s, u"State/Local non-501c"_s,
        u"State/Local 501c"_s, u"Federal/Govt"_s };
    return kindOf(w3, employerKindColumns(), texts, u"None Apply"_s);
}

void fixUp(ExportRow& row, const Completion& completion)
{
    const ExportPlan& plan = *row.plan;
    if (plan.w2) {
        row.set(u"PTYPE"_s, payerKind(completion.w3));
        row.set(u"PKIND"_s, employerKind(completion.w3));
    }
    if (completion.payer) {
        row.set(u"PCITY"_s, completion.payer->city);
        row.set(u"PSTATE"_s, completion.payer->state);
        row.set(u"PZIP"_s, completion.payer->zip);
        row.set(u"PPHONE"_s, completion.payer->telephone);
        row.payerCountry = completion.payer->country;
    }
    if (completion.recipient) {
        if (!plan.w2) {
            row.set(u"RADDRESS1"_s, completion.recipient->address1);
            row.set(u"RADDRESS2"_s, completion.recipient->address2);
        }
        row.set(u"RCITY"_s, completion.recipient->city);
        row.set(u"RSTATE"_s, completion.recipient->state);
        row.set(u"RZIP"_s, completion.recipient->zip);
    }
    // The export table compares without regard to case, so a lower-case mark counts as a mark.
    for (const QString& mark : plan.marks) {
        const QString v = row.value(mark);
        if (v.compare(u"X", Qt::CaseInsensitive) == 0)
            row.set(mark, u"TRUE"_s);
        else if (v.isEmpty())
            row.set(mark, u"FALSE"_s);
    }
    if (!plan.w2) {
        if (row.value(u"RNAME1"_s).isEmpty())
            row.set(u"RNAME1"_s, row.value(u"RNAME2"_s));
        if (row.value(u"RNAME2"_s).compare(row.value(u"RNAME1"_s), Qt::CaseInsensitive) == 0)
            row.set(u"RNAME2"_s, QString(u""_s));
    }
    for (const QString& phone : { u"PPHONE"_s, u"RPHONE"_s }) {
        if (!row.value(phone).isEmpty())
            row.set(phone, FormatPhoneDashes(row.value(phone)));
    }

    // The payer's number in nine bare digits (stored so by an earlier version, or brought by a file) is
    // his EIN or his SSN, as his record tells it: filed laid out. A number with a blank beside it
    // stays as it is, for the check to name.
    if (completion.payer)
        if (const QString pfin = row.value(u"PFIN"_s);
            !vexa::forms::tinHasBlankAround(pfin) && vexa::forms::tinIsBareDigits(pfin))
            row.set(u"PFIN"_s,
                vexa::forms::payerNumberByKind(pfin, completion.payer->ein, completion.payer->ssn));

    // A form that takes an SSN only has an SSN for its nine bare digits (stored so by an earlier
    // version): filed laid out, as its screen shows them. A TIN with a blank beside it stays as it is,
    // for the check to name.
    if (plan.form && plan.form->takesSsnOnly())
        if (const QString tin = row.value(u"RFIN"_s); !vexa::forms::tinHasBlankAround(tin))
            row.set(u"RFIN"_s, vexa::forms::tinShownAs(tin, true));

    for (const QString& line : { u"RNAME1"_s, u"RNAME2"_s, u"RADDRESS1"_s, u"RADDRESS2"_s })
        row.set(line, RemoveIllegalCharacters(vexa::vb::Trim(row.value(line))));
    if (row.value(u"RADDRESS1"_s).isEmpty() && !row.value(u"RADDRESS2"_s).isEmpty()) {
        row.set(u"RADDRESS1"_s, row.value(u"RADDRESS2"_s));
        row.set(u"RADDRESS2"_s, QString(u""_s));
    }
    row.set(u"RCITY"_s, RemoveIllegalCharacters(row.value(u"RCITY"_s)));
    // A ZIP+4 goes as its five digits; a ZIP code of another shape stays whole, for the check to name.
    for (const QString& zip : { u"RZIP"_s, u"PZIP"_s })
        if (vexa::forms::AddressReader::zip(row.value(zip)))
            row.set(zip, row.value(zip).left(kZipCut));
}

ExportRow stageRecord(const ExportPlan& plan, const Stored& stored)
{
    const Stored typed = asTyped(plan, stored);
    const auto text = [&](const QString& column) { return formText(typed, column); };
    ExportRow row = stageRow(plan, typed);
    Completion completion;
    if (typed(u"C_FOUND"_s).toInt() != 0)
        completion.payer = PayerDetails { text(u"C_CITY"_s), text(u"C_STATE"_s), text(u"C_ZIP"_s),
            text(u"C_TELEPHONE"_s), text(u"C_COUNTRY"_s), text(u"C_EIN"_s), text(u"C_SSN"_s) };
    if (typed(u"R_FOUND"_s).toInt() != 0)
        completion.recipient = RecipientDetails { text(u"R_ADDRESS1"_s), text(u"R_ADDRESS2"_s),
            text(u"R_CITY"_s), text(u"R_STATE"_s), text(u"R_ZIP"_s) };
    if (plan.w2 && typed(u"W3_FOUND"_s).toInt() != 0) {
        QHash<QString, QString> w3;
        for (const QString& c : payerKindColumns() + employerKindColumns())
            w3.insert(c, text(u"W3_"_s + c));
        completion.w3 = w3;
    }
    fixUp(row, completion);
    QStringList street;
    for (qsizetype i = 0; i < plan.form->party.address.size(); ++i)
        street << text(u"F_STREET"_s + QString::number(i));
    if (!plan.form->party.cityLine.isEmpty())
        row.formAddress = formAddressFault(street, text(u"F_CITYLINE"_s));
    if (!typed(u"R_TWIN_ID"_s).isNull())
        row.twin = text(u"R_TWIN"_s);
    return row;
}

QString formAddressFault(const QStringList& street, const QString& cityLine)
{
    const bool hasStreet = std::any_of(
        street.cbegin(), street.cend(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    const bool hasCityLine = !vexa::forms::CityLineReader::isNone(cityLine);
    if (hasStreet && !hasCityLine)
        return u"Missing City, State, and ZIP code on the form (its street is there)"_s;
    if (!hasStreet && hasCityLine)
        return u"Missing Address on the form (its city line is there)"_s;
    return {};
}

namespace {

using KnownState = std::function<bool(const QString&)>;

// The recipient's address: each part there, the state and the ZIP code as his window reads them.
std::optional<QString> recipientAddressFault(const ExportRow& row, const KnownState& knownState)
{
    // A text of spaces is no empty text: the W-2's blanks pass.
    const QString address = row.value(u"RADDRESS1"_s);
    const QString city = row.value(u"RCITY"_s);
    const QString state = row.value(u"RSTATE"_s);
    const QString zip = row.value(u"RZIP"_s);
    if (address.isEmpty())
        return u"Missing Address"_s;
    if (city.isEmpty() && state.isEmpty() && zip.isEmpty())
        return u"Missing City, State, and ZIP code"_s;
    if (!city.isEmpty() && state.isEmpty() && zip.isEmpty())
        return u"State and ZIP code missing/wrong format"_s;
    if (!city.isEmpty() && !state.isEmpty() && zip.isEmpty())
        return u"Missing ZIP Code"_s;
    // The ZIP code is cut to its five digits by now; the W-2's blanks are one space.
    if (!vexa::vb::Trim(state).isEmpty() && !vexa::forms::AddressReader::state(state, knownState))
        return u"State wrong format"_s;
    if (!vexa::vb::Trim(zip).isEmpty() && !vexa::forms::AddressReader::zip(zip))
        return u"ZIP code wrong format"_s;
    // The form's own address, which its print shows, is part of one while the row files the record's.
    if (!row.formAddress.isEmpty())
        return row.formAddress;
    return std::nullopt;
}

// A form that takes an SSN only files its recipient by one: a TIN of another shape (an EIN an earlier
// version stored) is named, to be mended before the form is filed. A row without a TIN is the
// staging's, never a stored form's: no save keeps a form without one.
std::optional<QString> recipientTinFault(const ExportRow& row)
{
    const vexa::forms::FormDescriptor* form = row.plan->form;
    const QString tin = vexa::vb::Trim(row.value(u"RFIN"_s));
    if (!form || !form->takesSsnOnly() || tin.isEmpty() || vexa::forms::BoxReader::isSsnShape(tin))
        return std::nullopt;
    return u"Recipient's TIN is not an SSN (###-##-####): the %1 takes an SSN only"_s.arg(form->shownName);
}

// A TIN stored with a blank before or after it (by an earlier version or another tool) is named, never
// filed: the screens show it without, so opening the form or the payer and saving it mends it. A value
// of blanks alone is no TIN (the W-2 stages one where the payer's record has none).
std::optional<QString> tinBlankFault(const ExportRow& row)
{
    const auto spaced = [&](const QString& column) {
        const QString tin = row.value(column);
        return vexa::forms::tinHasBlankAround(tin) && !vexa::forms::trimTin(tin).isEmpty();
    };
    if (spaced(u"RFIN"_s))
        return u"Recipient's TIN has a space before or after it: open the form and save it to drop the space"_s;
    if (spaced(u"PFIN"_s))
        return u"Payer's TIN has a space before or after it: open the payer and save it to drop the space"_s;
    return std::nullopt;
}

// Two recipients of one payer holding one TIN (an earlier version kept one of them with a blank beside
// it, and an import made him again): neither is filed until the user says which one the TIN is.
std::optional<QString> twinFault(const ExportRow& row)
{
    if (!row.twin)
        return std::nullopt;
    const QString name = row.twin->isEmpty() ? QString() : u" (%1)"_s.arg(*row.twin);
    return u"Another recipient of this payer has the same TIN%1: in the recipient window, correct the TIN "
           "of the one it is not, or delete him"_s.arg(name);
}

// A payer's number of nine bare digits the payer's record does not know as his EIN or his SSN: its kind
// is not known, and no guess is filed. The payer's Save gives his forms his number.
std::optional<QString> payerNumberFault(const ExportRow& row)
{
    const QString pfin = row.value(u"PFIN"_s);
    if (vexa::forms::tinHasBlankAround(pfin) || !vexa::forms::tinIsBareDigits(pfin))
        return std::nullopt;
    return u"Payer's TIN has no dashes and is neither the payer's EIN nor his SSN: open the payer and save "
           "it"_s;
}

// A form whose recipient lines the e-file takes shorter than the recipient window stores them: its
// screen shows a longer line whole, and the e-file refuses it.
std::optional<QString> recipientLineFault(const ExportRow& row)
{
    const int most = row.plan->form ? row.plan->form->captions.recipientLineLength : 0;
    if (most <= 0)
        return std::nullopt;
    const QString street = vexa::vb::Trim(row.value(u"RADDRESS1"_s) + u' ' + row.value(u"RADDRESS2"_s));
    if (street.size() > most)
        return u"Street address longer than %1 characters: too long to e-file"_s.arg(most);
    if (row.value(u"RNAME2"_s).size() > most)
        return u"Second name line longer than %1 characters: too long to e-file"_s.arg(most);
    if ((row.value(u"RCITY"_s) + u", "_s + row.value(u"RSTATE"_s) + u' ' + row.value(u"RZIP"_s)).size()
        > most)
        return u"City, state and ZIP longer than %1 characters: too long to e-file"_s.arg(most);
    return std::nullopt;
}

// Why a value cannot go into the upload workbook, or nothing: a character no workbook can carry, or an
// invisible one it would carry unseen (isInvisible) or one unknown to the tables (isUnreadable), stored
// before the boxes refused it (or by another tool). Named, to be mended on the form, never dropped or changed
// on the way. The control characters (a line break, a tab) go as the blank uploadText() makes them.
std::optional<QString> unfitForEfile(const QString& value)
{
    if (vexa::forms::BoxReader::hasNoncharacter(value))
        return u"a character that cannot be e-filed"_s;
    if (const QString invisible = vexa::forms::BoxReader::invisibleCharacter(value); !invisible.isEmpty())
        return invisible + u", which cannot be e-filed"_s;
    return std::nullopt;
}

// Each value by its column: a character that cannot be e-filed, or a text longer than the column.
std::optional<QString> columnFault(const ExportRow& row)
{
    const auto& columns = row.plan->layout->columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString& value = row.values[static_cast<qsizetype>(i)];
        if (const std::optional<QString> unfit = unfitForEfile(value))
            return u"%1 holds %2"_s.arg(columnName(*row.plan, i), *unfit);
        const int most
            = QLatin1String(columns[i].name) == row.plan->cutColumn ? kDescriptionLength : columns[i].size;
        if (value.size() <= most)
            continue;
        // A value the screens show whole, longer than the e-file takes: named by its box, or by the
        // words the user knows it by, never by the column.
        return tooLong(*row.plan, i, most) + u": too long to e-file"_s;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> payerAddressFault(const ExportRow& row, const KnownState& knownState)
{
    // The upload takes an address in the United States only; a payer abroad files on paper.
    if (const QString country = vexa::vb::Trim(row.payerCountry);
        !country.isEmpty() && country.compare(u"US"_s, Qt::CaseInsensitive) != 0)
        return u"Payer has a foreign address: these forms are filed on paper"_s;
    // Blanks count as nothing here: the W-2 stages one where the payer's record has no value.
    const QString state = vexa::vb::Trim(row.value(u"PSTATE"_s));
    const QString zip = vexa::vb::Trim(row.value(u"PZIP"_s));
    if (vexa::vb::Trim(row.value(u"PADDRESS1"_s)).isEmpty())
        return u"Payer's street address missing: complete the payer's address"_s;
    if (vexa::vb::Trim(row.value(u"PCITY"_s)).isEmpty())
        return u"Payer's city missing: complete the payer's address"_s;
    if (state.isEmpty())
        return u"Payer's state missing: complete the payer's address"_s;
    if (zip.isEmpty())
        return u"Payer's ZIP code missing: complete the payer's address"_s;
    if (!vexa::forms::AddressReader::state(state, knownState))
        return u"Payer state wrong format"_s;
    // The payer's ZIP code by the recipient's reader: one of another shape would go into every row whole.
    if (!vexa::forms::AddressReader::zip(row.value(u"PZIP"_s)))
        return u"Payer ZIP code wrong format"_s;
    return std::nullopt;
}

std::optional<QString> rowFault(const ExportRow& row, const KnownState& knownState)
{
    if (std::optional<QString> fault = twinFault(row))
        return fault;
    if (std::optional<QString> fault = recipientAddressFault(row, knownState))
        return fault;
    if (std::optional<QString> fault = payerAddressFault(row, knownState))
        return fault;
    if (std::optional<QString> fault = recipientLineFault(row))
        return fault;
    if (std::optional<QString> fault = tinBlankFault(row))
        return fault;
    if (std::optional<QString> fault = payerNumberFault(row))
        return fault;
    if (std::optional<QString> fault = columnFault(row))
        return fault;
    return recipientTinFault(row);
}

QStringList recipientNameFaults(const RecipientName& name)
{
    QStringList faults;
    for (const QString& key : exportKeys()) {
        const ExportPlan& plan = *exportPlan(key);
        const vexa::forms::PartyColumns& party = plan.form->party;
        const QHash<QString, QString> typed { { party.firstName, name.first },
            { party.middleName, name.middle }, { party.lastName, name.last }, { party.suffix, name.suffix },
            { party.name2, name.name2 } };
        ExportRow row = stageRow(plan, [&](const QString& column) {
            const auto at = typed.constFind(column);
            return at == typed.cend() || column.isEmpty() ? QVariant() : QVariant(at.value());
        });
        fixUp(row, {});
        const auto& columns = plan.layout->columns;
        for (const QString& line : { u"RNAME1"_s, u"RNAME2"_s }) {
            const int at = plan.index(line);
            if (at < 0 || row.values[at].size() <= columns[size_t(at)].size)
                continue;
            const QString fault = tooLong(plan, size_t(at), columns[size_t(at)].size);
            if (!faults.contains(fault))
                faults << fault;
        }
    }
    return faults;
}

} // namespace modEfile
