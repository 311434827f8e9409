// Storing the staged rows: what the judging is given of the database, the staging table and the error
// list, then the payer's recipients and forms, and his account numbers.
#include "forms/records/AppendStore.h"

#include "forms/records/PartyPropagation.h"
#include "forms/records/Person.h"
#include "forms/records/StoredForms.h"

#include <QDate>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

namespace vexa::forms::append {

// False when the rows could not be read.
bool Staging::load()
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
bool Staging::save()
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

ErrorList::ErrorList(const Staging& staging, int companyId, const FormDescriptor& form)
    : m_staging(staging)
    , m_companyId(companyId)
    , m_fileType(form.appendRules.fileType(form.key))
    , m_duplicate(form.appendRules.tin.repeatNote())
{
    const StagedRecipientColumns& rc = form.appendRules.recipient;
    const QString columns[kCells] = { rc.firstName, rc.middleName, rc.lastName, rc.name2, rc.address1,
        rc.address2, rc.city, rc.state, rc.zip, rc.phone, form.appendRules.accountColumn };
    for (size_t i = 0; i < kCells; ++i)
        m_at[i] = staging.indexOf(columns[i]);
}

void ErrorList::add(const Staging::Row& row, const QString& tin, const QString& note)
{
    if (note == m_duplicate)
        ++m_repeats;
    if (m_repeatFolded.isNull())
        m_repeatFolded = foldCase(m_duplicate);
    if (foldCase(note) == m_repeatFolded)
        m_repeatsOf[foldCase(tin)].push_back(m_notes.size());
    Note listed { tin, {}, note };
    for (size_t i = 0; i < kCells; ++i)
        listed.cells[i] = m_staging.value(row, m_at[i]);
    m_notes.push_back(std::move(listed));
}

void ErrorList::noteDuplicates(const QString& tin, const QString& fault)
{
    // As the list's columns compare texts.
    const auto it = m_repeatsOf.constFind(foldCase(tin));
    if (it == m_repeatsOf.cend())
        return;
    for (const size_t at : *it) {
        Note& n = m_notes[at];
        if (foldCase(n.text) == m_repeatFolded)
            n.text = fault;
    }
}

bool ErrorList::dropKnownRecipients(const FormDescriptor& form)
{
    // No repeat listed, none to drop: the payer's forms are not read.
    if (m_repeats == 0)
        return true;
    QSet<QString> numbered; // as the list's column compares them
    if (!DbRoutines::readSnap(
            u"SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ? AND Val(ID_CLIENT) >= 1"_s.arg(
                vexa::db::quoteIdent(form.party.tinColumn), vexa::db::quoteIdent(form.table)),
            { m_companyId }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    if (!rs.value(0).isNull())
                        numbered.insert(foldCase(rs.value(0).toString()));
            }))
        return false;
    const QString repeat = foldCase(m_duplicate);
    std::erase_if(m_notes,
        [&](const Note& n) { return numbered.contains(foldCase(n.tin)) && foldCase(n.text) == repeat; });
    // The notes moved: the repeats are found again by a pass should a fault still come.
    m_repeatsOf.clear();
    for (size_t at = 0; at < m_notes.size(); ++at)
        if (foldCase(m_notes[at].text) == repeat)
            m_repeatsOf[foldCase(m_notes[at].tin)].push_back(at);
    return true;
}

bool ErrorList::write() const
{
    if (dbObj().Execute(u"CREATE INDEX IF NOT EXISTS [IX_TempPayeeErr_CompanyID_FILETYPE_SSN] ON "
                        "TempPayeeErr (CompanyID, FILETYPE, SSN)"_s,
            u"Index TempPayeeErr table"_s)
        || dbObj().Execute(u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
            u"Reset TempPayeeErr table"_s, { m_companyId, m_fileType }))
        return false;
    const QString insert
        = u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
          "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"_s;
    const QString listed = u"Create TempPayeeErr table"_s;
    QVariantList params;
    for (const Note& n : m_notes) {
        params.clear();
        params.reserve(qsizetype(kCells) + 4);
        params << m_companyId << n.tin;
        for (const QString& cell : n.cells)
            params << cell;
        params << m_fileType << n.text;
        if (dbObj().Execute(insert, listed, params))
            return false;
    }
    return true;
}

