/*
 * Ties a set of named fields to SQL templates and one record set. Fields are registered first,
 * because the template setters check the names in the << >> markers against them, or against an
 * attached grid, while cutting the text into pieces. ExecuteSelect joins the pieces and opens the
 * record set, LoadToForm copies its current row into the fields, and the update, insert and delete
 * calls rebuild their statements with a ? for a marker and the value as a parameter. Conditions
 * are kept apart from the pieces, with parameters of their own, and go in last. SaveCurrentRow
 * picks update or insert by m_State.
 */
#include "common/binding/CForm.h"

#include "common/binding/CGrid.h"
#include "common/morvconst.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"

using morvconst::DataLength;
using namespace SqlHelp;
using vexa::vb::VbError;

namespace {

const QString improperText = QStringLiteral("Improperly formatted SQL statement passed in.");

// The condition of SetSelectWhere and its twins: what follows a "WHERE " (capitals), leading
// blanks dropped, up to a second one; otherwise the whole text.
QString conditionOf(const QString& in)
{
    // The blank is part of the word. "WHERE   ID=1 WHERE X=2" loses its first six characters, then
    // the two blanks left over, and is cut at the second word (position 5), which gives "ID=1 "
    // with its trailing blank.
    const QString word = QStringLiteral("WHERE ");
    const qsizetype at = in.indexOf(word);
    if (at < 0)
        return in;
    QString rest = vexa::vb::LTrim(in.mid(at + word.size()));
    const qsizetype second = rest.indexOf(word);
    return second >= 0 ? rest.left(second) : rest;
}

// The text after the first `word` up to a second one; empty when the word is absent.
QString afterWord(const QString& text, const QString& word)
{
    // Callers pass the word with a blank on both sides, so a name that merely ends in it, such as
    // SOMEWHERE, does not split the text.
    const qsizetype at = text.indexOf(word);
    if (at < 0)
        return {};
    const QString rest = text.mid(at + word.size());
    const qsizetype second = rest.indexOf(word);
    return second >= 0 ? rest.left(second) : rest;
}

// The counterpart of afterWord: without the word the whole text comes back, so a template that has
// no WHERE is cut as it stands and its condition stays empty.
QString beforeWord(const QString& text, const QString& word)
{
    const qsizetype at = text.indexOf(word);
    return at >= 0 ? text.left(at) : text;
}

// A column of the current record as the controls show it.
QString columnText(int type, const QVariant& value)
{
    using namespace vexa::db;
    const bool null = value.isNull();
    switch (type) {
    case dbDate: {
        if (null)
            return {};
        const QString text = value.toString();
        // Text that does not read as a date is shown as stored rather than dropped, so the user
        // still sees what the column holds.
        return vexa::vb::IsDate(text) ? vexa::vb::Format(vexa::vb::CDateTime(text)) : text;
    }
    case dbBoolean:
        if (null)
            return {};
        // A text value that is not a number cannot be judged as zero or not, so it is shown as it
        // is. Any nonzero number counts as true: 1 and -1 both give "True", 0 gives "False".
        if (value.typeId() == QMetaType::QString && !vexa::vb::IsNumeric(value.toString()))
            return value.toString();
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbBigInt:
    case dbSingle:
        if (null)
            return {};
        if (value.typeId() == QMetaType::Double)
            return vexa::vb::CStr(value.toDouble());
        return value.toString();
    // The one type here whose null is not shown as empty: a missing double reads "0.00", while a
    // null currency below stays blank.
    case dbDouble:
        if (null)
            return QStringLiteral("0.00");
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        return vexa::vb::CStr(value.toDouble());
    case dbCurrency:
        if (null)
            return {};
        if (value.typeId() == QMetaType::QString && !vexa::vb::IsNumeric(value.toString()))
            return value.toString();
        return vexa::vb::Format(value.toDouble(), QStringLiteral("$##,##0.00"));
    // Binary content has no text form for a control, so the field is given an empty text.
    case dbBinary:
    case dbLongBinary:
        return {};
    default:
        return null ? QString() : value.toString(); // text and memo
    }
}

} // namespace

CForm::CForm(DBObj& db)
    : m_db(db)
{
}

// The record set is closed through m_db, so the database object must still be alive when the form
// goes.
CForm::~CForm()
{
    if (m_rsOpen)
        m_db.CloseRecordSet(m_rs);
}

