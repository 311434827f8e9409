#include "app/frmOpen.h"

#include "common/DBObj.h"
#include "common/ProgramDatabase.h"
#include "common/SharedState.h"
#include "platform/db/Database.h"
#include "platform/db/JetErrors.h"
#include "platform/os/Folders.h"
#include "platform/prompts/Handler.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

using namespace vexa::prompts;
using vexa::ui::twipsRect;

namespace OpenRepair {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The copy must be on disk before it takes the database's name.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString ChosenPath(const QString& directory, const QString& fileName)
{
    QString folder = directory;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + fileName;
}

QString FilePattern(const QString& fileTypeItem)
{
    const qsizetype open = fileTypeItem.indexOf(u'(');
    if (open < 0)
        return {};
    const qsizetype close = fileTypeItem.indexOf(u')', open + 1);
    return close < 0 ? fileTypeItem.mid(open + 1) : fileTypeItem.mid(open + 1, close - open - 1);
}

QString LastOpenedKey()
{
    return programTitle() + QStringLiteral("/Last Opened");
}

void SaveLastOpened(const QString& path)
{
    // The program's user settings: user scope, under the program's title.
    QSettings settings(QSettings::UserScope, programTitle(), programTitle());
    settings.setValue(LastOpenedKey(), path);
}

QString DamagedCopyName(const QString& path)
{
    QString candidate = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = path + QStringLiteral(".damaged") + QString::number(n);
    return candidate;
}

namespace {

// The database at `path` checked and rebuilt into the empty file `workPath`, every index built again
// from the rows; false, with the cause in `result`, when it could not be.
bool rebuildInto(const QString& path, const QString& workPath, RepairResult& result)
{
    using vexa::db::Database;
    try {
        // Opening for writing lets the engine finish or undo a transaction a crash left behind.
        std::unique_ptr<Database> db = Database::open(path, Database::Shared, false);
        result.problems = db->IntegrityCheck();
        // The target is the empty temporary file, which the engine fills.
        db->Execute(QStringLiteral("VACUUM INTO ?"), { workPath });
        db->Close();
    } catch (const vexa::vb::VbError& e) {
        result.status = e.number == vexa::db::jetUnrecognizedFormat ? RepairResult::NotADatabase
                                                                    : RepairResult::RebuildFailed;
        result.detail = e.description;
        return false;
    }

    try {
        // The copy takes index entries over as they were; build every index again from the rows.
        std::unique_ptr<Database> copy = Database::open(workPath, Database::Shared, false);
        copy->Execute(QStringLiteral("REINDEX"));
        const QStringList copyProblems = copy->IntegrityCheck();
        if (!copyProblems.isEmpty()) {
            result.status = RepairResult::RebuildFailed;
            result.detail = copyProblems.join(u'\n');
            return false;
        }
    } catch (const vexa::vb::VbError& e) {
        result.status = RepairResult::RebuildFailed;
        result.detail = e.description;
        return false;
    }
    return true;
}

} // namespace

RepairResult RepairDatabaseFile(const QString& path)
{
    RepairResult result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.detail = QStringLiteral("The file does not exist.");
        return result;
    }

    // The rebuilt copy is made beside the file, so that putting it in place is one rename.
    QTemporaryFile work(info.absoluteFilePath() + QStringLiteral(".XXXXXX.repair"));
    if (!work.open()) {
        result.status = RepairResult::RebuildFailed;
        result.detail = work.errorString();
        return result;
    }
    work.close();
    const QString workPath = work.fileName();

    if (!rebuildInto(path, workPath, result))
        return result;
    QFile::setPermissions(workPath, info.permissions());
    if (!syncFile(workPath)) {
        result.status = RepairResult::ReplaceFailed;
        result.detail = QStringLiteral("The repaired copy could not be written to the disk.");
        return result;
    }

    // Keep the file as it was under a second name first (a link costs no copy), then let the
    // repaired copy take the database's name in one step: at no moment is the name missing.
    const QString damaged = DamagedCopyName(path);
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(path), fsPath(damaged), ec);
    if (ec && !QFile::copy(path, damaged)) {
        result.status = RepairResult::ReplaceFailed;
        result.detail = QString::fromStdString(ec.message());
        return result;
    }
    std::filesystem::rename(fsPath(workPath), fsPath(path), ec);
    if (ec) {
        QFile::remove(damaged);
        result.status = RepairResult::ReplaceFailed;
        result.detail = QString::fromStdString(ec.message());
        return result;
    }
    work.setAutoRemove(false);
    // A rollback journal left beside the old file belongs to it, never to the repaired one.
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        std::filesystem::rename(fsPath(journal), fsPath(damaged + QStringLiteral("-journal")), ec);
    syncFolder(info.absolutePath());

    result.status = RepairResult::Repaired;
    result.damagedPath = damaged;
    return result;
}

} // namespace OpenRepair

// ---- The window ---------------------------------------------------------------------------------

namespace {

const QString kAllFiles = QStringLiteral("All files (*.*)");
const QString kAccessFiles = QStringLiteral("Access files (*.MDB)");
constexpr int kWidthTwips = 5775;
constexpr int kHeightTwips = 3555;

QString errorTitle()
{
    return QStringLiteral("Error");
}

} // namespace

