#include "catalogue/client/connection.h"

#include "base/errors.h"
#include "base/wait.h"
#include "base/xq2014.h"
#include "catalogue/client/sessionworker.h"
#include "catalogue/profiles.h"
#include "catalogue/settings.h"

#include <QPointer>

namespace
{
const QString &przerwano()
{
    static const QString t = QStringLiteral("Przerwano oczekiwanie na serwer katalogu");
    return t;
}

// The server's own words as the reason (the error display gives the common
// ones in Polish); where it gave none, what failed, with the code when known.
KorvaloError bladSerwera(const DbClient::Error &e, const QString &coNieUdalo)
{
    if (!e.text.isEmpty())
        return KorvaloError::zPowodem(KorvaloError::Kind::Database, {}, e.text);
    return KorvaloError::zPowodem(
        KorvaloError::Kind::Database,
        e.code != 0 ? QStringLiteral("%1 (błąd %2)").arg(coNieUdalo).arg(e.code) : coNieUdalo, {});
}

KorvaloError bladPolaczenia(const DbClient::Error &e)
{
    switch (e.failure) {
    case DbClient::Failure::NoTls:
        return {KorvaloError::Kind::Tls,
                QStringLiteral("Serwer katalogu odrzucił szyfrowanie; połączenie przerwano przed "
                               "logowaniem")};
    case DbClient::Failure::Untrusted:
        return {KorvaloError::Kind::Tls,
                QStringLiteral("Certyfikat serwera katalogu nie jest zaufany")};
    default:
        return bladSerwera(e, QStringLiteral("Nie można połączyć się z serwerem katalogu"));
    }
}
} // namespace

Polaczenie::Polaczenie(const QString &name, QObject *parent)
    : QObject(parent), m_name(name), m_port(Profile::domyslnyPort)
{
}

Polaczenie::~Polaczenie()
{
    emit closing();
    // Every exchange under way, a connection attempt too, is cancelled and
    // ends at once; only a server name still being resolved can hold a worker
    // past the bound, and that worker is let go.
    const QDeadlineTimer deadline(SessionWorker::stopBoundMs);
    for (SessionWorker *w : findChildren<SessionWorker *>(Qt::FindDirectChildrenOnly))
        w->stop(deadline);
}

void Polaczenie::configure(const UstawieniaPolaczenia &u)
{
    setServer(u.serwer);
    setDatabase(u.baza);
    setUser(u.uzytkownik);
    setPassword(u.haslo);
    setPort(Profile::portNaLiczbe(u.port));
}

DbClient::Settings Polaczenie::sessionSettings() const
{
    DbClient::Settings s;
    s.servers = m_order.order(DbClient::parseServers(m_server, m_port));
    s.database = m_database;
    s.user = m_user;
    s.password = m_password;
    s.connectTimeoutS =
        DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/connect_timeout"), 10);
    s.readTimeoutS =
        DeploymentSettings::timeoutSeconds(QStringLiteral("catalogue/read_timeout"), 30);
    // A misspelt key would quietly mean its default, and these govern security.
    DeploymentSettings::checkCatalogueSection();
    s.tls = DbClient::Tls(DeploymentSettings::choice(
        QStringLiteral("catalogue/tls"), DbClient::tlsNames(), int(DbClient::Tls::Preferred)));
    s.tlsCa = DeploymentSettings::value(QStringLiteral("catalogue/tls_ca")).trimmed();
    return s;
}

SessionWorker *Polaczenie::worker()
{
    if (!m_worker)
        m_worker = new SessionWorker(this);
    return m_worker;
}

bool Polaczenie::await(std::function<void(DbClient::Session &)> job)
{
    const QPointer<SessionWorker> w = worker();
    Wait::Loop loop(Wait::Server::Catalogue, m_indicator);
    // Listening before the job is given: it may be done before post() returns.
    // The news is queued to this thread, so the ticket is known when it comes.
    quint64 ticket = 0;
    bool ran = false;
    connect(w, &SessionWorker::done, &loop, [&loop, &ticket, &ran](quint64 t, bool r) {
        if (t != ticket)
            return;
        ran = r;
        loop.finish();
    });
    ticket = w->post(std::move(job));
    m_loops.append(&loop);
    const bool ended = loop.exec();
    m_loops.removeOne(&loop);
    if (ended)
        return ran; // a job the worker would not run is abandoned as by Esc
    if (w)
        abandon(w, ticket);
    return false;
}

