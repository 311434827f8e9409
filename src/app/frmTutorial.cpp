#include "app/frmTutorial.h"

#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/DBObj.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/upkeep/Activation.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using vexa::ui::label;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;
using vexa::ui::twipsToPixels;

namespace {

// Twips per screen pixel, across and down.
constexpr int pX = vexa::ui::twipsPerPixel;
constexpr int pY = vexa::ui::twipsPerPixel;

constexpr int frameWidth = 5595;
constexpr int frameHeight = 6040;
constexpr int step3FrameHeight = 6140;
// Where the step texts start across, and how wide they are (the Step 3 page leaves room for its bar).
constexpr int textLeft = 600;
constexpr int textWidth = 4755;
constexpr int step3TextWidth = 4500;

struct Step {
    const char* text;
    QStringList keywords;
};

QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* w : list)
        out << QString::fromLatin1(w);
    return out;
}

QFont withStyle(QFont f, bool bold, bool underline = false, qreal points = 0)
{
    f.setBold(bold);
    f.setUnderline(underline);
    if (points > 0)
        f.setPointSizeF(points);
    return f;
}

// A step's text box: rich text without a frame of its own, on the page's ground, as tall as its
// text needs once its keywords are emphasised.
QTextEdit* stepBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
    const QStringList& keywords, std::optional<QColor> color = {})
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->viewport()->setAutoFillBackground(false);
    box->setStyleSheet(u"QTextEdit { background: transparent; }"_s);
    QFont f = box->font();
    f.setPointSizeF(8.5);
    box->setFont(f);
    box->document()->setDocumentMargin(0);
    box->setPlainText(text);
    vexa::app::EmphasizeKeywords(box, keywords, color);
    const int widthPx = vexa::ui::twipsToPixels(width);
    box->document()->setTextWidth(widthPx);
    const int heightPx = int(std::ceil(box->document()->size().height())) + 2;
    box->setGeometry(QRect(twipsToPixels(left, top), QSize(widthPx, heightPx)));
    return box;
}

// Numbered steps down the page from `top`; returns the twips just below the last.
int addSteps(QWidget* page, const QString& prefix, const QList<Step>& steps, int top, int width,
    QList<QTextEdit*>& boxes)
{
    int y = top;
    for (int i = 0; i < steps.size(); ++i) {
        const QString n = QString::number(i + 1);
        label(page, u"lbl"_s + prefix + u"_"_s + n, n + u")"_s, twipsRect(240, y, 330, 255));
        QTextEdit* box = stepBox(page, prefix + u"_"_s + n, QString::fromLatin1(steps[i].text), textLeft, y,
            width, steps[i].keywords);
        boxes << box;
        y += vexa::ui::pixelsToTwips(box->height()) + 90;
    }
    return y;
}

} // namespace

frmTutorial::frmTutorial(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmTutorial"_s);
    setFixedSize(vexa::ui::twipsSize(5850, 7485));

    tabTutorial = make<QTabWidget>(this, u"tabTutorial"_s);
    place(tabTutorial, 15, 15, 5835, 6945);

    buildGuide();
    buildStep1();
    buildStep2();
    buildStep3();
    buildStep4();

    chkDoNotShow = new QCheckBox(u"Do not show this tutorial again"_s, this);
    chkDoNotShow->setObjectName(u"chkDoNotShow"_s);
    chkDoNotShow->setFont(withStyle(chkDoNotShow->font(), false, false, 8.25));
    chkDoNotShow->setGeometry(twipsRect(120, 7125, 2900, 255));
    cmdNext = make<QPushButton>(this, u"cmdNext"_s, u"Next Step"_s, twipsRect(3060, 7080, 1335, 375));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"Close"_s, twipsRect(4500, 7080, 1335, 375));

    using vexa::ui::Guarded;
    connect(tabTutorial, &QTabWidget::currentChanged, this, Guarded([this] { tabTutorial_Click(); }));
    connect(cmdNext, &QPushButton::clicked, this, Guarded([this] { cmdNext_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { cmdClose_Click(); }));
    connect(cmdPrint, &QPushButton::clicked, this, Guarded([this] { cmdPrint_Click(); }));
    // Click: the user's tick and the code's alike, as a check box's Click fires for both.
    connect(chkDoNotShow, &QCheckBox::toggled, this, Guarded([this] { chkDoNotShow_Click(); }));
    connect(VScrollStep3, &QScrollBar::valueChanged, this, Guarded([this] { VScrollStep3_Change(); }));
    connect(lblTour, &vexa::app::LinkLabel::clicked, this, Guarded([this] { lblTour_Click(); }));
    connect(lblReader, &vexa::app::LinkLabel::clicked, this, Guarded([this] { lblReader_Click(); }));
    connect(lblEmployee, &vexa::app::LinkLabel::clicked, this, Guarded([this] { lblEmployee_Click(); }));

    Form_Load();
}

