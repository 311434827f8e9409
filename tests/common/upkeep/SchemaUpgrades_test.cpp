// The schema upgrades on older layouts: the shipped file with every upgrade taken back, and small
// tables for the partial cases.
#include "UpkeepFixture.h"

#include "common/LogFile.h"
#include "common/SchemaUpgrades.h"
#include "platform/vb/vb.h"

using namespace upkeep_test;

namespace {

void runAllUpgrades()
{
    modStartup::AddStateTaxID();
    modStartup::Add1099BBox14B();
    modStartup::Add1099MISCStateIDB();
    modStartup::Add1099RStateLineB();
    modStartup::AddW2CFullName();
    modStartup::AddW3CKindOfEmployer();
    modStartup::BareRecipientLastNames();
    modStartup::NamedListLines();
    modStartup::AddFilingColumn();
    modStartup::EnsureLogFile();
    for (auto* member : { &modStartup::AddForeignAddressImportPayees, &modStartup::AddForeignAddressY131098,
             &modStartup::AddForeignAddressY131098T, &modStartup::AddForeignAddressY131099A,
             &modStartup::AddForeignAddressY131099C, &modStartup::AddForeignAddressY131099CAP,
             &modStartup::AddForeignAddressY131099DIV, &modStartup::AddForeignAddressY131099G,
             &modStartup::AddForeignAddressY131099H, &modStartup::AddForeignAddressY131099INT,
             &modStartup::AddForeignAddressY131099LTC, &modStartup::AddForeignAddressY131099MISC,
             &modStartup::AddForeignAddressY131099OID, &modStartup::AddForeignAddressY131099PATR,
             &modStartup::AddForeignAddressY131099Q, &modStartup::AddForeignAddressY131099R,
             &modStartup::AddForeignAddressY131099S, &modStartup::AddForeignAddressY131099MSA,
             &modStartup::AddForeignAddressY135498, &modStartup::AddForeignAddressY135498ESA,
             &modStartup::AddForeignAddressY135498MSA, &modStartup::AddForeignAddressY13W2G })
        member();
}

class SchemaUpgrades : public UpkeepTest { };

} // namespace

TEST_F(SchemaUpgrades, OlderFileReachesTheShippedLayoutAndASecondRunChangesNothing)
{
    QDir().mkpath(dir.filePath(QStringLiteral("older")));
    QDir().mkpath(dir.filePath(QStringLiteral("shipped")));
    const QString reference = shippedCopy(dir.filePath(QStringLiteral("shipped")));
    const QString older = olderLayout(dir.filePath(QStringLiteral("older")));
    ASSERT_NE(layoutOf(older), layoutOf(reference)) << "the fixture took nothing back";

    open(older);
    runAllUpgrades();
    dbObj().CloseDB();
    // Column order differs after an exchange; names and declared types must match the shipped file.
    EXPECT_EQ(layoutOf(older), layoutOf(reference));

    const QStringList once = snapshotOf(older);
    open(older);
    runAllUpgrades();
    EXPECT_EQ(sqlErrorCount(), 0);
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(older), once);
}

TEST_F(SchemaUpgrades, ExchangedColumnsKeepTheirValuesUnderBothNames)
{
    open(olderLayout(dir.path()));
    runAllUpgrades();
    EXPECT_EQ(column(QStringLiteral("SELECT StateID || '/' || StateTaxID FROM StateID")),
        QStringList { QStringLiteral("NY-0001/NY-0001") });
    EXPECT_EQ(column(QStringLiteral("SELECT BOX14 || '/' || BOX14B FROM [1099B]")),
        QStringList { QStringLiteral("B14/B14") });
    EXPECT_EQ(column(QStringLiteral("SELECT BOX14 || '/' || BOX14B FROM Print99B")),
        QStringList { QStringLiteral("PB14/PB14") });
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT P_STATEID1 || P_STATEID1B || P_STATEID2 || P_STATEID2B FROM [1099MISC]")),
        QStringList { QStringLiteral("S1S1S2S2") });
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT TXTSTATELN_1 || TXTSTATELN_1B || TXTSTATELN_2 || TXTSTATELN_2B FROM [1099R]")),
        QStringList { QStringLiteral("L1L1L2L2") });
    // The earlier name now denotes the 20-character column; the added name the earlier one.
    EXPECT_EQ(column(QStringLiteral("SELECT type FROM pragma_table_info('1099B') WHERE name = 'BOX14'")),
        QStringList { QStringLiteral("VARCHAR(20)") });
    // FILING's default serves rows inserted afterwards (SQLite also shows it in the rows that were
    // there; the list window gives those "P" anyway).
    ASSERT_FALSE(
        dbObj().Execute(QStringLiteral("INSERT INTO W3 (COMPFEDID) VALUES (2)"), QStringLiteral("test")));
    EXPECT_EQ(column(QStringLiteral("SELECT FILING FROM W3 WHERE COMPFEDID = 2")),
        QStringList { QStringLiteral("P") });
    EXPECT_EQ(sqlErrorCount(), 0);
}

