#include "common/ProgramDatabase.h"

#include "common/DBObj.h"
#include "common/DatabaseOpenState.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "platform/db/Database.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

using vexa::prompts::programTitle;
using vexa::prompts::prompts;
using vexa::vb::vbCrLf;

namespace morvconst {

namespace {

const QString kProduct = QStringLiteral("Vexa");
constexpr qint64 kChunk = 1 << 20;

QString folderPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Copies `source` to `target` through a temporary file beside the target that is renamed over it
// only when the whole copy was written and reads back equal to the source. An existing target
// stays as it was when anything fails. Returns the reason of a failure, or nothing.
std::optional<QString> copyChecked(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 could not be written: %2").arg(target, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
        if (out.write(chunk) != chunk.size())
            return QStringLiteral("%1 could not be written: %2").arg(target, out.errorString());
    }
    if (!out.commit())
        return QStringLiteral("%1 could not be written: %2").arg(target, out.errorString());

    // The copy as it now stands on disk must read back as the source.
    QFile written(target);
    if (!written.open(QIODevice::ReadOnly) || !in.seek(0))
        return QStringLiteral("%1 could not be read back.").arg(target);
    if (written.size() != in.size())
        return QStringLiteral("%1 does not match the original.").arg(target);
    while (!in.atEnd()) {
        if (in.read(kChunk) != written.read(kChunk))
            return QStringLiteral("%1 does not match the original.").arg(target);
    }
    return std::nullopt;
}

// copyChecked into Backup/, which is made when it went missing.
std::optional<QString> copyIntoBackup(const QString& source, const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 could not be created.").arg(folder);
    return copyChecked(source, target);
}

// File > Close through the main window, which unloads every other window and closes the database.
void closeEverything()
{
    if (Shell* s = shell())
        s->closeDatabase();
    // The file is copied or replaced only while no connection holds it.
    if (dbObj().isOpen()) {
        dbObj().CloseDB();
        modStartup::SetDatabaseOpenState(-2);
    }
}

void endProgram()
{
    if (Shell* s = shell())
        s->endProgram(0);
}

// Opens the database the program had open before a backup or restore that failed.
void reopen(const QString& path)
{
    if (path.isEmpty())
        return;
    dbObj().DatabaseName(path);
    if (!dbObj().OpenDB())
        return;
    sharedState().DatabasePath = path;
    try {
        modStartup::SetDatabaseOpenState(-1);
    } catch (const vexa::vb::VbError&) {
        // An older file without some work table: the database is open all the same.
    }
    // The caption names a file only when it is not the program's own database.
    if (Shell* s = shell(); s && QFileInfo(path) == QFileInfo(ProgramDatabasePath()))
        s->setCaption(programTitle());
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

QString lacking(const QStringList& tables)
{
    return (tables.size() == 1 ? QStringLiteral("It has no table ") : QStringLiteral("It has no tables "))
        + tables.join(QStringLiteral(", ")) + u'.';
}

// Empty when `path` is a sound database file of the program; else what is wrong with it.
QString databaseProblem(const QString& path)
{
    try {
        auto db = vexa::db::Database::open(path, vexa::db::Database::Shared, true);
        const QStringList problems = db->IntegrityCheck();
        const QStringList missing = problems.isEmpty() ? MissingProgramTables(*db) : QStringList();
        db->Close();
        if (!problems.isEmpty())
            return problems.first();
        return missing.isEmpty() ? QString() : lacking(missing);
    } catch (const vexa::vb::VbError& e) {
        return e.description.isEmpty() ? QStringLiteral("It is not a database.") : e.description;
    }
}

// Backup/ and a backup name no file has yet: the usual one of this minute, else with a number.
QString freeBackupName()
{
    const QString usual = BackupFileName();
    if (!QFileInfo::exists(usual))
        return usual;
    const QString stem = usual.chopped(4); // ".bkp"
    for (int n = 2;; ++n) {
        const QString name = stem + u'-' + QString::number(n) + QStringLiteral(".bkp");
        if (!QFileInfo::exists(name))
            return name;
    }
}

} // namespace

const QStringList& ProgramTables()
{
    static const QStringList tables
        = { QStringLiteral("COMPANY"), QStringLiteral("PERSON"), QStringLiteral("LogFile"),
              QStringLiteral("StateID"), QStringLiteral("W2"), QStringLiteral("1099MISC") };
    return tables;
}

QStringList MissingProgramTables(vexa::db::Database& db)
{
    QStringList present = db.TableNames();
    for (QString& name : present)
        name = name.toLower();
    QStringList missing;
    for (const QString& table : ProgramTables())
        if (!present.contains(table.toLower()))
            missing << table;
    return missing;
}

bool AcceptOpenedDatabase()
{
    vexa::db::Database* db = dbObj().GetDBHandle();
    if (!db)
        return false;
    const QString path = dbObj().GetDBName();
    if (const QStringList missing = MissingProgramTables(*db); !missing.isEmpty()) {
        dbObj().CloseDB();
        prompts().MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" is not a ") + kProduct
                + QStringLiteral(" database, or it is damaged.") + vbCrLf + lacking(missing),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, programTitle());
        return false;
    }
    if (db->isReadOnly())
        prompts().MsgBox(QStringLiteral("The ") + kProduct + QStringLiteral(" database cannot be written:")
                + vbCrLf + path + vbCrLf
                + QStringLiteral("You can look at your data, but nothing you enter can be saved.") + vbCrLf
                + QStringLiteral("Make the file and its folder writable, then start the program again."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, programTitle());
    return true;
}

