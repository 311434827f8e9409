// .xlsx reading: the package (zip) with libzip, its small parts (workbook, relationships, styles)
// with pugixml, and the large ones (shared strings, sheets) with the pull scanner.
#include "platform/workbook/Readers.h"
#include "platform/workbook/XmlPull.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTime>
#include <charconv>
#include <cmath>
#include <list>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <zip.h>

namespace vexa::wb::detail {

namespace {

using Kind = WorkbookError::Kind;

class Package {
public:
    Package(const QString& path)
        : m_shown(QFileInfo(path).fileName())
        , m_fileSize(static_cast<size_t>(std::max<qint64>(QFileInfo(path).size(), 0)))
        // deflate expands data by about 1:1032 at most, so all the parts together cannot rightly
        // come to more than that multiple of the file
        , m_budget(m_fileSize * 1100 + 65536)
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!m_zip) {
            if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
                throw WorkbookError(
                    Kind::NotFound, QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
            throw damaged(QStringLiteral("its zip structure is broken"));
        }
    }
    ~Package()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    WorkbookError damaged(const QString& why) const
    {
        return WorkbookError(
            Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged: %2.").arg(m_shown, why));
    }

    bool has(const std::string& name) const { return locate(name) >= 0; }

    // A part read piece by piece, checked against what the archive says of it: its size, and at the
    // end its checksum (libzip checks it on reading past the last byte).
    class Stream {
    public:
        Stream(const Package& pkg, const std::string& name)
            : m_pkg(pkg)
            , m_name(name)
        {
            m_file = pkg.open(name, m_size);
        }
        ~Stream()
        {
            if (m_file)
                zip_fclose(m_file);
        }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        uint64_t size() const { return m_size; }

        // Up to `capacity` bytes; 0 once the whole part is read.
        size_t read(char* buffer, size_t capacity)
        {
            if (!m_file)
                return 0;
            const zip_int64_t n = zip_fread(m_file, buffer, capacity);
            if (n > 0 && m_read + static_cast<uint64_t>(n) <= m_size) {
                m_read += static_cast<uint64_t>(n);
                return static_cast<size_t>(n);
            }
            zip_fclose(m_file);
            m_file = nullptr;
            if (n != 0 || m_read != m_size)
                throw m_pkg.damaged(QStringLiteral("the part %1 is truncated or corrupt")
                                        .arg(QString::fromStdString(m_name)));
            return 0;
        }

    private:
        const Package& m_pkg;
        std::string m_name;
        zip_file_t* m_file = nullptr;
        uint64_t m_size = 0;
        uint64_t m_read = 0;
    };

    // The whole part. It grows as its bytes come, so a size the archive merely claims sets nothing
    // aside. A part larger than `most` bytes is refused.
    std::string read(const std::string& name, size_t most) const
    {
        Stream in(*this, name);
        if (in.size() > most)
            throw WorkbookError(
                Kind::TooLarge, QStringLiteral("The workbook \"%1\" is too large to read.").arg(m_shown));
        std::string data;
        char chunk[65536];
        for (size_t n; (n = in.read(chunk, sizeof chunk)) != 0;)
            data.append(chunk, n);
        return data;
    }

    const QString& shown() const { return m_shown; }
    size_t fileSize() const { return m_fileSize; }
    size_t entryCount() const
    {
        return static_cast<size_t>(std::max<zip_int64_t>(zip_get_num_entries(m_zip, 0), 0));
    }

private:
    // Opens a part after checking what the archive claims of it against the limits.
    zip_file_t* open(const std::string& name, uint64_t& size) const
    {
        const zip_int64_t index = locate(name);
        if (index < 0)
            throw damaged(QStringLiteral("the part %1 is missing").arg(QString::fromStdString(name)));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0
            || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            throw damaged(QStringLiteral("the part %1 cannot be read").arg(QString::fromStdString(name)));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw WorkbookError(Kind::Encrypted,
                QStringLiteral("The workbook \"%1\" is protected by a password.").arg(m_shown));
        if (st.size > kMaxPartBytes)
            throw WorkbookError(
                Kind::TooLarge, QStringLiteral("The workbook \"%1\" is too large to read.").arg(m_shown));
        // deflate cannot expand data by more than about 1:1032, so a larger claim is a lie
        if (st.size > st.comp_size * 1100 + 4096)
            throw damaged(QStringLiteral("the part %1 claims a size its data cannot hold")
                              .arg(QString::fromStdString(name)));
        if (st.size > m_budget)
            throw damaged(QStringLiteral("its parts hold more than its data can"));
        m_budget -= static_cast<size_t>(st.size);
        zip_file_t* f = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (!f) {
            if (zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_NOPASSWD)
                throw WorkbookError(Kind::Encrypted,
                    QStringLiteral("The workbook \"%1\" is protected by a password.").arg(m_shown));
            throw damaged(QStringLiteral("the part %1 cannot be read").arg(QString::fromStdString(name)));
        }
        size = st.size;
        return f;
    }

    zip_int64_t locate(const std::string& name) const
    {
        return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    }
    zip_t* m_zip = nullptr;
    QString m_shown;
    size_t m_fileSize;
    mutable size_t m_budget; // bytes the parts may still come to
};

// Resolves a relationship target against the folder of the part that names it.
std::string resolve(const std::string& base, const std::string& target)
{
    std::string path = target.size() && target[0] == '/'
        ? target.substr(1)
        : (base.find('/') == std::string::npos ? std::string() : base.substr(0, base.rfind('/') + 1))
            + target;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        const std::string seg = path.substr(i, j - i);
        if (seg == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string relsPathOf(const std::string& part)
{
    const size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

// Compares with a literal in a way the compiler can inline: the scanners compare names per cell.
template <size_t N> bool is(std::string_view s, const char (&literal)[N])
{
    return s.size() == N - 1 && std::memcmp(s.data(), literal, N - 1) == 0;
}

const char* localName(const pugi::xml_node& n)
{
    const char* name = n.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(localName(c), local) == 0)
            return c;
    return {};
}

const char* attr(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0 && std::strncmp(name, "xmlns", 5) != 0)
            return a.value();
    }
    return nullptr;
}

struct Relationship {
    std::string type; // the last segment of the type URI: "worksheet", "styles" ...
    std::string target;
};

class XlsxReader {
public:
    explicit XlsxReader(const QString& path)
        : m_pkg(path)
        , m_budget(m_pkg.shown())
        , m_data(std::make_shared<WorkbookData>())
    {
    }

