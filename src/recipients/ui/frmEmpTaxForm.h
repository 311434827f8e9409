#pragma once
// The form switches window "Employee/Payee Tax Forms": which form types the recipient shown in the
// recipient window has under the payer, one box per switch column of PERSON. It only shows them: a
// click on a box changes nothing (the switches follow the recipient's finished forms).
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;

class frmEmpTaxForm : public QWidget {
    Q_OBJECT
public:
    explicit frmEmpTaxForm(QWidget* parent = nullptr);

    void SetSSN(const QString& ssn) { m_ssn = ssn; }
    void SetPersID(int persId) { m_persId = persId; }
    void SetComp(int companyId) { m_companyId = companyId; }
    QString ssn() const { return m_ssn; }
    // Unchecks every box.
    void ResetTaxInfo();
    // Loads the switches of the recipient handed over; the boxes keep their state when there is none.
    void SetLineObj();

    QLabel* Label1;
    std::array<QCheckBox*, 26> boxes {};

private:
    QString m_ssn;
    int m_persId = 0;
    int m_companyId = 0;
    std::array<bool, 26> m_shown {}; // the switches as stored
};
