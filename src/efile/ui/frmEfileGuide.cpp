/*
 * Shows a three-tab guide to exporting and uploading e-files, and remembers whether the user wants
 * to see it again. The window is first described as a list of controls with positions in twips,
 * which guideWindow collects from one function per tab; the constructor builds it, fetches the
 * controls it needs by name and connects them. A control's name is therefore the link between the
 * description and the members, and must be the same in both. The choice not to show the guide is
 * kept in LogFile.EfileGuide: closeEvent writes it and wanted reads it.
 */
#include "efile/ui/frmEfileGuide.h"

#include "common/DBObj.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/WindowBuilder.h"
#include "help/HTMLHelp.h"
#include "help/SiteLinks.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::Guarded;

namespace {

const QString kTitle = u"Vexa for 2013"_s;
// Used twice, as the tip of the upload button and as the message when it is clicked without the
// tick, so both read the same.
const QString kAcknowledge
    = u"You must acknowledge the warning message above before proceeding to the e-file website."_s;

using vexa::ui::BoxLayout;
using vexa::ui::ControlKind;
using vexa::ui::WindowControl;
using vexa::ui::WindowSpec;

// `text` as rich text with the first case-sensitive occurrence of each word in bold.
QString withBold(const QString& text, const QStringList& words)
{
    // Each span is the position and length of a word in the plain text. A word that does not occur
    // is skipped and the text simply has less bold.
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const QString& w : words)
        if (const qsizetype at = text.indexOf(w, 0, Qt::CaseSensitive); at >= 0)
            spans.append({ at, w.size() });
    // The words may be given in any order, but the loop below copies the text from left to right.
    // It also counts on spans that do not overlap, so no key word may lie inside another's first
    // occurrence.
    std::sort(spans.begin(), spans.end());
    QString out;
    qsizetype from = 0;
    for (const auto& [at, size] : spans) {
        // Each piece is escaped on its own, after the positions were found: escaping lengthens the
        // text and would shift them, and escaping the whole result would turn the bold tags into
        // visible text. In "Click the Export button", Export is at 10 with length 6, so "Click the
        // " is copied plain, Export in bold, and the copy goes on from 16.
        out += text.mid(from, at - from).toHtmlEscaped() + u"<b>"_s + text.mid(at, size).toHtmlEscaped()
            + u"</b>"_s;
        from = at + size;
    }
    return out + text.mid(from).toHtmlEscaped();
}

const QString kBold = u"font-weight: bold;"_s;
const QString kRedBold = u"font-weight: bold; color: #ff0000;"_s;
const QString kRedItalic = u"font-style: italic; color: #ff0000;"_s;

// A text of a tab page at a position in twips, wrapped, from its top left; `style` adds bold, red
// and italic.
WindowControl line(
    const QString& page, const QString& name, const QString& text, BoxLayout at, const QString& style = {})
{
    return { .name = name,
        .in = page,
        .text = text,
        .at = at,
        .alignment = Qt::AlignLeft | Qt::AlignTop,
        .wordWrap = true,
        .style = style };
}

// A numbered step: its number, and its text with its key words in bold.
struct Step {
    const char16_t* number; // none: the text goes on from the step before
    const char16_t* box;
    QString text;
    QStringList bold;
    int top, height;
};

// Lays the steps out in two columns: the number from 120 to 480 twips, the text from 480 to 6360,
// which is also the right edge of the full-width lines (120 + 6240). Nothing flows down by itself:
// each step brings its own top and height, so a longer text may mean moving the steps below it.
void addSteps(WindowSpec& w, const QString& page, std::initializer_list<Step> steps)
{
    for (const Step& s : steps) {
        const QString box = QString::fromUtf16(s.box);
        // Tests the first character, so a step without a number passes an empty string and not a
        // null pointer. The number's label is named after its text: msg1_1 gets lblmsg1_1.
        if (*s.number)
            w.controls.push_back(
                line(page, u"lbl"_s + box, QString::fromUtf16(s.number), { 120, s.top, 360, 255 }));
        WindowControl text = line(page, box, withBold(s.text, s.bold), { 480, s.top, 5880, s.height });
        // withBold returns markup with escaped characters, so the control must take its text as
        // rich text.
        text.richText = true;
        w.controls.push_back(text);
    }
}

