#pragma once
// The blink of a missing entry or a fresh status text. Every blinking window (entry screens,
// transmittals, payer and recipient windows) counts its ticks on one shared counter and flips one
// shared on/off flag, so the service below owns both. Each window keeps its own BlinkTimer; tests
// drive it by calling tick() instead of waiting on a real timer.
#include <QObject>
#include <QTimer>

#include <functional>

namespace vexa::ui {

class BlinkService {
public:
    static BlinkService& instance();

    // BlinkTicks: the ticks counted since a window last set it (usually to 0 when it starts a blink).
    int ticks() const { return m_ticks; }
    void setTicks(int ticks) { m_ticks = ticks; }
    // Counts one tick and returns the new count. The count stops at its ceiling instead of
    // overflowing when a timer is left running for hours.
    int countTick();

    // BlinkOn, the shared on/off flag.
    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    // Flips BlinkOn and returns the value it had before the flip.
    bool FlipFlash();

    // Tests drive every blink by tick(): a timer started then counts as running but keeps no clock
    // that could tick between the steps of a test.
    void setDrivenByTicks(bool byTicks) { m_byTicks = byTicks; }
    bool drivenByTicks() const { return m_byTicks; }

    static constexpr int tickCeiling = 32767;

private:
    int m_ticks = 0;
    bool m_on = false;
    bool m_byTicks = false;
};

// FlipFlash as the windows call it, on the shared flag.
inline bool FlipFlash()
{
    return BlinkService::instance().FlipFlash();
}

// One window's blink timer (300 milliseconds). Each tick counts on the shared service first, then
// runs the window's handler with the new count.
class BlinkTimer : public QObject {
    Q_OBJECT
public:
    using TickHandler = std::function<void(int ticks)>;

    explicit BlinkTimer(TickHandler onTick, QObject* parent = nullptr, int intervalMs = 300);

    void start();
    void stop();
    bool isActive() const { return m_running; }
    int interval() const { return m_timer.interval(); }
    // One tick, as the timer gives it.
    void tick();

private:
    QTimer m_timer;
    TickHandler m_onTick;
    bool m_running = false;
};

} // namespace vexa::ui
