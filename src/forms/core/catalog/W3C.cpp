/*
 * Describes the W-3C as one FormDescriptor value. Like the W-3 it is a transmittal without a list
 * of boxes, and its print option refers to the W2C entry by key. CONTACT, FAX and EMAIL appear
 * twice, as typed boxes that name the payer as their source and as columns of the payer block, so
 * a renamed column has to be changed in both.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor formW3C()
{
    // The answers Yes and No are two marks in columns of their own, not one value. DESC1 and DESC2
    // stand among the typed boxes and again in restoredColumns, so a further explanation line
    // stored by the same rule would need both entries. The payer's federal number is in E_FEDIDNO
    // here but in E_FEDID on the W-3, so the two forms cannot share one payer block.
    return {
        .key = u"W3C"_s,
        .shownName = u"W-3C"_s,
        .menuControl = u"mnuW3C"_s,
        .windowName = u"frmW3C"_s,
        .transmittal = true,
        .typedBoxes = {
            { u"ESTN_NUMB"_s, u"establishment number"_s },
            { u"E_INCOR_EIN"_s, u"incorrect EIN"_s },
            { u"INCOR_STB_NUM"_s, u"incorrect establishment number"_s },
            { u"DESC1"_s, u"explanation"_s },
            { u"DESC2"_s, u"explanation's second line"_s },
            { u"CHKYES"_s, u"adjustment answered Yes"_s, true },
            { u"CHKNO"_s, u"adjustment answered No"_s, true },
            { u"DATEFILED"_s, u"date filed"_s },
            { u"CONTACT"_s, u"contact"_s, false, FormDescriptor::TypedBox::MadeFrom::PayerContact },
            { u"PHONE"_s, u"telephone"_s, false, FormDescriptor::TypedBox::MadeFrom::PayerPhone },
            { u"FAX"_s, u"fax"_s, false, FormDescriptor::TypedBox::MadeFrom::PayerFax },
            { u"EMAIL"_s, u"e-mail"_s, false, FormDescriptor::TypedBox::MadeFrom::PayerEmail },
            { u"SICKPAYTX"_s, u"box 14 previously reported"_s },
            { u"CORR_SICKPAY"_s, u"box 14 corrected"_s },
            { u"CHKTHIRDPARTY"_s, u"third-party sick pay mark"_s, true },
        },
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .instructions = { .option = u"optW2CW3C"_s, .caption = u"W-2C and W-3C"_s, .file = u"iw2cw3c.pdf"_s, .place = 24 },
            .printOption = { .option = u"optW3C"_s, .caption = u"W3C"_s, .group = FormListing::PrintOption::Group::Wage, .place = 4, .setup = FormListing::PrintOption::Setup::CorrectionTotals, .listsForm = u"W2C"_s },
            .listWindow = { .filedWithSsa = true },
        },
        .table = u"W3C"_s,
        .printTable = u"TempPrintW3C"_s,
        .alignmentName = u"W3C"_s,
        .party = {
            .payerPrefix = u"E_"_s,
            .payer = {
                .federalId = u"E_FEDIDNO"_s,
                .phone = u"Phone"_s,
                .name = u"E_Name"_s,
                .name2 = u"E_Name2"_s,
                .address1 = u"E_AddrLn1"_s,
                .address2 = u"E_AddrLn2"_s,
                .cityLine = u"E_CSZ"_s,
                .contact = u"CONTACT"_s,
                .email = u"EMAIL"_s,
                .fax = u"FAX"_s,
            },
        },
        // The explanation lines the W-3C screen stores by the apostrophe rule.
        .restoredColumns = { u"DESC1"_s, u"DESC2"_s },
    };
}

} // namespace vexa::forms::catalog
