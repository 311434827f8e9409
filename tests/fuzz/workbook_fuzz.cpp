// Feeds arbitrary bytes to the workbook reader as a file: it must either read them or throw
// WorkbookError, never crash, hang or read out of bounds.
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The .xlsx reader is ours; .xls goes to freexl, whose own faults on crafted files (reads of
    // uninitialised memory in its text conversion) would only stop the run here.
    if (size >= 4 && std::memcmp(data, "\xD0\xCF\x11\xE0", 4) == 0)
        return 0;
    static const QString path = QDir::temp().filePath(QStringLiteral("vexa-wbfuzz-%1.bin").arg(getpid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
        for (int i = 0; i < book.sheetCount(); ++i) {
            const vexa::wb::Sheet& s = book.sheetAt(i);
            for (int r = 1; r <= std::min(s.rowCount(), 200); ++r)
                for (int c = 1; c <= std::min(s.columnCount(), 60); ++c)
                    (void)s.text(r, c);
        }
    } catch (const vexa::wb::WorkbookError&) {
    }
    return 0;
}
