// deps: vexa_efile_core
// Exporting one payer's 20,000 1099-MISC forms for e-filing (read with their payer and recipient
// records, fixed up, checked, the file put on record, staged through the export table, marked, the
// 1096 rows of both filing methods recomputed, the upload workbook written, synced and put in place)
// against the same steps done bare: the forms read with SQLite, completed, cleaned and checked by
// hand, the same statements for the record, the marks, the 1096 rows and the export table, the cells
// written with libxlsxwriter. Before the timing both sides export once and the program checks that
// they wrote the same cells and left the database alike. Prints both times and their ratio.
//
// Among the payer's recipients are twins (two of one TIN, as an earlier import could make them), whose
// forms the export reads but is not asked for: both sides look each form's twin up, and the check also
// exports their forms, which must stop on each of them with the other's name. The check's growth guard
// counts the export's SQLite steps at 50 and at 400 forms (a cost per form in C++ is not counted: it
// stays with the timed ratio).
#include "common/DBObj.h"
#include "efile/ExportPlan.h"
#include "efile/modEfile.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/SheetLayouts.h"
#include "platform/db/SqlFunctions.h"
#include "platform/workbook/Workbook.h"

#include "BenchSupport.h"
#include "ProgramSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

using namespace vexa::bench;

const Size kForms = sized(20000, 50);
QString g_path;
QString g_out;
QString g_bareOut;

// One pair of twins for every twenty forms the export is asked for.
int twinPairs()
{
    return kForms / 20;
}

// The twins, numbered after the other recipients: pair j of the TIN 200000000 + j, the first of the two
// "Twin A<j>", the second "Twin B<j>", each with a form the timed export is not asked for.
void addTwins(sqlite3* db, sqlite3_stmt* form)
{
    sqlite3_stmt* person = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, FNAME, LNAME, ADDRESS1, CITY, STATE, ZIP) "
        "VALUES (1, ?1, '47-1000001', ?2, 'Twin', ?3, '9 Elm St', 'Salem', 'OR', '97301-1234')",
        -1, &person, nullptr);
    for (int j = 1; j <= twinPairs(); ++j) {
        const QByteArray ssn = QByteArray::number(200000000 + j);
        for (const char* which : { "A", "B" }) {
            const int persId = kForms + 2 * j - (which[0] == 'A' ? 1 : 0);
            for (sqlite3_stmt* s : { person, form }) {
                sqlite3_bind_int(s, 1, persId);
                bindText(s, 2, ssn);
            }
            bindText(person, 3, which + QByteArray::number(j));
            bindText(form, 3, ssn);
            stepAndReset(person);
            stepAndReset(form);
        }
    }
    sqlite3_finalize(person);
}

void buildFile(const QString& path)
{
    sqlite3* db = startBuilding(path);
    exec(db,
        "INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, OfficeCode) "
        "VALUES (1, '47-1000001', 'Payer 1', '1 Main St', 'Travelers\"s Rest', 'SC', '29690', '(864) "
        "209-7351', "
        "'0001')");
    sqlite3_stmt* person = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, LNAME, ADDRESS1, CITY, STATE, ZIP) VALUES "
        "(1, ?1, '47-1000001', ?2, 'Doe', '9 Elm St', 'Salem', 'OR', '97301-1234')",
        -1, &person, nullptr);
    sqlite3_stmt* form = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, EFILE, FINISHED, VOID, FEDERALID, P_NAME, "
        "P_NAME2, "
        "P_ADDRLN1, P_ADDRLN2, R_SSN, R_FNAME, R_MNAME, R_LNAME, R_SUFFIX, R_NAME2, R_ADDR, R_CSZ, ACCT_NO, "
        "TIN_2, RENTS, NONEE_COM, DIR_SALES) VALUES (1, ?1, '1', 'N', -1, '', '47-1000001', 'Payer 1', '', "
        "'1 Main St', '', ?2, 'Pat', 'Q', 'Doe', '', '', '9 Elm St', 'Salem, OR 97301-1234', ?3, '', "
        "'1200.00', '350.50', '')",
        -1, &form, nullptr);
    for (int i = 1; i <= kForms; ++i) {
        const QByteArray ssn = QByteArray::number(100000000 + i);
        for (sqlite3_stmt* s : { person, form }) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_text(s, 2, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_text(form, 3, ssn.constData(), int(ssn.size()), SQLITE_TRANSIENT);
        sqlite3_step(person);
        sqlite3_reset(person);
        sqlite3_step(form);
        sqlite3_reset(form);
    }
    addTwins(db, form);
    sqlite3_finalize(person);
    sqlite3_finalize(form);
    finishBuilding(db);
}

