/*
 * Reads the whole result of a table name or a SELECT into memory, then lets a caller move through
 * it, search it and write changes back. load() works out the columns and whether each row can be
 * tied to a rowid; readRows() steps the statement to its end into fixed-size cells, with text and
 * blob bytes kept in separate blocks. Edit or AddNew fills a buffer, Field::setValue marks columns
 * dirty, and Update writes only those. Cells, rowids, row count and position describe the same
 * rows, so a change to one must be carried to the others.
 */
#include "platform/db/Recordset.h"

#include "platform/db/JetErrors.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include <sqlite3.h>

namespace vexa::db {
namespace {

// The alias load() gives the rowid it puts in front of the caller's columns, and the name find()
// selects it by. The brackets are SQL quoting, not part of the column's name.
const QString kRowidColumn = QStringLiteral("[__rowid__]");

inline QVariant valueOf(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, i);
        // A value that survives the trip through int becomes an Int, a larger one a LongLong:
        // 2147483647 stays Int, 2147483648 does not. typeFromValue tells dbLong from dbBigInt by
        // this difference.
        return v == qint64(int(v)) ? QVariant(int(v)) : QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(
            static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

QString fromUtf8(const char* s)
{
    // SQLite gives a null table and origin name for a computed column; it comes out here as an
    // empty string.
    return s ? QString::fromUtf8(s) : QString();
}

// The kind ("table" or "view") and stored spelling of an object of the connection, or "" when
// there is none; names compare without regard to case, as SQL does.
QString objectKind(sqlite3* db, const QString& name, QString* stored)
{
    // The temporary schema is listed first and only the first row is read, so a temporary table
    // hides a main one of the same name, as it does in SQLite's own name lookup.
    static const char* const sql = "SELECT type, name FROM sqlite_temp_master WHERE type IN ('table','view') "
                                   "AND name = ?1 COLLATE NOCASE "
                                   "UNION ALL SELECT type, name FROM sqlite_master WHERE type IN "
                                   "('table','view') AND name = ?1 COLLATE NOCASE";
    sqlite3_stmt* stmt = nullptr;
    QString kind;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(stmt, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            kind = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            *stored = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        }
    }
    // This statement is prepared on the handle directly, not through the Database, so it must be
    // finalised here. After a failed prepare it is null, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    return kind;
}

// The Jet type of a column without a declared type, from the first value it holds.
int typeFromValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return dbLong;
    case QMetaType::LongLong:
        return dbBigInt;
    case QMetaType::Double:
        return dbDouble;
    case QMetaType::QByteArray:
        return dbLongBinary;
    default:
        return dbText;
    }
}

} // namespace

// --- Stored values ---------------------------------------------------------------------------

static_assert(SQLITE_INTEGER == 1 && SQLITE_FLOAT == 2 && SQLITE_TEXT == 3 && SQLITE_BLOB == 4);

// Text and bytes are copied out of the set's blocks, so the variant stays valid after the set is
// requeried or closed. Integers are narrowed by the same rule as in valueOf.
QVariant Recordset::otherCell(const Cell& c) const
{
    switch (c.kind) {
    case Integer:
        return c.v == qint64(int(c.v)) ? QVariant(int(c.v)) : QVariant(qlonglong(c.v));
    case Float:
        return QVariant(std::bit_cast<double>(c.v));
    case Text:
        return QVariant(QString::fromUtf8(c.bytes, c.len));
    case Blob:
        return QVariant(QByteArray(c.bytes, c.len));
    default:
        return QVariant();
    }
}

namespace {

// The chunks closed record sets handed back, up to kKeptChunks of them (32 MiB): enough for the
// largest lists and reports to be read again without new pages, and no more held after a larger one.
constexpr size_t kKeptChunks = 128;

// Shared by all record sets of the process, so the lock is held for every take and return.
struct ChunkPool {
    std::mutex lock;
    std::vector<char*> chunks;
};

// Never destroyed: a record set that outlives the other statics at exit still hands its chunks back.
ChunkPool& chunkPool()
{
    static ChunkPool* const pool = new ChunkPool;
    return *pool;
}

} // namespace

Recordset::Block::Block(size_t bytes)
    : m_data(nullptr)
    , m_size(bytes)
{
    // Only blocks of exactly the chunk size are pooled, so whichever chunk is popped fits. The
    // memory is not cleared, whether new or reused: whoever takes a cell must write all of it.
    if (bytes == kChunk) {
        ChunkPool& pool = chunkPool();
        const std::lock_guard<std::mutex> hold(pool.lock);
        if (!pool.chunks.empty()) {
            m_data = pool.chunks.back();
            pool.chunks.pop_back();
        }
    }
    if (!m_data)
        m_data = new char[bytes];
}

