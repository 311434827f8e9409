// A clinic's forms already exported for electronic filing (Kim Lee's 1099-INT, W-2 and 1098; Ann Hale's
// paper 1099-INT and W-2 beside them), then touched by each way a user removes or replaces forms under
// the main window with the program's own windows: an import by Overwrite, each Reset DB, the Payees List
// reset, the recipient's and the payer's delete, the list window's delete, the recipient window's Save.
// Each question says how many of them were exported and that the filing stands; the forms, their export
// marks and the transmittals afterwards are as the question said; and the next export lists as still
// to be filed only the forms never exported.
#include "ProgramWindowsFixture.h"

#include "common/DbRoutines.h"
#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "import/ui/frmDataImportPrep.h"
#include "payers/ui/frmCompany.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/WidgetPrompts.h"
#include "recipients/ui/frmEmployees.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include "support/ImportWorkbook.h"
#include "support/MessageBoxUser.h"
#include "support/OtherProgram.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <sqlite3.h>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

const QString kImportTitle = u"Import Tax File"_s;

class ExportedFormsNamed : public ProgramWindowsFixture {
protected:
    // The clinic; Kim Lee with an exported 1099-INT, W-2 and 1098; Ann Hale with a paper 1099-INT and
    // W-2. Their transmittals stored: the W-3 and the 1096 of each type, of both filing methods.
    void storeClinic()
    {
        run(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, "
            "CONTACTNAME, OfficeCode, Type, Kind) VALUES (1, '04-5550117', 'Ames Clinic', '1 Main St', "
            "'Springfield', 'IL', '62701', '(217) 555-0134', 'DANA EXAMPLE', '0001', '941 (Regular)', "
            "'None Apply')"_s);
        const struct {
            int id;
            const char16_t *ssn, *last, *first;
        } people[] = { { 1, u"212-45-6788", u"Lee", u"Kim" }, { 2, u"212-45-6789", u"Hale", u"Ann" } };
        for (const auto& p : people) {
            const QString ssn = QString::fromUtf16(p.ssn);
            const QString last = QString::fromUtf16(p.last);
            const QString first = QString::fromUtf16(p.first);
            run(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME, FNAME, NAMELIST, ADDRESS1, "
                u"CITY, "
                "STATE, ZIP, W2, [1099INT], [1098]) VALUES (1, ?, ?, -1, ?, ?, ?, '5 Elm St', 'Springfield', "
                "'IL', '62704', -1, -1, ?)"_s,
                { p.id, ssn, last, first, ssn + u"   "_s + last + u", "_s + first, p.id == 1 ? -1 : 0 });
            const QVariantList who { p.id, ssn, first, last };
            const bool kim = p.id == 1;
            const QString efile = kim ? u"Y"_s : u"N"_s;
            run(u"INSERT INTO W2 (COMPFEDID, PERSID, EE_SSN, EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, "
                u"ID_CLIENT, "
                "EFILE, YEAR, WAGES, FEDTX_WH, FEDERALID, E_NAME) VALUES (1, ?, ?, ?, ?, '5 Elm St', "
                "'Springfield, IL 62704', '1', ?, 'X', ?, '100.00', '04-5550117', 'Ames Clinic')"_s,
                who + QVariantList { efile, kim ? u"1000.00"_s : u"39230.00"_s });
            for (const char16_t* table : { u"1099INT", u"1098" }) {
                if (!kim && QStringView(table) == u"1098")
                    continue;
                run(u"INSERT INTO [%1] (COMPFEDID, PERSID, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                    u"ID_CLIENT, "
                    "EFILE, FINISHED, INTEREST, FEDERALID, P_NAME, P_CSZ) VALUES (1, ?, ?, ?, ?, '5 Elm St', "
                    "'Springfield, IL 62704', '1', ?, -1, ?, '04-5550117', 'Ames Clinic', "
                    "'Springfield, IL 62701')"_s.arg(QString::fromUtf16(table)),
                    who + QVariantList { efile, kim ? u"500.00"_s : u"200.00"_s });
            }
        }
        ASSERT_TRUE(modW3::storeW3Rows(1));
        for (const char16_t* key : { u"1099INT", u"1098" }) {
            ASSERT_NE(mod1096::BuildTemp1096(1, QString::fromUtf16(key)), mod1096::StoreResult::Failed);
            ASSERT_NE(
                mod1096::Compute1096TotalsEfile(1, QString::fromUtf16(key)), mod1096::StoreResult::Failed);
        }
    }

