// deps: vexa_printing_run
// A preview of 2,000 chosen 1099-MISC forms of one payer, two a sheet, copy B on blank paper: the
// print run stages them, sorts them into the view, adds the void form, lays out every page of the
// form design and writes them to a PDF; beside the same sorted view read with SQLite and its forms drawn
// with plain QPdfWriter/QPainter. Prints both times (each side's median of three runs, the two sides in
// turns) and their ratio. The check's growth guard counts the SQLite steps of the print run (its staging
// and its reads) at the check's forms and at eight times them (a cost per form in C++, the layout's and
// the drawing's among it, is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "common/reports/ReportRunners.h"
#include "forms/core/FormRegistry.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "printing/modPrintStaging.h"
#include "printing/run/PrintRun.h"

#include "BareForms.h"
#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QGuiApplication>

namespace {

using namespace vexa::bench;

const Size kChosen = sized(2000, 50);
QString g_path;
QString g_pdf;

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    insertPayers(db, 2);
    for (int i = 0; i < kChosen; ++i)
        exec(db,
            QStringLiteral(
                "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, P_NAME, P_CSZ, "
                "R_FNAME, R_LNAME, R_SSN, R_ADDR, R_CSZ, ACCT_NO, NONEE_COM, RENTS) VALUES (1, %1, '1', "
                "-1, 'Payer', 'Springfield, IL 62701', 'Ann', 'Lee %1', '100-00-%2', '1 Main St', "
                "'Springfield, IL 62701', 'A-%1', '%1.00', '12.50')")
                .arg(i + 1)
                .arg(i % 10000, 4, 10, QLatin1Char('0')));
    finishBuilding(db);
}

const vexa::forms::FormDescriptor& misc()
{
    return *vexa::forms::findForm(QStringLiteral("1099MISC"));
}

// The first page the engine drew, to hold the bare side's first page against in every round, and
// the last document it drew, whose every page is held against the bare side's once the rounds are done.
std::vector<BareText> g_engineFirstPage;
std::shared_ptr<const vexa::report::Document> g_engineDoc;
SideResult<std::vector<BareText>> g_engineTexts, g_bareTexts;

void addTextsOf(const vexa::report::Page& page, std::vector<BareText>& texts)
{
    for (const vexa::report::PageItem& i : page.items)
        if (i.kind == vexa::report::PageItemKind::Text && !i.text.isEmpty())
            texts.push_back({ i.rect, i.text, vexa::report::fontFor(i.font).pixelSize() });
}

std::vector<BareText> textsOf(const vexa::report::Page& page)
{
    std::vector<BareText> texts;
    addTextsOf(page, texts);
    return texts;
}

// The preview both sides make: the chosen forms, two a sheet, copy B on blank paper, with the void form,
// sorted by last name.
PrintRequest chosenRequest()
{
    PrintRequest r;
    r.formKey = r.settings.formKey = QStringLiteral("1099MISC");
    r.payerId = QStringLiteral("1");
    for (int i = 0; i < kChosen; ++i)
        r.keys.append({ QString::number(i + 1), QStringLiteral("1") });
    r.settings.twoUp = true;
    r.settings.paper = TaxPrintSettings::Paper::Laser;
    r.copies.b = true;
    r.printVoid = true;
    r.sortChoice = QStringLiteral("Last Name");
    return r;
}

void BM_PrintRun_Preview(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    ReportHost host;
    host.programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    host.databaseName = [] { return g_path; };
    int pages = 0;
    host.rptMain.setPresenter([&](std::shared_ptr<const vexa::report::Document> doc) {
        pages = int(doc->pages.size());
        if (!doc->pages.isEmpty())
            g_engineFirstPage = textsOf(doc->pages.front());
        vexa::report::writePdf(*doc, g_pdf);
        g_engineDoc = std::move(doc);
    });
    morvconst::setReportHost(&host);

    const PrintRequest r = chosenRequest();
    vexa::printing::TemplateRunner runner;
    for (auto _ : state) {
        const vexa::printing::PrintOutcome out
            = vexa::printing::PrintRun().run(r, PrintRequest::Destination::Preview, runner);
        if (out.templates.size() != 1 || !out.templates.front().ok || pages != (kChosen + 2) / 2) {
            state.SkipWithError("the preview failed");
            break;
        }
    }
    if (g_engineDoc) {
        std::vector<BareText> texts;
        for (const vexa::report::Page& page : g_engineDoc->pages)
            addTextsOf(page, texts);
        g_engineTexts = std::move(texts);
        g_engineDoc.reset();
    }
    morvconst::setReportHost(nullptr);
    dbObj().CloseDB();
}