// ---- Registration and templates ------------------------------------------------------------------

bool CForm::AddField(const QString& strFName, double nFType, bool bKey, double nDisplayType,
    std::unique_ptr<vexa::ui::BoundControl> pControl, const std::optional<QString>& vTrue,
    const std::optional<QString>& vFalse)
{
    const QString name = vexa::vb::UCase(strFName);
    // Names are kept in capitals, so "Ssn" and "SSN" are the same field and the second one throws
    // before anything is stored. That exception is the sign of a duplicate; the return value is
    // false for a field that was added.
    if (m_byName.contains(name))
        throw DuplicateKey();
    auto field = std::make_unique<CFormFld>();
    // vFalse counts only together with vTrue: without a true value the field is set up by the
    // shorter form and vFalse is ignored.
    if (vTrue)
        field->SetField(name, nFType, bKey, nDisplayType, std::move(pControl), vTrue, vFalse);
    else
        field->SetField(name, nFType, bKey, nDisplayType, std::move(pControl));
    // The map holds a plain pointer to a field that m_fields owns. The field lives on the heap, so
    // its address stays good while m_fields grows; taking a field out of m_fields would mean
    // taking it out of the map too.
    m_byName.insert(name, field.get());
    m_fields.push_back(std::move(field));
    return false;
}

CFormFld* CForm::Field(const QString& strFName) const
{
    return m_byName.value(vexa::vb::UCase(strFName));
}

// Used while templates are cut, so an unknown marker name is reported when the template is set and
// not first when the statement runs.
bool CForm::CheckFieldExists(const QString& strField)
{
    if (Field(strField))
        return true;
    BindingMessage(NoSuchField(QStringLiteral("CForm"), strField));
    return false;
}

// Builds the checks for one template. A plain name must be a field of this form. A dotted name is
// looked up in this form when ownDotted is set (criteria and insert values), otherwise in the
// attached grid, which therefore has to be attached before such a template is set. The checks hold
// `this`, so the rules must not outlive the form.
CutRules CForm::rules(const QString& op, CutRules::Flag flag, bool ownDotted)
{
    CutRules r;
    r.prefix = QStringLiteral("CForm.") + op + QStringLiteral(" : ERROR - ");
    r.flag = flag;
    r.plainKnown = [this](const QString& name) { return CheckFieldExists(name); };
    if (ownDotted)
        r.dottedKnown = [this](const QString& name) { return CheckFieldExists(name); };
    else
        r.dottedKnown = [this](const QString& name) {
            return m_gridAttached && m_grid && m_grid->CheckFieldExists(name);
        };
    return r;
}

bool CForm::SetSelect(const QString& strIn)
{
    // Capitals make the keyword searches and the field names match however the template was typed.
    // They reach quoted literals as well, so a value whose case matters belongs in SetSelectWhere,
    // which keeps the text as given.
    const QString t = vexa::vb::UCase(strIn);
    if (!t.contains(QStringLiteral(" FROM "))) {
        BindingMessage(TwoLines(QStringLiteral("CForm.SetSelect : ERROR - ") + improperText,
            QStringLiteral("No FROM clause in the select statement")));
        return false;
    }
    // The condition is stored whole and never cut, so a marker in it is not replaced. A condition
    // from the template has no parameters, hence the list of an earlier SetSelectWhere is dropped.
    m_selectWhere = afterWord(t, QStringLiteral(" WHERE "));
    m_selectParams.clear();
    // The count is taken before cutting so that CountSelectColumns starts at the first piece this
    // call adds: with 0 pieces before, at piece 1, since pieces are numbered from 1.
    const int before = m_select.Count();
    const bool ok = CutTemplate(beforeWord(t, QStringLiteral(" WHERE ")), m_select,
        rules(QStringLiteral("SetSelect"), CutRules::Flag::None, false));
    // The piece that holds the FROM clause follows the select list's markers.
    CountSelectColumns(m_select, before + 1, m_selectColumns);
    return ok;
}