Recordset::Block::~Block()
{
    if (!m_data)
        return;
    if (m_size == kChunk) {
        ChunkPool& pool = chunkPool();
        const std::lock_guard<std::mutex> hold(pool.lock);
        if (pool.chunks.size() < kKeptChunks) {
            pool.chunks.push_back(m_data);
            return;
        }
    }
    delete[] m_data;
}

void Recordset::Rows::setWidth(size_t width)
{
    release();
    // A width of at least one keeps the division below from dividing by zero.
    m_width = std::max<size_t>(width, 1);
    // The most rows, a power of two, that a chunk holds; a row wider than a chunk takes a block of
    // its own.
    const size_t fit = Block::kChunk / (m_width * sizeof(Cell));
    // Rounds the fit down to a power of two: if 1000 rows fit, bit_width is 10 and the shift 9, so
    // a chunk holds 512 rows. With a fit of 0 the shift is 0, one row to a block.
    m_chunkShift = fit == 0 ? 0 : size_t(std::bit_width(fit)) - 1;
    // Small sets start with blocks that double in size before whole chunks are used. With a chunk
    // shift of 9 and a first shift of 4, say, there are five, of 16, 32, 64, 128 and 256 rows;
    // together 496, which is 512 - 16, the sum the next line computes.
    m_smallBlocks = m_chunkShift > kFirstShift ? m_chunkShift - kFirstShift : 0;
    m_smallRows = m_smallBlocks ? (size_t(1) << m_chunkShift) - (size_t(1) << kFirstShift) : 0;
}

// Adds room only; the row count is left alone. The number of blocks so far decides the next size,
// so blocks must be added strictly in order for the row arithmetic of setWidth to hold.
void Recordset::Rows::grow()
{
    const size_t rowBytes = m_width * sizeof(Cell);
    const size_t b = m_blocks.size();
    const size_t rows = b < m_smallBlocks ? size_t(1) << (kFirstShift + b) : size_t(1) << m_chunkShift;
    // Chunks are all alike, so a block of chunk rows takes a whole chunk.
    const size_t bytes = b < m_smallBlocks ? rows * rowBytes : std::max(Block::kChunk, rows * rowBytes);
    m_blocks.emplace_back(bytes);
    m_capacity += rows;
}

// Moves every later row down by one, so the cost grows with the rows behind the erased one. Only
// cells move: the erased row's text stays in m_bytes until that is released.
void Recordset::Rows::erase(size_t r)
{
    for (; r + 1 < m_count; ++r)
        std::copy_n(row(r + 1), m_width, row(r));
    --m_count;
}

void Recordset::Bytes::nextBlock(size_t n)
{
    // Blocks double from 4 KiB to a chunk, then stay chunks; a value larger than that gets its own.
    m_size = m_size == 0 ? 4096 : std::min(m_size * 2, Block::kChunk);
    // The rest of the previous block is given up. Earlier blocks are kept, because stored cells
    // point into them.
    const size_t size = std::max(n, m_size);
    m_blocks.emplace_back(size);
    m_next = m_blocks.back().data();
    m_left = size;
}

inline void Recordset::storeCell(sqlite3_stmt* stmt, int i, Cell& c)
{
    // One call for the column; the value's own accessors cost less than the statement's.
    sqlite3_value* value = sqlite3_column_value(stmt, i);
    c.len = 0;
    // The type has to be asked for before the value is read, since a converting accessor can
    // change what SQLite reports.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        c.kind = Integer;
        c.v = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        c.kind = Float;
        c.v = std::bit_cast<qint64>(sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        c.kind = Text;
        // Text is fetched before its length, so that the length counts the UTF-8 bytes just
        // returned. The bytes are copied because SQLite's pointer is good only until the next
        // step.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        c.len = sqlite3_value_bytes(value);
        c.bytes = m_bytes.add(p, size_t(c.len));
        break;
    }
    case SQLITE_BLOB: {
        c.kind = Blob;
        const char* p = static_cast<const char*>(sqlite3_value_blob(value));
        c.len = sqlite3_value_bytes(value);
        c.bytes = m_bytes.add(p, size_t(c.len));
        break;
    }
    default:
        c.kind = Null;
        // The cell comes from uncleared memory, and storedKey reads v for a null too, so it is set
        // here.
        c.v = 0;
    }
}

