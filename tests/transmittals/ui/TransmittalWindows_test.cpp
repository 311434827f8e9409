#include "../TransmittalFixture.h"

#include "common/SharedState.h"
#include "common/TransmittalScreen.h"
#include "common/morvconst.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowPlacement.h"
#include "recipients/ui/frmEmpTaxForm.h"
#include "recipients/ui/frmEmployees.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"
#include "transmittals/ui/frm1096.h"
#include "transmittals/ui/frmW3.h"
#include "transmittals/ui/frmW3C.h"

#include "support/MdiShell.h"
#include "support/OtherProgram.h"
#include "support/RecordingDataListWindow.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include "platform/ui/ItemData.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// The list window beside the transmittal windows, as far as they use it: its Save and Delete run the
// shown transmittal's save and delete, and it keeps the W-2 list the W-3 hands it.
class ListWindow : public QWidget, public vexa::test::RecordingDataListWindow {
public:
    ListWindow()
    {
        setObjectName(u"frmDataList"_s);
        cmdSave = new QPushButton(u"&Save"_s, this);
        cmdDelete = new QPushButton(u"&Delete"_s, this);
        cmdDelete->move(0, 40);
        connect(cmdSave, &QPushButton::clicked, this, [this] {
            // The transmittal of the list's form key, where it names one, as the list window saves.
            if (!lblForm.isEmpty()) {
                if (auto* t = dynamic_cast<TransmittalScreen*>(Forms::loaded(u"frm"_s + lblForm)))
                    t->saveTransmittal();
                return;
            }
            if (auto* w3 = qobject_cast<frmW3*>(Forms::loaded(u"frmW3"_s)))
                w3->UpdateW3();
            if (auto* w3c = qobject_cast<frmW3C*>(Forms::loaded(u"frmW3C"_s)))
                w3c->UpdateW3C();
        });
        connect(cmdDelete, &QPushButton::clicked, this, [] {
            if (auto* w3c = qobject_cast<frmW3C*>(Forms::loaded(u"frmW3C"_s)))
                w3c->DeleteW3C();
        });
    }
    void showRecipientLines(const QList<RecipientLine>&, const QList<RecipientLine>& bottom) override
    {
        shownForms = bottom;
    }

    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QList<KeyedEntry> shownForms;
};

class TransmittalWindows : public vexa::test::TransmittalFixture {
protected:
    void SetUp() override
    {
        vexa::test::TransmittalFixture::SetUp();
        morvconst::EnsureEINValidation();
        Forms::reset();
        sharedState().reset();
        Forms::registerFactory(u"frmW3"_s, [] { return new frmW3; });
        Forms::registerFactory(u"frmW3C"_s, [] { return new frmW3C; });
        list = vexa::test::loadListStandIn<ListWindow>();
        list->show();
        exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'SC', 'SC-77')"_s);
    }
    void TearDown() override
    {
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        vexa::test::TransmittalFixture::TearDown();
    }
    // The payer chosen in the list window, as it hands it over.
    void choosePayer(int companyId, const QString& name)
    {
        sharedState().ListCompanyID = QString::number(companyId);
        sharedState().SelectedPayerName = name;
        list->txtCompany = name;
    }
    template <class W> W* open(const QString& name)
    {
        auto* w = qobject_cast<W*>(Forms::load(name));
        shell.showWindow(w);
        QCoreApplication::sendPostedEvents();
        return w;
    }
    void pickText(QComboBox* box, const QString& text) { pick(box, box->findText(text)); }
    QString w3(const QString& columns, const QString& filing)
    {
        return rows(u"W3"_s, columns, u"COMPFEDID = ? AND FILING = ?"_s, { payer, filing }).join(u"/"_s);
    }

    // Two finished paper W-2s of South Carolina, an unfinished one, and an e-filed one.
    void addW2s()
    {
        form(u"W2"_s, payer,
            { { u"PERSID"_s, 1 }, { u"EE_SSN"_s, u"212-45-6788"_s }, { u"EFILE"_s, u"N"_s },
                { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"1000.00"_s }, { u"FEDTX_WH"_s, u"100.00"_s },
                { u"STATE_LN1"_s, u"SC"_s }, { u"STWGS_LN1"_s, u"1000.00"_s },
                { u"STTX_LN1"_s, u"50.00"_s } });
        form(u"W2"_s, payer,
            { { u"PERSID"_s, 2 }, { u"EE_SSN"_s, u"212-45-6789"_s }, { u"EFILE"_s, u"N"_s },
                { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"2,500.50"_s }, { u"FEDTX_WH"_s, u"40.10"_s },
                { u"STATE_LN1"_s, u"sc"_s }, { u"STWGS_LN1"_s, u"2500.50"_s } });
        form(u"W2"_s, payer,
            { { u"PERSID"_s, 3 }, { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u""_s }, { u"WAGES"_s, u"9.00"_s } });
        form(u"W2"_s, payer,
            { { u"PERSID"_s, 1 }, { u"EE_SSN"_s, u"212-45-6788"_s }, { u"EFILE"_s, u"Y"_s },
                { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"7.00"_s }, { u"STATE_LN1"_s, u"GA"_s } });
        exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, LNAME, FNAME, W2) VALUES "
             "(?, 1, '212-45-6788', 'O\"Hara', 'Kim', -1), (?, 2, '212-45-6789', 'Lee', 'Ann', -1)"_s,
            { payer, payer });
        exec(u"INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES "
             "(?, 2, '1', 'W2', 'A-1')"_s,
            { payer });
        ASSERT_EQ(modW3::storeW3(payer, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    ListWindow* list = nullptr;
};

// ---- W-3 ----------------------------------------------------------------------------------------------

// A user's W-3: the paper figures of the payer's W-2 forms with its only state; control number,
// kinds and contact typed and saved; the kinds reach the payer (and no other payer sharing its EIN),
// the telephone its forms; a later W-2 save keeps what was typed, box d included.
TEST_F(TransmittalWindows, W3PaperIsCompletedAndSavedAndAW2SaveKeepsIt)
{
    addW2s();
    form(u"1099MISC"_s, payer, { { u"P_PHONE"_s, u"old"_s } });
    form(u"1099MISC"_s, other, { { u"P_PHONE"_s, u"other's"_s } });
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    ASSERT_TRUE(w->cboMethod->isEnabled());
    pickText(w->cboMethod, u"Paper"_s);

    EXPECT_EQ(w->txt1->text(), u"3,500.50"_s);
    EXPECT_EQ(w->txt2->text(), u"140.10"_s);
    EXPECT_EQ(w->txtC->text(), u"2"_s);
    EXPECT_EQ(w->Label66->text(), u"Acme's Shop"_s);
    EXPECT_EQ(w->cboState->currentText(), u"SC"_s);
    EXPECT_EQ(w->txtStateID->text(), u"SC-77"_s);
    EXPECT_EQ(w->txt16->text(), u"3,500.50"_s);
    EXPECT_EQ(w->txt944->text(), u"X"_s); // from the payer's type
    EXPECT_EQ(w3(u"STATE_1, STATE_LN1, STATEWAGE"_s, u"P"_s), u"SC|SC-77|3500.50"_s);
    // The W-2 list beside it: the paper forms with their keys, a recipient without an account number first.
    ASSERT_EQ(list->shownForms.size(), 2);
    EXPECT_EQ(list->shownForms[0].text, u"  212-45-6788 :  O'Hara, Kim\t\t\t\t1"_s);
    EXPECT_EQ(list->shownForms[0].tin, u"212-45-6788"_s);
    EXPECT_EQ(list->shownForms[1].persId, 2);

    EXPECT_EQ(w->txtD->text(), u"0001"_s); // the payer's location code
    type(w->txtControl, u"CN-1"_s);
    type(w->txtD, u"E417"_s);
    enter(w->txtFederalGovt);
    enter(w->txt943);
    keys(u"x"_s);
    type(w->txtSickPayCheck, u"x"_s);
    enter(w->txtContact);
    erase();
    keys(u"smith"_s);
    enter(w->txtPhone);
    erase();
    keys(u"8035550100"_s);
    tab();
    EXPECT_EQ(w->txtContact->text(), u"SMITH"_s);
    EXPECT_EQ(w->txtPhone->text(), u"(803) 555-0100"_s);
    EXPECT_EQ(w->txt944->text(), QString());
    click(list->cmdSave);

    EXPECT_TRUE(w->lblRecordUpdated->isVisible());
    EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3 form updated."_s);
    EXPECT_EQ(w3(u"CTRL_NO, [943_CHKBX], [944_CHKBX], SICK_CHKBX, FederalGovt, State501c, CONTACT_NAME, "
                 u"PHONE, TOT_FORMS, "
                 "ESTAB_NUM"_s,
                  u"P"_s),
        u"CN-1|X||X|X||SMITH|(803) 555-0100|2|E417"_s);
    EXPECT_EQ(rows(u"COMPANY"_s, u"TYPE, KIND, TELEPHONE, CONTACTNAME"_s, u"COMPANYID IN (7, 8)"_s),
        (QStringList { u"943 (Agricultural)|Federal govt.|(803) 555-0100|SMITH"_s,
            u"941 (Regular)|None Apply|<null>|<null>"_s }));
    EXPECT_EQ(rows(u"1099MISC"_s, u"P_PHONE"_s, u"1"_s), (QStringList { u"(803) 555-0100"_s, u"other's"_s }));

    // The W-2 entry's recompute.
    ASSERT_EQ(modW3::storeW3(payer, modW3::FilingMethod::Paper), modW3::StoreResult::Updated);
    EXPECT_EQ(w3(u"CTRL_NO, [943_CHKBX], SICK_CHKBX, FederalGovt, CONTACT_NAME, PHONE, ESTAB_NUM"_s, u"P"_s),
        u"CN-1|X|X|X|SMITH|(803) 555-0100|E417"_s);

    // The blink: five ticks, then the label goes.
    for (int i = 0; i < 6; ++i)
        w->Timer1->tick();
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());
}

