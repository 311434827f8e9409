#include "common/WriteFailure.h"

#include "common/DBObj.h"

namespace WriteFailure {

QString message(const QString& message, const QString& outcome)
{
    const QString cause = dbObj().storageFault();
    return cause.isEmpty() ? message : cause + QLatin1Char(' ') + outcome;
}

QString unsaved(const QString& what)
{
    return message(what + QStringLiteral(" could not be saved. Nothing was changed."),
        QStringLiteral("Nothing was saved."));
}

} // namespace WriteFailure
