#pragma once
// What one form type is: its names, its tables, its party columns, its state lines and the columns of
// its import sheet and its export table. Every place that used to pick a table or a window by form key
// reads it from here instead, so a form type is a row of data, not a branch in each module. Later work
// adds the boxes, print and append rules as further groups of fields; a form type that has no such part
// leaves the group at its default.

#include "forms/core/SheetLayouts.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace vexa::forms {

// The payer's copy in a form or transmittal row. A column left empty is one the table does not have.
// Names are spelled as the statements that write them spell them (the database ignores case).
struct PayerColumns {
    QString federalId; // "FEDERALID"; "E_FEDIDNO" on the W-2C and W-3C, "E_FEDID" on the W-3
    QString ssn; // the payer's SSN beside its EIN: "P_SSN" on the 1096
    QString phone; // "P_Phone"; none on the W-2 and W-2C
    QString name; // "P_Name"
    QString name2; // "P_Name2"
    QString address1; // "P_AddrLn1"
    QString address2; // "P_AddrLn2"
    QString cityLine; // "P_CSZ"
    QString contact; // the transmittals' contact person, e-mail and fax
    QString email;
    QString fax;
};

// The fields of a payer, in the order a statement that copies them names their columns.
enum class PayerField {
    FederalId,
    Ssn,
    Phone,
    Name,
    Name2,
    Address1,
    Address2,
    CityLine,
    Contact,
    Email,
    Fax
};
inline constexpr PayerField payerFields[] = { PayerField::FederalId, PayerField::Ssn, PayerField::Phone,
    PayerField::Name, PayerField::Name2, PayerField::Address1, PayerField::Address2, PayerField::CityLine,
    PayerField::Contact, PayerField::Email, PayerField::Fax };

// Where a box stands on the screen, in twips.
struct BoxLayout {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Someone a form names besides its payer and recipient (the 1099-LTC insured).
struct ThirdPartyColumns {
    QString role; // "insured"
    QString tin;
    QString name;
    QString name2;
    QString address;
    QString city;
    QString state;
    QString zip;
    // Its block on the entry screen: the boxes are named after `controlPrefix` ("txtINS_" gives
    // txtINS_SSN, txtINS_Name, txtINS_Name2, txtINS_Address, txtINS_City, txtINS_State, txtINS_Zip)
    // and stand in two columns from `at` (its left, top and width). The TIN is an SSN, typed with its
    // dashes put in and refused on save when the SSN test refuses it; the state takes letters, the
    // ZIP digits with its dash put in.
    QString controlPrefix;
    QString tinCaption; // "INSURED'S social security no."
    QString nameCaption; // "INSURED'S name"
    BoxLayout at;
};

// How the payer and recipient copies are named in a form table. The W-2 family writes the employer
// and employee as E_/EE_, the 1099-C creditor and debtor as C_/D_, the 1099-LTC payer and
// policyholder as PA_/PO_, every other form P_/R_. The transmittals have a payer and no recipient.
struct PartyColumns {
    QString payerPrefix; // "P_"
    PayerColumns payer;

    QString recipientPrefix; // "R_"; empty for the transmittals
    QString tinColumn; // the recipient's TIN: "R_SSN", "EE_SSN", "D_SSN", "PO_SSN"
    QString firstName; // "R_FNAME"
    QString lastName; // "R_LNAME"
    QString middleName; // "R_MNAME"
    QString suffix; // "R_SUFFIX"
    QString name2; // "R_NAME2"; none on the W-2 family
    QStringList address; // one combined column ("R_ADDR"), or two lines ("EE_ADDR1", "EE_ADDR2")
    QString cityLine; // "R_CSZ"; "EMP_CITY" on the W-2
    QString account; // "ACCT_NO"; "CONTR_NO" on the W-2; none on the W-2G and W-2C
    // The account number keeps an apostrophe typed into it (the W-2's control number); the 1099s'
    // account number drops every one, on its screen as on its import.
    bool accountKeepsApostrophes = false;
    QString finished; // "FINISHED"; "YEAR" on the W-2 and W-2C
    QString voidMark; // "VOID"
    QString secondTinNotice; // "TIN_2" where the form has the box
    QString printFullName; // the print table's full-name column: "R_FULLNAME", "EE_FULL" on the W-2
    // The W-2's own rows take the payer's EIN with the payer's lines.
    bool keepsLinesApart = false;
    std::vector<ThirdPartyColumns> thirdParties;