// Box c counts the forms the W-3's totals cover, also where the state shown beside them is named on
// fewer of them: a paper W-2 without a state is in box 1 and in box c.
TEST_F(TransmittalWindows, W3BoxCCountsTheFormsItsTotalsCover)
{
    addW2s();
    form(u"W2"_s, payer,
        { { u"PERSID"_s, 4 }, { u"EE_SSN"_s, u"212-45-6790"_s }, { u"EFILE"_s, u"N"_s },
            { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"500.00"_s } });
    ASSERT_NE(modW3::storeW3(payer, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    EXPECT_EQ(w->cboState->currentText(), u"SC"_s);
    EXPECT_EQ(w->txt16->text(), u"3,500.50"_s);
    EXPECT_EQ(w->txt1->text(), u"4,000.50"_s);
    EXPECT_EQ(w->txtC->text(), u"3"_s);
    EXPECT_EQ(w3(u"TOT_FORMS"_s, u"P"_s), u"3"_s);
    // The state line emptied: the count stays the totals' own.
    pickText(w->cboState, QString());
    EXPECT_EQ(w->txtC->text(), u"3"_s);
    pickText(w->cboState, u"SC"_s);
    EXPECT_EQ(w->txtC->text(), u"3"_s);
}

// E-File without e-filed... stored row, All as a view: each says what it is, and All saves nothing.
TEST_F(TransmittalWindows, W3WithoutARowSaysSoAndAllIsAViewOnly)
{
    addW2s();
    form(u"W2"_s, other, { { u"EFILE"_s, u"Y"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"1.00"_s } });
    choosePayer(payer, u"Acme's Shop"_s);
    exec(u"UPDATE W2 SET EFILE = 'N' WHERE EFILE = 'Y' AND COMPFEDID = ?"_s, { payer });
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    prompts.expectMsgBox(u"No W-3 information for this company."_s, vbOK, u"No Information"_s);
    pickText(w->cboMethod, u"E-File"_s);
    EXPECT_EQ(w->txt1->text(), QString());
    EXPECT_EQ(w->Label66->text(), QString());

    pickText(w->cboMethod, u"All"_s);
    EXPECT_EQ(w->txt1->text(), u"3,507.50"_s);
    EXPECT_EQ(w->txtC->text(), u"3"_s);
    const auto before = snapshot(u"W3"_s);
    const auto company = snapshot(u"COMPANY"_s);
    prompts.expectMsgBox(
        u"The W-3 for all filing methods is shown only. Choose Paper or E-File to save the W-3."_s, vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
    EXPECT_TRUE(vexa::test::sameRows(company, snapshot(u"COMPANY"_s)));
    EXPECT_FALSE(w->lblRecordUpdated->isVisible());

    pickText(w->cboMethod, QString());
    EXPECT_EQ(w->txt1->text(), QString());
}

// Another payer picked in the list window while the method box reads a method: the W-3 shown is the
// new payer's of that method, as choosing the method shows it; under All box d shows as it prints
// (the paper row's, else the payer's location code), as under Paper. Before, a payer picked under All
// emptied every box while the box still read All, and All showed box d blank.
TEST_F(TransmittalWindows, W3FollowsThePayerPickedUnderTheMethodShown)
{
    addW2s();
    exec(u"UPDATE COMPANY SET OfficeCode = '0002' WHERE COMPANYID = ?"_s, { other });
    form(u"W2"_s, other,
        { { u"PERSID"_s, 1 }, { u"EE_SSN"_s, u"212-45-6700"_s }, { u"EFILE"_s, u"N"_s },
            { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"40.00"_s } });
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    type(w->txtD, u"E417"_s);
    click(list->cmdSave);
    ASSERT_EQ(w3(u"ESTAB_NUM"_s, u"P"_s), u"E417"_s);
    pickText(w->cboMethod, u"All"_s);
    struct Row {
        const char* what;
        QString wages, forms, ein, boxD; // before: every box empty under All, box d blank
    };
    const Row mine { "the first payer under All", u"3,507.50"_s, u"3"_s, u"47-1234567"_s, u"E417"_s };
    const Row others { "the other payer under All", u"40.00"_s, u"1"_s, u"47-1234567"_s, u"0002"_s };
    const auto expect = [&](const Row& r) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(w->cboMethod->currentText(), u"All"_s);
        EXPECT_EQ(w->txt1->text(), r.wages);
        EXPECT_EQ(w->txtC->text(), r.forms);
        EXPECT_EQ(w->txtE->text(), r.ein);
        EXPECT_EQ(w->txtD->text(), r.boxD);
    };
    expect(mine);
    // The list window's payer pick, as it hands the payer to the transmittal it shows.
    const auto pickPayer = [&](int id, const QString& name) {
        choosePayer(id, name);
        auto* t = static_cast<TransmittalScreen*>(w);
        t->clearTransmittal();
        t->takePayer(name);
    };
    pickPayer(other, u"Other"_s);
    expect(others);
    EXPECT_EQ(w->Label66->text(), u"Other"_s);
    EXPECT_FALSE(w->edited());
    pickPayer(payer, u"Acme's Shop"_s);
    expect(mine);
    // Under Paper the same: the new payer's stored paper W-3.
    pickText(w->cboMethod, u"Paper"_s);
    pickPayer(other, u"Other"_s);
    EXPECT_EQ(w->cboMethod->currentText(), u"Paper"_s);
    EXPECT_EQ(w->txt1->text(), u"40.00"_s);
    EXPECT_EQ(w->txtD->text(), u"0002"_s);
}

// Save asks for the contact and the telephone first, and puts the focus there.
TEST_F(TransmittalWindows, W3SaveAsksForContactAndPhone)
{
    addW2s();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    const auto before = snapshot(u"W3"_s);
    struct Case {
        QLineEdit* frmW3::*emptied;
        const char16_t* message;
    };
    for (const Case& c : { Case { &frmW3::txtContact, u"Please enter Contact name for this employer." },
             Case { &frmW3::txtPhone, u"Please enter phone number for this employer." } }) {
        enter(w->*c.emptied);
        erase();
        prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK);
        click(list->cmdSave);
        EXPECT_EQ(QApplication::focusWidget(), w->*c.emptied);
        type(w->*c.emptied, u"5"_s);
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
}

// The W-3's boxes as the user types into them.
TEST_F(TransmittalWindows, W3BoxesTakeTheirKeys)
{
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    struct Case {
        QLineEdit* frmW3::*box;
        const char16_t* keys;
        const char16_t* shown;
        int holds = 0; // the length told of a key it stops
    };
    const Case cases[] = {
        { &frmW3::txt14, u"2500.5", u"2,500.50" },
        { &frmW3::txt14, u"-1,0a", u"10.00" },
        { &frmW3::txt14, u"0", u"0.00" },
        { &frmW3::txtPhone, u"555", u"(555) " },
        { &frmW3::txtPhone, u"80355501009", u"(803) 555-0100", 14 }, // its layout's length, not the box's 15
        { &frmW3::txtFax, u"-a", u"(" },
        { &frmW3::txt941, u"q", u"" }, // Delete took the mark the click gave; no key puts one back
        { &frmW3::txtContact, u"o'neil 2", u"O'NEIL 2" },
    };
    for (const Case& c : cases) {
        enter(w->*c.box);
        erase();
        if (c.holds > 0)
            prompts.expectMsgBox(u"The text is too long: the box holds %1 characters."_s.arg(c.holds), vbOK);
        keys(QString::fromUtf16(c.keys));
        prompts.verify();
        tab();
        EXPECT_EQ((w->*c.box)->text(), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.keys).toStdString();
    }

    // One mark per group; the sick pay mark and the other group stay.
    type(w->txt941, u"x"_s);
    enter(w->txtSickPayCheck);
    enter(w->txtNoneApply);
    enter(w->txt943);
    keys(u"X"_s);
    enter(w->txtMedicare);
    enter(w->txtMedicare);
    QStringList marks;
    for (QLineEdit* b : { w->txt941, w->txt943, w->txtMedicare, w->txtSickPayCheck, w->txtNoneApply })
        marks << b->text();
    EXPECT_EQ(marks, (QStringList { u""_s, u""_s, u"X"_s, u"X"_s, u"X"_s }));
}

// A paste into the focus box by the keyboard, as a user pastes.
void paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
}

// The contact and e-mail take 40 characters typed, as the payer window's; a longer pair another
// window stored (the 1096 takes 50) shows whole and is saved back whole by a Save with nothing typed.
TEST_F(TransmittalWindows, W3ContactAndEmailTakeFortyTypedAndKeepALongerStoredPairWhole)
{
    addW2s();
    const QString contact = u"PATRICIA ALEXANDRA MONTGOMERY-WHITFIELD JR"_s; // 42
    const QString email = u"accounts.payable.dept@cabinetworks-example.com"_s; // 46
    // As the 1096's save leaves them, in the payer's row and so in his W-3.
    exec(u"UPDATE COMPANY SET CONTACTNAME = ?, EMAIL = ?, TELEPHONE = '(803) 555-0100' WHERE COMPANYID = ?"_s,
        { contact, email, payer });
    ASSERT_EQ(modW3::storeW3(payer, modW3::FilingMethod::Paper), modW3::StoreResult::Updated);
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    EXPECT_EQ(w->txtContact->text(), contact);
    EXPECT_EQ(w->txtEmail->text(), email);
    click(list->cmdSave);
    EXPECT_EQ(w3(u"CONTACT_NAME, EMAIL"_s, u"P"_s), contact + u'|' + email);

    for (QLineEdit* box : { w->txtContact, w->txtEmail }) {
        enter(box);
        erase();
        prompts.expectMsgBox(u"The text is too long: the box holds 40 characters."_s, vbOK);
        keys(QString(45, u'a'));
        prompts.verify();
        EXPECT_EQ(box->text().size(), 40) << box->objectName().toStdString();
    }
    click(list->cmdSave);
    EXPECT_EQ(w3(u"CONTACT_NAME, EMAIL"_s, u"P"_s), QString(40, u'A') + u'|' + QString(40, u'a'));
}

// Each reader of the W-3's boxes as the user pastes into them: the text reader refuses a control or
// direction character with a word, an amount box takes an amount, a mark any text as its mark, and
// box h the digits of an EIN, laid out as typing lays them.
TEST_F(TransmittalWindows, W3PastesGoThroughTheBoxesReaders)
{
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    struct Case {
        QLineEdit* frmW3::*box;
        const char16_t* pasted;
        const char16_t* shown;
        const char16_t* refusal; // empty: taken
    };
    const Case cases[] = {
        { &frmW3::txtControl, u"CN\u202E1", u"", u"The text cannot hold an invisible character U+202E." },
        { &frmW3::txtEmail, u"a@b\nc", u"", u"The text cannot hold a control character." },
        { &frmW3::txt13, u"Sick pay", u"Sick pay", u"" },
        { &frmW3::txt13, u"Sick\u00ADpay", u"", u"The text cannot hold an invisible character U+00AD." },
        { &frmW3::txtD, u"12345", u"", u"The text is too long: the box holds 4 characters." },
        { &frmW3::txt14, u"1,234.50", u"1,234.50", u"" },
        { &frmW3::txt14, u"12a", u"", u"The box holds an amount: digits and one decimal point." },
        { &frmW3::txt941, u"yes", u"X", u"" },
        { &frmW3::txtH, u"123456789", u"12-3456789", u"" },
        { &frmW3::txtH, u"12-34567a", u"", u"The box holds an EIN: nine digits, as 99-9999999." },
        { &frmW3::txtH, u"1234567890", u"", u"The text is too long: the box holds 10 characters." },
    };
    for (const Case& c : cases) {
        const QString pasted = QString::fromUtf16(c.pasted);
        SCOPED_TRACE(pasted.toStdString());
        enter(w->*c.box);
        erase();
        if (*c.refusal)
            prompts.expectMsgBox(QString::fromUtf16(c.refusal), vbOK);
        paste(pasted);
        EXPECT_EQ((w->*c.box)->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(QApplication::focusWidget(), w->*c.box);
    }
}

// After the note for a refused key a W-3 box holds what was typed, the caret where it was and nothing
// selected: the keys typed on go on from there.
TEST_F(TransmittalWindows, W3TypingOnAfterARefusedKeyKeepsWhatWasTyped)
{
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    for (QLineEdit* box : { w->txtControl, w->txt13, w->txtContact }) {
        for (const QString& character : { u"\u00AD"_s, u"\u180B"_s, u"\u2800"_s }) {
            SCOPED_TRACE(
                (box->objectName() + u" "_s + QString::number(character.toUcs4().at(0), 16)).toStdString());
            enter(box);
            erase();
            keys(u"Holster"_s);
            const QString typed = box->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            prompts.expectMsgBox(
                u"The text cannot hold an invisible character U+%1."_s.arg(
                    QString::number(character.toUcs4().at(0), 16).toUpper().rightJustified(4, u'0')),
                vbOK);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            prompts.verify();
            QCoreApplication::sendPostedEvents();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), typed);
            EXPECT_FALSE(box->hasSelectedText());
            EXPECT_EQ(box->cursorPosition(), 3);
            keys(u"li"_s);
            EXPECT_EQ(box->text().toUpper(), u"HOLLISTER"_s);
        }
    }
}