bool CForm::SetUpdate(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    const QString prefix = QStringLiteral("CForm.SetUpdate : ERROR - ");
    const qsizetype set = t.indexOf(QStringLiteral(" SET "));
    const QString head = set >= 0 ? t.left(set) : t;
    // " SET " is five characters long. "UPDATE T SET A=<<X>> WHERE B=1" has it at 8, which gives
    // the head "UPDATE T", the assignments "A=<<X>>" and the condition "B=1".
    const QString afterSet = set >= 0 ? t.mid(set + 5) : QString();
    const QString assignments = beforeWord(afterSet, QStringLiteral(" WHERE "));
    if (DataLength(head) == 0 || DataLength(assignments) == 0) {
        BindingMessage(prefix + improperText);
        return false;
    }
    m_updateHead = head + QStringLiteral(" SET ");
    m_updateWhere = afterWord(afterSet, QStringLiteral(" WHERE "));
    m_updateParams.clear();
    CutRules r = rules(QStringLiteral("SetUpdate"), CutRules::Flag::EndsWithEquals, false);
    // Separators are stripped from the pieces here because ExecuteUpdate puts its own comma before
    // each assignment it keeps, and it may leave some out.
    r.stripLeading = true;
    return CutTemplate(assignments, m_update, r);
}

bool CForm::SetDelete(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    if (!t.contains(QStringLiteral(" FROM "))) {
        BindingMessage(TwoLines(QStringLiteral("CForm.SetDelete : ERROR - ") + improperText,
            QStringLiteral("No FROM clause in the delete statement")));
        return false;
    }
    m_deleteWhere = afterWord(t, QStringLiteral(" WHERE "));
    m_deleteParams.clear();
    return CutTemplate(beforeWord(t, QStringLiteral(" WHERE ")), m_delete,
        rules(QStringLiteral("SetDelete"), CutRules::Flag::EndsWithEquals, false));
}

// The whole text is cut, with no WHERE split off. RepositionRecordset later joins each piece with
// the value of the field it names.
bool CForm::SetCriteria(const QString& strIn)
{
    return CutTemplate(vexa::vb::UCase(strIn), m_criteria,
        rules(QStringLiteral("SetCriteria"), CutRules::Flag::EndsWithEquals, true));
}

bool CForm::SetInsert(const QString& strIn)
{
    const QString t = vexa::vb::UCase(strIn);
    const QString prefix = QStringLiteral("CForm.SetInsert : ERROR - ");
    if (!t.contains(QStringLiteral(" VALUES "))) {
        if (t.contains(QStringLiteral(" SELECT "))) {
            // Kind 2 marks an insert fed by a SELECT, kind 1 a VALUES list; ExecuteInsert runs
            // kind 1 only.
            m_insertKind = 2;
            BindingMessage(prefix + QStringLiteral("Sorry - We don't support select based inserts yet!"));
        } else {
            BindingMessage(prefix + improperText);
        }
        return false;
    }
    m_insertKind = 1;
    const qsizetype open = t.indexOf(u'(');
    const QString head = open >= 0 ? t.left(open) : t;
    if (DataLength(head) == 0) {
        BindingMessage(prefix + improperText);
        return false;
    }
    m_insertHead = head + u'(';
    const QString rest = open >= 0 ? t.mid(open + 1) : QString();
    // The column list ends at the first closing parenthesis and the values end at theirs, and both
    // are then split at commas without regard to quotes. A literal in the template must therefore
    // hold neither a comma nor a parenthesis.
    const qsizetype close = rest.indexOf(u')');
    const QString columns = close >= 0 ? rest.left(close) : rest;
    if (DataLength(columns) == 0) {
        BindingMessage(prefix + improperText);
        return false;
    }
    m_insertMiddle = QStringLiteral(") VALUES (");
    QString values;
    if (close >= 0) {
        const QString after = rest.mid(close + 1);
        const qsizetype vOpen = after.indexOf(u'(');
        if (vOpen >= 0) {
            values = after.mid(vOpen + 1);
            const qsizetype vClose = values.indexOf(u')');
            if (vClose >= 0)
                values = values.left(vClose);
        }
    }

    int seq = 1;
    // An empty entry ends the list: "A,,B" yields only A. The values below stop in the same way,
    // and the two lists are paired by position when the insert runs.
    for (const QString& c : columns.split(u',')) {
        const QString column = vexa::vb::LTrim(c);
        if (DataLength(column) == 0)
            break;
        CSQL piece;
        piece.AddData(column, false, QString(), QString(), QString::number(seq++));
        m_insertColumns.Add(piece);
    }

    QList<CString> kept;
    for (const QString& v : values.split(u',')) {
        CString value;
        value.setStr(vexa::vb::Trim(v));
        if (DataLength(value.str()) == 0)
            break;
        kept.append(value);
    }
    if (kept.isEmpty()) {
        BindingMessage(prefix + improperText + QStringLiteral(" No values list."));
        return false;
    }

    // A value's marker names a field of this form, with or without a grid's name before a dot.
    const CutRules valueRules = rules(QStringLiteral("SetInsert"), CutRules::Flag::None, true);
    seq = 1;
    // For "(1, <<X>>)" the first value is stored as the literal 1 and the second as a piece that
    // names field X.
    for (const CString& value : kept) {
        const QString v = value.str();
        CSQL piece;
        const qsizetype marker = v.indexOf(QStringLiteral("<<"));
        if (marker < 0) {
            piece.AddData(v, false, QString(), QString(), QString::number(seq++));
            m_insertValues.Add(piece);
            continue;
        }
        const qsizetype end = v.indexOf(QStringLiteral(">>"), marker + 2);
        // A marker without its closing >> takes the rest of the value as its name. Text after the
        // >> is not kept, and ExecuteInsert writes a bare ? for a marked value, so quotes around a
        // marker in the template do no harm.
        QString name = vexa::vb::Trim(end >= 0 ? v.mid(marker + 2, end - marker - 2) : v.mid(marker + 2));
        QString gridName;
        if (!CheckMarkerName(name, gridName, valueRules))
            return false;
        piece.AddData(v.left(marker), true, gridName, name, QString::number(seq++));
        m_insertValues.Add(piece);
    }
    return true;
}

