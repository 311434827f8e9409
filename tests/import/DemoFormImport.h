#pragma once
// The form import tests' ground: the demonstration database, a demonstration payer's import as the
// import window runs it (read and stage, then append) and what it left: rows, the error list, and the
// rows it must not have touched.
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"

#include "support/DatabaseTest.h"
#include "support/DemoDatabaseTest.h"
#include "support/ImportWorkbook.h"

#include <gtest/gtest.h>

namespace vexa::test {

class DemoFormImport : public DemoDatabaseTest {
protected:
    void SetUp() override
    {
        openDemo();
        ASSERT_TRUE(morvconst::EnsureEINValidation());
    }

    // The payer's copy as the payer window hands it over.
    vexa::forms::ImportContext payerImport(
        int companyId, vexa::forms::ImportMode mode, const QString& workbook, int rows)
    {
        using namespace Qt::StringLiterals;
        vexa::forms::ImportContext c;
        c.companyId = companyId;
        const QStringList payer = rowsOf(handle(),
            u"SELECT Comp_ID, NAME, NAME2, ADDRESS1, ADDRESS2, City || ', ' || State || ' ' || Zip, "
            "REPLACE(REPLACE(REPLACE(REPLACE(TELEPHONE, '(', ''), ')', ''), '-', ''), ' ', '') FROM COMPANY "
            "WHERE COMPANYID = ?"_s,
            { companyId });
        if (payer.size() == 1) {
            const QStringList f = payer.first().split(u'|');
            c.payer = { f[0], f[1], f[2], f[3], f[4], f[5], f[6] };
        }
        c.mode = mode;
        c.path = workbook;
        c.rowCount = rows;
        return c;
    }
    // Reads and stages, then appends, as the import window does.
    vexa::forms::ImportResult run(const QString& entry, vexa::forms::ImportContext& c)
    {
        const vexa::import::ImportEntry e = *vexa::import::importEntry(entry);
        const vexa::forms::ImportResult staged = vexa::import::ImportTaxWorkbook(e, c);
        return staged.done() ? vexa::import::AppendImportedTaxFile(e, c) : staged;
    }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        return rowsOf(handle(), sql, params);
    }
    QStringList errorsOf(int companyId, const QString& fileType)
    {
        QStringList listed
            = rows(QStringLiteral("SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID "
                                  "= ? AND FILETYPE = ?"),
                { companyId, fileType });
        listed.sort();
        return listed;
    }
    // Everything but the payer's forms of `table` and its recipients.
    std::vector<TableSnapshot> othersOf(int companyId, const QString& table)
    {
        std::vector<TableSnapshot> out { snapshot(table, QStringLiteral("COMPFEDID <> ?"), { companyId }),
            snapshot(QStringLiteral("PERSON"), QStringLiteral("COMPANYID <> ?"), { companyId }) };
        for (const char* t : { "1099INT", "1099DIV", "1098", "1099MISC", "W2", "1099R" })
            if (QString::fromLatin1(t) != table)
                out.push_back(snapshot(QString::fromLatin1(t)));
        return out;
    }
    static void expectSame(const std::vector<TableSnapshot>& before, const std::vector<TableSnapshot>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(sameRows(before[i], after[i])) << before[i].table.toStdString();
    }
};

} // namespace vexa::test
