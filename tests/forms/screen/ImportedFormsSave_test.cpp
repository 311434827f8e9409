// Every form type an import fills, tried with a workbook of hard values (one row per value, each on a
// row that imports as it stands) and then judged as the program judges a stored form: whatever the
// import stores, its save takes again, and a save with nothing typed changes nothing of it.
#include "ListSession.h"

#include "forms/core/FormRegistry.h"
#include "forms/core/PartyBoxes.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "forms/rules/FormRulesTable.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Forms.h"

#include "support/ImportWorkbook.h"
#include "support/UserInput.h"

#include "forms/core/BoxReaders.h"
#include "forms/core/Cents.h"
#include "platform/prompts/ScriptedPrompts.h"
#include <QLabel>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using vexa::forms::BoxKind;
using vexa::forms::FormDescriptor;
using vexa::wb::layouts::Kind;
namespace FormRecords = vexa::forms::FormRecords;

namespace {

// What a sheet column holds, as far as its hard values go.
enum class Held {
    Amount,
    WholeNumber,
    Quantity,
    Percentage,
    Year,
    Date,
    StateCode,
    Zip,
    Text,
    Code,
    Mark,
    Tin
};

struct Edges {
    Held held;
    std::vector<QString> values;
};

// The hardest values of each kind of column, one sheet row each.
const Edges kEdges[] = {
    { Held::Amount, { u"1,234.5"_s, u"$5.00"_s, u"12.345"_s, u"abc"_s, u"1e308"_s, u"1,2,3"_s } },
    { Held::Percentage, { u"12.5"_s, u"abc"_s, u"-5"_s } },
    { Held::Year, { u"2012"_s } },
    { Held::Date, { u"1/15/2013"_s, u"2/30/2013"_s, u"13/01/2013"_s, u"01/15/2014"_s } },
    { Held::StateCode, { u"XX"_s, u"i a"_s } },
    { Held::Zip, { u"50010-1234"_s, u"5001"_s, u"50010-12"_s, u"+cmd"_s, u"=HYPERLINK(1)"_s } },
    { Held::Text, { u"O'Dell & \"Sons\""_s } },
    { Held::Mark, { u"yes"_s, u"x"_s } },
    { Held::Tin, { u"80712070"_s, u"807-12-070A"_s } },
};

// The values the boxes' own readers settle (one judgement of each kind of value for the screen, the
// save and the import). Until those readers are in, a form imported with one of these may not come
// back unchanged from a save.
const Edges kReaderEdges[] = {
    { Held::WholeNumber, { u"abc"_s, u"1,250"_s, u"14.6"_s, u"-3"_s, u"1e9"_s } },
    { Held::Quantity, { u"1.5"_s, u"1.2.3"_s, u"abc"_s, u"-3"_s, u"1e9"_s, u"9e99"_s } },
    { Held::Year,
        { u"0000"_s, u"20x3"_s, u"=HYP"_s, u"\u0662\u0660\u0661\u0662"_s, u"\uFF12\uFF10\uFF11\uFF12"_s } },
    { Held::Date, { u"1/1/20139"_s, u"06/15/1945"_s, u"1/1/0001"_s, u"NaN"_s } },
    { Held::StateCode, { u"ia"_s } },
    { Held::Text,
        { u"Lena\nPark"_s, u"tab\there"_s, u"bell\u0007"_s, u"ab\u202ecd"_s, u"\u2066x\u2069"_s,
            u"Lee\uFFFE"_s, u"\uFEFFON"_s, u"a\u200bb"_s, u"x\uFDD0"_s, u"Lee"_s + QChar(0xD800) } },
    { Held::Code, { u"g"_s, u"ab\u200fc"_s, u"\uFFFF"_s } },
    { Held::Mark, { u"=1+1"_s } },
    { Held::Amount, { u"0"_s, u"0.00"_s } },
    { Held::Tin, { u"807120707"_s } },
};

// An amount below zero as a form's only amount: stored, but finished only where the form's finished
// test takes it, as its save judges it.
const Edges kFinishedEdges[] = {
    { Held::Amount, { u"(12.50)"_s, u"-7"_s } },
};

// Values whose import verdict every way of entering the box gives too.
const Edges kPastedEdges[] = {
    { Held::Amount, { u"-3"_s, u"0"_s, u"1,234.5"_s, u"abc"_s, u"1,2,3"_s } },
    { Held::WholeNumber, { u"1,250"_s, u"14.6"_s, u"1234567890123"_s } },
    { Held::Quantity, { u"1234567890"_s, u"1.2.3"_s, u"1.5"_s } },
    { Held::Percentage, { u"12.5"_s, u"1.2.3"_s, u"25%"_s } },
    { Held::Year, { u"20x3"_s, u"2012"_s } },
    { Held::Date, { u"1/15/2013"_s, u"2/30/2013"_s, u"011513"_s } },
    { Held::StateCode, { u"XX"_s, u"ia"_s } },
    { Held::Text, { u"ab\u202ecd"_s, u"O'Dell"_s, u"Lee\uFFFE"_s, u"\uFEFFON"_s, u"a\u200db"_s } },
    { Held::Code, { u"g"_s } },
    { Held::Mark, { u"=1+1"_s, u"x"_s } },
};

// Whether the screen test tries the values above as well (the save's checks always do).
constexpr bool kReaderEdgesOnScreen = true;
constexpr bool kFinishedEdgesOnScreen = true;

// What a staged column of the form holds.
std::optional<Held> heldBy(const FormDescriptor& form, const vexa::wb::layouts::ImportColumn& column)
{
    const QString staged = QString::fromUtf8(column.name);
    if (column.kind == Kind::Tin)
        return Held::Tin;
    if (staged.compare(form.appendRules.recipient.state, Qt::CaseInsensitive) == 0)
        return Held::StateCode;
    if (staged.compare(form.appendRules.recipient.zip, Qt::CaseInsensitive) == 0)
        return Held::Zip;
    QString formColumn;
    for (const vexa::forms::StagedColumn& c : form.appendFormColumns)
        if (staged.compare(QString::fromUtf8(c.staging), Qt::CaseInsensitive) == 0)
            formColumn = QString::fromUtf8(c.form);
    if (!formColumn.isEmpty() && form.findDate(formColumn))
        return Held::Date;
    if (const vexa::forms::Box* box = formColumn.isEmpty() ? nullptr : form.findBox(formColumn)) {
        switch (box->kind) {
        case BoxKind::Amount:
            return Held::Amount;
        case BoxKind::WholeNumber:
            return Held::WholeNumber;
        case BoxKind::Quantity:
            return Held::Quantity;
        case BoxKind::Percentage:
            return Held::Percentage;
        case BoxKind::Year:
        case BoxKind::TaxYear:
            return Held::Year;
        case BoxKind::Date:
            return Held::Date;
        case BoxKind::StateCode:
            return Held::StateCode;
        case BoxKind::Mark:
        case BoxKind::CheckMark:
        case BoxKind::ExclusiveMark:
            return Held::Mark;
        case BoxKind::UpperText:
        case BoxKind::CodeList:
            return Held::Code;
        case BoxKind::Placeholder:
            return std::nullopt;
        default:
            return Held::Text;
        }
    }
    switch (column.kind) {
    case Kind::Amount:
        return Held::Amount;
    case Kind::Mark:
        return Held::Mark;
    default:
        return Held::Text;
    }
}

// What each form type needs beyond a recipient's TIN, names and address for a row of its workbook to
// import and be saved as it stands: its amounts, dates and codes.
const std::map<QString, vexa::test::SheetRow>& baseBoxes()
{
    static const std::map<QString, vexa::test::SheetRow> boxes {
        { u"1098"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1098E"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1098T"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099A"_s, { { u"BOX1"_s, u"1/15/2013"_s }, { u"BOX2"_s, 100.0 }, { u"BOX6_1"_s, u"House"_s } } },
        { u"1099B"_s,
            { { u"BOX1A"_s, u"3/1/2013"_s }, { u"BOX1B"_s, u"1/15/2013"_s }, { u"BOX2A"_s, 100.0 } } },
        { u"1099C"_s, { { u"BOX1"_s, u"1/15/2013"_s }, { u"BOX2"_s, 100.0 } } },
        { u"1099CAP"_s, { { u"BOX1"_s, u"6/1/2013"_s }, { u"BOX2"_s, 100.0 } } },
        { u"1099DIV"_s, { { u"BOX1A"_s, 100.0 } } },
        { u"1099G"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099H"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099INT"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099LTC"_s,
            { { u"BOX1"_s, 100.0 }, { u"INSURED_NUM"_s, u"807-44-0303"_s },
                { u"INSURED_NAME1"_s, u"Ona Dee"_s }, { u"DATE_CERTIFIED"_s, u"1/15/2013"_s } } },
        { u"1099MISC"_s, { { u"BOX7"_s, 100.0 } } },
        { u"1099MSA"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099OID"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099PATR"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099Q"_s, { { u"BOX1"_s, 100.0 } } },
        { u"1099R"_s, { { u"BOX1"_s, 100.0 }, { u"BOX2A"_s, 100.0 }, { u"BOX7_DIST_CODE"_s, u"7"_s } } },
        { u"1099S"_s, { { u"BOX1"_s, u"1/15/2013"_s }, { u"BOX2"_s, 100.0 } } },
        { u"3921"_s,
            { { u"BOX1"_s, u"1/15/2012"_s }, { u"BOX2"_s, u"6/1/2013"_s }, { u"BOX3"_s, 10.0 },
                { u"BOX4"_s, 20.0 }, { u"BOX5"_s, u"100"_s } } },
        { u"3922"_s,
            { { u"BOX1"_s, u"1/15/2012"_s }, { u"BOX2"_s, u"6/1/2013"_s }, { u"BOX3"_s, 10.0 },
                { u"BOX4"_s, 20.0 }, { u"BOX5"_s, 8.0 }, { u"BOX6"_s, u"100"_s },
                { u"BOX7"_s, u"6/1/2013"_s } } },
        { u"5498"_s, { { u"BOX1"_s, 100.0 } } },
        { u"5498ESA"_s, { { u"BOX1"_s, 100.0 } } },
        { u"5498MSA"_s, { { u"BOX1"_s, 100.0 } } },
        { u"W2"_s, { { u"BOX1"_s, 100.0 } } },
        { u"W2C"_s, { { u"PRE_BOX1"_s, 100.0 }, { u"CORR_BOX1"_s, 200.0 } } },
        { u"W2G"_s, { { u"BOX1"_s, 100.0 }, { u"BOX2"_s, u"1/15/2013"_s } } },
    };
    return boxes;
}

// The n-th row's TIN and last name, each the row's own.
QString tinOf(int n)
{
    return u"8%1-%2-%3"_s.arg(10 + n % 80).arg(10 + n / 80 % 80).arg(1000 + n);
}
QString lastNameOf(int n)
{
    return u"Row"_s + QChar(u'a' + n / 26 % 26) + QChar(u'a' + n % 26);
}

// One row of the workbook: the sheet column and value it tries (none for the plain row).
struct Case {
    QString column;
    QString value;
    Held held = Held::Text;
    QString describe(const FormDescriptor& form) const
    {
        return column.isEmpty() ? form.key + u": the plain row"_s
                                : form.key + u", column "_s + column + u", value \""_s + value + u'"';
    }
};

const FormDescriptor& formOf(const QString& key)
{
    return *vexa::forms::findForm(key);
}

std::vector<QString> importedForms()
{
    std::vector<QString> keys;
    for (const FormDescriptor& form : vexa::forms::allForms())
        if (!form.appendFormColumns.empty())
            keys.push_back(form.key);
    return keys;
}

class ImportedFormsSave : public vexa::test::ListSession, public testing::WithParamInterface<QString> {
protected:
    const FormDescriptor& form() const { return formOf(GetParam()); }

    // The plain row, then one row per hard value of each sheet column (with the values the readers
    // settle, and the amounts below zero, where asked). The TIN tells the rows apart.
    void buildCases(bool withReaderEdges, bool withFinishedEdges)
    {
        const FormDescriptor& f = form();
        ASSERT_NO_FATAL_FAILURE(add({}));
        for (const vexa::wb::layouts::ImportColumn& column : f.appendGroup.columns) {
            const std::optional<Held> held = heldBy(f, column);
            if (!held)
                continue;
            const QString name = QString::fromUtf8(column.name);
            const auto addAll = [&](const auto& edges) {
                for (const Edges& e : edges)
                    if (e.held == *held)
                        for (const QString& v : e.values)
                            add({ name, v, *held });
            };
            addAll(kEdges);
            if (withReaderEdges)
                addAll(kReaderEdges);
            if (withFinishedEdges)
                addAll(kFinishedEdges);
        }
    }

    // The plain row, then one row per value of `edges` in each sheet column that fills a box of the
    // form's screen.
    void buildBoxCases(const std::vector<Edges>& edges)
    {
        const FormDescriptor& f = form();
        ASSERT_NO_FATAL_FAILURE(add({}));
        for (const vexa::wb::layouts::ImportColumn& column : f.appendGroup.columns) {
            const std::optional<Held> held = heldBy(f, column);
            if (!held || !boxOfColumn(QString::fromUtf8(column.name)))
                continue;
            for (const Edges& e : edges)
                if (e.held == *held)
                    for (const QString& v : e.values)
                        add({ QString::fromUtf8(column.name), v, *held });
        }
    }
    // The form box a sheet column fills, if any.
    const vexa::forms::Box* boxOfColumn(const QString& staged) const
    {
        for (const vexa::forms::StagedColumn& c : form().appendFormColumns)
            if (staged.compare(QString::fromUtf8(c.staging), Qt::CaseInsensitive) == 0)
                return form().findBox(QString::fromUtf8(c.form));
        return nullptr;
    }
    bool upperSheetColumn(const QString& staged) const
    {
        for (const vexa::wb::layouts::ImportColumn& c : form().appendGroup.columns)
            if (staged == QString::fromUtf8(c.name))
                return c.kind == Kind::Upper;
        return false;
    }
    QString headingOf(const QString& staged) const
    {
        for (const vexa::wb::layouts::ImportColumn& c : form().appendGroup.columns)
            if (staged == QString::fromUtf8(c.name))
                return QString::fromUtf8(c.heading);
        return {};
    }
    // A row of the workbook: the plain row of the form, with the case's value in its column.
    void add(const Case& c)
    {
        const FormDescriptor& f = form();
        const auto base = baseBoxes().find(f.key);
        ASSERT_NE(base, baseBoxes().end()) << "no plain row for " << f.key.toStdString();
        const vexa::forms::StagedRecipientColumns& rc = f.appendRules.recipient;
        {
            const int n = int(cases.size());
            vexa::test::SheetRow row { { rc.firstName, u"Lena"_s }, { rc.lastName, lastNameOf(n) },
                { rc.address1, u"3 Imaginary Lane"_s }, { rc.city, u"Ames"_s }, { rc.state, u"IA"_s },
                { rc.zip, u"50010"_s } };
            for (const vexa::wb::layouts::ImportColumn& column : f.appendGroup.columns)
                if (column.kind == Kind::Tin)
                    row.append({ QString::fromUtf8(column.name), tinOf(n) });
            row.append(base->second);
            // Only the columns the form's sheet has.
            row.removeIf([&](const auto& cell) {
                return std::none_of(f.appendGroup.columns.begin(), f.appendGroup.columns.end(),
                    [&](const auto& c) { return cell.first == QString::fromUtf8(c.name); });
            });
            if (!c.column.isEmpty()) {
                row.removeIf([&](const auto& cell) { return cell.first == c.column; });
                row.append({ c.column, c.value });
            }
            sheet.append(row);
            cases.push_back(c);
            // A TIN tried as a hard value is stored, if at all, with its dashes.
            tins.push_back(c.held == Held::Tin ? c.value : tinOf(n));
        }
    }

    // The workbook imported for the cabinet works, replacing its forms of the type.
    void importSheet()
    {
        const FormDescriptor& f = form();
        const QString workbook = dir.filePath(QString::fromUtf8(f.appendGroup.fileBase) + u".xlsx"_s);
        ASSERT_NO_FATAL_FAILURE(vexa::test::writeImportWorkbook(workbook, f, sheet));
        vexa::forms::ImportContext c;
        c.companyId = 1;
        c.payer = { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {}, u"4100 Sample Mill Road"_s, {},
            u"Springfield, IL 62704"_s, u"2175550134"_s };
        c.mode = vexa::forms::ImportMode::Overwrite;
        c.path = workbook;
        c.rowCount = int(sheet.size());
        if (!f.appendRules.yearColumn.isEmpty())
            c.correctionYear = u"2012"_s;
        const vexa::import::ImportEntry e
            = *vexa::import::importEntry(QString::fromUtf8(f.appendGroup.entry));
        vexa::forms::ImportResult result = vexa::import::ImportTaxWorkbook(e, c);
        if (result.done())
            result = vexa::import::AppendImportedTaxFile(e, c);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
    }

    // The stored forms of the payer: the case each came from, and its key.
    struct Stored {
        const Case* from;
        vexa::forms::FormKey key;
        QString tin;
    };
    std::vector<Stored> storedForms()
    {
        const FormDescriptor& f = form();
        std::vector<Stored> stored;
        for (const QString& line : vexa::test::rowsOf(handle(),
                 u"SELECT PERSID, ID_CLIENT, [%1] FROM [%2] WHERE COMPFEDID = 1 ORDER BY PERSID"_s.arg(
                     f.party.tinColumn, f.table),
                 {})) {
            const QStringList parts = line.split(u'|');
            const auto digits = [](QString tin) { return tin.remove(u'-'); };
            const auto at = std::find_if(tins.begin(), tins.end(),
                [&](const QString& t) { return digits(t) == digits(parts.value(2)); });
            stored.push_back({ at == tins.end() ? nullptr : &cases[size_t(at - tins.begin())],
                { 1, parts.value(0).toInt(), parts.value(1) }, parts.value(2) });
        }
        return stored;
    }
    // Why a row did not import, from the error list.
    QString whyNotStored(int n)
    {
        return vexa::test::rowsOf(handle(),
            u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND SSN = ?"_s, { tins[size_t(n)] })
            .join(u"; "_s);
    }

    // The import's verdict on the n-th row's value: what it stored in the box's column, or nothing
    // where the row is listed for the value itself (a note naming its column); no verdict where the
    // row stayed out for another reason.
    struct Verdict {
        bool known = false;
        std::optional<QString> stored;
    };
    Verdict importVerdict(int n, const std::vector<Stored>& stored)
    {
        const Case& c = cases[size_t(n)];
        const auto at = std::find_if(
            stored.begin(), stored.end(), [&](const Stored& s) { return s.from == &cases[size_t(n)]; });
        if (at != stored.end())
            return { true, FormRecords::load(form(), at->key).values.value(boxOfColumn(c.column)->column) };
        const QStringList notes = whyNotStored(n).split(u"; "_s);
        const bool named = std::any_of(notes.begin(), notes.end(),
            [&](const QString& note) { return note.endsWith(u": "_s + headingOf(c.column)); });
        return { named, std::nullopt };
    }
    // The plain row's form, opened on its screen from the list window.
    void openPlainForm()
    {
        QListWidget* shownIn = vexa::test::input::lineOf(list->lstFinishedW2, tins.front()) >= 0
            ? list->lstFinishedW2
            : list->lstEmployee;
        vexa::test::input::clickLine(shownIn, tins.front());
    }

    QList<vexa::test::SheetRow> sheet;
    std::vector<Case> cases;
    std::vector<QString> tins;
};

// The save's checks, run on each stored form as its screen loads it, refuse none of them. The plain
// row of each form type imports, so the hard values are tried on rows that would otherwise pass.
TEST_P(ImportedFormsSave, NoStoredFormIsRefusedBySave)
{
    ASSERT_NO_FATAL_FAILURE(buildCases(true, true));
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const FormDescriptor& f = form();
    const std::vector<Stored> stored = storedForms();
    ASSERT_TRUE(!stored.empty() && stored.front().tin == tins.front())
        << f.key.toStdString() << ": the plain row was not stored: " << whyNotStored(0).toStdString();
    const vexa::forms::SaveCheck check = vexa::forms::saveCheckFor(f);
    for (const Stored& s : stored) {
        ASSERT_TRUE(s.from) << "a form not from the workbook: " << s.tin.toStdString();
        const FormRecords::Loaded loaded = FormRecords::load(f, s.key);
        ASSERT_TRUE(loaded.found);
        FormRecords::SaveRequest request;
        request.mode = FormRecords::SaveRequest::Existing;
        request.values = loaded.values;
        request.loadedTin = s.tin;
        request.tinIsSsn = s.tin.size() != 10;
        const std::optional<QString> refused = check(f, request);
        EXPECT_FALSE(refused) << s.from->describe(f).toStdString() << " is stored, and its save refuses it: "
                              << refused.value_or(QString()).toStdString();
    }
}

// Opened on its screen and saved with nothing typed, a stored form stays as the import stored it.
// Every form type's screen, through the list window, the wage statements' own screens among them.
TEST_P(ImportedFormsSave, AStoredFormSavedAsShownStaysAsStored)
{
    const FormDescriptor& f = form();
    ASSERT_NO_FATAL_FAILURE(buildCases(kReaderEdgesOnScreen, kFinishedEdgesOnScreen));
    ASSERT_NO_FATAL_FAILURE(importSheet());
    if (f.ownScreen) {
        // A screen of its own beside the list window, as the main window opens it.
        ASSERT_NO_FATAL_FAILURE(loadList());
        list->setFormKey(f.key);
        list->ShowDataList();
        QWidget* own = Forms::load(f.windowName);
        ASSERT_TRUE(own);
        shell.showWindow(own);
        QCoreApplication::sendPostedEvents();
        ASSERT_NO_FATAL_FAILURE(pickPayer(u"Demo Cabinet Works"_s));
    } else {
        ASSERT_NO_FATAL_FAILURE(start(f.key, u"Demo Cabinet Works"_s));
    }
    for (const Stored& s : storedForms()) {
        ASSERT_TRUE(s.from);
        const QString where = u"COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?"_s;
        const QVariantList key { s.key.persId, s.key.clientId };
        const vexa::test::TableSnapshot before = snapshot(f.table, where, key);
        // A form the finished test does not pass is listed with the recipients, not the finished forms.
        QListWidget* shownIn = vexa::test::input::lineOf(list->lstFinishedW2, s.tin) >= 0
            ? list->lstFinishedW2
            : list->lstEmployee;
        vexa::test::input::clickLine(shownIn, s.tin);
        // The W-2C's screen asks whether the form is complete: told what the stored form says.
        if (f.key == u"W2C"_s)
            prompts.expectMsgBox(u"Is this W2C completed?"_s,
                row(f.table, f.party.finished,
                    u"COMPFEDID = 1 AND PERSID = %1 AND ID_CLIENT = '%2'"_s.arg(s.key.persId)
                        .arg(s.key.clientId))
                        == u"X"_s
                    ? vexa::prompts::vbYes
                    : vexa::prompts::vbNo,
                u"W2C completed"_s);
        click(list->cmdSave);
        EXPECT_TRUE(vexa::test::sameRows(before, snapshot(f.table, where, key)))
            << s.from->describe(f).toStdString() << " changed when saved as shown";
    }
}

// Every text a sheet column holds, at the column's width or the shorter length of the screen box that
// shows it (the second name line's too, where its length bounds only what is typed there): a text that
// long imports as it stands, a longer one keeps its row out with the column named, never cut, since the
// screen would show it cut and its save store the cut text. The columns a reader of their own judges
// (TINs, state, ZIP and country codes, dates, numbers), the staged checks' and the telephone (laid out)
// are not among them.
TEST_P(ImportedFormsSave, ATextLongerThanItsBoxIsListedAndNotStored)
{
    const FormDescriptor& f = form();
    ASSERT_NO_FATAL_FAILURE(add({}));
    struct Wide {
        QString column;
        QString heading;
        QString formColumn; // the form's box that shows it, if any
        int length;
    };
    const vexa::forms::StagedRecipientColumns& rc = f.appendRules.recipient;
    std::vector<Wide> wide;
    for (const vexa::wb::layouts::ImportColumn& column : f.appendGroup.columns) {
        const QString name = QString::fromUtf8(column.name);
        const std::optional<Held> held = heldBy(f, column);
        if (!held || (*held != Held::Text && *held != Held::Code) || name == rc.countryCode
            || name == rc.phone
            || std::any_of(f.appendRules.checks.begin(), f.appendRules.checks.end(),
                [&](const vexa::forms::StagedCheck& c) { return name == QString::fromUtf8(c.column); }))
            continue;
        // The recipient's lines the e-file takes shorter are measured as it joins them (the street with
        // its second line, the city line), and a third party's state and ZIP code are read by the
        // recipient's readers: each is tried with the import's addresses.
        if (f.captions.recipientLineLength > 0
            && (name == rc.address1 || name == rc.address2 || name == rc.city || name == rc.name2))
            continue;
        if (std::any_of(f.appendFormColumns.begin(), f.appendFormColumns.end(),
                [&](const vexa::forms::StagedColumn& c) {
                    return name == QString::fromUtf8(c.staging)
                        && std::any_of(f.party.thirdParties.begin(), f.party.thirdParties.end(),
                            [&](const vexa::forms::ThirdPartyColumns& t) {
                                const QString shown = QString::fromUtf8(c.form);
                                return shown.compare(t.state, Qt::CaseInsensitive) == 0
                                    || shown.compare(t.zip, Qt::CaseInsensitive) == 0;
                            });
                }))
            continue;
        Wide w { name, QString::fromUtf8(column.heading), {}, column.width };
        if (const vexa::forms::Box* box = boxOfColumn(name)) {
            w.formColumn = box->column;
            if (box->maxLength > 0
                && (box->kind == BoxKind::Text || box->kind == BoxKind::UpperText
                    || box->kind == BoxKind::StateId || box->kind == BoxKind::CodeList))
                w.length = std::min(w.length, box->maxLength);
        }
        // The party boxes the screen bounds: the recipient's second name line, a third party's lines.
        for (const vexa::forms::PartyBoxLength& bound : vexa::forms::partyBoxLengths(f)) {
            const bool name2 = bound.column == f.party.name2 && name == rc.name2;
            if (bound.typedOnly && !name2)
                continue;
            bool shows = name2;
            for (const vexa::forms::StagedColumn& c : f.appendFormColumns)
                shows = shows
                    || (name == QString::fromUtf8(c.staging)
                        && bound.column.compare(QString::fromUtf8(c.form), Qt::CaseInsensitive) == 0);
            if (shows)
                w.length = std::min(w.length, bound.length);
        }
        wide.push_back(w);
    }
    for (const Wide& w : wide) {
        add({ w.column, QString(w.length, u'W') });
        add({ w.column, QString(w.length + 1, u'W') });
    }
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const std::vector<Stored> stored = storedForms();
    for (size_t i = 0; i < wide.size(); ++i) {
        const int fits = int(1 + 2 * i);
        // A text the box holds is never refused for its length (some columns ask more of a row than
        // this one gives, such as a state beside a state number: the save's own message then).
        EXPECT_FALSE(whyNotStored(fits).contains(u"Too long"_s))
            << cases[size_t(fits)].describe(f).toStdString();
        const auto at = std::find_if(
            stored.begin(), stored.end(), [&](const Stored& s) { return s.from == &cases[size_t(fits)]; });
        if (at != stored.end() && !wide[i].formColumn.isEmpty()) {
            EXPECT_EQ(
                FormRecords::load(f, at->key).values.value(wide[i].formColumn), cases[size_t(fits)].value);
        }
        const int longer = fits + 1;
        EXPECT_TRUE(std::none_of(
            stored.begin(), stored.end(), [&](const Stored& s) { return s.from == &cases[size_t(longer)]; }))
            << cases[size_t(longer)].describe(f).toStdString() << " is stored";
        // Among the row's faults, if it has others (a previous SSN is judged for its shape too).
        // named with the length it passes
        const QString tooLong = u"Too long: %1 (at most %2 %3)"_s.arg(wide[i].heading,
            QString::number(wide[i].length), wide[i].length == 1 ? u"character"_s : u"characters"_s);
        EXPECT_TRUE(whyNotStored(longer).split(u"; "_s).contains(tooLong))
            << cases[size_t(longer)].describe(f).toStdString() << ": " << whyNotStored(longer).toStdString();
    }
}

// A United States recipient's state and ZIP code get one verdict: the import lists a row it refuses
// with the column named, and the form's save refuses the same state or ZIP code typed in the city line.
TEST_P(ImportedFormsSave, TheRecipientsStateAndZipGetOneVerdict)
{
    const FormDescriptor& f = form();
    const vexa::forms::StagedRecipientColumns& rc = f.appendRules.recipient;
    const struct {
        QString state, zip;
        const char16_t* refusal; // the save's message; none: taken
    } cases[] = {
        { u"IA"_s, u"50010-1234"_s, nullptr },
        { u"XX"_s, u"50010"_s, u"Please select a proper state." },
        { u"I"_s, u"50010"_s, u"Please select a proper state." },
        { u"IA"_s, u"5001"_s, u"Please enter a ZIP code of five digits, or five digits, a dash and four." },
        { u"IA"_s, u"+cmd"_s, u"Please enter a ZIP code of five digits, or five digits, a dash and four." },
        { u"IA"_s, u"500101234"_s,
            u"Please enter a ZIP code of five digits, or five digits, a dash and four." },
    };
    ASSERT_NO_FATAL_FAILURE(add({}));
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(add({ rc.state, c.state, Held::StateCode }));
        sheet.back().removeIf([&](const auto& cell) { return cell.first == rc.zip; });
        sheet.back().append({ rc.zip, c.zip });
    }
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const std::vector<Stored> stored = storedForms();
    const auto headingOf = [&](const QString& column) {
        for (const vexa::wb::layouts::ImportColumn& sheetColumn : f.appendGroup.columns)
            if (column == QString::fromUtf8(sheetColumn.name))
                return QString::fromUtf8(sheetColumn.heading);
        return QString();
    };
    ASSERT_FALSE(stored.empty());
    const vexa::forms::SaveCheck check = vexa::forms::saveCheckFor(f);
    FormRecords::SaveRequest request;
    request.mode = FormRecords::SaveRequest::Existing;
    request.values = FormRecords::load(f, stored.front().key).values;
    request.loadedTin = stored.front().tin;
    request.tinIsSsn = true;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const bool imported = std::any_of(
            stored.begin(), stored.end(), [&](const Stored& s) { return s.from == &this->cases[i + 1]; });
        const QString why = whyNotStored(int(i + 1));
        EXPECT_EQ(imported, !c.refusal) << f.key.toStdString() << " " << c.state.toStdString() << " "
                                        << c.zip.toStdString() << ": " << why.toStdString();
        if (c.refusal) {
            const QString note = QString::fromUtf16(c.refusal).startsWith(u"Please select"_s)
                ? u"Not a state code: "_s + headingOf(rc.state)
                : vexa::forms::zipNote(headingOf(rc.zip));
            EXPECT_TRUE(why.split(u"; "_s).contains(note))
                << f.key.toStdString() << ": " << why.toStdString();
        }
        // Typed on the form's city line, the same state and ZIP: the line reader refuses the line with
        // both of its shapes.
        request.values.set(f.party.cityLine, u"Ames, "_s + c.state + u' ' + c.zip);
        const QString refused = check(f, request).value_or(QString());
        EXPECT_EQ(refused.isEmpty(), !c.refusal)
            << f.key.toStdString() << " " << c.state.toStdString() << " " << c.zip.toStdString();
        if (c.refusal) {
            EXPECT_TRUE(refused.contains(u"city line"_s) && refused.contains(u"\"City, ST 12345\""_s)
                && refused.contains(u"\"City, Province, Postal code Country\""_s))
                << refused.toStdString();
        }
    }
}

// The recipient's country code, foreign province and postal code are read, never cut: a country code
// of the list (in capitals), none or "US" for a United States address (kept as none, so the recipient
// stays in the e-file list), a province and postal code whole or refused, and one kind of address a row.
TEST_P(ImportedFormsSave, TheAddressColumnsAreReadNotCut)
{
    const FormDescriptor& f = form();
    const vexa::forms::StagedRecipientColumns& rc = f.appendRules.recipient;
    const auto sheetHas = [&](const QString& column) { return !headingOf(column).isEmpty(); };
    if (!sheetHas(rc.countryCode) || !sheetHas(rc.province) || !sheetHas(rc.postalCode))
        return;
    const struct {
        QList<std::pair<QString, QString>> cells; // over the plain row's
        bool abroad; // the plain row's state and ZIP code left out
        const char16_t* country; // PERSON's country code; none: refused
        QStringList notes; // the columns the refusal names, by their staged names, after its words
        const char16_t* words;
        const char16_t* after = u""; // what the refusal says after them
    } cases[] = {
        { { { rc.countryCode, u"US"_s } }, false, u"", {}, nullptr },
        { { { rc.countryCode, u"us"_s } }, false, u"", {}, nullptr },
        { { { rc.countryCode, u"fr"_s }, { rc.province, u"Rhone"_s }, { rc.postalCode, u"69002"_s } }, true,
            u"FR", {}, nullptr },
        { { { rc.countryCode, u"=1"_s } }, false, nullptr, { rc.countryCode }, u"Not a country code: " },
        { { { rc.countryCode, u"+c"_s }, { rc.postalCode, u"69002"_s } }, true, nullptr, { rc.countryCode },
            u"Not a country code: " },
        { { { rc.countryCode, u"FR"_s } }, false, nullptr, { rc.state, rc.zip, rc.countryCode },
            u"US and foreign address: " },
        { { { rc.countryCode, u"FR"_s }, { rc.province, QString(24, u'P') }, { rc.postalCode, u"69002"_s } },
            true, nullptr, { rc.province }, u"Too long: ", u" (at most 23 characters)" },
        { { { rc.countryCode, u"FR"_s }, { rc.postalCode, u"69\u202E002"_s } }, true, nullptr,
            { rc.postalCode }, u"Holds an invisible character U+202E: " },
    };
    ASSERT_NO_FATAL_FAILURE(add({}));
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(add({}));
        vexa::test::SheetRow& row = sheet.back();
        if (c.abroad)
            row.removeIf([&](const auto& cell) { return cell.first == rc.state || cell.first == rc.zip; });
        for (const auto& [column, text] : c.cells) {
            row.removeIf([&](const auto& cell) { return cell.first == column; });
            row.append({ column, text });
        }
    }
    ASSERT_NO_FATAL_FAILURE(importSheet());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const int n = int(i + 1);
        SCOPED_TRACE(f.key.toStdString() + " case " + std::to_string(i));
        const QStringList country = vexa::test::rowsOf(handle(),
            u"SELECT COUNTRYCODE FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { tins[size_t(n)] });
        if (c.country) {
            EXPECT_EQ(country, QStringList { QString::fromUtf16(c.country) })
                << whyNotStored(n).toStdString();
            continue;
        }
        EXPECT_TRUE(country.isEmpty());
        QStringList headings;
        for (const QString& column : c.notes)
            headings << headingOf(column);
        EXPECT_TRUE(whyNotStored(n).split(u"; "_s).contains(
            QString::fromUtf16(c.words) + headings.join(u", "_s) + QString::fromUtf16(c.after)))
            << whyNotStored(n).toStdString();
    }
}

// Where a recipient line's limit is what the e-file takes (the 1099-C's and 1099-S's 39 characters),
// a longer street the recipient window or the import stored is shown whole with its note, nothing
// typed makes it longer, and a save with nothing typed keeps it. Other forms bound no such line.
TEST_P(ImportedFormsSave, ALongerEfileLineIsShownWholeAndTypedNoLonger)
{
    const FormDescriptor& f = form();
    std::optional<int> limit;
    for (const vexa::forms::PartyBoxLength& bound : vexa::forms::partyBoxLengths(f))
        if (bound.typedOnly && !f.party.address.isEmpty() && bound.column == f.party.address.first())
            limit = bound.length;
    if (!limit)
        return;
    ASSERT_NO_FATAL_FAILURE(add({}));
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const std::vector<Stored> stored = storedForms();
    ASSERT_EQ(stored.size(), 1U) << whyNotStored(0).toStdString();
    // A street longer than the e-file takes, as an earlier version's import stored it (this one refuses
    // such a row).
    const QString street = QString(40, u'S') + u" Apt 12345"_s;
    exec(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
             vexa::db::quoteIdent(f.table), vexa::db::quoteIdent(f.party.address.first())),
        { street, stored.front().key.persId });
    exec(u"UPDATE PERSON SET ADDRESS1 = ?, ADDRESS2 = ? WHERE COMPANYID = 1 AND PERSID = ?"_s,
        { QString(40, u'S'), u"Apt 12345"_s, stored.front().key.persId });
    ASSERT_EQ(FormRecords::load(f, stored.front().key).values.value(f.party.address.first()), street);