    bool isEmpty() const { return payerPrefix.isEmpty(); }
    bool hasRecipient() const { return !tinColumn.isEmpty(); }
    QString payerColumn(PayerField field) const;
    // The account number as its box and its import keep it (accountKeepsApostrophes).
    QString accountText(const QString& typed) const;
};

// One state line of a form: its state code column and the payer's state number columns, and the
// line's state tax and state income where the form has them. A save stores the line as the boxes show
// it, whole: state income is reported with no state tax withheld, so a line without tax keeps its
// state, numbers and income, and its print copies and e-file rows show them as stored.
struct StateLine {
    QString state; // "P_STATE1"
    QString stateId; // "P_STATEID1"
    QString stateIdB; // "P_STATEID1B", the second number a state may ask for; empty where none
    bool takesPayerStateId = false; // the payer window's state ID update writes the number here
    QString tax; // "STATETX1"
    QString income; // "STATEINC1"
    QString stateControl; // "txtState1"
    QString stateIdControl; // "txtStateID1"
    // Leaving the state box fills the number box from the payer's state numbers only while it is empty.
    bool lookupKeepsNumber = false;
    // A save with a state the payer has no number for records the line's number as the payer's.
    bool recordsPayerStateId = false;
};

// One line of a form's local boxes: the locality's name and the amounts that are the locality's.
struct LocalLine {
    QString locality; // "LOC_LN1"
    QString income; // "LOCWG_LN1"; empty where the line has none
    QString tax; // "LOCTX_LN1"
};

// What a box holds, which decides its key filter, its formatting and how the checks read it.
enum class BoxKind {
    Amount,
    WholeNumber,
    Percentage,
    Year, // four digits no later than the tax year: leaving it refuses any other text
    TaxYear,
    Date,
    Mark, // "X" or empty
    CheckMark, // a check box stored as "X"
    ExclusiveMark, // one mark of a group where only one may be set
    StateCode,
    StateId,
    UpperText,
    Text,
    CodeList, // a lookup list with a name box (the descriptor's codeLists say which)
    Hidden, // carries a value the screen does not show: a hidden box, loaded and saved as it is
    Placeholder, // shown, never stored
    Quantity, // a decimal number that is no amount (shares)
};

// What leaving a box does.
enum class BoxLeave {
    Nothing,
    FormatAmount,
    FormatAndMarkAmount, // formats and records that an amount was entered
    FormatWholeNumber, // writes a number as a whole number ("12.6" reads "13")
};

// The part a box plays in the form's rules, as flags.
enum BoxFlag : unsigned {
    CountsForAmount = 1u << 0, // a filled box satisfies the amount rule
    InFinishedTest = 1u << 1, // the finished test reads the box
    InPrintTotals = 1u << 2, // the print totals row sums the box
    ApostropheOnSave = 1u << 4, // stored by the apostrophe rule, shown and printed with apostrophes
    StripCommasOnSave = 1u << 5,
    NoSelectAllOnEntry = 1u << 6,
    TogglesOnClick = 1u << 7, // a mark a click sets and the next click clears
    BackspaceClears = 1u << 8, // a mark Backspace empties
    SignedAmount = 1u << 9, // an amount that may be typed with a minus sign
    MarksAnyText = 1u << 10, // a mark whose leaving turns any text into "X"
    NoTabStop = 1u << 11, // reached by a click only: Tab passes it by
    ShownAsStored = 1u << 12, // an amount a loaded form shows as stored (formatted only on leaving)
};

struct Box {
    QString column; // the form table's column ("RENTS")
    QString control; // the screen's box ("txtRent")
    QString label; // the paper form's box number ("1"); empty for boxes without one
    QString caption; // "Rents"
    BoxKind kind = BoxKind::Text;
    int maxLength = 0; // 0: no limit
    BoxLayout layout;
    unsigned flags = 0;
    BoxLeave onLeave = BoxLeave::Nothing;
    BoxLayout captionAt; // where the caption stands; no width: one line high above the box
    QString group; // marks of one group exclude each other: setting one empties the others
    QString hint; // shown in the empty box as a hint, never stored
    // Told of a value the box's kind refuses (a year not of four digits, a tax year after the form's).
    QString fault;

