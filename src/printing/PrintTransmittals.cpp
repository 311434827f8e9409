#include "printing/modPrintStaging.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/Cents.h"
#include "forms/core/FormRegistry.h"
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
        u"UPDATE %1 SET %2 = substr(%3, 2, 3), %4 = substr(%3, -8), %5 = substr(%6, 2, 3), "
        "%7 = substr(%6, -8)"_s.arg(quoteIdent(table), quoteIdent(targets[0]), quoteIdent(phone),
            quoteIdent(targets[1]), quoteIdent(targets[2]), quoteIdent(fax), quoteIdent(targets[3])),
        label);
}

// The staged copy of a transmittal shows the apostrophes its stored rows keep as double quotes, in
// the columns its form says are stored by the apostrophe rule (names, address lines, contact, the
// W-3C's explanations); the stored rows stay as stored. Every staging of the print table ends with it,
// so each copy is turned once.
bool restoreApostrophes(const QString& key)
{
    const FormDescriptor* form = vexa::forms::findForm(key);
    if (!form)
        return false;
    vexa::db::Database& db = *dbObj().GetDBHandle();
    QStringList columns;
    for (const vexa::db::FieldDef& f : db.tableDef(form->printTable).Fields)
        if (form->restoresApostrophes(f.Name))
            columns << f.Name;
    if (columns.isEmpty())
        return true;
    QStringList selected, set;
    for (const QString& column : columns) {
        selected << quoteIdent(column);
        set << quoteIdent(column) + u" = ?"_s;
    }
    QList<QVariantList> restored;
    if (!DbRoutines::readSnap(
            u"SELECT %1, rowid FROM %2"_s.arg(selected.join(u", "_s), quoteIdent(form->printTable)), {},
            [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    QVariantList values;
                    bool changed = false;
                    for (int i = 0; i < columns.size(); ++i) {
                        QVariant value = rs.value(i);
                        if (value.typeId() == QMetaType::QString) {
                            const QString shown = form->printValue(columns[i], value.toString());
                            changed = changed || shown != value.toString();
                            value = shown;
                        }
                        values << value;
                    }
                    if (changed)
                        restored << (values << rs.value(int(columns.size())));
                }
            }))
        return false;
    const QString sql
        = u"UPDATE %1 SET %2 WHERE rowid = ?"_s.arg(quoteIdent(form->printTable), set.join(u", "_s));
    const QString label = u"Apostrophes %1"_s.arg(form->printTable);
    for (const QVariantList& values : restored)
        if (!execute(sql, label, values))
            return false;
    return true;
}

QString plain(qint64 cents)
{
    return vexa::forms::Cents::format(cents, vexa::forms::Cents::plain);
}

// The payer's [1096] row of the form type a printed 1096 takes its details from: the row of the
// method, for All the paper row, else the electronic one. Its parameters: the payer, then the two
// filing codes from detailsCodes.
QString detailsRow(const FormDescriptor& form)
{
    return u"SELECT rowid FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X' AND FILING IN (?, ?) "
           "ORDER BY FILING = 'P' DESC, rowid LIMIT 1"_s.arg(quoteIdent(form.key));
}

QVariantList detailsCodes(int payer, modW3::FilingMethod method)
{
    if (method == modW3::FilingMethod::All)
        return { payer, u"P"_s, u"E"_s };
    const QString code = modW3::filingCode(method);
    return { payer, code, code };
}

bool split1096Phones()
{
    return splitPhones(u"TempPrint1096"_s,
        { u"P_AREAPHONE"_s, u"P_PHONENUMBER"_s, u"P_AREAFAX"_s, u"P_FAXNUMBER"_s }, u"P_PHONE"_s, u"P_FAX"_s,
        u"UPDATE Info 1096"_s);
}

// The payer's stored rows of the form type that a 1096 of `method` prints, brought in step with the
// forms as the 1096 window brings them, so a row an earlier build stored, or one stored before its
// forms changed, never prints its old figures: the paper row, the electronic row, or both for All.
bool rebuildStored1096(int payer, const QString& key, modW3::FilingMethod method)
{
    using modW3::FilingMethod;
    const bool paper = method != FilingMethod::EFile;
    const bool efiled = method != FilingMethod::Paper;
    return (!paper || mod1096::BuildTemp1096(payer, key) != mod1096::StoreResult::Failed)
        && (!efiled || mod1096::Compute1096TotalsEfile(payer, key) != mod1096::StoreResult::Failed);
}