// The same forms staged once (with the void form), then what the run prints drawn bare: the sorted
// view read with SQLite and every form's captions, values, lines and boxes drawn with plain
// QPdfWriter/QPainter from the form's design, two a sheet.
void BM_PrintRun_BareSelect(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    QList<modPrintStaging::PrintKey> keys;
    for (int i = 0; i < kChosen; ++i)
        keys.append({ QString::number(i + 1), QStringLiteral("1") });
    modPrintStaging::StageChosen(misc(), QStringLiteral("1"), keys, false);
    modPrintStaging::InsertVoid(misc(), modPrintStaging::Filler::Void99);
    const QByteArray select = modPrintStaging::sortedPrintSelect(
        misc(), modPrintStaging::BuildPrintSortClause(misc(), QStringLiteral("Last Name")))
                                  .toUtf8();
    dbObj().CloseDB();
    sqlite3* db = openBuilt(g_path);
    const QString programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    vexa::report::registerShippedFonts(programFolder + QStringLiteral("/fonts"));
    const BareForm form = bareForm(
        vexa::report::loadTemplate(programFolder + QStringLiteral("/Forms1/rpt99misc_b_lazer.rpt")),
        selectColumns(db, select));
    for (auto _ : state) {
        std::vector<BareText> firstPage;
        if (bareFormsToPdf(db, select, form, g_pdf, &firstPage) != (kChosen + 2) / 2) {
            state.SkipWithError("the bare preview failed");
            break;
        }
        if (!g_engineFirstPage.empty() && firstPage != g_engineFirstPage) {
            state.SkipWithError("the bare side does not draw what the engine draws");
            break;
        }
    }
    // Every page once more, untimed, for its texts.
    std::vector<BareText> texts;
    if (bareFormsToPdf(db, select, form, g_pdf, nullptr, &texts) > 0)
        g_bareTexts = std::move(texts);
    exec(db, "DELETE FROM Print99MISC");
    sqlite3_close(db);
}

// The run of the preview on a file of its own, its pages laid out and shown to no one.
const bool guarded = guardGrowth("the print run of a preview", kChosen, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    ReportHost host;
    host.programFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    host.databaseName = [path] { return path; };
    int pages = 0;
    host.rptMain.setPresenter(
        [&](std::shared_ptr<const vexa::report::Document> doc) { pages = int(doc->pages.size()); });
    morvconst::setReportHost(&host);
    const PrintRequest r = chosenRequest();
    vexa::printing::TemplateRunner runner;
    const qint64 steps = programSteps(path, "the print run the growth guard weighs", [&] {
        const vexa::printing::PrintOutcome out
            = vexa::printing::PrintRun().run(r, PrintRequest::Destination::Preview, runner);
        return out.templates.size() == 1 && out.templates.front().ok && pages == (kChosen + 2) / 2;
    });
    morvconst::setReportHost(nullptr);
    return steps;
});

} // namespace

int main(int argc, char** argv)
{
    // Each side's median of three runs, the two sides in turns (the engine's first, whose first page the
    // bare side is held against).
    registerInTurns({ { "BM_PrintRun_Preview", BM_PrintRun_Preview },
                        { "BM_PrintRun_BareSelect", BM_PrintRun_BareSelect } },
        iterations(1), repetitions(3));
    const QMap<QString, double> times = runInFolder<QGuiApplication>(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_pdf = dir.filePath(QStringLiteral("preview.pdf"));
        buildFile(g_path);
    });
    printRatio(times, "previewing 2,000 two-up 1099-MISC forms of one payer to a PDF", "BM_PrintRun_Preview",
        "BM_PrintRun_BareSelect");
    noteCompared("the texts each side draws on the first page, in every round", true);
    sameWork(g_engineTexts, g_bareTexts, "the texts each side draws on every page, their boxes and sizes",
        [](const std::vector<BareText>& texts) { return !texts.empty(); });
    return exitStatus();
}