void CForm::SetSelectWhere(const QString& strIn)
{
    // Going through the other overload with an empty list also clears the parameters of an earlier
    // condition, which would no longer match the question marks in the new one.
    SetSelectWhere(strIn, {});
}

void CForm::SetSelectWhere(const QString& strIn, const QVariantList& params)
{
    // The text is not put in capitals here, so only WHERE typed in capitals is recognised and cut
    // off, and literals keep their case.
    m_selectWhere = conditionOf(strIn);
    m_selectParams = params;
}

void CForm::SetDeleteWhere(const QString& strIn)
{
    SetDeleteWhere(strIn, {});
}

void CForm::SetDeleteWhere(const QString& strIn, const QVariantList& params)
{
    m_deleteWhere = conditionOf(strIn);
    m_deleteParams = params;
}

void CForm::SetUpdateWhere(const QString& strIn)
{
    SetUpdateWhere(strIn, {});
}

void CForm::SetUpdateWhere(const QString& strIn, const QVariantList& params)
{
    // Capitals come first, so the word is found however it was typed. Quoted text changes with it,
    // which makes params the place for a value whose case matters.
    m_updateWhere = conditionOf(vexa::vb::UCase(strIn));
    m_updateParams = params;
}

// ---- Reading and writing fields ------------------------------------------------------------------

void CForm::PutDataToForm(const QString& strFName, const QString& strData)
{
    // A name the form does not know is passed over without a message, so a caller may offer data
    // for fields this form lacks.
    if (CFormFld* f = Field(strFName))
        f->PutData(strData);
}

void CForm::SetImageName(const QString& strFName, const QString& strImageName)
{
    if (CFormFld* f = Field(strFName))
        f->SetImageName(strImageName);
}

// The form's lookup behind the statements. An empty optional means that no such field exists, and
// bKey is then left untouched; a field that exists but is blank still returns a value.
std::optional<SqlValue> CForm::FormValue(const QString& strFName, bool& bKey) const
{
    const CFormFld* f = Field(strFName);
    if (!f)
        return std::nullopt;
    bKey = f->Key();
    return f->GetDataValue();
}

std::optional<SqlValue> CForm::gridValue(const QString& name, bool& key) const
{
    if (!m_gridAttached || !m_grid)
        return std::nullopt;
    return m_grid->GridValue(name, key);
}

QString CForm::GetFormData(const QString& strFName, bool& bGotIt, bool& bKey)
{
    bGotIt = false;
    const std::optional<SqlValue> v = FormValue(strFName, bKey);
    if (!v)
        return {};
    bGotIt = true;
    return v->text;
}

