// A character no box holds reaches no table through an import: the characters drawn as nothing
// whatever their kind (the Hangul fillers, the Khmer inherent vowels, the Mongolian free variation
// selectors, the braille blank, the Khitan filler, the null notehead) are refused as invisible, and
// one newer than the program's character tables as one it cannot read, by a form's workbook as by
// last year's files, each row or record named with the character.
#include "FormImportSession.h"
#include "support/ImportWorkbook.h"

#include "forms/core/FormRegistry.h"
#include "import/LastYearFiles.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;

namespace {

struct Unseen {
    char32_t code;
    const char16_t* named;
};
const Unseen unseen[] = {
    { 0x115F, u"an invisible character U+115F" }, { 0x1160, u"an invisible character U+1160" },
    { 0x17B4, u"an invisible character U+17B4" }, { 0x17B5, u"an invisible character U+17B5" },
    { 0x3164, u"an invisible character U+3164" }, { 0xFFA0, u"an invisible character U+FFA0" },
    // Ignorable by Unicode though combining marks by their kind (the Mongolian free variation
    // selectors), and the blanks drawn as nothing Unicode does not call ignorable.
    { 0x180B, u"an invisible character U+180B" }, { 0x180C, u"an invisible character U+180C" },
    { 0x180D, u"an invisible character U+180D" }, { 0x180F, u"an invisible character U+180F" },
    { 0x16FE4, u"an invisible character U+16FE4" }, { 0x2800, u"an invisible character U+2800" },
    { 0x1D159, u"an invisible character U+1D159" },
    { 0x1FAE8, u"a character this program cannot read (U+1FAE8)" }, // an emoji newer than the tables
};

QString withCharacter(const QString& before, char32_t code)
{
    return before + QString::fromUcs4(&code, 1);
}

class UnseenCharacterImport : public vexa::test::FormImportSession { };

TEST_F(UnseenCharacterImport, AFormsWorkbookRowHoldingOneIsListedAndLeftOut)
{
    ASSERT_EQ(QChar::category(char32_t(0x1FAE8)), QChar::Other_NotAssigned)
        << "the tables know U+1FAE8: name an emoji newer than them above";
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"1099MISC"_s);
    QList<SheetRow> rows;
    QStringList expected;
    int n = 0;
    for (const Unseen& u : unseen) {
        ++n;
        const QString tin = u"809-72-%1"_s.arg(n, 4, 10, QLatin1Char('0'));
        const QString last = withCharacter(u"Lee"_s, u.code);
        rows << SheetRow { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, last }, { u"TIN"_s, tin },
            { u"BOX7"_s, 10.0 } };
        expected << u"%1|%2|Holds %3: Last Name"_s.arg(tin, last, QString::fromUtf16(u.named));
    }
    rows << SheetRow { { u"FIRSTNAME"_s, u"Ona"_s }, { u"LASTNAME"_s, u"Clean \u3131\uFFA1"_s },
        { u"TIN"_s, u"809-72-0099"_s }, { u"ADDR_LN1"_s, u"1 Elm St"_s }, { u"CITY"_s, u"Ames"_s },
        { u"STATE"_s, u"IA"_s }, { u"ZIP"_s, u"50010"_s }, { u"BOX7"_s, 10.0 } };
    importSheet(u"1099MISC"_s, QString::fromUtf8(form.appendGroup.entry), ImportMode::Overwrite, rows);
    EXPECT_EQ(errorList(1, form.appendRules.fileType(form.key)), expected);
    EXPECT_EQ(vexa::test::rowsOf(handle(), u"SELECT R_LNAME FROM [1099MISC] WHERE COMPFEDID = 1"_s),
        QStringList { u"Clean \u3131\uFFA1"_s });
}

TEST(UnseenCharacterLastYear, ARecordHoldingOneIsLeftOutWithANote)
{
    for (const Unseen& u : unseen) {
        // As a reference: the file's bytes are the code page's, which has no such character.
        const QByteArray reference = "&#x" + QByteArray::number(uint(u.code), 16) + ";";
        const vexa::import::LastYearFile file
            = vexa::import::parseLastYearFile("<Recipients><Recipient><SSN>1</SSN><LastName>Lee" + reference
                    + "</LastName></Recipient><Recipient><SSN>2</SSN></Recipient></Recipients>",
                {});
        const std::string where = QString::number(uint(u.code), 16).toStdString();
        ASSERT_TRUE(file.ok) << where << ": " << file.why.toStdString();
        EXPECT_EQ(file.records.size(), 1) << where;
        EXPECT_EQ(file.notes,
            QStringList {
                u"Record 1 (Recipient) was left out: its LastName holds %1, which no box can hold."_s.arg(
                    QString::fromUtf16(u.named)) })
            << where;
    }
}

} // namespace
