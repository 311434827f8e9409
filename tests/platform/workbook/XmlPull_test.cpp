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

// The cell shortcut reads what the tokens read: the one child's text and both elements' ends where
// the cell is written plainly, nothing (the tokens then read the cell) where it is not, and the same
// error where the text is damaged; whole or streamed through a small window.
TEST(XmlPull, ShortcutForACellsOnlyChildReadsAsTheTokensDo)
{
    const std::vector<std::pair<std::string, bool>> documents = {
        // the document, and whether its first cell is taken by the shortcut (read whole)
        { "<r><c r=\"A1\"><v>12</v></c><c><v>&amp;3</v></c><c/><c><v></v></c></r>", true },
        { "<r><c><v a=\"1\">12</v></c></r>", false }, // an attribute on the child
        { "<r><c> <v>12</v></c></r>", false }, // blanks between
        { "<r><c><v>12</v> </c></r>", false },
        { "<r><c><v>12</v></c ></r>", false },
        { "<r><c><v><![CDATA[12]]></v></c></r>", false },
        { "<r><c><v>1<!-- x -->2</v></c></r>", false },
        { "<r><c><f>A1</f><v>12</v></c></r>", false },
        { "<r><c><vv>12</vv></c></r>", false }, // a longer name
        { "<r><c><v>12</vv></c></r>", false },
        { "<r><x:c><x:v>12</x:v></x:c></r>", false }, // a prefixed child
        { "<r><cc><v>12</v></cc></r>", true }, // the parent's end is its own name's
        { "<r><c><v>12</v></cc></r>", false }, // mismatched
        { "<r><c><v>12</v></c>", true }, // cut short after the cell
        { "<r><c><v>12</v></c", false },
        { "<r><c><v>&bad;</v></c></r>", false }, // damaged: the same error either way
        { "<r><c><v>a>b</v></c></r>", true },
    };
    const auto read = [](XmlPull& x, bool shortcut, int& taken) {
        std::vector<std::string> out;
        try {
            for (XmlPull::Token t; (t = x.next()) != XmlPull::End;) {
                const int depth = x.depth();
                std::string line = std::to_string(depth) + " ";
                if (t == XmlPull::StartElement) {
                    const std::string name(x.localName());
                    std::string text;
                    if (name == "v") {
                        x.readElementText(text);
                        out.push_back(line + "<v = " + text);
                        continue;
                    }
                    out.push_back(line + "<" + name);
                    if (name != "r" && shortcut && x.readOnlyChildText("v", text)) {
                        ++taken;
                        out.push_back(std::to_string(depth + 1) + " <v = " + text);
                        out.push_back(std::to_string(depth - 1) + " /" + name);
                    }
                    continue;
                }
                if (t == XmlPull::EndElement)
                    line += "/" + std::string(x.localName());
                else
                    x.appendText(line);
                out.push_back(line);
            }
        } catch (const XmlPull::Error& e) {
            out.push_back("error: " + e.what);
        }
        return out;
    };
    for (const auto& [doc, taken] : documents) {
        int none = 0;
        XmlPull plain(doc.data(), doc.size());
        const std::vector<std::string> expected = read(plain, false, none);
        int took = 0;
        XmlPull whole(doc.data(), doc.size());
        EXPECT_EQ(read(whole, true, took), expected) << doc;
        EXPECT_EQ(took > 0, taken) << doc;
        for (size_t window : { 16, 24 }) {
            size_t at = 0;
            XmlPull streamed(
                [&](char* buffer, size_t capacity) {
                    const size_t n = std::min({ size_t(3), capacity, doc.size() - at });
                    doc.copy(buffer, n, at);
                    at += n;
                    return n;
                },
                window);
            EXPECT_EQ(read(streamed, true, took), expected) << doc << ", window " << window;
        }
    }
}
