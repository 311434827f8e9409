#pragma once
// Table and column definitions as the program's code knows them from the old engine: Jet data
// types, sizes, required, zero-length and default settings. They are kept in SQLite as declared
// column types (VARCHAR(n) COLLATE NOCASE, BOOLEAN, SMALLINT ...) and read back from them, so a
// definition survives the trip through the file.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vexa::db {

// Jet data type numbers.
enum DataType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
    dbBigInt = 16,
};

// Table attributes (kept in a metadata table, since SQLite has no such property).
enum TableAttribute : qint32 {
    dbHiddenObject = 0x1,
    dbSystemObject = qint32(0x80000002u),
};

struct FieldDef {
    QString Name;
    int Type = dbText;
    int Size = 0; // characters for Text, bytes for the fixed types; 0 means the type's own size
    bool Required = false;
    bool AllowZeroLength = true;
    QVariant DefaultValue; // invalid or empty text: no default
    int OrdinalPosition = 0;

    FieldDef() = default;
    FieldDef(const QString& name, int type, int size = 0)
        : Name(name)
        , Type(type)
        , Size(size)
    {
    }
};

struct IndexDef {
    QString Name;
    bool Primary = false;
    bool Unique = false;
    QStringList Fields;
};

struct TableDef {
    QString Name;
    qint32 Attributes = 0;
    QList<FieldDef> Fields;
    QList<IndexDef> Indexes;

    explicit TableDef(const QString& name = {})
        : Name(name)
    {
    }
    // The field of that name without regard to case; nullptr when there is none.
    const FieldDef* field(const QString& name) const;
};

struct QueryDef {
    QString Name;
    QString SQL;
};

// `[name]`, the one way identifiers are quoted; a name holding `]` is double-quoted instead.
QString quoteIdent(const QString& name);
// `'text'` with quote characters doubled, for the interfaces that hand SQL text between modules.
QString quoteText(const QString& text);

// The declared SQLite type of a column of Jet type `type`/`size` (text types carry COLLATE NOCASE).
QString declaredType(int type, int size);
// The Jet type and size of a declared SQLite type; an empty declaration (an expression) gives
// `fallbackType` (chosen from the value) with its own size.
struct JetType {
    int type = dbText;
    int size = 255;
};
JetType jetTypeOf(const QString& declared, int fallbackType = dbText);
// The byte size Jet reports for a fixed-size type (Text reports its characters instead).
int fixedSize(int type);

} // namespace vexa::db