Recordset::Cell Recordset::storeVariant(const QVariant& v)
{
    Cell c {};
    // A null variant of whatever type is returned as the zeroed cell.
    if (v.isNull())
        return c;
    switch (v.typeId()) {
    case QMetaType::Bool:
        c.kind = Integer;
        // True is held as -1, Visual Basic's value for it. A Bool can come only from an edit
        // buffer, since values read from SQLite are never of that type.
        c.v = v.toBool() ? -1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        c.kind = Integer;
        c.v = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        c.kind = Float;
        c.v = std::bit_cast<qint64>(v.toDouble());
        break;
    // Types without a case of their own are kept as the text QVariant::toString gives for them.
    default: {
        const bool blob = v.typeId() == QMetaType::QByteArray;
        const QByteArray bytes = blob ? v.toByteArray() : v.toString().toUtf8();
        c.kind = blob ? Blob : Text;
        c.len = qint32(bytes.size());
        c.bytes = m_bytes.add(bytes.constData(), size_t(bytes.size()));
    }
    }
    return c;
}

// --- Field ---------------------------------------------------------------------------------

QString Field::Name() const
{
    // A Field is only a pointer to its record set and a column index, so it must not outlive the
    // set. Close leaves the column list in place; this check is what makes a closed set refuse.
    m_rs->ensureOpen();
    return m_rs->m_columns[size_t(m_index)].name;
}
int Field::Type() const
{
    m_rs->ensureOpen();
    return m_rs->m_columns[size_t(m_index)].type;
}
int Field::Size() const
{
    m_rs->ensureOpen();
    return m_rs->m_columns[size_t(m_index)].size;
}
QString Field::SourceTable() const
{
    m_rs->ensureOpen();
    return m_rs->m_columns[size_t(m_index)].table;
}
QString Field::SourceField() const
{
    m_rs->ensureOpen();
    return m_rs->m_columns[size_t(m_index)].origin;
}
QVariant Field::Value() const
{
    return m_rs->value(m_index);
}

// Changes the buffer only; the database is not touched before Update. The column counts as dirty
// even when the new value equals the old one.
void Field::setValue(const QVariant& value)
{
    m_rs->ensureOpen();
    if (m_rs->m_editMode == dbEditNone)
        throw jetError(jetUpdateWithoutEdit);
    m_rs->m_buffer[m_index] = value;
    m_rs->m_dirty.setBit(m_index);
}

// --- Recordset -----------------------------------------------------------------------------

Recordset::Recordset(Database& db, const QString& source, int type, const QVariantList& params)
    : m_db(&db)
    , m_source(source)
    , m_params(params)
    , m_type(type)
{
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
        throw vb::VbError(3001, QStringLiteral("Invalid argument."));

    // Tells a bare name from SQL: "Orders" is caught by the second group, "[Order Items];" by the
    // first, while a SELECT matches neither because of the spaces between its words.
    static const QRegularExpression bareName(
        QStringLiteral(R"(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*;?\s*$)"));
    const auto m = bareName.match(source);
    QString kind;
    if (m.hasMatch()) {
        const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        QString stored;
        kind = objectKind(db.handle(), name, &stored);
        if (kind.isEmpty())
            throw vb::VbError(jetTableNotFound,
                QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure "
                               "it exists and that its name is spelled correctly.")
                    .arg(name));
        m_sql = QStringLiteral("SELECT * FROM ") + quoteIdent(stored);
    } else {
        m_sql = source.trimmed();
        // Trailing semicolons must go because find() puts this text inside parentheses. "SELECT *
        // FROM a ; ;" ends as "SELECT * FROM a".
        while (m_sql.endsWith(u';'))
            m_sql = m_sql.chopped(1).trimmed();
    }
    // For SQL text the kind is still empty, so a statement, like a view, cannot be opened as a
    // table.
    if (type == dbOpenTable && kind != u"table")
        throw jetError(jetInvalidOperation);
    // Registration comes last: when load() throws, the destructor does not run, and the Database
    // would be left with a pointer to a set that was never built.
    load();
    m_db->registerRecordset(this);
}

Recordset::~Recordset()
{
    // Close has already unregistered a closed set.
    if (m_open)
        m_db->unregisterRecordset(this);
}

