// Feeds arbitrary bytes to the reader of a legacy workbook's compound file and records: it must give
// an answer or nothing, never crash, hang or read out of bounds. Inputs that do not start like a
// compound file are given its signature, so the run spends its time past the first check.
#include "platform/workbook/XlsRecords.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (size < 8 || std::memcmp(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
        file.prepend("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    (void)vexa::wb::detail::readXlsRecords(file);
    return 0;
}