TEST_F(SchemaUpgrades, ShippedFileIsLeftAlone)
{
    const QString path = shippedCopy(dir.path());
    const QStringList before = snapshotOf(path);
    open(path);
    runAllUpgrades();
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(path), before);
}

TEST_F(SchemaUpgrades, EachColumnIsLookedForOnItsOwn)
{
    const QString path = shippedCopy(dir.path());
    execOnFile(path,
        { QStringLiteral("ALTER TABLE [1099MISC] DROP COLUMN P_STATEID2"),
            QStringLiteral("ALTER TABLE [1099MISC] RENAME COLUMN P_STATEID2B TO P_STATEID2"),
            QStringLiteral(
                "INSERT INTO [1099MISC] (P_STATEID1, P_STATEID1B, P_STATEID2) VALUES ('new', 'old', 'S2')"),
            QStringLiteral("ALTER TABLE y131099DIV DROP COLUMN COUNTRYCODE") });
    open(path);
    modStartup::Add1099MISCStateIDB();
    modStartup::AddForeignAddressY131099DIV();
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT P_STATEID1 || '/' || P_STATEID1B || '/' || P_STATEID2 || '/' || P_STATEID2B "
                  "FROM [1099MISC]")),
        QStringList { QStringLiteral("new/old/S2/S2") });
    EXPECT_EQ(
        column(QStringLiteral("SELECT type FROM pragma_table_info('y131099DIV') WHERE name = 'COUNTRYCODE'")),
        QStringList { QStringLiteral("VARCHAR(2)") });
}

TEST_F(SchemaUpgrades, AMissingTableEndsOnlyItsOwnRoutine)
{
    const QString path = olderLayout(dir.path());
    execOnFile(path, { QStringLiteral("DROP TABLE [1099B]"), QStringLiteral("DROP TABLE TempPrintW3C") });
    open(path);
    runAllUpgrades();
    // Print99B comes after the missing [1099B] and is not examined.
    EXPECT_FALSE(columnsOf(QStringLiteral("Print99B")).contains(QStringLiteral("BOX14B")));
    EXPECT_TRUE(columnsOf(QStringLiteral("Print99MISC")).contains(QStringLiteral("P_STATEID2B")));
    // W3C and TempW3C, before the missing TempPrintW3C, have their five columns.
    for (const QString& table : { QStringLiteral("W3C"), QStringLiteral("TempW3C") })
        EXPECT_TRUE(columnsOf(table).contains(QStringLiteral("FederalGovt"))) << table.toStdString();
    EXPECT_EQ(sqlErrorCount(), 0);
}

TEST_F(SchemaUpgrades, ANameTakenInOtherLetterCaseEndsTheRoutineThere)
{
    const QString path = olderLayout(dir.path());
    execOnFile(path,
        { QStringLiteral("ALTER TABLE [1099B] ADD COLUMN box14b VARCHAR(5)"),
            QStringLiteral("ALTER TABLE y131099A ADD COLUMN postalcode VARCHAR(5)") });
    open(path);
    modStartup::Add1099BBox14B();
    modStartup::AddForeignAddressY131099A();
    // [1099B] is unchanged and Print99B after it not examined.
    EXPECT_EQ(column(QStringLiteral("SELECT BOX14 FROM [1099B]")), QStringList { QStringLiteral("B14") });
    EXPECT_FALSE(columnsOf(QStringLiteral("Print99B")).contains(QStringLiteral("BOX14B")));
    // The column before the refused one stays; the one after it is not added.
    const QStringList staging = columnsOf(QStringLiteral("y131099A"));
    EXPECT_TRUE(staging.contains(QStringLiteral("PROVINCE")));
    EXPECT_FALSE(staging.contains(QStringLiteral("COUNTRYCODE")));
}

