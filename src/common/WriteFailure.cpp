/*
 * Puts the storage fault that dbObj() reports, when there is one, in place of the caller's words;
 * the save and delete wordings both go through message().
 */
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

QString unread(const QString& message, const QString& outcome)
{
    const QString cause = dbObj().storageFaultOfRead(outcome);
    // The outcome already went into storageFaultOfRead, so it is not appended here as message()
    // does.
    return cause.isEmpty() ? message : cause;
}

QString undeleted(const QString& what)
{
    return message(what + QStringLiteral(" could not be deleted. Nothing was changed."),
        QStringLiteral("Nothing was deleted."));
}

} // namespace WriteFailure