    bool has(BoxFlag flag) const { return (flags & flag) != 0; }
};

// When a form counts as finished: the corrected mark reads "X", or one of the boxes flagged
// InFinishedTest passes the test.
struct FinishedTest {
    enum Rule {
        NotEmptyNorZero, // the text as shown is neither empty nor "0"
        AboveZero, // the amount is above zero
        AnyNotEmpty, // the box holds more than blanks
    };
    Rule rule = NotEmptyNorZero;
    QString correctedColumn; // "CORRECTED"; empty where the form has no corrected mark
};

// A save needs at least one filled box among those flagged CountsForAmount, unless a mark excuses it,
// or, where the form lists groups, every box of one group filled.
struct AmountRule {
    bool voidExcuses = true;
    bool correctedExcuses = true;
    QString message; // "Please enter at least one amount."
    QString title; // empty: the program's title and the form's name
    std::vector<QStringList> allOfGroups;
    // A new form needs its amount even when void: only a stored form is excused.
    bool voidExcusesOnNew = true;
    QString focusColumn; // the box the refusal puts the focus in; empty: it stays
    bool plain = false; // the refusal carries no stop sign
    // The form's name in the program's title where the message names the form otherwise ("1098 Tax").
    QString titleName;
    // The form's rules cannot tell an empty amount box from a zero: a zero, typed or imported, is
    // stored as no amount. Elsewhere a zero is an amount, "0.00", however it came.
    bool zeroIsEmpty = false;
};

// How the recipient's name and TIN are checked on save. Whether the TIN is an SSN alone is the
// form's TIN rule (FormDescriptor::takesSsnOnly); otherwise a TIN of 11 characters is an SSN and one
// of 10 an EIN, whatever the SSN box says.
struct NameAndTinRules {
    enum Name {
        AnyOfFirstLastName2, // one of first name, last name and second name line
        FirstAndLast, // first and last name each, each with its own message
    };
    Name name = AnyOfFirstLastName2;
    QString nameMessage; // "Please fill in the payee's name."
    QString nameTitle; // "Invalid Name"
    // FirstAndLast: each name's message, titled "Invalid First Name" and "Invalid Last Name".
    QString firstNameMessage;
    QString lastNameMessage;
    // Leaving a TIN in EIN shape shows this and goes on (forms that take an SSN only).
    QString tinLeaveWarning;
    // FirstAndLast asks both names of a new form only; a stored form needs one of them (nameMessage).
    bool bothNamesOnNewOnly = false;
    // The save's word on an EIN too short for the EIN choice; empty: "Please double check the payee's ID."
    QString checkIdMessage;
};

// A date box (kind Date): stored as the text mm/dd/yyyy. Leaving it lays its digits out as a date
// and checks it; a save checks it again and, where the form says so, needs it.
struct DateBox {
    QString column {};
    QString message {}; // a date that is none, or missing where one is needed
    QString title {}; // empty: the program's title and the form's name (a critical box)
    bool required = false; // a save needs a valid date ...
    bool voidExcuses = false; // ... unless the form is void ...
    bool requiredOnNew = false; // ... but a new form needs one even then
    QString requiredWhile {}; // needed only while this column holds text
    bool inFinishedTest = false; // a form without a valid date is not finished
    int yearsAhead = 0; // the latest year allowed: the tax year plus this
    QString yearMessage {}; // "The year cannot be greater than current year."
    bool leaveNeedsPayer = true; // leaving it checks nothing while no payer is chosen
    // What a save says of a missing date and of text that is no date, where it words them apart from
    // leaving the box (empty: message); a plain refusal carries no stop sign.
    QString missingMessage {};
    QString wrongMessage {};
    bool plainOnSave = false;
    // The column is of the date type: it keeps the date itself (ISO text, NULL when the box is empty),
    // shown mm/dd/yyyy on the screen.
    bool storedAsDate = false;
    // A save that leaves the box empty removes the shown form, as a void one.
    bool emptiedDeletesRow = false;
    // What leaving the box says of a text that is no date; empty: the message.
    QString leaveMessage {};
};

// A box a save needs filled (the shares of a stock option form), checked after the dates.
struct RequiredBox {
    QString column;
    QString message;
    QString title; // empty: the program's title and the form's name (a critical box)
    bool voidExcuses = true; // a void form may leave it empty ...
    bool requiredOnNew = false; // ... unless the form is new
};

// A box whose code is picked from (or typed into) a list drawn from a table; the code's name shows
// in a box beside it. A code the table lacks is kept as typed, without a name.
struct CodeList {
    QString column; // the box's column
    QString table; // "IdentCode1099C"
    QString codeColumn; // "Code"
    QString nameColumn; // "Name"
    QString nameControl; // "txtCodeName"
    BoxLayout nameAt;
    // The list's rows of this form only, where the table holds several forms' codes: "TaxForm".
    QString filterColumn;
    QString filterValue; // "1099Q"
    // The form column the shown name is stored in ("Distr_Name"); empty: the name is only shown.
    QString storedName;
    // How the code is typed: picked from a list or typed into a plain box (digits only, or any text).
    enum class Entry { List, Text, Digits };
    Entry entry = Entry::List;
};

// The captions of the payer and recipient blocks (the roles differ: creditor and debtor, filer and
// student ...).
struct PartyCaptions {
    QString payerBlock = QStringLiteral("PAYER'S name, street address, city or town, province or state, "
                                        "country, ZIP or foreign postal code, and telephone no.");
    QString payerId = QStringLiteral("PAYER'S Federal ID no.");
    QString recipientId = QStringLiteral("RECIPIENT'S identification no.");
    QString recipientName = QStringLiteral("RECIPIENT'S  name");
    bool showsName2 = true; // the screen has a second name line box (where the form has the column)
    int recipientLineLength = 0; // name line 2, street and city line: what the e-file takes (0: free)
    QString payerName2Hint; // shown in the payer's empty second name line, never stored
    int name2Length = 0; // the second name line's own limit, where it differs from the others (0: none)
    bool middleInitialLettersOnly = false; // the middle initial box takes letters alone
    bool showsSuffix = true; // the screen has a suffix box (where the form has the column)
    bool looksUpTypedTin = true; // a TIN typed for a new recipient brings a known one's names
    // The column of the box a known recipient's form starts at once the typed TIN brought its names;
    // empty: the first amount box.
    QString knownTinFocus;
    QString streetHint; // shown in the recipient's empty street box, never stored
    bool streetUpperCase = false; // the recipient's street is typed in capitals
    // The screen's own names of its party boxes where they differ from the family's: { the family's
    // name ("txt_EE_FName"), this screen's ("txtWinnerFirst") }. Either name reaches the box.
    std::vector<std::pair<QString, QString>> controlNames;
};

// A fixed text of the screen beside its boxes (what the e-file takes of a description).
struct ScreenNote {
    QString text;
    BoxLayout at;
};

// What a save does with void rows.
enum class VoidPolicy {
    DeleteVoidRow, // the shown form, marked void, is removed
    ClearMark,
    // the shown void form is removed only while its dates are empty (the list window's Delete empties
    // them); a dated void form stays, marked
    DeleteUndatedVoidRow,
};

// Boxes of which a save needs at least one filled (a description of several lines).
struct RequiredText {
    QStringList columns;
    QString message; // "Please enter the description of property."
    QString title; // empty: the program's title and the form's name
    bool voidExcuses = true;
};

// A column of a chooser line: its stored text, then so many blanks.
struct ChooserColumn {
    QString column;
    int blanksAfter = 0;
};

// Several forms per recipient are told apart on a chooser line; one-per-recipient forms have none.
struct Multiplicity {
    QString chooserPrefix {}; // "Transaction:  " followed by the form's ID_CLIENT
    QString chooserAmountColumn {}; // or the amount a line shows, padded
    int chooserPadding = 0;
    QString countLabel {}; // " This payee has:  "
    QString countEnding = QStringLiteral(" forms. "); // what follows the number
    // Or a line of several columns (a date, an amount ...), each with its blanks, then the number.
    std::vector<ChooserColumn> chooserColumns {};
    // The line of one form: `text` gives a column's stored text (empty for NULL).
    template <typename Text> QString chooserLine(const Text& text, const QString& clientId) const
    {
        QString line;
        if (!chooserColumns.empty()) {
            for (const ChooserColumn& c : chooserColumns)
                line += text(c.column) + QString(c.blanksAfter, QLatin1Char(' '));
        } else if (!chooserAmountColumn.isEmpty()) {
            line = text(chooserAmountColumn) + QString(chooserPadding, QLatin1Char(' '));
        } else {
            line = chooserPrefix;
        }
        return line + clientId;
    }
    QStringList chooserSources() const
    {
        QStringList columns;
        for (const ChooserColumn& c : chooserColumns)
            columns << c.column;
        if (columns.isEmpty() && !chooserAmountColumn.isEmpty())
            columns << chooserAmountColumn;
        return columns;
    }
};

// How a chosen form is copied into the print table for a print run. The truncated TIN is
// party.printFullName, made from party.tinColumn; every column the print and form tables share is
// copied by name.
struct PrintGroup {
    // 2-up: the "99" filler or the second-form row; 3-up: the "98" and "99" fillers.
    enum class Fillers { None, TwoUp, ThreeUp };
    enum class Finished { Flag, YearX, Any }; // FINISHED set; W-2 YEAR = 'X'; W-2C every form
    Fillers fillers = Fillers::None;
    Finished finished = Finished::Flag;
    // Print columns filled from a form column of another name: { print column, form column }.
    std::vector<std::pair<QString, QString>> renamed;
    // The totals row: its caption, and whether it stands on the employer's lines (caption in address
    // line 2, count in the city line, the TIN column itself sorting it last, one row per payer) or
    // on the payer's (caption in the city line, count in the phone, one row per payer name).
    QString totalsCaption = QStringLiteral("Total number of payees: ");
    bool totalsOnEmployerLines = false;
};

// The form type's line on a payer's 1096: the form columns its payer name and city line come from,
// and the columns whose amounts make up the federal income tax withheld and the total amount
// reported (none: the figure is 0). Empty where the form is not reported on a 1096.
struct Group1096 {
    QString payerName; // "P_NAME"
    QString payerCityLine; // "P_CSZ"
    QStringList federalTax; // "FEDTX_WH"
    QStringList totalAmount; // "RENTS", "ROYALTY" ...
    bool reported() const { return !payerName.isEmpty(); }
};

// A staged column the append stores as it is, and the form table's column it fills.
struct StagedColumn {
    const char* staging;
    const char* form;
};

struct ImportContext;
struct ImportResult;
// A form's own step after its forms are appended.
using AfterAppend = ImportResult (*)(ImportContext& context);

// How an import judges a staged TIN and words its faults.
struct ImportTinRule {
    enum Rule {
        // an SSN (###-##-####) or an EIN (##-#######), told apart by their dashes
        ByShape,
        // an SSN only: without the SSN's dash "<word> not in proper format", then "Incorrect <word>"
        // for any other length and "Invalid <word>" for a number the SSN test refuses
        SsnShape,
        // an SSN only, judged by its length: "Incorrect <word>" unless 11 characters, then "Invalid
        // <word>" for a number the SSN test refuses
        SsnLength,
        // an SSN only: "Incorrect <word>" below 11 characters, then "<word> not in proper format"
        // without the SSN's dash, "Incorrect <word>" above 11 and "Invalid <word>" as above
        SsnLengthThenShape,
    };
    Rule rule = ByShape;
    QString word = QStringLiteral("TIN"); // "Incorrect TIN", "Same TIN with different Second Name"
    QString duplicateNote; // the repeat's note; empty: "Duplicate " and the word
    // An SSN-only rule reads nine bare digits as an SSN typed without its dashes; otherwise they are
    // judged as typed (no SSN's dash: "<word> not in proper format").
    bool regroupsBareDigits = true;
    bool ssnOnly() const { return rule != ByShape; }
    QString repeatNote() const
    {
        return duplicateNote.isEmpty() ? QStringLiteral("Duplicate ") + word : duplicateNote;
    }
};

// A staged column the import checks before anything is stored. A row that fails lists its TIN with
// the check's note, and every staged row of that TIN stays out of the import.
struct StagedCheck {
    enum Kind {
        Date, // a date no later than the year bound; stored as the screen stores it
        TaxYear, // four digits of a year no later than the tax year
        Required, // any text
    };
    const char* column; // the staging column
    Kind kind = Date;
    QString missing; // the note of an empty value ("No Date"); empty: an empty value passes
    QString wrong; // the note of a value that is not what the kind asks ("Incorrect Date")
    int latestYear = 0; // Date: the latest year taken; 0: the tax year plus yearsAhead
    int yearsAhead = 0;
    // A staged column whose text lets the value be empty (a value given is checked all the same).
    const char* emptyAllowedWhen = nullptr;
    int length = 0; // Required: the length a value must have ("wrong" otherwise); 0: any
    // Date: the latest year a date may have in the tax year `taxYear`.
    int latestDateYear(int taxYear) const { return latestYear > 0 ? latestYear : taxYear + yearsAhead; }
};

// A form column filled with the name its code list gives the staged code (empty where the list
// lacks the code; the code itself is stored as typed).
struct StagedCodeName {
    const char* staging; // the staged code
    const char* form; // the form column that takes the name
    QString table; // the code list's table: "DistributionCode"
    QString codeColumn; // "DistrCode"
    QString nameColumn; // "DistrName"
    QString filterColumn; // the list's rows of this form only: "TaxForm"; empty: every row
    QString filterValue; // "1099Q"
};

// The staging table's columns of the recipient; a table may lack some (they read empty).
struct StagedRecipientColumns {
    QString firstName = QStringLiteral("FIRSTNAME");
    QString middleName = QStringLiteral("MIDNAME");
    QString lastName = QStringLiteral("LASTNAME");
    QString suffix = QStringLiteral("SUFFIX");
    QString name2 = QStringLiteral("NAME2");
    QString address1 = QStringLiteral("ADDR_LN1");
    QString address2 = QStringLiteral("ADDR_LN2");
    QString city = QStringLiteral("CITY");
    QString state = QStringLiteral("STATE");
    QString zip = QStringLiteral("ZIP");
    QString province = QStringLiteral("PROVINCE");
    QString postalCode = QStringLiteral("POSTALCODE");
    QString countryCode = QStringLiteral("COUNTRYCODE");
    QString phone = QStringLiteral("PHONE");
};

// What the import window's Reset DB removes of the type besides the payer's forms, their account
// numbers, the recipients' switch and the type's 1096 rows, and how it asks first.
struct ImportReset {
    QString transmittal; // the table of the transmittal whose payer rows go in place of the 1096's: "W3"
    bool stateIds = false; // the payer's own state numbers go too (none another payer of his number holds)
    // The question's first line; empty: "Are you sure to delete this payer's <entry> file?". The lines
    // under it name what goes, counted from the payer's rows.
    QString question;
};

// Where a form's spreadsheet import checks or stores differently from the family's rule.
struct AppendRules {
    // Every used row of the sheet is read, whatever count the user typed; a count below the forms
    // the sheet holds is told. Otherwise the rows up to the typed count are read.
    bool readsEveryRow = false;
    // The SSN test refuses numbers that begin with 9 (with an SSN-only TIN rule).
    bool employeeSsnRule = false;
    // The rows of a TIN whose later rows name someone else stay out of the import (they are listed
    // either way).
    bool dropsNameConflicts = false;
    QString accountColumn = QStringLiteral("ACCOUNT_NO"); // the staged account number
    QVariant finishedValue = -1; // what the finished column of an imported form holds