void Recordset::load()
{
    sqlite3_stmt* plain = m_db->prepare(m_sql);
    const int n = sqlite3_column_count(plain);
    // A statement without result columns, such as an UPDATE, is refused here. It has only been
    // prepared, not stepped, so it has changed nothing.
    if (n == 0)
        throw jetError(jetInvalidOperation);

    // A dynaset over one table can write back: every column comes from that table, and the
    // statement can carry the table's rowid in front of its own columns.
    sqlite3_stmt* chosen = plain;
    if (m_type == dbOpenDynaset || m_type == dbOpenTable) {
        QString table;
        bool single = true;
        for (int i = 0; i < n && single; ++i) {
            const char* t = sqlite3_column_table_name(plain, i);
            const char* o = sqlite3_column_origin_name(plain, i);
            if (!t || !o || (i > 0 && table != QString::fromUtf8(t)))
                single = false;
            else
                table = QString::fromUtf8(t);
        }
        // With these words a result row need not stand for one stored row, so no rowid can be
        // given to it. The whole text is searched, so such a word inside a string literal also
        // keeps the set read-only.
        static const QRegularExpression notPlain(
            QStringLiteral(R"(\b(DISTINCT|GROUP\s+BY|UNION|INTERSECT|EXCEPT)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression leadingSelect(
            QStringLiteral(R"(^\s*SELECT\s)"), QRegularExpression::CaseInsensitiveOption);
        const auto lead = leadingSelect.match(m_sql);
        if (single && lead.hasMatch() && !notPlain.match(m_sql).hasMatch()) {
            // The qualified form serves joins, where a plain rowid would be ambiguous. The plain
            // form serves an aliased table: in "SELECT * FROM Orders o" the name Orders.rowid is
            // unknown, but rowid is found.
            for (const QString& rowid :
                { quoteIdent(table) + QLatin1String(".rowid"), QStringLiteral("rowid") }) {
                // "SELECT Name FROM Orders" becomes, with the plain form, "SELECT rowid AS
                // [__rowid__], Name FROM Orders".
                const QString injected = QStringLiteral("SELECT %1 AS %2, ").arg(rowid, kRowidColumn)
                    + m_sql.mid(lead.capturedEnd());
                sqlite3_stmt* s = nullptr;
                try {
                    s = m_db->prepare(injected);
                } catch (const vb::VbError&) {
                    // A spelling that does not prepare is no error for the caller; the next one is
                    // tried, and if none fits the set is read-only.
                    continue;
                }
                const char* t = sqlite3_column_table_name(s, 0);
                const char* o = sqlite3_column_origin_name(s, 0);
                if (sqlite3_column_count(s) == n + 1 && t && o && table == QString::fromUtf8(t)
                    && qstrcmp(o, "rowid") == 0) {
                    m_sql = injected;
                    m_table = table;
                    m_hasRowid = true;
                    chosen = s;
                    break;
                }
            }
        }
    }

    // A statement prepared for the row id may have filled the statement cache and emptied it, which
    // finalises the plain statement: take it from the cache again rather than use it.
    if (!m_hasRowid)
        chosen = m_db->prepare(m_sql);

    // How far the caller's columns are shifted in the statement. n counts only the caller's
    // columns, so the added rowid never shows up as a field.
    const int first = m_hasRowid ? 1 : 0;
    m_columns.resize(size_t(n));
    // The width must be known before readRows appends the first row.
    m_cells.setWidth(size_t(n));
    for (int i = 0; i < n; ++i) {
        Column& c = m_columns[size_t(i)];
        c.name = fromUtf8(sqlite3_column_name(chosen, i + first));
        c.table = fromUtf8(sqlite3_column_table_name(chosen, i + first));
        c.origin = fromUtf8(sqlite3_column_origin_name(chosen, i + first));
        // There is no declared type for a computed column; it stays untyped until the rows are in.
        if (const char* decl = sqlite3_column_decltype(chosen, i + first)) {
            const JetType jt = jetTypeOf(QString::fromUtf8(decl));
            c.type = jt.type;
            c.size = jt.size;
            c.typed = true;
        }
        const QString key = c.name.toLower();
        // When names repeat, the first column keeps the name: for "SELECT a.ID, b.ID" a lookup of
        // ID gives column 0, and the second can be reached by index only.
        if (!m_byName.contains(key))
            m_byName.insert(key, i);
    }
    readRows(chosen, first);

    // Untyped columns take their type from the first value that is not null, so a column holding
    // null, 3, 2.5 becomes dbLong. One with no such value, or a set with no rows, is left as
    // dbText.
    for (int i = 0; i < n; ++i) {
        Column& c = m_columns[size_t(i)];
        if (c.typed)
            continue;
        c.type = dbText;
        for (qint64 r = 0; r < m_rows; ++r) {
            if (!cell(r, i).isNull()) {
                c.type = typeFromValue(cell(r, i));
                break;
            }
        }
        c.size = c.type == dbText ? 255 : fixedSize(c.type);
    }
}

void Recordset::readRows(sqlite3_stmt* stmt, int first)
{
    // Binding comes before the old rows are dropped, so if it throws the set still holds them.
    m_db->bindAll(stmt, m_params);
    const int n = int(m_columns.size());
    m_cells.clear();
    m_bytes.release();
    m_rowids.clear();
    m_rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // One rowid is kept for each row, at the same index as the row's cells; Update, Delete and
        // find depend on that.
        if (first)
            m_rowids.push_back(sqlite3_column_int64(stmt, 0));
        Cell* row = m_cells.append();
        for (int i = 0; i < n; ++i)
            storeCell(stmt, i + first, row[i]);
        ++m_rows;
    }
    if (rc != SQLITE_DONE) {
        // Code and message are taken before the statement is released, because a further call on
        // the connection can replace them.
        const int code = sqlite3_extended_errcode(m_db->handle());
        const QString msg = fromUtf8(sqlite3_errmsg(m_db->handle()));
        m_db->release(stmt);
        throw jetError(m_db->noteFailure(code), msg, m_sql, m_db->Name());
    }
    // All rows are in memory by now, so the set keeps no statement running between calls.
    m_db->release(stmt);
    // Position 0 is used for an empty set too; Bof and Eof then both answer true because they test
    // the row count first.
    m_pos = 0;
    m_currentDeleted = false;
    m_editMode = dbEditNone;
}

