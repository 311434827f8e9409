// A workbook row without a TIN on every form import: one that names someone or holds an amount (a totals
// row among them) is listed by its sheet row and counted, a stray cell passes without a word, and neither
// reaches a table or a transmittal's totals.
#include "FormImportSession.h"
#include "FormRows.h"

#include "forms/core/BoxReaders.h"
#include "forms/records/FormAppend.h"
#include "import/TaxFileImport.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;
using vexa::wb::layouts::Kind;

namespace {

class RowsWithoutTin : public vexa::test::FormImportSession {
protected:
    // Two rows that are forms, of two recipients.
    static QList<SheetRow> twoGoodRows(const vexa::forms::FormDescriptor& form)
    {
        return { vexa::test::importableRow(form, u"807-12-0801"_s, u"Kept"_s, true),
            vexa::test::importableRow(form, u"807-12-0802"_s, u"Also"_s, true) };
    }
    // What the good rows imported alone leave: the tables and the error list.
    struct GoodAlone {
        std::vector<vexa::test::TableSnapshot> written;
        QStringList listed;
    };
    // The good rows imported alone, then with the rows filled below them: those are no rows ("Errors: 0",
    // the same notices and error list) and the tables are those the good rows alone leave.
    template <class Listed>
    void expectFilledRowsAreNoRows(const vexa::forms::FormDescriptor& form, ImportMode mode,
        const QList<SheetRow>& good, const QList<SheetRow>& filled, Listed listed, GoodAlone& out)
    {
        const ImportContext alone = importFresh(form, mode, good);
        out = { written(form), listed() };
        ASSERT_EQ(alone.counts.appended, 2);

        const ImportContext c = importFresh(form, mode, filled);
        EXPECT_EQ(c.counts.original, 2);
        EXPECT_EQ(c.counts.errors, 0);
        EXPECT_EQ(c.counts.appended, 2);
        EXPECT_EQ(c.notices, alone.notices);
        EXPECT_EQ(listed(), out.listed);
        expectSame(out.written, written(form));
    }
};

// A good row, a row with a name and an amount but no TIN, a totals row and a stray cell, in Add and in
// Overwrite: the list names the two rows without a TIN by their sheet rows (3 and 4), the counts take them
// as rows read and refused, the stray cell is counted nowhere, and the tables (the W-3, W-3C and 1096
// totals among them) are those the good row alone leaves.
TEST_F(RowsWithoutTin, AreNamedAndCountedOnEveryFormImportAndStoreNothing)
{
    int tested = 0;
    for (const auto& [text, imported] : formImports()) {
        ++tested;
        const vexa::forms::FormDescriptor& form = *imported;
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        const SheetRow good = vexa::test::importableRow(form, u"807-12-0801"_s, u"Kept"_s, true);
        SheetRow withoutTin = vexa::test::importableRow(form, QString(), u"Untold"_s, true);
        withoutTin.removeIf(
            [&](const auto& cell) { return cell.first == vexa::test::columnOf(form, Kind::Tin); });
        const SheetRow totals { { vexa::test::columnOf(form, Kind::Amount), 250.0 } };
        const SheetRow stray { { rc.city, u"Peoria"_s } };
        const QString word = form.appendRules.tin.word;
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            SCOPED_TRACE(text.toStdString() + (mode == ImportMode::Add ? " Add" : " Overwrite"));
            const ImportContext alone = importFresh(form, mode, { good });
            const std::vector<vexa::test::TableSnapshot> goodOnly = written(form);
            ASSERT_EQ(alone.counts.appended, 1);

            const ImportContext c = importFresh(form, mode, { good, withoutTin, totals, stray });
            EXPECT_EQ(c.counts.original, 3);
            EXPECT_EQ(c.counts.errors, 2);
            EXPECT_EQ(c.counts.appended, 1);
            EXPECT_EQ(c.notices, alone.notices);
            EXPECT_EQ(rows(u"SELECT SSN, FirstName, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 "
                           "AND FILETYPE = ? AND SSN = '' ORDER BY rowid"_s,
                          { form.appendRules.fileType(form.key) }),
                (QStringList { u"|Ada|Untold|No %1: this row was not imported (sheet row 3)"_s.arg(word),
                    u"|||No %1: this row was not imported (sheet row 4)"_s.arg(word) }));
            expectSame(goodOnly, written(form));
        }
    }
    EXPECT_GE(tested, 20);
}

