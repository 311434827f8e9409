// A state or local amount without its state or locality on every screen with state lines, typed as a
// user types: the Save is refused naming the box and the line, the focus goes to the line's state (or
// locality) box, and nothing is written; a zero amount is no amount, and the form saves.
#include "StoredFormList.h"
#include "TabPages.h"

#include "forms/records/FormRecords.h"
#include "forms/screen/EntryScreenBase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::forms;
using namespace vexa::prompts;
using namespace vexa::test;

namespace {

class StateAmounts : public StoredFormList {
protected:
    static inline const QString his = u"899-99-9999"_s;

    // The lines a screen's save judges: the form's state and local lines; the W-2C's correct lines (its
    // previously reported lines show what was filed).
    static std::vector<FormRecords::PlacedLine> judgedLines(const FormDescriptor& form)
    {
        if (form.key != u"W2C"_s)
            return FormRecords::placedLines(form);
        std::vector<FormRecords::PlacedLine> lines;
        for (const QString& n : { u"1"_s, u"2"_s })
            lines.push_back({ u"CORR_STATE"_s + n, { u"CORR_STWG"_s + n, u"CORR_STTX"_s + n }, false });
        for (const QString& n : { u"1"_s, u"2"_s })
            lines.push_back({ u"CORR_LCNAME"_s + n, { u"CORR_LCWG"_s + n, u"CORR_LCTX"_s + n }, true });
        return lines;
    }
    static QLineEdit* boxOf(EntryScreenBase* screen, const QString& column)
    {
        const Box* b = screen->descriptor().findBox(column);
        return b ? screen->box(b->control) : nullptr;
    }
    std::vector<TableSnapshot> tables(const FormDescriptor& form)
    {
        return { snapshot(u"PERSON"_s), snapshot(form.table), snapshot(u"StateID"_s), snapshot(u"W3"_s),
            snapshot(u"W3C"_s) };
    }
};

TEST_F(StateAmounts, AnAmountWithoutItsPlaceIsRefusedAtItsPlaceBoxAndZeroSaves)
{
    exec(u"INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, ADDRESS1, CITY, STATE, "
         "ZIP) VALUES (1, 902, ?, -1, 'Lena', 'Lastline', '', '5 Low Rd', 'Peoria', 'IL', '61602')"_s,
        { his });
    int screens = 0;
    for (const FormDescriptor& form : allForms()) {
        const std::vector<FormRecords::PlacedLine> lines = judgedLines(form);
        if (form.transmittal || lines.empty())
            continue;
        SCOPED_TRACE(form.key.toStdString());
        ++screens;
        Row row = formRow(form, 902, his);
        setColumn(row, form.party.firstName, u"Lena"_s);
        setColumn(row, form.party.lastName, u"Lastline"_s);
        insertForm(form, row);
        auto* screen = dynamic_cast<EntryScreenBase*>(openScreen(form));
        ASSERT_TRUE(screen);
        // A form stored unfinished, as an import leaves one: in the left list.
        input::clickLine(list->lstEmployee, his);
        ASSERT_EQ(screen->shownTIN(), his);
        int number[2] = { 0, 0 };
        for (const FormRecords::PlacedLine& line : lines) {
            const int n = ++number[line.local];
            QLineEdit* place = boxOf(screen, line.place);
            ASSERT_TRUE(place) << line.place.toStdString();
            for (const QString& amount : line.amounts) {
                SCOPED_TRACE(amount.toStdString());
                QLineEdit* box = boxOf(screen, amount);
                ASSERT_TRUE(box);
                showPageOf(screen, box);
                retype(box, u"1507.50"_s);
                input::tab();
                const QStringList typed = { box->text(), place->text() };
                const auto before = tables(form);
                // The message names the box, the line and the box to mend, by the numbers the paper
                // form gives them (a later line's boxes by the first line's).
                const auto label = [&](const QString& column) {
                    const Box* b = form.findBox(column);
                    return b && !b->label.isEmpty() ? b->label : QString();
                };
                const FormRecords::PlacedLine& first = *std::find_if(lines.begin(), lines.end(),
                    [&](const FormRecords::PlacedLine& l) { return l.local == line.local; });
                const qsizetype at = line.amounts.indexOf(amount);
                const QString lineName = (form.key == u"W2C"_s ? u"correct "_s : QString())
                    + (line.local ? u"local line %1"_s : u"state line %1"_s).arg(n);
                const QString amountBox = label(amount).isEmpty() ? label(first.amounts[at]) : label(amount);
                const QString placeBox = label(line.place).isEmpty() ? label(first.place) : label(line.place);
                ASSERT_FALSE(amountBox.isEmpty());
                ASSERT_FALSE(placeBox.isEmpty());
                prompts.expectMsgBox(line.local
                        ? u"Box %1 of %2 holds an amount, but the line names no locality. Please enter the "
                          "name of the locality in Box %3."_s.arg(amountBox, lineName, placeBox)
                        : u"Box %1 of %2 holds an amount, but the line has no state. Please enter the state "
                          "in Box %3."_s.arg(amountBox, lineName, placeBox),
                    vbOK);
                sharedState().FormSaved = true;
                input::click(list->cmdSave);
                prompts.verify();
                EXPECT_FALSE(sharedState().FormSaved);
                EXPECT_EQ(QApplication::focusWidget(), place)
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "no focus");
                EXPECT_TRUE(place->isVisible());
                EXPECT_EQ((QStringList { box->text(), place->text() }), typed);
                for (const TableSnapshot& t : before)
                    EXPECT_TRUE(sameRows(t, snapshot(t.table))) << t.table.toStdString();
                // A zero is no amount.
                retype(box, u"0.00"_s);
                input::tab();
            }
        }
        // Every amount of every line a zero, no state or locality given: the form saves.
        if (form.savesOwnRowOnly)
            prompts.expectMsgBox(u"Is this W2C completed?"_s, vbYes);
        input::click(list->cmdSave);
        prompts.verify();
        EXPECT_TRUE(sharedState().FormSaved);
        Forms::unloadAllExcept({ u"frmDataList"_s });
        input::settle();
        exec(u"DELETE FROM [%1] WHERE COMPFEDID = 1 AND PERSID = 902"_s.arg(form.table));
    }
    EXPECT_GE(screens, 9);
}

} // namespace
