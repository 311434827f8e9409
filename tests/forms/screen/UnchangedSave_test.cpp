// A stored form opened from the tax form list window and saved with nothing typed writes back what
// every table already holds, for every form type; and a state line whose state the user changes
// takes the payer's number for the new state, never the old state's. A recipient reads the same
// whichever window saved him last: edited on a form screen and then saved in the recipient window with
// nothing typed (or the other way round) nothing changes, and print and e-file name him once.
#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/SharedState.h"
#include "common/morvconst.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"
#include "forms/rules/FormRulesTable.h"
#include "forms/w2c/modW2C.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"
#include "platform/ui/TypedLimit.h"
#include "printing/modPrintStaging.h"
#include "recipients/ui/frmEmployees.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"

#include "OneRecipientList.h"
#include "RecipientWindow.h"

#include "support/DatabaseTest.h"
#include "support/ImportWorkbook.h"
#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <map>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;
namespace FR = vexa::forms::FormRecords;

namespace {

// A table's rows by rowid, each column's value as text ("<null>" for NULL).
struct Columns {
    QStringList names;
    std::map<qint64, QStringList> rows;
};

class UnchangedSave : public OneRecipientList {
protected:
    // One payer with one recipient who has one form of every type, each saved by the program; then
    // the recipient's details as the saves of his forms leave them (a suffix and a second name line
    // among them), the payer's state numbers and the payer's W-3.
    void store() override
    {
        exec(u"INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, Address1, Address2, Telephone, "
             "City, State, Zip, CountryCode) VALUES (1, ?, '', ?, 'Keystone Holdings', '12 Mill Rd', "
             "'Suite 4', '(312) 555-0100', 'Chicago', 'IL', '60601', '')"_s,
            { ein, payerName });
        for (const auto& [state, number] : { std::pair { u"IL"_s, u"IL-1001"_s }, { u"WI"_s, u"WI-2002"_s } })
            exec(u"INSERT INTO StateID (Comp_ID, CompName, State, StateID) VALUES (?, ?, ?, ?)"_s,
                { ein, payerName, state, number });
        PersonRow person = recipient();
        person.middleName = u"Q"_s;
        person.lastName = u"O'Hollister"_s;
        person.suffix = u"JR"_s;
        person.name2 = u"Keep Trust"_s;
        person.address2 = u"Apt 2"_s;
        ASSERT_EQ(insertPerson(person), PersonStatus::Inserted);

        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            FR::SaveRequest r;
            r.mode = FR::SaveRequest::FurtherForm;
            r.values.key.companyId = 1;
            r.values.key.persId = 1;
            const std::pair<QString, QString> shown[] = { { p.payer.federalId, ein },
                { p.payer.name, payerName }, { p.payer.name2, u"Keystone Holdings"_s },
                { p.payer.address1, u"12 Mill Rd"_s }, { p.payer.address2, u"Suite 4"_s },
                { p.payer.cityLine, u"Chicago, IL 60601"_s }, { p.payer.phone, u"(312) 555-0100"_s },
                { p.tinColumn, tin }, { p.firstName, u"Nora"_s }, { p.middleName, u"Q"_s },
                { p.lastName, u"O'Hollister"_s }, { p.suffix, u"JR"_s }, { p.name2, u"Keep Trust"_s },
                { p.cityLine, u"Springfield, IL 62701"_s } };
            for (const auto& [column, text] : shown)
                r.values.set(column, text);
            if (p.address.size() == 2) {
                r.values.set(p.address[0], u"40 Elm St"_s);
                r.values.set(p.address[1], u"Apt 2"_s);
            } else if (!p.address.isEmpty()) {
                r.values.set(p.address.first(), u"40 Elm St Apt 2"_s);
            }
            for (const QString& column : form->boxColumns(CountsForAmount))
                if (form->findBox(column)->kind == BoxKind::Amount) {
                    r.values.set(column, u"1500.00"_s);
                    break;
                }
            for (const DateBox& date : form->dates)
                r.values.set(date.column, u"01/02/2013"_s);
            for (const RequiredText& needed : form->requiredTexts)
                r.values.set(needed.columns.value(0), u"Lathe"_s);
            for (const RequiredBox& needed : form->requiredBoxes)
                r.values.set(needed.column, u"100"_s);
            // Someone else the form names has his boxes, empty.
            for (const ThirdPartyColumns& t : p.thirdParties)
                for (const QString& c : { t.tin, t.name, t.name2, t.address, t.city, t.state, t.zip })
                    r.values.set(c, QString());
            // A distribution has its code and its taxable amount.
            if (form->findBox(u"TXT7"_s)) {
                r.values.set(u"TXT7"_s, u"7"_s);
                r.values.set(u"TXT2a"_s, u"1500.00"_s);
            }
            if (!form->stateLines.empty()) {
                r.values.set(form->stateLines.front().state, u"IL"_s);
                r.values.set(form->stateLines.front().stateId, u"IL-1001"_s);
            }
            // A correction names the year it corrects, and is saved as completed.
            if (form->findBox(u"YR_CORR"_s))
                r.values.set(u"YR_CORR"_s, u"2012"_s);
            const auto save = [&] {
                return form->savesOwnRowOnly ? vexa::forms::w2c::save(r, true)
                                             : FR::save(*form, r, rulesFor(*form));
            };
            FR::SaveResult saved = save();
            if (saved.outcome == FR::SaveOutcome::NoAmount) {
                // A form that wants its amounts together has them all.
                for (const Box& box : form->boxes)
                    if (box.kind == BoxKind::Amount)
                        r.values.set(box.column, u"1500.00"_s);
                saved = save();
            }
            ASSERT_EQ(saved.outcome, FR::SaveOutcome::Saved)
                << (saved.refusal ? saved.refusal->message.toStdString() : std::string());
        }

        // The bare last name in every table, as every save writes it; the second name line wherever a
        // table has one.
        for (const FormDescriptor* form : recipientForms()) {
            const PartyColumns& p = form->party;
            if (!form->receivesPropagation)
                continue;
            exec(
                u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form->table, p.lastName),
                { u"O\"Hollister"_s });
            if (!p.name2.isEmpty())
                exec(u"UPDATE [%1] SET [%2] = 'Keep Trust' WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                    form->table, p.name2));
        }
        exec(u"UPDATE PERSON SET LNAME = 'O\"Hollister', SUFFIX = 'JR', NAME2 = 'Keep Trust', NAMELIST = ? "
             "WHERE COMPANYID = 1 AND PERSID = 1"_s,
            { nameList(tin, u"Nora"_s, u"O'Hollister"_s, u"Q"_s, u"Keep Trust"_s) });
        ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
        for (const FormDescriptor* form : recipientForms()) {
            if (mod1096::formOf1096(form->key)) {
                ASSERT_NE(mod1096::BuildTemp1096(1, form->key), mod1096::StoreResult::Failed);
            }
        }
    }

    // The tables a save may reach: the payer, the recipients, the payer's state numbers, the account
    // numbers, and every form and transmittal table.
    static QStringList watchedTables()
    {
        QStringList tables { u"PERSON"_s, u"COMPANY"_s, u"StateID"_s, u"ControlID"_s };
        for (const FormDescriptor& form : allForms())
            if (!form.table.isEmpty() && !tables.contains(form.table))
                tables << form.table;
        return tables;
    }

