// What a Save on the list window makes of a stored form on every form type's screen: each outcome that
// keeps nothing is told, the screen keeps what was typed on the same record with the focus on the box
// the outcome concerns, and no table changes; and the corrected wage statement keeps its own rule, its
// rows of the employee taking the correct SSN as typed, another employee's included.
#include "StoredFormList.h"

#include "common/SharedState.h"
#include "forms/records/FormRecords.h"
#include "platform/prompts/Prompts.h"

#include "TabPages.h"

#include "support/OtherProgram.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
namespace input = vexa::test::input;
using Outcome = vexa::forms::FormRecords::SaveOutcome;

namespace {

class SaveOutcomes : public vexa::test::StoredFormList {
protected:
    // A finished form of the type stored for a recipient of his own under the payer, with his first
    // and last name.
    void storeForm(
        const FormDescriptor& form, int persId, const QString& tin, const QString& clientId = u"1"_s)
    {
        const PartyColumns& p = form.party;
        Row row = formRow(form, persId, tin);
        setColumn(row, u"ID_CLIENT"_s, clientId);
        setColumn(row, p.firstName, u"Firstname"_s);
        setColumn(row, p.lastName, u"Lastonly"_s);
        if (p.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0)
            setColumn(row, p.finished, -1);
        else
            setColumn(row, p.finished, u"X"_s);
        insertForm(form, row);
    }

    // Each recipient form type's form stored for a recipient of its own, his form picked from the
    // right list and given to `step`; every window but the list unloaded after it.
    template <class Step> void onEveryStoredForm(Step step)
    {
        int persId = 920;
        for (const FormDescriptor& form : allForms()) {
            if (form.transmittal || !form.party.hasRecipient())
                continue;
            SCOPED_TRACE(form.key.toStdString());
            ++persId;
            const QString tin = u"803-47-%1"_s.arg(persId + 1000);
            storeForm(form, persId, tin);
            insertRecipient(form, persId, tin, u"Firstname"_s, u"Lastonly"_s, -1);
            ::EntryScreenBase* screen = showHisForm(form, tin);
            ASSERT_TRUE(screen);
            ASSERT_NO_FATAL_FAILURE(step(form, persId, tin, *screen));
            {
                // The step over, a form it left typed on is let go.
                const vexa::test::LetTypingGo over;
                Forms::unloadAllExcept({ u"frmDataList"_s });
            }
            input::settle();
        }
    }

    static QLineEdit* firstOf(const ::EntryScreenBase& screen, std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names)
            if (QLineEdit* box = screen.box(QString::fromUtf16(name)))
                return box;
        return nullptr;
    }
    static QLineEdit* firstNameOf(const ::EntryScreenBase& s)
    {
        return firstOf(s, { u"txt_EE_FName", u"txtFName", u"txtFirst" });
    }
    static QLineEdit* lastNameOf(const ::EntryScreenBase& s)
    {
        return firstOf(s, { u"txt_EE_LName", u"txtLName", u"txtLast" });
    }

    // Every box of the screen by name, with its text.
    static QStringList boxes(const QWidget& screen)
    {
        QStringList texts;
        for (const QLineEdit* b : screen.findChildren<QLineEdit*>())
            texts << b->objectName() + u'=' + b->text();
        texts.sort();
        return texts;
    }
    // Every table of the file, but those named.
    std::vector<vexa::test::TableSnapshot> tables(const QStringList& but = {})
    {
        std::vector<vexa::test::TableSnapshot> all;
        const QStringList names
            = value(u"SELECT group_concat(name, char(10)) FROM (SELECT name FROM sqlite_master "
                    "WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name)"_s)
                  .toString()
                  .split(u'\n');
        for (const QString& name : names)
            if (!but.contains(name, Qt::CaseInsensitive))
                all.push_back(snapshot(name));
        return all;
    }
    void expectUnchanged(const std::vector<vexa::test::TableSnapshot>& before)
    {
        for (const vexa::test::TableSnapshot& t : before)
            EXPECT_TRUE(vexa::test::sameRows(t, snapshot(t.table))) << t.table.toStdString();
    }
    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The screen shows the same record as typed, and the save kept nothing.
    static void expectKeptAsTyped(
        const ::EntryScreenBase& screen, const QStringList& shown, const FormKey& key)
    {
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(boxes(screen), shown);
        EXPECT_EQ(screen.persID().toInt(), key.persId);
        EXPECT_EQ(screen.idClient(), key.clientId);
    }
    static FormKey keyOf(const ::EntryScreenBase& screen)
    {
        return { screen.companyID().toInt(), screen.persID().toInt(), screen.idClient() };
    }
    static QString titleOf(const FormDescriptor& form) { return programTitle() + u" - "_s + form.shownName; }
};

