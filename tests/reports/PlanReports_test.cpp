// What one View or Print runs for the report window's choices, and what it clears.
#include "reports/PayerReports.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::reports;

namespace {

// The defaults matter: a row that gives no message or leftovers still checks for them. The "W-2
// then W-3" row stops after its templates, so it expects no message, an empty form key and both
// flags cleared.
struct Case {
    const char* name;
    ReportChoice choice;
    QStringList templates;
    PlanMessage message = PlanMessage::None;
    // What stays chosen afterwards: the form key, W-3, 1096, total.
    QString formAfter {};
    bool w3After = false, f1096After = false;
};

// Builds a choice for payer 7 with the payer report switched off, so a row gets a payer report
// here without having asked for it by that switch.
ReportChoice one(QString form = {})
{
    ReportChoice c;
    c.scope = PayerScope::One;
    c.payerId = 7;
    c.formKey = std::move(form);
    // Reads c.formKey because form was moved from on the line before. "1099R" sets the flag; "W2"
    // and an empty key leave it false, so the W-2 rows start with no form chosen for a 1096.
    c.form1096Chosen = !c.formKey.isEmpty() && c.formKey != u"W2"_s;
    c.payerReport = false;
    return c;
}

// Takes the choice by value, so the shared "all" stays unchanged from row to row. The plain
// function pointer accepts lambdas without captures, so a change can't depend on local variables.
ReportChoice with(ReportChoice c, void (*change)(ReportChoice&))
{
    change(c);
    return c;
}

TEST(PlanReports, EachChoiceRunsItsReportsInOrderAndClearsWhatItUsed)
{
    // Left at the defaults; the rows for all payers change just the fields they name.
    ReportChoice all;
    const Case cases[] = {
        { "total with a form and 1096 runs only the count list",
            with(one(u"1099R"_s),
                [](ReportChoice& c) {
                    // Both switches are on, yet the total wins: the count list runs alone. The
                    // form key and the 1096 choice weren't used, so they stay for the next run,
                    // while the total is cleared.
                    c.totalForms = true;
                    c.f1096 = true;
                }),
            { u"rpttotalforminfo.rpt"_s }, PlanMessage::None, u"1099R"_s, false, true },
        { "all payers' total of one form",
            with(all,
                [](ReportChoice& c) {
                    c.totalForms = true;
                    c.formKey = u"1099MSA"_s;
                }),
            { u"rpttotalinfo.rpt"_s }, PlanMessage::None, u"1099MSA"_s },
        { "all payers' total without a form", with(all, [](ReportChoice& c) { c.totalForms = true; }), {},
            PlanMessage::SelectFormForTotals },
        { "ALL without the report switch",
            with(all,
                [](ReportChoice& c) {
                    // With the payer report off, a form type alone isn't enough for all payers.
                    // Nothing runs, the message asks for a payer and the form key is kept.
                    c.payerReport = false;
                    c.formKey = u"1099A"_s;
                }),
            {}, PlanMessage::SelectPayer, u"1099A"_s },
        { "ALL with a form type gives every payer's information",
            with(all, [](ReportChoice& c) { c.formKey = u"1099A"_s; }), { u"payerinfo.rpt"_s },
            PlanMessage::None, u"1099A"_s },
        { "one payer, nothing chosen", one(), { u"payerinfo.rpt"_s } },
        { "one payer's 1099-MISC", one(u"1099MISC"_s), { u"info99misc.rpt"_s } },
        { "W-2 then W-3", with(one(u"W2"_s), [](ReportChoice& c) { c.w3 = true; }),
            { u"infow2.rpt"_s, u"infow3.rpt"_s } },
        { "1096 of the chosen form in place of its own report",
            with(one(u"1099R"_s), [](ReportChoice& c) { c.f1096 = true; }), { u"info96.rpt"_s },
            PlanMessage::None, u"1099R"_s },
        { "1096 after W-2: the W-2 report, then the message",
            with(one(u"W2"_s), [](ReportChoice& c) { c.f1096 = true; }), { u"infow2.rpt"_s },
            PlanMessage::Select1096Form, {}, false, true },
        { "the imported list", with(all, [](ReportChoice& c) { c.scope = PayerScope::Imported; }),
            { u"payerlist.rpt"_s, u"payeelist.rpt"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportPlan plan = planReports(c.choice);
        QStringList templates;
        for (const PlannedReport& r : plan.reports)
            templates << r.templateName;
        // List equality covers order as well as content, so infow2.rpt must come before
        // infow3.rpt.
        EXPECT_EQ(templates, c.templates);
        // Compared apart from the templates because a plan can hold both: a 1096 after a W-2 gives
        // infow2.rpt and also Select1096Form.
        EXPECT_EQ(plan.message, c.message);
        EXPECT_EQ(plan.after.formKey, c.formAfter);
        EXPECT_EQ(plan.after.w3, c.w3After);
        EXPECT_EQ(plan.after.f1096, c.f1096After);
        // Holds for each row, even where the total was refused for want of a form.
        EXPECT_FALSE(plan.after.totalForms);
    }
}

TEST(PlanReports, ASecondRunWithoutNewChoicesGivesThePayerInformation)
{
    const ReportPlan first = planReports(one(u"1099INT"_s));
    // Feeds the state left by the first run back in. The 1099INT key has been used up by then, so
    // the second plan matches the "one payer, nothing chosen" row.
    const ReportPlan second = planReports(first.after);
    ASSERT_EQ(second.reports.size(), 1);
    EXPECT_EQ(second.reports[0].templateName, u"payerinfo.rpt"_s);
    EXPECT_EQ(second.reports[0].view, u"Sys_Info"_s);
}

TEST(QueryText, SortsFollowEachFormsColumns)
{
    struct Sort {
        const char* key;
        const char* sort;
        const char* order; // "" for none
    };
    // One label maps to different columns by form: "Name 2" sorts 1099MISC by R_NAME2 but 1098E by
    // first and last name. Labels are matched by exact case, so "ssn" adds no sort, while 5498MSA
    // is sorted even with an empty label.
    const Sort sorts[] = {
        { "1099MISC", "Name 2", " ORDER BY R_NAME2" },
        { "1098E", "Name 2", " ORDER BY R_FNAME, R_LNAME" },
        { "W2", "ID No.", " ORDER BY CONTR_NO" },
        { "W2G", "ID No.", " ORDER BY EE_FNAME, EE_LNAME" },
        { "1099C", "SSN", " ORDER BY D_SSN" },
        { "1099LTC", "Name 1", " ORDER BY PO_FNAME, PO_LNAME" },
        { "1099MISC", "ssn", "" },
        { "5498MSA", "", " ORDER BY R_FNAME, R_LNAME" },
    };
    for (const Sort& s : sorts) {
        SCOPED_TRACE(std::string(s.key) + " / " + s.sort);
        const QString sql = infoQuery(QString::fromLatin1(s.key), 3, QString::fromLatin1(s.sort));
        const qsizetype at = sql.indexOf(u" ORDER BY"_s);
        // A missing clause gives a null QString, which equals the empty string made from "".
        // Otherwise everything from ORDER BY to the end is compared, so text after the sort would
        // fail too.
        EXPECT_EQ(at < 0 ? QString() : sql.mid(at), QString::fromLatin1(s.order));
    }
}

TEST(QueryText, PayerInformationOrdersAllPayersByPayerFirst)
{
    // The payer's key follows its name so that two payers with the same name don't get their
    // people mixed; the chosen sort comes last. "ID No." adds no column of its own, as the next
    // two checks show.
    EXPECT_TRUE(payerInfoQuery(std::nullopt, u"SSN"_s, false)
                    .endsWith(u" ORDER BY COMPANY.NAME, COMPANY.COMPANYID, PERSON.SSN"_s));
    EXPECT_TRUE(payerInfoQuery(std::nullopt, u"ID No."_s, false)
                    .endsWith(u" ORDER BY COMPANY.NAME, COMPANY.COMPANYID"_s));
    EXPECT_FALSE(payerInfoQuery(4, u"ID No."_s, true).contains(u"ORDER BY"_s));
    EXPECT_TRUE(payerInfoQuery(4, u"ID No."_s, true).endsWith(u"WHERE COMPANY.COMPANYID = 4"_s));
}

} // namespace