// The export both sides time: every form of the first payer but the twins', to the file `out`; with
// `twins`, theirs too.
modEfile::Request exportRequest(const QString& out, bool twins = false)
{
    modEfile::Request request;
    request.companyId = 1;
    request.formKey = QStringLiteral("1099MISC");
    const int picked = kForms + (twins ? 2 * twinPairs() : 0);
    for (int i = 1; i <= picked; ++i)
        request.picked.append({ i, QStringLiteral("1") });
    request.chooseFile = [out](const QString&) { return std::optional<QString>(out); };
    return request;
}

void BM_ExportForms(benchmark::State& state)
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const modEfile::Request request = exportRequest(g_out);
    for (auto _ : state) {
        state.PauseTiming();
        dbObj().Exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'"));
        state.ResumeTiming();
        const modEfile::Result r = modEfile::exportForms(request);
        if (r.outcome != modEfile::Result::Outcome::Done || r.count != kForms) {
            state.SkipWithError("the export did not run");
            break;
        }
    }
    dbObj().CloseDB();
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// "(864) 209-7351" as "864-209-7351".
QString dashedPhone(const QString& phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit())
            digits += c;
    if (digits.size() > 3)
        digits.insert(3, u'-');
    if (digits.size() > 7)
        digits.insert(7, u'-');
    return digits.left(14);
}

QString withoutIllegal(QString text)
{
    static const QString illegal = QStringLiteral("$<>?|*:~`!@%^({[)}]+=;#_");
    text.removeIf([](QChar c) { return illegal.contains(c); });
    return text;
}

// The read of the payer's forms not exported, each export column as the plan's data names it, then
// the payer's and the recipient's records that complete a row.
QByteArray bareSelect(const modEfile::ExportPlan& plan)
{
    QStringList values;
    for (const modEfile::Source& s : plan.sources) {
        using Kind = modEfile::Source::Kind;
        switch (s.kind) {
        case Kind::Column:
            values << QStringLiteral("f.[%1]").arg(s.parts.first());
            break;
        case Kind::Fixed:
            values << QStringLiteral("'%1'").arg(s.parts.first());
            break;
        case Kind::Blank:
            values << QStringLiteral("''");
            break;
        case Kind::Join: {
            // The parts that hold more than blanks, trimmed, one blank between them.
            QStringList parts;
            for (const QString& p : s.parts)
                parts << QStringLiteral("COALESCE(NULLIF(TRIM(f.[%1]), '') || ' ', '')").arg(p);
            values << QStringLiteral("RTRIM(%1, ' ')").arg(parts.join(QStringLiteral(" || ")));
            break;
        }
        }
    }
    values << QStringLiteral("f.PERSID, f.ID_CLIENT, c.City, c.State, c.Zip, c.Telephone, c.CountryCode, "
                             "p.ADDRESS1, p.ADDRESS2, p.CITY, p.STATE, p.ZIP, tw.PERSID, "
                             "COALESCE(NULLIF(TRIM(COALESCE(tw.FNAME, '') || ' ' || COALESCE(tw.LNAME, '')), "
                             "''), tw.NAME2, '')");
    // The twin: the payer's other recipient of the recipient's TIN with the lowest number, found
    // through the TIN's index.
    return QStringLiteral(
        "SELECT %1 FROM [1099MISC] AS f LEFT JOIN COMPANY AS c ON c.COMPANYID = f.COMPFEDID "
        "LEFT JOIN PERSON AS p ON p.COMPANYID = f.COMPFEDID AND p.PERSID = f.PERSID "
        "LEFT JOIN PERSON AS tw ON tw.COMPANYID = f.COMPFEDID AND tw.PERSID = (SELECT MIN(t.PERSID) "
        "FROM PERSON AS t INDEXED BY IX_PERSON_SSN WHERE t.SSN = p.SSN AND t.COMPANYID = f.COMPFEDID "
        "AND t.PERSID <> f.PERSID) "
        "WHERE f.COMPFEDID = 1 AND f.EFILE = 'N'")
        .arg(values.join(QStringLiteral(", ")))
        .toUtf8();
}