// The "Guide" tab.
void guidePage(WindowSpec& w, const QString& host)
{
    const QString g = u"fraGuide"_s;
    // The heights count text lines of 255 twips: 255 is one line, 510 two. The second deadline
    // line starts at 375, right where the first ends (120 + 255), so that the two read as one
    // sentence.
    w.controls.insert(w.controls.end(),
        { line(g, u"lblDeadline1"_s, u"Upload your e-files by 8pm EST on March 30, 2014"_s,
              { 120, 120, 6240, 255 }, kRedBold),
            line(g, u"lblDeadline2"_s, u"to meet the March 31 IRS e-filing deadline."_s,
                { 120, 375, 6240, 255 }, kRedBold),
            line(g, u"lblEasy"_s, u"Prepare to e-file in 2 easy steps and we'll take care of the rest!"_s,
                { 120, 780, 6240, 255 }),
            line(g, u"lblStar1"_s, u"*"_s, { 120, 1140, 240, 255 }, kBold),
            line(g, u"lblPoint1"_s, u"We file directly to the IRS and/or SSA"_s, { 360, 1140, 6000, 255 }),
            line(g, u"lblStar2"_s, u"*"_s, { 120, 1420, 240, 255 }, kBold),
            line(g, u"lblPoint2"_s, u"We notify you by email when the IRS/SSA accepts your file(s)"_s,
                { 360, 1420, 6000, 255 }),
            line(g, u"lblFollow"_s,
                u"Follow the steps in this guide to help you through the e-file process. Click on the tabs on the top of the guide for more details."_s,
                { 120, 1800, 6240, 510 }),
            line(g, u"lblStep1"_s, u"Step 1"_s, { 120, 2520, 6240, 255 }, kBold),
            line(g, u"lblStep1a"_s, u"Select Form Type and Payer(s)"_s, { 360, 2790, 6000, 255 }),
            line(g, u"lblStep1b"_s, u"Export your e-file"_s, { 360, 3060, 6000, 255 }),
            line(g, u"lblStep2"_s, u"Step 2"_s, { 120, 3420, 6240, 255 }, kBold),
            line(
                g, u"lblStep2a"_s, u"Create a user account or log in to "_s + host, { 360, 3690, 6000, 255 }),
            line(g, u"lblStep2b"_s, u"Upload your Excel file"_s, { 360, 3960, 6000, 255 }),
            line(g, u"lblWarning1"_s, u"Warning! All files are e-filed immediately upon upload."_s,
                { 120, 4380, 6240, 255 }, kRedItalic),
            line(g, u"lblWarning2"_s, u"Do not upload your file unless you are ready to e-file now!"_s,
                { 120, 4640, 6240, 255 }, kRedItalic) });
}

// The "Step 1" tab: the numbered steps, their key words in bold.
void step1Page(WindowSpec& w)
{
    const QString s1 = u"fraStep1"_s;
    w.controls.push_back(line(s1, u"lblStep1Head"_s,
        u"Step 1 - Select form and payer then export your file(s)."_s, { 120, 120, 6240, 510 }, kBold));
    // Key words are matched with case and only at their first occurrence, so rewording a step
    // means checking its list too. The last entry has no number and goes on from step 5.
    addSteps(w, s1,
        {
            { u"1)", u"msg1_1",
                u"Select the tax form from the Tax Form Export for E-File window to the left"_s,
                { u"Tax Form Export for E-File"_s }, 780, 510 },
            { u"2)", u"msg1_2", u"Select the company/payer from the Company/Payer drop-down menu"_s,
                { u"Company/Payer"_s }, 1380, 510 },
            { u"3)", u"msg1_3",
                u"Select individual payees from the Employee/Payee drop-down menu or click the Select All button to select all payees for that company/payer"_s,
                { u"Employee/Payee"_s, u"Select All"_s }, 1980, 765 },
            { u"4)", u"msg1_4", u"Click the Export button at the bottom of the window"_s, { u"Export"_s },
                2835, 510 },
            { u"5)", u"msg1_5", u"Save the export file"_s, {}, 3435, 255 },
            { u"", u"msg1_6",
                u"You can save the file where you want but we recommend saving to your desktop for easy access"_s,
                {}, 3720, 510 },
        });
    // A label made to look like a link; the click is caught in eventFilter, since QLabel has no
    // clicked signal.
    WindowControl help = line(s1, u"lblEfileHelp"_s, u"Click here"_s, { 120, 4440, 960, 255 },
        u"color: #0000ff; text-decoration: underline;"_s);
    help.pointer = true;
    w.controls.push_back(help);
    w.controls.push_back(line(s1, u"lblEfileHelp2"_s,
        u"for more detailed instructions on preparing to e-file."_s, { 1140, 4440, 5220, 255 }));
}

