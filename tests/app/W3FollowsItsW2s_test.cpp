// A surveying firm whose W-2s all name one state and a mill whose W-2s name two, each with paper and
// exported W-2s and both W-3 rows stored, under the main window with the program's own windows. Each
// way a user changes the W-2s (the W-2 screen's save and close, the list window's payer choice and
// Delete, the recipient window's delete, an import by Add, the e-file's export, its reset and an
// export with nothing picked, the W-3 window's open, the state ID window's update and delete) leaves
// both W-3 rows, their state line included, and the W-3 printed of either method those of the W-2s
// left.
#include "ProgramWindowsFixture.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "efile/ui/frmTaxEfile.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/Cents.h"
#include "forms/w2/ui/frmW2.h"
#include "import/ui/frmDataImportPrep.h"
#include "payers/ui/frmCompany.h"
#include "payers/ui/frmStateID.h"
#include "platform/ui/ItemData.h"
#include "printing/modPrintStaging.h"
#include "recipients/ui/frmEmployees.h"
#include "transmittals/Totals.h"
#include "transmittals/modW3.h"
#include "transmittals/ui/frmW3.h"

#include "support/ImportWorkbook.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <sqlite3.h>

#include <cmath>
#include <functional>

using namespace vexa::test;
using namespace vexa::test::input;
using namespace vexa::prompts;