// The recipient's last name retyped on his stored form, then a Save that cannot keep it, on every form
// type: another program's lock held past the wait (in the middle of a change, where the screen's save
// meets it, or over the whole file, where the list window's own look at the recipients meets it), the
// form's row removed by another program, the boxes that count for its amount emptied, and his names
// emptied. Each is told once, in words that name the cause; the screen keeps the typing on the same
// record, the focus goes to a box where the amounts were refused and to the first name box where the
// names were, and no table changes.
TEST_F(SaveOutcomes, EverySaveThatKeepsNothingSaysWhyOnEveryScreen)
{
    const QString locked
        = u"Another program holds the database %1 locked"_s.arg(QDir::toNativeSeparators(demo));
    onEveryStoredForm([&](const FormDescriptor& form, int persId, const QString&, ::EntryScreenBase& screen) {
        QLineEdit* last = lastNameOf(screen);
        QLineEdit* first = firstNameOf(screen);
        ASSERT_TRUE(last && first);
        retype(last, u"Retypedname"_s);
        const QStringList shown = boxes(screen);
        const FormKey key = keyOf(screen);
        // The corrected wage statement asks whether it is completed once its own checks pass.
        const auto asked = [&] {
            if (form.savesOwnRowOnly)
                prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
        };

        for (const vexa::test::Lock kind : { vexa::test::Lock::Write, vexa::test::Lock::Exclusive }) {
            SCOPED_TRACE(vexa::test::lockName(kind));
            const auto before = tables();
            {
                vexa::test::OtherProgram other(demo);
                take(other, kind);
                other.holdPastTheWait();
                asked();
                prompts.expectMsgBox(locked, vbOK);
                input::click(list->cmdSave);
                other.release();
                EXPECT_GE(other.waits, 1);
            }
            prompts.verify();
            ASSERT_FALSE(prompts.records().isEmpty());
            EXPECT_TRUE(prompts.records().last().text.endsWith(u" Nothing was saved."_s))
                << prompts.records().last().text.toStdString();
            expectKeptAsTyped(screen, shown, key);
            expectUnchanged(before);
        }

        // Another program removes the form while it is shown.
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
            { persId });
        {
            const auto before = tables();
            asked();
            prompts.expectMsgBox(u"The %1 form is no longer stored. Nothing was saved."_s.arg(form.shownName),
                vbOK, titleOf(form));
            input::click(list->cmdSave);
            prompts.verify();
            expectKeptAsTyped(screen, shown, key);
            expectUnchanged(before);
        }

        // Every box that counts for the form's amount emptied: refused by the checks, before the row is
        // looked for (the amount rule, or a rule of the form's own about those boxes), with the focus in
        // a box. The corrected statement takes a form with every box blank (a correction of the name or
        // SSN alone).
        if (!form.savesOwnRowOnly) {
            QStringList counted;
            for (const QStringList& group : form.amountRule.allOfGroups)
                counted << group;
            for (const Box& b : form.boxes)
                if (b.has(CountsForAmount))
                    counted << b.column;
            for (const auto& [column, v] : neededBoxes(form))
                if (const Box* b = form.findBox(column); b && b->kind == BoxKind::Amount)
                    counted << column;
            for (const QString& column : counted)
                if (const Box* b = form.findBox(column); b && !screen.box(b->control)->text().isEmpty()) {
                    QLineEdit* amount = screen.box(b->control);
                    vexa::test::showPageOf(&screen, amount);
                    retype(amount, QString());
                    QTest::keyClick(amount, Qt::Key_Delete);
                    input::tab();
                }
            const QStringList typed = boxes(screen);
            const auto before = tables();
            sharedState().FormSaved = true;
            QString told;
            {
                ScriptedPrompts answering;
                ScopedPrompts installed(answering);
                input::click(list->cmdSave);
                ASSERT_EQ(answering.records().size(), 1);
                told = answering.records().first().text;
            }
            EXPECT_FALSE(told.isEmpty());
            EXPECT_FALSE(told.contains(u"no longer stored"_s)) << told.toStdString();
            expectKeptAsTyped(screen, typed, key);
            auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_TRUE(focus && screen.isAncestorOf(focus))
                << focusName().toStdString() << ": " << told.toStdString();
            expectUnchanged(before);
        }

        // His names emptied: refused by the checks, before the row is looked for.
        retype(first, QString());
        QTest::keyClick(first, Qt::Key_Delete);
        retype(last, QString());
        QTest::keyClick(last, Qt::Key_Delete);
        ASSERT_TRUE(first->text().isEmpty() && last->text().isEmpty());
        const QStringList emptied = boxes(screen);
        const auto before = tables();
        const qsizetype told = prompts.records().size();
        sharedState().FormSaved = true;
        {
            ScriptedPrompts answering;
            ScopedPrompts installed(answering);
            input::click(list->cmdSave);
            ASSERT_EQ(answering.records().size(), 1);
            EXPECT_FALSE(answering.records().first().text.isEmpty());
            EXPECT_NE(answering.records().first().text, u"Is this W2C completed?"_s);
        }
        EXPECT_EQ(prompts.records().size(), told);
        expectKeptAsTyped(screen, emptied, key);
        EXPECT_EQ(QApplication::focusWidget(), first) << focusName().toStdString();
        expectUnchanged(before);
    });
}