void Recordset::ensureOpen() const
{
    if (!m_open)
        throw jetError(jetObjectInvalid);
}

void Recordset::ensureCurrent() const
{
    ensureOpen();
    // Checked before the range, because after Delete the position is usually in range but names
    // the following record.
    if (m_currentDeleted)
        throw jetError(jetRecordDeleted);
    if (m_pos < 0 || m_pos >= m_rows)
        throw jetError(jetNoCurrentRecord);
}

void Recordset::ensureScrollable() const
{
    if (m_type == dbOpenForwardOnly)
        throw jetError(jetInvalidOperation);
}

void Recordset::ensureUpdatable() const
{
    ensureOpen();
    if (!Updatable())
        throw jetError(jetReadOnly);
}

bool Recordset::Updatable() const
{
    return m_open && m_hasRowid && (m_type == dbOpenDynaset || m_type == dbOpenTable);
}

bool Recordset::Eof() const
{
    ensureOpen();
    // The position runs from -1, before the first record, to m_rows, after the last.
    return m_rows == 0 || m_pos >= m_rows;
}

bool Recordset::Bof() const
{
    ensureOpen();
    return m_rows == 0 || m_pos < 0;
}

qint64 Recordset::RecordCount() const
{
    ensureOpen();
    return m_rows;
}

qint64 Recordset::AbsolutePosition() const
{
    ensureOpen();
    return (m_currentDeleted || m_pos < 0 || m_pos >= m_rows) ? -1 : m_pos;
}

void Recordset::MoveFirst()
{
    ensureOpen();
    // A forward-only set may call this while it is still on its first record, since that moves
    // nothing back.
    if (m_pos > 0)
        ensureScrollable();
    if (m_rows == 0)
        throw jetError(jetNoCurrentRecord);
    m_pos = 0;
    m_currentDeleted = false;
    // Moving drops an edit that was not saved with Update, without an error.
    m_editMode = dbEditNone;
}

void Recordset::MoveLast()
{
    ensureOpen();
    if (m_rows == 0)
        throw jetError(jetNoCurrentRecord);
    if (m_pos > m_rows - 1)
        ensureScrollable();
    m_pos = m_rows - 1;
    m_currentDeleted = false;
    m_editMode = dbEditNone;
}

void Recordset::MoveNext()
{
    ensureOpen();
    m_editMode = dbEditNone;
    if (m_currentDeleted) {
        // The deleted record's place is already taken by the one after it.
        m_currentDeleted = false;
        return;
    }
    // Stepping off the last record is allowed and makes Eof true; only a further call fails.
    if (m_pos >= m_rows)
        throw jetError(jetNoCurrentRecord);
    ++m_pos;
}

