/*
 * Drives a CForm through real Qt widgets instead of fakes: a small window binds its controls to
 * the columns of table 5498, loads one record, takes typed and clicked edits, and writes them
 * back. The window's constructor registers the fields before it sets the templates that name them.
 * show5498 then sets the same condition for reading and writing, which has to happen before an
 * update. The fixture keeps a second recipient's record and compares it after each test, so a save
 * that reaches too far fails the test.
 */
#include "common/DBObj.h"
#include "common/binding/CForm.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundWidgets.h"
#include "support/DatabaseTest.h"
#include "support/TestPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using vexa::ui::boundControl;

namespace {

// A small entry screen over the 5498 table: a dozen controls of every bound kind, registered the
// way the form screens register theirs.
class Window5498 : public QWidget {
public:
    explicit Window5498(DBObj& db)
        : form(db)
    {
        // Installed on the window, the layout makes each added control a child of the window,
        // which from then on owns and deletes it.
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w :
            std::initializer_list<QWidget*> { txtRSSN, txtFName, txtLName, txtAcct, txtIRA, txtRmdDate,
                txtPersID, cboSuffix, chkFinished, chkPrinted, chkEfile, lblPayer, lblRollover, cmdYear })
            layout->addWidget(w);
        // The positions matter to the test below: 0 is the empty entry and 3 is III.
        cboSuffix->addItems({ QString(), QStringLiteral("JR"), QStringLiteral("SR"), QStringLiteral("III") });

        // The type code and kind of a field decide how its text is converted. Code 7 turns a typed
        // 2,500 into 2500.00, while code 8 stores 75.5 as it stands; code 5 shows 2013-12-31 as
        // 12/31/2013.
        form.AddField(QStringLiteral("R_SSN"), 2, false, DTEXT, boundControl(txtRSSN));
        form.AddField(QStringLiteral("R_FName"), 2, false, DTEXT, boundControl(txtFName));
        form.AddField(QStringLiteral("R_LName"), 2, false, DTEXT, boundControl(txtLName));
        form.AddField(QStringLiteral("Acct_No"), 2, false, DTEXT, boundControl(txtAcct));
        form.AddField(QStringLiteral("IRA_Contri"), 7, false, DTEXT, boundControl(txtIRA));
        form.AddField(QStringLiteral("RMDDate"), 5, false, DTEXT, boundControl(txtRmdDate));
        form.AddField(QStringLiteral("PersID"), 4, false, DTEXT, boundControl(txtPersID));
        form.AddField(QStringLiteral("R_Suffix"), 2, false, DLIST, boundControl(cboSuffix));
        // Without words of their own, check boxes store -1 for checked and 0 for unchecked; EFile
        // below passes Y and N to be stored instead.
        form.AddField(QStringLiteral("Finished"), 6, false, DCHECK, boundControl(chkFinished));
        form.AddField(QStringLiteral("Printed"), 6, false, DCHECK, boundControl(chkPrinted));
        form.AddField(QStringLiteral("EFile"), 6, false, DCHECK, boundControl(chkEfile), QStringLiteral("Y"),
            QStringLiteral("N"));
        form.AddField(QStringLiteral("P_Name"), 2, false, DCAPTION, boundControl(lblPayer));
        form.AddField(QStringLiteral("Rollover"), 8, false, DAMOUNTCAPTION, boundControl(lblRollover));
        form.AddField(QStringLiteral("Year"), 2, false, DBUTTON, boundControl(cmdYear));

        // One list serves both templates, so the columns read and the columns written cannot drift
        // apart.
        const QString columns
            = QStringLiteral("R_SSN <<R_SSN>>, R_FName <<R_FName>>, R_LName <<R_LName>>, Acct_No "
                             "<<Acct_No>>, IRA_Contri <<IRA_Contri>>, "
                             "RMDDate <<RMDDate>>, PersID <<PersID>>, R_Suffix <<R_Suffix>>, Finished "
                             "<<Finished>>, Printed <<Printed>>, "
                             "EFile <<EFile>>, P_Name <<P_Name>>, Rollover <<Rollover>>, Year <<Year>> ");
        EXPECT_TRUE(form.SetSelect(QStringLiteral("SELECT ") + columns + QStringLiteral("FROM [5498]")));
        QString assignments = columns;
        // Turns each "R_SSN <<R_SSN>>" of the select list into the assignment "R_SSN = <<R_SSN>>".
        // This needs exactly one blank before each marker.
        assignments.replace(QStringLiteral(" <<"), QStringLiteral(" = <<"));
        // The template has no condition; show5498 supplies it, so it must be called before
        // ExecuteUpdate.
        EXPECT_TRUE(form.SetUpdate(QStringLiteral("UPDATE [5498] SET ") + assignments));
    }

    // Shows one form of a recipient under a payer.
    bool show5498(qint64 persId, qint64 payerId, const QString& idClient)
    {
        const QString where = QStringLiteral("PERSID = ? AND COMPFEDID = ? AND ID_CLIENT = ?");
        // The values are bound in the order of the question marks: recipient, payer, client
        // number.
        form.SetSelectWhere(where, { persId, payerId, idClient });
        // The update gets the same condition as the select, which ties a save to the record on the
        // screen.
        form.SetUpdateWhere(where, { persId, payerId, idClient });
        return form.ExecuteSelect() && form.LoadToForm();
    }