// Box h takes an EIN's shape, its prefix whatever it is; the save refuses an EIN not yet whole and
// puts the user back in the box.
TEST_F(TransmittalWindows, W3BoxHTakesAnEinsShape)
{
    addW2s();
    exec(u"UPDATE W3 SET CONTACT_NAME = 'PAT', PHONE = '(803) 555-0100' WHERE COMPFEDID = ?"_s, { payer });
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    pickText(w->cboMethod, u"Paper"_s);
    type(w->txtH, u"0012"_s);
    EXPECT_EQ(w->txtH->text(), u"00-12"_s);
    const auto before = snapshot(u"W3"_s);
    prompts.expectMsgBox(u"Please enter the other EIN in box h as 99-9999999."_s, vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3"_s)));
    EXPECT_EQ(QApplication::focusWidget(), w->txtH);
    EXPECT_EQ(w->txtH->selectedText(), u"00-12"_s);
    keys(u"000012345"_s);
    click(list->cmdSave);
    EXPECT_EQ(w3(u"OTHER_EIN"_s, u"P"_s), u"00-0012345"_s);
}

// ---- W-3C ---------------------------------------------------------------------------------------------

class W3CWindow : public TransmittalWindows {
protected:
    void addRows()
    {
        exec(
            u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT, WAGES, CORR_WAGE, DEP_CARE, "
            "SICKPAYTX, CORR_SICKPAY, CONTACT, DESC1, DATEFILED) VALUES "
            "(?, '2012', 'Acme\"s Shop', '47-1234567', 2, '1.5', '-0-', '99', '2500.5', '-0-', 'Pat', "
            "'It\"s', "
            "'2013-03-04'), "
            "(?, '2011', 'Acme\"s Shop', '47-1234567', 1, '', '', '', '', '', '', '', NULL), "
            "(?, '', 'No year', '47-1234567', 1, '', '', '', '', '', '', '', NULL), "
            "(?, '', 'Other no year', '47-1234567', 1, '', '', '', '', '', '', '', NULL)"_s,
            { payer, payer, payer, other });
        // The forms' federal figures: box 1 reported before and corrected to nothing, box 10 reported
        // on one form.
        for (const auto& [state, persId, wages, care] : { std::tuple { u"SC"_s, 1, u"4000.00"_s, u"12"_s },
                 std::tuple { u"GA"_s, 2, u"567.5"_s, u""_s } })
            form(u"W2C"_s, payer,
                { { u"PERSID"_s, persId }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                    { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"EE_SSN"_s, u"212-45-6788"_s },
                    { u"STATE1"_s, state }, { u"STATE_LN1"_s, u"OLD-"_s + state },
                    { u"STWG1"_s, u"100.00"_s }, { u"CORR_STWG1"_s, u"1150.00"_s }, { u"WAGES"_s, wages },
                    { u"DEPENDENT"_s, care } });
        exec(
            u"INSERT INTO PERSON (COMPANYID, PERSID, W2C) VALUES (?, 1, -1), (?, 2, -1)"_s, { payer, payer });
    }
    // The state section as the window shows it: the state box, the count, the payer's number in the
    // state and the number reported before, then state wages and state tax, each before and correct.
    static QString stateSection(const frmW3C* w)
    {
        QStringList shown { w->cboState->currentText(), w->txtTotal->text(), w->txtStateID->text(),
            w->txtIncorr_StateID->text() };
        for (const QLineEdit* box : { w->txtStwg_a, w->txtStWg_b, w->txtStTx_a, w->txtStTx_b })
            shown << box->text();
        return shown.join(u'|');
    }
    // The same of the stored row of 2012.
    QString storedSection()
    {
        return rows(u"W3C"_s,
            u"COALESCE(E_STATE, '<none>'), E_ID_LN1, INCOR_STATE_ID, STWGS_LN1, CORR_STWG, STTX_LN1, "
            "CORR_STTX"_s,
            u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer })
            .join(u'\n')
            .replace(u'|', u'/');
    }
    // The federal boxes 1 to 12b, each reported before then corrected.
    static QList<QLineEdit*> federalBoxes(const frmW3C* w)
    {
        return { w->txt1a, w->txt1b, w->txt2a, w->txt2b, w->txt3a, w->txt3b, w->txt4a, w->txt4b, w->txt5a,
            w->txt5b, w->txt6a, w->txt6b, w->txt7a, w->txt7b, w->txt8a, w->txt8b, w->txt9a, w->txt9b,
            w->txt10a, w->txt10b, w->txt11a, w->txt11b, w->txt12a, w->txt12b, w->txtHIREa, w->txtHIREb };
    }
    // The payer's boxes: the names, the address lines and the EIN, then every kind mark the payer's type
    // and kind decide.
    static QList<QLineEdit*> payerBoxes(const frmW3C* w)
    {
        return { w->txtPayer, w->txtPayer2, w->txtAddress1, w->txtCSZ, w->txtFedID, w->chk941, w->chkMilitary,
            w->chk943, w->chk218, w->chkCT1, w->chkHshld, w->chkMedGov, w->chkNoneApply, w->chk501cNonGovt,
            w->chkStateNon501c, w->chkState501c, w->chkFederalGovt };
    }
    // Those of them that show a text, each as "box=text".
    static QString payerShown(const frmW3C* w) { return shownTexts(payerBoxes(w)); }
    // The same columns of the stored row of 2012.
    QString payerStored()
    {
        return rows(u"W3C"_s,
            u"E_NAME, E_NAME2, E_ADDRLN1, E_CSZ, E_FEDIDNO, CHK941, CHKMILITARY, CHK943, CHKSEC218, CHKCT1, "
            "CHKHSHLD, CHKMEDICARE, NONEAPPLY, [501cNonGovt], StateNon501c, State501c, FederalGovt"_s,
            u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer })
            .join(u'\n');
    }
    // Those of them that show a figure, each as "box=text".
    static QString federalShown(const frmW3C* w) { return shownTexts(federalBoxes(w)); }
    // The boxes that show a text, each as "box=text".
    static QString shownTexts(const QList<QLineEdit*>& boxes)
    {
        QStringList shown;
        for (const QLineEdit* box : boxes)
            if (!box->text().isEmpty())
                shown << box->objectName() + u'=' + box->text();
        return shown.join(u' ');
    }
    // The same of the stored row of 2012, each as "column=value".
    QString federalStored()
    {
        QStringList columns;
        for (const auto& [previous, correct] : modW3C::w3cAmountPairs())
            columns << previous << correct;
        const QStringList values
            = rows(u"W3C"_s, columns.join(u", "_s), u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer })
                  .value(0)
                  .split(u'|');
        QStringList stored;
        for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i)
            if (!values[i].isEmpty() && values[i] != u"<null>"_s)
                stored << columns[i] + u'=' + values[i];
        return stored.join(u' ');
    }
    // The W-3C window as the user opens it on the payer, the year picked.
    frmW3C* openOn2012()
    {
        frmW3C* w = open<frmW3C>(u"frmW3C"_s);
        pickText(w->cboYear, u"2012"_s);
        return w;
    }
};

