#include "printing/modPrintStaging.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/Cents.h"
#include "platform/db/TableDef.h"
#include "transmittals/Totals.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3C.h"

using namespace Qt::StringLiterals;
using vexa::db::quoteIdent;

namespace modPrintStaging {

namespace {

std::optional<int> payerNumber(const QString& payerId)
{
    bool ok = false;
    const int n = payerId.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

bool execute(const QString& sql, const QString& label, const QVariantList& params = {})
{
    return !dbObj().Execute(sql, label, params);
}

// Copies the rows of `source` that `where` selects into `target`: every column the two share, and the
// target columns `renamed` names from a source column of another name; each row's SLOT is its row
// number in the work table.
bool copyRows(const QString& target, const QString& source, const QList<std::pair<QString, QString>>& renamed,
    const QString& where, const QVariantList& params, const QString& label)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const vexa::db::TableDef from = db.tableDef(source);
    QStringList into, select;
    for (const vexa::db::FieldDef& f : db.tableDef(target).Fields) {
        QString column = from.field(f.Name) ? f.Name : QString();
        for (const auto& [to, sourceColumn] : renamed)
            if (to.compare(f.Name, Qt::CaseInsensitive) == 0)
                column = sourceColumn;
        if (column.isEmpty())
            continue;
        into << quoteIdent(f.Name);
        select << quoteIdent(column);
    }
    return execute(u"INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5"_s.arg(quoteIdent(target),
                       into.join(u", "_s), select.join(u", "_s), quoteIdent(source), where),
               label, params)
        && execute(u"UPDATE %1 SET [SLOT] = rowid"_s.arg(quoteIdent(target)), label);
}

// The area code and number of a telephone as "(555) 123-4567" holds them: the three characters
// from the second, and the last eight.
bool splitPhones(const QString& table, const QStringList& targets, const QString& phone, const QString& fax,
    const QString& label)
{
    return execute(
        u"UPDATE %1 SET [%2] = substr([%3], 2, 3), [%4] = substr([%3], -8), [%5] = substr([%6], 2, 3), "
        "[%7] = substr([%6], -8)"_s.arg(
            quoteIdent(table), targets[0], phone, targets[1], targets[2], fax, targets[3]),
        label);
}

QString plain(qint64 cents)
{
    return vexa::forms::Cents::format(cents, vexa::forms::Cents::plain);
}

} // namespace

Status StagePrintW3(const QString& payerId, modW3::FilingMethod method, const QString& state)
{
    using modW3::FilingMethod;
    const auto payer = payerNumber(payerId);
    if (!payer)
        return Status::BadKey;
    auto tx = dbObj().transaction();
    if (!execute(u"DELETE FROM TempPrintW3"_s, u"Delete TempPrintW3"_s))
        return Status::Failed;
    const QList<std::pair<QString, QString>> sickPay { { u"SICKPAY"_s, u"SICKPAYTX"_s } };
    const QString label = u"Create TempPrintW3"_s;
    if (method != FilingMethod::All) {
        if (!copyRows(u"TempPrintW3"_s, u"W3"_s, sickPay, u"COMPFEDID = ? AND FILING = ?"_s,
                { *payer, modW3::filingCode(method) }, label))
            return Status::Failed;
    } else {
        // One transmittal for both methods: the details of the paper row (else the e-file row), the
        // figures of every form of the payer.
        if (!copyRows(u"TempPrintW3"_s, u"W3"_s, sickPay,
                u"rowid = (SELECT rowid FROM W3 WHERE COMPFEDID = ? AND FILING IN ('P', 'E') "
                "ORDER BY FILING = 'P' DESC, rowid LIMIT 1)"_s,
                { *payer }, label))
            return Status::Failed;
        const modW3::Totals totals = modW3::computeW3Totals(*payer, FilingMethod::All);
        if (!totals.ok)
            return Status::Failed;
        QStringList set { u"TOT_FORMS = ?"_s };
        QVariantList values { totals[u"TOT_FORMS"_s] };
        for (const QString& column : modW3::w3AmountColumns()) {
            set << u"%1 = ?"_s.arg(quoteIdent(column == u"SICKPAYTX"_s ? u"SICKPAY"_s : column));
            values << vexa::transmittals::formatAmount(totals[column]);
        }
        // The hire wages are typed on the W-3 screen, not totalled: the stored rows' together.
        const QVariant hired = DbRoutines::scalar(
            u"SELECT COALESCE(SUM(CENTS(HIRE_WAGE)), 0) FROM W3 WHERE COMPFEDID = ? AND FILING IN ('P', 'E')"_s,
            { *payer });
        if (!hired.isValid())
            return Status::Failed;
        set << u"HIRE_WAGE = ?"_s;
        values << vexa::transmittals::formatAmount(hired.toLongLong());
        const QStringList states = modW3::w3States(*payer, FilingMethod::All);
        const modW3::W3StateLine line
            = modW3::w3StateLine(*payer, FilingMethod::All, states.size() == 1 ? states.first() : QString());
        if (!line.ok)
            return Status::Failed;
        set << u"STATE_1 = ?, STATE_LN1 = ?, STATEWAGE = ?, STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ?"_s;
        values << (states.size() == 1 ? line.state : QString())
               << (states.size() == 1 ? line.stateId : QString())
               << vexa::transmittals::formatAmount(line.stateWages)
               << vexa::transmittals::formatAmount(line.stateTax)
               << vexa::transmittals::formatAmount(line.localWages)
               << vexa::transmittals::formatAmount(line.localTax);
        if (!execute(u"UPDATE TempPrintW3 SET %1"_s.arg(set.join(u", "_s)), u"UPDATE All W3"_s, values))
            return Status::Failed;
    }
    if (!splitPhones(u"TempPrintW3"_s, { u"AREAPHONE"_s, u"PHONENUMBER"_s, u"AREAFAX"_s, u"FAXNUMBER"_s },
            u"PHONE"_s, u"FAX"_s, u"UPDATE Info W3"_s))
        return Status::Failed;
    if (!state.trimmed().isEmpty()) {
        const modW3::W3StateLine line = modW3::w3StateLine(*payer, method, state);
        if (!line.ok)
            return Status::Failed;
        if (!execute(u"UPDATE TempPrintW3 SET TOT_FORMS = ?, STATE_1 = ?, STATE_LN1 = ?, STATEWAGE = ?, "
                     "STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ?"_s,
                u"UPDATE State Income W3"_s,
                { line.forms, line.state, line.stateId, plain(line.stateWages), plain(line.stateTax),
                    plain(line.localWages), plain(line.localTax) }))
            return Status::Failed;
    }
    return tx.commit() ? Status::Done : Status::Failed;
}

Status StagePrintW3C(const QString& payerId, const QString& year, const QString& state)
{
    const auto payer = payerNumber(payerId);
    if (!payer)
        return Status::BadKey;
    auto tx = dbObj().transaction();
    if (!execute(u"DELETE FROM TempPrintW3C"_s, u"Delete TempPrintW3C"_s)
        || !copyRows(u"TempPrintW3C"_s, u"W3C"_s, {}, u"COMPFEDID = ? AND YR_CORR = ?"_s,
            { *payer, year.trimmed() }, u"Create TempPrintW3C"_s)
        || !splitPhones(u"TempPrintW3C"_s, { u"PHONE_AREA"_s, u"PHONE_NUM"_s, u"FAX_AREA"_s, u"FAX_NUM"_s },
            u"PHONE"_s, u"FAX"_s, u"UPDATE Info W3C"_s))
        return Status::Failed;

    const modW3C::W3CStateLine line = modW3C::w3cStateLine(*payer, year.trimmed(), state);
    if (!line.ok)
        return Status::Failed;
    // Each previously reported total prints beside its correct one; a pair of zeros prints empty.
    const QStringList columns = modW3C::w3cStateAmountColumns();
    QStringList set { u"E_STATE = ?, E_ID_LN1 = ?, INCOR_E_STATE = ?, INCOR_STATE_ID = ?"_s };
    QVariantList values { line.state, line.stateId, line.state, line.incorrectStateId };
    const int pairs = int(columns.size()) / 2;
    for (int i = 0; i < pairs; ++i) {
        const qint64 before = line.amounts.value(columns[i]);
        const qint64 correct = line.amounts.value(columns[i + pairs]);
        const bool empty = before == 0 && correct == 0;
        set << u"%1 = ?, %2 = ?"_s.arg(quoteIdent(columns[i]), quoteIdent(columns[i + pairs]));
        values << (empty ? QString() : plain(before)) << (empty ? QString() : plain(correct));
    }
    if (!state.trimmed().isEmpty()) {
        set << u"FORMCOUNT = ?"_s;
        values << line.forms;
    }
    if (!execute(
            u"UPDATE TempPrintW3C SET %1"_s.arg(set.join(u", "_s)), u"UPDATE State Income W3C"_s, values))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

Status StagePrint1096(const QString& payerId, modW3::FilingMethod method, const QString& formKey)
{
    using modW3::FilingMethod;
    const auto payer = payerNumber(payerId);
    const vexa::forms::FormDescriptor* form = mod1096::formOf1096(formKey);
    if (!payer || !form)
        return Status::BadKey;
    auto tx = dbObj().transaction();
    if (!execute(u"DELETE FROM TempPrint1096"_s, u"Delete TempPrint1096"_s))
        return Status::Failed;
    // The row of the form type: its mark column is named after the form key.
    const QString ofType = u"COMPFEDID = ? AND %1 = 'X'"_s.arg(quoteIdent(form->key));
    const QString label = u"Create TempPrint1096"_s;
    if (method != FilingMethod::All) {
        if (!copyRows(u"TempPrint1096"_s, u"1096"_s, {}, ofType + u" AND FILING = ?"_s,
                { *payer, modW3::filingCode(method) }, label))
            return Status::Failed;
    } else {
        // One 1096 for both methods: the paper row's details (else the e-file row's), the figures of
        // every filed form of the type.
        if (!copyRows(u"TempPrint1096"_s, u"1096"_s, {},
                u"rowid = (SELECT rowid FROM [1096] WHERE %1 AND FILING IN ('P', 'E') "
                "ORDER BY FILING = 'P' DESC, rowid LIMIT 1)"_s.arg(ofType),
                { *payer }, label))
            return Status::Failed;
        const vexa::transmittals::Totals totals = vexa::transmittals::computeTotals(
            mod1096::Spec1096(*form, mod1096::filed(FilingMethod::All)), *payer);
        if (!totals.ok)
            return Status::Failed;
        if (!execute(u"UPDATE TempPrint1096 SET totCount = ?, FEDTAX = ?, TotalAmt = ?"_s,
                u"UPDATE All 1096"_s,
                { totals[u"totCount"_s], vexa::forms::Cents::format(totals[u"FEDTAX"_s], vexa::forms::Cents::plain),
                    vexa::forms::Cents::format(totals[u"TotalAmt"_s], vexa::forms::Cents::plain) }))
            return Status::Failed;
    }
    if (!splitPhones(u"TempPrint1096"_s,
            { u"P_AREAPHONE"_s, u"P_PHONENUMBER"_s, u"P_AREAFAX"_s, u"P_FAXNUMBER"_s }, u"P_PHONE"_s,
            u"P_FAX"_s, u"UPDATE Info 1096"_s))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

} // namespace modPrintStaging
