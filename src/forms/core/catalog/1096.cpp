/*
 * Describes the 1096 to the catalog as one transmittal record: its menu and window names, its
 * tables and the columns that hold the payer. It gives no recipient columns, amount boxes, import
 * sheet or export layout, so those members stay at their defaults.
 */
#include "forms/core/catalog/Catalog.h"

using namespace Qt::StringLiterals;

namespace vexa::forms::catalog {

FormDescriptor form1096()
{
    // Standard C++ wants the designated members in the order FormDescriptor declares them. The
    // payer's columns are spelled out in full, and P_ does not begin them all: the federal ID is
    // plain FEDERALID.
    return {
        .key = u"1096"_s,
        .shownName = u"1096"_s,
        .menuControl = u"mnu1096"_s,
        .windowName = u"frm1096"_s,
        .transmittal = true,
        .typedBoxes = { { u"CHKFINAL"_s, u"final return mark"_s, true } },
        // --- where the type stands in the windows and lists that name every type ---
        .listing = {
            .instructions = { .option = u"opt1096"_s, .caption = u"1096"_s, .file = u"f1096.pdf"_s, .place = 22, .preselected = false },
            .listWindow = { .totalsChosenType = true, .helpTopic = u"W3_1096.htm"_s },
        },
        .table = u"1096"_s,
        .printTable = u"TempPrint1096"_s,
        .alignmentName = u"1096"_s,
        .party = {
            .payerPrefix = u"P_"_s,
            .payer = {
                .federalId = u"FEDERALID"_s,
                .ssn = u"P_SSN"_s,
                .phone = u"P_PHONE"_s,
                .name = u"P_Name"_s,
                .name2 = u"P_Name2"_s,
                .address1 = u"P_AddrLn1"_s,
                .address2 = u"P_AddrLn2"_s,
                .cityLine = u"P_CSZ"_s,
                .contact = u"P_Contact"_s,
                .email = u"P_EMAIL"_s,
                .fax = u"P_FAX"_s,
            },
        },
    };
}

} // namespace vexa::forms::catalog
