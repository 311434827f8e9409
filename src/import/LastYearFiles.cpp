#include "import/LastYearFiles.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/WriteFailure.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/TinReader.h"
#include "import/RollForward.h"
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/os/FileKind.h"
#include "platform/os/FileMoves.h"
#include "platform/vb/vb.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vexa::import {

const QStringList& payerTypeColumns()
{
    static const QStringList columns { u"PayerType941Regular"_s, u"PayerTypeCt1Railroad"_s,
        u"PayerTypeMilitary"_s, u"PayerTypeHouseholdEmployer"_s, u"PayerType943Agriculture"_s,
        u"PayerTypeMedicareGovernmentEmp"_s, u"PayerType944Annual"_s };
    return columns;
}

const QStringList& filerColumns()
{
    static const QStringList columns = QStringList { u"FilerID"_s, u"EINorSSN"_s, u"NameLine1"_s,
        u"NameLine2"_s, u"Address1"_s, u"Address2"_s, u"City"_s, u"State"_s, u"Zip"_s, u"CountryCode"_s,
        u"Contacts"_s, u"Email"_s, u"StateIds"_s }
        + payerTypeColumns() + QStringList { u"TotalFilers"_s };
    return columns;
}

namespace {

// Recipient's columns, as the table spells them.
const QStringList& recipientColumns()
{
    static const QStringList columns { u"TempID"_s, u"SSN"_s, u"FirstName"_s, u"Initial"_s, u"LastName"_s,
        u"Suffix"_s, u"NameLine2"_s, u"AddressType"_s, u"Address1"_s, u"Address2"_s, u"City"_s, u"State"_s,
        u"Zip"_s, u"EMail"_s, u"ControlID"_s };
    return columns;
}

// Where a value goes this year where it is not kept whole: the roll-forward splits last year's
// contact into the payer's contact name and telephone, and its state IDs into the first state's code
// and number, each into a column of its own, and writes its country as this year's code.
struct ValuePart {
    const char16_t* column; // of Filer
    const char16_t* table; // where the part goes
    const char16_t* partColumn;
    const char16_t* what; // "a contact name"
    QString (*of)(const QString&);
};

const ValuePart valueParts[] = {
    { u"Contacts", u"COMPANY", u"CONTACTNAME", u"a contact name",
        [](const QString& t) { return vexa::vb::Trim(splitContact(t).name); } },
    { u"Contacts", u"COMPANY", u"Telephone", u"a telephone number",
        [](const QString& t) { return splitContact(t).telephone; } },
    { u"StateIds", u"StateID", u"State", u"a state code",
        [](const QString& t) { return splitStateIds(t).state; } },
    { u"StateIds", u"StateID", u"StateID", u"a state ID",
        [](const QString& t) { return splitStateIds(t).number; } },
    { u"CountryCode", u"COMPANY", u"CountryCode", u"a country code",
        [](const QString& t) { return countryCodeOf(vexa::vb::Trim(t)); } },
};

// Where a State or Zip goes this year, by where the record's address lies: the roll-forward puts a
// payer's into the payer's state and ZIP code at home and its province and postal code abroad, and a
// recipient's first form this year does as much with the recipient's.
struct AddressPart {
    const char16_t* table; // of last year: Filer or Recipient
    const char16_t* column;
    LastYearRoom::Address address;
    const char16_t* partTable; // this year's
    const char16_t* partColumn;
    const char16_t* what;
};

const AddressPart addressParts[] = {
    { u"Filer", u"State", LastYearRoom::Address::Home, u"COMPANY", u"State", u"a state code" },
    { u"Filer", u"State", LastYearRoom::Address::Abroad, u"COMPANY", u"Province", u"a province" },
    { u"Filer", u"Zip", LastYearRoom::Address::Home, u"COMPANY", u"Zip", u"a ZIP code" },
    { u"Filer", u"Zip", LastYearRoom::Address::Abroad, u"COMPANY", u"PostalCode", u"a postal code" },
    { u"Recipient", u"State", LastYearRoom::Address::Home, u"PERSON", u"STATE", u"a state code" },
    { u"Recipient", u"State", LastYearRoom::Address::Abroad, u"PERSON", u"PROVINCE", u"a province" },
    { u"Recipient", u"Zip", LastYearRoom::Address::Home, u"PERSON", u"ZIP", u"a ZIP code" },
    { u"Recipient", u"Zip", LastYearRoom::Address::Abroad, u"PERSON", u"POSTALCODE", u"a postal code" },
};

// The lengths of `columns` as the table of `db` declares them, in their order: 0 for a column that
// holds no text, or of no such table.
std::vector<int> declaredLengths(vexa::db::Database& db, const QString& table, const QStringList& columns)
{
    const vexa::db::TableDef def = db.TableNames().contains(table, Qt::CaseInsensitive)
        ? db.tableDef(table)
        : vexa::db::TableDef(table);
    std::vector<int> lengths;
    for (const QString& c : columns) {
        const vexa::db::FieldDef* f = def.field(c);
        lengths.push_back(f && f->Type == vexa::db::dbText ? f->Size : 0);
    }
    return lengths;
}

} // namespace

