// Last year's data files: the code page, the value of a column, the records a file may hold, and the
// load that replaces last year's payers and recipients in one transaction.
#include "import/LastYearFiles.h"

#include "platform/db/TableDef.h"
#include "support/DatabaseTest.h"
#include "support/LastYearDeliveries.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vexa::import;

namespace {

QString fixture(const QString& name)
{
    return vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s + name;
}

// A file's records as read without a database: their values judged by their characters alone.
LastYearFile parsed(const QByteArray& bytes)
{
    return parseLastYearFile(bytes, {});
}

TEST(LastYearText, DecodesWindows1252ByteForByte)
{
    const QByteArray bytes("A\x92\x80\xe9\x81\x9f\xff", 7);
    const QString text = decodeWindows1252(bytes);
    ASSERT_EQ(text.size(), 7);
    EXPECT_EQ(text[0], u'A');
    EXPECT_EQ(text[1].unicode(), 0x2019) << "the code page's apostrophe";
    EXPECT_EQ(text[2].unicode(), 0x20AC);
    EXPECT_EQ(text[3].unicode(), 0x00E9);
    EXPECT_EQ(text[4].unicode(), 0x0081) << "an undefined code stays its own number";
    EXPECT_EQ(text[5].unicode(), 0x0178);
    EXPECT_EQ(text[6].unicode(), 0x00FF);
}

TEST(LastYearText, ValueOfAColumnElement)
{
    struct Case {
        QString text;
        QString nullAttribute;
        QVariant expected;
    };
    const Case cases[] = {
        { {}, u"YES"_s, QVariant() },
        { {}, u"yes"_s, QString() },
        { {}, {}, QString() },
        { u"   "_s, u"YES"_s, QString() },
        { u"  O'Brien's  "_s, {}, u"O\"Brien\"s"_s },
        { u"Joe\u2019s"_s, {}, u"Joe\u2019s"_s },
        { u"\tTab"_s, {}, u"\tTab"_s },
    };
    for (const Case& c : cases) {
        const QVariant v = lastYearValue(c.text, c.nullAttribute);
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.text.toStdString();
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.text.toStdString();
    }
}

TEST(LastYearText, ReadsRecordsAndColumnsOfTheFile)
{
    const LastYearFile file = readLastYearFile(fixture(u"Filers.xml"_s), {});
    ASSERT_TRUE(file.ok) << file.why.toStdString();
    ASSERT_EQ(file.records.size(), 4) << "the comment and the processing instruction are no records";
    const LastYearRecord& zeta = file.records[0];
    EXPECT_EQ(zeta.table, u"Filer"_s);
    auto valueOf = [](const LastYearRecord& r, const QString& column) {
        for (const auto& [name, value] : r.columns)
            if (name == column)
                return value;
        return QVariant(u"<absent>"_s);
    };
    EXPECT_EQ(valueOf(zeta, u"NameLine1"_s).toString(), u"Zeta Caf\u00e9 Inc"_s)
        << "whatever the declaration says";
    EXPECT_TRUE(valueOf(zeta, u"City"_s).isNull());
    EXPECT_FALSE(valueOf(zeta, u"NameLine2"_s).isNull());
    EXPECT_EQ(valueOf(file.records[1], u"NameLine1"_s).toString(), u"Joe\u2019s O\"Brien Bakery"_s);
    EXPECT_EQ(valueOf(file.records[1], u"EINorSSN"_s).toString(), u"123-45-6789"_s);
    EXPECT_EQ(valueOf(file.records[2], u"Email"_s).toString(), u"info@alpha.example"_s);
    EXPECT_EQ(valueOf(file.records[2], u"NameLine2"_s).toString(), QString()) << "blanks alone are empty";
    EXPECT_FALSE(valueOf(file.records[2], u"NameLine2"_s).isNull());
    EXPECT_EQ(file.records[2].columns.first().first, u"Email"_s) << "columns in file order";
}

TEST(LastYearText, RefusesWhatIsNoDataFileSayingWhy)
{
    struct Case {
        QByteArray bytes;
        QString why;
    };
    const Case cases[] = {
        { "<Filers><Filer><City>Boston</Filer></Filers>", u"not a well-formed XML document"_s },
        { "<Filers><Filer><City>Boston</City></Filer>", u"not a well-formed XML document"_s },
        { "<!-- nothing -->", u"not a well-formed XML document"_s },
        { "<Filers><COMPANY><Name>x</Name></COMPANY></Filers>", u"record 1 is a \"COMPANY\""_s },
        { "<Filers><Filer/><Filer><Name>x</Name></Filer></Filers>", u"record 2 (Filer) holds \"Name\""_s },
        { "<R><Recipient><SSN>1</SSN><ssn>2</ssn></Recipient></R>", u"gives \"SSN\" twice"_s },
        { "<R><Recipient><NameLine1>x</NameLine1></Recipient></R>", u"holds \"NameLine1\""_s },
    };
    for (const Case& c : cases) {
        const LastYearFile file = parsed(c.bytes);
        EXPECT_FALSE(file.ok) << c.bytes.toStdString();
        EXPECT_TRUE(file.why.contains(c.why)) << file.why.toStdString();
        EXPECT_TRUE(file.records.isEmpty());
    }
    // Both kinds of record may stand in either file, in any letter case.
    const LastYearFile mixed = parsed("<X><recipient><ssn>1</ssn></recipient><Filer/></X>");
    ASSERT_TRUE(mixed.ok);
    EXPECT_EQ(mixed.records[0].table, u"Recipient"_s);
    EXPECT_EQ(mixed.records[0].columns[0].first, u"SSN"_s);
    EXPECT_EQ(mixed.records[1].table, u"Filer"_s);
}

// A byte-order mark opening a file is the file's: the file reads as without it, and its first value
// is its own.
TEST(LastYearText, AByteOrderMarkOpeningTheFileIsNoValuesText)
{
    for (const QByteArray& bytes :
        { QByteArray("\xEF\xBB\xBF<Filers><Filer><NameLine1>Pine</NameLine1></Filer></Filers>"),
            QByteArray(
                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Filers><Filer><NameLine1>Pine"
                "</NameLine1></Filer></Filers>") }) {
        const LastYearFile file = parsed(bytes);
        ASSERT_TRUE(file.ok) << file.why.toStdString();
        ASSERT_EQ(file.records.size(), 1);
        EXPECT_EQ(file.records[0].columns.value(0).second.toString(), u"Pine"_s);
        EXPECT_TRUE(file.notes.isEmpty());
    }
}

// A file that opens with the UTF-8 byte-order mark is UTF-8 whatever it declares, and is refused when
// a byte of it is not; one without the mark is the code page's, UTF-8 or not.
TEST(LastYearText, AFileOpeningWithTheUtf8MarkIsReadAsUtf8)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    const auto file = [](const QByteArray& name) {
        return "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Filers><Filer><NameLine1>" + name
            + "</NameLine1></Filer></Filers>";
    };
    const struct {
        QByteArray bytes;
        const char16_t* read; // nullptr: the file is refused
    } cases[] = {
        { mark
                + file("Zeta Caf\xC3\xA9 \xC3\x91"
                       "and\xC3\xBA"),
            u"Zeta Caf\u00e9 \u00d1and\u00fa" },
        { mark + file("\xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x98\x80"), u"\u5c71\u7530 \U0001F600" },
        { mark + file("Jos\x65\xCC\x81"), u"Jose\u0301" }, { file("Zeta Caf\xE9"), u"Zeta Caf\u00e9" },
        { file("Zeta Caf\xC3\xA9"), u"Zeta Caf\u00c3\u00a9" }, // no mark: the code page's two letters
        { mark + file("Zeta Caf\xE9"), nullptr },
        { mark + file("Lee\xED\xA0\x80"), nullptr }, // half a surrogate pair, written as UTF-8
        { mark + file("Lee\xC0\xAE"), nullptr }, // an overlong form
        { mark + file("Lee\xE2\x82"), nullptr }, // cut short
    };
    for (const auto& c : cases) {
        const LastYearFile read = parsed(c.bytes);
        const std::string where = c.bytes.toHex().toStdString();
        if (!c.read) {
            EXPECT_FALSE(read.ok) << where;
            EXPECT_TRUE(read.why.contains(u"not UTF-8 throughout"_s))
                << where << ": " << read.why.toStdString();
            EXPECT_TRUE(read.records.isEmpty()) << where;
            continue;
        }
        ASSERT_TRUE(read.ok) << where << ": " << read.why.toStdString();
        ASSERT_EQ(read.records.size(), 1) << where;
        EXPECT_EQ(read.records[0].columns.value(0).second.toString(), QString::fromUtf16(c.read)) << where;
        EXPECT_TRUE(read.notes.isEmpty()) << where;
    }
    // An invisible character is judged in a UTF-8 file as in any other.
    const LastYearFile hyphen = parsed(mark
        + file("Le\xC2\xAD"
               "e"));
    ASSERT_TRUE(hyphen.ok);
    EXPECT_TRUE(hyphen.records.isEmpty());
    EXPECT_EQ(hyphen.notes,
        QStringList { u"Record 1 (Filer) was left out: its NameLine1 holds an invisible character U+00AD, "
                      "which no box can hold."_s });
}

