/*
 * Sends httpGet() to small local servers that redirect, never stop, break off or stall, and checks
 * the result's ok flag, status, body and error. The rule behind the tests is that a failed request
 * gives back no body, however much of it has arrived. httpGet() returns when the request is over,
 * but the stalling server answers from the same thread, so events must still be handled during the
 * call.
 */
#include <QtTest>

#include "base/httpget.h"
#include "harness/harness.h"
#include "harness/hostile.h"
#include "harness/tlsserver.h"
#include "testconfig.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>

// The HTTP GET under the picture fetch and the update download: redirects
// (followed for the update only, at most five, never down to http), a body
// that never ends, and a reply that has not finished when the program quits.
class TstHttpGet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void redirects_data();
    void redirects();
    void endlessBodyHoldsNoMoreThanTheLimit_data();
    void endlessBodyHoldsNoMoreThanTheLimit();
    void bodyCutShortIsAFailure_data();
    void bodyCutShortIsAFailure();
    // Last: the program quitting ends every wait for the rest of the run.
    void quittingNeverTurnsAPartialBodyIntoSuccess();

private:
    TestCertificates m_certs;
};

// Made once for the whole class. If this fails, QtTest skips the other tests.
void TstHttpGet::initTestCase()
{
    const QString error = m_certs.make();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstHttpGet::redirects_data()
{
    QTest::addColumn<QString>("start"); // "http" or "https"
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("maxRedirects");
    QTest::addColumn<bool>("ok");
    QTest::newRow("not followed for a picture") << "http" << QByteArray("/r1") << 0 << false;
    // From /r4 the way is /r5, then /page: two hops, well within five.
    QTest::newRow("two followed") << "http" << QByteArray("/r4") << 5 << true;
    // /r1 to /r5 and then /page makes exactly five hops, the most allowed here; /r0 in the next
    // row adds the sixth.
    QTest::newRow("five followed") << "http" << QByteArray("/r1") << 5 << true;
    QTest::newRow("the sixth is refused") << "http" << QByteArray("/r0") << 5 << false;
    QTest::newRow("http to https followed") << "http" << QByteArray("/to-https") << 5 << true;
    // Refused for the step down from https, not for the count: it is a single hop with five
    // allowed.
    QTest::newRow("https to http refused") << "https" << QByteArray("/to-http") << 5 << false;
    QTest::newRow("relative address") << "http" << QByteArray("/relative") << 5 << true;
}

void TstHttpGet::redirects()
{
    QFETCH(QString, start);
    QFETCH(QByteArray, path);
    QFETCH(int, maxRedirects);
    QFETCH(bool, ok);
    TestHttpServer http;
    TlsHttpServer https(m_certs.certFile(QStringLiteral("ip")),
                        m_certs.keyFile(QStringLiteral("ip")));
    auto redirect = [](const QByteArray &to) {
        TestHttpServer::Route r;
        r.status = 302;
        r.body = "moved";
        r.headers << qMakePair(QByteArray("Location"), to);
        return r;
    };
    const QByteArray base = http.base().toLatin1();
    // /r0 -> /r1 -> ... -> /r5 -> /page: six hops from /r0.
    for (int i = 0; i < 6; ++i)
        http.route(
            "/r" + QByteArray::number(i),
            redirect(base + (i == 5 ? QByteArray("/page") : "/r" + QByteArray::number(i + 1))));
    TestHttpServer::Route page;
    page.contentType = "text/html";
    page.body = "[1.13][2021-11-20][Korvalo4][poprawki]";
    http.route("/page", page);
    // "page" has no host or leading slash, so it has to be resolved against the address that sent
    // it, which gives /page.
    http.route("/relative", redirect("page"));
    http.route("/to-https", redirect(https.base().toLatin1() + "/page"));
    TlsHttpServer::Route tlsPage;
    tlsPage.body = page.body;
    https.route("/page", tlsPage);
    TlsHttpServer::Route down;
    down.status = 301;
    down.headers << qMakePair(QByteArray("Location"), base + "/page");
    https.route("/to-http", down);

    HttpClient manager;
    HttpGet get;
    get.url = QUrl((start == QLatin1String("https") ? https.base() : http.base()) +
                   QString::fromLatin1(path));
    get.maxRedirects = maxRedirects;
    // Lets the client check the test server's certificate. The "http to https followed" row proves
    // that this works, so the refusal of https to http is not merely a failed TLS connection.
    get.tlsCaFile = m_certs.caFile(QStringLiteral("a"));
    get.server = Wait::Server::Updates;
    const HttpResult r = httpGet(&manager, get);
    QCOMPARE(r.ok, ok);
    // A redirect's own body never counts as the page.
    QCOMPARE(r.body, ok ? page.body : QByteArray());
}

void TstHttpGet::endlessBodyHoldsNoMoreThanTheLimit_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("kept in memory (a picture)") << false;
    QTest::newRow("written to a file (the update page)") << true;
}