LastYearRoom::LastYearRoom(vexa::db::Database& db)
    : m_filer(declaredLengths(db, u"Filer"_s, filerColumns()))
    , m_recipient(declaredLengths(db, u"Recipient"_s, recipientColumns()))
{
    for (const ValuePart& part : valueParts)
        m_parts.push_back(
            declaredLengths(db, QString::fromUtf16(part.table), { QString::fromUtf16(part.partColumn) })
                .front());
    for (const AddressPart& part : addressParts)
        m_addressParts.push_back(
            declaredLengths(db, QString::fromUtf16(part.partTable), { QString::fromUtf16(part.partColumn) })
                .front());
}

LastYearRoom::Address LastYearRoom::addressOf(const LastYearRecord& record)
{
    const bool filer = record.table == u"Filer"_s;
    const QString kind = filer ? u"CountryCode"_s : u"AddressType"_s;
    QString value;
    for (const auto& [column, v] : record.columns)
        if (column == kind)
            value = vexa::vb::Trim(v.toString());
    if (filer)
        return countryCodeOf(value).isEmpty() ? Address::Home : Address::Abroad;
    if (value.compare(u"USA", Qt::CaseInsensitive) == 0)
        return Address::Home;
    if (value.compare(u"Canada", Qt::CaseInsensitive) == 0
        || value.compare(u"Other", Qt::CaseInsensitive) == 0)
        return Address::Abroad;
    return Address::Unknown;
}

int LastYearRoom::length(const QString& table, const QString& column) const
{
    const bool filer = table == u"Filer"_s;
    if (!filer && table != u"Recipient"_s)
        return 0;
    const qsizetype at = (filer ? filerColumns() : recipientColumns()).indexOf(column);
    const std::vector<int>& lengths = filer ? m_filer : m_recipient;
    return at < 0 || size_t(at) >= lengths.size() ? 0 : lengths[size_t(at)];
}

namespace {

// The address parts and (of Filer) the value parts that judge each column of a table, by the
// column's place in its list of columns; found once.
struct ColumnParts {
    std::vector<size_t> address; // in addressParts
    std::vector<size_t> value; // in valueParts
};
const std::vector<ColumnParts>& columnParts(bool filer)
{
    const auto make = [](bool ofFiler) {
        const QStringList& columns = ofFiler ? filerColumns() : recipientColumns();
        std::vector<ColumnParts> parts(size_t(columns.size()));
        for (size_t i = 0; i < std::size(addressParts); ++i)
            if (const qsizetype at = columns.indexOf(QStringView(addressParts[i].column));
                at >= 0 && (QStringView(addressParts[i].table) == u"Filer") == ofFiler)
                parts[size_t(at)].address.push_back(i);
        for (size_t i = 0; ofFiler && i < std::size(valueParts); ++i)
            if (const qsizetype at = columns.indexOf(QStringView(valueParts[i].column)); at >= 0)
                parts[size_t(at)].value.push_back(i);
        return parts;
    };
    static const std::vector<ColumnParts> filers = make(true);
    static const std::vector<ColumnParts> recipients = make(false);
    return filer ? filers : recipients;
}

} // namespace

QString LastYearRoom::unfit(
    const QString& table, const QString& column, const QString& text, Address address) const
{
    const bool filer = table == u"Filer"_s;
    if (!filer && table != u"Recipient"_s)
        return {};
    const qsizetype at = (filer ? filerColumns() : recipientColumns()).indexOf(column);
    return at < 0 ? QString() : unfit(filer, at, text, address);
}

QString LastYearRoom::unfit(bool filer, qsizetype place, const QString& text, Address address) const
{
    const auto longer = [&](const QString& what, qsizetype size, int most) {
        return u"its %1 holds %2%3 characters, where this year's box holds %4."_s.arg(
            (filer ? filerColumns() : recipientColumns()).at(place), what, QString::number(size),
            QString::number(most));
    };
    const std::vector<int>& lengths = filer ? m_filer : m_recipient;
    if (const int most = size_t(place) < lengths.size() ? lengths[size_t(place)] : 0;
        most > 0 && text.size() > most)
        return longer({}, text.size(), most);
    const std::vector<ColumnParts>& parts = columnParts(filer);
    if (size_t(place) >= parts.size())
        return {};
    for (const size_t i : parts[size_t(place)].address) {
        const AddressPart& part = addressParts[i];
        if (part.address == address && i < m_addressParts.size() && m_addressParts[i] > 0
            && text.size() > m_addressParts[i])
            return longer(QString::fromUtf16(part.what) + u" of "_s, text.size(), m_addressParts[i]);
    }
    for (const size_t i : parts[size_t(place)].value) {
        const ValuePart& part = valueParts[i];
        if (i >= m_parts.size() || m_parts[i] <= 0)
            continue;
        if (const QString value = part.of(text); value.size() > m_parts[i])
            return longer(QString::fromUtf16(part.what) + u" of "_s, value.size(), m_parts[i]);
    }
    return {};
}

