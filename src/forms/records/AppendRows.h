#pragma once
// The staged rows of the spreadsheet append (FormAppend) as its steps share them: the payer's rows of a
// staging table held in memory, the recipient a row names, the error list the judging fills, and what
// the judging is given of the database before it starts. The steps: reading the sheet into the rows
// (AppendRead.cpp), judging each row on its values (AppendJudge.h), storing the rows (AppendStore.h).
#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormDescriptor.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "forms/records/ImportContext.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vexa::forms::append {

using namespace Qt::StringLiterals;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

// The values of one staged row as the form row and the recipient take them.
struct Recipient {
    QString tin, first, middle, last, suffix, name2, address1, address2, city, state, zip, province,
        postalCode, countryCode, countryName, phone, account;
};

// The form rows an import writes (see planFormRows).
struct FormRowPlan;

// The payer's rows of a staging table, read whole; changed rows are written back by rowid.
class Staging {
public:
    struct Row {
        qint64 rowid = 0; // 0 for a row not yet in the table
        QStringList values;
        bool changed = false;
        bool removed = false;
        bool deleted = false; // removed from the table too
        // The finished test's verdict on the form the row becomes, where the checks judged it (a row
        // read back from the table has none).
        std::optional<bool> finished;
        // The row as the save's checks judged it, for the append to store as it stands where the row
        // names its recipient first (a row the checks did not judge has none): his values, and the
        // form row (in `plan`'s columns) under the number 0 and form "1".
        std::optional<Recipient> recipient;
        QVariantList formRow;
        // The staged columns whose sheet cell holds a formula without its value: the row stands for
        // values nobody has worked out, and is refused (none for nearly every row).
        std::vector<int> formulas;
        // The sheet row it was read from, for the notes that name it; 0 for a row another road staged.
        int sheetRow = 0;
    };

    Staging(const FormDescriptor& form, int companyId)
        : m_table(form.stagingTable)
        , m_companyId(companyId)
    {
        for (const vexa::db::FieldDef& f : dbObj().GetDBHandle()->tableDef(m_table).Fields) {
            if (f.Name.compare(QStringLiteral("COMPFEDID"), Qt::CaseInsensitive) == 0)
                continue;
            m_index.insert(f.Name.toUpper(), int(m_columns.size()));
            m_exact.insert(f.Name, int(m_columns.size()));
            m_columns << f.Name;
        }
    }

    const QString& table() const { return m_table; }
    int companyId() const { return m_companyId; }
    const QStringList& columns() const { return m_columns; }
    int indexOf(const QString& column) const
    {
        // The program names columns as the table does; other letter cases are looked up as well.
        const auto exact = m_exact.constFind(column);
        return exact != m_exact.cend() ? *exact : m_index.value(column.toUpper(), -1);
    }
    // The positions of `columns`, for loops over many rows (-1 for a column the table lacks).
    std::vector<int> indexesOf(const QStringList& columns) const
    {
        std::vector<int> at;
        for (const QString& c : columns)
            at.push_back(indexOf(c));
        return at;
    }
    // A reference, not a copy: the judging reads every cell several times, and each copy of a text
    // counts its sharing up and down again.
    const QString& value(const Row& row, int i) const { return i < 0 ? m_none : row.values.at(i); }
    const QString& value(const Row& row, const QString& column) const { return value(row, indexOf(column)); }
    void set(Row& row, int i, const QString& value) const
    {
        if (i < 0 || row.values.at(i) == value)
            return;
        row.values[i] = value;
        row.changed = true;
    }
    void set(Row& row, const QString& column, const QString& value) const
    {
        set(row, indexOf(column), value);
    }

    // Adds the grid's rows as new rows of the table (written by save()): each text trimmed, the
    // apostrophe rule where the column has it; a staging column no sheet column fills is empty. No
    // text is cut to its column's width: the clean-up judges each one whole and refuses a longer one.
    void addGrid(const StagedGrid& grid, const vexa::wb::layouts::ImportLayout& layout);
    // The same a row at a time, for a reader that hands its rows over as it reads them: a cell that
    // needs no change is moved into the staged row, not copied.
    class GridRows {
    public:
        GridRows(Staging& staging, const vexa::wb::layouts::ImportLayout& layout);
        // Room for `count` more rows.
        void reserve(size_t count);
        // `formulas`: the grid's columns (from 1) whose cells hold a formula without its value;
        // `sheetRow`: the sheet row the cells were read from.
        void add(QStringList& cells, const std::vector<int>& formulas = {}, int sheetRow = 0);
        void add(const QStringList& cells);

    private:
        template <class Cells> void put(Cells& cells);
        // A staging column a grid column fills; the columns no grid column fills stay empty.
        struct Filled {
            qsizetype staged;
            qsizetype position; // in the grid's row
            bool apostrophe;
        };
        Staging& m_staging;
        std::vector<Filled> m_filled;
        qsizetype m_width = 0;
        bool m_moves = true; // no grid column fills two staging columns
    };

