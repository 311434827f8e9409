// The database file as it ships, used the way the program uses it: the work tables it marks on every
// open, new form rows that rely on the column defaults, the columns the schema upgrades look for by
// exact name, and the tables the program must be left to create itself. The form catalog's own
// tables and columns are checked beside the catalog.

#include "common/SchemaUpgrades.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

#include "support/DatabaseCopy.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace Qt::StringLiterals;
using vexa::db::Database;

namespace {

// The work tables marked as system objects each time a database is opened, in the order of the
// marking. The marking stops at the first table it cannot find, so every one must ship.
const QStringList kMarkedWorkTables = {
    // work, print, totals and report tables
    u"ErrorCount"_s,
    u"Paste Errors"_s,
    u"TxtStateID"_s,
    u"TxtPayer"_s,
    u"TxtPayee"_s,
    u"TempW3C"_s,
    u"TempW3"_s,
    u"TempStateID"_s,
    u"TempPrintW3C"_s,
    u"TempPrintW3"_s,
    u"PrintW2G"_s,
    u"PrintW2C"_s,
    u"PrintW2"_s,
    u"Print99S"_s,
    u"Print99R"_s,
    u"Print99Q"_s,
    u"Print99PATR"_s,
    u"Print99OID"_s,
    u"Print99MSA"_s,
    u"Print99MISC"_s,
    u"Print99LTC"_s,
    u"Print99INT"_s,
    u"Print99H"_s,
    u"Print99G"_s,
    u"Print99DIV"_s,
    u"Print99CAP"_s,
    u"Print99C"_s,
    u"Print99B"_s,
    u"Print99A"_s,
    u"Print98T"_s,
    u"Print98E"_s,
    u"Print98"_s,
    u"Print5498MSA"_s,
    u"Print5498ESA"_s,
    u"Print5498"_s,
    u"Print3921"_s,
    u"Print3922"_s,
    u"TempPrint1096"_s,
    u"TempInfo"_s,
    u"Temp1096"_s,
    u"TempPayerType"_s,
    u"TempPayerErr"_s,
    u"TempPayer"_s,
    u"TempPayeeErr"_s,
    u"TempPayee"_s,
    u"PayerType"_s,
    u"PayeeCntErr"_s,
    u"OtherStateID"_s,
    u"OtherPayer"_s,
    u"OtherPayee"_s,
    u"ExportPayer"_s,
    u"ExportPayee"_s,
    u"v2012Company"_s,
    u"v2012Person"_s,
    u"v2012ControlID"_s,
    u"v2012StateID"_s,
    u"v2012FormAlign"_s,
    // import staging tables, then the log file
    u"y131098"_s,
    u"y131098E"_s,
    u"y131098T"_s,
    u"y131099A"_s,
    u"y131099B"_s,
    u"y131099C"_s,
    u"y131099CAP"_s,
    u"y131099DIV"_s,
    u"y131099G"_s,
    u"y131099H"_s,
    u"y131099INT"_s,
    u"y131099LTC"_s,
    u"y131099MISC"_s,
    u"y131099MSA"_s,
    u"y131099OID"_s,
    u"y131099PATR"_s,
    u"y131099Q"_s,
    u"y131099R"_s,
    u"y131099S"_s,
    u"y133921"_s,
    u"y133922"_s,
    u"y135498"_s,
    u"y135498ESA"_s,
    u"y135498MSA"_s,
    u"y13W2"_s,
    u"y13W2C"_s,
    u"y13W2G"_s,
    u"LogFile"_s,
    // electronic filing record tables
    u"SSA_RA"_s,
    u"SSA_RE"_s,
    u"SSA_RF"_s,
    u"SSA_RO"_s,
    u"SSA_RS"_s,
    u"SSA_RT"_s,
    u"SSA_RU"_s,
    u"SSA_RW"_s,
    u"EFile_SSA_RA"_s,
    u"EFile_SSA_RE"_s,
    u"EFile_SSA_RF"_s,
    u"EFile_SSA_RO"_s,
    u"EFile_SSA_RS"_s,
    u"EFile_SSA_RT"_s,
    u"EFile_SSA_RU"_s,
    u"EFile_SSA_RW"_s,
};

class ShippedDatabase : public testing::Test, protected vexa::test::DatabaseCopy {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(path.isEmpty());
        db = Database::open(path);
        ASSERT_TRUE(db && db->isOpen());
    }

    // Column names exactly as stored, in table order.
    QStringList columns(const QString& table)
    {
        QStringList names;
        for (const vexa::db::FieldDef& field : db->tableDef(table).Fields)
            names << field.Name;
        return names;
    }

    std::unique_ptr<Database> db;
};

} // namespace

