#pragma once
// "Notes": the free notes of the payer the payer window shows, saved into CompanyNotes.
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmCompany;

class frmCompNotes : public QWidget {
    Q_OBJECT
public:
    frmCompNotes(frmCompany* payerWindow, QWidget* parent = nullptr);

    QPlainTextEdit* txtNotes;
    QLineEdit* txtCompanyID; // hidden: the payer's COMPANYID, set by the payer window
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // Checks that a payer is shown and loads its notes.
    void Form_Activate();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    bool event(QEvent* event) override;

private:
    bool payerShown() const;
    QPointer<frmCompany> m_payerWindow;
};
