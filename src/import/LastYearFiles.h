#pragma once
// Last year's data files: the payers (Filers.xml) and recipients (Recipients.xml) that last year's
// edition leaves in the program folder, read and loaded into Filer and Recipient.
//
// The files are Windows-1252 bytes whatever their declaration says, except one that opens with the
// UTF-8 byte-order mark: that one is UTF-8 (and refused when it is not UTF-8 throughout), the mark no
// text of it. Every child element of the root is one record (a Filer or a Recipient row), every child
// element of a record one column; an empty column marked NULL="YES" is the null, any other value is
// stored with its apostrophes turned into double quotes and its surrounding spaces dropped. A record
// with a value that holds a character no box takes (a control character, a mark that turns the text
// around, an invisible one, a noncharacter, half of a surrogate pair), written as itself or as a
// character reference ("&#0;", "&#xD800;"), or a value longer than the column it goes to this year
// (LastYearRoom), is left out, with a note naming its column: nothing is cut. A file that is no
// document last year's edition writes (nested deeper than its files, naming an entity XML does not
// define) is refused whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace vexa::db {
class Database;
}

namespace vexa::import {

// Filer's columns, as the table spells them; of them, the marks of the kinds of payer, in the order
// of the kinds.
const QStringList& filerColumns();
const QStringList& payerTypeColumns();
struct LastYearRecord;

// This year's room for last year's values, as the database's tables declare it: a value of a column
// of Filer or Recipient is no longer than that column, and no longer than the column of this year it
// goes to: where the roll-forward splits it into columns of a payer of this year (the contact into
// the contact's name and telephone, the state IDs into the first state's code and number, the
// country into this year's code), no part longer than its column; a payer's or recipient's State and Zip no
// longer than this year's state and ZIP code at home, or its province and postal code abroad, as the record's
// kind of address says. Made without a database, it knows no length: values are judged by their characters
// alone.
class LastYearRoom {
public:
    // Where a record's address lies, which says where its State and Zip go: a payer's by its country
    // code (none, "USA" or "US", at home: countryCodeOf), a recipient's by its kind of address ("USA" at
    // home, "Canada" or "Other" abroad; any other kind brings no address over).
    enum class Address { Unknown, Home, Abroad };
    static Address addressOf(const LastYearRecord& record);

    LastYearRoom() = default;
    explicit LastYearRoom(vexa::db::Database& db);
    // The length of that column of Filer or Recipient ("Recipient", "LastName"); 0 for a number, or a
    // name of no column.
    int length(const QString& table, const QString& column) const;
    // Why `text` does not fit where that column's value goes ("its Contacts holds a contact name of
    // 70 characters, where this year's box holds 50."), or an empty text; a State or Zip judged where
    // `address` says it goes.
    QString unfit(const QString& table, const QString& column, const QString& text,
        Address address = Address::Unknown) const;
    // The same, of the column at `place` in its table's list of columns (of Filer: filerColumns()), as
    // a file's reader finds it once for its records.
    QString unfit(bool filer, qsizetype place, const QString& text, Address address) const;

private:
    std::vector<int> m_filer; // in the order of filerColumns()
    std::vector<int> m_recipient;
    std::vector<int> m_parts; // the columns the split values go to
    std::vector<int> m_addressParts; // the columns a State or Zip goes to
};

// Windows-1252 bytes as text: Latin-1, with the 0x80-0x9F block of that code page (its five
// undefined codes kept as the control characters of the same number).
QString decodeWindows1252(const QByteArray& bytes);

// The value a column element stands for: its text content and its NULL attribute. A null QVariant
// is SQL's null.
QVariant lastYearValue(const QString& text, const QString& nullAttribute);

struct LastYearRecord {
    QString table; // "Filer" or "Recipient"
    QList<std::pair<QString, QVariant>> columns; // the table's own column names, in file order
};

struct LastYearFile {
    bool ok = false;
    QString why; // what is wrong with the file when !ok
    QList<LastYearRecord> records;
    QStringList notes; // the records left out, each named with the column that keeps it out
};

// Parses the bytes of one data file, its values judged by `room`. A file that is no well-formed XML,
// has no root element, nests its elements deeper than any of last year's files (kMostNesting), holds a
// reference to an entity XML does not define ("&foo;"), or holds a record or column the two tables
// do not have is refused with the reason.
inline constexpr int kMostNesting = 64;
LastYearFile parseLastYearFile(const QByteArray& bytes, const LastYearRoom& room);

// The most bytes one of last year's files is read with. Last year's edition writes some 350 bytes a
// recipient: a file of this size would list over 150,000 of them, more than any payer files for, and
// is read, parsed and loaded in some 400 MB.
inline constexpr qint64 kMostLastYearBytes = qint64(64) << 20;

// Reads and parses one data file. A missing or empty file (nothing but blanks) is refused, saying
// which; so is one that is no regular file (a folder, a device, a pipe, judged before it is opened; a
// link is followed to what it leads to) or that holds more than kMostLastYearBytes, naming the limit.
LastYearFile readLastYearFile(const QString& path, const LastYearRoom& room);

// The file names in the program folder.
QString filersFile(const QString& folder);
QString recipientsFile(const QString& folder);
QString noDataFile(const QString& folder);

struct LastYearLoad {
    bool ok = false;
    QString message; // for the user when !ok: which file, and why
    qint64 payers = 0; // Filer rows after the load
    qint64 listedPayers = 0; // of them, those with a TIN
    qint64 recipients = 0; // Recipient rows after the load
    QStringList notes; // the records left out, each with its file's name ("Recipients.xml: ...")
};

// Loads both files of `folder` in place of what Filer, Recipient and RecipientTemp held, and drops
// the NOXML marker: all of it in one transaction, after both files have been read, so a damaged file
// changes nothing. Payers are numbered 1, 2, 3 ... by their first name line, recipients 5001,
// 5002 ... in file order; recipients without a TIN go, and of several with one TIN the first stays. A
// database the start could not bring up to date is brought up first (modStartup::UpgradeBeforeWrite);
// one that still cannot be loads nothing and says why.
LastYearLoad loadLastYearFiles(const QString& folder);

// Once a load has listed payers: Filers.xml becomes Filers_Done.xml and Recipients.xml becomes
// Recipients_Done.xml. A file of that name already there (an earlier delivery's) is never replaced:
// the new one takes the first free numbered name instead (Filers_Done-2.xml, -3 ...). Empty when both
// were handed over; else the words naming the file that could not be, and what the user should do
// (Recipients.xml then waits for Filers.xml).
QString handOverLastYearFiles(const QString& folder);
// Recipients.xml alone becomes Recipients_Done.xml (or a free numbered name), as when last year's
// edition had no payer to hand over; the words when it could not, of that file and its recipients.
QString handOverRecipientsFile(const QString& folder);

// The counts the import window shows: Filer rows, Filer rows with a TIN, the number of payers the
// files delivered (TotalFilers) and Recipient rows.
struct LastYearCounts {
    qint64 payers = 0;
    qint64 listedPayers = 0;
    qint64 delivered = 0;
    qint64 recipients = 0;
};
LastYearCounts lastYearCounts();

// Last year's payers that can be imported (a TIN of their own), by first name line.
struct LastYearPayer {
    qint64 filerId = 0;
    QString tin;
    QString name;
    QString name2;
};
QList<LastYearPayer> lastYearPayers();

} // namespace vexa::import
