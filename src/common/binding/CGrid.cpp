/*
 * Binds the columns of a grid to one query and writes rows back one at a time. The template
 * setters cut SQL into pieces, and the Execute methods walk those pieces, joining their text with
 * bound values. ExecuteSelect opens the record set that LoadToGrid and FindRowRecord read, so it
 * has to come before them. FindRowRecord notes in m_State whether a row has a record, and
 * SaveCurrentRow chooses UPDATE or INSERT from that. Markers without a dot are resolved through
 * the linked CForm, which the grid does not own.
 */
#include "common/binding/CGrid.h"

#include "common/binding/CForm.h"
#include "common/morvconst.h"
#include "platform/db/Recordset.h"
#include "platform/vb/vb.h"

#include <limits>

using morvconst::DataLength;
using namespace SqlHelp;
using vexa::vb::VbError;

namespace {

const QString improperText = QStringLiteral("Improperly formatted SQL statement passed in.");

// A column of a record as a grid cell shows it.
QString cellText(int type, const QVariant& value)
{
    using namespace vexa::db;
    if (value.isNull())
        return {};
    switch (type) {
    case dbText:
        return value.toString();
    case dbDate: {
        const QString text = value.toString();
        // A stored text that does not read as a date is shown unchanged instead of raising an
        // error.
        return vexa::vb::IsDate(text) ? vexa::vb::Format(vexa::vb::CDateTime(text)) : text;
    }
    case dbInteger:
    case dbLong:
    case dbSingle:
        return value.typeId() == QMetaType::Double ? vexa::vb::CStr(value.toDouble()) : value.toString();
    case dbCurrency:
        return vexa::vb::Format(value.toDouble(), QStringLiteral("$##,##0.00"));
    // Column types not listed above appear as blank cells.
    default:
        return {};
    }
}

QString prefixOf(const QString& op)
{
    return QStringLiteral("CGrid.") + op + QStringLiteral(" : ERROR - ");
}

} // namespace

CGrid::CGrid(DBObj& db)
    : m_db(db)
{
}

// The DBObj is held by reference and used here, so it has to outlive the grid.
CGrid::~CGrid()
{
    if (m_rsOpen)
        m_db.CloseRecordSet(m_rs);
}

vexa::ui::BoundGrid& CGrid::grid() const
{
    if (!m_grid)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    return *m_grid;
}

// The quiet lookup: an unknown name gives nullptr, while CheckFieldExists also shows a message.
// AddField passes names on in upper case, so callers may use any case.
CGridFld* CGrid::Field(const QString& strFName) const
{
    const QString name = vexa::vb::UCase(strFName);
    for (const auto& f : m_fields) {
        if (f->FName() == name)
            return f.get();
    }
    return nullptr;
}

void CGrid::SetGrid(std::unique_ptr<vexa::ui::BoundGrid> pGrid, const QString& strGridName)
{
    m_grid = std::move(pGrid);
    m_gridName = strGridName;
}

// The pointer is borrowed, so ClearFormObj has to be called before the form goes away if the grid
// is still used. A null form also sets the flag, which is why users of the link test both members.
void CGrid::SetFormObj(CForm* pForm)
{
    m_form = pForm;
    m_formLinked = true;
}

void CGrid::ClearFormObj()
{
    if (m_formLinked) {
        m_form = nullptr;
        m_formLinked = false;
    }
}

bool CGrid::AddField(const QString& strFName, int nFType, bool bKey, int nColumn, int nDisplayType,
    std::optional<int> vSetting, std::optional<int> vLockAlso)
{
    const QString name = vexa::vb::UCase(strFName);
    if (Field(name))
        throw DuplicateKey();
    // Fields are shared pointers, so a collection copied out through GridFieldCollection refers to
    // the same field objects, and a prior value changed through one is seen through the other.
    auto f = std::make_shared<CGridFld>();
    f->SetField(name, nFType, bKey, nColumn, nDisplayType, vSetting, vLockAlso);
    m_fields.append(f);
    return false;
}

