#pragma once

// One deadline for a whole exchange with the catalogue server, and the one way
// to cancel it. The client library's own time-outs start again with every
// byte that arrives (and its TLS handshake waits on its own), so a link that
// trickles a byte a second would never be given up on. A watchdog thread
// shuts the exchange's socket down once its deadline has passed; the
// library's call then fails at once and the exchange counts as timed out.
// Cancelling an exchange brings its deadline to now.
//
// The socket is shut through a handle of the exchange's own, taken each time
// the library waits on it, so a number the library has closed (after a lost
// connection or a time-out) and the system has given out again is never
// touched.

#include <atomic>
#include <chrono>
#include <cstddef>

struct st_mysql;

namespace DbDeadline
{

// What cancels one job's exchanges, from any thread: the deadline of the
// exchange under way becomes now, and every exchange the job starts after
// that begins past its deadline.
class Token
{
public:
    // False when an exchange under way holds no socket yet (it is still
    // resolving the server's name): it ends as soon as it waits on the
    // server, or by its time-out.
    bool cancel();
    bool cancelled() const { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled{false};
};

// The exchanges made on this thread answer to the token while this lives.
class Job
{
public:
    explicit Job(Token &token);
    ~Job();
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

private:
    Token *m_outer;
};

// The job running on this thread was cancelled.
bool cancelled();

// The deadline of one exchange made on this thread with this handle, from
// construction to destruction.
class Scope
{
public:
    Scope(st_mysql *handle, std::chrono::seconds limit);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // The deadline has passed or the exchange was cancelled (and the
    // connection was cut, if it was still waited on).
    bool timedOut() const;

private:
    friend struct Watchdog;
    friend class Token;
    friend void libraryRead(st_mysql *mysql);
    st_mysql *m_handle;
    Token *m_token;
    std::chrono::steady_clock::time_point m_until;
    long long m_socket = -1; // our own handle of the socket, so it cannot be reused under us
    bool m_fired = false;
    Scope *m_outer;
};

// Set on a handle before it connects: the library's waits on its socket come
// through here, so each exchange holds the socket it waits on.
void watchWaits(st_mysql *handle);

// The deadline's part of the client library's read hook.
void libraryRead(st_mysql *mysql);

} // namespace DbDeadline
