// The schema upgrades on older layouts: the shipped file with every upgrade taken back, and small
// tables for the partial cases.
#include "UpkeepFixture.h"

#include "common/LogFile.h"
#include "common/SchemaUpgrades.h"
#include "forms/core/FormRegistry.h"
#include "platform/vb/vb.h"
#include "support/OtherProgram.h"

#include <QFile>

#include <sqlite3.h>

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
    modStartup::AddW2TaxNumberIndex();
    modStartup::BareRecipientLastNames();
    modStartup::NamedListLines();
    modStartup::StoredTinsTrimmed();
    modStartup::BareTinsLaidOut();
    modStartup::StateCodesMended();
    modStartup::MaskedEmailsAsTyped();
    modStartup::PartyStateCodesMended();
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
    EXPECT_EQ(indexesOf(older), indexesOf(reference));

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

// Every form table's state code columns (the registry's state boxes), as an earlier version or SQL
// kept them: padded and in small letters they take the reader's capitals once the file is opened, a code
// of blanks alone is none, every other value stays. Once: a code stored after the step is not its.
TEST_F(SchemaUpgrades, StateCodesAreStoredAsTheirReaderWritesThemOnce)
{
    open(shippedCopy(dir.path()));
    // The mark of the step before: the bare TINs laid out.
    exec(QStringLiteral("PRAGMA user_version = 4"));
    const struct {
        const char16_t *stored, *mended; // nullptr: NULL
    } codes[] = { { u" sc ", u"SC" }, { u"ny", u"NY" }, { u"Ga", u"GA" }, { u"  ", u"" }, { u"TX", u"TX" },
        { u"xyz ", u"XYZ" }, { nullptr, nullptr } };
    const auto text = [](const char16_t* t) { return t ? QString::fromUtf16(t) : QStringLiteral("<null>"); };
    QStringList columns, stored, mended;
    QList<int> firsts; // each column's first row
    int persId = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        for (const vexa::forms::Box& box : form.boxes) {
            const QString at = QStringLiteral("[%1].[%2]").arg(form.table, box.column);
            if (box.kind != vexa::forms::BoxKind::StateCode || form.table.isEmpty() || columns.contains(at))
                continue;
            columns << at;
            firsts << persId + 1;
            for (const auto& c : codes) {
                exec(QStringLiteral(
                         "INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, [%2]) VALUES (1, ?, '1', ?)")
                         .arg(form.table, box.column),
                    { ++persId, c.stored ? QVariant(QString::fromUtf16(c.stored)) : QVariant() });
                stored << at + u' ' + text(c.stored);
                mended << at + u' ' + text(c.mended);
            }
        }
    ASSERT_TRUE(columns.contains(QStringLiteral("[W2C].[CORR_STATE2]")));
    const auto read = [&] {
        QStringList now;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString& at = columns[i];
            const qsizetype dot = at.indexOf(QStringLiteral("].["));
            for (const QString& v : column(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1 AND PERSID "
                                                          "BETWEEN %3 AND %4 ORDER BY PERSID")
                                               .arg(at.mid(dot + 2), at.left(dot + 1))
                                               .arg(firsts[i])
                                               .arg(firsts[i] + int(std::size(codes)) - 1)))
                now << at + u' ' + v;
        }
        return now;
    };
    ASSERT_EQ(read(), stored);
    modStartup::StateCodesMended();
    EXPECT_EQ(read(), mended);
    EXPECT_EQ(column(QStringLiteral("SELECT user_version FROM pragma_user_version")),
        QStringList { QStringLiteral("5") });

    exec(QStringLiteral("UPDATE W2C SET STATE1 = ' sc' WHERE STATE1 = 'SC'"));
    modStartup::StateCodesMended();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM W2C WHERE STATE1 = ' sc'")),
        QStringList { QStringLiteral("1") });
    EXPECT_EQ(sqlErrorCount(), 0);
}

