/*
 * Fills its window with one generated picture, stretched to the current size, and answers a left
 * click by bringing up the quick help. The picture sits in a child label that lets mouse events
 * through, so presses arrive at the window's own handler, which calls Form_Activate.
 */
#include "app/frmBackground.h"

#include "common/Shell.h"
#include "platform/ui/Forms.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

frmBackground::frmBackground(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBackground"));
    // A child widget does not paint its palette's window colour unless this is set. The grey is
    // the same as the picture's ground.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picBackground"));
    m_picture->setScaledContents(true);
    m_picture->setPixmap(shippedPicture());
    // Clicks go to the window, which answers them.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPixmap frmBackground::shippedPicture()
{
    // Drawn on the first call and kept for later ones. A QPixmap needs the GUI application to
    // exist, so do not call this earlier.
    static const QPixmap picture = [] {
        QPixmap pm(1366, 768);
        pm.fill(QColor(0xE0, 0xE0, 0xE0));
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QString name = QStringLiteral("Vexa");

        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(22);
        small.setBold(true);
        painter.setFont(small);
        painter.setPen(QColor(0xD4, 0xD4, 0xD4));
        // This makes 768 / 60 + 1 = 13 rows of 1366 / 140 + 1 = 10 names; odd rows shift by 70,
        // half a column, to stagger the pattern.
        for (int row = 0; row < 768 / 60 + 1; ++row)
            for (int col = 0; col < 1366 / 140 + 1; ++col)
                painter.drawText(col * 140 + (row % 2) * 70, row * 60 + 30, name);

        QFont big(QStringLiteral("DejaVu Sans"));
        big.setPixelSize(120);
        big.setBold(true);
        painter.setFont(big);
        const QRect centre(0, 250, 1366, 170);
        painter.setPen(QColor(0xB8, 0xB8, 0xB8));
        // The shadow, 4 pixels right and down, goes first so that the name covers it.
        painter.drawText(centre.translated(4, 4), Qt::AlignCenter, name);
        painter.setPen(QColor(0x2F, 0x4F, 0x7F));
        painter.drawText(centre, Qt::AlignCenter, name);

        QFont sub(QStringLiteral("DejaVu Sans"));
        sub.setPixelSize(34);
        painter.setFont(sub);
        painter.setPen(QColor(0x50, 0x50, 0x50));
        painter.drawText(QRect(0, 420, 1366, 60), Qt::AlignCenter, QStringLiteral("for 2013"));
        return pm;
    }();
    return picture;
}

void frmBackground::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture fills the window whatever its shape.
    m_picture->setGeometry(0, 0, width(), height());
}

void frmBackground::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Form_Activate();
}

void frmBackground::Form_Activate()
{
    // The user clicked the empty background: the quick help comes (back) in front.
    QWidget* quickHelp = Forms::load(QStringLiteral("frmQuickHelp"));
    if (!quickHelp)
        return;
    // The shell shows the window inside the main window's area and activates it; without a shell
    // it is simply shown.
    if (Shell* s = shell())
        s->showWindow(quickHelp);
    else
        quickHelp->show();
}
