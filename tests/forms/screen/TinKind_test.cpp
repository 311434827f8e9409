// The SSN/FID box of every screen of the form family. A new recipient starts on SSN whatever kind the
// last one was: after a business's form saved on FID, New, or Cancel, a person's SSN typed by keys is
// stored, printed and e-filed as an SSN; a further form of the business keeps FID. The box is off
// the Tab chain and answers one access key, used by nothing else on the screen, the list window or
// the main window's menus: the key turns the box over, reshapes the TIN shown and leaves the focus
// where it was, so the digits typed next go on into the TIN.
#include "app/frmMain.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/records/Person.h"
#include "forms/records/TinReader.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/screen/FormEntryScreen.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forms.h"
#include "printing/modPrintStaging.h"

#include "OneRecipientList.h"
#include "TabPages.h"

#include "support/MessageBoxUser.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;
namespace FR = vexa::forms::FormRecords;

namespace {

const QString businessEin = u"36-5550199"_s;
const QString personSsn = u"412-55-6701"_s;

class TinKind : public OneRecipientList {
protected:
    // The screens of the family: every form type but the wage statements, which take an SSN alone and
    // have no SSN/FID box.
    static std::vector<const FormDescriptor*> familyForms()
    {
        std::vector<const FormDescriptor*> forms;
        for (const FormDescriptor* form : recipientForms())
            if (!form->ownScreen)
                forms.push_back(form);
        return forms;
    }
    // The form takes a business's EIN: its TIN reader reads one.
    static bool takesEin(const FormDescriptor& form)
    {
        return readTin(form.appendRules, businessEin, false).ok();
    }

