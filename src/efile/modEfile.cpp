#include "efile/modEfile.h"

#include "common/DBObj.h"
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"
#include "platform/workbook/SheetTemplates.h"
#include "platform/workbook/WorkbookWriter.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace modEfile {

namespace {

using Key = std::pair<int, QString>;

// A step the command cannot go on from: the transaction is rolled back and `why` is the result.
struct Stop {
    QString why;
};

const QString kNothingPicked = u"Please select employee(s)/payee(s) to export."_s;
const QString kGone = u"A picked form is no longer there or was exported already. Refresh the list and "
                      "pick the forms again."_s;

Key keyOf(int persId, const QString& clientId)
{
    return { persId, vexa::vb::Trim(clientId) };
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

struct StagedForm {
    Key key;
    ExportRow row;
};

// The picked forms staged and fixed up, in the order they were picked; throws Stop when one of them
// is not a form of the payer waiting for export.
std::vector<StagedForm> stagePicked(const ExportPlan& plan, const Request& request)
{
    QHash<Key, int> picked; // to its place in the list
    QList<Key> order;
    for (const auto& [persId, clientId] : request.picked) {
        const Key k = keyOf(persId, clientId);
        if (!picked.contains(k)) {
            picked.insert(k, static_cast<int>(order.size()));
            order << k;
        }
    }

    auto rs = dbObj().GetDBHandle()->OpenRecordset(
        stagingSql(plan), vexa::db::dbOpenSnapshot, { request.companyId });
    // The statement names its columns as the plan and this function spell them.
    QHash<QString, int> field;
    for (int i = 0; i < rs->FieldCount(); ++i)
        field.insert(rs->Fields(i).Name(), i);
    const auto at = [&](const QString& name) { return rs->value(field.value(name, -1)); };

    std::vector<std::vector<StagedForm>> byPlace(static_cast<size_t>(order.size()));
    for (; !rs->Eof(); rs->MoveNext()) {
        const Key k = keyOf(at(u"PERSID"_s).toInt(), text(at(u"ID_CLIENT"_s)));
        const auto place = picked.constFind(k);
        if (place == picked.cend())
            continue;
        ExportRow row = stageRow(plan, at);
        Completion completion;
        if (at(u"C_FOUND"_s).toInt() != 0)
            completion.payer = PayerDetails { text(at(u"C_CITY"_s)), text(at(u"C_STATE"_s)),
                text(at(u"C_ZIP"_s)), text(at(u"C_TELEPHONE"_s)) };
        if (at(u"R_FOUND"_s).toInt() != 0)
            completion.recipient = RecipientDetails { text(at(u"R_ADDRESS1"_s)), text(at(u"R_ADDRESS2"_s)),
                text(at(u"R_CITY"_s)), text(at(u"R_STATE"_s)), text(at(u"R_ZIP"_s)) };
        if (plan.w2 && at(u"W3_FOUND"_s).toInt() != 0) {
            QHash<QString, QString> w3;
            for (const QString& c : payerKindColumns() + employerKindColumns())
                w3.insert(c, text(at(u"W3_"_s + c)));
            completion.w3 = w3;
        }
        fixUp(row, completion);
        byPlace[static_cast<size_t>(place.value())].push_back({ k, std::move(row) });
    }

    std::vector<StagedForm> staged;
    for (auto& forms : byPlace) {
        if (forms.empty())
            throw Stop { kGone };
        for (StagedForm& f : forms)
            staged.push_back(std::move(f));
    }
    return staged;
}

QString sheetText(const ExportRow& row, const QString& column)
{
    return row.value(column);
}

// This payer's rows of this file type in the recipient error list, replaced by `faults`.
void storeFaults(
    const ExportPlan& plan, int companyId, const std::vector<std::pair<const ExportRow*, QString>>& faults)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString fileType = errorFileType(plan.key);
    db.Execute(u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s, { companyId, fileType });
    for (const auto& [row, fault] : faults) {
        db.Execute(
            u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
            "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) "
            "VALUES (?, ?, ?, '', '', ?, ?, '', ?, ?, ?, ?, ?, ?, ?, '')"_s,
            { companyId, sheetText(*row, u"RFIN"_s), sheetText(*row, u"RNAME1"_s),
                sheetText(*row, u"RNAME2"_s), sheetText(*row, u"RADDRESS1"_s), sheetText(*row, u"RCITY"_s),
                sheetText(*row, u"RSTATE"_s), sheetText(*row, u"RZIP"_s), sheetText(*row, u"RPHONE"_s),
                sheetText(*row, u"RACCT"_s), fileType, fault });
    }
}

void createExportTableIfMissing(const ExportPlan& plan)
{
    if (!dbObj().TableExists(plan.form->exportTable) && !dbObj().createExportTable(plan.key))
        throw Stop { u"The export table could not be made."_s };
}

// The payer's transmittal rows of the form type, electronic first, then paper.
void recomputeTransmittals(const ExportPlan& plan, int companyId)
{
    if (plan.w2) {
        for (modW3::FilingMethod m : { modW3::FilingMethod::EFile, modW3::FilingMethod::Paper }) {
            if (modW3::storeW3(companyId, m) == modW3::StoreResult::Failed)
                throw Stop { u"The W-3 totals could not be brought up to date."_s };
        }
        return;
    }
    if (mod1096::Compute1096TotalsEfile(companyId, plan.key) == mod1096::StoreResult::Failed
        || mod1096::Compute1096TotalsPaper(companyId, plan.key) == mod1096::StoreResult::Failed)
        throw Stop { u"The 1096 totals could not be brought up to date."_s };
}

// Fills Export_<key> with the rows (one prepared insert), reads it back in table order into the
// workbook's one sheet and empties it again.
void writeThroughTable(
    const ExportPlan& plan, const std::vector<StagedForm>& staged, vexa::wb::WorkbookWriter& writer)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString table = vexa::db::quoteIdent(plan.form->exportTable);
    QStringList columns;
    QStringList marks;
    for (const auto& c : plan.layout->columns) {
        columns << vexa::db::quoteIdent(QString::fromLatin1(c.name));
        marks << u"?"_s;
    }
    db.Execute(u"DELETE FROM "_s + table);
    const QString insert = u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s
        + marks.join(u", "_s) + u')';
    for (const StagedForm& f : staged) {
        QVariantList values;
        values.reserve(f.row.values.size());
        for (const QString& v : f.row.values)
            values << v;
        db.Execute(insert, values);
    }

