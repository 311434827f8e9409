/*
 * Holds six plain values for one location, set together through AddData or singly through the
 * setters, and hands them back unchecked.
 */
#pragma once
// A value holder for one location: code, label, type and three marks.
#include <QString>

class CLocRecs {
public:
    // Replaces all six fields rather than adding a record: a second call leaves nothing of the
    // first, so each location needs its own object.
    void AddData(
        qint32 nLCode, const QString& strLoc, const QString& strType, bool bNew, bool bHasAssets, bool bZapIt)
    {
        m_locCode = nLCode;
        m_locLabel = strLoc;
        m_locType = strType;
        m_new = bNew;
        m_hasAssets = bHasAssets;
        m_zap = bZapIt;
    }

    bool IsNew() const { return m_new; }
    void setIsNew(bool bNew) { m_new = bNew; }

    bool HasAssets() const { return m_hasAssets; }
    void setHasAssets(bool bHasAssets) { m_hasAssets = bHasAssets; }

    bool ZapIt() const { return m_zap; }
    void setZapIt(bool bZapIt) { m_zap = bZapIt; }

    qint32 LocCode() const { return m_locCode; }
    void setLocCode(qint32 nLocCode) { m_locCode = nLocCode; }

    QString LocType() const { return m_locType; }
    void setLocType(const QString& strLocType) { m_locType = strLocType; }

    void setLocLabel(const QString& strLocationLabel) { m_locLabel = strLocationLabel; }
    QString LocLabel() const { return m_locLabel; }

private:
    // Until something is set, the code reads as 0, both texts are empty and the marks are false.
    qint32 m_locCode = 0;
    QString m_locLabel;
    QString m_locType;
    bool m_new = false;
    bool m_hasAssets = false;
    bool m_zap = false;
};
