// On every form type's screen (the family's, the W-2's and the W-2C's), an amount retyped on a stored
// form and New clicked: the list window asks before it lets the typing go. Cancel keeps the form and
// the typing; No goes on with New and stores nothing; nothing is asked once the typing is let go.
#include "forms/core/FormRegistry.h"
#include "forms/screen/EntryScreenBase.h"

#include "forms/screen/StoredFormList.h"
#include "support/DatabaseCopy.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::forms::FormDescriptor;
namespace input = vexa::test::input;

namespace {

class UnsavedTypingEveryForm : public vexa::test::StoredFormList {
protected:
    static constexpr int persId = 902;
    static inline const QString tin = u"803-46-1902"_s;

    // His stored forms of the type, as their table holds them.
    vexa::test::TableSnapshot hisForms(const FormDescriptor& form)
    {
        return snapshot(form.table, u"COMPFEDID = 1 AND PERSID = ?"_s, { persId });
    }
    // The first amount box of the form that a save needs (else its first), by its control name.
    static QString amountControl(const FormDescriptor& form)
    {
        for (const auto& [column, text] : neededBoxes(form))
            if (const vexa::forms::Box* b = form.findBox(column);
                b && b->kind == vexa::forms::BoxKind::Amount)
                return b->control;
        // A correction needs none: its first amount box.
        for (const vexa::forms::Box& b : form.boxes)
            if (b.kind == vexa::forms::BoxKind::Amount && !b.control.isEmpty())
                return b.control;
        return {};
    }
};

TEST_F(UnsavedTypingEveryForm, NewAsksBeforeItLetsAStoredFormsTypingGo)
{
    QStringList shown;
    for (const FormDescriptor& form : vexa::forms::allForms()) {
        if (form.transmittal || !form.party.hasRecipient())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const QString control = amountControl(form);
        if (control.isEmpty())
            continue;
        insertRecipient(form, persId, tin, u"Firstname"_s, u"Lastname"_s, -1);
        Row row = formRow(form, persId, tin);
        row.append({ form.party.lastName, u"Lastname"_s });
        row.append({ form.party.firstName, u"Firstname"_s });
        insertForm(form, row);
        const vexa::test::TableSnapshot before = hisForms(form);

        {
            vexa::test::TestPrompts prompts;
            EntryScreenBase* screen = showHisForm(form, tin);
            ASSERT_TRUE(screen);
            QLineEdit* amount = screen->box(control);
            ASSERT_TRUE(amount) << control.toStdString();
            retype(amount, u"250"_s);
            input::tab();
            const QString typed = amount->text();
            const QString question
                = u"Save the changes to the %1 form of Firstname Lastname first?"_s.arg(form.shownName);

            prompts.expectMsgBox(question, vbCancel);
            input::click(list->cmdNew);
            EXPECT_EQ(prompts.pendingCount(), 0);
            EXPECT_EQ(screen->shownTIN(), tin);
            EXPECT_EQ(amount->text(), typed);
            EXPECT_EQ(list->cmdDelete->text(), u"&Delete"_s);

            prompts.expectMsgBox(question, vbNo);
            if (!form.onePerRecipient)
                prompts.expectMsgBox(u"Would you like to create new"_s, vbNo);
            input::click(list->cmdNew);
            EXPECT_EQ(prompts.pendingCount(), 0);
            EXPECT_TRUE(screen->shownTIN().remove(u'-').trimmed().isEmpty());
            EXPECT_TRUE(vexa::test::sameRows(before, hisForms(form)));

            // Let go, the form asks nothing more: the entry's Cancel and the close.
            input::click(list->cmdDelete);
            Forms::unloadAllExcept({});
            input::settle();
        }
        shown << form.key;
        exec(u"DELETE FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(vexa::db::quoteIdent(form.table)),
            { persId });
        exec(u"DELETE FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId });
    }
    // The family's screen, the W-2's and the W-2C's among them.
    for (const QString& key : { u"1099MISC"_s, u"W2"_s, u"W2C"_s })
        EXPECT_TRUE(shown.contains(key)) << key.toStdString();
}

} // namespace
