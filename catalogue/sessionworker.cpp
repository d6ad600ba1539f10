#include "catalogue/sessionworker.h"

#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

// What the thread and the owner share. The thread keeps it alive on its own,
// so a thread let go at a deadline never touches freed memory.
struct SessionWorker::State {
    struct Item {
        quint64 ticket;
        Job job;
    };
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Item> queue;
    quint64 lastTicket = 0;
    quint64 running = 0;
    bool stopping = false;
    // Cleared under the lock when the owner goes: from then on nothing is told.
    SessionWorker *owner = nullptr;
    DbClient::Session session;

    void run()
    {
        for (;;) {
            Item item;
            {
                std::unique_lock<std::mutex> l(lock);
                wake.wait(l, [this] { return stopping || !queue.empty(); });
                if (stopping)
                    break;
                item = std::move(queue.front());
                queue.pop_front();
                running = item.ticket;
            }
            item.job(session);
            item.job = nullptr; // what the job captured goes here, on this thread
            const std::lock_guard<std::mutex> l(lock);
            running = 0;
            // Emitted under the lock: the owner cannot go away meanwhile. The
            // owner lives in another thread, so this only posts an event.
            if (owner)
                emit owner->done(item.ticket);
        }
        session.release();
        DbClient::endThread();
    }
};

SessionWorker::SessionWorker(QObject *parent) : QObject(parent), m_state(std::make_shared<State>())
{
    m_state->owner = this;
    // The thread holds the state too: let go at a deadline, it still has it.
    m_thread = QThread::create([state = m_state] { state->run(); });
    m_thread->setObjectName(QStringLiteral("catalogue session"));
    m_thread->start();
}

SessionWorker::~SessionWorker()
{
    stop(QDeadlineTimer(stopBoundMs));
}

quint64 SessionWorker::post(Job job)
{
    quint64 ticket;
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        ticket = ++m_state->lastTicket;
        m_state->queue.push_back({ticket, std::move(job)});
    }
    m_state->wake.notify_one();
    return ticket;
}

bool SessionWorker::cancel(quint64 ticket)
{
    const std::lock_guard<std::mutex> l(m_state->lock);
    for (auto it = m_state->queue.begin(); it != m_state->queue.end(); ++it) {
        if (it->ticket == ticket) {
            m_state->queue.erase(it);
            return true;
        }
    }
    return false;
}

bool SessionWorker::busy() const
{
    const std::lock_guard<std::mutex> l(m_state->lock);
    return m_state->running != 0 || !m_state->queue.empty();
}

bool SessionWorker::cut()
{
    return m_state->session.cut();
}

SessionWorker::Dropped SessionWorker::drop(quint64 ticket)
{
    if (cancel(ticket))
        return Dropped::NotStarted;
    const std::lock_guard<std::mutex> l(m_state->lock);
    if (m_state->running != ticket)
        return Dropped::Done;
    return m_state->session.cut() ? Dropped::Cut : Dropped::Uncut;
}

void SessionWorker::retire()
{
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->stopping = true;
        m_state->queue.clear();
    }
    m_state->wake.notify_one();
    if (!m_thread)
        return;
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    if (m_thread->isFinished())
        deleteLater();
}

bool SessionWorker::stop(QDeadlineTimer deadline)
{
    if (!m_thread)
        return true;
    std::deque<State::Item> dropped;
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->stopping = true;
        dropped.swap(m_state->queue);
    }
    m_state->wake.notify_one();
    cut();
    if (m_thread->wait(deadline)) {
        delete m_thread;
        m_thread = nullptr;
        return true;
    }
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->owner = nullptr;
    }
    QThread *t = m_thread;
    m_thread = nullptr;
    t->setParent(nullptr);
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    if (t->isFinished()) {
        // Ended just now: a queued deleteLater, if any, goes with it.
        t->wait();
        delete t;
    }
    return false;
}
