// The last-year import window, driven as a user drives it: it loads last year's files from the program
// folder, lists the payers and brings all of them, or one at a time, into this year.
#include "import/ui/frmImportVexa.h"

#include "common/RolloverOffer.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"

#include "support/DatabaseTest.h"
#include "support/LastYearDeliveries.h"
#include "support/MdiShell.h"
#include "support/ProcessSettings.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using namespace vexa::test::input;

namespace {

// The notice window of the main window's feature: a stand-in whose mode box holds the mode chosen.
class Notice : public QWidget, public RolloverOffer {
public:
    Notice()
    {
        setObjectName(u"frmRollOverMsg"_s);
        setAttribute(Qt::WA_DeleteOnClose);
        (new QLineEdit(this))->setObjectName(u"txtForm"_s);
    }
    void setMode(Mode mode) override { findChild<QLineEdit*>(u"txtForm"_s)->setText(modeName(mode)); }
};

class ImportVexaWindow : public vexa::test::DatabaseTest {
protected:
    void SetUp() override
    {
        Forms::reset();
        home.emplace("VEXA_HOME", dir.path().toUtf8());
        DatabaseTest::SetUp();
        Forms::registerFactory(u"frmImportVexa"_s, [] { return new frmImportVexa; });
        // The notice is shown modally; its mode is kept and it is closed as its OK closes it.
        modal.emplace([this](QWidget* w) {
            auto* mode = w->findChild<QLineEdit*>(u"txtForm"_s);
            notices << (mode ? mode->text() : QString());
            Forms::unload(w);
            return 0;
        });
        Forms::registerFactory(u"frmRollOverMsg"_s, [] { return new Notice; });
    }
    void TearDown() override
    {
        modal.reset();
        Forms::unloadAllExcept({});
        settle();
        Forms::reset();
        DatabaseTest::TearDown();
        home.reset();
    }

    void deliver(const QString& name)
    {
        ASSERT_TRUE(
            QFile::copy(vexa::test::sourceFolder() + u"/tests/import/fixtures/"_s + name, filePath(name)));
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList files() const { return QDir(dir.path()).entryList({ u"*.xml"_s }, QDir::Files, QDir::Name); }

    // The main window opens it and it comes up; what its opening found is shown then.
    QPointer<frmImportVexa> open()
    {
        QPointer<frmImportVexa> w = qobject_cast<frmImportVexa*>(Forms::load(u"frmImportVexa"_s));
        shell.showWindow(w);
        QApplication::setActiveWindow(w);
        QCoreApplication::sendPostedEvents();
        settle();
        return w;
    }
    static void clickEntry(QListWidget* list, int row)
    {
        const QRect at = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QCoreApplication::sendPostedEvents();
    }
    static QStringList selectedRows(QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows << QString::number(i);
        return rows;
    }

    // This year's other office of Zeta's EIN, which holds 999 as its number for NY.
    void zetaMontrealHoldsItsNewYorkNumber()
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Address1, OfficeCode) "
             "VALUES (3, '12-3456789', '', 'Zeta Montreal', '1 Other St', '0003')"_s);
        exec(
            u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES ('12-3456789', 'Zeta Montreal', "
            "'NY', '999')"_s);
    }
    // Import of All Payers: the window tells `notes`, then that the payers were imported.
    void importAllTelling(frmImportVexa* w, const QString& notes)
    {
        prompts.expectMsgBox(notes, vbOK, u"Select Payers"_s);
        prompts.expectMsgBox(u"All payer(s) were imported successfully."_s, vbOK, u"Successful Import"_s);
        click(w->cmdProcess);
        settle();
        prompts.verify();
    }

    vexa::test::TestPrompts prompts;
    vexa::test::MdiShell shell;
    QStringList notices; // the notice window's modes, as it was shown
    std::optional<ScopedModalRunner> modal;
    std::optional<vexa::test::EnvironmentValue> home;
};

