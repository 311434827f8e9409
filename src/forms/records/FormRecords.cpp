/*
 * Finds, creates, loads and updates a recipient's form rows, with the column names taken from the
 * form's descriptor so that one set of functions serves the form types. A screen's values pass
 * through RecipientCopy, which holds the recipient free of any table's layout, and become
 * assignments for each table that keeps a copy of him. The plan functions build lists of
 * statements without running them, while create, updateAllForms, recordControlId and the switch
 * refreshes run theirs through runPlan and report a Status. Names and street lines are stored with
 * apostrophes turned to double quotes and turned back on reading, so text must cross that border
 * exactly once each way. PERSON is the reference for the recipient: its row must exist before a
 * form is created, and its switch column tells whether he has a finished form.
 */
#include "forms/records/FormRecords.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AddressReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using morvconst::ApostropheToQuote;
using morvconst::QuoteToApostrophe;

namespace vexa::forms::FormRecords {

namespace {

// Selects the constant 1, so a valid result means that a row was found, whatever its columns hold.
bool payerExists(int companyId)
{
    return DbRoutines::scalar(u"SELECT 1 FROM COMPANY WHERE COMPANYID = ? LIMIT 1;"_s, { companyId })
        .isValid();
}

bool recipientExists(const FormKey& key)
{
    return DbRoutines::scalar(
        u"SELECT 1 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? LIMIT 1;"_s, { key.companyId, key.persId })
        .isValid();
}

// The checks every operation on a recipient's rows starts with, before it writes anything.
Status checkRecipient(const FormKey& key)
{
    // The order decides which reason the caller gets: a key without a recipient asks the database
    // nothing, and a missing payer is told before a missing recipient.
    if (!key.hasRecipient())
        return Status::BadKey;
    if (!payerExists(key.companyId))
        return Status::NoPayer;
    if (!recipientExists(key))
        return Status::NoRecipient;
    return Status::Done;
}

Status runStatements(const QList<PlannedStatement>& statements)
{
    return runPlan(statements) ? Status::Done : Status::Failed;
}

// A column and the value it receives, when the table has the column.
struct Column {
    QString name;
    QVariant value;
};

// A descriptor leaves the name of a column its table lacks empty; skipping it here lets callers
// list the columns of every layout without testing each one.
void add(QList<Column>& columns, const QString& name, const QVariant& value)
{
    if (!name.isEmpty())
        columns.append({ name, value });
}

// The recipient's fields as a screen shows them, and the columns of a table that receive them.
struct RecipientCopy {
    // Texts are held as a screen shows them, with real apostrophes; recipientAssignments turns
    // them into the stored form. The order of these fields matters, as the struct is filled by
    // position.
    QString tin, firstName, lastName, middleName, suffix, name2, address, cityLine;
    // While this is false and there are no lines, the address columns get no assignment and keep
    // what they hold, instead of being blanked.
    bool hasAddress = false;
    // The recipient's two street lines, for the tables that keep them apart: a two-line form's own, or
    // a changed one-line street as PERSON takes it.
    std::optional<std::pair<QString, QString>> lines {};
    bool hasName2 = true; // false: the source screen has no second name line, which stays as stored
    bool hasSuffix = true; // likewise its suffix
    bool hasCityLine = true; // false: the city line was shown, not typed, and each table keeps its own
};

// Stored serves as the comparison for the street and tells whether the city line is to be left
// alone. A form that does not show a second name line or a suffix must not blank those in the
// other tables, so the flags follow the form's own screen.
RecipientCopy recipientOf(const FormDescriptor& form, const FormValues& values, const StoredRecipient& stored)
{
    const PartyColumns& p = form.party;
    RecipientCopy r { values.value(p.tinColumn), values.value(p.firstName), values.value(p.lastName),
        values.value(p.middleName), values.value(p.suffix), values.value(p.name2), {},
        values.value(p.cityLine) };
    r.hasName2 = form.showsName2();
    r.hasSuffix = form.showsSuffix();
    r.hasCityLine = !stored.keepsCityLine;
    r.lines = streetLines(form, values, stored);
    if (p.address.size() == 1) {
        // A changed street reads as the recipient window joins the lines it was split into.
        r.address
            = r.lines ? (r.lines->first + u' ' + r.lines->second).trimmed() : values.value(p.address.first());
        r.hasAddress = true;
    } else if (p.address.size() == 2) {
        // A form with two street columns gets a pair from streetLines in every case, so the lines
        // can be read here without a test.
        r.address = (r.lines->first + u' ' + r.lines->second).trimmed();
        r.hasAddress = true;
    }
    // A form without address columns arrives here with hasAddress false, and the streets held by
    // the other tables stay as they are.
    return r;
}

// Builds the assignments for one target table, whose columns may differ from those of the form the
// values came from. A column the target lacks is skipped; the names, street and city line are
// written with apostrophes as double quotes, while the TIN, middle name and suffix go in as they
// are.
Assignments recipientAssignments(const PartyColumns& p, const RecipientCopy& r)
{
    Assignments a;
    const auto set = [&](const QString& column, const QString& value) {
        if (!column.isEmpty())
            a.set(column, value);
    };
    set(p.tinColumn, r.tin);
    set(p.firstName, ApostropheToQuote(r.firstName));
    set(p.lastName, ApostropheToQuote(r.lastName));
    set(p.middleName, r.middleName);
    if (r.hasSuffix)
        set(p.suffix, r.suffix);
    if (r.hasName2)
        set(p.name2, ApostropheToQuote(r.name2));
    // A target with two street columns is written only when the lines are known apart. A one-line
    // form whose street is unchanged has no lines, so the target keeps its own division, while a
    // one-line target still takes the joined address.
    if (p.address.size() == 2 && r.lines) {
        set(p.address[0], ApostropheToQuote(r.lines->first));
        set(p.address[1], ApostropheToQuote(r.lines->second));
    } else if (r.hasAddress && p.address.size() == 1) {
        set(p.address.first(), ApostropheToQuote(r.address));
    }
    if (r.hasCityLine)
        set(p.cityLine, ApostropheToQuote(r.cityLine));
    return a;
}

// Decides nothing but the label of the update statement, "Update Employee" or "Update Person"; the
// rows and values are the same for both.
bool isEmployeeTable(const PartyColumns& p)
{
    return p.recipientPrefix.compare(u"EE_"_s, Qt::CaseInsensitive) == 0;
}

// Form tables keep the payer's number in COMPFEDID, where PERSON has COMPANYID. Names and values
// are matched by position, so both lists must keep the same order.
RowKey recipientRows(const FormKey& key)
{
    return { { u"PERSID"_s, u"COMPFEDID"_s }, { key.persId, key.companyId } };
}

// Joins the stored first and second address lines as one line (no trailing blank without a second).
QString joinedAddress(const QString& first, const QString& second)
{
    return second.isEmpty() ? first : first + u' ' + second;
}

// Puts the loaded recipient into the form's columns; the row names its columns as PERSON does.
void putRecipient(
    const FormDescriptor& form, FormValues& values, const vexa::db::Recordset& rs, const QString& cityLine)
{
    const PartyColumns& p = form.party;
    const auto text
        = [&](const char16_t* column) { return DbRoutines::text(rs, QString::fromUtf16(column)); };
    values.set(p.lastName, QuoteToApostrophe(text(u"LNAME")));
    values.set(p.firstName, QuoteToApostrophe(text(u"FNAME")));
    values.set(p.middleName, text(u"MNAME"));
    values.set(p.suffix, text(u"SUFFIX"));
    values.set(p.name2, QuoteToApostrophe(text(u"NAME2")));
    const QString first = QuoteToApostrophe(text(u"ADDRESS1"));
    const QString second = QuoteToApostrophe(text(u"ADDRESS2"));
    // With "12 Main St" and "Apt 4" stored, a two-line form gets the two texts apart and a
    // one-line form gets "12 Main St Apt 4".
    if (p.address.size() == 2) {
        values.set(p.address[0], first);
        values.set(p.address[1], second);
    } else if (!p.address.isEmpty()) {
        values.set(p.address.first(), joinedAddress(first, second));
    }
    // A line without a city is no city line at all.
    if (!cityLine.isNull())
        values.set(p.cityLine, cityLine.startsWith(u',') ? QString() : cityLine);
}

// Shared by the two lookups: the query must name its columns as putRecipient reads them, by alias
// where the table differs. The values are touched only when a row was found, so a failed lookup
// leaves the screen's entries as they were.
bool loadFrom(const FormDescriptor& form, const QString& sql, const QVariantList& params, FormValues& values,
    const std::function<QString(const vexa::db::Recordset&)>& cityLine)
{
    bool found = false;
    DbRoutines::readSnap(sql, params, [&](vexa::db::Recordset& rs) {
        if (rs.Eof())
            return;
        found = true;
        putRecipient(form, values, rs, cityLine(rs));
    });
    return found;
}

} // namespace

// Reads the recipient's suffix, second name line and street as PERSON holds them now, in the shown
// form. Without a row the result keeps its defaults, and a one-line street is then compared with
// an empty one. The keepsCityLine flag is not set here; it is the caller's to set.
StoredRecipient storedRecipient(const FormKey& key)
{
    StoredRecipient stored;
    DbRoutines::readSnap(u"SELECT SUFFIX, NAME2, ADDRESS1, ADDRESS2 FROM PERSON "
                         "WHERE COMPANYID = ? AND PERSID = ? LIMIT 1"_s,
        { key.companyId, key.persId }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            stored.suffix = DbRoutines::text(rs, u"SUFFIX"_s);
            stored.name2 = QuoteToApostrophe(DbRoutines::text(rs, u"NAME2"_s));
            stored.address1 = QuoteToApostrophe(DbRoutines::text(rs, u"ADDRESS1"_s));
            stored.address2 = QuoteToApostrophe(DbRoutines::text(rs, u"ADDRESS2"_s));
        });
    return stored;
}

