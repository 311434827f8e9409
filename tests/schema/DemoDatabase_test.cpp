// The demonstration database opens like the program's own and holds rows that the program accepts:
// identification numbers that pass its checks, recipients whose form switches match their forms,
// forms whose keys and copies match their payer and recipient, and only fictional telephone numbers.

#include "common/DBObj.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"

#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace morvconst;

namespace {

// The demonstration file in place of the shipped one.
class DemoDatabase : public vexa::test::DatabaseTest {
protected:
    // Works on a copy, so the tests cannot alter the source file. QFile::copy carries the
    // permissions over, so a read-only source would give a read-only copy; the owner's write
    // permission is therefore set before the database is opened. EnsureEINValidation must succeed
    // before the tests ask IsValidEINPrefix about a number.
    void SetUp() override
    {
        const QString source = QDir(vexa::test::programFolder()).filePath(u"Demow2013.mdb"_s);
        const QString path = QDir(dir.path()).filePath(u"Demow2013.mdb"_s);
        ASSERT_TRUE(QFile::copy(source, path)) << source.toStdString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        open(path);
        ASSERT_TRUE(EnsureEINValidation());
    }

    // Every row of the statement as column name -> value.
    QList<QVariantHash> rows(const QString& sql, const QVariantList& params = {})
    {
        QList<QVariantHash> out;
        DBObj::RecordsetPtr rs;
        // A statement that cannot be opened gives an empty list, just like one without rows. The
        // tests therefore also demand minimum counts, or their loops would pass without checking a
        // row.
        if (!dbObj().OpenSnap(rs, sql, params))
            return out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantHash row;
            // Names are stored in capitals, so a column selected as Comp_ID is read back as
            // COMP_ID. Look-ups in these rows must use capitals.
            for (int i = 0; i < rs->FieldCount(); ++i)
                row.insert(rs->Fields(i).Name().toUpper(), rs->value(i));
            out << row;
        }
        dbObj().CloseSnap(rs);
        return out;
    }
};

// Two digits, a hyphen and seven digits with nothing around them, as in 04-5550117; nine bare
// digits do not match.
const QRegularExpression kEin(u"^\\d{2}-\\d{7}$"_s);
// The exchange 555 with line numbers 0100-0199 is reserved for fiction.
const QRegularExpression kFictionalPhone(u"^\\(\\d{3}\\) 555-01\\d{2}$"_s);

} // namespace

// Reads the payers first and keeps their numbers by COMPANYID, then holds each recipient against
// that map.
TEST_F(DemoDatabase, PayersAndRecipientsPassTheProgramsChecks)
{
    QHash<int, QString> payerEin;
    for (const QVariantHash& payer : rows(u"SELECT * FROM COMPANY"_s)) {
        const QString ein = payer.value(u"COMP_ID"_s).toString();
        // The layout is tested first, so the prefix check is asked only about a number of the
        // right form.
        EXPECT_TRUE(kEin.match(ein).hasMatch() && IsValidEINPrefix(ein)) << ein.toStdString();
        EXPECT_TRUE(kFictionalPhone.match(payer.value(u"TELEPHONE"_s).toString()).hasMatch());
        payerEin.insert(payer.value(u"COMPANYID"_s).toInt(), ein);
    }
    EXPECT_GE(payerEin.size(), 2);

    // The numbering check below compares each row with the one before it, so it depends on this
    // order.
    const QList<QVariantHash> people = rows(u"SELECT * FROM PERSON ORDER BY COMPANYID, PERSID"_s);
    EXPECT_GE(people.size(), 5);
    int lastPayer = 0;
    int lastPersId = 0;
    for (const QVariantHash& person : people) {
        const QString tin = person.value(u"SSN"_s).toString();
        SCOPED_TRACE(tin.toStdString());
        const int payer = person.value(u"COMPANYID"_s).toInt();
        // A recipient without a payer ends the test here, before the payer's number is looked up.
        ASSERT_TRUE(payerEin.contains(payer));
        EXPECT_EQ(person.value(u"COMP_ID"_s).toString(), payerEin.value(payer));
        // Recipients are numbered from 1 under each payer.
        const int persId = person.value(u"PERSID"_s).toInt();
        // With the rows sorted, payer 1 with recipients 1, 2, 3 and then payer 2 with 1 passes. A
        // gap such as 1, 2, 4 fails, since 3 is expected, and so does a repeated number.
        EXPECT_EQ(persId, payer == lastPayer ? lastPersId + 1 : 1);
        lastPayer = payer;
        lastPersId = persId;
        // CHKSSN tells which kind of number the SSN column holds: -1 for a social security number,
        // 0 for an employer number. Other values fail in the second branch.
        if (person.value(u"CHKSSN"_s).toInt() == -1) {
            // Employees' numbers are held to the stricter rule of the wage statements.
            const bool employee = person.value(u"W2"_s).toInt() != 0 || person.value(u"W2C"_s).toInt() != 0;
            EXPECT_TRUE(IsValidSSN(tin, employee));
        } else {
            EXPECT_EQ(person.value(u"CHKSSN"_s).toInt(), 0);
            EXPECT_TRUE(kEin.match(tin).hasMatch() && IsValidEINPrefix(tin));
        }
        EXPECT_TRUE(kFictionalPhone.match(person.value(u"PHONE"_s).toString()).hasMatch());
    }
}

