#include "platform/vb/vb.h"

namespace vexa::vb {

QString Format(double x, const QString& fmt) { return CStr(x); }
QString Format(const QDate& d, const QString& fmt) { return d.toString(QStringLiteral("M/d/yyyy")); }
QString Format(const QDateTime& dt, const QString& fmt) { return dt.toString(QStringLiteral("M/d/yyyy")); }
QString Format(const QString& text, const QString& fmt) { return text; }

} // namespace vexa::vb
