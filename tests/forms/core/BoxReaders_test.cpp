// The readers of the boxes that hold no amount, one table per kind: what each takes, how it keeps it,
// and what it refuses.
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

constexpr int kTaxYear = 2013;

// A case: the text, and what the reader keeps of it (nullptr: refused).
struct Case {
    const char16_t* text;
    const char16_t* kept;
};

void expectReads(
    const char* kind, std::optional<QString> (*reader)(const QString&), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const std::optional<QString> read = reader(QString::fromUtf16(c.text));
        if (c.kept) {
            EXPECT_EQ(read, std::optional<QString>(QString::fromUtf16(c.kept)))
                << kind << " \"" << QString::fromUtf16(c.text).toStdString() << "\"";
        } else {
            EXPECT_FALSE(read) << kind << " \"" << QString::fromUtf16(c.text).toStdString() << "\" read as "
                               << read->toStdString();
        }
    }
}

TEST(BoxReaders, WholeNumbersReadAsTheBoxesWriteThemBack)
{
    expectReads("whole number", BoxReader::wholeNumber,
        {
            { u"", u"" },
            { u"  ", u"" },
            { u"12", u"12" },
            { u" 12 ", u"12" },
            { u"0", u"0" },
            { u"007", u"7" },
            { u"1,250", u"1250" }, // a #,##0 cell as shown
            { u"1,234,567", u"1234567" },
            { u"14.6", u"15" }, // rounded as leaving the box writes it
            { u"14.5", u"15" },
            { u"14.49", u"14" },
            { u"99.5", u"100" },
            { u".7", u"1" },
            { u"12.", u"12" },
            { u"999999999999", u"999999999999" }, // twelve digits: a total of cents never overflows
            { u"1000000000000", nullptr },
            { u"999999999999.5", nullptr }, // rounds to thirteen digits
            { u"abc", nullptr },
            { u"-3", nullptr },
            { u"+3", nullptr },
            { u"1e9", nullptr },
            { u"12,50", nullptr }, // commas stand between groups of three only
            { u",250", nullptr },
            { u"1.2.3", nullptr },
            { u".", nullptr },
            { u"١٢", nullptr }, // digits, but no ASCII ones
            { u"１２", nullptr },
            { u"1 2", nullptr },
            { u"$12", nullptr },
        });
}

TEST(BoxReaders, QuantitiesAreDigitsWithOnePointAndBounded)
{
    expectReads("quantity", BoxReader::quantity,
        {
            { u"", u"" },
            { u"1.5", u"1.5" },
            { u" 100 ", u"100" },
            { u"0.000001", u"0.000001" },
            { u".5", u".5" },
            { u"5.", u"5." },
            { u"999999999.999999", u"999999999.999999" }, // the print totals' millionths, exactly
            { u"0001000000.5", u"0001000000.5" }, // leading zeros count for nothing
            { u"1000000000", nullptr },
            { u"1.0000001", nullptr },
            { u"1.2.3", nullptr },
            { u"abc", nullptr },
            { u"-3", nullptr },
            { u"1e9", nullptr },
            { u"9e99", nullptr },
            { u"1,000", nullptr },
            { u".", nullptr },
            { u"NaN", nullptr },
            { u"٣", nullptr },
        });
}

TEST(BoxReaders, PercentagesAreQuantities)
{
    expectReads("percentage", BoxReader::percentage,
        {
            { u"", u"" },
            { u"50", u"50" },
            { u"12.5", u"12.5" },
            { u"150", u"150" }, // warned of where the form says so, never refused
            { u"-5", nullptr },
            // A workbook's percentage cell shows its sign: the number before it is the percentage.
            { u"5%", u"5" },
            { u"50.00%", u"50.00" },
            { u" 12.5 % ", u"12.5" },
            { u"%", nullptr },
            { u"5%%", nullptr },
            { u"%5", nullptr },
            { u"-5%", nullptr },
            { u"1.2.3", nullptr },
        });
}

