// Legacy .xls reading (BIFF5 and BIFF8 in a compound file), all in this file and all bounds-checked:
// every offset, length and chain is checked against the bytes it points into, every loop is bounded
// by the bytes it walks, and what the cells keep is counted against the cell budget. A damaged or
// hostile file is refused with a message; it never reads outside its own bytes.
//
// Numbers show as General, as they always have for .xls here: the notice the imports give says so.
// Numbers in a date or time format show as the short date, date and time, or time, so a date column
// reads the same whatever date format the workbook chose.
#include "platform/workbook/Readers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace vexa::wb::detail {

namespace {

using Kind = WorkbookError::Kind;

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

uint16_t u16(const char* p)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
uint32_t u32(const char* p)
{
    return static_cast<uint32_t>(u16(p)) | static_cast<uint32_t>(u16(p + 2)) << 16;
}

// The compound file (a small file system of sectors chained by a table) that holds the workbook
// stream.
class Compound {
public:
    enum class Found { Stream, NoWorkbook, Broken };

    explicit Compound(const QByteArray& file)
        : m_file(file)
    {
    }

    // The bytes of the workbook stream.
    Found workbookStream(QByteArray& out)
    {
        const char* h = m_file.constData();
        if (m_file.size() < 512 || std::memcmp(h, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            return Found::Broken;
        const uint16_t shift = u16(h + 0x1E);
        if ((shift != 9 && shift != 12) || u16(h + 0x20) != 6)
            return Found::Broken;
        m_sector = size_t(1) << shift;
        m_sectors = static_cast<size_t>(m_file.size()) / m_sector; // the header takes the first
        const uint32_t fatCount = u32(h + 0x2C);
        if (fatCount > m_sectors)
            return Found::Broken;

        // the table's own sectors: 109 listed in the header, the rest in a chain of sectors
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < fatCount && i < 109; ++i)
            fatSectors.push_back(u32(h + 0x4C + 4 * i));
        uint32_t difat = u32(h + 0x44);
        for (size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
            const char* s = sector(difat);
            if (!s || steps > m_sectors)
                return Found::Broken;
            const size_t per = m_sector / 4 - 1;
            for (size_t i = 0; i < per && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * per);
        }
        for (uint32_t id : fatSectors) {
            const char* s = sector(id);
            if (!s)
                return Found::Broken;
            for (size_t i = 0; i < m_sector / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }

        QByteArray dir;
        if (!readChain(u32(h + 0x30), m_fat, m_sector, nullptr, size_t(-1), dir))
            return Found::Broken;
        const char* root = nullptr;
        const char* book = nullptr;
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const char* e = dir.constData() + at;
            const uint8_t type = static_cast<uint8_t>(e[66]);
            const uint16_t nameBytes = u16(e + 64);
            if (nameBytes < 2 || nameBytes > 64)
                continue;
            QString name;
            for (int i = 0; i + 2 < nameBytes; i += 2)
                name += QChar(u16(e + i));
            if (type == 5 && !root)
                root = e;
            else if (type == 2 && !book
                && (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0))
                book = e;
        }
        if (!book)
            return Found::NoWorkbook;
        const size_t size = u32(book + 120);
        if (size > static_cast<size_t>(m_file.size()))
            return Found::Broken;
        if (size >= u32(h + 0x38)) // at or above the cutoff, a stream lives in whole sectors
            return readChain(u32(book + 116), m_fat, m_sector, nullptr, size, out) ? Found::Stream
                                                                                   : Found::Broken;

        // small streams live in 64-byte pieces of the root entry's stream, chained by the mini table
        if (!root)
            return Found::Broken;
        QByteArray miniStream, miniFatBytes;
        if (!readChain(u32(root + 116), m_fat, m_sector, nullptr,
                std::min<size_t>(u32(root + 120), m_file.size()), miniStream)
            || !readChain(u32(h + 0x3C), m_fat, m_sector, nullptr, size_t(-1), miniFatBytes))
            return Found::Broken;
        std::vector<uint32_t> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.push_back(u32(miniFatBytes.constData() + i));
        return readChain(u32(book + 116), miniFat, 64, &miniStream, size, out) ? Found::Stream
                                                                               : Found::Broken;
    }

private:
    const char* sector(uint32_t id) const
    {
        if (id >= m_sectors || (static_cast<size_t>(id) + 2) * m_sector > static_cast<size_t>(m_file.size()))
            return nullptr;
        return m_file.constData() + (static_cast<size_t>(id) + 1) * m_sector;
    }

    // Follows a chain from `start` through `table`, taking `unit`-byte pieces of the file (or of
    // `base`) until the chain ends or `size` bytes are read; a loop or a broken link fails.
    bool readChain(uint32_t start, const std::vector<uint32_t>& table, size_t unit, const QByteArray* base,
        size_t size, QByteArray& out) const
    {
        out.clear();
        // a chain without a loop visits each piece once at most, so it never outgrows its source
        const size_t pieces = base ? static_cast<size_t>(base->size()) / unit : m_sectors;
        uint32_t id = start;
        for (size_t steps = 0; id != kEndOfChain && static_cast<size_t>(out.size()) < size; ++steps) {
            if (id >= table.size() || steps >= pieces)
                return false;
            const char* piece;
            if (base) {
                if ((static_cast<size_t>(id) + 1) * unit > static_cast<size_t>(base->size()))
                    return false;
                piece = base->constData() + static_cast<size_t>(id) * unit;
            } else if (!(piece = sector(id))) {
                return false;
            }
            out.append(piece, static_cast<qsizetype>(unit));
            id = table[id];
        }
        if (size != size_t(-1)) {
            if (static_cast<size_t>(out.size()) < size)
                return false;
            out.truncate(static_cast<qsizetype>(size));
        }
        return true;
    }

    const QByteArray& m_file;
    size_t m_sector = 512;
    size_t m_sectors = 0;
    std::vector<uint32_t> m_fat;
};

// The records of a BIFF stream, one at a time.
struct Record {
    uint16_t type = 0;
    const char* data = nullptr;
    size_t size = 0;
};

class Records {
public:
    Records(const QByteArray& stream, size_t at)
        : m_stream(stream)
        , m_at(at)
    {
    }
    // False at the end of the stream, or where a record claims more bytes than are left.
    bool next(Record& r)
    {
        if (m_at + 4 > static_cast<size_t>(m_stream.size()))
            return false;
        const char* p = m_stream.constData() + m_at;
        r.type = u16(p);
        r.size = u16(p + 2);
        if (m_at + 4 + r.size > static_cast<size_t>(m_stream.size()))
            return false;
        r.data = p + 4;
        m_at += 4 + r.size;
        return true;
    }
    // The record after the current one, without moving on.
    bool peek(Record& r) const
    {
        Records copy = *this;
        return copy.next(r);
    }
    size_t at() const { return m_at; }

private:
    const QByteArray& m_stream;
    size_t m_at;
};

// A record's body read front to back, carried on into the CONTINUE records after it. Characters
// carried over start the CONTINUE record with a flags byte of their own (BIFF8); other bytes do not.
class Body {
public:
    Body(Records& records, const Record& r)
        : m_records(records)
        , m_p(r.data)
        , m_left(r.size)
    {
    }

