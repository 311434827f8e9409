// Writes the spreadsheet templates the program folder ships (import workbooks, payer, payee and state
// number lists, the upload template) from the same column tables the import and export code use: the
// form catalog's append and export groups and the import feature's list sheets.
// Usage: mktemplates <program folder>
#include "forms/core/FormRegistry.h"
#include "forms/records/SheetTemplates.h"
#include "import/ImportSheets.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

using vexa::wb::layouts::ImportLayout;

void writeProgramTemplates(const QString& programFolder)
{
    const QDir root(programFolder);
    root.mkpath(QStringLiteral("Import_Templates"));
    root.mkpath(QStringLiteral("Export_Template"));
    auto write = [&](const ImportLayout& l, const QString& relative) {
        vexa::wb::writeImportTemplate(l, root.filePath(relative));
    };
    for (const ImportLayout& l : vexa::imports::importLayouts()) {
        const QString file = QString::fromUtf8(l.fileBase) + QStringLiteral(".xlsx");
        write(l, QStringLiteral("Import_Templates/") + file);
        // the recipient list template ships in the program folder as well
        if (QLatin1String(l.fileBase) == QLatin1String(vexa::imports::payeeListLayout().fileBase))
            write(l, file);
    }
    for (const ImportLayout& l : vexa::imports::listTemplates())
        write(l, QString::fromUtf8(l.fileBase) + QStringLiteral(".xlsx"));
    std::vector<const vexa::wb::layouts::ExportLayout*> sheets;
    for (const vexa::forms::FormDescriptor* form : vexa::forms::exportForms())
        sheets.push_back(&form->exportGroup);
    vexa::wb::writeExportTemplate(
        sheets, root.filePath(QStringLiteral("Export_Template/Export-Template.xlsx")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: mktemplates <program folder>\n";
        return 2;
    }
    try {
        writeProgramTemplates(args[1]);
    } catch (const vexa::wb::WorkbookError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}
