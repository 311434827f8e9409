// Which recipient instruction sheet a request opens.
#include "printing/PrintRequest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Runs instructionsSheet() over a table of requests and compares both the file and the message it
// returns. A row expects a file, a message asking for a copy, or neither for a form without a
// sheet. The lookup depends on form type, layout and the ticks of copies B and C, so those are the
// values the requests set.
TEST(InstructionsSheet, ByFormTypeLayoutAndCopy)
{
    const auto request = [](QString key, PrintRequest::Layout layout, bool b, bool c) {
        PrintRequest r;
        r.formKey = key;
        r.layout = layout;
        r.copies.b = b;
        r.copies.c = c;
        return r;
    };
    using L = PrintRequest::Layout;
    // With B and C both ticked, B's sheet wins for the 1099-R and the two-up W-2. With neither
    // ticked, these give the message and an empty file name. The W-2's other layouts have one
    // sheet each and need no copy.
    const struct {
        PrintRequest request;
        QString file;
        QString message;
    } cases[] = {
        { request(u"1099MISC"_s, L::TwoUp, false, false), u"1099misc.pdf"_s, {} },
        { request(u"1099MSA"_s, L::ThreeUp, false, false), u"1099sa.pdf"_s, {} },
        { request(u"1098E"_s, L::ThreeUp, false, false), u"1098E.pdf"_s, {} },
        { request(u"1099R"_s, L::TwoUp, true, true), u"1099r-b.pdf"_s, {} },
        { request(u"1099R"_s, L::TwoUp, false, true), u"1099r-c.pdf"_s, {} },
        { request(u"1099R"_s, L::TwoUp, false, false), {},
            u"Please select Copy B or C to view/print tax instructions for 1099-R."_s },
        { request(u"W2"_s, L::TwoUp, true, true), u"w2-b.pdf"_s, {} },
        { request(u"W2"_s, L::TwoUp, false, false), {},
            u"Please select Copy B or C to view/print tax instructions for W-2."_s },
        { request(u"W2"_s, L::ThreeUp, false, false), u"W2-3up.pdf"_s, {} },
        { request(u"W2"_s, L::FourHorizontal, false, false), u"W2-4hor.pdf"_s, {} },
        { request(u"W2"_s, L::FourBox, false, false), u"W2-4vertical.pdf"_s, {} },
        { request(u"W2C"_s, L::TwoUp, true, false), {}, {} },
        { request(u"W3"_s, L::TwoUp, true, false), {}, {} },
    };
    for (const auto& c : cases) {
        const InstructionsSheet sheet = instructionsSheet(c.request);
        // The comparison is case-sensitive, so "1098E.pdf" and "w2-b.pdf" must keep their exact
        // spelling.
        EXPECT_EQ(sheet.file, c.file) << c.request.formKey.toStdString();
        EXPECT_EQ(sheet.message, c.message) << c.request.formKey.toStdString();
    }
}