    // The rows not yet in the table take `value` in `column` (none: nothing changes).
    void fillNew(const QString& column, const QString& value);

    // False when the rows could not be read.
    bool load();

    // Writes back the changed rows and deletes the removed ones (which stay in `rows`, marked).
    // False when a statement failed.
    bool save();

    std::vector<Row> rows;
    // The form rows' plan the checks made, which the append takes with the rows.
    std::shared_ptr<const FormRowPlan> plan;

private:
    QString m_table;
    int m_companyId;
    QStringList m_columns;
    QHash<QString, int> m_index; // by the upper-case name
    QHash<QString, int> m_exact;
    QString m_none; // the value of a column the table lacks
};

// The error list (TempPayeeErr) of one payer and form type, kept in memory while the rows are judged
// and written whole by write(), in the order the notes were given.
class ErrorList {
public:
    ErrorList(const Staging& staging, int companyId, const FormDescriptor& form);

    // A note on `row`, with the row's recipient cells as they stand now.
    void add(const Staging::Row& row, const QString& tin, const QString& note);
    // The rows listed as repeats of `tin` take the TIN's fault.
    void noteDuplicates(const QString& tin, const QString& fault);
    // Drops the repeat reports of recipients who already have a numbered form of the type under the
    // payer: their rows are imported as further forms. Every other fault stays listed. The payer's forms
    // are read where a repeat is listed (by the storing step); false when they could not be.
    bool dropKnownRecipients(const FormDescriptor& form);
    // The notes listed.
    int count() const { return int(m_notes.size()); }

    // The payer's list of the form type replaced by the notes given, in one transaction with the caller's
    // other steps. Also gives a file of an earlier build the list's index. False when a statement failed.
    bool write() const;

private:
    // The recipient's cells the list keeps of a row: names, address, telephone and account number.
    static constexpr size_t kCells = 11;
    struct Note {
        QString tin;
        std::array<QString, kCells> cells;
        QString text;
    };
    const Staging& m_staging;
    int m_companyId;
    QString m_fileType;
    QString m_duplicate;
    std::array<int, kCells> m_at; // where the cells stand in the staged rows
    std::vector<Note> m_notes;
    int m_repeats = 0; // the rows listed as repeats
    // The repeat reports among m_notes by their TIN as the list compares it: a TIN's fault reaches its
    // repeats without a pass over every note (a workbook of refused TINs lists each one).
    QHash<QString, std::vector<size_t>> m_repeatsOf;
    QString m_repeatFolded; // the repeat note as the list compares it
};

// A staged row refused for one of its values (an amount that is no number or too long, a value a box's
// reader refuses, a control character), with the note the error list gives it.
struct RefusedValue {
    Staging::Row* row;
    QString note;
    // A note on a row imported all the same (a character the import leaves out): listed, not refused.
    bool kept = false;
};

// The rows of each TIN, by the TIN upper-cased in TIN order; the rows of one TIN in staging order. The
// groups lie side by side, and their rows in one list: every check walks all of them, and most TINs
// have a single row, which a group of its own allocation would cost a look-up a check.
class TinGroups {
public:
    struct Group {
        QString tin;
        std::span<Staging::Row* const> rows;
    };
    TinGroups() = default;
    // The groups' rows stand in the one list, which a copied group would not point into.
    TinGroups(const TinGroups&) = delete;
    TinGroups& operator=(const TinGroups&) = delete;
    TinGroups(TinGroups&&) noexcept = default;
    TinGroups& operator=(TinGroups&&) noexcept = default;

    // `rows`, each with its TIN upper-cased, in staging order. Where they are in TIN order as well,
    // `sameTin` tells each row whose TIN is the one before's; otherwise it is empty.
    TinGroups(std::vector<std::pair<QString, Staging::Row*>> rows, std::vector<bool> sameTin);

    bool empty() const { return m_groups.empty(); }
    size_t size() const { return m_groups.size(); }
    std::vector<Group>::iterator begin() { return m_groups.begin(); }
    std::vector<Group>::iterator end() { return m_groups.end(); }
    std::vector<Group>::const_iterator begin() const { return m_groups.cbegin(); }
    std::vector<Group>::const_iterator end() const { return m_groups.cend(); }

private:
    std::vector<Staging::Row*> m_order;
    std::vector<Group> m_groups;
};

// Where the recipient's values stand in the staged rows (-1 where the staging table lacks one).
struct RecipientColumns {
    int tin = -1, first = -1, middle = -1, last = -1, suffix = -1, name2 = -1, address1 = -1, address2 = -1,
        city = -1, state = -1, zip = -1, province = -1, postalCode = -1, countryCode = -1, phone = -1,
        account = -1;
};
RecipientColumns recipientColumns(const FormDescriptor& form, const Staging& staging);
// A staged row's values as the recipient and the form row take them: names, address lines and city
// with the apostrophe rule, without illegal characters and trimmed; the rest as staged. The country
// name is not looked up here.
Recipient stagedRecipient(const Staging& staging, const RecipientColumns& at, const Staging::Row& row);