namespace {

// The place in `list` of a name compared without regard to case; -1 when it has none. The names of
// the lists are ASCII: a name of ASCII letters is compared as such, any other as text.
qsizetype ownSpelling(const QStringList& list, const char* name)
{
    bool ascii = true;
    for (const char* p = name; *p && ascii; ++p)
        ascii = uchar(*p) < 0x80;
    if (ascii) {
        // the lists' names as bytes, made once
        const auto latin = [](const QStringList& names) {
            QList<QByteArray> own;
            for (const QString& n : names)
                own << n.toLatin1();
            return own;
        };
        static const QList<QByteArray> filer = latin(filerColumns());
        static const QList<QByteArray> recipient = latin(recipientColumns());
        // (records are read against these two lists only)
        const QList<QByteArray>* own = &list == &filerColumns() ? &filer : &recipient;
        for (qsizetype i = 0; i < own->size(); ++i)
            if (qstricmp(own->at(i).constData(), name) == 0)
                return i;
        return -1;
    }
    const QString text = QString::fromUtf8(name);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The first byte from `from` on that is no ASCII, or `end`: looked for eight bytes at a time, the
// files being nearly all ASCII.
const char* firstHigh(const char* from, const char* const end)
{
    for (std::uint64_t word = 0; end - from >= 8; from += 8) {
        std::memcpy(&word, from, sizeof word);
        if (word & 0x8080808080808080u)
            break;
    }
    while (from < end && uchar(*from) < 0x80)
        ++from;
    return from;
}

// The code page's bytes as UTF-8, each byte as decodeWindows1252 reads it.
QByteArray windows1252AsUtf8(const QByteArray& bytes)
{
    // Each byte's UTF-8 bytes (up to three), the count in the fourth.
    static const std::array<std::array<char, 4>, 256> table = [] {
        std::array<std::array<char, 4>, 256> t {};
        for (int i = 0; i < 256; ++i) {
            const QByteArray utf8 = vexa::vb::Chr(i).toUtf8();
            for (qsizetype k = 0; k < utf8.size(); ++k)
                t[i][size_t(k)] = utf8[k];
            t[i][3] = char(utf8.size());
        }
        return t;
    }();
    const char* from = bytes.constData();
    const char* const end = from + bytes.size();
    // Made at the size it comes to: the file may be large, and most of it ASCII.
    qsizetype size = bytes.size();
    for (const char* high = firstHigh(from, end); high != end; high = firstHigh(high + 1, end))
        size += table[uchar(*high)][3] - 1;
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    while (from < end) {
        // a run of ASCII is copied as it is
        const char* high = firstHigh(from, end);
        std::memcpy(at, from, size_t(high - from));
        at += high - from;
        if (high == end)
            break;
        const auto& u = table[uchar(*high)];
        at[0] = u[0];
        at[1] = u[1];
        at[2] = u[2];
        at += u[3];
        from = high + 1;
    }
    return out;
}

// A run of text with its references read: the five named ones, and each numeric one (&#N;, &#xH;) as
// the character it stands for, whatever it is (a NUL, half of a surrogate pair), so that a record's
// check judges a reference as it judges the character itself. A reference to no code point (past
// U+10FFFF) stands for U+FFFF, a noncharacter that check refuses. Any other ampersand stays as written.
QString withReferencesRead(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const std::pair<QStringView, QChar> named[]
        = { { u"lt", u'<' }, { u"gt", u'>' }, { u"amp", u'&' }, { u"apos", u'\'' }, { u"quot", u'"' } };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text.at(i) == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (end < 0) {
            out += text.at(i);
            continue;
        }
        const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
        bool read = false;
        for (const auto& [entity, c] : named)
            if (name == entity) {
                out += c;
                read = true;
            }
        if (!read && name.size() > 1 && name.at(0) == u'#') {
            const bool hex = name.at(1) == u'x';
            const QStringView digits = name.mid(hex ? 2 : 1);
            const bool shaped
                = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [hex](QChar d) {
                      return (d >= u'0' && d <= u'9')
                          || (hex && ((d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F')));
                  });
            if (shaped) {
                // Leading zeros are no part of the number; one past the last code point stays past it.
                uint code = 0;
                for (const QChar d : digits) {
                    const uint value = d <= u'9' ? d.unicode() - u'0' : (d.unicode() | 0x20) - u'a' + 10;
                    code = std::min<uint>(code * (hex ? 16 : 10) + value, 0x110000);
                }
                if (code > 0x10FFFF)
                    out += QChar(0xFFFF);
                else if (code >= 0x10000)
                    out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                else
                    out += QChar(char16_t(code));
                read = true;
            }
        }
        if (!read) {
            out += text.at(i);
            continue;
        }
        i = end;
    }
    return out;
}

// Whether the byte may stand in an entity's name (the names XML gives are of ASCII letters; a byte
// of a character past ASCII may stand in one of another's).
bool inEntityName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-' || uchar(c) >= 0x80;
}

// The first reference in `text` (UTF-8) to an entity XML does not define ("&foo;"): a name between
// an ampersand and a semicolon other than the five XML defines. Empty when there is none. A numeric
// reference is the text reader's, and an ampersand with no name after it text as written.
QString undefinedReference(const char* text)
{
    static constexpr std::string_view defined[] = { "lt", "gt", "amp", "apos", "quot" };
    for (const char* at = std::strchr(text, '&'); at; at = std::strchr(at + 1, '&')) {
        const char* end = at + 1;
        while (inEntityName(*end))
            ++end;
        const std::string_view name(at + 1, size_t(end - at - 1));
        if (*end != ';' || name.empty() || (name.front() >= '0' && name.front() <= '9')
            || std::find(std::begin(defined), std::end(defined), name) != std::end(defined))
            continue;
        return QString::fromUtf8(at, end - at + 1);
    }
    return {};
}

// Why a parsed document is none last year's edition writes, or an empty text: elements nested deeper
// than any of its files (root, record, column: three), or a reference to an entity XML does not
// define, which the parser (told to leave references alone) would hand on as text. Walked without
// recursion: a file may nest elements as deep as it likes.
QString documentFault(const pugi::xml_document& doc)
{
    int depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        QString reference;
        if (node.type() == pugi::node_element) {
            if (depth >= kMostNesting)
                return u"it nests its elements more than %1 deep, deeper than any of last year's files."_s
                    .arg(kMostNesting);
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                if (reference = undefinedReference(a.value()); !reference.isEmpty())
                    break;
        } else if (node.type() == pugi::node_pcdata) {
            reference = undefinedReference(node.value());
        }
        if (!reference.isEmpty())
            return u"it holds %1, a reference to an entity XML does not define."_s.arg(reference);
        // On to the next node in the file's order.
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return {};
}

// The text of an element and of everything inside it, references read in its text runs (not in its
// CDATA sections, which hold no references). The document is nested no deeper than kMostNesting.
void appendText(const pugi::xml_node& node, QString& out)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata)
            out += withReferencesRead(
                vexa::wb::utf8Text(child.value(), qsizetype(std::strlen(child.value()))));
        else if (child.type() == pugi::node_cdata)
            out += vexa::wb::utf8Text(child.value(), qsizetype(std::strlen(child.value())));
        else if (child.type() == pugi::node_element)
            appendText(child, out);
    }
}

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

