#pragma once
// The steps of the spreadsheet append (FormAppend), one function each, over the staged rows held in
// memory. FormAppend runs them in order inside its transactions and reports between them; they are
// declared here so that each can be tried on its own. Each step that writes returns false when a
// statement failed, and leaves undoing it to the caller's transaction.
#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormDescriptor.h"
#include "forms/records/FormAppend.h"
#include "forms/records/ImportContext.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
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
    QString value(const Row& row, int i) const { return i < 0 ? QString() : row.values.at(i); }
    QString value(const Row& row, const QString& column) const { return value(row, indexOf(column)); }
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
    void addGrid(const StagedGrid& grid, const vexa::wb::layouts::ImportLayout& layout)
    {
        std::vector<const ImportColumn*> sources; // per staging column, or nullptr
        std::vector<int> positions;
        for (const QString& column : m_columns) {
            int position = -1;
            for (size_t i = 0; i < layout.columns.size(); ++i)
                if (column.compare(QString::fromUtf8(layout.columns[i].name), Qt::CaseInsensitive) == 0)
                    position = int(i);
            positions.push_back(position);
            sources.push_back(position < 0 ? nullptr : &layout.columns[size_t(position)]);
        }
        rows.reserve(rows.size() + grid.size());
        for (const QStringList& cells : grid) {
            Row row;
            row.values.reserve(m_columns.size());
            for (size_t i = 0; i < positions.size(); ++i) {
                if (positions[i] < 0 || positions[i] >= cells.size()) {
                    row.values << QString();
                    continue;
                }
                QString text = vexa::vb::Trim(cells.at(positions[i]));
                if (sources[i]->apostrophe)
                    text = morvconst::ApostropheToQuote(text);
                row.values << text;
            }
            rows.push_back(std::move(row));
        }
    }

    // The rows not yet in the table take `value` in `column` (none: nothing changes).
    void fillNew(const QString& column, const QString& value)
    {
        const int at = column.isEmpty() ? -1 : indexOf(column);
        for (Row& row : rows)
            if (row.rowid == 0)
                set(row, at, value);
    }

    // False when the rows could not be read.
    bool load()
    {
        const int companyId = m_companyId;
        QStringList names;
        for (const QString& c : m_columns)
            names << vexa::db::quoteIdent(c);
        DBObj::RecordsetPtr rs;
        if (!dbObj().OpenSnap(rs,
                u"SELECT rowid, %1 FROM %2 WHERE COMPFEDID = ? ORDER BY rowid"_s.arg(
                    names.join(u", "_s), vexa::db::quoteIdent(m_table)),
                { companyId }))
            return false;
        rows.clear();
        rows.reserve(size_t(rs->RecordCount()));
        for (; !rs->Eof(); rs->MoveNext()) {
            Row row;
            row.rowid = rs->value(0).toLongLong();
            row.values.reserve(m_columns.size());
            for (int i = 0; i < m_columns.size(); ++i) {
                const QVariant v = rs->value(i + 1);
                // A NULL value becomes an empty text.
                row.changed = row.changed || v.isNull();
                row.values << v.toString();
            }
            rows.push_back(std::move(row));
        }
        dbObj().CloseSnap(rs);
        return true;
    }

    // Writes back the changed rows and deletes the removed ones (which stay in `rows`, marked).
    // False when a statement failed.
    bool save()
    {
        QStringList sets;
        for (const QString& c : m_columns)
            sets << vexa::db::quoteIdent(c) + u" = ?"_s;
        const QString update
            = u"UPDATE %1 SET %2 WHERE rowid = ?"_s.arg(vexa::db::quoteIdent(m_table), sets.join(u", "_s));
        const QString remove = u"DELETE FROM %1 WHERE rowid = ?"_s.arg(vexa::db::quoteIdent(m_table));
        const QString copied = u"Copy %1"_s.arg(m_table);
        const QString updated = u"Update %1"_s.arg(m_table);
        QStringList names;
        for (const QString& c : m_columns)
            names << vexa::db::quoteIdent(c) + u", "_s;
        const QString insert = u"INSERT INTO %1 (%2COMPFEDID) VALUES (%3?)"_s.arg(
            vexa::db::quoteIdent(m_table), names.join(u""_s), u"?, "_s.repeated(m_columns.size()));
        QVariantList params;
        const auto bind = [&](const Row& row, const QVariant& last) {
            params.clear();
            params.reserve(m_columns.size() + 1);
            for (const QString& v : row.values)
                params << v;
            params << last;
        };
        for (Row& row : rows) {
            if (row.rowid == 0) {
                if (row.removed)
                    continue;
                bind(row, m_companyId);
                if (dbObj().Execute(insert, copied, params))
                    return false;
                row.rowid = -1; // written; the table's own rowid is not needed again
                row.changed = false;
            } else if (row.removed) {
                if (!row.deleted && dbObj().Execute(remove, u"Delete staged row"_s, { row.rowid }))
                    return false;
                row.deleted = true;
            } else if (row.changed) {
                bind(row, row.rowid);
                if (dbObj().Execute(update, updated, params))
                    return false;
            }
            row.changed = false;
        }
        return true;
    }

    std::vector<Row> rows;
    // The form rows' plan the checks made, which the append takes with the rows.
    std::shared_ptr<const FormRowPlan> plan;

