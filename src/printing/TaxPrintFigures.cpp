/*
 * Reads what the print selection window shows for a payer and turns it into text. Payer ids arrive
 * as text and are parsed before they are bound to a query; one that is not a number gives an empty
 * result and no query. transmittalFigures either adds the forms up or reads a stored transmittal
 * row, then counts the printed forms, and transmittalText renders its result, with nullopt
 * becoming a message. Money stays in whole cents until that last step, and nothing is kept between
 * calls.
 */
#include "printing/TaxPrintFigures.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "platform/db/TableDef.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include <array>

using namespace Qt::StringLiterals;

namespace taxprint {

namespace {

// An empty id, "12a" or a number beyond the range of int gives nullopt, so callers can tell an
// unusable id from payer 0.
std::optional<int> payerNumber(const QString& payerId)
{
    bool numeric = false;
    const int payer = payerId.toInt(&numeric);
    return numeric ? std::optional<int>(payer) : std::nullopt;
}

// Rows keep the order of the statement. Both callers exclude NULL and blank values in their SQL,
// so none has to be dropped here.
QStringList firstColumn(const QString& sql, const QVariantList& params)
{
    QStringList out;
    DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.value(0).toString();
    });
    return out;
}

// The printed count starts at 0 because transmittalFigures fills it in later, and for corrections
// it stays 0.
TransmittalFigures figures(qint64 forms, qint64 amountCents, qint64 federalTaxCents)
{
    return { .forms = forms, .amountCents = amountCents, .federalTaxCents = federalTaxCents, .printed = 0 };
}

} // namespace

QList<PayerLine> payers()
{
    QList<PayerLine> out;
    DbRoutines::readSnap(u"SELECT CompanyID, NAME, NAME2 FROM COMPANY ORDER BY NAME, NAME2"_s, {},
        [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                out.append({ rs.value(0).toString(), DbRoutines::text(rs, u"NAME"_s),
                    DbRoutines::text(rs, u"NAME2"_s) });
        });
    return out;
}

QString payerItem(const PayerLine& p)
{
    // Converted first so that the emptiness test decides on the separating space: a payer without
    // a second line gets no trailing blank.
    const QString name2 = morvconst::QuoteToApostrophe(p.name2);
    return morvconst::QuoteToApostrophe(p.name) + (name2.isEmpty() ? QString() : u' ' + name2);
}

QString filingMethodCode(const QString& shown)
{
    return shown == u"Paper"_s ? u"P"_s
        : shown == u"E-File"_s ? u"E"_s
        : shown == u"All"_s    ? u"A"_s
                               : QString();
}

int selectAllCount(const QString& threshold, int lines)
{
    const QString t = threshold.trimmed();
    bool numeric = false;
    const qlonglong n = t.toLongLong(&numeric);
    // A negative number also means no limit. With 40 lines, "25" gives 25, while "100" and "-3"
    // both give 40. The minimum is taken in 64 bits, so the narrowing to int cannot overflow on a
    // huge threshold.
    const bool limited = numeric && t != u"0"_s && n >= 0;
    return limited ? int(qMin<qlonglong>(n, lines)) : lines;
}

QString payeeCountsText(qlonglong total, qlonglong filed, qlonglong printed)
{
    return u"Total payees:    %1\nPayees filed:     %2\nPayees printed: %3"_s.arg(total).arg(filed).arg(
        printed);
}