// A recipient's and a payer's state code, as an earlier version kept it padded or in small letters,
// takes the reader's capitals once a file of the mark before is opened, as the form tables' codes do; a
// row abroad without a country code keeps its locale and postal code, and a code stored after the step
// is not its.
TEST_F(SchemaUpgrades, RecipientsAndPayersStateCodesAreStoredAsTheirReaderWritesThemOnce)
{
    const QString file = shippedCopy(dir.path());
    execOnFile(file,
        { QStringLiteral("PRAGMA user_version = 6"),
            QStringLiteral(
                "INSERT INTO COMPANY (COMPANYID, Name, State, Province, PostalCode, CountryCode) "
                "VALUES (1, 'Brava', ' IL ', '', '', ''), (2, 'Quinn', 'ny', '', '', ''), "
                "(3, 'Plain', 'TX', '', '', ''), (4, 'Lower Wendle', '', 'Marshfield', 'MW4 2QT', '')"),
            QStringLiteral(
                "INSERT INTO PERSON (COMPANYID, PERSID, SSN, STATE, PROVINCE, POSTALCODE, COUNTRYCODE) "
                "VALUES (1, 1, '801-00-0001', ' IL ', '', '', ''), (1, 2, '801-00-0002', 'il', '', '', ''), "
                "(1, 3, '801-00-0003', ' Ga', '', '', ''), (1, 4, '801-00-0004', '  ', '', '', ''), "
                "(1, 5, '801-00-0005', NULL, '', '', ''), "
                "(1, 6, '801-00-0006', '', 'Marshfield', 'MW4 2QT', '')") });
    open(file);
    const auto rows = [this] {
        return column(QStringLiteral(
            "SELECT 'COMPANY ' || COMPANYID || ' [' || State || '|' || Province || '|' || PostalCode || '|' "
            "|| CountryCode || ']' FROM COMPANY UNION ALL SELECT 'PERSON ' || PERSID || ' [' || "
            "COALESCE(STATE, '<null>') || '|' || PROVINCE || '|' || POSTALCODE || '|' || COUNTRYCODE || ']' "
            "FROM PERSON WHERE COMPANYID = 1 ORDER BY 1"));
    };
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(rows(),
        (QStringList { QStringLiteral("COMPANY 1 [IL|||]"), QStringLiteral("COMPANY 2 [NY|||]"),
            QStringLiteral("COMPANY 3 [TX|||]"), QStringLiteral("COMPANY 4 [|Marshfield|MW4 2QT|]"),
            QStringLiteral("PERSON 1 [IL|||]"), QStringLiteral("PERSON 2 [IL|||]"),
            QStringLiteral("PERSON 3 [GA|||]"), QStringLiteral("PERSON 4 [|||]"),
            QStringLiteral("PERSON 5 [<null>|||]"), QStringLiteral("PERSON 6 [|Marshfield|MW4 2QT|]") }));
    EXPECT_EQ(column(QStringLiteral("SELECT user_version FROM pragma_user_version")),
        QStringList { QString::number(modStartup::UpToDateMark) });

    exec(QStringLiteral("UPDATE PERSON SET STATE = ' il' WHERE PERSID = 1"));
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(column(QStringLiteral("SELECT STATE FROM PERSON WHERE PERSID = 1")),
        QStringList { QStringLiteral(" il") });
    EXPECT_EQ(sqlErrorCount(), 0);
}

