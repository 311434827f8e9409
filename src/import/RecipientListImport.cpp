/*
 * Turns the rows of a payee worksheet into recipients of one payer and lists the rows it refuses,
 * each with a reason. The workbook is read in full before a transaction opens; the checks, the
 * error list, the Overwrite deletion, the inserts and the country tidying then share that one
 * transaction, so a failure or a cancel before the commit leaves the payer's rows as they were. A
 * row travels as a PayeeRow: filled by column position, put right while it is checked, then either
 * inserted or written to TempPayeeErr. The member table and the sheet layout's columns are matched
 * by index, so their order must stay the same.
 */
#include "import/RecipientListImport.h"
#include "import/PayerReset.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "common/SchemaUpgrades.h"
#include "common/morvconst.h"
#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "import/ImportSheets.h"
#include "import/RecipientCountries.h"
#include "platform/db/Recordset.h"
#include "platform/vb/vb.h"
#include "platform/workbook/Workbook.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::forms::ImportResult;

namespace vexa::import {

namespace {

const QString kDuplicateTin = u"Duplicate TIN"_s;
// True wherever it is returned, because each of those returns comes before a successful commit and
// drops the open transaction.
const QString kSaveFailed = u"The recipients could not be saved. The payer's recipients are as they were."_s;

// The PayeeRow member that each sheet column A to O fills.
QString PayeeRow::*const kColumns[] = { &PayeeRow::ssn, &PayeeRow::firstName, &PayeeRow::middleName,
    &PayeeRow::lastName, &PayeeRow::suffix, &PayeeRow::name2, &PayeeRow::address1, &PayeeRow::address2,
    &PayeeRow::city, &PayeeRow::state, &PayeeRow::zip, &PayeeRow::province, &PayeeRow::postalCode,
    &PayeeRow::countryCode, &PayeeRow::phone };
// 15, for the columns A to O. It bounds the cells read from a row as well as the walks over the
// members.
constexpr int kColumnCount = int(std::size(kColumns));

// The sheet's rows as the form imports judge theirs: its TIN, and a recipient's first and last name and
// second name line.
const vexa::forms::SheetRowJudge& payeeJudge()
{
    // The numbers are zero-based cell positions: 0 is the TIN, 1 the first name, 3 the last name
    // and 5 the second name line. A middle name or suffix alone therefore does not make a row name
    // someone.
    static const vexa::forms::SheetRowJudge judge(0, { 1, 3, 5 });
    return judge;
}

// The sheet's recipients: rows 2 to rowCount + 1, a stray cell's row and blank rows left out. A row
// without a TIN that names someone, and one holding a formula without its value, go to `unread` with
// their notes.
ImportResult readSheet(ImportContext& context, std::vector<PayeeRow>& rows, std::vector<RefusedPayee>& unread)
{
    rows.clear();
    unread.clear();
    const auto& columns = imports::payeeListLayout().columns;
    try {
        const vexa::wb::Workbook book = vexa::wb::Workbook::load(context.path);
        const vexa::wb::Sheet* sheet = book.findSheet(QString::fromUtf8(imports::payeeListLayout().sheet));
        if (!sheet)
            return ImportResult::failed(wrongSheetMessage());
        if (!book.numberFormatsAvailable())
            context.notices << vexa::forms::FormAppend::xlsNotice();
        // Row 1 holds no recipient, so 10 rows asked for end at sheet row 11, or at the sheet's
        // own last row if that comes first. The sum is made in 64 bits, since the largest int plus
        // 1 would overflow.
        const qint64 last = std::min<qint64>(qint64(context.rowCount) + 1, sheet->rowCount());
        std::vector<int> formulas;
        for (int r = 2; r <= last; ++r) {
            QStringList cells;
            cells.reserve(kColumnCount);
            for (int c = 1; c <= kColumnCount; ++c)
                cells << sheet->text(r, c);
            // A formula without its value reads as an empty cell: it is named, never taken as one.
            sheet->uncalculatedColumns(r, kColumnCount, formulas);
            // The sheet counts columns from 1, while the judge and the layout count from 0: a
            // formula in sheet column 7 becomes 6, the first address line. Without this shift the
            // note would name the heading to the right.
            for (int& c : formulas)
                --c;
            // The order of the branches decides the note: a row lacking its TIN is noted for that
            // even if it also holds a formula, and a row with several such formulas is noted for
            // the first one listed. A stray row matches no branch and leaves no trace in the
            // counts.
            const vexa::forms::SheetRowKind kind = payeeJudge().kind(cells, formulas);
            if (kind == vexa::forms::SheetRowKind::WithoutTin)
                unread.push_back({ payeeRow(cells), vexa::forms::noTinNote(u"TIN"_s, r) });
            else if (kind == vexa::forms::SheetRowKind::Form && !formulas.empty())
                unread.push_back({ payeeRow(cells),
                    vexa::forms::formulaNote(QString::fromUtf8(columns[size_t(formulas.front())].heading)) });
            else if (kind == vexa::forms::SheetRowKind::Form)
                rows.push_back(payeeRow(cells));
            // Sheet row 2 is reported as 1. A cancel here needs no undoing, as nothing has been
            // written yet.
            if (!context.reportRead(r - 1, r == last))
                return ImportResult::cancelled();
        }
    } catch (const vexa::wb::WorkbookError& e) {
        return ImportResult::failed(e.message());
    }
    // A sheet whose rows were all refused is still the right sheet: it goes on, so that its rows
    // reach the error list.
    if (rows.empty() && unread.empty())
        return ImportResult::failed(wrongSheetMessage());
    return {};
}

// The payer's TINs in upper case; nothing when the set cannot be read.
std::optional<QSet<QString>> payerTins(int companyId)
{
    QSet<QString> tins;
    if (!DbRoutines::readSnap(
            u"SELECT SSN FROM PERSON WHERE COMPANYID = ?"_s, { companyId }, [&](vexa::db::Recordset& rs) {
                // Upper case here must match the upper case key checkPayees looks up; otherwise a
                // TIN differing in letter case would pass as new.
                for (; !rs.Eof(); rs.MoveNext())
                    tins.insert(DbRoutines::text(rs, u"SSN"_s).toUpper());
            }))
        return std::nullopt;
    return tins;
}

// Replaces the payer's error list for this kind of import; lists of other kinds stay. It runs
// inside the caller's transaction, so an import that is cancelled or fails keeps the earlier list.
bool listRefused(int companyId, const std::vector<RefusedPayee>& refused)
{
    // Execute answers true when the statement failed, the reverse of DbRoutines::run.
    if (dbObj().Execute(u"DELETE FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
            u"Reset TempPayeeErr table"_s, { companyId, payeeListEntry() }))
        return false;
    for (const RefusedPayee& r : refused) {
        const PayeeRow& p = r.row;
        // The suffix, province, postal code and country code have no column in this insert, so the
        // list does not show them even where one of them is the reason for the refusal.
        if (dbObj().Execute(
                u"INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, MidName, LastName, EmpName2, "
                "Address1, Address2, City, State, Zip, Phone, IDNUMBER, FILETYPE, NOTES, CompName) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, '')"_s,
                u"Create TempPayeeErr table"_s,
                { companyId, p.ssn, p.firstName, p.middleName, p.lastName, p.name2, p.address1, p.address2,
                    p.city, p.state, p.zip, p.phone, payeeListEntry(), r.note }))
            return false;
    }
    return true;
}

} // namespace

QString payeeListEntry()
{
    return QString::fromUtf8(imports::payeeListLayout().entry);
}

QString wrongSheetMessage()
{
    return u"Wrong worksheet for "_s + payeeListEntry() + u" is selected."_s + vexa::vb::vbCrLf
        + u"And worksheet should be named: "_s + QString::fromUtf8(imports::payeeListLayout().sheet);
}

QString errorListMessage()
{
    return u"Please select Employee/Payee Error List from DATA menu,"_s + vexa::vb::vbCrLf
        + u"then select the company to view its duplicate/error list. "_s;
}

QString errorListTitle()
{
    return u"Duplicate/Error Found"_s;
}

PayeeRow payeeRow(const QStringList& cells)
{
    const auto& columns = imports::payeeListLayout().columns;
    PayeeRow row;
    for (int i = 0; i < kColumnCount && i < int(columns.size()); ++i) {
        const auto& column = columns[size_t(i)];
        // QStringList::value gives an empty text past the end, so a short list of cells is
        // allowed.
        QString text = vexa::vb::Trim(cells.value(i));
        // A cell of spaces alone (a no-break space among them) is blank.
        if (vexa::forms::blankCell(text))
            text.clear();
        if (column.apostrophe)
            text = morvconst::ApostropheToQuote(text);
        row.*kColumns[i] = text;
    }
    return row;
}

// Rebuilds the cells in column order, since the judge finds the TIN and names by position, and
// asks it without formulas: a formula lacking its value looks like an empty cell here.
bool isBlankPayeeRow(const PayeeRow& row)
{
    QStringList cells;
    for (QString PayeeRow::*member : kColumns)
        cells << row.*member;
    return payeeJudge().kind(cells) == vexa::forms::SheetRowKind::Stray;
}

QString payeePhone(const QString& phone)
{
    return phone.isEmpty() ? QString() : morvconst::FormatPhone(morvconst::RemoveDashes(phone));
}

// Stops at the first fault, so the order of the checks decides which note the user sees. The row
// is changed along the way: a row refused for its ZIP code already carries its state as stored.
QString payeeValueFault(PayeeRow& row, const QSet<QString>& countries,
    const std::function<bool(const QString&)>& knownState, const QList<vexa::forms::Country>& countryNames)
{
    using vexa::forms::AddressReader;
    const auto& columns = imports::payeeListLayout().columns;
    const auto heading = [&](QString PayeeRow::*member) {
        for (int i = 0; i < kColumnCount && i < int(columns.size()); ++i)
            if (kColumns[i] == member)
                return QString::fromUtf8(columns[size_t(i)].heading);
        return QString();
    };
    // Each text whole, as the recipient window holds it: never cut, and without a character that
    // breaks a printed line or an exported cell. A TIN, state, ZIP or country code is its reader's.
    for (int i = 0; i < kColumnCount && i < int(columns.size()); ++i) {
        const QString& text = row.*kColumns[i];
        const QString named = QString::fromUtf8(columns[size_t(i)].heading);
        if (vexa::forms::BoxReader::hasControl(text))
            return u"Holds "_s + vexa::forms::BoxReader::unfitCharacter(text) + u": "_s + named;
        // These four are left out of the width check so that a wrong one gets its own reader's
        // note instead of "Too long". The control character check above still covers them.
        const bool ownReader = kColumns[i] == &PayeeRow::ssn || kColumns[i] == &PayeeRow::state
            || kColumns[i] == &PayeeRow::zip || kColumns[i] == &PayeeRow::countryCode;
        if (!ownReader && text.size() > columns[size_t(i)].width)
            return u"Too long: "_s + named;
    }
    // The address by the readers the recipient window and the form import judge it by: one kind of it.
    if (const QString state = vexa::vb::UCase(row.state); !state.isEmpty()) {
        // The state was put in capitals first, so "ny" is looked up as "NY".
        const std::optional<QString> read = AddressReader::state(state, knownState);
        if (!read)
            return u"Not a state code: "_s + heading(&PayeeRow::state);
        row.state = *read;
    }
    if (!row.zip.isEmpty() && !AddressReader::zip(row.zip))
        return vexa::forms::zipNote(heading(&PayeeRow::zip));
    // Nothing means an unknown code, while an empty text is a good answer: "US" comes back empty,
    // as does a row without a code.
    const std::optional<QString> code
        = vexa::forms::ImportedAddressReader::countryCode(row.countryCode, countries);
    if (!code)
        return u"Not a country code: "_s + heading(&PayeeRow::countryCode);
    row.countryCode = *code;
    // A Canadian province as every path stores it, by its code.
    if (row.countryCode == u"CA"_s)
        row.province = AddressReader::province(row.province);
    // The two lists are filled after the country code is replaced, so a row with a state, a ZIP
    // code and "US" has nothing under abroad and is not taken for a mixed address. A state beside
    // a province puts one heading in each list.
    QStringList home;
    QStringList abroad;
    for (QString PayeeRow::*member : { &PayeeRow::state, &PayeeRow::zip })
        if (!(row.*member).isEmpty())
            home << heading(member);
    for (QString PayeeRow::*member : { &PayeeRow::province, &PayeeRow::postalCode, &PayeeRow::countryCode })
        if (!(row.*member).isEmpty())
            abroad << heading(member);
    if (const std::optional<QString> mixed
        = vexa::forms::ImportedAddressReader::mixedKind(home, abroad, !row.countryCode.isEmpty()))
        return *mixed;
    // Whole or none, as the form import takes it.
    const auto part = [&](QString PayeeRow::*member) {
        return vexa::forms::StagedAddressPart { row.*member, heading(member) };
    };
    // Runs last, on the values already put as stored; no fault becomes the empty text that
    // checkPayees reads as accepted.
    return vexa::forms::stagedAddressFault(
        { part(&PayeeRow::address1), part(&PayeeRow::address2), part(&PayeeRow::city), part(&PayeeRow::state),
            part(&PayeeRow::zip), part(&PayeeRow::province), part(&PayeeRow::postalCode),
            part(&PayeeRow::countryCode) },
        countryNames, knownState)
        .value_or(QString());
}

// Works in two passes, because whether a TIN repeats is known only once all rows are counted. With
// one pass the first row of a repeated TIN would be accepted before its twin was seen.
CheckedPayees checkPayees(std::vector<PayeeRow> rows, const QSet<QString>& payerTins,
    const QSet<QString>& countries, const std::function<bool(const QString&)>& knownState,
    const QList<vexa::forms::Country>& countryNames)
{
    QHash<QString, int> rowsOfTin;
    for (PayeeRow& row : rows) {
        row.middleName = vexa::forms::BoxReader::middleInitial(row.middleName);
        row.phone = payeePhone(row.phone);
        // The TIN as the one reader reads it: without the blanks around it, slashes as dashes.
        row.ssn = vexa::forms::readTin({}, row.ssn, false).value;
        row.province = morvconst::ApostropheToQuote(row.province);
        // Counted after the TIN is put right, so "12/3456789" and "12-3456789" count as one TIN
        // with two rows, and both are refused.
        ++rowsOfTin[row.ssn.toUpper()];
    }
    CheckedPayees checked;
    std::vector<RefusedPayee> faulty;
    for (PayeeRow& row : rows) {
        // The key is copied before the row is moved away. The empty TIN is tested first, since
        // several rows without one would share a count above 1 and be called duplicates.
        const QString key = row.ssn.toUpper();
        // (rows without a TIN repeat no one)
        if (row.ssn.isEmpty()) {
            // The sheet row is not known at this point, hence the 0.
            faulty.push_back({ std::move(row), vexa::forms::noTinNote(u"TIN"_s, 0) });
        } else if (rowsOfTin.value(key) > 1 || payerTins.contains(key)) {
            // No copy of a repeated TIN is kept, not even the first. This test comes before the
            // TIN's shape, so a malformed TIN that occurs twice is noted as a duplicate.
            checked.refused.push_back({ std::move(row), kDuplicateTin });
        } else if (const QString fault = vexa::forms::tinFault(row.ssn); !fault.isEmpty()) {
            faulty.push_back({ std::move(row), fault });
        } else if (const QString refused = payeeValueFault(row, countries, knownState, countryNames);
                   !refused.isEmpty()) {
            faulty.push_back({ std::move(row), refused });
        } else {
            checked.accepted.push_back(std::move(row));
        }
    }
    // Faulty rows were held apart so that they follow the duplicates, each group in sheet order.
    std::move(faulty.begin(), faulty.end(), std::back_inserter(checked.refused));
    return checked;
}

ImportResult importRecipientList(ImportContext& context)
{
    context.counts = {};
    std::vector<PayeeRow> rows;
    std::vector<RefusedPayee> unread;
    if (ImportResult read = readSheet(context, rows, unread); !read.done())
        return read;
    // Refused rows count as read, so this equals errors plus total after a finished import.
    context.counts.original = int(rows.size() + unread.size());
    // Done before the transaction opens and after the reading, so an unreadable file is reported
    // without the database being touched.
    if (const QString refused = modStartup::UpgradeBeforeWrite(u"Nothing was imported."_s);
        !refused.isEmpty())
        return ImportResult::failed(refused);

    const int payer = context.companyId;
    // Declared outside the try block because the counts are taken from it after the commit.
    CheckedPayees checked;
    int appended = 0;
    try {
        // Leaving this scope without a commit rolls back, which is what each early return below
        // relies on.
        auto transaction = dbObj().transaction();
        if (!context.report(u"Check duplicate . . ."_s))
            return ImportResult::cancelled();
        QSet<QString> known;
        // In Overwrite the set stays empty: the payer's present recipients are about to go, so
        // just the repeats within the sheet are duplicates.
        if (context.mode == ImportMode::Add) {
            const std::optional<QSet<QString>> tins = payerTins(payer);
            if (!tins)
                return ImportResult::databaseFailed(kSaveFailed);
            known = *tins;
        }
        const std::optional<QSet<QString>> countries = vexa::forms::ImportedAddressReader::countryCodes();
        if (!countries)
            return ImportResult::databaseFailed(kSaveFailed);
        QHash<QString, bool> states; // the States table's answers, asked once a code
        checked = checkPayees(
            std::move(rows), known, *countries,
            [&](const QString& code) {
                // Keeps the negative answers too, so a wrong state repeated down the sheet costs
                // one query.
                auto it = states.find(code);
                if (it == states.end())
                    it = states.insert(code, vexa::forms::FormRecords::knownState(code));
                return *it;
            },
            vexa::forms::CityLineReader::countries());
        // The rows the reading refused first, in sheet order.
        checked.refused.insert(checked.refused.begin(), std::make_move_iterator(unread.begin()),
            std::make_move_iterator(unread.end()));
        if (!context.report(u"Check TIN errors..."_s))
            return ImportResult::cancelled();
        if (!listRefused(payer, checked.refused))
            return ImportResult::databaseFailed(kSaveFailed);
        // Must come before the inserts, or it would delete the new recipients along with the old.
        if (context.mode == ImportMode::Overwrite && !ResetPayerRecipients(payer))
            return ImportResult::databaseFailed(kSaveFailed);

        if (!context.report(u"Saving data list ..."_s))
            return ImportResult::cancelled();
        vexa::forms::PersonBatch batch(payer);
        for (PayeeRow& person : checked.accepted) {
            person.compId = context.payer.tin;
            // An EIN, ##-#######, has 10 characters and an SSN, ###-##-####, has 11. The TIN
            // passed tinFault before, so the length is enough to tell them apart.
            person.tinIsSsn = person.ssn.size() != 10;
            switch (batch.insert(person)) {
            case vexa::forms::PersonStatus::Inserted:
                break;
            case vexa::forms::PersonStatus::NoPayer:
            case vexa::forms::PersonStatus::BadKey:
                return ImportResult::failed(u"The payer is not in the database. Nothing was imported."_s);
            // A status not named above, one added later included, ends the import instead of
            // skipping a recipient.
            default:
                return ImportResult::databaseFailed(kSaveFailed);
            }
            ++appended;
            if (context.progress && !context.progress(u"Create ID . . . %1"_s.arg(appended)))
                return ImportResult::cancelled();
        }
        // The tidying has to precede the commit, so that new recipients are never stored with NULL
        // country columns; if it fails, the commit is not tried.
        if (!tidyRecipientCountries(payer) || !transaction.commit())
            return ImportResult::databaseFailed(kSaveFailed);
    } catch (const vexa::vb::VbError&) {
        return ImportResult::databaseFailed(kSaveFailed);
    }
    // Set only after the commit: a run that fails or is cancelled leaves these three at 0.
    context.counts.errors = int(checked.refused.size());
    context.counts.total = int(checked.accepted.size());
    context.counts.appended = appended;
    return {};
}

} // namespace vexa::import
