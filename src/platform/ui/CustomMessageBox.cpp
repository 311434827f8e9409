/*
 * Builds a QMessageBox from a request and turns the button pressed into VB's answer number. Yes,
 * No and Cancel stay Qt's standard buttons under the caller's captions, so the answer depends on
 * which button was pressed and never on its text. Building is separate from running: the first
 * step returns a box not yet shown, the second runs it and destroys it.
 */
#include "platform/ui/CustomMessageBox.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace vexa::ui {

namespace {

QMessageBox::Icon iconOf(int style)
{
    // Only the icon bits count, so other flags in the style do no harm: 36 & 0x70 is 32, the
    // question icon.
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

bool given(const std::optional<QString>& caption) { return caption.has_value(); }

} // namespace

QMessageBox* createCustomMessageBox(const CustomBoxRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    // The box must outlive its closing: CustomMessageBox still asks it for its Cancel button after
    // exec, then deletes it itself.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowTitle(request.title);
    box->setText(request.message);

    const bool three = given(request.caption1) && given(request.caption2) && given(request.caption3);
    // A third caption without both others still gives the plain box. An empty caption counts as
    // given, and its button keeps Qt's own text.
    const bool two = !three && given(request.caption1) && given(request.caption2);
    if (!three && !two) {
        // Without two captions the box has nothing to relabel: a plain box with OK only.
        box->setStandardButtons(QMessageBox::Ok);
        return box;
    }

    box->setIcon(iconOf(request.style));
    const int combined = request.style + request.extraStyle;
    if (three) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    }
    const auto relabel = [&](QMessageBox::StandardButton which, const std::optional<QString>& caption) {
        if (QAbstractButton* b = box->button(which); b && caption && !caption->isEmpty())
            b->setText(*caption);
    };
    relabel(QMessageBox::Yes, request.caption1);
    relabel(QMessageBox::No, request.caption2);
    relabel(QMessageBox::Cancel, request.caption3);

    QMessageBox::StandardButton byDefault = QMessageBox::Yes;
    // The default flag may come in either field: 36 with 256 sums to 292, and 292 & 0x300 is 256,
    // so No is the default.
    if ((combined & 0x300) == 256)
        byDefault = QMessageBox::No;
    else if ((combined & 0x300) == 512)
        byDefault = three ? QMessageBox::Cancel : QMessageBox::Yes;
    box->setDefaultButton(byDefault);

    if (request.x + request.y > 0)
        box->move(request.x, request.y);

    if (request.iconFile && !request.iconFile->isEmpty() && QFileInfo(*request.iconFile).isFile()) {
        const QIcon icon(*request.iconFile);
        // QIcon reports no failed load, so the icon is used only if it lists a size or yields a
        // pixmap.
        if (!icon.availableSizes().isEmpty() || !icon.pixmap(16, 16).isNull())
            box->setWindowIcon(icon);
    }
    return box;
}

int CustomMessageBox(const CustomBoxRequest& request, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box(createCustomMessageBox(request, parent));
    const int pressed = box->exec();
    switch (pressed) {
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    case QMessageBox::Cancel:
        return 2;
    case QMessageBox::Ok:
        return 1;
    default:
        // Closed another way: the Cancel answer when there is one.
        return box->button(QMessageBox::Cancel) ? 2 : 1;
    }
}

} // namespace vexa::ui