    Workbook run()
    {
        std::string workbookPart = "xl/workbook.xml";
        if (m_pkg.has("_rels/.rels")) {
            for (const auto& [id, rel] : relationships("_rels/.rels", ""))
                if (rel.type == "officeDocument")
                    workbookPart = rel.target;
        }
        if (!m_pkg.has(workbookPart))
            throw WorkbookError(Kind::NotWorkbook,
                QStringLiteral("The file \"%1\" is not a spreadsheet workbook.").arg(m_pkg.shown()));
        const auto rels = m_pkg.has(relsPathOf(workbookPart))
            ? relationships(relsPathOf(workbookPart), workbookPart)
            : std::map<std::string, Relationship> {};

        pugi::xml_document doc;
        parseTree(workbookPart, doc);
        const pugi::xml_node wb = doc.document_element();
        if (pugi::xml_node pr = child(wb, "workbookPr")) {
            const char* v = attr(pr, "date1904");
            m_data->date1904 = v && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
        }

        m_data->formats.emplace_back(); // General
        // a workbook has one of each; a list naming them over and over would have them read again
        for (const auto& [id, rel] : rels) {
            if (rel.type == "styles" && m_pkg.has(rel.target)) {
                readStyles(rel.target);
                break;
            }
        }
        for (const auto& [id, rel] : rels) {
            if (rel.type == "sharedStrings" && m_pkg.has(rel.target)) {
                readSharedStrings(rel.target);
                break;
            }
        }

        std::vector<std::pair<QString, std::string>> sheetParts;
        std::set<QString> names;
        std::set<std::string> parts;
        for (pugi::xml_node s = child(child(wb, "sheets"), "sheet"); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element || std::strcmp(localName(s), "sheet") != 0)
                continue;
            const char* name = attr(s, "name");
            const char* rid = attr(s, "id");
            if (!name)
                throw m_pkg.damaged(QStringLiteral("a sheet has no name"));
            std::string part;
            if (rid) {
                const auto it = rels.find(rid);
                if (it != rels.end() && it->second.type == "worksheet")
                    part = it->second.target;
            }
            // Each sheet has a name and a part of its own. A list that repeats them, or names more
            // sheets than the package holds parts, would have the same data read over and over; it
            // is refused before any sheet is read.
            const QString shownName = QString::fromUtf8(name);
            if (!names.insert(shownName.toCaseFolded()).second)
                throw m_pkg.damaged(QStringLiteral("two sheets are named \"%1\"").arg(shownName.left(31)));
            if (!part.empty() && !parts.insert(part).second)
                throw m_pkg.damaged(QStringLiteral("two sheets share the part %1")
                                        .arg(QString::fromStdString(part).left(80)));
            sheetParts.emplace_back(shownName, part);
            if (sheetParts.size() > m_pkg.entryCount())
                throw m_pkg.damaged(QStringLiteral("it lists more sheets than it holds"));
        }

