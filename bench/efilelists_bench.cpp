// deps: vexa_efile_ui
// The export window's two lists for a payer with 20,000 1099-MISC forms, half of them exported: both
// lists filled (lines composed, keys attached) against the bare SELECT of the same rows making the same
// entries. Prints both times and their ratio. The check's growth guard counts the SQLite steps of both
// lists' reads at the check's forms and at eight times them (a cost per line in C++, the widgets' among
// it, is not counted: it stays with the timed ratio).
#include "common/DBObj.h"
#include "efile/ui/EfileLists.h"
#include "platform/ui/ItemData.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

namespace {

using namespace vexa::bench;

const Size kForms = sized(20000, 20);
QString g_path;
// Each side's lines as it left them, the key beside each, for the check that both made the same.
SideResult<QStringList> g_layerLines, g_bareLines;

QStringList linesOf(const QListWidget& top, const QListWidget& bottom)
{
    QStringList lines;
    for (const QListWidget* list : { &top, &bottom }) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            QStringList key;
            for (const QVariant& v : item->data(Qt::UserRole).toList())
                key << v.toString();
            lines << item->text() + u'|' + key.join(u',');
        }
        lines << QStringLiteral("--");
    }
    return lines;
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db, "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '47-1000001', 'Payer 1')");
    sqlite3_stmt* person = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, NAME2, NameList, COUNTRYCODE, "
        "[1099MISC]) VALUES (1, ?1, '47-1000001', ?2, 'Pat', 'Doe', '', ?2 || '   Doe, Pat', '', -1)",
        -1, &person, nullptr);
    sqlite3_stmt* form = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, EFILE, FINISHED, P_NAME, P_NAME2, ACCT_NO) "
        "VALUES (1, ?1, '1', ?3, -1, 'Payer 1', '', ?2)",
        -1, &form, nullptr);
    for (int i = 1; i <= kForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i);
        for (sqlite3_stmt* s : { person, form }) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_text(s, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_text(form, 3, i % 2 ? "N" : "Y", 1, SQLITE_STATIC);
        sqlite3_step(person);
        sqlite3_reset(person);
        sqlite3_step(form);
        sqlite3_reset(form);
    }
    sqlite3_finalize(person);
    sqlite3_finalize(form);
    finishBuilding(db);
}

void BM_FillBothLists(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    QListWidget top;
    QListWidget bottom;
    for (auto _ : state) {
        int filled = 0;
        for (auto [list, which] : { std::pair { &top, vexa::efile::Listed::NotExported },
                 std::pair { &bottom, vexa::efile::Listed::Exported } }) {
            list->clear();
            for (const vexa::efile::ListLine& line :
                vexa::efile::listLines(QStringLiteral("1099MISC"), 1, which, QStringLiteral("SSN")))
                vexa::ui::addKeyedItem(list, line.text, QVariantList { line.persId, line.clientId });
            filled += list->count();
        }
        if (filled != kForms) {
            state.SkipWithError("the lists are not full");
            break;
        }
    }
    g_layerLines = linesOf(top, bottom);
    dbObj().CloseDB();
}

// The same rows read with bare SQLite and the same entries made of them: each line composed (the
// account column, the recipient's list name with its stored double quotes back to apostrophes) and
// added to its list with the key beside it.
void BM_BareSelectAndItems(benchmark::State& state)
{
    sqlite3* db = openBuilt(g_path);
    QListWidget top;
    QListWidget bottom;
    const char* selects[] = {
        "SELECT f.ACCT_NO, p.NameList, p.PERSID, f.ID_CLIENT FROM PERSON p JOIN [1099MISC] f "
        "ON p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID WHERE f.COMPFEDID = 1 AND p.[1099MISC] = -1 "
        "AND COALESCE(p.COUNTRYCODE, '') = '' AND f.EFILE = 'N' AND f.FINISHED = -1 ORDER BY p.SSN, "
        "f.ID_CLIENT",
        "SELECT f.ACCT_NO, p.NameList, p.PERSID, f.ID_CLIENT FROM PERSON p JOIN [1099MISC] f "
        "ON p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID WHERE f.COMPFEDID = 1 AND p.[1099MISC] = -1 "
        "AND f.EFILE = 'Y' ORDER BY p.SSN, f.ID_CLIENT",
    };
    for (auto _ : state) {
        int filled = 0;
        QListWidget* lists[] = { &top, &bottom };
        for (int l = 0; l < 2; ++l) {
            QListWidget* list = lists[l];
            list->clear();
            sqlite3_stmt* read = nullptr;
            sqlite3_prepare_v2(db, selects[l], -1, &read, nullptr);
            while (sqlite3_step(read) == SQLITE_ROW) {
                const QString name
                    = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)))
                          .replace(u'"', u'\'');
                const int persId = sqlite3_column_int(read, 2);
                const QString clientId
                    = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 3)));
                auto* item = new QListWidgetItem(QStringLiteral("  ") + name);
                item->setData(Qt::UserRole, QVariantList { persId, clientId });
                list->addItem(item);
            }
            sqlite3_finalize(read);
            filled += list->count();
        }
        if (filled != kForms) {
            state.SkipWithError("the lists are not full");
            break;
        }
    }
    g_bareLines = linesOf(top, bottom);
    sqlite3_close(db);
}

const bool guarded = guardGrowth("the lines of both export lists", kForms, [](const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return programSteps(path, "the lists the growth guard weighs", [] {
        qsizetype lines = 0;
        for (const auto which : { vexa::efile::Listed::NotExported, vexa::efile::Listed::Exported })
            lines
                += vexa::efile::listLines(QStringLiteral("1099MISC"), 1, which, QStringLiteral("SSN")).size();
        return lines == kForms;
    });
});

BENCHMARK(BM_FillBothLists)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_BareSelectAndItems)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runOnBuiltFile<QApplication>(argc, argv, g_path, buildFile);
    printRatio(times, "fill the export window's two lists for 20,000 forms of one payer", "BM_FillBothLists",
        "BM_BareSelectAndItems");
    sameWork(g_layerLines, g_bareLines, "the lines of the two lists",
        [](const QStringList& lines) { return !lines.isEmpty(); });
    return exitStatus();
}
