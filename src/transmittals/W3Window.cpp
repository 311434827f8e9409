#include "transmittals/modW3.h"

#include "transmittals/BoxLengths.h"

using namespace Qt::StringLiterals;
using namespace vexa::transmittals;
using vexa::ui::caption;
using vexa::ui::ControlKind;
using vexa::ui::Leaving;
using vexa::ui::Typing;
using vexa::ui::WindowControl;
using vexa::ui::WindowFont;
using vexa::ui::WindowSpec;

namespace modW3 {

namespace {

// A kind of payer or employer: its caption, and its mark centred under it.
void kind(WindowSpec& w, const QString& text, int left, int top, int width, const QString& name,
    const QString& column, const QString& group, Leaving leaving = Leaving::Capitals)
{
    w.controls.push_back({ .text = text,
        .at = { left, top, width, 420 },
        .alignment = Qt::AlignHCenter | Qt::AlignBottom,
        .wordWrap = true });
    w.controls.push_back({ .kind = ControlKind::Mark,
        .name = name,
        .at = { left + (width - 285) / 2, top + 450, 285, 285 },
        .column = column,
        .typing = Typing::Mark,
        .leaving = leaving,
        .group = group });
}

// An amount of the payer's forms, under its caption.
void amount(WindowSpec& w, const QString& text, int left, int top, const QString& name, const QString& column)
{
    w.controls.push_back(caption(text, left, top, 2800));
    w.controls.push_back({ .kind = ControlKind::Locked,
        .name = name,
        .at = { left, top + 240, 2600, 285 },
        .alignment = Qt::AlignRight,
        .column = column,
        .amount = true });
}

WindowSpec build()
{
    const WindowFont big { .scale = 1.4, .bold = true };
    WindowSpec w { .name = u"frmW3"_s,
        .title = u"Tax Form W-3"_s,
        .width = 11400,
        .height = 8100,
        .back = vexa::ui::formsBack };
    auto add = [&w](WindowControl c) { w.controls.push_back(std::move(c)); };

    // The heading.
    add(caption(u"33333"_s, 60, 60, 900));
    add({ .kind = ControlKind::Label,
        .name = u"lblRecordUpdated"_s,
        .at = { 1000, 60, 2600, 240 },
        .font = WindowFont { .bold = true },
        .hidden = true });
    add(caption(u"D O  N O T   S T A P L E"_s, 3700, 60, 2300));
    add(caption(u"Filing Method "_s, 7300, 75, 1300));
    add({ .kind = ControlKind::List, .name = u"cboMethod"_s, .at = { 8600, 40, 1400, 315 } });
    add(caption(u"a  Control number"_s, 60, 420, 2400));
    add({ .kind = ControlKind::Box,
        .name = u"txtControl"_s,
        .at = { 60, 660, 2400, 285 },
        .alignment = Qt::AlignCenter,
        .maxLength = controlNumberLength,
        .column = u"CTRL_NO"_s,
        .selectAllOnEntry = true });
    add(caption(u"Form"_s, 3000, 520, 500));
    add({ .text = u"W-3"_s, .at = { 3500, 420, 900, 420 }, .font = big });
    add({ .kind = ControlKind::Label, .name = u"lblFormYear"_s, .at = { 4400, 420, 900, 420 }, .font = big });
    add({ .text = u"Transmittal of Wage and Tax Statements "_s,
        .at = { 5400, 420, 3600, 300 },
        .font = WindowFont { .bold = true } });
    add(caption(u"OMB No. 1545-0008"_s, 9300, 420, 2000));
    add(caption(u"Department of the Treasury Internal Revenue Service "_s, 5400, 720, 5900));

    // Box b: the kinds of payer, then of employer. The marks stand in the stored row's order: a save
    // gives the payer the kind of the last one marked.
    add({ .text = u"b  Kind of Payer"_s, .at = { 60, 1100, 1400, 420 }, .wordWrap = true });
    const QString payer = u"payer"_s;
    kind(w, u"941"_s, 1500, 1020, 1200, u"txt941"_s, u"941_CHKBX"_s, payer);
    kind(w, u"943"_s, 3960, 1020, 1200, u"txt943"_s, u"943_CHKBX"_s, payer);
    kind(w, u"Military"_s, 2730, 1020, 1200, u"txtMilitary"_s, u"MIL_CHKBX"_s, payer);
    // The 944 mark is made a capital as it is entered, not as it is left.
    kind(w, u"944"_s, 5190, 1020, 1200, u"txt944"_s, u"944_CHKBX"_s, payer, Leaving::Nothing);
    kind(w, u"CT-1"_s, 6420, 1020, 1200, u"txtCT1"_s, u"CT1_CHKBX"_s, payer);
    kind(w, u"Hshld. emp."_s, 7650, 1020, 1200, u"txtHouseHold"_s, u"942_CHKBX"_s, payer);
    kind(w, u"Medicare govt. emp."_s, 8880, 1020, 1200, u"txtMedicare"_s, u"MDGVT_CHKBX"_s, payer);
    // Third-party sick pay goes with any kind of payer.
    kind(w, u"Third-party sick pay"_s, 10110, 1020, 1200, u"txtSickPayCheck"_s, u"SICK_CHKBX"_s, QString());
    add({ .text = u"Kind of Employer (Check one)"_s, .at = { 60, 1940, 1400, 420 }, .wordWrap = true });
    const QString employer = u"employer"_s;
    kind(w, u"None apply"_s, 1500, 1860, 1560, u"txtNoneApply"_s, u"NONEAPPLY"_s, employer);
    kind(w, u"501c non-govt."_s, 3100, 1860, 1560, u"txt501cNonGovt"_s, u"501cNonGovt"_s, employer);
    kind(w, u"State/local non-501c"_s, 4700, 1860, 1560, u"txtStateNon501c"_s, u"StateNon501c"_s, employer);
    kind(w, u"State/local 501c"_s, 6300, 1860, 1560, u"txtState501c"_s, u"State501c"_s, employer);
    kind(w, u"Federal govt."_s, 7900, 1860, 1560, u"txtFederalGovt"_s, u"FederalGovt"_s, employer);

    // The employer's boxes on the left: the count, EIN, name and address come from the payer.
    add(caption(u"c  Total number of Forms W-2"_s, 60, 2760, 2700));
    add({ .kind = ControlKind::Locked,
        .name = u"txtC"_s,
        .at = { 60, 3000, 2400, 285 },
        .alignment = Qt::AlignCenter,
        .column = u"TOT_FORMS"_s });
    add(caption(u"d  Establishment number"_s, 2900, 2760, 2600));
    add({ .kind = ControlKind::Box,
        .name = u"txtD"_s,
        .at = { 2900, 3000, 2400, 285 },
        .alignment = Qt::AlignCenter,
        .maxLength = establishmentLength,
        .column = u"ESTAB_NUM"_s,
        .selectAllOnEntry = true });
    add(caption(u"e  Employer identification number (EIN)"_s, 60, 3320, 5300));
    add({ .kind = ControlKind::Locked,
        .name = u"txtE"_s,
        .at = { 60, 3560, 2400, 285 },
        .alignment = Qt::AlignCenter,
        .maxLength = 11,
        .column = u"E_FEDID"_s,
        .selectAllOnEntry = true });
    add(caption(u"f  Employer's name"_s, 60, 3880, 5300));
    // Lines of one block a pixel apart, so that no two borders run together.
    auto name = [&add](const QString& control, int top, const QString& column) {
        add({ .kind = ControlKind::Locked,
            .name = control,
            .at = { 60, top, 5240, 270 },
            .column = column,
            .apostrophes = true,
            .selectAllOnEntry = true });
    };
    name(u"Label66"_s, 4120, u"E_NAME"_s);
    name(u"txtComp2"_s, 4405, u"E_NAME2"_s);
    add(caption(u"g  Employer's address and ZIP code"_s, 60, 4720, 5300));
    name(u"Label67"_s, 4960, u"E_ADDRLN1"_s);
    name(u"Label68"_s, 5245, u"E_ADDRLN2"_s);
    name(u"Label69"_s, 5530, u"E_CSZ"_s);
    add(caption(u"h  Other EIN used this year"_s, 60, 5880, 5300));
    add({ .kind = ControlKind::Box,
        .name = u"txtH"_s,
        .at = { 60, 6120, 2400, 285 },
        .maxLength = vexa::ui::einBoxLength,
        .column = u"OTHER_EIN"_s,
        .typing = Typing::Ein,
        .selectAllOnEntry = true });

    // The amounts on the right, two columns as on the paper form.
    amount(w, u"1  Wages, tips, other compensation"_s, 5700, 2760, u"txt1"_s, u"WAGES"_s);
    amount(w, u"2  Federal income tax withheld"_s, 8550, 2760, u"txt2"_s, u"FEDTX_WH"_s);
    amount(w, u"3  Social security wages"_s, 5700, 3320, u"txt3"_s, u"SS_WAGES"_s);
    amount(w, u"4  Social security tax withheld"_s, 8550, 3320, u"txt4"_s, u"SSTX_WH"_s);
    amount(w, u"5  Medicare wages and tips"_s, 5700, 3880, u"txt5"_s, u"MED_WAGES"_s);
    amount(w, u"6  Medicare tax withheld"_s, 8550, 3880, u"txt6"_s, u"MEDTX_WH"_s);
    amount(w, u"7  Social security tips"_s, 5700, 4440, u"txt7"_s, u"SS_TIPS"_s);
    amount(w, u"8  Allocated tips"_s, 8550, 4440, u"txt8"_s, u"ALLOC_TPS"_s);
    amount(w, u"10  Dependent care benefits"_s, 5700, 5000, u"txt10"_s, u"DEP_BENF"_s);
    amount(w, u"11  Nonqualified plans"_s, 8550, 5000, u"txt11"_s, u"NON_PLAN"_s);
    amount(w, u"12a  Deferred compensation"_s, 5700, 5560, u"txt12a"_s, u"DEF_COMP"_s);
    add(caption(u"13  For third-party sick pay use only"_s, 8550, 5560, 2800));
    add({ .kind = ControlKind::Box,
        .name = u"txt13"_s,
        .at = { 8550, 5800, 2600, 285 },
        .maxLength = 30,
        .column = u"BOX13"_s,
        .selectAllOnEntry = true });
    add(caption(u"14  Income tax withheld by payer of third-party sick pay"_s, 5700, 6120, 5600));
    add({ .kind = ControlKind::Box,
        .name = u"txt14"_s,
        .at = { 5700, 6360, 2600, 285 },
        .alignment = Qt::AlignRight,
        .maxLength = vexa::ui::amountBoxLength,
        .column = u"SICKPAYTX"_s,
        .amount = true,
        .typing = Typing::Amount,
        .leaving = Leaving::FormatAmount,
        .selectAllOnEntry = true });
    // Kept, never shown: the old advance EIC, the HIRE wages and the state as the payer's state ID
    // row keeps it.
    add({ .kind = ControlKind::Hidden,
        .name = u"txt9"_s,
        .at = { 0, 0, 100, 285 },
        .column = u"ADV_EIC"_s,
        .amount = true });
    add({ .kind = ControlKind::Hidden,
        .name = u"txt12b"_s,
        .at = { 0, 0, 100, 285 },
        .column = u"HIRE_WAGE"_s,
        .amount = true });
    add({ .kind = ControlKind::Hidden, .name = u"txtState"_s, .at = { 0, 0, 100, 285 } });

    // The state line: the figures of the state chosen.
    add(caption(u"15  State"_s, 60, 6760, 1000));
    add({ .kind = ControlKind::EditableList, .name = u"cboState"_s, .at = { 60, 7000, 1000, 315 } });
    add(caption(u"Employer's State ID. No."_s, 1150, 6760, 2300));
    add({ .kind = ControlKind::Box,
        .name = u"txtStateID"_s,
        .at = { 1150, 7000, 2250, 285 },
        .maxLength = stateIdLength,
        .selectAllOnEntry = true });
    auto state = [&add](const QString& text, int left, const QString& control) {
        add(caption(text, left, 6760, 1950));
        add({ .kind = ControlKind::Locked,
            .name = control,
            .at = { left, 7000, 1850, 285 },
            .alignment = Qt::AlignRight });
    };
    state(u"16  State wages, tips, etc."_s, 3500, u"txt16"_s);
    state(u"17  State income tax"_s, 5460, u"txt17"_s);
    state(u"18  Local wages, tips, etc."_s, 7420, u"txt18"_s);
    state(u"19  Local income tax"_s, 9380, u"txt19"_s);

    // The contact.
    add(caption(u"Contact person"_s, 60, 7440, 3000));
    add({ .kind = ControlKind::Box,
        .name = u"txtContact"_s,
        .at = { 60, 7680, 3300, 285 },
        .maxLength = contactLength,
        .column = u"CONTACT_NAME"_s,
        .apostrophes = true,
        .typing = Typing::Capitals,
        .selectAllOnEntry = true });
    add(caption(u"Telephone number"_s, 3500, 7440, 1900));
    add({ .kind = ControlKind::Box,
        .name = u"txtPhone"_s,
        .at = { 3500, 7680, 1850, 285 },
        .maxLength = 15,
        .column = u"PHONE"_s,
        .typing = Typing::Phone,
        .selectAllOnEntry = true });
    add(caption(u"Fax number"_s, 5460, 7440, 1900));
    add({ .kind = ControlKind::Box,
        .name = u"txtFax"_s,
        .at = { 5460, 7680, 1850, 285 },
        .maxLength = 15,
        .column = u"FAX"_s,
        .typing = Typing::Phone,
        .selectAllOnEntry = true });
    add(caption(u"Email address"_s, 7420, 7440, 3000));
    add({ .kind = ControlKind::Box,
        .name = u"txtEmail"_s,
        .at = { 7420, 7680, 3880, 285 },
        .maxLength = contactLength,
        .column = u"EMAIL"_s,
        .selectAllOnEntry = true });

    w.tabOrder = QStringList { u"txtControl"_s, u"txt941"_s, u"txtMilitary"_s, u"txt943"_s, u"txt944"_s,
        u"txtCT1"_s, u"txtHouseHold"_s, u"txtMedicare"_s, u"txtSickPayCheck"_s, u"txtNoneApply"_s,
        u"txt501cNonGovt"_s, u"txtStateNon501c"_s, u"txtState501c"_s, u"txtFederalGovt"_s, u"txtC"_s,
        u"txtD"_s, u"txtH"_s, u"txtStateID"_s, u"txtContact"_s, u"txtEmail"_s, u"txt1"_s, u"txt2"_s,
        u"txt3"_s, u"txt4"_s, u"txt5"_s, u"txt6"_s, u"txt7"_s, u"txt8"_s, u"txt10"_s, u"txt11"_s, u"txt12a"_s,
        u"txt13"_s, u"txt14"_s, u"txt16"_s, u"txt17"_s, u"txt18"_s, u"txt19"_s, u"txtPhone"_s, u"txtFax"_s,
        u"txtE"_s, u"Label66"_s, u"txtComp2"_s, u"Label67"_s, u"Label68"_s, u"Label69"_s, u"cboState"_s,
        u"cboMethod"_s };
    return w;
}

} // namespace

const WindowSpec& w3Window()
{
    static const WindowSpec spec = build();
    return spec;
}

} // namespace modW3
