/*
 * Builds a small fixed-size panel with an icon above a caption, either of which opens the
 * QuickHelp.pdf guide when clicked. The constructor creates and wires both labels, then Form_Load
 * turns the panel into a child window and places it. Clicks from both labels meet in openGuide and
 * pointer moves in pointerOver, so the two behave alike.
 */
#include "app/frmQuickHelp.h"

#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbEvents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

using namespace Qt::StringLiterals;
using vexa::ui::twipsRect;

frmQuickHelp::frmQuickHelp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmQuickHelp"_s);
    // Its frame and the File menu's window list name it.
    setWindowTitle(u"Quick Help"_s);
    // Set before Form_Load, which uses the window's outer height to place it. The labels leave 60
    // twips at each side: 60 + 1380 + 60 = 1500.
    setFixedSize(vexa::ui::twipsSize(1500, 1200));

    picHelp = new vexa::app::LinkLabel(QString(), this);
    picHelp->setObjectName(u"picHelp"_s);
    picHelp->setAlignment(Qt::AlignCenter);
    picHelp->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(40, 40));
    picHelp->setGeometry(twipsRect(60, 60, 1380, 720));

    lblHelp = new vexa::app::LinkLabel(u"Quick Help"_s, this);
    lblHelp->setObjectName(u"lblHelp"_s);
    lblHelp->setAlignment(Qt::AlignCenter);
    QFont f = lblHelp->font();
    f.setBold(true);
    lblHelp->setFont(f);
    lblHelp->setLinkLook(false);
    lblHelp->setGeometry(twipsRect(60, 840, 1380, 285));

    // Only these two labels are registered, so the else branch can mean lblHelp; a third control
    // would need its own test.
    vexa::ui::VbEvents::of(this).onMouseMove({ picHelp, lblHelp }, [this](QWidget* control, int x, int y) {
        if (control == picHelp)
            picHelp_MouseMove(x, y);
        else
            lblHelp_MouseMove(x, y);
    });
    connect(picHelp, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { picHelp_Click(); }));
    connect(lblHelp, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { lblHelp_Click(); }));

    Form_Load();
}

void frmQuickHelp::Form_Load()
{
    // The window carries no title: a plain panel in the corner of the work area.
    vexa::ui::MakeChildWindow(this, vexa::ui::ChildFrame::None);
    // With no shell there is no height to place against, and the panel stays unmoved.
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(
            this, morvconst::PlaceBottomLeft(s->heightTwips(), vexa::ui::OuterHeightTwips(this)));
}

void frmQuickHelp::openGuide()
{
    vexa::app::OpenLink(vexa::app::ProgramFile(u"QuickHelp.pdf"_s));
}

void frmQuickHelp::picHelp_Click()
{
    openGuide();
}

void frmQuickHelp::lblHelp_Click()
{
    openGuide();
}

void frmQuickHelp::pointerOver(QWidget* control, int x, int y)
{
    control->setCursor(Qt::WhatsThisCursor);
    // The edges are excluded: x = 0 or x = width() leaves the tool tip as it was.
    if (x > 0 && x < control->width() && y > 0 && y < control->height())
        control->setToolTip(u"Quick Help"_s);
}

void frmQuickHelp::picHelp_MouseMove(int x, int y)
{
    pointerOver(picHelp, x, y);
}

void frmQuickHelp::lblHelp_MouseMove(int x, int y)
{
    pointerOver(lblHelp, x, y);
}
