/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
 * namespace beside the Qt types.
 */
#pragma once
// Readable GoogleTest output for Qt values.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
// ISODate drops milliseconds: times differing only there print alike.
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
