/*
 * Builds and runs the SQL that fills, numbers, marks, counts and empties print tables, taking
 * table and column names from a form descriptor. Staging checks the keys, plans the columns from
 * the open database, reads the payer's finished forms once and inserts the chosen ones row by row.
 * SLOT is the state the steps share: the second-form row, the staged forms and the added rows draw
 * numbers from separate ranges, and the sorted view orders by those ranges before any sort choice.
 * Compound operations open a transaction that the operations they call join, so an early return
 * undoes the whole.
 */
#include "printing/modPrintStaging.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AddressReader.h"
#include "platform/db/TableDef.h"

#include <QHash>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;
using vexa::db::quoteIdent;
using vexa::forms::PrintGroup;

namespace modPrintStaging {

namespace {

// A whole number above zero, blanks and tabs around it allowed; nullopt for anything else.
std::optional<qint64> positiveNumber(const QString& text)
{
    // A number too large for 64 bits also clears ok, so it is refused like "12a", "0" or "-5".
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

// Transmittals are excluded even when their descriptor names a print table, because that is a work
// table with no chosen forms to copy.
bool hasPrintTable(const FormDescriptor& form)
{
    return !form.transmittal && !form.printTable.isEmpty();
}

struct CheckedKey {
    qint64 persId = 0;
    QString idClient;
};

// The keys as numbers and trimmed texts; nullopt when one of them (or the payer) names nothing.
std::optional<QList<CheckedKey>> checkedKeys(
    const QString& payerId, const QList<PrintKey>& keys, qint64& payer)
{
    // All or nothing: with five keys of which the third has a blank ID_CLIENT, the caller gets
    // nullopt and none is handled. An empty key list is valid and gives an empty list. Order and
    // duplicates are kept, since staging depends on both.
    const auto p = positiveNumber(payerId);
    if (!p)
        return std::nullopt;
    payer = *p;
    QList<CheckedKey> checked;
    for (const PrintKey& key : keys) {
        const auto persId = positiveNumber(key.persId);
        const QString idClient = key.idClient.trimmed();
        if (!persId || idClient.isEmpty())
            return std::nullopt;
        checked.append({ *persId, idClient });
    }
    return checked;
}

// The same for a request on the form's print table: nullopt also when the form has none.
std::optional<QList<CheckedKey>> checkedRequest(
    const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys, qint64& payer)
{
    if (!hasPrintTable(form))
        return std::nullopt;
    return checkedKeys(payerId, keys, payer);
}

// Read from the open database at each call, so a column present in both the form table and the
// print table is copied without being listed in code.
QStringList columnsOf(const QString& table)
{
    QStringList names;
    for (const vexa::db::FieldDef& f : dbObj().GetDBHandle()->tableDef(table).Fields)
        names << f.Name;
    return names;
}

// SQLite compares column names without regard to case, so names from descriptors and from the
// schema are matched the same way.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The print table's column a form column lands in (the W-2's names stand in EE_FIRST, EE_LAST).
QString printColumnOf(const FormDescriptor& form, const QString& formColumn)
{
    for (const auto& [printColumn, source] : form.print.renamed)
        if (sameName(source, formColumn))
            return printColumn;
    return formColumn;
}

QString finishedCondition(const FormDescriptor& form)
{
    // The text is joined with AND into a larger WHERE, so a type without a finished mark yields
    // the always-true "1" rather than an empty string. Under Flag a NULL counts as not finished.
    switch (form.print.finished) {
    case PrintGroup::Finished::Flag:
        return u"COALESCE(%1, 0) <> 0"_s.arg(quoteIdent(form.party.finished));
    case PrintGroup::Finished::YearX:
        return quoteIdent(form.party.finished) + u" = 'X'"_s;
    case PrintGroup::Finished::Any:
        break;
    }
    return u"1"_s;
}

// The parameters are, in order, the fallback for an empty phase, the phase's first number and its
// end, which is excluded. MAX over no rows is NULL, hence the COALESCE.
QString nextSlotSql(const FormDescriptor& form)
{
    return u"SELECT COALESCE(MAX([SLOT]), ?) FROM %1 WHERE [SLOT] >= ? AND [SLOT] < ?"_s.arg(
        quoteIdent(form.printTable));
}

QString markSql(const FormDescriptor& form)
{
    // The three keys can match several rows, such as the state lines of one form; all of them take
    // the mark.
    return u"UPDATE %1 SET PRINTED = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s.arg(
        quoteIdent(form.table));
}

QString numberAddedSql(const FormDescriptor& form)
{
    // Adding rowid gives each unnumbered row a different number above those already in the phase.
    // With no numbered added row, a totals row with rowid 7 gets 2,000,000,007.
    const QString table = quoteIdent(form.printTable);
    return u"UPDATE %1 SET [SLOT] = (SELECT COALESCE(MAX([SLOT]), ?) FROM %1 WHERE [SLOT] >= ?) + rowid "
           "WHERE [SLOT] IS NULL"_s.arg(table);
}

// The next SLOT of a phase: one above the highest number the phase has given, else its base.
std::optional<qint64> nextSlot(const FormDescriptor& form, qint64 base, qint64 end)
{
    // Passing base - 1 as the fallback makes an empty phase start exactly at its base: for forms,
    // 999,999,999 + 1 = 1,000,000,000. Since COALESCE rules out NULL, an invalid value here means
    // the query failed.
    const QVariant highest = DbRoutines::scalar(nextSlotSql(form), { base - 1, base, end });
    if (!highest.isValid())
        return std::nullopt;
    return highest.toLongLong() + 1;
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << quoteIdent(c);
        marks << u"?"_s;
    }
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        quoteIdent(table), quoted.join(u", "_s), marks.join(u", "_s));
}

