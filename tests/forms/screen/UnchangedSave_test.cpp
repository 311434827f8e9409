// A stored form opened from the tax form list window and saved with nothing typed writes back what
// every table already holds, for every form type; and a state line whose state the user changes
// takes the payer's number for the new state, never the old state's.
#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/w2c/modW2C.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forms.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include "support/DatabaseTest.h"
#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <map>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;
namespace FR = vexa::forms::FormRecords;

namespace {

const QString ein = u"36-5550117"_s;
const QString payerName = u"Keystone Supply Co"_s;
const QString tin = u"412-55-6701"_s;

// A table's rows by rowid, each column's value as text ("<null>" for NULL).
struct Columns {
    QStringList names;
    std::map<qint64, QStringList> rows;
};

class UnchangedSave : public ListWindowTest<DatabaseTest> {
protected:
    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        RegisterWindows();
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(loadList());
    }

    static std::vector<const FormDescriptor*> recipientForms()
    {
        std::vector<const FormDescriptor*> forms;
        for (const FormDescriptor& form : allForms())
            if (!form.transmittal && form.party.hasRecipient())
                forms.push_back(&form);
        return forms;
    }

    // One payer with one recipient who has one form of every type, each saved by the program; then
    // the recipient's details as the saves of his forms leave them (a suffix and a second name line
    // among them), the payer's state numbers and the payer's W-3.
    void store()
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, Address1, Address2, Telephone, "
             "City, State, Zip, CountryCode) VALUES (1, ?, '', ?, 'Keystone Holdings', '12 Mill Rd', "
             "'Suite 4', '(312) 555-0100', 'Chicago', 'IL', '60601', '')"_s,
            { ein, payerName });
        for (const auto& [state, number] : { std::pair { u"IL"_s, u"IL-1001"_s }, { u"WI"_s, u"WI-2002"_s } })
            exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
                { ein, payerName, state, number });
        PersonRow person;
        person.companyId = 1;
        person.persId = 1;
        person.compId = ein;
        person.ssn = tin;
        person.firstName = u"Nora"_s;
        person.middleName = u"Q"_s;
        person.lastName = u"O'Hollister"_s;
        person.suffix = u"JR"_s;
        person.name2 = u"Keep Trust"_s;
        person.address1 = u"40 Elm St"_s;
        person.address2 = u"Apt 2"_s;
        person.city = u"Springfield"_s;
        person.state = u"IL"_s;
        person.zip = u"62701"_s;
        ASSERT_EQ(insertPerson(person), PersonStatus::Inserted);

        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            FR::SaveRequest r;
            r.mode = FR::SaveRequest::FurtherForm;
            r.values.key.companyId = 1;
            r.values.key.persId = 1;
            const std::pair<QString, QString> shown[] = { { p.payer.federalId, ein },
                { p.payer.name, payerName }, { p.payer.name2, u"Keystone Holdings"_s },
                { p.payer.address1, u"12 Mill Rd"_s }, { p.payer.address2, u"Suite 4"_s },
                { p.payer.cityLine, u"Chicago, IL 60601"_s }, { p.payer.phone, u"(312) 555-0100"_s },
                { p.tinColumn, tin }, { p.firstName, u"Nora"_s }, { p.middleName, u"Q"_s },
                { p.lastName, u"O'Hollister"_s }, { p.suffix, u"JR"_s }, { p.name2, u"Keep Trust"_s },
                { p.cityLine, u"Springfield, IL 62701"_s } };
            for (const auto& [column, text] : shown)
                r.values.set(column, text);
            if (p.address.size() == 2) {
                r.values.set(p.address[0], u"40 Elm St"_s);
                r.values.set(p.address[1], u"Apt 2"_s);
            } else if (!p.address.isEmpty()) {
                r.values.set(p.address.first(), u"40 Elm St Apt 2"_s);
            }
            for (const QString& column : form->boxColumns(CountsForAmount))
                if (form->findBox(column)->kind == BoxKind::Amount) {
                    r.values.set(column, u"1500.00"_s);
                    break;
                }
            for (const DateBox& date : form->dates)
                r.values.set(date.column, u"01/02/2013"_s);
            for (const RequiredText& needed : form->requiredTexts)
                r.values.set(needed.columns.value(0), u"Lathe"_s);
            for (const RequiredBox& needed : form->requiredBoxes)
                r.values.set(needed.column, u"100"_s);
            // Someone else the form names has his boxes, empty.
            for (const ThirdPartyColumns& t : p.thirdParties)
                for (const QString& c : { t.tin, t.name, t.name2, t.address, t.city, t.state, t.zip })
                    r.values.set(c, QString());
            // A distribution has its code and its taxable amount.
            if (form->findBox(u"TXT7"_s)) {
                r.values.set(u"TXT7"_s, u"7"_s);
                r.values.set(u"TXT2a"_s, u"1500.00"_s);
            }
            if (!form->stateLines.empty()) {
                r.values.set(form->stateLines.front().state, u"IL"_s);
                r.values.set(form->stateLines.front().stateId, u"IL-1001"_s);
            }
            // A correction names the year it corrects, and is saved as completed.
            if (form->findBox(u"YR_CORR"_s))
                r.values.set(u"YR_CORR"_s, u"2012"_s);
            const auto save = [&] {
                return form->savesOwnRowOnly ? vexa::forms::w2c::save(r, true)
                                             : FR::save(*form, r, rulesFor(*form));
            };
            FR::SaveResult saved = save();
            if (saved.outcome == FR::SaveOutcome::NoAmount) {
                // A form that wants its amounts together has them all.
                for (const Box& box : form->boxes)
                    if (box.kind == BoxKind::Amount)
                        r.values.set(box.column, u"1500.00"_s);
                saved = save();
            }
            ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved)
                << (saved.refusal ? saved.refusal->message.toStdString() : std::string());
        }

        // The last name joined with the suffix where a table keeps no suffix apart from it, as a
        // W-2's save sends it; the second name line wherever a table has one.
        for (const FormDescriptor* form : recipientForms()) {
            const PartyColumns& p = form->party;
            if (!form->receivesPropagation)
                continue;
            exec(
                u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form->table, p.lastName),
                { p.keepsLinesApart ? u"O\"Hollister"_s : u"O\"Hollister JR"_s });
            if (!p.name2.isEmpty())
                exec(u"UPDATE [%1] SET [%2] = 'Keep Trust' WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                    form->table, p.name2));
        }
        exec(u"UPDATE PERSON SET LNAME = 'O\"Hollister', SUFFIX = 'JR', NAME2 = 'Keep Trust', NAMELIST = ? "
             "WHERE COMPANYID = 1 AND PERSID = 1"_s,
            { nameList(tin, u"Nora"_s, u"O'Hollister"_s, u"Q"_s, u"Keep Trust"_s) });
        ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
        for (const FormDescriptor* form : recipientForms()) {
            if (mod1096::formOf1096(form->key)) {
                ASSERT_NE(mod1096::BuildTemp1096(1, form->key), mod1096::StoreResult::Failed);
            }
        }
    }

    // The tables a save may reach: the payer, the recipients, the payer's state numbers, the account
    // numbers, and every form and transmittal table.
    static QStringList watchedTables()
    {
        QStringList tables { u"PERSON"_s, u"COMPANY"_s, u"StateID"_s, u"ControlID"_s };
        for (const FormDescriptor& form : allForms())
            if (!form.table.isEmpty() && !tables.contains(form.table))
                tables << form.table;
        return tables;
    }

    Columns read(const QString& table)
    {
        Columns c;
        auto rs = handle().OpenRecordset(
            u"SELECT rowid, * FROM [%1] ORDER BY rowid"_s.arg(table), vexa::db::dbOpenSnapshot);
        for (int i = 1; i < rs->FieldCount(); ++i)
            c.names << rs->Fields(i).Name();
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 1; i < rs->FieldCount(); ++i)
                row << (rs->value(i).isNull() ? u"<null>"_s : rs->value(i).toString());
            c.rows[rs->value(0).toLongLong()] = row;
        }
        return c;
    }

    std::map<QString, Columns> readAll()
    {
        std::map<QString, Columns> all;
        for (const QString& table : watchedTables())
            all[table] = read(table);
        return all;
    }

    // What the save of `form` changed beyond its finished mark, PRINTED, the recipient's switch of
    // the type and the list's account number: one line per table and column.
    QStringList changes(const FormDescriptor& form, const std::map<QString, Columns>& before)
    {
        const auto allowed = [&](const QString& table, const QString& column) {
            const auto is
                = [&](const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; };
            if (table == form.table)
                return is(form.party.finished) || is(u"PRINTED"_s);
            return table == u"PERSON" && (is(form.switchColumn) || is(u"CONTROLID"_s));
        };
        QStringList out;
        for (const auto& [table, old] : before) {
            const Columns now = read(table);
            for (const auto& [rowid, row] : old.rows) {
                const auto it = now.rows.find(rowid);
                if (it == now.rows.end()) {
                    out << u"%1: row %2 removed"_s.arg(table).arg(rowid);
                    continue;
                }
                for (qsizetype i = 0; i < row.size(); ++i)
                    if (row[i] != it->second.value(i) && !allowed(table, old.names[i]))
                        out << u"%1.%2: \"%3\" became \"%4\""_s.arg(
                            table, old.names[i], row[i], it->second[i]);
            }
            for (const auto& [rowid, row] : now.rows)
                if (!old.rows.contains(rowid))
                    out << u"%1: row %2 added"_s.arg(table).arg(rowid);
        }
        return out;
    }

    // Tax Forms > the form type, the payer chosen and the recipient's finished form clicked.
    EntryScreen* openStored(const FormDescriptor& form)
    {
        openForm(form.key);
        const int payer = list->cboCompany->findText(payerName, Qt::MatchContains);
        input::pick(list->cboCompany, payer);
        input::clickLine(list->lstFinishedW2, u"Hollister"_s);
        QWidget* screen = Forms::loaded(form.windowName);
        // The user turns to the screen: its window is the active one.
        if (screen)
            shell.showWindow(screen);
        return dynamic_cast<EntryScreen*>(screen);
    }
    QLineEdit* boxOf(const FormDescriptor& form, const QString& control)
    {
        QWidget* screen = Forms::loaded(form.windowName);
        return screen ? screen->findChild<QLineEdit*>(control) : nullptr;
    }
    // Replaces what the box holds as a user does: the text selected by the keyboard, the keys, Tab.
    static void retype(QLineEdit* box, const QString& keys)
    {
        input::enter(box);
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        input::keys(keys);
        input::tab();
        QCoreApplication::processEvents();
    }

    TestPrompts prompts;
};