    // --- the import's own checks and steps -------------------------------------------------------
    // How the import judges and words a staged TIN. It is its own rule, apart from the screen's
    // nameAndTin: the 1098-T screen takes an SSN only, yet its import words every fault "TIN".
    ImportTinRule tin;
    // A TIN staged on more than one row: listed as a repeat and kept (a recipient may have several
    // forms), or listed and every one of its rows dropped.
    bool dropsRepeatedTins = false;
    // The error list's file type where it differs from the key ("1099SA" for the 1099-MSA).
    QString errorFileType;
    // The recipient's word in "<holder> already has a <form>", the note of a one-per-recipient
    // form's row that an Add would give a second form.
    QString holderWord = QStringLiteral("Recipient");
    // Staged columns whose faults take every row of their TIN out of the import (dates, tax years,
    // required values).
    std::vector<StagedCheck> checks;
    // Marks of which one only may be set: a row that sets more keeps the first set of the group.
    std::vector<std::vector<const char*>> exclusiveMarks;
    // Form columns that take the name a code list gives the staged code.
    std::vector<StagedCodeName> codeNames;
    // The staging table's names for the recipient's columns.
    StagedRecipientColumns recipient;
    // Run after the forms are stored, inside the append's transaction; a failure or a cancel undoes
    // the whole append. Set where the step lives within the family's reach; none by default.
    AfterAppend afterAppend = nullptr;