// Every outcome a save can return, told by every form type's screen: the two that keep the form or
// show nothing to keep say nothing (the list window has worded a screen without payer or TIN before it
// asks), every other is told in one message with the focus on the box it concerns. A save on a screen
// reaches some of them only through another program (a TIN given to another recipient after the list
// window looked, which the list window refuses itself first; the corrected wage statement, whose save
// takes another employee's SSN, never): they are told here as the save would hand them over.
TEST_F(SaveOutcomes, EveryOutcomeOfASaveHasItsWordsOnEveryScreen)
{
    onEveryStoredForm([&](const FormDescriptor& form, int, const QString&, ::EntryScreenBase& screen) {
        QLineEdit* tin = tinBox(screen);
        QLineEdit* first = firstNameOf(screen);
        QLineEdit* last = lastNameOf(screen);
        ASSERT_TRUE(tin && first && last);
        const QStringList shown = boxes(screen);
        const FormKey key = keyOf(screen);
        // Failed is the last outcome.
        for (int o = 0; o <= int(Outcome::Failed); ++o) {
            const auto outcome = Outcome(o);
            SCOPED_TRACE(o);
            FormRecords::SaveResult result;
            result.outcome = outcome;
            result.key = key;
            if (outcome == Outcome::Refused)
                result.refusal = Refusal { u"Please mend the last name."_s, {}, false, form.party.lastName };
            // The focus starts away from every box the outcome may concern.
            list->lstEmployee->setFocus();
            input::settle();
            ScriptedPrompts answering;
            ScopedPrompts installed(answering);
            screen.tellUnsaved(result);
            if (outcome == Outcome::Saved || outcome == Outcome::NothingShown) {
                EXPECT_TRUE(answering.records().isEmpty());
                continue;
            }
            ASSERT_EQ(answering.records().size(), 1);
            EXPECT_FALSE(answering.records().first().text.trimmed().isEmpty());
            QWidget* concerned = nullptr;
            switch (outcome) {
            case Outcome::InvalidSsn:
            case Outcome::InvalidEin:
            case Outcome::CheckSsn:
            case Outcome::CheckId:
            case Outcome::TinInUse:
                concerned = tin;
                break;
            case Outcome::NoName:
                concerned = first;
                break;
            case Outcome::Refused:
                concerned = last;
                break;
            case Outcome::NoAmount:
                if (const Box* b = form.findBox(form.amountRule.focusColumn))
                    concerned = screen.box(b->control);
                break;
            case Outcome::Saved:
            case Outcome::NothingShown:
            case Outcome::StatePair:
            case Outcome::NoRow:
            case Outcome::Failed:
                break;
            }
            if (concerned) {
                EXPECT_EQ(QApplication::focusWidget(), concerned) << focusName().toStdString();
            }
            EXPECT_EQ(boxes(screen), shown);
        }
    });
}

