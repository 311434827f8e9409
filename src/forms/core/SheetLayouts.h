#pragma once
#include <vector>

// How the program's spreadsheets are laid out: the import workbooks (one sheet per form entry, the
// recipient list, payers, payees, state numbers) and the upload workbook of electronic filing. The
// tables themselves belong to their owners (a form's to the form catalog, the list sheets' to the
// import feature); the template writer and the import and export code read and write by them, so the
// two cannot drift apart.
namespace vexa::wb::layouts {

// What a column holds, which says both how the template lays it out and how an import treats the
// staged value (every value: NULL becomes empty). Amount: "0" becomes empty, a number is rewritten
// with two decimals. Mark: any value becomes "X". Upper: upper case in the stored rows. Tin: the
// recipient's TIN, whose rows are checked, and dropped when it is empty. Amount and Mark columns stay
// General in the template; the others are formatted as text, so a TIN, a ZIP or an account number
// typed with leading zeros keeps them.
enum class Kind { Text, Amount, Mark, Upper, Tin };
constexpr bool formattedAsText(Kind kind)
{
    return kind != Kind::Amount && kind != Kind::Mark;
}

struct ImportColumn {
    const char* name; // the staging column the sheet column fills
    int width; // characters kept
    bool apostrophe; // the apostrophe rule applies
    Kind kind;
    const char* heading; // row 1 of the template
};

struct ImportLayout {
    const char* entry = nullptr; // the import window's entry text ("1099MISC", "1099SA", "Payees List" ...)
    const char* fileBase = nullptr; // template file name without extension
    const char* sheet = nullptr; // the sheet the import reads
    bool inImportFolder = false; // under Import_Templates/ (else in the program folder itself)
    std::vector<ImportColumn> columns;
};

struct ExportColumn {
    const char* name; // column of Export_<key>, also its heading in the upload workbook
    int size; // characters
};

struct ExportLayout {
    const char* key = nullptr; // form key ("1099MISC")
    const char* sheet = nullptr; // sheet of the upload template ("1099-MISC")
    std::vector<ExportColumn> columns;
};

// Rows above the data in every sheet of the upload template.
constexpr int kExportHeadingRows = 4;

} // namespace vexa::wb::layouts
