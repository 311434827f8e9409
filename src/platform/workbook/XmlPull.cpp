/*
 * Splits XML into start, end and text tokens on demand, from a block in memory or from a source
 * read piece by piece into a window. Callers pull with next(), which runs scan() over the buffered
 * bytes and calls refill() when a token is cut off, then scans that token again from its start.
 * Open element names sit on a stack that checks end tags, limits depth and tells the read and skip
 * helpers where an element ends. Text and attribute values stay as undecoded views into the
 * buffer, so they must be read before the next token is pulled. Malformed input throws.
 */
#include "platform/workbook/XmlPull.h"

#include <algorithm>
#include <cstring>

namespace vexa::wb::detail {

namespace {

// Names run until a blank or one of the bytes that end a name; tables keep each test to one load.
struct CharTables {
    bool ends[256] = {};
    bool space[256] = {};
    // The colon is left out of both tables, so a qualified name such as "x:row" is scanned as one
    // run and split afterwards.
    constexpr CharTables()
    {
        for (unsigned char c : { ' ', '\t', '\r', '\n' })
            space[c] = ends[c] = true;
        // With '\0' in the set a zero byte ends a name instead of becoming part of it.
        for (unsigned char c : { '>', '/', '=', '<', '"', '\'', '\0' })
            ends[c] = true;
    }
};
constexpr CharTables kNames;

bool isSpace(char c)
{
    // Without the cast a byte from 0x80 up would be a negative index where char is signed: 0xC3
    // would become -61.
    return kNames.space[static_cast<unsigned char>(c)];
}

bool isNameChar(char c)
{
    // Bytes from 0x80 up are not in the table, so names holding multi-byte UTF-8 characters pass.
    return !kNames.ends[static_cast<unsigned char>(c)];
}

// Whether the qualified name `name` has the local part `local` ("x:row" and "row" are "row"); the
// namespace declarations ("xmlns:x") are no attributes.
bool hasLocalName(std::string_view name, std::string_view local)
{
    if (name.size() == local.size())
        return name == local;
    // A prefix needs at least one character and a colon, hence the 2. For "x:row" and "row" the
    // sizes are 5 and 3, and the colon must be at index 5 - 3 - 1 = 1.
    if (name.size() < local.size() + 2 || name[name.size() - local.size() - 1] != ':'
        || name.substr(name.size() - local.size()) != local)
        return false;
    // The colon just before the local part must also be the first one, so "a:b:row" does not match
    // "row".
    return name.find(':') == name.size() - local.size() - 1 && name.substr(0, 6) != "xmlns:";
}

// Expects a code point up to 0x10FFFF that is no surrogate; decode() refuses the others before
// calling. For example, 0x20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C
// give E2 82 AC.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// The bytes are not copied: the reader and the views it hands out point into data, which must stay
// alive and unchanged while they are in use.
XmlPull::XmlPull(const char* data, size_t size)
    : m_p(data)
    , m_end(data + size)
{
    skipByteOrderMark();
}

// The source is called with a destination and its capacity and returns how many bytes it wrote; 0
// means the input has ended. The lower bound of 16 keeps the buffer from starting empty, since
// doubling a size of zero would never make room.
XmlPull::XmlPull(Source source, size_t window)
    : m_source(std::move(source))
    , m_window(std::max<size_t>(window, 16))
    , m_more(true)
{
    m_buffer.resize(m_window);
    // Equal pointers mean nothing is unread, so the first refill() keeps no bytes and fills from
    // the front.
    m_p = m_end = m_buffer.data();
    refill();
    skipByteOrderMark();
}

void XmlPull::skipByteOrderMark()
{
    // a byte-order mark may precede the declaration
    if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
        m_p += 3;
}

// Moves the unread bytes and may reallocate the buffer, so views taken from it earlier no longer
// hold. Afterwards m_p stands at the front, on the same unread byte as before.
void XmlPull::refill()
{
    // what is not read yet moves to the front; a token longer than the buffer makes it grow
    const size_t kept = static_cast<size_t>(m_end - m_p);
    if (kept > 0 && m_p != m_buffer.data())
        std::memmove(m_buffer.data(), m_p, kept);
    // At least half a window must be free for new input. With a window and buffer of 16, 8 kept
    // bytes leave 8 free and the size stays; 10 kept bytes leave 6, and the buffer doubles to 32.
    if (m_buffer.size() - kept < m_window / 2) {
        // The limit is tested before doubling, so the buffer can end up larger than kMaxToken, but
        // by less than a factor of two.
        if (m_buffer.size() >= kMaxToken)
            fail("a tag, text or comment is too long");
        m_buffer.resize(m_buffer.size() * 2);
    }
    size_t have = kept;
    // A source may deliver less than asked for; reading goes on until the buffer is full or the
    // source returns 0, after which it is not called again.
    while (m_more && have < m_buffer.size()) {
        const size_t got = m_source(m_buffer.data() + have, m_buffer.size() - have);
        if (got == 0)
            m_more = false;
        have += got;
    }
    m_p = m_buffer.data();
    m_end = m_p + have;
}

// Does not return, and the callers rely on that: the code after a failed check assumes the check
// held.
void XmlPull::fail(const char* what) const
{
    throw Error { what };
}

// Used where the buffer ends inside a token. While more input may come, the false travels through
// scan() to next(), which refills and tries again; once the input has ended, the same spot is an
// error.
bool XmlPull::incomplete(const char* what) const
{
    if (!m_more)
        fail(what);
    return false;
}

XmlPull::Token XmlPull::next()
{
    // A self-closing tag such as "<v/>" was reported as a start element and left its name on the
    // stack. Its end element is made up here without reading input, so callers see the same pair
    // as for "<v></v>".
    if (m_pendingEnd) {
        m_pendingEnd = false;
        // the name leaves the names' storage: the token keeps a copy
        m_lastLocal.assign(localOf(openName()));
        m_local = m_lastLocal;
        m_names.resize(m_nameStarts.back());
        m_nameStarts.pop_back();
        return EndElement;
    }
    for (;;) {
        Token t;
        if (scan(t))
            return t;
        refill();
    }
}

// One token from m_p, or false when the buffer ends before it does and more input may follow; the
// state changes only once the token is whole, so it can be scanned again after a refill.
bool XmlPull::scan(Token& token)
{
    for (;;) {
        if (m_p >= m_end) {
            // An empty buffer is the end only when the source is exhausted too. Nothing changes on
            // reaching End, so further calls return End again.
            if (m_more)
                return false;
            if (!m_nameStarts.empty())
                fail("the part ends inside an element");
            if (!m_seenRoot)
                fail("the part holds no element");
            token = End;
            return true;
        }
        if (*m_p != '<') {
            const char* start = m_p;
            // Text is delivered only when the '<' after it, or the end of input, is in the buffer;
            // otherwise a run could be split in the middle of an entity.
            const void* lt = std::memchr(m_p, '<', static_cast<size_t>(m_end - m_p));
            if (!lt && m_more)
                return false;
            const char* stop = lt ? static_cast<const char*>(lt) : m_end;
            m_text = std::string_view(start, static_cast<size_t>(stop - start));
            m_textRaw = false;
            // Around the root element only blanks are accepted, and they are dropped without a
            // token.
            if (m_nameStarts.empty()) {
                for (char c : m_text)
                    if (!isSpace(c))
                        fail("text outside the root element");
                m_p = stop;
                continue;
            }
            m_p = stop;
            token = Text;
            return true;
        }
        const size_t left = static_cast<size_t>(m_end - m_p);
        // Nine bytes is the length of "<![CDATA[". Without this wait, a comment cut after "<!-"
        // would fall through to the refusal of document type declarations.
        if (left < 9 && m_more)
            return false; // too short to tell a comment, character data and a tag apart
        const char second = left >= 2 ? m_p[1] : '\0';
        if (second == '!' && left >= 4 && std::memcmp(m_p, "<!--", 4) == 0) {
            const char* found = nullptr;
            for (const char* q = m_p + 4; q + 3 <= m_end; ++q)
                if (q[0] == '-' && q[1] == '-' && q[2] == '>') {
                    found = q;
                    break;
                }
            if (!found)
                return incomplete("unterminated comment");
            m_p = found + 3;
            continue;
        }
        if (second == '!' && left >= 9 && std::memcmp(m_p, "<![CDATA[", 9) == 0) {
            if (m_nameStarts.empty())
                fail("character data outside the root element");
            const char* start = m_p + 9;
            const char* found = nullptr;
            for (const char* q = start; q + 3 <= m_end; ++q)
                if (q[0] == ']' && q[1] == ']' && q[2] == '>') {
                    found = q;
                    break;
                }
            if (!found)
                return incomplete("unterminated character data");
            m_text = std::string_view(start, static_cast<size_t>(found - start));
            // Character data is literal: the flag makes appendText() copy it as is, so "&lt;" in
            // it stays four characters.
            m_textRaw = true;
            m_p = found + 3;
            token = Text;
            return true;
        }
        if (second == '?') {
            const char* found = nullptr;
            for (const char* q = m_p + 2; q + 2 <= m_end; ++q)
                if (q[0] == '?' && q[1] == '>') {
                    found = q;
                    break;
                }
            if (!found)
                return incomplete("unterminated processing instruction");
            m_p = found + 2;
            continue;
        }
        // Must come after the tests for comments and character data, which also start with "<!".
        if (second == '!')
            fail("document type declarations are not accepted");
        if (second == '/') {
            const char* q = m_p + 2;
            const char* nameStart = q;
            const char* localStart = q;
            // Only the first colon moves localStart; without a colon it stays at the start, and
            // the local part is the whole name.
            for (; q < m_end && isNameChar(*q); ++q)
                if (*q == ':' && localStart == nameStart)
                    localStart = q + 1;
            const std::string_view name(nameStart, static_cast<size_t>(q - nameStart));
            while (q < m_end && isSpace(*q))
                ++q;
            if (q >= m_end)
                return incomplete("malformed end tag");
            if (*q != '>')
                fail("malformed end tag");
            // Compares the full names, prefix included, so "<x:row>" cannot be closed by "</row>".
            // The test for an empty stack comes first because openName() needs an open element.
            if (m_nameStarts.empty() || openName() != name)
                fail("end tag does not match its start tag");
            m_names.resize(m_nameStarts.back());
            m_nameStarts.pop_back();
            m_local = std::string_view(localStart, static_cast<size_t>(q - localStart));
            m_p = q + 1;
            token = EndElement;
            return true;
        }
        // start tag
        if (m_nameStarts.empty() && m_seenRoot)
            fail("a second root element");
        const char* q = m_p + 1;
        const char* nameStart = q;
        const char* localStart = q;
        for (; q < m_end && isNameChar(*q); ++q)
            if (*q == ':' && localStart == nameStart)
                localStart = q + 1;
        if (q >= m_end)
            return incomplete("the part ends inside a tag");
        if (q == nameStart)
            fail("malformed start tag");
        const std::string_view name(nameStart, static_cast<size_t>(q - nameStart));
        const std::string_view local(localStart, static_cast<size_t>(q - localStart));
        // A start tag cut off by the buffer's end is scanned again from its '<', so attributes
        // collected in the earlier try must go or they would appear twice.
        m_attrs.clear();
        bool selfClosing = false;
        for (;;) {
            while (q < m_end && isSpace(*q))
                ++q;
            if (q >= m_end)
                return incomplete("the part ends inside a tag");
            if (*q == '>') {
                ++q;
                break;
            }
            if (*q == '/') {
                if (q + 1 >= m_end)
                    return incomplete("the part ends inside a tag");
                if (q[1] != '>')
                    fail("malformed start tag");
                q += 2;
                selfClosing = true;
                break;
            }
            const char* an = q;
            while (q < m_end && isNameChar(*q))
                ++q;
            if (q >= m_end)
                return incomplete("the part ends inside a tag");
            if (q == an)
                fail("malformed attribute");
            const std::string_view aname(an, static_cast<size_t>(q - an));
            while (q < m_end && isSpace(*q))
                ++q;
            if (q >= m_end)
                return incomplete("the part ends inside a tag");
            if (*q != '=')
                fail("malformed attribute");
            ++q;
            while (q < m_end && isSpace(*q))
                ++q;
            if (q >= m_end)
                return incomplete("the part ends inside a tag");
            if (*q != '"' && *q != '\'')
                fail("malformed attribute");
            const char quote = *q++;
            const char* vs = q;
            // Only the matching quote ends the value, so '>', '/' and the other kind of quote may
            // stand inside it.
            while (q < m_end && *q != quote) {
                if (*q == '<')
                    fail("malformed attribute");
                ++q;
            }
            if (q >= m_end)
                return incomplete("the part ends inside a tag");
            // The value is stored raw; entities are decoded only when attribute() asks for it.
            m_attrs.emplace_back(aname, std::string_view(vs, static_cast<size_t>(q - vs)));
            ++q;
        }
        if (m_nameStarts.size() >= kMaxDepth)
            fail("elements nest too deep");
        m_p = q;
        m_seenRoot = true;
        m_pendingEnd = selfClosing;
        // Open names are stored end to end, with the offset of each in m_nameStarts. With "row"
        // and then "c" open, m_names is "rowc" and the offsets are 0 and 3; closing "c" cuts back
        // to 3. The names are copied because a refill moves the bytes they came from.
        m_nameStarts.push_back(static_cast<uint32_t>(m_names.size()));
        m_names.append(name);
        m_local = local;
        token = StartElement;
        return true;
    }
}

// Searches the latest start tag and takes the first attribute that matches. On false, value is
// left untouched, so a default set by the caller survives.
bool XmlPull::attribute(std::string_view local, std::string& value) const
{
    for (const auto& [name, raw] : m_attrs) {
        if (hasLocalName(name, local)) {
            value.clear();
            decode(raw, value);
            return true;
        }
    }
    return false;
}

// Avoids a copy when the value has no entity: value then points into the input buffer. Otherwise
// it points into scratch, so it holds only until scratch is changed or reused.
bool XmlPull::attribute(std::string_view local, std::string_view& value, std::string& scratch) const
{
    for (const auto& [name, raw] : m_attrs) {
        if (hasLocalName(name, local)) {
            if (std::find(raw.begin(), raw.end(), '&') == raw.end()) {
                value = raw;
            } else {
                scratch.clear();
                decode(raw, scratch);
                value = scratch;
            }
            return true;
        }
    }
    return false;
}

void XmlPull::appendText(std::string& out) const
{
    if (m_textRaw)
        out.append(m_text);
    else
        decode(m_text, out);
}

// Appends to out without clearing it. On a malformed entity it throws, and what was decoded before
// it is already in out.
void XmlPull::decode(std::string_view raw, std::string& out) const
{
    // most values are a few characters without an entity
    if (raw.size() < 32) {
        bool plain = true;
        for (char c : raw)
            plain &= c != '&';
        if (plain) {
            out.append(raw);
            return;
        }
    }
    size_t i = 0;
    while (i < raw.size()) {
        const size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, amp - i));
        const size_t semi = raw.find(';', amp);
        // The distance includes the '&', so at most 11 characters may stand between '&' and ';'.
        // The longest plain reference, "&#x10FFFF;", has a distance of 9.
        if (semi == std::string_view::npos || semi - amp > 12)
            fail("malformed entity");
        const std::string_view ent = raw.substr(amp + 1, semi - amp - 1);
        if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "amp")
            out += '&';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (ent.size() >= 2 && ent[0] == '#') {
            unsigned long cp = 0;
            const bool hex = ent[1] == 'x';
            // For "&#x41;" the entity is "#x41" and the digits are "41", which give 4 * 16 + 1 =
            // 65, an 'A'. Only a lower-case 'x' marks hexadecimal.
            const std::string_view digits = ent.substr(hex ? 2 : 1);
            if (digits.empty())
                fail("malformed character reference");
            for (char c : digits) {
                int v;
                if (c >= '0' && c <= '9')
                    v = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    v = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    v = c - 'A' + 10;
                else
                    fail("malformed character reference");
                cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
                // Testing after each digit keeps cp small enough that the next multiplication
                // cannot overflow, however many digits follow.
                if (cp > 0x10FFFF)
                    fail("malformed character reference");
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                fail("malformed character reference");
            appendUtf8(out, cp);
        } else {
            fail("unknown entity");
        }
        i = semi + 1;
    }
}

