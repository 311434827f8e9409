// A recipient's address and name lines as the form imports take them from a workbook, run as a new user
// runs them on the demonstration payers: one address per recipient over the rows of a workbook, no city
// line without an address, the lines the e-file takes shorter, a third party's address, the texts kept
// by the apostrophe rule as their prints and e-file rows give them back, and what the import tells of a
// row it changes or refuses.
#include "FormImportSession.h"
#include "FormRows.h"
#include "support/ImportWorkbook.h"

#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "printing/modPrintStaging.h"

using namespace Qt::StringLiterals;
using vexa::forms::ImportContext;
using vexa::forms::ImportMode;
using vexa::test::SheetRow;

namespace {

class ImportAddresses : public vexa::test::FormImportSession {
protected:
    // Writes `rows` into a workbook of `key`'s template and imports them for payer 1 (Add).
    ImportContext import(const QString& key, const QList<SheetRow>& rows, const QString& year = {})
    {
        return importSheet(key, key, ImportMode::Add, rows, year);
    }
    // The notes of a TIN's rows in the payer's error list, sorted.
    QStringList notes(const QString& fileType, const QString& tin)
    {
        QStringList listed
            = rows(u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = ? AND SSN = ?"_s,
                { fileType, tin });
        listed.sort();
        return listed;
    }
    QStringList person(const QString& tin)
    {
        return rows(
            u"SELECT ADDRESS1, ADDRESS2, CITY, STATE, ZIP FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s,
            { tin });
    }
    QStringList miscLines(const QString& tin)
    {
        return rows(u"SELECT ID_CLIENT, R_ADDR, R_CSZ, NONEE_COM FROM [1099MISC] WHERE COMPFEDID = 1 AND "
                    "R_SSN = ? ORDER BY ID_CLIENT"_s,
            { tin });
    }
};

SheetRow miscRow(const QString& tin, const QString& first, const QString& last, double box7,
    const QList<std::pair<QString, QVariant>>& address = {})
{
    return SheetRow { { u"TIN"_s, tin }, { u"FIRSTNAME"_s, first }, { u"LASTNAME"_s, last },
        { u"BOX7"_s, box7 } }
    + address;
}

QList<std::pair<QString, QVariant>> us(
    const QString& street, const QString& city, const QString& state, const QString& zip)
{
    return { { u"ADDR_LN1"_s, street }, { u"CITY"_s, city }, { u"STATE"_s, state }, { u"ZIP"_s, zip } };
}

// The first whole address among a recipient's rows is his, new or held: a row without one takes it, a
// row giving it again (read by the readers: "il" is IL, its ZIP+4) takes it whole with the longer ZIP
// code, and a row giving another is refused with a note while the other rows of his are imported.
TEST_F(ImportAddresses, OneAddressPerRecipientOverTheRowsOfAWorkbook)
{
    const QString nora = u"807-11-0001"_s;
    const QString tobias = u"803-45-0303"_s; // held by the payer, at 640 Demo Street
    const ImportContext c = import(u"1099MISC"_s,
        {
            miscRow(nora, u"Nora"_s, u"Pell"_s, 100.0),
            miscRow(nora, u"Nora"_s, u"Pell"_s, 200.0, us(u"5 Elm St"_s, u"Peoria"_s, u"il"_s, u"61602"_s)),
            miscRow(
                nora, u"Nora"_s, u"Pell"_s, 300.0, us(u"5 ELM ST"_s, u"Peoria"_s, u"IL"_s, u"61602-1234"_s)),
            miscRow(nora, u"Nora"_s, u"Pell"_s, 400.0, us(u"9 Oak Ave"_s, u"Peoria"_s, u"IL"_s, u"61603"_s)),
            miscRow(
                nora, u"Nora"_s, u"Pell"_s, 500.0, us(u"5 Elm St"_s, u"Peoria"_s, u"IL"_s, u"61602-9999"_s)),
            miscRow(tobias, u"Tobias"_s, u"Wendleton"_s, 50.0),
            miscRow(tobias, u"Tobias"_s, u"Wendleton"_s, 60.0,
                us(u"77 New Demo Street"_s, u"Rochester"_s, u"IL"_s, u"62563"_s)),
        });
    EXPECT_EQ(person(nora), QStringList { u"5 Elm St||Peoria|IL|61602-1234"_s });
    EXPECT_EQ(miscLines(nora),
        (QStringList { u"1|5 Elm St|Peoria, IL 61602-1234|100.00"_s,
            u"2|5 Elm St|Peoria, IL 61602-1234|200.00"_s, u"3|5 Elm St|Peoria, IL 61602-1234|300.00"_s }));
    const QString another = u"Another address than an earlier row of this TIN"_s;
    EXPECT_EQ(notes(u"1099MISC"_s, nora).count(another), 2);
    // The held recipient's record takes the address of his second row, and so do all of his forms.
    EXPECT_EQ(person(tobias), QStringList { u"77 New Demo Street||Rochester|IL|62563"_s });
    EXPECT_EQ(miscLines(tobias).size(), 3);
    for (const QString& form : miscLines(tobias))
        EXPECT_TRUE(form.contains(u"|77 New Demo Street|Rochester, IL 62563|"_s)) << form.toStdString();
    EXPECT_TRUE(notes(u"1099MISC"_s, tobias).isEmpty());
    // Two rows refused, each counted once.
    EXPECT_EQ(c.counts.errors, 2);
    EXPECT_EQ(c.counts.appended, 5);
}

// A locale abroad is stored by the apostrophe rule whether the row adds a recipient or gives a held one
// his new address, as the recipient window's save stores it (so that the window shows it as typed and an
// unchanged Save keeps it), and his forms' city lines keep it so.
TEST_F(ImportAddresses, ALocaleAbroadIsStoredByTheApostropheRuleForNewAndHeldRecipients)
{
    const QString nora = u"807-11-0001"_s;
    const QString tobias = u"803-45-0303"_s; // held by the payer, at 640 Demo Street
    const QList<std::pair<QString, QVariant>> aosta { { u"ADDR_LN1"_s, u"Via Roma 2"_s },
        { u"CITY"_s, u"Sant'Orso"_s }, { u"PROVINCE"_s, u"Valle d'Aosta"_s }, { u"POSTALCODE"_s, u"11100"_s },
        { u"COUNTRYCODE"_s, u"it"_s } };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "given" : "given again");
        const ImportContext c = import(u"1099MISC"_s,
            { miscRow(nora, u"Nora"_s, u"Pell"_s, 100.0, aosta),
                miscRow(tobias, u"Tobias"_s, u"Wendleton"_s, 50.0, aosta) });
        EXPECT_EQ(c.counts.errors, 0);
        for (const QString& tin : { nora, tobias }) {
            SCOPED_TRACE(tin.toStdString());
            EXPECT_EQ(
                rows(u"SELECT CITY, STATE, ZIP, PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON "
                     "WHERE COMPANYID = 1 AND SSN = ?"_s,
                    { tin }),
                QStringList { u"Sant\"Orso|||Valle d\"Aosta|11100|IT|Italy"_s });
            for (const QString& form : miscLines(tin))
                EXPECT_TRUE(form.contains(u"|Sant\"Orso, Valle d\"Aosta, 11100 Italy|"_s))
                    << form.toStdString();
        }
    }
}

