#pragma once
// The about window: the program's name, tax year and release, technical support's contacts, and
// the maker's address, with links that write to support and open the support site.
#include <QWidget>

class QLabel;
class QPushButton;

namespace vexa::app {
class LinkLabel;
}

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The release as the window shows it: major, minor and revision of the version as plain numbers
    // joined by "." ("13.01.0045" reads "13.1.45").
    static QString ReleaseNumber(const QString& version);

    void lblEmail_Click();
    void lblWebsite_Click();
    void cmdClose_Click();

    QLabel* Picture1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTaxYear = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    vexa::app::LinkLabel* lblEmail = nullptr;
    QLabel* Label8 = nullptr;
    vexa::app::LinkLabel* lblWebsite = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
};