// The corrected wage statement of an employee picked from the right list, his last name and his correct
// SSN retyped and saved as completed: both of his statements take the SSN typed, whether it is new, an
// employee's of another payer or another employee's of the same payer, and the one shown takes the
// last name; PERSON and every other table stay as they were (the W-3C of the year counts the
// statement, as every such save does).
TEST_F(SaveOutcomes, TheCorrectedWageStatementTakesTheCorrectSsnTyped)
{
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    struct Case {
        const char* what;
        QString typed;
    };
    const Case cases[] = {
        { "another employee's of the same payer", u"802-31-0202"_s },
        { "a new SSN", u"812-34-5678"_s },
        { "an employee's of another payer", u"804-52-0404"_s },
    };
    int persId = 940;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++persId;
        const QString his = u"803-48-%1"_s.arg(persId + 1000);
        storeForm(w2c, persId, his, u"1"_s);
        storeForm(w2c, persId, his, u"2"_s);
        insertRecipient(w2c, persId, his, u"Firstname"_s, u"Lastonly"_s, -1);
        ::EntryScreenBase* screen = showHisForm(w2c, his);
        ASSERT_TRUE(screen);
        const QString shownClient = screen->idClient();
        const QString otherClient = shownClient == u"1"_s ? u"2"_s : u"1"_s;

        retype(lastNameOf(*screen), u"Brandtmoor"_s);
        QLineEdit* ssn = tinBox(*screen);
        retype(ssn, QString(c.typed).remove(u'-'));
        ASSERT_EQ(ssn->text(), c.typed);
        const auto before = tables({ u"W2C"_s, u"W3C"_s });
        const auto others = snapshot(u"W2C"_s, u"PERSID <> ?"_s, { persId });

        prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_TRUE(sharedState().FormSaved);
        const auto column = [&](const QString& name, const QString& client) {
            return value(
                u"SELECT %1 FROM W2C WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?"_s.arg(name),
                { persId, client })
                .toString();
        };
        EXPECT_EQ(column(u"EE_SSN"_s, shownClient), c.typed);
        EXPECT_EQ(column(u"EE_LNAME"_s, shownClient), u"Brandtmoor"_s);
        EXPECT_EQ(column(u"EE_SSN"_s, otherClient), c.typed);
        EXPECT_EQ(column(u"EE_LNAME"_s, otherClient), u"Lastonly"_s);
        EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"W2C"_s, u"PERSID <> ?"_s, { persId })));
        expectUnchanged(before);
        EXPECT_EQ(ssn->text(), c.typed);

        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
    }
}

// A corrected wage statement added for an employee picked from the left list, his correct SSN typed as
// another employee's of the payer: the statement takes it, and his record and his other forms keep his
// own (his W-2 and PERSON's sort line among them); PERSON gains only his W-2C mark.
TEST_F(SaveOutcomes, ACorrectedWageStatementAddedKeepsItsCorrectSsnToItself)
{
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    const QString quenby = u"802-31-0202"_s;
    auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(w2c));
    ASSERT_TRUE(screen);
    input::clickLine(list->lstEmployee, quenby);
    ASSERT_EQ(screen->shownTIN(), quenby);
    const auto person = [&](const QString& column) {
        return value(u"SELECT %1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s.arg(column)).toString();
    };
    const QString nameList = person(u"NameList"_s);
    // TempInfo hands the next line's employee to the screen as the list moves on after the save.
    const auto before = tables({ u"W2C"_s, u"W3C"_s, u"PERSON"_s, u"TempInfo"_s });
    const auto others = snapshot(u"PERSON"_s, u"NOT (COMPANYID = 1 AND PERSID = 2)"_s);
    retype(screen->box(u"txtAYear"_s), u"2012"_s);
    retype(tinBox(*screen), u"801240101"_s);
    ASSERT_EQ(tinBox(*screen)->text(), u"801-24-0101"_s);

    prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_TRUE(sharedState().FormSaved);
    EXPECT_EQ(value(u"SELECT group_concat(EE_SSN) FROM W2C WHERE COMPFEDID = 1 AND PERSID = 2"_s).toString(),
        u"801-24-0101"_s);
    EXPECT_EQ(person(u"SSN"_s), quenby);
    EXPECT_EQ(person(u"NameList"_s), nameList);
    EXPECT_EQ(person(u"W2C"_s).toInt(), -1);
    EXPECT_TRUE(vexa::test::sameRows(others, snapshot(u"PERSON"_s, u"NOT (COMPANYID = 1 AND PERSID = 2)"_s)));
    expectUnchanged(before);
}

} // namespace