namespace {

QFrame* page(QTabWidget* tabs, const QString& tabText, const QString& frameName, int height)
{
    auto* holder = new QWidget;
    auto* frame = new QFrame(holder);
    frame->setObjectName(frameName);
    // The page's frame sits a little inside the tab page, as in the tab control's design.
    frame->setGeometry(twipsRect(105, 150, frameWidth, height));
    tabs->addTab(holder, tabText);
    return frame;
}

} // namespace

void frmTutorial::buildGuide()
{
    fraGuide = page(tabTutorial, u"Guide"_s, u"fraGuide"_s, frameHeight);
    QLabel* intro = label(fraGuide, u"lblGuide"_s,
        u"Create your tax forms in 3 easy steps.  Click on the tabs on the top of the guide for more details."_s,
        twipsRect(240, 360, 5100, 720));
    intro->setWordWrap(true);
    intro->setFont(withStyle(intro->font(), true, false, 10));

    lblTour = new vexa::app::LinkLabel(u"Take a tour"_s, fraGuide);
    lblTour->setObjectName(u"lblTour"_s);
    lblTour->setLinkLook();
    lblTour->setGeometry(twipsRect(240, 1320, 1000, 285));
    label(fraGuide, u"lblTourText"_s, u"of the software now."_s, twipsRect(1260, 1320, 3000, 285));

    const char* steps[][2] = { { "Step 1", "Create a Company/Payer" },
        { "Step 2", "Create an Employee/Payee (Recipient)" }, { "Step 3", "Create and Print a Tax Form" } };
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const int top = 2160 + i * 600;
        QLabel* head = label(
            fraGuide, u"lblGuideStep"_s + n, QString::fromLatin1(steps[i][0]), twipsRect(480, top, 900, 285));
        head->setFont(withStyle(head->font(), true));
        label(fraGuide, u"lblGuideStepText"_s + n, QString::fromLatin1(steps[i][1]),
            twipsRect(1440, top, 3900, 285));
    }
}

void frmTutorial::buildStep1()
{
    fraStep1 = page(tabTutorial, u"Step 1"_s, u"fraStep1"_s, frameHeight);
    QLabel* head = label(
        fraStep1, u"lblStep1"_s, u"Step 1 - Create a Company/Payer"_s, twipsRect(240, 240, 5100, 285));
    head->setFont(withStyle(head->font(), true, true));
}

void frmTutorial::buildStep2()
{
    fraStep2 = page(tabTutorial, u"Step 2"_s, u"fraStep2"_s, frameHeight);
    QLabel* head = label(
        fraStep2, u"lblStep2"_s, u"Step 2 - Create an Employee/Payee"_s, twipsRect(240, 240, 5100, 285));
    head->setFont(withStyle(head->font(), true, true));
    // Placed below the step texts once they are written.
    lblEmployee = new vexa::app::LinkLabel(u"Click here"_s, fraStep2);
    lblEmployee->setObjectName(u"lblEmployee"_s);
    // A help link: blue and underlined, but the normal pointer.
    lblEmployee->setLinkLook(false);
}