// The W-2C import keeps the same rule: no stored W-2C holds an address its row did not give, and the
// employee's record takes the one his rows give.
TEST_F(ImportAddresses, TheCorrectionImportKeepsOneAddressPerEmployee)
{
    const auto hollister = [](double box1, const QList<std::pair<QString, QVariant>>& address) {
        return SheetRow { { u"CORR_SSN"_s, u"801-24-0101"_s }, { u"FIRSTNAME"_s, u"Avery"_s },
            { u"LASTNAME"_s, u"Hollister"_s }, { u"PRE_BOX1"_s, 45000.0 }, { u"CORR_BOX1"_s, box1 } }
        + address;
    };
    const auto at = [](const QString& street, const QString& zip) {
        return QList<std::pair<QString, QVariant>> { { u"ADDRESS1"_s, street },
            { u"CITY"_s, u"Springfield"_s }, { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, zip } };
    };
    const ImportContext c = import(u"W2C"_s,
        { hollister(45100.0, {}), hollister(45200.0, at(u"1 New Road"_s, u"62704"_s)),
            hollister(45300.0, at(u"18 Invented Court"_s, u"62702"_s)) },
        u"2013"_s);
    EXPECT_EQ(
        rows(
            u"SELECT ID_CLIENT, EE_ADDR1, EE_CSZ, CORR_WAGE FROM W2C WHERE COMPFEDID = 1 ORDER BY ID_CLIENT"_s),
        (QStringList { u"1|1 New Road|Springfield, IL 62704|45100.00"_s,
            u"2|1 New Road|Springfield, IL 62704|45200.00"_s }));
    EXPECT_EQ(person(u"801-24-0101"_s), QStringList { u"1 New Road||Springfield|IL|62704"_s });
    EXPECT_TRUE(
        notes(u"W2C"_s, u"801-24-0101"_s).contains(u"Another address than an earlier row of this SSN"_s));
    EXPECT_EQ(c.counts.errors, 1);
}

