#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vexa::wb::detail {

// What freexl leaves out of a legacy .xls, read from the file's own records: whether the workbook is
// encrypted (freexl reads on through the cipher text) and the formula cells with the results the
// spreadsheet stored for them (freexl gives a formula cell no value).
struct XlsRecords {
    struct Formula {
        enum class Result { Number, Text, Boolean, Error, None };
        uint32_t row = 0; // 0-based, as freexl counts
        uint16_t column = 0;
        Result result = Result::None; // None: the file keeps no usable result
        double number = 0; // Number; Boolean as 1/0
        QString text; // Text; Error ("#DIV/0!" ...)
    };

    bool encrypted = false;
    // The cells the sheets' extents span, rows times columns, added up: what freexl allocates for.
    uint64_t extentCells = 0;
    // The formula cells of each sheet, by sheet name, in the order of the file.
    std::map<QString, std::vector<Formula>> formulas;
};

// Reads the workbook stream of the compound file at `path` (its bytes given). Nothing when the file
// cannot be walked as one; the caller then has only freexl's view. Every allocation is bounded by the
// size of the file.
std::optional<XlsRecords> readXlsRecords(const QByteArray& file);

} // namespace vexa::wb::detail