// Gives the street as two lines, or nothing when a one-line street needs no new division. Nothing
// means "leave the two lines alone", not "the street is empty": a stored street that was cleared
// on the screen gives a pair of empty lines.
std::optional<std::pair<QString, QString>> streetLines(
    const FormDescriptor& form, const FormValues& values, const StoredRecipient& stored)
{
    const PartyColumns& p = form.party;
    if (p.address.size() == 2) {
        const QString first = values.value(p.address[0]), second = values.value(p.address[1]);
        // A street typed in the second box alone moves up, so that "" and "Apt 4" are taken as
        // "Apt 4" and "".
        if (first.trimmed().isEmpty() && !second.trimmed().isEmpty())
            return std::pair { second, QString() };
        return std::pair { first, second };
    }
    if (p.address.size() != 1)
        return std::nullopt;
    // Compared as the recipient window joins the two lines for a one-line street.
    const QString line = values.value(p.address.first()).trimmed();
    // PERSON's division cannot be told from a joined line, so an unchanged one must not be split
    // again: "12 Main St" and "Apt 4" could come back divided at another place.
    if (line == (stored.address1.trimmed() + u' ' + stored.address2.trimmed()).trimmed())
        return std::nullopt;
    // Where splitStreet gives no division, the whole line goes into the first street line rather
    // than being lost, even when it is longer than streetLineWidth.
    return splitStreet(line, streetLineWidth).value_or(std::pair { line, QString() });
}

