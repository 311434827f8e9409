#include "forms/records/Person.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/TinReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QHash>

#include <array>
#include <vector>

namespace vexa::forms {

namespace {

bool payerExists(int companyId)
{
    return DbRoutines::scalar(
        QStringLiteral("SELECT 1 FROM COMPANY WHERE COMPANYID = ? LIMIT 1;"), { companyId })
        .isValid();
}

// The insert of a recipient without a switch column, or with `switchColumn` as well.
const QString& insertSql(const QString& switchColumn)
{
    static const QString plain
        = QStringLiteral("INSERT INTO PERSON (CHKSSN, COMPANYID, COMP_ID, PERSID, SSN, NAMELIST, CONTROLID, "
                         "LNAME, FNAME, MNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                         "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, PHONE) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    if (switchColumn.isEmpty())
        return plain;
    // One statement text per switch column (the registry's few), kept so that a row after row reuses
    // its prepared statement.
    static QHash<QString, QString> withSwitch;
    auto it = withSwitch.constFind(switchColumn);
    if (it == withSwitch.constEnd()) {
        QString text = plain;
        text.replace(QStringLiteral(") VALUES ("),
            QStringLiteral(", %1) VALUES (?, ").arg(vexa::db::quoteIdent(switchColumn)));
        it = withSwitch.insert(switchColumn, text);
    }
    return *it;
}

// The insert, once the keys are checked. The values are bound where they lie: a text is trimmed as
// a view of the row's own, and copied only where the apostrophe rule changes it, since an import
// inserts a recipient per row.
PersonStatus store(const PersonRow& row)
{
    using vexa::db::BoundValue;
    const auto trimmed = [](const QString& text) { return QStringView(text).trimmed(); };
    std::array<QString, 8> changed; // the texts the apostrophe rule changed
    size_t changes = 0;
    const auto masked = [&](const QString& text) {
        const QStringView t = QStringView(text).trimmed();
        if (!t.contains(u'\''))
            return t;
        QString& copy = changed[changes++];
        copy = t.toString().replace(u'\'', u'"');
        return QStringView(copy);
    };
    const QString list = nameList(row.ssn, row.firstName, row.lastName, row.middleName, row.name2);
    const std::array<BoundValue, 23> values { row.tinIsSsn ? -1 : 0, row.companyId, trimmed(row.compId),
        row.persId, row.ssn, list, trimmed(row.controlId), masked(row.lastName), masked(row.firstName),
        trimmed(row.middleName), trimmed(row.suffix), masked(row.name2), masked(row.address1),
        masked(row.address2), masked(row.city), trimmed(row.state), trimmed(row.zip), masked(row.province),
        trimmed(row.postalCode), trimmed(row.countryCode), masked(row.countryName), trimmed(row.phone),
        row.switchValue };
    const bool withSwitch = !row.switchColumn.isEmpty();
    const bool ran = DbRoutines::run(insertSql(row.switchColumn), QStringLiteral("Person.Insert"),
        std::span(values).first(withSwitch ? 23 : 22));
    return ran ? PersonStatus::Inserted : PersonStatus::Failed;
}

} // namespace

PersonStatus insertPerson(const PersonRow& row)
{
    if (row.companyId <= 0 || row.persId <= 0)
        return PersonStatus::BadKey;
    if (!payerExists(row.companyId))
        return PersonStatus::NoPayer;
    if (DbRoutines::scalar(QStringLiteral("SELECT 1 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? LIMIT 1;"),
            { row.companyId, row.persId })
            .isValid())
        return PersonStatus::KeyTaken;
    return store(row);
}

PersonBatch::PersonBatch(int companyId)
    : m_companyId(companyId)
{
    if (companyId <= 0)
        return;
    m_payerExists = payerExists(companyId);
    if (m_payerExists)
        m_next = morvconst::NextPersID(companyId).toInt();
}

PersonStatus PersonBatch::insert(PersonRow& row)
{
    row.companyId = m_companyId;
    row.persId = m_next;
    if (m_companyId <= 0)
        return PersonStatus::BadKey;
    if (!m_payerExists)
        return PersonStatus::NoPayer;
    if (m_next <= 0)
        return PersonStatus::BadKey;
    const PersonStatus status = store(row);
    if (status == PersonStatus::Inserted)
        ++m_next;
    return status;
}

std::optional<bool> tinHeldByAnother(int companyId, const QString& tin, int persId)
{
    return DbRoutines::readsARow(
        QStringLiteral("SELECT 1 FROM PERSON WHERE COMPANYID = ? AND SSN = ? AND PERSID <> ? LIMIT 1"),
        { companyId, tin, persId });
}

QString storedTinShown(int companyId, int persId, const QString& tin, bool ssnOnly)
{
    // Only nine bare digits need his kind to be laid out; blanks around any other TIN just go.
    const QString bare = trimTin(tin);
    if (tinShownAs(bare, true) == bare)
        return bare;
    const QVariant kept = ssnOnly
        ? QVariant()
        : DbRoutines::scalar(QStringLiteral("SELECT CHKSSN FROM PERSON WHERE COMPANYID = ? AND PERSID = ?"),
            { companyId, persId });
    return tinShownAs(tin, !kept.isValid() || kept.toInt() != 0);
}

QString holdsFormCondition(const FormDescriptor& form, const QString& person)
{
    const QString table = vexa::db::quoteIdent(form.table);
    return QStringLiteral("(COALESCE(%1.%2, 0) <> 0 AND EXISTS (SELECT 1 FROM %3 WHERE %3.COMPFEDID = "
                          "%1.COMPANYID AND %3.PERSID = %1.PERSID))")
        .arg(person, vexa::db::quoteIdent(form.switchColumn), table);
}

std::optional<const FormDescriptor*> formBarringTin(int companyId, int persId, const QString& tin)
{
    if (BoxReader::isSsnShape(tin))
        return nullptr;
    // In the order the recipient's form switches stand: the wage statement first.
    std::vector<const FormDescriptor*> forms;
    for (const FormDescriptor* form :
        formsByPlace([](const FormDescriptor& f) { return f.listing.familyPlace; }))
        if (form->takesSsnOnly() && form->receivesPropagation && form->party.hasRecipient()
            && !form->switchColumn.isEmpty())
            forms.push_back(form);
    // One read of his row: whether the TIN is his already (no change: his forms hold it as they are),
    // and which of those types he holds a form of.
    QStringList columns { QStringLiteral("CASE WHEN SSN = ? THEN 1 ELSE 0 END") };
    for (const FormDescriptor* form : forms)
        columns << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(holdsFormCondition(*form));
    const FormDescriptor* barring = nullptr;
    if (!DbRoutines::readSnap(
            QStringLiteral("SELECT %1 FROM PERSON WHERE COMPANYID = ? AND PERSID = ? LIMIT 1")
                .arg(columns.join(QStringLiteral(", "))),
            { tin, companyId, persId }, [&](vexa::db::Recordset& rs) {
                if (rs.Eof() || rs.integer(0) != 0)
                    return;
                for (size_t i = 0; i < forms.size() && !barring; ++i)
                    if (rs.integer(int(i) + 1) != 0)
                        barring = forms[i];
            }))
        return std::nullopt;
    return barring;
}

QString ssnOnlyHeldMessage(const FormDescriptor& held, const QString& role)
{
    const QString who = role.isEmpty() ? QStringLiteral("recipient") : role;
    return QStringLiteral("This %1 has a %2, which takes an SSN only: his TIN cannot become an EIN. "
                          "Nothing was saved.")
        .arg(who, held.shownName);
}

} // namespace vexa::forms