// The one row of a 1096 of chosen forms, written when the selection counts a form.
bool insertChosen1096(const FormDescriptor& form, int payer, const mod1096::Selection& selection)
{
    const vexa::transmittals::TotalsSpec spec = mod1096::Spec1096(form, selection);
    const vexa::transmittals::Totals totals = vexa::transmittals::computeTotals(spec, payer);
    if (!totals.ok)
        return false;
    if (totals[u"totCount"_s] == 0)
        return true;

    // The payer's names as the first counted form carries them; a form type without a second name
    // column prints none.
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString name2 = form.group1096.payerName + u"2"_s;
    QVariantList params;
    const QString first = u"SELECT %1, %2, %3 %4 ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER), ID_CLIENT, "
                          "rowid LIMIT 1"_s.arg(quoteIdent(form.group1096.payerName),
                              db.tableDef(form.table).field(name2) ? quoteIdent(name2) : u"''"_s,
                              quoteIdent(form.group1096.payerCityLine),
                              vexa::transmittals::selectionSql(spec, params, payer));
    QVariantList names;
    if (!DbRoutines::readSnap(first, params, [&](vexa::db::Recordset& rs) {
            if (!rs.Eof())
                names = { rs.value(0), rs.value(1), rs.value(2) };
        }))
        return false;
    QVariantList company;
    if (!DbRoutines::readSnap(u"SELECT COMP_ID, ADDRESS1, ADDRESS2, CONTACTNAME, EMAIL, TELEPHONE, E_SSN "
                              "FROM COMPANY WHERE COMPANYID = ?"_s,
            { payer }, [&](vexa::db::Recordset& rs) {
                for (int i = 0; !rs.Eof() && i < 7; ++i)
                    company << rs.value(i);
            }))
        return false;
    if (names.isEmpty() || company.isEmpty())
        return true;

    QStringList columns { u"COMPFEDID"_s, u"FEDERALID"_s, u"P_NAME"_s, u"P_NAME2"_s, u"P_ADDRLN1"_s,
        u"P_ADDRLN2"_s, u"P_CSZ"_s, u"P_CONTACT"_s, u"P_EMAIL"_s, u"P_PHONE"_s, u"P_SSN"_s, u"totCount"_s,
        u"FEDTAX"_s, u"TotalAmt"_s, u"CHKFINAL"_s };
    QVariantList values { payer, company[0], names[0], names[1], company[1], company[2], names[2], company[3],
        company[4], company[5], company[6], totals[u"totCount"_s], plain(totals[u"FEDTAX"_s]),
        plain(totals[u"TotalAmt"_s]), QString() };
    for (const FormDescriptor& f : vexa::forms::allForms()) {
        if (f.group1096.reported()) {
            columns << quoteIdent(f.key);
            values << (&f == &form ? u"X"_s : QString());
        }
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << u"?"_s;
    return execute(
        u"INSERT INTO TempPrint1096 (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s)),
        u"Create TempPrint1096"_s, values);
}

Status stageChosen1096(const Request1096& request, bool corrected)
{
    const auto payer = payerNumber(request.payerId);
    const FormDescriptor* form = mod1096::formOf1096(request.formKey);
    if (!payer || !form)
        return Status::BadKey;
    QList<std::pair<int, QString>> picked;
    for (const PrintKey& key : request.keys) {
        const auto persId = payerNumber(key.persId);
        const QString idClient = key.idClient.trimmed();
        if (!persId || idClient.isEmpty())
            return Status::BadKey;
        picked.append({ *persId, idClient });
    }
    mod1096::Selection selection;
    selection.finishedOnly = false;
    if (corrected) {
        selection.voidCounted = true;
        selection.correctedOnly = true;
    } else {
        if (picked.isEmpty())
            return Status::BadKey;
        selection.method = request.method;
    }
    if (!picked.isEmpty())
        selection.picked = picked;

    auto tx = dbObj().transaction();
    const QString details = corrected ? u"P_EMAIL = S.P_EMAIL, P_FAX = S.P_FAX, CHKFINAL = S.CHKFINAL"_s
                                      : u"P_EMAIL = S.P_EMAIL, P_FAX = S.P_FAX"_s;
    if (!execute(u"DELETE FROM TempPrint1096"_s, u"Clear off Print1096"_s)
        || !insertChosen1096(*form, *payer, selection)
        || !execute(u"UPDATE TempPrint1096 SET %1 FROM [1096] AS S WHERE S.rowid = (%2)"_s.arg(
                        details, detailsRow(*form)),
            u"UPDATE FAX T_1096"_s, detailsCodes(*payer, request.method))
        || !split1096Phones() || !restoreApostrophes(u"1096"_s))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

// One W-3 for both methods staged: the details of the paper row (else the e-file row), the figures of
// every form of the payer, as bringing both rows in step read them.
bool stageAllMethodsW3(int payer, const modW3::W3Figures& figures,
    const QList<std::pair<QString, QString>>& sickPay, const QString& label)
{
    if (!copyRows(u"TempPrintW3"_s, u"W3"_s, sickPay,
            u"rowid = (SELECT rowid FROM W3 WHERE COMPFEDID = ? AND FILING IN ('P', 'E') "
            "ORDER BY FILING = 'P' DESC, rowid LIMIT 1)"_s,
            { payer }, label))
        return false;
    const modW3::Totals& totals = figures.totals;
    QStringList set { u"TOT_FORMS = ?"_s };
    QVariantList values { totals[u"TOT_FORMS"_s] };
    for (const QString& column : modW3::w3AmountColumns()) {
        set << u"%1 = ?"_s.arg(quoteIdent(column == u"SICKPAYTX"_s ? u"SICKPAY"_s : column));
        values << vexa::transmittals::formatAmount(totals[column]);
    }
    // The hire wages are typed on the W-3 screen, not totalled: the stored rows' together.
    const QVariant hired = DbRoutines::scalar(
        u"SELECT COALESCE(SUM(CENTS(HIRE_WAGE)), 0) FROM W3 WHERE COMPFEDID = ? AND FILING IN ('P', 'E')"_s,
        { payer });
    if (!hired.isValid())
        return false;
    set << u"HIRE_WAGE = ?"_s;
    values << vexa::transmittals::formatAmount(hired.toLongLong());
    const bool one = figures.oneState;
    const modW3::W3StateLine& line = figures.formsLine;
    set << u"STATE_1 = ?, STATE_LN1 = ?, STATEWAGE = ?, STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ?"_s;
    values << (one ? line.state : QString()) << (one ? line.stateId : QString())
           << vexa::transmittals::formatAmount(line.stateWages)
           << vexa::transmittals::formatAmount(line.stateTax)
           << vexa::transmittals::formatAmount(line.localWages)
           << vexa::transmittals::formatAmount(line.localTax);
    return execute(u"UPDATE TempPrintW3 SET %1"_s.arg(set.join(u", "_s)), u"UPDATE All W3"_s, values);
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
    // The stored rows the W-3 prints follow the forms and the payer first, as the W-3 window brings
    // them: a row stored before its forms changed never prints its old figures, one whose forms are
    // gone prints none, and the contact is the one the last save stored, whichever row it went to. For
    // all methods both rows, whose details are the paper row's, and the figures their reads gave.
    std::optional<modW3::W3AllMethods> all;
    if (method == FilingMethod::All) {
        all = modW3::storeW3RowsOfAllMethods(*payer, state);
        if (!all || !stageAllMethodsW3(*payer, all->figures, sickPay, label))
            return Status::Failed;
    } else if (modW3::storeW3(*payer, method) == modW3::StoreResult::Failed
        || !copyRows(u"TempPrintW3"_s, u"W3"_s, sickPay, u"COMPFEDID = ? AND FILING = ?"_s,
            { *payer, modW3::filingCode(method) }, label)) {
        return Status::Failed;
    }
    if (!splitPhones(u"TempPrintW3"_s, { u"AREAPHONE"_s, u"PHONENUMBER"_s, u"AREAFAX"_s, u"FAXNUMBER"_s },
            u"PHONE"_s, u"FAX"_s, u"UPDATE Info W3"_s))
        return Status::Failed;
    if (!state.trimmed().isEmpty()) {
        const modW3::W3StateLine line = all ? all->stateLine : modW3::w3StateLine(*payer, method, state);
        if (!line.ok)
            return Status::Failed;
        if (!execute(u"UPDATE TempPrintW3 SET TOT_FORMS = ?, STATE_1 = ?, STATE_LN1 = ?, STATEWAGE = ?, "
                     "STATETAX = ?, LOCALWAGE = ?, LOCALTAX = ?"_s,
                u"UPDATE State Income W3"_s,
                { line.forms, line.state, line.stateId, plain(line.stateWages), plain(line.stateTax),
                    plain(line.localWages), plain(line.localTax) }))
            return Status::Failed;
    }
    if (!restoreApostrophes(u"W3"_s))
        return Status::Failed;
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
    if (!restoreApostrophes(u"W3C"_s))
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
    if (!execute(u"DELETE FROM TempPrint1096"_s, u"Delete TempPrint1096"_s)
        || !rebuildStored1096(*payer, form->key, method))
        return Status::Failed;
    if (!copyRows(u"TempPrint1096"_s, u"1096"_s, {}, u"rowid = (%1)"_s.arg(detailsRow(*form)),
            detailsCodes(*payer, method), u"Create TempPrint1096"_s))
        return Status::Failed;
    if (method == FilingMethod::All) {
        // One 1096 for both methods: the details row's contact, the figures of every filed form of
        // the type.
        const vexa::transmittals::Totals totals = vexa::transmittals::computeTotals(
            mod1096::Spec1096(*form, mod1096::filed(FilingMethod::All)), *payer);
        if (!totals.ok)
            return Status::Failed;
        if (!execute(u"UPDATE TempPrint1096 SET totCount = ?, FEDTAX = ?, TotalAmt = ?"_s,
                u"UPDATE All 1096"_s,
                { totals[u"totCount"_s],
                    vexa::forms::Cents::format(totals[u"FEDTAX"_s], vexa::forms::Cents::plain),
                    vexa::forms::Cents::format(totals[u"TotalAmt"_s], vexa::forms::Cents::plain) }))
            return Status::Failed;
    }
    if (!split1096Phones() || !restoreApostrophes(u"1096"_s))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

Status StagePayees1096(const Request1096& request)
{
    return stageChosen1096(request, false);
}

Status StageCorrected1096(const Request1096& request)
{
    return stageChosen1096(request, true);
}

} // namespace modPrintStaging