    ASSERT_NO_FATAL_FAILURE(start(f.key, u"Demo Cabinet Works"_s));
    const QString where = u"COMPFEDID = 1 AND PERSID = ?"_s;
    const vexa::test::TableSnapshot before = snapshot(f.table, where, { stored.front().key.persId });
    const QString personWhere = u"COMPANYID = 1 AND PERSID = ?"_s;
    const vexa::test::TableSnapshot person
        = snapshot(u"PERSON"_s, personWhere, { stored.front().key.persId });
    vexa::test::input::clickLine(list->lstFinishedW2, stored.front().tin);
    QLineEdit* shown = box(u"txt_EE_Address"_s);
    EXPECT_EQ(shown->text(), street);
    const QLabel* note = screen->findChild<QLabel*>(u"lblEfile_EE_Address"_s);
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), u"Too long to e-file"_s);
    vexa::test::input::enter(shown);
    QTest::keyClick(shown, Qt::Key_End);
    const QString tooLong = u"The text is too long: the box holds %1 characters."_s.arg(*limit);
    prompts.expectMsgBox(tooLong, vexa::prompts::vbOK);
    vexa::test::input::keys(u"x"_s);
    prompts.verify();
    EXPECT_EQ(shown->text(), street) << "a typed key made the line longer";
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(f.table, where, { stored.front().key.persId })));
    EXPECT_TRUE(
        vexa::test::sameRows(person, snapshot(u"PERSON"_s, personWhere, { stored.front().key.persId })));
    // A line typed anew is bounded at the limit, and the note goes.
    vexa::test::input::clickLine(list->lstFinishedW2, stored.front().tin);
    vexa::test::input::enter(shown);
    vexa::test::input::erase();
    prompts.expectMsgBox(tooLong, vexa::prompts::vbOK);
    vexa::test::input::keys(QString(*limit + 5, u'T'));
    prompts.verify();
    EXPECT_EQ(shown->text(), QString(*limit, u'T'));
    EXPECT_TRUE(note->isHidden());
}

