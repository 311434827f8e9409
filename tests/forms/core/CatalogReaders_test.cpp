// Every box kind, flag and field a catalog file sets is one the family's mechanism reads where the
// catalog sets it: a flag on a box whose handler never looks at it, a date or code list box without
// its group (or the reverse), a group of one, is a catalog entry that does nothing.
#include "forms/core/FormRegistry.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

bool isMark(BoxKind kind)
{
    return kind == BoxKind::Mark || kind == BoxKind::CheckMark || kind == BoxKind::ExclusiveMark;
}

bool sums(BoxKind kind)
{
    return kind == BoxKind::Amount || kind == BoxKind::WholeNumber || kind == BoxKind::Quantity;
}

std::string where(const FormDescriptor& form, const QString& column)
{
    return (form.key + u" "_s + column).toStdString();
}

TEST(CatalogReaders, EveryBoxKindAndFlagIsReadWhereItIsSet)
{
    // Which boxes a flag's reader looks at: the mark handlers, the amount key rule, the print totals,
    // the amount boxes' leaving.
    const struct {
        unsigned flag;
        bool (*readOn)(BoxKind);
        const char* reader;
    } flags[] = {
        { TogglesOnClick, isMark, "the mark click" },
        { BackspaceClears, isMark, "the mark key rule" },
        { MarksAnyText, isMark, "the mark leaving" },
        { SignedAmount, [](BoxKind k) { return k == BoxKind::Amount; }, "the amount key rule" },
        { InPrintTotals, sums, "the print totals" },
        // The save strips the commas of every box it stores (the W-2C's codes and state numbers too).
        { StripCommasOnSave, [](BoxKind k) { return k != BoxKind::Placeholder; }, "the save" },
        { NoTabStop, [](BoxKind k) { return k != BoxKind::Hidden && k != BoxKind::CodeList; },
            "the box's focus policy" },
        { ShownAsStored, [](BoxKind k) { return k == BoxKind::Amount; }, "the amounts' loading" },
    };
    for (const FormDescriptor& form : allForms()) {
        QHash<QString, int> groups;
        for (const Box& box : form.boxes) {
            for (const auto& f : flags)
                if (box.has(BoxFlag(f.flag))) {
                    EXPECT_TRUE(f.readOn(box.kind)) << where(form, box.column) << ": " << f.reader;
                }
            if (box.onLeave == BoxLeave::FormatWholeNumber) {
                EXPECT_TRUE(box.kind == BoxKind::Percentage || box.kind == BoxKind::WholeNumber)
                    << where(form, box.column) << ": leaving writes a whole number";
            } else if (box.onLeave != BoxLeave::Nothing) {
                EXPECT_EQ(box.kind, BoxKind::Amount)
                    << where(form, box.column) << ": leaving formats amounts";
            }
            // The date and code list groups are what the family's date and code list boxes are read
            // by (the wage statement's own screen keeps its code lists).
            EXPECT_EQ(box.kind == BoxKind::Date, form.findDate(box.column) != nullptr)
                << where(form, box.column);
            if (!form.ownScreen) {
                EXPECT_EQ(box.kind == BoxKind::CodeList, form.findCodeList(box.column) != nullptr)
                    << where(form, box.column);
            }
            if (!box.group.isEmpty()) {
                ++groups[box.group];
                EXPECT_TRUE(box.kind == BoxKind::ExclusiveMark || box.kind == BoxKind::Hidden)
                    << where(form, box.column) << ": only exclusive marks clear their group";
            }
            if (!box.hint.isEmpty()) {
                EXPECT_FALSE(box.kind == BoxKind::Hidden || box.kind == BoxKind::CodeList)
                    << where(form, box.column) << ": a hint needs a box that shows";
            }
        }
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            EXPECT_GE(it.value(), 2) << form.key.toStdString() << " group " << it.key().toStdString();
        for (const DateBox& date : form.dates) {
            const Box* box = form.findBox(date.column);
            EXPECT_TRUE(box && box->kind == BoxKind::Date)
                << where(form, date.column) << ": a date group without its box";
            EXPECT_FALSE(date.message.isEmpty()) << where(form, date.column);
            EXPECT_FALSE(date.yearMessage.isEmpty()) << where(form, date.column);
        }
        for (const CodeList& list : form.codeLists) {
            const Box* box = form.findBox(list.column);
            EXPECT_TRUE(box && box->kind == BoxKind::CodeList) << where(form, list.column);
            EXPECT_FALSE(list.table.isEmpty() || list.codeColumn.isEmpty() || list.nameColumn.isEmpty()
                || list.nameControl.isEmpty())
                << where(form, list.column);
        }
        for (const QStringList& group : form.amountRule.allOfGroups)
            for (const QString& column : group)
                EXPECT_TRUE(form.findBox(column)) << where(form, column) << ": an amount group names no box";
    }
}

TEST(CatalogReaders, NameAndTinRulesCarryWhatTheirChecksShow)
{
    for (const FormDescriptor& form : allForms()) {
        const NameAndTinRules& n = form.nameAndTin;
        if (n.name == NameAndTinRules::FirstAndLast) {
            EXPECT_FALSE(n.firstNameMessage.isEmpty()) << form.key.toStdString();
            EXPECT_FALSE(n.lastNameMessage.isEmpty()) << form.key.toStdString();
        } else {
            EXPECT_TRUE(n.firstNameMessage.isEmpty() && n.lastNameMessage.isEmpty())
                << form.key.toStdString() << ": messages no check shows";
        }
        // The warning on leaving an EIN-shaped TIN belongs to the forms that take SSNs only.
        if (!n.tinLeaveWarning.isEmpty()) {
            EXPECT_TRUE(form.takesSsnOnly()) << form.key.toStdString();
        }
    }
}

} // namespace
