// A recipient's address typed on a form screen is whole or none, on the family's screens and the wage
// statements' alike: a street without its city line (or a city line without its street) is refused at
// every Save with the focus in the empty box and nothing written, both emptied are no address on every
// table, and a line shown as stored saves as shown. A W-2C being added brings its address to the
// employee's record; a stored one keeps to its own row. A line of commas an import left is none.
#include "app/RegisterWindows.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"
#include "platform/ui/Forms.h"
#include "printing/modPrintStaging.h"

#include "support/EntryWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
namespace input = vexa::test::input;
using vexa::test::input::clickLine;

namespace {

const QString cityLineRefusal = u"Please enter the recipient's city line, or empty"_s;
const QString streetRefusal = u"Please enter the recipient's street address, or empty"_s;
const QString employeeCityLineRefusal = u"Please enter the employee's city line, or empty"_s;
const QString employeeStreetRefusal = u"Please enter the employee's street address, or empty"_s;

class AddressWholeOrNone : public vexa::test::EntryWindowTest {
protected:
    // The form type's screen beside the list window, on the demonstration payer.
    void open(const QString& key)
    {
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(key);
        openForm(key);
        screen = qobject_cast<EntryScreenBase*>(Forms::load(form.windowName));
        ASSERT_TRUE(screen);
        showBeside(screen);
    }
    QLineEdit* box(const QString& name) { return screen->box(name); }
    // The box's text replaced as a user does: into the box, everything selected, the keys (none: the
    // box emptied). The focus stays in the box.
    void retype(const QString& name, const QString& keys)
    {
        QLineEdit* edit = box(name);
        ASSERT_TRUE(edit) << name.toStdString();
        for (QWidget* w = edit; w && w != screen; w = w->parentWidget())
            if (auto* tabs
                = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        input::enter(edit);
        input::erase();
        input::keys(keys);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    QString person(int persId)
    {
        return value(u"SELECT ADDRESS1 || '|' || ADDRESS2 || '|' || CITY || '|' || STATE || '|' || ZIP FROM "
                     "PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s,
            { persId })
            .toString();
    }
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE COMPFEDID = 1 AND %3"_s.arg(table, columns, where))
            .toString();
    }
    // Every table that holds a copy of the recipient, as it stands.
    std::vector<vexa::test::TableSnapshot> tables()
    {
        return { snapshot(u"PERSON"_s), snapshot(u"1099MISC"_s), snapshot(u"W2"_s), snapshot(u"W2C"_s),
            snapshot(u"1099INT"_s) };
    }
    void expectUnchanged(const std::vector<vexa::test::TableSnapshot>& before)
    {
        const auto now = tables();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(vexa::test::sameRows(before[i], now[i])) << before[i].table.toStdString();
    }
    // A click on Save that the save refuses with `message`: told once, the focus in `box`, nothing
    // written.
    void saveRefused(const QString& message, const QString& focusBox)
    {
        const auto before = tables();
        prompts.expectMsgBox(message, vbOK);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(focused(), box(focusBox)) << (focused() ? focused()->objectName().toStdString() : "");
        expectUnchanged(before);
    }
    // A click on Save that the save takes.
    void saveTaken()
    {
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
    }

    vexa::test::TestPrompts prompts;
    QPointer<EntryScreenBase> screen;
};

// The 1099-MISC: the city line emptied is refused at the first Save and at the second; the street
// emptied beside a city line likewise; both emptied, he has no address on any table; a line typed back
// with its street is his again.
TEST_F(AddressWholeOrNone, TheMiscCityLineOrStreetEmptiedAloneIsRefusedOnEverySave)
{
    ASSERT_NO_FATAL_FAILURE(open(u"1099MISC"_s));
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(box(u"txt_EE_CSZ"_s)->text(), u"Rochester, IL 62563"_s);
    retype(u"txt_EE_CSZ"_s, QString());
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        saveRefused(cityLineRefusal, u"txt_EE_CSZ"_s);
    }
    // The street emptied instead, the city line as it was.
    retype(u"txt_EE_CSZ"_s, u"Rochester, IL 62563"_s);
    retype(u"txt_EE_Address"_s, QString());
    saveRefused(streetRefusal, u"txt_EE_Address"_s);
    // Both emptied: no address, on PERSON and on every form of his.
    retype(u"txt_EE_CSZ"_s, QString());
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(3), u"||||"_s);
    EXPECT_EQ(row(u"1099MISC"_s, u"R_ADDR || '|' || R_CSZ"_s, u"PERSID = 3"_s), u"|"_s);
    EXPECT_EQ(value(u"SELECT PROVINCE || COUNTRYCODE || POSTALCODE FROM PERSON WHERE COMPANYID = 1 AND "
                    "PERSID = 3"_s)
                  .toString(),
        QString());
    // A whole address typed back is his again.
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    retype(u"txt_EE_Address"_s, u"7 Elm St"_s);
    retype(u"txt_EE_CSZ"_s, u"Peoria, il 61602"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(3), u"7 Elm St||Peoria|IL|61602"_s);
    EXPECT_EQ(
        row(u"1099MISC"_s, u"R_ADDR || '|' || R_CSZ"_s, u"PERSID = 3"_s), u"7 Elm St|Peoria, IL 61602"_s);
}

