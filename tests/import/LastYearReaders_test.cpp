// Last year's files judged as the program reads nothing else: a value by the column it goes to this
// year (the contact's name and the state's number, where the roll-forward splits them), a file
// nested deeper than any of last year's, or holding an entity XML does not define, refused whole with
// the reason, and nothing written. What fuzzing found stays among the fixtures.
#include "import/LastYearFiles.h"

#include "support/DatabaseTest.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace vexa::import;

namespace {

QByteArray nested(int depth, const QByteArray& inside = "x")
{
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + inside + close;
}

class LastYearReaders : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1) VALUES (1, '11-1111111', 'Old Payer')"_s);
        exec(u"INSERT INTO Recipient (TempID, SSN, FirstName) VALUES (5001, '999-88-7777', 'Old')"_s);
        dbObject.CreateNOXML();
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray recipients(const QByteArray& records)
    {
        return "<Recipients>" + records + "</Recipients>";
    }
};

// A contact whose name is longer than the payer's contact name, or a state ID longer than the state
// number's column, is left out with a note naming it; the parts that fit load, however long the
// whole (a telephone after the name, a second state's number).
TEST_F(LastYearReaders, AContactOrStateIdIsJudgedByTheColumnItGoesTo)
{
    const struct {
        QByteArray column;
        QByteArray value;
        const char16_t* note; // nullptr: loaded
    } cases[] = {
        { "Contacts", QByteArray(70, 'C'),
            u"its Contacts holds a contact name of 70 characters, where this "
            "year's box holds 50." },
        { "Contacts", QByteArray(51, 'C') + " (555) 123-4567",
            u"its Contacts holds a contact name of 51 characters, where this year's box holds 50." },
        { "Contacts", QByteArray(50, 'C') + " (555) 123-4567", nullptr },
        { "StateIds", "NY " + QByteArray(30, '7'),
            u"its StateIds holds a state ID of 30 characters, where this "
            "year's box holds 20." },
        { "StateIds", "NY " + QByteArray(20, '7') + " NJ 9", nullptr },
        { "Email", QByteArray(51, 'e'), u"its Email holds 51 characters, where this year's box holds 50." },
    };
    for (const auto& c : cases) {
        const std::string where = (c.column + " " + c.value).toStdString();
        write(u"Filers.xml"_s,
            "<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Pine</NameLine1><" + c.column + ">"
                + c.value + "</" + c.column + "></Filer><Filer><EINorSSN>98-7654321</EINorSSN>"
                + "<NameLine1>Ash</NameLine1></Filer></Filers>");
        write(u"Recipients.xml"_s, recipients("<Recipient><SSN>111-22-3333</SSN></Recipient>"));
        const LastYearLoad load = loadLastYearFiles(dir.path());
        ASSERT_TRUE(load.ok) << where << ": " << load.message.toStdString();
        if (c.note) {
            EXPECT_EQ(load.notes,
                QStringList { u"Filers.xml: Record 1 (Filer) was left out: "_s + QString::fromUtf16(c.note) })
                << where;
            EXPECT_EQ(
                vexa::test::rowsOf(handle(), u"SELECT NameLine1 FROM Filer"_s), QStringList { u"Ash"_s })
                << where;
        } else {
            EXPECT_TRUE(load.notes.isEmpty()) << where << ": " << load.notes.join(u'\n').toStdString();
            EXPECT_EQ(
                value(u"SELECT %1 FROM Filer WHERE NameLine1 = 'Pine'"_s.arg(QString::fromLatin1(c.column)))
                    .toString(),
                QString::fromLatin1(c.value))
                << where;
        }
    }
}

