// The tax form list window opened on a form type as the main window opens it, with a payer chosen,
// for the tests that drive the list window and the entry screen together.
#pragma once

#include "ScreenFixture.h"

#include "formlist/ui/frmDataList.h"

#include <QComboBox>
#include <QPointer>

namespace vexa::test {

class ListSession : public ScreenFixture {
protected:
    // Tax Forms > the form type, as the main window opens it, with `payer` chosen.
    void start(const QString& key, const QString& payer)
    {
        ASSERT_NO_FATAL_FAILURE(loadList());
        list->setFormKey(key);
        list->ShowDataList();
        ASSERT_TRUE(openScreen(0, vexa::forms::findForm(key)->windowName));
        sharedState().ListCompanyID.clear();
        screen->Clear();
        QCoreApplication::sendPostedEvents();
        pickPayer(payer);
    }

    void pickPayer(const QString& name)
    {
        QComboBox* box = list->cboCompany;
        const int index = box->findText(name, Qt::MatchContains);
        ASSERT_GE(index, 0);
        choose(box, index);
    }
    // Replaces what a box holds as a user does whether or not it has the focus already: the text
    // selected by the keyboard, the keys (or Backspace for none), then Tab.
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
};

} // namespace vexa::test
