#pragma once
// The list window and the print selection window for tests of the windows that ask things of them:
// values are plain members, operations are written to `calls`, and each list is a list of line
// texts that selectMatchingLine searches as the real windows do (first line holding the text, in
// any case).
#include "common/DataListWindow.h"
#include "common/PrintSelectionWindow.h"
#include "platform/ui/Forms.h"

#include <QStringList>

namespace vexa::test {

// The lines of a top and a bottom list and the line last selected in each (-1 for none).
struct RecordedLists {
    QStringList top;
    QStringList bottom;
    int selectedTop = -1;
    int selectedBottom = -1;

    bool select(bool topList, const QString& text)
    {
        const QStringList& lines = topList ? top : bottom;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text, Qt::CaseInsensitive)) {
                (topList ? selectedTop : selectedBottom) = i;
                return true;
            }
        return false;
    }
};

class RecordingDataListWindow : public DataListWindow {
public:
    QString formKey() const override { return lblForm; }
    void setFormKey(const QString& key) override { lblForm = key; }
    QString payerText() const override { return txtCompany; }
    void setPayerText(const QString& text) override { txtCompany = text; }
    QString previousPayerText() const override { return lblPayer; }
    void setTransmittalFormKey(const QString& key) override { lbl1099 = key; }
    QString transmittalFormKey() const override { return lbl1099; }
    void setFormLink(const QString& key) override { lblFormLink = key; }
    void showRecipientLines(const QList<RecipientLine>& top, const QList<RecipientLine>& bottom) override
    {
        lists.top.clear();
        lists.bottom.clear();
        for (const RecipientLine& line : top)
            lists.top << line.text;
        for (const RecipientLine& line : bottom)
            lists.bottom << line.text;
        topLines = top;
        bottomLines = bottom;
    }
    void ShowDataList() override
    {
        calls << QStringLiteral("ShowDataList");
        lblPayer = txtCompany;
        txtCompany.clear();
    }
    int widthTwips() const override { return width; }
    QString sortKey() const override { return cboSort; }
    void setSortKey(const QString& key) override { cboSort = key; }
    void FillListSorted() override { calls << QStringLiteral("FillListSorted ") + cboSort; }
    bool selectMatchingLine(bool topList, const QString& text) override
    {
        return lists.select(topList, text);
    }

    QString lblForm;
    QString txtCompany;
    QString lblPayer;
    QString lbl1099;
    QString lblFormLink;
    QList<RecipientLine> topLines;
    QList<RecipientLine> bottomLines;
    QString cboSort;
    int width = 5000;
    RecordedLists lists;
    QStringList calls;
};

class RecordingPrintSelectionWindow : public PrintSelectionWindow {
public:
    void SetPayer(const QString& text) override { payer = text; }
    void SetPayee(const QString& text) override { payee = text; }
    void SetForm(const QString& text) override { form = text; }
    void SetLink(const QString& text) override { link = text; }
    QString sortKey() const override { return cboSort; }
    void setSortKey(const QString& key) override { cboSort = key; }
    void DisplayPayeesToPrint() override { calls << QStringLiteral("DisplayPayeesToPrint ") + cboSort; }
    void DisplayPrintedPayees() override { calls << QStringLiteral("DisplayPrintedPayees ") + cboSort; }
    bool selectMatchingLine(bool topList, const QString& text) override
    {
        return lists.select(topList, text);
    }

    QString payer;
    QString payee;
    QString form;
    QString link;
    QString cboSort;
    RecordedLists lists;
    QStringList calls;
};

// A stand-in for the list window (a widget recording what is asked of it) registered under the list
// window's name and loaded, so that the windows under test find it where they find the list window.
template <class StandIn> StandIn* loadListStandIn()
{
    Forms::registerFactory(QStringLiteral("frmDataList"), [] { return new StandIn; });
    return dynamic_cast<StandIn*>(Forms::load(QStringLiteral("frmDataList")));
}

} // namespace vexa::test