QString readFailure(const QString& path, const QString& why)
{
    return u"Last year's data file %1 could not be imported: %2 Nothing was imported."_s.arg(
        QDir::toNativeSeparators(path), why);
}

bool insertRecord(const LastYearRecord& record)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : record.columns) {
        names << vexa::db::quoteIdent(column);
        marks << u"?"_s;
        values << value;
    }
    const QString sql = names.isEmpty()
        ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(vexa::db::quoteIdent(record.table))
        : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            vexa::db::quoteIdent(record.table), names.join(u','), marks.join(u','));
    return DbRoutines::run(sql, u"Load last year's data"_s, values);
}

// The recipients of last year's files as they are kept, each written once, whole: numbered 5001,
// 5002 ... in file order (whatever number the file gives), every column the record leaves out or
// gives as null empty, and of several with one TIN the one read first (TINs compared as the SSN
// column compares them: ASCII letters without regard to case). One without a TIN is not kept.
class RecipientRows {
public:
    RecipientRows()
    {
        const QStringList& columns = recipientColumns();
        QStringList names;
        for (const QString& c : columns)
            names << vexa::db::quoteIdent(c);
        m_insert = u"INSERT INTO Recipient (%1) VALUES (%2)"_s.arg(
            names.join(u','), QStringList(columns.size(), u"?"_s).join(u','));
        for (const QString& c : { u"AddressType"_s, u"Address1"_s, u"Address2"_s })
            m_trimmed.push_back(columns.indexOf(c));
    }

    // False when the database refused the row.
    // `places`: each column's place in Recipient's list of columns.
    bool add(const LastYearRecord& record, const std::vector<qsizetype>& places)
    {
        const QStringList& columns = recipientColumns();
        ++m_read;
        QVariantList values(columns.size(), QString());
        values[0] = 5000 + m_read;
        for (qsizetype i = 0; i < record.columns.size(); ++i) {
            const qsizetype at = places[size_t(i)];
            if (const QVariant& value = record.columns[i].second; at > 0 && !value.isNull())
                values[at] = value.toString();
        }
        const QString tin = values[1].toString();
        if (tin.isEmpty())
            return true;
        QString key = tin;
        for (QChar& c : key)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        if (m_tins.contains(key))
            return true;
        m_tins.insert(key);
        // A recipient without a kind of address keeps its address lines where they are.
        for (const qsizetype at : m_trimmed)
            values[at] = vexa::vb::Trim(values[at].toString());
        return DbRoutines::run(m_insert, u"Load last year's data"_s, values);
    }

private:
    QString m_insert;
    std::vector<qsizetype> m_trimmed;
    qint64 m_read = 0; // Recipient records read, kept or not
    QSet<QString> m_tins;
};

