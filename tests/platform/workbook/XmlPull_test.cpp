#include "platform/workbook/XmlPull.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vexa::wb::detail::XmlPull;

namespace {

// Every token as text, or the error that ended the document.
std::vector<std::string> tokens(XmlPull& x)
{
    std::vector<std::string> out;
    try {
        for (XmlPull::Token t; (t = x.next()) != XmlPull::End;) {
            std::string line = std::to_string(x.depth()) + " ";
            if (t == XmlPull::StartElement) {
                std::string r;
                line += "<" + std::string(x.localName()) + (x.attribute("r", r) ? " r=" + r : std::string());
                if (x.localName() == "v" || x.localName() == "t") { // the element's text in one call
                    line += " = ";
                    x.readElementText(line);
                }
            } else if (t == XmlPull::EndElement) {
                line += "/" + std::string(x.localName());
            } else {
                x.appendText(line);
            }
            out.push_back(line);
        }
    } catch (const XmlPull::Error& e) {
        out.push_back("error: " + e.what);
    }
    return out;
}

// A document streamed through a small window, in pieces of a few bytes, reads exactly as it does
// whole in memory: tokens cut at a window's edge are read again once the rest has come.
TEST(XmlPull, StreamedInPiecesReadsAsWhole)
{
    const std::vector<std::string> documents = {
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><x:sheet xmlns:x=\"urn:x\"><x:row r=\"1\"><x:c r=\"A1\" "
        "t=\"s\"><x:v>12</x:v></x:c><x:c r='B1'/></x:row><!-- a comment -- long --></x:sheet>",
        "<si><t xml:space=\"preserve\">  &amp;&lt;&#233;&#x41; </t><![CDATA[<raw> ]] "
        "]]><r><t>run</t></r></si>",
        "<c><v>1<!-- x -->2<b>skipped</b><![CDATA[3]]></v><v/><t>&amp;</t><v>4</v></c>",
        "<c><v>12</w></c>", // mismatched right after the text
        "<a b=\"x>y\" c = 'q' ><bb/><b></b><c>" + std::string(300, 'z') + "</c></a>\n  ",
        "<a><b></a>", // mismatched
        "<a><b>text", // cut short
        "<a><!-- unterminated", // comment cut short
        "<a/><b/>", // two roots
        "  <!DOCTYPE a><a/>",
    };
    const std::vector<std::string> first = { "1 <sheet", "2 <row r=1", "3 <c r=A1", "4 <v = 12", "2 /c",
        "3 <c r=B1", "2 /c", "1 /row", "0 /sheet" };
    XmlPull sheet(documents[0].data(), documents[0].size());
    EXPECT_EQ(tokens(sheet), first);
    for (const std::string& doc : documents) {
        XmlPull whole(doc.data(), doc.size());
        const std::vector<std::string> expected = tokens(whole);
        for (size_t piece : { 1, 2, 3, 7, 64 }) {
            for (size_t window : { 16, 24, 100 }) {
                size_t at = 0;
                XmlPull streamed(
                    [&](char* buffer, size_t capacity) {
                        const size_t n = std::min({ piece, capacity, doc.size() - at });
                        doc.copy(buffer, n, at);
                        at += n;
                        return n;
                    },
                    window);
                EXPECT_EQ(tokens(streamed), expected)
                    << doc << " in pieces of " << piece << ", window " << window;
            }
        }
    }
}

} // namespace