// A recipient imported without an address has no city line on his forms: an empty one, not ",".
TEST_F(ImportAddresses, ARecipientWithoutAnAddressHasAnEmptyCityLine)
{
    import(u"1099MISC"_s, { miscRow(u"807-11-0002"_s, u"Ida"_s, u"Lone"_s, 75.0) });
    EXPECT_EQ(miscLines(u"807-11-0002"_s), QStringList { u"1|||75.00"_s });
}

// A form of one street line keeps the recipient's first line alone where he gives no second, and both
// joined by a blank where he does.
TEST_F(ImportAddresses, OneStreetLineJoinsTheSecondLineOnlyWhereItIsGiven)
{
    auto street = us(u"12 Oak St"_s, u"Springfield"_s, u"IL"_s, u"62704"_s);
    auto second = street;
    second << std::pair<QString, QVariant> { u"ADDR_LN2"_s, u"Apt 4"_s };
    import(u"1099MISC"_s,
        { miscRow(u"807-11-0003"_s, u"Ann"_s, u"One"_s, 10.0, street),
            miscRow(u"807-11-0004"_s, u"Bo"_s, u"Two"_s, 20.0, second) });
    EXPECT_EQ(miscLines(u"807-11-0003"_s), QStringList { u"1|12 Oak St|Springfield, IL 62704|10.00"_s });
    EXPECT_EQ(
        miscLines(u"807-11-0004"_s), QStringList { u"1|12 Oak St Apt 4|Springfield, IL 62704|20.00"_s });
}

// A character no name or street line keeps is left out with a note on the row, which is imported; the
// count line's errors count refused rows only, once each whatever their notes.
TEST_F(ImportAddresses, ACharacterLeftOutIsToldAndTheErrorsCountRefusedRows)
{
    const ImportContext c = import(u"1099MISC"_s,
        {
            miscRow(u"807-11-0003"_s, u"Ann"_s, u"O(Dell)"_s, 10.0,
                us(u"12_Main St"_s, u"Peoria"_s, u"IL"_s, u"61602"_s)),
            // Refused twice over: a number cell that lost its leading zero and a state of no shape.
            miscRow(u"807-11-0004"_s, u"Bo"_s, u"Zed"_s, 20.0,
                us(u"1 Elm St"_s, u"Boston"_s, u"Mass"_s, u"2134"_s)),
        });
    EXPECT_EQ(miscLines(u"807-11-0003"_s), QStringList { u"1|12Main St|Peoria, IL 61602|10.00"_s });
    EXPECT_EQ(rows(u"SELECT LNAME FROM PERSON WHERE SSN = '807-11-0003'"_s), QStringList { u"ODell"_s });
    EXPECT_EQ(notes(u"1099MISC"_s, u"807-11-0003"_s),
        (QStringList {
            u"Left out \"(\", \")\": Last Name"_s, u"Left out \"_\": Address Line 1 (Street)"_s }));
    EXPECT_EQ(notes(u"1099MISC"_s, u"807-11-0004"_s),
        (QStringList { u"Not a ZIP code: ZIP Code (a ZIP needs 5 digits or ZIP+4, and a number cell drops a "
                       "leading 0: type it as text)"_s,
            u"Not a state code: State"_s }));
    EXPECT_EQ(c.counts.original, 2);
    EXPECT_EQ(c.counts.errors, 1);
    EXPECT_EQ(c.counts.listed, 4);
    EXPECT_EQ(c.counts.appended, 1);
}

// A whole address typed into the first address cell is refused with a note saying where its parts go;
// the template's heading does not ask for one.
TEST_F(ImportAddresses, AWholeAddressInTheStreetCellIsRefusedWithTheWayOut)
{
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        for (const auto& column : form.appendGroup.columns)
            EXPECT_FALSE(QString::fromUtf8(column.heading).contains(u"Full Address"_s, Qt::CaseInsensitive))
                << form.key.toStdString();
    import(u"1099MISC"_s,
        { miscRow(u"807-11-0005"_s, u"Cy"_s, u"Roe"_s, 10.0,
              { { u"ADDR_LN1"_s,
                  u"4 Elm St, Peoria, IL 61602"_s } }),
            // A comma in a street of a whole address is the street's.
            miscRow(u"807-11-0006"_s, u"Di"_s, u"Roe"_s, 10.0,
                us(u"4 Elm St, Apt 2"_s, u"Peoria"_s, u"IL"_s, u"61602"_s)) });
    EXPECT_EQ(notes(u"1099MISC"_s, u"807-11-0005"_s),
        QStringList {
            u"Whole address in one cell: Address Line 1 (Street) (put the city, state and ZIP code in "
            "their own columns)"_s });
    EXPECT_EQ(miscLines(u"807-11-0006"_s), QStringList { u"1|4 Elm St, Apt 2|Peoria, IL 61602|10.00"_s });
}