bool CGrid::CheckFieldExists(const QString& strFName)
{
    if (Field(strFName))
        return true;
    BindingMessage(NoSuchField(QStringLiteral("CGrid"), strFName));
    return false;
}

// ---- Templates -----------------------------------------------------------------------------------

bool CGrid::cut(
    const QString& op, const QString& part, CSQLCollection& pieces, CutRules::Flag flag, bool strip)
{
    CutRules r;
    r.prefix = prefixOf(op);
    r.flag = flag;
    r.stripLeading = strip;
    // A plain marker belongs to the screen, so SetFormObj has to run before a template that
    // contains one is set; otherwise this raises the object-not-set error.
    r.plainKnown = [this](const QString& name) {
        if (!m_formLinked || !m_form)
            throw VbError(vexa::vb::vbErrObjectNotSet);
        return m_form->CheckFieldExists(name);
    };
    r.dottedKnown = [this](const QString& name) { return CheckFieldExists(name); };
    bool sawGrid = false;
    if (!CutTemplate(part, pieces, r, &sawGrid))
        return false;
    // At least one dotted marker is required; a template that names screen fields alone answers
    // false after the message.
    if (!sawGrid) {
        BindingMessage(r.prefix + QStringLiteral("Setting Grid SQL that has no Grid fields!"));
        return false;
    }
    return true;
}

bool CGrid::SetSelect(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    if (!t.contains(QStringLiteral(" FROM "))) {
        BindingMessage(TwoLines(prefixOf(QStringLiteral("SetSelect")) + improperText,
            QStringLiteral("No FROM clause in the select statement")));
        return false;
    }
    const qsizetype where = t.indexOf(QStringLiteral(" WHERE "));
    // The 7 is the length of " WHERE " with both blanks. "SELECT <<G.A>> FROM T WHERE X = 1" keeps
    // "X = 1" as the condition and leaves the text before it to be cut. Values bound for an
    // earlier condition are dropped with it.
    m_selectWhere = where >= 0 ? t.mid(where + 7) : QString();
    m_selectParams.clear();
    // Pieces are numbered from 1, so the first piece added by this call is before + 1, and the
    // column count starts there.
    const int before = m_select.Count();
    const bool ok = cut(QStringLiteral("SetSelect"), where >= 0 ? t.left(where) : t, m_select,
        CutRules::Flag::EndsWithEquals, false);
    CountSelectColumns(m_select, before + 1, m_selectColumns);
    return ok;
}

bool CGrid::SetUpdate(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    const qsizetype set = t.indexOf(QStringLiteral(" SET "));
    const QString head = set >= 0 ? t.left(set) : QString();
    const QString rest = set >= 0 ? t.mid(set + 5) : QString();
    const qsizetype where = rest.indexOf(QStringLiteral(" WHERE "));
    const QString assignments = where >= 0 ? rest.left(where) : rest;
    // "UPDATE T SET A = <<G.A>> WHERE ID = 1" splits into the head "UPDATE T", the assignment "A =
    // <<G.A>>" and the condition "ID = 1". Without " SET " both parts tested here are empty, and
    // the call is refused before any member changes.
    if (DataLength(head) == 0 || DataLength(assignments) == 0) {
        BindingMessage(prefixOf(QStringLiteral("SetUpdate")) + improperText);
        return false;
    }
    m_updateHead = head + QStringLiteral(" SET ");
    m_updateWhere = where >= 0 ? rest.mid(where + 7) : QString();
    m_updateParams.clear();
    // Leading separators are stripped from the pieces because ExecuteUpdate puts its own comma
    // before each one.
    return cut(QStringLiteral("SetUpdate"), assignments, m_update, CutRules::Flag::EndsWithEquals, true);
}

bool CGrid::SetCriteria(const QString& strIn)
{
    return cut(QStringLiteral("SetCriteria"), vexa::vb::UCase(strIn), m_criteria,
        CutRules::Flag::EndsWithEquals, false);
}

bool CGrid::SetInsert(const QString& strIn)
{
    // Values in an INSERT follow a parenthesis or a comma, not an equals sign, so pieces are
    // flagged by their marker instead.
    return cut(
        QStringLiteral("SetInsert"), vexa::vb::UCase(strIn), m_insert, CutRules::Flag::HasMarker, false);
}