    const int sheet = vexa::wb::addExportSheet(writer, *plan.layout);
    auto rs
        = db.OpenRecordset(u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + table + u" ORDER BY rowid"_s,
            vexa::db::dbOpenSnapshot);
    int row = vexa::wb::layouts::kExportHeadingRows + 1;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = rs->value(c);
            if (!v.isNull() && !v.toString().isEmpty())
                writer.writeText(sheet, row, c + 1, v.toString());
        }
    }
    db.Execute(u"DELETE FROM "_s + table);
}

void markExported(const ExportPlan& plan, int companyId, const QList<Key>& keys, const QString& mark)
{
    vexa::db::Database& db = *dbObj().GetDBHandle();
    const QString sql = u"UPDATE "_s + vexa::db::quoteIdent(plan.form->table)
        + u" SET EFILE = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s;
    for (const Key& k : keys)
        db.Execute(sql, { mark, companyId, k.first, k.second });
}

void report(const Request& request, const QString& status)
{
    if (request.progress)
        request.progress(status);
}

Result failed(const QString& why)
{
    Result r;
    r.outcome = Result::Outcome::Failed;
    r.why = why;
    return r;
}

// The request's plan, or the reason it cannot run.
const ExportPlan* checkedPlan(const Request& request, QString& why)
{
    const ExportPlan* plan = exportPlan(request.formKey);
    if (!plan)
        why = u"Forms of the type \"%1\" are not exported for e-filing."_s.arg(request.formKey);
    else if (request.companyId <= 0)
        why = u"Please select a payer."_s;
    else if (request.picked.isEmpty())
        why = kNothingPicked;
    else if (!dbObj().isOpen())
        why = vexa::vb::VbError(91).description;
    return why.isEmpty() ? plan : nullptr;
}

} // namespace

