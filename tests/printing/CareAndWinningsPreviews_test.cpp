// The 1099-LTC and the W-2G previewed on both paper kinds through their form designs: every copy's
// template runs, and the form's longest entries (the insured's block, the crossed date and tax
// columns) come out among the page's texts.
#include "printing/run/PrintRun.h"

#include "platform/report/ReportPainter.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;

namespace {

// Stores one 1099-LTC for payer 3 and one W-2G for payer 1, previews them through PrintRun and
// checks the texts of the documents the fixture kept. SetUp() inserts the rows, request() builds a
// job that points at them, and expectPreviews() runs the job and pairs the kept documents with the
// run's template results by position. That pairing holds because the kept documents are cleared
// before each run. The payer and key in a request must agree with COMPFEDID, PERSID and ID_CLIENT
// of the inserted rows.
class CareAndWinningsPreviews : public vexa::test::KeptReportsOnDemo {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts below go to the demonstration
        // database.
        KeptReportsOnDemo::SetUp();
        // The insured's name is stored with a double quote, O"Tate, while the test expects O'Tate
        // on the page, so this row also covers the change back to an apostrophe.
        exec(u"INSERT INTO [1099LTC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, PA_NAME, PA_ADDRLN1, PA_CSZ, "
             "PA_PHONE, PO_SSN, PO_FNAME, PO_LNAME, PO_ADDR, PO_CSZ, ACCT_NO, GROSS_LTC, DEATHPAID, PERDIEM, "
             "CONTRACT, TERMINALLY, TXTDATE, INS_SSN, INS_NAME, INS_NAME2, INS_ADDR, INS_CITY, INS_STATE, "
             "INS_ZIP, FINISHED) VALUES (3, 1, '1', '65-5550466', 'Demo Retirement Plan Trust', '9 Fictional "
             "Plaza', 'Denver, CO 80202', '(303) 555-0162', '806-17-0606', 'Eleanor', 'Wickham-Tate', '14 "
             "Imaginary Lane', 'Aurora, CO 80012', 'L-1', '123456789.00', '5400.00', 'X', 'X', 'X', "
             "'02/01/2013', '807-22-0707', 'Harold O\"Tate', 'Care of Wickham-Tate Family Trustees', '1400 "
             "Long Specimen Boulevard Apt 12', 'Colorado Springs', 'CO', '80012-1234', -1)"_s);
        // This row belongs to payer 1 and the 1099-LTC to payer 3, but both are recipient 1, form
        // 1, so the single key in request() finds either of them.
        exec(
            u"INSERT INTO W2G (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, E_ADDRLN1, E_CSZ, E_PHONE, "
            "EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EE_CSZ, Box1, Box2, Box3, Box4, Box5, Box6, Box7, Box8, "
            "Box10, Box11, Box12, Box13a, Box13b, Box14, Box15, Box16, Box17, Box18, FINISHED) VALUES (1, 1, "
            "'1', '04-5550117', 'Demo Cabinet Works Inc', '4100 Sample Mill Road', 'Springfield, IL 62704', "
            "'(217) 555-0134', '801-24-0101', 'Avery', 'Hollister', '12 Sample Court Apt 4', 'Springfield, "
            "IL "
            "62704', '123456789.00', '300.00', 'KENO', '12/25/2013', 'TR-5512', 'RACE 7', '800.00', "
            "'CASHIER 12', 'WINDOW 3', 'DL 5512-8812', 'PASSPORT 77', 'IL', '5550-1170', '1200.00', "
            "'40.00', '500.00', '10.00', 'SPRINGFIELD', -1)"_s);
    }
    // Previews the request; every template runs and lays out pages holding `expected` among their
    // texts. With VEXA_PREVIEWS naming a folder the pages are kept there as PDF files.
    void expectPreviews(const PrintRequest& r, const QString& what, const QStringList& expected)
    {
        // The test makes four calls, and the size check and the indexing below need the documents
        // of this run alone.
        reports->previewed.clear();
        TemplateRunner runner;
        const PrintOutcome out = PrintRun().run(r, Destination::Preview, runner);
        EXPECT_TRUE(out.message.isEmpty()) << what.toStdString() << ": " << out.message.toStdString();
        // The loop reads both lists with one index, so unequal sizes must stop it here. An ASSERT
        // leaves this function only; the calling test goes on to its next request.
        ASSERT_EQ(reports->previewed.size(), out.templates.size()) << what.toStdString();
        const QString keep = qEnvironmentVariable("VEXA_PREVIEWS");
        for (int i = 0; i < out.templates.size(); ++i) {
            const QString name = out.templates[i].planned.name;
            EXPECT_TRUE(out.templates[i].ok) << name.toStdString();
            const auto& doc = reports->previewed[i];
            // pages.first() below needs at least one page.
            ASSERT_FALSE(doc.pages.isEmpty()) << name.toStdString();
            QStringList texts;
            for (const auto& item : doc.pages.first().items)
                if (item.kind == vexa::report::PageItemKind::Text)
                    texts << item.text;
            // On a string list contains() compares whole items, so 300.00 must be a text of its
            // own on the first page, not part of a longer one.
            for (const QString& e : expected)
                EXPECT_TRUE(texts.contains(e)) << name.toStdString() << " lacks " << e.toStdString();
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                // The paper kind is part of the prefix, as in 1099LTC_laser_ and 1099LTC_pre_, so
                // the second paper's files don't overwrite the first's.
                vexa::report::writePdf(doc, QDir(keep).filePath(what + u'_' + name + u".pdf"_s));
            }
        }
    }
    static PrintRequest request(const QString& form, int payer, Layout layout, Paper paper)
    {
        PrintRequest r;
        r.formKey = r.settings.formKey = form;
        r.payerId = QString::number(payer);
        r.keys = { { u"1"_s, u"1"_s } };
        r.layout = layout;
        // The settings repeat the layout as a flag, and deriving it here keeps the two in step:
        // true for the W-2G's TwoUp, false for the 1099-LTC's ThreeUp.
        r.settings.twoUp = layout == Layout::TwoUp;
        r.settings.paper = paper;
        r.copies = { true, true, true, true, true, true, true, true };
        r.sortChoice = u"Sort By"_s;
        return r;
    }
    vexa::test::TestPrompts prompts;
};

TEST_F(CareAndWinningsPreviews, EveryCopyOnBothPapers)
{
    for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
        const QString kind = paper == Paper::Laser ? u"laser"_s : u"pre"_s;
        expectPreviews(request(u"1099LTC"_s, 3, Layout::ThreeUp, paper), u"1099LTC_"_s + kind,
            { u"807-22-0707"_s, u"Harold O'Tate"_s, u"02/01/2013"_s, u"123456789.00"_s });
        expectPreviews(request(u"W2G"_s, 1, Layout::TwoUp, paper), u"W2G_"_s + kind,
            { u"12/25/2013"_s, u"300.00"_s, u"KENO"_s, u"123456789.00"_s });
    }
}

} // namespace