// The state code mend beside another program that holds a plain read of the file (BEGIN and a SELECT
// left open): held past the wait, the opening leaves the codes and the mark as they were, quietly, and
// the connection out of any transaction; let go while the mend waits, it is done. A second connection
// reads what each left.
TEST_F(SchemaUpgrades, TheStateCodeMendBesideAnotherProgramsReadIsLeftOrDone)
{
    const QString file = shippedCopy(dir.path());
    execOnFile(file,
        { QStringLiteral("PRAGMA user_version = 6"),
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Name, State) VALUES (1, 'Brava', ' il ')"),
            QStringLiteral(
                "INSERT INTO PERSON (COMPANYID, PERSID, SSN, STATE) VALUES (1, 1, '801-00-0001', 'ga')") });
    const auto elsewhere = [&file] {
        sqlite3* db = nullptr;
        QStringList out;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db,
                "SELECT (SELECT State FROM COMPANY WHERE COMPANYID = 1) || '|' || (SELECT STATE FROM PERSON "
                "WHERE PERSID = 1) || '|' || (SELECT user_version FROM pragma_user_version)",
                -1, &stmt, nullptr),
            SQLITE_OK);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    };
    const QStringList mended { QStringLiteral("IL|GA|%1").arg(modStartup::UpToDateMark) };
    open(file);
    {
        vexa::test::OtherProgram other(file);
        other.read();
        other.holdPastTheWait();
        EXPECT_NO_THROW(modStartup::UpgradeSchema());
        EXPECT_TRUE(sqlite3_get_autocommit(handle().handle()));
        other.release();
    }
    EXPECT_EQ(elsewhere(), QStringList { QStringLiteral(" il |ga|6") });
    {
        vexa::test::OtherProgram other(file);
        other.read();
        other.releaseWhenWaitedFor();
        ASSERT_TRUE(modStartup::UpgradeSchema());
        EXPECT_GE(other.waits, 1);
    }
    EXPECT_TRUE(sqlite3_get_autocommit(handle().handle()));
    EXPECT_EQ(elsewhere(), mended);
    EXPECT_EQ(sqlErrorCount(), 0);
}

// A payer's e-mail that an earlier build rolled forward with its apostrophe masked reads as typed once
// the file is opened, on his row and on his W-3, W-3C and 1096 copies of it; a quoted local part and an
// address without a quote stay. Only once: a quote stored after the upgrade is the user's.
TEST_F(SchemaUpgrades, MaskedEmailsOfAnEarlierRollForwardReadAsTypedOnce)
{
    const QString file = shippedCopy(dir.path());
    const QString masked = QStringLiteral("r.o\"dell@brava.example");
    const QString quoted = QStringLiteral("\"ann lee\"@quinn.example");
    execOnFile(file,
        { QStringLiteral("PRAGMA user_version = 4"),
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Name, Email) VALUES (1, 'Brava', '%1'), "
                           "(2, 'Quinn', '%2'), (3, 'Plain', 'ann@plain.example')")
                .arg(masked, quoted),
            QStringLiteral("INSERT INTO W3 (COMPFEDID, EMAIL) VALUES (1, '%1'), (2, '%2')")
                .arg(masked, quoted),
            QStringLiteral("INSERT INTO W3C (COMPFEDID, EMAIL) VALUES (1, '%1')").arg(masked),
            QStringLiteral("INSERT INTO [1096] (COMPFEDID, P_EMAIL) VALUES (1, '%1')").arg(masked) });
    open(file);
    const auto emails = [this] {
        return column(QStringLiteral("SELECT 'COMPANY ' || COMPANYID || ' ' || Email FROM COMPANY UNION ALL "
                                     "SELECT 'W3 ' || COMPFEDID || ' ' || EMAIL FROM W3 UNION ALL "
                                     "SELECT 'W3C ' || COMPFEDID || ' ' || EMAIL FROM W3C UNION ALL "
                                     "SELECT '1096 ' || COMPFEDID || ' ' || P_EMAIL FROM [1096]"));
    };
    ASSERT_EQ(emails(),
        (QStringList { QStringLiteral("COMPANY 1 ") + masked, QStringLiteral("COMPANY 2 ") + quoted,
            QStringLiteral("COMPANY 3 ann@plain.example"), QStringLiteral("W3 1 ") + masked,
            QStringLiteral("W3 2 ") + quoted, QStringLiteral("W3C 1 ") + masked,
            QStringLiteral("1096 1 ") + masked }));
    ASSERT_TRUE(modStartup::UpgradeSchema());
    const QString typed = QStringLiteral("r.o'dell@brava.example");
    EXPECT_EQ(emails(),
        (QStringList { QStringLiteral("COMPANY 1 ") + typed, QStringLiteral("COMPANY 2 ") + quoted,
            QStringLiteral("COMPANY 3 ann@plain.example"), QStringLiteral("W3 1 ") + typed,
            QStringLiteral("W3 2 ") + quoted, QStringLiteral("W3C 1 ") + typed,
            QStringLiteral("1096 1 ") + typed }));
    EXPECT_EQ(column(QStringLiteral("SELECT user_version FROM pragma_user_version")),
        QStringList { QString::number(modStartup::UpToDateMark) });

    exec(QStringLiteral("UPDATE COMPANY SET Email = ? WHERE COMPANYID = 3"), { masked });
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(
        column(QStringLiteral("SELECT Email FROM COMPANY WHERE COMPANYID = 3")), QStringList { masked });
    EXPECT_EQ(sqlErrorCount(), 0);
}