    // Form columns every imported form row holds the same text in, none of them from the sheet.
    std::vector<std::pair<const char*, QString>> fixedValues;

    QString fileType(const QString& key) const { return errorFileType.isEmpty() ? key : errorFileType; }

    // The year the imported forms correct, which the user gives the import: the staging column that
    // takes it (empty: no year is asked), and the refusal of a year that is not four digits up to the
    // tax year, given before anything is read.
    QString yearColumn;
    QString yearRefusal;
    // Staged columns holding a further SSN: "/" becomes "-" as in the TIN, and one given must be a
    // well-formed SSN ("<word> not in proper format" otherwise).
    std::vector<const char*> otherTins;
    // The form column (and its transmittal's) of the year corrected: an Overwrite, or a reset of a year,
    // removes only that year's rows, and tells the step after the append the year (ImportContext::removed).
    QString removedColumn;
    // The import window's Reset DB of the type.
    ImportReset reset;
};

// How the list window lists the form's recipients (left: without a finished form, right: with one).
// The plain fill runs right after a payer is chosen; the sorted fill follows it and on every sort
// choice. Transmittals have no lists (group None). Where the form takes an SSN only
// (FormDescriptor::takesSsnOnly), every fill of the left list offers SSN holders with a last name only.
struct ListSpec {
    enum class Group { None, Long, Short, W2C };
    Group group = Group::None; // the sorted fill's layout: Long writes name line 2
    bool plainShort = false; // the plain fill writes "last, first" without name line 2
    QString leftSeparator = QStringLiteral(" :   "); // after the TIN, plain fill
    QString rightSeparator = QStringLiteral(" :   ");
    bool rightShort = false; // the plain right list is "last, first" alone (1099-CAP)
    QString plainLeftGap = QStringLiteral("\t\t\t\t"); // before PERSID in the plain left list
    QString accountForm; // ControlID.TaxForm whose account numbers order the lists
    bool plainCopiesAccounts = true; // false: the plain fill only blanks PERSON.CONTROLID
    int plainLeftExtent = 350, plainRightExtent = 350; // horizontal scroll extents, pixels
    int sortedLeftExtent = 350, sortedRightExtent = 350;
    int accountWidth = 22; // "ID Number" pads the account number to this many characters
    bool accountThenThreeSpaces = false; // the sorted left list puts three spaces after it instead
    bool hasLists() const { return group != Group::None; }
};

// Where the form type stands, and what it is called, in the windows and lists that name every type.
// A place orders its list (ascending); 0 leaves the type out of it.
struct FormListing {
    // The W-2 family, the 1099s, the 1098s, 3921 and 3922, the 5498s: the recipient's form switches
    // and the order the payer reports and the 1096's hand-over follow.
    int familyPlace = 0;
    // The import window's entries; the recipient window's account-number forms follow it too.
    int importPlace = 0;
    // The recipient list export's switch columns; the payer reports offer the same types.
    int personListPlace = 0;
    QString shortName; // the recipient window's name of the type where it is not the key: "1099SA"
    QString switchCaption; // the recipient's switch box caption where it is not the short name: "W-2"
    bool reportsSortByName = false; // payer reports sort "Name 2" and an unknown choice by the names
    bool infoListsVoid = false; // the payer information report lists void forms too

