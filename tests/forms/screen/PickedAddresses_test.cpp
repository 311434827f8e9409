// A recipient picked from the tax form list window's left list onto a new form of every type keeps his
// whole address: last year's recipients of each address type and recipients stored abroad with and
// without a postal code are shown, stored and printed with the city line the recipient window writes
// for the record his save makes, on the W-2C made from his W-2 too; the recipient window saved again
// and the form saved again with the line typed back leave it as it is. A recipient an earlier version
// stored abroad without a country is shown abroad, and his save asks for the country.
#include "StoredFormList.h"

#include "common/SharedState.h"
#include "common/morvconst.h"
#include "platform/ui/TypedLimit.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/modPrintStaging.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
namespace input = vexa::test::input;

namespace {

// One recipient and the address he is picked with.
struct Picked {
    const char* name;
    // Last year's (Recipient: its address type, city, state and ZIP columns), or else stored under the
    // payer (PERSON: his country code and name, city, province and postal code).
    bool lastYear;
    QString type, city, state, zip;
    QString line; // shown, stored and printed on each of his forms
    QString person; // his record once saved: CITY|STATE|ZIP|PROVINCE|POSTALCODE|COUNTRYCODE|COUNTRYNAME
    bool told; // last year's files name no country: the pick says so
};

std::ostream& operator<<(std::ostream& os, const Picked& p)
{
    return os << p.name;
}

const Picked picks[] = {
    { "LastYearUsa", true, u"USA"_s, u"Springfield"_s, u"IL"_s, u"62704"_s, u"Springfield, IL 62704"_s,
        u"Springfield|IL|62704||||"_s, false },
    { "LastYearCanada", true, u"Canada"_s, u"Gatineau"_s, u"Quebec"_s, u"J8X 1A1"_s,
        u"Gatineau, QC, J8X 1A1 Canada"_s, u"Gatineau|||QC|J8X 1A1|CA|Canada"_s, false },
    { "LastYearOtherWithLocale", true, u"Other"_s, u"Abidjan"_s, u"Lagunes"_s, u"01 BP 12"_s,
        u"Abidjan, Lagunes, 01 BP 12 Other Countries"_s, u"Abidjan|||Lagunes|01 BP 12|OC|Other Countries"_s,
        true },
    { "LastYearOtherWithoutLocale", true, u"Other"_s, u"Cote d'Or Town"_s, QString(), u"21000"_s,
        u"Cote d'Or Town, , 21000 Other Countries"_s, u"Cote d\"Or Town||||21000|OC|Other Countries"_s,
        true },
    { "StoredAbroad", false, u"FR|France"_s, u"Lyon"_s, u"Rhone"_s, u"69002"_s,
        u"Lyon, Rhone, 69002 France"_s, u"Lyon|||Rhone|69002|FR|France"_s, false },
    { "StoredAbroadWithoutPostalCode", false, u"FR|France"_s, u"Rodez"_s, u"Aveyron"_s, QString(),
        u"Rodez, Aveyron, France"_s, u"Rodez|||Aveyron||FR|France"_s, false },
    { "StoredInCanadaWithoutPostalCode", false, u"CA|Canada"_s, u"Kamloops"_s, u"BC"_s, QString(),
        u"Kamloops, BC, Canada"_s, u"Kamloops|||BC||CA|Canada"_s, false },
};

class PickedAddresses : public vexa::test::StoredFormList {
protected:
    // The form types whose screen fills a new form from the left list: every recipient form but the
    // W-2C, which is made from the employee's record.
    static QList<const FormDescriptor*> leftListForms()
    {
        QList<const FormDescriptor*> forms;
        for (const FormDescriptor& form : allForms())
            if (!form.transmittal && form.party.hasRecipient()
                && !form.listing.listWindow.recipientFromPerson)
                forms << &form;
        return forms;
    }

    // The recipient of `tin` as the case gives him: last year's, or the payer's without a form of the
    // type.
    void seed(const Picked& p, const FormDescriptor& form, const QString& tin, int persId)
    {
        if (p.lastYear) {
            exec(
                u"INSERT INTO Recipient (TempID, SSN, FirstName, LastName, NameLine2, AddressType, Address1, "
                "Address2, City, State, Zip) VALUES (?, ?, 'Pia', 'Picked', '', ?, '12 Rue Haute', '', ?, ?, ?)"_s,
                { persId, tin, p.type, p.city, p.state, p.zip });
            return;
        }
        insertRecipient(form, persId, tin, u"Pia"_s, u"Picked"_s, 0);
        const QStringList country = p.type.split(u'|');
        exec(
            u"UPDATE PERSON SET ADDRESS1 = '12 Rue Haute', ADDRESS2 = '', CITY = ?, STATE = '', ZIP = '', "
            "PROVINCE = ?, POSTALCODE = ?, COUNTRYCODE = ?, COUNTRYNAME = ? WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { morvconst::ApostropheToQuote(p.city), p.state, p.zip, country.value(0), country.value(1),
                persId });
    }

