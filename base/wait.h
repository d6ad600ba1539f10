#pragma once

// Waiting on a server without freezing the window: a local event loop that
// keeps painting and timers running and holds user input off (no action
// starts inside another). What the user sees of a wait, and how he ends one,
// is an Indicator's: the window layer gives the program's form.

#include <QObject>

class QEvent;
class QEventLoop;

namespace Wait
{

enum class Server { Catalogue, Pictures, Updates, PublishedCatalogue };

class Loop;

// The waiting interface: how a wait is shown and how the user ends it. The
// connection and the HTTP client are handed one where the windows are made.
class Indicator
{
public:
    virtual ~Indicator() = default;
    // A wait begins; it is the innermost now.
    virtual void begun(Loop &loop) = 0;
    // It has lasted shownAfterMs: show it.
    virtual void shown(Loop &loop) = 0;
    // It has ended, either way; it was shown when shown() came.
    virtual void ended(Loop &loop) = 0;
    // User input while `loop` is the innermost wait: true lets the event
    // through. It may end the wait (loop.abandon()).
    virtual bool passes(Loop &loop, QObject *watched, QEvent *event) = 0;

protected:
    Indicator() = default;
    Indicator(const Indicator &) = default;
    Indicator &operator=(const Indicator &) = default;
};

// How long a wait runs before its indicator shows it.
constexpr int shownAfterMs = 500;

// One wait. finish() ends it (from the waited-for object's signal);
// exec() returns true when it was finished, false when it was abandoned
// (or the program is quitting). Timers and replies run during it, so a wait
// may start inside another: input reaches the innermost one's indicator
// first, and an outer wait finished meanwhile returns as soon as the inner
// one has. Without an indicator all input is held off and nothing is shown.
class Loop : public QObject
{
    Q_OBJECT
public:
    explicit Loop(Server s, Indicator *indicator = nullptr, QObject *parent = nullptr);
    ~Loop() override;
    bool exec();
    bool isRunning() const { return m_running; }
    Server server() const { return m_server; }

public slots:
    void finish();
    void abandon();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Server m_server;
    Indicator *m_indicator;
    QEventLoop *m_loop = nullptr;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_running = false;
};

// Whether the event is user input a wait holds off.
bool isUserInput(const QEvent *event);

} // namespace Wait