// Elements nested as deep as the limit inside a value are read as its text; one level more, and a
// reference to an entity XML does not define (in a value or in the null mark), refuse the file
// whole, saying why; the five XML defines, numbers, a bare ampersand and a CDATA section read as ever.
TEST_F(LastYearReaders, AFileNestedTooDeepOrNamingAnUndefinedEntityIsRefusedWhole)
{
    const QByteArray record = "<Recipient><SSN>1</SSN><LastName>";
    const QByteArray end = "</LastName></Recipient>";
    const struct {
        QByteArray file;
        QString why; // empty: read, its last name `read`
        QString read {};
    } cases[] = {
        { recipients(record + nested(kMostNesting - 3) + end), {}, u"x"_s },
        { recipients(record + nested(kMostNesting - 2) + end),
            u"it nests its elements more than 64 deep, deeper than any of last year's files."_s },
        { recipients(record + nested(50000) + end),
            u"it nests its elements more than 64 deep, deeper than any of last year's files."_s },
        { recipients(record + "Pine &foo; Co" + end),
            u"it holds &foo;, a reference to an entity XML does not define."_s },
        { recipients(record + "AT&T;" + end),
            u"it holds &T;, a reference to an entity XML does not define."_s },
        { recipients(record + nested(3, "&nbsp;") + end),
            u"it holds &nbsp;, a reference to an entity XML does not define."_s },
        { recipients("<Recipient><SSN>1</SSN><City NULL=\"&yes;\"/></Recipient>"),
            u"it holds &yes;, a reference to an entity XML does not define."_s },
        { recipients(record + "A&amp;B &lt;&gt; &#65;&#x42;&#0000067;" + end), {}, u"A&B <> ABC"_s },
        { recipients(record + "Smith & Sons; Co" + end), {}, u"Smith & Sons; Co"_s },
        { recipients(record + "<![CDATA[&foo;]]>" + end), {}, u"&foo;"_s },
    };
    for (const auto& c : cases) {
        const std::string where = c.file.left(200).toStdString();
        const LastYearFile file = parseLastYearFile(c.file, LastYearRoom(handle()));
        if (c.why.isEmpty()) {
            ASSERT_TRUE(file.ok) << where << ": " << file.why.toStdString();
            ASSERT_EQ(file.records.size(), 1) << where;
            EXPECT_EQ(file.records[0].columns.value(1).second.toString(), c.read) << where;
            continue;
        }
        EXPECT_FALSE(file.ok) << where;
        EXPECT_EQ(file.why, c.why) << where;
        EXPECT_TRUE(file.records.isEmpty()) << where;

        // Loaded beside a sound payers' file: nothing changes, and the file is named.
        write(u"Filers.xml"_s, "<Filers><Filer><EINorSSN>12-3456789</EINorSSN></Filer></Filers>");
        write(u"Recipients.xml"_s, c.file);
        const auto filers = snapshot(u"Filer"_s);
        const auto recipientRows = snapshot(u"Recipient"_s);
        const LastYearLoad load = loadLastYearFiles(dir.path());
        EXPECT_FALSE(load.ok) << where;
        EXPECT_EQ(load.message,
            u"Last year's data file %1 could not be imported: %2 Nothing was imported."_s.arg(
                QDir::toNativeSeparators(filePath(u"Recipients.xml"_s)), c.why))
            << where;
        EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s))) << where;
        EXPECT_TRUE(vexa::test::sameRows(recipientRows, snapshot(u"Recipient"_s))) << where;
        EXPECT_TRUE(dbObject.TableExists(u"NOXML"_s)) << where;
    }
}

// Every input fuzzing found is read or refused with its reason, never crashing the reader.
TEST_F(LastYearReaders, TheFuzzedInputsAreReadOrRefusedWithTheirReason)
{
    const LastYearRoom room(handle());
    QDirIterator files(vexa::test::sourceFolder() + u"/tests/import/fixtures/fuzz"_s, QDir::Files);
    int read = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const LastYearFile file = parseLastYearFile(f.readAll(), room);
        EXPECT_TRUE(file.ok || (!file.why.isEmpty() && file.records.isEmpty())) << f.fileName().toStdString();
        ++read;
    }
    EXPECT_GT(read, 0);
}

} // namespace