// A recipient abroad is held to the same: his line emptied is refused, nothing written.
TEST_F(AddressWholeOrNone, ARecipientAbroadsEmptiedLineIsRefusedToo)
{
    exec(
        u"UPDATE PERSON SET CITY = 'Toronto', STATE = '', ZIP = '', PROVINCE = 'ON', POSTALCODE = 'M5V 2T6', "
        "COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE [1099MISC] SET R_CSZ = 'Toronto, ON, M5V 2T6 Canada' WHERE PERSID = 3"_s);
    ASSERT_NO_FATAL_FAILURE(open(u"1099MISC"_s));
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(box(u"txt_EE_CSZ"_s)->text(), u"Toronto, ON, M5V 2T6 Canada"_s);
    retype(u"txt_EE_CSZ"_s, QString());
    saveRefused(cityLineRefusal, u"txt_EE_CSZ"_s);
    saveRefused(cityLineRefusal, u"txt_EE_CSZ"_s);
}

// A form an earlier build left with a street and no city line saves as shown while neither is typed.
TEST_F(AddressWholeOrNone, AStoredStreetWithoutItsLineSavesAsShown)
{
    exec(u"UPDATE [1099MISC] SET R_CSZ = '' WHERE PERSID = 3"_s);
    ASSERT_NO_FATAL_FAILURE(open(u"1099MISC"_s));
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(box(u"txt_EE_CSZ"_s)->text(), QString());
    retype(screen->descriptor().findBox(u"NONEE_COM"_s)->control, u"9000"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(row(u"1099MISC"_s, u"R_ADDR || '|' || R_CSZ || '|' || NONEE_COM"_s, u"PERSID = 3"_s),
        u"640 Demo Street||9000.00"_s);
    EXPECT_EQ(person(3), u"640 Demo Street||Rochester|IL|62563"_s);
}

// The W-2: the city line emptied warns once as it is left (the click on Save it was left by is used
// up); the Save after it is refused, and so is the next; both lines emptied, he has no address.
TEST_F(AddressWholeOrNone, TheW2sEmptiedCityLineIsRefusedByTheSecondSaveAndTheThird)
{
    ASSERT_NO_FATAL_FAILURE(open(u"W2"_s));
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(box(u"txtEmp_City"_s)->text(), u"Springfield, IL 62702"_s);
    retype(u"txtEmp_City"_s, QString());
    const auto before = tables();
    prompts.expectMsgBox(u"Please enter a valid City, State, and ZIP code.\r\n"_s, vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_EQ(focused(), box(u"txtEmp_City"_s));
    expectUnchanged(before);
    for (int click = 2; click <= 3; ++click) {
        SCOPED_TRACE(click);
        saveRefused(employeeCityLineRefusal, u"txtEmp_City"_s);
    }
    // The street emptied too: no address, here and on his other forms.
    retype(u"txtEmp_Address1"_s, QString());
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(1), u"||||"_s);
    EXPECT_EQ(row(u"W2"_s, u"EE_ADDR1 || '|' || EE_ADDR2 || '|' || EMP_CITY"_s, u"PERSID = 1"_s), u"||"_s);
}

// A W-2C added for an employee the payer holds brings its address, street and city line together, to
// his record and his other forms, whether it is the first one (picked, its row made by its save) or a
// further one, which opens with his record's address: a street retyped alone goes with the city line
// he has now, never an earlier W-2C's. A stored W-2C saved again writes its own row only.
TEST_F(AddressWholeOrNone, AW2CBeingAddedBringsItsAddressToTheEmployeesRecord)
{
    ASSERT_NO_FATAL_FAILURE(open(u"W2C"_s));
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(box(u"txtEE_State_Zip"_s)->text(), u"Springfield, IL 62702"_s);
    ASSERT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 0) << "no row before its save";
    retype(u"txtEE_Address"_s, u"9 Corn Ave"_s);
    retype(u"txtEE_State_Zip"_s, u"Peoria, IL 61603"_s);
    retype(u"txt_1b"_s, u"46850"_s);
    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(1), u"9 Corn Ave||Peoria|IL|61603"_s);
    EXPECT_EQ(
        row(u"W2"_s, u"EE_ADDR1 || '|' || EMP_CITY"_s, u"PERSID = 1"_s), u"9 Corn Ave|Peoria, IL 61603"_s);
    EXPECT_EQ(row(u"W2C"_s, u"EE_ADDR1 || '|' || EE_CSZ"_s, u"PERSID = 1 AND ID_CLIENT = '1'"_s),
        u"9 Corn Ave|Peoria, IL 61603"_s);

    // Stored now: saved again with another address, it keeps to its own row.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    retype(u"txtEE_Address"_s, u"1 Old Rd"_s);
    retype(u"txtEE_State_Zip"_s, u"Decatur, IL 62521"_s);
    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(1), u"9 Corn Ave||Peoria|IL|61603"_s);
    EXPECT_EQ(row(u"W2C"_s, u"EE_ADDR1 || '|' || EE_CSZ"_s, u"PERSID = 1 AND ID_CLIENT = '1'"_s),
        u"1 Old Rd|Decatur, IL 62521"_s);
    // A further W-2C, from the stored one that reports the old address: it opens with his record's.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    ASSERT_EQ(box(u"txtEE_State_Zip"_s)->text(), u"Decatur, IL 62521"_s);
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    EXPECT_EQ(box(u"txtEE_Address"_s)->text(), u"9 Corn Ave"_s);
    EXPECT_EQ(box(u"txtEE_State_Zip"_s)->text(), u"Peoria, IL 61603"_s);
    // Only the street retyped: his city line stays the one he has.
    retype(u"txtEE_Address"_s, u"12 New St"_s);
    retype(u"txt_2b"_s, u"10"_s);
    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbNo, u"W2C completed"_s);
    input::click(list->cmdSave);
    ASSERT_TRUE(sharedState().FormSaved || count(u"W2C"_s, u"PERSID = 1 AND ID_CLIENT = '2'"_s) == 1);
    EXPECT_EQ(person(1), u"12 New St||Peoria|IL|61603"_s);
    EXPECT_EQ(
        row(u"W2"_s, u"EE_ADDR1 || '|' || EMP_CITY"_s, u"PERSID = 1"_s), u"12 New St|Peoria, IL 61603"_s);
    EXPECT_EQ(row(u"W2C"_s, u"EE_ADDR1 || '|' || EE_CSZ"_s, u"PERSID = 1 AND ID_CLIENT = '2'"_s),
        u"12 New St|Peoria, IL 61603"_s);
    // The earlier W-2C reports what it was saved with.
    EXPECT_EQ(row(u"W2C"_s, u"EE_ADDR1 || '|' || EE_CSZ"_s, u"PERSID = 1 AND ID_CLIENT = '1'"_s),
        u"1 Old Rd|Decatur, IL 62521"_s);
    // A stored W-2C's city line emptied beside its street is refused, as on every screen.
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    retype(u"txtEE_State_Zip"_s, QString());
    saveRefused(employeeCityLineRefusal, u"txtEE_State_Zip"_s);
}