namespace {

// A payer of the fixture: his W-2s name `first` (Avery's and Kim's) and `second` (Marisol's and
// Ann's); his state numbers are kept under his EIN.
struct Payer {
    int id;
    const char16_t* name;
    const char16_t* ein;
    const char16_t* first;
    const char16_t* second;
};
const Payer oneState { 1, u"Ames Survey", u"04-5550117", u"IL", u"IL" };
const Payer twoStates { 2, u"Birch Mill", u"36-5550242", u"IL", u"WI" };

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

void PrintTo(const Payer& p, std::ostream* os)
{
    *os << text(p.name).toStdString();
}

qint64 cents(const QVariant& amount)
{
    return std::llround(amount.toString().remove(u',').toDouble() * 100);
}

class W3FollowsItsW2s : public ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        start();
        ASSERT_TRUE(shown);
        morvconst::EnsureEINValidation();
        for (const Payer& p : { oneState, twoStates })
            ASSERT_NO_FATAL_FAILURE(storePayer(p));
    }
    // The payer, his four employees, their W-2s (Kim's and Ann's exported) and both W-3 rows.
    void storePayer(const Payer& p)
    {
        run(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, Name, Address1, City, State, Zip, Telephone, "
            "CONTACTNAME, OfficeCode, Type, Kind) VALUES (?, ?, ?, '4100 Sample Mill Road', 'Springfield', "
            "'IL', '62704', '(217) 555-0134', 'DANA EXAMPLE', '0001', '941 (Regular)', 'None Apply')"_s,
            { p.id, text(p.ein), text(p.name) });
        const QString first = text(p.first), second = text(p.second);
        run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
            { text(p.ein), text(p.name), first, first + u"-"_s + QString::number(p.id) + u"170"_s });
        if (second != first)
            run(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, 'WI-778')"_s,
                { text(p.ein), text(p.name), second });
        struct Employee {
            int id;
            const char16_t *ssn, *last, *firstName, *efile, *wages, *stateTax;
            bool second;
        };
        const Employee employees[] = {
            { 1, u"801-24-0101", u"Hollister", u"Avery", u"N", u"45850.00", u"2292.50", false },
            { 2, u"802-31-0202", u"Quenby", u"Marisol", u"N", u"31780.00", u"1589.00", true },
            { 3, u"212-45-6788", u"Lee", u"Kim", u"Y", u"1000.00", u"50.00", false },
            { 4, u"212-45-6789", u"Hale", u"Ann", u"Y", u"2000.00", u"100.00", true },
        };
        for (const Employee& e : employees) {
            const QString ssn = text(e.ssn), last = text(e.last), name = text(e.firstName);
            run(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, LNAME, FNAME, NAMELIST, ADDRESS1, "
                "CITY, STATE, ZIP, W2) VALUES (?, ?, ?, -1, ?, ?, ?, '5 Elm St', 'Springfield', 'IL', "
                "'62704', -1)"_s,
                { p.id, e.id, ssn, last, name, ssn + u"   "_s + last + u", "_s + name });
            const QString state = e.second ? second : first;
            const qint64 wages = cents(text(e.wages));
            run(u"INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, E_ADDRLN1, E_CSZ, EE_SSN, "
                "EE_FNAME, EE_LNAME, EE_ADDR1, EMP_CITY, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, MED_WAGES, "
                "MEDTX_WH, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, YEAR, EFILE, VOID) VALUES (?, ?, '1', "
                "?, "
                "?, '4100 Sample Mill Road', 'Springfield, IL 62704', ?, ?, ?, '5 Elm St', "
                "'Springfield, IL 62704', ?, '100.00', ?, ?, ?, ?, ?, (SELECT StateID FROM StateID WHERE "
                "Comp_ID = ? AND State = ?), ?, ?, 'X', ?, '')"_s,
                { p.id, e.id, text(p.ein), text(p.name), ssn, name, last, text(e.wages), text(e.wages),
                    vexa::transmittals::formatAmount((wages * 62 + 50) / 1000), text(e.wages),
                    vexa::transmittals::formatAmount((wages * 145 + 500) / 10000), state, text(p.ein), state,
                    text(e.wages), text(e.stateTax), text(e.efile) });
        }
        ASSERT_TRUE(modW3::storeW3Rows(p.id));
    }

    // ---- what the rows and the print should say ----

    // The payer's W-3 of the method as his W-2s give it: "box c|box 1|box 15's state and number|boxes
    // 16 to 19", nothing without a finished form; with `state`, the print's line of that state.
    static QString fromForms(int payer, const QString& efile, const QString& state = {})
    {
        QStringList states;
        struct Line {
            int form; // the finished form's place among them
            QString state;
            qint64 amounts[4];
        };
        QList<Line> lines;
        qint64 forms = 0, wages = 0;
        int read = 0;
        bool finished = false;
        DbRoutines::readSnap(u"SELECT YEAR, WAGES, STATE_LN1, STWGS_LN1, STTX_LN1, LOCWG_LN1, LOCTX_LN1, "
                             u"STATE_LN2, STWGS_LN2, "
                             "STTX_LN2, LOCWG_LN2, LOCTX_LN2 FROM W2 WHERE COMPFEDID = ? AND EFILE = ?"_s,
            { payer, efile }, [&](vexa::db::Recordset& rs) {
                for (; !rs.Eof(); rs.MoveNext()) {
                    for (int first : { 2, 7 })
                        if (const QString s = rs.value(first).toString().toUpper();
                            !s.isEmpty() && !states.contains(s))
                            states << s;
                    if (rs.value(0).toString() != u"X"_s)
                        continue;
                    finished = true;
                    forms += rs.value(1).isNull() ? 0 : 1;
                    wages += cents(rs.value(1));
                    ++read;
                    for (int first : { 2, 7 })
                        lines.append({ read, rs.value(first).toString().toUpper(),
                            { cents(rs.value(first + 1)), cents(rs.value(first + 2)),
                                cents(rs.value(first + 3)), cents(rs.value(first + 4)) } });
                }
            });
        if (!finished)
            return {};
        const QString chosen = !state.isEmpty() ? state : states.size() == 1 ? states.first() : QString();
        qint64 sums[4] = {};
        // A form naming the state on both lines is one form of the state, both lines summed.
        qint64 ofState = 0;
        int lastCounted = 0;
        for (const Line& l : std::as_const(lines)) {
            if (!chosen.isEmpty() && l.state != chosen)
                continue;
            if (l.form != lastCounted)
                ++ofState;
            lastCounted = l.form;
            for (int i = 0; i < 4; ++i)
                sums[i] += l.amounts[i];
        }
        const QStringList id = rowsOf(*dbObj().GetDBHandle(),
            u"SELECT s.State || '|' || s.StateID FROM StateID AS s INNER JOIN COMPANY AS c ON c.Comp_ID = "
            "s.Comp_ID WHERE c.COMPANYID = ? AND s.State = ?"_s,
            { payer, chosen });
        QStringList out { QString::number(state.isEmpty() ? forms : ofState),
            vexa::transmittals::formatAmount(wages) };
        if (chosen.isEmpty())
            out << u" "_s << u"     "_s;
        else
            out << (id.isEmpty() ? u"|"_s : id.first());
        // The print of a chosen state writes its amounts whatever they are.
        for (const qint64 sum : sums)
            out << (state.isEmpty() ? vexa::transmittals::formatAmount(sum)
                                    : vexa::forms::Cents::format(sum, vexa::forms::Cents::plain));
        return out.join(u'|');
    }
    static QString shownColumns(const QString& table, const QString& where, const QVariantList& params)
    {
        const QStringList rows = rowsOf(*dbObj().GetDBHandle(),
            u"SELECT TOT_FORMS, WAGES, STATE_1, STATE_LN1, STATEWAGE, STATETAX, LOCALWAGE, LOCALTAX FROM %1 "
            "WHERE %2"_s.arg(table, where),
            params);
        EXPECT_LE(rows.size(), 1) << table.toStdString();
        return rows.value(0);
    }
    static QString storedRow(int payer, const QString& filing)
    {
        return shownColumns(u"W3"_s, u"COMPFEDID = ? AND FILING = ?"_s, { payer, filing });
    }
    static QString staged(int payer, modW3::FilingMethod method, const QString& state = {})
    {
        EXPECT_EQ(modPrintStaging::StagePrintW3(QString::number(payer), method, state),
            modPrintStaging::Status::Done);
        return shownColumns(u"TempPrintW3"_s, u"1"_s, {});
    }
    // Box d of the payer's stored row of the method, "-" without a row.
    static QString storedBoxD(int payer, const QString& filing)
    {
        return rowsOf(*dbObj().GetDBHandle(),
            u"SELECT COALESCE(ESTAB_NUM, '') FROM W3 WHERE COMPFEDID = ? AND FILING = ?"_s, { payer, filing })
            .value(0, u"-"_s);
    }
    // Box d of the W-3 of the method staged for print.
    static QString printedBoxD(int payer, modW3::FilingMethod method)
    {
        EXPECT_EQ(
            modPrintStaging::StagePrintW3(QString::number(payer), method, {}), modPrintStaging::Status::Done);
        return rowsOf(*dbObj().GetDBHandle(), u"SELECT COALESCE(ESTAB_NUM, '') FROM TempPrintW3"_s).value(0);
    }
    // Box d of the paper and the e-file row as stored, then as the W-3 of each method (paper, e-file,
    // all methods) prints it; the one of all methods is the paper row's, as are its other typed boxes.
    static QStringList boxD(int payer)
    {
        return { storedBoxD(payer, u"P"_s), storedBoxD(payer, u"E"_s),
            printedBoxD(payer, modW3::FilingMethod::Paper), printedBoxD(payer, modW3::FilingMethod::EFile),
            printedBoxD(payer, modW3::FilingMethod::All) };
    }
    // Box d as boxD reads it where the rows left (those `figures` name) keep `paper` and `efiled`: a
    // method without a row prints no W-3.
    static QStringList boxDKept(const QStringList& figures, const QString& paper, const QString& efiled)
    {
        const bool paperLeft = !figures.value(0).isEmpty(), efiledLeft = !figures.value(1).isEmpty();
        return { paperLeft ? paper : u"-"_s, efiledLeft ? efiled : u"-"_s, paperLeft ? paper : QString(),
            efiledLeft ? efiled : QString(),
            paperLeft        ? paper
                : efiledLeft ? efiled
                             : QString() };
    }

    // Both rows as the W-2s left give them, and the W-3 of each method staged for print, with the State
    // box empty and with a state chosen; `figures` is box c and box 1 of the paper and the e-file row.
    // Box d is the one each row was left with: paperBoxD and efiledBoxD.
    void expectW3sOfTheFormsLeft(const Payer& p, const QStringList& figures)
    {
        EXPECT_EQ(boxD(p.id), boxDKept(figures, paperBoxD, efiledBoxD))
            << "box d of the paper and e-file rows, then of the paper, e-file and all-methods prints";
        QStringList counted;
        for (const char16_t* filing : { u"P", u"E" }) {
            const QString row = storedRow(p.id, text(filing));
            counted << (row.isEmpty() ? QString() : row.section(u'|', 0, 1));
        }
        EXPECT_EQ(counted, figures) << "box c and box 1 of the paper and the e-file row";
        EXPECT_EQ(storedRow(p.id, u"P"_s), fromForms(p.id, u"N"_s)) << "the paper row";
        EXPECT_EQ(storedRow(p.id, u"E"_s), fromForms(p.id, u"Y"_s)) << "the e-file row";
        EXPECT_EQ(staged(p.id, modW3::FilingMethod::Paper), fromForms(p.id, u"N"_s)) << "the paper print";
        EXPECT_EQ(staged(p.id, modW3::FilingMethod::EFile), fromForms(p.id, u"Y"_s)) << "the e-file print";
        QStringList states { text(p.first), text(p.second) };
        states.removeDuplicates();
        for (const QString& state : std::as_const(states))
            EXPECT_EQ(staged(p.id, modW3::FilingMethod::EFile, state), fromForms(p.id, u"Y"_s, state))
                << "the e-file print of " << state.toStdString();
    }

    // ---- the windows ----

    static frmW2* w2Screen() { return loaded<frmW2>(u"frmW2"_s); }
    void choosePayer(const Payer& p) { ProgramWindowsFixture::choosePayer(text(p.name)); }
    // The W-2 list window and screen on the payer.
    void w2sOf(const Payer& p)
    {
        openByMenu(u"W2"_s);
        ASSERT_NO_FATAL_FAILURE(choosePayer(p));
        ASSERT_TRUE(w2Screen());
    }
    // Another program changes Marisol's and Ann's state wages.
    void anotherProgramChangesTheStateWages(const Payer& p)
    {
        run(u"UPDATE W2 SET STWGS_LN1 = CASE PERSID WHEN 2 THEN '30000.00' ELSE '1500.00' END "
            "WHERE COMPFEDID = ? AND PERSID IN (2, 4)"_s,
            { p.id });
    }
    // Box 1 and box 16 of an employee's W-2 retyped on the W-2 screen, not yet saved.
    void retypeBoxes(const QString& last, const QString& amount)
    {
        clickLine(list()->lstFinishedW2, last);
        for (const QString& box : { u"txt1"_s, u"txt16_1"_s }) {
            enter(w2Screen()->box(box));
            erase();
            keys(amount);
            tab();
        }
    }
    // The same, saved.
    void retype(const QString& last, const QString& amount)
    {
        retypeBoxes(last, amount);
        click(list()->cmdSave);
        prompts.verify();
    }
    void deleteOnTheList(const QString& last)
    {
        clickLine(list()->lstFinishedW2, last);
        prompts.expectMsgBox(u"Are you sure you want to delete this tax transaction?"_s, vbYes);
        click(list()->cmdDelete);
        prompts.verify();
    }
    frmCompany* payerWindowOn(const Payer& p)
    {
        chooseFromMenu(u"mnuData"_s, u"mnuComp"_s);
        auto* w = loaded<frmCompany>(u"frmCompany"_s);
        if (w)
            pick(w->cboCompany, w->cboCompany->findData(p.id));
        return w;
    }
    frmTaxEfile* efileWindowOn(const Payer& p)
    {
        chooseFromMenu(u"mnuReports"_s, u"mnuElectronicFiling"_s);
        auto* w = loaded<frmTaxEfile>(u"frmTaxEfile"_s);
        if (!w)
            return nullptr;
        activate(w);
        // On its round mark: the caption is shorter than the button.
        QTest::mouseClick(w->optW2, Qt::LeftButton, {}, QPoint(6, w->optW2->height() / 2));
        settle();
        for (int i = 0; i < w->cboPayer->count(); ++i)
            if (w->cboPayer->itemText(i).contains(text(p.name)))
                pick(w->cboPayer, i);
        return w;
    }

    // The W-3 window opened on the payer's W-3 of the method ("Paper", "E-File").
    frmW3* w3WindowOn(const Payer& p, const QString& method)
    {
        openByMenu(u"1099MISC"_s);
        choosePayer(p);
        openByMenu(u"W3"_s);
        auto* w = loaded<frmW3>(u"frmW3"_s);
        if (!w) {
            ADD_FAILURE() << "no W-3 window";
            return nullptr;
        }
        pick(w->cboMethod, w->cboMethod->findText(method));
        return w;
    }
    // Box d of the payer's W-3 of the method typed on the W-3 window (`text` empty: the box emptied)
    // and saved; what the window shows once saved.
    QString saveBoxD(const Payer& p, const QString& method, const QString& text)
    {
        auto* w = saveOnW3Window(p, method, { { &frmW3::txtD, text } });
        const QString shown = w ? w->txtD->text() : QString();
        closeAll();
        return shown;
    }
    // Boxes of the payer's W-3 of the method typed on the W-3 window, each over what it showed, and
    // saved; the windows stay open.
    frmW3* saveOnW3Window(
        const Payer& p, const QString& method, const QList<std::pair<QLineEdit * frmW3::*, QString>>& typed)
    {
        auto* w = w3WindowOn(p, method);
        if (!w)
            return nullptr;
        for (const auto& [box, text] : typed) {
            input::retype(w->*box, text);
            tab();
        }
        click(list()->cmdSave);
        prompts.verify();
        EXPECT_EQ(w->lblRecordUpdated->text(), u"W-3 form updated."_s);
        return w;
    }
    // What the W-3 of the method staged for print shows of its contact ("contact|area code|number|
    // fax area code|fax number|e-mail"), then of the boxes the W-3 window types (the control number,
    // box d, box h, box 13).
    static QString printedContact(int payer, modW3::FilingMethod method)
    {
        EXPECT_EQ(
            modPrintStaging::StagePrintW3(QString::number(payer), method, {}), modPrintStaging::Status::Done);
        QStringList columns;
        for (const char* c : { "CONTACT_NAME", "AREAPHONE", "PHONENUMBER", "AREAFAX", "FAXNUMBER", "EMAIL",
                 "CTRL_NO", "ESTAB_NUM", "OTHER_EIN", "BOX13" })
            columns << u"COALESCE(%1, '')"_s.arg(QLatin1StringView(c));
        return rowsOf(
            *dbObj().GetDBHandle(), u"SELECT %1 FROM TempPrintW3"_s.arg(columns.join(u" || '|' || "_s)))
            .value(0);
    }
    // Box d the W-3 window shows of the payer's W-3 of the method, opened again.
    QString shownBoxD(const Payer& p, const QString& method)
    {
        auto* w = w3WindowOn(p, method);
        if (!w)
            return {};
        const QString shown = w->txtD->text();
        closeAll();
        return shown;
    }
    // The payer's location code retyped on the payer window and saved.
    void saveLocationCode(const Payer& p, const QString& code)
    {
        frmCompany* w = payerWindowOn(p);
        ASSERT_TRUE(w);
        enter(w->txtOfficeCode);
        erase();
        keys(code);
        click(w->cmdSave);
        prompts.verify();
        EXPECT_EQ(w->pnlStatus->text(), u"Company/Payer updated."_s);
        closeAll();
    }

    // Box d each row keeps, as expectW3sOfTheFormsLeft expects it: the payer's location code until
    // the user types another.
    QString paperBoxD = u"0001"_s;
    QString efiledBoxD = u"0001"_s;

