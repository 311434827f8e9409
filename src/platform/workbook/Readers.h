#pragma once
#include "platform/workbook/Workbook.h"

namespace vexa::wb::detail {

// The two readers behind Workbook::load, chosen by the file's signature.
Workbook readXlsx(const QString& path);
Workbook readXls(const QString& path);

// Limits that keep a hostile file from making the reader allocate without end.
constexpr size_t kMaxPartBytes = size_t(1) << 30; // one uncompressed part of an .xlsx
constexpr size_t kMaxCells = 50'000'000; // cells of one workbook
constexpr uint32_t kMaxRow = 1'048'576;
constexpr uint32_t kMaxColumn = 16'384;

} // namespace vexa::wb::detail
