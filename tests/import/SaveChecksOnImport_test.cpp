// An import judges each staged row as the form's save judges the form it becomes: a row the save would
// refuse is listed with the save's own message and nothing of it is stored; the other rows import.
#include "FormImportSession.h"
#include "FormRows.h"

#include "forms/core/FormRegistry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;

namespace {

class SaveChecksOnImport : public vexa::test::FormImportSession {
protected:
    // A row of the form's sheet: a recipient with `tin` and `last`, then `boxes`.
    static SheetRow recipient(const vexa::forms::FormDescriptor& form, const QString& tin,
        const QString& first, const QString& last, const SheetRow& boxes)
    {
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        SheetRow row { { rc.firstName, first }, { rc.lastName, last }, { rc.address1, u"3 Imaginary Lane"_s },
            { rc.city, u"Ames"_s }, { rc.state, u"IA"_s }, { rc.zip, u"50010"_s } };
        for (const auto& c : form.appendGroup.columns)
            if (c.kind == vexa::wb::layouts::Kind::Tin)
                row.append({ QString::fromUtf8(c.name), tin });
        row.append(boxes);
        return row;
    }
};

TEST_F(SaveChecksOnImport, ARowTheSaveRefusesIsListedWithItsMessageAndNotStored)
{
    struct Case {
        const char16_t* key;
        SheetRow good; // a row the save keeps
        const char16_t* first; // the refused row's first name
        SheetRow refused;
        const char16_t* message;
    };
    const Case cases[] = {
        { u"1098T", { { u"BOX1"_s, 100.0 } }, u"Lena", { { u"BOX1"_s, 100.0 }, { u"BOX2"_s, 50.0 } },
            u"Please enter an amount in either Box 1 or 2. Do not enter both amounts." },
        { u"1098T", { { u"BOX1"_s, 100.0 } }, u"", { { u"BOX1"_s, 100.0 } },
            u"Please fill in the student's first name." },
        { u"1099C", { { u"BOX1"_s, u"1/15/2013"_s }, { u"BOX2"_s, 300.0 }, { u"BOX3"_s, 20.0 } }, u"Lena",
            { { u"BOX1"_s, u"1/15/2013"_s }, { u"BOX2"_s, 100.0 }, { u"BOX3"_s, 200.0 } },
            u"Amount in Box 3 should be less than Box 2." },
        { u"1099DIV", { { u"BOX2A"_s, 100.0 }, { u"BOX2B"_s, 60.0 } }, u"Lena",
            { { u"BOX2A"_s, 100.0 }, { u"BOX2B"_s, 80.0 }, { u"BOX2C"_s, 30.0 } },
            u"Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a." },
        { u"1099R",
            { { u"BOX1"_s, 100.0 }, { u"BOX2B_NOT_DETERMINED"_s, u"X"_s }, { u"BOX7_DIST_CODE"_s, u"7"_s } },
            u"Lena", { { u"BOX1"_s, 100.0 }, { u"BOX7_DIST_CODE"_s, u"7"_s } },
            u"Please check the Taxable amount not determined - Box 2b." },
        { u"1099B", { { u"BOX1A"_s, u"6/1/2013"_s }, { u"BOX1B"_s, u"3/1/2013"_s }, { u"BOX2A"_s, 100.0 } },
            u"Lena", { { u"BOX1A"_s, u"3/1/2013"_s }, { u"BOX1B"_s, u"6/1/2013"_s }, { u"BOX2A"_s, 100.0 } },
            u"1a Date must be greater than 1b Date if 1b Date is not blank." },
        { u"W2", { { u"BOX1"_s, 100.0 }, { u"BOX3"_s, 100.0 }, { u"BOX5"_s, 100.0 } }, u"Lena",
            { { u"BOX1"_s, 100.0 }, { u"BOX3"_s, 100.0 }, { u"BOX5"_s, 50.0 } },
            u"Medicare wages and tips (Box 5) must be greater than OR equal to Social Security Wage (Box 3) "
            u"+ "
            u"Social Security Tips (Box 7)." },
    };
    const QString good = u"807-12-0707"_s;
    const QString bad = u"807-33-0202"_s;
    for (const Case& c : cases) {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(QString::fromUtf16(c.key));
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        const QString workbook = filePath(form.key + u".xlsx"_s);
        vexa::test::writeImportWorkbook(workbook, form,
            { recipient(form, bad, QString::fromUtf16(c.first), u"Refused"_s, c.refused),
                recipient(form, good, u"Ona"_s, u"Kept"_s, c.good) });
        vexa::forms::ImportContext context = payer(1, ImportMode::Overwrite, workbook, 2);
        const vexa::forms::ImportResult result = run(QString::fromUtf8(form.appendGroup.entry), context);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(errorList(1, form.appendRules.fileType(form.key)),
            QStringList { bad + u"|Refused|"_s + QString::fromUtf16(c.message) });
        EXPECT_EQ(rows(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1"_s.arg(form.party.tinColumn, form.table)),
            QStringList { good });
        EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = ?"_s, { bad }), 0);
        EXPECT_EQ(context.counts.errors, 1);
        EXPECT_EQ(context.counts.appended, 1);
    }
}

// The rows of a TIN the save refuses one of stay apart: the others of that TIN import, and the
// recipient is made from the first row that does.
TEST_F(SaveChecksOnImport, TheOtherRowsOfARefusedRowsTinImport)
{
    const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(u"1099DIV"_s);
    const QString tin = u"807-12-0707"_s;
    const QString workbook = filePath(u"div.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, form,
        { recipient(form, tin, u"Ona"_s, u"Kept"_s,
              { { u"BOX2A"_s, 100.0 }, { u"BOX2B"_s, 80.0 }, { u"BOX2C"_s, 30.0 } }),
            recipient(form, tin, u"Ona"_s, u"Kept"_s, { { u"BOX1A"_s, 40.0 } }) });
    vexa::forms::ImportContext context = payer(1, ImportMode::Overwrite, workbook, 2);
    ASSERT_TRUE(run(u"1099DIV"_s, context).done());
    EXPECT_EQ(rows(u"SELECT ID_CLIENT, ORD_DIV, CAP_GAIN FROM [1099DIV] WHERE COMPFEDID = 1"_s),
        QStringList { u"1|40.00|"_s });
    EXPECT_EQ(count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = ?"_s, { tin }), 1);
    EXPECT_TRUE(
        errorList(1, u"1099DIV"_s)
            .contains(tin + u"|Kept|Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."_s));
}

// A TIN cell with blanks around it (a space, a no-break space, a tab, an ideographic space, as a copied
// cell brings them) is the TIN without them on every form import, in Add and in Overwrite: nothing
// listed, and the tables those the TIN typed without leaves. So is every other TIN cell of the sheet (a
// third party's: the 1099-LTC insured's SSN), by the same reader.
TEST_F(SaveChecksOnImport, ATinCellWithBlanksAroundItIsTheTinWithout)
{
    const std::pair<QString, QString> blanks[]
        = { { u"\u00A0"_s, {} }, { {}, u" "_s }, { u"\t"_s, u"\u3000"_s }, { {}, u"\t"_s } };
    for (const auto& [text, imported] : formImports()) {
        const vexa::forms::FormDescriptor& form = *imported;
        QStringList tinCells { vexa::test::columnOf(form, vexa::wb::layouts::Kind::Tin) };
        for (const vexa::forms::ThirdPartyColumns& party : form.party.thirdParties)
            for (const vexa::forms::StagedColumn& c : form.appendFormColumns)
                if (party.tin.compare(QLatin1String(c.form), Qt::CaseInsensitive) == 0)
                    tinCells << QString::fromUtf8(c.staging);
        const SheetRow plain = vexa::test::importableRow(form, u"807-12-0801"_s, u"Kept"_s, true);
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            SCOPED_TRACE(text.toStdString() + (mode == ImportMode::Add ? " Add" : " Overwrite"));
            const vexa::forms::ImportContext alone = importFresh(form, mode, { plain });
            ASSERT_EQ(alone.counts.appended, 1);
            const std::vector<vexa::test::TableSnapshot> stored = written(form);
            const QStringList listed = errorList(1, form.appendRules.fileType(form.key));
            for (const QString& spaced : tinCells)
                for (const auto& [before, after] : blanks) {
                    SCOPED_TRACE((spaced + u": ["_s + before + u"..."_s + after + u']').toStdString());
                    SheetRow row = plain;
                    for (auto& cell : row)
                        if (cell.first == spaced)
                            cell.second = before + cell.second.toString() + after;
                    const vexa::forms::ImportContext c = importFresh(form, mode, { row });
                    EXPECT_EQ(c.counts.errors, 0);
                    EXPECT_EQ(c.counts.appended, 1);
                    EXPECT_EQ(errorList(1, form.appendRules.fileType(form.key)), listed);
                    expectSame(stored, written(form));
                }
        }
    }
}

} // namespace