TEST_F(ShippedDatabase, EveryMarkedWorkTableShipsAndTakesTheMark)
{
    ASSERT_EQ(kMarkedWorkTables.size(), 101);
    // Built marked, so that a first start has no mark to write.
    for (const QString& table : kMarkedWorkTables)
        EXPECT_EQ(db->tableAttributes(table), 2) << "as shipped: " << table.toStdString();
    for (const QString& table : kMarkedWorkTables) {
        try {
            db->tableDef(table);
            db->setTableAttributes(table, 2);
        } catch (const vexa::vb::VbError& e) {
            FAIL() << "marking stops at " << table.toStdString() << ": " << e.what();
        }
    }
    for (const QString& table : kMarkedWorkTables)
        EXPECT_EQ(db->tableAttributes(table), 2) << table.toStdString();
}

TEST_F(ShippedDatabase, NewFormRowReadsNotExportedAndNotPrinted)
{
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const QString table = u"[%1]"_s.arg(form.table);
        db->Execute(u"INSERT INTO %1 (COMPFEDID, PERSID) VALUES (?, ?)"_s.arg(table), { 7, 1 });
        auto rs = db->OpenRecordset(
            u"SELECT * FROM %1 WHERE COMPFEDID = 7"_s.arg(table), vexa::db::dbOpenSnapshot);
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->value(u"PRINTED"_s).toInt(), 0);
        EXPECT_EQ(rs->value(u"ID_CLIENT"_s).toString(), u"1"_s);
        // The W-2C is never exported and has no export mark.
        if (form.key == u"W2C"_s)
            EXPECT_FALSE(columns(form.table).contains(u"EFILE"_s, Qt::CaseInsensitive));
        else
            EXPECT_EQ(rs->value(u"EFILE"_s).toString(), u"N"_s);
    }
}