// Rows a formula filled down below the forms give, on every form import in Add and in Overwrite: every
// column a zero as a number format shows it (a copied formula's kept value reads as such a number), or
// spaces alone (the no-break space, U+202F, U+3000 among them). They are no rows: "Errors: 0", nothing
// listed, the tables those the good rows alone leave. A TIN of 0, or of a no-break space alone, gives
// none: a row of it that names someone is named by its sheet row, as a row without a TIN is.
TEST_F(RowsWithoutTin, RowsAFormulaFillsDownAreNoRowsOnEveryFormImport)
{
    // What a zero shows in the formats a sheet's columns are given.
    const QString formats[] = { QString(), u"0.00"_s, u"#,##0.00"_s, u"$#,##0.00"_s,
        u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"_s,
        u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"_s, u"000-00-0000"_s, u"00-0000000"_s, u"00000"_s,
        u"m/d/yyyy"_s, u"mm/dd/yyyy"_s, u"d-mmm-yy"_s, u"0%"_s, u"h:mm"_s, u"@"_s };
    const QString spaces[] = { u" "_s, u"\u00A0"_s, u"\u202F"_s, u"\u3000"_s, u"\u2007 \u00A0"_s };
    const auto shown = [](double value, const QString& format) {
        return QVariant::fromValue(vexa::test::ShownNumber { value, format });
    };
    int tested = 0;
    for (const auto& [text, imported] : formImports()) {
        ++tested;
        const vexa::forms::FormDescriptor& form = *imported;
        const QString tin = vexa::test::columnOf(form, Kind::Tin);
        const QList<SheetRow> good = twoGoodRows(form);
        QList<SheetRow> filled = good;
        for (int r = 0; r < 4; ++r) {
            SheetRow row;
            int i = r;
            for (const auto& c : form.appendGroup.columns) {
                const QString name = QString::fromUtf8(c.name);
                if (r == 3)
                    row.append({ name, spaces[size_t(i++) % std::size(spaces)] });
                else
                    row.append({ name, shown(0, formats[size_t(i++) % std::size(formats)]) });
            }
            filled << row;
        }
        SheetRow zeroTin = vexa::test::importableRow(form, QString(), u"Zero"_s, true);
        SheetRow spacedTin = vexa::test::importableRow(form, QString(), u"Spaced"_s, true);
        for (auto& cell : zeroTin)
            if (cell.first == tin)
                cell.second = shown(0, u"000-00-0000"_s);
        for (auto& cell : spacedTin)
            if (cell.first == tin)
                cell.second = u"\u00A0"_s;
        const QString word = form.appendRules.tin.word;
        // The error list's rows of the good rows, or of the rows without a TIN.
        const auto listed = [&](bool withoutTin) {
            return rows(u"SELECT SSN, FirstName, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND "
                        "FILETYPE = ? AND LastName %1 IN ('Zero', 'Spaced') ORDER BY rowid"_s.arg(
                            withoutTin ? u""_s : u"NOT"_s),
                { form.appendRules.fileType(form.key) });
        };
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            SCOPED_TRACE(text.toStdString() + (mode == ImportMode::Add ? " Add" : " Overwrite"));
            GoodAlone goodAlone;
            ASSERT_NO_FATAL_FAILURE(expectFilledRowsAreNoRows(
                form, mode, good, filled, [&] { return listed(false); }, goodAlone));
            EXPECT_TRUE(listed(true).isEmpty());

            const ImportContext named
                = importFresh(form, mode, QList<SheetRow> { good } << zeroTin << spacedTin);
            EXPECT_EQ(named.counts.original, 4);
            EXPECT_EQ(named.counts.errors, 2);
            EXPECT_EQ(named.counts.appended, 2);
            EXPECT_EQ(listed(false), goodAlone.listed);
            EXPECT_EQ(listed(true),
                (QStringList { u"|Ada|Zero|No %1: this row was not imported (sheet row 4)"_s.arg(word),
                    u"|Ada|Spaced|No %1: this row was not imported (sheet row 5)"_s.arg(word) }));
            expectSame(goodAlone.written, written(form));
        }
    }
    EXPECT_GE(tested, 20);
}