// Numbers and counts the payers just loaded; false at the first statement that failed.
bool normalizeFilers()
{
    const QStringList steps {
        // Payers 1, 2, 3 ... by their first name line.
        u"UPDATE Filer SET FilerID = n.num FROM (SELECT rowid AS rid, ROW_NUMBER() OVER "
        "(ORDER BY NameLine1, rowid) AS num FROM Filer) AS n WHERE Filer.rowid = n.rid"_s,
        u"UPDATE Filer SET TotalFilers = (SELECT COUNT(*) FROM Filer)"_s,
    };
    for (const QString& sql : steps)
        if (!DbRoutines::run(sql, u"Prepare last year's data"_s))
            return false;
    return true;
}

qint64 countOf(const QString& sql)
{
    return DbRoutines::scalar(sql).toLongLong();
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int i = 0; i < 256; ++i)
            t[i] = vexa::vb::Chr(i).at(0).unicode();
        return t;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(table[uchar(c)]);
    return text;
}

QVariant lastYearValue(const QString& text, const QString& nullAttribute)
{
    if (text.isEmpty())
        return nullAttribute == u"YES" ? QVariant() : QVariant(QString());
    // (most values hold no apostrophe: they are trimmed as they are)
    return vexa::vb::Trim(text.contains(u'\'') ? morvconst::ApostropheToQuote(text) : text);
}

namespace {

// A file's XML document, parsed in its own UTF-8 bytes; `why` says what is wrong when there is none.
struct LastYearXml {
    QByteArray utf8;
    pugi::xml_document doc;
    pugi::xml_node root;
    QString why;
};

void parseXml(const QByteArray& bytes, LastYearXml& xml)
{
    // The bytes are the code page's whatever the file declares: read as such, handed on as UTF-8. A
    // file that opens with the UTF-8 byte-order mark is UTF-8, and the mark is no text of it; read as
    // the code page, every accented letter would come out as two others.
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    if (bytes.startsWith(byteOrderMark)) {
        xml.utf8 = bytes.mid(byteOrderMark.size());
        // No byte of it stands for a character it is not: a file that is not UTF-8 throughout is
        // refused, never read with replacement characters.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        if (const QString text = utf8(xml.utf8); utf8.hasError()) {
            xml.why = u"it opens with the mark of a UTF-8 file, but is not UTF-8 throughout."_s;
            return;
        }
    } else {
        xml.utf8 = windows1252AsUtf8(bytes);
    }
    // An element holding nothing but blanks keeps them (a value of blanks is the empty text, not a
    // missing one); blanks between elements mean nothing. The document is parsed in the UTF-8 bytes,
    // which live as long as it.
    // References are read here, not by the parser, which would write a NUL or half of a surrogate
    // pair into the bytes as something else (a cut value, replacement characters).
    const pugi::xml_parse_result parsed
        = xml.doc.load_buffer_inplace(xml.utf8.data(), size_t(xml.utf8.size()),
            (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        xml.why = u"it is not a well-formed XML document (%1 near character %2)."_s.arg(
            fromUtf8(parsed.description()), QString::number(parsed.offset));
        return;
    }
    xml.root = xml.doc.document_element();
    if (!xml.root)
        xml.why = u"it holds no XML document."_s;
    else
        xml.why = documentFault(xml.doc);
}

// Why a record's values keep it out of the load, or an empty text: a value holding a character no
// box takes (a control character, a mark that turns the text around, an invisible one, a
// noncharacter), which no screen would let the user see or mend, or one longer than this year's
// column for it, which would be cut or refused wherever it went next.
// `places`: each column's place in its table's list of columns.
QString recordFault(
    const LastYearRecord& row, const std::vector<qsizetype>& places, const LastYearRoom& room, int number)
{
    const auto record
        = [&] { return u"Record %1 (%2) was left out: "_s.arg(QString::number(number), row.table); };
    const LastYearRoom::Address address = LastYearRoom::addressOf(row);
    const bool filer = row.table == u"Filer"_s;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        const auto& [column, value] = row.columns[i];
        const QString text = value.toString();
        if (const QString unfit = vexa::forms::BoxReader::unfitCharacter(text); !unfit.isEmpty())
            return record() + u"its %1 holds %2, which no box can hold."_s.arg(column, unfit);
        if (const QString longer = room.unfit(filer, places[size_t(i)], text, address); !longer.isEmpty())
            return record() + longer;
    }
    return {};
}

bool isTinColumn(const QString& table, const QString& column)
{
    return column == (table == u"Filer" ? u"EINorSSN" : u"SSN");
}

