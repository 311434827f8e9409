#pragma once
// How a bound value is written on the page. US conventions whatever the machine's locale.
#include "platform/report/ReportTemplate.h"

#include <QVariant>

namespace vexa::report {

// `pattern` is a QDate pattern for FieldFormat::Date ("MM/dd/yyyy" when empty).
QString formatValue(
    const QVariant& value, FieldFormat format, bool blankZero = false, const QString& pattern = {});

// A stored value read as a number, as amounts are kept (text or numeric columns); false when the
// value is empty or not a number.
bool toNumber(const QVariant& value, double* out);

} // namespace vexa::report