// A user's W-3C: the year list, a year's row with the forms' federal figures (never the figures the row
// kept from long ago), a state's figures, box 14, an explanation and the date typed and saved (the
// count and the figures stay the forms'), then the year deleted with its W-2C forms after the question.
TEST_F(W3CWindow, YearIsShownCorrectedSavedAndDeleted)
{
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), (QStringList { u""_s, u""_s, u"2011"_s, u"2012"_s }));
    pickText(w->cboYear, u"2012"_s);
    EXPECT_EQ(list->calls.value(0), u"FillListSorted "_s);
    EXPECT_EQ(w->txtPayer->text(), u"Acme's Shop"_s);
    EXPECT_EQ(w->txtDesc1->text(), u"It's"_s);
    EXPECT_EQ(w->txt1a->text(), u"4,567.50"_s);
    EXPECT_EQ(w->txt1b->text(), u"0.00"_s);
    EXPECT_EQ(w->txt10a->text(), u"12.00"_s);
    EXPECT_EQ(w->txt10b->text(), u"0.00"_s);
    // Box 14 is the row's as typed: laid out, a "-0-" as it stands.
    EXPECT_EQ(w->txt14a->text(), u"2,500.50"_s);
    EXPECT_EQ(w->txt14b->text(), u"-0-"_s);
    EXPECT_EQ(w->txtDate->text(), u"03/04/2013"_s);
    EXPECT_EQ(vexa::ui::itemsOf(w->cboState), (QStringList { u""_s, u"GA"_s, u"SC"_s }));

    pickText(w->cboState, u"SC"_s);
    EXPECT_EQ(w->txtStateID->text(), u"SC-77"_s);
    EXPECT_EQ(w->txtIncorr_StateID->text(), u"OLD-SC"_s);
    EXPECT_EQ(w->txtTotal->text(), u"1"_s);
    EXPECT_EQ(w->txtStWg_b->text(), u"1,150.00"_s);

    retype(w->txt14b, u"500"_s);
    tab();
    EXPECT_EQ(w->txt14b->text(), u"500.00"_s);
    type(w->txtDesc2, u"Pat's fix"_s);
    enter(w->txtDate);
    erase();
    keys(u"11302013"_s);
    tab();
    EXPECT_EQ(w->txtDate->text(), u"11/30/2013"_s);
    click(list->cmdSave);

    EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3C form updated."_s);
    EXPECT_EQ(
        rows(u"W3C"_s,
            u"WAGES, CORR_WAGE, DEP_CARE, SICKPAYTX, CORR_SICKPAY, E_ID_LN1, INCOR_STATE_ID, CORR_STWG, "
            "DESC2, DATEFILED, FORMCOUNT"_s,
            u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }),
        QStringList { u"4567.50|0.00|12.00|2500.50|500.00|SC-77|OLD-SC|1150.00|Pat\"s fix|2013-11-30|2"_s });
    // Only this payer's rows without a year go.
    EXPECT_EQ(rows(u"W3C"_s, u"E_NAME"_s, u"YR_CORR = ''"_s), QStringList { u"Other no year"_s });

    // The question names the year and how many of its corrections go, and that other years' stay.
    prompts.expectMsgBox(
        u"Are you sure to delete this W3C record and its related W2C forms?\r\nThe W-3C of "
        "2012 goes with its 2 W-2C forms of 2012; the W-2Cs and W-3Cs of other years stay."_s,
        vbNo, u"W3C deleted"_s);
    click(list->cmdDelete);
    EXPECT_EQ(count(u"W2C"_s), 2);
    prompts.expectMsgBox(
        u"Are you sure to delete this W3C record and its related W2C forms?"_s, vbYes, u"W3C deleted"_s);
    click(list->cmdDelete);
    EXPECT_EQ(count(u"W2C"_s), 0);
    EXPECT_EQ(rows(u"W3C"_s, u"YR_CORR"_s, u"COMPFEDID = ?"_s, { payer }), QStringList { u"2011"_s });
    EXPECT_EQ(w->txtPayer->text(), QString());
    EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), (QStringList { u""_s, u"2011"_s }));
}

// The date box's checks on leaving it, and Save refusing a date that is none.
TEST_F(W3CWindow, DateIsCheckedOnLeavingAndOnSave)
{
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    pickText(w->cboYear, u"2012"_s);
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        const char16_t* message; // empty: none
        const char16_t* title;
    };
    const Case cases[] = {
        { u"01022014", u"01/02/2014", u"The year cannot be greater than current year.", u"Invalid Year" },
        { u"13452013", u"13/45/2013", u"Please enter a valid date - XX/XX/XXXX.", u"Vexa for 2013 - W-3C" },
        { u"11302013", u"11/30/2013", u"", u"" },
    };
    for (const Case& c : cases) {
        enter(w->txtDate);
        erase();
        keys(QString::fromUtf16(c.typed));
        if (*c.message)
            prompts.expectMsgBox(QString::fromUtf16(c.message), vbOK, QString::fromUtf16(c.title));
        tab();
        EXPECT_EQ(w->txtDate->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(QApplication::focusWidget() == w->txtDate, *c.message != 0)
            << QString::fromUtf16(c.typed).toStdString();
    }
    w->txtDate->setText(u"13/45/2013"_s);
    const auto before = snapshot(u"W3C"_s);
    prompts.expectMsgBox(u"Please enter a valid date - XX/XX/XXXX."_s, vbOK, u"Vexa for 2013 - W-3C"_s);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3C"_s)));
}

// The W-3C's marks: the kinds are the payer's, and the sick pay mark is typed beside them; the
// adjustment question takes one answer.
TEST_F(W3CWindow, MarksKeepOneChoicePerGroup)
{
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    enter(w->chk941);
    enter(w->chkSickpay);
    EXPECT_EQ(w->chk941->text() + u"|"_s + w->chkSickpay->text(), u"|X"_s);
    enter(w->chk943);
    keys(u"x"_s);
    EXPECT_EQ(w->chk941->text() + u"|"_s + w->chkSickpay->text() + u"|"_s + w->chk943->text(), u"|X|"_s);
    enter(w->chkNo);
    enter(w->chkYes);
    keys(u"x"_s);
    EXPECT_EQ(w->chkYes->text() + u"|"_s + w->chkNo->text(), u"X|"_s);
    type(w->txt14a, u"-2,500.5z"_s);
    tab();
    EXPECT_EQ(w->txt14a->text(), u"2,500.50"_s);
}

