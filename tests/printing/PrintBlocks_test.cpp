// The print blocks as data: which template each ticked copy runs on each paper kind and through
// which runner, the filler arithmetic of the sheets of two and three, and the transmittals' forms.
#include "printing/run/PrintBlocks.h"

#include "forms/core/FormRegistry.h"

#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;
using Destination = PrintRequest::Destination;

namespace {

// Checks the print planning functions against tables of expected values written out by hand,
// without running a report. The helpers at the top build a request for one form, layout, paper and
// set of ticked copies, and copyTables() gives the template name expected for each copy. The tests
// pass such requests to plannedTemplates() and compare names, runners and titles. The remaining
// tests cover the template files on disk, the filler rows of the last sheet and the transmittals'
// templates. The copy keys "a" to "d", "1", "2", "bb" and "b2" tie the tables to the request's
// flags, so a key must be spelled the same in both.
PrintRequest::Copies only(const QString& copy)
{
    PrintRequest::Copies c;
    c.a = copy == u"a"_s;
    c.b = copy == u"b"_s;
    c.c = copy == u"c"_s;
    c.d = copy == u"d"_s;
    c.one = copy == u"1"_s;
    c.two = copy == u"2"_s;
    c.bAndB = copy == u"bb"_s;
    c.bAnd2 = copy == u"b2"_s;
    return c;
}

// Sets just the four values these tests vary and leaves the rest of the request at its defaults. A
// test that needs a filing method or the SSA choice sets it on the returned request.
PrintRequest request(const QString& form, Layout layout, Paper paper, const PrintRequest::Copies& copies)
{
    PrintRequest r;
    r.formKey = form;
    r.layout = layout;
    r.settings.paper = paper;
    r.copies = copies;
    return r;
}

// One form's copies table as the forms' printing rules give it: copy -> template on pre-printed
// paper (preview and print) and on blank paper; an empty name runs nothing.
struct CopyTable {
    QString form;
    Layout layout;
    // An empty name in either place means that the copy must plan no template on that paper, so a
    // row can be valid on one paper and empty on the other.
    QList<std::tuple<QString, QString, QString>> rows; // copy, pre-printed, laser
};

// The common rule: "rpt<key>_<copy>_pre.rpt" and "_lazer.rpt"; copy A from its pre-printed form.
CopyTable common(
    const QString& form, const QString& key, Layout layout, const QStringList& pre, const QStringList& laser)
{
    // Each of the eight copy keys gets a row, even where the form has no such copy, so the test
    // also proves that ticking it plans nothing. For key "99a" with pre = a, b, c and laser = b,
    // c, copy b gives rpt99a_b_pre.rpt and rpt99a_b_lazer.rpt, while copy d gives two empty names.
    CopyTable t { form, layout, {} };
    for (const QString& c : { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"bb"_s, u"b2"_s, u"1"_s, u"2"_s }) {
        const QString p = pre.contains(c) ? u"rpt%1_%2_pre.rpt"_s.arg(key, c) : QString();
        // Copy a takes its pre-printed name here whatever the laser list holds, which is why the
        // callers leave "a" out of that list.
        const QString l = c == u"a"_s ? u"rpt%1_a_pre.rpt"_s.arg(key)
            : laser.contains(c)       ? u"rpt%1_%2_lazer.rpt"_s.arg(key, c)
                                      : QString();
        t.rows.append({ c, p, l });
    }
    return t;
}

// Replaces one copy's pre-printed template.
CopyTable onPreprinted(CopyTable t, const QString& copy, const QString& name)
{
    // The table came in by value, so the caller's own is untouched. The binding must be a
    // reference for the new name to reach the row; the laser name stays, and a copy key that
    // matches no row changes nothing.
    for (auto& [c, p, l] : t.rows)
        if (c == copy)
            p = name;
    return t;
}

// Builds 31 tables for 27 form types: the W-2 has one for each of its four layouts, the W-2c has
// two, and every other form has one. A new block needs a table here, or its template names go
// unchecked by the copy test.
std::vector<CopyTable> copyTables()
{
    const QStringList abc { u"a"_s, u"b"_s, u"c"_s }, bc { u"b"_s, u"c"_s };
    const QStringList abcd { u"a"_s, u"b"_s, u"c"_s, u"d"_s }, bcd { u"b"_s, u"c"_s, u"d"_s };
    const auto two = Layout::TwoUp, three = Layout::ThreeUp;
    std::vector<CopyTable> out;
    // The forms that print three to a sheet with copies A, B and C and follow the common naming
    // rule without exception.
    for (const auto& [form, key] : std::initializer_list<std::pair<QString, QString>> {
             { u"1099A"_s, u"99a"_s }, { u"1099C"_s, u"99c"_s }, { u"1099CAP"_s, u"99cap"_s },
             { u"1099H"_s, u"99h"_s }, { u"1099MSA"_s, u"99msa"_s }, { u"1099PATR"_s, u"99patr"_s },
             { u"1099Q"_s, u"99q"_s }, { u"1099S"_s, u"99s"_s }, { u"1098"_s, u"98"_s },
             { u"1098E"_s, u"98e"_s }, { u"1098T"_s, u"98t"_s }, { u"3922"_s, u"3922"_s },
             { u"5498ESA"_s, u"5498esa"_s }, { u"5498MSA"_s, u"5498msa"_s } })
        out.push_back(common(form, key, three, abc, bc));
    for (const auto& [form, key] : std::initializer_list<std::pair<QString, QString>> {
             { u"1099B"_s, u"99b"_s }, { u"1099DIV"_s, u"99div"_s }, { u"1099INT"_s, u"99int"_s },
             { u"1099OID"_s, u"99oid"_s }, { u"5498"_s, u"5498"_s } })
        out.push_back(common(form, key, two, abc, bc));
    out.push_back(common(u"1099LTC"_s, u"99ltc"_s, three, abcd, bcd));
    // The 3921's copy D: shown by the preview as the print prints it.
    out.push_back(common(u"3921"_s, u"3921"_s, three, abcd, bcd));
    // The pre list stops at b because copy C has no pre-printed design under its own name. The
    // replacement sends it to copy A's form, while on blank paper it keeps rpt99g_c_lazer.rpt.
    out.push_back(onPreprinted(
        common(u"1099G"_s, u"99g"_s, three, { u"a"_s, u"b"_s }, bc), u"c"_s, u"rpt99g_a_pre.rpt"_s));
    // Just a and b have pre-printed designs of their own. The loop below puts c, d, 1 and 2 on
    // copy A's form, and the pairs bb and b2 stay empty on both papers.
    CopyTable w2g
        = common(u"W2G"_s, u"w2g"_s, two, { u"a"_s, u"b"_s }, { u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s });
    for (const QString& c : { u"c"_s, u"d"_s, u"1"_s, u"2"_s })
        w2g = onPreprinted(w2g, c, u"rptw2g_a_pre.rpt"_s);
    out.push_back(w2g);
    // The paired copies bb and b2 are in the laser list alone, so ticking them with pre-printed
    // paper must plan nothing. Copy d is in neither list.
    out.push_back(common(u"1099MISC"_s, u"99misc"_s, two, { u"a"_s, u"b"_s, u"c"_s, u"1"_s, u"2"_s },
        { u"b"_s, u"c"_s, u"bb"_s, u"b2"_s, u"1"_s, u"2"_s }));
    out.push_back(onPreprinted(common(u"1099R"_s, u"99r"_s, two, { u"a"_s, u"b"_s, u"c"_s, u"1"_s, u"2"_s },
                                   { u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s }),
        u"d"_s, u"rpt99r_a_pre.rpt"_s));
    // The W-2's names have no underscores before "pre" and "lazer", so common() cannot form them
    // and the rows are written out. The empty bb row checks that a pair ticked for another form
    // has no effect here.
    CopyTable w2 { u"W2"_s, two,
        { { u"a"_s, u"rptw2apre.rpt"_s, u"rptw2apre.rpt"_s },
            { u"b"_s, u"rptw2bpre.rpt"_s, u"rptw2blazer.rpt"_s },
            { u"c"_s, u"rptw2cpre.rpt"_s, u"rptw2clazer.rpt"_s },
            { u"d"_s, u"rptw2dpre.rpt"_s, u"rptw2dlazer.rpt"_s },
            { u"1"_s, u"rptw21pre.rpt"_s, u"rptw21lazer.rpt"_s },
            { u"2"_s, u"rptw22pre.rpt"_s, u"rptw22lazer.rpt"_s }, { u"bb"_s, {}, {} } } };
    out.push_back(w2);
    // In these layouts copies b, c and 2 share one sheet design, so the three rows expect the same
    // name. Copies a, d and 1 keep the single-copy designs of the two-up layout.
    const std::pair<Layout, QString> sheets[] { { three, u"rptw23hor"_s },
        { Layout::FourHorizontal, u"rptw24hor"_s }, { Layout::FourBox, u"rptw24vert"_s } };
    for (const auto& [layout, sheet] : sheets)
        out.push_back({ u"W2"_s, layout,
            { { u"a"_s, u"rptw2apre.rpt"_s, u"rptw2apre.rpt"_s },
                { u"b"_s, sheet + u"pre.rpt"_s, sheet + u"lazer.rpt"_s },
                { u"c"_s, sheet + u"pre.rpt"_s, sheet + u"lazer.rpt"_s },
                { u"2"_s, sheet + u"pre.rpt"_s, sheet + u"lazer.rpt"_s },
                { u"d"_s, u"rptw2dpre.rpt"_s, u"rptw2dlazer.rpt"_s },
                { u"1"_s, u"rptw21pre.rpt"_s, u"rptw21lazer.rpt"_s } } });
    // Both layouts expect the same names. Copy c has a pre-printed design of its own and the
    // others use copy A's. On blank paper even copy a has its own "_laser.rpt" design, unlike the
    // forms built by common().
    for (const Layout layout : { two, three }) {
        CopyTable w2c { u"W2C"_s, layout, {} };
        for (const QString& c : { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"1"_s, u"2"_s })
            w2c.rows.append({ c, c == u"c"_s ? u"rptw2corr_c_pre.rpt"_s : u"rptw2corr_a_pre.rpt"_s,
                u"rptw2corr_%1_laser.rpt"_s.arg(c) });
        out.push_back(w2c);
    }
    return out;
}

TEST(PrintBlocks, EachTickedCopyRunsItsFormsTemplateOnEachPaperThroughItsRunner)
{
    for (const CopyTable& table : copyTables()) {
        const PrintBlock* block = printBlock(table.form);
        // A fatal check, because the block is dereferenced in the loops below.
        ASSERT_TRUE(block) << table.form.toStdString();
        for (const auto& [copy, pre, laser] : table.rows) {
            for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
                const bool onLaser = paper == Paper::Laser;
                const QString expected = onLaser ? laser : pre;
                // The trace names form, copy, paper and layout, since the same assertions run for
                // every row and a bare failure would not say which one broke.
                SCOPED_TRACE((table.form + u' ' + copy + (onLaser ? u" laser"_s : u" pre-printed"_s)
                    + u" layout "_s + QString::number(int(table.layout)))
                                 .toStdString());
                const PrintRequest r = request(table.form, table.layout, paper, only(copy));
                const auto preview = plannedTemplates(*block, r, Destination::Preview);
                // Leaving here also keeps preview[0] from being read on an empty list. For these
                // rows the preview plan alone is checked.
                if (expected.isEmpty()) {
                    EXPECT_TRUE(preview.isEmpty());
                    continue;
                }
                ASSERT_EQ(preview.size(), 1);
                EXPECT_EQ(preview[0].name, expected);
                EXPECT_EQ(preview[0].runner, Runner::Preview);
                const auto print = plannedTemplates(*block, r, Destination::Printer);
                ASSERT_EQ(print.size(), 1);
                // Blank-paper forms go to the laser runner; copy A, printed from its pre-printed
                // form on both papers, to the aligned one.
                const bool blank = expected.endsWith(u"lazer.rpt"_s) || expected.endsWith(u"laser.rpt"_s);
                // The choice follows the end of the expected name and not the paper. Copy a of the
                // W-2 on blank paper expects rptw2apre.rpt and so the aligned runner, while copy a
                // of the W-2c expects rptw2corr_a_laser.rpt and so the laser runner.
                EXPECT_EQ(print[0].runner, blank ? Runner::PrintLaserForms : Runner::PrintTaxForms);
                // Two forms a sheet of pre-printed W-2s print every copy on copy A's form.
                const bool w2Sheet = table.form == u"W2"_s && table.layout == Layout::TwoUp && !onLaser;
                // The table holds the preview's names, so this one case must be overridden for the
                // printer: copy b previews as rptw2bpre.rpt but prints as rptw2apre.rpt. Both are
                // pre-printed designs, so the runner expected above holds for either.
                EXPECT_EQ(print[0].name, w2Sheet ? u"rptw2apre.rpt"_s : expected);
            }
        }
    }
}

