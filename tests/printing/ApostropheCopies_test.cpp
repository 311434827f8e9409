// The print and export copies of every form type and transmittal carry apostrophes: a stored form holds
// a double quote for each apostrophe typed into a name, an address or a free text, and neither the print
// row nor the export row (the workbook's cells) may show one, while the stored rows keep theirs.
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"
#include "transmittals/modW3.h"

#include "transmittals/TransmittalFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;

namespace {

// The free texts each form type stores under the apostrophe rule beside its names and addresses.
struct FreeTexts {
    const char16_t* key;
    // An initializer_list only refers to its elements. They last here because the table below is
    // initialised at namespace scope; a list assigned from a temporary would dangle.
    std::initializer_list<const char16_t*> columns;
};
// Each key must be found in the form registry, transmittals included, or the test below stops at
// that entry.
const FreeTexts kFreeTexts[] = {
    { u"1099MISC", { u"POSSESSION" } },
    { u"1099INT", { u"POSSESSION" } },
    { u"1099R", { u"BLANK1", u"TXT14_1", u"TXT14_2" } },
    { u"1099DIV", { u"FORUS_POS" } },
    { u"1099B", { u"BOX8A", u"BOX8B" } },
    { u"1099S", { u"TXT_NOTE1", u"TXT_NOTE2", u"TXT_NOTE3", u"TXT_NOTE4" } },
    { u"1098", { u"DESC1", u"DESC2" } },
    { u"1098T", { u"ServiceProvider" } },
    { u"1099C", { u"DESC1", u"DESC2" } },
    { u"1099A", { u"DESC1", u"DESC2", u"DESC3" } },
    { u"1099CAP", { u"DESC1", u"DESC2" } },
    { u"1099H", { u"DESC1" } },
    { u"1099OID", { u"POSSESSION", u"DESC1", u"DESC2" } },
    { u"1099LTC", { u"INS_NAME", u"INS_NAME2", u"INS_ADDR", u"INS_CITY" } },
    { u"3921", { u"BOX6_1", u"BOX6_2", u"BOX6_3", u"BOX6_4" } },
    { u"W2C", { u"INCOR_NAM" } },
    { u"W3", { u"CONTACT_NAME" } },
    { u"W3C", { u"CONTACT", u"DESC1", u"DESC2" } },
    { u"1096", { u"P_CONTACT" } },
};

TEST(ApostropheCopies, FreeTextsAreRestoredInTheCopies)
{
    // Only the double quote may change: the comma, the blanks and the digit of the sample must
    // come through as they were. This pins which columns follow the rule, something the staging
    // test further down cannot do, as it asks printValue itself.
    for (const FreeTexts& f : kFreeTexts) {
        const FormDescriptor* form = vexa::forms::findForm(QString::fromUtf16(f.key));
        ASSERT_NE(form, nullptr);
        for (const char16_t* column : f.columns)
            EXPECT_EQ(form->printValue(QString::fromUtf16(column), u"Lot 7, O\"Hare"_s), u"Lot 7, O'Hare"_s)
                << form->key.toStdString() << "." << QString::fromUtf16(column).toStdString();
    }
}

// Builds stored forms from the schema instead of from a hand-kept column list, so a text column
// added to a table is covered without touching the tests.
class ApostropheCopiesTest : public vexa::test::TransmittalFixture {
protected:
    // The text columns of a table, as the schema declares them.
    QStringList textColumns(const QString& table)
    {
        QStringList out;
        std::unique_ptr<vexa::db::Recordset> rs = handle().OpenRecordset(
            u"SELECT name FROM pragma_table_info(?) WHERE type LIKE '%CHAR%' OR type LIKE 'TEXT%'"_s,
            vexa::db::dbOpenSnapshot, { table });
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }

    // One finished form of `form` whose every text column holds what a typed "O'Hare" is stored as.
    QMap<QString, QVariant> storedForm(const FormDescriptor& form)
    {
        QMap<QString, QVariant> values;
        for (const QString& column : textColumns(form.table)) {
            // A lone double quote is used as a probe: if printValue changes it, the column is
            // under the apostrophe rule and gets the stored spelling. The other columns get a real
            // apostrophe, because a double quote there would rightly survive into the copy and
            // fail the test.
            const bool masked = form.printValue(column, u"\""_s) != u"\""_s;
            values.insert(column, masked ? u"O\"Hare"_s : u"O'Hare"_s);
        }
        // These come after the loop because insert replaces the sample text it put into the same
        // columns. PERSID 1 and ID_CLIENT "1" match the key the test stages, and an empty VOID
        // keeps the form from being a voided one.
        values.insert(u"PERSID"_s, 1);
        values.insert(u"ID_CLIENT"_s, u"1"_s);
        values.insert(u"VOID"_s, u""_s);
        // Form types differ in how they record being finished: some hold an X, the others -1.
        values.insert(form.party.finished,
            form.print.finished == vexa::forms::PrintGroup::Finished::YearX ? QVariant(u"X"_s)
                                                                            : QVariant(-1));
        return values;
    }
};

TEST_F(ApostropheCopiesTest, NoCopyOfAnyFormTypeHoldsADoubleQuote)
{
    int printed = 0, exported = 0;
    for (const FormDescriptor& d : vexa::forms::allForms()) {
        // Transmittals have their own tests below, and a type without a print table has no copy to
        // look at.
        if (d.transmittal || d.printTable.isEmpty())
            continue;
        SCOPED_TRACE(d.key.toStdString());
        const QMap<QString, QVariant> stored = storedForm(d);
        form(d.table, payer, stored);

        ASSERT_EQ(modPrintStaging::StagePrint(d, QString::number(payer), { { u"1"_s, u"1"_s } }),
            modPrintStaging::Status::Done);
        // The condition 1 selects every row and the star every column, so rows left from an
        // earlier staging would break the count of one, and a quote in a column nobody thought of
        // is still seen.
        const QStringList copies = rows(d.printTable, u"*"_s, u"1"_s);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_FALSE(copies[0].contains(u'"')) << copies[0].toStdString();
        // Without this, a copy whose text columns were all blank would pass the check for double
        // quotes.
        EXPECT_TRUE(copies[0].contains(u"O'Hare"_s));
        ++printed;

        // Form types without an export plan end here, having been checked for print only.
        if (const modEfile::ExportPlan* plan = modEfile::exportPlan(d.key)) {
            // The export row is staged from the same values through a callback, not from the print
            // copy, so it has to restore the apostrophes by itself. A column absent from the map
            // reads as an invalid QVariant.
            const modEfile::ExportRow row
                = modEfile::stageRecord(*plan, [&](const QString& column) { return stored.value(column); });
            for (const auto& c : plan->layout->columns) {
                const QString cell = row.value(QString::fromLatin1(c.name));
                EXPECT_FALSE(cell.contains(u'"')) << c.name << ": " << cell.toStdString();
            }
            ++exported;
        }
    }
    // The exact totals catch a form type that silently drops out of the loop, for instance by
    // losing its print table or export plan. They have to be raised when a type or a plan is
    // added.
    EXPECT_EQ(printed, 27);
    EXPECT_EQ(exported, 10);
}

// The payer as the payer window stores "Acme's Shop", "O'Neil Annex", "2 Baker's Row", "Hawk's Yard",
// "Coeur d'Alene" and the contact "Pat O'Hara"; the transmittals' rows copy them so.
class TransmittalApostrophesTest : public ApostropheCopiesTest {
protected:
    // The base SetUp has to run first, since the update needs its payer. Text literals in the SQL
    // stand in single quotes, so the double quotes inside them are ordinary characters.
    void SetUp() override
    {
        ApostropheCopiesTest::SetUp();
        exec(u"UPDATE COMPANY SET Name2 = 'O\"Neil Annex', Address1 = '2 Baker\"s Row', "
             "Address2 = 'Hawk\"s Yard', City = 'Coeur d\"Alene', CONTACTNAME = 'Pat O\"Hara' "
             "WHERE COMPANYID = ?"_s,
            { payer });
    }