// The employer's EIN is the payer's; the incorrect EIN of box h is taken in its shape alone, as it was
// reported: another text is refused by the save with words, the user put back in the box.
TEST_F(W3CWindow, TheIncorrectEinIsTakenInItsShapeAlone)
{
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    pickText(w->cboYear, u"2012"_s);
    const auto before = snapshot(u"W3C"_s);
    type(w->txtIncorFedID, u"00-12"_s);
    prompts.expectMsgBox(u"Please enter the incorrect EIN in box h as 99-9999999."_s, vbOK);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3C"_s)));
    EXPECT_EQ(QApplication::focusWidget(), w->txtIncorFedID);
    keys(u"000012345"_s);
    click(list->cmdSave);
    EXPECT_EQ(rows(u"W3C"_s, u"E_FEDIDNO, E_INCOR_EIN"_s, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }),
        QStringList { u"47-1234567|00-0012345"_s });
}

// A state chosen, the count box counts each W-2C naming it once, on either line or both and on either
// side, and the state's wages add up each line that names it: the amounts reported before by the state
// reported before, the correct ones by the correct state (the state reported before where the row
// keeps none). The list holds every state named, once.
TEST_F(W3CWindow, AStatesCountBoxCountsEachFormOnce)
{
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO, FORMCOUNT) VALUES (?, '2012', "
         "'Acme\"s Shop', '47-1234567', 9)"_s,
        { payer });
    // A W-2C's two state lines: 100.00 of wages on the first (corrected to 150.00), 20.00 on the second
    // (corrected to 30.00); the correct states are none kept unless given.
    struct Lines {
        const char16_t *state1, *state2;
        const char16_t* correct1 = nullptr;
        const char16_t* correct2 = nullptr;
    };
    const Lines first { u"SC", u"" }, second { u"GA", u"sc" }, both { u"SC", u"SC" },
        neither { u"GA", u"WI" }, movedHere { u"SC", u"GA", u"SC", u"sc" },
        correctedHereAlone { u"GA", u"GA", u"GA", u"SC" }, movedAway { u"GA", u"SC", u"", u"WI" },
        padded { u" sc ", u"  " }, paddedCorrect { u"GA", u"  ", u" Sc ", u"  " };
    struct Case {
        const char* what;
        QList<Lines> forms;
        const char16_t *count, *wages, *corrected;
        QStringList states; // the list after its empty line
        bool earlierRows = false; // stored by SQL or an earlier version: the start mends them first
    };
    const Case cases[] = {
        { "on the first line", { first }, u"1", u"100.00", u"150.00", { u"SC"_s } },
        { "on the second line", { second }, u"1", u"20.00", u"30.00", { u"GA"_s, u"SC"_s } },
        { "on both lines", { both }, u"1", u"120.00", u"180.00", { u"SC"_s } },
        { "on neither line, beside one on the first", { neither, first }, u"1", u"100.00", u"150.00",
            { u"GA"_s, u"SC"_s, u"WI"_s } },
        { "all four", { first, second, both, neither }, u"3", u"240.00", u"360.00",
            { u"GA"_s, u"SC"_s, u"WI"_s } },
        { "the second line corrected from GA to SC", { movedHere }, u"1", u"100.00", u"180.00",
            { u"GA"_s, u"SC"_s } },
        { "on the corrected second line alone", { correctedHereAlone }, u"1", u"", u"30.00",
            { u"GA"_s, u"SC"_s } },
        { "the second line corrected from SC to WI", { movedAway }, u"1", u"20.00", u"",
            { u"GA"_s, u"SC"_s, u"WI"_s } },
        // Codes an older version or SQL stored padded or in small letters are the state they name once
        // the file is opened; a code of blanks alone is none, and a correct state of blanks leaves the
        // line to the state reported before.
        { "padded in small letters on the first line, blanks on the second", { padded }, u"1", u"100.00",
            u"150.00", { u"SC"_s }, true },
        { "the first line corrected from GA to SC padded, the second all blanks", { paddedCorrect }, u"1",
            u"", u"150.00", { u"GA"_s, u"SC"_s }, true },
        { "padded beside plain", { padded, first }, u"2", u"200.00", u"300.00", { u"SC"_s }, true },
    };
    choosePayer(payer, u"Acme's Shop"_s);
    const auto correct = [](const char16_t* s) { return s ? QVariant(QString::fromUtf16(s)) : QVariant(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W2C"_s);
        for (qsizetype k = 0; k < c.forms.size(); ++k)
            form(u"W2C"_s, payer,
                { { u"PERSID"_s, k + 1 }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                    { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"EE_SSN"_s, u"212-45-678%1"_s.arg(k) },
                    { u"STATE1"_s, QString::fromUtf16(c.forms[k].state1) },
                    { u"CORR_STATE1"_s, correct(c.forms[k].correct1) }, { u"STWG1"_s, u"100.00"_s },
                    { u"CORR_STWG1"_s, u"150.00"_s }, { u"STATE2"_s, QString::fromUtf16(c.forms[k].state2) },
                    { u"CORR_STATE2"_s, correct(c.forms[k].correct2) }, { u"STWG2"_s, u"20.00"_s },
                    { u"CORR_STWG2"_s, u"30.00"_s } });
        if (c.earlierRows)
            openedByThisVersion();
        frmW3C* w = open<frmW3C>(u"frmW3C"_s);
        pickText(w->cboYear, u"2012"_s);
        QStringList listed;
        for (int i = 0; i < w->cboState->count(); ++i)
            listed << w->cboState->itemText(i);
        EXPECT_EQ(listed, QStringList { QString() } + c.states);
        // The list holds each state in capitals, whatever its forms' spelling.
        const int sc = w->cboState->findText(u"SC"_s, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(sc, 0);
        pick(w->cboState, sc);
        EXPECT_EQ(w->txtTotal->text(), QString::fromUtf16(c.count));
        EXPECT_EQ(w->txtStwg_a->text(), QString::fromUtf16(c.wages));
        EXPECT_EQ(w->txtStWg_b->text(), QString::fromUtf16(c.corrected));
        Forms::unload(u"frmW3C"_s);
        settle();
    }
}

// A W-2C's second line corrected from GA to SC: the state line of SC shows the first line's amounts and
// both lines' correct ones, that of GA the second line's amounts reported before and no correct one,
// each with the payer's number in it and the number reported before; with GA on the first line as
// well, SC is listed for its correct line alone.
TEST_F(W3CWindow, EachSideOfACorrectedLineIsShownUnderTheStateItNames)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'GA', 'GA-12')"_s);
    exec(u"INSERT INTO W3C (COMPFEDID, YR_CORR, E_NAME, E_FEDIDNO) VALUES (?, '2012', 'Acme\"s Shop', "
         "'47-1234567')"_s,
        { payer });
    const auto w2c = [this](const QString& state1) {
        exec(u"DELETE FROM W2C"_s);
        w2cMovingItsSecondLine(payer, state1, u"GA"_s, u"SC"_s,
            { { u"PERSID"_s, 1 }, { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"EE_SSN"_s, u"212-45-6780"_s } });
    };
    const struct {
        const char16_t *state1, *picked, *shown;
    } cases[] = {
        { u"SC", u"SC", u"1|SC-77|SC-OLD|100.00|10.00|50.00|5.00|850.00|45.00|150.00|15.00" },
        { u"SC", u"GA", u"1|GA-12|GA-OLD|12.34|1.23|4.00|0.40||||" },
        { u"GA", u"SC", u"1|SC-77||||||700.00|30.00|90.00|9.00" },
        { u"GA", u"GA", u"1|GA-12|GA-OLD|112.34|11.23|54.00|5.40|150.00|15.00|60.00|6.00" },
    };
    choosePayer(payer, u"Acme's Shop"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.state1).toStdString() + " on the first line, "
            + QString::fromUtf16(c.picked).toStdString() + " picked");
        w2c(QString::fromUtf16(c.state1));
        frmW3C* w = open<frmW3C>(u"frmW3C"_s);
        pickText(w->cboYear, u"2012"_s);
        QStringList listed;
        for (int i = 0; i < w->cboState->count(); ++i)
            listed << w->cboState->itemText(i);
        EXPECT_EQ(listed, (QStringList { QString(), u"GA"_s, u"SC"_s }));
        pickText(w->cboState, QString::fromUtf16(c.picked));
        QStringList shown { w->txtTotal->text(), w->txtStateID->text(), w->txtIncorr_StateID->text() };
        for (const QLineEdit* box : { w->txtStwg_a, w->txtStTx_a, w->txtLocalWg_a, w->txtLocalTx_a,
                 w->txtStWg_b, w->txtStTx_b, w->txtLocalWg_b, w->txtLocalTx_b })
            shown << box->text();
        EXPECT_EQ(shown.join(u'|'), QString::fromUtf16(c.shown));
        Forms::unload(u"frmW3C"_s);
        settle();
    }
}

