#pragma once
// One bound column of a CGrid: a table column shown in one grid column, with the field type that
// says how a cell is written into SQL and the display type that says what kind of cell it is.
#include "common/binding/SqlHelp.h"
#include "platform/prompts/BoundControl.h"

#include <QString>

#include <optional>

// Grid display types besides DTEXT (1) and DBUTTON (2).
enum GridDisplayType : int { GCHECK = 3, GROWNUMBER = 7 };

class CGridFld {
public:
    // Each cell operation works on the grid's current row and leaves Col as it found it.
    QString GetDataSql(vexa::ui::BoundGrid& grid) const { return GetDataValue(grid).text; }
    SqlHelp::SqlValue GetDataValue(vexa::ui::BoundGrid& grid) const;
    QString GetData(vexa::ui::BoundGrid& grid) const;
    void PutData(vexa::ui::BoundGrid& grid, const QString& value);
    // A missing `vSetting` is 0, a missing `vLockAlso` -1.
    void SetField(const QString& strFName, int nFType, bool bKey, int nColumn, int nDisplayType,
        std::optional<int> vSetting = {}, std::optional<int> vLockAlso = {});
    QString PriorValue() const;
    void setPriorValue(const QString& value) { m_prior = value; }
    bool ResetPriorValue(vexa::ui::BoundGrid& grid);
    void ClearPriorValue() { m_prior.clear(); }
    bool Key() const { return m_key; }
    void setKey(bool key) { m_key = key; }
    // The lets refuse a value outside the 16-bit range with VbError 6.
    qint32 DisplayType() const { return m_display; }
    void setDisplayType(qint32 value);
    qint32 Column() const { return m_column; }
    void setColumn(qint32 value);

    QString FName() const { return m_name; }
    int FType() const { return m_ftype; }

private:
    QString m_name;
    int m_ftype = 0;
    bool m_key = false;
    int m_column = 0;
    int m_display = 0;
    int m_lockSetting = 0;
    int m_lockAlso = -1;
    QString m_prior;
};
