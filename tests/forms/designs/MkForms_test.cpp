// The template generator refuses form data that would print wrong, naming the file and the box, and
// writes nothing then; good data gives both folders and the designs.
#include "platform/report/ReportTemplate.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace vexa::report;
using namespace Qt::StringLiterals;

namespace {

// A small 2-up form: payer name and the recipient's TIN; copies A (red ink) and B.
QJsonObject goodForm()
{
    // Each rect reads left, top, width, height: payer covers 0 to 720 downwards and rtin starts at
    // 720, so the two touch without overlapping. Tests pick boxes by array position (0 payer, 1
    // rtin, 2 the box whose id is "1"), so a new box belongs at the end.
    return QJsonDocument::fromJson(R"({
      "form": "1099TEST", "source": "TempPrint99INT", "table": "Print99INT", "sheet": "2up",
      "size": [10800, 6960],
      "tin": { "column": "R_SSN", "truncated": "R_FULLNAME" },
      "copies": { "a": { "caption": "Copy A", "legend": "For Internal Revenue Service Center", "irs": true },
                  "b": { "caption": "Copy B", "legend": "For Recipient", "statement": true } },
      "templates": [ { "name": "rpttest_a_pre.rpt", "paper": "pre", "copies": ["a"] },
                     { "name": "rpttest_b_lazer.rpt", "paper": "blank", "copies": ["b"] } ],
      "boxes": [
        { "id": "payer", "caption": "PAYER'S name", "rect": [0, 0, 5040, 720], "field": { "column": "P_NAME" } },
        { "id": "rtin", "caption": "RECIPIENT'S identification number", "rect": [0, 720, 5040, 600],
          "field": { "column": "$tin", "align": "center" } },
        { "id": "1", "number": "1", "caption": "Interest income", "rect": [5040, 0, 2160, 600],
          "field": { "column": "INTEREST", "format": "amount" } } ],
      "copyCaption": [9000, 0, 1800, 300]
    })")
        .object();
}

struct GeneratorRun {
    // Neither 0 nor 1, the two codes the tests expect, so a result nobody filled in cannot pass.
    int exitCode = -1;
    QString errors;
};

// Runs the generator as a separate process on a data folder holding just this form, and hands back
// its exit code and error text. The fixed file name matters, because the expected messages begin
// with it. The data folder is deleted on return, after the wait for the process.
GeneratorRun runGenerator(const QJsonObject& form, const QString& programFolder)
{
    QTemporaryDir data;
    QFile file(data.filePath(u"1099TEST.json"_s));
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(form).toJson());
    // Closing flushes the buffered JSON to disk before the other process reads it.
    file.close();
    QProcess p;
    p.start(
        QStringLiteral(VEXA_MKFORMS_PATH), { data.path(), vexa::test::builtDatabasePath(), programFolder });
    EXPECT_TRUE(p.waitForFinished(60000));
    return { p.exitCode(), QString::fromUtf8(p.readAllStandardError()) };
}

// Replaces one key of one box with the whole new value: a new "field" holding just a column also
// drops the old "format" or "align". The index must exist in the array.
QJsonObject withBox(QJsonObject form, int index, const QString& key, const QJsonValue& value)
{
    QJsonArray boxes = form.value(u"boxes").toArray();
    QJsonObject box = boxes[index].toObject();
    box[key] = value;
    // toArray and toObject gave copies, so the box goes back into the array and the array into the
    // form, or the edit would be lost.
    boxes[index] = box;
    form[u"boxes"_s] = boxes;
    return form;
}

} // namespace

TEST(MkForms, GoodDataGivesBothFoldersAndTheDesigns)
{
    QTemporaryDir out;
    const GeneratorRun r = runGenerator(goodForm(), out.path());
    // Fatal, because the checks below read files that exist only after a successful run.
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QDir dir(out.path());
    for (const QString& f :
        { u"Forms1/rpttest_a_pre.rpt"_s, u"Forms1/rpttest_b_lazer.rpt"_s, u"Forms2/rpttest_a_pre.rpt"_s,
            u"Forms2/rpttest_b_lazer.rpt"_s, u"Designs/1099test.xml"_s, u"Designs/1099test_form.xml"_s })
        EXPECT_TRUE(dir.exists(f)) << f.toStdString();
    QFile two(dir.filePath(u"Forms2/rpttest_b_lazer.rpt"_s));
    ASSERT_TRUE(two.open(QIODevice::ReadOnly));
    // In Forms2 the recipient's copy takes its TIN from the form's "truncated" column, not from
    // R_SSN.
    EXPECT_TRUE(two.readAll().contains(R"(<param name="tin" value="R_FULLNAME"/>)"));
    // the staged amount reaches the engine as text: it is marked so it is set smaller, never cut
    const ReportTemplate t = loadTemplate(dir.filePath(u"Forms1/rpttest_b_lazer.rpt"_s));
    QHash<QString, Shorten> shorten;
    for (const Band& b : t.bands)
        for (const TemplateItem& it : b.items)
            if (it.kind == ItemKind::Field)
                shorten.insert(it.columns.join(u','), it.shorten);
    EXPECT_EQ(shorten.value(u"INTEREST"_s), Shorten::Never);
    // The fallback is the opposite of the expected value, so a design without a P_NAME field fails
    // here.
    EXPECT_EQ(shorten.value(u"P_NAME"_s, Shorten::Never), Shorten::Cut);
}

