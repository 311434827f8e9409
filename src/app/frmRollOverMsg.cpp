#include "app/frmRollOverMsg.h"

#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/DBObj.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using vexa::ui::twipsRect;

namespace {

// The frame a fixed dialog adds around its client area, in twips (borders and title bar).
constexpr int frameWidthTwips = 90;
constexpr int frameHeightTwips = 420;

const QString crlf = u"\r\n"_s;

QString asteriskRow()
{
    QStringList stars;
    for (int i = 0; i < 47; ++i)
        stars << u"*"_s;
    return stars.join(u' ');
}

} // namespace

frmRollOverMsg::frmRollOverMsg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmRollOverMsg"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setOuterSizeTwips(6840, 6135);

    QFont labelFont = font();
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));

    auto label = [&](const char* name, const QString& text, QRect geometry, bool isRed) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(labelFont);
        l->setGeometry(geometry);
        l->setWordWrap(true);
        if (isRed)
            l->setPalette(red);
        return l;
    };
    Label1 = label("Label1", u"Would you like to import payer(s) and recipient(s) from last year?"_s,
        twipsRect(120, 220, 6495, 255), false);
    Label2 = label("Label2", asteriskRow(), twipsRect(120, 660, 6495, 255), true);
    Label2->setWordWrap(false);
    Label3 = label("Label3",
        u"To ensure your data imports to the 2013 application smoothly, complete the following steps before starting the import:"_s,
        twipsRect(200, 940, 6400, 560), true);
    Label4 = label("Label4", u"    1.  Open the 2012 software"_s, twipsRect(200, 1600, 6400, 255), true);
    Label5 = label("Label5", u"    2.  Verify all payers and recipients have an EIN and/or SSN"_s,
        twipsRect(200, 1960, 6400, 255), true);
    Label6 = label(
        "Label6", u"    3.  Remove any duplicate EINs and/or SSNs"_s, twipsRect(200, 2320, 6400, 255), true);
    Label7 = label(
        "Label7", u"For more details visit our support website:  "_s, twipsRect(200, 2680, 4335, 255), true);
    lblWebsite = new vexa::app::LinkLabel(vexa::app::SupportSite(), this);
    lblWebsite->setObjectName(u"lblWebsite"_s);
    lblWebsite->setFont(labelFont);
    lblWebsite->setLinkLook();
    lblWebsite->setGeometry(twipsRect(4440, 2680, 1935, 255));
    Label8 = label("Label8", asteriskRow(), twipsRect(120, 3120, 6495, 255), true);
    Label8->setWordWrap(false);

    addMessageAndButtons();
    vexa::ui::FitTexts(this);

    connect(cmdYES, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdYES_Click(); }));
    connect(cmdNotNow, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdNotNow_Click(); }));
    connect(
        lblWebsite, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { lblWebsite_Click(); }));

    Form_Load();
}

void frmRollOverMsg::addMessageAndButtons()
{
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(u"RichTextBox1"_s);
    RichTextBox1->setAcceptRichText(false);
    QFont boxFont = font();
    boxFont.setPointSizeF(9.75);
    RichTextBox1->setFont(boxFont);
    RichTextBox1->document()->setDocumentMargin(2);
    // A rich text box without scroll bars: the message is sized to fit it.
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox1->setGeometry(twipsRect(150, 3495, 6375, 1560));

    QFont buttonFont = font();
    buttonFont.setPointSizeF(9);
    cmdNotNow = new QPushButton(u"Not Now"_s, this);
    cmdNotNow->setObjectName(u"cmdNotNow"_s);
    cmdNotNow->setFont(buttonFont);
    cmdNotNow->setAutoDefault(false);
    cmdNotNow->setGeometry(twipsRect(4245, 5280, 1140, 345));
    cmdYES = new QPushButton(u"Yes"_s, this);
    cmdYES->setObjectName(u"cmdYES"_s);
    cmdYES->setFont(buttonFont);
    cmdYES->setAutoDefault(false);
    cmdYES->setGeometry(twipsRect(5475, 5280, 1140, 345));

    txtForm = new QLineEdit(this);
    txtForm->setObjectName(u"txtForm"_s);
    txtForm->setFocusPolicy(Qt::NoFocus);
    txtForm->setGeometry(twipsRect(9000, 120, 1200, 285));
}

void frmRollOverMsg::setMode(Mode mode)
{
    txtForm->setText(modeName(mode));
}

void frmRollOverMsg::setOuterSizeTwips(int width, int height)
{
    setFixedSize(vexa::ui::twipsSize(width - frameWidthTwips, height - frameHeightTwips));
}

void frmRollOverMsg::Form_Load()
{
    // Over the main window, below its toolbar, centred on the designed width.
    vexa::ui::PlaceBelowMainToolbar(this, shell() ? shell()->widthTwips() : 0, 2500, frameWidthTwips);

    setWindowTitle(vexa::prompts::programTitle() + u" - Import Payer(s) & Recipient(s)?"_s);
}

void frmRollOverMsg::showEvent(QShowEvent* event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmRollOverMsg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        vexa::vb::handler([this] { Form_Activate(); });
    QDialog::changeEvent(event);
}

void frmRollOverMsg::Form_Activate()
{
    const QString mode = txtForm->text();
    if (mode == u"Main") {
        setWindowTitle(vexa::prompts::programTitle() + u" - Import Payer(s) & Recipient(s)?"_s);
        RichTextBox1->setPlainText(
            u"Click YES to begin the process now.  If you would like to do it later click Not Now."_s + crlf
            + crlf
            + u"This could take up to 15 minutes depending on the number of payers and recipients found."_s);
        vexa::app::EmphasizeKeywords(RichTextBox1, { u"YES"_s, u"Not Now"_s });
        setOuterSizeTwips(6840, 6135);
        RichTextBox1->resize(vexa::ui::twipsSize(6375, 1560));
        vexa::ui::FitText(RichTextBox1);
    } else if (mode == u"None") {
        const QString email = vexa::app::SupportEmail();
        RichTextBox1->setPlainText(u"No prior year payers or recipients were found."_s + crlf + crlf
            + u"If you feel you have received this message in error,"_s + crlf + u"contact us at "_s + email);
        vexa::app::EmphasizeKeywords(RichTextBox1, { email });
        setOuterSizeTwips(4830, 2360);
        RichTextBox1->setGeometry(twipsRect(150, 150, 4420, 1300));
        vexa::ui::FitText(RichTextBox1);
        cmdYES->move(vexa::ui::twipsToPixels(3495, 1520));
        for (QWidget* l : { static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                 static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                 static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8),
                 static_cast<QWidget*>(lblWebsite) })
            l->hide();
        setWindowTitle(u"No Payer(s) or Recipient(s) found"_s);
        cmdYES->setText(u"OK"_s);
        cmdNotNow->hide();
    }
}

void frmRollOverMsg::cmdYES_Click()
{
    if (txtForm->text() == u"Main") {
        // The offer is answered: without the marker the next start decides afresh.
        dbObj().Execute(u"DROP table NOXML;"_s, u"Delete XML"_s);
        sharedState().RolloverAnswer = -1;
    }
    Forms::unload(this);
}

void frmRollOverMsg::cmdNotNow_Click()
{
    sharedState().RolloverAnswer = 0;
    Forms::unload(this);
}

void frmRollOverMsg::lblWebsite_Click()
{
    vexa::app::OpenLink(vexa::app::SupportSiteUrl());
}