    bool skip(size_t n) { return raw(n, nullptr); }
    bool u8(uint8_t& v)
    {
        char b;
        if (!raw(1, &b))
            return false;
        v = static_cast<uint8_t>(b);
        return true;
    }
    bool u16v(uint16_t& v)
    {
        char b[2];
        if (!raw(2, b))
            return false;
        v = u16(b);
        return true;
    }
    bool u32v(uint32_t& v)
    {
        char b[4];
        if (!raw(4, b))
            return false;
        v = u32(b);
        return true;
    }

    // `count` characters of BIFF8, two bytes each when `wide`, else Latin-1.
    bool chars(size_t count, bool wide, QString& out)
    {
        out.clear();
        out.reserve(static_cast<qsizetype>(count));
        while (static_cast<size_t>(out.size()) < count) {
            if (m_left == 0) {
                uint8_t flags;
                if (!more() || !u8(flags))
                    return false;
                wide = flags & 1;
                continue;
            }
            const size_t width = wide ? 2 : 1;
            const size_t n = std::min(count - static_cast<size_t>(out.size()), m_left / width);
            if (n == 0)
                return false; // half a character
            if (wide) {
                for (size_t i = 0; i < n; ++i)
                    out += QChar(u16(m_p + 2 * i));
            } else {
                out += QLatin1String(m_p, static_cast<qsizetype>(n));
            }
            m_p += n * width;
            m_left -= n * width;
        }
        return true;
    }
    // `count` bytes as they stand (BIFF5 text, in the workbook's code page).
    bool bytes(size_t count, QByteArray& out)
    {
        out.resize(static_cast<qsizetype>(count));
        return raw(count, out.data());
    }

private:
    bool raw(size_t n, char* out)
    {
        while (n > 0) {
            if (m_left == 0 && !more())
                return false;
            const size_t k = std::min(n, m_left);
            if (out) {
                std::memcpy(out, m_p, k);
                out += k;
            }
            m_p += k;
            m_left -= k;
            n -= k;
        }
        return true;
    }
    bool more()
    {
        Record r;
        if (!m_records.peek(r) || r.type != 0x003C)
            return false;
        m_records.next(r);
        m_p = r.data;
        m_left = r.size;
        return true;
    }