// A family workbook whose record count leaves a form out says so; the W-2's import reads every row.
TEST_F(ImportAddresses, AFormBelowTheRecordCountIsNamed)
{
    const QString workbook = filePath(u"misc.xlsx"_s);
    vexa::test::writeImportWorkbook(workbook, *vexa::forms::findForm(u"1099MISC"_s),
        { miscRow(u"807-11-0007"_s, u"Ed"_s, u"Ray"_s, 10.0), {},
            miscRow(u"807-11-0008"_s, u"Flo"_s, u"Ray"_s, 10.0) });
    ImportContext c = payer(1, ImportMode::Add, workbook, 2);
    ASSERT_TRUE(run(u"1099MISC"_s, c).done());
    EXPECT_EQ(c.notices, QStringList { vexa::forms::FormAppend::rowsLeftOutNotice(1, 2) });
    EXPECT_TRUE(c.notices.value(0).contains(u"1 more form below the 2 rows"_s))
        << c.notices.value(0).toStdString();
    EXPECT_EQ(c.counts.appended, 1);

    ImportContext all = payer(1, ImportMode::Overwrite, workbook, 3);
    ASSERT_TRUE(run(u"1099MISC"_s, all).done());
    EXPECT_TRUE(all.notices.isEmpty());
    EXPECT_EQ(all.counts.appended, 2);
}

// Where the e-file takes the recipient's lines shorter than the import composes them, a row whose street
// (its second line joined) or city line is longer is refused, naming its cells and the limit; one that
// fits is imported. Every form with such a limit, by its catalog.
TEST_F(ImportAddresses, ALineTheEfileTakesShorterIsRefusedOnImport)
{
    int forms = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        const int most = form.captions.recipientLineLength;
        if (most <= 0 || form.appendFormColumns.empty())
            continue;
        ++forms;
        SCOPED_TRACE(form.key.toStdString());
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        const auto heading = [&](const QString& column) {
            for (const auto& c : form.appendGroup.columns)
                if (column == QString::fromUtf8(c.name))
                    return QString::fromUtf8(c.heading);
            return QString();
        };
        const auto row = [&](const QString& tin, const QString& street, const QString& street2,
                             const QString& city, const QString& name2 = {}) {
            return SheetRow { { u"TIN"_s, tin }, { rc.firstName, u"Gus"_s }, { rc.lastName, u"Long"_s },
                { rc.name2, name2 }, { rc.address1, street }, { rc.address2, street2 }, { rc.city, city },
                { rc.state, u"IL"_s }, { rc.zip, u"61602-1234"_s } };
        };
        // "Saint-Jean-sur-Richelieu-les-Grands-Bois, IL 61602-1234": 56 characters.
        import(form.key,
            { row(u"807-12-0001"_s, u"12 Main St"_s, {}, u"Saint-Jean-sur-Richelieu-les-Grands-Bois"_s,
                  QString(most + 1, u'N')),
                row(u"807-12-0002"_s, u"1200 North Long Avenue"_s, u"Building 7, Suite 1200"_s, u"Peoria"_s),
                row(u"807-12-0003"_s, QString(most, u'S'), {}, QString(most - 17, u'C'),
                    QString(most, u'N')) });
        const auto limit = QString::number(most);
        const QStringList city = notes(form.key, u"807-12-0001"_s);
        EXPECT_TRUE(city.contains(
            u"Too long: %1, %2, %3 (the e-file takes a city line \"City, ST ZIP\" of at most "
            "%4 characters)"_s.arg(heading(rc.city), heading(rc.state), heading(rc.zip), limit)))
            << city.join(u"; "_s).toStdString();
        EXPECT_TRUE(city.contains(
            u"Too long: %1 (the e-file takes a second name line of at most %2 characters)"_s.arg(
                heading(rc.name2), limit)))
            << city.join(u"; "_s).toStdString();
        const QStringList street = notes(form.key, u"807-12-0002"_s);
        EXPECT_TRUE(
            street.contains(u"Too long: %1, %2 (the e-file takes a street of at most %3 characters, its "
                            "second line joined)"_s.arg(heading(rc.address1), heading(rc.address2), limit)))
            << street.join(u"; "_s).toStdString();
        for (const QString& note : notes(form.key, u"807-12-0003"_s))
            EXPECT_FALSE(note.startsWith(u"Too long"_s)) << note.toStdString();
    }
    EXPECT_GE(forms, 2);
}

