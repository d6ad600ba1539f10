#pragma once

// The one thread that speaks to the catalogue server for a connection. It alone
// owns the client library's session and runs the jobs given to it one after
// another, in the order they were given: two statements never share the
// session at the same time, so none ever reads another's rows.
//
// A running job is cancelled in one way only: the deadline of its exchange
// with the server becomes now (see DbDeadline). The worker keeps no socket.

#include "catalogue/client/dbclient.h"

#include <QDeadlineTimer>
#include <QObject>
#include <functional>
#include <memory>

class QThread;

class SessionWorker : public QObject
{
    Q_OBJECT
public:
    using Job = std::function<void(DbClient::Session &)>;

    explicit SessionWorker(QObject *parent = nullptr);
    // Stops as stop() does, with a deadline of stopBoundMs.
    ~SessionWorker() override;

    // Queues a job behind every job given before it. done(ticket, true)
    // follows, in this object's thread, once the job has run; done(ticket,
    // false) when it never will (given after retire() or stop(), or taken out
    // of the queue by them). Either comes after post() has returned. Tickets
    // are never given twice in the process. The job must own what it touches:
    // a caller that stops waiting does not wait for it.
    quint64 post(Job job);
    // Drops a job that has not started (no done follows); false when it runs
    // or has run.
    bool cancel(quint64 ticket);

    // What became of a job nobody waits for any more.
    enum class Dropped {
        NotStarted, // taken out of the queue: it never reached the server
        Done,       // it had already run
        Cancelled,  // it was running: its deadline is now, it ends at once
        Pending,    // it was running and holds no socket yet (resolving the
                    // server's name): it ends when it first waits on the
                    // server, or by its time-out
    };
    Dropped drop(quint64 ticket);

    // Takes no more jobs and answers the queued ones as abandoned: the
    // running one goes on to its end, then the thread ends and this object
    // deletes itself.
    void retire();

    // Answers the queued jobs as abandoned, cancels the running one and lets
    // the thread end; waits for it until the deadline. False when it is still
    // running then (only a name still being resolved holds it): the thread is
    // let go and cleans up after itself.
    bool stop(QDeadlineTimer deadline);

    static constexpr int stopBoundMs = 1000;

signals:
    void done(quint64 ticket, bool ran);

private:
    void abandoned(quint64 ticket);
    void ran(quint64 ticket);

    struct State;
    std::shared_ptr<State> m_state;
    QThread *m_thread = nullptr;
};
