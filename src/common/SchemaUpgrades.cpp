#include "common/SchemaUpgrades.h"

#include "common/DBObj.h"
#include "common/LogFile.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/ListedName.h"
#include "forms/core/TinText.h"
#include "platform/db/JetErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using vexa::db::Database;
using vexa::db::FieldDef;
using vexa::vb::VbError;
using namespace Qt::StringLiterals;

namespace modStartup {

namespace {

// The marks PRAGMA user_version keeps of the once-per-file steps, each set by its step in its turn;
// a file below the last has steps still to take.
enum FileMark : int {
    bareLastNames = 1,
    namedListLines = 2,
    storedTinsTrimmed = 3,
    bareTinsLaidOut = 4,
    stateCodesMended = 5,
    emailsAsTyped = 6,
    partyStateCodesMended = 7,
    lastMark = partyStateCodesMended,
};
static_assert(lastMark == UpToDateMark, "a new once-per-file step moves the mark a file up to date holds");

// One column a routine adds. For the copying routines, `source` is the earlier column whose values
// the new one takes and whose name it then takes over, by way of `temporary`.
struct Column {
    const char* name;
    int size;
    const char* defaultValue = "";
    const char* source = nullptr;
    const char* temporary = nullptr;
};

QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

// A savepoint inside the table's transaction: the column pair's add, copy and exchange stand or
// fall together.
class Savepoint {
public:
    explicit Savepoint(Database& db)
        : m_db(db)
    {
        m_db.BeginTrans();
    }
    ~Savepoint()
    {
        if (m_open) {
            try {
                m_db.Rollback();
            } catch (...) {
            }
        }
    }
    void release()
    {
        m_db.CommitTrans();
        m_open = false;
    }

private:
    Database& m_db;
    bool m_open = true;
};

Database& openDatabase()
{
    Database* db = dbObj().GetDBHandle();
    if (!db)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    return *db;
}

FieldDef textField(const Column& c)
{
    FieldDef f(latin(c.name), vexa::db::dbText, c.size);
    f.DefaultValue = latin(c.defaultValue); // empty text: no default
    f.Required = false;
    f.AllowZeroLength = true;
    return f;
}

// Adds, and where the column has a source copies and exchanges, one column in the open table
// transaction. Throws on any failure; the pair's own work is then taken back.
void addColumn(Database& db, const QString& table, const Column& c, const QString& copyStatement)
{
    if (!c.source) {
        db.AppendField(table, textField(c));
        return;
    }
    const QString name = latin(c.name);
    const QString source = latin(c.source);
    const QString temporary = latin(c.temporary);
    // Without the earlier column there is nothing to copy or exchange: the routine ends here rather
    // than log a failed copy at every activation.
    if (!ColumnNames(table).contains(source, Qt::CaseInsensitive))
        throw vexa::db::jetError(vexa::db::jetItemNotFound);

    Savepoint pair(db);
    db.AppendField(table, textField(c));
    // The copy runs through the database object so a failure is logged as every failed statement is.
    if (dbObj().Execute(copyStatement, QStringLiteral("Alter State ID")))
        throw vexa::db::jetError(vexa::db::jetInvalidOperation);
    const QString rename = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3");
    const QString t = vexa::db::quoteIdent(table);
    db.Execute(rename.arg(t, vexa::db::quoteIdent(source), vexa::db::quoteIdent(temporary)));
    db.Execute(rename.arg(t, vexa::db::quoteIdent(name), vexa::db::quoteIdent(source)));
    db.Execute(rename.arg(t, vexa::db::quoteIdent(temporary), vexa::db::quoteIdent(name)));
    pair.release();
}

// The copy statement of a column pair, as the failure log shows it.
QString copyStatement(const QString& table, const Column& c, bool bareTableName)
{
    const QString target = bareTableName ? table : vexa::db::quoteIdent(table);
    return QStringLiteral("UPDATE %1 SET %2 = %3;").arg(target, latin(c.name), latin(c.source));
}

// Brings one table up to its columns. True when the routine may go on with its next table.
bool upgradeTable(Database& db, const QString& table, const QList<Column>& columns, bool bareTableName)
{
    // Reading the columns is all an up-to-date table costs: no transaction, no write.
    const QStringList present = ColumnNames(table);
    QList<Column> missing;
    for (const Column& c : columns)
        if (!present.contains(latin(c.name), Qt::CaseSensitive))
            missing << c;
    if (missing.isEmpty())
        return true;

    auto transaction = dbObj().transaction();
    for (const Column& c : missing) {
        try {
            addColumn(db, table, c, copyStatement(table, c, bareTableName));
        } catch (const VbError&) {
            // What was done on this table before the failure stays.
            transaction.commit();
            return false;
        }
    }
    return transaction.commit();
}

// Runs one routine: its tables in order, ending quietly at the first failure.
void upgrade(const QStringList& tables, const QList<Column>& columns, bool bareFirstTable = false)
{
    // The routines show nothing and ask nothing; the caller goes on with its next step.
    vexa::vb::trapped([&] {
        Database& db = openDatabase();
        for (qsizetype i = 0; i < tables.size(); ++i)
            if (!upgradeTable(db, tables[i], columns, bareFirstTable && i == 0))
                return;
    });
}

void addForeignAddress(const char* table)
{
    upgrade({ latin(table) }, { { "PROVINCE", 23 }, { "POSTALCODE", 15 }, { "COUNTRYCODE", 2 } });
}

} // namespace

QStringList ColumnNames(const QString& table)
{
    Database& db = openDatabase();
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT name FROM pragma_table_info(?)"), vexa::db::dbOpenForwardOnly, { table });
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->value(0).toString();
    // Every table has a column: none means no table of that name.
    if (names.isEmpty())
        throw vexa::db::jetError(vexa::db::jetItemNotFound);
    return names;
}

void BareRecipientLastNames()
{
    vexa::vb::trapped([] {
        Database& db = openDatabase();
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT user_version FROM pragma_user_version"), vexa::db::dbOpenForwardOnly);
        if (!rs->Eof() && rs->value(0).toInt() >= bareLastNames)
            return;
        auto transaction = dbObj().transaction();
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
            const vexa::forms::PartyColumns& p = form.party;
            // The corrected wage statement keeps the name of its own save.
            if (form.transmittal || !p.hasRecipient() || !form.receivesPropagation || p.suffix.isEmpty()
                || p.lastName.isEmpty() || !dbObj().TableExists(form.table))
                continue;
            const QString person = QStringLiteral("FROM PERSON p WHERE p.COMPANYID = t.COMPFEDID AND "
                                                  "p.PERSID = t.PERSID");
            const QString last = QStringLiteral("t.") + vexa::db::quoteIdent(p.lastName);
            const QString suffix = QStringLiteral("t.") + vexa::db::quoteIdent(p.suffix);
            const QString sql = QStringLiteral(
                "UPDATE %1 AS t SET %2 = (SELECT p.LNAME %3 LIMIT 1) WHERE TRIM(COALESCE(%4, '')) <> '' "
                "AND EXISTS (SELECT 1 %3 AND COALESCE(p.LNAME, '') <> '' "
                "AND (%5 COLLATE BINARY) = p.LNAME || ' ' || %4)")
                                    .arg(vexa::db::quoteIdent(form.table), vexa::db::quoteIdent(p.lastName),
                                        person, suffix, last);
            if (dbObj().Execute(sql, QStringLiteral("Bare Last Name"))) {
                transaction.rollback();
                return;
            }
        }
        db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(bareLastNames));
        transaction.commit();
    });
}

