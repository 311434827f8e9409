// A TIN corrected on a stored form in the tax form list window, for every form type but the W-2C,
// driven as a user drives it: the form's line clicked, the TIN retyped by keys (or the SSN/FID box
// turned over with the mouse), Save clicked. The recipient stays one record: his PERSON row and his
// forms in every table but the W-2C's take the new TIN, no row is added, and the payer's transmittal
// counts and e-file rows are the same forms as before. Another recipient's TIN is refused and
// changes nothing; a TIN typed on a screen no line stands behind still adds a recipient.
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/records/FormRecords.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryScreenBase.h"
#include "forms/screen/FormEntryScreen.h"
#include "transmittals/Totals.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include "forms/screen/StoredFormList.h"
#include "support/BoxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

// What the payer's books hold, as the tests compare them before and after a save.
struct Books {
    int people = 0; // PERSON rows of the payer
    QString person; // the recipient's PERSON row: his TIN and its kind
    QMap<QString, int> rows; // by form table: the payer's rows
    QMap<QString, QStringList> his; // by form table: the TINs his rows carry
    QMap<QString, qint64> counted; // by transmittal line: the forms counted
    QMap<QString, int> efiled; // by e-file type: the rows the export stages
    QMap<QString, QStringList> efiledHis; // by e-file type: the TINs of his staged rows
    bool operator==(const Books&) const = default;
};

void PrintTo(const Books& b, std::ostream* os)
{
    *os << "people " << b.people << ", person " << b.person.toStdString();
    for (auto it = b.his.cbegin(); it != b.his.cend(); ++it)
        *os << ", " << it.key().toStdString() << " " << b.rows.value(it.key()) << " rows, his "
            << it.value().join(u' ').toStdString();
    for (auto it = b.counted.cbegin(); it != b.counted.cend(); ++it)
        *os << ", counted " << it.key().toStdString() << " " << it.value();
    for (auto it = b.efiled.cbegin(); it != b.efiled.cend(); ++it)
        *os << ", e-file " << it.key().toStdString() << " " << it.value() << " rows, his "
            << b.efiledHis.value(it.key()).join(u' ').toStdString();
}

class TinCorrection : public vexa::test::StoredFormList {
protected:
    static constexpr int persId = 901;
    static inline const QString tin = u"803-46-1901"_s;

    // The forms of every type but the W-2C and the transmittals.
    static QList<const FormDescriptor*> correctedForms()
    {
        QList<const FormDescriptor*> forms;
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal && !form.listing.listWindow.savesByUpdate)
                forms << &form;
        return forms;
    }

    // The recipient with a finished form of every type (his W-2C among them), as an import leaves
    // him: one record, every table naming him by the same TIN.
    // With `ssnOnlyForms` false, he holds no form of a type that takes an SSN only but his W-2C, so
    // that he may be turned into an EIN.
    void storeRecipient(bool ssnOnlyForms = true)
    {
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2) "
             "VALUES (1, ?, ?, -1, 'Firstname', 'Lastname', '')"_s,
            { persId, tin });
        for (const FormDescriptor& form : vexa::forms::allForms()) {
            if (form.transmittal || (!ssnOnlyForms && form.takesSsnOnly() && form.receivesPropagation))
                continue;
            const vexa::forms::PartyColumns& p = form.party;
            Row row = formRow(form, persId, tin);
            row.append({ p.lastName, u"Lastname"_s });
            row.append({ p.firstName, u"Firstname"_s });
            if (p.finished.compare(u"FINISHED"_s, Qt::CaseInsensitive) == 0)
                setColumn(row, p.finished, -1);
            else
                setColumn(row, p.finished, u"X"_s);
            insertForm(form, row);
            exec(u"UPDATE PERSON SET %1 = -1 WHERE COMPANYID = 1 AND PERSID = ?"_s.arg(
                     vexa::db::quoteIdent(form.switchColumn)),
                { persId });
        }
    }

    Books books()
    {
        Books b;
        b.people = value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt();
        b.person = value(
            u"SELECT SSN || ' ' || CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId })
                       .toString();
        for (const FormDescriptor& form : vexa::forms::allForms()) {
            if (form.transmittal)
                continue;
            const QString table = vexa::db::quoteIdent(form.table);
            b.rows[form.key] = value(u"SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1"_s.arg(table)).toInt();
            b.his[form.key]
                = value(u"SELECT GROUP_CONCAT(%2, ' ') FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                            table, vexa::db::quoteIdent(form.party.tinColumn)),
                    { persId })
                      .toString()
                      .split(u' ');
            if (const FormDescriptor* on1096 = mod1096::formOf1096(form.key))
                b.counted[form.key] = vexa::transmittals::computeTotals(
                    mod1096::Spec1096(*on1096, mod1096::filed(mod1096::FilingMethod::All)), 1)[u"totCount"_s];
        }
        b.counted[u"W3"_s] = modW3::computeW3Totals(1, modW3::FilingMethod::All)[u"TOT_FORMS"_s];
        for (const QString& key : modEfile::exportKeys()) {
            const modEfile::ExportPlan& plan = *modEfile::exportPlan(key);
            auto rs = handle().OpenRecordset(modEfile::stagingSql(plan), vexa::db::dbOpenSnapshot, { 1 });
            for (; !rs->Eof(); rs->MoveNext()) {
                ++b.efiled[key];
                if (rs->Fields(u"PERSID"_s).Value().toInt() == persId)
                    b.efiledHis[key] << rs->Fields(plan.form->party.tinColumn).Value().toString();
            }
        }
        return b;
    }

    // The books once his TIN `from` is `to` (of the kind `ssn`): every table but the W-2C's names him so.
    static Books corrected(Books b, const QString& from, const QString& to, bool ssn)
    {
        b.person = to + (ssn ? u" -1"_s : u" 0"_s);
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal && form.receivesPropagation)
                b.his[form.key].replaceInStrings(from, to);
        // An e-file type that stages no row of his has none after.
        for (auto it = b.efiledHis.begin(); it != b.efiledHis.end(); ++it)
            it->replaceInStrings(from, to);
        return b;
    }

    // A recipient of the demonstration payer that is not him.
    QString anotherTin()
    {
        return value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID <> ? AND LENGTH(SSN) = 11 "
                     "ORDER BY PERSID LIMIT 1"_s,
            { persId })
            .toString();
    }
};

} // namespace