// Gives the SQL test for a finished form, to be put into a query over the form's table; it has no
// placeholders, so it adds no parameters. Its column names are not qualified, and inside a
// subquery they are looked up in that subquery's table first.
QString finishedCondition(const FormDescriptor& form)
{
    const QString& finished = form.party.finished;
    // A column named FINISHED is tested as a number, any other as text that is not blank. A NULL
    // is unfinished either way: NULL <> 0 is not true, and COALESCE makes the text empty.
    QString condition = finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0
        ? u"%1 <> 0"_s.arg(vexa::db::quoteIdent(finished))
        : u"TRIM(COALESCE(%1, '')) <> ''"_s.arg(vexa::db::quoteIdent(finished));
    // A form marked void does not count as finished, whether the mark is "X" or "x"; a NULL mark
    // counts as not void.
    if (!form.party.voidMark.isEmpty())
        condition += u" AND UPPER(COALESCE(%1, '')) <> 'X'"_s.arg(vexa::db::quoteIdent(form.party.voidMark));
    return condition;
}

// Adds the recipient to PERSON from the screen's values under the key already chosen by the
// caller. The names are handed over as shown, without turning apostrophes here.
PersonStatus insertEmp(const FormDescriptor& form, const FormValues& values, bool tinIsSsn)
{
    const PartyColumns& p = form.party;
    PersonRow row;
    row.companyId = values.key.companyId;
    row.persId = values.key.persId;
    row.compId = values.value(p.payer.federalId);
    row.ssn = values.value(p.tinColumn);
    row.tinIsSsn = tinIsSsn;
    row.firstName = values.value(p.firstName);
    row.middleName = values.value(p.middleName);
    row.lastName = values.value(p.lastName);
    row.suffix = values.value(p.suffix);
    row.name2 = values.value(p.name2);
    // Compared with an empty stored recipient, a one-line street that is given is always split for
    // PERSON; a blank one gives no lines and leaves the row's address at its defaults.
    if (const auto lines = streetLines(form, values, {})) {
        row.address1 = lines->first;
        row.address2 = lines->second;
    }
    row.controlId = values.value(p.account);
    return insertPerson(row);
}

