// Reading the sheet: the workbook's form rows as the grid of their cells, and the grid copied into the
// staged rows.
#include "forms/records/AppendRows.h"
#include "forms/records/FormAppend.h"

#include "platform/workbook/Workbook.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::wb::layouts::ImportColumn;
using vexa::wb::layouts::Kind;

namespace vexa::forms {

using append::failure;

namespace {

// The rows from `from` to the sheet's last that hold any text in the first `columns` columns: forms a
// record count left out.
int formsBelow(const vexa::wb::Sheet& sheet, int from, int columns)
{
    int forms = 0;
    for (int r = from; r <= sheet.rowCount(); ++r)
        for (int c = 1; c <= columns; ++c)
            if (!sheet.text(r, c).trimmed().isEmpty()) {
                ++forms;
                break;
            }
    return forms;
}

} // namespace

ImportResult FormAppend::read(ImportContext& context, StagedGrid& grid) const
{
    grid.clear();
    // The year is read here once, so the forms and the transmittal the step after the append writes
    // name the same year.
    context.correctionYear = vexa::vb::Trim(context.correctionYear);
    if (const QString refused = importYearFault(m_form, context.correctionYear); !refused.isEmpty())
        return ImportResult::failed(refused);
    const bool everyRow = m_form.appendRules.readsEveryRow;
    if (context.rowCount <= 0 && !everyRow)
        return {};
    try {
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(context.path);
        const vexa::wb::Sheet& sheet = book.sheet(m_form.stagingSheet);
        if (!book.numberFormatsAvailable())
            context.notices << xlsNotice();
        const int columns = int(m_form.appendGroup.columns.size());
        std::vector<bool> amount;
        for (const ImportColumn& c : m_form.appendGroup.columns)
            amount.push_back(c.kind == Kind::Amount);
        const int last
            = everyRow ? sheet.rowCount() : std::min<qint64>(qint64(context.rowCount) + 1, sheet.rowCount());
        grid.reserve(size_t(std::max(0, last - 1)));
        for (int r = 2; r <= last; ++r) {
            // An amount cell reads as its number's value, whole (its format may round it or leave out
            // its cents, and a number too large for the format shows cut), anything else as shown.
            QStringList row;
            sheet.rowTexts(r, columns, row, amount);
            grid.push_back(std::move(row));
            if (context.progress && !context.progress(u"Reading: %1 records"_s.arg(r - 1))) {
                grid.clear();
                return ImportResult::cancelled();
            }
        }
        if (everyRow) {
            // Rows without any text below the last form are no forms.
            const auto blank = [](const QStringList& row) {
                return std::all_of(row.begin(), row.end(), [](const QString& t) { return t.isEmpty(); });
            };
            while (!grid.empty() && blank(grid.back()))
                grid.pop_back();
            const auto forms
                = std::count_if(grid.begin(), grid.end(), [&](const QStringList& r) { return !blank(r); });
            if (forms > context.rowCount)
                context.notices << moreRowsNotice(int(forms), context.rowCount);
        } else if (const int below = formsBelow(sheet, last + 1, columns); below > 0) {
            context.notices << rowsLeftOutNotice(below, context.rowCount);
        }
    } catch (const vexa::wb::WorkbookError& e) {
        grid.clear();
        return failure(e.message());
    }
    return {};
}

namespace append {

void Staging::addGrid(const StagedGrid& grid, const vexa::wb::layouts::ImportLayout& layout)
{
    std::vector<const ImportColumn*> sources; // per staging column, or nullptr
    std::vector<int> positions;
    for (const QString& column : m_columns) {
        int position = -1;
        for (size_t i = 0; i < layout.columns.size(); ++i)
            if (column.compare(QString::fromUtf8(layout.columns[i].name), Qt::CaseInsensitive) == 0)
                position = int(i);
        positions.push_back(position);
        sources.push_back(position < 0 ? nullptr : &layout.columns[size_t(position)]);
    }
    rows.reserve(rows.size() + grid.size());
    const qsizetype width = qsizetype(positions.size());
    for (const QStringList& cells : grid) {
        Row row;
        // Every column starts empty; only the cells the sheet fills are read.
        row.values.resize(width);
        QString* values = row.values.data();
        for (qsizetype i = 0; i < width; ++i) {
            const int position = positions[size_t(i)];
            if (position < 0 || position >= cells.size())
                continue;
            const QString& cell = cells.at(position);
            if (cell.isEmpty()) {
                values[i] = cell;
                continue;
            }
            values[i] = vexa::vb::Trim(cell);
            if (sources[size_t(i)]->apostrophe)
                values[i] = morvconst::ApostropheToQuote(std::move(values[i]));
        }
        rows.push_back(std::move(row));
    }
}

void Staging::fillNew(const QString& column, const QString& value)
{
    const int at = column.isEmpty() ? -1 : indexOf(column);
    for (Row& row : rows)
        if (row.rowid == 0)
            set(row, at, value);
}

} // namespace append

} // namespace vexa::forms