namespace {

// Nothing when a list could not be read.
std::optional<std::vector<CodeNames>> codeNameLists(const FormDescriptor& form, const Staging& staging)
{
    std::vector<CodeNames> lists;
    for (const StagedCodeName& c : form.appendRules.codeNames) {
        CodeNames list { staging.indexOf(QString::fromUtf8(c.staging)), {} };
        const bool filtered = !c.filterColumn.isEmpty();
        const QString where
            = filtered ? u" WHERE %1 = ?"_s.arg(vexa::db::quoteIdent(c.filterColumn)) : QString();
        if (!DbRoutines::readSnap(
                u"SELECT %1, %2 FROM %3%4"_s.arg(vexa::db::quoteIdent(c.codeColumn),
                    vexa::db::quoteIdent(c.nameColumn), vexa::db::quoteIdent(c.table), where),
                filtered ? QVariantList { c.filterValue } : QVariantList {}, [&](vexa::db::Recordset& rs) {
                    for (; !rs.Eof(); rs.MoveNext()) {
                        const QString code = rs.value(0).toString().trimmed().toUpper();
                        if (!list.names.contains(code))
                            list.names.insert(code, rs.value(1).toString());
                    }
                }))
            return std::nullopt;
        lists.push_back(std::move(list));
    }
    return lists;
}

// The payer's forms of the type by their recipients' TINs, upper-cased.
std::optional<QSet<QString>> tinsWithForms(const FormDescriptor& form, int payer)
{
    QSet<QString> tins;
    if (!DbRoutines::readSnap(
            u"SELECT DISTINCT %1 FROM %2 WHERE COMPFEDID = ?"_s.arg(
                vexa::db::quoteIdent(form.party.tinColumn), vexa::db::quoteIdent(form.table)),
            { payer }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext())
                    tins.insert(rs.value(0).toString().toUpper());
            }))
        return std::nullopt;
    return tins;
}

// The country list's names by code as a recipient's row keeps them, each code asked once in an import.
class CountryNames {
public:
    QString operator()(const QString& code)
    {
        if (code.isEmpty())
            return {};
        auto it = names_.find(code);
        if (it == names_.end())
            it = names_.insert(code,
                storedCountryName(DbRoutines::scalar(
                    u"SELECT CountryName FROM SSA_Country WHERE CountryCode = ?"_s, { code })
                                      .toString()));
        return *it;
    }

private:
    QHash<QString, QString> names_;
};

// The recipient's city line as his form rows keep it, composed by the city line reader as the recipient
// window and a form's save write it: at home (no country code) "City, ST 12345", abroad "City, Province,
// Postal code Country" whichever parts are empty; the whole line by the apostrophe rule, as a save writes

} // namespace