namespace {

// Finds the word in capitals only and keeps what follows the first one: "WHERE ID = ?" gives "ID =
// ?". A text without it is returned whole and untrimmed.
QString afterWhere(const QString& in)
{
    const QString word = QStringLiteral("WHERE ");
    const qsizetype at = in.indexOf(word);
    return at >= 0 ? vexa::vb::Trim(in.mid(at + word.size())) : in;
}

} // namespace

void CGrid::SetSelectWhere(const QString& strIn)
{
    // The empty list also discards values bound for an earlier condition.
    SetSelectWhere(strIn, {});
}

void CGrid::SetSelectWhere(const QString& strIn, const QVariantList& params)
{
    m_selectWhere = afterWhere(strIn);
    m_selectParams = params;
}

// Call this after SetUpdate, which overwrites the condition and clears its values. The values have
// to stand in the order of their placeholders.
void CGrid::SetUpdateWhere(const QString& strIn, const QVariantList& params)
{
    m_updateWhere = afterWhere(strIn);
    m_updateParams = params;
}

// The text is upper-cased, unlike a condition set through SetSelectWhere. An empty text removes
// the ordering, since ExecuteSelect then leaves the clause out.
void CGrid::SetSelectOrderBy(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    const QString word = QStringLiteral("ORDER BY ");
    const qsizetype at = t.indexOf(word);
    m_selectOrder = at >= 0 ? vexa::vb::Trim(t.mid(at + word.size())) : t;
}

void CGrid::setNumRecs(qint32)
{
    RefuseNumRecs();
}

// ---- Select and load -----------------------------------------------------------------------------

bool CGrid::ExecuteSelect()
{
    if (m_select.empty())
        return false;
    QString sql;
    for (const CSQL& p : m_select)
        sql += p.SQL();
    // Values go along only when the condition is written; without it there would be no
    // placeholders to take them.
    QVariantList params;
    if (DataLength(m_selectWhere) > 0) {
        sql += QStringLiteral(" WHERE ") + m_selectWhere;
        params = m_selectParams;
    }
    if (DataLength(m_selectOrder) > 0)
        sql += QStringLiteral(" ORDER BY ") + m_selectOrder;
    // The record set, its open flag and the record count are handed over together, and LoadToGrid
    // relies on all three agreeing.
    return OpenCounted(m_db, m_rs, m_rsOpen, m_numRecs, sql, params);
}

// Only the selector -1 fills cells. Any other value just sizes the grid and answers whether there
// are records.
bool CGrid::LoadToGrid(int nRowSelector)
{
    vexa::ui::BoundGrid& g = grid();
    g.setMaxRows(m_numRecs);
    if (!m_rsOpen || !m_rs)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    if (m_rs->RecordCount() < 1)
        return false;
    if (nRowSelector != -1)
        return true;
    // Rows are counted in 16 bits.
    if (m_rs->RecordCount() > std::numeric_limits<qint16>::max())
        throw VbError(vexa::vb::vbErrOverflow);
    m_rs->MoveFirst();
    for (int row = 1; !m_rs->Eof(); ++row, m_rs->MoveNext()) {
        g.setRow(row);
        for (int i = 1; i <= m_selectColumns; ++i) {
            // Record columns count from 0 and pieces from 1, so piece i takes column i - 1. The
            // markers therefore have to stand in the same order as the selected columns.
            vexa::db::Field column = m_rs->Fields(i - 1);
            const QString text = cellText(column.Type(), column.Value());
            CGridFld* f = Field(m_select.Item(i).FName());
            if (!f)
                throw VbError(vexa::vb::vbErrInvalidCall);
            f->PutData(g, text);
            // Prior values are taken from row 1 alone, matching the record set, which is moved
            // back to its first record after the loop.
            if (row == 1)
                f->setPriorValue(text);
        }
    }
    m_rs->MoveFirst();
    return true;
}