// What StagePrint reads and writes for a form type: the print columns the form table fills (by name
// or by the form's renaming), and the form columns read for them followed by the keys and the TIN. A
// state line is copied as it is stored, as the e-file writes it: a line with a number or an income
// but no state tax prints them.
struct CopyPlan {
    // Form columns, in the same order as the leading columns of the insert; a row's values are
    // passed on by position.
    QStringList sources;
    QStringList read;
    QString select;
    QString insert;
};

// A form whose screen has no box for the recipient's second name line holds it only as the
// recipient's last save elsewhere wrote it: a form added since prints the recipient's own.
bool keepsName2InPerson(const FormDescriptor& form, const QString& column)
{
    // All three conditions are needed: the screen has no second name box, the form type has such a
    // column, and this is that column.
    return !form.showsName2() && !form.party.name2.isEmpty() && sameName(column, form.party.name2);
}

QString personName2(const FormDescriptor& form)
{
    // PERSON's value wins whenever it is not NULL, even if it is empty text; the form's own column
    // is used when the recipient has no PERSON row or a NULL there.
    const QString table = quoteIdent(form.table);
    return u"COALESCE((SELECT [NAME2] FROM [PERSON] WHERE [PERSON].[COMPANYID] = %1.[COMPFEDID] "
           "AND [PERSON].[PERSID] = %1.[PERSID] LIMIT 1), %1.%2)"_s.arg(table, quoteIdent(form.party.name2));
}

