#include "platform/workbook/Workbook.h"

#include "platform/os/FileKind.h"

#include "platform/workbook/Readers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace vexa::wb {

QString utf8Text(const char* data, qsizetype size)
{
    static constexpr char mark[] = "\xEF\xBB\xBF";
    qsizetype marks = 0;
    while (size - 3 * marks >= 3 && std::memcmp(data + 3 * marks, mark, 3) == 0)
        ++marks;
    QString text = QString::fromUtf8(data + 3 * marks, size - 3 * marks);
    if (marks > 0)
        text.prepend(QString(marks, QChar(0xFEFF)));
    return text;
}

QString plainNumber(double value)
{
    // Most numbers an import reads are amounts in whole cents. Below 10^13 the doubles of two
    // neighbouring cents lie more than a unit in the last place apart, so a value that is the
    // double nearest some number of cents reads back from those digits and from no shorter ones:
    // they are the shortest form, written here without the general conversion. Minus zero, which
    // shows its sign, goes that way too.
    if (std::fabs(value) < 1e13 && value != 0) {
        const long long cents = std::llround(value * 100);
        if (static_cast<double>(cents) / 100 == value) {
            char digits[24];
            char* end = digits + sizeof digits;
            char* p = end;
            unsigned long long rest = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
            const unsigned fraction = static_cast<unsigned>(rest % 100);
            rest /= 100;
            if (fraction != 0) {
                if (fraction % 10 != 0)
                    *--p = static_cast<char>('0' + fraction % 10);
                *--p = static_cast<char>('0' + fraction / 10);
                *--p = '.';
            }
            do {
                *--p = static_cast<char>('0' + rest % 10);
                rest /= 10;
            } while (rest != 0);
            if (cents < 0)
                *--p = '-';
            QString text(end - p, Qt::Uninitialized);
            char16_t* out = reinterpret_cast<char16_t*>(text.data());
            for (; p != end; ++p)
                *out++ = static_cast<char16_t>(*p);
            return text;
        }
    }
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

Sheet::Sheet(QString name, std::shared_ptr<const WorkbookData> data, std::vector<Cell> cells)
    : m_name(std::move(name))
    , m_data(std::move(data))
    , m_cells(std::move(cells))
{
    auto less
        = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; };
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), less))
        std::stable_sort(m_cells.begin(), m_cells.end(), less);
    // a cell given twice keeps its last value
    auto same = [](const Cell& a, const Cell& b) { return a.row == b.row && a.column == b.column; };
    // (in place: a sheet near the cell budget has no room for a second copy)
    if (std::adjacent_find(m_cells.begin(), m_cells.end(), same) != m_cells.end()) {
        size_t kept = 0;
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (kept > 0 && same(m_cells[kept - 1], m_cells[i]))
                m_cells[kept - 1] = m_cells[i];
            else
                m_cells[kept++] = m_cells[i];
        }
        m_cells.resize(kept);
    }
    if (m_cells.empty())
        return;
    // One entry per row that holds cells, never per row number: a file naming row 1,048,576 costs
    // no more than one naming row 1.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (i == 0 || m_cells[i].row != m_cells[i - 1].row) {
            m_rows.push_back(m_cells[i].row);
            m_rowStart.push_back(static_cast<uint32_t>(i));
        }
        m_columnCount = std::max(m_columnCount, static_cast<int>(m_cells[i].column));
        m_hasUncalculated
            = m_hasUncalculated || m_cells[i].type == static_cast<uint8_t>(CellValue::Type::Uncalculated);
    }
    m_rowStart.push_back(static_cast<uint32_t>(m_cells.size()));
    m_rowCount = static_cast<int>(m_cells.back().row);
}

std::pair<const Sheet::Cell*, const Sheet::Cell*> Sheet::rowCells(int row) const
{
    if (row < 1 || row > m_rowCount)
        return { nullptr, nullptr };
    size_t index;
    if (m_rows.size() == static_cast<size_t>(m_rowCount)) {
        index = static_cast<size_t>(row) - 1; // every row holds cells: row r is entry r - 1
    } else {
        const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), static_cast<uint32_t>(row));
        if (it == m_rows.end() || *it != static_cast<uint32_t>(row))
            return { nullptr, nullptr };
        index = static_cast<size_t>(it - m_rows.begin());
    }
    return { m_cells.data() + m_rowStart[index], m_cells.data() + m_rowStart[index + 1] };
}

int Sheet::nextRow(int row) const
{
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), static_cast<uint32_t>(std::max(row, 0)));
    return it == m_rows.end() ? 0 : static_cast<int>(*it);
}

void Sheet::uncalculatedColumns(int row, int columns, std::vector<int>& out) const
{
    out.clear();
    if (!m_hasUncalculated)
        return;
    const auto [first, last] = rowCells(row);
    for (const Cell* c = first; c != last && c->column <= columns; ++c)
        if (c->type == static_cast<uint8_t>(CellValue::Type::Uncalculated))
            out.push_back(c->column);
}