    // The controls start without a parent. Member initializers run before the constructor's body,
    // so they exist when the layout adopts them there.
    QLineEdit* txtRSSN = new QLineEdit;
    QLineEdit* txtFName = new QLineEdit;
    QLineEdit* txtLName = new QLineEdit;
    QLineEdit* txtAcct = new QLineEdit;
    QLineEdit* txtIRA = new QLineEdit;
    QLineEdit* txtRmdDate = new QLineEdit;
    QLineEdit* txtPersID = new QLineEdit;
    QComboBox* cboSuffix = new QComboBox;
    QCheckBox* chkFinished = new QCheckBox(QStringLiteral("Finished"));
    QCheckBox* chkPrinted = new QCheckBox(QStringLiteral("Printed"));
    QCheckBox* chkEfile = new QCheckBox(QStringLiteral("E-file"));
    QLabel* lblPayer = new QLabel;
    QLabel* lblRollover = new QLabel;
    QPushButton* cmdYear = new QPushButton;
    // As a member, the binding is destroyed before the QWidget base deletes the child controls, so
    // in an ordinary close it goes first. ABindingThatOutlivesItsWidgetsDoesNothing turns that
    // order round.
    CForm form;
};

class BoundWindowTest : public vexa::test::DatabaseTest {
protected:
    // A base is constructed before the members, so db is not built yet at this point; the base's
    // constructor may keep the reference but must not use the object.
    BoundWindowTest()
        : DatabaseTest(db)
    {
    }
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const QString insert = QStringLiteral("INSERT INTO [5498] (PERSID, COMPFEDID, ID_CLIENT, R_SSN, "
                                              "R_FNAME, R_LNAME, ACCT_NO, IRA_CONTRI, RMDDATE, "
                                              "R_SUFFIX, FINISHED, PRINTED, EFILE, P_NAME, ROLLOVER, YEAR) "
                                              "VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, ?, ?, '2013')");
        // Execute returns false when the statement ran, hence ASSERT_FALSE.
        ASSERT_FALSE(db.Execute(insert, QStringLiteral("test"),
            { 1, 1, QStringLiteral("123-45-6780"), QStringLiteral("Pat"), QStringLiteral("O'Neil"),
                QStringLiteral("A-1"), QStringLiteral("1234.50"), QStringLiteral("2013-12-31"),
                QStringLiteral("JR"), -1, 0, QStringLiteral("N"), QStringLiteral("Acme Trust"),
                QStringLiteral("200.00") }));
        // Another recipient's form, which no save may touch.
        ASSERT_FALSE(db.Execute(insert, QStringLiteral("test"),
            { 2, 1, QStringLiteral("987-65-4320"), QStringLiteral("Lee"), QStringLiteral("Other"), QString(),
                QString(), QVariant(), QString(), 0, 0, QStringLiteral("N"), QStringLiteral("Acme Trust"),
                QString() }));
        // Taken after both inserts, as the state that TearDown compares with.
        other = otherForm();
    }
    void TearDown() override
    {
        // Has to come before the base's TearDown, while the database can still be read.
        EXPECT_TRUE(vexa::test::sameRows(other, otherForm()));
        DatabaseTest::TearDown();
    }
    vexa::test::TableSnapshot otherForm()
    {
        return snapshot(QStringLiteral("5498"), QStringLiteral("PERSID = 2"));
    }
    // Reads the stored value of record 1 past the binding, with a new recordset on each call, so
    // that it shows what the last update wrote.
    QVariant column(const QString& name)
    {
        auto rs = db.GetDBHandle()->OpenRecordset(
            QStringLiteral("SELECT * FROM [5498] WHERE PERSID = 1"), vexa::db::dbOpenSnapshot);
        return rs->value(name);
    }

    DBObj db;
    vexa::test::TestPrompts prompts;
    vexa::test::TableSnapshot other;
};

} // namespace

