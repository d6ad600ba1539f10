/*
 * Supplies what the tests run against: database connections, a temporary settings file, a message
 * box recorder, a loopback HTTP server, and helpers that work lists and grids as a user would.
 * Database address and accounts come from environment variables; TestSettings copies them into an
 * ini file and points the program at it through KORVALO_CONFIG. TestSettings and BoxRecorder
 * change process-wide state when constructed and clear it when destroyed, so they must outlive the
 * code under test. The HTTP server gathers each request head per socket, then handle() picks the
 * answer and sends it as the route's mode demands.
 */
#include "harness.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/settings.h"
#include "catalogue/snapshot/migawka.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTableView>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUuid>

// The client library is set up as the program sets it up, once, before the
// tests start their threads.
namespace
{
void setUpClientLibrary()
{
    DbClient::initLibrary();
}
} // namespace
// Qt runs the function while the QCoreApplication is being constructed, ahead of code that needs
// the application object.
Q_COREAPP_STARTUP_FUNCTION(setUpClientLibrary)

namespace TestDb
{
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}
QString host()
{
    return env("KORVALO_TEST_DB_HOST");
}
int port()
{
    // An unset or non-numeric variable becomes 0 here, which available() takes as no server.
    return env("KORVALO_TEST_DB_PORT").toInt();
}
bool available()
{
    return port() > 0;
}

QString saveSnapshot(const QString &database, const QString &file)
{
    Polaczenie db(QStringLiteral("zapis"));
    db.setServer(host());
    db.setPort(port());
    db.setDatabase(database);
    db.setUser(env("KORVALO_TEST_ADMIN_USER"));
    db.setPassword(env("KORVALO_TEST_ADMIN_PASSWORD"));
    db.open();
    return Migawka::zapisz(db, file) == Migawka::Wynik::Zapisano ? db.databaseKey() : QString();
}

QString adminExec(const QString &database, const QStringList &statements)
{
    Connection c(env("KORVALO_TEST_ADMIN_USER"), env("KORVALO_TEST_ADMIN_PASSWORD"), database);
    if (!c.isOpen())
        return c.error();
    // Stops at the first failure and rolls nothing back itself. The error names its statement: a
    // failing "DROP x" gives the server's text followed by " in: DROP x".
    for (const QString &s : statements) {
        c.run(s);
        if (!c.error().isEmpty())
            return c.error() + QStringLiteral(" in: ") + s;
    }
    return QString();
}

Connection::Connection(const QString &user, const QString &password, const QString &database)
{
    DbClient::Settings s;
    s.servers = {{host(), port()}};
    s.database = database;
    s.user = user;
    s.password = password;
    s.connectTimeoutS = 5;
    s.tls = DbClient::Tls::Off;
    DbClient::Error e;
    m_open = m_session.connect(s, &e);
    // A failed connect must leave some text, because adminExec's callers take an empty error for
    // success.
    if (!m_open)
        m_error = e.text.isEmpty() ? QStringLiteral("cannot connect") : e.text;
}

DbClient::Table Connection::run(const QString &sql, const QVariantList &values)
{
    DbClient::Table t;
    DbClient::Error e;
    // Starting from an empty error makes error() speak of the latest statement alone. If the
    // connection did not open, "not connected" replaces the connect failure's text.
    m_error.clear();
    if (!m_open)
        m_error = QStringLiteral("not connected");
    else if (!m_session.run(sql, values, &t, &e))
        m_error = e.text.isEmpty() ? QStringLiteral("error %1").arg(e.code) : e.text;
    if (!m_error.isEmpty())
        t = DbClient::Table();
    return t;
}

QList<QStringList> Connection::texts(const QString &sql, const QVariantList &values)
{
    QList<QStringList> out;
    const DbClient::Table t = run(sql, values);
    for (const QVariantList &row : t.rows) {
        QStringList r;
        for (const QVariant &v : row)
            r << (v.isNull() ? QString() : v.toString());
        out << r;
    }
    return out;
}
} // namespace TestDb

