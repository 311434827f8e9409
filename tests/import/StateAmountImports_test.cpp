// A state or local amount without its state or locality on every form import, in Add and in Overwrite:
// the row is left out with a note naming the box and the line, and the tables are those the other rows
// alone leave; a zero amount is no amount, and its row imports.
#include "FormImportSession.h"
#include "FormRows.h"

#include "forms/records/FormRecords.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;

namespace {

// The two helpers turn a form's description into test input: one gives the lines to try, the other
// finds the sheet cell through which an amount of such a line can be imported.
class StateAmountImports : public vexa::test::FormImportSession {
protected:
    // The lines the form's save judges: its state and local lines; the W-2C's correct lines.
    static std::vector<vexa::forms::FormRecords::PlacedLine> judgedLines(
        const vexa::forms::FormDescriptor& form)
    {
        // The W-2C's lines are spelled out by hand, as place column, amount columns and whether
        // the line is local; every other form takes what placedLines gives.
        if (form.key != u"W2C"_s)
            return vexa::forms::FormRecords::placedLines(form);
        std::vector<vexa::forms::FormRecords::PlacedLine> lines;
        for (const QString& n : { u"1"_s, u"2"_s })
            lines.push_back({ u"CORR_STATE"_s + n, { u"CORR_STWG"_s + n, u"CORR_STTX"_s + n }, false });
        for (const QString& n : { u"1"_s, u"2"_s })
            lines.push_back({ u"CORR_LCNAME"_s + n, { u"CORR_LCWG"_s + n, u"CORR_LCTX"_s + n }, true });
        return lines;
    }
    // The sheet column that fills the form's column; empty where none does.
    static QString sheetColumn(const vexa::forms::FormDescriptor& form, const QString& column)
    {
        // The lookup takes two steps, from form column to staging column and from there to the
        // sheet's own column, both ignoring case. The name comes back as the sheet spells it, and
        // a staging column the sheet lacks counts as not found.
        for (const vexa::forms::StagedColumn& c : form.appendFormColumns)
            if (column.compare(QLatin1String(c.form), Qt::CaseInsensitive) == 0)
                for (const auto& s : form.appendGroup.columns)
                    if (QLatin1String(s.name).compare(QLatin1String(c.staging), Qt::CaseInsensitive) == 0)
                        return QString::fromUtf8(s.name);
        return {};
    }
};

// Amounts are tried one at a time, so a refusal can come only from the cell just added. A failed
// ASSERT ends the whole test, leaving the remaining forms untried.
TEST_F(StateAmountImports, ARowWithAnAmountWithoutItsPlaceIsLeftOutWithANoteNamingTheLine)
{
    int forms = 0;
    int amounts = 0;
    for (const auto& [text, imported] : formImports()) {
        const vexa::forms::FormDescriptor& form = *imported;
        const std::vector<vexa::forms::FormRecords::PlacedLine> lines = judgedLines(form);
        if (lines.empty())
            continue;
        ++forms;
        // This row holds a zero in every amount cell the sheet has and is given no place for them
        // here; the appended count of 2 below shows that it imports.
        SheetRow zeros = vexa::test::importableRow(form, u"807-12-0803"_s, u"Zeros"_s, true);
        for (const auto& line : lines)
            for (const QString& amount : line.amounts)
                if (const QString cell = sheetColumn(form, amount); !cell.isEmpty())
                    zeros.append({ cell, 0.0 });
        const QList<SheetRow> good { vexa::test::importableRow(form, u"807-12-0801"_s, u"Kept"_s, true),
            zeros };
        // State and local lines are numbered apart, with the local flag as index. For the W-2C the
        // four lines count as state 1, state 2, local 1, local 2. The count rises before the cell
        // lookup, so a line without sheet columns still takes its number.
        int number[2] = { 0, 0 };
        for (const auto& line : lines) {
            const int n = ++number[line.local];
            for (const QString& amount : line.amounts) {
                const QString cell = sheetColumn(form, amount);
                if (cell.isEmpty())
                    continue;
                ++amounts;
                SCOPED_TRACE(text.toStdString() + " " + amount.toStdString());
                SheetRow refused = vexa::test::importableRow(form, u"807-12-0802"_s, u"Placeless"_s, true);
                refused.append({ cell, 1507.5 });
                const QString named = (form.key == u"W2C"_s ? u"of correct "_s : u"of "_s)
                    + (line.local ? u"local line %1 holds an amount, but the line names no locality"_s
                                  : u"state line %1 holds an amount, but the line has no state"_s)
                          .arg(n);
                for (const ImportMode mode : { ImportMode::Add, ImportMode::Overwrite }) {
                    SCOPED_TRACE(mode == ImportMode::Add ? "Add" : "Overwrite");
                    const ImportContext alone = importFresh(form, mode, good);
                    ASSERT_EQ(alone.counts.appended, 2);
                    const std::vector<vexa::test::TableSnapshot> goodOnly = written(form);

                    // The refused row stands between the good ones, so the row after it must
                    // import too.
                    const ImportContext c = importFresh(form, mode, { good[0], refused, good[1] });
                    EXPECT_EQ(c.counts.original, 3);
                    EXPECT_EQ(c.counts.errors, 1);
                    EXPECT_EQ(c.counts.appended, 2);
                    const QStringList listed = errorList(1, form.appendRules.fileType(form.key));
                    // This must stop the test, since front() below needs an entry.
                    ASSERT_EQ(listed.size(), 1) << listed.join(u'\n').toStdString();
                    EXPECT_TRUE(listed.front().startsWith(u"807-12-0802|Placeless|Box "_s))
                        << listed.front().toStdString();
                    EXPECT_TRUE(listed.front().contains(named)) << listed.front().toStdString();
                    expectSame(goodOnly, written(form));
                }
            }
        }
    }
    // These floors keep the test from passing with nothing tried, should the lines or the cell
    // lookups come back empty.
    EXPECT_GE(forms, 8);
    EXPECT_GE(amounts, 20);
}

} // namespace