void Recordset::MovePrevious()
{
    ensureOpen();
    ensureScrollable();
    m_editMode = dbEditNone;
    // When the only record was just deleted the set is empty, yet one step back is still allowed
    // and ends at -1.
    if (m_rows == 0 && !m_currentDeleted)
        throw jetError(jetNoCurrentRecord);
    if (m_currentDeleted) {
        m_currentDeleted = false;
        // After deleting record 2 the position is still 2 and holds the old record 3, so one step
        // down gives record 1, the one before the deleted.
        --m_pos;
        return;
    }
    if (m_pos < 0)
        throw jetError(jetNoCurrentRecord);
    --m_pos;
}

void Recordset::Move(qint64 rows)
{
    ensureCurrent();
    if (rows < 0)
        ensureScrollable();
    m_editMode = dbEditNone;
    // Overshooting stops just outside the set: from record 3 of 5 rows, Move(10) ends at 5, which
    // is Eof, and Move(-10) at -1, which is Bof.
    m_pos = qBound<qint64>(-1, m_pos + rows, m_rows);
}

qint64 Recordset::Bookmark() const
{
    ensureCurrent();
    // A bookmark is the row's index. It names the same record only until an earlier one is deleted
    // or the set is read again.
    return m_pos;
}

void Recordset::setBookmark(qint64 bookmark)
{
    ensureOpen();
    if (bookmark < 0 || bookmark >= m_rows)
        throw vb::VbError(3159, QStringLiteral("Not a valid bookmark."));
    m_pos = bookmark;
    m_currentDeleted = false;
    m_editMode = dbEditNone;
}

int Recordset::FieldCount() const
{
    ensureOpen();
    return int(m_columns.size());
}

int Recordset::columnIndex(const QString& name) const
{
    ensureOpen();
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        throw jetError(jetItemNotFound);
    return it.value();
}

Field Recordset::Fields(int index)
{
    ensureOpen();
    if (index < 0 || index >= int(m_columns.size()))
        throw jetError(jetItemNotFound);
    return Field(this, index);
}

Field Recordset::Fields(const QString& name)
{
    return Field(this, columnIndex(name));
}

QVariant Recordset::checkedValue(int index) const
{
    ensureOpen();
    if (index < 0 || index >= int(m_columns.size()))
        throw jetError(jetItemNotFound);
    // While an edit is open the buffer answers, so callers see their own unsaved values. This has
    // to precede ensureCurrent, as AddNew works without a current record.
    if (m_editMode != dbEditNone)
        return m_buffer.at(index);
    ensureCurrent();
    return cell(m_pos, index);
}

QVariant Recordset::value(const QString& name) const
{
    return value(columnIndex(name));
}

void Recordset::Edit()
{
    ensureUpdatable();
    ensureCurrent();
    const int n = int(m_columns.size());
    m_buffer.clear();
    m_buffer.reserve(n);
    // The whole row is copied so that fields not assigned still read their old values; the cleared
    // dirty bits keep them out of the UPDATE.
    for (int i = 0; i < n; ++i)
        m_buffer << cell(m_pos, i);
    m_dirty = QBitArray(n);
    m_editMode = dbEditInProgress;
}

void Recordset::AddNew()
{
    ensureUpdatable();
    const int n = int(m_columns.size());
    // Fields read as null until assigned. Those left unassigned are not named in the INSERT, so
    // the table's defaults apply to them.
    m_buffer = QVariantList(n);
    m_dirty = QBitArray(n);
    m_editMode = dbEditAdd;
}

void Recordset::CancelUpdate()
{
    ensureOpen();
    if (m_editMode == dbEditNone)
        throw jetError(jetUpdateWithoutEdit);
    m_editMode = dbEditNone;
    m_buffer.clear();
}

// Selects by origin name, since the set's own column names may be aliases the table does not know.
// If the row is gone, out stays empty, and callers tell this by its size.
void Recordset::readRow(qint64 rowid, QVariantList& out)
{
    QStringList cols;
    for (const Column& c : m_columns)
        cols << quoteIdent(c.origin);
    sqlite3_stmt* stmt = m_db->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                           .arg(cols.join(QLatin1String(", ")), quoteIdent(m_table)));
    m_db->bindAll(stmt, { rowid });
    out.clear();
    if (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < int(m_columns.size()); ++i)
            out << valueOf(stmt, i);
    m_db->release(stmt);
}

// Reads the row back after a write, because column affinity or a trigger may have stored something
// other than what was assigned. If it cannot be found, the cells keep their old values.
void Recordset::reloadRow(qint64 row)
{
    QVariantList values;
    readRow(m_rowids[size_t(row)], values);
    if (values.size() != int(m_columns.size()))
        return;
    for (int i = 0; i < int(m_columns.size()); ++i)
        m_cells.row(size_t(row))[i] = storeVariant(values.at(i));
}

