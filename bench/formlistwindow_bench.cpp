// deps: vexa_formlist_ui vexa_forms_screen Qt6::Test
// The tax form list window of the 1099-MISC for a payer with 5,000 recipients and for one with
// 50,000 (half of them with a finished form and an account number; 500 of last year's recipients):
// - opening it: the payer chosen in the payer box, both lists filled and laid out, against the bare
//   SELECTs of the same rows and a bare fill of two shown lists with as many lines and keys;
// - a new form saved on its entry screen (a new recipient: TIN and names typed, Save clicked), which
//   must cost the same at either size.
// Prints the times, the ratios to the bare work and the ratio of the two sizes. The check's growth guard
// counts the SQLite steps of the opening and of a save for the larger payer, at the check's recipients
// and at eight times them (a cost per line in C++, the widgets' among it, is not counted: it stays with
// the timed ratios).
#include "common/DBObj.h"
#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/FormEntryScreen.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

using namespace vexa::bench;

const Size kSmall = sized(5000, 20);
const Size kLarge = sized(50000, 40);
const Size kLastYear = sized(500, 5);
QString g_path;
// By payer: the lines the window's lists show, the rows the bare query reads and the lines the bare
// fill makes, which the check compares.
QMap<int, int> g_shown, g_read, g_filled;

int recipientsOf(int payer)
{
    return payer == 1 ? kSmall : kLarge;
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    sqlite3_stmt* person = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, [1099MISC]) "
        "VALUES (?, ?, ?, -1, ?, ?, '', ?)",
        -1, &person, nullptr);
    sqlite3_stmt* form = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, R_SSN, "
        "R_LNAME, RENTS, FINISHED) VALUES (?1, ?2, '1', ?3, '', ?1 || ' Main St', '', ?4, ?5, '100.00', -1)",
        -1, &form, nullptr);
    sqlite3_stmt* account = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
        "VALUES (?, ?, '1', '1099MISC', ?)",
        -1, &account, nullptr);
    for (int payer = 1; payer <= 2; ++payer) {
        exec(db,
            QStringLiteral("INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1) "
                           "VALUES (%1, '47-100000%1', 'Payer %1', '%1 Main St')")
                .arg(payer));
        for (int r = 1; r <= recipientsOf(payer); ++r) {
            const bool finished = r % 2 == 0;
            const QByteArray tin = QStringLiteral("%1-%2-%3")
                                       .arg(100 + r % 800)
                                       .arg(10 + r % 90)
                                       .arg(r % 10000, 4, 10, QLatin1Char('0'))
                                       .toUtf8();
            const QByteArray last = QStringLiteral("Last%1").arg((r * 7919) % recipientsOf(payer)).toUtf8();
            sqlite3_bind_int(person, 1, payer);
            sqlite3_bind_int(person, 2, r);
            bindText(person, 3, tin);
            bindText(person, 4, QStringLiteral("First%1").arg(r).toUtf8());
            bindText(person, 5, last);
            sqlite3_bind_int(person, 6, finished ? -1 : 0);
            stepAndReset(person);
            if (!finished)
                continue;
            sqlite3_bind_int(form, 1, payer);
            sqlite3_bind_int(form, 2, r);
            bindText(form, 3, QStringLiteral("Payer %1").arg(payer).toUtf8());
            bindText(form, 4, tin);
            bindText(form, 5, last);
            stepAndReset(form);
            sqlite3_bind_int(account, 1, payer);
            sqlite3_bind_int(account, 2, r);
            bindText(account, 3, QStringLiteral("A%1").arg((r * 31) % 100000).toUtf8());
            stepAndReset(account);
        }
    }
    sqlite3_finalize(person);
    sqlite3_finalize(form);
    sqlite3_finalize(account);
    for (int i = 1; i <= kLastYear; ++i)
        exec(db,
            QStringLiteral("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) "
                           "VALUES (%1, '9%2-%3-%4', 'Old%1', 'Prior%1')")
                .arg(i)
                .arg(10 + i % 90)
                .arg(10 + i % 89)
                .arg(1000 + i));
    finishBuilding(db);
}