void TstHttpGet::endlessBodyHoldsNoMoreThanTheLimit()
{
    QFETCH(bool, toFile);
    EndlessHttpServer server;
    HttpClient manager;
    QTemporaryFile file;
    QVERIFY(file.open());
    HttpGet get;
    get.url = QUrl(server.base() + QStringLiteral("/picture.jpg"));
    // Long enough that the size limit, and not the clock, is what ends the request.
    get.timeoutMs = 120000;
    get.maxBytes = 16 * 1024 * 1024;
    if (toFile)
        get.sink = &file;
    // The window's thread busy now and then (a large repaint, a slow handler),
    // while the server goes on sending as fast as loopback takes it.
    QTimer busy;
    // Each sleep of 50 ms keeps the client from reading while the server sends on. What arrives
    // meanwhile must not pile up without bound in the buffers below the size check.
    busy.callOnTimeout([] { QThread::msleep(50); });
    busy.start(10);
    if (KORVALO_TEST_SANITIZED)
        QSKIP("peak memory is measured in the plain build");
    // The peak is a high-water mark, so without a reset an earlier, larger use of memory would
    // hide the growth of this request.
    if (!PeakMemory::reset())
        QSKIP("the system does not report the process's peak memory");
    const qint64 before = PeakMemory::peakBytes();
    const HttpResult r = httpGet(&manager, get);
    const qint64 grown = PeakMemory::peakBytes() - before;
    busy.stop();
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Response too large"));
    QVERIFY(r.body.isEmpty());
    // A body kept in memory may take up to the 16 MB limit, which with the margin allows a growth
    // of 40 MB; one written to the file should not stay in memory, so 24 MB must do.
    const qint64 held = toFile ? 0 : get.maxBytes;
    // The body itself, and a few megabytes of buffers besides.
    const qint64 margin = 24 * 1024 * 1024;
    QVERIFY2(grown < held + margin, qPrintable(QStringLiteral("peak grew by %1 MB; %2 MB sent")
                                                   .arg(grown / (1024 * 1024))
                                                   .arg(server.bytesSent() / (1024 * 1024))));
}

void TstHttpGet::bodyCutShortIsAFailure_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");
    QTest::newRow("small body") << 4800 << 200;
    QTest::newRow("large body") << 300 * 1024 << 200;
    // A 206 reply is partial by nature, but half of the length it announced is still a failure.
    QTest::newRow("small part") << 4800 << 206;
    QTest::newRow("tiny part") << 100 << 206;
}

void TstHttpGet::bodyCutShortIsAFailure()
{
    // Announces the body's length, sends half of it and closes the connection.
    QFETCH(int, size);
    QFETCH(int, status);
    TestHttpServer http;
    TestHttpServer::Route r;
    r.status = status;
    r.body = QByteArray(size, 'b');
    r.mode = TestHttpServer::Mode::Truncated;
    http.route("/f", r);
    HttpClient manager;
    HttpGet get;
    get.url = QUrl(http.base() + QStringLiteral("/f"));
    const HttpResult got = httpGet(&manager, get);
    QVERIFY(!got.ok);
    QVERIFY(got.body.isEmpty());
    // The status line did arrive, so the status is reported although the request failed.
    QCOMPARE(got.status, status);
}

void TstHttpGet::quittingNeverTurnsAPartialBodyIntoSuccess()
{
    // Announces 1000 bytes, sends 10 and holds the connection open.
    QTcpServer stall;
    QVERIFY(stall.listen(QHostAddress::LocalHost, 0));
    connect(&stall, &QTcpServer::newConnection, this, [&stall] {
        QTcpSocket *s = stall.nextPendingConnection();
        connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789");
        });
    });
    HttpClient manager;
    HttpGet get;
    get.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(stall.serverPort()));
    get.timeoutMs = 30000;
    // Quits after 300 ms, when the headers and ten bytes are expected to be in. The time limit of
    // 30 s is far off, so it is the quitting that ends the wait.
    QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });
    const HttpResult r = httpGet(&manager, get);
    QVERIFY(!r.ok);
    QVERIFY(r.body.isEmpty());
    QCOMPARE(r.status, 200);
}

QTEST_MAIN(TstHttpGet)
#include "tst_httpget.moc"