// A W-3C saved with IL, then a W-2C save: opened again, the window shows IL, the state its Save chose,
// with the figures the forms give IL now, whether the save moved a line into IL or changed an amount of
// a line that keeps it; the stored row's section followed them too. A row an earlier version saved
// with IL's figures and no state shows no state, and every state's figures together, as the empty
// entry and the print without a state give them.
TEST_F(W3CWindow, ReopenedAfterAW2cSaveTheStateSectionIsTheFormsOwn)
{
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'IL', 'IL-55')"_s);
    struct Case {
        const char* what;
        const char16_t* change; // what the W-2C save changed; empty: an earlier version's row
        const char16_t* stored; // the row's state section after it
        const char16_t* shown; // the window's, reopened
        const char16_t* resaved; // the row's once that is saved and the row refreshed
    };
    const Case cases[] = {
        { "a line moved into IL", u"UPDATE W2C SET CORR_STATE2 = 'il' WHERE PERSID = 2",
            u"IL/IL-55/IL-OLD/500.00/670.00/20.00/27.00", u"IL|2|IL-55|IL-OLD|500.00|670.00|20.00|27.00",
            u"IL/IL-55/IL-OLD/500.00/670.00/20.00/27.00" },
        { "an amount of the line that keeps IL", u"UPDATE W2C SET CORR_STWG1 = '650.00' WHERE PERSID = 1",
            u"IL/IL-55/IL-OLD/500.00/650.00/20.00/24.00", u"IL|1|IL-55|IL-OLD|500.00|650.00|20.00|24.00",
            u"IL/IL-55/IL-OLD/500.00/650.00/20.00/24.00" },
        { "an earlier version's row", u"", u"<none>/IL-55/IL-OLD/500.00/600.00/20.00/24.00",
            u"|2|||850.00|1,070.00|22.00|27.00", u"///850.00/1070.00/22.00/27.00" },
    };
    choosePayer(payer, u"Acme's Shop"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM W2C"_s);
        exec(u"DELETE FROM W3C"_s);
        // IL on the first line of one form; CO on both lines of another.
        form(u"W2C"_s, payer,
            { { u"PERSID"_s, 1 }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"EE_SSN"_s, u"212-45-6781"_s },
                { u"STATE1"_s, u"IL"_s }, { u"STATE_LN1"_s, u"IL-OLD"_s }, { u"CORR_STATE1"_s, u"IL"_s },
                { u"STWG1"_s, u"500.00"_s }, { u"CORR_STWG1"_s, u"600.00"_s }, { u"STTX1"_s, u"20.00"_s },
                { u"CORR_STTX1"_s, u"24.00"_s } });
        form(u"W2C"_s, payer,
            { { u"PERSID"_s, 2 }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u"X"_s },
                { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"EE_SSN"_s, u"212-45-6782"_s },
                { u"STATE1"_s, u"CO"_s }, { u"CORR_STATE1"_s, u"CO"_s }, { u"STWG1"_s, u"300.00"_s },
                { u"CORR_STWG1"_s, u"400.00"_s }, { u"STATE2"_s, u"CO"_s }, { u"CORR_STATE2"_s, u"CO"_s },
                { u"STWG2"_s, u"50.00"_s }, { u"CORR_STWG2"_s, u"70.00"_s }, { u"STTX2"_s, u"2.00"_s },
                { u"CORR_STTX2"_s, u"3.00"_s } });
        ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Inserted);
        // A new row carries every state's figures together, no state chosen yet.
        EXPECT_EQ(storedSection(), u"///850.00/1070.00/22.00/27.00"_s);
        frmW3C* w = openOn2012();
        EXPECT_EQ(stateSection(w), u"|2|||850.00|1,070.00|22.00|27.00"_s);
        pickText(w->cboState, u"IL"_s);
        EXPECT_EQ(stateSection(w), u"IL|1|IL-55|IL-OLD|500.00|600.00|20.00|24.00"_s);
        click(list->cmdSave);
        EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3C form updated."_s);
        EXPECT_EQ(storedSection(), u"IL/IL-55/IL-OLD/500.00/600.00/20.00/24.00"_s);
        Forms::unload(u"frmW3C"_s);
        settle();

        if (*c.change) {
            // The W-2C save: the form changed, then the W-3C of its year brought in step.
            exec(QString::fromUtf16(c.change));
            ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
        } else {
            exec(u"UPDATE W3C SET E_STATE = NULL"_s);
        }
        EXPECT_EQ(storedSection(), QString::fromUtf16(c.stored));
        w = openOn2012();
        EXPECT_EQ(stateSection(w), QString::fromUtf16(c.shown));
        // What the window shows is what a Save stores, and a later refresh keeps it the forms' own.
        click(list->cmdSave);
        ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
        EXPECT_EQ(storedSection(), QString::fromUtf16(c.resaved));
        Forms::unload(u"frmW3C"_s);
        settle();
    }
}

// Another program holds the database at a read of the state's figures (the payer's number in the
// state, the number reported before, the sums): the pick says so in the window's words, and the state
// section keeps the state and figures it showed, which a Save then stores; a year picked with the lock
// at those reads shows no state and no state figures, and its Save says why and stores nothing.
TEST_F(W3CWindow, AStateThatCannotBeReadIsToldAndNeverStored)
{
    addRows();
    exec(u"INSERT INTO StateID (Comp_ID, State, StateID) VALUES ('47-1234567', 'GA', 'GA-12')"_s);
    const QString file = dbObject.GetDBName();
    const struct {
        const char* read;
        const char16_t* statement;
    } reads[] = {
        { "the payer's state ID", u"FROM StateID" },
        { "the number reported before", u"SELECT [STATE_LN1] FROM W2C" },
        { "the forms' sums", u"AS [CORR_WAGE]" },
    };
    choosePayer(payer, u"Acme's Shop"_s);
    for (const auto& r : reads) {
        SCOPED_TRACE(r.read);
        exec(u"UPDATE W3C SET E_STATE = NULL WHERE COMPFEDID = ?"_s, { payer });
        frmW3C* w = openOn2012();
        pickText(w->cboState, u"GA"_s);
        const QString ga = u"GA|1|GA-12|OLD-GA|100.00|1,150.00||"_s;
        ASSERT_EQ(stateSection(w), ga);
        {
            vexa::test::OtherProgram other(file);
            other.lockAt(handle().handle(), QString::fromUtf16(r.statement));
            prompts.expectMsgBox(
                vexa::test::lockedRead(file, u"the figures of SC could not be read."_s), vbOK);
            pickText(w->cboState, u"SC"_s);
            prompts.verify();
            EXPECT_TRUE(other.lockedAt());
            EXPECT_EQ(other.waits, 1);
        }
        EXPECT_EQ(stateSection(w), ga);
        click(list->cmdSave);
        EXPECT_EQ(storedSection(), u"GA/GA-12/OLD-GA/100.00/1150.00//"_s);
        Forms::unload(u"frmW3C"_s);
        settle();

        // Opened again: the year's row, its state's figures unread.
        w = open<frmW3C>(u"frmW3C"_s);
        {
            vexa::test::OtherProgram other(file);
            other.lockAt(handle().handle(), QString::fromUtf16(r.statement));
            prompts.expectMsgBox(
                vexa::test::lockedRead(file, u"the figures of GA could not be read."_s), vbOK);
            pickText(w->cboYear, u"2012"_s);
            prompts.verify();
            EXPECT_EQ(other.waits, 1);
        }
        EXPECT_EQ(w->txtPayer->text(), u"Acme's Shop"_s);
        EXPECT_EQ(stateSection(w), u"|2||||||"_s);
        const auto before = snapshot(u"W3C"_s);
        prompts.expectMsgBox(
            u"The state figures could not be read: choose the state again. Nothing was saved."_s, vbOK);
        click(list->cmdSave);
        prompts.verify();
        EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3C"_s)));
        EXPECT_FALSE(w->lblRecordUpdated->isVisible());
        // The lock gone, the state picked again is shown and stored.
        pickText(w->cboState, u"GA"_s);
        EXPECT_EQ(stateSection(w), ga);
        click(list->cmdSave);
        EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3C form updated."_s);
        Forms::unload(u"frmW3C"_s);
        settle();
    }
}