void Recordset::Update()
{
    ensureOpen();
    if (m_editMode == dbEditNone)
        throw jetError(jetUpdateWithoutEdit);
    QStringList cols;
    QVariantList params;
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (m_dirty.testBit(i)) {
            cols << quoteIdent(m_columns[size_t(i)].origin);
            params << m_buffer.at(i);
        }
    }
    if (m_editMode == dbEditInProgress) {
        if (!cols.isEmpty()) {
            params << m_rowids[size_t(m_pos)];
            // The separator carries the marks: columns A and B join to "A = ?, B = ?", the
            // template adding the last one. The rowid was appended after the values to match the
            // final mark.
            m_db->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                              .arg(quoteIdent(m_table), cols.join(QLatin1String(" = ?, "))),
                params);
            reloadRow(m_pos);
        }
        m_lastModified = m_pos;
    } else {
        if (cols.isEmpty()) {
            // SQLite does not accept an INSERT with an empty column list, so a record with nothing
            // assigned needs this form.
            m_db->Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(m_table)));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            m_db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(quoteIdent(m_table), cols.join(QLatin1String(", ")),
                                  marks.join(QLatin1String(", "))),
                params);
        }
        // Must be read before anything else inserts on this connection.
        const qint64 rowid = sqlite3_last_insert_rowid(m_db->handle());
        QVariantList values;
        readRow(rowid, values);
        // If the new row cannot be read back, the set shows the values as they were assigned.
        if (values.size() != int(m_columns.size()))
            values = m_buffer;
        // Keeps a set at Eof there: with 3 rows and position 3, the appended row would otherwise
        // become current. The new record goes at the end whatever the statement's ORDER BY, until
        // Requery.
        const bool atEnd = m_pos >= m_rows;
        Cell* row = m_cells.append();
        for (int i = 0; i < int(m_columns.size()); ++i)
            row[i] = storeVariant(values.at(i));
        m_rowids.push_back(rowid);
        ++m_rows;
        if (atEnd)
            m_pos = m_rows;
        m_lastModified = m_rows - 1;
    }
    // Reached only when nothing above threw. After an exception the edit mode and buffer are still
    // there, so the caller can correct a value and call Update again.
    m_editMode = dbEditNone;
    m_buffer.clear();
}

void Recordset::Delete()
{
    ensureUpdatable();
    ensureCurrent();
    m_editMode = dbEditNone;
    // The database goes first: if this throws, the record is still in the set.
    m_db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(m_table)),
        { m_rowids[size_t(m_pos)] });
    m_cells.erase(size_t(m_pos));
    m_rowids.erase(m_rowids.begin() + m_pos);
    --m_rows;
    // Row numbers above the deleted one drop by one: with 5 last modified, deleting 2 makes it 4,
    // and deleting 5 itself leaves -1, none.
    if (m_lastModified == m_pos)
        m_lastModified = -1;
    else if (m_lastModified > m_pos)
        --m_lastModified;
    // The position now names the following record; the flag bars access to it until the caller
    // moves.
    m_currentDeleted = true;
}

namespace {

// A value's part of a row's key: its kind, then its bytes (a text's or bytes' length first).
void appendKey(std::string& key, int kind, qint64 number, const char* bytes, qint32 len)
{
    key.push_back(char(kind));
    if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
        // The length keeps neighbouring values apart: without it the rows ("ab", "c") and ("a",
        // "bc") could give the same key if the kind bytes were not between them, and a text
        // holding such a byte could still blur the border.
        key.append(reinterpret_cast<const char*>(&len), sizeof len);
        if (len > 0)
            key.append(bytes, size_t(len));
    }
}

// Must give, byte for byte, what storedKey gives for the same row, or find() misses records. The
// kind is part of the key, so the integer 1 and the float 1.0 do not match.
std::string statementKey(sqlite3_stmt* stmt, int columns)
{
    std::string key;
    for (int i = 0; i < columns; ++i) {
        sqlite3_value* v = sqlite3_column_value(stmt, i);
        const int kind = sqlite3_value_type(v);
        switch (kind) {
        case SQLITE_INTEGER:
            appendKey(key, kind, sqlite3_value_int64(v), nullptr, 0);
            break;
        case SQLITE_FLOAT:
            appendKey(key, kind, std::bit_cast<qint64>(sqlite3_value_double(v)), nullptr, 0);
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            appendKey(key, kind, 0, p, sqlite3_value_bytes(v));
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(v));
            appendKey(key, kind, 0, p, sqlite3_value_bytes(v));
            break;
        }
        default:
            appendKey(key, 0, 0, nullptr, 0);
        }
    }
    return key;
}

} // namespace