TEST_F(UnchangedSave, SavingAStoredFormWithNothingTypedChangesNoTable)
{
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        const auto before = readAll();
        EntryScreen* screen = openStored(*form);
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->shownTIN(), tin);
        sharedState().FormSaved = false;
        if (form->savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
        const QStringList changed = changes(*form, before);
        EXPECT_TRUE(changed.isEmpty()) << form->key.toStdString() << " changed:\n"
                                       << changed.join(u'\n').toStdString();
    }
}

// Changed from one state to another, a line's number is the payer's for the new state, or none; a
// number typed once the state is there stays when the state box is left again.
TEST_F(UnchangedSave, AChangedStateTakesThePayersNumberForItOrNone)
{
    for (const FormDescriptor* form : recipientForms()) {
        if (form->stateLines.empty())
            continue;
        SCOPED_TRACE(form->key.toStdString());
        ASSERT_TRUE(openStored(*form));
        const StateLine& line = form->stateLines.front();
        QLineEdit* state = boxOf(*form, line.stateControl);
        QLineEdit* number = boxOf(*form, line.stateIdControl);
        ASSERT_TRUE(state && number);
        ASSERT_EQ(number->text(), u"IL-1001"_s);

        retype(state, u"WI"_s);
        EXPECT_EQ(state->text(), u"WI"_s);
        EXPECT_EQ(number->text(), u"WI-2002"_s);
        retype(state, u"NY"_s);
        EXPECT_EQ(number->text(), QString()) << "no number of another state";
        input::keys(u"NY-77"_s);
        retype(state, u"NY"_s);
        EXPECT_EQ(number->text(), u"NY-77"_s) << "the number typed stays";
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"NY-77"_s) << "the number typed stays";
        // Erased with keys, the number box holds nothing of the user's: leaving the state box fills it
        // for the same state and for another. The half line is told on the way, as each form tells it.
        ScriptedPrompts halfLine;
        ScopedPrompts told(halfLine);
        const auto emptyLine = [&] {
            input::enter(number);
            input::erase();
            input::tab();
            ASSERT_EQ(number->text(), QString());
        };
        emptyLine();
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"IL-1001"_s) << "an emptied box is filled";
        emptyLine();
        retype(state, u"WI"_s);
        EXPECT_EQ(number->text(), u"WI-2002"_s) << "an emptied box is filled for another state";
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"IL-1001"_s);
    }
}

// Without a number for the new state the save refuses the line, and records no number for it.
TEST_F(UnchangedSave, ASavedLineNeverTakesAnotherStatesNumber)
{
    for (const QString& key : { u"1099R"_s, u"W2"_s }) {
        const FormDescriptor& form = *findForm(key);
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(openStored(form));
        const StateLine& line = form.stateLines.front();
        retype(boxOf(form, line.stateControl), u"NY"_s);
        const QString pair = key == u"W2"_s ? u"Both state code and state ID must be entered in Box 15."_s
                                            : u"For Box 13 both State Code and ID must be entered."_s;
        // Told once: as the click leaves the line, and not again by the save that click starts.
        prompts.expectMsgBox(pair, vbOK);
        const auto before = readAll();
        input::click(list->cmdSave);
        EXPECT_TRUE(changes(form, before).isEmpty());
        EXPECT_EQ(count(u"StateID"_s, u"State = 'NY'"_s), 0);
        retype(boxOf(form, line.stateIdControl), u"NY-5"_s);
    }
}

} // namespace