    // The payer, and a business known by its EIN with one form of every type that takes one, saved by
    // the program on FID.
    void store() override
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Address1, Telephone, City, State, "
             "Zip, CountryCode) VALUES (1, ?, '', ?, '12 Mill Rd', '(312) 555-0100', 'Chicago', 'IL', "
             "'60601', '')"_s,
            { ein, payerName });
        PersonRow business = recipient();
        business.ssn = businessEin;
        business.tinIsSsn = false;
        business.firstName = u"Harbor"_s;
        business.lastName = u"Lines"_s;
        ASSERT_EQ(insertPerson(business), PersonStatus::Inserted);
        for (const FormDescriptor* form : familyForms()) {
            if (!takesEin(*form))
                continue;
            SCOPED_TRACE(form->key.toStdString());
            FR::SaveRequest r;
            r.mode = FR::SaveRequest::FurtherForm;
            r.tinIsSsn = false;
            r.values.key = { 1, 1, {} };
            const PartyColumns& p = form->party;
            const std::pair<QString, QString> shown[] = { { p.payer.federalId, ein },
                { p.payer.name, payerName }, { p.payer.address1, u"12 Mill Rd"_s },
                { p.payer.cityLine, u"Chicago, IL 60601"_s }, { p.payer.phone, u"(312) 555-0100"_s },
                { p.tinColumn, businessEin }, { p.firstName, u"Harbor"_s }, { p.lastName, u"Lines"_s },
                { p.cityLine, u"Springfield, IL 62701"_s } };
            for (const auto& [column, text] : shown)
                r.values.set(column, text);
            if (!p.address.isEmpty())
                r.values.set(p.address.first(), u"40 Elm St"_s);
            for (const ThirdPartyColumns& t : p.thirdParties)
                for (const QString& c : { t.tin, t.name, t.name2, t.address, t.city, t.state, t.zip })
                    r.values.set(c, QString());
            for (const Needed& n : needed(*form))
                r.values.set(n.column, n.stored);
            const FR::SaveResult saved = FR::save(*form, r, rulesFor(*form));
            ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved)
                << (saved.refusal ? saved.refusal->message.toStdString() : std::string());
        }
    }

    // What a form of the type needs beyond its parties for a save to keep it: its amounts, dates,
    // required boxes and texts, a distribution's code; as typed and as stored.
    struct Needed {
        QString column;
        QString typed;
        QString stored;
    };
    static std::vector<Needed> needed(const FormDescriptor& form)
    {
        std::vector<Needed> out;
        const auto add = [&](const QString& column, const QString& typed, const QString& stored) {
            for (const Needed& n : out)
                if (n.column.compare(column, Qt::CaseInsensitive) == 0)
                    return;
            out.push_back({ column, typed, stored });
        };
        QStringList amounts;
        if (!form.amountRule.allOfGroups.empty())
            amounts = form.amountRule.allOfGroups.front();
        for (const QString& column : form.boxColumns(CountsForAmount))
            if (amounts.isEmpty() && form.findBox(column)->kind == BoxKind::Amount)
                amounts << column;
        for (const QString& column : amounts)
            add(column, u"1500"_s, u"1500.00"_s);
        for (const DateBox& d : form.dates)
            add(d.column, u"01022013"_s, u"01/02/2013"_s);
        for (const RequiredText& t : form.requiredTexts)
            add(t.columns.value(0), u"Lathe"_s, u"Lathe"_s);
        for (const RequiredBox& b : form.requiredBoxes)
            add(b.column, u"100"_s, u"100"_s);
        if (form.findBox(u"TXT7"_s)) {
            add(u"TXT7"_s, u"7"_s, u"7"_s);
            add(u"TXT2a"_s, u"1500"_s, u"1500.00"_s);
        }
        return out;
    }

    // The screen of the type on a new form: New clicked, the focus in the TIN box.
    FormEntryScreen* openNew(const FormDescriptor& form)
    {
        FormEntryScreen* screen = open(form);
        if (!screen)
            return nullptr;
        input::click(list->cmdNew);
        EXPECT_EQ(QApplication::focusWidget(), screen->box(u"txt_EE_SSN"_s)) << "New starts at the TIN";
        return screen;
    }
    // The box stands for the kind, by its mark and by its caption.
    static void expectKind(const FormEntryScreen* screen, bool ssn)
    {
        EXPECT_EQ(screen->chkSSN->isChecked(), ssn);
        EXPECT_EQ(screen->chkSSN->text(), ssn ? u"SSN"_s : u"FID"_s);
    }
    // Each screen of the family on a new form, given to `step` with its TIN box, then closed.
    template <class Step> void onEveryNewForm(Step step)
    {
        for (const FormDescriptor* form : familyForms()) {
            SCOPED_TRACE(form->key.toStdString());
            FormEntryScreen* screen = openNew(*form);
            ASSERT_TRUE(screen);
            step(*form, screen, screen->box(u"txt_EE_SSN"_s));
            closeScreens();
        }
    }
    // The kind key, typed into the focus widget.
    static void pressKindKey() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier); }
    // A case starts in the empty TIN box of a new form, on SSN; `keyFirst` chooses FID by the kind key
    // before anything is typed.
    static void startCase(const FormEntryScreen* screen, const QLineEdit* tin, bool keyFirst)
    {
        ASSERT_EQ(QApplication::focusWidget(), tin);
        ASSERT_TRUE(screen->chkSSN->isChecked());
        if (keyFirst)
            pressKindKey();
    }
    // Empties the TIN box and turns it back to SSN, as a new form starts.
    static void emptyOnSsn(const FormEntryScreen* screen)
    {
        input::erase();
        if (!screen->chkSSN->isChecked())
            pressKindKey();
    }
    // Tax Forms > the form type with the payer chosen; the screen beside the list window.
    FormEntryScreen* open(const FormDescriptor& form)
    {
        openForm(form.key);
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
        auto* screen = qobject_cast<FormEntryScreen*>(Forms::loaded(form.windowName));
        if (screen)
            shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        return screen;
    }
    // A click into the box (a box of the form's by its column, a party box by its name), the keys,
    // then Tab.
    static void typeInto(FormEntryScreen* screen, const QString& name, const QString& keys)
    {
        const Box* b = screen->descriptor().findBox(name);
        QWidget* w = b ? screen->findChild<QWidget*>(b->control) : screen->box(name);
        ASSERT_TRUE(w) << name.toStdString();
        showPageOf(screen, w);
        input::enter(w);
        input::keys(keys);
        input::tab();
    }
    // A new form typed by keys into the emptied screen, its TIN's digits first, then saved.
    void typeForm(FormEntryScreen* screen, const QString& digits, const QString& first, const QString& last)
    {
        ASSERT_EQ(QApplication::focusWidget(), screen->box(u"txt_EE_SSN"_s)) << "New starts at the TIN";
        input::keys(digits);
        input::tab();
        finishForm(screen, first, last);
    }
    // The rest of a new form typed by keys after its TIN, then saved.
    void finishForm(FormEntryScreen* screen, const QString& first, const QString& last)
    {
        typeInto(screen, u"txt_EE_FName"_s, first);
        typeInto(screen, u"txt_EE_LName"_s, last);
        for (const Needed& n : needed(screen->descriptor()))
            typeInto(screen, n.column, n.typed);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
    }
    // The person's form is an SSN holder's wherever it goes: his record, the form row, its print row
    // and its e-file row.
    void expectFiledAsSsn(const FormDescriptor& form) { expectFiledAs(form, personSsn, true); }
    // The recipient's form is filed under the TIN, as its kind, wherever it goes: his record, the form
    // row, its print row and its e-file row.
    void expectFiledAs(const FormDescriptor& form, const QString& tin, bool ssn)
    {
        const QVariant persId
            = value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { tin });
        ASSERT_TRUE(persId.isValid()) << "no recipient under " << tin.toStdString();
        EXPECT_EQ(
            value(u"SELECT CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }).toInt(),
            ssn ? -1 : 0);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE SSN = ?"_s, { tin }).toInt(), 1);
        const QString client = value(
            u"SELECT ID_CLIENT FROM [%1] WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(form.table), { persId })
                                   .toString();
        ASSERT_FALSE(client.isEmpty()) << "no form of the recipient";
        EXPECT_EQ(value(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                            form.party.tinColumn, form.table),
                      { persId })
                      .toString(),
            tin);

        if (form.printTable.isEmpty())
            return;
        ASSERT_EQ(modPrintStaging::StagePrint(form, u"1"_s, { { persId.toString(), client } }),
            modPrintStaging::Status::Done);
        EXPECT_EQ(value(u"SELECT [%1] FROM [%2]"_s.arg(form.party.printFullName, form.printTable)).toString(),
            ssn ? u"***-**-"_s + tin.right(4) : tin)
            << "the recipient's copy shows his kind";
        ASSERT_EQ(modPrintStaging::ClearPrintTable(form), modPrintStaging::Status::Done);

        const modEfile::ExportPlan* plan = modEfile::exportPlan(form.key);
        if (!plan)
            return;
        auto rs = handle().OpenRecordset(modEfile::stagingSql(*plan), vexa::db::dbOpenSnapshot, { 1 });
        bool found = false;
        for (; !rs->Eof(); rs->MoveNext()) {
            if (rs->Fields(u"PERSID"_s).Value().toInt() != persId.toInt())
                continue;
            const modEfile::ExportRow row = modEfile::stageRow(*plan,
                modEfile::asTyped(*plan, [&](const QString& column) { return rs->Fields(column).Value(); }));
            EXPECT_TRUE(row.values.contains(tin)) << row.values.join(u'|').toStdString();
            EXPECT_FALSE(row.values.contains(tinShapedAs(tin, !ssn)));
            found = true;
        }
        EXPECT_TRUE(found) << "no e-file row of the recipient";
    }
    void closeScreens()
    {
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
    // The TIN as an earlier version or another tool left it, on the recipient's record and his forms.
    void storeTin(const FormDescriptor& form, int persId, const QString& tin)
    {
        exec(u"UPDATE PERSON SET SSN = ? WHERE PERSID = ?"_s, { tin, persId });
        exec(u"UPDATE [%1] SET [%2] = ? WHERE PERSID = ?"_s.arg(form.table, form.party.tinColumn),
            { tin, persId });
    }
    // Her form typed on New and saved, then her TIN and the business's stored as given, and the screen of
    // the type opened afresh on them.
    void reopenStoredAs(const FormDescriptor& form, const QString& typed, const QString& hers,
        const QString& business, int& persId, FormEntryScreen*& screen)
    {
        screen = openNew(form);
        ASSERT_TRUE(screen);
        ASSERT_NO_FATAL_FAILURE(typeForm(screen, typed, u"Nora"_s, u"Hollister"_s));
        persId = value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { personSsn }).toInt();
        ASSERT_GT(persId, 1);
        storeTin(form, persId, hers);
        storeTin(form, 1, business);
        closeScreens();
        screen = open(form);
        ASSERT_TRUE(screen);
    }
    // The demo company as it was: the business alone, under its EIN, and no screen open.
    void restoreBusinessOnly(const FormDescriptor& form)
    {
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
        storeTin(form, 1, businessEin);
        closeScreens();
    }
    // The stored form of the line clicked shows its TIN as shown, in its kind, and an unchanged Save
    // stores it so on the form and on the record. The business has forms of the types that take an EIN
    // only, and some lists offer SSN holders alone: false where the line is not listed.
    bool unchangedSaveStoresShown(const FormDescriptor& form, FormEntryScreen* screen, const char* line,
        int persId, const QString& shown, bool ssn)
    {
        if (input::lineOf(list->lstFinishedW2, QString::fromUtf8(line)) < 0) {
            EXPECT_FALSE(ssn) << "the person's line is listed";
            return false;
        }
        input::clickLine(list->lstFinishedW2, QString::fromUtf8(line));
        EXPECT_EQ(screen->shownTIN(), shown);
        expectKind(screen, ssn);
        sharedState().FormSaved = false;
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(rowsOf(handle(),
                      u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = %3"_s.arg(
                          form.party.tinColumn, form.table, QString::number(persId)),
                      {}),
            QStringList { shown });
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE PERSID = ?"_s, { persId }).toString(), shown);
        EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE PERSID = ?"_s, { persId }).toInt(), ssn ? -1 : 0);
        return true;
    }
};

