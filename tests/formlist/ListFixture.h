#pragma once
// A payer with recipients of every kind the lists tell apart, another payer, and last year's
// recipients, on a fresh copy of the shipped database.
#include "support/DatabaseTest.h"

#include <QString>

namespace vexa::test {

using namespace Qt::StringLiterals;

class ListFixture : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPayer(1, u"Demo Cabinet Works Inc"_s, u"47-1234567"_s);
        addPayer(2, u"Other Payer"_s, u"47-7654321"_s);
        // Payer 1: an employee without forms, a business without a last name, and one of each with
        // a finished 1099-MISC and W-2.
        addPerson(1, 1, u"111-11-1111"_s, true, u"Ann"_s, u"Hollister"_s, {});
        addPerson(1, 2, u"22-2222222"_s, false, {}, {}, u"Quenby \"s Shop"_s);
        addPerson(1, 3, u"333-33-3333"_s, true, u"Carl"_s, u"Wendleton"_s, {}, true);
        addPerson(1, 4, u"44-4444444"_s, false, u"Dana"_s, u"Oakline"_s, u"Oakline LLC"_s, true);
        // Payer 2's recipient shares Ann's TIN.
        addPerson(2, 1, u"111-11-1111"_s, true, u"Ann"_s, u"Other"_s, {});
        // Last year: one with an SSN, one with an EIN, and one whose TIN payer 1 already has.
        addLastYear(7, u"555-55-5555"_s, u"Eve"_s, u"Lastyear"_s, {});
        addLastYear(8, u"66-6666666"_s, {}, {}, u"Old Corp"_s);
        addLastYear(9, u"111-11-1111"_s, u"Ann"_s, u"Hollister"_s, {});
        // Account numbers: form "1" counts, form "2" does not.
        exec(
            u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
            "(1, 3, '1', '1099MISC', 'B-200'), (1, 4, '1', '1099MISC', 'A-100'), (1, 4, '2', '1099MISC', 'Z')"_s);
    }

    void addPayer(int id, const QString& name, const QString& ein)
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, OfficeCode, Telephone, E_SSN) "
             "VALUES (?, ?, ?, '', '', '555-0100', '')"_s,
            { id, ein, name });
    }
    // `finished` switches on the 1099-MISC and the W-2 (and the W-2C).
    void addPerson(int company, int persId, const QString& tin, bool ssn, const QString& first,
        const QString& last, const QString& name2, bool finished = false)
    {
        const int on = finished ? -1 : 0;
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, [1099MISC], W2, W2C, "
             u"W2G, "
             "[1098E], [5498]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { company, persId, tin, ssn ? -1 : 0, first, last, name2, on, on, on, on, on, on });
    }
    void addLastYear(
        int tempId, const QString& tin, const QString& first, const QString& last, const QString& name2)
    {
        exec(u"INSERT INTO Recipient (TempID, SSN, FirstName, LastName, NameLine2) VALUES (?, ?, ?, ?, ?)"_s,
            { tempId, tin, first, last, name2 });
    }
};

} // namespace vexa::test
