// The caption a screen blinks once a payer is chosen for a form that is not filed electronically.
#pragma once

#include "platform/ui/Blink.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace vexa::test {

// The notice beside a screen's title `title` ("Tax Form 1099-A"), without its final period.
inline QString filingNotice(const QString& title)
{
    return title + QStringLiteral(" --- This software does not support E-File for this form type");
}

// The captions `screen` shows over the next six ticks of `timer`: five of the blink and the one it
// keeps.
inline QStringList captionsOverBlink(const QWidget* screen, vexa::ui::BlinkTimer* timer)
{
    QStringList captions;
    for (int i = 0; i < 6; ++i) {
        timer->tick();
        captions << screen->windowTitle();
    }
    return captions;
}

} // namespace vexa::test