// Returns the field's plain data, where GetFormData returns the text made for SQL; the flags work
// alike in both.
QString CForm::GetFormDataNonSQL(const QString& strFName, bool& bGotIt, bool& bKey)
{
    bGotIt = false;
    const CFormFld* f = Field(strFName);
    if (!f)
        return {};
    bKey = f->Key();
    bGotIt = true;
    return f->GetData();
}

QString CForm::GetGridData(const QString& strFName, bool& bGotIt, bool& bKey)
{
    if (!m_gridAttached || !m_grid)
        return {};
    return m_grid->GetGridData(strFName, bGotIt, bKey);
}

void CForm::SetGridObj(CGrid* pGridObj)
{
    m_grid = pGridObj;
    // The flag is set even for a null grid, which is why the lookups test both the flag and the
    // pointer.
    m_gridAttached = true;
}

void CForm::ClearGridObj()
{
    if (m_gridAttached) {
        m_grid = nullptr;
        m_gridAttached = false;
    }
}

void CForm::ClearFields()
{
    // Only the shown data is emptied: the fields stay registered, and the prior values that
    // LoadToForm recorded are not set here.
    for (const auto& f : m_fields)
        f->PutData(QString());
}

// The count belongs to the select, where OpenCounted is handed m_numRecs, so setting it from
// outside is refused.
void CForm::setNumRecs(qint32)
{
    RefuseNumRecs();
}

// ---- Select and load -----------------------------------------------------------------------------

bool CForm::ExecuteSelect()
{
    // Without a template there is nothing to run, and the caller gets false with no message.
    if (m_select.empty())
        return false;
    QString sql;
    for (const CSQL& p : m_select)
        sql += p.SQL();
    QVariantList params;
    // The parameters go along only with their condition; without it the statement has no question
    // marks for them to fill.
    if (DataLength(m_selectWhere) >= 1) {
        sql += QStringLiteral(" WHERE ") + m_selectWhere;
        params = m_selectParams;
    }
    return OpenCounted(m_db, m_rs, m_rsOpen, m_numRecs, sql, params);
}

bool CForm::LoadToForm()
{
    // Needs a current row: an unopened or empty record set, or one moved past either end, leaves
    // the fields as they are.
    if (!recordsetReady() || m_rs->RecordCount() < 1 || m_rs->Bof() || m_rs->Eof())
        return false;
    for (int i = 1; i <= m_selectColumns; ++i) {
        // Record set columns count from 0 and template pieces from 1, so piece 1 names the field
        // for column 0. This holds only while the select list and the markers keep the same order.
        vexa::db::Field column = m_rs->Fields(i - 1);
        const QString text = columnText(column.Type(), column.Value());
        if (CFormFld* f = Field(m_select.Item(i).FName())) {
            f->PutData(text);
            // The loaded text is also kept as the prior value, the state the field had when it
            // came from the database.
            f->setPriorValue(text);
        }
    }
    return true;
}

// ---- Statements ----------------------------------------------------------------------------------

bool CForm::ExecuteUpdate()
{
    if (m_update.empty())
        return false;
    QString list;
    QVariantList params;
    // With "A=<<X>>, B=<<Y>>", X holding 5 and Y empty, the list becomes ", A=?" with one
    // parameter, and B is not mentioned at all.
    for (const CSQL& p : m_update) {
        QString text = p.SQL();
        bool bound = false;
        QVariant param;
        if (p.Insert()) {
            bool key = false;
            std::optional<SqlValue> v;
            if (p.GridName().isEmpty()) {
                v = FormValue(p.FName(), key);
                if (!v) {
                    BindingMessage(FieldNotFound(
                        QStringLiteral("CForm.ExecuteUpdate: Got a field in the select clause and there "
                                       "is no field information for that field."),
                        p.FName()));
                    return false;
                }
                if (DataLength(v->text) == 0) {
                    // A blank key stops the whole update, where any other blank field merely drops
                    // out of it.
                    if (key) {
                        BindingMessage(QStringLiteral("ExecuteUpdate: Got a Key field in the UPDATE "
                                                      "Statement and there is no data for that field."));
                        return false;
                    }
                    text.clear(); // an empty box leaves its column as it is
                }
            } else {
                // A grid's value is not tested for being empty: it is bound as it comes, so a
                // blank cell does reach its column.
                v = gridValue(p.FName(), key);
                if (!v) {
                    BindingMessage(FieldNotFound(
                        QStringLiteral("ExecuteUpdate: Got a field in the select clause and there "
                                       "is no field information for that field."),
                        p.FName()));
                    return false;
                }
            }
            bound = true;
            param = v->param;
        }
        // The parameter is added only after this test, so a dropped assignment drops its value too
        // and the question marks and parameters stay in step.
        if (text.isEmpty())
            continue;
        list += QStringLiteral(", ") + text;
        if (bound) {
            list += u'?';
            params << param;
        }
    }
    // Every field was blank, so there is nothing to write; that counts as success and no statement
    // is run.
    if (list.isEmpty())
        return true;
    bool comma = false;
    list = morvconst::StripLeadingSeparators(list, comma);
    const QString sql = m_updateHead + u' ' + list + QStringLiteral(" WHERE ") + m_updateWhere;
    // Question marks are filled from left to right, so the assigned values must come before those
    // of the condition. Execute returns true on failure, hence the negation. The word WHERE is
    // always added, so a condition must have been set.
    return !m_db.Execute(sql, QStringLiteral("CForm.ExecuteUpdate"), params + m_updateParams);
}

