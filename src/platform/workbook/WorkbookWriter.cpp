#include "platform/workbook/WorkbookWriter.h"

#include "platform/os/SavedFile.h"
#include "platform/workbook/Readers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace vexa::wb {

namespace {
using Kind = WorkbookError::Kind;
constexpr int kMaxRow = 1'048'576;
constexpr int kMaxColumn = 16'384;

} // namespace

struct WorkbookWriter::Impl {
    QString path; // where the workbook goes: the file a link leads to
    QString temp;
    std::unique_ptr<vexa::os::PartBeside> part; // the temporary file, where this writer made it
    lxw_workbook* wb = nullptr;
    std::vector<lxw_worksheet*> sheets;
    std::vector<lxw_format*> formats;

    [[noreturn]] void fail(const QString& why) const
    {
        throw WorkbookError(
            Kind::WriteFailed, QStringLiteral("The workbook \"%1\" cannot be written: %2.").arg(path, why));
    }
    // A write the disk refused: for want of room, told as such, judged while what was written of the
    // temporary file still takes its room.
    [[noreturn]] void failWriting(const QString& why) const
    {
        if (vexa::os::diskIsFull(path, QFileInfo(temp).size()))
            throw WorkbookError(Kind::DiskFull, vexa::os::fullDiskText(QStringLiteral("workbook"), path));
        fail(why);
    }
    // A file the program works on itself, or one marked read-only, is never replaced by a workbook.
    static void refuse(const QString& chosen)
    {
        if (const QString refusal = vexa::os::writeRefusal(chosen); !refusal.isEmpty())
            throw WorkbookError(Kind::WriteFailed, refusal);
    }
    void check(lxw_error e) const
    {
        if (e != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(e)));
    }
    lxw_worksheet* sheet(int index) const
    {
        if (index < 0 || index >= static_cast<int>(sheets.size()))
            fail(QStringLiteral("no sheet %1").arg(index));
        return sheets[static_cast<size_t>(index)];
    }
    lxw_format* format(int index) const
    {
        if (index < 0)
            return nullptr;
        if (index >= static_cast<int>(formats.size()))
            fail(QStringLiteral("no format %1").arg(index));
        return formats[static_cast<size_t>(index)];
    }
    void open();
    void cell(int row, int column) const
    {
        if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
            fail(QStringLiteral("cell %1,%2 lies outside a sheet").arg(row).arg(column));
    }
};

