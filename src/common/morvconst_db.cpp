// The routines of morvconst that read or write the database: the employer-number prefix check
// and table, and the next numbers.
#include "common/morvconst.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/JetErrors.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>

namespace morvconst {

namespace {

struct PrefixRow {
    const char16_t* location;
    const char16_t* prefix;
};

// The campuses and their prefixes, in the order the table is filled.
constexpr PrefixRow kPrefixes[] = {
    { u"Andover", u"10" },
    { u"Andover", u"12" },
    { u"Atlanta", u"60" },
    { u"Atlanta", u"67" },
    { u"Austin", u"50" },
    { u"Austin", u"53" },
    { u"Brookhaven", u"01" },
    { u"Brookhaven", u"02" },
    { u"Brookhaven", u"03" },
    { u"Brookhaven", u"04" },
    { u"Brookhaven", u"05" },
    { u"Brookhaven", u"06" },
    { u"Brookhaven", u"11" },
    { u"Brookhaven", u"13" },
    { u"Brookhaven", u"14" },
    { u"Brookhaven", u"16" },
    { u"Brookhaven", u"21" },
    { u"Brookhaven", u"22" },
    { u"Brookhaven", u"23" },
    { u"Brookhaven", u"25" },
    { u"Brookhaven", u"34" },
    { u"Brookhaven", u"51" },
    { u"Brookhaven", u"52" },
    { u"Brookhaven", u"54" },
    { u"Brookhaven", u"55" },
    { u"Brookhaven", u"56" },
    { u"Brookhaven", u"57" },
    { u"Brookhaven", u"58" },
    { u"Brookhaven", u"59" },
    { u"Brookhaven", u"65" },
    { u"Cincinnati", u"30" },
    { u"Cincinnati", u"32" },
    { u"Cincinnati", u"35" },
    { u"Cincinnati", u"36" },
    { u"Cincinnati", u"37" },
    { u"Cincinnati", u"38" },
    { u"Cincinnati", u"61" },
    { u"Fresno", u"15" },
    { u"Fresno", u"24" },
    { u"Kansas City", u"40" },
    { u"Kansas City", u"44" },
    { u"Memphis", u"94" },
    { u"Memphis", u"95" },
    { u"Ogden", u"80" },
    { u"Ogden", u"90" },
    { u"Philadelphia", u"33" },
    { u"Philadelphia", u"39" },
    { u"Philadelphia", u"41" },
    { u"Philadelphia", u"42" },
    { u"Philadelphia", u"43" },
    { u"Philadelphia", u"46" },
    { u"Philadelphia", u"47" },
    { u"Philadelphia", u"48" },
    { u"Philadelphia", u"62" },
    { u"Philadelphia", u"63" },
    { u"Philadelphia", u"64" },
    { u"Philadelphia", u"66" },
    { u"Philadelphia", u"68" },
    { u"Philadelphia", u"71" },
    { u"Philadelphia", u"72" },
    { u"Philadelphia", u"73" },
    { u"Philadelphia", u"74" },
    { u"Philadelphia", u"75" },
    { u"Philadelphia", u"76" },
    { u"Philadelphia", u"77" },
    { u"Philadelphia", u"81" },
    { u"Philadelphia", u"82" },
    { u"Philadelphia", u"83" },
    { u"Philadelphia", u"84" },
    { u"Philadelphia", u"85" },
    { u"Philadelphia", u"86" },
    { u"Philadelphia", u"87" },
    { u"Philadelphia", u"88" },
    { u"Philadelphia", u"91" },
    { u"Philadelphia", u"92" },
    { u"Philadelphia", u"93" },
    { u"Philadelphia", u"98" },
    { u"Philadelphia", u"99" },
    { u"Internet", u"20" },
    { u"Internet", u"26" },
    { u"Internet", u"27" },
    { u"Internet", u"45" },
    { u"Internet", u"46" },
    { u"SBA", u"31" },
};
static_assert(std::size(kPrefixes) == 84);

// Prefixes issued after the table was first filled, or moved since.
constexpr PrefixRow kFixedPrefixes[] = {
    { u"Philadelphia", u"47" },
    { u"Internet", u"69" },
    { u"Internet", u"70" },
    { u"Internet", u"96" },
    { u"Internet", u"97" },
};

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Whether `prefix` stands in EIN_Validation as the start leaves it: the rows it fills the table
// with and the ones it keeps right.
bool listedPrefix(const QString& prefix)
{
    const auto listed = [&](const PrefixRow& row) { return prefix == text(row.prefix); };
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), listed)
        || std::any_of(std::begin(kFixedPrefixes), std::end(kFixedPrefixes), listed);
}

