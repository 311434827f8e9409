// The print designs of the forms that are mostly amount boxes, previewed on both papers through the
// print run: every copy's template runs and lays out the form's text. Run with VEXA_SCREENSHOTS naming
// a folder, each template's first page is also drawn there as a picture to look at.
#include "printing/run/PrintRun.h"

#include "forms/core/FormRegistry.h"
#include "platform/report/ReportPainter.h"

#include "support/KeptReports.h"
#include "support/TestPrompts.h"

#include <QDir>

#include "support/PagePicture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::printing;
using Destination = PrintRequest::Destination;
using Layout = PrintRequest::Layout;
using Paper = TaxPrintSettings::Paper;

namespace {

class AmountFormPreviews : public vexa::test::KeptReportsOnDemo {
protected:
    // One finished form of the payer's first recipient, every box at its longest: texts in words of
    // capitals, amounts of fifteen characters.
    void storeLongestForm(const QString& key, int payer)
    {
        // The key must be a registered form, because the result is dereferenced at once.
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        // This list and the values below are parallel: the value at a position belongs to the
        // column at the same position, so both must grow together.
        QStringList columns { u"COMPFEDID"_s, u"PERSID"_s, u"ID_CLIENT"_s, u"FINISHED"_s, u"FEDERALID"_s,
            u"P_NAME"_s, u"P_NAME2"_s, u"P_ADDRLN1"_s, u"P_CSZ"_s, u"P_PHONE"_s, u"R_SSN"_s, u"R_FNAME"_s,
            u"R_LNAME"_s, u"R_ADDR"_s, u"R_CSZ"_s, u"ACCT_NO"_s };
        // The 1 and "1" for PERSID and ID_CLIENT are the pair the print request names later as its
        // key; changing them here alone would leave the request without its form.
        QVariantList values { payer, 1, u"1"_s, -1, u"36-5550380"_s,
            u"MIDWEST AGRICULTURAL COOPERATIVE SUPPLY"_s, u"TRUST AND ESTATES DEPARTMENT NUMBER TWO"_s,
            u"12345 NORTH PRAIRIE STATE HIGHWAY 101"_s, u"WEST DES MOINES, IA 50266-1234"_s,
            u"(515) 555-0147"_s, u"804-52-0404"_s, u"MAXIMILIANA"_s, u"WICKHAM-TATE-COLEWOOD"_s,
            u"APARTMENT 1204, 905 SPECIMEN DRIVE EAST"_s, u"ANKENY, IA 50023-9876"_s,
            u"LN-8801012345678901"_s };
        for (const vexa::forms::Box& b : form.boxes) {
            // A column that already has a value is skipped, whatever its letter case, since an
            // INSERT may not name a column twice. The list grows as boxes are added, so two boxes
            // sharing a column also yield one entry.
            if (columns.contains(b.column, Qt::CaseInsensitive))
                continue;
            columns << b.column;
            switch (b.kind) {
            case vexa::forms::BoxKind::Amount:
                values << u"123456789012.99"_s;
                break;
            case vexa::forms::BoxKind::WholeNumber:
                values << u"12"_s;
                break;
            case vexa::forms::BoxKind::Mark:
            case vexa::forms::BoxKind::ExclusiveMark:
                // The void mark stays null so that the form does not count as void; the other
                // marks are all set, exclusive ones included.
                values << (b.column.compare(form.party.voidMark, Qt::CaseInsensitive) == 0 ? QString()
                                                                                           : u"X"_s);
                break;
            default:
                // The phrase is cut to the box's length, or to 20 characters ("WORDS OF CAPITALS
                // AS") where the box declares none. A box longer than the phrase gets all 42
                // characters of it.
                values << u"WORDS OF CAPITALS AS LONG AS THE BOX TAKES"_s.left(
                    b.maxLength > 0 ? b.maxLength : 20);
            }
        }
        // Column names cannot be bound as parameters, so they go into the statement in brackets,
        // while each value gets its own question mark.
        QStringList quoted, marks;
        for (const QString& c : columns) {
            quoted << u"[%1]"_s.arg(c);
            marks << u"?"_s;
        }
        // The payer's existing rows in this table go first, so the stored form is the only one of
        // this type the payer has.
        exec(u"DELETE FROM [%1] WHERE COMPFEDID = ?"_s.arg(form.table), { payer });
        exec(
            u"INSERT INTO [%1] (%2) VALUES (%3)"_s.arg(form.table, quoted.join(u", "_s), marks.join(u", "_s)),
            values);
    }