    // Each named column of each row of `table` that `where` selects, as "COLUMN=value".
    QStringList cells(
        const QString& table, const QStringList& columns, const QString& where, const QVariantList& params)
    {
        // The fixture's rows come back as one string per row with the values joined by a bar, and
        // are split again here. A value holding a bar itself would shift the columns after it. The
        // column name in front serves the failure messages; it holds neither kind of quote, so the
        // callers' checks see only the value.
        QStringList out;
        for (const QString& row : rows(table, columns.join(u", "_s), where, params)) {
            const QStringList values = row.split(u'|');
            for (qsizetype i = 0; i < columns.size(); ++i)
                out << columns[i] + u'=' + values.value(i);
        }
        return out;
    }

    // What the copy staged in `printTable` shows and what the payer's rows of `table` keep, column by
    // column: each copied cell with its apostrophes and no double quote, each stored one with its double
    // quote still.
    void expectRestored(const QString& printTable, const QString& table, const QStringList& columns)
    {
        // The whole print table is read, not just the payer's rows, so every row in it must be
        // restored.
        const QStringList printed = cells(printTable, columns, u"1"_s, {});
        // An empty table would let the loop below pass without checking a cell.
        ASSERT_FALSE(printed.isEmpty()) << printTable.toStdString();
        for (const QString& cell : printed) {
            EXPECT_FALSE(cell.contains(u'"')) << cell.toStdString();
            // Every listed column must hold an apostrophe, so a column that was left blank fails
            // too. List only columns for which the test supplies such a text.
            EXPECT_TRUE(cell.contains(u'\'')) << cell.toStdString();
        }
        // Reading the source rows after the staging shows that the restoring touched the copy
        // alone.
        const QStringList stored = cells(table, columns, u"COMPFEDID = ?"_s, { payer });
        ASSERT_FALSE(stored.isEmpty()) << table.toStdString();
        for (const QString& cell : stored) {
            EXPECT_TRUE(cell.contains(u'"')) << cell.toStdString();
            EXPECT_FALSE(cell.contains(u'\'')) << cell.toStdString();
        }
    }
};

TEST_F(TransmittalApostrophesTest, EveryW3AndW3cPrintShowsTheApostrophesItsRowsStoreAsDoubleQuotes)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'IL', '5550-1170')"_s);
    // One W-2 is filed on paper and one by e-file, so that both methods, and all methods together,
    // have a form to report. The SSNs end in 0101 and 0102.
    for (const auto& [persId, efile] : { std::pair { 1, u"N"_s }, std::pair { 2, u"Y"_s } })
        form(u"W2"_s, payer,
            { { u"PERSID"_s, persId }, { u"EFILE"_s, efile }, { u"YEAR"_s, u"X"_s },
                { u"EE_SSN"_s, u"801-20-010%1"_s.arg(persId) }, { u"WAGES"_s, u"1000.00"_s },
                { u"STATE_LN1"_s, u"IL"_s }, { u"STWGS_LN1"_s, u"1000.00"_s } });
    // The W-3 rows are built from the W-2s, so this has to follow them; the W-3 cases below print
    // what it stores.
    ASSERT_TRUE(modW3::storeW3Rows(payer));
    // The corrected year 2012, here and in the W-3C, is the one the W-3C cases ask for.
    form(u"W2C"_s, payer,
        { { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s }, { u"EE_SSN"_s, u"801-20-0101"_s },
            { u"STATE1"_s, u"IL"_s }, { u"STWG1"_s, u"100.00"_s }, { u"CORR_STWG1"_s, u"150.00"_s } });
    // As the W-3C screen stores what was typed, its explanation lines included.
    form(u"W3C"_s, payer,
        { { u"YR_CORR"_s, u"2012"_s }, { u"E_NAME"_s, u"Acme\"s Shop"_s },
            { u"E_NAME2"_s, u"O\"Neil Annex"_s }, { u"E_ADDRLN1"_s, u"2 Baker\"s Row"_s },
            { u"E_ADDRLN2"_s, u"Hawk\"s Yard"_s }, { u"E_CSZ"_s, u"Coeur d\"Alene, SC 29601"_s },
            { u"CONTACT"_s, u"Pat O\"Hara"_s }, { u"DESC1"_s, u"Box 1 was the employee\"s"_s },
            { u"DESC2"_s, u"Lee\"s second W-2"_s } });

    using modW3::FilingMethod;
    // The lists differ in the contact's column, CONTACT_NAME against CONTACT, and only the W-3C
    // has explanation lines.
    const QStringList w3 { u"E_NAME"_s, u"E_NAME2"_s, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"E_CSZ"_s,
        u"CONTACT_NAME"_s };
    const QStringList w3c { u"E_NAME"_s, u"E_NAME2"_s, u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"E_CSZ"_s,
        u"CONTACT"_s, u"DESC1"_s, u"DESC2"_s };
    struct Case {
        const char* what;
        // Staging is held back as a function because several cases fill the same print table: it
        // must run right before its own check, not while the array is being built.
        std::function<modPrintStaging::Status()> stage;
        QString printTable, table;
        // A reference to one of the two lists above, which therefore have to outlive the cases.
        const QStringList& columns;
    };
    const QString id = QString::number(payer);
    // Empty braces as the last argument mean no state, while IL asks for that state's print. Both
    // go through the same check, as do the three filing methods.
    const Case cases[] = {
        { "paper W-3", [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::Paper, {}); },
            u"TempPrintW3"_s, u"W3"_s, w3 },
        { "e-file W-3", [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::EFile, {}); },
            u"TempPrintW3"_s, u"W3"_s, w3 },
        { "W-3 of all methods", [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::All, {}); },
            u"TempPrintW3"_s, u"W3"_s, w3 },
        { "paper W-3 of IL", [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::Paper, u"IL"_s); },
            u"TempPrintW3"_s, u"W3"_s, w3 },
        { "e-file W-3 of IL", [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::EFile, u"IL"_s); },
            u"TempPrintW3"_s, u"W3"_s, w3 },
        { "W-3 of all methods of IL",
            [&] { return modPrintStaging::StagePrintW3(id, FilingMethod::All, u"IL"_s); }, u"TempPrintW3"_s,
            u"W3"_s, w3 },
        { "W-3C", [&] { return modPrintStaging::StagePrintW3C(id, u"2012"_s, {}); }, u"TempPrintW3C"_s,
            u"W3C"_s, w3c },
        { "W-3C of IL", [&] { return modPrintStaging::StagePrintW3C(id, u"2012"_s, u"IL"_s); },
            u"TempPrintW3C"_s, u"W3C"_s, w3c },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.stage(), modPrintStaging::Status::Done);
        expectRestored(c.printTable, c.table, c.columns);
    }
    // The last case has just filled this table, so its copy is read without staging again. A
    // single row is expected, with both explanation lines restored word for word.
    EXPECT_EQ(rows(u"TempPrintW3C"_s, u"DESC1, DESC2"_s, u"1"_s),
        QStringList { u"Box 1 was the employee's|Lee's second W-2"_s });
    // The table still holds the last W-3 case, all methods of IL, so the plain paper W-3 is staged
    // afresh before its exact texts are compared.
    ASSERT_EQ(modPrintStaging::StagePrintW3(id, FilingMethod::Paper, {}), modPrintStaging::Status::Done);
    EXPECT_EQ(rows(u"TempPrintW3"_s, u"E_NAME, E_ADDRLN1, CONTACT_NAME"_s, u"1"_s),
        QStringList { u"Acme's Shop|2 Baker's Row|Pat O'Hara"_s });
}

