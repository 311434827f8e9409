#pragma once
#include "platform/workbook/Workbook.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace vexa::wb::detail {

// The two readers behind Workbook::load, chosen by the file's signature.
Workbook readXlsx(const QString& path);
Workbook readXls(const QString& path);
// The .xls reader on the bytes of the file; `shown` is the file's name in messages.
Workbook readXlsBytes(const QByteArray& file, const QString& shown);

// A sheet column's letters ("A" for 1, "AA" for 27).
inline QString columnLetters(uint32_t column)
{
    QString letters;
    for (uint32_t c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (c - 1) % 26)));
    return letters;
}

// Where a cell stands, for a message that names it: "cell C5 (row 5, column C) of the sheet
// "y131099MISC"". Rows and columns count from 1.
inline QString cellPlace(const QString& sheet, uint32_t row, uint32_t column)
{
    const QString letters = columnLetters(column);
    return QStringLiteral("cell %1%2 (row %2, column %1) of the sheet \"%3\"")
        .arg(letters, QString::number(row), sheet.left(31));
}

// Limits that keep a hostile file from making the reader allocate without end.
constexpr size_t kMaxPartBytes = size_t(1) << 30; // one uncompressed part of an .xlsx
// A part read whole into a document tree (workbook, relationships, styles) takes many times its size
// as nodes; real ones are a few kilobytes.
constexpr size_t kMaxTreePartBytes = size_t(16) << 20;
constexpr size_t kMaxXlsBytes = size_t(256) << 20; // a legacy .xls file (they cannot exceed ~100 MB)
constexpr uint32_t kMaxRow = 1'048'576;
constexpr uint32_t kMaxColumn = 16'384;
// What the cells of one workbook may take. A real import sheet (tens of thousands of forms of some
// 40 to 60 columns) holds a few million cells in some 100 MB; the budget is several times that, and
// well inside what the program can hold beside the rest of its work.
constexpr size_t kMaxCells = 16'000'000;
constexpr size_t kMaxCellBytes = size_t(512) << 20; // the cells and the texts they show

// Counts the cells and texts a reader keeps against the limits above, and refuses the workbook as
// soon as it would pass them, before the memory for them is taken.
class CellBudget {
public:
    explicit CellBudget(QString shown)
        : m_shown(std::move(shown))
    {
    }

    void cell()
    {
        if (++m_cells > kMaxCells)
            refuse();
        spend(sizeof(Sheet::Cell));
    }
    void text(qsizetype chars)
    {
        // the string's place in the workbook's list, and its characters with the allocation's header
        spend(sizeof(QString) + (chars > 0 ? static_cast<size_t>(chars) * 2 + 32 : 0));
    }

    // Grows `v` for one more element: doubling as usual, but never past `most` elements, so a
    // refused workbook has not first taken twice the budget.
    template <class T> static void makeRoom(std::vector<T>& v, size_t most)
    {
        if (v.size() == v.capacity())
            v.reserve(std::min(std::max<size_t>(v.capacity() * 2, 64), std::max(most, v.size() + 1)));
    }

    [[noreturn]] void refuse() const
    {
        throw WorkbookError(WorkbookError::Kind::TooLarge,
            QStringLiteral("The workbook \"%1\" is too large to read: it holds more cells or text than "
                           "an import can take (at most %2 million cells).")
                .arg(m_shown)
                .arg(kMaxCells / 1'000'000));
    }

private:
    void spend(size_t bytes)
    {
        m_bytes += bytes;
        if (m_bytes > kMaxCellBytes)
            refuse();
    }

    QString m_shown;
    size_t m_cells = 0;
    size_t m_bytes = 0;
};

// The most strings a workbook's list can come to within the budget.
constexpr size_t kMaxStrings = kMaxCellBytes / sizeof(QString);

} // namespace vexa::wb::detail
