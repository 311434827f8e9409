// The saves on a file the start could not bring up to date (another program read it past the start's
// wait): a form screen's save and the recipient window's each take the start's step first. While the
// read lasts each says so in the words of the lock and stores nothing, the typing staying as it is; once
// it ends the same save goes through on the file brought up to date, and a new form's TIN is judged on
// that file.
#include "common/SchemaUpgrades.h"
#include "common/SharedState.h"
#include "forms/core/FormRegistry.h"
#include "payers/ui/frmCompany.h"

#include "StoredFormList.h"

#include "support/EarlierTinLayouts.h"
#include "support/OtherProgram.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

class HeldOffUpgrade : public vexa::test::StoredFormList {
protected:
    void SetUp() override
    {
        StoredFormList::SetUp();
        belowTheMark();
    }
    // The file as the start left it: one step short of its last mark.
    void belowTheMark() { exec(u"PRAGMA user_version = 3"_s); }
    int mark() { return value(u"SELECT user_version FROM pragma_user_version"_s).toInt(); }

    // `save` clicked while another program reads the file past the wait, then again once it has let go.
    void saveHeldOffThenFreed(const std::function<void()>& save, const std::function<void()>& typingStays)
    {
        const QString locked = u"Another program holds the database %1 locked: nothing can be saved in it "
                               "while it does. Close that program, then try again. Nothing was saved."_s.arg(
                                   QDir::toNativeSeparators(demo));
        const auto before = tables();
        {
            vexa::test::OtherProgram other(demo);
            other.read();
            other.holdPastTheWait();
            prompts.expectMsgBox(locked, vbOK);
            save();
            prompts.verify();
            other.release();
            EXPECT_GE(other.waits, 1);
        }
        EXPECT_EQ(mark(), 3);
        expectSame(before, tables());
        typingStays();
        save();
        prompts.verify();
        EXPECT_EQ(mark(), modStartup::UpToDateMark);
    }

    const int persId = 901;
    const QString tin = u"803-46-1901"_s;
};

TEST_F(HeldOffUpgrade, AFormSaveTakesTheStartsStepFirstAndNamesTheLockThatKeepsIt)
{
    const std::pair<const char*, const char*> cases[] = { { "W2", "txt16_1" }, { "1099MISC", "txtAcct" } };
    for (const auto& [key, boxName] : cases) {
        SCOPED_TRACE(key);
        const FormDescriptor& form = *vexa::forms::findForm(QString::fromUtf8(key));
        storeFinishedForm(form, persId, tin);
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        auto* box = dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(QString::fromUtf8(boxName));
        ASSERT_TRUE(box);
        input::type(box, u"77"_s);
        saveHeldOffThenFreed([this] { input::click(list->cmdSave); },
            [&] {
                EXPECT_FALSE(sharedState().FormSaved);
                EXPECT_TRUE(box->text().startsWith(u"77"_s)) << box->text().toStdString();
            });
        EXPECT_TRUE(sharedState().FormSaved);
        done();
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
            { persId });
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId });
        belowTheMark();
    }
}

// Once the read has ended, a new form of each type typed for a recipient the file still keeps as an
// earlier version stored him (his TIN in bare digits, a step short of the last mark; with blanks around
// it, two steps short): the TIN box and the list window look before the save brings the file up, and
// find nobody. The save asks again on the file brought up to date, refuses his TIN as one in use and
// stores nothing: he stays the one recipient of his TIN.
TEST_F(HeldOffUpgrade, ANewFormsTinIsJudgedOnTheFileBroughtUpToDate)
{
    const auto held = vexa::test::earlierTinLayouts(u"802-31-0202"_s);
    // The screens that name the TIN otherwise than as an ID number.
    const QHash<QString, QString> named { { u"W2"_s, u"Social Security number"_s },
        { u"W2C"_s, u"Social Security number"_s }, { u"W2G"_s, u"Winner ID number"_s } };
    for (const FormDescriptor& form : vexa::forms::allForms())
        for (const auto& h : held) {
            if (form.transmittal)
                continue;
            SCOPED_TRACE(form.key.toStdString() + ", " + h.what);
            const QString tinNoun = named.value(form.key, u"ID number"_s);
            exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = 2"_s, { h.stored });
            exec(u"PRAGMA user_version = %1"_s.arg(h.mark));
            const int people = value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt();
            const int forms
                = value(u"SELECT COUNT(*) FROM %1"_s.arg(vexa::db::quoteIdent(form.table))).toInt();
            auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(form));
            ASSERT_TRUE(screen);
            input::click(list->cmdNew);
            ASSERT_NO_FATAL_FAILURE(typeNewForm(*screen, form, u"802310202"_s));
            ASSERT_EQ(screen->shownTIN(), u"802-31-0202"_s);
            // The corrected wage statement asks whether it is completed once its own checks pass.
            if (form.savesOwnRowOnly)
                prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes, u"W2C completed"_s);
            prompts.expectMsgBox(tinNoun + u" currently in use. Please try another."_s, vbOK);
            input::click(list->cmdSave);
            prompts.verify();
            EXPECT_FALSE(sharedState().FormSaved);
            EXPECT_EQ(mark(), modStartup::UpToDateMark);
            EXPECT_EQ(value(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = 1"_s).toInt(), people);
            EXPECT_EQ(
                value(
                    u"SELECT GROUP_CONCAT(PERSID) FROM PERSON WHERE COMPANYID = 1 AND SSN = '802-31-0202'"_s)
                    .toString(),
                u"2"_s);
            EXPECT_EQ(
                value(u"SELECT COUNT(*) FROM %1"_s.arg(vexa::db::quoteIdent(form.table))).toInt(), forms);
            done();
        }
}

TEST_F(HeldOffUpgrade, ARecipientSaveTakesTheStartsStepFirstAndNamesTheLockThatKeepsIt)
{
    frmEmployees* w = openRecipient(2);
    ASSERT_TRUE(w);
    retype(w->txtZip, u"62799"_s);
    saveHeldOffThenFreed(
        [w] { input::click(w->cmdSave); }, [w] { EXPECT_EQ(w->txtZip->text(), u"62799"_s); });
    EXPECT_EQ(value(u"SELECT ZIP FROM PERSON WHERE COMPANYID = 1 AND PERSID = 2"_s).toString(), u"62799"_s);
    done();
}

TEST_F(HeldOffUpgrade, APayerSaveTakesTheStartsStepFirstAndNamesTheLockThatKeepsIt)
{
    auto* w = qobject_cast<frmCompany*>(Forms::load(u"frmCompany"_s));
    ASSERT_TRUE(w);
    shell.showWindow(w);
    QCoreApplication::sendPostedEvents();
    input::pick(w->cboCompany, w->cboCompany->findData(1));
    retype(w->txtContactName, u"Rhea Vantongeren"_s);
    saveHeldOffThenFreed([w] { input::click(w->cmdSave); },
        [w] { EXPECT_EQ(w->txtContactName->text(), u"Rhea Vantongeren"_s); });
    EXPECT_EQ(
        value(u"SELECT CONTACTNAME FROM COMPANY WHERE COMPANYID = 1"_s).toString(), u"Rhea Vantongeren"_s);
    done();
}

} // namespace
