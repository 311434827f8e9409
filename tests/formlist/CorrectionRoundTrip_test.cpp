// A recipient brought in by a form import, his stored form's TIN corrected on the tax form list
// window, then the recipient window opened on him and saved as shown; and the other way round, his
// TIN changed in the recipient window, then his form saved as shown on the list window. Whichever
// window wrote last, he stays one record: a save of what is shown changes nothing, every e-file row
// names him by the TIN he has, and the payer's other recipients are untouched. For every form type
// the import reads but the W-2C, from an address abroad and from a TIN an earlier version stored
// without its dashes.
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/records/TinReader.h"
#include "forms/screen/EntryScreenBase.h"
#include "forms/screen/FormEntryScreen.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"
#include "printing/modPrintStaging.h"
#include "recipients/ui/frmEmployees.h"

#include "forms/screen/StoredFormList.h"
#include "import/FormRows.h"
#include "support/AddressesAbroad.h"
#include "support/DatabaseCopy.h"

#include "platform/ui/ItemData.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace input = vexa::test::input;
using vexa::forms::FormDescriptor;
using vexa::test::SheetRow;
using vexa::test::TableSnapshot;

namespace {

class CorrectionRoundTrip : public vexa::test::StoredFormList {
protected:
    // The form types a workbook brings in, each with its import entry, the W-2C aside.
    static QList<vexa::import::ImportEntry> importedForms()
    {
        QList<vexa::import::ImportEntry> entries;
        for (const QString& text : vexa::import::importEntryTexts()) {
            const std::optional<vexa::import::ImportEntry> e = vexa::import::importEntry(text);
            if (e && !e->isRecipientList() && vexa::import::formImportAvailable(*e)
                && !e->form->listing.listWindow.savesByUpdate && !e->form->transmittal)
                entries << *e;
        }
        return entries;
    }

    // `row` imported for the first demonstration payer in Add, as the import window runs it; the
    // recipient's PERSID.
    int import(const vexa::import::ImportEntry& e, const SheetRow& row, const QString& tin)
    {
        const FormDescriptor& form = *e.form;
        const QString workbook = filePath(form.key + u".xlsx"_s);
        vexa::test::writeImportWorkbook(workbook, form, { row });
        vexa::forms::ImportContext c;
        c.companyId = 1;
        c.payer = { u"04-5550117"_s, payerName, {}, u"4100 Sample Mill Road"_s, u"Suite 2"_s,
            u"Springfield, IL 62704"_s, u"2175550134"_s };
        c.mode = vexa::forms::ImportMode::Add;
        c.path = workbook;
        c.rowCount = 1;
        if (!form.appendRules.yearColumn.isEmpty())
            c.correctionYear = u"2012"_s;
        vexa::forms::ImportResult result = vexa::import::ImportTaxWorkbook(e, c);
        if (result.done())
            result = vexa::import::AppendImportedTaxFile(e, c);
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(c.counts.appended, 1);
        return value(u"SELECT PERSID FROM PERSON WHERE COMPANYID = 1 AND SSN = ?"_s, { tin }).toInt();
    }
    // The recipient just imported: his PERSID, the payer's people and forms of the type, his e-file
    // rows.
    struct Imported {
        int persId = 0;
        int people = 0;
        int forms = 0;
        int efileRows = 0;
    };
    // On a fresh copy of the demonstration file, the recipient of `tin` imported with his form
    // (rowAbroad).
    Imported importAnew(const vexa::import::ImportEntry& e, const QString& tin)
    {
        fresh();
        Imported him;
        him.persId = import(e, rowAbroad(*e.form, tin), tin);
        him.people = countOf(u"PERSON"_s, u"COMPANYID = 1"_s);
        him.forms = countOf(e.form->table, u"COMPFEDID = 1"_s);
        him.efileRows = int(efiled(him.persId).size());
        return him;
    }
    // An importable row of the form for the recipient, his address in Italy where the sheet takes one
    // abroad (a city and a locale with apostrophes, kept by the apostrophe rule), in the United States
    // where not.
    static SheetRow rowAbroad(const FormDescriptor& form, const QString& tin)
    {
        const vexa::forms::StagedRecipientColumns& rc = form.appendRules.recipient;
        const auto takes = [&](const QString& column) {
            for (const auto& c : form.appendGroup.columns)
                if (QString::fromUtf8(c.name) == column)
                    return true;
            return false;
        };
        if (!takes(rc.province) || !takes(rc.countryCode))
            return vexa::test::importableRow(form, tin, u"Roundtrip"_s, true);
        SheetRow row = vexa::test::importableRow(form, tin, u"Roundtrip"_s, false);
        const vexa::test::AddressAbroad& italy = vexa::test::addressesAbroad().last();
        row << std::pair { rc.address1, QVariant(u"12 Sample Row"_s) }
            << std::pair { rc.city, QVariant(italy.city) }
            << std::pair { rc.province, QVariant(italy.locale) }
            << std::pair { rc.postalCode, QVariant(italy.postal) }
            << std::pair { rc.countryCode, QVariant(italy.code) };
        return row;
    }

