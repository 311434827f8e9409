#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::wb::detail {

// A strict forward-only XML scanner for the large parts of a workbook (sheets, shared strings), which
// a document tree would hold at many times their size. It checks well-formedness as it goes (tags
// nest and close, the document ends after its root), so a truncated or damaged part fails with
// `XmlPull::Error` instead of yielding part of its data. Names are compared by local part
// ("x:row" is "row").
class XmlPull {
public:
    struct Error {
        std::string what;
    };
    enum Token { StartElement, EndElement, Text, End };
    // A hostile document can hold one endless tag, text or nesting; past these it is refused
    // (a cell's text is 32,767 characters at most, and a sheet nests a few elements deep).
    static constexpr size_t kMaxToken = size_t(16) << 20;
    static constexpr size_t kMaxDepth = 256;

    // Reads a document held whole in memory (it must outlive the scanner).
    XmlPull(const char* data, size_t size);
    // Reads a document as `source` hands it over: it fills the buffer it is given and returns how many
    // bytes it put there, 0 at the end. Only a window of the document is held at a time.
    // `window` is the size of the first buffer (tests make it small to cross its edges often).
    using Source = std::function<size_t(char* buffer, size_t capacity)>;
    explicit XmlPull(Source source, size_t window = 256 * 1024);

    // The next token. A self-closing element gives StartElement, then EndElement.
    Token next();

    std::string_view localName() const { return m_local; }
    int depth() const { return static_cast<int>(m_nameStarts.size()); }

    // Start elements: an attribute's decoded value by local name, and whether it is there.
    bool attribute(std::string_view local, std::string& value) const;
    // The same without a copy: `value` views the document, or `scratch` when entities were decoded.
    // It stays valid until the next token.
    bool attribute(std::string_view local, std::string_view& value, std::string& scratch) const;
    // The same for every attribute in one pass: their count, the local name of the i-th (empty for a
    // namespace declaration) and its value, decoded into `scratch` only when it holds an entity.
    // (inline: a sheet's reader asks for them cell by cell)
    size_t attributeCount() const { return m_attrs.size(); }
    std::string_view attributeName(size_t i) const
    {
        const std::string_view name = m_attrs[i].first;
        if (name.size() > 6 && name.compare(0, 6, "xmlns:") == 0)
            return {};
        return localOf(name);
    }
    std::string_view attributeValue(size_t i, std::string& scratch) const
    {
        const std::string_view raw = m_attrs[i].second;
        // (a loop: values are a few characters, shorter than a call to memchr takes)
        if (std::find(raw.begin(), raw.end(), '&') == raw.end())
            return raw;
        scratch.clear();
        decode(raw, scratch);
        return scratch;
    }
    // Text tokens: the decoded character data (entities replaced, CDATA as it stands).
    void appendText(std::string& out) const;

    // Reads the rest of the element whose StartElement was just read, appending its character data
    // to `out` (child elements are passed over); the element's EndElement is taken with it.
    void readElementText(std::string& out);
    // Where the element whose StartElement was just read holds one child `child` of text and nothing
    // else, written without blanks or attributes ("<c r="A1"><v>12</v></c>" for "v"): appends the
    // child's decoded text to `out`, takes both elements' ends and returns true. Otherwise reads
    // nothing and returns false, for the general tokens to read the element. (A sheet's cells are
    // nearly all of that form: the shortcut spares two tokens of three.)
    bool readOnlyChildText(std::string_view child, std::string& out);
    // Skips the rest of the element whose StartElement was just read.
    void skipElement();

private:
    bool scan(Token& token);
    void refill();
    void skipByteOrderMark();
    std::string_view openName() const
    {
        return std::string_view(m_names.data() + m_nameStarts.back(), m_names.size() - m_nameStarts.back());
    }
    [[noreturn]] void fail(const char* what) const;
    // At the end of the buffer inside a token: false when more input may complete it, else fails.
    bool incomplete(const char* what) const;
    void decode(std::string_view raw, std::string& out) const;
    static std::string_view localOf(std::string_view qname)
    {
        for (size_t i = 0; i < qname.size(); ++i) // names are short: a loop beats a call
            if (qname[i] == ':')
                return std::string_view(qname.data() + i + 1, qname.size() - i - 1);
        return qname;
    }

    Source m_source;
    std::vector<char> m_buffer; // the window of a streamed document
    size_t m_window = 0;
    bool m_more = false; // the source may have more
    const char* m_p;
    const char* m_end;
    std::string m_names; // the names of the open elements, one after the other
    std::vector<uint32_t> m_nameStarts; // where each open element's name starts in m_names
    std::string m_lastLocal;
    std::vector<std::pair<std::string_view, std::string_view>> m_attrs;
    std::string_view m_local;
    std::string_view m_text;
    bool m_textRaw = false; // CDATA: no entity decoding
    bool m_pendingEnd = false;
    bool m_seenRoot = false;
};

} // namespace vexa::wb::detail