// A business's form typed on FID and saved; a further form of the business keeps FID and its EIN;
// then New: the box is on SSN, and a person's SSN typed by keys is stored, printed and e-filed as an
// SSN.
TEST_F(TinKind, NewAfterABusinessSavedOnFidStartsOnSsn)
{
    const QString typedEin = u"36-5550288"_s;
    int screens = 0, further = 0;
    for (const FormDescriptor* form : familyForms()) {
        if (!takesEin(*form))
            continue;
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = openNew(*form);
        ASSERT_TRUE(screen);
        pressKindKey();
        ASSERT_NO_FATAL_FAILURE(typeForm(screen, u"365550288"_s, u"Quay"_s, u"Freight"_s));
        const QString tinOfHis = u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = "
                                 "(SELECT PERSID FROM PERSON WHERE SSN = '%3')"_s.arg(
                                     form->party.tinColumn, form->table, typedEin);
        EXPECT_EQ(rowsOf(handle(), tinOfHis, {}), QStringList { typedEin });
        EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE SSN = ?"_s, { typedEin }).toInt(), 0);
        // The screen emptied after the save is ready for the next recipient, a person.
        EXPECT_TRUE(screen->shownTIN().isEmpty());
        expectKind(screen, true);

        input::click(list->cmdNew);
        EXPECT_TRUE(screen->chkSSN->isChecked());
        ASSERT_NO_FATAL_FAILURE(typeForm(screen, u"412556701"_s, u"Nora"_s, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(expectFiledAsSsn(*form));

        // A further form of the business, picked again: his TIN stays, and so does his kind.
        if (!form->onePerRecipient && input::lineOf(list->lstFinishedW2, u"Freight"_s) >= 0) {
            input::clickLine(list->lstFinishedW2, u"Freight"_s);
            EXPECT_EQ(screen->chkSSN->text(), u"FID"_s);
            prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
            input::click(list->cmdNew);
            prompts.verify();
            EXPECT_EQ(screen->shownTIN(), typedEin);
            expectKind(screen, false);
            EXPECT_FALSE(screen->chkSSN->isEnabled()) << "the further form's TIN is locked";
            for (const Needed& n : needed(*form))
                typeInto(screen, n.column, n.typed);
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            EXPECT_TRUE(sharedState().FormSaved);
            EXPECT_EQ(rowsOf(handle(), tinOfHis, {}), (QStringList { typedEin, typedEin }));
            EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE SSN = ?"_s, { typedEin }).toInt(), 0);
            EXPECT_TRUE(screen->chkSSN->isEnabled()) << "the saved form's TIN is the user's to correct";
            ++further;
        }

        // The next form type starts from the stored business alone.
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form->table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
        closeScreens();
        ++screens;
    }
    EXPECT_GT(screens, 15);
    EXPECT_GT(further, 10);
}

// A form the business was typed into on FID and cancelled: the next New starts on SSN. (A screen that
// takes an SSN alone never leaves it.)
TEST_F(TinKind, CancelEmptiesTheTinAndTheKindWithIt)
{
    onEveryNewForm([this](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        if (form.takesSsnOnly())
            return;
        pressKindKey();
        input::keys(u"365550199"_s);
        EXPECT_EQ(tin->text(), businessEin);
        if (!form.nameAndTin.tinLeaveWarning.isEmpty())
            prompts.expectMsgBox(form.nameAndTin.tinLeaveWarning, vbOK);
        input::click(list->cmdDelete);
        prompts.verify();
        EXPECT_TRUE(tin->text().isEmpty());
        expectKind(screen, true);
        input::click(list->cmdNew);
        ASSERT_NO_FATAL_FAILURE(typeForm(screen, u"412556701"_s, u"Nora"_s, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(expectFiledAsSsn(form));
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
    });
}

// The access key turns the box over from the TIN box and leaves the focus there: the digits typed
// next go on into the TIN, laid out as the kind chosen; turned again, the TIN shown takes the other
// shape, and the kind the screen hands the save is the one the TIN shows. From another box the key
// turns the box as well, and the focus stays in that box.
TEST_F(TinKind, TheKindKeyTurnsTheBoxAndTheTypingGoesOnIntoTheTin)
{
    onEveryNewForm([this](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        if (form.takesSsnOnly())
            return;
        pressKindKey();
        EXPECT_EQ(QApplication::focusWidget(), tin);
        expectKind(screen, false);
        input::keys(u"3655"_s);
        pressKindKey();
        EXPECT_EQ(tin->text(), u"365-5"_s) << "reshaped as the digits typed so far";
        pressKindKey();
        input::keys(u"50199"_s);
        EXPECT_EQ(QApplication::focusWidget(), tin);
        EXPECT_EQ(tin->text(), businessEin);
        EXPECT_FALSE(screen->tinIsSSN());

        pressKindKey();
        EXPECT_EQ(tin->text(), u"365-55-0199"_s);
        expectKind(screen, true);
        EXPECT_TRUE(screen->tinIsSSN());
        EXPECT_EQ(QApplication::focusWidget(), tin);

        // From the first name's box.
        QLineEdit* first = screen->box(u"txt_EE_FName"_s);
        input::enter(first);
        ASSERT_EQ(QApplication::focusWidget(), first);
        pressKindKey();
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_TRUE(first->text().isEmpty()) << "the key types nothing";
        EXPECT_EQ(tin->text(), businessEin);
        EXPECT_FALSE(screen->tinIsSSN());
        input::click(list->cmdDelete);
    });
}

// Typed ahead with the TIN's digits, from the list window's New on, the kind key turns the box where it
// stands among them, and every digit lands in the TIN in the shape of the kind it then has.
TEST_F(TinKind, TheKindKeyTypedAheadWithTheDigitsTurnsTheBox)
{
    for (const FormDescriptor* form : familyForms()) {
        if (form->takesSsnOnly())
            continue;
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = open(*form);
        ASSERT_TRUE(screen);
        QLineEdit* tin = screen->box(u"txt_EE_SSN"_s);
        const struct {
            const char* name;
            QString before, after; // the digits typed before the key, and after it
        } cases[] = { { "the key first", {}, u"365550199"_s },
            { "the key among the digits", u"365"_s, u"550199"_s } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // New clicked as the keys wait behind it.
            const input::KeysAhead before(c.before);
            input::queueKeys({ Qt::ALT | Qt::Key_K });
            input::KeysAhead after(c.after);
            input::click(list->cmdNew);
            after.handled();
            EXPECT_EQ(QApplication::focusWidget(), tin);
            EXPECT_EQ(tin->text(), businessEin);
            expectKind(screen, false);
            EXPECT_FALSE(screen->tinIsSSN());
            input::erase();
            input::click(list->cmdDelete);
        }
        closeScreens();
    }
}

// A whole TIN pasted in the other kind's shape is of its shape's kind: the screen hands the save that
// kind at once, and the box follows the TIN once it is left, except where the screen takes an SSN
// only: there the box stays on SSN, and the save refuses the number.
TEST_F(TinKind, APastedTinIsOfTheKindItsShapeShows)
{
    onEveryNewForm([this](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        struct Case {
            QString pasted;
            bool ssn;
            QString shown = {}; // with the blanks around the TIN pasted dropped
        };
        // Blanks around a TIN pasted are dropped before its kind is read: a space, a no-break space,
        // a tab, an ideographic space, as a copied cell or a document brings them.
        for (const Case& c : { Case { personSsn, true }, Case { u"36-5550288"_s, false },
                 Case { u" 84-7771234"_s, false, u"84-7771234"_s },
                 Case { u"84-7771235 "_s, false, u"84-7771235"_s },
                 Case { u"\u00A0412-55-6701\t"_s, true, personSsn },
                 Case { u"412-55-6701\u3000"_s, true, personSsn } }) {
            SCOPED_TRACE(c.pasted.toStdString());
            const QString shown = c.shown.isEmpty() ? c.pasted : c.shown;
            input::enter(tin);
            if (screen->chkSSN->isChecked() == c.ssn)
                pressKindKey();
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(tin, Qt::Key_Home);
            QTest::keyClick(tin, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(tin->text(), shown);
            EXPECT_EQ(screen->tinIsSSN(), c.ssn);
            if (!c.ssn && !form.nameAndTin.tinLeaveWarning.isEmpty())
                prompts.expectMsgBox(form.nameAndTin.tinLeaveWarning, vbOK);
            input::enter(screen->box(u"txt_EE_FName"_s));
            prompts.verify();
            expectKind(screen, c.ssn || form.takesSsnOnly());
            EXPECT_EQ(tin->text(), shown);
        }
        input::click(list->cmdDelete);
    });
}

// On a stored form the key reshapes the TIN shown, and the kind the screen hands the save is read
// from it; a further form of the recipient keeps his TIN and his kind, and the key leaves both.
TEST_F(TinKind, OnAStoredFormTheKeyReshapesTheTinShown)
{
    int screens = 0;
    for (const FormDescriptor* form : familyForms()) {
        if (!takesEin(*form) || form->onePerRecipient)
            continue;
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = open(*form);
        ASSERT_TRUE(screen);
        // The lists of some types offer SSN holders alone.
        if (input::lineOf(list->lstFinishedW2, u"Lines"_s) < 0) {
            closeScreens();
            continue;
        }
        ++screens;
        input::clickLine(list->lstFinishedW2, u"Lines"_s);
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && screen->isAncestorOf(at));
        pressKindKey();
        EXPECT_EQ(QApplication::focusWidget(), at);
        EXPECT_EQ(screen->shownTIN(), u"365-55-0199"_s);
        EXPECT_TRUE(screen->tinIsSSN());
        pressKindKey();
        EXPECT_EQ(screen->shownTIN(), businessEin);
        EXPECT_FALSE(screen->tinIsSSN());

        prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
        input::click(list->cmdNew);
        prompts.verify();
        at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        pressKindKey();
        EXPECT_EQ(screen->shownTIN(), businessEin);
        EXPECT_FALSE(screen->chkSSN->isChecked());
        input::click(list->cmdDelete);
        closeScreens();
    }
    EXPECT_GT(screens, 10);
}

// A dash typed where only an EIN has one (after the second digit) turns the box to FID and stays; one
// where an SSN has one (after the third or the fifth) turns it to SSN; anywhere else the layout takes
// it. On a screen that takes an SSN only the box stays on SSN whatever the dash. "84-7771234" typed by
// keys on a new form is stored, printed and e-filed as that EIN where the form takes one, and as the
// SSN its digits make where it does not.
TEST_F(TinKind, ADashTypedTurnsTheBoxToTheKindThatHasOneThere)
{
    const QString typedEin = u"84-7771234"_s;
    int eins = 0;
    onEveryNewForm([&](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        const bool einTaken = takesEin(form);
        const struct {
            const char* name;
            bool fromFid; // the box turned to FID before the keys
            QString keys;
            QString shown; // on a screen that takes an EIN
            bool ssn;
        } cases[] = {
            { "an EIN's dash on SSN", false, typedEin, typedEin, false },
            { "an SSN typed whole on SSN", false, u"123-45-6789"_s, u"123-45-6789"_s, true },
            { "an SSN's first dash on FID", true, u"123-45-6789"_s, u"123-45-6789"_s, true },
            { "an SSN's second dash alone on FID", true, u"12345-6789"_s, u"123-45-6789"_s, true },
            { "an EIN's dash on FID", true, typedEin, typedEin, false },
            { "a dash where no TIN has one", false, u"8-47771234"_s, u"847-77-1234"_s, true },
            { "an EIN's dash, then an SSN's", false, u"84-777-1234"_s, u"847-77-1234"_s, true },
        };
        for (const auto& c : cases) {
            if (c.fromFid && !einTaken)
                continue;
            SCOPED_TRACE(c.name);
            if (c.fromFid)
                pressKindKey();
            input::keys(c.keys);
            EXPECT_EQ(QApplication::focusWidget(), tin);
            if (einTaken) {
                EXPECT_EQ(tin->text(), c.shown);
                expectKind(screen, c.ssn);
                EXPECT_EQ(screen->tinIsSSN(), c.ssn);
            } else {
                EXPECT_EQ(tin->text(), tinShapedAs(c.keys, true)) << "the SSN's layout takes the dash";
                expectKind(screen, true);
            }
            // The next case starts on SSN, as a new form does.
            emptyOnSsn(screen);
        }

        // A dash typed between the digits of an SSN shown, after the second: the box turns, and the
        // caret stands after the dash.
        input::keys(u"847771234"_s);
        ASSERT_EQ(tin->text(), u"847-77-1234"_s);
        QTest::keyClick(tin, Qt::Key_Home);
        QTest::keyClick(tin, Qt::Key_Right);
        QTest::keyClick(tin, Qt::Key_Right);
        input::keys(u"-"_s);
        EXPECT_EQ(tin->text(), einTaken ? typedEin : u"847-77-1234"_s);
        expectKind(screen, !einTaken);
        EXPECT_EQ(tin->cursorPosition(), einTaken ? 3 : 2) << "after the dash typed, or where it was";
        emptyOnSsn(screen);

        // Typed by keys on the new form and saved: filed as the EIN, or as the SSN of its digits.
        input::keys(typedEin);
        input::tab();
        ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Quay"_s, u"Freight"_s));
        ASSERT_NO_FATAL_FAILURE(expectFiledAs(form, einTaken ? typedEin : u"847-77-1234"_s, !einTaken));
        if (einTaken)
            ++eins;
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
    });
    EXPECT_GT(eins, 15);
}

// Nine digits pasted without their dashes are laid out in the shape of the box's kind, as the same
// digits typed are, and the form saves under that TIN and kind. A paste of more digits than a TIN has
// is not cut to fit.
TEST_F(TinKind, NineDigitsPastedAreLaidOutByTheBoxsKindAndSave)
{
    onEveryNewForm([&](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        for (const bool ssn : { true, false }) {
            if (!ssn && !takesEin(form))
                continue;
            SCOPED_TRACE(ssn ? "on SSN" : "on FID");
            ASSERT_EQ(QApplication::focusWidget(), tin);
            if (screen->chkSSN->isChecked() != ssn)
                pressKindKey();
            QGuiApplication::clipboard()->setText(u"8477712345"_s);
            QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(tin->text(), u"8477712345"_s);
            input::erase();

            const QString shaped = ssn ? u"847-77-1234"_s : u"84-7771234"_s;
            QGuiApplication::clipboard()->setText(u"847771234"_s);
            QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(tin->text(), shaped);
            input::tab();
            expectKind(screen, ssn);
            ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Quay"_s, u"Freight"_s));
            ASSERT_NO_FATAL_FAILURE(expectFiledAs(form, shaped, ssn));
            exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
            exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
            input::click(list->cmdNew);
        }
        input::click(list->cmdDelete);
    });
}

// A TIN pasted with blanks around it is the TIN without them, wherever it goes: shown, of its shape's
// kind, stored, printed and e-filed so; and the same TIN typed by keys on the next form is the same
// recipient, never a second one.
TEST_F(TinKind, ATinPastedWithBlanksAroundItIsTheTinWithout)
{
    onEveryNewForm([&](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        const struct {
            QString pasted, tin;
            bool ssn;
        } cases[] = {
            { u" 84-7771234"_s, u"84-7771234"_s, false },
            { u"84-7771234\u00A0"_s, u"84-7771234"_s, false },
            { u"\t412-55-6701 "_s, personSsn, true },
            { u"\u2009412556701"_s, personSsn, true },
        };
        for (const auto& c : cases) {
            if (!c.ssn && !takesEin(form))
                continue;
            SCOPED_TRACE(c.pasted.toStdString());
            ASSERT_EQ(QApplication::focusWidget(), tin);
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(tin->text(), c.tin);
            input::tab();
            expectKind(screen, c.ssn);
            ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Quay"_s, u"Freight"_s));
            ASSERT_NO_FATAL_FAILURE(expectFiledAs(form, c.tin, c.ssn));
            exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
            exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
            input::click(list->cmdNew);
        }
        input::click(list->cmdDelete);
    });

    // The business pasted on a 1099-MISC, then typed by keys on the next form: the TIN he holds, which
    // the save refuses as in use, as it refuses it typed; he stays one recipient, listed once.
    const FormDescriptor& misc = *findForm(u"1099MISC"_s);
    FormEntryScreen* screen = openNew(misc);
    ASSERT_TRUE(screen);
    QGuiApplication::clipboard()->setText(u" 84-7771234"_s);
    QTest::keyClick(screen->box(u"txt_EE_SSN"_s), Qt::Key_V, Qt::ControlModifier);
    input::tab();
    ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Quay"_s, u"Freight"_s));
    input::click(list->cmdNew);
    input::keys(u"84-7771234"_s);
    input::tab();
    typeInto(screen, u"txt_EE_FName"_s, u"Quay"_s);
    typeInto(screen, u"txt_EE_LName"_s, u"Freight"_s);
    for (const Needed& n : needed(misc))
        typeInto(screen, n.column, n.typed);
    prompts.expectMsgBox(u"ID number currently in use. Please try another."_s, vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_EQ(
        value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1 AND SSN LIKE '%84-7771234%'"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND SSN LIKE '%84-7771234%'"_s).toString(),
        u"84-7771234"_s);
    int lines = 0;
    for (int i = 0; i < list->lstFinishedW2->count(); ++i)
        lines += list->lstFinishedW2->item(i)->text().contains(u"Freight"_s);
    EXPECT_EQ(lines, 1) << "listed once";
    input::click(list->cmdDelete);

    // Pasted over a stored business's EIN: his corrected EIN, without the blank.
    input::clickLine(list->lstFinishedW2, u"Lines"_s);
    QLineEdit* tin = screen->box(u"txt_EE_SSN"_s);
    input::enter(tin);
    QTest::keyClick(tin, Qt::Key_Home);
    QTest::keyClick(tin, Qt::Key_End, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(u" 36-5550243"_s);
    QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tin->text(), u"36-5550243"_s);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(
        value(u"SELECT CHKSSN || '|' || SSN FROM PERSON WHERE PERSID = 1"_s).toString(), u"0|36-5550243"_s);
    EXPECT_EQ(
        value(u"SELECT GROUP_CONCAT(R_SSN) FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(),
        u"36-5550243"_s);
}

// A TIN stored with a blank beside it (by an earlier version or another tool) is shown without it when
// his form is loaded, and an unchanged Save stores it so, on his form and his record.
TEST_F(TinKind, AStoredTinWithABlankBesideItIsShownWithoutAndAnUnchangedSaveMendsIt)
{
    for (const FormDescriptor* form : familyForms()) {
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = nullptr;
        int persId = 0;
        ASSERT_NO_FATAL_FAILURE(reopenStoredAs(
            *form, u"412556701"_s, u"\u00A0412-55-6701 "_s, u"36-5550199\t"_s, persId, screen));
        const struct {
            const char* line;
            int persId;
            QString shown;
            bool ssn;
        } cases[] = { { "Hollister", persId, personSsn, true }, { "Lines", 1, businessEin, false } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            unchangedSaveStoresShown(*form, screen, c.line, c.persId, c.shown, c.ssn);
        }
        restoreBusinessOnly(*form);
    }
}

// A kind a typed dash set goes when the box is emptied, by Backspaces or by the selection deleted: the
// box takes the kind it held before that dash (SSN on a new form, the record's on a stored one), and
// the digits typed next are laid out so. A kind chosen by the key stays.
TEST_F(TinKind, AnEmptiedTinTakesBackTheKindItHeldBeforeItsDash)
{
    onEveryNewForm([&](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        if (!takesEin(form))
            return;
        const struct {
            const char* name;
            bool keyFirst; // the kind key pressed before the keys
            QString keys;
            bool typedSsn; // the kind the dash turned the box to
            int backspaces; // 0: the text selected and deleted
            bool emptiedSsn;
            QString shown; // of 521660201 typed next
        } cases[] = {
            { "an EIN typed on SSN, ten Backspaces", false, u"46-1234567"_s, false, 10, true,
                u"521-66-0201"_s },
            { "an EIN typed on SSN, erased", false, u"46-1234567"_s, false, 0, true, u"521-66-0201"_s },
            { "an SSN typed on FID by the key", true, u"123-45-6789"_s, true, 11, false, u"52-1660201"_s },
            { "an EIN typed on FID by the key", true, u"46-1234567"_s, false, 10, false, u"52-1660201"_s },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_NO_FATAL_FAILURE(startCase(screen, tin, c.keyFirst));
            input::keys(c.keys);
            EXPECT_EQ(tin->text(), c.keys);
            expectKind(screen, c.typedSsn);
            if (c.backspaces == 0)
                input::erase();
            for (int i = 0; i < c.backspaces; ++i)
                QTest::keyClick(tin, Qt::Key_Backspace);
            EXPECT_TRUE(tin->text().isEmpty());
            expectKind(screen, c.emptiedSsn);
            input::keys(u"521660201"_s);
            EXPECT_EQ(tin->text(), c.shown);
            EXPECT_EQ(screen->tinIsSSN(), c.emptiedSsn);
            emptyOnSsn(screen);
        }
        // The key pressed after the dash chooses the kind: it stays.
        input::keys(u"46-"_s);
        pressKindKey();
        pressKindKey();
        input::erase();
        expectKind(screen, false);
        pressKindKey();

        // Typed on New and saved as a person: shown, stored and filed as the SSN.
        input::keys(u"46-1234567"_s);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(tin, Qt::Key_Backspace);
        input::keys(u"412556701"_s);
        input::tab();
        ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Nora"_s, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(expectFiledAsSsn(form));

        // On the business's stored form an SSN's dash typed over his EIN goes with the text: the box
        // is his record's again.
        if (!form.onePerRecipient && input::lineOf(list->lstFinishedW2, u"Lines"_s) >= 0) {
            input::clickLine(list->lstFinishedW2, u"Lines"_s);
            input::enter(tin);
            input::keys(u"123-"_s);
            expectKind(screen, true);
            input::erase();
            expectKind(screen, false);
            input::keys(u"365550199"_s);
            EXPECT_EQ(tin->text(), businessEin);
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            EXPECT_TRUE(sharedState().FormSaved);
            EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE PERSID = 1"_s).toInt(), 0);
            EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE PERSID = 1"_s).toString(), businessEin);
        }
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
    });
}

// A whole TIN typed over is a new one, as though erased first: a kind a typed dash set goes back
// before the keys or the paste replacing it are laid out (SSN on a new form, the record's on a stored
// one), and the form saves under the new TIN and that kind; a kind chosen by the key stays. A part of
// the TIN typed over is edited as ever.
TEST_F(TinKind, ATinTypedOverWholeTakesBackTheKindItHeldBeforeItsDash)
{
    enum class Over { HomeShiftEnd, SelectAll, ItsLastDigit };
    int stored = 0; // the business's stored forms typed over
    onEveryNewForm([&](const FormDescriptor& form, FormEntryScreen* screen, QLineEdit* tin) {
        if (!takesEin(form))
            return;
        const struct {
            const char* name;
            bool keyFirst; // the kind key pressed before the keys
            QString keys;
            Over over;
            bool paste; // the new text pasted, else typed
            QString typedOver, shown;
            bool ssn;
        } cases[] = {
            { "an EIN typed on SSN, its digits typed over", false, u"46-1234567"_s, Over::HomeShiftEnd, false,
                u"521660201"_s, u"521-66-0201"_s, true },
            { "an EIN typed on SSN, all selected, typed over", false, u"46-1234567"_s, Over::SelectAll, false,
                u"521660201"_s, u"521-66-0201"_s, true },
            { "an EIN typed on SSN, pasted over", false, u"46-1234567"_s, Over::HomeShiftEnd, true,
                u"521660201"_s, u"521-66-0201"_s, true },
            { "an SSN typed on FID by the key, typed over", true, u"123-45-6789"_s, Over::SelectAll, false,
                u"521660201"_s, u"52-1660201"_s, false },
            { "an SSN typed on FID by the key, pasted over", true, u"123-45-6789"_s, Over::HomeShiftEnd, true,
                u"521660201"_s, u"52-1660201"_s, false },
            { "an EIN typed on SSN, its last digit typed over", false, u"46-1234567"_s, Over::ItsLastDigit,
                false, u"9"_s, u"46-1234569"_s, false },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_NO_FATAL_FAILURE(startCase(screen, tin, c.keyFirst));
            input::typeAhead(c.keys);
            ASSERT_EQ(tin->text(), c.keys);
            if (c.over == Over::SelectAll) {
                QTest::keyClick(tin, Qt::Key_A, Qt::ControlModifier);
            } else if (c.over == Over::ItsLastDigit) {
                QTest::keyClick(tin, Qt::Key_End);
                QTest::keyClick(tin, Qt::Key_Left, Qt::ShiftModifier);
            } else {
                QTest::keyClick(tin, Qt::Key_Home);
                QTest::keyClick(tin, Qt::Key_End, Qt::ShiftModifier);
            }
            if (c.paste) {
                QGuiApplication::clipboard()->setText(c.typedOver);
                QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
            } else {
                input::typeAhead(c.typedOver);
            }
            EXPECT_EQ(tin->text(), c.shown);
            expectKind(screen, c.ssn);
            EXPECT_EQ(screen->tinIsSSN(), c.ssn);
            emptyOnSsn(screen);
        }

        // A whole EIN its length stopped (a digit typed past it is told of in its layout's length),
        // all of it selected: an SSN pasted with its dashes, longer than that layout, takes its place.
        input::typeAhead(u"46-1234567"_s);
        prompts.expectMsgBox(u"The text is too long: the box holds 10 characters."_s, vbOK);
        input::typeAhead(u"8"_s);
        prompts.verify();
        EXPECT_EQ(tin->text(), u"46-1234567"_s);
        QTest::keyClick(tin, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(personSsn);
        QTest::keyClick(tin, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tin->text(), personSsn);
        expectKind(screen, true);
        input::erase();

        // Typed over on New and saved: shown, stored and filed as the person's SSN.
        input::typeAhead(u"46-1234567"_s);
        QTest::keyClick(tin, Qt::Key_Home);
        QTest::keyClick(tin, Qt::Key_End, Qt::ShiftModifier);
        input::typeAhead(u"412556701"_s);
        EXPECT_EQ(tin->text(), personSsn);
        input::tab();
        ASSERT_NO_FATAL_FAILURE(finishForm(screen, u"Nora"_s, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(expectFiledAsSsn(form));

        // On the business's stored form his EIN typed over keeps his record's kind, an SSN's dash typed
        // before or not.
        if (!form.onePerRecipient && input::lineOf(list->lstFinishedW2, u"Lines"_s) >= 0) {
            for (const QString& before : { QString(), u"123-"_s }) {
                SCOPED_TRACE(before.isEmpty() ? "his EIN typed over" : "an SSN's dash, then typed over");
                input::clickLine(list->lstFinishedW2, u"Lines"_s);
                input::enter(tin);
                input::typeAhead(before);
                QTest::keyClick(tin, Qt::Key_Home);
                QTest::keyClick(tin, Qt::Key_End, Qt::ShiftModifier);
                input::typeAhead(u"365550199"_s);
                EXPECT_EQ(tin->text(), businessEin);
                expectKind(screen, false);
                sharedState().FormSaved = false;
                input::click(list->cmdSave);
                EXPECT_TRUE(sharedState().FormSaved);
                EXPECT_EQ(value(u"SELECT CHKSSN FROM PERSON WHERE PERSID = 1"_s).toInt(), 0);
                EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE PERSID = 1"_s).toString(), businessEin);
            }
            ++stored;
        }
        exec(u"DELETE FROM [%1] WHERE PERSID <> 1"_s.arg(form.table));
        exec(u"DELETE FROM PERSON WHERE PERSID <> 1"_s);
    });
    EXPECT_GT(stored, 10);
}

// A TIN an earlier version stored without its dashes is shown in the shape of the kind his record
// keeps when his form is loaded, a business's as an EIN, and an unchanged Save stores it so, on his
// form and his record; a further form of his keeps him the same recipient.
TEST_F(TinKind, AStoredTinWithoutDashesIsShownInItsKindsShapeAndAnUnchangedSaveStoresIt)
{
    const QString bare = u"412556701"_s;
    int screens = 0, businesses = 0, further = 0;
    for (const FormDescriptor* form : familyForms()) {
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = nullptr;
        int persId = 0;
        ASSERT_NO_FATAL_FAILURE(reopenStoredAs(*form, bare, bare, u"365550199"_s, persId, screen));

        const struct {
            const char* line;
            int persId;
            QString bare, shown;
            bool ssn;
        } cases[] = { { "Hollister", persId, bare, personSsn, true },
            { "Lines", 1, u"365550199"_s, businessEin, false } };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            if (unchangedSaveStoresShown(*form, screen, c.line, c.persId, c.shown, c.ssn) && !c.ssn)
                ++businesses;
        }

        // A further form of the person stored without dashes: his TIN shown laid out, the save keeps
        // him the one recipient, his forms all under the TIN shown.
        if (!form->onePerRecipient) {
            storeTin(*form, persId, bare);
            closeScreens();
            screen = open(*form);
            ASSERT_TRUE(screen);
            input::clickLine(list->lstFinishedW2, u"Hollister"_s);
            prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
            input::click(list->cmdNew);
            prompts.verify();
            EXPECT_EQ(screen->shownTIN(), personSsn);
            expectKind(screen, true);
            for (const Needed& n : needed(*form))
                typeInto(screen, n.column, n.typed);
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            EXPECT_TRUE(sharedState().FormSaved);
            EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt(), 2)
                << "no second recipient";
            EXPECT_EQ(rowsOf(handle(),
                          u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = %3"_s.arg(
                              form->party.tinColumn, form->table, QString::number(persId)),
                          {}),
                (QStringList { personSsn, personSsn }));
            EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE PERSID = ?"_s, { persId }).toString(), personSsn);
            ++further;
        }

        restoreBusinessOnly(*form);
        ++screens;
    }
    EXPECT_GT(screens, 15);
    EXPECT_GT(businesses, 10);
    EXPECT_GT(further, 10);
}

// Every access key of the list window and of the screen beside it, as the windows show them now:
// their buttons' underlined letters (Delete's and Cancel's both) and their own shortcuts.
QList<QKeySequence> accessKeys(QWidget* window)
{
    QList<QKeySequence> keys;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (const QKeySequence k = QKeySequence::mnemonic(b->text()); !k.isEmpty())
            keys << k;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (const QKeySequence k = QKeySequence::mnemonic(l->text()); l->buddy() && !k.isEmpty())
            keys << k;
    for (const QShortcut* s : window->findChildren<QShortcut*>())
        keys << s->keys();
    return keys;
}

// The main window's menus: each title's and each item's underlined letter, and each item's own keys.
QList<QKeySequence> menuKeys(const QMenuBar* bar)
{
    QList<QKeySequence> keys;
    for (const QAction* top : bar->actions()) {
        keys << QKeySequence::mnemonic(top->text());
        if (const QMenu* menu = top->menu())
            for (const QAction* item : menu->actions())
                keys << QKeySequence::mnemonic(item->text()) << item->shortcuts();
    }
    return keys;
}

// The kind key is the box's alone on every screen: nothing else on the screen or on the list window
// beside it takes it, under either caption of the box (the one caption where the screen takes an SSN
// only) and of the list window's Delete, nor any menu of the main window.
TEST_F(TinKind, TheKindKeyIsTheBoxsAloneOnEveryScreenAndInTheMenus)
{
    const QKeySequence kind = FormEntryScreen::kindKey();
    ASSERT_FALSE(kind.isEmpty());
    {
        frmMain main;
        EXPECT_FALSE(menuKeys(main.menuBar()).contains(kind)) << "a menu takes the key";
    }
    setShell(&shell);
    for (const FormDescriptor* form : familyForms()) {
        SCOPED_TRACE(form->key.toStdString());
        FormEntryScreen* screen = open(*form);
        ASSERT_TRUE(screen);
        for (const bool entering : { false, true }) {
            if (entering)
                input::click(list->cmdNew);
            else
                input::enter(screen->box(u"txt_EE_FName"_s));
            EXPECT_EQ(list->cmdDelete->text(), entering ? u"&Cancel"_s : u"&Delete"_s);
            for (const bool ssn : { true, false }) {
                if (!ssn && form->takesSsnOnly())
                    continue;
                if (screen->chkSSN->isChecked() != ssn)
                    pressKindKey();
                ASSERT_EQ(screen->chkSSN->isChecked(), ssn);
                const QList<QKeySequence> keys = accessKeys(screen) + accessKeys(list);
                EXPECT_EQ(keys.count(kind), 1) << "under " << screen->chkSSN->text().toStdString();
            }
        }
        EXPECT_EQ(screen->chkSSN->toolTip().contains(kind.toString(QKeySequence::NativeText)),
            !form->takesSsnOnly())
            << "the box names its key where it turns";
        EXPECT_EQ(screen->chkSSN->focusPolicy(), Qt::ClickFocus) << "off the Tab chain";
        input::click(list->cmdDelete);
        closeScreens();
    }
}

} // namespace
