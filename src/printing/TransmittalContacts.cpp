/*
 * Builds one UPDATE ... FROM statement that copies six contact columns from a payer's COMPANY row
 * into its 1096 or W3 rows. Both public functions only supply a table, a column list and a log
 * label to the shared helper, which checks the payer number, pairs the columns by position and
 * runs the statement.
 */
#include "printing/TransmittalContacts.h"

#include "common/DBObj.h"
#include "platform/db/TableDef.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace TransmittalContacts {

namespace {

// The payer's contact columns, and a transmittal's columns that take them, in the same order.
using Columns = std::array<QLatin1StringView, 6>;
constexpr Columns payerColumns { "CONTACTNAME"_L1, "EMAIL"_L1, "ADDRESS1"_L1, "ADDRESS2"_L1, "TELEPHONE"_L1,
    "FAX"_L1 };

Result copyContact(const QString& payerId, const QString& table, const Columns& columns, const QString& label)
{
    bool ok = false;
    const qlonglong payer = payerId.trimmed().toLongLong(&ok);
    if (!ok || payer <= 0)
        return Result::NoPayer;
    // Position alone pairs the columns: for the 1096 the first pair reads P_CONTACT =
    // C.CONTACTNAME. Reordering one list without the other would put, say, a fax number under
    // telephone.
    QStringList set;
    for (size_t i = 0; i < columns.size(); ++i)
        set << u"%1 = C.%2"_s.arg(vexa::db::quoteIdent(columns[i]), vexa::db::quoteIdent(payerColumns[i]));
    const QString sql
        = u"UPDATE %1 SET %2 FROM COMPANY AS C WHERE %1.COMPFEDID = C.COMPANYID AND C.COMPANYID = ?"_s.arg(
            vexa::db::quoteIdent(table), set.join(u", "_s));
    // Execute returns true on failure, so the result is inverted here.
    return dbObj().Execute(sql, label, { payer }) ? Result::Failed : Result::Done;
}

} // namespace

Result Copy1096ContactFromCompany(const QString& payerId)
{
    return copyContact(payerId, u"1096"_s,
        { "P_CONTACT"_L1, "P_EMAIL"_L1, "P_ADDRLN1"_L1, "P_ADDRLN2"_L1, "P_PHONE"_L1, "P_FAX"_L1 },
        u"Update 1096 Company Info"_s);
}

Result CopyW3ContactFromCompany(const QString& payerId)
{
    return copyContact(payerId, u"W3"_s,
        { "CONTACT_NAME"_L1, "EMAIL"_L1, "E_ADDRLN1"_L1, "E_ADDRLN2"_L1, "PHONE"_L1, "FAX"_L1 },
        u"Update W3 Company Info"_s);
}

} // namespace TransmittalContacts