    // The Tax Forms Instructions window: types sharing an instructions sheet share its option.
    struct Instructions {
        QString option; // "opt1099AC"
        QString caption; // "1099-A and 1099-C"
        QString file; // "i1099ac.pdf"
        int place = 0;
        bool preselected = true; // the type chosen in the list window picks the option
    };
    Instructions instructions;
    QString printSheet; // the print run's instructions sheet: "1099c.pdf"; empty: none or one per copy
    // The copies the print run has templates for ("rpt99c_<copy>_pre.rpt", "rpt99c_<copy>_lazer.rpt");
    // copy A is always there, pre-printed only.
    struct PrintCopies {
        QStringList preprinted { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
        QStringList laser { QStringLiteral("b"), QStringLiteral("c") };
        QStringList onCopyAForm; // copies without a pre-printed form of their own print on copy A's
        bool secondForm = false; // a second-form row
        bool bPairStopsFillers = false; // the B pair copies print no fillers
        bool ownBlock = false; // the W-2 and W-2C: copies tables of their own, built by the print run
        // The copies tables of an own block, one per layout in turn (2-up, 3-up, 4-up horizontal,
        // 4-up box); a layout without rows prints nothing of the type. A row runs for the copies it
        // names ("a", "b", "c", "d", "bb", "b2", "1", "2"), on each paper from its template.
        struct Row {
            QStringList copies;
            QString preprinted = {};
            QString laser = {};
            QString preprintedPrint = {}; // a print on pre-printed paper runs this one instead
            QString laserSsa = {}; // copy A for the SSA on blank paper, with the IRS approval
        };
        std::vector<std::vector<Row>> ownLayouts;
    };
    PrintCopies printCopies;

    // The print selection window's option for the type.
    struct PrintOption {
        enum class Group { None, Wage, Tax1099, Other };
        // The layout a recipient form type starts on while the 1096 box is unticked.
        enum class LayoutStart {
            ThreeUp, // 3 UP enabled and chosen
            TwoUpPreset, // 2 UP enabled and chosen before the 1096 box is looked at
            TwoUp, // 2 UP enabled and chosen
            TwoUpEnabled, // 2 UP enabled, the layout chosen before stays chosen
        };
        // Copy D: kept, or taken away (with the 1096 box ticked only for the types that keep it then).
        enum class CopyD { Off, On, OnWith1096 };
        QString option; // "opt99C"; also the e-file window's option
        QString caption; // "1099 C"
        Group group = Group::None;
        int place = 0;
        bool ssnQuestion = false; // "To show only the last 4 digits of SSN ..." offered
        LayoutStart layout = LayoutStart::ThreeUp;
        CopyD copyD = CopyD::Off;
        bool copies1And2 = false; // Copy 1 and Copy 2 offered while the 1096 box is unticked
        bool twoUpSheet = false; // two forms a sheet: odd selections offer the blank-form boxes
        bool hidesSecondForm = false; // choosing it hides "Print on second form"
        // What choosing the option sets up besides the rows above: a recipient form, or the W-2
        // family's statement, correction and their two transmittals, each with choices of its own
        // (the W-2's sheets of several copies and IRS-approved copy A, the W-2C's one form a page
        // and corrected year, the W-3's filing method and state, the W-3C's year and state).
        enum class Setup { Recipient, WageStatement, WageCorrection, WageTotals, CorrectionTotals };
        Setup setup = Setup::Recipient;
        // The form type whose forms the option lists, where it is not the option's own: the W-3
        // lists the W-2s it totals, the W-3C the W-2Cs.
        QString listsForm;
        bool keepsPaper = false; // choosing it keeps the paper chosen before (pre-printed otherwise)
        bool outsourceCopyB = false; // choosing outsourced printing ticks copy B alone
        // The second form of its 2-up sheet has an alignment of its own ("Second Form Align").
        bool alignsSecondForm = false;
    };
    PrintOption printOption;
    QString efileCaption; // the e-file window's caption of the type's option

    // The type's box on the 1096 window and what the 1096 does for it.
    struct Box1096 {
        QString control; // "txt1099C"
        QString caption; // "1099-C 85"
        int place = 0; // the box's place on the window (the paper 1096's order)
        QString filerNoun = QStringLiteral("payer"); // "school"
        bool listsSsnOnly = false; // the 1096's recipient list holds SSN holders only
        bool takesPhone = false; // saving the 1096's contact writes its phone into the form table
    };
    Box1096 box1096;

    // The information report's money columns where the 1096 line names none: { column, caption }.
    std::vector<std::pair<QString, QString>> infoMoneyColumns;
    // The demonstration data copies the type's table only where the file has it (3921, 3922).
    bool demoTableOptional = false;

    // The list window's checks of a new form before the screen saves it, beside the save's own.
    struct EntryCheck {
        enum class Tin {
            BySsnBox, // 11 characters with the SSN box ticked, 10 without it
            Ssn, // 11 characters
            EitherShape, // an SSN or an EIN, told by where the first dash stands
        };
        Tin tin = Tin::BySsnBox;
        QString tinMessage; // Ssn, EitherShape: the message of a TIN of the wrong shape ("Invalid SSN")
        QString tinNoun = QStringLiteral("ID number"); // "<noun> currently in use. Please try another."
        // Screens of their own: the name boxes, each required, and their messages.
        QString firstNameBox;
        QString lastNameBox;
        QString firstNameMessage;
        QString lastNameMessage;
    };
    EntryCheck entryCheck;

