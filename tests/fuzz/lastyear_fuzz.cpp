// Feeds arbitrary bytes to the reader of last year's data files, as a file's content: it must read
// the records, leave out those it refuses with a note, or refuse the file with the reason; never
// crash, hang or read out of bounds. No record it hands on holds a character no box takes or a value
// longer than this year's box. The load that stores the records goes through the same walk.
#include "forms/core/BoxReaders.h"
#include "import/LastYearFiles.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vexa::import::LastYearFile file = vexa::import::parseLastYearFile(bytes);
    if (!file.ok && (file.why.isEmpty() || !file.records.isEmpty() || !file.notes.isEmpty()))
        __builtin_trap(); // a refused file says why and hands on nothing
    for (const vexa::import::LastYearRecord& record : file.records)
        for (const auto& [column, value] : record.columns) {
            const QString text = value.toString();
            const int most = vexa::import::lastYearColumnLength(record.table, column);
            if (vexa::forms::BoxReader::hasControl(text) || (most > 0 && text.size() > most))
                __builtin_trap(); // a value no box holds is left out with a note, never handed on
        }
    return 0;
}
