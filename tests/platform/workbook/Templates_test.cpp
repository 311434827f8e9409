/*
 * Holds the sheet layouts kept in code against real workbooks: first their column counts, then the
 * import and export templates in the program folder, then an upload workbook written and read
 * back. The template tests only read files, so the program folder must be filled before they run.
 * Headings are compared with the same layouts, so the literal counts in the first test are what
 * notice a column added to or dropped from a layout.
 */
#include "TestZip.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/SheetLayouts.h"
#include "forms/records/SheetTemplates.h"
#include "import/ImportSheets.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vexa::wb;

namespace {

// The key must name a registered form, because the lookup's result is dereferenced at once.
const layouts::ExportLayout* exportLayout(const QString& key)
{
    return &vexa::forms::findForm(key)->exportGroup;
}

QString inProgramFolder(const char* relative)
{
    return QDir(vexa::test::programFolder()).filePath(QString::fromUtf8(relative));
}

TEST(Layouts, ColumnCountsMatchTheWorkbooksTheyDescribe)
{
    EXPECT_EQ(vexa::imports::importLayout(QStringLiteral("1099MISC"))->columns.size(), 41u);
    EXPECT_EQ(vexa::imports::importLayout(QStringLiteral("Payees List"))->columns.size(), 15u);
    const std::pair<const char*, size_t> exports[]
        = { { "1098", 26 }, { "1098T", 32 }, { "1099B", 48 }, { "1099C", 29 }, { "1099DIV", 41 },
              { "1099INT", 37 }, { "1099MISC", 43 }, { "1099R", 45 }, { "1099S", 27 }, { "W2", 58 } };
    for (const auto& [key, count] : exports)
        EXPECT_EQ(exportLayout(QString::fromUtf8(key))->columns.size(), count) << key;
    // The table above has ten rows as well; a form added to the registry fails here until this
    // number is raised, a reminder to give it a row there too.
    EXPECT_EQ(vexa::forms::exportForms().size(), 10u);
}

// The build generates every template into the program folder; each reads back with its headings.
TEST(Templates, ImportTemplatesCarryTheirSheetAndHeadings)
{
    struct Expect {
        // Null means that the file is named after the layout's own fileBase, directly in the
        // program folder.
        const char* file;
        const layouts::ImportLayout* layout;
    };
    std::vector<Expect> expected = { { "Import_Templates/1099MISC.xlsx",
                                         vexa::imports::importLayout(QStringLiteral("1099MISC")) },
        { "Import_Templates/PayeeList.xlsx", vexa::imports::importLayout(QStringLiteral("Payees List")) },
        { "PayeeList.xlsx", vexa::imports::importLayout(QStringLiteral("Payees List")) } };
    // The addresses taken here are used after this loop has ended, so the layouts must stay in
    // place once listTemplates() has returned.
    for (const layouts::ImportLayout& l : vexa::imports::listTemplates())
        expected.push_back({ nullptr, &l });
    for (const Expect& e : expected) {
        const QString path = e.file ? inProgramFolder(e.file)
                                    : inProgramFolder((std::string(e.layout->fileBase) + ".xlsx").c_str());
        const Workbook book = Workbook::load(path);
        ASSERT_EQ(book.sheetNames(), QStringList { QString::fromUtf8(e.layout->sheet) })
            << path.toStdString();
        const Sheet& s = book.sheetAt(0);
        EXPECT_EQ(s.rowCount(), 1);
        // Asserted rather than expected, since the loop below indexes the layout by the sheet's
        // own column count: a wider sheet would run past the vector.
        ASSERT_EQ(s.columnCount(), static_cast<int>(e.layout->columns.size()));
        // Cells count from 1 and the vector from 0, so cell (1, 1) is held against columns[0].
        for (int c = 1; c <= s.columnCount(); ++c)
            EXPECT_EQ(s.text(1, c), QString::fromUtf8(e.layout->columns[static_cast<size_t>(c) - 1].heading));
    }
}

TEST(Templates, ExportTemplateHasOneSheetPerFormWithFourHeadingRows)
{
    const Workbook book = Workbook::load(inProgramFolder("Export_Template/Export-Template.xlsx"));
    // the W-2 first, then the other forms by key
    EXPECT_EQ(book.sheetNames(),
        (QStringList { QStringLiteral("W-2"), QStringLiteral("1098"), QStringLiteral("1098-T"),
            QStringLiteral("1099-B"), QStringLiteral("1099-C"), QStringLiteral("1099-DIV"),
            QStringLiteral("1099-INT"), QStringLiteral("1099-MISC"), QStringLiteral("1099-R"),
            QStringLiteral("1099-S") }));
    // Ties the literal names above to the registry, so the loop covers as many forms as there are
    // sheets.
    ASSERT_EQ(book.sheetCount(), static_cast<int>(vexa::forms::exportForms().size()));
    for (const vexa::forms::FormDescriptor* form : vexa::forms::exportForms()) {
        const layouts::ExportLayout& l = form->exportGroup;
        const Sheet& s = book.sheet(QString::fromUtf8(l.sheet));
        // The column names stand in the last heading row, so one constant serves as the row count
        // here and as the row number below.
        EXPECT_EQ(s.rowCount(), layouts::kExportHeadingRows);
        ASSERT_EQ(s.columnCount(), static_cast<int>(l.columns.size()));
        for (int c = 1; c <= s.columnCount(); ++c)
            EXPECT_EQ(s.text(layouts::kExportHeadingRows, c),
                QString::fromUtf8(l.columns[static_cast<size_t>(c) - 1].name));
    }
}

// An upload workbook holds the one form's sheet: the template's heading rows, then the data from row 5.
TEST(Templates, UploadWorkbookIsOneSheetWithTheHeadingRowsThenData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upload.xlsx"));
    const layouts::ExportLayout* l = exportLayout(QStringLiteral("1099S"));
    {
        // The block ends the writer's life before the file is loaded again.
        WorkbookWriter w(path);
        const int sheet = addExportSheet(w, *l);
        w.writeText(sheet, 5, 1, QStringLiteral("1099-S"));
        // Written as text, so the leading zero and the dashes must come back unchanged.
        w.writeText(sheet, 5, 11, QStringLiteral("012-34-5678"));
        w.save();
    }
    const Workbook book = Workbook::load(path);
    ASSERT_EQ(book.sheetNames(), QStringList { QStringLiteral("1099-S") });
    const Sheet& s = book.sheetAt(0);
    EXPECT_EQ(s.text(4, 1), QStringLiteral("FormType"));
    EXPECT_EQ(s.text(5, 1), QStringLiteral("1099-S"));
    EXPECT_EQ(s.text(5, 11), QStringLiteral("012-34-5678"));
    // Four heading rows and one data row: nothing was added below or left between.
    EXPECT_EQ(s.rowCount(), 5);
}

} // namespace
