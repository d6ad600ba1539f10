#pragma once

#include "catalogue/client/dbclient.h"
#include "catalogue/client/serverorder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// Connection settings in the form the connection takes them.
struct UstawieniaPolaczenia;
class SessionWorker;
namespace Wait
{
class Indicator;
class Loop;
} // namespace Wait

// The one database connection of the main window. Every wait on the server
// (connecting, each statement) leaves the window answering; a connection
// found lost is opened again once and the statement sent again.
//
// One worker thread owns the session and runs statements one after another in
// the order asked. Timers and replies still run during a wait: a statement one
// of them asks for meanwhile queues behind the running one (its caller waits
// in a wait of its own), never beside it.
class Polaczenie : public QObject
{
    Q_OBJECT
public:
    explicit Polaczenie(const QString &name, QObject *parent = nullptr);
    ~Polaczenie() override;

    QString name() const { return m_name; }

    // How its waits are shown and abandoned (the window layer's form, given
    // where the windows are made); without one they only hold input off.
    void setIndicator(Wait::Indicator *indicator) { m_indicator = indicator; }

    // The one place where settings reach the connection: server, database,
    // user, password, then the port text as a number (a bad port throws the
    // conversion error after the other four are set, before any attempt).
    void configure(const UstawieniaPolaczenia &u);

    // One address or several, separated by commas, each "host" or "host:port".
    void setServer(const QString &s) { m_server = s; }
    void setDatabase(const QString &d) { m_database = d; }
    void setUser(const QString &u) { m_user = u; }
    void setPassword(const QString &p) { m_password = p; }
    // The port of every address that names none.
    void setPort(int p) { m_port = p; }
    QString server() const { return m_server; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    int port() const { return m_port; }
    // What the user's state is filed under: "server:port/database" as configured.
    QString databaseKey() const;

    // Starts connecting with the settings as they are now, then the statement,
    // on the worker, and returns at once. The next open() with the same
    // settings and that statement's first run take what they brought, waiting
    // for it as for their own: the server sees the same connection and
    // statement in the same order, and a far server's round trips pass while
    // the caller does other work (the start-up builds the main window).
    void start(const QString &sql);

    // Throws KorvaloError (Database; Tls for a refused encryption) when no
    // server can be reached or all refuse.
    void open();
    void close();
    bool isOpen() const { return m_state == State::Open; }

    // The server answering now ("host:port"), empty while not connected.
    QString connectedServer() const;
    // The session's cipher, empty when not encrypted or not connected.
    QString cipher() const;
    // Which session statements run on: a new number at every connection,
    // the quiet reconnection of run() included (a transaction ends there).
    quint64 session() const { return m_session; }

    // Runs one statement and returns its whole result. Throws on a server
    // error, a failed reconnection, or when the user abandoned the wait.
    DbClient::Table run(const QString &sql, const QVariantList &values);
    // Sends a statement nobody waits for, on the open session only: it runs
    // before any statement asked for later, an abandoned wait cannot stop
    // it, and its failure is nobody's (a lost session took its state along).
    void send(const QString &sql);

    // A statement or a connection attempt of this connection is being waited
    // for: what a timer starts now would queue behind it.
    bool busy() const { return !m_loops.isEmpty(); }

    // Ends every wait on this connection as the user's Esc ends one: a queued
    // statement is dropped; the running exchange (statement or connection
    // attempt) is cancelled, its deadline brought to now, and ends at once on
    // the worker (one still resolving the server's name is left to end on a
    // worker of its own); the connection then counts as lost and the next
    // statement connects again. Each waiting caller gets the abandoned-wait
    // error.
    void cutOff();

signals:
    // Every query on the connection closes itself on this.
    void closing();
    // Opened, closed, or found lost.
    void stateChanged();

private:
    enum class State { Closed, Open, Lost };
    DbClient::Settings sessionSettings() const;
    void connectNow();
    void lost();
    SessionWorker *worker();
    // Hands the job to the worker and waits for it; false when the wait was
    // abandoned (the job is then dropped or cut short).
    bool await(std::function<void(DbClient::Session &)> job);
    // What a job nobody waits for any more leaves behind.
    void abandon(SessionWorker *w, quint64 ticket);
    struct Started;
    // Waits for the started job; false when the wait was abandoned.
    bool awaitStarted(Started &z);
    std::shared_ptr<Started> m_started;

    QString m_name;
    QString m_server, m_database, m_user, m_password;
    int m_port;
    State m_state = State::Closed;
    SessionWorker *m_worker = nullptr;
    // The waits under way, innermost last.
    QList<Wait::Loop *> m_loops;
    Wait::Indicator *m_indicator = nullptr;
    QString m_connectedServer, m_cipher;
    quint64 m_session = 0;
    // The server that answered last goes first at the next connection.
    DbClient::ServerOrder m_order;
};