TEST(BoxReaders, YearsAreFourAsciiDigitsFrom1900ToTheBound)
{
    const auto year = [](const QString& text) { return BoxReader::year(text, kTaxYear); };
    const struct {
        const char16_t* text;
        bool taken;
    } cases[] = {
        { u"2013", true },
        { u" 2012 ", true },
        { u"1900", true },
        { u"", true },
        { u"2014", false },
        { u"1899", false },
        { u"0000", false },
        { u"0001", false },
        { u"20x3", false },
        { u"=HYP", false },
        { u"201", false },
        { u"20133", false },
        { u"20\n3", false },
        { u"٢٠١٢", false },
        { u"２０１２", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(year(QString::fromUtf16(c.text)).has_value(), c.taken)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(BoxReaders, DatesAreCalendarDatesReadAsWrittenNeverCut)
{
    const struct {
        const char16_t* text;
        QDate date; // invalid: refused
    } cases[] = {
        { u"06/15/2013", QDate(2013, 6, 15) },
        { u"6/5/2013", QDate(2013, 6, 5) },
        { u" 6/5/2013 ", QDate(2013, 6, 5) },
        { u"06152013", QDate(2013, 6, 15) }, // typed without its slashes
        { u"061513", QDate(2013, 6, 15) },
        { u"1/5/13", QDate(2013, 1, 5) },
        { u"1/5/49", QDate(2049, 1, 5) },
        { u"1/5/50", QDate(1950, 1, 5) },
        { u"1/5/99", QDate(1999, 1, 5) },
        { u"06/15/1945", QDate(1945, 6, 15) }, // a four-digit year is read as written
        { u"01/01/1900", QDate(1900, 1, 1) },
        { u"02/29/2012", QDate(2012, 2, 29) },
        { u"12/31/1899", {} },
        { u"01/01/0001", {} },
        { u"1/1/20139", {} }, // never cut to 01/01/2013
        { u"01/01/20139", {} },
        { u"02/29/2013", {} },
        { u"02/30/2013", {} },
        { u"13/01/2013", {} },
        { u"00/10/2013", {} },
        { u"1/5/013", {} },
        { u"2013-06-15", {} },
        { u"6-15-2013", {} },
        { u"NaN", {} },
        { u"soon", {} },
        { u"", {} },
        { u"٠٦/١٥/٢٠١٣", {} },
        { u"06/15/2013\n", {} },
        { u"010100", QDate(2000, 1, 1) },
        { u"123199", QDate(1999, 12, 31) },
        { u" 06152013", QDate(2013, 6, 15) },
        { u"12/31/1999", QDate(1999, 12, 31) },
        { u"1/31/00", QDate(2000, 1, 31) },
        { u"0615201", {} }, // seven digits: neither shape
        { u"061520133", {} },
        { u"06152", {} },
        { u"00000000", {} },
        { u"0615 2013", {} },
        { u"06-15-13", {} },
        { u"1/5/2/13", {} },
        { u"1/5/2013/", {} },
        { u"1//2013", {} },
        { u"/1/2013", {} },
        { u"1/5/", {} },
        { u"1/5", {} },
        { u"123/1/2013", {} },
        { u"1/123/2013", {} },
        { u"1/1/1", {} },
        { u"1/1/123", {} },
        { u"+1/5/2013", {} },
        { u"1/-5/2013", {} },
        { u"1/5/+013", {} },
        { u"06/15/2013\t", {} },
        { u"\t06/15/2013", {} },
        { u"06/15/2013x", {} },
        { u"０６/１５/２０１３", {} },
        { u"/", {} },
        { u"//", {} },
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = BoxReader::date(QString::fromUtf16(c.text));
        EXPECT_EQ(read.value_or(QDate()), c.date) << QString::fromUtf16(c.text).toStdString();
    }
    const struct {
        QDate date;
        const char16_t* text;
    } shown[] = {
        { QDate(1945, 6, 5), u"06/05/1945" },
        { QDate(2013, 12, 31), u"12/31/2013" },
        { QDate(999, 1, 2), u"01/02/0999" },
        { QDate(1, 1, 1), u"01/01/0001" },
        { QDate(9999, 12, 31), u"12/31/9999" },
        { QDate(), u"" },
    };
    for (const auto& c : shown)
        EXPECT_EQ(BoxReader::dateText(c.date), QString::fromUtf16(c.text)) << c.date.toString().toStdString();
}

TEST(BoxReaders, StateCodesAreUpperCasedAndLookedUp)
{
    const auto known = [](const QString& code) { return code == u"IA"_s || code == u"IL"_s; };
    const auto withTable = [&](const QString& text) { return BoxReader::stateCode(text, known); };
    EXPECT_EQ(withTable(u"ia"_s), std::optional<QString>(u"IA"_s));
    EXPECT_EQ(withTable(u" Il "_s), std::optional<QString>(u"IL"_s));
    EXPECT_EQ(withTable(u""_s), std::optional<QString>(QString()));
    for (const char16_t* refused : { u"ZZ", u"I", u"IAA", u"I1", u"ia\n", u"ÍA" })
        EXPECT_FALSE(withTable(QString::fromUtf16(refused))) << QString::fromUtf16(refused).toStdString();
    // Without a table the shape alone is judged.
    EXPECT_EQ(BoxReader::stateCode(u"zz"_s), std::optional<QString>(u"ZZ"_s));
}

TEST(BoxReaders, ControlCharactersAndSsnShapes)
{
    // The marks that turn a text's direction around show it other than it is stored.
    // The invisible characters that join or part letters are judged as those marks are.
    for (const char16_t* text : { u"a\tb", u"a\nb", u"a\rb", u"\x01", u"\x7f", u"a\u0085b", u"a\u2028b",
             u"ab\u202ecd", u"\u200e", u"\u200f", u"\u202a", u"\u2066x\u2069", u"\u2068", u"a\u200bb",
             u"a\u200cb", u"a\u200db", u"Lee\ufeff" })
        EXPECT_TRUE(BoxReader::hasControl(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();
    EXPECT_TRUE(BoxReader::hasControl(QString(QChar(0))));
    EXPECT_TRUE(BoxReader::hasControl(QString(QChar(0xFEFF)) + u"Lee"_s)) << "an opening U+FEFF too";
    for (const char16_t* text :
        { u"", u"Lena Park", u"O\"Dell & Sons, Inc.", u"Zoë Ñandú", u"\u2030", u"\u200a", u"\u2010" })
        EXPECT_FALSE(BoxReader::hasControl(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();

    EXPECT_TRUE(BoxReader::isSsnShape(u"812-34-5678"_s));
    for (const char16_t* text : { u"812345678", u"81-2345678", u"812-34-567", u"812-34-56789", u"812 34 5678",
             u"8a2-34-5678", u"٨١٢-٣٤-٥٦٧٨", u"812-34-5678 extra" })
        EXPECT_FALSE(BoxReader::isSsnShape(QString::fromUtf16(text)))
            << QString::fromUtf16(text).toStdString();
}

// A noncharacter, or half of a surrogate pair alone, is no character any file may carry: every box
// refuses it, as it refuses a control character.
TEST(BoxReaders, NoncharactersAndLoneSurrogates)
{
    const auto text = [](std::initializer_list<char16_t> units) {
        return QString(reinterpret_cast<const QChar*>(std::data(units)), qsizetype(units.size()));
    };
    const QString refused[] = {
        text({ u'L', 0xFFFE }),
        text({ 0xFFFF }),
        text({ u'a', 0xFDD0 }),
        text({ 0xFDEF, u'b' }),
        text({ 0xD83F, 0xDFFE }), // U+1FFFE
        text({ 0xD83F, 0xDFFF }), // U+1FFFF
        text({ 0xDBFF, 0xDFFF }), // U+10FFFF
        text({ u'a', 0xD800 }), // a high half alone, at the end
        text({ 0xD800, u'b' }),
        text({ u'a', 0xDC00, u'b' }), // a low half alone
        text({ 0xDE00, 0xD83D }), // the halves the wrong way round
        text({ 0xD83D, 0xD83D, 0xDE00 }),
    };
    for (const QString& t : refused) {
        EXPECT_TRUE(BoxReader::hasNoncharacter(t)) << t.toUtf8().toHex().toStdString();
        EXPECT_TRUE(BoxReader::hasControl(t)) << t.toUtf8().toHex().toStdString();
    }
    // Beside them, characters that are none: taken, or refused as the invisible ones they are.
    const struct {
        QString text;
        bool refused;
    } others[] = {
        { text({ 0xD83D, 0xDE00 }), false }, // U+1F600
        { text({ 0xFDCF, 0xFDF0, 0xFFFD }), false },
        { text({ u'x', 0xD83F, 0xDFFD }), true }, // U+1FFFD, unassigned
        { text({ 0xE000, 0xF8FF }), true }, // private use
        { text({ 0xDBFF, 0xDFFD }), true }, // U+10FFFD, private use
    };
    for (const auto& [t, refused] : others) {
        EXPECT_FALSE(BoxReader::hasNoncharacter(t)) << t.toUtf8().toHex().toStdString();
        EXPECT_EQ(BoxReader::hasControl(t), refused) << t.toUtf8().toHex().toStdString();
    }
    // Controls are the boxes' to refuse; the e-file's upload turns them into blanks.
    EXPECT_FALSE(BoxReader::hasNoncharacter(u"a\tb\u200e\ufeff"_s));
}

// A character that shows as nothing, or shows the text other than it is stored, is refused by its
// kind (format, private use, the combining grapheme joiner, the variation selectors) or its code (the
// fillers and vowels drawn as nothing), outside the first plane too, and named by its code; one the
// tables leave unassigned is refused as one the program cannot read. Letters of every script and the
// combining marks of accents are taken. A character that breaks the line is a control character.
TEST(BoxReaders, InvisibleCharactersAreRefusedByTheirKindAndNamedByTheirCode)
{
    ASSERT_EQ(QChar::category(char32_t(0x1FAE8)), QChar::Other_NotAssigned)
        << "the tables know U+1FAE8: name an emoji newer than them below";
    const struct {
        const char16_t* text;
        const char16_t* named; // what unfitCharacter says; nullptr: taken
    } cases[] = {
        { u"Lee\u2060", u"an invisible character U+2060" },
        { u"\u061CLee", u"an invisible character U+061C" },
        { u"Le\u00ADe", u"an invisible character U+00AD" },
        { u"Lee\u2061", u"an invisible character U+2061" },
        { u"Lee\u2064", u"an invisible character U+2064" },
        { u"Lee\u180E", u"an invisible character U+180E" },
        { u"Lee\u206A", u"an invisible character U+206A" },
        { u"Lee\u206F", u"an invisible character U+206F" },
        { u"Lee\uFFF9", u"an invisible character U+FFF9" },
        { u"Lee\uFFFB", u"an invisible character U+FFFB" },
        { u"Le\u034Fe", u"an invisible character U+034F" },
        { u"Lee\uFE00", u"an invisible character U+FE00" },
        { u"Lee\uFE0F", u"an invisible character U+FE0F" },
        { u"Lee\U0001D173", u"an invisible character U+1D173" },
        { u"Lee\U000E0001", u"an invisible character U+E0001" },
        { u"Lee\U000E0100", u"an invisible character U+E0100" },
        { u"Lee\U000E01EF", u"an invisible character U+E01EF" },
        { u"Lee\uE000", u"an invisible character U+E000" },
        { u"Lee\U0010FFFD", u"an invisible character U+10FFFD" },
        // Shown as nothing whatever their kind: the Hangul fillers and the Khmer inherent vowels.
        { u"Lee\u115F", u"an invisible character U+115F" },
        { u"\u1160Lee", u"an invisible character U+1160" },
        { u"Le\u17B4e", u"an invisible character U+17B4" },
        { u"Lee\u17B5", u"an invisible character U+17B5" },
        { u"\u3164", u"an invisible character U+3164" },
        { u"Lee\uFFA0", u"an invisible character U+FFA0" },
        // Ignorable by Unicode though combining marks by their kind: the Mongolian free variation
        // selectors; and the blanks drawn as nothing that Unicode does not call ignorable.
        { u"Lee\u180B", u"an invisible character U+180B" },
        { u"Lee\u180C", u"an invisible character U+180C" },
        { u"Lee\u180D", u"an invisible character U+180D" },
        { u"Lee\u180F", u"an invisible character U+180F" },
        { u"Lee\U00016FE4", u"an invisible character U+16FE4" },
        { u"Lee\u2800", u"an invisible character U+2800" },
        { u"\U0001D159", u"an invisible character U+1D159" },
        { u"Lee\U0001BCA0", u"an invisible character U+1BCA0" },
        { u"Lee\U00013430", u"an invisible character U+13430" }, // a format character Unicode does not ignore
        // Unassigned to the tables: not known to be invisible, but unknown.
        { u"Lee\u0378", u"a character this program cannot read (U+0378)" },
        { u"Lee\U000E01F0", u"a character this program cannot read (U+E01F0)" },
        { u"Lee\u2065", u"a character this program cannot read (U+2065)" }, // ignorable, unassigned
        { u"Lee\U0001FAE8", u"a character this program cannot read (U+1FAE8)" }, // an emoji newer than them
        { u"a\u200Bb", u"an invisible character U+200B" },
        { u"a\u200Cb", u"an invisible character U+200C" },
        { u"a\u200Db", u"an invisible character U+200D" },
        { u"\uFEFFLee", u"an invisible character U+FEFF" },
        { u"ab\u202Ecd", u"an invisible character U+202E" },
        { u"a\tb", u"a control character" },
        { u"a\u0085b", u"a control character" },
        { u"a\u2028b", u"a control character" },
        { u"Lee\uFFFE", u"a control character" },
        // The first one is named.
        { u"Le\u00ADe\tx", u"an invisible character U+00AD" },
        { u"Le\te\u00AD", u"a control character" },
        { u"Zo\u00EB \u00D1and\u00FA", nullptr },
        { u"Jose\u0301 Nguy\u1EC5n", nullptr }, // an accent as a combining mark
        { u"\u0395\u03BB\u03AD\u03BD\u03B7 \u0429\u0435\u0440\u0431\u0430\u043A\u043E\u0432", nullptr },
        { u"\u0645\u062D\u0645\u062F \u05E9\u05E8\u05D4", nullptr },
        { u"\u5C71\u7530 \uAE40\uBBFC\uC900 \u0939\u093F\u0928\u094D\u0926\u0940 "
          u"\u0E2A\u0E21\u0E0A\u0E32\u0E22",
            nullptr },
        { u"\U00020BB7\u91CE\u5BB6 \U0001F600", nullptr }, // outside the first plane
        // The letters beside the fillers and vowels show.
        { u"\u1100\u1161 \u3131\u314F \uFFA1 \u17B6\u1780", nullptr },
        { u"O\"Dell & Sons, Inc. \u2010 \u200A \u00A0", nullptr },
        // The braille patterns and the musical notes beside the blank ones show, as do the Mongolian
        // letters beside their selectors and the Khitan characters beside the filler.
        { u"\u2801\u28FF \U0001D158\U0001D15A \u1820\u1810 \U00018B00", nullptr },
    };
    for (const auto& c : cases) {
        // (QString::fromUtf16 would take an opening U+FEFF for the byte order)
        const QString text = QStringView(c.text).toString();
        const std::string where = text.toUtf8().toHex().toStdString();
        EXPECT_EQ(BoxReader::unfitCharacter(text), c.named ? QString::fromUtf16(c.named) : QString())
            << where;
        EXPECT_EQ(BoxReader::hasControl(text), c.named != nullptr) << where;
        EXPECT_EQ(BoxReader::mayType(BoxKind::Text, text), c.named == nullptr) << where;
    }
    // The invisible one beside a control character, and a text stored before: only what breaks the
    // line stays refused there.
    EXPECT_EQ(BoxReader::invisibleCharacter(u"a\tb\u00ADc"_s), u"an invisible character U+00AD"_s);
    EXPECT_EQ(BoxReader::invisibleCharacter(u"a\tb"_s), QString());
    EXPECT_FALSE(BoxReader::hasLineBreaker(u"Le\u00ADe\u200B"_s));
    EXPECT_TRUE(BoxReader::hasLineBreaker(u"Le\u00ADe\n"_s));
    EXPECT_TRUE(BoxReader::hasLineBreaker(u"Lee\uFFFE"_s));
}

// A box refuses an invisible character typed, pasted or imported, in words that name the box and the
// character; a text it holds already (stored by an earlier version) is read as it stands, but for a
// character that breaks its line.
TEST(BoxReaders, ABoxNamesTheInvisibleCharacterItRefusesAndKeepsOneItHolds)
{
    const FormDescriptor& form = allForms().front();
    for (const BoxKind kind : { BoxKind::Text, BoxKind::UpperText, BoxKind::CodeList }) {
        Box box;
        box.kind = kind;
        box.caption = u"Last Name"_s;
        box.maxLength = 20;
        const std::string where = std::to_string(int(kind));
        const BoxReading typed = readBox(form, box, u"LE\u00ADE"_s, kTaxYear);
        EXPECT_FALSE(typed.ok()) << where;
        EXPECT_EQ(typed.refusal, u"Last Name cannot hold an invisible character U+00AD."_s) << where;
        EXPECT_EQ(readBox(form, box, u"LEE\U000E0001"_s, kTaxYear).refusal,
            u"Last Name cannot hold an invisible character U+E0001."_s)
            << where;
        EXPECT_EQ(readHeld(form, box, u"LE\u00ADE"_s, kTaxYear).value, std::optional<QString>(u"LE\u00ADE"_s))
            << where;
        EXPECT_EQ(readHeld(form, box, u"LE\u00ADE\t"_s, kTaxYear).refusal,
            u"Last Name cannot hold a control character."_s)
            << where;
        EXPECT_EQ(readBox(form, box, u"JOS\u00C9 \u00D1"_s, kTaxYear).value,
            std::optional<QString>(u"JOS\u00C9 \u00D1"_s))
            << where;
    }
}

TEST(BoxReaders, AmountsTakeASignOnlyWhereTheBoxDoes)
{
    const struct {
        const char16_t* text;
        bool signedBox;
        const char16_t* kept;
    } cases[] = {
        { u"1,234.5", false, u"1234.50" },
        { u"$5", false, u"5.00" },
        { u"0", false, u"0.00" },
        { u"", false, u"" },
        { u"-3", false, nullptr },
        { u"(12.50)", false, nullptr },
        { u"-3", true, u"-3.00" },
        { u"(12.50)", true, u"-12.50" },
        { u"abc", true, nullptr },
        { u"1e308", true, nullptr },
        // A comma is a thousands comma only between groups of three digits.
        { u"1,234,567.89", false, u"1234567.89" },
        { u"-1,234", true, u"-1234.00" },
        { u"(1,234.50)", true, u"-1234.50" },
        { u"$12,345 ", false, u"12345.00" },
        { u"1,234-", true, u"-1234.00" },
        { u"1,2,3", false, nullptr },
        { u"12,34", false, nullptr },
        { u"1234,567", false, nullptr },
        { u",123", false, nullptr },
        { u"123,", false, nullptr },
        { u"1,,234", false, nullptr },
        { u"1,234.5,6", false, nullptr },
        { u"1,234,56", false, nullptr },
        { u"-1,2", true, nullptr },
        // Written as stored already: kept as it is, whichever the box.
        { u"1234.50", false, u"1234.50" },
        { u"0.00", false, u"0.00" },
        { u"-7.00", false, nullptr },
        { u"-7.00", true, u"-7.00" },
        { u"01.00", false, u"1.00" },
        { u"1234.5", false, u"1234.50" },
        { u" 1234.50", false, u"1234.50" },
    };
    for (const auto& c : cases) {
        const std::optional<QString> read = BoxReader::amount(QString::fromUtf16(c.text), c.signedBox);
        const std::string where = QString::fromUtf16(c.text).toStdString() + (c.signedBox ? " signed" : "");
        if (c.kept) {
            EXPECT_EQ(read, std::optional<QString>(QString::fromUtf16(c.kept))) << where;
        } else {
            EXPECT_FALSE(read) << where;
        }
    }
}

TEST(BoxReaders, MarksAndCodesReadAlikeOnEveryPath)
{
    for (const char16_t* text : { u"x", u"X", u"yes", u"=1+1", u" x " })
        EXPECT_EQ(BoxReader::mark(QString::fromUtf16(text)), u"X"_s)
            << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(BoxReader::mark(u"  "_s), QString());
    EXPECT_EQ(BoxReader::code(u"g"_s), u"G"_s);
    EXPECT_EQ(BoxReader::code(u" 7d "_s), u"7D"_s);
    // A code already as stored reads as itself; one beside it that is not is still read.
    const std::pair<const char16_t*, const char16_t*> codes[] = { { u"7D", u"7D" }, { u"7D ", u"7D" },
        { u" 7D", u"7D" }, { u"A b", u"A B" }, { u"é", u"É" }, { u"", u"" } };
    for (const auto& [text, code] : codes)
        EXPECT_EQ(BoxReader::code(QString::fromUtf16(text)), QString::fromUtf16(code))
            << QString::fromUtf16(text).toStdString();
}

TEST(BoxReaders, TheKeyRuleLetsThroughWhatMayStillBecomeAValue)
{
    const struct {
        BoxKind kind;
        const char16_t* text;
        bool typed;
    } cases[] = {
        { BoxKind::Quantity, u"1.", true },
        { BoxKind::Quantity, u"1.2.", false },
        { BoxKind::Percentage, u"..", false },
        // No key types the sign: "25%" typed is "25", what the reader reads of a pasted "25%".
        { BoxKind::Percentage, u"25%", false },
        { BoxKind::Percentage, u"25", true },
        { BoxKind::WholeNumber, u"12", true },
        { BoxKind::WholeNumber, u"1.", false },
        { BoxKind::Year, u"20x", false },
        { BoxKind::Year, u"٢", false },
        { BoxKind::Date, u"1/5/", true },
        { BoxKind::Date, u"1/5/2/", false },
        { BoxKind::Date, u"1-5", false },
        { BoxKind::StateCode, u"i", true },
        { BoxKind::StateCode, u"i1", false },
        { BoxKind::Text, u"a\tb", false },
        { BoxKind::Text, u"any text", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxReader::mayType(c.kind, QString::fromUtf16(c.text)), c.typed)
            << int(c.kind) << " " << QString::fromUtf16(c.text).toStdString();
}

// Over every form of the registry: each box keeps what it takes as a text it takes
// again unchanged (a stored value reads back as itself), a text its key rule lets through; and a box
// is refused with a message of its own.
TEST(BoxReaders, EveryReadBoxOfEveryFormKeepsWhatItTakesAndNamesWhatItRefuses)
{
    const QStringList probes { u"1"_s, u"1.5"_s, u"14.6"_s, u"1,250"_s, u"2013"_s, u"2012"_s, u"0000"_s,
        u"06/15/1945"_s, u"1/5/13"_s, u"01/15/2014"_s, u"1/1/20139"_s, u"ia"_s, u"ZZ"_s, u"abc"_s, u"-3"_s,
        u"9e99"_s, u"1.2.3"_s, u"٢٠١٢"_s, u"100"_s, u"101"_s, u"12345678901234"_s, u"g"_s, u"=1+1"_s, u"0"_s,
        u"ab\u202ecd"_s };
    const auto known = [](const QString& code) { return code == u"IA"_s; };
    int read = 0;
    for (const FormDescriptor& form : allForms()) {
        for (const Box& box : form.boxes) {
            if (box.kind == BoxKind::Placeholder || box.kind == BoxKind::Hidden)
                continue;
            ++read;
            for (const QString& probe : probes) {
                const BoxReading reading = readBox(form, box, probe, kTaxYear, known);
                const std::string where
                    = (form.key + u" "_s + box.column + u" \""_s + probe + u'"').toStdString();
                if (!reading.ok()) {
                    EXPECT_FALSE(reading.refusal.isEmpty()) << where;
                    continue;
                }
                EXPECT_EQ(readBox(form, box, *reading.value, kTaxYear, known).value, reading.value) << where;
                EXPECT_TRUE(BoxReader::mayType(box.kind, *reading.value)) << where;
                // An amount's width is its column's (a box shows it grouped, however long).
                if (box.maxLength > 0 && box.kind != BoxKind::Amount) {
                    EXPECT_LE(reading.value->size(), box.maxLength) << where;
                }
            }
        }
    }
    EXPECT_GT(read, 0);
}

// An empty box is taken empty on every path, whatever its kind and bounds: a box of a kind with a
// reader of its own gives no text (stored as NULL), a box of texts the text it was given, a null one
// null and an empty one empty, as each column has kept them.
TEST(BoxReaders, AnEmptyBoxReadsEmptyOfEveryKind)
{
    for (const FormDescriptor& form : allForms()) {
        for (const Box& box : form.boxes) {
            const bool text = box.kind == BoxKind::Text || box.kind == BoxKind::UpperText
                || box.kind == BoxKind::CodeList || box.kind == BoxKind::StateId
                || box.kind == BoxKind::Hidden || box.kind == BoxKind::Placeholder;
            for (const QString& empty : { QString(), QStringLiteral("") }) {
                for (const BoxReading& reading :
                    { readBox(form, box, empty, kTaxYear), readHeld(form, box, empty, kTaxYear) }) {
                    const std::string where = (form.key + u" "_s + box.column).toStdString();
                    ASSERT_TRUE(reading.ok()) << where;
                    EXPECT_TRUE(reading.value->isEmpty()) << where;
                    EXPECT_EQ(reading.value->isNull(), !text || empty.isNull()) << where;
                }
            }
        }
    }
}

} // namespace
