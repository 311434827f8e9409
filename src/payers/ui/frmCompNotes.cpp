#include "payers/ui/frmCompNotes.h"

#include "payers/PayerNotes.h"
#include "payers/ui/frmCompany.h"

#include "common/Shell.h"
#include "common/morvconst.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace vexa::prompts;
using vexa::ui::make;
using vexa::ui::place;
using vexa::ui::twipsRect;

frmCompNotes::frmCompNotes(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Dialog)
{
    setObjectName(u"frmCompNotes"_s);
    setWindowTitle(u"Notes"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(vexa::ui::twipsSize(6000, 4200));
    txtNotes = make<QPlainTextEdit>(this, u"txtNotes"_s);
    place(txtNotes, 120, 120, 5760, 3360);
    txtCompanyID = make<QLineEdit>(this, u"txtCompanyID"_s);
    txtCompanyID->hide();
    cmdSave = make<QPushButton>(this, u"cmdSave"_s, u"Save"_s, twipsRect(3600, 3620, 1080, 400));
    cmdClose = make<QPushButton>(this, u"cmdClose"_s, u"Close"_s, twipsRect(4800, 3620, 1080, 400));
    connect(cmdSave, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdSave_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, vexa::ui::Guarded([this] { cmdClose_Click(); }));
    Forms::onActivate(this, vexa::ui::Guarded([this] { Form_Activate(); }));
    vexa::ui::FitTexts(this);
    Form_Load();
}

void frmCompNotes::Form_Load()
{
    // A child window of the main window, centred on it.
    vexa::ui::MakeChildWindow(this);
    if (Shell* s = shell())
        vexa::ui::MoveWindowTwips(this,
            morvconst::CenterOnMain(s->widthTwips(), s->heightTwips(), vexa::ui::OuterWidthTwips(this),
                vexa::ui::OuterHeightTwips(this)));
}

bool frmCompNotes::payerShown() const
{
    const frmCompany* payerWindow = Forms::ifLoaded<frmCompany>();
    return payerWindow && !vexa::vb::Trim(payerWindow->txtCoName->text()).isEmpty();
}

void frmCompNotes::Form_Activate()
{
    for (int pass = 0; pass < 2; ++pass) {
        if (!payerShown()) {
            prompts().MsgBox(u"Please select a company first."_s, vbOKOnly);
            Forms::unload(this);
            return;
        }
        if (pass == 0)
            vexa::vb::DoEvents();
    }
    if (const std::optional<QString> notes = modCompany::loadNotes(txtCompanyID->text()))
        txtNotes->setPlainText(*notes);
}

void frmCompNotes::cmdSave_Click()
{
    switch (modCompany::saveNotes(txtCompanyID->text(), txtNotes->toPlainText())) {
    case modCompany::NotesSave::Saved:
        break;
    case modCompany::NotesSave::NoPayer:
        prompts().MsgBox(u"Please select a company first."_s, vbOKOnly);
        break;
    case modCompany::NotesSave::Failed:
        prompts().MsgBox(u"The notes could not be saved."_s, vbOKOnly + vbCritical);
        break;
    }
}

void frmCompNotes::cmdClose_Click()
{
    Forms::unload(this);
}
