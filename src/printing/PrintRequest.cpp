#include "printing/PrintRequest.h"

namespace {
PrintRun& installed()
{
    static PrintRun run;
    return run;
}
} // namespace

void installPrintRun(PrintRun run)
{
    installed() = std::move(run);
}

const PrintRun& printRun()
{
    return installed();
}