public:
    // ---- the ways the W-2s change (the table names them) ----

    void w2Saved(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        retype(u"Hollister"_s, u"40000"_s);
        closeAll();
    }
    void exportedW2Saved(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        // The export made holds the form's old figures: the change is stored once the user says so.
        prompts.expectMsgBox(u" has already been exported for electronic filing"_s, vbYes);
        retype(u"Lee"_s, u"1500"_s);
        closeAll();
    }
    void w2ScreenClosed(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        anotherProgramChangesTheStateWages(p);
        w2Screen()->parentWidget()->close();
        settle();
        ASSERT_FALSE(w2Screen());
        closeAll();
    }
    void anotherPayerChosen(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        anotherProgramChangesTheStateWages(p);
        // The W-2 screen still shows the payer when another is chosen; the windows stay open.
        ASSERT_NO_FATAL_FAILURE(choosePayer(p.id == oneState.id ? twoStates : oneState));
    }
    void listDeletesAPaperW2(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        deleteOnTheList(u"Quenby"_s);
        closeAll();
    }
    void listDeletesAnExportedW2(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        deleteOnTheList(u"Hale"_s);
        closeAll();
    }
    void listDeletesEveryExportedW2(const Payer& p)
    {
        ASSERT_NO_FATAL_FAILURE(w2sOf(p));
        deleteOnTheList(u"Hale"_s);
        deleteOnTheList(u"Lee"_s);
        closeAll();
    }
    void recipientWindowDeletesAvery(const Payer& p)
    {
        chooseFromMenu(u"mnuData"_s, u"mnuEmploy"_s);
        auto* w = loaded<frmEmployees>(u"frmEmployees"_s);
        ASSERT_TRUE(w);
        pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, p.id));
        pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, 1));
        prompts.expectMsgBox(
            u"Are you sure to delete this person?"_s, vbOK, programTitle() + u" - Delete Employee"_s);
        click(w->cmdDelete);
        prompts.verify();
        closeAll();
    }
    // A new employee's W-2 of Missouri, which the payer's forms have not named before.
    void importAddsAW2OfANewState(const Payer& p)
    {
        const QString workbook = filePath(u"w2.xlsx"_s);
        writeImportWorkbook(workbook, *vexa::forms::findForm(u"W2"_s),
            { { { u"FIRSTNAME"_s, u"Nora"_s }, { u"LASTNAME"_s, u"Fenwick"_s },
                { u"SSN"_s, u"807-11-0711"_s }, { u"ADDR_LN1"_s, u"5 Trial Road"_s },
                { u"CITY"_s, u"Peoria"_s }, { u"STATE"_s, u"IL"_s }, { u"ZIP"_s, u"61602"_s },
                { u"BOX1"_s, 5000.0 }, { u"STATE_1"_s, u"MO"_s }, { u"STATE_ID1"_s, u"MO-55"_s },
                { u"STATE_WAGE_1"_s, 5000.0 }, { u"STATE_TAX_1"_s, 150.0 } } });
        frmCompany* payers = payerWindowOn(p);
        ASSERT_TRUE(payers);
        ASSERT_NO_FATAL_FAILURE(importOneForm(payers, u"W2"_s, workbook, vbNo));
        closeAll();
    }
    // On the e-file window of the payer's W-2s, the employee's line picked in `list` and `button`
    // clicked, with what it asks.
    void efileClick(const Payer& p, QListWidget* frmTaxEfile::*list, const QString& last,
        QPushButton* frmTaxEfile::*button, const std::function<void()>& asked)
    {
        frmTaxEfile* w = efileWindowOn(p);
        ASSERT_TRUE(w);
        clickLine(w->*list, last);
        asked();
        click(w->*button);
        prompts.verify();
        closeAll();
    }
    void efileExportsAvery(const Payer& p)
    {
        efileClick(p, &frmTaxEfile::lstPayees, u"Hollister"_s, &frmTaxEfile::cmdExport,
            [this] { prompts.expectShowSave(u"Create W2 Spreadsheet"_s, filePath(u"w2.xlsx"_s)); });
    }
    void efileResetsKim(const Payer& p)
    {
        efileClick(p, &frmTaxEfile::lstPrinted, u"Lee"_s, &frmTaxEfile::cmdReset, [this] {
            prompts.expectMsgBox(u"Are you sure you want to reset the SELECTED Payee(s)?"_s, vbYes);
        });
    }
    // Another program removes the exported W-2s; Export is clicked on the e-file window with none of
    // the payer's W-2s picked.
    void efileExportsNothingPicked(const Payer& p)
    {
        run(u"DELETE FROM W2 WHERE COMPFEDID = ? AND EFILE = 'Y'"_s, { p.id });
        frmTaxEfile* w = efileWindowOn(p);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->lstPrinted->count(), 0);
        prompts.expectMsgBox(u"Please select employee(s)/payee(s) to export."_s, vbOK);
        click(w->cmdExport);
        prompts.verify();
        closeAll();
    }
    void w3WindowOpened(const Payer& p)
    {
        openByMenu(u"1099MISC"_s);
        ASSERT_NO_FATAL_FAILURE(choosePayer(p));
        anotherProgramChangesTheStateWages(p);
        openByMenu(u"W3"_s);
        ASSERT_TRUE(loaded<frmW3>(u"frmW3"_s));
        closeAll();
    }
    // The payer's state ID window on Illinois, its number shown.
    frmStateID* stateIdWindowOnIllinois(const Payer& p)
    {
        frmCompany* payers = payerWindowOn(p);
        if (!payers)
            return nullptr;
        click(payers->cmdStateID);
        frmStateID* sid = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<frmStateID*>(top); found && found->isVisible())
                sid = found;
        if (!sid)
            return nullptr;
        QApplication::setActiveWindow(sid);
        type(sid->cboState, u"il"_s);
        tab();
        EXPECT_EQ(sid->cmdSave->text(), u"&Update"_s);
        return sid;
    }
    // The changes typed and not yet stored, for a click held off by another program: the button that
    // stores each.
    QPushButton* w2Retyped(const Payer& p, const QString& last, const QString& amount)
    {
        w2sOf(p);
        if (HasFatalFailure())
            return nullptr;
        retypeBoxes(last, amount);
        return list()->cmdSave;
    }
    QPushButton* stateIdRetyped(const Payer& p, const QString& number)
    {
        frmStateID* sid = stateIdWindowOnIllinois(p);
        if (!sid)
            return nullptr;
        keys(number);
        return sid->cmdSave;
    }
    void stateIdUpdated(const Payer& p)
    {
        frmStateID* sid = stateIdWindowOnIllinois(p);
        ASSERT_TRUE(sid);
        keys(u"IL-9999"_s);
        prompts.expectMsgBox(u"Change the state ID number for IL from "_s, vbYes, u"Update State ID"_s);
        click(sid->cmdSave);
        prompts.verify();
        click(sid->cmdClose);
        closeAll();
    }
    void stateIdDeleted(const Payer& p)
    {
        frmStateID* sid = stateIdWindowOnIllinois(p);
        ASSERT_TRUE(sid);
        prompts.expectMsgBox(u"Delete the state ID number "_s, vbYes, u"Delete State ID"_s);
        click(sid->cmdDelete);
        prompts.verify();
        click(sid->cmdClose);
        closeAll();
    }
};