    // How the list window handles the type where it differs from the family screen's forms.
    struct ListWindow {
        bool filedWithSsa = false; // the payer needs a federal ID, and no 1096 follows the forms (W-2 family)
        bool handsPayerInfo = true; // the screen reads the payer from the list's staged row (not the W-2C)
        bool payerInfoWithPhone = true; // that row holds the payer's phone (not the W-2)
        bool recipientFromPerson = false; // a picked recipient is staged from PERSON (W-2C)
        // A recipient's form is found by his number, not by the TIN in its row, which a correction may
        // change (W-2C).
        bool findsFormByPersId = false;
        bool showsVoidState = true; // a void form puts the list in its void state (not the W-2s)
        bool clearsBeforeShowing = false; // the screen is emptied before a stored form is shown (W-2G)
        bool newClearsRecipient = false; // New without a TIN empties the recipient's boxes (W-2, W-2C)
        bool savesByUpdate = false; // the screen saves every form as stored (W-2C)
        bool countsAfterSave = false; // the count line follows a save (W-2)
        bool reprintsCorrected = true; // a corrected form saved is printed again (not the W-2, W-2C)
        bool deleteMarksVoid = true; // Delete marks the form void before saving it (not the W-2G)
        bool deleteShowsVoid = true; // after Delete the list is in its void state (not the W-2G, W-2C)
        bool cancelClearsAll = false; // Cancel empties the whole screen, payer too (W-2C)
        // The transmittal totals the form type chosen in it, not a type of its own (the 1096): the
        // list links that type, and the payer's paper totals are that type's.
        bool totalsChosenType = false;
        bool emptiesListsOnPayer = false; // a payer choice empties both lists (W-3)
        QString helpTopic = QStringLiteral("w2_1099.htm");
    };
    ListWindow listWindow;
    // The print run's instructions sheets where the type has no single sheet: one per copy,
    // "<stem>-b.pdf" and "<stem>-c.pdf" for copies B and C (the message asks for one of them), and
    // a sheet of its own for a layout listed here (2-up, 3-up, 4-up horizontal, 4-up box; an empty
    // entry or none: the copy's sheet).
    QString printSheetStem; // "1099r"
    QStringList printSheetsByLayout; // the W-2's 3-up and 4-up sheets
};

// Where an export column's text comes from: the form columns joined with spaces (one: copied as it
// is), else a fixed text, else nothing.
struct ExportSource {
    QString column;
    QStringList formColumns;
    QString fixed;
};

// What fills the type's export table, column by column; empty where the type is not exported.
struct ExportSources {
    std::vector<ExportSource> columns; // all but FormType, which is the sheet's name
    QStringList marks; // export columns holding a form's "X" mark
    QString cutColumn; // the long description the e-file takes at 39 characters, where the form has one
    QString blank; // a blank column's text: one space on the W-2
    bool wageStatement = false; // the W-2's: its name split stays, its kinds come from the W-3
    // Export table columns made with a default text (the W-2's FINALYEAR starts "FALSE"); the others
    // have none.
    std::vector<std::pair<QString, QString>> tableDefaults;
};

struct FormDescriptor {
    // --- identity ---------------------------------------------------------------------------------
    QString key; // "1099MISC": lblForm of the list window, ControlID.TaxForm, the table names
    QString shownName; // "1099-MISC": the Tax Forms menu caption and the form's name in messages
    QString menuControl; // "mnu1099MISC" (the 1099-LTC item is "MNU1099LTC")
    bool separatorBefore = false; // the Tax Forms menu draws a separator line above this item
    QString windowName; // "frm1099MISC": the entry screen (or transmittal window) of the type
    bool screenTakesListHeight = false; // the screen is given the list window's height when opened
    // The W-2 and W-2C keep screens of their own, built from the family's parts: the shared entry
    // screen is never registered for them, even once their boxes are described.
    bool ownScreen = false;
    bool transmittal = false; // W-3, W-3C and 1096: totals of a payer's forms, no recipient
    // A transmittal's boxes that its screen types and no recomputation writes: what goes with its row
    // when its last form goes, named by the question before. A mark is named when it holds one; a box a
    // row made new starts from the payer's is named only once it holds something else, as the row made
    // again starts from the same value (the W-3's box d from the payer's location code).
    struct TypedBox {
        enum class MadeFrom { Nothing, PayerLocationCode, PayerContact, PayerPhone, PayerFax, PayerEmail };
        QString column;
        QString words; // "control number", "final return mark"
        bool mark = false;
        MadeFrom madeFrom = MadeFrom::Nothing;
    };
    std::vector<TypedBox> typedBoxes {};
    bool exportable = false; // exported for electronic filing (has an Export_<key> table)
    bool onePerRecipient = false; // keeps one form per recipient (ID_CLIENT always "1")
    QString paperTitle; // what the paper form prints beside its name: "Miscellaneous Income "
    QString paperOmb; // "OMB No. 1545-0115"
    // The list window's payer choice: the screen's box whose text says a recipient is shown (the TIN
    // unless named: the W-2G's winner name), whether the focus then waits in the TIN box, and whether
    // the payer being left has its paper W-3 brought up to date from these forms.
    QString recipientShownBox;
    bool focusesTinOnPayer = false;
    bool keepsPaperW3 = false;

    // The list window's New question for a further form of the recipient shown:
    //   "Would you like to create new " CRLF questionName " tax for the SAME " roleNoun "?"
    // titled "New " questionTitle. Forms kept one per recipient, and the transmittals, ask nothing:
    // their roleNoun is empty.
    QString questionName; // the bare key ("1099MSA"), or the name for the W-2 family ("W-2G")
    QString questionTitle; // the shown name, but "1099-MSA" for the 1099-SA
    QString roleNoun; // "recipient", "employee", "winner", "borrower", "debtor" ...

    bool asksNewForSameRecipient() const { return !roleNoun.isEmpty(); }
    QString newQuestionLine() const; // "1099A tax for the SAME borrower?"; empty when none
    QString newQuestionTitle() const; // "New 1099-A"; empty when none
    // Numbers its forms per recipient (NextClientID reads its table); false for the transmittals.
    bool numbersFormsPerRecipient() const { return !transmittal && !onePerRecipient; }
    // Where the type stands in the windows and lists that name every type.
    FormListing listing;
    ExportSources exportSources;

    // --- tables -----------------------------------------------------------------------------------
    QString table; // the form table, "1099MISC" (bracket it in SQL: it may begin with a digit)
    QString switchColumn; // PERSON's column for the type; empty for transmittals
    QString printTable; // "Print99MISC"; the transmittals print from TempPrintW3, ...
    QString printSuffix; // "99MISC": Print<suffix>, TempPrint<suffix>; empty for transmittals
    PrintGroup print;
    QString stagingTable; // "y131099MISC", the import staging table; empty for transmittals
    QString stagingSheet; // the workbook sheet an import reads: "y131099MISC", "y131099SA"
    QString exportTable; // "Export_1099MISC" where exportable, else empty
    QString controlIdTaxForm; // ControlID.TaxForm of the account numbers; empty without them
    QString alignmentName; // FormAlignment.FormName of the type's printer alignment row

