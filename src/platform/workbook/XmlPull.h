#pragma once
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

    XmlPull(const char* data, size_t size);

    // The next token. A self-closing element gives StartElement, then EndElement.
    Token next();

    std::string_view localName() const { return m_local; }
    int depth() const { return static_cast<int>(m_stack.size()); }

    // Start elements: an attribute's decoded value by local name, and whether it is there.
    bool attribute(std::string_view local, std::string& value) const;
    // The same without a copy: `value` views the document, or `scratch` when entities were decoded.
    // It stays valid until the next token.
    bool attribute(std::string_view local, std::string_view& value, std::string& scratch) const;
    // Text tokens: the decoded character data (entities replaced, CDATA as it stands).
    void appendText(std::string& out) const;

    // Skips the rest of the element whose StartElement was just read.
    void skipElement();

private:
    [[noreturn]] void fail(const char* what) const;
    void decode(std::string_view raw, std::string& out) const;
    static std::string_view localOf(std::string_view qname);

    const char* m_p;
    const char* m_end;
    std::vector<std::string_view> m_stack;
    std::vector<std::pair<std::string_view, std::string_view>> m_attrs;
    std::string_view m_local;
    std::string_view m_text;
    bool m_textRaw = false; // CDATA: no entity decoding
    bool m_pendingEnd = false;
    bool m_seenRoot = false;
};

} // namespace vexa::wb::detail
