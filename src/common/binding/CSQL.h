#pragma once
// One piece of a statement template: the SQL text before a <<marker>>, the marker's field (and
// grid) name, the piece's number and whether the piece takes a value where its marker stood.
#include "common/morvconst.h"

#include <QString>

#include <vector>

class CSQL {
public:
    QString SQL() const { return m_sql; }
    void setSQL(const QString& sql) { m_sql = sql; }
    QString SeqNum() const { return m_seqNum; }
    void setSeqNum(const QString& seq) { m_seqNum = seq; }
    bool Insert() const { return m_insert; }
    void setInsert(bool on) { m_insert = on; }
    bool Grid() const { return m_grid; }
    void setGrid(bool on) { m_grid = on; }
    QString FName() const { return m_fname; }
    void setFName(const QString& name) { m_fname = name; }
    QString GridName() const { return m_gridName; }
    void setGridName(const QString& name) { m_gridName = name; }

    void AddData(const QString& strTemp, bool bInsert, const QString& strGrid, const QString& fieldName,
        const QString& strSeq)
    {
        m_sql = strTemp;
        m_fname = fieldName;
        m_insert = bInsert;
        m_seqNum = strSeq;
        m_grid = morvconst::DataLength(strGrid) >= 1;
        m_gridName = m_grid ? strGrid : QString();
    }

private:
    QString m_sql;
    QString m_seqNum;
    bool m_insert = false;
    bool m_grid = false;
    QString m_fname;
    QString m_gridName;
};

// The pieces of one template, in template order, keyed by their number: a second piece of the
// same number (a template set twice on one binding) is refused with VbError 457.
class CSQLCollection {
public:
    void Add(const CSQL& piece);
    bool empty() const { return m_pieces.empty(); }
    int Count() const { return int(m_pieces.size()); }
    // 1-based, as the collection was indexed; VbError 5 outside it.
    const CSQL& Item(int index) const;
    auto begin() const { return m_pieces.begin(); }
    auto end() const { return m_pieces.end(); }

private:
    std::vector<CSQL> m_pieces;
};

// A text holder; the insert parser keeps the values of a VALUES list in it.
class CString {
public:
    QString str() const { return m_str; }
    void setStr(const QString& s) { m_str = s; }

private:
    QString m_str;
};
