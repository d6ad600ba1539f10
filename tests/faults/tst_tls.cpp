/*
 * Runs the program's start-up and picture loading against servers with and without TLS, and checks
 * whether each session is encrypted, refused or left in clear. initTestCase makes the certificates
 * and starts one private TLS server that the catalogue tests share; rows that want a server
 * without TLS use the suite's own at TestDb::port(). Settings have to be applied before
 * utworzOkna, because the windows connect while they are being made. The outcome is then read from
 * the recorded message boxes, CheckBox1 and the connection's cipher. The picture tests keep their
 * https server and settings in members, which cleanup releases after the windows.
 */
#include <QtTest>

#include "app/windows.h"
#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/danemaszyny.h"
#include "harness/glowne.h"
#include "harness/harness.h"
#include "harness/tcpproxy.h"
#include "harness/tlsserver.h"
#include "harness/wine.h"
#include "harness/zapytanieinstrukcji.h"
#include "privateserver.h"
#include "windows/common/errordisplay.h"
#include "windows/compare/PorownanieU.h"
#include "windows/export/dialogi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

// Encryption: the catalogue server with and without TLS under each
// catalogue/tls mode, and the pictures over https with the installation's
// own certificate authority. Certificates are made for the test run.
class TstTls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void catalogueConnection_data();
    void catalogueConnection();
    void greetingStrippedOfTls_data();
    void greetingStrippedOfTls();
    void trickledTlsHandshakeEndsAtTheConnectTimeout();
    void pictureOverHttps_data();
    void pictureOverHttps();
    void comparisonAndCardPdfPictureOverHttps_data();
    void comparisonAndCardPdfPictureOverHttps();

private:
    Glowne *win() { return glowne(); }
    // Settings for the catalogue at host:port under this TLS mode (empty: none
    // set) and certificate authority (empty: none).
    void pointAt(TestSettings &settings, const QString &host, int port, const QString &mode,
                 const QString &ca);
    // An https picture server under a certificate for 127.0.0.1 that serves one
    // JPEG at `path`, web/pictures pointing at it, web/tls_ca naming the CA
    // `ca` (none when empty), and the windows made.
    bool startWithPicture(const char *path, const QString &ca);
    // Null except during the picture tests, where startWithPicture fills it and m_settings.
    std::unique_ptr<TlsHttpServer> m_https;
    std::unique_ptr<TestSettings> m_settings;
    // Declared before m_tlsServer, so it is destroyed after the server that was started on its
    // certificate files.
    TestCertificates m_certs;
    // Started once for the whole run. The general log that greetingStrippedOfTls turns on stays on
    // for the tests after it.
    PrivateCatalogue m_tlsServer;
};

