// Feeds arbitrary bytes to the workbook reader: it must either read them or throw WorkbookError, never
// crash, hang or read out of bounds. Input that starts like a zip or a compound file (.xls) is taken
// as the whole file; any other
// input is split at NUL bytes into a sheet, shared strings and styles, packaged into a valid zip, so
// the XML readers get mutated XML instead of mostly broken deflate streams.
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

bool package(const QString& path, const std::string& input)
{
    std::string parts[3];
    size_t at = 0;
    for (int i = 0; i < 3 && at <= input.size(); ++i) {
        const size_t nul = input.find('\0', at);
        parts[i] = input.substr(at, nul == std::string::npos ? std::string::npos : nul - at);
        at = nul == std::string::npos ? input.size() + 1 : nul + 1;
    }
    const std::pair<const char*, std::string> files[] = {
        { "_rels/.rels",
            "<Relationships><Relationship Id=\"R1\" Type=\"x/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>" },
        { "xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"R1\"/></sheets></workbook>" },
        { "xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"R1\" Type=\"x/worksheet\" Target=\"s.xml\"/>"
            "<Relationship Id=\"R2\" Type=\"x/sharedStrings\" Target=\"ss.xml\"/>"
            "<Relationship Id=\"R3\" Type=\"x/styles\" Target=\"st.xml\"/></Relationships>" },
        { "xl/s.xml", parts[0] },
        { "xl/ss.xml", parts[1].empty() ? std::string("<sst/>") : parts[1] },
        { "xl/st.xml", parts[2].empty() ? std::string("<styleSheet/>") : parts[2] },
    };
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& [name, data] : files) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t index = src ? zip_file_add(z, name, src, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("vexa-wbfuzz-%1.bin").arg(getpid()));
    const std::string input(reinterpret_cast<const char*>(data), size);
    // a zip or a compound file (.xls) is the whole file
    if ((size >= 2 && data[0] == 'P' && data[1] == 'K')
        || (size >= 8 && std::memcmp(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(input.data(), static_cast<qint64>(size));
    } else if (!package(path, input)) {
        return 0;
    }
    try {
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        for (int i = 0; i < book.sheetCount(); ++i) {
            const vexa::wb::Sheet& s = book.sheetAt(i);
            const int columns = std::min(s.columnCount(), 60);
            // the row handed out at once reads as its cells one by one (every other column's numbers
            // as their plain values)
            std::vector<bool> plain;
            for (int c = 1; c <= columns; ++c)
                plain.push_back(c % 2 == 0);
            QStringList row;
            for (int r = 1; r <= std::min(s.rowCount(), 200); ++r) {
                s.rowTexts(r, columns, row, plain);
                if (row.size() != columns)
                    std::abort();
                for (int c = 1; c <= columns; ++c) {
                    const vexa::wb::CellValue v = s.value(r, c);
                    const QString one = plain[size_t(c - 1)] && v.type == vexa::wb::CellValue::Type::Number
                        ? vexa::wb::plainNumber(v.number)
                        : s.text(r, c);
                    if (row[c - 1] != one)
                        std::abort();
                }
            }
            // The walk over the rows that hold cells goes up and ends; each formula without its value
            // the row walk names is one, and shows no text.
            std::vector<int> formulas;
            int walked = 0;
            for (int r = s.nextRow(0), before = 0; r != 0 && walked < 200;
                 before = r, r = s.nextRow(r), ++walked) {
                if (r <= before || r > s.rowCount())
                    std::abort();
                s.uncalculatedColumns(r, columns, formulas);
                for (const int c : formulas)
                    if (c < 1 || c > columns || s.value(r, c).type != vexa::wb::CellValue::Type::Uncalculated
                        || !s.text(r, c).isEmpty() || !s.hasUncalculated())
                        std::abort();
            }
        }
    } catch (const vexa::wb::WorkbookError&) {
    }
    return 0;
}
