// A stored form's save, and the closing after it, on a database whose writes the system refuses (a
// failing disk, a network share gone, the file made unchangeable while the program has it open):
// each message names that, the form is still told as stored, no run-time error reaches the user,
// and nothing changes.
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "platform/ui/Forms.h"

#include "StoredFormList.h"

#include "support/FailingDisk.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

class FailingWrites : public vexa::test::StoredFormList {
protected:
    void SetUp() override
    {
        StoredFormList::SetUp();
        disk = std::make_unique<vexa::test::FailingDisk>(demo);
        ASSERT_TRUE(disk->registered);
        // Opened again, through the disk that can fail.
        open(demo);
    }
    void TearDown() override
    {
        disk->heal();
        StoredFormList::TearDown();
        disk.reset();
    }

    // His finished form of the type, with a state on its first line, stored under the payer.
    void storeHisForm(const FormDescriptor& form)
    {
        Row row = formRow(form, persId, tin);
        row.append({ form.party.lastName, u"Hollister"_s });
        row.append({ form.party.firstName, u"Avery L"_s });
        setColumn(row, form.party.finished, u"X"_s);
        setColumn(row, form.stateLines.front().state, u"SC"_s);
        setColumn(row, form.stateLines.front().stateId, u"SC-1"_s);
        insertForm(form, row);
        insertRecipient(form, persId, tin, u"Avery L"_s, u"Hollister"_s, -1);
    }
    QString failed(const QString& outcome) const
    {
        return u"The database %1 could not be %2: the disk or the network failed. %3"_s.arg(
            QDir::toNativeSeparators(demo), outcome.startsWith(u"Nothing"_s) ? u"written"_s : u"read"_s,
            outcome);
    }

    std::unique_ptr<vexa::test::FailingDisk> disk;
    const int persId = 901;
    const QString tin = u"803-46-1901"_s;
    // How the windows go after the failed save.
    enum class Closing { List, Screen, Sweep };
};

// The W-2 and a form of the family, each closed as a user closes it after the failed save: by the
// list window's Close, the screen's own close box or the main window's sweep of its windows (Exit,
// Close), the question answered No, or Yes (the save fails again and the window stays) and then No.
TEST_F(FailingWrites, ASaveAndTheClosingAfterItNameTheDiskOrTheNetwork)
{
    struct Case {
        const char* form;
        const char* box;
        const char* typed;
        Closing closing;
        bool yesFirst;
    };
    const Case cases[] = {
        { "W2", "txt16_1", "500", Closing::List, false },
        { "W2", "txt16_1", "500", Closing::List, true },
        { "W2", "txt16_1", "500", Closing::Screen, false },
        { "W2", "txt16_1", "500", Closing::Sweep, false },
        { "1099MISC", "txtAcct", "ACC-9", Closing::List, false },
        { "1099MISC", "txtAcct", "ACC-9", Closing::List, true },
        { "1099MISC", "txtAcct", "ACC-9", Closing::Screen, false },
        { "1099MISC", "txtAcct", "ACC-9", Closing::Sweep, false },
    };
    for (const Case& c : cases) {
        static const char* const closings[] = { "Close", "the screen's own close box", "the sweep" };
        SCOPED_TRACE(
            std::string(c.form) + ", " + closings[int(c.closing)] + (c.yesFirst ? ", Yes first" : ""));
        const FormDescriptor& form = *vexa::forms::findForm(QString::fromUtf8(c.form));
        // The W-2 screen brings the paper W-3 up to date as it closes; the list window the paper 1096
        // of the family's forms as it closes.
        const bool w2 = form.key == u"W2"_s;
        const QString paper = u"The database %1 could not be written: the disk or the network failed. The %2 "
                              "keeps the figures last stored."_s.arg(
                                  QDir::toNativeSeparators(demo), w2 ? u"W-3"_s : u"1096"_s);
        storeHisForm(form);
        EntryScreen* screen = openScreen(form);
        ASSERT_TRUE(screen);
        input::clickLine(list->lstFinishedW2, tin);
        ASSERT_EQ(screen->shownTIN(), tin);
        auto* box = dynamic_cast<QWidget*>(screen)->findChild<QLineEdit*>(QString::fromUtf8(c.box));
        ASSERT_TRUE(box);
        input::type(box, QString::fromUtf8(c.typed));

        const auto before = tables();
        disk->failWrites();
        prompts.expectMsgBox(failed(u"Nothing was saved."_s), vbOK);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_FALSE(sharedState().FormSaved);
        EXPECT_EQ(screen->shownTIN(), tin);

        const QString question
            = u"Save the changes to the %1 form of Avery L Hollister first?"_s.arg(form.shownName);
        const auto close = [&] {
            switch (c.closing) {
            case Closing::List:
                input::click(list->cmdClose);
                break;
            case Closing::Screen:
                dynamic_cast<QWidget*>(screen)->parentWidget()->close();
                break;
            case Closing::Sweep:
                Forms::unloadAllExcept({ u"frmMain"_s });
                break;
            }
            input::settle();
        };
        if (c.yesFirst) {
            prompts.expectMsgBox(question, vbYes);
            prompts.expectMsgBox(failed(u"Nothing was saved."_s), vbOK);
            close();
            prompts.verify();
            ASSERT_TRUE(list);
            EXPECT_EQ(screen->shownTIN(), tin);
        }
        // No: the stored form is read again, which the half-done change the disk keeps from being
        // undone does not let happen.
        prompts.expectMsgBox(question, vbNo);
        prompts.expectMsgBox(failed(u"The form could not be read."_s), vbOK);
        // The screen goes first (the sweep takes the last window loaded first): the W-2's tells of
        // its W-3; the 1096, with no form saved since it was built, has nothing to catch up with
        // unless the list window goes with the screen still shown.
        if (w2 || c.closing == Closing::List)
            prompts.expectMsgBox(paper, vbOK);
        close();
        prompts.verify();
        done();
        prompts.verify();

        disk->heal();
        expectSame(before, tables());
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
            { persId });
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId });
    }
}

} // namespace