CopyPlan copyPlan(const FormDescriptor& form)
{
    CopyPlan plan;
    const QStringList formColumns = columnsOf(form.table);
    QStringList printColumns;
    for (const QString& column : columnsOf(form.printTable)) {
        // The insert appends these two columns itself, because their values are computed. Planning
        // them here as well would name them twice in one INSERT.
        if (sameName(column, u"SLOT"_s) || sameName(column, form.party.printFullName))
            continue;
        QString source;
        for (const auto& [printColumn, from] : form.print.renamed)
            if (sameName(printColumn, column))
                source = from;
        // A renaming takes precedence over a form column of the same name. A print column with
        // neither source is left out of the insert and gets the table's default.
        if (source.isEmpty() && formColumns.contains(column, Qt::CaseInsensitive))
            source = column;
        if (!source.isEmpty()) {
            printColumns << column;
            plan.sources << source;
        }
    }
    plan.read = plan.sources;
    // These three follow the copied columns, and StagePrint finds them by offset: with 40 sources,
    // PERSID is at 40, ID_CLIENT at 41 and the TIN at 42. Changing their order means changing
    // those offsets.
    plan.read << u"PERSID"_s << u"ID_CLIENT"_s << form.party.tinColumn;
    const QString table = quoteIdent(form.table);
    QStringList selected;
    for (const QString& c : plan.read)
        selected << (keepsName2InPerson(form, c) ? personName2(form) : table + u'.' + quoteIdent(c));
    // Ordering by rowid keeps several rows of one form in their stored order when they are staged.
    plan.select = u"SELECT %1 FROM %2 WHERE COMPFEDID = ? AND %3 ORDER BY rowid"_s.arg(
        selected.join(u", "_s), table, finishedCondition(form));
    plan.insert
        = insertSql(form.printTable, printColumns + QStringList { form.party.printFullName, u"SLOT"_s });
    return plan;
}

// The columns and values of a filler row (without its SLOT).
std::pair<QStringList, QVariantList> fillerRow(const FormDescriptor& form, Filler filler)
{
    // Columns and values are appended in step, so both lists must stay the same length and order.
    // The name columns go through the form's renaming because the row is written to the print
    // table, not the form table.
    const vexa::forms::PartyColumns& p = form.party;
    const bool second = filler == Filler::SecondForm;
    const QString name = second ? u" "_s : u"ZZZ"_s;
    QStringList columns { p.voidMark, printColumnOf(form, p.firstName), printColumnOf(form, p.lastName) };
    QVariantList values { u"X"_s, name, name };
    if (!p.name2.isEmpty()) {
        columns << p.name2;
        values << name;
    }
    // The second-form row carries no account, TIN or ID_CLIENT. The void fillers carry a TIN
    // starting with "ZEB", the prefix truncatedTin blanks.
    if (!second) {
        if (!p.account.isEmpty()) {
            columns << p.account;
            values << u"ZZZZZZZZZZ"_s;
        }
        columns << p.tinColumn << u"ID_CLIENT"_s;
        values << u"ZEB"_s << (filler == Filler::Void98 ? u"98"_s : u"99"_s);
    }
    return { columns, values };
}

