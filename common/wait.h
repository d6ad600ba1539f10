#pragma once

// Waiting on a server without freezing the window: a local event loop that
// keeps painting and timers running, holds user input off (no action starts
// inside another) except Esc and the status bar's "Przerwij", and after
// 500 ms shows the busy cursor and a status text.

#include <QObject>
#include <QString>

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
// (or the program is quitting). Timers and replies run during it, so a wait
// may start inside another: Esc and "Przerwij" abandon the innermost, and an
// outer wait finished meanwhile returns as soon as the inner one has.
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

} // namespace Wait
