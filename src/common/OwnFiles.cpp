#include "common/OwnFiles.h"

#include "common/DBObj.h"
#include "platform/os/Folders.h"
#include "platform/os/ProgramLock.h"
#include "platform/os/SavedFile.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using vexa::vb::vbCrLf;

namespace morvconst {

namespace {

// A file as the disk knows it.
using FileId = std::pair<dev_t, ino_t>;

std::optional<FileId> idOf(const QString& path)
{
    struct stat st { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId { st.st_dev, st.st_ino };
}

// What a file of the program's is to it, as the refusal words it.
enum class Own { None, DatabaseInUse, Journal, Database, Lock, Program, Template, Backup, Kept };

QString wordsFor(Own own)
{
    switch (own) {
    case Own::DatabaseInUse:
        return u"The file you chose is the database in use:"_s;
    case Own::Journal:
        return u"The file you chose is kept by the program beside the database in use:"_s;
    case Own::Database:
        return u"The file you chose is the program's database:"_s;
    case Own::Lock:
        return u"The file you chose is the program's lock file, which keeps a second copy of the program "
               "from opening the same database:"_s;
    case Own::Program:
        return u"The file you chose is the program itself:"_s;
    case Own::Template:
        return u"The file you chose is one of the program's spreadsheet templates, which its templates and "
               "exports are made from:"_s;
    case Own::Backup:
        return u"The file you chose is a backup copy of the database, kept in the program's Backup folder:"_s;
    case Own::Kept:
        return u"The file you chose is one of the files the program keeps in its folder to run (its help, "
               "print forms, fonts, logs or last year's files):"_s;
    case Own::None:
        break;
    }
    return {};
}

// The engine's journal (and the files of its other modes) beside a database: a file of such a name
// at the next open would be taken for a change to be rolled back.
const char16_t* const kJournalEnds[] = { u"-journal", u"-wal", u"-shm" };

// The files of the program folder's top that are the program's, by name.
struct NamedFile {
    const char16_t* name;
    Own own;
};
const NamedFile kTopFiles[] = {
    { u"w2013.mdb", Own::Database },
    { u"vexa2013.lock", Own::Lock },
    { u"Demow2013.mdb", Own::Kept },
    { u"Payers.xlsx", Own::Template },
    { u"Payees.xlsx", Own::Template },
    { u"StateID.xlsx", Own::Template },
    { u"PayeeList.xlsx", Own::Template },
    { u"Vexa2013.qch", Own::Kept },
    { u"QuickHelp.pdf", Own::Kept },
    { u"UserGuide.pdf", Own::Kept },
    { u"error.log", Own::Kept },
    { u"Rollover.sh", Own::Kept },
    { u"Filers.xml", Own::Kept },
    { u"Recipients.xml", Own::Kept },
    { u"NoData.xml", Own::Kept },
    { u"Filers_Done.xml", Own::Kept },
    { u"Recipients_Done.xml", Own::Kept },
};
// The folders of the program folder whose every file is the program's.
const NamedFile kOwnFolders[] = {
    { u"Import_Templates", Own::Template },
    { u"Export_Template", Own::Template },
    { u"Backup", Own::Backup },
    { u"Forms1", Own::Kept },
    { u"Forms2", Own::Kept },
    { u"Designs", Own::Kept },
    { u"Instructions", Own::Kept },
    { u"fonts", Own::Kept },
    { u"images", Own::Kept },
    { u"help", Own::Kept },
};

// The folders the program's own files stand in: the program folder, and the executable's folder
// where that is another.
QStringList programFolders()
{
    QStringList folders { vexa::os::ProgramFolder() };
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        if (!exe.isEmpty() && idOf(exe) != idOf(folders.first()))
            folders << exe;
    }
    return folders;
}

// What the existing file `target` (its identity `id`) is to the program.
Own ownFileOf(const FileId& id, const QString& target)
{
    const QString database = dbObj().GetDBName();
    if (!database.isEmpty() && idOf(database) == id)
        return Own::DatabaseInUse;
    if (QCoreApplication::instance() && idOf(QCoreApplication::applicationFilePath()) == id)
        return Own::Program;
    for (const QString& folder : programFolders()) {
        const QDir dir(folder);
        for (const NamedFile& f : kTopFiles)
            if (idOf(dir.filePath(QString::fromUtf16(f.name))) == id)
                return f.own;
        // A file anywhere below one of its own folders.
        for (const NamedFile& f : kOwnFolders) {
            const std::optional<FileId> own = idOf(dir.filePath(QString::fromUtf16(f.name)));
            if (!own)
                continue;
            QDir up(QFileInfo(target).absolutePath());
            for (int depth = 0; depth < 64; ++depth) {
                if (idOf(up.absolutePath()) == own)
                    return f.own;
                if (!up.cdUp())
                    break;
            }
        }
    }
    return Own::None;
}

// What a name no file has yet is to the program: the journal beside the database, the lock.
Own ownNameOf(const QString& target)
{
    const QFileInfo info(target);
    const std::optional<FileId> folder = idOf(info.absolutePath());
    if (!folder)
        return Own::None;
    const QString database = dbObj().GetDBName();
    // Beside the database as it is named and beside the file its links lead to.
    for (const QString& named : { database, vexa::os::writtenPath(database) }) {
        const QFileInfo db(named);
        if (named.isEmpty() || idOf(db.absolutePath()) != folder)
            continue;
        for (const char16_t* end : kJournalEnds)
            if (info.fileName() == db.fileName() + QString::fromUtf16(end))
                return Own::Journal;
    }
    for (const QString& programFolder : programFolders())
        if (idOf(programFolder) == folder
            && info.fileName() == QFileInfo(vexa::os::ProgramLockFile(programFolder)).fileName())
            return Own::Lock;
    return Own::None;
}

} // namespace

QString OwnFileRefusal(const QString& path)
{
    // Where a write aimed at the path lands, through every link.
    const QString target = vexa::os::writtenPath(path);
    const std::optional<FileId> id = idOf(target);
    Own own = id ? ownFileOf(*id, target) : Own::None;
    // A file at the journal's name is its journal whether or not the engine keeps one now.
    if (own == Own::None)
        own = ownNameOf(target);
    if (own == Own::None)
        return {};
    return wordsFor(own) + vbCrLf + QDir::toNativeSeparators(path) + vbCrLf
        + u"Please choose another file."_s;
}

} // namespace morvconst
