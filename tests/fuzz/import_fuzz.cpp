// Feeds arbitrary cells to every form type's spreadsheet import and to the recipient list's: the first
// byte picks the form type of the registry (one past the last: the recipient list), the rest is split at
// NUL bytes into the cells of the form's sheet, row by row (a byte 0x01 ends a row), written as an .xlsx
// the import then reads, checks and appends into a copy of the shipped database. The import must refuse or
// store each row, never crash, hang or read out of bounds; its transactions keep the database sound whatever
// it did.
#include "ShippedCopy.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "forms/records/ImportContext.h"
#include "import/ImportSheets.h"
#include "import/RecipientListImport.h"
#include "platform/workbook/WorkbookWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Ground {
    QTemporaryDir dir;
    QString workbook;
    std::vector<const vexa::forms::FormDescriptor*> forms;

    Ground()
    {
        workbook = dir.filePath(QStringLiteral("import.xlsx"));
        vexa::fuzz::openShippedCopy(dir);
        // A payer whose forms the imports write.
        dbObj().Execute(
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '04-5550117', "
                           "'Fuzz Payer')"),
            QStringLiteral("Fuzz payer"));
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
            if (form.appendGroup.entry && !form.stagingTable.isEmpty())
                forms.push_back(&form);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "import_fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static Ground ground;
    if (size < 1 || ground.forms.empty())
        return 0;
    const size_t picked = data[0] % (ground.forms.size() + 1);
    const bool recipients = picked == ground.forms.size();
    const vexa::wb::layouts::ImportLayout& layout
        = recipients ? vexa::imports::payeeListLayout() : ground.forms[picked]->appendGroup;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const int columns = int(layout.columns.size());
    try {
        vexa::wb::WorkbookWriter writer(ground.workbook);
        const int sheet = writer.addSheet(
            recipients ? QString::fromUtf8(layout.sheet) : ground.forms[picked]->stagingSheet);
        for (int c = 1; c <= columns; ++c)
            writer.writeText(sheet, 1, c, QString::fromUtf8(layout.columns[size_t(c - 1)].heading));
        int row = 2, column = 1;
        size_t at = 0;
        while (at <= input.size() && row < 200) {
            const size_t end = input.find_first_of(std::string("\0\x01", 2), at);
            const std::string cell
                = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!cell.empty() && column <= columns)
                writer.writeText(sheet, row, column, QString::fromUtf8(cell.data(), qsizetype(cell.size())));
            if (end == std::string::npos)
                break;
            if (input[end] == '\x01') {
                ++row;
                column = 1;
            } else {
                ++column;
            }
            at = end + 1;
        }
        writer.save();
    } catch (const vexa::wb::WorkbookError&) {
        return 0;
    }

    vexa::forms::ImportContext context;
    context.companyId = 1;
    context.payer = { QStringLiteral("04-5550117"), QStringLiteral("Fuzz Payer"), {},
        QStringLiteral("1 Road"), {}, QStringLiteral("Springfield, IL 62704"), QStringLiteral("2175550134") };
    context.mode = data[0] & 0x80 ? vexa::forms::ImportMode::Add : vexa::forms::ImportMode::Overwrite;
    context.path = ground.workbook;
    context.rowCount = 200;
    context.correctionYear = QStringLiteral("2012");
    if (recipients) {
        (void)vexa::import::importRecipientList(context);
        return 0;
    }
    const vexa::forms::FormAppend import(*ground.forms[picked]);
    if (import.stageWorkbook(context).done())
        (void)import.append(context);
    return 0;
}
