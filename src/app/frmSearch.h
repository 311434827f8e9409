#pragma once
// "Search Tax Transaction": finds an entry by a piece of its text in the top or bottom list of the
// search target and selects it there. The target is the tax form list window (frmDataList) while
// FindEnabled is set, else the print selection window (frmTaxPrint) while PrintFindEnabled is set;
// both are reached through the window registry and the interface they implement (DataListWindow,
// PrintSelectionWindow), and with neither loaded the window does nothing.
//
// Choosing a search key also sets the target's sort choice and has the target refill its lists.
// The keys "SSN" and "EIN" make the search box a masked number field.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    void cboSort_Click();
    void cmdSearch_Click();
    void cmdClose_Click();
    // VB's KeyPress: returns the key to let through, 0 when it is dropped.
    int txtSearch_KeyPress(int keyAscii);

    QLabel* Label1 = nullptr;
    QComboBox* cboSort = nullptr;
    QGroupBox* fraLists = nullptr;
    QRadioButton* optTop = nullptr;
    QRadioButton* optBottom = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
};