TEST(MkForms, FaultyDataFailsNamingTheFormAndTheBox)
{
    // Templates are outside withBox's reach, so the second one is edited by hand to ask for copy
    // c, while the form defines a and b.
    QJsonObject missingCopy = goodForm();
    QJsonArray templates = missingCopy.value(u"templates").toArray();
    QJsonObject t = templates[1].toObject();
    t[u"copies"_s] = QJsonArray { u"c"_s };
    templates[1] = t;
    missingCopy[u"templates"_s] = templates;

    // Each case spoils one thing in the good form. Box 1 moved to 9000 ends at 9000 + 2160 =
    // 11160, past the width of 10800; rtin moved up to 600 runs into payer, which reaches 720; a
    // field at 600 with height 240 ends at 840, below its 720 high box.
    const struct {
        const char* what;
        QJsonObject form;
        const char* message;
    } cases[] = {
        { "box outside the form", withBox(goodForm(), 2, u"rect"_s, QJsonArray { 9000, 0, 2160, 600 }),
            "1099TEST.json: box 1: the box lies outside the form" },
        { "unknown column", withBox(goodForm(), 2, u"field"_s, QJsonObject { { u"column"_s, u"INTERST"_s } }),
            "1099TEST.json: box 1: unknown column INTERST" },
        { "overlapping boxes", withBox(goodForm(), 1, u"rect"_s, QJsonArray { 0, 600, 5040, 600 }),
            "1099TEST.json: box payer: overlaps box rtin" },
        { "missing copy", missingCopy, "1099TEST.json: template rpttest_b_lazer.rpt: copy c is not defined" },
        { "field outside its box",
            withBox(goodForm(), 0, u"field"_s,
                QJsonObject { { u"column"_s, u"P_NAME"_s }, { u"at"_s, QJsonArray { 60, 600, 4920, 240 } } }),
            "1099TEST.json: box payer field P_NAME: the field lies outside its box" },
        { "entry below the least size",
            withBox(
                goodForm(), 0, u"field"_s, QJsonObject { { u"column"_s, u"P_NAME"_s }, { u"size"_s, 7.5 } }),
            "1099TEST.json: box payer field P_NAME: 7.5 pt is below the form's least entry size of 8 pt" },
        { "wage statement entry below its least size",
            [] {
                QJsonObject f = withBox(goodForm(), 0, u"field"_s,
                    QJsonObject { { u"column"_s, u"P_NAME"_s }, { u"size"_s, 9 } });
                // 9 pt clears the general floor of 8, so the refusal comes from the form's own
                // higher minimum.
                f[u"minFontSize"_s] = 10;
                return f;
            }(),
            "1099TEST.json: box payer field P_NAME: 9 pt is below the form's least entry size of 10 pt" },
        { "an amount that may be cut",
            withBox(goodForm(), 2, u"field"_s,
                QJsonObject {
                    { u"column"_s, u"INTEREST"_s }, { u"format"_s, u"amount"_s }, { u"fit"_s, u"clip"_s } }),
            "1099TEST.json: box 1 field INTEREST: an amount, number or date shrinks to fit its box" },
        { "a form asking for less than the least size",
            [] {
                QJsonObject f = goodForm();
                // A form may raise the floor but not lower it; the fault is the form's, so the
                // message names no box.
                f[u"minFontSize"_s] = 6;
                return f;
            }(),
            "1099TEST.json: no entry prints below 8 pt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so the absence of Forms1 below speaks for this run alone.
        QTemporaryDir out;
        const GeneratorRun r = runGenerator(c.form, out.path());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message))) << r.errors.toStdString();
        EXPECT_FALSE(QDir(out.path()).exists(u"Forms1"_s)) << "nothing is written";
    }
}