// The payer's 1096 of each form type and method, the 1096 of chosen forms and the corrected 1096: one
// turning back of the staged copy, whichever path filled it.
TEST_F(TransmittalApostrophesTest, Every1096PrintShowsTheApostrophesItsRowsStoreAsDoubleQuotes)
{
    using modW3::FilingMethod;
    const QStringList columns { u"P_NAME"_s, u"P_NAME2"_s, u"P_ADDRLN1"_s, u"P_ADDRLN2"_s, u"P_CSZ"_s,
        u"P_CONTACT"_s };
    const QString id = QString::number(payer);
    // The first part of each key is the PERSID and the second the ID_CLIENT of the two forms
    // stored below, so the chosen and corrected cases cover both.
    const QList<modPrintStaging::PrintKey> keys { { u"1"_s, u"1"_s }, { u"2"_s, u"1"_s } };
    int types = 0;
    for (const FormDescriptor& d : vexa::forms::allForms()) {
        // Only form types that are reported on a 1096 have one to print.
        if (!d.group1096.reported())
            continue;
        SCOPED_TRACE(d.key.toStdString());
        // 1096 rows stored for the previous form type would otherwise be read along with this
        // type's. The test inserts none itself: the stagings below store them as well as fill the
        // copy, which is why expectRestored finds rows in both tables.
        exec(u"DELETE FROM [1096]"_s);
        // The payer's names and city line as a save of the form copies them from the payer.
        for (const auto& [persId, efile] : { std::pair { 1, u"N"_s }, std::pair { 2, u"Y"_s } })
            form(d.table, payer,
                { { u"PERSID"_s, persId }, { u"ID_CLIENT"_s, u"1"_s }, { u"FINISHED"_s, -1 },
                    { u"VOID"_s, u""_s }, { u"CORRECTED"_s, u"X"_s }, { u"EFILE"_s, efile },
                    { d.group1096.payerName, u"Acme\"s Shop"_s }, { d.party.payer.name2, u"O\"Neil Annex"_s },
                    { d.group1096.payerCityLine, u"Coeur d\"Alene, SC 29601"_s } });
        struct Case {
            const char* what;
            std::function<modPrintStaging::Status()> stage;
        };
        // The first three cases go by payer and filing method, the last two by the keys. CORRECTED
        // is set on the stored forms so that the corrected 1096 has something to report.
        const Case cases[] = {
            { "paper", [&] { return modPrintStaging::StagePrint1096(id, FilingMethod::Paper, d.key); } },
            { "e-file", [&] { return modPrintStaging::StagePrint1096(id, FilingMethod::EFile, d.key); } },
            { "all methods", [&] { return modPrintStaging::StagePrint1096(id, FilingMethod::All, d.key); } },
            { "chosen forms",
                [&] {
                    return modPrintStaging::StagePayees1096({ d.key, id, keys, FilingMethod::All });
                } },
            { "corrected",
                [&] {
                    return modPrintStaging::StageCorrected1096({ d.key, id, keys, FilingMethod::All });
                } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_EQ(c.stage(), modPrintStaging::Status::Done);
            expectRestored(u"TempPrint1096"_s, u"1096"_s, columns);
            // The list of one also requires that each staging replaces the previous copy; if
            // copies piled up, the second case would already find two rows.
            EXPECT_EQ(rows(u"TempPrint1096"_s, u"P_NAME, P_ADDRLN1, P_CONTACT"_s, u"1"_s),
                QStringList { u"Acme's Shop|2 Baker's Row|Pat O'Hara"_s });
        }
        ++types;
    }
    // If no registered type were reported on a 1096, the loop would check nothing and still pass.
    EXPECT_GT(types, 0);
}

} // namespace