TestSettings::TestSettings()
{
    using TestDb::env;
    m_values = {
        {QStringLiteral("catalogue/server"), TestDb::host()},
        {QStringLiteral("catalogue/host_name"), QStringLiteral("localhost")},
        {QStringLiteral("catalogue/port"), QString::number(TestDb::port())},
        {QStringLiteral("catalogue/connect_timeout"), QStringLiteral("5")},
        {QStringLiteral("profiles/standard_user"), env("KORVALO_TEST_STANDARD_USER")},
        {QStringLiteral("profiles/standard_password"), env("KORVALO_TEST_STANDARD_PASSWORD")},
        {QStringLiteral("profiles/didactic_user"), env("KORVALO_TEST_DIDACTIC_USER")},
        {QStringLiteral("profiles/didactic_password"), env("KORVALO_TEST_DIDACTIC_PASSWORD")},
        {QStringLiteral("profiles/varden_user"), env("KORVALO_TEST_VARDEN_USER")},
        {QStringLiteral("profiles/varden_password"), env("KORVALO_TEST_VARDEN_PASSWORD")},
        {QStringLiteral("profiles/initial_password"), QStringLiteral("init")},
        {QStringLiteral("profiles/options_password_source"), QStringLiteral("bdfhj")},
        {QStringLiteral("web/pictures"), QStringLiteral("http://127.0.0.1:9")},
        {QStringLiteral("web/picture_timeout"), QStringLiteral("3")},
        {QStringLiteral("web/makers"), QStringLiteral("http://127.0.0.1:9")},
        {QStringLiteral("web/search"), QStringLiteral("http://127.0.0.1:9")},
        {QStringLiteral("about/website"), QStringLiteral("http://127.0.0.1:9/")},
        {QStringLiteral("about/mail"), QStringLiteral("biuro@example.invalid")},
        {QStringLiteral("about/copyright"), QStringLiteral("Copyright © Zespół Korvalo")},
    };
    apply();
}

TestSettings::~TestSettings()
{
    // This body runs before m_dir is destroyed, so the program is turned away from the file before
    // its temporary folder is removed.
    qunsetenv("KORVALO_CONFIG");
    DeploymentSettings::reload();
}

void TestSettings::set(const QString &key, const QString &value)
{
    m_values[key] = value;
}
void TestSettings::remove(const QString &key)
{
    m_values.remove(key);
}
QString TestSettings::path() const
{
    return m_dir.filePath(QStringLiteral("korvalo.ini"));
}

void TestSettings::apply()
{
    {
        // The block destroys the QSettings object before the program rereads the file. Without
        // clear(), a key dropped by remove() would survive from an earlier apply().
        QSettings ini(path(), QSettings::IniFormat);
        ini.clear();
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
    }
    qputenv("KORVALO_CONFIG", path().toLocal8Bit());
    DeploymentSettings::reload();
}

BoxRecorder::BoxRecorder()
{
    // The hook holds this object's address, so the destructor has to clear it. It does not put
    // back an earlier hook, so the lifetimes of two recorders must not overlap.
    MessageBoxes::setHook([this](const MessageBoxes::Shown &b) { boxes.append(b); });
}

BoxRecorder::~BoxRecorder()
{
    MessageBoxes::setHook({});
}

QStringList BoxRecorder::texts() const
{
    QStringList t;
    for (const auto &b : boxes)
        t << b.text;
    return t;
}

