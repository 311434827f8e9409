#pragma once
// "Tax Forms Instructions": opens the tax authority's instructions for a form type, PDF files kept
// in the program folder's Instructions folder, with the desktop's PDF viewer.
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vexa::app {
class LinkLabel;
}

class frmInstructions : public QWidget {
    Q_OBJECT
public:
    explicit frmInstructions(QWidget* parent = nullptr);

    // The instruction file of each option and the form keys that preselect it.
    struct Entry {
        QString option;
        QString caption;
        QString file;
        QStringList formKeys;
    };
    static const QList<Entry>& entries();

    // The file the chosen option opens; empty when none is chosen.
    QString chosenFile() const;

    void cmdDisplay_Click();
    void cmdClose_Click();
    void Label4_Click();

    QLabel* Label1 = nullptr;
    QList<QRadioButton*> options; // in the order of entries()
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    vexa::app::LinkLabel* Label4 = nullptr;

private:
    void Form_Load();
};
