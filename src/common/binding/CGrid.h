#pragma once
// The grid binding: the columns of a spreadsheet-style grid bound to the columns of one query.
// It loads every record of a SELECT into the grid (one record a row), finds the record behind a
// row, and writes one row back with an UPDATE or INSERT built from templates. Paired with a
// CForm, a marker with a dot (<<grid.column>>) names a grid column and one without a dot a field
// of the screen, so one statement can mix cells and screen fields.
//
// Values are bound; cell texts are tested like a screen's typed values. Messages go through
// vexa::prompts.
#include "common/DBObj.h"
#include "common/binding/CGridFld.h"
#include "common/binding/CSQL.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class CForm;

class CGrid {
public:
    using GridFields = QList<std::shared_ptr<CGridFld>>;

    explicit CGrid(DBObj& db = dbObj());
    ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void PutDataToGrid(const QString& strFName, const QString& strData, qint32 nRow);
    void SetSelectOrderBy(const QString& strIn);
    void SetGrid(std::unique_ptr<vexa::ui::BoundGrid> pGrid, const QString& strGridName);
    bool SetSelect(const QString& strIn);
    // Always false; a name already bound raises VbError 457.
    bool AddField(const QString& strFName, int nFType, bool bKey, int nColumn, int nDisplayType,
        std::optional<int> vSetting = {}, std::optional<int> vLockAlso = {});
    bool ExecuteSelect();
    bool CheckFieldExists(const QString& strFName);
    bool LoadToGrid(int nRowSelector);
    bool SetUpdate(const QString& strIn);
    void ClearGrid();
    bool ExecuteUpdate(qint32 nRow);
    bool SaveCurrentRow(qint32 nRow);
    bool SetCriteria(const QString& strIn);
    bool SetNewRow(qint32 nRow, qint32 nColumn);
    bool SetInsert(const QString& strIn);
    bool ExecuteInsert(qint32 nRow);
    GridFields GridFieldCollection() const { return m_fields; }
    void setGridFieldCollection(const GridFields& fields) { m_fields = fields; }
    QString GetGridData(const QString& strFName, bool& bGotIt, bool& bKey);
    QString GetFormData(const QString& strFName, bool& bGotIt, bool& bKey);
    void SetFormObj(CForm* pForm);
    void ClearFormObj();
    // The select's condition after a "WHERE " (or the whole text). The form with `params` takes "?"
    // placeholders and binds the values; the text form is the caller's SQL.
    void SetSelectWhere(const QString& strIn);
    void SetSelectWhere(const QString& strIn, const QVariantList& params);
    // The update's condition in place of the template's, with its values bound.
    void SetUpdateWhere(const QString& strIn, const QVariantList& params);
    qint32 NumRecs() const { return m_numRecs; }
    void setNumRecs(qint32 nNumRecs);

    // A grid column's value in the current row with its bound form; nothing for an unbound name.
    std::optional<SqlHelp::SqlValue> GridValue(const QString& strFName, bool& bKey);
    CGridFld* Field(const QString& strFName) const;
    vexa::ui::BoundGrid* Grid() const { return m_grid.get(); }
    int State() const { return m_State; }
    int SelectColumnCount() const { return m_selectColumns; }
    const CSQLCollection& SelectPieces() const { return m_select; }
    QString SelectWhere() const { return m_selectWhere; }
    QString SelectOrder() const { return m_selectOrder; }
    QString UpdateWhere() const { return m_updateWhere; }

private:
    bool FindRowRecord(qint32 nRow);
    bool cut(const QString& op, const QString& part, CSQLCollection& pieces, SqlHelp::CutRules::Flag flag,
        bool strip);
    vexa::ui::BoundGrid& grid() const;
    std::optional<SqlHelp::SqlValue> pieceValue(const CSQL& piece, bool& key);

    DBObj& m_db;
    std::unique_ptr<vexa::ui::BoundGrid> m_grid;
    int m_State = 1;
    bool m_formLinked = false;
    CForm* m_form = nullptr;
    GridFields m_fields;
    QString m_gridName;
    bool m_rsOpen = false;
    qint32 m_numRecs = 0;
    int m_selectColumns = 0;
    DBObj::RecordsetPtr m_rs;
    CSQLCollection m_select;
    QString m_selectWhere;
    QVariantList m_selectParams;
    QString m_selectOrder;
    QString m_updateHead;
    CSQLCollection m_update;
    QString m_updateWhere;
    QVariantList m_updateParams;
    CSQLCollection m_insert;
    CSQLCollection m_criteria;
};