    Columns read(const QString& table)
    {
        Columns c;
        auto rs = handle().OpenRecordset(
            u"SELECT rowid, * FROM [%1] ORDER BY rowid"_s.arg(table), vexa::db::dbOpenSnapshot);
        for (int i = 1; i < rs->FieldCount(); ++i)
            c.names << rs->Fields(i).Name();
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int i = 1; i < rs->FieldCount(); ++i)
                row << (rs->value(i).isNull() ? u"<null>"_s : rs->value(i).toString());
            c.rows[rs->value(0).toLongLong()] = row;
        }
        return c;
    }

    std::map<QString, Columns> readAll()
    {
        std::map<QString, Columns> all;
        for (const QString& table : watchedTables())
            all[table] = read(table);
        return all;
    }

    // What changed since `before` in columns `allowed` does not excuse: one line per table and column,
    // and one per row removed or added.
    template <class Allowed>
    QStringList changesSince(const std::map<QString, Columns>& before, Allowed&& allowed)
    {
        QStringList out;
        for (const auto& [table, old] : before) {
            const Columns now = read(table);
            for (const auto& [rowid, row] : old.rows) {
                const auto it = now.rows.find(rowid);
                if (it == now.rows.end()) {
                    out << u"%1: row %2 removed"_s.arg(table).arg(rowid);
                    continue;
                }
                for (qsizetype i = 0; i < row.size(); ++i)
                    if (row[i] != it->second.value(i) && !allowed(table, old.names[i]))
                        out << u"%1.%2: \"%3\" became \"%4\""_s.arg(
                            table, old.names[i], row[i], it->second[i]);
            }
            for (const auto& [rowid, row] : now.rows)
                if (!old.rows.contains(rowid))
                    out << u"%1: row %2 added"_s.arg(table).arg(rowid);
        }
        return out;
    }

    // What the save of `form` changed beyond its finished mark, PRINTED, the recipient's switch of
    // the type and the list's account number: one line per table and column.
    QStringList changes(const FormDescriptor& form, const std::map<QString, Columns>& before)
    {
        return changesSince(before, [&](const QString& table, const QString& column) {
            const auto is
                = [&](const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; };
            if (table == form.table)
                return is(form.party.finished) || is(u"PRINTED"_s);
            return table == u"PERSON" && (is(form.switchColumn) || is(u"CONTROLID"_s));
        });
    }

    // Tax Forms > the form type, the payer chosen and the recipient's finished form clicked.
    EntryScreen* openStored(const FormDescriptor& form)
    {
        openForm(form.key);
        const int payer = list->cboCompany->findText(payerName, Qt::MatchContains);
        input::pick(list->cboCompany, payer);
        input::clickLine(list->lstFinishedW2, u"Hollister"_s);
        QWidget* screen = Forms::loaded(form.windowName);
        // The user turns to the screen: its window is the active one.
        if (screen)
            shell.showWindow(screen);
        return dynamic_cast<EntryScreen*>(screen);
    }
    QLineEdit* boxOf(const FormDescriptor& form, const QString& control)
    {
        QWidget* screen = Forms::loaded(form.windowName);
        return screen ? screen->findChild<QLineEdit*>(control) : nullptr;
    }
    // Replaces what the box holds as a user does: the text selected by the keyboard, the keys, Tab.
    static void retype(QLineEdit* box, const QString& keys)
    {
        input::enter(box);
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        input::keys(keys);
        input::tab();
        QCoreApplication::processEvents();
    }

    // What changed since `before` in any table but the work column PERSON.CONTROLID, which the
    // recipient window's look-up list empties.
    QStringList changesBesidesLookup(const std::map<QString, Columns>& before)
    {
        return changesSince(before, [](const QString& table, const QString& column) {
            return table == u"PERSON" && column.compare(u"CONTROLID"_s, Qt::CaseInsensitive) == 0;
        });
    }

    // The first of the named boxes the form's window has.
    QLineEdit* firstBox(const FormDescriptor& form, std::initializer_list<const char16_t*> controls)
    {
        for (const char16_t* c : controls)
            if (QLineEdit* box = boxOf(form, QString::fromUtf16(c)))
                return box;
        return nullptr;
    }
    // Replaces what the box holds as a user does: all of it selected by the keyboard, deleted, the keys
    // typed, Tab.
    static void replace(QLineEdit* box, const QString& keys)
    {
        ASSERT_TRUE(box);
        input::enter(box);
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        input::keys(keys);
        input::tab();
        QCoreApplication::processEvents();
    }

    // Tax Forms > the form type, the payer chosen and the recipient's finished form clicked, its list
    // line found by the recipient's last name.
    EntryScreen* openStoredOf(const FormDescriptor& form, const QString& lastName)
    {
        // Opening the recipient window closes the list window, as the main window's menu does.
        if (!list)
            loadList();
        if (!list)
            return nullptr;
        openForm(form.key);
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
        input::clickLine(list->lstFinishedW2, lastName);
        QWidget* screen = Forms::loaded(form.windowName);
        if (screen)
            shell.showWindow(screen);
        return dynamic_cast<EntryScreen*>(screen);
    }
    // The text of the recipient's list lines to click: his last name, from after an apostrophe on.
    QString listedName()
    {
        const QString last
            = value(u"SELECT LNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s).toString();
        return last.mid(last.lastIndexOf(u'"') + 1);
    }
    void saveShown(const FormDescriptor& form)
    {
        sharedState().FormSaved = false;
        if (form.savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
    }

    // Employees/Payees: the payer chosen and the recipient picked from the look-up list.
    frmEmployees* openRecipient() { return vexa::test::openRecipientWindow(shell); }
    void closeRecipient(frmEmployees* w)
    {
        input::click(w->cmdClose);
        input::settle();
    }
    // The recipient window opened on him, saved with nothing typed and closed changes no table (its
    // look-up list aside).
    void expectARecipientSaveChangesNothing()
    {
        const auto before = readAll();
        frmEmployees* w = openRecipient();
        ASSERT_TRUE(w);
        input::click(w->cmdSave);
        closeRecipient(w);
        const QStringList changed = changesBesidesLookup(before);
        EXPECT_TRUE(changed.isEmpty()) << "the recipient window changed:\n"
                                       << changed.join(u'\n').toStdString();
    }

    // Every form table that takes his record (the corrected wage statement's apart) holds `line` as his
    // city line.
    void expectCityLineOnHisForms(const QString& line)
    {
        for (const FormDescriptor* form : recipientForms()) {
            if (form->savesOwnRowOnly)
                continue;
            EXPECT_EQ(rowsOf(handle(),
                          u"SELECT DISTINCT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                              form->party.cityLine, form->table)),
                QStringList { line })
                << form->key.toStdString();
        }
    }

    // The print table's column that `column` of the form is copied into.
    static QString printColumnOf(const FormDescriptor& form, const QString& column)
    {
        for (const auto& [printColumn, from] : form.print.renamed)
            if (from.compare(column, Qt::CaseInsensitive) == 0)
                return printColumn;
        return column;
    }

    // His form of `form` under payer 1, staged for print alone.
    void stageHisPrint(const FormDescriptor& form)
    {
        exec(u"DELETE FROM [%1]"_s.arg(form.printTable));
        const QString clientId
            = value(u"SELECT ID_CLIENT FROM [%1] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form.table))
                  .toString();
        ASSERT_EQ(modPrintStaging::StagePrint(form, u"1"_s, { { u"1"_s, clientId } }),
            modPrintStaging::Status::Done);
    }

    // The recipient's print copy and e-file row of every form type (the corrected wage statement
    // apart) name him once: the bare last name, then the suffix, or nothing after the last name.
    void expectNamedOnce(const QString& suffix)
    {
        const QString last = u"O'Hollister"_s;
        const QString tail = suffix.isEmpty() ? last : last + u' ' + suffix;
        for (const FormDescriptor* form : recipientForms()) {
            if (!form->receivesPropagation || form->printTable.isEmpty())
                continue;
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            const auto printed = [&](const QString& column) { return printColumnOf(*form, column); };
            ASSERT_NO_FATAL_FAILURE(stageHisPrint(*form));
            QStringList parts {
                value(u"SELECT [%1] FROM [%2]"_s.arg(printed(p.lastName), form->printTable)).toString()
            };
            if (!p.suffix.isEmpty())
                parts
                    << value(u"SELECT [%1] FROM [%2]"_s.arg(printed(p.suffix), form->printTable)).toString();
            EXPECT_EQ(modEfile::joinedParts(parts), tail) << "print copy";
            exec(u"DELETE FROM [%1]"_s.arg(form->printTable));
        }
        for (const QString& key : modEfile::exportKeys()) {
            SCOPED_TRACE(key.toStdString());
            const modEfile::ExportPlan& plan = *modEfile::exportPlan(key);
            const PartyColumns& p = plan.form->party;
            auto rs = handle().OpenRecordset(modEfile::stagingSql(plan), vexa::db::dbOpenSnapshot, { 1 });
            ASSERT_FALSE(rs->Eof());
            const modEfile::ExportRow row = modEfile::stageRecord(
                plan, [&](const QString& column) { return rs->Fields(column).Value(); });
            // The export columns that carry the last name or the suffix, in their order.
            QStringList named;
            for (size_t i = 0; i < plan.sources.size(); ++i)
                for (const QString& part : plan.sources[i].parts)
                    if (plan.sources[i].kind != modEfile::Source::Kind::Fixed
                        && (part.compare(p.lastName, Qt::CaseInsensitive) == 0
                            || part.compare(p.suffix, Qt::CaseInsensitive) == 0)) {
                        named << row.values.value(qsizetype(i));
                        break;
                    }
            const QString name = modEfile::joinedParts(named);
            EXPECT_TRUE(name.endsWith(tail, Qt::CaseInsensitive)) << name.toStdString();
            EXPECT_EQ(name.count(u"Hollister"_s, Qt::CaseInsensitive), 1) << name.toStdString();
        }
    }

    // A workbook of one row of the recipient's TIN for `form`, each cell only where its sheet has the
    // column, imported for the payer in `mode` as the import window runs it.
    vexa::forms::ImportResult importRow(const FormDescriptor& form, QList<std::pair<QString, QVariant>> cells,
        vexa::forms::ImportMode mode, const QString& rowTin = tin)
    {
        for (const vexa::wb::layouts::ImportColumn& c : form.appendGroup.columns)
            if (c.kind == vexa::wb::layouts::Kind::Tin)
                cells.prepend({ QString::fromUtf8(c.name), rowTin });
        cells.removeIf([&](const auto& cell) {
            return std::none_of(form.appendGroup.columns.begin(), form.appendGroup.columns.end(),
                [&](const auto& c) { return cell.first == QString::fromUtf8(c.name); });
        });
        const QString workbook = filePath(form.key + u".xlsx"_s);
        writeImportWorkbook(workbook, form, { cells });
        vexa::forms::ImportContext c;
        c.companyId = 1;
        c.payer = { ein, payerName, u"Keystone Holdings"_s, u"12 Mill Rd"_s, u"Suite 4"_s,
            u"Chicago, IL 60601"_s, u"(312) 555-0100"_s };
        c.mode = mode;
        c.path = workbook;
        c.rowCount = 1;
        if (!form.appendRules.yearColumn.isEmpty())
            c.correctionYear = u"2012"_s;
        const vexa::import::ImportEntry e
            = *vexa::import::importEntry(QString::fromUtf8(form.appendGroup.entry));
        vexa::forms::ImportResult result = vexa::import::ImportTaxWorkbook(e, c);
        return result.done() ? vexa::import::AppendImportedTaxFile(e, c) : result;
    }
    // A workbook column of the form's recipient, where its sheet has one (else an empty name).
    static bool sheetHas(const FormDescriptor& form, const QString& column)
    {
        return std::any_of(form.appendGroup.columns.begin(), form.appendGroup.columns.end(),
            [&](const auto& c) { return column == QString::fromUtf8(c.name); });
    }

    // A workbook row of the recipient under his name in other letters, with his new address and name
    // parts: he stays one record. PERSON and every form table but the corrected wage statement's take
    // the row's parts (his own where the sheet has no column for one), and each of his forms saved with
    // nothing typed then changes nothing.
    void expectImportedRecordEverywhere(const FormDescriptor& imported)
    {
        const vexa::forms::StagedRecipientColumns& rc = imported.appendRules.recipient;
        const QString amount = imported.key == u"W2"_s ? u"BOX1"_s : u"BOX7"_s;
        const auto w2c = read(u"W2C"_s);
        const vexa::forms::ImportResult result = importRow(imported,
            { { rc.firstName, u"NORA"_s }, { rc.lastName, u"o'hollister"_s }, { rc.middleName, u"Z"_s },
                { rc.suffix, u"SR"_s }, { rc.name2, u"New Trust"_s }, { rc.address1, u"8 Moved Ave"_s },
                { rc.address2, u"Unit 3"_s }, { rc.city, u"Ames"_s }, { rc.state, u"IA"_s },
                { rc.zip, u"50010"_s }, { amount, 100.0 } },
            vexa::forms::ImportMode::Add);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        const QString suffix = sheetHas(imported, rc.suffix) ? u"SR"_s : u"JR"_s;
        const QString name2 = sheetHas(imported, rc.name2) ? u"New Trust"_s : u"Keep Trust"_s;
        EXPECT_EQ(rowsOf(handle(),
                      u"SELECT FNAME, LNAME, MNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                      "NAMELIST FROM PERSON WHERE COMPANYID = 1"_s),
            QStringList { u"Nora|O\"Hollister|Z|%1|%2|8 Moved Ave|Unit 3|Ames|IA|50010|"_s.arg(suffix, name2)
                + nameList(tin, u"Nora"_s, u"O\"Hollister"_s, u"Z"_s, name2) });
        for (const FormDescriptor* form : recipientForms()) {
            if (form->savesOwnRowOnly)
                continue;
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            QStringList columns { p.firstName, p.lastName, p.middleName, p.cityLine };
            QString expected = u"Nora|O\"Hollister|Z|Ames, IA 50010"_s;
            for (const auto& [column, text] :
                { std::pair { p.suffix, suffix }, std::pair { p.name2, name2 } })
                if (!column.isEmpty()) {
                    columns << column;
                    expected += u'|' + text;
                }
            columns << p.address;
            expected += p.address.size() == 2 ? u"|8 Moved Ave|Unit 3"_s : u"|8 Moved Ave Unit 3"_s;
            for (const QString& row : rowsOf(handle(),
                     u"SELECT %1 FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                         u"["_s + columns.join(u"], ["_s) + u']', form->table)))
                EXPECT_EQ(row, expected);
        }
        // The corrected wage statement keeps its own row, as its save does.
        EXPECT_EQ(read(u"W2C"_s).rows, w2c.rows);
        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString());
            const auto before = readAll();
            ASSERT_TRUE(openStored(*form));
            ASSERT_NO_FATAL_FAILURE(saveShown(*form));
            const QStringList changed = changes(*form, before);
            EXPECT_TRUE(changed.isEmpty()) << form->key.toStdString() << " changed:\n"
                                           << changed.join(u'\n').toStdString();
        }
    }

    // The recipient as every form table but the corrected wage statement's holds him: his middle
    // initial, suffix, street (one line or two) and city line.
    void expectRecordEverywhere(const QString& middle, const QString& suffix, const QString& street1,
        const QString& street2, const QString& cityLine)
    {
        for (const FormDescriptor* form : recipientForms()) {
            if (!form->receivesPropagation)
                continue;
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            QStringList columns { p.middleName, p.cityLine };
            QString expected = middle + u'|' + cityLine;
            if (!p.suffix.isEmpty()) {
                columns << p.suffix;
                expected += u'|' + suffix;
            }
            columns << p.address;
            expected += p.address.size() == 2 ? u'|' + street1 + u'|' + street2
                                              : u'|' + (street1 + u' ' + street2).trimmed();
            EXPECT_EQ(rowsOf(handle(),
                          u"SELECT DISTINCT %1 FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                              u"["_s + columns.join(u"], ["_s) + u']', form->table)),
                QStringList { expected });
        }
    }

    // His 1099-MISC and his W-2 saved with nothing typed, then the recipient window, change no table.
    void expectNothingTypedChangesNothing()
    {
        for (const QString& key : { u"1099MISC"_s, u"W2"_s }) {
            const FormDescriptor& form = *findForm(key);
            SCOPED_TRACE(key.toStdString());
            const auto before = readAll();
            ASSERT_TRUE(openStoredOf(form, listedName()));
            ASSERT_NO_FATAL_FAILURE(saveShown(form));
            const QStringList changed = changes(form, before);
            EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
    }

    // Every print copy (the corrected wage statement's apart) and e-file row addresses him alike: his
    // street and city line as the forms keep them, the e-file completed from his record.
    void expectAddressedAlike(const QString& street, const QString& cityLine, const QString& city,
        const QString& state, const QString& zip)
    {
        for (const FormDescriptor* form : recipientForms()) {
            if (!form->receivesPropagation || form->printTable.isEmpty())
                continue;
            SCOPED_TRACE(form->key.toStdString());
            const PartyColumns& p = form->party;
            const auto printed = [&](const QString& column) { return printColumnOf(*form, column); };
            ASSERT_NO_FATAL_FAILURE(stageHisPrint(*form));
            QStringList lines;
            for (const QString& column : p.address)
                lines << value(u"SELECT [%1] FROM [%2]"_s.arg(printed(column), form->printTable)).toString();
            EXPECT_EQ(modEfile::joinedParts(lines), street);
            EXPECT_EQ(value(u"SELECT [%1] FROM [%2]"_s.arg(printed(p.cityLine), form->printTable)).toString(),
                cityLine);
            exec(u"DELETE FROM [%1]"_s.arg(form->printTable));
        }
        for (const QString& key : modEfile::exportKeys()) {
            SCOPED_TRACE(key.toStdString());
            const modEfile::ExportPlan& plan = *modEfile::exportPlan(key);
            auto rs = handle().OpenRecordset(modEfile::stagingSql(plan), vexa::db::dbOpenSnapshot, { 1 });
            ASSERT_FALSE(rs->Eof());
            const modEfile::ExportRow row = modEfile::stageRecord(
                plan, [&](const QString& column) { return rs->Fields(column).Value(); });
            EXPECT_EQ(
                modEfile::joinedParts({ row.value(u"RADDRESS1"_s), row.value(u"RADDRESS2"_s) }), street);
            EXPECT_EQ(QStringList({ row.value(u"RCITY"_s), row.value(u"RSTATE"_s), row.value(u"RZIP"_s) })
                          .join(u'|'),
                QStringList({ city, state, zip }).join(u'|'));
        }
    }
};

TEST_F(UnchangedSave, SavingAStoredFormWithNothingTypedChangesNoTable)
{
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        const auto before = readAll();
        EntryScreen* screen = openStored(*form);
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->shownTIN(), tin);
        sharedState().FormSaved = false;
        if (form->savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
        const QStringList changed = changes(*form, before);
        EXPECT_TRUE(changed.isEmpty()) << form->key.toStdString() << " changed:\n"
                                       << changed.join(u'\n').toStdString();
    }
}

// A box's length bounds what is typed or pasted into it, never what is stored: every text, amount and
// number box with a length, and the recipient's second name line, holding a value longer than the box
// (as an earlier version or another path stored it) is shown whole when its form opens, and saved back
// whole by its own screen and by the saves of the recipient's other forms, nothing typed.
TEST_F(UnchangedSave, AStoredValueLongerThanItsBoxSurvivesEverySave)
{
    // The stored value longer than the box: half again as long for a text, a digit more for a number.
    const auto longer = [](const Box& b) -> QString {
        const int length = b.maxLength;
        switch (b.kind) {
        case BoxKind::Text:
        case BoxKind::UpperText:
        case BoxKind::StateId: {
            QString text;
            for (int i = 0; text.size() < (length * 3 + 1) / 2; ++i)
                text += QChar(u'A' + i % 26);
            return text;
        }
        case BoxKind::WholeNumber:
            // Shares an earlier version took at twelve digits.
            return length + 1 <= 12 ? QString(length + 1, u'7') : QString();
        default:
            return {};
        }
    };
    QStringList tried;
    const QString previousSsn = u"INCOR_SSN"_s;
    const QString name2 = u"Second Line Trust Under Agreement Dated Jan 1 2013 Plus"_s; // 55
    for (const FormDescriptor* form : recipientForms()) {
        for (const Box& b : form->boxes) {
            // A TIN's length is its shape: the reader refuses another one (below), it is never cut.
            if (b.maxLength <= 0 || b.layout.width <= 0 || form->findCodeList(b.column)
                || b.column == previousSsn)
                continue;
            QString text = longer(b);
            // The one amount the form was saved with (more would meet the rules between amounts).
            if (b.kind == BoxKind::Amount && !tried.contains(form->key + u" amount"_s)
                && value(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                             b.column, form->table))
                        .toString()
                    == u"1500.00"_s) {
                text = QString(b.maxLength - 2, u'1') + u".00"_s;
                tried << form->key + u" amount"_s;
            }
            // A state's number where its line has its state (a half line is refused).
            if (b.kind == BoxKind::StateId
                && (form->stateLines.empty() || b.column != form->stateLines.front().stateId))
                text.clear();
            if (text.isEmpty())
                continue;
            exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form->table, b.column),
                { text });
            if (b.kind != BoxKind::Amount)
                tried << form->key + u' ' + b.column;
        }
        if (!form->party.name2.isEmpty() && form->receivesPropagation)
            exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                     form->table, form->party.name2),
                { name2 });
    }
    exec(u"UPDATE PERSON SET NAME2 = ?, NAMELIST = ? WHERE COMPANYID = 1 AND PERSID = 1"_s,
        { name2, nameList(tin, u"Nora"_s, u"O'Hollister"_s, u"Q"_s, name2) });
    // The transmittals total the amounts as stored.
    for (const FormDescriptor* form : recipientForms())
        if (mod1096::formOf1096(form->key)) {
            ASSERT_NE(mod1096::BuildTemp1096(1, form->key), mod1096::StoreResult::Failed);
        }
    ASSERT_NE(modW3::storeW3(1, modW3::FilingMethod::Paper), modW3::StoreResult::Failed);
    // The 1099-CAP's box 3 at the lengths an earlier version took, and the 1099-OID's box 6 at its
    // e-file width.
    EXPECT_TRUE(tried.contains(u"1099CAP BOX3"_s));
    EXPECT_TRUE(tried.contains(u"1099OID POSSESSION"_s));
    EXPECT_GT(tried.size(), 40) << tried.join(u", "_s).toStdString();

    for (const QString& shares : { u"1234567890"_s, u"123456789012"_s }) {
        exec(u"UPDATE [1099CAP] SET BOX3 = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s, { shares });
        const auto before = readAll();
        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString() + " " + shares.toStdString());
            ASSERT_TRUE(openStoredOf(*form, listedName()));
            // Shown whole.
            for (const Box& b : form->boxes) {
                QLineEdit* shown = boxOf(*form, b.control);
                if (!shown || !tried.contains(form->key + u' ' + b.column))
                    continue;
                const QString stored = value(
                    u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(b.column, form->table))
                                           .toString();
                EXPECT_EQ(shown->text(), stored) << b.column.toStdString();
            }
            if (QLineEdit* second = boxOf(*form, u"txtName2"_s); second && form->showsName2()) {
                EXPECT_EQ(second->text(), name2);
            }
            ASSERT_NO_FATAL_FAILURE(saveShown(*form));
            const QStringList changed = changesSince(
                before, [&](const QString& table, const QString& column) {
                    const auto is
                        = [&](const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; };
                    // Saved finished once more, and the recipient's switch of the type.
                    if (table == form->table)
                        return is(form->party.finished) || is(u"PRINTED"_s);
                    return table == u"PERSON" && (is(form->switchColumn) || is(u"CONTROLID"_s));
                });
            // The account numbers the list keeps are written anew by each save (their rows, not their text).
            const QStringList cut = changed.filter(QRegularExpression(u"^(?!ControlID: row )"_s));
            EXPECT_TRUE(cut.isEmpty()) << "changed:\n" << cut.join(u'\n').toStdString();
        }
    }

    // A TIN of another shape is shown whole and refused by its reader on Save, never cut.
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    exec(u"UPDATE W2C SET [%1] = '123-45-67890' WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(previousSsn));
    const auto before = readAll();
    ASSERT_TRUE(openStoredOf(w2c, listedName()));
    EXPECT_EQ(boxOf(w2c, w2c.findBox(previousSsn)->control)->text(), u"123-45-67890"_s);
    prompts.expectMsgBox(
        u"Box f, Employee's previously reported SSN, is not in proper format (###-##-####)."_s, vbOK);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    EXPECT_FALSE(sharedState().FormSaved);
    const QStringList changed = changesSince(before, [](const QString&, const QString&) { return false; });
    EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
}

// A text stored with a character no box takes now (an invisible one, from an earlier version or
// another tool) or with letters of another script is shown whole and saved back as it is, nothing
// typed: the boxes refuse such a character where it is typed, pasted or imported, and the e-file
// check names it, but an unchanged save keeps what the form holds.
TEST_F(UnchangedSave, AStoredInvisibleOrForeignCharacterSurvivesAnUnchangedSave)
{
    const QString held = u"ZO\u00CB\u00AD\u5C71\u0301\U000E0001"_s;
    QStringList tried;
    for (const FormDescriptor* form : recipientForms())
        for (const Box& b : form->boxes) {
            if ((b.kind != BoxKind::Text && b.kind != BoxKind::UpperText) || b.layout.width <= 0
                || form->findCodeList(b.column) || b.column == u"INCOR_SSN"_s)
                continue;
            exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(form->table, b.column),
                { held });
            tried << form->key + u' ' + b.column;
        }
    EXPECT_TRUE(tried.contains(u"1099INT POSSESSION"_s)) << tried.join(u", "_s).toStdString();
    const auto before = readAll();
    for (const FormDescriptor* form : recipientForms()) {
        SCOPED_TRACE(form->key.toStdString());
        ASSERT_TRUE(openStoredOf(*form, listedName()));
        for (const Box& b : form->boxes)
            if (QLineEdit* shown = boxOf(*form, b.control);
                shown && tried.contains(form->key + u' ' + b.column)) {
                EXPECT_EQ(shown->text(), held) << b.column.toStdString();
            }
        ASSERT_NO_FATAL_FAILURE(saveShown(*form));
        const QStringList changed = changesSince(before, [&](const QString& table, const QString& column) {
            const auto is
                = [&](const QString& name) { return column.compare(name, Qt::CaseInsensitive) == 0; };
            if (table == form->table)
                return is(form->party.finished) || is(u"PRINTED"_s);
            return table == u"PERSON" && (is(form->switchColumn) || is(u"CONTROLID"_s));
        });
        const QStringList kept = changed.filter(QRegularExpression(u"^(?!ControlID: row )"_s));
        EXPECT_TRUE(kept.isEmpty()) << "changed:\n" << kept.join(u'\n').toStdString();
    }
}

// Changed from one state to another, a line's number is the payer's for the new state, or none; a
// number typed once the state is there stays when the state box is left again.
TEST_F(UnchangedSave, AChangedStateTakesThePayersNumberForItOrNone)
{
    for (const FormDescriptor* form : recipientForms()) {
        if (form->stateLines.empty())
            continue;
        SCOPED_TRACE(form->key.toStdString());
        ASSERT_TRUE(openStored(*form));
        const StateLine& line = form->stateLines.front();
        QLineEdit* state = boxOf(*form, line.stateControl);
        QLineEdit* number = boxOf(*form, line.stateIdControl);
        ASSERT_TRUE(state && number);
        ASSERT_EQ(number->text(), u"IL-1001"_s);

        retype(state, u"WI"_s);
        EXPECT_EQ(state->text(), u"WI"_s);
        EXPECT_EQ(number->text(), u"WI-2002"_s);
        retype(state, u"NY"_s);
        EXPECT_EQ(number->text(), QString()) << "no number of another state";
        input::keys(u"NY-77"_s);
        retype(state, u"NY"_s);
        EXPECT_EQ(number->text(), u"NY-77"_s) << "the number typed stays";
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"NY-77"_s) << "the number typed stays";
        // Erased with keys, the number box holds nothing of the user's: leaving the state box fills it
        // for the same state and for another. The half line is told on the way, as each form tells it.
        ScriptedPrompts halfLine;
        ScopedPrompts told(halfLine);
        const auto emptyLine = [&] {
            input::enter(number);
            input::erase();
            input::tab();
            ASSERT_EQ(number->text(), QString());
        };
        emptyLine();
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"IL-1001"_s) << "an emptied box is filled";
        emptyLine();
        retype(state, u"WI"_s);
        EXPECT_EQ(number->text(), u"WI-2002"_s) << "an emptied box is filled for another state";
        retype(state, u"IL"_s);
        EXPECT_EQ(number->text(), u"IL-1001"_s);
    }
}