bool ComposeNamedListLines()
{
    Database& db = openDatabase();
    // Only a recipient without a last name has a line of another layout.
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT rowid, SSN, FNAME, LNAME, MNAME, NAME2, NAMELIST FROM PERSON "
                       "WHERE TRIM(COALESCE(LNAME, '')) = ''"),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString line
            = vexa::forms::nameList(rs->text(1), rs->text(2), rs->text(3), rs->text(4), rs->text(5));
        if (line == rs->text(6))
            continue;
        if (dbObj().Execute(QStringLiteral("UPDATE PERSON SET NAMELIST = ? WHERE rowid = ?"),
                QStringLiteral("Named List Line"), { line, rs->value(0) }))
            return false;
    }
    return true;
}

namespace {

// The mark the file carries; throws VbError when it cannot be read.
int fileMark()
{
    auto version = openDatabase().OpenRecordset(
        QStringLiteral("SELECT user_version FROM pragma_user_version"), vexa::db::dbOpenForwardOnly);
    return version->Eof() ? 0 : version->value(0).toInt();
}

// A step done once per file, in its turn: it runs on a file that carries the mark of the step before it
// (before that step is done, marking the file would skip it), in one transaction with the mark it sets,
// and a refused write leaves the file unmarked for the next opening.
void markedStep(int markBefore, int markAfter, bool (*work)())
{
    vexa::vb::trapped([&] {
        Database& db = openDatabase();
        if (fileMark() != markBefore)
            return;
        auto transaction = dbObj().transaction();
        if (!work()) {
            transaction.rollback();
            return;
        }
        db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(markAfter));
        transaction.commit();
    });
}

} // namespace

