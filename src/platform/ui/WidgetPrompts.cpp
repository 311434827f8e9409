#include "platform/ui/WidgetPrompts.h"

#include "platform/ui/VbEvents.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace vexa::ui {

using namespace vexa::prompts;

namespace {

QString boxTitle(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// What a title bar takes besides its text: the window icon and the buttons at its right end.
constexpr int titleBarRoom = 120;

int defaultIndex(int style)
{
    return (style & 0x300) >> 8;
}

// Keeps Esc and the close button from ending a box that has no cancel answer (Yes/No,
// Abort/Retry/Ignore), as in VB: the user must pick one of the buttons.
class NoEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            return true;
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

// The title bar shows the title only as far as the box is wide: a box whose message is shorter
// than its title is widened to show the whole title beside the bar's icon and buttons.
void makeRoomForTitle(QMessageBox& box)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int barButtons = 120;
    const int room = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + barButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
            1, grid->columnCount());
}

void prepare(QMessageBox& box, const QString& prompt, const QString& title, int style)
{
    box.setWindowTitle(boxTitle(title));
    box.setText(prompt);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(style));
    box.setWindowModality(Qt::ApplicationModal);
    makeRoomForTitle(box);
}

// The window system cuts a title that is wider than its box: the box is made as wide as its title
// in a bold face, with room for the title bar's icon and buttons.
void fitTitle(QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0,
            1, grid->columnCount());
}

// While a box is up, the window system's focus is the box's: where it gives it to one of the program's
// windows behind the box (the window the box before this one came from, taking the focus back as that
// box goes; a window manager falling back to it; a request the window system passed over because the
// box was not mapped yet) the box asks for it back, so the key the user presses at the box reaches it
// and is not dropped at a window the box blocks. A box that has not yet had the focus asks for it also
// where the window system gave it to no window. Only the program's own windows are taken from: once
// the box has had it, the focus the user gives another program stays there.
class KeepsTheFocus : public QObject {
public:
    explicit KeepsTheFocus(QWidget* box)
        : m_box(box)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { look(); });
        m_again.setInterval(askAgainMs);
        connect(&m_again, &QTimer::timeout, this, [this] { look(); });
        QMetaObject::invokeMethod(
            this, [this] { look(); }, Qt::QueuedConnection);
    }

private:
    // How often the box asks again while the window system leaves the focus elsewhere, and how many
    // times it asks while no window has it.
    static constexpr int askAgainMs = 200;
    static constexpr int asksWithoutFocus = 10;

    void look()
    {
        if (!m_box || !m_box->isVisible()) {
            m_again.stop();
            return;
        }
        QWindow* focus = QGuiApplication::focusWindow();
        QWindow* own = m_box->windowHandle();
        if (own && focus == own) {
            m_hadFocus = true;
            m_asked = 0;
            m_again.stop();
            return;
        }
        // A window the box brought up itself (a popup of its own) is the box's.
        for (QWindow* w = focus; w; w = w->transientParent())
            if (w == own) {
                m_again.stop();
                return;
            }
        const bool behind = focus && QGuiApplication::modalWindow() == own;
        if (!behind && (focus || m_hadFocus || m_asked >= asksWithoutFocus)) {
            m_again.stop();
            return;
        }
        ++m_asked;
        m_box->activateWindow();
        if (!m_again.isActive())
            m_again.start();
    }

    QPointer<QWidget> m_box;
    QTimer m_again;
    bool m_hadFocus = false;
    int m_asked = 0;
};

} // namespace

int WidgetPrompts::MsgBox(const QString& prompt, int buttons, const QString& title)
{
    const KeysTypedBefore typedBefore(KeysTypedBefore::Box::Question);
    QMessageBox box(QApplication::activeWindow());
    prepare(box, prompt, title, buttons);
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    int escape = -1; // index of the button Esc presses; -1: Esc does nothing
    switch (buttons & 7) {
    case vbOKCancel:
        choices = { { QMessageBox::Ok, vbOK }, { QMessageBox::Cancel, vbCancel } };
        escape = 1;
        break;
    case vbAbortRetryIgnore:
        choices = { { QMessageBox::Abort, vbAbort }, { QMessageBox::Retry, vbRetry },
            { QMessageBox::Ignore, vbIgnore } };
        break;
    case vbYesNoCancel:
        choices
            = { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo }, { QMessageBox::Cancel, vbCancel } };
        escape = 2;
        break;
    case vbYesNo:
        choices = { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo } };
        break;
    case vbRetryCancel:
        choices = { { QMessageBox::Retry, vbRetry }, { QMessageBox::Cancel, vbCancel } };
        escape = 1;
        break;
    default:
        choices = { { QMessageBox::Ok, vbOK } };
        escape = 0;
        break;
    }
    QList<QPushButton*> pushButtons;
    for (const Choice& c : choices)
        pushButtons.append(box.addButton(c.button));
    const int def = defaultIndex(buttons);
    box.setDefaultButton(pushButtons.value(def < pushButtons.size() ? def : 0));
    fitTitle(box);
    NoEscape noEscape;
    if (escape >= 0)
        box.setEscapeButton(pushButtons[escape]);
    else
        box.installEventFilter(&noEscape);
    const KeepsTheFocus keeps(&box);
    box.exec();
    const int chosen = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (chosen >= 0)
        return choices[chosen].answer;
    return escape >= 0 ? choices[escape].answer : refusingAnswer(buttons);
}