    vexa::test::TestPrompts prompts;
};

TEST_F(AmountFormPreviews, EveryCopyPreviewsOnBothPapers)
{
    // Without the variable this is empty and no picture is drawn; the checks run either way.
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    for (const char16_t* key : { u"1098", u"1099OID", u"1099PATR", u"1099H", u"1099MSA" }) {
        const QString form = QString::fromUtf16(key);
        const auto* descriptor = vexa::forms::findForm(form);
        // Payer 2 here must match the payerId of the request below. The row is stored once, and
        // both papers print from it.
        storeLongestForm(form, 2);
        for (const Paper paper : { Paper::Preprinted, Paper::Laser }) {
            const std::string what
                = (form + (paper == Paper::Laser ? u" laser"_s : u" pre-printed"_s)).toStdString();
            PrintRequest r;
            r.formKey = r.settings.formKey = form;
            r.payerId = u"2"_s;
            r.keys = { { u"1"_s, u"1"_s } };
            // The layout follows the form's own fillers, and settings.twoUp is derived from it so
            // that the two cannot disagree.
            r.layout = descriptor->print.fillers == vexa::forms::PrintGroup::Fillers::TwoUp ? Layout::TwoUp
                                                                                            : Layout::ThreeUp;
            r.settings.twoUp = r.layout == Layout::TwoUp;
            r.settings.paper = paper;
            r.copies = { true, true, true, true, true, true, true, true };
            r.sortChoice = u"Sort By"_s;
            // The kept previews pile up across runs, so they are emptied here; otherwise the size
            // check and the pairing by index below would count those of the previous paper or
            // form.
            reports->previewed.clear();
            TemplateRunner runner;
            const PrintOutcome outcome = PrintRun().run(r, Destination::Preview, runner);
            EXPECT_TRUE(outcome.message.isEmpty()) << what << ": " << outcome.message.toStdString();
            // These are ASSERTs because the loop relies on them: with no templates it would pass
            // without checking anything, and with unequal sizes index i would pair a document with
            // the wrong template.
            ASSERT_FALSE(outcome.templates.isEmpty()) << what;
            ASSERT_EQ(reports->previewed.size(), outcome.templates.size()) << what;
            for (int i = 0; i < reports->previewed.size(); ++i) {
                const vexa::report::Document& doc = reports->previewed[i];
                const QString name = outcome.templates[i].planned.name;
                EXPECT_TRUE(outcome.templates[i].ok) << what << ' ' << name.toStdString();
                ASSERT_FALSE(doc.pages.isEmpty()) << what << ' ' << name.toStdString();
                // Finding the stored surname among the first page's items shows that the template
                // laid out the row's data and not only its fixed text.
                bool recipient = false;
                for (const auto& item : doc.pages.first().items)
                    recipient = recipient || item.text.contains(u"WICKHAM-TATE-COLEWOOD"_s);
                EXPECT_TRUE(recipient) << what << ' ' << name.toStdString();
                if (out.isEmpty())
                    continue;
                QDir().mkpath(out);
                // The suffix tells the papers apart, so a template name used on both does not
                // overwrite its first picture.
                vexa::test::pagePicture(doc, doc.pages.first(), 110)
                    .save(
                        QDir(out).filePath(name + (paper == Paper::Laser ? u"-laser.png"_s : u"-pre.png"_s)));
            }
        }
    }
}

} // namespace
