// What the print window shows beside its lists, read from the demonstration file: the payers, a
// payer's count of recipients, the corrected years and states of the W-2 family's transmittals, and
// the W-3's and 1096's figures by filing method.
#include "printing/TaxPrintFigures.h"

#include "forms/core/FormRegistry.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace taxprint;
using vexa::forms::findForm;

namespace {

using Figures = std::optional<TransmittalFigures>;

// Amounts are whole cents, so 123450 stands for $1,234.50. The result converts to the optional
// Figures that the case tables compare with, where nullopt means that no figures were found.
TransmittalFigures figures(qint64 forms, qint64 amount, qint64 tax, qlonglong printed)
{
    return { .forms = forms, .amountCents = amount, .federalTaxCents = tax, .printed = printed };
}

class PrintFigures : public vexa::test::DemoDatabaseTest { };

TEST_F(PrintFigures, PayersAndTheirRecipients)
{
    // The bars keep the fields apart, so a payer without a second name still shows its empty field
    // as a trailing bar, and the list is compared in the order payers() returns it.
    QStringList lines;
    for (const PayerLine& p : payers())
        lines << p.id + u'|' + p.name + u'|' + p.name2;
    EXPECT_EQ(lines,
        (QStringList { u"1|Demo Cabinet Works Inc|"_s, u"2|Demo Prairie Savings Bank|Trust Department"_s,
            u"3|Demo Retirement Plan Trust|"_s }));

    // The payer arrives as text: an id that no payer has (99), an empty one and one that is no
    // number must all count 0 rather than fail.
    const struct {
        QString payer;
        qlonglong total;
    } cases[]
        = { { u"1"_s, 4 }, { u"2"_s, 2 }, { u"3"_s, 1 }, { u"99"_s, 0 }, { QString(), 0 }, { u"x"_s, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(payeeTotal(c.payer), c.total) << c.payer.toStdString();
}

TEST_F(PrintFigures, CorrectedYearsAndTransmittalStates)
{
    // Payer 1 gets 2012 twice, 2011 once and one blank year. The expected list is 2011, 2012, so
    // duplicates and blanks drop out and the order is ascending, not that of the inserts.
    exec(u"INSERT INTO W2C (PERSID, COMPFEDID, YR_CORR) VALUES (1, 1, '2012'), (2, 1, '2011'), "
         "(1, 1, '2012'), (2, 1, ''), (5, 2, '2010')"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_FEDIDNO) VALUES (3, '2011', '65-5550466')"_s);
    // Payer 2's W-3 carries an employer number with no state numbers behind it. Its empty result
    // shows that the states are looked up by the number stored on the transmittal, not by the
    // payer id.
    exec(u"INSERT INTO W3 (COMPFEDID, E_FEDID) VALUES (1, '04-5550117'), (2, '99-9999999')"_s);
    const auto& w2c = *findForm(u"W2C"_s);
    const auto& w3c = *findForm(u"W3C"_s);
    const auto& w3 = *findForm(u"W3"_s);
    // The functions under test run while this table is being built, so the rows above have to be
    // inserted before it.
    const struct {
        const char* what;
        QStringList got;
        QStringList expected;
    } cases[] = {
        { "the W-2C years of the payer, once each, blanks aside", correctedYears(w2c, u"1"_s),
            { u"2011"_s, u"2012"_s } },
        { "another payer's", correctedYears(w2c, u"2"_s), { u"2010"_s } },
        { "a payer that is no number", correctedYears(w2c, u"x"_s), {} },
        { "the W-3C's years", correctedYears(w3c, u"3"_s), { u"2011"_s } },
        { "the W-3C's states by its employer number", transmittalStates(w3c, u"3"_s), { u"CO"_s } },
        { "the W-3's states by its own", transmittalStates(w3, u"1"_s), { u"IL"_s } },
        { "an employer number without state numbers", transmittalStates(w3, u"2"_s), {} },
        { "a payer without a W-3", transmittalStates(w3, u"3"_s), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(PrintFigures, StoredTransmittalsByFilingMethod)
{
    // The money columns take decimal text and are read back as cents: '1234.50' becomes 123450 and
    // '100.25' becomes 10025.
    exec(u"INSERT INTO W3 (COMPFEDID, FILING, TOT_FORMS, WAGES, FEDTX_WH) VALUES (1, 'P', 2, '1234.50', "
         "'100.25')"_s);
    // The X in the [1099MISC] column ties this 1096 to that form type, which is why the same payer
    // and method asked for 1099INT find nothing.
    exec(u"INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC], totCount, TotalAmt, FEDTAX) "
         "VALUES (1, 'E', 'X', 1, '800.00', '0')"_s);
    // Form 3 printed on paper, form 4 printed electronically; one W-2 printed, one void.
    exec(u"UPDATE [1099MISC] SET PRINTED = -1, EFILE = CASE PERSID WHEN 4 THEN 'Y' ELSE 'N' END "
         "WHERE COMPFEDID = 1"_s);
    exec(u"UPDATE W2 SET PRINTED = -1, EFILE = 'N' WHERE COMPFEDID = 1"_s);
    // The void W-2 still has its printed mark but must not be counted, so one is reported as
    // printed while the stored TOT_FORMS of 2 comes back unchanged.
    exec(u"UPDATE W2 SET VOID = 'X' WHERE COMPFEDID = 1 AND PERSID = 2"_s);
    // The corrected flag is left at its default, so the cases differ only in kind, payer, method
    // and form type.
    const auto choice = [](TransmittalChoice::Kind kind, QString payer, QString method, QString form) {
        TransmittalChoice c;
        c.kind = kind;
        c.payerId = payer;
        c.method = method;
        c.formKey = form;
        return c;
    };
    using K = TransmittalChoice::Kind;
    const struct {
        const char* what;
        TransmittalChoice choice;
        Figures expected;
    } cases[] = {
        { "the W-3 on paper, the printed W-2s not void", choice(K::W3, u"1"_s, u"P"_s, u"W2"_s),
            figures(2, 123450, 10025, 1) },
        { "no W-3 filed electronically", choice(K::W3, u"1"_s, u"E"_s, u"W2"_s), std::nullopt },
        { "the 1096 filed electronically, its forms printed so",
            choice(K::Form1096, u"1"_s, u"E"_s, u"1099MISC"_s), figures(1, 80000, 0, 1) },
        { "no 1096 on paper", choice(K::Form1096, u"1"_s, u"P"_s, u"1099MISC"_s), std::nullopt },
        { "a 1096 of another form type", choice(K::Form1096, u"1"_s, u"E"_s, u"1099INT"_s), std::nullopt },
        { "a payer that is no number", choice(K::W3, u"x"_s, u"P"_s, u"W2"_s), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(transmittalFigures(c.choice), c.expected) << c.what;
}

TEST_F(PrintFigures, EveryMethodAndCorrectionsAreTotalledFromTheForms)
{
    // Only the printed mark is set and EFILE stays as it was, since method A has to count the
    // forms whatever their filing method.
    exec(u"UPDATE [1099MISC] SET PRINTED = -1 WHERE COMPFEDID = 1"_s);
    // This test stores no 1096 row, so the count of 2 has to come from the 1099-MISC forms
    // themselves.
    TransmittalChoice all;
    all.payerId = u"1"_s;
    all.method = u"A"_s;
    all.formKey = u"1099MISC"_s;
    const Figures every = transmittalFigures(all);
    ASSERT_TRUE(every.has_value());
    EXPECT_EQ(every->forms, 2);
    EXPECT_EQ(every->printed, 2); // every method's printed forms

    // No form is a correction yet; one marked so is the only one the corrections count, and a
    // correction's figures carry no printed count.
    TransmittalChoice corrections = all;
    corrections.method = u"P"_s;
    corrections.corrected = true;
    // With no corrected form the answer is no figures at all, not figures of zero; the panel text
    // depends on that difference.
    EXPECT_EQ(transmittalFigures(corrections), std::nullopt);
    // The same choice is asked again after this update, so the mark on person 3's form alone turns
    // nullopt into a count of 1.
    exec(u"UPDATE [1099MISC] SET CORRECTED = 'X' WHERE COMPFEDID = 1 AND PERSID = 3"_s);
    const Figures corrected = transmittalFigures(corrections);
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(corrected->forms, 1);
    // Person 3's form does have its printed mark from the first update, so this 0 shows that the
    // count is left out for corrections and not that nothing was printed.
    EXPECT_EQ(corrected->printed, 0);
}

TEST(PrintWindowTexts, PayerLinesMethodsAndThresholds)
{
    // Double quotes in a name turn into single ones and the second name follows after one space.
    // Without a second name no space is left at the end, and a name of 130 characters is not cut.
    const struct {
        PayerLine payer;
        QString expected;
    } payerLines[] = {
        { { u"7"_s, u"Oak \"n\" Ash"_s, u"Trust"_s }, u"Oak 'n' Ash Trust"_s },
        { { u"12"_s, QString(130, u'x'), QString() }, QString(130, u'x') },
    };
    for (const auto& c : payerLines)
        EXPECT_EQ(payerItem(c.payer), c.expected) << c.payer.id.toStdString();

    // The match is exact in case: "paper" gives an empty code just as an empty choice does.
    const struct {
        QString shown;
        QString code;
    } methods[] = { { u"Paper"_s, u"P"_s }, { u"E-File"_s, u"E"_s }, { u"All"_s, u"A"_s }, { u"paper"_s, {} },
        { QString(), {} } };
    for (const auto& c : methods)
        EXPECT_EQ(filingMethodCode(c.shown), c.code) << c.shown.toStdString();

    // A threshold works only as a positive number, with blanks around it ignored: " 3 " of 5 lines
    // selects 3. Empty, zero, negative or non-numeric text selects every line, and the result
    // never exceeds the lines there are, so 9 of 5 gives 5 and 2 of 0 gives 0.
    const struct {
        QString threshold;
        int lines;
        int selected;
    } thresholds[] = {
        { QString(), 5, 5 },
        { u"0"_s, 5, 5 },
        { u" 3 "_s, 5, 3 },
        { u"9"_s, 5, 5 },
        { u"abc"_s, 5, 5 },
        { u"-2"_s, 5, 5 },
        { u"2"_s, 0, 0 },
    };
    for (const auto& c : thresholds)
        EXPECT_EQ(selectAllCount(c.threshold, c.lines), c.selected) << c.threshold.toStdString();

    // The arguments are total, filed and printed, in that order; the run of spaces after each
    // label is part of the expected text.
    EXPECT_EQ(payeeCountsText(4, 2, 1), u"Total payees:    4\nPayees filed:     2\nPayees printed: 1"_s);
}

TEST(PrintWindowTexts, TransmittalPanel)
{
    using K = TransmittalChoice::Kind;
    // The same figures serve both a plain and a corrected case: 123456 cents must read $1,234.56
    // and 7801 must read $78.01, while the printed count of 2 shows only in the plain one.
    const Figures some = figures(3, 123456, 7801, 2);
    const struct {
        K kind;
        bool corrected;
        Figures figures;
        QString title;
        QString text;
    } cases[] = {
        { K::W3, false, some, u"W3 Information"_s,
            u"Total Forms Filed\n3\n\nTotal Amount\n$1,234.56\n\nTotal Fed. Tax\n$78.01\n\nTotal Forms Printed\n2"_s },
        { K::Form1096, true, some, u"1096 Corrected Info"_s,
            u"Total Forms Filed\n3\n\nTotal Amount\n$1,234.56\n\nTotal Fed. Tax\n$78.01"_s },
        { K::W3, false, std::nullopt, u"W3 Information"_s, u"No tax information for this payer!"_s },
        { K::Form1096, true, std::nullopt, u"1096 Corrected Info"_s,
            u"No 1096 corrected tax information for this payer!"_s },
        { K::Form1096, false, std::nullopt, u"1096 Information"_s,
            u"No tax information for this payer!\r\nPlease select a proper tax form in order to display 1096 tax."_s },
    };
    // Without figures the text depends on both kind and correction: only the plain 1096 adds the
    // hint to select a proper tax form.
    for (const auto& c : cases) {
        const TransmittalText t = transmittalText(c.kind, c.corrected, c.figures);
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.text, c.text) << c.title.toStdString();
    }
}

} // namespace