// Goes through the records of `root` in order, checking each: a payer or a recipient, each of its
// columns one of its table's, none given twice. With `values` (the room they are judged by), hands
// each record to `visit` with its values, in `row` (one object for every record, so its list keeps
// its room), with each column's place in its table's list of columns and with its number; a visit that
// returns false stops the walk. A record whose values recordFault refuses is not handed on: its note goes to
// `notes`. Returns why the file is refused, or an empty text; `stopped` is the number of the record whose
// visit returned false, else 0.
template <class Visit>
QString walkRecords(const pugi::xml_node& root, const LastYearRoom* values, Visit&& visit, int& stopped,
    QStringList* notes = nullptr)
{
    stopped = 0;
    LastYearRecord row;
    QString text;
    std::vector<bool> seen;
    // A file gives its records' columns in one order, record after record: a column element spelled
    // as the one at its place in the record before (of the same table) is the same column, found once.
    std::vector<std::pair<const char*, qsizetype>> spelled;
    const QStringList* spelledFor = nullptr;
    std::vector<qsizetype> places; // of the record's columns, in its order
    int number = 0;
    for (const pugi::xml_node& record : root.children()) {
        if (record.type() != pugi::node_element)
            continue;
        ++number;
        // (the two names as bytes where the name is ASCII, as nearly every file's are)
        const char* const spelling = record.name();
        const bool ascii
            = std::all_of(spelling, spelling + std::strlen(spelling), [](char c) { return uchar(c) < 0x80; });
        const QString name = ascii ? QString() : fromUtf8(spelling);
        const auto named = [&](const char* table) {
            return ascii ? qstricmp(spelling, table) == 0
                         : name.compare(QLatin1StringView(table), Qt::CaseInsensitive) == 0;
        };
        const QStringList* columns = nullptr;
        if (named("Filer")) {
            row.table = u"Filer"_s;
            columns = &filerColumns();
        } else if (named("Recipient")) {
            row.table = u"Recipient"_s;
            columns = &recipientColumns();
        } else {
            return u"its record %1 is a \"%2\", neither a payer (Filer) nor a recipient (Recipient)."_s.arg(
                QString::number(number), fromUtf8(spelling));
        }
        row.columns.clear();
        if (values) {
            qsizetype elements = 0;
            for (const pugi::xml_node& column : record.children())
                elements += column.type() == pugi::node_element;
            row.columns.reserve(elements);
        }
        seen.assign(size_t(columns->size()), false);
        if (spelledFor != columns) {
            spelled.clear();
            spelledFor = columns;
        }
        size_t place = 0;
        places.clear();
        for (const pugi::xml_node& column : record.children()) {
            if (column.type() != pugi::node_element)
                continue;
            const char* const spelling = column.name();
            qsizetype at = -1;
            if (place < spelled.size() && std::strcmp(spelled[place].first, spelling) == 0) {
                at = spelled[place].second;
            } else {
                at = ownSpelling(*columns, spelling);
                if (place < spelled.size())
                    spelled[place] = { spelling, at };
                else
                    spelled.emplace_back(spelling, at);
            }
            ++place;
            if (at < 0)
                return u"its record %1 (%2) holds \"%3\", which is no column of %2."_s.arg(
                    QString::number(number), row.table, fromUtf8(column.name()));
            const QString& columnName = columns->at(at);
            if (seen[size_t(at)])
                return u"its record %1 (%2) gives \"%3\" twice."_s.arg(
                    QString::number(number), row.table, columnName);
            seen[size_t(at)] = true;
            if (!values)
                continue;
            places.push_back(at);
            // Most values are one run of text, read in place.
            const pugi::xml_node only = column.first_child();
            text.clear();
            if (only && !only.next_sibling() && only.type() == pugi::node_pcdata) {
                const char* const value = only.value();
                const size_t size = std::strlen(value);
                text = vexa::wb::utf8Text(value, qsizetype(size));
                // (a reference is looked for in the bytes, where most values have none)
                if (std::memchr(value, '&', size))
                    text = withReferencesRead(text);
            } else if (only) {
                appendText(column, text);
            }
            // the null mark counts only for an empty value
            // (a value that opens with U+FEFF keeps it, for the check to judge)
            QVariant value = lastYearValue(text,
                text.isEmpty() ? withReferencesRead(fromUtf8(column.attribute("NULL").value())) : QString());
            // A TIN, the payer's or the recipient's, is read without the blanks around it, of any kind.
            if (!value.isNull() && isTinColumn(row.table, columnName))
                value = vexa::forms::trimTin(value.toString());
            row.columns.append({ columnName, std::move(value) });
        }
        if (!values)
            continue;
        if (const QString fault = recordFault(row, places, *values, number); !fault.isEmpty()) {
            if (notes)
                *notes << fault;
            continue;
        }
        if (!visit(row, places, number)) {
            stopped = number;
            return {};
        }
    }
    return {};
}