void NamedListLines()
{
    markedStep(bareLastNames, namedListLines, &ComposeNamedListLines);
}

namespace {

// One value of a row, by its rowid; true when the database refused it.
bool refusedValue(const QString& table, const QString& column, const QString& value, const QVariant& rowid)
{
    return dbObj().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                               .arg(vexa::db::quoteIdent(table), vexa::db::quoteIdent(column)),
        QStringLiteral("Stored TIN"), { value, rowid });
}

// A payer's two numbers as the mend leaves them.
struct PayerNumbers {
    QString ein;
    QString ssn;
    QString name;
};

// The form columns that hold a TIN, from the registry: the recipient's, the third parties' (the
// 1099-LTC insured's) and the further SSNs the import reads as TINs (the W-2C's previous SSN), each
// only trimmed; and the payer's number, laid out by his kind as well.
struct TinColumns {
    QStringList trimmed;
    QStringList payer;
};
// Each form table once, in the registry's order, with its TIN columns.
std::vector<std::pair<QString, TinColumns>> formTinColumns()
{
    std::vector<std::pair<QString, TinColumns>> tables;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.table.isEmpty() || form.party.isEmpty())
            continue;
        auto at = std::find_if(tables.begin(), tables.end(),
            [&](const auto& t) { return t.first.compare(form.table, Qt::CaseInsensitive) == 0; });
        if (at == tables.end())
            at = tables.insert(tables.end(), { form.table, {} });
        TinColumns& c = at->second;
        const auto add = [](QStringList& list, const QString& column) {
            if (!column.isEmpty() && !list.contains(column, Qt::CaseInsensitive))
                list << column;
        };
        add(c.trimmed, form.party.tinColumn);
        for (const vexa::forms::ThirdPartyColumns& t : form.party.thirdParties)
            add(c.trimmed, t.tin);
        for (const char* staged : form.appendRules.otherTins)
            for (const vexa::forms::StagedColumn& s : form.appendFormColumns)
                if (qstrcmp(s.staging, staged) == 0)
                    add(c.trimmed, QString::fromUtf8(s.form));
        add(c.payer, form.party.payer.federalId);
        add(c.payer, form.party.payer.ssn);
    }
    return tables;
}

// A copy of the payer's number laid out by his record, once that is mended; only trimmed where the row
// names a payer there is no record of.
QString payerNumber(const QString& stored, const PayerNumbers* payer)
{
    return payer ? vexa::forms::payerNumberByKind(stored, payer->ein, payer->ssn)
                 : vexa::forms::trimTin(stored);
}

// The payers' numbers mended, each payer's as he keeps it after: they tell the kind of the copies the
// other rows keep. False when the database refused a change.
using MendedPayers = QHash<int, PayerNumbers>;
bool mendPayers(Database& db, MendedPayers& payers)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, COMPANYID, Comp_ID, E_SSN, Name FROM COMPANY"),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString ein = rs->text(2);
        const QString ssn = rs->text(3);
        // An EIN stored without its dash is laid out as one, an SSN as one: the column tells its kind.
        const QString bareEin = vexa::forms::trimTin(ein);
        const QString bareSsn = vexa::forms::trimTin(ssn);
        const PayerNumbers mended { vexa::forms::payerNumberByKind(bareEin, bareEin, {}),
            vexa::forms::payerNumberByKind(bareSsn, {}, bareSsn), rs->text(4) };
        if (!rs->value(2).isNull() && mended.ein != ein
            && refusedValue(u"COMPANY"_s, u"Comp_ID"_s, mended.ein, rs->value(0)))
            return false;
        if (!rs->value(3).isNull() && mended.ssn != ssn
            && refusedValue(u"COMPANY"_s, u"E_SSN"_s, mended.ssn, rs->value(0)))
            return false;
        if (!payers.contains(rs->value(1).toInt()))
            payers.insert(rs->value(1).toInt(), mended);
    }
    return true;
}