QString ProgramDatabasePath()
{
    return folderPath(vexa::os::ProgramFolder(), QStringLiteral("w2013.mdb"));
}

QString BackupFileName()
{
    return folderPath(vexa::os::ProgramFolder(), QStringLiteral("Backup/")) + QStringLiteral("Vexa-Bkp_")
        + vexa::vb::Now().toString(QStringLiteral("yyyy-MM-dd--HHmm")) + QStringLiteral(".bkp");
}

bool OpenProgramDatabase(const QString&)
{
    try {
        const QString path = ProgramDatabasePath();
        sharedState().DatabasePath = path;
        dbObj().DatabaseName(path);
        if (!dbObj().OpenDB())
            return false;
        if (!AcceptOpenedDatabase())
            return false;
        modStartup::SetDatabaseOpenState(-1);
    } catch (const vexa::vb::VbError&) {
        // A marking that stopped at a table an older file lacks: the database is open all the same.
    }
    return dbObj().isOpen();
}

bool BackupDatabase()
{
    sharedState().BackupDone = false;
    const QString backup = BackupFileName();
    const QString database = dbObj().GetDBName();
    if (database.isEmpty() || !QFileInfo(database).isFile()) {
        prompts().MsgBox(QStringLiteral("There is no open database to back up."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, QStringLiteral("Backup Data"));
        return false;
    }

    closeEverything();

    // The program folder ships with an empty Backup folder; one that went missing is made again.
    if (const auto failure = copyIntoBackup(database, backup)) {
        prompts().MsgBox(QStringLiteral("The backup copy could not be made:") + vbCrLf + *failure + vbCrLf
                + QStringLiteral("The database has not been changed and is open again."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, QStringLiteral("Backup Data"));
        reopen(database);
        return false;
    }

    sharedState().BackupDone = true;
    prompts().MsgBox(kProduct + QStringLiteral(" database has been saved as: ") + vbCrLf + backup + vbCrLf
            + kProduct + QStringLiteral(" program is now closed. "),
        vexa::prompts::vbOKOnly);
    endProgram();
    return true;
}

bool RestoreDatabase()
{
    vexa::prompts::CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Restore ") + kProduct + QStringLiteral(" Database");
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral(".bkp");
    dialog.InitDir = folderPath(vexa::os::ProgramFolder(), QStringLiteral("Backup/"));
    dialog.Filter = kProduct + QStringLiteral(" DB Backup (*.bkp) |*.bkp| All Files (*.*) |*.*");
    dialog.FilterIndex = 1;
    dialog.Flags = 0x2800;
    try {
        dialog.ShowOpen();
    } catch (const vexa::vb::VbError&) {
        return false; // cancelled: nothing changes
    }
    const QString chosen = dialog.FileName;
    const QString database = dbObj().GetDBName();
    const QString title = QStringLiteral("Restore ") + kProduct + QStringLiteral(" Database");

    if (database.isEmpty()) {
        prompts().MsgBox(QStringLiteral("There is no open database to restore."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, title);
        return false;
    }
    // Putting the database in its own place would first delete it.
    if (sameFile(chosen, database)) {
        prompts().MsgBox(QStringLiteral("The file you chose is the database in use:") + vbCrLf + chosen
                + vbCrLf + QStringLiteral("Please choose a backup copy."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, title);
        return false;
    }
    if (const QString problem = databaseProblem(chosen); !problem.isEmpty()) {
        prompts().MsgBox(QStringLiteral("The file you chose is not a sound ") + kProduct
                + QStringLiteral(" database:") + vbCrLf + chosen + vbCrLf + problem + vbCrLf
                + QStringLiteral("Nothing was restored."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, title);
        return false;
    }

    closeEverything();

    // The database being replaced is kept first, so a restore of the wrong copy loses nothing.
    if (const auto keepFailure = copyIntoBackup(database, freeBackupName())) {
        prompts().MsgBox(QStringLiteral("The database in use could not be saved before the restore:") + vbCrLf
                + *keepFailure + vbCrLf + QStringLiteral("Nothing was restored; the database is open again."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, title);
        reopen(database);
        return false;
    }

    // The chosen copy goes to a temporary file beside the database and is renamed over it: the
    // database is replaced whole or not at all, and the backup copy stays where it was.
    if (const auto failure = copyChecked(chosen, database)) {
        prompts().MsgBox(QStringLiteral("The backup copy could not be restored:") + vbCrLf + *failure + vbCrLf
                + QStringLiteral("The database has not been changed and is open again."),
            vexa::prompts::vbOKOnly + vexa::prompts::vbCritical, title);
        reopen(database);
        return false;
    }

    prompts().MsgBox(kProduct + QStringLiteral(" database has been restored, and ") + vbCrLf + kProduct
            + QStringLiteral(" program is now closed. ") + vbCrLf
            + QStringLiteral("You can reopen it again."),
        vexa::prompts::vbInformation + vexa::prompts::vbOKOnly, QStringLiteral("Database restored"));
    sharedState().BackupDone = true;
    endProgram();
    return true;
}

} // namespace morvconst
