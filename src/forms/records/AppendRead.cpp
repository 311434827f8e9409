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
    size_t forms = 0;
    const ImportResult result = readRows(
        context, [&grid](QStringList& row) { grid.push_back(std::move(row)); }, forms);
    if (!result.done())
        grid.clear();
    else if (forms < grid.size())
        grid.resize(forms);
    return result;
}

ImportResult FormAppend::readRows(
    ImportContext& context, const std::function<void(QStringList&)>& take, size_t& forms) const
{
    forms = 0;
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
        size_t read = 0;
        int filled = 0; // the rows holding any text
        QStringList row;
        for (int r = 2; r <= last; ++r) {
            // An amount cell reads as its number's value, whole (its format may round it or leave out
            // its cents, and a number too large for the format shows cut), anything else as shown.
            sheet.rowTexts(r, columns, row, amount);
            if (everyRow
                && std::any_of(row.cbegin(), row.cend(), [](const QString& t) { return !t.isEmpty(); })) {
                ++filled;
                forms = read + 1;
            }
            take(row);
            ++read;
            // The count is shown on the first row, every hundredth and the last: a status built for each
            // of tens of thousands of rows would cost more than the reading of them. Each time is also
            // the user's chance to cancel.
            const int records = r - 1;
            if (context.progress && (records == 1 || records % 100 == 0 || r == last)
                && !context.progress(u"Reading: %1 records"_s.arg(records)))
                return ImportResult::cancelled();
        }
        if (everyRow) {
            // Rows without any text below the last form are no forms.
            if (filled > context.rowCount)
                context.notices << moreRowsNotice(filled, context.rowCount);
        } else {
            forms = read;
            if (const int below = formsBelow(sheet, last + 1, columns); below > 0)
                context.notices << rowsLeftOutNotice(below, context.rowCount);
        }
    } catch (const vexa::wb::WorkbookError& e) {
        return failure(e.message());
    }
    return {};
}

namespace append {

Staging::GridRows::GridRows(Staging& staging, const vexa::wb::layouts::ImportLayout& layout)
    : m_staging(staging)
{
    std::vector<bool> used(layout.columns.size());
    for (const QString& column : staging.m_columns) {
        int position = -1;
        for (size_t i = 0; i < layout.columns.size(); ++i)
            if (column.compare(QString::fromUtf8(layout.columns[i].name), Qt::CaseInsensitive) == 0)
                position = int(i);
        m_positions.push_back(position);
        m_apostrophe.push_back(position >= 0 && layout.columns[size_t(position)].apostrophe);
        if (position >= 0) {
            // a cell two columns take is copied to each
            m_moves = m_moves && !used[size_t(position)];
            used[size_t(position)] = true;
        }
    }
}

template <class Cells> void Staging::GridRows::put(Cells& cells)
{
    constexpr bool movable = !std::is_const_v<Cells>;
    Row& row = m_staging.rows.emplace_back();
    // Every column starts empty; only the cells the sheet fills are read.
    const qsizetype width = qsizetype(m_positions.size());
    row.values.resize(width);
    QString* values = row.values.data();
    const qsizetype given = cells.size();
    auto* texts = cells.data();
    for (qsizetype i = 0; i < width; ++i) {
        const int position = m_positions[size_t(i)];
        if (position < 0 || position >= given)
            continue;
        auto& cell = texts[position];
        const qsizetype size = cell.size();
        // A text without blanks around it is kept as it is: moved out of the grid where it may be.
        if (size == 0 || (cell.front() != u' ' && cell.back() != u' ')) {
            if constexpr (movable) {
                if (m_moves)
                    values[i] = std::move(cell);
                else
                    values[i] = cell;
            } else {
                values[i] = cell;
            }
        } else {
            values[i] = vexa::vb::Trim(cell);
        }
        if (m_apostrophe[size_t(i)] && values[i].contains(u'\''))
            values[i] = morvconst::ApostropheToQuote(std::move(values[i]));
    }
}

void Staging::GridRows::add(QStringList& cells)
{
    put(cells);
}

void Staging::GridRows::add(const QStringList& cells)
{
    put(cells);
}

void Staging::addGrid(const StagedGrid& grid, const vexa::wb::layouts::ImportLayout& layout)
{
    GridRows adder(*this, layout);
    rows.reserve(rows.size() + grid.size());
    for (const QStringList& cells : grid)
        adder.add(cells);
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
