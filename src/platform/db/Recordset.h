#pragma once
// A record set as the program's code used it: the whole result is read when it opens and the
// statement is finished at once (an open statement would block DROP, VACUUM and ROLLBACK), so
// moving, counting and finding work on the rows in memory. Sets over one table are updatable:
// Edit/AddNew/Delete write back by rowid.
#include "platform/db/Database.h"

#include <QBitArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexa::db {

class Recordset;

enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// One column of the current record: a light handle, valid while its record set is open.
class Field {
public:
    QString Name() const;
    int Type() const;
    int Size() const;
    // The value of the current record (or of the record being edited). Null is an invalid QVariant.
    QVariant Value() const;
    // Only between Edit/AddNew and Update; 3020 otherwise.
    void setValue(const QVariant& value);
    // The table and column the value comes from; empty for an expression.
    QString SourceTable() const;
    QString SourceField() const;
    int index() const { return m_index; }

private:
    friend class Recordset;
    Field(Recordset* rs, int index)
        : m_rs(rs)
        , m_index(index)
    {
    }
    Recordset* m_rs;
    int m_index;
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int Type() const { return m_type; }
    // The statement the set was opened on.
    QString Name() const { return m_source; }
    bool isOpen() const { return m_open; }
    // Records can be edited, added and deleted (a dynaset or table over one table).
    bool Updatable() const;

    bool Eof() const;
    bool Bof() const;
    qint64 RecordCount() const;
    // 0-based position of the current record; -1 when there is none.
    qint64 AbsolutePosition() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(qint64 rows);
    // A bookmark is a record's position in the set; LastModified is the one last added or changed.
    qint64 Bookmark() const;
    void setBookmark(qint64 bookmark);
    qint64 LastModified() const { return m_lastModified; }

    int FieldCount() const;
    Field Fields(int index);
    // Names compare without regard to case; 3265 when there is no such field.
    Field Fields(const QString& name);
    QVariant value(int index) const
    {
        // The common case, a stored value of the current record, without the checks' calls.
        if (const Cell* c = plainCell(index))
            return cellValue(*c);
        return checkedValue(index);
    }
    QVariant value(const QString& name) const;
    // value(index).toString(), toInt(), toLongLong() and toDouble() without making the QVariant: a
    // stored value of the kind asked for is read in place, any other goes through its QVariant.
    QString text(int index) const
    {
        if (const Cell* c = plainCell(index); c && c->kind == Text)
            return QString::fromUtf8(c->bytes, c->len);
        return value(index).toString();
    }
    // A stored text value of the current record as its UTF-8 bytes, read in place (valid until the set
    // moves or changes); nothing for a value of another kind, Null included, which value() gives.
    std::optional<QByteArrayView> utf8Text(int index) const
    {
        if (const Cell* c = plainCell(index); c && c->kind == Text)
            return QByteArrayView(c->bytes, c->len);
        return std::nullopt;
    }
    int integer(int index) const
    {
        if (const Cell* c = plainCell(index); c && c->kind == Integer && c->v == qint64(int(c->v)))
            return int(c->v);
        return value(index).toInt();
    }
    qint64 wholeNumber(int index) const
    {
        if (const Cell* c = plainCell(index); c && c->kind == Integer)
            return c->v;
        return value(index).toLongLong();
    }
    double number(int index) const
    {
        if (const Cell* c = plainCell(index); c && c->kind == Float)
            return std::bit_cast<double>(c->v);
        return value(index).toDouble();
    }
    void setValue(const QString& name, const QVariant& value) { Fields(name).setValue(value); }

    int EditMode() const { return m_editMode; }
    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();

    // `criteria` is an SQL condition on the set's columns, evaluated on the records the set holds.
    // True when a record matched, which is then current; otherwise NoMatch is set and the current
    // record stays. `params` are bound to the condition's "?" placeholders.
    bool FindFirst(const QString& criteria, const QVariantList& params = {});
    bool FindNext(const QString& criteria, const QVariantList& params = {});
    bool FindPrevious(const QString& criteria, const QVariantList& params = {});
    bool FindLast(const QString& criteria, const QVariantList& params = {});
    bool NoMatch() const { return m_noMatch; }

    // Runs the statement again and goes to the first record.
    void Requery();
    void Close();

private:
    friend class Database;
    friend class Field;
    struct Column {
        QString name;
        int type = dbText;
        int size = 255;
        bool typed = false; // from a declared type; else chosen from the first value
        QString table;
        QString origin;
    };

    Recordset(Database& db, const QString& source, int type, const QVariantList& params);
    void load();
    void readRows(sqlite3_stmt* stmt, int first);
    void readRow(qint64 rowid, QVariantList& out);
    void ensureOpen() const;
    void ensureCurrent() const;
    void ensureScrollable() const;
    void ensureUpdatable() const;
    int columnIndex(const QString& name) const;
    // SQLite's own type codes, and 0 for Null.
    enum Kind : qint8 { Null = 0, Integer = 1, Float = 2, Text = 3, Blob = 4 };
    // A value as stored: numbers in place, text and bytes in the record set's own blocks, so reading a
    // large set costs no allocation per value; a QVariant is made only when the value is asked for.
    // Written whole as each row is read, so a new block's cells are left unset until then.
    struct Cell {
        union {
            qint64 v; // the integer or the double's bits
            const char* bytes; // a text's or bytes' first byte
        };
        qint32 len;
        qint8 kind;
    };
    // Memory for the rows and bytes of record sets. A set takes small blocks first, then chunks of one
    // size; a closed set hands its chunks back for the next set to take, so reading a large set again
    // writes to memory the process already has instead of having the system map and clear new pages.
    class Block {
    public:
        static constexpr size_t kChunk = 256 * 1024;
        // `bytes` of memory, a chunk from those handed back where it is one.
        explicit Block(size_t bytes);
        ~Block();
        Block(Block&& other) noexcept
            : m_data(std::exchange(other.m_data, nullptr))
            , m_size(other.m_size)
        {
        }
        Block& operator=(Block&&) = delete;
        Block(const Block&) = delete;
        char* data() const { return m_data; }