std::optional<JudgeInput> readJudgeInput(
    const FormDescriptor& form, const ImportContext& context, const Staging& staging)
{
    const int payer = context.companyId;
    JudgeInput input;
    const bool tins = !columnOfKind(form, Kind::Tin).isEmpty();
    // The held names of the TINs the rows will have once formatted (and as staged): a TIN held twice is
    // the lower number's.
    if (tins) {
        const int tinAt = staging.indexOf(columnOfKind(form, Kind::Tin));
        // Made at the first recipient held: a payer without any needs none.
        std::optional<QSet<QString>> staged;
        const auto stagedTins = [&] {
            QSet<QString> all;
            for (const Staging::Row& row : staging.rows)
                if (const QString& tin = staging.value(row, tinAt); !tin.isEmpty()) {
                    all.insert(tin.toUpper());
                    all.insert(stagedTin(form.appendRules, tin).toUpper());
                }
            return all;
        };
        // One pass over the payer's recipients, in number order.
        if (!DbRoutines::readSnap(
                u"SELECT SSN, FNAME, LNAME, ADDRESS1 FROM PERSON WHERE COMPANYID = ? ORDER BY PERSID"_s,
                { payer }, [&](vexa::db::Recordset& rs) {
                    for (; !rs.Eof(); rs.MoveNext()) {
                        if (!staged)
                            staged = stagedTins();
                        const QString tin = rs.value(0).toString().toUpper();
                        if (!staged->contains(tin) || input.heldNames.contains(tin))
                            continue;
                        input.heldNames.insert(tin, { rs.value(1).toString(), rs.value(2).toString() });
                        if (!vexa::vb::Trim(rs.value(3).toString()).isEmpty())
                            input.heldAddresses.insert(tin);
                    }
                }))
            return std::nullopt;
    }
    if (tins && form.onePerRecipient && context.mode == ImportMode::Add) {
        std::optional<QSet<QString>> withForms = tinsWithForms(form, payer);
        if (!withForms)
            return std::nullopt;
        input.tinsWithForms = std::move(*withForms);
    }
    // The States table's codes; the save's check asks for each code once where a KnownStatesMemo lives.
    QSet<QString> states;
    QStringList codes;
    if (DbRoutines::readSnap(u"SELECT State FROM States"_s, {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString code = rs.value(0).toString();
                states.insert(foldCase(code));
                codes << code;
            }
        })) {
        input.setStates(std::move(states));
        for (const QString& code : codes)
            FormRecords::knownState(code);
    }
    if (staging.indexOf(form.appendRules.recipient.countryCode) >= 0) {
        input.countryCodes = ImportedAddressReader::countryCodes().value_or(QSet<QString>());
        input.countries = CityLineReader::countries();
        // A code's name as a look-up by the code finds it: its first row.
        DbRoutines::readSnap(u"SELECT CountryCode, CountryName FROM SSA_Country ORDER BY rowid"_s, {},
            [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString code = foldCase(rs.value(0).toString());
                    if (!input.countryNames.contains(code))
                        input.countryNames.insert(code, storedCountryName(rs.value(1).toString()));
                }
            });
    }
    input.formTable = dbObj().GetDBHandle()->tableDef(form.table);
    std::optional<std::vector<CodeNames>> codeNames = codeNameLists(form, staging);
    if (!codeNames)
        return std::nullopt;
    input.codeNames = std::move(*codeNames);
    return input;
}

bool removeForOverwrite(const FormDescriptor& form, ImportContext& context)
{
    const int payer = context.companyId;
    context.removed.clear();
    context.exportedRemoved.clear();
    if (context.mode == ImportMode::Overwrite) {
        QString where = u"COMPFEDID = ?"_s;
        QVariantList params { payer };
        const QString& yearColumn = correctedYearColumn(form);
        if (!yearColumn.isEmpty()) {
            where += u" AND %1 = ?"_s.arg(vexa::db::quoteIdent(yearColumn));
            params << context.correctionYear.trimmed();
            if (!DbRoutines::readSnap(
                    u"SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY 1"_s.arg(
                        vexa::db::quoteIdent(yearColumn), vexa::db::quoteIdent(form.table), where),
                    params, [&](vexa::db::Recordset& rs) {
                        for (; !rs.Eof(); rs.MoveNext())
                            context.removed << rs.value(0).toString();
                    }))
                return false;
        }
        if (form.exportable
            && !DbRoutines::readSnap(
                u"SELECT PERSID, ID_CLIENT FROM %1 WHERE %2 AND "
                "UPPER(TRIM(COALESCE(EFILE, ''))) = 'Y' ORDER BY PERSID, ID_CLIENT"_s.arg(
                    vexa::db::quoteIdent(form.table), where),
                params, [&](vexa::db::Recordset& rs) {
                    for (; !rs.Eof(); rs.MoveNext())
                        context.exportedRemoved.push_back({ rs.value(0).toInt(), rs.value(1).toString() });
                }))
            return false;
        if (dbObj().Execute(u"DELETE FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(form.table), where),
                u"Reset %1 record"_s.arg(form.key), params))
            return false;
    }
    return true;
}

