#include "transmittals/ui/TransmittalBoxes.h"

#include "common/DataListWindow.h"
#include "common/DbRoutines.h"
#include "common/Shell.h"
#include "common/morvconst.h"
#include "common/ui/SharedWindows.h"
#include "platform/db/TableDef.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ComboText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/vb.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using vexa::ui::place;

namespace vexa::transmittals::ui {

namespace {
const QColor backColor(211, 226, 239); // &HEFE2D3
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    place(l, left, top, width, height);
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* b = vexa::ui::make<QLineEdit>(parent, name);
    place(b, left, top, width, height);
    return b;
}

QLineEdit* markBox(QWidget* parent, const QString& name, int left, int top)
{
    QLineEdit* b = box(parent, name, left, top, 285);
    b->setMaxLength(1);
    b->setAlignment(Qt::AlignCenter);
    return b;
}

QLineEdit* lockedBox(QWidget* parent, const QString& name, int left, int top, int width)
{
    QLineEdit* b = box(parent, name, left, top, width);
    b->setReadOnly(true);
    return b;
}

bool showRow(const QString& table, const QString& where, const QVariantList& params,
    const QList<BoundBox>& boxes, const QStringList& quoted)
{
    QStringList columns;
    for (const BoundBox& b : boxes)
        columns << vexa::db::quoteIdent(b.column);
    bool found = false;
    DbRoutines::readSnap(u"SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1"_s.arg(
                             columns.join(u", "_s), vexa::db::quoteIdent(table), where),
        params, [&](vexa::db::Recordset& rs) {
            if (rs.Eof())
                return;
            found = true;
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                const QVariant v = rs.value(int(i));
                QString text = v.isNull() ? QString() : v.toString();
                if (quoted.contains(boxes[i].column))
                    text = morvconst::QuoteToApostrophe(text);
                if (boxes[i].amount && text.trimmed() != u"-0-"_s)
                    text = shownAmount(text);
                boxes[i].box->setText(text);
            }
        });
    return found;
}

void placeBesideList(QWidget* window, const QString& status)
{
    vexa::ui::FitTexts(window);
    vexa::ui::MakeChildWindow(window);
    if (auto* list = loadedDataList())
        vexa::ui::MoveWindowTwips(window, list->widthTwips() + 5, 0);
    showStatus(status);
}

void showStatus(const QString& status)
{
    if (Shell* s = shell())
        s->setStatusText(status);
}

void paintForm(QWidget* window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, backColor);
    window->setPalette(p);
    window->setAutoFillBackground(true);
    for (QLineEdit* b : window->findChildren<QLineEdit*>())
        vexa::ui::setBack(b, Qt::white);
}

void amountKey(int& key)
{
    if (key != 8 && key != 9 && key != '.' && (key < '0' || key > '9'))
        key = 0;
}

QString shownAmount(const QString& text)
{
    if (!vexa::vb::IsNumeric(text))
        return text;
    return vexa::vb::Format(vexa::vb::CDbl(text), u"###,###,##0.00"_s);
}

QString shownCents(qint64 cents)
{
    return cents == 0 ? QString() : vexa::vb::Format(double(cents) / 100.0, u"###,###,##0.00"_s);
}

const vexa::ui::FormattedBox& phoneMask()
{
    static const vexa::ui::FormattedBox mask { morvconst::FormatPhone, u"() -"_s, 15 };
    return mask;
}

void markKey(QLineEdit* box, int& key, const QList<QLineEdit*>& group)
{
    if (key == 'X' || key == 'x') {
        for (QLineEdit* b : group)
            b->clear();
        box->setText(u"X"_s);
    }
    key = 0;
}

void markClick(QLineEdit* box, const QList<QLineEdit*>& group, bool onlyWhenEmpty)
{
    if (!onlyWhenEmpty || box->text().isEmpty()) {
        for (QLineEdit* b : group)
            b->clear();
    }
    box->setText(u"X"_s);
}

void blinkStatus(QLabel* status, const QString& updated, int ticks, vexa::ui::BlinkTimer* timer)
{
    QPalette p = status->palette();
    if (ticks <= 5) {
        if (vexa::ui::FlipFlash()) {
            if (status->text() != updated)
                return;
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        } else {
            p.setColor(QPalette::WindowText, status->parentWidget()->palette().color(QPalette::WindowText));
        }
        status->setPalette(p);
    } else if (ticks == 6) {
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