        std::vector<Sheet> sheets;
        for (const auto& [name, part] : sheetParts) {
            std::vector<Sheet::Cell> cells;
            if (!part.empty())
                cells = readSheet(part, name);
            sheets.emplace_back(name, m_data, std::move(cells));
        }
        return Workbook(Workbook::Format::Xlsx, m_data, std::move(sheets));
    }

private:
    void parseTree(const std::string& part, pugi::xml_document& doc)
    {
        m_buffers.push_back(m_pkg.read(part, kMaxTreePartBytes));
        std::string& buf = m_buffers.back();
        const pugi::xml_parse_result r
            = doc.load_buffer_inplace(buf.data(), buf.size(), pugi::parse_default & ~pugi::parse_doctype);
        if (!r)
            throw m_pkg.damaged(QStringLiteral("the part %1 is not readable XML (%2)")
                                    .arg(QString::fromStdString(part), QString::fromUtf8(r.description())));
        if (!doc.document_element())
            throw m_pkg.damaged(QStringLiteral("the part %1 is empty").arg(QString::fromStdString(part)));
    }

    std::map<std::string, Relationship> relationships(const std::string& relsPart, const std::string& source)
    {
        pugi::xml_document doc;
        parseTree(relsPart, doc);
        std::map<std::string, Relationship> out;
        for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
            if (r.type() != pugi::node_element || std::strcmp(localName(r), "Relationship") != 0)
                continue;
            const char* id = attr(r, "Id");
            const char* type = attr(r, "Type");
            const char* target = attr(r, "Target");
            const char* mode = attr(r, "TargetMode");
            if (!id || !type || !target || (mode && std::strcmp(mode, "External") == 0))
                continue;
            std::string t = type;
            out[id] = Relationship { t.substr(t.rfind('/') + 1), resolve(source, target) };
        }
        return out;
    }

