// Reading the sheet: the workbook's form rows, each handed on as it is read (into the grid of their
// cells, or on the workbook road straight into the staged rows), and a grid copied into the staged rows.
#include "forms/records/AppendRows.h"
#include "forms/records/FormAppend.h"

#include "platform/workbook/Workbook.h"

#include <QLocale>

#include <algorithm>
#include <type_traits>
#include <utility>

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
        context, [&grid](size_t count) { grid.reserve(count); },
        [&grid](QStringList& row) { grid.push_back(std::move(row)); }, forms);
    if (!result.done())
        grid.clear();
    else if (forms < grid.size())
        grid.resize(forms);
    return result;
}

ImportResult FormAppend::readRows(ImportContext& context, const std::function<void(size_t)>& expect,
    const std::function<void(QStringList&)>& take, size_t& forms) const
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
        // (room for the rows that hold cells, never for a far row a stray cell names)
        expect(size_t(std::clamp(last - 1, 0, sheet.filledRowCount())));
        size_t read = 0;
        int filled = 0; // the rows holding any text
        // Where every row is read, the rows without text are handed on only once a row with text
        // follows them: a sheet whose last cell, even one without text, stands on its last row
        // (1,048,576) would otherwise stage a million rows only to drop them.
        size_t blanks = 0;
        QStringList blank; // a row without text, as the sheet gives it
        QStringList row;
        for (int r = 2; r <= last; ++r) {
            // An amount cell reads as its number's value, whole (its format may round it or leave out
            // its cents, and a number too large for the format shows cut), anything else as shown.
            sheet.rowTexts(r, columns, row, amount);
            if (everyRow
                && std::all_of(row.cbegin(), row.cend(), [](const QString& t) { return t.isEmpty(); })) {
                if (blanks++ == 0)
                    blank = row;
            } else {
                for (; blanks > 0; --blanks, ++read) {
                    QStringList cells = blank;
                    take(cells);
                }
                if (everyRow) {
                    ++filled;
                    forms = read + 1;
                }
                take(row);
                ++read;
            }
            if (!context.reportRead(r - 1, r == last))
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
    , m_width(staging.m_columns.size())
{
    QStringList names;
    for (const ImportColumn& c : layout.columns)
        names << QString::fromUtf8(c.name);
    std::vector<bool> used(layout.columns.size());
    for (qsizetype staged = 0; staged < m_width; ++staged) {
        const QString& column = staging.m_columns.at(staged);
        qsizetype position = -1;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (column.compare(names.at(i), Qt::CaseInsensitive) == 0)
                position = i;
        if (position < 0)
            continue;
        m_filled.push_back({ staged, position, layout.columns[size_t(position)].apostrophe });
        // a cell two columns take is copied to each
        m_moves = m_moves && !used[size_t(position)];
        used[size_t(position)] = true;
    }
}

template <class Cells> void Staging::GridRows::put(Cells& cells)
{
    constexpr bool movable = !std::is_const_v<Cells>;
    Row& row = m_staging.rows.emplace_back();
    // Every column starts empty; only the cells the sheet fills are read. (Made at its size: a list
    // grown to it would take room for about twice as many columns.)
    row.values = QStringList(m_width);
    QString* values = row.values.data();
    const qsizetype given = cells.size();
    auto* texts = cells.data();
    for (const Filled& f : m_filled) {
        if (f.position >= given)
            continue;
        auto& cell = texts[f.position];
        // (read through a constant: a text the workbook shares would be copied to be read)
        const QString& shown = cell;
        // (most of a sheet's cells are not there: the staged value is empty already)
        if (shown.isNull())
            continue;
        QString& value = values[f.staged];
        // A text without blanks around it is kept as it is: moved out of the grid where it may be.
        if (shown.isEmpty() || (shown.front() != u' ' && shown.back() != u' ')) {
            if constexpr (movable) {
                if (m_moves)
                    value = std::move(cell);
                else
                    value = cell;
            } else {
                value = cell;
            }
        } else {
            value = vexa::vb::Trim(shown);
        }
        if (f.apostrophe && value.contains(u'\''))
            value = morvconst::ApostropheToQuote(std::move(value));
    }
}

void Staging::GridRows::reserve(size_t count)
{
    m_staging.rows.reserve(m_staging.rows.size() + count);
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