void CGrid::PutDataToGrid(const QString& strFName, const QString& strData, qint32 nRow)
{
    CGridFld* f = Field(strFName);
    if (!f || !m_grid)
        return;
    // The current row is put back afterwards, even when the write raises a VbError, so a caller
    // working through another row is not disturbed.
    const int saved = m_grid->Row();
    try {
        m_grid->setRow(nRow);
        f->PutData(*m_grid, strData);
    } catch (const VbError&) {
        // Nothing written; the caller goes on.
    }
    m_grid->setRow(saved);
}

void CGrid::ClearGrid()
{
    vexa::ui::BoundGrid& g = grid();
    g.setRow(1);
    g.setRow2(g.MaxRows());
    g.setBlockMode(true);
    const int cols = g.MaxCols();
    // Clears one column at a time over all rows, because the cell type read after selecting the
    // column decides whether the button text or the cell text is emptied.
    for (int c = 1; c <= cols; ++c) {
        g.setCol(c);
        g.setCol2(c);
        if (g.CellType() == vexa::ui::BoundGrid::buttonCell)
            g.setTypeButtonText(QString());
        else
            g.setText(QString());
    }
    // Block mode has to end here, or later writes meant for one cell would still address the
    // block.
    g.setBlockMode(false);
}

// ---- Finding a row's record ----------------------------------------------------------------------

bool CGrid::SetNewRow(qint32 nRow, qint32 nColumn)
{
    if (nRow < 1)
        return true;
    // The answer is not needed, because m_State already tells SaveCurrentRow what was found. The
    // search also sets the grid's row, so the cell is selected after it.
    FindRowRecord(nRow);
    vexa::ui::BoundGrid& g = grid();
    g.setRow(nRow);
    g.setCol(nColumn);
    g.setAction(0);
    return true;
}

bool CGrid::FindRowRecord(qint32 nRow)
{
    // Without criteria m_State stays as it is, which on a new grid means SaveCurrentRow updates.
    if (m_criteria.empty())
        return false;
    vexa::ui::BoundGrid& g = grid();
    g.setRow(nRow);
    // A record set finds by condition text: cell values go in as SQLite reads them, tested and
    // quoted through the one helper.
    QString condition;
    for (const CSQL& p : m_criteria) {
        // Each piece is looked up as a grid column, so a criteria marker naming only a screen
        // field raises an error here, although updates and inserts accept one.
        CGridFld* f = Field(p.FName());
        if (!f)
            throw VbError(vexa::vb::vbErrInvalidCall);
        condition += p.SQL() + f->GetDataValue(g).condition;
    }
    if (DataLength(condition) < 1)
        return false;
    if (!m_rsOpen || !m_rs)
        throw VbError(vexa::vb::vbErrObjectNotSet);
    if (!m_rs->FindFirst(condition)) {
        for (const auto& f : m_fields)
            f->ClearPriorValue();
        // State 2 marks a row without a record, so the next SaveCurrentRow inserts it. The prior
        // values are emptied because no stored record stands behind them.
        m_State = 2;
        return false;
    }
    for (const auto& f : m_fields)
        f->ResetPriorValue(g);
    m_State = 1;
    return true;
}

// ---- Writing a row -------------------------------------------------------------------------------

std::optional<SqlValue> CGrid::GridValue(const QString& strFName, bool& bKey)
{
    // Reads the grid's current row, so the caller has to set the row first. When nothing is
    // returned, bKey keeps the caller's value.
    CGridFld* f = Field(strFName);
    if (!f || !m_grid)
        return std::nullopt;
    bKey = f->Key();
    return f->GetDataValue(*m_grid);
}

QString CGrid::GetGridData(const QString& strFName, bool& bGotIt, bool& bKey)
{
    bGotIt = false;
    try {
        const std::optional<SqlValue> v = GridValue(strFName, bKey);
        if (!v)
            return {};
        bGotIt = true;
        return v->text;
    } catch (const VbError&) {
        bGotIt = false;
        return {};
    }
}

QString CGrid::GetFormData(const QString& strFName, bool& bGotIt, bool& bKey)
{
    if (!m_formLinked || !m_form)
        return {};
    return m_form->GetFormData(strFName, bGotIt, bKey);
}