// Builds the new form's row from the key, the payer's and recipient's columns, the first state
// line and the form's number. The form's amounts are not among them, so those columns take the
// table's defaults.
PlannedStatement createStatement(
    const FormDescriptor& form, const FormValues& values, const QString& clientId)
{
    const PartyColumns& p = form.party;
    const auto shown = [&](const QString& column) { return values.value(column); };
    const auto masked = [&](const QString& column) { return ApostropheToQuote(values.value(column)); };
    QList<Column> columns;
    add(columns, u"PERSID"_s, values.key.persId);
    add(columns, u"COMPFEDID"_s, values.key.companyId);
    add(columns, p.payer.federalId, shown(p.payer.federalId));
    for (const QString& c :
        { p.payer.name, p.payer.name2, p.payer.address1, p.payer.address2, p.payer.cityLine })
        add(columns, c, masked(c));
    add(columns, p.payer.phone, shown(p.payer.phone));
    add(columns, p.firstName, masked(p.firstName));
    add(columns, p.lastName, masked(p.lastName));
    add(columns, p.middleName, shown(p.middleName));
    add(columns, p.suffix, shown(p.suffix));
    add(columns, p.name2, masked(p.name2));
    for (const QString& c : p.address)
        add(columns, c, masked(c));
    add(columns, p.cityLine, masked(p.cityLine));
    add(columns, p.tinColumn, shown(p.tinColumn));
    // Only the first state line's state and state number are filled in; further lines of the form
    // are left to later saving.
    if (!form.stateLines.empty()) {
        const StateLine& line = form.stateLines.front();
        add(columns, line.state, shown(line.state));
        add(columns, line.stateId, shown(line.stateId));
    }
    add(columns, u"ID_CLIENT"_s, clientId);

    QStringList names;
    QStringList marks;
    QVariantList params;
    // Names, marks and values are gathered in one pass, so the nth question mark always stands for
    // the nth column.
    for (const Column& c : columns) {
        names << vexa::db::quoteIdent(c.name);
        marks << u"?"_s;
        params << c.value;
    }
    return { form.table,
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            vexa::db::quoteIdent(form.table), names.join(u", "_s), marks.join(u", "_s)),
        params, u"Create %1"_s.arg(form.key) };
}

// Checks the recipient, settles the form's number and inserts the row. The number is returned only
// when the insert succeeded, so a caller can use a returned number as the key of a stored form.
Created create(const FormDescriptor& form, const FormValues& values)
{
    const Status checked = checkRecipient(values.key);
    if (checked != Status::Done)
        return { checked, {} };
    const FormKey& key = values.key;
    QString clientId;
    // A form kept once per recipient is always number "1", and a second one is refused with Exists
    // before anything is written; other forms take the next number for this recipient and payer.
    if (form.onePerRecipient) {
        clientId = u"1"_s;
        if (DbRoutines::scalar(u"SELECT 1 FROM %1 WHERE COMPFEDID = ? AND PERSID = ? LIMIT 1;"_s.arg(
                                   vexa::db::quoteIdent(form.table)),
                { key.companyId, key.persId })
                .isValid())
            return { Status::Exists, {} };
    } else {
        clientId
            = morvconst::NextClientID(form.key, QString::number(key.persId), QString::number(key.companyId));
    }
    const Status ran = runStatements({ createStatement(form, values, clientId) });
    return { ran, ran == Status::Done ? clientId : QString() };
}

// Reads one form into the values as the screen shows them. A key that names no row still gives
// Done, with found left false, so a caller must look at both.
Loaded load(const FormDescriptor& form, const FormKey& key)
{
    Loaded loaded;
    if (!key.hasForm())
        return loaded;
    loaded.status = Status::Done;
    loaded.values.key = key;
    DbRoutines::readSnap(
        u"SELECT * FROM %1 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ? LIMIT 1;"_s.arg(
            vexa::db::quoteIdent(form.table)),
        { key.companyId, key.persId, key.clientId }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            loaded.found = true;
            // Every column of the row is loaded, including those the screen does not show. A NULL
            // becomes an empty text, a date column goes through its date box and any other through
            // the descriptor's own way of showing it.
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QString column = rs.Fields(i).Name();
                const QVariant stored = rs.value(i);
                const QString text = stored.isNull() ? QString() : stored.toString();
                const DateBox* date = form.findDate(column);
                loaded.values.set(column, date ? shownDate(*date, text) : form.printValue(column, text));
            }
        });
    return loaded;
}

bool loadFromPerson(const FormDescriptor& form, const QString& tin, FormValues& values)
{
    // The recipient under the screen's own payer when it has one, else the first payer's.
    return loadFrom(form,
        u"SELECT LNAME, FNAME, MNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, "
        "POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE SSN = ? "
        "ORDER BY (COMPANYID = ?) DESC, COMPANYID, PERSID LIMIT 1;"_s,
        { tin, values.key.companyId }, values, [](const vexa::db::Recordset& rs) {
            // Composed as every road composes his line. A row in the United States without a state
            // gives none: the city line stays as it was.
            const RecordedAddress a = personAddressOf(rs);
            if (!a.abroad() && a.state.isEmpty())
                return QString(); // null
            return CityLineReader::recordLine(a);
        });
}

