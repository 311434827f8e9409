// The staged row of one form, its fix-ups and its check, as pure functions over values.
#include "efile/ExportRows.h"

#include "forms/core/BoxReaders.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace Qt::StringLiterals;
using namespace modEfile;

namespace {

using Stored = QMap<QString, QVariant>;

// The row staged from a form's stored values, read as the export reads a record.
ExportRow staged(const QString& key, const Stored& stored)
{
    const ExportPlan* plan = exportPlan(key);
    return stageRow(*plan, asTyped(*plan, [&](const QString& column) { return stored.value(column); }));
}

// A 1099-MISC row with a complete recipient, before fix-ups.
// The States table, as far as these rows go.
bool knownState(const QString& code)
{
    return code == u"OR"_s || code == u"IA"_s;
}

// A payer with a whole address in the United States, as his record and his forms give it.
void setPayer(ExportRow& row)
{
    for (const auto& [column, value] : { std::pair { u"PADDRESS1"_s, u"4 Main St"_s },
             { u"PCITY"_s, u"Salem"_s }, { u"PSTATE"_s, u"OR"_s }, { u"PZIP"_s, u"97302"_s } })
        row.set(column, value);
}

ExportRow miscRow(const QMap<QString, QString>& values = {})
{
    ExportRow row = staged(u"1099MISC"_s, {});
    setPayer(row);
    for (const auto& [column, value] :
        { std::pair { u"RNAME1"_s, u"Ann Lee"_s }, { u"RADDRESS1"_s, u"1 Elm St"_s },
            { u"RCITY"_s, u"Salem"_s }, { u"RSTATE"_s, u"OR"_s }, { u"RZIP"_s, u"97301"_s } })
        row.set(column, value);
    for (auto it = values.begin(); it != values.end(); ++it)
        row.set(it.key(), it.value());
    return row;
}

TEST(ExportPlan, EveryKeyNamesEachColumnOfItsTableOnce)
{
    ASSERT_EQ(exportKeys().size(), 10);
    for (const QString& key : exportKeys()) {
        const ExportPlan* plan = exportPlan(key);
        ASSERT_NE(plan, nullptr) << qPrintable(key);
        EXPECT_TRUE(plan->drift.isEmpty()) << qPrintable(key) << qPrintable(plan->drift.join(u", "_s));
        EXPECT_EQ(plan->sources.size(), plan->layout->columns.size()) << qPrintable(key);
        for (const QString& mark : plan->marks)
            EXPECT_GE(plan->index(mark), 0) << qPrintable(key) << qPrintable(mark);
    }
    EXPECT_EQ(exportPlan(u"1099A"_s), nullptr);
}

// Staging copies form columns through the print rule, joins the parts that hold text with single
// spaces (a NULL part as empty, no part's blanks kept), and writes the W-2's blanks as one space.
TEST(ExportRows, StagingBuildsTheRowFromTheStoredForm)
{
    const ExportRow misc = staged(u"1099MISC"_s,
        { { u"FEDERALID"_s, u"04-5550117"_s }, { u"P_NAME"_s, u"Joe\"s Diner"_s },
            { u"P_NAME2"_s, QVariant() }, { u"R_FNAME"_s, u"Ann"_s }, { u"R_MNAME"_s, u""_s },
            { u"R_LNAME"_s, u"O\"Hara"_s }, { u"R_SUFFIX"_s, QVariant() }, { u"RENTS"_s, u"1,200.00"_s },
            { u"R_ADDR"_s, u"12 \"Main\" St"_s } });
    EXPECT_EQ(misc.value(u"FormType"_s), u"1099-MISC");
    EXPECT_EQ(misc.value(u"PNAME"_s), u"Joe's Diner"); // no second line: no trailing blank
    EXPECT_EQ(misc.value(u"RNAME1"_s), u"Ann O'Hara"); // no middle initial: one blank
    EXPECT_EQ(misc.value(u"RADDRESS1"_s), u"12 'Main' St");
    EXPECT_EQ(misc.value(u"RBOX1"_s), u"1,200.00");
    EXPECT_EQ(misc.value(u"PCITY"_s), u"");

    const ExportRow w2 = staged(u"W2"_s,
        { { u"EE_FNAME"_s, u"Avery"_s }, { u"EE_MNAME"_s, u""_s }, { u"EE_LNAME"_s, u"Hollister"_s },
            { u"EE_SUFFIX"_s, u""_s } });
    EXPECT_EQ(w2.value(u"RNAME1"_s), u"Avery");
    EXPECT_EQ(w2.value(u"RNAME2"_s), u"Hollister");
    EXPECT_EQ(w2.value(u"RCITY"_s), u" ");
    EXPECT_EQ(w2.value(u"FINALYEAR"_s), u"FALSE");
    EXPECT_EQ(w2.value(u"FormType"_s), u"W-2");
    // What no step fills stays empty on the W-2 as on the others.
    for (const QString& column : { u"PPHONEEXT"_s, u"REMAIL"_s, u"RPHONE"_s, u"RPHONEEXT"_s }) {
        EXPECT_EQ(w2.value(column), u"") << qPrintable(column);
        EXPECT_EQ(misc.value(column), u"") << qPrintable(column);
    }
}

// A stored text is read as the characters its bytes hold. Bytes of no character, which another tool
// may have written, never read as a character that could pass: half of a surrogate pair stays that
// half, any other such byte reads as U+FFFF, and the check names either.
TEST(ExportRows, AStoredTextIsReadAsItsBytesHoldIt)
{
    const QChar none(char16_t(0xFFFF));
    const struct {
        const char* hex;
        QString text;
        bool named;
    } cases[] = {
        { "3132204d61696e205374", u"12 Main St"_s, false }, { "4a6f73c3a9", u"Jos\u00e9"_s, false },
        { "efbfbd", QString(QChar(0xFFFD)), false }, // a stored replacement character is one
        { "f09f9880", QString::fromUcs4(U"\U0001F600"), false },
        { "41eda08042", u"A"_s + QChar(0xD800) + u"B"_s, true }, { "edb080", QString(QChar(0xDC00)), true },
        { "eda0bdedb880", QString::fromUcs4(U"\U0001F600"), false }, // both halves, each on its own
        { "61ff62", u"a"_s + none + u"b"_s, true }, { "c3", QString(none), true }, // cut short
        { "c0af", QString(none) + none, true }, // longer than its character needs
        { "efbbbf5472757374", QChar(0xFEFF) + u"Trust"_s, false }, // an opening U+FEFF kept
    };
    for (const auto& c : cases) {
        const QString text = storedText(QByteArray::fromHex(c.hex));
        EXPECT_EQ(text, c.text) << c.hex;
        EXPECT_EQ(vexa::forms::BoxReader::hasNoncharacter(text), c.named) << c.hex;
    }
}

// The proof forms' rows as the upload sheet takes them: the sheet's form type, the party columns
// of each form's own prefixes (the 1099-C gives no recipient address), the boxes by their export
// numbers (the 1098-T's box 4 is its BOX3 column), apostrophes restored, the marks as stored.
TEST(ExportRows, TheProofFormsRows)
{
    const struct {
        const char16_t* key;
        Stored stored;
        QMap<QString, QString> row;
    } cases[] {
        { u"1099C",
            { { u"FEDERALID"_s, u"42-5550101"_s }, { u"C_NAME"_s, u"Prairie Bank"_s },
                { u"C_NAME2"_s, u""_s }, { u"D_SSN"_s, u"807-11-0808"_s }, { u"D_FNAME"_s, u"Ana"_s },
                { u"D_MNAME"_s, u""_s }, { u"D_LNAME"_s, u"O\"Neal"_s }, { u"D_SUFFIX"_s, u""_s },
                { u"D_ADDR"_s, u"1 Elm"_s }, { u"TXTDATE"_s, u"01/02/2013"_s },
                { u"DEBTAMT"_s, u"1000.00"_s }, { u"INTEREST"_s, u"999.99"_s },
                { u"DESC1"_s, u"Loan O\"Neal"_s }, { u"DESC2"_s, u"Motors"_s }, { u"YESCHK"_s, u"X"_s },
                { u"BOX6"_s, u"F"_s }, { u"ACCT_NO"_s, u"C-1"_s } },
            { { u"FormType"_s, u"1099-C"_s }, { u"PFIN"_s, u"42-5550101"_s },
                { u"PNAME"_s, u"Prairie Bank"_s }, { u"RFIN"_s, u"807-11-0808"_s },
                { u"RNAME1"_s, u"Ana O'Neal"_s }, { u"RADDRESS1"_s, u""_s }, { u"RBOX1"_s, u"01/02/2013"_s },
                { u"RBOX2"_s, u"1000.00"_s }, { u"RBOX3"_s, u"999.99"_s },
                { u"RBOX4"_s, u"Loan O'Neal Motors"_s }, { u"RBOX5"_s, u"X"_s }, { u"RBOX6"_s, u"F"_s },
                { u"RBOX7"_s, u""_s }, { u"RACCT"_s, u"C-1"_s } } },
        { u"1098T",
            { { u"FEDERALID"_s, u"42-5550202"_s }, { u"P_NAME"_s, u"State College"_s },
                { u"P_NAME2"_s, u""_s }, { u"R_SSN"_s, u"808-21-0909"_s }, { u"R_FNAME"_s, u"Dana"_s },
                { u"R_MNAME"_s, u"J"_s }, { u"R_LNAME"_s, u"Colewood"_s }, { u"R_SUFFIX"_s, u""_s },
                { u"R_ADDR"_s, u"9 Oak"_s }, { u"TUITION"_s, u"4500.00"_s }, { u"METHOD2006"_s, u"X"_s },
                { u"BOX3"_s, u"12.00"_s }, { u"Grants"_s, u"1000.00"_s }, { u"BOX5"_s, u"200.00"_s },
                { u"BOX6"_s, u"X"_s }, { u"HALFTIME"_s, u"X"_s }, { u"ACCT_NO"_s, u"S-100"_s } },
            { { u"FormType"_s, u"1098-T"_s }, { u"PNAME"_s, u"State College"_s },
                { u"RFIN"_s, u"808-21-0909"_s }, { u"RNAME1"_s, u"Dana J Colewood"_s },
                { u"RADDRESS1"_s, u"9 Oak"_s }, { u"RBOX1"_s, u"4500.00"_s }, { u"RBOX2"_s, u""_s },
                { u"RBOX3"_s, u"X"_s }, { u"RBOX4"_s, u"12.00"_s }, { u"RBOX5"_s, u"1000.00"_s },
                { u"RBOX6"_s, u"200.00"_s }, { u"RBOX7"_s, u"X"_s }, { u"RBOX8"_s, u"X"_s },
                { u"RBOX9"_s, u""_s }, { u"RBOX10"_s, u""_s }, { u"RACCT"_s, u"S-100"_s } } },
    };
    for (const auto& c : cases) {
        const ExportRow row = staged(QString::fromUtf16(c.key), c.stored);
        for (auto it = c.row.begin(); it != c.row.end(); ++it)
            EXPECT_EQ(row.value(it.key()), it.value())
                << qPrintable(QString::fromUtf16(c.key)) << " " << qPrintable(it.key());
    }
}

TEST(ExportRows, NamesAreJoinedWithSingleBlanksAndTheUploadHoldsNoControlCharacter)
{
    const struct {
        QStringList parts;
        const char16_t* joined;
    } joins[] = {
        { { u"Lena"_s, u""_s, u"Park"_s }, u"Lena Park" },
        { { u"Lena"_s, u" "_s, u" Park "_s, QString() }, u"Lena Park" },
        { { u"Demo Cabinet Works Inc"_s, u""_s }, u"Demo Cabinet Works Inc" },
        { { u""_s, u""_s }, u"" },
        { { u"Ann"_s, u"J"_s, u"O'Hara"_s, u"Jr"_s }, u"Ann J O'Hara Jr" },
    };
    for (const auto& j : joins)
        EXPECT_EQ(joinedParts(j.parts), QString::fromUtf16(j.joined)) << qPrintable(j.parts.join(u'|'));
    const struct {
        const char16_t* stored;
        const char16_t* uploaded;
    } texts[] = {
        { u"12 Main St", u"12 Main St" },
        { u"12 Main St\r\nApt 2", u"12 Main St Apt 2" },
        { u"Lena\tPark", u"Lena Park" },
        { u"a\x01\x02"
          u"b",
            u"a b" },
        { u"line\u2028break", u"line break" },
    };
    for (const auto& t : texts) {
        const QString uploaded = uploadText(QString::fromUtf16(t.stored));
        EXPECT_EQ(uploaded, QString::fromUtf16(t.uploaded));
        EXPECT_FALSE(vexa::forms::BoxReader::hasControl(uploaded));
    }
}

TEST(ExportRows, KindsComeFromTheLastMarkedW3Column)
{
    using W3 = std::optional<QHash<QString, QString>>;
    struct Case {
        W3 w3;
        const char16_t* payer;
        const char16_t* employer;
    };
    const Case cases[] = {
        { std::nullopt, u"941 (Regular)", u"None Apply" },
        { QHash<QString, QString> {}, u"941 (Regular)", u"None Apply" },
        { QHash<QString, QString> { { u"941_CHKBX"_s, u"X"_s }, { u"944_CHKBX"_s, u"X"_s } }, u"944 (Annual)",
            u"None Apply" },
        { QHash<QString, QString> { { u"943_CHKBX"_s, u"X"_s }, { u"941_CHKBX"_s, u"X"_s } },
            u"941 (Regular)", u"None Apply" },
        { QHash<QString, QString> {
              { u"MIL_CHKBX"_s, u"x"_s }, { u"NONEAPPLY"_s, u"X"_s }, { u"FederalGovt"_s, u"X"_s } },
            u"941 (Regular)", u"Federal/Govt" },
        { QHash<QString, QString> { { u"MDGVT_CHKBX"_s, u"X"_s }, { u"501cNonGovt"_s, u"X"_s } },
            u"Medicare Government Emp.", u"501c Non-Govt" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(payerKind(c.w3), QString::fromUtf16(c.payer));
        EXPECT_EQ(employerKind(c.w3), QString::fromUtf16(c.employer));
    }
}

// Each case: the row's values before the fix-ups (over a complete 1099-MISC row), what completes it,
// and the values after.
TEST(ExportRows, FixUpsCompleteAndCleanTheRow)
{
    using Values = QMap<QString, QString>;
    const PayerDetails payer { u"Springfield"_s, u"IL"_s, u"62704-1234"_s, u"(217) 555-0134"_s, {} };
    struct Case {
        const char* what;
        Values before;
        Completion completion;
        Values after;
    };
    const Case cases[] = {
        { "payer details and telephone", {}, { payer, std::nullopt, std::nullopt },
            { { u"PCITY"_s, u"Springfield"_s }, { u"PSTATE"_s, u"IL"_s }, { u"PZIP"_s, u"62704"_s },
                { u"PPHONE"_s, u"217-555-0134"_s } } },
        { "no payer record keeps the staged values", { { u"PPHONE"_s, u"n/a"_s } }, {},
            { { u"PCITY"_s, u"Salem"_s }, { u"PPHONE"_s, u""_s } } },
        { "recipient record replaces the address", {},
            { std::nullopt,
                RecipientDetails {
                    u" 9 O'Neil Rd "_s, u"Apt 2"_s, u" St. Paul* "_s, u"MN"_s, u"55101-0001"_s },
                std::nullopt },
            { { u"RADDRESS1"_s, u"9 O'Neil Rd"_s }, { u"RADDRESS2"_s, u"Apt 2"_s },
                { u"RCITY"_s, u" St. Paul "_s }, { u"RSTATE"_s, u"MN"_s }, { u"RZIP"_s, u"55101"_s } } },
        { "line 2 moves up to a line 1 of dropped characters",
            { { u"RADDRESS1"_s, u" #$ "_s }, { u"RADDRESS2"_s, u"PO Box 4"_s } }, {},
            { { u"RADDRESS1"_s, u"PO Box 4"_s }, { u"RADDRESS2"_s, u""_s } } },
        { "a space before a dropped end character stays", { { u"RNAME2"_s, u" Shop #"_s } }, {},
            { { u"RNAME2"_s, u"Shop "_s } } },
        { "marks", { { u"RTIN2"_s, u"X"_s }, { u"RBOX9"_s, u""_s } }, {},
            { { u"RTIN2"_s, u"TRUE"_s }, { u"RBOX9"_s, u"FALSE"_s } } },
        { "another mark value stays", { { u"RBOX9"_s, u"Y"_s } }, {}, { { u"RBOX9"_s, u"Y"_s } } },
        { "empty first name line takes the second", { { u"RNAME1"_s, u""_s }, { u"RNAME2"_s, u"Oak LLC"_s } },
            {}, { { u"RNAME1"_s, u"Oak LLC"_s }, { u"RNAME2"_s, u""_s } } },
        { "equal name lines drop the second",
            { { u"RNAME1"_s, u"Oak LLC"_s }, { u"RNAME2"_s, u"OAK llc"_s } }, {},
            { { u"RNAME1"_s, u"Oak LLC"_s }, { u"RNAME2"_s, u""_s } } },
        { "telephone without digits becomes empty", { { u"RPHONE"_s, u"none"_s } }, {},
            { { u"RPHONE"_s, u""_s } } },
        { "telephone in any punctuation", { { u"RPHONE"_s, u"515.555.0147"_s } }, {},
            { { u"RPHONE"_s, u"515-555-0147"_s } } },
    };
    for (const Case& c : cases) {
        ExportRow row = miscRow(c.before);
        fixUp(row, c.completion);
        for (auto it = c.after.begin(); it != c.after.end(); ++it)
            EXPECT_EQ(row.value(it.key()), it.value()) << c.what << " " << qPrintable(it.key());
    }
}

// Every form type files the texts of its payer and its recipient as typed: the storage's double quote
// for an apostrophe is turned back wherever the record holds one, the form's own columns, the payer's
// city and the recipient's street and city from their records, and a twin's name, so no column of the
// upload sheet shows the storage's mark. A column stored as typed (an account number) keeps what it
// holds, a double quote included.
TEST(ExportRows, EveryFormTypeFilesThePartiesTextsAsTyped)
{
    for (const QString& key : exportKeys()) {
        SCOPED_TRACE(key.toStdString());
        const ExportPlan& plan = *exportPlan(key);
        const vexa::forms::FormDescriptor& form = *plan.form;
        Stored stored { { u"C_FOUND"_s, 1 }, { u"C_CITY"_s, u"O\"Fallon"_s }, { u"C_STATE"_s, u"MO"_s },
            { u"C_ZIP"_s, u"63366"_s }, { u"R_FOUND"_s, 1 }, { u"R_ADDRESS1"_s, u"9 O\"Neil Rd"_s },
            { u"R_ADDRESS2"_s, u"Hawk\"s Yard"_s }, { u"R_CITY"_s, u"Lee\"s Summit"_s },
            { u"R_STATE"_s, u"MO"_s }, { u"R_ZIP"_s, u"64063"_s }, { u"R_TWIN_ID"_s, 4 },
            { u"R_TWIN"_s, u"Ann O\"Hara"_s } };
        // Every form column stored by the apostrophe rule holds a text with one, as its save keeps it.
        for (const QString& column : plan.formColumns())
            if (form.restoresApostrophes(column))
                stored.insert(column, u"Chimney Sweep\"s"_s);
        if (!form.party.account.isEmpty())
            stored.insert(form.party.account, u"A\"1"_s);
        const ExportRow row = stageRecord(plan, [&](const QString& column) { return stored.value(column); });

        EXPECT_EQ(row.value(u"PCITY"_s), u"O'Fallon");
        EXPECT_EQ(row.value(u"RCITY"_s), u"Lee's Summit");
        EXPECT_TRUE(row.value(u"PNAME"_s).startsWith(u"Chimney Sweep's"_s))
            << qPrintable(row.value(u"PNAME"_s));
        EXPECT_EQ(row.value(u"PADDRESS1"_s), u"Chimney Sweep's");
        EXPECT_TRUE(row.value(u"RNAME1"_s).startsWith(u"Chimney Sweep's"_s))
            << qPrintable(row.value(u"RNAME1"_s));
        // The W-2 files the street its form holds; the others the recipient's record.
        EXPECT_EQ(row.value(u"RADDRESS1"_s), plan.w2 ? u"Chimney Sweep's"_s : u"9 O'Neil Rd"_s);
        EXPECT_EQ(row.value(u"RADDRESS2"_s), plan.w2 ? u"Chimney Sweep's"_s : u"Hawk's Yard"_s);
        EXPECT_EQ(row.twin, u"Ann O'Hara"_s);
        EXPECT_TRUE(rowFault(row, knownState).value_or(QString()).contains(u"(Ann O'Hara)"_s));
        for (qsizetype i = 0; i < row.values.size(); ++i) {
            const QString column = QLatin1String(plan.layout->columns[size_t(i)].name);
            if (column == u"RACCT") {
                EXPECT_EQ(row.values[i], u"A\"1");
            } else {
                EXPECT_FALSE(row.values[i].contains(u'"'))
                    << qPrintable(column) << ": " << qPrintable(row.values[i]);
            }
        }
    }
}

TEST(ExportRows, FormRulesOfTheFixUps)
{
    // The W-2 keeps its name split and its one-space blanks, and takes its kinds from the W-3.
    ExportRow w2 = staged(u"W2"_s,
        { { u"EE_FNAME"_s, u""_s }, { u"EE_MNAME"_s, u""_s }, { u"EE_LNAME"_s, u"Lee"_s },
            { u"EE_SUFFIX"_s, u""_s }, { u"EE_ADDR1"_s, u"9 Elm"_s }, { u"STAT_EE"_s, u"X"_s },
            { u"E_ADDRLN1"_s, u"4 Main St"_s } });
    fixUp(w2,
        { PayerDetails { u"Salem"_s, u"OR"_s, u"97302"_s, {}, {} }, std::nullopt,
            QHash<QString, QString> { { u"944_CHKBX"_s, u"X"_s } } });
    EXPECT_EQ(w2.value(u"RNAME1"_s), u"");
    EXPECT_EQ(w2.value(u"RNAME2"_s), u"Lee");
    EXPECT_EQ(w2.value(u"RCITY"_s), u" ");
    EXPECT_EQ(w2.value(u"RBOX13A"_s), u"TRUE");
    EXPECT_EQ(w2.value(u"RBOX13B"_s), u"FALSE");
    EXPECT_EQ(w2.value(u"PTYPE"_s), u"944 (Annual)");
    EXPECT_EQ(w2.value(u"PKIND"_s), u"None Apply");
    EXPECT_FALSE(rowFault(w2, knownState)) << "the blanks of one space count as filled";

    // The W-2 takes only city, state and ZIP from the recipient record.
    fixUp(w2,
        { std::nullopt, RecipientDetails { u"x"_s, u"y"_s, u"Ames"_s, u"IA"_s, u"50010"_s }, std::nullopt });
    EXPECT_EQ(w2.value(u"RADDRESS1"_s), u"9 Elm");
    EXPECT_EQ(w2.value(u"RCITY"_s), u"Ames");

    // A long description is never cut: the check names it, as the screen's note does, at the 39
    // characters the e-file takes; 39 pass.
    for (const auto& [key, column, note, box] :
        { std::tuple { u"1099C"_s, u"RBOX4"_s, u"DESC1"_s, u"Box 4"_s },
            std::tuple { u"1099S"_s, u"RBOX3"_s, u"TXT_NOTE1"_s, u"Box 3"_s } }) {
        for (const int length : { 39, 40, 50 }) {
            const QString description = QString(length, u'd');
            ExportRow row = staged(key, { { note, description } });
            setPayer(row);
            for (const auto& [line, value] : { std::pair { u"RADDRESS1"_s, u"1 Elm"_s },
                     { u"RCITY"_s, u"Ames"_s }, { u"RSTATE"_s, u"IA"_s }, { u"RZIP"_s, u"50010"_s } })
                row.set(line, value);
            fixUp(row, {});
            EXPECT_EQ(row.value(column), description) << qPrintable(key);
            const std::optional<QString> fault = rowFault(row, knownState);
            if (length <= 39)
                EXPECT_FALSE(fault) << qPrintable(key) << " " << qPrintable(fault.value_or(QString()));
            else
                EXPECT_EQ(fault, box + u" longer than 39 characters: too long to e-file"_s)
                    << qPrintable(key);
        }
    }
    // The 1099-S joins its first three note lines only; the 1099-C stages no address line.
    const ExportRow s = staged(u"1099S"_s,
        { { u"TXT_NOTE1"_s, u"a"_s }, { u"TXT_NOTE2"_s, u"b"_s }, { u"TXT_NOTE3"_s, u"c"_s },
            { u"TXT_NOTE4"_s, u"d"_s } });
    EXPECT_EQ(s.value(u"RBOX3"_s), u"a b c");
    EXPECT_EQ(staged(u"1099C"_s, { { u"D_ADDR"_s, u"1 Elm"_s } }).value(u"RADDRESS1"_s), u"");
}

// A form whose own address is part of one (printed so, filed with the record's) is named; a whole one,
// none at all and a line of commas beside no street pass. A fault of the filed address comes first.
TEST(ExportRows, AFormsOwnAddressInPartIsNamed)
{
    struct Case {
        QStringList street;
        const char16_t* cityLine;
        const char16_t* fault;
    };
    const Case cases[] = {
        { { u"640 Demo Street"_s }, u"Rochester, IL 62563", u"" },
        { { u""_s }, u"", u"" },
        { { u" "_s, u""_s }, u",", u"" },
        { { u"640 Demo Street"_s }, u"",
            u"Missing City, State, and ZIP code on the form (its street is there)" },
        { { u"640 Demo Street"_s }, u" , ",
            u"Missing City, State, and ZIP code on the form (its street is there)" },
        { { u""_s, u"Apt 4B"_s }, u"",
            u"Missing City, State, and ZIP code on the form (its street is there)" },
        { { u""_s, u""_s }, u"Chatham, IL 62629", u"Missing Address on the form (its city line is there)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formAddressFault(c.street, QString::fromUtf16(c.cityLine)), QString::fromUtf16(c.fault))
            << c.street.join(u'|').toStdString() << " / " << QString::fromUtf16(c.cityLine).toStdString();
    ExportRow row = miscRow({});
    row.formAddress = formAddressFault({ u"640 Demo Street"_s }, QString());
    EXPECT_EQ(rowFault(row, knownState), row.formAddress);
    row.set(u"RADDRESS1"_s, QString());
    EXPECT_EQ(rowFault(row, knownState), u"Missing Address"_s);
}

TEST(ExportRows, TheFirstFaultOfARowIsReported)
{
    using Values = QMap<QString, QString>;
    struct Case {
        Values values;
        std::optional<QString> fault;
    };
    const Case cases[] = {
        { {}, std::nullopt },
        { { { u"RADDRESS1"_s, u""_s }, { u"RCITY"_s, u""_s } }, u"Missing Address"_s },
        { { { u"RCITY"_s, u""_s }, { u"RSTATE"_s, u""_s }, { u"RZIP"_s, u""_s } },
            u"Missing City, State, and ZIP code"_s },
        { { { u"RSTATE"_s, u""_s }, { u"RZIP"_s, u""_s } }, u"State and ZIP code missing/wrong format"_s },
        { { { u"RZIP"_s, u""_s } }, u"Missing ZIP Code"_s },
        { { { u"RCITY"_s, u""_s }, { u"RZIP"_s, u""_s } }, std::nullopt }, // a state alone passes
        { { { u"RSTATE"_s, u""_s } }, std::nullopt }, // city and ZIP without state pass
        { { { u"RCITY"_s, u" "_s }, { u"RSTATE"_s, u""_s }, { u"RZIP"_s, u""_s } },
            u"State and ZIP code missing/wrong format"_s },
        { { { u"RNAME1"_s, QString(41, u'n') } },
            u"Recipient name longer than 40 characters: too long to e-file"_s },
        // A width is named by the box's words, never by the column.
        { { { u"PADDRESS1"_s, QString(41, u'a') } },
            u"Payer street address longer than 40 characters: too long to e-file"_s },
        { { { u"PCITY"_s, QString(41, u'c') } },
            u"Payer city longer than 40 characters: too long to e-file"_s },
        // A box without a number by its caption.
        { { { u"RACCT"_s, QString(21, u'7') } },
            u"Account no. (see instructions) longer than 20 characters: too long to e-file"_s },
        { { { u"RBOX1"_s, QString(17, u'9') }, { u"RADDRESS1"_s, u""_s } }, u"Missing Address"_s },
        // A state or ZIP code the recipient window refuses.
        { { { u"RSTATE"_s, u"XX"_s } }, u"State wrong format"_s },
        { { { u"RSTATE"_s, u"or"_s } }, u"State wrong format"_s },
        { { { u"RZIP"_s, u"+cmd"_s } }, u"ZIP code wrong format"_s },
        { { { u"RZIP"_s, u"9730"_s } }, u"ZIP code wrong format"_s },
    };
    for (const Case& c : cases) {
        const ExportRow row = miscRow(c.values);
        EXPECT_EQ(rowFault(row, knownState), c.fault) << c.values.keys().join(u',').toStdString();
    }
}

// A payer abroad files his forms on paper, as a recipient abroad does; one whose street, city, state or
// ZIP code is missing (a blank counts as missing), or whose state the payer window would refuse, is
// named until his address is whole. Every form type alike; a whole address in the United States passes.
TEST(ExportRows, APayerWithoutAWholeAddressInTheUnitedStatesIsNamed)
{
    const struct {
        const char* what;
        QString column, value, country;
        const char16_t* fault;
    } cases[] = {
        { "whole", {}, {}, {}, nullptr },
        { "United States by its code", {}, {}, u"US"_s, nullptr },
        { "Canada", {}, {}, u"CA"_s, u"Payer has a foreign address: these forms are filed on paper" },
        { "abroad with a state left", u"PSTATE"_s, u"OR"_s, u"MX"_s,
            u"Payer has a foreign address: these forms are filed on paper" },
        { "abroad, no state or ZIP", u"PZIP"_s, u""_s, u"FR"_s,
            u"Payer has a foreign address: these forms are filed on paper" },
        { "no street", u"PADDRESS1"_s, u""_s, {},
            u"Payer's street address missing: complete the payer's address" },
        { "no city", u"PCITY"_s, u""_s, {}, u"Payer's city missing: complete the payer's address" },
        { "no state", u"PSTATE"_s, u""_s, {}, u"Payer's state missing: complete the payer's address" },
        { "a blank state", u"PSTATE"_s, u" "_s, {}, u"Payer's state missing: complete the payer's address" },
        { "no ZIP", u"PZIP"_s, u""_s, {}, u"Payer's ZIP code missing: complete the payer's address" },
        { "a blank ZIP", u"PZIP"_s, u" "_s, {}, u"Payer's ZIP code missing: complete the payer's address" },
        { "unknown state", u"PSTATE"_s, u"XX"_s, {}, u"Payer state wrong format" },
    };
    for (const QString& key : exportKeys()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(key.toStdString() + ", " + c.what);
            ExportRow row = staged(key, {});
            fixUp(row,
                { PayerDetails { u"Salem"_s, u"OR"_s, u"97302"_s, u"5035550100"_s, c.country },
                    RecipientDetails { u"1 Elm St"_s, {}, u"Salem"_s, u"OR"_s, u"97301"_s }, std::nullopt });
            row.set(u"PADDRESS1"_s, u"4 Main St"_s);
            row.set(u"RADDRESS1"_s, u"1 Elm St"_s); // the W-2 keeps the street of its own row
            if (!c.column.isEmpty())
                row.set(c.column, c.value);
            EXPECT_EQ(rowFault(row, knownState),
                c.fault ? std::optional<QString>(QString::fromUtf16(c.fault)) : std::nullopt);
        }
    }
}

// A form that takes an SSN only files its recipient by one: a TIN of another shape, such as an EIN an
// earlier version stored, is named as a payer abroad is, so the form is mended before it is filed.
// Every other form files an SSN or an EIN alike.
TEST(ExportRows, ATinNotInTheSsnsShapeIsNamedOnAFormThatTakesAnSsnOnly)
{
    int ssnOnly = 0;
    for (const QString& key : exportKeys()) {
        const vexa::forms::FormDescriptor& form = *exportPlan(key)->form;
        ssnOnly += form.takesSsnOnly() ? 1 : 0;
        const struct {
            QString tin;
            bool ssnShape;
        } cases[] = { { u"412-55-6701"_s, true }, { u"41-2556701"_s, false }, { u"412556701"_s, false },
            { u"4125-56-701"_s, false } };
        for (const auto& c : cases) {
            SCOPED_TRACE(key.toStdString() + ", " + c.tin.toStdString());
            ExportRow row = staged(key, {});
            fixUp(row,
                { PayerDetails { u"Salem"_s, u"OR"_s, u"97302"_s, u"5035550100"_s, {} },
                    RecipientDetails { u"1 Elm St"_s, {}, u"Salem"_s, u"OR"_s, u"97301"_s }, std::nullopt });
            row.set(u"PADDRESS1"_s, u"4 Main St"_s);
            row.set(u"RADDRESS1"_s, u"1 Elm St"_s);
            row.set(u"RFIN"_s, c.tin);
            const std::optional<QString> fault = rowFault(row, knownState);
            if (c.ssnShape || !form.takesSsnOnly()) {
                // Another form's own checks of the other shapes are not this one's.
                if (c.ssnShape || c.tin.size() == 10) {
                    EXPECT_EQ(fault, std::nullopt);
                }
                continue;
            }
            EXPECT_EQ(fault,
                u"Recipient's TIN is not an SSN (###-##-####): the %1 takes an SSN only"_s.arg(
                    form.shownName));
        }
    }
    EXPECT_GE(ssnOnly, 2) << "the W-2 and the 1098-T";
}

// A ZIP+4 is sent as its five digits; a stored ZIP code of another shape is named by the check, never
// cut into a five-digit one: the recipient's, and the payer's from his record, by one reader.
TEST(ExportRows, AZipCodeOfAnotherShapeIsNamedNotCut)
{
    const struct {
        QString column, stored, sent;
        bool refused;
    } cases[] = {
        { u"RZIP"_s, u"97301"_s, u"97301"_s, false }, { u"RZIP"_s, u"97301-1234"_s, u"97301"_s, false },
        { u"RZIP"_s, u"973011234"_s, u"973011234"_s, true }, { u"RZIP"_s, u"97301-"_s, u"97301-"_s, true },
        { u"RZIP"_s, u"97301-12345"_s, u"97301-12345"_s, true },
        { u"RZIP"_s, u"9730 1"_s, u"9730 1"_s, true }, { u"PZIP"_s, u"62704"_s, u"62704"_s, false },
        { u"PZIP"_s, u"62704-1234"_s, u"62704"_s, false }, { u"PZIP"_s, u"62704-"_s, u"62704-"_s, true },
        { u"PZIP"_s, u"627041234"_s, u"627041234"_s, true },
        { u"PZIP"_s, u"62704-12345"_s, u"62704-12345"_s, true }, // 11 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column.toStdString() + " " + c.stored.toStdString());
        ExportRow row = miscRow();
        const bool payer = c.column == u"PZIP"_s;
        if (payer)
            fixUp(row,
                { PayerDetails { u"Springfield"_s, u"OR"_s, c.stored, u"(217) 555-0100"_s, {} }, {}, {} });
        else {
            row.set(c.column, c.stored);
            fixUp(row, {});
        }
        EXPECT_EQ(row.value(c.column), c.sent);
        const QString named = payer ? u"Payer ZIP code wrong format"_s : u"ZIP code wrong format"_s;
        EXPECT_EQ(rowFault(row, knownState), c.refused ? std::optional<QString>(named) : std::nullopt);
    }
}

// Every export column is named in the user's words when it is too long: by its box, or by what it
// holds.
TEST(ExportRows, EveryColumnHasANameTheUserKnows)
{
    for (const QString& key : exportKeys()) {
        const ExportPlan& plan = *exportPlan(key);
        for (size_t i = 0; i < plan.layout->columns.size(); ++i) {
            const QString name = columnName(plan, i);
            EXPECT_FALSE(name.isEmpty()) << qPrintable(key) << " " << plan.layout->columns[i].name;
            EXPECT_NE(name, QLatin1String(plan.layout->columns[i].name)) << qPrintable(key);
        }
    }
    EXPECT_EQ(
        columnName(*exportPlan(u"W2"_s), size_t(exportPlan(u"W2"_s)->index(u"PZIP"_s))), u"Payer ZIP code");
}

// The 1099-C and 1099-S take recipient lines of 39 characters: a longer one, which their screens show
// whole, is refused as too long to e-file; the other forms take it.
TEST(ExportRows, ARecipientLineLongerThanTheFormsEfileTakesIsTooLong)
{
    const QString line39 = QString(39, u'a');
    const struct {
        QString column, value;
        const char16_t* fault;
    } lines[] = {
        { u"RADDRESS1"_s, line39, nullptr },
        { u"RADDRESS2"_s, u"Apt 4"_s, u"Street address longer than 39 characters: too long to e-file" },
        { u"RNAME2"_s, line39 + u'b', u"Second name line longer than 39 characters: too long to e-file" },
        { u"RCITY"_s, QString(30, u'c'),
            u"City, state and ZIP longer than 39 characters: too long to e-file" },
    };
    for (const QString& key : { u"1099C"_s, u"1099S"_s, u"1099MISC"_s }) {
        for (const auto& l : lines) {
            ExportRow row = staged(key, {});
            setPayer(row);
            for (const auto& [column, value] :
                { std::pair { u"RNAME1"_s, u"Ann Lee"_s }, { u"RADDRESS1"_s, line39 },
                    { u"RCITY"_s, u"Salem"_s }, { u"RSTATE"_s, u"OR"_s }, { u"RZIP"_s, u"97301"_s } })
                row.set(column, value);
            row.set(l.column, l.value);
            const bool limited = key != u"1099MISC"_s && l.fault;
            EXPECT_EQ(rowFault(row, knownState),
                limited ? std::optional<QString>(QString::fromUtf16(l.fault)) : std::nullopt)
                << qPrintable(key) << " " << qPrintable(l.column);
        }
    }
}

} // namespace

// A recipient's names checked as the exports will join and clean them: the joined first line of the
// 1099s, and the W-2's two lines (first and middle; last and suffix).
TEST(ExportRows, RecipientNamesThatNoExportTakesAreNamed)
{
    struct Case {
        RecipientName name;
        QStringList faults;
    };
    const Case cases[] = {
        { { u"Pat"_s, u"Q"_s, u"O'Neil"_s, u"Jr"_s, {} }, {} },
        // an empty middle name still takes its blank in the joined line: 18 + 2 + 20
        { { QString(18, u'F'), {}, QString(20, u'L'), {}, {} }, {} },
        { { QString(19, u'F'), u"Q"_s, QString(20, u'L'), {}, {} },
            { u"Recipient name longer than 40 characters"_s } },
        // characters the export drops do not count
        { { QString(18, u'F') + u"$#"_s, {}, QString(20, u'L'), {}, {} }, {} },
        // the W-2 sends the last name and the suffix as the second line
        { { u"Al"_s, {}, QString(40, u'L'), u"III"_s, {} },
            { u"Employee last name and suffix longer than 40 characters"_s,
                u"Recipient name longer than 40 characters"_s } },
    };
    for (const Case& c : cases) {
        QStringList faults = recipientNameFaults(c.name);
        faults.sort();
        EXPECT_EQ(faults, c.faults) << qPrintable(
            c.name.first + u'|' + c.name.middle + u'|' + c.name.last + u'|' + c.name.suffix);
    }
}

namespace {

// Of every exportable form, each form column with a character no workbook can hold (a noncharacter,
// half a surrogate pair) or one it would hold unseen (an invisible one: a zero-width space, a direction
// mark, a soft hyphen, a variation selector, a Hangul filler, a Khmer vowel, a Mongolian free variation
// selector, the braille blank): the check names it (by its box where it is one, an invisible one by
// its code) or the export's fix-ups have left no such character in the row. Nothing reaches the upload
// workbook unnamed.
TEST(ExportRows, EveryColumnHoldingACharacterNoWorkbookCanHoldIsNamed)
{
    const Completion completion { PayerDetails { u"Salem"_s, u"OR"_s, u"97301"_s, u"5035550100"_s, {} },
        RecipientDetails { u"1 Elm St"_s, {}, u"Salem"_s, u"OR"_s, u"97301"_s }, std::nullopt };
    const auto unseen = [](const QString& v) {
        return vexa::forms::BoxReader::hasNoncharacter(v)
            || !vexa::forms::BoxReader::invisibleCharacter(v).isEmpty();
    };
    for (const char16_t character : { char16_t(0xFFFE), char16_t(0xD800), char16_t(0x200B), char16_t(0x200F),
             char16_t(0x00AD), char16_t(0x2060), char16_t(0xFE0F), char16_t(0x3164), char16_t(0x17B4),
             char16_t(0x180B), char16_t(0x180F), char16_t(0x2800) })
        for (const QString& key : exportKeys()) {
            SCOPED_TRACE(QString::number(character, 16).toStdString());
            const QString bad = u"7"_s + QChar(character);
            const ExportPlan& plan = *exportPlan(key);
            int named = 0;
            for (const QString& column : plan.formColumns()) {
                ExportRow row
                    = stageRow(plan, [&](const QString& c) { return QVariant(c == column ? bad : u"7"_s); });
                fixUp(row, completion);
                const std::optional<QString> fault = rowFault(row, [](const QString&) { return true; });
                const std::string where = (key + u", "_s + column).toStdString();
                const QString holds = character == 0xFFFE || character == 0xD800
                    ? u"a character that cannot be e-filed"_s
                    : u"an invisible character U+%1, which cannot be e-filed"_s.arg(
                        QString::number(character, 16).toUpper().rightJustified(4, u'0'));
                if (fault && fault->endsWith(u" holds "_s + holds)) {
                    ++named;
                    // A box the upload takes as it stands is named as its screen names it.
                    const vexa::forms::Box* box = plan.form->findBox(column);
                    const bool own
                        = std::any_of(plan.sources.cbegin(), plan.sources.cend(), [&](const Source& s) {
                              return s.kind == Source::Kind::Column && s.parts.value(0) == column;
                          });
                    if (box && !box->label.isEmpty() && own) {
                        EXPECT_EQ(*fault, u"Box "_s + box->label + u" holds "_s + holds) << where;
                    }
                    continue;
                }
                EXPECT_FALSE(std::any_of(row.values.cbegin(), row.values.cend(), unseen))
                    << where << (fault ? ": " + fault->toStdString() : std::string(": no fault"));
            }
            EXPECT_GT(named, 0) << key.toStdString();
        }
}

} // namespace