// Without a number for the new state the save refuses the line, and records no number for it.
TEST_F(UnchangedSave, ASavedLineNeverTakesAnotherStatesNumber)
{
    for (const QString& key : { u"1099R"_s, u"W2"_s }) {
        const FormDescriptor& form = *findForm(key);
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(openStored(form));
        const StateLine& line = form.stateLines.front();
        retype(boxOf(form, line.stateControl), u"NY"_s);
        const QString pair = key == u"W2"_s ? u"Both state code and state ID must be entered in Box 15."_s
                                            : u"For Box 13 both State Code and ID must be entered."_s;
        // Told once: as the click leaves the line, and not again by the save that click starts.
        prompts.expectMsgBox(pair, vbOK);
        const auto before = readAll();
        input::click(list->cmdSave);
        EXPECT_TRUE(changes(form, before).isEmpty());
        EXPECT_EQ(count(u"StateID"_s, u"State = 'NY'"_s), 0);
        retype(boxOf(form, line.stateIdControl), u"NY-5"_s);
    }
}

// A recipient's name, suffix, street and city line as one of the windows takes them: in the United
// States, in Canada and in another country; a last name with an apostrophe, one ending in a suffix
// word, and a two-line street longer than the first line's box when joined.
struct Moved {
    const char16_t* kind; // the recipient window's address kind
    const char16_t *last, *suffix, *street1, *street2;
    const char16_t *city, *region, *postal, *country; // region: the state, province or locale, as stored
    const char16_t* typedRegion = nullptr; // as typed or picked, where it differs from the stored one