// Reads a recipient from RecipientTemp, with its columns renamed to those putRecipient expects.
// The screen's payer comes first in the same way as in loadFromPerson: the comparison is 1 for his
// rows and 0 for others, so with payers 3 and 7 and a screen on 7, the row of 7 wins.
bool loadFromRecipientTemp(const FormDescriptor& form, const QString& tin, FormValues& values)
{
    return loadFrom(form,
        u"SELECT LastName AS LNAME, FirstName AS FNAME, Initial AS MNAME, Suffix, NameLine2 AS NAME2, "
        u"Address1, "
        "Address2, City, State, Zip, PersID FROM RecipientTemp WHERE SSN = ? "
        "ORDER BY (COMPANYID = ?) DESC, COMPANYID, PersID LIMIT 1;"_s,
        { tin, values.key.companyId }, values, [&](const vexa::db::Recordset& rs) {
            // Last year's recipient by the address his record will take, as his left-list pick shows it.
            if (DbRoutines::text(rs, u"PersID"_s).toInt() == 0)
                if (const std::optional<RecordedAddress> a = lastYearAddress(tin))
                    return CityLineReader::recordLine(*a);
            // Any other row, and one for which lastYearAddress gives nothing, is composed from its
            // own city, state and ZIP code with the foreign parts empty.
            return CityLineReader::recordLine({ QuoteToApostrophe(DbRoutines::text(rs, u"City"_s)).trimmed(),
                DbRoutines::text(rs, u"State"_s).trimmed(), DbRoutines::text(rs, u"Zip"_s).trimmed(), {}, {},
                {} });
        });
}

// PERSON is asked first, and RecipientTemp only when it has no row with this TIN. A blank TIN is
// turned away at once, as it would otherwise match rows stored with an empty one.
Found lookup(const FormDescriptor& form, const QString& tin, FormValues& values)
{
    if (tin.trimmed().isEmpty())
        return Found::None;
    if (loadFromPerson(form, tin, values))
        return Found::Person;
    if (loadFromRecipientTemp(form, tin, values))
        return Found::RecipientTemp;
    return Found::None;
}

// The form's own table comes first and is listed even when the form does not receive propagation;
// a caller that must not write it has to take it out, as planAddedRecord does. Other tables need
// both recipient columns and the descriptor's consent.
QStringList propagationTargets(const FormDescriptor& form)
{
    QStringList tables { form.table };
    for (const FormDescriptor& target : allForms())
        if (target.party.hasRecipient() && target.receivesPropagation && target.table != form.table)
            tables << target.table;
    return tables;
}

// Plans two kinds of update for each table holding rows: the payer's lines in all rows of the
// payer, and the recipient's fields in the rows of this recipient only. Nothing is run here, so
// the caller can join the plan with other statements.
QList<PlannedStatement> planAllForms(const FormDescriptor& form, const FormValues& values,
    const QSet<QString>& tablesWithRows, const StoredRecipient& stored)
{
    const PartyColumns& source = form.party;
    const FormKey& key = values.key;
    // Kept apart from the payer's other lines because it is written to the form's own table alone,
    // and only where the descriptor sets keepsLinesApart.
    const PayerValues employerId { { PayerField::FederalId, values.value(source.payer.federalId) } };
    const PayerValues payer { { PayerField::Name, ApostropheToQuote(values.value(source.payer.name)) },
        { PayerField::Name2, ApostropheToQuote(values.value(source.payer.name2)) },
        { PayerField::Address1, ApostropheToQuote(values.value(source.payer.address1)) },
        { PayerField::Address2, ApostropheToQuote(values.value(source.payer.address2)) } };
    const RecipientCopy recipient = recipientOf(form, values, stored);

    QList<PlannedStatement> plan;
    for (const QString& table : propagationTargets(form)) {
        if (!tablesWithRows.contains(table))
            continue;
        const FormDescriptor* target = findFormByTable(table);
        const bool own = table == form.table;
        // Only the rows whose copies differ are written: a save that leaves the payer's lines as they
        // were costs the same at any number of forms. The employer ID comes after the lines, in the
        // order of the table's index.
        Assignments payerSet;
        assignPayer(payerSet, target->party, payer);
        if (own && source.keepsLinesApart)
            assignPayer(payerSet, target->party, employerId);
        // A table without any of these payer columns gives no assignments, and an update without
        // assignments would not be valid SQL.
        if (!payerSet.isEmpty())
            plan << updateDifferingRows(table, payerSet, payerRows(key.companyId), u"Update Company"_s);
        plan << updateChangedRows(table, recipientAssignments(target->party, recipient), recipientRows(key),
            isEmployeeTable(target->party) ? u"Update Employee"_s : u"Update Person"_s);
    }
    return plan;
}

