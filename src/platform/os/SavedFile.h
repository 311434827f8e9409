#pragma once
// The files the program writes where the user chose (templates, list exports, PDFs, workbooks):
// written whole or not at all, told done only once the disk holds them, never over a file the
// program itself works on. Qt's QSaveFile alone is not enough: a write that fits its buffer returns
// its length, and its commit() puts the file in place although the flush that followed found the
// disk full, so a small file is left empty or cut in the place of the one it replaced.
#include <QSaveFile>
#include <QString>

#include <functional>

namespace vexa::os {

// "The disk that holds the <what> <path> is full. Make room on it, then try again."
QString fullDiskText(const QString& what, const QString& path);
// Whether the disk that holds (or is to hold) `path` has less room left than `needed` bytes, or so
// little that no file of the program's fits: a write refused there was refused for want of room.
bool diskIsFull(const QString& path, qint64 needed = 0);

// Why `path` is no file to write over: the program works on it itself (its open database, the
// journal beside it), as the judge the program installs tells; empty for any other file, and for
// every file while no judge is installed.
using OwnFileJudge = std::function<QString(const QString& path)>;
void setOwnFileJudge(OwnFileJudge judge);
QString ownFileRefusal(const QString& path);

// A QSaveFile that checks the flush, the sync and the commit: commit() is true only once every byte
// is on the disk under its name; else the file at the path is as it was and failure() says why. A
// path ownFileRefusal() refuses is not opened.
class SavedFile : public QSaveFile {
public:
    // `what` is the file as the words of a full disk name it ("file", "workbook"); `otherwise` the
    // caller's words for any other failure, with the path as %1 and the system's words as %2.
    explicit SavedFile(const QString& path, const QString& what = QStringLiteral("file"),
        const QString& otherwise = QStringLiteral("The file could not be written: %1 (%2)"));
    ~SavedFile() override;

    // Opens the temporary file for writing; false when refused or it cannot be made.
    bool openForWriting();
    // Flushes, syncs and puts the file in place; false, and nothing changed at the path, when any
    // of it failed.
    bool commit();
    // Why it was not written: the refusal, the full disk, else the caller's words.
    QString failure() const;

private:
    bool failWith(const QString& why);

    QString m_what;
    QString m_otherwise;
    QString m_failure;
};

} // namespace vexa::os
