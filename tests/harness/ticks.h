#pragma once

// A timer on the window's thread that notes the longest gap between its
// ticks: proof that the window kept answering while the program waited.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class TickWatch : public QObject
{
public:
    explicit TickWatch(int intervalMs = 10) : m_interval(intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_maxGap = qMax(m_maxGap, now - m_last);
            m_last = now;
            ++m_ticks;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_maxGap = 0;
        m_ticks = 0;
        m_timer.start(m_interval);
    }
    // The gap up to now counts too: a wait that never let the timer run shows.
    void stop()
    {
        m_maxGap = qMax(m_maxGap, m_clock.elapsed() - m_last);
        m_timer.stop();
    }
    qint64 maxGapMs() const { return m_maxGap; }
    int ticks() const { return m_ticks; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    int m_interval;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_maxGap = 0;
    int m_ticks = 0;
};