// Carries a complete recipient record into the tables named. The flags for the second name line,
// suffix and city line stay true, so an empty text in the record blanks the stored copy; the
// caller must pass the whole record, not just its changes.
QList<PlannedStatement> planRecipientRecord(const RecipientRecord& record, const FormKey& key,
    const QStringList& tables, const QSet<QString>& tablesWithRows)
{
    RecipientCopy recipient { record.tin, record.firstName, record.lastName, record.middleName, record.suffix,
        record.name2, (record.address1 + u' ' + record.address2).trimmed(), record.cityLine };
    recipient.hasAddress = true;
    // Both shapes of the street are given: tables with two street columns take these lines, those
    // with one take the joined text.
    recipient.lines = std::pair { record.address1, record.address2 };
    QList<PlannedStatement> plan;
    for (const QString& table : tables) {
        // The tables come from the caller, so one without rows or without a descriptor is passed
        // over.
        const FormDescriptor* target = tablesWithRows.contains(table) ? findFormByTable(table) : nullptr;
        if (!target)
            continue;
        plan << updateChangedRows(table, recipientAssignments(target->party, recipient), recipientRows(key),
            isEmployeeTable(target->party) ? u"Update Employee"_s : u"Update Person"_s);
    }
    return plan;
}

namespace {

// PERSON's names and TIN of the key's recipient, as stored (apostrophes as double quotes); nothing for
// none.
struct HeldNames {
    QString first, middle, last, suffix, name2, tin;
};
// An empty optional means that PERSON has no such row, which callers must tell apart from a
// recipient whose names are blank.
std::optional<HeldNames> heldNames(const FormKey& key)
{
    std::optional<HeldNames> names;
    DbRoutines::readSnap(u"SELECT FNAME, MNAME, LNAME, SUFFIX, NAME2, SSN FROM PERSON "
                         "WHERE COMPANYID = ? AND PERSID = ? LIMIT 1"_s,
        { key.companyId, key.persId }, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            const auto text = [&](const char16_t* c) { return DbRoutines::text(rs, QString::fromUtf16(c)); };
            names = HeldNames { text(u"FNAME"), text(u"MNAME"), text(u"LNAME"), text(u"SUFFIX"),
                text(u"NAME2"), text(u"SSN") };
        });
    return names;
}

} // namespace

// Plans the update of a recipient who already exists when a form is added for him. His first, last
// and second names and his TIN stay as held, a middle name or suffix typed replaces the held one,
// and the address goes to his form rows only as far as the caller says it was given. Without a
// PERSON row the plan is empty.
QList<PlannedStatement> planAddedRecord(const FormDescriptor& form, const FormValues& values,
    const std::optional<CityLineReading>& cityLine, bool street)
{
    const PartyColumns& p = form.party;
    const FormKey& key = values.key;
    const std::optional<HeldNames> held = heldNames(key);
    if (!held)
        return {};
    // A blank entry never erases what is held: with "A" stored, typing "B" gives "B" and typing
    // nothing gives "A".
    const auto filled = [](const QString& typed, const QString& stored) {
        return typed.trimmed().isEmpty() ? stored : typed;
    };
    // The form keeps the TIN it was filed with (a correct SSN typed may be another employee's): his
    // record and his other forms keep the TIN PERSON holds.
    RecipientCopy r { held->tin, QuoteToApostrophe(held->first), QuoteToApostrophe(held->last),
        filled(values.value(p.middleName), held->middle),
        form.showsSuffix() ? filled(values.value(p.suffix), held->suffix) : held->suffix,
        QuoteToApostrophe(held->name2), {}, cityLine ? CityLineReader::line(*cityLine) : QString() };
    // The second name line is not written to the forms; its value is still needed below for
    // NAMELIST.
    r.hasName2 = false;
    r.hasCityLine = cityLine.has_value();
    if (cityLine || street) {
        // For a one-line form whose street equals the held one this gives nothing, so hasAddress
        // stays false and no table's street is written.
        r.lines = streetLines(form, values, storedRecipient(key));
        if (r.lines) {
            r.address = (r.lines->first + u' ' + r.lines->second).trimmed();
            r.hasAddress = true;
        }
    }
    Assignments person;
    person.set(u"MNAME"_s, r.middleName);
    person.set(u"SUFFIX"_s, r.suffix);
    // NAMELIST is made from the TIN and names, so it must be written anew together with the middle
    // name to stay in step with it.
    person.set(u"NAMELIST"_s, nameList(r.tin, r.firstName, r.lastName, r.middleName, r.name2));
    QList<PlannedStatement> plan { updateRows(u"PERSON"_s, person,
        { { u"COMPANYID"_s, u"PERSID"_s }, { key.companyId, key.persId } }, u"Update Person"_s) };
    QStringList tables = propagationTargets(form);
    // propagationTargets always includes the form's own table, so a form that keeps out of
    // propagation must be removed here.
    if (!form.receivesPropagation)
        tables.removeAll(form.table);
    const QSet<QString> holding = tablesHolding(tables, payerRows(key.companyId));
    for (const QString& table : tables) {
        const FormDescriptor* target = holding.contains(table) ? findFormByTable(table) : nullptr;
        if (target)
            plan << updateChangedRows(table, recipientAssignments(target->party, r), recipientRows(key),
                isEmployeeTable(target->party) ? u"Update Employee"_s : u"Update Person"_s);
    }
    return plan;
}