bool asciiDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Five digits, or a ZIP+4.
bool bareZip(const QString& zip)
{
    return (zip.size() == 5 && asciiDigits(zip))
        || (zip.size() == 10 && zip[5] == u'-' && asciiDigits(zip.left(5)) && asciiDigits(zip.mid(6)));
}

// A text the upload can carry as it is seen: no noncharacter, no half of a surrogate pair, no
// character that shows as nothing, and no U+FFFD that stood for bytes of no character.
bool bareEfilable(const QString& v)
{
    const qsizetype n = v.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = v[i].unicode();
        if (u < 0x200B)
            continue;
        if (u <= 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF
            || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFD || QChar::isLowSurrogate(u))
            return false;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= n || !v[i + 1].isLowSurrogate()
                || (QChar::surrogateToUcs4(u, v[i + 1].unicode()) & 0xFFFE) == 0xFFFE)
                return false;
            ++i;
        }
    }
    return true;
}

// The States table's answer for each code, asked once per code.
struct BareStates {
    sqlite3_stmt* lookup = nullptr;
    QHash<QString, bool> known;
    bool operator()(const QString& code)
    {
        if (code.size() != 2 || !code[0].isLetter() || !code[1].isLetter())
            return false;
        const QString upper = code.toUpper();
        if (const auto it = known.constFind(upper); it != known.cend())
            return it.value();
        const QByteArray bytes = upper.toUtf8();
        sqlite3_bind_text(lookup, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(lookup) == SQLITE_ROW;
        sqlite3_reset(lookup);
        known.insert(upper, found);
        return found;
    }
};

// Whether a row, completed and cleaned, may be e-filed: the recipient's address whole and read as
// his window reads it, the payer's whole and in the United States, every value of characters the
// upload carries and no longer than its column.
bool bareCheck(
    const QStringList& v, const QString& payerCountry, const modEfile::ExportPlan& plan, BareStates& states)
{
    const auto at = [&](const char* name) -> const QString& { return v[plan.index(QLatin1String(name))]; };
    const QString& rState = at("RSTATE");
    const QString& rZip = at("RZIP");
    if (at("RADDRESS1").isEmpty() || at("RCITY").isEmpty() || rState.isEmpty() || rZip.isEmpty()
        || !states(rState) || !bareZip(rZip))
        return false;
    if (!payerCountry.trimmed().isEmpty() || at("PADDRESS1").trimmed().isEmpty()
        || at("PCITY").trimmed().isEmpty() || !states(at("PSTATE").trimmed()) || !bareZip(at("PZIP")))
        return false;
    const auto& columns = plan.layout->columns;
    for (size_t c = 0; c < columns.size(); ++c)
        if (!bareEfilable(v[qsizetype(c)]) || v[qsizetype(c)].size() > columns[c].size)
            return false;
    return true;
}

struct BareForm {
    int persId = 0;
    QByteArray clientId;
    QStringList values;
};

// The first step: the payer's forms read with what completes them, each completed, cleaned and
// checked (a form of a recipient with a twin is not filed), in one transaction that first looks for an
// export a crash left unfinished.
bool bareRead(
    sqlite3* db, const modEfile::ExportPlan& plan, const QSet<QString>& picked, std::vector<BareForm>& forms)
{
    const auto at = [&](const char* name) { return plan.index(QString::fromLatin1(name)); };
    const int pCity = at("PCITY"), pState = at("PSTATE"), pZip = at("PZIP"), pPhone = at("PPHONE");
    const int rAddress1 = at("RADDRESS1"), rAddress2 = at("RADDRESS2"), rCity = at("RCITY"),
              rState = at("RSTATE"), rZip = at("RZIP"), rPhone = at("RPHONE"), rName1 = at("RNAME1"),
              rName2 = at("RNAME2");
    std::vector<int> marks;
    for (const QString& m : plan.marks)
        marks.push_back(plan.index(m));
    std::vector<bool> apostrophes;
    for (const modEfile::Source& s : plan.sources)
        apostrophes.push_back(
            s.kind == modEfile::Source::Kind::Column && plan.apostropheColumns.contains(s.parts.first()));
    const int n = int(plan.layout->columns.size());
    const auto zip5 = [](const QString& zip) { return bareZip(zip) ? zip.left(5) : zip; };

    exec(db, "BEGIN IMMEDIATE");
    if (!scalar(db, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'EfileExportFile'"))
             .isEmpty())
        rowsText(
            db, QStringLiteral("SELECT rowid, TEMPFILE, TARGET, STATE FROM EfileExportFile ORDER BY rowid"));
    BareStates states;
    sqlite3_prepare_v2(db, "SELECT 1 FROM States WHERE State = ? LIMIT 1", -1, &states.lookup, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, bareSelect(plan).constData(), -1, &read, nullptr);
    bool sound = true;
    while (sound && sqlite3_step(read) == SQLITE_ROW) {
        BareForm form { sqlite3_column_int(read, n),
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, n + 1))), {} };
        const bool twin = sqlite3_column_type(read, n + 12) != SQLITE_NULL;
        if (!picked.contains(
                QString::number(form.persId) + u',' + QString::fromUtf8(form.clientId).trimmed()))
            continue;
        QStringList& v = form.values;
        for (int c = 0; c < n; ++c) {
            QString text = columnText(read, c);
            v << (apostrophes[size_t(c)] ? text.replace(u'"', u'\'') : text);
        }
        v[pCity] = columnText(read, n + 2).replace(u'"', u'\'');
        v[pState] = columnText(read, n + 3);
        v[pZip] = zip5(columnText(read, n + 4));
        v[pPhone] = dashedPhone(columnText(read, n + 5));
        const QString payerCountry = columnText(read, n + 6);
        v[rAddress1] = withoutIllegal(columnText(read, n + 7).replace(u'"', u'\'').trimmed());
        v[rAddress2] = withoutIllegal(columnText(read, n + 8).replace(u'"', u'\'').trimmed());
        v[rCity] = withoutIllegal(columnText(read, n + 9).replace(u'"', u'\''));
        v[rState] = columnText(read, n + 10);
        v[rZip] = zip5(columnText(read, n + 11));
        for (int m : marks)
            v[m] = v[m].compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TRUE")
                : v[m].isEmpty()                                              ? QStringLiteral("FALSE")
                                                                              : v[m];
        if (v[rName1].isEmpty())
            v[rName1] = v[rName2];
        if (v[rName2].compare(v[rName1], Qt::CaseInsensitive) == 0)
            v[rName2].clear();
        if (!v[rPhone].isEmpty())
            v[rPhone] = dashedPhone(v[rPhone]);
        v[rName1] = withoutIllegal(v[rName1].trimmed());
        v[rName2] = withoutIllegal(v[rName2].trimmed());
        if (v[rAddress1].isEmpty() && !v[rAddress2].isEmpty())
            std::swap(v[rAddress1], v[rAddress2]);
        sound = !twin && bareCheck(v, payerCountry, plan, states);
        forms.push_back(std::move(form));
    }
    sqlite3_finalize(read);
    sqlite3_finalize(states.lookup);
    exec(db, "COMMIT");
    return sound && qsizetype(forms.size()) == picked.size();
}