Status setMark(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys, int mark,
    const QString& label)
{
    qint64 payer = 0;
    const auto checked = checkedRequest(form, payerId, keys, payer);
    if (!checked)
        return Status::BadKey;
    // Leaving the loop on a failure drops the transaction without a commit, so marks already set
    // for earlier keys are undone too. An empty key list passes the check and ends as Done with
    // nothing changed.
    auto tx = dbObj().transaction();
    const QString sql = markSql(form);
    for (const CheckedKey& key : *checked)
        if (dbObj().Execute(sql, label, { mark, payer, key.persId, key.idClient }))
            return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

Status run(const QString& sql, const QString& label, const QVariantList& params = {})
{
    auto tx = dbObj().transaction();
    if (dbObj().Execute(sql, label, params))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

std::optional<int> countRows(const FormDescriptor& form, const QString& where = {})
{
    // Only the table name is required, not hasPrintTable, so a transmittal's work table can be
    // counted as well.
    if (form.printTable.isEmpty())
        return std::nullopt;
    const QVariant n
        = DbRoutines::scalar(u"SELECT COUNT(*) FROM %1%2"_s.arg(quoteIdent(form.printTable), where));
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

QString sortedViewName(const FormDescriptor& form)
{
    return u"TempPrint"_s + form.printSuffix;
}

} // namespace

QString truncatedTin(const QString& tin)
{
    // This test comes before the length tests, so a filler TIN of any length prints blank. After
    // it, length alone tells the kinds apart: "12-3456789" has 10 characters and is returned
    // whole, "123-45-6789" has 11 and becomes "***-**-6789", and nine digits without dashes give
    // empty text.
    if (tin.startsWith(u"ZEB"_s))
        return u" "_s;
    if (tin.size() == 10)
        return tin.startsWith(u"00"_s) ? u" "_s : tin;
    if (tin.size() == 11)
        return tin.startsWith(u"000"_s) ? u" "_s : u"***-**-"_s + tin.right(4);
    return {};
}

Status StagePrint(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys)
{
    qint64 payer = 0;
    const auto checked = checkedRequest(form, payerId, keys, payer);
    if (!checked)
        return Status::BadKey;
    auto tx = dbObj().transaction();

    const CopyPlan plan = copyPlan(form);
    const QStringList& sources = plan.sources;
    const QStringList& read = plan.read;
    const int keyAt = int(sources.size());
    int cityLineAt = -1;
    for (int i = 0; i < sources.size(); ++i)
        if (!form.party.cityLine.isEmpty() && sameName(sources[i], form.party.cityLine))
            cityLineAt = i;

    // The payer's finished forms are read once and indexed by PERSID and ID_CLIENT. Each key maps
    // to a list of row numbers, because one form may be stored in several rows.
    QList<QVariantList> rows;
    QHash<QPair<qint64, QString>, QList<int>> byKey;
    const bool opened = DbRoutines::readSnap(plan.select, { payer }, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList row;
            for (int i = 0; i < read.size(); ++i)
                row << rs.value(i);
            byKey[{ row[keyAt].toLongLong(), row[keyAt + 1].toString() }] << int(rows.size());
            rows << row;
        }
    });
    if (!opened)
        return Status::Failed;

    // The number is fetched once and then counted up in memory. Three rows staged into an empty
    // table get 1,000,000,000 to 1,000,000,002, and a later call without clearing continues at
    // 1,000,000,003.
    auto slot = nextSlot(form, formSlots, addedSlots);
    if (!slot)
        return Status::Failed;
    const QString& sql = plan.insert;
    const QString label = u"Create %1"_s.arg(form.printTable);
    // The outer loop follows the caller's keys, not the stored order, so SLOT records the order in
    // which the forms were chosen.
    for (const CheckedKey& key : *checked) {
        for (int r : byKey.value({ key.persId, key.idClient })) {
            const QVariantList& stored = rows[r];
            // Only the copied columns are taken; the keys and TIN read after them serve lookup and
            // truncation. Text goes through printValue under its form column name, not its print
            // column name, and values not held as text are inserted as read.
            QVariantList values = stored.mid(0, keyAt);
            for (int i = 0; i < values.size(); ++i)
                if (values[i].typeId() == QMetaType::QString)
                    values[i] = form.printValue(sources[i], values[i].toString());
            // A recipient's line that holds no address (an import's ",") prints as none.
            if (cityLineAt >= 0 && values[cityLineAt].typeId() == QMetaType::QString)
                values[cityLineAt] = vexa::forms::CityLineReader::shown(values[cityLineAt].toString());
            // These two must come last and in this order, matching the full-name column and SLOT
            // that copyPlan puts at the end of the insert.
            values << truncatedTin(stored[keyAt + 2].toString()) << (*slot)++;
            if (dbObj().Execute(sql, label, values))
                return Status::Failed;
        }
    }
    return tx.commit() ? Status::Done : Status::Failed;
}