// The "Step 2" tab, down to the acknowledgement and the way to the site.
void step2Page(WindowSpec& w, const QString& host)
{
    // The capital F is part of the name: the page in guideWindow and the fetch in the constructor
    // spell it the same way.
    const QString s2 = u"FraStep2"_s;
    w.controls.push_back(line(s2, u"lblStep2Head"_s,
        u"Step 2  -  Create an account, or log in to an existing account on "_s + host
            + u", to upload your Excel file(s)"_s,
        { 120, 120, 6240, 765 }, kBold));
    w.controls.push_back(line(s2, u"lblNoAccount"_s,
        u"If you have not created an account on "_s + host
            + u", you will need to create one before uploading your file."_s,
        { 120, 960, 6240, 510 }));
    addSteps(w, s2,
        {
            { u"a.", u"msg2_1",
                u"Acknowledge the warning and click the button below to go to the e-file website"_s, {}, 1560,
                510 },
            { u"b.", u"msg2_2", u"Click the Sign Up Now button on the left side of the screen"_s,
                { u"Sign Up Now"_s }, 2130, 510 },
            { u"c.", u"msg2_3", u"Create log in credentials using your email address and a password"_s, {},
                2700, 510 },
            { u"d.", u"msg2_4", u"Enter your company address information"_s, {}, 3270, 255 },
            { u"e.", u"msg2_5", u"Upload your Excel file"_s, {}, 3570, 255 },
        });
    // The check box has no text of its own. The acknowledgement is a separate label beside it,
    // because a QCheckBox does not wrap its text and this one needs two lines.
    w.controls.insert(w.controls.end(),
        { line(s2, u"lblHaveAccount"_s,
              u"If you have already created an account on "_s + host
                  + u", you do not have to create a new account.  Simply log in using your existing credentials."_s,
              { 120, 3930, 6240, 765 }),
            line(s2, u"lblWarning3"_s, u"Warning! All files are e-filed immediately."_s,
                { 120, 4800, 6240, 255 }, kRedItalic),
            line(s2, u"lblWarning4"_s, u"Do not upload your file unless you are ready to e-file now!"_s,
                { 120, 5060, 6240, 255 }, kRedItalic),
            { .kind = ControlKind::Check, .name = u"chkWebsite"_s, .in = s2, .at = { 120, 5460, 300, 255 } },
            line(s2, u"lblUnderstand"_s,
                u"I understand that my file(s) will be e-filed immediately and I will not be able to make changes once the upload is complete."_s,
                { 480, 5460, 5880, 510 }, u"font-style: italic;"_s),
            { .kind = ControlKind::Button,
                .name = u"cmdWebsite"_s,
                .in = s2,
                .text = u"Upload File(s) to E-File Site Now"_s,
                .at = { 1320, 6120, 3840, 420 },
                .tip = kAcknowledge } });
}

// The guide: three tabs, and the commands below them.
WindowSpec guideWindow(const QString& host)
{
    WindowSpec w { .name = u"frmEfileGuide"_s, .width = 6840, .height = 8100, .fontFamily = u"Arial"_s };
    // The order of the pages gives the tab numbers 0 to 2. The Next button's tests for an index
    // below 2 rest on there being three, so another page means changing each of them.
    w.controls = {
        { .kind = ControlKind::Tabs, .name = u"tabEfileGuide"_s, .at = { 120, 120, 6600, 7260 } },
        { .kind = ControlKind::Page, .name = u"fraGuide"_s, .in = u"tabEfileGuide"_s, .text = u"Guide"_s },
        { .kind = ControlKind::Page, .name = u"fraStep1"_s, .in = u"tabEfileGuide"_s, .text = u"Step 1"_s },
        { .kind = ControlKind::Page, .name = u"FraStep2"_s, .in = u"tabEfileGuide"_s, .text = u"Step 2"_s },
    };
    guidePage(w, host);
    step1Page(w);
    step2Page(w, host);
    // These stand on the window itself and stay visible on every tab. The tabs end at 7380 (120 +
    // 7260) and the buttons start 120 below; Close ends at 6720 (5400 + 1320), in line with the
    // right edge of the tabs.
    w.controls.insert(w.controls.end(),
        { { .kind = ControlKind::Check,
              .name = u"chkDoNotShow"_s,
              .text = u"Do not show this tutorial again"_s,
              .at = { 120, 7560, 3480, 300 } },
            { .kind = ControlKind::Button,
                .name = u"cmdNext"_s,
                .text = u"Next Step"_s,
                .at = { 3960, 7500, 1320, 420 } },
            { .kind = ControlKind::Button,
                .name = u"cmdClose"_s,
                .text = u"Close"_s,
                .at = { 5400, 7500, 1320, 420 } } });
    return w;
}

} // namespace

