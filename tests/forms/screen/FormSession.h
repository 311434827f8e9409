// The list window and an entry screen driven together on a payer of the demonstration file, with
// what the form sessions' scripts ask beside the keys: retyping a box, a stored row, the chooser's
// items, and the form's workbook imported as the import window runs it.
#pragma once

#include "ListSession.h"

#include "import/ImportEntry.h"
#include "import/TaxFileImport.h"

#include "support/ImportWorkbook.h"

namespace vexa::test {

class FormSession : public ListSession {
protected:
    // Replaces what a box holds as a user does: the text selected by the keyboard, the keys (or
    // Backspace for none), then Tab.
    void retype(const QString& name, const QString& keys)
    {
        click(box(name));
        QTest::keyClick(focused(), Qt::Key_Home);
        QTest::keyClick(focused(), Qt::Key_End, Qt::ShiftModifier);
        if (keys.isEmpty())
            QTest::keyClick(focused(), Qt::Key_Backspace);
        else
            QTest::keyClicks(focused(), keys);
        tab();
    }
    QString row(const QString& table, const QString& columns, const QString& where)
    {
        return value(u"SELECT %2 FROM [%1] WHERE %3"_s.arg(table, columns, where)).toString();
    }
    QStringList chooserItems()
    {
        QStringList items;
        for (int i = 0; i < screen->cboAmount->count(); ++i)
            items << screen->cboAmount->itemText(i);
        return items;
    }
    // Reads, stages and appends the workbook for payer 1, the cabinet works (or `payer`), in `mode`,
    // as the import window does.
    vexa::forms::ImportResult importRows(const QString& key, const QList<SheetRow>& rows,
        vexa::forms::ImportMode mode = vexa::forms::ImportMode::Add, int payer = 1)
    {
        const QString workbook = dir.filePath(key + u".xlsx"_s);
        writeImportWorkbook(workbook, *vexa::forms::findForm(key), rows);
        vexa::forms::ImportContext c;
        c.companyId = payer;
        if (payer == 1)
            c.payer = { u"04-5550117"_s, u"Demo Cabinet Works Inc"_s, {}, u"4100 Sample Mill Road"_s, {},
                u"Springfield, IL 62704"_s, {} };
        else
            c.payer = { u"65-5550466"_s, u"Demo Retirement Plan Trust"_s, {}, u"9 Fictional Plaza"_s, {},
                u"Denver, CO 80202"_s, {} };
        c.mode = mode;
        c.path = workbook;
        c.rowCount = int(rows.size());
        const vexa::import::ImportEntry e = *vexa::import::importEntry(key);
        const vexa::forms::ImportResult staged = vexa::import::ImportTaxWorkbook(e, c);
        return staged.done() ? vexa::import::AppendImportedTaxFile(e, c) : staged;
    }
    QStringList errorList(const QString& key, int payer = 1)
    {
        QStringList listed = rowsOf(handle(),
            u"SELECT SSN, LastName, NOTES FROM TempPayeeErr WHERE CompanyID = ? AND FILETYPE = ?"_s,
            { payer, key });
        listed.removeDuplicates();
        listed.sort();
        return listed;
    }
    // The person's rows that the other payers keep.
    std::vector<TableSnapshot> otherPayers()
    {
        return { snapshot(u"PERSON"_s, u"COMPANYID <> 1"_s), snapshot(u"1099INT"_s), snapshot(u"1099DIV"_s) };
    }
    void expectUnchanged(const std::vector<TableSnapshot>& before)
    {
        const auto now = otherPayers();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(sameRows(before[i], now[i])) << before[i].table.toStdString();
    }
};

} // namespace vexa::test
