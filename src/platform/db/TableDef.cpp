/*
 * Turns table definitions into SQL text and back: names and strings are quoted for use in
 * statements, a field type and size become a column declaration, and a declaration read from a
 * database becomes a type and size again. declaredType and jetTypeOf are two halves of one
 * mapping, so a type name added to one needs its match in the other. fixedSize gives jetTypeOf the
 * byte sizes of types whose declaration carries no length.
 */
#include "platform/db/TableDef.h"

#include <QRegularExpression>

namespace vexa::db {

// Ignores case and returns the first match, or null when there is none. The pointer refers to the
// entry inside Fields, so it must not be kept across a change to that list.
const FieldDef* TableDef::field(const QString& name) const
{
    for (const FieldDef& f : Fields)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString quoteIdent(const QString& name)
{
    // A bracketed name ends at the first ] and has no escape for it, so such a name goes in double
    // quotes with inner quotes doubled.
    if (name.contains(u']'))
        return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return u'[' + name + u']';
}

// Doubles each single quote, so O'Neil becomes 'O''Neil'.
QString quoteText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

int fixedSize(int type)
{
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
    case dbBigInt:
        return 8;
    default:
        // Text, memo and binary types have no fixed width.
        return 0;
    }
}

QString declaredType(int type, int size)
{
    switch (type) {
    case dbBoolean:
        return QStringLiteral("BOOLEAN");
    case dbByte:
        return QStringLiteral("TINYINT");
    case dbInteger:
        return QStringLiteral("SMALLINT");
    case dbLong:
        return QStringLiteral("INTEGER");
    case dbBigInt:
        return QStringLiteral("BIGINT");
    case dbCurrency:
        return QStringLiteral("CURRENCY");
    case dbSingle:
        return QStringLiteral("FLOAT");
    case dbDouble:
        return QStringLiteral("DOUBLE");
    case dbDate:
        return QStringLiteral("DATETIME");
    case dbBinary:
    // Both binary types share BLOB, which jetTypeOf reads back as dbLongBinary.
    case dbLongBinary:
        return QStringLiteral("BLOB");
    case dbMemo:
        return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case dbText:
    default:
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size > 0 ? size : 255);
    }
}

JetType jetTypeOf(const QString& declared, int fallbackType)
{
    // Not anchored at the end, so a trailing COLLATE clause is ignored: VARCHAR(50) COLLATE NOCASE
    // gives VARCHAR and 50, DECIMAL(10,2) gives DECIMAL and 10.
    static const QRegularExpression sized(
        QStringLiteral(R"(^\s*(\w+)(?:\s+\w+)?\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?)"));
    const auto m = sized.match(declared);
    if (!m.hasMatch() || declared.trimmed().isEmpty())
        return { fallbackType, fallbackType == dbText ? 255 : fixedSize(fallbackType) };
    const QString word = m.captured(1).toUpper();
    // No length captures as empty text and gives 0.
    const int n = m.captured(2).toInt();
    auto fixed = [](int t) { return JetType { t, fixedSize(t) }; };
    // TEXT(40) is text of size 40; bare TEXT falls through to memo.
    if (word == u"VARCHAR" || word == u"CHAR" || word == u"NVARCHAR" || word == u"NCHAR"
        || word == u"CHARACTER" || (word == u"TEXT" && n > 0))
        return { dbText, n > 0 ? n : 255 };
    if (word == u"TEXT" || word == u"LONGTEXT" || word == u"CLOB" || word == u"MEMO" || word == u"NTEXT")
        return { dbMemo, 0 };
    if (word == u"BOOLEAN" || word == u"BIT" || word == u"YESNO" || word == u"LOGICAL")
        return fixed(dbBoolean);
    if (word == u"TINYINT" || word == u"BYTE")
        return fixed(dbByte);
    if (word == u"SMALLINT" || word == u"SHORT")
        return fixed(dbInteger);
    if (word == u"INTEGER" || word == u"INT" || word == u"LONG" || word == u"COUNTER")
        return fixed(dbLong);
    if (word == u"BIGINT")
        return fixed(dbBigInt);
    if (word == u"CURRENCY" || word == u"MONEY")
        return fixed(dbCurrency);
    if (word == u"FLOAT" || word == u"SINGLE" || word == u"REAL")
        return fixed(dbSingle);
    if (word == u"DOUBLE" || word == u"NUMERIC" || word == u"DECIMAL")
        return fixed(dbDouble);
    if (word == u"DATETIME" || word == u"DATE" || word == u"TIME" || word == u"TIMESTAMP")
        return fixed(dbDate);
    if (word == u"BLOB" || word == u"LONGBINARY" || word == u"IMAGE")
        return { dbLongBinary, 0 };
    if (word == u"BINARY" || word == u"VARBINARY")
        return { dbBinary, n > 0 ? n : 255 };
    // An unknown type name becomes text; fallbackType serves only a blank or unmatched
    // declaration.
    return { dbText, 255 };
}

} // namespace vexa::db
