// deps: vexa_reports_core vexa_report
// The 1099-MISC information report of a payer with 20,000 forms (its view made and the report laid
// out) against the same rows read with SQLite and laid out by hand into the same pages of texts,
// checked against the engine's; the recipient text file of 100,000 recipients against writing the
// same lines bare (each value from SQLite's bytes, the file saved whole), the two files compared. The
// check's growth guard counts the SQLite steps of both at the check's forms and recipients and at eight
// times them (a cost per row in C++, the layout's among it, is not counted: it stays with the timed
// ratios).
#include "common/DBObj.h"
#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplate.h"
#include "reports/InfoTemplates.h"
#include "reports/ListExport.h"
#include "reports/PayerReports.h"

#include "BareForms.h"
#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace vexa::bench;

const Size kForms = sized(20000, 30);
const Size kRecipients = sized(100000, 40);
QString g_path;
QString g_template;
QString g_out;
// The text file each side wrote, for the check.
SideResult<QByteArray> g_layerText, g_bareText;

// Read in every run, the file being at hand.
SideResult<QByteArray> writtenText()
{
    QFile f(g_out);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = f.readAll();
    return text.mid(text.indexOf("\r\n") + 2); // past the head line, which carries the time
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Telephone) VALUES (1, '47-1000001', 'Payer 1', "
        "'(864) 209-7351')");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, FINISHED, VOID, P_NAME, FEDERALID, R_SSN, "
        "R_FNAME, "
        "R_LNAME, ACCT_NO, RENTS, NONEE_COM, FEDTX_WH) VALUES (1, ?, '1', -1, '', 'Payer 1', '47-1000001', "
        "?, "
        "'Ann', ?, ?, '1200.25', '310.00', '12.50')",
        -1, &stmt, nullptr);
    for (int i = 0; i < kForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i * 7);
        const QByteArray last = "Lee " + QByteArray::number(i);
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db,
        "INSERT INTO ExportPayee (Comp_ID, E_SSN, FullName, Name2, EE_SSN, Address1, City, State, Zip, W2) "
        "VALUES ('47-1000001', '', ?, '', ?, '1 Main St, Apt 2', 'Greenville', 'SC', '29601', -1)",
        -1, &stmt, nullptr);
    for (int i = 0; i < kRecipients; ++i) {
        const QByteArray name = "Ann \"Q\" Lee " + QByteArray::number(i);
        const QByteArray ssn = QByteArray::number(100000000 + i);
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    finishBuilding(db);
}

// The report's view made, the report laid out from it, the view dropped: its pages.
qsizetype infoReport(const vexa::report::ReportTemplate& t)
{
    vexa::report::DatabaseRowSource rows([] { return dbObj().GetDBHandle(); });
    dbObj().CreateQD(QStringLiteral("99MISC_Info"),
        vexa::reports::infoQuery(QStringLiteral("1099MISC"), 1, QStringLiteral("SSN")));
    const qsizetype pages
        = vexa::report::layoutReport(t, rows.read(QStringLiteral("99MISC_Info"))).pages.size();
    dbObj().Exec(QStringLiteral("DROP VIEW IF EXISTS [99MISC_Info]"));
    return pages;
}

void BM_InfoReport(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const vexa::report::ReportTemplate t = vexa::report::loadTemplate(g_template);
    for (auto _ : state)
        benchmark::DoNotOptimize(infoReport(t));
    dbObj().CloseDB();
}

// One band of the design as the bare side places it: its items, its height and how far down it shows
// anything (-1: nothing).
struct BareBand {
    std::vector<BareItem> items;
    int height = 0;
    int content = -1;
};

BareBand bareBand(const vexa::report::ReportTemplate& t, const char* code, const QStringList& columns)
{
    BareBand b;
    const vexa::report::Band* band = t.band(QString::fromLatin1(code));
    if (!band)
        return b;
    b.items = bareItems(t, *band, columns, 0);
    b.height = band->height;
    for (const vexa::report::TemplateItem& it : band->items)
        b.content = std::max(b.content,
            it.kind == vexa::report::ItemKind::Line ? std::max(it.from.y(), it.to.y())
                                                    : it.rect.y() + it.rect.height());
    return b;
}

