#pragma once
// Stand-in until the VB runtime library lands: only the names the database layer needs.
#include <QDate>
#include <QString>

#include <exception>
#include <string>

namespace vexa::vb {

struct VbError : std::exception {
    int number = 0;
    QString description;
    explicit VbError(int number, const QString& description = {});
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

QString Trim(const QString& s);
QString UCase(const QString& s);
QString Left(const QString& s, qint64 n);
QString Right(const QString& s, qint64 n);
QString Mid(const QString& s, qint64 start, qint64 length = -1);
qint64 Len(const QString& s);
qint64 InStr(const QString& s1, const QString& s2, Qt::CaseSensitivity cs = Qt::CaseSensitive);
qint64 InStr(qint64 start, const QString& s1, const QString& s2, Qt::CaseSensitivity cs = Qt::CaseSensitive);
double Val(const QString& s);
double Int(double x);
qint64 CLng(double x);
qint64 CLng(const QString& s);
double CDbl(const QString& s);
QString CStr(double x);
QString Format(double x, const QString& fmt = {});
QString Format(const QString& s, const QString& fmt = {});
QDate Date();
void DoEvents();

struct ExcludeUserInput {
    ExcludeUserInput();
    ~ExcludeUserInput();
    ExcludeUserInput(const ExcludeUserInput&) = delete;
    ExcludeUserInput& operator=(const ExcludeUserInput&) = delete;
    static bool active();
};

} // namespace vexa::vb