// Call right after the element's start token. Appends the element's own text to out, leaves out
// the text of child elements, and consumes the end tag, so the caller gets no end token for it.
void XmlPull::readElementText(std::string& out)
{
    const size_t level = m_nameStarts.size();
    // After a self-closing tag m_p is already past the element, and the text there belongs to its
    // parent; the loop below takes the pending end instead.
    if (!m_pendingEnd && level > 0) {
        // the usual case, "<v>12</v>", in one step: text up to the element's own end tag
        const void* lt = std::memchr(m_p, '<', static_cast<size_t>(m_end - m_p));
        const std::string_view name = openName();
        if (lt) {
            const char* close = static_cast<const char*>(lt);
            // The size test comes first so the compares stay inside the buffer: "</v>" needs 1 + 3
            // bytes. A comment, a child, a blank in the end tag or a cut-off buffer leaves m_p
            // alone and falls to the loop.
            if (static_cast<size_t>(m_end - close) >= name.size() + 3 && close[1] == '/'
                && std::memcmp(close + 2, name.data(), name.size()) == 0 && close[2 + name.size()] == '>') {
                decode(std::string_view(m_p, static_cast<size_t>(close - m_p)), out);
                m_p = close + name.size() + 3;
                m_names.resize(m_nameStarts.back());
                m_nameStarts.pop_back();
                return;
            }
        }
    }
    // The element is done when the stack is shorter than at entry. Text split by a comment is
    // joined: "1<!--x-->2" yields "12".
    while (m_nameStarts.size() >= level) {
        const Token t = next();
        if (t == End)
            return;
        if (t == Text) {
            appendText(out);
            if (out.size() > kMaxToken)
                fail("an element's text is too long");
        } else if (t == StartElement)
            skipElement();
    }
}

