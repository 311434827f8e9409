#pragma once
// A fresh copy of the shipped database opened through a DBObj of the test's own, scripted
// prompts, and fake controls registered on a CForm. The test fails when SQLErrors gains rows the
// test did not expect.
#include "common/DBObj.h"
#include "common/binding/CForm.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FakeControls.h"
#include "support/QtPrinters.h"
#include "support/TestPaths.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace vexa::test {

// Registers a fake control and returns it (the binding owns it).
inline vexa::ui::FakeControl& addFake(CForm& form, const QString& name, double ftype, bool key,
    double display, std::optional<QString> vTrue = {}, std::optional<QString> vFalse = {})
{
    auto control = std::make_unique<vexa::ui::FakeControl>();
    vexa::ui::FakeControl& ref = *control;
    form.AddField(name, ftype, key, display, std::move(control), vTrue, vFalse);
    return ref;
}

class BindingDbTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.DatabaseName(copyBuiltDatabase(dir.path()));
        ASSERT_TRUE(db.OpenDB());
    }
    void TearDown() override
    {
        if (db.isOpen()) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")).toInt(), expectedLogRows);
        }
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto rs = db.GetDBHandle()->OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
        return rs->Eof() ? QVariant() : rs->value(0);
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_FALSE(db.Execute(sql, QStringLiteral("test"), params)) << sql.toStdString();
    }

    QTemporaryDir dir;
    DBObj db;
    TestPrompts prompts;
    int expectedLogRows = 0;
};

} // namespace vexa::test
