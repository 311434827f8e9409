#include "common/OwnFiles.h"

#include "common/DBObj.h"
#include "common/ProgramDatabase.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using vexa::vb::vbCrLf;

namespace morvconst {

namespace {

// Where `path` stands, its folder's links resolved: a file there need not exist yet.
QString placeOf(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

} // namespace

QString OwnFileRefusal(const QString& path)
{
    const QString chosen = QDir::toNativeSeparators(path);
    if (IsDatabaseInUse(path))
        return u"The file you chose is the database in use:"_s + vbCrLf + chosen + vbCrLf
            + u"Please choose another file."_s;
    // The engine's journal (and the files of its other modes) beside the database: a file of such a
    // name at the next open would be taken for a change to be rolled back.
    const QString database = QFileInfo(dbObj().GetDBName()).canonicalFilePath();
    const QString place = placeOf(path);
    if (database.isEmpty() || place.isEmpty())
        return {};
    for (const char16_t* end : { u"-journal", u"-wal", u"-shm" })
        if (place == database + QString::fromUtf16(end))
            return u"The file you chose is kept by the program beside the database in use:"_s + vbCrLf
                + chosen + vbCrLf + u"Please choose another file."_s;
    return {};
}

} // namespace morvconst
