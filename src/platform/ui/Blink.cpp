/*
 * Holds the shared blink count and flag, and lets BlinkTimer::tick serve both the real clock and
 * direct calls, so the two take the same path.
 */
#include "platform/ui/Blink.h"

namespace vexa::ui {

BlinkService& BlinkService::instance()
{
    static BlinkService service;
    return service;
}

int BlinkService::countTick()
{
    if (m_ticks < tickCeiling)
        ++m_ticks;
    return m_ticks;
}

bool BlinkService::FlipFlash()
{
    const bool before = m_on;
    m_on = !m_on;
    return before;
}

BlinkTimer::BlinkTimer(TickHandler onTick, QObject* parent, int intervalMs)
    : QObject(parent)
    , m_onTick(std::move(onTick))
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BlinkTimer::tick);
}

void BlinkTimer::start()
{
    m_running = true;
    // Read only here: switching to driven ticks later does not halt a clock already running.
    if (!BlinkService::instance().drivenByTicks())
        m_timer.start();
}

void BlinkTimer::stop()
{
    m_running = false;
    m_timer.stop();
}

void BlinkTimer::tick()
{
    const int ticks = BlinkService::instance().countTick();
    if (m_onTick)
        m_onTick(ticks);
}

} // namespace vexa::ui