    // Each form of the payer with its export mark and its amount, then his W-3 and 1096 rows.
    static QStringList stored()
    {
        QStringList out;
        for (const QString& sql : storedQueries())
            out += rows(sql);
        return out;
    }
    // The same read from a connection of its own, as another program reads the file.
    static QStringList storedElsewhere()
    {
        sqlite3* db = nullptr;
        QStringList out;
        EXPECT_EQ(sqlite3_open_v2(
                      QFile::encodeName(dbObj().GetDBName()).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        for (const QString& sql : storedQueries()) {
            sqlite3_stmt* stmt = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList values;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                out << values.join(u'|');
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return out;
    }
    static QStringList storedQueries()
    {
        return QStringList {
            u"SELECT 'W2', PERSID, ID_CLIENT, EFILE, WAGES, EE_ADDR1 FROM W2 WHERE COMPFEDID = 1 "
            "ORDER BY PERSID, ID_CLIENT"_s,
            u"SELECT '1099INT', PERSID, ID_CLIENT, EFILE, INTEREST, R_ADDR FROM [1099INT] "
            "WHERE COMPFEDID = 1 ORDER BY PERSID, ID_CLIENT"_s,
            u"SELECT '1098', PERSID, ID_CLIENT, EFILE, INTEREST, R_ADDR FROM [1098] WHERE COMPFEDID = 1 "
            "ORDER BY PERSID, ID_CLIENT"_s,
            u"SELECT 'W3', FILING, TOT_FORMS, WAGES FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING DESC"_s,
            u"SELECT '1096', CASE WHEN [1099INT] = 'X' THEN '1099INT' ELSE '1098' END, FILING, totCount, "
            "TotalAmt FROM [1096] WHERE COMPFEDID = 1 ORDER BY 2 DESC, FILING DESC"_s
        };
    }

    frmCompany* payerWindow()
    {
        chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
        auto* w = loaded<frmCompany>(u"frmCompany"_s);
        if (w)
            pick(w->cboCompany, w->cboCompany->findData(1));
        return w;
    }
    // The text of the one prompt shown whose text holds `opening`.
    QString asked(const QString& opening) const
    {
        for (const PromptRecord& r : prompts.records())
            if (r.text.contains(opening))
                return r.text;
        return {};
    }

public:
    // ---- the paths (the table names them) ----

    // The import window's Import of `key` from `workbook` by Overwrite, with what it tells after.
    void overwriteImport(const QString& key, const QString& workbook, const QStringList& notices)
    {
        frmCompany* payers = payerWindow();
        ASSERT_TRUE(payers);
        click(payers->cmdImport);
        auto* w = loaded<frmDataImportPrep>(u"frmDataImportPrep"_s);
        ASSERT_TRUE(w);
        pick(w->cboTaxForm, w->cboTaxForm->findText(key));
        keys(u"%1"_s.arg(2));
        prompts.expectCustomMessageBox(u"You are about to import a list of tax data of "_s + key, vbYes);
        prompts.expectShowOpen(u"Open Tax File"_s, workbook);
        for (const QString& notice : notices)
            prompts.expectMsgBox(notice, vbOK);
        click(w->cmdImport);
        prompts.verify();
        closeAll();
    }
    // An Overwrite of `key` from the workbook `name` of Kim's form (box 1 `kim`) and Ann's (box 1 `ann`),
    // their numbers in the column `tinColumn`: Kim's, exported, is told replaced and still exported.
    void overwriteKimAndAnn(const QString& key, const QString& shownName, const QString& name,
        const QString& tinColumn, double kim, double ann)
    {
        const auto recipient
            = [&](const QString& first, const QString& last, const QString& tin, double box1) {
                  return SheetRow { { u"FIRSTNAME"_s, first }, { u"LASTNAME"_s, last }, { tinColumn, tin },
                      { u"ADDR_LN1"_s, u"5 Elm St"_s }, { u"CITY"_s, u"Springfield"_s },
                      { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"62704"_s }, { u"BOX1"_s, box1 } };
              };
        const QString workbook = filePath(name);
        writeImportWorkbook(workbook, *vexa::forms::findForm(key),
            { recipient(u"Kim"_s, u"Lee"_s, u"212-45-6788"_s, kim),
                recipient(u"Ann"_s, u"Hale"_s, u"212-45-6789"_s, ann) });
        overwriteImport(key, workbook,
            { u"1 imported "_s + shownName
                + u" form takes the place of a form of the same recipient and number already exported for "
                  "electronic filing, and stays marked exported"_s });
    }
    void overwriteTheInterestForms()
    {
        overwriteKimAndAnn(u"1099INT"_s, u"1099-INT"_s, u"interest.xlsx"_s, u"TIN"_s, 650.0, 250.0);
    }
    void overwriteTheW2s() { overwriteKimAndAnn(u"W2"_s, u"W-2"_s, u"w2.xlsx"_s, u"SSN"_s, 1100.0, 40000.0); }
    // The import window's Reset DB of the entry, answered Yes.
    void resetDb(const QString& entry)
    {
        frmCompany* payers = payerWindow();
        ASSERT_TRUE(payers);
        click(payers->cmdImport);
        auto* w = loaded<frmDataImportPrep>(u"frmDataImportPrep"_s);
        ASSERT_TRUE(w);
        pick(w->cboTaxForm, w->cboTaxForm->findText(entry));
        prompts.expectMsgBox(u"Are you sure to delete this payer's "_s, vbYes, u"Delete Imported File"_s);
        click(w->cmdDBReset);
        prompts.verify();
        closeAll();
    }
    void resetTheInterestForms() { resetDb(u"1099INT"_s); }
    void resetThePayeesList() { resetDb(u"Payees List"_s); }
    frmEmployees* recipientWindowOnKim()
    {
        chooseFromMenu(u"mnuData"_s, u"mnuEmploy"_s);
        auto* w = loaded<frmEmployees>(u"frmEmployees"_s);
        if (!w)
            return nullptr;
        pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
        pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, 1));
        return w;
    }
    void recipientWindowDeletesKim()
    {
        frmEmployees* w = recipientWindowOnKim();
        ASSERT_TRUE(w);
        prompts.expectMsgBox(
            u"Are you sure to delete this person?"_s, vbOK, programTitle() + u" - Delete Employee"_s);
        click(w->cmdDelete);
        prompts.verify();
        closeAll();
    }
    void payerDeleted()
    {
        frmCompany* w = payerWindow();
        ASSERT_TRUE(w);
        prompts.expectMsgBox(u"Do you want to DELETE this payer?"_s, vbYes, programTitle() + u" - Delete"_s);
        click(w->cmdDelete);
        prompts.verify();
        closeAll();
    }
    // The list window's Delete of Kim's 1099-INT, the only exported one.
    void listWindowDeletesKimsInterest() { listWindowDeletes(u"1099INT"_s, u"Ames Clinic"_s, u"Lee"_s); }
    // The void mark typed on Kim's 1099-INT, the only exported one, and the list window's Save.
    void voidMarkOnKimsInterest()
    {
        voidMarkSaved(u"1099INT"_s, u"Ames Clinic"_s, u"Lee"_s, u"frm1099INT"_s);
    }
    // Kim's street retyped in the recipient window and saved: No first (nothing stored, the screen as
    // typed), then Yes.
    void recipientWindowSavesKimsNewStreet()
    {
        frmEmployees* w = recipientWindowOnKim();
        ASSERT_TRUE(w);
        const QStringList before = stored();
        const QStringList annsForms = formsOf(2);
        ASSERT_EQ(
            people(), QStringList({ u"1|212-45-6788|Lee|5 Elm St"_s, u"2|212-45-6789|Hale|5 Elm St"_s }));
        retype(w->txtAddress1, u"9 Oak Ave"_s);
        tab();
        const QString question
            = u"This recipient's 1 1099-INT form, 1 1098 form and 1 W-2 form have already "
              "been exported for electronic filing: the export already made holds their old "
              "figures, and this Save does not change that filing. The forms stay marked "
              "exported.\r\n\r\nSave the change?"_s;
        prompts.expectMsgBox(question, vbNo);
        prompts.expectMsgBox(u"Nothing was saved: the change stays on the screen."_s, vbOK);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(rows(u"SELECT ADDRESS1 FROM PERSON WHERE PERSID = 1"_s), QStringList { u"5 Elm St"_s });
        EXPECT_EQ(w->txtAddress1->text(), u"9 Oak Ave"_s) << "the screen stays as typed";
        prompts.expectMsgBox(question, vbYes);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(rows(u"SELECT ADDRESS1 FROM PERSON WHERE PERSID = 1"_s), QStringList { u"9 Oak Ave"_s });
        EXPECT_EQ(
            people(), QStringList({ u"1|212-45-6788|Lee|9 Oak Ave"_s, u"2|212-45-6789|Hale|5 Elm St"_s }))
            << "the Save changes Kim's record and makes or touches no other";
        EXPECT_EQ(formsOf(2), annsForms) << "Ann's forms stay as they were";
        // The forms hold him as saved now: a Save with nothing typed asks nothing.
        click(w->cmdSave);
        prompts.verify();
        // His TIN corrected: asked again, No stores nothing, Yes takes it onto his record and his
        // forms alone.
        retype(w->txtSSN, u"212456790"_s);
        tab();
        ASSERT_EQ(w->txtSSN->text(), u"212-45-6790"_s);
        const QStringList beforeTin = stored();
        const QStringList kimsForms = formsOf(1);
        prompts.expectMsgBox(question, vbNo);
        prompts.expectMsgBox(u"Nothing was saved: the change stays on the screen."_s, vbOK);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(stored(), beforeTin);
        EXPECT_EQ(formsOf(1), kimsForms);
        EXPECT_EQ(w->txtSSN->text(), u"212-45-6790"_s) << "the screen stays as typed";
        prompts.expectMsgBox(question, vbYes);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(
            people(), QStringList({ u"1|212-45-6790|Lee|9 Oak Ave"_s, u"2|212-45-6789|Hale|5 Elm St"_s }));
        EXPECT_EQ(formsOf(1),
            QStringList({ u"W2|1|212-45-6790"_s, u"1099INT|1|212-45-6790"_s, u"1098|1|212-45-6790"_s }));
        EXPECT_EQ(formsOf(2), annsForms);
        EXPECT_EQ(stored(), beforeTin) << "no form row is made or removed, none changes its figures";
        closeAll();
    }
    // Every recipient of the file: his number, TIN, last name and street.
    static QStringList people()
    {
        return rows(u"SELECT PERSID, SSN, LNAME, ADDRESS1 FROM PERSON ORDER BY COMPANYID, PERSID"_s);
    }
    // The form rows of one recipient, with the TIN each names him by.
    static QStringList formsOf(int persId)
    {
        return rows(u"SELECT 'W2', ID_CLIENT, EE_SSN FROM W2 WHERE PERSID = %1"_s.arg(persId))
            + rows(u"SELECT '1099INT', ID_CLIENT, R_SSN FROM [1099INT] WHERE PERSID = %1"_s.arg(persId))
            + rows(u"SELECT '1098', ID_CLIENT, R_SSN FROM [1098] WHERE PERSID = %1"_s.arg(persId));
    }

    // The e-file export window on the payer's forms of the type: the recipients still to be exported
    // (its top list) and those exported (its bottom list), by last name.
    std::pair<QStringList, QStringList> nextExport(QRadioButton* frmTaxEfile::*type)
    {
        chooseFromMenu(u"mnuReports"_s, u"mnuElectronicFiling"_s);
        auto* w = loaded<frmTaxEfile>(u"frmTaxEfile"_s);
        if (!w)
            return {};
        activate(w);
        QRadioButton* option = w->*type;
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        settle();
        for (int i = 0; i < w->cboPayer->count(); ++i)
            if (w->cboPayer->itemText(i).contains(u"Ames Clinic"_s))
                pick(w->cboPayer, i);
        const auto names = [](const QListWidget* list) {
            QStringList out;
            for (int i = 0; i < list->count(); ++i)
                for (const char16_t* last : { u"Lee", u"Hale" })
                    if (list->item(i)->text().contains(QString::fromUtf16(last)))
                        out << QString::fromUtf16(last);
            return out;
        };
        std::pair<QStringList, QStringList> lists { names(w->lstPayees), names(w->lstPrinted) };
        closeAll();
        return lists;
    }
};

// The fixture's rows as stored, and with changes.
const QStringList storedBefore { u"W2|1|1|Y|1000.00|5 Elm St"_s, u"W2|2|1|N|39230.00|5 Elm St"_s,
    u"1099INT|1|1|Y|500.00|5 Elm St"_s, u"1099INT|2|1|N|200.00|5 Elm St"_s, u"1098|1|1|Y|500.00|5 Elm St"_s,
    u"W3|P|1|39230.00"_s, u"W3|E|1|1000.00"_s, u"1096|1099INT|P|1|200.00"_s, u"1096|1099INT|E|1|500.00"_s,
    u"1096|1098|E|1|500.00"_s };
QStringList without(QStringList rows, const QString& start)
{
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](const QString& r) { return r.startsWith(start); }),
        rows.end());
    return rows;
}
QStringList replaced(QStringList rows, const QList<std::pair<QString, QString>>& changes)
{
    for (const auto& [from, to] : changes)
        rows.replaceInStrings(from, to);
    return rows;
}

