// A new user's print staging on the demonstration file: the cabinet works' two 1099-MISC with
// "Print Void" on 2-up, its W-2s, and the savings bank's one 1098 on 3-up with "Print Void".
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace modPrintStaging;
using vexa::forms::findForm;

namespace {

class DemoPrintStaging : public vexa::test::DemoDatabaseTest {
protected:
    // The chosen forms of a payer's form type, as the print selection lists carry them.
    QList<PrintKey> keysOf(const QString& table, int payer)
    {
        // PERSID goes first and ID_CLIENT second, the order PrintKey is filled in. Keys come in
        // stored order, so a sorted result further on is owed to the view and not to the
        // selection.
        QList<PrintKey> keys;
        auto rs = handle().OpenRecordset(
            u"SELECT PERSID, ID_CLIENT FROM [%1] WHERE COMPFEDID = ? ORDER BY rowid"_s.arg(table),
            vexa::db::dbOpenSnapshot, { payer });
        for (; !rs->Eof(); rs->MoveNext())
            keys.append({ rs->value(0).toString(), rs->value(1).toString() });
        return keys;
    }
    // Adds no order of its own: the list shows the rows just as the view returns them, which is
    // what the sort checks compare.
    QStringList column(const QString& sql)
    {
        QStringList out;
        auto rs = handle().OpenRecordset(sql, vexa::db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};

TEST_F(DemoPrintStaging, PreviewTheCabinetWorksFormsAndTheBanksMortgageForm)
{
    // The tables staging reads from. Snapshots taken now are compared at the end by the same
    // index, to show that filling the print tables changed no stored row.
    const QStringList stored { u"1099MISC"_s, u"W2"_s, u"1098"_s, u"PERSON"_s, u"COMPANY"_s };
    QList<vexa::test::TableSnapshot> before;
    for (const QString& table : stored)
        before << snapshot(table);

    const auto& misc = *findForm(u"1099MISC"_s);
    const QList<PrintKey> miscKeys = keysOf(u"1099MISC"_s, 1);
    ASSERT_EQ(miscKeys.size(), 2);
    ASSERT_EQ(StageChosen(misc, u"1"_s, miscKeys, false), Status::Done);
    // Comes after StageChosen, since staging clears the rows already in the print table and would
    // take the filler with them.
    ASSERT_EQ(InsertVoid(misc, Filler::Void99), Status::Done);
    const QString ein = u"36-5550242"_s, ssn = u"***-**-0303"_s;
    const struct {
        QString choice;
        QStringList order;
    } orders[] = {
        { u"First Name"_s, { ein, ssn, u""_s } }, // Oakline has no first name
        { u"Last Name"_s, { ein, ssn, u""_s } },
        { u"Name 2"_s, { ssn, ein, u""_s } }, // Wendleton has no name 2
        { u"SSN"_s, { ein, ssn, u""_s } }, { u"ID Number"_s, { ssn, ein, u""_s } }, // V-1003 before V-1004
    };
    for (const auto& o : orders) {
        // The forms are staged once and the view is made anew under the same name for each choice,
        // so only the sort clause differs between passes.
        ASSERT_EQ(CreateSortedPrintQuery(misc, BuildPrintSortClause(misc, o.choice)), Status::Done);
        EXPECT_EQ(column(u"SELECT R_FULLNAME FROM TempPrint99MISC"_s), o.order) << o.choice.toStdString();
        // The filler has ID 99 and last name ZZZ, joined to "99ZZZ". Finding it last under each
        // choice shows that no sort moves it in among the real forms.
        EXPECT_EQ(column(u"SELECT ID_CLIENT || R_LNAME FROM TempPrint99MISC"_s).last(), u"99ZZZ"_s)
            << o.choice.toStdString();
    }

    const auto& w2 = *findForm(u"W2"_s);
    ASSERT_EQ(StageChosen(w2, u"1"_s, keysOf(u"W2"_s, 1), false), Status::Done);
    ASSERT_EQ(CreateSortedPrintQuery(w2, BuildPrintSortClause(w2, u"First Name"_s)), Status::Done);
    EXPECT_EQ(column(u"SELECT EE_FIRST FROM TempPrintW2"_s), (QStringList { u"Avery"_s, u"Marisol"_s }));

    const auto& mortgage = *findForm(u"1098"_s);
    ASSERT_EQ(StageChosen(mortgage, u"2"_s, keysOf(u"1098"_s, 2), false), Status::Done);
    // One mortgage form needs two fillers to make a sheet of three. They have different IDs, so
    // the view can be seen to put 1, 98 and 99 in that order even with "Sort By", the choice that
    // names no field.
    ASSERT_EQ(InsertVoid(mortgage, Filler::Void98), Status::Done);
    ASSERT_EQ(InsertVoid(mortgage, Filler::Void99), Status::Done);
    ASSERT_EQ(CreateSortedPrintQuery(mortgage, BuildPrintSortClause(mortgage, u"Sort By"_s)), Status::Done);
    EXPECT_EQ(column(u"SELECT ID_CLIENT FROM TempPrint98"_s), (QStringList { u"1"_s, u"98"_s, u"99"_s }));

    for (int i = 0; i < stored.size(); ++i)
        EXPECT_TRUE(vexa::test::sameRows(before[i], snapshot(stored[i]))) << stored[i].toStdString();
}

} // namespace