TEST_F(ImportVexaWindow, LoadsTheFilesListsEveryPayerSelectedAndImportsThemAll)
{
    deliver(u"Filers.xml"_s);
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Select Payers"_s);
    EXPECT_EQ(files(), (QStringList { u"Filers_Done.xml"_s, u"Recipients_Done.xml"_s }));
    EXPECT_TRUE(w->optAllCompanies->isChecked());
    EXPECT_TRUE(w->lstFilers->isVisible());
    EXPECT_FALSE(w->lstCompany->isVisible());
    ASSERT_EQ(w->lstFilers->count(), 3);
    EXPECT_EQ(w->lstFilers->item(1)->text(),
        u"123-45-6789        Joe\u2019s O'Brien Bakery  Joe O'Brien"_s + QString(60, u' ') + u"2"_s);
    EXPECT_EQ(vexa::ui::keyAt(w->lstFilers, 1).toList(), (QVariantList { 2, u"123-45-6789"_s }));
    EXPECT_EQ(selectedRows(w->lstFilers), (QStringList { u"0"_s, u"1"_s, u"2"_s }));
    EXPECT_EQ(w->lblFilers->text(), u"3  payer(s) selected"_s);
    EXPECT_EQ(w->lblRecipients->text(), u"3 recipient(s) imported"_s);
    EXPECT_TRUE(w->msgRTB->toPlainText().startsWith(u"3 Payer(s) available to import.  Choose All Payers"_s));
    // The count stands out in bold red, the two choices in bold, the rest as it is.
    const auto formatAt = [&](const QString& text) {
        QTextCursor at(w->msgRTB->document());
        at.setPosition(int(w->msgRTB->toPlainText().indexOf(text)) + 1);
        return at.charFormat();
    };
    EXPECT_EQ(formatAt(u"Payer(s) available"_s).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(u"Payer(s) available"_s).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(u"All Payers"_s).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(u"All Payers"_s).foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(formatAt(u"available to"_s).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(u"No matter"_s).foreground().color(), QColor(255, 0, 0));

    // A click on an entry of the All Payers list does not take it out of the choice.
    clickEntry(w->lstFilers, 1);
    EXPECT_EQ(selectedRows(w->lstFilers), (QStringList { u"0"_s, u"1"_s, u"2"_s }));

    const auto company = snapshot(u"COMPANY"_s);
    prompts.expectMsgBox(u"All payer(s) were imported successfully."_s, vbOK, u"Successful Import"_s);
    click(w->cmdProcess);
    settle();
    EXPECT_FALSE(w) << "the window closes after the import";
    EXPECT_EQ(vexa::test::differingRows(company, snapshot(u"COMPANY"_s)).size(), 3);
    EXPECT_EQ(count(u"Filer"_s), 0);
    EXPECT_EQ(count(u"Recipient"_s), 3) << "last year's recipients stay where the lists offer them";
}

// A payer rolled forward whose EIN holds another number for his state this year (another office's)
// comes in without it, and the window says which payer, state and number were left out before it says
// the payers were imported.
TEST_F(ImportVexaWindow, AStateNumberLeftOutIsNamedBeforeTheImportIsTold)
{
    zetaMontrealHoldsItsNewYorkNumber();
    deliver(u"Filers.xml"_s);
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    importAllTelling(w,
        u"Zeta Caf\u00e9 Inc: the state ID 123456 for NY was not imported, since the Federal "
        "ID 12-3456789 already has the state ID 999 for NY.\nA Federal ID or SSN keeps one "
        "state ID for each state. Correct it in the State ID window if another number is "
        "the right one."_s);
    EXPECT_EQ(
        vexa::test::rowsOf(handle(),
            u"SELECT CompName || '|' || StateID FROM StateID WHERE Comp_ID = '12-3456789' AND State = 'NY'"_s),
        QStringList { u"Zeta Montreal|999"_s });
}

// A payer whose country code the country list does not hold comes in with that code and his address
// whole, his e-mail as last year wrote it; the window names him beside a state number left out, in one
// box, before it says the payers were imported.
TEST_F(ImportVexaWindow, ACountryTheListDoesNotHoldIsNamedWithWhatToDo)
{
    zetaMontrealHoldsItsNewYorkNumber();
    write(u"Filers.xml"_s,
        "<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Zeta Cafe</NameLine1>"
        "<Address1>10 Rue Principale</Address1><StateIds>NY 123456</StateIds></Filer>"
        "<Filer><EINorSSN>98-7654321</EINorSSN><NameLine1>Brava d'Oro</NameLine1>"
        "<Address1>Via Roma 1</Address1><City>Sant'Elmo</City>"
        "<State>Lazio</State><Zip>00100</Zip><CountryCode>ZZ</CountryCode>"
        "<Contacts>Rita O'Dell (212) 555-1212</Contacts><Email>r.o'dell@brava.example</Email></Filer>"
        "</Filers>");
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    importAllTelling(w,
        u"Zeta Cafe: the state ID 123456 for NY was not imported, since the Federal ID 12-3456789 already "
        "has the state ID 999 for NY.\nA Federal ID or SSN keeps one state ID for each state. Correct it in "
        "the State ID window if another number is the right one.\n\n"
        "Brava d'Oro: last year's country code ZZ is not in the country list. The payer was imported with "
        "that code and the rest of the address as it was, without a country name.\nChoose the country from "
        "the list in the Company/Payer window before the payer's forms are printed or e-filed."_s);
    EXPECT_EQ(
        vexa::test::rowsOf(handle(),
            u"SELECT Name, City, State, Zip, Province, PostalCode, CountryCode, CountryName, CONTACTNAME, "
            "Telephone, Email FROM COMPANY WHERE Comp_ID = '98-7654321'"_s),
        QStringList { u"Brava d\"Oro|Sant\"Elmo|||Lazio|00100|ZZ||Rita O\"Dell|(212) 555-1212|"
                      "r.o'dell@brava.example"_s });
}

// A new delivery beside an earlier one's handed-over files is loaded and handed over under the next
// free names: the window does not open on it again at the next start, and the earlier files stay.
TEST_F(ImportVexaWindow, ANewDeliveryBesideAnEarlierOneIsHandedOverUnderFreeNames)
{
    write(u"Filers_Done.xml"_s, "an earlier delivery's payers");
    write(u"Recipients_Done.xml"_s, "an earlier delivery's recipients");
    deliver(u"Filers.xml"_s);
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lstFilers->count(), 3);
    EXPECT_EQ(files(),
        (QStringList { u"Filers_Done-2.xml"_s, u"Filers_Done.xml"_s, u"Recipients_Done-2.xml"_s,
            u"Recipients_Done.xml"_s }));
    QFile earlier(filePath(u"Filers_Done.xml"_s));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "an earlier delivery's payers");
    prompts.verify();
}

