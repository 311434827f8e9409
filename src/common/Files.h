#pragma once
// A general file object: one file held by name, opened in a chosen mode and access, moved,
// renamed, copied, created and deleted, and read as delimited records with a progress figure.
// Its own checks write a line to the error log (morvconst::WriteErrorLog) and do nothing further;
// file errors ask the user through the "File Error" box and act on the answer. Errors the user
// passes on, and errors no check covers, are raised as vexa::vb::VbError with VB's numbers.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class Files {
public:
    enum FileMode : int { ModeNotSet = -1, ModeAppend = 0, ModeBinary = 1, ModeInput = 2, ModeOutput = 3 };
    enum FileAccess : int { AccessNotSet = -1, AccessRead = 0, AccessWrite = 1, AccessReadWrite = 2 };

    Files() = default;
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    void DeletedMsg();

    QString Path();
    // The folder follows the name; setting it alone is refused with a message.
    void setPath(const QString& value);
    QString Name();
    // Takes an existing file; for a missing one asks whether to create it.
    void setName(const QString& fullName);
    QString Title();

    int Mode();
    void setMode(int mode);
    int Access();
    void setAccess(int access);
    int FileError() const { return m_fileError; }

    qint64 Length();
    QDateTime DateTime();

    // The file number when the file opened; -1 for a mode and access that do not go together or
    // are not set; 0 without a name or when a file error ended the attempt.
    int FileOpen();
    void FileClose();
    // Neither replaces a file of the target's name: that is file error 58, asked through the
    // "File Error" box, and the file keeps its name.
    void FileMove(const QString& folder);
    void FileRename(const QString& newName);
    void FileDelete(const std::optional<QString>& fileName = std::nullopt);
    void FileCreate(const QString& newName);
    void FileCopy(const QString& newName, bool takeCopy = false);
    bool FileExists(const std::optional<QString>& fileName = std::nullopt);
    // The next record up to the delimiter (CR LF when none is given); "" at the end, after which
    // the file is closed.
    QString GetRecord(const std::optional<QString>& delimiter = std::nullopt);
    void Abort();
    // Percentage of the file read so far by the record read; error 6 when none is under way.
    int AmountDone();

    // The open file's descriptor, -1 when closed (for callers that read or write it themselves).
    int handle() const { return m_fd; }

private:
    void SetFileNames(const QString& fullName);
    // `replace` false: a file of the target's name is file error 58 and stays as it was.
    bool DoFileCopy(const QString& source, const QString& target, bool replace = true);
    bool AskOverwrite(const QString& fullName);
    int HandleFileError(int vbError);
    bool InitBlockRead(std::optional<int> blockSize = std::nullopt);
    QByteArray ReadBlock();
    void EndBlockRead();
    bool RecordInitRead(const QString& delimiter);
    QString NextRecord();
    void EndRecordRead();

    // Runs one step that answers 0 or an errno, through HandleFileError: true when the step
    // succeeded or the user chose to go on, false when the operation ends.
    template <typename Step> bool runStep(Step step);
    bool moveTo(const QString& target);
    void closeHandle();

    QString m_path;
    QString m_title;
    QString m_name;
    int m_mode = ModeNotSet;
    int m_access = AccessNotSet;
    int m_fileNumber = 0;
    int m_fd = -1;
    int m_fileError = 0;
    bool m_open = false;
    bool m_deleted = false;
    bool m_blockRead = false;
    int m_blockSize = 512;
    qint64 m_totalLength = 0;
    qint64 m_remaining = 0;
    QString m_delimiter;
    bool m_recordRead = false;
    QByteArray m_recordBuffer;
    qsizetype m_recordPos = 0;
    bool m_moreRecords = false;
};
