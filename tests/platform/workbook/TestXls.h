#pragma once
// Builds legacy .xls files record by record, so tests can give the reader the shapes other programs
// write (strings carried across records, charts inside sheets, older versions) or damage them on
// purpose.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vexa::test::xls {

inline QByteArray le16(uint16_t v)
{
    const char b[2] = { char(v & 0xFF), char(v >> 8) };
    return QByteArray(b, 2);
}
inline QByteArray le32(uint32_t v)
{
    return le16(uint16_t(v & 0xFFFF)) + le16(uint16_t(v >> 16));
}
inline QByteArray f64(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}
inline QByteArray record(uint16_t type, const QByteArray& body)
{
    return le16(type) + le16(uint16_t(body.size())) + body;
}
// A BIFF8 string's characters: one byte each when they fit, else two.
inline QByteArray chars(const QString& s, bool wide)
{
    QByteArray b;
    for (QChar c : s) {
        b += char(c.unicode() & 0xFF);
        if (wide)
            b += char(c.unicode() >> 8);
    }
    return b;
}
inline bool needsWide(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}
// A string with a 16-bit count and a flags byte, as cells and formats keep text in BIFF8.
inline QByteArray string16(const QString& s)
{
    const bool wide = needsWide(s);
    return le16(uint16_t(s.size())) + char(wide ? 1 : 0) + chars(s, wide);
}

inline QByteArray cellHead(uint16_t row, uint16_t column, uint16_t xf = 0)
{
    return le16(row) + le16(column) + le16(xf);
}
inline QByteArray number(uint16_t row, uint16_t column, double v, uint16_t xf = 0)
{
    return record(0x0203, cellHead(row, column, xf) + f64(v));
}
inline QByteArray label(uint16_t row, uint16_t column, const QString& s, uint16_t xf = 0)
{
    return record(0x0204, cellHead(row, column, xf) + string16(s));
}
inline QByteArray labelSst(uint16_t row, uint16_t column, uint32_t index, uint16_t xf = 0)
{
    return record(0x00FD, cellHead(row, column, xf) + le32(index));
}
// An XF record naming number format `format`.
inline QByteArray xf(uint16_t format)
{
    return record(0x00E0, le16(0) + le16(format) + QByteArray(16, '\0'));
}
inline QByteArray format(uint16_t id, const QString& code)
{
    return record(0x041E, le16(id) + string16(code));
}

// One workbook stream: the globals' records, then each sheet's, with the sheets' offsets filled in.
struct Book {
    uint16_t version = 0x0600; // BIFF8; 0x0500 for BIFF5
    QByteArray globals; // records after the BOF, before the sheet list
    struct Part {
        QString name;
        QByteArray records; // between the sheet's BOF and EOF
        uint8_t type = 0; // 0 worksheet, 2 chart
        bool ended = true; // with its EOF
    };
    std::vector<Part> sheets;

    QByteArray bof(uint16_t kind) const
    {
        return record(0x0809, le16(version) + le16(kind) + QByteArray(version == 0x0600 ? 12 : 4, '\0'));
    }
    QByteArray boundSheet(const Part& p, uint32_t at) const
    {
        QByteArray body = le32(at) + char(0) + char(p.type) + char(p.name.size());
        if (version == 0x0600)
            body += char(needsWide(p.name) ? 1 : 0) + chars(p.name, needsWide(p.name));
        else
            body += p.name.toLatin1();
        return record(0x0085, body);
    }
    QByteArray stream() const
    {
        QByteArray head = bof(0x0005) + globals;
        qsizetype listSize = 0;
        for (const Part& p : sheets)
            listSize += boundSheet(p, 0).size();
        uint32_t at = uint32_t(head.size() + listSize + 4);
        QByteArray list, body;
        for (const Part& p : sheets) {
            list += boundSheet(p, at);
            const QByteArray part = bof(p.type == 2 ? 0x0020 : 0x0010) + p.records
                + (p.ended ? record(0x000A, {}) : QByteArray());
            body += part;
            at += uint32_t(part.size());
        }
        return head + list + record(0x000A, {}) + body;
    }
};

// A compound file holding `stream` under `name`, in whole 512-byte sectors (the header's cutoff for
// small streams set to none).
inline QByteArray compound(const QByteArray& stream, const QString& name = QStringLiteral("Workbook"))
{
    const uint32_t end = 0xFFFFFFFE, free = 0xFFFFFFFF;
    const uint32_t dataSectors = uint32_t((stream.size() + 511) / 512);
    uint32_t fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + dataSectors)
        ++fatSectors;
    QByteArray h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h += QByteArray(16, '\0');
    h += le16(0x3E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6) + QByteArray(6, '\0');
    h += le32(0) + le32(fatSectors) + le32(fatSectors) + le32(0) + le32(0) + le32(end) + le32(0) + le32(end)
        + le32(0);
    for (uint32_t i = 0; i < 109; ++i)
        h += le32(i < fatSectors ? i : free);
    QByteArray fat;
    for (uint32_t i = 0; i < fatSectors; ++i)
        fat += le32(0xFFFFFFFD);
    fat += le32(end); // the directory
    const uint32_t first = fatSectors + 1;
    for (uint32_t i = 0; i < dataSectors; ++i)
        fat += le32(i + 1 < dataSectors ? first + i + 1 : end);
    while (fat.size() < qsizetype(fatSectors) * 512)
        fat += le32(free);
    const auto entry = [&](const QString& n, uint8_t type, uint32_t start, uint32_t size) {
        QByteArray e = chars(n, true) + QByteArray(2, '\0');
        const uint16_t nameBytes = uint16_t(e.size());
        e.resize(64, '\0');
        e += le16(nameBytes) + char(type) + char(1) + le32(free) + le32(free) + le32(type == 5 ? 1 : free);
        e += QByteArray(36, '\0') + le32(start) + le32(size) + le32(0);
        return e;
    };
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, end, 0)
        + entry(name, 2, dataSectors ? first : end, uint32_t(stream.size()));
    dir.resize(512, '\0');
    QByteArray data = stream;
    data.resize(qsizetype(dataSectors) * 512, '\0');
    return h + fat + dir + data;
}

} // namespace vexa::test::xls
