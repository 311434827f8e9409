/*
 * Reads and writes the cell where a field's column meets the grid's current row. Until a display
 * type is set, by SetField or its own setter, cells are neither read nor written. A read for SQL
 * takes the cell's text by display type, tests it against the field type and then shapes it, while
 * GetData hands the text over untested.
 */
#include "common/binding/CGridFld.h"

#include "common/binding/CFormFld.h"
#include "platform/db/TableDef.h"

#include <limits>

using namespace SqlHelp;

namespace {

// Moves to the field's column for one operation and back to the column the caller left.
class AtColumn {
public:
    AtColumn(vexa::ui::BoundGrid& grid, int column)
        : m_grid(grid)
        , m_saved(grid.Col())
    {
        grid.setCol(column);
    }
    // Runs on every way out of the scope, a throw included, and also undoes the second column move
    // PutData makes for its extra lock.
    ~AtColumn() { m_grid.setCol(m_saved); }
    AtColumn(const AtColumn&) = delete;
    AtColumn& operator=(const AtColumn&) = delete;

private:
    vexa::ui::BoundGrid& m_grid;
    int m_saved;
};

qint32 checked16(qint32 value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw vexa::vb::VbError(vexa::vb::vbErrOverflow);
    return value;
}

} // namespace

void CGridFld::SetField(const QString& strFName, int nFType, bool bKey, int nColumn, int nDisplayType,
    std::optional<int> vSetting, std::optional<int> vLockAlso)
{
    m_name = strFName;
    m_ftype = nFType;
    m_key = bKey;
    m_column = nColumn;
    m_display = nDisplayType;
    m_lockSetting = vSetting.value_or(0);
    m_lockAlso = vLockAlso.value_or(-1);
}

SqlValue CGridFld::GetDataValue(vexa::ui::BoundGrid& grid) const
{
    QString raw;
    {
        AtColumn at(grid, m_column);
        switch (m_display) {
        case DTEXT:
            raw = grid.text();
            break;
        case DBUTTON:
            raw = grid.TypeButtonText();
            break;
        case GROWNUMBER:
            raw = QString::number(grid.Row());
            break;
        default:
            break; // a check-box cell gives no text
        }
    }
    // A cell that fails its type's test goes on as empty: "12a" in a number column ends as NULL,
    // "abc" in a money column as 0.00.
    raw = TestedValue(raw, m_ftype);
    switch (m_ftype) {
    case ftText:
        return TextValue(raw);
    case ftDate:
        return DateValue(raw);
    case ftMoney:
        return MoneyValue(raw, QStringLiteral("0.00"));
    default:
        return PlainValue(raw, QStringLiteral("NULL"));
    }
}

QString CGridFld::GetData(vexa::ui::BoundGrid& grid) const
{
    AtColumn at(grid, m_column);
    switch (m_display) {
    case DTEXT:
    case GCHECK:
        return grid.text();
    case DBUTTON:
        return grid.TypeButtonText();
    default:
        return {};
    }
}

void CGridFld::PutData(vexa::ui::BoundGrid& grid, const QString& value)
{
    AtColumn at(grid, m_column);
    switch (m_display) {
    case DTEXT:
        grid.setText(value);
        break;
    case DBUTTON:
        grid.setTypeButtonText(value);
        break;
    case GCHECK: {
        // Just the exact text "0" clears the box; an empty value ticks it.
        const bool ticked = value != u"0";
        grid.setText(ticked ? QStringLiteral("x") : QString());
        // -1 locks in both states, -3 when ticked, -2 when cleared; any other setting unlocks.
        // With -3, "1" shows x and locks, "0" blanks the cell and unlocks.
        const bool lock = m_lockSetting == -1 || (ticked ? m_lockSetting == -3 : m_lockSetting == -2);
        if (lock) {
            grid.setLock(true);
            if (m_lockAlso > 0) {
                grid.setCol(m_lockAlso);
                grid.setLock(true);
            }
        } else {
            grid.setLock(false);
        }
        break;
    }
    default:
        break;
    }
}

QString CGridFld::PriorValue() const
{
    return m_ftype == ftText ? vexa::db::quoteText(m_prior) : m_prior;
}

bool CGridFld::ResetPriorValue(vexa::ui::BoundGrid& grid)
{
    // Goes through GetData, so a GROWNUMBER column keeps an empty text here.
    m_prior = GetData(grid);
    return true;
}

void CGridFld::setDisplayType(qint32 value)
{
    // checked16 throws before the assignment, so a refused value leaves the old one standing.
    m_display = checked16(value);
}

void CGridFld::setColumn(qint32 value)
{
    m_column = checked16(value);
}