private:
    QString m_table;
    int m_companyId;
    QStringList m_columns;
    QHash<QString, int> m_index; // by the upper-case name
    QHash<QString, int> m_exact;
};

// The error list (TempPayeeErr) of one payer and form type.
class ErrorList {
public:
    ErrorList(const Staging& staging, int companyId, const FormDescriptor& form)
        : m_staging(staging)
        , m_companyId(companyId)
        , m_fileType(form.appendRules.fileType(form.key))
        , m_duplicate(form.appendRules.tin.repeatNote())
        , m_columns(form.appendRules.recipient)
        , m_account(form.appendRules.accountColumn)
    {
    }

    // Also gives a file of an earlier build the list's index: every refused TIN looks its repeats up by
    // it, which without the index costs a pass over every row listed before.
    bool clear()
    {
        return !dbObj().Execute(u"CREATE INDEX IF NOT EXISTS [IX_TempPayeeErr_CompanyID_FILETYPE_SSN] ON "
                                "TempPayeeErr (CompanyID, FILETYPE, SSN)"_s,
                   u"Index TempPayeeErr table"_s)
            && !dbObj().Execute(u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
                u"Reset TempPayeeErr table"_s, { m_companyId, m_fileType });
    }

    bool add(const Staging::Row& row, const QString& tin, const QString& note)
    {
        if (note == m_duplicate)
            ++m_repeats;
        const auto v = [&](const QString& column) { return QVariant(m_staging.value(row, column)); };
        return !dbObj().Execute(
            u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, Address1, "
            "Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"_s,
            u"Create TempPayeeErr table"_s,
            { m_companyId, tin, v(m_columns.firstName), v(m_columns.middleName), v(m_columns.lastName),
                v(m_columns.name2), v(m_columns.address1), v(m_columns.address2), v(m_columns.city),
                v(m_columns.state), v(m_columns.zip), v(m_columns.phone), v(m_account), m_fileType, note });
    }

    // The rows listed as repeats of `tin` take the TIN's fault.
    bool noteDuplicates(const QString& tin, const QString& fault)
    {
        return !dbObj().Execute(u"UPDATE TempPayeeErr SET NOTES = ? WHERE CompanyID = ? AND FILETYPE = ? "
                                "AND SSN = ? AND NOTES = ?"_s,
            u"Update Notes"_s, { fault, m_companyId, m_fileType, tin, m_duplicate });
    }

