#include "catalogue/client/sessionworker.h"

#include "catalogue/client/deadline.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace
{
// Tickets of every worker of the process: a worker made after another was
// retired never gives a number that an answer of the old one could carry.
std::atomic<quint64> ostatniBilet{0};
} // namespace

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
    quint64 running = 0;
    // The running job's exchanges answer to it.
    std::shared_ptr<DbDeadline::Token> token;
    bool stopping = false;
    // Cleared under the lock when the owner goes: from then on nothing is told.
    SessionWorker *owner = nullptr;
    DbClient::Session session;

    void run()
    {
        for (;;) {
            Item item;
            std::shared_ptr<DbDeadline::Token> t;
            {
                std::unique_lock<std::mutex> l(lock);
                wake.wait(l, [this] { return stopping || !queue.empty(); });
                if (stopping)
                    break;
                item = std::move(queue.front());
                queue.pop_front();
                running = item.ticket;
                token = t = std::make_shared<DbDeadline::Token>();
            }
            {
                const DbDeadline::Job job(*t);
                item.job(session);
            }
            item.job = nullptr; // what the job captured goes here, on this thread
            const std::lock_guard<std::mutex> l(lock);
            running = 0;
            token.reset();
            // Posted under the lock: the owner cannot go away meanwhile, and
            // it takes the lock before it tells, so it sees all the job wrote.
            if (owner) {
                QMetaObject::invokeMethod(
                    owner, [o = owner, ticket = item.ticket] { o->ran(ticket); },
                    Qt::QueuedConnection);
            }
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

void SessionWorker::ran(quint64 ticket)
{
    {
        // Taken after the thread let go of it: what the job wrote is seen here.
        const std::lock_guard<std::mutex> l(m_state->lock);
    }
    emit done(ticket, true);
}

void SessionWorker::abandoned(quint64 ticket)
{
    QMetaObject::invokeMethod(
        this, [this, ticket] { emit done(ticket, false); }, Qt::QueuedConnection);
}

quint64 SessionWorker::post(Job job)
{
    const quint64 ticket = ++ostatniBilet;
    bool queued = false;
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        if (!m_state->stopping) {
            m_state->queue.push_back({ticket, std::move(job)});
            queued = true;
        }
    }
    if (queued)
        m_state->wake.notify_one();
    else
        abandoned(ticket); // no thread will run it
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

SessionWorker::Dropped SessionWorker::drop(quint64 ticket)
{
    if (cancel(ticket))
        return Dropped::NotStarted;
    const std::lock_guard<std::mutex> l(m_state->lock);
    if (m_state->running != ticket || !m_state->token)
        return Dropped::Done;
    return m_state->token->cancel() ? Dropped::Cancelled : Dropped::Pending;
}

void SessionWorker::retire()
{
    std::deque<State::Item> dropped;
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->stopping = true;
        dropped.swap(m_state->queue);
    }
    m_state->wake.notify_one();
    for (const State::Item &item : dropped)
        abandoned(item.ticket);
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
    quint64 running = 0;
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->stopping = true;
        dropped.swap(m_state->queue);
        running = m_state->running;
        if (m_state->token)
            m_state->token->cancel();
    }
    m_state->wake.notify_one();
    for (const State::Item &item : dropped)
        abandoned(item.ticket);
    if (m_thread->wait(deadline)) {
        delete m_thread;
        m_thread = nullptr;
        return true;
    }
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->owner = nullptr;
    }
    if (running)
        abandoned(running);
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
