#pragma once

// The catalogue server's client library (MariaDB Connector/C), spoken to
// directly: the handshake carries the character set and the database, TLS is
// set up and checked here, and every call is a plain blocking call meant for a
// worker thread (the user-interface thread waits for it without blocking).
// Nothing here touches a widget or an object of another thread.

#include "catalogue/tabela.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct st_mysql;

namespace DbClient
{

// Sets the client library up for the process, with the one read hook that
// watches greetings and deadlines: once, on the main thread, before any
// session (the library's own set-up and its list of hooks are not
// thread-safe). A session of a process that never called it does not connect.
void initLibrary();
// Frees what the library keeps for the calling thread; a thread that used
// sessions calls it as it ends.
void endThread();

enum class Tls { Off, Preferred, Required, Verify };

// The words of catalogue/tls, in the order of Tls.
const QStringList &tlsNames();

struct Endpoint {
    QString host;
    int port = 0;
    bool operator==(const Endpoint &) const = default;
};

// "host", "host:port" or "[v6 address]:port", separated by commas; a bare
// IPv6 address takes the default port. Blank entries are skipped.
QList<Endpoint> parseServers(const QString &text, int defaultPort);

struct Settings {
    QList<Endpoint> servers;
    QString database, user, password;
    int connectTimeoutS = 10;
    int readTimeoutS = 30;
    Tls tls = Tls::Preferred;
    QString tlsCa;
    bool operator==(const Settings &) const = default;
};

// What went wrong, in the forms the caller acts on.
enum class Failure {
    Server,    // an error the server reported (missing table, syntax...)
    Lost,      // the connection is gone: worth one reconnection
    TimedOut,  // no answer within the connect or read time-out, however it trickled
    NoTls,     // TLS required, the server offers none
    Untrusted, // TLS certificate or host name check failed
    Connect,   // any other failure to connect
};

struct Error {
    Failure failure = Failure::Server;
    unsigned code = 0;
    QString text;
};

// A whole result, read straight into the catalogue's own table.
using Table = ::Tabela;

// One open session on one server.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Tries the servers in order and keeps the first that answers. On
    // failure returns false and fills the error of the last attempt (a TLS
    // refusal is kept over a later plain failure, so the user learns why).
    bool connect(const Settings &s, Error *error);
    // Text protocol when values is empty, a server-side prepared statement
    // with bound values otherwise.
    bool run(const QString &sql, const QVariantList &values, Table *out, Error *error);

    // Closes the session (the destructor does too).
    void release();

    Endpoint endpoint() const { return m_endpoint; }
    // Cipher of the session (its protocol version where the TLS library names
    // no suite), empty when it is not encrypted.
    QString cipher() const { return m_cipher; }

private:
    bool connectOne(const Settings &s, const Endpoint &e, Error *error);
    Error lastError(bool connecting) const;

    st_mysql *m_handle = nullptr;
    Endpoint m_endpoint;
    QString m_cipher;
    int m_readTimeoutS = 30;
};

} // namespace DbClient
