#pragma once
// A fresh copy of the shipped database, opened through the layer, for each test. The test fails
// when SQLErrors gained rows: nothing in this layer writes there on its own.
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/db/Recordset.h"
#include "support/DatabaseCopy.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

class DbTest : public testing::Test, protected vexa::test::DatabaseCopy {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(path.isEmpty());
        db = vexa::db::Database::open(path);
    }
    void TearDown() override
    {
        if (db && db->isOpen())
            vexa::test::expectLoggedFailures(*db, 0);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return vexa::test::valueOf(*db, sql, params);
    }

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