    void readStyles(const std::string& part)
    {
        pugi::xml_document doc;
        parseTree(part, doc);
        const pugi::xml_node root = doc.document_element();
        std::map<long, QString> custom;
        for (pugi::xml_node f = child(child(root, "numFmts"), "numFmt"); f; f = f.next_sibling()) {
            if (f.type() != pugi::node_element)
                continue;
            const char* id = attr(f, "numFmtId");
            const char* code = attr(f, "formatCode");
            if (id && code)
                custom[std::strtol(id, nullptr, 10)] = QString::fromUtf8(code);
        }
        QHash<long, uint32_t> byId; // numFmtId -> index in formats
        for (pugi::xml_node xf = child(child(root, "cellXfs"), "xf"); xf; xf = xf.next_sibling()) {
            if (xf.type() != pugi::node_element || std::strcmp(localName(xf), "xf") != 0)
                continue;
            const char* idText = attr(xf, "numFmtId");
            const long id = idText ? std::strtol(idText, nullptr, 10) : 0;
            auto it = byId.find(id);
            if (it == byId.end()) {
                const auto c = custom.find(id);
                const QString code
                    = c != custom.end() ? c->second : NumberFormat::builtinCode(static_cast<int>(id));
                m_data->formats.emplace_back(code);
                it = byId.insert(id, static_cast<uint32_t>(m_data->formats.size() - 1));
            }
            m_xfFormat.push_back(*it);
        }
    }

