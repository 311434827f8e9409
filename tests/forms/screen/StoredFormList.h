// The tax form list window on the demonstration file with forms stored for recipients of their own,
// as an import or an earlier version leaves them, for the tests that save and move on through it.
#pragma once

#include "app/RegisterWindows.h"
#include "common/EntryScreen.h"
#include "common/morvconst.h"
#include "formlist/ui/frmDataList.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/FormValues.h"
#include "forms/screen/EntryScreenBase.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ItemData.h"
#include "recipients/ui/frmEmployees.h"

#include "support/ListWindowTest.h"
#include "support/TestPrompts.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace vexa::test {

class StoredFormList : public ListWindowTest<> {
protected:
    using Row = QList<std::pair<QString, QVariant>>;

    static inline const QString payerName = QStringLiteral("Demo Cabinet Works Inc");

    void SetUp() override
    {
        ListWindowTest::SetUp();
        morvconst::EnsureEINValidation();
        RegisterWindows();
    }

    // The payer's and the recipient's columns of a stored form of the type.
    static Row formRow(const vexa::forms::FormDescriptor& form, int persId, const QString& tin)
    {
        const vexa::forms::PartyColumns& p = form.party;
        return { { QStringLiteral("COMPFEDID"), 1 }, { QStringLiteral("PERSID"), persId },
            { QStringLiteral("ID_CLIENT"), QStringLiteral("1") },
            { p.payer.federalId, QStringLiteral("04-5550117") }, { p.payer.name, payerName },
            { p.tinColumn, tin } };
    }
    static void setColumn(Row& row, const QString& column, const QVariant& v)
    {
        for (auto& [c, value] : row)
            if (c.compare(column, Qt::CaseInsensitive) == 0) {
                value = v;
                return;
            }
        row.append({ column, v });
    }

    // What a form of the type holds beside its parties for its save to keep it, column by column as
    // its screen shows it: the amounts the form needs, its dates, the boxes it requires and what its
    // own rules ask.
    static Row neededBoxes(const vexa::forms::FormDescriptor& form)
    {
        // What the forms' own rules ask of a stored form beside its amounts, dates and required boxes.
        static const QHash<QString, Row> ownRules {
            { QStringLiteral("1099R"),
                { { QStringLiteral("TXT7"), QStringLiteral("7") },
                    { QStringLiteral("TXT2a"), QStringLiteral("100.00") } } },
            { QStringLiteral("W2C"), { { QStringLiteral("YR_CORR"), QStringLiteral("2012") } } },
        };
        QStringList amounts;
        if (!form.amountRule.allOfGroups.empty())
            amounts = form.amountRule.allOfGroups.front();
        for (const vexa::forms::Box& b : form.boxes)
            if (amounts.isEmpty() && b.kind == vexa::forms::BoxKind::Amount
                && b.has(vexa::forms::CountsForAmount))
                amounts << b.column;
        Row needed;
        for (const QString& column : amounts)
            setColumn(needed, column, QStringLiteral("100.00"));
        for (const vexa::forms::DateBox& date : form.dates)
            setColumn(needed, date.column, QStringLiteral("01/15/2013"));
        for (const vexa::forms::RequiredBox& box : form.requiredBoxes)
            setColumn(needed, box.column, QStringLiteral("10"));
        for (const vexa::forms::RequiredText& text : form.requiredTexts)
            setColumn(needed, text.columns.value(0), QStringLiteral("Sample text"));
        for (const auto& [column, v] : ownRules.value(form.key))
            setColumn(needed, column, v);
        return needed;
    }