// A record holding a character no box takes (a control character, a mark that turns the text
// around, an invisible one, a noncharacter: in the file's bytes or as a character reference) is
// left out, named with its column and the character; the records beside it are read.
TEST(LastYearText, ARecordHoldingACharacterNoBoxTakesIsLeftOutWithANote)
{
    const struct {
        QByteArray value;
        const char* column;
        const char* holds = "a control character";
    } cases[] = {
        { "Lee&#xFFFE;", "LastName" },
        { "&#xFEFF;Lee", "LastName", "an invisible character U+FEFF" },
        { "Lee&#xFDD0;", "LastName" },
        { "Lee&#x1FFFF;", "LastName" },
        { "O&#x200B;na", "FirstName", "an invisible character U+200B" },
        { "O&#x200D;na", "FirstName", "an invisible character U+200D" },
        { "O&#x202E;na", "FirstName", "an invisible character U+202E" },
        { "Ona\tLee", "FirstName" },
        { "12 Main St\nApt 2", "Address1" },
        { "Ames\x01", "City" },
        { "Ames\x9d", "City" }, // a code the code page leaves undefined: the control character 0x9D
        // A reference is judged as the character it stands for, not cut at it or turned into another.
        { "D&#0;Arcy", "LastName" },
        { "Lee&#xD800;", "LastName" },
        { "Lee&#xDC00;x", "LastName" },
        { "&#x110000;Lee", "LastName" },
        { "Ona&#9;Lee", "FirstName" },
        // Invisible by their kind, written as themselves or as references, outside the first plane too.
        { "Le\xad"
          "e",
            "LastName", "an invisible character U+00AD" }, // the code page's soft hyphen
        { "Lee&#x2060;", "LastName", "an invisible character U+2060" },
        { "&#x61C;Lee", "LastName", "an invisible character U+061C" },
        { "Le&#x34F;e", "LastName", "an invisible character U+034F" },
        { "Lee&#xFE0F;", "LastName", "an invisible character U+FE0F" },
        { "Lee&#x1D173;", "LastName", "an invisible character U+1D173" },
        { "Lee&#xE0001;", "LastName", "an invisible character U+E0001" },
        { "Lee&#xE000;", "LastName", "an invisible character U+E000" },
        { "Pine&#x2064;", "ControlID", "an invisible character U+2064" },
    };
    for (const auto& c : cases) {
        const QByteArray record = QByteArray("<Recipient><SSN>2</SSN><") + c.column + ">" + c.value + "</"
            + c.column + "></Recipient>";
        const LastYearFile file = parsed("<Recipients><Recipient><SSN>1</SSN></Recipient>" + record
            + "<Recipient><SSN>3</SSN></Recipient></Recipients>");
        ASSERT_TRUE(file.ok) << c.value.toStdString() << ": " << file.why.toStdString();
        ASSERT_EQ(file.records.size(), 2) << c.value.toStdString();
        EXPECT_EQ(file.records[1].columns.value(0).second.toString(), u"3"_s);
        EXPECT_EQ(file.notes,
            QStringList { u"Record 2 (Recipient) was left out: its %1 holds %2, which no box can hold."_s.arg(
                QLatin1String(c.column), QLatin1String(c.holds)) })
            << c.value.toStdString();
    }
}