    Records& m_records;
    const char* m_p;
    size_t m_left;
};

QString errorText(uint8_t code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

double rkNumber(uint32_t rk)
{
    double d;
    if (rk & 2) {
        d = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return rk & 1 ? d / 100 : d;
}

// "A1" for row 0, column 0.
QString cellName(uint32_t row, uint16_t column)
{
    return columnLetters(column + 1u) + QString::number(row + 1);
}

// How a number in that format shows: as General (0), the short date (1), date and time (2) or the
// time (3); the indexes of the workbook's formats the reader sets up.
uint32_t dateKind(const QString& code)
{
    if (!NumberFormat(code).isDate())
        return 0;
    bool date = false, time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u';')
            break; // the positive section decides
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QString inner = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's'))
                time = true; // elapsed time
            i = end < 0 ? code.size() : end;
        } else if (c == u'y' || c == u'd' || c == u'e' || c == u'g') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    if (date && time)
        return 2;
    return time ? 3 : 1;
}

// Text in a code page, for BIFF5's one-byte characters. Windows-1252 unless the workbook names
// another the platform knows.
class CodePage {
public:
    void set(uint16_t page)
    {
        m_decoder.reset();
        if (page != 1252 && page != 367 && page != 0x8000 && page != 1200 && page != 0)
            m_decoder.emplace(QStringLiteral("windows-%1").arg(page).toLatin1().constData());
        if (m_decoder && !m_decoder->isValid())
            m_decoder.reset();
    }
    QString operator()(const char* p, size_t n)
    {
        if (m_decoder)
            return m_decoder->decode(QByteArrayView(p, static_cast<qsizetype>(n)));
        static const char16_t high[32] = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D,
            0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };
        QString out;
        out.reserve(static_cast<qsizetype>(n));
        for (size_t i = 0; i < n; ++i) {
            const uint8_t b = static_cast<uint8_t>(p[i]);
            out += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
        }
        return out;
    }

private:
    std::optional<QStringDecoder> m_decoder;
};

class XlsReader {
public:
    XlsReader(const QByteArray& file, QString shown)
        : m_file(file)
        , m_shown(std::move(shown))
        , m_budget(m_shown)
        , m_data(std::make_shared<WorkbookData>())
    {
    }