TEST(PrintBlocks, SeveralCopiesRunInTheTablesOrderAndSheetsOfSeveralCopiesRunOnce)
{
    // Returns the planned names in plan order, duplicates included. The block is dereferenced
    // unchecked, so the form must be a key that has a block.
    const auto names = [](const QString& form, Layout layout, Paper paper, const PrintRequest::Copies& copies,
                           Destination d = Destination::Preview) {
        QStringList out;
        for (const PlannedTemplate& t :
            plannedTemplates(*printBlock(form), request(form, layout, paper, copies), d))
            out << t.name;
        return out;
    };
    PrintRequest::Copies all;
    all.a = all.b = all.c = all.d = all.one = all.two = true;
    // Six ticked copies give six entries although five of them name copy A's form: a repeated
    // template is run again for each single copy. The shared sheets of the W-2 below behave
    // differently.
    EXPECT_EQ(names(u"W2G"_s, Layout::TwoUp, Paper::Preprinted, all),
        (QStringList { u"rptw2g_a_pre.rpt"_s, u"rptw2g_b_pre.rpt"_s, u"rptw2g_a_pre.rpt"_s,
            u"rptw2g_a_pre.rpt"_s, u"rptw2g_a_pre.rpt"_s, u"rptw2g_a_pre.rpt"_s }));
    PrintRequest::Copies bc;
    bc.b = bc.c = true;
    // Copies b and c both map to the same sheet design, and the plan must hold it once. Planning
    // it for each copy would print every recipient's sheet twice.
    EXPECT_EQ(names(u"W2"_s, Layout::ThreeUp, Paper::Preprinted, bc), QStringList { u"rptw23horpre.rpt"_s });
    PrintRequest::Copies pairs = bc;
    pairs.bAndB = pairs.bAnd2 = pairs.one = true;
    // The ticks are set in another order than the expected list, which runs b, c, bb, b2, 1. The
    // order comes from the block's rows and not from the request.
    EXPECT_EQ(names(u"1099MISC"_s, Layout::TwoUp, Paper::Laser, pairs),
        (QStringList { u"rpt99misc_b_lazer.rpt"_s, u"rpt99misc_c_lazer.rpt"_s, u"rpt99misc_bb_lazer.rpt"_s,
            u"rpt99misc_b2_lazer.rpt"_s, u"rpt99misc_1_lazer.rpt"_s }));
    // A form type prints nothing in another layout than its own.
    EXPECT_TRUE(names(u"1098"_s, Layout::TwoUp, Paper::Preprinted, all).isEmpty());
    // The same rule asked directly: the 1098 has rows for sheets of three alone, while the W-2c
    // below also accepts a four-up layout.
    EXPECT_FALSE(printsInLayout(*printBlock(u"1098"_s), Layout::TwoUp));
    EXPECT_TRUE(printsInLayout(*printBlock(u"W2C"_s), Layout::FourBox));

    // Copy A for the SSA on blank paper: its own template, after the rows are made even.
    PrintRequest ssa = request(u"W2"_s, Layout::TwoUp, Paper::Laser, only(u"a"_s));
    // Without this setting the same request would plan rptw2apre.rpt, as the copy table expects
    // for copy a on blank paper.
    ssa.settings.irsApproval = true;
    const auto planned = plannedTemplates(*printBlock(u"W2"_s), ssa, Destination::Printer);
    ASSERT_EQ(planned.size(), 1);
    // Compares the whole entry, so the two flags and the title are pinned along with the name and
    // the runner. The W-3's SSA form further down expects the two flags the other way round.
    EXPECT_EQ(planned[0],
        (PlannedTemplate { u"rptw2_ssa.rpt"_s, Runner::PrintLaserForms, true, false, u"Form W-2 Copy A"_s }));
}