// The report laid out bare: the rows read with SQLite, then page after page of positioned texts (the
// title, per payer its heading and captions, a line per form, the payer's count and sums, each
// page's date and number), a band moving to the next page only when what it shows, with the bands
// it keeps with, does not fit above the page footer; every value fitted to its box as it comes.
struct BareReport {
    const vexa::report::ReportTemplate* t = nullptr;
    QStringList columns;
    BareBand rh, gh, d, gf, pf;
    int groupColumn = -1;

    std::vector<std::vector<BareText>> run(sqlite3_stmt* read) const
    {
        std::vector<QStringList> rows;
        while (sqlite3_step(read) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < columns.size(); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)));
            rows.push_back(std::move(row));
        }
        sqlite3_reset(read);

        std::vector<std::vector<BareText>> pages(1);
        const int top = t->marginTop;
        const int left = t->marginLeft;
        const int bottom = t->pageSize.height() - t->marginBottom - pf.height;
        const QString date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        int y = top;
        bool bodyOnPage = false;
        qsizetype groupStart = 0;
        const QStringList* lastRow = nullptr;
        const auto draw = [&](const BareBand& band, const QStringList* row, qsizetype from, qsizetype to) {
            for (const BareItem& item : band.items) {
                QFont font = item.font;
                QString text;
                switch (item.kind) {
                case vexa::report::ItemKind::Text:
                    text = item.text;
                    break;
                case vexa::report::ItemKind::Field:
                    text = row ? bareFit(item, bareValue({}, item, *row), font) : QString();
                    break;
                case vexa::report::ItemKind::Count:
                    text = bareFit(item, bareNumber(item, double(to - from)), font);
                    break;
                case vexa::report::ItemKind::Sum: {
                    double sum = 0;
                    for (qsizetype r = from; r < to; ++r) {
                        bool ok = false;
                        const double v = QString(rows[size_t(r)][item.columns.front()])
                                             .remove(u',')
                                             .trimmed()
                                             .toDouble(&ok);
                        if (ok)
                            sum += v;
                    }
                    text = bareFit(item, bareNumber(item, sum), font);
                    break;
                }
                case vexa::report::ItemKind::PageNumber:
                    text = bareFit(item, QString::number(pages.size()), font);
                    break;
                case vexa::report::ItemKind::PrintDate:
                    text = bareFit(item, date, font);
                    break;
                default:
                    break;
                }
                if (!text.isEmpty())
                    pages.back().push_back({ item.rect.translated(left, y), text, font.pixelSize() });
            }
        };
        const auto place
            = [&](const BareBand& band, const QStringList* row, int need, qsizetype from, qsizetype to) {
                  if (bodyOnPage && need > 0 && y + need > bottom) {
                      y = bottom;
                      draw(pf, lastRow, 0, 0);
                      pages.emplace_back();
                      y = top;
                      bodyOnPage = false;
                  }
                  draw(band, row, from, to);
                  y += band.height;
                  bodyOnPage = true;
              };
        const auto needed = [](std::initializer_list<const BareBand*> run) {
            int offset = 0, foot = 0;
            for (const BareBand* b : run) {
                if (b->content >= 0)
                    foot = std::max(foot, offset + b->content);
                offset += b->height;
            }
            return foot;
        };
        place(rh, rows.empty() ? nullptr : &rows.front(), needed({ &rh }), 0, 0);
        bodyOnPage = false; // the title does not count as the page's body
        const qsizetype n = qsizetype(rows.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QStringList& row = rows[size_t(i)];
            const bool opens = i == 0 || rows[size_t(i - 1)][groupColumn] != row[groupColumn];
            const bool closes = i + 1 == n || rows[size_t(i + 1)][groupColumn] != row[groupColumn];
            if (opens) {
                groupStart = i;
                place(gh, &row, closes ? needed({ &gh, &d, &gf }) : needed({ &gh, &d }), 0, 0);
            }
            place(d, &row, closes ? needed({ &d, &gf }) : needed({ &d }), 0, 0);
            lastRow = &row;
            if (closes) {
                place(gf, &row, needed({ &gf }), groupStart, i + 1);
            }
        }
        y = bottom;
        draw(pf, lastRow, 0, 0);
        return pages;
    }
};