    // Drops the repeat reports of recipients who already have a numbered form of the type under the
    // payer: their rows are imported as further forms. Every other fault stays listed.
    bool dropKnownRecipients(const FormDescriptor& form)
    {
        // No repeat listed, none to drop: the payer's forms are not read.
        if (m_repeats == 0)
            return true;
        return !dbObj().Execute(
            u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ? AND NOTES = ? "
            "AND SSN IN (SELECT %1 FROM %2 WHERE COMPFEDID = ? AND Val(ID_CLIENT) >= 1)"_s.arg(
                vexa::db::quoteIdent(form.party.tinColumn), vexa::db::quoteIdent(form.table)),
            u"Clean TempPayeeErr"_s, { m_companyId, m_fileType, m_duplicate, m_companyId });
    }

    int count()
    {
        return DbRoutines::scalar(u"SELECT COUNT(*) FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
            { m_companyId, m_fileType })
            .toInt();
    }

private:
    const Staging& m_staging;
    int m_companyId;
    QString m_fileType;
    QString m_duplicate;
    StagedRecipientColumns m_columns;
    QString m_account;
    int m_repeats = 0; // the rows listed as repeats since the list was cleared
};

// ---- clean-up steps -----------------------------------------------------------------------------------

// A staged row refused for one of its values (an amount that is no number or too long, a value a box's
// reader refuses, a control character), with the note the error list gives it.
struct RefusedValue {
    Staging::Row* row;
    QString note;
    // A note on a row imported all the same (a character the import leaves out): listed, not refused.
    bool kept = false;
};

// The rows of each TIN, by the TIN upper-cased in TIN order; the rows of one TIN in staging order.
using TinGroups = std::map<QString, std::vector<Staging::Row*>>;

// Lone zeros leave the amounts (where a zero is no amount), then the rows without a TIN are taken out.
void dropRowsWithoutTin(const FormDescriptor& form, Staging& staging);
// Puts every row left right: amounts written with two decimals, marks "X" (the first of an exclusive
// group kept), whole names and addresses split as the context says, the middle initial in capitals,
// telephone numbers laid out, TINs reshaped. The values no row may keep are added to `refused` (an
// address is kept whole or none: stagedAddressFault). Returns the rows formatted.
int formatRows(const FormDescriptor& form, const ImportContext& context, Staging& staging,
    std::vector<RefusedValue>& refused);
TinGroups groupByTin(const FormDescriptor& form, Staging& staging);
// Lists every row of a repeated TIN (and takes them out where the form drops repeats).
bool listRepeats(
    const FormDescriptor& form, const Staging& staging, const TinGroups& groups, ErrorList& errors);
bool listRefusedValues(const FormDescriptor& form, const Staging& staging,
    const std::vector<RefusedValue>& refused, ErrorList& errors);
// Lists and takes out every row of a TIN of a wrong shape; its repeat reports take the fault.
bool checkTins(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors);
// Lists every row of a TIN whose later rows name someone else than its first (taken out where the
// form says so); its repeat reports take the first fault.
bool checkNames(const FormDescriptor& form, const Staging& staging, TinGroups& groups, ErrorList& errors);
// The form's staged checks: a TIN with a refused value is listed per fault and taken out whole.
bool runStagedChecks(const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors);
// The save's own checks (`check`; none: nothing is judged) of each row left, on the form the row
// becomes, as the screen shows it once stored: a row the save would refuse is listed with the save's
// message and taken out; the other rows of its TIN stay. False when a statement failed.
// Each row kept takes `rules`' finished test's verdict on that form, for the append to store.
bool checkAsSaved(const FormDescriptor& form, const ImportContext& context, Staging& staging,
    TinGroups& groups, ErrorList& errors, SaveCheck check, const FormRules* rules = nullptr);
