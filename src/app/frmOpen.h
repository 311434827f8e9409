#pragma once
// The open and repair database window: a small chooser of mount point, folder and file that serves
// File > Open Database (open the chosen file as the program's database) and File > Repair Database
// (rebuild the chosen file). The file work sits in OpenRepair, which has no widgets; the window only
// gathers the choice and shows the result.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace OpenRepair {

// What OK does with the chosen file (SharedState::OpenWindowMode).
enum Mode : int { OpenMode = 1, RepairMode = 2 };

// The file OK works on: the shown folder, a "/" unless it ends in one, and the name as typed.
QString ChosenPath(const QString& directory, const QString& fileName);
// The pattern of a file type item: the text between its first "(" and the next ")"
// ("Access files (*.MDB)" -> "*.MDB").
QString FilePattern(const QString& fileTypeItem);

// The user setting that records the last file chosen for opening (written, never read back).
QString LastOpenedKey();
void SaveLastOpened(const QString& path);

struct RepairResult {
    enum Status {
        Repaired, // the rebuilt copy stands at the path; the old file is kept as damagedPath
        NotFound, // no such file
        NotADatabase, // the file is no database at all
        RebuildFailed, // the engine could not read the file through to a sound copy
        ReplaceFailed, // a sound copy was made but could not be put in place; nothing changed
    };
    Status status = NotFound;
    // What the integrity check found in the chosen file before the rebuild ("ok" gives none).
    QStringList problems;
    // Where the file as it was before the repair is kept (Repaired only).
    QString damagedPath;
    // The engine's or the file system's own words on a failure.
    QString detail;
};

// Rebuilds the database file at `path`: checks it, copies everything the engine can read into a
// new file beside it, builds the copy's indexes again from its rows, checks the copy, then puts the copy in
// place in one step and keeps the old file beside it as "<name>.damaged" (or "<name>.damaged2", ... when that
// name is taken). On any failure the chosen file is left as it was and no other file remains.
RepairResult RepairDatabaseFile(const QString& path);

// The first name among "<path>.damaged", "<path>.damaged2", ... that no file holds.
QString DamagedCopyName(const QString& path);

} // namespace OpenRepair

class frmOpen : public QWidget {
    Q_OBJECT
public:
    // Serves SharedState::OpenWindowMode as it stands when the window loads.
    explicit frmOpen(QWidget* parent = nullptr);

    int openWindowMode() const { return m_mode; }
    // Shows `directory` in the folder list, the file list and lblDirName.
    void setDirectory(const QString& directory);
    QString directory() const;

    // Event handlers, named after their controls.
    void cboFileType_Click();
    void drvDrive_Change();
    void dirDirectory_Change();
    void filFiles_Click();
    void filFiles_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblDirectories = nullptr;
    QLabel* lblDirName = nullptr;
    QListWidget* dirDirectory = nullptr;
    QComboBox* drvDrive = nullptr;
    QLabel* lblFileName = nullptr;
    QLineEdit* txtFileName = nullptr;
    QListWidget* filFiles = nullptr;
    QComboBox* cboFileType = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

signals:
    // The chosen file was opened as the program's database: the main window marks the database open
    // (caption with the path, menus and toolbar, work tables).
    void databaseOpened(const QString& path);

private:
    void Form_Load();
    void fillDrives();
    void fillFiles();
    void OpenChosenDatabase(const QString& path);
    void RepairChosenDatabase(const QString& path);

    int m_mode;
    QString m_directory;
    QString m_pattern = QStringLiteral("*.mdb");
};
