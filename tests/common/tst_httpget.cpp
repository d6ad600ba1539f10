/*
 * Runs httpGet() against small local servers and checks when a reply may count as a success. The
 * redirect test builds a chain of addresses on a plain and a TLS server, then asks for one of them
 * with a given redirect limit. The quitting test uses a raw socket instead, because it needs a
 * reply that starts and never ends. In both, a failed request must hand back an empty body. The
 * quitting test has to stay last, since its exit call affects every later wait.
 */
#include <QtTest>

#include "common/httpget.h"
#include "harness/harness.h"
#include "harness/tlsserver.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

// The HTTP GET under the picture fetch and the update download: redirects
// (followed for the update only, at most five, never down to http) and a
// reply that has not finished when the program quits.
class TstHttpGet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void redirects_data();
    void redirects();
    // Last: the program quitting ends every wait for the rest of the run.
    void quittingNeverTurnsAPartialBodyIntoSuccess();

private:
    // Made once for the whole run; redirects() takes the server's certificate and key and the
    // client's CA file from here.
    TestCertificates m_certs;
};

void TstHttpGet::initTestCase()
{
    // make() reports failure as text, so an empty string means success.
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
    QTest::newRow("two followed") << "http" << QByteArray("/r4") << 5 << true;
    // Exactly at the limit: r1, r2, r3, r4 and r5 each redirect once, and the fifth hop lands on
    // /page. Starting from /r0 takes one more and must fail.
    QTest::newRow("five followed") << "http" << QByteArray("/r1") << 5 << true;
    QTest::newRow("the sixth is refused") << "http" << QByteArray("/r0") << 5 << false;
    QTest::newRow("http to https followed") << "http" << QByteArray("/to-https") << 5 << true;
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
    // The body "moved" differs from the page's, so the final comparison would notice a redirect's
    // body passed off as the result.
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
    http.route("/relative", redirect("page"));
    http.route("/to-https", redirect(https.base().toLatin1() + "/page"));
    TlsHttpServer::Route tlsPage;
    // The same body as on the plain server, so one comparison serves whichever server the request
    // ends on.
    tlsPage.body = page.body;
    https.route("/page", tlsPage);
    TlsHttpServer::Route down;
    down.status = 301;
    down.headers << qMakePair(QByteArray("Location"), base + "/page");
    https.route("/to-http", down);

    QNetworkAccessManager manager;
    HttpGet get;
    get.url = QUrl((start == QLatin1String("https") ? https.base() : http.base()) +
                   QString::fromLatin1(path));
    get.maxRedirects = maxRedirects;
    // Set for http starts too, because /to-https ends on the TLS server. That row succeeds with
    // this CA, so the refusal of /to-http is down to the step to http and not to the certificate.
    get.tlsCaFile = m_certs.caFile(QStringLiteral("a"));
    get.server = Wait::Server::Updates;
    const HttpResult r = httpGet(&manager, get);
    QCOMPARE(r.ok, ok);
    // A redirect's own body never counts as the page.
    QCOMPARE(r.body, ok ? page.body : QByteArray());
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
    QNetworkAccessManager manager;
    HttpGet get;
    get.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(stall.serverPort()));
    // Far longer than the 300 ms before the exit call, so it is the quitting that ends the wait
    // and not the timeout.
    get.timeoutMs = 30000;
    QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });
    const HttpResult r = httpGet(&manager, get);
    QVERIFY(!r.ok);
    QVERIFY(r.body.isEmpty());
    // Status 200 shows that the headers had arrived before the exit, so ok is false although the
    // server had answered well, and the 10 bytes received are not handed on.
    QCOMPARE(r.status, 200);
}

QTEST_MAIN(TstHttpGet)
#include "tst_httpget.moc"
