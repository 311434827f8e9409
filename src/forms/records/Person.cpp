#include "forms/records/Person.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "platform/db/TableDef.h"

#include <QHash>

using morvconst::ApostropheToQuote;

namespace vexa::forms {

QString nameList(const QString& tin, const QString& firstName, const QString& lastName,
    const QString& middleName, const QString& name2)
{
    if (tin.size() != 10 && tin.size() != 11)
        return {};
    const QString name = tin.size() == 10 && !name2.trimmed().isEmpty()
        ? name2.trimmed()
        : lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed() + u' ' + middleName;
    const QString line = tin.leftJustified(11) + QStringLiteral("   ") + name;
    return ApostropheToQuote(line.trimmed());
}

namespace {

bool payerExists(int companyId)
{
    return DbRoutines::scalar(
        QStringLiteral("SELECT 1 FROM COMPANY WHERE COMPANYID = ? LIMIT 1;"), { companyId })
        .isValid();
}

// The insert, once the keys are checked.
PersonStatus store(const PersonRow& row)
{
    const auto masked = [](const QString& text) { return ApostropheToQuote(text.trimmed()); };
    const auto trimmed = [](const QString& text) { return text.trimmed(); };
    // The values are moved into the list, not copied from a list of temporaries: an import inserts
    // a recipient per row.
    QVariantList values;
    values.reserve(22);
    values << (row.tinIsSsn ? -1 : 0) << row.companyId << trimmed(row.compId) << row.persId << row.ssn
           << nameList(row.ssn, row.firstName, row.lastName, row.middleName, row.name2)
           << trimmed(row.controlId) << masked(row.lastName) << masked(row.firstName)
           << trimmed(row.middleName) << trimmed(row.suffix) << masked(row.name2) << masked(row.address1)
           << masked(row.address2) << masked(row.city) << trimmed(row.state) << trimmed(row.zip)
           << masked(row.province) << trimmed(row.postalCode) << trimmed(row.countryCode)
           << masked(row.countryName) << trimmed(row.phone);
    static const QString plain
        = QStringLiteral("INSERT INTO PERSON (CHKSSN, COMPANYID, COMP_ID, PERSID, SSN, NAMELIST, CONTROLID, "
                         "LNAME, FNAME, MNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                         "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME, PHONE) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    // One statement text per switch column (the registry's few), kept so that a row after row reuses
    // its prepared statement.
    static QHash<QString, QString> withSwitch;
    const QString* sql = &plain;
    if (!row.switchColumn.isEmpty()) {
        auto it = withSwitch.find(row.switchColumn);
        if (it == withSwitch.end()) {
            QString text = plain;
            text.replace(QStringLiteral(") VALUES ("),
                QStringLiteral(", %1) VALUES (?, ").arg(vexa::db::quoteIdent(row.switchColumn)));
            it = withSwitch.insert(row.switchColumn, text);
        }
        sql = &*it;
        values << row.switchValue;
    }
    const bool ran = DbRoutines::run(*sql, QStringLiteral("Person.Insert"), values);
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

} // namespace vexa::forms