void frmTutorial::buildStep3()
{
    fraStep3 = page(tabTutorial, u"Step 3"_s, u"fraStep3"_s, step3FrameHeight);
    QLabel* head = label(
        fraStep3, u"lblStep3"_s, u"Step 3 - Create and Print a Tax Form"_s, twipsRect(240, 240, 4800, 285));
    head->setFont(withStyle(head->font(), true, true));

    VScrollStep3 = new QScrollBar(Qt::Vertical, fraStep3);
    VScrollStep3->setObjectName(u"VScrollStep3"_s);
    // The content moves when the thumb is let go, not while it is dragged.
    VScrollStep3->setTracking(false);
    VScrollStep3->setSingleStep(10);
    VScrollStep3->setPageStep(100);
    VScrollStep3->setGeometry(0, 0, VScrollStep3->sizeHint().width(), 100);
}

void frmTutorial::buildStep4()
{
    fraStep4 = page(tabTutorial, u"Step 4"_s, u"fraStep4"_s, frameHeight);
    cmdPrint
        = make<QPushButton>(fraStep4, u"cmdPrint"_s, u"Print this guide"_s, twipsRect(1420, 4600, 2415, 375));
    label(fraStep4, u"lblReaderText"_s, u"Adobe Reader needed to print this User Guide."_s,
        twipsRect(120, 5100, 5355, 255));
    lblReader = new vexa::app::LinkLabel(u"Download here."_s, fraStep4);
    lblReader->setObjectName(u"lblReader"_s);
    lblReader->setLinkLook();
    lblReader->setGeometry(twipsRect(4020, 5100, 1200, 255));
}

void frmTutorial::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(
            this, morvconst::PlaceTopRight(s->backgroundWidthTwips(), vexa::ui::OuterWidthTwips(this)));

    tabTutorial->setCurrentIndex(0);

    // The switch: anything but "-1" means the user asked not to see the tutorial again.
    QString tutorials = u"-1"_s;
    if (vexa::db::Database* db = dbObj().GetDBHandle()) {
        auto rs = db->OpenRecordset(u"SELECT Tutorials FROM LogFile;"_s, vexa::db::dbOpenSnapshot);
        if (rs && !rs->Eof())
            tutorials = rs->value(0).toString();
    }
    chkDoNotShow->setChecked(tutorials != u"-1");
    showDoNotShowStyle();

    addStepsOneAndTwo();
    addStepThree();

    setWindowTitle(vexa::prompts::programTitle() + u" - Tutorial"_s);
    vexa::ui::FitTexts(this);
    placeLinkLines();
    placeStepThreeScrollBar();
}

void frmTutorial::addStepsOneAndTwo()
{
    // Step 1.
    const QList<Step> steps1 = {
        { "Select Company/Payer from the Data drop-down menu at the top of the screen to open the "
          "Company/Payer Information window",
            words({ "Company/Payer", "Data" }) },
        { "Click NEW in the lower right corner of the Company/Payer Information window", words({ "NEW" }) },
        { "Enter your company/payer information then click SAVE", words({ "SAVE" }) },
        { "Click New to enter another company/payer or Close to close the window",
            words({ "New", "Close" }) },
    };
    addSteps(fraStep1, u"msg1"_s, steps1, 720, textWidth, msg1);

    // Step 2, with its note and the help link below.
    const QList<Step> steps2 = {
        { "Select Employee/Payee from the Data drop-down menu at the top of the screen to open the "
          "Employee/Payee Information window",
            words({ "Employee/Payee", "Data" }) },
        { "Select the company/payer for which you want to create recipients from the Company Name drop-down "
          "menu",
            words({ "Company Name" }) },
        { "Click NEW in the lower right corner of the Employee/Payee Information window", words({ "NEW" }) },
        { "Enter your employee/payee information then click SAVE", words({ "SAVE" }) },
        { "Click New to enter another employee/payee or Close to close the window",
            words({ "New", "Close" }) },
    };
    int y = addSteps(fraStep2, u"msg2"_s, steps2, 720, textWidth, msg2);
    QLabel* note = label(fraStep2, u"lblNote2"_s,
        u"Note: At the bottom of the employee/payee Information screen is displayed a list of tax forms.  Each tax form selected indicates that form has been created for that employee/payee."_s,
        twipsRect(240, y + 60, 5115, 720));
    note->setWordWrap(true);
    note->setFont(withStyle(note->font(), false, false, 8));
    note->resize(note->width(), note->heightForWidth(note->width()));
    y += 60 + vexa::ui::pixelsToTwips(note->height()) + 90;
    lblEmployee->setGeometry(twipsRect(240, y, 870, 255));
    label(fraStep2, u"lblEmployeeText"_s, u"for instructions for creating an Employee/Payee directly "_s,
        twipsRect(1110, y, 4300, 255));
    label(fraStep2, u"lblEmployeeText2"_s, u"in a tax form."_s, twipsRect(240, y + 255, 4300, 255));
}