// A third party's address (the 1099-LTC insured's) goes through the recipient's readers: its state by
// the state reader, its ZIP code by the ZIP reader, its city as the screen's City box reads it, given
// whole or not at all.
TEST_F(ImportAddresses, TheInsuredsAddressIsReadAsTheRecipients)
{
    static constexpr const char16_t* cityAlone
        = u"Not a city: Insured's city or town (enter the city alone, without a comma, as \"Springfield\": "
          "the state and the ZIP code go in their own columns)";
    const struct {
        const char16_t *street, *city, *state, *zip;
        const char16_t* note; // none: imported, as `stored`
        const char16_t* stored;
    } cases[] = {
        { u"2 Oak Ln", u"Peoria", u"il", u"61602", nullptr, u"2 Oak Ln|Peoria|IL|61602" },
        { u"", u"", u"", u"", nullptr, u"|||" },
        { u"2 Oak Ln", u"Peoria", u"IL", u"6160",
            u"Not a ZIP code: Insured's ZIP code (a ZIP needs 5 digits or "
            "ZIP+4, and a number cell drops a leading 0: type it as text)",
            nullptr },
        { u"2 Oak Ln", u"Peoria", u"Illinois", u"61602", u"Not a state code: Insured's state code", nullptr },
        { u"", u"Peoria", u"", u"",
            u"Missing address part: Insured's street address, Insured's state code, "
            "Insured's ZIP code",
            nullptr },
        { u"", u"", u"IL", u"61602",
            u"Missing address part: Insured's street address, Insured's city or town", nullptr },
        // The city cell holds the city alone, as the screen's City box does: a comma in it, a whole
        // city line among them, is refused in the words that box uses.
        { u"2 Oak Ln", u"Peoria, North", u"IL", u"61602", cityAlone, nullptr },
        { u"2 Oak Ln", u"Peoria, IL 61602", u"IL", u"61602", cityAlone, nullptr },
        { u"2 Oak Ln", u" North Peoria ", u"IL", u"61602", nullptr, u"2 Oak Ln|North Peoria|IL|61602" },
        { u"2 Oak Ln", u"Peoria Heights", u"IL", u"61614", nullptr, u"2 Oak Ln|Peoria Heights|IL|61614" },
    };
    QList<SheetRow> sheet;
    int n = 0;
    for (const auto& c : cases)
        sheet << SheetRow { { u"TIN"_s, u"807-13-00%1"_s.arg(10 + n++) }, { u"FIRSTNAME"_s, u"Hal"_s },
            { u"LASTNAME"_s, u"Ins"_s }, { u"ADDR_LN1"_s, u"1 Elm St"_s }, { u"CITY"_s, u"Peoria"_s },
            { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"61602"_s }, { u"BOX1"_s, 100.0 },
            { u"INSURED_NUM"_s, u"807-99-0001"_s }, { u"INSURED_NAME1"_s, u"Ivy Ins"_s },
            { u"INSURED_ADDRESS"_s, QString::fromUtf16(c.street) },
            { u"INSURED_CITY"_s, QString::fromUtf16(c.city) },
            { u"INSURED_STATE"_s, QString::fromUtf16(c.state) },
            { u"INSURED_ZIP"_s, QString::fromUtf16(c.zip) }, { u"DATE_CERTIFIED"_s, u"03/01/2013"_s } };
    import(u"1099LTC"_s, sheet);
    n = 0;
    for (const auto& c : cases) {
        const QString tin = u"807-13-00%1"_s.arg(10 + n++);
        SCOPED_TRACE(tin.toStdString());
        EXPECT_EQ(
            rows(u"SELECT INS_ADDR, INS_CITY, INS_STATE, INS_ZIP FROM [1099LTC] WHERE COMPFEDID = 1 AND "
                 "PO_SSN = ?"_s,
                { tin }),
            c.stored ? QStringList { QString::fromUtf16(c.stored) } : QStringList {});
        EXPECT_EQ(
            notes(u"1099LTC"_s, tin), c.note ? QStringList { QString::fromUtf16(c.note) } : QStringList {});
    }
}

} // namespace