// The bytes of last year's file at `path`, or why it cannot be loaded (in `why`).
QByteArray readFileBytes(const QString& path, QString& why)
{
    // Last year's edition writes both files, each with its root: one that is not there, or holds
    // nothing, was lost on the way, and loading without it would empty last year's tables.
    if (!QFileInfo::exists(path)) {
        why = u"it is missing from the program folder."_s;
        return {};
    }
    if (const QString kind = vexa::os::notAFile(path); !kind.isEmpty()) {
        why = u"it %1."_s.arg(kind);
        return {};
    }
    // Opened without waiting, and judged again as opened: what the name leads to may have changed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = u"it cannot be read (%1)."_s.arg(QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = u"it cannot be read (%1)."_s.arg(f.errorString());
        return {};
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = u"it is no regular file."_s;
        return {};
    }
    // Only what it held when it was judged is read: a file that grows meanwhile takes no more memory.
    if (st.st_size > kMostLastYearBytes) {
        why = u"it holds %1 bytes, more than any of last year's files: at most %2 MB is read."_s.arg(
            QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(st.st_size)),
            QString::number(kMostLastYearBytes >> 20));
        return {};
    }
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const qint64 got = f.read(bytes.data(), bytes.size());
    if (got < 0 || f.error() != QFileDevice::NoError) {
        why = u"it cannot be read (%1)."_s.arg(f.errorString());
        return {};
    }
    bytes.truncate(qsizetype(got));
    // (blanks alone count as empty; looked for in place, the file may be large)
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        why = u"it is empty."_s;
    return bytes;
}

} // namespace

LastYearFile parseLastYearFile(const QByteArray& bytes, const LastYearRoom& room)
{
    LastYearFile file;
    LastYearXml xml;
    parseXml(bytes, xml);
    if (!xml.why.isEmpty()) {
        file.why = xml.why;
        return file;
    }
    int stopped = 0;
    const QString why = walkRecords(
        xml.root, &room,
        [&file](const LastYearRecord& row, const std::vector<qsizetype>&, int) {
            file.records.append(row);
            return true;
        },
        stopped, &file.notes);
    // A file refused hands on no record of it.
    if (!why.isEmpty()) {
        file.why = why;
        file.records.clear();
        file.notes.clear();
        return file;
    }
    file.ok = true;
    return file;
}

LastYearFile readLastYearFile(const QString& path, const LastYearRoom& room)
{
    QString why;
    const QByteArray bytes = readFileBytes(path, why);
    if (!why.isEmpty()) {
        LastYearFile failed;
        failed.why = why;
        return failed;
    }
    return parseLastYearFile(bytes, room);
}

QString filersFile(const QString& folder)
{
    return QDir(folder).filePath(u"Filers.xml"_s);
}

QString recipientsFile(const QString& folder)
{
    return QDir(folder).filePath(u"Recipients.xml"_s);
}

QString noDataFile(const QString& folder)
{
    return QDir(folder).filePath(u"NoData.xml"_s);
}

namespace {

// Stores the records of last year's files, read and checked whole, in one transaction: `load` gets the
// counts, or the words of the database's failure. A statement that throws (a read the disk failed)
// ends the load as one that returned false does.
void storeLastYearFiles(std::array<LastYearXml, 2>& files, const QStringList& paths, LastYearLoad& load)
{
    // A failure here is the database's: one that cannot take the data (a full disk, a disk or network
    // that failed, another program's lock) is named as the reason, at whatever step it stopped the
    // load, and nothing is said against the files, which were read whole and sound.
    const auto refused = [&load](const QString& path, const QString& why) {
        load.message = WriteFailure::message(readFailure(path, why), u"Nothing was imported."_s);
    };
    if (const QString notUpgraded = modStartup::UpgradeBeforeWrite(u"Nothing was imported."_s);
        !notUpgraded.isEmpty()) {
        load.message = notUpgraded;
        return;
    }
    auto tx = dbObj().transaction();
    // The marker of an answered offer goes, if there is one: last year's data has arrived.
    bool prepared
        = !dbObj().TableExists(u"NOXML"_s) || DbRoutines::run(u"DROP TABLE NOXML"_s, u"Delete Table"_s);
    for (const QString& table : { u"Filer"_s, u"Recipient"_s, u"RecipientTemp"_s })
        prepared = prepared
            && DbRoutines::run(u"DELETE FROM %1"_s.arg(vexa::db::quoteIdent(table)), u"CLEAR Table"_s);
    if (!prepared)
        return refused(paths[0], u"the database could not be prepared for it."_s);
    RecipientRows recipients;
    const LastYearRoom room(*dbObj().GetDBHandle());
    for (size_t i = 0; i < files.size(); ++i) {
        QString refusedTable;
        int stopped = 0;
        QStringList notes;
        walkRecords(
            files[i].root, &room,
            [&](const LastYearRecord& record, const std::vector<qsizetype>& places, int) {
                if (record.table == u"Recipient"_s ? recipients.add(record, places) : insertRecord(record))
                    return true;
                refusedTable = record.table;
                return false;
            },
            stopped, &notes);
        for (const QString& note : notes)
            load.notes << QFileInfo(paths[qsizetype(i)]).fileName() + u": "_s + note;
        if (stopped)
            return refused(paths[qsizetype(i)],
                u"the database refused its record %1 (%2)."_s.arg(QString::number(stopped), refusedTable));
    }
    if (!normalizeFilers())
        return refused(paths[0], u"its payers and recipients could not be prepared."_s);
    if (!tx.commit())
        return refused(paths[0], u"the database could not keep it."_s);
    const LastYearCounts counts = lastYearCounts();
    load.ok = true;
    load.payers = counts.payers;
    load.listedPayers = counts.listedPayers;
    load.recipients = counts.recipients;
}

} // namespace