    QString street() const
    {
        return (QString::fromUtf16(street1) + u' ' + QString::fromUtf16(street2)).trimmed();
    }
    QString shownRegion() const { return QString::fromUtf16(typedRegion ? typedRegion : region); }
    // The line as stored, or as typed.
    QString cityLine(bool typed = false) const
    {
        const QString c = QString::fromUtf16(city), r = typed ? shownRegion() : QString::fromUtf16(region),
                      z = QString::fromUtf16(postal);
        if (QStringView(kind) == u"USA")
            return c + u", "_s + r + u' ' + z;
        return c + u", "_s + r + u", "_s + z + u' ' + QString::fromUtf16(country);
    }
};
// A Canadian province is stored by its code whether its name is typed on a form or picked in the
// recipient window.
const Moved moves[] = {
    { u"USA", u"O'Brien", u"SR", u"77 Lake Shore Dr", u"", u"Peoria", u"IL", u"61602", u"" },
    { u"Canada", u"Dela JR", u"JR", u"1 Bay St", u"Unit 5", u"Toronto", u"ON", u"M5V 2T6", u"Canada",
        u"Ontario" },
    { u"Other", u"Quinn", u"", u"1200 Commonwealth Avenue Building", u"East Suite 400", u"Lyon", u"ARA",
        u"69002", u"France" },
};