// Recipients.xml that cannot take a free name is told in its own words, of its recipients, as the
// window opens; the payers are offered all the same.
TEST_F(ImportVexaWindow, ARecipientsFileNotHandedOverIsToldAsItself)
{
    deliver(u"Filers.xml"_s);
    deliver(u"Recipients.xml"_s);
    ASSERT_NO_FATAL_FAILURE(vexa::test::takeEveryRecipientsDoneName(dir.path()));
    prompts.expectMsgBox(
        vexa::test::recipientsNotHandedOverWords(filePath(u"Recipients.xml"_s)), vbOK, u"Select Payers"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    prompts.verify();
    EXPECT_EQ(w->lstFilers->count(), 3);
    EXPECT_TRUE(QFile::exists(filePath(u"Filers_Done.xml"_s)));
    EXPECT_TRUE(QFile::exists(filePath(u"Recipients.xml"_s)));
}

TEST_F(ImportVexaWindow, SinglePayerOneAtATimeAndReopenedOnThoseLeft)
{
    deliver(u"Filers.xml"_s);
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    click(w->optSingleCompany);
    EXPECT_TRUE(w->lstCompany->isVisible());
    EXPECT_FALSE(w->lstFilers->isVisible());
    EXPECT_EQ(w->lblFilers->text(), u"3  available payer(s)"_s);

    prompts.expectMsgBox(u"Please select a Payer to import."_s, vbOK, u"Vexa for 2013 - Select Payer"_s);
    click(w->cmdProcess);
    EXPECT_EQ(w->lstCompany->count(), 3) << "nothing happened without a pick";

    clickEntry(w->lstCompany, 1); // Joe's bakery: an SSN
    EXPECT_EQ(w->txtCompID->text(), u"2"_s);
    EXPECT_EQ(w->txtSSN->text(), u"123-45-6789"_s);
    EXPECT_TRUE(w->txtCompanyTaxID->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); // into the list
    ASSERT_EQ(QApplication::focusWidget(), w->lstCompany);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // Zeta: an EIN
    EXPECT_EQ(w->txtCompID->text(), u"4"_s);
    EXPECT_EQ(w->txtCompanyTaxID->text(), u"12-3456789"_s);
    EXPECT_TRUE(w->txtSSN->text().isEmpty());

    click(w->cmdProcess);
    EXPECT_EQ(value(u"SELECT Name FROM COMPANY"_s).toString(), u"Zeta Caf\u00e9 Inc"_s);
    ASSERT_EQ(w->lstCompany->count(), 2);
    EXPECT_FALSE(w->lstCompany->item(0)->text().contains(u"Zeta"_s));
    EXPECT_TRUE(w->txtCompID->text().isEmpty());
    EXPECT_EQ(w->lblFilers->text(), u"1  payer(s) imported"_s);
    EXPECT_TRUE(w->msgRTB->toPlainText().startsWith(u"2 Payer(s) available to import.  "_s));
    click(w->cmdClose);
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count(u"Filer"_s), 3) << "closing keeps last year's payers";

    // Reopened from the menu: nothing is loaded again, and it opens on one payer at a time.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->optSingleCompany->isChecked());
    EXPECT_EQ(w->lstCompany->count(), 2);
    EXPECT_EQ(w->lblFilers->text(), u"1  payer(s) imported"_s);
    clickEntry(w->lstCompany, 0);
    click(w->cmdProcess);
    clickEntry(w->lstCompany, 0);
    prompts.expectMsgBox(u"All payer(s) were imported successfully."_s, vbOK, u"Successful Import"_s);
    click(w->cmdProcess);
    settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(count(u"COMPANY"_s), 3);
    EXPECT_EQ(count(u"Filer"_s), 1) << "the payer without a TIN was never offered";
}

