#pragma once
#include <QString>
#include <vector>

// The column tables of the program's spreadsheets: the import workbooks (one sheet per form entry, the
// recipient list, payers, payees, state numbers) and the upload workbook of electronic filing. The
// template generator writes the shipped templates from these tables, and the import and export code
// read and write by them, so the two cannot drift apart.
namespace vexa::wb::layouts {

// How a template column is laid out for the user: Text columns are formatted as text, so a TIN, a ZIP
// or an account number typed with leading zeros keeps them; Amount and Mark columns stay General.
enum class Kind { Text, Amount, Mark };

struct ImportColumn {
    const char* name; // the staging column the sheet column fills
    int width; // characters kept
    bool apostrophe; // the apostrophe rule applies
    Kind kind;
    const char* heading; // row 1 of the template
};

struct ImportLayout {
    const char* entry; // the import window's entry text ("1099MISC", "1099SA", "Payees List" ...)
    const char* fileBase; // template file name without extension
    const char* sheet; // the sheet the import reads
    bool inImportFolder; // under Import_Templates/ (else in the program folder itself)
    std::vector<ImportColumn> columns;
};

// Every form import, in the order the import window lists its entries, then "W2C" (accepted when
// typed), then the recipient list ("Payees List"). The SA forms' entries are "1099SA" and "5498SA",
// with the sheets "y131099SA" and "y135498SA" and the template files "1099sa" and "5498sa".
const std::vector<ImportLayout>& importLayouts();
// Payers, Payees and StateID: the templates the main window's "Create MS Excel Template" copies.
const std::vector<ImportLayout>& listTemplates();
const ImportLayout* importLayout(const QString& entry);

struct ExportColumn {
    const char* name; // column of Export_<key>, also its heading in the upload workbook
    int size; // characters
};

struct ExportLayout {
    const char* key; // form key ("1099MISC")
    const char* sheet; // sheet of the upload template ("1099-MISC")
    std::vector<ExportColumn> columns;
};

// Rows above the data in every sheet of the upload template.
constexpr int kExportHeadingRows = 4;

const std::vector<ExportLayout>& exportLayouts();
const ExportLayout* exportLayout(const QString& key);

} // namespace vexa::wb::layouts