TEST_F(SchemaUpgrades, AFailedCopyExchangesNothing)
{
    const QString path = olderLayout(dir.path());
    execOnFile(path,
        { QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON StateID BEGIN SELECT RAISE(ABORT, 'refused'); END") });
    open(path);
    modStartup::AddStateTaxID();
    // The pair was taken back whole: the next activation tries again.
    EXPECT_EQ(columnsOf(QStringLiteral("StateID")).filter(QStringLiteral("State")),
        (QStringList { QStringLiteral("State"), QStringLiteral("StateID") }));
    EXPECT_EQ(
        column(QStringLiteral("SELECT StateID FROM StateID")), QStringList { QStringLiteral("NY-0001") });
    EXPECT_EQ(column(QStringLiteral("SELECT CalledFrom FROM SQLErrors")),
        QStringList { QStringLiteral("Alter State ID") });
    expectedFailures = 1;
}

TEST_F(SchemaUpgrades, NothingHappensWithoutAnOpenDatabase)
{
    runAllUpgrades(); // no throw, no prompt
    EXPECT_THROW(modStartup::ColumnNames(QStringLiteral("W3")), vexa::vb::VbError);
}

TEST_F(SchemaUpgrades, FormTypeEntryPicksItsStagingTable)
{
    open(olderLayout(dir.path()));
    const QStringList untouched = { QStringLiteral("y13W2"), QStringLiteral("y131098E"),
        QStringLiteral("y131099B"), QStringLiteral("y133921"), QStringLiteral("y133922") };
    QList<QStringList> before;
    for (const QString& table : untouched)
        before << columnsOf(table);

    struct Case {
        const char* entry;
        const char* table; // nullptr: no member
    };
    const QStringList foreign
        = { QStringLiteral("PROVINCE"), QStringLiteral("POSTALCODE"), QStringLiteral("COUNTRYCODE") };
    for (const Case c : { Case { "1099SA", "y131099MSA" }, Case { "5498SA", "y135498MSA" },
             Case { "Payees List", "IMPORTPAYEES" }, Case { "W2G", "y13W2G" }, Case { "W2", nullptr },
             Case { "1098E", nullptr }, Case { "1099B", nullptr }, Case { "3921", nullptr },
             Case { "3922", nullptr }, Case { "", nullptr }, Case { "1099sa", nullptr } }) {
        EXPECT_EQ(modStartup::AddForeignAddressForFormType(QString::fromLatin1(c.entry)), c.table != nullptr)
            << c.entry;
        if (c.table) {
            const QStringList columns = columnsOf(QString::fromLatin1(c.table));
            EXPECT_EQ(columns.mid(columns.size() - 3), foreign) << c.entry;
        }
    }
    for (qsizetype i = 0; i < untouched.size(); ++i)
        EXPECT_EQ(columnsOf(untouched[i]), before[i]) << untouched[i].toStdString();
}

// A last name a wage statement's save joined with the suffix goes back to the recipient's bare last
// name, once; every other last name stays, and so does the corrected wage statement's.
TEST_F(SchemaUpgrades, JoinedLastNamesGoBackToTheRecipientsOnce)
{
    open(shippedCopy(dir.path()));
    // A file of an earlier build, whose saves joined the names (the shipped file is marked done).
    exec(QStringLiteral("PRAGMA user_version = 0"));
    exec(QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, SUFFIX) VALUES "
                        "(1, 1, '412-55-6701', 'Quinn', 'JR'), (1, 2, '412-55-6702', 'Dela JR', 'JR'), "
                        "(1, 3, '412-55-6703', 'O\"Hollister', ''), (2, 1, '412-55-6704', 'Quinn', 'JR')"));
    const struct {
        const char* table;
        const char* last;
        const char* suffix;
        int company, person;
        const char* kept;
    } rows[] = {
        { "1099MISC", "R_LNAME", "R_SUFFIX", 1, 1, "Quinn" }, // joined by a W-2 save
        { "1099C", "D_LNAME", "D_SUFFIX", 1, 1, "Quinn" }, { "W2G", "EE_LNAME", "EE_SUFFIX", 1, 1, "Quinn" },
        { "1099INT", "R_LNAME", "R_SUFFIX", 1, 2, "Dela JR" }, // the name ends in a suffix word
        { "1099R", "R_LNAME", "R_SUFFIX", 1, 3, "O\"Hollister JR" }, // suffix changed after the join
        { "W2C", "EE_LNAME", "EE_SUFFIX", 1, 1, "Quinn JR" }, // kept as its own save wrote it
        { "1099DIV", "R_LNAME", "R_SUFFIX", 2, 1, "Quinn jr" }, // letter case differs from the join
    };
    const QString joined[] = { QStringLiteral("Quinn JR"), QStringLiteral("Quinn JR"),
        QStringLiteral("Quinn JR"), QStringLiteral("Dela JR"), QStringLiteral("O\"Hollister JR"),
        QStringLiteral("Quinn JR"), QStringLiteral("Quinn jr") };
    const QString suffixes[] = { QStringLiteral("JR"), QStringLiteral("JR"), QStringLiteral("JR"),
        QStringLiteral("JR"), QStringLiteral("SR"), QStringLiteral("JR"), QStringLiteral("JR") };
    for (size_t i = 0; i < std::size(rows); ++i)
        exec(QStringLiteral(
                 "INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, [%2], [%3]) VALUES (?, ?, '1', ?, ?)")
                 .arg(QLatin1String(rows[i].table), QLatin1String(rows[i].last),
                     QLatin1String(rows[i].suffix)),
            { rows[i].company, rows[i].person, joined[i], suffixes[i] });

    modStartup::BareRecipientLastNames();
    for (const auto& r : rows)
        EXPECT_EQ(column(QStringLiteral("SELECT [%1] FROM [%2] WHERE COMPFEDID = %3 AND PERSID = %4")
                             .arg(QLatin1String(r.last), QLatin1String(r.table))
                             .arg(r.company)
                             .arg(r.person)),
            QStringList { QLatin1String(r.kept) })
            << r.table;

    // Once: a name joined after the upgrade is a name the user typed.
    exec(QStringLiteral("UPDATE [1099MISC] SET R_LNAME = 'Quinn JR' WHERE PERSID = 1"));
    modStartup::BareRecipientLastNames();
    EXPECT_EQ(column(QStringLiteral("SELECT R_LNAME FROM [1099MISC] WHERE PERSID = 1")),
        QStringList { QStringLiteral("Quinn JR") });
    EXPECT_EQ(sqlErrorCount(), 0);
}