// A W-2C is being added until its first Save, whichever screen made its row (an earlier version made
// it as he was picked): picked, the windows closed and reopened, and picked again, it still brings its
// address to the employee's record. Saved once, a second window's save of another address keeps to its
// own row.
TEST_F(AddressWholeOrNone, AW2CMadeByAnEarlierWindowIsBeingAddedUntilItsFirstSave)
{
    const auto reopen = [&] {
        input::click(list->cmdClose);
        input::settle();
        ASSERT_FALSE(screen);
        ASSERT_NO_FATAL_FAILURE(loadList());
        ASSERT_NO_FATAL_FAILURE(open(u"W2C"_s));
    };
    // His row as that pick made it: the payer and the employee, no year, no amount.
    exec(u"INSERT INTO W2C (COMPFEDID, PERSID, ID_CLIENT, E_FEDIDNO, E_NAME, EE_SSN, EE_FNAME, EE_MNAME, "
         "EE_LNAME, EE_ADDR1, EE_CSZ) VALUES (1, 1, '1', '04-5550117', 'Demo Cabinet Works Inc', "
         "'801-24-0101', 'Avery', 'L', 'Hollister', '18 Invented Court', 'Springfield, IL 62702')"_s);
    ASSERT_NO_FATAL_FAILURE(open(u"W2C"_s));
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 1) << "his row shown, no second one";
    ASSERT_NO_FATAL_FAILURE(reopen());
    clickLine(list->lstEmployee, u"Hollister"_s);
    ASSERT_EQ(count(u"W2C"_s, u"COMPFEDID = 1 AND PERSID = 1"_s), 1) << "his row shown, no second one";
    retype(u"txtAYear"_s, u"2012"_s);
    retype(u"txtEE_Address"_s, u"9 Corn Ave"_s);
    retype(u"txtEE_State_Zip"_s, u"Peoria, IL 61603"_s);
    retype(u"txt_1b"_s, u"46850"_s);
    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(1), u"9 Corn Ave||Peoria|IL|61603"_s);
    EXPECT_EQ(
        row(u"W2"_s, u"EE_ADDR1 || '|' || EMP_CITY"_s, u"PERSID = 1"_s), u"9 Corn Ave|Peoria, IL 61603"_s);

    // Saved: in a window opened after it, another address stays on the W-2C.
    ASSERT_NO_FATAL_FAILURE(reopen());
    clickLine(list->lstFinishedW2, u"Hollister"_s);
    retype(u"txtEE_Address"_s, u"1 Old Rd"_s);
    retype(u"txtEE_State_Zip"_s, u"Decatur, IL 62521"_s);
    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(person(1), u"9 Corn Ave||Peoria|IL|61603"_s);
    EXPECT_EQ(
        row(u"W2"_s, u"EE_ADDR1 || '|' || EMP_CITY"_s, u"PERSID = 1"_s), u"9 Corn Ave|Peoria, IL 61603"_s);
    EXPECT_EQ(row(u"W2C"_s, u"EE_ADDR1 || '|' || EE_CSZ"_s, u"PERSID = 1 AND ID_CLIENT = '1'"_s),
        u"1 Old Rd|Decatur, IL 62521"_s);
}