// The references a value may hold stand for their characters; a CDATA section holds none, and an
// ampersand of no reference stays as written.
TEST(LastYearText, ReferencesStandForTheirCharacters)
{
    const struct {
        QByteArray value;
        QString read;
    } cases[] = {
        { "D&#39;Arcy", u"D\"Arcy"_s }, // the apostrophe rule, as for the character itself
        { "A&amp;B &lt;1&gt; &quot;q&quot;", u"A&B <1> \"q\""_s },
        { "Jos&#xE9; &#233;", u"Jos\u00e9 \u00e9"_s },
        { "&#x1F600;", u"\U0001F600"_s },
        { "<![CDATA[&#0; & co]]>", u"&#0; & co"_s },
        { "Smith &amp; <![CDATA[&amp;]]> Sons", u"Smith & &amp; Sons"_s },
    };
    for (const auto& c : cases) {
        const LastYearFile file = parsed("<Recipients><Recipient><SSN>1</SSN><LastName>" + c.value
            + "</LastName></Recipient></Recipients>");
        ASSERT_TRUE(file.ok) << c.value.toStdString() << ": " << file.why.toStdString();
        ASSERT_EQ(file.records.size(), 1) << c.value.toStdString();
        EXPECT_EQ(file.records[0].columns.value(1).second.toString(), c.read) << c.value.toStdString();
        EXPECT_TRUE(file.notes.isEmpty());
    }
}

class LastYearLoadTest : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // What an earlier load left, and the marker of an answered offer.
        exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1) VALUES (1, '11-1111111', 'Old Payer')"_s);
        exec(u"INSERT INTO Recipient (TempID, SSN, FirstName) VALUES (5001, '999-88-7777', 'Old')"_s);
        exec(u"INSERT INTO RecipientTemp (SSN, FirstName) VALUES ('999-88-7777', 'Old')"_s);
        dbObject.CreateNOXML();
    }
    void put(const QString& name, const QString& as = {})
    {
        ASSERT_TRUE(QFile::copy(fixture(name), filePath(as.isEmpty() ? name : as)));
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Last year's tables as a load found them.
    struct LastYearTables {
        vexa::test::TableSnapshot filers, recipients, recipientTemp;
    };
    LastYearTables lastYearTables()
    {
        return { snapshot(u"Filer"_s), snapshot(u"Recipient"_s), snapshot(u"RecipientTemp"_s) };
    }
    // The load is refused with the file named and the cause given, and last year's tables and the
    // marker of an answered offer are as they were.
    void expectRefusedChangingNothing(
        const LastYearTables& before, const QString& named, const QString& why, const char* what)
    {
        const LastYearLoad load = loadLastYearFiles(dir.path());
        EXPECT_FALSE(load.ok) << what;
        EXPECT_EQ(load.message,
            u"Last year's data file %1 could not be imported: %2 Nothing was imported."_s.arg(
                QDir::toNativeSeparators(filePath(named)), why))
            << what;
        EXPECT_TRUE(vexa::test::sameRows(before.filers, snapshot(u"Filer"_s))) << what;
        EXPECT_TRUE(vexa::test::sameRows(before.recipients, snapshot(u"Recipient"_s))) << what;
        EXPECT_TRUE(vexa::test::sameRows(before.recipientTemp, snapshot(u"RecipientTemp"_s))) << what;
        EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s)) << what;
    }
};