frmOpen::frmOpen(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_mode(sharedState().OpenWindowMode)
{
    setObjectName(QStringLiteral("frmOpen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(kWidthTwips, kHeightTwips));

    lblDirectories = new QLabel(QStringLiteral("Directories:"), this);
    lblDirectories->setObjectName(QStringLiteral("lblDirectories"));
    lblDirectories->setGeometry(twipsRect(80, 75, 1275, 210));
    lblDirName = new QLabel(this);
    lblDirName->setObjectName(QStringLiteral("lblDirName"));
    lblDirName->setGeometry(twipsRect(80, 300, 2775, 315));
    lblDirName->setTextFormat(Qt::PlainText);
    lblFileName = new QLabel(QStringLiteral("File Name:"), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setGeometry(twipsRect(3040, 75, 1095, 210));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(twipsRect(3040, 300, 2655, 330));
    filFiles = new QListWidget(this);
    filFiles->setObjectName(QStringLiteral("filFiles"));
    filFiles->setGeometry(twipsRect(3040, 720, 2655, 1890));
    dirDirectory = new QListWidget(this);
    dirDirectory->setObjectName(QStringLiteral("dirDirectory"));
    dirDirectory->setGeometry(twipsRect(80, 740, 2775, 1875));
    cboFileType = new QComboBox(this);
    cboFileType->setObjectName(QStringLiteral("cboFileType"));
    cboFileType->setGeometry(twipsRect(3040, 2685, 2655, 345));
    drvDrive = new QComboBox(this);
    drvDrive->setObjectName(QStringLiteral("drvDrive"));
    drvDrive->setGeometry(twipsRect(80, 2685, 2775, 345));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(3600, 3120, 975, 375));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4680, 3120, 975, 375));
    cmdOK->setDefault(true);
    lblDirectories->setBuddy(dirDirectory);
    lblFileName->setBuddy(txtFileName);
    setTabOrder(txtFileName, filFiles);
    setTabOrder(filFiles, cboFileType);
    setTabOrder(cboFileType, dirDirectory);
    setTabOrder(dirDirectory, drvDrive);
    setTabOrder(drvDrive, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cboFileType, &QComboBox::currentIndexChanged, this,
        [this] { vexa::vb::handler([this] { cboFileType_Click(); }); });
    connect(
        drvDrive, &QComboBox::activated, this, [this] { vexa::vb::handler([this] { drvDrive_Change(); }); });
    connect(dirDirectory, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        vexa::vb::handler([this, item] { setDirectory(item->data(Qt::UserRole).toString()); });
    });
    connect(filFiles, &QListWidget::itemClicked, this,
        [this] { vexa::vb::handler([this] { filFiles_Click(); }); });
    connect(filFiles, &QListWidget::currentItemChanged, this,
        [this] { vexa::vb::handler([this] { filFiles_Click(); }); });
    connect(filFiles, &QListWidget::itemActivated, this,
        [this] { vexa::vb::handler([this] { filFiles_DblClick(); }); });
    connect(txtFileName, &QLineEdit::returnPressed, this,
        [this] { vexa::vb::handler([this] { cmdOK_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { vexa::vb::handler([this] { cmdOK_Click(); }); });
    connect(
        cmdCancel, &QPushButton::clicked, this, [this] { vexa::vb::handler([this] { cmdCancel_Click(); }); });
    // Escape is the Cancel button, as in the system's dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, cmdCancel, &QPushButton::click);

    Form_Load();
}

void frmOpen::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + int((s.height() - height() * 1.25) / 2));
    }
    setWindowTitle(QStringLiteral("Open ") + programTitle() + QStringLiteral(" Database"));
    // The database lives in the program folder, which is where the system's process started.
    setDirectory(vexa::os::ProgramFolder());

    switch (m_mode) {
    case OpenRepair::OpenMode:
        setWindowTitle(QStringLiteral("Open ") + programTitle());
        cboFileType->addItem(kAllFiles);
        cboFileType->addItem(kAccessFiles);
        cboFileType->setCurrentIndex(1);
        break;
    case OpenRepair::RepairMode:
        setWindowTitle(QStringLiteral("Open Corrupted Vexa"));
        cboFileType->addItem(kAccessFiles);
        cboFileType->setCurrentIndex(0);
        break;
    default:
        break;
    }
}

QString frmOpen::directory() const
{
    return m_directory;
}

void frmOpen::setDirectory(const QString& directory)
{
    const QDir dir(directory);
    if (!dir.exists() || !dir.isReadable())
        return;
    m_directory = QDir::cleanPath(dir.absolutePath());

    // The folder list: the chain from the root down to the folder, then its subfolders.
    dirDirectory->clear();
    QStringList chain;
    for (QDir up(m_directory);;) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        const QString name = QDir(folder).isRoot() ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, dirDirectory);
        item->setData(Qt::UserRole, folder);
        item->setToolTip(folder);
        ++depth;
    }
    dirDirectory->setCurrentRow(int(chain.size()) - 1);
    const QStringList subfolders
        = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + sub, dirDirectory);
        item->setData(Qt::UserRole, dir.absoluteFilePath(sub));
        item->setToolTip(dir.absoluteFilePath(sub));
    }
    fillDrives();
    dirDirectory_Change();
}