const PayerNumbers* payerOf(const MendedPayers& payers, const QVariant& companyId)
{
    const auto it = payers.constFind(companyId.toInt());
    return it == payers.cend() ? nullptr : &*it;
}

// The recipients: his TIN trimmed, his list line composed from it and his TIN's kind as its shape tells
// it, as his window's save would store them; the payer's number he keeps by the payer's kind. Two
// recipients of one payer whose TINs are one once trimmed both stay: the e-file names them.
bool mendRecipients(Database& db, const MendedPayers& payers)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, COMPANYID, SSN, COMP_ID, FNAME, LNAME, MNAME, "
                                              "NAME2, NAMELIST, CHKSSN FROM PERSON"),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant rowid = rs->value(0);
        const QString compId = rs->text(3);
        if (const QString mended = payerNumber(compId, payerOf(payers, rs->value(1))); !rs->value(3).isNull()
            && mended != compId && refusedValue(u"PERSON"_s, u"COMP_ID"_s, mended, rowid))
            return false;
        const QString tin = rs->text(2);
        const QString bare = vexa::forms::trimTin(tin);
        if (bare == tin)
            continue;
        if (refusedValue(u"PERSON"_s, u"SSN"_s, bare, rowid))
            return false;
        // Nine bare digits compose no line: the one he has stays until his kind lays them out.
        const QString line = vexa::forms::nameList(bare, rs->text(4), rs->text(5), rs->text(6), rs->text(7));
        if (!line.isEmpty() && line != rs->text(8) && refusedValue(u"PERSON"_s, u"NAMELIST"_s, line, rowid))
            return false;
        const bool ein = bare.size() == 10 && bare.at(2) == u'-';
        const bool ssn = bare.size() == 11 && bare.at(3) == u'-' && bare.at(6) == u'-';
        if ((ein || ssn) && rs->value(9).toInt() != (ssn ? -1 : 0)
            && dbObj().Execute(QStringLiteral("UPDATE PERSON SET CHKSSN = ? WHERE rowid = ?"),
                QStringLiteral("Stored TIN"), { ssn ? -1 : 0, rowid }))
            return false;
    }
    return true;
}

// A payer's state numbers are found by his number and name: they keep finding him.
bool mendStateIds(Database& db, const MendedPayers& payers)
{
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT rowid, Comp_ID, CompName FROM StateID"), vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString number = rs->text(1);
        QString mended = vexa::forms::trimTin(number);
        for (const PayerNumbers& payer : payers)
            if (payer.name.compare(rs->text(2), Qt::CaseInsensitive) == 0
                && payerNumber(mended, &payer) != mended) {
                mended = payerNumber(mended, &payer);
                break;
            }
        if (!rs->value(1).isNull() && mended != number
            && refusedValue(u"StateID"_s, u"Comp_ID"_s, mended, rs->value(0)))
            return false;
    }
    return true;
}

// One form table's TIN columns, the transmittals' payer numbers among them.
bool mendFormTins(Database& db, const QString& table, const TinColumns& tins, const MendedPayers& payers)
{
    if (!dbObj().TableExists(table))
        return true;
    const QStringList present = ColumnNames(table);
    QStringList columns;
    for (const QString& c : tins.trimmed + tins.payer)
        if (present.contains(c, Qt::CaseInsensitive))
            columns << c;
    if (columns.isEmpty() || !present.contains(u"COMPFEDID"_s, Qt::CaseInsensitive))
        return true;
    QStringList select;
    for (const QString& c : columns)
        select << vexa::db::quoteIdent(c);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, COMPFEDID, %1 FROM %2")
                                   .arg(select.join(QStringLiteral(", ")), vexa::db::quoteIdent(table)),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        for (int i = 0; i < int(columns.size()); ++i) {
            if (rs->value(i + 2).isNull())
                continue;
            const QString stored = rs->text(i + 2);
            const QString mended = tins.payer.contains(columns[i], Qt::CaseInsensitive)
                ? payerNumber(stored, payerOf(payers, rs->value(1)))
                : vexa::forms::trimTin(stored);
            if (mended != stored && refusedValue(table, columns[i], mended, rs->value(0)))
                return false;
        }
    }
    return true;
}

} // namespace