const Sheet::Cell* Sheet::find(int row, int column) const
{
    if (column < 1 || column > m_columnCount)
        return nullptr;
    const auto [first, last] = rowCells(row);
    const Cell* it
        = std::lower_bound(first, last, column, [](const Cell& c, int col) { return c.column < col; });
    return it != last && it->column == column ? it : nullptr;
}

CellValue Sheet::value(int row, int column) const
{
    CellValue v;
    const Cell* c = find(row, column);
    if (!c)
        return v;
    v.type = static_cast<CellValue::Type>(c->type);
    v.number = c->number;
    if (v.type == CellValue::Type::Text || v.type == CellValue::Type::Error)
        v.text = m_data->strings[c->string];
    v.formatCode = m_data->formats[c->format].code();
    return v;
}

QString Sheet::text(int row, int column) const
{
    const Cell* c = find(row, column);
    return c ? cellText(*c) : QString();
}

QString Sheet::cellText(const Cell& c) const
{
    const NumberFormat& fmt = m_data->formats[c.format];
    switch (static_cast<CellValue::Type>(c.type)) {
    case CellValue::Type::Number:
        return fmt.format(c.number, m_data->date1904);
    case CellValue::Type::Text:
        return fmt.formatText(m_data->strings[c.string]);
    case CellValue::Type::Boolean:
        return c.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Error:
        return m_data->strings[c.string];
    case CellValue::Type::Empty:
    case CellValue::Type::Uncalculated:
        break;
    }
    return QString();
}

void Sheet::rowTexts(int row, int columns, QStringList& out, const std::vector<bool>& plainNumbers) const
{
    // A list that has no room yet is made at its size: grown to it, it would take room for more.
    if (out.capacity() < columns) {
        out = QStringList(columns);
    } else {
        out.clear();
        out.resize(std::max(columns, 0));
    }
    QString* texts = out.data();
    const auto [first, last] = rowCells(row);
    // a row's cells stand in column order: one pass hands out each of them
    for (const Cell* c = first; c != last && c->column <= columns; ++c) {
        const size_t at = c->column - 1u;
        if (c->type == static_cast<uint8_t>(CellValue::Type::Number) && at < plainNumbers.size()
            && plainNumbers[at])
            texts[at] = plainNumber(c->number);
        else
            texts[at] = cellText(*c);
    }
}

Workbook::Workbook(Format format, std::shared_ptr<WorkbookData> data, std::vector<Sheet> sheets)
    : m_format(format)
    , m_data(std::move(data))
    , m_sheets(std::move(sheets))
{
}

bool Workbook::date1904() const
{
    return m_data->date1904;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name();
    return names;
}

const Sheet* Workbook::findSheet(const QString& name) const
{
    for (const Sheet& s : m_sheets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const Sheet& Workbook::sheet(const QString& name) const
{
    if (const Sheet* s = findSheet(name))
        return *s;
    throw WorkbookError(WorkbookError::Kind::MissingSheet,
        QStringLiteral("The workbook has no sheet named \"%1\".").arg(name));
}

Workbook Workbook::load(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    // Judged before it is opened: a pipe would hold the open up, a device give bytes without end.
    if (const QString why = vexa::os::notAFile(path); !why.isEmpty())
        throw WorkbookError(WorkbookError::Kind::NotFound,
            QStringLiteral("The file \"%1\" cannot be opened: it %2.").arg(path, why));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(
            WorkbookError::Kind::NotFound, QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
    char head[8] = {};
    const qint64 got = file.read(head, sizeof head);
    file.close();
    // The readers keep within their budgets; what they cannot foresee (the machine short of memory)
    // is still a workbook that cannot be read, not the end of the program.
    try {
        if (got >= 4 && std::memcmp(head, "PK\x03\x04", 4) == 0)
            return detail::readXlsx(path);
        if (got == 8 && std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
            return detail::readXls(path);
    } catch (const std::bad_alloc&) {
        throw WorkbookError(WorkbookError::Kind::TooLarge,
            QStringLiteral("The workbook \"%1\" is too large to read: the memory for it ran out.")
                .arg(shown));
    } catch (const std::length_error&) {
        throw WorkbookError(WorkbookError::Kind::TooLarge,
            QStringLiteral("The workbook \"%1\" is too large to read.").arg(shown));
    }
    if (got >= 4 && (std::memcmp(head, "PK\x05\x06", 4) == 0))
        throw WorkbookError(
            WorkbookError::Kind::Damaged, QStringLiteral("The workbook \"%1\" is empty.").arg(shown));
    throw WorkbookError(WorkbookError::Kind::NotWorkbook,
        QStringLiteral("The file \"%1\" is not a spreadsheet workbook (.xlsx or .xls).").arg(shown));
}

} // namespace vexa::wb
