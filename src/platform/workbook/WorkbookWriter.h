#pragma once
#include "platform/workbook/WorkbookError.h"

#include <QString>
#include <memory>

namespace vexa::wb {

// How cells or columns look: a number format ("" General, "@" text, "0.00", "000-00-0000" ...), bold
// and the font size (0 keeps the default).
struct CellFormat {
    QString numberFormat;
    bool bold = false;
    double fontSize = 0;
};

// Writes a new .xlsx file. Rows and columns count from 1 (A is 1). Nothing reaches `path` until
// save(): the workbook is written to a temporary file beside it and renamed over it, so a failure
// never leaves half a workbook and never touches a file that was there. Every failure throws
// WorkbookError (WriteFailed).
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString& path);
    // Writes through the temporary file `temporary` (beside `path`, not there yet) instead of one of
    // its own choosing: a caller that records the name before anything is written can find the file
    // again after a crash.
    WorkbookWriter(const QString& path, const QString& temporary);
    ~WorkbookWriter(); // without save(), nothing is written
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Sheets are numbered from 0 in the order they are added; a name follows the spreadsheet's rules
    // (at most 31 characters, none of []:*?/\, unique without regard to case).
    int addSheet(const QString& name);
    int addFormat(const CellFormat& format);

    // Width in characters and format of the columns first..last; a cell written without a format of
    // its own shows with its column's format.
    void setColumns(int sheet, int firstColumn, int lastColumn, double width, int format = -1);

    // Text stays text: "02134" keeps its zero whatever the format. A text holding a character no
    // workbook can hold (NUL, U+FFFE, U+FFFF, half of a surrogate pair alone) is refused
    // (WriteFailed), never written into the file nor cut.
    void writeText(int sheet, int row, int column, const QString& text, int format = -1);
    void writeNumber(int sheet, int row, int column, double value, int format = -1);
    void writeBoolean(int sheet, int row, int column, bool value, int format = -1);

    // Writes the workbook and puts it in place: saveTemporary(), then placeFile().
    void save();
    // Writes the workbook to its temporary file, gives it the permissions the target will have and
    // syncs it to the disk, but leaves it beside the target: from here on the file is the caller's to
    // place (placeFile) or remove. Returns its path.
    QString saveTemporary();
    QString temporaryPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Renames a written temporary file over `path` (over the file it points to, where it is a link) and
// syncs the folder, so the new name survives a crash. A path the writers' one check refuses now (a
// file the program works on, one marked read-only) is not replaced. Throws WorkbookError
// (WriteFailed); the temporary file then stays where it is. Returns what the user is told when the
// file took its name but the folder's sync failed, else an empty text.
[[nodiscard]] QString placeFile(const QString& temporary, const QString& path);

// Syncs a written file's content to the disk: 0, or the system's error number.
int syncFile(const QString& path);

} // namespace vexa::wb