void frmTutorial::addStepThree()
{
    // Step 3: creating a form, then printing it.
    QLabel* create = label(fraStep3, u"lblCreate"_s, u"Create a tax form"_s, twipsRect(240, 600, 3000, 285));
    create->setFont(withStyle(create->font(), true));
    QPalette blue = create->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    create->setPalette(blue);
    const QList<Step> steps3 = {
        { "Select the tax form from the Tax Forms drop-down menu at the top of the screen to open a blank "
          "form.",
            words({ "Tax Forms" }) },
        { "Select a Company/Payer from the drop-down menu at the top of the Payer's Information screen to "
          "auto-populate the payer's address and TIN information.",
            words({ "Company/Payer", "Payer's Information" }) },
        { "Below the heading Employees/Payees, click on the name of the employee/payee for which you are "
          "creating a tax form to auto-populate the payee's address and TIN information will populate the "
          "tax form.",
            words({ "Employees/Payees" }) },
        { "Enter payment information and click SAVE.", words({ "SAVE" }) },
        { "Click New to create a new tax form or Close to close the window.", words({ "New", "Close" }) },
    };
    int y = addSteps(fraStep3, u"msg3"_s, steps3, 960, step3TextWidth, msg3);
    QLabel* print = label(fraStep3, u"lblPrint"_s, u"Print a tax form"_s, twipsRect(240, y + 60, 3000, 285));
    print->setFont(withStyle(print->font(), true));
    print->setPalette(blue);
    const QList<Step> stepsPrint = {
        { "Select Tax Form Printing from the REPORTS drop-down menu at the top of the screen to open the "
          "print selection window.",
            words({ "Tax Form Printing", "REPORTS" }) },
        { "Select the company/payer for which you want to print forms from the Company/Payer drop-down list "
          "on the right.",
            words({ "Company/Payer" }) },
        { "Select tax form type.", {} },
        { "Select format (2-Up, 3-Up, etc.) ", {} },
        { "Select types of copies (Copy A must be printed using OCR dropout red ink).", {} },
        { "Select type of printing option (pre-printed or laser generated) .", {} },
        { "Make adjustments for margins (and 2nd form) of pre-printed forms, if necessary, and click SET "
          "ALIGNMENT to save the alignment setting for that tax form.",
            words({ "SET ALIGNMENT" }) },
        { "Select the employees/payees that you would like to print or click SELECT ALL at the bottom right "
          "of the screen to select the entire payee list.",
            words({ "SELECT ALL" }) },
        { "Click PREVIEW to view on screen, or PRINT to print.", words({ "PREVIEW", "PRINT" }) },
    };
    y = addSteps(fraStep3, u"msgPrint"_s, stepsPrint, y + 420, step3TextWidth, msgPrint);
    // The closing note carries no number; its two form names stand out in red.
    QTextEdit* last = stepBox(fraStep3, u"msgPrint_10"_s,
        u"Note: W3 and 1096 forms can only be printed when all related tax forms for that payer's payees have been printed."_s,
        textLeft, y, step3TextWidth, { u"W3"_s, u"1096"_s }, QColor(255, 0, 0));
    msgPrint << last;
}