TEST_F(LastYearLoadTest, ReplacesLastYearsPayersAndRecipientsNumberedAndTidied)
{
    put(u"Filers.xml"_s);
    put(u"Recipients.xml"_s);
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(load.payers, 4);
    EXPECT_EQ(load.listedPayers, 3);
    EXPECT_EQ(load.recipients, 3);
    EXPECT_FALSE(dbObject.TableExists(u"NOXML"_s));
    EXPECT_EQ(count(u"RecipientTemp"_s), 0);

    EXPECT_EQ(
        vexa::test::rowsOf(handle(), u"SELECT FilerID, NameLine1, TotalFilers FROM Filer ORDER BY FilerID"_s),
        (QStringList { u"1|Alpha Works|4"_s, u"2|Joe\u2019s O\"Brien Bakery|4"_s, u"3|Mystery Co|4"_s,
            u"4|Zeta Caf\u00e9 Inc|4"_s }));
    EXPECT_EQ(value(u"SELECT City IS NULL FROM Filer WHERE FilerID = 4"_s).toInt(), 1)
        << "payers keep a null: only recipients' nulls are emptied";
    EXPECT_EQ(vexa::test::rowsOf(handle(),
                  u"SELECT TempID, SSN, FirstName, LastName, AddressType, Address1, Address2, City "
                  "FROM Recipient ORDER BY TempID"_s),
        (QStringList { u"5001|111-22-3333|Ren\u00e9e|D\"Arcy|USA|9 Oak Rd||"_s,
            u"5002|222-33-4444|Bob||Canada|2 King St||Toronto"_s,
            u"5006|333-44-5555|Cy|||1 Main St|Apt 2|"_s }))
        << "the first of one TIN stays, a recipient without a TIN goes, a missing kind of address "
           "leaves the address lines in place";
    EXPECT_EQ(count(u"Recipient"_s, u"Initial IS NULL OR ControlID IS NULL OR EMail IS NULL"_s), 0);
}

// Recipients are numbered in the order both files give them, whatever number a record carries, and a
// TIN is the same TIN in either letter case; payers in the recipients' file are payers.
TEST_F(LastYearLoadTest, RecipientsNumberedAcrossBothFilesAndTinsComparedWithoutCase)
{
    write(u"Filers.xml"_s,
        "<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Pine</NameLine1></Filer>"
        "<Recipient><SSN>ab-1</SSN><FirstName>First</FirstName></Recipient></Filers>");
    write(u"Recipients.xml"_s,
        "<Recipients><Recipient><SSN>AB-1</SSN><FirstName>Repeat</FirstName></Recipient>"
        "<Recipient><TempID>7</TempID><SSN>cd-2</SSN><Address1>  9 Elm  </Address1></Recipient>"
        "<Filer><EINorSSN>98-7654321</EINorSSN><NameLine1>Ash</NameLine1></Filer></Recipients>");
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(
        vexa::test::rowsOf(handle(),
            u"SELECT TempID, SSN, FirstName, Address1, LastName IS NULL FROM Recipient ORDER BY TempID"_s),
        (QStringList { u"5001|ab-1|First||0"_s, u"5003|cd-2||9 Elm|0"_s }));
    EXPECT_EQ(
        vexa::test::rowsOf(handle(), u"SELECT FilerID, NameLine1, TotalFilers FROM Filer ORDER BY FilerID"_s),
        (QStringList { u"1|Ash|2"_s, u"2|Pine|2"_s }));
}

// A TIN, a payer's or a recipient's, is read without the blanks around it (a no-break space, a tab, an
// ideographic space): its recipient is the one given it bare, and the payer is offered under it.
TEST_F(LastYearLoadTest, ATinIsReadWithoutTheBlanksAroundIt)
{
    write(u"Filers.xml"_s,
        "<Filers><Filer><EINorSSN>&#160;12-3456789&#9;</EINorSSN><NameLine1>Pine</NameLine1></Filer></"
        "Filers>");
    write(u"Recipients.xml"_s,
        "<Recipients><Recipient><SSN>&#12288;123-45-6789</SSN><FirstName>First</FirstName></Recipient>"
        "<Recipient><SSN>123-45-6789</SSN><FirstName>Repeat</FirstName></Recipient>"
        "<Recipient><SSN>&#9;234-56-7890&#160;</SSN><FirstName>Second</FirstName></Recipient></Recipients>");
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT TempID, SSN, FirstName FROM Recipient ORDER BY TempID"_s),
        (QStringList { u"5001|123-45-6789|First"_s, u"5003|234-56-7890|Second"_s }));
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT EINorSSN FROM Filer"_s), QStringList { u"12-3456789"_s });
}

