/*
 * Runs applyFormattedKey over a table of single key presses in EIN, SSN, phone and ZIP boxes. Each
 * row gives the text, the selection and the key, then the action that must come back and, for
 * Replace, the new text and caret. The rows point at the constant boxes below and don't depend on
 * one another, so a new one can go anywhere in the table.
 */
#include "platform/ui/FormattedKey.h"

#include "common/morvconst.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::ui::applyFormattedKey;
using vexa::ui::FormattedBox;
using vexa::ui::FormattedKeyResult;

namespace {

// The last value limits the text's length, and 0 sets no such limit: a full EIN still comes back
// with its 10 characters.
const FormattedBox ein { morvconst::FormatEIN, u"-"_s, 0 };
const FormattedBox ssn { morvconst::FormatSSN, u"-"_s, 0 };
const FormattedBox phone { morvconst::FormatPhone, u"() -"_s, 0 };
const FormattedBox zip { morvconst::FormatZip, u"-"_s, 10 };

struct KeyCase {
    const char* what;
    const FormattedBox* box;
    QString text;
    // With selLen 0 this is a bare caret; otherwise the key replaces the selection, so 9 typed
    // over all 10 characters of 47-1234567 leaves 9.
    int selStart;
    int selLen;
    QChar key;
    FormattedKeyResult::Action action;
    QString result;
    int caret;
};

class FormattedKeyCases : public testing::TestWithParam<KeyCase> { };

TEST_P(FormattedKeyCases, FormatsAndPlacesTheCaret)
{
    const KeyCase& c = GetParam();
    const FormattedKeyResult r = applyFormattedKey(c.text, c.selStart, c.selLen, c.key.unicode(), *c.box);
    EXPECT_EQ(r.action, c.action) << c.what;
    // Rows expecting Discard or PassThrough hold an empty result and caret 0 as fillers, which are
    // not compared.
    if (c.action == FormattedKeyResult::Replace) {
        EXPECT_EQ(r.text, c.result) << c.what;
        EXPECT_EQ(r.caret, c.caret) << c.what;
    }
}

// Separators come from the digits, not from the keys: 6 typed after 12345 gives 123-45-6 with the
// caret at 8. One appears as soon as its group is full, so 7 after 4 gives 47- and caret 3.
INSTANTIATE_TEST_SUITE_P(Boxes, FormattedKeyCases,
    testing::Values(
        KeyCase { "EIN first digit", &ein, u""_s, 0, 0, u'4', FormattedKeyResult::Replace, u"4"_s, 1 },
        KeyCase {
            "EIN dash after two digits", &ein, u"4"_s, 1, 0, u'7', FormattedKeyResult::Replace, u"47-"_s, 3 },
        KeyCase { "EIN third digit", &ein, u"47-"_s, 3, 0, u'2', FormattedKeyResult::Replace, u"47-2"_s, 4 },
        KeyCase { "EIN full ignores a digit", &ein, u"47-1234567"_s, 10, 0, u'8', FormattedKeyResult::Replace,
            u"47-1234567"_s, 10 },
        KeyCase { "EIN dash key adds nothing", &ein, u"47"_s, 2, 0, u'-', FormattedKeyResult::Replace,
            u"47-"_s, 3 },
        KeyCase { "EIN whole selection replaced", &ein, u"47-1234567"_s, 0, 10, u'9',
            FormattedKeyResult::Replace, u"9"_s, 1 },
        KeyCase { "EIN digit in the middle", &ein, u"47-123"_s, 2, 0, u'5', FormattedKeyResult::Replace,
            u"47-5123"_s, 3 },
        KeyCase { "EIN letter discarded", &ein, u"47-1"_s, 4, 0, u'a', FormattedKeyResult::Discard, {}, 0 },
        KeyCase { "backspace edits normally", &ein, u"47-1"_s, 4, 0, QChar(8),
            FormattedKeyResult::PassThrough, {}, 0 },
        KeyCase { "SSN dashes", &ssn, u"12345"_s, 5, 0, u'6', FormattedKeyResult::Replace, u"123-45-6"_s, 8 },
        KeyCase { "SSN letter discarded", &ssn, u""_s, 0, 0, u'x', FormattedKeyResult::Discard, {}, 0 },
        KeyCase { "phone tenth digit", &phone, u"(864) 209-735"_s, 13, 0, u'1', FormattedKeyResult::Replace,
            u"(864) 209-7351"_s, 14 },
        KeyCase { "phone first digit", &phone, u""_s, 0, 0, u'8', FormattedKeyResult::Replace, u"(8"_s, 2 },
        KeyCase { "phone punctuation key", &phone, u"(864"_s, 4, 0, u')', FormattedKeyResult::Replace,
            u"(864) "_s, 6 },
        KeyCase {
            "ZIP dash after five", &zip, u"9753"_s, 4, 0, u'8', FormattedKeyResult::Replace, u"97538-"_s, 6 },
        KeyCase {
            "ZIP sixth digit", &zip, u"97538-"_s, 6, 0, u'2', FormattedKeyResult::Replace, u"97538-2"_s, 7 },
        KeyCase { "ZIP full is cut to the box", &zip, u"97538-1234"_s, 10, 0, u'5',
            FormattedKeyResult::Replace, u"97538-1234"_s, 10 },
        KeyCase { "caret past the text is clamped", &zip, u"97"_s, 9, 4, u'5', FormattedKeyResult::Replace,
            u"975"_s, 3 }));

} // namespace
