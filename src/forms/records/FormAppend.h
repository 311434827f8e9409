#pragma once
// The spreadsheet append of a form type: a workbook's rows become the payer's recipients and finished
// forms. Every form type runs the same four steps, driven by its descriptor's append group:
//   read   - the workbook's form rows as displayed text, one cell per column of the append group
//            (a number in an amount column as its value);
//   copy   - those rows into the form's staging table;
//   clean  - the staged values put right, unusable rows removed, faulty recipients listed in the
//            error list (TempPayeeErr);
//   append - the staged rows stored as recipients and forms of the payer.
// The delimited-text import fills the staging table itself and runs clean and append.
// Each step that writes is one transaction: a step that fails or is cancelled leaves the database as
// it was and says why. Next numbers follow the shared NextPersID and NextClientID, read once per run.
#include "forms/core/FormDescriptor.h"
#include "forms/records/AddressReader.h"
#include "forms/records/FormRecords.h"
#include "forms/records/ImportContext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vexa::forms {

// The fault of a recipient's TIN as the imports check it ("TIN not in proper format", "Incorrect
// TIN" or "Invalid TIN"), or an empty text when it passes: ###-##-#### that the SSN test accepts,
// or ##-####### with a known employer-number prefix.
QString tinFault(const QString& tin);

// The fault of a staged TIN under a form's import rule, worded with the rule's word; empty when it
// passes.
QString stagedTinFault(const AppendRules& rules, const QString& tin);
// A staged TIN as the import stores it: trimmed, "/" becomes "-", and where the import takes an SSN only,
// nine bare digits take the SSN's dashes. Any other text stays as typed, to be judged.
QString stagedTin(const AppendRules& rules, const QString& typed);
// The note of a staged value that fails its check, or an empty text; a value that passes is put into
// `value` as it is stored (a date as the screen stores it: "01/02/2013"). A date given that reads as
// none is notADate(heading), the sheet column's heading; the check's own note is for an empty one.
QString stagedCheckFault(const StagedCheck& check, QString& value, const QString& heading = {});
// The note of a ZIP code cell the ZIP reader refuses, with the shape it needs and why a number cell
// fails: "Not a ZIP code: <heading> (a ZIP needs 5 digits or ZIP+4, ...)".
QString zipNote(const QString& heading);
// The note of a date cell the import cannot read, with the shape it is to be shown in:
// "Not a date: <heading> (show the column as mm/dd/yyyy)".
QString notADate(const QString& heading);
// The note of a row refused for a cell holding a formula the workbook keeps without its value:
// "Formula without its value: <heading> (open and save the workbook in a spreadsheet program)".
QString formulaNote(const QString& heading);
// The note of a row imported without an address (none in the row, none held for its recipient): the
// form is stored, yet the e-file refuses it until an address is given.
QString noAddressNote();

// What a workbook row is, by its TIN cell: a form (a TIN given, or a formula without its value standing
// for one); a row without a TIN that holds a recipient's name or an amount (a form whose TIN was left
// out, or a totals row); or a row with neither (a stray cell, or a row of what formulas filled down below
// the forms give: zeros and blanks). Every import judges its rows so: a row without a TIN is left out
// with noTinNote and counted among the rows read and the rows refused; a stray row is no form, passed
// over without a word and counted nowhere. A cell that shows nothing (shownAsNothing) gives no TIN, name
// or amount.
enum class SheetRowKind { Form, WithoutTin, Stray };
class SheetRowJudge {
public:
    // By the places of a row's cells (-1: the row has none): its TIN, its recipient's names and its
    // amounts.
    SheetRowJudge(int tin, std::vector<int> names, std::vector<int> amounts = {});
    // A form's rows: the places of its TIN, its recipient's first and last name and second name line,
    // and its amounts, as `indexOf` gives them for a staging column's name.
    static SheetRowJudge of(const FormDescriptor& form, const std::function<int(const QString&)>& indexOf);
    // `formulas`: the places whose cell holds a formula without its value, which stands for a value.
    SheetRowKind kind(const QStringList& cells, const std::vector<int>& formulas = {}) const;

private:
    int m_tin;
    std::vector<int> m_names;
    std::vector<int> m_amounts;
};
// Whether a cell holds nothing but spaces (the blank, the no-break space, U+202F, U+3000 and every other
// space separator): such a cell is blank, read as empty.
bool blankCell(QStringView text);
// Whether a cell shows nothing a row could be told by: it is blank, or it shows a zero as a number
// format shows one ("0", "0.00", "$0.00", " $-   ", "000-00-0000", "0%", "0:00", and "1/0/1900",
// "0-Jan-00" and the like, the day a date format shows for 0). What an empty or a copied formula gives.
// A character that shows as nothing (showsNothing) counts as a blank in it.
bool shownAsNothing(QStringView text);
// Whether a cell shows nothing at all: it holds only spaces of any kind, tabs, line breaks (U+2028 and
// U+2029 among them) and the characters the invisible-character rule refuses (BoxReader::isInvisible:
// U+200B, U+FEFF and the like). It gives a row no TIN, name or amount, as a blank cell gives none; on a
// row that is a form its value is judged as any other.
bool showsNothing(QStringView text);
// The note of a row without a TIN (`word`: the import's word for it) on the sheet row `sheetRow`: "No
// TIN: this row was not imported (sheet row 5)"; without the row where it is not known (0).
QString noTinNote(const QString& word, int sheetRow);

