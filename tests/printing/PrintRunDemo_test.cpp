// Every form type of the demonstration file previewed on both paper kinds through the real form
// designs and the report runners: each template runs and lays out its pages, the chosen forms' text
// among them.
#include "printing/run/PrintRun.h"

#include "forms/core/FormRegistry.h"
#include "platform/report/ReportPainter.h"

#include "transmittals/modW3.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;
using modPrintStaging::PrintKey;

namespace {

class DemoPreviews : public vexa::test::KeptReportsOnDemo {
protected:
    QList<PrintKey> keysOf(const QString& table, int payer)
    {
        QList<PrintKey> keys;
        auto rs
            = handle().OpenRecordset(u"SELECT PERSID, ID_CLIENT FROM [%1] WHERE COMPFEDID = ?"_s.arg(table),
                vexa::db::dbOpenSnapshot, { payer });
        for (; !rs->Eof(); rs->MoveNext())
            keys.append({ rs->value(0).toString(), rs->value(1).toString() });
        return keys;
    }
    // Previews the request and checks that every template ran and laid out pages with text.
    void expectPreviews(const PrintRequest& r, const std::string& what)
    {
        QList<vexa::report::Document>& shown = reports->previewed;
        shown.clear();
        TemplateRunner runner;
        const PrintOutcome out = PrintRun().run(r, Destination::Preview, runner);
        EXPECT_TRUE(out.message.isEmpty()) << what << ": " << out.message.toStdString();
        EXPECT_FALSE(out.templates.isEmpty()) << what;
        for (const TemplateResult& t : out.templates)
            EXPECT_TRUE(t.ok) << what << ' ' << t.planned.name.toStdString();
        ASSERT_EQ(shown.size(), out.templates.size()) << what;
        for (int i = 0; i < shown.size(); ++i) {
            const auto& doc = shown[i];
            ASSERT_FALSE(doc.pages.isEmpty()) << what << ' ' << out.templates[i].planned.name.toStdString();
            bool text = false;
            for (const auto& item : doc.pages.first().items)
                text = text
                    || (item.kind == vexa::report::PageItemKind::Text && !item.text.trimmed().isEmpty());
            EXPECT_TRUE(text) << what << ' ' << out.templates[i].planned.name.toStdString();
        }
    }

    vexa::test::TestPrompts prompts;
};

TEST_F(DemoPreviews, EveryFormTypeOfTheDemoPreviewsEveryCopyOnBothPapers)
{
    const struct {
        QString form;
        int payer;
        Layout layout;
    } types[] {
        { u"W2"_s, 1, Layout::TwoUp },
        { u"W2"_s, 1, Layout::ThreeUp },
        { u"W2"_s, 1, Layout::FourHorizontal },
        { u"W2"_s, 1, Layout::FourBox },
        { u"1099MISC"_s, 1, Layout::TwoUp },
        { u"1099DIV"_s, 2, Layout::TwoUp },
        { u"1099INT"_s, 2, Layout::TwoUp },
        { u"1099R"_s, 3, Layout::TwoUp },
        { u"1098"_s, 2, Layout::ThreeUp },
    };
    for (const auto& t : types) {
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            for (const bool ssa : { false, true }) {
                if (ssa && (t.form != u"W2"_s || paper != Paper::Laser))
                    continue;
                PrintRequest r;
                r.formKey = r.settings.formKey = t.form;
                r.payerId = QString::number(t.payer);
                r.keys = keysOf(t.form, t.payer);
                r.layout = t.layout;
                r.settings.twoUp = t.layout == Layout::TwoUp;
                r.settings.paper = paper;
                r.settings.irsApproval = ssa;
                r.settings.twipUpDown1 = u"500"_s;
                r.settings.twipUpDown2 = u"900"_s;
                r.settings.twipLeftRight = u"120"_s;
                r.copies = { true, true, true, true, true, true, true, true };
                r.printVoid = true;
                r.sortChoice = u"Sort By"_s;
                expectPreviews(r,
                    (t.form + u" layout "_s + QString::number(int(t.layout))
                        + (paper == Paper::Laser ? u" laser"_s : u" pre-printed"_s)
                        + (ssa ? u" SSA"_s : u""_s))
                        .toStdString());
            }
        }
    }
}

