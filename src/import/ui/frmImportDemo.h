#pragma once
// The demonstration data window: the user points at the demonstration database and the program's
// payers, recipients, forms and transmittals make way for its own (import/DemoImport.h).
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmImportDemo : public QWidget {
    Q_OBJECT
public:
    explicit frmImportDemo(QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
    void cmdOpen_Click();
    void cmdProcess_Click();
    void cmdClose_Click();
    void showMessage(const QString& text);
};