bool MendStoredTins()
{
    Database& db = openDatabase();
    MendedPayers payers;
    if (!mendPayers(db, payers) || !mendRecipients(db, payers) || !mendStateIds(db, payers))
        return false;
    for (const auto& [table, tins] : formTinColumns())
        if (!mendFormTins(db, table, tins, payers))
            return false;
    return true;
}

void StoredTinsTrimmed()
{
    markedStep(namedListLines, storedTinsTrimmed, &MendStoredTins);
}

namespace {

// The kind a recipient's CHKSSN gives his TIN: an SSN (true, -1) or an EIN (false, 0); none when the
// column holds nothing to go by.
std::optional<bool> recipientKind(const QVariant& chkSsn)
{
    bool number = false;
    const int kind = chkSsn.isNull() ? 0 : chkSsn.toInt(&number);
    if (!number)
        return std::nullopt;
    return kind != 0;
}

// The kinds of the recipients whose nine bare digits were laid out, by payer and digits: the key his
// form rows are found by. None where his twins of one TIN disagree, so that no row is laid out by a guess.
using LaidOutKinds = QHash<std::pair<int, QString>, std::optional<bool>>;

// The recipients' bare digits laid out by their kind, each with his list line composed anew.
bool layOutRecipients(Database& db, LaidOutKinds& kinds)
{
    // A TIN with a dash in it is never bare digits.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, COMPANYID, SSN, CHKSSN, FNAME, LNAME, MNAME, "
                                              "NAME2, NAMELIST FROM PERSON WHERE SSN NOT LIKE '%-%'"),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString tin = rs->text(2);
        const std::optional<bool> ssn = recipientKind(rs->value(3));
        if (!vexa::forms::tinIsBareDigits(tin) || !ssn)
            continue;
        const std::pair key { rs->value(1).toInt(), vexa::forms::trimTin(tin) };
        if (const auto known = kinds.constFind(key); known == kinds.cend())
            kinds.insert(key, ssn);
        else if (*known != ssn)
            kinds[key] = std::nullopt;
        const QString laidOut = vexa::forms::tinShownAs(tin, *ssn);
        if (refusedValue(u"PERSON"_s, u"SSN"_s, laidOut, rs->value(0)))
            return false;
        const QString line
            = vexa::forms::nameList(laidOut, rs->text(4), rs->text(5), rs->text(6), rs->text(7));
        if (!line.isEmpty() && line != rs->text(8)
            && refusedValue(u"PERSON"_s, u"NAMELIST"_s, line, rs->value(0)))
            return false;
    }
    return true;
}

// Each form table's recipient TIN column, once, with whether every form kept in it takes an SSN only.
std::vector<std::tuple<QString, QString, bool>> recipientTinColumns()
{
    std::vector<std::tuple<QString, QString, bool>> columns;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.table.isEmpty() || form.transmittal || !form.party.hasRecipient()
            || form.party.tinColumn.isEmpty())
            continue;
        auto at = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
            return std::get<0>(c).compare(form.table, Qt::CaseInsensitive) == 0
                && std::get<1>(c).compare(form.party.tinColumn, Qt::CaseInsensitive) == 0;
        });
        if (at == columns.end())
            columns.emplace_back(form.table, form.party.tinColumn, form.takesSsnOnly());
        else
            std::get<2>(*at) = std::get<2>(*at) && form.takesSsnOnly();
    }
    return columns;
}

// A form table's rows of those recipients take the layout of their record (as an SSN where the table's
// forms take an SSN only).
bool layOutFormRows(
    Database& db, const QString& table, const QString& column, bool ssnOnly, const LaidOutKinds& kinds)
{
    if (!dbObj().TableExists(table))
        return true;
    const QStringList present = ColumnNames(table);
    if (!present.contains(column, Qt::CaseInsensitive)
        || !present.contains(u"COMPFEDID"_s, Qt::CaseInsensitive))
        return true;
    const QString tin = vexa::db::quoteIdent(column);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, COMPFEDID, %1 FROM %2 WHERE %1 NOT LIKE '%-%'")
                                   .arg(tin, vexa::db::quoteIdent(table)),
        vexa::db::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString stored = rs->text(2);
        const std::optional<bool> kind
            = kinds.value({ rs->value(1).toInt(), vexa::forms::trimTin(stored) }, std::nullopt);
        if (!vexa::forms::tinIsBareDigits(stored) || !kind)
            continue;
        if (refusedValue(table, column, vexa::forms::tinShownAs(stored, ssnOnly || *kind), rs->value(0)))
            return false;
    }
    return true;
}

} // namespace