// The forms described as data alone, each with one finished form of long values: every copy on both
// papers. With VEXA_SCREENSHOTS naming a folder, each template's pages are kept there as a PDF.
TEST_F(DemoPreviews, TheEducationGrantAndLoanFormsPreviewEveryCopyOnBothPapers)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    for (const QString& key : { u"1099Q"_s, u"1099G"_s, u"1098E"_s, u"5498ESA"_s, u"5498MSA"_s }) {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        QStringList columns { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s, u"FEDERALID"_s, u"P_NAME"_s,
            u"P_ADDRLN1"_s, u"P_CSZ"_s, u"P_PHONE"_s, u"R_SSN"_s, u"R_FNAME"_s, u"R_LNAME"_s, u"R_ADDR"_s,
            u"R_CSZ"_s, u"FINISHED"_s };
        QVariantList values { 2, 1, u"1"_s, u"36-5550380"_s, u"Demo Prairie Savings Bank Trust Department"_s,
            u"77 Placeholder Avenue Suite 1200"_s, u"Des Moines, IA 50309"_s, u"5155550147"_s,
            u"804-52-0404"_s, u"Harriet"_s, u"Colewood-Pemberton"_s, u"4410 Longfellow Boulevard Apt 12"_s,
            u"West Des Moines, IA 50265"_s, -1 };
        for (const vexa::forms::Box& b : form.boxes) {
            using K = vexa::forms::BoxKind;
            if (b.kind == K::Hidden || b.column.compare(u"VOID"_s, Qt::CaseInsensitive) == 0
                || b.column.compare(u"CORRECTED"_s, Qt::CaseInsensitive) == 0)
                continue;
            columns << b.column;
            values << (b.kind == K::Amount   ? QVariant(u"123456789.00"_s)
                    : b.kind == K::TaxYear   ? QVariant(u"2012"_s)
                    : b.kind == K::StateCode ? QVariant(u"CO"_s)
                    : b.kind == K::StateId   ? QVariant(u"55-5046601234"_s)
                    : b.kind == K::CodeList  ? QVariant(u"2"_s)
                    : b.maxLength == 1       ? QVariant(u"X"_s)
                                             : QVariant(u"ACCT-0000000000000001"_s.left(b.maxLength)));
        }
        for (const vexa::forms::CodeList& list : form.codeLists)
            if (!list.storedName.isEmpty()) {
                columns << list.storedName;
                values << u"Excess contributions plus earnings taxable in 2013"_s;
            }
        exec(u"INSERT INTO [%1] (%2) VALUES (%3)"_s.arg(
                 form.table, columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
            values);
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            PrintRequest r;
            r.formKey = r.settings.formKey = key;
            r.payerId = u"2"_s;
            r.keys = keysOf(form.table, 2);
            r.layout = Layout::ThreeUp;
            r.settings.paper = paper;
            r.copies = { true, true, true, true, true, true, true, true };
            r.sortChoice = u"Sort By"_s;
            const std::string what
                = (key + (paper == Paper::Laser ? u" laser"_s : u" pre-printed"_s)).toStdString();
            expectPreviews(r, what);
            if (out.isEmpty())
                continue;
            for (int i = 0; i < reports->previewed.size(); ++i)
                vexa::report::writePdf(reports->previewed[i],
                    QDir(out).filePath(
                        u"%1-%2-%3.pdf"_s.arg(key, paper == Paper::Laser ? u"blank"_s : u"pre"_s).arg(i)));
        }
    }
}

TEST_F(DemoPreviews, TheTransmittalsPreviewOnBothPapers)
{
    ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
    exec(
        u"INSERT INTO [1096] (COMPFEDID, [1099INT], FILING, P_NAME) VALUES (2, 'X', 'P', 'Demo Prairie Savings Bank')"_s);
    for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
        PrintRequest w3;
        w3.formKey = w3.settings.formKey = u"W3"_s;
        w3.payerId = u"1"_s;
        w3.settings.paper = paper;
        expectPreviews(w3, "W-3");
        PrintRequest with1096;
        with1096.formKey = with1096.settings.formKey = u"1099INT"_s;
        with1096.with1096 = true;
        with1096.payerId = u"2"_s;
        with1096.settings.paper = paper;
        expectPreviews(with1096, "1096");
    }
}

