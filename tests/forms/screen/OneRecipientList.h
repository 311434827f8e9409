// The tax form list window on a file of one payer and one recipient whose forms each test stores, for
// the tests that type into every form type's screen and save it through the list window.
#pragma once

#include "app/RegisterWindows.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/Person.h"

#include "support/DatabaseTest.h"
#include "support/ListWindowTest.h"
#include "support/ScreenBoxes.h"
#include "support/TestPrompts.h"

#include <vector>

namespace vexa::test {

class OneRecipientList : public ListWindowTest<DatabaseTest> {
protected:
    static inline const QString ein = QStringLiteral("36-5550117");
    static inline const QString payerName = QStringLiteral("Keystone Supply Co");
    static inline const QString tin = QStringLiteral("412-55-6701");

    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(loadList());
    }

    // The payer, the recipient and the forms the test starts from.
    virtual void store() = 0;

    // The recipient under the payer: his key, TIN, first name and home; the rest is the test's.
    static vexa::forms::PersonRow recipient()
    {
        vexa::forms::PersonRow person;
        person.companyId = 1;
        person.persId = 1;
        person.compId = ein;
        person.ssn = tin;
        person.firstName = QStringLiteral("Nora");
        person.address1 = QStringLiteral("40 Elm St");
        person.city = QStringLiteral("Springfield");
        person.state = QStringLiteral("IL");
        person.zip = QStringLiteral("62701");
        return person;
    }

    TestPrompts prompts;
};

} // namespace vexa::test
