#pragma once
// The database a harness writes into or reads its tables from: a private copy of the shipped database
// of a plain build ($VEXA_FUZZ_DATABASE, else the one this build names), opened through DBObj. A
// harness that cannot open it stops: it would fuzz nothing.
#include "common/DBObj.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace vexa::fuzz {

inline void openShippedCopy(const QTemporaryDir& dir)
{
    const QString database = dir.filePath(QStringLiteral("w2013.mdb"));
    QFile::copy(
        QString::fromLocal8Bit(qgetenv("VEXA_FUZZ_DATABASE").isEmpty() ? QByteArray(VEXA_SHIPPED_DATABASE)
                                                                       : qgetenv("VEXA_FUZZ_DATABASE")),
        database);
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    dbObj().DatabaseName(database);
    if (!dbObj().OpenDB())
        std::abort();
}

} // namespace vexa::fuzz