// Typed anew on his stored form, a TIN no recipient of the payer holds is his TIN corrected: PERSON
// and every form table but the W-2C's take it, no recipient and no row is added, and the 1096/W-3
// counts and the e-file rows hold the same forms under the new TIN. The next form type finds him
// under the TIN he has now.
TEST_F(TinCorrection, ARetypedTinCorrectsTheRecipientOnEveryFormType)
{
    storeRecipient();
    Books expected = books();
    QString his = tin;
    int serial = 2000;
    for (const FormDescriptor* form : correctedForms()) {
        SCOPED_TRACE(form->key.toStdString());
        EntryScreenBase* screen = showHisForm(*form, his);
        ASSERT_TRUE(screen);
        const QString digits = u"80346"_s + QString::number(++serial);
        retypeTin(*screen, digits);
        ASSERT_EQ(screen->shownTIN(), ssnShape(digits));
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        expected = corrected(expected, his, ssnShape(digits), true);
        EXPECT_EQ(books(), expected);
        // His line shows him as he is now, and shows his form again.
        EXPECT_LT(input::lineOf(list->lstFinishedW2, his), 0);
        input::clickLine(list->lstFinishedW2, ssnShape(digits));
        EXPECT_EQ(screen->shownTIN(), ssnShape(digits));
        his = ssnShape(digits);
        done();
    }
}