// Every message the windows show is written out, so a run that meets one says so; each is answered
// as a user who refuses.
class ShownPrompts : public vexa::prompts::Prompts {
public:
    int MsgBox(const QString& text, int buttons, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return vexa::prompts::refusingAnswer(buttons);
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The program's windows as the main window registers them: the list window and the 1099-MISC screen.
void registerWindows()
{
    Forms::reset();
    Forms::registerFactory(QStringLiteral("frmDataList"), [] {
        auto* w = new frmDataList;
        w->savePause = 0;
        return w;
    });
    const auto& misc = *vexa::forms::findForm(QStringLiteral("1099MISC"));
    Forms::registerFactory(misc.windowName, [&misc] { return new FormEntryScreen(misc); });
}

// Opens the list window of the 1099-MISC and chooses `payer` in its payer box.
frmDataList* openFor(int payer)
{
    auto* w = qobject_cast<frmDataList*>(Forms::load(QStringLiteral("frmDataList")));
    w->setFormKey(QStringLiteral("1099MISC"));
    w->ShowDataList();
    const int index = vexa::ui::indexOfKey(w->cboCompany, payer);
    w->cboCompany->setCurrentIndex(index);
    emit w->cboCompany->activated(index);
    settle();
    return w;
}

void closeAll()
{
    Forms::unloadAllExcept({});
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenList_Window(benchmark::State& state)
{
    const int payer = int(state.range(0));
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    registerWindows();
    for (auto _ : state) {
        frmDataList* w = openFor(payer);
        g_shown[payer] = w->lstEmployee->count() + w->lstFinishedW2->count();
        if (g_shown[payer] < recipientsOf(payer))
            state.SkipWithError("lists not filled");
        state.PauseTiming();
        closeAll();
        state.ResumeTiming();
    }
    Forms::reset();
    dbObj().CloseDB();
    state.counters["recipients"] = recipientsOf(payer);
}

// The rows both lists show, read with bare SQLite: the payer's recipients and last year's.
void BM_OpenList_BareQuery(benchmark::State& state)
{
    const int payer = int(state.range(0));
    sqlite3* db = openBuilt(g_path);
    const char* selects[] = {
        "SELECT CONTROLID, NAME2, FNAME, LNAME, SSN, PERSID FROM PERSON WHERE COMPANYID = ? ORDER BY SSN",
        "SELECT '', NameLine2, FirstName, LastName, SSN, TempID FROM Recipient WHERE ? > 0 ORDER BY SSN",
    };
    for (auto _ : state) {
        int rows = 0;
        for (const char* sql : selects) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            sqlite3_bind_int(stmt, 1, payer);
            for (; sqlite3_step(stmt) == SQLITE_ROW; ++rows)
                for (int c = 0; c < 6; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            sqlite3_finalize(stmt);
        }
        g_read[payer] = rows;
    }
    sqlite3_close(db);
}

// As many lines, with their keys, put into two lists shown at the window's size and laid out, as
// plain Qt does it at its quickest: each list's lines made first and handed to its model in one
// insertion, every line of one height, none shortened.
void BM_OpenList_BareFill(benchmark::State& state)
{
    const int payer = int(state.range(0));
    const int right = recipientsOf(payer) / 2;
    const int left = recipientsOf(payer) - right + kLastYear;
    QStringList texts;
    for (int i = 0; i < left + right; ++i)
        texts << QStringLiteral("  123-45-%1 :  Last%1, First%1\t\t\t\t     %1").arg(i);
    for (auto _ : state) {
        QWidget window;
        window.resize(228, 495);
        QStandardItemModel topLines, bottomLines;
        auto* top = new QListView(&window);
        top->setGeometry(0, 108, 225, 154);
        auto* bottom = new QListView(&window);
        bottom->setGeometry(0, 285, 225, 154);
        for (QListView* list : { top, bottom }) {
            list->setUniformItemSizes(true);
            list->setTextElideMode(Qt::ElideNone);
        }
        top->setModel(&topLines);
        bottom->setModel(&bottomLines);
        window.show();
        QList<QStandardItem*> topItems, bottomItems;
        for (int i = 0; i < left + right; ++i) {
            auto* item = new QStandardItem(texts[i]);
            item->setData(QVariant::fromValue(vexa::formlist::LineKey { texts[i], i, i }), Qt::UserRole);
            (i < left ? topItems : bottomItems) << item;
        }
        topLines.appendColumn(topItems);
        bottomLines.appendColumn(bottomItems);
        settle();
        state.PauseTiming();
        g_filled[payer] = topLines.rowCount() + bottomLines.rowCount();
        window.close();
        state.ResumeTiming();
    }
}

// A new recipient's form of `payer`, typed on the screen of the open list window `w` and saved: the
// recipient of the `round`.
bool saveNewForm(frmDataList* w, int payer, int round)
{
    auto* screen = Forms::loaded(vexa::forms::findForm(QStringLiteral("1099MISC"))->windowName);
    const auto box = [&](const char* name) { return screen->findChild<QLineEdit*>(QLatin1String(name)); };
    QTest::mouseClick(w->cmdNew, Qt::LeftButton);
    QTest::keyClicks(box("txt_EE_SSN"),
        QStringLiteral("%1-%2-%3")
            .arg(800 + payer)
            .arg(10 + round / 10000 % 90)
            .arg(round % 10000, 4, 10, QLatin1Char('0')));
    QTest::keyClicks(box("txt_EE_FName"), QStringLiteral("New"));
    QTest::keyClicks(box("txt_EE_LName"), QStringLiteral("Recipient%1").arg(round));
    QTest::keyClicks(box("txtRent"), QStringLiteral("125.00"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    settle();
    return sharedState().FormSaved;
}

// A new recipient's form, typed on the screen and saved, in the open list window.
void BM_NewFormSave_Window(benchmark::State& state)
{
    const int payer = int(state.range(0));
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    registerWindows();
    frmDataList* w = openFor(payer);
    int round = 0;
    for (auto _ : state)
        if (!saveNewForm(w, payer, ++round))
            state.SkipWithError("the form was not saved");
    closeAll();
    Forms::reset();
    dbObj().CloseDB();
    state.counters["recipients"] = recipientsOf(payer);
}

QString builtIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    return path;
}
const bool guardedOpening = guardGrowth("the opening for the larger payer", kLarge, [](const QDir& dir) {
    const qint64 steps
        = programSteps(builtIn(dir), "the opening the growth guard weighs", registerWindows, [] {
              const frmDataList* w = openFor(2);
              const bool filled = w->lstEmployee->count() + w->lstFinishedW2->count() >= recipientsOf(2);
              closeAll();
              return filled;
          });
    Forms::reset();
    return steps;
});
const bool guardedSave = guardGrowth(
    "a new form saved for the larger payer", kLarge,
    [](const QDir& dir) {
        frmDataList* w = nullptr;
        const qint64 steps = programSteps(
            builtIn(dir), "the save the growth guard weighs",
            [&] {
                registerWindows();
                w = openFor(2);
            },
            [&] {
                const bool saved = saveNewForm(w, 2, 1);
                closeAll();
                return saved;
            });
        Forms::reset();
        return steps;
    },
    Work::OfOneRecord);

BENCHMARK(BM_OpenList_Window)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_OpenList_BareQuery)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_OpenList_BareFill)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
BENCHMARK(BM_NewFormSave_Window)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(iterations(20));

} // namespace

int main(int argc, char** argv)
{
    ShownPrompts shown;
    const vexa::prompts::ScopedPrompts prompts(shown);
    const QMap<QString, double> times = runOnBuiltFile<QApplication>(argc, argv, g_path, buildFile);
    for (const char* size : { "1", "2" }) {
        const QString n = QString::fromLatin1(size) == QLatin1String("1") ? QStringLiteral("5,000")
                                                                          : QStringLiteral("50,000");
        const QByteArray window = QByteArray("BM_OpenList_Window/") + size;
        const QByteArray query = QByteArray("BM_OpenList_BareQuery/") + size;
        const QByteArray fill = QByteArray("BM_OpenList_BareFill/") + size;
        printRatio(times, QStringLiteral("opening at %1 recipients against the bare fill").arg(n),
            window.constData(), fill.constData());
        const double bare = timeOf(times, query.constData()) + timeOf(times, fill.constData());
        const double bareCpu = timeOf(cpuTimes(), query.constData()) + timeOf(cpuTimes(), fill.constData());
        const double cpu = timeOf(cpuTimes(), window.constData());
        if (bare > 0 && bareCpu > 0 && !checkRun())
            std::printf("opening at %s recipients against the bare query and fill: %.2f ms against %.2f ms "
                        "(%.2fx); processor %.2f ms against %.2f ms (%.2fx)\n",
                qPrintable(n), timeOf(times, window.constData()), bare,
                timeOf(times, window.constData()) / bare, cpu, bareCpu, cpu / bareCpu);
    }
    const auto sizes = [&](const char* what, const char* large, const char* small) {
        printRatio(times,
            QStringLiteral("%1 at 50,000 recipients against 5,000").arg(QString::fromUtf8(what)), large,
            small, "");
    };
    sizes("opening", "BM_OpenList_Window/2", "BM_OpenList_Window/1");
    sizes("a new-form save", "BM_NewFormSave_Window/2", "BM_NewFormSave_Window/1");
    const auto resultOf = [](const QMap<int, int>& counts, int payer) {
        return counts.contains(payer) ? SideResult<int>(counts.value(payer)) : std::nullopt;
    };
    for (int payer : { 1, 2 }) {
        sameWork(resultOf(g_shown, payer), resultOf(g_read, payer),
            "the lines the window shows and the rows read bare", [](int lines) { return lines > 0; });
        sameWork(resultOf(g_shown, payer), resultOf(g_filled, payer),
            "the lines the window shows and the lines filled bare", [](int lines) { return lines > 0; });
    }
    return exitStatus();
}
