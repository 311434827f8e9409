/*
 * Describes the W-3 as one FormDescriptor value. It is marked as a transmittal and has no list of
 * boxes; it names the columns that are typed by hand, and its print option refers to the W2 entry
 * by key.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor formW3()
{
    // The third value of a typed box is true for a mark. It has to be written out as false where a
    // fourth value follows, as for the establishment number, whose source is the payer's location
    // code. Members left out keep their defaults, and those given follow the order of their
    // declaration.
    return {
        .key = u"W3"_s,
        .shownName = u"W-3"_s,
        .menuControl = u"mnuW3"_s,
        .windowName = u"frmW3"_s,
        .transmittal = true,
        .typedBoxes = {
            { u"CTRL_NO"_s, u"control number"_s },
            { u"ESTAB_NUM"_s, u"establishment number"_s, false, FormDescriptor::TypedBox::MadeFrom::PayerLocationCode },
            { u"OTHER_EIN"_s, u"other EIN"_s },
            { u"BOX13"_s, u"box 13"_s },
            { u"SICK_CHKBX"_s, u"third-party sick pay mark"_s, true },
        },
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .instructions = { .option = u"optW2W3"_s, .caption = u"W-2 and W-3"_s, .file = u"iw2w3.pdf"_s, .place = 23 },
            .printOption = { .option = u"optW3"_s, .caption = u"W3"_s, .group = FormListing::PrintOption::Group::Wage, .place = 3, .setup = FormListing::PrintOption::Setup::WageTotals, .listsForm = u"W2"_s },
            .listWindow = { .filedWithSsa = true, .emptiesListsOnPayer = true, .helpTopic = u"W3_1096.htm"_s },
        },
        .table = u"W3"_s,
        .printTable = u"TempPrintW3"_s,
        .alignmentName = u"W3"_s,
        .party = {
            .payerPrefix = u"E_"_s,
            .payer = {
                .federalId = u"E_FEDID"_s,
                .phone = u"Phone"_s,
                .name = u"E_Name"_s,
                .name2 = u"E_Name2"_s,
                .address1 = u"E_AddrLn1"_s,
                .address2 = u"E_AddrLn2"_s,
                .cityLine = u"E_CSZ"_s,
                .contact = u"CONTACT_NAME"_s,
                .email = u"EMAIL"_s,
                .fax = u"FAX"_s,
            },
        },
    };
}

} // namespace vexa::forms::catalog