TEST_F(UnchangedSave, AFormScreensEditIsWhatTheRecipientWindowSavesAgain)
{
    const std::vector<const FormDescriptor*> forms = recipientForms();
    for (size_t i = 0; i < forms.size(); ++i) {
        const FormDescriptor& form = *forms[i];
        const Moved& m = moves[i % std::size(moves)];
        SCOPED_TRACE(form.key.toStdString() + " " + QString::fromUtf16(m.kind).toStdString());
        const PartyColumns& p = form.party;
        // Each step starts where the one before left the recipient: at home, in Canada, in France, at
        // home again; the line typed alone moves him.
        ASSERT_TRUE(openStoredOf(form, listedName()));

        ASSERT_NO_FATAL_FAILURE(
            replace(firstBox(form, { u"txt_EE_LName", u"txtWinnerLast", u"txtLName", u"txtLast" }),
                QString::fromUtf16(m.last)));
        if (form.showsSuffix()) {
            ASSERT_NO_FATAL_FAILURE(replace(boxOf(form, u"txtSuffix"_s), QString::fromUtf16(m.suffix)));
        }
        if (p.address.size() == 2) {
            ASSERT_NO_FATAL_FAILURE(replace(
                firstBox(form, { u"txtEmp_Address1", u"txtEE_Address" }), QString::fromUtf16(m.street1)));
            ASSERT_NO_FATAL_FAILURE(replace(
                firstBox(form, { u"txtEmp_Address2", u"txtEE_Address2" }), QString::fromUtf16(m.street2)));
        } else {
            // A street longer than a box of one line takes is typed up to its length, and the key the
            // length stops is said.
            QLineEdit* street = firstBox(form, { u"txt_EE_Address", u"txtWinnerAddress" });
            if (street && m.street().size() > vexa::ui::typedLength(street))
                prompts.expectMsgBox(vexa::ui::tooLongMessage(street), vbOK);
            ASSERT_NO_FATAL_FAILURE(replace(street, m.street()));
            prompts.verify();
        }
        ASSERT_NO_FATAL_FAILURE(replace(
            firstBox(form, { u"txt_EE_CSZ", u"txtWinnerState_Zip", u"txtEmp_City", u"txtEE_State_Zip" }),
            m.cityLine(true)));
        ASSERT_NO_FATAL_FAILURE(saveShown(form));
        if (!form.savesOwnRowOnly) {
            // One address of one kind: where the line says he lives, and nothing of the other kind.
            const QString code = QStringView(m.kind) == u"USA" ? QString()
                : QStringView(m.kind) == u"Canada"             ? u"CA"_s
                                                               : u"FR"_s;
            const bool home = code.isEmpty();
            EXPECT_EQ(value(u"SELECT COUNTRYCODE || '|' || STATE || '|' || ZIP || '|' || PROVINCE || '|' || "
                            "POSTALCODE || '|' || CITY FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                          .toString(),
                QStringList({ code, home ? QString::fromUtf16(m.region) : QString(),
                                home ? QString::fromUtf16(m.postal) : QString(),
                                home ? QString() : QString::fromUtf16(m.region),
                                home ? QString() : QString::fromUtf16(m.postal), QString::fromUtf16(m.city) })
                    .join(u'|'));
        }

        ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
    }
}

TEST_F(UnchangedSave, ARecipientWindowEditIsWhatEveryFormSavesAgain)
{
    // Abroad first, then back to the United States.
    for (const Moved& m : { moves[1], moves[2], moves[0] }) {
        SCOPED_TRACE(QString::fromUtf16(m.kind).toStdString());
        frmEmployees* w = openRecipient();
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(replace(w->txtLName, QString::fromUtf16(m.last)));
        ASSERT_NO_FATAL_FAILURE(replace(w->txtSuffix, QString::fromUtf16(m.suffix)));
        ASSERT_NO_FATAL_FAILURE(replace(w->txtAddress1, QString::fromUtf16(m.street1)));
        ASSERT_NO_FATAL_FAILURE(replace(w->txtAddress2, QString::fromUtf16(m.street2)));
        input::pick(w->cboCountryList, w->cboCountryList->findText(QString::fromUtf16(m.kind)));
        ASSERT_NO_FATAL_FAILURE(replace(w->txtCity, QString::fromUtf16(m.city)));
        const QString region = QString::fromUtf16(m.region), postal = QString::fromUtf16(m.postal);
        if (QStringView(m.kind) == u"USA") {
            input::pick(w->cboState, w->cboState->findText(region, Qt::MatchStartsWith));
            ASSERT_NO_FATAL_FAILURE(replace(w->txtZip, postal));
        } else if (QStringView(m.kind) == u"Canada") {
            input::pick(w->cboProvince, w->cboProvince->findText(m.shownRegion()));
            ASSERT_NO_FATAL_FAILURE(replace(w->txtCanadaPostal, postal));
        } else {
            input::pick(
                w->cboCountry, w->cboCountry->findText(QString::fromUtf16(m.country), Qt::MatchContains));
            ASSERT_NO_FATAL_FAILURE(replace(w->txtLocale, region));
            ASSERT_NO_FATAL_FAILURE(replace(w->txtPostal, postal));
        }
        input::click(w->cmdSave);
        closeRecipient(w);
        EXPECT_EQ(value(u"SELECT R_CSZ FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(),
            morvconst::ApostropheToQuote(m.cityLine()));
        // The change of kind empties the other kind's parts at once, as a form's line does: the state
        // and ZIP code when he moves abroad, the province, postal code and country when he comes home.
        const bool home = QStringView(m.kind) == u"USA";
        EXPECT_EQ(value(u"SELECT COUNTRYCODE || '|' || STATE || '|' || ZIP || '|' || PROVINCE || '|' || "
                        "POSTALCODE || '|' || COUNTRYNAME FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                      .toString(),
            QStringList({ home                                     ? QString()
                                : QStringView(m.kind) == u"Canada" ? u"CA"_s
                                                                   : u"FR"_s,
                            home ? region : QString(), home ? postal : QString(), home ? QString() : region,
                            home ? QString() : postal, QString::fromUtf16(m.country) })
                .join(u'|'));

        for (const FormDescriptor* form : recipientForms()) {
            SCOPED_TRACE(form->key.toStdString());
            const auto before = readAll();
            ASSERT_TRUE(openStoredOf(*form, listedName()));
            ASSERT_NO_FATAL_FAILURE(saveShown(*form));
            const QStringList changed = changes(*form, before);
            EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
        }
    }
}

// After a wage statement's save, and after the suffix is changed or cleared on any screen that shows
// it, every print copy and e-file row names the recipient once, with the suffix last saved.
TEST_F(UnchangedSave, PrintAndEfileNameTheRecipientOnceWhicheverScreenSavedLast)
{
    const FormDescriptor& w2 = *findForm(u"W2"_s);
    ASSERT_TRUE(openStoredOf(w2, u"Hollister"_s));
    ASSERT_NO_FATAL_FAILURE(saveShown(w2));
    ASSERT_NO_FATAL_FAILURE(expectNamedOnce(u"JR"_s));

    int turn = 0;
    for (const FormDescriptor* form : recipientForms()) {
        if (!form->showsSuffix() || form->savesOwnRowOnly)
            continue;
        SCOPED_TRACE(form->key.toStdString());
        const QString suffix = turn++ % 2 == 0 ? u"SR"_s : QString();
        ASSERT_TRUE(openStoredOf(*form, u"Hollister"_s));
        ASSERT_NO_FATAL_FAILURE(replace(boxOf(*form, u"txtSuffix"_s), suffix));
        ASSERT_NO_FATAL_FAILURE(saveShown(*form));
        ASSERT_NO_FATAL_FAILURE(expectNamedOnce(suffix));
    }
    // The corrected wage statement keeps the name of its own save.
    EXPECT_EQ(value(u"SELECT EE_SUFFIX FROM W2C WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(), u"JR"_s);
}

// A workbook row of a recipient the payer has, under his name in other letters and with a new address,
// is his record on every form: the family's forms (one street line) and the wage statement (two).
TEST_F(UnchangedSave, AnImportOfTheRecipientIsWhatEveryFormSavesAgain)
{
    ASSERT_NO_FATAL_FAILURE(expectImportedRecordEverywhere(*findForm(u"1099MISC"_s)));
}

TEST_F(UnchangedSave, AWageStatementImportOfTheRecipientIsWhatEveryFormSavesAgain)
{
    ASSERT_NO_FATAL_FAILURE(expectImportedRecordEverywhere(*findForm(u"W2"_s)));
}

// A workbook row of the recipient at home or abroad, with or without a province or a postal code, gives
// every form the city line the recipient window composes from his record: the imported form's screen,
// the wage statement's and the recipient window then save with nothing typed and change no table.
TEST_F(UnchangedSave, AnImportedCityLineIsTheOneEveryWindowSavesAgain)
{
    const FormDescriptor& misc = *findForm(u"1099MISC"_s);
    const FormDescriptor& w2 = *findForm(u"W2"_s);
    const vexa::forms::StagedRecipientColumns& rc = misc.appendRules.recipient;
    const struct {
        QList<std::pair<QString, QVariant>> address;
        const char16_t* line;
    } cases[] = {
        { { { rc.city, u"Lyon"_s }, { rc.postalCode, u"69002"_s }, { rc.countryCode, u"FR"_s } },
            u"Lyon, , 69002 France" },
        { { { rc.city, u"Lyon"_s }, { rc.province, u"Rhone"_s }, { rc.countryCode, u"fr"_s } },
            u"Lyon, Rhone, France" },
        { { { rc.city, u"Toronto"_s }, { rc.province, u"ON"_s }, { rc.postalCode, u"M5V 2T6"_s },
              { rc.countryCode, u"CA"_s } },
            u"Toronto, ON, M5V 2T6 Canada" },
        // A province by its name is stored by its code, as the recipient window and a form's line store it.
        { { { rc.city, u"Laval"_s }, { rc.province, u"Quebec"_s }, { rc.postalCode, u"H7T 1A1"_s },
              { rc.countryCode, u"ca"_s } },
            u"Laval, QC, H7T 1A1 Canada" },
        { { { rc.city, u"Ames"_s }, { rc.state, u"IA"_s }, { rc.zip, u"50010"_s },
              { rc.countryCode, u"US"_s } },
            u"Ames, IA 50010" },
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        QList<std::pair<QString, QVariant>> cells { { rc.firstName, u"NORA"_s },
            { rc.lastName, u"o'hollister"_s }, { rc.address1, u"8 Moved Ave"_s }, { u"BOX7"_s, 100.0 } };
        const vexa::forms::ImportResult result
            = importRow(misc, cells + c.address, vexa::forms::ImportMode::Add);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        ASSERT_EQ(rowsOf(handle(), u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1"_s), QStringList {});
        expectCityLineOnHisForms(line);
        for (const FormDescriptor* form : { &misc, &w2 }) {
            const auto before = readAll();
            ASSERT_TRUE(openStoredOf(*form, listedName()));
            ASSERT_NO_FATAL_FAILURE(saveShown(*form));
            const QStringList changed = changes(*form, before);
            EXPECT_TRUE(changed.isEmpty()) << form->key.toStdString() << " changed:\n"
                                           << changed.join(u'\n').toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
    }
}

// A workbook row of the recipient's TIN under another first name is refused on every form type, in
// an Add and in an Overwrite, with the note two rows of one workbook get and the way out; no table
// changes.
TEST_F(UnchangedSave, AnImportOfTheRecipientsTinUnderAnotherNameIsRefused)
{
    for (const FormDescriptor& form : allForms()) {
        if (form.appendFormColumns.empty())
            continue;
        for (const vexa::forms::ImportMode mode :
            { vexa::forms::ImportMode::Add, vexa::forms::ImportMode::Overwrite }) {
            SCOPED_TRACE(
                form.key.toStdString() + (mode == vexa::forms::ImportMode::Add ? " add" : " overwrite"));
            const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
            const auto before = readAll();
            const vexa::forms::ImportResult result = importRow(form,
                { { rc.firstName, u"Norah"_s }, { rc.lastName, u"O'Hollister"_s },
                    { rc.address1, u"8 Moved Ave"_s }, { rc.city, u"Ames"_s }, { rc.state, u"IA"_s },
                    { rc.zip, u"50010"_s } },
                mode);
            ASSERT_TRUE(result.done()) << result.message.toStdString();
            EXPECT_EQ(
                rowsOf(handle(),
                    u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = ? AND SSN = ?"_s,
                    { form.appendRules.fileType(form.key), tin }),
                QStringList { u"Same %1 with different First and Last Name; change the name in the recipient "
                              "window first"_s.arg(form.appendRules.tin.word) });
            // With no row left to store, an Overwrite takes none of the payer's forms away either.
            const QStringList changed
                = changesSince(before, [](const QString&, const QString&) { return false; });
            EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
        }
    }
}

// A workbook row with part of an address (a city alone, a state and ZIP code alone, a second street
// line alone, a street and city without state and ZIP code, a foreign address without its country) is
// refused on every form type, in an Add and in an Overwrite, for the recipient the payer holds and for a
// new one, with a note naming the parts it lacks in the sheet's words: no table changes.
TEST_F(UnchangedSave, AnImportWithPartOfAnAddressIsRefused)
{
    const QString newTin = u"412-55-6702"_s;
    for (const FormDescriptor& form : allForms()) {
        if (form.appendFormColumns.empty())
            continue;
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        const auto heading = [&](const QString& column) {
            for (const vexa::wb::layouts::ImportColumn& c : form.appendGroup.columns)
                if (column == QString::fromUtf8(c.name))
                    return QString::fromUtf8(c.heading);
            return QString();
        };
        const auto missing = [&](std::initializer_list<QString> columns) {
            QStringList parts;
            for (const QString& c : columns)
                parts << heading(c);
            return u"Missing address part: "_s + parts.join(u", "_s);
        };
        const struct {
            QList<std::pair<QString, QVariant>> address;
            QString note;
        } cases[] = {
            { { { rc.city, u"Decatur"_s } }, missing({ rc.address1, rc.state, rc.zip }) },
            { { { rc.state, u"IL"_s }, { rc.zip, u"62521"_s } }, missing({ rc.address1, rc.city }) },
            { { { rc.address2, u"Apt 2"_s } }, missing({ rc.address1, rc.city, rc.state, rc.zip }) },
            { { { rc.address1, u"9 New St"_s }, { rc.city, u"Peoria"_s } }, missing({ rc.state, rc.zip }) },
            { { { rc.address1, u"9 Rue Neuve"_s }, { rc.city, u"Lyon"_s }, { rc.postalCode, u"69002"_s } },
                u"Foreign address without a country code: "_s + heading(rc.postalCode) },
        };
        for (const auto& c : cases) {
            // A form's sheet without the column of a case has no such case.
            if (std::any_of(c.address.begin(), c.address.end(),
                    [&](const auto& cell) { return !sheetHas(form, cell.first); }))
                continue;
            for (const bool held : { true, false })
                for (const vexa::forms::ImportMode mode :
                    { vexa::forms::ImportMode::Add, vexa::forms::ImportMode::Overwrite }) {
                    SCOPED_TRACE(form.key.toStdString() + (held ? " held " : " new ")
                        + (mode == vexa::forms::ImportMode::Add ? "add: " : "overwrite: ")
                        + c.note.toStdString());
                    const QString rowTin = held ? tin : newTin;
                    const QList<std::pair<QString, QVariant>> name = held
                        ? QList<std::pair<QString, QVariant>> { { rc.firstName, u"Nora"_s },
                              { rc.lastName, u"O'Hollister"_s } }
                        : QList<std::pair<QString, QVariant>> { { rc.firstName, u"Ada"_s },
                              { rc.lastName, u"Newman"_s } };
                    const auto before = readAll();
                    const vexa::forms::ImportResult result = importRow(form, name + c.address, mode, rowTin);
                    ASSERT_TRUE(result.done()) << result.message.toStdString();
                    EXPECT_TRUE(rowsOf(handle(),
                        u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = ? AND SSN = ?"_s,
                        { form.appendRules.fileType(form.key), rowTin })
                                    .contains(c.note));
                    const QStringList changed
                        = changesSince(before, [](const QString&, const QString&) { return false; });
                    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
                }
        }
    }
}

// A corrected wage statement of the recipient the payer holds, imported or added on its screen, is his
// record on every other form: PERSON and every other form table take its street, city line, middle
// initial and suffix, as a form's save propagates them, and it keeps its own row; his stored
// corrections keep the address they were saved with. His 1099-MISC, his W-2 and the recipient window
// then save with nothing typed and change no table, and print and e-file address him alike.
TEST_F(UnchangedSave, AWageCorrectionOfTheRecipientIsHisRecordOnEveryForm)
{
    const FormDescriptor& misc = *findForm(u"1099MISC"_s);
    const FormDescriptor& w2c = *findForm(u"W2C"_s);
    const vexa::forms::StagedRecipientColumns& mc = misc.appendRules.recipient;
    // Abroad first, by a workbook row of his 1099-MISC.
    vexa::forms::ImportResult result = importRow(misc,
        { { mc.firstName, u"Nora"_s }, { mc.lastName, u"O'Hollister"_s },
            { mc.address1, u"1 Gangnam-daero"_s }, { mc.city, u"Seoul"_s }, { mc.postalCode, u"04524"_s },
            { mc.countryCode, u"KS"_s }, { u"BOX7"_s, 100.0 } },
        vexa::forms::ImportMode::Add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectRecordEverywhere(
        u"Q"_s, u"JR"_s, u"1 Gangnam-daero"_s, QString(), u"Seoul, , 04524 Korea, South"_s));
    const auto storedCorrection = read(u"W2C"_s);

    // 1. A workbook row of his correction, home again, with a middle initial in small letters.
    const vexa::forms::StagedRecipientColumns& wc = w2c.appendRules.recipient;
    result = importRow(w2c,
        { { wc.firstName, u"NORA"_s }, { wc.lastName, u"o'hollister"_s }, { wc.middleName, u"l"_s },
            { wc.suffix, u"SR"_s }, { wc.address1, u"9 Corn Ave"_s }, { wc.city, u"Peoria"_s },
            { wc.state, u"IL"_s }, { wc.zip, u"61603"_s }, { u"CORR_BOX1"_s, 100.0 } },
        vexa::forms::ImportMode::Add);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    ASSERT_EQ(rowsOf(handle(), u"SELECT NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = 'W2C'"_s),
        QStringList {});
    EXPECT_EQ(rowsOf(handle(),
                  u"SELECT FNAME, MNAME, LNAME, SUFFIX, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, "
                  "POSTALCODE, COUNTRYCODE, NAMELIST FROM PERSON WHERE COMPANYID = 1"_s),
        QStringList { u"Nora|L|O\"Hollister|SR|9 Corn Ave||Peoria|IL|61603||||"_s
            + nameList(tin, u"Nora"_s, u"O\"Hollister"_s, u"L"_s, u"Keep Trust"_s) });
    ASSERT_NO_FATAL_FAILURE(
        expectRecordEverywhere(u"L"_s, u"SR"_s, u"9 Corn Ave"_s, QString(), u"Peoria, IL 61603"_s));
    // The stored correction keeps its row; the imported one carries the sheet's address.
    Columns corrections = read(u"W2C"_s);
    for (const auto& [rowid, row] : storedCorrection.rows)
        EXPECT_EQ(corrections.rows[rowid], row);
    EXPECT_EQ(rowsOf(handle(),
                  u"SELECT EE_MNAME, EE_SUFFIX, EE_ADDR1, EE_ADDR2, EE_CSZ FROM W2C WHERE COMPFEDID = 1 AND "
                  "PERSID = 1 AND ID_CLIENT = '2'"_s),
        QStringList { u"L|SR|9 Corn Ave||Peoria, IL 61603"_s });
    ASSERT_NO_FATAL_FAILURE(expectNothingTypedChangesNothing());
    ASSERT_NO_FATAL_FAILURE(
        expectAddressedAlike(u"9 Corn Ave"_s, u"Peoria, IL 61603"_s, u"Peoria"_s, u"IL"_s, u"61603"_s));

    // 2. A further correction of his added on its screen, with another street, city line and suffix.
    const auto w2cBefore = read(u"W2C"_s);
    ASSERT_TRUE(openStoredOf(w2c, listedName()));
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtEE_Address"_s), u"40 Oak Ln"_s));
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtEE_Address2"_s), u"Unit 7"_s));
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtEE_State_Zip"_s), u"Ames, IA 50010"_s));
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtMI"_s), u"m"_s));
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtSuffix"_s), u"III"_s));
    ASSERT_NO_FATAL_FAILURE(saveShown(w2c));
    EXPECT_EQ(rowsOf(handle(),
                  u"SELECT FNAME, MNAME, LNAME, SUFFIX, ADDRESS1, ADDRESS2, CITY, STATE, ZIP FROM PERSON "
                  "WHERE COMPANYID = 1"_s),
        QStringList { u"Nora|M|O\"Hollister|III|40 Oak Ln|Unit 7|Ames|IA|50010"_s });
    ASSERT_NO_FATAL_FAILURE(
        expectRecordEverywhere(u"M"_s, u"III"_s, u"40 Oak Ln"_s, u"Unit 7"_s, u"Ames, IA 50010"_s));
    corrections = read(u"W2C"_s);
    for (const auto& [rowid, row] : w2cBefore.rows)
        EXPECT_EQ(corrections.rows[rowid], row) << "a stored correction keeps its row";
    EXPECT_EQ(corrections.rows.size(), w2cBefore.rows.size() + 1);
    ASSERT_NO_FATAL_FAILURE(expectNothingTypedChangesNothing());
    ASSERT_NO_FATAL_FAILURE(
        expectAddressedAlike(u"40 Oak Ln Unit 7"_s, u"Ames, IA 50010"_s, u"Ames"_s, u"IA"_s, u"50010"_s));

    // 3. Added under another first name than he is kept by: refused, and no table changes.
    const auto before = readAll();
    ASSERT_TRUE(openStoredOf(w2c, listedName()));
    prompts.expectMsgBox(u"Would you like to create new"_s, vbYes);
    input::click(list->cmdNew);
    ASSERT_NO_FATAL_FAILURE(replace(boxOf(w2c, u"txtFirst"_s), u"Norah"_s));
    prompts.expectMsgBox(u"kept under another first or last name"_s, vbOK);
    sharedState().FormSaved = false;
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_FALSE(sharedState().FormSaved);
    const QStringList changed = changesBesidesLookup(before);
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

// The recipient's city line box of a form's screen.
QLineEdit* cityLineBox(QWidget* screen)
{
    for (const char16_t* c : { u"txt_EE_CSZ", u"txtWinnerState_Zip", u"txtEmp_City", u"txtEE_State_Zip" })
        if (auto* box = screen ? screen->findChild<QLineEdit*>(QString::fromUtf16(c)) : nullptr)
            return box;
    return nullptr;
}

// A line of neither shape is refused as the box is left, with a message that names the box and shows
// both shapes: the typing stays, the focus goes back to the box, and the Save that follows writes
// nothing. A US recipient's line without a country is no line abroad.
TEST_F(UnchangedSave, AMalformedCityLineIsRefusedWhereItIsTyped)
{
    const char16_t* const malformed[] = { u"Peoria IL 61603", u"Peoria,IL 61603", u"Peoria, IL, 61603",
        u"Peoria, IL", u"Peoria, XX 61603", u"Lyon, ARA, 69002" };
    for (const QString& key : { u"1099MISC"_s, u"W2"_s, u"W2G"_s }) {
        const FormDescriptor& form = *findForm(key);
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(openStoredOf(form, listedName()));
        QLineEdit* line = cityLineBox(Forms::loaded(form.windowName));
        ASSERT_TRUE(line);
        for (const char16_t* typed : malformed) {
            SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
            const auto before = readAll();
            prompts.expectMsgBox(u"city line as \"City, ST 12345\""_s, vbOK);
            ASSERT_NO_FATAL_FAILURE(replace(line, QString::fromUtf16(typed)));
            EXPECT_EQ(QApplication::focusWidget(), line);
            EXPECT_EQ(line->text(), QString::fromUtf16(typed));
            // The click leaves the box: told again, and once only, for the Save it starts.
            prompts.expectMsgBox(u"city line as \"City, ST 12345\""_s, vbOK);
            sharedState().FormSaved = false;
            input::click(list->cmdSave);
            prompts.verify();
            EXPECT_FALSE(sharedState().FormSaved);
            EXPECT_EQ(line->text(), QString::fromUtf16(typed));
            const QStringList changed = changesBesidesLookup(before);
            EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
        }
        // The line as it was, so that the next screen is reached without a word.
        ASSERT_NO_FATAL_FAILURE(replace(line, u"Springfield, IL 62701"_s));
    }
}

// A line typed for a recipient abroad: a country the list names otherwise ("South Korea", "England")
// is refused where it is typed, never taken into his postal code; a postal code alone keeps his
// country; a list name may follow an empty postal code; a state in small letters is his state. Each
// line taken is his record on every form, and the recipient window then saves with nothing typed and
// changes nothing.
TEST_F(UnchangedSave, ACityLineAbroadNamesItsCountryAsTheListDoes)
{
    const struct {
        const char16_t* typed;
        const char16_t* written; // nullptr: refused
        const char16_t* person; // COUNTRYCODE|STATE|ZIP|PROVINCE|POSTALCODE|CITY
    } steps[] = {
        { u"Toronto, ON, M5V 2T6 canada", u"Toronto, ON, M5V 2T6 Canada", u"CA|||ON|M5V 2T6|Toronto" },
        { u"London, , SW1A 1AA England", nullptr, nullptr },
        { u"Lyon, ARA, 69002 France", u"Lyon, ARA, 69002 France", u"FR|||ARA|69002|Lyon" },
        { u"Seoul, , 04524 South Korea", nullptr, nullptr },
        { u"Lyon, , 69002", u"Lyon, , 69002 France", u"FR||||69002|Lyon" },
        { u"Dublin, , Ireland", u"Dublin, , Ireland", u"EI|||||Dublin" },
        { u"Peoria, il 61602", u"Peoria, IL 61602", u"|IL|61602|||Peoria" },
    };
    for (const QString& key : { u"1099MISC"_s, u"W2"_s, u"W2G"_s }) {
        const FormDescriptor& form = *findForm(key);
        SCOPED_TRACE(key.toStdString());
        QString shown = u"Springfield, IL 62701"_s;
        for (const auto& step : steps) {
            const QString typed = QString::fromUtf16(step.typed);
            SCOPED_TRACE(typed.toStdString());
            ASSERT_TRUE(openStoredOf(form, listedName()));
            QLineEdit* line = cityLineBox(Forms::loaded(form.windowName));
            ASSERT_TRUE(line);
            ASSERT_EQ(line->text(), shown);
            if (!step.written) {
                const auto before = readAll();
                prompts.expectMsgBox(u"Name the country as the country list names it: \"Korea, South\", "
                                     "\"United Kingdom\"."_s,
                    vbOK);
                ASSERT_NO_FATAL_FAILURE(replace(line, typed));
                prompts.verify();
                EXPECT_EQ(line->text(), typed);
                EXPECT_EQ(QApplication::focusWidget(), line);
                // His line again, as shown: saved, it changes nothing.
                ASSERT_NO_FATAL_FAILURE(replace(line, shown));
                ASSERT_NO_FATAL_FAILURE(saveShown(form));
                const QStringList changed = changes(form, before);
                EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(replace(line, typed));
            EXPECT_EQ(line->text(), QString::fromUtf16(step.written));
            ASSERT_NO_FATAL_FAILURE(saveShown(form));
            shown = QString::fromUtf16(step.written);
            EXPECT_EQ(value(u"SELECT COUNTRYCODE || '|' || STATE || '|' || ZIP || '|' || PROVINCE || '|' || "
                            "POSTALCODE || '|' || CITY FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                          .toString(),
                QString::fromUtf16(step.person));
            expectCityLineOnHisForms(shown);
            ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
        }
        // Home again, as the next screen finds him.
        ASSERT_TRUE(openStoredOf(form, listedName()));
        ASSERT_NO_FATAL_FAILURE(
            replace(cityLineBox(Forms::loaded(form.windowName)), u"Springfield, IL 62701"_s));
        ASSERT_NO_FATAL_FAILURE(saveShown(form));
    }
}

// A Canadian province an earlier version stored by its name stays as stored through saves with
// nothing typed: the recipient window's, and a form's.
TEST_F(UnchangedSave, AProvinceStoredByItsNameStaysThroughSavesWithNothingTyped)
{
    const QString line = u"Toronto, Ontario, M5V 2T6 Canada"_s;
    exec(u"UPDATE PERSON SET CITY = 'Toronto', STATE = '', ZIP = '', PROVINCE = 'Ontario', POSTALCODE = 'M5V "
         u"2T6', "
         "COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada' WHERE COMPANYID = 1 AND PERSID = 1"_s);
    for (const FormDescriptor* form : recipientForms())
        exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                 form->table, form->party.cityLine),
            { line });
    ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
    const FormDescriptor& misc = *findForm(u"1099MISC"_s);
    const auto before = readAll();
    ASSERT_TRUE(openStoredOf(misc, listedName()));
    ASSERT_NO_FATAL_FAILURE(saveShown(misc));
    const QStringList changed = changes(misc, before);
    EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
}

// A line saved as it was shown, not typed (one an earlier version wrote, its country's words in the
// postal code among them, or an empty one), is neither refused nor read again into PERSON: the form
// saves, and no table changes.
TEST_F(UnchangedSave, ALineSavedAsShownIsNeitherRefusedNorReadAgain)
{
    const std::vector<const FormDescriptor*> forms = recipientForms();
    const QString olds[] = { u"Springfield,"_s, QString(), u"Seoul, , 04524 South Korea France"_s };
    for (size_t i = 0; i < forms.size(); ++i) {
        const FormDescriptor& form = *forms[i];
        const QString old = olds[i % std::size(olds)];
        SCOPED_TRACE(form.key.toStdString() + " \"" + old.toStdString() + "\"");
        exec(u"UPDATE [%1] SET [%2] = ? WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                 form.table, form.party.cityLine),
            { old });
        const auto before = readAll();
        ASSERT_TRUE(openStoredOf(form, listedName()));
        ASSERT_EQ(cityLineBox(Forms::loaded(form.windowName))->text(), old);
        ASSERT_NO_FATAL_FAILURE(saveShown(form));
        const QStringList changed = changes(form, before);
        EXPECT_TRUE(changed.isEmpty()) << "changed:\n" << changed.join(u'\n').toStdString();
    }
}

// A one-line street longer than the recipient's first line is split where the lines give it back (a
// double blank stays), or refused where it is typed when no blank splits it; either way the recipient
// window then saves with nothing typed and changes nothing.
TEST_F(UnchangedSave, ALongStreetIsSplitWhereTheLinesGiveItBack)
{
    const FormDescriptor& form = *findForm(u"1099INT"_s);
    ASSERT_TRUE(openStoredOf(form, listedName()));
    QLineEdit* street = boxOf(form, u"txt_EE_Address"_s);
    ASSERT_TRUE(street);
    const QString unbroken = QString(45, u'7');
    auto before = readAll();
    prompts.expectMsgBox(u"street address is longer than 39 characters"_s, vbOK);
    ASSERT_NO_FATAL_FAILURE(replace(street, unbroken));
    EXPECT_EQ(QApplication::focusWidget(), street);
    EXPECT_EQ(street->text(), unbroken);
    prompts.expectMsgBox(u"street address is longer than 39 characters"_s, vbOK);
    input::click(list->cmdSave);
    prompts.verify();
    EXPECT_TRUE(changesBesidesLookup(before).isEmpty());

    const QString doubled = u"1200 Commonwealth Avenue Building North  Wing 4"_s;
    ASSERT_NO_FATAL_FAILURE(replace(street, doubled));
    ASSERT_NO_FATAL_FAILURE(saveShown(form));
    // The form's own row and every other one-line table keep the street as typed.
    for (const FormDescriptor* other : recipientForms()) {
        if (other->party.address.size() != 1 || !other->receivesPropagation)
            continue;
        EXPECT_EQ(value(u"SELECT [%1] FROM [%2] WHERE COMPFEDID = 1 AND PERSID = 1"_s.arg(
                            other->party.address.first(), other->table))
                      .toString(),
            doubled)
            << other->key.toStdString();
    }
    EXPECT_EQ(value(u"SELECT ADDRESS1 || '|' || ADDRESS2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                  .toString(),
        u"1200 Commonwealth Avenue Building|North  Wing 4"_s);
    // The box takes no more than the two lines and the blank between them.
    input::enter(street);
    QTest::keyClick(street, Qt::Key_Home);
    QTest::keyClick(street, Qt::Key_End, Qt::ShiftModifier);
    prompts.expectMsgBox(u"The text is too long: the box holds 79 characters."_s, vbOK);
    input::keys(QString(85, u'8'));
    prompts.verify();
    EXPECT_EQ(street->text(), QString(2 * streetLineWidth + 1, u'8'));
    // Typed over again before the box is left: the street stays as saved.
    QTest::keyClick(street, Qt::Key_Home);
    QTest::keyClick(street, Qt::Key_End, Qt::ShiftModifier);
    input::keys(doubled);
    input::tab();
    ASSERT_EQ(street->text(), doubled);

    ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
}

// A wage statement saved with its first street line empty and the second filled keeps the second as
// the first, on the screen and everywhere, and the recipient window then saves with nothing typed.
TEST_F(UnchangedSave, AWageStatementsSecondStreetLineMovesUpUnderAnEmptyFirst)
{
    const FormDescriptor& w2 = *findForm(u"W2"_s);
    ASSERT_TRUE(openStoredOf(w2, listedName()));
    QLineEdit* first = boxOf(w2, u"txtEmp_Address1"_s);
    QLineEdit* second = boxOf(w2, u"txtEmp_Address2"_s);
    ASSERT_TRUE(first && second);
    ASSERT_NO_FATAL_FAILURE(replace(first, QString()));
    ASSERT_NO_FATAL_FAILURE(replace(second, u"Apt 9"_s));
    ASSERT_NO_FATAL_FAILURE(saveShown(w2));
    EXPECT_EQ(first->text(), u"Apt 9"_s);
    EXPECT_EQ(second->text(), QString());
    EXPECT_EQ(
        value(u"SELECT EE_ADDR1 || '|' || EE_ADDR2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"_s).toString(),
        u"Apt 9|"_s);
    EXPECT_EQ(value(u"SELECT ADDRESS1 || '|' || ADDRESS2 FROM PERSON WHERE COMPANYID = 1 AND PERSID = 1"_s)
                  .toString(),
        u"Apt 9|"_s);

    ASSERT_NO_FATAL_FAILURE(expectARecipientSaveChangesNothing());
}

} // namespace
