// The print totals row sums each totalled box by its kind: amounts in cents with two decimals,
// whole numbers and quantities exactly and plainly. On the demonstration bank's 1099-CAP (box 2 an
// amount, box 3 a number of shares) and 3921 (box 5 a quantity of shares) forms.
#include "forms/core/FormRegistry.h"
#include "forms/records/FormRecords.h"

#include "support/DemoDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

constexpr int kBank = 2;

Box totalled(const char16_t* column, BoxKind kind)
{
    Box box;
    box.column = QString::fromUtf16(column);
    box.kind = kind;
    box.flags = InPrintTotals;
    return box;
}

class TotalsByKind : public vexa::test::DemoDatabaseTest {
protected:
    // The payer's finished forms holding `values` in `column`, staged for the print run, then totalled.
    // The totals row's value and every staged row's value, as the print table shows them.
    std::pair<QString, QStringList> totalOf(
        const FormDescriptor& form, const QString& column, const QStringList& values)
    {
        exec(u"DELETE FROM [%1]"_s.arg(form.table));
        exec(u"DELETE FROM [%1]"_s.arg(form.printTable));
        for (int i = 0; i < values.size(); ++i)
            exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, R_SSN, R_LNAME, [%2], FINISHED) "
                 "VALUES (?, 1, ?, 'Demo Prairie Savings Bank', '804-52-0404', 'Colewood', ?, -1)"_s.arg(
                     form.table, column),
                { kBank, QString::number(i + 1), values[i] });
        exec(u"INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT, P_NAME, R_SSN, R_LNAME, [%2]) SELECT "
             u"COMPFEDID, "
             "PERSID, ID_CLIENT, P_NAME, R_SSN, R_LNAME, [%2] FROM [%3]"_s.arg(
                 form.printTable, column, form.table));
        EXPECT_EQ(PrintTotals::create(form, kBank), PrintTotals::Status::Done);
        const QString total
            = value(u"SELECT [%1] FROM [%2] WHERE VOID = 'X'"_s.arg(column, form.printTable)).toString();
        const QStringList shown = vexa::test::rowsOf(handle(),
            u"SELECT [%1] FROM [%2] WHERE COALESCE(VOID, '') <> 'X' ORDER BY CAST(ID_CLIENT AS INTEGER)"_s
                .arg(column, form.printTable));
        return { total, shown };
    }
};

TEST_F(TotalsByKind, EachKindIsSummedExactlyAndShownItsOwnWay)
{
    FormDescriptor cap = *findForm(u"1099CAP"_s);
    cap.boxes = { totalled(u"BOX2", BoxKind::Amount), totalled(u"BOX3", BoxKind::WholeNumber) };
    FormDescriptor grant = *findForm(u"3921"_s);
    grant.boxes = { totalled(u"BOX5", BoxKind::Quantity) };

    const struct {
        const FormDescriptor* form;
        const char16_t* column;
        QStringList values;
        const char16_t* total;
        QStringList shown;
    } cases[] = {
        { &cap, u"BOX2", { u"1000"_s, u"0.10"_s, u"0.20"_s }, u"1000.30",
            { u"1000.00"_s, u"0.10"_s, u"0.20"_s } },
        { &cap, u"BOX3", { u"1200"_s, u"35"_s }, u"1235", { u"1200"_s, u"35"_s } },
        { &cap, u"BOX3", { u"1,000"_s, u"7.0"_s }, u"1007", { u"1000"_s, u"7"_s } },
        { &cap, u"BOX3", { u"0"_s, u""_s }, u"-0-", { u"-0-"_s, u""_s } },
        // Shares sum to the last decimal a form holds, with no decimals added or lost.
        { &grant, u"BOX5", { u"0.1"_s, u"0.2"_s, u"100"_s }, u"100.3", { u"0.1"_s, u"0.2"_s, u"100"_s } },
        { &grant, u"BOX5", { u"0.125"_s, u"2.875"_s }, u"3", { u"0.125"_s, u"2.875"_s } },
        { &grant, u"BOX5", { u"123456789.000001"_s, u"1"_s }, u"123456790.000001",
            { u"123456789.000001"_s, u"1"_s } },
        { &grant, u"BOX5", { u"0"_s }, u"-0-", { u"-0-"_s } },
    };
    for (const auto& c : cases) {
        const auto [total, shown] = totalOf(*c.form, QString::fromUtf16(c.column), c.values);
        EXPECT_EQ(total, QString::fromUtf16(c.total)) << c.values.join(u", "_s).toStdString();
        EXPECT_EQ(shown, c.shown) << c.values.join(u", "_s).toStdString();
    }
}

TEST_F(TotalsByKind, AValueIsShownByItsBoxKind)
{
    const struct {
        BoxKind kind;
        const char16_t *stored, *shown;
    } cases[] = {
        { BoxKind::Amount, u"0", u"-0-" },
        { BoxKind::Amount, u"12.5", u"12.50" },
        { BoxKind::WholeNumber, u"0", u"-0-" },
        { BoxKind::WholeNumber, u"12.5", u"13" },
        { BoxKind::WholeNumber, u"abc", u"abc" },
        { BoxKind::WholeNumber, u"", u"" },
        { BoxKind::Quantity, u"0", u"-0-" },
        { BoxKind::Quantity, u"12.50", u"12.50" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintTotals::printValue(c.kind, QString::fromUtf16(c.stored)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.stored).toStdString();
}

} // namespace
