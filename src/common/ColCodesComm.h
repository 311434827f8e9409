#pragma once
// A value holder for a spreadsheet cell's asset code, position and active mark.
#include <QString>

class ColCodesComm {
public:
    QString AssetCode() const { return m_assetCode; }
    void setAssetCode(const QString& strAssetCode) { m_assetCode = strAssetCode; }

    bool CommActive() const { return m_active; }
    void setCommActive(bool bCommVal) { m_active = bCommVal; }

    qint32 Row() const { return m_row; }
    void setRow(qint32 inRow) { m_row = inRow; }

    qint32 Col() const { return m_col; }
    void setCol(qint32 inCol) { m_col = inCol; }

private:
    QString m_assetCode;
    qint32 m_col = -1;
    qint32 m_row = -1;
    bool m_active = false;
};