    // --- party columns ----------------------------------------------------------------------------
    PartyColumns party;

    // --- state lines ------------------------------------------------------------------------------
    std::vector<StateLine> stateLines;
    // A line holding a state or local amount other than zero names its state or its locality: a save and
    // an import refuse one without.
    std::vector<LocalLine> localLines;
    // Shown when a line has a state without a number or the reverse; empty: "Please enter State and
    // Payer's State No. in Box " and the state box's number.
    QString statePairMessage;
    // A line's state and number go together: leaving the number box and a save refuse a line with one
    // and not the other. False where a line may keep either alone.
    bool statePairRequired = true;
    // Leaving the number box with the pair's message puts the focus back in the line's state box.
    bool statePairFocusesState = false;

    // --- boxes and their rules ----------------------------------------------------------------------
    // Every box of the screen that holds a value of the form row, in the screen's tab order. Empty
    // until the form's record operations land.
    std::vector<Box> boxes;
    // The screen's tab order: every control Tab reaches, in order, by control name (the party block's
    // boxes by the family's names, txt_EE_SSN to txt_EE_CSZ). A box left out (the VOID mark) is
    // reached by a click only. The catalog gives it for every form of the family's screen.
    QStringList tabOrder;
    Multiplicity multiplicity;
    FinishedTest finishedTest;
    AmountRule amountRule;
    NameAndTinRules nameAndTin;
    VoidPolicy voidPolicy = VoidPolicy::DeleteVoidRow;
    // The party details a save of another form type writes into this table; false where the table
    // keeps the details it was filed with (W-2C).
    bool receivesPropagation = true;

    // --- entry: dates, code lists and the party captions -------------------------------------------
    std::vector<DateBox> dates;
    std::vector<CodeList> codeLists;
    PartyCaptions captions;
    std::vector<ScreenNote> notes;
    // The screen has a box for the recipient's second name line (suffix): only then does a save write
    // the column, in its own row, in PERSON or in any other form's row.
    bool showsName2() const { return captions.showsName2 && !party.name2.isEmpty(); }
    bool showsSuffix() const { return captions.showsSuffix && !party.suffix.isEmpty(); }
    const DateBox* findDate(const QString& column) const;
    const CodeList* findCodeList(const QString& column) const;

    const Box* findBox(const QString& column) const;
    // The columns whose boxes carry `flag`, in the order of the boxes.
    QStringList boxColumns(BoxFlag flag) const;
    // The text a print or export copy of `column` carries: stored names, addresses and free texts hold
    // double quotes for apostrophes; the copies hold the apostrophes. Other columns are copied as stored.
    QString printValue(const QString& column, const QString& text) const;
    // Whether printValue gives `column`'s text its apostrophes back. A pass over many rows asks once
    // per column and keeps the answer, rather than have printValue look at every box for every cell.
    bool restoresApostrophes(const QString& column) const;

    // --- append: the import sheet ------------------------------------------------------------------
    // The import window's entry, the template file and the sheet's columns A, B, ... in order: the
    // staging column the cell fills, the characters kept, the apostrophe rule, how the template
    // formats the column, and its heading. Staging columns no sheet column fills are not listed: the
    // import writes them empty. Empty (no entry) for the transmittals.
    vexa::wb::layouts::ImportLayout appendGroup;
    // The boxes, marks and state lines the append copies from a staged row into the form row; the
    // recipient's names, TIN, address, city line and account number go to the party columns.
    std::vector<StagedColumn> appendFormColumns;
    AppendRules appendRules;
    // The recipient is known by an SSN alone: his save, his import and the list window's left list
    // take no EIN, the screen's SSN/FID box stays on SSN, his e-file names a TIN of another shape, and
    // no save of his other forms may turn him into an EIN. The import's TIN rule says so, once.
    bool takesSsnOnly() const { return appendRules.tin.ssnOnly(); }

    // --- export: Export_<key> and the upload sheet ----------------------------------------------------
    // The upload sheet's name and the export table's columns (also the sheet's headings); no columns
    // where the form is not exported.
    vexa::wb::layouts::ExportLayout exportGroup;

    // --- 1096 -------------------------------------------------------------------------------------
    Group1096 group1096;

    // --- list: the list window's two lists ------------------------------------------------------------
    ListSpec listGroup;

    // --- copies: what the print and export rows restore ------------------------------------------------
    // Free texts beside the party columns that the form stores under the apostrophe rule and whose
    // print and export copies carry apostrophes again, where no described box (ApostropheOnSave) says
    // so: descriptions, notes, a foreign country, a blank line.
    QStringList restoredColumns;

    // --- checks: text a save needs ----------------------------------------------------------------------
    // Checked after the amount rule; the refusal puts the focus in the group's first box.
    std::vector<RequiredText> requiredTexts;
    // --- entry: boxes a save needs filled ----------------------------------------------------------------
    std::vector<RequiredBox> requiredBoxes;
    // The box clearer for another form of the recipient empties the account number too.
    bool clearsAccount = false;

    // --- save: what a save writes besides the form's row ------------------------------------------------
    // A save keeps to the form's own row, its new recipient, the recipient's switch and, when a form is
    // added, the recipient's whole address; added for a recipient held already, it brings his record (that
    // address, the middle initial and suffix it fills) to his other forms too, under the first and last
    // name he is held by. First and last names are not written back, no stored form of the type takes
    // another's record, no account number is kept and a void mark stays as typed (the W-2C, a correction
    // filed as typed).
    bool savesOwnRowOnly = false;
};

} // namespace vexa::forms