namespace {

// A file of a build before the TIN trim: TINs pasted with a blank around them (a plain space, a
// no-break space, a tab) in the recipients, the payers, their state numbers and the form rows, payer
// numbers stored as bare digits, and a recipient an import made a second time under the trimmed TIN.
// Each cell: table, row, column, as stored, as the upgrade leaves it.
struct StoredCell {
    const char* table;
    const char* where;
    const char* column;
    QString stored;
    QString mended;
};
const QString kNbsp = QStringLiteral("\u00A0");

std::vector<StoredCell> olderCells()
{
    return {
        // The payers: an EIN without its dash, one with a blank, an SSN payer's number without dashes.
        { "COMPANY", "COMPANYID = 1", "Comp_ID", QStringLiteral("045550117"), QStringLiteral("04-5550117") },
        { "COMPANY", "COMPANYID = 2", "Comp_ID", QStringLiteral(" 36-5550242"),
            QStringLiteral("36-5550242") },
        { "COMPANY", "COMPANYID = 2", "E_SSN", QStringLiteral("412556703\t"), QStringLiteral("412-55-6703") },
        { "COMPANY", "COMPANYID = 3", "E_SSN", QStringLiteral("412556704"), QStringLiteral("412-55-6704") },
        { "StateID", "StateID = 'NY-1'", "Comp_ID", QStringLiteral("045550117"),
            QStringLiteral("04-5550117") },
        { "StateID", "StateID = 'NY-2'", "Comp_ID", QStringLiteral("36-5550242 "),
            QStringLiteral("36-5550242") },
        // The recipients, with the payer's number they keep.
        { "PERSON", "PERSID = 1", "SSN", QStringLiteral("36-5550242 "), QStringLiteral("36-5550242") },
        { "PERSON", "PERSID = 1", "CHKSSN", QStringLiteral("-1"), QStringLiteral("0") },
        { "PERSON", "PERSID = 1", "NAMELIST", QStringLiteral("36-5550242    Oakline"),
            QStringLiteral("36-5550242    Oakline Supply") },
        { "PERSON", "PERSID = 1", "COMP_ID", QStringLiteral("045550117"), QStringLiteral("04-5550117") },
        { "PERSON", "PERSID = 2", "SSN", kNbsp + QStringLiteral("412-55-6701"),
            QStringLiteral("412-55-6701") },
        { "PERSON", "PERSID = 2", "NAMELIST", kNbsp + QStringLiteral("412-55-6701  Quinn, Ann"),
            QStringLiteral("412-55-6701   Quinn, Ann") },
        { "PERSON", "PERSID = 3", "SSN", QStringLiteral("412-55-6702\t"), QStringLiteral("412-55-6702") },
        // What is no blank stays: the twin the import made, another payer's copy of digits that are not
        // his. A recipient's bare digits take his record's kind (an SSN's, as the column's default).
        { "PERSON", "PERSID = 4", "SSN", QStringLiteral("36-5550242"), QStringLiteral("36-5550242") },
        { "PERSON", "PERSID = 5", "SSN", QStringLiteral("412556705"), QStringLiteral("412-55-6705") },
        { "PERSON", "PERSID = 5", "COMP_ID", QStringLiteral("987654321"), QStringLiteral("987654321") },
        // The form rows: every TIN column of the registry.
        { "1099MISC", "PERSID = 1", "R_SSN", QStringLiteral("36-5550242 "), QStringLiteral("36-5550242") },
        { "1099MISC", "PERSID = 1", "FEDERALID", QStringLiteral("045550117"), QStringLiteral("04-5550117") },
        { "1099LTC", "PERSID = 2", "PO_SSN", kNbsp + QStringLiteral("412-55-6701"),
            QStringLiteral("412-55-6701") },
        { "1099LTC", "PERSID = 2", "INS_SSN", QStringLiteral("412-55-6709\t"),
            QStringLiteral("412-55-6709") },
        { "1099LTC", "PERSID = 2", "FEDERALID", QStringLiteral("04-5550117") + kNbsp,
            QStringLiteral("04-5550117") },
        { "W2", "PERSID = 3", "EE_SSN", QStringLiteral("412-55-6702\t"), QStringLiteral("412-55-6702") },
        { "W2", "PERSID = 3", "FEDERALID", QStringLiteral("045550117"), QStringLiteral("04-5550117") },
        { "W2C", "PERSID = 3", "INCOR_SSN", QStringLiteral(" 412-55-6708"), QStringLiteral("412-55-6708") },
        { "W2C", "PERSID = 3", "E_FEDIDNO", QStringLiteral("045550117 "), QStringLiteral("04-5550117") },
        { "W3", "COMPFEDID = 1", "E_FEDID", QStringLiteral("045550117"), QStringLiteral("04-5550117") },
        { "1096", "COMPFEDID = 3", "P_SSN", QStringLiteral("412556704"), QStringLiteral("412-55-6704") },
        { "1099INT", "PERSID = 5", "FEDERALID", QStringLiteral("987654321"), QStringLiteral("987654321") },
    };
}

} // namespace