TestHttpServer::TestHttpServer(QObject *parent) : QTcpServer(parent)
{
    // Port 0 lets the system choose a free port, which base() then reports.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = nextPendingConnection()) {
            // A head may arrive in pieces, so each socket has its own buffer: after "GET /a HT"
            // nothing happens yet, and the piece that completes the blank line leads to handle().
            // The buffer is freed with the socket, which is deleted once disconnected.
            auto *buffer = new QByteArray;
            connect(s, &QObject::destroyed, [buffer] { delete buffer; });
            connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                if (!buffer->contains("\r\n\r\n"))
                    return;
                s->setProperty("request", *buffer);
                buffer->clear();
                handle(s);
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

void TestHttpServer::route(const QByteArray &path, const Route &r)
{
    m_routes.insert(path, r);
}

void TestHttpServer::respond(const QByteArray &path, Responder r)
{
    m_responders.insert(path, std::move(r));
}

QByteArray requestHeader(const QByteArray &requestHead, const QByteArray &name)
{
    for (const QByteArray &line : requestHead.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QString TestHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void TestHttpServer::handle(QTcpSocket *s)
{
    const QByteArray req = s->property("request").toByteArray();
    requests << req;
    const QList<QByteArray> first = req.left(req.indexOf("\r\n")).split(' ');
    // The query stays part of the path: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", which a route for
    // "/a" does not match.
    const QByteArray path = first.size() > 1 ? first[1] : QByteArray("/");
    requestPaths << path;
    Route r;
    auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd())
        it = m_routes.constFind("*");
    // A responder for the exact path wins over the path's own route, then comes the "*" route, and
    // last the 404.
    if (const auto responder = m_responders.constFind(path); responder != m_responders.constEnd()) {
        r = (*responder)(req);
    } else if (it == m_routes.constEnd()) {
        r.status = 404;
        r.contentType = "text/html";
        r.body = "<html><body>Not found</body></html>";
    } else {
        r = *it;
    }
    if (r.mode == Mode::Silent)
        return;
    if (r.mode == Mode::NotHttp) {
        s->write(r.body);
        s->flush();
        s->disconnectFromHost();
        return;
    }
    // A HEAD answer is the head alone.
    if (req.startsWith("HEAD "))
        r.mode = Mode::HeadOnly;
    // Captures s and r by value because in Slow mode it runs after handle() has returned. A HEAD
    // request has already turned Slow into HeadOnly, so it is answered at once, still with the
    // full body's Content-Length.
    auto send = [s, r] {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
        head += "Content-Type: " + r.contentType + "\r\n";
        if (r.mode != Mode::CutUnannounced)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        for (const auto &h : r.headers)
            head += h.first + ": " + h.second + "\r\n";
        head += "Connection: close\r\n\r\n";
        s->write(head);
        switch (r.mode) {
        case Mode::HeadOnly:
            s->flush();
            s->disconnectFromHost();
            return;
        case Mode::Truncated:
        case Mode::CutUnannounced:
        case Mode::Stalled:
            // Of a 1000-byte body the client gets 500. Truncated announced 1000, so the client can
            // count the loss; CutUnannounced gave no length, so the close looks like a normal end.
            s->write(r.body.left(r.body.size() / 2));
            s->flush();
            if (r.mode != Mode::Stalled)
                s->disconnectFromHost();
            return;
        case Mode::Drip: {
            // The timer belongs to the socket, so it ends with the connection.
            auto *tick = new QTimer(s);
            // The count of bytes sent lives inside the mutable lambda. A 3-byte body at the
            // default interval goes out at about 100, 200 and 300 ms, and the next tick closes the
            // connection.
            QObject::connect(tick, &QTimer::timeout, s,
                             [s, tick, sent = qsizetype(0), body = r.body]() mutable {
                                 if (sent >= body.size()) {
                                     tick->stop();
                                     s->disconnectFromHost();
                                     return;
                                 }
                                 s->write(body.mid(sent++, 1));
                             });
            tick->start(r.delayMs > 0 ? r.delayMs : 100);
            return;
        }
        default:
            s->write(r.body);
            s->flush();
            s->disconnectFromHost();
        }
    };
    if (r.mode == Mode::Slow)
        QTimer::singleShot(r.delayMs, s, send);
    else
        send();
}

QByteArray testJpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 40));
    {
        // The block ends the painter before the image is saved. At the default 40 by 30 the
        // rectangle starts at (10, 7) and measures 20 by 15.
        QPainter p(&img);
        p.fillRect(w / 4, h / 4, w / 2, h / 2, QColor(200, 40, 30));
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

bool chooseEntry(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand, even if the entry was already current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

void clickCell(QTableView *grid, int row, int column)
{
    // visualRect() answers in viewport coordinates, so the click goes to the viewport. The cell
    // must be scrolled into view, or its centre lies outside.
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

int findRow(QTableView *grid, int column, const QString &text)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, column).data().toString() == text)
            return r;
    }
    return -1;
}

int rowOfKey(const QAbstractItemModel *model, int id, int role)
{
    if (!model)
        return -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        // Compared as text, so the model may hold the id as a number or a string; 7 matches "7"
        // but not "07".
        if (model->index(r, 0).data(role).toString() == QString::number(id))
            return r;
    }
    return -1;
}

bool chooseKey(QComboBox *combo, int id)
{
    const int r = rowOfKey(combo->model(), id, Qt::UserRole);
    if (r < 0)
        return false;
    combo->setCurrentIndex(r);
    emit combo->activated(r);
    return true;
}

bool clickKey(QTableView *grid, int id)
{
    const int r = rowOfKey(grid->model(), id);
    if (r < 0)
        return false;
    clickCell(grid, r, 1);
    return true;
}