    // The text of UTF-8 bytes in which "_xHHHH_" stands for the UTF-16 code unit HHHH: a character
    // XML cannot carry (a control character, U+FFFE), or half of a pair ("_xD83D__xDE00_"). Each
    // escape gives its code unit as it stands, so the character the spreadsheet stored is the one
    // the text reader judges: U+FFFE is U+FFFE and a half of a pair standing alone stays alone,
    // neither turned into another character nor left as the seven characters of its escape.
    // "_x005F_" is the underscore that keeps an escape's text as text ("_x005F_x0041_" is
    // "_x0041_").
    static QString unescapedText(const std::string& s)
    {
        QString text = utf8Text(s.data(), static_cast<qsizetype>(s.size()));
        if (s.find("_x") == std::string::npos)
            return text;
        QString out;
        out.reserve(text.size());
        const auto hex = [](QChar c) {
            const char16_t u = c.unicode();
            return u >= u'0' && u <= u'9' ? int(u - u'0')
                : u >= u'a' && u <= u'f'  ? int(u - u'a' + 10)
                : u >= u'A' && u <= u'F'  ? int(u - u'A' + 10)
                                          : -1;
        };
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size;) {
            if (i + 7 <= size && text[i] == u'_' && text[i + 1] == u'x' && text[i + 6] == u'_') {
                int unit = 0;
                qsizetype k = i + 2;
                for (; k < i + 6 && hex(text[k]) >= 0; ++k)
                    unit = unit * 16 + hex(text[k]);
                if (k == i + 6) {
                    out += QChar(static_cast<char16_t>(unit));
                    i += 7;
                    continue;
                }
            }
            out += text[i++];
        }
        return out;
    }

    // A text kept for the cells, counted against the budget before it is kept.
    uint32_t addString(QString s)
    {
        m_budget.text(s.size());
        CellBudget::makeRoom(m_data->strings, kMaxStrings);
        m_data->strings.push_back(std::move(s));
        return static_cast<uint32_t>(m_data->strings.size() - 1);
    }

    QString xmlError(const std::string& part, const XmlPull::Error& e)
    {
        return QStringLiteral("the part %1 is not readable XML (%2)")
            .arg(QString::fromStdString(part), QString::fromStdString(e.what));
    }

    // The text of an <si> or <is>: its <t>, or the <t> of each run; phonetic runs are left out.
    static void readRichText(XmlPull& x, std::string& out)
    {
        const int base = x.depth();
        for (;;) {
            const XmlPull::Token t = x.next();
            if (t == XmlPull::End)
                return;
            if (t == XmlPull::StartElement) {
                if (is(x.localName(), "rPh") || is(x.localName(), "phoneticPr"))
                    x.skipElement();
                else if (is(x.localName(), "t")) {
                    x.readElementText(out);
                    if (out.size() > XmlPull::kMaxToken)
                        throw XmlPull::Error { "a text is too long" };
                }
            } else if (t == XmlPull::EndElement && x.depth() < base) {
                return;
            }
        }
    }

    void readSharedStrings(const std::string& part)
    {
        Package::Stream in(m_pkg, part);
        try {
            XmlPull x([&in](char* b, size_t n) { return in.read(b, n); });
            std::string text;
            for (XmlPull::Token t; (t = x.next()) != XmlPull::End;) {
                if (t == XmlPull::StartElement && is(x.localName(), "si") && x.depth() == 2) {
                    text.clear();
                    // (most texts are one <t> without attributes: read in one step)
                    if (!x.readOnlyChildText("t", text))
                        readRichText(x, text);
                    addString(unescapedText(text));
                }
            }
        } catch (const XmlPull::Error& e) {
            throw m_pkg.damaged(xmlError(part, e));
        }
        m_sharedCount = m_data->strings.size();
    }

    // The serial of an ISO 8601 date ("2013-03-15", "2013-03-15T10:30:00", a zone or fraction
    // after it); false for other text or a date the workbook's calendar cannot show.
    bool isoDateSerial(const std::string& text, double& serial) const
    {
        const QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
        const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid() || t.size() < 10)
            return false;
        double fraction = 0;
        if (t.size() > 10) {
            if (t[10] != u'T')
                return false;
            const QTime time = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                return false;
            fraction = time.msecsSinceStartOfDay() / 86400000.0;
        }
        double days;
        if (m_data->date1904) {
            days = static_cast<double>(QDate(1904, 1, 1).daysTo(date));
        } else {
            // the 1900 calendar counts a 29 February 1900 that never was
            days = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
            if (days < 61)
                days -= 1;
        }
        if (days < 0)
            return false;
        serial = days + fraction;
        return true;
    }

    // The index of the short date (with the time of day or without) the reader adds for ISO dates
    // in cells without a date format.
    uint32_t shortDateFormat(bool withTime)
    {
        uint32_t& index = withTime ? m_shortDateTime : m_shortDate;
        if (index == 0) {
            m_data->formats.emplace_back(
                withTime ? QStringLiteral("m/d/yyyy h:mm") : QStringLiteral("m/d/yyyy"));
            index = static_cast<uint32_t>(m_data->formats.size() - 1);
        }
        return index;
    }

    // The number the text starts with, in decimal digits: how many digits it took (0 for none, or
    // for a number past 4,294,967,295).
    static size_t leadingNumber(std::string_view text, uint32_t& value)
    {
        uint64_t v = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
            if (v > 0xFFFFFFFFu)
                return 0;
        }
        value = static_cast<uint32_t>(v);
        return i;
    }

    static bool parseRef(std::string_view ref, uint32_t& row, uint32_t& col)
    {
        size_t i = 0;
        uint32_t c = 0;
        while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 4)
            c = c * 26 + static_cast<uint32_t>(ref[i++] - 'A' + 1);
        if (i == 0 || i == ref.size())
            return false;
        uint32_t r = 0;
        if (leadingNumber(ref.substr(i), r) != ref.size() - i)
            return false;
        row = r;
        col = c;
        return true;
    }

    // The cells of the sheet `sheet` in its part. A cell the part cannot rightly hold refuses the
    // workbook, naming where it stands.
    std::vector<Sheet::Cell> readSheet(const std::string& part, const QString& sheet)
    {
        Package::Stream in(m_pkg, part);
        std::vector<Sheet::Cell> cells;
        // a cell takes some 32 to 40 bytes of XML: room for them at once spares the copies of
        // growing (no more than the file's own bytes could hold, so a size the archive merely claims
        // sets nothing large aside)
        cells.reserve(static_cast<size_t>(
            std::min<uint64_t>({ in.size() / 32, m_pkg.fileSize() / 4, uint64_t(kMaxCells) })));
        try {
            XmlPull x([&in](char* b, size_t n) { return in.read(b, n); });
            uint32_t row = 0, col = 0;
            std::string value, type, scratch, styleScratch, typeScratch, text;
            std::string_view ref, style;
            bool inData = false;
            for (XmlPull::Token t; (t = x.next()) != XmlPull::End;) {
                if (t != XmlPull::StartElement) {
                    if (t == XmlPull::EndElement && is(x.localName(), "sheetData"))
                        inData = false;
                    continue;
                }
                const std::string_view name = x.localName();
                if (is(name, "sheetData") && x.depth() == 2) {
                    inData = true;
                    continue;
                }
                if (!inData)
                    continue;
                if (is(name, "row")) {
                    if (x.attribute("r", ref, scratch)) {
                        uint32_t r = 0;
                        if (leadingNumber(ref, r) != ref.size() || r == 0 || r > kMaxRow)
                            throw m_pkg.damaged(
                                QStringLiteral(
                                    "the sheet \"%1\" has a row number out of range (\"%2\", after "
                                    "row %3)")
                                    .arg(sheet.left(31),
                                        QString::fromUtf8(ref.data(), static_cast<qsizetype>(ref.size()))
                                            .left(20),
                                        QString::number(row)));
                        row = r;
                    } else {
                        ++row;
                    }
                    col = 0;
                    continue;
                }
                if (!is(name, "c")) {
                    x.skipElement();
                    continue;
                }
                if (row == 0)
                    row = 1;
                bool hasRef = false, hasStyle = false;
                type.clear();
                for (size_t i = 0; i < x.attributeCount(); ++i) {
                    const std::string_view attr = x.attributeName(i);
                    if (is(attr, "r")) {
                        hasRef = true;
                        ref = x.attributeValue(i, scratch);
                    } else if (is(attr, "s")) {
                        hasStyle = true;
                        style = x.attributeValue(i, styleScratch);
                    } else if (is(attr, "t")) {
                        type.assign(x.attributeValue(i, typeScratch));
                    }
                }
                if (hasRef) {
                    uint32_t r = 0, c = 0;
                    if (!parseRef(ref, r, c) || r == 0 || r > kMaxRow || c == 0 || c > kMaxColumn)
                        throw m_pkg.damaged(
                            QStringLiteral(
                                "a cell reference \"%1\" in row %2 of the sheet \"%3\" is out of range")
                                .arg(QString::fromUtf8(ref.data(), static_cast<qsizetype>(ref.size()))
                                         .left(20),
                                    QString::number(row), sheet.left(31)));
                    row = r;
                    col = c;
                } else {
                    ++col;
                    if (col > kMaxColumn)
                        throw m_pkg.damaged(
                            QStringLiteral("row %1 of the sheet \"%2\" has more columns than a "
                                           "sheet can hold")
                                .arg(QString::number(row), sheet.left(31)));
                }
                uint32_t format = 0;
                if (hasStyle) {
                    uint32_t s = 0;
                    if (!leadingNumber(style, s) || (s != 0 && s >= m_xfFormat.size()))
                        throw m_pkg.damaged(QStringLiteral("the %1 names a style that does not exist")
                                                .arg(cellPlace(sheet, row, col)));
                    format = m_xfFormat.empty() ? 0 : m_xfFormat[s];
                }
                // the cell's children: <v>, <is>, <f>
                value.clear();
                text.clear();
                bool hasValue = false, hasInline = false, hasFormula = false;
                if (x.readOnlyChildText("v", value))
                    hasValue = true;
                else
                    for (const int base = x.depth();;) {
                        const XmlPull::Token ct = x.next();
                        if (ct == XmlPull::EndElement && x.depth() < base)
                            break;
                        if (ct == XmlPull::StartElement) {
                            if (is(x.localName(), "v")) {
                                hasValue = true;
                                x.readElementText(value);
                            } else if (is(x.localName(), "is")) {
                                hasInline = true;
                                readRichText(x, text);
                            } else {
                                hasFormula = hasFormula || is(x.localName(), "f");
                                x.skipElement();
                            }
                        }
                    }
                Sheet::Cell cell { row, static_cast<uint16_t>(col), 0, format, 0, 0 };
                using T = CellValue::Type;
                // A formula kept without its value (no <v>, or an empty one where the value is no
                // text) stands for a value nobody has worked out, never for an empty cell. An empty
                // text a formula gave is its value.
                if (hasFormula && !hasInline && (!hasValue || (value.empty() && !is(type, "str")))) {
                    cell.type = static_cast<uint8_t>(T::Uncalculated);
                    cell.format = 0;
                } else if (is(type, "s")) {
                    if (!hasValue)
                        continue;
                    uint32_t index = 0;
                    const auto res = std::from_chars(value.data(), value.data() + value.size(), index);
                    if (res.ec != std::errc() || res.ptr != value.data() + value.size()
                        || index >= m_sharedCount)
                        throw m_pkg.damaged(QStringLiteral("the %1 names a shared text that does not exist")
                                                .arg(cellPlace(sheet, row, col)));
                    cell.type = static_cast<uint8_t>(T::Text);
                    cell.string = index;
                } else if (is(type, "d") && hasValue && isoDateSerial(value, cell.number)) {
                    // an ISO date shows as the spreadsheet shows a date: in the cell's date format,
                    // else the short date
                    cell.type = static_cast<uint8_t>(T::Number);
                    if (!m_data->formats[format].isDate())
                        cell.format = shortDateFormat(cell.number != std::floor(cell.number));
                } else if (is(type, "inlineStr") || is(type, "str") || is(type, "e") || is(type, "d")) {
                    std::string& s = is(type, "inlineStr") ? text : value;
                    if (is(type, "inlineStr") ? !hasInline : !hasValue)
                        continue;
                    cell.type = static_cast<uint8_t>(is(type, "e") ? T::Error : T::Text);
                    cell.string = addString(unescapedText(s));
                } else if (is(type, "b")) {
                    if (!hasValue)
                        continue;
                    cell.type = static_cast<uint8_t>(T::Boolean);
                    cell.number = value == "1" || value == "true" ? 1 : 0;
                } else if (type.empty() || is(type, "n")) {
                    if (!hasValue || value.empty())
                        continue;
                    double d = 0;
                    const char* b = value.data();
                    const char* e = b + value.size();
                    while (b < e && (*b == ' ' || *b == '+'))
                        ++b;
                    const auto res = std::from_chars(b, e, d);
                    // A spreadsheet keeps no number beyond a double's range, nor "NaN" or "INF": a
                    // formula's such result is the error cell #NUM!.
                    if (res.ec != std::errc() || res.ptr != e || !std::isfinite(d))
                        throw m_pkg.damaged(
                            QStringLiteral("the %1 holds \"%2\", which is no number")
                                .arg(cellPlace(sheet, row, col),
                                    QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))
                                        .left(40)));
                    cell.type = static_cast<uint8_t>(T::Number);
                    cell.number = d;
                } else {
                    throw m_pkg.damaged(
                        QStringLiteral("the %1 has an unknown type \"%2\"")
                            .arg(cellPlace(sheet, row, col),
                                QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()))
                                    .left(20)));
                }
                m_budget.cell();
                CellBudget::makeRoom(cells, kMaxCells);
                cells.push_back(cell);
            }
        } catch (const XmlPull::Error& e) {
            throw m_pkg.damaged(xmlError(part, e));
        }
        return cells;
    }

    Package m_pkg;
    CellBudget m_budget;
    std::shared_ptr<WorkbookData> m_data;
    std::vector<uint32_t> m_xfFormat; // cellXfs index -> formats index
    size_t m_sharedCount = 0;
    uint32_t m_shortDate = 0, m_shortDateTime = 0; // 0: not added yet
    std::list<std::string> m_buffers; // pugixml parses the small parts in place
};

} // namespace

Workbook readXlsx(const QString& path)
{
    XlsxReader reader(path);
    return reader.run();
}

} // namespace vexa::wb::detail