// The records left out are named with their file; the rest of both files loads.
TEST_F(LastYearLoadTest, ARecordLeftOutIsNamedWithItsFileAndTheRestLoads)
{
    write(u"Filers.xml"_s,
        "\xEF\xBB\xBF<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Pine</NameLine1></Filer>"
        "<Filer><EINorSSN>98-7654321</EINorSSN><NameLine1>Ash&#xFEFF;</NameLine1></Filer></Filers>");
    write(u"Recipients.xml"_s,
        "<Recipients><Recipient><SSN>111-22-3333</SSN><LastName>Lee&#xFFFE;</LastName></Recipient>"
        "<Recipient><SSN>222-33-4444</SSN><LastName>Park</LastName></Recipient></Recipients>");
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(load.notes,
        (QStringList { u"Filers.xml: Record 2 (Filer) was left out: its NameLine1 holds an invisible "
                       "character U+FEFF, which no box can hold."_s,
            u"Recipients.xml: Record 1 (Recipient) was left out: its LastName holds a control character, "
            "which no box can hold."_s }));
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT NameLine1, TotalFilers FROM Filer"_s),
        QStringList { u"Pine|1"_s });
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT TempID, SSN, LastName FROM Recipient"_s),
        QStringList { u"5001|222-33-4444|Park"_s });
}

// Each value keeps this year's length for its column: a file whose values fill each box exactly loads
// whole (accented letters counted as the characters they are), and a record with one character more in
// any column is left out with a note naming it, never cut; the records beside it load.
TEST_F(LastYearLoadTest, ValuesKeepThisYearsLengths)
{
    // What each text column holds, as this year's table declares it.
    const auto lengths = [this](const QString& table) {
        QList<std::pair<QString, int>> columns;
        for (const vexa::db::FieldDef& f : handle().tableDef(table).Fields)
            if (f.Type == vexa::db::dbText)
                columns.append({ f.Name, f.Size });
        return columns;
    };
    const auto filled = [](const QString& column, int size) {
        // A TIN of its own for each record; every other value of accented letters to the last one.
        const QByteArray start = column == u"SSN" || column == u"EINorSSN" ? QByteArray("1") : QByteArray();
        return start + QByteArray(size - start.size(), '\xE9');
    };
    const auto record
        = [&](const QString& table, const QList<std::pair<QString, int>>& columns, const QString& longer) {
              QByteArray r = "<" + table.toLatin1() + ">";
              for (const auto& [column, size] : columns)
                  r += "<" + column.toLatin1() + ">" + filled(column, size + (column == longer)) + "</"
                      + column.toLatin1() + ">";
              return r + "</" + table.toLatin1() + ">";
          };
    auto filer = lengths(u"Filer"_s);
    const auto recipient = lengths(u"Recipient"_s);
    ASSERT_FALSE(filer.isEmpty());
    ASSERT_FALSE(recipient.isEmpty());
    // A value the roll-forward splits is bounded by the column of its part: the contact (no telephone
    // in it) by the payer's contact name, the state IDs (one state's) by the state's number after its
    // two letters, a country (none of last year's names) by this year's code.
    const auto sizeOf = [this](const QString& table, const QString& column) {
        const vexa::db::FieldDef* f = handle().tableDef(table).field(column);
        return f ? f->Size : 0;
    };
    const std::map<QString, std::pair<QString, int>> parts {
        { u"Contacts"_s, { u"a contact name of "_s, sizeOf(u"COMPANY"_s, u"CONTACTNAME"_s) } },
        { u"StateIds"_s, { u"a state ID of "_s, sizeOf(u"StateID"_s, u"StateID"_s) } },
        { u"CountryCode"_s, { u"a country code of "_s, sizeOf(u"COMPANY"_s, u"CountryCode"_s) } },
    };
    for (auto& [column, size] : filer)
        if (const auto part = parts.find(column); part != parts.end())
            size = part->second.second + (column == u"StateIds" ? 2 : 0);

    write(u"Filers.xml"_s, "<Filers>" + record(u"Filer"_s, filer, {}) + "</Filers>");
    write(u"Recipients.xml"_s, "<Recipients>" + record(u"Recipient"_s, recipient, {}) + "</Recipients>");
    const LastYearLoad whole = loadLastYearFiles(dir.path());
    ASSERT_TRUE(whole.ok) << whole.message.toStdString();
    EXPECT_TRUE(whole.notes.isEmpty()) << whole.notes.join(u'\n').toStdString();
    EXPECT_EQ(whole.payers, 1);
    EXPECT_EQ(whole.recipients, 1);
    for (const auto& [table, columns] :
        { std::pair { u"Filer"_s, filer }, std::pair { u"Recipient"_s, recipient } })
        for (const auto& [column, size] : columns)
            EXPECT_EQ(value(u"SELECT length(%1) FROM %2"_s.arg(column, table)).toInt(), size)
                << table.toStdString() << " " << column.toStdString();

    for (const auto& [table, columns] :
        { std::pair { u"Filer"_s, filer }, std::pair { u"Recipient"_s, recipient } })
        for (const auto& [column, size] : columns) {
            const LastYearFile file = parseLastYearFile(
                "<X>" + record(table, columns, column) + record(table, columns, {}) + "</X>",
                LastYearRoom(handle()));
            const std::string where = (table + u" "_s + column).toStdString();
            ASSERT_TRUE(file.ok) << where << ": " << file.why.toStdString();
            EXPECT_EQ(file.records.size(), 1) << where;
            const auto part = table == u"Filer" ? parts.find(column) : parts.end();
            const int most = part == parts.end() ? size : part->second.second;
            EXPECT_EQ(file.notes,
                QStringList {
                    u"Record 1 (%1) was left out: its %2 holds %3%4 characters, where this year's "
                    "box holds %5."_s.arg(table, column, part == parts.end() ? QString() : part->second.first,
                        QString::number(most + 1), QString::number(most)) })
                << where;
        }

    // The last name of 4,006 characters: left out with its note, the rest of the file loaded.
    write(u"Recipients.xml"_s,
        "<Recipients><Recipient><SSN>111-22-3333</SSN><LastName>" + QByteArray(4006, 'L')
            + "</LastName></Recipient><Recipient><SSN>222-33-4444</SSN><LastName>Park</LastName>"
              "</Recipient></Recipients>");
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(load.notes,
        QStringList { u"Recipients.xml: Record 1 (Recipient) was left out: its LastName holds 4006 "
                      "characters, where this year's box holds 50."_s });
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT SSN, LastName FROM Recipient"_s),
        QStringList { u"222-33-4444|Park"_s });
}