// A TIN the payer already holds under another first or last name than the row's (compared as
// checkNames compares them: letter case aside, after the apostrophe rule): the row is listed with the
// note two rows of one workbook get, with the way out (the name changed in the recipient window first),
// and taken out, in an Overwrite as in an Add. The payer's recipients are read once. False when a
// statement failed.
bool checkHeldNames(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    TinGroups& groups, ErrorList& errors);
// Whether two staged addresses of one recipient, each given whole and read by the readers, are one:
// their texts alike but for letter case, and their ZIP codes alike or a ZIP+4 and its five digits. The
// ZIP code they keep (the longer), or nothing for two addresses.
std::optional<QString> sameAddress(const Recipient& first, const Recipient& later);
// One address per recipient in a workbook: the first whole address among the rows of a TIN left is his,
// and every other row of it left takes it (a row without an address, and one giving it again, the longer
// ZIP code kept). A later row whose address is another is listed ("Another address than an earlier row
// of this TIN") and taken out; the other rows of the TIN stay. False when a statement failed.
bool keepOneAddressPerRecipient(
    const FormDescriptor& form, Staging& staging, TinGroups& groups, ErrorList& errors);
// One form per recipient: a recipient who has one keeps it in an Add, and a TIN staged again brings
// no second form; such rows are listed and taken out.
bool keepOnePerRecipient(const FormDescriptor& form, const ImportContext& context, const Staging& staging,
    TinGroups& groups, ErrorList& errors);

// ---- append steps -------------------------------------------------------------------------------------

// Overwrite: tells the context the removed forms' values of the form's removedColumn, then removes
// the payer's forms of the type. An Add removes nothing.
bool removeForOverwrite(const FormDescriptor& form, ImportContext& context);

// The payer's recipients by TIN (upper-cased); a TIN held twice is the lower number's.
struct KnownRecipient {
    int persId = 0;
    // What PERSON holds of him, as stored (apostrophes as double quotes): the import's row values of a
    // recipient the payer had (storeRecipients), and its forms' copies then.
    Recipient held {};
    QString nameList {};
    // His record as this import left it (a new recipient's first row, a held one's row and his own
    // parts): every form the import stores for him carries it. None until his first staged row.
    std::optional<Recipient> record {};
};
using KnownRecipients = QHash<QString, KnownRecipient>;
// `among`: only the recipients of these TINs (upper-cased); none: every one.
std::optional<KnownRecipients> knownRecipients(int payer, const QSet<QString>* among = nullptr);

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

// A staged row's recipient: its number and the row's values as the form row takes them.
struct StoredRecipient {
    int persId = 0;
    Recipient values;
    bool ownRecord = false; // his record is the row's own: a new recipient's first row
};
// Makes each staged row's recipient, in staging order: a TIN the payer has reuses that recipient,
// who keeps his first and last name and takes from the TIN's first row its middle initial, suffix and
// second name line where the row gives them, and its address whole where the row gives one; PERSON and
// every form table that holds his rows under the payer take that record, as a form's save writes it
// (but for the tables of a form that keeps to its own row, the W-2C's: its stored forms keep what they
// were saved with). Any other TIN
// becomes one new recipient, from its first staged row, and joins `known`. Every row of a TIN carries
// its recipient's record, with its own account number.
// Upper-case columns are upper-cased in the rows first. Nothing when a statement failed.
// A new recipient's switch is set as the form stored from that first row will be marked (`rules`: see
// insertForms), where the row's finished test has run; the switch refresh after the forms settles it.
std::optional<std::vector<StoredRecipient>> storeRecipients(const FormDescriptor& form,
    const ImportContext& context, Staging& staging, KnownRecipients& known, const FormRules* rules = nullptr);

// Inserts one form per staged row (one per recipient where the form keeps one), numbered after its
// recipient's largest number, and counts them in the context; a cancel ends the step. Each form is
// marked finished as `rules`' finished test judges it on the screen (every one, without rules).
ImportResult insertForms(const FormDescriptor& form, ImportContext& context, const Staging& staging,
    const std::vector<StoredRecipient>& recipients, const FormRules* rules = nullptr);
// The payer's account numbers of the type, one per form that has one (none where the form keeps none).
bool recordAccountNumbers(const FormDescriptor& form, int payer);

} // namespace vexa::forms::append