bool keepExportMarks(const FormDescriptor& form, ImportContext& context)
{
    if (context.exportedRemoved.isEmpty())
        return true;
    QString where = u"COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s;
    const QString& yearColumn = correctedYearColumn(form);
    if (!yearColumn.isEmpty())
        where += u" AND %1 = ?"_s.arg(vexa::db::quoteIdent(yearColumn));
    int kept = 0;
    for (const auto& [persId, clientId] : std::as_const(context.exportedRemoved)) {
        QVariantList params { context.companyId, persId, clientId };
        if (!yearColumn.isEmpty())
            params << context.correctionYear.trimmed();
        const QVariant held = DbRoutines::scalar(
            u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(form.table), where), params);
        if (!held.isValid())
            return false;
        if (held.toInt() == 0)
            continue;
        if (dbObj().Execute(
                u"UPDATE %1 SET EFILE = 'Y' WHERE %2"_s.arg(vexa::db::quoteIdent(form.table), where),
                u"Keep %1 export mark"_s.arg(form.key), params))
            return false;
        kept += held.toInt();
    }
    if (kept > 0)
        if (const QString notice = exportMarksKeptNotice(form, kept); !context.notices.contains(notice))
            context.notices << notice;
    return true;
}

std::optional<QHash<QString, int>> heldNumbers(int payer, const QSet<QString>& tins)
{
    QHash<QString, int> numbers;
    if (tins.isEmpty())
        return numbers;
    if (!DbRoutines::readSnap(u"SELECT SSN, PERSID FROM PERSON WHERE COMPANYID = ? ORDER BY PERSID"_s,
            { payer }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString tin = rs.value(0).toString().toUpper();
                    if (tins.contains(tin) && !numbers.contains(tin))
                        numbers.insert(tin, rs.value(1).toInt());
                }
            }))
        return std::nullopt;
    return numbers;
}

std::optional<KnownRecipients> knownRecipients(int payer, const QSet<QString>* among)
{
    // Of many recipients held and few of them staged, only those few are read whole, each by its
    // number; else all of them, in one pass.
    std::optional<QHash<QString, int>> numbers;
    if (among) {
        numbers = heldNumbers(payer, *among);
        if (!numbers)
            return std::nullopt;
    }
    const bool byNumber = numbers && numbers->size() <= 256;
    KnownRecipients recipients;
    const auto read = [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ssn = rs.value(0).toString();
            const QString tin = ssn.toUpper();
            if (recipients.contains(tin) || (among && !among->contains(tin)))
                continue;
            const auto text = [&](int i) { return rs.value(i).toString(); };
            KnownRecipient known { .persId = rs.value(1).toInt() };
            Recipient& h = known.held;
            h.tin = ssn;
            h.first = text(2);
            h.middle = text(3);
            h.last = text(4);
            h.suffix = text(5);
            h.name2 = text(6);
            h.address1 = text(7);
            h.address2 = text(8);
            h.city = text(9);
            h.state = text(10);
            h.zip = text(11);
            h.province = text(12);
            h.postalCode = text(13);
            h.countryCode = text(14);
            h.countryName = text(15);
            known.nameList = text(16);
            recipients.insert(tin, std::move(known));
        }
    };
    const QString select
        = u"SELECT SSN, PERSID, FNAME, MNAME, LNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
          "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, NAMELIST FROM PERSON WHERE COMPANYID = ?"_s;
    if (byNumber) {
        for (const int persId : *numbers)
            if (!DbRoutines::readSnap(select + u" AND PERSID = ?"_s, { payer, persId }, read))
                return std::nullopt;
    } else if (!DbRoutines::readSnap(select + u" ORDER BY PERSID"_s, { payer }, read))
        return std::nullopt;
    return recipients;
}