// A payer's State and Zip are judged by the payer's columns of this year they go to: the state and ZIP
// code at home (2 and 10), the province and postal code abroad (23 and 15), and so are a recipient's
// by his kind of address. "Illinois" and a ZIP of eleven characters at home keep their payer out with
// a note; the same abroad, and a two-letter state with a ZIP+4 at home, load.
TEST_F(LastYearLoadTest, AStateAndZipKeepTheLengthsOfTheColumnsTheyGoTo)
{
    const auto filer = [](const QByteArray& tin, const QByteArray& country, const QByteArray& state,
                           const QByteArray& zip) {
        return "<Filer><EINorSSN>" + tin + "</EINorSSN><NameLine1>Payer " + tin + "</NameLine1><CountryCode>"
            + country + "</CountryCode><State>" + state + "</State><Zip>" + zip + "</Zip></Filer>";
    };
    const auto recipient
        = [](const QByteArray& tin, const QByteArray& type, const QByteArray& state, const QByteArray& zip) {
              return "<Recipient><SSN>" + tin + "</SSN><AddressType>" + type + "</AddressType><State>" + state
                  + "</State><Zip>" + zip + "</Zip></Recipient>";
          };
    write(u"Filers.xml"_s,
        "<Filers>" + filer("11-1111111", "USA", "Illinois", "61602")
            + filer("22-2222222", "", "IL", "61602-12345") + filer("33-3333333", "USA", "IL", "61602-1234")
            + filer("44-4444444", "Canada", "Ontario", "K1A 0B1")
            + filer("55-5555555", "Other", "Bavaria", "80331-12345") + "</Filers>");
    write(u"Recipients.xml"_s,
        "<Recipients>" + recipient("111-11-1111", "USA", "Illinois", "61602")
            + recipient("222-22-2222", "USA", "IL", "61602-12345")
            + recipient("333-33-3333", "USA", "IL", "61602")
            + recipient("444-44-4444", "Canada", "Ontario", "K1A 0B1") + "</Recipients>");
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(load.notes,
        (QStringList {
            u"Filers.xml: Record 1 (Filer) was left out: its State holds a state code of 8 characters, "
            "where this year's box holds 2."_s,
            u"Filers.xml: Record 2 (Filer) was left out: its Zip holds a ZIP code of 11 characters, where "
            "this year's box holds 10."_s,
            u"Recipients.xml: Record 1 (Recipient) was left out: its State holds a state code of 8 "
            "characters, where this year's box holds 2."_s,
            u"Recipients.xml: Record 2 (Recipient) was left out: its Zip holds a ZIP code of 11 characters, "
            "where this year's box holds 10."_s }));
    EXPECT_EQ(vexa::test::rowsOf(
                  handle(), u"SELECT EINorSSN, CountryCode, State, Zip FROM Filer ORDER BY EINorSSN"_s),
        (QStringList { u"33-3333333|USA|IL|61602-1234"_s, u"44-4444444|Canada|Ontario|K1A 0B1"_s,
            u"55-5555555|Other|Bavaria|80331-12345"_s }));
    EXPECT_EQ(
        vexa::test::rowsOf(handle(), u"SELECT SSN, AddressType, State, Zip FROM Recipient ORDER BY SSN"_s),
        (QStringList { u"333-33-3333|USA|IL|61602"_s, u"444-44-4444|Canada|Ontario|K1A 0B1"_s }));
}

TEST_F(LastYearLoadTest, ADamagedFileChangesNothingAndIsNamed)
{
    put(u"Filers.xml"_s);
    write(u"Recipients.xml"_s, "<Recipients><Recipient><SSN>1</SSN></Recipients>");
    const auto filers = snapshot(u"Filer"_s);
    const auto recipients = snapshot(u"Recipient"_s);
    const auto recipientTemp = snapshot(u"RecipientTemp"_s);
    const LastYearLoad load = loadLastYearFiles(dir.path());
    EXPECT_FALSE(load.ok);
    EXPECT_TRUE(load.message.contains(u"Recipients.xml"_s)) << load.message.toStdString();
    EXPECT_TRUE(load.message.contains(u"not a well-formed XML document"_s)) << load.message.toStdString();
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_TRUE(vexa::test::sameRows(recipients, snapshot(u"Recipient"_s)));
    EXPECT_TRUE(vexa::test::sameRows(recipientTemp, snapshot(u"RecipientTemp"_s)));
    EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s));

    // A payers' file naming a column no table has: refused the same way, and named.
    write(u"Filers.xml"_s, "<F><Filer><Nickname>x</Nickname></Filer></F>");
    QFile::remove(filePath(u"Recipients.xml"_s));
    const LastYearLoad other = loadLastYearFiles(dir.path());
    EXPECT_FALSE(other.ok);
    EXPECT_TRUE(other.message.contains(u"Filers.xml"_s));
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
}