class StoredTins : public UpkeepTest {
protected:
    // The shipped file as a build before the trim left it (the earlier upgrades done).
    void openOlderFile()
    {
        file = shippedCopy(dir.path());
        QStringList sql { QStringLiteral("PRAGMA user_version = 2"),
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Name) VALUES (1, 'Oakline'), (2, 'Hollister'), "
                           "(3, 'Avery')"),
            QStringLiteral("INSERT INTO StateID (CompName, State, StateID) VALUES ('Oakline', 'NY', 'NY-1'), "
                           "('Hollister', 'NY', 'NY-2')"),
            QStringLiteral(
                "INSERT INTO PERSON (COMPANYID, PERSID, FNAME, LNAME, NAME2) VALUES "
                "(1, 1, '', '', 'Oakline Supply'), (1, 2, 'Ann', 'Quinn', ''), (1, 3, 'Bo', 'Lee', ''), "
                "(1, 4, 'Cy', 'Oakline', ''), (2, 5, 'Di', 'Park', '')") };
        for (const char* table : { "1099MISC", "1099LTC", "W2", "W2C", "1099INT" })
            sql << QStringLiteral("INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), "
                                  "(1, 2, '1'), (1, 3, '1'), (2, 5, '1')")
                       .arg(QLatin1String(table));
        sql << QStringLiteral("INSERT INTO W3 (COMPFEDID) VALUES (1)")
            << QStringLiteral("INSERT INTO [1096] (COMPFEDID) VALUES (3)");
        for (const StoredCell& c : olderCells())
            sql << QStringLiteral("UPDATE [%1] SET [%2] = '%3' WHERE %4")
                       .arg(
                           QLatin1String(c.table), QLatin1String(c.column), c.stored, QLatin1String(c.where));
        execOnFile(file, sql);
        open(file);
    }
    QStringList cells(bool mended)
    {
        QStringList out;
        for (const StoredCell& c : olderCells())
            out << QStringLiteral("%1.%2 %3: [%4]")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.where),
                           mended ? c.mended : c.stored);
        return out;
    }
    QStringList stored()
    {
        QStringList out;
        for (const StoredCell& c : olderCells())
            out << QStringLiteral("%1.%2 %3: [%4]")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.where),
                           column(QStringLiteral("SELECT [%1] FROM [%2] WHERE %3")
                                      .arg(QLatin1String(c.column), QLatin1String(c.table),
                                          QLatin1String(c.where)))
                               .join(u','));
        return out;
    }
    QString mark()
    {
        return column(QStringLiteral("SELECT user_version FROM pragma_user_version")).join(u',');
    }

    QString file;
};