// Reads, for example, "<v>12</v></c>" in one step when "c" has just been opened. False means only
// that the bytes do not have this exact form in the buffer, not that the child is absent; nothing
// has been consumed, and the caller can go on with next(). On true the parent is closed as well.
bool XmlPull::readOnlyChildText(std::string_view child, std::string& out)
{
    // (a child past the depth the tokens allow is left to them to refuse)
    if (m_pendingEnd || m_nameStarts.empty() || m_nameStarts.size() >= kMaxDepth)
        return false;
    // (names of a letter or two: a loop, not a call)
    const auto tagAt = [](const char* at, std::string_view name, size_t start) {
        for (size_t i = 0; i < name.size(); ++i)
            if (at[start + i] != name[i])
                return false;
        return at[start + name.size()] == '>';
    };
    const char* p = m_p;
    if (static_cast<size_t>(m_end - p) < child.size() + 2 || p[0] != '<' || !tagAt(p, child, 1))
        return false;
    const char* text = p + child.size() + 2;
    const void* lt = std::memchr(text, '<', static_cast<size_t>(m_end - text));
    if (!lt)
        return false;
    const char* close = static_cast<const char*>(lt);
    const std::string_view parent = openName();
    // Both end tags must be in the buffer: 3 extra bytes for each, so "</v></c>" needs 1 + 1 + 6 =
    // 8.
    if (static_cast<size_t>(m_end - close) < child.size() + parent.size() + 6 || close[1] != '/'
        || !tagAt(close, child, 2))
        return false;
    const char* parentEnd = close + child.size() + 3;
    if (parentEnd[0] != '<' || parentEnd[1] != '/' || !tagAt(parentEnd, parent, 2))
        return false;
    decode(std::string_view(text, static_cast<size_t>(close - text)), out);
    m_p = parentEnd + parent.size() + 3;
    // Only the parent's name is popped, because the child was never pushed.
    m_names.resize(m_nameStarts.back());
    m_nameStarts.pop_back();
    return true;
}

// Call right after a start token; it reads through the matching end tag, nested elements included.
// The skipped content still passes through next(), so errors in its tags are still reported, but
// entities in it are not decoded.
void XmlPull::skipElement()
{
    const size_t level = m_nameStarts.size();
    while (m_nameStarts.size() >= level) {
        if (next() == End)
            return;
    }
}

} // namespace vexa::wb::detail
