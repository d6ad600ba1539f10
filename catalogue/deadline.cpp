/*
 * Cuts off exchanges that outlast their deadline. A Scope enters itself in the list of the one
 * Watchdog, whose thread sleeps until the earliest deadline and shuts the socket of each scope
 * that has passed its own. The socket is taken when the Scope is made or, for a handle not yet
 * connected, at the library's first read. The watchdog's lock covers the list and the fired flags;
 * biezacy is per thread and needs no lock.
 */
#include "catalogue/deadline.h"

#include "catalogue/readhook.h"
#include "common/platform.h"

#include <QList>
#include <condition_variable>
#include <mutex>
#include <mysql.h>
#include <thread>

namespace DbDeadline
{
namespace
{
thread_local Scope *biezacy = nullptr;
} // namespace

struct Watchdog {
    std::mutex lock;
    std::condition_variable wake;
    QList<Scope *> armed;
    bool ending = false;
    // Declared last: run() starts at once and uses the members above, which must be built by then.
    std::thread thread{[this] { run(); }};

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> l(lock);
            ending = true;
        }
        wake.notify_all();
        thread.join();
    }

    static Watchdog &get()
    {
        static Watchdog w;
        return w;
    }

    void run()
    {
        std::unique_lock<std::mutex> l(lock);
        while (!ending) {
            auto next = std::chrono::steady_clock::time_point::max();
            const auto now = std::chrono::steady_clock::now();
            for (Scope *s : std::as_const(armed)) {
                // Already cut; it stays listed until its destructor takes it out.
                if (s->m_fired)
                    continue;
                if (s->m_until <= now)
                    cut(s);
                else
                    next = qMin(next, s->m_until);
            }
            if (next == std::chrono::steady_clock::time_point::max())
                wake.wait(l);
            else
                wake.wait_until(l, next);
        }
    }

    // With the lock held.
    static void cut(Scope *s)
    {
        s->m_fired = true;
        if (s->m_socket >= 0)
            Platform::shutdownSocket(qintptr(s->m_socket));
    }

    // With the lock held: takes a handle of the connection's socket of our own.
    static void hold(Scope *s)
    {
        const my_socket fd = mysql_get_socket(s->m_handle);
        if (s->m_socket >= 0 || qintptr(fd) < 0 || fd == static_cast<my_socket>(-1))
            return;
        s->m_socket = Platform::holdSocket(qintptr(fd));
        // The deadline passed before there was a socket, so cut() had nothing to shut, and run()
        // skips a fired scope from then on.
        if (s->m_fired && s->m_socket >= 0)
            Platform::shutdownSocket(qintptr(s->m_socket));
    }

    // Every read of the library: the first one of a new connection (its
    // greeting) shows its socket.
    static void read(int, MYSQL *mysql, const unsigned char *, size_t)
    {
        Scope *s = biezacy;
        // m_socket is written only by hold(), on the scope's own thread, so this look at it needs
        // no lock.
        if (!s || s->m_handle != mysql || s->m_socket >= 0)
            return;
        Watchdog &w = get();
        std::lock_guard<std::mutex> l(w.lock);
        hold(s);
    }
};

Scope::Scope(st_mysql *handle, int ms)
    : m_handle(handle), m_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)),
      m_outer(biezacy)
{
    static std::once_flag raz;
    std::call_once(raz, [] { ma_pvio_register_callback(1, &Watchdog::read); });
    Watchdog &w = Watchdog::get();
    {
        std::lock_guard<std::mutex> l(w.lock);
        Watchdog::hold(this);
        w.armed.append(this);
    }
    w.wake.notify_all();
    biezacy = this;
}

Scope::~Scope()
{
    biezacy = m_outer;
    Watchdog &w = Watchdog::get();
    long long socket = -1;
    {
        std::lock_guard<std::mutex> l(w.lock);
        // Once off the list the scope is out of the watchdog's reach, so its socket can be
        // released after the lock is dropped.
        w.armed.removeAll(this);
        socket = m_socket;
    }
    if (socket >= 0)
        Platform::releaseSocket(qintptr(socket));
}

bool Scope::timedOut() const
{
    // The library's own time-out of a wait that began with the exchange ends
    // with the deadline, perhaps a moment before the watchdog wakes.
    if (std::chrono::steady_clock::now() >= m_until)
        return true;
    Watchdog &w = Watchdog::get();
    std::lock_guard<std::mutex> l(w.lock);
    return m_fired;
}

} // namespace DbDeadline