// Returns the column of the first name that differs from PERSON's, or an empty text when both
// agree or PERSON has no row. The first name is judged before the last, so when both differ the
// first name's column is given.
QString heldNameDiffering(const FormDescriptor& form, const FormValues& values)
{
    const std::optional<HeldNames> held = heldNames(values.key);
    const auto differs = [](const QString& shown, const QString& stored) {
        // The shown name is put into the stored form before comparing, so O'Neil matches a stored
        // O"Neil; blanks around the name and letter case do not count as a difference.
        return ApostropheToQuote(shown.trimmed()).compare(stored.trimmed(), Qt::CaseInsensitive) != 0;
    };
    if (!held)
        return {};
    if (differs(values.value(form.party.firstName), held->first))
        return form.party.firstName;
    if (differs(values.value(form.party.lastName), held->last))
        return form.party.lastName;
    return {};
}

// Pass the recipient as PERSON held him before the save when PERSON has already been rewritten.
// Read afterwards, PERSON would hold the new street, a one-line form would seem unchanged, and
// tables with two street columns would keep the old lines.
Status updateAllForms(
    const FormDescriptor& form, const FormValues& values, const std::optional<StoredRecipient>& stored)
{
    const Status checked = checkRecipient(values.key);
    if (checked != Status::Done)
        return checked;
    const QSet<QString> holding = tablesHolding(propagationTargets(form), payerRows(values.key.companyId));
    return runStatements(planAllForms(form, values, holding, stored ? *stored : storedRecipient(values.key)));
}

// The old number is deleted before the new one is inserted, so a form has at most one row after
// both have run. A blank account number leaves just the deletion, which clears the number.
QList<PlannedStatement> controlIdStatements(
    const FormDescriptor& form, const FormKey& key, const QString& accountNumber)
{
    const QVariantList row { key.companyId, key.persId, key.clientId, form.controlIdTaxForm };
    QList<PlannedStatement> statements { { u"ControlID"_s,
        u"DELETE FROM ControlID WHERE CompanyID = ? AND PersID = ? AND ClientID = ? AND TaxForm = ?"_s, row,
        u"Reset ControlID"_s } };
    if (!accountNumber.trimmed().isEmpty())
        statements << PlannedStatement { u"ControlID"_s,
            u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES (?, ?, ?, ?, ?)"_s,
            row + QVariantList { accountNumber }, u"Record ControlID"_s };
    return statements;
}

Status recordControlId(const FormDescriptor& form, const FormKey& key, const QString& accountNumber)
{
    if (!key.hasForm())
        return Status::BadKey;
    if (form.controlIdTaxForm.isEmpty())
        return Status::Done; // the form has no account numbers
    const Status checked = checkRecipient(key);
    if (checked != Status::Done)
        return checked;
    return runStatements(controlIdStatements(form, key, accountNumber));
}

namespace {

// The switch rule, set on the PERSON rows `recipients` picks.
QString switchUpdate(const FormDescriptor& form, const QString& recipients)
{
    return u"UPDATE PERSON SET %1 = CASE WHEN EXISTS (SELECT 1 FROM %2 WHERE %2.COMPFEDID = "
           "PERSON.COMPANYID AND %2.PERSID = PERSON.PERSID AND %3) THEN -1 ELSE 0 END WHERE %4"_s.arg(
               vexa::db::quoteIdent(form.switchColumn), vexa::db::quoteIdent(form.table),
               finishedCondition(form), recipients);
}

} // namespace

// Sets the switch of one recipient whether or not it changes. The form must have a switch column,
// which is not tested here: refreshSwitch does so before calling, and any other caller must too.
PlannedStatement refreshSwitchStatement(const FormDescriptor& form, const FormKey& key)
{
    return { u"PERSON"_s, switchUpdate(form, u"COMPANYID = ? AND PERSID = ?"_s),
        { key.companyId, key.persId }, u"Set %1 Switch"_s.arg(form.key) };
}

// A form without a switch column is answered with BadKey before the database is asked, unlike
// recordControlId, where a form without account numbers is simply Done.
Status refreshSwitch(const FormDescriptor& form, const FormKey& key)
{
    if (form.switchColumn.isEmpty())
        return Status::BadKey;
    const Status checked = checkRecipient(key);
    if (checked != Status::Done)
        return checked;
    return runStatements({ refreshSwitchStatement(form, key) });
}