    Workbook run()
    {
        switch (Compound(m_file).workbookStream(m_stream)) {
        case Compound::Found::Stream:
            break;
        case Compound::Found::NoWorkbook:
            encryptedPackage();
            throw WorkbookError(Kind::NotWorkbook,
                QStringLiteral("The file \"%1\" is not a spreadsheet workbook (.xlsx or .xls).")
                    .arg(m_shown));
        case Compound::Found::Broken:
            encryptedPackage();
            throw damaged(QStringLiteral("its compound file structure is broken"));
        }
        // the formats set up for numbers: General, and the three a date or time shows in
        m_data->formats.emplace_back();
        m_data->formats.emplace_back(QStringLiteral("m/d/yyyy"));
        m_data->formats.emplace_back(QStringLiteral("m/d/yyyy h:mm"));
        m_data->formats.emplace_back(QStringLiteral("h:mm:ss"));

        const std::vector<SheetEntry> entries = readGlobals();
        // read in the order they lie in the stream, which must not overlap, so each byte is read once
        std::vector<std::optional<Sheet>> listed(entries.size());
        size_t end = m_globalsEnd;
        for (const SheetEntry& e : entries) {
            // charts, macro and module sheets hold no cells to import: their records are not read
            if (!e.worksheet)
                continue;
            if (e.at < end)
                throw damaged(QStringLiteral("two of its parts overlap"));
            std::vector<Sheet::Cell> cells;
            end = readSheet(e, cells);
            listed[e.order].emplace(e.name, m_data, std::move(cells));
        }
        std::vector<Sheet> ordered;
        for (std::optional<Sheet>& s : listed)
            if (s)
                ordered.push_back(std::move(*s));
        return Workbook(Workbook::Format::Xls, m_data, std::move(ordered));
    }

private:
    struct SheetEntry {
        size_t at = 0;
        QString name;
        bool worksheet = true;
        size_t order = 0;
    };