const char* kInfoSelect
    = "SELECT [1099MISC].*, COMPANY.TELEPHONE FROM [1099MISC], COMPANY WHERE [1099MISC].COMPFEDID = "
      "COMPANY.COMPANYID AND [1099MISC].COMPFEDID = 1 AND [1099MISC].VOID = '' AND [1099MISC].FINISHED = -1 "
      "ORDER BY R_SSN";

BareReport bareReport(const vexa::report::ReportTemplate& t, sqlite3* db)
{
    BareReport r;
    r.t = &t;
    r.columns = selectColumns(db, kInfoSelect);
    r.rh = bareBand(t, "RH", r.columns);
    r.gh = bareBand(t, "GH1", r.columns);
    r.d = bareBand(t, "D", r.columns);
    r.gf = bareBand(t, "GF1", r.columns);
    r.pf = bareBand(t, "PF", r.columns);
    r.groupColumn = int(r.columns.indexOf(t.groups.front()));
    return r;
}

// The engine's pages as the bare side keeps them: each page's texts with their boxes and sizes.
std::vector<std::vector<BareText>> pagesOf(const vexa::report::Document& doc)
{
    std::vector<std::vector<BareText>> pages;
    for (const vexa::report::Page& page : doc.pages) {
        pages.emplace_back();
        for (const vexa::report::PageItem& i : page.items)
            if (i.kind == vexa::report::PageItemKind::Text && !i.text.isEmpty())
                pages.back().push_back({ i.rect, i.text, vexa::report::fontFor(i.font).pixelSize() });
    }
    return pages;
}