Status refreshSwitches(const FormDescriptor& form, int companyId)
{
    if (form.switchColumn.isEmpty())
        return Status::BadKey;
    // Written only where the switch changes, so that recipients whose forms an import left alone
    // cost a read, not a rewrite of their row. The rule is asked once per row: a row picked holds
    // the other value, so a switch that was set is cleared and one that was clear is set; any other
    // stored value takes the rule's again. The payer's recipients with a finished form are gathered
    // once for the statement, not looked up again for every recipient row.
    const QString column = vexa::db::quoteIdent(form.switchColumn);
    // The rule's text appears twice in the statement, in SET and in WHERE, each with its own
    // placeholder. The values are therefore the rule's payer, the payer of the PERSON rows and the
    // rule's payer again.
    const QString rule
        = u"CASE WHEN PERSID IN (SELECT PERSID FROM %1 WHERE COMPFEDID = ? AND %2) THEN -1 ELSE 0 END"_s.arg(
            vexa::db::quoteIdent(form.table), finishedCondition(form));
    return runStatements({ { u"PERSON"_s,
        u"UPDATE PERSON SET %1 = CASE WHEN %1 IS 0 THEN -1 WHEN %1 IS -1 THEN 0 ELSE %2 END "
        "WHERE COMPANYID = ? AND %1 IS NOT %2"_s.arg(column, rule),
        { companyId, companyId, companyId }, u"Set %1 Switch"_s.arg(form.key) } });
}

// Divides the numbers into conditions that do not overlap, so each recipient is met by one
// statement. For 1 to 20 together with 30 it gives BETWEEN 1 AND 20 and a list holding 30; an
// empty input gives no conditions.
QList<PersIdPick> persIdPicks(QList<int> persIds)
{
    // Sorting brings consecutive numbers together, and duplicates must go, since 4, 4, 5 would
    // otherwise break the run at the repeated number.
    std::sort(persIds.begin(), persIds.end());
    persIds.erase(std::unique(persIds.begin(), persIds.end()), persIds.end());
    // Below this length a run is cheaper looked up number by number.
    constexpr qsizetype kRun = 16;
    QList<PersIdPick> picks;
    QString list;
    for (qsizetype at = 0; at < persIds.size();) {
        qsizetype end = at + 1;
        while (end < persIds.size() && persIds[end] == persIds[end - 1] + 1)
            ++end;
        if (end - at >= kRun) {
            picks.push_back({ u"PERSID BETWEEN ? AND ?"_s, { persIds[at], persIds[end - 1] } });
        } else {
            // Short runs gather in one JSON array bound as a single text, so the number of
            // placeholders does not grow with the recipients; 3, 4 and 9 become "[3,4,9]", with
            // the closing bracket added at the end.
            for (qsizetype i = at; i < end; ++i)
                list += (list.isEmpty() ? u"["_s : u","_s) + QString::number(persIds[i]);
        }
        at = end;
    }
    if (!list.isEmpty())
        picks.push_back({ u"PERSID IN (SELECT value FROM json_each(?))"_s, { list + u']' } });
    return picks;
}

Status refreshSwitches(const FormDescriptor& form, int companyId, const QList<int>& persIds)
{
    if (form.switchColumn.isEmpty())
        return Status::BadKey;
    // With no recipients named there is nothing to refresh, which is a success and not a call for
    // the whole payer.
    if (persIds.isEmpty())
        return Status::Done;
    // Each recipient picked is found by the recipients' index, and the picked recipients' finished
    // forms are gathered once from the form table's for the statement rather than sought again for
    // each recipient; so the statement costs the recipients named, not the payer's others. As above,
    // it writes only the switches that change.
    const QString column = vexa::db::quoteIdent(form.switchColumn);
    const QString table = vexa::db::quoteIdent(form.table);
    QList<PlannedStatement> statements;
    for (const PersIdPick& pick : persIdPicks(persIds)) {
        const QString rule = u"CASE WHEN PERSID IN (SELECT PERSID FROM %1 WHERE COMPFEDID = ? AND %2 AND %3) "
                             "THEN -1 ELSE 0 END"_s.arg(table, pick.condition, finishedCondition(form));
        // Each of the three places in the statement, the rule in SET, the choice of rows and the
        // rule in WHERE, takes the payer followed by the pick's values, so the same list is bound
        // three times. A change to the order of conditions must be made in the list as well.
        const QVariantList ruleParams = QVariantList { companyId } + pick.params;
        statements.push_back({ u"PERSON"_s,
            u"UPDATE PERSON SET %1 = CASE WHEN %1 IS 0 THEN -1 WHEN %1 IS -1 THEN 0 ELSE %2 END "
            "WHERE COMPANYID = ? AND %3 AND %1 IS NOT %2"_s.arg(column, rule, pick.condition),
            ruleParams + ruleParams + ruleParams, u"Set %1 Switch"_s.arg(form.key) });
    }
    return runStatements(statements);
}

} // namespace vexa::forms::FormRecords
