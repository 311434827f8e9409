// Arbitrary format codes applied to a few values: the formatter must never crash or loop.
#include "platform/workbook/NumberFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const QString code
        = QString::fromUtf8(reinterpret_cast<const char*>(data) + 8, static_cast<qsizetype>(size - 8));
    const vexa::wb::NumberFormat f(code);
    (void)f.format(value);
    (void)f.format(value, true);
    (void)f.format(-123456.789);
    (void)f.format(41275.5);
    (void)f.formatText(QStringLiteral("text"));
    return 0;
}