// The SSN/FID box turned over on his stored form reshapes his TIN (123-45-6789 to 12-3456789 and
// back): the same digits in the other kind's shape are his TIN corrected, not a second recipient.
// (He holds no form of a type that takes an SSN only: such a form bars the turn, SsnOnlyKind_test.)
TEST_F(TinCorrection, TheKindBoxTurnedOverCorrectsTheRecipientsKind)
{
    storeRecipient(false);
    Books expected = books();
    QString his = tin;
    bool ssn = true;
    bool byKey = false;
    for (const FormDescriptor* form : correctedForms()) {
        // The wage statement has no kind box, and a form whose TIN reader takes SSNs alone refuses
        // an EIN.
        if (form->ownScreen || !vexa::forms::readTin(form->appendRules, u"80-3461901"_s, false).ok())
            continue;
        SCOPED_TRACE(form->key.toStdString());
        // A short list lists SSN holders alone: he is made one again, as an import would.
        if (form->listGroup.group == vexa::forms::ListSpec::Group::Short && !ssn) {
            exec(u"UPDATE PERSON SET SSN = ?, CHKSSN = -1 WHERE COMPANYID = 1 AND PERSID = ?"_s,
                { tin, persId });
            for (const FormDescriptor& f : vexa::forms::allForms())
                if (!f.transmittal && f.receivesPropagation)
                    exec(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                             vexa::db::quoteIdent(f.table), vexa::db::quoteIdent(f.party.tinColumn)),
                        { tin, persId });
            expected = corrected(expected, his, tin, true);
            his = tin;
            ssn = true;
        }
        auto* screen = qobject_cast<FormEntryScreen*>(showHisForm(*form, his));
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->chkSSN->isChecked(), ssn);
        // By mouse on one form, by its key from the TIN box on the next: both are the same turn.
        if (byKey) {
            input::enter(screen->box(u"txt_EE_SSN"_s));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), screen->box(u"txt_EE_SSN"_s));
        } else {
            input::click(screen->chkSSN);
        }
        byKey = !byKey;
        ssn = !ssn;
        const QString digits = QString(his).remove(u'-');
        const QString reshaped = ssn ? ssnShape(digits) : digits.left(2) + u'-' + digits.mid(2);
        ASSERT_EQ(screen->shownTIN(), reshaped);
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        expected = corrected(expected, his, reshaped, ssn);
        EXPECT_EQ(books(), expected);
        his = reshaped;
        done();
    }
}

// Another recipient's TIN typed on his stored form is refused as on a new form, with the type's
// in-use message: nothing changes in any table, and the focus is back in the TIN box, which keeps
// what was typed.
TEST_F(TinCorrection, AnotherRecipientsTinIsRefusedAndChangesNothing)
{
    storeRecipient();
    const Books before = books();
    const QString other = anotherTin();
    ASSERT_FALSE(other.isEmpty());
    for (const FormDescriptor* form : correctedForms()) {
        SCOPED_TRACE(form->key.toStdString());
        EntryScreenBase* screen = showHisForm(*form, tin);
        ASSERT_TRUE(screen);
        retypeTin(*screen, QString(other).remove(u'-'));
        ASSERT_EQ(screen->shownTIN(), other);
        prompts.expectMsgBox(vexa::forms::FormRecords::tinInUseMessage(*form), vbOK);
        input::click(list->cmdSave);
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(books(), before);
        EXPECT_EQ(QApplication::focusWidget(), tinBox(*screen));
        EXPECT_EQ(screen->shownTIN(), other);
        done();
    }
}

// A fast typist: another recipient's TIN typed on his stored form, Save clicked with a new TIN typed
// right behind it, every key waiting before the click is handled. The in-use refusal is answered
// (scripted, or at the program's own box once read, the digits typed ahead of it held), and every
// digit lands in the TIN box it puts the focus in; nothing is stored until Save again.
TEST_F(TinCorrection, ATinTypedAheadOfTheInUseRefusalLandsInTheTinBox)
{
    storeRecipient();
    const QString other = anotherTin();
    ASSERT_FALSE(other.isEmpty());
    int serial = 4000;
    for (const FormDescriptor* form : correctedForms()) {
        SCOPED_TRACE(form->key.toStdString());
        const Books before = books();
        EntryScreenBase* screen = showHisForm(*form, tin);
        ASSERT_TRUE(screen);
        retypeTin(*screen, QString(other).remove(u'-'));
        ASSERT_EQ(screen->shownTIN(), other);
        const QString refused = vexa::forms::FormRecords::tinInUseMessage(*form);
        const QString digits = u"80348"_s + QString::number(++serial);
        // Answered as scripted on one form, at the program's own box once read on the next.
        const bool onScreen = serial % 2 == 0;
        std::optional<vexa::test::BoxReader> user;
        if (onScreen)
            user.emplace();
        else
            prompts.expectMsgBox(refused, vbOK);
        input::KeysAhead typed(digits);
        input::click(list->cmdSave);
        typed.handled();
        if (onScreen) {
            input::letKeysThrough();
            EXPECT_EQ(user->texts(), QStringList { refused });
        }
        prompts.verify();
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(books(), before);
        EXPECT_EQ(QApplication::focusWidget(), tinBox(*screen));
        EXPECT_EQ(screen->shownTIN(), ssnShape(digits)) << "every digit in the TIN box";
        user.reset();
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(books(), corrected(before, tin, ssnShape(digits), true));
        // He goes back to his TIN for the next form type.
        exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = ?"_s, { tin, persId });
        for (const FormDescriptor& f : vexa::forms::allForms())
            if (!f.transmittal && f.receivesPropagation)
                exec(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                         vexa::db::quoteIdent(f.table), vexa::db::quoteIdent(f.party.tinColumn)),
                    { tin, persId });
        done();
    }
}

