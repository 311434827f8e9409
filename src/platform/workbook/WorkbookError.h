#pragma once
#include <QString>
#include <stdexcept>

namespace vexa::wb {

// Everything the workbook layer refuses is one of these: a file that cannot be read as a workbook, a
// sheet that is not there, a file that cannot be written. The message is meant for the user.
class WorkbookError : public std::runtime_error {
public:
    enum class Kind {
        NotFound, // no file at the path, or it cannot be opened
        NotWorkbook, // neither an .xlsx (zip) nor an .xls (OLE2) file
        Encrypted, // protected by a password
        Damaged, // a broken zip, a truncated or malformed part, impossible references
        TooLarge, // a part or a sheet beyond what the reader accepts
        MissingSheet, // the workbook has no sheet of the asked name
        Unsupported, // content not to be shown as the spreadsheet shows it (an .xls formula without result)
        WriteFailed, // a workbook could not be written
        DiskFull, // a workbook could not be written for want of room on its disk
    };

    WorkbookError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_message(message)
    {
    }

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace vexa::wb