// The form tables that keep several forms per recipient: the only tables NextClientID reads.
const QStringList& clientIdForms()
{
    static const QStringList forms = [] {
        QStringList keys;
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
            if (form.numbersFormsPerRecipient())
                keys << form.key;
        return keys;
    }();
    return forms;
}

// A maximum read back as the text the counter works on (a whole number without decimals).
QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return vexa::vb::CStr(d);
    }
    return value.toString();
}

// "1" unless the statement gives a maximum, then that maximum plus one.
QString nextAfterMaximum(const QString& sql, const QVariantList& params)
{
    QString result = QStringLiteral("1");
    DBObj::RecordsetPtr snap;
    if (!dbObj().OpenSnap(snap, sql, params))
        return result;
    if (!snap->Eof()) {
        const QVariant largest = snap->value(0);
        if (largest.isValid() && !largest.isNull())
            result = IncrementAlphaNumeric(numberText(largest));
    }
    dbObj().CloseSnap(snap);
    return result;
}

// A box holding a whole number, as the statement needs it; nothing for any other text.
std::optional<qint64> wholeNumber(const QString& box)
{
    bool ok = false;
    const qint64 n = vexa::vb::Trim(box).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Runs `write` for each row inside one transaction; nothing without an open database.
template <std::size_t N, class Write> void writePrefixes(const PrefixRow (&rows)[N], Write write)
{
    if (!dbObj().isOpen())
        return;
    auto transaction = dbObj().transaction();
    for (const PrefixRow& row : rows)
        write(row);
    transaction.commit();
}

void insertPrefix(const PrefixRow& row, const QString& description)
{
    dbObj().Execute(QStringLiteral("INSERT INTO EIN_Validation (Location, Prefixes) VALUES (?, ?);"),
        description, { text(row.location), text(row.prefix) });
}

} // namespace

// ---- Employer-number prefixes -------------------------------------------------------------------

bool IsValidEINPrefix(const QString& ein)
{
    try {
        const QString prefix = vexa::vb::Trim(ein.left(2));
        const QString sql = QStringLiteral("SELECT 1 FROM EIN_Validation WHERE Prefixes = ? LIMIT 1;");
        vexa::db::Database* db = dbObj().GetDBHandle();
        if (!db) {
            DBObj::RecordsetPtr none;
            dbObj().OpenSnap(none, sql, { prefix }); // tells that no database is open
            return false;
        }
        try {
            auto rs = db->OpenRecordset(sql, vexa::db::dbOpenForwardOnly, { prefix });
            return !rs->Eof();
        } catch (const vexa::vb::VbError& e) {
            // A file the start has not given its table yet (it was skipped beside another program,
            // or this run only reads) is judged by the prefixes the start writes into it.
            if (e.number == vexa::db::jetTableNotFound)
                return listedPrefix(prefix);
            // A table the file's fault keeps from being read (another program holds it) is no
            // verdict on the number: the write that follows meets the same cause and names it.
            return !dbObj().storageFault().isEmpty();
        }
    } catch (const std::exception&) {
        return false;
    }
}

void FillEINValidation()
{
    writePrefixes(kPrefixes, [](const PrefixRow& row) { insertPrefix(row, QStringLiteral("EIN Prefix")); });
}

void FixEINValidation()
{
    vexa::db::Database* db = dbObj().GetDBHandle();
    if (!db)
        return;
    // This runs at every activation: a table where each pair stands once already is only read.
    bool settled = true;
    try {
        for (const PrefixRow& row : kFixedPrefixes) {
            auto rs = db->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM EIN_Validation WHERE Location = ? AND Prefixes = ?;"),
                vexa::db::dbOpenForwardOnly, { text(row.location), text(row.prefix) });
            if (rs->Eof() || rs->value(0).toLongLong() != 1) {
                settled = false;
                break;
            }
        }
    } catch (const vexa::vb::VbError&) {
        settled = false; // the statements below then log what is wrong, as they always did
    }
    if (settled)
        return;
    writePrefixes(kFixedPrefixes, [](const PrefixRow& row) {
        dbObj().Execute(QStringLiteral("DELETE FROM EIN_Validation WHERE Location = ? AND Prefixes = ?;"),
            QStringLiteral("Delete value %1 EIN_Validation table").arg(text(row.prefix)),
            { text(row.location), text(row.prefix) });
        insertPrefix(row, QStringLiteral("Insert value %1 EIN_Validation table").arg(text(row.prefix)));
    });
}

