#pragma once
// The printer alignment a form type keeps between runs: one FormAlignment row per alignment name,
// its offsets stored as the spin boxes show them ("-0.25").
#include <QString>

#include <optional>

namespace taxprint {

struct AlignmentOffsets {
    QString upDown;
    QString leftRight;
    QString secondForm;
    bool operator==(const AlignmentOffsets&) const = default;
};

// The row's offsets. A name without a row gets one at zero first (only that row is added: the other
// forms keep their offsets); nullopt when no row can be read even then.
std::optional<AlignmentOffsets> loadAlignment(const QString& formName);

// Stores the offsets of the row; the second form's only where given (its box is shown).
bool saveAlignment(const QString& formName, const QString& upDown, const QString& leftRight,
    const std::optional<QString>& secondForm);

} // namespace taxprint
