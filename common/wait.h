#pragma once

// Waiting on a server without freezing the window: a local event loop that
// keeps painting and timers running, holds user input off (no action starts
// inside another) except Esc and the status bar's "Przerwij", and after
// 500 ms shows the busy cursor and a status text.

#include <QObject>
#include <QString>
#include <functional>

class QEventLoop;
class QStatusBar;

namespace Wait
{

enum class Server { Catalogue, Pictures, Updates };

// The status text shown after 500 ms of waiting on that server.
QString statusText(Server s);

// The main window's status bar: the waiting text and "Przerwij" are placed there.
void setStatusBar(QStatusBar *bar);

// One wait. finish() ends it (from the waited-for object's signal);
// exec() returns true when it was finished, false when the user abandoned it
// (or the program is quitting).
class Loop : public QObject
{
    Q_OBJECT
public:
    explicit Loop(Server s, QObject *parent = nullptr);
    ~Loop() override;
    bool exec();
    bool isRunning() const { return m_running; }

public slots:
    void finish();
    void abandon();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Server m_server;
    QEventLoop *m_loop = nullptr;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_running = false;
    bool m_shown = false;
};

// Runs job on a thread of its own and waits for it with a Loop. Returns true
// when the job ended; false when the wait was abandoned: then onAbandon runs
// (to cut the job short) and the job finishes on its own, its results unused.
// The job must own everything it touches from the moment it is abandoned.
bool runOffThread(std::function<void()> job, Server s, const std::function<void()> &onAbandon);

// Waits (bounded) for jobs abandoned earlier, before the program ends.
void drainAbandoned(int timeoutMs);

} // namespace Wait