namespace {

// The recipient row a staged TIN new to the payer becomes.
// Whether the form the append stores from `row` counts as finished, as far as known before it is
// stored (a row whose finished test has not run counts as not finished).
bool storedFinished(const FormDescriptor& form, const Staging::Row& row, const FormRules* rules)
{
    if (rules && !row.finished.value_or(false))
        return false;
    const QVariant& mark = form.appendRules.finishedValue;
    return form.party.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0
        ? mark.toInt() != 0
        : !mark.toString().trimmed().isEmpty();
}

PersonRow newPerson(const QString& compId, const Recipient& r)
{
    PersonRow person;
    person.compId = compId;
    person.ssn = r.tin;
    person.tinIsSsn = r.tin.size() != 10;
    person.firstName = r.first;
    person.middleName = r.middle;
    person.lastName = r.last;
    person.suffix = r.suffix;
    person.name2 = r.name2;
    person.address1 = r.address1;
    person.address2 = r.address2;
    person.city = r.city;
    person.state = r.state;
    person.zip = r.zip;
    person.province = r.province;
    person.postalCode = r.postalCode;
    person.countryCode = r.countryCode;
    person.countryName = r.countryName;
    person.phone = r.phone;
    person.controlId = r.account;
    return person;
}
// (the clean-up refused a row naming another), the row's middle initial, suffix and second name line
// where it gives them, and the row's address whole where it gives one (so street and city never come
// from two addresses). His telephone and account number are not the row's to change.
Recipient heldRecord(const Recipient& held, const Recipient& row)
{
    Recipient r = held;
    const auto given = [](const QString& staged, QString& his) {
        if (!staged.isEmpty())
            his = staged;
    };
    given(row.middle, r.middle);
    given(row.suffix, r.suffix);
    given(row.name2, r.name2);
    if (givesAddress(row)) {
        r.address1 = row.address1;
        r.address2 = row.address2;
        r.city = row.city;
        r.state = row.state;
        r.zip = row.zip;
        r.province = row.province;
        r.postalCode = row.postalCode;
        r.countryCode = row.countryCode;
        r.countryName = row.countryName;
    }
    return r;
}

bool sameRecord(const Recipient& a, const Recipient& b)
{
    return a.middle == b.middle && a.suffix == b.suffix && a.name2 == b.name2 && a.address1 == b.address1
        && a.address2 == b.address2 && a.city == b.city && a.state == b.state && a.zip == b.zip
        && a.province == b.province && a.postalCode == b.postalCode && a.countryCode == b.countryCode
        && a.countryName == b.countryName;
}

// Writes a held recipient's record into PERSON and into every form table that holds his rows under the
// payer (`holding`: read once, on the first call), as a form's save propagates it. A form that keeps to
// its own row (the W-2C) is no table the record goes to: its stored forms keep the record they were
// saved with, and the one imported carries the row's. False when a statement failed.
bool writeHeldRecord(const FormDescriptor& form, int payer, const KnownRecipient& known, const Recipient& r,
    std::optional<QSet<QString>>& holding)
{
    Assignments person;
    person.set(u"MNAME"_s, r.middle);
    person.set(u"SUFFIX"_s, r.suffix);
    person.set(u"NAME2"_s, r.name2);
    person.set(u"NAMELIST"_s, nameList(r.tin, r.first, r.last, r.middle, r.name2));
    for (const auto& [column, value] : { std::pair { u"ADDRESS1"_s, &r.address1 },
             std::pair { u"ADDRESS2"_s, &r.address2 }, std::pair { u"CITY"_s, &r.city },
             std::pair { u"STATE"_s, &r.state }, std::pair { u"ZIP"_s, &r.zip },
             std::pair { u"PROVINCE"_s, &r.province }, std::pair { u"POSTALCODE"_s, &r.postalCode },
             std::pair { u"COUNTRYCODE"_s, &r.countryCode }, std::pair { u"COUNTRYNAME"_s, &r.countryName } })
        person.set(column, *value);
    const FormKey key { payer, known.persId, {} };
    QList<PlannedStatement> plan { updateRows(u"PERSON"_s, person,
        { { u"COMPANYID"_s, u"PERSID"_s }, { payer, known.persId } }, u"Update Person"_s) };
    QStringList tables = FormRecords::propagationTargets(form);
    if (!form.receivesPropagation)
        tables.removeAll(form.table);
    if (!holding)
        holding = tablesHolding(tables, payerRows(payer));
    plan << FormRecords::planRecipientRecord(
        { r.tin, r.first, r.last, r.middle, r.suffix, r.name2, r.address1, r.address2, cityLineOf(r) }, key,
        tables, *holding);
    return runPlan(plan);
}

} // namespace

