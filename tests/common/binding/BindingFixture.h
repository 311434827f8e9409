#pragma once
// A fresh copy of the shipped database opened through a DBObj of the test's own, scripted
// prompts, and fake controls registered on a CForm.
#include "common/DBObj.h"
#include "common/binding/CForm.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FakeControls.h"
#include "support/DatabaseTest.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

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

class BindingDbTest : public DatabaseTest {
protected:
    BindingDbTest()
        : DatabaseTest(db)
    {
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return value(sql, params); }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_FALSE(db.Execute(sql, QStringLiteral("test"), params)) << sql.toStdString();
    }

    DBObj db;
    TestPrompts prompts;
};

} // namespace vexa::test
