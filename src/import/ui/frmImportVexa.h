#pragma once
// "Select Payers": brings last year's payers into this year. At its opening it loads last year's data
// files from the program folder (when they are there), lists the payers found, and imports all of
// them at once (All Payers) or the one picked (Single Payer). Every recipient loaded stays with
// last year's recipients, from which the tax form list offers them.
//
// Each entry of the two lists carries its payer's FilerID and TIN as item data.
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace vexa::import {
struct RollForwardResult;
} // namespace vexa::import

class frmImportVexa : public QWidget {
    Q_OBJECT
public:
    explicit frmImportVexa(QWidget* parent = nullptr);

    QTextEdit* msgRTB;
    QRadioButton* optAllCompanies;
    QRadioButton* optSingleCompany;
    QListWidget* lstFilers;
    QListWidget* lstCompany;
    QLabel* lblFilers;
    QLabel* lblRecipients;
    QPushButton* cmdProcess;
    QPushButton* cmdClose;
    // Hidden: the number of payers the files delivered, and the payer picked in lstCompany.
    QLabel* lblTotalFilers;
    QLineEdit* txtCompID;
    QLineEdit* txtCompanyTaxID;
    QLineEdit* txtSSN;

private:
    enum class Opening { Listed, Failed, NoData };

    void Form_Load();
    // What the load found is shown once the window is up: a message, or the no-data notice.
    void Form_Activate();
    void optAllCompanies_Click();
    void optSingleCompany_Click();
    void lstFilers_Click();
    void lstCompany_Click();
    void cmdProcess_Click();
    void importAllPayers();
    void importSinglePayer();
    // Runs a roll-forward under the busy cursor; false, once the user has been told why, when it
    // imported nothing.
    bool rollForward(const std::function<vexa::import::RollForwardResult()>& run);
    void tellAllImported();

    void ShowListLayout();
    void FillPayerLists();
    void ShowPayerCounts();
    void ShowPayerNotice(qint64 available);
    void SelectAllPayers();
    void showStatus(QLabel* label, const QString& text);
    void showNoDataNotice();
    void tellNotHandedOver();

    QString m_folder;
    Opening m_opening = Opening::Listed;
    QString m_failure;
    QStringList m_leftOut; // the load's notes of the records it left out, told once the window shows
    QString m_notHandedOver; // why a file of last year's could not take its handed-over name
    int m_payersSelected = 0;
    bool m_selecting = false;
};