qlonglong payeeTotal(const QString& payerId)
{
    bool numeric = false;
    const qlonglong payer = payerId.toLongLong(&numeric);
    if (!numeric)
        return 0;
    return DbRoutines::scalar(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = ?"_s, { payer }).toLongLong();
}

QStringList correctedYears(const vexa::forms::FormDescriptor& form, const QString& payerId)
{
    const std::optional<int> payer = payerNumber(payerId);
    if (!payer)
        return {};
    // A table name cannot be a bound parameter, so it is quoted and placed in the text, while the
    // payer is bound.
    return firstColumn(u"SELECT DISTINCT YR_CORR FROM %1 WHERE COMPFEDID = ? AND COALESCE(YR_CORR, '') <> '' "
                       "ORDER BY YR_CORR"_s.arg(vexa::db::quoteIdent(form.table)),
        { *payer });
}

QStringList transmittalStates(const vexa::forms::FormDescriptor& transmittal, const QString& payerId)
{
    const std::optional<int> payer = payerNumber(payerId);
    if (!payer)
        return {};
    // DISTINCT is needed because the join repeats a state for each transmittal row the payer has.
    // Both names are filled in by one arg call, which replaces every occurrence of %1.
    return firstColumn(
        u"SELECT DISTINCT StateID.State FROM StateID INNER JOIN %1 ON StateID.Comp_ID = %1.%2 "
        "WHERE %1.COMPFEDID = ? AND COALESCE(StateID.State, '') <> '' ORDER BY StateID.State"_s.arg(
            vexa::db::quoteIdent(transmittal.table), vexa::db::quoteIdent(transmittal.party.payer.federalId)),
        { *payer });
}

std::optional<TransmittalFigures> transmittalFigures(const TransmittalChoice& c)
{
    const std::optional<int> payer = payerNumber(c.payerId);
    if (!payer)
        return std::nullopt;
    const bool w3 = c.kind == TransmittalChoice::Kind::W3;
    // Only the 1096 has a corrected variant here, so the flag is ignored for the W-3.
    const bool corrected = !w3 && c.corrected;
    std::optional<TransmittalFigures> out;

    // Corrections take this branch whatever the method is. The totals computed here are already in
    // cents, and a failed computation or a count of zero leaves the result empty.
    if (c.method == u"A"_s || corrected) {
        if (w3) {
            const modW3::Totals t = modW3::computeW3Totals(*payer, modW3::FilingMethod::All);
            if (t.ok && t[u"TOT_FORMS"_s] > 0)
                out = figures(t[u"TOT_FORMS"_s], t[u"WAGES"_s], t[u"FEDTX_WH"_s]);
        } else if (const vexa::forms::FormDescriptor* f = mod1096::formOf1096(c.formKey)) {
            // Starts from every filing method, so that corrected forms are totalled whether they
            // were filed on paper or electronically.
            mod1096::Selection selection = mod1096::filed(modW3::FilingMethod::All);
            selection.correctedOnly = corrected;
            const auto t = vexa::transmittals::computeTotals(mod1096::Spec1096(*f, selection), *payer);
            if (t.ok && t[u"totCount"_s] > 0)
                out = figures(t[u"totCount"_s], t[u"TotalAmt"_s], t[u"FEDTAX"_s]);
        }
    } else {
        // For the 1096 the form key is used as a column name: the row wanted has an 'X' in the
        // column of that form type. The printed count below uses the same key as a table name, so
        // it must be valid as both.
        const QString sql = w3
            ? u"SELECT TOT_FORMS, WAGES, FEDTX_WH FROM W3 WHERE COMPFEDID = ? AND FILING = ?"_s
            : u"SELECT TOTCOUNT, TOTALAMT, FEDTAX FROM [1096] WHERE %1 = 'X' AND COMPFEDID = ? "
              "AND FILING = ?"_s.arg(vexa::db::quoteIdent(c.formKey));
        DbRoutines::readSnap(sql, { *payer, c.method }, [&](vexa::db::Recordset& rs) {
            // Leaving the callback early keeps the result at nullopt, so a missing row and a row
            // without a form count look the same to the caller.
            if (rs.Eof() || rs.value(0).isNull())
                return;
            // Stored amounts are in dollars. Rounding matters because 19.99 * 100 falls just under
            // 1999 in floating point, and truncating would lose a cent. A NULL amount reads as 0.
            const auto cents = [&](int i) { return qRound64(rs.value(i).toString().toDouble() * 100); };
            out = figures(rs.value(0).toLongLong(), cents(1), cents(2));
        });
    }
    if (!out || corrected)
        return out;
    // The transmittal tables store the method code, but the form tables store Y or N: "E" becomes
    // "Y" and "P" becomes "N". "A" leaves the string empty, which drops the EFILE condition below.
    const QString efile = c.method == u"A"_s ? QString() : (c.method == u"E"_s ? u"Y"_s : u"N"_s);
    // The condition and its parameter depend on the same test, so the number of markers always
    // matches the number of values.
    out->printed
        = DbRoutines::scalar(u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ? AND COALESCE(PRINTED, 0) <> 0 "
                             "AND COALESCE(VOID, '') <> 'X'%2"_s.arg(vexa::db::quoteIdent(c.formKey),
                                 efile.isEmpty() ? QString() : u" AND EFILE = ?"_s),
            efile.isEmpty() ? QVariantList { *payer } : QVariantList { *payer, efile })
              .toLongLong();
    return out;
}

TransmittalText transmittalText(
    TransmittalChoice::Kind kind, bool corrected, const std::optional<TransmittalFigures>& figures)
{
    const bool w3 = kind == TransmittalChoice::Kind::W3;
    TransmittalText out;
    out.title = w3 ? u"W3 Information"_s : corrected ? u"1096 Corrected Info"_s : u"1096 Information"_s;
    if (!figures) {
        out.text = w3 ? u"No tax information for this payer!"_s
            : corrected
            ? u"No 1096 corrected tax information for this payer!"_s
            : u"No tax information for this payer!\r\nPlease select a proper tax form in order to display 1096 tax."_s;
        return out;
    }
    // A fixed locale makes the text independent of the machine's settings: 123456 cents shows as
    // $1,234.56.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    out.text = u"Total Forms Filed\n%1\n\nTotal Amount\n%2\n\nTotal Fed. Tax\n%3"_s.arg(figures->forms)
                   .arg(us.toCurrencyString(figures->amountCents / 100.0),
                       us.toCurrencyString(figures->federalTaxCents / 100.0));
    if (!corrected)
        out.text += u"\n\nTotal Forms Printed\n%1"_s.arg(figures->printed);
    return out;
}

} // namespace taxprint