struct ExportLists {
    QStringList toExport, exported;
};

struct Path {
    const char* name;
    void (ExportedFormsNamed::*act)();
    QString opening; // the question's first words
    QStringList says; // what it says of the exported forms and what goes with them
    QStringList rows; // the payer's forms and transmittals afterwards
    std::optional<ExportLists> interestExport, w2Export; // the next export, where the payer stays
};

const QString kAllThree
    = u"Of them, 1 1099-INT form, 1 1098 form and 1 W-2 form have already been exported for "
      "electronic filing; deleting them here does not withdraw that filing."_s;

const Path paths[] = {
    { "OverwriteOfThe1099INT", &ExportedFormsNamed::overwriteTheInterestForms,
        u"You are about to import a list of tax data of 1099INT"_s,
        { u"Overwrite deletes the payer's 2 1099-INT forms and stores the imported forms in their place.\r\n"
          "Of them, 1 1099-INT form has already been exported for electronic filing; overwriting it here "
          "does "
          "not withdraw that filing.\r\nAn imported form of the same recipient and form number as an "
          "exported "
          "one takes its place still marked exported: the next export does not file it again as an original, "
          "and the export already made holds the old figures."_s },
        replaced(storedBefore,
            { { u"1099INT|1|1|Y|500.00"_s, u"1099INT|1|1|Y|650.00"_s },
                { u"1099INT|2|1|N|200.00"_s, u"1099INT|2|1|N|250.00"_s },
                { u"1096|1099INT|P|1|200.00"_s, u"1096|1099INT|P|1|250.00"_s },
                { u"1096|1099INT|E|1|500.00"_s, u"1096|1099INT|E|1|650.00"_s } }),
        ExportLists { { u"Hale"_s }, { u"Lee"_s } }, ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
    { "OverwriteOfTheW2", &ExportedFormsNamed::overwriteTheW2s,
        u"You are about to import a list of tax data of W2"_s,
        { u"Of them, 1 W-2 form has already been exported for electronic filing; overwriting it here does "
          u"not "
          "withdraw that filing."_s },
        replaced(storedBefore,
            { { u"W2|1|1|Y|1000.00"_s, u"W2|1|1|Y|1100.00"_s },
                { u"W2|2|1|N|39230.00"_s, u"W2|2|1|N|40000.00"_s },
                { u"W3|P|1|39230.00"_s, u"W3|P|1|40000.00"_s },
                { u"W3|E|1|1000.00"_s, u"W3|E|1|1100.00"_s } }),
        ExportLists { { u"Hale"_s }, { u"Lee"_s } }, ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
    { "ResetDbOfThe1099INT", &ExportedFormsNamed::resetTheInterestForms,
        u"Are you sure to delete this payer's 1099INT file?"_s,
        { u"This will delete 2 1099-INT forms and 2 1096 forms.\r\nOf them, 1 1099-INT form has already been "
          "exported for electronic filing; deleting it here does not withdraw that filing."_s },
        without(without(storedBefore, u"1099INT|"_s), u"1096|1099INT|"_s), ExportLists {},
        ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
    { "PayeesListReset", &ExportedFormsNamed::resetThePayeesList,
        u"Are you sure to delete this payer's Payees List file?"_s, { kAllThree }, {}, ExportLists {},
        ExportLists {} },
    { "RecipientsDelete", &ExportedFormsNamed::recipientWindowDeletesKim,
        u"Are you sure to delete this person?"_s,
        { kAllThree, u"The e-file W-3 goes with them"_s,
            u"The e-file 1096 of the 1099-INT forms goes with them."_s,
            u"The e-file 1096 of the 1098 forms goes with them."_s },
        { u"W2|2|1|N|39230.00|5 Elm St"_s, u"1099INT|2|1|N|200.00|5 Elm St"_s, u"W3|P|1|39230.00"_s,
            u"1096|1099INT|P|1|200.00"_s },
        ExportLists { { u"Hale"_s }, {} }, ExportLists { { u"Hale"_s }, {} } },
    { "PayersDelete", &ExportedFormsNamed::payerDeleted, u"Do you want to DELETE this payer?"_s,
        { kAllThree }, {}, std::nullopt, std::nullopt },
    // The last exported 1099-INT goes with its e-file 1096, as in the recipient's delete.
    { "ListWindowsDeleteOfTheOnlyExported1099INT", &ExportedFormsNamed::listWindowDeletesKimsInterest,
        u"Are you sure you want to delete this tax transaction?"_s,
        { u"This form has already been exported for electronic filing; deleting it here does not withdraw "
          u"that "
          "filing.\r\nAre you sure you want to delete this tax transaction?\r\nThe 1099-INT form 1 of Kim "
          "Lee "
          "(TIN 212-45-6788) goes.\r\nThe e-file 1096 of the 1099-INT forms goes with it."_s },
        without(without(storedBefore, u"1099INT|1|"_s), u"1096|1099INT|E|"_s),
        ExportLists { { u"Hale"_s }, {} }, ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
    // The same by its void mark on the form screen.
    { "VoidMarkOfTheOnlyExported1099INT", &ExportedFormsNamed::voidMarkOnKimsInterest, u"is marked VOID"_s,
        { u"This form has already been exported for electronic filing; deleting it here does not withdraw "
          u"that "
          "filing.\r\nThis 1099-INT form 1 of Kim Lee (TIN 212-45-6788) is marked VOID: this Save deletes it "
          "from the database."_s,
            u"The e-file 1096 of the 1099-INT forms goes with it."_s },
        without(without(storedBefore, u"1099INT|1|"_s), u"1096|1099INT|E|"_s),
        ExportLists { { u"Hale"_s }, {} }, ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
    { "RecipientWindowsSave", &ExportedFormsNamed::recipientWindowSavesKimsNewStreet,
        u"This recipient's 1 1099-INT form"_s,
        { u"This recipient's 1 1099-INT form, 1 1098 form and 1 W-2 form have already been exported"_s },
        replaced(storedBefore,
            { { u"W2|1|1|Y|1000.00|5 Elm St"_s, u"W2|1|1|Y|1000.00|9 Oak Ave"_s },
                { u"1099INT|1|1|Y|500.00|5 Elm St"_s, u"1099INT|1|1|Y|500.00|9 Oak Ave"_s },
                { u"1098|1|1|Y|500.00|5 Elm St"_s, u"1098|1|1|Y|500.00|9 Oak Ave"_s } }),
        ExportLists { { u"Hale"_s }, { u"Lee"_s } }, ExportLists { { u"Hale"_s }, { u"Lee"_s } } },
};

class ExportedPaths : public ExportedFormsNamed, public ::testing::WithParamInterface<Path> { };

// From the clinic's forms as stored, each path's question names the exported forms it removes or
// rewrites and that the filing stands, in its words; the forms and transmittals afterwards are as it
// said; and the next export offers as still to be filed only the forms never exported.
TEST_P(ExportedPaths, NamesTheExportedFormsAndNeverFilesThemAgainUnnamed)
{
    const Path& p = GetParam();
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic());
    ASSERT_EQ(stored(), storedBefore);
    ASSERT_NO_FATAL_FAILURE((this->*p.act)());
    const QString question = asked(p.opening);
    for (const QString& words : p.says)
        EXPECT_TRUE(question.contains(words)) << question.toStdString();
    EXPECT_EQ(stored(), p.rows);
    if (p.interestExport) {
        const auto [toExport, exported] = nextExport(&frmTaxEfile::opt99INT);
        EXPECT_EQ(toExport, p.interestExport->toExport) << "the 1099-INT forms still to export";
        EXPECT_EQ(exported, p.interestExport->exported) << "the 1099-INT forms exported";
    }
    if (p.w2Export) {
        const auto [toExport, exported] = nextExport(&frmTaxEfile::optW2);
        EXPECT_EQ(toExport, p.w2Export->toExport) << "the W-2s still to export";
        EXPECT_EQ(exported, p.w2Export->exported) << "the W-2s exported";
    }
    // Opening the export window stores nothing.
    EXPECT_EQ(stored(), p.rows);
}

// Another program that holds a plain read of the file (BEGIN and a SELECT left open) and lets go once
// the path waits for it only delays the path: the forms and transmittals are then as the question said,
// read from a connection of its own as well, and the program's connection is left out of any
// transaction, so the next save stores what it says.
TEST_P(ExportedPaths, AnotherProgramsReadLetGoWhileThePathWaitsOnlyDelaysIt)
{
    const Path& p = GetParam();
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic());
    {
        OtherProgram other(dbObj().GetDBName());
        other.read();
        other.releaseWhenWaitedFor();
        ASSERT_NO_FATAL_FAILURE((this->*p.act)());
        EXPECT_GE(other.waits, 1);
    }
    EXPECT_TRUE(sqlite3_get_autocommit(dbObj().GetDBHandle()->handle()));
    EXPECT_EQ(stored(), p.rows);
    EXPECT_EQ(storedElsewhere(), p.rows);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExportedPaths, ::testing::ValuesIn(paths),
    [](const auto& info) { return std::string(info.param.name); });

// A fast typist's Save of Kim's street with "y" and Return behind the click: none of those keys
// answers the question about his exported forms; the answer typed once it has been read does, No
// storing nothing and Yes the street.
TEST_F(ExportedFormsNamed, KeysTypedBeforeTheExportedFormsQuestionNeverAnswerIt)
{
    start();
    ASSERT_TRUE(shown);
    ASSERT_NO_FATAL_FAILURE(storeClinic());
    frmEmployees* w = recipientWindowOnKim();
    ASSERT_TRUE(w);
    retype(w->txtAddress1, u"9 Oak Ave"_s);
    tab();
    vexa::ui::WidgetPrompts boxes;
    vexa::prompts::ScopedPrompts onScreen { boxes };
    TestClock clock;
    for (const auto& [answer, street] :
        { std::pair { Qt::Key_N, u"5 Elm St"_s }, std::pair { Qt::Key_Y, u"9 Oak Ave"_s } }) {
        SCOPED_TRACE(answer == Qt::Key_N ? "No" : "Yes");
        bool upOnceRead = false;
        AtEachBox user(clock, [&, answer = answer](QMessageBox* asked) {
            clock.advance(readingTime);
            upOnceRead = asked->isVisible();
            QTest::keyClick(asked->focusWidget(), answer, Qt::AltModifier);
        });
        queueKey([&](QWidget*) { QTest::mouseClick(w->cmdSave, Qt::LeftButton); });
        queueKeys({ QKeyCombination(Qt::Key_Y), QKeyCombination(Qt::Key_Return) });
        letKeysThrough();
        ASSERT_GE(user.texts.size(), 1);
        EXPECT_TRUE(user.texts.first().startsWith(u"This recipient's 1 1099-INT form"_s))
            << user.texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(upOnceRead) << "a key typed before the question answered it";
        EXPECT_EQ(rows(u"SELECT ADDRESS1 FROM PERSON WHERE PERSID = 1"_s), QStringList { street });
        EXPECT_EQ(rows(u"SELECT EE_ADDR1 FROM W2 WHERE PERSID = 1"_s), QStringList { street });
        EXPECT_TRUE(w->txtAddress1->text().startsWith(u"9 Oak Ave"_s)) << "the screen keeps the typing";
    }
    closeAll();
}

} // namespace