// The names a code list gives its codes (upper-cased), for one staged code column.
struct CodeNames {
    int staged; // the staged code
    QHash<QString, QString> names;
};

// The form rows an import writes: their columns, the payer's copy every row carries, and where each
// row's boxes come from.
struct FormRowPlan {
    Assignments payerCopy;
    QStringList columns;
    std::vector<int> boxes; // the staged column of each form column, or -1
    std::vector<bool> asDate; // the form column keeps a date, not its text
    std::vector<const DateBox*> dates; // the form's date box of the column, as its save stores it
    std::vector<const Box*> shown; // the form's box of the column, whose save rules the value takes
    std::vector<CodeNames> codeNames;
    // The last columns, stored empty rather than left NULL: the insert writes them as constants, and
    // a row's values stop before them.
    qsizetype blanks = 0;
    // Per column, looked up once for every row: its name as the shown values key it, its date box,
    // and whether the screen shows its stored text with the apostrophes back.
    QStringList shownKeys;
    std::vector<const DateBox*> shownDates;
    std::vector<bool> restores;
};

// The form rows' plan for the staged rows, from the form table's definition and the code lists read
// for them.
FormRowPlan planFormRows(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    const vexa::db::TableDef& formTable, std::vector<CodeNames> codeNames);
// One staged row's form row, in the plan's columns.
QVariantList formRowValues(const FormRowPlan& plan, const FormDescriptor& form, const Staging& staging,
    const Staging::Row& row, const Recipient& r, int payer, int persId, const QString& number);
// A form row's values as the screen shows the stored form, into `values`. A pass over many rows keeps
// `values` and `last` (each column's text as last set) from row to row: a column is set again only
// where its text differs from the row before, and the columns every row shares (the payer's copy, the
// blanks) are set on the first row only.
void shownValues(
    const FormRowPlan& plan, const QVariantList& params, FormValues& values, std::vector<QString>& last);

// The recipient's city line as his form rows keep it, composed by the city line reader as the recipient
// window and a form's save write it; an empty line for a recipient without a city line part.
QString cityLineOf(const Recipient& r);
// Whether a staged row gives an address: any part of it (the clean-up keeps a row's address only whole).
bool givesAddress(const Recipient& r);
// A name or address line as the recipient keeps it: the apostrophe rule, illegal characters out, trimmed.
QString cleanName(const QString& text);
// The column of the append group that has `kind` (the TIN), or an empty text; all of them.
QString columnOfKind(const FormDescriptor& form, Kind kind);
QStringList columnsOfKind(const FormDescriptor& form, Kind kind);
// A text as the database's text columns compare it (COLLATE NOCASE): ASCII letters in capitals.
QString foldCase(const QString& text);

// The messages of a step that failed, and the failure of a database step.
inline const QString kStageFailed
    = u"The workbook's rows could not be staged for the import. Nothing was imported."_s;
inline const QString kCleanFailed = u"The staged rows could not be checked. Nothing was imported."_s;
inline const QString kAppendFailed
    = u"The imported forms could not be saved. The payer's forms are as they were."_s;
inline ImportResult failure(const QString& what)
{
    return ImportResult::databaseFailed(what);
}

// What judging the staged rows needs of the database, read before it (readJudgeInput): the judging
// steps ask no table themselves.
struct JudgeInput {
    // The first and last name (as PERSON holds them) of each recipient the payer holds, by his TIN
    // upper-cased; a TIN held twice: the lower number's, as the append takes it.
    QHash<QString, std::pair<QString, QString>> heldNames;
    // The same recipients' TINs whose record holds a first address line (the lower number's, as above).
    QSet<QString> heldAddresses;
    // The recipients' TINs (upper-cased) with a form of the type under the payer, where an Add keeps one
    // form per recipient.
    QSet<QString> tinsWithForms;
    // The States table's codes (foldCase); none when it could not be read, which is no verdict on a
    // code (every code passes, as FormRecords::knownState answers).
    std::optional<QSet<QString>> states;
    // The same codes of two letters, found by their letters (nearly every code asked is one): filled
    // with `states` by setStates.
    std::array<bool, 26 * 26> twoLetterStates {};
    void setStates(QSet<QString> codes);
    // The country list where the staging table has a country code: its codes, its countries (as
    // CityLineReader::countries gives them) and the name of each code (foldCase) as SSA_Country
    // gives it first, as a recipient's row keeps it (storedCountryName).
    QSet<QString> countryCodes;
    QList<Country> countries;
    QHash<QString, QString> countryNames;
    // The form table's definition and the code lists' names, for the form rows' plan.
    vexa::db::TableDef formTable;
    std::vector<CodeNames> codeNames;

    bool knownState(const QString& code) const;
    QString countryName(const QString& code) const;
};

} // namespace vexa::forms::append
