// Every import template the build writes into the program folder: one per import entry, named and
// sheeted as the import reads it, headed from the column tables, with the TIN, ZIP and account columns
// formatted as text. The column tables themselves are checked against the form registry and the
// staging tables of the shipped database, so a template and the import cannot drift apart.
#include "TestZip.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/SheetLayouts.h"
#include "import/ImportSheets.h"
#include "platform/db/Database.h"
#include "platform/workbook/Workbook.h"
#include "support/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <zip.h>

using namespace vexa::wb;

namespace {

std::string readPart(const QString& path, const char* part)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    std::string data;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, part, 0)) {
            data.resize(st.size);
            if (zip_fread(f, data.data(), st.size) != static_cast<zip_int64_t>(st.size))
                data.clear();
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return data;
}

// The number format of each formatted column of the workbook's first sheet (column number -> code),
// read from the column definitions of the sheet, which the cell reader has no need for.
std::map<int, std::string> columnFormats(const QString& path)
{
    pugi::xml_document styles;
    pugi::xml_document sheet;
    const std::string stylesXml = readPart(path, "xl/styles.xml");
    const std::string sheetXml = readPart(path, "xl/worksheets/sheet1.xml");
    if (!styles.load_string(stylesXml.c_str()) || !sheet.load_string(sheetXml.c_str()))
        return {};
    std::map<unsigned, std::string> codes { { 0, "" }, { 49, "@" } };
    for (pugi::xml_node f : styles.child("styleSheet").child("numFmts").children("numFmt"))
        codes[f.attribute("numFmtId").as_uint()] = f.attribute("formatCode").value();
    std::vector<unsigned> xfs;
    for (pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf"))
        xfs.push_back(xf.attribute("numFmtId").as_uint());
    std::map<int, std::string> out;
    for (pugi::xml_node col : sheet.child("worksheet").child("cols").children("col")) {
        const unsigned style = col.attribute("style").as_uint();
        if (style >= xfs.size())
            continue;
        for (int c = col.attribute("min").as_int(); c <= col.attribute("max").as_int(); ++c)
            out[c] = codes[xfs[style]];
    }
    return out;
}

QString templatePath(const layouts::ImportLayout& l)
{
    return QDir(vexa::test::programFolder())
        .filePath(QStringLiteral("Import_Templates/%1.xlsx").arg(QString::fromUtf8(l.fileBase)));
}

// Columns whose typed digits must survive as typed: a TIN, a ZIP, an account number.
bool keepsDigits(const layouts::ImportLayout& l, const QString& column)
{
    static const QSet<QString> names { QStringLiteral("TIN"), QStringLiteral("SSN"), QStringLiteral("EE_SSN"),
        QStringLiteral("CORR_SSN"), QStringLiteral("INCORR_SSN"), QStringLiteral("INSURED_NUM"),
        QStringLiteral("ZIP"), QStringLiteral("INSURED_ZIP"), QStringLiteral("POSTALCODE"),
        QStringLiteral("ACCOUNT_NO"), QStringLiteral("CUSIP"), QStringLiteral("PAYER_RTN") };
    // the W-2G keeps the winner's TIN in box 9
    return names.contains(column) || (QLatin1String(l.entry) == QLatin1String("W2G") && column == u"BOX9");
}

TEST(ImportTemplates, EveryEntryHasItsSheetHeadingsAndTextColumns)
{
    ASSERT_FALSE(vexa::imports::importLayouts().empty());
    for (const layouts::ImportLayout& l : vexa::imports::importLayouts()) {
        SCOPED_TRACE(l.entry);
        const QString path = templatePath(l);
        const Workbook book = Workbook::load(path);
        ASSERT_EQ(book.sheetNames(), QStringList { QString::fromUtf8(l.sheet) });
        const Sheet& s = book.sheetAt(0);
        EXPECT_EQ(s.rowCount(), 1);
        ASSERT_EQ(s.columnCount(), static_cast<int>(l.columns.size()));
        const std::map<int, std::string> formats = columnFormats(path);
        int tins = 0;
        int zips = 0;
        for (int c = 1; c <= s.columnCount(); ++c) {
            const layouts::ImportColumn& col = l.columns[static_cast<size_t>(c) - 1];
            const QString name = QString::fromUtf8(col.name);
            SCOPED_TRACE(col.name);
            EXPECT_EQ(s.text(1, c), QString::fromUtf8(col.heading));
            const auto f = formats.find(c);
            const bool text = f != formats.end() && f->second == "@";
            EXPECT_EQ(text, layouts::formattedAsText(col.kind));
            if (col.apostrophe) { // names and addresses: never a number or a mark (upper case is text)
                EXPECT_TRUE(col.kind == layouts::Kind::Text || col.kind == layouts::Kind::Upper);
            }
            if (keepsDigits(l, name)) {
                EXPECT_TRUE(text);
                tins += name.contains(u"SSN") || name == u"TIN" || name == u"BOX9";
                zips += name == u"ZIP";
            }
        }
        EXPECT_GE(tins, 1);
        EXPECT_EQ(zips, 1);
    }
}

// One template per import entry: the 26 entries the import window lists, the typed W-2C, and the
// recipient list; each form's sheet is the one the registry names for its staging table.
TEST(ImportTemplates, OneLayoutPerFormOfTheRegistry)
{
    QSet<QString> sheets;
    for (const layouts::ImportLayout& l : vexa::imports::importLayouts()) {
        const QString sheet = QString::fromUtf8(l.sheet).toLower();
        EXPECT_FALSE(sheets.contains(sheet)) << "sheet named twice: " << l.sheet;
        sheets.insert(sheet);
    }
    int forms = 0;
    for (const vexa::forms::FormDescriptor& d : vexa::forms::allForms()) {
        if (d.transmittal)
            continue;
        ++forms;
        EXPECT_TRUE(sheets.contains(d.stagingSheet.toLower())) << d.key.toStdString();
    }
    EXPECT_EQ(forms, 27);
    EXPECT_EQ(vexa::imports::importLayouts().size(), 28u);

    // Each entry's sheet and the number of sheet columns its import reads (A to V is 22).
    struct Expect {
        const char* entry;
        const char* sheet;
        size_t columns;
    };
    const Expect expected[] = {
        { "W2", "y13W2", 54 },
        { "1098", "y131098", 22 },
        { "1098E", "y131098E", 14 },
        { "1098T", "y131098T", 26 },
        { "1099A", "y131099A", 23 },
        { "1099B", "y131099B", 40 },
        { "1099C", "y131099C", 24 },
        { "1099CAP", "y131099CAP", 21 },
        { "1099DIV", "y131099DIV", 38 },
        { "1099G", "y131099G", 31 },
        { "1099H", "y131099H", 31 },
        { "1099INT", "y131099INT", 34 },
        { "1099LTC", "y131099LTC", 31 },
        { "1099MISC", "y131099MISC", 41 },
        { "1099OID", "y131099OID", 33 },
        { "1099PATR", "y131099PATR", 27 },
        { "1099Q", "y131099Q", 26 },
        { "1099R", "y131099R", 46 },
        { "1099S", "y131099S", 24 },
        { "1099SA", "y131099SA", 23 },
        { "3921", "y133921", 22 },
        { "3922", "y133922", 21 },
        { "5498", "y135498", 37 },
        { "5498ESA", "y135498ESA", 17 },
        { "5498SA", "y135498SA", 23 },
        { "W2G", "y13W2G", 31 },
        { "W2C", "y13W2C", 91 },
        { "Payees List", "PayeeList", 15 },
    };
    for (const Expect& e : expected) {
        const layouts::ImportLayout* l = vexa::imports::importLayout(QString::fromUtf8(e.entry));
        ASSERT_NE(l, nullptr) << e.entry;
        EXPECT_STREQ(l->sheet, e.sheet);
        EXPECT_EQ(l->columns.size(), e.columns) << e.entry;
    }
    EXPECT_STREQ(vexa::imports::importLayout(QStringLiteral("1099SA"))->fileBase, "1099sa");
    EXPECT_STREQ(vexa::imports::importLayout(QStringLiteral("5498SA"))->fileBase, "5498sa");
}

// Every sheet column fills a column of its staging table that holds at least the characters kept.
TEST(ImportTemplates, ColumnsFitTheStagingTables)
{
    const vexa::test::DatabaseCopy copy;
    ASSERT_FALSE(copy.path.isEmpty());
    auto db = vexa::db::Database::open(copy.path, vexa::db::Database::Shared, true);
    for (const layouts::ImportLayout& l : vexa::imports::importLayouts()) {
        SCOPED_TRACE(l.entry);
        QString table = QStringLiteral("IMPORTPAYEES");
        if (QLatin1String(l.entry) != QLatin1String("Payees List")) {
            const QString entry = QString::fromUtf8(l.entry);
            const vexa::forms::FormDescriptor* d = nullptr;
            for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
                if (!f.transmittal
                    && f.stagingSheet.compare(QString::fromUtf8(l.sheet), Qt::CaseInsensitive) == 0)
                    d = &f;
            ASSERT_NE(d, nullptr) << entry.toStdString();
            table = d->stagingTable;
        }
        const vexa::db::TableDef def = db->tableDef(table);
        QSet<QString> seen;
        for (const layouts::ImportColumn& c : l.columns) {
            const vexa::db::FieldDef* f = def.field(QString::fromUtf8(c.name));
            ASSERT_NE(f, nullptr) << c.name;
            EXPECT_GE(f->Size, c.width) << c.name;
            EXPECT_FALSE(seen.contains(f->Name)) << c.name;
            seen.insert(f->Name);
        }
    }
}

} // namespace
