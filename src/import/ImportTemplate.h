#pragma once
// The empty workbook of an import entry, saved where the user chose.
#include "import/ImportEntry.h"

#include <QString>

#include <optional>

namespace vexa::import {

// Copies the entry's template from the program folder to `target` (an existing file there is
// replaced whole, or left as it was when the copy fails). The reason when it failed.
std::optional<QString> saveTemplate(
    const ImportEntry& entry, const QString& programFolder, const QString& target);

} // namespace vexa::import