    // `row` stored in the form's table with the boxes the form needs (neededBoxes).
    void insertForm(const vexa::forms::FormDescriptor& form, Row row)
    {
        for (const auto& [column, v] : neededBoxes(form)) {
            const vexa::forms::DateBox* date = form.findDate(column);
            setColumn(row, column, date ? vexa::forms::storedDate(*date, v.toString()) : v);
        }
        insertRow(form, row);
    }
    // `row` stored in the form's table as it is.
    void insertRow(const vexa::forms::FormDescriptor& form, const Row& row)
    {
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, v] : row) {
            columns << vexa::db::quoteIdent(column);
            marks << QStringLiteral("?");
            values << v;
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(vexa::db::quoteIdent(form.table), columns.join(QStringLiteral(", ")),
                     marks.join(QStringLiteral(", "))),
            values);
    }

    // Avery L Hollister's finished form of the type, with a state on its first line where it has lines,
    // stored under the payer with him as its recipient.
    void storeFinishedForm(const vexa::forms::FormDescriptor& form, int persId, const QString& tin)
    {
        Row row = formRow(form, persId, tin);
        row.append({ form.party.lastName, QStringLiteral("Hollister") });
        row.append({ form.party.firstName, QStringLiteral("Avery L") });
        setColumn(row, form.party.finished, QStringLiteral("X"));
        if (!form.stateLines.empty()) {
            setColumn(row, form.stateLines.front().state, QStringLiteral("SC"));
            setColumn(row, form.stateLines.front().stateId, QStringLiteral("SC-1"));
        }
        insertForm(form, row);
        insertRecipient(form, persId, tin, QStringLiteral("Avery L"), QStringLiteral("Hollister"), -1);
    }

    // The recipient of a stored form, with the form type's switch as given.
    void insertRecipient(const vexa::forms::FormDescriptor& form, int persId, const QString& tin,
        const QString& firstName, const QString& lastName, int formSwitch)
    {
        exec(QStringLiteral("INSERT INTO PERSON (COMPANYID, PERSID, SSN, CHKSSN, FNAME, LNAME, NAME2, %1) "
                            "VALUES (1, ?, ?, -1, ?, ?, '', ?)")
                 .arg(vexa::db::quoteIdent(form.switchColumn)),
            { persId, tin, firstName, lastName, formSwitch });
    }

    // Tax Forms > the form type: the list window with the form's screen beside it, the payer chosen.
    EntryScreen* openScreen(const vexa::forms::FormDescriptor& form)
    {
        loadList();
        if (!list)
            return nullptr;
        openForm(form.key);
        QWidget* screen = Forms::load(form.windowName);
        if (!screen)
            return nullptr;
        shell.showWindow(screen);
        QCoreApplication::sendPostedEvents();
        input::pick(list->cboCompany, list->cboCompany->findText(payerName, Qt::MatchContains));
        return dynamic_cast<EntryScreen*>(screen);
    }

    // The form type's list window and screen, his stored form clicked in the right list by the TIN
    // he has.
    ::EntryScreenBase* showHisForm(const vexa::forms::FormDescriptor& form, const QString& his)
    {
        auto* screen = dynamic_cast<::EntryScreenBase*>(openScreen(form));
        if (!screen)
            return nullptr;
        input::clickLine(list->lstFinishedW2, his);
        return screen->shownTIN() == his ? screen : nullptr;
    }
    // The recipient's TIN box, by the name each screen gives it (the corrected wage statement's is
    // its correct SSN).
    static QLineEdit* tinBox(const ::EntryScreenBase& screen)
    {
        for (const char* name : { "txt_EE_SSN", "txtSSN", "txtCorrectSSN" })
            if (QLineEdit* box = screen.box(QString::fromLatin1(name)))
                return box;
        return nullptr;
    }
    // A box's text replaced by the digits typed, as a user selects it with the keyboard.
    static void retype(QWidget* box, const QString& digits)
    {
        input::enter(box);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        input::keys(digits);
    }
    static void retypeTin(::EntryScreenBase& screen, const QString& digits)
    {
        retype(tinBox(screen), digits);
    }
    // A box's text replaced by keys, as a user selects it with the keyboard (a code list through its
    // text part).
    static void typeInto(::EntryScreenBase& screen, const QString& control, const QString& keys)
    {
        QWidget* box = screen.box(control);
        if (!box)
            box = screen.findChild<QComboBox*>(control);
        ASSERT_TRUE(box) << control.toStdString();
        input::enter(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
        input::keys(keys);
    }
    // The amounts, dates, boxes and texts the form needs, typed.
    static void typeFormBoxes(::EntryScreenBase& screen, const vexa::forms::FormDescriptor& form)
    {
        for (const auto& [column, text] : neededBoxes(form))
            for (const vexa::forms::Box& b : form.boxes)
                if (b.column.compare(column, Qt::CaseInsensitive) == 0)
                    typeInto(screen, b.control, text.toString());
    }
    // A new recipient's form typed on an empty screen: his TIN, his names (the first name first, where a
    // new form's TIN box sends the focus) and the boxes the form needs.
    static void typeNewForm(
        ::EntryScreenBase& screen, const vexa::forms::FormDescriptor& form, const QString& digits)
    {
        retypeTin(screen, digits);
        const vexa::forms::FormListing::EntryCheck& names = form.listing.entryCheck;
        typeInto(screen, names.firstNameBox.isEmpty() ? QStringLiteral("txt_EE_FName") : names.firstNameBox,
            QStringLiteral("Nia"));
        typeInto(screen, names.lastNameBox.isEmpty() ? QStringLiteral("txt_EE_LName") : names.lastNameBox,
            QStringLiteral("Newcomer"));
        typeFormBoxes(screen, form);
    }
    static QString ssnShape(const QString& digits)
    {
        return digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
    }

    // The stored forms of the type for the recipient.
    int storedForms(const vexa::forms::FormDescriptor& form, int persId)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = 1 AND PERSID = ?")
                         .arg(vexa::db::quoteIdent(form.table)),
            { persId })
            .toInt();
    }

    // PERSON and every form table of the payer, as they stand.
    std::vector<TableSnapshot> tables()
    {
        std::vector<TableSnapshot> all { snapshot(
            QStringLiteral("PERSON"), QStringLiteral("COMPANYID = 1")) };
        for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
            if (!form.transmittal)
                all.push_back(snapshot(form.table, QStringLiteral("COMPFEDID = 1")));
        return all;
    }
    static void expectSame(const std::vector<TableSnapshot>& before, const std::vector<TableSnapshot>& after)
    {
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(sameRows(before[i], after[i])) << before[i].table.toStdString();
    }

    // The recipient window, the payer and then him picked.
    frmEmployees* openRecipient(int persId)
    {
        auto* w = qobject_cast<frmEmployees*>(Forms::load(QStringLiteral("frmEmployees")));
        if (!w)
            return nullptr;
        shell.showWindow(w);
        QCoreApplication::sendPostedEvents();
        input::pick(w->cboCompany, vexa::ui::indexOfKey(w->cboCompany, 1));
        input::pick(w->cboLookup, vexa::ui::indexOfKey(w->cboLookup, persId));
        return w->txtPersID->text() == QString::number(persId) ? w : nullptr;
    }
    // Every window closed, and gone; a form left typed on (a refused save) is let go.
    void done()
    {
        const LetTypingGo over;
        Forms::unloadAllExcept({});
        input::settle();
    }

    TestPrompts prompts;
};

} // namespace vexa::test
