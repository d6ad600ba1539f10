#pragma once

// Refusing to log in without TLS. Asked for TLS without a certificate check,
// the client library logs in in clear when the server's greeting does not
// offer TLS, and an attacker on the way can clear that flag. So the greeting
// of a connection that must be encrypted is read here as it arrives, and when
// it offers no TLS the socket is shut before the library can send the login.

#include <QByteArray>
#include <cstddef>

struct st_mysql;

namespace TlsGuard
{

enum class Greeting {
    Incomplete,  // more bytes are needed to decide
    OffersTls,   // a handshake whose capability flags include TLS
    NoTls,       // a handshake without TLS, or not a handshake that could have it
    ServerError, // an error packet in place of the greeting: nothing to log in to
};

// What the first bytes a server sent say about TLS.
Greeting readGreeting(const QByteArray &start);

// Watches the greeting of one connection attempt made on this thread with
// this handle, from construction to destruction.
class Watch
{
public:
    explicit Watch(st_mysql *handle);
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // The greeting offered no TLS, and the connection was shut before the login.
    bool refused() const { return m_refused; }

private:
    friend void libraryRead(int, st_mysql *, const unsigned char *, size_t);
    st_mysql *m_handle;
    QByteArray m_seen;
    bool m_decided = false;
    bool m_refused = false;
    Watch *m_outer;
};

// The guard's part of the client library's read hook: mode 0 is a read,
// length the bytes read (as a signed count: -1 for a failed read).
void libraryRead(int mode, st_mysql *mysql, const unsigned char *buffer, size_t length);

} // namespace TlsGuard
