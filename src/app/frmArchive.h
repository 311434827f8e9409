#pragma once
// The backup and restore window: Help, Back up and Restore. The file work is the program
// database's own backup and restore (morvconst::BackupDatabase / RestoreDatabase), which close the
// database, copy the file, tell the user and end the program; the window only starts them.
#include <QWidget>

class QPushButton;

class frmArchive : public QWidget {
    Q_OBJECT
public:
    explicit frmArchive(QWidget* parent = nullptr);

    void cmdHelp_Click();
    void cmdBackup_Click();
    void cmdRestore_Click();

    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdBackup = nullptr;
    QPushButton* cmdRestore = nullptr;

private:
    void Form_Load();
    void UnloadOtherForms();
};