// A piece with a grid name came from a dotted marker and takes its value from the current row; any
// other asks the linked form. No value means an unknown name or a missing grid or form.
std::optional<SqlValue> CGrid::pieceValue(const CSQL& piece, bool& key)
{
    if (!piece.GridName().isEmpty())
        return GridValue(piece.FName(), key);
    if (!m_formLinked || !m_form)
        return std::nullopt;
    return m_form->FormValue(piece.FName(), key);
}

bool CGrid::ExecuteUpdate(qint32 nRow)
{
    // A grid whose window is gone writes nothing.
    if (!grid().alive())
        return false;
    grid().setRow(nRow);
    if (m_update.empty())
        return false;
    QString list;
    QVariantList params;
    for (const CSQL& p : m_update) {
        // A piece without a field is fixed SQL and is copied as it stands.
        if (!p.Insert()) {
            list += QStringLiteral(", ") + p.SQL();
            continue;
        }
        bool key = false;
        const std::optional<SqlValue> v = pieceValue(p, key);
        if (!v) {
            BindingMessage(FieldNotFound(
                QStringLiteral("CGrid.ExecuteUpdate: Got a field in the select clause and there is no "
                               "field information for that field."),
                p.FName()));
            return false;
        }
        // Only screen fields are skipped when empty; an empty cell is still written, so clearing a
        // cell reaches its column.
        if (p.GridName().isEmpty() && DataLength(v->text) == 0) {
            // An empty screen key runs nothing; an empty screen field keeps its column.
            if (key)
                return false;
            continue;
        }
        list += QStringLiteral(", ") + p.SQL() + u'?';
        params << v->param;
    }
    // If every assignment was skipped there is nothing to set, so no statement is run.
    if (list.isEmpty())
        return false;
    bool comma = false;
    // Each assignment was added with a comma in front, so ", A = ?, B = ?" has to become "A = ?, B
    // = ?". The WHERE is written in every case, so a condition must have been set beforehand.
    const QString sql = m_updateHead + u' ' + morvconst::StripLeadingSeparators(list, comma)
        + QStringLiteral(" WHERE ") + m_updateWhere;
    // Placeholders are filled by position: the assignments come first in the text, so their values
    // precede those of the condition. Execute's answer is negated to give this method's success.
    return !m_db.Execute(sql, QStringLiteral("CGrid.ExecuteUpdate"), params + m_updateParams);
}

bool CGrid::ExecuteInsert(qint32 nRow)
{
    // A grid whose window is gone writes nothing.
    if (!grid().alive())
        return false;
    grid().setRow(nRow);
    if (m_insert.empty())
        return false;
    QString sql;
    QVariantList params;
    for (const CSQL& p : m_insert) {
        sql += p.SQL();
        if (!p.Insert())
            continue;
        bool key = false;
        const std::optional<SqlValue> v = pieceValue(p, key);
        if (!v) {
            BindingMessage(FieldNotFound(
                QStringLiteral("CGrid.ExecuteInsert: Got a field in the select clause and there is no "
                               "field information for that field."),
                p.FName()));
            return false;
        }
        // An empty screen field is still bound here, unlike in ExecuteUpdate, because the column
        // list is fixed text and the number of values has to match it.
        sql += u'?';
        params << v->param;
    }
    return !m_db.Execute(sql, QStringLiteral("CGrid.ExecuteInsert"), params);
}

// m_State describes the row last searched by SetNewRow, not nRow, so SetNewRow has to be called
// for the same row first.
bool CGrid::SaveCurrentRow(qint32 nRow)
{
    switch (m_State) {
    case 1:
        return ExecuteUpdate(nRow);
    case 2: {
        m_State = 1;
        const bool ok = ExecuteInsert(nRow);
        // The select runs again so that the record set includes the new record and a later search
        // can find it. The method answers for the insert, not for this refresh.
        ExecuteSelect();
        return ok;
    }
    default:
        BindingMessage(QStringLiteral("CGrid.SaveCurrentRow: m_State has an invalid value!"));
        return false;
    }
}