// The payer's 1096 row of the form type for one filing method, as the export keeps it in step: the
// forms it counts (finished, not void) summed, the payer's details and the first form's name and city
// line written over the stored row, or a new row where the method makes one; none where no form counts.
void bare1096(
    sqlite3* db, const vexa::forms::FormDescriptor& form, const char* filing, bool creates, bool copiesEmail)
{
    const auto cents = [](const QStringList& columns) {
        QStringList terms;
        for (const QString& c : columns)
            terms << QStringLiteral("COALESCE(SUM(CENTS([%1])), 0)").arg(c);
        return terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" + "));
    };
    const auto amount = [](const char* c) {
        return QStringLiteral("printf('%s%d.%02d', CASE WHEN %1 < 0 THEN '-' ELSE '' END, abs(%1) / 100, "
                              "abs(%1) % 100)")
            .arg(QLatin1String(c));
    };
    const QString counted
        = QStringLiteral("FROM [%1] WHERE COMPFEDID = 1 AND FINISHED = '-1' AND EFILE = '%2' "
                         "AND (VOID = '' OR VOID IS NULL)")
              .arg(form.table, QLatin1String(filing[0] == 'E' ? "Y" : "N"));
    const QString totals
        = QStringLiteral("SELECT COUNT(*) AS n, %1 AS tax, %2 AS total %3")
              .arg(cents(form.group1096.federalTax), cents(form.group1096.totalAmount), counted);
    const QString first = QStringLiteral("SELECT [%1] AS N, [%2] AS Z %3 ORDER BY PERSID, CAST(ID_CLIENT AS "
                                         "INTEGER), ID_CLIENT, rowid LIMIT 1")
                              .arg(form.group1096.payerName, form.group1096.payerCityLine, counted);
    const QString rowsOf = QStringLiteral("COMPFEDID = 1 AND [%1] = 'X' AND FILING = '%2'")
                               .arg(form.key, QLatin1String(filing));
    // The figures, the first form's payer name and city line and the payer's details, in one read.
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db,
        QStringLiteral(
            "SELECT T.n, %1, %2, F.N, C.NAME2, C.ADDRESS1, C.ADDRESS2, F.Z, C.CONTACTNAME, "
            "COALESCE(C.EMAIL, ''), C.TELEPHONE, C.FAX, C.COMPANYID, C.COMP_ID, C.E_SSN FROM (%3) AS T "
            "INNER JOIN COMPANY AS C ON C.COMPANYID = 1 LEFT JOIN (%4) AS F ON 1")
            .arg(amount("T.tax"), amount("T.total"), totals, first)
            .toUtf8()
            .constData(),
        -1, &read, nullptr);
    QVariantList figures;
    if (sqlite3_step(read) == SQLITE_ROW) {
        figures << sqlite3_column_int(read, 0);
        for (int c = 1; c < sqlite3_column_count(read); ++c)
            figures << columnText(read, c);
    }
    sqlite3_finalize(read);
    const int forms = figures.isEmpty() ? 0 : figures[0].toInt();
    const qint64 stored
        = scalar(db, QStringLiteral("SELECT COUNT(*) FROM [1096] WHERE %1").arg(rowsOf)).toLongLong();
    if (forms > 0 && stored > 0) {
        // P_NAME ... P_FAX, then the count and the two amounts; the e-mail where the method copies it.
        QVariantList values = figures.mid(3, 9) + figures.mid(0, 3);
        QString set = QStringLiteral("P_NAME = ?, P_NAME2 = ?, P_ADDRLN1 = ?, P_ADDRLN2 = ?, P_CSZ = ?, "
                                     "P_CONTACT = ?, P_EMAIL = ?, P_PHONE = ?, P_FAX = ?, TOTCOUNT = ?, "
                                     "FEDTAX = ?, TOTALAMT = ?");
        if (!copiesEmail) {
            set.remove(QStringLiteral("P_EMAIL = ?, "));
            values.removeAt(6);
        }
        bindAndStep(db,
            QStringLiteral("UPDATE [1096] SET %1 WHERE rowid = (SELECT MIN(rowid) FROM [1096] WHERE %2)")
                .arg(set, rowsOf),
            values);
        exec(db,
            QStringLiteral(
                "DELETE FROM [1096] WHERE %1 AND rowid <> (SELECT MIN(rowid) FROM [1096] WHERE %1)")
                .arg(rowsOf));
    } else if (forms > 0 && creates) {
        QStringList marks, markValues;
        for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
            if (f.group1096.reported()) {
                marks << QStringLiteral("[%1]").arg(f.key);
                markValues << (&f == &form ? QStringLiteral("'X'") : QStringLiteral("''"));
            }
        bindAndStep(db,
            QStringLiteral(
                "INSERT INTO [1096] (COMPFEDID, FEDERALID, P_SSN, P_NAME, P_NAME2, P_ADDRLN1, "
                "P_ADDRLN2, P_CSZ, P_CONTACT, P_EMAIL, P_PHONE, P_FAX, totCount, FEDTAX, TotalAmt, "
                "CHKFINAL, %1, FILING) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', %2, '%3')")
                .arg(marks.join(QStringLiteral(", ")), markValues.join(QStringLiteral(", ")),
                    QLatin1String(filing)),
            figures.mid(12, 3) + figures.mid(3, 9) + figures.mid(0, 3));
    } else if (forms == 0 && stored > 0) {
        exec(db, QStringLiteral("DELETE FROM [1096] WHERE %1").arg(rowsOf));
    }
}