TEST_F(BoundWindowTest, LoadsARowEditsItAndWritesItBack)
{
    auto* window = new Window5498(db);
    window->show();
    // The spy is attached before the record is shown, so it counts the change that loading itself
    // makes.
    QSignalSpy changed(window->txtLName, &QLineEdit::textChanged);
    ASSERT_TRUE(window->show5498(1, 1, QStringLiteral("1")));

    EXPECT_EQ(window->txtRSSN->text(), QStringLiteral("123-45-6780"));
    EXPECT_EQ(window->txtLName->text(), QStringLiteral("O'Neil"));
    // Exactly one signal means that the load sets the text once, with no clearing in between.
    EXPECT_EQ(changed.count(), 1); // loading raises the box's Change
    EXPECT_EQ(window->txtIRA->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(window->txtRmdDate->text(), QStringLiteral("12/31/2013"));
    EXPECT_EQ(window->txtPersID->text(), QStringLiteral("1"));
    EXPECT_EQ(window->cboSuffix->currentText(), QStringLiteral("JR"));
    EXPECT_TRUE(window->chkFinished->isChecked());
    EXPECT_FALSE(window->chkPrinted->isChecked());
    EXPECT_FALSE(window->chkEfile->isChecked());
    EXPECT_EQ(window->lblPayer->text(), QStringLiteral("Acme Trust"));
    EXPECT_EQ(window->lblRollover->text(), QStringLiteral("200.00"));
    EXPECT_EQ(window->cmdYear->text(), QStringLiteral("2013"));

    // The user edits the screen.
    window->txtLName->clear();
    // Real key strokes are used, so the text arrives the way a user enters it. The apostrophe must
    // come back from the table undoubled.
    QTest::keyClicks(window->txtLName, QStringLiteral("O'Brien"));
    window->txtFName->clear();
    // Quotes, brackets and a semicolon are plain characters of a name here; the column must hold
    // the text exactly as typed.
    QTest::keyClicks(window->txtFName, QStringLiteral("Robert'); DROP TABLE [5498]; --"));
    window->txtIRA->clear();
    QTest::keyClicks(window->txtIRA, QStringLiteral("2,500"));
    window->txtRmdDate->clear();
    QTest::keyClicks(window->txtRmdDate, QStringLiteral("4/1/2014"));
    window->txtAcct->clear(); // an emptied box keeps its column, as the binding's update does
    window->cboSuffix->setCurrentIndex(3);
    // Each click flips the loaded state: Finished goes from -1 to 0, Printed from 0 to -1 and
    // EFile from N to Y.
    window->chkFinished->click();
    window->chkPrinted->click();
    window->chkEfile->click();
    // Labels are bound for writing too, so a caption set by the program is saved like a typed
    // text.
    window->lblPayer->setText(QStringLiteral("Acme Trust Co"));
    window->lblRollover->setText(QStringLiteral("75.5"));
    ASSERT_TRUE(window->form.ExecuteUpdate());

    EXPECT_EQ(column(QStringLiteral("R_LNAME")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(
        column(QStringLiteral("R_FNAME")).toString(), QStringLiteral("Robert'); DROP TABLE [5498]; --"));
    EXPECT_EQ(column(QStringLiteral("IRA_CONTRI")).toString(), QStringLiteral("2500.00"));
    // The date typed as 4/1/2014 is stored with the year first and zeros filled in.
    EXPECT_EQ(column(QStringLiteral("RMDDATE")).toString(), QStringLiteral("2014-04-01"));
    EXPECT_EQ(column(QStringLiteral("ACCT_NO")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(column(QStringLiteral("R_SUFFIX")).toString(), QStringLiteral("III"));
    EXPECT_EQ(column(QStringLiteral("FINISHED")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("PRINTED")).toInt(), -1);
    EXPECT_EQ(column(QStringLiteral("EFILE")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(column(QStringLiteral("P_NAME")).toString(), QStringLiteral("Acme Trust Co"));
    EXPECT_EQ(column(QStringLiteral("ROLLOVER")).toString(), QStringLiteral("75.5"));
    // The button was not touched; its caption is written back unchanged.
    EXPECT_EQ(column(QStringLiteral("YEAR")).toString(), QStringLiteral("2013"));

    // A second screen shows what was written.
    Window5498 again(db);
    // A new window shares no state with the first, so what it shows comes from the table,
    // converted back for display: the date is again 4/1/2014 and Y checks the box.
    ASSERT_TRUE(again.show5498(1, 1, QStringLiteral("1")));
    EXPECT_EQ(again.txtLName->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(again.txtRmdDate->text(), QStringLiteral("4/1/2014"));
    EXPECT_EQ(again.cboSuffix->currentIndex(), 3);
    EXPECT_TRUE(again.chkEfile->isChecked());
    EXPECT_TRUE(again.chkPrinted->isChecked());
    delete window;
}

TEST_F(BoundWindowTest, ABindingThatOutlivesItsWidgetsDoesNothing)
{
    auto* window = new Window5498(db);
    ASSERT_TRUE(window->show5498(1, 1, QStringLiteral("1")));
    // Taken while the controls still exist, to compare with the record after the update.
    const auto before = snapshot(QStringLiteral("5498"), QStringLiteral("PERSID = 1"));
    // The window's controls go while its binding stays (the binding is kept apart here).
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The list holds direct children alone. Inner widgets, such as those of the combo box, go with
    // their parent; were they listed as well, they would be deleted twice.
    qDeleteAll(controls);
    // With its controls gone, the binding skips them and still reports success, for loading as for
    // saving.
    EXPECT_TRUE(window->form.LoadToForm());
    EXPECT_TRUE(window->form.ExecuteUpdate()); // nothing to write
    // Had the vanished controls been taken for empty ones, captions or check boxes could have
    // changed the record; it must be the same as before.
    EXPECT_TRUE(vexa::test::sameRows(before, snapshot(QStringLiteral("5498"), QStringLiteral("PERSID = 1"))));
    delete window;
}