// What the forms give (the federal boxes 1 to 12b, the state section) is theirs, and what the payer
// gives (the employer's names, address, EIN and kind marks) the payer's: keys, a paste and Delete into
// their boxes change nothing, Tab goes through them writing nothing, and a state's choice asks nothing,
// the typing beside them (box 14 among it) staying as typed; its Save stores the forms' figures and the
// payer as they stand at the save (and shows them), and the refresh a W-2C save runs stores the row
// alike, a zero beside an amount as "0.00", box 14 kept as typed. Saved, the window goes without a
// question.
TEST_F(W3CWindow, WhatTheFormsGiveTakesNoTypingAndIsStoredAsTheRefreshStoresIt)
{
    addRows();
    // SC's form reports 25.00 of state tax, corrected to none, and 80.00 of federal tax, corrected to
    // 95.50; the row keeps figures, a second name line and kind marks typed long ago.
    exec(u"UPDATE W2C SET STTX1 = '25.00', FEDTX_WH = '80.00', CORR_TXWH = '95.50' WHERE STATE1 = 'SC'"_s);
    exec(u"UPDATE W3C SET E_STATE = 'SC', CORR_STTX = '7.00', E_ID_LN1 = 'typed', CORR_FDTX = '7.00', "
         "HIRE_WAGE = '3.00', E_NAME2 = 'Typed', CHK941 = 'X', NONEAPPLY = 'X' WHERE YR_CORR = '2012'"_s);
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = openOn2012();
    const QString sc = u"SC|1|SC-77|OLD-SC|100.00|1,150.00|25.00|"_s;
    const QString federal = u"txt1a=4,567.50 txt1b=0.00 txt2a=80.00 txt2b=95.50 txt10a=12.00 txt10b=0.00"_s;
    // The payer as it stands: its 944 kind and its State/local 501c kind.
    const QString payerBoxesShown
        = u"txtPayer=Acme's Shop txtPayer2=Annex txtAddress1=1 Main St "
          "txtCSZ=Greenville, SC 29601 txtFedID=47-1234567 chk218=X chkState501c=X"_s;
    ASSERT_EQ(stateSection(w), sc);
    ASSERT_EQ(federalShown(w), federal);
    ASSERT_EQ(payerShown(w), payerBoxesShown);
    retype(w->txtContact, u"Lee"_s);
    retype(w->txt14b, u"75"_s);
    tab();
    pickText(w->cboState, u"GA"_s);
    EXPECT_EQ(stateSection(w), u"GA|1||OLD-GA|100.00|1,150.00||"_s);
    pickText(w->cboState, u"SC"_s);
    EXPECT_EQ(stateSection(w), sc);
    EXPECT_EQ(w->txtContact->text(), u"Lee"_s);
    EXPECT_EQ(w->txt14b->text(), u"75.00"_s);
    QList<QLineEdit*> summed = federalBoxes(w);
    summed << w->txtStwg_a << w->txtStWg_b << w->txtStTx_b << w->txtLocalTx_b << w->txtStateID
           << w->txtIncorr_StateID << payerBoxes(w);
    for (QLineEdit* box : summed) {
        enter(box);
        keys(u"9x"_s);
        paste(u"12.00"_s);
        erase();
    }
    EXPECT_EQ(stateSection(w), sc);
    EXPECT_EQ(federalShown(w), federal);
    EXPECT_EQ(payerShown(w), payerBoxesShown);
    // The sick pay mark is no kind the payer's type decides: it stays typed.
    enter(w->chkSickpay);
    keys(u"x"_s);
    EXPECT_EQ(w->chkSickpay->text(), u"X"_s);
    // The employer's name is left for the next box as the payer gives it.
    enter(w->txtPayer);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->txtPayer2);
    EXPECT_EQ(payerShown(w), payerBoxesShown);
    // Box 1 corrected is left for box 2 as the forms give it, beside the amount reported before.
    enter(w->txt1b);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), w->txt2a);
    EXPECT_EQ(federalShown(w), federal);

    // Another window's W-2C save changed SC's correct wages, state and federal, meanwhile, and the
    // payer's window its name and kind (as a stored payer's save leaves the payer, before its rows follow).
    exec(u"UPDATE W2C SET CORR_STWG1 = '1275.00', CORR_WAGE = '3900.00' WHERE STATE1 = 'SC'"_s);
    exec(u"UPDATE COMPANY SET Name = 'Acme\"s Store', Type = '941 (Regular)' WHERE COMPANYID = ?"_s,
        { payer });
    click(list->cmdSave);
    EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3C form updated."_s);
    const QString payerSaved
        = u"Acme\"s Store|Annex|1 Main St|Greenville, SC 29601|47-1234567|X||||||||||X|"_s;
    EXPECT_EQ(payerShown(w),
        u"txtPayer=Acme's Store txtPayer2=Annex txtAddress1=1 Main St txtCSZ=Greenville, SC 29601 "
        "txtFedID=47-1234567 chk941=X chkState501c=X"_s);
    EXPECT_EQ(payerStored(), payerSaved);
    EXPECT_EQ(w->chkSickpay->text(), u"X"_s);
    EXPECT_EQ(stateSection(w), u"SC|1|SC-77|OLD-SC|100.00|1,275.00|25.00|"_s);
    EXPECT_EQ(
        federalShown(w), u"txt1a=4,567.50 txt1b=3,900.00 txt2a=80.00 txt2b=95.50 txt10a=12.00 txt10b=0.00"_s);
    EXPECT_EQ(w->txt14b->text(), u"75.00"_s);
    const QString columns = u"E_STATE, E_ID_LN1, INCOR_STATE_ID, STWGS_LN1, CORR_STWG, STTX_LN1, CORR_STTX, "
                            "LOCWG_LN1, CORR_LCWG, LOCTX_LN1, CORR_LCTX, SICKPAYTX, CORR_SICKPAY, CONTACT"_s;
    const QStringList saved = rows(u"W3C"_s, columns, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer });
    EXPECT_EQ(saved, QStringList { u"SC|SC-77|OLD-SC|100.00|1275.00|25.00|0.00|||||2500.50|75.00|Lee"_s });
    const QString storedFederal
        = u"WAGES=4567.50 CORR_WAGE=3900.00 FEDTX_WH=80.00 CORR_FDTX=95.50 DEP_CARE=12.00 CORR_DEP=0.00"_s;
    EXPECT_EQ(federalStored(), storedFederal);
    ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
    EXPECT_EQ(rows(u"W3C"_s, columns, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }), saved);
    EXPECT_EQ(federalStored(), storedFederal);
    EXPECT_EQ(payerStored(), payerSaved);
    EXPECT_EQ(rows(u"W3C"_s, u"CHKTHIRDPARTY"_s, u"COMPFEDID = ? AND YR_CORR = '2012'"_s, { payer }),
        QStringList { u"X"_s });

    vexa::ui::OuterWindow(w)->close();
    settle();
    EXPECT_EQ(Forms::loaded(u"frmW3C"_s), nullptr);
}

// The only W-2C naming GA goes: the refresh of its year drops GA from the row, which then carries every
// state's figures, and the window shows no state, as its list offers none. A row naming GA that no
// refresh followed shows no state either, and its Save stores none. An unfinished W-2C naming GA keeps
// GA the row's state.
TEST_F(W3CWindow, AStateNoW2cNamesAnyMoreIsNotTheWindowsState)
{
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3C* w = openOn2012();
    pickText(w->cboState, u"GA"_s);
    click(list->cmdSave);
    ASSERT_EQ(storedSection(), u"GA//OLD-GA/100.00/1150.00//"_s);
    Forms::unload(u"frmW3C"_s);
    settle();

    exec(u"DELETE FROM W2C WHERE STATE1 = 'GA'"_s);
    ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
    const QString everyState = u"///100.00/1150.00//"_s;
    EXPECT_EQ(storedSection(), everyState);
    w = openOn2012();
    EXPECT_EQ(vexa::ui::itemsOf(w->cboState), (QStringList { u""_s, u"SC"_s }));
    EXPECT_EQ(stateSection(w), u"|1|||100.00|1,150.00||"_s);
    Forms::unload(u"frmW3C"_s);
    settle();

    exec(u"UPDATE W3C SET E_STATE = 'GA', E_ID_LN1 = 'GA-1' WHERE COMPFEDID = ? AND YR_CORR = '2012'"_s,
        { payer });
    w = openOn2012();
    EXPECT_EQ(stateSection(w), u"|1|||100.00|1,150.00||"_s);
    click(list->cmdSave);
    EXPECT_EQ(storedSection(), everyState);
    Forms::unload(u"frmW3C"_s);
    settle();

    form(u"W2C"_s, payer,
        { { u"PERSID"_s, 3 }, { u"YR_CORR"_s, u"2012"_s }, { u"YEAR"_s, u""_s },
            { u"E_FEDIDNO"_s, u"47-1234567"_s }, { u"STATE1"_s, u"GA"_s }, { u"STATE_LN1"_s, u"OLD-GA"_s },
            { u"STWG1"_s, u"40.00"_s } });
    w = openOn2012();
    pickText(w->cboState, u"GA"_s);
    click(list->cmdSave);
    ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
    EXPECT_EQ(storedSection(), u"GA//OLD-GA////"_s);
}

// Another program holds the database as the window reads the payer's years: told once in the words of
// every read that fails, however often the window is activated meanwhile, and a Save says why it
// stores nothing; opened again once the lock is gone, the window lists the years.
TEST_F(W3CWindow, AYearListThatCannotBeReadIsTold)
{
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    const QString file = dbObject.GetDBName();
    const auto before = snapshot(u"W3C"_s);
    {
        vexa::test::OtherProgram other(file);
        other.lockAt(handle().handle(), u"SELECT YR_CORR FROM W3C"_s);
        prompts.expectMsgBox(
            vexa::test::lockedRead(file, u"the years of the payer's W-3Cs could not be read."_s), vbOK);
        frmW3C* w = open<frmW3C>(u"frmW3C"_s);
        prompts.verify();
        EXPECT_TRUE(other.lockedAt());
        EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), QStringList());
        prompts.expectMsgBox(u"The years of the payer's W-3Cs could not be read. Nothing was saved."_s, vbOK);
        click(list->cmdSave);
        prompts.verify();
    }
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(u"W3C"_s)));
    Forms::unload(u"frmW3C"_s);
    settle();
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    EXPECT_EQ(vexa::ui::itemsOf(w->cboYear), (QStringList { u""_s, u""_s, u"2011"_s, u"2012"_s }));
}