void TstTls::initTestCase()
{
    // Needed although a private server is started below: the rows with tlsServer false and the
    // picture tests connect to the suite's server.
    REQUIRE_TEST_DB();
    QString error = m_certs.make();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The server's certificate names "localhost" only, so 127.0.0.1 is a wrong name.
    error = m_tlsServer.start(QStringLiteral(KORVALO_TESTS_DIR "/fixtures/faults.sql"),
                              QStringLiteral("--ssl-cert=%1 --ssl-key=%2 --ssl-ca=%3")
                                  .arg(m_certs.certFile(QStringLiteral("localhost")),
                                       m_certs.keyFile(QStringLiteral("localhost")),
                                       m_certs.caFile(QStringLiteral("a"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Qt Test calls this after each data row, failed ones included, so a test that returns early still
// leaves no windows to the next. The windows go first, while the settings and the https server
// held in members still exist. Tests with local settings have already dropped them by now, and
// resetting the empty pointers does nothing.
void TstTls::cleanup()
{
    zniszczOkna();
    m_settings.reset();
    m_https.reset();
}

bool TstTls::startWithPicture(const char *path, const QString &ca)
{
    m_https = std::make_unique<TlsHttpServer>(m_certs.certFile(QStringLiteral("ip")),
                                              m_certs.keyFile(QStringLiteral("ip")));
    // Nothing has been set and no window made when this fails, so the caller can stop at once.
    if (!m_https->isListening())
        return false;
    TlsHttpServer::Route r;
    r.contentType = "image/jpeg";
    r.body = testJpeg(200, 150);
    m_https->route(path, r);
    // Held in a member and not in a local, because the test goes on using the windows after this
    // function has returned.
    m_settings = std::make_unique<TestSettings>();
    // The catalogue is reached with no TLS keys set here, so the certificate authority under test
    // bears on the pictures alone.
    m_settings->set(QStringLiteral("catalogue/port"), QString::number(TestDb::port()));
    m_settings->set(QStringLiteral("web/pictures"), m_https->base());
    // An empty ca leaves the key unset instead of writing an empty path; that is how the row
    // without a CA file is made.
    if (!ca.isEmpty())
        m_settings->set(QStringLiteral("web/tls_ca"), m_certs.caFile(ca));
    m_settings->apply();
    utworzOkna(false);
    return true;
}

// Writes the mode and the CA only when they are given, so an empty mode tests an absent key and
// not an empty value. The apply comes last, so keys the caller set beforehand, such as the
// timeouts, take effect together with these.
void TstTls::pointAt(TestSettings &settings, const QString &host, int port, const QString &mode,
                     const QString &ca)
{
    settings.set(QStringLiteral("catalogue/server"), host);
    settings.set(QStringLiteral("catalogue/port"), QString::number(port));
    if (!mode.isEmpty())
        settings.set(QStringLiteral("catalogue/tls"), mode);
    if (!ca.isEmpty())
        settings.set(QStringLiteral("catalogue/tls_ca"), m_certs.caFile(ca));
    settings.apply();
}

void TstTls::catalogueConnection_data()
{
    QTest::addColumn<bool>("tlsServer");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ca");
    QTest::addColumn<QString>("message"); // empty: connects
    QTest::addColumn<bool>("encrypted");
    // A foreign CA, a missing CA file and a wrong name all give this one text, so the rows below
    // differ in the cause and not in the message.
    const QString untrusted = QStringLiteral("Certyfikat serwera katalogu nie jest zaufany");
    const QString noTls = QStringLiteral(
        "Serwer katalogu odrzucił szyfrowanie; połączenie przerwano przed logowaniem");
    QTest::newRow("verify, right CA") << true << "localhost"
                                      << "verify"
                                      << "a" << QString() << true;
    QTest::newRow("verify, another CA") << true << "localhost"
                                        << "verify"
                                        << "b" << untrusted << false;
    QTest::newRow("verify, no CA file") << true << "localhost"
                                        << "verify" << QString() << untrusted << false;
    // The CA is the right one here; the host name alone makes the difference, as the first row
    // passes with localhost.
    QTest::newRow("verify, name not in the certificate") << true << "127.0.0.1"
                                                         << "verify"
                                                         << "a" << untrusted << false;
    QTest::newRow("verify, server without TLS") << false << "127.0.0.1"
                                                << "verify"
                                                << "a" << noTls << false;
    QTest::newRow("required, server without TLS") << false << "127.0.0.1"
                                                  << "required" << QString() << noTls << false;
    // Connects with no CA and under a name the certificate does not hold, which shows that this
    // mode asks for encryption but checks neither issuer nor name.
    QTest::newRow("required, TLS server") << true << "127.0.0.1"
                                          << "required" << QString() << QString() << true;
    QTest::newRow("preferred, TLS server") << true << "127.0.0.1"
                                           << "preferred" << QString() << QString() << true;
    // The fallback is silent: an empty message means that no box may appear, and the session has
    // no cipher.
    QTest::newRow("preferred, server without TLS")
        << false << "127.0.0.1"
        << "preferred" << QString() << QString() << false;
    // The empty mode leaves catalogue/tls unset. An encrypted session tells the default from off;
    // that it gets by without a CA tells it from verify.
    QTest::newRow("default is preferred")
        << true << "127.0.0.1" << QString() << QString() << QString() << true;
    // The server offers TLS, so a session in clear can only be the client's choice.
    QTest::newRow("off, TLS server") << true << "127.0.0.1"
                                     << "off" << QString() << QString() << false;
}

void TstTls::catalogueConnection()
{
    QFETCH(bool, tlsServer);
    QFETCH(QString, host);
    QFETCH(QString, mode);
    QFETCH(QString, ca);
    QFETCH(QString, message);
    QFETCH(bool, encrypted);
    TestSettings settings;
    pointAt(settings, host, tlsServer ? m_tlsServer.port() : TestDb::port(), mode, ca);
    // Has to exist before utworzOkna, since the box of a failed connection comes up during that
    // call.
    BoxRecorder boxes;
    utworzOkna(false);
    Glowne *w = win();
    // A refused connection gives exactly one box and a clear check box. The encrypted column is
    // not looked at, as there is no session to ask.
    if (!message.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(!w->CheckBox1->isChecked());
        return;
    }
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QVERIFY(w->CheckBox1->isChecked());
    // Filled groups show that a query went through, not just that the login did.
    QVERIFY(w->DBLookupComboBox1->count() > 0);
    // What the server itself says about the session.
    ZapytanieInstrukcji q(w->UniConnection1);
    q.setStatement(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
    QVERIFY(ErrorDisplay::guarded([&] { q.open(); }));
    // Ssl_cipher is empty for a session in clear, so only emptiness is compared and no cipher name
    // is tied to the test.
    QCOMPARE(!q.asText(QStringLiteral("Value")).isEmpty(), encrypted);
    // What the program believes about its connection must agree with what the server has just
    // said.
    QCOMPARE(!w->UniConnection1->cipher().isEmpty(), encrypted);
}

void TstTls::greetingStrippedOfTls_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ca");
    QTest::addColumn<bool>("logsIn");
    QTest::newRow("required") << "127.0.0.1"
                              << "required" << QString() << false;
    // Host and CA are the pair that connects in catalogueConnection, so a refusal here comes from
    // the missing TLS offer and not from the certificate.
    QTest::newRow("verify") << "localhost"
                            << "verify"
                            << "a" << false;
    // What preferred is documented to allow: the attacker gets a session in clear.
    QTest::newRow("preferred logs in in clear") << "127.0.0.1"
                                                << "preferred" << QString() << true;
}

// Puts a proxy that hides the TLS offer in front of the TLS server, then judges from three sides:
// what the windows show, how many bytes the client sent through the proxy, and which logins the
// server logged.
void TstTls::greetingStrippedOfTls()
{
    QFETCH(QString, host);
    QFETCH(QString, mode);
    QFETCH(QString, ca);
    QFETCH(bool, logsIn);
    // The server writes every login it receives to its general log.
    QString error = m_tlsServer.sql(QString(), QStringLiteral("SET GLOBAL log_output='TABLE';\n"
                                                              "SET GLOBAL general_log=1;\n"
                                                              "TRUNCATE mysql.general_log;"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Only the %1 in '%%1@%' is replaced, and the outer percent signs stay as LIKE wildcards: the
    // user abc gives '%abc@%'. The error text is dropped, but a failed query that leaves out empty
    // matches neither "0" nor "1", so the comparison fails all the same.
    auto logins = [this] {
        QString out;
        m_tlsServer.sql(QString(),
                        QStringLiteral("SELECT COUNT(*) FROM mysql.general_log "
                                       "WHERE command_type='Connect' AND argument LIKE '%%1@%';")
                            .arg(TestDb::env("KORVALO_TEST_DIDACTIC_USER")),
                        &out);
        return out.trimmed();
    };
    TcpProxy proxy(QStringLiteral("127.0.0.1"), m_tlsServer.port());
    proxy.stripTls = true;
    QVERIFY(proxy.listen());
    TestSettings settings;
    pointAt(settings, host, proxy.port(), mode, ca);
    BoxRecorder boxes;
    utworzOkna(false);
    // Without this, zero client bytes and zero logins would also fit a program that never tried to
    // connect.
    QVERIFY(proxy.connections() > 0);
    if (logsIn) {
        QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
        QVERIFY(win()->UniConnection1->cipher().isEmpty());
        QCOMPARE(logins(), QStringLiteral("1"));
        return;
    }
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Serwer katalogu odrzucił szyfrowanie; "
                                                       "połączenie przerwano przed logowaniem")});
    QVERIFY(!win()->CheckBox1->isChecked());
    // Not a byte left the program: no login, not even a request for TLS.
    QCOMPARE(proxy.clientBytes(), 0);
    QCOMPARE(logins(), QStringLiteral("0"));
}

void TstTls::trickledTlsHandshakeEndsAtTheConnectTimeout()
{
    if (underWine())
        QSKIP("Wine's schannel crashes (QueryContextAttributes) on a handshake cut short; "
              "the trickles without TLS run in faults/tst_network");
    // The greeting comes at once; from the TLS handshake on, a byte a second.
    TcpProxy proxy(QStringLiteral("127.0.0.1"), m_tlsServer.port());
    QVERIFY(proxy.listen());
    // At a byte a second, 1000 bytes of handshake would take more than 16 minutes, while no single
    // wait lasts much longer than a second. Only a limit on the whole handshake can end it in
    // time.
    proxy.dripMs = 1000;
    proxy.dripAfter = 200;
    TestSettings settings;
    // The two limits lie far apart so that the elapsed time tells which one applied: 2 seconds for
    // connecting, 60 for reading. Both are set before pointAt, which applies them.
    settings.set(QStringLiteral("catalogue/connect_timeout"), QStringLiteral("2"));
    settings.set(QStringLiteral("catalogue/read_timeout"), QStringLiteral("60"));
    pointAt(settings, QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("required"),
            QString());
    BoxRecorder boxes;
    QElapsedTimer czas;
    czas.start();
    utworzOkna(false);
    const qint64 ms = czas.elapsed();
    qInfo("ended after %lld ms", ms);
    // Two seconds of timeout leave one for making the windows. There is no lower bound; the box
    // and the clear check box below show that the connection did fail.
    QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Nie można połączyć sie z bazą danych")});
    QVERIFY(!win()->CheckBox1->isChecked());
}

// Also feeds comparisonAndCardPdfPictureOverHttps, so a row added here runs in both tests and
// needs both columns.
void TstTls::pictureOverHttps_data()
{
    QTest::addColumn<QString>("ca");
    QTest::addColumn<bool>("shown");
    QTest::newRow("web/tls_ca names the CA") << "a" << true;
    QTest::newRow("another CA") << "b" << false;
    QTest::newRow("no CA file: the system's store does not know it") << QString() << false;
}

void TstTls::pictureOverHttps()
{
    QFETCH(QString, ca);
    QFETCH(bool, shown);
    QVERIFY(startWithPicture("/korvalo3/dane/x/ok.jpg", ca));
    BoxRecorder boxes;
    const QString adres = m_https->base() + QStringLiteral("/korvalo3/dane/x/ok.jpg");
    QVERIFY(ErrorDisplay::guarded([&] { win()->PokazObrazek(adres); }));
    // A refused certificate is a failed request: silent.
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    // isHidden reads the widget's own flag, so the check holds whether or not the main window is
    // on the screen.
    QCOMPARE(!win()->Image1->isHidden(), shown);
    // After a refused certificate the window must not keep the address of a picture it does not
    // show.
    QCOMPARE(win()->adresObrazka(), shown ? adres : QString());
}

void TstTls::comparisonAndCardPdfPictureOverHttps_data()
{
    pictureOverHttps_data();
}

// The comparison and the card's PDF load the machine themselves; its picture
// comes the card's way, web/tls_ca included.
void TstTls::comparisonAndCardPdfPictureOverHttps()
{
    QFETCH(QString, ca);
    QFETCH(bool, shown);
    // Machine 11's picture is ABC/c80_a.jpg in the fixture catalogue.
    QVERIFY(startWithPicture("/korvalo3/dane/ABC/c80_a.jpg", ca));
    BoxRecorder boxes;
    KluczMaszyny k;
    k.maszynaId = QStringLiteral("11");

    QVERIFY(ErrorDisplay::guarded([&] { okna().PorownanieF()->dodaj(k); }));
    // The machine joins the comparison even when its picture is refused; only the picture is then
    // null.
    QCOMPARE(okna().PorownanieF()->maszyny().size(), 1);
    QCOMPARE(!okna().PorownanieF()->maszyny()[0].obrazek.isNull(), shown);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("karta.pdf"));
    // Answers in place of the save dialog with the path in the temporary directory. The lambda
    // refers to the local pdf, so it must be taken off before this function ends.
    DialogiZapisu::ustawDialogPliku(
        [&](QWidget *, const QString &, const QString &, const QString &) { return pdf; });
    // The result is kept and checked only after the dialog function is reset. A failing QVERIFY
    // returns at once and would leave later tests with a lambda that refers to a dead local.
    const bool ok = ErrorDisplay::guarded([&] { win()->kartaDoPdf(k); });
    DialogiZapisu::ustawDialogPliku({});
    QVERIFY(ok);
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Also false when pdfimages cannot be started, so a missing tool fails the test and does not
    // pass for a PDF without pictures.
    QVERIFY(images.waitForFinished());
    // Two heading lines, then one line an image.
    const int lines = int(images.readAllStandardOutput().trimmed().split('\n').size());
    // Trimming drops the last newline, which split would count as one more line. A PDF without
    // images gives 2 lines and one with a single image 3.
    QCOMPARE(lines > 2, shown);
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(u'|')));
}

QTEST_MAIN(TstTls)
#include "tst_tls.moc"
