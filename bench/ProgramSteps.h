// The growth guard's runs of a layer's side on the program's own database connection (see
// checkGrowth()): the file opened through DBObj as the program opens it, the work's steps counted on
// that connection.
#pragma once

#include "common/DBObj.h"
#include "platform/db/Database.h"

#include "BenchSupport.h"

#include <QString>

#include <utility>

namespace vexa::bench {

// The steps `work()` takes on the program's connection to the file at `path`, opened through DBObj
// (and `setup()` run on it, uncounted) before, closed after. `work` returns whether it did its work:
// where it did not, or where it left the program on another connection than the one counted, the check
// fails and names `what`.
template <class Setup, class Work>
qint64 programSteps(const QString& path, const char* what, Setup&& setup, Work&& work)
{
    dbObj().DatabaseName(path);
    dbObj().OpenDB();
    // The guard's files are thrown away: waiting for the disk at every commit would count no step.
    exec(dbObj().GetDBHandle()->handle(), "PRAGMA synchronous = OFF");
    setup();
    StepCount count(dbObj().GetDBHandle()->handle());
    const bool done = work();
    const bool same = dbObj().GetDBHandle() && dbObj().GetDBHandle()->handle() == count.connection();
    const qint64 steps = same ? count.stop() : count.forget();
    dbObj().CloseDB();
    expectDone(done && same, what);
    return steps;
}

template <class Work> qint64 programSteps(const QString& path, const char* what, Work&& work)
{
    return programSteps(
        path, what, [] {}, std::forward<Work>(work));
}

} // namespace vexa::bench
