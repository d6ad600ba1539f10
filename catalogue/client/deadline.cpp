#include "catalogue/client/deadline.h"

#include "catalogue/client/readhook.h"
#include "catalogue/platform/sockets.h"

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
thread_local Token *biezacyToken = nullptr;
} // namespace

struct Watchdog {
    std::mutex lock;
    std::condition_variable wake;
    QList<Scope *> armed;

    // Never destroyed: a session thread let go at quit may still end an
    // exchange after the static objects are gone.
    static Watchdog &get()
    {
        static Watchdog *const w = [] {
            auto *made = new Watchdog;
            std::thread([made] { made->run(); }).detach();
            return made;
        }();
        return *w;
    }

    [[noreturn]] void run()
    {
        std::unique_lock<std::mutex> l(lock);
        for (;;) {
            auto next = std::chrono::steady_clock::time_point::max();
            const auto now = std::chrono::steady_clock::now();
            for (Scope *s : std::as_const(armed)) {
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

    // With the lock held: the exchange takes a handle of its own of the socket
    // the library uses now, in place of any it held before (the library may
    // have closed that one and opened another, perhaps under the same number).
    static void hold(Scope *s, qintptr fd)
    {
        if (s->m_socket >= 0) {
            Platform::releaseSocket(qintptr(s->m_socket));
            s->m_socket = -1;
        }
        if (fd < 0 || fd == qintptr(static_cast<my_socket>(-1)))
            return;
        s->m_socket = Platform::holdSocket(fd);
        if (s->m_fired && s->m_socket >= 0)
            Platform::shutdownSocket(qintptr(s->m_socket));
    }

    // The library waits on a socket of the exchange under way on this thread.
    static int ioWait(my_socket fd, my_bool forReading, int timeoutMs)
    {
        if (Scope *s = biezacy) {
            Watchdog &w = get();
            const std::lock_guard<std::mutex> l(w.lock);
            hold(s, qintptr(fd));
        }
        return Platform::waitSocket(qintptr(fd), forReading, timeoutMs);
    }
};

bool Token::cancel()
{
    m_cancelled = true;
    Watchdog &w = Watchdog::get();
    bool held = true;
    const std::lock_guard<std::mutex> l(w.lock);
    const auto now = std::chrono::steady_clock::now();
    for (Scope *s : std::as_const(w.armed)) {
        if (s->m_token != this)
            continue;
        s->m_until = qMin(s->m_until, now);
        if (!s->m_fired)
            Watchdog::cut(s);
        if (s->m_socket < 0)
            held = false;
    }
    return held;
}

Job::Job(Token &token) : m_outer(biezacyToken)
{
    biezacyToken = &token;
}

Job::~Job()
{
    biezacyToken = m_outer;
}

bool cancelled()
{
    return biezacyToken && biezacyToken->cancelled();
}

Scope::Scope(st_mysql *handle, std::chrono::seconds limit)
    : m_handle(handle), m_token(biezacyToken), m_outer(biezacy)
{
    const auto now = std::chrono::steady_clock::now();
    // Seconds of any int fit the clock's 64 bits of nanoseconds many times over.
    m_until = now + limit;
    Watchdog &w = Watchdog::get();
    {
        const std::lock_guard<std::mutex> l(w.lock);
        // Checked under the lock: a cancel either sees this exchange or came before.
        if (m_token && m_token->cancelled()) {
            m_until = now;
            m_fired = true;
        }
        Watchdog::hold(this, qintptr(mysql_get_socket(handle)));
        w.armed.append(this);
    }
    w.wake.notify_all();
    biezacy = this;
}

Scope::~Scope()
{
    biezacy = m_outer;
    Watchdog &w = Watchdog::get();
    const std::lock_guard<std::mutex> l(w.lock);
    w.armed.removeAll(this);
    if (m_socket >= 0)
        Platform::releaseSocket(qintptr(m_socket));
}

bool Scope::timedOut() const
{
    Watchdog &w = Watchdog::get();
    const std::lock_guard<std::mutex> l(w.lock);
    // The library's own time-out of a wait that began with the exchange ends
    // with the deadline, perhaps a moment before the watchdog wakes.
    return m_fired || std::chrono::steady_clock::now() >= m_until;
}

void watchWaits(st_mysql *handle)
{
    mysql_optionsv(handle, MARIADB_OPT_IO_WAIT, &Watchdog::ioWait);
}

void libraryRead(st_mysql *mysql)
{
    // The first read of a new connection (its greeting) shows its socket, in
    // case no wait has yet.
    Scope *s = biezacy;
    if (!s || s->m_handle != mysql)
        return;
    Watchdog &w = Watchdog::get();
    const std::lock_guard<std::mutex> l(w.lock);
    if (s->m_socket < 0)
        Watchdog::hold(s, qintptr(mysql_get_socket(mysql)));
}

} // namespace DbDeadline
