// The 1099-A and 1099-CAP previewed through their real designs, every copy on both paper kinds: one
// finished form with full boxes, a void filler and the totals row, each template laying out its pages
// with the form's entries on them.
#include "printing/run/PrintRun.h"

#include "platform/report/ReportPainter.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include "support/PagePicture.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Paper = TaxPrintSettings::Paper;

namespace {

// Previews a 1099-A of payer 2 and a 1099-CAP of payer 1 with void filler and totals switched on,
// and looks for the stored entries on the first page of each document. SetUp() inserts the two
// forms, and kForms ties each form name to its payer and expected texts. Both tests walk kForms
// over the two paper kinds and pass request()'s result to preview(). The checking test uses the
// entries; the picture test passes none and saves what preview() returns. A change to an inserted
// value needs the same change in kForms.
class DatedPrints : public vexa::test::KeptReportsOnDemo {
protected:
    void SetUp() override
    {
        KeptReportsOnDemo::SetUp();
        // A lender's form of payer 2 and a corporation's form of payer 1, every box filled.
        exec(u"INSERT INTO [1099A] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, "
             "P_CSZ, P_PHONE, R_SSN, R_FNAME, R_MNAME, R_LNAME, R_NAME2, R_ADDR, R_CSZ, ACCT_NO, "
             "DATE_ACQUISITION, BALANCE, MARKET, YESCHK, DESC1, DESC2, DESC3, FINISHED) VALUES (2, 1, '1', "
             "'36-5550380', 'Demo Prairie Savings Bank', 'Trust Department', '77 Placeholder Avenue', 'Des "
             "Moines, IA 50309', '5155550147', '804-52-0404', 'Harriet', 'Q', 'Colewood', 'Estate of the "
             "Colewood Family', '12 Imaginary Road', 'Ames, IA 50010', 'A-1', '03/15/2013', '185000.00', "
             "'142500.00', 'X', 'Lot 7, O\"Hare Estates', 'Parcel 0042-118 with the barn and the pond', "
             "'Third line of the description', -1)"_s);
        // The key 1, 1 is the same as in the 1099-A row, which is no clash as the tables are
        // separate. The double quote in O"Hare is expected on the page as an apostrophe.
        exec(u"INSERT INTO [1099CAP] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_ADDRLN1, P_CSZ, "
             "P_PHONE, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, BOX1, BOX2, BOX3, BOX4, DESC1, "
             "DESC2, FINISHED) VALUES (1, 1, '1', '36-5550101', 'Demo Cabinet Works Inc', '1 Workshop "
             "Way', 'Cedar Rapids, IA 52401', '3195550100', '801-24-0101', 'Owen', 'Hollister', '5 "
             "Imaginary Court', 'Cedar Rapids, IA 52402', 'C-1', '06/28/2013', '12500000.00', "
             "'987654321', 'COMMON, CLASS B', 'Merger with O\"Hare Holdings', 'Second description line', "
             "-1)"_s);
    }
    // Builds a three-up job with all eight copy flags set, for the one form that SetUp() stored
    // under the given payer.
    PrintRequest request(const QString& form, int payer, Paper paper)
    {
        PrintRequest r;
        // The form name is held both in the request and in its settings, and the two are set
        // together so that they agree.
        r.formKey = r.settings.formKey = form;
        r.payerId = QString::number(payer);
        r.keys = { { u"1"_s, u"1"_s } };
        r.layout = PrintRequest::Layout::ThreeUp;
        r.settings.paper = paper;
        r.copies = { true, true, true, true, true, true, true, true };
        // These two flags ask for the void filler and the totals row besides the real form; the
        // 1099-A entries include the totals caption "Total number of payees:".
        r.printVoid = true;
        r.printTotal = true;
        r.sortChoice = u"Sort By"_s;
        return r;
    }
    // Previews every copy; each template's first page carries `expected`.
    QList<vexa::report::Document> preview(const PrintRequest& r, const QStringList& expected)
    {
        // Without this the documents of the previous form or paper would be checked against this
        // request's entries and returned with its own.
        reports->previewed.clear();
        TemplateRunner runner;
        const PrintOutcome out = PrintRun().run(r, Destination::Preview, runner);
        EXPECT_TRUE(out.message.isEmpty()) << out.message.toStdString();
        // An empty template list would let both loops below pass without checking anything.
        EXPECT_FALSE(out.templates.isEmpty());
        // The checks here are EXPECTs because gtest's ASSERT macros can't be used in a function
        // that returns a value. A failed template is reported and the rest are still looked at.
        for (const TemplateResult& t : out.templates)
            EXPECT_TRUE(t.ok) << t.planned.name.toStdString();
        for (const auto& doc : reports->previewed) {
            QStringList texts;
            // value(0) gives an empty page when a document has none, so that case shows up as
            // missing entries rather than a crash.
            for (const auto& item : doc.pages.value(0).items)
                if (item.kind == vexa::report::PageItemKind::Text)
                    texts << item.text;
            // Joining the texts lets an entry be found inside a longer one, such as a caption with
            // more words around it. The line break keeps a match from running across two
            // neighbouring texts.
            const QString all = texts.join(u'\n');
            for (const QString& e : expected)
                EXPECT_TRUE(all.contains(e)) << doc.title.toStdString() << ": " << e.toStdString();
        }
        // Returned by value, so the caller's list stays whole when the next call clears the kept
        // one.
        return reports->previewed;
    }
    vexa::test::TestPrompts prompts;
};

// The payer numbers repeat COMPFEDID of the inserted rows: 2 for the 1099-A and 1 for the
// 1099-CAP. Amounts and dates are expected exactly as stored.
const struct {
    const char16_t* form;
    int payer;
    QStringList entries;
} kForms[] = {
    { u"1099A", 2,
        { u"03/15/2013"_s, u"185000.00"_s, u"142500.00"_s, u"Lot 7, O'Hare Estates"_s, u"X"_s,
            u"Total number of payees:"_s } },
    { u"1099CAP", 1,
        { u"06/28/2013"_s, u"12500000.00"_s, u"987654321"_s, u"COMMON, CLASS B"_s,
            u"Merger with O'Hare Holdings"_s } },
};

TEST_F(DatedPrints, EveryCopyPreviewsOnBothPapers)
{
    for (const auto& f : kForms)
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            // The messages in preview() name just the template or document, so the trace adds
            // which form and paper was running.
            SCOPED_TRACE(
                QString::fromUtf16(f.form).toStdString() + (paper == Paper::Laser ? " laser" : " pre"));
            preview(request(QString::fromUtf16(f.form), f.payer, paper), f.entries);
        }
}

// Run with VEXA_SCREENSHOTS naming a folder: every page of every copy as a PNG, to be looked at.
TEST_F(DatedPrints, DISABLED_Pages)
{
    // Ends the test at once when the variable is unset, before a folder is made or a form
    // previewed.
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    for (const auto& f : kForms)
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            // The empty list skips the text checks; the template checks in preview() still apply.
            const auto docs = preview(request(QString::fromUtf16(f.form), f.payer, paper), {});
            for (int d = 0; d < docs.size(); ++d) {
                const auto& doc = docs[d];
                // Saves the first page of each document. The name joins form, paper and the
                // document's position, as in 1099A_laser_0.png, so no two pictures of a run share
                // a file.
                vexa::test::pagePicture(doc, doc.pages.value(0), 144)
                    .save(QDir(out).filePath(u"%1_%2_%3.png"_s.arg(QString::fromUtf16(f.form),
                        paper == Paper::Laser ? u"laser"_s : u"pre"_s, QString::number(d))));
            }
        }
}

} // namespace
