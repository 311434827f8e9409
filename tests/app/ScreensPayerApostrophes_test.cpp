// A payer whose names, street and city hold apostrophes, typed and saved in the payer window, which
// keeps a double quote for each: every entry screen opened by the Tax Forms menu, the payer picked in
// its list window, starts a new form with the payer's boxes showing the apostrophes, and the payer
// stays as the payer window stored him.
#include "ProgramWindowsFixture.h"

#include "forms/screen/EntryScreenBase.h"

#include "support/DatabaseCopy.h"
#include "support/ScreenBoxes.h"

#include <QLineEdit>

using namespace vexa::test;

namespace {

class ScreensPayerApostrophes : public ProgramWindowsFixture,
                                public ::testing::WithParamInterface<const vexa::forms::FormDescriptor*> { };

TEST_P(ScreensPayerApostrophes, ANewFormShowsThePayersApostrophes)
{
    const vexa::forms::FormDescriptor& form = *GetParam();
    start();
    ASSERT_TRUE(shown);
    ASSERT_FALSE(dbObj().Execute(
        u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, City, State, Zip, Telephone, CONTACTNAME) VALUES "
        "(1, '04-5550117', 'Baker Supply', 'Boise', 'ID', '83814', '(217) 555-0134', 'DANA EXAMPLE')"_s,
        u"test"_s));
    chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
    auto* payers = loaded<frmCompany>(u"frmCompany"_s);
    ASSERT_TRUE(payers);
    input::pick(payers->cboCompany, payers->cboCompany->findData(1));
    for (const auto& [box, text] :
        { std::pair<QLineEdit*, QString> { payers->txtCoName, u"Baker's Supply"_s },
            { payers->txtName2, u"O'Neil Annex"_s }, { payers->txtAddress1, u"2 Miller's Row"_s },
            { payers->txtCity, u"Coeur d'Alene"_s } })
        input::retype(box, text);
    input::click(payers->cmdSave);
    prompts.verify();
    ASSERT_EQ(payers->pnlStatus->text(), u"Company/Payer updated."_s);
    input::click(payers->cmdClose);
    settle();
    const QString stored = u"SELECT Name || '|' || Name2 || '|' || Address1 || '|' || City FROM COMPANY"_s;
    const QStringList asStored { u"Baker\"s Supply|O\"Neil Annex|2 Miller\"s Row|Coeur d\"Alene"_s };
    ASSERT_EQ(rowsOf(*dbObj().GetDBHandle(), stored), asStored);

    openByMenu(form.key);
    ASSERT_NO_FATAL_FAILURE(choosePayer(u"Baker"_s));
    auto* screen = loaded<EntryScreenBase>(form.windowName);
    ASSERT_TRUE(screen);
    // Every box the screen holds, shown or kept out of view: the payer's texts each in one of them,
    // and no double quote anywhere.
    QStringList boxes;
    for (const QLineEdit* box : screen->findChildren<QLineEdit*>())
        if (!box->text().isEmpty())
            boxes << box->text();
    for (const QString& shown :
        { u"Baker's Supply"_s, u"O'Neil Annex"_s, u"2 Miller's Row"_s, u"Coeur d'Alene, ID 83814"_s })
        EXPECT_TRUE(
            std::any_of(boxes.begin(), boxes.end(), [&](const QString& b) { return b.contains(shown); }))
            << shown.toStdString() << " in " << boxes.join(u" | "_s).toStdString();
    EXPECT_FALSE(boxes.join(u' ').contains(u'"')) << boxes.join(u" | "_s).toStdString();
    EXPECT_EQ(rowsOf(*dbObj().GetDBHandle(), stored), asStored);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensPayerApostrophes, ::testing::ValuesIn(recipientForms()), [](const auto& info) {
        std::string name = info.param->key.toStdString();
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

} // namespace