// The preview window's title names the form and the copies its template shows.
TEST(PrintBlocks, TemplatesAreTitledByTheirFormAndCopies)
{
    const auto titles
        = [](const QString& form, Layout layout, Paper paper, const PrintRequest::Copies& copies) {
              QStringList out;
              for (const PlannedTemplate& t : plannedTemplates(
                       *printBlock(form), request(form, layout, paper, copies), Destination::Preview))
                  out << t.title;
              return out;
          };
    PrintRequest::Copies pairs;
    pairs.b = pairs.bAndB = pairs.bAnd2 = true;
    EXPECT_EQ(titles(u"1099MISC"_s, Layout::TwoUp, Paper::Laser, pairs),
        (QStringList { u"Form 1099-MISC Copy B"_s, u"Form 1099-MISC Copies B and B"_s,
            u"Form 1099-MISC Copies B and 2"_s }));
    PrintRequest::Copies bc;
    bc.b = bc.c = true;
    // Copies b and c share one template, so there is one title and it must name both. Just its
    // beginning is compared, which leaves room for further text after the copies.
    const QStringList sheet = titles(u"W2"_s, Layout::ThreeUp, Paper::Preprinted, bc);
    ASSERT_EQ(sheet.size(), 1);
    EXPECT_TRUE(sheet.first().startsWith(u"Form W-2 Copies B, C"_s)) << sheet.first().toStdString();
    // The 1096 is a transmittal without recipient copies, so its title stays plain even though b
    // and c are ticked.
    EXPECT_EQ(
        template1096(request(u"1096"_s, Layout::TwoUp, Paper::Preprinted, bc), Destination::Preview, false)
            .title,
        u"Form 1096"_s);
}