// A file that is not there or holds nothing is named, and last year's tables keep what they held.
TEST_F(LastYearLoadTest, AMissingOrEmptyFileIsNamedAndChangesNothing)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> filers, recipients; // nothing: no such file
        QString named;
        QString why;
    };
    const QByteArray recipients = "<Recipients><Recipient><SSN>123-45-6789</SSN></Recipient></Recipients>";
    const QByteArray filers = "<Filers><Filer><EINorSSN>12-3456789</EINorSSN></Filer></Filers>";
    const Case cases[] = {
        { "no recipients' file", filers, std::nullopt, u"Recipients.xml"_s,
            u"it is missing from the program folder."_s },
        { "an empty recipients' file", filers, QByteArray(), u"Recipients.xml"_s, u"it is empty."_s },
        { "a recipients' file of blanks", filers, QByteArray(" \r\n "), u"Recipients.xml"_s,
            u"it is empty."_s },
        { "no payers' file", std::nullopt, recipients, u"Filers.xml"_s,
            u"it is missing from the program folder."_s },
        { "an empty payers' file", QByteArray(), recipients, u"Filers.xml"_s, u"it is empty."_s },
    };
    const LastYearTables before = lastYearTables();
    for (const Case& c : cases) {
        for (const auto& [name, bytes] :
            { std::pair { u"Filers.xml"_s, c.filers }, std::pair { u"Recipients.xml"_s, c.recipients } }) {
            QFile::remove(filePath(name));
            if (bytes)
                write(name, *bytes);
        }
        expectRefusedChangingNothing(before, c.named, c.why, c.what);
    }
}

// A file that is no regular file (a link to a device, a pipe, a folder) is refused before it is opened,
// and one past the limit before it is read, each named with what it is, and last year's tables keep what
// they held; a file of the limit's size loads, and a link is followed to the file it leads to.
TEST_F(LastYearLoadTest, AFileOfAnotherKindOrPastTheLimitIsNamedAndChangesNothing)
{
    const QByteArray filers = "<Filers><Filer><EINorSSN>12-3456789</EINorSSN></Filer></Filers>";
    const QByteArray recipients = "<Recipients><Recipient><SSN>123-45-6789</SSN></Recipient></Recipients>";
    struct Case {
        const char* what;
        QString named;
        std::function<bool(const QString&)> make;
        QString why;
    };
    const Case cases[] = {
        { "a link to a device", u"Filers.xml"_s,
            [](const QString& path) { return QFile::link(u"/dev/zero"_s, path); },
            u"it leads to /dev/zero, a device, not a file."_s },
        { "a pipe", u"Recipients.xml"_s,
            [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
            u"it is a pipe, not a file."_s },
        { "a folder", u"Recipients.xml"_s, [](const QString& path) { return QDir().mkdir(path); },
            u"it is a folder, not a file."_s },
        { "a sparse file past the limit", u"Recipients.xml"_s,
            [](const QString& path) {
                QFile f(path);
                return f.open(QIODevice::WriteOnly) && f.resize(kMostLastYearBytes + 1);
            },
            u"it holds 67,108,865 bytes, more than any of last year's files: at most 64 MB is read."_s },
    };
    const LastYearTables before = lastYearTables();
    for (const Case& c : cases) {
        for (const QString& name : { u"Filers.xml"_s, u"Recipients.xml"_s }) {
            QFile::remove(filePath(name));
            QDir().rmdir(filePath(name));
            if (name != c.named)
                write(name, name == u"Filers.xml" ? filers : recipients);
        }
        ASSERT_TRUE(c.make(filePath(c.named))) << c.what;
        expectRefusedChangingNothing(before, c.named, c.why, c.what);
    }

    // A recipients' file of the limit's size, a comment making up the rest, loads, and so does a payers'
    // file that is a link to a regular file.
    QFile::remove(filePath(u"Filers.xml"_s));
    write(u"Filers 2012.xml"_s, filers);
    ASSERT_TRUE(QFile::link(filePath(u"Filers 2012.xml"_s), filePath(u"Filers.xml"_s)));
    QByteArray atLimit = recipients;
    const QByteArray open = "<!--";
    const QByteArray close = "-->";
    atLimit.insert(atLimit.size() - qsizetype(sizeof "</Recipients>" - 1),
        open + QByteArray(kMostLastYearBytes - atLimit.size() - open.size() - close.size(), 'x') + close);
    ASSERT_EQ(atLimit.size(), kMostLastYearBytes);
    QDir().rmdir(filePath(u"Recipients.xml"_s));
    QFile::remove(filePath(u"Recipients.xml"_s));
    write(u"Recipients.xml"_s, atLimit);
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_EQ(load.payers, 1);
    EXPECT_EQ(load.recipients, 1);
}

TEST_F(LastYearLoadTest, OnlyPayersWithATinAreOffered)
{
    put(u"Filers.xml"_s);
    put(u"Recipients.xml"_s);
    const LastYearLoad load = loadLastYearFiles(dir.path());
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.payers, 4);
    const QList<LastYearPayer> payers = lastYearPayers();
    ASSERT_EQ(payers.size(), 3) << "a payer without a TIN is not offered";
    EXPECT_EQ(payers[0].filerId, 1);
    EXPECT_EQ(payers[0].tin, u"98-7654321"_s);
    EXPECT_EQ(payers[2].name, u"Zeta Caf\u00e9 Inc"_s);
}