LastYearLoad loadLastYearFiles(const QString& folder)
{
    LastYearLoad load;
    const auto failed = [&load](const QString& path, const QString& why) {
        load.message = readFailure(path, why);
        return load;
    };
    const QStringList paths { filersFile(folder), recipientsFile(folder) };
    // Both files are read and checked whole before anything is changed; their values are read as the
    // records are stored, one record at a time, so that no copy of a large file is held in memory.
    std::array<LastYearXml, 2> files;
    for (size_t i = 0; i < files.size(); ++i) {
        QString why;
        const QByteArray bytes = readFileBytes(paths[qsizetype(i)], why);
        if (why.isEmpty())
            parseXml(bytes, files[i]);
        int stopped = 0;
        if (why.isEmpty() && files[i].why.isEmpty())
            why = walkRecords(
                files[i].root, nullptr,
                [](const LastYearRecord&, const std::vector<qsizetype>&, int) { return true; }, stopped);
        if (!why.isEmpty() || !files[i].why.isEmpty())
            return failed(paths[qsizetype(i)], why.isEmpty() ? files[i].why : why);
    }
    try {
        storeLastYearFiles(files, paths, load);
    } catch (const vexa::vb::VbError&) {
        // The transaction is rolled back as it goes: nothing of the load is kept.
        load = {};
        load.message = WriteFailure::message(
            readFailure(paths[0], u"the database could not be read."_s), u"Nothing was imported."_s);
    }
    return load;
}

namespace {

// The most numbered names a handed-over file is given before the folder is taken to refuse them.
constexpr int kMostHandOverNames = 1000;

// Gives last year's file `file` the handed-over name `stem` + ".xml" ("Filers_Done.xml"), or, where a
// file of that name lies there already (an earlier delivery's), the first name free of
// `stem`-2.xml, `stem`-3.xml ...: no file is put in the place of another. Empty when it was done or
// there is no such file; else the words that name the file, then `staying`: what its staying does and
// what the user should do, in the words of that file and its contents.
QString handOver(const QString& folder, const QString& file, const QString& stem, const QString& staying)
{
    if (!QFileInfo::exists(file))
        return {};
    int error = 0;
    for (int n = 1; n <= kMostHandOverNames; ++n) {
        const QString name = n == 1 ? stem + u".xml"_s : u"%1-%2.xml"_s.arg(stem).arg(n);
        error = vexa::os::renameNoReplace(file, QDir(folder).filePath(name));
        if (error != EEXIST)
            break;
    }
    if (error == 0 || error == ENOENT)
        return {};
    return u"Last year's file %1 could not be given the name %2.xml (%3). "_s.arg(
               QDir::toNativeSeparators(file), stem, QString::fromLocal8Bit(std::strerror(error)))
        + staying;
}

} // namespace

QString handOverLastYearFiles(const QString& folder)
{
    // The second file follows the first only when the first could take its new name.
    if (const QString why = handOver(folder, filersFile(folder), u"Filers_Done"_s,
            u"Until it is renamed or moved out of the program folder, the import of last year's data opens "
            "again at every start: rename it yourself once its payers are imported."_s);
        !why.isEmpty())
        return why;
    return handOverRecipientsFile(folder);
}

QString handOverRecipientsFile(const QString& folder)
{
    // It opens nothing by itself: its recipients were loaded with the payers' file (or there was no
    // data to load), but a later load of last year's data would read them again.
    return handOver(folder, recipientsFile(folder), u"Recipients_Done"_s,
        u"Until it is renamed or moved out of the program folder, a later import of last year's data reads "
        "its recipients again: rename it yourself. The recipients loaded now stay as they are."_s);
}

LastYearCounts lastYearCounts()
{
    LastYearCounts c;
    c.payers = countOf(u"SELECT COUNT(*) FROM Filer"_s);
    c.listedPayers = countOf(u"SELECT COUNT(*) FROM Filer WHERE EINorSSN <> ''"_s);
    c.delivered = countOf(u"SELECT TotalFilers FROM Filer ORDER BY rowid LIMIT 1"_s);
    c.recipients = countOf(u"SELECT COUNT(*) FROM Recipient"_s);
    return c;
}

QList<LastYearPayer> lastYearPayers()
{
    QList<LastYearPayer> payers;
    DbRoutines::readSnap(u"SELECT FilerID, EINorSSN, NameLine1, NameLine2 FROM Filer "
                         "WHERE EINorSSN <> '' ORDER BY NameLine1, FilerID"_s,
        {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                payers.append({ rs.value(0).toLongLong(), DbRoutines::text(rs, u"EINorSSN"_s),
                    DbRoutines::text(rs, u"NameLine1"_s), DbRoutines::text(rs, u"NameLine2"_s) });
        });
    return payers;
}

} // namespace vexa::import
