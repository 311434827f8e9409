#pragma once
// "Employees/Payees Error List": the recipients an import or the e-file export's check refused, by
// payer and kind of run, in a read-only grid; viewed as a report or deleted. The e-file export opens
// it under its own caption.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace vexa::ui {
class RowListModel;
}

class frmPayeesErr : public QWidget {
    Q_OBJECT
public:
    explicit frmPayeesErr(QWidget* parent = nullptr);

    static const QString kExportCaption; // "E-File Export Template Errors List"

    // Shows the payer's list of one kind of run, as the export that found the errors opens it on
    // them; nothing changes when the payer or the kind has no rows.
    void showList(qint64 payer, const QString& fileType);

    QComboBox* cboCompany;
    QLineEdit* txtCompName;
    QLineEdit* txtCompanyID;
    QComboBox* cboList;
    QTableView* grdError;
    QLabel* lblCount;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

private:
    void Form_Load();
    void FillErrorPayers();
    void FillErrorFileTypes();
    void cboCompany_Click();
    void cboList_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void showRows(qint64 payer, const QString& fileType);

    vexa::ui::RowListModel* m_rows;
};
