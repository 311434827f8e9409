// The corrected wage statements' workbook import as a new user runs it on the demonstration file: a
// workbook made from the W-2C's generated template, read, staged and appended for the year the user
// gives, with the payer's W-3C following the forms.
#include "FormImportSession.h"
#include "support/ImportWorkbook.h"

#include "forms/core/FormRegistry.h"
#include "transmittals/modW3C.h"

#include <QDate>

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace {

class W2CImport : public vexa::test::FormImportSession {
protected:
    ImportContext correcting(ImportMode mode, const QString& year, const QString& workbook)
    {
        ImportContext c = payer(1, mode, workbook, 5);
        c.correctionYear = year;
        return c;
    }
    QStringList forms()
    {
        return rows(u"SELECT EE_LNAME, ID_CLIENT, YR_CORR, WAGES, CORR_WAGE FROM W2C WHERE COMPFEDID = 1 "
                    "ORDER BY YR_CORR, ID_CLIENT"_s);
    }
    QStringList w3c()
    {
        return rows(u"SELECT YR_CORR, FORMCOUNT, DATEFILED FROM W3C WHERE COMPFEDID = 1 ORDER BY YR_CORR"_s);
    }
    // Everything an import of payer 1 may touch, and what it must not.
    std::vector<vexa::test::TableSnapshot> everything()
    {
        std::vector<vexa::test::TableSnapshot> all;
        for (const QString& t : { u"PERSON"_s, u"W2C"_s, u"W3C"_s, u"TempPayeeErr"_s, u"y13W2C"_s })
            all.push_back(snapshot(t));
        return all;
    }
    std::vector<vexa::test::TableSnapshot> otherPayers()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s), snapshot(u"W2C"_s, u"COMPFEDID <> 1"_s),
            snapshot(u"W3C"_s, u"COMPFEDID <> 1"_s), snapshot(u"TempPayeeErr"_s, u"CompanyID <> 1"_s) };
    }
};