// The forms whose screen is the list window's own: the box-by-box tests below drive that screen. The
// wage statements' screens take pastes through the same screen base.
std::vector<QString> listScreenForms()
{
    std::vector<QString> keys;
    for (const QString& key : importedForms())
        if (!formOf(key).ownScreen)
            keys.push_back(key);
    return keys;
}

class ImportedFormsOnTheirListScreen : public ImportedFormsSave { };

// The same values pasted into each box of the screen, by Shift+Insert and by Ctrl+V, and typed: a
// value the import refuses for itself is refused with a message and the box keeps what it held; a
// value it stores is what the box then holds (typed, once left), never a value cut at the box's length.
TEST_P(ImportedFormsOnTheirListScreen, EveryWayIntoABoxGivesTheImportsVerdict)
{
    const FormDescriptor& f = form();
    ASSERT_NO_FATAL_FAILURE(buildBoxCases({ std::begin(kPastedEdges), std::end(kPastedEdges) }));
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const std::vector<Stored> stored = storedForms();
    ASSERT_NO_FATAL_FAILURE(start(f.key, u"Demo Cabinet Works"_s));
    ASSERT_NO_FATAL_FAILURE(openPlainForm());
    // Whatever the screen says along the way (the rules between boxes warn of some values) is
    // answered; a refusal must be among it.
    vexa::prompts::ScriptedPrompts told;
    const vexa::prompts::ScopedPrompts answering(told);
    const auto shownAs = [&](const Case& c, const vexa::forms::Box& b, const QString& text) {
        // An amount left is shown grouped; the column keeps it plain.
        if (b.kind == BoxKind::Amount && !text.isEmpty())
            return vexa::forms::Cents::format(
                vexa::forms::Cents::read(text).value_or(0), vexa::forms::Cents::plain);
        // A free text box whose sheet column the import writes in capitals (the W-2G's boxes 5, 6
        // and 8): the same text, whatever its case.
        if (upperSheetColumn(c.column))
            return text.toUpper();
        return text;
    };
    const auto selectAll = [&](QLineEdit* edit) {
        click(edit);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    };
    const auto paste = [&](QLineEdit* edit, const QString& text, bool shiftInsert) {
        selectAll(edit);
        QGuiApplication::clipboard()->setText(text);
        if (shiftInsert)
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    for (size_t n = 1; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const vexa::forms::Box* b = boxOfColumn(c.column);
        QLineEdit* edit = box(b->control);
        if (!edit || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
            continue;
        const Verdict verdict = importVerdict(int(n), stored);
        if (!verdict.known)
            continue;
        const std::string where = c.describe(f).toStdString();
        const QString held = edit->text();
        for (const bool shiftInsert : { true, false }) {
            const qsizetype before = told.records().size();
            paste(edit, c.value, shiftInsert);
            const char* how = shiftInsert ? "Shift+Insert" : "Ctrl+V";
            if (verdict.stored) {
                EXPECT_EQ(shownAs(c, *b, edit->text()), *verdict.stored) << where << ", " << how;
            } else {
                EXPECT_EQ(edit->text(), held) << where << ", " << how << ": the box changed";
                // A control character is not taken, as a typed one is not; any other refusal is told.
                if (!vexa::forms::BoxReader::hasControl(c.value)) {
                    EXPECT_GT(told.records().size(), before) << where << ", " << how << ": nothing told";
                }
            }
            paste(edit, held, true);
        }
        if (vexa::forms::BoxReader::hasControl(c.value))
            continue;
        // Typed: where the key rule lets every key through, leaving the box judges it as the import.
        selectAll(edit);
        QTest::keyClicks(edit, c.value);
        if (edit->text() == c.value) {
            const qsizetype before = told.records().size();
            QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::sendPostedEvents();
            if (verdict.stored) {
                EXPECT_EQ(shownAs(c, *b, edit->text()), *verdict.stored) << where << ", typed";
            } else {
                EXPECT_EQ(edit->text(), c.value) << where << ", typed";
                EXPECT_GT(told.records().size(), before) << where << ", typed: nothing told";
            }
        }
        paste(edit, held, true);
    }
}

// For every amount box of every form, a zero from the workbook and a zero typed on the screen get the
// same verdict and are stored alike.
TEST_P(ImportedFormsOnTheirListScreen, AZeroIsJudgedAndStoredAlikeImportedOrTyped)
{
    const FormDescriptor& f = form();
    ASSERT_NO_FATAL_FAILURE(buildBoxCases({ { Held::Amount, { u"0"_s } } }));
    ASSERT_NO_FATAL_FAILURE(importSheet());
    const std::vector<Stored> stored = storedForms();
    ASSERT_NO_FATAL_FAILURE(start(f.key, u"Demo Cabinet Works"_s));
    const vexa::forms::FormKey plain = stored.front().key;
    vexa::prompts::ScriptedPrompts told;
    const vexa::prompts::ScopedPrompts answering(told);
    for (size_t n = 1; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const vexa::forms::Box* b = boxOfColumn(c.column);
        const auto at
            = std::find_if(stored.begin(), stored.end(), [&](const Stored& s) { return s.from == &c; });
        const std::string where = c.describe(f).toStdString();
        ASSERT_NO_FATAL_FAILURE(openPlainForm());
        QLineEdit* edit = box(b->control);
        if (!edit || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
            continue;
        const QString held = FormRecords::load(f, plain).values.value(b->column);
        retype(b->control, u"0"_s);
        const qsizetype before = told.records().size();
        click(list->cmdSave);
        const QString typed = FormRecords::load(f, plain).values.value(b->column);
        if (at != stored.end()) {
            EXPECT_EQ(typed, FormRecords::load(f, at->key).values.value(b->column)) << where;
        } else {
            // Refused by the save's own words, as the import listed the row.
            EXPECT_EQ(typed, held) << where << ": saved, and the import refused it";
            bool same = false;
            for (qsizetype i = before; i < told.records().size(); ++i)
                same = same || whyNotStored(int(n)).contains(told.records()[i].text);
            EXPECT_TRUE(same) << where << ": " << whyNotStored(int(n)).toStdString();
        }
        // The plain form back as it was, for the next box.
        retype(b->control, held);
        click(list->cmdSave);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryImportedForm, ImportedFormsSave, testing::ValuesIn(importedForms()),
    [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(EveryImportedForm, ImportedFormsOnTheirListScreen,
    testing::ValuesIn(listScreenForms()),
    [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