    // The recipient's city line box, whichever family of screens it is of.
    static QLineEdit* cityLineOf(const ::EntryScreenBase& screen)
    {
        for (const char* name : { "txt_EE_CSZ", "txtEmp_City", "txtEE_State_Zip" })
            if (QLineEdit* line = screen.box(QString::fromLatin1(name)))
                return line;
        return nullptr;
    }
    static QString printColumnOf(const FormDescriptor& form, const QString& column)
    {
        for (const auto& [printColumn, from] : form.print.renamed)
            if (from.compare(column, Qt::CaseInsensitive) == 0)
                return printColumn;
        return column;
    }

    int persIdOf(const QString& tin)
    {
        return value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { tin }).toInt();
    }
    QString person(const QString& tin)
    {
        return value(u"SELECT CITY || '|' || COALESCE(STATE, '') || '|' || COALESCE(ZIP, '') || '|' || "
                     "COALESCE(PROVINCE, '') || '|' || COALESCE(POSTALCODE, '') || '|' || "
                     "COALESCE(COUNTRYCODE, '') || '|' || COALESCE(COUNTRYNAME, '') FROM PERSON "
                     "WHERE COMPANYID = 1 AND SSN = ?"_s,
            { tin })
            .toString();
    }
    // His form's city line as stored, and as printed, by the apostrophe rule read back.
    QString stored(const FormDescriptor& form, int persId)
    {
        return morvconst::QuoteToApostrophe(
            value(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                      form.party.cityLine, form.table),
                { persId })
                .toString());
    }
    QString printed(const FormDescriptor& form, int persId)
    {
        const QString clientId = value(
            u"SELECT ID_CLIENT FROM [%1] WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(form.table), { persId })
                                     .toString();
        EXPECT_EQ(
            modPrintStaging::StageChosen(form, u"1"_s, { { QString::number(persId), clientId } }, false),
            modPrintStaging::Status::Done);
        return morvconst::QuoteToApostrophe(value(
            u"SELECT [%1] FROM [%2] WHERE [%3] = 'Picked'"_s.arg(printColumnOf(form, form.party.cityLine),
                form.printTable, printColumnOf(form, form.party.lastName)))
                                                .toString());
    }
    void save(const FormDescriptor& form)
    {
        if (form.savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        prompts.verify();
        ASSERT_TRUE(sharedState().FormSaved);
    }
    // His form stored and printed with the case's line, his record as the case gives it.
    void expectKept(const Picked& p, const FormDescriptor& form, const QString& tin)
    {
        const int persId = persIdOf(tin);
        EXPECT_EQ(stored(form, persId), p.line);
        if (!form.printTable.isEmpty()) {
            EXPECT_EQ(printed(form, persId), p.line);
        }
        EXPECT_EQ(person(tin), p.person);
    }

    // His form of the type picked in the left list (a new one) or in the right (his stored one), shown
    // with the case's line; `told`: the pick says his files name no country.
    ::EntryScreenBase* shown(
        const Picked& p, const FormDescriptor& form, const QString& tin, bool stored, bool told)
    {
        auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(form));
        if (!screen)
            return nullptr;
        if (told)
            prompts.expectMsgBox(
                u"Last year's files name no country for this recipient's address abroad"_s, vbOK);
        input::clickLine(stored ? list->lstFinishedW2 : list->lstEmployee, tin);
        prompts.verify();
        QLineEdit* line = cityLineOf(*screen);
        if (!line)
            return nullptr;
        EXPECT_EQ(line->text(), p.line);
        return screen;
    }
    // A new form of the type for him, picked in the left list, the boxes it needs typed, saved.
    void savedNew(const Picked& p, const FormDescriptor& form, const QString& tin, bool told)
    {
        ::EntryScreenBase* screen = shown(p, form, tin, false, told);
        ASSERT_TRUE(screen);
        typeFormBoxes(*screen, form);
        ASSERT_NO_FATAL_FAILURE(save(form));
        expectKept(p, form, tin);
        done();
    }

    // The recipient picked onto a new form of the type: shown, saved, printed; the recipient window
    // saved with nothing typed; his form opened again, the line typed back and saved.
    void pickOnto(const Picked& p, const FormDescriptor& form, const QString& tin)
    {
        ASSERT_NO_FATAL_FAILURE(savedNew(p, form, tin, p.told));

        frmEmployees* window = openRecipient(persIdOf(tin));
        ASSERT_TRUE(window);
        input::click(window->cmdSave);
        input::settle();
        prompts.verify();
        done();
        expectKept(p, form, tin);

        ::EntryScreenBase* screen = shown(p, form, tin, true, false);
        ASSERT_TRUE(screen);
        QLineEdit* line = cityLineOf(*screen);
        // Typed back where the box takes a line of its length (a form whose lines the e-file takes
        // shorter shows a longer one whole, and the e-file check names it).
        if (p.line.size() <= vexa::ui::typedLength(line)) {
            input::retype(line, p.line);
            input::tab();
        }
        ASSERT_NO_FATAL_FAILURE(save(form));
        expectKept(p, form, tin);
        done();
    }
};

class PickedAddress : public PickedAddresses, public ::testing::WithParamInterface<Picked> { };

