// A state line prints as it is stored and e-filed: on every form type with state lines, a line with
// its state, numbers and income but no state tax keeps them on the print row and on every copy the
// print run lays out.
#include "printing/run/PrintRun.h"

#include "forms/core/FormRegistry.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using vexa::forms::FormDescriptor;
using vexa::forms::PrintGroup;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;

namespace {

constexpr int kPayer = 1;
constexpr int kPersId = 901;

// What one state line of the stored form holds: every box but the state tax, which holds the empty
// text (as a save of a line without tax leaves it).
struct StoredLine {
    QString state, stateId, stateIdB, income;
};

class StateLinePrints : public vexa::test::KeptReportsOnDemo {
protected:
    // Stores one finished form of `form` for the payer's recipient kPersId with `lines` on its state
    // lines; the rest of the form as little as a finished form holds.
    void storeForm(const FormDescriptor& form, const std::vector<StoredLine>& lines)
    {
        QMap<QString, QVariant> values { { u"COMPFEDID"_s, kPayer }, { u"PERSID"_s, kPersId },
            { u"ID_CLIENT"_s, u"1"_s }, { form.party.firstName, u"Avery"_s },
            { form.party.lastName, u"Statewide"_s }, { form.party.tinColumn, u"801-24-0909"_s } };
        if (form.print.finished == PrintGroup::Finished::YearX)
            values.insert(form.party.finished, u"X"_s);
        else
            values.insert(form.party.finished, -1);
        for (size_t k = 0; k < lines.size(); ++k) {
            const vexa::forms::StateLine& line = form.stateLines[k];
            values.insert(line.state, lines[k].state);
            values.insert(line.stateId, lines[k].stateId);
            if (!line.stateIdB.isEmpty())
                values.insert(line.stateIdB, lines[k].stateIdB);
            if (!line.income.isEmpty())
                values.insert(line.income, lines[k].income);
            if (!line.tax.isEmpty())
                values.insert(line.tax, u""_s);
        }
        QStringList columns, marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << u"[%1]"_s.arg(it.key());
            marks << u"?"_s;
            params << it.value();
        }
        exec(u"INSERT INTO [%1] (%2) VALUES (%3)"_s.arg(
                 form.table, columns.join(u", "_s), marks.join(u", "_s)),
            params);
    }

    static std::vector<StoredLine> linesOf(const FormDescriptor& form)
    {
        std::vector<StoredLine> lines;
        const QStringList states { u"IL"_s, u"WI"_s };
        for (size_t k = 0; k < form.stateLines.size(); ++k) {
            const QString n = QString::number(k + 1);
            lines.push_back({ states[int(k % 2)], u"5550-72"_s + n, u"B7"_s + n, u"25"_s + n + u".00"_s });
        }
        return lines;
    }

    static PrintRequest request(const FormDescriptor& form)
    {
        PrintRequest r;
        r.formKey = r.settings.formKey = form.key;
        r.payerId = QString::number(kPayer);
        r.keys = { { QString::number(kPersId), u"1"_s } };
        r.layout = form.print.fillers == PrintGroup::Fillers::ThreeUp ? Layout::ThreeUp : Layout::TwoUp;
        r.settings.twoUp = r.layout == Layout::TwoUp;
        r.copies = { true, true, true, true, true, true, true, true };
        r.sortChoice = u"Sort By"_s;
        return r;
    }

    // The form types whose state lines print.
    static std::vector<const FormDescriptor*> printedWithStateLines()
    {
        std::vector<const FormDescriptor*> forms;
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.stateLines.empty() && !form.printTable.isEmpty())
                forms.push_back(&form);
        return forms;
    }
    // The recipient's one form of the type, stored afresh with `lines`.
    void storeAfresh(const FormDescriptor& form, const std::vector<StoredLine>& lines)
    {
        exec(u"DELETE FROM [%1] WHERE COMPFEDID = ? AND PERSID = ?"_s.arg(form.table), { kPayer, kPersId });
        storeForm(form, lines);
    }
    // Every copy the print run lays out for the stored form in preview, on both papers: `check` is
    // given each copy's name and the items of its first page.
    void forEachCopy(const FormDescriptor& form,
        const std::function<void(const std::string& copy, const QList<vexa::report::PageItem>& items)>& check)
    {
        const std::string what = form.key.toStdString();
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            PrintRequest r = request(form);
            r.settings.paper = paper;
            reports->previewed.clear();
            TemplateRunner runner;
            const PrintOutcome out = PrintRun().run(r, Destination::Preview, runner);
            EXPECT_TRUE(out.message.isEmpty()) << what << ": " << out.message.toStdString();
            ASSERT_FALSE(out.templates.isEmpty()) << what;
            ASSERT_EQ(reports->previewed.size(), out.templates.size()) << what;
            for (int i = 0; i < out.templates.size(); ++i) {
                const std::string copy = what + ' ' + out.templates[i].planned.name.toStdString();
                ASSERT_FALSE(reports->previewed[i].pages.isEmpty()) << copy;
                check(copy, reports->previewed[i].pages.first().items);
            }
        }
    }

    vexa::test::TestPrompts prompts;
};

