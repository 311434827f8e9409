/*
 * Supplies the texts for VB error numbers, builds VbError from them and passes error messages to a
 * replaceable log writer. writeFault composes a line and hands it to writeErrorLog, which falls
 * back to Qt's warning output when no writer is set. Both swallow exceptions, since one leaving a
 * noexcept function would end the program.
 */
#include "platform/vb/vb.h"

#include <QtGlobal>

#include <utility>

namespace vexa::vb {

namespace {

std::function<void(const QString&)>& errorLogWriter()
{
    static std::function<void(const QString&)> write;
    return write;
}

} // namespace

std::function<void(const QString&)> setErrorLog(std::function<void(const QString&)> write)
{
    // The previous writer is returned so that a caller can put it back later; an empty function
    // restores the fallback.
    return std::exchange(errorLogWriter(), std::move(write));
}

void writeErrorLog(const QString& message) noexcept
{
    try {
        if (errorLogWriter())
            errorLogWriter()(message);
        else
            qWarning("%s", qUtf8Printable(message));
    } catch (...) {
        // Nowhere left to report it.
    }
}

void writeFault(int number, const char* what) noexcept
{
    try {
        // A null or empty text is replaced by the number's own description: 11 gives "Error 11:
        // Division by zero".
        const QString text = what && *what ? QString::fromUtf8(what) : errorDescription(number);
        // The text is filled in last, so a %1 inside it is not taken for a placeholder.
        writeErrorLog(QStringLiteral("Error %1: %2").arg(number).arg(text));
    } catch (...) {
        // Nowhere left to report it.
    }
}

QString errorDescription(int number)
{
    // A number without a case gets the general text at the end, so the result is not empty for any
    // number.
    switch (number) {
    case 3:
        return QStringLiteral("Return without GoSub");
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 10:
        return QStringLiteral("This array is fixed or temporarily locked");
    case 11:
        return QStringLiteral("Division by zero");
    case 13:
        return QStringLiteral("Type mismatch");
    case 14:
        return QStringLiteral("Out of string space");
    case 28:
        return QStringLiteral("Out of stack space");
    case 35:
        return QStringLiteral("Sub or Function not defined");
    case 51:
        return QStringLiteral("Internal error");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 74:
        return QStringLiteral("Can't rename with different drive");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 91:
        return QStringLiteral("Object variable or With block variable not set");
    case 92:
        return QStringLiteral("For loop not initialized");
    case 94:
        return QStringLiteral("Invalid use of Null");
    case 3265:
        return QStringLiteral("Item not found in this collection.");
    case 32755:
        return QStringLiteral("Cancel was selected.");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// m_what reads the member through this->, because the parameter of the same name may be empty.
// Members are initialised in the order the class declares them, so description must be declared
// before m_what. VbError(13) with no description gives "13: Type mismatch".
VbError::VbError(int number, const QString& description)
    : number(number)
    , description(description.isEmpty() ? errorDescription(number) : description)
    , m_what(QString(QString::number(number) + QLatin1String(": ") + this->description).toStdString())
{
}

} // namespace vexa::vb