    private:
        char* m_data;
        size_t m_size;
    };
    // The rows' cells, a row's side by side, in blocks that stay where they are as the set grows: the
    // first blocks double (16 rows, 32, ...) up to the rows a chunk holds, then every block is a chunk.
    // Reading a large set copies no cell it already holds, and a small set takes a small block.
    class Rows {
    public:
        void setWidth(size_t width);
        size_t count() const { return m_count; }
        Cell* row(size_t r) { return const_cast<Cell*>(std::as_const(*this).row(r)); }
        const Cell* row(size_t r) const
        {
            if (r >= m_smallRows) {
                const size_t at = r - m_smallRows;
                return reinterpret_cast<const Cell*>(m_blocks[m_smallBlocks + (at >> m_chunkShift)].data())
                    + (at & ((size_t(1) << m_chunkShift) - 1)) * m_width;
            }
            const size_t block = size_t(std::bit_width((r >> kFirstShift) + 1)) - 1;
            const size_t first = ((size_t(1) << block) - 1) << kFirstShift;
            return reinterpret_cast<const Cell*>(m_blocks[block].data()) + (r - first) * m_width;
        }
        // Room for one more row at the end, its cells to be written.
        Cell* append()
        {
            if (m_count == m_capacity)
                grow();
            return row(m_count++);
        }
        // Drops row `r`, moving the later ones up.
        void erase(size_t r);
        void clear() { m_count = 0; }
        void release()
        {
            m_blocks.clear();
            m_blocks.shrink_to_fit();
            m_count = m_capacity = 0;
        }

    private:
        static constexpr size_t kFirstShift = 4; // the first block holds 16 rows
        void grow();
        std::vector<Block> m_blocks;
        size_t m_width = 0;
        size_t m_chunkShift = 0; // a chunk holds 2^m_chunkShift rows
        size_t m_smallBlocks = 0; // the doubling blocks before the first chunk
        size_t m_smallRows = 0; // and the rows they hold
        size_t m_count = 0;
        size_t m_capacity = 0;
    };
    // The bytes of the set's texts and blobs, in blocks that never move, so a cell can point at its
    // bytes and nothing is copied again as the set grows.
    class Bytes {
    public:
        const char* add(const char* p, size_t n)
        {
            if (n == 0)
                return ""; // an empty text stays an empty text, not a null one
            if (n > m_left)
                nextBlock(n);
            char* at = m_next;
            std::memcpy(at, p, n);
            m_next += n;
            m_left -= n;
            return at;
        }
        void release()
        {
            m_blocks.clear();
            m_blocks.shrink_to_fit();
            m_next = nullptr;
            m_left = m_size = 0;
        }

    private:
        void nextBlock(size_t n);
        std::vector<Block> m_blocks;
        char* m_next = nullptr;
        size_t m_left = 0;
        size_t m_size = 0; // the last block's size
    };
    // The stored value `index` of the current record when nothing stands in its way (an edit, a
    // deleted or missing record, a closed set, no such column); else null, and value() tells why.
    const Cell* plainCell(int index) const
    {
        if (m_open && m_editMode == dbEditNone && !m_currentDeleted && quint64(m_pos) < quint64(m_rows)
            && quint64(index) < quint64(m_columns.size()))
            return &m_cells.row(size_t(m_pos))[index];
        return nullptr;
    }
    QVariant cell(qint64 row, int col) const { return cellValue(m_cells.row(size_t(row))[col]); }
    QVariant cellValue(const Cell& c) const
    {
        switch (c.kind) {
        case Integer:
            return c.v == qint64(int(c.v)) ? QVariant(int(c.v)) : QVariant(qlonglong(c.v));
        case Text:
            return QVariant(QString::fromUtf8(c.bytes, c.len));
        default:
            return otherCell(c);
        }
    }
    QVariant otherCell(const Cell& c) const;
    QVariant checkedValue(int index) const;
    // The bytes that tell a row's values apart, the same for a stored row and a statement's row.
    std::string storedKey(qint64 row) const;
    void storeCell(sqlite3_stmt* stmt, int i, Cell& c);
    Cell storeVariant(const QVariant& v);
    bool find(const QString& criteria, const QVariantList& params, qint64 from, int step);
    void reloadRow(qint64 row);

    Database* m_db;
    QString m_source;
    QString m_sql; // what runs: the source as a statement, with the rowid in front when updatable
    QVariantList m_params;
    int m_type;
    bool m_open = true;
    QString m_table; // the one table an updatable set writes to
    bool m_hasRowid = false;
    std::vector<Column> m_columns;
    QHash<QString, int> m_byName; // lower-case names
    Rows m_cells;
    Bytes m_bytes;
    std::vector<qint64> m_rowids;
    qint64 m_rows = 0;
    qint64 m_pos = 0;
    bool m_currentDeleted = false;
    bool m_noMatch = false;
    int m_editMode = dbEditNone;
    QVariantList m_buffer;
    QBitArray m_dirty;
    qint64 m_lastModified = -1;
};

} // namespace vexa::db
