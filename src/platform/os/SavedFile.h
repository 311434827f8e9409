#pragma once
// The files the program writes where the user chose (templates, list exports, PDFs, workbooks):
// written whole or not at all, told done only once the disk holds them, never over a file the
// program itself works on nor over one the user marked read-only. Each is written to a temporary
// file of the program's own beside the file it is to replace (where a link leads, beside the file
// it leads to, on whatever disk that is), flushed and synced, then renamed over it; every failure
// is named by the system's own words for it.
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

namespace vexa::os {

// "The disk that holds the <what> <path> is full. Make room on it, then try again."
QString fullDiskText(const QString& what, const QString& path);
// Whether the disk that holds (or is to hold) `path` has less room left than `needed` bytes, or so
// little that no file of the program's fits: a write refused there was refused for want of room.
bool diskIsFull(const QString& path, qint64 needed = 0);

// Why `path` is no file to write over: the program works on it itself (its open database, the
// journal beside it, its lock, the program, its templates and the other files it ships with), as
// the judge the program installs tells; empty for any other file, and for every file while no
// judge is installed.
using OwnFileJudge = std::function<QString(const QString& path)>;
void setOwnFileJudge(OwnFileJudge judge);
QString ownFileRefusal(const QString& path);

// Where a write aimed at `path` lands: the file its links lead to, link after link (a link that
// leads to a name no file has yet makes the file there), else the path itself.
QString writtenPath(const QString& path);
// Why the file at `path` (where its links lead) is not to be replaced: its mode gives no one the
// right to write it (a file marked read-only, which root too leaves as it is), or this user may
// not write it. Empty where no file is there or it may be written.
QString readOnlyRefusal(const QString& path);
// The one check every writer of a file the user chose makes before it writes and again before
// the file takes its place: ownFileRefusal(), then readOnlyRefusal(); empty when it may write.
QString writeRefusal(const QString& path);
// The access bits a file written at `written` is given: those of the file it replaces, else what
// a new file of the user's gets (0666 less the process's mask).
mode_t modeForWritten(const QString& written);

// The program's temporary files beside a file it writes: ".<name>.vexa-<12 hex digits>.part",
// which no file a user makes takes. One is made new (never over a file or a link), readable by
// its owner alone, and held (flock) for as long as it is written, so that a write that was killed
// can be told from one still under way.
class PartBeside {
public:
    // Makes one beside `written`; ok() tells whether it could, error() why not (an errno).
    explicit PartBeside(const QString& written);
    ~PartBeside(); // removes the file unless it was placed
    PartBeside(const PartBeside&) = delete;
    PartBeside& operator=(const PartBeside&) = delete;

    bool ok() const { return m_fd >= 0; }
    int error() const { return m_error; }
    QString path() const { return m_path; }
    int handle() const { return m_fd; }
    // The file took its name: it is no longer removed, and its hold goes.
    void placed();

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
    bool m_placed = false;
};

// Whether `name` is the name of such a temporary file for the file name `target`.
bool isPartName(const QString& name, const QString& target);
// Removes what a killed write left beside `written`: its temporary files that no write holds.
void removeLeftoversBeside(const QString& written);
// Syncs the folder that holds `placed`, so that the name a file took there survives a crash; 0, or
// the system's error number.
int syncFolderOf(const QString& placed);
// A test's disk that fails the sync of the folder `folder` (of every folder, where it is empty) with
// the system's error number `error` while it is set; 0 lets the syncs be.
void setFolderSyncFailure(int error, const QString& folder = {});

// A file written through a temporary file beside its target, checking the flush, the sync, the
// rename and the folder's sync: commit() is true only once every byte is on the disk under its
// name; else the file at the path is as it was (or, where only the folder's sync failed, in place
// but not confirmed, and told so) and failure() says why. A path writeRefusal() refuses is not
// opened.
class SavedFile : public QFile {
public:
    // `what` is the file as the words of a full disk name it ("file", "workbook"); `otherwise` the
    // caller's words for any other failure, with the path as %1 and the system's words as %2.
    explicit SavedFile(const QString& path, const QString& what = QStringLiteral("file"),
        const QString& otherwise = QStringLiteral("The file could not be written: %1 (%2)"));
    ~SavedFile() override;
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    // Opens the temporary file for writing; false when refused or it cannot be made.
    bool openForWriting();
    // Flushes, syncs and puts the file in place; false when any of it failed.
    bool commit();
    // Why it was not written: the refusal, the full disk, else the caller's words.
    QString failure() const;

private:
    bool failWith(const QString& why);
    QString why(int systemError, qint64 needed) const;

    QString m_chosen;
    QString m_written;
    QString m_what;
    QString m_otherwise;
    QString m_failure;
    std::unique_ptr<PartBeside> m_part;
};

} // namespace vexa::os