// Run with VEXA_PREVIEWS naming a folder: the stock option, real estate and IRA forms, filled to the
// length of their boxes, previewed on both papers, each template's first page as a PNG to look at.
TEST_F(DemoPreviews, DISABLED_FilledFormsAsImages)
{
    const QString out = qEnvironmentVariable("VEXA_PREVIEWS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    const QString party
        = u"COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_ADDRLN1, P_CSZ, P_PHONE, R_SSN, "
          "R_FNAME, R_LNAME, R_ADDR, R_CSZ, ACCT_NO, FINISHED"_s;
    const QString values
        = u"1, 1, '1', '04-5550117', 'Demo Cabinet Works Inc', '4100 Sample Mill Road', "
          "'Springfield, IL 62704', '2175550100', '801-24-0101', 'Avery', 'Hollister', "
          "'12 Long Street Name Apt 1234', 'Springfield, IL 62704', 'ACCT-12345678901234', -1"_s;
    exec(
        u"INSERT INTO [3921] (%1, BOX1, BOX2, BOX3, BOX4, BOX5, BOX6_1, BOX6_2, BOX6_3, BOX6_4) VALUES (%2, "
        "'03/01/2011', '06/15/2013', '12345678.50', '23456789.00', '12345678', '%3', '%3', '%3', '%3')"_s.arg(
            party, values, QString(40, u'W')));
    exec(u"INSERT INTO [3922] (%1, BOX1, BOX2, BOX3, BOX4, BOX5, BOX6, BOX7, BOX8) VALUES (%2, '01/02/2012', "
         "'06/28/2013', '12345678.00', '12345678.00', '12345678.00', '12345678', '07/01/2013', "
         "'12345678.00')"_s.arg(party, values));
    exec(u"INSERT INTO [1099S] (%1, TXTDATE, GROSS_PROC, REAL_TAX, TXT_NOTE1, TXT_NOTE2, TXT_NOTE3, "
         u"TXT_NOTE4, "
         "CHKBOX4) VALUES (%2, '07/15/2013', '123456789.00', '12345678.00', '%3', '%3', '%3', '%3', 'X')"_s
             .arg(party, values, QString(39, u'W')));
    exec(u"INSERT INTO [5498] (%1, IRA_CONTRI, ROLLOVER, ROTHAMT, RE_CONTRIB, MARKET, INSURANCE, SEP_CONTRI, "
         "SIMPLE_CONTRI, ROTH_CONTRI, IRA, SEP, SIMPLE, ROTH, RMD, RMDDATE, RMDAMOUNT, TXT13A, TXT13B, "
         "TXT13C, "
         "TXT14A, TXT14B) VALUES (%2, '12345678.00', '12345678.00', '12345678.00', '12345678.00', "
         "'12345678.00', "
         "'12345678.00', '12345678.00', '12345678.00', '12345678.00', 'X', 'X', 'X', 'X', 'X', '2014-12-31', "
         "'12345678.00', '12345678.00', '2012', 'PO', '12345678.00', 'QR')"_s.arg(party, values));
    for (const char16_t* key : { u"3921", u"3922", u"1099S", u"5498" }) {
        const QString form = QString::fromUtf16(key);
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            PrintRequest r;
            r.formKey = r.settings.formKey = form;
            r.payerId = u"1"_s;
            r.keys = keysOf(form, 1);
            r.layout = form == u"5498"_s ? Layout::TwoUp : Layout::ThreeUp;
            r.settings.twoUp = r.layout == Layout::TwoUp;
            r.settings.paper = paper;
            r.copies = { true, true, true, true, true, true, true, true };
            r.sortChoice = u"Sort By"_s;
            reports->previewed.clear();
            TemplateRunner runner;
            const PrintOutcome outcome = PrintRun().run(r, Destination::Preview, runner);
            EXPECT_TRUE(outcome.message.isEmpty()) << form.toStdString() << outcome.message.toStdString();
            for (int i = 0; i < reports->previewed.size(); ++i) {
                const vexa::report::Document& doc = reports->previewed[i];
                if (doc.pages.isEmpty())
                    continue;
                QImage image(doc.pageSize.width() / 12, doc.pageSize.height() / 12, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                vexa::report::scaleToTwips(painter, 120, 120);
                vexa::report::paintPage(painter, doc.pages.first());
                painter.end();
                image.save(QDir(out).filePath(u"%1_%2_%3.png"_s.arg(
                    form, paper == Paper::Laser ? u"blank"_s : u"pre"_s, outcome.templates[i].planned.name)));
            }
        }
    }
}

} // namespace
