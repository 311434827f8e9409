#pragma once
// A fresh copy of the shipped database, opened through the layer, for each test. The test fails
// when SQLErrors gained rows: nothing in this layer writes there on its own.
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/db/Recordset.h"
#include "support/QtPrinters.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

class DbTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = vexa::test::copyBuiltDatabase(dir.path());
        ASSERT_FALSE(path.isEmpty());
        db = vexa::db::Database::open(path);
    }
    void TearDown() override
    {
        if (db && db->isOpen())
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), 0);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto rs = db->OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
        return rs->Eof() ? QVariant() : rs->value(0);
    }
    QString filePath(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<vexa::db::Database> db;
};

// The Jet number `body` throws, or 0 when it throws nothing.
inline int jetNumberOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const vexa::vb::VbError& e) {
        return e.number;
    }
    return 0;
}