std::optional<std::vector<StoredRecipient>> storeRecipients(const FormDescriptor& form,
    const ImportContext& context, Staging& staging, KnownRecipients& recipients, const FormRules* rules)
{
    const int payer = context.companyId;
    const std::vector<int> upper = staging.indexesOf(columnsOfKind(form, Kind::Upper));
    const RecipientColumns at = recipientColumns(form, staging);
    CountryNames countryName;

    PersonBatch newRecipients(payer);
    std::optional<QSet<QString>> holding; // the tables holding the payer's rows, read at the first need
    // A new recipient's record is his first row's own: by his TIN, only his number and where that
    // record lies, in a table sized once for every row (an import is mostly new recipients, and a
    // table that grows moves what it holds).
    struct Added {
        int persId = 0;
        const Recipient* record = nullptr;
    };
    QHash<QString, Added> added;
    added.reserve(qsizetype(staging.rows.size()));
    std::deque<Recipient> read; // the first rows' records the checks did not read, where they stay put
    std::vector<StoredRecipient> stored;
    stored.reserve(staging.rows.size());
    for (Staging::Row& row : staging.rows) {
        const auto upperCase = [&] {
            for (const int c : upper)
                staging.set(row, c, vexa::vb::UCase(staging.value(row, c)));
        };
        // The recipient as the checks read him, where they did.
        std::optional<Recipient> own;
        if (!row.recipient) {
            upperCase();
            own = stagedRecipient(staging, at, row);
            own->countryName = countryName(own->countryCode);
        }
        const Recipient* r = row.recipient ? &*row.recipient : &*own;
        const QString tinKey = r->tin.toUpper();
        bool ownRecord = false;
        int switchSet = 0;
        int persId = 0;
        const Recipient* record = nullptr;
        if (const auto known = recipients.find(tinKey); known != recipients.end()) {
            if (!known->record) {
                Recipient held = heldRecord(known->held, *r);
                if ((!sameRecord(held, known->held) || known->nameList.isEmpty())
                    && !writeHeldRecord(form, payer, *known, held, holding))
                    return std::nullopt;
                known->record = std::move(held);
            }
            persId = known->persId;
            record = &*known->record;
        } else if (const auto it = added.constFind(tinKey); it != added.cend()) {
            persId = it->persId;
            record = it->record;
        } else {
            if (own) {
                read.push_back(std::move(*own));
                r = &read.back();
            }
            PersonRow person = newPerson(context.payer.tin, *r);
            // The switch the form about to be stored gives its new recipient, so that the switch
            // refresh after the forms finds the row right; where the mark is not known yet, the
            // refresh sets it.
            if (!form.switchColumn.isEmpty()) {
                person.switchColumn = form.switchColumn;
                person.switchValue = storedFinished(form, row, rules) ? -1 : 0;
                switchSet = person.switchValue;
            }
            if (newRecipients.insert(person) != PersonStatus::Inserted)
                return std::nullopt;
            added.insert(tinKey, { person.persId, r });
            persId = person.persId;
            record = r;
            ownRecord = true;
        }
        StoredRecipient s { .persId = persId, .values = {}, .ownRecord = ownRecord, .switchSet = switchSet };
        // Every form of his carries his record, and its own account number; a form row the checks
        // built carries them already, and is stored as it stands, from values read before.
        if (!(ownRecord && !row.formRow.isEmpty())) {
            if (row.recipient)
                upperCase();
            s.values = *record;
            s.values.account = r->account;
        }
        stored.push_back(std::move(s));
    }
    return stored;
}