WorkbookWriter::WorkbookWriter(const QString& path)
    : d(std::make_unique<Impl>())
{
    Impl::refuse(path);
    // A workbook chosen through a link replaces the file the link points to, as the user's other
    // files are written, on whatever disk that is: the link stays his.
    d->path = vexa::os::writtenPath(path);
    const QFileInfo info(d->path);
    if (!info.absoluteDir().exists())
        d->fail(QStringLiteral("the folder does not exist"));
    // A unique name beside the target, so the final rename stays on one file system; what a killed
    // write of the same name left there goes first.
    vexa::os::removeLeftoversBeside(d->path);
    d->part = std::make_unique<vexa::os::PartBeside>(d->path);
    if (!d->part->ok()) {
        const int error = d->part->error();
        if (error == ENOSPC || error == EDQUOT)
            throw WorkbookError(Kind::DiskFull, vexa::os::fullDiskText(QStringLiteral("workbook"), d->path));
        d->fail(QStringLiteral("the temporary file cannot be made (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    d->temp = d->part->path();
    d->open();
}

WorkbookWriter::WorkbookWriter(const QString& path, const QString& temporary)
    : d(std::make_unique<Impl>())
{
    Impl::refuse(path);
    d->path = path;
    if (!QFileInfo(vexa::os::writtenPath(path)).absoluteDir().exists())
        d->fail(QStringLiteral("the folder does not exist"));
    // created here and only here: a file of that name that is there already is not ours to replace
    const int fd
        = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        d->fail(QStringLiteral("the temporary file %1 cannot be made (%2)")
                    .arg(temporary, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    d->temp = temporary;
    d->open();
}

void WorkbookWriter::Impl::open()
{
    lxw_workbook_options options = {};
    wb = workbook_new_opt(QFile::encodeName(temp).constData(), &options);
    if (!wb) {
        QFile::remove(temp);
        temp.clear();
        fail(QStringLiteral("out of memory"));
    }
}

WorkbookWriter::~WorkbookWriter()
{
    if (d->wb)
        lxw_workbook_free(d->wb);
    if (!d->temp.isEmpty())
        QFile::remove(d->temp);
}

int WorkbookWriter::addSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (name.isEmpty() || workbook_validate_sheet_name(d->wb, utf8.constData()) != LXW_NO_ERROR)
        d->fail(QStringLiteral("\"%1\" cannot be a sheet name").arg(name));
    lxw_worksheet* ws = workbook_add_worksheet(d->wb, utf8.constData());
    if (!ws)
        d->fail(QStringLiteral("the sheet \"%1\" cannot be added").arg(name));
    d->sheets.push_back(ws);
    return static_cast<int>(d->sheets.size()) - 1;
}

int WorkbookWriter::addFormat(const CellFormat& format)
{
    lxw_format* f = workbook_add_format(d->wb);
    if (!f)
        d->fail(QStringLiteral("out of memory"));
    if (!format.numberFormat.isEmpty())
        format_set_num_format(f, format.numberFormat.toUtf8().constData());
    if (format.bold)
        format_set_bold(f);
    if (format.fontSize > 0)
        format_set_font_size(f, format.fontSize);
    d->formats.push_back(f);
    return static_cast<int>(d->formats.size()) - 1;
}

void WorkbookWriter::setColumns(int sheet, int firstColumn, int lastColumn, double width, int format)
{
    d->cell(1, firstColumn);
    d->cell(1, lastColumn);
    d->check(worksheet_set_column(d->sheet(sheet), static_cast<lxw_col_t>(firstColumn - 1),
        static_cast<lxw_col_t>(lastColumn - 1), width, d->format(format)));
}

namespace {

// The first character of `text` that no workbook can hold, or -1: one XML 1.0 has no room for and
// libxlsxwriter passes through as it stands (U+FFFE, U+FFFF, a surrogate without its other half),
// and NUL, where its C string would end the text unseen. The other control characters it writes as
// the spreadsheet's "_xHHHH_".
qsizetype unwritableAt(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text[i].unicode();
        if (u != 0 && u < 0xD800)
            continue;
        if (u == 0 || u == 0xFFFE || u == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= size || !text[i + 1].isLowSurrogate())
                return i;
            ++i;
        } else if (QChar::isLowSurrogate(u)) {
            return i;
        }
    }
    return -1;
}

} // namespace

void WorkbookWriter::writeText(int sheet, int row, int column, const QString& text, int format)
{
    d->cell(row, column);
    lxw_worksheet* ws = d->sheet(sheet);
    // The last guard: a workbook whose XML is not well formed opens nowhere, so such a text is
    // refused, never written and never cut.
    if (const qsizetype at = unwritableAt(text); at >= 0) {
        const QString letters = detail::columnLetters(static_cast<uint32_t>(column));
        d->fail(QStringLiteral("the text of cell %1%2 of the sheet \"%3\" holds the character U+%4, which "
                               "no workbook can hold")
                    .arg(letters, QString::number(row), QString::fromUtf8(ws->name),
                        QStringLiteral("%1").arg(text[at].unicode(), 4, 16, QChar(u'0')).toUpper()));
    }
    lxw_format* f = d->format(format);
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    // libxlsxwriter writes an empty string as a blank; a blank without a format is no cell at all
    d->check(worksheet_write_string(ws, r, c, text.toUtf8().constData(), f));
}

void WorkbookWriter::writeNumber(int sheet, int row, int column, double value, int format)
{
    d->cell(row, column);
    d->check(worksheet_write_number(d->sheet(sheet), static_cast<lxw_row_t>(row - 1),
        static_cast<lxw_col_t>(column - 1), value, d->format(format)));
}

void WorkbookWriter::writeBoolean(int sheet, int row, int column, bool value, int format)
{
    d->cell(row, column);
    d->check(worksheet_write_boolean(d->sheet(sheet), static_cast<lxw_row_t>(row - 1),
        static_cast<lxw_col_t>(column - 1), value ? 1 : 0, d->format(format)));
}

void WorkbookWriter::save()
{
    const QString temporary = saveTemporary();
    QString unconfirmed;
    try {
        unconfirmed = placeFile(temporary, d->path);
    } catch (const WorkbookError&) {
        QFile::remove(temporary);
        throw;
    }
    if (!unconfirmed.isEmpty())
        throw WorkbookError(Kind::WriteFailed, unconfirmed);
}

QString WorkbookWriter::temporaryPath() const
{
    return d->temp;
}

QString WorkbookWriter::saveTemporary()
{
    if (!d->wb)
        d->fail(QStringLiteral("the workbook was saved already"));
    if (d->sheets.empty())
        addSheet(QStringLiteral("Sheet1"));
    const lxw_error e = workbook_close(d->wb); // frees the workbook whatever the outcome
    d->wb = nullptr;
    if (e != LXW_NO_ERROR)
        d->failWriting(QString::fromUtf8(lxw_strerror(e)));
    // the temporary file is private to its maker; the workbook gets what a new file of the user's gets,
    // or keeps the permissions of the file it replaces
    const mode_t mode = vexa::os::modeForWritten(vexa::os::writtenPath(d->path));
    if (::chmod(QFile::encodeName(d->temp).constData(), mode) != 0)
        d->fail(QStringLiteral("its permissions cannot be set (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // a rename that reaches the disk before the content would leave an empty workbook after a crash
    if (const int error = syncFile(d->temp); error != 0)
        d->failWriting(QStringLiteral("it cannot be synced to the disk (%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(error))));
    // from here on the file is the caller's: no longer removed, nor held
    if (d->part)
        d->part->placed();
    return std::exchange(d->temp, QString());
}

int syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return synced;
}

QString placeFile(const QString& temporary, const QString& chosen)
{
    // The last look before the file takes its place: the file there may have become one the program
    // works on, or one marked read-only, since it was chosen.
    if (const QString refusal = vexa::os::writeRefusal(chosen); !refusal.isEmpty())
        throw WorkbookError(WorkbookError::Kind::WriteFailed, refusal);
    const QString path = vexa::os::writtenPath(chosen);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        throw WorkbookError(WorkbookError::Kind::WriteFailed,
            QStringLiteral("The workbook \"%1\" cannot be written: the file cannot be replaced (%2).")
                .arg(chosen, QString::fromLocal8Bit(std::strerror(errno))));
    // the new name is an entry of the folder: synced with it, it survives a crash
    if (const int error = vexa::os::syncFolderOf(path); error != 0)
        return QStringLiteral(
            "The workbook \"%1\" was written, but the disk did not confirm that it keeps it "
            "under its name (%2): it may be lost if the machine stops now.")
            .arg(chosen, QString::fromLocal8Bit(std::strerror(error)));
    return {};
}

} // namespace vexa::wb
