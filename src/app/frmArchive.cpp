#include "app/frmArchive.h"

#include "app/WindowParts.h"
#include "common/ProgramDatabase.h"
#include "common/Shell.h"
#include "help/HTMLHelp.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;
using vexa::ui::twipsRect;

namespace {

const QString kProduct = u"Vexa"_s;

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

// A position in twips as the window's placement takes it: rounded to a whole number, never negative.
int placement(double twips)
{
    return twips < 0 ? 0 : int(std::nearbyint(twips));
}

} // namespace

frmArchive::frmArchive(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmArchive"_s);
    setFixedSize(vexa::ui::twipsSize(3495, 570));

    cmdHelp = button(this, u"cmdHelp"_s, u"Help"_s, twipsRect(240, 120, 855, 375));
    cmdBackup = button(this, u"cmdBackup"_s, u"Back up"_s, twipsRect(1320, 120, 855, 375));
    cmdRestore = button(this, u"cmdRestore"_s, u"Restore"_s, twipsRect(2400, 120, 855, 375));
    setTabOrder(cmdHelp, cmdBackup);
    setTabOrder(cmdBackup, cmdRestore);
    vexa::ui::FitTexts(this);

    connect(cmdHelp, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdHelp_Click(); }));
    connect(cmdBackup, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdBackup_Click(); }));
    connect(cmdRestore, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdRestore_Click(); }));

    Form_Load();
}

void frmArchive::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell()) {
        // Centred across, and in the upper part of the main window down.
        const double top = (double(s->heightTwips()) - 5000 - vexa::ui::OuterHeightTwips(this)) / 2;
        const double left = (double(s->widthTwips()) - vexa::ui::OuterWidthTwips(this)) / 2;
        vexa::ui::MoveWindowTwips(this, placement(left), placement(top));
    }
    setWindowTitle(u"Backup/Restore "_s + kProduct + u" DB"_s);
    UnloadOtherForms();
}

void frmArchive::UnloadOtherForms()
{
    Forms::unloadAllExcept(
        { u"frmArchive"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmMain"_s });
    Forms::unload(u"frmDataList"_s);
}

void frmArchive::cmdHelp_Click()
{
    vexa::help::ShowHelpTopic(u"Backup_Restore.htm"_s);
}

void frmArchive::cmdBackup_Click()
{
    // This window goes once the backup has run, whatever its outcome (a failed backup has told the
    // user and opened the database again); the main window's Close inside the backup may already
    // have unloaded it.
    const QPointer<frmArchive> self(this);
    morvconst::BackupDatabase();
    if (self)
        Forms::unload(self);
}

void frmArchive::cmdRestore_Click()
{
    using namespace vexa::prompts;
    // The user is told before he chooses that the data now held goes, and where it is kept.
    const int answer = prompts().MsgBox(
        u"Restoring the database replaces all the data it now holds with the backup copy you choose next."_s
            + vexa::vb::vbCrLf
            + u"The data it now holds is kept first, as a backup copy of its own in the folder "_s
            + vexa::vb::vbCrLf + QDir::toNativeSeparators(morvconst::BackupFolder()) + u"."_s,
        vbOKCancel + vbCritical, u"Restoring "_s + kProduct + u" Database"_s);
    if (answer != vbOK)
        return;
    morvconst::RestoreDatabase();
}
