#pragma once

#include "catalogue/cataloguemodel.h"
#include "catalogue/client/dbclient.h"
#include "catalogue/client/serverorder.h"
#include "catalogue/katalog.h"
#include "catalogue/wartosci.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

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
    void ustaw(const UstawieniaPolaczenia &u);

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
    QString kluczBazy() const;

    // Starts connecting with the settings as they are now, then the statement,
    // on the worker, and returns at once. The next open() with the same
    // settings and that statement's first run take what they brought, waiting
    // for it as for their own: the server sees the same connection and
    // statement in the same order, and a far server's round trips pass while
    // the caller does other work (the start-up builds the main window).
    void zacznij(const QString &sql);

    // Throws KorvaloError (Database; Tls for a refused encryption) when no
    // server can be reached or all refuse.
    void open();
    void close();
    bool isOpen() const { return m_state == Stan::Otwarte; }

    // The server answering now ("host:port"), empty while not connected.
    QString serwerPolaczony() const;
    // The session's cipher, empty when not encrypted or not connected.
    QString szyfr() const;
    // Which session statements run on: a new number at every connection,
    // the quiet reconnection of wykonaj() included (a transaction ends there).
    quint64 sesja() const { return m_sesja; }

    // Runs one statement and returns its whole result. Throws on a server
    // error, a failed reconnection, or when the user abandoned the wait.
    DbClient::Table wykonaj(const QString &sql, const QVariantList &values);
    // Sends a statement nobody waits for, on the open session only: it runs
    // before any statement asked for later, an abandoned wait cannot stop
    // it, and its failure is nobody's (a lost session took its state along).
    void wyslij(const QString &sql);

    // A statement or a connection attempt of this connection is being waited
    // for: what a timer starts now would queue behind it.
    bool zajete() const { return !m_petle.isEmpty(); }

    // Ends every wait on this connection as the user's Esc ends one: a queued
    // statement is dropped; the running exchange (statement or connection
    // attempt) is cancelled, its deadline brought to now, and ends at once on
    // the worker (one still resolving the server's name is left to end on a
    // worker of its own); the connection then counts as lost and the next
    // statement connects again. Each waiting caller gets the abandoned-wait
    // error.
    void odetnij();

signals:
    // Every query on the connection closes itself on this.
    void closing();
    // Opened, closed, or found lost.
    void stateChanged();

private:
    enum class Stan { Zamkniete, Otwarte, Utracone };
    DbClient::Settings ustawieniaSesji() const;
    void polacz();
    void utrata();
    SessionWorker *worker();
    // Hands the job to the worker and waits for it; false when the wait was
    // abandoned (the job is then dropped or cut short).
    bool czekaj(std::function<void(DbClient::Session &)> job);
    // What a job nobody waits for any more leaves behind.
    void porzuc(SessionWorker *w, quint64 ticket);
    struct Zaczete;
    // Waits for the started job; false when the wait was abandoned.
    bool czekajNaZaczete(Zaczete &z);
    std::shared_ptr<Zaczete> m_zaczete;

    QString m_name;
    QString m_server, m_database, m_user, m_password;
    int m_port;
    Stan m_state = Stan::Zamkniete;
    SessionWorker *m_worker = nullptr;
    // The waits under way, innermost last.
    QList<Wait::Loop *> m_petle;
    Wait::Indicator *m_indicator = nullptr;
    QString m_polaczony, m_szyfr;
    quint64 m_sesja = 0;
    // The server that answered last goes first at the next connection.
    DbClient::ServerOrder m_kolejnosc;
};

// A query object: a request to the catalogue service (or, on a connection, a
// statement text), its whole result and a current row. The model is the data
// source of the views bound to it.
class Zapytanie : public QObject
{
    Q_OBJECT
public:
    // What a query bound to the catalogue service asks it for.
    using Request = std::function<Tabela(Katalog &)>;

    // Runs statements on the connection.
    Zapytanie(Polaczenie *connection, QObject *parent = nullptr);
    // Asks the catalogue service; closes when the service's answers may no longer hold.
    Zapytanie(Katalog *katalog, QObject *parent = nullptr);

    void close();
    // Clears the text and adds the statement as one line.
    void setStatement(const QString &sql)
    {
        m_sql = sql;
        m_values.clear();
        m_request = {};
        m_prosba.reset();
    }
    // A prepared statement: each "?" in the text takes the next value, bound on
    // the server side, so no value ever becomes part of the statement text.
    void setStatement(const QString &sql, const QVariantList &values)
    {
        m_sql = sql;
        m_values = values;
        m_request = {};
        m_prosba.reset();
    }
    // One of the service's answers in place of a statement.
    void setRequest(const Prosba &prosba);
    // Any other request to the service; it names no statement.
    void setRequest(Request request);
    // The same request as the other query's, asked again when opened.
    void setRequestOf(const Zapytanie &other);
    Request request() const { return m_request; }
    // Takes a result already read as if it had been opened now, in one step:
    // nothing bound to the query shows a part of it.
    void setResult(Tabela result, const Prosba &prosba);
    // The statement text: the one set, or the one the service's server form
    // sends for the request; empty for a request that names none.
    QString statement() const;
    QVariantList boundValues() const { return m_values; }
    // Runs the statement; the first row becomes current. Throws on a server error.
    void open();
    bool isActive() const { return m_active; }

    bool isEmpty() const { return rowCount() == 0; }
    int rowCount() const;
    void first() { setRow(0); }
    void next();
    bool eof() const { return !m_active || m_row >= rowCount(); }
    int row() const { return m_row; }
    void setRow(int row);

    bool hasField(const QString &name) const { return m_fields.contains(name); }
    QVariant value(const QString &name) const;
    // Empty text for NULL or no current row.
    QString asText(const QString &name) const;
    // NULL reads as 0; text that is not a number throws a conversion error.
    qint64 asInteger(const QString &name) const;
    double asFloat(const QString &name) const;

    CatalogueModel *model() { return &m_model; }
    // The whole result; no fields while closed.
    const Tabela &result() const { return m_model.table(); }

signals:
    void opened();
    void closed();
    void currentRowChanged(int row);

private:
    int fieldIndex(const QString &name) const;
    void take(Tabela t);

    Polaczenie *m_connection = nullptr;
    Katalog *m_katalog = nullptr;
    CatalogueModel m_model;
    QString m_sql;
    QVariantList m_values;
    Request m_request;
    std::optional<Prosba> m_prosba;
    QHash<QString, int> m_fields;
    bool m_active = false;
    int m_row = 0;
};