// The export done bare, step for step as the program takes them: the forms read, completed, cleaned
// and checked; the temporary file beside the target put on record; then in one transaction the
// error list's rows of the payer cleared, the forms marked exported, both 1096 rows kept in step,
// the rows written through the export table into a workbook (libxlsxwriter) under the same headings,
// the file synced and its record marked exported; last the file takes its name, its folder is synced
// and its record goes.
bool bareExport(
    sqlite3* db, const modEfile::ExportPlan& plan, const QSet<QString>& picked, const QString& target)
{
    std::vector<BareForm> forms;
    if (!bareRead(db, plan, picked, forms))
        return false;

    const QString temporary = QStringLiteral("%1/.%2.bare.part")
                                  .arg(QFileInfo(target).absolutePath(), QFileInfo(target).fileName());
    exec(db, "BEGIN IMMEDIATE");
    exec(db,
        "CREATE TABLE IF NOT EXISTS [EfileExportFile] (TEMPFILE LONGTEXT COLLATE NOCASE NOT NULL, "
        "TARGET LONGTEXT COLLATE NOCASE NOT NULL, STATE VARCHAR(10) COLLATE NOCASE NOT NULL)");
    bindAndStep(db,
        QStringLiteral("INSERT INTO [EfileExportFile] (TEMPFILE, TARGET, STATE) VALUES (?, ?, 'writing')"),
        { temporary, target });
    exec(db, "COMMIT");

    exec(db, "BEGIN IMMEDIATE");
    exec(db, "DELETE FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'Export 1099MISC'");
    scalar(db, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Export_1099MISC'"));
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(db,
        "UPDATE [1099MISC] SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?", -1, &mark,
        nullptr);
    for (const BareForm& f : forms) {
        sqlite3_bind_int(mark, 1, f.persId);
        bindText(mark, 2, f.clientId.trimmed());
        stepAndReset(mark);
    }
    sqlite3_finalize(mark);
    bare1096(db, *plan.form, "E", true, true);
    bare1096(db, *plan.form, "P", false, false);

    const auto& columns = plan.layout->columns;
    const int n = int(columns.size());
    QStringList names, marks;
    for (const auto& c : columns) {
        names << QStringLiteral("[%1]").arg(QLatin1String(c.name));
        marks << QStringLiteral("?");
    }
    exec(db, "DELETE FROM [Export_1099MISC]");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        QStringLiteral("INSERT INTO [Export_1099MISC] (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
            .toUtf8()
            .constData(),
        -1, &insert, nullptr);
    for (const BareForm& f : forms) {
        for (int c = 0; c < n; ++c)
            bindText(insert, c + 1, f.values[c].toUtf8());
        stepAndReset(insert);
    }
    sqlite3_finalize(insert);

    lxw_workbook* wb = workbook_new(QFile::encodeName(temporary).constData());
    lxw_format* text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format* bold = workbook_add_format(wb);
    format_set_num_format(bold, "@");
    format_set_bold(bold);
    lxw_worksheet* ws = workbook_add_worksheet(wb, plan.layout->sheet);
    worksheet_write_string(ws, 0, 0, (QByteArray("Form ") + plan.layout->sheet).constData(), bold);
    for (int c = 0; c < n; ++c) {
        const QByteArray name(columns[size_t(c)].name);
        const int size = columns[size_t(c)].size;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
            std::clamp<double>(std::max<int>(size, int(name.size())) + 2, 8, 40), text);
        if (name == "PFIN")
            worksheet_write_string(ws, 1, lxw_col_t(c), "Payer", bold);
        else if (name == "RFIN")
            worksheet_write_string(ws, 1, lxw_col_t(c), "Recipient", bold);
        else if (c == 22)
            worksheet_write_string(ws, 1, lxw_col_t(c), "Form", bold);
        worksheet_write_string(ws, 2, lxw_col_t(c), ("max " + QByteArray::number(size)).constData(), text);
        worksheet_write_string(ws, 3, lxw_col_t(c), name.constData(), bold);
    }
    sqlite3_stmt* back = nullptr;
    sqlite3_prepare_v2(db,
        QStringLiteral("SELECT %1 FROM [Export_1099MISC] ORDER BY rowid")
            .arg(names.join(QStringLiteral(", ")))
            .toUtf8()
            .constData(),
        -1, &back, nullptr);
    lxw_row_t row = vexa::wb::layouts::kExportHeadingRows;
    while (sqlite3_step(back) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(back, c));
            if (!v || !*v)
                continue;
            // A control character goes as a blank; none of these forms holds one.
            const char* p = v;
            while (*p && uchar(*p) >= 0x20 && *p != 0x7F)
                ++p;
            if (!*p) {
                worksheet_write_string(ws, row, lxw_col_t(c), v, nullptr);
                continue;
            }
            QByteArray cell(v);
            for (char& ch : cell)
                if (uchar(ch) < 0x20 || ch == 0x7F)
                    ch = ' ';
            worksheet_write_string(ws, row, lxw_col_t(c), cell.constData(), nullptr);
        }
        ++row;
    }
    sqlite3_finalize(back);
    exec(db, "DELETE FROM [Export_1099MISC]");
    bool written = workbook_close(wb) == LXW_NO_ERROR;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    written = written && ::chmod(temporaryName.constData(), 0644) == 0;
    if (const int fd = ::open(temporaryName.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        written = written && ::fsync(fd) == 0;
        ::close(fd);
    }
    bindAndStep(db, QStringLiteral("UPDATE [EfileExportFile] SET STATE = 'exported' WHERE TEMPFILE = ?"),
        { temporary });
    exec(db, "COMMIT");

    written = written && std::rename(temporaryName.constData(), QFile::encodeName(target).constData()) == 0;
    if (const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    bindAndStep(db, QStringLiteral("DELETE FROM [EfileExportFile] WHERE TEMPFILE = ?"), { temporary });
    return written;
}

// The forms both sides export, by "PERSID,ID_CLIENT"; with `twins`, the twins' too.
QSet<QString> pickedKeys(bool twins = false)
{
    QSet<QString> keys;
    const int picked = kForms + (twins ? 2 * twinPairs() : 0);
    for (int i = 1; i <= picked; ++i)
        keys.insert(QStringLiteral("%1,1").arg(i));
    return keys;
}

sqlite3* openBare(const QString& path)
{
    sqlite3* db = openAsTheProgram(path);
    vexa::db::registerVbFunctions(db);
    return db;
}

void BM_BareExport(benchmark::State& state)
{
    const modEfile::ExportPlan& plan = *modEfile::exportPlan(QStringLiteral("1099MISC"));
    const QSet<QString> picked = pickedKeys();
    sqlite3* db = openBare(g_path);
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "UPDATE [1099MISC] SET EFILE = 'N'");
        state.ResumeTiming();
        if (!bareExport(db, plan, picked, g_bareOut)) {
            state.SkipWithError("the bare export did not run");
            break;
        }
    }
    sqlite3_close(db);
}

