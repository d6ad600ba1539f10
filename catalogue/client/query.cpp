#include "catalogue/client/query.h"

#include "base/errors.h"
#include "base/wait.h"
#include "base/xq2014.h"
#include "catalogue/client/sessionworker.h"
#include "catalogue/katalog.h"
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

void Polaczenie::ustaw(const UstawieniaPolaczenia &u)
{
    setServer(u.serwer);
    setDatabase(u.baza);
    setUser(u.uzytkownik);
    setPassword(u.haslo);
    setPort(Profile::portNaLiczbe(u.port));
}

DbClient::Settings Polaczenie::ustawieniaSesji() const
{
    DbClient::Settings s;
    s.servers = m_kolejnosc.order(DbClient::parseServers(m_server, m_port));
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

bool Polaczenie::czekaj(std::function<void(DbClient::Session &)> job)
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
    m_petle.append(&loop);
    const bool ended = loop.exec();
    m_petle.removeOne(&loop);
    if (ended)
        return ran; // a job the worker would not run is abandoned as by Esc
    if (w)
        porzuc(w, ticket);
    return false;
}

void Polaczenie::porzuc(SessionWorker *w, quint64 ticket)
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
        utrata();
        break;
    case SessionWorker::Dropped::Cancelled:
        // The exchange ends at once, its socket shut; the next statement
        // connects again first.
        utrata();
        break;
    }
}

