// The form imports as a new user runs them on the demonstration payers: a workbook made from the
// form's generated template, read and staged, then appended, as the import window does.
#pragma once

#include "support/ImportWorkbook.h"

#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"

#include "support/DatabaseTest.h"
#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

namespace vexa::test {

class FormImportSession : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        openDemo();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    // The import window's context for a demonstration payer (COMPANYID 1, 2 or 3).
    static vexa::forms::ImportContext payer(
        int companyId, vexa::forms::ImportMode mode, const QString& workbook, int rows)
    {
        static const vexa::forms::PayerCopy payers[] = {
            { QStringLiteral("04-5550117"), QStringLiteral("Demo Cabinet Works Inc"), {},
                QStringLiteral("4100 Sample Mill Road"), QStringLiteral("Suite 2"),
                QStringLiteral("Springfield, IL 62704"), QStringLiteral("2175550134") },
            { QStringLiteral("36-5550380"), QStringLiteral("Demo Prairie Savings Bank"),
                QStringLiteral("Trust Department"), QStringLiteral("77 Placeholder Avenue"), {},
                QStringLiteral("Des Moines, IA 50309"), QStringLiteral("5155550147") },
            { QStringLiteral("65-5550466"), QStringLiteral("Demo Retirement Plan Trust"), {},
                QStringLiteral("9 Fictional Plaza"), {}, QStringLiteral("Denver, CO 80202"),
                QStringLiteral("3035550162") },
        };
        vexa::forms::ImportContext c;
        c.companyId = companyId;
        c.payer = payers[companyId - 1];
        c.mode = mode;
        c.path = workbook;
        c.rowCount = rows;
        return c;
    }
    // Reads and stages, then appends.
    static vexa::forms::ImportResult run(const QString& entry, vexa::forms::ImportContext& c)
    {
        const vexa::import::ImportEntry e = *vexa::import::importEntry(entry);
        const vexa::forms::ImportResult staged = vexa::import::ImportTaxWorkbook(e, c);
        return staged.done() ? vexa::import::AppendImportedTaxFile(e, c) : staged;
    }
    // `sheetRows` written into a workbook of `key`'s template and run through the import `entry` for
    // payer 1 in `mode` (a correction of `year` where given), which is to finish; its context after.
    vexa::forms::ImportContext importSheet(const QString& key, const QString& entry,
        vexa::forms::ImportMode mode, const QList<SheetRow>& sheetRows, const QString& year = {})
    {
        const QString workbook = filePath(key + QStringLiteral(".xlsx"));
        writeImportWorkbook(workbook, *vexa::forms::findForm(key), sheetRows);
        vexa::forms::ImportContext c = payer(1, mode, workbook, int(sheetRows.size()));
        c.correctionYear = year;
        const vexa::forms::ImportResult result = run(entry, c);
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return c;
    }
    // The forms the import window imports, each with its entry's text.
    static QList<std::pair<QString, const vexa::forms::FormDescriptor*>> formImports()
    {
        QList<std::pair<QString, const vexa::forms::FormDescriptor*>> imports;
        for (const QString& text : vexa::import::importEntryTexts()) {
            const vexa::import::ImportEntry e = *vexa::import::importEntry(text);
            if (!e.isRecipientList() && vexa::import::formImportAvailable(e))
                imports.append({ text, e.form });
        }
        return imports;
    }
    // The tables an import of payer 1 writes, the error list aside.
    std::vector<TableSnapshot> written(const vexa::forms::FormDescriptor& form)
    {
        std::vector<TableSnapshot> all { snapshot(QStringLiteral("PERSON"), QStringLiteral("COMPANYID = 1")),
            snapshot(QStringLiteral("ControlID"), QStringLiteral("CompanyID = 1")),
            snapshot(QStringLiteral("StateID")) };
        for (const QString& t :
            { form.table, QStringLiteral("W3"), QStringLiteral("W3C"), QStringLiteral("1096") })
            all.push_back(snapshot(t, QStringLiteral("COMPFEDID = 1")));
        return all;
    }
    // `sheet` imported through the form's entry in `mode` into a fresh copy of the demonstration
    // database (a correction of 2012 where the form takes a year); the context after.
    vexa::forms::ImportContext importFresh(
        const vexa::forms::FormDescriptor& form, vexa::forms::ImportMode mode, const QList<SheetRow>& sheet)
    {
        dbObject.CloseDB();
        openDemo();
        EXPECT_TRUE(morvconst::EnsureEINValidation());
        return importSheet(form.key, QString::fromUtf8(form.appendGroup.entry), mode, sheet,
            form.appendRules.yearColumn.isEmpty() ? QString() : QStringLiteral("2012"));
    }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return rowsOf(handle(), sql, params);
    }
    // The payer's error list of a file type: TIN, last name and note, sorted.
    QStringList errorList(int companyId, const QString& fileType)
    {
        QStringList listed
            = rows(QStringLiteral("SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = ? AND "
                                  "FILETYPE = ?"),
                { companyId, fileType });
        listed.sort();
        return listed;
    }
    static void expectSame(const std::vector<TableSnapshot>& before, const std::vector<TableSnapshot>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(sameRows(before[i], after[i])) << before[i].table.toStdString();
    }
};

} // namespace vexa::test