// ---- the table of the ways ----

struct Case {
    const char* name;
    void (W3FollowsItsW2s::*change)(const Payer&);
    QStringList figures; // box c and box 1 of the paper and the e-file row afterwards
};

const Case cases[] = {
    { "W2Saved", &W3FollowsItsW2s::w2Saved, { u"2|71780.00"_s, u"2|3000.00"_s } },
    { "ExportedW2Saved", &W3FollowsItsW2s::exportedW2Saved, { u"2|77630.00"_s, u"2|3500.00"_s } },
    { "W2ScreenClosed", &W3FollowsItsW2s::w2ScreenClosed, { u"2|77630.00"_s, u"2|3000.00"_s } },
    { "AnotherPayerChosen", &W3FollowsItsW2s::anotherPayerChosen, { u"2|77630.00"_s, u"2|3000.00"_s } },
    { "ListDeletesAPaperW2", &W3FollowsItsW2s::listDeletesAPaperW2, { u"1|45850.00"_s, u"2|3000.00"_s } },
    { "ListDeletesAnExportedW2", &W3FollowsItsW2s::listDeletesAnExportedW2,
        { u"2|77630.00"_s, u"1|1000.00"_s } },
    { "ListDeletesEveryExportedW2", &W3FollowsItsW2s::listDeletesEveryExportedW2,
        { u"2|77630.00"_s, QString() } },
    { "RecipientWindowDeletes", &W3FollowsItsW2s::recipientWindowDeletesAvery,
        { u"1|31780.00"_s, u"2|3000.00"_s } },
    { "ImportAddsAW2OfANewState", &W3FollowsItsW2s::importAddsAW2OfANewState,
        { u"3|82630.00"_s, u"2|3000.00"_s } },
    { "EfileExports", &W3FollowsItsW2s::efileExportsAvery, { u"1|31780.00"_s, u"3|48850.00"_s } },
    { "EfileResets", &W3FollowsItsW2s::efileResetsKim, { u"3|78630.00"_s, u"1|2000.00"_s } },
    { "EfileExportsNothingPicked", &W3FollowsItsW2s::efileExportsNothingPicked,
        { u"2|77630.00"_s, QString() } },
    { "W3WindowOpened", &W3FollowsItsW2s::w3WindowOpened, { u"2|77630.00"_s, u"2|3000.00"_s } },
    { "StateIdUpdated", &W3FollowsItsW2s::stateIdUpdated, { u"2|77630.00"_s, u"2|3000.00"_s } },
    { "StateIdDeleted", &W3FollowsItsW2s::stateIdDeleted, { u"2|77630.00"_s, u"2|3000.00"_s } },
};