// A recipient without a last name, whom an earlier build listed as ", first", is listed by his name
// once the file is upgraded, after the bare last names and only once; every other line stays as stored.
TEST_F(SchemaUpgrades, ListLinesOfRecipientsWithoutALastNameNameThem)
{
    open(shippedCopy(dir.path()));
    exec(QStringLiteral(
        "INSERT INTO PERSON (COMPANYID, PERSID, SSN, FNAME, LNAME, MNAME, NAME2, NAMELIST) VALUES "
        "(1, 1, '93-7654321', 'Cascade Property Holdings LLC', '', '', '', "
        "'93-7654321    , Cascade Property Holdings LLC'), "
        "(1, 2, '412-55-6701', 'Lee\"s Shop', NULL, 'Q', NULL, '412-55-6701   , Lee\"s Shop Q'), "
        "(1, 3, '412-55-6702', 'Ann', 'Quinn', 'Q', '', '412-55-6702   Quinn, Ann Q'), "
        "(1, 4, '12-3456789', '', '', '', 'Acme', '12-3456789    Acme'), "
        "(1, 5, '412-55-6703', 'Bo', 'Lee', '', '', 'as an earlier build kept it')"));
    const auto lines = [&] { return column(QStringLiteral("SELECT NAMELIST FROM PERSON ORDER BY PERSID")); };
    const QStringList stored = lines();
    // The earlier step not done yet: this one waits for it.
    exec(QStringLiteral("PRAGMA user_version = 0"));
    modStartup::NamedListLines();
    EXPECT_EQ(lines(), stored);

    exec(QStringLiteral("PRAGMA user_version = 1"));
    modStartup::NamedListLines();
    EXPECT_EQ(lines(),
        (QStringList { QStringLiteral("93-7654321    Cascade Property Holdings LLC"),
            QStringLiteral("412-55-6701   Lee\"s Shop"), stored[2], stored[3], stored[4] }));
    EXPECT_EQ(column(QStringLiteral("SELECT user_version FROM pragma_user_version")),
        QStringList { QStringLiteral("2") });

    // Once: a line written after the upgrade stays.
    exec(QStringLiteral("UPDATE PERSON SET NAMELIST = '93-7654321    , Cascade' WHERE PERSID = 1"));
    modStartup::NamedListLines();
    EXPECT_EQ(lines().first(), QStringLiteral("93-7654321    , Cascade"));
    EXPECT_EQ(sqlErrorCount(), 0);
}