bool LayOutBareTins()
{
    Database& db = openDatabase();
    LaidOutKinds kinds;
    if (!layOutRecipients(db, kinds))
        return false;
    if (kinds.isEmpty())
        return true;
    for (const auto& [table, column, ssnOnly] : recipientTinColumns())
        if (!layOutFormRows(db, table, column, ssnOnly, kinds))
            return false;
    return true;
}

void BareTinsLaidOut()
{
    markedStep(storedTinsTrimmed, bareTinsLaidOut, &LayOutBareTins);
}

bool MendStoredStateCodes()
{
    // Each table's state box columns, the registry's, in one pass of the table.
    QMap<QString, QStringList> tables;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        for (const vexa::forms::Box& box : form.boxes)
            if (box.kind == vexa::forms::BoxKind::StateCode && !form.table.isEmpty()
                && !tables[form.table.toUpper()].contains(box.column, Qt::CaseInsensitive))
                tables[form.table.toUpper()] << box.column;
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        if (!dbObj().TableExists(it.key()))
            continue;
        const QStringList present = ColumnNames(it.key());
        QStringList set, differs;
        for (const QString& column : it.value()) {
            if (!present.contains(column, Qt::CaseInsensitive))
                continue;
            // SQLite's TRIM and UPPER are the reader's: blanks alone go, and only ASCII letters change.
            const QString code = vexa::db::quoteIdent(column);
            set << u"%1 = UPPER(TRIM(%1))"_s.arg(code);
            differs << u"%1 <> UPPER(TRIM(%1)) COLLATE BINARY"_s.arg(code);
        }
        if (!set.isEmpty()
            && dbObj().Execute(u"UPDATE %1 SET %2 WHERE %3"_s.arg(vexa::db::quoteIdent(it.key()),
                                   set.join(u", "_s), differs.join(u" OR "_s)),
                u"Stored State Code"_s))
            return false;
    }
    return true;
}

bool MendMaskedEmails()
{
    Database& db = openDatabase();
    QList<std::pair<QString, QString>> columns { { u"COMPANY"_s, u"Email"_s } };
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!form.party.payer.email.isEmpty() && dbObj().TableExists(form.table))
            columns.append({ form.table, form.party.payer.email });
    for (const auto& [table, column] : columns) {
        const QString email = vexa::db::quoteIdent(column);
        const QString from = vexa::db::quoteIdent(table);
        auto rs = db.OpenRecordset(
            u"SELECT rowid, %1 FROM %2 WHERE %1 LIKE '%\"%'"_s.arg(email, from), vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString typed = morvconst::EmailAsTyped(rs->text(1));
            if (typed != rs->text(1)
                && dbObj().Execute(u"UPDATE %1 SET %2 = ? WHERE rowid = ?"_s.arg(from, email),
                    u"Stored e-mail"_s, { typed, rs->value(0) }))
                return false;
        }
    }
    return true;
}

bool MendPartyStateCodes()
{
    // As the form tables' codes are mended: SQLite's TRIM and UPPER are the reader's. Every version's
    // file has both tables and their state columns.
    for (const char16_t* statement :
        { u"UPDATE PERSON SET STATE = UPPER(TRIM(STATE)) WHERE STATE <> UPPER(TRIM(STATE)) COLLATE BINARY",
            u"UPDATE COMPANY SET State = UPPER(TRIM(State)) WHERE State <> UPPER(TRIM(State)) COLLATE "
            u"BINARY" })
        if (dbObj().Execute(QString::fromUtf16(statement), u"Stored State Code"_s))
            return false;
    return true;
}

void StateCodesMended()
{
    markedStep(bareTinsLaidOut, stateCodesMended, &MendStoredStateCodes);
}

