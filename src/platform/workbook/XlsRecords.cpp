// A small reader of the compound file around a legacy .xls and of the few records freexl passes
// over. It checks every offset, length and chain against the file, so a damaged file gives nothing
// rather than a wrong answer.
#include "platform/workbook/XlsRecords.h"

#include <cstring>

namespace vexa::wb::detail {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

uint16_t u16(const char* p)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
uint32_t u32(const char* p)
{
    return static_cast<uint32_t>(u16(p)) | static_cast<uint32_t>(u16(p + 2)) << 16;
}

class Compound {
public:
    explicit Compound(const QByteArray& file)
        : m_file(file)
    {
    }

    // The bytes of the workbook stream; false when the file is no sound compound file or has none.
    bool workbookStream(QByteArray& out)
    {
        const char* h = m_file.constData();
        if (m_file.size() < 512 || std::memcmp(h, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            return false;
        const uint16_t shift = u16(h + 0x1E);
        if ((shift != 9 && shift != 12) || u16(h + 0x20) != 6)
            return false;
        m_sector = size_t(1) << shift;
        m_sectors = static_cast<size_t>(m_file.size()) / m_sector; // the header takes the first
        const uint32_t fatCount = u32(h + 0x2C);
        if (fatCount > m_sectors)
            return false;

        // the FAT's own sectors: 109 listed in the header, the rest in a chain of DIFAT sectors
        std::vector<uint32_t> fatSectors;
        for (uint32_t i = 0; i < fatCount && i < 109; ++i)
            fatSectors.push_back(u32(h + 0x4C + 4 * i));
        uint32_t difat = u32(h + 0x44);
        for (size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
            const char* s = sector(difat);
            if (!s || steps > m_sectors)
                return false;
            const size_t per = m_sector / 4 - 1;
            for (size_t i = 0; i < per && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * per);
        }
        for (uint32_t id : fatSectors) {
            const char* s = sector(id);
            if (!s)
                return false;
            for (size_t i = 0; i < m_sector / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }

        QByteArray dir;
        if (!readChain(u32(h + 0x30), m_fat, m_sector, nullptr, size_t(-1), dir))
            return false;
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
            return false;
        const size_t size = u32(book + 120);
        if (size > static_cast<size_t>(m_file.size()))
            return false;
        if (size >= u32(h + 0x38)) // at or above the cutoff, a stream lives in whole sectors
            return readChain(u32(book + 116), m_fat, m_sector, nullptr, size, out);

        // small streams live in 64-byte pieces of the root entry's stream, chained by the mini FAT
        if (!root)
            return false;
        QByteArray miniStream, miniFatBytes;
        if (!readChain(u32(root + 116), m_fat, m_sector, nullptr,
                std::min<size_t>(u32(root + 120), m_file.size()), miniStream)
            || !readChain(u32(h + 0x3C), m_fat, m_sector, nullptr, size_t(-1), miniFatBytes))
            return false;
        std::vector<uint32_t> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
            miniFat.push_back(u32(miniFatBytes.constData() + i));
        return readChain(u32(book + 116), miniFat, 64, &miniStream, size, out);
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

private:
    const QByteArray& m_stream;
    size_t m_at;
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

// A string of `count` characters in BIFF8's form (a flags byte, then one or two bytes a character),
// carried on across CONTINUE records, each of which starts with a flags byte of its own.
bool readString(Records& records, const char* p, size_t left, size_t count, bool biff8, QString& out)
{
    out.clear();
    bool wide = false;
    if (biff8) {
        if (left < 1)
            return false;
        wide = *p & 1;
        ++p;
        --left;
    }
    while (static_cast<size_t>(out.size()) < count) {
        const size_t width = wide ? 2 : 1;
        while (left >= width && static_cast<size_t>(out.size()) < count) {
            out += wide ? QChar(u16(p)) : QChar(static_cast<char16_t>(static_cast<uint8_t>(*p)));
            p += width;
            left -= width;
        }
        if (static_cast<size_t>(out.size()) == count)
            break;
        Record more;
        if (!records.peek(more) || more.type != 0x003C || more.size < 1)
            return false;
        records.next(more);
        p = more.data;
        left = more.size;
        if (biff8) {
            wide = *p & 1;
            ++p;
            --left;
        }
    }
    return true;
}

} // namespace

std::optional<XlsRecords> readXlsRecords(const QByteArray& file)
{
    QByteArray stream;
    if (!Compound(file).workbookStream(stream))
        return std::nullopt;

    XlsRecords out;
    Records globals(stream, 0);
    Record r;
    if (!globals.next(r) || r.type != 0x0809 || r.size < 4)
        return std::nullopt;
    const bool biff8 = u16(r.data) == 0x0600;
    if (!biff8 && u16(r.data) != 0x0500)
        return std::nullopt;
    std::vector<std::pair<size_t, QString>> sheets;
    while (globals.next(r) && r.type != 0x000A) {
        if (r.type == 0x002F) {
            out.encrypted = true;
            return out;
        }
        if (r.type == 0x0085 && r.size >= 8) {
            const size_t count = static_cast<uint8_t>(r.data[6]);
            QString name;
            if (biff8) {
                Records none(stream, static_cast<size_t>(stream.size()));
                if (!readString(none, r.data + 7, r.size - 7, count, true, name))
                    return std::nullopt;
            } else {
                name = QString::fromLatin1(r.data + 7, static_cast<qsizetype>(std::min(count, r.size - 7)));
            }
            sheets.emplace_back(u32(r.data), name);
        }
    }

    for (const auto& [at, name] : sheets) {
        if (at >= static_cast<size_t>(stream.size()))
            return std::nullopt;
        std::vector<XlsRecords::Formula>& formulas = out.formulas[name];
        Records records(stream, at);
        if (!records.next(r) || r.type != 0x0809)
            return std::nullopt;
        XlsRecords::Formula* waiting = nullptr; // a text result comes in the STRING record after
        while (records.next(r) && r.type != 0x000A) {
            if (r.type == 0x0006 && r.size >= 20) {
                XlsRecords::Formula f;
                f.row = u16(r.data);
                f.column = u16(r.data + 2);
                const char* result = r.data + 6;
                using Result = XlsRecords::Formula::Result;
                if (u16(result + 6) != 0xFFFF) {
                    f.result = Result::Number;
                    std::memcpy(&f.number, result, sizeof f.number);
                } else if (result[0] == 0) {
                    f.result = Result::Text;
                } else if (result[0] == 1) {
                    f.result = Result::Boolean;
                    f.number = result[2] != 0 ? 1 : 0;
                } else if (result[0] == 2) {
                    f.result = Result::Error;
                    f.text = errorText(static_cast<uint8_t>(result[2]));
                }
                // a result to be worked out on opening was never worked out
                if (u16(r.data + 14) & 0x0002)
                    f.result = Result::None;
                formulas.push_back(f);
                waiting = f.result == Result::Text ? &formulas.back() : nullptr;
                if (waiting)
                    waiting->result = Result::None; // until its STRING record is read
            } else if (r.type == 0x0200 && r.size >= (biff8 ? 12u : 8u)) {
                const uint64_t rows = biff8 ? u32(r.data + 4) : u16(r.data + 2);
                const uint64_t columns = u16(r.data + (biff8 ? 10 : 6));
                out.extentCells += rows * columns;
            } else if (r.type == 0x0207 && waiting && r.size >= 2) {
                QString text;
                if (readString(records, r.data + 2, r.size - 2, u16(r.data), biff8, text)) {
                    waiting->text = text;
                    // an empty text cannot be told from a result never stored
                    waiting->result = text.isEmpty() ? XlsRecords::Formula::Result::None
                                                     : XlsRecords::Formula::Result::Text;
                }
                waiting = nullptr;
            }
        }
    }
    return out;
}

} // namespace vexa::wb::detail
