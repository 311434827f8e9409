/*
 * Offers one radio button per instructions sheet and opens the chosen sheet's file. The rows of
 * entries() drive everything: the constructor makes one option for each row in the same order, and
 * Form_Load and chosenFile() then use the shared index to go from form key to option and from
 * option to file. Form_Load runs last in the constructor because it needs the options to exist.
 */
#include "app/frmInstructions.h"

#include "app/AppLinks.h"
#include "app/WindowParts.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using vexa::ui::twipsRect;

const QList<frmInstructions::Entry>& frmInstructions::entries()
{
    // One option per instructions sheet: the types that share a sheet share its option.
    static const QList<Entry> table = [] {
        QList<Entry> rows;
        for (const vexa::forms::FormDescriptor* f : vexa::forms::formsByPlace(
                 [](const vexa::forms::FormDescriptor& d) { return d.listing.instructions.place; })) {
            const auto& i = f->listing.instructions;
            // Compares with the last row alone, so types that share a sheet must follow one
            // another in the place order, or the sheet gets a second option. Types with options A,
            // A, B give two rows, and A takes its caption and file from the first of its types.
            if (rows.isEmpty() || rows.back().option != i.option)
                rows.append({ i.option, i.caption, i.file, {} });
            // A type not marked so still shares the option, but selecting that type does not check
            // it when the window loads.
            if (i.preselected)
                rows.back().formKeys << f->key;
        }
        return rows;
    }();
    return table;
}

frmInstructions::frmInstructions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"frmInstructions"_s);
    setWindowTitle(u"Tax Forms Instructions"_s);
    // Client area: three columns of eight options, the buttons, the reader note.
    setFixedSize(vexa::ui::twipsSize(7500, 4900));

    Label1 = new QLabel(u"IRS Tax Instructions:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(twipsRect(240, 120, 4000, 285));

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const auto& table = entries();
    for (int i = 0; i < table.size(); ++i) {
        auto* option = new QRadioButton(table[i].caption, this);
        option->setObjectName(table[i].option);
        // Options run down a column before the next begins: i = 10 gives column 1, row 2, so left
        // 360 + 2400 = 2760 and top 500 + 660 = 1160. A 25th option would start at 7560, outside
        // the 7500 wide window.
        const int column = i / 8;
        const int row = i % 8;
        option->setGeometry(twipsRect(360 + column * 2400, 500 + row * 330, 2340, 300));
        group->addButton(option);
        options << option;
    }
    cmdDisplay = new QPushButton(u"Display"_s, this);
    cmdDisplay->setObjectName(u"cmdDisplay"_s);
    cmdDisplay->setGeometry(twipsRect(4500, 3240, 1335, 375));
    cmdDisplay->setDefault(true);
    cmdClose = new QPushButton(u"Close"_s, this);
    cmdClose->setObjectName(u"cmdClose"_s);
    cmdClose->setGeometry(twipsRect(5940, 3240, 1335, 375));

    Label2 = new QLabel(
        u"***  These instructions are in PDF formats, and require Acrobat Adobe Reader to view  ***"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setGeometry(twipsRect(120, 3780, 7260, 450));
    Label3 = new QLabel(u"To download Adobe Reader for free click on the link: "_s, this);
    Label3->setObjectName(u"Label3"_s);
    Label3->setGeometry(twipsRect(240, 4320, 4300, 285));
    Label4 = new vexa::app::LinkLabel(u"Download Adobe Reader"_s, this);
    Label4->setObjectName(u"Label4"_s);
    Label4->setLinkLook();
    Label4->setGeometry(twipsRect(4560, 4320, 2500, 285));
    vexa::ui::FitTexts(this);
    // The link follows its lead-in on the same line.
    Label3->resize(Label3->sizeHint().width(), Label3->height());
    // QRect's right() is the last pixel inside, so the link starts one further: a label at x 16
    // and 300 wide ends at 315, and the link begins at 316.
    Label4->move(Label3->geometry().right() + 1, Label4->y());
    // Narrowed to its text, so that a click on the empty space after it does not count as a click
    // on the link.
    Label4->resize(Label4->sizeHint().width(), Label4->height());

    connect(cmdDisplay, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdDisplay_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdClose_Click(); }));
    connect(Label4, &vexa::app::LinkLabel::clicked, this, vexa::ui::Guarded([this] { Label4_Click(); }));

    Form_Load();
}

void frmInstructions::Form_Load()
{
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));

    // Read before the sweep below, so nothing the other windows do while closing can change which
    // option is checked. With an empty key, or one no row holds, no option is checked.
    const QString key = sharedState().SelectedFormKey;
    if (!key.isEmpty()) {
        const auto& table = entries();
        for (int i = 0; i < table.size(); ++i) {
            if (table[i].formKeys.contains(key, Qt::CaseSensitive)) {
                options[i]->setChecked(true);
                break;
            }
        }
    }

    Forms::unloadAllExcept(
        { u"frmInstructions"_s, u"frmBackground"_s, u"frmTutorial"_s, u"frmQuickHelp"_s, u"frmMain"_s });
}

QString frmInstructions::chosenFile() const
{
    // Relies on options having one button for each row, in the same order; sorting or filtering
    // one list without the other would open the wrong file.
    const auto& table = entries();
    for (int i = 0; i < table.size(); ++i)
        if (options[i]->isChecked())
            return table[i].file;
    return {};
}

void frmInstructions::cmdDisplay_Click()
{
    // Without a choice there is nothing to open (an empty name would open the folder instead).
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    const QString path = vexa::app::ProgramFile(u"Instructions/"_s + file);
    // Tested first so that the user gets the file's name and folder; a directory of that name
    // fails the test too.
    if (!QFileInfo(path).isFile()) {
        vexa::prompts::prompts().MsgBox(u"The instructions file "_s + file
                + u" was not found in the folder "_s + QFileInfo(path).absolutePath() + u"."_s,
            vexa::prompts::vbExclamation + vexa::prompts::vbOKOnly);
        return;
    }
    // OpenLink gets a plain file path here but a web address in Label4_Click, so it has to go on
    // accepting both.
    vexa::app::OpenLink(path);
}

void frmInstructions::cmdClose_Click()
{
    Forms::unload(this);
}

void frmInstructions::Label4_Click()
{
    vexa::app::OpenLink(vexa::app::ReaderDownloadUrl());
}