// What an export leaves in the database: the forms' marks, the payer's 1096 rows of both filing
// methods, the export table, the files on record and the payer's error list.
QString exportedState()
{
    sqlite3* db = openBuilt(g_path);
    QString state
        = rowsText(db, QStringLiteral("SELECT PERSID, ID_CLIENT, EFILE FROM [1099MISC] ORDER BY rowid"));
    state += rowsText(db,
        QStringLiteral(
            "SELECT COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ, P_CONTACT, "
            "P_EMAIL, P_PHONE, P_FAX, P_SSN, totCount, FEDTAX, TotalAmt, CHKFINAL, [1099MISC], FILING "
            "FROM [1096] ORDER BY FILING, rowid"));
    state += rowsText(db, QStringLiteral("SELECT COUNT(*) FROM [Export_1099MISC]"));
    state += rowsText(db, QStringLiteral("SELECT COUNT(*) FROM [EfileExportFile]"));
    state += rowsText(db, QStringLiteral("SELECT COUNT(*) FROM TempPayeeErr"));
    sqlite3_close(db);
    return state;
}

// The cells of the first sheet of a workbook, row by row.
QStringList cellsOf(const QString& path)
{
    const vexa::wb::Workbook book = vexa::wb::Workbook::load(path);
    const vexa::wb::Sheet& sheet = book.sheetAt(0);
    QStringList cells;
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= sheet.columnCount(); ++c)
            row << sheet.text(r, c);
        cells << row.join(u'|');
    }
    return cells;
}

