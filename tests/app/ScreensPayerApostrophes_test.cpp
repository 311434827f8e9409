// A payer whose names, street and city hold apostrophes, kept as the payer window stores them (a double quote
// for each), under the main window with the program's own windows: every entry screen opened by the
// Tax Forms menu, the payer picked in its list window, starts a new form with the payer's boxes showing
// the apostrophes, and the payer stays as stored.
#include "ProgramWindowsFixture.h"

#include "forms/screen/EntryScreenBase.h"

#include "support/DatabaseCopy.h"

#include <QLineEdit>

using namespace vexa::test;

namespace {

// A screen and its boxes of the payer's name, second name, first street line and city line.
struct Screen {
    const char* what;
    const char16_t* key;
    const char16_t* name;
    const char16_t* name2;
    const char16_t* street;
    const char16_t* cityLine;
};
const Screen screens[] = {
    { "W-2", u"W2", u"txtAddress1", u"txtComp2", u"txtAddress2", u"txtState_Zip" },
    { "W-2C", u"W2C", u"txtE_Name1", u"txtE_Name2", u"txtE_Address1", u"txtE_State_Zip" },
    { "1099-MISC", u"1099MISC", u"txtPayer", u"txtPayer2", u"txtAddress1", u"txt_E_CSZ" },
};

void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.what;
}

class ScreensPayerApostrophes : public ProgramWindowsFixture,
                                public ::testing::WithParamInterface<Screen> { };

TEST_P(ScreensPayerApostrophes, ANewFormShowsThePayersApostrophes)
{
    const Screen& s = GetParam();
    start();
    ASSERT_TRUE(shown);
    ASSERT_FALSE(dbObj().Execute(
        u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Name2, Address1, City, State, Zip, Telephone, "
        "CONTACTNAME) VALUES (1, '04-5550117', 'Baker\"s Supply', 'O\"Neil Annex', '2 Miller\"s Row', "
        "'Coeur d\"Alene', 'ID', '83814', '(217) 555-0134', 'DANA EXAMPLE')"_s,
        u"test"_s));
    const QString stored = u"SELECT Name || '|' || Name2 || '|' || Address1 || '|' || City FROM COMPANY"_s;
    const QStringList asStored { u"Baker\"s Supply|O\"Neil Annex|2 Miller\"s Row|Coeur d\"Alene"_s };
    ASSERT_EQ(rowsOf(*dbObj().GetDBHandle(), stored), asStored);

    openByMenu(QString::fromUtf16(s.key));
    ASSERT_NO_FATAL_FAILURE(choosePayer(u"Baker"_s));
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(QString::fromUtf16(s.key));
    ASSERT_TRUE(form);
    auto* screen = loaded<EntryScreenBase>(form->windowName);
    ASSERT_TRUE(screen);
    QStringList boxes;
    for (const char16_t* box : { s.name, s.name2, s.street })
        boxes << screen->box(QString::fromUtf16(box))->text();
    EXPECT_EQ(boxes.join(u'|').toStdString(), "Baker's Supply|O'Neil Annex|2 Miller's Row");
    const QString cityLine = screen->box(QString::fromUtf16(s.cityLine))->text();
    EXPECT_TRUE(cityLine.startsWith(u"Coeur d'Alene"_s)) << cityLine.toStdString();
    EXPECT_EQ(rowsOf(*dbObj().GetDBHandle(), stored), asStored);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensPayerApostrophes, ::testing::ValuesIn(screens), [](const auto& info) {
        std::string name = info.param.what;
        std::erase(name, '-');
        return name;
    });

} // namespace