    WorkbookError damaged(const QString& why) const
    {
        return WorkbookError(
            Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged: %2.").arg(m_shown, why));
    }

    // An encrypted .xlsx is a compound file too; its package stream gives it away.
    void encryptedPackage() const
    {
        static const QByteArray marker = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        if (QByteArrayView(m_file).first(std::min<qsizetype>(m_file.size(), 1 << 20)).contains(marker))
            throw protectedBook();
    }
    WorkbookError protectedBook() const
    {
        return WorkbookError(
            Kind::Encrypted, QStringLiteral("The workbook \"%1\" is protected by a password.").arg(m_shown));
    }

    bool readText(Body& b, size_t count, bool wide, QString& out)
    {
        if (m_biff8)
            return b.chars(count, wide, out);
        QByteArray bytes;
        if (!b.bytes(count, bytes))
            return false;
        out = m_codePage(bytes.constData(), static_cast<size_t>(bytes.size()));
        return true;
    }

    // A string with a 16-bit (or 8-bit: `shortCount`) character count: BIFF8's flags byte after the
    // count, BIFF5's bytes in the code page.
    bool readString(Body& b, bool shortCount, QString& out)
    {
        uint16_t count = 0;
        if (shortCount) {
            uint8_t c;
            if (!b.u8(c))
                return false;
            count = c;
        } else if (!b.u16v(count)) {
            return false;
        }
        uint8_t flags = 0;
        if (m_biff8 && !b.u8(flags))
            return false;
        return readText(b, count, flags & 1, out);
    }

    // A shared string: its count, flags, formatting runs and phonetic data around the characters.
    bool readRichString(Body& b, QString& out)
    {
        uint16_t count;
        uint8_t flags;
        uint16_t runs = 0;
        uint32_t extra = 0;
        if (!b.u16v(count) || !b.u8(flags) || ((flags & 0x08) && !b.u16v(runs))
            || ((flags & 0x04) && !b.u32v(extra)))
            return false;
        return readText(b, count, flags & 1, out) && b.skip(4 * size_t(runs)) && b.skip(extra);
    }

    uint32_t addString(QString s)
    {
        m_budget.text(s.size());
        CellBudget::makeRoom(m_data->strings, kMaxStrings);
        m_data->strings.push_back(std::move(s));
        return static_cast<uint32_t>(m_data->strings.size() - 1);
    }

    std::vector<SheetEntry> readGlobals()
    {
        Records records(m_stream, 0);
        Record r;
        if (!records.next(r) || r.type != 0x0809 || r.size < 4)
            throw damaged(QStringLiteral("its workbook stream does not start as one"));
        m_biff8 = u16(r.data) == 0x0600;
        if (!m_biff8 && u16(r.data) != 0x0500)
            throw WorkbookError(Kind::Unsupported,
                QStringLiteral("The workbook \"%1\" is in a spreadsheet format older than this program "
                               "reads. Save the workbook as .xlsx and import that file.")
                    .arg(m_shown));
        std::map<uint16_t, QString> codes; // custom number formats by id
        std::vector<uint16_t> xfFormat; // each cell style's number format id
        std::vector<SheetEntry> entries;
        bool ended = false;
        while (records.next(r)) {
            if (r.type == 0x000A) {
                ended = true;
                break;
            }
            Body b(records, r);
            switch (r.type) {
            case 0x002F: // FILEPASS: what follows is enciphered
                throw protectedBook();
            case 0x0022: // DATEMODE
                if (r.size >= 2)
                    m_data->date1904 = u16(r.data) == 1;
                break;
            case 0x0042: // CODEPAGE
                if (r.size >= 2)
                    m_codePage.set(u16(r.data));
                break;
            case 0x041E: { // FORMAT
                uint16_t id;
                QString code;
                if (b.u16v(id) && readString(b, !m_biff8, code))
                    codes[id] = code;
                break;
            }
            case 0x00E0: // XF
                if (r.size >= 4)
                    xfFormat.push_back(u16(r.data + 2));
                break;
            case 0x0085: { // BOUNDSHEET
                uint32_t at;
                uint8_t visibility, type;
                SheetEntry e;
                if (!b.u32v(at) || !b.u8(visibility) || !b.u8(type) || !readString(b, true, e.name))
                    throw damaged(QStringLiteral("a sheet's entry is cut short"));
                e.at = at;
                e.worksheet = type == 0;
                e.order = entries.size();
                entries.push_back(std::move(e));
                break;
            }
            case 0x00FC: { // SST: the shared strings, carried on in CONTINUE records
                uint32_t total, unique;
                if (!b.u32v(total) || !b.u32v(unique))
                    break;
                // the count is a claim: each string takes bytes of the stream, so the loop ends with
                // them
                for (uint32_t i = 0; i < unique; ++i) {
                    QString s;
                    if (!readRichString(b, s))
                        break;
                    addString(std::move(s));
                }
                m_sharedCount = m_data->strings.size();
                break;
            }
            default:
                break;
            }
        }
        if (!ended)
            throw damaged(QStringLiteral("its workbook stream is cut short"));

        // each cell style's number format, as this reader shows it
        std::map<uint16_t, uint32_t> kinds;
        m_xfKind.reserve(xfFormat.size());
        for (uint16_t id : xfFormat) {
            auto it = kinds.find(id);
            if (it == kinds.end()) {
                const auto c = codes.find(id);
                it = kinds.emplace(id, dateKind(c != codes.end() ? c->second : NumberFormat::builtinCode(id)))
                         .first;
            }
            m_xfKind.push_back(it->second);
        }
        m_globalsEnd = records.at();
        std::sort(entries.begin(), entries.end(), [](const SheetEntry& a, const SheetEntry& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        return entries;
    }

    uint32_t formatOf(uint16_t xf) const { return xf < m_xfKind.size() ? m_xfKind[xf] : 0; }

    // One cell of the sheet `sheet` (row and column from 0, as the records count them). A number a
    // spreadsheet cannot keep (NaN, an infinity: a formula's such result is the error #NUM!)
    // refuses the workbook, naming the cell.
    void addCell(const QString& sheet, std::vector<Sheet::Cell>& cells, uint16_t row, uint16_t column,
        uint16_t xf, CellValue::Type type, double number, uint32_t string)
    {
        if (column >= kMaxColumn)
            throw damaged(
                QStringLiteral("row %1 of the sheet \"%2\" has a cell beyond the sheet's last column")
                    .arg(QString::number(row + 1), sheet.left(31)));
        if (type == CellValue::Type::Number && !std::isfinite(number))
            throw damaged(QStringLiteral("the %1 holds no number")
                              .arg(cellPlace(sheet, uint32_t(row) + 1, uint32_t(column) + 1)));
        m_budget.cell();
        CellBudget::makeRoom(cells, kMaxCells);
        const uint32_t format = type == CellValue::Type::Number ? formatOf(xf) : 0;
        cells.push_back(Sheet::Cell { uint32_t(row) + 1, static_cast<uint16_t>(column + 1),
            static_cast<uint8_t>(type), format, string, number });
    }

    // Reads one sheet's records into `cells`; returns where the sheet ends in the stream.
    size_t readSheet(const SheetEntry& e, std::vector<Sheet::Cell>& cells)
    {
        using T = CellValue::Type;
        const QString sheetName = e.name;
        if (e.at >= static_cast<size_t>(m_stream.size()))
            throw damaged(QStringLiteral("the sheet \"%1\" lies outside the file").arg(sheetName.left(31)));
        Records records(m_stream, e.at);
        Record r;
        if (!records.next(r) || r.type != 0x0809)
            throw damaged(QStringLiteral("the sheet \"%1\" does not start as one").arg(sheetName.left(31)));
        const auto unstored = [&](uint16_t row, uint16_t column) {
            return WorkbookError(Kind::Unsupported,
                QStringLiteral(
                    "The workbook \"%1\" has a formula in cell %2 of the sheet \"%3\" whose result "
                    "it does not keep. Save the workbook as .xlsx and import that file.")
                    .arg(m_shown, cellName(row, column), sheetName));
        };
        int nested = 0; // charts and other parts kept inside the sheet, each between BOF and EOF
        std::optional<std::pair<uint16_t, uint16_t>> waiting; // a text result comes in the STRING after
        size_t waitingCell = 0;
        for (;;) {
            if (!records.next(r))
                throw damaged(QStringLiteral("the sheet \"%1\" is cut short").arg(sheetName.left(31)));
            if (r.type == 0x0809) {
                ++nested;
                continue;
            }
            if (r.type == 0x000A) {
                if (nested-- == 0)
                    break;
                continue;
            }
            if (nested > 0)
                continue;
            Body b(records, r);
            const char* d = r.data;
            switch (r.type) {
            case 0x00FD: // LABELSST
                if (r.size >= 10) {
                    const uint32_t index = u32(d + 6);
                    if (index >= m_sharedCount)
                        throw damaged(
                            QStringLiteral("the %1 names a shared text that does not exist")
                                .arg(cellPlace(sheetName, uint32_t(u16(d)) + 1, uint32_t(u16(d + 2)) + 1)));
                    addCell(sheetName, cells, u16(d), u16(d + 2), u16(d + 4), T::Text, 0, index);
                }
                break;
            case 0x0204: // LABEL
            case 0x00D6: { // RSTRING
                uint16_t row, column, xf;
                QString text;
                if (!b.u16v(row) || !b.u16v(column) || !b.u16v(xf) || !readString(b, false, text))
                    throw damaged(QStringLiteral("a text cell is cut short"));
                addCell(sheetName, cells, row, column, xf, T::Text, 0, addString(std::move(text)));
                break;
            }
            case 0x0203: // NUMBER
                if (r.size >= 14) {
                    double v;
                    std::memcpy(&v, d + 6, sizeof v);
                    addCell(sheetName, cells, u16(d), u16(d + 2), u16(d + 4), T::Number, v, 0);
                }
                break;
            case 0x027E: // RK
                if (r.size >= 10)
                    addCell(
                        sheetName, cells, u16(d), u16(d + 2), u16(d + 4), T::Number, rkNumber(u32(d + 6)), 0);
                break;
            case 0x00BD: // MULRK: numbers of one row side by side
                if (r.size >= 6) {
                    const size_t n = (r.size - 6) / 6;
                    const uint16_t first = u16(d + 2);
                    for (size_t i = 0; i < n; ++i) {
                        const char* p = d + 4 + 6 * i;
                        if (first + i >= kMaxColumn)
                            throw damaged(QStringLiteral(
                                "row %1 of the sheet \"%2\" has a cell beyond the sheet's last column")
                                              .arg(QString::number(u16(d) + 1), sheetName.left(31)));
                        addCell(sheetName, cells, u16(d), static_cast<uint16_t>(first + i), u16(p), T::Number,
                            rkNumber(u32(p + 2)), 0);
                    }
                }
                break;
            case 0x0205: // BOOLERR
                if (r.size >= 8) {
                    const uint8_t value = static_cast<uint8_t>(d[6]);
                    if (d[7] == 0)
                        addCell(sheetName, cells, u16(d), u16(d + 2), u16(d + 4), T::Boolean,
                            value != 0 ? 1 : 0, 0);
                    else
                        addCell(sheetName, cells, u16(d), u16(d + 2), u16(d + 4), T::Error, 0,
                            addString(errorText(value)));
                }
                break;
            case 0x0006: // FORMULA: the result the spreadsheet stored
                // (a record too short to hold its result would read as an empty cell)
                if (r.size < 20)
                    throw damaged(QStringLiteral("a formula cell is cut short"));
                {
                    if (waiting)
                        throw unstored(waiting->first, waiting->second);
                    const uint16_t row = u16(d), column = u16(d + 2), xf = u16(d + 4);
                    const char* result = d + 6;
                    // a result to be worked out on opening was never worked out
                    if (u16(d + 14) & 0x0002)
                        throw unstored(row, column);
                    if (u16(result + 6) != 0xFFFF) {
                        double v;
                        std::memcpy(&v, result, sizeof v);
                        addCell(sheetName, cells, row, column, xf, T::Number, v, 0);
                    } else if (result[0] == 0) {
                        waiting.emplace(row, column);
                        addCell(sheetName, cells, row, column, xf, T::Text, 0, 0);
                        waitingCell = cells.size() - 1;
                    } else if (result[0] == 1) {
                        addCell(sheetName, cells, row, column, xf, T::Boolean, result[2] != 0 ? 1 : 0, 0);
                    } else if (result[0] == 2) {
                        addCell(sheetName, cells, row, column, xf, T::Error, 0,
                            addString(errorText(static_cast<uint8_t>(result[2]))));
                    } else {
                        // an empty text (3) is what generators that compute nothing store, so it
                        // cannot be told from a result never stored
                        throw unstored(row, column);
                    }
                }
                break;
            case 0x0207: // STRING: the text result of the formula before
                if (waiting) {
                    QString text;
                    // an empty text cannot be told from a result never stored
                    if (!readString(b, false, text) || text.isEmpty())
                        throw unstored(waiting->first, waiting->second);
                    cells[waitingCell].string = addString(std::move(text));
                    waiting.reset();
                }
                break;
            default:
                break;
            }
        }
        if (waiting)
            throw unstored(waiting->first, waiting->second);
        return records.at();
    }

    const QByteArray& m_file;
    QString m_shown;
    CellBudget m_budget;
    std::shared_ptr<WorkbookData> m_data;
    QByteArray m_stream;
    bool m_biff8 = true;
    CodePage m_codePage;
    size_t m_sharedCount = 0;
    std::vector<uint32_t> m_xfKind; // each cell style's format: an index of m_data->formats
    size_t m_globalsEnd = 0;
};

} // namespace

Workbook readXlsBytes(const QByteArray& file, const QString& shown)
{
    return XlsReader(file, shown).run();
}

Workbook readXls(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(Kind::NotFound, QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
    if (static_cast<size_t>(file.size()) > kMaxXlsBytes)
        throw WorkbookError(
            Kind::TooLarge, QStringLiteral("The workbook \"%1\" is too large to read.").arg(shown));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        throw WorkbookError(Kind::NotFound, QStringLiteral("The file \"%1\" cannot be read.").arg(path));
    return readXlsBytes(bytes, shown);
}

} // namespace vexa::wb::detail