// Both sides export the same forms from the same file, before the timing: their workbooks must hold
// the same cells and the database must be left alike (marks, 1096 rows, work tables emptied).
void checkBareSide()
{
    dbObj().DatabaseName(g_path);
    dbObj().OpenDB();
    const bool exported
        = modEfile::exportForms(exportRequest(g_out)).outcome == modEfile::Result::Outcome::Done;
    dbObj().CloseDB();
    const QString layerState = exportedState();
    sqlite3* db = openBare(g_path);
    // The bare side starts from the file as it was built, as the program's side did.
    exec(db, "UPDATE [1099MISC] SET EFILE = 'N'");
    exec(db, "DELETE FROM [1096]");
    const bool bare
        = bareExport(db, *modEfile::exportPlan(QStringLiteral("1099MISC")), pickedKeys(), g_bareOut);
    sqlite3_close(db);
    const QString bareState = exportedState();
    expectSame(exported && bare, "both sides export every form");
    if (exported && bare) {
        expectSame(cellsOf(g_out) == cellsOf(g_bareOut), "every cell of the two workbooks");
        expectSame(layerState == bareState && layerState.contains(QLatin1String("|Y|")),
            "the marks, the 1096 rows and the work tables left in the database");
    }
    noteCompared(
        "every cell of both workbooks, and the marks, the 1096 rows and the work tables each side left, "
        "before the timing",
        true);
}