// Opened once, the file's TINs read as every path now stores them: the blanks go, a payer's bare digits
// take his kind's dashes, and every copy of his number keeps finding him. The twin stays beside the
// recipient he repeats. A second opening changes nothing.
TEST_F(StoredTins, AnOlderFilesTinsLoseTheirBlanksOnce)
{
    openOlderFile();
    ASSERT_EQ(stored(), cells(false));
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(stored(), cells(true));
    EXPECT_EQ(mark(), QString::number(modStartup::UpToDateMark));
    EXPECT_EQ(column(QStringLiteral("SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = '36-5550242' "
                                    "ORDER BY PERSID")),
        (QStringList { QStringLiteral("1"), QStringLiteral("4") }));
    EXPECT_EQ(sqlErrorCount(), 0);

    dbObj().CloseDB();
    const QStringList once = snapshotOf(file);
    open(file);
    // Once: a blank stored after the upgrade (by another tool) is not this step's.
    exec(QStringLiteral("UPDATE PERSON SET SSN = '412-55-6702 ' WHERE PERSID = 3"));
    ASSERT_TRUE(modStartup::UpgradeSchema());
    EXPECT_EQ(column(QStringLiteral("SELECT SSN FROM PERSON WHERE PERSID = 3")),
        QStringList { QStringLiteral("412-55-6702 ") });
    exec(QStringLiteral("UPDATE PERSON SET SSN = '412-55-6702' WHERE PERSID = 3"));
    dbObj().CloseDB();
    EXPECT_EQ(snapshotOf(file), once);
}

// A file that refuses the change (a statement the database refuses half-way, a connection that may
// only read, another program's change in progress) keeps every row as it was and stays unmarked,
// quietly; the next opening that can write mends it whole.
TEST_F(StoredTins, AFileThatCannotTakeTheChangeKeepsEveryRow)
{
    const auto refusedHalfWay = [this] {
        exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON W2C BEGIN SELECT RAISE(ABORT, 'no'); END"));
        EXPECT_TRUE(modStartup::UpgradeSchema());
        exec(QStringLiteral("DROP TRIGGER refuse"));
        expectedFailures = 1;
    };
    const auto readOnly = [this] {
        exec(QStringLiteral("PRAGMA query_only = 1"));
        EXPECT_NO_THROW(modStartup::UpgradeSchema());
        exec(QStringLiteral("PRAGMA query_only = 0"));
    };
    const auto locked = [this] {
        vexa::test::OtherProgram other(file);
        other.write(QStringLiteral("COMPANY"));
        other.holdPastTheWait();
        EXPECT_NO_THROW(modStartup::UpgradeSchema());
        other.release();
    };
    const std::pair<const char*, std::function<void()>> refusals[]
        = { { "refused half-way", refusedHalfWay }, { "read-only", readOnly }, { "locked", locked } };
    for (const auto& [name, refuse] : refusals) {
        SCOPED_TRACE(name);
        openOlderFile();
        refuse();
        EXPECT_EQ(stored(), cells(false));
        EXPECT_EQ(mark(), QStringLiteral("2"));
        ASSERT_TRUE(modStartup::UpgradeSchema());
        EXPECT_EQ(stored(), cells(true));
        expectAnnouncedFailures();
        expectedFailures = 0;
        dbObj().CloseDB();
        QFile::remove(file);
    }
}