void BM_BareInfoReport(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    const vexa::report::ReportTemplate t = vexa::report::loadTemplate(g_template);
    const BareReport report = bareReport(t, db);
    std::vector<std::vector<BareText>> engine;
    {
        dbObj().DatabaseName(g_path);
        dbObj().OpenDB();
        dbObj().CreateQD(QStringLiteral("99MISC_Info"),
            vexa::reports::infoQuery(QStringLiteral("1099MISC"), 1, QStringLiteral("SSN")));
        vexa::report::DatabaseRowSource rows([] { return dbObj().GetDBHandle(); });
        engine = pagesOf(vexa::report::layoutReport(t, rows.read(QStringLiteral("99MISC_Info"))));
        dbObj().Exec(QStringLiteral("DROP VIEW IF EXISTS [99MISC_Info]"));
        dbObj().CloseDB();
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, kInfoSelect, -1, &read, nullptr);
    for (auto _ : state) {
        const std::vector<std::vector<BareText>> pages = report.run(read);
        if (pages != engine) {
            state.SkipWithError("the bare side does not lay out what the engine lays out");
            break;
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
}

bool recipientTextFile(const QString& out)
{
    return vexa::reports::writeTextList(
        QStringLiteral("ExportPayee"), out, vexa::reports::exportHeadLine(QStringLiteral("ExportPayee")))
        .ok;
}

void BM_RecipientTextFile(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    for (auto _ : state)
        benchmark::DoNotOptimize(recipientTextFile(g_out));
    g_layerText = writtenText();
    dbObj().CloseDB();
}

// A field of the text file: quoted where it holds a comma, a quote or a line break, and with an
// apostrophe ahead where a spreadsheet would take it for a formula (it starts with = + @, a tab or a
// carriage return, or with a minus sign that opens no number); appended from SQLite's own bytes.
void bareField(QByteArray& text, QByteArrayView value)
{
    const auto signedNumber = [&] {
        qsizetype at = 1;
        const auto digits = [&] {
            const qsizetype from = at;
            while (at < value.size() && value[at] >= '0' && value[at] <= '9')
                ++at;
            return at > from;
        };
        if (value.size() < 2 || !digits())
            return false;
        if (at < value.size() && value[at] == '.') {
            ++at;
            if (!digits())
                return false;
        }
        return at == value.size();
    };
    const bool formula = !value.isEmpty()
        && (value.front() == '=' || value.front() == '+' || value.front() == '@' || value.front() == '\t'
            || value.front() == '\r' || (value.front() == '-' && !signedNumber()));
    if (!formula && !value.contains(',') && !value.contains('"') && !value.contains('\n')
        && !value.contains('\r')) {
        text.append(value);
        return;
    }
    text.append('"');
    if (formula)
        text.append('\'');
    for (const char c : value) {
        if (c == '"')
            text.append('"');
        text.append(c);
    }
    text.append('"');
}

// The head line, the field names and the rows, as the list export writes them, each value appended
// straight from the statement's bytes; the text saved through a file that takes its name once whole.
void BM_BareTextFile(benchmark::State& state)
{
    sqlite3* db = openAsTheProgram(g_path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ExportPayee ORDER BY rowid", -1, &stmt, nullptr);
    const QString now = QLocale(QLocale::English, QLocale::UnitedStates)
                            .toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    for (auto _ : state) {
        QByteArray text
            = (vexa::reports::exportHeadLine(QStringLiteral("ExportPayee")) + now).toUtf8() + "\r\n\r\n";
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += ',';
            bareField(text, sqlite3_column_name(stmt, c));
        }
        text += "\r\n";
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (c)
                    text += ',';
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                bareField(text, QByteArrayView(value, sqlite3_column_bytes(stmt, c)));
            }
            text += "\r\n";
        }
        sqlite3_reset(stmt);
        QSaveFile f(g_out);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
            state.SkipWithError("the bare text file could not be written");
            break;
        }
    }
    g_bareText = writtenText();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The report's design written to `path`; a failure ends the program.
void writeTemplate(const QString& path)
{
    QFile t(path);
    if (!t.open(QIODevice::WriteOnly)
        || t.write(vexa::reports::infoTemplateXml(QStringLiteral("1099MISC")).toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the report template\n");
        std::exit(1);
    }
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedReport = guardGrowth("the information report", kForms, [](const QDir& dir) {
    const QString design = dir.filePath(QStringLiteral("info99misc.rpt"));
    writeTemplate(design);
    const vexa::report::ReportTemplate t = vexa::report::loadTemplate(design);
    return programSteps(
        builtIn(dir), "the report the growth guard weighs", [&] { return infoReport(t) > 0; });
});
const bool guardedText = guardGrowth("the recipient text file", kRecipients, [](const QDir& dir) {
    const QString out = dir.filePath(QStringLiteral("Payees.txt"));
    return programSteps(
        builtIn(dir), "the text file the growth guard weighs", [&] { return recipientTextFile(out); });
});

BENCHMARK(BM_InfoReport)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_BareInfoReport)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_RecipientTextFile)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_BareTextFile)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder<QGuiApplication>(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_out = dir.filePath(QStringLiteral("Payees.txt"));
        g_template = dir.filePath(QStringLiteral("info99misc.rpt"));
        writeTemplate(g_template);
        buildFile(g_path);
    });
    printRatio(times, "1099-MISC information report of 20,000 forms", "BM_InfoReport", "BM_BareInfoReport");
    printRatio(times, "recipient text file of 100,000 recipients", "BM_RecipientTextFile", "BM_BareTextFile");
    sameWork(g_layerText, g_bareText, "every byte of the recipient text file after its dated head line",
        [](const QByteArray& text) { return text.contains("Greenville"); });
    return exitStatus();
}
