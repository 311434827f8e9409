// The widths of the texts a form holds, over the registry: the import's sheet column keeps as much of
// a text as the screen box that shows it, so nothing the box takes is cut on its way in.
#include "forms/core/FormRegistry.h"
#include "forms/core/PartyBoxes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vexa::forms;

namespace {

const vexa::wb::layouts::ImportColumn* sheetColumn(const FormDescriptor& form, const QString& staged)
{
    for (const auto& c : form.appendGroup.columns)
        if (staged.compare(QString::fromUtf8(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TEST(PartyWidths, EverySheetColumnTakesAsMuchAsItsScreenBox)
{
    for (const FormDescriptor& form : allForms()) {
        for (const StagedColumn& c : form.appendFormColumns) {
            const vexa::wb::layouts::ImportColumn* sheet = sheetColumn(form, QString::fromUtf8(c.staging));
            if (!sheet)
                continue; // filled by the import itself
            int length = 0;
            if (const Box* box = form.findBox(QString::fromUtf8(c.form));
                box && (box->kind == BoxKind::Text || box->kind == BoxKind::UpperText))
                length = box->maxLength;
            for (const PartyBoxLength& bound : partyBoxLengths(form))
                if (bound.column.compare(QString::fromUtf8(c.form), Qt::CaseInsensitive) == 0)
                    length = bound.length;
            EXPECT_GE(sheet->width, length) << form.key.toStdString() << " " << sheet->heading;
        }
        // The recipient's second name line, where the screen bounds it.
        for (const PartyBoxLength& bound : partyBoxLengths(form)) {
            const auto* sheet = sheetColumn(form, form.appendRules.recipient.name2);
            if (sheet && !bound.typedOnly && bound.column == form.party.name2) {
                EXPECT_GE(sheet->width, bound.length) << form.key.toStdString();
            }
        }
    }
}

// The 1099-C and 1099-S take recipient lines of 39 characters in the e-file, fewer than the recipient
// window stores: their boxes bound what is typed only. Every other bound is the box's own.
TEST(PartyWidths, OnlyTheEfileLinesBoundWhatIsTypedOnly)
{
    for (const FormDescriptor& form : allForms())
        for (const PartyBoxLength& bound : partyBoxLengths(form))
            EXPECT_EQ(bound.typedOnly,
                form.captions.recipientLineLength > 0 && bound.length == 39
                    && (bound.column == form.party.name2 || form.party.address.contains(bound.column)
                        || bound.column == form.party.cityLine))
                << form.key.toStdString() << " " << bound.column.toStdString();
}

} // namespace