// With a parent the guide starts as a plain child widget, without one as a dialog of its own. The
// controls must be built and fetched before the connections, which use their pointers, and
// Form_Load comes last because it sets the tab and places the finished window.
frmEfileGuide::frmEfileGuide(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Dialog)
{
    // The host name in the texts comes from the same constant that cmdWebsite_Click opens, so the
    // guide names the site the button leads to.
    const WindowSpec spec = guideWindow(vexa::help::siteHostName(vexa::help::kEfileWebsite));
    const vexa::ui::BuiltWindow built(this, spec);
    built.take(tabEfileGuide, u"tabEfileGuide"_s);
    built.take(fraGuide, u"fraGuide"_s);
    built.take(fraStep1, u"fraStep1"_s);
    built.take(FraStep2, u"FraStep2"_s);
    built.take(lblEfileHelp, u"lblEfileHelp"_s);
    built.take(chkWebsite, u"chkWebsite"_s);
    built.take(cmdWebsite, u"cmdWebsite"_s);
    built.take(chkDoNotShow, u"chkDoNotShow"_s);
    built.take(cmdNext, u"cmdNext"_s);
    built.take(cmdClose, u"cmdClose"_s);
    lblEfileHelp->installEventFilter(this);

    connect(cmdNext, &QPushButton::clicked, this, Guarded([this] { cmdNext_Click(); }));
    // Covers tabs chosen by a direct click as well: Next disappears on the last tab and comes back
    // when the user returns to an earlier one.
    connect(tabEfileGuide, &QTabWidget::currentChanged, this,
        Guarded([this] { cmdNext->setVisible(tabEfileGuide->currentIndex() < 2); }));
    connect(cmdClose, &QPushButton::clicked, this, Guarded([this] { Forms::unload(this); }));
    connect(cmdWebsite, &QPushButton::clicked, this, Guarded([this] { cmdWebsite_Click(); }));
    connect(chkDoNotShow, &QCheckBox::clicked, this, Guarded([this] { chkDoNotShow_Click(); }));

    vexa::ui::FitTexts(this);
    Form_Load();
}

// Tells whether the guide should be shown. Only a stored 0, with or without spaces around it,
// turns it off; a failed read or an empty LogFile counts as wanted, so that a new user does not
// miss it.
bool frmEfileGuide::wanted()
{
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, u"SELECT EfileGuide FROM LogFile"_s) || !rs)
        return true;
    const bool off = !rs->Eof() && rs->value(0).toString().trimmed() == u"0"_s;
    dbObj().CloseSnap(rs);
    return !off;
}

void frmEfileGuide::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    // Without a shell there is no background width to place against, and the window stays where it
    // is.
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(
            this, morvconst::PlaceTopRight(s->backgroundWidthTwips(), vexa::ui::OuterWidthTwips(this)));
    tabEfileGuide->setCurrentIndex(0);
    setWindowTitle(kTitle + u" - E-File Guide"_s);
}

void frmEfileGuide::cmdNext_Click()
{
    // The test keeps a click on the last tab from asking for a fourth.
    if (tabEfileGuide->currentIndex() < 2)
        tabEfileGuide->setCurrentIndex(tabEfileGuide->currentIndex() + 1);
    cmdNext->setVisible(tabEfileGuide->currentIndex() < 2);
}

void frmEfileGuide::cmdWebsite_Click()
{
    // The upload button stays enabled without the tick and answers with the message instead, which
    // tells the user what is still to be done.
    if (chkWebsite->isChecked())
        vexa::help::OpenSite(vexa::help::kEfileWebsite);
    else
        prompts().MsgBox(kAcknowledge, vbExclamation + vbOKOnly, kTitle + u" - E-file Message"_s);
}

// Only changes how the box looks: bold red while ticked, and the empty style sheet takes that
// back. Nothing is stored yet, so the user can change his mind until the window closes.
void frmEfileGuide::chkDoNotShow_Click()
{
    chkDoNotShow->setStyleSheet(
        chkDoNotShow->isChecked() ? u"font-weight: bold; color: #ff0000;"_s : QString());
}

void frmEfileGuide::closeEvent(QCloseEvent* event)
{
    // Only a ticked box is written. Closing without the tick leaves the stored value as it was and
    // does not turn the guide on again.
    if (chkDoNotShow->isChecked())
        dbObj().Execute(u"UPDATE LogFile SET EfileGuide = '0'"_s, u"Update LogFile"_s);
    QWidget::closeEvent(event);
}

bool frmEfileGuide::eventFilter(QObject* watched, QEvent* event)
{
    // The handler is wrapped in Guarded and called on the spot, as there is no signal to connect
    // it to. The event is still passed on below, so the label handles it as usual.
    if (watched == lblEfileHelp && event->type() == QEvent::MouseButtonRelease)
        vexa::ui::Guarded([] { vexa::help::ShowHelpTopic(u"Efile1.htm"_s); })();
    return QWidget::eventFilter(watched, event);
}