// A workbook row's address columns as the import has read them (the state, ZIP and country code by
// their readers), each with its sheet column's heading; a column the sheet lacks is empty.
struct StagedAddressPart {
    QString value;
    QString heading;
};
struct StagedAddress {
    StagedAddressPart street1, street2, city, state, zip, province, postalCode, countryCode;
};
// Why a row's address of one kind (ImportedAddressReader::mixedKind passed it) is not stored, or
// nothing: a row gives an address whole or none. In the United States (no country code) it has its
// first street line, city, state and ZIP code; abroad its first street line, city and country code, its
// province and postal code may be empty. A row with part of one names the parts it lacks ("Missing
// address part: State, ZIP Code"); a whole one is composed into the city line its forms keep (the
// country named as `countries` names it) and read back by the city line reader, which must give the
// same parts ("Not a city line: City" names the parts holding a comma, else every part of the line).
// A row whose first street line holds a comma while its city, state, ZIP code and foreign parts are all
// empty: a whole address typed into one cell, refused with a note that says where its parts go. Nothing
// for any other row.
std::optional<QString> wholeAddressInStreet(const StagedAddress& address);
std::optional<QString> stagedAddressFault(const StagedAddress& address, const QList<Country>& countries,
    const std::function<bool(const QString&)>& knownState = {});

// The note of a name or street cell from which the import leaves characters out (those no recipient's
// name or address line keeps: "$<>?|*:~`!@%^({[)}]+=;#_"), naming them and the cell: "Left out "_",
// "(": Street address". Nothing for a text that keeps every character.
std::optional<QString> leftOutNote(const QString& text, const QString& heading);

// A third party's address on a form row (the 1099-LTC insured's), read as the recipient's: the state
// and ZIP code by their readers (written back into `address` as read), whole or none (street, city,
// state and ZIP code), and a whole one's city as the screen's save reads it (AddressReader::parts: the
// city alone, refused with AddressReader::cityNote). The notes of its faults, in the sheet's words; none
// for an address whole or none.
QStringList thirdPartyAddressFaults(
    StagedAddress& address, const std::function<bool(const QString&)>& knownState = {});

// The notes of a recipient's lines as his forms keep them that are longer than the e-file takes (`most`,
// the form's recipientLineLength): his second name line (from the cell `name2Cell`), the street with its
// second line joined (`street`, from the cells `streetCells`) and the city line (`cityLine`, from
// `lineCells`). Each names its cells and the limit.
QStringList recipientLineFaults(int most, const QString& street, const QStringList& streetCells,
    const QString& name2, const QString& name2Cell, const QString& cityLine, const QStringList& lineCells);

// The refusal of the year the user gave an import of `form` that asks one, or an empty text: the
// year is four digits, not after the tax year.
QString importYearFault(const FormDescriptor& form, const QString& year);

// How the save of a form type judges a form, for an import to judge each staged row by: the message
// the save would refuse the form with, or nothing when the save would keep it. The checks about the
// screen's state (a TIN already in use) are not among them: the import has its own rules for those.
using SaveCheck
    = std::optional<QString> (*)(const FormDescriptor& form, const FormRecords::SaveRequest& request);

// The form rows of a workbook, each holding one text per column of the append group.
using StagedGrid = std::vector<QStringList>;