namespace {

// Whether a stored form counts for its recipient's switch, as the switch rule's SQL reads the values
// bound for it (FormRecords::finishedCondition): finished and not void. Nothing where a value is of a
// kind not judged here, so that the refresh judges that recipient itself.
std::optional<bool> countsForSwitch(
    const FormDescriptor& form, const QVariant* finished, const QVariant* voidMark)
{
    const auto text = [](const QVariant& v) -> const QString* {
        return v.metaType() == QMetaType::fromType<QString>() ? static_cast<const QString*>(v.constData())
                                                              : nullptr;
    };
    if (!finished)
        return std::nullopt;
    bool done;
    if (form.party.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0) {
        // "<> 0" on a number; a text compares otherwise.
        switch (finished->typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            if (finished->isNull())
                return std::nullopt;
            done = finished->toLongLong() != 0;
            break;
        default:
            return std::nullopt;
        }
    } else if (finished->isNull()) {
        done = false;
    } else if (const QString* t = text(*finished)) {
        // TRIM takes spaces only.
        done = std::any_of(t->cbegin(), t->cend(), [](QChar c) { return c != u' '; });
    } else {
        return std::nullopt;
    }
    if (form.party.voidMark.isEmpty())
        return done;
    if (!voidMark)
        return std::nullopt;
    if (voidMark->isNull())
        return done;
    const QString* v = text(*voidMark);
    if (!v)
        return std::nullopt;
    return done && *v != u"X"_s && *v != u"x"_s;
}

} // namespace