// Checks the link in both directions: each form must find its recipient with the switch set, and
// each switch must find a form. Neither loop alone would notice a leftover on the other side.
TEST_F(DemoDatabase, FormsBelongToTheirRecipientsAndAreFinished)
{
    // Payer and recipient number are joined because PERSID starts again at 1 under each payer; 1/3
    // and 2/3 are different people.
    QHash<QString, QVariantHash> people; // "payer/persid" -> row
    for (const QVariantHash& person : rows(u"SELECT * FROM PERSON"_s))
        people.insert(
            person.value(u"COMPANYID"_s).toString() + u'/' + person.value(u"PERSID"_s).toString(), person);
    QHash<int, QString> payerEin;
    for (const QVariantHash& payer : rows(u"SELECT COMPANYID, Comp_ID FROM COMPANY"_s))
        payerEin.insert(payer.value(u"COMPANYID"_s).toInt(), payer.value(u"COMP_ID"_s).toString());

    int typesWithForms = 0;
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms()) {
        // Transmittals sum up a payer's forms and belong to no single recipient, so there is
        // nobody to compare them with.
        if (form.transmittal)
            continue;
        SCOPED_TRACE(form.key.toStdString());
        // The brackets are needed because table names such as 1099MISC begin with a digit.
        const QList<QVariantHash> forms = rows(u"SELECT * FROM [%1]"_s.arg(form.table));
        if (!forms.isEmpty())
            ++typesWithForms;
        // The catalog's column names are put in capitals to match the keys that rows() makes.
        const QString tinColumn = form.party.tinColumn.toUpper();
        const QString switchColumn = form.switchColumn.toUpper();
        for (const QVariantHash& row : forms) {
            const QString key
                = row.value(u"COMPFEDID"_s).toString() + u'/' + row.value(u"PERSID"_s).toString();
            // Must stop the test on an unknown key, because people[key] would otherwise add an
            // empty recipient to the hash.
            ASSERT_TRUE(people.contains(key)) << key.toStdString();
            const QVariantHash& person = people[key];
            EXPECT_EQ(row.value(tinColumn).toString(), person.value(u"SSN"_s).toString());
            EXPECT_EQ(
                row.value(u"FEDERALID"_s).toString(), payerEin.value(row.value(u"COMPFEDID"_s).toInt()));
            EXPECT_EQ(person.value(switchColumn).toInt(), -1);
            EXPECT_FALSE(row.value(u"ID_CLIENT"_s).toString().isEmpty());
            EXPECT_TRUE(row.value(u"VOID"_s).toString().isEmpty());
            // A finished form is marked in one of two ways: FINISHED is -1 where the table has
            // that column, and otherwise YEAR holds an X.
            if (row.contains(u"FINISHED"_s))
                EXPECT_EQ(row.value(u"FINISHED"_s).toInt(), -1);
            else
                EXPECT_EQ(row.value(u"YEAR"_s).toString(), u"X"_s);
            EXPECT_EQ(row.value(u"PRINTED"_s).toInt(), 0);
        }
        // A switch is set only where the recipient has a form of the type.
        for (const QVariantHash& person : std::as_const(people)) {
            if (person.value(switchColumn).toInt() == 0)
                continue;
            const bool found = std::any_of(forms.begin(), forms.end(), [&](const QVariantHash& row) {
                return row.value(u"COMPFEDID"_s) == person.value(u"COMPANYID"_s)
                    && row.value(u"PERSID"_s) == person.value(u"PERSID"_s);
            });
            EXPECT_TRUE(found) << person.value(u"SSN"_s).toString().toStdString();
        }
    }
    // Guards against a file with hardly any forms, for which the loops above would have little to
    // check.
    EXPECT_GE(typesWithForms, 4);

    // Each account-number row points at a form.
    for (const QVariantHash& control : rows(u"SELECT * FROM ControlID"_s)) {
        const vexa::forms::FormDescriptor* form
            = vexa::forms::findForm(control.value(u"TAXFORM"_s).toString());
        // An unknown form name gives a null pointer, which must not reach the use of form->table
        // below.
        ASSERT_NE(form, nullptr);
        const QList<QVariantHash> match = rows(
            u"SELECT 1 FROM [%1] WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s.arg(form->table),
            { control.value(u"COMPANYID"_s), control.value(u"PERSID"_s), control.value(u"CLIENTID"_s) });
        // Exactly one form must match: none would leave the account number without a form, and two
        // would make it ambiguous.
        EXPECT_EQ(match.size(), 1) << form->key.toStdString();
    }
}