bool CForm::ExecuteInsert()
{
    if (m_insertColumns.empty())
        return false;
    if (m_insertKind != 1) {
        BindingMessage(QStringLiteral(
            "CForm.ExecuteInsert: Not supporting Select based inserts yet - try it later amigo!"));
        return false;
    }
    QString columns;
    QString values;
    QVariantList params;
    // Column n belongs to value n. The two lists are built side by side, so leaving a value out
    // must leave its column out as well.
    for (int n = 1; n <= m_insertColumns.Count(); ++n) {
        const CSQL& column = m_insertColumns.Item(n);
        const CSQL& value = m_insertValues.Item(n);
        if (!value.Insert()) {
            columns += QStringLiteral(", ") + column.SQL();
            values += QStringLiteral(", ") + value.SQL(); // a literal of the program's own template
            continue;
        }
        bool key = false;
        const std::optional<SqlValue> v
            = value.Grid() ? gridValue(value.FName(), key) : FormValue(value.FName(), key);
        if (!v) {
            BindingMessage(FieldNotFound(
                QStringLiteral("CForm.ExecuteInsert: Got a field in the insert statement and there is "
                               "no field information for that field."),
                value.FName()));
            return false;
        }
        QString text = v->text;
        // For a key, an empty quoted literal counts as no data, so the insert is refused below. In
        // a field that is not a key the same text is kept and its value is bound.
        if (key && text == u"''")
            text.clear();
        if (text.isEmpty()) {
            // A row cannot go in without its key; unlike an unknown field, this ends without a
            // message.
            if (key)
                return false;
            continue; // left out with its column
        }
        columns += QStringLiteral(", ") + column.SQL();
        values += QStringLiteral(", ?");
        params << v->param;
    }
    if (DataLength(columns) == 0)
        return false;
    bool comma = false;
    columns = morvconst::StripLeadingSeparators(columns, comma);
    values = morvconst::StripLeadingSeparators(values, comma);
    // The head already ends in "(" and the middle holds ") VALUES (", so only the last parenthesis
    // is added. Columns A and B with the values 1 and a marker give "INSERT INTO T ( A, B ) VALUES
    // ( 1, ?)".
    const QString sql = m_insertHead + u' ' + columns + u' ' + m_insertMiddle + u' ' + values + u')';
    return !m_db.Execute(sql, QStringLiteral("CForm.ExecuteInsert"), params);
}

bool CForm::ExecuteDelete()
{
    if (m_delete.empty())
        return false;
    QString sql;
    QVariantList params;
    for (const CSQL& p : m_delete) {
        sql += p.SQL();
        if (!p.Insert())
            continue;
        // One form-level delete has no grid row to take a value from, so a grid marker ends it
        // before anything is run.
        if (p.Grid()) {
            BindingMessage(QStringLiteral(
                "CForm.ExecuteDelete: ERROR - Form level Delete cannot have grid fields in it."));
            return false;
        }
        bool key = false;
        const std::optional<SqlValue> v = FormValue(p.FName(), key);
        if (!v) {
            BindingMessage(FieldNotFound(
                QStringLiteral("ExecuteConditionalSelect: Got a field in the select clause and there is "
                               "no field information for that field."),
                p.FName()));
            return false;
        }
        if (sql.contains(QStringLiteral("WHERE ")) && key && v->text.isEmpty())
            return false;
        sql += u'?';
        params << v->param;
    }
    if (sql.isEmpty())
        return false;
    sql += QStringLiteral(" WHERE ") + m_deleteWhere;
    // Values of the template's markers come first because their question marks stand before the
    // condition. As in the update, true means failure.
    const bool failed = m_db.Execute(sql, QStringLiteral("CForm.ExecuteDelete"), params + m_deleteParams);
    // The open record set is read again, so that it does not go on showing a row that is gone;
    // this happens whether or not the delete worked, and the result is reported afterwards.
    if (recordsetReady())
        m_rs->Requery();
    return !failed;
}

