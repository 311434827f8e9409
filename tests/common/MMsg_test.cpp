/*
 * Runs MMsg::CustomMessageBox against scripted answers. The expected boxes are queued with their
 * replies before the call, and the records left behind show which kind of box came up. Three or
 * two button captions lead to the box with its own captions, a single one to the ordinary message
 * box.
 */
#include "common/MMsg.h"

#include "support/QtPrinters.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;

namespace {

TEST(MMsg, ImportQuestionGoesThroughTheOwnCaptionBox)
{
    vexa::test::TestPrompts prompts;
    prompts.expectCustomMessageBox(u"Overwrite or add?"_s, vbNo, u"Import Employees/Payees Data"_s);
    EXPECT_EQ(MMsg::CustomMessageBox(u"Overwrite or add?"_s, u"Import Employees/Payees Data"_s, vbQuestion,
                  vbDefaultButton3, 0, 0, u"Overwrite"_s, u"Add"_s, u"Cancel"_s),
        vbNo);
    ASSERT_EQ(prompts.records().size(), 1);
    const PromptRecord& r = prompts.records()[0];
    EXPECT_EQ(r.kind, PromptKind::CustomMessageBox);
    // The icon and the default button are added into one number.
    EXPECT_EQ(r.buttons, vbQuestion + vbDefaultButton3);
    EXPECT_EQ(r.extra, (QStringList { u"Overwrite"_s, u"Add"_s, u"Cancel"_s }));
}

TEST(MMsg, TwoCaptionsGiveTwoButtonsAndFewerAPlainBox)
{
    vexa::test::TestPrompts prompts;
    prompts.expectCustomMessageBox(u"Q"_s, vbYes).expectMsgBox(u"Only one"_s, vbOK, u"T"_s);
    EXPECT_EQ(MMsg::CustomMessageBox(u"Q"_s, u"T"_s, vbQuestion, 0, 0, 0, u"One"_s, u"Two"_s), vbYes);
    // A caption that was not passed is still recorded, as an empty third entry.
    EXPECT_EQ(prompts.records()[0].extra, (QStringList { u"One"_s, u"Two"_s, QString() }));
    EXPECT_EQ(MMsg::CustomMessageBox(u"Only one"_s, u"T"_s, vbQuestion, 0, 0, 0, u"One"_s), vbOK);
    EXPECT_EQ(prompts.records()[1].kind, PromptKind::MsgBox);
    // The icon is dropped on this path: vbQuestion goes in, vbOKOnly is recorded.
    EXPECT_EQ(prompts.records()[1].buttons, vbOKOnly);
}

} // namespace
