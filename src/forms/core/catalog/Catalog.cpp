/*
 * Supplies the shared pieces that form descriptors are put together from: screen boxes, party
 * columns, name rules, export columns and the tab order. formBox() is the root of the box helpers:
 * amountField() sends its result through asAmount(), and amountBox() sends that on through
 * captionAbove(). The helpers return values and keep no state, so a caller may adjust a result
 * before storing it. exportColumns() and exportSources() describe the same leading columns and
 * have to stay in step.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

Box formBox(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    BoxKind kind, int maxLength, BoxLayout layout, unsigned flags)
{
    // The pointers must be null-terminated literals, since fromUtf16() is given no length. Caption
    // place and leave action are not set here; captionAbove() and asAmount() fill them in
    // afterwards.
    return { .column = QString::fromUtf16(column),
        .control = QString::fromUtf16(control),
        .label = QString::fromUtf16(label),
        .caption = QString::fromUtf16(caption),
        .kind = kind,
        .maxLength = maxLength,
        .layout = layout,
        .flags = flags };
}

NameAndTinRules firstAndLastNames(const QString& role)
{
    return { .name = NameAndTinRules::FirstAndLast,
        .firstNameMessage = u"Please fill in the %1's first name."_s.arg(role),
        .lastNameMessage = u"Please fill in the %1's last name."_s.arg(role) };
}

NameAndTinRules bothNamesOnNewForms(const QString& storedRole)
{
    // The two per-name messages keep the default "payee"; storedRole reaches only the single
    // message used for stored forms.
    NameAndTinRules rules = firstAndLastNames();
    rules.nameMessage = u"Please fill in the %1's name."_s.arg(storedRole);
    rules.nameTitle = payeeNameRequired().nameTitle;
    rules.bothNamesOnNewOnly = true;
    return rules;
}

AppendRules ssnOnlyImport(const QString& holder)
{
    return { .tin
        = { .rule = ImportTinRule::SsnShape, .word = u"SSN"_s, .duplicateNote = u"Duplicate TIN"_s },
        .dropsRepeatedTins = true,
        .holderWord = holder };
}

ScreenNote efileLengthNote(int length, BoxLayout at)
{
    return { u"Maximum characters allow for E-file in this field = %1"_s.arg(length), at };
}

BoxLayout gridCell(int column, int row, int width)
{
    // Column 1, row 2 gives left 9000 and top 2655. The row step of 840 is a box (285) plus the
    // caption of captionAbove() (540) and its gap (15), so a caption starts exactly where the box
    // above ends. A smaller step would make them overlap.
    return { 5400 + column * 3600, 975 + row * 840, width, 285 };
}

BoxLayout narrowCell(int column, int row, int width)
{
    // The step of 760 leaves 475 between boxes, just enough for the 465 that narrowCaptionAbove()
    // takes.
    return { 5400 + column * 2520, 975 + row * 760, width, 285 };
}

Box narrowCaptionAbove(Box box, int captionWidth)
{
    box.captionAt = { box.layout.left, box.layout.top - 465, captionWidth, 450 };
    return box;
}

int stateLineTop(int pair)
{
    // Starts 140 above where row 5 of the narrow grid would be: 4635 for pair 0, 5555 for pair 1.
    // Row 4 of that grid ends at 4300, so a form using these lines can fill rows 0 to 4 at most.
    return 975 + 5 * 760 - 140 + pair * 920;
}

Box captionAbove(Box box, int captionWidth)
{
    const int height = 540;
    // A captionWidth of 0 means "a little wider than the box": 3090 for a box of 3000.
    box.captionAt = { box.layout.left, box.layout.top - height - 15,
        captionWidth ? captionWidth : box.layout.width + 90, height };
    return box;
}

Box amountBox(const char16_t* column, const char16_t* control, const char16_t* label, const char16_t* caption,
    unsigned flags, BoxLayout layout)
{
    return captionAbove(amountField(column, control, label, caption, flags, layout));
}

Box voidMark()
{
    // Ends at 405, just above 420, where the captions of the first gridCell() row begin.
    return formBox(u"VOID", u"txtVoid", u"", u"VOID", BoxKind::Mark, 1, { 5400, 120, 285, 285 });
}

Box correctedMark()
{
    return formBox(
        u"CORRECTED", u"txtCorrected", u"", u"CORRECTED", BoxKind::Mark, 1, { 7200, 120, 285, 285 });
}

Box accountNumber()
{
    return formBox(u"ACCT_NO", u"txtAcct", u"", u"Account number (see instructions)", BoxKind::Text, 20,
        { 120, 5460, 3000, 285 });
}

QStringList screenTabOrder(const FormDescriptor& form)
{
    const PartyColumns& p = form.party;
    const auto isVoid = [&](const Box& b) {
        // Without the empty check, a form with no VOID column would match a box that has no column
        // name.
        return !p.voidMark.isEmpty() && b.column.compare(p.voidMark, Qt::CaseInsensitive) == 0;
    };
    const auto isCorrected = [&](const Box& b) {
        return !form.finishedTest.correctedColumn.isEmpty()
            && b.column.compare(form.finishedTest.correctedColumn, Qt::CaseInsensitive) == 0;
    };
    const auto stops = [&](const Box& b) {
        return b.kind != BoxKind::Hidden && b.layout.width > 0 && !b.has(NoTabStop) && !isVoid(b);
    };
    QStringList order;
    // CORRECTED is taken out of box order and put first; the last loop skips it so that it is not
    // listed twice.
    for (const Box& b : form.boxes)
        if (isCorrected(b) && stops(b))
            order << b.control;
    // These control names are fixed text, not looked up in form.boxes, so the screen's controls
    // have to carry exactly these names.
    order << u"txt_EE_SSN"_s << u"txt_EE_FName"_s << u"txtMI"_s << u"txt_EE_LName"_s;
    if (form.showsSuffix())
        order << u"txtSuffix"_s;
    if (form.showsName2())
        order << u"txtName2"_s;
    if (!p.address.isEmpty())
        order << u"txt_EE_Address"_s;
    order << u"txt_EE_CSZ"_s;
    // A third party without a width is not placed on the screen and gets no stops; a placed one
    // adds seven, each its prefix plus the part name.
    for (const ThirdPartyColumns& t : p.thirdParties)
        if (t.at.width > 0)
            for (const char16_t* part : { u"SSN", u"Name", u"Name2", u"Address", u"City", u"State", u"Zip" })
                order << t.controlPrefix + QString::fromUtf16(part);
    for (const Box& b : form.boxes)
        if (!isCorrected(b) && stops(b))
            order << b.control;
    return order;
}

QString futureYearMessage()
{
    return u"The year cannot be greater than current year."_s;
}

NameAndTinRules payeeNameRequired()
{
    return { .nameMessage = u"Please fill in the payee's name."_s, .nameTitle = u"Invalid Name"_s };
}

Box asAmount(Box box)
{
    box.kind = BoxKind::Amount;
    box.maxLength = 15;
    box.flags |= StripCommasOnSave;
    // CountsForAmount must be in the flags before this call. Added afterwards, it would leave the
    // box with FormatAmount, and leaving the box would not mark an amount entered.
    box.onLeave = box.has(CountsForAmount) ? BoxLeave::FormatAndMarkAmount : BoxLeave::FormatAmount;
    return box;
}

Box amountField(const char16_t* column, const char16_t* control, const char16_t* label,
    const char16_t* caption, unsigned flags, BoxLayout layout)
{
    return asAmount(formBox(column, control, label, caption, BoxKind::Amount, 15, layout, flags));
}

PartyColumns commonParty(
    const QString& payerPrefix, const QString& recipientPrefix, const QString& secondTinNotice)
{
    const QString& p = payerPrefix;
    const QString& r = recipientPrefix;
    return {
        .payerPrefix = p,
        .payer = {
            .federalId = u"FEDERALID"_s,
            .phone = p + u"Phone"_s,
            .name = p + u"Name"_s,
            .name2 = p + u"Name2"_s,
            .address1 = p + u"AddrLn1"_s,
            .address2 = p + u"AddrLn2"_s,
            .cityLine = p + u"CSZ"_s,
        },
        .recipientPrefix = r,
        .tinColumn = r + u"SSN"_s,
        .firstName = r + u"FNAME"_s,
        .lastName = r + u"LNAME"_s,
        .middleName = r + u"MNAME"_s,
        .suffix = r + u"SUFFIX"_s,
        .name2 = r + u"NAME2"_s,
        .address = { r + u"ADDR"_s },
        .cityLine = r + u"CSZ"_s,
        .account = u"ACCT_NO"_s,
        .finished = u"FINISHED"_s,
        .voidMark = u"VOID"_s,
        .secondTinNotice = secondTinNotice,
        .printFullName = r + u"FULLNAME"_s,
    };
}

std::vector<wb::layouts::ExportColumn> exportColumns(std::initializer_list<wb::layouts::ExportColumn> own)
{
    // Every export table starts with the same payer and recipient columns; the upload workbook takes
    // the names in this order as its headings.
    std::vector<wb::layouts::ExportColumn> columns {
        { "FormType", 10 },
        { "PFIN", 11 },
        { "PNAME", 100 },
        { "PADDRESS1", 40 },
        { "PADDRESS2", 40 },
        { "PCITY", 40 },
        { "PSTATE", 2 },
        { "PZIP", 10 },
        { "PPHONE", 15 },
        { "PPHONEEXT", 10 },
        { "RFIN", 11 },
        { "RNAME1", 40 },
        { "RNAME2", 40 },
        { "REMAIL", 40 },
        { "RADDRESS1", 40 },
        { "RADDRESS2", 40 },
        { "RCITY", 40 },
        { "RSTATE", 2 },
        { "RZIP", 10 },
        { "RPHONE", 15 },
        { "RPHONEEXT", 5 },
        { "RACCT", 20 },
    };
    // The form's own columns follow the 22 shared ones, in the order given.
    columns.insert(columns.end(), own.begin(), own.end());
    return columns;
}

ExportParty usualExportParty(const QString& addressColumn)
{
    // Filled by position, and several neighbours have the same type, so a swapped pair would still
    // compile. The empty braces are the second address line, which these forms do not name.
    return { u"FEDERALID"_s, { u"P_NAME"_s, u"P_NAME2"_s }, u"P_ADDRLN1"_s, u"P_ADDRLN2"_s, u"R_SSN"_s,
        { u"R_FNAME"_s, u"R_MNAME"_s, u"R_LNAME"_s, u"R_SUFFIX"_s }, { u"R_NAME2"_s }, { addressColumn }, {},
        u"ACCT_NO"_s };
}

std::vector<ExportSource> exportSources(const ExportParty& p, std::vector<ExportSource> own)
{
    // The names repeat those of exportColumns() without FormType. Empty braces mark a column for
    // which no form column is named.
    std::vector<ExportSource> columns {
        { u"PFIN"_s, { p.payerTin } },
        { u"PNAME"_s, p.payerName },
        { u"PADDRESS1"_s, { p.payerAddress1 } },
        { u"PADDRESS2"_s, { p.payerAddress2 } },
        { u"PCITY"_s, {} },
        { u"PSTATE"_s, {} },
        { u"PZIP"_s, {} },
        { u"PPHONE"_s, {} },
        { u"PPHONEEXT"_s, {} },
        { u"RFIN"_s, { p.recipientTin } },
        { u"RNAME1"_s, p.recipientName1 },
        { u"RNAME2"_s, p.recipientName2 },
        { u"REMAIL"_s, {} },
        { u"RADDRESS1"_s, p.recipientAddress1 },
        { u"RADDRESS2"_s, p.recipientAddress2 },
        { u"RCITY"_s, {} },
        { u"RSTATE"_s, {} },
        { u"RZIP"_s, {} },
        { u"RPHONE"_s, {} },
        { u"RPHONEEXT"_s, {} },
        { u"RACCT"_s, { p.account } },
    };
    columns.insert(columns.end(), own.begin(), own.end());
    return columns;
}

std::vector<ExportSource> exportBoxes(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    std::vector<ExportSource> out;
    for (const auto& [exportColumn, formColumn] : pairs)
        out.push_back({ QString::fromUtf16(exportColumn), { QString::fromUtf16(formColumn) } });
    return out;
}

std::vector<ExportSource> operator+(std::vector<ExportSource> a, const std::vector<ExportSource>& b)
{
    // The left operand is taken by value, so the caller's own vector is not changed.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace vexa::forms::catalog