void frmOpen::fillDrives()
{
    const QString current = QStorageInfo(m_directory).rootPath();
    const QSignalBlocker block(drvDrive);
    drvDrive->clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    if (!roots.contains(current))
        roots << current;
    roots.sort();
    for (const QString& root : roots)
        drvDrive->addItem(root, root);
    drvDrive->setCurrentIndex(drvDrive->findData(current));
}

void frmOpen::fillFiles()
{
    filFiles->clear();
    if (m_pattern.isEmpty())
        return;
    // Patterns match without regard to letter case: "*.MDB" lists w2013.mdb.
    const QDir dir(m_directory, m_pattern, QDir::Name | QDir::IgnoreCase, QDir::Files);
    filFiles->addItems(dir.entryList());
}

void frmOpen::cboFileType_Click()
{
    m_pattern = OpenRepair::FilePattern(cboFileType->currentText());
    fillFiles();
}

void frmOpen::drvDrive_Change()
{
    const QString root = drvDrive->currentData().toString();
    const QStorageInfo volume(root);
    const QDir dir(root);
    if (root.isEmpty() || !volume.isReady() || !dir.exists() || !dir.isReadable()) {
        prompts().MsgBox(QStringLiteral("Drive error!"), vbExclamation, errorTitle());
        fillDrives();
        return;
    }
    setDirectory(root);
}

void frmOpen::dirDirectory_Change()
{
    // A folder too long for the label loses its middle; the tool tip holds it whole.
    // The elision measures advances, while the label paints the glyphs' ink and lays the line out in
    // whole pixels, either of which can reach a pixel further: narrow the room until the text fits
    // by every measure.
    const QFontMetrics fm = lblDirName->fontMetrics();
    const int room = lblDirName->contentsRect().width();
    const auto drawn = [&fm](const QString& text) {
        const QRect laidOut
            = fm.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::TextExpandTabs, text);
        return std::max(fm.boundingRect(text).width(), laidOut.width());
    };
    QString shown = fm.elidedText(m_directory, Qt::ElideMiddle, room);
    for (int width = room - 1; width > 0 && drawn(shown) > room; --width)
        shown = fm.elidedText(m_directory, Qt::ElideMiddle, width);
    lblDirName->setText(shown);
    lblDirName->setToolTip(m_directory);
    fillFiles();
}

void frmOpen::filFiles_Click()
{
    if (const QListWidgetItem* item = filFiles->currentItem())
        txtFileName->setText(item->text());
}

void frmOpen::filFiles_DblClick()
{
    filFiles_Click();
    cmdOK_Click();
}

void frmOpen::cmdOK_Click()
{
    if (txtFileName->text().isEmpty()) {
        prompts().MsgBox(QStringLiteral("No file is selected!"), vbExclamation, errorTitle());
        return;
    }
    const QString path = OpenRepair::ChosenPath(m_directory, txtFileName->text());
    // The chosen path stays the database path: the imports that open the database by its path
    // need the file in use, not an empty text.
    sharedState().DatabasePath = path;
    switch (m_mode) {
    case OpenRepair::OpenMode:
        OpenChosenDatabase(path);
        break;
    case OpenRepair::RepairMode:
        RepairChosenDatabase(path);
        break;
    default:
        break;
    }
    close();
}

void frmOpen::cmdCancel_Click()
{
    sharedState().DatabasePath.clear();
    close();
}

void frmOpen::OpenChosenDatabase(const QString& path)
{
    DBObj& db = dbObj();
    db.DatabaseName(path);
    // A sound SQLite file of another program opens too: refuse it here, as at start, before any
    // window reads tables it does not have.
    if (db.OpenDB() && morvconst::AcceptOpenedDatabase()) {
        sharedState().DatabasePath = path;
        emit databaseOpened(path);
    }
    OpenRepair::SaveLastOpened(path);
}

void frmOpen::RepairChosenDatabase(const QString& path)
{
    using OpenRepair::RepairResult;
    const RepairResult result = OpenRepair::RepairDatabaseFile(path);
    if (result.status == RepairResult::Repaired) {
        prompts().MsgBox(programTitle() + QStringLiteral(" database is repaired.") + vexa::vb::vbCrLf
                + QStringLiteral("Please exit out and re-open the ") + programTitle()
                + QStringLiteral(" program."),
            vbExclamation, programTitle());
        return;
    }
    // A repair that did not happen says so, and why; the chosen file is as it was.
    QString why;
    switch (result.status) {
    case RepairResult::NotFound:
        why = QStringLiteral("The file does not exist.");
        break;
    case RepairResult::NotADatabase:
        why = QStringLiteral("The file is not a database.");
        break;
    default:
        why = result.detail;
        break;
    }
    prompts().MsgBox(path + QStringLiteral(" could not be repaired.") + vexa::vb::vbCrLf + why, vbExclamation,
        programTitle());
}
