#pragma once
// The main window with the program's own windows behind its commands (no stand-ins) and no steps of
// its own run when it is activated.
#include "MainFixture.h"

#include "app/RegisterWindows.h"

namespace vexa::test {

class ProgramWindowsFixture : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        steps.activationSteps.clear();
        RegisterWindows();
    }
    // The payer Ames Supply, stored under key 1.
    void storeAmesSupply()
    {
        ASSERT_FALSE(
            dbObj().Execute(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Telephone, CONTACTNAME) "
                            "VALUES (1, '04-5550117', 'Ames Supply', '(217) 555-0134', 'DANA EXAMPLE')"_s,
                u"test"_s));
    }
};

} // namespace vexa::test