// The row number passed in is not used: what is saved is whatever the fields hold now. State 1
// updates, 2 inserts, and any other value is reported and refused.
bool CForm::SaveCurrentRow(int)
{
    switch (m_State) {
    case 1:
        return ExecuteUpdate();
    case 2: {
        // No operation enters the new-record state today; the branch keeps the save's contract.
        m_State = 1;
        // The state went back to 1 beforehand, so a later save updates even if this insert fails.
        const bool ok = ExecuteInsert();
        if (recordsetReady())
            m_rs->Requery();
        return ok;
    }
    default:
        BindingMessage(QStringLiteral("CForm.SaveCurrentRow: m_State has an invalid value!"));
        return false;
    }
}

QVariant CForm::SaveCurrentRecord()
{
    return QVariant(SaveCurrentRow(0));
}

// ---- Finding and moving --------------------------------------------------------------------------

bool CForm::RepositionRecordset()
{
    // Needs both SetCriteria and an open record set; it searches the rows already selected and
    // does not run the select again.
    if (m_criteria.empty() || !recordsetReady())
        return false;
    // A record set finds by condition text: each value goes in as SQLite reads it (quoted through
    // the one helper, numbers checked), never as typed.
    QString condition;
    for (const CSQL& p : m_criteria) {
        const CFormFld* f = Field(p.FName());
        // A criteria field must be registered on this form, since there is no value to search for
        // without it; the search is abandoned by an exception rather than a false return.
        if (!f)
            throw VbError(vexa::vb::vbErrInvalidCall);
        // A piece "ID=" whose field holds the number 7 adds " ID= 7" to the condition.
        condition += u' ' + p.SQL() + u' ' + f->GetDataValue().condition;
    }
    // When no row matches, the prior values and m_State stay as they were. On success only the
    // position moves; filling the controls is left to LoadToForm.
    if (!m_rs->FindFirst(condition))
        return false;
    for (const auto& f : m_fields)
        f->ResetPriorValue();
    m_State = 1;
    return true;
}

int CForm::MoveToNext()
{
    if (!recordsetReady() || m_rs->Eof())
        return 0;
    // The step may run past the last row and 2 is still returned; LoadToForm then refuses, because
    // the record set stands at its end.
    m_rs->MoveNext();
    return 2;
}

int CForm::MoveToSearch(const QString& strSearch)
{
    return MoveToSearch(strSearch, {});
}

int CForm::MoveToSearch(const QString& strSearch, const QVariantList& params)
{
    if (!recordsetReady() || m_rs->Eof())
        return 0;
    // The result of the search is not passed on: 2 means that it was run, not that a row matched.
    m_rs->FindFirst(strSearch, params);
    return 2;
}

bool CForm::MoveToLast()
{
    if (!recordsetReady() || m_rs->Eof())
        return false;
    m_rs->MoveLast();
    return true;
}

bool CForm::MoveToFirst()
{
    // Only the beginning is refused here, so from past the last row both this and MoveToPrevious
    // can still go back.
    if (!recordsetReady() || m_rs->Bof())
        return false;
    m_rs->MoveFirst();
    return true;
}

bool CForm::MoveToPrevious()
{
    if (!recordsetReady() || m_rs->Bof())
        return false;
    m_rs->MovePrevious();
    return true;
}

int CForm::GetRecordNum() const
{
    if (!recordsetReady() || m_rs->RecordCount() < 1)
        return -1;
    // Positions count from 0 and are shown from 1, so the first row is record 1; -1 means that
    // there are no rows to number.
    return int(m_rs->AbsolutePosition() + 1);
}
