#include "transmittals/modW3C.h"

#include "forms/core/PartyBoxes.h"
#include "transmittals/BoxLengths.h"

#include <array>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;
using vexa::ui::caption;
using vexa::ui::ControlKind;
using vexa::ui::Leaving;
using vexa::ui::Typing;
using vexa::ui::WindowControl;
using vexa::ui::WindowFont;
using vexa::ui::WindowSpec;

namespace modW3C {

namespace {

WindowControl box(const QString& name, int left, int top, int width, const QString& column, int length,
    bool selectAll = true, bool apostrophes = false)
{
    return { .kind = ControlKind::Box,
        .name = name,
        .at = { left, top, width, 285 },
        .maxLength = length,
        .column = column,
        .apostrophes = apostrophes,
        .selectAllOnEntry = selectAll };
}

// The payer's boxes follow the payer (its window, and every W-2C save's refresh of the row): shown,
// never typed.
WindowControl payerLocked(WindowControl c)
{
    c.kind = ControlKind::Locked;
    return c;
}

// A kind of payer or employer: its mark with its caption beside it, three to a line from `top`. A mark
// the payer's type and kind decide is the payer's; another is typed, and marks itself alone.
void kinds(WindowSpec& w, int top, const QList<std::array<QString, 3>>& marks)
{
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const auto& [name, text, column] = marks[i];
        const int left = 60 + int(i % 3) * 1830;
        const int at = top + int(i / 3) * 300;
        WindowControl mark {
            .kind = ControlKind::Mark, .name = name, .at = { left, at, 285, 285 }, .column = column
        };
        if (isW3CPayerColumn(column)) {
            mark.kind = ControlKind::Locked;
            mark.alignment = Qt::AlignCenter;
        } else {
            mark.typing = Typing::Mark;
            mark.leaving = Leaving::Capitals;
            mark.selectAllOnEntry = true;
            mark.alone = true;
        }
        w.controls.push_back(mark);
        w.controls.push_back(caption(text, left + 330, at + 20, 1480));
    }
}

// The amounts, each previously reported and corrected beside its box number and caption.
struct Pair {
    const char16_t* number;
    const char16_t* caption;
    const char16_t* before;
    const char16_t* beforeColumn;
    const char16_t* after;
    const char16_t* afterColumn;
};
const Pair pairs[] = {
    { u"1", u"Wages, tips, other compensation", u"txt1a", u"WAGES", u"txt1b", u"CORR_WAGE" },
    { u"2", u"Federal income tax withheld", u"txt2a", u"FEDTX_WH", u"txt2b", u"CORR_FDTX" },
    { u"3", u"Social security wages", u"txt3a", u"SS_WAGES", u"txt3b", u"CORR_SSWG" },
    { u"4", u"Social security tax withheld", u"txt4a", u"SSTX_WH", u"txt4b", u"CORR_SSTX" },
    { u"5", u"Medicare wages and tips", u"txt5a", u"MED_WAGES", u"txt5b", u"CORR_MED" },
    { u"6", u"Medicare tax withheld", u"txt6a", u"MEDTX_WH", u"txt6b", u"CORR_MTAX" },
    { u"7", u"Social security tips", u"txt7a", u"SS_TIPS", u"txt7b", u"CORR_SSTP" },
    { u"8", u"Allocated tips", u"txt8a", u"ALLOC_TPS", u"txt8b", u"CORR_ALLO" },
    { u"9", u"Advance EIC payments", u"txt9a", u"ADV_EIC", u"txt9b", u"CORR_EIC" },
    { u"10", u"Dependent care benefits", u"txt10a", u"DEP_CARE", u"txt10b", u"CORR_DEP" },
    { u"11", u"Nonqualified plans", u"txt11a", u"NON_PLAN", u"txt11b", u"CORR_NON" },
    { u"12a", u"Deferred compensation", u"txt12a", u"CODE1", u"txt12b", u"CORR_CODE1" },
    { u"12b", u"HIRE exempt wages & tips", u"txtHIREa", u"HIRE_WAGE", u"txtHIREb", u"CORR_HIRE_WAGE" },
    { u"14", u"Inc. tax w/h by 3rd party sick pay payer", u"txt14a", u"SICKPAYTX", u"txt14b",
        u"CORR_SICKPAY" },
    { u"16", u"State wages, tips, etc.", u"txtStwg_a", u"STWGS_LN1", u"txtStWg_b", u"CORR_STWG" },
    { u"17", u"State income tax", u"txtStTx_a", u"STTX_LN1", u"txtStTx_b", u"CORR_STTX" },
    { u"18", u"Local wages, tips, etc.", u"txtLocalWg_a", u"LOCWG_LN1", u"txtLocalWg_b", u"CORR_LCWG" },
    { u"19", u"Local income tax", u"txtLocalTx_a", u"LOCTX_LN1", u"txtLocalTx_b", u"CORR_LCTX" },
};

WindowControl amount(const char16_t* name, int left, int top, const char16_t* column)
{
    const QString control = QString::fromUtf16(name);
    // What the forms give (the federal boxes and the state section, of the state shown) follows them
    // as each W-2C save brings the row along: shown, never typed. Box 14 is the user's.
    if (isW3CSummedColumn(QString::fromUtf16(column)))
        return { .kind = ControlKind::Locked,
            .name = control,
            .at = { left, top, 1550, 285 },
            .alignment = Qt::AlignRight,
            .column = QString::fromUtf16(column),
            .amount = true };
    return { .kind = ControlKind::Box,
        .name = control,
        .at = { left, top, 1550, 285 },
        .alignment = Qt::AlignRight,
        .maxLength = vexa::ui::amountBoxLength,
        .column = QString::fromUtf16(column),
        .amount = true,
        .typing = Typing::Amount,
        .leaving = Leaving::FormatAmount };
}

WindowSpec build()
{
    WindowSpec w { .name = u"frmW3C"_s,
        .title = u"Tax Form W-3C"_s,
        .width = 11800,
        .height = 8700,
        .back = vexa::ui::formsBack,
        .clickEmptiesOnlyUnmarked = true };
    auto add = [&w](WindowControl c) { w.controls.push_back(std::move(c)); };
    const WindowFont bold { .bold = true };

    // The heading, with the corrected year and the row's hidden year and form name.
    add(caption(u"Form"_s, 60, 120, 500));
    add({ .text = u"W-3C"_s,
        .at = { 560, 40, 1000, 400 },
        .font = WindowFont { .scale = 1.4, .bold = true } });
    add(caption(u"55555"_s, 60, 440, 1000));
    add(caption(u"a  Tax year/Form corrected"_s, 1700, 40, 2400));
    add({ .kind = ControlKind::EditableList,
        .name = u"cboYear"_s,
        .text = u"Click this drop-down list to select the year for W3C tax"_s,
        .at = { 1700, 280, 1200, 315 } });
    add({ .text = u"Click the Tax year drop-down list to select the year for W3C tax."_s,
        .at = { 3000, 240, 3000, 420 },
        .wordWrap = true });
    add(caption(u"OMB No. 1545-0008"_s, 6200, 40, 2000));
    add({ .kind = ControlKind::Label,
        .name = u"lblRecordUpdated"_s,
        .at = { 9100, 40, 2600, 240 },
        .font = bold,
        .hidden = true });
    add({ .text = u"Transmittal of Corrected Wage and Tax Statements"_s,
        .at = { 6200, 300, 5200, 240 },
        .font = bold });
    add({ .kind = ControlKind::Hidden,
        .name = u"txtYear"_s,
        .at = { 0, 0, 100, 285 },
        .column = u"YR_CORR"_s });
    add({ .kind = ControlKind::Hidden,
        .name = u"txtForm"_s,
        .at = { 0, 0, 100, 285 },
        .column = u"FORM_NAME"_s });

    // The employer on the left.
    add(caption(u"b  Employer's name, address, and ZIP code"_s, 60, 720, 5400));
    // Lines of one block a pixel apart, so that no two borders run together.
    const auto line = [](WindowControl c) {
        c.at.height = 270;
        return c;
    };
    add(payerLocked(line(box(u"txtPayer"_s, 60, 960, 5400, u"E_NAME"_s, payerLineLength, true, true))));
    add(payerLocked(line(box(u"txtPayer2"_s, 60, 1245, 5400, u"E_NAME2"_s, payerLineLength, false, true))));
    add(payerLocked(
        line(box(u"txtAddress1"_s, 60, 1530, 5400, u"E_ADDRLN1"_s, payerLineLength, true, true))));
    add(payerLocked(
        line(box(u"txtCSZ"_s, 60, 1815, 5400, u"E_CSZ"_s, vexa::forms::cityLineLength, true, true))));

    add(caption(u"c  Kind of Payer (Check one)"_s, 60, 2160, 5400));
    kinds(w, 2400,
        { { u"chk941"_s, u"941/941-SS"_s, u"CHK941"_s },
            { u"chkMilitary"_s, u"Military"_s, u"CHKMILITARY"_s }, { u"chk943"_s, u"943"_s, u"CHK943"_s },
            { u"chk218"_s, u"944/944-SS"_s, u"CHKSEC218"_s }, { u"chkCT1"_s, u"CT-1"_s, u"CHKCT1"_s },
            { u"chkHshld"_s, u"Hshld emp."_s, u"CHKHSHLD"_s },
            { u"chkMedGov"_s, u"Medicare govt. emp."_s, u"CHKMEDICARE"_s },
            { u"chkSickpay"_s, u"Third-party sick pay"_s, u"CHKTHIRDPARTY"_s } });
    add(caption(u"Kind of Employer (Check one)"_s, 60, 3330, 5400));
    kinds(w, 3570,
        { { u"chkNoneApply"_s, u"Non apply"_s, u"NONEAPPLY"_s },
            { u"chk501cNonGovt"_s, u"501c non-govt"_s, u"501cNonGovt"_s },
            { u"chkStateNon501c"_s, u"State/local non-501c"_s, u"StateNon501c"_s },
            { u"chkState501c"_s, u"State/local 501c"_s, u"State501c"_s },
            { u"chkFederalGovt"_s, u"Federal govt."_s, u"FederalGovt"_s } });

    add(caption(u"d  Number of Forms W-2c"_s, 60, 4200, 2600));
    add({ .kind = ControlKind::Locked,
        .name = u"txtTotal"_s,
        .at = { 60, 4440, 2500, 285 },
        .column = u"FORMCOUNT"_s });
    add(caption(u"e  Employer's Federal EIN"_s, 2800, 4200, 2700));
    add(payerLocked(box(u"txtFedID"_s, 2800, 4440, 2660, u"E_FEDIDNO"_s, vexa::ui::einBoxLength)));
    add(caption(u"f  Establishment number"_s, 60, 4760, 2600));
    add(box(u"txtEstablish"_s, 60, 5000, 2500, u"ESTN_NUMB"_s, establishmentLength));
    add(caption(u"g  Employer's state I.D. number"_s, 2800, 4760, 2700));
    add({ .kind = ControlKind::EditableList, .name = u"cboState"_s, .at = { 2800, 4990, 800, 315 } });
    // The payer's number in the state and the one the forms reported before belong to the section.
    WindowControl stateId = box(u"txtStateID"_s, 3660, 5000, 1800, u"E_ID_LN1"_s, stateIdLength);
    stateId.kind = ControlKind::Locked;
    add(stateId);
    add(caption(u"h  Employer's INCORRECT Federal EIN"_s, 60, 5320, 2700));
    // The incorrect EIN in box h is taken in its shape alone, as it was reported.
    WindowControl incorrectEin
        = box(u"txtIncorFedID"_s, 60, 5560, 2500, u"E_INCOR_EIN"_s, vexa::ui::einBoxLength);
    incorrectEin.typing = Typing::Ein;
    add(incorrectEin);
    add(caption(u"i  Incorrect establishment no."_s, 2800, 5320, 2700));
    add(box(u"txtIncorEstablish"_s, 2800, 5560, 2660, u"INCOR_STB_NUM"_s, establishmentLength));
    add(caption(u"j  Employer's INCORRECT state ID no."_s, 60, 5880, 2700));
    WindowControl reportedId
        = box(u"txtIncorr_StateID"_s, 60, 6120, 2500, u"INCOR_STATE_ID"_s, stateIdLength);
    reportedId.kind = ControlKind::Locked;
    add(reportedId);
    add({ .text = u"Complete boxes h, i, or j only if incorrect on last form filed."_s,
        .at = { 2800, 5900, 2660, 480 },
        .wordWrap = true });
    // The state chosen, as the payer's state ID row keeps it, for the state and the incorrect state.
    add({ .kind = ControlKind::Hidden, .name = u"txtStateName"_s, .at = { 0, 0, 100, 285 } });
    add({ .kind = ControlKind::Hidden, .name = u"txtIncorrState"_s, .at = { 0, 0, 100, 285 } });

    add(caption(u"Explain decreases here:"_s, 60, 6480, 5400));
    for (const auto& [name, top, column] :
        { std::tuple { u"txtDesc1"_s, 6720, u"DESC1"_s }, std::tuple { u"txtDesc2"_s, 7005, u"DESC2"_s } }) {
        add(line(box(name, 60, top, 5400, column, 75, false, true)));
    }

    // The amounts on the right: each box previously reported and corrected.
    add({ .text = u"Total of amounts previously reported as shown on enclosed Forms W-2c."_s,
        .at = { 8550, 720, 1550, 640 },
        .wordWrap = true });
    add({ .text = u"Total of corrected amounts as shown on enclosed Forms W-2c."_s,
        .at = { 10150, 720, 1550, 640 },
        .wordWrap = true });
    int top = 1400;
    for (const Pair& p : pairs) {
        add(caption(
            QString::fromUtf16(p.number) + u"  "_s + QString::fromUtf16(p.caption), 5750, top + 20, 2780));
        add(amount(p.before, 8550, top, p.beforeColumn));
        add(amount(p.after, 10150, top, p.afterColumn));
        top += 305;
    }

    // The adjustment question, the date filed and the contact.
    add({ .text
        = u"Has an adjustment been made on an employment tax return filed with the Internal Revenue Service?"_s,
        .at = { 60, 7340, 6600, 480 },
        .wordWrap = true });
    auto answer = [&add](const QString& name, int left, const QString& column, const QString& text) {
        add({ .kind = ControlKind::Mark,
            .name = name,
            .at = { left, 7400, 285, 285 },
            .column = column,
            .typing = Typing::Mark,
            .leaving = Leaving::Capitals,
            .group = u"adjusted"_s });
        add(caption(text, left + 320, 7420, 500));
    };
    answer(u"chkYes"_s, 6700, u"CHKYES"_s, u"Yes"_s);
    answer(u"chkNo"_s, 7550, u"CHKNO"_s, u"No"_s);
    add(caption(u"Date filed"_s, 8400, 7420, 1000));
    add({ .kind = ControlKind::Box,
        .name = u"txtDate"_s,
        .at = { 9400, 7400, 2300, 285 },
        .maxLength = 10,
        .leaving = Leaving::Own,
        .selectAllOnEntry = true });
    add(caption(u"Contact person"_s, 60, 7960, 3000));
    add(box(u"txtContact"_s, 60, 8200, 3700, u"CONTACT"_s, contactLength, false, true));
    auto phone = [&add](const QString& name, int left, const QString& column) {
        add({ .kind = ControlKind::Box,
            .name = name,
            .at = { left, 8200, 1850, 285 },
            .maxLength = 15,
            .column = column,
            .typing = Typing::Phone,
            .leaving = Leaving::Capitals });
    };
    add(caption(u"Telephone number"_s, 3900, 7960, 1900));
    phone(u"txtPhone"_s, 3900, u"PHONE"_s);
    add(caption(u"Fax number"_s, 5850, 7960, 1900));
    phone(u"txtFax"_s, 5850, u"FAX"_s);
    add(caption(u"E-mail address"_s, 7800, 7960, 3000));
    add(box(u"txtEmail"_s, 7800, 8200, 3900, u"EMAIL"_s, contactLength, false));

    w.tabOrder = QStringList { u"cboYear"_s, u"txtPayer"_s, u"txtPayer2"_s, u"txtAddress1"_s, u"txtCSZ"_s,
        u"chk941"_s, u"chkMilitary"_s, u"chk943"_s, u"chk218"_s, u"chkCT1"_s, u"chkHshld"_s, u"chkMedGov"_s,
        u"chkSickpay"_s, u"chkNoneApply"_s, u"chk501cNonGovt"_s, u"chkStateNon501c"_s, u"chkState501c"_s,
        u"chkFederalGovt"_s, u"txtTotal"_s, u"txtFedID"_s, u"txtEstablish"_s, u"cboState"_s, u"txtStateID"_s,
        u"txtIncorFedID"_s, u"txtIncorEstablish"_s, u"txtIncorr_StateID"_s, u"txtDesc1"_s, u"txtDesc2"_s };
    for (const Pair& p : pairs)
        w.tabOrder << QString::fromUtf16(p.before) << QString::fromUtf16(p.after);
    w.tabOrder << u"chkYes"_s << u"chkNo"_s << u"txtDate"_s << u"txtContact"_s << u"txtPhone"_s << u"txtFax"_s
               << u"txtEmail"_s;
    return w;
}

} // namespace

const WindowSpec& w3cWindow()
{
    static const WindowSpec spec = build();
    return spec;
}

} // namespace modW3C