int WidgetPrompts::CustomMessageBox(const QString& prompt, const QString& title, const QString& caption1,
    const QString& caption2, const QString& caption3, int style)
{
    return CustomMessageBoxPlaced(prompt, title, caption1, caption2, caption3, style, {});
}

int WidgetPrompts::CustomMessageBoxPlaced(const QString& prompt, const QString& title,
    const QString& caption1, const QString& caption2, const QString& caption3, int style,
    const BoxPlacement& placement)
{
    const KeysTypedBefore typedBefore(KeysTypedBefore::Box::Question);
    QMessageBox box(QApplication::activeWindow());
    prepare(box, prompt, title, style);
    QList<QPushButton*> pushButtons { box.addButton(caption1, QMessageBox::YesRole),
        box.addButton(caption2, QMessageBox::NoRole) };
    QList<int> answers { vbYes, vbNo };
    if (!caption3.isEmpty()) {
        pushButtons.append(box.addButton(caption3, QMessageBox::RejectRole));
        answers.append(vbCancel);
    }
    const int def = defaultIndex(style);
    box.setDefaultButton(pushButtons.value(def < pushButtons.size() ? def : 0));
    fitTitle(box);
    NoEscape noEscape;
    if (caption3.isEmpty())
        box.installEventFilter(&noEscape);
    else
        box.setEscapeButton(pushButtons[2]);
    if (placement.x + placement.y > 0)
        box.move(placement.x, placement.y);
    if (!placement.iconFile.isEmpty() && QFileInfo(placement.iconFile).isFile()) {
        const QIcon icon(placement.iconFile);
        if (!icon.pixmap(16, 16).isNull())
            box.setWindowIcon(icon);
    }
    const KeepsTheFocus keeps(&box);
    box.exec();
    const int chosen = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? answers[chosen] : answers.last();
}

QString WidgetPrompts::InputBox(
    const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled)
{
    const KeysTypedBefore typedBefore;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(boxTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    dialog.setWindowModality(Qt::ApplicationModal);
    const KeepsTheFocus keeps(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (cancelled)
        *cancelled = !accepted;
    return accepted ? dialog.textValue() : QString();
}

QStringList WidgetPrompts::nameFilters(const QString& vbFilter)
{
    const QStringList parts = vbFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (!pattern.isEmpty())
                patterns.append(pattern == u"*.*" ? QStringLiteral("*") : pattern);
        }
        // A description that already names its patterns ("Backup (*.bkp) ") has them replaced
        // by the dialog's own list, so they show once.
        QString shown = description;
        static const QRegularExpression namedPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)$"));
        shown.remove(namedPatterns);
        if (!description.isEmpty() && !patterns.isEmpty())
            filters.append(shown.isEmpty() ? QStringLiteral("(%1)").arg(patterns.join(u' '))
                                           : QStringLiteral("%1 (%2)").arg(shown, patterns.join(u' ')));
    }
    return filters;
}

namespace {

std::optional<QString> runFileDialog(const FileDialogRequest& r, bool save)
{
    const KeysTypedBefore typedBefore;
    QFileDialog dialog(QApplication::activeWindow(), r.title);
    // Qt's own dialog: the same on every desktop, and one the tests can drive offscreen.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(
        save || !(r.flags & cdlOFNFileMustExist) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !(r.flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QString ext = r.defaultExt;
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    const QStringList filters = WidgetPrompts::nameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = r.filterIndex < 1 ? 0 : r.filterIndex - 1;
        dialog.selectNameFilter(filters.value(index, filters.first()));
    }
    QString dir = r.initDir;
    if (!r.fileName.isEmpty() && QFileInfo(r.fileName).isAbsolute())
        dir = QFileInfo(r.fileName).absolutePath();
    if (!dir.isEmpty() && QDir(dir).exists())
        dialog.setDirectory(dir);
    if (!r.fileName.isEmpty())
        dialog.selectFile(QFileInfo(r.fileName).fileName());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().first());
}

} // namespace

std::optional<QString> WidgetPrompts::ShowOpen(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}
std::optional<QString> WidgetPrompts::ShowSave(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

bool WidgetPrompts::ShellOpen(const QString& pathOrUrl)
{
    const QUrl url = QFileInfo(pathOrUrl).isAbsolute() || QFileInfo::exists(pathOrUrl)
        ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
        : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool WidgetPrompts::StartProcess(const QString& program, const QStringList& args, bool hidden)
{
    // A detached program gets no console window here; `hidden` asks for nothing more.
    Q_UNUSED(hidden);
    return QProcess::startDetached(program, args);
}

bool WidgetPrompts::ShowHelp(const QString& helpFile, const QString& topic)
{
    return m_help && m_help(helpFile, topic);
}

} // namespace vexa::ui