namespace {

// Every form import stores the text of each sheet column under the apostrophe rule (names, address
// lines, a country or possession, descriptions, a third party's lines) as its box's save stores it,
// and the form's print copy and its e-file row give it back as typed: no copy of any imported form type
// shows the storage's double quote (the 1099-OID's box 6 among them), while the stored row keeps it.
TEST_F(ImportAddresses, EveryTextKeptByTheApostropheRuleReadsAsTypedInItsCopies)
{
    int tested = 0;
    for (const auto& [text, imported] : formImports()) {
        const vexa::forms::FormDescriptor& form = *imported;
        SCOPED_TRACE(text.toStdString());
        SheetRow row = vexa::test::importableRow(form, u"807-12-0707"_s, u"O'Hare"_s, true);
        int masked = 0;
        for (const auto& c : form.appendGroup.columns) {
            if (!c.apostrophe)
                continue;
            const QString name = QString::fromUtf8(c.name);
            const QVariant typed = u"D'Arc"_s.left(c.width);
            const auto given
                = std::find_if(row.begin(), row.end(), [&](const auto& cell) { return cell.first == name; });
            if (given == row.end())
                row.append({ name, typed });
            else if (name != form.appendRules.recipient.lastName)
                given->second = typed;
            ++masked;
        }
        ASSERT_GT(masked, 0);
        // A third party's address given is given whole (the 1099-LTC insured's).
        if (!form.party.thirdParties.empty())
            row << std::pair { u"INSURED_STATE"_s, QVariant(u"IL"_s) }
                << std::pair { u"INSURED_ZIP"_s, QVariant(u"61602"_s) };
        const ImportContext context = importFresh(form, ImportMode::Overwrite, { row });
        ASSERT_EQ(context.counts.appended, 1)
            << errorList(1, form.appendRules.fileType(form.key)).join(u"; "_s).toStdString();

        // The stored form, column by column.
        QMap<QString, QVariant> stored;
        {
            std::unique_ptr<vexa::db::Recordset> rs = handle().OpenRecordset(
                u"SELECT * FROM [%1] WHERE COMPFEDID = 1"_s.arg(form.table), vexa::db::dbOpenSnapshot);
            ASSERT_FALSE(rs->Eof());
            for (int i = 0; i < rs->FieldCount(); ++i)
                stored.insert(rs->Fields(i).Name().toUpper(), rs->value(i));
        }
        QStringList storedValues;
        for (const QVariant& v : stored)
            storedValues << v.toString();
        const QString storedRow = storedValues.join(u'|');
        EXPECT_TRUE(storedRow.contains(u"O\"Hare"_s, Qt::CaseInsensitive)) << storedRow.toStdString();
        EXPECT_TRUE(storedRow.contains(u"D\"Arc"_s, Qt::CaseInsensitive)) << storedRow.toStdString();

        ASSERT_EQ(modPrintStaging::ClearPrintTable(form), modPrintStaging::Status::Done);
        ASSERT_EQ(modPrintStaging::StagePrint(form, u"1"_s,
                      { { stored.value(u"PERSID"_s).toString(), stored.value(u"ID_CLIENT"_s).toString() } }),
            modPrintStaging::Status::Done);
        const QStringList printed = rows(u"SELECT * FROM [%1]"_s.arg(form.printTable));
        ASSERT_EQ(printed.size(), 1);
        EXPECT_FALSE(printed[0].contains(u'"')) << printed[0].toStdString();
        EXPECT_TRUE(printed[0].contains(u"O'Hare"_s, Qt::CaseInsensitive)) << printed[0].toStdString();
        EXPECT_TRUE(printed[0].contains(u"D'Arc"_s, Qt::CaseInsensitive)) << printed[0].toStdString();

        if (const modEfile::ExportPlan* plan = modEfile::exportPlan(form.key)) {
            const modEfile::ExportRow filed = modEfile::stageRecord(
                *plan, [&](const QString& column) { return stored.value(column.toUpper()); });
            const QString cells = filed.values.join(u'|');
            EXPECT_FALSE(cells.contains(u'"')) << cells.toStdString();
            EXPECT_TRUE(cells.contains(u"O'Hare"_s, Qt::CaseInsensitive)) << cells.toStdString();
        }
        ++tested;
    }
    EXPECT_GE(tested, 20);
}

} // namespace
