#pragma once
// Shared by the report tests: fixture paths and the rows of the two-up test form.
#include "platform/report/RowSource.h"
#include "support/TestPaths.h"

#include <QFile>

namespace vexa::report::test {

inline QString fixture(const QString& name)
{
    return vexa::test::sourceFolder() + QStringLiteral("/tests/platform/report/fixtures/") + name;
}

inline QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Compares laid-out text with a reference file; VEXA_UPDATE_REFERENCES=1 rewrites the file instead,
// for a deliberate change of layout (review the diff).
inline std::string referenceText(const QString& name, const QString& actual)
{
    const QString path = fixture(name);
    if (qEnvironmentVariableIntValue("VEXA_UPDATE_REFERENCES") == 1) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(actual.toUtf8());
    }
    return readText(path).toStdString();
}

// `n` forms of the two-up test template, payer "PAYER k", amounts k * 100.25, slots 1 to n.
inline RowSet twoUpRows(int n)
{
    RowSet rs;
    rs.columns = { QStringLiteral("ID_CLIENT"), QStringLiteral("P_NAME"), QStringLiteral("R_SSN"),
        QStringLiteral("R_SSN4"), QStringLiteral("R_FNAME"), QStringLiteral("R_MNAME"),
        QStringLiteral("R_LNAME"), QStringLiteral("AMOUNT1"), QStringLiteral("VOID"),
        QStringLiteral("ACCOUNT"), QStringLiteral("SLOT") };
    for (int k = 0; k < n; ++k)
        rs.rows << QVariantList { QString::number(k + 1), QStringLiteral("PAYER %1").arg(k),
            QStringLiteral("123-45-%1").arg(6000 + k), QStringLiteral("XXX-XX-%1").arg(6000 + k),
            QStringLiteral("ann"), QString(), QStringLiteral("smith %1").arg(k),
            QString::number(k * 100.25, 'f', 2), k == 1 ? QStringLiteral("X") : QString(),
            QStringLiteral("ACCT-%1").arg(k), k + 1 };
    return rs;
}

} // namespace vexa::report::test
