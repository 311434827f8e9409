/*
 * Gives the transmittal windows one way to read a database row into their boxes, to notice typing,
 * to refuse a save and to blink a status label. TypedBoxes holds the texts last recorded by keep()
 * or keepBoxes() and compares the boxes' present texts with them, so keep() has to run after a
 * window fills its boxes. The current payer and the question about unsaved typing depend on the
 * list window, which may not be loaded. Boxes, labels and timers come in as plain pointers and are
 * not deleted here.
 */
#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/SharedState.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "forms/core/BoxReaders.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Blink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vexa::transmittals::ui {

std::optional<bool> showRow(
    const QString& table, const QString& where, const QVariantList& params, const QList<BoundBox>& boxes)
{
    // Columns are selected in the order of the boxes, so value i of the row belongs to boxes[i].
    QStringList columns;
    for (const BoundBox& b : boxes)
        columns << vexa::db::quoteIdent(b.column);
    bool found = false;
    const bool read = DbRoutines::readSnap(u"SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1"_s.arg(
                                               columns.join(u", "_s), vexa::db::quoteIdent(table), where),
        params, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            found = true;
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                const QVariant v = rs.value(int(i));
                QString text = v.isNull() ? QString() : v.toString();
                if (boxes[i].quoted)
                    text = morvconst::QuoteToApostrophe(text);
                // Formatting comes after the quote step and passes over -0-, which keeps its
                // stored text.
                if (boxes[i].amount && text.trimmed() != u"-0-"_s)
                    text = shownAmount(text);
                boxes[i].box->setText(text);
            }
        });
    if (!read)
        return std::nullopt;
    return found;
}

void placeBesideList(QWidget* window, const QString& status)
{
    vexa::ui::FitTexts(window);
    vexa::ui::MakeChildWindow(window);
    // Without a loaded list window the window is not moved.
    if (auto* list = loadedDataList())
        vexa::ui::MoveWindowTwips(window, list->widthTwips() + 5, 0);
    showStatus(status);
}

void showStatus(const QString& status)
{
    if (Shell* s = shell())
        s->setStatusText(status);
}

namespace {

void backInto(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace

bool takesEin(QLineEdit* box, const QString& refusal)
{
    const QString ein = box->text().trimmed();
    if (ein.isEmpty() || vexa::forms::BoxReader::isEinShape(ein))
        return true;
    vexa::prompts::prompts().MsgBox(refusal, vexa::prompts::vbOKOnly + vexa::prompts::vbCritical);
    backInto(box);
    return false;
}

QStringList TypedBoxes::texts() const
{
    QStringList now;
    for (const QLineEdit* b : m_boxes)
        now << b->text();
    return now;
}

void TypedBoxes::keep(const QString& name)
{
    m_kept = texts();
    m_name = name;
}

void TypedBoxes::keepBoxes(const QList<QLineEdit*>& boxes)
{
    // Both sizes bound the loop because m_kept is empty until keep() has run; before that there is
    // no entry to update.
    for (qsizetype i = 0; i < m_boxes.size() && i < m_kept.size(); ++i)
        if (boxes.contains(m_boxes[i]))
            m_kept[i] = m_boxes[i]->text();
}

bool TypedBoxes::differs() const
{
    // Before the first keep() the kept list is empty, so a set of one box or more already counts
    // as different.
    return texts() != m_kept;
}

bool TypedBoxes::typedIn(const QList<QLineEdit*>& boxes) const
{
    for (qsizetype i = 0; i < m_boxes.size() && i < m_kept.size(); ++i)
        if (boxes.contains(m_boxes[i]) && m_boxes[i]->text() != m_kept[i])
            return true;
    return false;
}

QString nothingToSave(const QString& why, const QString& form)
{
    return u"%1: there is no %2 to save. Nothing was saved."_s.arg(why, form);
}

bool refuseSave(const NothingToSave& reason)
{
    vexa::prompts::prompts().MsgBox(reason.why, vexa::prompts::vbOKOnly + vexa::prompts::vbInformation);
    if (reason.actOn && reason.actOn->isEnabled())
        reason.actOn->setFocus();
    return false;
}

int listPayer()
{
    const DataListWindow* list = loadedDataList();
    if (!list || list->payerText().isEmpty())
        return 0;
    // Text that is not a whole number converts to 0, the same value as no payer.
    return sharedState().ListCompanyID.trimmed().toInt();
}

bool letTypingGo(const QString& formKey)
{
    DataListWindow* list = loadedDataList();
    return !list || list->letShownFormGo(formKey);
}

QString shownCents(qint64 cents)
{
    // 123456 cents become 1234.56 and show as 1,234.56.
    return cents == 0 ? QString() : vexa::vb::Format(double(cents) / 100.0, u"###,###,##0.00"_s);
}

void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer)
{
    QPalette p = status->palette();
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            // With some other text on the label its colour stays as it is for this tick.
            if (status->text() != updated)
                return;
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        } else {
            p.setColor(QPalette::WindowText, status->parentWidget()->palette().color(QPalette::WindowText));
        }
        status->setPalette(p);
    } else if (ticks == 6) {
        // The normal colour is put back before hiding, so that the next show does not start in
        // red.
        p.setColor(QPalette::WindowText, status->parentWidget()->palette().color(QPalette::WindowText));
        status->setPalette(p);
        status->hide();
        timer->stop();
        vexa::ui::BlinkService::instance().setTicks(0);
    }
}

void startStatusBlink(QLabel* status, const QString& text, vexa::ui::BlinkTimer* timer)
{
    status->setText(text);
    status->show();
    timer->start();
}

} // namespace vexa::transmittals::ui