// A new delivery beside a handed-over one takes the next free numbered names, so that it is not
// loaded again at every start; no file is put in the place of another, a user's file of such a name
// among them.
TEST_F(LastYearLoadTest, HandingOverRenamesBothFilesButReplacesNone)
{
    const auto bytes = [this](const QString& name) {
        QFile f(filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    put(u"Filers.xml"_s);
    put(u"Recipients.xml"_s);
    EXPECT_EQ(handOverLastYearFiles(dir.path()), QString());
    EXPECT_EQ(QDir(dir.path()).entryList({ u"*.xml"_s }, QDir::Files, QDir::Name),
        (QStringList { u"Filers_Done.xml"_s, u"Recipients_Done.xml"_s }));
    const QByteArray firstFilers = bytes(u"Filers_Done.xml"_s);

    write(u"Filers.xml"_s, "<Filers>second</Filers>");
    write(u"Recipients.xml"_s, "<Recipients>second</Recipients>");
    write(u"Filers_Done-2.xml"_s, "the user's own");
    EXPECT_EQ(handOverLastYearFiles(dir.path()), QString());
    EXPECT_EQ(QDir(dir.path()).entryList({ u"*.xml"_s }, QDir::Files, QDir::Name),
        (QStringList { u"Filers_Done-2.xml"_s, u"Filers_Done-3.xml"_s, u"Filers_Done.xml"_s,
            u"Recipients_Done-2.xml"_s, u"Recipients_Done.xml"_s }));
    EXPECT_EQ(bytes(u"Filers_Done.xml"_s), firstFilers);
    EXPECT_EQ(bytes(u"Filers_Done-2.xml"_s), "the user's own");
    EXPECT_EQ(bytes(u"Filers_Done-3.xml"_s), "<Filers>second</Filers>");
    EXPECT_EQ(bytes(u"Recipients_Done-2.xml"_s), "<Recipients>second</Recipients>");

    // Recipients.xml alone, as when last year's edition had no payer to hand over.
    write(u"Recipients.xml"_s, "<Recipients>third</Recipients>");
    EXPECT_EQ(handOverRecipientsFile(dir.path()), QString());
    EXPECT_EQ(bytes(u"Recipients_Done-3.xml"_s), "<Recipients>third</Recipients>");
}

// Recipients.xml that cannot take a free name (each one taken, as by earlier deliveries) is named in
// the words of its own file and its recipients, never of the payers' file; Filers.xml, handed over,
// stays so.
TEST_F(LastYearLoadTest, ARecipientsFileThatCannotBeHandedOverIsToldAsItself)
{
    put(u"Filers.xml"_s);
    put(u"Recipients.xml"_s);
    ASSERT_NO_FATAL_FAILURE(vexa::test::takeEveryRecipientsDoneName(dir.path()));
    const QString told = vexa::test::recipientsNotHandedOverWords(filePath(u"Recipients.xml"_s));
    EXPECT_EQ(handOverLastYearFiles(dir.path()), told);
    EXPECT_TRUE(QFile::exists(filePath(u"Filers_Done.xml"_s)));
    EXPECT_TRUE(QFile::exists(filePath(u"Recipients.xml"_s)));
    // Alone, as when last year's edition had no payer to hand over: the same words.
    EXPECT_EQ(handOverRecipientsFile(dir.path()), told);
}

// A folder that refuses the new names: the file that keeps its name is named with what to do, and
// the recipients' file waits with it.
TEST_F(LastYearLoadTest, FilesThatCannotBeHandedOverAreNamed)
{
    put(u"Filers.xml"_s);
    put(u"Recipients.xml"_s);
    const vexa::test::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.held)
        GTEST_SKIP() << "no read-only folder: " << readOnly.why.toStdString();
    const QString why = handOverLastYearFiles(dir.path());
    EXPECT_TRUE(why.startsWith(u"Last year's file %1 could not be given the name Filers_Done.xml ("_s.arg(
        QDir::toNativeSeparators(filePath(u"Filers.xml"_s)))))
        << why.toStdString();
    EXPECT_TRUE(
        why.contains(u"opens again at every start: rename it yourself once its payers are imported."_s))
        << why.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({ u"*.xml"_s }, QDir::Files, QDir::Name),
        (QStringList { u"Filers.xml"_s, u"Recipients.xml"_s }));
    EXPECT_TRUE(handOverRecipientsFile(dir.path())
                    .startsWith(u"Last year's file %1 could not be given the name Recipients_Done.xml"_s.arg(
                        QDir::toNativeSeparators(filePath(u"Recipients.xml"_s)))));
}

} // namespace
