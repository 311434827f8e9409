#pragma once
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/WorkbookError.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vexa::wb {

struct WorkbookData;

// UTF-8 bytes as a text, every character kept: QString::fromUtf8 takes a U+FEFF opening the bytes
// for a byte-order mark and drops it, but a cell's or a value's first character is its own (the
// text check judges it). Invalid bytes read as U+FFFD, as there.
QString utf8Text(const char* data, qsizetype size);

// A number as its value, without a number format: the fewest digits that read back as it, never in
// exponent form (QString::number(value, 'f', QLocale::FloatingPointShortest)).
QString plainNumber(double value);

// One cell as stored: its kind, its value and the number format it is shown with.
struct CellValue {
    // Uncalculated: a formula the file keeps without its value (a script library writes formulas so);
    // it shows no text, yet it is no empty cell: what it stands for is not known until a spreadsheet
    // program works it out and saves the file.
    enum class Type { Empty, Number, Text, Boolean, Error, Uncalculated };
    Type type = Type::Empty;
    double number = 0; // Number; Boolean as 1/0
    QString text; // Text; Error ("#N/A" ...)
    QString formatCode; // the cell's number format ("" for General)
};

// One worksheet read into memory. Rows and columns count from 1 (A is 1), as the sheet shows them.
class Sheet {
public:
    const QString& name() const { return m_name; }
    // The last row and column that hold a cell (0 for an empty sheet).
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    // How many rows hold a cell.
    int filledRowCount() const { return static_cast<int>(m_rows.size()); }
    // The first row after `row` that holds a cell; 0 when none does. A pass over the rows that hold
    // cells costs what they hold, whatever row number a far cell names.
    int nextRow(int row) const;
    // Whether any cell is a formula without its value (CellValue::Type::Uncalculated).
    bool hasUncalculated() const { return m_hasUncalculated; }
    // The columns from 1 to `columns` of a row that hold a formula without its value, ascending; `out`
    // is emptied first.
    void uncalculatedColumns(int row, int columns, std::vector<int>& out) const;

    // The cell's text as the spreadsheet shows it: the number format applied to numbers, TRUE/FALSE,
    // error codes, the text of text cells. Empty for a cell that is not there or out of range.
    QString text(int row, int column) const;
    CellValue value(int row, int column) const;
    // The texts of columns 1 to `columns` of a row at once, in column order, each as text() gives it
    // (empty for a cell that is not there); `out` is made that long. A column that `plainNumbers`
    // marks shows a number cell as plainNumber() of its value, not in its number format.
    void rowTexts(int row, int columns, QStringList& out, const std::vector<bool>& plainNumbers = {}) const;

    // Sheet internals, shared with the readers.
    struct Cell {
        uint32_t row; // 1-based
        uint16_t column; // 1-based
        uint8_t type; // CellValue::Type
        uint32_t format; // index into the workbook's formats
        uint32_t string; // index into the workbook's strings (Text, Error)
        double number;
    };
    Sheet(QString name, std::shared_ptr<const WorkbookData> data, std::vector<Cell> cells);

private:
    const Cell* find(int row, int column) const;
    // The cells of a row, in column order; first == last for a row without cells.
    std::pair<const Cell*, const Cell*> rowCells(int row) const;
    QString cellText(const Cell& c) const;

    QString m_name;
    std::shared_ptr<const WorkbookData> m_data;
    std::vector<Cell> m_cells; // sorted by row, then column
    std::vector<uint32_t> m_rows; // the rows that hold cells, ascending
    std::vector<uint32_t> m_rowStart; // index of the first cell of each of m_rows, then one past the end
    int m_rowCount = 0;
    int m_columnCount = 0;
    bool m_hasUncalculated = false;
};

// A workbook read whole into memory: an .xlsx (Office Open XML) or a legacy .xls, recognised by the
// file's content, not its name.
class Workbook {
public:
    enum class Format { Xlsx, Xls };

    // Reads the file; throws WorkbookError with a message for the user when it cannot be read.
    static Workbook load(const QString& path);

    Format format() const { return m_format; }
    // False for .xls: its numbers show as General (dates as the short date), not in their number
    // formats, so a TIN or ZIP typed as a number shows without its dashes or leading zeros.
    bool numberFormatsAvailable() const { return m_format == Format::Xlsx; }
    bool date1904() const;

    QStringList sheetNames() const;
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    const Sheet& sheetAt(int index) const { return m_sheets.at(static_cast<size_t>(index)); }
    // The sheet of that name, compared without regard to case as sheet names are; nullptr when none.
    const Sheet* findSheet(const QString& name) const;
    // The same, throwing WorkbookError (MissingSheet) when the workbook has no such sheet.
    const Sheet& sheet(const QString& name) const;

    // Reader internals.
    Workbook(Format format, std::shared_ptr<WorkbookData> data, std::vector<Sheet> sheets);

private:
    Format m_format;
    std::shared_ptr<WorkbookData> m_data;
    std::vector<Sheet> m_sheets;
};

// What the sheets of one workbook share: its strings and its number formats.
struct WorkbookData {
    std::vector<QString> strings;
    std::vector<NumberFormat> formats; // index 0 is General
    bool date1904 = false;
};

} // namespace vexa::wb
