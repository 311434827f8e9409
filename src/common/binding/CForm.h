#pragma once
// The record binding of a window: its controls registered under field names (AddField), SQL
// templates whose <<markers>> name the fields, and the running side that loads a record into the
// controls and builds statements from them.
//
// Values reach the database as bound parameters. GetDataSql/GetFormData still hand out SQL text,
// because other windows read it; that text is quoted through vexa::db::quoteText alone, and any
// typed value that does not read as its field type counts as empty. Conditions given as text
// (SetSelectWhere and its twins) are the caller's SQL; the parameterised forms bind their values.
//
// Every message goes through vexa::prompts; an operation that shows one answers false.
#include "common/DBObj.h"
#include "common/binding/CFormFld.h"
#include "common/binding/CSQL.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class CGrid;

class CForm {
public:
    explicit CForm(DBObj& db = dbObj());
    ~CForm();
    CForm(const CForm&) = delete;
    CForm& operator=(const CForm&) = delete;

    // ---- Registration and templates ----
    // Registers a control under the upper-cased name; a name already registered raises VbError 457
    // and adds nothing. The answer carries no information (false).
    bool AddField(const QString& strFName, double nFType, bool bKey, double nDisplayType,
        std::unique_ptr<vexa::ui::BoundControl> pControl, const std::optional<QString>& vTrue = {},
        const std::optional<QString>& vFalse = {});
    bool CheckFieldExists(const QString& strField);
    bool SetSelect(const QString& strIn);
    bool SetUpdate(const QString& strIn);
    bool SetCriteria(const QString& strIn);
    bool SetInsert(const QString& strIn);
    bool SetDelete(const QString& strIn);
    // Conditions: text after a "WHERE " (capitals) is kept, up to a second one; SetUpdateWhere
    // upper-cases first. The forms with `params` take "?" placeholders and bind the values.
    void SetSelectWhere(const QString& strIn);
    void SetSelectWhere(const QString& strIn, const QVariantList& params);
    void SetDeleteWhere(const QString& strIn);
    void SetDeleteWhere(const QString& strIn, const QVariantList& params);
    void SetUpdateWhere(const QString& strIn);
    void SetUpdateWhere(const QString& strIn, const QVariantList& params);

    // ---- Loading, saving and navigation ----
    void PutDataToForm(const QString& strFName, const QString& strData);
    void SetImageName(const QString& strFName, const QString& strImageName);
    bool ExecuteSelect();
    bool ExecuteUpdate();
    bool SaveCurrentRow(int nRow);
    bool RepositionRecordset();
    bool ExecuteInsert();
    bool ExecuteDelete();
    // Kept for the calls windows make; they hold nothing.
    CGrid* Grid() const { return nullptr; }
    void setGrid(CGrid*) { }
    QString GetGridData(const QString& strFName, bool& bGotIt, bool& bKey);
    QString GetFormData(const QString& strFName, bool& bGotIt, bool& bKey);
    void SetGridObj(CGrid* pGridObj);
    void ClearGridObj();
    QVariant SaveCurrentRecord();
    int MoveToNext();
    int MoveToSearch(const QString& strSearch);
    // The same with the condition's "?" placeholders bound to `params`.
    int MoveToSearch(const QString& strSearch, const QVariantList& params);
    bool LoadToForm();
    bool MoveToLast();
    bool MoveToFirst();
    bool MoveToPrevious();
    bool CheckForward() const { return false; }
    bool CheckBackward() const { return false; }
    QString GetFormDataNonSQL(const QString& strFName, bool& bGotIt, bool& bKey);
    qint32 NumRecs() const { return m_numRecs; }
    // Refused with a message; the count stays.
    void setNumRecs(qint32 nNumRecs);
    int GetRecordNum() const;
    void ClearFields();

    // The value of a field with its bound form, for the statement builders and a paired grid;
    // nothing for a name that is not registered.
    std::optional<SqlHelp::SqlValue> FormValue(const QString& strFName, bool& bKey) const;
    // The registered field, or nullptr.
    CFormFld* Field(const QString& strFName) const;
    int SelectColumnCount() const { return m_selectColumns; }
    const CSQLCollection& SelectPieces() const { return m_select; }
    const CSQLCollection& UpdatePieces() const { return m_update; }
    const CSQLCollection& InsertColumns() const { return m_insertColumns; }
    const CSQLCollection& InsertValues() const { return m_insertValues; }
    const CSQLCollection& DeletePieces() const { return m_delete; }
    const CSQLCollection& CriteriaPieces() const { return m_criteria; }
    QString SelectWhere() const { return m_selectWhere; }
    QString UpdateWhere() const { return m_updateWhere; }
    QString DeleteWhere() const { return m_deleteWhere; }
    QString UpdateHead() const { return m_updateHead; }
    QString InsertHead() const { return m_insertHead; }

private:
    SqlHelp::CutRules rules(const QString& op, SqlHelp::CutRules::Flag flag, bool ownDotted);
    std::optional<SqlHelp::SqlValue> gridValue(const QString& name, bool& key) const;
    bool recordsetReady() const { return m_rsOpen && m_rs; }

    DBObj& m_db;
    int m_State = 1;
    std::vector<std::unique_ptr<CFormFld>> m_fields;
    QHash<QString, CFormFld*> m_byName;
    bool m_gridAttached = false;
    CGrid* m_grid = nullptr;
    bool m_rsOpen = false;
    int m_selectColumns = 0;
    DBObj::RecordsetPtr m_rs;
    CSQLCollection m_select;
    QString m_selectWhere;
    QVariantList m_selectParams;
    qint32 m_numRecs = 0;
    QString m_updateHead;
    CSQLCollection m_update;
    QString m_updateWhere;
    QVariantList m_updateParams;
    int m_insertKind = 0;
    QString m_insertHead;
    QString m_insertMiddle;
    CSQLCollection m_insertColumns;
    CSQLCollection m_insertValues;
    CSQLCollection m_delete;
    QString m_deleteWhere;
    QVariantList m_deleteParams;
    CSQLCollection m_criteria;
};
