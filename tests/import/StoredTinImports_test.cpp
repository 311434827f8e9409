// The imports on a file an earlier build wrote with TINs pasted with a blank around them, once it is
// opened: each import finds the recipient it holds under the TIN as it reads, and no second recipient of
// one TIN arises.
#include "FormImportSession.h"
#include "FormRows.h"

#include "common/SchemaUpgrades.h"
#include "import/RecipientListImport.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::forms::ImportMode;

namespace {

class StoredTinImport : public vexa::test::FormImportSession {
protected:
    void SetUp() override
    {
        FormImportSession::SetUp();
        // The demonstration payer's recipients as a build before the trim kept them: Oakline's EIN with
        // a space after it, Hollister's SSN with a no-break space before it, Quenby's with a tab after it,
        // on their record and on their forms.
        exec(u"PRAGMA user_version = 2"_s);
        for (const auto& [persId, tin] : { std::pair { 4, u"36-5550242 "_s },
                 std::pair { 1, u"\u00A0801-24-0101"_s }, std::pair { 2, u"802-31-0202\t"_s } }) {
            exec(u"UPDATE PERSON SET SSN = ? WHERE COMPANYID = 1 AND PERSID = ?"_s, { tin, persId });
            exec(u"UPDATE [1099MISC] SET R_SSN = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s, { tin, persId });
            exec(u"UPDATE W2 SET EE_SSN = ? WHERE COMPFEDID = 1 AND PERSID = ?"_s, { tin, persId });
        }
        ASSERT_TRUE(modStartup::UpgradeSchema());
    }
    qint64 holders(const QString& tin) { return count(u"PERSON"_s, u"COMPANYID = 1 AND SSN = ?"_s, { tin }); }
};

// A form import's row of a held TIN under another last name is the conflict it is with the recipient
// held (on the 1099-MISC and on the W-2 alike): listed, and nothing of it stored.
TEST_F(StoredTinImport, AFormRowOfAHeldTinUnderAnotherNameIsAConflict)
{
    const struct {
        const char* key;
        QString tin;
        QString note;
    } cases[] = {
        { "1099MISC", u"36-5550242"_s,
            u"Same TIN with different First and Last Name; change the name in the recipient window first"_s },
        { "W2", u"801-24-0101"_s,
            u"Same SSN with different First and Last Name; change the name in the recipient window first"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const vexa::forms::FormDescriptor& form = *vexa::forms::findForm(QString::fromLatin1(c.key));
        const auto before = written(form);
        const vexa::forms::ImportContext context
            = importSheet(form.key, QString::fromUtf8(form.appendGroup.entry), ImportMode::Add,
                { vexa::test::importableRow(form, c.tin, u"Otherly"_s, true) });
        EXPECT_EQ(context.counts.appended, 0);
        EXPECT_EQ(errorList(1, form.appendRules.fileType(form.key)),
            QStringList { c.tin + u"|Otherly|"_s + c.note });
        EXPECT_EQ(holders(c.tin), 1);
        expectSame(before, written(form));
    }
}

// The recipient list's row of a held TIN is his repeat, not a new recipient.
TEST_F(StoredTinImport, TheRecipientListFindsTheRecipientHeld)
{
    const QString book = filePath(u"Recipients.xlsx"_s);
    {
        const auto tpl
            = vexa::wb::Workbook::load(QDir(vexa::test::programFolder()).filePath(u"PayeeList.xlsx"_s));
        const vexa::wb::Sheet& heads = tpl.sheetAt(0);
        vexa::wb::WorkbookWriter w(book);
        const int sheet = w.addSheet(heads.name());
        for (int c = 1; c <= heads.columnCount(); ++c)
            w.writeText(sheet, 1, c, heads.text(1, c));
        const QStringList row { u"802-31-0202"_s, u"Mara"_s, {}, u"Otherly"_s, {}, {}, u"1 Elm St"_s, {},
            u"Peoria"_s, u"IL"_s, u"61602"_s };
        for (qsizetype c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty())
                w.writeText(sheet, 2, int(c) + 1, row[c]);
        w.save();
    }
    const auto people = snapshot(u"PERSON"_s);
    vexa::forms::ImportContext context;
    context.companyId = 1;
    context.payer.tin = u"04-5550117"_s;
    context.path = book;
    context.rowCount = 1;
    context.mode = ImportMode::Add;
    ASSERT_TRUE(vexa::import::importRecipientList(context).done());
    EXPECT_EQ(context.counts.appended, 0);
    EXPECT_EQ(rows(u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = 1 AND FILETYPE = "
                   "'Payees List'"_s),
        QStringList { u"802-31-0202|Otherly|Duplicate TIN"_s });
    EXPECT_TRUE(vexa::test::sameRows(people, snapshot(u"PERSON"_s)));
}

} // namespace