TEST_P(PickedAddress, IsShownStoredAndPrintedWholeOnEveryForm)
{
    const Picked& p = GetParam();
    int row = 0;
    while (std::string(picks[row].name) != p.name)
        ++row;
    int forms = 0;
    for (const FormDescriptor* form : leftListForms()) {
        SCOPED_TRACE(form->key.toStdString());
        ++forms;
        const QString tin = u"80%1-47-%2"_s.arg(row).arg(1000 + forms);
        seed(p, *form, tin, 900 + forms);
        ASSERT_NO_FATAL_FAILURE(pickOnto(p, *form, tin));
        // The W-2C made for the employee his W-2 was saved for.
        if (form->key == u"W2"_s) {
            ASSERT_NO_FATAL_FAILURE(savedNew(p, *findForm(u"W2C"_s), tin, false));
        }
    }
    EXPECT_EQ(forms, 26);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickedAddress, ::testing::ValuesIn(picks),
    [](const ::testing::TestParamInfo<Picked>& info) { return std::string(info.param.name); });

// Last year's recipient whose TIN is typed on an empty screen is shown with the line his pick from the
// left list shows, and told of alike where his files name no country.
TEST_F(PickedAddresses, LastYearsRecipientTypedByHisTinIsShownAsHisPickShowsHim)
{
    int screens = 0;
    for (const Picked& p : picks) {
        if (!p.lastYear)
            continue;
        SCOPED_TRACE(p.name);
        for (const FormDescriptor* form : leftListForms()) {
            if (!form->captions.looksUpTypedTin)
                continue;
            SCOPED_TRACE(form->key.toStdString());
            ++screens;
            const QString digits = u"80647%1"_s.arg(1000 + screens);
            seed(p, *form, ssnShape(digits), 900 + screens);
            auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(*form));
            ASSERT_TRUE(screen);
            input::click(list->cmdNew);
            if (p.told)
                prompts.expectMsgBox(
                    u"Last year's files name no country for this recipient's address abroad"_s, vbOK);
            retypeTin(*screen, digits);
            input::tab();
            prompts.verify();
            QLineEdit* line = cityLineOf(*screen);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->text(), p.line);
            done();
        }
    }
    EXPECT_GE(screens, 4 * 25);
}

// A recipient an earlier version stored abroad in a country its list lacked (a locale and a postal
// code, no country) is picked with his address abroad, not as a US line; the save asks for the
// country in words and stores nothing, and takes the line once it names one.
TEST_F(PickedAddresses, AnAddressAbroadWithoutACountryIsAskedForItsCountry)
{
    int forms = 0;
    for (const FormDescriptor* form : leftListForms()) {
        SCOPED_TRACE(form->key.toStdString());
        ++forms;
        const QString tin = u"809-47-%1"_s.arg(1000 + forms);
        const int persId = 900 + forms;
        insertRecipient(*form, persId, tin, u"Pia"_s, u"Picked"_s, 0);
        exec(u"UPDATE PERSON SET ADDRESS1 = '4 High St', CITY = 'Lower Wendle', PROVINCE = 'Marshfield', "
             "POSTALCODE = 'MW4 2QT' WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { persId });
        auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(*form));
        ASSERT_TRUE(screen);
        input::clickLine(list->lstEmployee, tin);
        QLineEdit* line = cityLineOf(*screen);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), u"Lower Wendle, Marshfield, MW4 2QT"_s);
        typeFormBoxes(*screen, *form);
        const auto before = tables();
        prompts.expectMsgBox(
            u"\"Lower Wendle, Marshfield, MW4 2QT\" is an address abroad that names no country. "
            "Choose the country in the recipient window"_s,
            vbOK);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(QApplication::focusWidget(), line);
        expectSame(before, tables());
        input::retype(line, u"Lower Wendle, Marshfield, MW4 2QT Peru"_s);
        input::tab();
        ASSERT_NO_FATAL_FAILURE(save(*form));
        EXPECT_EQ(stored(*form, persId), u"Lower Wendle, Marshfield, MW4 2QT Peru"_s);
        EXPECT_EQ(person(tin), u"Lower Wendle|||Marshfield|MW4 2QT|PE|Peru"_s);
        done();
    }
}

} // namespace

// Pictures of a new 1099-MISC for last year's recipient in Canada, last year's recipient abroad whose
// files name no country, and a recipient stored abroad without a postal code, for a look by eye:
// VEXA_SCREENSHOTS names the folder.
TEST_F(PickedAddresses, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    const FormDescriptor& form = *findForm(u"1099MISC"_s);
    for (const int row : { 1, 2, 5 }) {
        const Picked& p = picks[row];
        const QString tin = u"807-47-%1"_s.arg(2000 + row);
        seed(p, form, tin, 950 + row);
        ::EntryScreenBase* screen = shown(p, form, tin, false, p.told);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(vexa::ui::OuterWindow(screen)->grab().save(
            QDir(out).filePath(u"picked-%1.png"_s.arg(QString::fromLatin1(p.name)))));
        done();
    }
}
