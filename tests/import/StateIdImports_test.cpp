// A payer's state ID has one length wherever it goes: every box, sheet column and table column of one
// takes it, so the number the payer's state ID window stores (dashes and all) is imported from every
// workbook that carries one, and a longer cell is refused naming the length.
#include "FormImportSession.h"
#include "FormRows.h"
#include "support/ImportWorkbook.h"

#include "efile/ExportPlan.h"
#include "efile/modEfile.h"
#include "forms/records/PayerStateIDs.h"
#include "platform/workbook/Workbook.h"
#include "printing/modPrintStaging.h"

#include "forms/core/FormRegistry.h"
#include "forms/core/StateIdLength.h"
#include "import/ImportSheets.h"
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;
using vexa::forms::BoxKind;
using vexa::forms::FormDescriptor;
using vexa::forms::ImportMode;
using vexa::forms::stateIdLength;
using vexa::test::SheetRow;

namespace {

// A state line as its sheet gives it: the staging columns of its state code, its state ID and an
// amount of the line, and the form columns the ID is stored in.
struct SheetStateLine {
    QString state, stateId, amount;
    QString stateIdColumn;
};

QString stagingOf(const FormDescriptor& form, const QString& formColumn)
{
    for (const vexa::forms::StagedColumn& c : form.appendFormColumns)
        if (formColumn.compare(QLatin1StringView(c.form), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.staging);
    return {};
}

QString headingOf(const FormDescriptor& form, const QString& staging)
{
    for (const vexa::wb::layouts::ImportColumn& c : form.appendGroup.columns)
        if (staging == QLatin1StringView(c.name))
            return QString::fromUtf8(c.heading);
    return {};
}

// Every state line a form's workbook fills: the family's state lines, and the W-2C's previously
// reported and correct lines.
std::vector<SheetStateLine> sheetStateLines(const FormDescriptor& form)
{
    std::vector<SheetStateLine> lines;
    for (const vexa::forms::StateLine& line : form.stateLines) {
        const QString amount = !line.tax.isEmpty() ? line.tax : line.income;
        SheetStateLine s { stagingOf(form, line.state), stagingOf(form, line.stateId),
            amount.isEmpty() ? QString() : stagingOf(form, amount), line.stateId };
        if (!s.state.isEmpty() && !s.stateId.isEmpty())
            lines.push_back(s);
    }
    if (form.key == u"W2C") {
        for (const QString& n : { u"1"_s, u"2"_s }) {
            lines.push_back(
                { u"PRE_STATE"_s + n, u"PRE_ST_ID"_s + n, u"PRE_ST_TAX"_s + n, u"STATE_LN"_s + n });
            lines.push_back(
                { u"CORR_STATE"_s + n, u"CORR_ST_ID"_s + n, u"CORR_ST_TAX"_s + n, u"CORR_STATE_LN"_s + n });
        }
    }
    return lines;
}

class StateIdImport : public vexa::test::FormImportSession {
protected:
    QStringList import(const FormDescriptor& form, const QList<SheetRow>& sheetRows)
    {
        importSheet(form.key, QString::fromUtf8(form.appendGroup.entry), ImportMode::Overwrite, sheetRows,
            form.key == u"W2C" ? u"2013"_s : QString());
        return errorList(1, form.appendRules.fileType(form.key));
    }
    // A row of the form's sheet its import takes, with an SSN of the 809-72 series, and the given
    // cells.
    static SheetRow recipient(const FormDescriptor& form, int n, const QString& last, const SheetRow& cells)
    {
        return vexa::test::importableRow(form, u"809-72-%1"_s.arg(n, 4, 10, QLatin1Char('0')), last, true)
            + cells;
    }
};

// Every state ID box, the sheet column that fills it, the column that keeps it and the payer's own
// StateID column and sheet have the one length.
TEST_F(StateIdImport, EveryBoxSheetAndColumnOfAStateIdTakesItsOneLength)
{
    const auto declared = [this](const QString& table, const QString& column) {
        const vexa::db::FieldDef* f = handle().tableDef(table).field(column);
        return f ? f->Size : -1;
    };
    EXPECT_EQ(declared(u"StateID"_s, u"StateID"_s), stateIdLength);
    bool stateIdSheet = false;
    for (const vexa::wb::layouts::ImportLayout& sheet : vexa::imports::listTemplates())
        for (const vexa::wb::layouts::ImportColumn& c : sheet.columns)
            if (qstrcmp(sheet.sheet, "StateID") == 0 && qstrcmp(c.name, "StateID") == 0) {
                EXPECT_EQ(c.width, stateIdLength);
                stateIdSheet = true;
            }
    EXPECT_TRUE(stateIdSheet);
    int boxes = 0;
    for (const FormDescriptor& entry : vexa::forms::allForms())
        for (const vexa::forms::Box& box : entry.boxes) {
            const FormDescriptor* form = &entry;
            if (box.kind != BoxKind::StateId)
                continue;
            SCOPED_TRACE((form->key + u' ' + box.column).toStdString());
            ++boxes;
            EXPECT_EQ(box.maxLength, stateIdLength);
            EXPECT_EQ(declared(form->table, box.column), stateIdLength);
            if (const QString staged = stagingOf(*form, box.column); !staged.isEmpty())
                for (const vexa::wb::layouts::ImportColumn& c : form->appendGroup.columns)
                    if (staged == QLatin1StringView(c.name)) {
                        EXPECT_EQ(c.width, stateIdLength) << c.heading;
                    }
        }
    EXPECT_GT(boxes, 0);
}

// The number the payer's state ID window takes, at 17 characters with its dashes and at its whole
// length, is stored from every workbook with a state line, on each of its lines, as the cell gives
// it; one character more keeps the row out, named with the length.
TEST_F(StateIdImport, TheNumberThePayerWindowStoresImportsOnEveryLineOfEveryWorkbook)
{
    const QString typed = u"036-1234567890-02"_s;
    const QString whole = u"12345-67890-1234-567"_s;
    ASSERT_EQ(whole.size(), stateIdLength);
    const QString longer = whole + u'8';
    QStringList withStateIds, imported;
    for (const FormDescriptor& entry : vexa::forms::allForms()) {
        const FormDescriptor* form = &entry;
        if (!form->appendGroup.entry)
            continue;
        if (std::any_of(form->boxes.cbegin(), form->boxes.cend(),
                [](const vexa::forms::Box& b) { return b.kind == BoxKind::StateId; }))
            withStateIds << form->key;
        for (const SheetStateLine& line : sheetStateLines(*form)) {
            SCOPED_TRACE((form->key + u' ' + line.stateId).toStdString());
            const auto cells = [&](const QString& id) {
                SheetRow r { { line.state, u"IL"_s }, { line.stateId, id } };
                if (!line.amount.isEmpty())
                    r += SheetRow { { line.amount, 25.0 } };
                return r;
            };
            const QStringList errors = import(*form,
                { recipient(*form, 1, u"Typed"_s, cells(typed)),
                    recipient(*form, 2, u"Whole"_s, cells(whole)),
                    recipient(*form, 3, u"Longer"_s, cells(longer)) });
            const QString note = u"809-72-0003|Longer|Too long: %1 (at most %2 characters)"_s.arg(
                headingOf(*form, line.stateId), QString::number(stateIdLength));
            EXPECT_TRUE(errors.contains(note)) << errors.join(u'\n').toStdString();
            EXPECT_EQ(rows(u"SELECT %1 FROM [%2] WHERE COMPFEDID = 1 ORDER BY %1"_s.arg(
                          line.stateIdColumn, form->table)),
                (QStringList { typed, whole }))
                << errors.join(u'\n').toStdString();
            if (!imported.contains(form->key))
                imported << form->key;
        }
    }
    // every workbook with a state ID column
    EXPECT_EQ(imported, withStateIds);
}

} // namespace

namespace {

// The texts of every row of a table (or view), each row's columns in one list.
QList<QStringList> tableRows(vexa::db::Database& db, const QString& table)
{
    QList<QStringList> out;
    auto rs = db.OpenRecordset(u"SELECT * FROM [%1]"_s.arg(table), vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row << rs->value(i).toString();
        out << row;
    }
    return out;
}

bool anyRowHolds(const QList<QStringList>& rows, const QString& value)
{
    return std::any_of(rows.cbegin(), rows.cend(), [&](const QStringList& r) { return r.contains(value); });
}

class StateIdTravels : public StateIdImport {
protected:
    // The (PERSID, ID_CLIENT) of the payer's forms of a form type, by PERSID.
    QList<std::pair<int, QString>> stored(const FormDescriptor& form)
    {
        QList<std::pair<int, QString>> keys;
        auto rs = handle().OpenRecordset(
            u"SELECT PERSID, ID_CLIENT FROM [%1] WHERE COMPFEDID = 1 ORDER BY PERSID"_s.arg(form.table),
            vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            keys.append({ rs->value(0).toInt(), rs->value(1).toString() });
        return keys;
    }
};

// A state ID of the whole length, with dashes and without, imported on each state line of every
// workbook, is copied whole into the print table and the e-file workbook; the W-3 and W-3C print the
// payer's number of that length whole.
TEST_F(StateIdTravels, AStateIdOfTheWholeLengthIsPrintedAndEfiledWhole)
{
    const QStringList ids { u"036-12345678901-0205"_s, u"03612345678901020599"_s };
    for (const QString& id : ids)
        ASSERT_EQ(id.size(), stateIdLength);
    const QStringList exportable = modEfile::exportKeys();
    QStringList efiled;
    int lines = 0;
    for (const FormDescriptor& entry : vexa::forms::allForms()) {
        const FormDescriptor* form = &entry;
        if (!form->appendGroup.entry)
            continue;
        for (const SheetStateLine& line : sheetStateLines(*form)) {
            SCOPED_TRACE((form->key + u' ' + line.stateId).toStdString());
            ++lines;
            QList<SheetRow> sheet;
            for (int n = 0; n < ids.size(); ++n) {
                SheetRow r { { line.state, u"IL"_s }, { line.stateId, ids[n] } };
                if (!line.amount.isEmpty())
                    r += SheetRow { { line.amount, 25.0 } };
                sheet << recipient(*form, n + 1, u"Whole"_s + QString::number(n), r);
            }
            const QStringList errors = import(*form, sheet);
            ASSERT_EQ(rows(u"SELECT %1 FROM [%2] WHERE COMPFEDID = 1 ORDER BY PERSID"_s.arg(
                          line.stateIdColumn, form->table)),
                ids)
                << errors.join(u'\n').toStdString();
            const QList<std::pair<int, QString>> keys = stored(*form);

            if (!form->printTable.isEmpty()) {
                QList<modPrintStaging::PrintKey> chosen;
                for (const auto& [persId, idClient] : keys)
                    chosen << modPrintStaging::PrintKey { QString::number(persId), idClient };
                ASSERT_EQ(modPrintStaging::StageChosen(*form, u"1"_s, chosen, false),
                    modPrintStaging::Status::Done);
                const QList<QStringList> printed = tableRows(handle(), form->printTable);
                for (const QString& id : ids)
                    EXPECT_TRUE(anyRowHolds(printed, id)) << "print " << id.toStdString();
            }

            // The upload takes the first state line of a form; the second is filed on paper.
            if (exportable.contains(form->key)
                && modEfile::exportPlan(form->key)->formColumns().contains(
                    line.stateIdColumn, Qt::CaseInsensitive)) {
                efiled << form->key;
                const QString path = filePath(u"upload-"_s + form->key + u".xlsx"_s);
                modEfile::Request r;
                r.companyId = 1;
                r.formKey = form->key;
                r.picked = keys;
                r.chooseFile = [&](const QString&) { return std::optional<QString>(path); };
                const modEfile::Result done = modEfile::exportForms(r);
                QStringList faults;
                for (const modEfile::AddressFault& f : done.faults)
                    faults << f.text;
                ASSERT_EQ(done.outcome, modEfile::Result::Outcome::Done)
                    << done.why.toStdString() << faults.join(u'\n').toStdString();
                const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
                const modEfile::ExportPlan& plan = *modEfile::exportPlan(form->key);
                const vexa::wb::Sheet& s = book.sheet(QString::fromUtf8(plan.layout->sheet));
                QList<QStringList> filed;
                for (int row = 1; row <= vexa::wb::layouts::kExportHeadingRows + 4; ++row) {
                    QStringList cells;
                    for (int c = 1; c <= int(plan.layout->columns.size()); ++c)
                        cells << s.text(row, c);
                    filed << cells;
                }
                for (const QString& id : ids)
                    EXPECT_TRUE(anyRowHolds(filed, id)) << "e-file " << id.toStdString();
            }
        }
    }
    EXPECT_GT(lines, 0);
    efiled.sort();
    QStringList withUpload;
    for (const QString& key : exportable)
        if (vexa::forms::findForm(key)->appendGroup.entry && !vexa::forms::findForm(key)->stateLines.empty())
            withUpload << key;
    withUpload.sort();
    EXPECT_EQ(efiled, withUpload);
}

// The W-3 and W-3C print the payer's state ID of the whole length whole, as the payer's state ID
// window saves it, and the W-3C the number the imported W-2C reported before, also whole.
TEST_F(StateIdTravels, TheTransmittalsPrintAStateIdOfTheWholeLengthWhole)
{
    const QString payerId = u"036-12345678901-0205"_s;
    const QString reported = u"03612345678901020599"_s;
    ASSERT_TRUE(modCompany::insertStateId(u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, u"WI"_s, payerId));
    const FormDescriptor& w2 = *vexa::forms::findForm(u"W2"_s);
    const FormDescriptor& w2c = *vexa::forms::findForm(u"W2C"_s);
    import(w2, { recipient(w2, 1, u"Wages"_s, { { u"STATE_1"_s, u"WI"_s }, { u"STATE_ID1"_s, payerId }, {
                                                   u"STATE_WAGE_1"_s,
                                                   25.0
                                               } }) });
    import(w2c,
        { recipient(w2c, 2, u"Corrected"_s,
            { { u"PRE_STATE1"_s, u"WI"_s }, { u"PRE_ST_ID1"_s, reported }, { u"PRE_ST_TAX1"_s, 10.0 },
                { u"CORR_STATE1"_s, u"WI"_s }, { u"CORR_ST_ID1"_s, payerId },
                { u"CORR_ST_TAX1"_s,
                    12.0 } }) });
    const QString year = rows(u"SELECT YR_CORR FROM W2C WHERE COMPFEDID = 1"_s).value(0);
    ASSERT_FALSE(year.isEmpty());
    // The payer's transmittal rows, where the demonstration file has none.
    exec(u"INSERT INTO W3 (COMPFEDID, FILING) SELECT 1, 'P' WHERE NOT EXISTS (SELECT 1 FROM W3 WHERE "
         "COMPFEDID = 1)"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR) SELECT 1, ?1 WHERE NOT EXISTS (SELECT 1 FROM W3C WHERE "
         "COMPFEDID = 1 AND YR_CORR = ?1)"_s,
        { year });

    ASSERT_EQ(modPrintStaging::StagePrintW3(u"1"_s, modW3::FilingMethod::All, u"WI"_s),
        modPrintStaging::Status::Done);
    EXPECT_TRUE(anyRowHolds(tableRows(handle(), u"TempPrintW3"_s), payerId));
    ASSERT_EQ(modPrintStaging::StagePrintW3C(u"1"_s, year, u"WI"_s), modPrintStaging::Status::Done);
    EXPECT_EQ(rows(u"SELECT E_ID_LN1 || '|' || INCOR_STATE_ID FROM TempPrintW3C"_s),
        QStringList { payerId + u'|' + reported });
}

} // namespace