void MaskedEmailsAsTyped()
{
    markedStep(stateCodesMended, emailsAsTyped, &MendMaskedEmails);
}

void PartyStateCodesMended()
{
    markedStep(emailsAsTyped, partyStateCodesMended, &MendPartyStateCodes);
}

QString UpgradeBeforeWrite(const QString& outcome)
{
    if (!dbObj().isOpen())
        return {};
    const auto markRead = [] {
        int mark = -1;
        vexa::vb::trapped([&] { mark = fileMark(); });
        return mark;
    };
    {
        // A read of its own, so that the fault it may name is its own, not one an earlier command met. A
        // mark that cannot be read (another program holds the file whole) tells nothing: the command
        // meets that fault itself, and says so as it always does.
        auto reading = dbObj().readTransaction();
        const int mark = markRead();
        reading.commit();
        if (mark >= lastMark || mark < 0)
            return {};
    }
    BareRecipientLastNames();
    NamedListLines();
    StoredTinsTrimmed();
    BareTinsLaidOut();
    StateCodesMended();
    MaskedEmailsAsTyped();
    PartyStateCodesMended();
    if (markRead() >= lastMark)
        return {};
    // Told as the command's own write would be told: the file's fault (another program's lock, a full
    // disk) where it is to blame.
    return WriteFailure::message(
        u"The database %1 could not be brought up to date for this version of the program. %2"_s.arg(
            QDir::toNativeSeparators(dbObj().GetDBName()), outcome),
        outcome);
}

bool UpToDateBeforeWrite(const QString& outcome)
{
    const QString refused = UpgradeBeforeWrite(outcome);
    if (refused.isEmpty())
        return true;
    vexa::prompts::prompts().MsgBox(refused, vexa::prompts::vbOKOnly + vexa::prompts::vbCritical);
    return false;
}

void AddStateTaxID()
{
    upgrade({ QStringLiteral("StateID") }, { { "StateTaxID", 20, "", "StateID", "StateIDs" } }, true);
}

void Add1099BBox14B()
{
    upgrade(
        { QStringLiteral("1099B"), QStringLiteral("Print99B") }, { { "BOX14B", 20, "", "BOX14", "BOX14a" } });
}

void Add1099MISCStateIDB()
{
    upgrade({ QStringLiteral("1099MISC"), QStringLiteral("Print99MISC") },
        { { "P_STATEID1B", 20, "", "P_STATEID1", "P_STATEID1a" },
            { "P_STATEID2B", 20, "", "P_STATEID2", "P_STATEID2a" } });
}

void Add1099RStateLineB()
{
    upgrade({ QStringLiteral("1099R"), QStringLiteral("Print99R") },
        { { "TXTSTATELN_1B", 20, "", "TXTSTATELN_1", "TXTSTATELN_1a" },
            { "TXTSTATELN_2B", 20, "", "TXTSTATELN_2", "TXTSTATELN_2a" } });
}

void AddW2CFullName()
{
    upgrade({ QStringLiteral("W2C"), QStringLiteral("PrintW2C") }, { { "EE_FULLNAME", 15 } });
}

void AddW3CKindOfEmployer()
{
    upgrade({ QStringLiteral("W3C"), QStringLiteral("TempW3C"), QStringLiteral("TempPrintW3C") },
        { { "NONEAPPLY", 1 }, { "501cNonGovt", 1 }, { "StateNon501c", 1 }, { "State501c", 1 },
            { "FederalGovt", 1 } });
}

void AddFilingColumn()
{
    upgrade({ QStringLiteral("1096"), QStringLiteral("W3"), QStringLiteral("Temp1096"),
                QStringLiteral("TempW3") },
        { { "FILING", 1, "P" } });
}

void AddW2TaxNumberIndex()
{
    // Ends quietly: the W-2s are still found without it, by reading them all.
    vexa::vb::trapped([] {
        Database& db = openDatabase();
        auto rs = db.OpenRecordset(
            u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'IX_W2_FEDERALID_COMPFEDID'"_s,
            vexa::db::dbOpenForwardOnly);
        if (!rs->Eof())
            return;
        rs.reset();
        db.Execute(u"CREATE INDEX [IX_W2_FEDERALID_COMPFEDID] ON [W2] ([FEDERALID], [COMPFEDID])"_s);
    });
}

