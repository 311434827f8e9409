#include "common/Files.h"

#include "common/morvconst.h"
#include "platform/os/FileMoves.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace vexa::prompts;
using vexa::vb::VbError;

namespace {

const QString quote = QStringLiteral("\"");

// The file numbers in use by Files objects of the program, as VB's FreeFile hands them out.
std::set<int>& fileNumbers()
{
    static std::set<int> numbers;
    return numbers;
}

int freeFile()
{
    int n = 1;
    while (fileNumbers().count(n))
        ++n;
    fileNumbers().insert(n);
    return n;
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// The VB error a failed system call stands for.
int vbErrorOf(int err, const QString& path)
{
    switch (err) {
    case ENOMEM:
        return 7;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return vexa::vb::vbErrBadFileName;
    case ENOENT:
        // A missing folder is a path error; a missing file in an existing folder is 53.
        if (!QFileInfo(path).absoluteDir().exists())
            return vexa::vb::vbErrPathNotFound;
        return vexa::vb::vbErrFileNotFound;
    case ENOTDIR:
        return vexa::vb::vbErrPathNotFound;
    case ETXTBSY:
    case EBUSY:
        return vexa::vb::vbErrFileAlreadyOpen;
    case EIO:
        return vexa::vb::vbErrDeviceIO;
    case EEXIST:
        return vexa::vb::vbErrFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return vexa::vb::vbErrDiskFull;
    case EMFILE:
    case ENFILE:
        return vexa::vb::vbErrTooManyFiles;
    case ENXIO:
    case ENODEV:
        return 68;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return vexa::vb::vbErrPathFileAccess;
    default:
        return vexa::vb::vbErrPathFileAccess;
    }
}

int openFlags(int mode, int access)
{
    switch (mode) {
    case Files::ModeAppend:
        return O_WRONLY | O_CREAT | O_APPEND;
    case Files::ModeBinary:
        return access == Files::AccessRead ? O_RDONLY
                                           : (access == Files::AccessWrite ? O_WRONLY : O_RDWR) | O_CREAT;
    case Files::ModeInput:
        return O_RDONLY;
    default:
        return O_WRONLY | O_CREAT | O_TRUNC;
    }
}

bool log(const QString& message)
{
    return morvconst::WriteErrorLog(false, message);
}

bool isFile(const QString& name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

int removeFile(const QString& name)
{
    return ::unlink(nativePath(name).constData()) == 0 ? 0 : errno;
}

bool exists(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

bool sameFile(const QByteArray& a, const QByteArray& b)
{
    struct stat sa;
    struct stat sb;
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// Gives `from` the name `to`, or answers EEXIST when that name is taken.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return vexa::os::renameNoReplace(QFile::decodeName(from), QFile::decodeName(to));
}

} // namespace

Files::~Files()
{
    closeHandle();
}

void Files::closeHandle()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fileNumber > 0)
        fileNumbers().erase(m_fileNumber);
    m_fileNumber = 0;
    m_open = false;
}

void Files::DeletedMsg()
{
    prompts().MsgBox(QStringLiteral("You have deleted the file ") + quote + m_name + quote
            + QStringLiteral(".") + QStringLiteral(" You must reinitialize the FilesObject with a new valid")
            + QStringLiteral(" file name before proceeding."),
        vbCritical, programTitle());
}

// ---- Names --------------------------------------------------------------------------------------

void Files::SetFileNames(const QString& fullName)
{
    const qsizetype slash = fullName.lastIndexOf(u'/');
    if (slash >= 0) {
        m_path = fullName.left(slash);
        m_title = fullName.mid(slash + 1);
    } else {
        m_path = QDir::currentPath();
        m_title = fullName;
    }
    m_name = m_path + u'/' + m_title;
}

QString Files::Path()
{
    if (m_deleted) {
        DeletedMsg();
        return {};
    }
    return m_path;
}

void Files::setPath(const QString&)
{
    prompts().MsgBox(QStringLiteral("Not allowed to do this!"), vbOKOnly);
}

QString Files::Name()
{
    if (m_deleted) {
        DeletedMsg();
        return {};
    }
    return m_name;
}

QString Files::Title()
{
    if (m_deleted) {
        DeletedMsg();
        return {};
    }
    return m_title;
}

void Files::setName(const QString& fullName)
{
    if (isFile(fullName)) {
        // The object now holds another file: the one it held is let go.
        closeHandle();
        SetFileNames(fullName);
        m_deleted = false;
        return;
    }
    const int answer = prompts().MsgBox(QStringLiteral("The file ") + quote + fullName + quote
            + QStringLiteral(" does not exist.  Create it?"),
        vbYesNo + vbQuestion, programTitle());
    if (answer == vbYes)
        FileCreate(fullName);
}

// ---- Mode and access ----------------------------------------------------------------------------

int Files::Mode()
{
    if (m_deleted) {
        DeletedMsg();
        return 0;
    }
    return m_mode;
}

void Files::setMode(int mode)
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (m_open) {
        FileClose();
        FileOpen();
    }
}