// A case's name: the way and the payer's states.
std::string caseName(const char* way, const Payer& p)
{
    return std::string(way) + (p.id == oneState.id ? "_OneState" : "_TwoStates");
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class EveryWay : public W3FollowsItsW2s, public ::testing::WithParamInterface<std::tuple<Case, Payer>> { };

// Box d typed on the paper W-3 and never on the e-file one: each row keeps its own through the change.
TEST_P(EveryWay, LeavesBothW3RowsAndTheirPrintThoseOfTheW2sLeft)
{
    const auto& [c, payer] = GetParam();
    paperBoxD = u"P417"_s;
    ASSERT_EQ(saveBoxD(payer, u"Paper"_s, paperBoxD), paperBoxD);
    ASSERT_NO_FATAL_FAILURE((this->*c.change)(payer));
    expectW3sOfTheFormsLeft(payer, c.figures);
}

INSTANTIATE_TEST_SUITE_P(Ways, EveryWay,
    ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(oneState, twoStates)),
    [](const auto& info) { return caseName(std::get<0>(info.param).name, std::get<1>(info.param)); });

// ---- box d and the payer's location code ----

// The location code changed on the payer window reaches box d of the rows that still hold the old
// code, in the payer's save; a box d typed stays. The W-2s then change and every row and print keeps
// what it holds; the W-3 window shows it.
TEST_F(W3FollowsItsW2s, ALocationCodeChangedReachesTheRowsHoldingTheOldOne)
{
    paperBoxD = u"P417"_s;
    ASSERT_EQ(saveBoxD(twoStates, u"Paper"_s, paperBoxD), paperBoxD);
    ASSERT_NO_FATAL_FAILURE(saveLocationCode(twoStates, u"0002"_s));
    efiledBoxD = u"0002"_s;
    EXPECT_EQ(boxD(twoStates.id), boxDKept({ u"P"_s, u"E"_s }, paperBoxD, efiledBoxD));
    // The other payer of the same location code keeps his.
    EXPECT_EQ(storedBoxD(oneState.id, u"E"_s), u"0001"_s);

    ASSERT_NO_FATAL_FAILURE(exportedW2Saved(twoStates));
    expectW3sOfTheFormsLeft(twoStates, { u"2|77630.00"_s, u"2|3500.00"_s });
    EXPECT_EQ(shownBoxD(twoStates, u"Paper"_s), paperBoxD);
    EXPECT_EQ(shownBoxD(twoStates, u"E-File"_s), efiledBoxD);
}