void Polaczenie::abandon(SessionWorker *w, quint64 ticket)
{
    switch (w->drop(ticket)) {
    case SessionWorker::Dropped::NotStarted:
    case SessionWorker::Dropped::Done:
        break; // the session is as it was
    case SessionWorker::Dropped::Pending:
        // The attempt may hold its worker until its time-out: the next
        // action gets a worker of its own.
        if (w == m_worker) {
            m_worker = nullptr;
            w->retire();
        }
        lost();
        break;
    case SessionWorker::Dropped::Cancelled:
        // The exchange ends at once, its socket shut; the next statement
        // connects again first.
        lost();
        break;
    }
}

// A connection and its first statement started ahead of their callers.
struct Polaczenie::Started {
    DbClient::Settings settings;
    QString sql;
    QPointer<SessionWorker> worker;
    quint64 ticket = 0;
    bool gotowe = false;    // the job is done with
    bool porzucone = false; // done with, never run (the worker would not)
    Wait::Loop *petla = nullptr;
    // Written on the worker, read here once `gotowe`.
    bool polaczono = false;
    DbClient::Error bladPolaczenia;
    DbClient::Endpoint endpoint;
    QString cipher;
    bool wykonano = false;
    DbClient::Table table;
    DbClient::Error blad;
};

void Polaczenie::start(const QString &sql)
{
    auto z = std::make_shared<Started>();
    z->settings = sessionSettings();
    z->sql = sql;
    if (z->settings.servers.isEmpty())
        return;
    SessionWorker *w = worker();
    // Listening before the job is given; the news is queued to this thread.
    z->worker = w;
    connect(w, &SessionWorker::done, this, [z](quint64 t, bool ran) {
        if (t != z->ticket)
            return;
        z->gotowe = true;
        z->porzucone = !ran;
        if (z->petla)
            z->petla->finish();
    });
    z->ticket = w->post([z](DbClient::Session &s) {
        z->polaczono = s.connect(z->settings, &z->bladPolaczenia);
        z->endpoint = s.endpoint();
        z->cipher = s.cipher();
        if (z->polaczono)
            z->wykonano = s.run(z->sql, {}, &z->table, &z->blad);
    });
    m_started = z;
}

bool Polaczenie::awaitStarted(Started &z)
{
    if (z.gotowe)
        return true;
    Wait::Loop loop(Wait::Server::Catalogue, m_indicator);
    z.petla = &loop;
    m_loops.append(&loop);
    const bool ended = loop.exec();
    m_loops.removeOne(&loop);
    z.petla = nullptr;
    if (!ended && z.worker)
        abandon(z.worker, z.ticket);
    return ended;
}

void Polaczenie::cutOff()
{
    for (Wait::Loop *l : std::as_const(m_loops))
        l->abandon();
}

void Polaczenie::connectNow()
{
    // Without an address the client library would quietly try this machine's own server.
    const DbClient::Settings settings = sessionSettings();
    if (settings.servers.isEmpty())
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("No catalogue server address is set"));
    struct Wynik {
        bool ok = false;
        DbClient::Error error;
        DbClient::Endpoint endpoint;
        QString cipher;
    };
    auto wynik = std::make_shared<Wynik>();
    // The attempt started ahead (start) serves when it was for these settings.
    std::shared_ptr<Started> z =
        m_started && m_started->settings == settings ? m_started : std::shared_ptr<Started>();
    if (!z)
        m_started.reset();
    if (z) {
        if (!awaitStarted(*z) || z->porzucone) {
            m_started.reset();
            throw KorvaloError(KorvaloError::Kind::Database, przerwano());
        }
        wynik->ok = z->polaczono;
        wynik->error = z->bladPolaczenia;
        wynik->endpoint = z->endpoint;
        wynik->cipher = z->cipher;
        if (!z->polaczono)
            m_started.reset();
    } else if (!await([settings, wynik](DbClient::Session &s) {
                   wynik->ok = s.connect(settings, &wynik->error);
                   wynik->endpoint = s.endpoint();
                   wynik->cipher = s.cipher();
               }))
        throw KorvaloError(KorvaloError::Kind::Database, przerwano());
    m_order.attempted(settings.servers, wynik->ok ? &wynik->endpoint : nullptr);
    if (!wynik->ok)
        throw bladPolaczenia(wynik->error);
    const DbClient::Endpoint &e = wynik->endpoint;
    const QString host = e.host.contains(u':') ? u'[' + e.host + u']' : e.host;
    m_connectedServer = host + u':' + QString::number(e.port);
    m_cipher = wynik->cipher;
    ++m_session;
    m_state = State::Open;
    emit stateChanged();
}

