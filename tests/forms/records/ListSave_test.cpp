// What a Save on the list window makes of the form its screen shows, for every form type: a recipient
// a line stands for keeps his record whatever his TIN is retyped or reshaped to, another recipient's
// TIN is refused, and a screen no recipient of the payer stands behind adds one.
#include "forms/core/FormRegistry.h"
#include "forms/records/ListSave.h"

#include "support/DatabaseTest.h"
#include "support/OtherProgram.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using FormRecords::ListSave;

namespace {

class ListSaveDispatch : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name) VALUES (1, '47-1234567', 'Payer'), "
             "(2, '47-7654321', 'Other Payer')"_s);
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME) VALUES "
             "(1, 1, '123-45-6789', -1, 'Shown'), (1, 2, '222-22-2222', -1, 'Another'), "
             "(2, 1, '333-33-3333', -1, 'Other payer''s')"_s);
    }
};

TEST_F(ListSaveDispatch, ARecipientKeepsHisRecordAndAnotherRecipientsTinIsRefused)
{
    const struct {
        int persId;
        const char16_t* tin;
        bool firstForm;
        ListSave save;
        ListSave w2c; // the W-2C keeps the TIN it was filed with: its first form is his whatever it reads
    } cases[] = {
        { 1, u"123-45-6789", false, ListSave::AsShown, ListSave::AsShown },
        { 1, u"123-45-6789", true, ListSave::FirstForm, ListSave::OwnTinFirstForm },
        // Retyped, or reshaped by the kind box: the same recipient corrected.
        { 1, u"123-45-6780", false, ListSave::Corrected, ListSave::AsShown },
        { 1, u"12-3456789", false, ListSave::Corrected, ListSave::AsShown },
        { 1, u"12-3456789", true, ListSave::CorrectedFirstForm, ListSave::OwnTinFirstForm },
        // Another payer's recipient is no recipient of this payer.
        { 1, u"333-33-3333", false, ListSave::Corrected, ListSave::AsShown },
        { 1, u"222-22-2222", false, ListSave::TinInUse, ListSave::AsShown },
        { 1, u"222-22-2222", true, ListSave::TinInUse, ListSave::OwnTinFirstForm },
        // No recipient of the payer behind the screen (last year's, or none).
        { 0, u"444-44-4444", false, ListSave::NewRecipient, ListSave::AsShown },
        { 9, u"444-44-4444", false, ListSave::NewRecipient, ListSave::AsShown },
        { 0, u"222-22-2222", false, ListSave::TinInUse, ListSave::AsShown },
    };
    for (const FormDescriptor& form : allForms()) {
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        const bool w2c = form.listing.listWindow.savesByUpdate;
        for (const auto& c : cases) {
            const QString tin = QString::fromUtf16(c.tin);
            SCOPED_TRACE(tin.toStdString() + (c.firstForm ? " first form" : ""));
            EXPECT_EQ(FormRecords::listSave(form, { { 1, c.persId, u"1"_s }, tin, c.firstForm }),
                w2c ? c.w2c : c.save);
        }
    }
}

// A file another program holds locked cannot be read: the save stores nothing rather than take the
// recipient shown for none.
TEST_F(ListSaveDispatch, AnUnreadFileSavesNothing)
{
    vexa::test::OtherProgram other(path);
    other.lock();
    EXPECT_EQ(FormRecords::listSave(*findForm(u"1099MISC"_s), { { 1, 1, u"1"_s }, u"123-45-6780"_s, false }),
        ListSave::Unread);
    other.release();
}

} // namespace