TEST(PrintBlocks, EveryTemplateOfEveryBlockIsAFormDesignOfBothFolders)
{
    const QDir program(vexa::test::programFolder());
    for (const PrintBlock& block : printBlocks()) {
        // A form type fills the sheet of the layout its descriptor's fillers are made for.
        const auto* form = vexa::forms::findForm(block.formKey);
        ASSERT_TRUE(form) << block.formKey.toStdString();
        const auto fillers = form->print.fillers;
        // A block without a filler rule is not compared with its descriptor. For the others a
        // mismatch would fill sheets of two by the rule for sheets of three, or the reverse.
        if (block.fillers != FillerRule::None) {
            EXPECT_EQ(fillers,
                block.fillers == FillerRule::TwoUp ? vexa::forms::PrintGroup::Fillers::TwoUp
                                                   : vexa::forms::PrintGroup::Fillers::ThreeUp)
                << block.formKey.toStdString();
        }
        for (const auto& rows : block.layouts)
            for (const CopyRow& row : rows)
                for (const QString& name : { row.preprinted, row.laser, row.preprintedPrint, row.laserSsa })
                    for (const QString& folder : { u"Forms1"_s, u"Forms2"_s })
                        if (!name.isEmpty()) {
                            // Empty names are skipped because the path would then be the folder
                            // itself, which exists and would pass. Each design must be in both
                            // folders, so a template added to one alone fails here.
                            EXPECT_TRUE(QFileInfo::exists(program.filePath(folder + u'/' + name)))
                                << (folder + u'/' + name).toStdString();
                        }
    }
    // The loop checks the blocks it finds, so a block that dropped out of the list would go
    // unnoticed without this count.
    EXPECT_EQ(printBlocks().size(), 27u);
}

