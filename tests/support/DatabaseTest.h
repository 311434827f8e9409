#pragma once
// The database fixture of the program's tests: a copy of the shipped database opened through
// DBObj (the program's own, or one the fixture is given). The test fails when SQLErrors gains a
// failure it did not announce in `expectedFailures`: Execute only logs, so a misspelt column
// would otherwise pass silently.
#include "common/DBObj.h"
#include "platform/db/Recordset.h"
#include "support/DatabaseCopy.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vexa::test {

class DatabaseTest : public testing::Test, protected DatabaseCopy {
protected:
    DatabaseTest()
        : dbObject(dbObj())
    {
    }
    // A fixture with a DBObj of its own passes it here (it is used only from SetUp on).
    explicit DatabaseTest(DBObj& obj)
        : dbObject(obj)
    {
    }

    void SetUp() override
    {
        ASSERT_FALSE(path.isEmpty());
        open(path);
    }
    void TearDown() override
    {
        expectAnnouncedFailures();
        dbObject.CloseDB();
    }

    // Opens `file` in place of the one open; the failure count starts from what that file holds.
    void open(const QString& file)
    {
        dbObject.CloseDB();
        dbObject.DatabaseName(file);
        ASSERT_TRUE(dbObject.OpenDB()) << file.toStdString();
        logAtStart = FailureLogMark::of(handle());
    }
    void expectAnnouncedFailures()
    {
        if (dbObject.isOpen())
            expectLoggedFailures(handle(), expectedFailures, logAtStart);
    }

    vexa::db::Database& handle() { return *dbObject.GetDBHandle(); }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return valueOf(handle(), sql, params);
    }
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)
                + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
            params)
            .toLongLong();
    }
    // Runs a statement the test needs to have run (no failure log: the test fails instead).
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_EQ(dbObject.Exec(sql, params), 0) << sql.toStdString();
    }
    TableSnapshot snapshot(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return TableSnapshot::take(handle(), table, where, params);
    }

    DBObj& dbObject;
    qint64 expectedFailures = 0;
    FailureLogMark logAtStart;
};

} // namespace vexa::test