// A TIN typed on the screen the payer choice empties, with no line behind it, is still a new
// recipient: he and his form are added, and the recipient of the stored forms keeps his.
TEST_F(TinCorrection, ATinTypedWithNoLineBehindItStillAddsARecipient)
{
    storeRecipient();
    Books expected = books();
    int serial = 3000;
    for (const FormDescriptor* form : correctedForms()) {
        SCOPED_TRACE(form->key.toStdString());
        auto* screen = dynamic_cast<EntryScreenBase*>(openScreen(*form));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->shownTIN().remove(u'-').trimmed().isEmpty());
        const QString digits = u"80347"_s + QString::number(++serial);
        ASSERT_NO_FATAL_FAILURE(typeNewForm(*screen, *form, digits));
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        ++expected.people;
        ++expected.rows[form->key];
        const Books now = books();
        EXPECT_EQ(now.people, expected.people);
        EXPECT_EQ(now.rows, expected.rows);
        EXPECT_EQ(now.his, expected.his);
        EXPECT_EQ(now.person, expected.person);
        EXPECT_EQ(
            value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { ssnShape(digits) })
                .toInt(),
            1);
        expected = now;
        done();
    }
}

// After a save the window moves the left list on to the next recipient, shown without a form row of
// his own yet. His TIN retyped there is his corrected, as on a stored form: his first form is added
// under it with his PERSON row, and no recipient is added. Refused, it leaves no row behind.
TEST_F(TinCorrection, ATinRetypedOnTheRecipientTheListMovedToCorrectsHim)
{
    // Two recipients without forms, listed first.
    exec(
        u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2) VALUES "
        "(1, 902, '100-20-0001', -1, 'Ada', 'Aaberg', ''), (1, 903, '100-20-0002', -1, 'Ben', 'Abbot', '')"_s);
    int serial = 10;
    for (const FormDescriptor* form : correctedForms()) {
        SCOPED_TRACE(form->key.toStdString());
        auto* screen = dynamic_cast<EntryScreenBase*>(openScreen(*form));
        ASSERT_TRUE(screen);
        const QString ben
            = value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 903"_s).toString();
        const int people = value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt();
        // Ada picked in the left list, her TIN corrected as her form is typed.
        input::clickLine(list->lstEmployee, u"100-20-0001"_s);
        retypeTin(*screen, u"100210001"_s);
        ASSERT_NO_FATAL_FAILURE(typeFormBoxes(*screen, *form));
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 902"_s).toString(),
            u"100-21-0001"_s);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt(), people);
        ASSERT_EQ(screen->shownTIN(), ben) << "the list moved on to Ben";
        const int rows = storedForms(*form, 903);
        ASSERT_EQ(rows, 0);

        // A save of his first form refused by the form's own checks (what it needs is not typed yet)
        // adds no row and leaves his TIN as it was.
        const QString digits = u"1002000"_s + QString::number(++serial);
        retypeTin(*screen, digits);
        prompts.expectMsgBox(u"Please enter"_s, vbOK);
        input::click(list->cmdSave);
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(storedForms(*form, 903), 0);
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 903"_s).toString(), ben);

        ASSERT_NO_FATAL_FAILURE(typeFormBoxes(*screen, *form));
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt(), people);
        EXPECT_EQ(value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = 903"_s).toString(),
            ssnShape(digits));
        EXPECT_EQ(value(u"SELECT GROUP_CONCAT(%2) FROM %1 WHERE COMPFEDID = 1 AND PERSID = 903"_s.arg(
                            vexa::db::quoteIdent(form->table), vexa::db::quoteIdent(form->party.tinColumn)))
                      .toString(),
            ssnShape(digits));
        // Both were given a form of this type: they go back to the left list for the next, as they
        // were.
        exec(u"UPDATE PERSON SET SSN = '100-20-0001' WHERE COMPANYID = 1 AND PERSID = 902"_s);
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID IN (902, 903)"_s.arg(
            vexa::db::quoteIdent(form->table)));
        exec(u"UPDATE PERSON SET %1 = 0 WHERE COMPANYID = 1 AND PERSID IN (902, 903)"_s.arg(
            vexa::db::quoteIdent(form->switchColumn)));
        done();
    }
}