TEST_F(StateLinePrints, ALineWithoutStateTaxKeepsItsNumbersAndIncomeOnThePrintRowAndEveryCopy)
{
    int forms = 0;
    for (const FormDescriptor* each : printedWithStateLines()) {
        const FormDescriptor& form = *each;
        ++forms;
        const std::string what = form.key.toStdString();
        const std::vector<StoredLine> lines = linesOf(form);
        storeAfresh(form, lines);

        // The print row the templates read holds every box of every line.
        ASSERT_EQ(modPrintStaging::ClearPrintTable(form), modPrintStaging::Status::Done) << what;
        ASSERT_EQ(modPrintStaging::StagePrint(
                      form, QString::number(kPayer), { { QString::number(kPersId), u"1"_s } }),
            modPrintStaging::Status::Done)
            << what;
        QStringList expected, read;
        for (size_t k = 0; k < lines.size(); ++k) {
            const vexa::forms::StateLine& line = form.stateLines[k];
            expected << lines[k].state << lines[k].stateId;
            read << line.state << line.stateId;
            if (!line.stateIdB.isEmpty()) {
                expected << lines[k].stateIdB;
                read << line.stateIdB;
            }
            if (!line.income.isEmpty()) {
                expected << lines[k].income;
                read << line.income;
            }
        }
        QStringList quoted;
        for (const QString& c : read)
            quoted << u"[%1]"_s.arg(c);
        EXPECT_EQ(
            value(u"SELECT %1 FROM [%2]"_s.arg(quoted.join(u" || '|' || "_s), form.printTable)).toString(),
            expected.join(u'|'))
            << what;
        ASSERT_EQ(modPrintStaging::ClearPrintTable(form), modPrintStaging::Status::Done) << what;

        // Every copy the print run lays out, on both papers, shows each line's number and income.
        forEachCopy(form, [&](const std::string& copy, const QList<vexa::report::PageItem>& items) {
            QString texts;
            for (const auto& item : items)
                if (item.kind == vexa::report::PageItemKind::Text)
                    texts += item.text + u'\n';
            for (size_t k = 0; k < lines.size(); ++k) {
                EXPECT_TRUE(texts.contains(lines[k].stateId)) << copy << " lacks " << k + 1;
                if (!form.stateLines[k].income.isEmpty()) {
                    EXPECT_TRUE(texts.contains(lines[k].income)) << copy << " lacks income " << k + 1;
                }
            }
        });
    }
    // The 1099-B, -DIV, -G, -INT, -MISC, -OID and -R, the W-2 and the W-2G.
    EXPECT_EQ(forms, 9);
}

// The payer's 17-character state ID, as the payer window stores it, prints on one line on every copy
// the print run lays out, on both papers: set smaller where its box needs it, never broken inside it.
TEST_F(StateLinePrints, ThePayersSeventeenCharacterStateIdPrintsOnOneLineOnEveryCopy)
{
    const QString number = u"036-1234567890-02"_s;
    int forms = 0;
    for (const FormDescriptor* each : printedWithStateLines()) {
        const FormDescriptor& form = *each;
        ++forms;
        std::vector<StoredLine> lines = linesOf(form);
        for (StoredLine& line : lines)
            line.stateId = number;
        storeAfresh(form, lines);
        forEachCopy(form, [&](const std::string& copy, const QList<vexa::report::PageItem>& items) {
            int printed = 0;
            for (const auto& item : items) {
                if (item.kind != vexa::report::PageItemKind::Text || !item.text.contains(number))
                    continue;
                ++printed;
                // the lines as the page draws them hold the number whole on one of them
                const QString drawn = item.wrap && !item.lines.isEmpty() ? item.lines : item.text;
                const QStringList drawnLines = drawn.split(QChar::LineSeparator);
                EXPECT_TRUE(std::any_of(drawnLines.cbegin(), drawnLines.cend(),
                    [&](const QString& l) { return l.contains(number); }))
                    << copy << ": " << drawn.toStdString();
                EXPECT_GE(item.font.pointSize, 6.0) << copy;
            }
            // each line on each form of the sheet
            EXPECT_GE(printed, int(lines.size())) << copy;
            EXPECT_EQ(printed % int(lines.size()), 0) << copy;
        });
    }
    EXPECT_EQ(forms, 9);
}

} // namespace