Status StageChosen(
    const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys, bool secondForm)
{
    qint64 payer = 0;
    // Checked before the table is emptied, so a bad key leaves the previous staging in place.
    // StagePrint repeats the check for its own callers.
    if (!checkedRequest(form, payerId, keys, payer))
        return Status::BadKey;
    auto tx = dbObj().transaction();
    if (ClearPrintTable(form) != Status::Done)
        return Status::Failed;
    // The form type is tested here because InsertVoid answers BadKey for a type without this row,
    // which would turn the whole staging into Failed. For such a type the request is simply
    // ignored.
    if (secondForm && keys.size() == 1 && form.print.fillers == PrintGroup::Fillers::TwoUp
        && InsertVoid(form, Filler::SecondForm) != Status::Done)
        return Status::Failed;
    if (StagePrint(form, payerId, keys) != Status::Done)
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

Status SetPrinted(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys)
{
    return setMark(form, payerId, keys, -1, u"SetPrinted %1"_s.arg(form.printSuffix));
}

Status ResetPrinted(const FormDescriptor& form, const QString& payerId, const QList<PrintKey>& keys)
{
    return setMark(form, payerId, keys, 0, u"ResetPrinted %1"_s.arg(form.printSuffix));
}

Status InsertVoid(const FormDescriptor& form, Filler filler)
{
    const PrintGroup::Fillers kind = form.print.fillers;
    // The second-form row needs a 2-up type and Void98 a 3-up type, while Void99 is accepted for
    // every type that has fillers at all.
    const bool offered = filler == Filler::SecondForm ? kind == PrintGroup::Fillers::TwoUp
        : filler == Filler::Void98                    ? kind == PrintGroup::Fillers::ThreeUp
                                                      : kind != PrintGroup::Fillers::None;
    if (!offered || !hasPrintTable(form))
        return Status::BadKey;
    const bool second = filler == Filler::SecondForm;
    auto [columns, values] = fillerRow(form, filler);
    auto tx = dbObj().transaction();
    // The second-form row is numbered from 1, below every staged form. Voids continue after
    // whatever was added last: in a table without added rows, Void98 gets 2,000,000,000 and a
    // Void99 after it 2,000,000,001.
    const auto slot
        = second ? nextSlot(form, secondFormSlots, formSlots) : nextSlot(form, addedSlots, INT64_MAX);
    if (!slot)
        return Status::Failed;
    columns << u"SLOT"_s;
    values << *slot;
    if (dbObj().Execute(
            insertSql(form.printTable, columns), u"Insert Void%1"_s.arg(form.printSuffix), values))
        return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

Status ClearPrintTable(const FormDescriptor& form)
{
    // Weaker than hasPrintTable on purpose of use: a transmittal's work table may be emptied
    // through this call, while ClearPrintTables filters transmittals out itself.
    if (form.printTable.isEmpty())
        return Status::BadKey;
    return run(u"DELETE FROM %1"_s.arg(quoteIdent(form.printTable)), u"%1.Delete"_s.arg(form.key));
}

Status ClearPrintTables()
{
    // One transaction spans all form types, so a failure on a later table also restores those
    // already emptied.
    auto tx = dbObj().transaction();
    for (const FormDescriptor& form : vexa::forms::allForms())
        if (hasPrintTable(form) && ClearPrintTable(form) != Status::Done)
            return Status::Failed;
    return tx.commit() ? Status::Done : Status::Failed;
}

std::optional<int> RecordCount(const FormDescriptor& form)
{
    return countRows(form);
}

std::optional<int> StagedFormCount(const FormDescriptor& form)
{
    // The range is what separates the forms from other rows: with a second-form row, three forms
    // and a Void99, RecordCount gives 5 and this gives 3.
    return countRows(form, u" WHERE [SLOT] >= %1 AND [SLOT] < %2"_s.arg(formSlots).arg(addedSlots));
}

QString BuildPrintSortClause(const FormDescriptor& form, const QString& choice)
{
    if (!hasPrintTable(form))
        return {};
    const vexa::forms::PartyColumns& p = form.party;
    // An unknown choice, or "Name 2" for a type without that column, leaves the column list empty
    // and returns no clause; the view then falls back to SLOT order.
    const QString sort = choice == u"Sort By"_s ? u"SSN"_s : choice;
    if (sort == u"ID Number"_s)
        return p.account.isEmpty() ? QString() : u"ORDER BY %1, ID_CLIENT "_s.arg(p.account);
    QStringList columns;
    if (sort == u"First Name"_s)
        columns << p.firstName << p.lastName;
    else if (sort == u"Last Name"_s)
        columns << p.lastName << p.firstName;
    else if (sort == u"Name 2"_s && !p.name2.isEmpty())
        columns << p.name2;
    else if (sort == u"SSN"_s)
        columns << p.tinColumn;
    if (columns.isEmpty())
        return {};
    const QString table = quoteIdent(form.printTable);
    QStringList terms;
    // The descriptor names form columns, but the clause runs over the print table, so each name is
    // translated first. ID_CLIENT follows as a tie-breaker between recipients with equal values.
    for (const QString& c : columns)
        terms << table + u'.' + printColumnOf(form, c);
    terms << table + u".ID_CLIENT"_s;
    return u"ORDER BY "_s + terms.join(u", "_s) + u' ';
}

QString sortedPrintSelect(const FormDescriptor& form, const QString& clause)
{
    // The phase first: the second-form row, then the staged forms in the clause's order, then each
    // filler and totals row where it was added, so no stored value can move a row out of its place.
    QStringList order { u"CASE WHEN [SLOT] >= %1 AND [SLOT] < %2 THEN %1 ELSE COALESCE([SLOT], %3) END"_s
                            .arg(formSlots)
                            .arg(addedSlots)
                            .arg(std::numeric_limits<qint64>::max()) };
    // The clause's terms become secondary to the phase, so its own "ORDER BY " (nine characters)
    // is cut off and the rest appended. An empty clause adds no term.
    QString terms = clause.trimmed();
    if (terms.startsWith(u"ORDER BY "_s, Qt::CaseInsensitive))
        terms = terms.mid(9).trimmed();
    if (!terms.isEmpty())
        order << terms;
    // Rows that tie on the chosen terms keep their staging order through SLOT. Rows without a SLOT
    // all share the largest phase value, so rowid decides among them.
    order << u"[SLOT]"_s << u"rowid"_s;
    return u"SELECT * FROM %1 ORDER BY %2"_s.arg(quoteIdent(form.printTable), order.join(u", "_s));
}

Status CreateSortedPrintQuery(const FormDescriptor& form, const QString& clause)
{
    if (!hasPrintTable(form))
        return Status::BadKey;
    // CreateQD returns true on success, the opposite of Execute, so the two results here are not
    // swapped by mistake.
    return dbObj().CreateQD(sortedViewName(form), sortedPrintSelect(form, clause)) ? Status::Done
                                                                                   : Status::Failed;
}

Status DropSortedPrintQuery(const FormDescriptor& form)
{
    if (!hasPrintTable(form))
        return Status::BadKey;
    return dbObj().Execute(
               u"DROP VIEW IF EXISTS %1"_s.arg(quoteIdent(sortedViewName(form))), u"Delete Query"_s)
        ? Status::Failed
        : Status::Done;
}

Status NumberAddedRows(const FormDescriptor& form)
{
    if (!hasPrintTable(form))
        return Status::BadKey;
    return run(numberAddedSql(form), u"Number %1"_s.arg(form.printTable), { addedSlots, addedSlots });
}

QList<std::pair<QString, QString>> generatedStatements(const FormDescriptor& form)
{
    if (!hasPrintTable(form))
        return {};
    // Uses the same builders as the real operations, so the texts listed are the ones that run.
    // Filler inserts are listed for all three kinds, whether or not the form type offers them. A
    // new statement builder has to be added here to be included.
    const CopyPlan plan = copyPlan(form);
    QList<std::pair<QString, QString>> out { { u"copy read"_s, plan.select }, { u"copy"_s, plan.insert },
        { u"mark"_s, markSql(form) }, { u"next slot"_s, nextSlotSql(form) },
        { u"number added rows"_s, numberAddedSql(form) } };
    for (Filler filler : { Filler::SecondForm, Filler::Void98, Filler::Void99 }) {
        QStringList columns = fillerRow(form, filler).first;
        out.append({ u"filler"_s, insertSql(form.printTable, columns << u"SLOT"_s) });
    }
    for (const QString& choice : sortChoices)
        out.append({ u"view by "_s + choice, sortedPrintSelect(form, BuildPrintSortClause(form, choice)) });
    return out;
}

} // namespace modPrintStaging
