#pragma once
// VB run-time semantics for the program's C++ code and for the functions registered inside SQL.
// US conventions whatever the machine's locale: "." is the decimal point, "," groups thousands,
// "$" is the currency sign, dates read and print month first.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace vexa::vb {

// ---------------------------------------------------------------------------------------------
// Errors

// A VB run-time error: the number the code reacts to and the text shown to the user.
struct VbError : std::exception {
    int number = 0;
    QString description;

    // An empty description takes VB's standard text for the number.
    explicit VbError(int number, const QString& description = {});
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// VB's standard description of a run-time error number ("Overflow" for 6, "Type mismatch" for 13,
// "Cancel was selected." for 32755 ...); "Application-defined or object-defined error" otherwise.
QString errorDescription(int number);

// The error log: where trapped() writes a fault it caught (an exception that is no VbError). The
// program points it at its error log file at start; until then a line goes to Qt's warning output.
// A writer that fails is ignored: the log is the last resort.
// Returns the writer it replaces.
std::function<void(const QString&)> setErrorLog(std::function<void(const QString&)> write);
void writeErrorLog(const QString& message) noexcept;
// Writes a fault trapped() caught: its number, and the exception's own text when it has one.
void writeFault(int number, const char* what) noexcept;

// Error numbers the program reacts to by name.
enum ErrorNumber : int {
    vbErrInvalidCall = 5,
    vbErrOverflow = 6,
    vbErrOutOfMemory = 7,
    vbErrSubscript = 9,
    vbErrDivisionByZero = 11,
    vbErrTypeMismatch = 13,
    vbErrInternal = 51,
    vbErrBadFileName = 52,
    vbErrFileNotFound = 53,
    vbErrFileAlreadyOpen = 55,
    vbErrDeviceIO = 57,
    vbErrFileExists = 58,
    vbErrDiskFull = 61,
    vbErrInputPastEnd = 62,
    vbErrTooManyFiles = 67,
    vbErrPermissionDenied = 70,
    vbErrPathFileAccess = 75,
    vbErrPathNotFound = 76,
    vbErrObjectNotSet = 91,
    vbErrInvalidNull = 94,
    vbErrItemNotFound = 3265,
    cdlCancel = 32755,
};

// Runs one step of a procedure that goes on after each failing step. Returns 0 when the step
// finished, else the number of the error that ended it: a VbError is a failure the procedure
// expects and goes past; any other exception is a fault, written to the error log (number 7
// for memory, 51 for the rest) before the procedure goes on.
template <class F> int trapped(F&& step) noexcept
{
    try {
        std::forward<F>(step)();
        return 0;
    } catch (const VbError& e) {
        return e.number;
    } catch (const std::bad_alloc&) {
        writeFault(vbErrOutOfMemory, nullptr);
        return vbErrOutOfMemory;
    } catch (const std::exception& e) {
        writeFault(vbErrInternal, e.what());
        return vbErrInternal;
    } catch (...) {
        writeFault(vbErrInternal, nullptr);
        return vbErrInternal;
    }
}

// ---------------------------------------------------------------------------------------------
// Strings

inline const QString vbCr = QStringLiteral("\r");
inline const QString vbLf = QStringLiteral("\n");
inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbTab = QStringLiteral("\t");

// Trim, LTrim and RTrim strip spaces only (not tabs or line breaks).
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
// Left/Right take at most n characters; n < 0 is error 5.
QString Left(const QString& s, qint64 n);
QString Right(const QString& s, qint64 n);
// Characters from the 1-based `start`, `length` of them (< 0: to the end); start < 1 is error 5.
QString Mid(const QString& s, qint64 start, qint64 length = -1);
qint64 Len(const QString& s);
// 1-based position of `s2` in `s1` from `start`, 0 when absent. As VB: an empty `s1` or a start
// beyond its length gives 0, an empty `s2` otherwise gives `start`; start < 1 is error 5.
qint64 InStr(const QString& s1, const QString& s2, Qt::CaseSensitivity cs = Qt::CaseSensitive);
qint64 InStr(qint64 start, const QString& s1, const QString& s2, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Every occurrence of `find` replaced; an empty `find` leaves the text as it is.
QString Replace(const QString& s, const QString& find, const QString& repl);
QString Space(qint64 n);
QString String(qint64 n, QChar ch);
QString String(qint64 n, const QString& ch); // first character of ch; empty is error 5
// Chr/Asc use the Windows-1252 code page as VB did (Chr(150) is the en dash); Chr outside 0..255
// is error 5, Asc("") is error 5.
QString Chr(int code);
int Asc(const QString& s);

// ---------------------------------------------------------------------------------------------
// Numbers

// VB's Val: blanks, tabs and line feeds are ignored anywhere; reads a sign, digits, one decimal
// point and an exponent (E or D), or &H/&O numbers; stops at the first other character; 0 when
// nothing numeric leads. Commas and currency signs stop it ("$5" is 0).
double Val(const QString& s);
// An amount in whole cents, read by Val's rules once the thousands commas are gone, as the
// program drops them from every amount it shows before reading it ("1,234.50" is 123450; "$5"
// and "(3.00)" hold no leading number). Exact for any number of digits, where Val's double is
// not; a third decimal rounds half away from zero, as Format shows the amount ("0.005" is 1).
// Nothing when no number leads the text; error 6 when the cents do not fit 64 bits.
std::optional<qint64> AmountCents(const QString& s);
double Int(double x); // largest integer <= x
double Fix(double x); // integer part, toward zero
// Round half to even at `digits` decimals, on the value's decimal form (1.015 -> 1.02).
double Round(double x, int digits = 0);
// Round half to even; outside the result type's range (or NaN) is error 6.
int CInt(double x);
qint64 CLng(double x);
int CInt(const QString& s); // CDbl first
qint64 CLng(const QString& s); // CDbl first
// Numeric text as VB's CDbl reads it: blanks around, commas, a "$", a leading or trailing sign,
// parentheses for negative, an exponent, &H/&O. Anything else is error 13; too large is error 6.
double CDbl(const QString& s);
// VB's IsNumeric on text: true when CDbl would accept it. "" is false.
bool IsNumeric(const QString& s);
// VB's shortest text of a number: up to 15 significant digits, "1E+16"/"1E-05" outside.
QString CStr(double x);
// Str: CStr with a leading blank for a non-negative number and no zero before the point (" .5").
QString Str(double x);

// ---------------------------------------------------------------------------------------------
// Dates and the clock

// Dates as VB reads them from text: m/d/yyyy, m/d/yy (years 30..99 are 19xx, 00..29 20xx),
// m-d-yyyy, yyyy-mm-dd, yyyy/mm/dd, optionally followed by a time ("2013-01-31 10:15:00").
bool IsDate(const QString& s);
QDate CDate(const QString& s); // error 13 when IsDate is false
QDateTime CDateTime(const QString& s); // same, keeping a time part (00:00:00 when none)
// VB's serial date (days since 12/30/1899) to a date and back.
QDate DateFromSerial(double serial);
double DateSerialNumber(const QDate& d);

// The current time, through a seam tests replace.
QDateTime Now();
QDate Date();
QString Time(); // "h:nn:ss AM/PM"
double Timer(); // seconds since midnight
// Replaces the clock; nullptr restores the real one.
void setClock(std::function<QDateTime()> clock);

// ---------------------------------------------------------------------------------------------
// Format

// VB's Format on numbers: named formats ("General Number", "Currency", "Fixed", "Standard",
// "Percent", "Scientific", "Yes/No", "True/False", "On/Off") and custom ones: 0 # . , % E+ E-,
// literals ("..." \x and others), up to four sections separated by ";" (positive;negative;zero).
// An empty format is CStr. A date/time format reads the number as a serial date.
QString Format(double x, const QString& fmt = {});
// Format on dates: named ("General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time") and custom (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss
// AM/PM am/pm A/P a/p w q y, / and : separators, literals).
QString Format(const QDate& d, const QString& fmt = {});
QString Format(const QDateTime& dt, const QString& fmt = {});
// Format on text: string formats (@ & < > !) apply to the text itself; otherwise numeric text is
// formatted as a number, date text as a date, and any other text comes back unchanged.
QString Format(const QString& text, const QString& fmt = {});

// ---------------------------------------------------------------------------------------------
// Events

// VB's DoEvents: lets pending events run. While user input is excluded (an open transaction holds
// ExcludeUserInput), keyboard and mouse input waits, so no second command starts inside the first.
void DoEvents();
bool userInputExcluded();
// Lets events run for the given time on a monotonic clock (nothing for 0 or less). User input waits
// while `blockInput` is set, or while it is excluded anyway.
void Pause(int milliseconds, bool blockInput = false);

struct ExcludeUserInput {
    ExcludeUserInput();
    ~ExcludeUserInput();
    ExcludeUserInput(const ExcludeUserInput&) = delete;
    ExcludeUserInput& operator=(const ExcludeUserInput&) = delete;
};

// One user action: what one press of the user's (a click, a key) sets off, the handler of the event
// it gives and everything that handler does included: its message boxes, and handlers run meanwhile
// (timer ticks, queued calls). Held by the handler guard; an action held while another runs is part
// of it; a handler that no press set off is an action of its own. Presses are seen once
// followUserPresses() has been called with an application.
struct UserAction {
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;
};
// A window shown modally inside an action: each of its handlers is an action of its own.
struct ModalActions {
    ModalActions();
    ~ModalActions();
    ModalActions(const ModalActions&) = delete;
    ModalActions& operator=(const ModalActions&) = delete;

private:
    int m_saved;
};
bool inUserAction();
void followUserPresses();
// Runs as each action ends (the outermost handler left), for the checks that the program is idle
// again. One for the program; none until it is set.
void setUserActionEndHook(std::function<void()> hook);
// Changes as an action begins and as it ends, and nowhere else: the same number twice means the
// same action, or the same stretch between actions.
quint64 userActionNumber();

} // namespace vexa::vb