TEST(PrintBlocks, TheFillersCompleteTheLastSheet)
{
    using enum Added;
    const auto three = FillerRule::ThreeUp, two = FillerRule::TwoUp;
    // The inputs are the rule, the number of staged rows, "Print Void" and "Print total", then the
    // two switches that stop fillers. The expected rows are in the order they are appended, and
    // the comparison is sensitive to that order. With sheets of three, four rows plus Void98 and
    // Totals make six, two full sheets; three rows plus Totals make four, so the totals start a
    // new sheet.
    const struct {
        FillerInput in;
        QList<Added> rows;
    } cases[] {
        // Sheets of three, "Print Void" alone: the last sheet is filled with void forms.
        { { three, 1, true, false }, { Void98, Void99 } },
        { { three, 2, true, false }, { Void98 } },
        { { three, 3, true, false }, {} },
        { { three, 4, true, false }, { Void98, Void99 } },
        { { three, 5, true, false }, { Void98 } },
        { { three, 6, true, false }, {} },
        // "Print total", with or without "Print Void": the totals take the last place, or a sheet.
        { { three, 1, false, true }, { Void98, Totals } },
        { { three, 2, true, true }, { Totals } },
        { { three, 3, false, true }, { Totals } },
        { { three, 4, true, true }, { Void98, Totals } },
        { { three, 5, false, true }, { Totals } },
        { { three, 6, true, true }, { Totals } },
        { { three, 4, false, false }, {} },
        { { three, 0, true, true }, {} }, // no form staged
        // Sheets of two: one void form or the totals, whatever the count.
        { { two, 1, true, false }, { Void99 } },
        { { two, 2, true, false }, { Void99 } },
        { { two, 3, true, true }, { Totals } },
        { { two, 3, false, true }, {} },
        { { two, 1, true, true, true }, {} }, // "Print on second form"
        { { two, 3, true, false, false, true }, {} }, // "B && B" / "B && 2" of the 1099-MISC
        { { FillerRule::None, 1, true, true }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillerRows(c.in), c.rows) << int(c.in.rule) << " n=" << c.in.rows
                                            << " void=" << c.in.printVoid << " total=" << c.in.printTotal;
    // Copy A for the SSA: an even number of rows, unless the totals were asked for.
    EXPECT_EQ(ssaFillerRows(1, false), QList<Added> { Void99 });
    // Three rows plus one void form make four, so the last pair is complete; four rows need
    // nothing.
    EXPECT_EQ(ssaFillerRows(3, false), QList<Added> { Void99 });
    EXPECT_TRUE(ssaFillerRows(4, false).isEmpty());
    EXPECT_TRUE(ssaFillerRows(3, true).isEmpty());
    // Only the 1099-MISC's pairs stop its fillers: they stay ticked and hidden on other types.
    for (const PrintBlock& b : printBlocks())
        EXPECT_EQ(b.bPairStopsFillers, b.formKey == u"1099MISC"_s) << b.formKey.toStdString();
}

TEST(PrintBlocks, RunnersAndTheTransmittalsForms)
{
    // The ending of the name does not settle the runner by itself. Both spellings, "lazer" and
    // "laser", lead to the laser runner, yet rpt1096laser.rpt goes to the aligned one, and the two
    // SSA forms part ways.
    const struct {
        QString name;
        Runner runner;
    } runners[] { { u"rpt99misc_a_pre.rpt"_s, Runner::PrintTaxForms },
        { u"rpt99misc_b_lazer.rpt"_s, Runner::PrintLaserForms },
        { u"rptw2corr_b_laser.rpt"_s, Runner::PrintLaserForms },
        { u"rptw2_ssa.rpt"_s, Runner::PrintLaserForms }, { u"rptw3_ssa.rpt"_s, Runner::PrintTaxForms },
        { u"rpt1096laser.rpt"_s, Runner::PrintTaxForms },
        { u"rptw3corr_laser.rpt"_s, Runner::PrintLaserForms } };
    for (const auto& c : runners) {
        EXPECT_EQ(runnerFor(c.name, Destination::Printer), c.runner) << c.name.toStdString();
        EXPECT_EQ(runnerFor(c.name, Destination::Preview), Runner::Preview);
    }

    // The W-3's form follows the filing method, on either paper; the SSA's form is never shifted.
    for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
        // The filing method is left at its default for the first check, which must give the
        // pre-printed form even on blank paper.
        PrintRequest r = request(u"W3"_s, Layout::TwoUp, paper, only(u"a"_s));
        EXPECT_EQ(w3Template(r, Destination::Printer),
            (PlannedTemplate { u"rptw3pre.rpt"_s, Runner::PrintTaxForms, false, false, u"Form W-3"_s }));
        for (const QString& method : { u"E"_s, u"A"_s }) {
            r.filingMethodW3 = method;
            EXPECT_EQ(w3Template(r, Destination::Printer),
                (PlannedTemplate { u"rptw3_ssa.rpt"_s, Runner::PrintTaxForms, false, true, u"Form W-3"_s }));
        }
        // The request still carries the last filing method of the loop, "A", and the W-3c's form
        // must follow the paper all the same.
        EXPECT_EQ(w3cTemplate(r, Destination::Preview).name,
            paper == Paper::Laser ? u"rptw3corr_laser.rpt"_s : u"rptw3corr_pre.rpt"_s);
    }

    const struct {
        Paper paper;
        QString method;
        QString payers; // the payer's 1096 and the chosen recipients'
        QString correction;
    } forms1096[] {
        { Paper::Preprinted, u"P"_s, u"rpt1096pre.rpt"_s, u"rpt1096pre.rpt"_s },
        { Paper::Preprinted, u"E"_s, u"rpt1096laser.rpt"_s, u"rpt1096pre.rpt"_s },
        { Paper::Preprinted, u"A"_s, u"rpt1096laser.rpt"_s, u"rpt1096pre.rpt"_s },
        { Paper::Laser, u"P"_s, u"rpt1096laser.rpt"_s, u"rpt1096laser.rpt"_s },
        { Paper::Laser, u"E"_s, u"rpt1096laser.rpt"_s, u"rpt1096laser.rpt"_s },
    };
    for (const auto& c : forms1096) {
        PrintRequest r = request(u"1099MISC"_s, Layout::TwoUp, c.paper, only(u"a"_s));
        r.filingMethod1096 = c.method;
        // The last argument tells a correction's 1096 from the payer's. On pre-printed paper with
        // method "E" the payer's moves to rpt1096laser.rpt while the correction stays on
        // rpt1096pre.rpt; on blank paper the two agree.
        EXPECT_EQ(template1096(r, Destination::Printer, false).name, c.payers) << c.method.toStdString();
        EXPECT_EQ(template1096(r, Destination::Printer, true).name, c.correction) << c.method.toStdString();
        EXPECT_EQ(template1096(r, Destination::Printer, false).runner, Runner::PrintTaxForms);
    }
}

} // namespace