// A record that holds a character no box takes is left out and named once the window shows; the
// payers that loaded are offered.
TEST_F(ImportVexaWindow, ARecordLeftOutIsNamedAndTheOthersAreOffered)
{
    write(u"Filers.xml"_s,
        "<Filers><Filer><EINorSSN>12-3456789</EINorSSN><NameLine1>Pine</NameLine1></Filer>"
        "<Filer><EINorSSN>98-7654321</EINorSSN><NameLine1>Ash</NameLine1></Filer>"
        "<Filer><EINorSSN>98-7654322</EINorSSN><NameLine1>Elm&#xFFFE;</NameLine1></Filer></Filers>");
    deliver(u"Recipients.xml"_s);
    prompts.expectMsgBox(
        u"Last year's data was loaded without these records:\n\nFilers.xml: Record 3 (Filer) "
        "was left out: its NameLine1 holds a control character, which no box can hold."_s,
        vbOK, u"Select Payers"_s);
    QPointer<frmImportVexa> w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lstFilers->count(), 2);
    EXPECT_EQ(count(u"Filer"_s), 2);
}

TEST_F(ImportVexaWindow, ADamagedFileIsReportedAndChangesNothing)
{
    deliver(u"Filers.xml"_s);
    write(u"Recipients.xml"_s, "<Recipients><Recipient><SSN>1</SSN>");
    exec(
        u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1, TotalFilers) VALUES (1, '11-1111111', 'Kept', 1)"_s);
    const auto filers = snapshot(u"Filer"_s);
    prompts.expectMsgBox(
        u"Recipients.xml could not be imported: it is not a well-formed XML document"_s, vbOK);
    QPointer<frmImportVexa> w = open();
    EXPECT_FALSE(w);
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_EQ(files(), (QStringList { u"Filers.xml"_s, u"Recipients.xml"_s })) << "they wait to be mended";
}

// Last year's payers without their recipients: the window names the file that is missing and loads
// nothing, so last year's tables are not emptied.
TEST_F(ImportVexaWindow, AMissingFileIsNamedAndChangesNothing)
{
    deliver(u"Filers.xml"_s);
    exec(
        u"INSERT INTO Filer (FilerID, EINorSSN, NameLine1, TotalFilers) VALUES (1, '11-1111111', 'Kept', 1)"_s);
    exec(u"INSERT INTO Recipient (TempID, SSN, FirstName) VALUES (5001, '999-88-7777', 'Kept')"_s);
    const auto filers = snapshot(u"Filer"_s);
    const auto recipients = snapshot(u"Recipient"_s);
    prompts.expectMsgBox(u"Recipients.xml could not be imported: it is missing from the program folder. "
                         "Nothing was imported."_s,
        vbOK);
    QPointer<frmImportVexa> w = open();
    EXPECT_FALSE(w);
    EXPECT_TRUE(vexa::test::sameRows(filers, snapshot(u"Filer"_s)));
    EXPECT_TRUE(vexa::test::sameRows(recipients, snapshot(u"Recipient"_s)));
    EXPECT_EQ(files(), QStringList { u"Filers.xml"_s });
}

TEST_F(ImportVexaWindow, NoPayerToListOrNoDataShowsTheNoticeAndCloses)
{
    write(u"Filers.xml"_s, "<Filers><Filer><NameLine1>No TIN</NameLine1></Filer></Filers>");
    deliver(u"Recipients.xml"_s);
    QPointer<frmImportVexa> w = open();
    EXPECT_FALSE(w);
    EXPECT_EQ(notices, QStringList { u"None"_s });
    EXPECT_EQ(files(), (QStringList { u"Filers.xml"_s, u"Recipients.xml"_s }));

    write(u"NoData.xml"_s, {});
    w = open();
    EXPECT_FALSE(w);
    EXPECT_EQ(notices, (QStringList { u"None"_s, u"None"_s }));
    EXPECT_EQ(files(), (QStringList { u"Filers.xml"_s, u"NoData.xml"_s, u"Recipients_Done.xml"_s }));
}

} // namespace