// A box d emptied on the W-3 window and saved takes the payer's location code, as now stored; the
// window shows it once saved and opened again, and every print and recomputation keeps it.
TEST_F(W3FollowsItsW2s, AnEmptiedBoxDTakesTheLocationCode)
{
    ASSERT_EQ(saveBoxD(oneState, u"E-File"_s, u"E417"_s), u"E417"_s);
    ASSERT_NO_FATAL_FAILURE(saveLocationCode(oneState, u"0005"_s));
    EXPECT_EQ(storedBoxD(oneState.id, u"E"_s), u"E417"_s) << "a box d typed stays";
    EXPECT_EQ(saveBoxD(oneState, u"E-File"_s, QString()), u"0005"_s);
    paperBoxD = efiledBoxD = u"0005"_s;
    EXPECT_EQ(shownBoxD(oneState, u"E-File"_s), u"0005"_s);
    ASSERT_NO_FATAL_FAILURE(w2Saved(oneState));
    expectW3sOfTheFormsLeft(oneState, { u"2|71780.00"_s, u"2|3000.00"_s });
}

// A row made anew (its method's last W-2 deleted, then another exported) starts from the payer's
// location code, whatever box d the row that went held; the paper row keeps its typed one.
TEST_F(W3FollowsItsW2s, ARowMadeAnewStartsFromTheLocationCode)
{
    paperBoxD = u"P417"_s;
    ASSERT_EQ(saveBoxD(twoStates, u"Paper"_s, paperBoxD), paperBoxD);
    ASSERT_EQ(saveBoxD(twoStates, u"E-File"_s, u"E417"_s), u"E417"_s);
    ASSERT_NO_FATAL_FAILURE(listDeletesEveryExportedW2(twoStates));
    EXPECT_EQ(storedBoxD(twoStates.id, u"E"_s), u"-"_s);
    ASSERT_NO_FATAL_FAILURE(efileExportsAvery(twoStates));
    expectW3sOfTheFormsLeft(twoStates, { u"1|31780.00"_s, u"1|45850.00"_s });
}