    // The payer's recipients other than `persId`, and their forms.
    std::vector<TableSnapshot> others(int persId)
    {
        std::vector<TableSnapshot> all { snapshot(
            u"PERSON"_s, u"COMPANYID = 1 AND PERSID <> ?"_s, { persId }) };
        for (const FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal)
                all.push_back(snapshot(form.table, u"COMPFEDID = 1 AND PERSID <> ?"_s, { persId }));
        return all;
    }
    int countOf(const QString& table, const QString& where)
    {
        return value(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(vexa::db::quoteIdent(table), where)).toInt();
    }

    // His rows in every e-file the payer's export stages, each as its type and TIN; where a row
    // names him or his address otherwise than his PERSON row does, a failure names it.
    QStringList efiled(int persId)
    {
        // His row keeps its texts by the apostrophe rule; the print shows them as typed.
        const QStringList person = morvconst::QuoteToApostrophe(
            vexa::test::rowsOf(handle(),
                u"SELECT LNAME, ADDRESS1, CITY FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId })
                .value(0))
                                       .split(u'|');
        QStringList his;
        for (const QString& key : modEfile::exportKeys()) {
            const modEfile::ExportPlan& plan = *modEfile::exportPlan(key);
            const vexa::forms::PartyColumns& p = plan.form->party;
            auto rs = handle().OpenRecordset(modEfile::stagingSql(plan), vexa::db::dbOpenSnapshot, { 1 });
            QHash<QString, int> at;
            for (int i = 0; i < rs->FieldCount(); ++i)
                at.insert(rs->Fields(i).Name().toUpper(), i);
            const auto cell = [&](const QString& column) {
                const int i = at.value(column.toUpper(), -1);
                return i < 0 ? QString() : rs->Fields(i).Value().toString();
            };
            for (; !rs->Eof(); rs->MoveNext()) {
                if (rs->Fields(u"PERSID"_s).Value().toInt() != persId)
                    continue;
                his << key + u' ' + cell(p.tinColumn);
                if (at.contains(p.lastName.toUpper())) {
                    EXPECT_EQ(cell(p.lastName).toUpper(), person.value(0).toUpper()) << key.toStdString();
                }
                QString address;
                for (const QString& line : p.address)
                    address += cell(line) + u' ';
                if (!p.address.isEmpty() && at.contains(p.address.front().toUpper())) {
                    EXPECT_TRUE(address.contains(person.value(1), Qt::CaseInsensitive))
                        << key.toStdString() << " " << address.toStdString();
                }
                if (at.contains(p.cityLine.toUpper())) {
                    EXPECT_TRUE(cell(p.cityLine).contains(person.value(2), Qt::CaseInsensitive))
                        << key.toStdString() << " " << cell(p.cityLine).toStdString();
                }
            }
        }
        return his;
    }

    // His form staged alone for print as a preview stages it: the print row carries `tin` and names and
    // addresses him as his PERSON row does.
    void expectPrinted(const FormDescriptor& form, int persId, const QString& tin)
    {
        if (form.printTable.isEmpty())
            return;
        const QString client = value(u"SELECT ID_CLIENT FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                                         vexa::db::quoteIdent(form.table)),
            { persId })
                                   .toString();
        ASSERT_EQ(modPrintStaging::StageChosen(form, u"1"_s, { { QString::number(persId), client } }, false),
            modPrintStaging::Status::Done);
        const auto has = [&](const QString& column) {
            return !column.isEmpty()
                && value(u"SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"_s,
                       { form.printTable, column })
                       .toInt()
                > 0;
        };
        const auto printed = [&](const QString& column) {
            return value(u"SELECT %1 FROM %2"_s.arg(
                             vexa::db::quoteIdent(column), vexa::db::quoteIdent(form.printTable)))
                .toString();
        };
        // His row keeps its texts by the apostrophe rule; the print shows them as typed.
        const QStringList person = morvconst::QuoteToApostrophe(
            vexa::test::rowsOf(handle(),
                u"SELECT LNAME, ADDRESS1, CITY FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId })
                .value(0))
                                       .split(u'|');
        // His form alone is staged (a print table without PERSID names its row by the TIN).
        EXPECT_EQ(countOf(form.printTable, u"1"_s), 1);
        const vexa::forms::PartyColumns& p = form.party;
        if (has(p.tinColumn)) {
            EXPECT_EQ(printed(p.tinColumn), tin);
        }
        if (has(p.lastName)) {
            EXPECT_EQ(printed(p.lastName).toUpper(), person.value(0).toUpper());
        }
        if (!p.address.isEmpty() && has(p.address.front())) {
            EXPECT_TRUE(printed(p.address.front()).contains(person.value(1), Qt::CaseInsensitive))
                << printed(p.address.front()).toStdString();
        }
        if (has(p.cityLine)) {
            EXPECT_TRUE(printed(p.cityLine).contains(person.value(2), Qt::CaseInsensitive))
                << printed(p.cityLine).toStdString();
        }
    }

    // His PERSON row and his form hold `tin`.
    void expectHisTin(const FormDescriptor& form, int persId, const QString& tin)
    {
        EXPECT_EQ(
            value(u"SELECT SSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }).toString(),
            tin);
        EXPECT_EQ(value(u"SELECT %1 FROM %2 WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                            vexa::db::quoteIdent(form.party.tinColumn), vexa::db::quoteIdent(form.table)),
                      { persId })
                      .toString(),
            tin);
    }
    // Save clicked on the list window stores the form: he is one recipient of `tin` on PERSON and his
    // form, with as many people and forms as before (`people`, `forms`), the others as they were.
    void saveCorrection(const FormDescriptor& form, int persId, const QString& tin, int people, int forms,
        const std::vector<TableSnapshot>& theOthers)
    {
        input::click(list->cmdSave);
        ASSERT_TRUE(sharedState().FormSaved);
        done();
        EXPECT_EQ(countOf(u"PERSON"_s, u"COMPANYID = 1"_s), people);
        EXPECT_EQ(countOf(form.table, u"COMPFEDID = 1"_s), forms);
        expectHisTin(form, persId, tin);
        expectSame(theOthers, others(persId));
    }
    // His e-file rows, as many as `efileRows`, and his print row carry `tin`.
    void expectEveryRowCarries(const FormDescriptor& form, int persId, const QString& tin, int efileRows)
    {
        const QStringList his = efiled(persId);
        EXPECT_EQ(int(his.size()), efileRows);
        for (const QString& row : his)
            EXPECT_TRUE(row.endsWith(u' ' + tin)) << row.toStdString();
        expectPrinted(form, persId, tin);
    }
    // The recipient window opened on him shows `tin`, and its Save with nothing typed changes nothing.
    void expectRecipientSavedAsShown(int persId, const QString& tin)
    {
        frmEmployees* w = openRecipient(persId);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txtSSN->text(), tin);
        const std::vector<TableSnapshot> before = tables();
        input::click(w->cmdSave);
        done();
        expectSame(before, tables());
    }
    // A fresh copy of the demonstration file, for the next form type.
    void fresh()
    {
        done();
        list.clear();
        dbObject.CloseDB();
        openDemo();
        morvconst::EnsureEINValidation();
    }
};

} // namespace

// Imported, corrected on the list window, then saved as shown in the recipient window: nothing
// changes. Then his TIN retyped in the recipient window, and his form saved as shown on the list
// window: nothing changes. One recipient throughout, no row added, the others untouched, and his
// e-file rows carry the TIN he has.
TEST_F(CorrectionRoundTrip, EitherWindowSavesWhatTheOtherWroteAsItIs)
{
    ASSERT_GE(importedForms().size(), 20);
    for (const vexa::import::ImportEntry& e : importedForms()) {
        const FormDescriptor& form = *e.form;
        SCOPED_TRACE(form.key.toStdString());
        const QString tin = u"807-12-0901"_s;
        const auto [persId, people, forms, efileRows] = importAnew(e, tin);
        ASSERT_GT(persId, 0);

        // Corrected on the list window. (The list keeps a copy of each recipient's account number
        // of the form type on PERSON, written as it opens: the rows are taken once it shows him.)
        EntryScreenBase* screen = showHisForm(form, tin);
        ASSERT_TRUE(screen);
        const std::vector<TableSnapshot> theOthers = others(persId);
        retypeTin(*screen, u"807120902"_s);
        const QString corrected = u"807-12-0902"_s;
        ASSERT_EQ(screen->shownTIN(), corrected);
        ASSERT_NO_FATAL_FAILURE(saveCorrection(form, persId, corrected, people, forms, theOthers));
        expectEveryRowCarries(form, persId, corrected, efileRows);

        // The recipient window saves him as shown: nothing changes.
        ASSERT_NO_FATAL_FAILURE(expectRecipientSavedAsShown(persId, corrected));

        // His TIN changed in the recipient window.
        frmEmployees* w = openRecipient(persId);
        ASSERT_TRUE(w);
        retype(w->txtSSN, u"807120903"_s);
        const QString changed = u"807-12-0903"_s;
        ASSERT_EQ(w->txtSSN->text(), changed);
        input::click(w->cmdSave);
        done();
        expectHisTin(form, persId, changed);

        // His form saved as shown on the list window: nothing changes.
        screen = showHisForm(form, changed);
        ASSERT_TRUE(screen);
        const std::vector<TableSnapshot> before = tables();
        input::click(list->cmdSave);
        EXPECT_TRUE(sharedState().FormSaved);
        done();
        expectSame(before, tables());
        expectEveryRowCarries(form, persId, changed, efileRows);
    }
}

// His kind turned over on his stored form (the SSN/FID box clicked): his TIN in the EIN's shape is
// his PERSON row's, his form's, his print row's and his e-file rows', with the kind; the recipient
// window then saves him as shown, changing nothing.
TEST_F(CorrectionRoundTrip, AKindTurnedOverReachesEveryRowInItsShape)
{
    int tested = 0;
    for (const vexa::import::ImportEntry& e : importedForms()) {
        const FormDescriptor& form = *e.form;
        // The wage statement has no kind box, and a form whose TIN reader takes SSNs alone refuses
        // an EIN.
        if (form.ownScreen || !vexa::forms::readTin(form.appendRules, u"80-7120901"_s, false).ok())
            continue;
        ++tested;
        SCOPED_TRACE(form.key.toStdString());
        const QString tin = u"807-12-0901"_s;
        const auto [persId, people, forms, efileRows] = importAnew(e, tin);
        ASSERT_GT(persId, 0);

        auto* screen = qobject_cast<FormEntryScreen*>(showHisForm(form, tin));
        ASSERT_TRUE(screen);
        const std::vector<TableSnapshot> theOthers = others(persId);
        input::click(screen->chkSSN);
        const QString ein = u"80-7120901"_s;
        ASSERT_EQ(screen->shownTIN(), ein);
        ASSERT_NO_FATAL_FAILURE(saveCorrection(form, persId, ein, people, forms, theOthers));
        EXPECT_EQ(
            value(u"SELECT CHKSSN FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId }).toInt(), 0);
        expectEveryRowCarries(form, persId, ein, efileRows);
        ASSERT_NO_FATAL_FAILURE(expectRecipientSavedAsShown(persId, ein));
    }
    EXPECT_GE(tested, 10);
}

// States earlier versions leave: his TIN stored without its dashes on PERSON and his form; his
// street longer than its box now takes. Retyped on the list window, the TIN corrects him: one
// recipient, no row added, the others untouched, his form's TIN and his PERSON row's alike, his
// street kept whole.
TEST_F(CorrectionRoundTrip, AStateAnEarlierVersionLeftIsCorrectedInPlace)
{
    const QString tin = u"807-12-0911"_s;
    const QString bare = u"807120911"_s;
    const QString longStreet = u"12 Sample Row, Building 7, Suite 1200, Rear Entrance, Loading Dock"_s;
    const struct {
        const char* name;
        bool bareTin; // his TIN without its dashes on PERSON and his form
        bool wideStreet; // his street longer than the box takes, on PERSON and his form
    } cases[] = {
        { "TIN without dashes", true, false },
        { "street longer than its box", false, true },
    };
    for (const auto& c : cases) {
        for (const vexa::import::ImportEntry& e : importedForms()) {
            const FormDescriptor& form = *e.form;
            SCOPED_TRACE(form.key.toStdString() + " " + c.name);
            const auto [persId, people, forms, efileRows] = importAnew(e, tin);
            ASSERT_GT(persId, 0);
            if (c.bareTin) {
                exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = ?"_s, { bare, persId });
                exec(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                         vexa::db::quoteIdent(form.table), vexa::db::quoteIdent(form.party.tinColumn)),
                    { bare, persId });
            }
            if (c.wideStreet) {
                exec(u"UPDATE PERSON SET ADDRESS1 = ? WHERE COMPANYID = 1 AND PERSID = ?"_s,
                    { longStreet, persId });
                exec(u"UPDATE %1 SET %2 = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s.arg(
                         vexa::db::quoteIdent(form.table), vexa::db::quoteIdent(form.party.address.front())),
                    { longStreet, persId });
            }
            const QString street
                = value(u"SELECT ADDRESS1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId })
                      .toString();

            auto* screen = dynamic_cast<EntryScreenBase*>(openScreen(form));
            ASSERT_TRUE(screen);
            input::clickLine(list->lstFinishedW2, c.bareTin ? bare : tin);
            const std::vector<TableSnapshot> theOthers = others(persId);
            retypeTin(*screen, u"807120912"_s);
            ASSERT_EQ(screen->shownTIN(), u"807-12-0912"_s);
            ASSERT_NO_FATAL_FAILURE(saveCorrection(form, persId, u"807-12-0912"_s, people, forms, theOthers));
            EXPECT_EQ(value(u"SELECT ADDRESS1 FROM PERSON WHERE COMPANYID = 1 AND PERSID = ?"_s, { persId })
                          .toString(),
                street);
        }
    }
}
