#pragma once

#include "catalogue/client/dbclient.h"

// Shared pieces of the tests: the private catalogue server, a settings file
// pointing at it, a recorder for message boxes and a loopback HTTP server.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

#include "windows/common/messagebox.h"

namespace TestDb
{
QString host();
int port();
bool available(); // the harness started a server (scripts/test)
QString env(const char *name);
// Runs statements as the server's administrator on its own connection.
// Returns the server's error text, empty on success.
QString adminExec(const QString &database, const QStringList &statements);
// The catalogue `database` saved on disk as `file` by the program's own save,
// through the administrator's account. Returns the copy's database key,
// empty when the save failed.
QString saveSnapshot(const QString &database, const QString &file);

// A connection of a test's own through the program's client library, for the
// statements a test runs itself (checking data, reading the server's log).
class Connection
{
public:
    Connection(const QString &user, const QString &password, const QString &database = {});
    bool isOpen() const { return m_open; }
    // The last failure's text, empty after a success.
    QString error() const { return m_error; }
    // The whole result; no rows and error() set when the statement failed.
    DbClient::Table run(const QString &sql, const QVariantList &values = {});
    // Each row's values as text (NULL as empty).
    QList<QStringList> texts(const QString &sql, const QVariantList &values = {});

private:
    DbClient::Session m_session;
    bool m_open = false;
    QString m_error;
};
} // namespace TestDb

// Skips the test when no catalogue server was started by the harness.
#define REQUIRE_TEST_DB()                                                                          \
    do {                                                                                           \
        if (!TestDb::available())                                                                  \
            QSKIP("no test catalogue server (run through scripts/test)");                          \
    } while (0)

// A deployment settings file for one test, pointing at the test servers.
// Set KORVALO_CONFIG to it for its lifetime.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;

    void set(const QString &key, const QString &value);
    void remove(const QString &key);
    // Writes the file and makes the program read it again.
    void apply();
    QString path() const;

private:
    QTemporaryDir m_dir;
    QMap<QString, QString> m_values;
};

// Records every message box while it lives; no box is shown.
class BoxRecorder
{
public:
    BoxRecorder();
    ~BoxRecorder();
    QList<MessageBoxes::Shown> boxes;
    QStringList texts() const;
    void clear() { boxes.clear(); }
};

// A loopback HTTP/1.1 server with canned answers per path, well-behaved or
// failing in one of the ways a real server can.
class TestHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    enum class Mode {
        Normal,    // status, headers and body as given
        Silent,    // accepts and never answers
        Slow,      // answers after delayMs
        Truncated, // announces the whole body, sends half, then closes
        Stalled,   // announces the whole body, sends half, then stays silent with the line open
        Drip,      // announces the whole body, then sends one byte of it every delayMs (100 ms)
        NotHttp,   // sends the body alone, no status line or headers, then closes
        HeadOnly,  // the status line and headers only (the answer to HEAD)
        CutUnannounced, // no Content-Length (a body the close ends), half the body, then closes
    };
    Q_ENUM(Mode)
    struct Route {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Mode mode = Mode::Normal;
        int delayMs = 0;
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    // The path "*" answers every path that has no route of its own.
    void route(const QByteArray &path, const Route &r);
    // An answer made for each request from its head (conditional and range requests).
    using Responder = std::function<Route(const QByteArray &requestHead)>;
    void respond(const QByteArray &path, Responder r);
    // Base address, e.g. "http://127.0.0.1:12345".
    QString base() const;
    // Raw request heads received, in order.
    QList<QByteArray> requests;
    QList<QByteArray> requestPaths;

private:
    void handle(class QTcpSocket *s);
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, Responder> m_responders;
};

// A request header's value (letter case of the name does not count), empty when absent.
QByteArray requestHeader(const QByteArray &requestHead, const QByteArray &name);

// A small real JPEG, made in memory.
QByteArray testJpeg(int w = 40, int h = 30);

class QComboBox;
class QTableView;

// Picks the entry with this text as a user would (the `activated` signal).
// Returns false when the list has no such entry.
bool chooseEntry(QComboBox *combo, const QString &text);
// Clicks a data cell of a grid with the mouse.
void clickCell(QTableView *grid, int row, int column);
// Row of the grid whose cell in `column` shows `text`, or -1.
int findRow(QTableView *grid, int column, const QString &text);

// Browsing by key, for catalogues whose names are odd on purpose (empty,
// control characters): lists are searched by the id of their rows.
class QAbstractItemModel;
// Row whose first column holds `id` under `role`, or -1.
int rowOfKey(const QAbstractItemModel *model, int id, int role = Qt::DisplayRole);
// Picks the entry with this id as a user would (the `activated` signal). A
// drop-down list shows only its names; an entry's key comes under Qt::UserRole.
bool chooseKey(QComboBox *combo, int id);
// Clicks the machine's name (column 1) in the row with this id.
bool clickKey(QTableView *grid, int id);

// A window's part by its object name, for tests that reach into a window they
// do not own (widgets, actions, menus, queries). Stops the test when missing.
template <typename T> T *named(const QObject *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}