std::string Recordset::storedKey(qint64 row) const
{
    std::string key;
    const size_t n = m_columns.size();
    for (size_t i = 0; i < n; ++i) {
        const Cell& c = m_cells.row(size_t(row))[i];
        // The counterpart of statementKey. It relies on the cell kinds having SQLite's type
        // numbers, with 0 for null.
        const bool bytes = c.kind == Text || c.kind == Blob;
        appendKey(key, c.kind, bytes ? 0 : c.v, bytes ? c.bytes : nullptr, c.len);
    }
    return key;
}

bool Recordset::find(const QString& criteria, const QVariantList& params, qint64 from, int step)
{
    ensureOpen();
    if (m_type == dbOpenForwardOnly || m_type == dbOpenTable)
        throw jetError(jetOperationNotSupported);

    // The condition runs in SQL over the set's own statement, so it reads the columns with their
    // types and collations. Its rows are matched to the records the set holds by rowid where the
    // set has one, else by their values: the database may have changed since the set was read,
    // and a position in the new result need not be the same record.
    std::unordered_set<qint64> matchedRowids;
    std::unordered_set<std::string> matchedRows;
    const int n = int(m_columns.size());
    // With a rowid, the criteria "Qty > 5" gives "SELECT [__rowid__] FROM (...) WHERE Qty > 5".
    // The criteria go in as SQL text; values can be passed through params.
    const QString sql = m_hasRowid
        ? QStringLiteral("SELECT %1 FROM (%2) WHERE %3").arg(kRowidColumn, m_sql, criteria)
        : QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(m_sql, criteria);
    sqlite3_stmt* stmt = m_db->prepare(sql);
    // The set's own parameters come first because its statement stands before the criteria in the
    // text, and the marks are numbered from left to right.
    m_db->bindAll(stmt, m_params + params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (m_hasRowid)
            matchedRowids.insert(sqlite3_column_int64(stmt, 0));
        else
            matchedRows.insert(statementKey(stmt, n));
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(m_db->handle());
        const QString msg = fromUtf8(sqlite3_errmsg(m_db->handle()));
        m_db->release(stmt);
        throw jetError(m_db->noteFailure(code), msg, sql, m_db->Name());
    }
    m_db->release(stmt);

    const bool none = m_hasRowid ? matchedRowids.empty() : matchedRows.empty();
    // Walks the records in the set's own order, not in that of the new result. A start outside the
    // set, as in an empty one, ends the loop at once.
    for (qint64 i = from; !none && i >= 0 && i < m_rows; i += step) {
        const bool hit
            = m_hasRowid ? matchedRowids.count(m_rowids[size_t(i)]) > 0 : matchedRows.count(storedKey(i)) > 0;
        if (hit) {
            m_pos = i;
            m_currentDeleted = false;
            m_editMode = dbEditNone;
            m_noMatch = false;
            return true;
        }
    }
    // Without a match the position and an open edit stay as they were.
    m_noMatch = true;
    return false;
}

bool Recordset::FindFirst(const QString& criteria, const QVariantList& params)
{
    return find(criteria, params, 0, 1);
}
bool Recordset::FindLast(const QString& criteria, const QVariantList& params)
{
    return find(criteria, params, m_rows - 1, -1);
}
bool Recordset::FindNext(const QString& criteria, const QVariantList& params)
{
    // After a delete the next record already sits at the current position, so the search starts
    // there and not one further. From Bof, at -1, it starts at 0.
    return find(criteria, params, m_currentDeleted ? m_pos : qMax<qint64>(m_pos + 1, 0), 1);
}
bool Recordset::FindPrevious(const QString& criteria, const QVariantList& params)
{
    return find(criteria, params, qMin(m_pos - 1, m_rows - 1), -1);
}

void Recordset::Requery()
{
    ensureOpen();
    // Prepared again rather than kept, since the Database's statement cache may have finalised the
    // earlier one. Columns, types and the choice of rowid stay as load() found them; only the rows
    // are new.
    readRows(m_db->prepare(m_sql), m_hasRowid ? 1 : 0);
}

void Recordset::Close()
{
    // A second Close does nothing, so the set is unregistered only once.
    if (!m_open)
        return;
    m_open = false;
    m_cells.release();
    m_bytes.release();
    m_rowids = {};
    m_buffer.clear();
    m_rows = 0;
    m_db->unregisterRecordset(this);
}

} // namespace vexa::db