// Pictures of both windows with a payer's figures, to look at by hand (VEXA_SCREENSHOTS names the folder).
TEST_F(W3CWindow, DISABLED_Screenshots)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    addW2s();
    addRows();
    choosePayer(payer, u"Acme's Shop"_s);
    frmW3* w3 = open<frmW3>(u"frmW3"_s);
    pickText(w3->cboMethod, u"Paper"_s);
    type(w3->txtControl, u"CN-1"_s);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::ui::OuterWindow(w3)->grab().save(QDir(out).filePath(u"frmW3.png"_s)));
    // All, then the other payer picked under it: his figures and box d.
    pickText(w3->cboMethod, u"All"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(w3)->grab().save(QDir(out).filePath(u"frmW3-all.png"_s)));
    form(u"W2"_s, other,
        { { u"PERSID"_s, 1 }, { u"EFILE"_s, u"N"_s }, { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"40.00"_s } });
    choosePayer(other, u"Other"_s);
    static_cast<TransmittalScreen*>(w3)->clearTransmittal();
    static_cast<TransmittalScreen*>(w3)->takePayer(u"Other"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(w3)->grab().save(QDir(out).filePath(u"frmW3-all-other.png"_s)));
    choosePayer(payer, u"Acme's Shop"_s);
    Forms::unload(u"frmW3"_s);
    settle();
    frmW3C* w = open<frmW3C>(u"frmW3C"_s);
    pickText(w->cboYear, u"2012"_s);
    pickText(w->cboState, u"SC"_s);
    click(list->cmdSave);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmW3C.png"_s)));
    // Opened again after the forms changed: the state saved, with the forms' figures now.
    Forms::unload(u"frmW3C"_s);
    settle();
    exec(u"UPDATE W2C SET CORR_STWG1 = '1275.00' WHERE STATE1 = 'SC'"_s);
    ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Updated);
    w = open<frmW3C>(u"frmW3C"_s);
    pickText(w->cboYear, u"2012"_s);
    EXPECT_TRUE(vexa::ui::OuterWindow(w)->grab().save(QDir(out).filePath(u"frmW3C-reopened.png"_s)));
}

} // namespace

// Another program holds the database: the W-3's rebuild as it opens and its save wait for the lock,
// name one that outlasts the wait and keep nothing; a lock let go while they wait only delays them.
// The payer's W-3, W-3C and 1096 shown while the recipient window deletes the employee whose forms
// they counted: they go with his forms, and a Save of each then stores nothing and says why.
TEST_F(TransmittalWindows, TransmittalsShownBesideARecipientsDeleteSayTheirRowIsGone)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME, FNAME, NAMELIST, W2, W2C, [1099MISC]) "
         "VALUES (?, 1, '212-45-6788', -1, 'Lee', 'Kim', '212-45-6788   Lee, Kim', -1, -1, -1)"_s,
        { payer });
    form(u"W2"_s, payer,
        { { u"PERSID"_s, 1 }, { u"EE_SSN"_s, u"212-45-6788"_s }, { u"EFILE"_s, u"N"_s },
            { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"38400.00"_s } });
    form(u"W2C"_s, payer,
        { { u"PERSID"_s, 1 }, { u"EE_SSN"_s, u"212-45-6788"_s }, { u"YR_CORR"_s, u"2012"_s },
            { u"YEAR"_s, u"X"_s }, { u"WAGES"_s, u"38400.00"_s }, { u"CORR_WAGE"_s, u"38900.00"_s },
            { u"E_FEDIDNO"_s, u"47-1234567"_s } });
    form(u"1099MISC"_s, payer,
        { { u"PERSID"_s, 1 }, { u"R_SSN"_s, u"212-45-6788"_s }, { u"EFILE"_s, u"N"_s }, { u"FINISHED"_s, -1 },
            { u"NONEE_COM"_s, u"1200.00"_s }, { u"P_NAME"_s, u"Acme's Shop"_s } });
    ASSERT_EQ(modW3::storeW3(payer, modW3::FilingMethod::Paper), modW3::StoreResult::Inserted);
    ASSERT_EQ(modW3C::storeW3C(payer, u"2012"_s), modW3C::StoreResult::Inserted);
    ASSERT_EQ(mod1096::BuildTemp1096(payer, u"1099MISC"_s), mod1096::StoreResult::Inserted);
    Forms::registerFactory(u"frm1096"_s, [] { return new frm1096; });
    Forms::registerFactory(u"frmEmployees"_s, [] { return new frmEmployees; });
    Forms::registerFactory(u"frmEmpTaxForm"_s, [] { return new frmEmpTaxForm; });
    // The recipient window opens alone; the list window and the transmittals come back beside it.
    auto* people = open<frmEmployees>(u"frmEmployees"_s);
    pick(people->cboCompany, vexa::ui::indexOfKey(people->cboCompany, payer));
    pick(people->cboLookup, vexa::ui::indexOfKey(people->cboLookup, 1));
    list = vexa::test::loadListStandIn<ListWindow>();
    list->show();
    choosePayer(payer, u"Acme's Shop"_s);
    list->lbl1099 = u"1099MISC"_s;

    frmW3* w3 = open<frmW3>(u"frmW3"_s);
    pickText(w3->cboMethod, u"Paper"_s);
    ASSERT_EQ(w3->txtC->text(), u"1"_s);
    frmW3C* w3c = open<frmW3C>(u"frmW3C"_s);
    pickText(w3c->cboYear, u"2012"_s);
    ASSERT_EQ(w3c->txtTotal->text(), u"1"_s);
    frm1096* w1096 = open<frm1096>(u"frm1096"_s);
    pickText(w1096->cboMethod, u"Paper"_s);
    ASSERT_EQ(w1096->txtForms->text(), u"1"_s);

    shell.showWindow(people);
    prompts.expectMsgBox(u"Are you sure to delete this person?"_s, vbOK);
    prompts.expectMsgBox(u"This company/payer has no employee/payee."_s, vbOK);
    click(people->cmdDelete);
    prompts.verify();
    for (const QString& table : { u"W3"_s, u"W3C"_s, u"1096"_s })
        EXPECT_EQ(count(table, u"COMPFEDID = ?"_s, { payer }), 0) << table.toStdString();
    const vexa::test::TableSnapshot company = snapshot(u"COMPANY"_s);

    struct Shown {
        QString key;
        QWidget* window;
        QLineEdit* contact;
        QString said;
    };
    const Shown shown[] = {
        { u"W3"_s, w3, w3->txtContact, u"This payer has no Paper W-3. Nothing was saved."_s },
        { u"W3C"_s, w3c, w3c->txtContact, u"This payer has no W-3C for 2012. Nothing was saved."_s },
        { u"1096"_s, w1096, w1096->txtContact,
            u"This payer has no Paper 1096 of 1099MISC. Nothing was saved."_s },
    };
    for (const Shown& t : shown) {
        SCOPED_TRACE(t.key.toStdString());
        list->lblForm = t.key;
        shell.showWindow(t.window);
        enter(t.contact);
        erase();
        keys(u"QUINN"_s);
        tab();
        prompts.expectMsgBox(t.said, vbOK);
        click(list->cmdSave);
        prompts.verify();
        EXPECT_EQ(t.contact->text(), u"QUINN"_s) << "the typing stays";
        EXPECT_EQ(count(t.key, u"COMPFEDID = ?"_s, { payer }), 0);
        EXPECT_TRUE(vexa::test::sameRows(company, snapshot(u"COMPANY"_s)))
            << "the contact is not kept either";
    }
    EXPECT_FALSE(w3->lblRecordUpdated->isVisible());
    EXPECT_FALSE(w3c->lblRecordUpdated->isVisible());
    EXPECT_FALSE(w1096->lblRecordUpdated->isVisible());
}

TEST_F(TransmittalWindows, W3RebuildAndSaveWaitForAnotherProgramsLock)
{
    addW2s();
    const QString locked = u"Another program holds the database %1 locked: nothing can be saved in it while "
                           "it does. Close that program, then try again."_s.arg(dbObject.GetDBName());
    const QString before = w3(u"CTRL_NO, TOT_FORMS"_s, u"P"_s);
    choosePayer(payer, u"Acme's Shop"_s);
    vexa::test::OtherProgram other(dbObject.GetDBName());
    other.lock();
    other.holdPastTheWait();
    prompts.expectMsgBox(locked + u" The W-3 shows the totals last stored."_s, vbOK);
    frmW3* w = open<frmW3>(u"frmW3"_s);
    EXPECT_EQ(other.waits, 1);
    other.release();
    pickText(w->cboMethod, u"Paper"_s);
    type(w->txtControl, u"CN-9"_s);

    other.lock();
    prompts.expectMsgBox(locked + u" Nothing was saved."_s, vbOK);
    click(list->cmdSave);
    EXPECT_EQ(other.waits, 2);
    other.release();
    EXPECT_EQ(w3(u"CTRL_NO, TOT_FORMS"_s, u"P"_s), before);
    EXPECT_EQ(w->txtControl->text(), u"CN-9"_s);
    EXPECT_TRUE(list->cmdSave->isEnabled());

    other.lock();
    other.releaseWhenWaitedFor();
    click(list->cmdSave);
    EXPECT_EQ(other.waits, 3);
    EXPECT_EQ(w3(u"CTRL_NO"_s, u"P"_s), u"CN-9"_s);
}