// A connection and its first statement started ahead of their callers.
struct Polaczenie::Zaczete {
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

void Polaczenie::zacznij(const QString &sql)
{
    auto z = std::make_shared<Zaczete>();
    z->settings = ustawieniaSesji();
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
    m_zaczete = z;
}

bool Polaczenie::czekajNaZaczete(Zaczete &z)
{
    if (z.gotowe)
        return true;
    Wait::Loop loop(Wait::Server::Catalogue, m_indicator);
    z.petla = &loop;
    m_petle.append(&loop);
    const bool ended = loop.exec();
    m_petle.removeOne(&loop);
    z.petla = nullptr;
    if (!ended && z.worker)
        porzuc(z.worker, z.ticket);
    return ended;
}

void Polaczenie::odetnij()
{
    for (Wait::Loop *l : std::as_const(m_petle))
        l->abandon();
}

void Polaczenie::polacz()
{
    // Without an address the client library would quietly try this machine's own server.
    const DbClient::Settings settings = ustawieniaSesji();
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
    // The attempt started ahead (zacznij) serves when it was for these settings.
    std::shared_ptr<Zaczete> z =
        m_zaczete && m_zaczete->settings == settings ? m_zaczete : std::shared_ptr<Zaczete>();
    if (!z)
        m_zaczete.reset();
    if (z) {
        if (!czekajNaZaczete(*z) || z->porzucone) {
            m_zaczete.reset();
            throw KorvaloError(KorvaloError::Kind::Database, przerwano());
        }
        wynik->ok = z->polaczono;
        wynik->error = z->bladPolaczenia;
        wynik->endpoint = z->endpoint;
        wynik->cipher = z->cipher;
        if (!z->polaczono)
            m_zaczete.reset();
    } else if (!czekaj([settings, wynik](DbClient::Session &s) {
                   wynik->ok = s.connect(settings, &wynik->error);
                   wynik->endpoint = s.endpoint();
                   wynik->cipher = s.cipher();
               }))
        throw KorvaloError(KorvaloError::Kind::Database, przerwano());
    m_kolejnosc.attempted(settings.servers, wynik->ok ? &wynik->endpoint : nullptr);
    if (!wynik->ok)
        throw bladPolaczenia(wynik->error);
    const DbClient::Endpoint &e = wynik->endpoint;
    const QString host = e.host.contains(u':') ? u'[' + e.host + u']' : e.host;
    m_polaczony = host + u':' + QString::number(e.port);
    m_szyfr = wynik->cipher;
    ++m_sesja;
    m_state = Stan::Otwarte;
    emit stateChanged();
}

void Polaczenie::open()
{
    if (m_state != Stan::Zamkniete)
        close();
    polacz();
}

void Polaczenie::close()
{
    emit closing();
    // Never opened since an attempt was started ahead: that attempt is kept
    // for the open() to come.
    if (m_zaczete && m_state == Stan::Zamkniete)
        return;
    m_zaczete.reset();
    // Queued behind anything still running; nobody waits for it.
    if (m_worker)
        m_worker->post([](DbClient::Session &s) { s.release(); });
    m_polaczony.clear();
    m_szyfr.clear();
    if (m_state != Stan::Zamkniete) {
        m_state = Stan::Zamkniete;
        emit stateChanged();
    }
}

void Polaczenie::utrata()
{
    m_polaczony.clear();
    m_szyfr.clear();
    if (m_state == Stan::Otwarte) {
        m_state = Stan::Utracone;
        emit stateChanged();
    }
}

QString Polaczenie::kluczBazy() const
{
    return m_server + u':' + QString::number(m_port) + u'/' + m_database;
}

QString Polaczenie::serwerPolaczony() const
{
    return isOpen() ? m_polaczony : QString();
}

QString Polaczenie::szyfr() const
{
    return isOpen() ? m_szyfr : QString();
}

DbClient::Table Polaczenie::wykonaj(const QString &sql, const QVariantList &values)
{
    if (m_state == Stan::Zamkniete)
        throw KorvaloError::zPowodem(KorvaloError::Kind::Database, {},
                                     QStringLiteral("Lost connection to the catalogue server"));
    bool ponowiono = false;
    if (m_state == Stan::Utracone) {
        polacz();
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
        const std::shared_ptr<Zaczete> z = std::exchange(m_zaczete, nullptr);
        if (z && z->wykonano && values.isEmpty() && sql == z->sql) {
            wynik->ok = z->wykonano;
            wynik->table = std::move(z->table);
            wynik->error = z->blad;
        } else if (z && z->polaczono && values.isEmpty() && sql == z->sql) {
            wynik->error = z->blad;
        } else if (!czekaj([sql, values, wynik](DbClient::Session &s) {
                       wynik->ok = s.run(sql, values, &wynik->table, &wynik->error);
                   }))
            throw KorvaloError(KorvaloError::Kind::Database, przerwano());
        if (wynik->ok)
            return std::move(wynik->table);
        const DbClient::Error &error = wynik->error;
        if (error.failure == DbClient::Failure::Lost && !ponowiono) {
            // Statements only read: sending one again is safe.
            utrata();
            polacz();
            ponowiono = true;
            continue;
        }
        if (error.failure == DbClient::Failure::Lost ||
            error.failure == DbClient::Failure::TimedOut)
            utrata();
        throw bladSerwera(error, QStringLiteral("Serwer katalogu nie wykonał zapytania"));
    }
}

void Polaczenie::wyslij(const QString &sql)
{
    if (m_state != Stan::Otwarte)
        return;
    worker()->post([sql](DbClient::Session &s) {
        DbClient::Table t;
        DbClient::Error e;
        s.run(sql, {}, &t, &e);
    });
}

Zapytanie::Zapytanie(Polaczenie *connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_model(this)
{
    connect(m_connection, &Polaczenie::closing, this, &Zapytanie::close);
}

Zapytanie::Zapytanie(Katalog *katalog, QObject *parent)
    : QObject(parent), m_katalog(katalog), m_model(this)
{
    connect(m_katalog, &Katalog::zamyka, this, &Zapytanie::close);
}

void Zapytanie::close()
{
    if (!m_active)
        return; // already closed: resetting the views again costs time for nothing
    m_active = false;
    m_row = 0;
    m_fields.clear();
    m_model.clear();
    emit closed();
}

void Zapytanie::setRequest(const Prosba &prosba)
{
    m_sql.clear();
    m_values.clear();
    m_request = [prosba](Katalog &k) { return k.odpowiedz(prosba); };
    m_prosba = prosba;
}

void Zapytanie::setRequest(Request request)
{
    m_sql.clear();
    m_values.clear();
    m_request = std::move(request);
    m_prosba.reset();
}

void Zapytanie::setRequestOf(const Zapytanie &other)
{
    m_sql = other.m_sql;
    m_values = other.m_values;
    m_request = other.m_request;
    m_prosba = other.m_prosba;
}

QString Zapytanie::statement() const
{
    if (m_prosba && m_katalog)
        return m_katalog->instrukcja(*m_prosba);
    return m_sql;
}

void Zapytanie::open()
{
    close();
    if (m_katalog) {
        if (!m_request)
            throw KorvaloError(KorvaloError::Kind::Database,
                               QStringLiteral("The query asks the catalogue for nothing"));
        take(m_request(*m_katalog));
    } else {
        take(m_connection->wykonaj(m_sql, m_values));
    }
}

void Zapytanie::setResult(Tabela result, const Prosba &prosba)
{
    close();
    setRequest(prosba);
    take(std::move(result));
}

void Zapytanie::take(Tabela t)
{
    for (qsizetype i = 0; i < t.names.size(); ++i) {
        // The first field of a name wins, as a lookup by name finds it.
        if (!m_fields.contains(t.names[i]))
            m_fields.insert(t.names[i], int(i));
    }
    m_model.setTable(std::move(t));
    m_active = true;
    m_row = 0;
    emit opened();
    emit currentRowChanged(m_row);
}

int Zapytanie::rowCount() const
{
    return m_active ? m_model.rowCount() : 0;
}

void Zapytanie::next()
{
    if (m_row < rowCount())
        setRow(m_row + 1);
}

void Zapytanie::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    emit currentRowChanged(m_row);
}

int Zapytanie::fieldIndex(const QString &name) const
{
    const auto it = m_fields.constFind(name);
    if (it == m_fields.constEnd()) {
        if (!m_active)
            return -1;
        throw KorvaloError(KorvaloError::Kind::Database,
                           QStringLiteral("Field '%1' not found").arg(name));
    }
    return *it;
}

QVariant Zapytanie::value(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0 || m_row < 0 || m_row >= rowCount())
        return QVariant();
    return m_model.raw(m_row, col);
}

QString Zapytanie::asText(const QString &name) const
{
    return tekstWartosci(value(name));
}

double Zapytanie::asFloat(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return d;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return 0.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double r = TekstNaLiczbe(s, nan);
    if (std::isnan(r))
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return r;
}

qint64 Zapytanie::asInteger(const QString &name) const
{
    const QVariant v = value(name);
    if (v.isNull() || !v.isValid())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Cut toward zero as always; a value beyond 64 bits has no integer.
            const double d = v.toDouble();
            if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return qint64(d);
            throw KorvaloError::rangeError();
        }
        throw KorvaloError(KorvaloError::Kind::Conversion,
                           QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    }
    return n;
}
