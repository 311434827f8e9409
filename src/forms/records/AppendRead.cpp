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

// Whether a row holds a value in the first `columns` columns: a text, or a formula without its value
// (`formulas`, as Sheet::uncalculatedColumns gives them), which stands for one.
bool holdsValue(const QStringList& texts, const std::vector<int>& formulas)
{
    return !formulas.empty()
        || std::any_of(texts.cbegin(), texts.cend(), [](const QString& t) { return !t.isEmpty(); });
}

// The judgement of the sheet's rows, by the places of the form's columns in the append group.
SheetRowJudge sheetJudge(const FormDescriptor& form)
{
    const auto& columns = form.appendGroup.columns;
    return SheetRowJudge::of(form, [&columns](const QString& name) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (name.compare(QLatin1String(columns[i].name), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    });
}

// What a sheet row is, its cells' formulas given by their sheet columns (from 1).
SheetRowKind kindOf(const SheetRowJudge& judge, const QStringList& texts, const std::vector<int>& formulas)
{
    if (formulas.empty())
        return judge.kind(texts);
    std::vector<int> at;
    for (const int column : formulas)
        at.push_back(column - 1);
    return judge.kind(texts, at);
}

// The forms from the row `from` to the sheet's last: forms a record count left out (a row without a TIN
// or a stray cell is none). Only the rows that hold cells are looked at.
int formsBelow(const vexa::wb::Sheet& sheet, int from, int columns, const SheetRowJudge& judge)
{
    int forms = 0;
    QStringList texts;
    std::vector<int> formulas;
    for (int r = sheet.nextRow(from - 1); r != 0; r = sheet.nextRow(r)) {
        sheet.rowTexts(r, columns, texts);
        sheet.uncalculatedColumns(r, columns, formulas);
        for (QString& t : texts)
            t = t.trimmed();
        if (holdsValue(texts, formulas) && kindOf(judge, texts, formulas) == SheetRowKind::Form)
            ++forms;
    }
    return forms;
}

// Why a grid cannot take a row of a formula without its value in the form's sheet column `column`.
QString formulaFault(const vexa::wb::Sheet& sheet, int row, int column, const FormDescriptor& form)
{
    return u"Row %1 of the sheet \"%2\" holds a formula without its value in the column \"%3\": open and "
           "save the workbook in a spreadsheet program, then import it again."_s.arg(QString::number(row),
               sheet.name(), QString::fromUtf8(form.appendGroup.columns[size_t(column - 1)].heading));
}

} // namespace

ImportResult FormAppend::read(ImportContext& context, StagedGrid& grid) const
{
    grid.clear();
    // The grid keeps texts only: a row with a formula without its value, which the staged rows refuse
    // with a note, cannot go that way and refuses the workbook, naming the cell.
    QString formula;
    const ImportResult result = readRows(
        context, [&grid](size_t count) { grid.reserve(count); },
        [&grid, &formula](QStringList& row, const std::vector<int>& formulas, const QString& fault, int) {
            if (formulas.empty())
                grid.push_back(std::move(row));
            else if (formula.isEmpty())
                formula = fault;
        });
    if (result.done() && !formula.isEmpty())
        return ImportResult::failed(formula);
    if (!result.done())
        grid.clear();
    return result;
}

ImportResult FormAppend::readRows(
    ImportContext& context, const std::function<void(size_t)>& expect, const RowTaker& take) const
{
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
        const SheetRowJudge judge = sheetJudge(m_form);
        std::vector<bool> amount;
        for (const ImportColumn& c : m_form.appendGroup.columns)
            amount.push_back(c.kind == Kind::Amount);
        const int last
            = everyRow ? sheet.rowCount() : std::min<qint64>(qint64(context.rowCount) + 1, sheet.rowCount());
        // (room for the rows that hold cells, never for a far row a stray cell names)
        expect(size_t(std::clamp(last - 1, 0, sheet.filledRowCount())));
        // The rows holding a value: the forms, and the rows without a TIN that the clean-up names.
        int forms = 0;
        int withoutTin = 0;
        QStringList row;
        std::vector<int> formulas;
        // Only the rows that hold cells are read. A row without a value in the form's columns is no
        // form and is passed over, wherever it stands: a sheet whose last cell stands on its last row
        // (1,048,576) costs what its forms cost.
        int reached = 1;
        for (int r = sheet.nextRow(1); r != 0 && r <= last; r = sheet.nextRow(r)) {
            reached = r;
            // An amount cell reads as its number's value, whole (its format may round it or leave out
            // its cents, and a number too large for the format shows cut), anything else as shown.
            sheet.rowTexts(r, columns, row, amount);
            sheet.uncalculatedColumns(r, columns, formulas);
            if (holdsValue(row, formulas)) {
                // (judged before `take` may move the cells out)
                const SheetRowKind kind = everyRow ? kindOf(judge, row, formulas) : SheetRowKind::Form;
                forms += kind == SheetRowKind::Form;
                withoutTin += kind == SheetRowKind::WithoutTin;
                take(row, formulas,
                    formulas.empty() ? QString() : formulaFault(sheet, r, formulas.front(), m_form), r);
            }
            if (!context.reportRead(r - 1, r == last))
                return ImportResult::cancelled();
        }
        if (reached < last && !context.reportRead(last - 1, true))
            return ImportResult::cancelled();
        if (everyRow) {
            if (forms > context.rowCount)
                context.notices << moreRowsNotice(
                    forms, context.rowCount, withoutTin, m_form.appendRules.tin.word);
        } else if (const int below = formsBelow(sheet, last + 1, columns, judge); below > 0) {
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
        // A cell of spaces alone (a no-break space among them) is blank.
        if (!shown.isEmpty() && shown.front().unicode() > 0x7F && blankCell(shown))
            continue;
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
        } else if (QString trimmed = vexa::vb::Trim(shown); !blankCell(trimmed)) {
            value = std::move(trimmed);
        }
        if (f.apostrophe && value.contains(u'\''))
            value = morvconst::ApostropheToQuote(std::move(value));
    }
}

void Staging::GridRows::reserve(size_t count)
{
    m_staging.rows.reserve(m_staging.rows.size() + count);
}

void Staging::GridRows::add(QStringList& cells, const std::vector<int>& formulas, int sheetRow)
{
    put(cells);
    Row& row = m_staging.rows.back();
    row.sheetRow = sheetRow;
    if (formulas.empty())
        return;
    for (const int column : formulas)
        for (const Filled& f : m_filled)
            if (f.position == column - 1)
                row.formulas.push_back(int(f.staged));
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