// A cell that shows nothing (a tab, U+200B, U+FEFF, U+2028 alone) is a blank cell to the judgement of a
// row, on every form import in Add and in Overwrite: a row of zeros holding one in its TIN, its last name
// or its amount is no row: "Errors: 0", nothing listed, the tables those the good rows leave. On a row
// that is a form, such a cell is judged as any value: alone or beside a text, its character is named in
// the row's note, and the row is not stored.
TEST_F(RowsWithoutTin, ACellThatShowsNothingIsBlankOnEveryFormImport)
{
    const QString unseen[] = { u"\t"_s, u"\u200B"_s, u"\uFEFF"_s, u"\u2028"_s };
    const QVariant zero = QVariant::fromValue(vexa::test::ShownNumber { 0, QString() });
    for (const auto& [text, imported] : formImports()) {
        const vexa::forms::FormDescriptor& form = *imported;
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        const QList<SheetRow> good = twoGoodRows(form);
        QList<SheetRow> filled = good;
        for (const QString& cell : unseen)
            for (const QString& column : { vexa::test::columnOf(form, Kind::Tin), rc.lastName,
                     vexa::test::columnOf(form, Kind::Amount) }) {
                SheetRow row;
                for (const auto& c : form.appendGroup.columns) {
                    const QString name = QString::fromUtf8(c.name);
                    row.append({ name, name == column ? QVariant(cell) : zero });
                }
                filled << row;
            }
        // Each row of such a city with its TIN and the character's words.
        QList<SheetRow> seen = good;
        QList<std::pair<QString, QString>> named;
        for (const QString& cell : unseen)
            for (const QString& city : { cell, u"Peoria"_s + cell }) {
                const QString tin = u"807-12-08%1"_s.arg(10 + named.size());
                SheetRow row = vexa::test::importableRow(form, tin, u"Seen"_s, true);
                for (auto& c : row)
                    if (c.first == rc.city)
                        c.second = city;
                seen << row;
                named.append({ tin, vexa::forms::BoxReader::unfitCharacter(cell) });
            }
        for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
            SCOPED_TRACE(text.toStdString() + (mode == ImportMode::Add ? " Add" : " Overwrite"));
            GoodAlone goodAlone;
            ASSERT_NO_FATAL_FAILURE(expectFilledRowsAreNoRows(
                form, mode, good, filled, [&] { return errorList(1, form.appendRules.fileType(form.key)); },
                goodAlone));

            const ImportContext judged = importFresh(form, mode, seen);
            EXPECT_EQ(judged.counts.original, 2 + named.size());
            EXPECT_EQ(judged.counts.appended, 2);
            for (const auto& [tin, character] : named) {
                const QStringList notes = rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND "
                                               "FILETYPE = ? AND SSN = ?"_s,
                    { form.appendRules.fileType(form.key), tin });
                EXPECT_TRUE(std::any_of(notes.cbegin(), notes.cend(),
                    [&](const QString& note) { return note.startsWith(u"Holds %1: "_s.arg(character)); }))
                    << tin.toStdString() << ": " << notes.join(u" / "_s).toStdString();
            }
            expectSame(goodAlone.written, written(form));
        }
    }
}

// The W-2 reads every row: its notice of more forms than the record count counts the forms alone, and
// names the rows without an SSN read beside them.
TEST_F(RowsWithoutTin, TheNoticeOfMoreFormsCountsFormsOnly)
{
    const vexa::forms::FormDescriptor& w2 = *vexa::forms::findForm(u"W2"_s);
    const QList<SheetRow> sheet { vexa::test::importableRow(w2, u"807-12-0801"_s, u"First"_s, true),
        vexa::test::importableRow(w2, u"807-12-0802"_s, u"Second"_s, true),
        { { vexa::test::columnOf(w2, Kind::Amount), 250.0 } },
        { { w2.appendRules.recipient.city, u"x"_s } } };
    const QString workbook = filePath(u"w2.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, w2, sheet);
    ImportContext c = payer(1, ImportMode::Add, workbook, 1);
    ASSERT_TRUE(run(u"W2"_s, c).done());
    EXPECT_EQ(c.notices,
        QStringList {
            u"The sheet holds 2 forms, more than the 1 given in \"No. of records:\". All 2 were read. 1 "
            "row without its SSN was not imported (see the error list)."_s });
    EXPECT_EQ(c.counts.original, 3);
    EXPECT_EQ(c.counts.appended, 2);

    // Given the forms' count, nothing is told but the error list's row.
    ImportContext counted = payer(1, ImportMode::Overwrite, workbook, 2);
    ASSERT_TRUE(run(u"W2"_s, counted).done());
    EXPECT_TRUE(counted.notices.isEmpty()) << counted.notices.join(u' ').toStdString();
    EXPECT_EQ(counted.counts.errors, 1);
}

// A form that reads the rows of its record count tells of forms below them, never of a totals row or a
// stray cell there.
TEST_F(RowsWithoutTin, ATotalsRowBelowTheRecordCountIsNoForm)
{
    const vexa::forms::FormDescriptor& misc = *vexa::forms::findForm(u"1099MISC"_s);
    const SheetRow totals { { u"BOX7"_s, 250.0 } };
    const SheetRow stray { { u"CITY"_s, u"x"_s } };
    const QString workbook = filePath(u"misc.xlsx"_s);
    const struct {
        QList<SheetRow> sheet;
        QStringList notices;
    } cases[] = {
        { { vexa::test::importableRow(misc, u"807-12-0801"_s, u"First"_s, true), totals, stray }, {} },
        { { vexa::test::importableRow(misc, u"807-12-0801"_s, u"First"_s, true),
              vexa::test::importableRow(misc, u"807-12-0802"_s, u"Second"_s, true), totals, stray },
            { vexa::forms::FormAppend::rowsLeftOutNotice(1, 1) } },
    };
    for (const auto& k : cases) {
        vexa::test::writeImportWorkbook(workbook, misc, k.sheet);
        ImportContext c = payer(1, ImportMode::Add, workbook, 1);
        ASSERT_TRUE(run(u"1099MISC"_s, c).done());
        EXPECT_EQ(c.notices, k.notices);
        EXPECT_EQ(c.counts.appended, 1);
    }
}

} // namespace