void Polaczenie::open()
{
    if (m_state != State::Closed)
        close();
    connectNow();
}

void Polaczenie::close()
{
    emit closing();
    // Never opened since an attempt was started ahead: that attempt is kept
    // for the open() to come.
    if (m_started && m_state == State::Closed)
        return;
    m_started.reset();
    // Queued behind anything still running; nobody waits for it.
    if (m_worker)
        m_worker->post([](DbClient::Session &s) { s.release(); });
    m_connectedServer.clear();
    m_cipher.clear();
    if (m_state != State::Closed) {
        m_state = State::Closed;
        emit stateChanged();
    }
}

void Polaczenie::lost()
{
    m_connectedServer.clear();
    m_cipher.clear();
    if (m_state == State::Open) {
        m_state = State::Lost;
        emit stateChanged();
    }
}

QString Polaczenie::databaseKey() const
{
    return m_server + u':' + QString::number(m_port) + u'/' + m_database;
}

QString Polaczenie::connectedServer() const
{
    return isOpen() ? m_connectedServer : QString();
}

QString Polaczenie::cipher() const
{
    return isOpen() ? m_cipher : QString();
}

DbClient::Table Polaczenie::run(const QString &sql, const QVariantList &values)
{
    if (m_state == State::Closed)
        throw KorvaloError::zPowodem(KorvaloError::Kind::Database, {},
                                     QStringLiteral("Lost connection to the catalogue server"));
    bool ponowiono = false;
    if (m_state == State::Lost) {
        connectNow();
        ponowiono = true;
    }
    for (;;) {
        struct Wynik {
            bool ok = false;
            DbClient::Table table;
            DbClient::Error error;
        };
        auto wynik = std::make_shared<Wynik>();
        // The statement started ahead with the connection is this one's first run.
        const std::shared_ptr<Started> z = std::exchange(m_started, nullptr);
        if (z && z->wykonano && values.isEmpty() && sql == z->sql) {
            wynik->ok = z->wykonano;
            wynik->table = std::move(z->table);
            wynik->error = z->blad;
        } else if (z && z->polaczono && values.isEmpty() && sql == z->sql) {
            wynik->error = z->blad;
        } else if (!await([sql, values, wynik](DbClient::Session &s) {
                       wynik->ok = s.run(sql, values, &wynik->table, &wynik->error);
                   }))
            throw KorvaloError(KorvaloError::Kind::Database, przerwano());
        if (wynik->ok)
            return std::move(wynik->table);
        const DbClient::Error &error = wynik->error;
        if (error.failure == DbClient::Failure::Lost && !ponowiono) {
            // Statements only read: sending one again is safe.
            lost();
            connectNow();
            ponowiono = true;
            continue;
        }
        if (error.failure == DbClient::Failure::Lost ||
            error.failure == DbClient::Failure::TimedOut)
            lost();
        throw bladSerwera(error, QStringLiteral("Serwer katalogu nie wykonał zapytania"));
    }
}

void Polaczenie::send(const QString &sql)
{
    if (m_state != State::Open)
        return;
    worker()->post([sql](DbClient::Session &s) {
        DbClient::Table t;
        DbClient::Error e;
        s.run(sql, {}, &t, &e);
    });
}