class FormAppend {
public:
    // `step`: the form's step after the append where it lives beyond the descriptor's reach (see
    // afterAppendFor); none: the descriptor's own, if any. `check`: the save's checks the clean-up
    // judges each staged row by (see saveCheckFor); none: the import's own checks only. `rules`: the
    // rules whose finished test marks each stored form, as the save marks it (see rulesFor; the
    // clean-up keeps its verdict on each row it checks, for the append); none: every stored form is
    // finished.
    explicit FormAppend(const FormDescriptor& form, AfterAppend step = nullptr, SaveCheck check = nullptr,
        const FormRules* rules = nullptr);

    // Reads the sheet rows 2 to rowCount + 1 of the descriptor's staging sheet, after the year the
    // form asks for has passed (importYearFault). A row without a value in the form's columns is no
    // form and is not returned. A form that reads every row takes all the sheet's rows, and adds a
    // notice when they hold more forms than rowCount (a row without a TIN is none: SheetRowJudge). A
    // file that cannot be read or lacks the sheet fails with the reader's message. An .xls adds a
    // notice: it keeps no number formats. The year the user gave is read here, without blanks around
    // it, for the copy and the step after the append alike. A form that reads rowCount rows adds a
    // notice when the sheet holds forms below them (rowsLeftOutNotice; again a row without a TIN or a stray
    // cell is none). A grid holds texts only: a
    // form's cell holding a formula without its value fails the read, naming its row and column (the
    // workbook road, stageWorkbook, refuses that row alone, with a note).
    ImportResult read(ImportContext& context, StagedGrid& grid) const;
    // Adds one staging row per grid row: each text trimmed and whole (the clean-up refuses one longer
    // than its column), the apostrophe rule where the column has it; the year column takes the
    // import's year, and other staging columns no sheet column fills are empty.
    ImportResult copy(ImportContext& context, const StagedGrid& grid) const;
    // Puts the payer's staged rows right and checks their TINs, names and amounts, then each row as the
    // form's save would judge the form it becomes (see cleanStaged); fills the counts.
    ImportResult clean(ImportContext& context) const;
    // Stores the payer's staged rows as its recipients and forms, in one transaction with Overwrite's
    // deletion of the payer's forms, the switches and the account numbers. A staged TIN the payer has
    // reuses that recipient, whose record (his names kept, the row's other name parts and its address
    // where given) PERSON and every form table holding his rows take, as a form's save writes them (see
    // append::storeRecipients); any other TIN becomes one new recipient, from its first staged row.
    // Every form of a recipient carries his record. Every staged row becomes a
    // form (finished as the rules' finished test judges it, where the append has rules) numbered after the
    // recipient's largest number, so the forms the payer had keep theirs; a form kept one per recipient is
    // always number "1", and a row that would be a recipient's second is not stored. The form's step after
    // the append, where it has one, runs in the same transaction. Other payers' rows are not touched.
    ImportResult append(ImportContext& context) const;

    // The workbook road up to the append: read, then copy and clean in one transaction, the rows kept
    // in memory (context.staged) for the append, which takes them instead of the staging table's. The
    // staging table is emptied of what an earlier import left and not written.
    ImportResult stageWorkbook(ImportContext& context) const;
    // Whether the append has rows to store: the rows the context carries for this form and payer, or
    // else the payer's rows of the staging table; nothing when the table could not be read.
    std::optional<bool> hasStagedRows(const ImportContext& context) const;

    // The notice an .xls workbook adds.
    static QString xlsNotice();
    // The notice of a sheet holding more forms than the count typed, naming the rows without a TIN
    // (`word`: the form's word for it) read beside them, which the error list names.
    static QString moreRowsNotice(int forms, int typed, int withoutTin = 0, const QString& word = {});
    // The notice of a sheet holding forms below the rows the count typed reads, which were not read.
    static QString rowsLeftOutNotice(int forms, int typed);

private:
    // The rows read() reads that hold a value in the form's columns, each handed to `take` as it is
    // read (which may move its cells out), after `expect` is told how many rows may come at most. With
    // each row come the form's sheet columns (from 1) that hold a formula without its value, and, where
    // there are any, the refusal that names the first of them, and its sheet row.
    using RowTaker = std::function<void(
        QStringList& row, const std::vector<int>& formulas, const QString& fault, int sheetRow)>;
    ImportResult readRows(
        ImportContext& context, const std::function<void(size_t)>& expect, const RowTaker& take) const;
    ImportResult appendStaged(ImportContext& context) const;
    bool carries(const ImportContext& context, const std::shared_ptr<append::Staging>& staged) const;

    const FormDescriptor& m_form;
    AfterAppend m_step = nullptr;
    SaveCheck m_check = nullptr;
    const FormRules* m_rules = nullptr;
};

} // namespace vexa::forms