// The 1099-LTC insured's address goes through the address readers: a part of one is refused naming the
// parts it lacks, a city the recipient's city line refuses, a state or ZIP code of no known shape are
// refused, a whole one is stored as read; one an earlier build stored in part saves as shown.
TEST_F(AddressWholeOrNone, TheInsuredsAddressIsReadWholeOrNone)
{
    exec(u"INSERT INTO [1099LTC] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, PA_NAME, PA_ADDRLN1, PA_CSZ, "
         u"PO_SSN, "
         "PO_FNAME, PO_LNAME, PO_ADDR, PO_CSZ, GROSS_LTC, TXTDATE, FINISHED, INS_SSN, INS_NAME, INS_CITY) "
         "VALUES (1, 3, '1', '04-5550117', 'Demo Cabinet Works Inc', '4100 Sample Mill Road', "
         "'Springfield, IL 62704', '803-45-0303', 'Tobias', 'Wendleton', '640 Demo Street', "
         "'Rochester, IL 62563', '100.00', '01/15/2013', -1, '803-45-0303', 'Tobias Wendleton', 'Ames')"_s);
    exec(u"UPDATE PERSON SET [1099LTC] = -1 WHERE COMPANYID = 1 AND PERSID = 3"_s);
    ASSERT_NO_FATAL_FAILURE(open(u"1099LTC"_s));
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    ASSERT_EQ(box(u"txtINS_City"_s)->text(), u"Ames"_s);
    // Stored so, and nothing of it typed: saved as shown.
    const QString box1 = screen->descriptor().findBox(u"GROSS_LTC"_s)->control;
    retype(box1, u"200"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(row(u"1099LTC"_s, u"COALESCE(INS_ADDR, '') || '|' || INS_CITY"_s, u"PERSID = 3"_s), u"|Ames"_s);

    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    retype(u"txtINS_State"_s, u"il"_s);
    input::tab();
    saveRefused(
        u"Please enter the insured's address whole, or leave all of it empty. Missing: Street address, "
        "ZIP code."_s,
        u"txtINS_Address"_s);
    retype(u"txtINS_Address"_s, u"5 Oak Ln"_s);
    retype(u"txtINS_Zip"_s, u"5001"_s);
    prompts.expectMsgBox(u"Please enter a ZIP code of five digits"_s, vbOK);
    input::tab();
    prompts.verify();
    EXPECT_EQ(focused(), box(u"txtINS_Zip"_s));
    saveRefused(u"Please enter a ZIP code of five digits"_s, u"txtINS_Zip"_s);
    retype(u"txtINS_Zip"_s, u"50010"_s);
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(row(u"1099LTC"_s, u"INS_ADDR || '|' || INS_CITY || '|' || INS_STATE || '|' || INS_ZIP"_s,
                  u"PERSID = 3"_s),
        u"5 Oak Ln|Ames|IL|50010"_s);

    // A city holding a comma, as the recipient's city line refuses it: told as the box is left, and
    // at Save, in words that ask for the city alone (a whole city line, as a recipient's box takes it,
    // is refused alike); mended as they ask, stored.
    const QString city = u"Please enter the insured's city alone, without a comma, as \"Springfield\": the "
                         "state and the ZIP code go in the boxes beside it."_s;
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    for (const QString& typed : { u"Ames, North"_s, u"Ames, IL 50010"_s }) {
        retype(u"txtINS_City"_s, typed);
        prompts.expectMsgBox(city, vbOK, u"Invalid City"_s);
        input::tab();
        prompts.verify();
        EXPECT_EQ(focused(), box(u"txtINS_City"_s)) << typed.toStdString();
    }
    saveRefused(city, u"txtINS_City"_s);
    retype(u"txtINS_City"_s, u" North Ames "_s);
    input::tab();
    ASSERT_NO_FATAL_FAILURE(saveTaken());
    EXPECT_EQ(row(u"1099LTC"_s, u"INS_ADDR || '|' || INS_CITY || '|' || INS_STATE || '|' || INS_ZIP"_s,
                  u"PERSID = 3"_s),
        u"5 Oak Ln|North Ames|IL|50010"_s);
}

// A city line of commas an import left for a recipient without an address is none: shown empty,
// printed empty.
TEST_F(AddressWholeOrNone, ALineOfACommaIsShownAndPrintedAsNone)
{
    exec(
        u"UPDATE PERSON SET ADDRESS1 = '', CITY = '', STATE = '', ZIP = '' WHERE COMPANYID = 1 AND PERSID = 3"_s);
    exec(u"UPDATE [1099MISC] SET R_ADDR = '', R_CSZ = ',' WHERE PERSID = 3"_s);
    ASSERT_NO_FATAL_FAILURE(open(u"1099MISC"_s));
    clickLine(list->lstFinishedW2, u"Wendleton"_s);
    EXPECT_EQ(box(u"txt_EE_CSZ"_s)->text(), QString());
    const vexa::forms::FormDescriptor& misc = *vexa::forms::findForm(u"1099MISC"_s);
    ASSERT_EQ(modPrintStaging::StageChosen(
                  misc, u"1"_s, QList<modPrintStaging::PrintKey> { { u"3"_s, u"1"_s } }, false),
        modPrintStaging::Status::Done);
    EXPECT_EQ(value(u"SELECT R_CSZ FROM [%1] WHERE R_LNAME = 'Wendleton'"_s.arg(misc.printTable)).toString(),
        QString());
}

} // namespace