void AddForeignAddressImportPayees()
{
    addForeignAddress("IMPORTPAYEES");
}
void AddForeignAddressY131098()
{
    addForeignAddress("y131098");
}
void AddForeignAddressY131098T()
{
    addForeignAddress("y131098T");
}
void AddForeignAddressY131099A()
{
    addForeignAddress("y131099A");
}
void AddForeignAddressY131099C()
{
    addForeignAddress("y131099C");
}
void AddForeignAddressY131099CAP()
{
    addForeignAddress("y131099CAP");
}
void AddForeignAddressY131099DIV()
{
    addForeignAddress("y131099DIV");
}
void AddForeignAddressY131099G()
{
    addForeignAddress("y131099G");
}
void AddForeignAddressY131099H()
{
    addForeignAddress("y131099H");
}
void AddForeignAddressY131099INT()
{
    addForeignAddress("y131099INT");
}
void AddForeignAddressY131099LTC()
{
    addForeignAddress("y131099LTC");
}
void AddForeignAddressY131099MISC()
{
    addForeignAddress("y131099MISC");
}
void AddForeignAddressY131099OID()
{
    addForeignAddress("y131099OID");
}
void AddForeignAddressY131099PATR()
{
    addForeignAddress("y131099PATR");
}
void AddForeignAddressY131099Q()
{
    addForeignAddress("y131099Q");
}
void AddForeignAddressY131099R()
{
    addForeignAddress("y131099R");
}
void AddForeignAddressY131099S()
{
    addForeignAddress("y131099S");
}
void AddForeignAddressY131099MSA()
{
    addForeignAddress("y131099MSA");
}
void AddForeignAddressY135498()
{
    addForeignAddress("y135498");
}
void AddForeignAddressY135498ESA()
{
    addForeignAddress("y135498ESA");
}
void AddForeignAddressY135498MSA()
{
    addForeignAddress("y135498MSA");
}
void AddForeignAddressY13W2G()
{
    addForeignAddress("y13W2G");
}

bool AddForeignAddressForFormType(const QString& entry)
{
    struct Member {
        const char* entry;
        void (*run)();
    };
    static const Member members[] = {
        { "Payees List", AddForeignAddressImportPayees },
        { "1098", AddForeignAddressY131098 },
        { "1098T", AddForeignAddressY131098T },
        { "1099A", AddForeignAddressY131099A },
        { "1099C", AddForeignAddressY131099C },
        { "1099CAP", AddForeignAddressY131099CAP },
        { "1099DIV", AddForeignAddressY131099DIV },
        { "1099G", AddForeignAddressY131099G },
        { "1099H", AddForeignAddressY131099H },
        { "1099INT", AddForeignAddressY131099INT },
        { "1099LTC", AddForeignAddressY131099LTC },
        { "1099MISC", AddForeignAddressY131099MISC },
        { "1099OID", AddForeignAddressY131099OID },
        { "1099PATR", AddForeignAddressY131099PATR },
        { "1099Q", AddForeignAddressY131099Q },
        { "1099R", AddForeignAddressY131099R },
        { "1099S", AddForeignAddressY131099S },
        { "1099SA", AddForeignAddressY131099MSA },
        { "5498", AddForeignAddressY135498 },
        { "5498ESA", AddForeignAddressY135498ESA },
        { "5498SA", AddForeignAddressY135498MSA },
        { "W2G", AddForeignAddressY13W2G },
    };
    for (const Member& m : members) {
        if (entry == QLatin1String(m.entry)) {
            m.run();
            return true;
        }
    }
    return false;
}

bool UpgradeSchema()
{
    try {
        if (!morvconst::EnsureEINValidation())
            return false;
        AddStateTaxID();
        Add1099BBox14B();
        Add1099MISCStateIDB();
        Add1099RStateLineB();
        morvconst::FixEINValidation();
        AddW2CFullName();
        AddW3CKindOfEmployer();
        AddW2TaxNumberIndex();
        BareRecipientLastNames();
        NamedListLines();
        StoredTinsTrimmed();
        BareTinsLaidOut();
        StateCodesMended();
        MaskedEmailsAsTyped();
        PartyStateCodesMended();
        EnsureLogFile();
        return true;
    } catch (const vexa::vb::VbError&) {
        return false;
    }
}

} // namespace modStartup
