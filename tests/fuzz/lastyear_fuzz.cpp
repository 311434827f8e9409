// Feeds arbitrary bytes to the reader of last year's data files, as a file's content: it must read
// the records, leave out those it refuses with a note, or refuse the file with the reason; never
// crash, hang or read out of bounds, however deep its elements nest. No record it hands on holds a
// character no box takes or a value longer than where it goes this year, as the tables of a copy of
// the shipped database declare it ($VEXA_FUZZ_DATABASE, the shipped database of a plain build). The
// load that stores the records goes through the same walk.
#include "ShippedCopy.h"

#include "common/DBObj.h"
#include "forms/core/BoxReaders.h"
#include "import/LastYearFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

vexa::import::LastYearRoom shippedRoom()
{
    static QTemporaryDir dir;
    vexa::fuzz::openShippedCopy(dir);
    vexa::import::LastYearRoom room(*dbObj().GetDBHandle());
    if (room.length(QStringLiteral("Recipient"), QStringLiteral("LastName")) <= 0)
        std::abort(); // no lengths: the check below would judge nothing
    return room;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "lastyear_fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static const vexa::import::LastYearRoom room = shippedRoom();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vexa::import::LastYearFile file = vexa::import::parseLastYearFile(bytes, room);
    if (!file.ok && (file.why.isEmpty() || !file.records.isEmpty() || !file.notes.isEmpty()))
        __builtin_trap(); // a refused file says why and hands on nothing
    for (const vexa::import::LastYearRecord& record : file.records)
        for (const auto& [column, value] : record.columns) {
            const QString text = value.toString();
            if (vexa::forms::BoxReader::hasControl(text)
                || !room.unfit(record.table, column, text, vexa::import::LastYearRoom::addressOf(record))
                        .isEmpty())
                __builtin_trap(); // a value no box holds is left out with a note, never handed on
        }
    return 0;
}
