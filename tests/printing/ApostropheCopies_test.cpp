// The print and export copies of every form type carry apostrophes: a stored form holds a double quote
// for each apostrophe typed into a name, an address or a free text, and neither the print row nor the
// export row (the workbook's cells) may show one.
#include "efile/ExportPlan.h"
#include "efile/ExportRows.h"
#include "forms/core/FormRegistry.h"
#include "printing/modPrintStaging.h"

#include "transmittals/TransmittalFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;

namespace {

// The free texts each form type stores under the apostrophe rule beside its names and addresses.
struct FreeTexts {
    const char16_t* key;
    std::initializer_list<const char16_t*> columns;
};
const FreeTexts kFreeTexts[] = {
    { u"1099MISC", { u"POSSESSION" } },
    { u"1099INT", { u"POSSESSION" } },
    { u"1099R", { u"BLANK1", u"TXT14_1", u"TXT14_2" } },
    { u"1099DIV", { u"FORUS_POS" } },
    { u"1099B", { u"BOX8A", u"BOX8B" } },
    { u"1099S", { u"TXT_NOTE1", u"TXT_NOTE2", u"TXT_NOTE3", u"TXT_NOTE4" } },
    { u"1098", { u"DESC1", u"DESC2" } },
    { u"1098T", { u"ServiceProvider" } },
    { u"1099C", { u"DESC1", u"DESC2" } },
    { u"1099A", { u"DESC1", u"DESC2", u"DESC3" } },
    { u"1099CAP", { u"DESC1", u"DESC2" } },
    { u"1099H", { u"DESC1" } },
    { u"1099OID", { u"DESC1", u"DESC2" } },
    { u"1099LTC", { u"INS_NAME", u"INS_NAME2", u"INS_ADDR", u"INS_CITY" } },
    { u"3921", { u"BOX6_1", u"BOX6_2", u"BOX6_3", u"BOX6_4" } },
    { u"W2C", { u"INCOR_NAM" } },
};

TEST(ApostropheCopies, FreeTextsAreRestoredInTheCopies)
{
    for (const FreeTexts& f : kFreeTexts) {
        const FormDescriptor* form = vexa::forms::findForm(QString::fromUtf16(f.key));
        ASSERT_NE(form, nullptr);
        for (const char16_t* column : f.columns)
            EXPECT_EQ(form->printValue(QString::fromUtf16(column), u"Lot 7, O\"Hare"_s), u"Lot 7, O'Hare"_s)
                << form->key.toStdString() << "." << QString::fromUtf16(column).toStdString();
    }
}

class ApostropheCopiesTest : public vexa::test::TransmittalFixture {
protected:
    // The text columns of a table, as the schema declares them.
    QStringList textColumns(const QString& table)
    {
        QStringList out;
        std::unique_ptr<vexa::db::Recordset> rs = handle().OpenRecordset(
            u"SELECT name FROM pragma_table_info(?) WHERE type LIKE '%CHAR%' OR type LIKE 'TEXT%'"_s,
            vexa::db::dbOpenSnapshot, { table });
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }

    // One finished form of `form` whose every text column holds what a typed "O'Hare" is stored as.
    QMap<QString, QVariant> storedForm(const FormDescriptor& form)
    {
        QMap<QString, QVariant> values;
        for (const QString& column : textColumns(form.table)) {
            const bool masked = form.printValue(column, u"\""_s) != u"\""_s;
            values.insert(column, masked ? u"O\"Hare"_s : u"O'Hare"_s);
        }
        values.insert(u"PERSID"_s, 1);
        values.insert(u"ID_CLIENT"_s, u"1"_s);
        values.insert(u"VOID"_s, u""_s);
        values.insert(form.party.finished,
            form.print.finished == vexa::forms::PrintGroup::Finished::YearX ? QVariant(u"X"_s)
                                                                            : QVariant(-1));
        return values;
    }
};

TEST_F(ApostropheCopiesTest, NoCopyOfAnyFormTypeHoldsADoubleQuote)
{
    int printed = 0, exported = 0;
    for (const FormDescriptor& d : vexa::forms::allForms()) {
        if (d.transmittal || d.printTable.isEmpty())
            continue;
        SCOPED_TRACE(d.key.toStdString());
        const QMap<QString, QVariant> stored = storedForm(d);
        form(d.table, payer, stored);

        ASSERT_EQ(modPrintStaging::StagePrint(d, QString::number(payer), { { u"1"_s, u"1"_s } }),
            modPrintStaging::Status::Done);
        const QStringList copies = rows(d.printTable, u"*"_s, u"1"_s);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_FALSE(copies[0].contains(u'"')) << copies[0].toStdString();
        EXPECT_TRUE(copies[0].contains(u"O'Hare"_s));
        ++printed;

        if (const modEfile::ExportPlan* plan = modEfile::exportPlan(d.key)) {
            const modEfile::ExportRow row
                = modEfile::stageRow(*plan, [&](const QString& column) { return stored.value(column); });
            for (const auto& c : plan->layout->columns) {
                const QString cell = row.value(QString::fromLatin1(c.name));
                EXPECT_FALSE(cell.contains(u'"')) << c.name << ": " << cell.toStdString();
            }
            ++exported;
        }
    }
    EXPECT_EQ(printed, 27);
    EXPECT_EQ(exported, 10);
}

} // namespace