void frmTutorial::placeStepThreeScrollBar()
{
    // The Step 3 scroll bar: one unit moves the page by one screen pixel, the whole range by the
    // frame's own height.
    const int frameW = vexa::ui::pixelsToTwips(fraStep3->width());
    const int frameH = vexa::ui::pixelsToTwips(fraStep3->height());
    const int barW = vexa::ui::pixelsToTwips(VScrollStep3->width());
    VScrollStep3->setGeometry(twipsRect(frameW - barW - 2 * pX, 7 * pY, barW, frameH - 9 * pY));
    VScrollStep3->setMinimum(0);
    VScrollStep3->setMaximum(frameH / pY);

    ScrollControls.clear();
    for (QObject* child : fraStep3->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->parentWidget() == fraStep3 && w->objectName() != u"VScrollStep3")
            ScrollControls << w;
    }
    ScrollPosition = 0;
}

void frmTutorial::placeLinkLines()
{
    // A link and the text around it read as one line: each piece as wide as its text, side by side.
    auto fitWidth = [](QWidget* w) { w->resize(w->sizeHint().width(), w->height()); };
    auto* employeeText = fraStep2->findChild<QLabel*>(u"lblEmployeeText"_s);
    fitWidth(lblEmployee);
    fitWidth(employeeText);
    employeeText->move(lblEmployee->geometry().right() + 5, lblEmployee->y());

    auto* needed = fraStep4->findChild<QLabel*>(u"lblReaderText"_s);
    fitWidth(needed);
    fitWidth(lblReader);
    const int left = std::max(0, (fraStep4->width() - needed->width() - 5 - lblReader->width()) / 2);
    needed->move(left, needed->y());
    lblReader->move(needed->geometry().right() + 5, needed->y());

    auto* tourText = fraGuide->findChild<QLabel*>(u"lblTourText"_s);
    fitWidth(lblTour);
    tourText->move(lblTour->geometry().right() + 5, lblTour->y());
}

void frmTutorial::showDoNotShowStyle()
{
    QFont f = chkDoNotShow->font();
    f.setBold(chkDoNotShow->isChecked());
    chkDoNotShow->setFont(f);
    QPalette p = chkDoNotShow->palette();
    p.setColor(QPalette::WindowText, chkDoNotShow->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    chkDoNotShow->setPalette(p);
}

void frmTutorial::chkDoNotShow_Click()
{
    showDoNotShowStyle();
}

void frmTutorial::tabTutorial_Click()
{
    cmdNext->setVisible(tabTutorial->currentIndex() != tabTutorial->count() - 1);
}

void frmTutorial::cmdNext_Click()
{
    if (tabTutorial->currentIndex() < tabTutorial->count() - 1)
        tabTutorial->setCurrentIndex(tabTutorial->currentIndex() + 1);
}

void frmTutorial::VScrollStep3_Change()
{
    const int value = VScrollStep3->value();
    for (QWidget* w : ScrollControls)
        w->move(w->x(), w->y() + vexa::ui::twipsToPixels((ScrollPosition - value) * pY));
    ScrollPosition = value;
}

void frmTutorial::cmdClose_Click()
{
    const QString v = chkDoNotShow->isChecked() ? u"0"_s : u"-1"_s;
    dbObj().Execute(u"UPDATE LogFile SET Tutorials = ?;"_s, u"Update LogFile"_s, { v });
    Forms::unload(this);
}

void frmTutorial::closeEvent(QCloseEvent* event)
{
    modStartup::TutorialClosed();
    QWidget::closeEvent(event);
}

void frmTutorial::cmdPrint_Click()
{
    using namespace vexa::prompts;
    if (!vexa::app::PdfViewerAvailable()) {
        prompts().MsgBox(u"You must have Adobe Reader installed to print this User Guide. "_s + u"\r\n"_s
                + u"Please install Adobe Reader and try again."_s,
            vbExclamation + vbOKOnly, u"Adobe Reader Required"_s);
        return;
    }
    vexa::app::OpenLink(vexa::app::ProgramFile(u"UserGuide.pdf"_s));
}

void frmTutorial::lblTour_Click()
{
    vexa::app::OpenLink(vexa::app::TutorialArticleUrl());
}

void frmTutorial::lblReader_Click()
{
    vexa::app::OpenLink(vexa::app::ReaderDownloadUrl());
}

void frmTutorial::lblEmployee_Click()
{
    vexa::prompts::prompts().ShowHelp(vexa::app::ProgramFile(u"Vexa2013.qch"_s), u"Employee1.htm"_s);
}
