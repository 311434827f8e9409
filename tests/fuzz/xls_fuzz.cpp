// Feeds arbitrary bytes to the legacy .xls reader: it must read them or refuse them with
// WorkbookError, never crash, hang, read out of bounds or leak. Input that starts like a compound file
// is taken as the whole file; any other input is taken as the workbook stream and put into a sound
// compound file, so the run spends its time in the records rather than in the sector chains.
#include "../platform/workbook/TestXls.h"
#include "platform/workbook/Readers.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (size < 8 || std::memcmp(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
        input = vexa::test::xls::compound(input);
    try {
        const vexa::wb::Workbook book = vexa::wb::detail::readXlsBytes(input, QStringLiteral("fuzz.xls"));
        for (int i = 0; i < book.sheetCount(); ++i) {
            const vexa::wb::Sheet& s = book.sheetAt(i);
            for (int r = 1; r <= std::min(s.rowCount(), 200); ++r)
                for (int c = 1; c <= std::min(s.columnCount(), 60); ++c) {
                    (void)s.text(r, c);
                    (void)s.value(r, c);
                }
        }
    } catch (const vexa::wb::WorkbookError&) {
    }
    return 0;
}