// ---- the contact ----

// A save on either view of the W-3 window stores the contact, telephone, fax and e-mail for both: the
// W-3 printed of each method shows those of the last save, all methods included, whichever view it was
// made on. The boxes typed on one view stay its row's: the W-3 of all methods prints the paper row's,
// with the figures of every form.
TEST_F(W3FollowsItsW2s, EveryMethodsPrintShowsTheContactTheLastSaveStored)
{
    const QString paperBoxes = u"|CN-P|P417|36-1111111|PAPER BOX"_s;
    const QString efiledBoxes = u"|CN-E|E417|36-2222222|EFILE BOX"_s;
    ASSERT_TRUE(saveOnW3Window(twoStates, u"Paper"_s,
        { { &frmW3::txtControl, u"CN-P"_s }, { &frmW3::txtD, u"P417"_s }, { &frmW3::txtH, u"361111111"_s },
            { &frmW3::txt13, u"PAPER BOX"_s } }));
    closeAll();
    ASSERT_TRUE(saveOnW3Window(twoStates, u"E-File"_s,
        { { &frmW3::txtControl, u"CN-E"_s }, { &frmW3::txtD, u"E417"_s }, { &frmW3::txtH, u"362222222"_s },
            { &frmW3::txt13, u"EFILE BOX"_s } }));
    closeAll();
    struct Save {
        const char* what;
        const char16_t* view;
        const char16_t *contact, *phone, *fax, *email;
        const char16_t* printed; // as printedContact reads the contact
    };
    const Save saves[] = {
        { "on the e-file view", u"E-File", u"quinn o'neil", u"2175550199", u"2175550188",
            u"quinn@example.com", u"QUINN O'NEIL|217|555-0199|217|555-0188|quinn@example.com" },
        { "on the paper view", u"Paper", u"robin example", u"3125550142", u"3125550143", u"robin@example.com",
            u"ROBIN EXAMPLE|312|555-0142|312|555-0143|robin@example.com" },
        { "on the e-file view again", u"E-File", u"lee example", u"6305550111", u"6305550112",
            u"lee@example.com", u"LEE EXAMPLE|630|555-0111|630|555-0112|lee@example.com" },
    };
    // Each print is made with the windows of the save still open, as a user prints at once (closing
    // the list window brings both rows up to date).
    for (const Save& s : saves) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(saveOnW3Window(twoStates, text(s.view),
            { { &frmW3::txtContact, text(s.contact) }, { &frmW3::txtPhone, text(s.phone) },
                { &frmW3::txtFax, text(s.fax) }, { &frmW3::txtEmail, text(s.email) } }));
        const QString contact = text(s.printed);
        // All methods first: the print of a method brings its own row up to date.
        EXPECT_EQ(printedContact(twoStates.id, modW3::FilingMethod::All).toStdString(),
            (contact + paperBoxes).toStdString())
            << "the print of all methods";
        EXPECT_EQ(printedContact(twoStates.id, modW3::FilingMethod::Paper).toStdString(),
            (contact + paperBoxes).toStdString())
            << "the paper print";
        EXPECT_EQ(printedContact(twoStates.id, modW3::FilingMethod::EFile).toStdString(),
            (contact + efiledBoxes).toStdString())
            << "the e-file print";
        EXPECT_EQ(staged(twoStates.id, modW3::FilingMethod::All).section(u'|', 0, 1), u"4|80630.00"_s)
            << "box c and box 1 of all methods";
        closeAll();
    }
}

// A read the refresh needs fails (the state sums cannot be read): the e-file window's reset says so in
// its own words and changes nothing, neither the W-2s' marks nor either W-3 row.
TEST_F(W3FollowsItsW2s, AResetWhoseRefreshCannotReadTheStateLineChangesNothing)
{
    const auto w2s = TableSnapshot::take(*dbObj().GetDBHandle(), u"W2"_s);
    const auto w3s = TableSnapshot::take(*dbObj().GetDBHandle(), u"W3"_s);
    frmTaxEfile* w = efileWindowOn(oneState);
    ASSERT_TRUE(w);
    run(u"ALTER TABLE W2 RENAME COLUMN LOCTX_LN2 TO LOCTX_LN2_AWAY"_s);
    clickLine(w->lstPrinted, u"Lee"_s);
    prompts.expectMsgBox(u"Are you sure you want to reset the SELECTED Payee(s)?"_s, vbYes);
    prompts.expectMsgBox(u"The W-3 totals could not be brought up to date. Nothing was reset."_s, vbOK);
    click(w->cmdReset);
    prompts.verify();
    run(u"ALTER TABLE W2 RENAME COLUMN LOCTX_LN2_AWAY TO LOCTX_LN2"_s);
    EXPECT_TRUE(sameRows(w2s, TableSnapshot::take(*dbObj().GetDBHandle(), u"W2"_s)));
    EXPECT_TRUE(sameRows(w3s, TableSnapshot::take(*dbObj().GetDBHandle(), u"W3"_s)));
    EXPECT_EQ(w->lstPrinted->count(), 2);
}