QString errorFileType(const QString& formKey)
{
    const ExportPlan* plan = exportPlan(formKey);
    return plan ? QString(plan->form->exportTable).replace(u'_', u' ') : QString();
}

Result exportForms(const Request& request)
{
    QString why;
    const ExportPlan* plan = checkedPlan(request, why);
    if (!plan)
        return failed(why);
    try {
        report(request, u"Checking errors ..."_s);
        const std::vector<StagedForm> staged = stagePicked(*plan, request);
        std::vector<std::pair<const ExportRow*, QString>> faulty;
        Result result;
        for (const StagedForm& f : staged) {
            if (std::optional<QString> fault = rowFault(f.row)) {
                faulty.push_back({ &f.row, *fault });
                result.faults << AddressFault { f.key.first, f.key.second, f.row.value(u"RFIN"_s), *fault };
            }
        }
        if (!faulty.empty()) {
            auto tx = dbObj().transaction();
            storeFaults(*plan, request.companyId, faulty);
            if (!tx.commit())
                return failed(u"The error list could not be saved."_s);
            result.outcome = Result::Outcome::AddressFaults;
            return result;
        }

        const QString title = u"Create "_s + plan->key + u" Spreadsheet"_s;
        std::optional<QString> path = request.chooseFile ? request.chooseFile(title) : std::nullopt;
        if (!path || path->isEmpty()) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
        if (QFileInfo(*path).suffix().isEmpty())
            *path += u".xlsx"_s;

        report(request, u"Please wait ..."_s);
        auto tx = dbObj().transaction();
        storeFaults(*plan, request.companyId, {});
        createExportTableIfMissing(*plan);
        QList<Key> keys;
        for (const StagedForm& f : staged)
            keys << f.key;
        markExported(*plan, request.companyId, keys, u"Y"_s);
        recomputeTransmittals(*plan, request.companyId);
        try {
            vexa::wb::WorkbookWriter writer(*path);
            writeThroughTable(*plan, staged, writer);
            writer.save();
        } catch (const vexa::wb::WorkbookError& e) {
            tx.rollback();
            return failed(u"The file could not be written: "_s + e.message());
        }
        if (!tx.commit()) {
            // A workbook of forms the database does not hold as exported would be filed twice.
            QFile::remove(*path);
            return failed(u"The forms could not be marked exported: nothing was exported."_s);
        }
        result.outcome = Result::Outcome::Done;
        result.count = static_cast<int>(staged.size());
        result.path = *path;
        return result;
    } catch (const Stop& s) {
        return failed(s.why);
    } catch (const vexa::vb::VbError& e) {
        return failed(e.description);
    }
}

Result resetExported(const Request& request)
{
    QString why;
    const ExportPlan* plan = checkedPlan(request, why);
    if (!plan)
        return failed(why);
    try {
        auto tx = dbObj().transaction();
        vexa::db::Database& db = *dbObj().GetDBHandle();
        QList<Key> keys;
        for (const auto& [persId, clientId] : request.picked) {
            const Key k = keyOf(persId, clientId);
            auto rs = db.OpenRecordset(u"SELECT COUNT(*) FROM "_s + vexa::db::quoteIdent(plan->form->table)
                    + u" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s,
                vexa::db::dbOpenSnapshot, { request.companyId, k.first, k.second });
            if (rs->value(0).toInt() == 0)
                throw Stop {
                    u"A picked form is no longer there. Refresh the list and pick the forms again."_s
                };
            if (!keys.contains(k))
                keys << k;
        }
        markExported(*plan, request.companyId, keys, u"N"_s);
        recomputeTransmittals(*plan, request.companyId);
        if (!tx.commit())
            return failed(u"The exported marks could not be reset."_s);
        Result result;
        result.outcome = Result::Outcome::Done;
        result.count = static_cast<int>(keys.size());
        return result;
    } catch (const Stop& s) {
        return failed(s.why);
    } catch (const vexa::vb::VbError& e) {
        return failed(e.description);
    }
}

} // namespace modEfile