// The twins the bare read finds on the file at `path`: by each recipient's number, his twin's name.
QMap<int, QString> bareTwins(const QString& path)
{
    sqlite3* db = openBare(path);
    const modEfile::ExportPlan& plan = *modEfile::exportPlan(QStringLiteral("1099MISC"));
    const int n = int(plan.layout->columns.size());
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, bareSelect(plan).constData(), -1, &read, nullptr);
    QMap<int, QString> twins;
    while (sqlite3_step(read) == SQLITE_ROW)
        if (sqlite3_column_type(read, n + 12) != SQLITE_NULL)
            twins.insert(sqlite3_column_int(read, n), columnText(read, n + 13));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return twins;
}

// The file built in `dir` (its export table made, as the export window makes sure it is there), opened
// through DBObj.
QString openBuiltIn(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("w2013.mdb"));
    buildFile(path);
    dbObj().DatabaseName(path);
    dbObj().OpenDB();
    dbObj().createExportTable(QStringLiteral("1099MISC"));
    return path;
}

// The twins' forms asked for with the others, on a file of their own: the export stops on each twin's
// form, naming the other twin as the bare look-up names him, and on no other form.
void checkTwins(const QDir& dir)
{
    const QString path = openBuiltIn(dir);
    const modEfile::Result r
        = modEfile::exportForms(exportRequest(dir.filePath(QStringLiteral("twins.xlsx")), true));
    dbObj().CloseDB();
    const QMap<int, QString> twins = bareTwins(path);
    bool named = r.outcome == modEfile::Result::Outcome::AddressFaults && r.faults.size() == twins.size()
        && twins.size() == 2 * twinPairs() && twinPairs() > 0;
    for (const modEfile::AddressFault& fault : r.faults)
        named = named && twins.contains(fault.persId)
            && fault.text.contains(u'(' + twins.value(fault.persId) + u')');
    expectSame(named, "the twins each side finds, and the names the export's notes give them");
}

// The check's growth guard: the export's steps on a file of the check's forms, then of eight times as
// many, twins among them.
const bool guarded = guardGrowth("the e-file export of one payer's forms", kForms, [](const QDir& dir) {
    const QString path = openBuiltIn(dir);
    dbObj().CloseDB();
    const modEfile::Request request = exportRequest(dir.filePath(QStringLiteral("upload.xlsx")));
    return programSteps(path, "the export the growth guard weighs",
        [&] { return modEfile::exportForms(request).outcome == modEfile::Result::Outcome::Done; });
});

BENCHMARK(BM_ExportForms)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));
BENCHMARK(BM_BareExport)->Unit(benchmark::kMillisecond)->Iterations(iterations(3));

} // namespace

int main(int argc, char** argv)
{
    const QMap<QString, double> times = runInFolder(argc, argv, [](const QDir& dir) {
        g_path = dir.filePath(QStringLiteral("w2013.mdb"));
        g_out = dir.filePath(QStringLiteral("upload.xlsx"));
        g_bareOut = dir.filePath(QStringLiteral("bare.xlsx"));
        buildFile(g_path);
        // The export table exists before either side runs, as the export window makes sure it does.
        dbObj().DatabaseName(g_path);
        dbObj().OpenDB();
        dbObj().createExportTable(QStringLiteral("1099MISC"));
        dbObj().CloseDB();
        checkBareSide();
        if (checkRun()) {
            dir.mkpath(QStringLiteral("twins"));
            checkTwins(QDir(dir.filePath(QStringLiteral("twins"))));
        }
        // Each side's timing starts from forms not exported, its 1096 row of e-filed forms on record.
        sqlite3* db = openBuilt(g_path);
        exec(db, "UPDATE [1099MISC] SET EFILE = 'N'");
        sqlite3_close(db);
    });
    printRatio(times, "export 20,000 forms of one payer for e-filing", "BM_ExportForms", "BM_BareExport");
    return exitStatus();
}