int Files::Access()
{
    if (m_deleted) {
        DeletedMsg();
        return 0;
    }
    return m_access;
}

void Files::setAccess(int access)
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (access == m_access)
        return;
    m_access = access;
    if (m_open) {
        FileClose();
        FileOpen();
    }
}

// ---- Facts --------------------------------------------------------------------------------------

qint64 Files::Length()
{
    if (m_deleted) {
        DeletedMsg();
        return 0;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject: FileName Not Initialized!")))
        return 0;
    struct stat st { };
    if (::stat(nativePath(m_name).constData(), &st) != 0)
        throw VbError(vbErrorOf(errno, m_name));
    return st.st_size;
}

QDateTime Files::DateTime()
{
    if (m_deleted) {
        DeletedMsg();
        return {};
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject: FileName Not Initialized!")))
        return {};
    if (!morvconst::WriteErrorLog(isFile(m_name), QStringLiteral("FilesObject: FileName Not Initialized!")))
        return {};
    return QFileInfo(m_name).lastModified();
}

bool Files::FileExists(const std::optional<QString>& fileName)
{
    if (!fileName) {
        if (!morvconst::WriteErrorLog(
                !m_name.isEmpty(), QStringLiteral("FilesObject.FileExists: File Name not initialized!")))
            return false;
        return isFile(m_name);
    }
    return isFile(*fileName);
}

// ---- Errors -------------------------------------------------------------------------------------

int Files::HandleFileError(int vbError)
{
    const QString named = quote + m_name + quote;
    QString message;
    int buttons = vbOKOnly;
    int onGo = 2;
    switch (vbError) {
    case 7:
        message = QStringLiteral("The operating system reports that there is not ")
            + QStringLiteral("enough memory to complete this oeration.  ")
            + QStringLiteral("Click Retry to try again or you can click Cancel to exit.");
        buttons = vbRetryCancel;
        onGo = 0;
        break;
    case 52:
    case 64:
        message = QStringLiteral("The file name ") + named + QStringLiteral(" is illegal!");
        onGo = 2;
        break;
    case 53:
        message = QStringLiteral("The file ") + named + QStringLiteral(" does not exist.  Create it?");
        buttons = vbOKCancel;
        onGo = 1;
        break;
    case 55:
        message = QStringLiteral("The file ") + named + QStringLiteral(" is already in use.");
        buttons = vbRetryCancel;
        onGo = 2;
        break;
    case 57:
        message = QStringLiteral("Internal disk error.");
        buttons = vbRetryCancel;
        onGo = 0;
        break;
    case 58:
        message = QStringLiteral("The file ") + named + QStringLiteral(" already exists.  Replace it?");
        buttons = vbOKCancel;
        onGo = 2;
        break;
    case 61:
        message = QStringLiteral("The disk is full.  Continue?");
        buttons = vbOKCancel;
        onGo = 0;
        break;
    case 67:
        message = QStringLiteral("The operating system reports that too many files are currently open.  ")
            + QStringLiteral(" You can try closing some other applications and then try again.");
        buttons = vbRetryCancel;
        onGo = 0;
        break;
    case 68:
        message = QStringLiteral("You have tried to write to a file that is in use ")
            + QStringLiteral("or is designated as read-only.");
        onGo = 2;
        break;
    case 71:
        message = QStringLiteral("Insert a disk in the drive and close the door.");
        buttons = vbOKCancel;
        onGo = 0;
        break;
    case 75:
    case 76:
        message = QStringLiteral("The operating system cannot locate the file ") + named
            + QStringLiteral(" on the indicated path.  ")
            + QStringLiteral("Check to make sure that the file name and path have been entered correctly and "
                             "then try again.");
        onGo = 2;
        break;
    default:
        m_fileError = 4;
        return m_fileError;
    }
    const int answer = prompts().MsgBox(message, buttons + vbExclamation, QStringLiteral("File Error"));
    m_fileError = (answer == vbOK || answer == vbRetry) ? onGo : 4;
    return m_fileError;
}

template <typename Step> bool Files::runStep(Step step)
{
    for (;;) {
        const auto [err, path] = step();
        if (err == 0)
            return true;
        const int number = vbErrorOf(err, path);
        switch (HandleFileError(number)) {
        case 0:
            continue;
        case 1:
            return true;
        case 2:
        case 3:
            return false;
        default:
            throw VbError(number);
        }
    }
}

// ---- Open and close -----------------------------------------------------------------------------

int Files::FileOpen()
{
    if (m_deleted) {
        DeletedMsg();
        return 0;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject.FileOpen: FileName Not Initialized!")))
        return 0;
    if (m_open)
        FileClose();

    QString refusal;
    switch (m_mode) {
    case ModeAppend:
        if (m_access == AccessRead)
            refusal = QStringLiteral("FilesObject.FileOpen: ReadOnly Access Specified for Append Mode!");
        else if (m_access == AccessReadWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: ReadWrite Access Specified for Append Mode!");
        else if (m_access != AccessWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Access Method not set!");
        break;
    case ModeBinary:
        if (m_access != AccessRead && m_access != AccessWrite && m_access != AccessReadWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Access Method not set!");
        break;
    case ModeInput:
        if (m_access == AccessWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Write Access Specified for Input Mode!");
        else if (m_access == AccessReadWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Read Write Access Specified for Input Mode!");
        else if (m_access != AccessRead)
            refusal = QStringLiteral("FilesObject.FileOpen: Access Method not set!");
        break;
    case ModeOutput:
        if (m_access == AccessRead)
            refusal = QStringLiteral("FilesObject.FileOpen: Read Access Specified for Output Mode!");
        else if (m_access == AccessReadWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Read Write Access Specified for Output Mode!");
        else if (m_access != AccessWrite)
            refusal = QStringLiteral("FilesObject.FileOpen: Access Method not set!");
        break;
    default:
        refusal = QStringLiteral("FilesObject.FileOpen: Mode not set!");
        break;
    }
    if (!refusal.isEmpty()) {
        log(refusal);
        return -1;
    }

    int flags = openFlags(m_mode, m_access) | O_CLOEXEC;
    for (;;) {
        const int fd = ::open(nativePath(m_name).constData(), flags, 0666);
        if (fd >= 0) {
            m_fd = fd;
            break;
        }
        const int number = vbErrorOf(errno, m_name);
        const int action = HandleFileError(number);
        if (action == 0)
            continue;
        if (action == 1) {
            // The user agreed to create the missing file.
            flags |= O_CREAT;
            continue;
        }
        if (action == 2 || action == 3)
            return 0;
        prompts().MsgBox(
            QStringLiteral("FilesObject.FileOpen: Got unknown error - ") + vexa::vb::Str(number), vbOKOnly);
        return 0;
    }
    m_fileNumber = freeFile();
    m_open = true;
    return m_fileNumber;
}

void Files::FileClose()
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject.Close: File Name not specified!")))
        return;
    closeHandle();
}

// ---- Move, rename, copy, create, delete ---------------------------------------------------------

bool Files::moveTo(const QString& target)
{
    const QByteArray from = nativePath(m_name);
    const QByteArray to = nativePath(target);
    // Another name of the same file (a relative or doubled path): nothing moves.
    if (sameFile(from, to)) {
        SetFileNames(target);
        return true;
    }
    // A file of the target's name is never replaced: the name taken is file error 58.
    bool crossDevice = false;
    const bool renamed = runStep([&]() -> std::pair<int, QString> {
        const int err = renameNoReplace(from, to);
        if (err == EXDEV) {
            crossDevice = true;
            return { exists(to) ? EEXIST : 0, m_name };
        }
        return { err, m_name };
    });
    if (!renamed)
        return false;
    if (crossDevice) {
        // Another file system: copy, and delete the old file only once the copy stands.
        const QString source = m_name;
        if (!DoFileCopy(source, target, false))
            return false;
        if (!runStep([&]() -> std::pair<int, QString> { return { removeFile(source), source }; }))
            return false;
    }
    SetFileNames(target);
    return true;
}

void Files::FileMove(const QString& folder)
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject.FileMove: File Name not initialized!")))
        return;
    QString target = folder;
    if (!target.endsWith(u'/'))
        target += u'/';
    target += m_title;
    if (target == m_name)
        return;
    moveTo(target);
}

void Files::FileRename(const QString& newName)
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject.FileRename: File Name not initialized!")))
        return;
    if (newName == m_name)
        return;
    moveTo(newName);
}

void Files::FileCopy(const QString& newName, bool takeCopy)
{
    if (m_deleted) {
        DeletedMsg();
        return;
    }
    if (!morvconst::WriteErrorLog(
            !m_name.isEmpty(), QStringLiteral("FilesObject.FileCopy: File Name not initialized!")))
        return;
    if (!morvconst::WriteErrorLog(
            !newName.isEmpty(), QStringLiteral("FilesObject.FileCopy: New File Name not specified!")))
        return;
    if (DoFileCopy(m_name, newName) && takeCopy)
        SetFileNames(newName);
}

bool Files::DoFileCopy(const QString& source, const QString& target, bool replace)
{
    if (m_open)
        closeHandle();
    if (!morvconst::WriteErrorLog(isFile(source),
            QStringLiteral("FilesObject.DoFileCopy: Attempting ")
                + QStringLiteral("copy/move operation on non-existant file - ") + source
                + QStringLiteral(" - ")))
        return false;

    // The copy goes to a temporary file beside the target and replaces it only when complete, so
    // a longer old target keeps no tail and a failed copy leaves the target as it was.
    int in = -1;
    int out = -1;
    QByteArray temp;
    const auto cleanUp = [&] {
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        if (!temp.isEmpty())
            ::unlink(temp.constData());
        in = out = -1;
        temp.clear();
    };

    try {
        if (!runStep([&]() -> std::pair<int, QString> {
                in = ::open(nativePath(source).constData(), O_RDONLY | O_CLOEXEC);
                return { in >= 0 ? 0 : errno, source };
            })
            || in < 0) {
            cleanUp();
            return false;
        }
        if (!runStep([&]() -> std::pair<int, QString> {
                QByteArray pattern = nativePath(target) + ".XXXXXX";
                out = ::mkostemp(pattern.data(), O_CLOEXEC);
                if (out < 0)
                    return { errno, target };
                temp = pattern;
                const mode_t mask = ::umask(0);
                ::umask(mask);
                ::fchmod(out, 0666 & ~mask);
                return { 0, target };
            })
            || out < 0) {
            cleanUp();
            return false;
        }
        if (!runStep([&]() -> std::pair<int, QString> {
                // Pieces of 32,768 bytes, the last one the remainder.
                if (::lseek(in, 0, SEEK_SET) < 0 || ::lseek(out, 0, SEEK_SET) < 0 || ::ftruncate(out, 0) != 0)
                    return { errno, target };
                char buffer[32768];
                for (;;) {
                    const ssize_t got = ::read(in, buffer, sizeof buffer);
                    if (got < 0)
                        return { errno, source };
                    if (got == 0)
                        break;
                    for (ssize_t done = 0; done < got;) {
                        const ssize_t put = ::write(out, buffer + done, size_t(got - done));
                        if (put < 0)
                            return { errno, target };
                        done += put;
                    }
                }
                if (::fsync(out) != 0)
                    return { errno, target };
                return { 0, target };
            })) {
            cleanUp();
            return false;
        }
        ::close(in);
        in = -1;
        ::close(out);
        out = -1;
        if (!runStep([&]() -> std::pair<int, QString> {
                if (!replace)
                    return { renameNoReplace(temp, nativePath(target)), target };
                return { ::rename(temp.constData(), nativePath(target).constData()) == 0 ? 0 : errno,
                    target };
            })) {
            cleanUp();
            return false;
        }
        temp.clear();
    } catch (...) {
        cleanUp();
        throw;
    }
    return true;
}

bool Files::AskOverwrite(const QString& fullName)
{
    return prompts().MsgBox(QStringLiteral("The file ") + quote + fullName + quote
                   + QStringLiteral(" already exists in the current directory.  Over write it?"),
               vbYesNo + vbQuestion, programTitle())
        == vbYes;
}

void Files::FileCreate(const QString& newName)
{
    if (!morvconst::WriteErrorLog(
            !newName.isEmpty(), QStringLiteral("FilesObject.FileCreate: New File Name not specified!")))
        return;
    if (isFile(newName) && !AskOverwrite(newName))
        return;
    const int fd = ::open(nativePath(newName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw VbError(vbErrorOf(errno, newName));
    ::close(fd);
    closeHandle();
    SetFileNames(newName);
    m_deleted = false;
}

void Files::FileDelete(const std::optional<QString>& fileName)
{
    if (!fileName || *fileName == m_name) {
        if (m_deleted) {
            DeletedMsg();
            return;
        }
        if (!morvconst::WriteErrorLog(
                !m_name.isEmpty(), QStringLiteral("FilesObject.FileDelete: File Name not initialized!")))
            return;
        closeHandle();
        if (const int err = removeFile(m_name))
            throw VbError(vbErrorOf(err, m_name));
        m_deleted = true;
        return;
    }
    if (fileName->isEmpty())
        return;
    if (!morvconst::WriteErrorLog(
            isFile(*fileName), QStringLiteral("FilesObject.FileDelete: Invalid File Name Specified!")))
        return;
    if (const int err = removeFile(*fileName))
        throw VbError(vbErrorOf(err, *fileName));
}

// ---- Block and record reading -------------------------------------------------------------------

bool Files::InitBlockRead(std::optional<int> blockSize)
{
    if (m_open) {
        prompts().MsgBox(
            QStringLiteral("FilesObject.InitBlockRead: Trying to init a file for block read that has "
                           "already been opened!"),
            vbOKOnly);
        return false;
    }
    m_mode = ModeBinary;
    m_access = AccessRead;
    if (blockSize && *blockSize > 0)
        m_blockSize = *blockSize;
    if (FileOpen() <= 0) {
        prompts().MsgBox(
            QStringLiteral("FilesObject.InitBlockRead: Failed trying to open a file for block read!"),
            vbOKOnly);
        return false;
    }
    struct stat st { };
    m_totalLength = ::fstat(m_fd, &st) == 0 ? st.st_size : 0;
    m_remaining = m_totalLength;
    m_blockRead = true;
    return true;
}

QByteArray Files::ReadBlock()
{
    if (m_remaining <= 0 || m_fd < 0)
        return {};
    QByteArray block(qsizetype(qMin<qint64>(m_blockSize, m_remaining)), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < block.size()) {
        const ssize_t got = ::read(m_fd, block.data() + done, size_t(block.size() - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw VbError(vbErrorOf(errno, m_name));
        }
        if (got == 0)
            break;
        done += got;
    }
    block.truncate(done);
    // A file that shrank while it was read ends the read here.
    m_remaining = done == 0 ? 0 : m_remaining - done;
    return block;
}

void Files::EndBlockRead()
{
    FileClose();
    m_blockRead = false;
    // Back to the size a new object reads, so a later read does not ask for empty blocks.
    m_blockSize = 512;
    m_totalLength = 0;
    m_remaining = 0;
}

bool Files::RecordInitRead(const QString& delimiter)
{
    if (!InitBlockRead())
        return false;
    if (delimiter.isEmpty()) {
        prompts().MsgBox(
            QStringLiteral("FileObject.RecordInitRead: Error - Empty delilmiter passed in!"), vbOKOnly);
        return false;
    }
    m_delimiter = delimiter;
    m_recordRead = true;
    m_recordBuffer = ReadBlock();
    m_recordPos = 0;
    m_moreRecords = true;
    return true;
}

QString Files::NextRecord()
{
    if (!m_moreRecords)
        return {};
    const QByteArray delimiter = m_delimiter.toUtf8();
    for (;;) {
        const qsizetype at = m_recordBuffer.indexOf(delimiter, m_recordPos);
        if (at >= 0) {
            const QByteArray record = m_recordBuffer.mid(m_recordPos, at - m_recordPos);
            m_recordPos = at + delimiter.size();
            return QString::fromUtf8(record);
        }
        if (m_remaining > 0) {
            m_recordBuffer = m_recordBuffer.mid(m_recordPos) + ReadBlock();
            m_recordPos = 0;
            continue;
        }
        const QByteArray record = m_recordBuffer.mid(m_recordPos);
        m_recordBuffer.clear();
        m_recordPos = 0;
        m_moreRecords = false;
        return QString::fromUtf8(record);
    }
}

void Files::EndRecordRead()
{
    m_delimiter.clear();
    EndBlockRead();
    m_recordRead = false;
    m_recordBuffer.clear();
    m_recordPos = 0;
    m_moreRecords = false;
}

QString Files::GetRecord(const std::optional<QString>& delimiter)
{
    if (!m_recordRead) {
        if (!RecordInitRead(delimiter.value_or(vexa::vb::vbCrLf)))
            return {};
    }
    const QString record = NextRecord();
    if (record.isEmpty())
        EndRecordRead();
    return record;
}

void Files::Abort()
{
    if (m_recordRead)
        EndRecordRead();
    else if (m_blockRead)
        EndBlockRead();
    else if (m_open)
        FileClose();
}

int Files::AmountDone()
{
    if (m_totalLength == 0)
        throw VbError(m_remaining == 0 ? vexa::vb::vbErrOverflow : vexa::vb::vbErrDivisionByZero);
    return vexa::vb::CInt(double(m_totalLength - m_remaining) / double(m_totalLength) * 100.0);
}