// ---- another program's read held across a change ----

// A change of the W-2s or of the state numbers, made in two steps: the windows brought to it and the
// typing done, then the click that stores it with both W-3 rows; what a second connection reads of
// the stored change afterwards.
struct HeldReadCase {
    const char* name;
    std::function<QPushButton*(W3FollowsItsW2s&, const Payer&)> typed;
    const char* storedSql; // one value, the payer's key bound
    QString stored;
    QStringList figures; // box c and box 1 of the paper and the e-file row afterwards
    QString question = {}; // what the click asks first, answered Yes; none when it asks nothing
};

// The first row's first column of `sql` as another connection to `path` reads it.
QString readElsewhere(const QString& path, const char* sql, const QVariantList& params)
{
    sqlite3* db = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray text = params[i].toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

const HeldReadCase heldReadCases[] = {
    { "W2Save", [](W3FollowsItsW2s& t, const Payer& p) { return t.w2Retyped(p, u"Hollister"_s, u"40000"_s); },
        "SELECT WAGES FROM W2 WHERE COMPFEDID = ? AND PERSID = 1", u"40000.00"_s,
        { u"2|71780.00"_s, u"2|3000.00"_s } },
    { "StateIdUpdate", [](W3FollowsItsW2s& t, const Payer& p) { return t.stateIdRetyped(p, u"IL-9999"_s); },
        "SELECT s.StateID FROM StateID AS s INNER JOIN COMPANY AS c ON c.Comp_ID = s.Comp_ID WHERE "
        "c.COMPANYID = ? AND s.State = 'IL'",
        u"IL-9999"_s, { u"2|77630.00"_s, u"2|3000.00"_s }, u"Change the state ID number for IL from "_s },
};

void PrintTo(const HeldReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldRead : public W3FollowsItsW2s,
                 public ::testing::WithParamInterface<std::tuple<HeldReadCase, Payer>> { };

// Another program's plain read held past the lock wait across the click: refused in the lock's words,
// nothing of the change or of either W-3 row kept, the connection left outside any transaction. Once
// the reader lets go the same click stores the change and both rows, as a second connection reads them.
TEST_P(HeldRead, RefusesInTheLocksWordsThenTheNextClickStoresIt)
{
    const auto& [c, payer] = GetParam();
    QPushButton* save = c.typed(*this, payer);
    ASSERT_TRUE(save);
    const QStringList tables { u"W2"_s, u"W3"_s, u"StateID"_s };
    QList<TableSnapshot> before;
    for (const QString& table : tables)
        before << TableSnapshot::take(*dbObj().GetDBHandle(), table);
    {
        OtherProgram other(path);
        other.read();
        other.holdPastTheWait();
        if (!c.question.isEmpty())
            prompts.expectMsgBox(c.question, vbYes);
        prompts.expectMsgBox(u"Another program holds the database %1 locked"_s.arg(
                                 QDir::toNativeSeparators(dbObj().GetDBName())),
            vbOK);
        click(save);
        prompts.verify();
        EXPECT_GE(other.waits, 1);
        other.release();
    }
    ASSERT_FALSE(prompts.records().isEmpty());
    EXPECT_TRUE(prompts.records().last().text.endsWith(u" Nothing was saved."_s))
        << prompts.records().last().text.toStdString();
    EXPECT_FALSE(dbObj().GetDBHandle()->inTransaction());
    for (qsizetype i = 0; i < tables.size(); ++i)
        EXPECT_TRUE(sameRows(before[i], TableSnapshot::take(*dbObj().GetDBHandle(), tables[i])))
            << tables[i].toStdString();

    if (!c.question.isEmpty())
        prompts.expectMsgBox(c.question, vbYes);
    click(save);
    prompts.verify();
    EXPECT_FALSE(dbObj().GetDBHandle()->inTransaction());
    EXPECT_EQ(readElsewhere(path, c.storedSql, { payer.id }), c.stored);
    // Both W-3 rows as the program's own connection reads them, which the W-2s left give (below).
    const char* w3Row
        = "SELECT COALESCE(TOT_FORMS, '') || '|' || COALESCE(WAGES, '') || '|' || "
          "COALESCE(STATE_1, '') || '|' || COALESCE(STATE_LN1, '') || '|' || "
          "COALESCE(STATEWAGE, '') || '|' || COALESCE(STATETAX, '') FROM W3 WHERE COMPFEDID = ? "
          "AND FILING = ?";
    for (const QString& filing : { u"P"_s, u"E"_s })
        EXPECT_EQ(readElsewhere(path, w3Row, { payer.id, filing }),
            rowsOf(*dbObj().GetDBHandle(), QString::fromLatin1(w3Row), { payer.id, filing }).value(0))
            << filing.toStdString();
    // Found first, then closed: a click lets windows go, and a list of them taken before would name
    // some that are gone.
    QList<QPointer<frmStateID>> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* sid = qobject_cast<frmStateID*>(top); sid && sid->isVisible())
            shown << sid;
    for (const QPointer<frmStateID>& sid : shown)
        if (sid)
            click(sid->cmdClose);
    closeAll();
    expectW3sOfTheFormsLeft(payer, c.figures);
}

INSTANTIATE_TEST_SUITE_P(Clicks, HeldRead,
    ::testing::Combine(::testing::ValuesIn(heldReadCases), ::testing::Values(oneState, twoStates)),
    [](const auto& info) { return caseName(std::get<0>(info.param).name, std::get<1>(info.param)); });

} // namespace