bool EnsureEINValidation()
{
    if (dbObj().TableExists(QStringLiteral("EIN_Validation")))
        return true;
    try {
        if (!dbObj().CreateEINList())
            return false;
    } catch (const vexa::vb::VbError&) {
        // Not created: filling it now would only log 84 failed inserts at every activation.
        return false;
    }
    FillEINValidation();
    return true;
}

// ---- Next numbers -------------------------------------------------------------------------------

QString NextClientID(const QString& formKey, const QString& persId, const QString& companyId)
{
    // Table names come from the program's own list; the two ids are bound. Boxes that hold no
    // whole number make no statement the engine would run: the number is "1".
    if (!clientIdForms().contains(formKey))
        return QStringLiteral("1");
    const auto pers = wholeNumber(persId);
    const auto company = wholeNumber(companyId);
    if (!pers || !company)
        return QStringLiteral("1");
    DBObj::RecordsetPtr snap;
    if (!dbObj().OpenSnap(snap,
            QStringLiteral("SELECT ID_Client FROM %1 WHERE PersID = ? AND COMPFEDID = ?")
                .arg(vexa::db::quoteIdent(formKey)),
            { *pers, *company }))
        return QStringLiteral("1");
    ClientIdCounter::Largest largest;
    for (; !snap->Eof(); snap->MoveNext())
        ClientIdCounter::note(largest, snap->value(0));
    dbObj().CloseSnap(snap);
    return ClientIdCounter::after(largest);
}

void ClientIdCounter::note(Largest& largest, const QVariant& id)
{
    // A number that is not numeric (typed or imported by hand) is passed over rather than failing
    // the whole count.
    if (id.isNull())
        return;
    const QString text = id.toString();
    if (!vexa::vb::IsNumeric(text))
        return;
    const double number = vexa::vb::Int(vexa::vb::CDbl(text));
    if (!largest || number > *largest)
        largest = number;
}

QString ClientIdCounter::after(const Largest& largest)
{
    return largest ? IncrementAlphaNumeric(numberText(*largest)) : QStringLiteral("1");
}

ClientIdCounter::ClientIdCounter(const QString& formKey, int companyId)
    : m_numbered(clientIdForms().contains(formKey))
{
    if (!m_numbered)
        return;
    DBObj::RecordsetPtr snap;
    if (!dbObj().OpenSnap(snap,
            QStringLiteral("SELECT PersID, ID_Client FROM %1 WHERE COMPFEDID = ? "
                           "AND typeof(PersID) IN ('integer', 'real')")
                .arg(vexa::db::quoteIdent(formKey)),
            { qint64(companyId) }))
        return;
    for (; !snap->Eof(); snap->MoveNext()) {
        // Only a stored whole number equals a recipient's number, as in NextClientID's statement.
        const double pers = snap->value(0).toDouble();
        if (pers == std::floor(pers) && std::fabs(pers) < 9.0e15)
            note(m_largest[qint64(pers)], snap->value(1));
    }
    dbObj().CloseSnap(snap);
}

QString ClientIdCounter::next(int persId)
{
    if (!m_numbered)
        return QStringLiteral("1");
    Largest& largest = m_largest[persId];
    // A recipient's forms are numbered 1, 2, 3...: the number after a plain count is that count plus
    // one, kept as a number rather than read back from its text.
    if (!largest) {
        largest = 1.0;
        return QStringLiteral("1");
    }
    if (*largest >= 0 && *largest < 9.0e15) {
        const qint64 number = qint64(*largest) + 1;
        largest = double(number);
        return QString::number(number);
    }
    const QString number = after(largest);
    note(largest, number);
    return number;
}

QString NextCompanyID()
{
    return nextAfterMaximum(QStringLiteral("SELECT MAX(COMPANYID) FROM COMPANY;"), {});
}

QString NextFilerID()
{
    return nextAfterMaximum(QStringLiteral("SELECT MAX(FilerID) FROM Filer;"), {});
}

QString NextPersID(int companyId)
{
    return nextAfterMaximum(
        QStringLiteral("SELECT MAX(PERSID) FROM PERSON WHERE COMPANYID = ?;"), { companyId });
}

} // namespace morvconst
