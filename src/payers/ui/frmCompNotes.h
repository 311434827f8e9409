#pragma once
// "Notes": the free notes of the payer the payer window shows, saved into CompanyNotes. A child
// window of the main window, loaded through the window registry; it asks the loaded payer window
// whether a payer is shown.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmCompNotes : public QWidget {
    Q_OBJECT
public:
    explicit frmCompNotes(QWidget* parent = nullptr);

    QPlainTextEdit* txtNotes;
    QLineEdit* txtCompanyID; // hidden: the payer's COMPANYID, set by the payer window
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // Checks that a payer is shown and loads its notes.
    void Form_Activate();
    void cmdSave_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    bool payerShown() const;
};