ImportResult insertForms(const FormDescriptor& form, ImportContext& context, Staging& staging,
    const std::vector<StoredRecipient>& recipients, const FormRules* rules, QSet<int>* settled)
{
    const int payer = context.companyId;
    // The checks' plan, whose form rows the rows carry; else one for these rows.
    std::shared_ptr<const FormRowPlan> plan = staging.plan;
    if (!plan) {
        std::optional<std::vector<CodeNames>> codeNames = codeNameLists(form, staging);
        if (!codeNames)
            return failure(kAppendFailed);
        plan = std::make_shared<const FormRowPlan>(planFormRows(
            form, context, staging, dbObj().GetDBHandle()->tableDef(form.table), std::move(*codeNames)));
    }
    QStringList bracketed;
    for (const QString& c : plan->columns)
        bracketed << vexa::db::quoteIdent(c);
    // The row's values, then the blanks as constants.
    const qsizetype valueCount = plan->columns.size() - plan->blanks;
    QStringList values(valueCount, u"?"_s);
    values << QStringList(plan->blanks, u"''"_s);
    const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        vexa::db::quoteIdent(form.table), bracketed.join(u", "_s), values.join(u", "_s));

    // The new recipients, whose switches were set as they were inserted: where nothing else of the
    // form's is stored under their numbers, the forms stored now are all the switch rule reads.
    struct NewSwitch {
        int set = 0;
        bool isNew = false;
        bool judged = true;
        bool counts = false;
    };
    // By number from the first: the new recipients are numbered one after another.
    std::vector<NewSwitch> newSwitches;
    int first = 0;
    if (settled && !form.switchColumn.isEmpty()) {
        int last = 0;
        for (const StoredRecipient& r : recipients)
            if (r.ownRecord) {
                first = first == 0 ? r.persId : std::min(first, r.persId);
                last = std::max(last, r.persId);
            }
        if (first > 0) {
            const QVariant held = DbRoutines::scalar(
                u"SELECT EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID >= ?)"_s.arg(
                    vexa::db::quoteIdent(form.table)),
                { payer, first });
            if (held.isValid() && held.toLongLong() == 0) {
                newSwitches.resize(size_t(last - first) + 1);
                for (const StoredRecipient& r : recipients)
                    if (r.ownRecord)
                        newSwitches[size_t(r.persId - first)] = { .set = r.switchSet, .isNew = true };
            }
        }
    }
    const auto newSwitchOf = [&](int persId) -> NewSwitch* {
        const qint64 at = qint64(persId) - first;
        if (at < 0 || at >= qint64(newSwitches.size()) || !newSwitches[size_t(at)].isNew)
            return nullptr;
        return &newSwitches[size_t(at)];
    };
    const qsizetype finishedAt = plan->columns.indexOf(form.party.finished);
    const qsizetype voidAt = form.party.voidMark.isEmpty() ? -1 : plan->columns.indexOf(form.party.voidMark);
    static const QVariant blank = QString();
    const auto stored = [&](const QVariantList& params, qsizetype at) -> const QVariant* {
        if (at < 0)
            return nullptr;
        return at < valueCount ? &params.at(at) : &blank;
    };

    const QString recording = u"Recording %1 record"_s.arg(form.key);
    morvconst::ClientIdCounter formNumbers(form.key, payer);
    FormValues shown;
    std::vector<QString> shownBefore;
    for (size_t i = 0; i < staging.rows.size(); ++i) {
        const int persId = recipients[i].persId;
        const QString number = formNumbers.next(persId);
        // A one-per-recipient form is never a recipient's second (the clean-up lists such rows).
        if (form.onePerRecipient && number != u"1"_s)
            continue;
        // A row that names its recipient first is stored as the checks built it, under its numbers.
        // Its form row is given its numbers where it stands, not copied.
        Staging::Row& row = staging.rows[i];
        const bool built = recipients[i].ownRecord && !row.formRow.isEmpty();
        QVariantList own;
        QVariantList& params = built ? row.formRow : own;
        if (built) {
            const qsizetype keys = plan->payerCopy.values.size();
            params[keys] = payer;
            params[keys + 1] = persId;
            params[keys + 2] = number;
        } else
            params = formRowValues(*plan, form, staging, row, recipients[i].values, payer, persId, number);
        // The mark the save would give the form as the screen shows it (a form whose only amount is
        // below zero is stored, but not finished), so a save with nothing typed leaves it alone. The
        // checks have judged it where they saw the row.
        std::optional<bool> finished = staging.rows[i].finished;
        if (rules && !finished) {
            shownValues(*plan, params, shown, shownBefore);
            finished = rules->isFinished(form, shown);
        }
        if (rules && !*finished) {
            params[finishedAt] = form.party.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0
                ? QVariant(0)
                : QVariant(QString());
        }
        if (dbObj().Execute(insert, recording, params))
            return failure(kAppendFailed);
        if (NewSwitch* const it = newSwitchOf(persId); it && it->judged) {
            const std::optional<bool> counts
                = countsForSwitch(form, stored(params, finishedAt), stored(params, voidAt));
            it->judged = counts.has_value();
            it->counts = it->counts || counts.value_or(false);
        }
        // Nothing reads a stored row again where the rows serve this append only: it goes while its
        // values are at hand, not with every other row at the end.
        if (context.stagedForOneAppend)
            row = {};
        ++context.counts.appended;
        if (context.progress && !context.progress(u" Number of Records: %1"_s.arg(context.counts.appended)))
            return ImportResult::cancelled();
    }
    for (size_t at = 0; at < newSwitches.size(); ++at)
        if (const NewSwitch& n = newSwitches[at]; n.isNew && n.judged && n.set == (n.counts ? -1 : 0))
            settled->insert(first + int(at));
    return {};
}

bool recordAccountNumbers(const FormDescriptor& form, int payer)
{
    const PartyColumns& party = form.party;
    // The payer's account numbers of the type, one per form that has one.
    if (!party.account.isEmpty() && !form.controlIdTaxForm.isEmpty()) {
        if (dbObj().Execute(u"DELETE FROM ControlID WHERE CompanyID = ? AND TaxForm = ?"_s,
                u"Reset CONTROLID table"_s, { payer, form.controlIdTaxForm })
            || dbObj().Execute(
                u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                "SELECT COMPFEDID, PERSID, ID_CLIENT, ?, %1 FROM %2 "
                "WHERE COMPFEDID = ? AND COALESCE(%1, '') <> '' ORDER BY PERSID, ID_CLIENT"_s.arg(
                    vexa::db::quoteIdent(party.account), vexa::db::quoteIdent(form.table)),
                u"Record %1 accountnumber"_s.arg(form.key), { form.controlIdTaxForm, payer }))
            return false;
    }
    return true;
}

} // namespace vexa::forms::append
