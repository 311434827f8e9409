// Writes the spreadsheet templates the program folder ships (import workbooks, payer, payee and state
// number lists, the upload template) from the same column tables the import and export code use.
// Usage: mktemplates <program folder>
#include "platform/workbook/SheetTemplates.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: mktemplates <program folder>\n";
        return 2;
    }
    try {
        vexa::wb::writeProgramTemplates(args[1]);
    } catch (const vexa::wb::WorkbookError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}
