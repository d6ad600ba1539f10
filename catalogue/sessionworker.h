#pragma once

// The one thread that speaks to the catalogue server for a connection. It alone
// owns the client library's session and runs the jobs given to it one after
// another, in the order they were given: two statements never share the
// session at the same time, so none ever reads another's rows.

#include "catalogue/dbclient.h"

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

    // Queues a job behind every job given before it. done(ticket) follows, in
    // this object's thread, once the job has run. The job must own what it
    // touches: a caller that stops waiting does not wait for it.
    quint64 post(Job job);
    // Drops a job that has not started; false when it runs or has run.
    bool cancel(quint64 ticket);
    // A job given and not yet done (queued or running).
    bool busy() const;

    // Cuts the session's socket: the statement running on it fails at once as
    // a lost connection. False when the session has no socket to cut (none
    // open, or a connection attempt still under way).
    bool cut();

    // What became of a job nobody waits for any more.
    enum class Dropped {
        NotStarted, // taken out of the queue: it never reached the server
        Done,       // it had already run
        Cut,        // it was running: the session was cut and the job ends at once
        Uncut,      // it was running and cannot be cut (connecting): it ends by its time-out
    };
    Dropped drop(quint64 ticket);

    // Takes no more jobs: the running one goes on to its end, then the thread
    // ends and this object deletes itself.
    void retire();

    // Drops the queued jobs, cuts the running one and lets the thread end;
    // waits for it until the deadline. False when it is still running then
    // (a connection attempt ends by its own time-out): the thread is let go
    // and cleans up after itself.
    bool stop(QDeadlineTimer deadline);

    static constexpr int stopBoundMs = 1000;

signals:
    void done(quint64 ticket);

private:
    struct State;
    std::shared_ptr<State> m_state;
    QThread *m_thread = nullptr;
};