TEST_F(W2CImport, ANewUserAddsCorrectionsOverwritesThemAndIsRefusedABadYearOrSheet)
{
    // Hollister's finished 2013 correction, and the filing date typed on the payer's 2013 W-3C.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, YR_CORR, EE_SSN, EE_FNAME, EE_LNAME, WAGES, "
         "CORR_WAGE, YEAR, VOID) VALUES (1, 1, '1', '2013', '801-24-0101', 'Avery', 'Hollister', "
         "'45000.00', '45500.00', 'X', '')"_s);
    exec(u"UPDATE PERSON SET W2C = -1 WHERE COMPANYID = 1 AND PERSID = 1"_s);
    ASSERT_EQ(modW3C::storeW3C(1, u"2013"_s), modW3C::StoreResult::Inserted);
    exec(u"UPDATE W3C SET DATEFILED = ? WHERE COMPFEDID = 1"_s, { QDate(2014, 2, 14) });
    const QString filed = value(u"SELECT DATEFILED FROM W3C WHERE COMPFEDID = 1"_s).toString();
    const auto others = otherPayers();

    const vexa::test::SheetRow hollister { { u"CORR_SSN"_s, u"801-24-0101"_s }, { u"CORR_NAME"_s, u"y"_s },
        { u"FIRSTNAME"_s, u"Avery"_s }, { u"LASTNAME"_s, u"Hollister"_s },
        { u"ADDRESS1"_s, u"18 Invented Court"_s }, { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"il"_s },
        { u"ZIP"_s, u"62702"_s }, { u"INCORR_SSN"_s, u"801/24/0110"_s }, { u"PRE_BOX1"_s, 45850.0 },
        { u"CORR_BOX1"_s, 46850.0 }, { u"PRE_BOX2"_s, u"0"_s }, { u"PRE_CODE12A"_s, u"d"_s },
        { u"PRE_AMT12A"_s, 2400.0 }, { u"CORR_SICKPAY"_s, u"x"_s } };
    const auto odell = [](const QString& first) {
        return vexa::test::SheetRow { { u"CORR_SSN"_s, u"807-12-0707"_s }, { u"FIRSTNAME"_s, first },
            { u"LASTNAME"_s, u"O'Dell"_s }, { u"CORR_BOX1"_s, 100.0 } };
    };
    const QString workbook = filePath(u"W2C.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"W2C"_s),
        { hollister, hollister,
            { { u"CORR_SSN"_s, u"912-34-5678"_s }, { u"FIRSTNAME"_s, u"Nine"_s },
                { u"LASTNAME"_s, u"Twelve"_s }, { u"CORR_BOX1"_s, 10.0 } },
            odell(u"Ann"_s), odell(u"Anne"_s) });
    const QString nameFault = u"807-12-0707|O\"Dell|Same SSN with different First and Last Name"_s;
    const QStringList errors { nameFault, nameFault, nameFault, nameFault,
        u"912-34-5678|Twelve|Invalid SSN"_s };

    // 1. Add for 2013: Hollister's two rows become his forms 2 and 3, the W-3C counts three forms and
    //    keeps its date; his repeats leave the error list as he has a form, the O'Dells stay out.
    ImportContext add = correcting(ImportMode::Add, u"2013"_s, workbook);
    ImportResult result = run(u"W2C"_s, add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    const QString corrected = u"Hollister|%1|%2|45850.00|46850.00"_s;
    EXPECT_EQ(forms(),
        (QStringList { u"Hollister|1|2013|45000.00|45500.00"_s, corrected.arg(2).arg(2013),
            corrected.arg(3).arg(2013) }));
    EXPECT_EQ(rows(u"SELECT FEDTX_WH, CORR_TXWH, CODE12A, AMT12A, EE_CORR, CORR_3RD_PARTY, INCOR_SSN, "
                   "EE_CSZ, YEAR, VOID, FORM_CORR FROM W2C WHERE COMPFEDID = 1 AND ID_CLIENT = '3'"_s),
        QStringList { u"0.00||D|2400.00|X|X|801-24-0110|Springfield, IL 62702|X||"_s });
    EXPECT_EQ(w3c(), QStringList { u"2013|3|"_s + filed });
    EXPECT_EQ(errorList(1, u"W2C"_s), errors);
    EXPECT_EQ(count(u"PERSON"_s, u"SSN = '807-12-0707'"_s), 0);
    EXPECT_EQ(value(u"SELECT W2C FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toInt(), -1);
    EXPECT_EQ(add.counts.original, 5);
    EXPECT_EQ(add.counts.total, 2);
    EXPECT_EQ(add.counts.appended, 2);

    // 2. Overwrite for 2012 takes the forms of 2012 only: the 2013 forms and their W-3C (with its date)
    //    stay, and a 2012 W-3C counts the two new forms, numbered after the employee's others.
    ImportContext overwrite = correcting(ImportMode::Overwrite, u"2012"_s, workbook);
    result = run(u"W2C"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(forms(),
        (QStringList { corrected.arg(4).arg(2012), corrected.arg(5).arg(2012),
            u"Hollister|1|2013|45000.00|45500.00"_s, corrected.arg(2).arg(2013),
            corrected.arg(3).arg(2013) }));
    EXPECT_EQ(w3c(), (QStringList { u"2012|2|"_s, u"2013|3|"_s + filed }));
    // Overwrite for 2012 again: the two of 2012 are replaced, the rest stays.
    overwrite = correcting(ImportMode::Overwrite, u"2012"_s, workbook);
    result = run(u"W2C"_s, overwrite);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND YR_CORR = '2012'"_s), 2);
    EXPECT_EQ(w3c(), (QStringList { u"2012|2|"_s, u"2013|3|"_s + filed }));
    expectSame(others, otherPayers());

    // 3. An untouched year box, or a workbook without the sheet: a message, and nothing changes.
    const QString noSheet = filePath(u"other.xlsx"_s);
    vexa::test::writeImportWorkbook(noSheet, *vexa::forms::findForm(u"W2C"_s), { hollister }, u"Data"_s);
    const struct {
        QString year, workbook, message;
    } refusals[] = {
        { u"Year"_s, workbook, u"Invalid year. Please select other year."_s },
        { u"2014"_s, workbook, u"Invalid year. Please select other year."_s },
        { u"2013"_s, noSheet, u"The workbook has no sheet named \"y13W2C\"."_s },
    };
    const auto before = everything();
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.year.toStdString());
        ImportContext c = correcting(ImportMode::Overwrite, r.year, r.workbook);
        result = run(u"W2C"_s, c);
        EXPECT_EQ(result.status, ImportResult::Status::Failed);
        EXPECT_EQ(result.message, r.message);
        expectSame(before, everything());
    }
}

// A year given with blanks around it is read once, where the import reads it: the forms and the W-3C
// name the same year.
TEST_F(W2CImport, AYearGivenWithBlanksIsTheYearOfTheFormsAndOfTheW3C)
{
    const QString workbook = filePath(u"W2C.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"W2C"_s),
        { { { u"CORR_SSN"_s, u"801-24-0101"_s }, { u"FIRSTNAME"_s, u"Avery"_s },
            { u"LASTNAME"_s, u"Hollister"_s }, { u"PRE_BOX1"_s, 100.0 }, { u"CORR_BOX1"_s, 200.0 } } });
    for (const QString& year : { u" 2012"_s, u"2012 "_s }) {
        SCOPED_TRACE('"' + year.toStdString() + '"');
        ImportContext c = correcting(ImportMode::Overwrite, year, workbook);
        const ImportResult result = run(u"W2C"_s, c);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(rows(u"SELECT YR_CORR FROM W2C WHERE COMPFEDID = 1"_s), QStringList { u"2012"_s });
        EXPECT_EQ(w3c(), QStringList { u"2012|1|"_s });
    }
}

// Imported W-2C rows whose state lines keep their state (typed in lower case and padded or not, stored
// as the state code reader writes it) or move to another: the W-3C of each state counts each side of each
// line under the state it names, and each form once in every state it names. (The import refuses a correct
// amount without a correct state.)
TEST_F(W2CImport, ImportedStateLinesAreFiledUnderTheStateEachSideNames)
{
    const auto row
        = [](const QString& ssn, const QString& last, const QString& before2, const QString& correct2) {
              return vexa::test::SheetRow { { u"CORR_SSN"_s, ssn }, { u"FIRSTNAME"_s, u"Avery"_s },
                  { u"LASTNAME"_s, last }, { u"CORR_BOX1"_s, 200.0 }, { u"PRE_STATE1"_s, u"IL"_s },
                  { u"CORR_STATE1"_s, u"IL"_s }, { u"PRE_ST_WAGE1"_s, 100.0 }, { u"CORR_ST_WAGE1"_s, 150.0 },
                  { u"PRE_STATE2"_s, before2 }, { u"CORR_STATE2"_s, correct2 }, { u"PRE_ST_WAGE2"_s, 12.34 },
                  { u"CORR_ST_WAGE2"_s, 700.0 } };
          };
    const QString workbook = filePath(u"W2C.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"W2C"_s),
        { row(u"801-24-0101"_s, u"Hollister"_s, u"CO"_s, u"IL"_s),
            row(u"801-24-0102"_s, u"Quenby"_s, u" co"_s, u"co "_s),
            row(u"801-24-0103"_s, u"Rowe"_s, u"WI"_s, u"WI"_s) });
    ImportContext c = correcting(ImportMode::Overwrite, u"2013"_s, workbook);
    const ImportResult result = run(u"W2C"_s, c);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    ASSERT_EQ(rows(u"SELECT EE_LNAME, STATE2, COALESCE(CORR_STATE2, '') FROM W2C WHERE COMPFEDID = 1 "
                   "ORDER BY EE_LNAME"_s),
        (QStringList { u"Hollister|CO|IL"_s, u"Quenby|CO|CO"_s, u"Rowe|WI|WI"_s }));
    EXPECT_EQ(modW3C::w3cStates(1, u"2013"_s), (QStringList { u"CO"_s, u"IL"_s, u"WI"_s }));
    const struct {
        const char16_t* state;
        qint64 forms, before, correct; // the count, state wages before and correct, in cents
    } states[] = {
        { u"IL", 3, 30000, 115000 },
        { u"CO", 2, 2468, 70000 },
        { u"WI", 1, 1234, 70000 },
    };
    for (const auto& st : states) {
        SCOPED_TRACE(QString::fromUtf16(st.state).toStdString());
        const modW3C::W3CStateLine line = modW3C::w3cStateLine(1, u"2013"_s, QString::fromUtf16(st.state));
        ASSERT_TRUE(line.ok);
        EXPECT_EQ(line.forms, st.forms);
        EXPECT_EQ(line.amounts.value(u"STWGS_LN1"_s), st.before);
        EXPECT_EQ(line.amounts.value(u"CORR_STWG"_s), st.correct);
    }
}

} // namespace
