/*
 * Lays out a fixed-size window of labels in twips, with a drawn mark, two labels that act as links
 * and a button that closes it. The constructor creates and connects the widgets, then calls
 * Form_Load, which places the window over the main one, clears other windows away and fills in
 * title, tax year and release. The links pass their targets to OpenLink.
 */
#include "app/frmAbout.h"

#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVersionNumber>

#include <cmath>

using namespace Qt::StringLiterals;
using vexa::ui::label;
using vexa::ui::twipsRect;

namespace {

// The program's mark: its name on a blue tile.
QPixmap productMark(QSize size)
{
    QPixmap mark(size);
    // A new pixmap starts with undefined pixels, and the tile leaves its rounded corners
    // unpainted, so it is cleared first.
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x99));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1), 8, 8);
    QFont f = p.font();
    f.setBold(true);
    // The text scales with the tile: a tile 80 pixels high gets letters of 80 / 3 = 26 pixels, by
    // integer division.
    f.setPixelSize(size.height() / 3);
    p.setFont(f);
    // The tile was drawn without a pen to have no outline, but text is drawn with the pen, so one
    // is set again.
    p.setPen(Qt::white);
    p.drawText(mark.rect(), Qt::AlignCenter, u"Vexa"_s);
    return mark;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmAbout"_s);
    setFixedSize(vexa::ui::twipsSize(6300, 5100));

    Picture1 = label(this, u"Picture1"_s, {}, twipsRect(240, 240, 1200, 1200));
    Picture1->setPixmap(productMark(vexa::ui::twipsSize(1200, 1200)));

    lblTitle = label(this, u"lblTitle"_s, {}, twipsRect(1680, 200, 4400, 500));
    QFont title = lblTitle->font();
    title.setPointSizeF(18);
    title.setBold(true);
    lblTitle->setFont(title);
    lblTaxYear = label(this, u"lblTaxYear"_s, {}, twipsRect(1680, 720, 4400, 300));
    QFont year = lblTaxYear->font();
    year.setPointSizeF(11);
    year.setBold(true);
    lblTaxYear->setFont(year);
    Label3 = label(this, u"Label3"_s, u"Release:"_s, twipsRect(1680, 1100, 900, 255));
    lblVersion = label(this, u"lblVersion"_s, {}, twipsRect(2580, 1100, 2000, 255));

    Label1 = label(this, u"Label1"_s,
        u"If you need help with this program:  Please consult the online help, or you can contact . . ."_s,
        twipsRect(240, 1560, 5820, 480));
    Label1->setWordWrap(true);
    Label2 = label(this, u"Label2"_s, u"Technical Support"_s, twipsRect(240, 2100, 3000, 255));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label4 = label(this, u"Label4"_s, u"Phone:  "_s, twipsRect(480, 2400, 1000, 255));
    Label5 = label(this, u"Label5"_s, u"(555) 010-2013"_s, twipsRect(1500, 2400, 3000, 255));
    Label6 = label(this, u"Label6"_s, u"Email:  "_s, twipsRect(480, 2700, 1000, 255));
    lblEmail = new vexa::app::LinkLabel(QString(), this);
    lblEmail->setObjectName(u"lblEmail"_s);
    lblEmail->setLinkLook();
    lblEmail->setGeometry(twipsRect(1500, 2700, 4000, 255));
    Label8 = label(this, u"Label8"_s, u"Website:  "_s, twipsRect(480, 3000, 1000, 255));
    lblWebsite = new vexa::app::LinkLabel(QString(), this);
    lblWebsite->setObjectName(u"lblWebsite"_s);
    lblWebsite->setLinkLook();
    lblWebsite->setGeometry(twipsRect(1500, 3000, 4000, 255));

    Label7 = label(this, u"Label7"_s, u"Provided by:"_s, twipsRect(240, 3420, 1500, 255));
    Label7->setFont(bold);
    Label12 = label(this, u"Label12"_s, u"Halvoric, Inc."_s, twipsRect(480, 3720, 3600, 255));
    Label11
        = label(this, u"Label11"_s, u"1200 Harbor Point Drive, Suite 300"_s, twipsRect(480, 3990, 3600, 255));
    Label10 = label(this, u"Label10"_s, u"Springfield, OH  45501"_s, twipsRect(480, 4260, 3600, 255));
    Label9 = label(this, u"Label9"_s, u"(555) 010-4400"_s, twipsRect(480, 4530, 3600, 255));

    cmdClose = new QPushButton(u"OK"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    cmdClose->setDefault(true);
    cmdClose->setGeometry(twipsRect(4800, 4530, 1215, 375));

    // Set before FitTexts, so that the fitting finds these two labels with their texts in place.
    lblEmail->setText(vexa::app::SupportEmail());
    lblWebsite->setText(vexa::app::SupportSite());
    vexa::ui::FitTexts(this);

    connect(lblEmail, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { lblEmail_Click(); }));
    connect(
        lblWebsite, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { lblWebsite_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdClose_Click(); }));

    Form_Load();
}

QString frmAbout::ReleaseNumber(const QString& version)
{
    // Each part as a plain number: leading zeros go.
    const QVersionNumber v = QVersionNumber::fromString(version);
    // Text that does not start with a number parses to a null version and gives an empty result.
    if (v.isNull())
        return {};
    return u"%1.%2.%3"_s.arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

void frmAbout::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell()) {
        // The 3000 twips taken off raise the window 1500 above the middle: a main window 12000
        // high and this one 5500 high give (12000 - 3000 - 5500) / 2 = 1750, where exact centring
        // gives 3250.
        const double top = (double(s->heightTwips()) - 3000 - vexa::ui::OuterHeightTwips(this)) / 2;
        const double left = (double(s->widthTwips()) - vexa::ui::OuterWidthTwips(this)) / 2;
        // A main window too small for the sum gives a negative position, which becomes 0 so that
        // the top left corner stays in view.
        vexa::ui::MoveWindowTwips(
            this, left < 0 ? 0 : int(std::nearbyint(left)), top < 0 ? 0 : int(std::nearbyint(top)));
    }

    setWindowTitle(u"About "_s + u"Vexa"_s + u" ..."_s);
    lblTitle->setText(u"Vexa"_s);
    lblTaxYear->setText(u"for  Tax  Year  2013  "_s);

    // The window's own name is among those to keep, since this sweep runs while it is loading. The
    // result is not used, so a window that stays open does not stop this one.
    Forms::unloadAllExcept(
        { u"frmAbout"_s, u"frmTutorial"_s, u"frmBackground"_s, u"frmQuickHelp"_s, u"frmMain"_s });
    Forms::unload(u"frmDataList"_s);

    lblVersion->setText(ReleaseNumber(QCoreApplication::applicationVersion()));
}

void frmAbout::lblEmail_Click()
{
    // The prefix turns the address into a link for the mail program; the label shows it without.
    vexa::app::OpenLink(u"mailto:"_s + vexa::app::SupportEmail());
}

void frmAbout::lblWebsite_Click()
{
    // The label shows SupportSite() but the click opens SupportSiteUrl(), so a change of site has
    // to reach both.
    vexa::app::OpenLink(vexa::app::SupportSiteUrl());
}

void frmAbout::cmdClose_Click()
{
    Forms::unload(this);
}
