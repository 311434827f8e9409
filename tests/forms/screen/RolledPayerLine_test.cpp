// A payer brought from last year's files onto a new form: the screen shows his city line as the city
// line reader writes it for his address, abroad by his country even without a postal code, never a US
// line with its state and ZIP code blank; his transmittals take the same line.
#include "ListSession.h"

#include "import/LastYearFiles.h"
#include "import/RollForward.h"
#include "payers/PayerPropagation.h"

#include <QFile>

using namespace Qt::StringLiterals;
using vexa::test::ListSession;

namespace {

class RolledPayerLine : public ListSession {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const auto filer = [](const char* tin, const char* name, const char* city, const char* state,
                               const char* zip, const char* country) {
            return QByteArray("<Filer><EINorSSN>") + tin + "</EINorSSN><NameLine1>" + name
                + "</NameLine1><Address1>1 Main St</Address1><City>" + city + "</City><State>" + state
                + "</State><Zip>" + zip + "</Zip><CountryCode>" + country
                + "</CountryCode><Contacts>Ann Lee (212) 555-1212</Contacts></Filer>";
        };
        QFile filers(filePath(u"Filers.xml"_s));
        ASSERT_TRUE(filers.open(QIODevice::WriteOnly));
        filers.write("<Filers>" + filer("21-0000002", "Rodez SA", "Rodez", "Aveyron", "", "FR")
            + filer("21-0000006", "Lyon SARL", "Lyon", "Rhone", "69001", "fr")
            + filer("21-0000003", "Spring Co", "Springfield", "il", "62701", "US")
            + filer("21-0000007", "Zed Co", "Zedtown", "Zedland", "", "ZZ")
            + filer("21-0000008", "Kept Co", "Springfield", "IL", "62702", "US") + "</Filers>");
        filers.close();
        QFile recipients(filePath(u"Recipients.xml"_s));
        ASSERT_TRUE(recipients.open(QIODevice::WriteOnly));
        recipients.write("<Recipients/>");
        recipients.close();
        ASSERT_TRUE(vexa::import::loadLastYearFiles(dir.path()).ok);
        const vexa::import::RollForwardResult run = vexa::import::rollForwardAllPayers();
        ASSERT_TRUE(run.ok) << run.message.toStdString();
        // A locale and postal code an earlier version left beside his state, which the payer window's
        // Save keeps.
        exec(u"UPDATE COMPANY SET Province = 'Marshfield', PostalCode = 'MW4 2QT' WHERE Name = 'Kept Co'"_s);
    }
};

TEST_F(RolledPayerLine, ARolledPayersLineIsHisAddressWithNoBlankPartsAtItsEnd)
{
    const struct {
        QString payer, line;
    } cases[] = {
        { u"Rodez SA"_s, u"Rodez, Aveyron, France"_s },
        { u"Lyon SARL"_s, u"Lyon, Rhone, 69001 France"_s },
        { u"Spring Co"_s, u"Springfield, IL 62701"_s },
        // A country the list does not hold: the rest of his address, named by the import.
        { u"Zed Co"_s, u"Zedtown, Zedland,"_s },
        // His state names his address at home.
        { u"Kept Co"_s, u"Springfield, IL 62702"_s },
    };
    ASSERT_NO_FATAL_FAILURE(start(u"1099MISC"_s, cases[0].payer));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payer.toStdString());
        ASSERT_NO_FATAL_FAILURE(pickPayer(c.payer));
        QTRY_COMPARE(box(u"txtPayer"_s)->text(), c.payer);
        EXPECT_EQ(box(u"txt_E_CSZ"_s)->text(), c.line);
        // His W-3 and 1096 take the line his row gives, as the payer window composes it.
        const int companyId = value(u"SELECT COMPANYID FROM COMPANY WHERE Name = ?"_s, { c.payer }).toInt();
        const std::optional<modCompany::PayerCopy> copy = modCompany::storedPayerCopy(companyId);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->csz, c.line);
    }
}

} // namespace
