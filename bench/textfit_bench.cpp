// deps: vexa_report
// Fitting stored texts of 100, 1,000 and 10,000 characters into every kind of box a form has (entries
// of one line with a least size, cut, to initials or never shortened; wrapped entries with a least
// size, without one, and a wrapped text that does not shrink): the layout, which chooses each text's
// size and lines, beside plain QTextLayout passes that lay the whole text out once at its designed
// size and then set the lines the layout chose at their sizes. Every other text ends in a blank, as a
// stored value may, and some words hold characters of two UTF-16 units or a letter and its accent,
// which a cut keeps whole. The two sides run in turns; once they agree on every box of every length,
// prints both times, their ratio, and the layout's time at each length against the length below, which
// stays near the lengths' ratio.
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include "BenchSupport.h"

#include <QGuiApplication>
#include <QTextLayout>

#include <map>

namespace {

using namespace vexa::bench;
using vexa::report::Document;
using vexa::report::PageItem;
using vexa::report::PageItemKind;
using vexa::report::ReportTemplate;
using vexa::report::RowSet;

const int kTexts = sized(20, 4); // the texts of each length, each its own, so none is fitted twice
const int kLengths[] = { 100, 1000, 10000 };

// What each side set of every box: its size and its lines, one string a box.
using SetTexts = std::vector<QString>;
std::map<int, SideResult<SetTexts>> g_layer, g_bare;

const ReportTemplate& boxes()
{
    static const ReportTemplate t = vexa::report::loadTemplate(
        QStringLiteral(VEXA_SOURCE_DIR_PATH) + QStringLiteral("/tests/platform/report/fixtures/fitted.rpt"));
    return t;
}

// Words of 1 to 14 characters, capitals and small letters, kerned pairs and commas among them, a name
// with a rare ideograph (two UTF-16 units each) and one with a letter and its combining accent, from
// the `first` on, cut at `n` characters (a character's units kept together): a stored text as long as
// another program may leave one. An odd `first` ends its text in a blank.
QString prose(int n, int first)
{
    static const char16_t* const words[] = { u"NORTH", u"Tonawanda", u"of", u"THE", u"Wavy", u"AVENUE",
        u"Lydia", u"x", u"SCHWARZENBERG,", u"Ottawa", u"\U0002000B\U00020021\U0002000B", u"TYRELL", u"fj",
        u"Quay", u"Zoe\u0308", u"VANDERHOEVEN" };
    QString s;
    for (int k = first; s.size() < n; ++k)
        s += (s.isEmpty() ? QString() : QStringLiteral(" "))
            + QString::fromUtf16(words[k % std::size(words)]);
    s.truncate(n - first % 2);
    if (s.back().isHighSurrogate())
        s.chop(1);
    return first % 2 ? s + u' ' : s;
}

RowSet texts(int length)
{
    RowSet rs;
    rs.columns = { QStringLiteral("V") };
    for (int k = 0; k < kTexts; ++k)
        rs.rows << QVariantList { prose(length, k) };
    return rs;
}

QString setText(const PageItem& p, const QStringList& lines)
{
    return QString::number(p.font.pointSize) + u'|' + lines.join(QChar::LineSeparator);
}

SetTexts layerTexts(const Document& doc)
{
    SetTexts out;
    for (const vexa::report::Page& page : doc.pages)
        for (const PageItem& p : page.items)
            if (p.kind == PageItemKind::Text)
                out.push_back(
                    setText(p, p.wrap ? p.lines.split(QChar::LineSeparator) : QStringList { p.text }));
    return out;
}

// `text` laid out by QTextLayout in `font`, broken where `width` is full when `wrap`: its lines.
QStringList layOut(const QString& text, const QFont& font, qreal width, bool wrap)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString shown = text.mid(line.textStart(), line.textLength());
        while (shown.endsWith(QChar::LineSeparator) || shown.endsWith(u' '))
            shown.chop(1);
        lines << shown;
    }
    layout.endLayout();
    return lines;
}

void fitTexts(benchmark::State& state, int length)
{
    const RowSet rows = texts(length);
    Document doc;
    for (auto _ : state) {
        doc = vexa::report::layoutReport(boxes(), rows);
        if (doc.pages.size() != kTexts) {
            state.SkipWithError("the texts were not laid out");
            break;
        }
    }
    g_layer[length] = layerTexts(doc);
    state.counters["characters/s"]
        = benchmark::Counter(double(length) * kTexts * state.iterations(), benchmark::Counter::kIsRate);
}

// The same texts in the same boxes, bare: each laid out once whole at its box's designed size and
// width, broken where a line is full, then each line the layout chose set at the size it chose.
void bareTexts(benchmark::State& state, int length)
{
    const RowSet rows = texts(length);
    const ReportTemplate& t = boxes();
    const QList<vexa::report::TemplateItem>& items = t.band(QStringLiteral("D"))->items;
    const Document chosen = vexa::report::layoutReport(t, rows);
    SetTexts set;
    for (auto _ : state) {
        set.clear();
        for (qsizetype row = 0; row < rows.rows.size(); ++row) {
            const QString whole = rows.rows[row][0].toString();
            const QList<PageItem>& printed = chosen.pages[row].items;
            for (qsizetype k = 0; k < items.size(); ++k) {
                const PageItem& p = printed[k];
                const qreal width = p.rect.width();
                benchmark::DoNotOptimize(
                    layOut(whole, vexa::report::fontFor(items[k].font.over(t.font)), width, true).size());
                QStringList lines;
                for (const QString& line :
                    p.wrap ? p.lines.split(QChar::LineSeparator) : QStringList { p.text })
                    lines << layOut(line, vexa::report::fontFor(p.font), width, false).value(0);
                set.push_back(setText(p, lines));
            }
        }
    }
    g_bare[length] = set;
    state.counters["characters/s"]
        = benchmark::Counter(double(length) * kTexts * state.iterations(), benchmark::Counter::kIsRate);
}

// A side's name at a length; with `runs`, the beginning its runs' names share ("BM_FitTexts/100/...").
std::string named(const char* side, int length, bool runs = false)
{
    return std::string(side) + '/' + std::to_string(length) + (runs ? "/" : "");
}

// Each length's two sides in turns, each standing for the median of its rounds.
void registerLengths()
{
    for (const int length : kLengths)
        registerInTurns({ { named("BM_FitTexts", length), [length](auto& s) { fitTexts(s, length); } },
                            { named("BM_BareTexts", length), [length](auto& s) { bareTexts(s, length); } } },
            iterations(3), repetitions(5));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vexa::report::registerShippedFonts(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/fonts"));
    registerLengths();
    const QMap<QString, double> times = runBenchmarks(argc, argv);
    for (const int length : kLengths)
        sameWork(g_layer[length], g_bare[length], "the sizes and lines each side sets in every box",
            [](const SetTexts& set) { return !set.empty(); });
    // Times of sides that set different texts measure different work: only a passing run has figures.
    if (checkFailed()) {
        std::fprintf(stderr, "no figures: the two sides did not set the same texts\n");
        return exitStatus();
    }
    for (const int length : kLengths)
        printRatio(times,
            QStringLiteral("%1 texts of %2 characters in every kind of box").arg(kTexts).arg(length),
            named("BM_FitTexts", length, true).c_str(), named("BM_BareTexts", length, true).c_str());
    printRatio(times, "the layout of texts of 1,000 characters against 100", "BM_FitTexts/1000/",
        "BM_FitTexts/100/", "");
    printRatio(times, "the layout of texts of 10,000 characters against 1,000", "BM_FitTexts/10000/",
        "BM_FitTexts/1000/", "");
    return exitStatus();
}