TEST_F(ShippedDatabase, UpgradedColumnsAreThereUnderTheirExactNames)
{
    // The schema upgrades compare names letter case included and add what they do not find; a
    // column under another spelling would make them fail on a new file.
    struct Case {
        QString table;
        QStringList columns;
    };
    const QStringList foreignAddress = { u"PROVINCE"_s, u"POSTALCODE"_s, u"COUNTRYCODE"_s };
    const QStringList kindOfEmployer
        = { u"NONEAPPLY"_s, u"501cNonGovt"_s, u"StateNon501c"_s, u"State501c"_s, u"FederalGovt"_s };
    QList<Case> cases = {
        { u"StateID"_s, { u"StateID"_s, u"StateTaxID"_s } },
        { u"1099B"_s, { u"BOX14"_s, u"BOX14B"_s } },
        { u"Print99B"_s, { u"BOX14"_s, u"BOX14B"_s } },
        { u"1099MISC"_s, { u"P_STATEID1"_s, u"P_STATEID2"_s, u"P_STATEID1B"_s, u"P_STATEID2B"_s } },
        { u"Print99MISC"_s, { u"P_STATEID1"_s, u"P_STATEID2"_s, u"P_STATEID1B"_s, u"P_STATEID2B"_s } },
        { u"1099R"_s, { u"TXTSTATELN_1"_s, u"TXTSTATELN_2"_s, u"TXTSTATELN_1B"_s, u"TXTSTATELN_2B"_s } },
        { u"Print99R"_s, { u"TXTSTATELN_1"_s, u"TXTSTATELN_2"_s, u"TXTSTATELN_1B"_s, u"TXTSTATELN_2B"_s } },
        { u"W2C"_s, { u"EE_FULLNAME"_s } },
        { u"PrintW2C"_s, { u"EE_FULLNAME"_s } },
        { u"W3C"_s, kindOfEmployer },
        { u"TempW3C"_s, kindOfEmployer },
        { u"TempPrintW3C"_s, kindOfEmployer },
        { u"1096"_s, { u"FILING"_s } },
        { u"W3"_s, { u"FILING"_s } },
        { u"Temp1096"_s, { u"FILING"_s } },
        { u"TempW3"_s, { u"FILING"_s } },
        { u"IMPORTPAYEES"_s, foreignAddress },
    };
    for (const QString& key :
        { u"1098"_s, u"1098T"_s, u"1099A"_s, u"1099C"_s, u"1099CAP"_s, u"1099DIV"_s, u"1099G"_s, u"1099H"_s,
            u"1099INT"_s, u"1099LTC"_s, u"1099MISC"_s, u"1099OID"_s, u"1099PATR"_s, u"1099Q"_s, u"1099R"_s,
            u"1099S"_s, u"1099MSA"_s, u"5498"_s, u"5498ESA"_s, u"5498MSA"_s, u"W2G"_s })
        cases.append({ u"y13"_s + key, foreignAddress });

    for (const Case& c : cases) {
        const QStringList have = columns(c.table);
        for (const QString& column : c.columns)
            EXPECT_TRUE(have.contains(column, Qt::CaseSensitive))
                << c.table.toStdString() << "." << column.toStdString();
    }

    // A filing method the upgrade would give new rows comes from the default.
    db->Execute(u"INSERT INTO W3 (COMPFEDID) VALUES (1)"_s);
    auto rs = db->OpenRecordset(u"SELECT FILING FROM W3"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(rs->value(0).toString(), u"P"_s);
}

TEST_F(ShippedDatabase, ProgramMadeTablesDoNotShip)
{
    const QStringList tables = db->TableNames();
    for (const QString& table : tables) {
        EXPECT_FALSE(table.startsWith(u"Export_"_s, Qt::CaseInsensitive)) << table.toStdString();
        EXPECT_FALSE(table.startsWith(u"ZEB"_s, Qt::CaseInsensitive)) << table.toStdString();
    }
    for (const QString& table : { u"NOXML"_s, u"Export1098"_s })
        EXPECT_FALSE(tables.contains(table, Qt::CaseInsensitive)) << table.toStdString();
    // What every start would otherwise write first ships done: the employer-number prefixes, and
    // the marks that form rows hold bare last names, recipients' list lines name them, stored TINs
    // hold no blanks, recipients' bare digits are laid out, the forms' state codes are stored as read,
    // payers' e-mails read as typed and recipients' and payers' state codes are stored as read.
    auto prefixes = db->OpenRecordset(u"SELECT COUNT(*) FROM EIN_Validation"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(prefixes->value(0).toInt(), 88);
    auto version = db->OpenRecordset(u"PRAGMA user_version"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(version->value(0).toInt(), modStartup::UpToDateMark);
    auto failures = db->OpenRecordset(u"SELECT COUNT(*) FROM SQLErrors"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(failures->value(0).toInt(), 0);
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        if (!form.exportTable.isEmpty()) {
            EXPECT_FALSE(tables.contains(form.exportTable, Qt::CaseInsensitive));
        }
    }
    // Saved queries live on the connection only.
    auto views = db->OpenRecordset(
        u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(views->value(0).toInt(), 0);
}

TEST_F(ShippedDatabase, KeyIndexesAllowTheImportsPlaceholderKeys)
{
    // The imports insert recipients with PERSID 0 and forms with ID_CLIENT "0" before numbering them.
    for (int i = 0; i < 2; ++i) {
        db->Execute(u"INSERT INTO PERSON (COMPANYID, SSN) VALUES (1, '801-24-0101')"_s);
        db->Execute(u"INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN) "
                    "VALUES (1, 0, '0', '801-24-0101')"_s);
        db->Execute(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm) "
                    "VALUES (1, 0, '0', '1099MISC')"_s);
    }
    auto rs
        = db->OpenRecordset(u"SELECT COUNT(*), MIN(PERSID), MIN(CHKSSN) FROM PERSON WHERE COMPANYID = 1"_s,
            vexa::db::dbOpenSnapshot);
    EXPECT_EQ(rs->value(0).toInt(), 2);
    EXPECT_EQ(rs->value(1).toInt(), 0);
    EXPECT_EQ(rs->value(2).toInt(), -1);

    // The key indexes are there to keep look-ups by key fast.
    auto indexes
        = db->OpenRecordset(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                            "AND (tbl_name = 'PERSON' OR tbl_name = '1099MISC' OR tbl_name = 'COMPANY')"_s,
            vexa::db::dbOpenSnapshot);
    EXPECT_GE(indexes->value(0).toInt(), 3);
}

TEST_F(ShippedDatabase, LookupRows)
{
    auto has = [&](const QString& sql) {
        auto rs = db->OpenRecordset(sql, vexa::db::dbOpenSnapshot);
        return !rs->Eof();
    };
    // States and districts, territories and the military post codes.
    for (const QString& state :
        { u"AL"_s, u"DC"_s, u"WY"_s, u"PR"_s, u"GU"_s, u"VI"_s, u"AS"_s, u"MP"_s, u"AE"_s })
        EXPECT_TRUE(has(u"SELECT 1 FROM States WHERE State = '%1'"_s.arg(state))) << state.toStdString();
    auto provinces = db->OpenRecordset(u"SELECT COUNT(*) FROM Province"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(provinces->value(0).toInt(), 13);
    EXPECT_TRUE(has(u"SELECT 1 FROM Province WHERE ProvinceName = 'Quebec'"_s));
    EXPECT_TRUE(has(u"SELECT 1 FROM SSA_Country WHERE CountryName = 'Mexico' AND CountryCode = 'MX'"_s));
    // The guard row stays last when the alignment rows are listed by name.
    auto last = db->OpenRecordset(
        u"SELECT FormName, UpDown FROM FormAlignment ORDER BY FormName DESC"_s, vexa::db::dbOpenSnapshot);
    EXPECT_EQ(last->value(0).toString(), u"zDO NOT"_s);
    EXPECT_EQ(last->value(1).toString(), u"DELETE"_s);
}
